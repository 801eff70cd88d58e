/*
 * Shows one menu window at a time and moves the user between the program's screens. MenuWindow
 * gives menus a titled column, lets Enter click a button, and makes the close box ask before
 * ending the program unless Leave() or an exit is under way. The Shell singleton builds each menu
 * when it is needed. The menu pointers are QPointers, which become null once a menu deletes itself
 * on close. A screen opened in a menu's place is deleted on close, and its destruction brings the
 * menu back unless the program is exiting.
 */
#include "shell/forms/Shell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/FormPosition.h"
#include "shell/forms/frmEventList.h"
#include "shell/forms/frmEventMenu.h"
#include "shell/forms/frmMainMenu.h"
#include "shell/modMenus.h"
#include "shell/modStartup.h"

namespace marvolt {

// Each close destroys the menu, so the Show methods build a new one next time.
MenuWindow::MenuWindow(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_DeleteOnClose); }

QVBoxLayout* MenuWindow::MenuLayout(const QString& title) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 24, 40, 24);
  layout->setSpacing(10);
  auto* label = new QLabel(title, this);
  label->setObjectName("lblTitle");
  label->setAlignment(Qt::AlignCenter);
  QFont f = label->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  label->setFont(f);
  layout->addWidget(label);
  layout->addSpacing(8);
  return layout;
}

void MenuWindow::Leave() {
  StoreFormPosition(this);
  leaving_ = true;
  close();
}

void MenuWindow::closeEvent(QCloseEvent* e) {
  if (leaving_ || Shell::instance().exiting) {
    e->accept();
    return;
  }
  // Ignoring the close keeps the window open whether or not the user confirms the exit.
  e->ignore();
  if (ConfirmExitProgram()) Shell::instance().ExitProgram();
}

void MenuWindow::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // The keypad's Enter carries KeypadModifier, which is masked out so it counts as plain Enter.
  if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    // Falls back to the last enabled, visible default button found among the children.
    if (!button || !button->isEnabled()) {
      button = nullptr;
      for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault() && b->isEnabled() && b->isVisible()) button = b;
    }
    if (button) {
      button->click();
      return;
    }
  }
  QWidget::keyPressEvent(e);
}

Shell& Shell::instance() {
  static Shell s;
  return s;
}

void Shell::ShowMainMenu() {
  if (!mainMenu) mainMenu = new frmMainMenu;
  RestoreFormPosition(mainMenu);
  mainMenu->show();
  mainMenu->raise();
  mainMenu->activateWindow();
}

void Shell::ShowEventList() {
  if (!eventList) eventList = new frmEventList;
  RestoreFormPosition(eventList);
  eventList->show();
  eventList->raise();
  eventList->activateWindow();
}

void Shell::ShowEventMenu() {
  if (!eventMenu) eventMenu = new frmEventMenu;
  RestoreFormPosition(eventMenu);
  eventMenu->show();
  eventMenu->raise();
  eventMenu->activateWindow();
}

void Shell::OpenInPlaceOf(QWidget* screen, std::function<void()> back) {
  screen->setAttribute(Qt::WA_DeleteOnClose);
  // The exiting check stops menus from reappearing while closeAllWindows destroys the screens.
  connect(screen, &QObject::destroyed, this, [this, back] {
    if (!exiting) back();
  });
  RestoreFormPosition(screen);
  screen->show();
  screen->raise();
  screen->activateWindow();
}

void Shell::OpenFromEventMenu(QWidget* screen) {
  // Leave closes the menu without asking about ending the program.
  if (eventMenu) eventMenu->Leave();
  OpenInPlaceOf(screen, [this] { ShowEventMenu(); });
}

void Shell::OpenFromMainMenu(QWidget* screen) {
  if (mainMenu) mainMenu->Leave();
  OpenInPlaceOf(screen, [this] { ShowMainMenu(); });
}

void Shell::ExitProgram() {
  ExitBackup();
  // Set before closeAllWindows so that each closeEvent accepts without asking.
  exiting = true;
  QApplication::closeAllWindows();
  QApplication::quit();
}

}  // namespace marvolt
