// marvolt: the program with its screens.
#include <QApplication>
#include <QMainWindow>
#include <QStyleFactory>
#include <memory>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/qt/KeychainSecrets.h"
#include "platform/qt/QtDialogs.h"
#include "platform/secrets.h"
#include "platform/system.h"
#include "settings/modSettings.h"
#include "settings/modSettingsTransfer.h"
#include "shell/modEvents.h"

using namespace marvolt;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setApplicationName("Marvolt Individual");
  QtDialogs dialogs;
  SetDialogs(&dialogs);

  std::optional<std::string> home;
  QStringList args = QApplication::arguments();
  for (int i = 1; i + 1 < args.size(); ++i)
    if (args[i] == "--home") home = args[i + 1].toStdString();

  std::unique_ptr<EventStore> store;
  std::unique_ptr<SecretStore> secrets;
  std::unique_ptr<SettingsStore> settings;
  bool ok = Guarded("Main", "modMain", Where::Module, [&] {
    auto folder = ResolveDataHome(home);
    PrepareDataHome(folder, DeliveredDataFolder());
    SetProgramFolder(folder);
    auto config = XdgConfigHome() / "marvolt";
    secrets = KeychainSecretStore::Open();
    if (!secrets) secrets = std::make_unique<FileSecretStore>(config / "secrets");
    settings = std::make_unique<SettingsStore>(config / "settings.ini", secrets.get(), folder);
    SetSettingsStore(settings.get());
    store = std::make_unique<EventStore>(CheckDataFileLocations().eventsFile);
    SetStore(store.get());
  });
  if (!ok) return 1;

  QMainWindow window;
  window.setWindowTitle("Marvolt Individual");
  window.resize(800, 600);
  window.show();
  int rc = QApplication::exec();
  SetStore(nullptr);
  SetSettingsStore(nullptr);
  SetDialogs(nullptr);
  return rc;
}
