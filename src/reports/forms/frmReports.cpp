/*
 * Builds the "Reports" dialog around a ResultsForm that is loaded once in the constructor. Each
 * control writes its choice straight back into that form, and the form decides which sessions,
 * sections, boards, players and options are offered. Combo boxes are refilled with their signals
 * blocked, so a refill never writes indices back into the form. The run buttons hand the form to
 * Display_Click, which switches the buttons off and on through a busy callback. Leaving by Escape,
 * the close box or "Return" stores the options and the window position once.
 */
#include "reports/forms/frmReports.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "exchange/forms/frmInternet.h"
#include "platform/errors.h"
#include "platform/qt/Controls.h"
#include "platform/qt/FormPosition.h"
#include "reports/forms/frmPrinter.h"
#include "reports/modHistory.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

constexpr const char* kForm = "frmReports";

// The control names of the report and "Print To" choices.
std::string ReportControl(const ResultsReportInfo& info) {
  // The name is "opt" followed by the caption with its spaces dropped; a caption of "Pair Ranks"
  // gives "optPairRanks".
  std::string name = "opt";
  for (char c : std::string(info.caption))
    if (c != ' ') name += c;
  return name;
}

const char* PrintToControl(PrintTo p) {
  switch (p) {
    case PrintTo::Notepad: return "optNotepad";
    case PrintTo::CSV: return "optCSV";
    case PrintTo::Excel: return "optExcel";
    case PrintTo::WebTable: return "optWebTable";
    case PrintTo::WebText: return "optWebText";
  }
  // Reached only for a value outside the listed cases; that button then gets an empty object name.
  return "";
}

void Fill(QComboBox* c, const std::vector<std::string>& entries, int chosen) {
  // Without the blocker, clear() would report index -1 and addItem() index 0 to the
  // currentIndexChanged handlers, and they would overwrite the indices held in form_.
  const QSignalBlocker block(c);
  c->clear();
  for (const auto& e : entries) c->addItem(Q(e));
  c->setCurrentIndex(chosen);
}

}  // namespace

frmReports::frmReports(QWidget* parent) : QDialog(parent) {
  setObjectName(kForm);
  setWindowTitle(Q(EventTitle().empty() ? "Reports" : EventTitle()));

  // form_ must be loaded before any control is built, because the report list, the tick states,
  // the masterpoints caption and the text boxes are all read from it.
  Guarded("Form_Load", kForm, Where::Form, [this] { form_ = LoadResultsForm(CurrentEvent()); });

  auto* layout = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  layout->addLayout(body);

  // The report and where it goes.
  auto* left = new QVBoxLayout;
  body->addLayout(left);
  auto* grpReport = new QGroupBox("Report");
  grpReport->setObjectName("fraReport");
  auto* reportList = new QVBoxLayout(grpReport);
  auto* reports = new QButtonGroup(this);
  // Reports appear in the order of ResultsReports(), and only those the loaded form offers are
  // included.
  for (const auto& info : ResultsReports()) {
    if (std::find(form_.reports.begin(), form_.reports.end(), info.report) == form_.reports.end()) continue;
    auto* b = new QRadioButton(info.caption);
    b->setObjectName(Q(ReportControl(info)));
    reports->addButton(b);
    reportList->addWidget(b);
    optReports_[info.report] = b;
    connect(b, &QRadioButton::toggled, this, [this, r = info.report](bool on) {
      // An exclusive button group also sends toggled(false) to the button losing the check, so
      // only the newly checked report is acted on.
      if (!on) return;
      form_.ChooseReport(r);
      ShowReportOptions();
    });
  }
  if (optReports_.empty()) reportList->addWidget(new QLabel("No reports available"));
  reportList->addStretch();
  left->addWidget(grpReport);

  auto* grpPrintTo = new QGroupBox("Print To");
  grpPrintTo->setObjectName("fraPrintTo");
  auto* printToList = new QVBoxLayout(grpPrintTo);
  auto* printTo = new QButtonGroup(this);
  for (std::size_t i = 0; i < PrintToList().size(); ++i) {
    // The i-th entry of PrintToList() is taken to be the PrintTo value i.
    const auto p = static_cast<PrintTo>(i);
    auto* b = new QRadioButton(Q(PrintToList()[i]));
    b->setObjectName(PrintToControl(p));
    printTo->addButton(b);
    printToList->addWidget(b);
    optPrintTo_[p] = b;
    connect(b, &QRadioButton::toggled, this, [this, p](bool on) {
      if (on) form_.ChoosePrintTo(p);
    });
  }
  left->addStretch();

  // Session, section, boards and player.
  auto* middle = new QVBoxLayout;
  body->addLayout(middle);
  auto* grpChoose = new QGroupBox("Select");
  grpChoose->setObjectName("fraSelect");
  auto* choose = new QFormLayout(grpChoose);
  cboSession_ = List("cboSession", {});
  cboSection_ = List("cboSection", {});
  cboBoardFrom_ = List("cboBoardFrom", {});
  cboBoardTo_ = List("cboBoardTo", {});
  cboPlayer_ = List("cboPlayer", {});
  cboPlayer_->setMinimumContentsLength(22);
  cboPlayer_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  choose->addRow("Session", cboSession_);
  choose->addRow("Section", cboSection_);
  auto* boards = new QHBoxLayout;
  boards->addWidget(cboBoardFrom_);
  boards->addWidget(new QLabel("to"));
  boards->addWidget(cboBoardTo_);
  boards->addStretch();
  choose->addRow("Boards from", boards);
  choose->addRow("Player", cboPlayer_);
  middle->addWidget(grpChoose);
  middle->addWidget(grpPrintTo);
  middle->addStretch();

  connect(cboSession_, &QComboBox::currentIndexChanged, this, [this](int i) {
    Guarded("cboSession_Click", kForm, Where::Form, [&] {
      // Sections depend on the session, so the section list is refilled from the form right after
      // the session is chosen.
      form_.ChooseSession(i);
      FillSections();
    });
  });
  connect(cboSection_, &QComboBox::currentIndexChanged, this, [this](int i) { form_.ChooseSection(i); });
  // The board and player indices need no checks, so they go straight into the form.
  connect(cboBoardFrom_, &QComboBox::currentIndexChanged, this, [this](int i) { form_.boardFromIndex = i; });
  connect(cboBoardTo_, &QComboBox::currentIndexChanged, this, [this](int i) { form_.boardToIndex = i; });
  connect(cboPlayer_, &QComboBox::currentIndexChanged, this, [this](int i) { form_.playerIndex = i; });

  // The options of every report; only the chosen report's are shown.
  auto* grpOptions = new QGroupBox("Options");
  grpOptions->setObjectName("fraOptions");
    auto* options = new QVBoxLayout(grpOptions);
  for (const auto& t : ResultsTicks()) {
    auto* c = Tick(t.name, t.caption);
    // Only the masterpoints tick takes its caption from the loaded form; the others keep the
    // caption from ResultsTicks().
    if (t.tick == &ResultsOptions::RKMasterpoints) c->setText(Q(form_.masterpointsCaption));
    c->setChecked(form_.options.*t.tick);
    // Each tick is bound to its own bool in ResultsOptions through a member pointer, so one
    // handler serves every tick.
    connect(c, &QCheckBox::toggled, this, [this, tick = t.tick](bool on) { form_.options.*tick = on; });
    options->addWidget(c);
    ticks_[t.name] = c;
  }
  // A box with its caption: beside it for the short category, above it for the long note.
  auto labelled = [&](const char* name, const char* caption, int length, const std::string& text, bool above,
                      QLineEdit*& edit) {
    auto* box = new QWidget;
    // A caption above the box needs a vertical row; a caption beside it needs a horizontal row.
    QBoxLayout* row = above ? static_cast<QBoxLayout*>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(above ? 2 : 6);
    auto* label = new QLabel(caption);
    edit = new QLineEdit(Q(text));
    edit->setObjectName(name);
    edit->setMaxLength(length);
    label->setBuddy(edit);
    row->addWidget(label);
    row->addWidget(edit);
    // The stretch keeps the short category box at its fixed width instead of letting it fill the
    // row.
    if (!above) row->addStretch();
    options->addWidget(box);
    return box;
  };
  category_ = labelled(kCategoryControl, "Category", kCategoryLength, form_.options.Category, false, txtCategory_);
  // The box is wide enough for five wide letters plus 14 pixels of frame.
  txtCategory_->setFixedWidth(txtCategory_->fontMetrics().horizontalAdvance("WWWWW") + 14);
  note_ = labelled(kNoteControl, "Ranks Note", kRanksNoteLength, form_.options.Note, true, txtNote_);
  txtNote_->setMinimumWidth(txtNote_->fontMetrics().horizontalAdvance(QString(40, 'n')));
  // Typing updates the options at once, so the text is stored on leaving even if no report is run.
  connect(txtCategory_, &QLineEdit::textChanged, this, [this](const QString& s) { form_.options.Category = S(s); });
  connect(txtNote_, &QLineEdit::textChanged, this, [this](const QString& s) { form_.options.Note = S(s); });
  // The history's player finder: the players whose names hold the text, in the text viewer.
  findPlayer_ = new QWidget;
  {
    auto* row = new QHBoxLayout(findPlayer_);
    row->setContentsMargins(0, 4, 0, 0);
    txtFindPlayer_ = new QLineEdit;
    txtFindPlayer_->setObjectName(kFindPlayerControl);
    txtFindPlayer_->setPlaceholderText("Part of a name");
    auto* cmdFindPlayer = Button("cmdFindPlayer", "Find Player");
    row->addWidget(txtFindPlayer_, 1);
    row->addWidget(cmdFindPlayer);
    connect(cmdFindPlayer, &QPushButton::clicked, this, &frmReports::cmdFindPlayer_Click);
    options->addWidget(findPlayer_);
  }
  lblNoOptions_ = new QLabel("This report has no options.");
  lblNoOptions_->setObjectName("lblNoOptions");
  lblNoOptions_->setEnabled(false);
  // The label starts greyed out, and ShowReportOptions shows it only when the chosen report has no
  // options.
  options->addWidget(lblNoOptions_);
  options->addStretch();
  body->addWidget(grpOptions, 1);

  // The run buttons, then the screens this one leads to.
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  cmdDisplay_ = Button("cmdDisplay", "Display");
  cmdDisplay_->setDefault(true);
  cmdPrint_ = Button("cmdPrint", "Send to Printer");
  cmdPreview_ = Button("cmdPreview", "Printer Preview");
  cmdSavePdf_ = Button("cmdSavePdf", "Save as PDF");
  cmdScroll_ = Button("cmdScroll", "Scroll Report");
  auto* cmdPrinterSettings = Button("cmdPrinterSettings", "Printer Settings");
  auto* cmdInternet = Button("cmdInternet", "Internet Functions");
  auto* cmdReturn = Button("cmdReturn", "Return");
  for (QPushButton* b : {cmdDisplay_, cmdPrint_, cmdPreview_, cmdSavePdf_, cmdScroll_}) buttons->addWidget(b);
  buttons->addSpacing(16);
  buttons->addWidget(cmdPrinterSettings);
  buttons->addWidget(cmdInternet);
  buttons->addStretch();
  buttons->addWidget(cmdReturn);
  connect(cmdDisplay_, &QPushButton::clicked, this, [this] { Run(RunButton::Display); });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { Run(RunButton::Print); });
  connect(cmdPreview_, &QPushButton::clicked, this, [this] { Run(RunButton::Preview); });
  connect(cmdScroll_, &QPushButton::clicked, this, [this] { Run(RunButton::Scroll); });
  connect(cmdSavePdf_, &QPushButton::clicked, this, [this] { Run(RunButton::SavePdf); });
  connect(cmdPrinterSettings, &QPushButton::clicked, this, &frmReports::cmdPrinterSettings_Click);
  connect(cmdInternet, &QPushButton::clicked, this, [this] {
    // The internet screen takes this screen's place and gives it back on "Return".
    Guarded("cmdInternet_Click", kForm, Where::Form, [this] {
      // The dialog is created on each click, and deleteLater in the finished handler frees it once
      // it has closed.
      auto* internet = new frmInternet;
      connect(internet, &QDialog::finished, this, [this, internet] {
        internet->deleteLater();
        show();
      });
      internet->show();
      hide();
    });
  });
  // Return goes through reject(), so it stores the options in the same way as Escape.
  connect(cmdReturn, &QPushButton::clicked, this, &frmReports::reject);
  // With no report to choose, every run button stays off, and Run() refuses to act because Display
  // is disabled.
  if (form_.reports.empty())
    for (QPushButton* b : {cmdDisplay_, cmdPrint_, cmdPreview_, cmdSavePdf_, cmdScroll_}) b->setEnabled(false);

  Form_Load();
}

void frmReports::Form_Load() {
  Guarded("Form_Load", kForm, Where::Form, [this] {
    RestoreFormPosition(this);
    // Fill blocks signals, so ChooseSession is not called here and the indices the form was loaded
    // with are kept.
    Fill(cboSession_, form_.sessions, form_.sessionIndex);
    FillSections();
    Fill(cboBoardFrom_, form_.boardsFrom, form_.boardFromIndex);
    Fill(cboBoardTo_, form_.boardsTo, form_.boardToIndex);
    Fill(cboPlayer_, form_.players, form_.playerIndex);
    if (auto it = optPrintTo_.find(form_.printTo); it != optPrintTo_.end()) it->second->setChecked(true);
    // Checking the report button fires its toggled handler, which calls ChooseReport and
    // ShowReportOptions. The explicit call below still shows the right options when the form's
    // report has no button.
    if (auto it = optReports_.find(form_.report); it != optReports_.end()) it->second->setChecked(true);
    ShowReportOptions();
  });
  // Focus is set outside the guard, so it still lands on the report even when the loading steps
  // fail partway.
  if (auto it = optReports_.find(form_.report); it != optReports_.end()) it->second->setFocus();
}

void frmReports::FillSections() { Fill(cboSection_, form_.sections, form_.sectionIndex); }

void frmReports::ShowReportOptions() {
  // Everything hidden first, then the chosen report's own.
  for (auto& [name, box] : ticks_) box->hide();
  category_->hide();
  note_->hide();
  findPlayer_->hide();
  // The names come from the form. Each name matches one of the three special rows or a tick, and a
  // name that matches nothing is ignored.
  const std::vector<std::string> shown = form_.ShownOptions();
  for (const auto& name : shown) {
    if (name == kCategoryControl) category_->show();
    else if (name == kNoteControl) note_->show();
    else if (name == kFindPlayerControl) findPlayer_->show();
    else if (auto it = ticks_.find(name); it != ticks_.end()) it->second->show();
  }
  lblNoOptions_->setVisible(shown.empty());
}

// Returns a copy, so a caller cannot change the screen's choices through it.
ResultsForm frmReports::Form() const { return form_; }

void frmReports::SetBusy(bool busy) {
  for (QPushButton* b : {cmdDisplay_, cmdPrint_, cmdPreview_, cmdSavePdf_, cmdScroll_}) b->setEnabled(!busy);
}

void frmReports::Run(RunButton button) {
  // SetBusy(true) switches off every run button, so a second click while a report is being
  // produced does nothing. The same check blocks runs when no report is offered.
  if (!cmdDisplay_->isEnabled()) return;  // a report is being produced
  Display_Click(form_, button, [this](bool busy) { SetBusy(busy); });
}

void frmReports::cmdPrinterSettings_Click() {
  Guarded("cmdPrinterSettings_Click", kForm, Where::Form, [this] {
    // The printer settings take this screen's place and give it back on "Return to Display
    // Reports".
    auto* printer = new frmPrinter;
    // Showing this screen again also raises and activates it, so it comes back in front of other
    // windows.
    connect(printer, &QDialog::finished, this, [this, printer] {
      printer->deleteLater();
      show();
      raise();
      activateWindow();
    });
    printer->show();
    hide();
  });
}

void frmReports::cmdFindPlayer_Click() {
  // FindPlayer says what it could not find and reports its own failures.
  FindPlayer(form_.event, S(txtFindPlayer_->text()));
}

void frmReports::Leave() {
  // Both reject() and closeEvent() call Leave, and the flag makes sure the options and position
  // are stored only once.
  if (leaving_) return;
  leaving_ = true;
  Guarded("Form_Unload", kForm, Where::Form, [this] {
    StoreResultsOptions(form_.options);
    StoreFormPosition(this);
  });
}

void frmReports::reject() {
  Leave();
  QDialog::reject();
}

void frmReports::closeEvent(QCloseEvent* e) {
  Leave();
  QDialog::closeEvent(e);
}

}  // namespace marvolt
