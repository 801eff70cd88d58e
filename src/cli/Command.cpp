/*
 * Implements the shared command-line plumbing of marvolt-cli: the command registry, taking flags
 * and options out of a context's remaining words, help printing, and parsers that turn words into
 * event numbers, sessions, sections, dates, board ranges and report file types. The parsers return
 * kOK, kUsage or kError so a command can pass the code straight back, and they warn through MsgBox
 * before kError. The event-based helpers read Events(n), so ReportEventArg, which loads the event,
 * comes first.
 */
#include "cli/Command.h"

#include <algorithm>
#include <chrono>
#include <ostream>

#include "platform/dialogs.h"
#include "reports/ReportWriter.h"
#include "reports/modRanks.h"
#include "reports/modTravellers.h"
#include "scoring/modMatchPoints.h"
#include "shell/EventRecord.h"
#include "shell/modEvents.h"

namespace marvolt::cli {

// A function-local static, so registrars in other files can push into it during static
// initialisation whatever order files are initialised in.
std::vector<CliCommand>& CliCommands() {
  static std::vector<CliCommand> commands;
  return commands;
}

// Removes only the first occurrence, so a flag given twice leaves one copy in args.
bool CliContext::TakeFlag(const std::string& name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

// The next word is taken as the value whatever it is, so "--session --yes" gives "--yes". A
// trailing name with no value returns false and stays in args, which lets a caller try
// TakeFlag(name) next.
bool CliContext::TakeOption(const std::string& name, std::string& value) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end() || it + 1 == args.end()) return false;
  value = *(it + 1);
  args.erase(it, it + 2);
  return true;
}

void PrintCommandHelp(std::ostream& out, const CliCommand& command) {
  out << "Usage: marvolt-cli [--home DIR] [--yes] " << command.usage << '\n';
  std::string help = command.help.empty() ? HelpFor(command.words) : command.help;
  if (help.empty())
    help =
        "  N              the event number, as `marvolt-cli events list` shows it\n"
        "  --session S    the session as the event list shows it (0 or all: every session, where taken)\n"
        "  --section X    the section by letter/name (A) or position (1)\n"
        "  --type T       the report file's type; --out FILE writes there instead of the reports folder\n";
  // help is never empty here, so back() is defined; a newline is added only when the text lacks
  // one.
  out << '\n' << help << (help.back() == '\n' ? "" : "\n");
}

const char* const kContractNotationHelp =
    "Entries (TEXT), as on the score screen; case and spaces are ignored:\n"
    "  420  420+         a score of 420 to North-South\n"
    "  -100  100-        a score of 100 to East-West\n"
    "  0                 passed out\n"
    "  60/40  50/50      an assigned percentage pair (North-South/East-West)\n"
    "  D                 delete the result\n"
    "  F                 mark the line's score as fouled (pairs scoring only), or back\n"
    "  W                 the weighted score given by --weighted; S shows it\n"
    "  A                 rearrange the line's players\n"
    "  Contracts: <level><strain>[x|xx]<result><declarer>[lead]\n"
    "    result is = (made), +N, -N, or the total of tricks taken (10); no result means made\n"
    "    exactly; declarer is N, S, E or W; the lead is a card such as AC, C2, H10, 10H or HT\n"
    "  4H=S AC           4H by South, made, ace of clubs led\n"
    "  3NX-2N            3NT doubled by North, two down\n"
    "  1N+1W6H           1NT by West, one overtrick, six of hearts led\n"
    "  2S10E             2S by East, ten tricks\n"
    "  6Dxx13W  3NT**-2E redoubled contracts\n"
    "  Text left after the declarer that is not a lead is refused: \"3NT S -1\" is not read\n"
    "  as 3NT by South one down; type \"3NT-1S\".\n"
    "  With --us-style the trick count is odd tricks: 1N2N is 1NT by North, eight tricks.\n";

// excel is cleared first so a refused word leaves it false; fileType is written only for a known
// word.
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

// A non-number or a number outside 1..kMaxEvents is a usage error before any data is read. A
// LoadEvent failure gives kError with no message here.
int ReportEventArg(const std::string& word, int& n) {
  if (!ParseInt(word, n) || n < 1 || n > kMaxEvents) return kUsage;
  if (!LoadEvent(n)) return kError;
  if (Events(n).EventNo == 0) {
    MsgBox("Event " + std::to_string(n) + " does not exist", Buttons::OK, Icon::Warning);
    return kError;
  }
  return kOK;
}

// Example: a multisession event with SessionCount 3 accepts 1 to 3; another event with SessionNo 4
// accepts only 4, and with SessionNo 0 only 1, because of the max with 1.
int SessionArg(int n, const std::string& text, bool allowAll, int& session) {
  if (allowAll && Upper(TrimSpaces(text)) == "ALL") {
    session = 0;
    return kOK;
  }
  if (!ParseInt(text, session) || session < 0) return kUsage;
  // 0 means all sessions: accepted only where allowAll, otherwise a usage error with no message.
  if (session == 0) return allowAll ? kOK : kUsage;
  const EventRecord& e = Events(n);
  if (e.EventKind == kKindMultiSession) {
    if (session <= std::max<int>(e.SessionCount, 1)) return kOK;
  } else if (session == std::max<int>(e.SessionNo, 1)) {
    return kOK;
  }
  MsgBox("Event " + std::to_string(n) + " has no session " + text, Buttons::OK, Icon::Warning);
  return kError;
}

// Names are tried before positions, so a section named "2" wins over the second section. Example:
// candidates A, B, C and word "2" with no such name gives B.
int SectionEventArg(int n, int session, const std::string& word) {
  std::vector<int> candidates;
  for (int e : AllComponents(n))
    if (session == 0 || Events(e).SessionNo == session) candidates.push_back(e);
  const std::string wanted = Upper(TrimSpaces(word));
  for (int e : candidates)
    if (Upper(TrimSpaces(Events(e).SectionName)) == wanted) return e;
  int place = 0;
  if (ParseInt(word, place) && place >= 1 && place <= static_cast<int>(candidates.size()))
    return candidates[static_cast<std::size_t>(place - 1)];
  return 0;
}

// Counts are clamped to the array bounds before indexing Seating. A row takes the first matching
// round and table, rounds outer and tables inner; the Round == 0 test ignores later matches.
std::vector<LinePlace> LinePlaces(const EventRecord& r, int b) {
  const int lines = BoardLineCount(r, b);
  std::vector<LinePlace> places(static_cast<std::size_t>(lines) + 1);
  const int rounds = std::clamp<int>(r.RoundCount, 0, kMaxRounds);
  const int tables = std::clamp<int>(r.TableCount, 0, kMaxTables);
  for (int round = 1; round <= rounds; ++round)
    for (int table = 1; table <= tables; ++table) {
      // Slots 1-4 hold North, South, East and West, slot 5 the set of boards played there.
      const auto& slots = r.Seating[static_cast<std::size_t>(table)][static_cast<std::size_t>(round)];
      // The last board of this table's set: FirstBoard 1, BoardsPerSet 3 and set 2 give 1 + 6 - 1
      // = 7, so boards 5 to 7.
      const int last = r.FirstBoard + slots[5] * r.BoardsPerSet - 1;
      if (slots[5] == 0 || b < last - r.BoardsPerSet + 1 || b > last) continue;
      for (int row = 1; row <= lines; ++row) {
        const TravellerRow& line = r.Travellers[b][row];
        LinePlace& place = places[static_cast<std::size_t>(row)];
        if (line.North == slots[1] && line.East == slots[3] && place.Round == 0) place = {round, table};
      }
    }
  return places;
}

// For any other event a session of 1 or its own number passes and session becomes 1. For a
// multisession event, 0 passes the count check but is refused without saved links.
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

// Each option is assigned, so a flag not given clears what o held before.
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

// Only a '\r' directly before '\n' is dropped: "a\r\nb\r" becomes "a\nb\r".
std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

// The slashes must sit at positions 2 and 5; chrono's ok() then refuses days the month lacks, such
// as 31/04.
bool ParseDate(const std::string& text, int& day, int& month, int& year) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/' || !ParseInt(text.substr(0, 2), day) ||
      !ParseInt(text.substr(3, 2), month) || !ParseInt(text.substr(6, 4), year) || year < 1000 || month < 1 ||
      month > 12 || day < 1)
    return false;
  return std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day)))
      .ok();
}

// "5" gives 5 to 5 and "3-7" gives 3 to 7; "7-3", board 0 and boards past kMaxBoards are refused.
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

// Unlike SectionEventArg a number is a position, never a name, and 0 (all sections) is allowed.
// Names return their 1-based position.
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
