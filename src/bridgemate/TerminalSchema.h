#pragma once
// The terminal database's eleven tables, described once as data: for each table its fields in
// order, each with its kind, size and whether an empty text is allowed. The SQLite back end
// renders this description (CreateTerminalTables); a back end for the terminal software's own
// engine would render the same description.
//
// Tables without a counter field (all but Clients and ReceivedData) are keyed by the database's
// rowid when a reader needs to name one row.
#include <optional>
#include <string>
#include <vector>

#include "platform/database.h"

namespace marvolt {

struct TerminalTable {
  std::string name;
  std::vector<DbField> fields;
};

// Clients, Section, Tables, RoundData, ReceivedData, PlayerNumbers, PlayerNames, Settings,
// BiddingData, PlayData, HandRecord: in the order they are created.
const std::vector<TerminalTable>& TerminalTables();
const TerminalTable* FindTerminalTable(const std::string& name);

// Our terminal databases carry these marks, so a file is known as ours without reading its name.
inline constexpr int kTerminalApplicationId = 0x4D764254;  // "MvBT"
inline constexpr int kTerminalSchemaVersion = 1;

// Creates the eleven tables (STRICT, with a CHECK for every field's range) and sets the marks.
// Runs inside the caller's transaction when there is one.
void CreateTerminalTables(Database& db);

// The layout as text, one line a table: "Table: Field Kind[(size)][ empty], ...". The control
// software's stand-in keeps its own copy of this text and checks every database against it.
std::string TerminalSchemaText();

// ---- The Settings row

// One field of the Settings row: the option key it takes its value from (nullptr: a fixed value)
// and the values the terminals accept.
struct TerminalSetting {
  const char* field;
  DbKind kind;        // YesNo, Integer or Text
  const char* key;    // option key in the settings, section "Settings"; nullptr for a fixed value
  const char* fixed;  // the fixed value when key is nullptr
  int low = 0, high = 1;  // accepted whole numbers (flags: 0..1); unused for the PIN
};
// The 47 fields in creation order.
const std::vector<TerminalSetting>& TerminalSettings();

// The value of one option as the Settings row gets it: the stored key when it is valid (flags
// "1"/"0", also "-1" and "True"; a number within its list), else the key's default from the one
// defaults table of the options (logged). clubSet reads the club's own set instead.
std::string TerminalOptionValue(const std::string& key, bool clubSet = false);
// The Settings row's values, field by field, in creation order.
std::vector<DbValue> TerminalSettingsRow();

}  // namespace marvolt
