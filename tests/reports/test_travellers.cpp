// The travellers and the frequency charts: line order, score fields, layout in text and HTML,
// the hand records beside the boards, and their commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "handrecords/modDealScreen.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "reports/modReportFiles.h"
#include "reports/modReportFormat.h"
#include "reports/modTravellers.h"
#include "scoring/modContracts.h"
#include "scoring/modTotals.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

struct Line {
  int north, south, east, west;
  const char* contract;
  char declarer;
  const char* lead;
  const char* result;
  int score;
};

void SetLines(EventRecord& r, int b, const std::vector<Line>& lines) {
  r.BoardRows[b] = static_cast<int16_t>(lines.size());
  int row = 0;
  for (const Line& l : lines) {
    TravellerRow& t = r.Travellers[b][++row];
    t.North = static_cast<uint8_t>(l.north);
    t.South = static_cast<uint8_t>(l.south);
    t.East = static_cast<uint8_t>(l.east);
    t.West = static_cast<uint8_t>(l.west);
    t.Contract = static_cast<uint8_t>(EncodeContract(l.contract));
    t.Declarer = l.declarer;
    t.Lead = static_cast<uint8_t>(EncodeLead(l.lead));
    t.Result = static_cast<uint8_t>(EncodeResult(l.result));
    t.Score = static_cast<int16_t>(l.score);
  }
}

// Section "A" of two tables (players 1..8), boards 1..3:
//   board 1: six lines in a mixed stored order, one with no North player and one whose North
//            player is not one of the section's; both sides declared spades;
//   board 2: a line without a result and 3NT making;
//   board 3: an assigned 60/40, a fouled board's +420 and -100.
EventRecord& TravellerEvent(int scoring = kPairs, bool simple = false) {
  test::SectionSetup shape;
  shape.club = "Bath";
  shape.tables = 2;
  shape.lastBoard = 3;
  shape.namePlayers = true;
  EventRecord& r = test::PutSection(1, shape);
  r.Scoring = static_cast<uint8_t>(scoring);
  r.SimpleMPs = simple;
  SetLines(r, 1,
           {{3, 7, 1, 5, "4S", 'W', "HA", "=", -420},
            {1, 5, 2, 6, "3NT", 'N', "S3", "+1", 430},
            {0, 0, 0, 0, "1C", 'E', "", "-1", 50},
            {2, 6, 3, 7, "PASS", ' ', "", "", 0},
            {9, 8, 4, 8, "2H", 'S', "DK", "=", 110},
            {4, 8, 3, 7, "4S", 'N', "CQ", "=", 420}});
  SetLines(r, 2, {{1, 5, 2, 6, "", ' ', "", "", kScoreNoResult}, {2, 6, 1, 5, "3NT", 'N', "C2", "=", 600}});
  SetLines(r, 3, {{1, 5, 2, 6, "", ' ', "", "", 16040}, {2, 6, 1, 5, "4S", 'N', "", "=", -19580},
                  {3, 7, 4, 8, "2D", 'E', "", "=", -90}});
  return r;
}

std::string Written(const fs::path& file) { return ReadFileBytes(file); }

// A small deal file of boards 1 to 3 (the same deal thrice) in the deals folder.
void WriteDeals(const std::string& name) {
  fs::create_directories(DealsFolder());
  std::string pbn;
  for (int b = 1; b <= 3; ++b)
    pbn += "[Board \"" + std::to_string(b) +
           "\"]\n[Deal \"N:KT8.A96.A95.7542 Q5.KJ52.KQ874.T8 AJ92.874.JT6.AQ3 7643.QT3.32.KJ96\"]\n\n";
  WriteFileAtomic(DealsFolder() / name, pbn);
}

std::string Travellers(int fileType, const TravellerOptions& o, int n = 1) {
  fs::path f = ReportsFolder() / ("Travellers" + std::to_string(n) + ReportExtension(fileType));
  ReportTravellers(n, f, fileType, o);
  return Written(f);
}

std::string Frequencies(int fileType, const FrequencyOptions& o, int n = 1) {
  fs::path f = ReportsFolder() / ("Frequencies" + std::to_string(n) + ReportExtension(fileType));
  ReportFrequencyChart(n, f, fileType, o);
  return Written(f);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Where each of the texts first appears, to check their order.
std::vector<std::size_t> Positions(const std::string& text, const std::vector<std::string>& parts) {
  std::vector<std::size_t> at;
  for (const std::string& p : parts) at.push_back(text.find(p));
  return at;
}

using TravellerReports = test::HomeTest;

TEST(TravellerScores, EveryScoreCodeInTextAndHtml) {
  struct Case {
    int code;
    const char* text;
    const char* plus;
    const char* minus;
  };
  const Case cases[] = {
      {16040, "    60/40  ", "60/40", "&nbsp;"},
      {10595, "     5/95  ", "5/95", "&nbsp;"},
      {8001, "    Art    ", "Art", "&nbsp;"},
      {8005, "    Art    ", "Art", "&nbsp;"},
      {10, "    10     ", "10", "&nbsp;"},
      {420, "   420     ", "420", "&nbsp;"},
      {7600, "  7600     ", "7600", "&nbsp;"},
      {kScoreNoResult, "           ", "&nbsp;", "&nbsp;"},
      {0, "    Pass   ", "Pass", "&nbsp;"},
      {-19580, "  F420     ", "F420", "&nbsp;"},    // fouled board, North-South plus
      {-12400, " F7600     ", "F7600", "&nbsp;"},
      {-20100, "       F100", "&nbsp;", "F100"},    // fouled board, North-South minus
      {-27600, "      F7600", "&nbsp;", "F7600"},
      {-7600, "       7600", "&nbsp;", "7600"},
      {-10, "         10", "&nbsp;", "10"},
      // Codes the program never stores show a question mark, not a score.
      {2, "     ?     ", "?", "&nbsp;"},
      {9, "     ?     ", "?", "&nbsp;"},
      {7601, "     ?     ", "?", "&nbsp;"},
      {7999, "     ?     ", "?", "&nbsp;"},
      {8006, "     ?     ", "?", "&nbsp;"},
      {9999, "     ?     ", "?", "&nbsp;"},
  };
  test::TestHome home;
  for (const Case& c : cases) {
    EXPECT_EQ(TScoreText(c.code), c.text) << c.code;
    ReportWriter w(kFileTypeHTML, ReportsFolder() / "Unused.htm");
    PrintTScoreHTM(w, c.code);
    EXPECT_EQ(w.content(), std::string("<TD>") + c.plus + "</TD><TD>" + c.minus + "</TD>") << c.code;
  }
}

TEST_F(TravellerReports, LineOrders) {
  const EventRecord& r = TravellerEvent();
  // Stored: 1 N3 4S by W, 2 N1 3NT by N, 3 no North 1C by E, 4 N2 passed, 5 N9 (not one of the
  // section's eight players) 2H by S, 6 N4 4S by N.
  struct Case {
    bool bridgemate, play, suit;
    std::vector<int> rows;
  };
  const Case cases[] = {
      // By North player, then the lines whose North player is not in the section, as stored.
      {false, false, false, {2, 4, 1, 6, 3, 5}},
      {true, false, false, {2, 4, 1, 6, 3, 5}},
      {false, true, false, {1, 2, 3, 4, 5, 6}},
      {true, true, false, {1, 2, 3, 4, 5, 6}},
      // Clubs, hearts, spades (North before West), no-trump, then the passed board.
      {true, false, true, {3, 5, 6, 1, 2, 4}},
      // Suit order needs the contracts.
      {false, false, true, {2, 4, 1, 6, 3, 5}},
  };
  for (const Case& c : cases) {
    std::vector<int> rows;
    for (const OrderedLine& l : Order(r, 1, c.bridgemate, c.play, c.suit)) rows.push_back(l.Row);
    EXPECT_EQ(rows, c.rows) << c.bridgemate << c.play << c.suit;
  }
  // Both sides declared spades: those two declarers are starred, nobody else.
  for (const OrderedLine& l : Order(r, 1, true, true, false)) EXPECT_EQ(l.Starred, l.Row == 1 || l.Row == 6) << l.Row;
  for (const OrderedLine& l : Order(r, 1, false, true, false)) EXPECT_FALSE(l.Starred);
  // A board without lines has no order.
  EXPECT_TRUE(Order(r, 4, true, false, false).empty());
}

TEST_F(TravellerReports, TextTravellerMatchesTheExpectedFile) {
  TravellerEvent();
  TravellerOptions o;
  o.Bridgemate = true;
  EXPECT_EQ(Travellers(kFileTypeText, o), ReadFileBytes(test::Fixture("reports/travellers_contracts.txt")));
}

TEST_F(TravellerReports, TextBlocksByOptions) {
  TravellerEvent();
  TravellerOptions o;
  // Three boards a block; a line without a result shows its players only.
  std::string text = Travellers(kFileTypeText, o);
  const std::string gap(5, ' ');
  EXPECT_TRUE(Has(text, std::string(13, '=') + " " + std::string(23, '=') + gap + std::string(13, '='))) << text;
  EXPECT_TRUE(Has(text, " BOARD 1 " + std::string(28, ' ') + gap + " BOARD 2 " + std::string(28, ' ') + gap +
                            " BOARD 3 " + std::string(28, ' ') + "\r\n"))
      << text;
  const std::string heading = "  N  S  E  W   NS+  NS-     MP     MP";
  EXPECT_TRUE(Has(text, heading + gap + heading + gap + heading + "\r\n")) << text;
  EXPECT_TRUE(Has(text, "  1  5  2  6    430       10.00   0.00" + gap + "  1  5  2  6 " + std::string(25, ' ') + gap +
                            "  1  5  2  6     60/40     6.00   4.00\r\n"))
      << text;
  // A board with fewer lines keeps its columns; the rows no board of the block has are left out.
  EXPECT_TRUE(Has(text, "  9  8  4  8    110        6.00   4.00" + gap + std::string(38, ' ') + gap +
                            std::string(38, ' ') + "\r\n\r\n"))
      << text;

  // With the names, one board a block.
  o.OppNames = true;
  text = Travellers(kFileTypeText, o);
  EXPECT_TRUE(Has(text, " BOARD 1 " + std::string(28, ' ') + "\r\n")) << text;
  EXPECT_TRUE(Has(text, heading + "     NS" + std::string(38, ' ') + "EW\r\n")) << text;
  EXPECT_TRUE(Has(text, "  4  8  3  7    420        8.00   2.00     Player 4 & Player 8" + std::string(21, ' ') +
                            "Player 3 & Player 7" + std::string(21, ' ') + "\r\n"))
      << text;
}

TEST_F(TravellerReports, HtmlTravellers) {
  TravellerEvent();
  TravellerOptions o;
  o.Bridgemate = true;
  std::string html = Travellers(kFileTypeHTML, o);
  EXPECT_EQ(html.rfind("<!DOCTYPE HTML", 0), 0u);
  EXPECT_TRUE(Has(html, "<TITLE>Travellers</TITLE>"));
  EXPECT_TRUE(Has(html, "<H2>Bath Club Night 07/03/2026</H2>\r\n<H2>Travellers</H2>\r\n<H3>Session 1 Section A</H3>\r\n"
                        "<H4>Neuberg Top = 10</H4>\r\n"
                        "<TABLE cellpadding=4 STYLE=\"Border:0;background-color:#FFFFFF;Width:100%\">\r\n<TR>\r\n"
                        "<TD Width='33.3333333333333%'>\r\n"
                        "<TABLE  Width='100%'  CELLPADDING=1 STYLE=\"font-family:Arial;font-weight:normal;"
                        "font-size:10pt\" > <THEAD Align=center>\r\n"
                        "<TR BGCOLOR=\"#FFFFFF\"><TH COLSPAN=11 WIDTH='100%'>Board 1&nbsp;Love All- Dealer&nbsp;N"
                        "</TH></TR>\r\n"
                        "<TR BGCOLOR=\"#FFFFFF\"><TH>N</TH><TH>S</TH><TH>E</TH><TH>W</TH><TH>Cont</TH><TH>By</TH>"
                        "<TH>Ld</TH><TH>NS+</TH><TH>NS-</TH><TH>MP</TH><TH>MP</TH></TR></THEAD>\r\n"
                        "<TBODY ALIGN=CENTER>\r\n"))
      << html;
  // A starred declarer, a minus score, a line without a result, a board with fewer lines.
  EXPECT_TRUE(Has(html, "<TD>3</TD><TD>7</TD><TD>1</TD><TD>5</TD><TD>4S=</TD><TD>*W</TD><TD>HA</TD><TD>&nbsp;</TD>"
                        "<TD>420</TD><TD>0.00</TD><TD>10.00</TD></TR>"));
  const std::string blank = "<TD>&nbsp;</TD>";
  std::string noResult = "<TD>1</TD><TD>5</TD><TD>2</TD><TD>6</TD>";
  for (int i = 0; i < 7; ++i) noResult += blank;
  EXPECT_TRUE(Has(html, noResult + "</TR>")) << html;
  std::string empty = "<TR BGCOLOR=\"#FFFFFF\">";
  for (int i = 0; i < 11; ++i) empty += blank;
  EXPECT_TRUE(Has(html, empty + "</TR>")) << html;
  EXPECT_TRUE(Has(html, "Board 2&nbsp;NS Game- Dealer&nbsp;E</TH>"));
  EXPECT_TRUE(Has(html, "Board 3&nbsp;EW Game- Dealer&nbsp;S</TH>"));
  EXPECT_TRUE(Has(html, "</TBODY></TABLE>\r\n</TD>\r\n</TBody></TABLE>\r\n</BODY></HTML>\r\n")) << html;

  // With the names: one board a layout row, the names in cells of their own.
  o.OppNames = true;
  html = Travellers(kFileTypeHTML, o);
  EXPECT_TRUE(Has(html, "<TH>NS</TH><TH>EW</TH></TR></THEAD>"));
  EXPECT_TRUE(Has(html, "<TD NOWRAP=NOWRAP ALIGN=LEFT>Player 4 &amp; Player 8</TD>"
                        "<TD NOWRAP=NOWRAP ALIGN=LEFT>Player 3 &amp; Player 7</TD></TR>"));
  EXPECT_TRUE(Has(html, "</TBODY></TABLE>\r\n</TD>\r\n</TABLE>\r\n<TABLE cellpadding=4 STYLE=\"Border:0;"
                        "background-color:#FFFFFF;Width:100%\">\r\n<TR>\r\n<TD Width='33.3333333333333%'>"));
}

TEST_F(TravellerReports, LayoutTableWidths) {
  struct Case {
    int i, b, e, n;
    const char* width;  // nullptr: no new layout row
  };
  const Case cases[] = {
      {1, 1, 5, 3, "100%"},            // a full row follows
      {2, 1, 5, 3, nullptr},           // within a row
      {4, 1, 5, 3, "66.666666666%"},   // two boards left
      {4, 1, 4, 3, "33.333333333%"},   // one board left
      {1, 1, 3, 3, "100%"},            // exactly a row left
      {3, 1, 3, 1, "100%"},            // one board a row
  };
  WriteSetting("QRN", "Printer", "HTMBgd", "#FFFFC0");
  for (const Case& c : cases) {
    ReportWriter w(kFileTypeHTML, ReportsFolder() / "Unused.htm");
    PrintTrHTMTable(w, c.i, c.b, c.e, c.n);
    std::string expected;
    if (c.width) {
      if (c.i > c.b) expected = "</TABLE>\r\n";
      expected += std::string("<TABLE cellpadding=4 STYLE=\"Border:0;background-color:#FFFFC0;Width:") + c.width +
                  "\">\r\n<TR>\r\n";
    }
    EXPECT_EQ(w.content(), expected) << c.i << " of " << c.b << ".." << c.e;
  }
}

TEST_F(TravellerReports, BoardRangeIsClippedToTheSection) {
  TravellerEvent();
  for (int type : {kFileTypeText, kFileTypeHTML}) {
    TravellerOptions o;
    o.LowBoard = 0;  // from board 1
    o.HighBoard = 2;
    std::string out = Travellers(type, o);
    EXPECT_TRUE(Has(out, type == kFileTypeText ? " BOARD 1" : "Board 1&nbsp;"));
    EXPECT_TRUE(Has(out, type == kFileTypeText ? " BOARD 2" : "Board 2&nbsp;"));
    EXPECT_FALSE(Has(out, type == kFileTypeText ? " BOARD 3" : "Board 3&nbsp;"));

    o.LowBoard = 3;
    o.HighBoard = 9;
    out = Travellers(type, o);
    EXPECT_FALSE(Has(out, type == kFileTypeText ? " BOARD 2" : "Board 2&nbsp;"));
    EXPECT_TRUE(Has(out, type == kFileTypeText ? " BOARD 3" : "Board 3&nbsp;"));

    // Nothing of the section at all, not even its heading.
    o.LowBoard = 4;
    out = Travellers(type, o);
    EXPECT_FALSE(Has(out, "Session 1")) << out;
    EXPECT_FALSE(Has(out, "BOARD")) << out;
  }
}

TEST_F(TravellerReports, NeubergTopOnlyWithoutSimpleMatchPoints) {
  struct Case {
    int scoring;
    bool simple;
    const char* top;  // nullptr: not shown
  };
  // Six results on board 1: the top is 10, halved for US match points.
  const Case cases[] = {
      {kPairs, false, "Neuberg Top = 10"},
      {kUSPairs, false, "Neuberg Top = 5"},
      {kPairs, true, nullptr},
      {kUSPairs, true, nullptr},
      {kButler, false, nullptr},
      {kCrossImpsNF, false, nullptr},
  };
  for (const Case& c : cases) {
    TravellerEvent(c.scoring, c.simple);
    const std::string reports[] = {Travellers(kFileTypeText, {}), Travellers(kFileTypeHTML, {}),
                                   Frequencies(kFileTypeText, {}), Frequencies(kFileTypeHTML, {})};
    for (const std::string& out : reports) {
      if (c.top) {
        EXPECT_TRUE(Has(out, out.rfind("<!", 0) == 0 ? "<H4>" + std::string(c.top) + "</H4>"
                                                     : "\r\n" + std::string(c.top) + "\r\n"))
            << c.scoring << c.simple << out;
      } else {
        EXPECT_FALSE(Has(out, "Neuberg")) << c.scoring << c.simple;
      }
    }
  }
}

TEST_F(TravellerReports, UnitsAndDatums) {
  struct Case {
    int scoring;
    const char* unit;
    bool datum;
  };
  const Case cases[] = {
      {kPairs, "MP", false},     {kUSPairs, "MP", false},     {kCrossImpsNF, "XIMPs", false},
      {kCrossImpsF, "XIMPs", false}, {kCrossImpsQ, "XIMPs", false}, {kButlerF, "IMPs", true},
      {kButler, "IMPs", true},   {kAggregate, "AGG", true},
  };
  for (const Case& c : cases) {
    TravellerEvent(c.scoring);
    MatchPointTables tables;
    GetMatchPoints(EventView(1, 0), tables);
    const std::string d1 = std::to_string(tables.BoardDatum(1));
    const std::string unit = c.unit;
    std::string text = Travellers(kFileTypeText, {});
    EXPECT_TRUE(Has(text, "  NS-" + ExpandString(unit, 7, false) + ExpandString(unit, 7, false) + "     ")) << text;
    std::string html = Travellers(kFileTypeHTML, {});
    EXPECT_TRUE(Has(html, "<TH>" + unit + "</TH><TH>" + unit + "</TH></TR></THEAD>")) << unit;
    std::string fc = Frequencies(kFileTypeText, {});
    // The chart's two value columns say whose they are.
    EXPECT_TRUE(Has(fc, " AJFrq" + ExpandString("NS " + unit, 8, false) + ExpandString("EW " + unit, 8, false))) << fc;
    std::string fcHtml = Frequencies(kFileTypeHTML, {});
    EXPECT_TRUE(Has(fcHtml, "<TH>NS " + unit + "</TH><TH>EW " + unit + "</TH><TH>Spread</TH>")) << fcHtml;
    if (c.datum) {
      EXPECT_TRUE(Has(text, " BOARD 1  Datum = " + ExpandString(d1, 5, true) + std::string(14, ' ') + "     "))
          << text;
      EXPECT_TRUE(Has(html, "Board 1&nbsp;Love All- Dealer&nbsp;N Datum = " + ExpandString(d1, 5, true) + "</TH>"))
          << html;
      EXPECT_TRUE(Has(fc, "Board 1  DATUM NS " + ExpandString(d1, 6, true) + "      Board 2")) << fc;
      EXPECT_TRUE(Has(fcHtml, "Board 1&nbsp; Datum NS " + ExpandString(d1, 5, true) + "</TH>")) << fcHtml;
    } else {
      for (const std::string* out : {&text, &html, &fc, &fcHtml}) EXPECT_FALSE(Has(Upper(*out), "DATUM")) << unit;
    }
  }
}

// Frequency tables of three boards written by hand: every form of the score column, the 9999 of
// a side whose values come from the other side's table, and a board of thirty scores.
struct HandMadeTables {
  MatchPointTables tables;
  FrequencySession session;
  HandMadeTables() {
    std::vector<FreqRow>& b1 = tables.Table(1);
    b1.push_back({-19580, 1, 7, 3, 1});              // fouled board, +420
    b1.push_back({-20100, 1, 3, 7, 1});              // fouled board, -100
    b1.push_back({620, 2.5f, 8.5f, 1.5f, 2});
    b1.push_back({-100, 0.6f, kNotApplicable, 4, 0.6f});
    b1.push_back({170, 0.4f, 5, kNotApplicable, 0.4f});
    b1.push_back({16040, 1, 6, 4, 1});               // assigned 60/40
    std::vector<FreqRow>& b3 = tables.Table(3);
    for (int i = 0; i < 30; ++i) b3.push_back({static_cast<float>(1000 - 10 * i), 1, static_cast<float>(29 - i), 0, 1});
    tables.SetBoard(1, 10, 0, 0);
    tables.SetBoard(3, 58, 0, 0);
    session.Heading = "Session 1 Section A";
    session.Scoring.SimpleMPs = true;
    session.FirstBoard = 1;
    session.LastBoard = 4;
    session.Tables = &tables;
  }
  std::string Chart(int fileType) {
    ReportWriter w(fileType, ReportsFolder() / "Unused.txt");
    PrintFrequencyChart(w, session, 1, 4, false);
    return w.content();
  }
};

TEST_F(TravellerReports, FrequencyRowsInText) {
  HandMadeTables h;
  const std::string text = h.Chart(kFileTypeText);
  // Board 2 has no results but lies between two that do; board 4 is left out.
  EXPECT_TRUE(Has(text, "Board 1 " + std::string(26 + 6, ' ') + "Board 2 " + std::string(26 + 6, ' ') + "Board 3 "));
  EXPECT_FALSE(Has(text, "Board 4"));
  const std::string blank(34, ' ');
  const char* rows[] = {
      "  420F     1  1.00    7.00    3.00      ",
      " -100F     1  1.00    3.00    7.00      ",
      "  620      2  2.50    8.50    1.50      ",
      " -100    0.6  0.60   EWFrq    4.00      ",
      "  170    0.4  0.40    5.00   NSFrq      ",
      "60/40      1  1.00    6.00    4.00      ",
  };
  for (int r = 0; r < 6; ++r) {
    const std::string b3 = FormatPattern(std::to_string(1000 - 10 * r), "@@@@@ ") + "     1  1.00" +
                           FormatNumberPattern(29.0 - r, " @@@@@@@") + "    0.00";
    EXPECT_TRUE(Has(text, "\r\n" + std::string(rows[r]) + blank + "      " + b3 + "\r\n")) << r << "\n" << text;
  }
  // Every one of board 3's thirty rows.
  EXPECT_TRUE(Has(text, "\r\n" + blank + "      " + blank + "        710      1  1.00    0.00    0.00\r\n")) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5 + 30);
}

TEST_F(TravellerReports, FrequencyRowsInHtml) {
  HandMadeTables h;
  const std::string html = h.Chart(kFileTypeHTML);
  auto row = [](const std::string& cells) { return "<TR BGCOLOR=\"#FFFFFF\">" + cells + "<TD ALIGN=LEFT"; };
  EXPECT_TRUE(Has(html, row("<TD>420F</TD><TD>1</TD><TD>1.00</TD><TD>7.00</TD><TD>3.00</TD>")));
  EXPECT_TRUE(Has(html, row("<TD>-100F</TD><TD>1</TD><TD>1.00</TD><TD>3.00</TD><TD>7.00</TD>")));
  EXPECT_TRUE(Has(html, row("<TD>-100</TD><TD>0.6</TD><TD>0.60</TD><TD>EWFrq</TD><TD>4.00</TD>")));
  EXPECT_TRUE(Has(html, row("<TD>170</TD><TD>0.4</TD><TD>0.40</TD><TD>5.00</TD><TD>NSFrq</TD>")));
  EXPECT_TRUE(Has(html, row("<TD>60/40</TD><TD>1</TD><TD>1.00</TD><TD>6.00</TD><TD>4.00</TD>")));
  EXPECT_TRUE(Has(html, row("<TD>710</TD><TD>1</TD><TD>1.00</TD><TD>0.00</TD><TD>0.00</TD>")));
  // Boards 2 and 3 share the layout row with board 1: each has as many rows as the longest.
  EXPECT_TRUE(Has(html, "<TH COLSPAN=6 WIDTH='100%'>Board 2&nbsp;</TH>"));
  std::size_t rows = 0;
  for (std::size_t at = html.find("<TR BGCOLOR=\"#FFFFFF\"><TD"); at != std::string::npos;
       at = html.find("<TR BGCOLOR=\"#FFFFFF\"><TD", at + 1))
    ++rows;
  EXPECT_EQ(rows, 3u * 30u);
}

TEST_F(TravellerReports, FrequencyBarsLengthAndColour) {
  EXPECT_EQ(BarColour(0), kEWBarColour);
  EXPECT_EQ(BarColour(1), kNSBarColour);
  EXPECT_EQ(BarColour(-3), kEWBarColour);
  EXPECT_EQ(BarColour(0.5), "#795679");

  HandMadeTables h;
  const std::string html = h.Chart(kFileTypeHTML);
  // Board 1's most frequent score (620, twice) has the full length; the single ones half of it.
  // Match points lean by their share of the top: 8.5 of 10, 7 of 10; a row with only an
  // East-West value leans by that value's complement.
  auto bar = [](int percent, const std::string& colour) {
    const std::string p = std::to_string(percent) + "%";
    return "<TD ALIGN=LEFT STYLE=\"padding:1px 4px\"><TABLE CELLSPACING=0 CELLPADDING=0 WIDTH=120 "
           "STYLE=\"border:0;margin:0;padding:0;width:120px\"><TR><TD BGCOLOR=\"" +
           colour + "\" WIDTH='" + p + "' STYLE=\"border:0;width:" + p + ";height:11px;background-color:" + colour +
           "\"></TD>" + (percent < 100 ? "<TD WIDTH='" + std::to_string(100 - percent) + "%'" : std::string("</TR>"));
  };
  EXPECT_TRUE(Has(html, "<TD>620</TD><TD>2</TD><TD>2.50</TD><TD>8.50</TD><TD>1.50</TD>" + bar(100, BarColour(0.85))))
      << html;
  EXPECT_TRUE(Has(html, "<TD>420F</TD><TD>1</TD><TD>1.00</TD><TD>7.00</TD><TD>3.00</TD>" + bar(50, BarColour(0.7))));
  EXPECT_TRUE(Has(html, "<TD>EWFrq</TD><TD>4.00</TD>" + bar(30, BarColour(0.6))));
  // The picture adds a column: the title spans it.
  EXPECT_TRUE(Has(html, "<TH COLSPAN=6 WIDTH='100%'>Board 1&nbsp;</TH></TR>"));
  EXPECT_FALSE(Has(html, "<SCRIPT"));
}

TEST_F(TravellerReports, HandRecordsBesideTheBoards) {
  TravellerEvent().HandRecordFile = "club.pbn";
  TravellerOptions o;
  o.HandRecords = true;
  FrequencyOptions fo;
  fo.HandRecords = true;

  // No file yet: the warning, then the reports without hands.
  const std::string warning = "Warning: No Hand Records imported for Session 1?";
  std::string text = Travellers(kFileTypeText, o);
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{warning});
  EXPECT_TRUE(Has(text, " BOARD 1"));
  EXPECT_FALSE(Has(text, "Dealer"));
  t.dialogs().Clear();
  Frequencies(kFileTypeHTML, fo);
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{warning});
  t.dialogs().Clear();

  // Only the name part of the stored file name counts: the file is looked for in the deals
  // folder, wherever the stored name says it was.
  WriteDeals("club.pbn");
  Events(1).HandRecordFile = "C:\\Scoring\\Old Deals\\club.pbn";
  text = Travellers(kFileTypeText, o);
  EXPECT_TRUE(t.dialogs().Texts().empty());
  EXPECT_LT(text.find("Board 1"), text.find(" BOARD 1")) << text;
  EXPECT_TRUE(Has(text, "Dealer N")) << text;
  std::string html = Travellers(kFileTypeHTML, o);
  EXPECT_TRUE(Has(html, "Dealer&nbsp;N</TH></TR>\r\n<TR><TH COLSPAN=11><TABLE ALIGN=CENTER")) << html;
  html = Frequencies(kFileTypeHTML, fo);
  EXPECT_TRUE(Has(html, "<TR><TH COLSPAN=6><TABLE ALIGN=CENTER")) << html;
  EXPECT_FALSE(Has(html, "Par:"));
  EXPECT_TRUE(t.dialogs().Texts().empty());

  // A stored name that reaches out of the deals folder finds nothing there.
  fs::create_directories(t.home() / "Elsewhere");
  WriteFileAtomic(t.home() / "Elsewhere" / "other.pbn", ReadFileBytes(DealsFolder() / "club.pbn"));
  Events(1).HandRecordFile = "../Elsewhere/other.pbn";
  Travellers(kFileTypeText, o);
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{warning});
}

TEST_F(TravellerReports, DoubleDummyTablesUnderTheHands) {
  TravellerEvent().HandRecordFile = "club.pbn";
  WriteDeals("club.pbn");
  TravellerOptions o;
  o.HandRecords = true;
  o.Analysis = true;
  std::string html = Travellers(kFileTypeHTML, o);
  EXPECT_TRUE(Has(html, "</TABLE>\r\n</TH></TR>\r\n<TR><TD ALIGN=CENTER COLSPAN=11><PRE>    NT  S  H  D  C\n")) << html;
  EXPECT_TRUE(Has(html, "Par: ")) << html;
  std::string text = Travellers(kFileTypeText, o);
  EXPECT_TRUE(Has(text, "Par: ")) << text;
  // Unset, the hand-record screen's option decides (off unless stored).
  o.Analysis.reset();
  EXPECT_FALSE(Has(Travellers(kFileTypeHTML, o), "Par: "));
}

TEST_F(TravellerReports, ClubPrintAppendsToTheRanks) {
  TravellerEvent();
  const fs::path file = ReportsFolder() / "ClubPrint.htm";
  WriteFileAtomic(file, "RANKS\r\n");
  TravellerOptions o;
  o.ClubPrint = true;
  ReportTravellers(1, file, kFileTypeHTML, o);
  const std::string html = ReadFileBytes(file);
  EXPECT_EQ(html.rfind("RANKS\r\n<h2><b><a name=Travellers>Travellers</a>&nbsp;&nbsp;&nbsp;&nbsp;</b></h2>\r\n"
                       "<a href='#Ranks'>Ranks</a>&nbsp;&nbsp;&nbsp;&nbsp;\r\n<a href='#ScoreCards'>ScoreCards</a>\r\n"
                       "<br>\r\n<H3>Session 1 Section A</H3>",
                       0),
            0u)
      << html;
  EXPECT_FALSE(Has(html, "<TITLE>"));
  EXPECT_FALSE(Has(html, "</HTML>"));

  // In text, with line printing: no title, and a forced page break at the end.
  const fs::path textFile = ReportsFolder() / "ClubPrint.txt";
  WriteFileAtomic(textFile, "RANKS\r\n");
  o.LinePrint = true;
  ReportTravellers(1, textFile, kFileTypeText, o);
  const std::string text = ReadFileBytes(textFile);
  EXPECT_EQ(text.rfind("RANKS\r\nSession 1 Section A", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 82), kForcedPageBreakLine + "\r\n");
}

// Two sections of boards first to first + 3 under a multi-section control event.
void TwoSections(int first = 1) {
  const int last = first + 3;
  for (int e : {2, 3}) {
    test::SectionSetup shape;
    shape.section = e == 2 ? "A" : "B";
    shape.tables = 1;
    shape.lastBoard = last;
    shape.lines = 1;
    EventRecord& r = test::PutSection(e, shape);
    r.FirstBoard = static_cast<uint8_t>(first);
    for (int b = first; b <= last; ++b) r.Travellers[b][1].Score = static_cast<int16_t>(10 * (b - first + 1) * e);
  }
  test::PutControlEvent(1, kKindMultiSection, {2, 3});
  Events(1).EventName = "Club Night";
  Events(1).FirstBoard = static_cast<uint8_t>(first);
  Events(1).LastBoard = static_cast<uint8_t>(last);
}

TEST_F(TravellerReports, SectionsGroupsAndPageBreaks) {
  TwoSections();
  TravellerOptions o;
  std::string text = Travellers(kFileTypeText, o);
  // Each section whole, one after the other.
  auto at = Positions(text, {"Section A", " BOARD 4", "Section B"});
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << text;

  // Grouped: boards 1 to 3 of both sections, then board 4 of both, a forced break between.
  o.GroupSections = true;
  o.LinePrint = true;
  text = Travellers(kFileTypeText, o);
  at = Positions(text, {"Section A", " BOARD 3", "Section B", kForcedPageBreakLine, " BOARD 4"});
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << text;
  EXPECT_EQ(text.find(kForcedPageBreakLine), text.rfind(kForcedPageBreakLine));
  EXPECT_TRUE(Has(text, kPageBreakPointLine + "\r\n" + std::string(13, '=')));

  // Sections of boards 7 to 10: the groups start with board 7, so no page is left blank before
  // it (boards 1 to 6 are no group of theirs).
  TwoSections(7);
  text = Travellers(kFileTypeText, o);
  at = Positions(text, {"Section A", " BOARD 9", "Section B", kForcedPageBreakLine, " BOARD 10"});
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << text;
  EXPECT_EQ(text.find(kForcedPageBreakLine), text.rfind(kForcedPageBreakLine)) << text;
  TwoSections();

  // One section by its position; the frequency chart covers the session.
  o = {};
  o.InSection = 2;
  text = Travellers(kFileTypeText, o);
  EXPECT_FALSE(Has(text, "Section A")) << text;
  EXPECT_TRUE(Has(text, "Session 1 Section B" + std::string(29, ' ') + "\r\n"));
  const std::string fc = Frequencies(kFileTypeText, {});
  EXPECT_TRUE(Has(fc, "Session 1 Section All\r\n")) << fc;
  // Board 4 of both sections scored together.
  EXPECT_TRUE(Has(fc, "  120      1  1.00    2.00    0.00")) << fc;
  EXPECT_TRUE(Has(fc, "   80      1  1.00    0.00    2.00")) << fc;
}

TEST_F(TravellerReports, MasterScoredWithinSections) {
  TwoSections();
  Events(1).InSection = true;
  std::string fc = Frequencies(kFileTypeText, {});
  // Each section scored alone: its single result is the whole board.
  auto at = Positions(fc, {"Session 1 Section A\r\n", "   80      1  1.00    0.00    0.00",
                           "Session 1 Section B\r\n", "  120      1  1.00    0.00    0.00"});
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << fc;
  FrequencyOptions fo;
  fo.InSection = 1;
  fc = Frequencies(kFileTypeText, fo);
  EXPECT_FALSE(Has(fc, "Section B")) << fc;

  // The travellers: each section whole (grouping is for sections scored together), a forced
  // break between them.
  TravellerOptions o;
  o.GroupSections = true;
  o.LinePrint = true;
  const std::string text = Travellers(kFileTypeText, o);
  at = Positions(text, {"Session 1 Section A", " BOARD 4", kForcedPageBreakLine, "Session 1 Section B"});
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() != std::string::npos) << text;
  EXPECT_EQ(text.find("Section A"), text.rfind("Section A"));
  EXPECT_EQ(text.find(kForcedPageBreakLine), text.rfind(kForcedPageBreakLine));
  EXPECT_TRUE(Has(text, "  1  2  3  4     80        0.00   0.00")) << text;
}

TEST_F(TravellerReports, Commands) {
  TravellerEvent();
  Store().WriteSlots({{1, EncodeEventRecord(Events(1))}});
  std::string out;
  ASSERT_EQ(test::RunCli(t, "report travellers 1 --type text --contracts --boards 1-2", out), 0) << out;
  const fs::path file = t.home() / "Reports" / "Travellers1.txt";
  EXPECT_EQ(out, file.string() + "\n");
  const std::string text = ReadFileBytes(file);
  EXPECT_TRUE(Has(text, "  Contract Dec Lead")) << text;
  EXPECT_TRUE(Has(text, " BOARD 2"));
  EXPECT_FALSE(Has(text, " BOARD 3"));

  ASSERT_EQ(test::RunCli(t, "report travellers 1 --section A --play-order --names --boards 3", out), 0) << out;
  EXPECT_TRUE(Has(ReadFileBytes(t.home() / "Reports" / "Travellers1.htm"), "<TH>NS</TH><TH>EW</TH>"));

  const fs::path chosen = t.home() / "out" / "chart.htm";
  ASSERT_EQ(test::RunCli(t, "report frequencies 1 --type xls --out '" + chosen.string() + "'", out), 0) << out;
  EXPECT_EQ(out, chosen.string() + "\n");
  EXPECT_TRUE(Has(ReadFileBytes(chosen), "<TITLE>Frequency Chart</TITLE>"));
  ASSERT_EQ(test::RunCli(t, "report frequencies 1 --hands", out), 0) << out;
  EXPECT_EQ(out, "Warning: No Hand Records imported for Session 1?\n" +
                     (t.home() / "Reports" / "Frequencies1.htm").string() + "\n");

  EXPECT_EQ(test::RunCli(t, "report travellers 1 --play-order --suit-order", out), 1);
  EXPECT_EQ(out, "Travellers Suit and Play Order cannot both be set\n");
  EXPECT_EQ(test::RunCli(t, "report travellers 1 --boards 3-2", out), 2);
  EXPECT_EQ(test::RunCli(t, "report travellers 1 --section Z", out), 2);
  EXPECT_EQ(test::RunCli(t, "report frequencies 1 --contracts", out), 2);
  EXPECT_EQ(test::RunCli(t, "report frequencies 2", out), 1);
  EXPECT_EQ(out, "Event 2 does not exist\n");
  EXPECT_EQ(test::RunCli(t, "report travellers 1 --out '" + (t.home() / "KVEvents.dat" / "x.txt").string() + "'", out),
            1);
  EXPECT_TRUE(Has(out, "in procedure ReportTravellers of Module modTravellers")) << out;
}

}  // namespace
}  // namespace marvolt
