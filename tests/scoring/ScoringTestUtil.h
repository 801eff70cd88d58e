#pragma once
// Small events for scoring tests: section records with chosen scores on chosen boards.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "scoring/modMatchPoints.h"
#include "shell/EventRecord.h"

namespace marvolt::test {

// Fills board b of a section with one line per score; line r is played by players r (N),
// r + 25 (S), r + 50 (E) and r + 75 (W).
inline void SetScores(EventRecord& r, int b, const std::vector<int>& scores) {
  r.BoardRows[b] = static_cast<int16_t>(scores.size());
  int row = 0;
  for (int s : scores) {
    TravellerRow& t = r.Travellers[b][++row];
    t = TravellerRow{};
    t.North = static_cast<uint8_t>(row);
    t.South = static_cast<uint8_t>(row + 25);
    t.East = static_cast<uint8_t>(row + 50);
    t.West = static_cast<uint8_t>(row + 75);
    t.Score = static_cast<int16_t>(s);
  }
}

// A section "A" of boards 1..lastBoard with `lines` lines each and nothing entered yet; line r
// is played by players r (N), r + lines (S), r + 2 lines (E) and r + 3 lines (W).
inline EventRecord UnscoredSection(int lastBoard, int lines) {
  EventRecord r;
  r.SectionName = "A";
  r.FirstBoard = 1;
  r.LastBoard = static_cast<uint8_t>(lastBoard);
  for (int b = 1; b <= lastBoard; ++b) {
    r.BoardRows[b] = static_cast<int16_t>(lines);
    for (int row = 1; row <= lines; ++row) {
      TravellerRow& t = r.Travellers[b][row];
      t.North = static_cast<uint8_t>(row);
      t.South = static_cast<uint8_t>(row + lines);
      t.East = static_cast<uint8_t>(row + 2 * lines);
      t.West = static_cast<uint8_t>(row + 3 * lines);
      t.Score = kScoreNoResult;
    }
  }
  return r;
}

// The sections of one test event, as event numbers 1, 2, ... in a view.
struct Field {
  std::vector<std::unique_ptr<EventRecord>> sections;
  ScoringOptions options;

  EventRecord& AddSection(int lastBoard = 2) {
    auto r = std::make_unique<EventRecord>();
    r->FirstBoard = 1;
    r->LastBoard = static_cast<uint8_t>(lastBoard);
    r->SectionName = std::string(1, static_cast<char>('A' + sections.size()));
    sections.push_back(std::move(r));
    return *sections.back();
  }
  EventRecord& Section(int e) { return *sections[static_cast<std::size_t>(e - 1)]; }

  ScoringView View() const {
    ScoringView v;
    v.Options = options;
    for (std::size_t i = 0; i < sections.size(); ++i)
      v.Sections.push_back({static_cast<int>(i + 1), sections[i].get()});
    return v;
  }
};

// Line values are Singles; expected values are the decimals worked out by hand.
inline void ExpectLine(const MatchPointTables& t, int e, int b, int r, double ns, double ew) {
  LineValue v = t.LineResults(e, b, r);
  EXPECT_EQ(v.NS, static_cast<float>(ns)) << "NS of event " << e << " board " << b << " line " << r;
  EXPECT_EQ(v.EW, static_cast<float>(ew)) << "EW of event " << e << " board " << b << " line " << r;
}

struct ExpectedRow {
  double score, weight, ns, ew, count;
};

inline void ExpectTable(const MatchPointTables& t, int b, std::initializer_list<ExpectedRow> rows) {
  const std::vector<FreqRow>& table = t.FreqTable(b);
  ASSERT_EQ(table.size(), rows.size()) << "rows of board " << b;
  std::size_t k = 0;
  for (const ExpectedRow& e : rows) {
    const FreqRow& r = table[k++];
    EXPECT_EQ(r.Score, static_cast<float>(e.score)) << "row " << k;
    EXPECT_EQ(r.Weight, static_cast<float>(e.weight)) << "row " << k;
    EXPECT_EQ(r.NSResult, static_cast<float>(e.ns)) << "row " << k;
    EXPECT_EQ(r.EWResult, static_cast<float>(e.ew)) << "row " << k;
    EXPECT_EQ(r.Count, static_cast<float>(e.count)) << "row " << k;
  }
}

}  // namespace marvolt::test
