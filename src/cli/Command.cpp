#include "cli/Command.h"

#include <algorithm>

#include "platform/dialogs.h"
#include "reports/ReportWriter.h"
#include "shell/modEvents.h"

namespace marvolt::cli {

std::vector<CliCommand>& CliCommands() {
  static std::vector<CliCommand> commands;
  return commands;
}

bool CliContext::TakeFlag(const std::string& name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

bool CliContext::TakeOption(const std::string& name, std::string& value) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end() || it + 1 == args.end()) return false;
  value = *(it + 1);
  args.erase(it, it + 2);
  return true;
}

bool ReportFileTypeOf(const std::string& word, int& fileType, bool& excel) {
  excel = false;
  if (word == "text")
    fileType = kFileTypeText;
  else if (word == "html")
    fileType = kFileTypeHTML;
  else if (word == "xls")
    fileType = kFileTypeHTML, excel = true;
  else if (word == "csv")
    fileType = kFileTypeCSV;
  else if (word == "scroll")
    fileType = kFileTypeScroll;
  else
    return false;
  return true;
}

int ReportEventArg(const std::string& word, int& n) {
  if (!ParseInt(word, n) || n < 1 || n > kMaxEvents) return kUsage;
  if (!LoadEvent(n)) return kError;
  if (Events(n).EventNo == 0) {
    MsgBox("Event " + std::to_string(n) + " does not exist", Buttons::OK, Icon::Warning);
    return kError;
  }
  return kOK;
}

}  // namespace marvolt::cli
