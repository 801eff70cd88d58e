// The properties screen driven from the keyboard, offscreen.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "setup/forms/frmProperties.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

namespace {

// Column indexes in the eight-column grid for the missing, adjust and carry entries.
constexpr int kMissColumn = 2, kAdjColumn = 3, kCarryColumn = 7;

// Types text into a cell as a user does: the first key opens the cell's editor holding it, Enter
// stores the entry.
void TypeIntoCell(QTableWidget* grid, int row, int col, const QString& text) {
  grid->setCurrentCell(row, col);
  QTest::keyClicks(grid, text.left(1));
  // The editor opened by the first key is the visible QLineEdit in the viewport; if several are
  // visible, the last one found is used.
  QLineEdit* editor = nullptr;
  for (auto* e : grid->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  QVERIFY(editor);
  // Confirms that the first key both opened the editor and went into it, so the rest of the text
  // continues from there.
  QCOMPARE(editor->text(), text.left(1));
  QTest::keyClicks(editor, text.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the entry is stored once the key has been handled
}

}  // namespace

// Each test works on event 1, which joins two sections kept in event slots 2 and 3, and fails in
// cleanup if any dialog was unexpected.
class tst_frmProperties : public QObject {
  Q_OBJECT
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;
  ScriptedDialogs& script() { return home_->dialogs(); }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    // Event 1: sections A (event 2) and B (event 3) of eight players each.
    for (int n : {2, 3}) {
      test::SectionSetup s;
      // Slot 2 holds section A and slot 3 holds section B.
      s.section = n == 2 ? "A" : "B";
      s.tables = 2;
      s.namePlayers = true;
      test::WriteSection(n, s);
    }
    // Event 1 is the multi-section control event that lists slots 2 and 3.
    test::PutControlEvent(1, kKindMultiSection, {2, 3});
    QVERIFY(BackupEvent(1));
    QVERIFY(LoadEvent(1));
    SetCurrentEvent(1);
  }
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void typedEntriesAreCheckedAndStoredByOk() {
    frmProperties form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "grdProperties");
    QCOMPARE(grid->columnCount(), 8);
    // One row per player, eight in each section.
    QCOMPARE(grid->rowCount(), 8);
    grid->setFocus();
    // Row 0 is player 1, and the stored adjust comes back as 2.35; likewise -2.345 for player 2
    // comes back as -2.35.
    TypeIntoCell(grid, 0, kAdjColumn, "2.345");
    TypeIntoCell(grid, 1, kAdjColumn, "-2.345");
    // The OK answer is queued for the error message that the next entry brings up.
    script().Answer(Answer::OK);
    TypeIntoCell(grid, 3, kAdjColumn, "32769");
    QCOMPARE(script().Texts().back(), std::string("32769 is an Invalid Adjust"));
    // The rejected entry empties the cell, so player 4's adjust is later read back as 0.
    QCOMPARE(grid->item(3, kAdjColumn)->text(), QString());
    // 32768 is accepted and stored for player 5, one above the rejected 32769.
    TypeIntoCell(grid, 4, kAdjColumn, "32768");
    script().Answer(Answer::OK);
    // The word is rejected as non-numeric, so player 6's carry stays 0.
    TypeIntoCell(grid, 5, kCarryColumn, "ten");
    QCOMPARE(script().Texts().back(), std::string("ten is a Non-Numeric Entry"));
    grid->setCurrentCell(2, kMissColumn);
    // Space in the missing column of row 2 stores 99 as player 3's missing value.
    QTest::keyClick(grid, Qt::Key_Space);
    // Section B keeps section A's entries in memory until OK.
    Control<QComboBox>(form, "cboSection")->setCurrentIndex(1);
    QCOMPARE(grid->item(0, kAdjColumn)->text(), QString());
    // Row 6 of section B is player 7 in slot 3.
    TypeIntoCell(grid, 6, kAdjColumn, "1.5");
    // A single OK writes both sections.
    Control<QPushButton>(form, "cmdOK")->click();

    // Reopening reads slots 2 and 3 from the file, not from memory.
    home_->ReopenEvents();
    const EventRecord a = Store().ReadSlot(2), b = Store().ReadSlot(3);
    QCOMPARE(a.PlayerAdjust[1], 2.35f);
    QCOMPARE(a.PlayerAdjust[2], -2.35f);
    QCOMPARE(a.PlayerAdjust[4], 0.0f);
    QCOMPARE(a.PlayerAdjust[5], 32768.0f);
    QCOMPARE(a.PlayerCarry[6], 0.0f);
    QCOMPARE(a.PlayerMissing[3], uint8_t{99});
    QCOMPARE(b.PlayerAdjust[7], 1.5f);
  }

  void cancelRestoresEverySection() {
    frmProperties form;
    form.show();
    auto* grid = Control<QTableWidget>(form, "grdProperties");
    grid->setFocus();
    TypeIntoCell(grid, 0, kAdjColumn, "3");
    Control<QComboBox>(form, "cboSection")->setCurrentIndex(1);
    TypeIntoCell(grid, 0, kAdjColumn, "4");
    Control<QComboBox>(form, "cboSection")->setCurrentIndex(0);
    // Switching back to section A shows the "3" typed before the switch.
    QCOMPARE(grid->item(0, kAdjColumn)->text(), QString("3"));
    // Yes answers the question that Cancel asks.
    script().Answer(Answer::Yes);
    Control<QPushButton>(form, "cmdCancel")->click();
    // Both slots still hold 0 for player 1, so neither typed entry was stored.
    QCOMPARE(Events(2).PlayerAdjust[1], 0.0f);
    QCOMPARE(Events(3).PlayerAdjust[1], 0.0f);
  }
};

// Builds the application and runs every private slot between init and cleanup.
QTEST_MAIN(tst_frmProperties)
#include "tst_frmProperties.moc"
