/*
 * A dialog that edits an event's masterpoint scale: scale, event type, boards, tables, club
 * factor, flags and three award grids. The constructor builds the widgets, stores the country in
 * form_ and calls Form_Load. Form_Load loads the event's MPScaleForm into form_, and ShowForm
 * copies it onto the widgets. FormFromScreen reads the widgets back over a copy of form_, so
 * fields with no widget, such as country, carry through. Every button builds a form from the
 * screen and hands it to a free function inside Guarded. form_ is not changed after loading, so
 * edits live only in the widgets until OK stores them.
 */
#include "masterpoints/forms/frmMPScale.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GridKeys.h"
#include "platform/qt/FormPosition.h"
#include "reports/forms/frmFlex.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

// This names the dialog's object and is passed to every Guarded call as the form.
constexpr const char* kForm = "frmMPScale";

QStringList Captions(const std::vector<std::string>& list) {
  QStringList l;
  for (const auto& s : list) l << Q(s);
  return l;
}

// Every cell gets an empty item here, so SetCell may call item(r, c) without a null check. The
// grid has no parent until a layout places it in its group box.
QTableWidget* Grid(const char* name, int rows, const std::vector<std::string>& columns) {
  auto* g = new QTableWidget(rows, static_cast<int>(columns.size()));
  g->setObjectName(name);
  g->setHorizontalHeaderLabels(Captions(columns));
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setTabKeyNavigation(true);
  GridKeys(g);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < g->columnCount(); ++c) g->setItem(r, c, new QTableWidgetItem);
  // Rows as tall as a line of text and its margins, so the grids show more without scrolling.
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
  // Fixed rows stay at the default height, which keeps FitRows' sum equal to the drawn height.
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  return g;
}

// Sizes a grid to show every row without scrolling.
void FitRows(QTableWidget* g) {
  // The total is the header, one frame above and one below, plus every row. For example, a
  // 24-pixel header, a 1-pixel frame and three 22-pixel rows give 24 + 2 + 66 = 92.
  int height = g->horizontalHeader()->sizeHint().height() + 2 * g->frameWidth();
  for (int r = 0; r < g->rowCount(); ++r) height += g->rowHeight(r);
  g->setFixedHeight(height);
  // Every row already fits, so a scroll bar would only take width.
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// A missing item reads as "". SetCell has no such guard and relies on the items Grid created.
std::string Cell(const QTableWidget* g, int r, int c) {
  const QTableWidgetItem* item = g->item(r, c);
  return item ? S(item->text()) : std::string();
}
void SetCell(QTableWidget* g, int r, int c, const std::string& text) { g->item(r, c)->setText(Q(text)); }

}  // namespace

frmMPScale::frmMPScale(const std::string& country, QWidget* parent) : QDialog(parent) {
  setObjectName(kForm);
  setWindowTitle("MP Scale");

  // ShowForm and FormFromScreen work by index, so each list's order is the meaning of the form's
  // index fields.
  cboMPScale_ = List("cboMPScale", MPScaleList());
  cboMPEventType_ = List("cboMPEventType", MPEventTypeList());
  cboMPNumBoards_ = List("cboMPNumBoards", MPNumBoardsList());
  cboClubFactor_ = List("cboClubFactor", {"4", "5", "6"});
  txtMPNumTables_ = new QSpinBox;
  txtMPNumTables_->setObjectName("txtMPNumTables");
  txtMPNumTables_->setRange(0, kMaxMPTables);
  // A QSpinBox shows its special text at its minimum, so 0 tables displays as "Unused".
  txtMPNumTables_->setSpecialValueText("Unused");
  chkBluePointed_ = Tick("chkBluePointed", "Blue Pointed Event");
  chkStratified_ = Tick("chkStratified", "Stratified Event");
  lblClubFactor_ = new QLabel("Irish Club &Factor");
  lblClubFactor_->setObjectName("lblClubFactor");
  // The buddy lets the label's &F shortcut move focus to the combo.
  lblClubFactor_->setBuddy(cboClubFactor_);

  auto* details = new QFormLayout;
  details->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  details->addRow("Masterpoint &Scale", cboMPScale_);
  details->addRow("&Type of Event", cboMPEventType_);
  details->addRow("(Original/Override) &Number of Tables  (in 1st Qualifier for Pairs)", txtMPNumTables_);
  details->addRow("Total &Boards Played (Override)", cboMPNumBoards_);
  details->addRow(lblClubFactor_, cboClubFactor_);
  auto* flags = new QHBoxLayout;
  flags->addWidget(chkBluePointed_);
  flags->addWidget(chkStratified_);
  flags->addStretch(1);
  details->addRow("", flags);

  // The grids
  msgZeltanGP_ = Grid("msgZeltanGP", 3, GPColumnCaptions());
  msgZeltanGP_->setVerticalHeaderLabels(Captions(GPRowCaptions()));
  msgZeltanGP_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  FitRows(msgZeltanGP_);
  auto* zeltan = new QGroupBox("Zeltan Scale GP Rank Award");
  (new QVBoxLayout(zeltan))->addWidget(msgZeltanGP_);

  msgLocalAwards_ = Grid("msgLocalAwards", kLocalRows, {"AWARD"});
  msgLocalAwards_->setVerticalHeaderLabels(Captions(LocalRowCaptions()));
  msgLocalAwards_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  msgLocalAwards_->setToolTip(kLocalAwardsTip);
  FitRows(msgLocalAwards_);
  auto* local = new QGroupBox("Local Rank / Match Win Awards");
  (new QVBoxLayout(local))->addWidget(msgLocalAwards_);

  // This grid is not fitted. It gets stretch 1 in its box and can scroll, and its code uses three
  // columns.
  msgSPScale_ = Grid("msgSPScale", kSpecialScaleRows, SPColumnCaptions());
  msgSPScale_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  chkMPRoundUp_ = Tick("chkMPRoundUp", "Round Up to 0.25");
  auto* special = new QGroupBox("SP Scale GP Rank Award");
  auto* specialLayout = new QVBoxLayout(special);
  specialLayout->addWidget(msgSPScale_, 1);
  specialLayout->addWidget(chkMPRoundUp_);

  auto* leftGrids = new QVBoxLayout;
  leftGrids->addWidget(zeltan);
  leftGrids->addWidget(local);
  leftGrids->addStretch(1);
  auto* grids = new QHBoxLayout;
  // The two left grids get three parts of the width for every two given to the SP box.
  grids->addLayout(leftGrids, 3);
  grids->addWidget(special, 2);

  cmdPrintZeltan_ = Button("cmdPrintZeltan", "Print Zeltan Scale GP Rank Awards");
  cmdPrintSpecial_ = Button("cmdPrintSpecial", "Print Special Awards");
  auto* cmdPrintScale = Button("cmdPrintScale", "Print Scale Awards");
  cmdPrintScale->setToolTip("The awards of the scale chosen above, for a number of full tables");
  cmdClearGrids_ = Button("cmdClearGrids", "Clear All Grid Entries");
  cmdStoreDefaults_ = Button("cmdStoreDefaults", "Store as Club Defaults");
  cmdRestoreDefaults_ = Button("cmdRestoreDefaults", "Restore Club Defaults");
  cmdOK_ = Button("cmdOK", "OK");
  // As the default button, OK answers the Enter key.
  cmdOK_->setDefault(true);
  cmdCancel_ = Button("cmdCancel", "Cancel");

  auto* gridButtons = new QHBoxLayout;
  gridButtons->addWidget(cmdPrintZeltan_);
  gridButtons->addWidget(cmdPrintSpecial_);
  gridButtons->addWidget(cmdPrintScale);
  gridButtons->addStretch(1);
  gridButtons->addWidget(cmdClearGrids_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdStoreDefaults_);
  buttons->addWidget(cmdRestoreDefaults_);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(details);
  layout->addLayout(grids, 1);
  layout->addLayout(gridButtons);
  layout->addLayout(buttons);
  resize(820, 640);

  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // Cancel, like Escape, goes through the reject override, which saves the window position.
  connect(cmdCancel_, &QPushButton::clicked, this, &frmMPScale::reject);
  connect(cmdClearGrids_, &QPushButton::clicked, this, [this] { cmdClearGrids_Click(); });
  connect(cmdStoreDefaults_, &QPushButton::clicked, this, [this] { cmdStoreDefaults_Click(); });
  connect(cmdRestoreDefaults_, &QPushButton::clicked, this, [this] { cmdRestoreDefaults_Click(); });
  connect(cmdPrintZeltan_, &QPushButton::clicked, this, [this] { cmdPrintAwards_Click(true); });
  connect(cmdPrintSpecial_, &QPushButton::clicked, this, [this] { cmdPrintAwards_Click(false); });
  // No table comes back when there is nothing to print, and then no window opens.
  connect(cmdPrintScale, &QPushButton::clicked, this, [this] {
    Guarded("cmdPrintScale_Click", kForm, Where::Form, [&] {
      if (auto table = ChosenScaleAwardsToPrint(FormFromScreen())) frmFlex::ShowTable(std::move(*table));
    });
  });

  // The country must be set before Form_Load, because LoadMPScaleForm is given form_.country.
  form_.country = country;
  Form_Load();
}

void frmMPScale::reject() {
  StoreFormPosition(this);
  QDialog::reject();
}

void frmMPScale::Form_Load() {
  Guarded("Form_Load", kForm, Where::Form, [&] {
    RestoreFormPosition(this);
    const int n = CurrentEvent();
    // With no current event, the widgets keep their built state and form_ holds only the country.
    if (n < 1) return;
    form_ = LoadMPScaleForm(n, form_.country);
    ShowForm(form_);
  });
  // Focus is set outside the guarded block, so it also happens after the early return.
  cboMPScale_->setFocus();
}

void frmMPScale::ShowForm(const MPScaleForm& f) {
  cboMPScale_->setCurrentIndex(f.scaleIndex);
  cboMPEventType_->setCurrentIndex(f.eventType);
  cboMPNumBoards_->setCurrentIndex(f.numBoards);
  txtMPNumTables_->setValue(f.numTables);
  // For a non-editable combo, a factor other than 4, 5 or 6 finds no item and leaves the previous
  // choice.
  cboClubFactor_->setCurrentText(QString::number(f.clubFactor));
  // The club factor's label and combo appear only when the form says so.
  lblClubFactor_->setVisible(f.clubFactorShown());
  cboClubFactor_->setVisible(f.clubFactorShown());
  chkBluePointed_->setChecked(f.bluePointed);
  chkStratified_->setChecked(f.stratified);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) SetCell(msgZeltanGP_, r, c, f.gp[r][c]);
  for (int r = 0; r < kSpecialScaleRows; ++r)
    for (int c = 0; c < 3; ++c) SetCell(msgSPScale_, r, c, f.sp[r][c]);
  chkMPRoundUp_->setChecked(f.roundUp);
  for (int r = 0; r < kLocalRows; ++r) SetCell(msgLocalAwards_, r, 0, f.local[r]);
}

MPScaleForm frmMPScale::FormFromScreen() const {
  MPScaleForm f = form_;
  // currentIndex is -1 when nothing is chosen, so it is clamped to the first entry.
  f.scaleIndex = std::max(0, cboMPScale_->currentIndex());
  f.eventType = std::max(0, cboMPEventType_->currentIndex());
  f.numBoards = std::max(0, cboMPNumBoards_->currentIndex());
  f.numTables = txtMPNumTables_->value();
  f.clubFactor = cboClubFactor_->currentText().toInt();
  f.bluePointed = chkBluePointed_->isChecked();
  f.stratified = chkStratified_->isChecked();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) f.gp[r][c] = Cell(msgZeltanGP_, r, c);
  for (int r = 0; r < kSpecialScaleRows; ++r)
    for (int c = 0; c < 3; ++c) f.sp[r][c] = Cell(msgSPScale_, r, c);
  f.roundUp = chkMPRoundUp_->isChecked();
  for (int r = 0; r < kLocalRows; ++r) f.local[r] = Cell(msgLocalAwards_, r, 0);
  return f;
}

void frmMPScale::cmdOK_Click() {
  Guarded("cmdOK_Click", kForm, Where::Form, [&] {
    // Only a Stored outcome closes the dialog. Any other outcome leaves it open with the user's
    // entries intact.
    if (MPScaleOK(FormFromScreen()) != MPScaleOutcome::Stored) return;
    StoreFormPosition(this);
    accept();
  });
}

void frmMPScale::cmdClearGrids_Click() {
  Guarded("cmdClearGrids_Click", kForm, Where::Form, [&] {
    if (MsgBox("Clear out all the entries in the grids?", Buttons::YesNo, Icon::Question) != Answer::Yes) return;
    MPScaleForm f = FormFromScreen();
    // The clearing works on a copy taken from the screen, so form_ is untouched and Cancel still
    // discards it.
    f.ClearGrids();
    ShowForm(f);
  });
}

void frmMPScale::cmdStoreDefaults_Click() {
  Guarded("cmdStoreDefaults_Click", kForm, Where::Form, [&] { StoreMPClubDefaults(FormFromScreen()); });
}

void frmMPScale::cmdRestoreDefaults_Click() {
  Guarded("cmdRestoreDefaults_Click", kForm, Where::Form, [&] {
    // Starting from the screen means any field RestoreMPClubDefaults does not set keeps the user's
    // entry.
    MPScaleForm f = FormFromScreen();
    RestoreMPClubDefaults(f);
    ShowForm(f);
  });
}

// zeltan picks both the award table (Zeltan GP or special) and the handler name given to Guarded.
void frmMPScale::cmdPrintAwards_Click(bool zeltan) {
  Guarded(zeltan ? "cmdPrintZeltan_Click" : "cmdPrintSpecial_Click", kForm, Where::Form, [&] {
    if (auto table = ScaleAwardsToPrint(FormFromScreen(), zeltan)) frmFlex::ShowTable(std::move(*table));
  });
}

}  // namespace marvolt
