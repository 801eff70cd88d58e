// Start-up to the main menu shown, with a full events file (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/secrets.h"
#include "settings/modSettings.h"
#include "shell/forms/Shell.h"
#include "shell/forms/frmEventList.h"
#include "shell/forms/frmMainMenu.h"
#include "shell/modEvents.h"
#include "shell/modStartup.h"

namespace {

using namespace marvolt;
namespace fs = std::filesystem;

void FillEventsFile(const fs::path& file) {
  EventStore s(file);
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
    images.emplace_back(n, EncodeEventRecord(r));
  }
  s.WriteSlots(images);
}

void BM_StartUpToMainMenuShown(benchmark::State& state) {
  fs::path home = fs::temp_directory_path() / "marvolt-bench-startup";
  fs::remove_all(home);
  fs::create_directories(home);
  FillEventsFile(home / "KVEvents.dat");
  SetProgramFolder(home);
  FileSecretStore secrets(home / "secrets");
  SettingsStore settings(home / "settings.ini", &secrets, home);
  SetSettingsStore(&settings);
  ConsoleDialogs quiet(false);
  SetDialogs(&quiet);
  for (auto _ : state) {
    CommonInitialise();
    Shell::instance().ShowMainMenu();
    QApplication::processEvents();
    state.PauseTiming();
    Shell::instance().exiting = true;
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Shell::instance().exiting = false;
    state.ResumeTiming();
  }
  SetDialogs(nullptr);
  SetStore(nullptr);
  SetSettingsStore(nullptr);
  fs::remove_all(home);
}
BENCHMARK(BM_StartUpToMainMenuShown)->Unit(benchmark::kMillisecond);

void BM_EventListScreenOfAFullFile(benchmark::State& state) {
  fs::path home = fs::temp_directory_path() / "marvolt-bench-list";
  fs::remove_all(home);
  fs::create_directories(home);
  FillEventsFile(home / "KVEvents.dat");
  SetProgramFolder(home);
  FileSecretStore secrets(home / "secrets");
  SettingsStore settings(home / "settings.ini", &secrets, home);
  SetSettingsStore(&settings);
  EventStore store(home / "KVEvents.dat");
  SetStore(&store);
  for (auto _ : state) {
    frmEventList list;
    benchmark::DoNotOptimize(&list);
  }
  SetStore(nullptr);
  SetSettingsStore(nullptr);
  fs::remove_all(home);
}
BENCHMARK(BM_EventListScreenOfAFullFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
