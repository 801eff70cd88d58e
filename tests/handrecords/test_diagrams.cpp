// Text and HTML diagrams of a hand set, and printing a deal file into an open report.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "handrecords/modDoubleDummy.h"
#include "handrecords/modHandRecords.h"
#include "reports/ReportWriter.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

const char* kPbn =
    "[Board \"1\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n"
    "[Board \"2\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n"
    "[Board \"4\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n";

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class Diagrams : public test::HomeTest {
 protected:
  fs::path folder = t.home() / "Deals";
  HandSet hands;
  void SetUp() override {
    fs::create_directories(folder);
    std::ofstream(folder / "club.pbn", std::ios::binary) << kPbn;
    SetDeal(folder, "club.pbn", 0, 0, hands);
  }
};

TEST_F(Diagrams, TextDiagramOfOneBoard) {
  ReportWriter w(kFileTypeText, t.home() / "hands.txt");
  PrintDealTXT(w, hands, 1, 1, 3, false);
  const std::vector<std::string> expected = {
      " Board 1   S AKQJ",
      " Dealer N  H AKQ",
      " Love All  D AKQ",
      "           C AKQ",
      " S 432             S T98",
      " H 432             H JT98",
      " D 432             D JT9",
      " C 5432            C JT9",
      "           S 765",
      "           H 765",
      "           D 8765",
      "           C 876",
      "",
      "",
  };
  EXPECT_EQ(LinesOf(w.content()), expected);
}

TEST_F(Diagrams, BoardsSideBySideSkipMissingBoardsAndWideBlocks) {
  struct Case {
    int perRow;
    bool wide;
    size_t lines;          // two rows of fourteen, or one
    size_t secondBoard;    // where "Board 2" starts on the first line
    size_t secondNorth;    // where board 2's North starts
    size_t firstWest;      // where board 1's West starts on line 5
  };
  for (const Case& c : std::vector<Case>{{3, false, 14, 44, 54, 1}, {3, true, 14, 63, 76, 4}, {2, false, 28, 44, 54, 1}}) {
    SCOPED_TRACE(std::to_string(c.perRow) + (c.wide ? " wide" : ""));
    ReportWriter w(kFileTypeText, t.home() / "hands.txt");
    PrintDealTXT(w, hands, 1, 4, c.perRow, c.wide);  // board 3 is not in the file
    std::vector<std::string> lines = LinesOf(w.content());
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines[0].find("Board 2"), c.secondBoard);
    EXPECT_EQ(lines[0].find("S AKQJ", c.secondBoard), c.secondNorth);
    EXPECT_EQ(lines[4].find("S 432"), c.firstWest);
    EXPECT_EQ(w.content().find("Board 3"), std::string::npos);
    EXPECT_NE(w.content().find("Board 4"), std::string::npos);
    EXPECT_NE(w.content().find("Dealer W"), std::string::npos);
    EXPECT_NE(w.content().find("Game All"), std::string::npos);
  }
}

TEST_F(Diagrams, HtmlDiagramPlacesTheHandsAndEscapesHoldings) {
  hands.Hands[2][0] = "<b>&";  // a damaged holding is data, not markup
  ReportWriter w(kFileTypeHTML, t.home() / "hands.htm");
  PrintDealHTM(w, hands, 2);
  const std::string& html = w.content();
  EXPECT_EQ(html.find("<TABLE ALIGN=CENTER CELLPADDING=4 STYLE=\"font-family:Times New Roman;font-size:11pt\">\r\n"
                      "<TBODY Align=left>\r\n<TR>\r\n<TD Width='33%'>&nbsp;</TD>\r\n<TD Align=left Width='33%'>\r\n"
                      "&spades;&lt;b&gt;&amp;<BR>\r\n<Font color=Red>&hearts;</Font>AKQ<BR>\r\n"),
            0u);
  EXPECT_EQ(html.find("<b>&"), std::string::npos);
  // Order of the hands in the grid: North, West, East, South.
  size_t north = html.find("&clubs;AKQ<BR>");
  size_t west = html.find("&clubs;5432<BR>");
  size_t east = html.find("&clubs;JT9<BR>");
  size_t south = html.find("&clubs;876<BR>");
  EXPECT_LT(north, west);
  EXPECT_LT(west, east);
  EXPECT_LT(east, south);
  ASSERT_NE(south, std::string::npos);
  EXPECT_NE(html.find("</TBODY></TABLE>\r\n</TH></TR>\r\n"), std::string::npos);
}

TEST_F(Diagrams, PrintDealFollowsTheWritersModeAndReportsADamagedFile) {
  {
    ReportWriter w(kFileTypeHTML, t.home() / "hands.htm");
    HandSet h = PrintDeal_Click(w, folder, "club.pbn", 4, 4, 3, false, 2);
    EXPECT_TRUE(h.BoardPresent[2]);
    EXPECT_NE(w.content().find("&spades;AKQJ<BR>"), std::string::npos);
  }
  {
    ReportWriter w(kFileTypeText, t.home() / "hands.txt");
    PrintDeal_Click(w, folder, "club.pbn", 0, 0, 3, false, 2);
    EXPECT_NE(w.content().find("Board 4"), std::string::npos);
  }
  {
    ReportWriter w(kFileTypeText, t.home() / "hands.txt");
    PrintDeal_Click(w, folder, "club.pbn", 0, 0, 3, false, 1);  // reads only
    EXPECT_TRUE(w.content().empty());
  }
  // A damaged second board: the message names the reader, the first board is still printed.
  std::ofstream(folder / "bad.pbn", std::ios::binary)
      << "[Board \"1\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n"
         "[Board \"2\"]\n[Deal \"N:AKQJ\"]\n";
  t.dialogs().Answer(Answer::OK);
  ReportWriter w(kFileTypeText, t.home() / "hands.txt");
  PrintDeal_Click(w, folder, "bad.pbn", 1, 2, 3, false, 2);
  ASSERT_EQ(t.dialogs().Texts().size(), 1u);
  EXPECT_NE(t.dialogs().Texts()[0].find("SetDealPBN"), std::string::npos) << t.dialogs().Texts()[0];
  EXPECT_NE(t.dialogs().Texts()[0].find("bad.pbn, board 2"), std::string::npos) << t.dialogs().Texts()[0];
  EXPECT_NE(w.content().find("Board 1"), std::string::npos);
}

// An analysis made by hand: board 1 and board 4 analysed, board 2 not (not a full pack).
DealAnalysis TwoBoardsAnalysed() {
  DealAnalysis a;
  DDBoard& b1 = a.Boards[1];
  b1.Analysed = true;
  b1.Tricks = {{{13, 0, 13, 0}, {12, 1, 12, 1}, {11, 2, 11, 2}, {10, 3, 10, 3}, {9, 4, 9, 4}}};
  b1.Par = "1520 7NTNS";
  DDBoard& b4 = a.Boards[4];
  b4.Analysed = true;
  b4.Tricks = {{{7, 6, 7, 6}, {8, 5, 8, 5}, {6, 7, 6, 7}, {6, 7, 6, 7}, {7, 6, 7, 6}}};
  b4.Par = "-100 3HxNS-1 3DxNS-1";
  return a;
}

// A line with each text starting at its 1-based column.
std::string Columns(std::vector<std::pair<int, std::string>> parts) {
  std::string line;
  for (const auto& [column, text] : parts) {
    line.resize(static_cast<size_t>(column - 1), ' ');
    line += text;
  }
  return line;
}

TEST_F(Diagrams, TheAnalysisFollowsEachAnalysedDiagramInItsOwnColumn) {
  const DealAnalysis a = TwoBoardsAnalysed();
  // The writer is one channel: each text is taken whole before the next writer opens.
  auto print = [&](int first, int last, const DealAnalysis* analysis) {
    ReportWriter w(kFileTypeText, t.home() / "hands.txt");
    PrintDealTXT(w, hands, first, last, 3, false, analysis);
    return w.content();
  };
  const std::vector<std::string> lines = LinesOf(print(1, 4, &a));  // boards 1, 2 and 4 side by side
  ASSERT_EQ(lines.size(), 21u);  // the diagrams, an empty line, the tables, two empty lines
  EXPECT_EQ(lines[12], "");
  const std::vector<std::string> tables = {
      Columns({{4, "    NT  S  H  D  C"}, {90, "    NT  S  H  D  C"}}),
      Columns({{4, "  N 13 12 11 10  9"}, {90, "  N  7  8  6  6  7"}}),
      Columns({{4, "  S 13 12 11 10  9"}, {90, "  S  7  8  6  6  7"}}),
      Columns({{4, "  E  0  1  2  3  4"}, {90, "  E  6  5  7  7  6"}}),
      Columns({{4, "  W  0  1  2  3  4"}, {90, "  W  6  5  7  7  6"}}),
      Columns({{4, "Par: 1520 7NTNS"}, {90, "Par: -100 3HxNS-1 3DxNS-1"}}),
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 13, lines.begin() + 19), tables);
  EXPECT_EQ(lines[19], "");
  EXPECT_EQ(lines[20], "");

  // A row with no analysed board prints as it would without the analysis.
  EXPECT_EQ(print(2, 2, &a), print(2, 2, nullptr));
}

TEST_F(Diagrams, PrintDealPutsTheTableInARowUnderTheHtmlDiagram) {
  const DealAnalysis a = TwoBoardsAnalysed();
  auto print = [&](int board) {
    ReportWriter w(kFileTypeHTML, t.home() / "hands.htm");
    PrintDeal_Click(w, folder, "club.pbn", board, board, 3, false, 2, &a);
    return w.content();
  };
  const std::string html = print(1);
  EXPECT_NE(html.find("</TH></TR>\r\n<TR><TD ALIGN=CENTER><PRE>    NT  S  H  D  C\n  N 13 12 11 10  9\n"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("\nPar: 1520 7NTNS\n</PRE></TD></TR>\r\n"), std::string::npos) << html;
  EXPECT_EQ(print(2).find("<PRE>"), std::string::npos);  // not analysed
}

}  // namespace
}  // namespace marvolt
