// Double-dummy analysis of a 36-board deal file: solved cold, and read back warm from the cache.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "handrecords/modDoubleDummy.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

// 36 shuffled deals (a fixed seed, so every run solves the same boards).
std::string ShuffledPbn36() {
  std::uint64_t seed = 20261213;
  const std::string ranks = "AKQJT98765432";
  std::string f;
  for (int b = 1; b <= 36; ++b) {
    std::vector<int> pack(52);
    for (int i = 0; i < 52; ++i) pack[static_cast<std::size_t>(i)] = i;
    for (int i = 51; i > 0; --i) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      std::swap(pack[static_cast<std::size_t>(i)], pack[static_cast<std::size_t>((seed >> 33) % static_cast<std::uint64_t>(i + 1))]);
    }
    std::string deal = "N:";
    for (int h = 0; h < 4; ++h) {
      std::vector<bool> held(52);
      for (int i = 0; i < 13; ++i) held[static_cast<std::size_t>(pack[static_cast<std::size_t>(13 * h + i)])] = true;
      for (int s = 0; s < 4; ++s) {
        for (int r = 0; r < 13; ++r)
          if (held[static_cast<std::size_t>(13 * s + r)]) deal += ranks[static_cast<std::size_t>(r)];
        if (s < 3) deal += '.';
      }
      if (h < 3) deal += ' ';
    }
    f += "[Board \"" + std::to_string(b) + "\"]\n[Deal \"" + deal + "\"]\n\n";
  }
  return f;
}

struct DealFile {
  fs::path folder = fs::temp_directory_path() / ("marvolt-bench-dd-" + std::to_string(::getpid()));
  fs::path file = folder / "club.pbn";
  DealFile() {
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary) << ShuffledPbn36();
  }
  ~DealFile() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

void BM_AnalyseDeals36Cold(benchmark::State& state) {
  DealFile d;
  for (auto _ : state) {
    fs::remove(DDCacheFileOf(d.file));
    auto hands = std::make_unique<HandSet>();
    std::vector<std::string> problems;
    auto a = std::make_unique<DealAnalysis>(AnalyseDealFile(d.file, *hands, problems));
    benchmark::DoNotOptimize(a->Boards[36].Tricks[0][0]);
  }
}
BENCHMARK(BM_AnalyseDeals36Cold)->Unit(benchmark::kMillisecond);

void BM_AnalyseDeals36Warm(benchmark::State& state) {
  DealFile d;
  {
    auto hands = std::make_unique<HandSet>();
    std::vector<std::string> problems;
    AnalyseDealFile(d.file, *hands, problems);
  }
  for (auto _ : state) {
    auto hands = std::make_unique<HandSet>();
    std::vector<std::string> problems;
    auto a = std::make_unique<DealAnalysis>(AnalyseDealFile(d.file, *hands, problems));
    benchmark::DoNotOptimize(a->Boards[36].Tricks[0][0]);
  }
}
BENCHMARK(BM_AnalyseDeals36Warm)->Unit(benchmark::kMicrosecond);

}  // namespace
