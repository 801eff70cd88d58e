// The masterpoint details screen driven as a director would drive it, offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include "masterpoints/forms/frmMPScale.h"
#include "masterpoints/modMPScaleForm.h"
#include "reports/forms/frmFlex.h"
#include "setup/forms/frmEventDetails.h"
#include "setup/modEventDetails.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

// Every test works on event n_, created and backed up in init with England as the country, and
// driven through the MP Scale screen's controls.
class tst_frmMPScale : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;
  // The event number passed to CreateEvent for every test.
  int n_ = 0;

  static void Click(QWidget& form, const char* button) {
    QTest::mouseClick(Control<QPushButton>(form, button), Qt::LeftButton);
  }
  // Types into a grid cell as a director does: select it, type, Enter.
  static void Type(QTableWidget* grid, int row, int col, const QString& text) {
    grid->setCurrentCell(row, col);
    grid->editItem(grid->item(row, col));
    // The grid's open cell editor is found as its QLineEdit child.
    auto* editor = grid->findChild<QLineEdit*>();
    QVERIFY(editor);
    // Selecting all first makes the typed text replace the cell rather than add to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter commits the cell through a queued call, and the closed editor is deleted later: both
    // are done before the next cell is typed.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(grid->item(row, col)->text(), text);
  }
  static QString Cell(QTableWidget* grid, int row, int col) { return grid->item(row, col)->text(); }
  ScriptedDialogs& script() { return home_->dialogs(); }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& what) { unexpected_ << QString::fromStdString(what); };
    QVERIFY(CreateEvent(n_));
    Events(n_).Country = "England";
    // The backup puts the event on file, so later reloads and record snapshots start from it.
    QVERIFY(BackupEvent(n_));
    SetCurrentEvent(n_);
  }
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void opensWithTheListsAndGrids() {
    frmMPScale form;
    QCOMPARE(form.windowTitle(), QString("MP Scale"));
    auto* scale = Control<QComboBox>(form, "cboMPScale");
    QCOMPARE(scale->count(), 23);
    QCOMPARE(scale->itemText(0), QString("None"));
    QCOMPARE(scale->itemText(21), QString("SP  Special Scale (ref SP/ZG Scale Tab)"));
    // A new event starts with the Club Individual scale.
    QCOMPARE(scale->currentText(), QString("FA  Club Individual (1-Winner)"));  // a new event's scale
    QCOMPARE(Control<QComboBox>(form, "cboMPEventType")->count(), 5);
    QCOMPARE(Control<QSpinBox>(form, "txtMPNumTables")->maximum(), 500);
    // A new event shows "Unused" in the tables box rather than a number.
    QCOMPARE(Control<QSpinBox>(form, "txtMPNumTables")->text(), QString("Unused"));
    auto* gp = Control<QTableWidget>(form, "msgZeltanGP");
    QCOMPARE(gp->rowCount(), 3);
    QCOMPARE(gp->columnCount(), 4);
    QCOMPARE(gp->verticalHeaderItem(2)->text(), QString("Percent of Field"));
    QCOMPARE(gp->horizontalHeaderItem(3)->text(), QString("D"));
    auto* sp = Control<QTableWidget>(form, "msgSPScale");
    QCOMPARE(sp->rowCount(), 20);
    QCOMPARE(sp->horizontalHeaderItem(0)->text(), QString("Low Place"));
    auto* local = Control<QTableWidget>(form, "msgLocalAwards");
    QCOMPARE(local->rowCount(), 9);
    QCOMPARE(local->horizontalHeaderItem(0)->text(), QString("AWARD"));
    QCOMPARE(local->verticalHeaderItem(4)->text(), QString("Change to Green after Match"));
    QCOMPARE(local->toolTip(), QString(kLocalAwardsTip));
    QCOMPARE(Cell(local, kDeductGreen, 0), QString("Y"));  // new events deduct
    QCOMPARE(Control<QCheckBox>(form, "chkMPRoundUp")->text(), QString("Round Up to 0.25"));
  }

  void clubFactorShownOnlyForIreland() {
    {
      frmMPScale form;
      form.show();
      QVERIFY(!Control<QComboBox>(form, "cboClubFactor")->isVisible());
      QVERIFY(!Control<QLabel>(form, "lblClubFactor")->isVisible());
    }
    Events(n_).Country = "Ireland";
    frmMPScale form;
    form.show();
    auto* factor = Control<QComboBox>(form, "cboClubFactor");
    QVERIFY(factor->isVisible());
    QVERIFY(Control<QLabel>(form, "lblClubFactor")->isVisible());
    // The club factor starts at 5 for Ireland.
    QCOMPARE(factor->currentText(), QString("5"));
    factor->setCurrentText("4");
    Click(form, "cmdOK");
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(int(Events(n_).ClubFactor), 4);
  }

  void typingAndOkStores() {
    frmMPScale form;
    form.show();
    // The form must be active before keys are typed into it.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* scale = Control<QComboBox>(form, "cboMPScale");
    scale->setCurrentIndex(scale->findText("ZG  Zeltan GP Scale (ref SP/ZG Scale Tab)"));
    Control<QComboBox>(form, "cboMPEventType")->setCurrentIndex(1);
    Control<QComboBox>(form, "cboMPNumBoards")->setCurrentIndex(3);
    auto* tables = Control<QSpinBox>(form, "txtMPNumTables");
    // Selecting the text first makes "14" replace the old value.
    tables->selectAll();
    QTest::keyClicks(tables, "14");
    Control<QCheckBox>(form, "chkStratified")->setChecked(true);
    auto* gp = Control<QTableWidget>(form, "msgZeltanGP");
    Type(gp, kGPTop, 0, "12.5");
    Type(gp, kGPLowest, 0, "1");
    Type(gp, kGPPercent, 0, "40");
    auto* local = Control<QTableWidget>(form, "msgLocalAwards");
    Type(local, kChangeToGreen, 0, "3");
    Type(local, kDeductGreen, 0, "N");
    Click(form, "cmdOK");
    // No dialog at all means every grid entry passed its checks.
    QVERIFY(script().Texts().empty());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const EventRecord& r = Events(n_);
    QCOMPARE(r.MPScale, std::string("ZG"));
    QCOMPARE(int(r.MPEventType), 1);
    QCOMPARE(int(r.MPNumBoards), 3);
    QCOMPARE(int(r.MPNumTables), 14);
    QVERIFY(r.Stratified);
    // 12.5 is exact in a float, so an exact comparison holds.
    QCOMPARE(r.GPTopAwardA, 12.5f);
    QCOMPARE(int(r.GPPercentA), 40);
    QCOMPARE(int(r.ChangeToGreenAfterMatch), 3);
    QVERIFY(!r.DeductGreenAwards);
    // Stored on file, not only in memory.
    home_->ReopenEvents();
    QVERIFY(LoadEvent(n_));
    QCOMPARE(int(Events(n_).MPNumTables), 14);
  }

  void aFaultyGridKeepsTheScreenOpenOnYes() {
    frmMPScale form;
    form.show();
    auto* local = Control<QTableWidget>(form, "msgLocalAwards");
    Type(local, kMatchWonLocal, 0, "40000");
    // A snapshot of the encoded record, to prove that nothing was stored.
    const std::string before = EncodeEventRecord(Events(n_));
    // Yes to "correct the invalid Scale?" keeps the screen open.
    script().Answer(Answer::Yes);
    Click(form, "cmdOK");
    // The fault is named first, then the question is asked.
    QCOMPARE(script().Texts(), (std::vector<std::string>{"Invalid MP Awards entry 1", "Do you want to correct the invalid Scale?"}));
    QVERIFY(form.isVisible());
    QCOMPARE(EncodeEventRecord(Events(n_)), before);
  }

  void cancelChangesNothing() {
    // The snapshot is taken before the screen opens, so any write made while opening would also
    // show.
    const std::string before = EncodeEventRecord(Events(n_));
    frmMPScale form;
    form.show();
    Control<QComboBox>(form, "cboMPScale")->setCurrentIndex(0);
    Control<QCheckBox>(form, "chkBluePointed")->setChecked(true);
    Type(Control<QTableWidget>(form, "msgSPScale"), 0, 0, "5");
    Click(form, "cmdCancel");
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(EncodeEventRecord(Events(n_)), before);
    QVERIFY(script().Texts().empty());
  }

  void clearAllGridEntriesAsksFirst() {
    // A top award and a special-scale band are set in memory so the grids open with entries.
    Events(n_).GPTopAwardA = 9;
    Events(n_).MPSpecialScale[1] = {4, 3, 0.5f};
    frmMPScale form;
    auto* gp = Control<QTableWidget>(form, "msgZeltanGP");
    auto* sp = Control<QTableWidget>(form, "msgSPScale");
    script().Answer(Answer::No);
    Click(form, "cmdClearGrids");
    // After No the entry is still there.
    QCOMPARE(Cell(gp, 0, 0), QString("9"));
    script().Answer(Answer::Yes);
    Click(form, "cmdClearGrids");
    // The question is asked on both clicks, No and Yes alike.
    QCOMPARE(script().Texts(), (std::vector<std::string>(2, "Clear out all the entries in the grids?")));
    QCOMPARE(Cell(gp, 0, 0), QString());
    QCOMPARE(Cell(sp, 0, 2), QString());
  }

  void printButtonsAskForTheTables() {
    frmMPScale form;
    // A faulty band table is named before anything is asked.
    Type(Control<QTableWidget>(form, "msgSPScale"), 0, 1, "60");
    Type(Control<QTableWidget>(form, "msgSPScale"), 0, 0, "3");
    Click(form, "cmdPrintSpecial");
    QCOMPARE(script().Texts(), std::vector<std::string>{"SP Scale - Block Tops must be in range 0.00 - 50 GPs"});
    // Cancelling the question of tables prints nothing.
    script().Clear();
    // No answer to the input box counts as cancel.
    script().InputAnswer(std::nullopt);
    Click(form, "cmdPrintZeltan");
    QCOMPARE(script().shown().size(), size_t(1));
    // Only the tables question was shown, and nothing was printed.
    QCOMPARE(script().shown()[0].kind, std::string("input"));
    // Tables named: the awards go to the grid viewer.
    Type(Control<QTableWidget>(form, "msgSPScale"), 0, 1, "5");
    Type(Control<QTableWidget>(form, "msgSPScale"), 0, 2, "1");
    script().Clear();
    script().InputAnswer("2");
    Click(form, "cmdPrintSpecial");
    // On failure the message shows the first dialog text.
    QVERIFY2(script().Texts().empty(), script().Texts().empty() ? "" : script().Texts()[0].c_str());
    QVERIFY(frmFlex::Current());
    QCOMPARE(frmFlex::Current()->windowTitle().isEmpty(), false);
    // The grid viewer is closed so it does not outlast the test.
    frmFlex::Current()->close();
  }

  // "Masterpoints" on the event details opens this screen for the country shown there.
  void openedFromTheEventDetails() {
    // Event codes are set up before the event details screen reads them.
    InitialiseEventCodes();
    frmEventDetails details;
    details.show();
    auto* country = Control<QComboBox>(details, "cboCountry");
    country->setCurrentIndex(country->findText("Ireland"));
    QString failure = "no MP Scale screen";
    // The zero-delay timer runs inside the MP Scale screen's modal loop, checks what is on screen,
    // then rejects it so the click returns.
    QTimer::singleShot(0, this, [&] {
      auto* scale = qobject_cast<frmMPScale*>(QApplication::activeModalWidget());
      if (!scale) return;
      // The event details screen is expected to be hidden while the MP Scale screen is open.
      failure = details.isVisible() ? "the event details stayed on screen" : "";
      if (!Control<QComboBox>(scale, "cboClubFactor")->isVisible()) failure = "no club factor for Ireland";
      scale->reject();
    });
    Click(details, "cmdMasterpoints");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The event details screen comes back once the MP Scale screen closes.
    QVERIFY(details.isVisible());
  }
};

QTEST_MAIN(tst_frmMPScale)
#include "tst_frmMPScale.moc"
