/*
 * Edits movement cards one table at a time and acts on the rows of the movement library list.
 * SetupMoveCard (or LoadMovement) copies the header into the card store `cards_`; ShowCard then
 * turns one table's seats into text cells and set numbers. The cells are edited through SetCell,
 * ChooseSet and LeaveRoundOneCell, and StoreMoveCard checks them and writes them back. MoveCard
 * stores the open card before it shows another, so moving between tables keeps what was stored.
 * The list-tab functions read, delete and print the selected row. AddNewUserMovement checks the
 * edited movement and, under the data write lock, writes its manual section and then the movement
 * itself.
 */
#include "setup/modMoveEditor.h"

#include <cmath>
#include <filesystem>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/printing.h"
#include "platform/viewer.h"
#include "settings/modSettings.h"
#include "setup/modMovementCheck.h"
#include "shell/modDataLock.h"

namespace fs = std::filesystem;

namespace marvolt {

namespace {

// Strips spaces, tabs, CR and LF from both ends; a string of nothing else gives "".
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Adds spaces on the left up to width and never cuts: "7" at width 2 gives " 7", "123" stays
// "123".
std::string PadLeft(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// 1-based wrap into 1..n.
int Wrap(int value, int n) { return ((value - 1) % n + n) % n + 1; }

// Index set - 1 gives the letter of a set; SetLabel uses it only for sets 1 to 26.
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

// ---- Set labels

std::string SetLabel(int set, int sets, int boardsPerSet, bool setLetters) {
  // Set 0 or below gives "", which is the "no set" entry that SetLabelChoices puts first.
  if (set < 1) return "";
  // Letters are used only while there are fewer than 27 sets; with more, every set shows as "Set
  // n".
  if (setLetters) {
    if (sets < 27 && set <= 26) return std::string("Set ") + kLetters[set - 1];
    return "Set " + std::to_string(set);
  }
  // Without letters the label is the set's range of boards: set 3 with 4 boards per set gives
  // first 9 and "9-12".
  const int first = (set - 1) * boardsPerSet + 1;
  return std::to_string(first) + "-" + std::to_string(first + boardsPerSet - 1);
}

// Turns a label back into its set number, and gives 0 for empty or unreadable text. "Set C" gives
// 3 and "Set 12" gives 12; a single capital letter is read as a letter before any number.
int SetOfLabel(const std::string& label, int boardsPerSet) {
  const std::string text = Trim(label);
  if (text.empty()) return 0;
  if (text.rfind("Set ", 0) == 0) {
    const std::string rest = Trim(text.substr(4));
    if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') return rest[0] - 'A' + 1;
    int n = 0;
    return ParseWholeNumber(rest, n) && n > 0 ? n : 0;
  }
  const size_t dash = text.find('-');
  int last = 0;
  if (dash == std::string::npos || boardsPerSet < 1 || !ParseWholeNumber(text.substr(dash + 1), last)) return 0;
  // A range label is read from its last board alone: "9-12" with 4 boards per set gives 12 / 4 =
  // 3, and a last board that is not a multiple is rounded to the nearest set.
  const int set = static_cast<int>(std::lround(static_cast<double>(last) / boardsPerSet));
  return set > 0 ? set : 0;
}

// Entry s of the list is the label of set s, so a chosen index is a set number, and 0 is "".
std::vector<std::string> SetLabelChoices(int sets, int boardsPerSet, bool setLetters) {
  std::vector<std::string> choices{""};
  for (int s = 1; s <= sets; ++s) choices.push_back(SetLabel(s, sets, boardsPerSet, setLetters));
  return choices;
}

// ---- The editor

void MoveEditor::Reset() {
  // Clears the cards and the state of the open card; header, name and description are left as they
  // were.
  cards_ = Movement{};
  table_ = 0;
  cells_.clear();
  sets_.clear();
  edited_ = {};
}

// Returns "" on success, or the message that refuses the header. Every count must be nonzero, the
// board total must be within kMaxBoards, and each value must be inside the editor's limits before
// it is copied.
std::string MoveEditor::SetupMoveCard() {
  const MoveHeader& h = header;
  if (h.type == 0 || h.players == 0 || h.tables == 0 || h.sets == 0 || h.boardsPerSet == 0 || h.rounds == 0)
    return "Players/Tables/Boards/Sets/Rounds must be specified";
  if (h.Boards() > kMaxBoards) return "Number of required Boards > " + std::to_string(kMaxBoards);
  // A choice outside the lists (a header handed in by a caller) must never index past the cards.
  if (h.tables < kEditMinTables || h.tables > kEditMaxTables || h.rounds < kEditMinRounds ||
      h.rounds > kEditMaxRounds || h.players < kEditMinPlayers || h.players > kEditMaxPlayers ||
      h.boardsPerSet > kEditMaxBoardsPerSet)
    return "Players/Tables/Boards/Sets/Rounds must be specified";
  // Only the sizes are set here; the seats already in `cards_` stay, so a movement that
  // LoadMovement copied in shows its own cards.
  cards_.type = h.type;
  cards_.tables = h.tables;
  cards_.rounds = h.rounds;
  cards_.players = h.players;
  cards_.boardsPerSet = h.boardsPerSet;
  cards_.boards = h.Boards();
  ShowCard(1);
  return "";
}

// Discards whatever the cells held, so MoveCard stores the card before it calls this. Index 0 of
// `cells_` and `sets_` is unused, so round r sits at index r, and an empty seat (0) shows as "".
void MoveEditor::ShowCard(int table) {
  table_ = table;
  cells_.assign(static_cast<size_t>(header.rounds + 1), {});
  sets_.assign(static_cast<size_t>(header.rounds + 1), 0);
  for (int r = 1; r <= header.rounds; ++r) {
    for (int s = kSlotNorth; s <= kSlotWest; ++s) {
      const int v = cards_.Seat(s, r, table);
      cells_[static_cast<size_t>(r)][static_cast<size_t>(s - 1)] = v ? std::to_string(v) : "";
    }
    sets_[static_cast<size_t>(r)] = cards_.Seat(kSlotSet, r, table);
  }
}

// Gives an empty display until Editing() holds; each round shows its set as the same label that
// the set choices offer.
MoveCardDisplay MoveEditor::DisplayMoveCard() const {
  MoveCardDisplay d;
  if (!Editing()) return d;
  d.caption = "Table " + std::to_string(table_);
  for (int r = 1; r <= header.rounds; ++r) {
    MoveCardRound round;
    round.players = cells_[static_cast<size_t>(r)];
    round.set = SetLabel(sets_[static_cast<size_t>(r)], header.sets, header.boardsPerSet, setLetters);
    d.rounds.push_back(std::move(round));
  }
  d.setChoices = SetLabelChoices(header.sets, header.boardsPerSet, setLetters);
  return d;
}

// A round or seat out of range is ignored; the text is checked only when StoreMoveCard runs.
void MoveEditor::SetCell(int round, int seat, const std::string& text) {
  if (!Editing() || round < 1 || round > header.rounds || seat < 1 || seat > 4) return;
  cells_[static_cast<size_t>(round)][static_cast<size_t>(seat - 1)] = text;
}

// Unlike SetCell, this uses at(), so a round or seat out of range throws std::out_of_range; seat
// runs from 1 to 4.
const std::string& MoveEditor::Cell(int round, int seat) const {
  return cells_.at(static_cast<size_t>(round)).at(static_cast<size_t>(seat - 1));
}

// A label naming a set above header.sets stores 0. Choosing round 1 refills every later round,
// while any other round changes only itself.
void MoveEditor::ChooseSet(int round, const std::string& label) {
  if (!Editing() || round < 1 || round > header.rounds) return;
  int set = SetOfLabel(label, header.boardsPerSet);
  if (set > header.sets) set = 0;
  sets_[static_cast<size_t>(round)] = set;
  if (round != 1 || set == 0) return;
  // With 5 sets and Set 4 chosen in round 1, rounds 2, 3 and 4 get 5, 1 and 2.
  for (int r = 2; r <= header.rounds; ++r) sets_[static_cast<size_t>(r)] = Wrap(set + r - 1, header.sets);
}

// Called on leaving a round-one cell. It checks the player number, then fills the same seat in
// rounds 2 onwards by the auto mode of the pair: seats 1 and 2 follow autoNS, seats 3 and 4 follow
// autoEW. An empty cell changes nothing.
std::string MoveEditor::LeaveRoundOneCell(int seat) {
  if (!Editing() || seat < 1 || seat > 4) return "";
  const std::string text = Trim(Cell(1, seat));
  if (text.empty()) return "";
  const int players = header.players;
  int p = 0;
  if (!ParseWholeNumber(text, p) || p < 1 || p > players)
    return "Invalid Player Number - must be between " + std::string("1") + " and " + std::to_string(players);
  const AutoNumber mode = seat <= 2 ? autoNS : autoEW;
  for (int r = 2; r <= header.rounds; ++r) {
    int v = 0;
    switch (mode) {
      // With no auto numbering, nothing past round 1 is touched.
      case AutoNumber::None: return "";
      // Up with player 5 of 8: round 2 gives 6, round 4 gives 8 and round 5 wraps to 1; Down with
      // player 2 gives 1 in round 2 and 8 in round 3.
      case AutoNumber::Up: v = Wrap(p + r - 1, players); break;
      case AutoNumber::Down: v = Wrap(p - (r - 1), players); break;
      case AutoNumber::Copy: v = p; break;
    }
    SetCell(r, seat, std::to_string(v));
  }
  return "";
}

namespace {

// The problem with one cell of a card, "" when it holds a player of the movement.
const char* CellProblem(const std::string& cell, int players, int& value) {
  // value is written only when the cell passes; on any problem it is left as it was.
  if (cell.size() > 4) return "Invalid Player ";
  double d = 0;
  if (!ParseDecimal(cell, d)) return "Non-Numeric Player ";
  if (d < 1) return "Invalid Player Number ";
  // Only a whole number up to the players count is a player: anything else would overrun the
  // names of the event or the card's byte.
  if (d != std::floor(d) || d > players) return "Too large Player Number ";
  value = static_cast<int>(d);
  return "";
}

}  // namespace

// Checks and writes the open table one round at a time. Rounds stored before a refused round stay
// stored, and later rounds are not reached. When several seats of a round fail, the last one is
// reported.
std::string MoveEditor::StoreMoveCard() {
  if (!Editing()) return "Please set Movement Cards";
  const std::string table = std::to_string(table_);
  for (int r = 1; r <= header.rounds; ++r) {
    std::array<int, 4> v{};
    std::string problem;
    for (int s = 0; s < 4; ++s) {
      const std::string cell = Trim(cells_[static_cast<size_t>(r)][static_cast<size_t>(s)]);
      if (const char* check = CellProblem(cell, header.players, v[static_cast<size_t>(s)]); *check)
        problem = std::string(check) + kSeatLetters[s + 1] + " " + cell;
    }
    // The round is checked before anything of it changes, so a refused round keeps what it held.
    if (!problem.empty()) return problem + "at Table " + table + " Round " + std::to_string(r);
    // Any two equal players in one round refuse it, and that message names the round as "Row".
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b)
        if (v[static_cast<size_t>(a)] == v[static_cast<size_t>(b)])
          return "Duplicated Players " + std::to_string(v[static_cast<size_t>(a)]) + "/" +
                 std::to_string(v[static_cast<size_t>(b)]) + " at Table " + table + " Row " + std::to_string(r);
    // CellProblem has already limited each player to the players count, which the editor limits
    // bound, so the value fits the card's byte.
    for (int s = 0; s < 4; ++s) cards_.Seat(s + 1, r, table_) = static_cast<uint8_t>(v[static_cast<size_t>(s)]);
    cards_.Seat(kSlotSet, r, table_) = static_cast<uint8_t>(sets_[static_cast<size_t>(r)]);
  }
  return "";
}

// Stores the open card, then moves step tables with wrap-around: Previous from table 1 goes to the
// last table. Outside editing it shows the refusal and stays. After a refused store, Yes moves on,
// and the refused round and those after it are rebuilt from the stored cards.
bool MoveEditor::MoveCard(int step, const char* question) {
  const std::string problem = StoreMoveCard();
  if (!Editing()) {
    MsgBox(problem);
    return false;
  }
  if (!problem.empty() && MsgBox(problem + question, Buttons::YesNo, Icon::Question) != Answer::Yes) return false;
  ShowCard(Wrap(table_ + step, header.tables));
  return true;
}

bool MoveEditor::NextTableCard() { return MoveCard(1, ". Move To Next Board?"); }
bool MoveEditor::PreviousTableCard() { return MoveCard(-1, ". Move To Previous Board?"); }

// Only the cards go; the header, name and description stay for a fresh start.
bool MoveEditor::Restart() {
  if (MsgBox("Confirm you want to restart this new Movement?", Buttons::YesNo, Icon::Question) != Answer::Yes)
    return false;
  Reset();
  return true;
}

// Checks the five values in this order and reports the first one outside its range; "" when all of
// them fit.
std::string EditorLimitsProblem(const Movement& m) {
  struct Limit {
    const char* what;
    int value, lo, hi;
  } limits[] = {
      {"players", m.players, kEditMinPlayers, kEditMaxPlayers},
      {"tables", m.tables, kEditMinTables, kEditMaxTables},
      {"rounds", m.rounds, kEditMinRounds, kEditMaxRounds},
      {"sets", m.Sets(), kEditMinSets, kEditMaxSets},
      {"boards per set", m.boardsPerSet, kEditMinBoardsPerSet, kEditMaxBoardsPerSet},
  };
  for (const Limit& l : limits) {
    if (l.value > l.hi)
      return "This movement has " + std::to_string(l.value) + " " + l.what + "; the editor allows at most " +
             std::to_string(l.hi);
    if (l.value < l.lo)
      return "This movement has " + std::to_string(l.value) + " " + l.what + "; the editor needs at least " +
             std::to_string(l.lo);
  }
  return "";
}

// Reset comes first, so a movement the limits refuse leaves an empty editor. The name takes the
// same "[reference] title" form as TitleOfRow.
std::string MoveEditor::LoadMovement(const Movement& m, const std::string& manualText, const EditedMovement& from) {
  Reset();
  if (std::string problem = EditorLimitsProblem(m); !problem.empty()) return problem;
  std::string reference, title;
  SplitMovementTitle(m.title, reference, title);
  name = reference.empty() ? title : "[" + reference + "] " + title;
  // The manual keeps an empty line under each heading; the box holds only the text.
  description = manualText;
  std::erase(description, '\r');
  if (!description.empty() && description[0] == '\n') description.erase(0, 1);
  // The cards are copied after the header, so SetupMoveCard keeps them and shows table 1.
  header = {m.type, m.players, m.tables, m.Sets(), m.boardsPerSet, m.rounds};
  cards_ = m;
  SetupMoveCard();
  // Records where the movement came from, so AddNewUserMovement can offer to delete the original.
  edited_ = from;
  return "";
}

// Does not store the open card; AddNewUserMovement runs StoreMoveCard before it calls this.
Movement MoveEditor::Built() const {
  Movement m = cards_;
  m.title = name;
  // The title is one line of the library file.
  for (char& c : m.title)
    if (c == '\r' || c == '\n') c = ' ';
  m.type = header.type;
  m.players = header.players;
  m.tables = header.tables;
  m.rounds = header.rounds;
  m.boardsPerSet = header.boardsPerSet;
  m.boards = header.Boards();
  return m;
}

// ---- The list tab

std::vector<MovementRow> ListLibraryMovements(int players, std::vector<MovementRow>* partial) {
  // Only standard and club movements are listed; partial is passed through unchanged.
  return ListMovements(players, MovementFilter::StandardClub, partial);
}

// Nine headings, in the order of LibraryRowTexts.
const std::vector<std::string>& LibraryListHeadings() {
  static const std::vector<std::string> headings{"Player", "Index", "Tb", "M ", "Bd", "Rd", "S ", "Ref",
                                                 "Description"};
  return headings;
}

// Players is padded to 2 characters and the index to 3, so those columns line up.
std::vector<std::string> LibraryRowTexts(const MovementRow& row) {
  return {PadLeft(std::to_string(row.players), 2),
          PadLeft(std::to_string(row.index), 3),
          std::to_string(row.tables),
          row.type,
          std::to_string(row.boards),
          std::to_string(row.rounds),
          row.standard,
          row.reference,
          row.description};
}

// The first six columns, Player to Rd, are centred; row 0 is the heading row and takes its
// alignment from SetColAlign.
FlexTable MovementsListFlex(const std::vector<MovementRow>& rows) {
  std::vector<std::vector<std::string>> texts;
  for (const MovementRow& r : rows) texts.push_back(LibraryRowTexts(r));
  FlexTable t = GridToFlex(LibraryListHeadings(), texts, "Movements List", "Movements");
  for (int col = 0; col < 6 && col < t.Cols(); ++col) {
    t.SetColAlign(col, FlexAlign::Centre);
    for (int row = 1; row < t.Rows(); ++row) t.Cell(row, col).align = FlexAlign::Centre;
  }
  return t;
}

// selected is 1-based; an empty list is reported before a missing selection.
std::string RowActionProblem(const std::vector<MovementRow>& rows, int selected) {
  if (rows.empty()) return "Movements File empty";
  if (selected < 1 || selected > static_cast<int>(rows.size())) return "Please select a Movement";
  return "";
}

namespace {

// Shows the problem and gives nullptr; the pointer is valid only while rows lives.
const MovementRow* SelectedRow(const std::vector<MovementRow>& rows, int selected) {
  if (std::string problem = RowActionProblem(rows, selected); !problem.empty()) {
    MsgBox(problem);
    return nullptr;
  }
  return &rows[static_cast<size_t>(selected - 1)];
}

// Rows marked "Y" come from the standard file; every other row comes from the user file.
MovementFile FileOfRow(const MovementRow& row) {
  return row.standard == "Y" ? MovementFile::Standard : MovementFile::User;
}

std::string TitleOfRow(const MovementRow& row) {
  return row.reference.empty() ? row.description : "[" + row.reference + "] " + row.description;
}

}  // namespace

// The editor is reset before the read, so a failed read or a refused movement leaves it empty. The
// description is used only when DescribeMovement reports status 0.
bool EditLibraryMovement(MoveEditor& editor, const std::vector<MovementRow>& rows, int selected) {
  const MovementRow* row = SelectedRow(rows, selected);
  if (!row) return false;
  if (MsgBox("Confirm you want to edit this Movement?", Buttons::YesNo, Icon::Question) != Answer::Yes) return false;
  editor.Reset();
  Movement m;
  if (std::string problem = ReadMoveFile(FileOfRow(*row), row->index, m); !problem.empty()) {
    MsgBox(problem);
    return false;
  }
  const MovementDescription d = DescribeMovement(row->reference);
  const EditedMovement from{FileOfRow(*row), row->index, m.title, row->description};
  if (std::string problem = editor.LoadMovement(m, d.status == 0 ? d.text : "", from); !problem.empty()) {
    MsgBox(problem);
    return false;
  }
  return true;
}

// Declined means the question was answered No; Refused covers every problem, standard movements
// included.
DeleteOutcome DeleteLibraryMovement(const std::vector<MovementRow>& rows, int selected) {
  const MovementRow* row = SelectedRow(rows, selected);
  if (!row) return DeleteOutcome::Refused;
  if (row->standard == "Y") {
    MsgBox("Supplied System Movement may not be deleted");
    return DeleteOutcome::Refused;
  }
  if (MsgBox("Confirm you want to delete this Movement?", Buttons::YesNo, Icon::Question) != Answer::Yes)
    return DeleteOutcome::Declined;
  // The file may have changed since the list was read: delete only the movement the row showed.
  const std::string title = TitleOfRow(*row);
  // The title is passed so that an index now holding another movement is not deleted.
  if (!DeleteMovement(row->index, &title)) {
    MsgBox(std::string(kMovementNotFound));
    return DeleteOutcome::Refused;
  }
  return DeleteOutcome::Deleted;
}

// Writes the description to MoveText.doc in the reports folder, replacing any earlier copy, and
// opens it in Notepad.
void PrintMovementDescription(const std::vector<MovementRow>& rows, int selected) {
  const MovementRow* row = SelectedRow(rows, selected);
  if (!row) return;
  const MovementDescription d = DescribeMovement(row->reference);
  if (d.status != 0) {
    MsgBox(DescribeMovementMessage(d.status));
    return;
  }
  MakeFolders(ReportsFolder());
  const fs::path file = ReportsFolder() / "MoveText.doc";
  WriteFileAtomic(file, d.text);
  OpenNotepad(file);
}

bool ReadSelectedMovement(const std::vector<MovementRow>& rows, int selected, Movement& m) {
  const MovementRow* row = SelectedRow(rows, selected);
  if (!row) return false;
  if (std::string problem = ReadMoveFile(FileOfRow(*row), row->index, m); !problem.empty()) {
    MsgBox(problem);
    return false;
  }
  return true;
}

void LinePrintTableCards(const std::vector<MovementRow>& rows, int selected) {
  Movement m;
  if (!ReadSelectedMovement(rows, selected, m)) return;
  // ReadSelectedMovement has already checked selected, so this index is in range.
  const MovementRow& row = rows[static_cast<size_t>(selected - 1)];
  if (MsgBox("Print the selected Movement Table Cards on the LinePrinter?", Buttons::YesNo, Icon::Question) !=
      Answer::Yes)
    return;
  const std::string previous = printing().CurrentPrinter();
  TextLayout layout;
  layout.bold = false;
  // The printer chosen for the cards is for the cards only.
  struct RestorePrinter {
    const std::string& previous;
    ~RestorePrinter() {
      if (!previous.empty() && printing().CurrentPrinter() != previous) printing().SelectPrinter(previous);
    }
  } restore{previous};
  printing().PrintPages(MoveCardsPrint(m, row.players, 1, row.description), layout, "Movement");
}

// Checks run cheapest first: the name, the open card, the score array, the boards, the library
// rules and the reference. Only then does it ask; after Yes it takes the lock and checks the
// reference again.
AddOutcome AddNewUserMovement(MoveEditor& editor) {
  if (Trim(editor.name).empty()) {
    MsgBox("Please set Movement name");
    return AddOutcome::Refused;
  }
  if (std::string problem = editor.StoreMoveCard(); !problem.empty()) {
    MsgBox(problem);
    return AddOutcome::Refused;
  }
  const Movement m = editor.Built();
  BoardPlays plays;
  if (std::string problem = SetScoreArray(m, 1, plays); !problem.empty()) {
    MsgBox(problem);
    return AddOutcome::Refused;
  }
  if (std::string problem = CheckMovementBoards(m, 1, plays); !problem.empty()) {
    MsgBox(problem);
    return AddOutcome::Refused;
  }
  // What the library check refuses is never added: the same rules, the same words.
  if (std::string problem = MeasureMovement(m).RequiredProblem(); !problem.empty()) {
    MsgBox(problem);
    return AddOutcome::Refused;
  }
  std::string reference, title;
  SplitMovementTitle(m.title, reference, title);
  // Two sections under one reference would show the first one's text for both movements. A
  // section of the club manual that no movement names is what an add cut short between its two
  // writes leaves (the manual is written first): it does not count, and is replaced.
  auto referenceTaken = [&] {
    // An empty reference is never taken, and a leftover section that no movement names does not
    // count.
    if (reference.empty() || !ManualHasReference(reference) || LeftOverReference(reference)) return false;
    MsgBox("Movement Reference [" + reference + "] is already in a movement manual. Please choose another reference");
    return true;
  };
  if (referenceTaken()) return AddOutcome::Refused;
  if (MsgBox("Confirm you want to add this Movement?", Buttons::YesNo, Icon::Question) != Answer::Yes)
    return AddOutcome::Declined;
  // The check again and both writes as one change of the library, with no other writer in
  // between (the lock is not held while the question waits for an answer).
  DataWriteLock lock;
  // The lock is a local object, so it is held until the function returns or throws.
  lock.Require();
  if (referenceTaken()) return AddOutcome::Refused;
  // The manual first: a reader then finds either no new movement, or a section no movement names
  // yet (never listed), or both; never a movement whose description is missing.
  if (!reference.empty() && LeftOverReference(reference)) DeleteReference(reference);
  if (!reference.empty()) AddReference(reference, editor.description);
  try {
    AppendMovement(m);
  } catch (...) {
    // The movement was not added: its section goes again (a failure here too only leaves a
    // section no movement names, which the next add of the reference replaces).
    if (!reference.empty()) {
      try {
        DeleteReference(reference);
      } catch (...) {
      }
    }
    // The exception goes on to the caller, so the "added" message is never shown.
    throw;
  }
  MsgBox("User Movement has been added");

  const EditedMovement edited = editor.Edited();
  // The original is forgotten before the question, so it is offered for deletion only once.
  editor.ForgetEdited();
  // Only a movement that came from the user file (index above 0) is offered; its title guards
  // against deleting another movement at that index.
  if (edited.index > 0 && edited.file == MovementFile::User &&
      MsgBox("Delete previously retrieved movement (" + edited.description + ") ?", Buttons::YesNo,
             Icon::Question) == Answer::Yes &&
      !DeleteMovement(edited.index, &edited.title))
    MsgBox(std::string(kMovementNotFound));
  return AddOutcome::Added;
}

// Any nonzero number turns set letters on; with nothing stored the default is 0, and the store
// writes "1" or "0".
bool ReadSetLettersSetting() { return ReadSettingInt("QRN", "UpdateMovements", "chkSets", 0) != 0; }
void StoreSetLettersSetting(bool setLetters) { WriteSetting("QRN", "UpdateMovements", "chkSets", setLetters ? "1" : "0"); }

}  // namespace marvolt
