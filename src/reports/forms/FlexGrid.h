#pragma once
// What the program's editable grids share: the clipboard ("Cut", "Copy", "Paste", Delete), the
// in-place edit box, typing straight into cells, and the way Enter and the arrows move on. A
// grid's fixed rows and columns (headings kept in the grid itself) are never moved into.
class QLineEdit;
class QTableWidget;

namespace marvolt {

struct FlexFixed {
  int rows = 0;
  int cols = 0;
};

// The selected cells to the clipboard: cells separated by tabs, rows by CR.
void FlexClipCopy(QTableWidget& grid);
// Copy, then empty the selected cells.
void FlexClipCut(QTableWidget& grid);
// Empties every selected cell.
void FlexClipDelete(QTableWidget& grid);
// The clipboard's lines (CR; LF dropped, one trailing CR dropped) and the first line's tab-separated
// fields make a block from the current cell, cut at the grid's last row and column; the block is
// filled from the text, and what does not fit is dropped. Blank text pastes nothing.
void FlexClipPaste(QTableWidget& grid);

// Where Enter, Down and Up lead from a cell.
enum class FlexMove { Enter, Down, Up };
// Enter: the next row; from the last row to the first unfixed row one column right, from the last
// column to the first unfixed column. Down: the next row, from the last to the first unfixed.
// Up: the previous row, from the first unfixed to the last.
void FlexNextCell(int rows, int cols, FlexFixed fixed, FlexMove move, int& row, int& col);

// Starts an in-place edit: the box over the current cell; a printable key (or a negative code)
// becomes its text with the caret after it, otherwise the box holds the cell's text with the
// caret at its end; the box shown and focused.
void FlexEdit(QLineEdit& box, QTableWidget& grid, int key);
// The box over the current cell, caret at position 1, shown and focused (score entry).
void FlexShowEditor(QLineEdit& box, QTableWidget& grid);
// Keys in the edit box: Escape hides it and gives the grid the focus; Enter, Down and Up move the
// current cell (FlexNextCell) and scroll it into view. True when the key was used.
bool FlexTextKeyDown(QLineEdit& box, QTableWidget& grid, int key, FlexFixed fixed = {});
// A key pressed on an editable grid: Enter moves on and keeps the focus on the grid; any other key
// starts an edit with it.
void FlexKeyPress(QLineEdit& box, QTableWidget& grid, int key, FlexFixed fixed = {});
// Typing straight into the current cell: codes 30 to 136 append their character, Backspace (8)
// and 127 remove the last one, Enter (13) moves on: down the column (FlexTypeDown: from the last
// row to the first unfixed row of the next column) or along the row (FlexTypeAcross: from the
// last column to the first unfixed column of the next row); from the last cell back to the first.
void FlexTypeDown(QTableWidget& grid, int key, FlexFixed fixed = {});
void FlexTypeAcross(QTableWidget& grid, int key, FlexFixed fixed = {});
// The score grid's arrows: Down to the next row, from the last back to row 1; Up to the previous
// row, from the first unfixed to the last; the grid takes the focus.
void FlexKeyDown(int key, QTableWidget& grid, FlexFixed fixed = {});
// Every cell of row 0 bold.
void FlexBoldHeaders(QTableWidget& grid);

}  // namespace marvolt
