// The names screen driven from the keyboard and the player list, offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include "players/modMembers.h"
#include "settings/modSettings.h"
#include "reports/forms/frmFlex.h"
#include "setup/forms/frmNames.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

namespace {

int AddPlayer(const std::string& first, const std::string& surname, const std::string& number, const std::string& member,
              const std::string& partner = "") {
  return test::AddPlayer({first, surname, number, "", member, partner});
}

// Keys as a user types them: each goes to whichever widget has the focus at that moment.
void TypeKeys(const QString& text, Qt::Key end = Qt::Key_Return) {
  for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  QTest::keyClick(QApplication::focusWidget(), end);
}

// Event 1 as a control event of two sections, A (event 2) and B (event 3), of four players each;
// Ann Able (by her number) sits at A1 and Bob Baker at B1.
void MakeTwoSections() {
  test::PutControlEvent(1, kKindMultiSection, {2, 3});
  for (int n : {2, 3}) {
    EventRecord& s = Events(n);
    s.EventNo = static_cast<int16_t>(n);
    s.EventKind = kKindOneWinner;
    s.ComponentCount = 1;
    s.Components[1] = static_cast<int16_t>(n);
    s.SessionNo = 1;
    s.SessionCount = 1;
    s.PlayerCount = 4;
    s.SectionName = n == 2 ? "A" : "B";
  }
  Events(2).PlayerNames[1] = "1001";
  Events(3).PlayerNames[1] = "Bob Baker";
}
}  // namespace

class tst_frmNames : public QObject {
  Q_OBJECT
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;
  ScriptedDialogs& script() { return home_->dialogs(); }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    ForgetNBOList();
    WriteSetting("KV", "Names", "chkNBOInput", "1");  // numbers are national numbers here
    AddPlayer("Ann", "Able", "1001", "Y", "Bob Baker");
    AddPlayer("Bob", "Baker", "1002", "N");
    EventRecord& e = Events(1);
    e.EventNo = 1;
    e.EventKind = kKindOneWinner;
    e.ComponentCount = 1;
    e.Components[1] = 1;
    e.SessionNo = 1;
    e.SessionCount = 1;
    e.PlayerCount = 4;
    QVERIFY(BackupEvent(1));
    SetCurrentEvent(1);
  }
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void typingPickingAndOk() {
    frmNames form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "grdNames");
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(Control<QLabel>(form, "lblPIDCheck")->text(), QString("PID Check Disabled"));
    grid->setFocus();
    form.SetCurrentRow(0);
    // A printable key opens the editor with that key; Enter decodes and moves on.
    QTest::keyClicks(grid, "1");
    auto* edit = Control<QLineEdit>(form, "txtEdit");
    QVERIFY(edit->isVisible());
    QTest::keyClicks(edit, "001");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(grid->item(0, 1)->text(), QString("Ann Able"));
    QCOMPARE(form.CurrentRow(), 1);
    QCOMPARE(form.RowStatus(0), QString(""));
    // A visitor typed in lower case, proper-cased; Escape abandons an edit.
    form.TypeIntoCell("vera o'visitor", Qt::Key_Down);
    QCOMPARE(grid->item(1, 1)->text(), QString("Vera O'Visitor"));
    QCOMPARE(form.RowStatus(1), QString("Visitor"));
    QCOMPARE(grid->item(1, 1)->background().color(), QColor(255, 255, 0));
    QCOMPARE(form.CurrentRow(), 2);
    QTest::keyClicks(grid, "x");
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(grid->item(2, 1)->text(), QString(""));
    // Picking Bob from the list: a non-member, stored by his national number.
    auto* players = Control<QTreeWidget>(form, "lstPlayers");
    QCOMPARE(players->topLevelItemCount(), 2);
    QTreeWidgetItem* bob = players->findItems("Baker", Qt::MatchExactly, 1).value(0);
    QVERIFY(bob);
    QTest::mouseClick(players->viewport(), Qt::LeftButton, {}, players->visualItemRect(bob).center());
    QCOMPARE(grid->item(2, 1)->text(), QString("Bob Baker"));
    QCOMPARE(form.RowStatus(2), QString("Club NonMember"));
    QCOMPARE(form.CurrentRow(), 3);
    // Delete empties a cell.
    form.SetCurrentRow(3);
    form.TypeIntoCell("Zed", Qt::Key_Up);
    QCOMPARE(form.CurrentRow(), 2);
    form.SetCurrentRow(3);
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(grid->item(3, 1)->text(), QString(""));

    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    EventRecord onDisk = Store().ReadSlot(1);
    QCOMPARE(onDisk.PlayerNames[1], std::string("1001"));
    QCOMPARE(onDisk.PlayerNames[2], std::string("Vera O'Visitor"));
    QCOMPARE(onDisk.PlayerNames[3], std::string("1002"));
    QCOMPARE(onDisk.PlayerNames[4], std::string(""));
  }

  void printNamesShowsThePlayersAsEntered() {
    frmNames form;
    form.show();
    form.SetCurrentRow(0);
    form.TypeIntoCell("1001");
    form.TypeIntoCell("zoe zebra");
    auto column = [](const FlexTable& t, int c) {
      std::vector<std::string> out;
      for (int r = 2; r < t.Rows(); ++r) out.push_back(t.Text(r, c));
      return out;
    };
    for (bool az : {false, true}) {
      Control<QCheckBox>(form, "chkAZOrder")->setChecked(az);
      QTest::mouseClick(Control<QPushButton>(form, "cmdPrintNames"), Qt::LeftButton);
      frmFlex* flex = frmFlex::Current();
      QVERIFY(flex);
      QCOMPARE(flex->windowTitle(), QString("Player List"));
      const FlexTable& t = flex->table();
      QCOMPARE(t.Text(0, 0), std::string("Player List"));
      QCOMPARE(t.Text(1, 0), std::string("Player"));
      QCOMPARE(t.Text(1, 2), std::string("Surname"));
      QCOMPARE(t.Text(1, 5), std::string("ZeltanNo"));
      // The names typed and not yet saved are the ones listed; a member's details come along.
      if (!az) {
        QCOMPARE(column(t, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
        QCOMPARE(column(t, 2), (std::vector<std::string>{"Able", "Zebra", "", ""}));
        QCOMPARE(t.Text(2, 5), std::string("1001"));
      } else {
        QCOMPARE(column(t, 2), (std::vector<std::string>{"", "", "Able", "Zebra"}));
      }
    }
    QCOMPARE(Store().ReadSlot(1).PlayerNames[2], std::string(""));
    delete frmFlex::Current();
  }

  void duplicatesAreQueriedAndCancelRestores() {
    frmNames form;
    form.SetCurrentRow(0);
    form.TypeIntoCell("Jane Doe");
    form.TypeIntoCell("JANE DOE");
    script().Answer(Answer::Cancel);
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("Warning: The name Jane Doe (Player 2) has been duplicated ?"));
    QVERIFY(Store().ReadSlot(1).PlayerNames[1].empty());  // nothing stored
    // Cancel: asked, then the event is as it was when the screen opened.
    script().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(form, "cmdCancel"), Qt::LeftButton);
    QCOMPARE(script().Texts().back(), std::string("Confirm you wish to Cancel... All changes will be lost ?"));
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(Events(1).PlayerNames[1].empty());
  }

  void aNameTooLongIsRefusedAtEntry() {
    frmNames form;
    form.show();
    form.SetCurrentRow(0);
    form.TypeIntoCell(QString(32, 'x'));
    QCOMPARE(script().Texts().back(),
             "The name \"" + std::string(32, 'x') + "\" is too long: a name has at most 31 characters.");
    QVERIFY(Control<QLineEdit>(form, "txtEdit")->isVisible());  // still editing, nothing lost
    // OK must not close the screen over the refused entry either.
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(script().Texts().back(),
             "The name \"" + std::string(32, 'x') + "\" is too long: a name has at most 31 characters.");
    QVERIFY(form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(Control<QLineEdit>(form, "txtEdit")->isVisible());
  }

  // Delete opens the editor empty: Enter clears the name, Escape brings it back.
  void deleteOpensAnEmptyEditor() {
    frmNames form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "grdNames");
    auto* edit = Control<QLineEdit>(form, "txtEdit");
    form.SetCurrentRow(0);
    form.TypeIntoCell("1001", Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Delete);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), QString());
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(grid->item(0, 1)->text(), QString("Ann Able"));
    QCOMPARE(form.CurrentRow(), 0);
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(Store().ReadSlot(1).PlayerNames[1], std::string("1001"));  // still her number

    frmNames again;
    again.show();
    auto* grid2 = Control<QTableWidget>(again, "grdNames");
    again.SetCurrentRow(0);
    QTest::keyClick(grid2, Qt::Key_Delete);
    QTest::keyClick(Control<QLineEdit>(again, "txtEdit"), Qt::Key_Return);
    QCOMPARE(grid2->item(0, 1)->text(), QString());
    QCOMPARE(again.CurrentRow(), 1);
    QTest::mouseClick(Control<QPushButton>(again, "cmdOK"), Qt::LeftButton);
    QCOMPARE(Store().ReadSlot(1).PlayerNames[1], std::string());
  }

  // A player stored by his national number stays stored by it when his cell is opened and
  // closed again: the name typed back is the one his number shows. A different name is stored
  // as typed.
  void reenteringTheShownNameKeepsTheStoredNumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("unchanged") << QString() << QString("1001");
    QTest::newRow("same name typed") << QString("ann able") << QString("1001");
    QTest::newRow("another name") << QString("Ann Abel") << QString("Ann Abel");
  }
  void reenteringTheShownNameKeepsTheStoredNumber() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Events(1).PlayerNames[1] = "1001";
    QVERIFY(BackupEvent(1));
    frmNames form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "grdNames");
    auto* edit = Control<QLineEdit>(form, "txtEdit");
    QCOMPARE(grid->item(0, 1)->text(), QString("Ann Able"));
    form.SetCurrentRow(0);
    QTest::keyClick(grid, Qt::Key_Space);  // the editor with the cell's text
    QCOMPARE(edit->text(), QString("Ann Able"));
    if (!typed.isEmpty()) {
      edit->clear();
      QTest::keyClicks(edit, typed);
    }
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(Store().ReadSlot(1).PlayerNames[1]), stored);
  }

  // The partner of the player just entered, typed or picked, is offered for the next seat.
  void thePartnerBoxOffersThePartnerOfTheNameJustEntered_data() {
    QTest::addColumn<bool>("picked");
    QTest::newRow("typed by number") << false;
    QTest::newRow("picked from the list") << true;
  }
  void thePartnerBoxOffersThePartnerOfTheNameJustEntered() {
    QFETCH(bool, picked);
    frmNames form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "grdNames");
    form.SetCurrentRow(0);
    if (picked) {
      auto* players = Control<QTreeWidget>(form, "lstPlayers");
      QTreeWidgetItem* ann = players->findItems("Able", Qt::MatchExactly, 1).value(0);
      QVERIFY(ann);
      QTest::mouseClick(players->viewport(), Qt::LeftButton, {}, players->visualItemRect(ann).center());
    } else {
      form.TypeIntoCell("1001");
    }
    QCOMPARE(form.CurrentRow(), 1);
    auto* partner = Control<QPushButton>(form, "cmdPartner");
    QCOMPARE(partner->text(), QString("Bob Baker"));
    QTest::mouseClick(partner, Qt::LeftButton);
    QCOMPARE(grid->item(1, 1)->text(), QString("Bob Baker"));
    QCOMPARE(form.RowStatus(1), QString("Club NonMember"));
    QCOMPARE(form.CurrentRow(), 2);
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(Store().ReadSlot(1).PlayerNames[2], std::string("1002"));
  }

  // The keyboard as a director uses it, in an active window where the editor really holds the
  // focus: every key moves the cursor exactly as far as it says, and after a player is picked from
  // the list the next name is typed straight into the next cell.
  void keysMoveTheCursorExactlyInAnActiveWindow() {
    frmNames form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* grid = Control<QTableWidget>(form, "grdNames");
    QCOMPARE(QApplication::focusWidget(), grid);
    TypeKeys("vera");
    QCOMPARE(grid->item(0, 1)->text(), QString("Vera"));
    QCOMPARE(form.CurrentRow(), 1);
    TypeKeys("x", Qt::Key_Escape);
    QCOMPARE(grid->item(1, 1)->text(), QString());
    QCOMPARE(form.CurrentRow(), 1);
    TypeKeys("wim", Qt::Key_Down);
    QCOMPARE(grid->item(1, 1)->text(), QString("Wim"));
    QCOMPARE(form.CurrentRow(), 2);
    TypeKeys("uma", Qt::Key_Up);
    QCOMPARE(grid->item(2, 1)->text(), QString("Uma"));
    QCOMPARE(form.CurrentRow(), 1);

    form.SetCurrentRow(2);
    auto* players = Control<QTreeWidget>(form, "lstPlayers");
    QTreeWidgetItem* bob = players->findItems("Baker", Qt::MatchExactly, 1).value(0);
    QTest::mouseClick(players->viewport(), Qt::LeftButton, {}, players->visualItemRect(bob).center());
    QCOMPARE(grid->item(2, 1)->text(), QString("Bob Baker"));
    QCOMPARE(form.CurrentRow(), 3);
    QCOMPARE(QApplication::focusWidget(), grid);
    TypeKeys("zed");
    QCOMPARE(grid->item(3, 1)->text(), QString("Zed"));
    QCOMPARE(form.CurrentRow(), 0);  // after the last player, the first
  }

  // Leaving a section checks and keeps its names; Cancel on the duplicate question stays on it.
  void changingTheSectionKeepsWhatWasTyped() {
    MakeTwoSections();
    for (int n : {2, 3, 1}) QVERIFY(BackupEvent(n));
    QVERIFY(LoadEvent(1));  // a control event saves the components it was opened with
    frmNames form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "grdNames");
    auto* section = Control<QComboBox>(form, "cboSection");
    auto* details = Control<QTableWidget>(form, "grdDetails");
    auto detailName = [&] { return details->item(0, 0) ? details->item(0, 0)->text() : QString(); };
    QCOMPARE(section->count(), 2);
    QCOMPARE(detailName(), QString("Ann Able"));  // the first cell is entered at opening

    form.SetCurrentRow(1);
    form.TypeIntoCell("Jane Doe");
    form.TypeIntoCell("jane doe");
    script().Answer(Answer::Cancel);
    section->setCurrentIndex(1);
    QCOMPARE(script().Texts().back(), std::string("Warning: The name Jane Doe (Player 3) has been duplicated ?"));
    QCOMPARE(section->currentIndex(), 0);
    QCOMPARE(grid->item(1, 1)->text(), QString("Jane Doe"));
    QCOMPARE(grid->item(2, 1)->text(), QString("Jane Doe"));

    form.SetCurrentRow(2);
    form.TypeIntoCell("Joe Blow");
    section->setCurrentIndex(1);
    QCOMPARE(grid->item(0, 1)->text(), QString("Bob Baker"));
    QCOMPARE(detailName(), QString("Bob Baker"));  // not section A's player
    section->setCurrentIndex(0);
    QCOMPARE(grid->item(2, 1)->text(), QString("Joe Blow"));
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const EventRecord a = Store().ReadSlot(2);
    QCOMPARE(a.PlayerNames[1], std::string("1001"));
    QCOMPARE(a.PlayerNames[2], std::string("Jane Doe"));
    QCOMPARE(a.PlayerNames[3], std::string("Joe Blow"));
  }

  void storedFlagsShowAsTheyMeanAndAreKeptAsFlags() {
    // Values left by another version or typed by hand: each reads as the flag it means.
    WriteSetting("QRN", "Names", "chkConvertPC", "-1");
    WriteSetting("QRN", "Names", "chkAZOrder", "True");
    WriteSetting("KV", "Names", "chkRound1Lineup", "False");
    WriteSetting("KV", "Names", "chkNBOInput", "True");
    frmNames form;
    form.show();
    QVERIFY(Control<QCheckBox>(form, "chkConvertPC")->isChecked());
    QVERIFY(Control<QCheckBox>(form, "chkAZOrder")->isChecked());
    QVERIFY(!Control<QCheckBox>(form, "chkRound1Lineup")->isChecked());
    QCOMPARE(Control<QLabel>(form, "lblPIDCheck")->text(), QString("PID Check Disabled"));
    Control<QCheckBox>(form, "chkRound1Lineup")->setChecked(true);
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(ReadSetting("QRN", "Names", "chkConvertPC"), std::string("1"));
    QCOMPARE(ReadSetting("QRN", "Names", "chkAZOrder"), std::string("1"));
    QCOMPARE(ReadSetting("KV", "Names", "chkRound1Lineup"), std::string("1"));
  }

  // At the screen's smallest every value of the details box shows whole, a long name included,
  // and the box holds its grid.
  void theDetailsShowWholeValuesAtTheSmallestSize() {
    AddPlayer("Alexandrina", "Montgomery-Smythe", "1003", "Y");
    frmNames form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(form.minimumSizeHint());
    form.SetCurrentRow(0);
    form.TypeIntoCell("1003", Qt::Key_Up);
    QCoreApplication::processEvents();
    auto* details = Control<QTableWidget>(form, "grdDetails");
    QCOMPARE(details->item(0, 0)->text(), QString("Alexandrina Montgomery-Smythe"));
    QCOMPARE(details->item(4, 0)->text(), QString("Unranked"));
    const QRect shown = details->viewport()->rect();
    for (int row = 0; row < details->rowCount(); ++row) {
      const QRect cell = details->visualItemRect(details->item(row, 0));
      QVERIFY2(shown.contains(cell), qPrintable(details->item(row, 0)->text()));
      QVERIFY2(details->fontMetrics().horizontalAdvance(details->item(row, 0)->text()) < cell.width(),
               qPrintable(details->item(row, 0)->text()));
    }
    QVERIFY(details->parentWidget()->contentsRect().contains(details->geometry()));
  }

  // Names are entered in session 1 of a multisession event; a later session shows its names but
  // takes none. An unnamed section is listed by its event number.
  void laterSessionsShowTheirNamesReadOnly() {
    test::PutControlEvent(1, kKindMultiSession, {2, 3}, 2);
    for (int n : {2, 3}) {
      EventRecord& s = Events(n);
      s.EventNo = static_cast<int16_t>(n);
      s.EventKind = kKindOneWinner;
      s.ComponentCount = 1;
      s.Components[1] = static_cast<int16_t>(n);
      s.SessionNo = static_cast<int16_t>(n - 1);
      s.PlayerCount = 4;
      s.SectionName = n == 2 ? "" : "B";
    }
    Events(3).PlayerNames[1] = "Bob Baker";
    for (int n : {2, 3, 1}) QVERIFY(BackupEvent(n));
    QVERIFY(LoadEvent(1));  // a control event saves the components it was opened with
    frmNames form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "grdNames");
    auto* session = Control<QComboBox>(form, "cboSession");
    auto* section = Control<QComboBox>(form, "cboSection");
    QCOMPARE(session->count(), 2);
    QCOMPARE(section->count(), 1);
    QCOMPARE(section->itemText(0), QString("Section 2"));
    form.SetCurrentRow(0);
    form.TypeIntoCell("ann able");
    QCOMPARE(grid->item(0, 1)->text(), QString("Ann Able"));

    session->setCurrentIndex(1);
    QCOMPARE(section->count(), 1);
    QCOMPARE(section->itemText(0), QString("B"));
    QCOMPARE(grid->item(0, 1)->text(), QString("Bob Baker"));
    form.SetCurrentRow(0);
    QTest::keyClicks(grid, "z");
    QVERIFY(!Control<QLineEdit>(form, "txtEdit")->isVisible());
    script().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(form, "cmdClearNames"), Qt::LeftButton);
    QCOMPARE(grid->item(0, 1)->text(), QString("Bob Baker"));

    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(Store().ReadSlot(2).PlayerNames[1], std::string("Ann Able"));
    QCOMPARE(Store().ReadSlot(3).PlayerNames[1], std::string("Bob Baker"));
  }

  // With the sessions linked, OK carries session 1's names along the links into session 2.
  void linkedSessionsTakeSessionOneNames() {
    test::PutControlEvent(1, kKindMultiSession, {2, 3}, 2).LinkSaved = true;
    Events(1).PlayerCount = 4;
    for (int n : {2, 3}) {
      EventRecord& s = Events(n);
      s.EventNo = static_cast<int16_t>(n);
      s.EventKind = kKindOneWinner;
      s.ComponentCount = 1;
      s.Components[1] = static_cast<int16_t>(n);
      s.SessionNo = static_cast<int16_t>(n - 1);
      s.PlayerCount = 4;
      s.SectionName = n == 2 ? "A" : "B";
    }
    // Session 1's players 1..2 sit at 3..4 in session 2 and 3..4 at 1..2.
    Events(2).LinkRows[1] = {1, 1, 2, 1, 3, 4};
    Events(2).LinkRows[2] = {1, 3, 4, 1, 1, 2};
    Events(2).LinkSaved = true;
    Events(3).PlayerNames[3] = "Bob Baker";
    for (int n : {2, 3, 1}) QVERIFY(BackupEvent(n));
    QVERIFY(LoadEvent(1));
    frmNames form;
    form.show();
    form.SetCurrentRow(0);
    form.TypeIntoCell("ann able");
    QTest::mouseClick(Control<QPushButton>(form, "cmdOK"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(Store().ReadSlot(2).PlayerNames[1], std::string("Ann Able"));
    QCOMPARE(Store().ReadSlot(3).PlayerNames[3], std::string("Ann Able"));
    QCOMPARE(Store().ReadSlot(3).PlayerNames[1], std::string(""));
  }

  void grab() {
    QByteArray dir = qgetenv("MARVOLT_GRAB");
    if (dir.isEmpty()) QSKIP("set MARVOLT_GRAB to a folder to save a picture of the screen");
    frmNames form;
    form.show();
    form.SetCurrentRow(0);
    form.TypeIntoCell("1001");
    form.TypeIntoCell("vera visitor");
    form.SetCurrentRow(0);
    QVERIFY(form.grab().save(dir + "/frmNames.png"));
    form.resize(form.minimumSizeHint());
    QVERIFY(form.grab().save(dir + "/frmNames-minimum.png"));
  }
};

QTEST_MAIN(tst_frmNames)
#include "tst_frmNames.moc"
