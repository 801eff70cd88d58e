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

// The file type of a --type word; false for a word that is none.
bool FileTypeOf(const std::string& word, int& fileType, bool& excel) {
  excel = false;
  if (word == "text") fileType = kFileTypeText;
  else if (word == "html") fileType = kFileTypeHTML;
  else if (word == "xls") fileType = kFileTypeHTML, excel = true;
  else if (word == "csv") fileType = kFileTypeCSV;
  else if (word == "scroll") fileType = kFileTypeScroll;
  else return false;
  return true;
}

int RunAssignedScores(CliContext& c) {
  std::string type = "html", out, sessionText = "0";
  c.TakeOption("--type", type);
  bool toFile = c.TakeOption("--out", out);
  c.TakeOption("--session", sessionText);
  int n = 0, session = 0, fileType = 0;
  bool excel = false;
  if (c.args.size() != 1 || !ParseInt(c.args[0], n) || n < 1 || n > kMaxEvents || !ParseInt(sessionText, session) ||
      session < 0 || !FileTypeOf(type, fileType, excel) || (toFile && out.empty()))
    return kUsage;
  if (!LoadEvent(n)) return kError;
  if (Events(n).EventNo == 0) {
    MsgBox("Event " + std::to_string(n) + " does not exist", Buttons::OK, Icon::Warning);
    return kError;
  }
  auto file = ReportAssignedScores(n, session, fileType, excel, toFile ? std::filesystem::path(out) : std::filesystem::path());
  if (!file) return kError;
  std::cout << file->string() << '\n';
  return kOK;
}

CliRegistrar reg({"report", "assigned-scores"},
                 "report assigned-scores N [--session S] [--type text|html|xls|csv|scroll] [--out FILE]",
                 RunAssignedScores);

}  // namespace
}  // namespace marvolt::cli
