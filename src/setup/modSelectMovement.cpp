/*
 * Builds the movement chosen for an event, checks it, and writes it into the event record.
 * SetMovement takes a row from the list that ListSelectMovements builds. A library row goes
 * through ReadMoveCards, which reads the file, scales the boards, applies the arrow switch and
 * cuts the rounds. The Prime row is generated by CreateMoveCards and then switched. Both then get
 * their board plays and the board check. SelectMovementOK runs the sequence: build, confirm with
 * any masterpoint warning, ApplyMovement inside ChangeEvent, then the settings and
 * UpdateControlEvents. SetMoveDetails and MoveCardsText turn any Movement into printed table
 * cards.
 */
#include "setup/modSelectMovement.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "masterpoints/modMasterpoints.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"

namespace fs = std::filesystem;

namespace marvolt {

namespace {

// The remainder in 0 to n - 1, also for negative a.
int Mod(int a, int n) { return ((a % n) + n) % n; }

// Width is counted in bytes; a string already as long as the width or longer comes back uncut, so
// a full column widens rather than losing digits.
std::string RightAlign(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}
std::string LeftAlign(const std::string& s, size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Every number chosen, and within what an event can hold (the lists offer narrower ranges; the
// command line can ask for anything).
bool ChoiceMade(const MovementChoice& c) {
  return InRange(c.players, 1, kMaxPlayers) && InRange(c.boards, 1, kMaxBoards) && InRange(c.lowBoard, 1, kMaxBoards) &&
         InRange(c.rounds, 1, kMaxRounds);
}

// Only the exact text "I-1" gives one winner; any other type text, including an empty one, counts
// as a four-winner movement.
int WinnersOf(const std::string& type) { return type == "I-1" ? 1 : 4; }

// Rounds an arrow-switch choice affects, for a movement of R rounds.
bool ArrowSwitchRounds(const std::string& choice, int R, int& from, int& to) {
  const auto& choices = ArrowSwitchChoices();
  const auto it = std::find(choices.begin(), choices.end(), choice);
  if (it == choices.end()) return false;
  // The rounds come from the choice's position in ArrowSwitchChoices, so that list's order
  // matters. "None" (0) leaves from 1 and to 0, an empty range. For R = 5, "Last 7 Rounds" (7)
  // gives from max(1, -1) = 1 to 5, every round. For R = 2, "First 3 Rounds" (10) gives rounds 1
  // to min(2, 3) = 2.
  const int i = static_cast<int>(it - choices.begin());
  from = 1;
  to = 0;  // nothing
  if (i >= 1 && i <= 7) {  // "Last Round" .. "Last 7 Rounds"
    from = std::max(1, R - i + 1);
    to = R;
  } else if (i >= 8) {  // "First Round" .. "First 3 Rounds"
    to = std::min(R, i - 7);
  }
  return true;
}

// A table of 0 means the player was not found in that round, for example because he sits out.
struct Position {
  int table = 0, seat = 0;
  bool operator==(const Position&) const = default;
};

// Returns the first seat found, scanning tables upward and, at each table, the slots from
// kSlotNorth through kSlotWest; the set slot is never searched.
Position FindPlayer(const Movement& m, int round, int player) {
  for (int t = 1; t <= m.tables; ++t)
    for (int s = kSlotNorth; s <= kSlotWest; ++s)
      if (m.Seat(s, round, t) == player) return {t, s};
  return {};
}

// Any other value, including the set slot, maps to East.
int PartnerSeat(int seat) {
  switch (seat) {
    case kSlotNorth: return kSlotSouth;
    case kSlotSouth: return kSlotNorth;
    case kSlotEast: return kSlotWest;
    default: return kSlotEast;
  }
}

// The highest player number seated, used as the player count; 0 for an empty seating. The loops
// are bounded by the record's counts clamped to the array maxima.
int PlayerCountOf(const EventRecord& e) {
  int highest = 0;
  for (int t = 1; t <= std::min<int>(e.TableCount, kMaxTables); ++t)
    for (int r = 1; r <= std::min<int>(e.RoundCount, kMaxRounds); ++r)
      for (int s = kSlotNorth; s <= kSlotWest; ++s) highest = std::max<int>(highest, e.Seating[t][r][s]);
  return highest;
}

}  // namespace

// Only these exact counts qualify; another multiple of four, such as 12 for 3 tables, gets no
// Prime row.
bool IsPrimePlayers(int players) {
  switch (players) {
    case 20: case 28: case 44: case 52: case 68: case 76: case 92: return true;
    default: return false;
  }
}

// prime and players must be set before PresetMove, which reads only those two fields. Example: 20
// players gives 5 tables, 25 boards, 5 rounds and 5 boards per set.
MovementRow PrimeRow(int players) {
  MovementRow row;
  row.prime = true;
  row.players = players;
  row.tables = players / 4;
  const MovementPreset p = PresetMove(row);
  row.boards = p.boards;
  row.rounds = p.rounds;
  row.boardsPerSet = row.tables > 0 ? p.boards / row.tables : 0;
  row.type = "I-4";
  row.reference = kPrimeReference;
  row.description = kPrimeDescription;
  return row;
}

// With partial given, the rows are appended to whatever the caller's vector already holds, and the
// function returns a copy of that vector. The Prime row shifts every library row one place down.
std::vector<MovementRow> ListSelectMovements(int players, MovementFilter filter, std::vector<MovementRow>* partial) {
  std::vector<MovementRow> rows;
  std::vector<MovementRow>& out = partial ? *partial : rows;
  if (IsPrimePlayers(players)) out.push_back(PrimeRow(players));
  ListMovements(players, filter, &out);
  return out;
}

// ArrowSwitchRounds turns a choice into rounds by its position here, so reordering or inserting
// entries changes which rounds are switched.
const std::vector<std::string>& ArrowSwitchChoices() {
  static const std::vector<std::string> choices = {
      "None",          "Last Round",    "Last 2 Rounds",  "Last 3 Rounds",  "Last 4 Rounds", "Last 5 Rounds",
      "Last 6 Rounds", "Last 7 Rounds", "First Round",    "First 2 Rounds", "First 3 Rounds"};
  return choices;
}

// An unknown text leaves m untouched and returns false. "None" returns true and changes nothing.
// The set slot is never moved.
bool ArrowSwitch(Movement& m, const std::string& choice) {
  int from = 0, to = 0;
  if (!ArrowSwitchRounds(choice, m.rounds, from, to)) return false;
  for (int r = from; r <= to; ++r)
    for (int t = 1; t <= m.tables; ++t) {
      // All four seats are read before any is written. North and East trade players, and so do
      // South and West.
      const uint8_t n = m.Seat(kSlotNorth, r, t), s = m.Seat(kSlotSouth, r, t);
      const uint8_t e = m.Seat(kSlotEast, r, t), w = m.Seat(kSlotWest, r, t);
      m.Seat(kSlotEast, r, t) = n;
      m.Seat(kSlotWest, r, t) = s;
      m.Seat(kSlotNorth, r, t) = e;
      m.Seat(kSlotSouth, r, t) = w;
    }
  return true;
}

// A library row proposes its own boards and rounds. The Prime row picks them by table count: 5
// tables give 25 boards and 5 rounds, 7 give 28 and 7, and 11 give 22 and 11. Any other count
// gives players / 2 boards and 13 rounds, for example 52 players giving 26 boards.
MovementPreset PresetMove(const MovementRow& row) {
  MovementPreset p;
  p.lowBoard = 1;
  if (!row.prime) {
    p.boards = row.boards;
    p.rounds = row.rounds;
    p.winners = WinnersOf(row.type);
    return p;
  }
  p.winners = 4;
  p.primeSwitchAvailable = true;
  switch (row.players / 4) {
    case 5: p.boards = 25; p.rounds = 5; break;
    case 7: p.boards = 28; p.rounds = 7; break;
    case 11: p.boards = 22; p.rounds = 11; break;
    default: p.boards = row.players / 2; p.rounds = 13; break;
  }
  return p;
}

// Players 1 to T are the North players, and each stays at his own table. South players are T+1 to
// 2T, East players 2T+1 to 3T, and West players 3T+1 to 4T. Each of these lines shifts by a fixed
// amount per step p.
Movement CreateMoveCards(int players, int boards, int rounds, bool primeSwitch) {
  Movement m;
  const int T = players / 4;
  m.title = std::string("[") + kPrimeReference + "] " + kPrimeDescription;
  m.type = kKindFourWinner;
  m.tables = T;
  m.players = 4 * T;
  m.boards = boards;
  m.rounds = rounds;
  m.boardsPerSet = T > 0 ? boards / T : 0;
  if (primeSwitch) m.boardsPerSet /= 2;
  // Out of range, m keeps its counts but no seats. The check also keeps T and boardsPerSet above
  // zero, so neither Mod nor the division below divides by zero.
  if (T < 1 || T > kMaxTables || m.boardsPerSet < 1 || rounds < 1 || rounds > kMaxRounds) return m;
  const int S = boards / m.boardsPerSet;
  for (int r = 1; r <= rounds; ++r)
    for (int t = 1; t <= T; ++t) {
      // With the prime switch each pair of rounds keeps the table's four players, South and East
      // exchanging in the second round of the pair.
      const int p = primeSwitch ? (r + 1) / 2 : r;
      m.Seat(kSlotNorth, r, t) = static_cast<uint8_t>(t);
      // Example with T = 5 at table 1: round 1 gives South 6, East 11 and West 16; round 2 gives
      // South 6 + Mod(-1, 5) = 10, East 11 + 3 = 14 and West 16 + 2 = 18.
      uint8_t south = static_cast<uint8_t>(T + 1 + Mod(t - p, T));
      uint8_t east = static_cast<uint8_t>(2 * T + 1 + Mod(t - 1 - 2 * (p - 1), T));
      if (primeSwitch && r % 2 == 0) std::swap(south, east);
      m.Seat(kSlotSouth, r, t) = south;
      m.Seat(kSlotEast, r, t) = east;
      m.Seat(kSlotWest, r, t) = static_cast<uint8_t>(3 * T + 1 + Mod(t - 1 + 2 * (p - 1), T));
      // S is the number of sets. With 25 boards over 5 tables (S = 5), table 2 plays set 2 in
      // round 1. With the prime switch, 20 boards give 2 boards per set and S = 10, and table 3
      // starts on set 1 + 4 = 5.
      const int set = primeSwitch ? 1 + Mod((r - 1) + 2 * (t - 1), S) : 1 + Mod((r - 1) + (t - 1), S);
      m.Seat(kSlotSet, r, t) = static_cast<uint8_t>(set);
    }
  return m;
}

// The steps run in order, and the first failing one returns its message. A row with standard "Y"
// is read from the standard movement file; any other row is read from the user file.
std::string ReadMoveCards(const MovementRow& row, const MovementChoice& choice, Movement& m) {
  if (!ChoiceMade(choice)) return "Please Specify Teams/Boards/Rounds";
  const MovementFile file = row.standard == "Y" ? MovementFile::Standard : MovementFile::User;
  if (std::string problem = ReadMoveFile(file, row.index, m); !problem.empty()) return problem;

  const int sets = m.Sets();
  // Example: with 4 sets, 26 boards is refused, and the message lists 8 12 16 ... up to
  // kMaxBoards; the 4 itself is skipped because it is below 7.
  if (choice.boards % sets != 0) {
    std::string text = "Please set valid Number of Boards ";
    for (int b = sets; b <= kMaxBoards; b += sets)
      if (b >= 7) text += std::to_string(b) + " ";
    return text;
  }
  // The boards per set grow in proportion; the set numbers on the cards stay as they are.
  m.boardsPerSet = choice.boards / sets;
  m.boards = choice.boards;
  // Keeps the last board, lowBoard + boards - 1, at or below kMaxBoards.
  if (choice.lowBoard + m.boards > kMaxBoards + 1) return "Lowest Board + Number of Boards too large";
  if (choice.rounds > m.rounds) return "Max Rounds in movement is " + std::to_string(m.rounds);
  // The switch counts rounds from the movement's own end, so it goes on before the cut.
  ArrowSwitch(m, choice.arrowSwitch);
  // The rounds past the choice are zeroed in slots 1 to 5 at every table, so nothing from a cut
  // round survives.
  for (int r = choice.rounds + 1; r <= m.rounds; ++r)
    for (int s = 1; s <= 5; ++s)
      for (int t = 1; t <= m.tables; ++t) m.Seat(s, r, t) = 0;
  m.rounds = choice.rounds;
  return "";
}

std::string SetMovement(const std::vector<MovementRow>& rows, int selected, const MovementChoice& choice,
                        BuiltMovement& out) {
  {
    // Swapping with a fresh object inside this block drops the old contents at once, so every
    // early return below leaves out empty.
    BuiltMovement cleared;
    std::swap(out, cleared);
  }
  if (rows.empty()) return "No Movements for Number of Tables";
  if (selected < 1 || selected > static_cast<int>(rows.size())) return "Please select Movement";
  const MovementRow& row = rows[static_cast<size_t>(selected - 1)];

  BuiltMovement b;
  if (!row.prime) {
    if (std::string problem = ReadMoveCards(row, choice, b.move); !problem.empty()) return problem;
    b.winners = WinnersOf(row.type);
  } else {
    // Example: with 20 players (T = 5), 24 boards is refused. With the prime switch, 25 boards (5
    // per table, odd) is refused and 30 boards (6 per table) passes.
    if (!ChoiceMade(choice) || !IsPrimePlayers(choice.players)) return "Please Specify Tables/Boards/Rounds";
    const int T = choice.players / 4;
    if (choice.boards % T != 0) return "Boards not multiple of Tables";
    if (choice.boards + choice.lowBoard - 1 > kMaxBoards) return "Lowest Board + Board too large";
    if (choice.primeSwitch && (choice.boards / T) % 2 != 0)
      return "Boards/Tables must be an even number in Prime Switch Movement";
    b.move = CreateMoveCards(choice.players, choice.boards, choice.rounds, choice.primeSwitch);
    // Here the switch counts on choice.rounds, the rounds the movement was generated with.
    ArrowSwitch(b.move, choice.arrowSwitch);
    b.winners = 4;
  }
  b.lowBoard = choice.lowBoard;
  b.players = choice.players;
  b.arrowSwitch = choice.arrowSwitch;
  b.movementIndex = selected;
  // b reaches out only at the end, so a failure in either step keeps out cleared.
  if (std::string problem = SetScoreArray(b.move, b.lowBoard, b.plays); !problem.empty()) return problem;
  // The generated movement is checked like a library one: more rounds than it can play would seat
  // a player at the same board twice.
  if (std::string problem = CheckMovementBoards(b.move, b.lowBoard, b.plays); !problem.empty()) return problem;
  out = std::move(b);
  return "";
}

// The rule for each seat is learned from the move between rounds 1 and 2, or from round 1 to 3
// across a sit-out. Every later step must follow that rule. On Irregular the destinations stay
// blank, because they were cleared first. Example from the Prime movement with 5 tables: the South
// player at table 5 is at table 1 South in round 2, so the seat reads "1S".
MoveRegularity SetMoveDetails(const Movement& m, Destinations& destinations) {
  for (auto& table : destinations) table.fill(SeatDestination{});
  // With fewer than two rounds there is no move to learn.
  if (m.rounds < 2 || m.tables < 1) return MoveRegularity::Irregular;

  // The move of each starting seat, taken from the first two rounds it is occupied in.
  std::array<std::array<Position, 5>, kMaxTables + 1> move{};
  // Marks seats whose destination was learned across a sit-out round. These never count as
  // remaining, and their text is marked " (after Sitout)".
  std::array<std::array<bool, 5>, kMaxTables + 1> afterSitout{};
  // The seat's player sits out the next round and comes back at the seat of its move.
  std::array<std::array<bool, 5>, kMaxTables + 1> throughSitout{};
  for (int t = 1; t <= m.tables; ++t)
    for (int s = kSlotNorth; s <= kSlotWest; ++s) {
      const int p = m.Seat(s, 1, t);
      if (p != 0) {
        move[t][s] = FindPlayer(m, 2, p);
        // With only two rounds, a player absent from round 2 leaves his seat without a move.
        if (move[t][s].table == 0 && m.rounds >= 3) {
          // He sits out round 2: his seat leads to where he comes back in round 3.
          move[t][s] = FindPlayer(m, 3, p);
          afterSitout[t][s] = throughSitout[t][s] = move[t][s].table != 0;
        }
      } else if (m.rounds >= 3 && m.Seat(s, 2, t) != 0) {
        // Nobody plays here in round 1: follow the player who arrives from sitting out.
        move[t][s] = FindPlayer(m, 3, m.Seat(s, 2, t));
        afterSitout[t][s] = true;
      }
    }

  // Every later round must follow the same path (exactly, or up to exchanges within a line).
  bool exchanges = false;
  // The check is per seat, whoever sits there. Each player seated in round r must reach in round
  // r+1 the place learned for that seat.
  for (int r = 2; r < m.rounds; ++r)
    for (int t = 1; t <= m.tables; ++t)
      for (int s = kSlotNorth; s <= kSlotWest; ++s) {
        const int p = m.Seat(s, r, t);
        if (p == 0) continue;
        const Position to = move[t][s];
        // An occupied seat with no learned move makes the movement irregular.
        if (to.table == 0) return MoveRegularity::Irregular;
        Position at = FindPlayer(m, r + 1, p);
        if (throughSitout[t][s]) {
          if (at.table != 0) return MoveRegularity::Irregular;  // he should be sitting out
          // The return falls after the last round, so it cannot be checked and is accepted.
          if (r + 2 > m.rounds) continue;
          at = FindPlayer(m, r + 2, p);
        }
        if (at == to) continue;
        // Arriving at the partner seat of the expected table still counts as regular, but the
        // exact seat then varies with the round.
        if (at.table == to.table && at.seat == PartnerSeat(to.seat)) {
          exchanges = true;
          continue;
        }
        return MoveRegularity::Irregular;
      }
  for (int t = 1; t <= m.tables; ++t)
    for (int s = kSlotNorth; s <= kSlotWest; ++s) {
      const Position to = move[t][s];
      if (to.table == 0) continue;
      SeatDestination& d = destinations[t][s];
      // One exchange anywhere makes every card show table numbers only, with no remain lines.
      if (exchanges) {
        d.text = std::to_string(to.table);
      } else {
        d.text = std::to_string(to.table) + kSeatLetters[to.seat];
        // Remain only for a player who stays at the same table and seat without sitting out.
        d.remain = to.table == t && to.seat == s && !afterSitout[t][s];
      }
      if (afterSitout[t][s]) d.text += " (after Sitout)";
    }
  return exchanges ? MoveRegularity::RegularUpToExchanges : MoveRegularity::Regular;
}

// Each table's card is built as lines. Cards are laid four across, each padded to 33 columns with
// four spaces between them, and lines end in CRLF. The regularity result is ignored: an irregular
// movement prints no goto lines.
std::string MoveCardsText(const Movement& m, int players, int lowBoard, bool textOutput) {
  Destinations destinations;
  SetMoveDetails(m, destinations);
  // Wide enough for the heading and table number on one line.
  const size_t width = 33;
  // Twenty-five dashes, each more than one byte; pad counts this line as 25 columns whatever its
  // byte length.
  const std::string dashes = [] {
    std::string d;
    for (int i = 0; i < 25; ++i) d += "\u2014";
    return d;
  }();

  auto card = [&](int t) {
    std::vector<std::string> lines;
    // Example: "20 Player Individual" padded to 25, then "Table 3", makes 32 characters.
    lines.push_back(LeftAlign(std::to_string(players) + " Player Individual", 25) + "Table " + std::to_string(t));
    lines.push_back(" Rd   N   S   E   W    Set");
    for (int r = 1; r <= m.rounds; ++r) {
      std::string line = RightAlign(std::to_string(r), 3) + " ";
      for (int s = kSlotNorth; s <= kSlotWest; ++s) {
        const int p = m.Seat(s, r, t);
        // Each seat takes four columns, and an empty seat stays blank so the columns stay aligned.
        line += p == 0 ? "    " : RightAlign(std::to_string(p), 3) + " ";
      }
      const int set = m.Seat(kSlotSet, r, t);
      if (set == 0) line += "     ";
      else
        line += " " + RightAlign(std::to_string(FirstBoardOfSet(set, m.boardsPerSet, lowBoard)), 2) + "~" +
                RightAlign(std::to_string(LastBoardOfSet(set, m.boardsPerSet, lowBoard)), 2);
      lines.push_back(line);
    }
    for (int s = kSlotNorth; s <= kSlotWest; ++s) {
      const SeatDestination& d = destinations[t][s];
      if (d.text.empty()) continue;
      const std::string letter(1, kSeatLetters[s]);
      // A remain line is padded with spaces; a goto line pads the destination text to 17 and then
      // adds five spaces.
      lines.push_back(d.remain ? " " + letter + " remain" + std::string(21, ' ')
                               : " " + letter + " goto " + LeftAlign(d.text, 17) + std::string(5, ' '));
    }
    return lines;
  };

  // Pads by characters shown, not bytes: the frame is made of multi-byte dashes.
  auto pad = [&](const std::string& s, bool isDashes) {
    const size_t shown = isDashes ? 25 : s.size();
    return shown >= width ? s : s + std::string(width - shown, ' ');
  };
  auto rtrim = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };

  std::string out;
  // Tables go in groups of four; for example, 7 tables give groups 1–4 and 5–7.
  for (int first = 1; first <= m.tables; first += 4) {
    const int last = std::min(m.tables, first + 3);
    std::vector<std::vector<std::string>> cards;
    size_t height = 0;
    for (int t = first; t <= last; ++t) {
      cards.push_back(card(t));
      height = std::max(height, cards.back().size());
    }
    auto joined = [&](auto lineOf, bool isDashes) {
      std::string line;
      for (size_t c = 0; c < cards.size(); ++c) {
        if (c > 0) line += "    ";
        line += pad(lineOf(c), isDashes);
      }
      // Trimming removes the padding after the last card, so no line ends in spaces.
      return rtrim(line) + "\r\n";
    };
    if (textOutput) out += joined([&](size_t) { return dashes; }, true);
    for (size_t i = 0; i < height; ++i)
      out += joined([&](size_t c) { return i < cards[c].size() ? cards[c][i] : std::string(); }, false);
    if (textOutput) out += joined([&](size_t) { return dashes; }, true);
    out += "\r\n";
    // Every group is followed by a blank line; the text output adds a second.
    if (textOutput) out += "\r\n";
  }
  return out;
}

Movement MovementOfEvent(const EventRecord& e) {
  Movement m;
  m.type = e.EventKind;
  // The counts are clamped so the seating loops stay inside the arrays.
  m.tables = std::clamp<int>(e.TableCount, 0, kMaxTables);
  m.rounds = std::clamp<int>(e.RoundCount, 0, kMaxRounds);
  m.boardsPerSet = e.BoardsPerSet;
  // The board range is inclusive; for example, boards 1 to 24 give 24. A last board below the
  // first gives 0.
  m.boards = e.LastBoard >= e.FirstBoard ? e.LastBoard - e.FirstBoard + 1 : 0;
  m.players = e.PlayerCount;
  for (int t = 1; t <= m.tables; ++t)
    for (int r = 1; r <= m.rounds; ++r)
      for (int s = 1; s <= 5; ++s) m.Seat(s, r, t) = e.Seating[t][r][s];
  return m;
}

std::string ConfirmMovementText(const BuiltMovement& b) {
  const Movement& m = b.move;
  std::string text = "Please confirm the Movement:\n";
  text += "- " + std::to_string(b.players) + " Players \n";
  text += "- " + std::to_string(m.tables) + " Tables \n";
  text += "- " + std::to_string(m.rounds) + " Rounds \n";
  // Example: 24 boards from board 5 read "Boards 5 to 28".
  text += "- Boards " + std::to_string(b.lowBoard) + " to " + std::to_string(m.boards + b.lowBoard - 1) + "\n";
  text += "- " + std::to_string(m.boardsPerSet) + " boards per round\n";
  text += "- " + std::to_string(b.winners) + " winner movement\n";
  if (!b.arrowSwitch.empty() && b.arrowSwitch != "None") text += "- Switch " + b.arrowSwitch + "\n";
  text += "\nWARNING: All previous results will be deleted!";
  return text;
}

std::string MovementMasterpointsWarning(const EventRecord& e, const BuiltMovement& b) {
  // No warning when the scale is blank or "NONE", in any case and with spaces trimmed.
  const std::string scale = Upper(TrimSpaces(e.MPScale));
  if (scale.empty() || scale == "NONE") return {};
  const Movement& m = b.move;
  // Each player plays a set in every round he is seated.
  std::vector<int> rounds(static_cast<std::size_t>(std::max(b.players, 0)) + 1, 0);
  for (int r = 1; r <= m.rounds; ++r)
    for (int t = 1; t <= m.tables; ++t)
      for (int s = 1; s <= 4; ++s)
        if (const int p = m.Seat(s, r, t); p >= 1 && p <= b.players) ++rounds[static_cast<std::size_t>(p)];
  MPEventFacts facts;
  facts.Country = TrimSpaces(e.Country);
  facts.EventDate = e.EventDate;
  facts.OneWinner = e.OneWinnerOverride || m.type != kKindFourWinner;
  facts.SectionTables = m.tables;
  facts.BoardsInPlay = m.boards;
  for (std::size_t p = 1; p < rounds.size(); ++p) {
    // Boards played is rounds seated times boards per set; for example, 6 rounds at 4 boards give
    // 24. FewestBoards uses 0 to mean unset, and players with no rounds do not count toward it.
    const int boards = rounds[p] * m.boardsPerSet;
    facts.MostBoards = std::max(facts.MostBoards, boards);
    if (boards > 0) facts.FewestBoards = facts.FewestBoards == 0 ? boards : std::min(facts.FewestBoards, boards);
  }
  EventRecord movementRules = e;
  movementRules.MPScale.clear();  // the scale is not the movement's choice
  const MasterPointVals v = SetMasterPointVals(movementRules, facts);
  if (v.Qualifies) return {};
  return "This movement cannot earn masterpoints: " + v.Message;
}

// SetMovement's range checks come before this; the narrowing casts below rely on them.
void ApplyMovement(EventRecord& e, const BuiltMovement& b) {
  const Movement& m = b.move;
  e.EventKind = static_cast<uint8_t>(m.type);
  // A position the byte cannot hold would point at another row when the screen is opened again.
  e.MovementIndex = static_cast<uint8_t>(b.movementIndex <= 255 ? b.movementIndex : 0);
  e.TableCount = static_cast<int16_t>(m.tables);
  e.FirstBoard = static_cast<uint8_t>(b.lowBoard);
  e.LastBoard = static_cast<uint8_t>(m.boards + b.lowBoard - 1);
  e.RoundCount = static_cast<uint8_t>(m.rounds);
  e.BoardsPerSet = static_cast<uint8_t>(m.boardsPerSet);
  // The whole seating is replaced: seats of a larger earlier movement must not linger.
  for (auto& table : e.Seating)
    for (auto& round : table) round.fill(0);
  for (int t = 1; t <= m.tables; ++t)
    for (int r = 1; r <= m.rounds; ++r)
      for (int s = 1; s <= 5; ++s) e.Seating[t][r][s] = m.Seat(s, r, t);
  // This must come after the seating and counts are written, since PlayerCountOf reads them from
  // e.
  e.PlayerCount = static_cast<int16_t>(PlayerCountOf(e));

  for (int board = 1; board <= kMaxBoards; ++board) {
    // Every board is reset, so a board outside the new range ends with zero rows.
    for (auto& row : e.Travellers[board]) row = TravellerRow{};
    const auto& plays = b.plays[board];
    for (size_t i = 0; i < plays.size() && i < static_cast<size_t>(kMaxRows); ++i) {
      // Traveller rows are 1-based; plays[i] goes to row i + 1, up to kMaxRows rows.
      TravellerRow& row = e.Travellers[board][i + 1];
      row.North = plays[i].North;
      row.South = plays[i].South;
      row.East = plays[i].East;
      row.West = plays[i].West;
      row.Contract = 0;
      row.Declarer = ' ';
      row.Lead = 0;
      row.Result = 0;
      row.Score = kScoreNoResult;
    }
    e.BoardRowsEntered[board] = 0;
    // BoardRows matches the rows just filled, and BoardRowsEntered goes back to 0.
    e.BoardRows[board] = static_cast<int16_t>(std::min<size_t>(plays.size(), kMaxRows));
  }
  // The weighted scores named traveller lines that no longer exist.
  for (auto& slot : e.SplitScores) slot = SplitScore{};
}

// Each control event that lists eventNo is recomputed. Its components' player and table counts are
// summed per session, and the largest session is kept; a multi-section event puts every part in
// session 0. Example: sessions of 20+24 and 28 players give 44.
void UpdateControlEvents(int eventNo) {
  EventStore& store = Store();
  std::error_code ec;
  const auto size = fs::file_size(store.file(), ec);
  if (ec) return;
  // The file size is rounded up to whole slots and capped at kMaxEvents; for example, 2.5 slots'
  // worth of bytes count as 3.
  const int slots = static_cast<int>(std::min<std::uintmax_t>((size + kSlotSize - 1) / kSlotSize, kMaxEvents));
  auto recordOf = [&](int n, EventRecord& out) {
    // This event comes from memory, not the file, so the figures are its just-applied ones.
    if (n == eventNo) {
      out = Events(eventNo);
      return true;
    }
    try {
      out = store.ReadSlot(n);
    } catch (const MarvoltError&) {
      return false;  // a damaged slot counts for nothing here; opening it reports it
    }
    // A slot whose EventNo is 0 is treated as empty.
    return out.EventNo != 0;
  };

  for (int c = 1; c <= slots; ++c) {
    if (c == eventNo) continue;
    EventRecord control;
    if (!recordOf(c, control)) continue;
    if (control.EventKind != kKindMultiSection && control.EventKind != kKindMultiSession) continue;
    const int count = std::min<int>(control.ComponentCount, kMaxComponents);
    bool lists = false;
    for (int i = 1; i <= count; ++i) lists = lists || control.Components[i] == eventNo;
    if (!lists) continue;

    // Per session: the sum of players and of tables of its sections.
    std::map<int, std::pair<int, int>> sessions;
    for (int i = 1; i <= count; ++i) {
      EventRecord part;
      const int n = control.Components[i];
      // A component out of range, pointing at the control event itself, or unreadable adds
      // nothing.
      if (n < 1 || n > kMaxEvents || n == c || !recordOf(n, part)) continue;
      const int session = control.EventKind == kKindMultiSession ? part.SessionNo : 0;
      sessions[session].first += part.PlayerCount;
      sessions[session].second += part.TableCount;
    }
    int players = 0, tables = 0;
    for (const auto& [session, sums] : sessions) {
      players = std::max(players, sums.first);
      tables = std::max(tables, sums.second);
    }
    // An unchanged control event is not rewritten.
    if (control.PlayerCount == players && control.TableCount == tables) continue;
    control.PlayerCount = static_cast<int16_t>(players);
    control.TableCount = static_cast<int16_t>(tables);
    store.WriteSlots({{c, EncodeEventRecord(control)}});
    EventRecord& held = Events(c);
    // The held copy is updated only if it is the same event that was written.
    if (held.EventNo == control.EventNo) {
      held.PlayerCount = control.PlayerCount;
      held.TableCount = control.TableCount;
    }
  }
}

MovementFilter ReadMovementFilterSetting() {
  // Club wins if both options are set; when neither is set the result is Standard, and optStandard
  // is never read.
  if (ReadSettingBool("KV", "Select Movement", "optClub", false)) return MovementFilter::Club;
  if (ReadSettingBool("KV", "Select Movement", "optStandardClub", false)) return MovementFilter::StandardClub;
  return MovementFilter::Standard;
}

bool ReadPrimeSwitchSetting() { return ReadSettingBool("KV", "Select Movement", "chkPrimeSwitch", false); }

void StoreSelectMovementSettings(MovementFilter filter, bool primeSwitch) {
  // All three options are written so that only the chosen one is true.
  WriteSettingBool("KV", "Select Movement", "optStandard", filter == MovementFilter::Standard);
  WriteSettingBool("KV", "Select Movement", "optStandardClub", filter == MovementFilter::StandardClub);
  WriteSettingBool("KV", "Select Movement", "optClub", filter == MovementFilter::Club);
  WriteSettingBool("KV", "Select Movement", "chkPrimeSwitch", primeSwitch);
}

int StoredMovementRow(const EventRecord& e, const std::vector<MovementRow>& rows) {
  // Only one-winner and four-winner events can point at a row; anything else gives 0.
  if (e.EventKind != kKindOneWinner && e.EventKind != kKindFourWinner) return 0;
  const int index = e.MovementIndex;
  if (index < 1 || index > static_cast<int>(rows.size())) return 0;
  const MovementRow& row = rows[static_cast<size_t>(index - 1)];
  if (row.tables != e.TableCount) return 0;
  // Row type "I-1" must match a one-winner event, and any other type a four-winner event.
  if ((row.type == "I-1" ? kKindOneWinner : kKindFourWinner) != e.EventKind) return 0;
  // A library movement may have been cut to fewer rounds, never lengthened; the Prime movement is
  // generated for any number of rounds.
  if (!row.prime && row.rounds < e.RoundCount) return 0;
  return index;
}

std::string MovementDescriptionText(const std::string& reference) {
  const MovementDescription d = DescribeMovement(reference);
  if (d.status != 0) return "";
  const fs::path file = ReportsFolder() / "MoveText.doc";
  MakeFolders(ReportsFolder());
  WriteFileAtomic(file, d.text);
  std::string text;
  bool comment = false;
  // Lines end in newlines up to and including "COMMENT:", and after it they are joined by spaces.
  // For example, "A", "COMMENT:", "x", "y" become "A\nCOMMENT:\nx y ".
  for (const std::string& line : SplitTextLines(ReadFileBytes(file))) {
    // The comment reads as one paragraph.
    text += line + (comment ? " " : "\n");
    if (line == "COMMENT:") comment = true;
  }
  return text;
}

SelectOutcome SelectMovementOK(int eventNo, const std::vector<MovementRow>& rows, int selected,
                               const MovementChoice& choice, MovementFilter filter) {
  // Refused stays unless a step changes it: a build message or a failed save leaves it.
  SelectOutcome outcome = SelectOutcome::Refused;
  Guarded("SetMovement", "modSelectMovement", Where::Module, [&] {
    BuiltMovement built;
    if (std::string problem = SetMovement(rows, selected, choice, built); !problem.empty()) {
      MsgBox(problem);
      return;
    }
    std::string confirm = ConfirmMovementText(built);
    if (const std::string warning = MovementMasterpointsWarning(Events(eventNo), built); !warning.empty())
      confirm += "\n\n" + warning;
    // No is the default button; any answer but Yes declines and leaves the event unchanged.
    if (MsgBox(confirm, Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) {
      outcome = SelectOutcome::Declined;
      return;
    }
    // The file keeps the old movement when the save fails; so does memory.
    if (!ChangeEvent(eventNo, "SetMovement", [&](EventRecord& e) { ApplyMovement(e, built); }, "modSelectMovement"))
      return;
    outcome = SelectOutcome::Stored;
    BMWriteLog("Movement Selected");
    StoreSelectMovementSettings(filter, choice.primeSwitch);
    // This follows ChangeEvent, because UpdateControlEvents takes this event's counts from
    // Events(eventNo).
    UpdateControlEvents(eventNo);
  });
  return outcome;
}

}  // namespace marvolt
