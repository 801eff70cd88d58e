// The program's own windows for finished reports: the browser, the scroller and the text viewer.
#include <QComboBox>
#include <QFontInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "platform/files.h"
#include "platform/qt/QtViewer.h"
#include "reports/forms/frmBrowser.h"
#include "reports/forms/frmScroll.h"
#include "reports/modReportFiles.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;
namespace fs = std::filesystem;

class tst_frmBrowser : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TestHome> home_;
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path f = home_->home() / name;
    WriteFileAtomic(f, bytes);
    return f;
  }
  void Grab(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + "/" + name + ".png");
  }

 private slots:
  void init() { home_ = std::make_unique<test::TestHome>(); }
  void cleanup() { home_.reset(); }

  void browserShowsTheReportZoomsAndSaves() {
    // A Windows-1252 page, as the reports are written.
    fs::path page = Write("Ranks1.htm",
                          "<html><body><H2>Z\xF6" "e's Club</H2><TABLE><TR><TD>1</TD><TD>Ann &amp; Bob</TD></TR>"
                          "</TABLE></body></html>");
    frmBrowser form;
    form.Navigate(page);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QString::fromStdString(page.string()));
    auto* browser = Control<QTextBrowser>(form, "txtBrowser");
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8("Zöe's Club")));
    QVERIFY(browser->toPlainText().contains("Ann & Bob"));
    for (const char* b : {"cmdSave", "cmdPageSetup", "cmdPrintPreview", "cmdPrint"}) Control<QPushButton>(form, b);
    auto* sizes = Control<QComboBox>(form, "cboFontSize");
    QCOMPARE(sizes->count(), 5);
    QCOMPARE(sizes->currentText(), QString("Medium"));
    const qreal medium = browser->font().pointSizeF();
    sizes->setCurrentIndex(4);
    const qreal largest = browser->font().pointSizeF();
    sizes->setCurrentIndex(0);
    const qreal smallest = browser->font().pointSizeF();
    QVERIFY(largest > medium && smallest < medium);
    sizes->setCurrentIndex(2);
    QCOMPARE(browser->font().pointSizeF(), medium);
    Grab(form, "frmBrowser");

    fs::path copy = home_->home() / "copy.htm";
    home_->dialogs().FileAnswer(copy);
    QTest::mouseClick(Control<QPushButton>(form, "cmdSave"), Qt::LeftButton);
    QCOMPARE(ReadFileBytes(copy), ReadFileBytes(page));
  }

  // A text report is shown as text: its own lines, monospaced, nothing wrapped. A page's table
  // keeps each cell on one line and the window scrolls sideways when the table is wider.
  void textAsTextAndTablesUnbroken() {
    fs::path text = Write("Ranks1.txt", "  1  Ann Lee        61.20%\r\n  2  Bob Roe        55.00%\r\n");
    frmBrowser form;
    form.resize(900, 700);
    form.Navigate(text);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* browser = Control<QTextBrowser>(form, "txtBrowser");
    QCOMPARE(browser->toPlainText(), QString("  1  Ann Lee        61.20%\n  2  Bob Roe        55.00%\n"));
    QVERIFY(QFontInfo(browser->font()).fixedPitch());
    QCOMPARE(browser->lineWrapMode(), QTextEdit::NoWrap);
    Grab(form, "frmBrowser-text");

    std::string row = "<TR>";
    for (int c = 0; c < 14; ++c) row += "<TD>Anne-Marie O'Brien-Smythe</TD>";
    fs::path page = Write("Travellers1.htm", "<html><body><TABLE>" + row + "</TR></TABLE></body></html>");
    form.Navigate(page);
    QCOMPARE(browser->lineWrapMode(), QTextEdit::WidgetWidth);
    QTextCursor cell(browser->document());
    cell.setPosition(browser->toPlainText().indexOf("Anne") + 1);
    QVERIFY(cell.blockFormat().nonBreakableLines());
    QTRY_VERIFY(browser->horizontalScrollBar()->maximum() > 0);
    // Every cell is one line high: the table is as tall as one row.
    QVERIFY(browser->document()->size().height() < 4 * QFontMetrics(browser->font()).height());
    Grab(form, "frmBrowser-wide-table");
  }

  void scrollerStepsDownPausesAndReturnsToTheTop() {
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "Line " + std::to_string(i) + "\r\n";
    fs::path report = Write("Ranks1.txt", text);
    Viewer::ScrollTiming timing{20, 7, 1500};
    frmScroll form(timing);
    form.resize(600, 300);
    form.Navigate(report);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
    // Paused at the top first, then down by the step at the speed's interval.
    QVERIFY(form.paused());
    QCOMPARE(form.timer().interval(), 1500);
    form.Tick();
    QCOMPARE(form.timer().interval(), 20);
    QCOMPARE(form.position(), 0);
    form.Tick();
    form.Tick();
    QCOMPARE(form.position(), 14);
    int guard = 0;
    while (!form.paused() && ++guard < 100000) form.Tick();
    QVERIFY(form.position() > 0);
    QCOMPARE(form.timer().interval(), 1500);  // the pause at the bottom
    form.Tick();
    QCOMPARE(form.position(), 0);  // back to the top, and a pause there
    QVERIFY(form.paused());
    Grab(form, "frmScroll");
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(!form.isVisible());
  }

  // The scrolling page written for a display screen's browser also shows in the program's own
  // scrolling window, which runs no script: the report, and nothing of the script.
  void scrollerShowsTheScrollingPage() {
    ScrollSettings settings;
    fs::path page = Write("ScrollFile.htm", ScrollPage("Pos Name\r\n1   O'Neill & Co\r\n", settings, false));
    frmScroll form(Viewer::ScrollTiming{20, 2, 1500});
    form.Navigate(page);
    const QString shown = Control<QTextBrowser>(form, "txtScroll")->toPlainText();
    QVERIFY2(shown.contains("1   O'Neill & Co"), qPrintable(shown));
    QVERIFY2(!shown.contains("function") && !shown.contains("pageText"), qPrintable(shown));
  }

  void textViewerShowsTheFontAndSaves() {
    fs::path report = Write("Ranks1.txt", "R\xE9sum\xE9\r\nline two\r\n");
    QtViewer viewer;
    viewer.OpenTextViewer(report, "Lucida Console", 12);
    QWidget* window = viewer.textWindow();
    QVERIFY(window);
    QCOMPARE(viewer.textViewer()->toPlainText(), QString::fromUtf8("Résumé\nline two\n"));
    QCOMPARE(viewer.textViewer()->font().family(), QString("Lucida Console"));
    QCOMPARE(viewer.textViewer()->font().pointSize(), 12);
    fs::path copy = home_->home() / "copy.txt";
    home_->dialogs().FileAnswer(copy);
    QTest::mouseClick(Control<QPushButton>(*window, "cmdSave"), Qt::LeftButton);
    QCOMPARE(ReadFileBytes(copy), ReadFileBytes(report));
    viewer.CloseTextViewer();
    QTRY_VERIFY(!viewer.textWindow());
  }
};

QTEST_MAIN(tst_frmBrowser)
#include "tst_frmBrowser.moc"
