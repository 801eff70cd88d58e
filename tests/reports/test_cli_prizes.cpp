// marvolt-cli prizes, run as a separate program on the test's data home.
#include <gtest/gtest.h>

#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using PrizesCli = test::HomeTest;

// Event 1: one section, 3 tables, 12 players, boards 1-12. Line r of every board seats r N,
// r + 3 S, r + 6 E, r + 9 W; boards 1-11 score 420, 170, -100 and board 12 420, -100, 170.
// Ranks: 1 and 4 first, then 9, 12 (=3), 8, 11 (=5), 2, 5 (=7), 3, 6 (=9), 7, 10 (=11).
// Players 8 and 12 are veterans.
void WriteClubNight(int kind = kKindOneWinner) {
  test::SectionSetup shape;
  shape.kind = kind;
  shape.tables = 3;
  shape.lastBoard = 12;
  shape.lines = 3;
  shape.namePlayers = true;
  EventRecord r = test::OneSectionEvent(1, shape);
  for (int b = 1; b <= 12; ++b) {
    const int scores[3] = {420, b == 12 ? -100 : 170, b == 12 ? 170 : -100};
    for (int row = 1; row <= 3; ++row) r.Travellers[b][row].Score = static_cast<int16_t>(scores[row - 1]);
  }
  // Round 1: table r seats r N, r + 3 S, r + 6 E, r + 9 W.
  for (int table = 1; table <= 3; ++table) {
    auto& seats = r.Seating[static_cast<std::size_t>(table)][1];
    for (int d = 0; d < 4; ++d) seats[static_cast<std::size_t>(d + 1)] = static_cast<uint8_t>(table + 3 * d);
    seats[5] = 1;
  }
  r.PlayerCategory[8] = "V";
  r.PlayerCategory[12] = "v";
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
}

TEST_F(PrizesCli, StoresTheListAndAwardsIt) {
  WriteClubNight();
  std::string out;
  ASSERT_EQ(test::RunCli(t, "prizes 1 --set v:1 --set 1:1 --set p:3", out), 0) << out;
  ASSERT_EQ(test::RunCli(t, "prizes 1", out), 0) << out;
  EXPECT_EQ(out, "Category,Places\nP,3\nV,1\n1,1\n");
  // P 3 goes to the tie on rank 3 whole; Q1 replaces the P at position 1; the veterans' prize
  // starts after the qualifier's place and skips 12, who has a prize already.
  ASSERT_EQ(test::RunCli(t, "prizes 1 --awarded", out), 0) << out;
  EXPECT_EQ(out,
            "Index,Name,Rank,Prize\n"
            "1,Player 1,1,Q1\n"
            "4,Player 4,1,P\n"
            "9,Player 9,3,P\n"
            "12,Player 12,3,P\n"
            "8,Player 8,5,V\n"
            "11,Player 11,5,\n"
            "2,Player 2,7,\n"
            "5,Player 5,7,\n"
            "3,Player 3,9,\n"
            "6,Player 6,9,\n"
            "7,Player 7,11,\n"
            "10,Player 10,11,\n");
}

TEST_F(PrizesCli, RefusedListIsNotStored) {
  WriteClubNight();
  std::string out;
  ASSERT_EQ(test::RunCli(t, "prizes 1 --set P:2", out), 0) << out;
  EXPECT_EQ(test::RunCli(t, "prizes 1 --set P:3 --set L:300", out), 1);
  EXPECT_EQ(out, "Invalid Number of Prizes on line 2\n");
  EXPECT_EQ(test::RunCli(t, "prizes 1 --set P:x", out), 1);
  EXPECT_EQ(out, "NonNumeric Number of Prizes on line 1\n");
  ASSERT_EQ(test::RunCli(t, "prizes 1", out), 0) << out;
  EXPECT_EQ(out, "Category,Places\nP,2\n");
  EXPECT_EQ(test::RunCli(t, "prizes 1 --awarded --set P:1", out), 2);
}

// Each --set changes its own category only; an unknown category is refused with the valid codes;
// C:0 takes a category off; --clear empties the list.
TEST_F(PrizesCli, SetChangesOnlyTheCategoryNamed) {
  WriteClubNight();
  struct Step {
    const char* args;
    int code;
    const char* list;  // the stored list afterwards
  };
  const Step steps[] = {
      {"--set P:2 --set v:1", 0, "Category,Places\nP,2\nV,1\n"},
      {"--set P:3", 0, "Category,Places\nP,3\nV,1\n"},
      {"--set 1:2", 0, "Category,Places\nP,3\nV,1\n1,2\n"},
      {"--set Overall:3", 1, "Category,Places\nP,3\nV,1\n1,2\n"},
      {"--set 7:1", 1, "Category,Places\nP,3\nV,1\n1,2\n"},
      {"--set V:0", 0, "Category,Places\nP,3\n1,2\n"},
      {"--clear", 0, "Category,Places\n"},
      {"--clear --set L:1", 0, "Category,Places\nL,1\n"},
  };
  for (const Step& step : steps) {
    std::string out;
    EXPECT_EQ(test::RunCli(t, std::string("prizes 1 ") + step.args, out), step.code) << step.args << "\n" << out;
    if (step.code == 1)
      EXPECT_EQ(out.rfind("Unknown prize category", 0), 0u) << out;
    ASSERT_EQ(test::RunCli(t, "prizes 1", out), 0) << out;
    EXPECT_EQ(out, step.list) << step.args;
  }
  std::string out;
  EXPECT_EQ(test::RunCli(t, "prizes 1 --set Overall:3", out), 1);
  EXPECT_NE(out.find("use P (prizes for the leading places), 1, 2, 3 (qualifying places"), std::string::npos) << out;
}

// Each direction of a four-winner event is ranked on its own, and its prizes come from its own
// ranking only, though the ranks of the directions ranked before it are still there. North 1, 2,
// 3; South 4, 5, 6; East 9, 8, 7; West 12, 11, 10. Of the veterans 8 is second in East, 12 wins
// West's P.
TEST_F(PrizesCli, FourWinnerEventAwardsEachDirection) {
  WriteClubNight(kKindFourWinner);
  std::string out;
  ASSERT_EQ(test::RunCli(t, "prizes 1 --set P:1 --set V:1", out), 0) << out;
  ASSERT_EQ(test::RunCli(t, "prizes 1 --awarded", out), 0) << out;
  EXPECT_EQ(out,
            "Index,Name,Rank,Prize\n"
            "1,Player 1,1,P\n"
            "2,Player 2,2,\n"
            "3,Player 3,3,\n"
            "4,Player 4,1,P\n"
            "5,Player 5,2,\n"
            "6,Player 6,3,\n"
            "9,Player 9,1,P\n"
            "8,Player 8,2,V\n"
            "7,Player 7,3,\n"
            "12,Player 12,1,P\n"
            "11,Player 11,2,\n"
            "10,Player 10,3,\n");
}

}  // namespace
}  // namespace marvolt
