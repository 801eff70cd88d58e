/*
 * Chooses a movement for the open event and the options it is played with. The player count and
 * the Standard/Club filter feed ListSelectMovements, which fills rows_. Each list item matches the
 * rows_ record at the same index, and SelectedRow reports that position counted from 1, with 0 for
 * none. Picking a row asks PresetMove for boards, low board, rounds and winners and enables the
 * options; OK passes rows_, the row, Choice() and Filter() to SelectMovementOK and closes only
 * when it reports the movement stored. The card buttons build the movement through SetMovement
 * without storing it.
 */
#include "setup/forms/frmSelectMovement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printing.h"
#include "platform/qt/Controls.h"
#include "platform/qt/FormPosition.h"
#include "reports/forms/frmFlex.h"
#include "reports/modFlex.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

// The object name, which is also the form name given to Guarded in each error report.
constexpr const char* kForm = "frmSelectMovement";

// Shows a number; one the list does not offer (a movement stored from the command line) is added
// so the screen shows what the event holds.
void SetComboNumber(QComboBox* c, int v) {
  int i = c->findText(QString::number(v));
  if (i < 0) {
    // A combo without the value gains it as its last item, and that item is then chosen.
    c->addItem(QString::number(v));
    i = c->count() - 1;
  }
  c->setCurrentIndex(i);
}

}  // namespace

frmSelectMovement::frmSelectMovement(QWidget* parent) : QDialog(parent) {
  setObjectName(kForm);
  setSizeGripEnabled(true);

  cboPlayers_ = NumberList("cboPlayers", kMinPlayersChoice, kMaxPlayersChoice);
  optStandard_ = new QRadioButton("Standard");
  optStandard_->setObjectName("optStandard");
  optStandardClub_ = new QRadioButton("Standard + Club");
  optStandardClub_->setObjectName("optStandardClub");
  optClub_ = new QRadioButton("Club");
  optClub_->setObjectName("optClub");

  auto* top = new QHBoxLayout;
  auto* playersBox = new QGroupBox("Players");
  auto* playersLayout = new QHBoxLayout(playersBox);
  cboPlayers_->setMinimumWidth(70);
  playersLayout->addWidget(cboPlayers_);
  top->addWidget(playersBox);
  auto* filterBox = new QGroupBox("Movements");
  auto* filterLayout = new QHBoxLayout(filterBox);
  filterLayout->addWidget(optStandard_);
  filterLayout->addWidget(optStandardClub_);
  filterLayout->addWidget(optClub_);
  top->addWidget(filterBox);
  top->addStretch(1);

  lvwMovements_ = new QTreeWidget;
  lvwMovements_->setObjectName("lvwMovements");
  lvwMovements_->setRootIsDecorated(false);
  lvwMovements_->setAllColumnsShowFocus(true);
  lvwMovements_->setUniformRowHeights(true);
  lvwMovements_->setSelectionMode(QAbstractItemView::SingleSelection);
  lvwMovements_->setHeaderLabels({"Pl", "Index", "Tb", "Bd", "St", "Rd", "M ", "S ", "Ref",
                                  "Description:  Refs: M=Manning    F=Farrington"});
  lvwMovements_->header()->setStretchLastSection(true);
  lvwMovements_->header()->setSectionsMovable(false);
  // Room between the short number columns, so they do not read as one run of digits.
  lvwMovements_->header()->setMinimumSectionSize(40);
  // The nine number and code columns fit their contents; the description column takes the
  // remaining width.
  for (int col = 0; col < 9; ++col) lvwMovements_->header()->setSectionResizeMode(col, QHeaderView::ResizeToContents);
  // The header labels of the first eight columns are centred, matching the cells ListRows centres.
  for (int col = 0; col < 8; ++col) lvwMovements_->headerItem()->setTextAlignment(col, Qt::AlignCenter);

  cboBoards_ = NumberList("cboBoards", kMinBoardsChoice, kMaxBoardsChoice);
  cboLowBoard_ = NumberList("cboLowBoard", kMinLowBoardChoice, kMaxLowBoardChoice);
  cboRounds_ = NumberList("cboRounds", kMinRoundsChoice, kMaxRoundsChoice);
  cboArrowSwitch_ = new QComboBox;
  cboArrowSwitch_->setObjectName("cboArrowSwitch");
  for (const std::string& s : ArrowSwitchChoices()) cboArrowSwitch_->addItem(QString::fromStdString(s));
  txtWinners_ = new QLineEdit;
  txtWinners_->setObjectName("txtWinners");
  txtWinners_->setReadOnly(true);
  txtWinners_->setFocusPolicy(Qt::NoFocus);
  txtWinners_->setMaximumWidth(60);
  chkPrimeSwitch_ = new QCheckBox(
      "S/E switch in Prime Move.Applies to first listed movement. NB You must set Rounds = 2 x Tables");
  chkPrimeSwitch_->setObjectName("chkPrimeSwitch");

  auto* optionsBox = new QGroupBox("Options");
  auto* options = new QFormLayout(optionsBox);
  options->addRow("&Boards", cboBoards_);
  options->addRow("&Low Board", cboLowBoard_);
  options->addRow("&Rounds", cboRounds_);
  options->addRow("&Arrow Switch", cboArrowSwitch_);
  options->addRow("Winners", txtWinners_);

  txtDescription_ = new QPlainTextEdit;
  txtDescription_->setObjectName("txtDescription");
  txtDescription_->setReadOnly(true);
  auto* descriptionBox = new QGroupBox("Description");
  auto* descriptionLayout = new QVBoxLayout(descriptionBox);
  descriptionLayout->addWidget(txtDescription_);

  auto* middle = new QHBoxLayout;
  middle->addWidget(optionsBox);
  middle->addWidget(descriptionBox, 1);

  cmdShowCards_ = new QPushButton("Show Table Cards");
  cmdShowCards_->setObjectName("cmdShowCards");
  cmdPrintCards_ = new QPushButton("Print Table Cards");
  cmdPrintCards_->setObjectName("cmdPrintCards");
  cmdOK_ = new QPushButton("OK");
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton("Cancel");
  cmdCancel_->setObjectName("cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdShowCards_);
  buttons->addWidget(cmdPrintCards_);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(lvwMovements_, 3);
  layout->addLayout(middle, 2);
  layout->addWidget(chkPrimeSwitch_);
  layout->addLayout(buttons);
  resize(900, 620);

  // Tab order runs from the player count through the list and the options to OK and Cancel. Of the
  // filter buttons, only optStandard_ is placed in this chain.
  setTabOrder(cboPlayers_, optStandard_);
  setTabOrder(optStandard_, lvwMovements_);
  setTabOrder(lvwMovements_, cboBoards_);
  setTabOrder(cboBoards_, cboLowBoard_);
  setTabOrder(cboLowBoard_, cboRounds_);
  setTabOrder(cboRounds_, cboArrowSwitch_);
  setTabOrder(cboArrowSwitch_, chkPrimeSwitch_);
  setTabOrder(chkPrimeSwitch_, cmdOK_);
  setTabOrder(cmdOK_, cmdCancel_);

  // A new player count lists the movements again, which also clears the chosen row and the
  // options.
  connect(cboPlayers_, &QComboBox::currentIndexChanged, this, [this] { ListRows(); });
  for (QRadioButton* o : {optStandard_, optStandardClub_, optClub_})
    connect(o, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ListRows();
    });
  // Arrow keys choose a row as well as the mouse does.
  connect(lvwMovements_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) lvwMovements_Click(item);
  });
  // A click on the row already chosen changes nothing current, yet must propose its options again
  // (a click on another row runs twice, to the same effect).
  connect(lvwMovements_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (item) lvwMovements_Click(item);
  });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdShowCards_, &QPushButton::clicked, this, [this] { cmdShowCards_Click(); });
  connect(cmdPrintCards_, &QPushButton::clicked, this, [this] { cmdPrintCards_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, &frmSelectMovement::reject);

  // Form_Load runs after every connection is made, so the values it sets reach the handlers above,
  // except where loading_ holds ListRows back.
  Form_Load();
}

void frmSelectMovement::Form_Load() {
  // While loading_ is set, restoring the filter does not list rows, because the player count is
  // not yet the event's.
  loading_ = true;
  Guarded("Form_Load", kForm, Where::Form, [&] {
    RestoreFormPosition(this);
    const std::string title = EventTitle();
    setWindowTitle(title.empty() ? QString("Select Movement") : QString::fromStdString(title));
    switch (ReadMovementFilterSetting()) {
      case MovementFilter::Standard: optStandard_->setChecked(true); break;
      case MovementFilter::StandardClub: optStandardClub_->setChecked(true); break;
      case MovementFilter::Club: optClub_->setChecked(true); break;
    }
    chkPrimeSwitch_->setChecked(ReadPrimeSwitchSetting());
    // The options stay blank and disabled until a movement row is chosen.
    ResetOptions(false);
  });
  loading_ = false;

  Guarded("Form_Load", kForm, Where::Form, [&] {
    const int n = CurrentEvent();
    // Without an open event, or for a new one, the screen opens with no movement chosen.
    if (n < 1) return;
    const EventRecord& e = Events(n);
    if (e.EventKind == kKindNew) return;
    SetComboNumber(cboPlayers_, e.PlayerCount);  // lists the movements
    const int row = StoredMovementRow(e, rows_);
    if (row < 1) return;  // the list no longer holds that movement: choose again
    // Making the row current runs lvwMovements_Click through currentItemChanged, which proposes
    // the preset options. The stored low board, boards and rounds are set after it, so they
    // replace the presets.
    lvwMovements_->setCurrentItem(lvwMovements_->topLevelItem(row - 1));
    SetComboNumber(cboLowBoard_, e.FirstBoard);
    // Boards are a count: FirstBoard 1 and LastBoard 24 give 24.
    SetComboNumber(cboBoards_, e.LastBoard - e.FirstBoard + 1);
    SetComboNumber(cboRounds_, e.RoundCount);
  });
}

MovementFilter frmSelectMovement::Filter() const {
  // Club is tested before Standard + Club, and Standard is also the answer when no button is
  // checked.
  if (optClub_->isChecked()) return MovementFilter::Club;
  if (optStandardClub_->isChecked()) return MovementFilter::StandardClub;
  return MovementFilter::Standard;
}

void frmSelectMovement::ListRows() {
  // Skipped while loading_ is set; Form_Load lists the rows once it restores the player count.
  if (loading_) return;
  rows_.clear();
  lvwMovements_->clear();
  // Without a positive player count the list stays empty.
  const int players = ComboNumber(cboPlayers_);
  if (players > 0) {
    // A damaged library file is reported; the rows read before it are still offered.
    Guarded("ListMovements", kForm, Where::Form, [&] { ListSelectMovements(players, Filter(), &rows_); });
  }
  // Prime rows show no index. Items are added in rows_ order, so list position and rows_ index
  // agree.
  for (const MovementRow& r : rows_) {
    auto* item = new QTreeWidgetItem(
        QStringList{QString::number(r.players), r.prime ? QString() : QString::number(r.index),
                    QString::number(r.tables), QString::number(r.boards), QString::number(r.boardsPerSet),
                    QString::number(r.rounds), QString::fromStdString(r.type), QString::fromStdString(r.standard),
                    QString::fromStdString(r.reference), QString::fromStdString(r.description)});
    for (int col = 0; col < 8; ++col) item->setTextAlignment(col, Qt::AlignCenter);
    lvwMovements_->addTopLevelItem(item);
  }
  {
    // The selection is cleared with signals blocked, so no click handler runs. The options are
    // then reset and disabled, as for a fresh list.
    const QSignalBlocker block(lvwMovements_);
    lvwMovements_->setCurrentItem(nullptr);
    lvwMovements_->clearSelection();
  }
  txtDescription_->clear();
  ResetOptions(false);
}

// Blanks the three number combos with index -1, enables or disables them and the card buttons, and
// clears the winners box. The prime switch is always disabled here; only lvwMovements_Click turns
// it back on, when the preset allows it.
void frmSelectMovement::ResetOptions(bool enable) {
  for (QComboBox* c : {cboBoards_, cboLowBoard_, cboRounds_}) {
    c->setCurrentIndex(-1);
    c->setEnabled(enable);
  }
  txtWinners_->clear();
  cmdShowCards_->setEnabled(enable);
  cmdPrintCards_->setEnabled(enable);
  chkPrimeSwitch_->setEnabled(false);
}

// Counted from 1: the third row gives 3, and no selection gives 0.
int frmSelectMovement::SelectedRow() const {
  const QList<QTreeWidgetItem*> selected = lvwMovements_->selectedItems();
  if (selected.isEmpty()) return 0;
  return lvwMovements_->indexOfTopLevelItem(selected.first()) + 1;
}

void frmSelectMovement::lvwMovements_Click(QTreeWidgetItem* item) {
  Guarded("lvwMovements_Click", kForm, Where::Form, [&] {
    const int index = lvwMovements_->indexOfTopLevelItem(item);
    // A position with no matching record in rows_ changes nothing.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    const MovementRow& row = rows_[static_cast<size_t>(index)];
    // The options are reset and enabled before the preset values go in, so no value from the
    // previous row can remain.
    ResetOptions(true);
    const MovementPreset p = PresetMove(row);
    // SetComboNumber adds any preset value the combo does not list.
    SetComboNumber(cboLowBoard_, p.lowBoard);
    SetComboNumber(cboBoards_, p.boards);
    SetComboNumber(cboRounds_, p.rounds);
    txtWinners_->setText(QString::number(p.winners));
    // The prime switch is offered only when the preset says it is available; its tick is kept
    // either way.
    chkPrimeSwitch_->setEnabled(p.primeSwitchAvailable);
    txtDescription_->setPlainText(QString::fromStdString(MovementDescriptionText(row.reference)));
  });
}

MovementChoice frmSelectMovement::Choice() const {
  MovementChoice c;
  // Each number is read from the combo as shown, which may differ from the preset if the user
  // changed it.
  c.players = ComboNumber(cboPlayers_);
  c.boards = ComboNumber(cboBoards_);
  c.lowBoard = ComboNumber(cboLowBoard_);
  c.rounds = ComboNumber(cboRounds_);
  // The arrow switch is passed as its displayed text.
  c.arrowSwitch = cboArrowSwitch_->currentText().toStdString();
  c.primeSwitch = chkPrimeSwitch_->isChecked();
  return c;
}

void frmSelectMovement::cmdOK_Click() {
  const int n = CurrentEvent();
  // With no open event, OK does nothing and the screen stays open.
  if (n < 1) return;
  // SelectMovementOK shows its own messages and reports its own failures.
  if (SelectMovementOK(n, rows_, SelectedRow(), Choice(), Filter()) != SelectOutcome::Stored) return;
  // The position is stored only when the screen closes with a movement stored; otherwise the user
  // stays to correct the choice.
  StoreFormPosition(this);
  accept();
}

// Builds the selected movement for the card buttons and reports whether it could. A refusal from
// SetMovement is shown and gives false, as does a failure caught by Guarded.
bool frmSelectMovement::BuildForCards(BuiltMovement& built, std::string& description) {
  bool ok = false;
  Guarded("SetMovement", kForm, Where::Form, [&] {
    if (std::string problem = SetMovement(rows_, SelectedRow(), Choice(), built); !problem.empty()) {
      MsgBox(problem);
      return;
    }
    // SelectedRow counts from 1, hence the minus one to reach its rows_ record.
    description = rows_[static_cast<std::size_t>(SelectedRow() - 1)].description;
    ok = true;
  });
  return ok;
}

void frmSelectMovement::cmdShowCards_Click() {
  BuiltMovement built;
  std::string description;
  // Nothing is shown when the movement cannot be built; any message has already been given.
  if (!BuildForCards(built, description)) return;
  Guarded("cmdShowCards_Click", kForm, Where::Form, [&] {
    frmFlex::ShowTable(MoveCardsGrid(built.move, built.players, built.lowBoard, description));
  });
}

void frmSelectMovement::cmdPrintCards_Click() {
  BuiltMovement built;
  std::string description;
  if (!BuildForCards(built, description)) return;
  // The question comes after the build, so a refused choice is reported without first asking about
  // printing.
  if (MsgBox("Print the selected Movement Table Cards on the LinePrinter?", Buttons::YesNo, Icon::Question) !=
      Answer::Yes)
    return;
  Guarded("cmdPrintCards_Click", kForm, Where::Form, [&] {
    TextLayout layout;
    // The cards print in plain text, not bold.
    layout.bold = false;
    printing().PrintPages(MoveCardsPrint(built.move, built.players, built.lowBoard, description), layout,
                          "Movement");
  });
}

// Overriding reject saves the window position on Cancel, and also when the dialog is closed or
// Escape is pressed, since both of those call reject.
void frmSelectMovement::reject() {
  StoreFormPosition(this);
  QDialog::reject();
}

}  // namespace marvolt
