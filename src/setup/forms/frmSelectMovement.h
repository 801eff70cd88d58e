#pragma once
// "Select Movement": how many players, which movement, boards, low board, rounds and an arrow
// switch for the open event. The rules live in modSelectMovement; this screen shows them.
#include <QDialog>
#include <vector>

#include "setup/modSelectMovement.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace marvolt {

class frmSelectMovement : public QDialog {
  Q_OBJECT

 public:
  // Works on Events(CurrentEvent()).
  explicit frmSelectMovement(QWidget* parent = nullptr);

  // The row of the list that is selected (1-based), 0 for none.
  int SelectedRow() const;
  // Cancel, Escape and the close box: the position is kept, nothing else.
  void reject() override;

 private:
  void Form_Load();
  void ListRows();  // players or filter chosen
  void ResetOptions(bool enable);
  void lvwMovements_Click(QTreeWidgetItem* item);
  void cmdOK_Click();
  // The table cards build the movement first; its message is shown instead when that fails.
  bool BuildForCards(BuiltMovement& built, std::string& description);
  void cmdShowCards_Click();
  void cmdPrintCards_Click();
  MovementFilter Filter() const;
  MovementChoice Choice() const;

  QComboBox* cboPlayers_;
  QRadioButton* optStandard_;
  QRadioButton* optStandardClub_;
  QRadioButton* optClub_;
  QTreeWidget* lvwMovements_;
  QComboBox* cboBoards_;
  QComboBox* cboLowBoard_;
  QComboBox* cboRounds_;
  QComboBox* cboArrowSwitch_;
  QCheckBox* chkPrimeSwitch_;
  QLineEdit* txtWinners_;
  QPlainTextEdit* txtDescription_;
  QPushButton* cmdShowCards_;
  QPushButton* cmdPrintCards_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;

  std::vector<MovementRow> rows_;
  bool loading_ = false;
};

}  // namespace marvolt
