#pragma once
// Events the ranks report tests share, with their results worked out by hand.
#include <string>

#include "shell/EventRecord.h"
#include "shell/modEvents.h"
#include "support/Builders.h"

namespace marvolt::test {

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
  for (int table = 1; table <= 3; ++table) SeatTable(r, table, 1, table, table + 3, table + 6, table + 9);
  return r;
}

// A multisession event 10 of one section a session (events 1 and 2, 8 players each, boards 1-2,
// simple match points). Session 1: board 1 420 against 170 (line 1 NS 2 EW 0, line 2 NS 0 EW 2),
// board 2 100 and 100 (1 each): players 1, 2 and 7, 8 score 3, the others 1. The line movement
// takes session-1 players 1-4 to session-2 indices 5-8 and 5-8 to 1-4. Session 2: board 1 -100
// against 50 (line 1 NS 0 EW 2, line 2 NS 2 EW 0), board 2 200 and 200 (1 each): indices 1, 2
// (overall 5, 6) and 7, 8 (overall 3, 4) score 1, indices 3, 4 (overall 7, 8) and 5, 6 (overall
// 1, 2) 3. Written to the events file and loaded. Overall: 1, 2, 7, 8 score 3 + 3 = 6; 3, 4, 5, 6 score 1 + 1 = 2.
inline void TwoSessions() {
  for (int e = 1; e <= 2; ++e) {
    SectionSetup shape;
    shape.tables = 2;
    shape.rounds = 1;
    shape.lastBoard = 2;
    shape.session = e;
    shape.section = e == 1 ? "A" : "B";
    shape.namePlayers = true;
    shape.club = "Riverside";
    EventRecord& r = PutSection(e, shape);
    r.BoardsPerSet = 2;
    r.SimpleMPs = true;
    SeatTable(r, 1, 1, 1, 2, 3, 4);
    SeatTable(r, 2, 1, 5, 6, 7, 8);
    const int scores[2][2][2] = {{{420, 170}, {100, 100}}, {{-100, 50}, {200, 200}}};
    for (int b = 1; b <= 2; ++b) {
      r.BoardRows[b] = 2;
      for (int row = 1; row <= 2; ++row) {
        TravellerRow& line = r.Travellers[b][row];
        const int base = row == 1 ? 0 : 4;
        line.North = static_cast<uint8_t>(base + 1);
        line.South = static_cast<uint8_t>(base + 2);
        line.East = static_cast<uint8_t>(base + 3);
        line.West = static_cast<uint8_t>(base + 4);
        line.Score = static_cast<int16_t>(scores[e - 1][b - 1][row - 1]);
      }
    }
  }
  Events(1).LinkRows[1] = {1, 1, 4, 1, 5, 8};
  Events(1).LinkRows[2] = {1, 5, 8, 1, 1, 4};
  Events(1).LinkSaved = true;
  EventRecord& c = PutControlEvent(10, kKindMultiSession, {1, 2}, 2);
  c.EventName = "Two Nights";
  c.EventDate = "07/03/2026";
  c.PlayerCount = 8;
  c.SimpleMPs = true;
  c.LinkSaved = true;
  c.LastBoard = 2;
  c.FirstBoard = 1;
  c.OneWinnerOverride = true;
  for (int e : {1, 2, 10}) Store().WriteSlots({{e, EncodeEventRecord(Events(e))}});
  LoadEvent(10);
}

}  // namespace marvolt::test
