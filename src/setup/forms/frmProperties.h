#pragma once
#include <vector>

#include "setup/modProperties.h"
#include "shell/forms/EventEditDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace marvolt {

// "Properties": adjustments, missing marks, categories, strat levels, NGS exclusion and
// carry-forwards of the open event, one component at a time.
class frmProperties : public EventEditDialog {
  Q_OBJECT
 public:
  explicit frmProperties(QWidget* parent = nullptr);

  // For tests: the grid as the screen holds it now.
  const PropertyGrid& Grid();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool ConfirmCancel() override;

 private:
  void FillSessions();
  void FillSections();
  void ShowGrid();          // grid_ into the table
  void ReadGrid();          // the table into grid_
  bool StoreGrid();         // SaveProperties; shows a refusal and stays on its row
  void ToggleTick(int row, int col);
  void CheckEntry(int row, int col);
  void cmdDefaultStrats_Click();
  void cmdCarryForward_Click();
  void cmdPrint_Click();
  void cmdOK_Click();

  PropertyGrid grid_;
  std::vector<int> sectionEvents_;
  int session_ = 1;
  bool filling_ = false;

  QComboBox* cboSession_;
  QComboBox* cboSection_;
  QTableWidget* grdProperties_;
  QCheckBox* chkRank_;
  QCheckBox* chkStrat_;
  QPushButton* cmdDefaultStrats_;
};

}  // namespace marvolt
