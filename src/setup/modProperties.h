#pragma once
// Event properties: the per-player values of a component that are not scores (adjustment,
// missing mark, category flags, strat level, NGS exclusion, carry-forward), the grid that edits
// them, and the per-player arrays the reports, awards and exports read.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/EventRecord.h"

namespace marvolt {

inline constexpr int kMaxOverallPlayers = 2000;
inline constexpr uint8_t kMissingMark = 99;  // the code of the letter "c"
inline constexpr uint8_t kNGxMark = 255;

// One row of the properties grid, as shown and typed.
struct PropertyRow {
  int player = 0;
  std::string name;  // shown decoded
  bool missing = false;
  std::string adjust;
  std::string category;
  std::string strat;
  bool ngx = false;
  std::string carry;
};

// The grid of one component. Later sessions of a multisession event show only Player, Name,
// Miss and Adj (allColumns false): their categories, strats, NGS marks and carry-forwards belong
// to session 1.
struct PropertyGrid {
  int event = 0;      // the event the screen was opened on
  int component = 0;  // the component shown
  bool allColumns = true;
  std::vector<PropertyRow> rows;
};

// The texts of the grid's headings for the columns shown.
std::vector<std::string> PropertyHeadings(bool allColumns);

// Whether session s of event n shows every column.
bool AllPropertyColumns(int n, int s);

// The grid of a component (record to grid).
PropertyGrid RetrieveProperties(int event, int component, bool allColumns);

// The message for a typed "Adj" text, or "" when it may stay: a text that is not a number gives
// text + " is a Non-Numeric Entry", a magnitude above 32768 text + " is an Invalid Adjust".
std::string AdjustEntryError(const std::string& text);
// The message for a typed "C/F" text, or "": one that is not a number is refused as "Adj" is.
std::string CarryEntryError(const std::string& text);

// A typed adjustment or carry-forward as stored: rounded to 2 decimals, halves away from zero,
// blank = 0. The text must have passed its entry check.
float StoredAmount(const std::string& text);

// The first refusal of the grid's rows: the row (0-based) and its message; row -1 when every row
// may be stored.
struct PropertyRefusal {
  int row = -1;
  std::string message;
};
PropertyRefusal CheckProperties(const PropertyGrid& grid);

// Stores the grid into its component (grid to record). Every row is checked first; on a refusal
// nothing is stored and the refusal comes back. A strat level typed by hand (changed from the
// record) sets StratOption of the event, so the reports keep it.
PropertyRefusal SaveProperties(const PropertyGrid& grid);

// Fills the C/F cells from a results XML file: each PLAYER child of the first PARTICIPANTS
// element gives the row (PLAYER_NUMBER) and the sum of its TOTAL_SCORE children. Nothing is
// stored. Returns the message that stopped the import ("" when every player was read); rows
// written before the stop keep their values. The file is read as it stands: no document type or
// external entity is resolved, so reading never reaches another file or the network.
std::string ImportCarryForward(PropertyGrid& grid, const std::filesystem::path& file);

class FlexTable;
class ReportWriter;
// The "ADJUSTMENTS" table of a report: a title row across the table, a heading row and one row
// for every player of every component of event n whose adjustment is not 0 (number, session,
// section, adjustment, name); a text report ends it with a line end.
void DisplayAdjusts(ReportWriter& w, int n);

// The printable table of event n's properties, in three blocks two empty rows apart: strat
// level, category and carry-forward of every player (session 1's components of a multisession
// event), then the adjusted players and the missing players of every component. A player found
// in the player database is named from it, with his masterpoint rank (withRank) and database
// strat letter (withStrat).
FlexTable PropertiesFlex(int n, bool withRank, bool withStrat);

// The strat letter of a stored name or number from the player database: "A" for a player not
// found or whose letter is blank.
std::string SetStratLevel(const std::string& stored);
// The category flags that go with a strat letter: A none, B "B", C "BC", D "BCD".
std::string CategoryForStrat(const std::string& letter);
// Sets PlayerStratLevel of every player of event n (session 1's components only for a
// multisession event) from the player database, and PlayerCategory from the letter when
// copyCategories is set; sets StratOption of the event.
void SetDefaultStrats(int n, bool copyCategories);

// Maps a player's index within session j to his overall index (0: skip). Empty: the identity.
using LinkedPlayerMap = std::function<int(int session, int index)>;

// The arrays are indexed by overall player index from 1 (element 0 unused); they hold the
// players of the event's components one after another, in list order, sized from the event
// (never fewer than 2000 entries).
struct AdjustArray {
  std::vector<float> AdjustByPlayer;
  bool HasAdjust = false;
};
// Adjustments of session s (every session when s is 0) added up per player; with none set
// every entry is 0 and HasAdjust is false.
AdjustArray SetArrayAdjust(int n, int s, const LinkedPlayerMap& linked = {}, bool none = false);
// The players marked missing (any non-zero PlayerMissing) in session s (session 1 when 0).
std::vector<bool> SetArrayMissing(int n, int s, const LinkedPlayerMap& linked = {});
// The last four take session 1's components of a multisession event.
std::vector<std::string> SetArrayCategory(int n);  // 4 characters, spaces when none
std::vector<std::string> SetArrayStratLevel(int n);  // "A" when none
std::vector<uint8_t> SetArrayNGSExempt(int n);
struct CarryArray {
  std::vector<float> CarryForward;
  bool HasCarry = false;
};
// Every non-zero carry-forward (negative totals of IMP and aggregate events included); 0 = none.
CarryArray SetArrayCarry(int n);
// The national number (upper case; a single space when none) and masterpoint rank of every named
// player of the event, by overall index.
struct NBOArray {
  std::vector<std::string> numbers;
  std::vector<int> ranks;
};
NBOArray SetArrayNBO(int n);

}  // namespace marvolt
