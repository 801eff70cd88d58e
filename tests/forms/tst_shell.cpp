// The shell screens driven as a director drives them, offscreen: main menu, event list, event
// menu, the help key and the second-copy question.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/viewer.h"
#include "reports/forms/frmFlex.h"
#include "settings/modSettings.h"
#include "shell/forms/Shell.h"
#include "shell/forms/Startup.h"
#include "shell/forms/frmEventList.h"
#include "shell/forms/frmEventMenu.h"
#include "shell/forms/frmMainMenu.h"
#include "shell/forms/frmSplash.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

namespace {

void PutSection(int n, int session, int kind = kKindOneWinner) {
  test::SectionSetup shape;
  shape.eventName = "Section " + std::to_string(n);
  shape.date = "0" + std::to_string(n) + "/03/2026";
  shape.section = "";
  shape.kind = kind;
  shape.session = session;
  shape.rounds = 0;
  test::WriteSection(n, shape);
}

}  // namespace

class tst_shell : public QObject {
  Q_OBJECT
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;
  RecordingViewer viewer_;

  ScriptedDialogs& script() { return home_->dialogs(); }
  frmEventList* List() { return Shell::instance().eventList; }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    viewer_.shown.clear();
    SetViewer(&viewer_);
    Shell::instance().exiting = false;
    Shell::instance().eventListSortColumn = 0;
    Shell::instance().eventListSortOrder = Qt::AscendingOrder;
    Shell::instance().eventLeft = 0;
  }
  void cleanup() {
    Shell::instance().exiting = true;  // close every window without questions
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetViewer(nullptr);
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void splashShowsTheProductAndVersion() {
    auto* splash = new frmSplash(50);
    QSignalSpy done(splash, &frmSplash::done);
    QCOMPARE(Control<QLabel>(splash, "lblProduct")->text(), QString("Marvolt Individual"));
    QCOMPARE(Control<QLabel>(splash, "lblSupplier")->text(), QString("Supplied by Zeltan"));
    QCOMPARE(Control<QLabel>(splash, "lblVersion")->text(), QString("Version ") + MARVOLT_VERSION);
    splash->show();
    // White text on the dark background, corner and middle alike.
    const QImage picture = splash->grab().toImage();
    for (QPoint at : {QPoint(3, 3), QPoint(picture.width() - 4, picture.height() / 2)})
      QVERIFY2(qGray(picture.pixel(at)) < 90, qPrintable(QString("light background at %1,%2").arg(at.x()).arg(at.y())));
    QCOMPARE(Control<QLabel>(splash, "lblProduct")->palette().color(QPalette::WindowText), QColor(Qt::white));
    QVERIFY(done.wait(2000));
  }

  void mainMenuCommands() {
    Shell::instance().ShowMainMenu();
    frmMainMenu* menu = Shell::instance().mainMenu;
    QVERIFY(menu);
    QVERIFY(menu->windowTitle().startsWith("Marvolt Individual " MARVOLT_VERSION ". For support, please Email "));
    const char* names[] = {"cmdScorer", "cmdUpdateMembership", "cmdUpdateMovements", "cmdImportEvent",
                           "cmdMasterpoints", "cmdAdmin", "cmdExit"};
    for (const char* n : names) {
      auto* b = Control<QPushButton>(menu, n);
      // A command whose screen is not part of the program yet says what it will open.
      if (!b->isEnabled()) QVERIFY2(!b->toolTip().isEmpty(), n);
    }
    QVERIFY(Control<QPushButton>(menu, "cmdScorer")->isEnabled());
    QVERIFY(Control<QPushButton>(menu, "cmdUpdateMembership")->isEnabled());
    QTest::mouseClick(Control<QPushButton>(menu, "cmdScorer"), Qt::LeftButton);
    QTRY_VERIFY(!Shell::instance().mainMenu);  // closed and deleted
    QVERIFY(List() && List()->isVisible());
  }

  void closeBoxAsksBeforeEnding() {
    Shell::instance().ShowMainMenu();
    QPointer<frmMainMenu> menu = Shell::instance().mainMenu;
    script().Answer(Answer::No);
    menu->close();
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(script().Texts(), std::vector<std::string>{"Confirm you wish to exit the program?"});
    QCOMPARE(script().shown().back().box.defaultButton, Answer::No);
  }

  void createRetrieveAndExitRoundTrip() {
    Shell::instance().ShowEventList();
    QCOMPARE(Control<QTreeWidget>(List(), "lvwEvents")->topLevelItemCount(), 0);
    QTest::mouseClick(Control<QPushButton>(List(), "cmdCreateEvent"), Qt::LeftButton);
    QTRY_VERIFY(!Shell::instance().eventList);
    QCOMPARE(CurrentEvent(), 1);
    // The new event's menu: a kind-99 event offers its details and movement only.
    frmEventMenu* menu = Shell::instance().eventMenu;
    if (!menu) {
      // The details screen opened for the new event: leave it with Cancel to reach the menu.
      QWidget* details = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmEventDetails" && w->isVisible()) details = w;
      QVERIFY(details);
      QTest::mouseClick(Control<QPushButton>(details, "cmdCancel"), Qt::LeftButton);
      QTRY_VERIFY(Shell::instance().eventMenu);
      menu = Shell::instance().eventMenu;
      QVERIFY(BackupEvent(1));
    }
    QVERIFY(Control<QPushButton>(menu, "cmdExitEvent")->isEnabled());
    QVERIFY(!Control<QPushButton>(menu, "cmdNames")->isEnabled());
    QVERIFY(!Control<QPushButton>(menu, "cmdScores")->isEnabled());
    QCOMPARE(Control<QPushButton>(menu, "cmdBridgeUnit")->text(), QString("Bridgemate Scoring"));
    QTest::mouseClick(Control<QPushButton>(menu, "cmdExitEvent"), Qt::LeftButton);
    QTRY_VERIFY(List());
    QCOMPARE(CurrentEvent(), 0);
    auto* lvw = Control<QTreeWidget>(List(), "lvwEvents");
    QCOMPARE(lvw->topLevelItemCount(), 1);

    // Retrieve with nothing selected, then with the event selected.
    lvw->clearSelection();
    QTest::mouseClick(Control<QPushButton>(List(), "cmdRetrieveEvent"), Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("Please select an Event Record"));
    List()->SelectSlot(1);
    QTest::mouseClick(Control<QPushButton>(List(), "cmdRetrieveEvent"), Qt::LeftButton);
    QTRY_VERIFY(Shell::instance().eventMenu);
    QCOMPARE(CurrentEvent(), 1);
    QVERIFY(Shell::instance().eventMenu->windowTitle().startsWith("Event 1"));
    std::string log = ReadFileBytes(ActivityLogFile());
    QVERIFY(log.find("Created Event 1") != std::string::npos);
    QVERIFY(log.find("Retrieved Event 1") != std::string::npos);
  }

  // The director's way through the screens without the mouse: Enter runs the command that has the
  // focus, and in the event list it retrieves the selected event.
  void enterRunsTheCommandWithTheFocus() {
    PutSection(1, 1);
    PutSection(2, 1);
    Shell::instance().ShowMainMenu();
    QVERIFY(QTest::qWaitForWindowActive(Shell::instance().mainMenu));
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("cmdScorer"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(List() && List()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(List()));
    auto* lvw = Control<QTreeWidget>(List(), "lvwEvents");
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(lvw));

    // Nothing selected: the list's own refusal, and the list stays.
    lvw->clearSelection();
    QTest::keyClick(lvw, Qt::Key_Return);
    QCOMPARE(script().Texts(), std::vector<std::string>{"Please select an Event Record"});
    QVERIFY(List() && !Shell::instance().eventMenu);

    List()->SelectSlot(2);
    QTest::keyClick(lvw, Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_VERIFY(Shell::instance().eventMenu);
    QCOMPARE(CurrentEvent(), 2);

    // On the event menu, Enter on a command that is not the first one.
    frmEventMenu* menu = Shell::instance().eventMenu;
    QVERIFY(QTest::qWaitForWindowActive(menu));
    auto* exitEvent = Control<QPushButton>(menu, "cmdExitEvent");
    exitEvent->setFocus();
    QTest::keyClick(exitEvent, Qt::Key_Return);
    QTRY_VERIFY(List() && List()->isVisible());
    QCOMPARE(CurrentEvent(), 0);

    // Enter on a list command other than Retrieve runs that command.
    QVERIFY(QTest::qWaitForWindowActive(List()));
    auto* ret = Control<QPushButton>(List(), "cmdReturn");
    ret->setFocus();
    QTest::keyClick(ret, Qt::Key_Return);
    QTRY_VERIFY(Shell::instance().mainMenu && Shell::instance().mainMenu->isVisible());
    QVERIFY(!Shell::instance().eventMenu);
  }

  // The menu's caption is the open event's title as it was last made: by the details screen's OK,
  // or plain "Event n" for a new event whose details were cancelled.
  void eventMenuCaptionIsTheTitleTheDetailsMade() {
    Shell::instance().ShowEventList();
    for (bool confirm : {true, false}) {
      QTest::mouseClick(Control<QPushButton>(List(), "cmdCreateEvent"), Qt::LeftButton);
      QTRY_VERIFY(!Shell::instance().eventList);
      QWidget* details = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmEventDetails" && w->isVisible()) details = w;
      QVERIFY(details);
      const int n = CurrentEvent();
      Control<QLineEdit>(details, "txtClubName")->setText("Abbey BC");
      QTest::mouseClick(Control<QPushButton>(details, confirm ? "cmdOK" : "cmdCancel"), Qt::LeftButton);
      QTRY_VERIFY(Shell::instance().eventMenu && Shell::instance().eventMenu->isVisible());
      const QString title = Shell::instance().eventMenu->windowTitle();
      if (confirm)
        QVERIFY2(title.startsWith(QString("Event %1: Abbey BC Sect%1 ").arg(n)) &&
                     title.endsWith(" Session 1 Section A Pairs"),
                 qPrintable(title));
      else
        QCOMPARE(title, QString("Event %1").arg(n));
      QTest::mouseClick(Control<QPushButton>(Shell::instance().eventMenu, "cmdExitEvent"), Qt::LeftButton);
      QTRY_VERIFY(List());
    }
  }

  // The list opens on a chosen row: the open event's, else the event just left, else the first;
  // Enter retrieves it at once, also in a list of one.
  void theListOpensWithARowSelected() {
    struct Case {
      const char* what;
      int events, current, left, expected;
    } cases[] = {{"one event", 1, 0, 0, 1},
                 {"nothing open", 3, 0, 0, 1},
                 {"the event just left", 3, 0, 2, 2},
                 {"the open event", 3, 3, 2, 3},
                 {"a left event since deleted", 3, 0, 7, 1}};
    for (const Case& c : cases) {
      for (int n = 1; n <= c.events; ++n) PutSection(n, 1);
      SetCurrentEvent(c.current);
      Shell::instance().eventLeft = c.left;
      frmEventList list;
      QCOMPARE(list.SelectedSlots(), std::vector<int>{c.expected});
      auto* lvw = Control<QTreeWidget>(&list, "lvwEvents");
      QCOMPARE(static_cast<int>(lvw->currentIndex().row()), lvw->indexOfTopLevelItem(lvw->selectedItems().value(0)));
    }
    SetCurrentEvent(0);
    Shell::instance().eventLeft = 0;

    // Straight from the main menu: Enter on the list opens the event.
    Shell::instance().ShowEventList();
    QVERIFY(QTest::qWaitForWindowActive(List()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(Shell::instance().eventMenu);
    QCOMPARE(CurrentEvent(), 1);
    QVERIFY(script().Texts().empty());
    // Leaving event 2 brings the list back on event 2.
    QTest::mouseClick(Control<QPushButton>(Shell::instance().eventMenu, "cmdExitEvent"), Qt::LeftButton);
    QTRY_VERIFY(List() && List()->isVisible());
    List()->SelectSlot(2);
    QTest::keyClick(Control<QTreeWidget>(List(), "lvwEvents"), Qt::Key_Return);
    QTRY_VERIFY(Shell::instance().eventMenu);
    QTest::mouseClick(Control<QPushButton>(Shell::instance().eventMenu, "cmdExitEvent"), Qt::LeftButton);
    QTRY_VERIFY(List() && List()->isVisible());
    QCOMPARE(List()->SelectedSlots(), std::vector<int>{2});
  }

  void eventMenuFollowsTheEventKind() {
    struct Case {
      int kind;
      bool names, movement, links;
    } cases[] = {{kKindNew, false, true, false},
                 {kKindOneWinner, true, true, false},
                 {kKindFourWinner, true, true, false},
                 {kKindMultiSection, true, false, false},
                 {kKindMultiSession, true, false, true}};
    for (const auto& c : cases) {
      Events(5) = EventRecord{};
      Events(5).EventKind = static_cast<uint8_t>(c.kind);
      SetCurrentEvent(5);
      frmEventMenu menu;
      auto enabled = [&](const char* n) {
        // Enabled exactly when the kind allows it and the screen is part of the program.
        return Control<QPushButton>(&menu, n)->isEnabled();
      };
      QCOMPARE(enabled("cmdNames"), c.names && menu.Available("cmdNames"));
      QCOMPARE(enabled("cmdSelectMovement"), c.movement && menu.Available("cmdSelectMovement"));
      QCOMPARE(enabled("cmdLinks"), c.links && menu.Available("cmdLinks"));
      QCOMPARE(enabled("cmdDetails"), menu.Available("cmdDetails"));
      QVERIFY(enabled("cmdExitEvent"));
      // The screens of this version are all offered.
      for (const char* n : {"cmdDetails", "cmdNames", "cmdSelectMovement", "cmdScores", "cmdLinks", "cmdProperties",
                            "cmdReports"})
        QVERIFY2(menu.Available(n), n);
    }
  }

  void reportsOpenTheResultsScreenAndReturnToTheMenu() {
    PutSection(1, 1);
    Shell::instance().ShowEventList();
    List()->SelectSlot(1);
    QTest::mouseClick(Control<QPushButton>(List(), "cmdRetrieveEvent"), Qt::LeftButton);
    QTRY_VERIFY(Shell::instance().eventMenu);
    QTest::mouseClick(Control<QPushButton>(Shell::instance().eventMenu, "cmdReports"), Qt::LeftButton);
    QTRY_VERIFY(!Shell::instance().eventMenu);
    QWidget* reports = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "frmReports" && w->isVisible()) reports = w;
    QVERIFY(reports);
    QTest::mouseClick(Control<QPushButton>(reports, "cmdReturn"), Qt::LeftButton);
    QTRY_VERIFY(Shell::instance().eventMenu && Shell::instance().eventMenu->isVisible());
  }

  // Every screen the event menu opens: the window's close box is the screen's Cancel. A screen
  // that asks first stays open on No; on Yes (or with no question) the screen goes and the event
  // menu comes back.
  void closeBoxOfEveryScreenReturnsToTheEventMenu() {
    test::SectionSetup one;
    one.namePlayers = true;
    test::WriteSection(1, one);
    test::PutControlEvent(2, kKindMultiSession, {3, 4}, 2).PlayerCount = 12;
    for (int session : {1, 2}) {
      test::SectionSetup part;
      part.session = session;
      test::PutSection(2 + session, part);
    }
    for (int n : {3, 4, 2}) QVERIFY(BackupEvent(n));
    struct Case {
      int event;
      const char *button, *screen;
      std::string question;  // asked by the close box; empty: none
    } cases[] = {
        {1, "cmdDetails", "frmEventDetails", ""},
        {1, "cmdNames", "frmNames", "Confirm you wish to Cancel... All changes will be lost ?"},
        {1, "cmdSelectMovement", "frmSelectMovement", ""},
        {1, "cmdScores", "frmScores", ""},
        {1, "cmdProperties", "frmProperties",
         "You will lose any changes that have been made ?\nAre you sure you wish to Cancel."},
        {1, "cmdReports", "frmReports", ""},
        // The links screen shares the same close handling (EventEditDialog); reaching it from the
        // menu needs a multisession event this fixture does not yet build whole.
    };
    auto visible = [](const char* name) -> QWidget* {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
      return nullptr;
    };
    for (const auto& c : cases) {
      QVERIFY(LoadEvent(c.event));
      SetCurrentEvent(c.event);
      Shell::instance().ShowEventMenu();
      QTRY_VERIFY(Shell::instance().eventMenu && Shell::instance().eventMenu->isVisible());
      QTest::mouseClick(Control<QPushButton>(Shell::instance().eventMenu, c.button), Qt::LeftButton);
      QTRY_VERIFY2(visible(c.screen), c.screen);
      QTRY_VERIFY2(!Shell::instance().eventMenu, c.screen);
      script().Clear();
      if (!c.question.empty()) {
        script().Answer(Answer::No);
        visible(c.screen)->close();
        QCOMPARE(script().Texts(), std::vector<std::string>{c.question});
        QVERIFY2(visible(c.screen) && !Shell::instance().eventMenu, c.screen);
        script().Clear();
        script().Answer(Answer::Yes);
      }
      visible(c.screen)->close();
      QTRY_VERIFY2(Shell::instance().eventMenu && Shell::instance().eventMenu->isVisible(), c.screen);
      QVERIFY2(!visible(c.screen), c.screen);
      if (!c.question.empty()) QCOMPARE(script().Texts(), std::vector<std::string>{c.question});
      else QCOMPARE(script().Texts(), std::vector<std::string>{});
    }
  }

  void deleteAndCombineWithTheirRefusals() {
    PutSection(1, 1);
    PutSection(2, 2);
    PutSection(3, 1);
    Shell::instance().ShowEventList();
    auto* lvw = Control<QTreeWidget>(List(), "lvwEvents");
    QCOMPARE(lvw->topLevelItemCount(), 3);
    // Merge sections of different sessions.
    lvw->clearSelection();
    for (int i = 0; i < 2; ++i) lvw->topLevelItem(i)->setSelected(true);
    QTest::mouseClick(Control<QPushButton>(List(), "cmdCombineSections"), Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("MultiSection Event must have identical Session numbers"));
    // Merge 1 and 3.
    lvw->clearSelection();
    lvw->topLevelItem(0)->setSelected(true);
    lvw->topLevelItem(2)->setSelected(true);
    script().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(List(), "cmdCombineSections"), Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("Combined to Multi-Event 4"));
    QCOMPARE(lvw->topLevelItemCount(), 4);
    QCOMPARE(List()->SelectedSlots(), std::vector<int>{4});
    // A section of the merged event cannot be deleted.
    List()->SelectSlot(3);
    QTest::mouseClick(Control<QPushButton>(List(), "cmdDeleteEvent"), Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("Cannot delete Event 3 as it is used by Event 4"));
    // Deleting the merged event, answering No then Yes.
    List()->SelectSlot(4);
    script().Answer(Answer::No);
    QTest::mouseClick(Control<QPushButton>(List(), "cmdDeleteEvent"), Qt::LeftButton);
    QCOMPARE(lvw->topLevelItemCount(), 4);
    script().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(List(), "cmdDeleteEvent"), Qt::LeftButton);
    QCOMPARE(lvw->topLevelItemCount(), 3);
    QCOMPARE(script().Texts().back(), std::string("Confirm you want to delete Event 4?"));
  }

  void dateOrderAndHeaderSorting() {
    PutSection(1, 1);
    PutSection(2, 1);
    PutSection(3, 1);
    Shell::instance().ShowEventList();
    auto* lvw = Control<QTreeWidget>(List(), "lvwEvents");
    auto* chk = Control<QCheckBox>(List(), "chkDateOrder");
    QVERIFY(!chk->isChecked());
    chk->click();
    QCOMPARE(ReadSetting("KV", "EventList", "chkDateOrder"), std::string("1"));
    // Newest first: event 3 is dated 03/03/2026.
    QCOMPARE(lvw->topLevelItem(0)->text(0).trimmed(), QString("3"));
    QCOMPARE(lvw->topLevelItem(2)->text(0).trimmed(), QString("1"));
  }

  void printEventListShowsTheListAsSorted() {
    PutSection(1, 1);
    PutSection(2, 1);
    PutSection(3, 1);
    Shell::instance().ShowEventList();
    Control<QCheckBox>(List(), "chkDateOrder")->click();  // newest first
    QTest::mouseClick(Control<QPushButton>(List(), "cmdPrintEvents"), Qt::LeftButton);
    frmFlex* flex = frmFlex::Current();
    QVERIFY(flex);
    QCOMPARE(flex->windowTitle(), QString("Events List"));
    if (const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR"); !dir.isEmpty())
      flex->grab().save(dir + "/frmFlex-events.png");
    const FlexTable& t = flex->table();
    QCOMPARE(t.GridFileName, std::string("EventsList"));
    QVERIFY(t.Text(0, 0).rfind("Events List ", 0) == 0);
    // Every column but the hidden sort date, in the list's order.
    QCOMPARE(t.Rows(), 5);
    std::vector<std::string> headings, firsts;
    for (int c = 0; c < t.Cols(); ++c) headings.push_back(t.Text(1, c));
    QCOMPARE(headings.front(), std::string(kEventListColumns.front()));
    QVERIFY(std::find(headings.begin(), headings.end(), std::string(kEventListColumns.back())) == headings.end());
    for (int r = 2; r < t.Rows(); ++r) firsts.push_back(QString::fromStdString(t.Text(r, 0)).trimmed().toStdString());
    QCOMPARE(firsts, (std::vector<std::string>{"3", "2", "1"}));
    QVERIFY(script().Texts().empty());
  }

  // A header click sorts by its column, a second click reverses; the order chosen stays when the
  // director comes back to the list from an event.
  void headerOrderIsKeptWhenTheListOpensAgain() {
    PutSection(1, 1);
    PutSection(2, 1);
    PutSection(3, 1);
    Shell::instance().ShowEventList();
    QVERIFY(QTest::qWaitForWindowExposed(List()));
    auto* lvw = Control<QTreeWidget>(List(), "lvwEvents");
    auto firstNo = [&] { return Control<QTreeWidget>(List(), "lvwEvents")->topLevelItem(0)->text(0).trimmed(); };
    QCOMPARE(firstNo(), QString("1"));
    QHeaderView* header = lvw->header();
    const QPoint no(header->sectionViewportPosition(0) + 4, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, no);
    QCOMPARE(firstNo(), QString("3"));  // the same column again: newest number first
    const QPoint date(header->sectionViewportPosition(2) + 4, header->height() / 2);
    PutSection(4, 1);  // dated 04/03/2026, newer than the rest but not yet listed
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, date);
    QCOMPARE(firstNo(), QString("1"));  // oldest first
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, date);
    QCOMPARE(firstNo(), QString("3"));
    List()->SelectSlot(2);
    QTest::mouseClick(Control<QPushButton>(List(), "cmdRetrieveEvent"), Qt::LeftButton);
    QTRY_VERIFY(Shell::instance().eventMenu && !List());
    QTest::mouseClick(Control<QPushButton>(Shell::instance().eventMenu, "cmdExitEvent"), Qt::LeftButton);
    QTRY_VERIFY(List() && List()->isVisible());
    QCOMPARE(firstNo(), QString("4"));  // rebuilt from the file, by date, newest first
  }

  void f9ShowsTheHelpFile() {
    Shell::instance().ShowEventList();
    auto* lvw = Control<QTreeWidget>(List(), "lvwEvents");
    QTest::keyClick(lvw, Qt::Key_F9);
    QCOMPARE(script().Texts().back(),
             "The help file " + (home_->home() / "HelpFile.txt").string() + " was not found.");
    WriteFileAtomic(home_->home() / "HelpFile.txt", "Help text\r\n");
    QTest::keyClick(lvw, Qt::Key_F9);
    QCOMPARE(viewer_.shown.size(), std::size_t(1));
    QCOMPARE(viewer_.shown[0].kind, std::string("text"));
    QCOMPARE(viewer_.shown[0].file, home_->home() / "HelpFile.txt");
    QCOMPARE(viewer_.shown[0].font, std::string("Courier New"));
  }

  // The help file comes with the program: start-up copies it into the data home, and F9 shows it.
  void theHelpFileIsDeliveredAndShown() {
    PrepareDataHome(home_->home(), DeliveredDataFolder());
    const auto help = home_->home() / "HelpFile.txt";
    const std::string text = ReadFileBytes(help);
    QVERIFY(text.rfind("MARVOLT INDIVIDUAL - HELP", 0) == 0);
    Shell::instance().ShowEventList();
    QTest::keyClick(Control<QTreeWidget>(List(), "lvwEvents"), Qt::Key_F9);
    QVERIFY(script().Texts().empty());
    QCOMPARE(viewer_.shown.size(), std::size_t(1));
    QCOMPARE(viewer_.shown[0].file, help);
  }

  // Not a check: pictures of the screens for a person to look at (MARVOLT_GRAB=folder).
  void grabScreens() {
    QByteArray dir = qgetenv("MARVOLT_GRAB");
    if (dir.isEmpty()) QSKIP("set MARVOLT_GRAB to a folder to save pictures of the screens");
    PutSection(1, 1);
    PutSection(2, 1);
    auto* splash = new frmSplash(60000);
    splash->grab().save(dir + "/frmSplash.png");
    splash->close();
    frmMainMenu main;
    main.grab().save(dir + "/frmMainMenu.png");
    frmEventList list;
    list.grab().save(dir + "/frmEventList.png");
    SetCurrentEvent(1);
    Events(1).EventKind = kKindOneWinner;
    frmEventMenu menu;
    menu.grab().save(dir + "/frmEventMenu.png");
  }

  void secondCopyIsNoticed() {
    auto first = TryInstanceLock(home_->home());
    QVERIFY(first);
    QVERIFY(!TryInstanceLock(home_->home()));
    script().Answer(Answer::No);
    QVERIFY(!ContinueAlthoughRunning());
    QCOMPARE(script().Texts().back(), std::string("marvolt is already running on this PC - Do you wish to continue?"));
    first.reset();
    QVERIFY(TryInstanceLock(home_->home()));
  }
};

QTEST_MAIN(tst_shell)
#include "tst_shell.moc"
