#pragma once
#include <QDialog>

#include "reports/modPrizes.h"

class QTableWidget;

namespace marvolt {

// "PRIZE AWARDS / QUALIFIERS": the prize list of the open event, twenty rows of category and
// number of places. The grid takes its keys itself (no in-place editor); nothing is stored until
// OK.
class frmPrizes : public QDialog {
  Q_OBJECT
 public:
  explicit frmPrizes(QWidget* parent = nullptr);

  // For tests: the grid as the screen holds it now.
  const PrizeGrid& Grid() const { return grid_; }

  // Escape: as Cancel.
  void reject() override { Leave(QDialog::Rejected); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void ShowCell(int row, int column);
  void cmdClear_Click();
  void cmdOK_Click();
  void Leave(int result);

  PrizeGrid grid_;
  bool leaving_ = false;
  QTableWidget* msgPrizes_;
};

}  // namespace marvolt
