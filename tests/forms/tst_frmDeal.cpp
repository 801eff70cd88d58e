// The hand-record screen driven as a director would drive it, offscreen.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include <fstream>

#include "handrecords/forms/frmDeal.h"
#include "platform/files.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

class tst_frmDeal : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TestHome> home_;
  QStringList unexpected_;
  ScriptedDialogs& script() { return home_->dialogs(); }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    home_->dialogs().onUnexpected = [this](const std::string& what) { unexpected_ << QString::fromStdString(what); };
    EventRecord& e = Events(1);
    e.EventNo = 1;
    e.HandRecordFile = "old.bri";
    QVERIFY(BackupEvent(1));
    SetCurrentEvent(1);
  }
  void cleanup() {
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void importPrintDeleteAndOk() {
    const auto source = home_->home() / "Club.DLM";
    std::ofstream(source, std::ios::binary) << "From board=1\nTo board=1\nBoard 01=aafgkpmaffklpabfkkpmafgkpp\n";
    frmDeal form;
    auto* list = Control<QTreeWidget>(form, "lvwDeals");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(1), QString("old.bri"));
    QVERIFY(Control<QRadioButton>(form, "optType2")->isChecked());
    QVERIFY(Control<QLabel>(form, "lblFolder")->text().startsWith("Session Deals are stored in "));

    // Cancelling the file dialog changes nothing and shows nothing.
    script().FileAnswer(std::nullopt);
    Control<QPushButton>(form, "cmdImportDeal")->click();
    QCOMPARE(list->topLevelItem(0)->text(1), QString("old.bri"));

    script().FileAnswer(source);
    Control<QPushButton>(form, "cmdImportDeal")->click();
    QCOMPARE(list->topLevelItem(0)->text(1), QString("club.dlm"));
    QCOMPARE(script().shown().back().file.filter, std::string("DLM Files (*.dlm);;All Files (*.*)"));
    QCOMPARE(ReadSetting("KV", "ImportDeal", "InitDir"), home_->home().string());

    Control<QPushButton>(form, "cmdPrintDeal")->click();
    const std::string hands = ReadFileBytes(DealsFolder() / "Hands.txt");
    QVERIFY(hands.find(" Board 1   S AKQJ") != std::string::npos);

    Control<QPushButton>(form, "cmdDeleteDeal")->click();
    QCOMPARE(list->topLevelItem(0)->text(1), QString());
    script().FileAnswer(source);
    Control<QPushButton>(form, "cmdImportDeal")->click();
    Control<QRadioButton>(form, "optType0")->setChecked(true);
    Control<QPushButton>(form, "cmdOK")->click();
    QCOMPARE(Store().ReadSlot(1).HandRecordFile, std::string("club.dlm"));
    QCOMPARE(ReadSetting("KV", "ImportDeal", "optType"), std::string("0"));
  }

  void cancelStoresNothing() {
    frmDeal form;
    Control<QPushButton>(form, "cmdDeleteDeal")->click();
    Control<QPushButton>(form, "cmdCancel")->click();
    QCOMPARE(Store().ReadSlot(1).HandRecordFile, std::string("old.bri"));
  }
};

QTEST_MAIN(tst_frmDeal)
#include "tst_frmDeal.moc"
