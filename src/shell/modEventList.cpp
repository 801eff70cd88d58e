/*
 * Keeps the event list's per-slot summary tables and the operations on event slots: create,
 * retrieve, delete, and combine into multisection or multisession control events.
 * EventListTables::Build scans the store once. For each slot it fills the Slot arrays through
 * SetSlot (indexed 1 to kMaxEvents) and the display rows. Once every slot is known, it fills in
 * the totals of control rows with ControlTotals. The commands at the end check the list, ask the
 * user and call the operations; combining runs MultiValid, ValidComponents and CombineEvents, then
 * rebuilds the list. EventTitle and ReportHeading are shared strings that SetEventHeaders rewrites
 * when an event is loaded.
 */
#include "shell/modEventList.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "platform/text.h"

namespace marvolt {

// One heading per cell of an EventListRow, cells[0] to cells[13] in this order.
const std::array<const char*, 14> kEventListColumns = {"No", "Event Name", "Date", "Sess", "Sect", "Tb", "Rd",
                                                       "Brds", "Mv", "Sc", "Ply", "Upl", "Components", "RevDate"};

namespace {

// Pads on the left to width, so RightAligned(7, 3) gives "  7"; a number wider than width is not
// cut.
std::string RightAligned(int v, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%*d", width, v);
  return buf;
}

// The two multi kinds are control events: their records list component slots in Components.
bool IsControl(int kind) { return kind == kKindMultiSection || kind == kKindMultiSession; }

}  // namespace

// Shared title text, rewritten by SetEventHeaders, CreateEvent and BOSStart.
std::string& EventTitle() {
  static std::string t;
  return t;
}
std::string& ReportHeading() {
  static std::string h;
  return h;
}

// Scorings 0 to 7 each give a two-letter code; any other value gives an empty cell.
std::string ScoringCode(int scoring) {
  static const char* codes[] = {"Pr", "Pu", "Xn", "Xc", "Xq", "Bf", "Ag", "Bn"};
  return scoring >= 0 && scoring <= 7 ? codes[scoring] : "";
}

std::string ScoringWord(int scoring, bool simpleMPs) {
  std::string mp = simpleMPs ? " SimpleMP" : " NeubergMP";
  switch (scoring) {
    case 0: return "Pairs" + mp;
    case 1: return "US Pairs" + mp;
    case 2: return "XImpN";
    case 3: return "XImpC";
    case 4: return "XImpQ";
    case 5: return "ButlerF";
    case 6: return "Aggregate";
    case 7: return "ButlerN";
    default: return "???";
  }
}

// Turns DD/MM/YYYY into YYYYMMDD so the column sorts in date order; malformed text or an
// impossible day gives an empty string. Characters after the tenth are ignored.
std::string RevDate(const std::string& d) {
  if (d.size() < 10 || d[2] != '/' || d[5] != '/') return "";
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (d[static_cast<std::size_t>(i)] < '0' || d[static_cast<std::size_t>(i)] > '9') return "";
  int day = 0, month = 0, year = 0;
  if (!ParseWholeNumber(d.substr(0, 2), day) || !ParseWholeNumber(d.substr(3, 2), month) ||
      !ParseWholeNumber(d.substr(6, 4), year))
    return "";
  // February is allowed 29 days here, and the leap test below removes day 29 in other years.
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > days[month - 1]) return "";
  // A leap year is divisible by 4, except centuries, which must be divisible by 400.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return "";
  return d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2);
}

// ---- The tables

void EventListTables::Clear(int slot) {
  // Leaves the slot with the same values SetSlot gives a free record, and removes its row; the
  // other rows keep their order.
  SlotEventNo[static_cast<std::size_t>(slot)] = 0;
  SlotKind[static_cast<std::size_t>(slot)] = kKindNew;
  SlotSession[static_cast<std::size_t>(slot)] = 1;
  SlotTables[static_cast<std::size_t>(slot)] = SlotRounds[static_cast<std::size_t>(slot)] =
      SlotPlayers[static_cast<std::size_t>(slot)] = SlotBoards[static_cast<std::size_t>(slot)] = 0;
  SlotComponents[static_cast<std::size_t>(slot)].fill(0);
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const EventListRow& r) { return r.slot == slot; }),
             rows.end());
}

// Returns 0 when every slot is taken; a damaged slot counts as taken because SetSlot gives it a
// nonzero number.
int EventListTables::LowestFreeSlot() const {
  for (int n = 1; n <= kMaxEvents; ++n)
    if (SlotEventNo[static_cast<std::size_t>(n)] == 0) return n;
  return 0;
}

// For a multisection event, tables are summed over the components and boards are the largest. For
// any other kind, each session sums its tables and takes its largest board count; the result is
// the largest session's tables and the sum of the sessions' boards. For example, components in
// session 1 with 5 and 4 tables and 24 boards, and one in session 2 with 6 tables and 26 boards,
// give 9 tables and 50 boards.
void EventListTables::ControlTotals(int slot, int& tables, int& boards) {
  const auto s = static_cast<std::size_t>(slot);
  tables = boards = 0;
  if (SlotKind[s] == kKindMultiSection) {
    for (int i = 1; i <= kMaxComponents; ++i) {
      int c = SlotComponents[s][static_cast<std::size_t>(i)];
      // Empty entries, numbers out of range and components whose slot is free are skipped.
      if (c < 1 || c > kMaxEvents || SlotEventNo[static_cast<std::size_t>(c)] == 0) continue;
      tables += SlotTables[static_cast<std::size_t>(c)];
      boards = std::max(boards, SlotBoards[static_cast<std::size_t>(c)]);
    }
    return;
  }
  std::array<int, kMaxSessions + 1> sessionTables{}, sessionBoards{};
  for (int i = 1; i <= kMaxComponents; ++i) {
    int c = SlotComponents[s][static_cast<std::size_t>(i)];
    if (c < 1 || c > kMaxEvents || SlotEventNo[static_cast<std::size_t>(c)] == 0) continue;
    int session = SlotSession[static_cast<std::size_t>(c)];
    // A session outside 1 to kMaxSessions is reported and left out, since it has no place in the
    // per-session arrays.
    if (session >= kMaxSessions + 1 || session < 1) {
      MsgBox("Multisession has invalid Session in Event " + std::to_string(c));
      continue;
    }
    sessionTables[static_cast<std::size_t>(session)] += SlotTables[static_cast<std::size_t>(c)];
    sessionBoards[static_cast<std::size_t>(session)] =
        std::max(sessionBoards[static_cast<std::size_t>(session)], SlotBoards[static_cast<std::size_t>(c)]);
  }
  for (int ss = 1; ss <= kMaxSessions; ++ss) {
    tables = std::max(tables, sessionTables[static_cast<std::size_t>(ss)]);
    boards += sessionBoards[static_cast<std::size_t>(ss)];
  }
}

void EventListTables::Build() {
  rows.clear();
  // Slots beyond the end of the file are free.
  const auto blank = std::make_unique<EventRecord>();
  for (int n = 1; n <= kMaxEvents; ++n) SetSlot(n, *blank, false);
  // Row indices rather than references, as later push_back calls may move the rows.
  std::vector<std::size_t> controls;  // rows whose totals wait for their components
  // Only the texts the list shows are decoded: a full file holds thousands of player names.
  slotsInFile = Store().ScanSlots({"EventName", "EventDate", "SectionName"}, damaged, [&](int n, const EventRecord& r) {
    // A slot counts as damaged when its number is the last entry of damaged at the time of its
    // callback.
    const bool isDamaged = !damaged.empty() && damaged.back() == n;
    SetSlot(n, r, isDamaged);
    // Free slots get no row.
    if (SlotEventNo[static_cast<std::size_t>(n)] == 0) return;
    EventListRow row;
    row.slot = n;
    auto& c = row.cells;
    c[0] = RightAligned(n, 3);
    // A damaged row shows only its number and the marker; its other cells stay empty.
    if (isDamaged) {
      c[1] = "** damaged record **";
      rows.push_back(row);
      return;
    }
    bool control = IsControl(r.EventKind);
    // Taken before push_back, so the index equals the new row's position.
    if (control) controls.push_back(rows.size());
    c[1] = TrimSpaces(r.EventName);
    std::string date = r.EventDate;
    // Characters, not bytes: the date is cut as it is stored, one byte per character.
    std::string stored = Utf8ToCp1252(date);
    // Drops the century: a date of ten or more stored characters keeps characters 0 to 5 and 8 to
    // 9, so DD/MM/YYYY shows as DD/MM/YY. A shorter date is shown as it is.
    c[2] = stored.size() >= 10 ? Cp1252ToUtf8(stored.substr(0, 6) + stored.substr(8, 2)) : date;
    // A multisession event has no single session of its own, so M is shown.
    c[3] = r.EventKind == kKindMultiSession ? "M" : std::to_string(r.SessionNo);
    c[4] = TrimSpaces(r.SectionName);
    c[5] = RightAligned(r.TableCount, 4);
    // Control rows leave the rounds cell empty.
    c[6] = control ? "" : std::to_string(r.RoundCount);
    c[7] = std::to_string(r.FirstBoard) + " - " + std::to_string(r.LastBoard);
    // Only the two single-movement kinds get a code here.
    c[8] = r.EventKind == kKindOneWinner ? "I1" : r.EventKind == kKindFourWinner ? "I4" : "";
    c[9] = ScoringCode(r.Scoring);
    c[10] = std::to_string(r.PlayerCount);
    c[11] = std::string(r.BridgeWebsUploaded ? "B" : "") + (r.UMSCreated ? "P" : "");
    if (control)
      for (int i = 1; i <= kMaxComponents; ++i)
        if (r.Components[i] != 0) c[12] += " " + std::to_string(r.Components[i]);
    c[13] = RevDate(date);
    rows.push_back(row);
  });
  // A control event shows the tables and boards of its components, which may lie after it.
  for (std::size_t i : controls) {
    auto& c = rows[i].cells;
    int tables = 0, boards = 0;
    // By now the Slot arrays hold every slot, including components that come after the control
    // event.
    ControlTotals(rows[i].slot, tables, boards);
    c[5] = RightAligned(tables, 4);
    // For a control row, a single board count replaces the first-to-last range.
    c[7] = std::to_string(boards);
  }
}

void EventListTables::SetSlot(int n, const EventRecord& r, bool isDamaged) {
  const auto s = static_cast<std::size_t>(n);
  // A damaged slot is kept in use (so nothing overwrites it unasked) but holds nothing readable.
  SlotEventNo[s] = isDamaged ? n : r.EventNo;
  // A free record (EventNo 0) takes kind kKindNew and session 1, matching Clear.
  SlotKind[s] = r.EventNo == 0 ? kKindNew : r.EventKind;
  SlotSession[s] = r.EventNo == 0 ? 1 : r.SessionNo;
  SlotTables[s] = r.TableCount;
  SlotRounds[s] = r.RoundCount;
  SlotPlayers[s] = r.PlayerCount;
  // Inclusive count: first 1 and last 24 give 24.
  SlotBoards[s] = r.LastBoard - r.FirstBoard + 1;
  SlotComponents[s].fill(0);
  // Components are kept only for control events, so ordinary events never show up as linking to
  // others in ControlTotals, MultiComponent or ValidComponents.
  if (IsControl(r.EventKind))
    for (int i = 1; i <= kMaxComponents; ++i) SlotComponents[s][static_cast<std::size_t>(i)] = r.Components[i];
}

// ---- Operations

void SetEventHeaders(int n) {
  const EventRecord& r = Events(n);
  std::string c = TrimSpaces(r.ClubName), e = TrimSpaces(r.EventName), d = TrimSpaces(r.EventDate);
  // ReportHeading holds club, event and date. The title adds the number, the section or session,
  // the scoring word and an InSection mark, for example "Event 5   Club Night <date> Section Red
  // Session 1 Pairs NeubergMP".
  ReportHeading() = c + " " + e + " " + d;
  std::string t = "Event " + std::to_string(n) + "   " + c + " " + e + " " + d;
  if (r.EventKind == kKindMultiSession) t += " MultiSession";
  else if (r.EventKind == kKindMultiSection) t += " MultiSection Session " + std::to_string(r.SessionNo);
  else t += " Section " + TrimSpaces(r.SectionName) + " Session " + std::to_string(r.SessionNo);
  t += " " + ScoringWord(r.Scoring, r.SimpleMPs);
  if (r.InSection) t += " (InSection)";
  EventTitle() = t;
}

bool CreateEvent(int& slot) {
  // A result of 0 means no slot is free, and nothing else is changed.
  slot = Store().FindFreeSlot();
  if (slot == 0) return false;
  SetCurrentEvent(slot);
  EventTitle() = "Event " + std::to_string(slot);
  EventRecord r;  // every field not named below is zero
  // Every player starts with a four-space category and level A, as CombineEvents also sets.
  for (int p = 1; p <= kMaxPlayers; ++p) {
    r.PlayerCategory[p] = "    ";
    r.PlayerStratLevel[p] = "A";
  }
  r.BridgeWebsClub = ReadSetting("Folder", "Event Details", "BridgeWebsClub");
  r.BridgeWebsCode = ReadSetting("Folder", "Event Details", "BridgeWebsCode");
  r.ContactEmail = ReadSetting("Folder", "Event Details", "ContactEmail");
  r.ContactName = ReadSetting("Folder", "Event Details", "ContactName");
  r.ContactPhone = ReadSetting("Folder", "Event Details", "ContactPhone");
  r.Director = ReadSetting("Folder", "Event Details", "Director");
  r.Country = ReadSetting("QRN", "Event Details", "Country", "England");
  r.Scorer = TrimSpaces(ReadSetting("Folder", "Event Details", "Scorer"));
  r.P2PCharged = static_cast<uint8_t>(ReadSettingInt("KV", "Event Details", "P2PCharged", 0));
  r.Scoring = static_cast<uint8_t>(ReadSettingInt("KV", "Event Details", "Scoring", 0));
  r.ButlerDrops = static_cast<uint8_t>(ReadSettingInt("KV", "Event Details", "ButlerDrops", 0));
  r.SimpleMPs = ReadSettingBool("KV", "Event Details", "SimpleMPs");
  r.MPScale = TrimSpaces(ReadSetting("KV", "Event Details", "MPScale", "FA"));
  r.ClubFactor = static_cast<uint8_t>(ReadSettingInt("QRN", "MasterPoints", "ClubFactor", 5));
  r.Stratified = ReadSettingBool("KV", "MasterPoints", "Stratified", false);
  r.EventCode = "FFFF";
  // A new event lists itself as its one component.
  r.Components[1] = static_cast<int16_t>(slot);
  r.ComponentCount = 1;
  r.SessionCount = 1;
  r.SessionNo = 1;
  r.FirstBoard = 1;
  r.EventKind = kKindNew;
  r.DeductGreenAwards = true;
  r.MPRoundUp = true;
  r.OneWinnerOverride = true;
  Events(slot) = std::move(r);
  return true;
}

// The headers are refreshed only after the load succeeds.
bool LoadNewEvent(int n) {
  if (!LoadEvent(n)) return false;
  SetEventHeaders(n);
  return true;
}

bool RetrieveEvent(EventListTables& list, int n) {
  EventRecord r;
  // The slot is read from the store rather than taken from the list, so the stored table count is
  // the one compared below.
  if (!Guarded("RetrieveEvent", "modEventList", Where::Module, [&] { r = Store().ReadSlot(n); })) return false;
  if (IsControl(r.EventKind)) {
    std::vector<int> comps;
    for (int i = 1; i <= kMaxComponents; ++i)
      if (int c = list.SlotComponents[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)]; c != 0)
        comps.push_back(c);
    int tables = 0, boards = 0;
    list.ControlTotals(n, tables, boards);
    // A stale table count in a control event is corrected in its slot and in the list before its
    // components are checked.
    if (r.TableCount != tables) {
      // Only the control event's own slot is corrected: its components are not loaded yet, and
      // writing their in-memory copies would overwrite them with stale data.
      r.TableCount = static_cast<int16_t>(tables);
      // The slot number is written with the record so the corrected slot stays in use.
      r.EventNo = static_cast<int16_t>(n);
      // A total above the limit is refused below; storing it would leave a slot that cannot be
      // read again.
      if (tables <= kMaxCombinedTables &&
          !Guarded("RetrieveEvent", "modEventList", Where::Module,
                   [&] { Store().WriteSlots({{n, EncodeEventRecord(r)}}); }))
        return false;
      list.SlotTables[static_cast<std::size_t>(n)] = tables;
    }
    // checkNew is false: only the existence of the components, their sessions and the table range
    // are checked, not links to other multisession events.
    if (!ValidComponents(list, false, comps, r.EventKind, r.SessionCount, r.ComponentCount, r.TableCount)) return false;
  }
  return LoadNewEvent(n);
}

bool MultiComponent(const EventListTables& list, int n, int& m) {
  for (int s = 1; s <= kMaxEvents; ++s)
    for (int i = 1; i <= kMaxComponents; ++i)
      if (list.SlotComponents[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] == n && s != n) {
        m = s;
        return true;
      }
  return false;
}

// Asks the store instead of a list, decoding no texts: the first other slot whose Components holds
// n, whatever its kind, gives m. m is left untouched when there is none.
bool MultiPart(int n, int& m) {
  std::vector<int> damaged;
  int found = 0;
  Store().ScanSlots({}, damaged, [&](int s, const EventRecord& r) {
    if (found != 0 || s == n) return;
    for (int i = 1; i <= kMaxComponents && found == 0; ++i)
      if (r.Components[i] == n) found = s;
  });
  if (found != 0) m = found;
  return found != 0;
}

bool DeleteEvent(EventListTables& list, int n) {
  bool unlinked = true;
  bool ok = Guarded("DeleteEvent", "modEventList", Where::Module, [&] {
    if (list.SlotKind[static_cast<std::size_t>(n)] == kKindMultiSession) {
      // Its components may be linked again into another multisession event. When that cannot be
      // saved the event stays, so no component is left marked as linked to a deleted event.
      if (LoadNewEvent(n))
        unlinked = ChangeEvent(n, "DeleteEvent", [&](EventRecord&) {
          for (int c : AllComponents(n)) Events(c).LinkSaved = false;
        }, "modEventList");
      if (!unlinked) return;
    }
    // A failure to free the slot is thrown so that Guarded reports it and ok becomes false.
    if (!Store().FreeSlot(n)) throw MarvoltError(ErrPathFileAccess, "The event could not be deleted");
    // Deleting the current event leaves no event current.
    if (CurrentEvent() == n) SetCurrentEvent(0);
    list.Clear(n);
  });
  return ok && unlinked;
}

bool ValidComponents(const EventListTables& list, bool checkNew, const std::vector<int>& components, int kind,
                     int sessions, int /*count*/, int tables) {
  // Every component must still be a used slot.
  for (int c : components)
    if (c < 1 || c > kMaxEvents || list.SlotEventNo[static_cast<std::size_t>(c)] == 0) {
      MsgBox("Component Event no longer exists");
      return false;
    }
  if (checkNew) {
    for (int c : components)
      for (int s = 1; s <= kMaxEvents; ++s) {
        if (list.SlotKind[static_cast<std::size_t>(s)] != kKindMultiSession || list.SlotEventNo[static_cast<std::size_t>(s)] == 0)
          continue;
        const auto& comps = list.SlotComponents[static_cast<std::size_t>(s)];
        // The search starts at index 1, as component arrays are filled from 1.
        if (std::find(comps.begin() + 1, comps.end(), c) != comps.end()) {
          MsgBox("Error - Event " + std::to_string(c) + " already part of Multisession Event " + std::to_string(s));
          return false;
        }
      }
  }
  if (kind == kKindMultiSection) {
    // Every component of a multisection event must have the session of the first component.
    int first = components.empty() ? 0 : list.SlotSession[static_cast<std::size_t>(components[0])];
    for (int c : components)
      if (list.SlotSession[static_cast<std::size_t>(c)] != first) {
        MsgBox("MultiSection Event must have identical Session numbers");
        return false;
      }
  } else {
    if (sessions < 2) {
      MsgBox("Multisession Event must have more than one Session");
      return false;
    }
    std::map<int, int> tablesBySession;
    for (int c : components) {
      int s = list.SlotSession[static_cast<std::size_t>(c)];
      if (s > kMaxSessions) {
        MsgBox("MultiSession Event Session > " + std::to_string(kMaxSessions));
        return false;
      }
      tablesBySession[s] += list.SlotTables[static_cast<std::size_t>(c)];
    }
    // Sessions 1 up to sessions each need a component: components in sessions 1 and 3 with
    // sessions = 3 fail because session 2 is missing.
    for (int s = 1; s <= sessions; ++s)
      if (!tablesBySession.count(s)) {
        MsgBox("Multisession Event must have consecutive Sessions 1,2...");
        return false;
      }
    if (checkNew) {
      // Unequal table counts between sessions are only a warning; the check still passes.
      int firstTables = tablesBySession.begin()->second;
      for (const auto& [s, t] : tablesBySession)
        if (t != firstTables) {
          MsgBox("Warning - Different number of tables in each Session?", Buttons::OK, Icon::Information);
          break;
        }
    }
  }
  // Both table checks apply to every kind, on the combined total the caller passed.
  if (tables == 0) {
    MsgBox("Error - Number of Tables = 0 ");
    return false;
  }
  if (tables > kMaxCombinedTables) {
    MsgBox("Error - Number of Tables > " + std::to_string(kMaxCombinedTables));
    return false;
  }
  return true;
}

int CombineEvents(const EventListTables& list, const std::vector<int>& components, int kind, int sessions, int count,
                  int tables, int boards, int players) {
  int p = 0;
  Guarded("CombineEvents", "modEventList", Where::Module, [&] {
    // The new control event takes the lowest free slot in the list; with none, or no components, 0
    // is returned.
    int slot = list.LowestFreeSlot();
    if (slot == 0 || components.empty()) return;
    int f = components[0];
    EventRecord first = Store().ReadSlot(f);
    // A fresh record: nothing of an earlier occupant of the slot survives.
    EventRecord r;
    // At most kMaxComponents numbers are stored, from index 1.
    for (std::size_t i = 0; i < components.size() && i < kMaxComponents; ++i)
      r.Components[i + 1] = static_cast<int16_t>(components[i]);
    r.BridgeWebsClub = first.BridgeWebsClub;
    r.BridgeWebsCode = first.BridgeWebsCode;
    r.ClubNumber = first.ClubNumber;
    r.ClubName = first.ClubName;
    r.ContactEmail = first.ContactEmail;
    r.ContactName = first.ContactName;
    r.ContactPhone = first.ContactPhone;
    r.Country = first.Country;
    r.Director = first.Director;
    r.GPLowestAwardA = first.GPLowestAwardA;
    r.GPLowestAwardB = first.GPLowestAwardB;
    r.GPLowestAwardC = first.GPLowestAwardC;
    r.GPLowestAwardD = first.GPLowestAwardD;
    r.GPTopAwardA = first.GPTopAwardA;
    r.GPTopAwardB = first.GPTopAwardB;
    r.GPTopAwardC = first.GPTopAwardC;
    r.GPTopAwardD = first.GPTopAwardD;
    r.GPPercentA = first.GPPercentA;
    r.GPPercentB = first.GPPercentB;
    r.GPPercentC = first.GPPercentC;
    r.GPPercentD = first.GPPercentD;
    r.P2PCharged = first.P2PCharged;
    r.EventDate = first.EventDate;
    r.EventName = first.EventName;
    r.EventCode = first.EventCode;
    r.MPRoundUp = first.MPRoundUp;
    r.BluePointed = first.BluePointed;
    r.ClubFactor = first.ClubFactor;
    r.MPScale = first.MPScale;
    r.Scorer = first.Scorer;
    r.Scoring = first.Scoring;
    r.Stratified = first.Stratified;
    r.ButlerDrops = first.ButlerDrops;
    r.SimpleMPs = first.SimpleMPs;
    r.EventKind = static_cast<uint8_t>(kind);
    r.ComponentCount = static_cast<uint8_t>(count);
    r.SessionCount = static_cast<uint8_t>(sessions);
    r.TableCount = static_cast<int16_t>(tables);
    // The board count is capped at 255 and the player count at 32767, the largest values the field
    // types hold.
    r.LastBoard = static_cast<uint8_t>(std::min(boards, 255));
    r.FirstBoard = 1;
    r.PlayerCount = static_cast<int16_t>(std::min(players, 32767));
    if (kind == kKindMultiSession) {
      r.SessionNo = 0;
      // With more components than sessions, some session has two sections, so "Multi" is used;
      // otherwise the first component's section name is used. For example, 4 components over 2
      // sessions give "Multi".
      r.SectionName = sessions < count ? "Multi" : first.SectionName;
    } else {
      r.SessionNo = first.SessionNo;
      r.SectionName = "Multi";
    }
    for (int i = 1; i <= kMaxPlayers; ++i) {
      r.PlayerCategory[i] = "    ";
      r.PlayerStratLevel[i] = "A";
    }
    r.DeductGreenAwards = true;
    r.OneWinnerOverride = true;
    r.EventNo = static_cast<int16_t>(slot);
    // Only the new slot is written: the components are not changed.
    Store().WriteSlots({{slot, EncodeEventRecord(r)}});
    // Both in-memory copies are set: the new record, and the first component as just read from the
    // store.
    Events(slot) = r;
    Events(f) = first;
    p = slot;
  });
  return p;
}

int MultiValid(EventListTables& list, const std::vector<int>& selected, int kind) {
  std::vector<int> comps;
  for (int n : selected) {
    // Only ordinary and multisection events may be selected.
    int k = list.SlotKind[static_cast<std::size_t>(n)];
    if (k == kKindMultiSession) {
      MsgBox("MultiSession Events may not be combined");
      return 0;
    }
    std::vector<int> add;
    // A selected multisection event is replaced by its components, so combining it with other
    // events flattens it.
    if (k == kKindMultiSection) {
      for (int i = 1; i <= kMaxComponents; ++i)
        if (int c = list.SlotComponents[static_cast<std::size_t>(n)][static_cast<std::size_t>(i)]; c != 0) add.push_back(c);
    } else {
      add.push_back(n);
    }
    for (int c : add) {
      // A component reached twice, directly and through a multisection event, is counted once.
      if (std::find(comps.begin(), comps.end(), c) != comps.end()) continue;
      if (comps.size() >= static_cast<std::size_t>(kMaxComponents)) {
        MsgBox("Max " + std::to_string(kMaxComponents) + " Combined EventNos");
        return 0;
      }
      comps.push_back(c);
    }
  }
  // Checked after gathering, so the count is of selected rows, not of components.
  if (selected.size() < 2) {
    MsgBox("Please select more than one Event Record");
    return 0;
  }
  int tables = 0, players = 0, boards = 0, sessions = 0;
  // Multisection: tables and players are summed, boards are the largest, and there is one session.
  if (kind == kKindMultiSection) {
    for (int c : comps) {
      tables += list.SlotTables[static_cast<std::size_t>(c)];
      players += list.SlotPlayers[static_cast<std::size_t>(c)];
      boards = std::max(boards, list.SlotBoards[static_cast<std::size_t>(c)]);
    }
    sessions = 1;
  } else {
    // Multisession: each session sums its tables and players and takes its largest board count;
    // the result takes the largest session's tables and players and adds up the boards. sessions
    // is the highest session number seen, which ValidComponents then requires to run 1, 2 and so
    // on without gaps.
    std::map<int, std::array<int, 3>> bySession;  // tables, players, boards
    for (int c : comps) {
      int s = list.SlotSession[static_cast<std::size_t>(c)];
      auto& t = bySession[s];
      t[0] += list.SlotTables[static_cast<std::size_t>(c)];
      t[1] += list.SlotPlayers[static_cast<std::size_t>(c)];
      t[2] = std::max(t[2], list.SlotBoards[static_cast<std::size_t>(c)]);
      sessions = std::max(sessions, s);
    }
    for (const auto& [s, t] : bySession) {
      tables = std::max(tables, t[0]);
      players = std::max(players, t[1]);
      boards += t[2];
    }
  }
  if (!ValidComponents(list, true, comps, kind, sessions, static_cast<int>(comps.size()), tables)) return 0;
  std::string numbers;
  for (int n : selected) numbers += (numbers.empty() ? "" : " ") + std::to_string(n);
  if (MsgBox("Combine Events " + numbers + " ?", Buttons::YesNo, Icon::Question) != Answer::Yes) return 0;
  int p = CombineEvents(list, comps, kind, sessions, static_cast<int>(comps.size()), tables, boards, players);
  if (p == 0) return 0;
  // No event is left current, and the list is rebuilt so the new control event appears.
  SetCurrentEvent(0);
  list.Build();
  MsgBox("Combined to Multi-Event " + std::to_string(p));
  return p;
}

int CreateEventCommand(EventListTables& list) {
  if (list.ItemCount() >= kMaxEvents) {
    MsgBox("Error - Event List is Full!");
    return 0;
  }
  int slot = 0;
  bool ok = false;
  Guarded("cmdCreateEvent_Click", "frmEventList", Where::Form, [&] { ok = CreateEvent(slot); });
  if (!ok) {
    // A nonzero slot means CreateEvent got a slot but failed later; that gets no second message
    // here.
    if (slot == 0) MsgBox("Error - Event List is Full!");
    return 0;
  }
  BMWriteLog("Created Event " + std::to_string(slot));
  return slot;
}

std::vector<int> DeleteEventsCommand(EventListTables& list, const std::vector<int>& selected) {
  std::vector<int> deleted;
  if (selected.empty()) {
    MsgBox("Please select an Event Record");
    return deleted;
  }
  // Works from the last selected row back. The first event still used by a control event stops the
  // whole run, while declining a confirmation skips only that event.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    int n = *it, m = 0;
    if (MultiComponent(list, n, m)) {
      MsgBox("Cannot delete Event " + std::to_string(n) + " as it is used by Event " + std::to_string(m));
      break;
    }
    if (MsgBox("Confirm you want to delete Event " + std::to_string(n) + "?", Buttons::YesNo, Icon::Question,
               Answer::No) != Answer::Yes)
      continue;
    if (DeleteEvent(list, n)) deleted.push_back(n);
  }
  return deleted;
}

int CombineCommand(EventListTables& list, const std::vector<int>& selected, int kind) {
  // Combining needs a free slot for the new control event.
  if (list.ItemCount() >= kMaxEvents) {
    MsgBox("Error - Event List is Full!");
    return 0;
  }
  return MultiValid(list, selected, kind);
}

}  // namespace marvolt
