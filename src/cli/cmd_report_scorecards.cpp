// report scorecards N ... and report matchpoints N ...: the player reports of event N written as a
// report file; the file's path is printed.
//
// Options shared by both: --type text|html|xls|csv|scroll (html when not given), --session S
// (a number, or "all" / 0 for every session of a multisession event; 1 when not given),
// --section X (the section's position in the session's list, or its name), --boards A-B (or one
// board A), --out FILE (else the report's own name in the reports folder).
// Score cards: --player P (the player's overall index; 0 = all), --expanded, --condensed,
// --exclude-adjustments, --handicaps. Match points: --round-by-round, --pair-by-pair,
// --board-by-board.
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "reports/modMatchPointReport.h"
#include "reports/modReportFiles.h"
#include "reports/modScorecards.h"
#include "scoring/modTotals.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

// What both commands take.
struct PlayerReportArgs {
  int n = 0;
  int fileType = kFileTypeHTML;
  bool excel = false;
  int session = 1;
  int sectionNo = 0;
  int firstBoard = 0, lastBoard = kMaxBoards;
  bool toFile = false;
  std::string out;
};

// Takes the shared options; kOK, kUsage or kError (a message shown).
int TakeShared(CliContext& c, PlayerReportArgs& a) {
  std::string type = "html", session, boards;
  c.TakeOption("--type", type);
  a.toFile = c.TakeOption("--out", a.out);
  const bool hasSession = c.TakeOption("--session", session);
  const bool hasBoards = c.TakeOption("--boards", boards);
  if (!ReportFileTypeOf(type, a.fileType, a.excel) || (a.toFile && a.out.empty())) return kUsage;
  if (hasSession) {
    if (Lower(session) == "all")
      a.session = 0;
    else if (!ParseInt(session, a.session) || a.session < 0 || a.session > 48)
      return kUsage;
  }
  if (hasBoards && !ParseBoardRange(boards, a.firstBoard, a.lastBoard)) return kUsage;
  return kOK;
}

// The event argument, the section and the check the results screen makes before these reports.
int TakeEvent(CliContext& c, PlayerReportArgs& a, const std::string& section, bool hasSection) {
  if (int rc = ReportEventArg(c.args[0], a.n); rc != kOK) return rc;
  if (hasSection && (a.sectionNo = SectionArg(a.n, a.session, section)) < 0) return kUsage;
  const int started = LastSessionStarted(a.n);
  if (started == 0 || a.session > started) {
    MsgBox("Session not yet started", Buttons::OK, Icon::Information);
    return kError;
  }
  return kOK;
}

std::filesystem::path Target(const PlayerReportArgs& a, const char* report) {
  return a.toFile ? std::filesystem::path(a.out) : ReportFileName(report, a.n, a.fileType, a.excel);
}

int RunScorecards(CliContext& c) {
  PlayerReportArgs a;
  std::string section, player = "0";
  const bool hasSection = c.TakeOption("--section", section);
  c.TakeOption("--player", player);
  ScorecardOptions o;
  o.Expanded = c.TakeFlag("--expanded");
  o.Condensed = c.TakeFlag("--condensed");
  o.ExcAdjs = c.TakeFlag("--exclude-adjustments");
  o.Handicaps = c.TakeFlag("--handicaps");
  if (int rc = TakeShared(c, a); rc != kOK) return rc;
  if (c.args.size() != 1 || !ParseInt(player, o.Player) || o.Player < 0) return kUsage;
  if (int rc = TakeEvent(c, a, section, hasSection); rc != kOK) return rc;
  o.Session = a.session;
  o.SectionNo = a.sectionNo;
  o.FirstBoard = a.firstBoard;
  o.LastBoard = a.lastBoard;
  const std::filesystem::path file = Target(a, kReportScorecards);
  if (!Guarded("ReportScorecards", "modScorecards", Where::Module,
               [&] { ReportScorecards(a.n, file, a.fileType, o, a.excel); }))
    return kError;
  std::cout << file.string() << '\n';
  return kOK;
}

int RunMatchPoints(CliContext& c) {
  PlayerReportArgs a;
  std::string section;
  const bool hasSection = c.TakeOption("--section", section);
  MatchPointOptions o;
  o.RoundByRound = c.TakeFlag("--round-by-round");
  o.PairByPair = c.TakeFlag("--pair-by-pair");
  o.BoardByBoard = c.TakeFlag("--board-by-board");
  if (int rc = TakeShared(c, a); rc != kOK) return rc;
  if (c.args.size() != 1) return kUsage;
  if (int rc = TakeEvent(c, a, section, hasSection); rc != kOK) return rc;
  o.Session = a.session;
  o.SectionNo = a.sectionNo;
  o.FirstBoard = a.firstBoard;
  o.LastBoard = a.lastBoard;
  const std::filesystem::path file = Target(a, kReportMatchPoints);
  if (!Guarded("ReportMatchPoints", "modMatchPointReport", Where::Module,
               [&] { ReportMatchPoints(a.n, file, a.fileType, o, a.excel); }))
    return kError;
  std::cout << file.string() << '\n';
  return kOK;
}

CliRegistrar scorecards({"report", "scorecards"},
                        "report scorecards N [--type text|html|xls|csv|scroll] [--session S|all] [--section X] "
                        "[--boards A-B] [--player P] [--expanded] [--condensed] [--exclude-adjustments] "
                        "[--handicaps] [--out FILE]",
                        RunScorecards);
CliRegistrar matchpoints({"report", "matchpoints"},
                         "report matchpoints N [--type text|html|xls|csv|scroll] [--session S|all] [--section X] "
                         "[--boards A-B] [--round-by-round] [--pair-by-pair] [--board-by-board] [--out FILE]",
                         RunMatchPoints);

}  // namespace
}  // namespace marvolt::cli
