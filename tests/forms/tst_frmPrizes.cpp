// The prizes screen driven from the keyboard, offscreen.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "platform/text.h"
#include "reports/forms/frmPrizes.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

// Each test starts from a fresh TestHome whose event 1 holds two prize rows, and fails in cleanup
// if any dialog appeared that the script did not expect.
class tst_frmPrizes : public QObject {
  Q_OBJECT
  std::unique_ptr<test::TestHome> home_;
  // Collects every message passed to onUnexpected; cleanup fails and lists them joined by "; ".
  QStringList unexpected_;
  // Valid only between init and cleanup, because cleanup resets home_.
  ScriptedDialogs& script() { return home_->dialogs(); }

  // Types into a cell of the grid: the grid takes the keys itself.
  static void Type(QTableWidget* grid, int row, int col, const QString& text) {
    // The current cell has to be set first so that the key clicks sent to the grid land in that
    // cell.
    grid->setCurrentCell(row, col);
    QTest::keyClicks(grid, text);
  }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    // Prize rows are indexed from 1, so stored rows 1 and 2 (P with 3 places, V with 1) show in
    // grid rows 0 and 1.
    EventRecord& r = test::PutSection(1);
    r.Prizes[1] = PrizeRow{"P", 3};
    r.Prizes[2] = PrizeRow{"V", 1};
    // The event is backed up, loaded and made current before any test builds the form, so the form
    // reads these rows.
    QVERIFY(BackupEvent(1));
    QVERIFY(LoadEvent(1));
    SetCurrentEvent(1);
  }
  void cleanup() {
    // Checked before home_ is reset, so the messages are still available to report.
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void typingAndOkStoreTheList() {
    frmPrizes form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "msgPrizes");
    // The grid has 20 rows even with two prizes stored; the rows past them start blank, as row 2's
    // places cell shows.
    QCOMPARE(grid->rowCount(), 20);
    QCOMPARE(grid->item(0, 0)->text(), QString("P"));
    QCOMPARE(grid->item(0, 1)->text(), QString("3"));
    QCOMPARE(grid->item(2, 1)->text(), QString());
    grid->setFocus();
    // Backspace takes the last character; Delete empties the cell; Enter moves down one row.
    Type(grid, 1, 1, "12");
    // Typing "12" after the stored "1" gives "112", so a single Backspace leaves "11": typing adds
    // to the cell's text rather than replacing it.
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(grid->item(1, 1)->text(), QString("11"));
    QTest::keyClick(grid, Qt::Key_Delete);
    // Delete has emptied the cell, so this cell now holds just "2".
    Type(grid, 1, 1, "2");
    QTest::keyClick(grid, Qt::Key_Return);
    // Enter from row 1 makes row 2 current.
    QCOMPARE(grid->currentRow(), 2);
    Type(grid, 2, 0, "1");
    Type(grid, 2, 1, "2");
    // Rows 3 to 18 stay blank, so this row sits below a gap; its category is later expected back
    // as "L".
    Type(grid, 19, 0, "lx");
    Type(grid, 19, 1, "300");
    // A bad row below blank rows is caught; nothing is stored and the screen stays.
    script().Answer(Answer::OK);
    Control<QPushButton>(form, "cmdOK")->click();
    QCOMPARE(script().Texts().back(), std::string("Invalid Number of Prizes on line 20"));
    QVERIFY(form.isVisible());
    // The stored event still has V with 1 place, so the failed OK wrote nothing.
    QCOMPARE(Events(1).Prizes[2].Places, uint8_t{1});
    grid->setCurrentCell(19, 1);
    QTest::keyClick(grid, Qt::Key_Backspace);
    // Two Backspaces turn "300" into "3", which OK then accepts.
    QTest::keyClick(grid, Qt::Key_Backspace);
    Control<QPushButton>(form, "cmdOK")->click();
    QVERIFY(!form.isVisible());

    // Reopening reads the events back from the file, so the checks see what OK wrote rather than
    // what is in memory.
    home_->ReopenEvents();
    const EventRecord r = Store().ReadSlot(1);
    QCOMPARE(TrimSpaces(r.Prizes[1].Category), std::string("P"));
    QCOMPARE(r.Prizes[1].Places, uint8_t{3});
    QCOMPARE(TrimSpaces(r.Prizes[2].Category), std::string("V"));
    QCOMPARE(r.Prizes[2].Places, uint8_t{2});
    // Grid rows 0, 1, 2 and 19 become prizes 1 to 4 in order, so the blank rows are dropped and
    // prize 5 is empty.
    QCOMPARE(TrimSpaces(r.Prizes[3].Category), std::string("1"));
    QCOMPARE(TrimSpaces(r.Prizes[4].Category), std::string("L"));
    QCOMPARE(r.Prizes[4].Places, uint8_t{3});
    QCOMPARE(TrimSpaces(r.Prizes[5].Category), std::string());
  }

  void clearAsksAndCancelStoresNothing() {
    frmPrizes form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "msgPrizes");
    // No leaves the grid untouched, as the P in row 0 shows.
    script().Answer(Answer::No);
    Control<QPushButton>(form, "cmdClear")->click();
    QCOMPARE(script().Texts().back(), std::string("Clear out all the entries in the grid?"));
    QCOMPARE(grid->item(0, 0)->text(), QString("P"));
    script().Answer(Answer::Yes);
    Control<QPushButton>(form, "cmdClear")->click();
    QCOMPARE(grid->item(0, 0)->text(), QString());
    QCOMPARE(grid->item(1, 1)->text(), QString());
    // Cancel closes the form, and the stored places for prize 1 are still 3, so the cleared grid
    // was never saved.
    Control<QPushButton>(form, "cmdCancel")->click();
    QVERIFY(!form.isVisible());
    QCOMPARE(Events(1).Prizes[1].Places, uint8_t{3});
  }

  // Shrunk as far as it goes, the screen still shows every note whole, one below the other.
  void notesStayWholeAtTheSmallestSize() {
    frmPrizes form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Sizes the form to the larger of its minimum size hint and its minimum size, which is as
    // small as it will go.
    form.resize(form.minimumSizeHint().expandedTo(form.minimumSize()));
    // Lets the layout settle at the new size before the label geometry is read.
    QCoreApplication::processEvents();
    const auto labels = form.findChildren<QLabel*>();
    QVERIFY(labels.size() > 2);
    for (const QLabel* label : labels) {
      // Only word-wrapped labels are checked; their needed height depends on their width.
      if (!label->wordWrap()) continue;
      // A label lower than heightForWidth at its own width would cut off lines of its text.
      QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
      for (const QLabel* other : labels)
        if (other != label) QVERIFY2(!label->geometry().intersects(other->geometry()), qPrintable(label->text()));
    }
  }
};

// Builds the application and runs every private slot, with init before and cleanup after each
// test.
QTEST_MAIN(tst_frmPrizes)
#include "tst_frmPrizes.moc"
