// The events file: encoding, decoding, loading a full file and saving a large control event.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "shell/EventRecord.h"
#include "shell/modEvents.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

EventRecord FullRecord(int n) {
  EventRecord r;
  r.EventNo = static_cast<int16_t>(n);
  r.EventKind = kKindOneWinner;
  r.EventName = "Tuesday Individual " + std::to_string(n);
  r.ComponentCount = 1;
  r.Components[1] = static_cast<int16_t>(n);
  r.PlayerCount = 100;
  for (int p = 1; p <= 100; ++p) r.PlayerNames[p] = "Player Number " + std::to_string(p) + " Smith";
  for (int b = 1; b <= 50; ++b)
    for (int row = 1; row <= 25; ++row) r.Travellers[b][row].Score = static_cast<int16_t>(b * 10 + row);
  return r;
}

// Returns a path in a shared scratch folder and creates the folder first if it is absent.
fs::path ScratchFile(const char* name) {
  fs::path dir = fs::temp_directory_path() / "marvolt-bench";
  fs::create_directories(dir);
  return dir / name;
}

void BM_EncodeSlot(benchmark::State& state) {
  EventRecord r = FullRecord(1);
  // The image is sized to one slot and reused, so the loop times only the encoding into an
  // existing buffer.
  std::string image(kSlotSize, '\0');
  for (auto _ : state) {
    EncodeEventRecord(r, reinterpret_cast<uint8_t*>(image.data()));
    benchmark::DoNotOptimize(image.data());
  }
}
BENCHMARK(BM_EncodeSlot);

void BM_DecodeSlot(benchmark::State& state) {
  // One record is reused for every decode, so the loop times decoding into storage that already
  // exists.
  std::string image = EncodeEventRecord(FullRecord(1));
  EventRecord r;
  for (auto _ : state) {
    DecodeEventRecord(image, r);
    benchmark::DoNotOptimize(r.EventNo);
  }
}
BENCHMARK(BM_DecodeSlot);

void BM_ReadAllSlotsOfAFullFile(benchmark::State& state) {
  fs::path file = ScratchFile("full.dat");
  // The old file is removed so that the write starts from an empty file.
  fs::remove(file);
  {
    EventStore s(file);
    std::vector<std::pair<int, std::string>> images;
    for (int n = 1; n <= kMaxEvents; ++n) images.emplace_back(n, EncodeEventRecord(FullRecord(n)));
    s.WriteSlots(images);
  }
  EventStore s(file);
  // Each iteration reads every slot of the kMaxEvents slots written above.
  for (auto _ : state) benchmark::DoNotOptimize(s.ReadAllSlots());
  state.SetLabel("250 slots");
}
BENCHMARK(BM_ReadAllSlotsOfAFullFile)->Unit(benchmark::kMillisecond);

// What every command pays before it touches an event: opening the store of a full file.
void BM_ConstructEventStore(benchmark::State& state) {
  fs::path file = ScratchFile("construct.dat");
  for (auto _ : state) {
    EventStore s(file);
    benchmark::DoNotOptimize(&s);
  }
}
BENCHMARK(BM_ConstructEventStore)->Unit(benchmark::kMicrosecond);

// Opening the store and reading one event of a full file, as a command on one event does.
void BM_ConstructEventStoreAndLoadOneEvent(benchmark::State& state) {
  fs::path file = ScratchFile("loadone.dat");
  // The file is rebuilt full before timing, so each open sees every slot in use.
  fs::remove(file);
  {
    EventStore s(file);
    std::vector<std::pair<int, std::string>> images;
    for (int n = 1; n <= kMaxEvents; ++n) images.emplace_back(n, EncodeEventRecord(FullRecord(n)));
    s.WriteSlots(images);
  }
  for (auto _ : state) {
    EventStore s(file);
    // Event 125 sits in the middle of the 250 slots.
    benchmark::DoNotOptimize(s.LoadEvent(125));
  }
}
BENCHMARK(BM_ConstructEventStoreAndLoadOneEvent)->Unit(benchmark::kMicrosecond);

// Builds a multi-section control event in slot 73 whose 72 components are slots 1 to 72, each a
// full record. SetStore points the global LoadEvent and BackupEvent at this store. It is reset to
// null at the end so no later benchmark reaches a store that no longer exists.
void BM_BackupControlEventWith72Components(benchmark::State& state) {
  fs::path file = ScratchFile("control.dat");
  fs::remove(file);
  EventStore s(file);
  SetStore(&s);
  EventRecord c;
  c.EventNo = 73;
  c.EventKind = kKindMultiSection;
  c.ComponentCount = 72;
  for (int i = 1; i <= 72; ++i) c.Components[i] = static_cast<int16_t>(i);
  std::vector<std::pair<int, std::string>> images;
  for (int n = 1; n <= 72; ++n) images.emplace_back(n, EncodeEventRecord(FullRecord(n)));
  images.emplace_back(73, EncodeEventRecord(c));
  s.WriteSlots(images);
  // The control event must be in memory before BackupEvent can write it back.
  if (!LoadEvent(73)) state.SkipWithError("the control event did not open");
  for (auto _ : state) benchmark::DoNotOptimize(BackupEvent(73));
  SetStore(nullptr);
}
BENCHMARK(BM_BackupControlEventWith72Components)->Unit(benchmark::kMillisecond);

}  // namespace
