// The frequency chart's bars and the score card's columns as the program's browser window draws them: the window runs no
// script and knows only part of CSS, so the bars are plain table cells it must still show.
#include <QImage>
#include <QTextBrowser>
#include <QtTest>

#include "platform/environment.h"
#include "reports/ReportWriter.h"
#include "reports/forms/frmBrowser.h"
#include "reports/modReportFiles.h"
#include "reports/modScorecards.h"
#include "reports/modTravellers.h"
#include "shell/modEvents.h"
#include "reports/RanksFixtures.h"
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

  // The longest vertical run of a colour: the height of a column drawn in it.
  static int TallestRun(const QImage& image, const std::string& colour) {
    const QColor c(QString::fromStdString(colour));
    int tallest = 0;
    for (int x = 0; x < image.width(); ++x) {
      int run = 0;
      for (int y = 0; y < image.height(); ++y) {
        run = image.pixelColor(x, y) == c ? run + 1 : 0;
        tallest = std::max(tallest, run);
      }
    }
    return tallest;
  }

  // Player p's HTML score card of the club night, drawn in the browser window.
  static QImage Card(int p) {
    ScorecardOptions o;
    o.Player = p;
    const fs::path file = ReportFileName(kReportScorecards, 1, kFileTypeHTML);
    ReportScorecards(1, file, kFileTypeHTML, o);
    frmBrowser form;
    form.Navigate(file);
    form.resize(900, 700);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return {};
    const QImage picture = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR");
    if (!dir.isEmpty()) picture.save(dir + QString("/ScoreCard%1.png").arg(p));
    return picture;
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

  // The club night (top 2 on every board): player 1 scores the top on all twelve boards, player 2
  // half the top on boards 1 to 11. Player 1's columns (green: a good board) stand twice as tall
  // as player 2's (blue: an average one).
  void scoreCardColumnsShowTheirPercentages() {
    Events(1) = test::ClubNight(1);
    const int full = TallestRun(Card(1), "#2E7D32");
    const int half = TallestRun(Card(2), "#1565C0");
    QVERIFY2(half >= 10, qPrintable(QString::number(half)));
    QVERIFY2(std::abs(full - 2 * half) <= 4, qPrintable(QString("%1 against %2").arg(full).arg(half)));
  }
};

QTEST_MAIN(tst_frmBrowserCharts)
#include "tst_frmBrowserCharts.moc"
