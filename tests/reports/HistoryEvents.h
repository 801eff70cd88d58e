#pragma once
// Small scored events for the history, line-up, movement and ticket reports.
#include <string>

#include "setup/modProperties.h"
#include "shell/EventRecord.h"
#include "shell/modEvents.h"
#include "support/Builders.h"

namespace marvolt::test {

inline void SetLine(EventRecord& r, int b, int row, int n, int s, int e, int w, int score) {
  if (r.BoardRows[b] < row) r.BoardRows[b] = static_cast<int16_t>(row);
  TravellerRow& t = r.Travellers[b][row];
  t = TravellerRow{};
  t.North = static_cast<uint8_t>(n);
  t.South = static_cast<uint8_t>(s);
  t.East = static_cast<uint8_t>(e);
  t.West = static_cast<uint8_t>(w);
  t.Score = static_cast<int16_t>(score);
}

// Event n: one section of 2 tables, 8 players, 2 rounds of 2 boards (boards 1-4).
//   Round 1: table 1 seats 1 N, 2 S, 3 E, 4 W on boards 1-2; table 2 seats 5, 6, 7, 8 on 3-4.
//   Round 2: table 1 seats 1, 3, 2, 4 on boards 3-4;         table 2 seats 5, 7, 6, 8 on 1-2.
// Boards 1 and 2: 420 by 1-2 against 170 by 5-7; boards 3 and 4: 100 by 1-3 against 50 by 5-6.
// Each board has a top of 2: 1 and 8 score 8 of 8 (rank 1), 2, 3, 6 and 7 score 4 (rank 3),
// 4 and 5 score 0 (rank 7). With scored false every line is entered but has no result yet.
inline EventRecord& PutHistoryEvent(int n, const std::string& section = "A", bool scored = true) {
  SectionSetup shape;
  shape.club = "Oakfield";
  shape.section = section;
  shape.tables = 2;
  shape.rounds = 2;
  shape.lastBoard = 4;
  EventRecord& r = PutSection(n, shape);
  r.BoardsPerSet = 2;
  SeatTable(r, 1, 1, 1, 2, 3, 4, 1);
  SeatTable(r, 2, 1, 5, 6, 7, 8, 2);
  SeatTable(r, 1, 2, 1, 3, 2, 4, 2);
  SeatTable(r, 2, 2, 5, 7, 6, 8, 1);
  for (int b = 1; b <= 4; ++b) {
    const bool first = b <= 2;
    const int high = scored ? (first ? 420 : 100) : kScoreNoResult;
    const int low = scored ? (first ? 170 : 50) : kScoreNoResult;
    if (first) {
      SetLine(r, b, 1, 1, 2, 3, 4, high);
      SetLine(r, b, 2, 5, 7, 6, 8, low);
    } else {
      SetLine(r, b, 1, 5, 6, 7, 8, low);
      SetLine(r, b, 2, 1, 3, 2, 4, high);
    }
  }
  const char* names[] = {"",         "John Smith", "Ann Goldsmith", "Bob Jones", "Cy Young",
                         "Di Brown", "Ed Green",   "Flo White",     "Guy Black"};
  for (int p = 1; p <= 8; ++p) r.PlayerNames[p] = names[p];
  return r;
}

// Event 10: two sessions of event 1 (section A, session 1) and event 2 (section B, session 2),
// both shaped as PutHistoryEvent. The line movement sends session 1's players 1-4 to 5-8 and 5-8
// to 1-4, so overall player 1 plays session 2 as index 5 (and ranks 7 there), overall 5 as 1.
inline EventRecord& PutTwoSessionHistory() {
  PutHistoryEvent(1, "A");
  EventRecord& two = PutHistoryEvent(2, "B");
  two.SessionNo = 2;
  Events(1).LinkRows[1] = {1, 1, 4, 1, 5, 8};
  Events(1).LinkRows[2] = {1, 5, 8, 1, 1, 4};
  Events(1).LinkSaved = true;
  EventRecord& c = PutControlEvent(10, kKindMultiSession, {1, 2}, 2);
  c.EventName = "Pairs Cup";
  c.EventDate = "07/03/2026";
  c.ClubName = "Oakfield";
  c.PlayerCount = 8;
  c.LinkSaved = true;
  return c;
}

}  // namespace marvolt::test
