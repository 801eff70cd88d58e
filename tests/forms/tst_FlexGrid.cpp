// The editable grids' shared helpers: the clipboard, the edit box, typing into cells and moving on.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include "reports/forms/FlexGrid.h"

using namespace marvolt;

namespace {

// A rows x cols grid whose cell (r, c) reads "rc".
std::unique_ptr<QTableWidget> Grid(int rows, int cols) {
  auto grid = std::make_unique<QTableWidget>(rows, cols);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) grid->setItem(r, c, new QTableWidgetItem(QString("%1%2").arg(r).arg(c)));
  return grid;
}

QStringList Rows(const QTableWidget& grid) {
  QStringList out;
  for (int r = 0; r < grid.rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c) cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
    out << cells.join(',');
  }
  return out;
}

}  // namespace

class tst_FlexGrid : public QObject {
  Q_OBJECT

 private slots:
  void copyCutAndDeleteTheSelection() {
    auto grid = Grid(3, 3);
    grid->setCurrentCell(0, 1);
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
    FlexClipCopy(*grid);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("01\t02\r11\t12"));
    QCOMPARE(Rows(*grid), (QStringList{"00,01,02", "10,11,12", "20,21,22"}));
    FlexClipCut(*grid);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("01\t02\r11\t12"));
    QCOMPARE(Rows(*grid), (QStringList{"00,,", "10,,", "20,21,22"}));
  }

  void pasteFillsFromTheCurrentCellWithinTheGrid_data() {
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one cell") << "x" << 1 << 1 << QStringList{"00,01,02", "10,x,12", "20,21,22", "30,31,32"};
    QTest::newRow("a block, CR LF lines") << "a\tb\r\nc\td\r\n" << 1 << 0
                                           << QStringList{"00,01,02", "a,b,12", "c,d,22", "30,31,32"};
    // Three lines at the second-last row: only the two rows that exist are filled.
    QTest::newRow("three lines at the second-last row") << "a\tb\rc\td\re\tf" << 2 << 1
                                                         << QStringList{"00,01,02", "10,11,12", "20,a,b", "30,c,d"};
    QTest::newRow("fields past the last column are dropped") << "a\tb\tc" << 0 << 2
                                                              << QStringList{"00,01,a", "10,11,12", "20,21,22", "30,31,32"};
    QTest::newRow("a short line leaves its other cells") << "a\tb\rc" << 0 << 0
                                                          << QStringList{"a,b,02", "c,11,12", "20,21,22", "30,31,32"};
    QTest::newRow("blanks paste nothing") << "  \r\n" << 0 << 0
                                           << QStringList{"00,01,02", "10,11,12", "20,21,22", "30,31,32"};
  }
  void pasteFillsFromTheCurrentCellWithinTheGrid() {
    QFETCH(QString, clip);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QStringList, expected);
    auto grid = Grid(4, 3);
    grid->setCurrentCell(row, col);
    QGuiApplication::clipboard()->setText(clip);
    FlexClipPaste(*grid);
    QCOMPARE(Rows(*grid), expected);
  }

  void enterDownAndUpMoveOn_data() {
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toCol");
    // A 4 x 3 grid with one fixed row and one fixed column.
    QTest::newRow("enter down the column") << int(FlexMove::Enter) << 1 << 1 << 2 << 1;
    QTest::newRow("enter from the last row") << int(FlexMove::Enter) << 3 << 1 << 1 << 2;
    QTest::newRow("enter from the last cell") << int(FlexMove::Enter) << 3 << 2 << 1 << 1;
    QTest::newRow("down from the last row") << int(FlexMove::Down) << 3 << 2 << 1 << 2;
    QTest::newRow("up from the first unfixed row") << int(FlexMove::Up) << 1 << 1 << 3 << 1;
    QTest::newRow("up") << int(FlexMove::Up) << 3 << 1 << 2 << 1;
  }
  void enterDownAndUpMoveOn() {
    QFETCH(int, move);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(int, toRow);
    QFETCH(int, toCol);
    FlexNextCell(4, 3, {1, 1}, static_cast<FlexMove>(move), row, col);
    QCOMPARE(row, toRow);
    QCOMPARE(col, toCol);
  }

  void typingIntoCellsAndMovingOn() {
    auto grid = Grid(2, 2);
    grid->setCurrentCell(1, 0);
    FlexTypeDown(*grid, 'x');
    FlexTypeDown(*grid, Qt::Key_Backspace);
    FlexTypeDown(*grid, Qt::Key_Backspace);
    FlexTypeDown(*grid, '7');
    QCOMPARE(grid->item(1, 0)->text(), QString("17"));
    FlexTypeDown(*grid, 1);  // a control code is not typed
    QCOMPARE(grid->item(1, 0)->text(), QString("17"));
    // Down from the last row goes to the first row of the next column.
    FlexTypeDown(*grid, Qt::Key_Return);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), 1);
    // Across from the last column goes to the first column of the next row; from the last cell
    // back to the first.
    FlexTypeAcross(*grid, Qt::Key_Return);
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), 0);
    grid->setCurrentCell(1, 1);
    FlexTypeAcross(*grid, Qt::Key_Return);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), 0);
  }

  void theEditBoxStartsWithTheKeyOrTheCell() {
    QWidget window;
    auto grid = Grid(3, 2);
    grid->setParent(&window);
    QLineEdit box(&window);
    box.hide();
    window.show();
    grid->setCurrentCell(1, 1);
    FlexEdit(box, *grid, 'q');
    QVERIFY(box.isVisible());
    QCOMPARE(box.text(), QString("q"));
    QCOMPARE(box.cursorPosition(), 1);
    FlexEdit(box, *grid, ' ');  // a space opens the cell's own text
    QCOMPARE(box.text(), QString("11"));
    QCOMPARE(box.cursorPosition(), 2);
    QCOMPARE(box.geometry().size(), grid->visualItemRect(grid->item(1, 1)).size());
    // Escape hides the box; Enter from the edit box moves on.
    QVERIFY(FlexTextKeyDown(box, *grid, Qt::Key_Escape));
    QVERIFY(!box.isVisible());
    QVERIFY(FlexTextKeyDown(box, *grid, Qt::Key_Return));
    QCOMPARE(grid->currentRow(), 2);
    QVERIFY(!FlexTextKeyDown(box, *grid, 'a'));
    // On the grid, Enter moves on and any other key opens the box with it.
    FlexKeyPress(box, *grid, Qt::Key_Return);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), 0);
    FlexKeyPress(box, *grid, '5');
    QCOMPARE(box.text(), QString("5"));
    // The score grid's arrows: Down from the last row goes back to row 1.
    grid->setCurrentCell(2, 0);
    FlexKeyDown(Qt::Key_Down, *grid);
    QCOMPARE(grid->currentRow(), 1);
    FlexBoldHeaders(*grid);
    QVERIFY(grid->item(0, 1)->font().bold());
    QVERIFY(!grid->item(1, 1)->font().bold());
  }
};

QTEST_MAIN(tst_FlexGrid)
#include "tst_FlexGrid.moc"
