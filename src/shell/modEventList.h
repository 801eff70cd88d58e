#pragma once
// The event list: the per-slot tables built from the events file, the list's rows, and the
// operations behind its commands (create, retrieve, delete, combine).
#include <array>
#include <string>
#include <vector>

#include "shell/EventRecord.h"

namespace marvolt {

inline constexpr int kMaxSessions = 48;
inline constexpr int kMaxCombinedTables = 500;

// The list's column headings, left to right ("RevDate" last, a sort key of zero width).
extern const std::array<const char*, 14> kEventListColumns;

struct EventListRow {
  int slot = 0;
  std::array<std::string, 14> cells;  // by kEventListColumns
};

// What the list knows of every slot, read once when it is built.
struct EventListTables {
  std::array<int, kMaxEvents + 1> SlotEventNo{}, SlotKind{}, SlotSession{}, SlotTables{}, SlotRounds{},
      SlotPlayers{}, SlotBoards{};
  std::array<std::array<int, kMaxComponents + 1>, kMaxEvents + 1> SlotComponents{};
  std::vector<int> damaged;  // slots that hold an event that cannot be read
  int slotsInFile = 0;
  std::vector<EventListRow> rows;  // in slot order

  // Reads the events file and fills every table and row. Messages about invalid sessions are shown.
  void Build();
  int ItemCount() const { return static_cast<int>(rows.size()); }
  int LowestFreeSlot() const;  // 0 when none
  // Control-event totals from the components' rows.
  void ControlTotals(int slot, int& tables, int& boards);
  void Clear(int slot);

 private:
  // The tables' entries of slot n from its record.
  void SetSlot(int n, const EventRecord& r, bool isDamaged);
};

// The titles of the open event.
std::string& EventTitle();
std::string& ReportHeading();

// The scoring code shown in the list ("Pr", "Pu", ...) and the header word of the title.
std::string ScoringCode(int scoring);
std::string ScoringWord(int scoring, bool simpleMPs);

// Makes a new event at the lowest free slot with every default; false when all 250 are in use.
// The record is not written: the details screen writes it.
bool CreateEvent(int& slot);
bool LoadNewEvent(int n);
// Opens event n (checking a control event's components first). False when it was not opened.
bool RetrieveEvent(EventListTables& list, int n);
bool DeleteEvent(EventListTables& list, int n);
bool MultiComponent(const EventListTables& list, int n, int& m);
bool MultiPart(int n, int& m);
bool ValidComponents(const EventListTables& list, bool checkNew, const std::vector<int>& components, int kind,
                     int sessions, int count, int tables);
int CombineEvents(const EventListTables& list, const std::vector<int>& components, int kind, int sessions, int count,
                  int tables, int boards, int players);
// Checks the selection (slots, in list order) and, after the question, combines it. Returns the
// new event's number, or 0.
int MultiValid(EventListTables& list, const std::vector<int>& selected, int kind);
void SetEventHeaders(int n);

// The list commands with their messages, shared by the screen and the command line.
// Create: the new slot or 0.
int CreateEventCommand(EventListTables& list);
// Delete every selected slot, from the bottom of the list up (selected in list order). Returns the
// slots deleted.
std::vector<int> DeleteEventsCommand(EventListTables& list, const std::vector<int>& selected);
// Combine: kind 9 or 10. Returns the new event or 0.
int CombineCommand(EventListTables& list, const std::vector<int>& selected, int kind);

// "yyyymmdd" of an event date "dd/mm/yyyy", or "" when it is not a valid date.
std::string RevDate(const std::string& eventDate);

}  // namespace marvolt
