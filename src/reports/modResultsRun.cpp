// The program's reports as the results screen runs them. Kept apart from the screen's flow so
// that the flow and its tests need none of the reports themselves.
#include "reports/modHistory.h"
#include "reports/modLineup.h"
#include "reports/modRanks.h"
#include "reports/modResults.h"

namespace marvolt {

namespace {

// The session a report is asked for: the chosen one of a multisession event (0 = all), else 1.
int ReportSession(const ResultsForm& form) { return form.multiSession ? form.Session() : 1; }

bool RunRanks(const ResultsForm& form, const ReportTarget& target) {
  const ResultsOptions& x = form.options;
  RanksOptions o;
  o.Header = true;
  o.Session = ReportSession(form);
  o.SectionNo = form.SectionNo();
  // A tick the event does not offer counts as unticked, whatever it held before.
  o.SessionTotals = x.RKSessionTotals && form.multiSession;
  o.ExcAdjs = x.RKExcAdjusts;
  o.Handicaps = x.RKHandicaps && form.pairsScoring;
  o.MasterPoints = x.RKMasterpoints;
  o.NBONumbers = x.RKNBONumbers;
  o.PlayerOrder = x.RKPlayerOrder;
  o.Prizes = x.RKPrizes;
  o.Stratdetail = x.RKStratAwards && form.stratified;
  o.Filter = x.Category.substr(0, kCategoryLength);
  o.Note = x.Note.substr(0, kRanksNoteLength);
  o.LinePrint = target.linePrint;
  // Only the results screen keeps the note it was given.
  o.StoreNote = true;
  ReportRanks(form.event, target.file, target.fileType, o, target.excel);
  return true;
}

bool RunHistory(const ResultsForm& form, const ReportTarget& target) {
  HistoryOptions o;
  o.Player = form.Player();
  ReportHistory(form.event, target.file, target.fileType, o, target.excel);
  return true;
}

bool RunLineup(const ResultsForm& form, const ReportTarget& target) {
  LineupOptions o;
  o.Session = ReportSession(form);
  o.SectionNo = form.SectionNo();
  o.LinePrint = target.linePrint;
  ReportLineup(form.event, target.file, target.fileType, o, target.excel);
  return true;
}

bool RunMovement(const ResultsForm& form, const ReportTarget& target) {
  MovementOptions o;
  o.Session = ReportSession(form);
  o.SectionNo = form.SectionNo();
  o.LinePrint = target.linePrint;
  o.SendToPrinter = target.toPrinter;
  // Cards sent to the printer one a page are printed already: the file holds only the headings.
  return !ReportMovement(form.event, target.file, target.fileType, o, target.excel);
}

bool RunTickets(const ResultsForm& form, const ReportTarget& target) {
  TicketOptions o;
  o.Session = ReportSession(form);
  o.Handicaps = form.options.RKHandicaps && form.pairsScoring;
  // False: the session has not started, which the report has said.
  return ReportTickets(form.event, target.file, target.fileType, o, target.excel);
}

}  // namespace

void InstallReportRunners() {
  ReportRunnerTable& t = ReportRunners();
  t[ResultsReport::Ranks] = {RunRanks, "ReportRanks", "modRanks"};
  t[ResultsReport::StartLineup] = {RunLineup, "ReportLineup", "modLineup"};
  t[ResultsReport::Movement] = {RunMovement, "ReportMovement", "modLineup"};
  t[ResultsReport::History] = {RunHistory, "ReportHistory", "modHistory"};
  t[ResultsReport::FreeTickets] = {RunTickets, "ReportTickets", "modLineup"};
}

}  // namespace marvolt
