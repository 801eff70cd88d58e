#pragma once
// "Player Database": the club's players, their details, renumbering, another database file,
// printed lists, and the members and non-members of one event.
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "players/modPlayerDatabase.h"
#include "shell/forms/Shell.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTreeWidget;

namespace marvolt {

// The player list: a model over the rows read from the file, so a national list of 350000
// players shows at once and sorts in memory.
class MembersListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { colPID, colForename, colSurname, colTag, colNumber, colCM, colSortKey, colCount };
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  void SetRows(std::vector<MemberRow> rows);
  void SetNumberHeading(const QString& heading);
  const std::vector<MemberRow>& rows() const { return rows_; }
  const MemberRow& row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
  void UpdateRow(int r, const MemberRow& values);
  void RemoveRow(int r);
  int FindPID(int pid) const;
  // Sorts by a column as text; the surname column by surname followed by first name.
  void SortBy(int column, Qt::SortOrder order);

 private:
  std::string CellText(const MemberRow& r, int column) const;
  std::vector<MemberRow> rows_;
  QString numberHeading_ = "ZeltanNo";
};

class frmMembers : public MenuWindow {
  Q_OBJECT
 public:
  explicit frmMembers(QWidget* parent = nullptr);

  // Screen operations, public so the screen can be driven as a user would.
  void DisplayPlayers(int pidToSelect, const std::string& letter);
  // Shows the player of a list row in the details.
  void CopyLvwToText(int row);
  void CopyTexttoLvw(const MemberRecord& r);
  void ClearDetails();
  bool SavePlayer(bool askFirst);

  // What "Print Player Database" hands to the grid viewer: the players in the list, in list
  // order, with the chosen columns.
  PrintGrid PlayerListToPrint() const;
  void cmdPrint_Click();
  // "Print Member List" (members) or "Print Non-Member List": the list shown, in the grid viewer.
  void PrintEventPlayers(bool members);
  const std::string& letter() const { return letter_; }
  bool detailsChanged() const { return detailsChanged_; }

 private:
  // Rows of the details grid.
  enum DetailRow {
    rowPlayerID, rowClubMember, rowTag, rowFirstName, rowSurname, rowNumber, rowCounty, rowHouse, rowPostCode,
    rowTelH, rowTelM, rowEmail, rowPartner, rowNotes, rowHandicap, rowRank, rowStrat, rowNGR, rowEmailResults,
    rowCount
  };

  QWidget* BuildDatabaseTab();
  QWidget* BuildManagementTab();
  QWidget* BuildListsTab();

  void cmdLetter_Click(const std::string& letter);
  void lvwMembers_Click(int row);
  void lvwMembers_ColumnClick(int column);
  void cmdSavePlayer_Click();
  void cmdNewPlayer_Click();
  void cmdDeletePlayer_Click();
  void cmdChangePID_Click();
  void cmdAssignPIDs_Click();
  void cmdChangeDatabase_Click();
  void cboNBO_Click();
  void tabMembers_Click(int tab);
  void lvwEvents_Click();
  void cmdReturn_Click();
  void msgDetails_ContextMenu(const QPoint& pos);

  PlayerDetails ReadDetails() const;
  void ShowDetails(const PlayerDetails& d);
  QString Cell(int row) const;
  void SetCell(int row, const QString& text);
  void SetPlayerID(int pid);
  // Offers changed details for saving before the screen is left; false keeps the screen open.
  bool OfferUnsavedChanges();
  int SelectedRow() const;
  void SelectRow(int row);
  void ShowCount();
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::string letter_;
  bool detailsChanged_ = false;
  bool loading_ = false;      // the details or the list are being filled by the program
  int shownRow_ = -1;         // the list row whose player the details show
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

  QTabWidget* tabMembers_;
  MembersListModel* model_;
  QTableView* lvwMembers_;
  QLineEdit* txtEntries_;
  QLabel* lblDatabase_;
  QTableWidget* msgDetails_;
  QComboBox *cboRank_, *cboStrat_, *cboGrade_, *cboEmailResults_;
  QComboBox* cboNBO_;
  QCheckBox *chkRank_, *chkHouseTel_, *chkEmail_, *chkPartner_, *chkNotes_, *chkNonMembers_;
  // Player Management
  QPushButton *cmdDownload_, *cmdSetDetails_, *cmdSetAll_;
  QCheckBox* chkAppend_;
  QRadioButton *optRank_, *optGradeBand_;
  QComboBox *cboStratB_, *cboStratC_, *cboStratD_, *cboGradeBandB_, *cboGradeBandC_, *cboGradeBandD_;
  QCheckBox *chkSetHandicaps_, *chkExcNonMembers_, *chkReportOnly_, *chkNBOInput_;
  QLineEdit *txtClubId_, *txtClubPassword_, *txtBridgeWebsClub_, *txtBridgeWebsCode_;
  QLabel* lblListDate_;
  // Player Lists
  QTreeWidget *lvwEvents_, *lvwMemberList_, *lvwNonMembers_;
};

}  // namespace marvolt
