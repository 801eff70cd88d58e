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
#include <sstream>

#include "platform/environment.h"
#include "platform/files.h"
#include "reports/RanksFixtures.h"
#include "reports/forms/frmBrowser.h"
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

// Each test has a club night of twelve players as event 1, with shown files and print jobs
// recorded by the viewer and printing installed in init, and a ranks runner wrapped to note the
// button states while it runs.
class tst_frmReports : public QObject {
  Q_OBJECT
  std::unique_ptr<test::TestHome> home_;
  // Keeps each file sent to the viewer in shown, which the tests read back.
  RecordingViewer viewer_;
  // Keeps each print job in jobs, with its kind, title and pages of lines.
  RecordingPrinting printer_;
  QStringList unexpected_;
  // The run buttons as the report found them while it ran.
  std::vector<bool> enabledWhileRunning_;
  // A QPointer turns null if the form is deleted elsewhere, and deleting a null pointer in cleanup
  // does nothing.
  QPointer<frmReports> form_;

  ScriptedDialogs& script() { return home_->dialogs(); }

  // A screenshot is saved only when MARVOLT_GRAB_DIR is set.
  void Grab(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + "/" + name + ".png");
  }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    script().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    // Cleared and installed again on every test, so counts like shown.size() start from zero.
    viewer_.shown.clear();
    printer_.jobs.clear();
    SetViewer(&viewer_);
    SetPrinting(&printer_);
    // Forgetting the remembered choices lets each test start from the same report and options,
    // whatever an earlier test picked.
    ForgetResultsChoices();
    ReportRunners().clear();
    InstallReportRunners();
    // The ranks report as the program runs it, noting the run buttons while it runs.
    ReportRunner ranks = ReportRunners()[ResultsReport::Ranks];
    ReportRunners()[ResultsReport::Ranks].run = [this, ranks](const ResultsForm& f, const ReportTarget& t) {
      // Each run adds four entries, one per button, in this order.
      for (const char* b : {"cmdDisplay", "cmdPrint", "cmdPreview", "cmdScroll"})
        enabledWhileRunning_.push_back(Control<QPushButton>(form_.data(), b)->isEnabled());
      return ranks.run(f, t);
    };
    enabledWhileRunning_.clear();
    // A club night of twelve players with their results.
    Events(1) = test::ClubNight(1);
    // Index 0 is left empty so that player numbers 1 to 12 index the names directly; the & and
    // angle brackets are there to check HTML escaping.
    const char* names[] = {
        "",           "Ann Baxter",  "Bill O'Neill", "Carol Dunne", "David Evans", "Emma Fox & Co", "Frank <Gill>",
        "Grace Hall", "Henry Irwin", "Iris Jones",   "Jack King",   "Kate Lowe",   "Liam Moore"};
    for (int p = 1; p <= 12; ++p) Events(1).PlayerNames[static_cast<std::size_t>(p)] = names[p];
    Events(1).EventName = "Tuesday Individual";
    QVERIFY(BackupEvent(1));
    QVERIFY(LoadEvent(1));
    SetCurrentEvent(1);
  }
  void cleanup() {
    // The form is deleted before the runners, the viewer and printing are removed.
    delete form_.data();
    ReportRunners().clear();
    ForgetResultsChoices();
    SetViewer(nullptr);
    SetPrinting(nullptr);
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void opensOnRanksWithOnlyItsOptions() {
    // Written before the form opens, so the masterpoints box starts checked.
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
    // Item 2 is player 2: the name, two spaces, then the number.
    QCOMPARE(Control<QComboBox>(form_.data(), "cboPlayer")->itemText(2), QString("Bill O'Neill  2"));
    auto* mps = Control<QCheckBox>(form_.data(), "chkRKMasterpoints");
    QVERIFY(mps->isVisible());
    QVERIFY(mps->isChecked());
    QCOMPARE(mps->text(), QString("Ranks + Masterpoints (Club)"));
    QVERIFY(Control<QCheckBox>(form_.data(), "chkRKHandicaps")->isVisible());
    QVERIFY(!Control<QCheckBox>(form_.data(), "chkRKSessionTotals")->isVisible());
    QVERIFY(!Control<QCheckBox>(form_.data(), "chkTROppNames")->isVisible());
    QVERIFY(Control<QLineEdit>(form_.data(), "txtNote")->isVisible());
    QCOMPARE(Control<QLineEdit>(form_.data(), "txtNote")->text(), QString("Congratulations to the winners"));
    // The note accepts at most 54 characters and the category at most 4.
    QCOMPARE(Control<QLineEdit>(form_.data(), "txtNote")->maxLength(), 54);
    QCOMPARE(Control<QLineEdit>(form_.data(), "txtCategory")->maxLength(), 4);
    QVERIFY(Control<QPushButton>(form_.data(), "cmdInternet")->isEnabled());
    QVERIFY(Control<QPushButton>(form_.data(), "cmdDisplay")->isDefault());
  }

  void displayOnWebTableGoesToTheViewer() {
    form_ = new frmReports;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.data()));
    Control<QRadioButton>(form_.data(), "optWebTable")->click();
    // With no stored setting in this test the box starts unchecked, so this click checks it; the
    // setting read at the end is "1".
    Control<QCheckBox>(form_.data(), "chkRKMasterpoints")->click();
    // Enter runs Display.
    QTest::keyClick(Control<QComboBox>(form_.data(), "cboPlayer"), Qt::Key_Return);
    QCOMPARE(viewer_.shown.size(), std::size_t{1});
    // The web-table ranks for session 1 go to Ranks1.htm.
    QCOMPARE(QString::fromStdString(viewer_.shown[0].file.filename().string()), QString("Ranks1.htm"));
    std::stringstream page;
    page << std::ifstream(viewer_.shown[0].file).rdbuf();
    if (const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR"); !dir.isEmpty())
      std::filesystem::copy_file(viewer_.shown[0].file, dir.toStdString() + "/Ranks1.htm",
                                 std::filesystem::copy_options::overwrite_existing);
    QVERIFY(page.str().find("OVERALL") != std::string::npos);
    // The & and < in the player names are written as HTML entities.
    QVERIFY(page.str().find("Emma Fox &amp; Co") != std::string::npos);
    QVERIFY(page.str().find("Frank &lt;") != std::string::npos);
    {
      // Scoped, so the browser is destroyed before the checks that follow.
      frmBrowser browser;
      browser.resize(900, 640);
      browser.Navigate(viewer_.shown[0].file);
      browser.show();
      QVERIFY(QTest::qWaitForWindowExposed(&browser));
      Grab(browser, "results-sheet");
    }
    // All four run buttons were disabled while the report ran, and the loop after this shows them
    // enabled again once it is done.
    QCOMPARE(enabledWhileRunning_, (std::vector<bool>{false, false, false, false}));
    for (const char* b : {"cmdDisplay", "cmdPrint", "cmdPreview", "cmdScroll"})
      QVERIFY2(Control<QPushButton>(form_.data(), b)->isEnabled(), b);
    QCOMPARE(QString::fromStdString(ReadSetting("KV", "Results", "chkRKMasterpoints")), QString("1"));

    // Web Table is remembered by the next opening; Escape closes the screen.
    QTest::keyClick(form_.data(), Qt::Key_Escape);
    QVERIFY(!form_->isVisible());
    delete form_.data();
    form_ = new frmReports;
    // The new form is not shown, yet it already has Web Table picked from the last opening.
    QVERIFY(Control<QRadioButton>(form_.data(), "optWebTable")->isChecked());
  }

  // Club Print: the ranks, the travellers and every player's score card in one page, named by
  // the event's date and the session choice, shown once.
  void clubPrintIsOnePageInTheViewer() {
    form_ = new frmReports;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.data()));
    Control<QRadioButton>(form_.data(), "optClubPrint")->click();
    // Club Print is picked before Web Table, so the combined page goes out as HTML.
    Control<QRadioButton>(form_.data(), "optWebTable")->click();
    Control<QPushButton>(form_.data(), "cmdDisplay")->click();
    QCOMPARE(viewer_.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(viewer_.shown[0].file.filename().string()), QString("ClubPrint2026-03-07S0-1.htm"));
    std::stringstream in;
    in << std::ifstream(viewer_.shown[0].file).rdbuf();
    const std::string page = in.str();
    const auto ranks = page.find("<a name=Ranks>");
    const auto travellers = page.find("<a name=Travellers>");
    const auto cards = page.find("<a name=ScoreCards>");
    QVERIFY(ranks != std::string::npos && travellers != std::string::npos && cards != std::string::npos);
    // The anchors must come in this order: ranks, then travellers, then score cards.
    QVERIFY(ranks < travellers && travellers < cards);
    QVERIFY(page.find("Player 12", cards) != std::string::npos);  // the last card
    // find and rfind agree only when the closing tag occurs at most once, so the sections share
    // one HTML page.
    QCOMPARE(page.find("</HTML>"), page.rfind("</HTML>"));
    for (const char* b : {"cmdDisplay", "cmdPrint", "cmdPreview", "cmdScroll"})
      QVERIFY2(Control<QPushButton>(form_.data(), b)->isEnabled(), b);
  }

  void printerPreviewAsksFirst() {
    form_ = new frmReports;
    form_->show();
    // No declines the preview question, so the runner never runs, as the empty button record
    // shows.
    script().Answer(Answer::No);
    Control<QPushButton>(form_.data(), "cmdPreview")->click();
    QCOMPARE(script().Texts().back(), std::string(kMsgPreviewQuestion));
    QVERIFY(printer_.jobs.empty());
    QVERIFY(enabledWhileRunning_.empty());

    script().Answer(Answer::Yes);
    Control<QPushButton>(form_.data(), "cmdPreview")->click();
    // Yes leads to exactly one job of kind "preview", named after Ranks1.txt.
    QCOMPARE(printer_.jobs.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(printer_.jobs[0].kind), QString("preview"));
    QVERIFY(QString::fromStdString(printer_.jobs[0].title)
                .startsWith("Printer Preview (Dotted Lines = User Page Breaks) - "));
    QVERIFY(QString::fromStdString(printer_.jobs[0].title).endsWith("Ranks1.txt"));
    bool winner = false;
    // Checks every line of every page for the first player's name.
    for (const auto& page : printer_.jobs[0].pages)
      for (const auto& line : page) winner = winner || line.find("Ann Baxter") != std::string::npos;
    QVERIFY(winner);
    QVERIFY(viewer_.shown.empty());
  }

  // "Save as PDF": the file is asked for, named after the report in the reports folder; the
  // printed pages go there whole. Cancelling the question runs nothing.
  void saveAsPdfAsksForTheFile() {
    form_ = new frmReports;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.data()));
    // An empty answer cancels the file question, and the runner does not run.
    script().FileAnswer(std::nullopt);
    Control<QPushButton>(form_.data(), "cmdSavePdf")->click();
    QVERIFY(enabledWhileRunning_.empty());
    QCOMPARE(script().shown().back().kind, std::string("save"));
    // The dialog offers the reports folder and the name Ranks1.pdf.
    QCOMPARE(script().shown().back().file.initialDir, ReportsFolder());
    QCOMPARE(QString::fromStdString(script().shown().back().file.fileName), QString("Ranks1.pdf"));

    const std::filesystem::path pdf = home_->home() / "chosen" / "ranks.pdf";
    // The chosen folder is created first so that the file can be written into it.
    std::filesystem::create_directories(pdf.parent_path());
    script().FileAnswer(pdf);
    Control<QPushButton>(form_.data(), "cmdSavePdf")->click();
    QVERIFY(std::filesystem::exists(pdf));
    // The file starts with the PDF signature; no print job is made and nothing goes to the viewer.
    QVERIFY(ReadFileBytes(pdf).starts_with("%PDF"));
    QVERIFY(printer_.jobs.empty());
    QVERIFY(viewer_.shown.empty());
  }

  void historyShowsOnlyThePlayerFinder() {
    form_ = new frmReports;
    form_->show();
    Control<QRadioButton>(form_.data(), "optHistory")->click();
    QVERIFY(!Control<QCheckBox>(form_.data(), "chkRKMasterpoints")->isVisible());
    QVERIFY(!Control<QLineEdit>(form_.data(), "txtNote")->isVisible());
    QVERIFY(Control<QLineEdit>(form_.data(), "txtFindPlayer")->isVisible());
    // The OK answer closes the warning given when the finder is empty.
    script().Answer(Answer::OK);
    Control<QPushButton>(form_.data(), "cmdFindPlayer")->click();
    QCOMPARE(script().Texts().back(), std::string("Pls specify part of/full Player Name"));
    // The lower-case "moore" is enough to produce the Player.txt report, for Liam Moore.
    Control<QLineEdit>(form_.data(), "txtFindPlayer")->setText("moore");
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
    // The results screen is hidden while the printer settings are shown.
    QVERIFY(!form_->isVisible());
    frmPrinter* printer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<frmPrinter*>(w); p && p->isVisible()) printer = p;
    QVERIFY(printer);
    // Return shows the results screen again.
    Control<QPushButton>(printer, "cmdReturn")->click();
    QVERIFY(form_->isVisible());
  }
};

// Builds the application and runs every private slot between init and cleanup.
QTEST_MAIN(tst_frmReports)
#include "tst_frmReports.moc"
