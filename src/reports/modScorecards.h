#pragma once
// Score cards: each player's boards with their scores and match points or IMPs, his totals and
// his rank. Three forms: the standard card (a board grid of 16 boards a row), the expanded card
// (one row per board with contract, lead, round totals and partners) and the condensed cards
// (two players side by side). Written through the report writer in text or HTML; the HTML card
// of a player ends with a bar chart of his result on each board.
//
//   ScorecardOptions o;                  // every player of session 1, every board
//   o.Player = 7;                        // or one player (his overall index)
//   ReportScorecards(n, ReportFileName(kReportScorecards, n, kFileTypeHTML), kFileTypeHTML, o);
//
// The score cards end a club print: with o.ClubPrint they are appended to the file the ranks
// and travellers began, and they close it (the HTML footer; for a scrolling page the whole file
// is made the scrolling page).
//
// Both player reports (these and the match-point tables) read one session at a time through a
// SessionResults: the session's sections, every board scored, the totals by the session's player
// index and, for a multisession event, each index's overall player.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scoring/modMatchPoints.h"
#include "scoring/modTotals.h"
#include "shell/modEvents.h"

namespace marvolt {

class ReportWriter;

struct ScorecardOptions {
  int Session = 1;             // session number; 0 = every session of a multisession event
  int SectionNo = 0;           // position in the session's section list; 0 = all sections
  int FirstBoard = 0;          // 0: each section's first board
  int LastBoard = kMaxBoards;  // cut to each section's last board
  int Player = 0;              // the player's overall index; 0 = all players
  bool Expanded = false;       // "Scorecards Expanded"
  bool Condensed = false;      // "Scorecards Condensed" (wins over Expanded)
  bool ExcAdjs = false;        // "Scorecards / Exclude Adjustments"
  bool Handicaps = false;      // "Ranks + Handicaps": the overall ranks of a multisession event
  bool ClubPrint = false;
  bool LinePrint = false;  // a page may end before each card (text for the printer)
};

// Writes the score cards of event n into file as fileType (1..4, with excel for the ".xls" form
// of type 2). Throws MarvoltError on failure; no file is written then (with ClubPrint the file
// keeps what the earlier parts wrote).
void ReportScorecards(int n, const std::filesystem::path& file, int fileType, const ScorecardOptions& o,
                      bool excel = false);

// The score of a line as one player sees it: North-South players the code, East-West players
// its negation; "Pass" for 0, "Art" for a weighted score, "F" + the real score for a fouled
// board (followed by "-" for East-West), both percentages with the player's own side first for an
// assigned score ("40/60"), "" for a line without a result and "?" for a code no score has.
std::string PlayerScoreText(int code, bool northSouth);

// A number as the cards print it: rounded to 2 decimals, without trailing zeros ("4.5", "-3",
// "12.67").
std::string CardNumber(double value);

// One session of an event as the player reports read it.
struct SessionResults {
  int EventNo = 0;            // the event the totals are of (a section record for a master scored
                              // within sections)
  int Session = 1;            // the session number shown
  bool MultiSession = false;  // a multisession master: indices are the session's own
  std::vector<SectionRef> Sections;
  std::vector<int> Offsets;  // Offsets[i]: the players of the sections before section i
  ScoringOptions Options;
  EventTotals Totals;              // by the session's player index; Percent computed
  std::vector<int> Overall;        // session index -> overall index (0: not linked); identity
                                   // outside a multisession master
  std::vector<std::string> Names;  // display names by session index
  std::unique_ptr<MatchPointTables> Tables;

  int PlayerCount() const { return Totals.PlayerCount; }
  // The session index of player p of section i (0-based position).
  int Index(std::size_t i, int p) const { return Offsets[i] + p; }
  // The Neuberg top of the event's match points: 2 (F - 1), halved for US match points.
  int NeubergTop() const;
};

// Session s of event n (a multisession event's own session, else the whole event): every board
// scored, the totals (adjustments left out when excludeAdjustments), the missing marks of that
// session and the display names.
SessionResults SessionResultsFor(int n, int s, bool excludeAdjustments);

// The session and section line over a section's tables: "Session " + session + " Section " +
// the section's name as a 30-character field. A heading in HTML, a line otherwise.
void PrintSectionHeader(ReportWriter& w, int session, const std::string& sectionName);

// The section of a session that holds a player: its position (1-based) in the session's list and
// the player's number in it; position 0 when the index is none of the session's.
struct PlayerPlace {
  int Position = 0;
  int Number = 0;
};
PlayerPlace PlaceOf(const SessionResults& s, int index);

}  // namespace marvolt
