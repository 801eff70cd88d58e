// The keyboard across the screens: Tab out of the grids to the buttons, Escape as Cancel, and one
// Alt-letter for one control on every screen.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <map>

#include "handrecords/forms/frmDeal.h"
#include "masterpoints/forms/frmMPScale.h"
#include "players/forms/frmMembers.h"
#include "reports/forms/frmPrinter.h"
#include "reports/forms/frmPrizes.h"
#include "reports/forms/frmRTBEdit.h"
#include "reports/forms/frmReports.h"
#include "scoring/forms/frmScores.h"
#include "setup/forms/frmEventDetails.h"
#include "setup/forms/frmMoveLibrary.h"
#include "setup/forms/frmNames.h"
#include "setup/forms/frmProperties.h"
#include "setup/forms/frmSelectMovement.h"
#include "shell/forms/Shell.h"
#include "shell/forms/frmEventList.h"
#include "shell/forms/frmEventMenu.h"
#include "shell/forms/frmLink.h"
#include "shell/forms/frmMainMenu.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

namespace {

// The Alt-letter of a caption ("Club &Name" gives 'N'; "&&" is a plain ampersand); 0 when none.
QChar Mnemonic(const QString& caption) {
  for (int i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return caption[i + 1].toUpper();
  }
  return QChar();
}

// Every Alt-letter of a window, each with the captions that carry it.
std::map<QChar, QStringList> Mnemonics(QWidget* window) {
  std::map<QChar, QStringList> letters;
  auto add = [&](const QString& caption) {
    if (QChar c = Mnemonic(caption); !c.isNull()) letters[c] << caption;
  };
  for (auto* b : window->findChildren<QAbstractButton*>()) add(b->text());
  for (auto* l : window->findChildren<QLabel*>())
    if (l->buddy()) add(l->text());
  for (auto* g : window->findChildren<QGroupBox*>()) add(g->title());
  for (auto* t : window->findChildren<QTabWidget*>())
    for (int i = 0; i < t->count(); ++i) add(t->tabText(i));
  for (auto* m : window->findChildren<QMenuBar*>())
    for (QAction* a : m->actions()) add(a->text());
  return letters;
}

}  // namespace

class tst_keyboard : public QObject {
  Q_OBJECT
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;
  ScriptedDialogs& script() { return home_->dialogs(); }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    test::SectionSetup shape;
    shape.namePlayers = true;
    test::PutSection(1, shape);
    QVERIFY(BackupEvent(1));
    QVERIFY(LoadEvent(1));
    SetCurrentEvent(1);
  }
  void cleanup() {
    Shell::instance().exiting = true;
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Shell::instance().exiting = false;
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  // In each grid Tab moves from cell to cell; after the last cell it goes on to the screen's
  // next control, Shift+Tab before the first goes back, and Ctrl+Tab leaves from any cell.
  void tabLeavesEveryGrid() {
    struct Case {
      const char* grid;
      std::function<QDialog*()> make;
    } cases[] = {
        {"grdNames", [] { return new frmNames; }},
        {"msgPrizes", [] { return new frmPrizes; }},
        {"grdProperties", [] { return new frmProperties; }},
        {"msgLocalAwards", [] { return new frmMPScale; }},
    };
    for (const auto& c : cases) {
      std::unique_ptr<QDialog> form(c.make());
      form->show();
      QVERIFY(QTest::qWaitForWindowActive(form.get()));
      auto* grid = Control<QTableWidget>(form.get(), c.grid);
      QVERIFY2(grid->rowCount() > 1 && grid->columnCount() >= 1, c.grid);
      const int lastRow = grid->rowCount() - 1, lastColumn = grid->columnCount() - 1;

      grid->setFocus();
      grid->setCurrentCell(0, 0);
      if (lastColumn > 0) {
        QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY2(grid->hasFocus() && grid->currentColumn() == 1, c.grid);
      }
      grid->setCurrentCell(lastRow, lastColumn);
      QTest::keyClick(grid, Qt::Key_Tab);
      QVERIFY2(!grid->hasFocus() && QApplication::focusWidget() && !grid->isAncestorOf(QApplication::focusWidget()),
               c.grid);

      grid->setFocus();
      grid->setCurrentCell(0, 0);
      QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
      QVERIFY2(!grid->hasFocus(), c.grid);

      grid->setFocus();
      grid->setCurrentCell(lastRow / 2, 0);
      QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
      QVERIFY2(!grid->hasFocus(), c.grid);
      form->hide();
    }
  }

  // Escape in a grid is the screen's Cancel: Properties and Names ask as their Cancel does, and
  // No keeps the screen; the prize list goes without a question.
  void escapeIsCancel() {
    struct Case {
      const char* grid;
      std::function<QDialog*()> make;
      std::string question;
    } cases[] = {
        {"grdProperties", [] { return new frmProperties; },
         "You will lose any changes that have been made ?\nAre you sure you wish to Cancel."},
        {"grdNames", [] { return new frmNames; }, "Confirm you wish to Cancel... All changes will be lost ?"},
        {"msgPrizes", [] { return new frmPrizes; }, ""},
    };
    for (const auto& c : cases) {
      std::unique_ptr<QDialog> form(c.make());
      form->show();
      QVERIFY(QTest::qWaitForWindowActive(form.get()));
      auto* grid = Control<QTableWidget>(form.get(), c.grid);
      grid->setFocus();
      grid->setCurrentCell(0, grid->columnCount() - 1);
      script().Clear();
      if (!c.question.empty()) {
        script().Answer(Answer::No);
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(script().Texts(), std::vector<std::string>{c.question});
        QVERIFY2(form->isVisible(), c.grid);
        script().Clear();
        script().Answer(Answer::Yes);
      }
      QTest::keyClick(grid, Qt::Key_Escape);
      QVERIFY2(!form->isVisible(), c.grid);
      QCOMPARE(form->result(), int(QDialog::Rejected));
      if (c.question.empty()) QVERIFY(script().Texts().empty());
    }
  }

  // No two controls of a screen share an Alt-letter: Alt+letter reaches one control, on whichever
  // tab it is, and never types into the field that has the focus.
  void altLettersAreUniqueOnEveryScreen() {
    struct Case {
      const char* screen;
      std::function<QWidget*()> make;
    } cases[] = {
        {"frmMainMenu", [] { return new frmMainMenu; }},
        {"frmEventList", [] { return new frmEventList; }},
        {"frmEventMenu", [] { return new frmEventMenu; }},
        {"frmEventDetails", [] { return new frmEventDetails; }},
        {"frmNames", [] { return new frmNames; }},
        {"frmSelectMovement", [] { return new frmSelectMovement; }},
        {"frmMoveLibrary", [] { return new frmMoveLibrary; }},
        {"frmProperties", [] { return new frmProperties; }},
        {"frmScores", [] { return new frmScores; }},
        {"frmReports", [] { return new frmReports; }},
        {"frmPrinter", [] { return new frmPrinter; }},
        {"frmPrizes", [] { return new frmPrizes; }},
        {"frmMPScale", [] { return new frmMPScale; }},
        {"frmDeal", [] { return new frmDeal; }},
        {"frmMembers", [] { return new frmMembers; }},
        {"frmRTBEdit", [] { return new frmRTBEdit; }},
    };
    int lettered = 0;
    for (const auto& c : cases) {
      std::unique_ptr<QWidget> screen(c.make());
      for (const auto& [letter, captions] : Mnemonics(screen.get())) {
        ++lettered;
        QVERIFY2(captions.size() == 1,
                 qPrintable(QString("%1: Alt+%2 on %3").arg(c.screen, QString(letter), captions.join(", "))));
      }
    }
    QVERIFY(lettered > 20);  // the walk reached the captions
  }
};

QTEST_MAIN(tst_keyboard)
#include "tst_keyboard.moc"
