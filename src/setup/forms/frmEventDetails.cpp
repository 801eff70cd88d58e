/*
 * Builds the event-details dialog as four tabs of controls and moves an EventDetailsForm between
 * those controls and the rules in modEventDetails. ShowForm copies a form into every control with
 * loading_ set, so the country and club-name handlers ignore those changes. FormFromScreen starts
 * from form_ and overwrites each field from its control; OK, the club defaults and the club lookup
 * all work on that result. form_ keeps the loaded form and the current event-code list, which
 * ShowEventCodes draws and which the country, club-name and lookup handlers replace. An event
 * filter on each field turns a plain Enter into a move to the next enabled field, switching tabs
 * as needed. The club lookup dialog completes typed club names and writes the chosen club into the
 * caller's form.
 */
#include "setup/forms/frmEventDetails.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/errors.h"
#include "handrecords/forms/frmDeal.h"
#include "masterpoints/forms/frmMPScale.h"
#include "platform/qt/Controls.h"
#include "reports/forms/frmPrizes.h"
#include "platform/qt/FormPosition.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "shell/modMenus.h"

namespace marvolt {

namespace {

constexpr const char* kForm = "frmEventDetails";

// Creates a named line edit capped at maxLength characters. QLineEdit cuts text longer than the
// cap, whether it is typed or set by ShowForm.
QLineEdit* TextBox(const char* name, int maxLength) {
  auto* t = new QLineEdit;
  t->setObjectName(name);
  t->setMaxLength(maxLength);
  return t;
}

// Shows a text in a list; one the list does not offer (a year beyond the list, from the command
// line) is added, so the screen shows what the event holds.
void ShowText(QComboBox* c, const std::string& text) {
  // Exact, whole-text match. Example: a text that is not in the list is appended, and i becomes
  // the new last index. An empty text that is not found leaves i at -1, so nothing is shown as
  // chosen.
  int i = c->findText(Q(text), Qt::MatchExactly);
  if (i < 0 && !text.empty()) {
    c->addItem(Q(text));
    i = c->count() - 1;
  }
  c->setCurrentIndex(i);
}

// A row whose field is a group of controls: the caption's shortcut letter reaches the first.
void AddRow(QFormLayout* form, const char* caption, QWidget* buddy, QLayout* row) {
  // QFormLayout's caption-string overload gives a label no buddy when the field is a layout. This
  // label is tied to the given control, so its shortcut letter focuses that control.
  auto* label = new QLabel(caption);
  label->setBuddy(buddy);
  form->addRow(label, row);
}

}  // namespace

// Builds every tab and button first, then connects the handlers, and calls Form_Load last.
// Form_Load fills the controls, and the handlers it would trigger already find loading_ set.
frmEventDetails::frmEventDetails(QWidget* parent) : EventEditDialog(parent) {
  setObjectName(kForm);
  setSizeGripEnabled(true);

  // Club
  txtClubName_ = TextBox("txtClubName", FieldLimits::ClubName);
  txtClubNumber_ = TextBox("txtClubNumber", FieldLimits::ClubNumber);
  cmdClubLookup_ = Button("cmdClubLookup", "Club Lookup");
  cboCountry_ = List("cboCountry", CountryList());
  cboCountry_->setMaxVisibleItems(20);
  txtContactName_ = TextBox("txtContactName", FieldLimits::ContactName);
  txtContactPhone_ = TextBox("txtContactPhone", FieldLimits::ContactPhone);
  txtContactEmail_ = TextBox("txtContactEmail", FieldLimits::ContactEmail);
  txtWebSite_ = TextBox("txtWebSite", 200);

  auto* clubTab = new QWidget;
  auto* club = new QFormLayout(clubTab);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(txtClubName_, 1);
  nameRow->addWidget(cmdClubLookup_);
  AddRow(club, "Club &Name", txtClubName_, nameRow);
  club->addRow("Club N&umber", txtClubNumber_);
  club->addRow("Countr&y (NBO)", cboCountry_);
  // Each shortcut letter once among the tabs' and the visible tab's captions.
  club->addRow("Con&tact Name", txtContactName_);
  club->addRow("Contact P&hone", txtContactPhone_);
  club->addRow("Contact Emai&l", txtContactEmail_);
  club->addRow("&Web Site", txtWebSite_);

  // Event
  txtEventName_ = TextBox("txtEventName", FieldLimits::EventName);
  cboDay_ = List("cboDay", DayList());
  cboMonth_ = List("cboMonth", MonthList());
  cboYear_ = List("cboYear", YearList());
  cboSession_ = List("cboSession", SessionList());
  cboSession_->setMaxVisibleItems(20);
  txtSectionName_ = TextBox("txtSectionName", FieldLimits::SectionName);
  txtDirector_ = TextBox("txtDirector", FieldLimits::Director);
  txtScorer_ = TextBox("txtScorer", FieldLimits::Scorer);
  lblEventCode_ = new QLabel("Event Id");
  lblEventCode_->setObjectName("lblEventCode");
  // Left empty here; its items and the caption of lblEventCode_ come from form_.codes through
  // ShowEventCodes, once an event is loaded.
  cboEventCode_ = new QComboBox;
  cboEventCode_->setObjectName("cboEventCode");
  cboEventCode_->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  auto* eventTab = new QWidget;
  auto* event = new QFormLayout(eventTab);
  event->addRow("Event N&ame", txtEventName_);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(cboDay_);
  dateRow->addWidget(cboMonth_);
  dateRow->addWidget(cboYear_);
  dateRow->addStretch(1);
  AddRow(event, "&Date", cboDay_, dateRow);
  auto* sessionRow = new QHBoxLayout;
  sessionRow->addWidget(cboSession_);
  sessionRow->addStretch(1);
  AddRow(event, "&Session", cboSession_, sessionRow);
  event->addRow("Sect&ion", txtSectionName_);
  event->addRow("Di&rector", txtDirector_);
  event->addRow("Scor&er", txtScorer_);
  event->addRow(lblEventCode_, cboEventCode_);

  // Scoring
  cboScoring_ = new QComboBox;
  cboScoring_->setObjectName("cboScoring");
  for (const auto& s : ScoringList()) cboScoring_->addItem(s.caption);
  cboButlerDrops_ = List("cboButlerDrops", ButlerDropsList());
  chkSimpleMPs_ = new QCheckBox("Simple Matchpoints (not Neuberg)");
  chkSimpleMPs_->setObjectName("chkSimpleMPs");
  chkOneWinnerOverride_ = new QCheckBox("One Winner Override");
  chkOneWinnerOverride_->setObjectName("chkOneWinnerOverride");
  chkInSection_ = new QCheckBox("\"Within Section\" Scoring");
  chkInSection_->setObjectName("chkInSection");
  auto* note = new QLabel(kScoringNote);
  note->setObjectName("lblScoringNote");

  auto* scoringTab = new QWidget;
  auto* scoring = new QFormLayout(scoringTab);
  auto* scoringRow = new QHBoxLayout;
  scoringRow->addWidget(cboScoring_);
  scoringRow->addWidget(note);
  scoringRow->addStretch(1);
  AddRow(scoring, "Scoring &Method", cboScoring_, scoringRow);
  scoring->addRow("&Butler Drops", cboButlerDrops_);
  scoring->addRow("", chkSimpleMPs_);
  scoring->addRow("", chkOneWinnerOverride_);
  scoring->addRow("", chkInSection_);

  // BridgeWebs
  txtBridgeWebsClub_ = TextBox("txtBridgeWebsClub", FieldLimits::BridgeWebsClub);
  txtBridgeWebsCode_ = TextBox("txtBridgeWebsCode", FieldLimits::BridgeWebsCode);
  // The BridgeWebs code is shown masked; FormFromScreen still reads its plain text.
  txtBridgeWebsCode_->setEchoMode(QLineEdit::Password);
  auto* webTab = new QWidget;
  auto* webs = new QFormLayout(webTab);
  webs->addRow("Brid&geWebs Club Code", txtBridgeWebsClub_);
  webs->addRow("BridgeWebs &Password", txtBridgeWebsCode_);

  tabDetails_ = new QTabWidget;
  tabDetails_->setObjectName("tabDetails");
  tabDetails_->addTab(clubTab, "&Club");
  tabDetails_->addTab(eventTab, "E&vent");
  tabDetails_->addTab(scoringTab, "Sc&oring");
  tabDetails_->addTab(webTab, "BridgeWebs");

  cmdStoreDefaults_ = Button("cmdStoreDefaults", "Store as Club Defaults");
  cmdRestoreDefaults_ = Button("cmdRestoreDefaults", "Restore Club Defaults");
  cmdMasterpoints_ = Button("cmdMasterpoints", "Masterpoints");
  cmdSetPrizes_ = Button("cmdSetPrizes", "Set Prizes");
  cmdImportDeal_ = Button("cmdImportDeal", "Import Deal");
  cmdSetPrizes_->setToolTip("Prize awards and qualifiers of the event");
  cmdOK_ = Button("cmdOK", "OK");
  // Default button: a plain Enter in a field never reaches it, because the event filter takes that
  // Enter and moves to the next field.
  cmdOK_->setDefault(true);
  cmdCancel_ = Button("cmdCancel", "Cancel");

  auto* defaults = new QHBoxLayout;
  defaults->addWidget(cmdStoreDefaults_);
  defaults->addWidget(cmdRestoreDefaults_);
  defaults->addStretch(1);
  defaults->addWidget(cmdMasterpoints_);
  defaults->addWidget(cmdSetPrizes_);
  defaults->addWidget(cmdImportDeal_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabDetails_, 1);
  layout->addLayout(defaults);
  layout->addLayout(buttons);
  resize(660, 360);

  // Enter moves to the next field as Tab does, in every field; OK stays on its button. A list's
  // open drop-down takes its own keys, so Enter there still chooses the entry.
  for (QWidget* w : Fields()) w->installEventFilter(this);

  // currentIndexChanged fires for programmatic changes too, including ShowText during ShowForm.
  // cboCountry_Click therefore checks loading_ first.
  connect(cboCountry_, &QComboBox::currentIndexChanged, this, [this] { cboCountry_Click(); });
  // editingFinished fires on Enter or when the box loses focus. The event filter takes a plain
  // Enter, so in practice this fires when focus leaves the box.
  connect(txtClubName_, &QLineEdit::editingFinished, this, [this] { txtClubName_LostFocus(); });
  connect(cmdClubLookup_, &QPushButton::clicked, this, [this] { cmdClubLookup_Click(); });
  connect(cmdStoreDefaults_, &QPushButton::clicked, this, [this] { cmdStoreDefaults_Click(); });
  connect(cmdRestoreDefaults_, &QPushButton::clicked, this, [this] { cmdRestoreDefaults_Click(); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // Cancel rejects the dialog directly; nothing typed is stored.
  connect(cmdCancel_, &QPushButton::clicked, this, &frmEventDetails::reject);
  connect(cmdMasterpoints_, &QPushButton::clicked, this, [this] { cmdMasterpoints_Click(); });
  connect(cmdSetPrizes_, &QPushButton::clicked, this, [this] {
    // The details screen is hidden while the prize list is edited.
    hide();
    frmPrizes prizes(this);
    prizes.exec();
    show();
  });
  connect(cmdImportDeal_, &QPushButton::clicked, this, [this] {
    frmDeal deals(this);
    deals.exec();
  });

  Form_Load();
}

void frmEventDetails::Form_Load() {
  // On failure the steps inside stop, but the tab reset and focus below still run.
  Guarded("Form_Load", kForm, Where::Form, [&] {
    RestoreFormPosition(this);
    const std::string title = EventTitle();
    setWindowTitle(title.empty() ? QString("Event Details") : Q(title));
    // With no open event (n below 1), the controls stay empty and form_ keeps its default value.
    const int n = CurrentEvent();
    if (n < 1) return;
    form_ = LoadEventDetailsForm(n);
    ShowForm(form_);
  });
  // Always opens on the Club tab with the club name focused, whatever tab was shown before.
  tabDetails_->setCurrentIndex(0);
  txtClubName_->setFocus();
}

void frmEventDetails::ShowForm(const EventDetailsForm& f) {
  // While loading_ is true, cboCountry_Click and txtClubName_LostFocus return at once. Without it,
  // setting the country here would rebuild the event-code list that is about to be loaded.
  loading_ = true;
  txtClubName_->setText(Q(f.clubName));
  txtClubNumber_->setText(Q(f.clubNumber));
  ShowText(cboCountry_, f.country);
  txtContactName_->setText(Q(f.contactName));
  txtContactPhone_->setText(Q(f.contactPhone));
  txtContactEmail_->setText(Q(f.contactEmail));
  txtWebSite_->setText(Q(f.webSite));
  txtEventName_->setText(Q(f.eventName));
  ShowText(cboDay_, f.day);
  ShowText(cboMonth_, f.month);
  ShowText(cboYear_, f.year);
  ShowText(cboSession_, f.session);
  // The session list can be disabled by the form's own rule; FocusNextField then skips it.
  cboSession_->setEnabled(f.sessionEnabled());
  txtSectionName_->setText(Q(f.sectionName));
  txtDirector_->setText(Q(f.director));
  txtScorer_->setText(Q(f.scorer));
  // ShowEventCodes draws from form_, not from f, so the codes are copied into form_ first.
  form_.codes = f.codes;
  ShowEventCodes();
  // Set after ShowEventCodes, which always resets the choice to the first entry.
  cboEventCode_->setCurrentIndex(f.codeIndex);
  cboScoring_->setCurrentIndex(f.scoring);
  cboButlerDrops_->setCurrentIndex(f.butlerDrops);
  chkSimpleMPs_->setChecked(f.simpleMPs);
  chkOneWinnerOverride_->setChecked(f.oneWinnerOverride);
  chkInSection_->setChecked(f.inSection);
  txtBridgeWebsClub_->setText(Q(f.bridgeWebsClub));
  txtBridgeWebsCode_->setText(Q(f.bridgeWebsCode));
  loading_ = false;
}

void frmEventDetails::ShowEventCodes() {
  // Rebuilds the caption and entries from form_.codes and selects the first entry. Callers that
  // have a saved choice set it again afterwards.
  lblEventCode_->setText(Q(form_.codes.label));
  cboEventCode_->clear();
  for (const auto& e : form_.codes.Entries()) cboEventCode_->addItem(Q(e));
  cboEventCode_->setCurrentIndex(0);
}

EventDetailsForm frmEventDetails::FormFromScreen() const {
  // Starting from form_ carries over the fields that have no control of their own, such as the
  // event-code list.
  EventDetailsForm f = form_;
  f.clubName = S(txtClubName_->text());
  f.clubNumber = S(txtClubNumber_->text());
  f.country = S(cboCountry_->currentText());
  f.contactName = S(txtContactName_->text());
  f.contactPhone = S(txtContactPhone_->text());
  f.contactEmail = S(txtContactEmail_->text());
  f.webSite = S(txtWebSite_->text());
  f.eventName = S(txtEventName_->text());
  f.day = S(cboDay_->currentText());
  f.month = S(cboMonth_->currentText());
  f.year = S(cboYear_->currentText());
  // A session list with no choice (index -1) gives an empty session.
  f.session = cboSession_->currentIndex() < 0 ? std::string() : S(cboSession_->currentText());
  f.sectionName = S(txtSectionName_->text());
  f.director = S(txtDirector_->text());
  f.scorer = S(txtScorer_->text());
  // An index of -1 (nothing chosen) is stored as 0, so the form never holds a negative index.
  f.codeIndex = std::max(0, cboEventCode_->currentIndex());
  f.scoring = std::max(0, cboScoring_->currentIndex());
  f.butlerDrops = std::max(0, cboButlerDrops_->currentIndex());
  f.simpleMPs = chkSimpleMPs_->isChecked();
  f.oneWinnerOverride = chkOneWinnerOverride_->isChecked();
  f.inSection = chkInSection_->isChecked();
  f.bridgeWebsClub = S(txtBridgeWebsClub_->text());
  f.bridgeWebsCode = S(txtBridgeWebsCode_->text());
  return f;
}

// The masterpoint details take the place of this screen while they are open; the country they
// see is the one shown here, which may not have been confirmed yet.
void frmEventDetails::cmdMasterpoints_Click() {
  Guarded("cmdMasterpoints_Click", kForm, Where::Form, [&] {
    StoreFormPosition(this);
    // The scale screen gets the country shown in the list and is parented to this dialog's parent.
    // The position is stored before hiding, so it is not lost while the dialog is away.
    frmMPScale scale(S(cboCountry_->currentText()), parentWidget());
    hide();
    scale.exec();
    show();
  });
}

void frmEventDetails::cboCountry_Click() {
  if (loading_) return;
  Guarded("cboCountry_Click", kForm, Where::Form, [&] {
    // form_ takes the club name as typed before SetCountry runs, so SetCountry sees it even when
    // the name box has not lost focus yet.
    form_.clubName = S(txtClubName_->text());
    form_.SetCountry(S(cboCountry_->currentText()));
    ShowEventCodes();
  });
}

void frmEventDetails::txtClubName_LostFocus() {
  if (loading_) return;
  Guarded("txtClubName_LostFocus", kForm, Where::Form, [&] {
    // Another club may have its own event-code list.
    if (form_.SetClub(S(txtClubName_->text()))) ShowEventCodes();
  });
}

void frmEventDetails::cmdClubLookup_Click() {
  Guarded("cmdClubLookup_Click", kForm, Where::Form, [&] {
    // The lookup works on a full copy of the screen, so the country it searches is the one
    // currently shown.
    EventDetailsForm f = FormFromScreen();
    auto clubs = LoadClubLookup(f.country);
    // An empty result from LoadClubLookup ends the lookup without opening the dialog.
    if (!clubs) return;
    // frmClubLookup holds f by reference and writes the chosen club into it only when its OK
    // succeeds.
    frmClubLookup lookup(*clubs, f, this);
    if (lookup.exec() != QDialog::Accepted) return;
    // Guards the name and number writes against the club-name handler.
    loading_ = true;
    txtClubName_->setText(Q(f.clubName));
    txtClubNumber_->setText(Q(f.clubNumber));
    loading_ = false;
    // The list the club's choice left: rebuilt for another club, or the one shown, unchanged.
    form_.clubName = f.clubName;
    form_.codes = f.codes;
    ShowEventCodes();
    // Restored after ShowEventCodes, which had selected the first entry.
    cboEventCode_->setCurrentIndex(f.codeIndex);
  });
}

void frmEventDetails::cmdOK_Click() {
  // EventDetailsOK shows its own messages and reports its own failures.
  if (EventDetailsOK(FormFromScreen()) != DetailsOutcome::Stored) return;
  // The dialog closes only when the details were stored. Any other outcome leaves it open with the
  // edits in place.
  Leave(QDialog::Accepted);
}

// Stores the controls' current values, confirmed or not.
void frmEventDetails::cmdStoreDefaults_Click() { StoreClubDefaults(FormFromScreen()); }

void frmEventDetails::cmdRestoreDefaults_Click() {
  EventDetailsForm f = FormFromScreen();
  // RestoreClubDefaults fills f; when it returns false, the screen is left as it was.
  if (!RestoreClubDefaults(f)) return;
  form_.codes = f.codes;
  // ShowForm redraws every control from f under loading_, so the country change does not trigger a
  // second rebuild of the codes.
  ShowForm(f);
}

bool frmEventDetails::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad bit is masked off, so keypad Enter counts as plain. Shift, Ctrl or Alt with Enter
    // falls through to the normal handling.
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain) {
      FocusNextField(static_cast<QWidget*>(watched));
      // Consuming the key keeps it from reaching the dialog, which would otherwise press the
      // default OK button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

std::vector<QWidget*> frmEventDetails::Fields() const {
  // The fields in the order they are filled in. The buttons between them (Club Lookup, the
  // defaults) are not stops: what is typed next would go nowhere, and Enter on them confirms.
  return {txtClubName_, txtClubNumber_, cboCountry_, txtContactName_, txtContactPhone_, txtContactEmail_, txtWebSite_,
          txtEventName_, cboDay_, cboMonth_, cboYear_, cboSession_, txtSectionName_, txtDirector_, txtScorer_,
          cboEventCode_,
          cboScoring_, cboButlerDrops_, chkSimpleMPs_, chkOneWinnerOverride_, chkInSection_,
          txtBridgeWebsClub_, txtBridgeWebsCode_};
}

void frmEventDetails::FocusNextField(QWidget* from) {
  const std::vector<QWidget*> fields = Fields();
  // A widget that is not in the list leaves it at end, so focus goes straight to OK.
  auto it = std::find(fields.begin(), fields.end(), from);
  if (it != fields.end()) ++it;
  for (; it != fields.end(); ++it) {
    // Disabled fields, such as a disabled session list, are skipped.
    if (!(*it)->isEnabled()) continue;
    for (int t = 0; t < tabDetails_->count(); ++t)
      if (tabDetails_->widget(t)->isAncestorOf(*it)) tabDetails_->setCurrentIndex(t);
    (*it)->setFocus(Qt::TabFocusReason);
    return;
  }
  // Reached after the last enabled field; Enter on the BridgeWebs password lands on OK.
  cmdOK_->setFocus(Qt::TabFocusReason);
}

// ---- Club lookup

frmClubLookup::frmClubLookup(const std::vector<ClubEntry>& clubs, EventDetailsForm& form, QWidget* parent)
    : QDialog(parent), clubs_(clubs), form_(form) {
  // clubs_ is a copy of the list, but form_ refers to the caller's form. That form must outlive
  // the dialog, which holds because the caller runs exec in its own scope.
  setObjectName("frmClubLookup");
  setWindowTitle("Club Lookup");
  auto* prompt = new QLabel("Please select Club Name");
  cboClubs_ = new QComboBox;
  cboClubs_->setObjectName("cboClubs");
  cboClubs_->setEditable(true);
  // With NoInsert, typed text never becomes a new entry. With the completer removed, Qt's own
  // completion does not compete with the one below.
  cboClubs_->setInsertPolicy(QComboBox::NoInsert);
  cboClubs_->setMaxVisibleItems(20);
  cboClubs_->setMinimumWidth(320);
  for (const ClubEntry& c : clubs_) cboClubs_->addItem(QString::fromStdString(c.name));
  // An empty club list leaves nothing chosen, so the edit starts blank.
  cboClubs_->setCurrentIndex(clubs_.empty() ? -1 : 0);
  cboClubs_->setCompleter(nullptr);
  cboClubs_->lineEdit()->installEventFilter(this);
  // Typing fills in the first club that begins with the text (case ignored) and selects the
  // filled-in tail, so the next letter replaces it. After Backspace or Delete nothing is filled
  // in, or the tail would come straight back.
  connect(cboClubs_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
    // The flag covers only the edit right after Backspace or Delete; it is cleared so the next
    // letter completes again.
    if (suppressCompletion_ || typed.isEmpty()) {
      suppressCompletion_ = false;
      return;
    }
    const int i = FindClub(clubs_, typed.toStdString());
    if (i < 0) return;
    const QString name = QString::fromStdString(clubs_[static_cast<std::size_t>(i)].name);
    // Nothing to add when the match is no longer than what was typed.
    if (name.size() <= typed.size()) return;
    QLineEdit* edit = cboClubs_->lineEdit();
    // textEdited is not emitted for setText, so this does not call the handler again.
    edit->setText(name);  // the club's own spelling
    // Example: typing "ab" with a club named "Abbey" shows "Abbey" and selects the 3 letters after
    // the first 2.
    edit->setSelection(static_cast<int>(typed.size()), static_cast<int>(name.size() - typed.size()));
  });

  auto* ok = new QPushButton("OK");
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(cboClubs_);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmClubLookup::cmdOK_Click() {
  // Works on a copy, so a club that is refused leaves the caller's form untouched and the dialog
  // open.
  EventDetailsForm f = form_;
  if (!ChooseClub(f, clubs_, cboClubs_->currentText().toStdString())) return;
  form_ = f;
  accept();
}

bool frmClubLookup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter confirms straight from the text box, without passing through the default button.
      cmdOK_Click();
      return true;
    }
    // Set on every key press before the edit happens: true only for Backspace or Delete, and false
    // for any other key.
    suppressCompletion_ = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace marvolt
