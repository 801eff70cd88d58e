// The movement selection screen driven as a director would drive it, offscreen.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include "reports/forms/frmFlex.h"
#include "platform/printing.h"
#include "setup/MovementFixtures.h"
#include "setup/forms/frmSelectMovement.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

// Drives frmSelectMovement through its controls; each private slot runs between init and cleanup,
// so every test starts from a fresh data home holding only the standard library and a new event 1.
class tst_frmSelectMovement : public QObject {
  Q_OBJECT

 private:
  // The data home for one test. It is created in init and destroyed in cleanup, so script() is
  // only valid between the two.
  std::unique_ptr<test::TestHome> home_;
  // Holds the dialogs that came up without a scripted answer. cleanup fails the test and lists
  // them, joined by "; ".
  QStringList unexpected_;

  // Selects an entry by its exact text. If the text is missing, QVERIFY2 fails the test and
  // returns from this helper only, so the calling test goes on with the combo unchanged.
  static void Choose(QComboBox* c, const QString& text) {
    const int i = c->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    c->setCurrentIndex(i);
  }
  // Makes the row current in code rather than by mouse; changing the current item is enough for
  // the form to propose that movement's options. A missing row fails the test.
  static void ClickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    QVERIFY(item);
    list->setCurrentItem(item);
  }
  ScriptedDialogs& script() { return home_->dialogs(); }

 private slots:
  // The event record is filled in before BackupEvent so the stored copy starts as a new event.
  // Tests later check that a refused OK leaves that kind in place.
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    home_->dialogs().onUnexpected = [this](const std::string& what) { unexpected_ << QString::fromStdString(what); };
    test::InstallStandardLibrary();
    EventRecord& e = Events(1);
    e.EventNo = 1;
    e.EventKind = kKindNew;
    QVERIFY(BackupEvent(1));
    SetCurrentEvent(1);
  }
  // The check runs before reset because the onUnexpected lambda captures this and is only cleared
  // when the home goes.
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void choosingPlayersListsMovementsAndAClickProposesTheOptions() {
    frmSelectMovement form;
    auto* list = Control<QTreeWidget>(form, "lvwMovements");
    auto* boards = Control<QComboBox>(form, "cboBoards");
    QVERIFY(Control<QRadioButton>(form, "optStandard")->isChecked());
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(!boards->isEnabled());

    Choose(Control<QComboBox>(form, "cboPlayers"), "20");
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(8), QString("M185"));
    QCOMPARE(list->topLevelItem(0)->text(1), QString());
    QCOMPARE(list->topLevelItem(1)->text(1), QString("3"));
    // Rows are reported from 1, and 0 means nothing is chosen; compare the later 1 after clicking
    // row 0.
    QCOMPARE(form.SelectedRow(), 0);

    // Clicking the 20-player row proposes 25 boards, 5 rounds, low board 1 and 4 winners, and
    // enables the boards, switch and card controls.
    ClickRow(list, 0);
    QVERIFY(boards->isEnabled());
    QCOMPARE(boards->currentText(), QString("25"));
    QCOMPARE(Control<QComboBox>(form, "cboRounds")->currentText(), QString("5"));
    QCOMPARE(Control<QComboBox>(form, "cboLowBoard")->currentText(), QString("1"));
    QCOMPARE(Control<QLineEdit>(form, "txtWinners")->text(), QString("4"));
    QVERIFY(Control<QCheckBox>(form, "chkPrimeSwitch")->isEnabled());
    QVERIFY(Control<QPushButton>(form, "cmdShowCards")->isEnabled());

    // A library movement with a manual entry: the comment reads as one paragraph.
    Choose(Control<QComboBox>(form, "cboPlayers"), "12");
    // A new player count drops the chosen row, so the options are disabled again until a row is
    // clicked.
    QVERIFY(!boards->isEnabled());
    ClickRow(list, 0);
    QCOMPARE(Control<QLineEdit>(form, "txtWinners")->text(), QString("1"));
    QVERIFY(!Control<QCheckBox>(form, "chkPrimeSwitch")->isEnabled());
    // The description keeps its leading newline, a "COMMENT:" heading line and a trailing space,
    // and the comment's own lines are joined into one.
    QCOMPARE(Control<QPlainTextEdit>(form, "txtDescription")->toPlainText(),
             QString("\nTwelve players in three groups.\nCOMMENT:\nThis movement keeps each group together. "));

    // Club only: the club file is empty.
    Control<QRadioButton>(form, "optClub")->setChecked(true);
    // Only the club file is listed, and it holds nothing yet.
    QCOMPARE(list->topLevelItemCount(), 0);
  }

  // Clicking the row already chosen proposes its options again, over what was changed since.
  void clickingTheChosenRowAgainResetsItsOptions() {
    frmSelectMovement form;
    // The form is shown so that visualItemRect gives a real position for the mouse clicks.
    form.show();
    auto* list = Control<QTreeWidget>(form, "lvwMovements");
    auto* boards = Control<QComboBox>(form, "cboBoards");
    auto* rounds = Control<QComboBox>(form, "cboRounds");
    Choose(Control<QComboBox>(form, "cboPlayers"), "20");
    const QPoint prime = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, prime);
    QCOMPARE(boards->currentText(), QString("25"));
    Choose(boards, "20");
    Choose(rounds, "4");
    // A second click on the same point puts 20 boards and 4 rounds back to the proposed 25 and 5.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, prime);
    QCOMPARE(form.SelectedRow(), 1);
    QCOMPARE(boards->currentText(), QString("25"));
    QCOMPARE(rounds->currentText(), QString("5"));
  }

  // Twenty players sit at five tables, so 24 boards are refused and the form stays open with the
  // event untouched. With 20 boards over 10 rounds the movement is accepted at 2 boards per round.
  void okShowsTheMessageOrStoresTheMovement() {
    frmSelectMovement form;
    form.show();
    auto* list = Control<QTreeWidget>(form, "lvwMovements");
    Choose(Control<QComboBox>(form, "cboPlayers"), "20");

    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("Please select Movement"));

    ClickRow(list, 0);
    Choose(Control<QComboBox>(form, "cboBoards"), "24");
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("Boards not multiple of Tables"));
    QVERIFY(form.isVisible());
    QCOMPARE(int(Events(1).EventKind), int(kKindNew));

    Choose(Control<QComboBox>(form, "cboBoards"), "20");
    Choose(Control<QComboBox>(form, "cboRounds"), "10");
    Control<QCheckBox>(form, "chkPrimeSwitch")->setChecked(true);
    Choose(Control<QComboBox>(form, "cboArrowSwitch"), "First Round");
    // The answer is queued before the click because the confirmation is asked during the click
    // itself.
    script().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(script().Texts().back().find("- 2 boards per round\n- 4 winner movement\n- Switch First Round") !=
            std::string::npos);
    const EventRecord& e = Events(1);
    QCOMPARE(int(e.EventKind), int(kKindFourWinner));
    QCOMPARE(int(e.RoundCount), 10);
    QCOMPARE(int(e.BoardsPerSet), 2);
    QCOMPARE(Store().ReadSlot(1).RoundCount, uint8_t(10));
    // The check box state is saved as "1" under the form's settings section, ready for the next
    // opening.
    QCOMPARE(ReadSetting("KV", "Select Movement", "chkPrimeSwitch"), std::string("1"));
  }

  void showTableCardsBuildsTheMovementFirst() {
    frmSelectMovement form;
    form.show();
    auto* show = Control<QPushButton>(form, "cmdShowCards");
    Choose(Control<QComboBox>(form, "cboPlayers"), "20");
    // The card buttons need a chosen row, not just a player count.
    QVERIFY(!show->isEnabled());  // no row chosen yet
    ClickRow(Control<QTreeWidget>(form, "lvwMovements"), 0);
    QVERIFY(show->isEnabled());
    // A choice the movement refuses shows its message and no cards.
    Choose(Control<QComboBox>(form, "cboBoards"), "24");
    QTest::mouseClick(show, Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("Boards not multiple of Tables"));
    // A refused choice leaves no card window open.
    QVERIFY(!frmFlex::Current());

    Choose(Control<QComboBox>(form, "cboBoards"), "25");
    QTest::mouseClick(show, Qt::LeftButton);
    frmFlex* flex = frmFlex::Current();
    QVERIFY(flex);
    QCOMPARE(flex->windowTitle(), QString("Move Cards 20 Player Individual"));
    const FlexTable& t = flex->table();
    QCOMPARE(t.reportTitle, std::string("Movement"));
    QCOMPARE(t.Text(1, 0), std::string("20 Players:") + kPrimeDescription);
    QCOMPARE(t.Text(2, 0), std::string("Table 1"));
    // Round 2 at table 1: North 1, South 10, East 14, West 18, boards 6 to 10.
    std::vector<std::string> round2;
    for (int c = 0; c < 6; ++c) round2.push_back(t.Text(5, c));
    // With 25 boards over 5 rounds, each round takes 5 boards, so round 2 plays boards 6 to 10.
    QCOMPARE(round2, (std::vector<std::string>{"2", "1", "10", "14", "18", "6~10"}));
    // A picture is saved only when MARVOLT_GRAB_DIR names a folder.
    if (const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR"); !dir.isEmpty())
      flex->grab().save(dir + "/frmFlex-cards.png");
    // A click on the description line leaves the cards as they are.
    flex->grdFlex_Click(1, 0);
    QCOMPARE(flex->table().Text(5, 2), std::string("10"));
    // The only message so far is the earlier refusal, so the click asked nothing.
    QVERIFY(script().Texts().size() == 1);
    // The test deletes the card window itself.
    delete flex;
  }

  void printTableCardsAsksThenPrintsACardATable() {
    RecordingPrinting printer;
    // The recorder lives on this stack frame, so it is uninstalled before the function returns.
    SetPrinting(&printer);
    frmSelectMovement form;
    form.show();
    Choose(Control<QComboBox>(form, "cboPlayers"), "20");
    ClickRow(Control<QTreeWidget>(form, "lvwMovements"), 0);
    auto* print = Control<QPushButton>(form, "cmdPrintCards");
    QVERIFY(print->isEnabled());
    // No prints nothing. Yes prints one job with one page per table, and page 2 starts with "Table
    // 2". Printing opens no card window.
    script().Answer(Answer::No);
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(script().Texts(), std::vector<std::string>{"Print the selected Movement Table Cards on the LinePrinter?"});
    QVERIFY(printer.jobs.empty());
    script().Answer(Answer::Yes);
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(printer.jobs.size(), std::size_t{1});
    const auto& pages = printer.jobs[0].pages;
    QCOMPARE(pages.size(), std::size_t{5});  // five tables
    QVERIFY(pages[1].at(0).find("Table 2") != std::string::npos);
    QVERIFY(!frmFlex::Current());
    SetPrinting(nullptr);
  }

  void reopeningShowsTheStoredChoice() {
    {
      frmSelectMovement form;
      Choose(Control<QComboBox>(form, "cboPlayers"), "12");
      ClickRow(Control<QTreeWidget>(form, "lvwMovements"), 0);
      // These values are stored by OK and read back by the second form, which selects row 1.
      Choose(Control<QComboBox>(form, "cboBoards"), "12");
      Choose(Control<QComboBox>(form, "cboLowBoard"), "3");
      Choose(Control<QComboBox>(form, "cboRounds"), "5");
      script().Answer(Answer::Yes);
      QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
      QCOMPARE(form.result(), int(QDialog::Accepted));
    }
    {
      frmSelectMovement form;
      QCOMPARE(Control<QComboBox>(form, "cboPlayers")->currentText(), QString("12"));
      QCOMPARE(form.SelectedRow(), 1);
      QCOMPARE(Control<QComboBox>(form, "cboBoards")->currentText(), QString("12"));
      QCOMPARE(Control<QComboBox>(form, "cboLowBoard")->currentText(), QString("3"));
      QCOMPARE(Control<QComboBox>(form, "cboRounds")->currentText(), QString("5"));
      // Reject closes the form without storing anything, so the stored choice is still there for
      // the club case below.
      form.reject();
    }
    // With the club filter the first row would be another movement: nothing is selected.
    test::WriteBytes(UserMovementsFile(), "[Z12] Club twelve\r\n3,1,4,1,1,12\r\n1,2,3,4,1\r\n");
    WriteSetting("KV", "Select Movement", "optStandard", "False");
    WriteSetting("KV", "Select Movement", "optClub", "True");
    frmSelectMovement form;
    QCOMPARE(Control<QTreeWidget>(form, "lvwMovements")->topLevelItemCount(), 1);
    QCOMPARE(form.SelectedRow(), 0);
    QVERIFY(!Control<QComboBox>(form, "cboBoards")->isEnabled());
  }

  void picture() {
    frmSelectMovement form;
    Choose(Control<QComboBox>(form, "cboPlayers"), "12");
    ClickRow(Control<QTreeWidget>(form, "lvwMovements"), 0);
    form.show();
    // The form must be exposed before grab, or the picture may be blank; the test only checks that
    // the file was saved.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.grab().save("/tmp/frmSelectMovement.png"));
  }
};

// Creates the application and runs every private slot in turn, wrapped by init and cleanup.
QTEST_MAIN(tst_frmSelectMovement)
#include "tst_frmSelectMovement.moc"
