// The link screen driven through its controls, offscreen.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "platform/environment.h"
#include "platform/text.h"
#include "shell/forms/frmLink.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

namespace {

// Event 1: two sessions, each of sections A (4 players) and B (6); sections in slots 2..5,
// session-1 players named "P1".."P10" by session index.
void MakeTwoSessions() {
  test::PutControlEvent(1, kKindMultiSession, {2, 3, 4, 5}, 2).PlayerCount = 10;
  for (int n = 2; n <= 5; ++n) {
    test::SectionSetup shape;
    shape.section = n % 2 == 0 ? "A" : "B";
    shape.session = n <= 3 ? 1 : 2;
    shape.players = n % 2 == 0 ? 4 : 6;
    EventRecord& r = test::PutSection(n, shape);
    for (int p = 1; n <= 3 && p <= shape.players; ++p) r.PlayerNames[p] = "P" + std::to_string(p + (n == 3 ? 4 : 0));
  }
  for (int n : {2, 3, 4, 5, 1}) QVERIFY(BackupEvent(n));
  QVERIFY(LoadEvent(1));
}

}  // namespace

class tst_frmLink : public QObject {
  Q_OBJECT
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;
  ScriptedDialogs& script() { return home_->dialogs(); }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    SetReportsFolder(home_->home());
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    MakeTwoSessions();
  }
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  // A swaps with the first four of B; B's last two stay. Added, saved, and on Return the names
  // follow the players.
  void addSaveAndReturn() {
    frmLink form;
    form.show();
    auto* from = Control<QListWidget>(form, "lstSect");
    auto* to = Control<QListWidget>(form, "lstNextSect");
    auto* list = Control<QTreeWidget>(form, "lvwLink");
    QCOMPARE(from->count(), 2);
    QCOMPARE(to->item(1)->text(), QString("B"));
    QCOMPARE(Control<QComboBox>(form, "cboNextSession")->currentText(), QString("2"));

    // A 1..4 -> B 1..4: clicking fills the ranges with the whole sections, then B's is cut to 4.
    from->setCurrentRow(0);
    to->setCurrentRow(1);
    QCOMPARE(Control<QComboBox>(form, "cboNextHighPair")->currentText(), QString(" 6"));
    QCOMPARE(Control<QComboBox>(form, "cboLowPair")->currentText(), QString(" 1"));
    form.cmdAdd_Click();
    QCOMPARE(script().Texts(), std::vector<std::string>{"Error - Different Ranges"});
    Control<QComboBox>(form, "cboNextHighPair")->setEditText("4");
    form.cmdAdd_Click();
    // B 1..4 -> A 1..4 and B 5..6 -> B 5..6, typed.
    from->setCurrentRow(1);
    to->setCurrentRow(0);
    Control<QComboBox>(form, "cboHighPair")->setEditText("4");
    form.cmdAdd_Click();
    to->setCurrentRow(1);
    for (auto [name, text] : {std::pair{"cboLowPair", "5"}, {"cboHighPair", "6"}, {"cboNextLowPair", "5"},
                              {"cboNextHighPair", "6"}})
      Control<QComboBox>(form, name)->setEditText(text);
    form.cmdAdd_Click();
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(1)->text(1), QString("B"));
    QCOMPARE(list->topLevelItem(1)->text(5), QString("A"));

    script().Clear();
    QTest::mouseClick(Control<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    QCOMPARE(script().Texts(), std::vector<std::string>{"Session 1 to 2 Line Movement saved"});
    QVERIFY(Store().ReadSlot(2).LinkSaved);

    script().Clear();
    QTest::mouseClick(Control<QPushButton>(form, "cmdReturn"), Qt::LeftButton);
    QCOMPARE(script().Texts(),
             std::vector<std::string>{"All Line Movements set and Session 1 names copied to later Sessions"});
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(Store().ReadSlot(1).LinkSaved);
    // Session 2: A holds B's first four (P5..P8), B holds A's four then P9, P10.
    QCOMPARE(TrimSpaces(Store().ReadSlot(4).PlayerNames[1]), std::string("P5"));
    QCOMPARE(TrimSpaces(Store().ReadSlot(5).PlayerNames[4]), std::string("P4"));
    QCOMPARE(TrimSpaces(Store().ReadSlot(5).PlayerNames[6]), std::string("P10"));
  }

  // A clicked row goes; saving a duplicated player shows the check; Return then asks and No stays.
  void deleteFailedSaveAndReturnRefused() {
    frmLink form;
    form.show();
    auto* from = Control<QListWidget>(form, "lstSect");
    auto* to = Control<QListWidget>(form, "lstNextSect");
    auto* list = Control<QTreeWidget>(form, "lvwLink");
    from->setCurrentRow(0);
    to->setCurrentRow(0);
    form.cmdAdd_Click();
    form.cmdAdd_Click();
    form.cmdAdd_Click();
    QCOMPARE(list->topLevelItemCount(), 3);
    const QRect row = list->visualItemRect(list->topLevelItem(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(list->topLevelItemCount(), 2);
    form.cmdSave_Click();
    QCOMPARE(script().Texts(), std::vector<std::string>{"Error: Line 2 Duplicated From Link for Player 1"});
    QVERIFY(!Store().ReadSlot(2).LinkSaved);

    script().Clear();
    script().Answer(Answer::No);
    form.cmdReturn_Click();
    QCOMPARE(script().shown().size(), size_t(1));
    QVERIFY(script().shown()[0].box.text.rfind("Line Movements incomplete", 0) == 0);
    QVERIFY(form.isVisible());
  }

  // Keep same positions fills the list with one row a section; nothing reaches the file until Return.
  void keepSamePositions() {
    frmLink form;
    form.show();
    script().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(form, "cmdNoChange"), Qt::LeftButton);
    auto* list = Control<QTreeWidget>(form, "lvwLink");
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(1)->text(3), QString("6"));
    QVERIFY(!Store().ReadSlot(2).LinkSaved);
    form.cmdReturn_Click();
    QVERIFY(Store().ReadSlot(2).LinkSaved);
    QVERIFY(Store().ReadSlot(1).LinkSaved);
  }
};

QTEST_MAIN(tst_frmLink)
#include "tst_frmLink.moc"
