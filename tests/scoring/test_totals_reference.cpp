// Totals, percentages and ranks of random events checked against a second, deliberately plain
// working of the same rules written here from scratch: it shares nothing with the totals module
// but the event records and the line values, tops and datums that match-pointing stores.
//
// The plain working follows the rules step by step, in Singles where the program keeps Singles:
//  - first pass over the sections in list order, boards in order, lines in order: ordinary
//    lines add their values, tops and a board; every line with a result marks its players
//    present; aggregate players not present on a board get its datum (added for the North
//    starters 1..TableCount of their section, subtracted for the others); the aggregate method
//    walks every section over the boards of the longest one;
//  - second pass over the assigned percentages (code 10000 and above), each player's correction
//    worked from his totals as they stand at that line;
//  - totals to 2 decimals; factoring of ButlerF / CrossImpsF / CrossImpsQ only when the counts
//    differ, exact in hundredths; aggregate credit added; adjustments added when any is set;
//  - percent = (total + carry-forward) / maximum x 100 for match points (maximum 0: the sum,
//    shown on a maximum of 100), total + carry-forward otherwise;
//  - ranks: missing players take none; the others are sorted descending and each takes the
//    first position holding his exact key; positions of a tie in ascending index.
// Decimal rounding reads a binary number as its shortest decimal text and rounds that text.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "scoring/modMatchPoints.h"
#include "scoring/modTotals.h"
#include "setup/modProperties.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

// ---------------------------------------------------------------------------------------------
// Plain decimal rounding of the shortest text of x.

enum class Tie { Away, Up, Down };

template <class T>
double RoundText(T x, int k, Tie tie) {
  char buf[128];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  std::string s(buf, res.ptr);
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  const std::size_t dot = s.find('.');
  const std::string whole = dot == std::string::npos ? s : s.substr(0, dot);
  const std::string frac = dot == std::string::npos ? "" : s.substr(dot + 1);
  if (static_cast<int>(frac.size()) <= k) return static_cast<double>(x);
  int64_t n = 0;
  for (char c : whole + frac.substr(0, static_cast<std::size_t>(k))) n = n * 10 + (c - '0');
  const int first = frac[static_cast<std::size_t>(k)] - '0';
  const bool rest = frac.find_first_not_of('0', static_cast<std::size_t>(k) + 1) != std::string::npos;
  bool more;  // larger magnitude
  if (first != 5 || rest) more = first >= 5;
  else if (tie == Tie::Away) more = true;
  else if (tie == Tie::Up) more = !negative;
  else more = negative;
  if (more) ++n;
  double scale = 1;
  for (int i = 0; i < k; ++i) scale *= 10;
  const double v = static_cast<double>(n) / scale;
  return negative ? -v : v;
}

float Dec2(float x) { return static_cast<float>(RoundText(x, 2, Tie::Away)); }

// ---------------------------------------------------------------------------------------------
// The plain working.

struct Plain {
  int players = 0;
  std::vector<float> total, unfactored, adjust, carry, percent, agg;
  std::vector<int> max, boards, sitOut, rank;
  std::vector<char> missing;
  std::vector<int> compRanked, equalCompRank;
  bool hasAdjust = false, hasCarry = false;
  int maxBoards = 0;
};

Plain Work(const std::vector<int>& sectionEvents, int method, const MatchPointTables& tables) {
  Plain w;
  std::vector<int> offset;
  for (int e : sectionEvents) {
    offset.push_back(w.players);
    w.players += Events(e).PlayerCount;
  }
  const auto n = static_cast<std::size_t>(w.players) + 1;
  w.total.assign(n, 0);
  w.adjust.assign(n, 0);
  w.carry.assign(n, 0);
  w.percent.assign(n, 0);
  w.agg.assign(n, 0);
  w.max.assign(n, 0);
  w.boards.assign(n, 0);
  w.sitOut.assign(n, 0);
  w.rank.assign(n, 0);
  w.missing.assign(n, 0);

  int longest = 0;
  for (int e : sectionEvents) longest = std::max<int>(longest, Events(e).LastBoard);
  auto boardsOf = [&](const EventRecord& r) { return method == kAggregate ? longest : static_cast<int>(r.LastBoard); };
  // Lines of a board the section does not play are not scored.
  auto linesOf = [](const EventRecord& r, int b) { return b <= r.LastBoard ? static_cast<int>(r.BoardRows[b]) : 0; };

  // First pass.
  for (std::size_t i = 0; i < sectionEvents.size(); ++i) {
    const int e = sectionEvents[i];
    const EventRecord& r = Events(e);
    for (int b = 1; b <= boardsOf(r); ++b) {
      std::vector<char> present(static_cast<std::size_t>(r.PlayerCount) + 1, 0);
      for (int row = 1; row <= linesOf(r, b); ++row) {
        const TravellerRow& line = r.Travellers[b][row];
        if (line.Score == 1) continue;
        const int seated[4] = {line.North, line.South, line.East, line.West};
        const LineValue v = tables.LineResults(e, b, row);
        for (int k = 0; k < 4; ++k) {
          if (seated[k] == 0) continue;
          present[static_cast<std::size_t>(seated[k])] = 1;
          if (line.Score >= 10000) continue;
          const int j = offset[i] + seated[k];
          w.total[j] += k < 2 ? v.NS : v.EW;
          w.max[j] += tables.BoardTop(b);
          w.boards[j] += 1;
        }
      }
      if (method != kAggregate) continue;
      for (int p = 1; p <= r.PlayerCount; ++p)
        if (!present[static_cast<std::size_t>(p)])
          w.sitOut[offset[i] + p] += p <= r.TableCount ? tables.BoardDatum(b) : -tables.BoardDatum(b);
    }
  }

  // Second pass.
  for (std::size_t i = 0; i < sectionEvents.size(); ++i) {
    const int e = sectionEvents[i];
    const EventRecord& r = Events(e);
    for (int b = 1; b <= boardsOf(r); ++b) {
      const int top = tables.BoardTop(b);
      for (int row = 1; row <= linesOf(r, b); ++row) {
        const TravellerRow& line = r.Travellers[b][row];
        if (line.Score < 10000) continue;
        const int nsPct = (line.Score - 10000) / 100;
        const int ewPct = line.Score % 100;
        const int seated[4] = {line.North, line.South, line.East, line.West};
        const LineValue lv = tables.LineResults(e, b, row);
        for (int k = 0; k < 4; ++k) {
          if (seated[k] == 0) continue;
          const int j = offset[i] + seated[k];
          const int p = k < 2 ? nsPct : ewPct;
          const float v = k < 2 ? lv.NS : lv.EW;
          float c = 0;
          if (method == kPairs || method == kUSPairs) {
            if (w.max[j] > 0) {
              const float rate = w.total[j] / static_cast<float>(w.max[j]);
              if ((p > 59 && rate > p / 100.0) || (p < 41 && rate < p / 100.0)) {
                const float credit = rate * static_cast<float>(top);
                c = static_cast<float>(RoundText(credit, 4, credit > top / 2.0 ? Tie::Up : Tie::Down)) - v;
              }
            }
          } else if (method != kAggregate) {
            if (w.boards[j] > 0) {
              const float a = w.total[j] / static_cast<float>(w.boards[j]);
              if ((p > 59 && a > 2) || (p < 41 && a < -2)) c = static_cast<float>(RoundText(a, 4, Tie::Away)) - v;
            }
          }
          w.total[j] += v + c;
          w.max[j] += top;
          w.boards[j] += 1;
        }
      }
    }
  }
  for (int j = 1; j <= w.players; ++j) w.total[j] = Dec2(w.total[j]);

  // Factoring.
  w.unfactored = w.total;
  bool differ = false;
  for (int j = 1; j <= w.players; ++j) {
    w.maxBoards = std::max(w.maxBoards, w.boards[j]);
    if (w.boards[j] != w.boards[1]) differ = true;
  }
  if (differ && (method == kButlerF || method == kCrossImpsF || method == kCrossImpsQ)) {
    for (int j = 1; j <= w.players; ++j) {
      if (w.boards[j] == 0) continue;
      // hundredths x most boards / own boards, half away from zero.
      const int64_t h = static_cast<int64_t>(RoundText(w.total[j], 2, Tie::Away) * 100 + (w.total[j] < 0 ? -0.5 : 0.5));
      const int64_t num = h * w.maxBoards;
      int64_t q = (num < 0 ? -num : num) / w.boards[j];
      if (2 * ((num < 0 ? -num : num) % w.boards[j]) >= w.boards[j]) ++q;
      w.total[j] = static_cast<float>(static_cast<double>(num < 0 ? -q : q) / 100);
    }
  }
  if (method == kAggregate)
    for (int j = 1; j <= w.players; ++j) w.total[j] += static_cast<float>(w.sitOut[j]);

  // Properties.
  for (std::size_t i = 0; i < sectionEvents.size(); ++i) {
    const EventRecord& r = Events(sectionEvents[i]);
    for (int p = 1; p <= r.PlayerCount; ++p) {
      const int j = offset[i] + p;
      w.adjust[j] = r.PlayerAdjust[p];
      if (r.PlayerAdjust[p] != 0) w.hasAdjust = true;
      w.carry[j] = r.PlayerCarry[p];
      if (r.PlayerCarry[p] != 0) w.hasCarry = true;
      w.missing[j] = r.PlayerMissing[p] != 0;
    }
  }
  if (w.hasAdjust)
    for (int j = 1; j <= w.players; ++j) w.total[j] += w.adjust[j];

  // Percents.
  for (int j = 1; j <= w.players; ++j) {
    if (method != kPairs && method != kUSPairs) {
      w.percent[j] = w.total[j] + w.carry[j];
    } else if (w.max[j] != 0) {
      w.percent[j] = (w.total[j] + w.carry[j]) / static_cast<float>(w.max[j]) * 100;
    } else {
      w.percent[j] = w.total[j] + w.carry[j];
      w.max[j] = 100;
    }
  }
  return w;
}

// Ranks players (ascending indices) of a plain working.
void Rank(Plain& w, const std::vector<int>& players, int method) {
  std::vector<float> sorted;
  for (int j : players)
    if (!w.missing[j]) sorted.push_back(w.percent[j]);
  std::sort(sorted.begin(), sorted.end(), [](float a, float b) { return a > b; });
  const int m = static_cast<int>(sorted.size());
  w.compRanked.assign(static_cast<std::size_t>(m) + 1, 0);
  w.equalCompRank.assign(static_cast<std::size_t>(m) + 1, 0);
  for (int j : players) {
    w.rank[j] = 0;
    if (w.missing[j]) continue;
    int r = 1;
    while (sorted[static_cast<std::size_t>(r - 1)] != w.percent[j]) ++r;
    w.rank[j] = r;
    w.compRanked[static_cast<std::size_t>(r + w.equalCompRank[r])] = j;
    ++w.equalCompRank[static_cast<std::size_t>(r)];
  }
  if (method != kAggregate) return;
  for (int j : players) {
    if (w.missing[j]) continue;
    const int r = w.rank[j];
    const int t = w.equalCompRank[static_cast<std::size_t>(r)];
    const double value = (m - (r + 0.5 * (t - 1))) / m * 100;
    w.agg[j] = static_cast<float>(RoundText(value, 2, Tie::Away));
  }
}

// ---------------------------------------------------------------------------------------------
// Random events.

struct Shape {
  std::vector<int> sections;  // event numbers of the sections
  int eventNo = 0;            // the event totalled
  int method = kPairs;
};

Shape RandomEvent(std::mt19937& rng) {
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto chance = [&](int percent) { return pick(1, 100) <= percent; };
  Shape shape;
  shape.method = pick(0, 7);
  const int sectionCount = pick(1, 3);
  for (int e = 1; e <= sectionCount; ++e) {
    test::SectionSetup setup;
    setup.section = std::string(1, static_cast<char>('A' + e - 1));
    setup.tables = pick(1, 5);
    setup.players = 4 * setup.tables + pick(0, 1);  // an odd player out now and then
    setup.lastBoard = pick(1, 6);
    EventRecord& r = test::PutSection(e, setup);
    r.Scoring = static_cast<uint8_t>(shape.method);
    shape.sections.push_back(e);
    // Scores from a short list so that ties are common.
    static const int kScores[] = {620, 420, 170, 140, 110, 100, 50, -50, -100, -200, -300, -500, -800, 1430, 2210};
    static const int kPercents[] = {60, 40, 50, 0, 35, 65, 55, 45, 70, 30};
    for (int b = 1; b <= setup.lastBoard; ++b) {
      std::vector<int> order(static_cast<std::size_t>(r.PlayerCount));
      for (int p = 1; p <= r.PlayerCount; ++p) order[static_cast<std::size_t>(p - 1)] = p;
      std::shuffle(order.begin(), order.end(), rng);
      const int lines = pick(0, r.PlayerCount / 4);
      r.BoardRows[b] = static_cast<int16_t>(lines);
      for (int row = 1; row <= lines; ++row) {
        TravellerRow& t = r.Travellers[b][row];
        const int* four = &order[static_cast<std::size_t>(4 * (row - 1))];
        t.North = static_cast<uint8_t>(four[0]);
        t.South = static_cast<uint8_t>(four[1]);
        t.East = static_cast<uint8_t>(four[2]);
        t.West = static_cast<uint8_t>(four[3]);
        const int kind = pick(1, 100);
        if (kind <= 12) {
          t.Score = kScoreNoResult;
        } else if (kind <= 30) {
          const int nsPct = kPercents[pick(0, 9)];
          const int ewPct = chance(70) ? 100 - nsPct : kPercents[pick(0, 9)];
          t.Score = static_cast<int16_t>(chance(10) ? 10000 : 10000 + 100 * nsPct + ewPct);
        } else if (kind <= 33 && shape.method <= kUSPairs) {
          t.Score = static_cast<int16_t>(kScores[pick(0, 14)] - 20000);  // fouled
        } else {
          t.Score = static_cast<int16_t>(kScores[pick(0, 14)]);
        }
      }
    }
    for (int p = 1; p <= r.PlayerCount; ++p) {
      if (chance(8)) r.PlayerAdjust[p] = static_cast<float>(pick(-300, 300)) / 100;
      if (chance(8)) r.PlayerCarry[p] = static_cast<float>(pick(-500, 7000)) / 100;
      if (chance(6)) r.PlayerMissing[p] = kMissingMark;
    }
  }
  if (sectionCount == 1 && chance(50)) {
    shape.eventNo = 1;
    Events(1).SimpleMPs = chance(40);
    Events(1).ButlerDrops = static_cast<uint8_t>(pick(0, 5));
  } else {
    EventRecord& c = test::PutControlEvent(10, kKindMultiSection, shape.sections);
    c.Scoring = static_cast<uint8_t>(shape.method);
    c.SimpleMPs = chance(40);
    c.ButlerDrops = static_cast<uint8_t>(pick(0, 5));
    shape.eventNo = 10;
  }
  return shape;
}

using TotalsReference = test::HomeTest;

TEST_F(TotalsReference, RandomEventsAgreeWithThePlainWorking) {
  std::mt19937 rng(20261213);
  MatchPointTables tables;
  for (int round = 0; round < 300; ++round) {
    const Shape shape = RandomEvent(rng);
    const bool exclude = round % 7 == 3;
    EventTotals t = GetTotals(shape.eventNo, 0, 0, exclude, tables);
    if (exclude)
      for (int e : shape.sections) Events(e).PlayerAdjust.fill(0);
    Plain w = Work(shape.sections, shape.method, tables);
    ASSERT_EQ(t.PlayerCount, w.players);

    std::vector<int> everyone;
    for (int j = 1; j <= w.players; ++j) everyone.push_back(j);
    // Every other round ranks a scattered set of players instead of the whole field.
    std::vector<int> group = everyone;
    if (round % 2 == 1) {
      group.clear();
      for (int j = 1; j <= w.players; ++j)
        if (std::uniform_int_distribution<int>(0, 2)(rng) != 0) group.push_back(j);
    }
    const Ranking& ranks = GetRanks(t, group, false);
    Rank(w, group, shape.method);

    const std::string where = "round " + std::to_string(round) + " method " + std::to_string(shape.method);
    EXPECT_EQ(t.HasAdjust, w.hasAdjust) << where;
    EXPECT_EQ(t.HasCarry, w.hasCarry) << where;
    EXPECT_EQ(t.MaxBoardsPlayed, w.maxBoards) << where;
    for (int j = 1; j <= w.players; ++j) {
      const std::string who = where + " player " + std::to_string(j);
      EXPECT_EQ(t.TotalScore[j], w.total[j]) << who;
      EXPECT_EQ(t.UnfactoredTotal[j], w.unfactored[j]) << who;
      EXPECT_EQ(t.MaxScore[j], w.max[j]) << who;
      EXPECT_EQ(t.BoardsPlayed[j], w.boards[j]) << who;
      EXPECT_EQ(t.SitOutCredit[j], w.sitOut[j]) << who;
      EXPECT_EQ(t.CarryForward[j], w.carry[j]) << who;
      EXPECT_EQ(t.Percent[j], w.percent[j]) << who;
      EXPECT_EQ(t.RankTied[j], w.rank[j]) << who;
      if (shape.method == kAggregate) {
        EXPECT_EQ(t.AggPercent[j], w.agg[j]) << who;
      }
    }
    EXPECT_EQ(ranks.CompRanked, w.compRanked) << where;
    EXPECT_EQ(ranks.EqualCompRank, w.equalCompRank) << where;
    if (::testing::Test::HasFailure()) break;  // one event's worth of differences is enough to read
  }
}

}  // namespace
}  // namespace marvolt
