// Totals and ranking as every report runs them: GetTotals (which match-points every board first)
// and GetRanks over the whole field, for a club night of 20 players over 26 boards, a 72-section
// event, and a six-session event followed through its links.
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "scoring/modTotals.h"

namespace {

using namespace marvolt;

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
  bench::PutScoredSection(1, 5, 26, 1, 0);  // 20 players, 26 boards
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
    bench::PutScoredSection(e, tables, boards, 1, e);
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
      bench::PutScoredSection(e, kTables, 26, s, e);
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
