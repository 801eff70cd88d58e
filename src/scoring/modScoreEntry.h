#pragma once
// Score entry: what one typed entry on a traveller line stores, which message it shows, and the
// rules of the keys of the entry cell. The score screen feeds it keystrokes and shows the result;
// every decision is made here.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scoring/modScoreDisplay.h"
#include "scoring/modSplitScores.h"
#include "shell/EventRecord.h"

namespace marvolt {

// The screen's check boxes that change what an entry means, and the event's scoring method.
struct ScoreEntryOptions {
  bool OmitLastZero = false;  // "Omit Last Zero": a typed score is multiplied by 10
  bool OmitVulCheck = false;  // "Omit Vulny Check": any legal magnitude on any board
  bool UStyle = false;        // "US Style": contract entries give odd tricks
  bool NSOrder = false;       // "NS Pair Order": lines are shown by the North player's number
  int Scoring = 0;            // fouled boards are for match-point scoring only
};

// The last entry stored, for "R" (and Enter on an empty line).
struct RememberedEntry {
  int16_t Score = 1;
  uint8_t Contract = 0;
  char Declarer = ' ';
  uint8_t Lead = 0;
  uint8_t Result = 0;
};

// What the screen keeps between entries.
struct ScoreEntryState {
  std::optional<RememberedEntry> Last;  // forgotten whenever another board is chosen
  int ArrowCount = 0;                   // "A" presses while the screen is open
};

enum class EntryAction {
  Nothing,        // nothing stored: the cursor moves on
  Stored,         // the line took the entry
  Rearranged,     // "A": the line's players were rearranged
  ShownWeighted,  // "S": the box shows the line's weighted score
  NextBoard,      // "N"
  PreviousBoard,  // "P"
  Refused,        // a message was shown and the line is unchanged
};

struct EntryOutcome {
  EntryAction Action = EntryAction::Nothing;
  std::vector<std::string> Messages;  // the messages shown, in order
  int Board = 0;                      // the board to show now
  int Row = 0;                        // the stored row of the line
  bool Changed = false;               // the record changed: rescore the board and save it
  bool BoardComplete = false;         // every line of the board holds a result
};

// Enters the typed text on shown line `line` of board `board` of a section. Messages are shown
// through the dialogs service as well as returned.
EntryOutcome EnterScore(EventRecord& section, int board, int line, std::string_view typed,
                        const ScoreEntryOptions& options, ScoreEntryState& state, WeightedBox& box);

// The same on component event e, saving it when the entry changed it. When the save fails (the
// store has said why) the record and the state are put back as they were and the entry counts as
// refused, so memory never shows what the file does not hold.
EntryOutcome EnterScoreInEvent(int e, int board, int line, std::string_view typed, const ScoreEntryOptions& options,
                               ScoreEntryState& state, WeightedBox& box);

// "Clear Scores": every line of the board back to no result, its weighted scores freed.
void ClearScores(EventRecord& section, int board);
// The same on component event e, saved. False when the save failed: the record is back as it was.
bool ClearScoresInEvent(int e, int board);
// A click on a player's cell: the player put on the seat of stored row `row` (SetLinePlayer) and
// event e saved. False when nothing changed: not a line or player of the section, or the save
// failed and the record is back as it was.
bool SetLinePlayerInEvent(int e, int board, int row, Seat seat, int player);

// A key typed in the entry cell, before it reaches the cell.
struct KeyOutcome {
  bool Handled = false;  // false: the key goes into the cell as typed
  std::string Cell;      // the cell's text afterwards
  bool Enter = false;    // enter the cell's text now
};
inline constexpr char kEnterKey = '\r';
KeyOutcome ScoreKeyPress(std::string_view cell, char key, int lineScore);

// A whole or decimal number with an optional sign; nothing else.
std::optional<double> ParseScoreNumber(std::string_view text);

// The stored rows of a board in the order the screen shows them: by row, or by the North
// player's number with "NS Pair Order".
std::vector<int> ShownRows(const EventRecord& section, int board, bool nsOrder);

// How many lines of the board hold a result, and whether all of them do.
int CountBoardResults(const EventRecord& section, int board);
bool BoardComplete(const EventRecord& section, int board);

// "Auto Next Board": from the current board, skip every board whose lines all hold a result.
struct NextBoardChoice {
  int Board = 0;
  bool Moved = false;
  std::string Message;  // "All boards in section ... scored" when none is left
};
NextBoardChoice NextUnscoredBoard(const EventRecord& section, int board);

// The "NS+" and "NS-" columns of a traveller line for its score code.
std::pair<std::string, std::string> ScoreColumns(int score);
// The "Contract" column: the contract without spaces and the result, e.g. "4Sx-2".
std::string ContractColumn(const TravellerRow& line);

}  // namespace marvolt
