/*
 * Builds the "Internet Functions" dialog, which gathers the choices for the results file of the
 * current event and starts writing it. The constructor lays out the session list, the version and
 * label ticks, and the buttons, and it wires them to the two handlers. Options reads the controls
 * into a UsebioOptions. cmdCreateUMS_Click passes that, with CurrentEvent(), to P2PWriteFile. The
 * label and prize boxes are enabled only while the version 1.2 box is ticked.
 */
#include "exchange/forms/frmInternet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {
constexpr const char* kForm = "frmInternet";
}

frmInternet::frmInternet(QWidget* parent) : QDialog(parent) {
  setObjectName(kForm);
  setWindowTitle("Internet Functions");
  auto* layout = new QVBoxLayout(this);

  auto* fraNBO = new QGroupBox("NBO Submission");
  fraNBO->setObjectName("fraNBO");
  auto* nbo = new QVBoxLayout(fraNBO);
  auto* form = new QFormLayout;
  // Entry 0 of the list is "All" and entry k is session k, which is the mapping Options relies on.
  cboSession_ = List("cboSession", UsebioSessionList());
  // A multisession event is sent whole; any other event is its one session.
  cboSession_->setCurrentIndex(IsMultiSessionEvent(CurrentEvent()) ? 0 : 1);
  form->addRow("Session", cboSession_);
  nbo->addLayout(form);
  chkUsebio12_ = Tick("chkUsebio12", "Usebio V1.2");
  chkSectionName_ = Tick("chkSectionName", "Include Section Name");
  chkPrizeCategory_ = Tick("chkPrizeCategory", "Include Prize Category");
  chkPrizeAwards_ = Tick("chkPrizeAwards", "Include Prize Awards");
  chkOpenUMS_ = Tick("chkOpenUMS", "Open UMS File (Test purposes)");
  // The five ticks stack in a column under the session row inside the NBO group.
  for (QCheckBox* c : {chkUsebio12_, chkSectionName_, chkPrizeCategory_, chkPrizeAwards_, chkOpenUMS_})
    nbo->addWidget(c);
  // The labels and prizes exist only in version 1.2.
  auto follow = [this](bool on) {
    for (QCheckBox* c : {chkSectionName_, chkPrizeCategory_, chkPrizeAwards_}) c->setEnabled(on);
  };
  // At the start the three boxes are disabled, and ticking version 1.2 enables them. Because the
  // connection has this as its context, it ends with the dialog.
  follow(false);
  connect(chkUsebio12_, &QCheckBox::toggled, this, follow);
  auto* row = new QHBoxLayout;
  auto* cmdCreateUMS = Button("cmdCreateUMS", "Create UMS File");
  auto* cmdXMLFolder = Button("cmdXMLFolder", "Change XML Folder");
  row->addWidget(cmdCreateUMS);
  row->addWidget(cmdXMLFolder);
  row->addStretch();
  nbo->addLayout(row);
  layout->addWidget(fraNBO);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cmdReturn = Button("cmdReturn", "Return");
  buttons->addWidget(cmdReturn);
  layout->addLayout(buttons);
  // Enter in the dialog triggers Create UMS File.
  cmdCreateUMS->setDefault(true);

  connect(cmdCreateUMS, &QPushButton::clicked, this, &frmInternet::cmdCreateUMS_Click);
  connect(cmdXMLFolder, &QPushButton::clicked, this, &frmInternet::cmdXMLFolder_Click);
  // Return closes the dialog without writing anything.
  connect(cmdReturn, &QPushButton::clicked, this, &frmInternet::reject);
}

UsebioOptions frmInternet::Options() const {
  UsebioOptions o;
  // Index 0 ("All"), or -1 when nothing is selected, means every session. Any other index is
  // itself the session number.
  o.Session = cboSession_->currentIndex() <= 0 ? kUsebioAllSessions : cboSession_->currentIndex();
  o.Version12 = chkUsebio12_->isChecked();
  // The labels and prizes are set only with version 1.2, even if a box was ticked before version
  // 1.2 was unticked.
  o.SectionLabels = o.Version12 && chkSectionName_->isChecked();
  o.CategoryLabels = o.Version12 && chkPrizeCategory_->isChecked();
  o.PrizeAwards = o.Version12 && chkPrizeAwards_->isChecked();
  o.OpenXml = chkOpenUMS_->isChecked();
  // The screen always opens the scorer's report after a write. The XML is opened only when asked
  // for.
  o.ShowReport = true;
  return o;
}

void frmInternet::cmdCreateUMS_Click() {
  // P2PWriteFile shows its own messages and reports its own failures.
  P2PWriteFile(CurrentEvent(), Options());
}

void frmInternet::cmdXMLFolder_Click() {
  // Any exception from the folder change is reported under the handler and form names rather than
  // leaving the dialog.
  Guarded("cmdXMLFolder_Click", kForm, Where::Form, [] { ChangeXMLFolder(); });
}

}  // namespace marvolt
