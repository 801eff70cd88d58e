// Double-dummy analysis of a 36-board deal file: solved cold, and read back warm from the cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchData.h"
#include "handrecords/modDoubleDummy.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

// Each process gets its own folder, named by its process ID, so two benchmark runs at once never
// share a deal file or its cache. The constructor writes the 36 shuffled boards, and the
// destructor removes the folder and ignores any error through the error code.
struct DealFile {
  fs::path folder = fs::temp_directory_path() / ("marvolt-bench-dd-" + std::to_string(::getpid()));
  fs::path file = folder / "club.pbn";
  DealFile() {
    fs::create_directories(folder);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // any analysis opens the file.
    std::ofstream(file, std::ios::binary) << bench::ShuffledPbn(36);
  }
  ~DealFile() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

void BM_AnalyseDeals36Cold(benchmark::State& state) {
  DealFile d;
  for (auto _ : state) {
    // Deleting the cache file before each solve keeps every iteration cold. A missing file just
    // makes remove return false.
    fs::remove(DDCacheFileOf(d.file));
    auto hands = std::make_unique<HandSet>();
    std::vector<std::string> problems;
    auto a = std::make_unique<DealAnalysis>(AnalyseDealFile(d.file, *hands, problems));
    // Reading the last board's result keeps the analysis from being optimised away.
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
