#pragma once
#include <string>
#include <vector>

#include "setup/modNames.h"
#include "shell/forms/EventEditDialog.h"

class QComboBox;
class QTableWidget;
class QTreeWidget;
class QLineEdit;
class QCheckBox;
class QLabel;
class QPushButton;

namespace marvolt {

// "Player Names": a name on every seat of the open event's sections.
class frmNames : public EventEditDialog {
  Q_OBJECT
 public:
  explicit frmNames(QWidget* parent = nullptr);

  // For tests and the keyboard: the grid's cells as shown, and typing into a cell.
  std::vector<NameCell>& cells() { return cells_; }
  int CurrentRow() const;
  void SetCurrentRow(int row);
  void TypeIntoCell(const QString& text, int key = Qt::Key_Return);
  // The colour key of a row: "Visitor", "Club NonMember" or "" (a member, or blank).
  QString RowStatus(int row) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool ConfirmCancel() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void FillSessions();
  void FillSections();
  void LoadGrid();
  bool StoreGrid();  // duplicate check, then the cells into the section's record
  void ShowCell(int row);
  void ColourRow(int row);
  // The details box for the cell entered; withPartner also puts the player's usual partner in the
  // partner box, which is done only when a cell is left after an entry.
  void ShowDetails(int row, bool withPartner = false);
  void StartEdit(const QString& initial);
  bool CommitEdit(int key);  // false when the entry was refused and the editor stays open
  void CancelEdit();
  void MoveAfterEntry(int key);
  void PutPicked(const std::string& name, const std::string& number, NameStatus status, const std::string& partner);
  void ShowPlayers(const std::string& letter);
  void cmdOK_Click();
  void cmdClearNames_Click();
  void cmdImportNames_Click();
  void cmdAddVisitors_Click();
  void cmdUpdatePlayer_Click();
  void cmdPrintNames_Click();

  int section_ = 0;  // the section event shown
  std::vector<int> sectionEvents_;
  std::vector<NameCell> cells_;
  bool readOnly_ = false;
  int sortColumn_ = 1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

  QComboBox* cboSession_;
  QComboBox* cboSection_;
  QTableWidget* grdNames_;
  QLineEdit* txtEdit_;
  QTreeWidget* lstPlayers_;
  QTableWidget* grdDetails_;
  QPushButton* cmdPartner_;
  QCheckBox* chkConvertPC_;
  QCheckBox* chkAZOrder_;
  QCheckBox* chkRound1Lineup_;
  QLabel* lblPIDCheck_;
  int editRow_ = -1;
};

}  // namespace marvolt
