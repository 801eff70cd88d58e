/*
 * Parses what is typed into a traveller line of the score screen and turns it into a stored score
 * code: board moves, line commands, assigned percentages, plain scores and contracts. EnterScore
 * builds an Entry bound to one section, one board and the caller's ScoreEntryState for a single
 * call. Entry::Enter maps the shown line to a record row and dispatches on the text. Store writes
 * the line, remembers the entry for R and refreshes the board's entered-rows count. ScoreKeyPress
 * decides, key by key, when a cell is complete, and the InEvent functions run each change through
 * ChangeEvent and undo the entry state when it is not saved.
 */
#include "scoring/modScoreEntry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "scoring/modContracts.h"
#include "scoring/modMatchPoints.h"
#include "shell/modEvents.h"
#include "platform/text.h"

namespace marvolt {

// Accepts an optional leading sign, then digits with at most one '.', needing at least one digit:
// "-420" and ".5" pass, while "+", "1.2.3" and "4 20" do not. strtod then reads a text the loop
// has proved entirely numeric.
std::optional<double> ParseScoreNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0, points = 0;
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] >= '0' && text[k] <= '9') {
      ++digits;
    } else if (text[k] == '.' && points == 0) {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

// Maps the screen's line order to record rows (1-based). With nsOrder the rows are stably sorted
// by North player, so equal North numbers keep their record order: Norths 3, 1, 2 in rows 1..3 are
// shown as rows 2, 3, 1.
std::vector<int> ShownRows(const EventRecord& section, int board, bool nsOrder) {
  std::vector<int> rows;
  int count = BoardLineCount(section, board);
  for (int r = 1; r <= count; ++r) rows.push_back(r);
  if (nsOrder)
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
      return section.Travellers[board][a].North < section.Travellers[board][b].North;
    });
  return rows;
}

// Every Score other than kScoreNoResult counts, so fouled, weighted and percentage codes are all
// results here.
int CountBoardResults(const EventRecord& section, int board) {
  int count = BoardLineCount(section, board), results = 0;
  for (int r = 1; r <= count; ++r)
    if (IsResult(section.Travellers[board][r].Score)) ++results;
  return results;
}

// A board with no lines in this section has 0 results of 0 and counts as complete.
bool BoardComplete(const EventRecord& section, int board) {
  return CountBoardResults(section, board) == BoardLineCount(section, board);
}

NextBoardChoice NextUnscoredBoard(const EventRecord& section, int board) {
  int first = std::max<int>(section.FirstBoard, 1);
  int last = std::min<int>(section.LastBoard, kMaxBoards);
  NextBoardChoice choice{board, false, {}};
  if (last < first) return choice;
  // Walks forward from board, wrapping from last to first, until it finds a board with a missing
  // result. steps passes last only after every board of first..last has been seen: with boards
  // 1..3 all complete, the walk checks 1, 2, 3, 1 and then gives up, leaving Board unchanged and
  // Moved false.
  int b = board, steps = 0;
  while (BoardComplete(section, b)) {
    b = b + 1 > last ? first : b + 1;
    if (++steps > last) {
      std::string name = section.SectionName;
      // Trailing blanks of the stored section name are cut for the message.
      name.erase(name.find_last_not_of(' ') + 1);
      choice.Message = "All boards in section " + name + " scored";
      return choice;
    }
  }
  choice.Board = b;
  choice.Moved = b != board;
  return choice;
}

// Resets every line to no result with blank contract fields and drops its weighted split, then
// zeroes the board's entered-rows count, which Store otherwise keeps equal to CountBoardResults.
void ClearScores(EventRecord& section, int board) {
  int count = BoardLineCount(section, board);
  for (int r = 1; r <= count; ++r) {
    TravellerRow& t = section.Travellers[board][r];
    t.Score = kScoreNoResult;
    t.Contract = 0;
    t.Declarer = ' ';
    t.Lead = 0;
    t.Result = 0;
    SplitScoreDelete(section, board, r);
  }
  if (board >= 1 && board <= kMaxBoards) section.BoardRowsEntered[board] = 0;
}

KeyOutcome ScoreKeyPress(std::string_view cell, char key, int lineScore) {
  KeyOutcome k{false, std::string(cell), false};
  bool numeric = !cell.empty() && ParseScoreNumber(cell).has_value();
  // A sign key on a numeric cell finishes the entry: any sign already typed is dropped, '-'
  // prefixes a new one and '+' leaves the number unsigned, so "-420" then '+' gives "420".
  if (numeric && (key == '-' || key == '+')) {
    // "100-" is 100 to East-West, "420+" 420 to North-South.
    std::string digits(cell);
    if (digits[0] == '+' || digits[0] == '-') digits.erase(0, 1);
    if (key == '-') k.Cell = "-" + digits;
    k.Handled = k.Enter = true;
    return k;
  }
  // On an empty cell one key is a whole command and is entered at once. Enter repeats the last
  // entry only when the line still has no result; '.', '*' and '/' stand for R, N and P; and the
  // letters RNPDWSAF are taken in either case.
  if (cell.empty()) {
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    std::string command;
    if (key == kEnterKey && lineScore == kScoreNoResult) command = "R";
    else if (key == '.') command = "R";
    else if (key == '*') command = "N";
    else if (key == '/') command = "P";
    else if (upper != '\0' && std::string_view("RNPDWSAF").find(upper) != std::string_view::npos)
      command = std::string(1, upper);
    if (!command.empty()) return {true, command, true};
  }
  // Enter on any other cell submits it as it stands; an empty cell on a line that has a result
  // reaches Enter as empty text, which changes nothing.
  if (key == kEnterKey) return {true, std::string(cell), true};
  // Every other key is left to the cell's own editing.
  return k;
}

std::pair<std::string, std::string> ScoreColumns(int score) {
  if (score == kScoreNoResult) return {"", ""};
  if (score == 0) return {"Pass", "Out"};
  if (score >= 2 && score <= 7600) return {std::to_string(score), ""};
  if (score >= -7600 && score <= -1) return {"", std::to_string(-score)};
  // The whole band 8000..9999, weighted codes from 8001 included, shows as an artificial score.
  if (score >= 8000 && score <= 9999) return {"Artf", "Score"};
  // Percentage codes are 10000 + 100 × NS + EW: 16040 shows "%60" and "%40".
  if (score >= 10000) {
    std::string code = std::to_string(score);
    return {"%" + code.substr(1, 2), "%" + code.substr(3, 2)};
  }
  // Fouled codes are the bridge score minus 20000 and go in the column of the side that scored.
  // -19580 is a fouled 420 to North-South (" F420"), -20100 a fouled 100 to East-West (" F100"),
  // and a fouled pass-out, -20000, shows " F0" on the North-South side.
  if (score >= -20000 && score <= -7601) return {" F" + std::to_string(score + 20000), ""};
  if (score < -20000) return {"", " F" + std::to_string(-(score + 20000))};
  // A score of 1 also lands here, since North-South scores start at 2.
  return {"", ""};  // 7601..7999 is no score code
}

std::string ContractColumn(const TravellerRow& line) {
  if (line.Contract == 0) return {};
  return ContractText(line.Contract) + ResultText(line.Result);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "nn/mm": an assigned percentage pair.
bool IsPercentagePair(const std::string& t) {
  return t.size() == 5 && t[2] == '/' && IsDigit(t[0]) && IsDigit(t[1]) && IsDigit(t[3]) && IsDigit(t[4]);
}

// "420+" and "100-" typed in one piece mean what the keys would have made of them.
std::string ApplyTrailingSign(const std::string& t) {
  // "420+" becomes "420" and "100-" becomes "-100"; "3N+" keeps its sign because its body is not
  // all digits, so it stays contract text.
  if (t.size() < 2 || (t.back() != '+' && t.back() != '-')) return t;
  std::string body = t.substr(0, t.size() - 1);
  if (!std::all_of(body.begin(), body.end(), IsDigit)) return t;
  return t.back() == '-' ? "-" + body : body;
}

// Holds references for one call only and must not outlive the EnterScore call that builds it; out_
// gathers the action, row, board and messages the caller reads afterwards.
class Entry {
 public:
  Entry(EventRecord& section, int board, const ScoreEntryOptions& options, ScoreEntryState& state,
        WeightedBox& box, EntryOutcome& out)
      : section_(section), board_(board), options_(options), state_(state), box_(box), out_(out) {}

  void Enter(int line, const std::string& text);

 private:
  // Shows a modal warning, then also records the message and the Refused action in the outcome.
  void Refuse(const std::string& message) {
    MsgBox(message, Buttons::OK, Icon::Warning);
    out_.Messages.push_back(message);
    out_.Action = EntryAction::Refused;
  }
  // A score that must be legal on this board before it is stored.
  bool Check(double score) {
    // The score must be within kMaxBridgeScore and also pass Legal for this board, which skips the
    // vulnerability test when the option says so.
    if (std::abs(score) > kMaxBridgeScore || !Legal(score, board_, options_.OmitVulCheck)) {
      Refuse("Illegal Score");
      return false;
    }
    return true;
  }
  void Store(int row, const RememberedEntry& entry, bool foulToggle);
  void ChangeBoard(int step);
  void Rearrange(TravellerRow& line);
  void Fouled(int row);

  EventRecord& section_;
  int board_;
  const ScoreEntryOptions& options_;
  ScoreEntryState& state_;
  WeightedBox& box_;
  EntryOutcome& out_;
};

void Entry::ChangeBoard(int step) {
  int first = std::max<int>(section_.FirstBoard, 1);
  int last = std::min<int>(section_.LastBoard, kMaxBoards);
  // An empty board range leaves the board and the action as they were.
  if (last < first) return;
  int b = board_ + step;
  if (b > last) b = first;
  if (b < first) b = last;
  out_.Board = b;
  out_.Action = step > 0 ? EntryAction::NextBoard : EntryAction::PreviousBoard;
  // Forgetting the last entry keeps R from repeating a score on another board.
  state_.Last.reset();
}

void Entry::Rearrange(TravellerRow& t) {
  // Six presses in a row bring back the seating the line started with.
  uint8_t n = t.North, s = t.South, e = t.East, w = t.West;
  // ArrowCount lives in the caller's state, so successive A commands continue the cycle. The seats
  // are read from the copies above, so each case swaps without overwriting a value it still needs.
  switch (state_.ArrowCount % 6) {
    case 1: t.South = e, t.East = s; break;
    case 3: t.South = w, t.West = s; break;
    case 5: t.North = w, t.East = n, t.West = e; break;
    default: t.North = e, t.South = w, t.East = n, t.West = s; break;
  }
  ++state_.ArrowCount;
  out_.Action = EntryAction::Rearranged;
  out_.Changed = true;
}

void Entry::Fouled(int row) {
  const TravellerRow& t = section_.Travellers[board_][row];
  int s = t.Score;
  // A line without a result, a weighted score or a percentage pair cannot be fouled; an already
  // fouled score can, and is turned back.
  bool bridgeScore = (IsOrdinaryScore(s) && s != kScoreNoResult) || IsFouledScore(s);
  if (!bridgeScore) return Refuse("A fouled board must have a valid bridge score");
  if (options_.Scoring != kPairs && options_.Scoring != kUSPairs)
    return Refuse("Fouled Boards only used for Pairs Scoring");
  // Fouling toggles by 20000: 420 becomes -19580, and -19580 becomes 420 again.
  RememberedEntry entry{static_cast<int16_t>(IsFouledScore(s) ? s + 20000 : s - 20000), t.Contract, t.Declarer, t.Lead,
                        t.Result};
  // With foulToggle the line's contract fields stay as they are. The remembered entry still
  // carries them, so a following R copies this line's contract to the next line along with the
  // fouled score.
  Store(row, entry, true);
}

void Entry::Store(int row, const RememberedEntry& entry, bool foulToggle) {
  TravellerRow& t = section_.Travellers[board_][row];
  t.Score = entry.Score;
  if (!foulToggle) {
    t.Contract = entry.Contract;
    t.Declarer = entry.Declarer;
    t.Lead = entry.Lead;
    t.Result = entry.Result;
  }
  // Any score that is not a weighted code deletes the line's split, so a split never outlives its
  // weighted code.
  if (!IsWeightedScore(entry.Score)) SplitScoreDelete(section_, board_, row);
  // Kept for R until ChangeBoard clears it.
  state_.Last = entry;
  // Recounted from the lines rather than incremented, so overwriting or deleting a result keeps
  // the count right.
  section_.BoardRowsEntered[board_] = static_cast<int16_t>(CountBoardResults(section_, board_));
  out_.Action = EntryAction::Stored;
  out_.Changed = true;
}

void Entry::Enter(int line, const std::string& typed) {
  // Trailing-sign forms are resolved before any comparison, so "100-" is handled exactly like
  // "-100" below.
  std::string text = ApplyTrailingSign(Upper(Trim(typed)));
  // N and P move the board before the line is checked, so they work from any line, even one past
  // the last.
  if (text == "N") return ChangeBoard(1);
  if (text == "P") return ChangeBoard(-1);
  if (text.empty()) return;

  std::vector<int> rows = ShownRows(section_, board_, options_.NSOrder);
  // line is the on-screen position; under NS order it differs from the record row, so it is mapped
  // through ShownRows with the same option.
  if (line < 1 || line > static_cast<int>(rows.size())) return;
  int row = rows[static_cast<std::size_t>(line - 1)];
  out_.Row = row;
  TravellerRow& t = section_.Travellers[board_][row];

  if (text == "A") return Rearrange(t);
  if (text == "S") {
    std::string problem = SplitScoreShow(section_, board_, row, box_);
    if (!problem.empty()) return Refuse(problem);
    out_.Action = EntryAction::ShownWeighted;
    return;
  }
  // R after a weighted score reruns the split from the box on this line rather than copying, since
  // the remembered entry holds only the code. SplitScoreSet hands the code back as text, which
  // atoi turns into the stored score.
  if (text == "W" || (text == "R" && state_.Last && IsWeightedScore(state_.Last->Score))) {
    SplitScoreOutcome w = SplitScoreSet(section_, board_, row, box_);
    if (!w.OK) return Refuse(w.Text);
    return Store(row, RememberedEntry{static_cast<int16_t>(std::atoi(w.Text.c_str()))}, false);
  }
  // A default RememberedEntry is the deletion; because it is remembered, R can repeat it on
  // further lines.
  if (text == "D") return Store(row, RememberedEntry{}, false);
  if (text == "R") {
    if (!state_.Last) return;  // nothing entered on this board yet: the cursor moves on
    // A percentage pair, a fouled score or a deletion is repeated as it stands; only a bridge
    // score has a vulnerability to check.
    int last = state_.Last->Score;
    if (IsOrdinaryScore(last) && last != kScoreNoResult && !Check(last)) return;
    return Store(row, *state_.Last, false);
  }
  if (text == "F") return Fouled(row);
  if (IsPercentagePair(text)) {
    // The two-digit halves are packed as 10000 + 100 × nn + mm, so "60/40" is stored as 16040.
    int nn = std::atoi(text.substr(0, 2).c_str()), mm = std::atoi(text.substr(3, 2).c_str());
    return Store(row, RememberedEntry{static_cast<int16_t>(10000 + 100 * nn + mm)}, false);
  }
  // A text that starts like a number is a score, whatever follows.
  if (text[0] == '+' || text[0] == '-' || text[0] == '.' || ParseScoreNumber(text)) {
    std::optional<double> value = ParseScoreNumber(text);
    if (!value) return Refuse("Non-Numeric score");
    // With Omit Last Zero the number is typed in tens of points: "42" stores 420 and "-5" stores
    // -50. The cast below drops any fraction left after the check.
    double score = options_.OmitLastZero ? *value * 10 : *value;
    if (!Check(score)) return;
    return Store(row, RememberedEntry{static_cast<int16_t>(score)}, false);
  }
  // Spaces are dropped, so "3 NT S" reads as "3NTS". A contract then needs a leading level digit
  // and at least two more characters.
  std::string squeezed;
  for (char c : text)
    if (c != ' ') squeezed += c;
  if (squeezed.size() < 3 || !IsDigit(squeezed[0])) return Refuse(squeezed + " has invalid contract details");
  DecodedContract d = DecodeContract(squeezed, options_.UStyle);
  // A computed score of 1 is taken as a contract that could not be scored; together with a stray
  // lead text it refuses the whole entry before any legality check.
  ContractScore cs = CalculateScore(board_, d.Contract, d.Declarer, d.Result);
  // Whatever follows the declarer must be a lead: "3NTS-1" would otherwise read as 3NT made by
  // South with an unreadable lead, and a wrong score would be stored without a word.
  const bool strayText = !d.Lead.empty() && EncodeLead(d.Lead) == 0;
  if (cs.Score == 1 || strayText) return Refuse(squeezed + " has invalid contract details");
  if (!Check(cs.Score)) return;
  RememberedEntry entry;
  entry.Score = static_cast<int16_t>(cs.Score);
  entry.Contract = static_cast<uint8_t>(EncodeContract(d.Contract));
  // The declarer is left blank when the text named none.
  entry.Declarer = d.Declarer.empty() ? ' ' : d.Declarer[0];
  entry.Lead = static_cast<uint8_t>(EncodeLead(d.Lead));
  entry.Result = static_cast<uint8_t>(EncodeResult(d.Result));
  Store(row, entry, false);
}

}  // namespace

EntryOutcome EnterScore(EventRecord& section, int board, int line, std::string_view typed,
                        const ScoreEntryOptions& options, ScoreEntryState& state, WeightedBox& box) {
  EntryOutcome out;
  out.Board = board;
  // A board outside 1..kMaxBoards returns an outcome with nothing done and BoardComplete false.
  if (board < 1 || board > kMaxBoards) return out;
  Entry(section, board, options, state, box, out).Enter(line, std::string(typed));
  // Reported whatever the action, so the caller sees the board's state after this entry.
  out.BoardComplete = BoardComplete(section, board);
  return out;
}

namespace {

// Score entry changes one section event; the screen and the file must agree, so a change that
// is not saved is put back.
template <class Change>
bool ChangeAndSave(int e, const char* procedure, Change&& change) {
  return ChangeEvent(e, procedure, std::forward<Change>(change), "modScoreEntry");
}

}  // namespace

EntryOutcome EnterScoreInEvent(int e, int board, int line, std::string_view typed, const ScoreEntryOptions& options,
                               ScoreEntryState& state, WeightedBox& box) {
  EntryOutcome out;
  out.Board = board;
  // The state is copied first so that Last and ArrowCount can be put back if the change is not
  // saved.
  const ScoreEntryState stateBefore = state;
  bool saved = ChangeAndSave(e, "EnterScore", [&](EventRecord& section) {
    // The lambda reports out.Changed, so commands that change nothing, such as a refusal or a
    // board move, ask for no save.
    out = EnterScore(section, board, line, typed, options, state, box);
    return out.Changed;
  });
  // A change that was made but not saved leaves the state and the outcome as if it had been
  // refused. BoardComplete is then read again from the event record, and is false for an event
  // number out of range.
  if (out.Changed && !saved) {
    state = stateBefore;
    out.Action = EntryAction::Refused;
    out.Changed = false;
    out.BoardComplete = e >= 1 && e <= kMaxEvents && BoardComplete(Events(e), board);
  }
  return out;
}

bool ClearScoresInEvent(int e, int board) {
  return ChangeAndSave(e, "ClearScores", [&](EventRecord& section) {
    // An out-of-range board reports no change, so nothing is saved.
    if (board < 1 || board > kMaxBoards) return false;
    ClearScores(section, board);
    return true;
  });
}

bool SetLinePlayerInEvent(int e, int board, int row, Seat seat, int player) {
  return ChangeAndSave(e, "SetLinePlayer", [&](EventRecord& section) {
    // SetLinePlayer returns false for a line or player that is not the section's, and that means
    // no change to save.
    return SetLinePlayer(section, board, row, seat, player);
  });
}

}  // namespace marvolt
