#pragma once
// Weighted scores: a traveller line whose result is made of up to five bridge scores, each
// counting for a percentage and for North-South, East-West or both. The parts live in one of
// the five SplitScores slots of the section's record; the line's Score is 8000 + the slot.
#include <array>
#include <string>

#include "shell/EventRecord.h"

namespace marvolt {

// One line of the "Weighted Scores" box: the texts of cboPercent, txtAssignedScore and
// cboNSEWScore.
struct WeightedBoxLine {
  std::string Percent;  // "0", "5", ..., "100"
  std::string Score;    // a North-South score
  std::string Side;     // "Both", "NS" or "EW"
};

struct WeightedBox {
  std::array<WeightedBoxLine, 6> Lines{};  // 1..5
};

struct SplitScoreOutcome {
  bool OK = false;
  std::string Text;  // "8001".."8005", or the message that refused the box
};

// Makes a weighted score for line row of board from the box: checks each complete box line
// (legal score, both sides' percentages adding up to 100), frees the line's old slot and takes
// the lowest free one.
SplitScoreOutcome SplitScoreSet(EventRecord& section, int board, int row, const WeightedBox& box);

// Fills the box from the line's slot. Returns the message to show when the line has none.
std::string SplitScoreShow(const EventRecord& section, int board, int row, WeightedBox& box);

// Frees the line's slot, if it has one.
void SplitScoreDelete(EventRecord& section, int board, int row);

}  // namespace marvolt
