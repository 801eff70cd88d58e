/*
 * A dialog for entering the player names of each section in a session of the current event. It
 * shows a grid of player numbers and names, a player-database list filtered by letter, a details
 * box and a partner button. LoadGrid copies the section's stored names into cells_, where each
 * NameCell holds the text shown, the value stored and the name that value was given for. Typing
 * goes through the overlaid editor, where StartEdit opens it and CommitEdit decodes it, and picks
 * from the list or partner go through PutPicked. StoreGrid writes cells_ back into the section's
 * event record on a change of session or section, on printing and on OK, and OK then saves the
 * event.
 */
#include "setup/forms/frmNames.h"

#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <memory>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QGuiApplication>
#include <QClipboard>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "platform/qt/FormPosition.h"
#include "platform/qt/GridKeys.h"
#include "platform/text.h"
#include "shell/modLinks.h"
#include "players/forms/frmMembers.h"
#include "players/modCodeTables.h"
#include "players/modPlayerDatabase.h"
#include "reports/forms/frmFlex.h"
#include "reports/modFlex.h"
#include "settings/modSettings.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

// Row colours by status: visitors yellow, club non-members cyan, and members and blank cells
// white. The first two also colour the key labels under the grid.
const QColor kVisitor(255, 255, 0);
const QColor kNonMember(0, 255, 255);
const QColor kMember(255, 255, 255);

// Any status other than the two highlighted ones, blank included, gives the member colour.
QColor StatusColour(NameStatus status) {
  switch (status) {
    case NameStatus::Visitor: return kVisitor;
    case NameStatus::ClubNonMember: return kNonMember;
    default: return kMember;
  }
}

// Read once in the constructor to caption the number column of the player list and of the details
// box.
std::string OrganisationCode() { return ReadSetting("QRN", "Members", "NBO", "Zeltan"); }

// A list item that carries the player's PID, so a click can read the whole member record. Sorting
// is case-insensitive on the sorted column's text. On the surname column the forename is appended,
// so "Smith Anne" sorts before "Smith John".
class PlayerItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  int pid = 0;
  bool operator<(const QTreeWidgetItem& other) const override {
    // An item not yet in a tree sorts as if by surname.
    int c = treeWidget() ? treeWidget()->sortColumn() : 1;
    // By surname, then forename; other columns by their own text.
    QString a = text(c), b = other.text(c);
    if (c == 1) a += " " + text(0), b += " " + other.text(0);
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  }
};

}  // namespace

// Built in three columns: the names grid, the player list and the details with the commands. The
// loading work runs under Guarded after the widgets exist.
frmNames::frmNames(QWidget* parent) : EventEditDialog(parent) {
  setObjectName("frmNames");
  setWindowTitle(Q(EventTitle().empty() ? "Player Names" : EventTitle()));
  setSizeGripEnabled(true);
  const std::string nbo = OrganisationCode();

  auto* main = new QHBoxLayout(this);
  // Left: session, section and the names grid.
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

  // No edit triggers: all editing goes through the txtEdit_ overlay, which the event filter opens.
  grdNames_ = new QTableWidget(0, 2, this);
  grdNames_->setObjectName("grdNames");
  grdNames_->setHorizontalHeaderLabels({"No", "Player"});
  grdNames_->verticalHeader()->setVisible(false);
  grdNames_->horizontalHeader()->setStretchLastSection(true);
  grdNames_->setColumnWidth(0, 44);
  grdNames_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdNames_->setSelectionMode(QAbstractItemView::SingleSelection);
  grdNames_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grdNames_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter sees key presses before the grid does, so typing, Space, Delete and Enter can be
  // turned into edits and moves.
  grdNames_->installEventFilter(this);
  GridKeys(grdNames_);
  grdNames_->setMinimumWidth(300);
  left->addWidget(grdNames_, 1);

  // A child of the viewport, so the rectangle from visualItemRect, which is in viewport
  // coordinates, places it exactly over the name cell.
  txtEdit_ = new QLineEdit(grdNames_->viewport());
  txtEdit_->setObjectName("txtEdit");
  txtEdit_->hide();
  txtEdit_->installEventFilter(this);

  auto* keys = new QHBoxLayout;
  for (auto [text, colour] : {std::pair{"Visitor", kVisitor}, std::pair{"Club NonMember", kNonMember}}) {
    auto* key = new QLabel(text, this);
    key->setAutoFillBackground(true);
    QPalette p = key->palette();
    p.setColor(QPalette::Window, colour);
    key->setPalette(p);
    key->setMargin(3);
    keys->addWidget(key);
  }
  keys->addWidget(new QLabel("Missing", this));
  keys->addStretch();
  left->addLayout(keys);
  main->addLayout(left, 3);

  // Middle: the player list with its letters.
  auto* middle = new QVBoxLayout;
  auto* letters = new QGridLayout;
  // There are 27 buttons: the letters plus "All". They are laid nine to a row, so i=26 lands at
  // row 2, column 8. "All" passes an empty letter, which lists every member.
  const char* all[27];
  static const char* const letterNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
                                            "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "All"};
  for (int i = 0; i < 27; ++i) all[i] = letterNames[i];
  for (int i = 0; i < 27; ++i) {
    auto* b = new QPushButton(all[i], this);
    b->setObjectName(QString("cmdLetter") + all[i]);
    b->setMaximumWidth(i == 26 ? 44 : 30);
    // Clicking a letter leaves the focus in the names grid.
    b->setFocusPolicy(Qt::NoFocus);
    std::string letter = i == 26 ? "" : all[i];
    connect(b, &QPushButton::clicked, this, [this, letter] { ShowPlayers(letter); });
    letters->addWidget(b, i / 9, i % 9);
  }
  middle->addLayout(letters);
  lstPlayers_ = new QTreeWidget(this);
  lstPlayers_->setObjectName("lstPlayers");
  lstPlayers_->setRootIsDecorated(false);
  lstPlayers_->setHeaderLabels({"Forename", "Surname", Q(nbo + "No")});
  lstPlayers_->header()->setSectionsClickable(true);
  lstPlayers_->setMinimumWidth(300);
  // Clicking the column already sorted ascending turns it descending; any other click sorts that
  // column ascending. After ShowPlayers (surname, ascending), clicking Surname gives descending,
  // and clicking Forename then gives ascending.
  connect(lstPlayers_->header(), &QHeaderView::sectionClicked, this, [this](int c) {
    sortOrder_ = c == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortColumn_ = c;
    lstPlayers_->sortItems(sortColumn_, sortOrder_);
  });
  // The whole record is read by the item's PID, and its name, number, status and partner go into
  // the current name cell.
  connect(lstPlayers_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    auto* p = static_cast<PlayerItem*>(item);
    MemberRecord r = ReadMember(p->pid);
    PutPicked(r.FirstName + " " + r.Surname, r.NBONo, StatusOf(r), r.Partner);
  });
  middle->addWidget(lstPlayers_, 1);
  main->addLayout(middle, 3);

  // Right: details, partner, options and the commands.
  auto* right = new QVBoxLayout;
  auto* detailsBox = new QGroupBox("Player Details", this);
  auto* detailsLayout = new QVBoxLayout(detailsBox);
  const QStringList rows = {"Name", "Club Id", Q(nbo + " No"), "County", "MPRank", "Grade", "Strat Level", "Handicap"};
  grdDetails_ = new QTableWidget(rows.size(), 1, this);
  grdDetails_->setObjectName("grdDetails");
  grdDetails_->setVerticalHeaderLabels(rows);
  grdDetails_->horizontalHeader()->setVisible(false);
  grdDetails_->horizontalHeader()->setStretchLastSection(true);
  grdDetails_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdDetails_->setFocusPolicy(Qt::NoFocus);
  grdDetails_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grdDetails_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Fixed at the total height of the eight rows plus the frame, so every detail shows without a
  // scrollbar.
  grdDetails_->setFixedHeight(grdDetails_->verticalHeader()->length() + 2 * grdDetails_->frameWidth());
  // Even at the screen's smallest the values show whole: room for a name of the longest kind
  // (31 letters of an ordinary width) and the cell's margins.
  const int valueWidth = grdDetails_->fontMetrics().horizontalAdvance(QString(kNameWidth, 'n')) + 12;
  grdDetails_->setMinimumWidth(grdDetails_->verticalHeader()->sizeHint().width() + valueWidth +
                               2 * grdDetails_->frameWidth());
  detailsLayout->addWidget(grdDetails_);
  right->addWidget(detailsBox);
  auto* partnerBox = new QGroupBox("Partner (click to set)", this);
  auto* partnerLayout = new QVBoxLayout(partnerBox);
  cmdPartner_ = new QPushButton(this);
  cmdPartner_->setObjectName("cmdPartner");
  cmdPartner_->setFocusPolicy(Qt::NoFocus);
  // The partner's details are looked up by name. The number is passed only when a record was found
  // (PID non-zero); otherwise the cell stores just the name.
  connect(cmdPartner_, &QPushButton::clicked, this, [this] {
    if (!cmdPartner_->text().isEmpty()) {
      MemberRecord r = GetNameDetails(S(cmdPartner_->text()));
      PutPicked(S(cmdPartner_->text()), r.PID ? r.NBONo : "", StatusOf(r), r.Partner);
    }
  });
  partnerLayout->addWidget(cmdPartner_);
  right->addWidget(partnerBox);

  chkConvertPC_ = new QCheckBox("Proper Case", this);
  chkConvertPC_->setObjectName("chkConvertPC");
  chkAZOrder_ = new QCheckBox("A-Z order", this);
  chkAZOrder_->setObjectName("chkAZOrder");
  chkRound1Lineup_ = new QCheckBox("Round 1 Line-up", this);
  chkRound1Lineup_->setObjectName("chkRound1Lineup");
  // Hidden, yet its setting is still read on load and written on OK.
  chkRound1Lineup_->hide();
  lblPIDCheck_ = new QLabel(this);
  lblPIDCheck_->setObjectName("lblPIDCheck");
  right->addWidget(chkConvertPC_);
  right->addWidget(chkAZOrder_);
  right->addWidget(lblPIDCheck_);

  // Captures the right-hand layout by reference, so it may only be called while the constructor
  // runs.
  auto button = [&](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    right->addWidget(b);
    return b;
  };
  connect(button("cmdClearNames", "Clear Names"), &QPushButton::clicked, this, &frmNames::cmdClearNames_Click);
  connect(button("cmdImportNames", "Import Names"), &QPushButton::clicked, this, &frmNames::cmdImportNames_Click);
  connect(button("cmdAddVisitors", "Add Visitors to PlayerDB"), &QPushButton::clicked, this,
          &frmNames::cmdAddVisitors_Click);
  connect(button("cmdUpdatePlayer", "Update Player"), &QPushButton::clicked, this, &frmNames::cmdUpdatePlayer_Click);
  connect(button("cmdPrintNames", "Print Names"), &QPushButton::clicked, this, &frmNames::cmdPrintNames_Click);
  // This dialog hides while the member window is open. That window deletes itself on close, and
  // its destruction brings this dialog back with the player list reloaded in full, since members
  // may have changed.
  auto* database = button("cmdPlayerDatabase", "Player Database");
  connect(database, &QPushButton::clicked, this, [this] {
    StoreFormPosition(this);
    auto* m = new frmMembers;
    m->setAttribute(Qt::WA_DeleteOnClose);
    hide();
    connect(m, &QObject::destroyed, this, [this] {
      ShowPlayers("");
      show();
    });
    m->show();
  });
  right->addStretch();
  auto* ok = button("cmdOK", "OK");
  auto* cancel = button("cmdCancel", "Cancel");
  connect(ok, &QPushButton::clicked, this, &frmNames::cmdOK_Click);
  connect(cancel, &QPushButton::clicked, this, &frmNames::reject);
  main->addLayout(right, 2);

  // Moving the cursor commits any open edit with key 0, so the commit does not move the cursor
  // again. The new row's details are then shown.
  connect(grdNames_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (txtEdit_->isVisible()) CommitEdit(0);
    if (row >= 0) ShowDetails(row);
  });
  // Cut and Copy put the shown text on the clipboard, and Cut then blanks the cell. Paste trims
  // the clipboard text, refuses it if too long, and stores it as a bare name with no number. The
  // row is redrawn in every case, a dismissed menu included.
  connect(grdNames_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    int row = grdNames_->rowAt(at.y());
    if (row < 0 || readOnly_) return;
    QMenu menu(this);
    QAction* cut = menu.addAction("Cut");
    QAction* copy = menu.addAction("Copy");
    QAction* paste = menu.addAction("Paste");
    QAction* chosen = menu.exec(grdNames_->viewport()->mapToGlobal(at));
    auto& cell = cells_[static_cast<std::size_t>(row)];
    if (chosen == cut || chosen == copy) QGuiApplication::clipboard()->setText(Q(cell.shown));
    if (chosen == cut) cell = NameCell{};
    if (chosen == paste) {
      std::string text = S(QGuiApplication::clipboard()->text().trimmed());
      if (std::string tooLong = NameTooLong(text); !tooLong.empty()) {
        MsgBox(tooLong, Buttons::OK, Icon::Warning);
        return;
      }
      cell = NameCell{text, "", ""};
    }
    ShowCell(row);
    ColourRow(row);
  });

  Guarded("Form_Load", "frmNames", Where::Form, [&] {
    // Cancel returns to the state the event had when the screen opened, which must be on file
    // first; when it cannot be written the screen closes at once rather than risk losing it.
    if (!BackupEvent(CurrentEvent())) QTimer::singleShot(0, this, [this] { Leave(QDialog::Rejected); });
    // Building the look-up tables of a large player database takes a moment: show it.
    std::unique_ptr<QProgressDialog> progress;
    // Only databases of more than 5000 records get a progress dialog; for smaller ones the
    // callback returns at once. The empty cancel text leaves the dialog without a cancel button.
    if (MemberRecordCount() > 5000) {
      progress = std::make_unique<QProgressDialog>("Reading the player database...", QString(), 0, 1, this);
      progress->setWindowModality(Qt::WindowModal);
      progress->setMinimumDuration(0);
    }
    SetDictPDList([&](int current, int maximum) {
      if (!progress) return;
      progress->setMaximum(maximum);
      progress->setValue(current);
      // Repaints while loading but drops user input, so nothing on the screen can be acted on
      // before the tables exist.
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    chkConvertPC_->setChecked(ReadSettingBool("QRN", "Names", "chkConvertPC"));
    chkAZOrder_->setChecked(ReadSettingBool("QRN", "Names", "chkAZOrder"));
    chkRound1Lineup_->setChecked(ReadSettingBool("KV", "Names", "chkRound1Lineup"));
    // The label reads "Enabled" when the chkNBOInput setting is off.
    lblPIDCheck_->setText(!ReadSettingBool("KV", "Names", "chkNBOInput") ? "PID Check Enabled"
                                                                         : "PID Check Disabled");
    ShowPlayers(InitialLetter());
    FillSessions();
  });
  // The session's names are stored before its sections are replaced. On refusal the combo goes
  // back to the section's session under a blocker, so this handler does not run again.
  connect(cboSession_, &QComboBox::currentIndexChanged, this, [this] {
    if (!StoreGrid()) {
      // Stay with the names being entered: the list goes back to their session.
      QSignalBlocker block(cboSession_);
      cboSession_->setCurrentIndex(cboSession_->findData(static_cast<int>(Events(section_).SessionNo)));
      return;
    }
    FillSections();
  });
  // Indexes outside sectionEvents_ (such as -1 while the combo is cleared) are ignored. Choosing
  // the section already shown does not store it again.
  connect(cboSection_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0 || index >= static_cast<int>(sectionEvents_.size())) return;
    if (section_ != 0 && section_ != sectionEvents_[static_cast<std::size_t>(index)]) {
      // The section being left keeps what was typed (in memory until OK). When its names are not
      // accepted the screen stays on it, names and all.
      if (!StoreGrid()) {
        // The position of the section being left gives the combo index to return to.
        auto left = std::find(sectionEvents_.begin(), sectionEvents_.end(), section_);
        QSignalBlocker block(cboSection_);
        cboSection_->setCurrentIndex(static_cast<int>(left - sectionEvents_.begin()));
        return;
      }
    }
    section_ = sectionEvents_[static_cast<std::size_t>(index)];
    LoadGrid();
  });
  // A default size, which a stored position then overrides.
  resize(1100, 640);
  RestoreFormPosition(this);
  grdNames_->setFocus();
}

// A multi-session event lists sessions 1 to SessionCount; any other event lists just its own
// session. The blocker keeps the clear and refill from firing the change handler, so FillSections
// runs once, explicitly.
void frmNames::FillSessions() {
  const EventRecord& e = Events(CurrentEvent());
  QSignalBlocker block(cboSession_);
  cboSession_->clear();
  if (e.EventKind == kKindMultiSession)
    for (int s = 1; s <= e.SessionCount; ++s) cboSession_->addItem(QString::number(s), s);
  else
    cboSession_->addItem(QString::number(e.SessionNo), static_cast<int>(e.SessionNo));
  cboSession_->setCurrentIndex(0);
  FillSections();
}

// Builds the session's section list. An event without sections is its own single section. The
// read-only state is decided per session, and the first section is loaded.
void frmNames::FillSections() {
  const int n = CurrentEvent();
  const int session = cboSession_->currentData().toInt();
  sectionEvents_.clear();
  for (const SectionRef& s : SessionSections(n, session)) sectionEvents_.push_back(s.EventNo);
  if (sectionEvents_.empty()) sectionEvents_.push_back(n);
  readOnly_ = NamesReadOnly(n, session);
  section_ = 0;
  QSignalBlocker block(cboSection_);
  cboSection_->clear();
  for (int c : sectionEvents_) cboSection_->addItem(Q(SectionCaption(c)));
  cboSection_->setCurrentIndex(0);
  section_ = sectionEvents_[0];
  LoadGrid();
}

// The player count is clamped to 0..kMaxPlayers. Stored names are indexed from 1, so player p is
// row p-1. The number column is enabled but neither selectable nor editable.
void frmNames::LoadGrid() {
  EventRecord& r = Events(section_);
  int players = std::clamp<int>(r.PlayerCount, 0, kMaxPlayers);
  cells_.assign(static_cast<std::size_t>(players), NameCell{});
  QSignalBlocker block(grdNames_);
  grdNames_->setRowCount(players);
  for (int p = 1; p <= players; ++p) {
    std::string shown;
    Guarded("Initialise", "frmNames", Where::Form, [&] { shown = DecodeNumber(r.PlayerNames[p]); });
    cells_[static_cast<std::size_t>(p - 1)] = NameCell{shown, r.PlayerNames[p], shown};
    auto* no = new QTableWidgetItem(QString::number(p));
    no->setTextAlignment(Qt::AlignCenter);
    no->setFlags(Qt::ItemIsEnabled);
    grdNames_->setItem(p - 1, 0, no);
    grdNames_->setItem(p - 1, 1, new QTableWidgetItem);
    ShowCell(p - 1);
    ColourRow(p - 1);
  }
  grdNames_->setEnabled(true);
  if (players > 0) grdNames_->setCurrentCell(0, 1);
  // The cursor is on the first cell without a move the grid reports: show its details here, so
  // that the box never shows a player of the section left.
  ShowDetails(players > 0 ? 0 : -1);
}

// The row must be within cells_; only column 1 is written.
void frmNames::ShowCell(int row) {
  if (auto* item = grdNames_->item(row, 1)) item->setText(Q(cells_[static_cast<std::size_t>(row)].shown));
}

// Members and blank cells give an empty text.
QString frmNames::RowStatus(int row) const {
  switch (CellStatus(cells_[static_cast<std::size_t>(row)])) {
    case NameStatus::Visitor: return "Visitor";
    case NameStatus::ClubNonMember: return "Club NonMember";
    default: return "";
  }
}

// If the status check fails under Guarded, the row keeps the blank status and so shows white.
void frmNames::ColourRow(int row) {
  NameStatus status = NameStatus::Blank;
  Guarded("HighlightNonMembers", "frmNames", Where::Form,
          [&] { status = CellStatus(cells_[static_cast<std::size_t>(row)]); });
  if (auto* item = grdNames_->item(row, 1)) item->setBackground(StatusColour(status));
}

// All eight detail rows are cleared first, so a blank or out-of-range row leaves an empty box. The
// partner button is changed only when withPartner is set.
void frmNames::ShowDetails(int row, bool withPartner) {
  for (int i = 0; i < grdDetails_->rowCount(); ++i) grdDetails_->setItem(i, 0, new QTableWidgetItem);
  if (row < 0 || row >= static_cast<int>(cells_.size())) return;
  const NameCell& c = cells_[static_cast<std::size_t>(row)];
  if (c.shown.empty()) {
    if (withPartner) cmdPartner_->setText("");
    return;
  }
  Guarded("ShowDetails", "frmNames", Where::Form, [&] {
    MemberRecord r = GetNameDetails(CellEntry(c));
    QStringList values = {Q(c.shown),
                          r.PID ? QString::number(r.PID) : QString(),
                          Q(r.NBONo),
                          Q(CountyName(r.County)),
                          r.PID ? Q(MasterPointLevel(r.MPRank)) : QString(),
                          r.PID ? Q(GradeBand(r.Grade)) : QString(),
                          Q(r.Strat),
                          r.PID ? QString::number(static_cast<double>(r.Handicap)) : QString()};
    // The values follow the order of the row labels set in the constructor.
    for (int i = 0; i < values.size(); ++i) grdDetails_->item(i, 0)->setText(values[i]);
    // Entering the next (usually empty) cell must not wipe it: it is offered for that cell.
    if (withPartner) cmdPartner_->setText(Q(r.Partner));
  });
}

// The cursor is always kept on the name column.
int frmNames::CurrentRow() const { return grdNames_->currentRow(); }
void frmNames::SetCurrentRow(int row) { grdNames_->setCurrentCell(row, 1); }

// Opens the editor over the current name cell with the given text and the cursor at its end,
// nothing selected. editRow_ records the row, so the commit lands there even if the cursor moves
// meanwhile. With no current row, or in a read-only session, nothing opens.
void frmNames::StartEdit(const QString& initial) {
  int row = grdNames_->currentRow();
  if (row < 0 || readOnly_) return;
  editRow_ = row;
  QRect rect = grdNames_->visualItemRect(grdNames_->item(row, 1));
  txtEdit_->setGeometry(rect);
  txtEdit_->setText(initial);
  txtEdit_->show();
  txtEdit_->setFocus();
  txtEdit_->end(false);
}

// The grid takes the focus back before the editor is hidden: hiding the widget that holds the
// focus passes it on as a Tab would, and in the grid a Tab moves the cursor to the next row.
void frmNames::CancelEdit() {
  grdNames_->setFocus();
  txtEdit_->hide();
  editRow_ = -1;
}

// Returns true when no edit is open. Returns false, leaving the editor open and focused, when the
// text is too long. A key of 0 commits without moving the cursor.
bool frmNames::CommitEdit(int key) {
  if (editRow_ < 0) return true;
  int row = editRow_;
  std::string typed = S(txtEdit_->text());
  if (std::string tooLong = NameTooLong(typed); !tooLong.empty()) {
    // Refused at entry rather than cut on OK: the director sees it and shortens it.
    MsgBox(tooLong, Buttons::OK, Icon::Warning);
    txtEdit_->setFocus();
    return false;
  }
  editRow_ = -1;
  grdNames_->setFocus();  // before hiding the editor: see CancelEdit
  txtEdit_->hide();
  Guarded("grdNames_KeyDown", "frmNames", Where::Form, [&] {
    DecodedName d = DecodeName(typed, chkConvertPC_->isChecked(), true);
    // A name (not a number) leaves the remembered value alone: while the cell still shows that
    // value's name, the value is what is stored, so reopening a cell does not drop the number.
    NameCell& cell = cells_[static_cast<std::size_t>(row)];
    cell.shown = d.shown;
    // When the typed entry decodes to a value to store, the whole cell is replaced, and that
    // value's name is remembered as the one now shown.
    if (d.storeValue) cell = NameCell{d.shown, *d.storeValue, d.shown};
  });
  ShowCell(row);
  ColourRow(row);
  // Unlike a plain cursor move, a commit also offers the player's partner on the partner button.
  ShowDetails(row, true);
  if (key) MoveAfterEntry(key);
  return true;
}

// Up and Down stop at the first and last rows. Any other key moves to the next row and wraps: with
// 20 rows, Enter on row 19 goes to row 0, and Up on row 0 stays on 0.
void frmNames::MoveAfterEntry(int key) {
  int rows = grdNames_->rowCount();
  int row = grdNames_->currentRow();
  if (rows == 0) return;
  if (key == Qt::Key_Up) row = std::max(0, row - 1);
  else if (key == Qt::Key_Down) row = std::min(rows - 1, row + 1);
  else row = (row + 1) % rows;  // Enter: the next player, from the last back to the first
  grdNames_->setCurrentCell(row, 1);
}

// Behaves as if the text were typed into the current cell and the key pressed. In a read-only
// session no editor opens, so the commit finds nothing to do.
void frmNames::TypeIntoCell(const QString& text, int key) {
  StartEdit(text);
  CommitEdit(key);
}

// Any open edit is discarded, not committed. With no number there is no remembered name. The row
// takes the colour of the given status rather than a recomputed one, and the cursor then moves on
// as after Enter.
void frmNames::PutPicked(const std::string& name, const std::string& number, NameStatus status,
                         const std::string& partner) {
  int row = grdNames_->currentRow();
  if (row < 0 || readOnly_) return;
  if (txtEdit_->isVisible()) CancelEdit();
  const std::string shown = TrimSpaces(name);
  cells_[static_cast<std::size_t>(row)] = NameCell{shown, number, number.empty() ? "" : shown};
  ShowCell(row);
  if (auto* item = grdNames_->item(row, 1)) item->setBackground(StatusColour(status));
  cmdPartner_->setText(Q(partner));
  MoveAfterEntry(Qt::Key_Return);
  // The next name may be typed at once, not into the player list's search.
  grdNames_->setFocus();
}

// Rebuilds the list for a letter, or for everyone when empty. It resets the sort to surname
// ascending, so the next header click starts from there.
void frmNames::ShowPlayers(const std::string& letter) {
  lstPlayers_->clear();
  std::vector<MemberRow> rows = ListMembers(letter);
  for (const MemberRow& m : rows) {
    auto* item = new PlayerItem(lstPlayers_);
    item->pid = m.PID;
    item->setText(0, Q(m.FirstName));
    item->setText(1, Q(m.Surname));
    item->setText(2, Q(m.NBONo));
  }
  sortColumn_ = 1;
  sortOrder_ = Qt::AscendingOrder;
  lstPlayers_->sortItems(1, Qt::AscendingOrder);
  for (int c = 0; c < 3; ++c) lstPlayers_->resizeColumnToContents(c);
}

// Only key presses are handled here. In the editor, Return, Enter, Up and Down commit and move,
// Escape cancels, and other keys reach the line edit. In an editable grid, Space edits the current
// name, Delete opens an empty editor, Enter moves on, and a printable key starts an edit with that
// character.
bool frmNames::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
  auto* k = static_cast<QKeyEvent*>(e);
  if (watched == txtEdit_) {
    switch (k->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Up:
      // The key is consumed even when the commit is refused, so the editor stays open with the
      // text.
      case Qt::Key_Down: CommitEdit(k->key()); return true;
      case Qt::Key_Escape: CancelEdit(); return true;
      default: return false;
    }
  }
  if (watched == grdNames_ && !readOnly_) {
    int row = grdNames_->currentRow();
    switch (k->key()) {
      case Qt::Key_Space:
        if (row >= 0) StartEdit(Q(cells_[static_cast<std::size_t>(row)].shown));
        return true;
      case Qt::Key_Delete:
        // An empty editor: Enter clears the name, Escape keeps it.
        if (row >= 0) StartEdit(QString());
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter: MoveAfterEntry(Qt::Key_Return); return true;
      default:
        // Control and Alt combinations are not treated as typing; they reach the grid.
        if (!k->text().isEmpty() && k->text()[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
          StartEdit(k->text());
          return true;
        }
    }
  }
  return QDialog::eventFilter(watched, e);
}

void frmNames::keyPressEvent(QKeyEvent* e) {
  // Enter belongs to the grid and its editor, not to the dialog's default button; Escape outside
  // the editor is Cancel.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
  // Escape reaches QDialog here, which rejects the dialog.
  QDialog::keyPressEvent(e);
}

// Returns true when there is nothing to store: no section loaded yet, or a read-only session.
// Names go only into the event record in memory; SaveNames writes them on OK.
bool frmNames::StoreGrid() {
  if (section_ == 0 || readOnly_) return true;
  // A refused entry keeps the screen where it is, like a cancelled duplicate warning.
  if (txtEdit_->isVisible() && !CommitEdit(0)) return false;
  std::vector<std::string> shown;
  for (const auto& c : cells_) shown.push_back(c.shown);
  // Duplicates are checked among the shown names of this section only.
  if (!ConfirmNoDuplicates(shown)) return false;
  EventRecord& r = Events(section_);
  // names has exactly the record's size, so the copy back fills PlayerNames from end to end.
  std::vector<std::string> names(r.PlayerNames.begin(), r.PlayerNames.end());
  StoreNames(names, cells_);
  std::copy(names.begin(), names.end(), r.PlayerNames.begin());
  return true;
}

void frmNames::cmdPrintNames_Click() {
  // The names as entered so far, the section shown included.
  if (!StoreGrid()) return;
  Guarded("cmdPrintNames_Click", "frmNames", Where::Form, [&] {
    frmFlex::ShowTable(NamesFlex(CombineNames(CurrentEvent()), chkAZOrder_->isChecked()));
  });
}

// The shown section is stored first, then the event is saved; if either fails the dialog stays
// open. Settings are written only after a successful save.
void frmNames::cmdOK_Click() {
  if (!StoreGrid()) return;
  if (!SaveNames(CurrentEvent())) return;
  Guarded("cmdOK_Click", "frmNames", Where::Form, [&] {
    WriteSettingBool("QRN", "Names", "chkConvertPC", chkConvertPC_->isChecked());
    WriteSettingBool("QRN", "Names", "chkAZOrder", chkAZOrder_->isChecked());
    WriteSettingBool("KV", "Names", "chkRound1Lineup", chkRound1Lineup_->isChecked());
  });
  Leave(QDialog::Accepted);
}

// On Yes, the edits in memory are dropped by loading the current event again, and the dialog may
// close. On No it stays.
bool frmNames::ConfirmCancel() {
  if (MsgBox("Confirm you wish to Cancel... All changes will be lost ?", Buttons::YesNo, Icon::Question) != Answer::Yes)
    return false;
  LoadNewEvent(CurrentEvent());
  return true;
}

// Blanks only the section shown; other sections keep their names. The default answer is No.
void frmNames::cmdClearNames_Click() {
  if (readOnly_) return;
  if (MsgBox("Pls confirm you want to clear all the Displayed Names?", Buttons::YesNo, Icon::Question, Answer::No) !=
      Answer::Yes)
    return;
  for (int row = 0; row < static_cast<int>(cells_.size()); ++row) {
    cells_[static_cast<std::size_t>(row)] = NameCell{};
    ShowCell(row);
    ColourRow(row);
  }
}

// The folder of the chosen file is remembered for next time. Names go into the shown section's
// cells, and every row is then redrawn.
void frmNames::cmdImportNames_Click() {
  if (readOnly_) return;
  if (MsgBox("Import Player Names from a CSV (comma separated values) file.\n\nThe file should contain 'First Name, "
             "Surname' entries separated by newlines or commas.",
             Buttons::OKCancel, Icon::Question, Answer::OK) != Answer::OK)
    return;
  FileDialogSpec request;
  request.title = "Import Names";
  request.filter = "CSV Files (*.csv);;All Files (*)";
  request.initialDir = ReadSetting("KV", "Names", "InitDir");
  auto file = dialogs().OpenFile(request);
  if (!file) return;
  Guarded("ImportNames_Click", "frmNames", Where::Form, [&] {
    WriteSetting("KV", "Names", "InitDir", file->parent_path().string());
    ImportNames(cells_, *file, chkConvertPC_->isChecked());
  });
  for (int row = 0; row < static_cast<int>(cells_.size()); ++row) {
    ShowCell(row);
    ColourRow(row);
  }
}

// An open edit is committed first, so it counts. Afterwards the rows are recoloured, since added
// visitors may now be found as members, and the list is reloaded in full.
void frmNames::cmdAddVisitors_Click() {
  if (txtEdit_->isVisible()) CommitEdit(0);
  Guarded("AddVisitors", "frmNames", Where::Form, [&] { AddVisitors(cells_); });
  for (int row = 0; row < static_cast<int>(cells_.size()); ++row) ColourRow(row);
  ShowPlayers("");
}

// The row is taken before the commit, and the cell is copied after it, so an open edit is
// included. A copy is passed in, and only the row's colour and details are refreshed.
void frmNames::cmdUpdatePlayer_Click() {
  int row = grdNames_->currentRow();
  if (txtEdit_->isVisible()) CommitEdit(0);
  NameCell cell = row >= 0 ? cells_[static_cast<std::size_t>(row)] : NameCell{};
  Guarded("cmdUpdatePlayer_Click", "frmNames", Where::Form, [&] { UpdateOnePlayer(cell); });
  if (row >= 0) {
    ColourRow(row);
    ShowDetails(row);
  }
}

}  // namespace marvolt
