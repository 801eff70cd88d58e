// The score-entry screen driven from the keyboard only, offscreen: whole travellers typed into
// the entry cell, with the file read back after each accepted entry and the match points the
// grid shows checked against hand-worked values.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <filesystem>

#include "reports/forms/frmFlex.h"
#include "scoring/ScoringTestUtil.h"
#include "scoring/forms/frmScores.h"
#include "scoring/modContracts.h"
#include "settings/modSettings.h"
#include "setup/modSelectMovement.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

namespace {

// The grid's columns.
enum { kN, kS, kE, kW, kContract, kDeclarer, kLead, kNSPlus, kNSMinus, kNSResult, kEWResult };

// A section of `boards` boards with `lines` lines each and nothing entered; line r is played by
// players r (N), r + lines (S), r + 2 lines (E) and r + 3 lines (W), all named.
void PutSection(int n, const std::string& name, int boards, int lines) {
  test::SectionSetup shape;
  shape.eventName = "Tuesday Individual";
  shape.date = "10/03/2026";
  shape.section = name;
  shape.tables = lines;
  shape.rounds = 0;
  shape.lastBoard = boards;
  shape.lines = lines;
  shape.namePlayers = true;
  test::PutSection(n, shape);
}

}  // namespace

class tst_frmScores : public QObject {
  Q_OBJECT

  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;

  ScriptedDialogs& script() { return home_->dialogs(); }
  static QLineEdit* Cell(frmScores& form) { return Control<QLineEdit>(form, "txtScore"); }
  static QTableWidget* Grid(frmScores& form) { return Control<QTableWidget>(form, "msgTraveller"); }
  static QString Shown(frmScores& form, int line, int column) {
    QTableWidgetItem* item = Grid(form)->item(line - 1, column);
    return item ? item->text() : QString("(none)");
  }
  static QStringList ShownValues(frmScores& form) {
    QStringList values;
    for (int line = 1; line <= Grid(form)->rowCount(); ++line)
      values << Shown(form, line, kNSResult) + "/" + Shown(form, line, kEWResult);
    return values;
  }
  static QString Missing(frmScores& form, int board) {
    auto* list = Control<QTreeWidget>(form, "lstBoards");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->text(0).toInt() == board) return list->topLevelItem(i)->text(1);
    return "(none)";
  }
  // Types keys into the entry cell as a director would; '\r' is the Enter key.
  static void Type(frmScores& form, const QString& keys) {
    for (QChar c : keys) {
      if (c == '\r') QTest::keyClick(Cell(form), Qt::Key_Return);
      else QTest::keyClick(Cell(form), c.toLatin1());
    }
  }
  // The line as the events file now holds it.
  TravellerRow OnDisk(int n, int board, int row) { return home_->events().ReadSlot(n).Travellers[board][row]; }
  std::vector<std::string> Messages() { return script().Texts(); }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    PutSection(1, "A", 4, 3);
    QVERIFY(BackupEvent(1));
    SetCurrentEvent(1);
  }
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void aTravellerTypedLineByLineIsOnDiskAfterEachEntry() {
    frmScores form;
    QCOMPARE(form.CurrentBoard(), 1);
    QCOMPARE(Control<QTableWidget>(form, "msgInfo")->item(1, 1)->text(), QString("Love All"));
    QCOMPARE(Control<QTableWidget>(form, "msgInfo")->item(0, 2)->text(), QString("Neuberg"));
    QCOMPARE(Grid(form)->horizontalHeaderItem(kNSResult)->text(), QString("NS Mps"));
    QCOMPARE(Missing(form, 1), QString("3"));
    QCOMPARE(Control<QLabel>(form, "lblLine")->text(),
             QString("Line 1    N 1 Player 1    S 4 Player 4    E 7 Player 7    W 10 Player 10"));

    Type(form, "420\r");
    QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(420));
    QCOMPARE(form.CurrentLine(), 2);
    QCOMPARE(Missing(form, 1), QString("2"));
    // The field is the most results any board has: one so far, so the top is 0.
    QCOMPARE(Control<QTableWidget>(form, "msgInfo")->item(1, 2)->text(), QString(" Top = 0"));
    QCOMPARE(ShownValues(form), QStringList({"0/0", "/", "/"}));

    Type(form, "4s=n\r");
    TravellerRow line2 = OnDisk(1, 1, 2);
    QCOMPARE(line2.Score, int16_t(420));
    QCOMPARE(int(line2.Contract), EncodeContract("4S"));
    QCOMPARE(line2.Declarer, 'N');
    QCOMPARE(Shown(form, 2, kContract), QString("4S="));
    QCOMPARE(Shown(form, 2, kDeclarer), QString("N"));
    QCOMPARE(Shown(form, 2, kNSPlus), QString("420"));
    QCOMPARE(form.CurrentLine(), 3);

    // "100-": the minus enters at once.
    Type(form, "100-");
    QCOMPARE(OnDisk(1, 1, 3).Score, int16_t(-100));
    QCOMPARE(Shown(form, 3, kNSMinus), QString("100"));
    QCOMPARE(Cell(form)->text(), QString());
    // 420 twice and -100, top 4: 3 (one beaten, one tied) and 0; East-West the complements.
    QCOMPARE(Control<QTableWidget>(form, "msgInfo")->item(1, 2)->text(), QString(" Top = 4"));
    QCOMPARE(ShownValues(form), QStringList({"3/1", "3/1", "0/4"}));
    QCOMPARE(Missing(form, 1), QString(""));
    QCOMPARE(form.CurrentLine(), 1);  // after the last line comes the first
    QVERIFY(Messages().empty());
  }

  void printBoardShowsTheTravellerAsShown() {
    frmScores form;
    Type(form, "420\r4s=n\r100-");
    QTest::mouseClick(Control<QPushButton>(form, "cmdPrintBoard"), Qt::LeftButton);
    frmFlex* flex = frmFlex::Current();
    QVERIFY(flex);
    QCOMPARE(flex->windowTitle(), QString("Session 1 Section A Board 1"));
    const FlexTable& t = flex->table();
    QCOMPARE(t.GridFileName, std::string("Board1"));
    QCOMPARE(t.Text(0, 0), std::string("Session 1 Section A Board 1"));
    QCOMPARE(t.Text(1, kNSResult), std::string("NS Mps"));
    QCOMPARE(t.Rows(), 2 + 3);
    for (int line = 1; line <= 3; ++line)
      for (int c = 0; c < t.Cols(); ++c) QCOMPARE(QString::fromStdString(t.Text(line + 1, c)), Shown(form, line, c));
    QCOMPARE(t.Text(3, kContract), std::string("4S="));
    QVERIFY(Messages().empty());
    delete flex;
  }

  void notationsOnOneBoard() {
    frmScores form;
    Type(form, "*");  // board 2: North-South vulnerable
    QCOMPARE(form.CurrentBoard(), 2);
    QCOMPARE(Control<QTableWidget>(form, "msgInfo")->item(1, 1)->text(), QString("NS Game"));

    Type(form, "60/40\r");
    QCOMPARE(OnDisk(1, 2, 1).Score, int16_t(16040));
    QCOMPARE(Shown(form, 1, kNSPlus), QString("%60"));
    QCOMPARE(Shown(form, 1, kNSMinus), QString("%40"));

    // A weighted score from the box, then shown back into an emptied box.
    auto* percent1 = Control<QComboBox>(form, "cboPercent1");
    auto* percent2 = Control<QComboBox>(form, "cboPercent2");
    percent1->setCurrentText("60");
    Control<QLineEdit>(form, "txtAssignedScore1")->setText("620");
    percent2->setCurrentText("40");
    Control<QLineEdit>(form, "txtAssignedScore2")->setText("-100");
    Type(form, "w");
    QCOMPARE(OnDisk(1, 2, 2).Score, int16_t(8001));
    QCOMPARE(home_->events().ReadSlot(1).SplitScores[1].Items[1].Score, int16_t(620));
    QCOMPARE(Shown(form, 2, kNSPlus), QString("Artf"));
    QCOMPARE(form.CurrentLine(), 3);
    percent1->setCurrentText("0");
    percent2->setCurrentText("0");
    QTest::keyClick(Cell(form), Qt::Key_Up);
    Type(form, "s");
    QCOMPARE(percent1->currentText(), QString("60"));
    QCOMPARE(Control<QLineEdit>(form, "txtAssignedScore2")->text(), QString("-100"));
    QCOMPARE(form.CurrentLine(), 2);

    // "F" on a line without a bridge score: refused, the cell empty, the line kept.
    QTest::keyClick(Cell(form), Qt::Key_Down);
    Type(form, "f");
    QCOMPARE(Messages().back(), std::string("A fouled board must have a valid bridge score"));
    QCOMPARE(Cell(form)->text(), QString());
    QCOMPARE(form.CurrentLine(), 3);
    QCOMPARE(OnDisk(1, 2, 3).Score, int16_t(kScoreNoResult));

    // A contract, then fouled and back.
    Type(form, "3nx-2n\r");
    QCOMPARE(OnDisk(1, 2, 3).Score, int16_t(-500));
    QCOMPARE(Shown(form, 3, kContract), QString("3NTx-2"));
    QTest::keyClick(Cell(form), Qt::Key_Up);  // from line 1 back round to line 3
    Type(form, "f");
    QCOMPARE(OnDisk(1, 2, 3).Score, int16_t(-20500));
    QCOMPARE(Shown(form, 3, kNSMinus), QString(" F500"));
    QCOMPARE(int(OnDisk(1, 2, 3).Contract), EncodeContract("3NTx"));
    QCOMPARE(form.CurrentLine(), 1);
    QTest::keyClick(Cell(form), Qt::Key_Up);
    Type(form, "f");
    QCOMPARE(OnDisk(1, 2, 3).Score, int16_t(-500));

    // "A" six times: the seating turns on the same line and comes back to where it started.
    QTest::keyClick(Cell(form), Qt::Key_Down);
    QCOMPARE(form.CurrentLine(), 2);
    Type(form, "a");
    TravellerRow turned = OnDisk(1, 2, 2);
    QCOMPARE((std::vector<int>{turned.North, turned.South, turned.East, turned.West}), (std::vector<int>{8, 11, 2, 5}));
    QCOMPARE(Shown(form, 2, kN), QString("8"));
    QCOMPARE(form.CurrentLine(), 2);
    Type(form, "aaaaa");
    TravellerRow back = OnDisk(1, 2, 2);
    QCOMPARE((std::vector<int>{back.North, back.South, back.East, back.West}), (std::vector<int>{2, 5, 8, 11}));

    // "D" deletes and frees the weighted score's slot.
    Type(form, "d");
    QCOMPARE(OnDisk(1, 2, 2).Score, int16_t(kScoreNoResult));
    QCOMPARE(home_->events().ReadSlot(1).SplitScores[1].InUse, int16_t(0));
    QCOMPARE(Missing(form, 2), QString("1"));
    QCOMPARE(Messages().size(), std::size_t(1));
  }

  void theWeightedScoresBoxFromTheKeyboard() {
    frmScores form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Cell(form)->setFocus();
    // Alt+W into the box, the parts typed, Enter back to the entry cell, "W" on the line.
    QTest::keyClick(Cell(form), Qt::Key_W, Qt::AltModifier);
    auto* percent1 = Control<QComboBox>(form, "cboPercent1");
    QCOMPARE(QApplication::focusWidget(), percent1);
    QTest::keyClicks(percent1, "60");
    QTest::keyClick(percent1, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "420");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Control<QComboBox>(form, "cboPercent2"));
    QTest::keyClicks(QApplication::focusWidget(), "40");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "-100");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), Cell(form));
    Type(form, "w");
    QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(8001));
    SplitScore slot = home_->events().ReadSlot(1).SplitScores[1];
    QCOMPARE(slot.Items[1].Percent, int16_t(60));
    QCOMPARE(slot.Items[1].Score, int16_t(420));
    QCOMPARE(slot.Items[2].Percent, int16_t(40));
    QCOMPARE(slot.Items[2].Score, int16_t(-100));
    QCOMPARE(slot.Items[2].Side, std::string("Both"));
    QVERIFY(Messages().empty());
  }

  // Escape while typing the parts only leaves the box: the screen stays open and the parts stay
  // for the "W" that follows.
  void escapeInTheWeightedScoresBoxKeepsTheScreenAndTheParts() {
    QPointer<frmScores> form = new frmScores;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(Cell(*form), Qt::Key_W, Qt::AltModifier);
    auto* percent1 = Control<QComboBox>(*form, "cboPercent1");
    QTest::keyClicks(percent1, "100");
    QTest::keyClick(percent1, Qt::Key_Tab);
    auto* score1 = Control<QLineEdit>(*form, "txtAssignedScore1");
    QCOMPARE(QApplication::focusWidget(), score1);
    QTest::keyClicks(score1, "420");
    for (QWidget* w : {static_cast<QWidget*>(score1), static_cast<QWidget*>(percent1),
                       static_cast<QWidget*>(Control<QComboBox>(*form, "cboNSEWScore1"))}) {
      w->setFocus();
      QTest::keyClick(w, Qt::Key_Escape);
      QVERIFY(form);
      QVERIFY(form->isVisible());
      QCOMPARE(QApplication::focusWidget(), Cell(*form));
    }
    QCOMPARE(percent1->currentText(), QString("100"));
    QCOMPARE(score1->text(), QString("420"));
    Type(*form, "w");
    QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(8001));
    QVERIFY(Messages().empty());
    delete form;
  }

  // A director who picks a board or opens the help with the mouse goes straight on typing: the
  // keys must reach the entry cell, not the control that was clicked.
  void typingGoesOnAfterTheMouseChoosesABoardOrOpensTheHelp() {
    frmScores form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto typeIntoFocus = [](const char* keys) {
      for (const char* k = keys; *k; ++k) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        if (*k == '\r') QTest::keyClick(focus, Qt::Key_Return);
        else QTest::keyClick(focus, *k);
      }
    };

    auto* list = Control<QTreeWidget>(form, "lstBoards");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
    QCOMPARE(form.CurrentBoard(), 3);
    QCOMPARE(QApplication::focusWidget(), Cell(form));
    typeIntoFocus("420\r");
    QCOMPARE(OnDisk(1, 3, 1).Score, int16_t(420));
    QCOMPARE(form.CurrentLine(), 2);

    // The help stays open beside the screen; the next score still goes in.
    QTest::mouseClick(Control<QPushButton>(form, "cmdHelp"), Qt::LeftButton);
    QVERIFY(form.findChild<QDialog*>("frmScoreHelp")->isVisible());
    QCOMPARE(form.focusWidget(), Cell(form));
    QApplication::setActiveWindow(&form);
    typeIntoFocus("-50\r");
    QCOMPARE(OnDisk(1, 3, 2).Score, int16_t(-50));

    // Tab from the traveller comes round to the entry cell instead of walking its cells.
    Grid(form)->setFocus();
    QTest::keyClick(Grid(form), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Cell(form));
    QVERIFY(Messages().empty());
  }

  void refusalsKeepTheLineAndTheCell() {
    frmScores form;
    struct {
      const char* typed;
      const char* message;
    } cases[] = {
        {"620\r", "Illegal Score"},  // love all
        {"7S+1N\r", "7S+1N has invalid contract details"},
        {"4X\r", "4X has invalid contract details"},
        {"-4h\r", "Non-Numeric score"},
    };
    for (const auto& c : cases) {
      Type(form, c.typed);
      QCOMPARE(Messages().back(), std::string(c.message));
      QCOMPARE(script().shown().back().box.icon, Icon::Warning);
      QCOMPARE(Cell(form)->text(), QString());
      QCOMPARE(form.CurrentLine(), 1);
      QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(kScoreNoResult));
    }
    // With "Omit Vulny Check" the same 620 goes in; with "Omit Last Zero" 42 means 420.
    Control<QCheckBox>(form, "chkOmitVulCheck")->setChecked(true);
    Type(form, "620\r");
    QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(620));
    Control<QCheckBox>(form, "chkNoTrailZeros")->setChecked(true);
    Type(form, "42\r");
    QCOMPARE(OnDisk(1, 1, 2).Score, int16_t(420));
  }

  void repeatsEmptyEntersAndBoardChanges() {
    frmScores form;
    Type(form, "4h=s ac\r");
    // Enter on the empty cell of an unscored line repeats the last entry, contract and lead too.
    Type(form, "\r");
    TravellerRow repeated = OnDisk(1, 1, 2);
    QCOMPARE(repeated.Score, int16_t(420));
    QCOMPARE(int(repeated.Lead), EncodeLead("AC"));
    QCOMPARE(Shown(form, 2, kLead), QString("AC"));
    Type(form, ".");
    QCOMPARE(OnDisk(1, 1, 3).Score, int16_t(420));
    // On a scored line Enter only moves on.
    QCOMPARE(form.CurrentLine(), 1);
    Type(form, "\r");
    QCOMPARE(form.CurrentLine(), 2);
    Type(form, "R");
    QCOMPARE(OnDisk(1, 1, 2).Score, int16_t(420));

    // "N", "P", "*" and "/" walk the boards, round the ends, and forget the last entry.
    Type(form, "N");
    QCOMPARE(form.CurrentBoard(), 2);
    QCOMPARE(form.CurrentLine(), 1);
    Type(form, "\r");
    QCOMPARE(OnDisk(1, 2, 1).Score, int16_t(kScoreNoResult));
    QCOMPARE(form.CurrentLine(), 2);
    Type(form, "pp");
    QCOMPARE(form.CurrentBoard(), 4);
    Type(form, "*");
    QCOMPARE(form.CurrentBoard(), 1);
    Type(form, "/");
    QCOMPARE(form.CurrentBoard(), 4);
    QVERIFY(Messages().empty());
  }

  void autoNextBoardWithAndWithoutThePrompt() {
    frmScores form;
    Control<QCheckBox>(form, "chkAutoBoard")->setChecked(true);
    Type(form, "420\r170\r-50\r");
    QCOMPARE(form.CurrentBoard(), 2);
    QCOMPARE(form.CurrentLine(), 1);
    QVERIFY(Messages().empty());

    Control<QCheckBox>(form, "chkPrompt")->setChecked(true);
    script().Answer(Answer::No);
    Type(form, "620\r-100\r0\r");
    QCOMPARE(Messages().back(), std::string("Move to next unscored board?"));
    QCOMPARE(script().shown().back().box.buttons, Buttons::YesNo);
    QCOMPARE(form.CurrentBoard(), 2);
    QCOMPARE(form.CurrentLine(), 1);
    script().Answer(Answer::Yes);
    Type(form, "650\r");
    QCOMPARE(form.CurrentBoard(), 3);
    QCOMPARE(OnDisk(1, 2, 1).Score, int16_t(650));
  }

  void aWholeThreeTableEventReachesTheFile() {
    frmScores form;
    Control<QCheckBox>(form, "chkAutoBoard")->setChecked(true);
    // Board 1 love all, 2 NS game, 3 EW game, 4 game all.
    Type(form, "4s=n\r4s+1n\r3nt-1e\r");
    Type(form, "620\r2h10s\r.");
    Type(form, "-620\r4sx-1e\r60/40\r");
    Type(form, "6nt=s\r-1430\r6nx-1s\r");
    QCOMPARE(Messages(), std::vector<std::string>{"All boards in section A scored"});

    EventRecord r = home_->events().ReadSlot(1);
    const int expected[4][3] = {{420, 450, 50}, {620, 170, 170}, {-620, 200, 16040}, {1440, -1430, -200}};
    for (int b = 1; b <= 4; ++b)
      for (int row = 1; row <= 3; ++row) QCOMPARE(r.Travellers[b][row].Score, int16_t(expected[b - 1][row - 1]));
    QCOMPARE(int(r.Travellers[2][3].Contract), EncodeContract("2H"));
    QCOMPARE(r.Travellers[2][3].Declarer, 'S');
    QCOMPARE(int(r.Travellers[4][3].Result), EncodeResult("-1"));
    for (int b = 1; b <= 4; ++b) QCOMPARE(r.BoardRowsEntered[b], int16_t(3));

    // Board 4 as shown: 1440 beats both, -200 beats -1430; the top is 4.
    form.ChooseBoard(4);
    QCOMPARE(ShownValues(form), QStringList({"4/0", "0/4", "2/2"}));
  }

  void clearScoresAndAPlayerChangedByClick() {
    frmScores form;
    Type(form, "420\r420\r");
    script().Answer(Answer::No);
    QTest::mouseClick(Control<QPushButton>(form, "cmdClearScores"), Qt::LeftButton);
    QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(420));
    QCOMPARE(script().shown().back().box.text, std::string("Clear all the displayed scores on this board?"));
    QCOMPARE(script().shown().back().box.title, std::string("Quit"));
    QCOMPARE(script().shown().back().box.defaultButton, Answer::No);
    script().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(form, "cmdClearScores"), Qt::LeftButton);
    QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(kScoreNoResult));
    QCOMPARE(OnDisk(1, 1, 2).Score, int16_t(kScoreNoResult));
    QCOMPARE(Missing(form, 1), QString("3"));

    // East of line 2 (player 8) becomes player 11, chosen from the list with the keyboard.
    script().Answer(Answer::Yes);
    QTimer::singleShot(0, [] {
      auto* pick = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(pick && pick->objectName() == "frmPickPlayer");
      auto* list = pick->findChild<QListWidget*>("lstPlayers");
      QCOMPARE(list->currentItem()->text(), QString("  8   Player 8"));
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(list, Qt::Key_Down);
      QTest::keyClick(pick, Qt::Key_Return);
    });
    emit Grid(form)->cellClicked(1, kE);
    QCOMPARE(script().shown().back().box.text, std::string("Overwrite Pair 8 ?"));
    QCOMPARE(int(OnDisk(1, 1, 2).East), 11);
    QCOMPARE(int(OnDisk(1, 2, 2).East), 8);  // the line of another board keeps its player
    QCOMPARE(Shown(form, 2, kE), QString("11"));
    QCOMPARE(form.CurrentLine(), 2);
  }

  // When the events file cannot be written the screen goes on showing what the file holds: an
  // entry, "Clear Scores" and a changed player are each put back after the store's message.
  void aFailedSaveLeavesTheTravellerAsTheFileHoldsIt() {
    frmScores form;
    Type(form, "420\r");
    QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(420));
    // A folder where the save journal belongs makes every write fail, whoever runs the test.
    QVERIFY(std::filesystem::create_directories(home_->events().journalFile()));
    std::size_t said = Messages().size();

    Type(form, "-100\r");
    QVERIFY(Messages().size() > said);
    QCOMPARE(Shown(form, 2, kNSMinus), QString(""));
    QCOMPARE(form.CurrentLine(), 2);
    QCOMPARE(Missing(form, 1), QString("2"));
    QCOMPARE(Cell(form)->text(), QString());

    said = Messages().size();
    script().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(form, "cmdClearScores"), Qt::LeftButton);
    QVERIFY(Messages().size() > said + 1);  // the question, then the store's message
    QCOMPARE(Shown(form, 1, kNSPlus), QString("420"));
    QCOMPARE(Missing(form, 1), QString("2"));

    script().Answer(Answer::Yes);
    QTimer::singleShot(0, [] {
      auto* pick = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(pick);
      QTest::keyClick(pick->findChild<QListWidget*>("lstPlayers"), Qt::Key_Down);
      QTest::keyClick(pick, Qt::Key_Return);
    });
    emit Grid(form)->cellClicked(0, kN);
    QCOMPARE(Shown(form, 1, kN), QString("1"));
    QCOMPARE(int(Events(1).Travellers[1][1].North), 1);

    // Writable again: the next entry reaches the file.
    std::filesystem::remove_all(home_->events().journalFile());
    form.SetCurrentLine(2);
    Type(form, "-100\r");
    QCOMPARE(OnDisk(1, 1, 2).Score, int16_t(-100));
    QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(420));
  }

  void nsPairOrderEntersTheLineShown() {
    EventRecord& r = Events(1);
    r.Travellers[1][1].North = 3;
    r.Travellers[1][3].North = 1;
    QVERIFY(BackupEvent(1));
    WriteSetting("QRN", "Scoring", "NSOrder", "1");
    frmScores form;
    QVERIFY(Control<QCheckBox>(form, "chkNSOrder")->isChecked());
    QCOMPARE(Shown(form, 1, kN), QString("1"));
    Type(form, "420\r");
    QCOMPARE(OnDisk(1, 1, 3).Score, int16_t(420));
    QCOMPARE(OnDisk(1, 1, 1).Score, int16_t(kScoreNoResult));
  }

  void optionsSessionAndSectionAreRememberedAndTheHelpListsTheNotation() {
    // A two-section event: the field spans both sections.
    PutSection(2, "A", 2, 3);
    PutSection(3, "B", 2, 3);
    EventRecord& control = Events(1);
    control = EventRecord{};
    control.EventNo = 1;
    control.EventKind = kKindMultiSection;
    control.SessionNo = 1;
    control.ComponentCount = 2;
    control.Components[1] = 2;
    control.Components[2] = 3;
    control.Scoring = 7;
    QVERIFY(BackupEvent(1));
    {
      frmScores form;
      QCOMPARE(Grid(form)->horizontalHeaderItem(kEWResult)->text(), QString("EWBmpM"));
      QCOMPARE(Control<QTableWidget>(form, "msgInfo")->item(0, 2)->text(), QString("NSDatum = 0"));
      auto* section = Control<QComboBox>(form, "cboSection");
      QCOMPARE(section->count(), 2);
      section->setCurrentIndex(1);
      QCOMPARE(form.SectionEvent(), 3);
      Type(form, "420\r");
      QCOMPARE(OnDisk(3, 1, 1).Score, int16_t(420));
      QCOMPARE(Control<QTableWidget>(form, "msgInfo")->item(0, 2)->text(), QString("NSDatum = 420"));
      Control<QCheckBox>(form, "chkUStyle")->setChecked(true);
      Control<QCheckBox>(form, "chkPrompt")->setChecked(true);

      QTest::mouseClick(Control<QPushButton>(form, "cmdHelp"), Qt::LeftButton);
      auto* help = form.findChild<QDialog*>("frmScoreHelp");
      QVERIFY(help && help->isVisible());
      auto* table = help->findChild<QTableWidget*>("msgHelp");
      QStringList typed;
      for (int row = 0; row < table->rowCount(); ++row) typed << table->item(row, 0)->text();
      QVERIFY(typed.contains(" 1N+1W6H"));
      QVERIFY(typed.contains(" <Level><Denomination><Result><Declarer><Optional Lead>  Spaces/Case ignored"));
      QVERIFY(Control<QPushButton>(form, "cmdPrintBoard")->isEnabled());
      QTest::mouseClick(Control<QPushButton>(form, "cmdReturn"), Qt::LeftButton);
      QVERIFY(!form.isVisible());
    }
    QCOMPARE(ReadSetting("QRN", "Scoring", "UStyle"), std::string("1"));
    QCOMPARE(ReadSetting("QRN", "Scoring", "Prompt"), std::string("1"));
    QCOMPARE(ReadSetting("QRN", "Scoring", "Autoboard"), std::string("0"));
    frmScores again;
    QCOMPARE(again.SectionEvent(), 3);
    QVERIFY(Control<QCheckBox>(again, "chkUStyle")->isChecked());
    QVERIFY(!Control<QCheckBox>(again, "chkAutoBoard")->isChecked());
  }

  void closingFromTheShellDeletesTheScreen() {
    QPointer<frmScores> form = new frmScores;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    QTest::keyClick(Cell(*form), Qt::Key_Escape);  // only empties the cell
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QTest::mouseClick(Control<QPushButton>(*form, "cmdReturn"), Qt::LeftButton);
    QTRY_VERIFY(!form);

    // Escape anywhere but the entry cell leaves the screen as the return button does.
    form = new frmScores;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    Control<QCheckBox>(*form, "chkAutoBoard")->setChecked(true);
    QTest::keyClick(Control<QTreeWidget>(*form, "lstBoards"), Qt::Key_Escape);
    QTRY_VERIFY(!form);
    QCOMPARE(ReadSetting("QRN", "Scoring", "Autoboard"), std::string("1"));
  }

  // At the screen's smallest a 13-table traveller shows every line and column, and the list of
  // 30 boards shows both its columns whole without a sideways scroll bar.
  void atItsSmallestTheScreenHoldsAThirteenTableTravellerAndThirtyBoards() {
    PutSection(1, "A", 30, 13);
    QVERIFY(BackupEvent(1));
    frmScores form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(form.minimumSizeHint());
    QCoreApplication::processEvents();
    if (QByteArray dir = qgetenv("MARVOLT_GRAB"); !dir.isEmpty())
      QVERIFY(form.grab().save(dir + "/frmScores-minimum-13-tables.png"));

    QTableWidget* grid = Grid(form);
    QCOMPARE(grid->rowCount(), 13);
    const QRect traveller = grid->viewport()->rect();
    QVERIFY(grid->rowViewportPosition(12) + grid->rowHeight(12) <= traveller.height());
    QVERIFY(grid->columnViewportPosition(kEWResult) + grid->columnWidth(kEWResult) <= traveller.width());
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());

    auto* boards = Control<QTreeWidget>(form, "lstBoards");
    QCOMPARE(boards->topLevelItemCount(), 30);
    QVERIFY(!boards->horizontalScrollBar()->isVisible());
    QHeaderView* header = boards->header();
    for (int c = 0; c < 2; ++c) {
      const QString heading = boards->headerItem()->text(c);
      QVERIFY2(header->sectionSize(c) >= header->fontMetrics().horizontalAdvance(heading), qPrintable(heading));
    }
    QVERIFY(header->sectionPosition(1) + header->sectionSize(1) <= boards->viewport()->width());
  }

  void picture() {
    // A 20-player evening on the prime movement, names entered and the first rounds scored.
    BuiltMovement built;
    MovementChoice choice;
    choice.players = 20;
    choice.boards = 20;
    choice.lowBoard = 1;
    choice.rounds = 5;
    QCOMPARE(SetMovement({PrimeRow(20)}, 1, choice, built), std::string());
    EventRecord& r = Events(1);
    ApplyMovement(r, built);
    const char* names[] = {"Ann Baxter",   "Brian Coles",  "Carol Dunn",   "David Ellis",  "Emma Fraser",
                           "Frank Gibson", "Grace Hall",   "Henry Irwin",  "Isla Jones",   "Jack Kerr",
                           "Kate Lawson",  "Liam Murray",  "Mary Nolan",   "Neil Owens",   "Olive Parker",
                           "Peter Quinn",  "Rose Reid",    "Sam Stewart",  "Tina Turner",  "Victor Wood"};
    for (int p = 1; p <= 20; ++p) r.PlayerNames[p] = names[p - 1];
    QVERIFY(BackupEvent(1));
    frmScores form;
    Type(form, "4s=n\r4s+1n\r3nt-1e\r");
    QTest::keyClick(Cell(form), Qt::Key_Down);
    Type(form, "-620\r4sx-1e\r");
    Type(form, "N");
    Type(form, "60/40\r620\r");
    Type(form, "3");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPixmap picture = form.grab();
    QVERIFY(!picture.isNull());
    // MARVOLT_GRAB names a folder for pictures of the screen, at its opening size and its smallest.
    if (QByteArray dir = qgetenv("MARVOLT_GRAB"); !dir.isEmpty()) {
      QVERIFY(picture.save(dir + "/frmScores.png"));
      form.resize(form.minimumSizeHint());
      QVERIFY(form.grab().save(dir + "/frmScores-minimum.png"));
    }
  }
};

QTEST_MAIN(tst_frmScores)
#include "tst_frmScores.moc"
