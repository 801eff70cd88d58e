#pragma once
// Moves the user between the program's top-level screens: splash, main menu, event list, event
// menu, and the screens they open. One menu is shown at a time; a screen opened from a menu
// returns to it when it closes.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace marvolt {

class frmMainMenu;
class frmEventList;
class frmEventMenu;

// A top-level screen whose close box asks before the program ends.
class MenuWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MenuWindow(QWidget* parent = nullptr);
  // Closes the window as one of its own buttons does: no question.
  void Leave();

 protected:
  // The menus' common look: a column of commands under a large title.
  QVBoxLayout* MenuLayout(const QString& title);

  void closeEvent(QCloseEvent* e) override;
  // Enter runs the command whose button has the focus, else the window's default command, as it
  // does in a dialog; a plain window does neither by itself.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool leaving_ = false;
};

class Shell : public QObject {
  Q_OBJECT
 public:
  static Shell& instance();

  void ShowMainMenu();
  void ShowEventList();
  void ShowEventMenu();
  // Opens a screen of the open event in place of the event menu; the menu returns when it closes.
  void OpenFromEventMenu(QWidget* screen);
  // Opens a screen in place of the main menu; the menu returns when it closes.
  void OpenFromMainMenu(QWidget* screen);
  // The monthly backup, then every window closes and the program ends.
  void ExitProgram();

  QPointer<frmMainMenu> mainMenu;
  QPointer<frmEventList> eventList;
  QPointer<frmEventMenu> eventMenu;
  bool exiting = false;
  // The event list's order as its headers last set it: the list is built anew each time it opens.
  int eventListSortColumn = 0;
  Qt::SortOrder eventListSortOrder = Qt::AscendingOrder;
  // The event last left, which the list opens on when no event is open.
  int eventLeft = 0;

 private:
  void OpenInPlaceOf(QWidget* screen, std::function<void()> back);
};

}  // namespace marvolt
