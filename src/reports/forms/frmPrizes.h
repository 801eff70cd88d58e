#pragma once

#include "reports/modPrizes.h"
#include "shell/forms/EventEditDialog.h"

class QTableWidget;

namespace marvolt {

// "PRIZE AWARDS / QUALIFIERS": the prize list of the open event, twenty rows of category and
// number of places. The grid takes its keys itself (no in-place editor); nothing is stored until
// OK.
class frmPrizes : public EventEditDialog {
  Q_OBJECT
 public:
  explicit frmPrizes(QWidget* parent = nullptr);

  // For tests: the grid as the screen holds it now.
  const PrizeGrid& Grid() const { return grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ShowCell(int row, int column);
  void cmdClear_Click();
  void cmdOK_Click();

  PrizeGrid grid_;
  QTableWidget* msgPrizes_;
};

}  // namespace marvolt
