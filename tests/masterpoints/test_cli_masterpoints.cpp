// marvolt-cli masterpoints, run as a separate program on the test's data home.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using MasterpointsCli = test::HomeTest;

// Event 1: one section "A", 3 tables, 12 players, boards 1-12, simple match points, scale "FA".
// Every board has three lines: line r seats r N, r + 3 S, r + 6 E, r + 9 W. Boards 1-11: 420,
// 170, -100; board 12: 420, -100, 170. Of 12 boards (two match points a beat): 1, 4 win every
// board; 9, 12 all but one half; 8, 11 then 2, 5; 3, 6; 7, 10 nothing. Ranks: 1, 1, 3, 3, 5, 5,
// 7, 7, 9, 9, 11, 11.
// FA, 3 tables, 12 boards: N = Int(15/4) = 3, decrement 3: 9, 6, 3. The pair on rank 1 shares
// (9 + 6) / 2 = 7.5 -> 8; the pair on rank 3 shares (3 + 0) / 2 = 1.5 -> 2, raised to 6.
void WriteClubNight(const std::string& country, const std::string& strata = "") {
  test::SectionSetup shape;
  shape.tables = 3;
  shape.lastBoard = 12;
  shape.lines = 3;
  shape.namePlayers = true;
  EventRecord r = test::OneSectionEvent(1, shape);
  r.SimpleMPs = true;
  r.MPScale = "FA";
  r.Country = country;
  for (int b = 1; b <= 12; ++b) {
    const int scores[3] = {420, b == 12 ? -100 : 170, b == 12 ? 170 : -100};
    for (int row = 1; row <= 3; ++row) r.Travellers[b][row].Score = static_cast<int16_t>(scores[row - 1]);
  }
  if (!strata.empty()) {
    r.Stratified = true;
    for (std::size_t p = 1; p <= strata.size(); ++p) r.PlayerStratLevel[p] = std::string(1, strata[p - 1]);
  }
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
}

// A scale that gives an individual no awards is a warning on the ranks report, not a failure:
// the file is written and the command succeeds. A report that cannot be written fails and leaves
// no file.
TEST_F(MasterpointsCli, RanksWithoutAwardsIsAWarning) {
  WriteClubNight("England");
  EventRecord r = Store().ReadSlot(1);
  r.MPScale = "A";
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
  std::string out;
  const std::filesystem::path file = t.home() / "ranks.txt";
  ASSERT_EQ(test::RunCli(t, "report ranks 1 --masterpoints --type text --out '" + file.string() + "'", out), 0) << out;
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_NE(out.find("Scale F"), std::string::npos) << out;
  EXPECT_NE(out.find(file.string() + "\n"), std::string::npos) << out;

  // A folder that is a file: the report cannot be written there.
  std::ofstream(t.home() / "plain-file") << "not a folder";
  const std::filesystem::path nowhere = t.home() / "plain-file" / "ranks.txt";
  EXPECT_EQ(test::RunCli(t, "report ranks 1 --masterpoints --type text --out '" + nowhere.string() + "'", out), 1);
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(MasterpointsCli, ScaleListNamesEveryCode) {
  std::string out;
  ASSERT_EQ(test::RunCli(t, "masterpoints scale --list", out), 0) << out;
  EXPECT_EQ(out.rfind("Code,Name\nA,Club (4-Winner Teams Scale)\n", 0), 0u) << out;
  EXPECT_NE(out.find("\nFA,Club Individual (1-Winner)\n"), std::string::npos);
  EXPECT_NE(out.find("\nZG,Zeltan GP Scale (ref SP/ZG Scale Tab)\n"), std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 23);  // the heading and 22 scales
}

TEST_F(MasterpointsCli, PrintsEveryCompetitorsAwards) {
  WriteClubNight("England");
  std::string out;
  ASSERT_EQ(test::RunCli(t, "masterpoints 1", out), 0) << out;
  EXPECT_EQ(out,
            "Position,Index,Section,Player,Name,Rank,Local,Green\n"
            "1,1,A,1,Player 1,1,8,0.00\n"
            "2,4,A,4,Player 4,1,8,0.00\n"
            "3,9,A,9,Player 9,3,6,0.00\n"
            "4,12,A,12,Player 12,3,6,0.00\n"
            "5,8,A,8,Player 8,5,0,0.00\n"
            "6,11,A,11,Player 11,5,0,0.00\n"
            "7,2,A,2,Player 2,7,0,0.00\n"
            "8,5,A,5,Player 5,7,0,0.00\n"
            "9,3,A,3,Player 3,9,0,0.00\n"
            "10,6,A,6,Player 6,9,0,0.00\n"
            "11,7,A,7,Player 7,11,0,0.00\n"
            "12,10,A,10,Player 10,11,0,0.00\n");
}

TEST_F(MasterpointsCli, StratifiedEventAddsTheStratum) {
  // Players 2, 3, 5, 6, 7, 10 are of stratum B. Pass A (12 players, 3 tables, decrement 5, no
  // minimum): 15, 10, 5; rank 1 shares (15 + 10) / 2 = 12.5 -> 13, rank 3 (5 + 0) / 2 = 2.5 -> 3.
  // Pass B (the six B players, 1 table: E = 4, N = Int(7/4) = 1, decrement 4): 4; 2 and 5 tie
  // first in it and share (4 + 0) / 2 = 2.
  WriteClubNight("England", "ABBABBBAABAA");
  std::string out;
  ASSERT_EQ(test::RunCli(t, "masterpoints 1", out), 0) << out;
  EXPECT_EQ(out,
            "Position,Index,Section,Player,Name,Rank,Local,Green,Stratum\n"
            "1,1,A,1,Player 1,1,13,0.00,A\n"
            "2,4,A,4,Player 4,1,13,0.00,A\n"
            "3,9,A,9,Player 9,3,3,0.00,A\n"
            "4,12,A,12,Player 12,3,3,0.00,A\n"
            "5,8,A,8,Player 8,5,0,0.00,A\n"
            "6,11,A,11,Player 11,5,0,0.00,A\n"
            "7,2,A,2,Player 2,7,2,0.00,B\n"
            "8,5,A,5,Player 5,7,2,0.00,B\n"
            "9,3,A,3,Player 3,9,0,0.00,B\n"
            "10,6,A,6,Player 6,9,0,0.00,B\n"
            "11,7,A,7,Player 7,11,0,0.00,B\n"
            "12,10,A,10,Player 10,11,0,0.00,B\n");
}

TEST_F(MasterpointsCli, AnEventThatDoesNotQualifyGivesTheReason) {
  WriteClubNight("Scotland");  // 12 boards, Scotland needs 20
  std::string out;
  EXPECT_EQ(test::RunCli(t, "masterpoints 1", out), 1);
  EXPECT_EQ(out, "Competitors must play at least 20 boards for Masterpoints\n");
  EXPECT_EQ(test::RunCli(t, "masterpoints 9", out), 1);
  EXPECT_EQ(out, "Event 9 does not exist\n");
  EXPECT_EQ(test::RunCli(t, "masterpoints", out), 2);
  EXPECT_EQ(test::RunCli(t, "masterpoints x", out), 2);
}

TEST_F(MasterpointsCli, ScaleForAField) {
  std::string out;
  // FA, one winner, 3 tables, 24 boards: 12, 9, 6, 3 -> 6.
  ASSERT_EQ(test::RunCli(t, "masterpoints scale --code FA --tables 3 --boards 24", out), 0) << out;
  EXPECT_EQ(out, "Position,Local,Green\n1,12,0.00\n2,9,0.00\n3,6,0.00\n4,6,0.00\n");
  // B, four winner, 10 tables, 24 boards: 60, 45, 30, 15.
  ASSERT_EQ(test::RunCli(t, "masterpoints scale --code B --tables 10 --boards 24 --winners 4", out), 0) << out;
  EXPECT_EQ(out, "Position,Local,Green\n1,60,0.00\n2,45,0.00\n3,30,0.00\n4,15,0.00\n");
  // QA A final, 12 boards: g = 0.75, decrement 4.125: 13, 9, 5.
  ASSERT_EQ(test::RunCli(t, "masterpoints scale --code QA --tables 3 --boards 12 --type 2", out), 0) << out;
  EXPECT_EQ(out, "Position,Local,Green\n1,13,0.00\n2,9,0.00\n3,5,0.00\n");

  EXPECT_EQ(test::RunCli(t, "masterpoints scale --code XX --tables 3 --boards 24", out), 1);
  EXPECT_EQ(out, "Warning - No Masterpoint Scale specified\nNo Awards have been set\n");
  EXPECT_EQ(test::RunCli(t, "masterpoints scale --code FA --tables 3", out), 2);
  EXPECT_EQ(test::RunCli(t, "masterpoints scale --code FA --tables 3 --boards 24 --winners 2", out), 2);
  EXPECT_EQ(test::RunCli(t, "masterpoints scale --code FA --tables 501 --boards 24", out), 2);
}

}  // namespace
}  // namespace marvolt
