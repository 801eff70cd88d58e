#pragma once
// What the menus offer, decided in one place so the screens and their tests agree.
#include <string>

namespace marvolt {

struct EventMenuState {
  bool cmdDetails, cmdNames, cmdSelectMovement, cmdLinks, cmdScores, cmdBridgeUnit, cmdProperties, cmdReports,
      cmdExitEvent;
};

// The commands an event of this kind allows.
EventMenuState EventMenuEnabled(int eventKind);

// "Marvolt Individual 1.0.0. For support, please Email support@..."
std::string MainMenuCaption();

// "Confirm you wish to exit the program?" (Yes/No, No preselected, stop icon). True on Yes.
bool ConfirmExitProgram();

}  // namespace marvolt
