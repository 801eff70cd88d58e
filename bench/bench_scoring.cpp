// Match-pointing: one board of a one-section event, one board of a 72-section event, and every
// board of a 72-section event in turn (what each report does before it adds up the totals).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "scoring/modMatchPoints.h"
#include "shell/EventRecord.h"

namespace {

using namespace marvolt;

// Scores a club sees on one board, spread over the lines so that a board has a few dozen
// different results.
const int kScores[] = {420, 450, 170, 140, -50, -100, 620, 650, -420, 110, 200, -200, 500, 800, 1430, -1430,
                       0,   90,  120, 130, 150, 180, 100, -150, -300, 460, 480, 990, -620, -800, 1100, 300};

struct Event {
  std::vector<std::unique_ptr<EventRecord>> sections;
  ScoringView view;

  Event(int sectionCount, int method) {
    for (int s = 0; s < sectionCount; ++s) {
      auto r = std::make_unique<EventRecord>();
      r->FirstBoard = 1;
      r->LastBoard = 50;
      for (int b = 1; b <= 50; ++b) {
        r->BoardRows[b] = 25;
        for (int row = 1; row <= 25; ++row)
          r->Travellers[b][row].Score = static_cast<int16_t>(kScores[(s * 7 + row * 13 + b * 5) % 32]);
      }
      view.Sections.push_back({s + 1, r.get()});
      sections.push_back(std::move(r));
    }
    view.Options.Scoring = method;
    view.Options.ButlerDrops = 0;
  }
};

void BM_OneBoardOneSection(benchmark::State& state) {
  Event e(1, static_cast<int>(state.range(0)));
  MatchPointTables t;
  for (auto _ : state) benchmark::DoNotOptimize(SetMatchPoints(e.view, 1, t));
}
BENCHMARK(BM_OneBoardOneSection)->Arg(kPairs)->Arg(kCrossImpsQ)->Arg(kButlerF)->Unit(benchmark::kMicrosecond);

void BM_OneBoard72Sections(benchmark::State& state) {
  Event e(72, static_cast<int>(state.range(0)));
  MatchPointTables t;
  for (auto _ : state) benchmark::DoNotOptimize(SetMatchPoints(e.view, 1, t));
}
BENCHMARK(BM_OneBoard72Sections)->Arg(kPairs)->Arg(kCrossImpsQ)->Arg(kButlerF)->Unit(benchmark::kMicrosecond);

void BM_FiftyBoards72Sections(benchmark::State& state) {
  Event e(72, kPairs);
  MatchPointTables t;
  for (auto _ : state)
    for (int b = 1; b <= 50; ++b) benchmark::DoNotOptimize(SetMatchPoints(e.view, b, t));
}
BENCHMARK(BM_FiftyBoards72Sections)->Unit(benchmark::kMillisecond);

}  // namespace
