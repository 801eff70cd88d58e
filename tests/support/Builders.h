#pragma once
// Builders shared by the test programs: a one-section event and players in the player database.
#include <string>
#include <vector>

#include "shell/EventRecord.h"

namespace marvolt::test {

// Seats players n, s, e, w at a table in a round, playing board set `set` (0: the table sits out).
inline void SeatTable(EventRecord& r, int table, int round, int n, int s, int e, int w, int set = 1) {
  auto& seats = r.Seating[static_cast<std::size_t>(table)][static_cast<std::size_t>(round)];
  seats[1] = static_cast<uint8_t>(n);
  seats[2] = static_cast<uint8_t>(s);
  seats[3] = static_cast<uint8_t>(e);
  seats[4] = static_cast<uint8_t>(w);
  seats[5] = static_cast<uint8_t>(set);
}

// What a one-section event holds; every field has the value most tests want.
struct SectionSetup {
  std::string eventName = "Club Night";
  std::string date = "07/03/2026";
  std::string section = "A";
  std::string club;
  int kind = kKindOneWinner;
  int session = 1;
  int tables = 3;
  int players = 0;  // 0: four a table
  int rounds = 7;
  int lastBoard = 21;
  // Traveller lines of every board with nothing entered yet (0: none); line r is played by
  // players r (N), r + lines (S), r + 2 lines (E) and r + 3 lines (W).
  int lines = 0;
  // Name every player "Player p".
  bool namePlayers = false;
};

// Event n as a one-section event that lists itself as its only component.
EventRecord OneSectionEvent(int n, const SectionSetup& shape = {});
// The same event written straight to slot n of the events file (Events(n) is not touched).
void WriteSection(int n, const SectionSetup& shape = {});
// The same event put into Events(n) without saving it; returns the record.
EventRecord& PutSection(int n, const SectionSetup& shape = {});

// Event n as a control event (multi-section or multisession kind) listing the given section
// events, put into Events(n) without saving; the sections themselves are the caller's.
EventRecord& PutControlEvent(int n, int kind, const std::vector<int>& sections, int sessionCount = 1);

// A player added to the player database; returns the player's PID.
struct PlayerFields {
  std::string first;
  std::string surname;
  std::string number;  // national membership number
  std::string tag;
  std::string clubMember = "Y";
  std::string partner;
};
int AddPlayer(const PlayerFields& shape);

// A PBN deal file of `boards` boards that the double-dummy solver settles at once: each hand
// holds one whole suit, the suits dealt round the table in a different order on every board
// (board 1: North spades, East hearts, South diamonds, West clubs).
std::string OneSuitDealsPbn(int boards);

}  // namespace marvolt::test
