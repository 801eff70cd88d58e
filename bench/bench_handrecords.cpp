// Hand records: reading a 36-board PBN file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "handrecords/modHandRecords.h"

namespace {

using namespace marvolt;

// 36 boards of a full PBN file (with the tags a dealing program writes), the deals rotated so that
// no two are alike.
std::string Pbn36() {
  const std::string hands[4] = {"AKQJ.AKQ.AKQ.AKQ", "T98.JT98.JT9.JT9", "765.765.8765.876", "432.432.432.5432"};
  const char compass[4] = {'N', 'E', 'S', 'W'};
  std::string f = "% PBN 2.1\n[Event \"Monday\"]\n";
  for (int b = 1; b <= 36; ++b) {
    f += "[Event \"Monday\"]\n[Site \"Club\"]\n[Date \"2026.03.07\"]\n";
    f += "[Board \"" + std::to_string(b) + "\"]\n[West \"\"]\n[North \"\"]\n[East \"\"]\n[South \"\"]\n";
    f += "[Dealer \"" + std::string(1, compass[(b - 1) % 4]) + "\"]\n[Vulnerable \"None\"]\n";
    f += "[Deal \"" + std::string(1, compass[b % 4]) + ":";
    for (int h = 0; h < 4; ++h) f += (h ? " " : "") + hands[(b + h) % 4];
    f += "\"]\n[Scoring \"\"]\n[Declarer \"\"]\n[Contract \"\"]\n[Result \"\"]\n\n";
  }
  return f;
}

void BM_ReadPbn36(benchmark::State& state) {
  const std::string file = Pbn36();
  for (auto _ : state) {
    auto hands = std::make_unique<HandSet>();
    SetDealPBN(file, "monday.pbn", *hands);
    benchmark::DoNotOptimize(hands->LastBoard);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadPbn36);

}  // namespace
