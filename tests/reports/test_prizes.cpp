// Prizes and qualifiers of a ranking, and the prize list as the prizes screen stores it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reports/modPrizes.h"
#include "scoring/modTotals.h"

namespace marvolt {
namespace {

// A ranking of players 1..ranks.size() (player j has rank ranks[j-1], 0 = not ranked), as GetRanks
// leaves it: positions by rank then index, EqualCompRank by rank.
struct Ranked {
  std::vector<int> rankTied;
  Ranking ranking;
};
Ranked Rank(const std::vector<int>& ranks) {
  Ranked r;
  r.rankTied.assign(1, 0);
  r.rankTied.insert(r.rankTied.end(), ranks.begin(), ranks.end());
  std::vector<int> order;
  for (int j = 1; j <= static_cast<int>(ranks.size()); ++j)
    if (ranks[static_cast<std::size_t>(j - 1)] > 0) order.push_back(j);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return r.rankTied[a] < r.rankTied[b]; });
  r.ranking.CompRanked.assign(1, 0);
  r.ranking.CompRanked.insert(r.ranking.CompRanked.end(), order.begin(), order.end());
  r.ranking.EqualCompRank.assign(order.size() + 1, 0);
  for (int j : order) ++r.ranking.EqualCompRank[static_cast<std::size_t>(r.rankTied[j])];
  return r;
}

std::array<PrizeRow, 21> List(const std::vector<std::pair<std::string, int>>& entries) {
  std::array<PrizeRow, 21> l{};
  for (std::size_t i = 0; i < entries.size(); ++i)
    l[i + 1] = PrizeRow{entries[i].first, static_cast<uint8_t>(entries[i].second)};
  return l;
}

// The prizes of players 1..n as one string ("PP1 ").
std::string Prizes(const PrizeAwards& a) { return std::string(a.Prize.begin() + 1, a.Prize.end()); }

struct PrizeCase {
  const char* name;
  std::vector<std::pair<std::string, int>> list;
  std::vector<int> ranks;
  std::vector<std::string> categories;  // players 1..n; empty: none
  std::string expected;
  std::string message;
};

TEST(SetPrizes, GivesEachRankedPlayerAtMostOnePrize) {
  const std::vector<PrizeCase> cases = {
      {"tie on the last prize place is rewarded whole", {{"P", 3}}, {1, 2, 3, 3, 5}, {}, "PPPP ", ""},
      {"qualifiers replace leading-place prizes", {{"P", 3}, {"1", 2}}, {1, 2, 3, 4}, {}, "11P ", ""},
      // Players 3 and 4 tie at rank 3 (positions 3 and 4): the lower index qualifies.
      {"qualifiers go by position within a tie", {{"1", 3}}, {1, 2, 3, 3, 5}, {}, "111  ", ""},
      {"flights are cumulative", {{"1", 1}, {"2", 2}, {"3", 1}}, {1, 2, 3, 4, 5}, {}, "1223 ", ""},
      {"Q2 without Q1 keeps only the P prizes", {{"P", 1}, {"2", 4}}, {1, 2, 3, 4}, {}, "P   ",
       kMsgQualifiersUndefined},
      {"Q3 without Q2", {{"1", 1}, {"3", 1}}, {1, 2, 3}, {}, "   ", kMsgQualifiersUndefined},
      {"a qualifier twice", {{"P", 1}, {"1", 1}, {"1", 2}}, {1, 2, 3}, {}, "P  ", "Q1 defined more than once"},
      // Player 2 (VL) is best of both: he takes V, L goes to the best other L (player 4).
      {"categories in priority order", {{"V", 1}, {"L", 1}}, {1, 2, 3, 4}, {"    ", "VL  ", "V   ", "L   "}, " V L",
       ""},
      {"a tied category prize rewards every eligible member", {{"W", 1}}, {1, 2, 2, 4}, {"", "w", "W", "W"}, " WW ",
       ""},
      // Category prizes start after the P places and skip players who already have a prize.
      {"category after P", {{"P", 2}, {"V", 2}}, {1, 2, 3, 4, 5}, {"V", "V", "", "V", "V"}, "PP VV", ""},
      {"missing players take nothing", {{"P", 5}}, {1, 0, 2}, {}, "P P", ""},
  };
  for (const PrizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Ranked r = Rank(c.ranks);
    std::vector<std::string> cat(1, "");
    for (std::size_t j = 0; j < c.ranks.size(); ++j) cat.push_back(j < c.categories.size() ? c.categories[j] : "    ");
    const PrizeAwards a = AwardPrizes(List(c.list), static_cast<int>(c.ranks.size()), r.rankTied, r.ranking, cat);
    EXPECT_EQ(Prizes(a), c.expected);
    EXPECT_EQ(a.Message, c.message);
  }
}

// A four-winner event ranks its directions one after another: the ranking arrays still hold the
// earlier, larger group's positions and ranks beyond the last ranking. Only the last counts.
TEST(SetPrizes, ReadsOnlyTheLastRanking) {
  // Players 1..4 North, 5..8 South; North ranked first, then South.
  Ranked north = Rank({1, 2, 3, 4, 0, 0, 0, 0});
  Ranked south = Rank({0, 0, 0, 0, 2, 1, 4, 3});
  std::vector<int> rankTied = north.rankTied;
  for (int j = 5; j <= 8; ++j) rankTied[j] = south.rankTied[j];
  // North's ranks are still there: player 1 keeps rank 1 from the earlier ranking.
  const std::vector<std::string> cat(9, "V");
  PrizeAwards a = AwardPrizes(List({{"P", 1}, {"1", 1}, {"V", 1}}), 8, rankTied, south.ranking, cat);
  EXPECT_EQ(Prizes(a), "    V1  ");
  a = AwardPrizes(List({{"P", 2}}), 8, rankTied, south.ranking, cat);
  EXPECT_EQ(Prizes(a), "    PP  ");
}

TEST(PrizeGrid, StoresPFirstThenOthersInRowOrder) {
  PrizeGrid g;
  g.category[1] = "v";   g.places[1] = "1";
  g.category[2] = "PX";  g.places[2] = "2";
  g.category[3] = " p "; g.places[3] = "3";
  // Row 4 blank: rows below it are checked and stored all the same.
  g.category[5] = "1";   g.places[5] = "255";
  EventRecord r;
  r.Prizes[7] = PrizeRow{"Z", 9};
  ASSERT_EQ(StorePrizeGrid(g, r).row, 0);
  const std::vector<std::pair<std::string, int>> want = {{"P", 3}, {"V", 1}, {"P", 2}, {"1", 255}};
  for (int i = 1; i <= kPrizeRows; ++i) {
    SCOPED_TRACE(i);
    const auto expected = i <= 4 ? want[static_cast<std::size_t>(i - 1)] : std::pair<std::string, int>{"", 0};
    EXPECT_EQ(r.Prizes[i].Category, expected.first);
    EXPECT_EQ(r.Prizes[i].Places, expected.second);
  }
  // The stored list comes back into the grid: code, and places when not 0.
  const PrizeGrid back = LoadPrizeGrid(r);
  EXPECT_EQ(back.category[1], "P");
  EXPECT_EQ(back.places[1], "3");
  EXPECT_EQ(back.places[5], "");
}

TEST(PrizeGrid, RefusesBadPlacesOnAnyRowAndStoresNothing) {
  struct Case {
    int row;
    std::string places;
    std::string message;
  };
  const std::vector<Case> cases = {
      {1, "x", "NonNumeric Number of Prizes on line 1"},
      {1, "", "NonNumeric Number of Prizes on line 1"},
      {2, "0", "Invalid Number of Prizes on line 2"},
      {2, "-1", "Invalid Number of Prizes on line 2"},
      {2, "256", "Invalid Number of Prizes on line 2"},   // does not fit its byte
      {2, "32768", "Invalid Number of Prizes on line 2"},
      {2, "1.5", "Invalid Number of Prizes on line 2"},
      {9, "abc", "NonNumeric Number of Prizes on line 9"},  // below a blank row
      {9, "300", "Invalid Number of Prizes on line 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.places + " on " + std::to_string(c.row));
    PrizeGrid g;
    g.category[1] = "P";
    g.places[1] = "3";
    g.category[c.row] = "L";
    g.places[c.row] = c.places;
    EventRecord r;
    r.Prizes[1] = PrizeRow{"Z", 9};
    const PrizeRefusal refusal = StorePrizeGrid(g, r);
    EXPECT_EQ(refusal.row, c.row);
    EXPECT_EQ(refusal.message, c.message);
    EXPECT_EQ(r.Prizes[1].Category, "Z");
  }
  // Places of a row without a category are not looked at.
  PrizeGrid g;
  g.places[3] = "junk";
  EXPECT_EQ(CheckPrizeGrid(g).row, 0);
}

TEST(PrizeGrid, Keys) {
  PrizeGrid g;
  int row = 20;
  for (int key : {int{'p'}, int{'x'}, 8}) EXPECT_TRUE(PrizeGridKey(g, row, 0, key));
  EXPECT_EQ(g.category[20], "p");
  EXPECT_TRUE(PrizeGridKey(g, row, 0, 127));
  EXPECT_TRUE(PrizeGridKey(g, row, 0, 127));  // empty: nothing happens
  EXPECT_EQ(g.category[20], "");
  EXPECT_TRUE(PrizeGridKey(g, row, 1, '7'));
  EXPECT_TRUE(PrizeGridKey(g, row, 1, 13));
  EXPECT_EQ(row, 1);  // from the last row back to the first
  EXPECT_TRUE(PrizeGridKey(g, row, 1, '4'));
  EXPECT_EQ(g.places[1], "4");
  EXPECT_TRUE(PrizeGridKey(g, row, 1, kPrizeDeleteKey));
  EXPECT_EQ(g.places[1], "");
  EXPECT_FALSE(PrizeGridKey(g, row, 1, 200));
  EXPECT_EQ(g.places[20], "7");
}

TEST(AwardFlags, OnlyPlayersOfTheLastRankingWithinTheRange) {
  MasterpointAwards a;
  a.Positions.resize(4);
  a.PositionOfPlayer.assign(6, 0);
  auto give = [&](int pos, int j, int local, double green, int passC) {
    a.Positions[static_cast<std::size_t>(pos)].Player = j;
    a.Positions[static_cast<std::size_t>(pos)].Local = local;
    a.Positions[static_cast<std::size_t>(pos)].Green = green;
    a.Positions[static_cast<std::size_t>(pos)].PassLocal[2] = passC;
    a.PositionOfPlayer[static_cast<std::size_t>(j)] = pos;
  };
  give(1, 1, 0, 0, 0);
  give(2, 2, 0, 1.5, 0);
  give(3, 5, 7, 0, 3);  // not in the last ranking
  const Ranked r = Rank({2, 1, 3, 0, 0});
  AwardFlags f;
  SetAwardFlags(a, r.ranking, 1, 5, f);
  EXPECT_TRUE(f.Green);
  EXPECT_FALSE(f.Local);
  EXPECT_FALSE(f.LocalC);
  // Flags are only ever set.
  f.Local = true;
  SetAwardFlags(a, r.ranking, 3, 5, f);
  EXPECT_TRUE(f.Local);
  EXPECT_TRUE(f.Green);
}

}  // namespace
}  // namespace marvolt
