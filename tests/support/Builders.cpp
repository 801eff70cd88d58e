/*
 * Builds records and players for the tests. OneSectionEvent fills a single-section event from a
 * SectionSetup. WriteSection encodes that record straight into the events file, and PutSection
 * puts it into the in-memory Events table. PutControlEvent lists component slots under a control
 * event. AddPlayer goes through the member database, and OneSuitDealsPbn produces deal text that
 * needs no card-play analysis to settle.
 */
#include "support/Builders.h"

#include <algorithm>
#include <array>

#include "players/modMembers.h"
#include "shell/modEvents.h"

namespace marvolt::test {

EventRecord OneSectionEvent(int n, const SectionSetup& shape) {
  EventRecord r;
  r.EventNo = static_cast<int16_t>(n);
  r.EventKind = static_cast<uint8_t>(shape.kind);
  r.EventName = shape.eventName;
  r.EventDate = shape.date;
  r.ClubName = shape.club;
  r.SectionName = shape.section;
  r.SessionNo = static_cast<int16_t>(shape.session);
  r.SessionCount = 1;
  r.ComponentCount = 1;
  r.Components[1] = static_cast<int16_t>(n);
  r.TableCount = static_cast<int16_t>(shape.tables);
  // A players value of 0 means four a table, so the default 3 tables give 12 players.
  r.PlayerCount = static_cast<int16_t>(shape.players > 0 ? shape.players : 4 * shape.tables);
  r.RoundCount = static_cast<uint8_t>(shape.rounds);
  r.FirstBoard = 1;
  r.LastBoard = static_cast<uint8_t>(shape.lastBoard);
  for (int b = 1; shape.lines > 0 && b <= shape.lastBoard && b <= kMaxBoards; ++b) {
    r.BoardRows[b] = static_cast<int16_t>(shape.lines);
    for (int row = 1; row <= shape.lines && row <= kMaxRows; ++row) {
      TravellerRow& t = r.Travellers[b][row];
      t.North = static_cast<uint8_t>(row);
      t.South = static_cast<uint8_t>(row + shape.lines);
      t.East = static_cast<uint8_t>(row + 2 * shape.lines);
      t.West = static_cast<uint8_t>(row + 3 * shape.lines);
      t.Score = kScoreNoResult;
    }
  }
  if (shape.namePlayers)
    for (int p = 1; p <= r.PlayerCount && p <= kMaxPlayers; ++p) r.PlayerNames[p] = "Player " + std::to_string(p);
  return r;
}

// Events(n) is not touched, so a test can compare the stored copy with what it later loads.
void WriteSection(int n, const SectionSetup& shape) { Store().WriteSlots({{n, EncodeEventRecord(OneSectionEvent(n, shape))}}); }

EventRecord& PutSection(int n, const SectionSetup& shape) { return Events(n) = OneSectionEvent(n, shape); }

EventRecord& PutControlEvent(int n, int kind, const std::vector<int>& sections, int sessionCount) {
  EventRecord& r = Events(n);
  // The slot is cleared first, so nothing from an earlier record in Events(n) survives.
  r = EventRecord{};
  r.EventNo = static_cast<int16_t>(n);
  r.EventKind = static_cast<uint8_t>(kind);
  r.SessionCount = static_cast<uint8_t>(sessionCount);
  // Components are 1-based and fill up to kMaxComponents; any further sections are dropped without
  // notice.
  for (int e : sections)
    if (r.ComponentCount < kMaxComponents) r.Components[++r.ComponentCount] = static_cast<int16_t>(e);
  return r;
}

int AddPlayer(const PlayerFields& shape) {
  MemberRecord r;
  // InitialiseMember supplies defaults for every field that the shape does not set.
  InitialiseMember(r);
  r.FirstName = shape.first;
  r.Surname = shape.surname;
  r.NBONo = shape.number;
  r.Tag = shape.tag;
  r.ClubMember = shape.clubMember;
  r.Partner = shape.partner;
  return AddMember(r);
}

std::string OneSuitDealsPbn(int boards) {
  // suitOf[h] is the suit held by hand h, in the order N, E, S, W. Suits are indexed in PBN order,
  // spades to clubs.
  std::array<int, 4> suitOf{0, 1, 2, 3};
  std::string f;
  for (int b = 1; b <= boards; ++b) {
    std::string deal = "N:";
    for (int h = 0; h < 4; ++h) {
      // Each hand writes four dot-separated suits, and only its own suit is non-empty. On board 1
      // North is "AKQJT98765432..." and East is ".AKQJT98765432..".
      for (int s = 0; s < 4; ++s) deal += std::string(s == suitOf[static_cast<std::size_t>(h)] ? "AKQJT98765432" : "") + (s < 3 ? "." : "");
      if (h < 3) deal += ' ';
    }
    f += "[Board \"" + std::to_string(b) + "\"]\n[Deal \"" + deal + "\"]\n\n";
    // Stepping the permutation gives board 2 the order {0,1,3,2}, so South holds clubs and West
    // holds diamonds. After 24 boards the order wraps back to the start.
    std::next_permutation(suitOf.begin(), suitOf.end());
  }
  return f;
}

}  // namespace marvolt::test
