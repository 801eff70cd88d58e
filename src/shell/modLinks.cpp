/*
 * Works out how the competitors of the open multisession event move from one session to the next,
 * and carries their names forward. The link rows for session s to s + 1 live in the first section
 * record of session s. SetLineMovement checks those rows against each session's sections and fills
 * a Links object's move tables, numbering competitors across all sections of a session through
 * per-session player offsets. SetLinks chains those moves from session 1 onward, and the report,
 * name-copying and links-screen functions build on it. Every function reads CurrentEvent(), and
 * link rows and LinkSaved flags are edited in memory, reaching the file only through BackupEvent
 * or ChangeEvent.
 */
#include "shell/modLinks.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/viewer.h"
#include "reports/ReportWriter.h"
#include "reports/modReportFormat.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {
bool MultiSession(const EventRecord& r) { return r.EventKind == kKindMultiSession; }

// Sessions of the open event: the stored count for a multisession event (kept within 1..48),
// else one.
int SessionCountOf(const EventRecord& r) {
  if (!MultiSession(r)) return 1;
  // A stored count outside the range is pulled in: 0 gives one session, 60 gives 48.
  return std::clamp<int>(r.SessionCount, 1, kMaxSessions);
}

// The sections of session s of the open event in list order; for an event that is not
// multisession, all its sections form session 1.
std::vector<SectionRef> Sections(int s) {
  const int n = CurrentEvent();
  // Any later session of an event that is not multisession is empty, so loops over sessions 2 and
  // beyond do nothing for it.
  if (!MultiSession(Events(n))) return s == 1 ? SessionSections(n, 0) : std::vector<SectionRef>{};
  return SessionSections(n, s);
}

int PlayersOf(const SectionRef& r) { return std::max<int>(0, r.Record->PlayerCount); }

// offsets[q] = players of the sections at positions 1..q - 1; offsets.back() = the session's total.
std::vector<int> Offsets(const std::vector<SectionRef>& secs) {
  // Two extra slots keep index 0 unused and let back() hold the total. With sections of 10 and 8
  // players the vector is {0, 0, 10, 18}: o[2] = 10 is where the second section's players start,
  // and o[3] = 18 is the session's total.
  std::vector<int> o(secs.size() + 2, 0);
  for (size_t q = 1; q <= secs.size(); ++q) o[q + 1] = o[q] + PlayersOf(secs[q - 1]);
  return o;
}

std::string N(int v) { return std::to_string(v); }

std::string PadLeft(const std::string& s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; }

}  // namespace

// Writes into Links' tables for the functions in this file; reads elsewhere here go through
// MoveTo, MoveFrom, ForwardPlayer and LinkedPlayer.
struct LinksAccess {
  static int& To(Links& l, int k) { return l.moveTo_[k]; }
  static int& From(Links& l, int k) { return l.moveFrom_[k]; }
  static void ClearMoves(Links& l) {
    std::fill(l.moveTo_.begin(), l.moveTo_.end(), 0);
    std::fill(l.moveFrom_.begin(), l.moveFrom_.end(), 0);
  }
  static int& Forward(Links& l, int s, int j) { return l.At(l.forward_, s, j); }
  static int& Linked(Links& l, int s, int k) { return l.At(l.linked_, s, k); }
  static int& Section(Links& l, int s, int k) { return l.At(l.indexSection_, s, k); }
  static int& PlayerNo(Links& l, int s, int k) { return l.At(l.indexPlayerNo_, s, k); }
  static std::vector<int>& Index(Links& l, int e) { return l.playerIndex_[e]; }
};

Links::Links(int sessions, int players)
    : sessions_(std::max(0, sessions)),
      players_(std::max(0, players)),
      moveTo_(static_cast<size_t>(players_) + 1, 0),
      moveFrom_(static_cast<size_t>(players_) + 1, 0),
      forward_(static_cast<size_t>(sessions_ + 1) * (players_ + 1), 0),
      linked_(forward_.size(), 0),
      indexSection_(forward_.size(), 0),
      indexPlayerNo_(forward_.size(), 0) {}

// Returns 0 for a section SetLinks never indexed or a player number outside its section.
int Links::PlayerIndex(int p, int e) const {
  auto it = playerIndex_.find(e);
  if (it == playerIndex_.end() || p < 1 || p >= static_cast<int>(it->second.size())) return 0;
  return it->second[p];
}

// The record holding the link rows of session s to s + 1 is the first component, in list order,
// whose SessionNo is s; 0 when the session has no section.
int FirstSecRec(int s) {
  for (int e : AllComponents(CurrentEvent()))
    if (Events(e).SessionNo == s) return e;
  return 0;
}

// Only sessions that lead to a next one need saved links, so an event with one session always
// counts as linked; a session without a section counts as unlinked.
bool Linked() {
  const EventRecord& c = Events(CurrentEvent());
  for (int s = 1; s < SessionCountOf(c); ++s) {
    const int f = FirstSecRec(s);
    if (f == 0 || !Events(f).LinkSaved) return false;
  }
  return true;
}

// Turns overall number k of session s back into a section name and a number within that section.
// With sections of 10 and 8 players, k = 13 gives the second section, player 3; a k beyond the
// total gives player 0.
PairRefResult PairRef(int s, int k) {
  int base = 0;
  for (const SectionRef& r : Sections(s)) {
    const int p = PlayersOf(r);
    if (k > base && k <= base + p) return {TrimSpaces(r.Record->SectionName), k - base};
    base += p;
  }
  return {};
}

Links NewLinks() {
  const EventRecord& c = Events(CurrentEvent());
  const int sessions = SessionCountOf(c);
  // Every index a session can reach must fit, even when the stored count is short.
  int players = std::max<int>(0, c.PlayerCount);
  // Sized to the largest of the stored count and every session's summed sections, so an overall
  // number from any session indexes inside the tables.
  for (int s = 1; s <= sessions; ++s) players = std::max(players, Offsets(Sections(s)).back());
  return Links(sessions, players);
}

// On success MoveTo(c) holds the session s + 1 number of competitor c of session s, MoveFrom holds
// the reverse, and "" is returned. Otherwise the result is a message naming the first bad row, or
// "NL" when the user declines links with gaps.
std::string SetLineMovement(int s, bool listGaps, Links& links) {
  const std::vector<SectionRef> from = Sections(s), to = Sections(s + 1);
  const std::vector<int> off = Offsets(from), offNext = Offsets(to);
  LinksAccess::ClearMoves(links);
  const int f = FirstSecRec(s);
  if (f == 0) return "";
  EventRecord& first = Events(f);
  // Cleared first so any early return leaves the session unlinked in memory; callers that only
  // want the tables, such as SetLinks, still change this flag.
  first.LinkSaved = false;

  const int fromPlayers = off.back(), toPlayers = offNext.back();
  // A section position outside the session gives offset 0; the "Section not in Session" check then
  // rejects that row.
  auto offsetOf = [](const std::vector<int>& o, int q) { return q >= 1 && q + 1 < static_cast<int>(o.size()) ? o[q] : 0; };
  for (int h = 1; h <= kMaxLinkRows; ++h) {
    const LinkRow& row = first.LinkRows[h];
    if (row.Section == 0 && row.NextSection == 0) continue;
    const int m = offsetOf(off, row.Section) + row.FromPlayer;
    const int last = offsetOf(off, row.Section) + row.ToPlayer;
    int i = offsetOf(offNext, row.NextSection) + row.NextFromPlayer;
    const int end = offsetOf(offNext, row.NextSection) + row.NextToPlayer;
    const std::string line = "Line " + N(h) + ": Links have ";
    // Example: sessions of 10+8 and 12+6 players, and a row moving section 2 players 1–8 to
    // section 1 players 3–10. This gives m = 11, last = 18, i = 3 and end = 10; both ranges span 8
    // players, so competitors 11..18 move to 3..10.
    if (m <= 0 || last <= 0 || end <= 0 || i < 1) return line + "Pair <= 0";
    if (last < m || end < i) return line + "Negative Range";
    if (last - m != end - i) return line + "Different Range";
    // A row naming a section or a player that the session does not have would index past the
    // tables.
    if (row.Section < 1 || row.Section > static_cast<int>(from.size()) || row.NextSection < 1 ||
        row.NextSection > static_cast<int>(to.size()))
      return line + "Section not in Session";
    if (last > fromPlayers || end > toPlayers) return line + "Pair > Players in Session";
    // A competitor may leave from and arrive at one place only; a second row reaching the same
    // number stops the check, with the tables holding the earlier rows.
    for (int c = m; c <= last; ++c, ++i) {
      if (links.MoveTo(c) != 0) return "Error: Line " + N(h) + " Duplicated From Link for Player " + N(c);
      if (links.MoveFrom(i) != 0) return "Error: Line " + N(h) + " Duplicated To Link for Player " + N(c);
      LinksAccess::To(links, c) = i;
      LinksAccess::From(links, i) = c;
    }
  }

  // Gaps are listed only when rows are being saved. They go to TempLinks.txt in the reports
  // folder, are shown, and are kept only on a Yes.
  if (listGaps) {
    std::string lines;
    for (int k = 1; k <= links.players(); ++k) {
      if (links.MoveTo(k) == 0) {
        const PairRefResult r = PairRef(s, k);
        if (r.player > 0)
          lines += "Session " + N(s) + " " + r.section + " " + N(r.player) + " has no 'Move To' link\r\n";
      }
      if (links.MoveFrom(k) == 0) {
        const PairRefResult r = PairRef(s + 1, k);
        if (r.player > 0) lines += r.section + " " + N(r.player) + " has no 'Move From' entry\r\n";
      }
    }
    if (!lines.empty()) {
      const fs::path file = ReportsFolder() / "TempLinks.txt";
      {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << lines;
        if (!out) ThrowFileError(errno, file.string());
      }
      OpenNotepad(file);
      if (MsgBox("Save this Linkage (Number of Players different in each Session)?", Buttons::YesNo,
                 Icon::Question, Answer::No) != Answer::Yes)
        return "NL";
    }
  }
  first.LinkSaved = true;
  return "";
}

Links SetLinks() {
  Links links = NewLinks();
  const int sessions = links.sessions(), players = links.players();
  for (int j = 1; j <= players; ++j) {
    LinksAccess::Linked(links, 1, j) = j;
    LinksAccess::Forward(links, 1, j) = j;
  }
  if (Linked()) {
    // Without saved links for every session pair, only session 1 is filled and later sessions stay
    // 0.
    for (int s = 1; s < sessions; ++s) {
      // A session pair whose stored rows fail their checks follows nobody further.
      if (!SetLineMovement(s, false, links).empty()) break;
      for (int j = 1; j <= players; ++j) {
        const int fp = links.ForwardPlayer(s, j);
        // ForwardPlayer(s + 1, j) is where session-1 competitor j sits in session s + 1; once a
        // move is missing it is 0, and it stays 0 in later sessions.
        if (fp > 0) LinksAccess::Forward(links, s + 1, j) = links.MoveTo(fp);
        const int mf = links.MoveFrom(j);
        // LinkedPlayer(s + 1, j) is the reverse: which session-1 competitor holds number j in
        // session s + 1.
        if (mf > 0) LinksAccess::Linked(links, s + 1, j) = links.LinkedPlayer(s, mf);
      }
    }
  }
  // Numbers each section's players consecutively across the session and, for numbers within the
  // tables, records the section position and player behind each one.
  for (int s = 1; s <= sessions; ++s) {
    int count = 0, position = 0;
    for (const SectionRef& r : Sections(s)) {
      ++position;
      std::vector<int>& index = LinksAccess::Index(links, r.EventNo);
      const int p = PlayersOf(r);
      index.assign(static_cast<size_t>(p) + 1, 0);
      for (int q = 1; q <= p; ++q) {
        index[q] = ++count;
        if (count <= players) {
          LinksAccess::Section(links, s, count) = position;
          LinksAccess::PlayerNo(links, s, count) = q;
        }
      }
    }
  }
  return links;
}

// Copies session 1's player names to every later session by following the moves. Each section
// record is saved in its own ChangeEvent; the first failed save returns false, and sections saved
// before it stay saved.
bool SetMultiSessionNames() {
  Links links = NewLinks();
  const int players = links.players();
  // Session 1's names by overall number.
  std::vector<std::string> current(static_cast<size_t>(players) + 1), carried(current.size());
  int a = 0;
  for (const SectionRef& r : Sections(1))
    for (int p = 1; p <= PlayersOf(r); ++p) {
      ++a;
      if (a <= players && p <= kMaxPlayers) current[a] = r.Record->PlayerNames[p];
    }
  for (int s = 2; s <= links.sessions(); ++s) {
    // Its message is not checked: after a failed check the move tables hold only the rows before
    // the failing one.
    SetLineMovement(s - 1, false, links);
    for (int k = 1; k <= players; ++k)
      if (links.MoveFrom(k) > 0) carried[k] = current[links.MoveFrom(k)];
    current = carried;
    a = 1;
    for (const SectionRef& r : Sections(s)) {
      // Names are cut to 31 characters, and numbers beyond the tables get an empty name; a runs on
      // across the sections of the session.
      const bool saved = ChangeEvent(r.EventNo, "SetMultiSessionNames", [&](EventRecord& sec) {
        for (int p = 1; p <= PlayersOf(r); ++p, ++a)
          if (p <= kMaxPlayers) sec.PlayerNames[p] = a <= players ? current[a].substr(0, 31) : std::string();
      }, "modLinks");
      if (!saved) return false;
    }
  }
  return true;
}

// Calling SetLinks here re-checks the stored rows and so resets LinkSaved on the first section
// records in memory.
void DisplayLinks(ReportWriter& w) {
  const EventRecord& c = Events(CurrentEvent());
  if (!MultiSession(c)) return;
  const int sessions = SessionCountOf(c);
  const std::string linkedText =
      Linked() ? "MultiSession Event is fully linked" : "Warning: Multisession Event is NOT fully linked";

  // The link lines of session s, in row order.
  auto rowLines = [](int s) {
    std::vector<std::string> out;
    const int f = FirstSecRec(s);
    if (f == 0) return out;
    const std::vector<SectionRef> from = Sections(s), to = Sections(s + 1);
    auto name = [](const std::vector<SectionRef>& v, int q) {
      return q >= 1 && q <= static_cast<int>(v.size()) ? TrimSpaces(v[q - 1].Record->SectionName) : std::string();
    };
    for (int h = 1; h <= kMaxLinkRows; ++h) {
      const LinkRow& r = Events(f).LinkRows[h];
      // Rows with Section 0 are skipped; a section position the session lacks prints with an empty
      // name.
      if (r.Section == 0) continue;
      out.push_back("Section " + name(from, r.Section) + " " + N(r.FromPlayer) + "\u2013" + N(r.ToPlayer) +
                    " move to Section " + name(to, r.NextSection) + " " + N(r.NextFromPlayer) + "\u2013" +
                    N(r.NextToPlayer));
    }
    return out;
  };

  // Plain text uses fixed widths: headings are padded to 7 characters and each number is three
  // spaces plus 4 characters, so the columns line up.
  if (w.text()) {
    w.WriteLine();
    w.Write("MULTISESSION LINKS");
    w.WriteLine();
    w.Write(linkedText);
    for (int s = 1; s < sessions; ++s) {
      w.WriteLine();
      w.WriteLine();
      w.Write("Session " + N(s) + " to " + N(s + 1));
      for (const std::string& l : rowLines(s)) {
        w.WriteLine();
        w.Write(l);
      }
    }
    w.WriteLine();
    w.WriteLine();
    w.Write("Competitor No in Session");
    const Links links = SetLinks();
    w.WriteLine();
    for (int s = 1; s <= sessions; ++s) w.Write(PadLeft("Sess" + N(s), 7));
    w.WriteLine();
    for (int j = 1; j <= links.players(); ++j) {
      for (int s = 1; s <= sessions; ++s) w.Write("   " + PadLeft(N(links.ForwardPlayer(s, j)), 4));
      w.WriteLine();
    }
    return;
  }

  // A left cell across the whole table; CSV takes it as an ordinary cell.
  auto wideCell = [&w](const std::string& text) {
    if (w.html()) w.Write("<TD ALIGN=LEFT COLSPAN=100%>" + HtmlEscape(text) + "</TD>");
    else w.CellLeft(text);
  };
  w.PrintTableStart(false);
  w.RowStart(RowColour::Title);
  wideCell("MULTISESSION LINKS");
  w.RowEnd();
  w.RowStart(RowColour::Title);
  wideCell(linkedText);
  w.RowEnd();
  for (int s = 1; s < sessions; ++s) {
    w.RowStart(RowColour::Heading);
    wideCell("Session " + N(s) + " to " + N(s + 1));
    w.RowEnd();
    for (const std::string& l : rowLines(s)) {
      w.RowStart(RowColour::Data);
      w.CellLeft(l);
      w.RowEnd();
    }
  }
  w.TableEnd();

  const Links links = SetLinks();
  w.PrintTableStart(false);
  w.RowStart(RowColour::Title);
  w.CellTHLeftColSpan("Competitor No in Session", sessions);
  w.RowEnd();
  w.RowStart(RowColour::Data);
  for (int s = 1; s <= sessions; ++s) w.CellCentre("Sess" + N(s));
  w.RowEnd();
  for (int j = 1; j <= links.players(); ++j) {
    w.RowStart(RowColour::Data);
    for (int s = 1; s <= sessions; ++s) w.CellCentre(N(links.ForwardPlayer(s, j)));
    w.RowEnd();
  }
  w.TableEnd();
}

std::string SaveLineMovement(int s, const std::vector<LinkRowValues>& rows) {
  const int f = FirstSecRec(s);
  if (f == 0) return "";
  EventRecord& first = Events(f);
  // Screen values are clamped into 0..255 to fit the stored bytes; rows beyond those given are
  // cleared, so saving fewer rows removes the old ones.
  auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  for (int h = 1; h <= kMaxLinkRows; ++h) {
    LinkRow l{};
    if (h <= static_cast<int>(rows.size())) {
      const LinkRowValues& v = rows[h - 1];
      l = {byte(v.section), byte(v.from), byte(v.to), byte(v.nextSection), byte(v.nextFrom), byte(v.nextTo)};
    }
    first.LinkRows[h] = l;
  }
  Links links = NewLinks();
  // The rows stay in memory whatever the check says; only a clean check writes the record, and
  // "NL" shows no further message.
  const std::string message = SetLineMovement(s, true, links);
  if (message.empty()) {
    if (BackupEvent(f)) MsgBox("Session " + N(s) + " to " + N(s + 1) + " Line Movement saved");
  } else if (message != "NL") {
    MsgBox(message);
  }
  return message;
}

// Writes rows for every session that send each section's players 1..p to the same section position
// and players in the next session, and marks them saved in memory only. A next session with other
// section sizes can still fail these rows when they are checked.
bool KeepSameLinePositions() {
  if (MsgBox("Please confirm Line Position is retained between sessions?", Buttons::YesNo, Icon::Question,
             Answer::No) != Answer::Yes)
    return false;
  const int sessions = SessionCountOf(Events(CurrentEvent()));
  for (int s = 1; s <= sessions; ++s) {
    const int f = FirstSecRec(s);
    if (f == 0) continue;
    EventRecord& first = Events(f);
    const std::vector<SectionRef> secs = Sections(s);
    for (int h = 1; h <= kMaxLinkRows; ++h) {
      LinkRow l{};
      if (h <= static_cast<int>(secs.size())) {
        const auto p = static_cast<uint8_t>(std::clamp(PlayersOf(secs[h - 1]), 0, 255));
        const auto i = static_cast<uint8_t>(h);
        l = {i, 1, p, i, 1, p};
      }
      first.LinkRows[h] = l;
    }
    first.LinkSaved = true;
  }
  return true;
}

bool ReturnFromLinks() {
  const int n = CurrentEvent();
  // With full links the names are carried first. The ChangeEvent on the open event also writes the
  // components read with it, carrying in-memory link rows to the file; a failure keeps the screen
  // open.
  const bool linked = Linked();
  if (linked) {
    if (!SetMultiSessionNames()) return false;
  } else if (MsgBox("Line Movements incomplete (NB You must use the Save Movement button to store them). Do you still "
                    "wish to return?",
                    Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) {
    return false;
  }
  // The screen stays open when the event could not be saved: nothing it shows is lost.
  if (!ChangeEvent(n, "ReturnFromLinks", [&](EventRecord& r) { r.LinkSaved = linked; }, "modLinks")) return false;
  if (linked) MsgBox("All Line Movements set and Session 1 names copied to later Sessions");
  return true;
}

}  // namespace marvolt
