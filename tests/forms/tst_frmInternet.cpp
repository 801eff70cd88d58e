// The internet screen driven like a user, offscreen: the results file for the national
// organisation from the results screen's "Internet Functions".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "exchange/forms/frmInternet.h"
#include "exchange/modXML.h"
#include "platform/viewer.h"
#include "reports/RanksFixtures.h"
#include "reports/forms/frmReports.h"
#include "reports/modResults.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;

// Each test starts from a fresh home with club event 1 loaded as the current event.
class tst_frmInternet : public QObject {
  Q_OBJECT
  std::unique_ptr<test::TestHome> home_;
  RecordingViewer viewer_;
  // Collects any dialog that no test scripted; cleanup fails the test if the list is not empty.
  QStringList unexpected_;

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    unexpected_.clear();
    home_->dialogs().onUnexpected = [this](const std::string& w) { unexpected_ << QString::fromStdString(w); };
    viewer_.shown.clear();
    SetViewer(&viewer_);
    // Event 1 comes from the ClubNight fixture, with the club name, number, country and event code
    // the results file needs.
    Events(1) = test::ClubNight(1);
    Events(1).ClubName = "Riverside & District";
    Events(1).ClubNumber = "4321";
    Events(1).Country = "England";
    Events(1).EventCode = "10";
    // The event is backed up, loaded and made current, in that order, so the screen reads it as
    // stored.
    QVERIFY(BackupEvent(1));
    QVERIFY(LoadEvent(1));
    SetCurrentEvent(1);
  }
  void cleanup() {
    SetViewer(nullptr);
    QVERIFY2(unexpected_.isEmpty(), qPrintable(unexpected_.join("; ")));
    home_.reset();
  }

  void createsTheFileAndShowsTheReport() {
    frmInternet form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR"); !dir.isEmpty())
      form.grab().save(dir + "/frmInternet.png");
    QCOMPARE(Control<QComboBox>(&form, "cboSession")->currentText(), QString("1"));
    QCOMPARE(Control<QComboBox>(&form, "cboSession")->itemText(0), QString("All"));
    // The session list is "All" followed by the sessions, 21 entries in all, with session 1
    // chosen.
    QCOMPARE(Control<QComboBox>(&form, "cboSession")->count(), 21);
    // The labels and prizes wait for version 1.2.
    QVERIFY(!Control<QCheckBox>(&form, "chkPrizeAwards")->isEnabled());
    // Turning on version 1.2 enables the prize awards box that started disabled.
    Control<QCheckBox>(&form, "chkUsebio12")->click();
    QVERIFY(Control<QCheckBox>(&form, "chkPrizeAwards")->isEnabled());
    Control<QCheckBox>(&form, "chkSectionName")->click();
    Control<QCheckBox>(&form, "chkOpenUMS")->click();
    // Options reads the checkboxes; category labels stay off because they were never clicked.
    const UsebioOptions o = form.Options();
    QVERIFY(o.Version12 && o.SectionLabels && !o.CategoryLabels && o.OpenXml);
    QCOMPARE(o.Session, 1);

    Control<QPushButton>(&form, "cmdCreateUMS")->click();
    // Creating the file shows two files: the text report first, then the XML file in the XML
    // folder.
    QCOMPARE(viewer_.shown.size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(viewer_.shown[0].file.filename().string()), QString("KVMar07-2026-1.txt"));
    QCOMPARE(QString::fromStdString(viewer_.shown[1].file.filename().string()), QString("KVMar07-2026-1-S1.xml"));
    QCOMPARE(viewer_.shown[1].file.parent_path(), XMLFolder());
    QVERIFY(Events(1).UMSCreated);
  }

  void changesTheFolder() {
    const std::filesystem::path folder = home_->home() / "elsewhere";
    std::filesystem::create_directories(folder);
    // The scripted folder dialog will answer with the new folder.
    home_->dialogs().FileAnswer(folder);
    frmInternet form;
    Control<QPushButton>(&form, "cmdXMLFolder")->click();
    QCOMPARE(XMLFolder(), folder);
  }

  void takesTheResultsScreensPlace() {
    QPointer<frmReports> reports = new frmReports;
    reports->show();
    Control<QPushButton>(reports.data(), "cmdInternet")->click();
    // The results screen is hidden, not closed, while the internet screen is in use.
    QVERIFY(!reports->isVisible());
    frmInternet* internet = nullptr;
    // The internet screen is found as the only visible frmInternet among the top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* i = qobject_cast<frmInternet*>(w); i && i->isVisible()) internet = i;
    QVERIFY(internet);
    Control<QPushButton>(internet, "cmdReturn")->click();
    QVERIFY(reports->isVisible());
    // The results screen is deleted by hand because nothing else owns it.
    delete reports.data();
  }
};

QTEST_MAIN(tst_frmInternet)
#include "tst_frmInternet.moc"
