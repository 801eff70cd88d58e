// Building the event list from a full events file, and the start-up work before the main menu.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchData.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/secrets.h"
#include "settings/modSettings.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "shell/modStartup.h"

namespace {

using namespace marvolt;

using bench::FullHome;

void BM_BuildEventListOfAFullFile(benchmark::State& state) {
  FullHome h("marvolt-bench-shell");
  EventListTables list;
  for (auto _ : state) {
    list.Build();
    benchmark::DoNotOptimize(list.rows.size());
  }
}
BENCHMARK(BM_BuildEventListOfAFullFile)->Unit(benchmark::kMillisecond);

// What `events list` does on a full file of played events: a fresh store and list, then the rows.
void BM_ListAFullFileOfPlayedEvents(benchmark::State& state) {
  FullHome h("marvolt-bench-list");
  {
    std::vector<std::pair<int, std::string>> images;
    for (int n = 1; n <= kMaxEvents; ++n) {
      EventRecord r = Store().ReadSlot(n);
      for (int b = 1; b <= 28; ++b)
        for (int row = 1; row <= 7; ++row) r.Travellers[b][row].Score = static_cast<int16_t>(b * 10 + row);
      for (int p = 1; p <= 28; ++p) r.PlayerCategory[p] = "A";
      images.emplace_back(n, EncodeEventRecord(r));
    }
    Store().WriteSlots(images);
  }
  for (auto _ : state) {
    EventStore store(h.home / "KVEvents.dat");
    SetStore(&store);
    EventListTables list;
    list.Build();
    benchmark::DoNotOptimize(list.rows.size());
    SetStore(h.store.get());
  }
  state.SetLabel("250 slots");
}
BENCHMARK(BM_ListAFullFileOfPlayedEvents)->Unit(benchmark::kMillisecond);

void BM_StartUpWorkWithAFullFile(benchmark::State& state) {
  FullHome h("marvolt-bench-shell");
  ConsoleDialogs quiet(false);
  SetDialogs(&quiet);
  for (auto _ : state) {
    CommonInitialise();
    EventListTables list;  // what the first screen a director opens needs
    list.Build();
    benchmark::DoNotOptimize(list.rows.size());
  }
  SetDialogs(nullptr);
}
BENCHMARK(BM_StartUpWorkWithAFullFile)->Unit(benchmark::kMillisecond);

}  // namespace
