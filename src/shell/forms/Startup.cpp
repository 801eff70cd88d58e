/*
 * Handles the program's start. TryInstanceLock takes a lock file in the data home so that a second
 * copy can be detected, and ContinueAlthoughRunning asks the user whether to go on anyway.
 * StartProgram converts the launch arguments, runs the BOS and common initialisation, then opens
 * the event menu, the event details screen or the main menu.
 */
#include "shell/forms/Startup.h"

#include "platform/dialogs.h"
#include "setup/forms/frmEventDetails.h"
#include "shell/forms/Shell.h"
#include "shell/modBOS.h"
#include "shell/modStartup.h"

namespace marvolt {

std::unique_ptr<QLockFile> TryInstanceLock(const std::filesystem::path& home) {
  auto lock = std::make_unique<QLockFile>(QString::fromStdString((home / "marvolt.lock").string()));
  lock->setStaleLockTime(0);  // a lock left by a crashed copy is recognised by its process id
  // A zero timeout makes this fail at once instead of waiting for the other copy to release the
  // lock.
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

bool ContinueAlthoughRunning() {
  return MsgBox("marvolt is already running on this PC - Do you wish to continue?", Buttons::YesNo, Icon::Warning,
                Answer::No) == Answer::Yes;
}

bool StartProgram(const QStringList& launchArguments) {
  std::vector<std::string> args;
  for (const QString& a : launchArguments) args.push_back(a.toStdString());
  if (BOSInitialise(args) == BOSInit::EndProgram) return false;
  CommonInitialise();
  // Only a BOS launch can skip the main menu; any other BOSStart result falls through to it.
  if (BOS().BOSMode) {
    BOSNext next = BOSStart();
    if (next == BOSNext::EventMenu) {
      Shell::instance().ShowEventMenu();
      return true;
    }
    if (next == BOSNext::EventDetails) {
      Shell::instance().OpenFromEventMenu(new frmEventDetails);
      return true;
    }
  }
  Shell::instance().ShowMainMenu();
  return true;
}

}  // namespace marvolt
