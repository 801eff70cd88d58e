#pragma once
// Names entry: how a typed name, player ID, national number or short code becomes the name shown
// and the text stored for a player, the look-up tables behind it, and the checks and imports of
// the names screen.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "players/modMembers.h"

namespace marvolt {

inline constexpr int kNameWidth = 31;

// Every word capitalised; in the surname (the last word) "Mc", "O'" and "D'" capitalise the third
// character, and the character after the first "-" is capitalised.
std::string ProperCelt(const std::string& text);

struct SplitNameResult {
  std::string forename, surname;
};
SplitNameResult SplitName(const std::string& fullName);

// The look-up key of a typed entry: NUL characters and leading zeros removed, in capitals (the
// accented letters of Windows-1252 included).
std::string NameKey(const std::string& typed);

// The tables built from the player database. Keys are in capitals.
struct PDLookupTables {
  std::unordered_map<std::string, std::string> numberToName, codeToName;
  std::unordered_map<std::string, int> numberToID, nameToID;
  std::uint64_t generation = ~0ULL;
  std::filesystem::path file;
};
// The tables, rebuilt first when the player database has changed since they were built. progress
// (current, maximum) is called while they are built.
const PDLookupTables& SetDictPDList(const std::function<void(int, int)>& progress = {});

// The national organisation's member list file, and the tables read from it.
std::filesystem::path NationalListFile(const std::string& organisation);
struct NBOLookupTables {
  std::unordered_map<std::string, std::string> forename, surname;
  bool loaded = false;
};
// Built once from the national list file when it exists (empty otherwise).
const NBOLookupTables& SetDictNBOList();
// The tables from the list file's bytes: "number,forename,surname" lines.
NBOLookupTables ParseNBOList(std::string_view bytes);
void ForgetNBOList();

struct DecodedName {
  std::string shown;
  std::optional<std::string> storeValue;  // a number to store in place of the shown name
};
// The name shown for a typed entry, and the number to store when the entry was one.
DecodedName DecodeName(const std::string& typed, bool properCase, bool autoAdd);
// The name shown for a stored entry.
std::string DecodeNumber(const std::string& stored);
// The player-database record of a stored or typed entry; PID 0 when the player is not in it
// (the record then holds the number, or the split forename and surname).
MemberRecord GetNameDetails(const std::string& text);

// The ACBL look-up in the terminal software's player-name database ("BMPlayerDB.mdb" in the
// folder RFCM Settings BMPlayerDBLocation). Empty when the file or the number is missing.
std::string LookupBridgemateName(const std::string& key);

// The first name met twice among the cells (compared trimmed, in capitals): the index of its
// second occurrence, or -1.
int DuplicateName(const std::vector<std::string>& cells);
// Asks the duplicate warning when a name occurs twice; false when the user cancels.
bool ConfirmNoDuplicates(const std::vector<std::string>& cells);

// One cell of the names grid: the text shown, and the value it was decoded from (the stored
// text, or the number DecodeName returned).
struct NameCell {
  std::string shown;
  std::string remembered;   // the value to store while the cell still shows its decoded form
  std::string decodedForm;  // what DecodeNumber(remembered) showed
};
// The entry a cell stands for: the remembered value while the cell shows its decoded form, else
// the shown text.
std::string CellEntry(const NameCell& cell);
// The text stored for a cell: its entry, at most 31 characters.
std::string StoredText(const NameCell& cell);
// Writes the cells into PlayerNames(1..cells.size()) of the record.
void StoreNames(std::vector<std::string>& playerNames, const std::vector<NameCell>& cells);

// Reads a CSV file of forename, surname pairs (commas and line breaks both separate values,
// double quotes dropped).
std::vector<std::string> ReadNamePairs(const std::filesystem::path& file, int& pairsInFile);
// The same on the file's bytes.
std::vector<std::string> ParseNamePairs(std::string_view bytes, int& pairsInFile);
// Fills the cells from player 1 on with the pairs, in proper case when properCase is set (as a
// typed name is); shows "Too many Names (...)" when pairs are left over and "n names have been
// imported". Returns the number filled.
int ImportNames(std::vector<NameCell>& cells, const std::filesystem::path& file, bool properCase);

// Every player of the open event in overall order (the sections of the session in list order;
// session 1's sections only for a multisession event): the entry of each as stored, a name or a
// national number. GetNameDetails finds the player of either; DecodeNumber gives the name to show.
std::vector<std::string> CombineNames(int event);

// "Add Visitors to PlayerDB": every named player not in the player database gets a record
// (split forename and surname); the cells of added players stay as typed. Returns the number
// added, or -1 when the user stopped at a warning.
int AddVisitors(const std::vector<NameCell>& cells);
// "Update Player" for one cell: adds the player when he is not in the database. Shows the
// messages; returns false when nothing could be done.
bool UpdateOnePlayer(const NameCell& cell);

// How the names grid marks a player: a name not in the player database is a visitor, a player
// whose club-member flag is not "Y" a club non-member.
enum class NameStatus { Blank, Member, ClubNonMember, Visitor };
NameStatus StatusOf(const MemberRecord& player);  // Visitor for PID 0
NameStatus CellStatus(const NameCell& cell);       // Blank for an empty cell

// Later sessions of a multisession event take their names from session 1: their names are shown
// but not entered.
bool NamesReadOnly(int event, int session);

// The caption of a section in the lists of the screens: its name, or "Section " and its event
// number when it has none.
std::string SectionCaption(int eventNo);

// A name too long to store: the message shown at entry, or "" when it fits.
std::string NameTooLong(const std::string& name);

// Saves the names held in memory for open event n (the names screen's OK and the names command):
// a linked multisession event first passes session 1's names along the links to the later
// sessions. Returns false when a save failed (already reported).
bool SaveNames(int n);

}  // namespace marvolt
