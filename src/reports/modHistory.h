#pragma once
// The history report: each player's rank in every session and after every session, the
// session's ascenders, where each player sat round by round, the adjustments and the links of a
// multisession event. "Find Player" writes the same history for the players whose names match a
// search text.
//
//   HistoryOptions o;   // every player
//   ReportHistory(n, ReportFileName(kReportPairHistory, n, kFileTypeHTML), kFileTypeHTML, o);
//
// A multisession event is followed beyond session 1 only while its line movement is saved and
// every session pair is linked; otherwise the history shows session 1 alone (its later sessions
// could not be told apart player by player).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scoring/modTotals.h"

namespace marvolt {

class ReportWriter;

struct HistoryOptions {
  int Player = 0;  // overall player index; 0 = every player
};

// What the history prints, worked out once. Per-player vectors are indexed by overall player
// 1..PlayerCount; per-session ones by session 1..Sessions (element 0 unused).
struct HistoryData {
  int EventNo = 0;
  bool MultiSession = false;
  int Sessions = 1;  // the sessions followed
  int PlayerCount = 0;
  std::vector<std::string> Names;    // display names
  std::vector<std::string> Numbers;  // membership numbers (a space when none)
  std::vector<int> MPRanks;          // masterpoint rank positions
  std::vector<std::string> Category;
  std::vector<std::string> Strat;
  std::vector<char> Missing;  // the whole event's marks (session 1's)
  // [s][j]: the rank in session s alone (0 for a player who played none of its boards), and
  // after sessions 1..s; 0 = not ranked.
  std::vector<std::vector<int>> SessionRank, CumulativeRank;
  // [s][j]: marked missing in session s.
  std::vector<std::vector<char>> SessionMissing;
  SeatingRecord Seating;

  // Places gained from after session s - 1 to after session s; nullopt when the player is not
  // ranked after either of them.
  std::optional<int> Climb(int j, int s) const;
  // The largest climb into session s (s >= 2) of the players ranked after both; never below 0.
  int LargestClimb(int s) const;
  // The players whose climb into session s equals the session's largest, in index order.
  std::vector<int> Ascenders(int s) const;
  // True when player j sat at a table in some round of session s.
  bool Played(int j, int s) const;
};

// Ranks every session and every run of sessions from 1, and builds the seating record.
HistoryData GetHistory(int n);

// The parts of the report (p = an overall player index, 0 = every player).
void PrintHistory(ReportWriter& w, const HistoryData& d, int p = 0);
void PrintHistoryRank(ReportWriter& w, const HistoryData& d, int p = 0);
void PrintHistoryMove(ReportWriter& w, const HistoryData& d, int p = 0);

// Writes the history report of event n into file as fileType (1..4; excel names an HTML file
// ".xls", the bytes are the same). Throws MarvoltError on failure; no file is written then.
void ReportHistory(int n, const std::filesystem::path& file, int fileType, const HistoryOptions& o,
                   bool excel = false);

// "Find Player": the players of event n whose display names hold the search text (without
// regard to case), in index order.
std::vector<int> FindPlayers(const HistoryData& d, const std::string& search);

// The "Find Player" button: "Pls specify part of/full Player Name" for a blank search, "No match
// with any player name" when no name holds it; otherwise "Player.txt" in the reports folder, a
// text file with each found player's rounds and ranks, shown in the text viewer. Returns the
// file, or nothing when none was written (a failure is reported with the standard message).
std::optional<std::filesystem::path> FindPlayer(int n, const std::string& search);

}  // namespace marvolt
