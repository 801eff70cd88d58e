/*
 * Builds the player database screen, which has three tabs: a letter-filtered list of players
 * beside an editable details grid, the management options, and the players of each past event.
 * MembersListModel holds the rows the list shows and sorts them itself. DisplayPlayers fills it,
 * and a row becoming current loads that player's record into the grid through lvwMembers_Click and
 * CopyLvwToText. The flag loading_ is raised whenever the program itself moves the selection or
 * fills the grid, so the signal handlers neither reload a player nor mark the details as changed.
 * detailsChanged_ records the user's edits, which are offered for saving before another player is
 * shown or the screen is left, and shownRow_ names the list row whose player the grid shows.
 */
#include "players/forms/frmMembers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "platform/qt/FormPosition.h"
#include "players/modCodeTables.h"
#include "players/modMembers.h"
#include "reports/forms/frmFlex.h"
#include "reports/modFlex.h"

namespace marvolt {

namespace {

// The form name handed to every Guarded call below, together with the name of the routine that was
// running.
constexpr const char* kForm = "frmMembers";

}  // namespace

// ---------------------------------------------------------------- the list model

int MembersListModel::rowCount(const QModelIndex& parent) const {
  // A flat table: only the invisible root has children, so any valid parent gets zero rows.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
// The count includes colSortKey, which BuildDatabaseTab hides from view.
int MembersListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colCount; }

// One cell's text, used both for display and for sorting. colSortKey gives SurnameSortKey(r),
// which is what a click on the Surname heading sorts by. An unknown column gives an empty string.
std::string MembersListModel::CellText(const MemberRow& r, int column) const {
  switch (column) {
    case colPID: return PIDText(r.PID);
    case colForename: return r.FirstName;
    case colSurname: return r.Surname;
    case colTag: return r.Tag;
    case colNumber: return r.NBONo;
    case colCM: return r.ClubMember;
    case colSortKey: return SurnameSortKey(r);
    default: return "";
  }
}

// Rows past the end give an empty variant. UserRole gives the row's PID whatever the column, and
// only the PID column is right-aligned.
QVariant MembersListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const MemberRow& r = rows_[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole) return Q(CellText(r, index.column()));
  if (role == Qt::TextAlignmentRole && index.column() == colPID)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role == Qt::UserRole) return r.PID;
  return {};
}

// Vertical headers and roles other than display fall back to the base class. The number heading
// comes from SetNumberHeading; any unlisted section, colSortKey included, is headed "SortKey".
QVariant MembersListModel::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, o, role);
  switch (section) {
    case colPID: return "PID";
    case colForename: return "Forename";
    case colSurname: return "Surname";
    case colTag: return "Tag";
    case colNumber: return numberHeading_;
    case colCM: return "CM";
    default: return "SortKey";
  }
}

// A full model reset invalidates every index the view holds, so callers reselect the row they want
// afterwards while loading_ is set.
void MembersListModel::SetRows(std::vector<MemberRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Signals only the number column's heading, so the view repaints it without resetting the rows.
void MembersListModel::SetNumberHeading(const QString& heading) {
  numberHeading_ = heading;
  emit headerDataChanged(Qt::Horizontal, colNumber, colNumber);
}

// Replaces row r in place and reports the whole row as changed. r is not checked, so the caller
// must pass a valid row.
void MembersListModel::UpdateRow(int r, const MemberRow& values) {
  rows_[static_cast<std::size_t>(r)] = values;
  emit dataChanged(index(r, 0), index(r, colCount - 1));
}

// begin/endRemoveRows keep the view and its selection in step with the erase. r must be a valid
// row.
void MembersListModel::RemoveRow(int r) {
  beginRemoveRows({}, r, r);
  rows_.erase(rows_.begin() + r);
  endRemoveRows();
}

// Linear search that returns the first row with this PID, or -1 when the current list does not
// hold it.
int MembersListModel::FindPID(int pid) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].PID == pid) return static_cast<int>(i);
  return -1;
}

// Surname sorts by the hidden sort key. Keys are upper-cased, so case never matters. stable_sort
// keeps file order among equal keys, and descending swaps the operands, so equal keys keep that
// order too. For example, keys SMITH(0), JONES(1), SMITH(2) give 1,0,2 ascending and 0,2,1
// descending.
void MembersListModel::SortBy(int column, Qt::SortOrder order) {
  // Sort keys are made once, not at every comparison: the list can hold a national list.
  std::vector<std::pair<QString, std::size_t>> keys;
  keys.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i)
    keys.emplace_back(Q(CellText(rows_[i], column == colSurname ? colSortKey : column)).toUpper(), i);
  std::stable_sort(keys.begin(), keys.end(), [order](const auto& a, const auto& b) {
    return order == Qt::AscendingOrder ? a.first < b.first : b.first < a.first;
  });
  std::vector<MemberRow> sorted;
  sorted.reserve(rows_.size());
  // Each row is moved out of rows_ by its recorded index. SetRows then replaces rows_ wholesale,
  // so the moved-from rows never show.
  for (const auto& k : keys) sorted.push_back(std::move(rows_[k.second]));
  SetRows(std::move(sorted));
}

// ---------------------------------------------------------------- the screen

frmMembers::frmMembers(QWidget* parent) : MenuWindow(parent) {
  setObjectName("frmMembers");
  setWindowTitle("Player Database");

  // The tabs are built first because BuildDatabaseTab also creates cboNBO_, which the bottom row
  // needs below.
  tabMembers_ = new QTabWidget(this);
  tabMembers_->setObjectName("tabMembers");
  tabMembers_->addTab(BuildDatabaseTab(), "Player Database (PD)");
  tabMembers_->addTab(BuildManagementTab(), "Player Management");
  tabMembers_->addTab(BuildListsTab(), "Player Lists");

  auto* cmdReturn = new QPushButton("Return", this);
  cmdReturn->setObjectName("cmdReturn");
  connect(cmdReturn, &QPushButton::clicked, this, &frmMembers::cmdReturn_Click);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("Organisation:", this));
  // cboNBO_ was created in BuildDatabaseTab; adding it to this layout places it under the tabs,
  // outside any one tab.
  bottom->addWidget(cboNBO_);
  bottom->addStretch(1);
  bottom->addWidget(cmdReturn);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabMembers_, 1);
  layout->addLayout(bottom);
  // Connected after the tabs are added, so the currentChanged signal from the first addTab is
  // never delivered. tabMembers_Click acts only on the third tab anyway.
  connect(tabMembers_, &QTabWidget::currentChanged, this, &frmMembers::tabMembers_Click);

  resize(1060, 700);
  RestoreFormPosition(this);

  Guarded("Form_Load", kForm, Where::Form, [&] {
    // The organisation first: it names the list's and the details' headings.
    loading_ = true;
    // loading_ keeps the currentIndexChanged handler quiet, and cboNBO_Click is then called
    // directly. It therefore runs exactly once, also when the position stays at 0, where
    // setCurrentIndex emits nothing.
    cboNBO_->setCurrentIndex(OrganisationPosition(NBOCode()));
    loading_ = false;
    cboNBO_Click();
    // Read after cboNBO_Click has filled the strat combos with the organisation's rank titles, so
    // the stored indexes land in filled lists.
    const PlayerManagementOptions o = LoadPlayerManagementOptions(NBOCode());
    optRank_->setChecked(o.optRank);
    // When both flags are stored as set, rank wins and grade band is left unchecked.
    optGradeBand_->setChecked(o.optGradeBand && !o.optRank);
    cboStratB_->setCurrentIndex(o.stratB);
    cboStratC_->setCurrentIndex(o.stratC);
    cboStratD_->setCurrentIndex(o.stratD);
    cboGradeBandB_->setCurrentIndex(o.gradeBandB);
    cboGradeBandC_->setCurrentIndex(o.gradeBandC);
    cboGradeBandD_->setCurrentIndex(o.gradeBandD);
    chkSetHandicaps_->setChecked(o.setHandicaps);
    chkExcNonMembers_->setChecked(o.excludeNonMembers);
    chkReportOnly_->setChecked(o.reportOnly);
    chkNBOInput_->setChecked(o.disablePIDCheck);
    txtClubId_->setText(Q(o.clubId));
    txtClubPassword_->setText(Q(o.clubPassword));
    txtBridgeWebsClub_->setText(Q(o.bridgeWebsClub));
    txtBridgeWebsCode_->setText(Q(o.bridgeWebsCode));
    // A problem with the members file is reported, but loading goes on, so the screen opens with
    // whatever ListMembers returns.
    const std::string problem = MembersFileProblem();
    if (!problem.empty()) MsgBox(problem, Buttons::OK, Icon::Critical);
    // PID 0 selects no row; the list starts filtered by InitialLetter().
    DisplayPlayers(0, InitialLetter());
    ClearDetails();
  });
}

QWidget* frmMembers::BuildDatabaseTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabDatabase");

  // Letters: A-M over N-Z, so every button keeps a readable width, and "All" beside both rows.
  auto* letters = new QGridLayout;
  letters->setSpacing(2);
  // Indexes 0 to 25 are A to Z, 13 to a row: i/13 is the row and i%13 the column, so N (i=13)
  // lands at row 1, column 0. Index 26 is "All", whose letter is empty and is passed on unchanged
  // to DisplayPlayers.
  for (int i = 0; i < 27; ++i) {
    const std::string letter = i < 26 ? std::string(1, static_cast<char>('A' + i)) : "";
    auto* b = new QPushButton(i < 26 ? Q(letter) : "All", tab);
    b->setObjectName(i < 26 ? Q("cmdLetter" + letter) : "cmdLetterAll");
    b->setMinimumWidth(26);
    b->setAutoDefault(false);
    // The letter is captured by value, so each button keeps its own letter after the loop ends.
    connect(b, &QPushButton::clicked, this, [this, letter] { cmdLetter_Click(letter); });
    if (i < 26) {
      letters->addWidget(b, i / 13, i % 13);
      letters->setColumnStretch(i % 13, 1);
    } else {
      b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
      // "All" spans both rows in column 13, with stretch 2 against 1 for each letter column, so it
      // is wider than a letter.
      letters->addWidget(b, 0, 13, 2, 1);
      letters->setColumnStretch(13, 2);
    }
  }

  // The model is parented to the screen, not the tab.
  model_ = new MembersListModel(this);
  lvwMembers_ = new QTableView(tab);
  lvwMembers_->setObjectName("lvwMembers");
  lvwMembers_->setModel(model_);
  lvwMembers_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvwMembers_->setSelectionMode(QAbstractItemView::SingleSelection);
  lvwMembers_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvwMembers_->verticalHeader()->hide();
  // Row height is the font height plus 6 pixels, so rows follow the system font.
  lvwMembers_->verticalHeader()->setDefaultSectionSize(lvwMembers_->fontMetrics().height() + 6);
  lvwMembers_->setColumnHidden(MembersListModel::colSortKey, true);
  lvwMembers_->horizontalHeader()->setSectionsClickable(true);
  lvwMembers_->horizontalHeader()->setStretchLastSection(false);
  lvwMembers_->setColumnWidth(MembersListModel::colPID, 56);
  lvwMembers_->setColumnWidth(MembersListModel::colForename, 110);
  lvwMembers_->setColumnWidth(MembersListModel::colSurname, 140);
  lvwMembers_->setColumnWidth(MembersListModel::colTag, 50);
  lvwMembers_->setColumnWidth(MembersListModel::colNumber, 80);
  lvwMembers_->setColumnWidth(MembersListModel::colCM, 36);
  // Surname takes all spare width; the other columns keep the fixed pixel widths set above.
  lvwMembers_->horizontalHeader()->setSectionResizeMode(MembersListModel::colSurname, QHeaderView::Stretch);
  connect(lvwMembers_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmMembers::lvwMembers_ColumnClick);
  // The new current row is the player to show. A mouse press makes the row current before it
  // selects it, so the selection still names the row left behind; the signal's index does not.
  connect(lvwMembers_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            // Ignored while the program moves rows itself, and when the list is reset and no row
            // is current.
            if (loading_ || !current.isValid()) return;
            // The row shown is the row selected, also when the list took the focus without one.
            if (!lvwMembers_->selectionModel()->isRowSelected(current.row(), {})) {
              loading_ = true;
              lvwMembers_->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
              loading_ = false;
            }
            // The row number is passed, not the PID; lvwMembers_Click compares it with shownRow_
            // to skip a reload of the player already shown.
            lvwMembers_Click(current.row());
          });

  txtEntries_ = new QLineEdit(tab);
  txtEntries_->setObjectName("txtEntries");
  txtEntries_->setReadOnly(true);
  txtEntries_->setMaximumWidth(90);
  txtEntries_->setAlignment(Qt::AlignRight);
  lblDatabase_ = new QLabel(tab);
  lblDatabase_->setObjectName("lblDatabase");
  // The path of the members file can be selected and copied, but not edited.
  lblDatabase_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* entries = new QHBoxLayout;
  entries->addWidget(new QLabel("Entries", tab));
  entries->addWidget(txtEntries_);
  entries->addSpacing(12);
  entries->addWidget(lblDatabase_, 1);

  auto* left = new QVBoxLayout;
  left->addLayout(letters);
  left->addWidget(lvwMembers_, 1);
  left->addLayout(entries);

  // The details grid: caption and value per field.
  msgDetails_ = new QTableWidget(rowCount, 2, tab);
  msgDetails_->setObjectName("msgDetails");
  msgDetails_->horizontalHeader()->hide();
  msgDetails_->verticalHeader()->hide();
  msgDetails_->horizontalHeader()->setStretchLastSection(true);
  msgDetails_->setColumnWidth(0, 110);
  msgDetails_->verticalHeader()->setDefaultSectionSize(msgDetails_->fontMetrics().height() + 8);
  msgDetails_->setSelectionMode(QAbstractItemView::SingleSelection);
  msgDetails_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  msgDetails_->setContextMenuPolicy(Qt::CustomContextMenu);
  msgDetails_->installEventFilter(this);
  connect(msgDetails_, &QWidget::customContextMenuRequested, this, &frmMembers::msgDetails_ContextMenu);
  // Captions follow the organisation current when the tab is built. Afterwards cboNBO_Click
  // rewrites only the number row's caption.
  const auto captions = DetailCaptions(NBOCode());
  for (int r = 0; r < rowCount; ++r) {
    // captions is indexed from 0 to rowCount-1, so DetailCaptions must return at least rowCount
    // entries.
    auto* caption = new QTableWidgetItem(Q(captions[static_cast<std::size_t>(r)]));
    // Not enabled, so Tab and the arrows pass from value to value and what is typed next lands in
    // a field, never on a caption; the colour keeps it from looking greyed out.
    caption->setFlags(Qt::NoItemFlags);
    caption->setForeground(palette().windowText());
    caption->setBackground(palette().window());
    msgDetails_->setItem(r, 0, caption);
    auto* value = new QTableWidgetItem;
    // The ID is the record number: it changes only through New Player and Change PID.
    if (r == rowPlayerID || r == rowClubMember || r >= rowRank)
      value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The ID cell also takes the window colour, so it reads as fixed.
    if (r == rowPlayerID) value->setBackground(palette().window());
    msgDetails_->setItem(r, 1, value);
  }
  // Setting a check state gives the item its box. The item is not user-checkable, so the
  // cellClicked handler below does the toggling.
  msgDetails_->item(rowClubMember, 1)->setCheckState(Qt::Unchecked);
  // Whatever the user changes in a value (typed, pasted, cleared, ticked) is offered for saving
  // before another player is shown or the screen is left.
  connect(msgDetails_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Only value-column changes made outside loading_ count, so ShowDetails and SetPlayerID never
    // mark the details as changed.
    if (!loading_ && item->column() == 1) detailsChanged_ = true;
  });
  connect(msgDetails_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    // Toggling here emits itemChanged, which marks the details changed like any typed edit.
    if (row == rowClubMember && column == 1) {
      auto* item = msgDetails_->item(rowClubMember, 1);
      item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
  });
  // Each combo is a cell widget laid over column 1 of its row, so ReadDetails reads the combo's
  // index, never that cell's text.
  auto choice = [&](const char* name, int row) {
    auto* c = new QComboBox(msgDetails_);
    c->setObjectName(name);
    msgDetails_->setCellWidget(row, 1, c);
    return c;
  };
  cboRank_ = choice("cboRank", rowRank);
  cboStrat_ = choice("cboStrat", rowStrat);
  cboGrade_ = choice("cboGrade", rowNGR);
  cboEmailResults_ = choice("cboEmailResults", rowEmailResults);
  // Strat, grade and email choices are fixed lists; the rank combo is filled later by cboNBO_Click
  // from the organisation's titles.
  for (const auto& s : StratChoices()) cboStrat_->addItem(Q(s));
  for (const auto& g : GradeChoices()) cboGrade_->addItem(Q(g));
  for (const auto& e : EmailResultsChoices()) cboEmailResults_->addItem(Q(e));
  // Combo changes made while loading_ is set are ignored, just like grid edits.
  for (QComboBox* c : {cboRank_, cboStrat_, cboGrade_, cboEmailResults_})
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      if (!loading_) detailsChanged_ = true;
    });

  // setAutoDefault(false), so no focused button becomes the one that Enter presses.
  auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, tab);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
  };
  auto* cmdSavePlayer = button("cmdSavePlayer", "Save Player");
  auto* cmdNewPlayer = button("cmdNewPlayer", "New Player");
  auto* cmdDeletePlayer = button("cmdDeletePlayer", "Delete Player");
  auto* cmdChangePID = button("cmdChangePID", "Change PID");
  auto* cmdAssignPIDs = button("cmdAssignPIDs", "Assign PIDs on Surname");
  auto* cmdChangeDatabase = button("cmdChangeDatabase", "Change Database");
  connect(cmdSavePlayer, &QPushButton::clicked, this, &frmMembers::cmdSavePlayer_Click);
  connect(cmdNewPlayer, &QPushButton::clicked, this, &frmMembers::cmdNewPlayer_Click);
  connect(cmdDeletePlayer, &QPushButton::clicked, this, &frmMembers::cmdDeletePlayer_Click);
  connect(cmdChangePID, &QPushButton::clicked, this, &frmMembers::cmdChangePID_Click);
  connect(cmdAssignPIDs, &QPushButton::clicked, this, &frmMembers::cmdAssignPIDs_Click);
  connect(cmdChangeDatabase, &QPushButton::clicked, this, &frmMembers::cmdChangeDatabase_Click);

  auto* players = new QGridLayout;
  players->addWidget(cmdSavePlayer, 0, 0);
  players->addWidget(cmdNewPlayer, 0, 1);
  players->addWidget(cmdDeletePlayer, 0, 2);
  players->addWidget(cmdChangePID, 1, 0);
  players->addWidget(cmdAssignPIDs, 1, 1);
  players->addWidget(cmdChangeDatabase, 1, 2);

  // Printing goes to the grid viewer; the options are kept ready for it.
  auto* print = new QGroupBox("Print", tab);
  auto* printLayout = new QGridLayout(print);
  auto* cmdPrint = button("cmdPrint", "Print Player Database");
  connect(cmdPrint, &QPushButton::clicked, this, &frmMembers::cmdPrint_Click);
  auto tick = [&](const char* name, const char* caption) {
    auto* c = new QCheckBox(caption, print);
    c->setObjectName(name);
    return c;
  };
  chkRank_ = tick("chkRank", "+Rank");
  chkHouseTel_ = tick("chkHouseTel", "+House/Tel");
  chkEmail_ = tick("chkEmail", "+Email");
  chkPartner_ = tick("chkPartner", "+Partner");
  chkNotes_ = tick("chkNotes", "+Notes");
  chkNonMembers_ = tick("chkNonMembers", "-NonMembers");
  printLayout->addWidget(cmdPrint, 0, 0, 1, 3);
  printLayout->addWidget(chkRank_, 1, 0);
  printLayout->addWidget(chkHouseTel_, 1, 1);
  printLayout->addWidget(chkEmail_, 1, 2);
  printLayout->addWidget(chkPartner_, 2, 0);
  printLayout->addWidget(chkNotes_, 2, 1);
  printLayout->addWidget(chkNonMembers_, 2, 2);

  auto* right = new QVBoxLayout;
  right->addWidget(msgDetails_, 1);
  right->addLayout(players);
  right->addWidget(print);

  auto* layout = new QHBoxLayout(tab);
  layout->addLayout(left, 3);
  layout->addLayout(right, 2);

  // Belongs to the screen rather than this tab; the constructor puts it in the bottom row. Each
  // item keeps its organisation code as data.
  cboNBO_ = new QComboBox(this);
  cboNBO_->setObjectName("cboNBO");
  for (const auto& o : Organisations()) cboNBO_->addItem(o.name, QString(o.code));
  connect(cboNBO_, &QComboBox::currentIndexChanged, this, [this] {
    // Programmatic changes under loading_ are skipped; Form_Load calls cboNBO_Click itself
    // afterwards.
    if (!loading_) cboNBO_Click();
  });
  return tab;
}

QWidget* frmMembers::BuildManagementTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabManagement");
  // Same helper as on the database tab, except that each button starts disabled.
  auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, tab);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setEnabled(false);
    return b;
  };

  auto* national = new QGroupBox("National organisation", tab);
  auto* nationalLayout = new QGridLayout(national);
  // These four controls are kept as members because cboNBO_Click renames them after the
  // organisation code and shows chkAppend_ only for "Zeltan".
  cmdDownload_ = button("cmdDownload", "Download Zeltan Database");
  chkAppend_ = new QCheckBox(national);
  chkAppend_->setObjectName("chkAppend");
  chkAppend_->setToolTip("Check this box to append WBU database when downloading Zeltan database");
  chkAppend_->setEnabled(false);
  cmdSetDetails_ = button("cmdSetDetails", "Set Zeltan Details");
  cmdSetAll_ = button("cmdSetAll", "Set All Player Zeltan Details");
  lblListDate_ = new QLabel(national);
  lblListDate_->setObjectName("lblListDate");
  nationalLayout->addWidget(cmdDownload_, 0, 0);
  nationalLayout->addWidget(chkAppend_, 0, 1);
  nationalLayout->addWidget(cmdSetDetails_, 1, 0);
  nationalLayout->addWidget(cmdSetAll_, 2, 0);
  nationalLayout->addWidget(lblListDate_, 3, 0, 1, 2);

  auto* files = new QGroupBox("Imports and exports", tab);
  auto* filesLayout = new QGridLayout(files);
  filesLayout->addWidget(button("cmdImportCSV", "Import PD from CSV"), 0, 0);
  filesLayout->addWidget(button("cmdExportCSV", "Export PD to CSV"), 0, 1);
  filesLayout->addWidget(button("cmdImportXML", "Import PD from XML"), 1, 0);
  filesLayout->addWidget(button("cmdExportXML", "Export PD to XML"), 1, 1);
  filesLayout->addWidget(button("cmdExportBW", "Export PD to BridgeWebs"), 2, 0);
  filesLayout->addWidget(button("cmdImportBW", "Import PD from BridgeWebs"), 2, 1);
  txtBridgeWebsClub_ = new QLineEdit(files);
  txtBridgeWebsClub_->setObjectName("txtBridgeWebsClub");
  txtBridgeWebsCode_ = new QLineEdit(files);
  txtBridgeWebsCode_->setObjectName("txtBridgeWebsCode");
  txtBridgeWebsCode_->setEchoMode(QLineEdit::Password);
  filesLayout->addWidget(new QLabel("BridgeWebs Club", files), 3, 0);
  filesLayout->addWidget(txtBridgeWebsClub_, 3, 1);
  filesLayout->addWidget(new QLabel("BridgeWebs Password", files), 4, 0);
  filesLayout->addWidget(txtBridgeWebsCode_, 4, 1);
  filesLayout->setColumnStretch(0, 1);
  filesLayout->setColumnStretch(1, 1);

  auto* strat = new QGroupBox("Strat levels", tab);
  auto* stratLayout = new QGridLayout(strat);
  optRank_ = new QRadioButton("Strat Level by Rank", strat);
  optRank_->setObjectName("optRank");
  optGradeBand_ = new QRadioButton("Strat Level by Grade", strat);
  optGradeBand_->setObjectName("optGradeBand");
  auto combo = [&](const char* name) {
    auto* c = new QComboBox(strat);
    c->setObjectName(name);
    return c;
  };
  cboStratB_ = combo("cboStratB");
  cboStratC_ = combo("cboStratC");
  cboStratD_ = combo("cboStratD");
  cboGradeBandB_ = combo("cboGradeBandB");
  cboGradeBandC_ = combo("cboGradeBandC");
  cboGradeBandD_ = combo("cboGradeBandD");
  // Grade-band combos get fixed choices; the rank-limit combos beside them are filled by
  // cboNBO_Click with the organisation's rank titles.
  for (QComboBox* c : {cboGradeBandB_, cboGradeBandC_, cboGradeBandD_})
    for (const auto& g : GradeLimitChoices()) c->addItem(Q(g));
  stratLayout->addWidget(optRank_, 0, 1);
  stratLayout->addWidget(optGradeBand_, 0, 2);
  // One row per strat level, B to D: rank limit in column 1, grade limit in column 2, with their
  // headings under them in row 4.
  const char* levels[] = {"B", "C", "D"};
  QComboBox* ranks[] = {cboStratB_, cboStratC_, cboStratD_};
  QComboBox* grades[] = {cboGradeBandB_, cboGradeBandC_, cboGradeBandD_};
  for (int i = 0; i < 3; ++i) {
    stratLayout->addWidget(new QLabel(QString("Strat %1").arg(levels[i]), strat), i + 1, 0);
    stratLayout->addWidget(ranks[i], i + 1, 1);
    stratLayout->addWidget(grades[i], i + 1, 2);
  }
  stratLayout->addWidget(new QLabel("Below Rank", strat), 4, 1);
  stratLayout->addWidget(new QLabel("Below Grade", strat), 4, 2);
  chkSetHandicaps_ = new QCheckBox("Handicaps by Grade (-6 to 6)", strat);
  chkSetHandicaps_->setObjectName("chkSetHandicaps");
  chkExcNonMembers_ = new QCheckBox("Omit Non-Members", strat);
  chkExcNonMembers_->setObjectName("chkExcNonMembers");
  chkReportOnly_ = new QCheckBox("Non-Interactive - Only show Final Report", strat);
  chkReportOnly_->setObjectName("chkReportOnly");
  stratLayout->addWidget(chkSetHandicaps_, 5, 0, 1, 3);
  stratLayout->addWidget(chkExcNonMembers_, 6, 0, 1, 3);
  stratLayout->addWidget(chkReportOnly_, 7, 0, 1, 3);
  // The national updates that use these options come later; until then the options are shown
  // and kept as stored, but cannot be changed.
  strat->setEnabled(false);

  auto* grades2 = new QGroupBox("Club grades", tab);
  auto* gradesLayout = new QGridLayout(grades2);
  // These fields are filled from the stored options in Form_Load and written back by
  // cmdReturn_Click, whether or not their group is enabled.
  txtClubId_ = new QLineEdit(grades2);
  txtClubId_->setObjectName("txtClubId");
  txtClubPassword_ = new QLineEdit(grades2);
  txtClubPassword_->setObjectName("txtClubPassword");
  txtClubPassword_->setEchoMode(QLineEdit::Password);
  gradesLayout->addWidget(new QLabel("Club No.", grades2), 0, 0);
  gradesLayout->addWidget(txtClubId_, 0, 1);
  gradesLayout->addWidget(new QLabel("Password", grades2), 1, 0);
  gradesLayout->addWidget(txtClubPassword_, 1, 1);
  files->setEnabled(false);
  grades2->setEnabled(false);
  national->setToolTip("Will download the national list and update players from it");
  files->setToolTip("Will import and export the player database");
  strat->setToolTip("Will set strat levels in the national update");
  grades2->setToolTip("Will fetch the club's grades");

  // Outside the disabled groups, so it stays usable; it is stored as disablePIDCheck on Return.
  chkNBOInput_ = new QCheckBox("Disable PID check", tab);
  chkNBOInput_->setObjectName("chkNBOInput");

  auto* leftCol = new QVBoxLayout;
  leftCol->addWidget(national);
  leftCol->addWidget(files);
  leftCol->addStretch(1);
  auto* rightCol = new QVBoxLayout;
  rightCol->addWidget(strat);
  rightCol->addWidget(grades2);
  rightCol->addWidget(chkNBOInput_);
  rightCol->addStretch(1);
  auto* layout = new QHBoxLayout(tab);
  layout->addLayout(leftCol, 1);
  layout->addLayout(rightCol, 1);
  return tab;
}

QWidget* frmMembers::BuildListsTab() {
  auto* tab = new QWidget;
  tab->setObjectName("tabLists");
  lvwEvents_ = new QTreeWidget(tab);
  lvwEvents_->setObjectName("lvwEvents");
  lvwEvents_->setRootIsDecorated(false);
  // Six columns: the last one, SortDate, is filled but kept hidden.
  lvwEvents_->setHeaderLabels({"No", "Date", "Event", "Sess", "Section", "SortDate"});
  lvwEvents_->setColumnHidden(5, true);
  lvwEvents_->setColumnWidth(0, 40);
  lvwEvents_->setColumnWidth(1, 84);
  lvwEvents_->setColumnWidth(2, 170);
  lvwEvents_->setColumnWidth(3, 44);
  // The current event, chosen by click or by the arrow keys, is the one whose players are shown.
  connect(lvwEvents_, &QTreeWidget::currentItemChanged, this, &frmMembers::lvwEvents_Click);

  lvwMemberList_ = new QTreeWidget(tab);
  lvwMemberList_->setObjectName("lvwMemberList");
  lvwMemberList_->setRootIsDecorated(false);
  lvwMemberList_->setHeaderLabels({"Name", "Zeltan No."});
  lvwMemberList_->setColumnWidth(0, 180);
  lvwNonMembers_ = new QTreeWidget(tab);
  lvwNonMembers_->setObjectName("lvwNonMembers");
  lvwNonMembers_->setRootIsDecorated(false);
  lvwNonMembers_->setHeaderLabels({"Non-Zeltan Member"});

  auto* cmdPrintMembers = new QPushButton("Print Member List", tab);
  cmdPrintMembers->setObjectName("cmdPrintMembers");
  // Both print buttons share PrintEventPlayers; the flag picks the member or the non-member list.
  connect(cmdPrintMembers, &QPushButton::clicked, this, [this] { PrintEventPlayers(true); });
  auto* cmdPrintNonMembers = new QPushButton("Print Non-Member List", tab);
  cmdPrintNonMembers->setObjectName("cmdPrintNonMembers");
  connect(cmdPrintNonMembers, &QPushButton::clicked, this, [this] { PrintEventPlayers(false); });

  auto* members = new QVBoxLayout;
  members->addWidget(lvwMemberList_, 1);
  members->addWidget(cmdPrintMembers);
  auto* nonMembers = new QVBoxLayout;
  nonMembers->addWidget(lvwNonMembers_, 1);
  nonMembers->addWidget(cmdPrintNonMembers);
  auto* layout = new QHBoxLayout(tab);
  layout->addWidget(lvwEvents_, 4);
  layout->addLayout(members, 2);
  layout->addLayout(nonMembers, 2);
  return tab;
}

// ---------------------------------------------------------------- list

void frmMembers::DisplayPlayers(int pidToSelect, const std::string& letter) {
  // Reloads the list for a letter and reselects a player when the new list holds him, without
  // touching the details grid.
  Guarded("DisplayPlayers", kForm, Where::Form, [&] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    letter_ = letter;
    lblDatabase_->setText(Q(MembersFile().string()));
    // loading_ covers the reset and the reselect, so currentRowChanged does not run
    // lvwMembers_Click; shownRow_ is set directly instead.
    loading_ = true;
    model_->SetRows(ListMembers(letter));
    // A fresh list is in file order, so the next click on any heading sorts it ascending.
    sortColumn_ = -1;  // file order until a heading is clicked
    lvwMembers_->horizontalHeader()->setSortIndicatorShown(false);
    shownRow_ = -1;
    // With pidToSelect 0, or a PID outside the filtered list, no row is selected and shownRow_
    // stays -1, while the grid keeps what it showed.
    if (pidToSelect > 0) {
      const int r = model_->FindPID(pidToSelect);
      if (r >= 0) {
        SelectRow(r);
        shownRow_ = r;
      }
    }
    loading_ = false;
    ShowCount();
    QApplication::restoreOverrideCursor();
  });
}

void frmMembers::ShowCount() { txtEntries_->setText(QString::number(model_->rowCount())); }

// The list allows a single selection, so this is that row, or -1 when none is selected.
int frmMembers::SelectedRow() const {
  const auto rows = lvwMembers_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

// setCurrentIndex with ClearAndSelect|Rows both moves the current row and selects it, which emits
// currentRowChanged. Every caller in this file sets loading_ around it.
void frmMembers::SelectRow(int row) {
  const QModelIndex index = model_->index(row, 0);
  lvwMembers_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  lvwMembers_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void frmMembers::cmdLetter_Click(const std::string& letter) {
  // Only the list changes: a player being typed in or edited stays in the details, and stays
  // selected when the new list holds him.
  DisplayPlayers(Cell(rowPlayerID).toInt(), letter);
}

// Clicking the same heading again flips the order; a new heading starts ascending. Surname,
// Surname, Forename gives ascending, descending, ascending.
void frmMembers::lvwMembers_ColumnClick(int column) {
  if (column == sortColumn_) sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  else sortOrder_ = Qt::AscendingOrder;
  sortColumn_ = column;
  // The player shown keeps his selection after the rows move.
  const int shownPID = shownRow_ >= 0 ? model_->row(shownRow_).PID : 0;
  loading_ = true;
  model_->SortBy(column, sortOrder_);
  lvwMembers_->horizontalHeader()->setSortIndicatorShown(true);
  lvwMembers_->horizontalHeader()->setSortIndicator(column, sortOrder_);
  // shownRow_ follows the shown player to his new row, or becomes -1 when none was shown.
  shownRow_ = shownPID > 0 ? model_->FindPID(shownPID) : -1;
  if (shownRow_ >= 0) SelectRow(shownRow_);
  loading_ = false;
}

void frmMembers::lvwMembers_Click(int row) {
  Guarded("lvwMembers_Click", kForm, Where::Form, [&] {
    // The details already show this row, for example after a reselect, so nothing is reloaded or
    // offered.
    if (row == shownRow_) return;
    if (detailsChanged_) {
      const PlayerDetails d = ReadDetails();
      // Changes are offered only when both names are filled and AskSaveChanges agrees. Otherwise
      // they are dropped when the clicked player loads.
      if (!d.FirstName.empty() && !d.Surname.empty() && AskSaveChanges(d)) {
        // The clicked PID is read before saving, because SavePlayer may call DisplayPlayers and
        // replace every row.
        const int pid = model_->row(row).PID;
        SavePlayer(false);
        // The save may have redisplayed the list: find the clicked player again.
        row = model_->FindPID(pid);
        // The clicked player is no longer in the list, so nothing is loaded and the saved player's
        // details stay in the grid.
        if (row < 0) return;
        loading_ = true;
        SelectRow(row);
        loading_ = false;
      }
    }
    // CopyLvwToText also records the row as shownRow_ once the record is found.
    CopyLvwToText(row);
  });
}

// ---------------------------------------------------------------- details

QString frmMembers::Cell(int row) const {
  // A missing item reads as an empty string.
  auto* item = msgDetails_->item(row, 1);
  return item ? item->text() : QString();
}

// Assumes the item exists; BuildDatabaseTab gives every row one in column 1.
void frmMembers::SetCell(int row, const QString& text) { msgDetails_->item(row, 1)->setText(text); }

// The previous loading_ is restored rather than cleared, so this can run inside other loading
// blocks without ending them.
void frmMembers::SetPlayerID(int pid) {
  // The program's own entry: not a change of the user's.
  const bool wasLoading = loading_;
  loading_ = true;
  SetCell(rowPlayerID, QString::number(pid));
  loading_ = wasLoading;
}

// Names are trimmed; every other text is taken as typed. A combo with no choice (index -1, as with
// an empty rank list) reads as 0.
PlayerDetails frmMembers::ReadDetails() const {
  PlayerDetails d;
  d.PlayerID = S(Cell(rowPlayerID));
  d.ClubMember = msgDetails_->item(rowClubMember, 1)->checkState() == Qt::Checked;
  d.Tag = S(Cell(rowTag));
  d.FirstName = S(Cell(rowFirstName).trimmed());
  d.Surname = S(Cell(rowSurname).trimmed());
  d.NBONo = S(Cell(rowNumber));
  d.County = S(Cell(rowCounty));
  d.House = S(Cell(rowHouse));
  d.PostCode = S(Cell(rowPostCode));
  d.TelH = S(Cell(rowTelH));
  d.TelM = S(Cell(rowTelM));
  d.Email = S(Cell(rowEmail));
  d.Partner = S(Cell(rowPartner));
  d.Notes = S(Cell(rowNotes));
  d.Handicap = S(Cell(rowHandicap));
  d.Rank = std::max(0, cboRank_->currentIndex());
  d.Strat = std::max(0, cboStrat_->currentIndex());
  d.Grade = std::max(0, cboGrade_->currentIndex());
  d.EmailResults = std::max(0, cboEmailResults_->currentIndex());
  return d;
}

// All cells and combos are set under loading_, so none of them marks a change, and the grid then
// counts as unchanged.
void frmMembers::ShowDetails(const PlayerDetails& d) {
  loading_ = true;
  SetCell(rowPlayerID, Q(d.PlayerID));
  msgDetails_->item(rowClubMember, 1)->setCheckState(d.ClubMember ? Qt::Checked : Qt::Unchecked);
  SetCell(rowTag, Q(d.Tag));
  SetCell(rowFirstName, Q(d.FirstName));
  SetCell(rowSurname, Q(d.Surname));
  SetCell(rowNumber, Q(d.NBONo));
  SetCell(rowCounty, Q(d.County));
  SetCell(rowHouse, Q(d.House));
  SetCell(rowPostCode, Q(d.PostCode));
  SetCell(rowTelH, Q(d.TelH));
  SetCell(rowTelM, Q(d.TelM));
  SetCell(rowEmail, Q(d.Email));
  SetCell(rowPartner, Q(d.Partner));
  SetCell(rowNotes, Q(d.Notes));
  SetCell(rowHandicap, Q(d.Handicap));
  // An empty rank list gets -1, which leaves the combo blank.
  cboRank_->setCurrentIndex(cboRank_->count() > 0 ? d.Rank : -1);
  cboStrat_->setCurrentIndex(d.Strat);
  cboGrade_->setCurrentIndex(d.Grade);
  cboEmailResults_->setCurrentIndex(d.EmailResults);
  detailsChanged_ = false;
  loading_ = false;
}

void frmMembers::CopyLvwToText(int row) {
  Guarded("CopyLvwToText", kForm, Where::Form, [&] {
    // A bad row is ignored. A PID that GetMember cannot find leaves both the grid and shownRow_ as
    // they were.
    if (row < 0 || row >= model_->rowCount()) return;
    MemberRecord r;
    r.PID = model_->row(row).PID;
    if (!GetMember(r)) return;
    shownRow_ = row;
    ShowDetails(DetailsFromRecord(r));
  });
}

void frmMembers::CopyTexttoLvw(const MemberRecord& r) {
  // Only the list's columns are refreshed; a player not in the current letter list is skipped.
  const int row = model_->FindPID(r.PID);
  if (row < 0) return;
  MemberRow values = model_->row(row);
  values.FirstName = r.FirstName;
  values.Surname = r.Surname;
  values.Tag = r.Tag;
  values.NBONo = r.NBONo;
  values.ClubMember = ClubMemberFlag(r.ClubMember);
  model_->UpdateRow(row, values);
}

// PlayerID and Handicap are cleared explicitly rather than left at whatever PlayerDetails defaults
// to.
void frmMembers::ClearDetails() {
  PlayerDetails blank;
  blank.PlayerID = "";
  blank.Handicap = "";
  ShowDetails(blank);
  // -1, so the next click on any row, even the one last shown, loads that player.
  shownRow_ = -1;
}

// Returns true only when the record was saved; the list then shows the saved values.
bool frmMembers::SavePlayer(bool askFirst) {
  bool saved = false;
  Guarded("SavePlayer", kForm, Where::Form, [&] {
    // Leaving the current cell ends an edit in progress and keeps its text.
    msgDetails_->setCurrentCell(-1, -1);
    SaveOutcome out = SavePlayerDetails(ReadDetails(), askFirst);
    // A save that did not happen leaves the grid and the list untouched.
    if (!out.saved) {
      // Only a No to the question discards the changes; a save stopped by a check keeps them on
      // offer for the next click in the list.
      if (out.declined) detailsChanged_ = false;
      return;
    }
    saved = true;
    detailsChanged_ = false;
    SetPlayerID(out.pid);
    // A player not in the current list, because he is new or outside the letter filter, makes the
    // list reload and select him if he now belongs to it. A listed player is just updated in
    // place.
    if (model_->rowCount() == 0 || model_->FindPID(out.pid) < 0) {
      DisplayPlayers(out.pid, letter_);
    } else {
      CopyTexttoLvw(out.record);
    }
  });
  return saved;
}

// ---------------------------------------------------------------- buttons

void frmMembers::cmdSavePlayer_Click() { SavePlayer(true); }

void frmMembers::cmdNewPlayer_Click() {
  Guarded("cmdNewPlayer_Click", kForm, Where::Form, [&] {
    const int pid = NewPlayerID();
    // A PID of 0 or less means none was given, and the screen is left as it was.
    if (pid <= 0) return;
    ClearDetails();
    SetPlayerID(pid);
    loading_ = true;
    // The selection is cleared under loading_, so no player loads over the blank details;
    // ClearDetails already set shownRow_ to -1.
    lvwMembers_->selectionModel()->clear();
    loading_ = false;
    // The cursor is put in the first-name value, ready for typing.
    msgDetails_->setCurrentCell(rowFirstName, 1);
    msgDetails_->setFocus();
  });
}

void frmMembers::cmdDeletePlayer_Click() {
  Guarded("cmdDeletePlayer_Click", kForm, Where::Form, [&] {
    const int row = SelectedRow();
    // The pointer is null when no row is selected, and it is used only before the model changes
    // below.
    const MemberRow* selected = row >= 0 ? &model_->row(row) : nullptr;
    // When DeletePlayerAsk agrees, only the list row is removed here.
    if (!DeletePlayerAsk(model_->rowCount(), selected)) return;
    loading_ = true;
    model_->RemoveRow(row);
    loading_ = false;
    ShowCount();
    // The next player moves up into the same row and is shown. Deleting the last row clears the
    // selection and details instead: 5 rows with row 4 deleted leave 4, and 4 is not below 4.
    if (row < model_->rowCount()) {
      loading_ = true;
      SelectRow(row);
      loading_ = false;
      CopyLvwToText(row);
    } else {
      loading_ = true;
      lvwMembers_->selectionModel()->clear();
      loading_ = false;
      ClearDetails();
    }
  });
}

void frmMembers::cmdChangePID_Click() {
  Guarded("cmdChangePID_Click", kForm, Where::Form, [&] {
    const int row = SelectedRow();
    const MemberRow* selected = row >= 0 ? &model_->row(row) : nullptr;
    // A PID of 0 or less means no change. Otherwise the ID cell takes the new PID, and the list
    // reloads with that player selected, so the grid is not reloaded.
    const int pid = ChangePIDAsk(model_->rowCount(), selected);
    if (pid <= 0) return;
    SetPlayerID(pid);
    DisplayPlayers(pid, letter_);
  });
}

void frmMembers::cmdAssignPIDs_Click() {
  Guarded("cmdAssignPIDs_Click", kForm, Where::Form, [&] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = AssignPIDsOnSurname();
    QApplication::restoreOverrideCursor();
    // The IDs in the list are those of before: show the new ones.
    if (done) DisplayPlayers(0, letter_);
    // The details are cleared even when no IDs were assigned.
    ClearDetails();
  });
}

void frmMembers::cmdChangeDatabase_Click() {
  Guarded("cmdChangeDatabase_Click", kForm, Where::Form, [&] {
    auto letter = ChangeDatabase();
    // An empty optional means no database was chosen; otherwise it carries the letter to list.
    if (!letter) return;
    const std::string problem = MembersFileProblem();
    if (!problem.empty()) MsgBox(problem, Buttons::OK, Icon::Critical);
    DisplayPlayers(0, *letter);
    ClearDetails();
  });
}

void frmMembers::cboNBO_Click() {
  Guarded("cboNBO_Click", kForm, Where::Form, [&] {
    // An empty combo (index -1) counts as 0. Organisations() must be non-empty and in the same
    // order as the combo.
    const int position = std::max(0, cboNBO_->currentIndex());
    const std::string code = Organisations()[static_cast<std::size_t>(position)].code;
    SetNBOCode(code);
    const QString c = Q(code);

    const auto& titles = RankTitles(code);
    // Rank titles are refilled under loading_, so the combo changes do not mark the details as
    // changed; the caller's loading_ is restored afterwards.
    const bool wasLoading = loading_;
    loading_ = true;
    const int rank = cboRank_->currentIndex();
    cboRank_->clear();
    for (const auto& t : titles) cboRank_->addItem(Q(t));
    // The rank index is kept across organisations while it fits; stored rank 7 against a list of 5
    // titles falls back to 0.
    cboRank_->setCurrentIndex(rank >= 0 && rank < cboRank_->count() ? rank : 0);
    const PlayerManagementOptions o = LoadPlayerManagementOptions(code);
    QComboBox* limits[] = {cboStratB_, cboStratC_, cboStratD_};
    const int values[] = {o.stratB, o.stratC, o.stratD};
    for (int i = 0; i < 3; ++i) {
      limits[i]->clear();
      for (const auto& t : titles) limits[i]->addItem(Q(t));
      // Strat limits come from the options stored for this organisation, so switching organisation
      // switches them too.
      limits[i]->setCurrentIndex(values[i]);
    }
    loading_ = wasLoading;

    // Code "Zeltan" gives the list heading "ZeltanNo", the caption "Zeltan No" and the heading
    // "Zeltan No.", which PrintEventPlayers later trims back to the code.
    model_->SetNumberHeading(c + "No");
    msgDetails_->item(rowNumber, 0)->setText(c + " No");
    lvwMemberList_->headerItem()->setText(1, c + " No.");
    lvwNonMembers_->headerItem()->setText(0, "Non-" + c + " Member");
    cmdDownload_->setText("Download " + c + " Database");
    cmdDownload_->setToolTip("Download " + c + " Member Database");
    cmdSetDetails_->setText("Set " + c + " Details");
    cmdSetDetails_->setToolTip("Set " + c + " Player Details");
    cmdSetAll_->setText("Set All Player " + c + " Details");
    cmdSetAll_->setToolTip("Set All Player " + c + " Player Details");
    chkAppend_->setVisible(code == "Zeltan");
  });
}

void frmMembers::tabMembers_Click(int tab) {
  // Only the third tab (index 2) acts. Its event list is rebuilt on each visit, and both player
  // lists stay empty until an event is chosen.
  if (tab != 2) return;
  Guarded("tabMembers_Click", kForm, Where::Form, [&] {
    lvwEvents_->clear();
    lvwMemberList_->clear();
    lvwNonMembers_->clear();
    for (const auto& e : PlayerListEvents()) {
      auto* item = new QTreeWidgetItem(
          lvwEvents_, {Q(e.No), Q(e.Date), Q(e.Event), Q(e.Sess), Q(e.Section), Q(e.SortDate)});
      // The event number rides in column 0's UserRole and is read back in lvwEvents_Click.
      item->setData(0, Qt::UserRole, e.eventNo);
      item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
  });
}

void frmMembers::lvwEvents_Click() {
  Guarded("lvwEvents_Click", kForm, Where::Form, [&] {
    auto* item = lvwEvents_->currentItem();
    // No current item, for example right after the list was cleared, shows nothing.
    if (!item) return;
    const EventPlayers lists = EventPlayerLists(item->data(0, Qt::UserRole).toInt());
    lvwMemberList_->clear();
    lvwNonMembers_->clear();
    for (const auto& [name, number] : lists.members) new QTreeWidgetItem(lvwMemberList_, {Q(name), Q(number)});
    for (const auto& name : lists.nonMembers) new QTreeWidgetItem(lvwNonMembers_, {Q(name)});
  });
}

// Returns true when the screen may be left. Only an attempted save that fails returns false;
// incomplete names or a No leave, and the changes are dropped.
bool frmMembers::OfferUnsavedChanges() {
  if (!detailsChanged_) return true;
  bool leave = true;
  Guarded("OfferUnsavedChanges", kForm, Where::Form, [&] {
    msgDetails_->setCurrentCell(-1, -1);  // ends an edit in progress, keeping its text
    const PlayerDetails d = ReadDetails();
    if (d.FirstName.empty() || d.Surname.empty() || !AskSaveChanges(d)) return;
    // A save stopped by a check keeps the screen open with the details as typed.
    leave = SavePlayer(false);
  });
  return leave;
}

void frmMembers::cmdReturn_Click() {
  // The options are stored only after unsaved player changes are settled; a refused leave stores
  // nothing.
  if (!OfferUnsavedChanges()) return;
  Guarded("cmdReturn_Click", kForm, Where::Form, [&] {
    PlayerManagementOptions o;
    o.bridgeWebsClub = S(txtBridgeWebsClub_->text());
    o.bridgeWebsCode = S(txtBridgeWebsCode_->text());
    o.clubId = S(txtClubId_->text());
    o.clubPassword = S(txtClubPassword_->text());
    // A combo with no choice is stored as 0.
    o.stratB = std::max(0, cboStratB_->currentIndex());
    o.stratC = std::max(0, cboStratC_->currentIndex());
    o.stratD = std::max(0, cboStratD_->currentIndex());
    o.gradeBandB = std::max(0, cboGradeBandB_->currentIndex());
    o.gradeBandC = std::max(0, cboGradeBandC_->currentIndex());
    o.gradeBandD = std::max(0, cboGradeBandD_->currentIndex());
    o.optGradeBand = optGradeBand_->isChecked();
    o.optRank = optRank_->isChecked();
    o.excludeNonMembers = chkExcNonMembers_->isChecked();
    o.reportOnly = chkReportOnly_->isChecked();
    o.setHandicaps = chkSetHandicaps_->isChecked();
    o.disablePIDCheck = chkNBOInput_->isChecked();
    StorePlayerManagementOptions(o);
  });
  // Leave stores the window position; the main menu comes back when this screen has closed.
  Leave();
}

void frmMembers::msgDetails_ContextMenu(const QPoint& pos) {
  // Only editable value cells get the menu; captions and fixed values get none.
  const int row = msgDetails_->rowAt(pos.y());
  auto* item = row >= 0 ? msgDetails_->item(row, 1) : nullptr;
  if (!item || !(item->flags() & Qt::ItemIsEditable)) return;
  QMenu menu(this);
  QAction* cut = menu.addAction("Cut");
  QAction* copy = menu.addAction("Copy");
  QAction* paste = menu.addAction("Paste");
  QAction* chosen = menu.exec(msgDetails_->viewport()->mapToGlobal(pos));
  if (chosen == cut || chosen == copy) QApplication::clipboard()->setText(item->text());
  if (chosen == cut) item->setText("");
  // Only the first line of the clipboard is pasted, trimmed: "Smith\nJones " becomes "Smith".
  // Setting the text emits itemChanged, so it counts as a change.
  if (chosen == paste) item->setText(QApplication::clipboard()->text().split('\n').first().trimmed());
}

bool frmMembers::eventFilter(QObject* watched, QEvent* event) {
  // While a cell is edited its keys go to the editor, so this sees only keys on the grid itself.
  if (watched == msgDetails_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* item = msgDetails_->currentItem();
    // Delete empties an editable value without opening an editor; returning true keeps the key
    // from reaching the grid.
    if (key->key() == Qt::Key_Delete && item && item->column() == 1 && (item->flags() & Qt::ItemIsEditable)) {
      item->setText("");
      return true;
    }
  }
  return MenuWindow::eventFilter(watched, event);
}

void frmMembers::cmdPrint_Click() {
  // Builds the grid from the rows now in the list, in their shown order, with the Print tick
  // boxes.
  Guarded("cmdPrint_Click", kForm, Where::Form, [&] { frmFlex::ShowTable(PlayerDatabaseFlex(PlayerListToPrint())); });
}

void frmMembers::PrintEventPlayers(bool members) {
  Guarded(members ? "cmdPrintMembers_Click" : "cmdPrintNonMembers_Click", kForm, Where::Form, [&] {
    // The lists as shown; the number heading names the organisation.
    EventPlayers shown;
    // The lists are read back from the trees as shown, not fetched again.
    for (int i = 0; i < lvwMemberList_->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = lvwMemberList_->topLevelItem(i);
      shown.members.emplace_back(S(item->text(0)), S(item->text(1)));
    }
    for (int i = 0; i < lvwNonMembers_->topLevelItemCount(); ++i)
      shown.nonMembers.push_back(S(lvwNonMembers_->topLevelItem(i)->text(0)));
    QString organisation = lvwMemberList_->headerItem()->text(1);
    // Removes the 4 characters of " No.", so "Zeltan No." becomes "Zeltan".
    organisation.chop(QString(" No.").size());
    frmFlex::ShowTable(members ? MemberListFlex(shown, S(organisation)) : NonMemberListFlex(shown, S(organisation)));
  });
}

PrintGrid frmMembers::PlayerListToPrint() const {
  // The PIDs are taken in the list's current order, so the print follows both the letter filter
  // and any heading sort.
  std::vector<int> pids;
  pids.reserve(model_->rows().size());
  for (const auto& r : model_->rows()) pids.push_back(r.PID);
  PlayerListOptions o;
  o.rank = chkRank_->isChecked();
  o.houseTel = chkHouseTel_->isChecked();
  o.email = chkEmail_->isChecked();
  o.partner = chkPartner_->isChecked();
  o.notes = chkNotes_->isChecked();
  o.excludeNonMembers = chkNonMembers_->isChecked();
  return PlayerListGrid(pids, o);
}

}  // namespace marvolt
