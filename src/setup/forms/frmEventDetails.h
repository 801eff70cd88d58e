#pragma once
// "Event Details": the club, contact, country and event code, the event's name, date, session and
// section, the scoring method and its options, and the BridgeWebs account of the open event. The
// rules live in modEventDetails; this screen shows them and hands its fields to EventDetailsOK.
#include <vector>

#include "setup/modEventDetails.h"
#include "shell/forms/EventEditDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace marvolt {

class frmEventDetails : public EventEditDialog {
  Q_OBJECT

 public:
  // Works on Events(CurrentEvent()).
  explicit frmEventDetails(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void ShowForm(const EventDetailsForm& f);  // every control from the fields
  EventDetailsForm FormFromScreen() const;   // the fields as the controls hold them
  void ShowEventCodes();                     // the event-code label and list of form_
  void cboCountry_Click();
  void txtClubName_LostFocus();
  void cmdClubLookup_Click();
  void cmdMasterpoints_Click();
  void cmdOK_Click();
  void cmdStoreDefaults_Click();
  void cmdRestoreDefaults_Click();
  // Enter: the field after this one in the screen's order, on whichever tab it is; after the last
  // field, OK.
  void FocusNextField(QWidget* from);
  std::vector<QWidget*> Fields() const;  // the fields in the order Enter visits them

  EventDetailsForm form_;  // what was loaded; the controls hold the edits
  bool loading_ = false;

  QTabWidget* tabDetails_;
  QLineEdit *txtClubName_, *txtClubNumber_, *txtContactName_, *txtContactPhone_, *txtContactEmail_, *txtWebSite_;
  QComboBox* cboCountry_;
  QLineEdit *txtEventName_, *txtSectionName_, *txtDirector_, *txtScorer_;
  QComboBox *cboDay_, *cboMonth_, *cboYear_, *cboSession_;
  QLabel* lblEventCode_;
  QComboBox* cboEventCode_;
  QComboBox *cboScoring_, *cboButlerDrops_;
  QCheckBox *chkSimpleMPs_, *chkOneWinnerOverride_, *chkInSection_;
  QLineEdit *txtBridgeWebsClub_, *txtBridgeWebsCode_;
  QPushButton *cmdClubLookup_, *cmdStoreDefaults_, *cmdRestoreDefaults_, *cmdMasterpoints_, *cmdSetPrizes_,
      *cmdImportDeal_, *cmdOK_, *cmdCancel_;
};

// "Club Lookup": an editable list of the clubs that completes what is typed. OK chooses the first
// club that begins with the text (ChooseClub) and puts it into the details.
class frmClubLookup : public QDialog {
  Q_OBJECT

 public:
  frmClubLookup(const std::vector<ClubEntry>& clubs, EventDetailsForm& form, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void cmdOK_Click();

  std::vector<ClubEntry> clubs_;
  EventDetailsForm& form_;
  QComboBox* cboClubs_;
  bool suppressCompletion_ = false;
};

}  // namespace marvolt
