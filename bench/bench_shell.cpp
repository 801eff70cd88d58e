// Building the event list from a full events file, and the start-up work before the main menu.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/secrets.h"
#include "settings/modSettings.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "shell/modStartup.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

struct FullHome {
  fs::path home = fs::temp_directory_path() / "marvolt-bench-shell";
  std::unique_ptr<FileSecretStore> secrets;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<EventStore> store;
  FullHome() {
    fs::remove_all(home);
    fs::create_directories(home);
    SetProgramFolder(home);
    secrets = std::make_unique<FileSecretStore>(home / "secrets");
    settings = std::make_unique<SettingsStore>(home / "settings.ini", secrets.get(), home);
    SetSettingsStore(settings.get());
    store = std::make_unique<EventStore>(home / "KVEvents.dat");
    SetStore(store.get());
    std::vector<std::pair<int, std::string>> images;
    for (int n = 1; n <= kMaxEvents; ++n) {
      EventRecord r;
      r.EventNo = static_cast<int16_t>(n);
      r.EventKind = kKindOneWinner;
      r.EventName = "Club Individual " + std::to_string(n);
      r.EventDate = "07/03/2026";
      r.TableCount = 7;
      r.PlayerCount = 28;
      r.FirstBoard = 1;
      r.LastBoard = 28;
      for (int p = 1; p <= 28; ++p) r.PlayerNames[p] = "Player " + std::to_string(p);
      images.emplace_back(n, EncodeEventRecord(r));
    }
    store->WriteSlots(images);
  }
  ~FullHome() {
    SetStore(nullptr);
    SetSettingsStore(nullptr);
    fs::remove_all(home);
  }
};

void BM_BuildEventListOfAFullFile(benchmark::State& state) {
  FullHome h;
  EventListTables list;
  for (auto _ : state) {
    list.Build();
    benchmark::DoNotOptimize(list.rows.size());
  }
}
BENCHMARK(BM_BuildEventListOfAFullFile)->Unit(benchmark::kMillisecond);

void BM_StartUpWorkWithAFullFile(benchmark::State& state) {
  FullHome h;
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
