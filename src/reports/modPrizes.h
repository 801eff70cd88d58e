#pragma once
// Prizes and qualifiers of a ranked event, and the award columns of the ranks report.
//
// The prize list (EventRecord::Prizes, entries 1..20) holds its "P" entries first (prizes for the
// leading places), then the other entries in their priority order: "1", "2", "3" for the
// qualifying places of flights Q1..Q3, any other character for a category prize. The prizes
// screen edits it through a PrizeGrid; after a ranking SetPrizes gives each ranked player at
// most one prize code.
//
// The ranks report uses this module per ranking group, in this order:
//
//   EventTotals t = GetTotals(n, s, s, excAdj);
//   GetRanks(t, listedPlayers, false);                   // the group's ranking
//   AwardFlags f;                                        // starts all false
//   MasterpointAwards a = SetMPs(n, t, 1, t.PlayerCount, kMPKindRanks, f);
//   std::vector<char> prize = SetPrizes(n, t);           // with the "Prizes" option
//   AwardColumns c = AwardColumnsFor(Events(n), f, stratDetail, a);
//   ... headings:  PrintHdrStrats(w, c); PrintHdrGPs(w, c); PrintHdrLPs(w, c);
//                  PrintHdrPrize(w); PrintHdrMemNos(w);
//   ... each row:  PrintStrats(w, c, strat[j], a.Player(j)); PrintGPs(w, c, a.Player(j));
//                  PrintLPs(w, c, a.Player(j)); PrintPrize(w, prize[j]);
//                  PrintMemNos(w, nbo.numbers[j]);
//
// The strat columns stand after the category column, the green and local columns after the
// percentage columns (each only when c.Green / c.Local), then the prize, then the membership
// number. Every writer writes cells with CellCentre and headings with HdrCentre.
#include <array>
#include <string>
#include <vector>

#include "masterpoints/modMasterpoints.h"
#include "shell/EventRecord.h"

namespace marvolt {

struct EventTotals;
struct Ranking;
class ReportWriter;

inline constexpr int kPrizeRows = 20;
// The number of places is stored in a byte.
inline constexpr int kMaxPrizePlaces = 255;

inline constexpr const char* kMsgNonNumericPrizes = "NonNumeric Number of Prizes on line ";
inline constexpr const char* kMsgInvalidPrizes = "Invalid Number of Prizes on line ";
inline constexpr const char* kMsgClearPrizeGrid = "Clear out all the entries in the grid?";
inline constexpr const char* kMsgQualifiersUndefined = "Full qualifiers for Q1,Q2,Q3 undefined";
// "Q1 defined more than once" and so on: "Q" + digit + this.
inline constexpr const char* kMsgQualifierTwiceTail = " defined more than once";

// --- the prizes screen -------------------------------------------------------------------

// The screen's grid: rows 1..20 (element 0 unused), the category and the number of places as
// typed.
struct PrizeGrid {
  std::array<std::string, kPrizeRows + 1> category{}, places{};
};

// Rows 1..20 from list entries 1..20: the code, and the places when not 0.
PrizeGrid LoadPrizeGrid(const EventRecord& r);
// "Clear Prize Grid Entries" after Yes: both columns of every row emptied.
void ClearPrizeGrid(PrizeGrid& g);

// A key on the current cell (row 1..20, column 0 category / 1 places). A character with code 30
// to 136 is appended; Backspace (8) or 127 removes the last character; Enter (13) moves the row
// down one, from row 20 back to row 1; kPrizeDeleteKey empties the cell. Returns whether the key
// was one of these.
inline constexpr int kPrizeDeleteKey = -46;
bool PrizeGridKey(PrizeGrid& g, int& row, int column, int key);

// The first refusal of OK: its row and message; row 0 when the grid may be stored. Every row
// whose category is not blank is checked, also rows below a blank one: the places must be a
// number ("NonNumeric Number of Prizes on line n"), whole and 1 to 255 ("Invalid Number of
// Prizes on line n").
struct PrizeRefusal {
  int row = 0;
  std::string message;
};
PrizeRefusal CheckPrizeGrid(const PrizeGrid& g);

// Checks the grid, and when no row is refused stores it into r: every entry blank with 0
// places, then from entry 1 the rows whose trimmed, upper-cased category is exactly "P", then
// every other non-blank row, in row order, each with the first character of its upper-cased
// category. On a refusal r is untouched.
PrizeRefusal StorePrizeGrid(const PrizeGrid& g, EventRecord& r);

// OK of the screen for event n: a refusal is shown and false returned; otherwise the grid is
// stored and the event saved. Returns whether it was stored.
bool PrizesOK(const PrizeGrid& g, int n);

// --- prizes of a ranking -----------------------------------------------------------------

struct PrizeAwards {
  std::vector<char> Prize;  // per player index 1..players: ' ', 'P', '1'..'3' or a category code
  std::string Message;      // why the qualifiers were not placed ("" when they were)
};

// The prizes of a ranking from a prize list. Only the last ranking counts: the players at its
// positions 1..ranking.size() and their rankTied; any other player gets nothing, whatever an
// earlier ranking left in rankTied. category: per player index, up to 4 characters.
//  - "P" (the first such entry): every ranked player whose rank is at most its places; a tie
//    group on the last place is rewarded whole.
//  - "1".."3": the players at positions after the flights before it, up to its places, replacing
//    a "P"; by position, so of players tied across the boundary the lower indices qualify.
//  - any other entry, in list order: from the position after the last qualifier entry's places
//    (or the "P" places), tie group by tie group, each player whose category contains the code
//    and who has no prize yet; stops after the group in which its places are used up.
PrizeAwards AwardPrizes(const std::array<PrizeRow, 21>& list, int players, const std::vector<int>& rankTied,
                        const Ranking& ranking, const std::vector<std::string>& category);

// The prizes of event n for the last ranking of t (t.RankTied, t.Ranks, t.Category); a message
// is shown, and the prizes given so far are returned with it.
std::vector<char> SetPrizes(int n, const EventTotals& t);

// --- masterpoint awards ------------------------------------------------------------------

// Which awards any player of the last ranking has (above 0). Set only, never cleared.
struct AwardFlags {
  bool Green = false, GreenB = false, GreenC = false, GreenD = false;
  bool Local = false, LocalB = false, LocalC = false, LocalD = false;
};

// The awards of players lowP..highP of event n (GetMasterpoints with the same range and kind),
// the default strat levels first for a stratified event without strat option. Flags are set
// from the players at the positions of the last ranking of t that lie within lowP..highP.
MasterpointAwards SetMPs(int n, const EventTotals& t, int lowP, int highP, int kind, AwardFlags& flags);
// The flag part alone, for awards already computed.
void SetAwardFlags(const MasterpointAwards& a, const Ranking& ranking, int lowP, int highP, AwardFlags& flags);

// --- award columns -----------------------------------------------------------------------

// What the award columns show for one table.
struct AwardColumns {
  bool Green = false, Local = false;  // the green / local columns are shown
  bool PassB = false, PassC = false, PassD = false;  // pass-rank columns after " St"
  bool StratPasses = false;  // stratified with Stratdetail: the pass award columns
  bool GreenB = false, GreenC = false, GreenD = false, LocalB = false, LocalC = false, LocalD = false;
  bool Red = false;          // Australia, event code B4 or B5: "Red" for the green heading
  bool BluePointed = false;  // local awards in hundredths, headed "BPs"
};
AwardColumns AwardColumnsFor(const EventRecord& r, const AwardFlags& f, bool stratDetail);

// " St", and with Stratdetail and any award "  B", "  C", "  D".
void PrintHdrStrats(ReportWriter& w, const AwardColumns& c);
// The strat letter with "! @ ", then with Stratdetail and any award the pass-B, -C, -D ranks with
// "@@@" (three spaces when not ranked in that pass).
void PrintStrats(ReportWriter& w, const AwardColumns& c, const std::string& strat, const PlayerAward& p);
void PrintHdrGPs(ReportWriter& w, const AwardColumns& c);
void PrintGPs(ReportWriter& w, const AwardColumns& c, const PlayerAward& p);
void PrintHdrLPs(ReportWriter& w, const AwardColumns& c);
void PrintLPs(ReportWriter& w, const AwardColumns& c, const PlayerAward& p);
void PrintHdrPrize(ReportWriter& w);
// A digit: "Q" + digit with "    @@"; any other code with "     @"; no prize: six spaces.
void PrintPrize(ReportWriter& w, char prize);
void PrintHdrMemNos(ReportWriter& w);
// Outside HTML a cell of one space first; then the number with "@@@@@@" (blank when none).
void PrintMemNos(ReportWriter& w, const std::string& number);

}  // namespace marvolt
