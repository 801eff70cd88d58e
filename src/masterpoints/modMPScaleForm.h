#pragma once
// The masterpoint details of an event: the scale, the type of event, blue points, stratification,
// the tables and boards overrides, the Irish club factor, and the three grids (the union's GP rank
// awards per stratum, the special-scale bands, the local rank and match awards).
//
// The "MP Scale" screen fills an MPScaleForm and hands it to MPScaleOK, so every refusal and every
// message lives here, where the tests reach it without a window.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "reports/modFlex.h"
#include "shell/EventRecord.h"

namespace marvolt {

// ---- Fixed lists of the screen

// "None", then the scales; a scale's code is the first two characters of its entry, trimmed.
const std::vector<std::string>& MPScaleList();
// The code an entry of MPScaleList stores ("" for "None" and for an index outside the list).
std::string MPScaleCode(int index);
// The entry whose code is code; -1 for a blank code or one the list does not offer.
int MPScaleIndexOf(const std::string& code);
// Indexed as MPEventType stores them.
const std::vector<std::string>& MPEventTypeList();
// Indexed as MPNumBoards stores them: "Unused", then the ranges of boards played.
const std::vector<std::string>& MPNumBoardsList();

inline constexpr int kMaxMPTables = 500;      // the tables override (0 = unused)
inline constexpr int kSpecialScaleRows = 20;  // bands of the special scale
inline constexpr int kDefaultClubFactor = 5;  // Irish club factor when none is set
// The Irish club factor is asked for only where it is used.
inline constexpr const char* kClubFactorCountry = "Ireland";

// ---- The grids as typed: empty cells count as 0

// "Zeltan Scale GP Rank Award": rows top award, lowest award, percent of field; columns strata A-D.
enum GPRow { kGPTop = 0, kGPLowest = 1, kGPPercent = 2 };
const std::vector<std::string>& GPRowCaptions();     // "Top Award", "Lowest Award", "Percent of Field"
const std::vector<std::string>& GPColumnCaptions();  // "A".."D"

// "SP Scale GP Rank Award": one band a row.
enum SPColumn { kSPLowPlace = 0, kSPTop = 1, kSPDecrement = 2 };
const std::vector<std::string>& SPColumnCaptions();  // "Low Place", "Top", "Decrement"

// "Local Rank / Match Win Awards", one value a row, in this order.
enum LocalRow {
  kMatchWonLocal = 0,
  kMatchDrawnLocal,
  kMatchWonGreen,
  kMatchDrawnGreen,
  kChangeToGreen,
  kTopLocal,
  kLowestLocal,
  kLocalNumberOfAwards,
  kDeductGreen,  // "Y" or "N"
  kLocalRows
};
const std::vector<std::string>& LocalRowCaptions();
inline constexpr const char* kLocalAwardsTip =
    "Match Win Awards given for 36+ Board Events ( Pairs must also have 6+ board matches)";

struct MPScaleForm {
  int event = 0;
  std::string country;  // decides whether the club factor is shown and stored
  int scaleIndex = 0;   // in MPScaleList
  int eventType = 0;    // in MPEventTypeList
  int numBoards = 0;    // in MPNumBoardsList
  int numTables = 0;    // 0 unused, else 1..kMaxMPTables
  int clubFactor = kDefaultClubFactor;
  bool bluePointed = false, stratified = false;
  std::array<std::array<std::string, 4>, 3> gp;                  // [GPRow][stratum]
  std::array<std::array<std::string, 3>, kSpecialScaleRows> sp;  // [band row][SPColumn]
  bool roundUp = false;
  std::array<std::string, kLocalRows> local;

  bool clubFactorShown() const { return country == kClubFactorCountry; }
  // "Clear All Grid Entries": every cell empty (the round-up flag stays).
  void ClearGrids();
};

// Everything the screen shows for event n. country is the club's country as the caller knows it
// (the event details screen passes the one it shows); empty takes the event's own.
MPScaleForm LoadMPScaleForm(int n, const std::string& country = {});

// The first fault of the grids, as the message the director sees; nullopt when they are valid.
// The band table is required (SP Scale - No entries) only under the special scale.
std::optional<std::string> CheckZeltanGrid(const MPScaleForm& f);
std::optional<std::string> CheckSPGrid(const MPScaleForm& f);
std::optional<std::string> CheckLocalGrid(const MPScaleForm& f);
// The details outside the grids; nullopt when they may be stored.
std::optional<std::string> CheckMPDetails(const MPScaleForm& f);

// The details of f written into r. The grids are written only when withGrids is set (they must
// have passed the checks).
void ApplyMPScaleForm(const MPScaleForm& f, EventRecord& r, bool withGrids);

enum class MPScaleOutcome { Stored, Refused, Failed };

// OK: a fault outside the grids is shown and refuses. A faulty grid is shown and then "Do you want
// to correct the invalid Scale?": Yes refuses (the screen stays), No stores the rest without the
// grids. The record is written with BackupEvent; a failed write puts it back as it was, and only a
// stored OK writes the settings that remember the scale, the stratified flag and the club factor.
MPScaleOutcome MPScaleOK(const MPScaleForm& f);

// "Store as Club Defaults" / "Restore Club Defaults": the scale, the stratified flag, the tables
// override, the type of event and the boards override.
void StoreMPClubDefaults(const MPScaleForm& f);
void RestoreMPClubDefaults(MPScaleForm& f);

// The number of full tables for a printed list of awards, asked of the director; nullopt when he
// cancels or types something that is not 1 to kMaxMPTables (after saying so).
std::optional<int> AskFullTables();

// Boards a printed list of awards assumes when neither the boards override nor the event's
// movement says how many are played: a usual club session.
inline constexpr int kPrintBoardsWhenUnknown = 24;
// The boards of event n for a printed list: its board range, or that of its first component
// that has one (a control event); kPrintBoardsWhenUnknown when none has.
int BoardsForPrinting(int n);

// "Print Zeltan Scale GP Rank Awards" (zeltan) and "Print Special Awards": the details as typed,
// under the union's GP scale or the special scale. The grid of that scale is checked first (its
// fault is shown and nothing is asked), then the number of full tables is asked; the tables
// override is set aside, since the director has just named the tables. Each message of the awards
// is shown; nullopt after "No Awards have been set" when nothing is awarded.
std::optional<FlexTable> ScaleAwardsToPrint(const MPScaleForm& f, bool zeltan);
// "Print Scale Awards": the same for the scale chosen on the screen, whichever it is (the
// individual F scales too); the ZG and SP scales check their grids first.
std::optional<FlexTable> ChosenScaleAwardsToPrint(const MPScaleForm& f);

}  // namespace marvolt
