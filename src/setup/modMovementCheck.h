#pragma once
// Measures how good an individual movement is: whether it can be played at all (no player seated
// twice in a round, nobody plays a board twice, no board over-played), whether partnerships repeat,
// how evenly players meet as opponents, sit out, and sit North-South, and whether every board is
// played equally often. The library tests, the movement check command and the movement editor
// all judge a movement by these numbers.
#include <string>

#include "setup/modMovements.h"

namespace marvolt {

struct MovementMeasures {
  int players = 0;          // the movement's players (its header)
  int seatedPlayers = 0;    // players who play at least one round
  int rounds = 0;
  int tables = 0;
  int sets = 0;
  std::string seatingProblem;  // a player seated twice in one round, or a number out of range
  std::string boardProblem;    // SetScoreArray's or CheckBoard's message
  int partnerRepeats = 0;      // pairs that partner more than once
  int partnerPairs = 0;        // pairs that partner at least once
  bool complete = false;       // every pair partners exactly once
  int opponentMin = 0, opponentMax = 0;  // opponent meetings over every pair of players
  int sitOutMin = 0, sitOutMax = 0;      // rounds a player does not play
  int playsMin = 0, playsMax = 0;        // plays of each board (lowest board 1)
  int nsEwImbalance = 0;       // the largest difference between a player's N-S and E-W rounds
  bool fixedDirections = false;  // every player keeps one compass seat for the session

  // The rules no movement may break: a clean seating, CheckBoard and SetScoreArray passing, no
  // partnership played twice, every board played equally often and at least once, and every
  // player of the header playing.
  bool Playable() const { return seatingProblem.empty() && boardProblem.empty(); }
  bool MeetsRequired() const { return RequiredProblem().empty(); }
  // The first required rule broken, in words, or "".
  std::string RequiredProblem() const;
};

MovementMeasures MeasureMovement(const Movement& m);

// One line of measures for listings: the heading, then one row per movement (CSV).
std::string MovementMeasuresHeading();
std::string MovementMeasuresLine(const std::string& label, const Movement& m, const MovementMeasures& x);
// The row of a movement that cannot be measured at all (it cannot even be read): its label and the
// reason in the "Required" column, every measure empty.
std::string MovementProblemLine(const std::string& label, const std::string& problem);

}  // namespace marvolt
