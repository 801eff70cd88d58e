#include "scoring/modSplitScores.h"

#include <cctype>
#include <optional>

#include "scoring/modContracts.h"
#include "scoring/modScoreEntry.h"
#include "platform/text.h"

namespace marvolt {

namespace {

struct BoxPart {
  int percent;
  double score;
  std::string side;  // "Both", "NS" or "EW"
};

// A box line is complete when a percentage and a side are chosen and the score is a number.
std::optional<BoxPart> CompleteLine(const WeightedBoxLine& line) {
  std::string pct = TrimSpaces(line.Percent);
  // The percentage must be one to three digits, so "100" passes this check and "101" is refused
  // further down. A sign, a space inside the text or a decimal point makes the line incomplete
  // rather than illegal.
  if (pct.empty() || pct.size() > 3) return std::nullopt;
  int percent = 0;
  for (char c : pct) {
    if (c < '0' || c > '9') return std::nullopt;
    percent = percent * 10 + (c - '0');
  }
  if (percent > 100) return std::nullopt;
  // The side is matched after trimming and upper-casing, so "both" or " ns" are accepted. "BOTH"
  // is turned back into "Both", the same spelling SplitScoreShow writes.
  std::string side = Upper(TrimSpaces(line.Side));
  if (side == "BOTH") {
    side = "Both";
  } else if (side != "NS" && side != "EW") {
    return std::nullopt;
  }
  std::optional<double> score = ParseScoreNumber(TrimSpaces(line.Score));
  if (!score) return std::nullopt;
  return BoxPart{percent, *score, side};
}

std::string PadSide(const std::string& side) {
  std::string s = side;
  s.resize(4, ' ');
  return s;
}

bool ValidLine(int board, int row) { return board >= 1 && board <= kMaxBoards && row >= 1 && row <= kMaxRows; }

}  // namespace

SplitScoreOutcome SplitScoreSet(EventRecord& section, int board, int row, const WeightedBox& box) {
  if (!ValidLine(board, row)) return {false, "Illegal Score"};
  // Index 0 is unused, so that parts[k] lines up with box.Lines[k] for k from 1 to 5.
  std::array<std::optional<BoxPart>, 6> parts;
  int nsTotal = 0, ewTotal = 0;
  for (int k = 1; k <= 5; ++k) {
    parts[k] = CompleteLine(box.Lines[k]);
    if (!parts[k]) continue;
    if (!Legal(parts[k]->score, board, false)) return {false, "Illegal Score"};
    // "Both" counts toward both totals. For example, 50 Both plus 50 NS plus 50 EW gives 100 on
    // each side and is accepted.
    if (parts[k]->side != "EW") nsTotal += parts[k]->percent;
    if (parts[k]->side != "NS") ewTotal += parts[k]->percent;
  }
  if (nsTotal != 100 || ewTotal != 100)
    return {false, "Please assign NS/EW Percents to 100% in the Weighted Scores box"};

  // The old slot is freed only after every check has passed, so a refused box leaves the line's
  // existing weighted score in place. Freeing it first lets the replacement reuse that slot.
  SplitScoreDelete(section, board, row);
  int slot = 0;
  for (int i = 1; i <= kMaxSplitSlots && slot == 0; ++i)
    if (section.SplitScores[i].InUse == 0) slot = i;
  if (slot == 0) return {false, "Maximum of 5 artificial scores"};

  SplitScore& s = section.SplitScores[slot];
  for (int k = 1; k <= 5; ++k) {
    SplitItem& item = s.Items[k];
    if (parts[k]) {
      item.Percent = static_cast<uint8_t>(parts[k]->percent);
      // The conversion to int16_t drops any fractional part of the typed score.
      item.Score = static_cast<int16_t>(parts[k]->score);
      // Sides are stored padded to four characters ("NS" becomes "NS  "). SplitScoreShow trims
      // them back.
      item.Side = PadSide(parts[k]->side);
    } else {
      // Unused lines are stored as zero percent with a blank side. SplitScoreShow shows them as an
      // empty score with "Both".
      item = SplitItem{0, 0, PadSide("")};
    }
  }
  s.Board = static_cast<uint8_t>(board);
  s.Row = static_cast<uint8_t>(row);
  // Any nonzero value marks the slot as taken; this code writes -1.
  s.InUse = -1;
  // For example, slot 3 gives "8003", the score code the line is meant to hold.
  return {true, std::to_string(8000 + slot)};
}

std::string SplitScoreShow(const EventRecord& section, int board, int row, WeightedBox& box) {
  for (int i = 1; i <= kMaxSplitSlots; ++i) {
    const SplitScore& s = section.SplitScores[i];
    if (s.InUse == 0 || s.Board != board || s.Row != row) continue;
    for (int k = 1; k <= 5; ++k) {
      const SplitItem& item = s.Items[k];
      WeightedBoxLine& line = box.Lines[k];
      line.Percent = std::to_string(item.Percent);
      if (item.Percent != 0) {
        line.Score = std::to_string(item.Score);
        line.Side = TrimSpaces(item.Side);
      } else {
        line.Score.clear();
        line.Side = "Both";
      }
    }
    // An empty message means the line's slot was found and the box was filled.
    return {};
  }
  return "This is not an Assigned Score";
}

void SplitScoreDelete(EventRecord& section, int board, int row) {
  for (int i = 1; i <= kMaxSplitSlots; ++i) {
    SplitScore& s = section.SplitScores[i];
    if (s.InUse != 0 && s.Board == board && s.Row == row) {
      s.InUse = 0;
      return;
    }
  }
}

}  // namespace marvolt
