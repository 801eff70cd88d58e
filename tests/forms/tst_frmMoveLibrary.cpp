// The movements library screen driven as a director would drive it, offscreen: typing a small
// movement card by card and adding it, editing a club movement, deleting one, and the main menu's
// way in.
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "platform/files.h"
#include "reports/forms/frmFlex.h"
#include "settings/modSettings.h"
#include "setup/MovementFixtures.h"
#include "setup/forms/frmMoveLibrary.h"
#include "shell/forms/Shell.h"
#include "shell/forms/frmMainMenu.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

class tst_frmMoveLibrary : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;

  ScriptedDialogs& script() { return home_->dialogs(); }
  static void Choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
  }
  static void Click(QWidget& form, const char* button) { QTest::mouseClick(Control<QPushButton>(form, button), Qt::LeftButton); }
  static int RowOf(QTreeWidget* list, const QString& reference) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->text(7) == reference) return i;
    return -1;
  }
  static void Select(QTreeWidget* list, const QString& reference) {
    const int row = RowOf(list, reference);
    QVERIFY2(row >= 0, qPrintable(reference));
    list->setCurrentItem(list->topLevelItem(row));
  }
  // Types a cell as a director does: onto the cell, the digits, Enter.
  static void Type(QTableWidget* grid, int row, int col, const QString& text) {
    grid->setCurrentCell(row, col);
    QTest::keyClicks(grid, text);
    QWidget* box = grid->focusWidget();
    QVERIFY(box && box != grid);
    QTest::keyClick(box, Qt::Key_Return);
  }
  static void Put(QTableWidget* grid, int row, int col, const QString& text) { grid->item(row, col)->setText(text); }
  static QStringList Round(QTableWidget* grid, int row) {
    QStringList cells;
    for (int col = 0; col < grid->columnCount(); ++col) cells << grid->item(row, col)->text();
    return cells;
  }
  void Grab(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + "/" + name + ".png");
  }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    home_->dialogs().onUnexpected = [this](const std::string& what) { unexpected_ << QString::fromStdString(what); };
    test::InstallStandardLibrary();
    test::WriteBytes(UserMovementsFile(),
                     "[K1] First club\r\n4,2,2,1,2,8\r\n1,2,3,4,1,5,7,6,8,1\r\n5,6,7,8,2,1,3,2,4,2\r\n");
    test::WriteBytes(UserManualFile(), "[K1]\r\n\r\nfirst club\r\n");
  }
  void cleanup() {
    if (frmFlex* f = frmFlex::Current()) delete f;
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void typingAMovementCardByCardAndAddingIt() {
    frmMoveLibrary form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* list = Control<QTreeWidget>(form, "lvwMovements");
    QCOMPARE(list->topLevelItemCount(), 4);  // three standard, one club
    QCOMPARE(list->headerItem()->text(0), QString("Player"));
    QCOMPARE(form.SelectedRow(), 0);
    Choose(Control<QComboBox>(form, "cboPlayersIndex"), "8");
    QCOMPARE(list->topLevelItemCount(), 2);
    Grab(form, "frmMoveLibrary-list");

    Control<QTabWidget>(form, "tabLibrary")->setCurrentIndex(1);
    auto* grid = Control<QTableWidget>(form, "msgMoveCard");
    auto* next = Control<QPushButton>(form, "cmdSetCards");
    QVERIFY(!Control<QPushButton>(form, "cmdPrevious")->isVisible());
    Choose(Control<QComboBox>(form, "cboType"), "4 Winner");
    Choose(Control<QComboBox>(form, "cboPlayers"), "8");
    Choose(Control<QComboBox>(form, "cboTables"), "2");
    Choose(Control<QComboBox>(form, "cboRounds"), "2");
    Choose(Control<QComboBox>(form, "cboSets"), "13");
    Choose(Control<QComboBox>(form, "cboBoardsPerSet"), "4");
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("Number of required Boards > 50"));
    Choose(Control<QComboBox>(form, "cboSets"), "2");
    Choose(Control<QComboBox>(form, "cboBoardsPerSet"), "1");
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(next->text(), QString("Next Table Card"));
    QVERIFY(Control<QPushButton>(form, "cmdPrevious")->isVisible());
    QVERIFY(!Control<QComboBox>(form, "cboPlayers")->isEnabled());
    QCOMPARE(Control<QLabel>(form, "lblTable")->text(), QString("Table 1"));
    QCOMPARE(grid->rowCount(), 2);
    Grab(form, "frmMoveLibrary-card");

    // Table 1: North typed with NS "Up" fills round 2; the set of round 1 runs on to round 2.
    Control<QCheckBox>(form, "chkNSUp")->click();
    Control<QCheckBox>(form, "chkNSCopy")->click();
    QVERIFY(!Control<QCheckBox>(form, "chkNSUp")->isChecked());
    Control<QCheckBox>(form, "chkNSUp")->click();
    QVERIFY(!Control<QCheckBox>(form, "chkNSCopy")->isChecked());
    Type(grid, 0, 1, "1");
    grid->setCurrentCell(0, 2);  // the cursor leaves round 1, North
    QCOMPARE(grid->item(1, 1)->text(), QString("2"));
    Type(grid, 1, 1, "5");  // over-typed
    Type(grid, 0, 2, "2");
    Type(grid, 0, 3, "3");
    Type(grid, 0, 4, "4");
    // A click on the set cell opens the drop-down of labels; the choice runs on to round 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 5)).center());
    auto* sets = grid->findChild<QComboBox*>("cboSet");
    QVERIFY(sets);
    QCOMPARE(sets->count(), 3);
    sets->hidePopup();
    sets->setCurrentIndex(sets->findText("1-1"));
    grid->setCurrentCell(1, 1);  // leaving the cell takes the choice
    QCOMPARE(grid->item(0, 5)->text(), QString("1-1"));
    QCOMPARE(Round(grid, 1), (QStringList{"2", "5", "3", "", "", "2-2"}));  // S follows NS too
    Put(grid, 1, 2, "7");
    Put(grid, 1, 3, "6");
    Put(grid, 1, 5, "1-1");
    // Round 2, West is still empty: the question, and No stays on the card.
    script().Answer(Answer::No);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(script().Texts().back(),
             std::string("Non-Numeric Player W at Table 1 Round 2. Move To Next Board?"));
    QCOMPARE(Control<QLabel>(form, "lblTable")->text(), QString("Table 1"));
    Put(grid, 1, 4, "8");
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(Control<QLabel>(form, "lblTable")->text(), QString("Table 2"));
    QCOMPARE(Round(grid, 0), (QStringList{"1", "", "", "", "", ""}));

    // Table 2, and back to table 1 with Next: the cards wrap round. The cursor stands in round 1
    // when the card changes, which is no leaving of a cell: table 1's later rounds stay as typed.
    grid->setCurrentCell(0, 2);
    for (auto [row, cells] : {std::pair{0, QStringList{"5", "6", "7", "8", "2-2"}}, {1, {"1", "3", "2", "4", "2-2"}}})
      for (int col = 1; col <= 5; ++col) Put(grid, row, col, cells[col - 1]);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(Control<QLabel>(form, "lblTable")->text(), QString("Table 1"));
    QCOMPARE(Round(grid, 1), (QStringList{"2", "5", "7", "6", "8", "1-1"}));
    Control<QCheckBox>(form, "chkSets")->click();
    QCOMPARE(grid->item(1, 5)->text(), QString("Set A"));

    // Adding: the name first, then the description on its own tab.
    Click(form, "cmdAdd");
    QCOMPARE(script().Texts().back(), std::string("Please set Movement name"));
    Control<QLineEdit>(form, "txtName")->setText("[E8] Eight typed in");
    Control<QTabWidget>(form, "tabLibrary")->setCurrentIndex(2);
    QCOMPARE(Control<QLabel>(form, "lblDescriptionHeading")->text(), QString("[E8] Eight typed in"));
    Control<QPlainTextEdit>(form, "txtDescription")->setPlainText("Typed on the screen.");
    script().Answer(Answer::Yes);
    Click(form, "cmdAdd");
    QCOMPARE(script().Texts().back(), std::string("User Movement has been added"));
    QCOMPARE(list->topLevelItemCount(), 3);  // the list refilled for 8 players
    QVERIFY(RowOf(list, "E8") >= 0);
    Movement back;
    QCOMPARE(ReadMoveFile(MovementFile::User, 2, back), std::string());
    QCOMPARE(int(back.Seat(kSlotWest, 2, 1)), 8);
    QCOMPARE(int(back.Seat(kSlotSet, 1, 2)), 2);
    QCOMPARE(DescribeMovement("E8").text, std::string("\r\nTyped on the screen.\r\n"));

    // Restart asks, then the choices are open again.
    script().Answer(Answer::Yes);
    Click(form, "cmdRestart");
    QCOMPARE(next->text(), QString("Set Table Cards"));
    QVERIFY(Control<QComboBox>(form, "cboPlayers")->isEnabled());
    QCOMPARE(grid->rowCount(), 0);
  }

  void editingAClubMovementThenDeletingTheOneEdited() {
    frmMoveLibrary form;
    form.show();
    auto* list = Control<QTreeWidget>(form, "lvwMovements");
    Click(form, "cmdEdit");
    QCOMPARE(script().Texts().back(), std::string("Please select a Movement"));

    Select(list, "K1");
    script().Answer(Answer::Yes);
    Click(form, "cmdEdit");
    auto* tabs = Control<QTabWidget>(form, "tabLibrary");
    QCOMPARE(tabs->currentWidget()->objectName(), QString("tabEdit"));
    QCOMPARE(Control<QLineEdit>(form, "txtName")->text(), QString("[K1] First club"));
    QCOMPARE(Control<QPlainTextEdit>(form, "txtDescription")->toPlainText(), QString("first club\n"));
    QCOMPARE(Control<QComboBox>(form, "cboSets")->currentText(), QString("2"));
    QCOMPARE(Control<QComboBox>(form, "cboType")->currentText(), QString("4 Winner"));
    auto* grid = Control<QTableWidget>(form, "msgMoveCard");
    QCOMPARE(Round(grid, 1), (QStringList{"2", "5", "7", "6", "8", "1-1"}));
    Grab(form, "frmMoveLibrary-edit");

    // Saved under a new reference while the list shows another row selected: the movement that
    // was edited is the one offered for deletion and the one deleted.
    // North and South change places: the same partnerships, so the card still passes the check.
    Put(grid, 1, 1, "7");
    Put(grid, 1, 2, "5");
    Control<QLineEdit>(form, "txtName")->setText("[K2] First club, mended");
    tabs->setCurrentIndex(0);
    Select(list, "T12");
    script().Answer(Answer::Yes).Answer(Answer::Yes);
    Click(form, "cmdAdd");
    QCOMPARE(script().Texts().back(), std::string("Delete previously retrieved movement (First club) ?"));
    QVERIFY(RowOf(list, "K1") < 0);
    QVERIFY(RowOf(list, "K2") >= 0);
    QVERIFY(RowOf(list, "T12") >= 0);
    Movement m;
    QCOMPARE(ReadMoveFile(MovementFile::User, 1, m), std::string());
    QCOMPARE(int(m.Seat(kSlotNorth, 2, 1)), 7);
    QCOMPARE(int(m.Seat(kSlotSouth, 2, 1)), 5);

    // A standard movement cannot be deleted; the club one can, after the question.
    Select(list, "T12");
    Click(form, "cmdDelete");
    QCOMPARE(script().Texts().back(), std::string("Supplied System Movement may not be deleted"));
    Select(list, "K2");
    script().Answer(Answer::Yes);
    Click(form, "cmdDelete");
    QCOMPARE(script().Texts().back(), std::string("Confirm you want to delete this Movement?"));
    QVERIFY(RowOf(list, "K2") < 0);
    QCOMPARE(ReadFileBytes(UserMovementsFile()), std::string());
  }

  void tableCardsAndTheListGoToTheGridViewer() {
    frmMoveLibrary form;
    form.show();
    auto* list = Control<QTreeWidget>(form, "lvwMovements");
    Select(list, "K1");
    Click(form, "cmdPrintCards");
    QVERIFY(frmFlex::Current());
    QCOMPARE(frmFlex::Current()->windowTitle(), QString("Move Cards 8 Player Individual"));
    delete frmFlex::Current();
    // Sorted by players, descending on the second click: the printed list follows the screen.
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(0) + 5, 5));
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list->header()->sectionViewportPosition(0) + 5, 5));
    QCOMPARE(list->topLevelItem(0)->text(0), QString("20"));
    Click(form, "cmdPrintList");
    QVERIFY(frmFlex::Current());
    QCOMPARE(frmFlex::Current()->windowTitle(), QString("Movements List"));
  }

  // Not a check: pictures of a library movement in the editor (MARVOLT_GRAB_DIR=folder).
  void grabScreens() {
    if (qEnvironmentVariable("MARVOLT_GRAB_DIR").isEmpty()) QSKIP("set MARVOLT_GRAB_DIR to save pictures");
    frmMoveLibrary form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Select(Control<QTreeWidget>(form, "lvwMovements"), "T12");
    script().Answer(Answer::Yes);
    Click(form, "cmdEdit");
    Grab(form, "frmMoveLibrary-T12");
    Control<QTabWidget>(form, "tabLibrary")->setCurrentIndex(2);
    Grab(form, "frmMoveLibrary-description");
  }

  void theMainMenuOpensTheLibraryAndReturnStoresTheSetsChoice() {
    Shell::instance().ShowMainMenu();
    QPointer<frmMainMenu> menu = Shell::instance().mainMenu;
    QVERIFY(menu);
    auto* button = Control<QPushButton>(menu.data(), "cmdUpdateMovements");
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!menu);
    frmMoveLibrary* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<frmMoveLibrary*>(w); f && f->isVisible()) form = f;
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("Movements Library"));
    Control<QCheckBox>(form, "chkSets")->click();
    Click(*form, "cmdReturn");
    QTRY_VERIFY(Shell::instance().mainMenu && Shell::instance().mainMenu->isVisible());
    QCOMPARE(ReadSetting("QRN", "UpdateMovements", "chkSets"), std::string("1"));
    Shell::instance().mainMenu->Leave();
    QTRY_VERIFY(!Shell::instance().mainMenu);
  }
};

QTEST_MAIN(tst_frmMoveLibrary)
#include "tst_frmMoveLibrary.moc"
