// The results screen driven like a user, offscreen: the report and its options, Display into the
// viewer, Printer Preview into the preview, the printer settings and back, Escape.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <fstream>

#include "reports/forms/frmPrinter.h"
#include "reports/forms/frmReports.h"
#include "reports/modResults.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

class tst_frmReports : public QObject {
  Q_OBJECT
  std::unique_ptr<test::TestHome> home_;
  RecordingViewer viewer_;
  RecordingPrinting printer_;
  QStringList unexpected_;
  // The run buttons as the report found them while it ran.
  std::vector<bool> enabledWhileRunning_;
  QPointer<frmReports> form_;

  ScriptedDialogs& script() { return home_->dialogs(); }

  void Grab(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + "/" + name + ".png");
  }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    viewer_.shown.clear();
    printer_.jobs.clear();
    SetViewer(&viewer_);
    SetPrinting(&printer_);
    ForgetResultsChoices();
    ReportRunners().clear();
    // A ranks report that writes a small file of the asked type and notes the run buttons.
    ReportRunners()[ResultsReport::Ranks] = {[this](const ResultsForm& f, const ReportTarget& t) {
                                               for (const char* b : {"cmdDisplay", "cmdPrint", "cmdPreview", "cmdScroll"})
                                                 enabledWhileRunning_.push_back(
                                                     Control<QPushButton>(form_.data(), b)->isEnabled());
                                               std::filesystem::create_directories(t.file.parent_path());
                                               std::ofstream out(t.file);
                                               if (t.fileType == 2) out << "<html><body>Ranks of " << f.event << "</body></html>\n";
                                               else out << "Ranks of " << f.event << "\n";
                                               return true;
                                             },
                                             "ReportRanks", "modRanks"};
    ReportRunners()[ResultsReport::History] = {[](const ResultsForm&, const ReportTarget&) { return true; },
                                               "ReportHistory", "modHistory"};
    enabledWhileRunning_.clear();
    test::SectionSetup s;
    s.namePlayers = true;
    s.lines = 3;
    test::PutSection(1, s);
    QVERIFY(BackupEvent(1));
    QVERIFY(LoadEvent(1));
    SetCurrentEvent(1);
  }
  void cleanup() {
    delete form_.data();
    ReportRunners().clear();
    ForgetResultsChoices();
    SetViewer(nullptr);
    SetPrinting(nullptr);
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void opensOnRanksWithOnlyItsOptions() {
    WriteSetting("KV", "Results", "chkRKMasterpoints", "1");
    Events(1).EventNote = "Congratulations to the winners";
    Events(1).MPScale = "Club";
    form_ = new frmReports;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.data()));
    Grab(*form_, "frmReports");
    QVERIFY(Control<QRadioButton>(form_.data(), "optRanks")->isChecked());
    QVERIFY(Control<QRadioButton>(form_.data(), "optNotepad")->isChecked());
    QCOMPARE(Control<QComboBox>(form_.data(), "cboSession")->currentText(), QString("1"));
    QCOMPARE(Control<QComboBox>(form_.data(), "cboSection")->count(), 2);
    QCOMPARE(Control<QComboBox>(form_.data(), "cboBoardTo")->currentText(), QString("50"));
    QCOMPARE(Control<QComboBox>(form_.data(), "cboPlayer")->itemText(2), QString("Player 2  2"));
    auto* mps = Control<QCheckBox>(form_.data(), "chkRKMasterpoints");
    QVERIFY(mps->isVisible());
    QVERIFY(mps->isChecked());
    QCOMPARE(mps->text(), QString("Ranks + Masterpoints (Club)"));
    QVERIFY(Control<QCheckBox>(form_.data(), "chkRKHandicaps")->isVisible());
    QVERIFY(!Control<QCheckBox>(form_.data(), "chkRKSessionTotals")->isVisible());
    QVERIFY(!Control<QCheckBox>(form_.data(), "chkTROppNames")->isVisible());
    QVERIFY(Control<QLineEdit>(form_.data(), "txtNote")->isVisible());
    QCOMPARE(Control<QLineEdit>(form_.data(), "txtNote")->text(), QString("Congratulations to the winners"));
    QCOMPARE(Control<QLineEdit>(form_.data(), "txtNote")->maxLength(), 54);
    QCOMPARE(Control<QLineEdit>(form_.data(), "txtCategory")->maxLength(), 4);
    QVERIFY(!Control<QPushButton>(form_.data(), "cmdInternet")->isEnabled());
    QVERIFY(Control<QPushButton>(form_.data(), "cmdDisplay")->isDefault());
  }

  void displayOnWebTableGoesToTheViewer() {
    form_ = new frmReports;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.data()));
    Control<QRadioButton>(form_.data(), "optWebTable")->click();
    Control<QCheckBox>(form_.data(), "chkRKMasterpoints")->click();
    // Enter runs Display.
    QTest::keyClick(Control<QComboBox>(form_.data(), "cboPlayer"), Qt::Key_Return);
    QCOMPARE(viewer_.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(viewer_.shown[0].file.filename().string()), QString("Ranks1.htm"));
    QVERIFY(std::filesystem::exists(viewer_.shown[0].file));
    QCOMPARE(enabledWhileRunning_, (std::vector<bool>{false, false, false, false}));
    for (const char* b : {"cmdDisplay", "cmdPrint", "cmdPreview", "cmdScroll"})
      QVERIFY2(Control<QPushButton>(form_.data(), b)->isEnabled(), b);
    QCOMPARE(QString::fromStdString(ReadSetting("KV", "Results", "chkRKMasterpoints")), QString("1"));

    // Web Table is remembered by the next opening; Escape closes the screen.
    QTest::keyClick(form_.data(), Qt::Key_Escape);
    QVERIFY(!form_->isVisible());
    delete form_.data();
    form_ = new frmReports;
    QVERIFY(Control<QRadioButton>(form_.data(), "optWebTable")->isChecked());
  }

  void printerPreviewAsksFirst() {
    form_ = new frmReports;
    form_->show();
    script().Answer(Answer::No);
    Control<QPushButton>(form_.data(), "cmdPreview")->click();
    QCOMPARE(script().Texts().back(), std::string(kMsgPreviewQuestion));
    QVERIFY(printer_.jobs.empty());
    QVERIFY(enabledWhileRunning_.empty());

    script().Answer(Answer::Yes);
    Control<QPushButton>(form_.data(), "cmdPreview")->click();
    QCOMPARE(printer_.jobs.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(printer_.jobs[0].kind), QString("preview"));
    QVERIFY(QString::fromStdString(printer_.jobs[0].title)
                .startsWith("Printer Preview (Dotted Lines = User Page Breaks) - "));
    QVERIFY(QString::fromStdString(printer_.jobs[0].title).endsWith("Ranks1.txt"));
    QVERIFY(viewer_.shown.empty());
  }

  void historyShowsOnlyThePlayerFinder() {
    form_ = new frmReports;
    form_->show();
    Control<QRadioButton>(form_.data(), "optHistory")->click();
    QVERIFY(!Control<QCheckBox>(form_.data(), "chkRKMasterpoints")->isVisible());
    QVERIFY(!Control<QLineEdit>(form_.data(), "txtNote")->isVisible());
    QVERIFY(Control<QLineEdit>(form_.data(), "txtFindPlayer")->isVisible());
    script().Answer(Answer::OK);
    Control<QPushButton>(form_.data(), "cmdFindPlayer")->click();
    QCOMPARE(script().Texts().back(), std::string("Pls specify part of/full Player Name"));
    Control<QLineEdit>(form_.data(), "txtFindPlayer")->setText("player 12");
    Control<QPushButton>(form_.data(), "cmdFindPlayer")->click();
    QCOMPARE(viewer_.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(viewer_.shown[0].kind), QString("text"));
    QCOMPARE(QString::fromStdString(viewer_.shown[0].file.filename().string()), QString("Player.txt"));
    // Back to the ranks: its options again, the finder gone.
    Control<QRadioButton>(form_.data(), "optRanks")->click();
    QVERIFY(Control<QCheckBox>(form_.data(), "chkRKMasterpoints")->isVisible());
    QVERIFY(!Control<QLineEdit>(form_.data(), "txtFindPlayer")->isVisible());
  }

  void printerSettingsTakeTheScreensPlaceAndGiveItBack() {
    form_ = new frmReports;
    form_->show();
    Control<QPushButton>(form_.data(), "cmdPrinterSettings")->click();
    QVERIFY(!form_->isVisible());
    frmPrinter* printer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<frmPrinter*>(w); p && p->isVisible()) printer = p;
    QVERIFY(printer);
    Control<QPushButton>(printer, "cmdReturn")->click();
    QVERIFY(form_->isVisible());
  }
};

QTEST_MAIN(tst_frmReports)
#include "tst_frmReports.moc"
