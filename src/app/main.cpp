// marvolt: the program with its screens.
#include <QApplication>
#include <QStyleFactory>
#include <memory>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/qt/KeychainSecrets.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtPrinting.h"
#include "platform/qt/QtProgress.h"
#include "platform/qt/QtViewer.h"
#include "platform/secrets.h"
#include "platform/system.h"
#include "reports/modResults.h"
#include "settings/modSettings.h"
#include "shell/forms/Startup.h"
#include "shell/forms/frmSplash.h"
#include "shell/modEvents.h"

using namespace marvolt;

// The dialog, viewer, printing and progress services are set as globals pointing at locals of
// main. After the event loop they are cleared in reverse order, before those locals go out of
// scope.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setApplicationName("Marvolt Individual");
  QtDialogs dialogs;
  SetDialogs(&dialogs);
  QtViewer viewer;
  SetViewer(&viewer);
  QtPrinting printer;
  SetPrinting(&printer);
  QtProgress progressBar;
  SetProgress(&progressBar);
  // The reports the results screen offers.
  InstallReportRunners();

  // --home DIR chooses the data home; the other words are a launching program's parameters.
  std::optional<std::string> home;
  QStringList launch;
  QStringList args = QApplication::arguments();
  // Only "--home" followed by a value is taken out. A trailing "--home" with nothing after it, and
  // every other word, goes to launch in its order. If --home is given twice, the last value wins.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--home" && i + 1 < args.size()) home = args[++i].toStdString();
    else launch << args[i];
  }

  std::unique_ptr<SecretStore> secrets;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<QLockFile> lock;
  // The data home is resolved, prepared and locked before any settings store exists. If Guarded
  // reports failure, the program ends with exit code 1.
  bool ok = Guarded("Main", "modMain", Where::Module, [&] {
    auto folder = ResolveDataHome(home);
    PrepareDataHome(folder, DeliveredDataFolder());
    SetProgramFolder(folder);
    lock = TryInstanceLock(folder);
  });
  if (!ok) return 1;
  // Without the lock, another instance may be holding the data home. The user may still go on;
  // otherwise the program exits with 0.
  if (!lock && !ContinueAlthoughRunning()) return 0;
  // Secrets come from the keychain when KeychainSecretStore::Open returns one, else from a file
  // under the config folder. The settings store is given the raw pointer from secrets. Because
  // secrets is declared before settings, it is destroyed after it.
  ok = Guarded("Main", "modMain", Where::Module, [&] {
    auto config = XdgConfigHome() / "marvolt";
    secrets = KeychainSecretStore::Open();
    if (!secrets) secrets = std::make_unique<FileSecretStore>(config / "secrets");
    settings = std::make_unique<SettingsStore>(config / "settings.ini", secrets.get(), ProgramFolder());
    SetSettingsStore(settings.get());
  });
  if (!ok) return 1;

  // The splash has no parent. StartProgram runs only once the splash emits done, and a false
  // result quits the event loop.
  auto* splash = new frmSplash(2000);
  bool started = true;
  QObject::connect(splash, &frmSplash::done, [&] {
    started = StartProgram(launch);
    if (!started) QApplication::quit();
  });
  splash->show();
  int rc = QApplication::exec();
  SetStore(nullptr);
  SetSettingsStore(nullptr);
  SetProgress(nullptr);
  SetPrinting(nullptr);
  SetViewer(nullptr);
  SetDialogs(nullptr);
  // A refused start returns 0 rather than the event loop's code.
  return started ? rc : 0;
}
