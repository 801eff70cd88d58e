// Printing a large text report: its pagination and its PDF.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "reports/PdfText.h"
#include "reports/modPrinting.h"

namespace {

using namespace marvolt;

// A travellers report of the size a big event gives: a block of 30 lines per board, boards
// separated by optional page ends and sessions by forced ones.
std::vector<std::string> Travellers(int boards) {
  std::vector<std::string> lines;
  for (int b = 1; b <= boards; ++b) {
    if (b > 1) lines.push_back(std::string(80, b % 36 == 1 ? ',' : '.'));
    for (int l = 0; l < 30; ++l)
      lines.push_back("Board " + std::to_string(b) + "   " + std::to_string(l) + "  4S   N  =   420      12.5   87.50");
  }
  return lines;
}

void BM_FilePaginate(benchmark::State& state) {
  const auto lines = Travellers(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FilePaginate(lines, 64));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_FilePaginate)->Arg(36)->Arg(360);

void BM_TextPdf(benchmark::State& state) {
  const auto pages = ReportPages(Travellers(static_cast<int>(state.range(0))), "Travellers", kPdfLinesPerPage);
  for (auto _ : state) benchmark::DoNotOptimize(TextPdf(pages, 9));
}
BENCHMARK(BM_TextPdf)->Arg(36)->Arg(360);

}  // namespace
