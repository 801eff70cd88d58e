// movements list | movement select | movement cards
#include <algorithm>
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "setup/modSelectMovement.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

// --filter standard|club|both; without it, the filter the selection screen would open with.
bool TakeFilter(CliContext& c, MovementFilter& filter) {
  // Without --filter, the filter comes from the stored setting and the call succeeds. An unknown
  // word returns false, which callers turn into kUsage.
  std::string text;
  if (!c.TakeOption("--filter", text)) {
    filter = ReadMovementFilterSetting();
    return true;
  }
  // The word "both" maps to StandardClub; the match is exact and case-sensitive.
  if (text == "standard") filter = MovementFilter::Standard;
  else if (text == "club") filter = MovementFilter::Club;
  else if (text == "both") filter = MovementFilter::StandardClub;
  else return false;
  return true;
}

// Returns false when the option is absent or is not an integer, so every option read through this
// helper is required.
bool TakeNumber(CliContext& c, const std::string& name, int& value) {
  std::string text;
  return c.TakeOption(name, text) && ParseInt(text, value);
}

// The rows as the selection screen lists them; a broken library file is reported.
bool ListRows(int players, MovementFilter filter, std::vector<MovementRow>& rows) {
  // A false result from Guarded is turned into kError by each caller, and rows is then not used.
  return Guarded("ListMovements", "modMovements", Where::Module,
                 [&] { rows = ListSelectMovements(players, filter); });
}

int List(CliContext& c) {
  int players = 0;
  std::string text;
  // --players is optional. When it is absent, players stays 0 and is passed on as it is; when
  // given, it must be 1 or more.
  if (c.TakeOption("--players", text) && (!ParseInt(text, players) || players < 1)) return kUsage;
  MovementFilter filter;
  if (!TakeFilter(c, filter) || !c.args.empty()) return kUsage;
  std::vector<MovementRow> rows;
  if (!ListRows(players, filter, rows)) return kError;
  std::cout << "Pl,Index,Tb,Bd,St,Rd,M ,S ,Ref,Description:  Refs: M=Manning    F=Farrington\n";
  // The generated prime row has no file position, so its Index cell is left blank. The select
  // command reaches that row with --prime instead.
  for (const MovementRow& r : rows)
    std::cout << r.players << ',' << (r.prime ? "" : std::to_string(r.index)) << ',' << r.tables << ',' << r.boards
              << ',' << r.boardsPerSet << ',' << r.rounds << ',' << r.type << ',' << r.standard << ','
              << CsvField(r.reference) << ',' << CsvField(r.description) << '\n';
  return kOK;
}

bool EventNumber(const CliContext& c, int& n) {
  // Exactly one argument must be left, and it must be a number from 1 to kMaxEvents.
  return c.args.size() == 1 && ParseInt(c.args[0], n) && n >= 1 && n <= kMaxEvents;
}

int Select(CliContext& c) {
  MovementChoice choice;
  int index = 0;
  const bool prime = c.TakeFlag("--prime");
  std::string indexText;
  const bool byIndex = c.TakeOption("--index", indexText);
  // Exactly one of --prime and --index is accepted. Giving both, or neither, is bad usage, and so
  // is a non-numeric index.
  if (prime == byIndex || (byIndex && !ParseInt(indexText, index))) return kUsage;
  if (!TakeNumber(c, "--players", choice.players) || !TakeNumber(c, "--boards", choice.boards) ||
      !TakeNumber(c, "--low", choice.lowBoard) || !TakeNumber(c, "--rounds", choice.rounds))
    return kUsage;
  std::string arrow;
  // The --switch text must equal one of the offered arrow-switch choices exactly.
  if (c.TakeOption("--switch", arrow)) {
    const auto& choices = ArrowSwitchChoices();
    if (std::find(choices.begin(), choices.end(), arrow) == choices.end()) return kUsage;
    choice.arrowSwitch = arrow;
  }
  choice.primeSwitch = c.TakeFlag("--prime-switch");
  MovementFilter filter;
  int n;
  if (!TakeFilter(c, filter) || !EventNumber(c, n)) return kUsage;

  // The event is loaded before Events(n) is read.
  if (!LoadEvent(n)) return kError;
  const EventRecord& e = Events(n);
  // EventNo 0 marks a slot that is not in use.
  if (e.EventNo == 0) {
    MsgBox("Event " + std::to_string(n) + " is not in use", Buttons::OK, Icon::Warning);
    return kError;
  }
  if (e.EventKind == kKindMultiSection || e.EventKind == kKindMultiSession) {
    // As on the event menu: a control event takes the movements of its sections.
    MsgBox("Event " + std::to_string(n) + " is a control event: select the movement of each section",
           Buttons::OK, Icon::Warning);
    return kError;
  }
  std::vector<MovementRow> rows;
  if (!ListRows(choice.players, filter, rows)) return kError;
  // --prime is the generated first row; --index is the "Index" column of the list (the first
  // library movement in list order with that position in its file).
  int selected = 0;
  // selected is a 1-based position in rows, and 0 when nothing matches; the loop stops at the
  // first match. For example, with rows [prime, index 1, index 3] and --index 3, selected is 3.
  for (size_t i = 0; i < rows.size() && selected == 0; ++i)
    if (prime ? rows[i].prime : (!rows[i].prime && rows[i].index == index)) selected = static_cast<int>(i) + 1;
  // Only Stored prints the chosen position. Declined ends with success and prints nothing, and
  // every other outcome is an error.
  switch (SelectMovementOK(n, rows, selected, choice, filter)) {
    case SelectOutcome::Stored:
      std::cout << "MovementIndex=" << selected << '\n';
      return kOK;
    case SelectOutcome::Declined:
      return kOK;
    default:
      return kError;
  }
}

// Cards reads the slot straight from the store rather than through LoadEvent, and shows any read
// exception's text in a critical box.
int Cards(CliContext& c) {
  int n;
  if (!EventNumber(c, n)) return kUsage;
  EventRecord e;
  try {
    e = Store().ReadSlot(n);
  } catch (const std::exception& ex) {
    MsgBox(ex.what(), Buttons::OK, Icon::Critical);
    return kError;
  }
  // Only one-winner and four-winner events carry a movement of their own.
  if (e.EventNo == 0 || (e.EventKind != kKindOneWinner && e.EventKind != kKindFourWinner)) {
    MsgBox("Event " + std::to_string(n) + " has no movement", Buttons::OK, Icon::Warning);
    return kError;
  }
  std::cout << TerminalText(MoveCardsText(MovementOfEvent(e), e.PlayerCount, e.FirstBoard));
  return kOK;
}

CliRegistrar r1({"movements", "list"}, "movements list [--players P] [--filter standard|club|both]", List);
CliRegistrar r2({"movement", "select"},
                "movement select N --players P (--index I | --prime) --boards B --low L --rounds R "
                "[--switch TEXT] [--prime-switch] [--filter standard|club|both] [--yes]",
                Select);
CliRegistrar r3({"movement", "cards"}, "movement cards N", Cards);

}  // namespace
}  // namespace marvolt::cli
