#include "cli/DataLock.h"

#include <algorithm>

namespace marvolt::cli {

bool OnlyReadsData(const std::vector<std::string>& words) {
  // Commands that show, check or report. Report files go to the reports folder, each through its
  // own temporary file, so two of them at once do not meet.
  static const std::vector<std::vector<std::string>> kReaders = {
      {"board"},           {"event", "show"},  {"events", "list"},      {"grid"},           {"hands", "show"},
      {"hands", "analyse"}, {"masterpoints"}, {"masterpoints", "scale"},  {"movement", "check"},   {"movements", "list"},
      {"movement", "cards"}, {"players", "list"}, {"players", "show"},  {"print"},          {"score"},
      {"settings", "get"}, {"totals"},
  };
  if (!words.empty() && words[0] == "report") return true;
  return std::find(kReaders.begin(), kReaders.end(), words) != kReaders.end();
}

}  // namespace marvolt::cli
