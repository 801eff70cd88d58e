/*
 * Gives QTableWidget grids their shared editing behaviour as free functions that a form calls from
 * its event handlers. The clipboard functions work on the bounding block of the selection: they
 * copy it as tab- and CR-separated text, empty it, or paste such text from the current cell. Key
 * handlers either open a QLineEdit placed over the current cell or type straight into cell items.
 * Both then move on through FlexNextCell, which wraps within the unfixed rows and columns, and
 * GoTo, which makes the new cell current and scrolls it into view.
 */
#include "reports/forms/FlexGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

namespace marvolt {

namespace {

constexpr int kKeyBackspace = 8, kKeyEnter = 13, kKeyEscape = 27, kKeyDelete = 127;

// The bounding block of the selection, or the current cell when nothing is selected.
QTableWidgetSelectionRange Selected(const QTableWidget& grid) {
  const auto ranges = grid.selectedRanges();
  // With no current cell, the row and column are -1, which callers check through topRow.
  if (ranges.isEmpty()) return {grid.currentRow(), grid.currentColumn(), grid.currentRow(), grid.currentColumn()};
  int top = ranges[0].topRow(), left = ranges[0].leftColumn(), bottom = ranges[0].bottomRow(),
      right = ranges[0].rightColumn();
  // Several ranges merge into one rectangle, so cells between them are included: (1,1)-(2,2) and
  // (4,3)-(4,3) give (1,1)-(4,3).
  for (const auto& r : ranges) {
    top = std::min(top, r.topRow());
    left = std::min(left, r.leftColumn());
    bottom = std::max(bottom, r.bottomRow());
    right = std::max(right, r.rightColumn());
  }
  return {top, left, bottom, right};
}

// A cell that never got an item reads as empty text.
QString CellText(const QTableWidget& grid, int row, int col) {
  const QTableWidgetItem* item = grid.item(row, col);
  return item ? item->text() : QString();
}

void SetCellText(QTableWidget& grid, int row, int col, const QString& text) {
  // Creates the item when absent; setItem gives it to the grid to own.
  if (QTableWidgetItem* item = grid.item(row, col)) item->setText(text);
  else grid.setItem(row, col, new QTableWidgetItem(text));
}

// Translates a Qt key code to the character codes the helpers speak.
int Code(int key) {
  // Return and keypad Enter both count as Enter; any other key passes through unchanged.
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Delete: return kKeyDelete;
    default: return key;
  }
}

void PlaceOver(QLineEdit& box, QTableWidget& grid) {
  const QModelIndex index = grid.model()->index(grid.currentRow(), grid.currentColumn());
  const QRect cell = grid.visualRect(index);
  // visualRect is in viewport coordinates; mapping it to the box's parent, or to the grid, lays
  // the box exactly over the cell.
  const QPoint topLeft = grid.viewport()->mapTo(box.parentWidget() ? box.parentWidget() : &grid, cell.topLeft());
  box.setGeometry(QRect(topLeft, cell.size()));
}

void GoTo(QTableWidget& grid, int row, int col) {
  grid.setCurrentCell(row, col);
  // Only a cell that has an item is scrolled into view.
  if (QTableWidgetItem* item = grid.item(row, col)) grid.scrollToItem(item);
}

// Typing into a cell; true when the key was Enter (the caller moves on).
bool TypeInto(QTableWidget& grid, int key) {
  const int code = Code(key);
  const int row = grid.currentRow(), col = grid.currentColumn();
  if (row < 0 || col < 0) return false;
  QString text = CellText(grid, row, col);
  // Backspace and Delete both remove the last character; codes 30 to 136 append one; any other
  // code leaves the cell as it was.
  if (code == kKeyBackspace || code == kKeyDelete) {
    text.chop(1);
    SetCellText(grid, row, col, text);
  } else if (code >= 30 && code <= 136) {
    SetCellText(grid, row, col, text + QChar(code));
  }
  return code == kKeyEnter;
}

}  // namespace

void FlexClipCopy(QTableWidget& grid) {
  QClipboard* clip = QGuiApplication::clipboard();
  // Cleared first, so with no current cell the clipboard ends up empty rather than keeping older
  // text.
  clip->clear();
  const auto block = Selected(grid);
  if (block.topRow() < 0) return;
  QString text;
  for (int r = block.topRow(); r <= block.bottomRow(); ++r) {
    // Rows are joined by CR alone, with none after the last row; cells without an item copy as
    // empty fields.
    if (r > block.topRow()) text += '\r';
    for (int c = block.leftColumn(); c <= block.rightColumn(); ++c) {
      if (c > block.leftColumn()) text += '\t';
      text += CellText(grid, r, c);
    }
  }
  clip->setText(text);
}

void FlexClipCut(QTableWidget& grid) {
  // Copy runs first, while the cells still hold their text.
  FlexClipCopy(grid);
  FlexClipDelete(grid);
}

void FlexClipDelete(QTableWidget& grid) {
  const auto block = Selected(grid);
  if (block.topRow() < 0) return;
  for (int r = block.topRow(); r <= block.bottomRow(); ++r)
    for (int c = block.leftColumn(); c <= block.rightColumn(); ++c)
      if (grid.item(r, c)) grid.item(r, c)->setText(QString());
}

void FlexClipPaste(QTableWidget& grid) {
  QString text = QGuiApplication::clipboard()->text();
  // Removing LF turns CRLF into CR; dropping one trailing CR keeps a final line end from adding an
  // empty row.
  text.remove('\n');
  if (text.endsWith('\r')) text.chop(1);
  if (text.trimmed().isEmpty()) return;
  const int row = grid.currentRow(), col = grid.currentColumn();
  if (row < 0 || col < 0) return;
  const QStringList lines = text.split('\r');
  // The block width comes from the first line only: "a\tb\rc" pasted at (2,1) covers rows 2 to 3
  // and columns 1 to 2, and since the second line has one field, (3,2) keeps its text.
  const int fields = std::max<int>(1, static_cast<int>(lines.first().split('\t').size()));
  const int lastRow = std::min(grid.rowCount() - 1, row + static_cast<int>(lines.size()) - 1);
  const int lastCol = std::min(grid.columnCount() - 1, col + fields - 1);
  for (int r = row; r <= lastRow; ++r) {
    const QStringList cells = lines[r - row].split('\t');
    for (int c = col; c <= lastCol && c - col < cells.size(); ++c) SetCellText(grid, r, c, cells[c - col]);
  }
  // All selection is cleared, then only the pasted block is selected.
  grid.setRangeSelected(QTableWidgetSelectionRange(0, 0, grid.rowCount() - 1, grid.columnCount() - 1), false);
  grid.setRangeSelected(QTableWidgetSelectionRange(row, col, lastRow, lastCol), true);
}

void FlexNextCell(int rows, int cols, FlexFixed fixed, FlexMove move, int& row, int& col) {
  // With no unfixed row or column there is nowhere to move, and row and col stay as they were.
  if (rows <= fixed.rows || cols <= fixed.cols) return;
  switch (move) {
    case FlexMove::Enter:
      // With 5 rows, 3 columns and one fixed row and column, Enter from (4,1) goes to (1,2), and
      // from (4,2) back to (1,1).
      if (row < rows - 1) {
        ++row;
      } else {
        row = fixed.rows;
        col = col < cols - 1 ? col + 1 : fixed.cols;
      }
      break;
    case FlexMove::Down: row = row < rows - 1 ? row + 1 : fixed.rows; break;
    case FlexMove::Up: row = row > fixed.rows ? row - 1 : rows - 1; break;
  }
}

void FlexEdit(QLineEdit& box, QTableWidget& grid, int key) {
  PlaceOver(box, grid);
  // Codes above 32 replace the text with that one character; a negative code starts empty; 32 and
  // below, space included, open on the cell's current text.
  if (key > 32 || key < 0) {
    box.setText(key < 0 ? QString() : QString(QChar(key)));
    box.setCursorPosition(static_cast<int>(box.text().size()));
  } else {
    box.setText(CellText(grid, grid.currentRow(), grid.currentColumn()));
    box.setCursorPosition(static_cast<int>(box.text().size()));
  }
  box.show();
  box.setFocus();
}

void FlexShowEditor(QLineEdit& box, QTableWidget& grid) {
  PlaceOver(box, grid);
  // The box keeps whatever text it held; the caret goes after its first character, or to 0 when it
  // is empty.
  box.setCursorPosition(std::min<int>(1, static_cast<int>(box.text().size())));
  box.show();
  box.setFocus();
}

bool FlexTextKeyDown(QLineEdit& box, QTableWidget& grid, int key, FlexFixed fixed) {
  int row = grid.currentRow(), col = grid.currentColumn();
  // Up and Down are matched as Qt codes, and other keys go through Code so Return and Escape match
  // the ASCII cases; after a move the box stays shown.
  switch (key == Qt::Key_Down || key == Qt::Key_Up ? key : Code(key)) {
    case kKeyEscape:
      box.hide();
      grid.setFocus();
      return true;
    case kKeyEnter: FlexNextCell(grid.rowCount(), grid.columnCount(), fixed, FlexMove::Enter, row, col); break;
    case Qt::Key_Down: FlexNextCell(grid.rowCount(), grid.columnCount(), fixed, FlexMove::Down, row, col); break;
    case Qt::Key_Up: FlexNextCell(grid.rowCount(), grid.columnCount(), fixed, FlexMove::Up, row, col); break;
    default: return false;
  }
  GoTo(grid, row, col);
  return true;
}

void FlexKeyPress(QLineEdit& box, QTableWidget& grid, int key, FlexFixed fixed) {
  // Enter never opens the box; it only moves the current cell.
  if (Code(key) == kKeyEnter) {
    int row = grid.currentRow(), col = grid.currentColumn();
    FlexNextCell(grid.rowCount(), grid.columnCount(), fixed, FlexMove::Enter, row, col);
    GoTo(grid, row, col);
    grid.setFocus();
    return;
  }
  FlexEdit(box, grid, key);
}

void FlexTypeDown(QTableWidget& grid, int key, FlexFixed fixed) {
  if (!TypeInto(grid, key)) return;
  int row = grid.currentRow(), col = grid.currentColumn();
  FlexNextCell(grid.rowCount(), grid.columnCount(), fixed, FlexMove::Enter, row, col);
  GoTo(grid, row, col);
}

void FlexTypeAcross(QTableWidget& grid, int key, FlexFixed fixed) {
  if (!TypeInto(grid, key)) return;
  int row = grid.currentRow(), col = grid.currentColumn();
  // Across is Enter with rows and columns exchanged.
  FlexNextCell(grid.columnCount(), grid.rowCount(), {fixed.cols, fixed.rows}, FlexMove::Enter, col, row);
  GoTo(grid, row, col);
}

void FlexKeyDown(int key, QTableWidget& grid, FlexFixed fixed) {
  int row = grid.currentRow(), col = grid.currentColumn();
  // Down wraps to row 1 whatever fixed.rows holds, or to row 0 in a one-row grid; only Up goes
  // through FlexNextCell.
  if (key == Qt::Key_Down) row = row < grid.rowCount() - 1 ? row + 1 : std::min(1, grid.rowCount() - 1);
  else if (key == Qt::Key_Up) FlexNextCell(grid.rowCount(), grid.columnCount(), fixed, FlexMove::Up, row, col);
  else return;
  GoTo(grid, row, col);
  grid.setFocus();
}

void FlexBoldHeaders(QTableWidget& grid) {
  for (int c = 0; c < grid.columnCount(); ++c) {
    QTableWidgetItem* item = grid.item(0, c);
    // Missing items are created so that the bold font can be set, so row 0 ends with an item in
    // every column.
    if (!item) {
      item = new QTableWidgetItem;
      grid.setItem(0, c, item);
    }
    QFont f = item->font();
    f.setBold(true);
    item->setFont(f);
  }
}

}  // namespace marvolt
