#include "cli/Command.h"

#include <algorithm>

#include "platform/dialogs.h"
#include "reports/ReportWriter.h"
#include "reports/modRanks.h"
#include "reports/modTravellers.h"
#include "shell/EventRecord.h"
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

int ResultsSessionArg(int n, int& session, bool hasSection) {
  const EventRecord& e = Events(n);
  const auto refuse = [](const std::string& message) {
    MsgBox(message, Buttons::OK, Icon::Warning);
    return kError;
  };
  const std::string noSession = "Event " + std::to_string(n) + " has no session " + std::to_string(session);
  if (e.EventKind == kKindMultiSession) {
    if (session > std::max<int>(e.SessionCount, 1)) return refuse(noSession);
    if (session != 1 && !e.LinkSaved)
      return refuse("Multisession Event needs line movement setting. Only Session 1 results available");
    if (session == 0 && hasSection) return kUsage;  // all sessions list every section
  } else if (session != 1 && session != e.SessionNo) {
    return refuse(noSession);
  } else {
    session = 1;
  }
  return kOK;
}

void TakeRanksFlags(CliContext& c, RanksOptions& o) {
  o.SessionTotals = c.TakeFlag("--session-totals");
  o.ExcAdjs = c.TakeFlag("--exclude-adjustments");
  o.Handicaps = c.TakeFlag("--handicaps");
  o.MasterPoints = c.TakeFlag("--masterpoints");
  o.NBONumbers = c.TakeFlag("--nbo-numbers");
  o.PlayerOrder = c.TakeFlag("--player-order");
  o.Prizes = c.TakeFlag("--prizes");
  o.Stratdetail = c.TakeFlag("--strat-detail");
}

void TakeTravellerFlags(CliContext& c, TravellerOptions& o) {
  o.Bridgemate = c.TakeFlag("--contracts");
  o.OppNames = c.TakeFlag("--names");
  o.PlayOrder = c.TakeFlag("--play-order");
  o.SuitOrder = c.TakeFlag("--suit-order");
  o.HandRecords = c.TakeFlag("--hands");
  o.GroupSections = c.TakeFlag("--group-sections");
}

bool ParseBoardRange(const std::string& text, int& low, int& high) {
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ParseInt(text, low)) return false;
    high = low;
  } else if (!ParseInt(text.substr(0, dash), low) || !ParseInt(text.substr(dash + 1), high)) {
    return false;
  }
  return low >= 1 && low <= high && high <= kMaxBoards;
}

int SectionArg(int n, int s, const std::string& word) {
  const bool multi = Events(n).EventKind == kKindMultiSession;
  const std::vector<SectionRef> sections = SessionSections(n, multi ? std::max(s, 1) : 0);
  int position = 0;
  if (ParseInt(word, position)) return position >= 0 && position <= static_cast<int>(sections.size()) ? position : -1;
  for (std::size_t i = 0; i < sections.size(); ++i)
    if (Upper(TrimSpaces(sections[i].Record->SectionName)) == Upper(TrimSpaces(word))) return static_cast<int>(i) + 1;
  return -1;
}

}  // namespace marvolt::cli
