#pragma once
#include "shell/forms/Shell.h"

class QPushButton;
class QVBoxLayout;

namespace marvolt {

// "MAIN MENU": the event list, the player database, the movement library, import/export,
// masterpoints, administration and exit.
class frmMainMenu : public MenuWindow {
  Q_OBJECT
 public:
  explicit frmMainMenu(QWidget* parent = nullptr);

 private:
  QPushButton* AddCommand(const char* name, const char* caption);
  void cmdScorer_Click();
  void cmdUpdateMembership_Click();
  void cmdUpdateMovements_Click();
  void cmdExit_Click();
  QVBoxLayout* layout_ = nullptr;
};

}  // namespace marvolt
