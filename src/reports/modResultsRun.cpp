// The program's reports as the results screen runs them. Kept apart from the screen's flow so
// that the flow and its tests need none of the reports themselves.
#include "reports/modRanks.h"
#include "reports/modResults.h"

namespace marvolt {

namespace {

void RunRanks(const ResultsForm& form, const ReportTarget& target) {
  const ResultsOptions& x = form.options;
  RanksOptions o;
  o.Header = true;
  o.Session = form.multiSession ? form.Session() : 1;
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
}

}  // namespace

void InstallReportRunners() {
  ReportRunners()[ResultsReport::Ranks] = {RunRanks, "ReportRanks", "modRanks"};
}

}  // namespace marvolt
