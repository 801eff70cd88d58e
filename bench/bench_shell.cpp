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
