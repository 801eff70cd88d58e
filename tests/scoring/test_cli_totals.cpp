// marvolt-cli totals, run as a separate program on the test's data home.
#include <gtest/gtest.h>

#include "setup/modProperties.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using TotalsCli = test::HomeTest;

// Event 1: one section "A" of two tables and 9 players (9 never plays), simple match points.
// Round 1: table 1 seats 1 N, 2 S, 3 E, 4 W; table 2 seats 5 N, 6 S, 7 E, 8 W. Board 1: 420 at
// table 1 against 170 at table 2: top 2; 1, 2, 7, 8 get 2, the others 0. Player 2 is adjusted
// -0.5, player 3 is missing, player 4 carries -1 forward and player 9 55.
void WriteClubNight() {
  test::SectionSetup shape;
  shape.tables = 2;
  shape.players = 9;
  shape.rounds = 1;
  shape.lastBoard = 1;
  shape.namePlayers = true;
  EventRecord r = test::OneSectionEvent(1, shape);
  r.SimpleMPs = true;
  r.BoardsPerSet = 1;
  const uint8_t seats[2][5] = {{1, 2, 3, 4, 1}, {5, 6, 7, 8, 1}};
  r.BoardRows[1] = 2;
  for (int table = 1; table <= 2; ++table) {
    for (int k = 1; k <= 5; ++k) r.Seating[table][1][k] = seats[table - 1][k - 1];
    TravellerRow& line = r.Travellers[1][table];
    line.North = seats[table - 1][0];
    line.South = seats[table - 1][1];
    line.East = seats[table - 1][2];
    line.West = seats[table - 1][3];
    line.Score = table == 1 ? 420 : 170;
  }
  r.PlayerAdjust[2] = -0.5f;
  r.PlayerMissing[3] = kMissingMark;
  r.PlayerCarry[4] = -1;
  r.PlayerCarry[9] = 55;
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
}

// The last column of every row after the heading, each followed by ';'.
std::string RankColumn(const std::string& csv) {
  std::string ranks;
  std::size_t start = csv.find('\n') + 1;
  for (std::size_t end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string row = csv.substr(start, end - start);
    ranks += row.substr(row.rfind(',') + 1) + ";";
  }
  return ranks;
}

TEST_F(TotalsCli, PrintsEveryPlayersTotalAndRank) {
  WriteClubNight();
  std::string out;
  ASSERT_EQ(test::RunCli(t, "totals 1", out), 0) << out;
  // Percents 100, 75, -, -50 (carry -1 on a maximum of 2), 0, 0, 100, 100, 55 (no boards: a
  // maximum of 100). Ranks: three at 100 share 1, then 4, 5, the two at 0 share 6, then 8.
  EXPECT_EQ(out,
            "Index,Section,Player,Name,Total,Unfactored,Max,Boards,Adjust,Carry,Percent,Rank\n"
            "1,A,1,Player 1,2.00,2.00,2,1,0.00,0.00,100.00,1\n"
            "2,A,2,Player 2,1.50,2.00,2,1,-0.50,0.00,75.00,4\n"
            "3,A,3,Player 3,0.00,0.00,2,1,0.00,0.00,0.00,\n"
            "4,A,4,Player 4,0.00,0.00,2,1,0.00,-1.00,-50.00,8\n"
            "5,A,5,Player 5,0.00,0.00,2,1,0.00,0.00,0.00,6\n"
            "6,A,6,Player 6,0.00,0.00,2,1,0.00,0.00,0.00,6\n"
            "7,A,7,Player 7,2.00,2.00,2,1,0.00,0.00,100.00,1\n"
            "8,A,8,Player 8,2.00,2.00,2,1,0.00,0.00,100.00,1\n"
            "9,A,9,Player 9,0.00,0.00,100,0,0.00,55.00,55.00,5\n");

  ASSERT_EQ(test::RunCli(t, "totals 1 --exclude-adjustments --sessions 1-1", out), 0) << out;
  EXPECT_NE(out.find("\n2,A,2,Player 2,2.00,2.00,2,1,0.00,0.00,100.00,1\n"), std::string::npos) << out;

  // By direction of the first round: North 1 (100) and 5 (0); South 2 (75) and 6; East 7 alone
  // (3 is missing); West 8 (100) and 4 (-50). Player 9 never sits at a table: no rank.
  ASSERT_EQ(test::RunCli(t, "totals 1 --by direction", out), 0) << out;
  EXPECT_EQ(RankColumn(out), "1;1;;2;2;2;1;1;;");

  ASSERT_EQ(test::RunCli(t, "totals 1 --by section", out), 0) << out;
  EXPECT_NE(out.find("\n9,A,9,Player 9,0.00,0.00,100,0,0.00,55.00,55.00,5\n"), std::string::npos) << out;
}

TEST_F(TotalsCli, RefusesWhatTheEventDoesNotHave) {
  WriteClubNight();
  std::string out;
  EXPECT_EQ(test::RunCli(t, "totals 1 --sessions 2-2", out), 1);
  EXPECT_EQ(out, "Event 1 has no session 2\n");
  EXPECT_EQ(test::RunCli(t, "totals 7", out), 1);
  EXPECT_EQ(out, "Event 7 does not exist\n");
  EXPECT_EQ(test::RunCli(t, "totals 1 --by table", out), 2);
  EXPECT_EQ(test::RunCli(t, "totals 1 --sessions 2", out), 2);
  EXPECT_EQ(test::RunCli(t, "totals 1 --sessions 2-1", out), 2);
  EXPECT_EQ(test::RunCli(t, "totals", out), 2);
}

}  // namespace
}  // namespace marvolt
