#pragma once
// "Movements Library": the standard and club movements with their descriptions, table cards and
// printed list, and the editor in which a new movement is typed table card by table card and added
// to the club library. The rules live in modMoveEditor; this screen shows them.
#include <vector>

#include "setup/modMoveEditor.h"
#include "shell/forms/Shell.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QWidget;

namespace marvolt {

class frmMoveLibrary : public MenuWindow {
  Q_OBJECT
 public:
  explicit frmMoveLibrary(QWidget* parent = nullptr);
  // The grid and the list outlive this part of the window while it is torn down; their last
  // signals must not reach it.
  ~frmMoveLibrary() override;

  // The list row selected (1-based, into the rows as read), 0 for none.
  int SelectedRow() const;
  const MoveEditor& Editor() const { return editor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void FillList();
  void ShowEditing(bool editing);
  void ShowCard();
  void GoToRoundOne();
  void ReadHeader();
  void ShowHeader();
  void AutoNumber_Click(QCheckBox* ticked);

  void cmdEdit_Click();
  void cmdDelete_Click();
  void cmdPrintDescription_Click();
  void cmdPrintCards_Click();
  void cmdLinePrint_Click();
  void cmdPrintList_Click();
  void cmdSetCards_Click();
  void cmdPrevious_Click();
  void cmdRestart_Click();
  void cmdAdd_Click();
  void cmdReturn_Click();
  void msgMoveCard_Changed(QTableWidgetItem* item);
  void msgMoveCard_Leave(int previousRow, int previousColumn);

  QTabWidget* tabLibrary_;
  QComboBox* cboPlayersIndex_;
  QTreeWidget* lvwMovements_;
  QComboBox* cboType_;
  QComboBox* cboPlayers_;
  QComboBox* cboTables_;
  QComboBox* cboRounds_;
  QComboBox* cboSets_;
  QComboBox* cboBoardsPerSet_;
  QCheckBox* chkSets_;
  QLineEdit* txtName_;
  QLabel* lblTable_;
  QTableWidget* msgMoveCard_;
  QWidget* fraAutoNumber_;
  QCheckBox* chkNSUp_;
  QCheckBox* chkNSDown_;
  QCheckBox* chkNSCopy_;
  QCheckBox* chkEWUp_;
  QCheckBox* chkEWDown_;
  QCheckBox* chkEWCopy_;
  QPushButton* cmdSetCards_;
  QPushButton* cmdPrevious_;
  QLabel* lblDescriptionHeading_;
  QPlainTextEdit* txtDescription_;

  std::vector<MovementRow> rows_;
  MoveEditor editor_;
  bool showing_ = false;  // the grid is being filled: its changes are not the director's
  int sortColumn_ = -1;
  bool sortDescending_ = true;
};

}  // namespace marvolt
