#pragma once
// What the score screen shows beside the lines it enters: the board's info grid (top or datums
// by scoring method), the headings and texts of the two result columns, the missing-scores count
// of each board, the seats of a line, and the screen's options kept in the settings store.
#include <string>
#include <utility>

#include "scoring/modMatchPoints.h"
#include "shell/EventRecord.h"

namespace marvolt {

// The info grid: "Board" and "Vul" over the board's number and vulnerability, and a third column
// whose two cells depend on the scoring method.
struct BoardInfoTexts {
  std::string Board;
  std::string Vul;
  bool ShowThird = true;  // cross-IMPs have neither a top nor a datum
  std::string ThirdHeading;  // "Simple MPs" or "Neuberg"; "NSDatum = " and the datum for Butler
  std::string ThirdValue;    // " Top = " and the top; "EWDatum = " and the datum for Butler
};
BoardInfoTexts BoardInfoOf(const ScoringOptions& options, int board, const MatchPointTables& tables);

// The headings of the two result columns of the traveller grid.
std::pair<std::string, std::string> ResultHeadings(int scoring);

// A line's North-South and East-West values as the grid shows them: rounded to 2 decimals, blank
// for a line without a result.
std::pair<std::string, std::string> LineValueTexts(const TravellerRow& line, LineValue value);

// "01".."50": the board list's texts.
std::string BoardNumberText(int board);
// The number of the board's lines still without a result; blank when none.
std::string MissingScoresText(const EventRecord& section, int board);

// The seats of a traveller line, in the grid's column order.
enum class Seat { North = 0, South = 1, East = 2, West = 3 };
int SeatPlayer(const TravellerRow& line, Seat seat);
// Puts a player on a seat of line row of the board; false (nothing changed) when the line or the
// player number is not one of the section's.
bool SetLinePlayer(EventRecord& section, int board, int row, Seat seat, int player);
// The question a click on a player's cell asks.
std::string OverwritePlayerQuestion(int player);

// The screen's check boxes, kept under QRN Scoring.
struct ScoreScreenOptions {
  bool AutoBoard = false;     // "Auto Next Board"
  bool Prompt = false;        // "+ Prompt "
  bool NoTrailZeros = false;  // "Omit Last Zero"
  bool OmitVulCheck = false;  // "Omit Vulny Check"
  bool NSOrder = false;       // "NS Pair Order"
  bool UStyle = false;        // "US Style"
};
ScoreScreenOptions ReadScoreScreenOptions();
void StoreScoreScreenOptions(const ScoreScreenOptions& o);

// The session and section the screen showed last (0 and "" when never stored).
struct ScoreScreenChoice {
  int Session = 0;
  std::string Section;
};
ScoreScreenChoice ReadScoreScreenChoice();
void StoreScoreScreenChoice(const ScoreScreenChoice& c);

}  // namespace marvolt
