/*
 * Shows a dialog for the current event's deal rows, each a session number and its deal, where deal
 * files can be imported, deleted and printed. The constructor builds the widgets and then calls
 * Form_Load, which loads a DealScreen into screen_ and fills the controls from it. screen_ holds
 * all the state: each button handler passes it and the selected row to ImportDeal, DeleteDeal,
 * PrintDeal or DealScreenOK, and ShowRows redraws the list from screen_.rows. ReadOptions copies
 * the format buttons and analysis box back into screen_ before Import, Print and OK use them.
 */
#include "handrecords/forms/frmDeal.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "platform/qt/FormPosition.h"
#include "platform/viewer.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {
// Used both as the dialog's object name and as the form name Guarded reports under.
constexpr const char* kForm = "frmDeal";
}  // namespace

frmDeal::frmDeal(QWidget* parent) : QDialog(parent) {
  setObjectName(kForm);
  auto* layout = new QVBoxLayout(this);
  lvwDeals_ = new QTreeWidget(this);
  lvwDeals_->setObjectName("lvwDeals");
  lvwDeals_->setHeaderLabels({"Session", "Deal"});
  lvwDeals_->setRootIsDecorated(false);
  lvwDeals_->header()->setStretchLastSection(true);
  layout->addWidget(lvwDeals_);
  lblFolder_ = new QLabel(this);
  lblFolder_->setObjectName("lblFolder");
  layout->addWidget(lblFolder_);
  auto* formats = new QLabel(kDealFormatsLabel, this);
  formats->setObjectName("lblFormats");
  layout->addWidget(formats);
  auto* types = new QHBoxLayout;
  // The button index is the value kept in screen_.type (0 PBN, 1 DUP, 2 DLM, 3 BRI), so this order
  // must match it.
  const char* typeNames[4] = {"PBN", "DUP", "DLM", "BRI"};
  for (int i = 0; i < 4; ++i) {
    optType_[i] = new QRadioButton(typeNames[i], this);
    optType_[i]->setObjectName(QString("optType%1").arg(i));
    types->addWidget(optType_[i]);
  }
  layout->addLayout(types);
  chkAnalysis_ = new QCheckBox(kAnalysisLabel, this);
  chkAnalysis_->setObjectName("chkAnalysis");
  layout->addWidget(chkAnalysis_);
  auto* buttons = new QHBoxLayout;
  auto button = [&](const char* name, const char* text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    buttons->addWidget(b);
    return b;
  };
  cmdImportDeal_ = button("cmdImportDeal", "Import Deal");
  cmdDeleteDeal_ = button("cmdDeleteDeal", "Delete Deal");
  cmdPrintDeal_ = button("cmdPrintDeal", "Print Deal");
  cmdOK_ = button("cmdOK", "OK");
  cmdCancel_ = button("cmdCancel", "Cancel");
  layout->addLayout(buttons);
  connect(cmdImportDeal_, &QPushButton::clicked, this, [this] { cmdImportDeal_Click(); });
  connect(cmdDeleteDeal_, &QPushButton::clicked, this, [this] { cmdDeleteDeal_Click(); });
  connect(cmdPrintDeal_, &QPushButton::clicked, this, [this] { cmdPrintDeal_Click(); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, &frmDeal::reject);
  // Runs before the dialog is shown, so the controls are filled by the time the caller opens it.
  Form_Load();
}

void frmDeal::Form_Load() {
  Guarded("Form_Load", kForm, Where::Form, [&] {
    RestoreFormPosition(this);
    screen_ = LoadDealScreen(CurrentEvent());
    setWindowTitle(screen_.caption.empty() ? QString("Deals") : Q(screen_.caption));
    lblFolder_->setText(Q(screen_.folderLabel));
    // screen_.type indexes optType_ directly, so it must lie in 0..3.
    optType_[screen_.type]->setChecked(true);
    chkAnalysis_->setChecked(screen_.analysis);
    ShowRows();
    // Starts with the first row selected so Import has a row to work on without a click.
    if (lvwDeals_->topLevelItemCount() > 0) lvwDeals_->setCurrentItem(lvwDeals_->topLevelItem(0));
  });
}

void frmDeal::ShowRows() {
  // The selection is remembered by position because clear() drops the current item. If a delete
  // leaves 5 rows and row 5 was kept, 5 is not below 5, so nothing is reselected.
  const int keep = SelectedRow();
  lvwDeals_->clear();
  for (const DealScreen::Row& row : screen_.rows)
    lvwDeals_->addTopLevelItem(new QTreeWidgetItem({QString::number(row.session), Q(row.deal)}));
  if (keep >= 0 && keep < lvwDeals_->topLevelItemCount()) lvwDeals_->setCurrentItem(lvwDeals_->topLevelItem(keep));
}

int frmDeal::SelectedRow() const {
  QTreeWidgetItem* item = lvwDeals_->currentItem();
  // Gives -1 when nothing is selected. Import stops on -1, but Delete and Print pass it on
  // unchanged.
  return item ? lvwDeals_->indexOfTopLevelItem(item) : -1;
}

void frmDeal::ReadOptions() {
  // The radio buttons share one parent and so are exclusive. If none is checked, screen_.type
  // keeps its earlier value.
  for (int i = 0; i < 4; ++i)
    if (optType_[i]->isChecked()) screen_.type = i;
  screen_.analysis = chkAnalysis_->isChecked();
}

void frmDeal::cmdImportDeal_Click() {
  const int row = SelectedRow();
  if (row < 0) return;
  ReadOptions();
  FileDialogSpec request;
  request.title = "Import Deal";
  request.filter = DealFileFilter(screen_.type);
  request.initialDir = ReadSetting("KV", "ImportDeal", "InitDir", DealsFolder().parent_path().string());
  std::optional<std::filesystem::path> chosen = dialogs().OpenFile(request);
  if (!chosen) return;
  WriteSetting("KV", "ImportDeal", "InitDir", chosen->parent_path().string());
  // The list is redrawn only when ImportDeal reports success.
  if (ImportDeal(screen_, row, *chosen)) ShowRows();
}

void frmDeal::cmdDeleteDeal_Click() {
  DeleteDeal(screen_, SelectedRow());
  ShowRows();
}

void frmDeal::cmdPrintDeal_Click() {
  ReadOptions();
  auto file = PrintDeal(screen_, SelectedRow());
  if (!file) return;
  // The diagrams line up by column: a proportional report font gives way to the system's
  // fixed-pitch one. A font this computer does not have is left to the viewer, which asks for
  // a typewriter face in its place.
  TextReportFont font = NotepadFont();
  const QString family = Q(font.family);
  if (QFontDatabase::families().contains(family, Qt::CaseInsensitive) && !QFontDatabase::isFixedPitch(family))
    font.family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
  viewer().OpenTextViewer(*file, font.family, font.size);
}

void frmDeal::cmdOK_Click() {
  ReadOptions();
  // When the check fails the dialog stays open and its position is not stored.
  if (!DealScreenOK(screen_)) return;
  StoreFormPosition(this);
  accept();
}

// Overrides reject so Cancel, Escape and closing the window all store the position, as OK does.
void frmDeal::reject() {
  StoreFormPosition(this);
  QDialog::reject();
}

}  // namespace marvolt
