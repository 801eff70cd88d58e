/*
 * Builds the movements library window with three tabs: a filterable list of library movements, a
 * table-card editor, and a description. The list keeps rows_ as ListLibraryMovements filled it.
 * Each item stores its one-based index into rows_, so sorting the view keeps the link that
 * SelectedRow and the row actions use. The editor tab drives editor_: the header lists are read
 * into it before cards are set up, ShowCard redraws the grid from it, and grid edits, round-one
 * cell exits, auto-numbering ticks and clipboard actions go back into it. showing_ marks redraws
 * and cursor moves made by the code, so the grid's change and cell signals are ignored while they
 * run.
 */
#include "setup/forms/frmMoveLibrary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "reports/forms/FlexGrid.h"
#include "reports/forms/frmFlex.h"
#include "reports/modFlex.h"

namespace marvolt {

namespace {

constexpr const char* kForm = "frmMoveLibrary";
// Column index of the set label in the card grid; columns 1 to 4 hold the N, S, E and W entries.
constexpr int kSetColumn = 5;  // Rd, N, S, E, W, Set

// A number that is not in the list gives index -1, which leaves the list with nothing chosen.
void SetComboNumber(QComboBox* c, int v) { c->setCurrentIndex(c->findText(QString::number(v))); }

// A set cell opens a drop-down of the set labels and an empty entry.
class SetLabelDelegate : public QStyledItemDelegate {
 public:
  // Keeps a reference to the window's editor, not a copy, so the choices follow its current header
  // and set-letter setting. The grid owns the delegate, and the grid is a child of the window that
  // holds the editor.
  SetLabelDelegate(const MoveEditor& editor, QObject* parent) : QStyledItemDelegate(parent), editor_(editor) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    box->setObjectName("cboSet");
    const MoveHeader& h = editor_.header;
    for (const std::string& label : SetLabelChoices(h.sets, h.boardsPerSet, editor_.setLetters))
      box->addItem(Q(label));
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    // A cell text that is not among the choices opens the list at its first entry. showPopup opens
    // the drop-down at once, so one click is enough.
    box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
    box->showPopup();
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText());
  }

 private:
  const MoveEditor& editor_;
};

}  // namespace

frmMoveLibrary::frmMoveLibrary(QWidget* parent) : MenuWindow(parent) {
  setObjectName(kForm);
  setWindowTitle("Movements Library");

  // ---- the list tab
  auto* lblHeading = new QLabel("Rainbow Movements may be generated from the Select Movement screen");
  lblHeading->setObjectName("lblHeading");
  QFont headingFont = lblHeading->font();
  headingFont.setBold(true);
  lblHeading->setFont(headingFont);
  cboPlayersIndex_ = new QComboBox;
  cboPlayersIndex_->setObjectName("cboPlayersIndex");
  cboPlayersIndex_->addItem("All");
  // Index 0 is "All"; each later index shows its player count, from 1 to kMaxPlayers.
  for (int p = 1; p <= kMaxPlayers; ++p) cboPlayersIndex_->addItem(QString::number(p));
  cboPlayersIndex_->setMinimumWidth(80);
  auto* filter = new QHBoxLayout;
  filter->addWidget(lblHeading);
  filter->addStretch(1);
  auto* lblPlayersIndex = new QLabel("&Players Index");
  lblPlayersIndex->setBuddy(cboPlayersIndex_);
  filter->addWidget(lblPlayersIndex);
  filter->addWidget(cboPlayersIndex_);

  lvwMovements_ = new QTreeWidget;
  lvwMovements_->setObjectName("lvwMovements");
  lvwMovements_->setRootIsDecorated(false);
  lvwMovements_->setAllColumnsShowFocus(true);
  lvwMovements_->setUniformRowHeights(true);
  lvwMovements_->setSelectionMode(QAbstractItemView::SingleSelection);
  QStringList headings;
  for (const std::string& h : LibraryListHeadings()) headings << Q(h);
  lvwMovements_->setHeaderLabels(headings);
  lvwMovements_->header()->setStretchLastSection(true);
  lvwMovements_->header()->setSectionsMovable(false);
  lvwMovements_->header()->setSectionsClickable(true);
  lvwMovements_->header()->setMinimumSectionSize(40);
  // The first eight columns size to their contents and the first seven headings are centred;
  // FillList centres the same seven columns in each row.
  for (int col = 0; col < 8; ++col) lvwMovements_->header()->setSectionResizeMode(col, QHeaderView::ResizeToContents);
  for (int col = 0; col < 7; ++col) lvwMovements_->headerItem()->setTextAlignment(col, Qt::AlignCenter);

  auto* listButtons = new QHBoxLayout;
  auto* cmdEdit = Button("cmdEdit", "Edit Movement");
  auto* cmdDelete = Button("cmdDelete", "Delete  Movement");
  auto* cmdPrintDescription = Button("cmdPrintDescription", "Print Description");
  auto* cmdPrintCards = Button("cmdPrintCards", "Print Table Cards");
  auto* cmdLinePrint = Button("cmdLinePrint", "LinePrinter Table Cards");
  auto* cmdPrintList = Button("cmdPrintList", "Print List of Movements");
  for (QPushButton* b : {cmdEdit, cmdDelete, cmdPrintDescription, cmdPrintCards, cmdLinePrint, cmdPrintList})
    listButtons->addWidget(b);
  listButtons->addStretch(1);

  auto* listTab = new QWidget;
  listTab->setObjectName("tabList");
  auto* listLayout = new QVBoxLayout(listTab);
  listLayout->addLayout(filter);
  listLayout->addWidget(lvwMovements_, 1);
  listLayout->addLayout(listButtons);

  // ---- the editing tab
  cboType_ = new QComboBox;
  cboType_->setObjectName("cboType");
  cboType_->addItems({"1 Winner", "4 Winner"});
  // Starts with no winner type chosen; ReadHeader then stores type 0.
  cboType_->setCurrentIndex(-1);
  cboPlayers_ = NumberList("cboPlayers", kEditMinPlayers, kEditMaxPlayers);
  cboTables_ = NumberList("cboTables", kEditMinTables, kEditMaxTables);
  cboRounds_ = NumberList("cboRounds", kEditMinRounds, kEditMaxRounds);
  cboSets_ = NumberList("cboSets", kEditMinSets, kEditMaxSets);
  cboBoardsPerSet_ = NumberList("cboBoardsPerSet", kEditMinBoardsPerSet, kEditMaxBoardsPerSet);
  chkSets_ = Tick("chkSets", "Sets");
  chkSets_->setToolTip("Label the board sets Set A, Set B ... instead of their board numbers");

  auto* headerBox = new QGroupBox("Movement");
  auto* headerForm = new QFormLayout(headerBox);
  headerForm->addRow("&Winners", cboType_);
  headerForm->addRow("Pla&yers", cboPlayers_);
  headerForm->addRow("&Tables", cboTables_);
  headerForm->addRow("R&ounds", cboRounds_);
  headerForm->addRow("Number of S&ets", cboSets_);
  headerForm->addRow("&Boards in a Set*", cboBoardsPerSet_);
  auto* note = new QLabel("* Can change at run time");
  note->setObjectName("lblRunTime");
  headerForm->addRow(note);
  headerForm->addRow(chkSets_);

  cmdSetCards_ = Button("cmdSetCards", "Set Table Cards");
  cmdSetCards_->setDefault(true);
  cmdPrevious_ = Button("cmdPrevious", "Previous Table Card");
  auto* cmdRestart = Button("cmdRestart", "Restart");
  auto* cmdAdd = Button("cmdAdd", "Add New User Movement");
  auto* editButtons = new QVBoxLayout;
  for (QPushButton* b : {cmdSetCards_, cmdPrevious_, cmdRestart, cmdAdd}) editButtons->addWidget(b);

  auto* left = new QVBoxLayout;
  left->addWidget(headerBox);
  left->addLayout(editButtons);
  left->addStretch(1);

  lblTable_ = new QLabel;
  lblTable_->setObjectName("lblTable");
  QFont tableFont = lblTable_->font();
  tableFont.setBold(true);
  tableFont.setPointSize(tableFont.pointSize() + 2);
  lblTable_->setFont(tableFont);
  msgMoveCard_ = new QTableWidget(0, 6);
  msgMoveCard_->setObjectName("msgMoveCard");
  msgMoveCard_->setHorizontalHeaderLabels({"Rd", "N", "S", "E", "W", "Set"});
  msgMoveCard_->verticalHeader()->setVisible(false);
  msgMoveCard_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  msgMoveCard_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  msgMoveCard_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Only the set column uses the drop-down editor; the other cells edit as plain text.
  msgMoveCard_->setItemDelegateForColumn(kSetColumn, new SetLabelDelegate(editor_, msgMoveCard_));
  msgMoveCard_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Fixed widths: five narrow columns of 48 and a set column of 90. The width limits add room for
  // the frame and scroll bar.
  for (int col = 0; col < 5; ++col) msgMoveCard_->setColumnWidth(col, 48);
  msgMoveCard_->setColumnWidth(kSetColumn, 90);
  msgMoveCard_->setMinimumWidth(48 * 5 + 90 + 24);
  msgMoveCard_->setMaximumWidth(48 * 5 + 90 + 40);
  // Lets eventFilter take the Delete key on the grid.
  msgMoveCard_->installEventFilter(this);
  auto* card = new QVBoxLayout;
  card->addWidget(lblTable_);
  card->addWidget(msgMoveCard_, 1);

  chkNSUp_ = Tick("chkNSUp", "Up");
  chkNSDown_ = Tick("chkNSDown", "Down");
  chkNSCopy_ = Tick("chkNSCopy", "Copy");
  chkEWUp_ = Tick("chkEWUp", "Up");
  chkEWDown_ = Tick("chkEWDown", "Down");
  chkEWCopy_ = Tick("chkEWCopy", "Copy");
  fraAutoNumber_ = new QGroupBox("Auto-numbering from round 1");
  fraAutoNumber_->setObjectName("fraAutoNumber");
  auto* autoLayout = new QVBoxLayout(fraAutoNumber_);
  auto* nsBox = new QGroupBox("NS");
  auto* nsLayout = new QVBoxLayout(nsBox);
  for (QCheckBox* c : {chkNSUp_, chkNSDown_, chkNSCopy_}) nsLayout->addWidget(c);
  auto* ewBox = new QGroupBox("EW");
  auto* ewLayout = new QVBoxLayout(ewBox);
  for (QCheckBox* c : {chkEWUp_, chkEWDown_, chkEWCopy_}) ewLayout->addWidget(c);
  autoLayout->addWidget(nsBox);
  autoLayout->addWidget(ewBox);
  auto* right = new QVBoxLayout;
  right->addWidget(fraAutoNumber_);
  right->addStretch(1);

  txtName_ = new QLineEdit;
  txtName_->setObjectName("txtName");
  txtName_->setPlaceholderText("[Reference] Description");
  auto* nameRow = new QHBoxLayout;
  auto* lblName = new QLabel("&Name");
  lblName->setBuddy(txtName_);
  nameRow->addWidget(lblName);
  nameRow->addWidget(txtName_, 1);

  auto* editBody = new QHBoxLayout;
  editBody->addLayout(left);
  editBody->addSpacing(12);
  editBody->addLayout(card);
  editBody->addSpacing(12);
  editBody->addLayout(right);
  editBody->addStretch(1);

  auto* editTab = new QWidget;
  editTab->setObjectName("tabEdit");
  auto* editLayout = new QVBoxLayout(editTab);
  editLayout->addLayout(nameRow);
  editLayout->addLayout(editBody, 1);

  // ---- the description tab
  lblDescriptionHeading_ = new QLabel;
  lblDescriptionHeading_->setObjectName("lblDescriptionHeading");
  lblDescriptionHeading_->setFont(headingFont);
  txtDescription_ = new QPlainTextEdit;
  txtDescription_->setObjectName("txtDescription");
  auto* descriptionTab = new QWidget;
  descriptionTab->setObjectName("tabDescription");
  auto* descriptionLayout = new QVBoxLayout(descriptionTab);
  descriptionLayout->addWidget(lblDescriptionHeading_);
  descriptionLayout->addWidget(new QLabel("Description written to the movement manual when the movement is added:"));
  descriptionLayout->addWidget(txtDescription_, 1);

  tabLibrary_ = new QTabWidget;
  tabLibrary_->setObjectName("tabLibrary");
  tabLibrary_->addTab(listTab, "Movements");
  tabLibrary_->addTab(editTab, "Table Cards");
  tabLibrary_->addTab(descriptionTab, "Description");

  auto* cmdReturn = Button("cmdReturn", "Return to Main Menu");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(cmdReturn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabLibrary_, 1);
  layout->addLayout(bottom);
  resize(960, 640);

  connect(cboPlayersIndex_, &QComboBox::currentIndexChanged, this, [this] { FillList(); });
  connect(lvwMovements_->header(), &QHeaderView::sectionClicked, this, [this](int col) {
    // Sorted as text; another click on the same heading reverses the order.
    sortDescending_ = col == sortColumn_ ? !sortDescending_ : false;
    sortColumn_ = col;
    lvwMovements_->sortItems(col, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
  });
  connect(lvwMovements_, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });
  connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
  connect(cmdPrintDescription, &QPushButton::clicked, this, [this] { cmdPrintDescription_Click(); });
  connect(cmdPrintCards, &QPushButton::clicked, this, [this] { cmdPrintCards_Click(); });
  connect(cmdLinePrint, &QPushButton::clicked, this, [this] { cmdLinePrint_Click(); });
  connect(cmdPrintList, &QPushButton::clicked, this, [this] { cmdPrintList_Click(); });
  connect(cmdSetCards_, &QPushButton::clicked, this, [this] { cmdSetCards_Click(); });
  connect(cmdPrevious_, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
  connect(cmdRestart, &QPushButton::clicked, this, [this] { cmdRestart_Click(); });
  connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
  connect(cmdReturn, &QPushButton::clicked, this, [this] { cmdReturn_Click(); });
  connect(chkSets_, &QCheckBox::toggled, this, [this](bool on) {
    // The editor's set-letter flag is changed before the card is redrawn, so ShowCard shows the
    // new set labels.
    editor_.setLetters = on;
    ShowCard();
  });
  for (QCheckBox* c : {chkNSUp_, chkNSDown_, chkNSCopy_, chkEWUp_, chkEWDown_, chkEWCopy_})
    connect(c, &QCheckBox::clicked, this, [this, c] { AutoNumber_Click(c); });
  connect(msgMoveCard_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { msgMoveCard_Changed(item); });
  connect(msgMoveCard_, &QTableWidget::currentCellChanged, this,
          [this](int, int, int previousRow, int previousColumn) { msgMoveCard_Leave(previousRow, previousColumn); });
  connect(msgMoveCard_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // Outside editing, the grid has no menu.
    if (!editor_.Editing()) return;
    QMenu menu(this);
    QAction* cut = menu.addAction("Cut");
    QAction* copy = menu.addAction("Copy");
    QAction* paste = menu.addAction("Paste");
    QAction* chosen = menu.exec(msgMoveCard_->viewport()->mapToGlobal(at));
    if (chosen == cut) FlexClipCut(*msgMoveCard_);
    if (chosen == copy) FlexClipCopy(*msgMoveCard_);
    if (chosen == paste) FlexClipPaste(*msgMoveCard_);
    ShowCard();  // the round numbers stay whatever the clipboard did
  });
  // A click on a set cell opens its drop-down at once.
  connect(msgMoveCard_, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (col == kSetColumn && editor_.Editing()) msgMoveCard_->editItem(msgMoveCard_->item(row, col));
  });
  connect(tabLibrary_, &QTabWidget::currentChanged, this, [this](int index) {
    // The description heading repeats the name box, refreshed each time that tab is chosen.
    if (tabLibrary_->widget(index)->objectName() == "tabDescription") lblDescriptionHeading_->setText(txtName_->text());
  });

  // Tab order on the edit tab: the name, the header lists, Set Table Cards, then the grid.
  setTabOrder(cboPlayersIndex_, lvwMovements_);
  setTabOrder(txtName_, cboType_);
  setTabOrder(cboType_, cboPlayers_);
  setTabOrder(cboPlayers_, cboTables_);
  setTabOrder(cboTables_, cboRounds_);
  setTabOrder(cboRounds_, cboSets_);
  setTabOrder(cboSets_, cboBoardsPerSet_);
  setTabOrder(cboBoardsPerSet_, cmdSetCards_);
  setTabOrder(cmdSetCards_, msgMoveCard_);

  Form_Load();
}

frmMoveLibrary::~frmMoveLibrary() {
  // Cuts these objects' connections to this window before its members are destroyed, so no signal
  // they send while being torn down reaches a handler here.
  for (QObject* o : std::initializer_list<QObject*>{msgMoveCard_, lvwMovements_, cboPlayersIndex_, tabLibrary_, chkSets_})
    o->disconnect(this);
}

void frmMoveLibrary::Form_Load() {
  Guarded("Form_Load", kForm, Where::Form, [&] {
    // The saved set-letter setting is shown and copied into the editor before the first card is
    // drawn.
    chkSets_->setChecked(ReadSetLettersSetting());
    editor_.setLetters = chkSets_->isChecked();
    // The window opens with a fresh editor, the header lists enabled and no card being edited.
    editor_.Reset();
    ShowEditing(false);
    FillList();
  });
}

void frmMoveLibrary::FillList() {
  rows_.clear();
  lvwMovements_->clear();
  // "All", or no choice at all, passes 0 players; any other entry passes its number.
  const int players = cboPlayersIndex_->currentIndex() <= 0 ? 0 : cboPlayersIndex_->currentText().toInt();
  // A damaged library file is reported; the rows read before it are still listed.
  Guarded("ListMovements", kForm, Where::Form, [&] { ListLibraryMovements(players, &rows_); });
  for (size_t i = 0; i < rows_.size(); ++i) {
    QStringList texts;
    for (const std::string& t : LibraryRowTexts(rows_[i])) texts << Q(t);
    auto* item = new QTreeWidgetItem(texts);
    // One-based index into rows_, so 0 from SelectedRow can mean that nothing is chosen. The index
    // survives any sort of the view.
    item->setData(0, Qt::UserRole, static_cast<int>(i) + 1);
    for (int col = 0; col < 7; ++col) item->setTextAlignment(col, Qt::AlignCenter);
    lvwMovements_->addTopLevelItem(item);
  }
  // A new list is unsorted, so the next click on any heading sorts it ascending.
  sortColumn_ = -1;
  lvwMovements_->setCurrentItem(nullptr);
  lvwMovements_->clearSelection();
}

int frmMoveLibrary::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = lvwMovements_->selectedItems();
  // No selection gives 0; the row actions are called with that value.
  if (selected.isEmpty()) return 0;
  return selected.first()->data(0, Qt::UserRole).toInt();
}

// ---- the list's row actions

void frmMoveLibrary::cmdEdit_Click() {
  Guarded("cmdEdit_Click", kForm, Where::Form, [&] {
    const bool loaded = EditLibraryMovement(editor_, rows_, SelectedRow());
    // A refused movement has still reset the editor.
    ShowHeader();
    ShowEditing(editor_.Editing());
    if (!loaded) return;
    txtName_->setText(Q(editor_.name));
    txtDescription_->setPlainText(Q(editor_.description));
    tabLibrary_->setCurrentWidget(findChild<QWidget*>("tabEdit"));
    // The cursor starts on round 1, column N, of the first card.
    GoToRoundOne();
    msgMoveCard_->setFocus();
  });
}

void frmMoveLibrary::cmdDelete_Click() {
  Guarded("cmdDelete_Click", kForm, Where::Form, [&] {
    // The list is rebuilt only after a real deletion, so indexes in rows_ stay in step with the
    // view.
    if (DeleteLibraryMovement(rows_, SelectedRow()) == DeleteOutcome::Deleted) FillList();
  });
}

void frmMoveLibrary::cmdPrintDescription_Click() {
  Guarded("cmdPrintDescription_Click", kForm, Where::Form, [&] { PrintMovementDescription(rows_, SelectedRow()); });
}

void frmMoveLibrary::cmdPrintCards_Click() {
  Guarded("cmdPrintCards_Click", kForm, Where::Form, [&] {
    Movement m;
    if (!ReadSelectedMovement(rows_, SelectedRow(), m)) return;
    // SelectedRow is one-based: row 1 is rows_[0].
    const MovementRow& row = rows_[static_cast<size_t>(SelectedRow() - 1)];
    frmFlex::ShowTable(MoveCardsGrid(m, row.players, 1, row.description));
  });
}

void frmMoveLibrary::cmdLinePrint_Click() {
  Guarded("cmdLinePrint_Click", kForm, Where::Form, [&] { LinePrintTableCards(rows_, SelectedRow()); });
}

void frmMoveLibrary::cmdPrintList_Click() {
  Guarded("cmdPrintList_Click", kForm, Where::Form, [&] {
    // The list as it is shown, sorted or not.
    std::vector<MovementRow> shown;
    for (int i = 0; i < lvwMovements_->topLevelItemCount(); ++i)
      shown.push_back(rows_[static_cast<size_t>(lvwMovements_->topLevelItem(i)->data(0, Qt::UserRole).toInt() - 1)]);
    frmFlex::ShowTable(MovementsListFlex(shown));
  });
}

// ---- the editor

void frmMoveLibrary::ReadHeader() {
  MoveHeader& h = editor_.header;
  // List index 0 stores type 3, index 1 stores type 4, and no choice stores 0; ShowHeader maps
  // them back the same way.
  h.type = cboType_->currentIndex() < 0 ? 0 : (cboType_->currentIndex() == 0 ? 3 : 4);
  h.players = ComboNumber(cboPlayers_);
  h.tables = ComboNumber(cboTables_);
  h.rounds = ComboNumber(cboRounds_);
  h.sets = ComboNumber(cboSets_);
  h.boardsPerSet = ComboNumber(cboBoardsPerSet_);
}

void frmMoveLibrary::ShowHeader() {
  const MoveHeader& h = editor_.header;
  cboType_->setCurrentIndex(h.type == 3 ? 0 : h.type == 4 ? 1 : -1);
  SetComboNumber(cboPlayers_, h.players);
  SetComboNumber(cboTables_, h.tables);
  SetComboNumber(cboRounds_, h.rounds);
  SetComboNumber(cboSets_, h.sets);
  SetComboNumber(cboBoardsPerSet_, h.boardsPerSet);
}

void frmMoveLibrary::ShowEditing(bool editing) {
  for (QComboBox* c : {cboType_, cboPlayers_, cboTables_, cboRounds_, cboSets_, cboBoardsPerSet_})
    c->setEnabled(!editing);
  // The same button sets up the cards and then, once editing, steps to the next card.
  cmdSetCards_->setText(editing ? "Next Table Card" : "Set Table Cards");
  cmdPrevious_->setVisible(editing);
  fraAutoNumber_->setVisible(editing);
  msgMoveCard_->setEnabled(editing);
  ShowCard();
}

void frmMoveLibrary::ShowCard() {
  const MoveCardDisplay d = editor_.DisplayMoveCard();
  showing_ = true;
  lblTable_->setText(Q(d.caption));
  // Shrinking the row count drops the surplus rows. Rows that are added get their items from put
  // below.
  msgMoveCard_->setRowCount(static_cast<int>(d.rounds.size()));
  // Cells are rewritten in place: this runs from the grid's own change signal, while the item
  // that changed is still in use.
  auto put = [this](int row, int col, const std::string& text, bool editable) {
    QTableWidgetItem* item = msgMoveCard_->item(row, col);
    if (!item) {
      item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignCenter);
      // Flags are set only when a cell is first created: the round column stays enabled but cannot
      // be selected or edited, and the other columns keep the default flags.
      if (!editable) item->setFlags(Qt::ItemIsEnabled);
      msgMoveCard_->setItem(row, col, item);
    }
    item->setText(Q(text));
  };
  for (int r = 0; r < static_cast<int>(d.rounds.size()); ++r) {
    const MoveCardRound& round = d.rounds[static_cast<size_t>(r)];
    // The round number is the row plus one, rewritten every time; clipboard actions cannot change
    // it.
    put(r, 0, std::to_string(r + 1), false);
    for (int s = 0; s < 4; ++s) put(r, s + 1, round.players[static_cast<size_t>(s)], true);
    put(r, kSetColumn, round.set, true);
  }
  showing_ = false;
}

void frmMoveLibrary::GoToRoundOne() {
  // The cursor is put there, not moved by the director: the cell it came from (on the card that
  // was shown before) is not left in the sense of the auto-numbering.
  showing_ = true;
  // Column 1 is N in round 1.
  msgMoveCard_->setCurrentCell(0, 1);
  showing_ = false;
}

void frmMoveLibrary::msgMoveCard_Changed(QTableWidgetItem* item) {
  // Ignores the changes that ShowCard makes itself, and any change made while no card is being
  // edited.
  if (showing_ || !editor_.Editing()) return;
  // Row 0 is round 1.
  const int round = item->row() + 1;
  if (item->column() == kSetColumn) {
    editor_.ChooseSet(round, S(item->text()));
    ShowCard();  // round 1 fills the later rounds; a label that is no set is cleared
  } else if (item->column() >= 1 && item->column() <= 4) {
    // Entries in N to W go to the editor without a redraw; the grid already shows the typed text.
    editor_.SetCell(round, item->column(), S(item->text()));
  }
}

void frmMoveLibrary::msgMoveCard_Leave(int previousRow, int previousColumn) {
  // Acts only when the cursor leaves an N to W cell in round 1, moved by the user rather than by
  // the code.
  if (showing_ || !editor_.Editing() || previousRow != 0 || previousColumn < 1 || previousColumn > 4) return;
  const std::string problem = editor_.LeaveRoundOneCell(previousColumn);
  if (!problem.empty()) {
    // On a problem the card is not redrawn, so the cell keeps what was typed.
    MsgBox(problem);
    return;
  }
  ShowCard();
}

void frmMoveLibrary::AutoNumber_Click(QCheckBox* ticked) {
  const bool ns = ticked == chkNSUp_ || ticked == chkNSDown_ || ticked == chkNSCopy_;
  QCheckBox* up = ns ? chkNSUp_ : chkEWUp_;
  QCheckBox* down = ns ? chkNSDown_ : chkEWDown_;
  QCheckBox* copy = ns ? chkNSCopy_ : chkEWCopy_;
  // One way per direction: ticking one clears the other two.
  if (ticked->isChecked())
    for (QCheckBox* c : {up, down, copy})
      if (c != ticked) c->setChecked(false);
  // Example: ticking NS Down while NS Up is ticked clears Up and gives Down. Unticking the only
  // ticked box gives None.
  const AutoNumber mode = up->isChecked()     ? AutoNumber::Up
                          : down->isChecked() ? AutoNumber::Down
                          : copy->isChecked() ? AutoNumber::Copy
                                              : AutoNumber::None;
  (ns ? editor_.autoNS : editor_.autoEW) = mode;
}

void frmMoveLibrary::cmdSetCards_Click() {
  Guarded("cmdSetCards_Click", kForm, Where::Form, [&] {
    // While editing, the button moves to the next card. The grid is redrawn only when
    // NextTableCard reports a move, but the cursor always goes back to round 1.
    if (editor_.Editing()) {
      if (editor_.NextTableCard()) ShowCard();
      GoToRoundOne();
      return;
    }
    // The header lists are copied into the editor first; SetupMoveCard checks those values.
    ReadHeader();
    if (std::string problem = editor_.SetupMoveCard(); !problem.empty()) {
      MsgBox(problem);
      return;
    }
    ShowEditing(true);
    GoToRoundOne();
    msgMoveCard_->setFocus();
  });
}

void frmMoveLibrary::cmdPrevious_Click() {
  Guarded("cmdPrevious_Click", kForm, Where::Form, [&] {
    if (editor_.PreviousTableCard()) ShowCard();
    GoToRoundOne();
  });
}

void frmMoveLibrary::cmdRestart_Click() {
  Guarded("cmdRestart_Click", kForm, Where::Form, [&] {
    // Returns to the header only when Restart reports that editing ended.
    if (editor_.Restart()) ShowEditing(false);
  });
}

void frmMoveLibrary::cmdAdd_Click() {
  Guarded("cmdAdd_Click", kForm, Where::Form, [&] {
    // The name and description are taken from the controls only at this point; the editor holds no
    // copy of them before.
    editor_.name = S(txtName_->text());
    editor_.description = S(txtDescription_->toPlainText());
    // The list is refreshed after an add, so the new movement appears under the current filter.
    if (AddNewUserMovement(editor_) == AddOutcome::Added) FillList();
  });
}

void frmMoveLibrary::cmdReturn_Click() {
  // The set-letter choice is saved on leaving; the window is left even when saving fails.
  Guarded("cmdReturn_Click", kForm, Where::Form, [&] { StoreSetLettersSetting(chkSets_->isChecked()); });
  Leave();
}

bool frmMoveLibrary::eventFilter(QObject* watched, QEvent* event) {
  if (watched == msgMoveCard_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && editor_.Editing()) {
    FlexClipDelete(*msgMoveCard_);
    ShowCard();
    // Deleting clears the selected cells through FlexClipDelete, and the card is redrawn.
    // Consuming the key keeps the grid's own handling out; when no card is being edited, the key
    // passes on.
    return true;
  }
  return MenuWindow::eventFilter(watched, event);
}

}  // namespace marvolt
