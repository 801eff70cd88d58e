// Totals and ranking as every report runs them: GetTotals (which match-points every board first)
// and GetRanks over the whole field, for a club night of 20 players over 26 boards, a 72-section
// event, and a six-session event followed through its links.
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "scoring/modTotals.h"

namespace {

using namespace marvolt;

const int kScores[] = {420, 450, 170, 140, -50, -100, 620, 650, -420, 110, 200, -200, 500, 800, 1430, -1430,
                       0,   90,  120, 130, 150, 180, 100, -150, -300, 460, 480, 990, -620, -800, 1100, 300};

// Section event e: `tables` tables, four players a table, boards 1..boards with one line a table;
// line r is played by r (N), r + T (S), r + 2T (E) and r + 3T (W), the seats rotating by board so
// that players meet different opponents.
void PutSection(int e, int tables, int boards, int session, int seed) {
  EventRecord& r = Events(e);
  r = EventRecord{};
  r.EventNo = static_cast<int16_t>(e);
  r.EventKind = kKindOneWinner;
  r.SectionName = "S" + std::to_string(e);
  r.SessionNo = static_cast<int16_t>(session);
  r.SessionCount = 1;
  r.ComponentCount = 1;
  r.Components[1] = static_cast<int16_t>(e);
  r.TableCount = static_cast<int16_t>(tables);
  r.PlayerCount = static_cast<int16_t>(4 * tables);
  r.RoundCount = static_cast<uint8_t>(boards / 2);
  r.FirstBoard = 1;
  r.LastBoard = static_cast<uint8_t>(boards);
  r.BoardsPerSet = 2;
  for (int p = 1; p <= r.PlayerCount; ++p) r.PlayerNames[p] = "Player " + std::to_string(p);
  for (int b = 1; b <= boards; ++b) {
    r.BoardRows[b] = static_cast<int16_t>(tables);
    for (int row = 1; row <= tables; ++row) {
      TravellerRow& t = r.Travellers[b][row];
      const int k = (row + b) % tables;  // the seats rotate with the board
      t.North = static_cast<uint8_t>(k + 1);
      t.South = static_cast<uint8_t>(k + 1 + tables);
      t.East = static_cast<uint8_t>(k + 1 + 2 * tables);
      t.West = static_cast<uint8_t>(k + 1 + 3 * tables);
      t.Score = static_cast<int16_t>(kScores[(seed * 7 + row * 13 + b * 5) % 32]);
    }
  }
}

void Run(benchmark::State& state, int n) {
  int players = 0;
  for (auto _ : state) {
    EventTotals t = GetTotals(n, 0, 0, false);
    GetRanks(t, 1, t.PlayerCount, false);
    players = t.PlayerCount;
    benchmark::DoNotOptimize(t.RankTied.data());
  }
  state.counters["players"] = players;
}

void BM_TotalsClubNight(benchmark::State& state) {
  bench::FullHome home("marvolt-bench-totals");
  PutSection(1, 5, 26, 1, 0);  // 20 players, 26 boards
  Run(state, 1);
}
BENCHMARK(BM_TotalsClubNight)->Unit(benchmark::kMicrosecond);

// 72 sections of T tables over B boards: 7 tables and 28 boards (a club's section), and the
// largest a section holds (25 tables, 100 players, 50 boards: 7200 players in all).
void BM_Totals72Sections(benchmark::State& state) {
  bench::FullHome home("marvolt-bench-totals");
  const int tables = static_cast<int>(state.range(0)), boards = static_cast<int>(state.range(1));
  std::vector<int> sections;
  for (int e = 1; e <= kMaxComponents; ++e) {
    PutSection(e, tables, boards, 1, e);
    sections.push_back(e);
  }
  EventRecord& c = Events(100);
  c = EventRecord{};
  c.EventNo = 100;
  c.EventKind = kKindMultiSection;
  c.SessionCount = 1;
  for (int e : sections) c.Components[++c.ComponentCount] = static_cast<int16_t>(e);
  c.PlayerCount = static_cast<int16_t>(4 * tables * kMaxComponents);
  Run(state, 100);
}
BENCHMARK(BM_Totals72Sections)->Args({7, 28})->Args({25, 50})->Unit(benchmark::kMillisecond);

// Six sessions of twelve 25-table sections (1200 players a session, the most 72 components hold),
// each session's players kept in the same positions by the line movement, 26 boards a session.
void BM_TotalsSixSessions(benchmark::State& state) {
  bench::FullHome home("marvolt-bench-totals");
  constexpr int kSessions = 6, kSectionsPerSession = 12, kTables = 25;
  EventRecord& c = Events(100);
  c = EventRecord{};
  c.EventNo = 100;
  c.EventKind = kKindMultiSession;
  c.SessionCount = kSessions;
  c.LinkSaved = true;
  c.PlayerCount = kSectionsPerSession * 4 * kTables;
  int e = 0;
  for (int s = 1; s <= kSessions; ++s) {
    for (int q = 1; q <= kSectionsPerSession; ++q) {
      ++e;
      PutSection(e, kTables, 26, s, e);
      c.Components[++c.ComponentCount] = static_cast<int16_t>(e);
      if (q == 1) {
        EventRecord& first = Events(e);
        first.LinkSaved = true;
        for (int i = 1; i <= kSectionsPerSession; ++i)
          first.LinkRows[i] = {static_cast<uint8_t>(i), 1, 4 * kTables, static_cast<uint8_t>(i), 1, 4 * kTables};
      }
    }
  }
  SetCurrentEvent(100);
  Run(state, 100);
}
BENCHMARK(BM_TotalsSixSessions)->Unit(benchmark::kMillisecond);

}  // namespace
