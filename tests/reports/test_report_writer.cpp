// The output channel: cells and headings in the three modes, the HTML document, page-break lines,
// the files it writes (encoding, atomic writes, one report at a time) and the scrolling page.
#include <gtest/gtest.h>

#include <functional>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "reports/ReportWriter.h"
#include "reports/modReportFiles.h"
#include "settings/modSettings.h"
#include "shell/modStartup.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using ReportWriterTest = test::HomeTest;

// What one report body writes in a file type, without closing.
std::string Written(int fileType, const std::function<void(ReportWriter&)>& body) {
  // Every call uses the same unused file name. The writer is never closed, so content() returns
  // only the buffered text and no file is left behind. The writer is destroyed when this function
  // returns, and that lets the next call open one, because only one report may be open at a time.
  ReportWriter w(fileType, ReportsFolder() / "Unused.txt");
  body(w);
  return w.content();
}

// Each case runs one body in HTML, CSV and text mode. Plain cells are trimmed in HTML and CSV but
// kept as given in text. An empty cell becomes &nbsp; in HTML and a bare comma in CSV. The HTM*
// writers write nothing outside HTML. A column-span cell in CSV is the field followed by one comma
// per spanned column, so " BOARD 1 " over 2 columns gives "BOARD 1,,".
TEST_F(ReportWriterTest, CellWritersInEachMode) {
  // what labels a failing case; write is the body under test; the other three fields are the exact
  // output expected in each mode.
  struct Case {
    const char* what;
    std::function<void(ReportWriter&)> write;
    const char* html;
    const char* csv;
    const char* text;
  } cases[] = {
      {"CellLeft", [](ReportWriter& w) { w.CellLeft(" Smith "); }, "<TD ALIGN=LEFT>Smith</TD>", ",Smith", " Smith "},
      {"CellCentre", [](ReportWriter& w) { w.CellCentre("56.25"); }, "<TD ALIGN=CENTER>56.25</TD>", ",56.25", "56.25"},
      {"empty cell", [](ReportWriter& w) { w.CellCentre("   "); }, "<TD ALIGN=CENTER>&nbsp;</TD>", ",", "   "},
      {"CellTH", [](ReportWriter& w) { w.CellTH("Pos"); }, "<TH>Pos</TH>", ",Pos", "Pos"},
      {"CellTHCentre", [](ReportWriter& w) { w.CellTHCentre("Pos"); }, "<TH ALIGN=CENTER>Pos</TH>", ",Pos", "Pos"},
      {"CellTHLeft", [](ReportWriter& w) { w.CellTHLeft("Name"); }, "<TH ALIGN=LEFT>Name</TH>", ",Name", "Name"},
      {"CellH1", [](ReportWriter& w) { w.CellH1("A"); }, "<H1>A</H1>", ",A", "A"},
      {"CellH2", [](ReportWriter& w) { w.CellH2("A"); }, "<H2>A</H2>", ",A", "A"},
      {"CellH3", [](ReportWriter& w) { w.CellH3("A"); }, "<H3>A</H3>", ",A", "A"},
      {"CellH4", [](ReportWriter& w) { w.CellH4("A"); }, "<H4>A</H4>", ",A", "A"},
      {"CellCaption", [](ReportWriter& w) { w.CellCaption("Top"); }, "<CAPTION><B>Top</B></CAPTION>", ",Top", "Top"},
      {"HTMTH", [](ReportWriter& w) { w.HTMTH("x"); }, "<TH>x</TH>", "", ""},
      {"HTMTD", [](ReportWriter& w) { w.HTMTD(""); }, "<TD>&nbsp;</TD>", "", ""},
      {"HTMTDNoWrap", [](ReportWriter& w) { w.HTMTDNoWrap("x y"); }, "<TD NOWRAP=NOWRAP ALIGN=LEFT>x y</TD>", "", ""},
      {"CellLeftRowSpan", [](ReportWriter& w) { w.CellLeftRowSpan(" 3 ", 2); }, "<TD ALIGN=LEFT ROWSPAN=2> 3 </TD>",
       ",3", " 3 "},
      {"CellCentreRowSpan", [](ReportWriter& w) { w.CellCentreRowSpan("", 4); },
       "<TD ALIGN=CENTER ROWSPAN=4>&nbsp;</TD>", ",", ""},
      {"CellCentreColSpan", [](ReportWriter& w) { w.CellCentreColSpan(" BOARD 1 ", 2); },
       "<TD ALIGN=CENTER COLSPAN=2> BOARD 1 </TD>", "BOARD 1,,", " BOARD 1 "},
      {"CellLeftColSpan", [](ReportWriter& w) { w.CellLeftColSpan(" Top ", 3); },
       "<TD ALIGN=LEFT COLSPAN=3>Top</TD>", "Top,,,", " Top "},
      {"CellTHLeftColSpan", [](ReportWriter& w) { w.CellTHLeftColSpan("Top", 1); },
       "<TH ALIGN=LEFT COLSPAN=1>Top</TH>", "Top,", "Top"},
      // Data never becomes markup; a report's own markup is written as it stands.
      {"escaped name", [](ReportWriter& w) { w.CellLeft("Tom <&\"> Jones"); },
       "<TD ALIGN=LEFT>Tom &lt;&amp;&quot;&gt; Jones</TD>", ",\"Tom <&\"\"> Jones\"", "Tom <&\"> Jones"},
      {"markup", [](ReportWriter& w) { w.CellLeft(Markup{"<a href='#Ranks'>Ranks</a>"}); },
       "<TD ALIGN=LEFT><a href='#Ranks'>Ranks</a></TD>", ",<a href='#Ranks'>Ranks</a>", "<a href='#Ranks'>Ranks</a>"},
      // A comma inside a field is quoted, and the leading-comma layout stays.
      {"club with a comma", [](ReportWriter& w) { w.CellLeft("Bath, Somerset"); w.CellCentre("12"); },
       "<TD ALIGN=LEFT>Bath, Somerset</TD><TD ALIGN=CENTER>12</TD>", ",\"Bath, Somerset\",12", "Bath, Somerset12"},
      {"a row", [](ReportWriter& w) { w.RowStart(RowColour::Data); w.CellCentre("1"); w.RowEnd(); },
       "<TR BGCOLOR=\"#FFFFFF\"><TD ALIGN=CENTER>1</TD></TR>\r\n", ",1\r\n", "1\r\n"},
  };
  // A fresh writer is made for each mode, so nothing written in one mode can leak into the next
  // mode's expected string.
  for (const Case& c : cases) {
    EXPECT_EQ(Written(kFileTypeHTML, c.write), c.html) << c.what;
    EXPECT_EQ(Written(kFileTypeCSV, c.write), c.csv) << c.what;
    EXPECT_EQ(Written(kFileTypeText, c.write), c.text) << c.what;
  }
}

// HdrCentre and HdrLeft only collect headings, and PrintHeadings writes them out. In text mode the
// collected headings keep their spaces, while CSV and HTML trim them.
TEST_F(ReportWriterTest, HeadingsAreCollectedAndWrittenBetweenRulesInTextOnly) {
  auto headings = [](ReportWriter& w) {
    w.HdrCentre(" Pos ");
    w.HdrLeft("Zoë, Anne");
    w.PrintHeadings();
  };
  // The rule is as long as the heading line counted in characters: " Pos " is 5 and "Zoë, Anne" is
  // 9, giving 14 '=' even though the ë takes two bytes in UTF-8 source.
  EXPECT_EQ(Written(kFileTypeText, headings), "==============\r\n Pos Zoë, Anne\r\n==============\r\n");
  // A spreadsheet would read a line of "=" as a broken formula.
  EXPECT_EQ(Written(kFileTypeCSV, headings), ",Pos,\"Zoë, Anne\"\r\n");
  // In HTML the headings become bare TH cells, with no row around them and no line end after them.
  EXPECT_EQ(Written(kFileTypeHTML, headings), "<TH ALIGN=CENTER>Pos</TH><TH ALIGN=LEFT>Zoë, Anne</TH>");
}

// A break point becomes a line of 80 dots and a forced break a line of 80 commas. The scroll type
// writes them exactly as text does, while HTML and CSV drop them but keep ordinary lines.
TEST_F(ReportWriterTest, PageBreakLinesAreWrittenInTextModeOnly) {
  auto breaks = [](ReportWriter& w) {
    w.WriteLine("a");
    w.PrintPageBreakPoint();
    w.PrintPageBreak();
  };
  // Every written line ends in CR LF, including the two break lines.
  EXPECT_EQ(Written(kFileTypeText, breaks), "a\r\n" + std::string(80, '.') + "\r\n" + std::string(80, ',') + "\r\n");
  EXPECT_EQ(Written(kFileTypeScroll, breaks), Written(kFileTypeText, breaks));
  EXPECT_EQ(Written(kFileTypeHTML, breaks), "a\r\n");
  EXPECT_EQ(Written(kFileTypeCSV, breaks), "a\r\n");
  // The two constants fix the break lines at 80 characters, so other code can find them by exact
  // match.
  EXPECT_EQ(kPageBreakPointLine, std::string(80, '.'));
  EXPECT_EQ(kForcedPageBreakLine, std::string(80, ','));
}

// The exact head of every HTML report, compared byte for byte. It uses CR LF endings, the
// iso-8859-1 charset when no country asks for another, and a white body until a stored background
// replaces it.
const char* const kSkeleton =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
    "<html>\r\n"
    "<HEAD>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" >\r\n"
    "<TITLE>Ranks</TITLE>\r\n"
    "<STYLE TYPE=\"text/css\">\r\n"
    "H1 {text-align:center;font-family:Arial;font-weight:bold;    font-size:20pt;    color:#000000}\r\n"
    "H2 {text-align:center;font-family:Arial;font-weight:bold;    font-size:16pt;    color:#0000A0}\r\n"
    "H3 {text-align:center; font-family:Arial,sans-serif;   font-weight:bold;font-size:10pt;  color:#0000A0}\r\n"
    "H4 {text-align:center; font-family:Arial,sans-serif;   font-weight:bold;font-size:12pt;}\r\n"
    "TABLE {text-align:center; cellpadding:2; width:90%; font-weight:normal; border:4px ridge; padding:2px; "
    "border-collapse: collapse; background-color:#FFFFFF;}\r\n"
    "TH {border:solid 1px #aaa}\r\n"
    "TD {border:solid 1px #aaa}\r\n"
    "CAPTION { margin-left: inherit; margin-right: inherit;}\r\n"
    "</STYLE>\r\n"
    "</HEAD> \r\n"
    "<BODY BGCOLOR=\"#FFFFFF\">\r\n";

// The second argument of PrintHTMHeader asks for a refresh line.
TEST_F(ReportWriterTest, HtmlHeadIsTheFixedSkeleton) {
  EXPECT_EQ(Written(kFileTypeHTML, [](ReportWriter& w) { w.PrintHTMHeader("Ranks", false); }), kSkeleton);

  std::string refreshed = Written(kFileTypeHTML, [](ReportWriter& w) { w.PrintHTMHeader("Ranks", true); });
  std::string expected = kSkeleton;
  // With refresh on, the only change is a five-second Refresh meta line placed just before the
  // title.
  expected.insert(expected.find("<TITLE>"), "<meta http-equiv=\"Refresh\" content=\"5\" /> \r\n");
  EXPECT_EQ(refreshed, expected);

  // Text reports get no head at all.
  EXPECT_EQ(Written(kFileTypeText, [](ReportWriter& w) { w.PrintHTMHeader("Ranks", false); }), "");
  // The title is escaped like cell data, so the event name cannot open a tag.
  EXPECT_EQ(Written(kFileTypeHTML, [](ReportWriter& w) { w.PrintHTMHeader("A&B <Cup>", false); })
                .find("<TITLE>A&amp;B &lt;Cup&gt;</TITLE>") != std::string::npos,
            true);
}

// The country set on the writer picks the charset that the head declares.
TEST_F(ReportWriterTest, ChineseEventsDeclareGb2312) {
  struct Case {
    const char* country;
    bool gb2312;
  } cases[] = {{"China", true}, {"Chinese Taipei", true}, {"China  ", true}, {"England", false}, {"", false},
               {"Hong Kong", false}};
  // "China" with trailing spaces still counts, so the country is compared after trimming. "Hong
  // Kong", an empty country and any other name keep iso-8859-1.
  for (const Case& c : cases) {
    std::string head = Written(kFileTypeHTML, [&](ReportWriter& w) {
      w.SetCountry(c.country);
      w.PrintHTMHeader("Ranks", false);
    });
    // These two checks together require that exactly one of the two charsets appears in the head.
    EXPECT_EQ(head.find("content=\"text/html; charset=gb2312\" >\r\n") != std::string::npos, c.gb2312) << c.country;
    EXPECT_EQ(head.find("charset=iso-8859-1") != std::string::npos, !c.gb2312) << c.country;
  }
}

// Four stored Printer colours map to separate parts of the page: HTMTable colours title rows,
// HTMCol heading rows, HTMRow data rows, and HTMBgd the body. PrintTableStart(true) takes the
// stored ranks font and size, while false always uses Arial at 11pt.
TEST_F(ReportWriterTest, TablesAndRowsTakeTheStoredFontsAndColours) {
  WriteSetting("QRN", "Printer", "HTMRow", "#0AC805");
  WriteSetting("QRN", "Printer", "HTMCol", "#C0C0C0");
  WriteSetting("QRN", "Printer", "HTMTable", "#FFFF00");
  WriteSetting("QRN", "Printer", "HTMBgd", "#000080");
  WriteSetting("QRN", "Printer", "HTMRanksFont", "Verdana");
  WriteSetting("QRN", "Printer", "HTMRanksFontSize", "10.5");
  std::string html = Written(kFileTypeHTML, [](ReportWriter& w) {
    w.PrintHTMHeader("Ranks", false);
    w.PrintTableStart(true);
    w.PrintTableStart(false);
    w.RowStart(RowColour::Title);
    w.RowEnd();
    w.RowStart(RowColour::Heading);
    w.RowEnd();
    w.RowStart(RowColour::Data);
    w.RowEnd();
    w.TableEnd();
    w.PrintHTMFooter();
  });
  // The stored background replaces the skeleton's white body colour.
  EXPECT_NE(html.find("<BODY BGCOLOR=\"#000080\">\r\n"), std::string::npos);
  // Everything from the first table onward is compared whole, including the footer and the CR LF
  // after each tag.
  std::string body = html.substr(html.find("<TABLE"));
  EXPECT_EQ(body,
            "<TABLE STYLE=\"font-family:Verdana;font-size:10.5pt\">\r\n"
            "<TABLE STYLE=\"font-family:Arial;font-size:11pt\">\r\n"
            "<TR BGCOLOR=\"#FFFF00\"></TR>\r\n"
            "<TR BGCOLOR=\"#C0C0C0\"></TR>\r\n"
            "<TR BGCOLOR=\"#0AC805\"></TR>\r\n"
            "</TABLE>\r\n"
            "</BODY></HTML>\r\n");
  // None of it belongs in a text or CSV report.
  EXPECT_EQ(Written(kFileTypeCSV, [](ReportWriter& w) {
              // Table, row and footer calls write nothing in CSV, so a spreadsheet gets only the
              // cell data.
              w.PrintTableStart(true);
              w.RowStart(RowColour::Data);
              w.TableEnd();
              w.PrintHTMFooter();
            }),
            "");
}

// The closing line is built from the fixture's clock and VersionText. HTML wraps it in H4 followed
// by a BR, text writes it as a plain line, and CSV puts its usual comma in front.
TEST_F(ReportWriterTest, PrintedLineClosesEveryReport) {
  std::string line = "(printed 19:30:00 13/12/2026 Marvolt Individual " + VersionText() + " Supplied by Zeltan)";
  EXPECT_EQ(PrintedLineText(), line);
  auto printed = [](ReportWriter& w) { w.PrintPrintedLine(); };
  EXPECT_EQ(Written(kFileTypeHTML, printed), "<H4>" + line + "</H4><BR>\r\n");
  EXPECT_EQ(Written(kFileTypeText, printed), line + "\r\n");
  EXPECT_EQ(Written(kFileTypeCSV, printed), "," + line + "\r\n");
}

// The same small report, as each file type writes it.
fs::path WriteSample(int fileType, bool excel) {
  // The final flag selects the spreadsheet name, so HTML output is written as .xls instead of
  // .htm.
  fs::path file = ReportFileName(kReportRanks, 12, fileType, excel);
  // Every HTML-only call in this sample writes nothing in text mode. There the file holds just the
  // heading line, the cell line and the closing line.
  ReportWriter w(fileType, file);
  w.PrintHTMHeader("Ranks", false);
  // The accented letters here are what the encoding test looks for in the written bytes.
  w.CellH2("Zoë's Club Café Pairs 07/03/2026");
  w.EndLine();
  w.PrintTableStart(true);
  w.RowStart(RowColour::Data);
  w.CellLeft("Anne Brontë");
  // An empty centre cell adds nothing to the text line, so the data line is just the name.
  w.CellCentre("");
  w.RowEnd();
  w.TableEnd();
  w.PrintPrintedLine();
  w.PrintHTMFooter();
  // The file exists only after Close, which writes the buffered report in one step.
  w.Close();
  return file;
}

// A spreadsheet request changes only the extension, so a spreadsheet opens the same web table.
TEST_F(ReportWriterTest, SpreadsheetFileIsTheWebTableByteForByte) {
  fs::path htm = WriteSample(kFileTypeHTML, false);
  fs::path xls = WriteSample(kFileTypeHTML, true);
  EXPECT_EQ(htm.filename(), "Ranks12.htm");
  EXPECT_EQ(xls.filename(), "Ranks12.xls");
  EXPECT_EQ(ReadFileBytes(xls), ReadFileBytes(htm));
}

TEST_F(ReportWriterTest, FilesAreWrittenInWindows1252) {
  std::string bytes = ReadFileBytes(WriteSample(kFileTypeText, false));
  // Each accented letter must appear as one byte in the file, and the heading and row each end in
  // CR LF.
  EXPECT_NE(bytes.find("Zo\xEB's Club Caf\xE9 Pairs 07/03/2026\r\nAnne Bront\xEB\r\n"), std::string::npos);
  // Any byte that begins a two-byte UTF-8 letter would mean a piece of text escaped conversion.
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos);  // no UTF-8 left
}

// A writer that is destroyed without Close discards its buffer, whether or not a file of that name
// already exists.
TEST_F(ReportWriterTest, AFailedReportLeavesNoFileAndTheOlderFileUntouched) {
  fs::path file = ReportsFolder() / "Ranks3.txt";
  {
    ReportWriter w(kFileTypeText, file);
    w.WriteLine("half a report");
  }  // never closed: the report failed
  EXPECT_FALSE(fs::exists(file));

  // The older file is written atomically here, so the test starts from a complete file.
  WriteFileAtomic(file, "older\r\n");
  {
    ReportWriter w(kFileTypeText, file);
    w.WriteLine("half a report");
  }
  EXPECT_EQ(ReadFileBytes(file), "older\r\n");

  // A file that cannot be written is reported, and the writer is closed for the next report.
  WriteFileAtomic(ReportsFolder() / "NotAFolder", "x");
  {
    // The target's parent is an ordinary file, so the file cannot be created there and the error
    // only shows up at Close.
    ReportWriter w(kFileTypeText, ReportsFolder() / "NotAFolder" / "Ranks3.txt");
    w.WriteLine("x");
    EXPECT_THROW(w.Close(), MarvoltError);
    // The writer is already closed after the throw, so its destructor has nothing left to discard.
    EXPECT_FALSE(w.isOpen());
  }
  // The failed writer gave up its one-report slot, so a new report can open at once.
  ReportWriter next(kFileTypeText, file);
  EXPECT_TRUE(next.isOpen());
}

// Only one writer may be open at a time, whatever file type or name it has.
TEST_F(ReportWriterTest, OneReportFileIsOpenAtATime) {
  ReportWriter first(kFileTypeHTML, ReportsFolder() / "Ranks1.htm");
  try {
    ReportWriter second(kFileTypeText, ReportsFolder() / "Travellers1.txt");
    FAIL() << "a second report opened";
  } catch (const MarvoltError& e) {
    // The second writer fails with ErrFileAlreadyOpen specifically, not just any error.
    EXPECT_EQ(e.number(), ErrFileAlreadyOpen);
  }
  first.Close();
  // The temporary writer is destroyed at the end of this statement, which frees the slot again.
  EXPECT_NO_THROW(ReportWriter(kFileTypeText, ReportsFolder() / "Travellers1.txt"));
  // The valid file types run from text (1) through scroll (4), so 5 is refused when the writer is
  // built.
  EXPECT_THROW(ReportWriter(5, ReportsFolder() / "x"), MarvoltError);
}

// Append opens the earlier part of a club print and adds to it, keeping its forced break between
// the parts.
TEST_F(ReportWriterTest, AppendKeepsTheEarlierPartsOfAClubPrint) {
  fs::path file = ClubPrintFileName("07/03/2026", 1, 12, kFileTypeText);
  {
    ReportWriter w(kFileTypeText, file);
    w.WriteLine("Ranks");
    w.PrintPageBreak();
    w.Close();
  }
  {
    ReportWriter w(kFileTypeText, file, ReportWriter::Open::Append);
    w.WriteLine("Travellers");
    w.Close();
  }
  EXPECT_EQ(ReadFileBytes(file), "Ranks\r\n" + std::string(80, ',') + "\r\nTravellers\r\n");
}

// Names are the report name, then the event number, then the extension picked by type: 1 txt, 2
// htm (xls when asked), 3 csv, 4 htm. Club prints turn a day/month/year date into year-month-day,
// then add S with the session and the event number.
TEST_F(ReportWriterTest, ReportFileNames) {
  fs::path r = ReportsFolder();
  struct Case {
    fs::path actual, expected;
  } cases[] = {
      {ReportFileName(kReportRanks, 12, 1), r / "Ranks12.txt"},
      {ReportFileName(kReportTravellers, 3, 2), r / "Travellers3.htm"},
      {ReportFileName(kReportScorecards, 3, 2, true), r / "Scorecards3.xls"},
      {ReportFileName(kReportMatchPoints, 250, 3), r / "MatchPoints250.csv"},
      {ReportFileName(kReportFrequencies, 7, 4), r / "Frequencies7.htm"},
      {ReportFileName(kReportLineUp, 1, 1), r / "LineUp1.txt"},
      {ReportFileName(kReportFreeTickets, 1, 1), r / "FreeTickets1.txt"},
      {ReportFileName(kReportPairHistory, 1, 1), r / "PairHistory1.txt"},
      {ReportFileName(kReportMoveCards, 1, 1), r / "MoveCards1.txt"},
      {ClubPrintFileName("07/03/2026", 1, 12, 2), r / "ClubPrint2026-03-07S1-12.htm"},
      {ClubPrintFileName("25/12/2025", 0, 4, 1), r / "ClubPrint2025-12-25S0-4.txt"},
      {ReportDefaultFileName(12, "07/03/2026"), r / "Results12-Mar07-2026.htm"},
      {ReportDefaultFileName(1, "31/12/2025"), r / "Results1-Dec31-2025.htm"},
      // A damaged date cannot reach another folder or name one of dots.
      {ClubPrintFileName("01/../..//x", 1, 3, 1), r / "ClubPrint____-__-01S1-3.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  // Zero is not a file type, so no extension exists for it.
  EXPECT_THROW(ReportExtension(0), MarvoltError);
}

TEST_F(ReportWriterTest, ScrollingPageEscapesTheReportForItsScript) {
  // The three values become the script's interval, step and pause. The pause is in tenths of a
  // second, so 12 becomes 1200 ms.
  ScrollSettings s{55, 3, 12};
  // The text has a backslash, an apostrophe, a tag-like run, an ampersand and CR LF endings, each
  // of which needs escaping in the script string.
  std::string page = ScrollPage("Back\\slash O'Neill <b> & Co\r\nshort\r\n", s, false);
  // Backslash first: the escape added for the apostrophe must not be doubled.
  EXPECT_NE(page.find("'<pre><b><font color=\"black\">Back\\\\slash O\\'Neill &lt;b> &amp; Co\\nshort\\n"
                      "</font></b></pre>';"),
            std::string::npos)
      << page;
  // The body holds the text too, for a window that runs no script.
  EXPECT_NE(page.find("<div id=\"report\"><pre><b><font color=\"black\">Back\\slash O'Neill &lt;b> &amp; Co\nshort\n"
                      "</font></b></pre></div>"),
            std::string::npos)
      << page;
  // The longest line, "Back\slash O'Neill <b> & Co", is 27 characters before escaping, so the
  // length is 28.
  EXPECT_NE(page.find("var lineLength = 28;"), std::string::npos);  // the longest line + 1
  EXPECT_NE(page.find("var scrollStep = 3;"), std::string::npos);
  EXPECT_NE(page.find("var scrollInterval = 55;"), std::string::npos);
  EXPECT_NE(page.find("var pauseMs = 1200;"), std::string::npos);
  // jumpUp does not depend on any of the three settings.
  EXPECT_NE(page.find("var jumpUp = 1000;"), std::string::npos);
  // A page built without refresh has no Refresh line at all.
  EXPECT_EQ(page.find("Refresh"), std::string::npos);
  // With refresh on, the scrolling page reloads every 25 seconds, not every 5 like a report head.
  EXPECT_NE(ScrollPage("x", s, true).find("<meta http-equiv=\"Refresh\" content=\"25\" />"), std::string::npos);
  // Nothing of the report's text may end the script early.
  std::string closing = ScrollPage("</script>", s, false);
  // The '<' of the report text is escaped, so the tag becomes harmless text.
  EXPECT_NE(closing.find("&lt;/script>"), std::string::npos);
  // Only one "</script>" is left in the page, and that is the script's own closing tag.
  EXPECT_EQ(closing.find("</script>"), closing.rfind("</script>"));
}

TEST_F(ReportWriterTest, ScrollReportBecomesTheScrollingPage) {
  // Only the speed is stored, so the step and pause fall back to their defaults.
  WriteSetting("QRN", "Printer", "ScrollSpeed", "30");
  fs::path file = ReportFileName(kReportRanks, 2, kFileTypeScroll);
  {
    ReportWriter w(kFileTypeScroll, file);
    w.WriteLine("Pos Name");
    w.PrintPageBreakPoint();
    w.Close();
  }
  std::string page = ReadFileBytes(file);
  // Close writes the page both under the report's own name and under the fixed scroll file name in
  // the scroll folder, which is the reports folder here.
  EXPECT_EQ(ReadFileBytes(ReportsFolder() / kScrollFileName), page);
  EXPECT_NE(page.find("var scrollInterval = 30;"), std::string::npos);
  EXPECT_NE(page.find("var scrollStep = 2;"), std::string::npos);
  EXPECT_NE(page.find("var pauseMs = 1500;"), std::string::npos);  // 15 tenths when nothing is stored
  // The break-point line survives into the scroll page, with line ends written as \n escapes.
  EXPECT_NE(page.find("Pos Name\\n" + std::string(80, '.') + "\\n"), std::string::npos);

  // A scroll folder that has gone is forgotten, with a message, and the reports folder serves.
  fs::path elsewhere = t.home() / "Display";
  // ScrollFolder returns the stored folder only while it exists.
  fs::create_directories(elsewhere);
  WriteSetting("QRN", "Bridgemate", "ScrollFolder", elsewhere.string());
  EXPECT_EQ(ScrollFolder(), elsewhere);
  // Once the folder is removed, the next call falls back to the reports folder, shows the message
  // once and clears the stored setting.
  fs::remove(elsewhere);
  EXPECT_EQ(ScrollFolder(), ReportsFolder());
  EXPECT_EQ(t.dialogs().Texts(),
            std::vector<std::string>{"Designated ScrollFile Location no longer exists\nRestored to default"});
  EXPECT_EQ(ReadSetting("QRN", "Bridgemate", "ScrollFolder"), "");
}

}  // namespace
}  // namespace marvolt
