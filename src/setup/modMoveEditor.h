#pragma once
// The movements library screen: the list of standard and club movements with its row actions
// (edit, delete, description, table cards, the printed list), and the editor in which a director
// types a new individual movement table card by table card and adds it to the club library.
//
// Every rule lives here: the screen feeds the editor the header choices, the cell texts and the
// set labels it is given, calls the actions, and shows the cards and the list this module returns.
// Messages and questions go through the dialogs service.
#include <array>
#include <string>
#include <vector>

#include "reports/modFlex.h"
#include "setup/modMovements.h"

namespace marvolt {

// ---- The editor's choices

inline constexpr int kEditMinPlayers = 8, kEditMaxPlayers = 100;
inline constexpr int kEditMinTables = 2, kEditMaxTables = 25;
inline constexpr int kEditMinRounds = 1, kEditMaxRounds = 45;
inline constexpr int kEditMinSets = 1, kEditMaxSets = 50;
inline constexpr int kEditMinBoardsPerSet = 1, kEditMaxBoardsPerSet = 24;

// The header being edited; 0 is a choice not made.
struct MoveHeader {
  int type = 0;  // 3 "1 Winner", 4 "4 Winner"
  int players = 0;
  int tables = 0;
  int sets = 0;
  int boardsPerSet = 0;
  int rounds = 0;
  int Boards() const { return sets * boardsPerSet; }
};

// ---- Set labels

// The label of set s: its board range "5-8" (lowest board 1), or with setLetters "Set A" to
// "Set Z" (fewer than 27 sets) or "Set 27"; "" for set 0.
std::string SetLabel(int set, int sets, int boardsPerSet, bool setLetters);
// A label read back to its set: a range by its last board / k (rounded), a letter by its place in
// the alphabet, "Set n" by n; 0 for "" and for a text that is no label.
int SetOfLabel(const std::string& label, int boardsPerSet);
// The drop-down of a set cell: an empty entry, then every set's label.
std::vector<std::string> SetLabelChoices(int sets, int boardsPerSet, bool setLetters);

// ---- One table card, as the grid shows it

struct MoveCardRound {
  std::array<std::string, 4> players;  // N, S, E, W as typed or stored ("" for an empty seat)
  std::string set;                     // the round's set label
};
struct MoveCardDisplay {
  std::string caption;  // "Table " + number
  std::vector<MoveCardRound> rounds;  // round 1 first
  std::vector<std::string> setChoices;
};

enum class AutoNumber { None, Up, Down, Copy };

// Where a movement read into the editor came from, so that what is deleted afterwards is that
// movement and no other.
struct EditedMovement {
  MovementFile file = MovementFile::Standard;
  int index = 0;  // 0: none
  std::string title;
  std::string description;  // as the list showed it
};

// The editor: idle (choices open, no card) or editing (header fixed, one card shown).
class MoveEditor {
 public:
  MoveHeader header;
  std::string name;         // the title line: "[" + reference + "] " + description
  std::string description;  // the manual text of the reference
  bool setLetters = false;  // the "Sets" tick box
  AutoNumber autoNS = AutoNumber::None, autoEW = AutoNumber::None;

  bool Editing() const { return table_ > 0; }
  int Table() const { return table_; }
  const Movement& Cards() const { return cards_; }
  const EditedMovement& Edited() const { return edited_; }

  // Back to idle: every card cleared, no movement remembered as edited.
  void Reset();
  // "Set Table Cards": "" and table card 1 shown, or the problem.
  std::string SetupMoveCard();
  // The card in edit, for the grid.
  MoveCardDisplay DisplayMoveCard() const;

  // What the grid's cells say. seat 1 N, 2 S, 3 E, 4 W.
  void SetCell(int round, int seat, const std::string& text);
  const std::string& Cell(int round, int seat) const;
  // A set label chosen for a round; for round 1 the later rounds follow on in turn.
  void ChooseSet(int round, const std::string& label);
  // The cursor leaves a round-1 cell: the auto-numbering of its direction fills the later rounds.
  // "" or the problem with the cell.
  std::string LeaveRoundOneCell(int seat);

  // Stores the card in edit into the movement, round by round: "" or the problem text. A failing
  // round, and every round after it, keeps what it held.
  std::string StoreMoveCard();
  // "Next Table Card" / "Previous Table Card": store, ask on a problem, show the next (previous)
  // card, wrapping round. False when the director stays on the card.
  bool NextTableCard();
  bool PreviousTableCard();
  // "Restart": asks, and on Yes resets. True when reset.
  bool Restart();

  // Puts a library movement into the editor and sets up its cards. "" or the reason it cannot be
  // edited (a movement beyond the editor's choices).
  std::string LoadMovement(const Movement& m, const std::string& manualText, const EditedMovement& from);

  // The movement as it would be added: the header, the name as title and the stored cards.
  Movement Built() const;
  void ForgetEdited() { edited_ = {}; }

 private:
  void ShowCard(int table);
  bool MoveCard(int step, const char* question);

  Movement cards_{};
  int table_ = 0;
  std::vector<std::array<std::string, 4>> cells_;  // [round] of the card in edit
  std::vector<int> sets_;                          // [round]
  EditedMovement edited_;
};

// The problem that keeps a library movement out of the editor (more tables, rounds, sets, boards
// per set or players than its choices offer), or "".
std::string EditorLimitsProblem(const Movement& m);

// ---- The list tab

// The filter "All" (0) or a number of players; every standard movement, then every club movement.
std::vector<MovementRow> ListLibraryMovements(int players, std::vector<MovementRow>* partial = nullptr);
// The list's columns and one row's texts: players right-aligned in 2, index in 3, tables, type,
// boards, rounds, "Y"/"N", reference, description.
const std::vector<std::string>& LibraryListHeadings();
std::vector<std::string> LibraryRowTexts(const MovementRow& row);
// "Print List of Movements": "Movements List", stem "Movements", the first six columns centred.
FlexTable MovementsListFlex(const std::vector<MovementRow>& rows);

// The checks every row action makes first: "Movements File empty", "Please select a Movement",
// or "". selected is 1-based, 0 for none.
std::string RowActionProblem(const std::vector<MovementRow>& rows, int selected);

// "Edit Movement": asks, reads the row's movement into the editor. True when the editing tab
// should be shown.
bool EditLibraryMovement(MoveEditor& editor, const std::vector<MovementRow>& rows, int selected);
// "Delete  Movement": refuses standard movements, asks, deletes the club movement (and its manual
// section) when the club file still holds it at the row's index.
enum class DeleteOutcome { Refused, Declined, Deleted };
DeleteOutcome DeleteLibraryMovement(const std::vector<MovementRow>& rows, int selected);
// "Print Description": the row's description written to MoveText.doc in the reports folder and
// shown in the text viewer, or its message.
void PrintMovementDescription(const std::vector<MovementRow>& rows, int selected);
// Reads the selected row's movement for its table cards; the message is shown and false returned
// when it cannot be.
bool ReadSelectedMovement(const std::vector<MovementRow>& rows, int selected, Movement& m);
// "LinePrinter Table Cards": asks, prints one card per table, and puts the program's printer back
// as it was before.
void LinePrintTableCards(const std::vector<MovementRow>& rows, int selected);

// "Add New User Movement". Added when the movement reached the club library.
enum class AddOutcome { Refused, Declined, Added };
AddOutcome AddNewUserMovement(MoveEditor& editor);

// The "Sets" tick box in the settings (QRN UpdateMovements chkSets).
bool ReadSetLettersSetting();
void StoreSetLettersSetting(bool setLetters);

}  // namespace marvolt
