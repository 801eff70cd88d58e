/*
 * Turns a board's match-point tables and traveller lines into the texts the score screen shows,
 * and reads and writes the screen's check boxes and its last session and section through the
 * settings store. The scoring method picks both the info grid's third column and the result
 * headings. Line values are rounded half away from zero to two decimals before their trailing
 * zeros are cut. Player changes go through LineOf, so only an existing line of the board is
 * written, and only with one of the section's player numbers.
 */
#include "scoring/modScoreDisplay.h"

#include <cstdio>

#include "scoring/Rounding.h"
#include "scoring/modContracts.h"
#include "scoring/modScoreEntry.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {

bool IsCrossImps(int scoring) { return scoring >= kCrossImpsNF && scoring <= kCrossImpsQ; }
bool IsButlerOrAggregate(int scoring) { return scoring >= kButlerF && scoring <= kButler; }

// A value already rounded to 2 decimals, without trailing zeros: 9, 4.5, 3.67, -2. The rounded
// value may still be held as the Single nearest to it (3.5999999...), so it is written with two
// decimals, which gives back the decimal it stands for, and the zeros are cut.
std::string DecimalText(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string text = buffer;
  // Cutting trailing zeros stops at the point for whole numbers: "100.00" keeps "100." and the
  // dangling point is dropped on the next line.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  // A small negative value prints as "-0.00" and would otherwise end up as "-0".
  if (text == "-0") text = "0";
  return text;
}

TravellerRow* LineOf(EventRecord& section, int board, int row) {
  // A board not in play has a line count of 0, so every row is refused there.
  if (row < 1 || row > BoardLineCount(section, board)) return nullptr;
  return &section.Travellers[board][row];
}

constexpr const char* kScoring = "Scoring";

}  // namespace

BoardInfoTexts BoardInfoOf(const ScoringOptions& options, int board, const MatchPointTables& tables) {
  BoardInfoTexts info;
  info.Board = std::to_string(board);
  info.Vul = VulText(board);
  if (IsCrossImps(options.Scoring)) {
    info.ShowThird = false;
  } else if (IsButlerOrAggregate(options.Scoring)) {
    info.ThirdHeading = "NSDatum = " + std::to_string(tables.BoardDatum(board));
    info.ThirdValue = "EWDatum = " + std::to_string(tables.BoardDatumEW(board));
  } else {
    // Methods 0 and 1, and any code outside 0..7, show the top under the match-point variant.
    info.ThirdHeading = options.SimpleMPs ? "Simple MPs" : "Neuberg";
    info.ThirdValue = " Top = " + std::to_string(tables.BoardTop(board));
  }
  return info;
}

std::pair<std::string, std::string> ResultHeadings(int scoring) {
  switch (scoring) {
    case kCrossImpsNF: return {"NSXmpN", "EWXmpN"};
    case kCrossImpsF: return {"NSXmpF", "EWXmpF"};
    case kCrossImpsQ: return {"NSXmpQ", "EWXmpQ"};
    case kButlerF: return {"NSBmpF", "EWBmpF"};
    case kAggregate: return {"NS Agg", "EW Agg"};
    case kButler: return {"NSBmpN", "EWBmpM"};
    // Match points, US match points and any unknown code share these headings.
    default: return {"NS Mps", "EW Mps"};
  }
}

std::pair<std::string, std::string> LineValueTexts(const TravellerRow& line, LineValue value) {
  if (!IsResult(line.Score)) return {};
  // Each value is rounded half away from zero to 2 decimals first, since DecimalText expects a
  // value already at that precision.
  return {DecimalText(RoundHalfAwaySingle(value.NS, 2)), DecimalText(RoundHalfAwaySingle(value.EW, 2))};
}

std::string BoardNumberText(int board) {
  char buffer[16];
  // Zero-padded to two digits: 7 gives "07"; a three-digit number is written in full.
  std::snprintf(buffer, sizeof buffer, "%02d", board);
  return buffer;
}

std::string MissingScoresText(const EventRecord& section, int board) {
  // Only a mismatch of the counts can make this negative; like zero it gives a blank.
  int missing = BoardLineCount(section, board) - CountBoardResults(section, board);
  return missing > 0 ? std::to_string(missing) : std::string();
}

int SeatPlayer(const TravellerRow& line, Seat seat) {
  switch (seat) {
    case Seat::North: return line.North;
    case Seat::South: return line.South;
    case Seat::East: return line.East;
    case Seat::West: return line.West;
  }
  // Reached only for a Seat value outside the four enumerators.
  return 0;
}

bool SetLinePlayer(EventRecord& section, int board, int row, Seat seat, int player) {
  TravellerRow* line = LineOf(section, board, row);
  // The player must lie in 1 up to the lesser of the section's PlayerCount and kMaxPlayers; it is
  // then narrowed to the seat fields' uint8_t.
  if (!line || player < 1 || player > std::min<int>(section.PlayerCount, kMaxPlayers)) return false;
  auto p = static_cast<uint8_t>(player);
  switch (seat) {
    case Seat::North: line->North = p; break;
    case Seat::South: line->South = p; break;
    case Seat::East: line->East = p; break;
    case Seat::West: line->West = p; break;
  }
  return true;
}

std::string OverwritePlayerQuestion(int player) { return "Overwrite Pair " + std::to_string(player) + " ?"; }

ScoreScreenOptions ReadScoreScreenOptions() {
  ScoreScreenOptions o;
  // Each box is read under the same QRN settings and Scoring section that StoreScoreScreenOptions
  // writes, so the two must keep the same six keys.
  o.AutoBoard = ReadSettingBool("QRN", kScoring, "AutoBoard");
  o.Prompt = ReadSettingBool("QRN", kScoring, "Prompt");
  o.NoTrailZeros = ReadSettingBool("QRN", kScoring, "NoTrailZeros");
  o.OmitVulCheck = ReadSettingBool("QRN", kScoring, "OmitVulCheck");
  o.NSOrder = ReadSettingBool("QRN", kScoring, "NSOrder");
  o.UStyle = ReadSettingBool("QRN", kScoring, "UStyle");
  return o;
}

void StoreScoreScreenOptions(const ScoreScreenOptions& o) {
  WriteSettingBool("QRN", kScoring, "AutoBoard", o.AutoBoard);
  WriteSettingBool("QRN", kScoring, "Prompt", o.Prompt);
  WriteSettingBool("QRN", kScoring, "NoTrailZeros", o.NoTrailZeros);
  WriteSettingBool("QRN", kScoring, "OmitVulCheck", o.OmitVulCheck);
  WriteSettingBool("QRN", kScoring, "NSOrder", o.NSOrder);
  WriteSettingBool("QRN", kScoring, "UStyle", o.UStyle);
}

ScoreScreenChoice ReadScoreScreenChoice() {
  ScoreScreenChoice c;
  c.Session = ReadSettingInt("KV", "Scores", "Session", 0);
  c.Section = ReadSetting("KV", "Scores", "Section", "");
  return c;
}

void StoreScoreScreenChoice(const ScoreScreenChoice& c) {
  // The session number is stored as text and read back by ReadSettingInt.
  WriteSetting("KV", "Scores", "Session", std::to_string(c.Session));
  WriteSetting("KV", "Scores", "Section", c.Section);
}

}  // namespace marvolt
