// Totals, percentages and ranking. Every expected number below was worked out by hand from the
// rules (the working is in the comments), never taken from the code.
#include <gtest/gtest.h>

#include <algorithm>

#include "players/modMembers.h"
#include "scoring/ScoringTestUtil.h"
#include "scoring/modTotals.h"
#include "setup/modProperties.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using TotalsTest = test::HomeTest;
using test::SeatTable;

void SetLine(EventRecord& r, int b, int row, int n, int s, int e, int w, int score) {
  if (r.BoardRows[b] < row) r.BoardRows[b] = static_cast<int16_t>(row);
  TravellerRow& t = r.Travellers[b][row];
  t = TravellerRow{};
  t.North = static_cast<uint8_t>(n);
  t.South = static_cast<uint8_t>(s);
  t.East = static_cast<uint8_t>(e);
  t.West = static_cast<uint8_t>(w);
  t.Score = static_cast<int16_t>(score);
}

// A totals object filled by hand for the ranking rules.
EventTotals HandTotals(int method, std::vector<float> totals, std::vector<int> maxima) {
  EventTotals t;
  t.Scoring = method;
  t.Reset(static_cast<int>(totals.size()), 1);
  for (std::size_t i = 0; i < totals.size(); ++i) {
    t.TotalScore[i + 1] = totals[i];
    t.MaxScore[i + 1] = maxima.empty() ? 0 : maxima[i];
  }
  return t;
}

// ---------------------------------------------------------------------------------------------
// Ranking

TEST(Ranks, TiesShareTheBestRankAndMissingPlayersTakeNone) {
  // Maximum 50 each: 35 is 70 %, 40 is 80 %, 30 is 60 %, 20 is 40 %. Player 3 (80 %) is missing:
  // he is unranked and the others rank as if he were not there.
  EventTotals t = HandTotals(kPairs, {35, 35, 40, 30, 20}, {50, 50, 50, 50, 50});
  t.Missing[3] = 1;
  const Ranking& r = GetRanks(t, 1, 5, false);
  EXPECT_EQ(t.Percent[1], 70.0f);
  EXPECT_EQ(t.RankKey[3], kMissingRankKey);
  EXPECT_EQ(t.RankTied, (std::vector<int>{0, 1, 1, 0, 3, 4}));
  EXPECT_EQ(r.CompRanked, (std::vector<int>{0, 1, 2, 4, 5}));       // the tie in ascending index
  EXPECT_EQ(r.EqualCompRank, (std::vector<int>{0, 2, 0, 1, 1}));    // two share rank 1, none rank 2

  // Any set of indices, in any order and with repeats: players 5, 2 and 4 only. Player 1 keeps
  // his rank of the earlier ranking.
  const Ranking& some = GetRanks(t, std::vector<int>{5, 2, 4, 2, 99}, false);
  EXPECT_EQ(some.CompRanked, (std::vector<int>{0, 2, 4, 5}));
  EXPECT_EQ(t.RankTied, (std::vector<int>{0, 1, 1, 0, 2, 3}));
}

TEST(Ranks, TiesAreExactEqualityOfTheSingles) {
  // 1/3 and 2/6 are the same Single; 33.33 is not 1/3 of 100.
  EventTotals t = HandTotals(kPairs, {1, 2, 33.33f}, {3, 6, 100});
  GetRanks(t, 1, 3, false);
  EXPECT_EQ(t.RankTied, (std::vector<int>{0, 1, 1, 3}));
}

TEST(Ranks, IMPMethodsRankOnTotalPlusCarryForward) {
  // Butler: the percent is the total plus the carry-forward, negative carry-forwards too:
  // 12 - 5 = 7 ranks below 9.5.
  EventTotals t = HandTotals(kButler, {12, 9.5f, -3}, {});
  t.CarryForward[1] = -5;
  GetRanks(t, 1, 3, false);
  EXPECT_EQ(t.Percent[1], 7.0f);
  EXPECT_EQ(t.RankTied, (std::vector<int>{0, 2, 1, 3}));
}

TEST(Ranks, AggregatePercentFromTheRank) {
  // Four ranked (one missing): m = 4. 100 ranks 1: (4 - 1) / 4 = 75.00; the tie at 50 shares
  // rank 2, t = 2: (4 - (2 + 0.5)) / 4 = 37.50; -20 ranks 4: 0.00.
  EventTotals t = HandTotals(kAggregate, {100, 50, 50, -20, 500}, {});
  t.Missing[5] = 1;
  GetRanks(t, 1, 5, false);
  EXPECT_EQ(t.AggPercent, (std::vector<float>{0, 75, 37.5f, 37.5f, 0, 0}));
  // Ten players, one winner: (10 - 1) / 10 = 90.00; the sole last 0.00; ninth (10 - 9) / 10.
  EventTotals ten = HandTotals(kAggregate, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {});
  GetRanks(ten, 1, 10, false);
  EXPECT_EQ(ten.AggPercent[1], 90.0f);
  EXPECT_EQ(ten.AggPercent[9], 10.0f);
  EXPECT_EQ(ten.AggPercent[10], 0.0f);
}

TEST_F(TotalsTest, HandicapsComeFromThePlayerDatabase) {
  auto add = [](const char* first, const char* surname, float handicap) {
    MemberRecord m;
    InitialiseMember(m);
    m.FirstName = first;
    m.Surname = surname;
    m.Handicap = handicap;
    return AddMember(m);
  };
  ASSERT_GT(add("Ann", "Able", 25), 0);
  ASSERT_GT(add("Cy", "Cole", 50), 0);
  // 70 %, 70 %, 50 % + 25 = 75, unknown player 0, missing player keeps -32000.
  EventTotals t = HandTotals(kPairs, {35, 35, 25, 20, 40}, {50, 50, 50, 50, 50});
  t.Names = {"", "Bob Bell", "", "Ann Able", "Nobody Known", "Cy Cole"};
  t.Missing[5] = 1;
  GetRanks(t, 1, 5, true);
  EXPECT_EQ(t.Handicap[3], 25.0f);
  EXPECT_EQ(t.RankKey[3], 75.0f);
  EXPECT_EQ(t.Handicap[4], 0.0f);
  EXPECT_EQ(t.RankKey[5], kMissingRankKey);
  EXPECT_EQ(t.RankTied, (std::vector<int>{0, 2, 2, 1, 4, 0}));
}

TEST(Percents, AMatchPointPlayerWithoutBoardsRanksOnHisCarryForward) {
  // No boards, carry-forward 55: 55.00 % with a maximum shown as 100; computed twice, the same.
  EventTotals t = HandTotals(kPairs, {0, 5}, {0, 10});
  t.CarryForward[1] = 55;
  GetPercents(t);
  GetPercents(t);
  EXPECT_EQ(t.Percent[1], 55.0f);
  EXPECT_EQ(t.MaxScore[1], 100);
  EXPECT_EQ(t.Percent[2], 50.0f);
}

// ---------------------------------------------------------------------------------------------
// Adding up the lines

// One section of 12 players on boards with hand-set line values; line 1 is players 1 N, 2 S,
// 3 E, 4 W, line 2 players 5-8, line 3 players 9-12.
struct HandBoards {
  test::Field field;
  MatchPointTables tables;
  EventRecord& r;
  explicit HandBoards(int method, int lastBoard) : r(field.AddSection(lastBoard)) {
    field.options.Scoring = method;
    r.PlayerCount = 12;
    r.TableCount = 3;
  }
  void Line(int b, int row, int score, float ns, float ew) {
    const int n = 4 * (row - 1) + 1;
    SetLine(r, b, row, n, n + 1, n + 2, n + 3, score);
    tables.Line(1, b, row) = {ns, ew};
  }
  EventTotals Totals() {
    EventTotals t;
    t.Scoring = field.options.Scoring;
    t.Reset(r.PlayerCount, 1);
    GetTotalMPs(field.View(), tables, t);
    return t;
  }
};

TEST(TotalMPs, AssignedPercentagesGiveMatchPointPlayersTheirOwnRate) {
  // Tops of 10. Boards 1-5, North-South values: line 1 6, 6, 6, 6, 7 = 31 (62 %, East-West
  // 19 = 38 %); line 2 5.5 x 5 = 27.5 (55 %, EW 22.5 = 45 %); line 3 6.5 x 5 = 32.5 (65 %,
  // EW 17.5 = 35 %). Board 6: all three lines 60/40, stored 6 and 4. Board 7: line 1 00/00,
  // stored 0 and 0.
  HandBoards h(kPairs, 7);
  for (int b = 1; b <= 7; ++b) h.tables.SetBoard(b, 10, 0, 0);
  for (int b = 1; b <= 5; ++b) {
    h.Line(b, 1, 420, b == 5 ? 7 : 6, b == 5 ? 3 : 4);
    h.Line(b, 2, 420, 5.5f, 4.5f);
    h.Line(b, 3, 420, 6.5f, 3.5f);
  }
  for (int row = 1; row <= 3; ++row) h.Line(6, row, 16040, 6, 4);
  h.Line(7, 1, 10000, 0, 0);
  EventTotals t = h.Totals();
  struct Case {
    int player;
    float total;  // to 2 decimals
    int max, boards;
  };
  const Case cases[] = {
      // 60 % with an own rate of 62 %: 0.62 x 10 = 6.2: 31 + 6.2. The 00/00 line counts a board
      // and a top and credits 0 (0 % is below 41 but the rate is not below 0).
      {1, 37.2f, 70, 7},
      {2, 37.2f, 70, 7},
      // 40 % with 38 %: held to 3.8: 19 + 3.8.
      {3, 22.8f, 70, 7},
      // 60 % with 55 %: keeps 6: 27.5 + 6.
      {5, 33.5f, 60, 6},
      // 40 % with 45 %: keeps 4: 22.5 + 4.
      {7, 26.5f, 60, 6},
      // 60 % with 65 %: 6.5: 32.5 + 6.5.
      {9, 39.0f, 60, 6},
      // 40 % with 35 %: held to 3.5: 17.5 + 3.5.
      {11, 21.0f, 60, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t.TotalScore[c.player], c.total) << "player " << c.player;
    EXPECT_EQ(t.MaxScore[c.player], c.max) << "player " << c.player;
    EXPECT_EQ(t.BoardsPlayed[c.player], c.boards) << "player " << c.player;
  }
}

TEST(TotalMPs, TheOwnRateIsASingleRoundedAsItsDecimal) {
  // Top 10. Line 1 North-South on boards 1-7 6 each and on board 8 6.5644: 48.5644 on a maximum
  // of 80. Board 9 60/40 (stored 6). The rate 48.5644 / 80 = 0.607055 is above 60 %: the credit
  // is 0.607055 x 10 = 6.07055, a last half above the half top 5, so 6.0706; the total 48.5644 +
  // 6.0706 = 54.635 rounds to 54.64. Worked in doubles instead, 0.607055 is a hair low, the
  // credit 6.0705 and the total 54.63.
  HandBoards h(kPairs, 9);
  for (int b = 1; b <= 9; ++b) h.tables.SetBoard(b, 10, 0, 0);
  for (int b = 1; b <= 8; ++b) h.Line(b, 1, 420, b == 8 ? 6.5644f : 6, b == 8 ? 3.4356f : 4);
  h.Line(9, 1, 16040, 6, 4);
  EventTotals t = h.Totals();
  EXPECT_EQ(t.TotalScore[1], 54.64f);
  EXPECT_EQ(t.MaxScore[1], 90);
}

TEST(TotalMPs, AssignedPercentagesGiveIMPPlayersTheirOwnAverage) {
  // Butler, boards 1-4: line 1 North-South 3, 3, 3, 4 = 13 (3.25 a board; East-West -3.25);
  // line 2 1.5 a board = 6 (EW -1.5). Board 5: both lines 60/40, stored +2 and -2.
  HandBoards h(kButler, 5);
  for (int b = 1; b <= 4; ++b) {
    h.Line(b, 1, 420, b == 4 ? 4 : 3, b == 4 ? -4 : -3);
    h.Line(b, 2, 420, 1.5f, -1.5f);
  }
  h.Line(5, 1, 16040, 2, -2);
  h.Line(5, 2, 16040, 2, -2);
  EventTotals t = h.Totals();
  EXPECT_EQ(t.TotalScore[1], 16.25f);   // average plus at 3.25: 13 + 3.25
  EXPECT_EQ(t.TotalScore[3], -16.25f);  // average minus at -3.25: held to it
  EXPECT_EQ(t.TotalScore[5], 8.0f);     // 1.5 a board keeps the stored +2
  EXPECT_EQ(t.TotalScore[7], -8.0f);    // -1.5 a board keeps the stored -2
  EXPECT_EQ(t.BoardsPlayed[1], 5);
}

TEST(TotalMPs, AggregateSitOutCreditIsAddedForNorthStartersAndSubtractedForTheRest) {
  // Section A (2 tables, 8 players, boards 1-2): board 1 is played only by players 1, 3, 5, 7
  // (aggregate values +420 / -420); datum 400. Players 2 (a North starter, number <= 2) gets
  // +400, players 4, 6, 8 get -400. Board 2 is not played in A at all: datum -100, so 1 and 2
  // get -100 and 3..8 get +100.
  // Section B (1 table, 4 players) has only board 1 but is walked to board 2 too: nobody of B
  // played board 1 or 2: player 1 of B gets 400 - 100 = 300, players 2-4 of B -300.
  test::Field field;
  field.options.Scoring = kAggregate;
  EventRecord& a = field.AddSection(2);
  a.PlayerCount = 8;
  a.TableCount = 2;
  SetLine(a, 1, 1, 1, 3, 5, 7, 420);
  EventRecord& b = field.AddSection(1);
  b.PlayerCount = 4;
  b.TableCount = 1;
  MatchPointTables tables;
  tables.SetBoard(1, 0, 400, -400);
  tables.SetBoard(2, 0, -100, 100);
  tables.Line(1, 1, 1) = {420, -420};
  EventTotals t;
  t.Scoring = kAggregate;
  t.Reset(12, 1);
  GetTotalMPs(field.View(), tables, t);
  EXPECT_EQ(t.SitOutCredit, (std::vector<int32_t>{0, -100, 300, 100, -300, 100, -300, 100, -300, 300, -300, -300, -300}));
  FactorTotals(t);
  EXPECT_EQ(t.TotalScore[1], 420 - 100.0f);
  EXPECT_EQ(t.UnfactoredTotal[1], 420.0f);
  EXPECT_EQ(t.TotalScore[4], -400 + 100.0f);
}

TEST(FactorTotals, OnlyFactoredIMPMethodsScaleToTheMostBoards) {
  struct Case {
    int method;
    std::vector<int> boards;
    std::vector<float> totals, expected;
  };
  const Case cases[] = {
      // 10.01 on 20 boards of 24: x 24 / 20 = 12.012 -> 12.01; the player on 24 keeps his.
      {kButlerF, {20, 24}, {10.01f, 5}, {12.01f, 5}},
      {kCrossImpsF, {20, 24}, {-10.01f, 5}, {-12.01f, 5}},
      // Every player on 24 boards: nothing changes.
      {kButlerF, {24, 24}, {10.01f, 5}, {10.01f, 5}},
      // Exact in hundredths: 1.05 x 3 / 2 = 1.575 -> 1.58 (in Singles it would be 1.5749999).
      {kCrossImpsQ, {2, 3}, {1.05f, 0}, {1.58f, 0}},
      // A player without boards stays as he is.
      {kCrossImpsQ, {0, 3}, {1.05f, 2}, {1.05f, 2}},
      // Never factored.
      {kButler, {20, 24}, {10.01f, 5}, {10.01f, 5}},
      {kCrossImpsNF, {20, 24}, {10.01f, 5}, {10.01f, 5}},
      {kPairs, {20, 24}, {10.01f, 5}, {10.01f, 5}},
  };
  for (const Case& c : cases) {
    EventTotals t = HandTotals(c.method, c.totals, {});
    for (std::size_t i = 0; i < c.boards.size(); ++i) t.BoardsPlayed[i + 1] = c.boards[i];
    FactorTotals(t);
    EXPECT_EQ(t.MaxBoardsPlayed, *std::max_element(c.boards.begin(), c.boards.end()));
    for (std::size_t i = 0; i < c.totals.size(); ++i) {
      EXPECT_EQ(t.TotalScore[i + 1], c.expected[i]) << "method " << c.method << " player " << i + 1;
      EXPECT_EQ(t.UnfactoredTotal[i + 1], c.totals[i]) << "method " << c.method << " player " << i + 1;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Whole events

// Event 1: one section "A" of two tables and 9 players (9 sits out), simple match points. Board
// 1: line 1 (1 N, 2 S, 3 E, 4 W) 420 against line 2 (5 N, 6 S, 7 E, 8 W) 170: top 2, line 1
// North-South 2 and East-West 0, line 2 North-South 0 and East-West 2.
EventRecord& ClubNight() {
  test::SectionSetup shape;
  shape.tables = 2;
  shape.players = 9;
  shape.rounds = 1;
  shape.lastBoard = 1;
  shape.namePlayers = true;
  EventRecord& r = test::PutSection(1, shape);
  r.SimpleMPs = true;
  SetLine(r, 1, 1, 1, 2, 3, 4, 420);
  SetLine(r, 1, 2, 5, 6, 7, 8, 170);
  r.PlayerCarry[9] = 55;
  r.PlayerCarry[4] = -1;
  r.PlayerAdjust[2] = -0.5f;
  r.PlayerMissing[3] = kMissingMark;
  return r;
}

TEST_F(TotalsTest, OneSectionEventTotalsAndRanks) {
  ClubNight();
  EventTotals t = GetTotals(1, 0, 0, false);
  ASSERT_EQ(t.PlayerCount, 9);
  // Totals 2, 2 - 0.5, 0, 0, 0, 0, 2, 2 and none for 9; maxima 2 (9: 100 from GetPercents).
  EXPECT_EQ(t.TotalScore, (std::vector<float>{0, 2, 1.5f, 0, 0, 0, 0, 2, 2, 0}));
  EXPECT_EQ(t.MaxScore, (std::vector<int32_t>{0, 2, 2, 2, 2, 2, 2, 2, 2, 100}));
  EXPECT_TRUE(t.HasAdjust);
  EXPECT_TRUE(t.HasCarry);
  EXPECT_EQ(t.Names[9], "Player 9");
  EXPECT_EQ(t.Section[9], "A");
  GetRanks(t, 1, t.PlayerCount, false);
  // Percents 100, 75, (missing), -50 (carry -1 on a maximum of 2), 0, 0, 100, 100, 55.
  EXPECT_EQ(t.Percent[4], -50.0f);
  EXPECT_EQ(t.Percent[9], 55.0f);
  EXPECT_EQ(t.RankTied, (std::vector<int>{0, 1, 4, 0, 8, 6, 6, 1, 1, 5}));

  // Adjustments left out: player 2 is back on 100 %, tied first.
  EventTotals plain = GetTotals(1, 0, 0, true);
  EXPECT_FALSE(plain.HasAdjust);
  EXPECT_EQ(plain.AdjustByPlayer[2], 0.0f);
  GetRanks(plain, 1, plain.PlayerCount, false);
  EXPECT_EQ(plain.RankTied[2], 1);
  EXPECT_EQ(plain.RankTied[9], 5);
}

TEST_F(TotalsTest, AControlEventOfMoreThan2000PlayersIsTotalledWhole) {
  // 21 sections of 25 tables: 2100 players. The last player (100 of the last section) has an
  // adjustment of 3, a carry-forward of 7 and is missing; the one before him 2 and 1 (Butler:
  // percent = total + carry-forward = 3).
  std::vector<int> sections;
  for (int e = 1; e <= 21; ++e) {
    test::SectionSetup shape;
    shape.tables = 25;
    shape.lastBoard = 0;
    test::PutSection(e, shape);
    sections.push_back(e);
  }
  Events(21).PlayerAdjust[100] = 3;
  Events(21).PlayerCarry[100] = 7;
  Events(21).PlayerMissing[100] = kMissingMark;
  Events(21).PlayerAdjust[99] = 2;
  Events(21).PlayerCarry[99] = 1;
  EventRecord& c = test::PutControlEvent(30, kKindMultiSection, sections);
  c.Scoring = kButler;
  EventTotals t = GetTotals(30, 0, 0, false);
  ASSERT_EQ(t.PlayerCount, 2100);
  EXPECT_EQ(t.TotalScore[2100], 3.0f);
  EXPECT_EQ(t.CarryForward[2100], 7.0f);
  EXPECT_TRUE(t.Missing[2100]);
  EXPECT_EQ(t.Section[2100], "A");
  EXPECT_EQ(t.PlayerNo[2100], 100);
  GetRanks(t, 1, 2100, false);
  EXPECT_EQ(t.RankTied[2100], 0);
  EXPECT_EQ(t.RankTied[2099], 1);
  EXPECT_EQ(t.RankTied[1], 2);  // everybody else on 0 shares rank 2
  EXPECT_EQ(t.Ranks.size(), 2099);
  EXPECT_EQ(t.Ranks.EqualCompRank[2], 2098);
}

// Event 10: two sessions of one section each (events 1 and 2), 8 players, simple match points.
// Session 1 (boards 1-2): board 1 line 1 420 against line 2 170 (line 1 NS 2 EW 0, line 2 NS 0
// EW 2); board 2 100 and 100 (1 each). Session-1 totals: 1, 2: 3; 3, 4: 1; 5, 6: 1; 7, 8: 3;
// maximum 4 and 2 boards each.
// Line movement: session-1 players 1-4 sit as 5-8 in session 2 and 5-8 as 1-4; so session-2
// index i is overall player i + 4 for i <= 4 and i - 4 above.
// Session 2: board 1 line 1 -100 against line 2 50 (line 1 NS 0 EW 2, line 2 NS 2 EW 0); board 2
// only line 1, 200 (one result: top 0, 0 each, a board counted). Session-2 totals: 1, 2: 0
// (max 2, 2 boards); 3, 4: 2 (2, 2); 5, 6: 2 (2, 1); 7, 8: 0 (2, 1).
void TwoSessionEvent() {
  for (int e = 1; e <= 2; ++e) {
    test::SectionSetup shape;
    shape.tables = 2;
    shape.rounds = 1;
    shape.lastBoard = 2;
    shape.session = e;
    shape.section = e == 1 ? "A" : "B";
    shape.namePlayers = true;
    EventRecord& r = test::PutSection(e, shape);
    r.BoardsPerSet = 2;
    SeatTable(r, 1, 1, 1, 2, 3, 4, 1);
    SeatTable(r, 2, 1, 5, 6, 7, 8, 1);
  }
  SetLine(Events(1), 1, 1, 1, 2, 3, 4, 420);
  SetLine(Events(1), 1, 2, 5, 6, 7, 8, 170);
  SetLine(Events(1), 2, 1, 1, 2, 3, 4, 100);
  SetLine(Events(1), 2, 2, 5, 6, 7, 8, 100);
  SetLine(Events(2), 1, 1, 1, 2, 3, 4, -100);
  SetLine(Events(2), 1, 2, 5, 6, 7, 8, 50);
  SetLine(Events(2), 2, 1, 1, 2, 3, 4, 200);
  SetLine(Events(2), 2, 2, 5, 6, 7, 8, kScoreNoResult);
  Events(1).LinkRows[1] = {1, 1, 4, 1, 5, 8};
  Events(1).LinkRows[2] = {1, 5, 8, 1, 1, 4};
  Events(1).LinkSaved = true;
  EventRecord& c = test::PutControlEvent(10, kKindMultiSession, {1, 2}, 2);
  c.PlayerCount = 8;
  c.SimpleMPs = true;
  c.LinkSaved = true;
  // Overall player 1 is adjusted +1.5 in session 1 and +0.5 in session 2 (as index 5 there).
  Events(1).PlayerAdjust[1] = 1.5f;
  Events(2).PlayerAdjust[5] = 0.5f;
  // Session-2 index 1 (overall player 5) is marked missing in session 2 only.
  Events(2).PlayerMissing[1] = kMissingMark;
}

TEST_F(TotalsTest, MultisessionTotalsFollowThePlayersThroughTheLinks) {
  TwoSessionEvent();
  SetCurrentEvent(1);  // another event open: the totals build the links of event 10 all the same
  EventTotals t = GetTotals(10, 0, 0, false);
  EXPECT_EQ(CurrentEvent(), 1);
  ASSERT_EQ(t.PlayerCount, 8);
  // Overall: 1 = 3 + 2 (index 5) + 2 adjustments = 7; 3 = 1 + 0 (index 7); 5 = 1 + 0 (index 1);
  // 7 = 3 + 2 (index 3).
  EXPECT_EQ(t.TotalScore[1], 7.0f);
  EXPECT_EQ(t.AdjustByPlayer[1], 2.0f);
  EXPECT_EQ(t.TotalScore[2], 5.0f);
  EXPECT_EQ(t.TotalScore[3], 1.0f);
  EXPECT_EQ(t.TotalScore[5], 1.0f);
  EXPECT_EQ(t.TotalScore[7], 5.0f);
  EXPECT_EQ(t.MaxScore[1], 6);
  EXPECT_EQ(t.BoardsPlayed[1], 3);
  EXPECT_EQ(t.BoardsPlayed[5], 4);
  EXPECT_EQ(t.SessionTotal[1], (std::vector<float>{0, 3, 2}));
  EXPECT_EQ(t.SessionTotal[5], (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(t.SessionTotal[7], (std::vector<float>{0, 3, 2}));
  EXPECT_FALSE(t.Missing[5]);  // session 1's marks
  GetRanks(t, 1, 8, false);
  // 1: 7 / 6 = 116.67 %; 2, 7, 8: 5 / 6; 3-6: 1 / 6.
  EXPECT_EQ(t.RankTied, (std::vector<int>{0, 1, 2, 5, 5, 5, 5, 2, 2}));

  // Session 2 alone: only its own adjustment, its own missing marks.
  EventTotals s2 = GetTotals(10, 2, 2, false);
  EXPECT_EQ(s2.TotalScore[1], 2.5f);  // 2 + 0.5
  EXPECT_EQ(s2.MaxScore[1], 2);
  EXPECT_EQ(s2.BoardsPlayed[1], 1);
  EXPECT_EQ(s2.SessionTotal[1], (std::vector<float>{0, 0, 2}));
  EXPECT_TRUE(s2.Missing[5]);
  // Sessions 1 to 2 bring the adjustments of both.
  EXPECT_EQ(GetTotals(10, 1, 2, false).TotalScore[1], 7.0f);
  EXPECT_EQ(GetTotals(10, 1, 1, false).TotalScore[1], 4.5f);  // 3 + 1.5
  EXPECT_EQ(GetTotals(10, 0, 0, true).TotalScore[1], 5.0f);

  // Without a saved line movement later sessions follow nobody.
  Events(1).LinkSaved = false;
  EXPECT_EQ(GetTotals(10, 0, 0, true).TotalScore[1], 3.0f);
}

TEST_F(TotalsTest, SeatingRecordThroughTheLinks) {
  TwoSessionEvent();
  // Session 1, round 2: table 1 not in play; table 2 seats 2 N, 1 S, 8 E, 7 W on set 1, and a
  // North player 5 with no South at table 3 is not written.
  Events(1).RoundCount = 2;
  Events(1).TableCount = 3;
  SeatTable(Events(1), 2, 2, 2, 1, 8, 7, 1);
  SeatTable(Events(1), 3, 2, 5, 0, 6, 0, 2);
  SetCurrentEvent(10);
  const SeatingRecord rec = SetArrayPair(10);
  EXPECT_EQ(rec.RoundsInSession(1), 2);
  EXPECT_EQ(rec.RoundsInSession(2), 1);
  const SeatEntry& one = rec.At(1, 1, 1);
  EXPECT_EQ(one.Table, 1);
  EXPECT_EQ(one.Seat, 'N');
  EXPECT_EQ(one.Partner, 2);
  EXPECT_EQ(one.FirstBoard, 1);
  EXPECT_EQ(one.LastBoard, 2);
  EXPECT_EQ(rec.SectionName(one), "A");
  EXPECT_EQ(rec.At(1, 1, 2).Seat, 'S');
  EXPECT_EQ(rec.At(1, 1, 2).Partner, 2);
  EXPECT_EQ(rec.At(5, 1, 2).Table, 0);  // North without a South
  EXPECT_EQ(rec.At(6, 1, 2).Seat, 'E');
  EXPECT_EQ(rec.At(6, 1, 2).FirstBoard, 3);  // set 2: boards 3-4
  // Session 2: table 1 seats indices 1-4, overall players 5-8.
  const SeatEntry& later = rec.At(5, 2, 1);
  EXPECT_EQ(later.Table, 1);
  EXPECT_EQ(later.Seat, 'N');
  EXPECT_EQ(later.Partner, 6);
  EXPECT_EQ(rec.SectionName(later), "B");

  Events(10).LinkSaved = false;
  EXPECT_EQ(SetArrayPair(10).At(5, 2, 1).Table, 0);
}

TEST_F(TotalsTest, LastSessionStartedStopsAtTheFirstSessionWithoutAResult) {
  struct Case {
    std::vector<int> sessionsWithResults;
    int expected;
  };
  const Case cases[] = {{{}, 0}, {{1, 2}, 2}, {{1, 3}, 1}, {{1, 2, 3}, 3}};
  for (const Case& c : cases) {
    for (int e = 1; e <= 3; ++e) {
      test::SectionSetup shape;
      shape.session = e;
      shape.lines = 3;
      test::PutSection(e, shape);
    }
    test::PutControlEvent(10, kKindMultiSession, {1, 2, 3}, 3);
    // A result beyond the first TableCount lines does not count.
    SetLine(Events(2), 4, 4, 1, 2, 3, 4, 420);
    for (int s : c.sessionsWithResults) SetLine(Events(s), 2, 3, 3, 6, 9, 12, 420);
    EXPECT_EQ(LastSessionStarted(10), c.expected) << c.sessionsWithResults.size();
  }
  // An event of one session.
  test::SectionSetup shape;
  shape.lines = 3;
  test::PutSection(5, shape);
  EXPECT_EQ(LastSessionStarted(5), 0);
  SetLine(Events(5), 1, 1, 1, 4, 7, 10, 100);
  EXPECT_EQ(LastSessionStarted(5), 1);
  // A line without an East player does not count.
  Events(5).Travellers[1][1].East = 0;
  EXPECT_EQ(LastSessionStarted(5), 0);
}

TEST_F(TotalsTest, DirectionGroupsFollowTheFirstRoundEachPlayerPlays) {
  // Section A (one table, 5 players): round 1 1 N, 2 S, 3 E, 4 W (5 sits out); round 2 5 N.
  // Section B (one table, 4 players, indices 6-9): round 1 4 N, 3 S, 2 E, 1 W, i.e. 9 N, 8 S,
  // 7 E, 6 W. Table 1 of B in round 2 is not in play.
  test::SectionSetup a;
  a.tables = 1;
  a.players = 5;
  a.rounds = 2;
  EventRecord& ra = test::PutSection(1, a);
  SeatTable(ra, 1, 1, 1, 2, 3, 4, 1);
  SeatTable(ra, 1, 2, 5, 2, 3, 4, 2);
  test::SectionSetup b = a;
  b.players = 4;
  b.section = "B";
  EventRecord& rb = test::PutSection(2, b);
  SeatTable(rb, 1, 1, 4, 3, 2, 1, 1);
  SeatTable(rb, 1, 2, 1, 2, 3, 4, 0);
  test::PutControlEvent(3, kKindMultiSection, {1, 2});
  const DirectionGroups g = FindDirectionGroups(3);
  EXPECT_EQ(g.Players[kNorthGroup], (std::vector<int>{1, 5, 9}));
  EXPECT_EQ(g.Players[kSouthGroup], (std::vector<int>{2, 8}));
  EXPECT_EQ(g.Players[kEastGroup], (std::vector<int>{3, 7}));
  EXPECT_EQ(g.Players[kWestGroup], (std::vector<int>{4, 6}));
  const std::vector<SectionGroup> sections = FindSectionGroups(3);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[1].Name, "B");
  EXPECT_EQ(sections[1].Players, (std::vector<int>{6, 7, 8, 9}));
}

}  // namespace
}  // namespace marvolt
