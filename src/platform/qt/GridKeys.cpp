#include "platform/qt/GridKeys.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QKeyEvent>

namespace marvolt {

namespace {

// The next (or previous) control of the window that takes the focus by Tab, outside the grid.
QWidget* NextControl(QWidget* grid, bool forward) {
  QWidget* w = grid;
  for (;;) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == grid) return nullptr;
    if (grid->isAncestorOf(w) || w->window() != grid->window()) continue;
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) return w;
  }
}

class GridKeyFilter : public QObject {
 public:
  explicit GridKeyFilter(QAbstractItemView* grid) : QObject(grid), grid_(grid) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != grid_ || e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    const bool control = key->modifiers() & Qt::ControlModifier;
    // A cell being edited has the keys itself (its editor closes on Escape): only the grid's own
    // keys come here.
    if (key->key() == Qt::Key_Escape) {
      if (auto* dialog = qobject_cast<QDialog*>(grid_->window())) {
        dialog->reject();
        return true;
      }
      return false;
    }
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    const QModelIndex at = grid_->currentIndex();
    const auto* model = grid_->model();
    const bool edge = !at.isValid() || !model ||
                      (forward ? at.row() == model->rowCount() - 1 && at.column() == model->columnCount() - 1
                               : at.row() == 0 && at.column() == 0);
    if (!control && !edge) return false;  // the grid moves to its next cell
    if (QWidget* next = NextControl(grid_, forward)) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }

 private:
  QAbstractItemView* grid_;
};

}  // namespace

void GridKeys(QAbstractItemView* grid) { grid->installEventFilter(new GridKeyFilter(grid)); }

}  // namespace marvolt
