#pragma once
// The hand-record screen: one deal file per session of the open event. The work lives in
// modDealScreen; this screen shows it.
#include <QDialog>

#include "handrecords/modDealScreen.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace marvolt {

class frmDeal : public QDialog {
  Q_OBJECT

 public:
  // Works on Events(CurrentEvent()).
  explicit frmDeal(QWidget* parent = nullptr);

  // The selected row (0-based), -1 for none.
  int SelectedRow() const;
  const DealScreen& screen() const { return screen_; }
  void reject() override;

 private:
  void Form_Load();
  void ShowRows();
  void cmdImportDeal_Click();
  void cmdDeleteDeal_Click();
  void cmdPrintDeal_Click();
  void cmdOK_Click();
  void ReadOptions();

  QTreeWidget* lvwDeals_;
  QLabel* lblFolder_;
  QRadioButton* optType_[4];
  QCheckBox* chkAnalysis_;
  QPushButton* cmdImportDeal_;
  QPushButton* cmdDeleteDeal_;
  QPushButton* cmdPrintDeal_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  DealScreen screen_;
};

}  // namespace marvolt
