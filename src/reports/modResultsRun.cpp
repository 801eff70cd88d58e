// The program's reports as the results screen runs them. Kept apart from the screen's flow so
// that the flow and its tests need none of the reports themselves.
#include "reports/modClubPrint.h"
#include "reports/modHistory.h"
#include "reports/modLineup.h"
#include "reports/modMatchPointReport.h"
#include "reports/modRanks.h"
#include "reports/modReportFormat.h"
#include "reports/modResults.h"
#include "reports/modScorecards.h"
#include "reports/modTravellers.h"

namespace marvolt {

namespace {

// The session a report is asked for: the chosen one of a multisession event (0 = all), else 1.
int ReportSession(const ResultsForm& form) { return form.multiSession ? form.Session() : 1; }

RanksOptions RanksFrom(const ResultsForm& form, const ReportTarget& target) {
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
  o.Filter = CutText(x.Category, kCategoryLength);
  o.Note = CutText(x.Note, kRanksNoteLength);
  o.LinePrint = target.linePrint;
  // Only the results screen keeps the note it was given.
  o.StoreNote = true;
  return o;
}

TravellerOptions TravellersFrom(const ResultsForm& form, const ReportTarget& target) {
  const ResultsOptions& x = form.options;
  TravellerOptions o;
  o.Session = ReportSession(form);
  o.InSection = form.SectionNo();
  o.LowBoard = form.LowBoard();
  o.HighBoard = form.HighBoard();
  o.Bridgemate = x.TRContracts;
  o.OppNames = x.TROppNames;
  o.PlayOrder = x.TRPlayOrder;
  o.SuitOrder = x.TRSuitOrder;
  o.HandRecords = x.TRHandRecords;
  o.GroupSections = x.TRGroupSections;
  o.LinePrint = target.linePrint;
  return o;
}

ScorecardOptions ScorecardsFrom(const ResultsForm& form, const ReportTarget& target) {
  const ResultsOptions& x = form.options;
  ScorecardOptions o;
  o.Session = ReportSession(form);
  o.SectionNo = form.SectionNo();
  o.FirstBoard = form.LowBoard();
  o.LastBoard = form.HighBoard();
  o.Player = form.Player();
  o.Expanded = x.SCExpanded;
  o.Condensed = x.SCCondensed;
  o.ExcAdjs = x.SCExcAdjusts;
  o.Handicaps = x.RKHandicaps && form.pairsScoring;
  o.LinePrint = target.linePrint;
  return o;
}

bool RunRanks(const ResultsForm& form, const ReportTarget& target) {
  ReportRanks(form.event, target.file, target.fileType, RanksFrom(form, target), target.excel);
  return true;
}

bool RunTravellers(const ResultsForm& form, const ReportTarget& target) {
  ReportTravellers(form.event, target.file, target.fileType, TravellersFrom(form, target), target.excel);
  return true;
}

bool RunFrequencies(const ResultsForm& form, const ReportTarget& target) {
  FrequencyOptions o;
  o.Session = ReportSession(form);
  o.InSection = form.SectionNo();
  o.LowBoard = form.LowBoard();
  o.HighBoard = form.HighBoard();
  o.HandRecords = form.options.FRHandRecords;
  o.LinePrint = target.linePrint;
  ReportFrequencyChart(form.event, target.file, target.fileType, o, target.excel);
  return true;
}

bool RunScorecards(const ResultsForm& form, const ReportTarget& target) {
  ReportScorecards(form.event, target.file, target.fileType, ScorecardsFrom(form, target), target.excel);
  return true;
}

bool RunMatchpoints(const ResultsForm& form, const ReportTarget& target) {
  const ResultsOptions& x = form.options;
  MatchPointOptions o;
  o.Session = ReportSession(form);
  o.SectionNo = form.SectionNo();
  o.FirstBoard = form.LowBoard();
  o.LastBoard = form.HighBoard();
  o.RoundByRound = x.RKRoundMatchScores;
  o.PairByPair = x.RKPairMatchScores;
  o.BoardByBoard = x.RKBoardMatchScores;
  o.LinePrint = target.linePrint;
  ReportMatchPoints(form.event, target.file, target.fileType, o, target.excel);
  return true;
}

// The ranks start the file; the travellers and the score cards (every player, every board) are
// appended to it.
bool RunClubPrint(const ResultsForm& form, const ReportTarget& target) {
  ReportClubPrint(form.event, target.file, target.fileType,
                  {RanksFrom(form, target), TravellersFrom(form, target), ScorecardsFrom(form, target)}, target.excel);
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
  t[ResultsReport::Travellers] = {RunTravellers, "ReportTravellers", "modTravellers"};
  t[ResultsReport::Scorecards] = {RunScorecards, "ReportScorecards", "modScorecards"};
  t[ResultsReport::Matchpoints] = {RunMatchpoints, "ReportMatchPoints", "modMatchPointReport"};
  t[ResultsReport::Frequencies] = {RunFrequencies, "ReportFrequencyChart", "modTravellers"};
  t[ResultsReport::StartLineup] = {RunLineup, "ReportLineup", "modLineup"};
  t[ResultsReport::Movement] = {RunMovement, "ReportMovement", "modLineup"};
  t[ResultsReport::History] = {RunHistory, "ReportHistory", "modHistory"};
  t[ResultsReport::FreeTickets] = {RunTickets, "ReportTickets", "modLineup"};
  t[ResultsReport::ClubPrint] = {RunClubPrint, "ReportClubPrint", "modClubPrint"};
}

}  // namespace marvolt
