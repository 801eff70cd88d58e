#include "shell/forms/frmEventMenu.h"

#include <QLabel>
#include <functional>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "shell/modMenus.h"
#include "shell/modStartup.h"

// Screens of the open event join the menu as they become part of the program.
#if __has_include("setup/forms/frmSelectMovement.h")
#include "setup/forms/frmSelectMovement.h"
#define MARVOLT_HAS_SELECT_MOVEMENT 1
#endif
#if __has_include("setup/forms/frmEventDetails.h")
#include "setup/forms/frmEventDetails.h"
#define MARVOLT_HAS_EVENT_DETAILS 1
#endif
#if __has_include("setup/forms/frmNames.h")
#include "setup/forms/frmNames.h"
#define MARVOLT_HAS_NAMES 1
#endif
#if __has_include("reports/forms/frmPrinter.h")
#include "reports/forms/frmPrinter.h"
#define MARVOLT_HAS_PRINTER 1
#endif
#if __has_include("scoring/forms/frmScores.h")
#include "scoring/forms/frmScores.h"
#define MARVOLT_HAS_SCORES 1
#endif

namespace marvolt {

frmEventMenu::frmEventMenu(QWidget* parent) : MenuWindow(parent) {
  setObjectName("frmEventMenu");
  auto* layout = MenuLayout("EVENT MENU");

  struct Command {
    const char *name, *caption, *later;
  } commands[] = {
      {"cmdDetails", "Event Details", "Will open the event details"},
      {"cmdNames", "Player Names", "Will open names entry"},
      {"cmdSelectMovement", "Select Movement", "Will open the movement selection"},
      {"cmdLinks", "MultiSession Links", "Will open the links between sessions"},
      {"cmdScores", "Enter Scores", "Will open score entry"},
      {"cmdBridgeUnit", "", "Will open the table-terminal screen"},
      {"cmdProperties", "Properties", "Will open the players' properties"},
      {"cmdReports", "Reports", "Will open the results and reports"},
      // Reached from the results screen once it is part of the program.
      {"cmdPrinter", "Printer Settings", "Will open the printer settings"},
      {"cmdExitEvent", "Exit Event", nullptr},
  };
  for (const auto& c : commands) {
    auto* b = new QPushButton(c.caption, this);
    b->setObjectName(c.name);
    b->setMinimumHeight(36);
    if (c.later) b->setToolTip(c.later);
    layout->addWidget(b);
    buttons_[c.name] = b;
    available_[c.name] = c.later == nullptr;
  }
  buttons_["cmdBridgeUnit"]->setText(QString::fromStdString(Display().BridgeUnit.empty() ? "Bridgemate" : Display().BridgeUnit) +
                                     " Scoring");
  auto offer = [this](const char* name, std::function<QWidget*()> make) {
    available_[name] = true;
    buttons_[name]->setToolTip("");
    connect(buttons_[name], &QPushButton::clicked, this, [make] { Shell::instance().OpenFromEventMenu(make()); });
  };
#ifdef MARVOLT_HAS_SELECT_MOVEMENT
  offer("cmdSelectMovement", [] { return new frmSelectMovement; });
#endif
#ifdef MARVOLT_HAS_EVENT_DETAILS
  offer("cmdDetails", [] { return new frmEventDetails; });
#endif
#ifdef MARVOLT_HAS_NAMES
  offer("cmdNames", [] { return new frmNames; });
#endif
#ifdef MARVOLT_HAS_SCORES
  offer("cmdScores", [] { return new frmScores; });
#endif
#ifdef MARVOLT_HAS_PRINTER
  offer("cmdPrinter", [] { return new frmPrinter; });
#endif
  (void)offer;
  connect(buttons_["cmdExitEvent"], &QPushButton::clicked, this, &frmEventMenu::cmdExitEvent_Click);
  layout->addStretch();
  Refresh();
  resize(460, sizeHint().height());
}

void frmEventMenu::Refresh() {
  int n = CurrentEvent();
  int kind = n > 0 ? Events(n).EventKind : kKindNew;
  EventMenuState s = EventMenuEnabled(kind);
  const std::map<std::string, bool> allowed = {
      {"cmdDetails", s.cmdDetails},       {"cmdNames", s.cmdNames},
      {"cmdSelectMovement", s.cmdSelectMovement}, {"cmdLinks", s.cmdLinks},
      {"cmdScores", s.cmdScores},         {"cmdBridgeUnit", s.cmdBridgeUnit},
      {"cmdProperties", s.cmdProperties}, {"cmdReports", s.cmdReports},
      {"cmdPrinter", s.cmdReports},
      {"cmdExitEvent", s.cmdExitEvent}};
  for (auto& [name, button] : buttons_) button->setEnabled(allowed.at(name) && available_[name]);
  // The title as the event's opening made it (retrieve, the details screen's OK, a launching
  // program): rebuilding it here would replace theirs with the event list's form.
  setWindowTitle(QString::fromStdString(EventTitle()));
}

void frmEventMenu::showEvent(QShowEvent* e) {
  Refresh();
  MenuWindow::showEvent(e);
}

void frmEventMenu::cmdExitEvent_Click() {
  SetCurrentEvent(0);
  Leave();
  Shell::instance().ShowEventList();
}

}  // namespace marvolt
