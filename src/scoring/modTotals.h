#pragma once
// Totals, percentages and ranking: every scored board of an event turned into one result per
// player (a total, a maximum, the boards played, a percentage or ranking value, a rank with
// ties), and the seating record (where each player sat in each round) that score cards and the
// history report print.
//
// Nothing here writes a file or changes an event record. Each computation starts from scratch
// from the traveller lines and returns a value the caller keeps: two views of one event (one
// session and all sessions, say) can live side by side.
//
// Player index. The players of an event are numbered from 1 across its sections in list order:
// the first section's players take the first indices in their own order, the next section's
// follow. A multisession event counts its players within each session and maps a session's index
// to the overall player through the links (session 1's numbering is the overall one).
//
// The usual order, as every report uses it:
//
//   EventTotals t = GetTotals(n, 0, 0, excludeAdjustments);   // every board re-scored
//   GetRanks(t, 1, t.PlayerCount, handicapped);                // or any set of indices
//   for (int pos = 1; pos <= t.Ranks.size(); ++pos) { int j = t.Ranks.CompRanked[pos]; ... }
//
// A report that ranks several groups (each direction, each section) calls GetRanks once a group:
// every call writes Percent, RankKey, Handicap, RankTied and AggPercent of its own players only,
// so the per-player values of all groups stay side by side; t.Ranks holds the positions of the
// latest call (and GetRanks returns them too).
#include <cstdint>
#include <string>
#include <vector>

#include "scoring/modMatchPoints.h"

namespace marvolt {

// The value ranked on for a missing player: below every real result.
inline constexpr float kMissingRankKey = -32000;

// The positions of one ranking, numbered from 1 (element 0 unused).
struct Ranking {
  // CompRanked[pos]: the player index at rank position pos = 1..size(); the players of a tie
  // fill consecutive positions in ascending index. Missing players take no position.
  std::vector<int> CompRanked;
  // EqualCompRank[r]: how many players share rank r (0 where no rank r is given: the positions
  // after the first of a tie).
  std::vector<int> EqualCompRank;
  // The number of players ranked (positions filled).
  int size() const { return CompRanked.empty() ? 0 : static_cast<int>(CompRanked.size()) - 1; }
};

// The results of one event. Every per-player vector is indexed by player index 1..PlayerCount
// (element 0 unused) and sized from the event, however many players it holds.
struct EventTotals {
  int EventNo = 0;
  int Scoring = kPairs;         // the event's scoring method (ScoringMethod)
  bool MultiSession = false;    // indices are overall players followed through the links
  int SessionCount = 1;         // sessions of SessionTotal (1 for an event of one session)
  int LowSession = 0, HighSession = 0;  // the session range asked for (0, 0: all)
  int PlayerCount = 0;

  // Totals: in the event's unit (match points, IMPs or aggregate points), rounded to 2 decimals,
  // factored (ButlerF, CrossImpsF, CrossImpsQ when players played different numbers of boards),
  // aggregate sit-out credit added, adjustments added unless excluded.
  std::vector<float> TotalScore;
  // The total before factoring, sit-out credit and adjustments (printed beside a factored total).
  std::vector<float> UnfactoredTotal;
  // The sum of the tops of every board the player was counted on; 100 for a match-point player
  // without boards once GetPercents has run (his carry-forward is then a percentage).
  std::vector<int32_t> MaxScore;
  std::vector<int32_t> BoardsPlayed;
  // Aggregate only: the datums of the boards the player did not play, added for the players who
  // start North in their section (numbers 1..TableCount) and subtracted for the others.
  std::vector<int32_t> SitOutCredit;
  std::vector<float> AdjustByPlayer;  // 0 when adjustments were excluded
  std::vector<float> CarryForward;    // session 1's carry-forward (negative values count)
  std::vector<char> Missing;          // marked missing: takes no rank
  std::vector<std::string> Category;  // 4 characters, spaces when none
  // Per player, his stored name entry (a name or a national number) and, for the listing, the
  // trimmed name of his section and his number in it (session 1's for a multisession event).
  std::vector<std::string> Names;
  std::vector<std::string> Section;
  std::vector<int> PlayerNo;

  // Written by GetPercents and GetRanks.
  // Match-point methods: (total + carry-forward) / maximum x 100; other methods: total +
  // carry-forward.
  std::vector<float> Percent;
  // The value ranked on: Percent (+ Handicap for a handicapped ranking); kMissingRankKey for a
  // missing player.
  std::vector<float> RankKey;
  std::vector<float> Handicap;  // from the player database; 0 for a player not in it
  // 1 = best; tied players share the best rank of their group (1, 1, 3); 0 = not ranked.
  std::vector<int> RankTied;
  // Aggregate only: a percentage from the rank, to 2 decimals (sole winner of ten 90.00).
  std::vector<float> AggPercent;

  // SessionTotal[j][s], s = 1..SessionCount: a multisession player's total in session s, to 2
  // decimals, before factoring, sit-out credit and adjustments; 0 for sessions outside the range.
  // For an event of one session SessionTotal[j][1] is that total of the event.
  std::vector<std::vector<float>> SessionTotal;

  int MaxBoardsPlayed = 0;  // the largest BoardsPlayed
  bool HasAdjust = false;   // some player has a non-zero adjustment gathered
  bool HasCarry = false;    // some player has a carry-forward

  Ranking Ranks;  // the positions of the latest GetRanks

  // True for the match-point methods, whose Percent is a percentage of the maximum.
  bool IsMatchPointMethod() const { return Scoring == kPairs || Scoring == kUSPairs; }

  // Match-point players whose boards give no maximum (none played, or only boards with a top
  // of 0): GetPercents takes total + carry-forward as their percentage and shows MaxScore 100.
  std::vector<char> NoMaximum;

  // Sizes every per-player vector for players 1..players and sessions 1..sessions, all cleared.
  void Reset(int players, int sessions);
};

// Scores every board 1..50 of the view into tables. Stops at the first board that fails (its
// message already shown); returns false then.
bool GetMatchPoints(const ScoringView& view, MatchPointTables& tables);

// Adds up the line values of the view's sections per player index of the view (1..players, the
// view's sections numbered in list order) into t: TotalScore, MaxScore, BoardsPlayed and
// SitOutCredit, with the corrections of artificial scores, totals rounded to 2 decimals.
// t must be sized for the view's players (Reset).
void GetTotalMPs(const ScoringView& view, const MatchPointTables& tables, EventTotals& t);

// Copies TotalScore into UnfactoredTotal, sets MaxBoardsPlayed, factors the IMP methods that
// factor when players played different numbers of boards, and adds the aggregate sit-out credit.
void FactorTotals(EventTotals& t);

// The totals of an event of one session (one or more sections): every board scored into
// tables, totalled, factored, and the adjustments added unless excluded.
EventTotals GetSingleTotals(int n, bool excludeAdjustments, MatchPointTables& tables);

// The totals of a multisession event over sessions low..high (low 0: every session), each
// session's players followed to the overall player through the links. Adjustments of the
// sessions in the range are added unless excluded. Event n must be the open event (the links
// are built for it).
EventTotals GetMultiTotals(int n, int lowSession, int highSession, bool excludeAdjustments,
                           MatchPointTables& tables);

// The totals of event n: a multisession event over sessions low..high (0, 0: all), any other
// event whole. The names, adjustments, carry-forwards, missing marks and categories are gathered
// too; Percent is computed (GetPercents). The line values of the boards are left in tables (the
// last session's, for a multisession event). The open event is set to n while the links are
// built and restored afterwards. Failures are reported and leave the totals as far as they got.
EventTotals GetTotals(int n, int lowSession, int highSession, bool excludeAdjustments,
                      MatchPointTables& tables = MatchPoints());

// Recomputes Percent of every player, and sets MaxScore to 100 for a match-point player without
// boards (his carry-forward alone is then taken as a percentage).
void GetPercents(EventTotals& t);

// Ranks the given player indices (any set: the players of one direction of a multi-section
// event need not be consecutive; indices outside 1..PlayerCount are ignored). Missing players
// are not ranked (RankTied 0) and take no position. With handicapped each player's handicap is
// looked up in the player database and added to his key. Percent is recomputed first
// (GetPercents), so totals or carry-forwards changed by the caller count. Returns the positions
// (also kept in t.Ranks).
const Ranking& GetRanks(EventTotals& t, const std::vector<int>& players, bool handicapped);
// The same for the consecutive indices lowP..highP.
const Ranking& GetRanks(EventTotals& t, int lowP, int highP, bool handicapped);

// The number of sessions, counted from session 1, in which play has begun: a session has begun
// when one of its sections has a result among the first TableCount lines of a board (North and
// East seated). 0 when session 1 has no result; the count stops at the first session without one.
int LastSessionStarted(int n);

// Where a player sat in one round of one session.
struct SeatEntry {
  int Table = 0;        // 0: the player did not play that round
  char Seat = ' ';      // 'N', 'S', 'E' or 'W'
  int Partner = 0;      // the partner's player index (North with South, East with West)
  int FirstBoard = 0;
  int LastBoard = 0;
  int SectionId = 0;    // index into SeatingRecord::SectionNames
};

// Per player index, session and round: where the player sat. Sized from the event.
class SeatingRecord {
 public:
  SeatingRecord() = default;
  SeatingRecord(int players, int sessions, int rounds);

  int players() const { return players_; }
  int sessions() const { return sessions_; }
  int rounds() const { return rounds_; }
  // The entry of player j in session s, round l; an empty entry (Table 0) outside the record.
  const SeatEntry& At(int j, int s, int l) const;
  // The trimmed section name of an entry ("" for an empty one).
  const std::string& SectionName(const SeatEntry& e) const;
  // The largest round count of the session's sections; 0 for a session not walked.
  int RoundsInSession(int s) const;

  SeatEntry& Set(int j, int s, int l);  // j, s, l must lie within the record
  int AddSectionName(const std::string& name);
  void SetRoundsInSession(int s, int rounds);

 private:
  int players_ = 0, sessions_ = 0, rounds_ = 0;
  std::vector<SeatEntry> entries_;
  std::vector<std::string> sectionNames_{""};
  std::vector<int> roundsInSession_;
};

// The seating record of event n from its movement tables: for a multisession event each
// session's sections through the links (the later sessions only when the event's line movement
// is saved). Event n must be the open event for a multisession event.
SeatingRecord SetArrayPair(int n);

// Directions for ranking: each player goes to the direction he sits in the first round he plays
// (a table in play), over every section of the event (session 1's for a multisession event).
// A player who never sits at a table in play is in no group.
enum DirectionGroup : int { kNorthGroup = 0, kSouthGroup = 1, kEastGroup = 2, kWestGroup = 3 };
struct DirectionGroups {
  std::vector<int> Players[4];  // ascending player indices, by DirectionGroup
};
DirectionGroups FindDirectionGroups(int n);

// The player indices of each section of the event (session 1's for a multisession event), in
// list order, with the trimmed section names.
struct SectionGroup {
  std::string Name;
  std::vector<int> Players;
};
std::vector<SectionGroup> FindSectionGroups(int n);

}  // namespace marvolt
