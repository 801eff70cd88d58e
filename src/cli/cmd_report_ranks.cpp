// report ranks N [--type text|html|csv|xls] [--session S] [--section X] [--session-totals]
//   [--exclude-adjustments] [--handicaps] [--masterpoints] [--nbo-numbers] [--player-order]
//   [--prizes] [--strat-detail] [--filter CAT] [--note TEXT] [--out FILE]
// writes the ranks report of event N (HTML unless --type says otherwise) into the reports folder,
// or FILE, and prints the file's path.
//   --session S  a multisession event's session, 0 for all of them; 1 when not given. Any other
//                event has only its own session (1 or its session number).
//   --section X  the section's position in the session's list, or its name.
//   --note TEXT  shown in the summary line; the stored ranks note is kept only by the results
//                screen, so a script cannot change it by printing a sheet.
// report default N writes the results file of the internet functions and prints its path.
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "reports/modRanks.h"
#include "reports/modReportFiles.h"
#include "reports/modReportFormat.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

int Fail(const std::string& message) {
  MsgBox(message, Buttons::OK, Icon::Warning);
  return kError;
}

int RunRanks(CliContext& c) {
  std::string type = "html", out, sessionText, section, filter, note;
  c.TakeOption("--type", type);
  const bool toFile = c.TakeOption("--out", out);
  const bool hasSession = c.TakeOption("--session", sessionText);
  const bool hasSection = c.TakeOption("--section", section);
  c.TakeOption("--filter", filter);
  c.TakeOption("--note", note);
  RanksOptions o;
  TakeRanksFlags(c, o);
  int n = 0, fileType = 0, session = 1;
  bool excel = false;
  if (c.args.size() != 1 || type == "scroll" || !ReportFileTypeOf(type, fileType, excel) || (toFile && out.empty()) ||
      (hasSession && (!ParseInt(sessionText, session) || session < 0)) || TextWidth(filter) > 4 ||
      TextWidth(note) > static_cast<std::size_t>(kMaxRanksNote))
    return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;

  if (int rc = ResultsSessionArg(n, session, hasSection); rc != kOK) return rc;
  o.Session = session;
  if (hasSection) {
    o.SectionNo = SectionArg(n, session, section);
    if (o.SectionNo < 0) return Fail("Event " + std::to_string(n) + " has no section " + section);
  }
  o.Filter = filter;
  o.Note = note;

  const std::filesystem::path file =
      toFile ? std::filesystem::path(out) : ReportFileName(kReportRanks, n, fileType, excel);
  if (!Guarded("ReportRanks", "modRanks", Where::Module, [&] { ReportRanks(n, file, fileType, o, excel); }))
    return kError;
  if (!std::filesystem::exists(file)) return kError;
  // The report is written: what it showed on the way (no awards from the scale, say) was a
  // warning about its content, not a failure.
  c.warningsOnly = true;
  std::cout << file.string() << '\n';
  return kOK;
}

int RunDefault(CliContext& c) {
  int n = 0;
  if (c.args.size() != 1) return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  std::filesystem::path file;
  if (!Guarded("ReportDefault", "modRanks", Where::Module, [&] { file = ReportDefault(n); })) return kError;
  std::cout << file.string() << '\n';
  return kOK;
}

CliRegistrar regRanks({"report", "ranks"},
                      "report ranks N [--type text|html|csv|xls] [--session S] [--section X] [--session-totals] "
                      "[--exclude-adjustments] [--handicaps] [--masterpoints] [--nbo-numbers] [--player-order] "
                      "[--prizes] [--strat-detail] [--filter CAT] [--note TEXT] [--out FILE]",
                      RunRanks);
CliRegistrar regDefault({"report", "default"}, "report default N", RunDefault);

}  // namespace
}  // namespace marvolt::cli
