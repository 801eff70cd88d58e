// One keystroke of score entry, as the score screen handles Enter: the typed entry is interpreted,
// stored in its line and saved to the events file, and the board is match-pointed again over
// every section of a 72-section event. It must stay well inside the time between two keys of a
// fast typist.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "scoring/modMatchPoints.h"
#include "scoring/modScoreEntry.h"
#include "shell/EventRecord.h"
#include "shell/modEvents.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

constexpr int kSections = 72;
const int kScores[] = {420, 450, 170, 140, -50, -100, 620, 650, -420, 110, 200, -200, 500, 800, 1430, -1430};

// Event 1 lists sections 2..73: 50 boards of 25 lines each, every line scored.
void BuildEvent() {
  EventRecord& control = Events(1);
  control = EventRecord{};
  control.EventNo = 1;
  control.EventKind = kKindMultiSection;
  control.ComponentCount = kSections;
  for (int s = 1; s <= kSections; ++s) {
    const int n = s + 1;
    control.Components[s] = static_cast<int16_t>(n);
    EventRecord& r = Events(n);
    r = EventRecord{};
    r.EventNo = static_cast<int16_t>(n);
    r.EventKind = kKindOneWinner;
    r.FirstBoard = 1;
    r.LastBoard = 50;
    r.PlayerCount = 100;
    for (int b = 1; b <= 50; ++b) {
      r.BoardRows[b] = 25;
      for (int row = 1; row <= 25; ++row) {
        TravellerRow& t = r.Travellers[b][row];
        t.North = static_cast<uint8_t>(row);
        t.South = static_cast<uint8_t>(row + 25);
        t.East = static_cast<uint8_t>(row + 50);
        t.West = static_cast<uint8_t>(row + 75);
        t.Score = static_cast<int16_t>(kScores[(s * 7 + row * 13 + b * 5) % 16]);
      }
    }
  }
  SetCurrentEvent(1);
}

void BM_EnterAndRescore72Sections(benchmark::State& state) {
  fs::path dir = fs::temp_directory_path() / "marvolt-bench-entry";
  fs::remove_all(dir);
  fs::create_directories(dir);
  EventStore store(dir / "KVEvents.dat");
  SetStore(&store);
  BuildEvent();
  if (!BackupEvent(1)) state.SkipWithError("the events file could not be written");
  ScoreEntryOptions options;
  ScoreEntryState entry;
  WeightedBox box;
  const char* typed[] = {"4S=N", "100-", "3NX-2N", "420"};
  int k = 0;
  for (auto _ : state) {
    // Board 1 (love all), line 1 of the middle section: every entry changes the line.
    EntryOutcome out = EnterScoreInEvent(37, 1, 1, typed[k++ % 4], options, entry, box);
    benchmark::DoNotOptimize(out.Changed);
    benchmark::DoNotOptimize(SetMatchPoints(1));
  }
  SetStore(nullptr);
  fs::remove_all(dir);
}
BENCHMARK(BM_EnterAndRescore72Sections)->Unit(benchmark::kMillisecond);

}  // namespace
