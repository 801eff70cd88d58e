/*
 * Collects one report in memory and writes it to disk on Close. The constructor sets the output
 * mode from the file type and reads the HTML colours and fonts from settings. It then registers
 * itself in g_openReport, so a second writer throws until Release clears the slot. Cell, SpanCell
 * and Heading turn each cell into HTML tags, a comma-led CSV field or plain text, and text and CSV
 * headings wait in headings_ until PrintHeadings. Close encodes out_ as Windows-1252, puts the
 * existing file's bytes in front when appending, and writes the result. It releases the writer
 * whether or not the write succeeds.
 */
#include "reports/ReportWriter.h"

#include <charconv>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "reports/modReportFiles.h"
#include "reports/modReportFormat.h"
#include "settings/modSettings.h"
#include "shell/EventRecord.h"
#include "shell/modStartup.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

// The one report file being written; a second report waits until it is closed.
const ReportWriter* g_openReport = nullptr;

// Reads one key of the "Printer" section of the "QRN" settings; every HTML colour and font name
// comes through here.
std::string PrinterSetting(const char* key) { return ReadSetting("QRN", "Printer", key); }

// A font size as a plain number: 11, 10.5.
std::string FontSizeText(const char* key) {
  double size = ReadSettingReal("QRN", "Printer", key);
  char buf[32];
  // std::to_chars with no format gives the shortest text that reads back as the same double, so
  // 11.0 becomes "11" and 10.5 becomes "10.5"; if conversion fails the size falls back to "11".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, size);
  return ec == std::errc() ? std::string(buf, end) : "11";
}

}  // namespace

// Types 1 and 4 both write text; type 4 differs only in Close, which wraps the text as a scrolling
// page.
OutputMode OutputModeOf(int fileType) {
  switch (fileType) {
    case kFileTypeText:
    case kFileTypeScroll: return OutputMode::Text;
    case kFileTypeHTML: return OutputMode::HTML;
    case kFileTypeCSV: return OutputMode::CSV;
    default: throw MarvoltError(ErrSubscript, "Report file type " + std::to_string(fileType) + " is not 1 to 4");
  }
}

// OutputModeOf runs in the initialiser list, so an out-of-range file type throws before the
// open-report check and before anything is registered.
ReportWriter::ReportWriter(int fileType, fs::path file, Open open)
    : fileType_(fileType), mode_(OutputModeOf(fileType)), file_(std::move(file)), openMode_(open) {
  // When this throws, the constructor never completes and the destructor does not run, so the
  // report already open stays registered; the message names that open file.
  if (g_openReport)
    throw MarvoltError(ErrFileAlreadyOpen, ErrorDescription(ErrFileAlreadyOpen) + ": " + g_openReport->file().string());
  // Only HTML output uses colours and fonts, so in the other modes these strings stay empty.
  if (mode_ == OutputMode::HTML) {
    rowColour_ = PrinterSetting("HTMRow");
    colColour_ = PrinterSetting("HTMCol");
    tableColour_ = PrinterSetting("HTMTable");
    pageColour_ = PrinterSetting("HTMBgd");
    ranksFont_ = PrinterSetting("HTMRanksFont");
    ranksSize_ = FontSizeText("HTMRanksFontSize");
    normalFont_ = PrinterSetting("HTMNormalFont");
    normalSize_ = FontSizeText("HTMNormalFontSize");
  }
  // Registered last, so a throw anywhere above never leaves g_openReport pointing at an unfinished
  // writer.
  g_openReport = this;
}

ReportWriter::~ReportWriter() { Release(); }

// Called by both Close and the destructor. The pointer is cleared only while it still names this
// writer, so a second call changes nothing and never unregisters another report.
void ReportWriter::Release() {
  open_ = false;
  if (g_openReport == this) g_openReport = nullptr;
}

void ReportWriter::Write(std::string_view raw) { out_ += raw; }

// Every line ends with CRLF from kReportLineEnd; the text stays UTF-8 until Close encodes it.
void ReportWriter::WriteLine(std::string_view raw) {
  out_ += raw;
  out_ += kReportLineEnd;
}

// Trimming comes before the empty check, so a cell of only spaces also becomes "&nbsp;". Markup
// text may be trimmed but is never escaped; data always goes through HtmlEscape.
std::string ReportWriter::HtmlCellText(const CellText& t, bool trim) const {
  std::string s = trim ? Trim(t.text()) : t.text();
  if (s.empty()) return "&nbsp;";
  return t.markup() ? s : HtmlEscape(s);
}

// Each CSV cell writes its separating comma before the field. Text mode adds no separator and
// writes the text untrimmed.
void ReportWriter::Cell(const CellText& t, std::string_view startTag, std::string_view endTag) {
  switch (mode_) {
    case OutputMode::HTML:
      out_ += startTag;
      out_ += HtmlCellText(t, true);
      out_ += endTag;
      break;
    case OutputMode::CSV:
      out_ += ',';
      out_ += CsvField(Trim(t.text()));
      break;
    case OutputMode::Text: out_ += t.text(); break;
  }
}

// The HTML start tags end in "ROWSPAN=" or "COLSPAN=", so n and ">" complete them: n = 3 with the
// left column-span tag gives "<TD ALIGN=LEFT COLSPAN=3>". In CSV the field comes first and n
// commas follow, so "Total" with n = 3 gives "Total,,,", and n of zero or less adds none. Text
// mode ignores n.
void ReportWriter::SpanCell(const CellText& t, int n, std::string_view startTag, std::string_view endTag,
                            bool trimHtml) {
  switch (mode_) {
    case OutputMode::HTML:
      out_ += startTag;
      out_ += std::to_string(n);
      out_ += '>';
      out_ += HtmlCellText(t, trimHtml);
      out_ += endTag;
      break;
    case OutputMode::CSV:
      out_ += CsvField(Trim(t.text()));
      if (n > 0) out_ += std::string(static_cast<std::size_t>(n), ',');
      break;
    case OutputMode::Text: out_ += t.text(); break;
  }
}

// Only in HTML does a heading go straight to out_; in text and CSV it is held in headings_ and
// reaches the file only when PrintHeadings runs.
void ReportWriter::Heading(const CellText& t, std::string_view startTag) {
  switch (mode_) {
    case OutputMode::HTML:
      out_ += startTag;
      out_ += HtmlCellText(t, true);
      out_ += "</TH>";
      break;
    case OutputMode::CSV:
      headings_ += ',';
      headings_ += CsvField(Trim(t.text()));
      break;
    case OutputMode::Text: headings_ += t.text(); break;
  }
}

// These three write nothing outside HTML, not even a CSV separator.
void ReportWriter::HTMTH(const CellText& t) {
  if (html()) Cell(t, "<TH>", "</TH>");
}
void ReportWriter::HTMTD(const CellText& t) {
  if (html()) Cell(t, "<TD>", "</TD>");
}
void ReportWriter::HTMTDNoWrap(const CellText& t) {
  if (html()) Cell(t, "<TD NOWRAP=NOWRAP ALIGN=LEFT>", "</TD>");
}
void ReportWriter::HdrLeft(const CellText& t) { Heading(t, "<TH ALIGN=LEFT>"); }
void ReportWriter::HdrCentre(const CellText& t) { Heading(t, "<TH ALIGN=CENTER>"); }
void ReportWriter::CellCentre(const CellText& t) { Cell(t, "<TD ALIGN=CENTER>", "</TD>"); }
void ReportWriter::CellLeft(const CellText& t) { Cell(t, "<TD ALIGN=LEFT>", "</TD>"); }
void ReportWriter::CellTH(const CellText& t) { Cell(t, "<TH>", "</TH>"); }
void ReportWriter::CellTHCentre(const CellText& t) { Cell(t, "<TH ALIGN=CENTER>", "</TH>"); }
void ReportWriter::CellTHLeft(const CellText& t) { Cell(t, "<TH ALIGN=LEFT>", "</TH>"); }
void ReportWriter::CellH1(const CellText& t) { Cell(t, "<H1>", "</H1>"); }
void ReportWriter::CellH2(const CellText& t) { Cell(t, "<H2>", "</H2>"); }
void ReportWriter::CellH3(const CellText& t) { Cell(t, "<H3>", "</H3>"); }
void ReportWriter::CellH4(const CellText& t) { Cell(t, "<H4>", "</H4>"); }
void ReportWriter::CellCaption(const CellText& t) { Cell(t, "<CAPTION><B>", "</B></CAPTION>"); }

// The row spans are cells in CSV and text mode; only the column spans drop the leading comma.
void ReportWriter::CellLeftRowSpan(const CellText& t, int n) {
  // Outside HTML the span count is ignored and the cell is written like an ordinary one.
  if (html()) SpanCell(t, n, "<TD ALIGN=LEFT ROWSPAN=", "</TD>", false);
  else Cell(t, "", "");
}
void ReportWriter::CellCentreRowSpan(const CellText& t, int n) {
  if (html()) SpanCell(t, n, "<TD ALIGN=CENTER ROWSPAN=", "</TD>", false);
  else Cell(t, "", "");
}
void ReportWriter::CellCentreColSpan(const CellText& t, int n) {
  // Column spans use SpanCell in every mode, so in CSV they pad the row with n commas.
  SpanCell(t, n, "<TD ALIGN=CENTER COLSPAN=", "</TD>", false);
}
void ReportWriter::CellLeftColSpan(const CellText& t, int n) { SpanCell(t, n, "<TD ALIGN=LEFT COLSPAN=", "</TD>", true); }
void ReportWriter::CellTHLeftColSpan(const CellText& t, int n) {
  SpanCell(t, n, "<TH ALIGN=LEFT COLSPAN=", "</TH>", true);
}

void ReportWriter::PrintHeadings() {
  if (text()) {
    std::string rule(TextWidth(headings_), '=');
    WriteLine(rule);
    WriteLine(headings_);
    WriteLine(rule);
  } else if (csv()) {
    WriteLine(headings_);
  }
  headings_.clear();
}

void ReportWriter::PrintHTMHeader(std::string_view title, bool refresh) {
  if (!html()) return;
  // Compared after TrimSpaces, so a country padded with spaces still selects gb2312.
  std::string country = TrimSpaces(country_);
  bool chinese = country == "China" || country == "Chinese Taipei";
  WriteLine("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
  WriteLine("<html>");
  WriteLine("<HEAD>");
  WriteLine(chinese ? "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" >"
                    : "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" >");
  // With refresh, the browser reloads the page every 5 seconds.
  if (refresh) WriteLine("<meta http-equiv=\"Refresh\" content=\"5\" /> ");
  WriteLine("<TITLE>" + HtmlEscape(title) + "</TITLE>");
  WriteLine("<STYLE TYPE=\"text/css\">");
  WriteLine("H1 {text-align:center;font-family:Arial;font-weight:bold;    font-size:20pt;    color:#000000}");
  WriteLine("H2 {text-align:center;font-family:Arial;font-weight:bold;    font-size:16pt;    color:#0000A0}");
  WriteLine("H3 {text-align:center; font-family:Arial,sans-serif;   font-weight:bold;font-size:10pt;  color:#0000A0}");
  WriteLine("H4 {text-align:center; font-family:Arial,sans-serif;   font-weight:bold;font-size:12pt;}");
  WriteLine(
      "TABLE {text-align:center; cellpadding:2; width:90%; font-weight:normal; border:4px ridge; padding:2px; "
      "border-collapse: collapse; background-color:#FFFFFF;}");
  WriteLine("TH {border:solid 1px #aaa}");
  WriteLine("TD {border:solid 1px #aaa}");
  WriteLine("CAPTION { margin-left: inherit; margin-right: inherit;}");
  WriteLine("</STYLE>");
  WriteLine("</HEAD> ");
  // The body colour is escaped like cell data before it goes into the attribute.
  WriteLine("<BODY BGCOLOR=\"" + HtmlEscape(pageColour_) + "\">");
}

void ReportWriter::PrintTableStart(bool ranksFont) {
  if (!html()) return;
  const std::string& font = ranksFont ? ranksFont_ : normalFont_;
  const std::string& size = ranksFont ? ranksSize_ : normalSize_;
  // The font name is escaped; the size needs no escaping because FontSizeText built it from a
  // number.
  WriteLine("<TABLE STYLE=\"font-family:" + HtmlEscape(font) + ";font-size:" + size + "pt\">");
}

void ReportWriter::RowStart(RowColour colour) {
  if (!html()) return;
  // Data rows take HTMRow, heading rows HTMCol, and any other colour (Title) HTMTable.
  const std::string& c = colour == RowColour::Data ? rowColour_ : colour == RowColour::Heading ? colColour_ : tableColour_;
  // Write rather than WriteLine keeps the row's cells on the same line as "<TR>".
  Write("<TR BGCOLOR=\"" + HtmlEscape(c) + "\">");
}

void ReportWriter::RowEnd() {
  if (html()) WriteLine("</TR>");
  else EndLine();
}

void ReportWriter::TableEnd() {
  if (html()) WriteLine("</TABLE>");
}

void ReportWriter::PrintPrintedLine() {
  // CellH4 writes in every mode: an <H4> in HTML, a comma and the CsvField form in CSV, the plain
  // text otherwise.
  CellH4(PrintedLineText());
  if (html()) WriteLine("<BR>");
  else EndLine();
}

void ReportWriter::PrintHTMFooter() {
  if (html()) WriteLine("</BODY></HTML>");
}

void ReportWriter::PrintPageBreakPoint() {
  if (text()) WriteLine(kPageBreakPointLine);
}

void ReportWriter::PrintPageBreak() {
  if (text()) WriteLine(kForcedPageBreakLine);
}

void ReportWriter::Close() {
  // A second Close throws, because the first one cleared open_.
  if (!open_) throw MarvoltError(ErrBadFileName, ErrorDescription(ErrBadFileName) + ": " + file_.string());
  struct ReleaseOnExit {
    ReportWriter* w;
    ~ReleaseOnExit() { w->Release(); }
  } release{this};
  std::string bytes;
  if (fileType_ == kFileTypeScroll) {
    // ScrollPage wraps the text using the scroll settings and the refresh flag; the same encoded
    // page goes to the scroll file and then to file_ below.
    bytes = Utf8ToCp1252(ScrollPage(out_, ReadScrollSettings(), scrollRefresh_));
    WriteFileAtomic(ScrollFolder() / kScrollFileName, bytes);
  } else {
    bytes = Utf8ToCp1252(out_);
  }
  if (openMode_ == Open::Append) {
    std::error_code ec;
    // An existence check that reports an error counts as no file, and the new report is written
    // alone.
    if (fs::exists(file_, ec)) bytes = ReadFileBytes(file_) + bytes;
  }
  // The whole file, earlier part included, goes out in one write.
  WriteFileAtomic(file_, bytes);
}

std::string ReportHeadingOf(const EventRecord& r) {
  // Each part is trimmed and joined with single spaces, so "A ", "B" and " C" give "A B C".
  return TrimSpaces(r.ClubName) + " " + TrimSpaces(r.EventName) + " " + TrimSpaces(r.EventDate);
}

std::string PrintedLineText() {
  DateTime t = sys().Now();
  char clock[16];
  // Each field is zero-padded to two digits, so 9:05:03 prints as "09:05:03".
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return std::string("(printed ") + clock + " " + EventDateText(t) + " " + kProgramTitle + " " + VersionText() +
         " Supplied by Zeltan)";
}

}  // namespace marvolt
