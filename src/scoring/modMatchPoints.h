#pragma once
// Match-pointing of one board over every section of a session: the field size, the board's top,
// its frequency table, the Butler datums, and a North-South and an East-West value for every
// traveller line under the event's scoring method (match points, US match points, three kinds of
// cross-IMPs, Butler, aggregate), with fouled boards, assigned percentages and weighted scores.
//
// Nothing here is stored in the events file: every value is recomputed from the traveller lines
// whenever it is needed, and the records are only read.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/EventRecord.h"
#include "shell/modEvents.h"

namespace marvolt {

enum ScoringMethod : int {
  kPairs = 0,
  kUSPairs = 1,
  kCrossImpsNF = 2,
  kCrossImpsF = 3,
  kCrossImpsQ = 4,
  kButlerF = 5,
  kAggregate = 6,
  kButler = 7,
};

inline constexpr int kMaxFreqRows = 205;
// A frequency-table value that does not apply: the two sides' tables differ (weighted scores
// counting for one side only).
inline constexpr float kNotApplicable = 9999;

// The kinds of score codes of a traveller line.
inline bool IsOrdinaryScore(int s) { return s >= -7600 && s <= 7600; }
inline bool IsFouledScore(int s) { return s >= -27600 && s <= -12400; }
inline bool IsWeightedScore(int s) { return s >= 8001 && s <= 8000 + kMaxSplitSlots; }
inline bool IsPercentageScore(int s) { return s >= 10000 && s <= 19999; }
inline bool IsResult(int s) { return s != kScoreNoResult; }

struct FreqRow {
  float Score = 0;
  float Weight = 0;
  float NSResult = 0;
  float EWResult = 0;
  float Count = 0;
};

struct LineValue {
  float NS = 0;
  float EW = 0;
};

struct ScoringOptions {
  int Scoring = kPairs;   // 0..7; anything else scores as match points
  bool SimpleMPs = false;
  int ButlerDrops = 0;    // 0..5; anything else drops 12.5 %
};
ScoringOptions ScoringOptionsOf(const EventRecord& r);

// What one board is scored over: the sections of the current session in list order, and, for
// the field size, the sections of every session of the event (empty: the current session only).
struct ScoringView {
  ScoringOptions Options;
  std::vector<SectionRef> Sections;
  std::vector<std::vector<SectionRef>> Sessions;
  // The field size when it has been counted already (scoring every board in turn counts it once);
  // -1: SetMatchPoints counts it.
  int KnownFieldSize = -1;
};

// The open event as the screens see it: the sections its component list now holds (one session
// of a multisession event) and every session's sections from the full list.
ScoringView OpenEventView();
// Session s of event n (loaded), without narrowing its record; s = 0 takes the component list
// as it stands.
ScoringView EventView(int n, int session);

// The number of traveller lines of board b that a section plays (0 when the board is not in
// play there); the record's counts are range-checked.
int BoardLineCount(const EventRecord& r, int b);

// The results of the latest computation of every board.
class MatchPointTables {
 public:
  MatchPointTables();
  // The event's field size F: the largest number of results on any one board.
  int FieldSize = 0;
  int16_t BoardTop(int b) const;
  int16_t BoardDatum(int b) const;
  int16_t BoardDatumEW(int b) const;
  // Rows in table order: fouled results, ordinary scores from the highest down, percentage lines.
  const std::vector<FreqRow>& FreqTable(int b) const;
  // The values of line r of board b of component event e; 0 and 0 for a line without a result.
  LineValue LineResults(int e, int b, int r) const;

  // Written by SetMatchPoints.
  void SetBoard(int b, int16_t top, int16_t datum, int16_t datumEW);
  std::vector<FreqRow>& Table(int b);
  LineValue& Line(int e, int b, int r);
  void ClearBoard(int e, int b);

 private:
  using EventLines = std::array<std::array<LineValue, kMaxRows + 1>, kMaxBoards + 1>;
  std::array<int16_t, kMaxBoards + 1> top_{}, datum_{}, datumEW_{};
  std::array<std::vector<FreqRow>, kMaxBoards + 1> freq_;
  std::array<std::unique_ptr<EventLines>, kMaxEvents + 1> lines_;
};

// The program's tables, filled by SetMatchPoints(b).
MatchPointTables& MatchPoints();

// The largest number of results on any board number, counted over the sections of one session,
// over every session of the view.
int FieldSize(const ScoringView& view);

// Scores board b of the view into out. Returns false when the board has more different scores
// than its table can hold (the message is shown and what was computed is kept) or b is not a
// board number.
bool SetMatchPoints(const ScoringView& view, int b, MatchPointTables& out);
// Scores board b of the open event into MatchPoints(); failures are reported.
bool SetMatchPoints(int b);

// The Butler datum of the table's rows from firstRow (0-based) on, by their Weight and Score.
int FormDatum(const std::vector<FreqRow>& table, std::size_t firstRow, int butlerDrops);

// IMPs for a score difference on the WBF scale, with the difference's sign.
int Imps(int difference);

// Percentages for North-South and East-West of a result in a small group (count 1 to 3) that is
// scored apart from the field; value and top on the full match-point scale (2 per result beaten).
struct FoulPercents {
  int NS = 0;
  int EW = 0;
};
FoulPercents FoulBoardMPs(int count, double value, double top, int fieldSize);

// Over every session and section of the open event: the traveller lines the movement expects and
// those that hold a result.
struct ReceivedScores {
  int Expected = 0;
  int Received = 0;
};
ReceivedScores SetReceivedScores(const std::vector<SectionRef>& sections);
ReceivedScores SetReceivedScores();

}  // namespace marvolt
