// Masterpoint awards: the qualification, every scale family's place table, ties, the special
// bands and the GP curve, the stratified passes and the other countries' schemes. Every expected
// value is worked by hand in the comment beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterpoints/modMasterpoints.h"
#include "scoring/Rounding.h"
#include "scoring/modTotals.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

// The facts of a field that qualifies everywhere: England, 24 boards each, no year rule.
MPEventFacts Facts(int tables, bool oneWinner = true, int boards = 24) {
  MPEventFacts f;
  f.Country = "England";
  f.EventDate = "07/03/2015";
  f.OneWinner = oneWinner;
  f.SectionTables = tables;
  f.MostBoards = f.FewestBoards = f.BoardsInPlay = boards;
  return f;
}

EventRecord Details(const std::string& scale, int type = 0) {
  EventRecord d;
  d.MPScale = scale;
  d.MPEventType = static_cast<uint8_t>(type);
  return d;
}

// A field of `players` players in one group, ranked by the given ranks (player j has ranks[j-1]),
// all of stratum 'A' unless strata says otherwise.
MPField Field(const std::vector<int>& ranks, const std::string& strata = "") {
  MPField f;
  const std::size_t n = ranks.size();
  f.RankTied.assign(n + 1, 0);
  f.BoardsPlayed.assign(n + 1, 24);
  f.Stratum.assign(n + 1, 'A');
  f.Groups.emplace_back();
  for (std::size_t j = 1; j <= n; ++j) {
    f.RankTied[j] = ranks[j - 1];
    if (j - 1 < strata.size()) f.Stratum[j] = strata[j - 1];
    f.Groups.back().push_back(static_cast<int>(j));
  }
  return f;
}

// Ranks 1..n, no ties.
std::vector<int> Straight(int n) {
  std::vector<int> r;
  for (int i = 1; i <= n; ++i) r.push_back(i);
  return r;
}

std::vector<int> Locals(const MasterpointAwards& a, int players) {
  std::vector<int> v;
  for (int j = 1; j <= players; ++j) v.push_back(a.Player(j).Local);
  return v;
}
std::vector<double> Greens(const MasterpointAwards& a, int players) {
  std::vector<double> v;
  for (int j = 1; j <= players; ++j) v.push_back(a.Player(j).Green);
  return v;
}

std::vector<double> Places(const std::vector<double>& v, int n) {
  return std::vector<double>(v.begin() + 1, v.begin() + 1 + n);
}

// ---------------------------------------------------------------------------------------------

TEST(MPRounding, RoundUpWorksOnTheDecimalNotTheBinaryValue) {
  EXPECT_EQ(RoundUp(100 * 0.35), 35);  // single precision would give 36
  EXPECT_EQ(RoundUp(100 * 0.29), 29);  // 28.999999999999996 in binary
  EXPECT_EQ(RoundUp(35.0001), 36);
  EXPECT_EQ(RoundUp(6.3333333333, 0.25), 6.5);
  EXPECT_EQ(RoundUp(6.25, 0.25), 6.25);
  EXPECT_EQ(RoundUp(6.3333333333, 0.001), 6.334);
  EXPECT_EQ(CInt(4.5), 4);  // halves to even
  EXPECT_EQ(CInt(5.5), 6);
  EXPECT_EQ(CInt(4.51), 5);
}

struct QualCase {
  const char* what;
  std::string country, date;
  bool oneWinner;
  int tables, most, fewest, inPlay, tablesOverride, boardsOverride;
  std::string scale;
  std::string message;  // empty: qualifies
};

TEST(SetMasterPointVals, QualificationMessages) {
  const std::vector<QualCase> cases = {
      {"Scotland needs 20 boards", "Scotland", "07/03/2026", true, 3, 24, 18, 24, 0, 0, "FA",
       "Competitors must play at least 20 boards for Masterpoints"},
      {"elsewhere 12", "Wales", "07/03/2026", true, 3, 24, 11, 24, 0, 0, "FA",
       "Competitors must play at least 12 boards for Masterpoints"},
      {"Scotland with 20", "Scotland", "07/03/2026", true, 3, 24, 20, 24, 0, 0, "FA", ""},
      // Override "1-11": the fewest boards are taken as 6, below every minimum.
      {"boards override 1-11", "England", "", true, 3, 24, 24, 24, 0, 1, "FA",
       "Competitors must play at least 12 boards for Masterpoints"},
      // England after 2015: 20 of 30 is below 70% (200 < 210); 21 of 30 is exactly 70%.
      {"England 2016, 20 of 30", "England", "07/03/2016", true, 3, 20, 20, 30, 0, 0, "FA",
       "Competitors must play 70% of boards in play for Masterpoints"},
      {"England 2016, 21 of 30", "England", "07/03/2016", true, 3, 21, 20, 30, 0, 0, "FA", ""},
      {"England 2015", "England", "07/03/2015", true, 3, 20, 20, 30, 0, 0, "FA", ""},
      {"England, blank date", "England", "", true, 3, 20, 20, 30, 0, 0, "FA", ""},
      {"England, malformed date", "England", "7/3/2O16", true, 3, 20, 20, 30, 0, 0, "FA", ""},
      {"Wales 2016, 20 of 30", "Wales", "07/03/2016", true, 3, 20, 20, 30, 0, 0, "FA", ""},
      {"one winner, 1 table", "England", "", true, 1, 24, 24, 24, 0, 0, "FA",
       "Single-Winner Individual must have 2 complete tables for Masterpoints"},
      {"one winner, scale A", "England", "", true, 3, 24, 24, 24, 0, 0, "A",
       "Single Winner Individual may not have Scale A-E. Use Scale F instead"},
      {"one winner, scale E", "England", "", true, 3, 24, 24, 24, 0, 0, "E ",
       "Single Winner Individual may not have Scale A-E. Use Scale F instead"},
      {"four winner, 4 tables", "England", "", false, 4, 24, 24, 24, 0, 0, "A",
       "Four-Winner individual must have 5 complete tables for Masterpoints"},
      {"four winner, override 5", "England", "", false, 4, 24, 24, 24, 5, 0, "A", ""},
  };
  for (const QualCase& c : cases) {
    EventRecord d = Details(c.scale);
    d.MPNumTables = static_cast<int16_t>(c.tablesOverride);
    d.MPNumBoards = static_cast<uint8_t>(c.boardsOverride);
    MPEventFacts f;
    f.Country = c.country;
    f.EventDate = c.date;
    f.OneWinner = c.oneWinner;
    f.SectionTables = c.tables;
    f.MostBoards = c.most;
    f.FewestBoards = c.fewest;
    f.BoardsInPlay = c.inPlay;
    const MasterPointVals v = SetMasterPointVals(d, f);
    EXPECT_EQ(v.Qualifies, c.message.empty()) << c.what;
    EXPECT_EQ(v.Message, c.message) << c.what;
  }
}

TEST(SetMasterPointVals, OverridesGiveTablesPlayersAndBoards) {
  EventRecord d = Details("FA");
  d.MPNumTables = 12;
  d.MPNumBoards = 3;  // "18-35": B = 24, fewest 18
  const MasterPointVals v = SetMasterPointVals(d, Facts(3, true, 40));
  EXPECT_EQ(v.Tables, 12);
  EXPECT_EQ(v.OwnTables, 3);
  EXPECT_EQ(v.Players, 48);
  EXPECT_EQ(v.Boards, 24);
  EXPECT_EQ(v.FewestBoards, 18);
}

TEST(ComputeMasterpoints, NotQualifyingGivesNoAwardsAndTheMessage) {
  const MasterpointAwards a = ComputeMasterpoints(Details("A"), Facts(3), Field(Straight(12)));
  EXPECT_FALSE(a.Computed);
  ASSERT_EQ(a.Messages.size(), 1u);
  EXPECT_EQ(a.Messages[0], "Single Winner Individual may not have Scale A-E. Use Scale F instead");
  EXPECT_EQ(a.Player(1).Local, 0);
}

TEST(ComputeMasterpoints, UnknownScaleWarns) {
  for (const char* code : {"", "XX", "Z"}) {
    const MasterpointAwards a = ComputeMasterpoints(Details(code), Facts(3), Field(Straight(12)));
    EXPECT_FALSE(a.Computed) << code;
    ASSERT_EQ(a.Messages.size(), 1u) << code;
    EXPECT_EQ(a.Messages[0], "Warning - No Masterpoint Scale specified");
  }
}

// ---------------------------------------------------------------------------------------------
// The union's scales: the place table of each family at a small and a large field.

struct ScaleCase {
  const char* what;
  std::string code;
  bool oneWinner;
  int tables, boards, type;
  char stratum;
  int places;                 // N
  std::vector<double> head;   // the first places
  double last;                // place N
  double minimum;             // 6g, or 0 in a stratum pass
};

TEST(SetMPsZeltan, PlaceTablesOfEveryFamily) {
  const std::vector<ScaleCase> cases = {
      // FA, W1, 3 tables, 24 boards: E = 12, N = Int(14/3) = 4, D = 3, l = 100 (h 25 >= 3), cap
      // 100; top 12: 12, 9, 6, 3.
      {"FA small", "FA", true, 3, 24, 0, ' ', 4, {12, 9, 6}, 3, 6},
      // 72 boards: g = 1.5, 36+ boards: N = Int(13/2) = 6, D = 4.5, l = 300; top 27:
      // 27, 22.5 -> 23, 18, 13.5 -> 14, 9, 4.5 -> 5; minimum 9.
      {"FA 72 boards", "FA", true, 3, 72, 0, ' ', 6, {27, 23, 18, 14, 9}, 5, 9},
      // 12 boards: N = Int(15/4) = 3, D = 3: 9, 6, 3.
      {"FA 12 boards", "FA", true, 3, 12, 0, ' ', 3, {9, 6}, 3, 6},
      // FA, 40 tables, 24 boards: E = 160, N = Int(162/3) = 54, D = 3, top 162; h 25 < 40:
      // l = RoundUp(100 x sqrt(1.6) = 126.49) = 127 = cap, D = 127/54 = 2.35185...:
      // 127, 124.65 -> 125, 122.30 -> 123 ... place 54 = 2.35 -> 3.
      {"FA large", "FA", true, 40, 24, 0, ' ', 54, {127, 125, 123}, 3, 6},
      // B (4-winner), 10 tables, 24 boards: E = 10, N = 4, D = 10 x 1.5 = 15, cap 150: 60, 45, 30, 15.
      {"B small", "B", false, 10, 24, 0, ' ', 4, {60, 45, 30}, 15, 9},
      // B, 50 tables: E = 50, N = Int(52/3) = 17, D = 15, top 255; h 30 < 50:
      // l = RoundUp(100 x sqrt(50/30) = 129.10) = 130, cap RoundUp(195) = 195, D = 195/17 = 11.47:
      // 195, 183.53 -> 184 ... place 17 = 11.47 -> 12.
      {"B large", "B", false, 50, 24, 0, ' ', 17, {195, 184}, 12, 9},
      // FC, stratum pass C, W1: D = 3g = 6, no minimum: N = 4, top 24: 24, 18, 12, 6.
      {"FC stratum C", "FC", true, 3, 24, 0, 'C', 4, {24, 18, 12}, 6, 0},
      // AF, W1, 3 tables: D = 12, N = Int(19/8) = 2, l = 300: 24, 12.
      {"AF small", "AF", true, 3, 24, 0, ' ', 2, {24}, 12, 6},
      // Second qualifier: l = 180, h = 30: the same places at this size.
      {"AF type 1", "AF", true, 3, 24, 1, ' ', 2, {24}, 12, 6},
      // EF, 4-winner, 100 tables: g = 4, D = 160, N = Int(107/8) = 13, top 2080; h 60 < 100:
      // l = RoundUp(300 x sqrt(100/60) = 387.30) = 388, cap 1552, D = 1552/13 = 119.38:
      // 1552, 1432.62 -> 1433 ... place 13 = 119.38 -> 120.
      {"EF large", "EF", false, 100, 24, 0, ' ', 13, {1552, 1433}, 120, 24},
      // QA, W1, 3 tables, type 0: D = 5.5, N = Int(15/4) = 3, l = 300: 16.5 -> 17, 11, 5.5 -> 6.
      {"QA small", "QA", true, 3, 24, 0, ' ', 3, {17, 11}, 6, 6},
      // QA A final, 12 boards: g = 0.75, D = 4.125: 12.375 -> 13, 8.25 -> 9, 4.125 -> 5.
      {"QA A final short", "QA", true, 3, 12, 2, ' ', 3, {13, 9}, 5, 4.5},
      // QC, 4-winner, 100 tables, type 0: g = 2, D = 36, N = Int(103/4) = 25, top 900; h 65 < 100:
      // l = RoundUp(300 x sqrt(100/65) = 372.10) = 373, cap 746, D = 29.84:
      // 746, 716.16 -> 717 ... place 25 = 29.84 -> 30.
      {"QC large", "QC", false, 100, 24, 0, ' ', 25, {746, 717}, 30, 12},
      // QE A final, 36 boards, 4-winner, 10 tables: g = 6, D = 108, N = Int(13/4) = 3,
      // l = 300, cap 1800: 324, 216, 108.
      {"QE A final long", "QE", false, 10, 36, 2, ' ', 3, {324, 216}, 108, 36},
  };
  for (const ScaleCase& c : cases) {
    MasterPointVals v;
    v.OneWinner = c.oneWinner;
    v.Tables = v.OwnTables = c.tables;
    v.Boards = c.boards;
    const PlaceAwards p = SetMPsZeltan(Details(c.code, c.type), v, c.tables, c.stratum, 4 * c.tables);
    ASSERT_TRUE(p.Awarded) << c.what;
    EXPECT_EQ(p.LocalPlaces, c.places) << c.what;
    for (std::size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(p.Local[i + 1], c.head[i]) << c.what << " place " << i + 1;
    EXPECT_EQ(p.Local[static_cast<std::size_t>(c.places)], c.last) << c.what;
    EXPECT_EQ(p.Local[static_cast<std::size_t>(c.places) + 1], 0) << c.what;
    EXPECT_EQ(p.RaiseMinimum, c.minimum) << c.what;
  }
}

TEST(SetMPsZeltan, QualiFinalBeyondItsOwnFieldSpreadsTheAwardsOverF) {
  // Override 20 tables, own 3, W1: E = 80, F = 12; E/4 = 20 > 12: N = Int(83/4) = 20,
  // D = 20 x 5.5 / 12 = 9.1667 and N = 12; cap 300: 110, 100.83 -> 101 ... place 12 = 9.17 -> 10.
  MasterPointVals v;
  v.OneWinner = true;
  v.Tables = 20;
  v.OwnTables = 3;
  v.Boards = 24;
  const PlaceAwards p = SetMPsZeltan(Details("QA"), v, 20, ' ', 12);
  EXPECT_EQ(p.LocalPlaces, 12);
  EXPECT_EQ(p.Local[1], 110);
  EXPECT_EQ(p.Local[2], 101);
  EXPECT_EQ(p.Local[12], 10);
}

TEST(ComputeMasterpoints, MinimumRaiseAndTiesShared) {
  // FA, 3 tables, 24 boards: 12, 9, 6, 3; the fourth is raised to the minimum 6.
  MasterpointAwards a = ComputeMasterpoints(Details("FA"), Facts(3), Field(Straight(12)));
  ASSERT_TRUE(a.Computed);
  EXPECT_EQ(Locals(a, 6), (std::vector<int>{12, 9, 6, 6, 0, 0}));

  // Two tied for second share (9 + 6) / 2 = 7.5 -> 8; the next is fourth: 3 -> 6.
  a = ComputeMasterpoints(Details("FA"), Facts(3), Field({1, 2, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(Locals(a, 5), (std::vector<int>{12, 8, 8, 6, 0}));
  EXPECT_EQ(a.Player(3).Rank, 2);
  EXPECT_EQ(a.Player(3).Position, 3);

  // Three tied for third: (6 + 3 + 0) / 3 = 3, raised to the minimum 6 for each.
  a = ComputeMasterpoints(Details("FA"), Facts(3), Field({1, 2, 3, 3, 3, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(Locals(a, 6), (std::vector<int>{12, 9, 6, 6, 6, 0}));

  // 72 boards: g = 1.5, minimum 9; places 27, 23, 18, 14, 9, 5 -> 9.
  a = ComputeMasterpoints(Details("FA"), Facts(3, true, 72), Field(Straight(12)));
  EXPECT_EQ(Locals(a, 7), (std::vector<int>{27, 23, 18, 14, 9, 9, 0}));
}

TEST(ComputeMasterpoints, ACompetitorIsARankedPlayerWhoPlayed) {
  // Player 2 never played (ranked on a carry-forward alone) and player 3 has no rank: the others
  // take places 1, 2, 3 in rank order.
  MPField f = Field({1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  f.BoardsPlayed[2] = 0;
  const MasterpointAwards a = ComputeMasterpoints(Details("FA"), Facts(3), f);
  EXPECT_EQ(Locals(a, 5), (std::vector<int>{12, 0, 0, 9, 6}));
  EXPECT_EQ(a.Player(4).Position, 2);
  EXPECT_EQ(a.size(), 10);
}

TEST(ComputeMasterpoints, FourWinnerDirectionsAreFieldsOfTheirOwn) {
  // B, 4-winner, 5 tables, 24 boards: E = 5, N = Int(7/3) = 2, D = 15: 30, 15 in each direction.
  MPField f = Field(std::vector<int>(20, 0));
  f.Groups.assign(4, {});
  for (int j = 1; j <= 20; ++j) {
    f.Groups[static_cast<std::size_t>((j - 1) / 5)].push_back(j);
    f.RankTied[static_cast<std::size_t>(j)] = j;  // one overall ranking
  }
  const MasterpointAwards a = ComputeMasterpoints(Details("B"), Facts(5, false), f);
  ASSERT_TRUE(a.Computed);
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(a.Player(5 * d + 1).Local, 30) << d;
    EXPECT_EQ(a.Player(5 * d + 2).Local, 15) << d;
    EXPECT_EQ(a.Player(5 * d + 3).Local, 0) << d;
    EXPECT_EQ(a.Player(5 * d + 1).Rank, 1) << d;
    EXPECT_EQ(a.Player(5 * d + 1).Group, d);
  }
}

// ---------------------------------------------------------------------------------------------
// Ties, local awards, bands and the GP curve

TEST(AdjustForTies, SharesFromEachGroupStart) {
  struct Case {
    const char* what;
    std::vector<double> awards;  // places 1..
    std::vector<int> equal;      // by rank 1..
    double minimum, step;
    bool australian;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      // (9 + 6) / 2 = 7.5 -> 8 at place 2; place 1 alone.
      {"pair", {12, 9, 6, 3}, {1, 2, 0, 1}, 6, 1, false, {12, 8, 6, 3}},
      // Group beyond the last place: (3 + 0) / 2 = 1.5 -> 2, raised to 6.
      {"over the end", {12, 9, 6, 3}, {1, 1, 1, 2, 0}, 6, 1, false, {12, 9, 6, 6}},
      // Green step 0.001: (8 + 6 + 5) / 3 = 6.333.. -> 6.334; step 0.25 -> 6.5.
      {"thousandths", {10, 8, 6, 5, 3.5}, {1, 3, 0, 0, 1}, 3.5, 0.001, false, {10, 6.334, 6, 5, 3.5}},
      {"quarters", {10, 8, 6, 5, 3.5}, {1, 3, 0, 0, 1}, 3.5, 0.25, false, {10, 6.5, 6, 5, 3.5}},
      // Australia: a group of three on the last place shares that place alone, as two: 0.02 / 2.
      {"australian last", {0.09, 0.06, 0.05, 0.03, 0.02, 0.02}, {1, 1, 1, 1, 1, 3}, 0.01, 0.01, true,
       {0.09, 0.06, 0.05, 0.03, 0.02, 0.01}},
      // Elsewhere as usual: (0.06 + 0.05) / 2 = 0.055 -> 0.06.
      {"australian middle", {0.09, 0.06, 0.05, 0.03, 0.02, 0.02}, {1, 2, 0, 1, 1, 1}, 0.01, 0.01, true,
       {0.09, 0.06, 0.05, 0.03, 0.02, 0.02}},
      // A group whose first award is 0 is left alone.
      {"nothing to share", {5, 0, 0}, {1, 2, 0}, 1, 1, false, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<double> awards{0};
    awards.insert(awards.end(), c.awards.begin(), c.awards.end());
    std::vector<int> equal{0};
    equal.insert(equal.end(), c.equal.begin(), c.equal.end());
    AdjustForTies(awards, static_cast<int>(c.awards.size()), c.minimum, c.step, equal, c.australian);
    EXPECT_EQ(Places(awards, static_cast<int>(c.expected.size())), c.expected) << c.what;
  }
}

TEST(SetAwardsLocal, FromTopDownToLowest) {
  // Top 50 over 4 places: 50, 37.5 -> 38, 25, 12.5 -> 13; lowest 10 not reached.
  std::vector<double> awards;
  std::vector<std::string> messages;
  EXPECT_TRUE(SetAwardsLocal(awards, 8, 50, 10, 4, messages));
  EXPECT_EQ(Places(awards, 4), (std::vector<double>{50, 38, 25, 13}));
  // Lowest 20: the last two are raised to it.
  EXPECT_TRUE(SetAwardsLocal(awards, 8, 50, 20, 4, messages));
  EXPECT_EQ(Places(awards, 4), (std::vector<double>{50, 38, 25, 20}));
  EXPECT_TRUE(messages.empty());
  // More places than competitors: the message, and the ties are not shared.
  EXPECT_FALSE(SetAwardsLocal(awards, 3, 50, 10, 4, messages));
  EXPECT_EQ(messages, (std::vector<std::string>{"Invalid Masterpoint Scale - NumPlaces too large"}));
}

std::array<MPScaleRow, 21> Bands(std::initializer_list<MPScaleRow> rows) {
  std::array<MPScaleRow, 21> b{};
  int i = 0;
  for (const MPScaleRow& r : rows) b[static_cast<std::size_t>(++i)] = r;
  return b;
}

TEST(SetAwardsSP, BandsByPlace) {
  // Band 1 to place 3 from 10 by 2: 10, 8, 6; band 2 to place 5 from 5 by 1.5: 5, 3.5.
  std::vector<double> awards;
  std::vector<std::string> messages;
  int places = 0;
  EXPECT_TRUE(SetAwardsSP(Bands({{3, 10, 2}, {5, 5, 1.5f}}), awards, 8, places, messages));
  EXPECT_EQ(places, 5);
  EXPECT_EQ(Places(awards, 5), (std::vector<double>{10, 8, 6, 5, 3.5}));
  EXPECT_TRUE(messages.empty());

  // A Top of 0 ends the awards.
  awards.clear();
  EXPECT_TRUE(SetAwardsSP(Bands({{2, 4, 1}, {5, 0, 0}, {8, 3, 1}}), awards, 8, places, messages));
  EXPECT_EQ(places, 2);

  // More places than competitors.
  awards.clear();
  EXPECT_FALSE(SetAwardsSP(Bands({{10, 10, 1}}), awards, 8, places, messages));
  EXPECT_EQ(messages, (std::vector<std::string>{"Invalid Masterpoint Scale - NumPlaces too large"}));

  // 2, 1, 0, then -1: below 0.
  messages.clear();
  awards.clear();
  EXPECT_FALSE(SetAwardsSP(Bands({{5, 2, 1}}), awards, 8, places, messages));
  EXPECT_EQ(messages, (std::vector<std::string>{"Invalid Masterpoint Scale - GP award less than 0?"}));
  EXPECT_EQ(places, 3);
}

TEST(SetAwardsZGs, CurveRunsFromTopToLowest) {
  // K = 10, 10 to 1: s = sqrt 5, A = 9 (s - 1) = 11.1246, H = 0.2361, L = 4.882, S = 2.1736:
  // i <= 4: 1 + A / (i + H); i >= 5: 1 + S (10 - i) / 5.118.
  std::vector<double> awards;
  SetAwardsZGs(awards, 10, 10, 1);
  EXPECT_EQ(Places(awards, 10), (std::vector<double>{10, 5.98, 4.44, 3.63, 3.12, 2.70, 2.27, 1.85, 1.42, 1}));
  // K = 4, 5 to 2: s = sqrt 2, A = 3 (s - 1) = 1.2426, H = -0.5858, L = 2.2929, S = 0.7279;
  // place 2: 2 + A / 1.4142 = 2.88; place 3: 2 + S (4 - 3) / 1.7071 = 2.43; place 4: 2.
  SetAwardsZGs(awards, 4, 5, 2);
  EXPECT_EQ(Places(awards, 4), (std::vector<double>{5, 2.88, 2.43, 2}));
  SetAwardsZGs(awards, 2, 3.456, 1.234);
  EXPECT_EQ(Places(awards, 2), (std::vector<double>{3.46, 1.23}));
}

TEST(SetAwardsZGs, ExactHalvesOfAWholeCurveRoundUp) {
  // K = 8: s = 2 exactly, H = 0, L = 4, S = A / 4, so every award is a ratio of decimals.
  // 0.24 to 0.21: A = 0.03. i <= 4: 0.21 + 0.03 / i: 0.24, 0.225 -> 0.23 (a half, up: the binary
  // sum 0.22499... gave 0.22), 0.22, 0.2175 -> 0.22. i > 4: 0.21 + S (8 - i) / 4 with
  // S = 0.0075: 0.215625 -> 0.22, 0.21375 -> 0.21, 0.211875 -> 0.21, 0.21.
  std::vector<double> awards;
  SetAwardsZGs(awards, 8, 0.24, 0.21);
  EXPECT_EQ(Places(awards, 8), (std::vector<double>{0.24, 0.23, 0.22, 0.22, 0.22, 0.21, 0.21, 0.21}));
  // 0.47 to 0.42: A = 0.05; place 2: 0.42 + 0.025 = 0.445 -> 0.45 (binary: 0.44499... -> 0.44).
  // K = 18: s = 3, H = 1, L = 8.5; 1.9 to 0.9: A = 2; place 3: 0.9 + 2 / 4 = 1.4; place 7:
  // 0.9 + 2 / 8 = 1.15; place 9 (after L): 0.9 + 4 x 2 x 9 / 19^2 = 1.0994 -> 1.10.
  SetAwardsZGs(awards, 8, 0.47, 0.42);
  EXPECT_EQ(awards[2], 0.45);
  SetAwardsZGs(awards, 18, 1.9, 0.9);
  EXPECT_EQ(awards[1], 1.9);
  EXPECT_EQ(awards[3], 1.4);
  EXPECT_EQ(awards[7], 1.15);
  EXPECT_EQ(awards[9], 1.1);
  EXPECT_EQ(awards[18], 0.9);
}

TEST(ComputeMasterpoints, SpecialScaleWithLocalAwardsAndDeduction) {
  // SP: places 1-2 green 1.5 (band to place 2, decrement 0); place 3 green 5.5.
  // Local 250 over 2 places: 250, 125. With the deduction: 250 - 150 = 100; 125 - 150 < 0: 0.
  EventRecord d = Details("SP");
  d.MPSpecialScale = Bands({{2, 1.5f, 0}, {3, 5.5f, 0}});
  d.TopLocalAward = 250;
  d.LowestLocalAward = 0;
  d.LocalNumberOfAwards = 2;
  d.DeductGreenAwards = true;
  MasterpointAwards a = ComputeMasterpoints(d, Facts(3), Field(Straight(12)));
  ASSERT_TRUE(a.Computed);
  EXPECT_EQ(Locals(a, 4), (std::vector<int>{100, 0, 0, 0}));
  EXPECT_EQ(Greens(a, 4), (std::vector<double>{1.5, 1.5, 5.5, 0}));
  // Green in hundredths only from 5 points up.
  EXPECT_EQ(a.Player(1).GreenHundredths, 0);
  EXPECT_EQ(a.Player(3).GreenHundredths, 550);

  d.DeductGreenAwards = false;
  a = ComputeMasterpoints(d, Facts(3), Field(Straight(12)));
  EXPECT_EQ(Locals(a, 3), (std::vector<int>{250, 125, 0}));
}

TEST(ComputeMasterpoints, GPScaleFromThePercentOfTheField) {
  // ZG, W1, 5 tables: P = 20, 50%: K = 10 places from 10 down to 1 (the curve above).
  EventRecord d = Details("ZG");
  d.GPTopAwardA = 10;
  d.GPLowestAwardA = 1;
  d.GPPercentA = 50;
  MasterpointAwards a = ComputeMasterpoints(d, Facts(5), Field(Straight(20)));
  ASSERT_TRUE(a.Computed);
  EXPECT_EQ(a.Player(1).Green, 10);
  EXPECT_EQ(a.Player(10).Green, 1);
  EXPECT_EQ(a.Player(11).Green, 0);
  // Tied 10th and 11th: (1 + 0) / 2 = 0.5, raised to the 10th award, 1.
  std::vector<int> ranks = Straight(20);
  ranks[10] = 10;
  a = ComputeMasterpoints(d, Facts(5), Field(ranks));
  EXPECT_EQ(a.Player(10).Green, 1);
  EXPECT_EQ(a.Player(11).Green, 1);
  EXPECT_EQ(a.Player(12).Green, 0);

  d.GPPercentA = 0;
  a = ComputeMasterpoints(d, Facts(5), Field(Straight(20)));
  EXPECT_FALSE(a.Computed);
  EXPECT_EQ(a.Messages, (std::vector<std::string>{"Warning: No GP Rank Awards set for Zeltan scale"}));
}

TEST(ComputeMasterpoints, StratifiedTakesTheLargestAwardOfEachColour) {
  // FA, W1, 12 players by rank 1..12; strata: 1-4 A, 5-6 B, 7-12 C.
  // Pass A (all 12, 3 tables, stratum-A decrement 5): N = 4: 20, 15, 10, 5; no minimum.
  // Pass B (8 players 5-12, 2 tables, E = 8, decrement 4): N = Int(10/3) = 3: 12, 8, 4 to 5, 6, 7.
  // Pass C (6 players 7-12, 1 table, E = 4, decrement 3): N = 2: 6, 3 to 7, 8.
  // Player 7, seventh overall and first in C, gets max(0, 4, 6) = 6.
  EventRecord d = Details("FA");
  d.Stratified = true;
  const MasterpointAwards a = ComputeMasterpoints(d, Facts(3), Field(Straight(12), "AAAABBCCCCCC"));
  ASSERT_TRUE(a.Computed);
  EXPECT_TRUE(a.Stratified);
  EXPECT_EQ(Locals(a, 9), (std::vector<int>{20, 15, 10, 5, 12, 8, 6, 3, 0}));
  EXPECT_EQ(a.Player(7).PassLocal, (std::array<int, 4>{0, 4, 6, 0}));
  EXPECT_EQ(a.Player(7).PassRank, (std::array<int, 4>{7, 3, 1, 0}));
  EXPECT_EQ(a.Player(1).PassRank, (std::array<int, 4>{1, 0, 0, 0}));
}

TEST(ComputeMasterpoints, StratifiedGreenAndLocalAreTakenSeparately) {
  // ZG with local rank awards, 12 players, strata 1-6 A, 7-12 B.
  // Pass A: P = 12, 25%: K = 3 from 3 to 1 (s = 1.2247, A = 0.4495, H = -0.7753, L = 1.888,
  // S = 0.4495 / 1.1124 = 0.4041): 3; place 2 on the second piece 1 + S / 1.1124 = 1.3633 -> 1.36;
  // 1. Local 30 over 3 places: 30, 20, 10.
  // Pass B (6 players, 1 table, P = 4), 50%: K = 2: 2, 1; the same local awards over its places.
  // Player 7 (first in B): green max(0, 2) = 2, local max(0, 30) = 30.
  EventRecord d = Details("ZG");
  d.Stratified = true;
  d.GPTopAwardA = 3;
  d.GPLowestAwardA = 1;
  d.GPPercentA = 25;
  d.GPTopAwardB = 2;
  d.GPLowestAwardB = 1;
  d.GPPercentB = 50;
  d.TopLocalAward = 30;
  d.LowestLocalAward = 10;
  d.LocalNumberOfAwards = 3;
  const MasterpointAwards a = ComputeMasterpoints(d, Facts(3), Field(Straight(12), "AAAAAABBBBBB"));
  ASSERT_TRUE(a.Computed);
  EXPECT_EQ(a.Player(1).Green, 3);
  EXPECT_EQ(a.Player(2).Green, 1.36);
  EXPECT_EQ(a.Player(3).Green, 1);
  EXPECT_EQ(a.Player(7).Green, 2);
  EXPECT_EQ(a.Player(8).Green, 1);
  EXPECT_EQ(a.Player(7).Local, 30);
  EXPECT_EQ(a.Player(8).Local, 20);
  EXPECT_EQ(a.Player(2).Local, 20);
}

// ---------------------------------------------------------------------------------------------
// Other countries

TEST(OtherCountries, IrelandLocalAwardsFromTheClubFactor) {
  // Factor 5, 3 tables: top = 5 x 11 = 55, decrement CInt(55/3 = 18.33) = 18: 55, 37, 19.
  PlaceAwards p = SetMPsCBAI(5, 3, 12);
  EXPECT_EQ(Places(p.Local, 4), (std::vector<double>{55, 37, 19, 0}));
  // Factor 4, 4 tables: 60 by 15. A factor outside 4-6 counts as 5.
  p = SetMPsCBAI(4, 4, 16);
  EXPECT_EQ(Places(p.Local, 4), (std::vector<double>{60, 45, 30, 15}));
  EXPECT_EQ(SetMPsCBAI(0, 3, 12).Local[1], 55);

  // Through the event: tied second and third share (37 + 19) / 2 = 28.
  EventRecord d;
  d.ClubFactor = 5;
  MPEventFacts f = Facts(3);
  f.Country = "Ireland";
  const MasterpointAwards a = ComputeMasterpoints(d, f, Field({1, 2, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  ASSERT_TRUE(a.Computed);
  EXPECT_EQ(Locals(a, 5), (std::vector<int>{55, 28, 28, 0, 0}));
}

TEST(OtherCountries, AustraliaGreenAwards) {
  // "0F": a = 0.75; 3 tables: b = 0.04 x 0.75 x 3 = 0.09; places n = 6:
  // 0.09, 0.063 -> 0.06, 0.045 -> 0.05, 0.03, 0.0225 -> 0.02, 0.018 -> 0.02.
  PlaceAwards p = SetMPsABF("0F", 3, 12);
  EXPECT_EQ(p.GreenPlaces, 6);
  EXPECT_EQ(Places(p.Green, 7), (std::vector<double>{0.09, 0.06, 0.05, 0.03, 0.02, 0.02, 0}));
  // 20 tables, code "10": a = 2.5, b = 2.5 (1 - e^-1.25) = 1.7837: 1.78, 1.25, 0.89.
  p = SetMPsABF("10", 20, 80);
  EXPECT_EQ(p.GreenPlaces, 40);
  EXPECT_EQ(Places(p.Green, 3), (std::vector<double>{1.78, 1.25, 0.89}));

  // Through the event: three tied on the last place (6th) each get 0.02 / 2 = 0.01.
  EventRecord d;
  d.EventCode = "0F";
  MPEventFacts f = Facts(3);
  f.Country = "Australia";
  const MasterpointAwards a = ComputeMasterpoints(d, f, Field({1, 2, 3, 4, 5, 6, 6, 6, 9, 10, 11, 12}));
  ASSERT_TRUE(a.Computed);
  EXPECT_EQ(Greens(a, 9), (std::vector<double>{0.09, 0.06, 0.05, 0.03, 0.02, 0.01, 0.01, 0.01, 0}));
  EXPECT_EQ(a.Player(1).Local, 0);
}

TEST(OtherCountries, AustralianAwardsRoundTheExactDecimal) {
  // "0F", 7 tables: b = 0.04 x 0.75 x 7 = 0.21 exactly; n = 14 places. Place 2: 0.7 x 0.21 =
  // 0.147 -> 0.15. Place i >= 3: 0.21 / (i - 1): 0.105 -> 0.11, 0.07, 0.0525 -> 0.05,
  // 0.042 -> 0.04, 0.035 -> 0.04 (an exact half: up, where the binary quotient 0.03499... gave
  // 0.03), 0.03, 0.02625 -> 0.03, 0.02333 -> 0.02, 0.021, 0.0191, 0.0175 (a half) and 0.01615
  // -> 0.02 each.
  PlaceAwards p = SetMPsABF("0F", 7, 28);
  ASSERT_EQ(p.GreenPlaces, 14);
  EXPECT_EQ(Places(p.Green, 14), (std::vector<double>{0.21, 0.15, 0.11, 0.07, 0.05, 0.04, 0.04, 0.03, 0.03, 0.02,
                                                      0.02, 0.02, 0.02, 0.02}));
  // "0E", 11 tables: b = 0.04 x 1.5 x 11 = 0.66. Place 2: 0.462 -> 0.46; 0.33, 0.22, and place 5
  // 0.66 / 4 = 0.165 -> 0.17 (a half, up); place 11: 0.066 -> 0.07; place 21: 0.033 -> 0.03.
  p = SetMPsABF("0E", 11, 44);
  EXPECT_EQ(Places(p.Green, 5), (std::vector<double>{0.66, 0.46, 0.33, 0.22, 0.17}));
  EXPECT_EQ(p.Green[11], 0.07);
  EXPECT_EQ(p.Green[21], 0.03);
}

TEST(OtherCountries, CyprusKnownSizesOnly) {
  // 10 players: 15, 10, 7, 5; tied third and fourth share (7 + 5) / 2 = 6.
  MPEventFacts f = Facts(2);
  f.Country = "Cyprus";
  EventRecord d;
  MasterpointAwards a = ComputeMasterpoints(d, f, Field({1, 2, 3, 3, 5, 6, 7, 8, 9, 10}));
  ASSERT_TRUE(a.Computed);
  EXPECT_EQ(Locals(a, 6), (std::vector<int>{15, 10, 6, 6, 0, 0}));
  // 11 players: no table is known for that size.
  a = ComputeMasterpoints(d, f, Field(Straight(11)));
  EXPECT_FALSE(a.Computed);
  EXPECT_EQ(a.Messages, (std::vector<std::string>{"No Cyprus Masterpoint table for 11 players"}));
}

TEST(OtherCountries, CyprusFieldOutsideTheTableGetsNoAwardsWithoutAFault) {
  // The table runs from 8 to 43 players: 7 and 46 get nothing, with a note and no message; 8 and
  // 43 are inside (8 awarded; 43 is a size whose awards are not known, so its message stands).
  MPEventFacts f = Facts(2);
  f.Country = "Cyprus";
  EventRecord d;
  for (int players : {7, 46}) {
    const MasterpointAwards a = ComputeMasterpoints(d, f, Field(Straight(players)));
    EXPECT_TRUE(a.Computed) << players;
    EXPECT_TRUE(a.Messages.empty()) << players;
    EXPECT_EQ(a.Notes, (std::vector<std::string>{"No Cyprus masterpoints for a field of " + std::to_string(players) +
                                                 " players (the table covers 8 to 43)"}));
    EXPECT_EQ(a.Player(1).Local, 0);
    EXPECT_EQ(a.Player(1).Green, 0);
  }
  MasterpointAwards a = ComputeMasterpoints(d, f, Field(Straight(8)));
  EXPECT_TRUE(a.Notes.empty());
  EXPECT_EQ(Locals(a, 4), (std::vector<int>{12, 8, 6, 0}));
  a = ComputeMasterpoints(d, f, Field(Straight(43)));
  EXPECT_TRUE(a.Notes.empty());
  EXPECT_EQ(a.Messages, (std::vector<std::string>{"No Cyprus Masterpoint table for 43 players"}));
}

// ---------------------------------------------------------------------------------------------

using ScaleAwardsFlexTest = test::HomeTest;

TEST_F(ScaleAwardsFlexTest, ListsThePlacesOfAField) {
  EventRecord d = Details("FA");
  FlexTable t = ScaleAwardsFlex(d, "England", 3, 24);
  ASSERT_EQ(t.Rows(), 6);
  EXPECT_EQ(t.Text(1, 0), "Position");
  EXPECT_EQ(t.Text(1, 1), "Local Pts");
  EXPECT_EQ(t.Text(1, 2), "Green Pts");
  EXPECT_EQ(t.Text(2, 1), "12");
  EXPECT_EQ(t.Text(5, 1), "6");  // 3 raised to the minimum
  EXPECT_EQ(t.Text(5, 2), "0.00");

  d.Stratified = true;
  t = ScaleAwardsFlex(d, "England", 3, 24);
  EXPECT_EQ(t.Cols(), 9);
  EXPECT_EQ(t.Text(1, 7), "Local Pts D");
  // Pass A: decrement 5, 4 places: 20; pass D: decrement 2: 8.
  EXPECT_EQ(t.Text(2, 1), "20");
  EXPECT_EQ(t.Text(2, 7), "8");

  std::vector<std::string> messages;
  t = ScaleAwardsFlex(Details(""), "England", 3, 24, &messages);
  EXPECT_EQ(t.Rows(), 2);
  EXPECT_EQ(t.Text(0, 0), "No Awards have been set");
  EXPECT_EQ(messages, (std::vector<std::string>{"Warning - No Masterpoint Scale specified"}));
}

TEST_F(ScaleAwardsFlexTest, TablesOverrideOf500StaysWithinItsArrays) {
  // 500 tables, one winner: 2000 competitors; FE at 72 boards: N = Int(2001/2) = 1000 places.
  EventRecord d = Details("FE");
  d.MPNumTables = 500;
  const FlexTable t = ScaleAwardsFlex(d, "England", 500, 72);
  EXPECT_EQ(t.Rows(), 2 + 1000);
  EventRecord sp = Details("SP");
  sp.MPSpecialScale = Bands({{32767, 50, 0}});
  const FlexTable t2 = ScaleAwardsFlex(sp, "England", 2, 24);
  EXPECT_EQ(t2.Rows(), 2 + 8);  // only the 8 competitors of the field are listed
}

using GatherFactsTest = test::HomeTest;

TEST_F(GatherFactsTest, FactsFromTheEventAndItsTotals) {
  // 9 players in 3 tables: 2 complete tables. Boards 1-21 in play; player 5 never played and
  // player 6 is missing (his 3 boards do not count).
  test::SectionSetup shape;
  shape.tables = 3;
  shape.players = 9;
  shape.lastBoard = 21;
  EventRecord& r = test::PutSection(1, shape);
  r.Country = "England ";
  EventTotals t;
  t.Reset(9, 1);
  for (int j = 1; j <= 9; ++j) t.BoardsPlayed[static_cast<std::size_t>(j)] = 14 + j % 3;
  t.BoardsPlayed[5] = 0;
  t.BoardsPlayed[6] = 3;
  t.Missing[6] = 1;
  MPEventFacts f = GatherMPFacts(1, t, 1, 9);
  EXPECT_EQ(f.Country, "England");
  EXPECT_EQ(f.SectionTables, 2);
  EXPECT_EQ(f.BoardsInPlay, 21);
  EXPECT_EQ(f.MostBoards, 16);
  EXPECT_EQ(f.FewestBoards, 14);
  EXPECT_TRUE(f.OneWinner);

  // A four-winner movement, unless overridden.
  r.EventKind = kKindFourWinner;
  r.OneWinnerOverride = false;
  EXPECT_FALSE(GatherMPFacts(1, t, 1, 9).OneWinner);
  r.OneWinnerOverride = true;
  EXPECT_TRUE(GatherMPFacts(1, t, 1, 9).OneWinner);
}

}  // namespace
}  // namespace marvolt
