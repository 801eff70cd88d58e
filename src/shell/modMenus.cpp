/*
 * Decides which event commands are on for an event kind, builds the main menu caption and asks
 * before the program exits.
 */
#include "shell/modMenus.h"

#include "platform/dialogs.h"
#include "settings/SettingsTable.h"
#include "shell/EventRecord.h"
#include "shell/modStartup.h"

namespace marvolt {

EventMenuState EventMenuEnabled(int kind) {
  const bool moved = kind != kKindNew;
  const bool control = kind == kKindMultiSection || kind == kKindMultiSession;
  // A new event turns off names, scores, bridge unit, properties and reports, while details and
  // exit stay on; either control kind loses movement selection, and links need a multisession
  // event.
  return {true, moved, !control, kind == kKindMultiSession, moved, moved, moved, moved, true};
}

std::string MainMenuCaption() {
  return std::string(kProgramTitle) + " " + VersionText() + ". For support, please Email " +
         SupportMailbox();
}

bool ConfirmExitProgram() {
  return MsgBox("Confirm you wish to exit the program?", Buttons::YesNo, Icon::Critical, Answer::No) == Answer::Yes;
}

}  // namespace marvolt
