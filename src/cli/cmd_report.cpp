// report assigned-scores N [--session S] [--type text|html|xls|csv|scroll] [--out FILE]: writes the
// weighted scores of event N as a report file and prints the file's path.
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "reports/ReportWriter.h"
#include "reports/modAssignedScores.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

int RunAssignedScores(CliContext& c) {
  std::string type = "html", out, sessionText = "0";
  c.TakeOption("--type", type);
  bool toFile = c.TakeOption("--out", out);
  c.TakeOption("--session", sessionText);
  int n = 0, session = 0, fileType = 0;
  bool excel = false;
  if (c.args.size() != 1 || !ParseInt(sessionText, session) || session < 0 ||
      !ReportFileTypeOf(type, fileType, excel) || (toFile && out.empty()))
    return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  auto file =
      ReportAssignedScores(n, session, fileType, excel, toFile ? std::filesystem::path(out) : std::filesystem::path());
  if (!file) return kError;
  std::cout << file->string() << '\n';
  return kOK;
}

CliRegistrar reg({"report", "assigned-scores"},
                 "report assigned-scores N [--session S] [--type text|html|xls|csv|scroll] [--out FILE]",
                 RunAssignedScores);

}  // namespace
}  // namespace marvolt::cli
