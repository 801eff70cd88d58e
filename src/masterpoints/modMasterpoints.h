#pragma once
// Masterpoint awards of a ranked event: whether the event qualifies, the award of every ranked
// place under the event's scale (the union's scales, the special-scale bands and the GP curve,
// or the Australian, Irish and Cyprus schemes), ties shared, and each competitor's local award
// (whole masterpoints) and green award (green points, two decimals).
//
// Nothing here is stored: the awards are worked out afresh from a ranking each time and returned
// as a value. The usual order:
//
//   EventTotals t = GetTotals(n, 0, 0, false);
//   GetRanks(t, 1, t.PlayerCount, false);
//   MasterpointAwards a = GetMasterpoints(n, t, 1, t.PlayerCount);
//   if (a.Computed) for (int j = 1; j <= t.PlayerCount; ++j) { a.Player(j).Local ... }
//
// Rules the scheme leaves open are settled by the named constants below; each says why.
#include <array>
#include <string>
#include <vector>

#include "reports/modFlex.h"
#include "shell/EventRecord.h"

namespace marvolt {

struct EventTotals;

// --- settled rules ------------------------------------------------------------------------

// "Kind" of a computation: the caller's purpose. Every kind computes the same awards; the ranks
// report passes kMPKindRanks. Kept so that callers say why they ask.
inline constexpr int kMPKindRanks = 3;
// "E / 4 exceeds F" of the quali-final scales compares the exact quotient, not a whole-number
// division: a field of 4F + 3 already needs more places than F.
inline constexpr bool kQualiFieldExactDivision = true;
// The stratum passes and the four-winner fields: the players P of the GP curve are the
// competitors ranked together in the pass (4 x its tables in a one-winner event, its tables in a
// four-winner event, where each direction is ranked on its own). The percent of field is a
// percent of those who compete for the awards.
// Pass A of a stratified event is a stratum pass (stratum-A decrement, no minimum award): the
// scale's stratum-A decrement exists for nothing else.
// The tables of each pass are a quarter of its competitors, whole (pass A: everyone), so the
// tables override does not reach a stratified event's passes.
inline constexpr bool kPassAIsStratumPass = true;
// The fields of a four-winner event: each direction of the movement is a field ranked and awarded
// on its own, made of the players of that direction whose index lies in the range first..last
// the caller asks for (GetMasterpoints); a one-winner event is one field of that range.
// The strata of a stratified event are counted over the whole event: a pass's field (and its
// tables, a quarter of it) is every competitor of that stratum and below in all the groups
// together, while each group is still ranked on its own within the pass.
// The green deduction (Deduct Green Awards) and the green award in hundredths are applied once,
// to a competitor's final awards: in a stratified event each colour's largest award is taken
// first, so local points a green award has already paid for are never kept from another pass.
// The minimum raise belongs to the pass that gave the award (it is 0 in a stratum pass).
inline constexpr bool kDeductGreenOnFinalAward = true;
// A competitor: a player with a rank in the caller's ranking who played at least one board. A
// player who never sat down (ranked on a carry-forward alone) earns nothing and takes no place.
inline constexpr int kMinBoardsForCompetitor = 1;
// Boards in play of a multisession event: the sum over its sessions of the largest number of
// boards of a section of that session; of any other event the largest of its sections.
// Australia: a tie group of any size (two, three or more) that starts on the last awarded place
// is counted as two and shares that place's award alone: each member gets half of it.
inline constexpr int kAustralianLastPlaceShare = 2;
// Ireland: the decrement is the top divided by the places, rounded as CInt (halves to even).
// Cyprus: the table has rows for fields of kCyprusFewestPlayers to kCyprusMostPlayers; a field
// outside them gets no awards, which is no fault: the awards are computed (all 0) and a note says
// why. Within them only the sizes whose awards are known (8, 9, 10, 12 and 13 players) are
// awarded; any other size, and every green award (its table is not known), awards nothing, with a
// message.
inline constexpr int kCyprusFewestPlayers = 8;
inline constexpr int kCyprusMostPlayers = 43;
// Complete tables of a section: its tables, but no more than a quarter of its players.

// The largest number of places any table may reach (the players an event can hold).
inline constexpr int kMaxAwardPlaces = 2000;

// Messages.
inline constexpr const char* kMsgNoScale = "Warning - No Masterpoint Scale specified";
inline constexpr const char* kMsgNoGPAwards = "Warning: No GP Rank Awards set for Zeltan scale";
inline constexpr const char* kMsgPlaysTooFew = "Competitors must play at least ";
inline constexpr const char* kMsgPlaysTooFewTail = " boards for Masterpoints";
inline constexpr const char* kMsgSeventyPercent = "Competitors must play 70% of boards in play for Masterpoints";
inline constexpr const char* kMsgOneWinnerTables =
    "Single-Winner Individual must have 2 complete tables for Masterpoints";
inline constexpr const char* kMsgOneWinnerScale = "Single Winner Individual may not have Scale A-E. Use Scale F instead";
inline constexpr const char* kMsgFourWinnerTables =
    "Four-Winner individual must have 5 complete tables for Masterpoints";
inline constexpr const char* kMsgTooManyPlaces = "Invalid Masterpoint Scale - NumPlaces too large";
inline constexpr const char* kMsgNegativeAward = "Invalid Masterpoint Scale - GP award less than 0?";
inline constexpr const char* kMsgNoAwardsSet = "No Awards have been set";
// Cyprus: "No Cyprus Masterpoint table for " + players + " players".
inline constexpr const char* kMsgCyprusNoTable = "No Cyprus Masterpoint table for ";
// Cyprus, a field outside the table: kNoteCyprusField + players + kNoteCyprusFieldTail.
inline constexpr const char* kNoteCyprusField = "No Cyprus masterpoints for a field of ";
inline constexpr const char* kNoteCyprusFieldTail = " players (the table covers 8 to 43)";

// --- qualification -------------------------------------------------------------------------

// What the qualification reads from an event and its totals.
struct MPEventFacts {
  std::string Country;    // the club's country, trimmed
  std::string EventDate;  // "dd/mm/yyyy" or anything else (then no year rule applies)
  bool OneWinner = true;  // a one-winner movement or the one-winner override
  int SectionTables = 0;  // complete tables of the event's sections (session 1's)
  int MostBoards = 0;     // the most boards played by any player
  int FewestBoards = 0;   // the fewest boards played by a player who played any
  int BoardsInPlay = 0;
};

// The inputs of the awards (SetMasterPointVals).
struct MasterPointVals {
  int Boards = 0;        // B
  int FewestBoards = 0;
  int Tables = 0;        // T: the override when set, else the sections' tables
  int OwnTables = 0;     // the sections' own tables (the field F is built from them)
  int Players = 0;       // 4 T
  bool OneWinner = true; // W1
  bool Qualifies = false;
  std::string Message;   // why not, when it does not
};
MasterPointVals SetMasterPointVals(const EventRecord& details, const MPEventFacts& facts);

// --- award tables by place -----------------------------------------------------------------

// The awards of places 1..Places() before and after the ties are shared. Local and Green are
// indexed by place from 1 (element 0 unused), sized to max(places, competitors) + 1.
struct PlaceAwards {
  bool Awarded = false;  // a scheme gave awards (false: no scale, or the message said why)
  std::vector<std::string> Messages;
  std::vector<double> Local, Green;
  int LocalPlaces = 0, GreenPlaces = 0;
  // How ties are shared for each colour (AdjustForTies); a colour not shared keeps its places.
  bool ShareLocal = false, ShareGreen = false;
  double LocalMinimum = 0, LocalStep = 1, GreenMinimum = 0, GreenStep = 0.01;
  bool Australian = false;
  // A positive local award below this is raised to CInt of it (6g; 0 in a stratum pass).
  double RaiseMinimum = 0;
  void Size(int places, int competitors);
};

// The union's scales for a field. stratum: ' ' for none, else 'A'..'D' (a stratum pass).
// tables is the T of the field (the pass's tables in a stratified event); competitors sizes the
// result.
PlaceAwards SetMPsZeltan(const EventRecord& details, const MasterPointVals& vals, int tables, char stratum,
                         int competitors);
PlaceAwards SetMPsABF(const std::string& eventCode, int tables, int competitors);
PlaceAwards SetMPsCBAI(int clubFactor, int tables, int competitors);
PlaceAwards SetMPsCBF(int players, int competitors);

// Shares tied places: at each place 1..places with a positive award shared by k > 1 (from
// equalCompRank, indexed by rank), the awards of the k places are summed, rounded to 2
// decimals, divided by k, rounded up to step, raised to minimum, and stored at the first place.
// australian: a group starting on the last place counts as two and shares that place only.
void AdjustForTies(std::vector<double>& awards, int places, double minimum, double step,
                   const std::vector<int>& equalCompRank, bool australian = false);
// Local awards by place from Top, Lowest and Number of Awards. Returns whether the ties are to be
// shared (false, with the message, when there are more places than competitors).
bool SetAwardsLocal(std::vector<double>& awards, int competitors, int top, int lowest, int places,
                    std::vector<std::string>& messages);
// Green awards from the special-scale bands; returns whether ties are to be shared, and the
// number of places awarded in places.
bool SetAwardsSP(const std::array<MPScaleRow, 21>& bands, std::vector<double>& awards, int competitors, int& places,
                 std::vector<std::string>& messages);
// The union GP curve over places 1..places from top to lowest (two decimals).
void SetAwardsZGs(std::vector<double>& awards, int places, double top, double lowest);

// --- awards of a ranked event --------------------------------------------------------------

struct PlayerAward {
  int Player = 0;    // player index
  int Group = 0;     // 0 for a one-winner event; the direction (0..3) of a four-winner event
  int Position = 0;  // place within the group's ranking of competitors, 1 = first
  int Rank = 0;      // rank within the group, ties sharing the best (1, 1, 3)
  char Stratum = 'A';
  int Local = 0;                // whole masterpoints, after the green deduction
  double Green = 0;             // green points, two decimals
  double GreenHundredths = 0;   // RoundUp(100 x green) when Int(green / 5) > 0, else 0
  // Stratified events: each pass's award and the rank in it ([0] pass A .. [3] pass D; rank 0
  // when not in that pass).
  std::array<int, 4> PassLocal{};
  std::array<double, 4> PassGreen{};
  std::array<int, 4> PassRank{};
};

struct MasterpointAwards {
  bool Computed = false;    // awards were worked out (false: no qualification, no scale ...)
  bool Stratified = false;  // the stratified scheme ran (pass columns are meaningful)
  MasterPointVals Vals;
  std::vector<std::string> Messages;  // every message shown, in order
  // Why a field that qualifies gets no awards where that is the rule, not a fault (not shown as a
  // warning; the command line prints them on its error stream).
  std::vector<std::string> Notes;
  // Every competitor, group by group, in order of position (element 0 unused).
  std::vector<PlayerAward> Positions;
  // Per player index 1..PlayerCount: his entry in Positions (0: none).
  std::vector<int> PositionOfPlayer;

  int size() const { return Positions.empty() ? 0 : static_cast<int>(Positions.size()) - 1; }
  // The award of player j; an empty award (all 0) for a player without one or outside the range.
  const PlayerAward& Player(int j) const;
  // The entry at index pos of Positions (1..size()); empty outside.
  const PlayerAward& Position(int pos) const;
};

// The field of a computation as the caller ranked it.
struct MPField {
  // Per player index 1..PlayerCount (element 0 unused).
  std::vector<int> RankTied;      // 0: not ranked
  std::vector<int> BoardsPlayed;
  std::vector<char> Stratum;      // 'A'..'D'
  // The groups ranked on their own (one for a one-winner event; the four directions otherwise).
  std::vector<std::vector<int>> Groups;
};

// The awards of a field under the event's details and a country's scheme; facts for the
// qualification. Messages are collected in the result, not shown.
MasterpointAwards ComputeMasterpoints(const EventRecord& details, const MPEventFacts& facts, const MPField& field);

// The facts of event n from its totals (players first..last).
MPEventFacts GatherMPFacts(int n, const EventTotals& t, int first, int last);

// The awards of players first..last of event n as the caller ranked them in t (GetRanks). A
// four-winner event's directions are each a field of their own. Every message is shown once.
// Returns the awards (Computed false when the event does not qualify or the scale gives none).
MasterpointAwards GetMasterpoints(int n, const EventTotals& t, int first, int last, int kind = kMPKindRanks);

// Awards of a field of fullTables complete tables, no ties, under the event's masterpoint details
// and the country's scheme, for the grid viewer: columns "Position", "Local", "Green" (and for a
// stratified event "Local A", "Green A" .. "Local D", "Green D", each pass over the whole field).
// No data rows (and the title kMsgNoAwardsSet) when nothing is awarded; messages in messages.
FlexTable ScaleAwardsFlex(const EventRecord& details, const std::string& country, int fullTables, int boards,
                          std::vector<std::string>* messages = nullptr);

}  // namespace marvolt
