#pragma once
// Multisession links: the line movement that says where each player of one session sits in the
// next, and the player tables built from it.
//
// Every operation works on the open event (CurrentEvent) and its full section list, also while
// the record is narrowed to one session. The working tables are a Links value returned to the
// caller, sized from the event: never stored, rebuilt whenever needed.
#include <map>
#include <string>
#include <vector>

#include "shell/modEventList.h"  // kMaxSessions

namespace marvolt {

class ReportWriter;

inline constexpr int kMaxLinkRows = 72;

class Links {
 public:
  Links() = default;
  // Tables for sessions 1..sessions and indices 1..players.
  Links(int sessions, int players);

  int sessions() const { return sessions_; }
  int players() const { return players_; }

  // The last session pair handed to SetLineMovement: session-s index -> session-(s + 1) index,
  // and back; 0 = no link.
  int MoveTo(int k) const { return In(k) ? moveTo_[k] : 0; }
  int MoveFrom(int k) const { return In(k) ? moveFrom_[k] : 0; }
  // Overall player j's index in session s, and the overall player at index k of session s;
  // 0 = not known.
  int ForwardPlayer(int s, int j) const { return Cell(forward_, s, j); }
  int LinkedPlayer(int s, int k) const { return Cell(linked_, s, k); }
  // Player p of section event e: the session index (multisession event) or the index over all
  // sections of the event; 0 when not known.
  int PlayerIndex(int p, int e) const;
  // Index k of session s: the position of its section among the session's sections, and the
  // player's number inside that section; 0 when not known.
  int IndexSection(int k, int s) const { return Cell(indexSection_, s, k); }
  int IndexPlayerNo(int k, int s) const { return Cell(indexPlayerNo_, s, k); }

 private:
  friend struct LinksAccess;
  bool In(int k) const { return k >= 1 && k <= players_; }
  int Cell(const std::vector<int>& t, int s, int k) const {
    return s >= 1 && s <= sessions_ && In(k) ? t[static_cast<size_t>(s) * (players_ + 1) + k] : 0;
  }
  int& At(std::vector<int>& t, int s, int k) { return t[static_cast<size_t>(s) * (players_ + 1) + k]; }

  int sessions_ = 0;
  int players_ = 0;
  std::vector<int> moveTo_, moveFrom_;
  std::vector<int> forward_, linked_, indexSection_, indexPlayerNo_;
  std::map<int, std::vector<int>> playerIndex_;
};

// The event number of the first listed section event of session s; 0 if there is none.
int FirstSecRec(int s);
// True when the line movement of every session pair is saved; an event with one session always is.
bool Linked();

// Index k of session s: the trimmed name of the section that holds it and the player number
// inside that section (0 when k is beyond the session's last player).
struct PairRefResult {
  std::string section;
  int player = 0;
};
PairRefResult PairRef(int s, int k);

// The working tables of the open event, empty of links (the control event's player count,
// or the largest session's when that is more, and its sessions).
Links NewLinks();

// Builds MoveTo/MoveFrom of links for sessions s and s + 1 from the stored rows of FirstSecRec(s),
// checks them and sets that section's LinkSaved. Returns "" on success, the check's message when
// one failed, or "NL" when the user declined to save a linkage with unmatched players (asked only
// when listGaps is set, after the unmatched players are shown).
std::string SetLineMovement(int s, bool listGaps, Links& links);

// Builds ForwardPlayer, LinkedPlayer, PlayerIndex, IndexSection and IndexPlayerNo.
Links SetLinks();

// Copies session 1's player names into the sections of every later session along the links and
// saves those sections. Returns false when a save failed (reported; that section keeps its names).
bool SetMultiSessionNames();

// Writes the links list into w in its output mode; nothing unless the open event is multisession.
void DisplayLinks(ReportWriter& w);

// The link screen's operations.
// "Save Line Movement": rows become the stored rows of session s (the rest are cleared), then
// they are checked with the unmatched-players list. Success saves the section and shows the
// saved message; a failed check is shown as it stands. Returns the message of SetLineMovement.
struct LinkRowValues {
  int section = 0, from = 0, to = 0, nextSection = 0, nextFrom = 0, nextTo = 0;
};
std::string SaveLineMovement(int s, const std::vector<LinkRowValues>& rows);
// "Keep same Line Positions": after the question, every session's rows become each section to
// the same position and players. Nothing is written. Returns true when the user said Yes.
bool KeepSameLinePositions();
// "Return": sets the control event's LinkSaved, copies names when linked, asks when not; saves
// the control event. Returns false when the user chose to stay or a save failed.
bool ReturnFromLinks();

}  // namespace marvolt
