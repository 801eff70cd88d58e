// The reports of a finished evening, written to their files as the results screen writes them:
// the ranks sheet, the travellers, the score cards and the club print, for a club night of 20
// players over 26 boards and for a 72-section event of 7 tables over 28 boards (2016 players).
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "reports/ReportWriter.h"
#include "reports/modClubPrint.h"
#include "reports/modReportFiles.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

// Event 1: the club night; event 100: the 72 sections under one multi-section event.
int PutEvent(int sections) {
  if (sections == 1) {
    bench::PutScoredSection(1, 5, 26, 1, 0);
    SetCurrentEvent(1);
    return 1;
  }
  EventRecord& c = Events(100);
  c = EventRecord{};
  c.EventNo = 100;
  c.EventKind = kKindMultiSection;
  c.SessionCount = 1;
  c.FirstBoard = 1;
  c.LastBoard = 28;
  for (int e = 1; e <= sections; ++e) {
    bench::PutScoredSection(e, 7, 28, 1, e);
    c.Components[++c.ComponentCount] = static_cast<int16_t>(e);
  }
  c.PlayerCount = static_cast<int16_t>(4 * 7 * sections);
  SetCurrentEvent(100);
  return 100;
}

template <class Write>
void Run(benchmark::State& state, const char* name, Write write) {
  bench::FullHome home("marvolt-bench-sheets");
  const int n = PutEvent(static_cast<int>(state.range(0)));
  const int fileType = static_cast<int>(state.range(1));
  const fs::path file = ReportFileName(name, n, fileType);
  for (auto _ : state) write(n, file, fileType);
  state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}

void BM_RanksSheet(benchmark::State& state) {
  Run(state, kReportRanks, [](int n, const fs::path& f, int type) { ReportRanks(n, f, type, RanksOptions{}); });
}
void BM_Travellers(benchmark::State& state) {
  Run(state, kReportTravellers, [](int n, const fs::path& f, int type) {
    TravellerOptions o;
    o.Session = 1;
    ReportTravellers(n, f, type, o);
  });
}
void BM_Scorecards(benchmark::State& state) {
  Run(state, kReportScorecards,
      [](int n, const fs::path& f, int type) { ReportScorecards(n, f, type, ScorecardOptions{}); });
}
void BM_ClubPrint(benchmark::State& state) {
  Run(state, "ClubPrint", [](int n, const fs::path& f, int type) {
    std::error_code ec;
    fs::remove(f, ec);  // each club print starts its own file
    ClubPrintOptions o;
    o.travellers.Session = 1;
    ReportClubPrint(n, f, type, o);
  });
}

// {sections, file type}: the club night and the 72 sections, in text and HTML.
#define SHEET_ARGS \
  ->Args({1, kFileTypeText})->Args({1, kFileTypeHTML})->Args({72, kFileTypeText})->Args({72, kFileTypeHTML})
BENCHMARK(BM_RanksSheet) SHEET_ARGS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Travellers) SHEET_ARGS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scorecards) SHEET_ARGS->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClubPrint) SHEET_ARGS->Unit(benchmark::kMillisecond);

}  // namespace
