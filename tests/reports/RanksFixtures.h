#pragma once
// Events the ranks report tests share, with their results worked out by hand.
#include <string>

#include "shell/EventRecord.h"
#include "support/Builders.h"

namespace marvolt::test {

inline void Seat(EventRecord& r, int table, int round, int n, int s, int e, int w, int set = 1) {
  auto& slots = r.Seating[static_cast<std::size_t>(table)][static_cast<std::size_t>(round)];
  slots[1] = static_cast<uint8_t>(n);
  slots[2] = static_cast<uint8_t>(s);
  slots[3] = static_cast<uint8_t>(e);
  slots[4] = static_cast<uint8_t>(w);
  slots[5] = static_cast<uint8_t>(set);
}

// A club night of one section: 3 tables, 12 players "Player 1" .. "Player 12", boards 1-12,
// simple match points. Line r of every board seats r N, r + 3 S, r + 6 E, r + 9 W, and so does
// table r in round 1. Boards 1-11 score 420, 170, -100; board 12 420, -100, 170.
// Three results a board: top 4. Boards 1-11: line 1 NS 4 EW 0, line 2 NS 2 EW 2, line 3 NS 0
// EW 4; board 12: line 1 NS 4 EW 0, line 2 NS 0 EW 4, line 3 NS 2 EW 2. Out of 48:
//   1, 4   (line 1 NS)  48  100.00 %      7, 10  (line 1 EW)   0    0.00 %
//   2, 5   (line 2 NS)  22   45.83 %      8, 11  (line 2 EW)  26   54.17 %
//   3, 6   (line 3 NS)   2    4.17 %      9, 12  (line 3 EW)  46   95.83 %
// Ranks: 1, 4 =1; 9, 12 =3; 8, 11 =5; 2, 5 =7; 3, 6 =9; 7, 10 =11.
inline EventRecord ClubNight(int n, int kind = kKindOneWinner, const std::string& section = "A", int session = 1) {
  SectionSetup shape;
  shape.kind = kind;
  shape.tables = 3;
  shape.lastBoard = 12;
  shape.lines = 3;
  shape.namePlayers = true;
  shape.section = section;
  shape.session = session;
  shape.club = "Riverside";
  EventRecord r = OneSectionEvent(n, shape);
  r.SimpleMPs = true;
  r.BoardsPerSet = 1;
  for (int b = 1; b <= 12; ++b) {
    const int scores[3] = {420, b == 12 ? -100 : 170, b == 12 ? 170 : -100};
    for (int row = 1; row <= 3; ++row) r.Travellers[b][row].Score = static_cast<int16_t>(scores[row - 1]);
  }
  for (int table = 1; table <= 3; ++table) Seat(r, table, 1, table, table + 3, table + 6, table + 9);
  return r;
}

}  // namespace marvolt::test
