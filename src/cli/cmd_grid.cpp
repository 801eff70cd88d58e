// grid events|names N|players|members N|non-members N|board N B [--session S]|cards N
//      --format csv|txt|htm|xls|pdf [--out FILE]: builds the table a screen hands to the grid
// viewer and writes the export the viewer's button would write (to the reports folder as the
// table's file stem + extension unless --out names a file); prints the path written.
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "players/modCodeTables.h"
#include "players/modPlayerDatabase.h"
#include "reports/modFlex.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

// Leaves f unchanged when the word is not one of the five formats.
bool FormatOf(const std::string& word, FlexFormat& f) {
  if (word == "csv") f = FlexFormat::Csv;
  else if (word == "txt") f = FlexFormat::Txt;
  else if (word == "htm") f = FlexFormat::Htm;
  else if (word == "xls") f = FlexFormat::Xls;
  else if (word == "pdf") f = FlexFormat::Pdf;
  else return false;
  return true;
}

// Loads event n; false (with the program's message) when it is not there.
bool EventExists(int n) {
  // LoadEvent reports its own failure; an empty slot loads with EventNo 0 and gets the message
  // here.
  if (!LoadEvent(n)) return false;
  if (Events(n).EventNo == 0) {
    MsgBox("Event " + std::to_string(n) + " does not exist", Buttons::OK, Icon::Warning);
    return false;
  }
  return true;
}

int Run(CliContext& c) {
  // sessionText starts as "0", so when --session is not given, session 0 is parsed, meaning no
  // session check for the board.
  std::string format, out, sessionText = "0";
  const bool formatGiven = c.TakeOption("--format", format);
  const bool toFile = c.TakeOption("--out", out);
  const bool sessionGiven = c.TakeOption("--session", sessionText);
  PlayerListOptions options;
  options.rank = c.TakeFlag("--rank");
  options.houseTel = c.TakeFlag("--house-tel");
  options.email = c.TakeFlag("--email");
  options.partner = c.TakeFlag("--partner");
  options.notes = c.TakeFlag("--notes");
  options.excludeNonMembers = c.TakeFlag("--members-only");
  FlexFormat f{};
  // Needs --format with a known word, a non-empty --out when --out is given, and a subject word.
  if (!formatGiven || !FormatOf(format, f) || (toFile && out.empty()) || c.args.empty()) return kUsage;
  const std::string what = c.args[0];
  std::vector<int> numbers;
  // Every word after the subject must be a whole number; how many are needed depends on the
  // subject and is checked below by needs.
  for (std::size_t i = 1; i < c.args.size(); ++i) {
    int v = 0;
    if (!ParseInt(c.args[i], v)) return kUsage;
    numbers.push_back(v);
  }
  int session = 0;
  // --session is accepted only for board, and must be 0 or more.
  if (!ParseInt(sessionText, session) || session < 0 || (sessionGiven && what != "board")) return kUsage;
  const bool playerOptions = options.rank || options.houseTel || options.email || options.partner || options.notes ||
                             options.excludeNonMembers;
  // The player list options belong only to the players subject.
  if (playerOptions && what != "players") return kUsage;

  auto needs = [&](std::size_t count) { return numbers.size() == count; };
  auto validEvent = [&] { return numbers[0] >= 1 && numbers[0] <= kMaxEvents; };
  FlexTable table;
  if (what == "events" && needs(0)) {
    table = EventListFlex();
  } else if (what == "players" && needs(0)) {
    table = PlayerDatabaseFlex(options);
  } else if ((what == "names" || what == "members" || what == "non-members" || what == "cards") && needs(1) &&
             validEvent()) {
    if (!EventExists(numbers[0])) return kError;
    if (what == "names") table = NamesFlex(numbers[0], false);
    else if (what == "cards") {
      const EventRecord& e = Events(numbers[0]);
      // Move cards are made only for an event whose EventKind is 3 or 4 and which has at least one
      // table and one round.
      if ((e.EventKind != 3 && e.EventKind != 4) || e.TableCount < 1 || e.RoundCount < 1) {
        MsgBox("Event " + std::to_string(numbers[0]) + " has no movement", Buttons::OK, Icon::Warning);
        return kError;
      }
      table = MoveCardsGrid(numbers[0]);
    } else {
      const EventPlayers players = EventPlayerLists(numbers[0]);
      table = what == "members" ? MemberListFlex(players, NBOCode()) : NonMemberListFlex(players, NBOCode());
    }
  } else if (what == "board" && needs(2) && validEvent() && numbers[1] >= 1 && numbers[1] <= kMaxBoards) {
    if (!EventExists(numbers[0])) return kError;
    const EventRecord& event = Events(numbers[0]);
    const bool multi = event.EventKind == kKindMultiSession;
    // Session 0 skips the check. A multisession event needs at least one section in that session;
    // any other event accepts only its own SessionNo.
    if (session != 0 && (multi ? SessionSections(numbers[0], session).empty() : session != event.SessionNo)) {
      MsgBox("Event " + std::to_string(numbers[0]) + " has no session " + std::to_string(session), Buttons::OK,
             Icon::Warning);
      return kError;
    }
    table = BoardFlex(numbers[0], numbers[1], session);
  } else {
    return kUsage;
  }
  // An empty out asks WriteFlexExport for its default path, and the path it returns is printed.
  std::cout << WriteFlexExport(table, f, out).string() << '\n';
  return kOK;
}

CliRegistrar reg({"grid"},
                 "grid events|names N|players [--rank] [--house-tel] [--email] [--partner] [--notes] "
                 "[--members-only]|members N|non-members N|board N B [--session S]|cards N "
                 "--format csv|txt|htm|xls|pdf [--out FILE]",
                 Run);

}  // namespace
}  // namespace marvolt::cli
