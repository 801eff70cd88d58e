// properties N [--session S] [--section X] [--carry-from FILE.xml] [--set P:Field=value ...]
//            [--default-strats [--copy-categories]]
#include <algorithm>
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

struct CellSet {
  int player = 0;
  std::string field;
  std::string value;
};

// "P:Field=value"; false when the text has no such shape or names no field of the grid.
bool ParseSet(const std::string& text, CellSet& set) {
  // The '=' is looked for only from the colon on, so in "2:Adj=a=b" the player is 2, the field is
  // "adj" and the value is "a=b".
  auto colon = text.find(':');
  auto eq = text.find('=', colon == std::string::npos ? 0 : colon);
  if (colon == std::string::npos || eq == std::string::npos) return false;
  if (!ParseInt(text.substr(0, colon), set.player)) return false;
  set.field = Lower(text.substr(colon + 1, eq - colon - 1));
  // "C/F", the column's heading, is taken as the same field as "CF".
  if (set.field == "c/f") set.field = "cf";
  set.value = text.substr(eq + 1);
  static const char* const fields[] = {"miss", "adj", "cat", "str", "ngx", "cf"};
  return std::find(std::begin(fields), std::end(fields), set.field) != std::end(fields);
}

int Fail(const std::string& message) {
  MsgBox(message, Buttons::OK, Icon::Warning);
  return kError;
}

// Writes one cell of the grid; "" when done, else the message that refuses it.
std::string ApplySet(PropertyGrid& g, const CellSet& set, int session) {
  if (set.player < 1 || set.player > static_cast<int>(g.rows.size()))
    return "Event " + std::to_string(g.component) + " has no player " + std::to_string(set.player);
  PropertyRow& row = g.rows[static_cast<std::size_t>(set.player - 1)];
  // A grid without allColumns has only the Miss and Adj columns, so every other field is refused
  // there.
  const bool sessionOneOnly = set.field != "miss" && set.field != "adj";
  if (sessionOneOnly && !g.allColumns)
    return "Session " + std::to_string(session) + " shows only Miss and Adj";
  // Miss and NGx are ticks, which share one parse and differ only in which flag of the row they
  // set.
  if (set.field == "miss" || set.field == "ngx") {
    bool on = false;
    if (!ParseTrueFalse(set.value, on)) return set.value + " is not a tick (use 1 or 0)";
    (set.field == "miss" ? row.missing : row.ngx) = on;
  } else if (set.field == "adj") {
    if (std::string e = AdjustEntryError(set.value); !e.empty()) return e;
    row.adjust = set.value;
  } else if (set.field == "cf") {
    if (std::string e = CarryEntryError(set.value); !e.empty()) return e;
    row.carry = set.value;
  } else if (set.field == "cat") {
    // Cat and Str are stored here without a check; SaveProperties may still refuse the grid later.
    row.category = set.value;
  } else {
    row.strat = set.value;
  }
  return {};
}

int Properties(CliContext& c) {
  std::string sessionText, sectionText, setText;
  int session = 0;
  // A session that is given must be 1 or more; none leaves 0, which later becomes the event's own
  // session.
  if (c.TakeOption("--session", sessionText) && (!ParseInt(sessionText, session) || session < 1)) return kUsage;
  const bool hasSection = c.TakeOption("--section", sectionText);
  std::string carryFile;
  const bool carryFrom = c.TakeOption("--carry-from", carryFile);
  const bool defaultStrats = c.TakeFlag("--default-strats");
  const bool copyCategories = c.TakeFlag("--copy-categories");
  // --copy-categories is accepted only together with --default-strats.
  if (copyCategories && !defaultStrats) return kUsage;
  std::vector<CellSet> sets;
  // Every --set is kept in the order given, so a later --set to the same cell overwrites an
  // earlier one.
  while (c.TakeOption("--set", setText)) {
    CellSet s;
    if (!ParseSet(setText, s)) return kUsage;
    sets.push_back(s);
  }
  int n;
  // The options are taken first, so exactly the event number must remain.
  if (c.args.size() != 1 || !ParseInt(c.args[0], n) || n < 1 || n > kMaxEvents) return kUsage;
  if (!LoadEvent(n)) return kError;
  const EventRecord& event = Events(n);
  if (event.EventNo == 0) return Fail("Event " + std::to_string(n) + " is not in use");

  // The sessions of the list: 1 to SessionCount of a multisession event, else the event's own.
  const bool multi = event.EventKind == kKindMultiSession;
  // A multisession event with SessionCount 4 accepts sessions 1 to 4; any other event with
  // SessionNo 3 accepts only 3, and an event with SessionNo 0 accepts only 1.
  const int ownSession = multi ? 1 : std::max<int>(event.SessionNo, 1);
  if (session == 0) session = ownSession;
  if (multi ? session > std::max<int>(event.SessionCount, 1) : session != ownSession)
    return Fail("Event " + std::to_string(n) + " has no session " + std::to_string(session));
  const std::vector<SectionRef> sections = SessionSections(n, multi ? session : 0);

  // The section: its position in the list, or its name.
  int position = 1;
  // Text that parses as a number is a position; any other text is matched by name, ignoring case
  // and outer spaces, and the first match wins.
  if (hasSection && !ParseInt(sectionText, position)) {
    position = 0;
    for (std::size_t i = 0; i < sections.size() && position == 0; ++i)
      if (Upper(TrimSpaces(sections[i].Record->SectionName)) == Upper(TrimSpaces(sectionText)))
        position = static_cast<int>(i) + 1;
  }
  if (position < 1 || position > static_cast<int>(sections.size()))
    return Fail("Event " + std::to_string(n) + " has no section " + sectionText);
  // The edits go to the chosen section's own event number, not to N.
  const int component = sections[static_cast<std::size_t>(position - 1)].EventNo;

  PropertyGrid grid = RetrieveProperties(n, component, AllPropertyColumns(n, session));
  // With no edit asked for, the grid is printed as read, with no save and no backup.
  if (!sets.empty() || defaultStrats || carryFrom) {
    if (carryFrom) {
      if (!grid.allColumns)
        return Fail("Session " + std::to_string(session) + " shows only Miss and Adj");
      // A stopped import stores nothing: the command is one action.
      if (std::string e = ImportCarryForward(grid, carryFile); !e.empty()) return Fail(e);
    }
    // The first refused edit ends the command before SaveProperties, so nothing from the carry
    // import or the earlier edits is stored.
    for (const CellSet& s : sets)
      if (std::string e = ApplySet(grid, s, session); !e.empty()) return Fail(e);
    // The grid shown is stored first, so default strats keep the edits made before them.
    if (PropertyRefusal refused = SaveProperties(grid); refused.row >= 0) return Fail(refused.message);
    if (defaultStrats) {
      SetDefaultStrats(n, copyCategories);
      MsgBox("Strat Levels have been set", Buttons::OK, Icon::Information);
    }
    // The grid is read again so the printout shows what was stored, including the strats that
    // SetDefaultStrats set.
    grid = RetrieveProperties(n, component, grid.allColumns);  // the values as stored
    if (!BackupEvent(n)) return kError;
  }

  std::vector<std::string> heading = PropertyHeadings(grid.allColumns);
  // The heading is printed as "CF", the name that --set uses for that field.
  std::replace(heading.begin(), heading.end(), std::string("C/F"), std::string("CF"));
  std::cout << CsvLine(heading) << '\n';
  for (const PropertyRow& row : grid.rows) {
    // Ticks are printed as 1 or 0, the same form that --set takes.
    std::vector<std::string> fields{std::to_string(row.player), row.name, row.missing ? "1" : "0", row.adjust};
    if (grid.allColumns) {
      fields.insert(fields.end(), {row.category, row.strat, row.ngx ? "1" : "0", row.carry});
    }
    std::cout << CsvLine(fields) << '\n';
  }
  return kOK;
}

CliRegistrar r1({"properties"},
                "properties N [--session S] [--section X] [--carry-from FILE.xml] [--set P:Field=value ...] "
                "[--default-strats [--copy-categories]]   (Field: Miss, Adj, Cat, Str, NGx, CF)",
                Properties);

}  // namespace
}  // namespace marvolt::cli
