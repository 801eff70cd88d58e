// The frequency chart's bars as the program's browser window draws them: the window runs no
// script and knows only part of CSS, so the bars are plain table cells it must still show.
#include <QImage>
#include <QTextBrowser>
#include <QtTest>

#include "platform/environment.h"
#include "reports/ReportWriter.h"
#include "reports/forms/frmBrowser.h"
#include "reports/modReportFiles.h"
#include "reports/modTravellers.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;
namespace fs = std::filesystem;

class tst_frmBrowserCharts : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TestHome> home_;

  // One section of eight tables and three boards, with a spread of results on each.
  void EightTables() {
    test::SectionSetup shape;
    shape.club = "Bath";
    shape.tables = 8;
    shape.lines = 8;
    shape.lastBoard = 3;
    EventRecord& r = test::PutSection(1, shape);
    const int scores[3][8] = {{420, 420, 420, 450, 170, -50, -50, -100},
                              {-620, -620, -600, -200, 100, 140, -620, 1},
                              {110, 110, 110, 110, 140, -100, 16040, -110}};
    for (int b = 1; b <= 3; ++b)
      for (int row = 1; row <= 8; ++row) r.Travellers[b][row].Score = static_cast<int16_t>(scores[b - 1][row - 1]);
  }

  // The longest horizontal run of a colour: the length of a bar drawn in it.
  static int LongestRun(const QImage& image, const std::string& colour) {
    const QColor c(QString::fromStdString(colour));
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
      int run = 0;
      for (int x = 0; x < image.width(); ++x) {
        run = image.pixelColor(x, y) == c ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    return longest;
  }

 private slots:
  void init() { home_ = std::make_unique<test::TestHome>(); }
  void cleanup() { home_.reset(); }

  void barsShowInTheBrowserWindow() {
    EightTables();
    const fs::path file = ReportFileName(kReportFrequencies, 1, kFileTypeHTML);
    ReportFrequencyChart(1, file, kFileTypeHTML, FrequencyOptions{});
    frmBrowser form;
    form.Navigate(file);
    form.resize(1100, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(Control<QTextBrowser>(form, "txtBrowser")->toPlainText().contains("Frequency Chart"));
    const QImage picture = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR");
    if (!dir.isEmpty()) picture.save(dir + "/FrequencyChart.png");

    // Board 1 (top 14): 450 once, wholly North-South's; -100 once, wholly East-West's; 420 three
    // times, 10 of 14. Each bar is drawn in its colour, the one of 420 three times as long.
    const int once = LongestRun(picture, kNSBarColour);
    QVERIFY(once >= 5);
    QVERIFY(std::abs(LongestRun(picture, kEWBarColour) - once) <= 1);
    const int thrice = LongestRun(picture, BarColour(10.0 / 14));
    QVERIFY2(std::abs(thrice - 3 * once) <= 3, qPrintable(QString("%1 against %2").arg(thrice).arg(once)));
  }
};

QTEST_MAIN(tst_frmBrowserCharts)
#include "tst_frmBrowserCharts.moc"
