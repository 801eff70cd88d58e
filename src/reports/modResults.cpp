/*
 * Holds the fixed tables of the results screen (reports, "Print To" choices, tick boxes), loads
 * and stores the stored ticks, and builds and reads a ResultsForm. Display_Click takes a filled
 * form and a button, stops on the screen's checks, names the target file, runs the report found in
 * ReportRunners and shows the file as the button asks. The "Print To" choice and the last section
 * chosen live in one static Remembered for the whole program run. ChooseSession reads that memory
 * and ChooseSection and ChoosePrintTo write it. On a failed run, EventState puts back the open
 * event and its section list.
 */
#include "reports/modResults.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/viewer.h"
#include "reports/PdfText.h"
#include "reports/modPrinting.h"
#include "reports/modReportFiles.h"
#include "reports/modReportFormat.h"
#include "scoring/modTotals.h"
#include "settings/modSettings.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

// Passed to Guarded as the form a failure is reported against.
constexpr const char* kForm = "frmReports";
// The first entry of the session (multisession only), section, first-board and player lists;
// Session() reads it as 0.
constexpr const char* kAll = "All";

using R = ResultsReport;

// What the screen remembers while the program runs.
struct Remembered {
  // Starts as Notepad; ForgetResultsChoices puts every field back to these defaults.
  PrintTo printTo = PrintTo::Notepad;
  int event = 0;    // the event the section was chosen in
  int section = 0;  // its position in the section list
};
// A function-local static, so the choices outlive each ResultsForm and last until
// ForgetResultsChoices.
Remembered& Memory() {
  static Remembered m;
  return m;
}

// True when r is in the tick's report list; an empty list, as SCFullDetails has, is shown by no
// report.
bool Shows(const ResultsTick& t, ResultsReport r) {
  return std::find(t.reports.begin(), t.reports.end(), r) != t.reports.end();
}

// The open event's record as a report may leave it: which event is open and which sections the
// record lists (a report narrows a multisession event to one session while it works).
class EventState {
 public:
  // Snapshots the current event, and also the event's component list and count when n is in
  // 1..kMaxEvents; out of that range only the current event is saved.
  explicit EventState(int n) : n_(n), current_(CurrentEvent()) {
    if (n_ >= 1 && n_ <= kMaxEvents) {
      components_ = Events(n_).Components;
      count_ = Events(n_).ComponentCount;
    }
  }
  // Writes back exactly what the constructor saved, then makes the saved event current again.
  void Restore() const {
    if (n_ >= 1 && n_ <= kMaxEvents) {
      Events(n_).Components = components_;
      Events(n_).ComponentCount = count_;
    }
    SetCurrentEvent(current_);
  }

 private:
  int n_, current_;
  std::array<int16_t, kMaxComponents + 1> components_{};
  uint8_t count_ = 0;
};

// Tells the screen its run buttons may be used again however the run ends.
class BusyScope {
 public:
  // Keeps a reference, so the BusyFunction must outlive the scope; an empty function is never
  // called.
  explicit BusyScope(const BusyFunction& busy) : busy_(busy) {
    if (busy_) busy_(true);
  }
  ~BusyScope() {
    if (busy_) busy_(false);
  }
  // Not copyable, so busy(false) is sent once per busy(true).
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  const BusyFunction& busy_;
};

}  // namespace

// Fields per entry: report, caption, file-name part, print kind, needs a started session, asks
// before printing all sessions, fitted to pages. Club print has no file-name part because
// TargetFor names its file with ClubPrintFileName.
const std::vector<ResultsReportInfo>& ResultsReports() {
  static const std::vector<ResultsReportInfo> reports = {
      {R::Ranks, "Ranks", kReportRanks, kReportRanks, false, false, false},
      {R::Travellers, "Travellers", kReportTravellers, kReportTravellers, true, true, true},
      {R::Scorecards, "Scorecards", kReportScorecards, kReportScorecards, true, true, true},
      {R::Matchpoints, "Matchpoints", kReportMatchPoints, kReportMatchPoints, true, true, true},
      {R::Frequencies, "Frequencies", kReportFrequencies, kReportFrequencies, true, true, true},
      {R::StartLineup, "Start Lineup", kReportLineUp, kReportLineUp, false, true, false},
      {R::Movement, "Movement ", kReportMoveCards, kReportMoveCards, false, false, false},
      {R::History, "History", kReportPairHistory, kReportPairHistory, false, false, false},
      {R::FreeTickets, "Free Tickets", kReportFreeTickets, kReportFreeTickets, false, false, false},
      {R::ClubPrint, "Club Print", "", "ClubPrint", false, true, true},
  };
  return reports;
}

const ResultsReportInfo& ReportInfo(ResultsReport r) {
  for (const auto& info : ResultsReports())
    if (info.report == r) return info;
  // Reached only for a report with no row in the table.
  throw MarvoltError(ErrSubscript);
}

const std::vector<std::string>& PrintToList() {
  // The order must match the PrintTo enum, since the screen's list position stands for the enum
  // value.
  static const std::vector<std::string> list = {"Notepad", "CSV File", "Excel (XLS) File", "Web Table", "Web Text "};
  return list;
}

// CSV gives 3; Excel and Web Table both give 2 (HTML), Excel being set apart only by PrintToExcel;
// Notepad and Web Text give 1.
int PrintToFileType(PrintTo p) {
  switch (p) {
    case PrintTo::CSV: return 3;
    case PrintTo::Excel:
    case PrintTo::WebTable: return 2;
    default: return 1;
  }
}

bool PrintToExcel(PrintTo p) { return p == PrintTo::Excel; }

const std::vector<ResultsTick>& ResultsTicks() {
  using O = ResultsOptions;
  // Each row holds a pointer to its ResultsOptions member, so loading, storing and ShownOptions
  // walk this one table. Row order is the order ShownOptions lists the controls.
  static const std::vector<ResultsTick> ticks = {
      {"chkRKHandicaps", "Ranks + Handicaps", &O::RKHandicaps, true, {R::Ranks, R::FreeTickets, R::ClubPrint}},
      {"chkRKMasterpoints", "Ranks + Masterpoints", &O::RKMasterpoints, true, {R::Ranks, R::ClubPrint}},
      {"chkRKNBONumbers", "Ranks + NBO Numbers", &O::RKNBONumbers, false, {R::Ranks, R::ClubPrint}},
      {"chkRKPlayerOrder", "Ranks / in Player Order", &O::RKPlayerOrder, false, {R::Ranks, R::ClubPrint}},
      {"chkRKPrizes", "Ranks + Prizes/Qualifiers", &O::RKPrizes, false, {R::Ranks, R::ClubPrint}},
      {"chkRKSessionTotals", "Ranks + Session Totals", &O::RKSessionTotals, false, {R::Ranks, R::ClubPrint}},
      {"chkRKStratAwards", "Ranks + Stratified Awards", &O::RKStratAwards, false, {R::Ranks, R::ClubPrint}},
      {"chkRKExcAdjusts", "Ranks / Exclude Adjustments", &O::RKExcAdjusts, false, {R::Ranks, R::ClubPrint}},
      {"chkTRContracts", "Travellers + Contracts", &O::TRContracts, true, {R::Travellers, R::ClubPrint}},
      {"chkTROppNames", "Travellers + Names", &O::TROppNames, true, {R::Travellers, R::ClubPrint}},
      {"chkTRSuitOrder", "Travellers / Suit/Declarer Order", &O::TRSuitOrder, true, {R::Travellers, R::ClubPrint}},
      {"chkTRPlayOrder", "Travellers / Play Order ", &O::TRPlayOrder, true, {R::Travellers, R::ClubPrint}},
      {"chkTRHandRecords", "Travellers + Hand Records", &O::TRHandRecords, true, {R::Travellers, R::ClubPrint}},
      {"chkTRGroupSections", "Travellers / Group Sections", &O::TRGroupSections, true, {R::Travellers, R::ClubPrint}},
      {"chkSCExpanded", "Scorecards Expanded", &O::SCExpanded, false, {R::Scorecards, R::ClubPrint}},
      {"chkSCCondensed", "Scorecards Condensed", &O::SCCondensed, false, {R::Scorecards, R::ClubPrint}},
      // Kept and restored with the other stored ticks, but no score card reads it: no report
      // shows a tick box that would change nothing.
      {"chkSCFullDetails", "Scorecards + Full Details", &O::SCFullDetails, true, {}},
      {"chkSCExcAdjusts", "Scorecards / Exclude Adjustments", &O::SCExcAdjusts, false, {R::Scorecards, R::ClubPrint}},
      {"chkRKRoundMatchScores", "Matchpoints Round by Round ", &O::RKRoundMatchScores, false, {R::Matchpoints}},
      {"chkRKPairMatchScores", "Matchpoints Pair by Pair ", &O::RKPairMatchScores, false, {R::Matchpoints}},
      {"chkRKBoardMatchScores", "Matchpoints Board by Board", &O::RKBoardMatchScores, false, {R::Matchpoints}},
      {"chkFRHandRecords", "Frequencies + Hand Records", &O::FRHandRecords, false, {R::Frequencies}},
  };
  return ticks;
}

ResultsOptions LoadResultsOptions() {
  ResultsOptions o;
  for (const auto& t : ResultsTicks()) {
    // Unstored ticks keep ResultsOptions' default of false.
    if (!t.stored) continue;
    // A damaged value reads as unticked: the screen must still open.
    try {
      o.*t.tick = ReadSettingBool("KV", "Results", t.name, false);
    } catch (const MarvoltError&) {
      o.*t.tick = false;
    }
  }
  return o;
}

void StoreResultsOptions(const ResultsOptions& o) {
  // Only the ticks go to the settings; Category and Note are not written here.
  for (const auto& t : ResultsTicks())
    if (t.stored) WriteSettingBool("KV", "Results", t.name, o.*t.tick);
}

// ---- The form

int ResultsForm::Session() const {
  // An index outside the list means all sessions (0) for a multisession event, else session 1.
  // "All" reads as 0 and any other entry as its number, e.g. "2" gives 2.
  if (sessionIndex < 0 || sessionIndex >= static_cast<int>(sessions.size())) return multiSession ? 0 : 1;
  const std::string& s = sessions[static_cast<std::size_t>(sessionIndex)];
  return s == kAll ? 0 : std::stoi(s);
}

int ResultsForm::SectionNo() const {
  // Position 0 is "All", so a valid index is already the section's position; 0 and out-of-range
  // both give 0.
  return sectionIndex >= 1 && sectionIndex < static_cast<int>(sections.size()) ? sectionIndex : 0;
}

int ResultsForm::LowBoard() const {
  // boardsFrom has "All" at 0, so index 3 is board 3; 0 or out of range means all boards.
  return boardFromIndex >= 1 && boardFromIndex < static_cast<int>(boardsFrom.size()) ? boardFromIndex : 0;
}

int ResultsForm::HighBoard() const {
  // boardsTo has no "All", so index i is board i+1 (the default kMaxBoards-1 gives kMaxBoards);
  // out of range also gives kMaxBoards.
  return boardToIndex >= 0 && boardToIndex < static_cast<int>(boardsTo.size()) ? boardToIndex + 1 : kMaxBoards;
}

int ResultsForm::Player() const {
  // Index k in the list is the running player index k built in LoadResultsForm; 0 or out of range
  // means all.
  return playerIndex >= 1 && playerIndex < static_cast<int>(players.size()) ? playerIndex : 0;
}

void ResultsForm::ChooseSession(int index) {
  sessionIndex = index;
  sections.assign(1, kAll);
  // Read after sessionIndex is set, so it is the session just chosen.
  const int s = Session();
  // All sessions of a multisession event: the report covers every section.
  if (!(multiSession && s == 0))
    for (const SectionRef& ref : SessionSections(event, multiSession ? s : 0))
      sections.push_back(TrimSpaces(ref.Record->SectionName));
  const Remembered& m = Memory();
  // The remembered section is reused only for the same event and only if the new list is long
  // enough; memory is read here, not written.
  sectionIndex = m.event == event && m.section >= 0 && m.section < static_cast<int>(sections.size()) ? m.section : 0;
}

void ResultsForm::ChooseSection(int index) {
  // An out-of-range index becomes "All", and that 0 is what is remembered.
  sectionIndex = index >= 0 && index < static_cast<int>(sections.size()) ? index : 0;
  Memory().event = event;
  Memory().section = sectionIndex;
}

void ResultsForm::ChoosePrintTo(PrintTo p) {
  printTo = p;
  Memory().printTo = p;
}

void ResultsForm::ChooseReport(ResultsReport r) { report = r; }

std::vector<std::string> ResultsForm::ShownOptions() const {
  std::vector<std::string> shown;
  for (const auto& t : ResultsTicks()) {
    if (!Shows(t, report)) continue;
    // Handicaps need pairs scoring, session totals a multisession event and stratified awards a
    // stratified one; the same conditions gate these ticks in the runners.
    if (t.tick == &ResultsOptions::RKHandicaps && !pairsScoring) continue;
    if (t.tick == &ResultsOptions::RKSessionTotals && !multiSession) continue;
    if (t.tick == &ResultsOptions::RKStratAwards && !stratified) continue;
    shown.push_back(t.name);
  }
  // The text boxes follow the ticks in the list.
  if (report == R::Ranks || report == R::ClubPrint) {
    shown.push_back(kCategoryControl);
    shown.push_back(kNoteControl);
  }
  if (report == R::History) shown.push_back(kFindPlayerControl);
  return shown;
}

ResultsForm LoadResultsForm(int n) {
  ResultsForm f;
  f.event = n;
  for (const auto& info : ResultsReports())
    if (ReportRunners().count(info.report)) f.reports.push_back(info.report);
  f.report = f.reports.empty() || std::find(f.reports.begin(), f.reports.end(), R::Ranks) != f.reports.end()
                 ? R::Ranks
                 : f.reports.front();
  f.printTo = Memory().printTo;

  const EventRecord& e = Events(n);
  f.multiSession = e.EventKind == kKindMultiSession;
  f.pairsScoring = e.Scoring == 0 || e.Scoring == 1;
  f.stratified = e.Stratified;
  // The scale code and its marks in brackets; no empty brackets for an event without a scale.
  const std::string scale = TrimSpaces(e.MPScale) + (e.Stratified ? "-St" : "") + (e.BluePointed ? "-Blue" : "");
  // E.g. a scale of "C " on a stratified, blue-pointed event gives "Ranks + Masterpoints
  // (C-St-Blue)"; an empty scale with no marks gives the plain caption.
  f.masterpointsCaption = "Ranks + Masterpoints" + (scale.empty() ? std::string() : " (" + scale + ")");

  if (f.multiSession) {
    f.sessions.push_back(kAll);
    // At least session 1 is listed even when SessionCount is 0.
    for (int s = 1; s <= std::max<int>(1, e.SessionCount); ++s) f.sessions.push_back(std::to_string(s));
  } else {
    f.sessions.push_back("1");
  }
  // Needs event, multiSession and sessions set above; it picks "All" for a multisession event,
  // else "1", and then the remembered section.
  f.ChooseSession(0);

  f.boardsFrom.push_back(kAll);
  for (int b = 1; b <= kMaxBoards; ++b) {
    f.boardsFrom.push_back(std::to_string(b));
    f.boardsTo.push_back(std::to_string(b));
  }
  // The defaults cover every board: "All" to the last board.
  f.boardFromIndex = 0;
  f.boardToIndex = kMaxBoards - 1;

  // The players by their index over the sections (session 1's for a multisession event).
  f.players.push_back(kAll);
  // k runs on across sections, so with two sections of 10 players the second section's first
  // player is listed as 11; each section gives at most kMaxPlayers.
  int k = 0;
  for (const SectionRef& ref : SessionSections(n, f.multiSession ? 1 : 0))
    for (int p = 1; p <= std::min<int>(ref.Record->PlayerCount, kMaxPlayers); ++p)
      f.players.push_back(TrimSpaces(DecodeNumber(ref.Record->PlayerNames[static_cast<std::size_t>(p)])) + "  " +
                          std::to_string(++k));

  f.options = LoadResultsOptions();
  // A stored handicaps tick is cleared when the event cannot show handicaps.
  if (!f.pairsScoring) f.options.RKHandicaps = false;
  // The note comes from the event, not from the settings, cut to the note box's 54 characters;
  // Category starts empty.
  f.options.Note = CutText(TrimSpaces(e.EventNote), kRanksNoteLength);
  return f;
}

void ForgetResultsChoices() { Memory() = Remembered{}; }

// ---- Running a report

ReportRunnerTable& ReportRunners() {
  // Empty until InstallReportRunners or a test fills it; LoadResultsForm offers only what is in
  // it.
  static ReportRunnerTable table;
  return table;
}

ReportTarget TargetFor(const ResultsForm& form, RunButton button) {
  ReportTarget t;
  // Print, Preview and SavePdf all write line-printer text with page marks; only Print sends it to
  // the printer. Scroll writes type 4, and Display follows "Print To".
  switch (button) {
    case RunButton::Print:
    case RunButton::Preview:
    case RunButton::SavePdf:
      t.fileType = 1;
      t.linePrint = true;
      t.toPrinter = button == RunButton::Print;
      break;
    case RunButton::Scroll: t.fileType = 4; break;
    case RunButton::Display:
      t.fileType = PrintToFileType(form.printTo);
      t.excel = PrintToExcel(form.printTo);
      break;
  }
  const int n = form.event;
  // The club print's name uses the event date and the session list index (not Session()); every
  // other report uses its own file-name part.
  t.file = form.report == R::ClubPrint
               ? ClubPrintFileName(Events(n).EventDate, form.sessionIndex, n, t.fileType, t.excel)
               : ReportFileName(ReportInfo(form.report).fileName, n, t.fileType, t.excel);
  return t;
}

RunOutcome Display_Click(const ResultsForm& form, RunButton button, const BusyFunction& busy) {
  const int n = form.event;
  RunOutcome outcome = RunOutcome::Stopped;
  Guarded("Display_Click", kForm, Where::Form, [&] {
    // Set before any check so that a path that ends the body without naming an outcome (a failed
    // runner, a failed PrintFile) reports Failed.
    outcome = RunOutcome::Failed;
    // The preview question defaults to No; any answer but Yes stops before any check or file.
    if (button == RunButton::Preview &&
        MsgBox(kMsgPreviewQuestion, Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) {
      outcome = RunOutcome::Stopped;
      return;
    }
    const ResultsReportInfo& info = ReportInfo(form.report);
    const int session = form.Session();
    if (info.sessionStarted) {
      const int started = LastSessionStarted(n);
      // Started 0 means no session has started; "All" (0) passes once any session has.
      if (started == 0 || session > started) {
        MsgBox(kMsgSessionNotStarted);
        outcome = RunOutcome::Stopped;
        return;
      }
    }
    if (form.report == R::Travellers && form.options.TRSuitOrder && form.options.TRPlayOrder) {
      MsgBox(kMsgSuitAndPlayOrder);
      outcome = RunOutcome::Stopped;
      return;
    }
    // Without a saved link only session 1 may run, so "All" is stopped as well.
    if (form.multiSession && !Events(n).LinkSaved && session != 1) {
      MsgBox(kMsgNeedsLineMovement);
      outcome = RunOutcome::Stopped;
      return;
    }
    // Only "Send to Printer" asks, and only for reports marked to ask.
    if (button == RunButton::Print && form.multiSession && session == 0 && info.askAllSessions &&
        MsgBox(kMsgPrintAllSessions, Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) {
      outcome = RunOutcome::Stopped;
      return;
    }

    // Stored before the runner lookup and the PDF dialog, so the ticks are kept even when the run
    // stops there.
    StoreResultsOptions(form.options);
    const auto runner = ReportRunners().find(form.report);
    if (runner == ReportRunners().end()) throw MarvoltError(ErrBadFileName, "No such report: " + std::string(info.caption));

    const ReportTarget target = TargetFor(form, button);
    std::optional<std::filesystem::path> pdf;
    if (button == RunButton::SavePdf) {
      FileDialogSpec save;
      save.title = "Save as PDF";
      save.filter = "PDF Files (*.pdf)";
      save.initialDir = ReportsFolder();
      // The dialog proposes the PDF name of the report's own file; cancelling stops before the
      // report runs.
      save.fileName = PdfNameFor(target.file).filename().string();
      pdf = dialogs().SaveFile(save);
      if (!pdf) {
        outcome = RunOutcome::Stopped;
        return;
      }
    }
    // Made after every check and dialog, so busy is told true only for a real run; its destructor
    // sends false on every exit below.
    BusyScope running(busy);
    // Taken before the runner so that Restore undoes whatever narrowing the report did.
    const EventState before(n);
    bool show = false;
    try {
      show = runner->second.run(form, target);
    } catch (const std::exception& e) {
      // The report may have left another section current or the list narrowed to one session.
      before.Restore();
      ReportError(e, runner->second.procedure, runner->second.module);
      return;
    }
    // False means the report printed or explained everything itself; nothing is shown, yet the run
    // counts as shown.
    if (!show) {
      outcome = RunOutcome::Shown;
      return;
    }

    switch (button) {
      case RunButton::Print:
      case RunButton::Preview:
        // A PrintFile that returns false leaves the outcome Failed.
        if (!PrintFile(target.file, info.printKind, button == RunButton::Print ? PrintToPrinter : PrintToPreview,
                       info.fitToPages))
          return;
        break;
      case RunButton::SavePdf: WriteReportPdf(target.file, info.printKind, *pdf, info.fitToPages); break;
      case RunButton::Scroll: OpenScroller(target.file); break;
      case RunButton::Display:
        switch (form.printTo) {
          case PrintTo::WebTable:
          case PrintTo::WebText: OpenBrowser(target.file); break;
          case PrintTo::Excel:
          case PrintTo::CSV: OpenFile(target.file); break;
          case PrintTo::Notepad: OpenNotepad(target.file); break;
        }
        break;
    }
    outcome = RunOutcome::Shown;
  });
  return outcome;
}

}  // namespace marvolt
