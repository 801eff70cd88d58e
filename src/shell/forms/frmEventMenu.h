#pragma once
#include <map>
#include <string>

#include "shell/forms/Shell.h"

class QPushButton;

namespace marvolt {

// "EVENT MENU": every screen of the open event.
class frmEventMenu : public MenuWindow {
  Q_OBJECT
 public:
  explicit frmEventMenu(QWidget* parent = nullptr);
  // Re-reads the open event's kind and shows its current title (after a screen changed them).
  void Refresh();
  // Whether the screen behind a command is part of this version of the program.
  bool Available(const std::string& command) const { return available_.at(command); }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void cmdExitEvent_Click();
  std::map<std::string, QPushButton*> buttons_;
  std::map<std::string, bool> available_;  // the screen exists in this version
};

}  // namespace marvolt
