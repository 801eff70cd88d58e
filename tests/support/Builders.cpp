#include "support/Builders.h"

#include "players/modMembers.h"
#include "shell/modEvents.h"

namespace marvolt::test {

EventRecord OneSectionEvent(int n, const SectionSpec& spec) {
  EventRecord r;
  r.EventNo = static_cast<int16_t>(n);
  r.EventKind = static_cast<uint8_t>(spec.kind);
  r.EventName = spec.eventName;
  r.EventDate = spec.date;
  r.ClubName = spec.club;
  r.SectionName = spec.section;
  r.SessionNo = static_cast<int16_t>(spec.session);
  r.SessionCount = 1;
  r.ComponentCount = 1;
  r.Components[1] = static_cast<int16_t>(n);
  r.TableCount = static_cast<int16_t>(spec.tables);
  r.PlayerCount = static_cast<int16_t>(spec.players > 0 ? spec.players : 4 * spec.tables);
  r.RoundCount = static_cast<uint8_t>(spec.rounds);
  r.FirstBoard = 1;
  r.LastBoard = static_cast<uint8_t>(spec.lastBoard);
  for (int b = 1; spec.lines > 0 && b <= spec.lastBoard && b <= kMaxBoards; ++b) {
    r.BoardRows[b] = static_cast<int16_t>(spec.lines);
    for (int row = 1; row <= spec.lines && row <= kMaxRows; ++row) {
      TravellerRow& t = r.Travellers[b][row];
      t.North = static_cast<uint8_t>(row);
      t.South = static_cast<uint8_t>(row + spec.lines);
      t.East = static_cast<uint8_t>(row + 2 * spec.lines);
      t.West = static_cast<uint8_t>(row + 3 * spec.lines);
      t.Score = kScoreNoResult;
    }
  }
  if (spec.namePlayers)
    for (int p = 1; p <= r.PlayerCount && p <= kMaxPlayers; ++p) r.PlayerNames[p] = "Player " + std::to_string(p);
  return r;
}

void WriteSection(int n, const SectionSpec& spec) { Store().WriteSlots({{n, EncodeEventRecord(OneSectionEvent(n, spec))}}); }

EventRecord& PutSection(int n, const SectionSpec& spec) { return Events(n) = OneSectionEvent(n, spec); }

EventRecord& PutControlEvent(int n, int kind, const std::vector<int>& sections, int sessionCount) {
  EventRecord& r = Events(n);
  r = EventRecord{};
  r.EventNo = static_cast<int16_t>(n);
  r.EventKind = static_cast<uint8_t>(kind);
  r.SessionCount = static_cast<uint8_t>(sessionCount);
  for (int e : sections)
    if (r.ComponentCount < kMaxComponents) r.Components[++r.ComponentCount] = static_cast<int16_t>(e);
  return r;
}

int AddPlayer(const PlayerSpec& spec) {
  MemberRecord r;
  InitialiseMember(r);
  r.FirstName = spec.first;
  r.Surname = spec.surname;
  r.NBONo = spec.number;
  r.Tag = spec.tag;
  r.ClubMember = spec.clubMember;
  r.Partner = spec.partner;
  return AddMember(r);
}

}  // namespace marvolt::test
