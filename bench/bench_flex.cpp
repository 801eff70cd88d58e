// The grid viewer's table at the size of a large player database: building and fitting it, a
// heading click that sorts it by a numeric column, and each text export.
#include <benchmark/benchmark.h>

#include <string>

#include "reports/modFlex.h"

namespace {

using namespace marvolt;

FlexTable PlayerSizedTable(int rows) {
  FlexTable t;
  t.FlexReset("Player List", 6, FlexColours{});
  t.FlexTitleRow("Player List 01/03/2026");
  t.FlexNewRow();
  for (const char* h : {"PID", "FIRSTNAME", "SURNAME", "TAG", "No", "M"}) t.FlexHeadingCell(h);
  for (int r = 0; r < rows; ++r) {
    t.FlexNewRow();
    // PIDs out of order so the sort has work to do.
    t.FlexCell(std::to_string((r * 7919) % rows + 1));
    t.FlexCell("Firstname" + std::to_string(r % 97));
    t.FlexCell("Surname, " + std::to_string(r % 1013));
    t.FlexCell("");
    t.FlexCell(std::to_string(100000 + r));
    t.FlexCell(r % 3 ? "Y" : "N");
  }
  return t;
}

void BM_FlexBuildAndResize(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    FlexTable t = PlayerSizedTable(rows);
    t.FlexResize(kFlexKeepAlignment);
    benchmark::DoNotOptimize(t.ColWidth(0));
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FlexBuildAndResize)->Arg(2000)->Arg(20000);

void BM_FlexSortNumericColumn(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  FlexTable base = PlayerSizedTable(rows);
  for (auto _ : state) {
    state.PauseTiming();
    FlexTable t = base;
    state.ResumeTiming();
    t.FlexHeadingClick(0);
    benchmark::DoNotOptimize(t.Text(2, 0));
  }
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FlexSortNumericColumn)->Arg(2000)->Arg(20000);

void BM_FlexExport(benchmark::State& state) {
  FlexTable t = PlayerSizedTable(20000);
  t.FlexResize(kFlexKeepAlignment);
  const int format = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::string out = format == 0 ? FlexToCSV(t) : format == 1 ? FlexToTxt(t, 2) : format == 2 ? FlexToHTM(t) : FlexToExcel(t);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * t.Rows());
}
// 0 CSV, 1 text, 2 web table, 3 spreadsheet
BENCHMARK(BM_FlexExport)->DenseRange(0, 3);

}  // namespace
