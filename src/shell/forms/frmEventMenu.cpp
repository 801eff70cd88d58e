/*
 * Builds the event menu, with one button per screen of the open event, each opening a fresh screen
 * through the Shell. Refresh enables a button only when EventMenuEnabled allows it for the open
 * event's kind and the button's screen is available. Refresh runs both on construction and on
 * every show, so returning from a screen picks up a changed kind or title. Exit Event records the
 * event being left, clears the current event and returns to the event list.
 */
#include "shell/forms/frmEventMenu.h"

#include <QLabel>
#include <functional>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/forms/frmReports.h"
#include "scoring/forms/frmScores.h"
#include "setup/forms/frmEventDetails.h"
#include "setup/forms/frmNames.h"
#include "setup/forms/frmProperties.h"
#include "setup/forms/frmSelectMovement.h"
#include "shell/forms/frmLink.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "shell/modMenus.h"
#include "shell/modStartup.h"

namespace marvolt {

frmEventMenu::frmEventMenu(QWidget* parent) : MenuWindow(parent) {
  setObjectName("frmEventMenu");
  auto* layout = MenuLayout("EVENT MENU");

  // A command with no screen yet carries a short tooltip and stays disabled.
  struct Command {
    const char *name, *caption, *later;
  } commands[] = {
      {"cmdDetails", "Event Details", nullptr},
      {"cmdNames", "Player Names", nullptr},
      {"cmdSelectMovement", "Select Movement", nullptr},
      {"cmdLinks", "MultiSession Links", nullptr},
      {"cmdScores", "Enter Scores", nullptr},
      {"cmdBridgeUnit", "", "Will open the table-terminal screen"},
      {"cmdProperties", "Properties", nullptr},
      {"cmdReports", "Reports", nullptr},
      {"cmdExitEvent", "Exit Event", nullptr},
  };
  for (const auto& c : commands) {
    auto* b = new QPushButton(c.caption, this);
    b->setObjectName(c.name);
    b->setMinimumHeight(36);
    // A command with a later note shows it as its tooltip and is marked unavailable, so Refresh
    // never enables it.
    if (c.later) b->setToolTip(c.later);
    layout->addWidget(b);
    buttons_[c.name] = b;
    available_[c.name] = c.later == nullptr;
  }
  // The scoring button's caption uses the display setting's unit name, falling back to a fixed
  // name when that setting is empty.
  buttons_["cmdBridgeUnit"]->setText(QString::fromStdString(Display().BridgeUnit.empty() ? "Bridgemate" : Display().BridgeUnit) +
                                     " Scoring");
  auto offer = [this](const char* name, std::function<QWidget*()> make) {
    // Each click calls make, so every visit opens a newly built screen.
    connect(buttons_[name], &QPushButton::clicked, this, [make] { Shell::instance().OpenFromEventMenu(make()); });
  };
  // A screen joins the menu with its include and one line here.
  offer("cmdSelectMovement", [] { return new frmSelectMovement; });
  offer("cmdDetails", [] { return new frmEventDetails; });
  offer("cmdNames", [] { return new frmNames; });
  offer("cmdProperties", [] { return new frmProperties; });
  offer("cmdScores", [] { return new frmScores; });
  offer("cmdReports", [] { return new frmReports; });
  offer("cmdLinks", [] { return new frmLink; });
  connect(buttons_["cmdExitEvent"], &QPushButton::clicked, this, &frmEventMenu::cmdExitEvent_Click);
  layout->addStretch();
  Refresh();
  resize(460, sizeHint().height());
}

void frmEventMenu::Refresh() {
  int n = CurrentEvent();
  // With no open event (n is 0), the kind used is the new-event kind.
  int kind = n > 0 ? Events(n).EventKind : kKindNew;
  EventMenuState s = EventMenuEnabled(kind);
  const std::map<std::string, bool> allowed = {
      {"cmdDetails", s.cmdDetails},       {"cmdNames", s.cmdNames},
      {"cmdSelectMovement", s.cmdSelectMovement}, {"cmdLinks", s.cmdLinks},
      {"cmdScores", s.cmdScores},         {"cmdBridgeUnit", s.cmdBridgeUnit},
      {"cmdProperties", s.cmdProperties}, {"cmdReports", s.cmdReports},
      {"cmdExitEvent", s.cmdExitEvent}};
  // allowed.at throws for a name missing from the map, so a command added to the constructor also
  // needs an entry here and a field in EventMenuState.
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
  // eventLeft lets the event list select this event's row when it next opens.
  Shell::instance().eventLeft = CurrentEvent();
  SetCurrentEvent(0);
  Leave();
  Shell::instance().ShowEventList();
}

}  // namespace marvolt
