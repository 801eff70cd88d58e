/*
 * Turns an individual movement's seating into the numbers by which it is judged, and writes them
 * as CSV rows. MeasureMovement first rejects a header or seat beyond the movement's limits. It
 * then walks every round and table once, stopping at the first player seated twice in a round, and
 * counts partnerships, opponent meetings, rounds played, North-South against East-West rounds,
 * compass seats and board plays. Only tables with all four seats and a set filled are counted. It
 * then builds the board plays with SetScoreArray, checks them with CheckMovementBoards and folds
 * the counts into minimums and maximums, which RequiredProblem and MovementMeasuresLine read.
 */
#include "setup/modMovementCheck.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/text.h"

namespace marvolt {

// The rules are tested in a fixed order and only the first broken one is reported, so a seating or
// board problem hides the counts that follow it.
std::string MovementMeasures::RequiredProblem() const {
  if (!seatingProblem.empty()) return seatingProblem;
  if (!boardProblem.empty()) return boardProblem;
  if (partnerRepeats > 0) return std::to_string(partnerRepeats) + " partnerships are played more than once";
  if (playsMin != playsMax)
    return "boards are played from " + std::to_string(playsMin) + " to " + std::to_string(playsMax) + " times";
  // A card on which nobody plays, or which names players who never sit down at a playing table
  // (a header of 12 players over an 8-player card), gives results for players who had none.
  if (playsMax == 0) return "no board is played";
  if (seatedPlayers < players)
    return std::to_string(players - seatedPlayers) + " of the " + std::to_string(players) +
           " players never play a board";
  return "";
}

MovementMeasures MeasureMovement(const Movement& m) {
  MovementMeasures x;
  x.players = m.players;
  x.rounds = m.rounds;
  x.tables = m.tables;
  x.sets = m.Sets();
  // On a limits problem every count below stays zero, since player and set numbers above the
  // header would index past the vectors sized from it.
  if (!MovementLimitsProblem(m).empty()) {
    x.seatingProblem = MovementLimitsProblem(m);
    return x;
  }
  const int P = m.players;
  // Pair counts in one square table indexed by the lower and the higher player number.
  std::vector<int> partner((P + 1) * (P + 1), 0), opponent((P + 1) * (P + 1), 0);
  std::vector<int> played(P + 1, 0), ns(P + 1, 0), ew(P + 1, 0), seatOf(P + 1, 0);
  std::vector<bool> oneSeat(P + 1, true);
  // Plays of each board, counted here because building the board plays stops at a board's 26th.
  std::vector<int> boardPlays(m.boards + 1, 0);
  // Only the upper triangle is used: players 3 and 5 of 8 both map to 3 * 9 + 5 = 32, whichever
  // order they are passed in.
  auto pair = [P](std::vector<int>& v, int a, int b) -> int& { return v[std::min(a, b) * (P + 1) + std::max(a, b)]; };

  for (int r = 1; r <= m.rounds && x.seatingProblem.empty(); ++r) {
    std::vector<int> seenAt(P + 1, 0);
    for (int t = 1; t <= m.tables; ++t) {
      int p[5] = {0};
      for (int s = kSlotNorth; s <= kSlotWest; ++s) {
        p[s] = m.Seat(s, r, t);
        if (p[s] == 0) continue;
        // seenAt holds the table where the player already sat this round; 0 means not yet seated,
        // which works because tables are numbered from 1.
        if (seenAt[p[s]] != 0) {
          x.seatingProblem = "Player " + std::to_string(p[s]) + " is seated twice in round " + std::to_string(r);
          break;
        }
        seenAt[p[s]] = t;
      }
      if (!x.seatingProblem.empty()) break;
      // A table with an empty seat or no set still had its players checked for duplicates above,
      // but adds nothing to any count.
      if (p[1] == 0 || p[2] == 0 || p[3] == 0 || p[4] == 0 || m.Seat(kSlotSet, r, t) == 0) continue;
      const int set = m.Seat(kSlotSet, r, t);
      for (int b = FirstBoardOfSet(set, m.boardsPerSet, 1); b <= LastBoardOfSet(set, m.boardsPerSet, 1); ++b)
        ++boardPlays[b];
      ++pair(partner, p[kSlotNorth], p[kSlotSouth]);
      ++pair(partner, p[kSlotEast], p[kSlotWest]);
      // Each of the two North-South players meets each East-West player, so one table adds four
      // opponent meetings.
      for (int a : {p[kSlotNorth], p[kSlotSouth]})
        for (int b : {p[kSlotEast], p[kSlotWest]}) ++pair(opponent, a, b);
      for (int s = kSlotNorth; s <= kSlotWest; ++s) {
        const int q = p[s];
        ++played[q];
        ((s == kSlotNorth || s == kSlotSouth) ? ns : ew)[q]++;
        // seatOf keeps the first compass slot a player took; any later round in another slot
        // clears that player's fixed direction.
        if (seatOf[q] == 0) seatOf[q] = s;
        else if (seatOf[q] != s) oneSeat[q] = false;
      }
    }
  }
  if (!x.seatingProblem.empty()) return x;

  BoardPlays plays;
  x.boardProblem = SetScoreArray(m, 1, plays);
  if (x.boardProblem.empty()) x.boardProblem = CheckMovementBoards(m, 1, plays);
  // Starts high so the first board lowers it; it is set back to 0 when there are no boards.
  x.playsMin = 1 << 30;
  for (int b = 1; b <= m.boards; ++b) {
    const int n = boardPlays[b];
    x.playsMin = std::min(x.playsMin, n);
    x.playsMax = std::max(x.playsMax, n);
  }
  if (m.boards < 1) x.playsMin = 0;

  // With fewer than two players there is no pair, so the movement is not complete and the opponent
  // minimum is 0 rather than the starting value.
  x.complete = P >= 2;
  x.opponentMin = P >= 2 ? 1 << 30 : 0;
  for (int a = 1; a <= P; ++a)
    for (int b = a + 1; b <= P; ++b) {
      const int pc = pair(partner, a, b), oc = pair(opponent, a, b);
      if (pc > 1) ++x.partnerRepeats;
      if (pc > 0) ++x.partnerPairs;
      if (pc != 1) x.complete = false;
      x.opponentMin = std::min(x.opponentMin, oc);
      x.opponentMax = std::max(x.opponentMax, oc);
    }
  x.sitOutMin = 1 << 30;
  x.fixedDirections = true;
  for (int q = 1; q <= P; ++q) {
    if (played[q] > 0) ++x.seatedPlayers;
    // Example: 7 rounds and a player seated in 6 of them gives 1 sit-out for that player.
    x.sitOutMin = std::min(x.sitOutMin, m.rounds - played[q]);
    x.sitOutMax = std::max(x.sitOutMax, m.rounds - played[q]);
    x.nsEwImbalance = std::max(x.nsEwImbalance, std::abs(ns[q] - ew[q]));
    if (!oneSeat[q]) x.fixedDirections = false;
  }
  if (P < 1) x.sitOutMin = 0;
  return x;
}

std::string MovementMeasuresHeading() {
  return "Movement,Players,Type,Tables,Rounds,Boards,Sets,Required,Partner repeats,Complete,Opponents min,"
         "Opponents max,Sit-outs min,Sit-outs max,Plays min,Plays max,NS-EW imbalance,Fixed directions";
}

std::string MovementProblemLine(const std::string& label, const std::string& problem) {
  // The label, six empty columns, the problem under Required, then ten empty columns: the
  // heading's 18 columns.
  return CsvField(label) + ",,,,,,," + CsvField(problem) + ",,,,,,,,,,";
}

std::string MovementMeasuresLine(const std::string& label, const Movement& m, const MovementMeasures& x) {
  std::string problem = x.RequiredProblem();
  std::string required = CsvField(problem.empty() ? "OK" : problem);
  auto n = [](int v) { return std::to_string(v); };
  // Type 3 shows as I-1 and type 4 as I-4; any other type is printed as its number.
  return CsvField(label) + "," + n(m.players) + "," + (m.type == 3 ? "I-1" : m.type == 4 ? "I-4" : n(m.type)) + "," +
         n(m.tables) + "," + n(m.rounds) + "," + n(m.boards) + "," + n(x.sets) + "," + required + "," +
         n(x.partnerRepeats) + "," + (x.complete ? "Y" : "N") + "," + n(x.opponentMin) + "," + n(x.opponentMax) +
         "," + n(x.sitOutMin) + "," + n(x.sitOutMax) + "," + n(x.playsMin) + "," + n(x.playsMax) + "," +
         n(x.nsEwImbalance) + "," + (x.fixedDirections ? "Y" : "N");
}

}  // namespace marvolt
