// The hand-record screen driven as a director would drive it, offscreen.
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

#include <fstream>

#include "handrecords/forms/frmDeal.h"
#include "handrecords/modDoubleDummy.h"
#include "platform/files.h"
#include "platform/qt/QtProgress.h"
#include "platform/viewer.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

namespace {

// The screens' progress bar, watched: what it showed at each step, and a click on its Cancel
// button once cancelAt boards are solved.
class WatchedProgress : public QtProgress {
 public:
  // Zero leaves Step passive. Otherwise, once a step reports done at or above this count, Step
  // clicks the first QPushButton found in the dialog, which the tests treat as its Cancel button.
  // That count is the number of boards solved.
  int cancelAt = 0;  // 0: never
  // One snapshot of the progress dialog, taken after the base class has handled a step, so a test
  // can check what the director saw at that point.
  struct Shown {
    bool visible;
    int value, maximum;
    QString label;
  };
  // Step appends one entry per call, in call order. The tests read the first and last entries and
  // clear the list between runs.
  std::vector<Shown> shown;
  // The Cancel click comes before QtProgress::Step, so the base step already finds the dialog
  // cancelled. The dialog is recorded afterwards, and the base class's answer is returned
  // unchanged.
  bool Step(const std::string& title, int done, int total) override {
    if (cancelAt > 0 && done >= cancelAt && dialog()) dialog()->findChild<QPushButton*>()->click();
    const bool go = QtProgress::Step(title, done, total);
    shown.push_back({dialog()->isVisible(), dialog()->value(), dialog()->maximum(), dialog()->labelText()});
    return go;
  }
};

}  // namespace

// These tests drive frmDeal through its named controls. File dialogs are answered by the scripted
// dialogs, and viewer calls are caught by viewer_.
class tst_frmDeal : public QObject {
  Q_OBJECT

 private:
  // A fresh home is built by init and dropped by cleanup, so no settings or files carry over from
  // one test to the next.
  std::unique_ptr<test::TestHome> home_;
  // Each print request that reaches the viewer is recorded here: the kind, the file, the font and
  // the size. It is installed in init and detached in cleanup.
  RecordingViewer viewer_;
  // Any dialog the script had no answer for is noted here. cleanup fails the test if this list is
  // not empty.
  QStringList unexpected_;
  ScriptedDialogs& script() { return home_->dialogs(); }

 private slots:
  // Event 1 is made current and backed up with "old.bri" as its hand record. Every form therefore
  // opens with one row naming that file.
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    home_->dialogs().onUnexpected = [this](const std::string& what) { unexpected_ << QString::fromStdString(what); };
    EventRecord& e = Events(1);
    e.EventNo = 1;
    e.HandRecordFile = "old.bri";
    QVERIFY(BackupEvent(1));
    SetCurrentEvent(1);
    viewer_.shown.clear();
    SetViewer(&viewer_);
  }
  // The viewer is detached before the home is dropped. Unanswered dialogs are checked while the
  // home still exists.
  void cleanup() {
    SetViewer(nullptr);
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  // One form covers the whole round: import the file, print it, delete it, import it again, then
  // press OK, checking the list and the settings after each step.
  void importPrintDeleteAndOk() {
    const auto source = home_->home() / "Club.DLM";
    // A one-board DLM file is written in binary mode. Its board line is imported as it stands.
    std::ofstream(source, std::ios::binary) << "From board=1\nTo board=1\nBoard 01=aafgkpmaffklpabfkkpmafgkpp\n";
    frmDeal form;
    auto* list = Control<QTreeWidget>(form, "lvwDeals");
    // The list has exactly one row, for event 1. Column 1 holds its hand-record file.
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(1), QString("old.bri"));
    QVERIFY(Control<QRadioButton>(form, "optType2")->isChecked());
    QVERIFY(Control<QLabel>(form, "lblFolder")->text().startsWith("Session Deals are stored in "));

    // Cancelling the file dialog changes nothing and shows nothing.
    script().FileAnswer(std::nullopt);
    // The script answers this file dialog with nullopt, as if the director cancelled it.
    Control<QPushButton>(form, "cmdImportDeal")->click();
    QCOMPARE(list->topLevelItem(0)->text(1), QString("old.bri"));

    script().FileAnswer(source);
    Control<QPushButton>(form, "cmdImportDeal")->click();
    // The file was written as "Club.DLM", but the list shows the imported file's name in lower
    // case.
    QCOMPARE(list->topLevelItem(0)->text(1), QString("club.dlm"));
    QCOMPARE(script().shown().back().file.filter, std::string("DLM Files (*.dlm);;All Files (*.*)"));
    // A successful import saves the folder it came from as the next starting folder.
    QCOMPARE(ReadSetting("KV", "ImportDeal", "InitDir"), home_->home().string());

    // Print writes Hands.txt into the deals folder. The test then reads that file straight from
    // disk.
    Control<QPushButton>(form, "cmdPrintDeal")->click();
    const std::string hands = ReadFileBytes(DealsFolder() / "Hands.txt");
    QVERIFY(hands.find(" Board 1   S AKQJ") != std::string::npos);

    // After Delete, the file column is empty. The file is imported again so that OK has something
    // to store.
    Control<QPushButton>(form, "cmdDeleteDeal")->click();
    QCOMPARE(list->topLevelItem(0)->text(1), QString());
    script().FileAnswer(source);
    Control<QPushButton>(form, "cmdImportDeal")->click();
    // With type 0 chosen, OK writes the file name into event slot 1 and saves the chosen type as
    // "0".
    Control<QRadioButton>(form, "optType0")->setChecked(true);
    Control<QPushButton>(form, "cmdOK")->click();
    QCOMPARE(Store().ReadSlot(1).HandRecordFile, std::string("club.dlm"));
    QCOMPARE(ReadSetting("KV", "ImportDeal", "optType"), std::string("0"));
  }

  // Delete and the analysis tick are both undone by Cancel. The slot keeps "old.bri" and the saved
  // tick stays "0".
  void cancelStoresNothing() {
    frmDeal form;
    Control<QPushButton>(form, "cmdDeleteDeal")->click();
    Control<QCheckBox>(form, "chkAnalysis")->setChecked(true);
    Control<QPushButton>(form, "cmdCancel")->click();
    QCOMPARE(Store().ReadSlot(1).HandRecordFile, std::string("old.bri"));
    QCOMPARE(ReadSetting("KV", "ImportDeal", "chkAnalysis"), std::string("0"));
  }

  void analysisTickPrintsTheTablesInTheReportFont() {
    // One board in PBN format. The analysis tables printed from it are checked below.
    const auto source = home_->home() / "club.pbn";
    std::ofstream(source, std::ios::binary)
        << "[Board \"1\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n";
    // The report font and size are read at print time. The viewer is expected to receive exactly
    // these.
    WriteSetting("QRN", "Printer", "NotePadFont", "Courier New");
    WriteSetting("QRN", "Printer", "NotePadFontSize", "13");
    frmDeal form;
    auto* tick = Control<QCheckBox>(form, "chkAnalysis");
    // The tick starts unticked and carries the shared label constant.
    QCOMPARE(tick->text(), QString(kAnalysisLabel));
    QVERIFY(!tick->isChecked());
    script().FileAnswer(source);
    Control<QPushButton>(form, "cmdImportDeal")->click();

    // Printed as ticked now, before OK.
    tick->click();
    // The tick is honoured at print time, before OK has saved it. The tables and the par line
    // appear in Hands.txt.
    Control<QPushButton>(form, "cmdPrintDeal")->click();
    const std::string hands = ReadFileBytes(DealsFolder() / "Hands.txt");
    QVERIFY2(hands.find("     N  0 13  0 13  0\r\n") != std::string::npos, hands.c_str());
    QVERIFY(hands.find("   Par: 1510 7SNS\r\n") != std::string::npos);
    // Each print makes one viewer request, of kind "text", for Hands.txt.
    QCOMPARE(viewer_.shown.size(), size_t(1));
    QCOMPARE(viewer_.shown[0].kind, std::string("text"));
    QCOMPARE(viewer_.shown[0].file, DealsFolder() / "Hands.txt");
    // Where Courier New is not installed the viewer asks for a typewriter face in its place.
    QCOMPARE(viewer_.shown[0].font, std::string("Courier New"));
    // The size comes unchanged from NotePadFontSize.
    QCOMPARE(viewer_.shown[0].size, 13);

    // A proportional report font would break the columns: a fixed-pitch face stands in for it.
    QString proportional;
    // The last proportional family in the font database is used. If it has none, this part is
    // skipped.
    for (const QString& family : QFontDatabase::families())
      if (!QFontDatabase::isFixedPitch(family)) proportional = family;
    if (!proportional.isEmpty()) {
      WriteSetting("QRN", "Printer", "NotePadFont", proportional.toStdString());
      Control<QPushButton>(form, "cmdPrintDeal")->click();
      // The second print adds a second request. Its font is the system's fixed-pitch family, not
      // the saved one.
      QCOMPARE(viewer_.shown.size(), size_t(2));
      QVERIFY(viewer_.shown[1].font != proportional.toStdString());
      QCOMPARE(viewer_.shown[1].font, QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString());
    }

    // OK saves the tick as "1", so a form opened afterwards starts ticked.
    Control<QPushButton>(form, "cmdOK")->click();
    QCOMPARE(ReadSetting("KV", "ImportDeal", "chkAnalysis"), std::string("1"));
    frmDeal again;
    QVERIFY(Control<QCheckBox>(again, "chkAnalysis")->isChecked());
  }
  // Twenty boards are analysed, with cancelAt 1, so Cancel is clicked at the first step that
  // reports a solved board.
  void analysisShowsAProgressBarWhoseCancelKeepsWhatWasSolved() {
    const auto source = home_->home() / "club.pbn";
    std::ofstream(source, std::ios::binary) << test::OneSuitDealsPbn(20);
    WatchedProgress bar;
    bar.cancelAt = 1;
    // The watched bar replaces the progress display for both prints. It is removed only after the
    // second one.
    SetProgress(&bar);
    frmDeal form;
    script().FileAnswer(source);
    Control<QPushButton>(form, "cmdImportDeal")->click();
    Control<QCheckBox>(form, "chkAnalysis")->click();
    Control<QPushButton>(form, "cmdPrintDeal")->click();

    // The first step shows a visible dialog with a maximum of 20 and a zero-count label. The last
    // recorded value is taken as the number of boards solved before the cancel.
    QVERIFY(bar.shown.size() >= 2);
    QVERIFY(bar.shown[0].visible);
    QCOMPARE(bar.shown[0].maximum, 20);
    QCOMPARE(bar.shown[0].label, QString("Double-dummy analysis: 0 of 20"));
    const int solved = bar.shown.back().value;
    QVERIFY(solved > 0 && solved < 20);
    // Once the solving stops, the bar no longer holds a dialog.
    QVERIFY(!bar.dialog());  // gone when the solving stopped
    // Stopped: the diagrams are printed without tables, and the boards solved are kept.
    const std::string stopped = ReadFileBytes(DealsFolder() / "Hands.txt");
    // Board 20's diagram is still printed, but there is no Par line, so the tables were left out.
    QVERIFY(stopped.find(" Board 20 ") != std::string::npos);
    QVERIFY(stopped.find("Par:") == std::string::npos);
    // The solved boards are kept in the cache file beside the deal file.
    QVERIFY(std::filesystem::exists(DDCacheFileOf(DealsFolder() / "club.pbn")));

    // In the second run only the 20 - solved boards left are counted and solved. The maximum and
    // the final value both equal that number, and the par line comes back.
    bar.cancelAt = 0;
    bar.shown.clear();
    Control<QPushButton>(form, "cmdPrintDeal")->click();
    SetProgress(nullptr);
    QVERIFY(!bar.shown.empty());
    QCOMPARE(bar.shown.front().maximum, 20 - solved);  // only the rest is solved
    QCOMPARE(bar.shown.back().value, 20 - solved);
    const std::string whole = ReadFileBytes(DealsFolder() / "Hands.txt");
    QVERIFY2(whole.find("   Par: 1510 7SNS\r\n") != std::string::npos, whole.c_str());
  }
};

QTEST_MAIN(tst_frmDeal)
#include "tst_frmDeal.moc"
