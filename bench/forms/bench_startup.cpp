// Start-up to the main menu shown, with a full events file (offscreen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "../BenchData.h"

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

void BM_StartUpToMainMenuShown(benchmark::State& state) {
  bench::FullHome h("marvolt-bench-startup");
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
}
BENCHMARK(BM_StartUpToMainMenuShown)->Unit(benchmark::kMillisecond);

// Times building and destroying one frmEventList over the full events file that FullHome sets up.
// DoNotOptimize keeps the construction from being dropped.
void BM_EventListScreenOfAFullFile(benchmark::State& state) {
  bench::FullHome h("marvolt-bench-list");
  for (auto _ : state) {
    frmEventList list;
    benchmark::DoNotOptimize(&list);
  }
}
BENCHMARK(BM_EventListScreenOfAFullFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The platform is set before QApplication is built, because the plugin is chosen when it is
  // constructed. This lets every benchmark create widgets with no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
