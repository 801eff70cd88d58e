// Match-pointing and the other scoring methods. Every expected number below was worked out by
// hand from the scoring rules (the working is in the comments), never taken from the code.
#include <gtest/gtest.h>

#include <cmath>

#include "scoring/ScoringTestUtil.h"
#include "scoring/modMatchPoints.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using test::ExpectLine;
using test::ExpectTable;
using test::Field;
using test::SetScores;

using ScoringHomeTest = test::HomeTest;

constexpr int kNA = 9999;

// Board 1 holds the scores under test; board 2, when given, sets the field size.
struct Board1 {
  Field field;
  MatchPointTables t;
  Board1(const std::vector<int>& scores, int fieldFromBoard2 = 0) {
    EventRecord& r = field.AddSection();
    SetScores(r, 1, scores);
    if (fieldFromBoard2 > 0) {
      r.BoardRows[2] = static_cast<int16_t>(fieldFromBoard2);  // lines passed out: results of 0
    }
  }
  bool Score(int method, bool simple = false, int drops = 1) {
    field.options = {method, simple, drops};
    return SetMatchPoints(field.View(), 1, t);
  }
};

TEST(MatchPoints, SimpleMatchPointsGiveTwoPerResultBeatenAndOnePerTie) {
  Board1 b({420, 420, 170, -100});
  ASSERT_TRUE(b.Score(kPairs, true));
  EXPECT_EQ(b.t.FieldSize, 4);
  EXPECT_EQ(b.t.BoardTop(1), 6);
  ExpectLine(b.t, 1, 1, 1, 5, 1);
  ExpectLine(b.t, 1, 1, 2, 5, 1);
  ExpectLine(b.t, 1, 1, 3, 2, 4);
  ExpectLine(b.t, 1, 1, 4, 0, 6);
  ExpectTable(b.t, 1, {{420, 2, 5, 1, 2}, {170, 1, 2, 4, 1}, {-100, 1, 0, 6, 1}});
}

TEST(MatchPoints, USMatchPointsHalveTheScale) {
  Board1 b({420, 420, 170, -100});
  ASSERT_TRUE(b.Score(kUSPairs, true));
  EXPECT_EQ(b.t.BoardTop(1), 3);
  ExpectLine(b.t, 1, 1, 1, 2.5, 0.5);
  ExpectLine(b.t, 1, 1, 3, 1, 2);
  ExpectLine(b.t, 1, 1, 4, 0, 3);
  ExpectTable(b.t, 1, {{420, 2, 2.5, 0.5, 2}, {170, 1, 1, 2, 1}, {-100, 1, 0, 3, 1}});
}

TEST(MatchPoints, NeubergFactorsEveryBoardToTheField) {
  // F = 6 from board 2, four results here: each counts 6/4 = 1.5. Base 11:
  // 420 (weight 3): 11 - 3 = 8; 170: 5 - 1.5 = 3.5; -100: 2 - 1.5 = 0.5.
  Board1 b({420, 420, 170, -100}, 6);
  ASSERT_TRUE(b.Score(kPairs));
  EXPECT_EQ(b.t.FieldSize, 6);
  EXPECT_EQ(b.t.BoardTop(1), 10);
  ExpectLine(b.t, 1, 1, 2, 8, 2);
  ExpectLine(b.t, 1, 1, 3, 3.5, 6.5);
  ExpectLine(b.t, 1, 1, 4, 0.5, 9.5);
  ExpectTable(b.t, 1, {{420, 3, 8, 2, 2}, {170, 1.5, 3.5, 6.5, 1}, {-100, 1.5, 0.5, 9.5, 1}});
  // Board 2: six equal results, weight 6, 11 - 6 = 5 each.
  ASSERT_TRUE(SetMatchPoints(b.field.View(), 2, b.t));
  ExpectLine(b.t, 1, 2, 6, 5, 5);

  // Three results on a field of 4: weight 4/3, base 7: 7 - 4/3, 7 - 4 - 0 = 3, 1/3.
  Board1 thirds({100, 50, -50}, 4);
  ASSERT_TRUE(thirds.Score(kPairs));
  ExpectLine(thirds.t, 1, 1, 1, 5.6667, 0.3333);
  ExpectLine(thirds.t, 1, 1, 2, 3, 3);
  ExpectLine(thirds.t, 1, 1, 3, 0.3333, 5.6667);

  // One result with F = 10: top 18, it counts 10 times: 19 - 10 = 9 both ways.
  Board1 one({420}, 10);
  ASSERT_TRUE(one.Score(kPairs));
  EXPECT_EQ(one.t.BoardTop(1), 18);
  ExpectLine(one.t, 1, 1, 1, 9, 9);
  ExpectTable(one.t, 1, {{420, 10, 9, 9, 1}});
}

TEST(MatchPoints, FifthDecimalHalvesRoundAwayFromTheHalfTop) {
  // 160 different results over seven sections, F = 161 from board 2: each counts 161/160 =
  // 1.00625 and a result with simple match points M gets (M + 1) x 1.00625 - 1.
  Field field;
  int score = 1600;
  for (int s = 0; s < 7; ++s) {
    EventRecord& r = field.AddSection();
    int lines = s < 6 ? 25 : 10;
    r.BoardRows[1] = static_cast<int16_t>(lines);
    for (int row = 1; row <= lines; ++row) r.Travellers[1][row].Score = static_cast<int16_t>(score -= 10) ;
    r.BoardRows[2] = static_cast<int16_t>(s < 6 ? 25 : 11);
  }
  MatchPointTables t;
  ASSERT_TRUE(SetMatchPoints(field.View(), 1, t));
  EXPECT_EQ(t.FieldSize, 161);
  EXPECT_EQ(t.BoardTop(1), 320);
  // Best: 319 x 1.00625 - 1 = 319.99375, above the half top of 160: up; its complement down.
  ExpectLine(t, 1, 1, 1, 319.9938, 0.0062);
  // Second: 317 x 1.00625 - 1 = 317.98125.
  ExpectLine(t, 1, 1, 2, 317.9813, 2.0187);
  // Worst: 1.00625 - 1 = 0.00625, below the half top: down.
  ExpectLine(t, 7, 1, 10, 0.0062, 319.9938);
  // 80th: M = 160, 161 x 1.00625 - 1 = 161.00625 (up); 81st: M = 158, 158.99375 (down).
  ExpectLine(t, 4, 1, 5, 161.0063, 158.9937);
  ExpectLine(t, 4, 1, 6, 158.9937, 161.0063);
}

TEST(MatchPoints, SectionsAndSessionsShareTheBoard) {
  // The board's four results lie in two sections; the lines keep their own section.
  Field field;
  SetScores(field.AddSection(), 1, {420, 170});
  SetScores(field.AddSection(), 1, {420, -100});
  field.options = {kPairs, true, 1};
  MatchPointTables t;
  ASSERT_TRUE(SetMatchPoints(field.View(), 1, t));
  ExpectLine(t, 1, 1, 1, 5, 1);
  ExpectLine(t, 1, 1, 2, 2, 4);
  ExpectLine(t, 2, 1, 1, 5, 1);
  ExpectLine(t, 2, 1, 2, 0, 6);
  ExpectLine(t, 2, 1, 3, 0, 0);  // no such line

  // Another session with six results on a board makes F = 6 for this one too (Neuberg).
  Field other;
  other.AddSection().BoardRows[1] = 6;
  ScoringView view = field.View();
  view.Options.SimpleMPs = false;
  view.Sessions = {view.Sections, {{3, other.sections[0].get()}}};
  ASSERT_TRUE(SetMatchPoints(view, 1, t));
  EXPECT_EQ(t.FieldSize, 6);
  EXPECT_EQ(t.BoardTop(1), 10);
  ExpectLine(t, 1, 1, 1, 8, 2);
  ExpectLine(t, 1, 1, 2, 3.5, 6.5);
  ExpectLine(t, 2, 1, 2, 0.5, 9.5);
}

TEST(MatchPoints, PercentageLines) {
  // Simple: n = 4, top 6, the 60/40 line ties with every score: base 6 gives 5, 3, 1.
  Board1 simple({420, 170, -100, 16040});
  ASSERT_TRUE(simple.Score(kPairs, true));
  ExpectLine(simple.t, 1, 1, 1, 5, 1);
  ExpectLine(simple.t, 1, 1, 2, 3, 3);
  ExpectLine(simple.t, 1, 1, 3, 1, 5);
  ExpectLine(simple.t, 1, 1, 4, 3.6, 2.4);
  ExpectTable(simple.t, 1, {{420, 1, 5, 1, 1}, {170, 1, 3, 3, 1}, {-100, 1, 1, 5, 1}, {16040, 1, 3.6, 2.4, 1}});

  // Neuberg: three ordinary results factored to F = 4 (weight 4/3, base 7).
  Board1 neuberg({420, 170, -100, 16040});
  ASSERT_TRUE(neuberg.Score(kPairs));
  ExpectLine(neuberg.t, 1, 1, 1, 5.6667, 0.3333);
  ExpectLine(neuberg.t, 1, 1, 2, 3, 3);
  ExpectLine(neuberg.t, 1, 1, 4, 3.6, 2.4);

  // "00/00" is a percentage line too: n = 3, top 4, base 4 - 1 + 1 = 4.
  Board1 zero({420, 170, 10000});
  ASSERT_TRUE(zero.Score(kPairs, true));
  ExpectTable(zero.t, 1, {{420, 1, 3, 1, 1}, {170, 1, 1, 3, 1}, {10000, 1, 0, 0, 1}});
  ExpectLine(zero.t, 1, 1, 3, 0, 0);
}

TEST(MatchPoints, AssignedPercentagesUnderEveryMethod) {
  struct Case {
    int method;
    double ns, ew;
  } cases[] = {
      {kPairs, 6, 4},          // 60 % and 40 % of the top of 10
      {kUSPairs, 3, 2},        // of the top of 5
      {kCrossImpsNF, 6, -6},   // (60 - 50) / 5 x (4 lines - 1)
      {kCrossImpsF, 2, -2},    // (60 - 50) / 5
      {kCrossImpsQ, 2.58, -2.58},  // 2 x (6 - 1) / sqrt(6 x 5 / 2) = 2.5820
      {kButlerF, 2, -2},
      {kButler, 2, -2},
      // Datum of 420, 170, -100 at weight 2 each (F = 6, three results), 12.5 % dropped:
      // 0.75 of each end goes, (420 x 1.25 + 170 x 2 - 100 x 1.25) / 4.5 = 164.4 -> 160;
      // NS 160 + 720 - 600, EW 480 - 160 - 600.
      {kAggregate, 280, -280},
  };
  for (const Case& c : cases) {
    Board1 b({420, 170, -100, 16040}, 6);
    ASSERT_TRUE(b.Score(c.method, false, 0));
    ExpectLine(b.t, 1, 1, 4, c.ns, c.ew);
    const FreqRow& last = b.t.FreqTable(1).back();
    EXPECT_EQ(last.Score, 16040);
    EXPECT_EQ(last.NSResult, static_cast<float>(c.ns)) << c.method;
  }

  // Cross-IMPs over sqrt(rc/2) with a field of one: F is replaced by the board's rows.
  Board1 alone({16040, 1, 1, 1});
  ASSERT_TRUE(alone.Score(kCrossImpsQ));
  ExpectLine(alone.t, 1, 1, 1, 2.45, -2.45);  // 2 x 3 / sqrt(6)
  // With one row as well there is nothing to scale by: 0, not a division by zero.
  Board1 single({16040});
  ASSERT_TRUE(single.Score(kCrossImpsQ));
  ExpectLine(single.t, 1, 1, 1, 0, 0);

  // Butler rounds to whole IMPs: 57 % is 1.4, 43 % is -1.4.
  Board1 butler({420, 15743});
  ASSERT_TRUE(butler.Score(kButler));
  ExpectLine(butler.t, 1, 1, 2, 1, -1);
}

TEST(MatchPoints, FouledBoards) {
  // Board 2 gives F = 12 (top 22, half 11); board 1 holds fouled results (score - 20000) and
  // ordinary ones, each group scored among itself.
  struct Case {
    const char* what;
    std::vector<int> scores;
    std::vector<std::pair<double, double>> expected;  // by line, as far as given
  } cases[] = {
      {"one fouled: 60 % each way; eleven others at weight 12/11",
       {-19580, 600, 500, 400, 300, 200, 100, 0, -100, -200, -300, -400},
       {{13.2, 13.2}, {21.9091, 0.0909}, {19.7273, 2.2727}}},
      // Fouled pair at weight 6: 23 - 6 = 17 above the half top (65/55), 5 below (55/65).
      // The other ten at weight 1.2: 21.8, 19.4, ... 0.2.
      {"two fouled of twelve",
       {-19580, -19830, 600, 500, 400, 300, 200, 100, 0, -100, -200, -300},
       {{14.3, 12.1}, {12.1, 14.3}, {21.8, 0.2}, {19.4, 2.6}, {17, 5}, {14.6, 7.4}, {12.2, 9.8}, {9.8, 12.2},
        {7.4, 14.6}, {5, 17}, {2.6, 19.4}, {0.2, 21.8}}},
      {"two equal fouled", {-19580, -19580, 600, 500, 400, 300, 200, 100, 0, -100, -200, -300},
       {{13.2, 13.2}, {13.2, 13.2}}},
      // Three at weight 4: 19, 11, 3 are 4, 2 and 0 on the 0-to-4 scale (3v - 9) / 12.
      {"three fouled", {-19380, -19580, -19830, 600, 500, 400, 300, 200, 100, 0, -100, -200},
       {{15.4, 11}, {13.2, 13.2}, {11, 15.4}, {21.6667, 0.3333}}},
      // Two tied at the top: weight 8, 23 - 8 = 15 is 3 on the scale; the last 7 - 4 = 3 is 0.
      {"three fouled, two tied", {-19580, -19580, -19830, 600, 500, 400, 300, 200, 100, 0, -100, -200},
       {{14.3, 12.1}, {14.3, 12.1}, {11, 15.4}}},
      // Four are match-pointed among themselves at weight 3: 20, 14, 8, 2; eight others at 1.5.
      {"four fouled", {-19380, -19580, -19830, -20100, 600, 500, 400, 300, 200, 100, 0, -100},
       {{20, 2}, {14, 8}, {8, 14}, {2, 20}, {21.5, 0.5}, {18.5, 3.5}, {15.5, 6.5}, {12.5, 9.5}, {9.5, 12.5},
        {6.5, 15.5}, {3.5, 18.5}, {0.5, 21.5}}},
      // Nine fouled at weight 4/3 (23 - 4/3 = 21.6667 ...); the three ordinary results are now
      // the small group: 70/50, 60/60, 50/70.
      {"small ordinary group beside fouled",
       {-19100, -19200, -19300, -19400, -19500, -19600, -19700, -19800, -19900, 420, 170, -100},
       {{21.6667, 0.3333}, {19, 3}, {16.3333, 5.6667}, {13.6667, 8.3333}, {11, 11}, {8.3333, 13.6667},
        {5.6667, 16.3333}, {3, 19}, {0.3333, 21.6667}, {15.4, 11}, {13.2, 13.2}, {11, 15.4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Board1 b(c.scores, 12);
    ASSERT_TRUE(b.Score(kPairs));
    EXPECT_EQ(b.t.BoardTop(1), 22);
    for (std::size_t r = 0; r < c.expected.size(); ++r)
      ExpectLine(b.t, 1, 1, static_cast<int>(r + 1), c.expected[r].first, c.expected[r].second);
  }

  // The table starts with the fouled rows, scores shown less 20000.
  Board1 two({-19580, -19830, 600, 500, 400, 300, 200, 100, 0, -100, -200, -300}, 12);
  ASSERT_TRUE(two.Score(kPairs));
  const std::vector<FreqRow>& table = two.t.FreqTable(1);
  ASSERT_EQ(table.size(), 12u);
  EXPECT_EQ(table[0].Score, -19580);
  EXPECT_EQ(table[0].Weight, 6);
  EXPECT_EQ(table[0].NSResult, 17);
  EXPECT_EQ(table[0].EWResult, 5);
  EXPECT_EQ(table[1].Score, -19830);
  EXPECT_EQ(table[2].Score, 600);
  EXPECT_EQ(table[2].Weight, 1.2f);

  // Fouled results more than a third of the field (F = 5 < 3 x 2) are match-pointed: top 8,
  // fouled at weight 2.5 (9 - 2.5 = 6.5, 9 - 5 - 2.5 = 1.5), the others at 5/3.
  Board1 crowded({-19580, -19830, 600, 300, -100});
  ASSERT_TRUE(crowded.Score(kPairs));
  ExpectLine(crowded.t, 1, 1, 1, 6.5, 1.5);
  ExpectLine(crowded.t, 1, 1, 2, 1.5, 6.5);
  ExpectLine(crowded.t, 1, 1, 3, 7.3333, 0.6667);
  ExpectLine(crowded.t, 1, 1, 4, 4, 4);
  ExpectLine(crowded.t, 1, 1, 5, 0.6667, 7.3333);

  // Fouled results count only for match points.
  Board1 imps({-19580, 420, 170}, 3);
  ASSERT_TRUE(imps.Score(kCrossImpsNF));
  ExpectLine(imps.t, 1, 1, 1, 0, 0);
  ExpectLine(imps.t, 1, 1, 2, 9, -9);  // 420 v 170: 250 is 6 IMPs, x F / c = 3 / 2
}

// Under simple match points a small group is placed by its own results, not by values that all
// sit near the board's top: top 2 x (12 - 1) = 22 for twelve results.
TEST(MatchPoints, SimpleMatchPointsPlaceASmallFouledGroupWithinItself) {
  Board1 two({-19580, -19830, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100});
  ASSERT_TRUE(two.Score(kPairs, true));
  EXPECT_EQ(two.t.BoardTop(1), 22);
  ExpectLine(two.t, 1, 1, 1, 14.3, 12.1);  // 65 / 55 % of 22
  ExpectLine(two.t, 1, 1, 2, 12.1, 14.3);

  Board1 three({-19580, -19830, -20100, 180, 170, 160, 150, 140, 130, 120, 110, 100});
  ASSERT_TRUE(three.Score(kPairs, true));
  ExpectLine(three.t, 1, 1, 1, 15.4, 11);  // 70 / 50
  ExpectLine(three.t, 1, 1, 2, 13.2, 13.2);
  ExpectLine(three.t, 1, 1, 3, 11, 15.4);

  // Nine fouled and a small ordinary group of two: eleven results, top 20.
  Board1 small({-19100, -19200, -19300, -19400, -19500, -19600, -19700, -19800, -19900, 420, 170});
  ASSERT_TRUE(small.Score(kPairs, true));
  EXPECT_EQ(small.t.BoardTop(1), 20);
  ExpectLine(small.t, 1, 1, 10, 13, 11);  // 65 / 55 % of 20
  ExpectLine(small.t, 1, 1, 11, 11, 13);
}

TEST(MatchPoints, FoulBoardPercentages) {
  struct Case {
    int count;
    double value, top;
    int F;
    int ns, ew;
  } cases[] = {
      {1, 5, 22, 12, 60, 60},  {2, 11, 22, 12, 60, 60}, {2, 17, 22, 12, 65, 55}, {2, 5, 22, 12, 55, 65},
      {3, 19, 22, 12, 70, 50}, {3, 15, 22, 12, 65, 55}, {3, 11, 22, 12, 60, 60}, {3, 7, 22, 12, 55, 65},
      {3, 3, 22, 12, 50, 70},
  };
  for (const Case& c : cases) {
    FoulPercents p = FoulBoardMPs(c.count, c.value, c.top, c.F);
    EXPECT_EQ(p.NS, c.ns) << c.count << " at " << c.value;
    EXPECT_EQ(p.EW, c.ew) << c.count << " at " << c.value;
  }
}

TEST(MatchPoints, WeightedScoresWithOneSidedParts) {
  // Line 4 is 60 % of 420 for both sides, 40 % of 170 for NS and 40 % of -100 for EW.
  // NS frequencies: 420 1.6, 170 1.4, -100 1; EW: 420 1.6, 170 1, -100 1.4; F = c = 4, top 6.
  // NS table (base 7): 420 7 - 1.6 = 5.4; 170 3.8 - 1.4 = 2.4; -100 1 - 1 = 0.
  // EW table: 420 5.4 (EW 0.6); 170 3.8 - 1 = 2.8 (EW 3.2); -100 1.8 - 1.4 = 0.4 (EW 5.6).
  // Line 4: NS 0.6 x 5.4 + 0.4 x 2.4 = 4.2; EW 0.6 x 0.6 + 0.4 x 5.6 = 2.6.
  Board1 b({420, 170, -100, 8002});
  SplitScore& slot = b.field.Section(1).SplitScores[2];
  slot.InUse = -1;
  slot.Board = 1;
  slot.Row = 4;
  slot.Items[1] = {60, 420, "Both"};
  slot.Items[2] = {40, 170, "NS  "};
  slot.Items[3] = {40, -100, "EW  "};
  ASSERT_TRUE(b.Score(kPairs));
  ExpectLine(b.t, 1, 1, 1, 5.4, 0.6);
  ExpectLine(b.t, 1, 1, 2, 2.4, 3.2);
  ExpectLine(b.t, 1, 1, 3, 0, 5.6);
  ExpectLine(b.t, 1, 1, 4, 4.2, 2.6);
  ExpectTable(b.t, 1, {{420, 1.6, kNA, 0.6, 1.6}, {170, 1, kNA, 3.2, 1}, {-100, 1.4, kNA, 5.6, 1.4}});

  // A freed slot holds no weighted score: its parts are not read.
  slot.InUse = 0;
  ASSERT_TRUE(b.Score(kPairs));
  ExpectLine(b.t, 1, 1, 4, 0, 0);
  EXPECT_EQ(b.t.FreqTable(1)[0].Count, 1);
}

TEST(MatchPoints, WeightedScoresUnderButler) {
  // 60 % of 420 and 40 % of -100 for both sides: frequencies 420 1.6, 170 1, -100 1.4.
  // Datum: (1.6 x 420 + 170 - 1.4 x 100) / 4 = 175.5 -> 176 (halves to even) -> 180.
  // 420: +240 is 6 IMPs; 170: -10 is 0; -100: -280 is -7. Line 4: 0.6 x 6 - 0.4 x 7 = 0.8 -> 1.
  Board1 b({420, 170, -100, 8001});
  SplitScore& slot = b.field.Section(1).SplitScores[1];
  slot.InUse = -1;
  slot.Board = 1;
  slot.Row = 4;
  slot.Items[1] = {60, 420, "Both"};
  slot.Items[2] = {40, -100, "Both"};
  ASSERT_TRUE(b.Score(kButler, false, 1));
  EXPECT_EQ(b.t.BoardDatum(1), 180);
  EXPECT_EQ(b.t.BoardDatumEW(1), -180);
  ExpectLine(b.t, 1, 1, 1, 6, -6);
  ExpectLine(b.t, 1, 1, 2, 0, 0);
  ExpectLine(b.t, 1, 1, 3, -7, 7);
  ExpectLine(b.t, 1, 1, 4, 1, -1);
  ExpectTable(b.t, 1, {{420, 1.6, 6, -6, 1.6}, {170, 1, 0, 0, 1}, {-100, 1.4, -7, 7, 1.4}});
}

TEST(MatchPoints, CrossImps) {
  // 420 twice, 170, -100. Against the other rows: 420: 250 (6) + 520 (11) = 17;
  // 170: 2 x -6 + 270 (7) = -5; -100: 2 x -11 - 7 = -29.
  struct Case {
    int method;
    int F;
    double v420, v170, vMinus100;
  } cases[] = {
      {kCrossImpsNF, 4, 17, -5, -29},
      {kCrossImpsF, 4, 5.6667, -1.6667, -9.6667},       // / (F - 1)
      {kCrossImpsQ, 4, 6.9402, -2.0412, -11.8392},      // / sqrt(6)
      {kCrossImpsNF, 6, 25.5, -7.5, -43.5},             // x 6/4
      {kCrossImpsF, 6, 5.1, -1.5, -8.7},                // x 6/4 / 5
      {kCrossImpsQ, 6, 6.5841, -1.9365, -11.2317},      // x 6/4 / sqrt(15)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method * 100 + c.F);
    Board1 b({420, 420, 170, -100}, c.F == 4 ? 0 : c.F);
    ASSERT_TRUE(b.Score(c.method));
    ExpectLine(b.t, 1, 1, 1, c.v420, -c.v420);
    ExpectLine(b.t, 1, 1, 2, c.v420, -c.v420);
    ExpectLine(b.t, 1, 1, 3, c.v170, -c.v170);
    ExpectLine(b.t, 1, 1, 4, c.vMinus100, -c.vMinus100);
  }
  Board1 b({420, 420, 170, -100});
  ASSERT_TRUE(b.Score(kCrossImpsNF));
  ExpectTable(b.t, 1, {{420, 2, 17, -17, 2}, {170, 1, -5, 5, 1}, {-100, 1, -29, 29, 1}});

  Board1 single({420}, 5);
  ASSERT_TRUE(single.Score(kCrossImpsQ));
  ExpectLine(single.t, 1, 1, 1, 0, 0);
}

TEST(MatchPoints, ButlerLinesScoreAgainstTheDatum) {
  // Nothing dropped: mean 1350 / 8 = 168.75 -> 169 -> datum 170.
  Board1 b({620, 620, 600, 170, 140, -100, -200, -500});
  ASSERT_TRUE(b.Score(kButlerF, false, 1));
  EXPECT_EQ(b.t.BoardDatum(1), 170);
  EXPECT_EQ(b.t.BoardDatumEW(1), -170);
  const int expected[] = {10, 10, 10, 0, -1, -7, -9, -12};  // 450, 450, 430, 0, -30, -270, -370, -670
  for (int r = 1; r <= 8; ++r) ExpectLine(b.t, 1, 1, r, expected[r - 1], -expected[r - 1]);
}

TEST(MatchPoints, AggregateScoresThemselves) {
  // Datum of 420, 170, -100 (weights 4/3 each, nothing dropped): 163.3 -> 160.
  Board1 b({420, 170, -100, 16040});
  ASSERT_TRUE(b.Score(kAggregate, false, 1));
  EXPECT_EQ(b.t.BoardDatum(1), 160);
  ExpectLine(b.t, 1, 1, 1, 420, -420);
  ExpectLine(b.t, 1, 1, 2, 170, -170);
  ExpectLine(b.t, 1, 1, 3, -100, 100);
  ExpectLine(b.t, 1, 1, 4, 280, -280);  // 160 + 12 x 60 - 600; 12 x 40 - 160 - 600
}

struct DatumCase {
  const char* what;
  std::vector<std::pair<int, double>> rows;  // score, weight
  int drops;
  int datum;
};

TEST(FormDatum, DropsAndHalves) {
  const std::vector<std::pair<int, double>> eight = {{620, 2}, {600, 1}, {170, 1}, {140, 1},
                                                     {-100, 1}, {-200, 1}, {-500, 1}};
  const std::vector<std::pair<int, double>> factored = {{620, 1.25}, {600, 1.25}, {430, 1.25}, {420, 1.25},
                                                        {170, 1.25}, {140, 1.25}, {-100, 1.25}, {-200, 1.25}};
  const DatumCase cases[] = {
      // 12.5 % of 8 is one at each end: (1350 - 620 + 500) / 6 = 205 -> 206 -> 210.
      {"eight, 12.5 %", eight, 0, 210},
      {"eight, none", eight, 1, 170},              // 168.75 -> 169 -> 170
      {"eight, one each end", eight, 2, 210},
      {"eight, two each end", eight, 3, 200},      // (1350 - 1240 + 700) / 4 = 202.5 -> 202 -> 200
      {"eight, three each end", eight, 4, 160},    // (1350 - 1840 + 800) / 2 = 155 -> 156 -> 160
      {"eight, four each end", eight, 5, 170},     // would drop all: nothing is dropped
      {"negative half", {{-420, 1}, {-400, 1}, {-100, 1}, {100, 1}}, 1, -210},  // -205 -> -206 -> -210
      // 12.5 % of 12 is 1.5: 1000 + half of 800 off the top, -300 and half of -50 off the bottom:
      // (4360 - 1400 + 325) / 9 = 365 -> 366 -> 370.
      {"fractional drop",
       {{1000, 1}, {800, 1}, {650, 1}, {600, 1}, {430, 1}, {420, 1}, {400, 1}, {170, 1}, {140, 1}, {100, 1},
        {-50, 1}, {-300, 1}},
       0, 370},
      // Weights 1.25 (eight results factored to 10): 12.5 % is 1.25 at each end:
      // (2600 - 775 + 250) / 7.5 = 276.7 -> 277 -> 280.
      {"factored, 12.5 %", factored, 0, 280},
      // Two each end: 775 + 750 - 300 = 1225; -250 - 125 + 50 = -325; 1700 / 6 = 283.3 -> 280.
      {"factored, two each end", factored, 3, 280},
      // Three each end: 775 + 750 + 537.5 = 2062.5 -> 2062, less 322.5 = 1739.5 -> 1740;
      // -250 - 125 + 175 = -200, less 105 = -305; (2600 - 1740 + 305) / 4 = 291.25 -> 290.
      {"factored, three each end", factored, 4, 290},
      {"one result", {{420, 1}}, 0, 420},          // 420 -> 421 -> 420
      {"two results", {{420, 1}, {170, 1}}, 0, 300},  // 295 -> 296 -> 300
      {"no result", {}, 0, 0},
  };
  for (const DatumCase& c : cases) {
    std::vector<FreqRow> table(1);  // a row before the first is not counted
    table[0] = {9999, 5, 0, 0, 5};
    for (auto [s, w] : c.rows) table.push_back({static_cast<float>(s), static_cast<float>(w), 0, 0, 1});
    EXPECT_EQ(FormDatum(table, 1, c.drops), c.datum) << c.what;
  }
}

TEST(Imps, WBFScale) {
  const std::pair<int, int> cases[] = {
      {0, 0},      {10, 0},     {19, 0},     {20, 1},     {40, 1},     {45, 2},     {50, 2},     {80, 2},
      {90, 3},     {120, 3},    {130, 4},    {160, 4},    {170, 5},    {210, 5},    {220, 6},    {260, 6},
      {270, 7},    {310, 7},    {320, 8},    {360, 8},    {370, 9},    {420, 9},    {430, 10},   {490, 10},
      {500, 11},   {590, 11},   {600, 12},   {740, 12},   {750, 13},   {890, 13},   {900, 14},   {1090, 14},
      {1100, 15},  {1290, 15},  {1300, 16},  {1490, 16},  {1500, 17},  {1740, 17},  {1750, 18},  {1990, 18},
      {2000, 19},  {2240, 19},  {2250, 20},  {2490, 20},  {2500, 21},  {2990, 21},  {3000, 22},  {3490, 22},
      {3500, 23},  {3990, 23},  {4000, 24},  {7600, 24},  {-430, -10}, {-20, -1},   {-4000, -24},
  };
  for (auto [d, imps] : cases) EXPECT_EQ(Imps(d), imps) << d;
}

TEST(MatchPoints, RecordCountsAreRangeChecked) {
  Field field;
  EventRecord& r = field.AddSection(1);
  SetScores(r, 1, {420, 170});
  r.BoardRows[1] = 300;       // more lines than a board holds: only its 25 are read
  r.Travellers[1][26 - 1].Score = 1;
  for (int row = 3; row <= 24; ++row) r.Travellers[1][row].Score = 1;
  r.BoardRows[2] = 5;         // board 2 lies beyond LastBoard: not in play
  field.options = {kPairs, true, 1};
  MatchPointTables t;
  ASSERT_TRUE(SetMatchPoints(field.View(), 1, t));
  EXPECT_EQ(t.FieldSize, 2);
  ExpectLine(t, 1, 1, 1, 2, 0);
  EXPECT_FALSE(SetMatchPoints(field.View(), 51, t));
  EXPECT_FALSE(SetMatchPoints(field.View(), 0, t));

  r.ButlerDrops = 200;  // not a list index: 12.5 %
  r.Scoring = 42;       // not a method: match points
  ScoringOptions o = ScoringOptionsOf(r);
  EXPECT_EQ(o.ButlerDrops, 0);
  EXPECT_EQ(o.Scoring, kPairs);
}

TEST_F(ScoringHomeTest, TooManyDifferentScoresStopTheBoard) {
  Field field;
  int score = 0;
  for (int s = 0; s < 9; ++s) {
    EventRecord& r = field.AddSection(1);
    r.BoardRows[1] = 25;
    for (int row = 1; row <= 25; ++row) r.Travellers[1][row].Score = static_cast<int16_t>(score += 10);
  }
  field.Section(9).BoardRows[1] = 6;  // 206 different scores
  MatchPointTables tables;
  EXPECT_FALSE(SetMatchPoints(field.View(), 1, tables));
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Too many board frequencies... > 205"});
  EXPECT_EQ(tables.FreqTable(1).size(), 205u);
}

TEST_F(ScoringHomeTest, TheOpenMultisessionEventScoresItsSelectedSession) {
  // Event 1 holds sessions 1 (events 2 and 3) and 2 (event 4); session 2 has six results on
  // board 1, so F = 6 for session 1's board too.
  auto section = [](int session, const char* name) {
    EventRecord r;
    r.EventKind = kKindOneWinner;
    r.SessionNo = static_cast<int16_t>(session);
    r.SectionName = name;
    r.FirstBoard = 1;
    r.LastBoard = 1;
    r.ComponentCount = 1;
    return r;
  };
  Events(2) = section(1, "A");
  Events(3) = section(1, "B");
  Events(4) = section(2, "A");
  SetScores(Events(2), 1, {420, 170});
  SetScores(Events(3), 1, {420, -100});
  SetScores(Events(4), 1, {0, 0, 0, 0, 0, 0});
  for (int e = 2; e <= 4; ++e) {
    Events(e).Components[1] = static_cast<int16_t>(e);
    ASSERT_TRUE(BackupEvent(e));
  }
  EventRecord& control = Events(1);
  control.EventKind = kKindMultiSession;
  control.SessionCount = 2;
  control.ComponentCount = 3;
  control.LastBoard = 1;
  control.Components[1] = 2;
  control.Components[2] = 3;
  control.Components[3] = 4;
  ASSERT_TRUE(BackupEvent(1));
  ASSERT_TRUE(LoadEvent(1));
  SetSession(1);
  ASSERT_TRUE(SetMatchPoints(1));
  EXPECT_EQ(MatchPoints().FieldSize, 6);
  EXPECT_EQ(MatchPoints().BoardTop(1), 10);
  ExpectLine(MatchPoints(), 2, 1, 1, 8, 2);
  ExpectLine(MatchPoints(), 2, 1, 2, 3.5, 6.5);
  ExpectLine(MatchPoints(), 3, 1, 2, 0.5, 9.5);

  ReceivedScores rs = SetReceivedScores();
  EXPECT_EQ(rs.Expected, 10);
  EXPECT_EQ(rs.Received, 10);
  Events(4).Travellers[1][3].Score = 1;
  EXPECT_EQ(SetReceivedScores().Received, 9);
}

}  // namespace
}  // namespace marvolt

namespace marvolt {
namespace {

TEST(MatchPoints, ALoneCrossImpResultIsZeroWithoutASign) {
  Board1 b({420});
  ASSERT_TRUE(b.Score(kCrossImpsNF));
  LineValue v = b.t.LineResults(1, 1, 1);
  EXPECT_EQ(v.NS, 0.0f);
  EXPECT_FALSE(std::signbit(v.EW));  // a report would print "-0"
}

}  // namespace
}  // namespace marvolt
