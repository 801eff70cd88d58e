// Reading a settings transfer file: every key of the transfer list taken from a saved file, and
// from the same file buried in a few thousand lines of notes.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/files.h"
#include "settings/modSettings.h"
#include "settings/modSettingsTransfer.h"

namespace {

using namespace marvolt;

std::string SavedTransferFile() { return ReadFileBytes(std::string(MARVOLT_FIXTURES) + "/fuzz/transfer-saved.ini"); }

void BM_ReadTransferValues(benchmark::State& state) {
  std::string text = SavedTransferFile();
  for (int i = 0; i < state.range(0); ++i) text += "; a note the club kept in the file\r\n";
  for (auto _ : state) {
    IniDocument ini = IniDocument::Parse(text);
    benchmark::DoNotOptimize(ReadTransferValues(ini));
  }
}
BENCHMARK(BM_ReadTransferValues)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
