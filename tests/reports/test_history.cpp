// The history report and "Find Player". Expected ranks and climbs are worked out by hand in
// HistoryEvents.h.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/viewer.h"
#include "reports/HistoryEvents.h"
#include "reports/ReportWriter.h"
#include "reports/modHistory.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using test::PutHistoryEvent;
using test::PutTwoSessionHistory;

// Installs a recording viewer for each test, so reports that open a viewer record the request
// instead. The viewer is removed again at teardown, so no later test is left pointing at this
// fixture's member.
class HistoryTest : public test::HomeTest {
 protected:
  void SetUp() override { SetViewer(&viewer); }
  void TearDown() override { SetViewer(nullptr); }

  // The report in a mode, read back as written (UTF-8).
  std::string Report(int n, int fileType, const HistoryOptions& o = {}) {
    // Each file type gets its own file name in the home.
    const auto file = t.home() / ("history" + std::to_string(fileType) + ".out");
    ReportHistory(n, file, fileType, o);
    return Cp1252ToUtf8(ReadFileBytes(file));
  }
  // One part of the report, as a text report holds it.
  template <class F>
  std::string Part(F&& print) {
    // Prints one part into a text-mode writer and returns what it holds, so the part can be
    // checked without a whole report.
    ReportWriter w(kFileTypeText, t.home() / "part.txt");
    print(w);
    return w.content();
  }

  RecordingViewer viewer;
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // The next search starts one past the last match, so overlapping matches are counted too.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The expected file of a report, byte for byte; a differing report is left beside the test's home
// for a look.
void ExpectSameAsFixture(const std::filesystem::path& written, const std::string& fixture) {
  const std::string actual = ReadFileBytes(written);
  std::ifstream in(test::Fixture("reports/" + fixture), std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (actual != expected) {
    // The differing output is saved under the temporary folder as actual-<fixture>, to be compared
    // by hand.
    std::ofstream(std::filesystem::temp_directory_path() / ("actual-" + fixture), std::ios::binary) << actual;
  }
  // Both sides are compared as UTF-8, so a failure message shows readable text.
  EXPECT_EQ(Cp1252ToUtf8(actual), Cp1252ToUtf8(expected)) << fixture;
}

TEST_F(HistoryTest, TextReportOfASmallEvent) {
  PutHistoryEvent(1);
  // An adjustment on player 3 brings the adjustments part into the fixture.
  Events(1).PlayerAdjust[3] = 1.5f;
  const auto file = t.home() / "PairHistory1.txt";
  ReportHistory(1, file, kFileTypeText, {});
  ExpectSameAsFixture(file, "PairHistory1.txt");
}

TEST_F(HistoryTest, RanksOfOneSessionAndNoAscenders) {
  PutHistoryEvent(1);
  const HistoryData d = GetHistory(1);
  ASSERT_EQ(d.Sessions, 1);
  // Index 0 is unused, so players 1 to 8 sit at 1 to 8. Equal scores share a rank and the next
  // rank skips past them: two players share 1, four share 3, then two share 7.
  EXPECT_EQ(d.SessionRank[1], (std::vector<int>{0, 1, 3, 3, 7, 7, 3, 3, 1}));
  EXPECT_EQ(d.CumulativeRank[1], d.SessionRank[1]);
  const std::string text = Report(1, kFileTypeText);
  EXPECT_FALSE(Has(text, "Ascenders Prize")) << text;
  EXPECT_TRUE(Has(text, "Player NBO No.  " + std::string(23, ' ') + "NameIN S1  AT S1  CATY STRL MASTERPOINT RANK\r\n"))
      << text;
}

TEST_F(HistoryTest, MultisessionRanksFollowThePlayersThroughTheLinks) {
  PutTwoSessionHistory();
  const HistoryData d = GetHistory(10);
  ASSERT_EQ(d.Sessions, 2);
  // Session 2: overall 1 plays as index 5 (0 of 8, rank 7), overall 5 as index 1 (8 of 8).
  EXPECT_EQ(d.SessionRank[2], (std::vector<int>{0, 7, 3, 3, 1, 1, 3, 3, 7}));
  // After both sessions everybody has 8 of 16.
  EXPECT_EQ(d.CumulativeRank[2], (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1}));
  // Player 4 is 1 after session 2 and climbed 6, so he was 7 after session 1. Player 8 stayed at
  // 1, a climb of 0.
  EXPECT_EQ(d.Climb(4, 2), 6);
  EXPECT_EQ(d.Climb(8, 2), 0);
  EXPECT_EQ(d.Ascenders(2), (std::vector<int>{4, 5}));
  const std::string text = Report(10, kFileTypeText);
  EXPECT_TRUE(Has(text, "Ascenders Prize: Pair 4,5, climbed up 6 places from Session 1 to 2\r\n")) << text;
  // Player 1's row: S1 rank 1, S2 rank 7; after S1 1, after S2 1.
  const std::string name = " John Smith" + std::string(15, ' ');
  EXPECT_TRUE(Has(text, "   1  " + std::string(8, ' ') + name + "      1   7      1   1"))
      << text;
  // The rounds of session 2 follow him too: as index 5 he sits North at table 2 in round 1.
  const std::string moves = Part([&](ReportWriter& w) { PrintHistoryMove(w, d, 1); });
  const auto session2 = moves.find("Session 2");
  ASSERT_NE(session2, std::string::npos) << moves;
  EXPECT_TRUE(Has(moves.substr(session2), "B Section    \r\n")) << moves;
  EXPECT_TRUE(Has(moves.substr(session2), "    Table              2     2")) << moves;
  EXPECT_TRUE(Has(moves.substr(0, session2), "    Table              1     1")) << moves;
  // The links list ends the report.
  EXPECT_TRUE(Has(text, "MULTISESSION LINKS")) << text;
}

// Climb is the rank after the earlier session minus the rank after this one. In "one climber",
// player 3 goes from 3 to 1 and climbs 2.
TEST_F(HistoryTest, AscendersTakeTheLargestClimbOfPlayersRankedInBothSessions) {
  struct Case {
    const char* what;
    std::vector<int> before, after;  // cumulative ranks of players 1..4 after sessions 1 and 2
    std::vector<int> ascenders;
    int largest;
  };
  // When nobody improves, the largest climb is 0 and all players with 0 are ascenders, while
  // player 3's drop of 1 leaves him out. A rank of 0 in either session drops the player, so in the
  // last case only player 3 (3 to 2) counts.
  const Case cases[] = {
      {"one climber", {1, 2, 3, 4}, {2, 3, 1, 4}, {3}, 2},
      {"two share the climb", {3, 4, 1, 2}, {1, 2, 3, 4}, {1, 2}, 2},
      {"nobody improves: every climb of 0", {1, 2, 3, 3}, {1, 2, 4, 3}, {1, 2, 4}, 0},
      {"unranked in either session is passed over", {0, 4, 3, 1}, {1, 0, 2, 3}, {3}, 1},
  };
  for (const Case& c : cases) {
    HistoryData d;
    d.Sessions = 2;
    d.PlayerCount = 4;
    // Indexed by session, then player, with placeholders at index 0 for both, so session 1 and
    // player 1 sit at index 1.
    d.CumulativeRank = {{}, {0}, {0}};
    d.CumulativeRank[1].insert(d.CumulativeRank[1].end(), c.before.begin(), c.before.end());
    d.CumulativeRank[2].insert(d.CumulativeRank[2].end(), c.after.begin(), c.after.end());
    EXPECT_EQ(d.Ascenders(2), c.ascenders) << c.what;
    EXPECT_EQ(d.LargestClimb(2), c.largest) << c.what;
  }
}

TEST_F(HistoryTest, AnUnlinkedMultisessionEventStopsAfterSessionOne) {
  for (int unlink = 0; unlink < 2; ++unlink) {
    EventRecord& c = PutTwoSessionHistory();
    // Either flag being cleared limits the history to session 1.
    if (unlink == 0) c.LinkSaved = false;       // the line-movement flag of the event
    else Events(1).LinkSaved = false;           // session 1 to 2 not saved
    const HistoryData d = GetHistory(10);
    EXPECT_EQ(d.Sessions, 1) << unlink;
    const std::string text = Report(10, kFileTypeText);
    EXPECT_FALSE(Has(text, "S2")) << text;
    EXPECT_FALSE(Has(text, "Session 2\r\n")) << text;
    EXPECT_FALSE(Has(text, "Ascenders Prize")) << text;
    EXPECT_TRUE(Has(text, "Session 1\r\n")) << text;
  }
}

TEST_F(HistoryTest, APlayerAbsentFromASessionIsSkippedForIt) {
  PutTwoSessionHistory();
  // Session 2 has six players at one table: overall 3 and 4 do not come (no link), overall 1 and
  // 2 play as indices 5 and 6 in round 2.
  EventRecord& two = Events(2);
  two.PlayerCount = 6;
  test::SeatTable(two, 1, 1, 1, 2, 3, 4, 1);
  test::SeatTable(two, 2, 1, 0, 0, 0, 0, 0);
  test::SeatTable(two, 1, 2, 5, 1, 6, 2, 2);
  test::SeatTable(two, 2, 2, 0, 0, 0, 0, 0);
  for (int b = 1; b <= 4; ++b) {
    two.BoardRows[b] = 0;
    if (b <= 2) test::SetLine(two, b, 1, 1, 2, 3, 4, 420);
    else test::SetLine(two, b, 1, 5, 1, 6, 2, 100);
  }
  Events(1).LinkRows[1] = {1, 1, 2, 1, 5, 6};
  Events(1).LinkRows[2] = {1, 5, 8, 1, 1, 4};
  const HistoryData d = GetHistory(10);
  ASSERT_EQ(d.Sessions, 2);
  EXPECT_TRUE(d.Played(3, 1));
  EXPECT_FALSE(d.Played(3, 2));
  // Absent players in a session are skipped, not ranked last.
  EXPECT_EQ(d.SessionRank[2][3], 0);  // no boards in session 2, no rank of his own there

  const std::string chosen = Part([&](ReportWriter& w) { PrintHistoryMove(w, d, 3); });
  EXPECT_TRUE(Has(chosen, "Session 1")) << chosen;
  EXPECT_FALSE(Has(chosen, "Session 2")) << chosen;
  // Player 0 prints the rounds of every player. The absent player 3 must have no block in session
  // 2.
  const std::string all = Part([&](ReportWriter& w) { PrintHistoryMove(w, d, 0); });
  const std::string session2 = all.substr(all.find("Session 2"));
  EXPECT_FALSE(Has(session2, "  3 Bob Jones")) << all;
  EXPECT_TRUE(Has(session2, "  5 Di Brown")) << all;
}

TEST_F(HistoryTest, MissingPlayersHaveNoRowsAndRanks) {
  // A player marked missing gets no rank and no row in the report.
  PutHistoryEvent(1).PlayerMissing[4] = kMissingMark;
  const HistoryData d = GetHistory(1);
  EXPECT_EQ(d.SessionRank[1][4], 0);
  const std::string text = Report(1, kFileTypeText);
  EXPECT_FALSE(Has(text, "Cy Young")) << text;
  EXPECT_TRUE(Has(text, "Di Brown")) << text;
}

TEST_F(HistoryTest, RoundsOfAPlayer) {
  PutHistoryEvent(1);
  const std::string moves = Part([&](ReportWriter& w) { PrintHistoryMove(w, GetHistory(1), 2); });
  // Rounds run across as columns. Sets are board ranges joined by an en dash, which reads back as
  // UTF-8 after the conversion.
  EXPECT_EQ(moves,
            "Session 1\r\n"
            "  2 Ann Goldsmith\r\n"
            "A Section    \r\n"
            "    Round             1R    2R\r\n"
            "    Partner            1     4\r\n"
            "    Direction          S     E\r\n"
            "    Table              1     1\r\n"
            "    Set              1\u20132   3\u20134\r\n"
            "\r\n");
}

TEST_F(HistoryTest, WebTable) {
  PutHistoryEvent(1);
  // An ampersand in a name checks that the web table escapes the data.
  Events(1).PlayerNames[2] = "Ann & Bo";
  Events(1).PlayerAdjust[3] = 1.5f;
  const std::string html = Report(1, kFileTypeHTML);
  EXPECT_TRUE(Has(html, "<TITLE>History</TITLE>")) << html;
  EXPECT_TRUE(Has(html, "<H2>Oakfield Club Night 07/03/2026</H2><H2>History</H2>")) << html;
  EXPECT_TRUE(Has(html, "<TH ALIGN=LEFT COLSPAN=100%>RANK HISTORY</TH>")) << html;
  EXPECT_TRUE(Has(html, "<TH ALIGN=LEFT COLSPAN=5>OPPONENTS BY ROUND</TH>")) << html;
  EXPECT_TRUE(Has(html, "<TD ALIGN=CENTER COLSPAN=100%>ADJUSTMENTS</TD>")) << html;
  EXPECT_TRUE(Has(html, "Ann &amp; Bo")) << html;
  EXPECT_FALSE(Has(html, "Ann & Bo")) << html;
  // Every table that is opened is also closed.
  EXPECT_EQ(Count(html, "<TABLE"), Count(html, "</TABLE>")) << html;
  EXPECT_TRUE(html.ends_with("</BODY></HTML>\r\n")) << html;
}

TEST_F(HistoryTest, AFailedReportLeavesNoFile) {
  PutHistoryEvent(1);
  const auto file = t.home() / "PairHistory1.htm";
  // The report refuses this file type, and also refuses to start while another report writer is
  // open. Neither attempt may leave the file.
  EXPECT_THROW(ReportHistory(1, file, 7, {}), MarvoltError);
  {
    ReportWriter open(kFileTypeText, t.home() / "other.txt");  // a report already being written
    EXPECT_THROW(ReportHistory(1, file, kFileTypeHTML, {}), MarvoltError);
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A blank or unmatched query shows a message and returns no file. A match writes Player.txt in the
// reports folder and opens it in the viewer as text.
TEST_F(HistoryTest, FindPlayer) {
  PutHistoryEvent(1);
  const auto file = ReportsFolder() / "Player.txt";

  EXPECT_FALSE(FindPlayer(1, "  "));
  EXPECT_FALSE(FindPlayer(1, "zz"));
  EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{"Pls specify part of/full Player Name",
                                                           "No match with any player name"}));
  EXPECT_FALSE(std::filesystem::exists(file));

  // "smi" finds Smith and Goldsmith, whatever the case.
  EXPECT_EQ(FindPlayers(GetHistory(1), "SMI"), (std::vector<int>{1, 2}));
  const auto written = FindPlayer(1, "smi");
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, file);
  const std::string text = ReadFileBytes(file);
  // Each found player: his rounds, then his rank row; nobody else.
  const auto smith = text.find("  1 John Smith");
  const auto goldsmith = text.find("  2 Ann Goldsmith");
  ASSERT_NE(smith, std::string::npos) << text;
  ASSERT_NE(goldsmith, std::string::npos) << text;
  EXPECT_LT(smith, text.find("RANK HISTORY"));
  EXPECT_LT(text.find("RANK HISTORY"), goldsmith);
  EXPECT_FALSE(Has(text, "Bob Jones")) << text;
  // The found-player file is always text, whatever type of report was written last.
  EXPECT_FALSE(Has(text, "<")) << text;  // text, whatever the last report was
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(viewer.shown[0].kind, "text");
  EXPECT_EQ(viewer.shown[0].file, file);
}

// The search is a case-folded substring match, and the folding covers accented letters. "BERG"
// finds both "åberg" and "Berg", while an empty query finds no one.
TEST(FindPlayerNames, CaseIsFoldedOnAccentedLettersToo) {
  HistoryData d;
  d.PlayerCount = 3;
  d.Names = {"", "\u00c5sa Lind", "Per \u00e5berg", "Olle Berg"};
  EXPECT_EQ(FindPlayers(d, "\u00e5"), (std::vector<int>{1, 2}));
  EXPECT_EQ(FindPlayers(d, "BERG"), (std::vector<int>{2, 3}));
  EXPECT_TRUE(FindPlayers(d, "").empty());
}

}  // namespace
}  // namespace marvolt
