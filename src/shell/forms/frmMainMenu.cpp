/*
 * Builds the main menu: three working commands, three disabled ones with tooltips, and Exit, all
 * stacked by AddCommand on the layout that MenuLayout returns. Individual Events leaves this menu
 * for the event list. The player database and the movement library open over the menu through the
 * Shell.
 */
#include "shell/forms/frmMainMenu.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/environment.h"
#include "players/forms/frmMembers.h"
#include "setup/forms/frmMoveLibrary.h"
#include "shell/modMenus.h"

namespace marvolt {

// layout_ must be set before the first call, which is why the constructor stores MenuLayout's
// result before adding any command.
QPushButton* frmMainMenu::AddCommand(const char* name, const char* caption) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(name);
  b->setMinimumHeight(36);
  layout_->addWidget(b);
  return b;
}

frmMainMenu::frmMainMenu(QWidget* parent) : MenuWindow(parent) {
  setObjectName("frmMainMenu");
  setWindowTitle(QString::fromStdString(MainMenuCaption()));
  QString icon = QString::fromStdString((ProgramFolder() / "Zeltan.ico").string());
  // The icon is set only when its file is in the program folder; otherwise the window keeps its
  // default icon.
  if (QFile::exists(icon)) setWindowIcon(QIcon(icon));

  auto* layout = MenuLayout("MAIN MENU");
  layout_ = layout;

  auto* scorer = AddCommand("cmdScorer", "Individual Events");
  connect(scorer, &QPushButton::clicked, this, &frmMainMenu::cmdScorer_Click);
  auto* members = AddCommand("cmdUpdateMembership", "Player Database");
  connect(members, &QPushButton::clicked, this, &frmMainMenu::cmdUpdateMembership_Click);
  auto* movements = AddCommand("cmdUpdateMovements", "Movement Library");
  connect(movements, &QPushButton::clicked, this, &frmMainMenu::cmdUpdateMovements_Click);
  struct Later {
    const char *name, *caption, *tip;
  } later[] = {
      {"cmdImportEvent", "Import/Export Event", "Will open the import and export of events"},
      {"cmdMasterpoints", "Masterpoints", "Will open the masterpoint direct-credit files and certificates"},
      {"cmdAdmin", "Administration", "Will open the administration tasks (backup, restore, settings transfer)"},
  };
  // These buttons stay disabled and connected to nothing, so their tooltip is all they show.
  for (const auto& l : later) {
    auto* b = AddCommand(l.name, l.caption);
    b->setEnabled(false);
    b->setToolTip(l.tip);
  }
  layout->addSpacing(8);
  auto* exitButton = AddCommand("cmdExit", "Exit");
  connect(exitButton, &QPushButton::clicked, this, &frmMainMenu::cmdExit_Click);
  layout->addStretch();
  // The button is both default and focused, so Enter opens the event list straight away.
  scorer->setDefault(true);
  scorer->setFocus();
  resize(460, sizeHint().height());
}

void frmMainMenu::cmdScorer_Click() {
  // This menu is left before the event list is shown, while the database and library commands open
  // their screens without leaving it.
  Leave();
  Shell::instance().ShowEventList();
}

void frmMainMenu::cmdUpdateMembership_Click() { Shell::instance().OpenFromMainMenu(new frmMembers); }

void frmMainMenu::cmdUpdateMovements_Click() { Shell::instance().OpenFromMainMenu(new frmMoveLibrary); }

// Exit goes through the Shell rather than closing only this window.
void frmMainMenu::cmdExit_Click() { Shell::instance().ExitProgram(); }

}  // namespace marvolt
