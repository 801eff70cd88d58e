/*
 * Edits the per-player properties of the open event one section at a time, the section chosen by
 * session and then by section. RetrieveProperties loads a PropertyGrid into grid_, ShowGrid copies
 * it into the table, ReadGrid copies the table back, and StoreGrid hands grid_ to SaveProperties.
 * When SaveProperties refuses a row, StoreGrid keeps the user on that row and blocks whatever
 * asked for the store. The filling_ flag marks cell writes made by the code itself, so the
 * cellChanged check runs only on what the user types. The event is backed up when the screen opens
 * and again on OK, while Cancel reloads it.
 */
#include "setup/forms/frmProperties.h"

#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "platform/qt/FormPosition.h"
#include "platform/qt/GridKeys.h"
#include "platform/text.h"
#include "reports/forms/frmFlex.h"
#include "reports/modFlex.h"
#include "settings/modSettings.h"
#include "setup/modNames.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

// Column indexes of the table. The first four are always filled; the last four only when
// grid_.allColumns is set.
enum Column { kPlayer, kName, kMiss, kAdj, kCat, kStr, kNGx, kCF };

// Cells the user cannot type into: without Qt::ItemIsEditable no editor opens, and the Delete key
// handler leaves them alone.
QTableWidgetItem* FixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// A tick shown through the check-state role. The item is not user-checkable, so Qt never flips it
// itself; ToggleTick does that, on a click or on Space.
QTableWidgetItem* TickItem(bool on) {
  auto* item = FixedItem({});
  item->setData(Qt::CheckStateRole, on ? Qt::Checked : Qt::Unchecked);
  return item;
}

// A missing item counts as unticked, so ReadGrid gives false for it.
bool Ticked(const QTableWidgetItem* item) { return item && item->data(Qt::CheckStateRole).toInt() == Qt::Checked; }

}  // namespace

frmProperties::frmProperties(QWidget* parent) : EventEditDialog(parent) {
  setObjectName("frmProperties");
  setWindowTitle(Q(EventTitle().empty() ? "Properties" : EventTitle()));
  setSizeGripEnabled(true);

  auto* main = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* choose = new QHBoxLayout;
  choose->addWidget(new QLabel("Session", this));
  cboSession_ = new QComboBox(this);
  cboSession_->setObjectName("cboSession");
  choose->addWidget(cboSession_);
  choose->addWidget(new QLabel("Section", this));
  cboSection_ = new QComboBox(this);
  cboSection_->setObjectName("cboSection");
  choose->addWidget(cboSection_, 1);
  left->addLayout(choose);

  // Starts with eight columns; ShowGrid resets the count to the number of headings for the grid it
  // loads.
  grdProperties_ = new QTableWidget(0, 8, this);
  grdProperties_->setObjectName("grdProperties");
  grdProperties_->verticalHeader()->setVisible(false);
  grdProperties_->setSelectionMode(QAbstractItemView::SingleSelection);
  grdProperties_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed);
  grdProperties_->installEventFilter(this);
  GridKeys(grdProperties_);
  grdProperties_->setMinimumWidth(520);
  left->addWidget(grdProperties_, 1);
  main->addLayout(left, 3);

  auto* right = new QVBoxLayout;
  auto button = [&](const char* name, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    right->addWidget(b);
    return b;
  };
  cmdDefaultStrats_ = button("cmdDefaultStrats", "Set Default Strat Levels");
  connect(cmdDefaultStrats_, &QPushButton::clicked, this, &frmProperties::cmdDefaultStrats_Click);
  connect(button("cmdCarryForward", "Set Carry-Forward (from XML File)"), &QPushButton::clicked, this,
          &frmProperties::cmdCarryForward_Click);
  connect(button("cmdPrint", "Print Properties"), &QPushButton::clicked, this, &frmProperties::cmdPrint_Click);
  chkRank_ = new QCheckBox("+ Masterpoint Rank", this);
  chkRank_->setObjectName("chkRank");
  chkStrat_ = new QCheckBox("+ Player Strat Levels", this);
  chkStrat_->setObjectName("chkStrat");
  right->addWidget(chkRank_);
  right->addWidget(chkStrat_);
  right->addStretch();
  connect(button("cmdOK", "OK"), &QPushButton::clicked, this, &frmProperties::cmdOK_Click);
  connect(button("cmdCancel", "Cancel"), &QPushButton::clicked, this, &frmProperties::reject);
  main->addLayout(right, 1);

  // Only the two tick columns toggle on a click; a click anywhere else just selects the cell.
  connect(grdProperties_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (col == kMiss || col == kNGx) ToggleTick(row, col);
  });
  // A change made while filling_ is set comes from ShowGrid or from CheckEntry itself, so only the
  // user's edits are validated.
  connect(grdProperties_, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!filling_) CheckEntry(row, col);
  });

  Guarded("Form_Load", "frmProperties", Where::Form, [&] {
    // Cancel returns to the state the event had when the screen opened, which must be on file
    // first; when it cannot be written the screen closes at once rather than risk losing it.
    if (!BackupEvent(CurrentEvent())) QTimer::singleShot(0, this, [this] { Leave(QDialog::Rejected); });
    // Both print options default to ticked when no setting has been saved.
    chkRank_->setChecked(ReadSettingBool("QRN", "Properties", "Rank", true));
    chkStrat_->setChecked(ReadSettingBool("QRN", "Properties", "Strat", true));
    FillSessions();
  });
  // The grid shown is stored before another session's sections are listed. On a refusal the combo
  // is put back to session_, which still holds the old session because FillSections has not run
  // yet. The blocker keeps that reset from re-entering this handler.
  connect(cboSession_, &QComboBox::currentIndexChanged, this, [this] {
    if (!StoreGrid()) {
      QSignalBlocker block(cboSession_);
      cboSession_->setCurrentIndex(cboSession_->findData(session_));
      return;
    }
    FillSections();
  });
  connect(cboSection_, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Indexes outside sectionEvents_, such as the -1 a cleared combo reports, are ignored.
    if (index < 0 || index >= static_cast<int>(sectionEvents_.size())) return;
    if (!StoreGrid()) {
      // On a refusal the combo goes back to the section whose grid is still shown, found by its
      // event number in grid_.component. Signals are blocked so the reset does not try to store
      // again.
      auto shown = std::find(sectionEvents_.begin(), sectionEvents_.end(), grid_.component);
      QSignalBlocker block(cboSection_);
      cboSection_->setCurrentIndex(static_cast<int>(shown - sectionEvents_.begin()));
      return;
    }
    // The new section is loaded only after a successful store. The column set is chosen from the
    // event and session, so it is the same for every section of a session.
    grid_ = RetrieveProperties(CurrentEvent(), sectionEvents_[static_cast<std::size_t>(index)],
                               AllPropertyColumns(CurrentEvent(), session_));
    ShowGrid();
  });
  resize(900, 600);
  RestoreFormPosition(this);
  grdProperties_->setFocus();
}

const PropertyGrid& frmProperties::Grid() {
  // The table is read back first, so the result includes edits not yet stored.
  ReadGrid();
  return grid_;
}

void frmProperties::FillSessions() {
  const EventRecord& e = Events(CurrentEvent());
  QSignalBlocker block(cboSession_);
  cboSession_->clear();
  // A multi-session event offers sessions 1 to SessionCount, each with its number as item data;
  // SessionCount 3 gives three entries. Any other event offers only its own SessionNo. Signals are
  // blocked, so FillSections is called directly rather than through the handler.
  if (e.EventKind == kKindMultiSession)
    for (int s = 1; s <= e.SessionCount; ++s) cboSession_->addItem(QString::number(s), s);
  else
    cboSession_->addItem(QString::number(e.SessionNo), static_cast<int>(e.SessionNo));
  cboSession_->setCurrentIndex(0);
  FillSections();
}

void frmProperties::FillSections() {
  const int n = CurrentEvent();
  // session_ changes only here, after the old grid has been stored, which the session handler
  // relies on when it reverts the combo.
  session_ = cboSession_->currentData().toInt();
  const bool multi = Events(n).EventKind == kKindMultiSession;
  sectionEvents_.clear();
  // Session 0 is passed for an event that is not multi-session.
  for (const SectionRef& s : SessionSections(n, multi ? session_ : 0)) sectionEvents_.push_back(s.EventNo);
  // With no sections found, the event itself is the only component, so sectionEvents_[0] below
  // always exists.
  if (sectionEvents_.empty()) sectionEvents_.push_back(n);
  QSignalBlocker block(cboSection_);
  cboSection_->clear();
  for (int c : sectionEvents_) cboSection_->addItem(Q(TrimSpaces(Events(c).SectionName)));
  cboSection_->setCurrentIndex(0);
  // Nothing is stored here: the session handler has already stored, and on opening no grid is
  // loaded yet.
  grid_ = RetrieveProperties(n, sectionEvents_[0], AllPropertyColumns(n, session_));
  ShowGrid();
}

void frmProperties::ShowGrid() {
  // filling_ stays set through every setItem, so none of them runs CheckEntry.
  filling_ = true;
  QStringList headings;
  for (const std::string& h : PropertyHeadings(grid_.allColumns)) headings << Q(h);
  // clear() drops the previous section's items and headings before the new sizes are set.
  grdProperties_->clear();
  grdProperties_->setColumnCount(static_cast<int>(headings.size()));
  grdProperties_->setHorizontalHeaderLabels(headings);
  grdProperties_->setRowCount(static_cast<int>(grid_.rows.size()));
  for (int i = 0; i < static_cast<int>(grid_.rows.size()); ++i) {
    const PropertyRow& r = grid_.rows[static_cast<std::size_t>(i)];
    grdProperties_->setItem(i, kPlayer, FixedItem(QString::number(r.player)));
    grdProperties_->setItem(i, kName, FixedItem(Q(r.name)));
    grdProperties_->setItem(i, kMiss, TickItem(r.missing));
    grdProperties_->setItem(i, kAdj, new QTableWidgetItem(Q(r.adjust)));
    // Without allColumns only the first four columns are filled, and the rest of the row is
    // skipped.
    if (!grid_.allColumns) continue;
    grdProperties_->setItem(i, kCat, new QTableWidgetItem(Q(r.category)));
    grdProperties_->setItem(i, kStr, new QTableWidgetItem(Q(r.strat)));
    grdProperties_->setItem(i, kNGx, TickItem(r.ngx));
    grdProperties_->setItem(i, kCF, new QTableWidgetItem(Q(r.carry)));
  }
  grdProperties_->resizeColumnsToContents();
  // The Name column is kept at least 180 pixels wide; a contents width of 120 becomes 180.
  grdProperties_->setColumnWidth(kName, std::max(grdProperties_->columnWidth(kName), 180));
  // The cursor starts on the first row's Missing tick.
  if (!grid_.rows.empty()) grdProperties_->setCurrentCell(0, kMiss);
  filling_ = false;
}

void frmProperties::ReadGrid() {
  auto text = [this](int row, int col) {
    const QTableWidgetItem* item = grdProperties_->item(row, col);
    return item ? S(item->text()) : std::string{};
  };
  // The loop stops at whichever is shorter, grid_.rows or the table, so records past the table's
  // last row keep their values.
  for (int i = 0; i < static_cast<int>(grid_.rows.size()) && i < grdProperties_->rowCount(); ++i) {
    PropertyRow& r = grid_.rows[static_cast<std::size_t>(i)];
    r.missing = Ticked(grdProperties_->item(i, kMiss));
    r.adjust = text(i, kAdj);
    if (!grid_.allColumns) continue;
    r.category = text(i, kCat);
    r.strat = text(i, kStr);
    r.ngx = Ticked(grdProperties_->item(i, kNGx));
    r.carry = text(i, kCF);
  }
}

bool frmProperties::StoreGrid() {
  // Component 0 means no grid has been loaded, so there is nothing to store and the caller may go
  // on.
  if (grid_.component == 0) return true;
  ReadGrid();
  PropertyRefusal refused;
  // When Guarded reports a failure, the store counts as refused and the caller stays where it is.
  if (!Guarded("SaveProperties", "frmProperties", Where::Form, [&] { refused = SaveProperties(grid_); })) return false;
  // A negative refused.row means SaveProperties accepted every row.
  if (refused.row < 0) return true;
  MsgBox(refused.message, Buttons::OK, Icon::Warning);
  // The cursor goes to the adjustment cell when that row's adjustment fails AdjustEntryError, and
  // otherwise to the carry-forward cell.
  const bool adjust = !AdjustEntryError(grid_.rows[static_cast<std::size_t>(refused.row)].adjust).empty();
  grdProperties_->setCurrentCell(refused.row, adjust ? kAdj : kCF);
  return false;
}

void frmProperties::ToggleTick(int row, int col) {
  QTableWidgetItem* item = grdProperties_->item(row, col);
  // setData also fires cellChanged, but CheckEntry ignores the tick columns.
  if (item) item->setData(Qt::CheckStateRole, Ticked(item) ? Qt::Unchecked : Qt::Checked);
}

void frmProperties::CheckEntry(int row, int col) {
  // Only the adjustment column is checked as it is typed, plus the carry-forward column when it is
  // shown.
  if (col != kAdj && !(col == kCF && grid_.allColumns)) return;
  QTableWidgetItem* item = grdProperties_->item(row, col);
  if (!item) return;
  const std::string typed = S(item->text());
  // An empty refusal string means the text is accepted.
  const std::string refusal = col == kAdj ? AdjustEntryError(typed) : CarryEntryError(typed);
  if (refusal.empty()) return;
  MsgBox(refusal, Buttons::OK, Icon::Warning);
  // The refused text is blanked with filling_ set, because setText fires cellChanged again and the
  // blanking must not be checked in turn.
  filling_ = true;
  item->setText({});
  filling_ = false;
  grdProperties_->setCurrentCell(row, col);
}

bool frmProperties::eventFilter(QObject* watched, QEvent* e) {
  if (watched == grdProperties_ && e->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(e);
    const int row = grdProperties_->currentRow(), col = grdProperties_->currentColumn();
    if (key->key() == Qt::Key_Space && (col == kMiss || col == kNGx) && row >= 0) {
      ToggleTick(row, col);
      return true;
    }
    // Delete clears an editable cell from the adjustment column rightwards; tick cells there are
    // not editable and keep their state. The key is consumed in those columns either way. Because
    // clearing fires cellChanged, CheckEntry judges the empty text.
    if (key->key() == Qt::Key_Delete && row >= 0 && col >= kAdj) {
      if (QTableWidgetItem* item = grdProperties_->item(row, col); item && (item->flags() & Qt::ItemIsEditable))
        item->setText({});
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

void frmProperties::cmdDefaultStrats_Click() {
  if (MsgBox("Set default combined Strat Levels based on individual Player Strat Levels?", Buttons::OKCancel,
             Icon::Question) != Answer::OK)
    return;
  // The second answer only chooses whether the strat levels are also copied to Category Flags;
  // either way the strats are set.
  const bool copy = MsgBox("Warning: This will remove any existing flags!\nCopy strat levels to Category Flags?",
                           Buttons::YesNo, Icon::Question) == Answer::Yes;
  // The grid as shown is kept: its edits are stored before the strats are set.
  if (!StoreGrid()) return;
  // The button stays off while the strats are set, and it is turned back on even when Guarded
  // reports a failure.
  cmdDefaultStrats_->setEnabled(false);
  Guarded("cmdDefaultStrats_Click", "frmProperties", Where::Form, [&] {
    SetDefaultStrats(CurrentEvent(), copy);
    // The same component and column set are reloaded, to show what SetDefaultStrats wrote.
    grid_ = RetrieveProperties(CurrentEvent(), grid_.component, grid_.allColumns);
    ShowGrid();
    MsgBox("Strat Levels have been set", Buttons::OK, Icon::Information);
  });
  cmdDefaultStrats_->setEnabled(true);
}

void frmProperties::cmdCarryForward_Click() {
  // Carry-forward values live in a column shown only with allColumns, so without it the button
  // does nothing.
  if (!grid_.allColumns) return;
  if (MsgBox("Use Total Scores from an XML file as Carry Forward values?", Buttons::YesNo, Icon::Question) !=
      Answer::Yes)
    return;
  FileDialogSpec fileDialog;
  fileDialog.title = "Set Carry-Forward (from XML File)";
  fileDialog.filter = "XML Files (*.xml);;All Files (*.*)";
  fileDialog.initialDir = ReadSetting("QRN", "Properties", "InitDirX");
  std::optional<std::filesystem::path> file = dialogs().OpenFile(fileDialog);
  if (!file) return;
  // The chosen folder is saved as the starting folder for the next file dialog.
  WriteSetting("QRN", "Properties", "InitDirX", file->parent_path().string());
  // Typed edits are read into grid_ first, so the import works on them rather than on the grid as
  // last loaded. Nothing is stored here; the values stay on screen until OK or a change of session
  // or section.
  ReadGrid();
  std::string stopped;
  Guarded("cmdCarryForward_Click", "frmProperties", Where::Form, [&] { stopped = ImportCarryForward(grid_, *file); });
  // The table is refilled from grid_ even when the import stops, showing grid_ as the import left
  // it.
  ShowGrid();
  // A non-empty result is the message saying why the import stopped.
  if (!stopped.empty()) MsgBox(stopped, Buttons::OK, Icon::Warning);
}

void frmProperties::cmdPrint_Click() {
  // The grid is stored first, so the printed table includes the edits on screen.
  if (!StoreGrid()) return;
  Guarded("cmdPrint_Click", "frmProperties", Where::Form, [&] {
    frmFlex::ShowTable(PropertiesFlex(CurrentEvent(), chkRank_->isChecked(), chkStrat_->isChecked()));
  });
}

void frmProperties::cmdOK_Click() {
  Guarded("cmdOK_Click", "frmProperties", Where::Form, [&] {
    // The print options are saved even when the store below is refused.
    WriteSettingBool("QRN", "Properties", "Rank", chkRank_->isChecked());
    WriteSettingBool("QRN", "Properties", "Strat", chkStrat_->isChecked());
  });
  if (!StoreGrid()) return;
  // A failed backup also keeps the screen open.
  if (!BackupEvent(CurrentEvent())) return;
  Leave(QDialog::Accepted);
}

bool frmProperties::ConfirmCancel() {
  // The default answer is No, so Enter keeps the screen open.
  if (MsgBox("You will lose any changes that have been made ?\nAre you sure you wish to Cancel.", Buttons::YesNo,
             Icon::Question, Answer::No) != Answer::Yes)
    return false;
  // Only on Yes is the event reloaded and true returned; No leaves the screen and its edits as
  // they are.
  LoadNewEvent(CurrentEvent());
  return true;
}

}  // namespace marvolt
