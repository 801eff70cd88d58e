// The grid viewer: how it shows a table, what each button writes and shows, sorting by a heading,
// the font size, and the bands the grid prints in.
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/printing.h"
#include "platform/qt/QtPrinting.h"
#include "platform/viewer.h"
#include "reports/forms/frmFlex.h"
#include "support/FormControls.h"
#include "support/TestHome.h"

using namespace marvolt;
using marvolt::test::Control;
namespace fs = std::filesystem;

// Registers std::vector<int> as a metatype so a QTest data row can carry the row heights for
// bandsFillPagesWithWholeRows.
Q_DECLARE_METATYPE(std::vector<int>)
using Bands = std::vector<std::pair<int, int>>;
// Registered so a QTest column can hold the expected bands; each pair is a start row and an end
// row one past the last, as in "all on one page" where three rows give {0, 3}.
Q_DECLARE_METATYPE(Bands)

namespace {

// Colours handed to FlexReset; the tests expect the first on the title cell, the second on heading
// cells and the fourth as the window background.
const FlexColours kColours{"#102030", "#405060", "#FFFFFF", "#E0F0E0"};

// A small results table: title, headings, four players, a merged sub-title and a rule.
FlexTable ResultsTable() {
  FlexTable t;
  // Five columns are declared, but the fifth heading is empty and no data row fills it, so
  // showsTheTableWithItsStyles expects the grid to show only four.
  t.FlexReset("Board Results", 5, kColours);
  t.FlexTitleRow("Board Results");
  t.FlexNewRow();
  for (const char* h : {"Player", "Name", "Score", "Club", ""}) t.FlexHeadingCell(h);
  // Player numbers 2, 10, 1, 3 sort differently as text and as numbers, the -50 score tests
  // negatives, and the comma in "Bob Bryant, Jr" forces the CSV export to quote that field.
  const char* rows[][4] = {{"2", "Ann Archer", "120", "Deva"},
                           {"10", "Bob Bryant, Jr", "-50", "Wirral"},
                           {"1", "Cath Cole", "450", "Deva"},
                           {"3", "Dan Dyer", "90", "Chester"}};
  for (const auto& r : rows) {
    t.FlexNewRow();
    for (const char* c : r) t.FlexCell(c);
  }
  // Base name for every exported file (BoardResults.csv, .txt, .htm, .xls, .pdf) and the name the
  // "Save as PDF" dialog offers.
  t.GridFileName = "BoardResults";
  t.reportTitle = "Board Results";
  return t;
}

// Reads a column top to bottom; a cell without an item gives an empty string, so the list always
// has rowCount entries.
QStringList Column(const QTableWidget& grid, int col) {
  QStringList out;
  for (int r = 0; r < grid.rowCount(); ++r) out << (grid.item(r, col) ? grid.item(r, col)->text() : QString());
  return out;
}

}  // namespace

class tst_frmFlex : public QObject {
  Q_OBJECT

 private:
  // A fresh test home is made in init and dropped in cleanup, so files and scripted dialogs never
  // carry over between tests.
  std::unique_ptr<test::TestHome> home_;
  RecordingViewer viewer_;
  RecordingPrinting printer_;

  // A screenshot is saved only when MARVOLT_GRAB_DIR is set; otherwise this does nothing.
  void Grab(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + "/" + name + ".png");
  }

 private slots:
  void init() {
    home_ = std::make_unique<test::TestHome>();
    viewer_.shown.clear();
    printer_.jobs.clear();
    SetViewer(&viewer_);
    SetPrinting(&printer_);
  }
  void cleanup() {
    // frmFlex keeps one current viewer; deleting it here means the next test starts with
    // frmFlex::Current() empty.
    if (frmFlex* f = frmFlex::Current()) delete f;
    SetViewer(nullptr);
    SetPrinting(nullptr);
    home_.reset();
  }

  void showsTheTableWithItsStyles() {
    frmFlex* form = frmFlex::ShowTable(ResultsTable());
    QVERIFY(form);
    QCOMPARE(frmFlex::Current(), form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->windowTitle(), QString("Board Results"));
    // The window background comes from the fourth colour given to FlexReset.
    QCOMPARE(form->palette().color(QPalette::Window), QColor("#E0F0E0"));
    // The captions are compared exactly, so the trailing space in "Printer " is required.
    for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
             {"cmdCSV", "CSV File"},
             {"cmdText", "Text File"},
             {"cmdWebText", "Web Text"},
             {"cmdWebTable", "Web Table"},
             {"cmdExcel", "Excel File"},
             {"cmdPDF", "PDF"},
             {"cmdPrinter", "Printer "},
             {"cmdGridPrint", "Grid Print"},
             {"cmdFontUp", "+ FontSize"},
             {"cmdFontDown", "- FontSize"}})
      QCOMPARE(Control<QPushButton>(form, name)->text(), QString(caption));

    auto* grid = Control<QTableWidget>(form, "grdFlex");
    // The empty last column is gone; the title spans the rest as one cell.
    QCOMPARE(grid->columnCount(), 4);
    // Six rows: title, headings and the four players in table order, so row 3 is Bob's.
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnSpan(0, 0), 4);
    QVERIFY(grid->item(0, 0)->font().bold());
    QCOMPARE(grid->item(0, 0)->background().color(), QColor("#102030"));
    QVERIFY(grid->item(1, 2)->font().bold());
    QCOMPARE(grid->item(1, 2)->background().color(), QColor("#405060"));
    QVERIFY(!grid->item(3, 1)->font().bold());
    QCOMPARE(grid->item(3, 1)->text(), QString("Bob Bryant, Jr"));
    // Every text fits its column in the grid's own font.
    QFont bold = grid->font();
    bold.setBold(true);
    // Row 0 is skipped because the title spans all four columns and is not held to one column's
    // width.
    for (int r = 1; r < grid->rowCount(); ++r)
      for (int c = 0; c < grid->columnCount(); ++c)
        QVERIFY2(QFontMetrics(bold).horizontalAdvance(grid->item(r, c)->text()) < grid->columnWidth(c),
                 qPrintable(grid->item(r, c)->text()));
    Grab(*form, "frmFlex");

    // Ctrl+C copies the chosen cells; Escape closes the viewer.
    grid->setCurrentCell(2, 0);
    // Selects rows 2 and 3, columns 0 and 1; the copy joins columns with a tab and rows with "\r".
    grid->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 1), true);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2\tAnn Archer\r10\tBob Bryant, Jr"));

    // A second table closes the first viewer.
    QPointer<frmFlex> first = form;
    // Showing a second table deletes the first viewer, which the QPointer sees as null.
    frmFlex* second = frmFlex::ShowTable(ResultsTable());
    QVERIFY(first.isNull());
    QCOMPARE(frmFlex::Current(), second);
    QTest::keyClick(second->grid(), Qt::Key_Escape);
    // QTRY_VERIFY polls, so a close that finishes through the event loop still passes.
    QTRY_VERIFY(!frmFlex::Current());
  }

  void rightAlignedCellsShowRightAligned() {
    FlexTable t = ResultsTable();
    // With FlexAlign::Right passed as an int, Ann's score cell at (2, 2) is expected to be
    // right-aligned.
    t.FlexResize(static_cast<int>(FlexAlign::Right));
    frmFlex* form = frmFlex::ShowTable(std::move(t));
    auto* grid = Control<QTableWidget>(form, "grdFlex");
    QVERIFY(grid->item(2, 2)->textAlignment() & Qt::AlignRight);
  }

  // Each row gives a button, the file it should write in the reports folder, the viewer kind it
  // should be shown with, and a substring the file must hold.
  void eachButtonWritesItsFileAndShowsIt_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("contains");
    // The quoted name proves the CSV writer quotes a field that contains a comma.
    QTest::newRow("csv") << "cmdCSV" << "BoardResults.csv" << "text" << "\"Bob Bryant, Jr\"";
    QTest::newRow("text") << "cmdText" << "BoardResults.txt" << "text" << "Bob Bryant, Jr";
    QTest::newRow("web text") << "cmdWebText" << "BoardResults.txt" << "browser" << "Cath Cole";
    QTest::newRow("web table") << "cmdWebTable" << "BoardResults.htm" << "browser" << "<table>";
    // The Excel export is expected to hold an HTML table with border=1.
    QTest::newRow("excel") << "cmdExcel" << "BoardResults.xls" << "default" << "<table border=1>";
    QTest::newRow("pdf") << "cmdPDF" << "BoardResults.pdf" << "default" << "%PDF";
  }
  void eachButtonWritesItsFileAndShowsIt() {
    QFETCH(QString, button);
    QFETCH(QString, file);
    QFETCH(QString, kind);
    QFETCH(QString, contains);
    // A file of that name from before is overwritten.
    const fs::path path = ReportsFolder() / file.toStdString();
    fs::create_directories(path.parent_path());
    // An "old" file is written first; the substring check would fail if it survived, and the empty
    // dialog list shows no overwrite question was asked.
    WriteFileAtomic(path, "old");
    frmFlex* form = frmFlex::ShowTable(ResultsTable());
    QTest::mouseClick(Control<QPushButton>(form, button), Qt::LeftButton);
    QCOMPARE(home_->dialogs().Texts(), std::vector<std::string>{});
    QCOMPARE(viewer_.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(viewer_.shown[0].kind), kind);
    QCOMPARE(viewer_.shown[0].file, path);
    const std::string bytes = ReadFileBytes(path);
    // On failure the message shows the first 200 bytes of the file.
    QVERIFY2(bytes.find(contains.toStdString()) != std::string::npos, bytes.substr(0, 200).c_str());
    // Only text files carry a font size to the viewer, and it must match the grid's.
    if (kind == "text") QCOMPARE(viewer_.shown[0].size, form->FontSize());
  }

  // "Save as PDF" asks where, offering the grid's name in the reports folder; nothing is opened.
  void saveAsPdfAsksForTheFile() {
    frmFlex* form = frmFlex::ShowTable(ResultsTable());
    const fs::path pdf = home_->home() / "chosen.pdf";
    // The scripted file dialog will answer with this path.
    home_->dialogs().FileAnswer(pdf);
    QTest::mouseClick(Control<QPushButton>(form, "cmdSavePdf"), Qt::LeftButton);
    QCOMPARE(home_->dialogs().shown().size(), std::size_t{1});
    // The dialog opens in the reports folder and offers GridFileName with ".pdf".
    QCOMPARE(home_->dialogs().shown()[0].file.initialDir, ReportsFolder());
    QCOMPARE(QString::fromStdString(home_->dialogs().shown()[0].file.fileName), QString("BoardResults.pdf"));
    QVERIFY(ReadFileBytes(pdf).starts_with("%PDF"));
    // Saving as PDF writes the file but shows nothing in the viewer.
    QVERIFY(viewer_.shown.empty());
  }

  void clickingAHeadingSortsTheDataOnly() {
    frmFlex* form = frmFlex::ShowTable(ResultsTable());
    auto* grid = Control<QTableWidget>(form, "grdFlex");
    const QStringList top = {"Board Results", "Player"};
    // Numbers sort as numbers: 10 after 3.
    form->grdFlex_Click(1, 0);
    QCOMPARE(Column(*grid, 0), top + QStringList({"1", "2", "3", "10"}));
    // A second click on the same heading reverses the order.
    form->grdFlex_Click(1, 0);
    QCOMPARE(Column(*grid, 0), top + QStringList({"10", "3", "2", "1"}));
    form->grdFlex_Click(1, 2);
    // The score column sorts with -50 first, and the title and heading rows stay at the top.
    QCOMPARE(Column(*grid, 2), (QStringList{"Board Results", "Score", "-50", "90", "120", "450"}));
    // A click on a data row sorts nothing.
    form->grdFlex_Click(3, 1);
    QCOMPARE(Column(*grid, 2), (QStringList{"Board Results", "Score", "-50", "90", "120", "450"}));
    // The title still spans the table after sorting.
    QCOMPARE(grid->columnSpan(0, 0), 4);
  }

  void fontSizeButtonsRefitTheColumns() {
    frmFlex* form = frmFlex::ShowTable(ResultsTable());
    auto* grid = Control<QTableWidget>(form, "grdFlex");
    // Baseline size and the width of the name column, to compare after the font changes.
    const int size = form->FontSize();
    const int width = grid->columnWidth(1);
    QTest::mouseClick(Control<QPushButton>(form, "cmdFontUp"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(form, "cmdFontUp"), Qt::LeftButton);
    // Each "+ FontSize" click adds exactly one point.
    QCOMPARE(form->FontSize(), size + 2);
    QVERIFY(grid->columnWidth(1) > width);
    QCOMPARE(grid->item(3, 1)->font().pointSize(), size + 2);
    QTest::mouseClick(Control<QPushButton>(form, "cmdFontDown"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(form, "cmdFontDown"), Qt::LeftButton);
    QCOMPARE(form->FontSize(), size);
    // Going back down restores the exact width, so widths are refitted from the font each time
    // rather than only grown.
    QCOMPARE(grid->columnWidth(1), width);
    // The text viewer follows the grid's size.
    QTest::mouseClick(Control<QPushButton>(form, "cmdFontUp"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(form, "cmdText"), Qt::LeftButton);
    // One click up leaves size + 1, and the next text file is shown at that size.
    QCOMPARE(viewer_.shown.back().size, size + 1);
  }

  void printButtonsPrintTheGrid() {
    frmFlex* form = frmFlex::ShowTable(ResultsTable());
    // "Grid Print" asks first; No prints nothing.
    home_->dialogs().Answer(Answer::No);
    QTest::mouseClick(Control<QPushButton>(form, "cmdGridPrint"), Qt::LeftButton);
    QCOMPARE(home_->dialogs().Texts(), std::vector<std::string>{"LinePrint grid as shown above?"});
    // No is the question's default button.
    QVERIFY(home_->dialogs().shown().back().box.defaultButton == Answer::No);
    QVERIFY(printer_.jobs.empty());
    home_->dialogs().Answer(Answer::Yes);
    QTest::mouseClick(Control<QPushButton>(form, "cmdGridPrint"), Qt::LeftButton);
    QCOMPARE(printer_.jobs.size(), std::size_t{1});
    QCOMPARE(printer_.jobs[0].layout.orientation, 1);
    QCOMPARE(printer_.jobs[0].title, std::string("Board Results"));

    // "Printer " asks nothing and sends a second job built from page lines.
    QTest::mouseClick(Control<QPushButton>(form, "cmdPrinter"), Qt::LeftButton);
    QCOMPARE(printer_.jobs.size(), std::size_t{2});
    const auto& page = printer_.jobs[1].pages.at(0);
    // At least six lines on the first page: title, headings and four players.
    QVERIFY(page.size() >= 6);
    QCOMPARE(page[0], std::string("Board Results"));
    // rfind with position 0 tests that the line starts with "Player".
    QVERIFY(page[1].rfind("Player", 0) == 0);
  }

  void gridPrintPaintsEveryRowOnPages() {
    // A long table on a PDF printer: the bands become pages of one file.
    FlexTable t;
    t.FlexReset("Long List", 2, kColours);
    t.FlexTitleRow("Long List");
    t.FlexNewRow();
    t.FlexHeadingCell("No");
    t.FlexHeadingCell("Name");
    // 150 data rows plus the title and headings, enough to need several pages.
    for (int i = 1; i <= 150; ++i) {
      t.FlexNewRow();
      t.FlexCell(std::to_string(i));
      t.FlexCell("Player " + std::to_string(i));
    }
    frmFlex* form = frmFlex::ShowTable(std::move(t));
    const fs::path pdf = home_->home() / "grid.pdf";
    // A high-resolution PDF printer on A4 writes the bands to a file instead of a device.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(frmFlex::FlexPrint(printer, *form->grid(), 1, 200, 200, 1));
    const std::string bytes = ReadFileBytes(pdf);
    QVERIFY(bytes.rfind("%PDF", 0) == 0);
    if (const QString dir = qEnvironmentVariable("MARVOLT_GRAB_DIR"); !dir.isEmpty())
      fs::copy_file(pdf, dir.toStdString() + "/frmFlex-gridprint.pdf", fs::copy_options::overwrite_existing);
    int pages = 0;
    // Counts each "/Type /Page" in the PDF but skips "/Type /Pages", the page tree node, which
    // shares the first eleven characters.
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
      if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
    // The page count is checked against a range rather than one number so font metrics can vary.
    QVERIFY2(pages >= 3 && pages <= 10, qPrintable(QString::number(pages)));
    QCOMPARE(home_->dialogs().Texts(), std::vector<std::string>{});
  }

  void withQtPrintingTheGridPrintsOrPreviews() {
    QtPrinting qt;
    SetPrinting(&qt);
    frmFlex* form = frmFlex::ShowTable(ResultsTable());
    // Without an installed printer, "Grid Print" offers a PDF file instead of printing.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      // No printer installed: "Grid Print" offers a PDF file instead.
      const fs::path pdf = home_->home() / "results.pdf";
      // Yes answers the print question and the path answers the file dialog that follows.
      home_->dialogs().Answer(Answer::Yes).FileAnswer(pdf);
      QTest::mouseClick(Control<QPushButton>(form, "cmdGridPrint"), Qt::LeftButton);
      QVERIFY(ReadFileBytes(pdf).rfind("%PDF", 0) == 0);
    }
    // "Printer " opens the preview with its page set-up; closing it prints nothing.
    bool previewed = false;
    // The timer fires while the preview's modal loop runs, checks its title and closes it, so the
    // click below returns.
    QTimer::singleShot(200, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        previewed = w->windowTitle() == "Print Options";
        w->close();
      }
    });
    QTest::mouseClick(Control<QPushButton>(form, "cmdPrinter"), Qt::LeftButton);
    QVERIFY(previewed);
    // One dialog text is expected only when the no-printer branch asked its question.
    QCOMPARE(home_->dialogs().Texts().size(), QPrinterInfo::availablePrinterNames().isEmpty() ? std::size_t{1} : 0u);
    SetPrinting(&printer_);
  }

  void bandsFillPagesWithWholeRows_data() {
    QTest::addColumn<std::vector<int>>("heights");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<Bands>("bands");
    // Rows totalling 30 on a page of 100 fit in one band.
    QTest::newRow("all on one page") << std::vector<int>{10, 10, 10} << 100 << 10 << 0 << Bands{{0, 3}};
    // Four rows of 10 on a page of 40 with margin 5 split as three rows then one.
    QTest::newRow("exact fit") << std::vector<int>{10, 10, 10, 10} << 40 << 5 << 0 << Bands{{0, 3}, {3, 4}};
    QTest::newRow("fixed rows take room") << std::vector<int>{10, 10, 10, 10} << 50 << 5 << 10
                                          << Bands{{0, 3}, {3, 4}};
    // A row taller than the page still gets its own band, so no row is lost or split.
    QTest::newRow("row taller than the page") << std::vector<int>{10, 200, 10} << 100 << 0 << 0
                                              << Bands{{0, 1}, {1, 2}, {2, 3}};
    // No rows give no bands.
    QTest::newRow("no rows") << std::vector<int>{} << 100 << 0 << 0 << Bands{};
  }
  void bandsFillPagesWithWholeRows() {
    QFETCH(std::vector<int>, heights);
    QFETCH(int, page);
    QFETCH(int, margin);
    QFETCH(int, fixed);
    QFETCH(Bands, bands);
    // FlexBands is called as a static function, with no form or printer needed.
    QCOMPARE(frmFlex::FlexBands(heights, page, margin, fixed), bands);
  }
};

QTEST_MAIN(tst_frmFlex)
#include "tst_frmFlex.moc"
