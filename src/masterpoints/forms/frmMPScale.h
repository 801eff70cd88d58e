#pragma once
// "MP Scale": the masterpoint details of the open event. The rules live in modMPScaleForm; this
// screen shows them and hands its fields to MPScaleOK.
#include <QDialog>

#include "masterpoints/modMPScaleForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace marvolt {

class frmMPScale : public QDialog {
  Q_OBJECT

 public:
  // Works on Events(CurrentEvent()). country is the club's country as the caller shows it; empty
  // takes the event's own.
  explicit frmMPScale(const std::string& country = {}, QWidget* parent = nullptr);

  // Cancel and Escape: the position is kept, nothing else.
  void reject() override;

 private:
  void Form_Load();
  void ShowForm(const MPScaleForm& f);  // every control from the fields
  MPScaleForm FormFromScreen() const;   // the fields as the controls hold them
  void cmdOK_Click();
  void cmdClearGrids_Click();
  void cmdStoreDefaults_Click();
  void cmdRestoreDefaults_Click();
  void cmdPrintAwards_Click(bool zeltan);  // the Zeltan GP list, else the special list

  MPScaleForm form_;

  QComboBox *cboMPScale_, *cboMPEventType_, *cboMPNumBoards_, *cboClubFactor_;
  QSpinBox* txtMPNumTables_;
  QLabel* lblClubFactor_;
  QCheckBox *chkBluePointed_, *chkStratified_, *chkMPRoundUp_;
  QTableWidget *msgZeltanGP_, *msgSPScale_, *msgLocalAwards_;
  QPushButton *cmdPrintZeltan_, *cmdPrintSpecial_, *cmdClearGrids_, *cmdStoreDefaults_, *cmdRestoreDefaults_, *cmdOK_,
      *cmdCancel_;
};

}  // namespace marvolt
