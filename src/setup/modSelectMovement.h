#pragma once
// Choosing the movement of an event: the list of library movements and the generated Prime
// movement, building the chosen movement (board scaling, rounds cut, arrow switch), its table
// cards, and storing it in the event with an empty score sheet for every board.
#include <array>
#include <string>
#include <vector>

#include "setup/modMovements.h"
#include "shell/EventRecord.h"

namespace marvolt {

inline constexpr const char* kPrimeReference = "M185";
inline constexpr const char* kPrimeDescription = "Prime plus. N stay, S up 1, E up 2, W down 2 each round";

// The ranges the selection screen offers.
inline constexpr int kMinPlayersChoice = 8, kMaxPlayersChoice = 100;
inline constexpr int kMinBoardsChoice = 3, kMaxBoardsChoice = 50;
inline constexpr int kMinLowBoardChoice = 1, kMaxLowBoardChoice = 30;
inline constexpr int kMinRoundsChoice = 1, kMaxRoundsChoice = 45;

// 4 x a prime number of tables (5 to 23): the counts for which the Prime movement is offered.
bool IsPrimePlayers(int players);
MovementRow PrimeRow(int players);

// The list of the selection screen: the Prime entry first when it applies, then the library
// movements for the players, as ListMovements. Row positions in this list are what an event
// stores as its MovementIndex.
std::vector<MovementRow> ListSelectMovements(int players, MovementFilter filter,
                                             std::vector<MovementRow>* partial = nullptr);

// "None", "Last Round", "Last 2 Rounds" ... "Last 7 Rounds", "First Round" ... "First 3 Rounds".
const std::vector<std::string>& ArrowSwitchChoices();
// Exchanges the North-South and East-West players (N to E, S to W, E to N, W to S) in the rounds
// the choice names, counted on m.rounds. Returns false for a text that is not a choice.
bool ArrowSwitch(Movement& m, const std::string& choice);

// What clicking a row proposes.
struct MovementPreset {
  int boards = 0;
  int rounds = 0;
  int lowBoard = 1;
  int winners = 0;
  bool primeSwitchAvailable = false;
};
MovementPreset PresetMove(const MovementRow& row);

// The screen's choices.
struct MovementChoice {
  int players = 0;   // 0: not chosen
  int boards = 0;
  int lowBoard = 0;
  int rounds = 0;
  std::string arrowSwitch = "None";
  bool primeSwitch = false;
};

// Generates the Prime movement for T = players / 4 tables (no checks: SetMovement makes them).
Movement CreateMoveCards(int players, int boards, int rounds, bool primeSwitch);

// Reads a library movement and fits it to the choice: boards scaled, arrow switch, rounds cut.
// Returns "" or the message that stops OK.
std::string ReadMoveCards(const MovementRow& row, const MovementChoice& choice, Movement& m);

// A movement built and checked for an event.
struct BuiltMovement {
  Movement move;  // boards B, boards per set k, rounds R as played
  int lowBoard = 0;
  int players = 0;
  int winners = 0;
  int movementIndex = 0;  // the row's position in the list
  std::string arrowSwitch = "None";
  BoardPlays plays;
};

// Builds and checks the movement of the selected row (1-based; 0 none). Returns "" or the message
// that stops OK; out is then cleared.
std::string SetMovement(const std::vector<MovementRow>& rows, int selected, const MovementChoice& choice,
                        BuiltMovement& out);

// Where each starting seat goes after a round (for the table cards).
struct SeatDestination {
  std::string text;  // empty: no destination
  bool remain = false;
};
using Destinations = std::array<std::array<SeatDestination, 5>, kMaxTables + 1>;
enum class MoveRegularity { Irregular, Regular, RegularUpToExchanges };
MoveRegularity SetMoveDetails(const Movement& m, Destinations& destinations);

// The table cards as report text: four cards across. textOutput frames each group of cards with
// lines of dashes (report text); without it the cards come bare (for HTML).
std::string MoveCardsText(const Movement& m, int players, int lowBoard, bool textOutput = true);
// The movement an event holds, as a Movement.
Movement MovementOfEvent(const EventRecord& e);

// The confirmation question of OK.
std::string ConfirmMovementText(const BuiltMovement& b);
// Writes the movement into the record: seating, counts, and an empty score sheet for every board.
void ApplyMovement(EventRecord& e, const BuiltMovement& b);

// Why the event could earn no masterpoints with this movement, by the rules that the movement
// decides (boards played and in play, tables), or "" when it could; "" too for an event without a
// masterpoint scale. The scale's own rules are checked when the awards are made.
std::string MovementMasterpointsWarning(const EventRecord& e, const BuiltMovement& b);
// Brings PlayerCount and TableCount of every control event that lists eventNo up to date.
void UpdateControlEvents(int eventNo);

// The filter and prime-switch choices kept in the settings.
MovementFilter ReadMovementFilterSetting();
bool ReadPrimeSwitchSetting();
void StoreSelectMovementSettings(MovementFilter filter, bool primeSwitch);

// The row that an event's stored movement points at, or 0 when the row at MovementIndex is not a
// movement with the event's type, table count and rounds (the list may have been filtered
// differently since).
int StoredMovementRow(const EventRecord& e, const std::vector<MovementRow>& rows);

// The description box text of a movement reference: the manual's text written to MoveText.doc in
// the reports folder and read back; "" when there is no description.
std::string MovementDescriptionText(const std::string& reference);

// OK: builds the movement (a message stops it), asks for confirmation and, on Yes, stores it in
// event eventNo, saves the event, logs "Movement Selected" and keeps the filter choices.
enum class SelectOutcome { Refused, Declined, Stored };
SelectOutcome SelectMovementOK(int eventNo, const std::vector<MovementRow>& rows, int selected,
                               const MovementChoice& choice, MovementFilter filter);

}  // namespace marvolt
