#pragma once
// The keyboard of a grid on a screen with buttons: Tab moves from cell to cell and, after the
// last cell (Shift+Tab: before the first), goes on to the next control, so the buttons can be
// reached; Ctrl+Tab (Ctrl+Shift+Tab) always leaves the grid. Escape, unless a cell is being
// edited, is the window's Cancel.
class QAbstractItemView;

namespace marvolt {

// Installs the keys on the grid. Install it after the screen's own filter on the grid, so that it
// sees Tab and Escape first.
void GridKeys(QAbstractItemView* grid);

}  // namespace marvolt
