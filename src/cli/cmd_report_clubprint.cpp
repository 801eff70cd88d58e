// report clubprint N [--type text|html|xls|csv|scroll] [--session S|all] [--section X]
//   [ranks options] [traveller options] [score-card options] [--out FILE]
// writes the club print of event N (the ranks, the travellers of every board and the score cards
// of every player in one file, HTML unless --type says otherwise) as the results screen's "Club
// Print" does, into "ClubPrint..." in the reports folder or FILE, and prints the file's path.
//   --session S  a multisession event's session ("all" or 0 for all of them); 1 when not given.
//   --section X  the section's position in the session's list, or its name.
//   ranks:       --session-totals --exclude-adjustments --handicaps --masterpoints --nbo-numbers
//                --player-order --prizes --strat-detail
//   travellers:  --contracts --names --play-order|--suit-order --hands --group-sections
//   score cards: --expanded --condensed --cards-exclude-adjustments
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/modClubPrint.h"
#include "reports/modReportFiles.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

int Fail(const std::string& message) {
  MsgBox(message, Buttons::OK, Icon::Warning);
  return kError;
}

int RunClubPrint(CliContext& c) {
  std::string type = "html", out, sessionText = "1", section;
  c.TakeOption("--type", type);
  const bool toFile = c.TakeOption("--out", out);
  c.TakeOption("--session", sessionText);
  const bool hasSection = c.TakeOption("--section", section);
  ClubPrintOptions o;
  RanksOptions& r = o.ranks;
  TakeRanksFlags(c, r);
  TravellerOptions& t = o.travellers;
  TakeTravellerFlags(c, t);
  ScorecardOptions& sc = o.cards;
  sc.Expanded = c.TakeFlag("--expanded");
  sc.Condensed = c.TakeFlag("--condensed");
  sc.ExcAdjs = c.TakeFlag("--cards-exclude-adjustments");
  sc.Handicaps = r.Handicaps;

  int n = 0, fileType = 0, session = 1;
  bool excel = false;
  if (Lower(sessionText) == "all") sessionText = "0";
  if (c.args.size() != 1 || !ReportFileTypeOf(type, fileType, excel) || (toFile && out.empty()) ||
      !ParseInt(sessionText, session) || session < 0)
    return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  if (t.PlayOrder && t.SuitOrder) return Fail("Travellers Suit and Play Order cannot both be set");

  const EventRecord& e = Events(n);
  const std::string name = "Event " + std::to_string(n);
  if (int rc = ResultsSessionArg(n, session, hasSection); rc != kOK) return rc;
  // The index of the session choice in the results screen's list names the file: a multisession
  // event lists "All" first, then its sessions; any other event lists its one session.
  const int sessionIndex = e.EventKind == kKindMultiSession ? session : 0;
  int sectionNo = 0;
  if (hasSection && (sectionNo = SectionArg(n, session, section)) < 0) return Fail(name + " has no section " + section);
  r.Session = t.Session = sc.Session = session;
  r.SectionNo = t.InSection = sc.SectionNo = sectionNo;

  const std::filesystem::path file =
      toFile ? std::filesystem::path(out) : ClubPrintFileName(e.EventDate, sessionIndex, n, fileType, excel);
  if (!Guarded("ReportClubPrint", "modClubPrint", Where::Module, [&] { ReportClubPrint(n, file, fileType, o, excel); }))
    return kError;
  std::cout << file.string() << '\n';
  return kOK;
}

CliRegistrar reg({"report", "clubprint"},
                 "report clubprint N [--type text|html|xls|csv|scroll] [--session S|all] [--section X] "
                 "[--session-totals] [--exclude-adjustments] [--handicaps] [--masterpoints] [--nbo-numbers] "
                 "[--player-order] [--prizes] [--strat-detail] [--contracts] [--names] [--play-order|--suit-order] "
                 "[--hands] [--group-sections] [--expanded] [--condensed] [--cards-exclude-adjustments] [--out FILE]",
                 RunClubPrint);

}  // namespace
}  // namespace marvolt::cli
