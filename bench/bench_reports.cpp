// The report writer: a ranks-sized table of 2000 players written in each mode and closed to a
// file, and the fixed-width column helpers every text report calls for every cell.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/environment.h"
#include "reports/ReportWriter.h"
#include "reports/modReportFormat.h"
#include "settings/modSettings.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

// Unlike the other benchmark homes, it does not empty the folder first. The destructor removes the
// folder and ignores errors.
struct Scratch {
  fs::path dir = fs::temp_directory_path() / "marvolt-bench-reports";
  std::unique_ptr<SettingsStore> settings;
  Scratch() {
    fs::create_directories(dir);
    SetProgramFolder(dir);
    settings = std::make_unique<SettingsStore>(dir / "settings.ini", nullptr, dir);
    SetSettingsStore(settings.get());
  }
  ~Scratch() {
    SetSettingsStore(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_WriteRanksSizedReport(benchmark::State& state) {
  Scratch scratch;
  // The argument selects the output mode: text, HTML or CSV.
  int fileType = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // A new writer each iteration rewrites the same Ranks1.out, so every run covers opening,
    // writing and closing the file.
    ReportWriter w(fileType, ReportsFolder() / "Ranks1.out");
    w.PrintHTMHeader("Ranks", false);
    w.PrintTableStart(true);
    w.RowStart(RowColour::Heading);
    w.HdrCentre(" Pos ");
    // The heading is padded to 30 characters, the width of the name cells below it.
    w.HdrLeft(ExpandString("Name", 30, true));
    w.HdrCentre("  Score");
    w.HdrCentre("     %");
    w.PrintHeadings();
    w.RowEnd();
    for (int p = 1; p <= 2000; ++p) {
      w.RowStart(RowColour::Data);
      w.CellCentre(FormatPattern(std::to_string(p), "@@@@ "));
      // The name includes accented letters and punctuation, so padding and escaping run on more
      // than plain ASCII.
      w.CellLeft(ExpandString("Anne-Zoë O'Brontë & Co, " + std::to_string(p), 30, true));
      // The score runs from 1.25 up to 2500 at player 2000, and the percentage falls from 99.975
      // to 50.
      w.CellCentre(FormatNumberPattern(p * 1.25, "@@@@@@@"));
      w.CellCentre(FormatNumberPattern(100.0 - p / 40.0, "@@@@@@"));
      w.RowEnd();
    }
    w.TableEnd();
    w.PrintPrintedLine();
    w.PrintHTMFooter();
    w.Close();
  }
}
BENCHMARK(BM_WriteRanksSizedReport)->Arg(kFileTypeText)->Arg(kFileTypeHTML)->Arg(kFileTypeCSV);

void BM_FormatPattern(benchmark::State& state) {
  for (auto _ : state) {
    // Both calls run each iteration, so the time is for one text pattern and one number pattern
    // together.
    benchmark::DoNotOptimize(FormatPattern("Brontë", "!@@@@@@@@@@@@ = @@@"));
    benchmark::DoNotOptimize(FormatNumberPattern(56.125, "@@@@@@%"));
  }
}
BENCHMARK(BM_FormatPattern);

}  // namespace
