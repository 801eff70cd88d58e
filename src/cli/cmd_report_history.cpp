// The history, line-up, movement and free-ticket reports of event N, written as report files
// whose path is printed, with the results screen's options:
//
//   report history N [--player P] [--type T] [--out FILE]
//   report history N --find-player TEXT                     (writes Player.txt, as "Find Player")
//   report lineup N [--session S|all] [--section P|all] [--line-printer] [--type T] [--out FILE]
//   report movement N [--session S|all] [--section P|all] [--line-printer] [--send-to-printer]
//                     [--type T] [--out FILE]
//   report tickets N [--session S|all] [--ranks-handicaps] [--type T] [--out FILE]
//
// T is text, html, xls, csv or scroll (html when not given). The file is the report's own name
// in the reports folder unless --out names one.
#include <functional>
#include <iostream>

#include "cli/Command.h"
#include "platform/errors.h"
#include "reports/ReportWriter.h"
#include "reports/modHistory.h"
#include "reports/modLineup.h"
#include "reports/modReportFiles.h"

namespace marvolt::cli {
namespace {

// What every one of these commands takes: the event, the file type and the file.
struct ReportArgs {
  int n = 0;
  int fileType = kFileTypeHTML;
  bool excel = false;
  std::filesystem::path file;
};

// Takes --type and --out. Call after every other option is taken: exactly the event must remain.
int TakeReportArgs(CliContext& c, const char* report, ReportArgs& a) {
  std::string type = "html", out;
  c.TakeOption("--type", type);
  const bool toFile = c.TakeOption("--out", out);
  if (c.args.size() != 1 || !ReportFileTypeOf(type, a.fileType, a.excel) || (toFile && out.empty())) return kUsage;
  if (int rc = ReportEventArg(c.args[0], a.n); rc != kOK) return rc;
  a.file = toFile ? std::filesystem::path(out) : ReportFileName(report, a.n, a.fileType, a.excel);
  return kOK;
}

// A session ("all" = 0) or a section position ("all" = 0).
bool TakeChoice(CliContext& c, const std::string& name, int& value) {
  std::string text;
  if (!c.TakeOption(name, text)) return true;
  if (text == "all") {
    value = 0;
    return true;
  }
  return ParseInt(text, value) && value >= 1;
}

// Runs a report; a failure is shown with the standard message.
int Write(const ReportArgs& a, const char* procedure, const char* module, const std::function<bool()>& run) {
  try {
    if (!run()) return kError;
  } catch (const std::exception& e) {
    ReportError(e, procedure, module);
    return kError;
  }
  std::cout << a.file.string() << '\n';
  return kOK;
}

int RunHistory(CliContext& c) {
  std::string playerText, search;
  const bool player = c.TakeOption("--player", playerText);
  const bool find = c.TakeOption("--find-player", search);
  HistoryOptions o;
  if (player && (!ParseInt(playerText, o.Player) || o.Player < 1)) return kUsage;
  if (find) {
    if (player || c.args.size() != 1) return kUsage;
    int n = 0;
    if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
    const auto file = FindPlayer(n, search);
    if (!file) return kError;
    std::cout << file->string() << '\n';
    return kOK;
  }
  ReportArgs a;
  if (int rc = TakeReportArgs(c, kReportPairHistory, a); rc != kOK) return rc;
  return Write(a, "ReportHistory", "modHistory", [&] {
    ReportHistory(a.n, a.file, a.fileType, o, a.excel);
    return true;
  });
}

int RunLineup(CliContext& c) {
  LineupOptions o;
  if (!TakeChoice(c, "--session", o.Session) || !TakeChoice(c, "--section", o.SectionNo)) return kUsage;
  o.LinePrint = c.TakeFlag("--line-printer");
  ReportArgs a;
  if (int rc = TakeReportArgs(c, kReportLineUp, a); rc != kOK) return rc;
  return Write(a, "ReportLineup", "modLineup", [&] {
    ReportLineup(a.n, a.file, a.fileType, o, a.excel);
    return true;
  });
}

int RunMovement(CliContext& c) {
  MovementOptions o;
  if (!TakeChoice(c, "--session", o.Session) || !TakeChoice(c, "--section", o.SectionNo)) return kUsage;
  o.LinePrint = c.TakeFlag("--line-printer");
  o.SendToPrinter = c.TakeFlag("--send-to-printer");
  ReportArgs a;
  if (int rc = TakeReportArgs(c, kReportMoveCards, a); rc != kOK) return rc;
  return Write(a, "ReportMovement", "modLineup", [&] {
    ReportMovement(a.n, a.file, a.fileType, o, a.excel);
    return true;
  });
}

int RunRoute(CliContext& c) {
  RouteOptions o;
  std::string player;
  if (!TakeChoice(c, "--session", o.Session) || !TakeChoice(c, "--section", o.SectionNo)) return kUsage;
  if (c.TakeOption("--player", player) && (!ParseInt(player, o.Player) || o.Player < 1)) return kUsage;
  o.OnePerPage = c.TakeFlag("--one-per-page");
  ReportArgs a;
  if (int rc = TakeReportArgs(c, kReportRouteCards, a); rc != kOK) return rc;
  return Write(a, "ReportRouteCards", "modLineup", [&] {
    ReportRouteCards(a.n, a.file, a.fileType, o);
    return true;
  });
}

int RunTickets(CliContext& c) {
  TicketOptions o;
  if (!TakeChoice(c, "--session", o.Session)) return kUsage;
  o.Handicaps = c.TakeFlag("--ranks-handicaps");
  ReportArgs a;
  if (int rc = TakeReportArgs(c, kReportFreeTickets, a); rc != kOK) return rc;
  return Write(a, "ReportTickets", "modLineup", [&] { return ReportTickets(a.n, a.file, a.fileType, o, a.excel); });
}

CliRegistrar regHistory({"report", "history"},
                        "report history N [--player P] [--type text|html|xls|csv|scroll] [--out FILE] | "
                        "report history N --find-player TEXT",
                        RunHistory);
CliRegistrar regLineup({"report", "lineup"},
                       "report lineup N [--session S|all] [--section P|all] [--line-printer] "
                       "[--type text|html|xls|csv|scroll] [--out FILE]",
                       RunLineup);
CliRegistrar regMovement({"report", "movement"},
                         "report movement N [--session S|all] [--section P|all] [--line-printer] [--send-to-printer] "
                         "[--type text|html|xls|csv|scroll] [--out FILE]",
                         RunMovement);
CliRegistrar regRoute({"report", "route"},
                      "report route N [--player P] [--session S|all] [--section P|all] [--one-per-page] "
                      "[--type text|html|xls|csv|scroll] [--out FILE]",
                      RunRoute);
CliRegistrar regTickets({"report", "tickets"},
                        "report tickets N [--session S|all] [--ranks-handicaps] [--type text|html|xls|csv|scroll] "
                        "[--out FILE]",
                        RunTickets);

}  // namespace
}  // namespace marvolt::cli
