// events list; event create|delete|combine
#include <algorithm>
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

// Takes no arguments. Writes a heading and one line per event as CSV, with each cell trimmed and
// passed through CsvField.
int List(CliContext& c) {
  if (!c.args.empty()) return kUsage;
  EventListTables list;
  list.Build();
  // Both loops stop one short, so the last column and the last cell of each row are not printed.
  for (std::size_t i = 0; i + 1 < kEventListColumns.size(); ++i) std::cout << (i ? "," : "") << kEventListColumns[i];
  std::cout << '\n';
  for (const auto& row : list.rows) {
    for (std::size_t i = 0; i + 1 < row.cells.size(); ++i) std::cout << (i ? "," : "") << CsvField(TrimSpaces(row.cells[i]));
    std::cout << '\n';
  }
  return kOK;
}

int Create(CliContext& c) {
  if (!c.args.empty()) return kUsage;
  EventListTables list;
  list.Build();
  // A result of 0 means no event was created.
  int n = CreateEventCommand(list);
  if (n == 0) return kError;
  // Without the details screen the new record is written at once.
  if (!BackupEvent(n)) return kError;
  std::cout << "EventNo=" << n << '\n';
  return kOK;
}

// Appends to out and fails on the first word that is not an event number in 1..kMaxEvents;
// repeated numbers are kept.
bool Numbers(const std::vector<std::string>& args, std::size_t from, std::vector<int>& out) {
  for (std::size_t i = from; i < args.size(); ++i) {
    int n;
    if (!ParseInt(args[i], n) || n < 1 || n > kMaxEvents) return false;
    out.push_back(n);
  }
  return true;
}

// The list's rows that are selected, in list (slot) order; an event not in the list is an error.
bool Select(const EventListTables& list, std::vector<int> wanted, std::vector<int>& selected) {
  // SlotEventNo is indexed by event number, and 0 there means the slot holds no event.
  for (int n : wanted)
    if (list.SlotEventNo[static_cast<std::size_t>(n)] == 0) {
      MsgBox("Event " + std::to_string(n) + " does not exist", Buttons::OK, Icon::Warning);
      return false;
    }
  // The selection follows the list order, not the argument order, and each row is taken once; for
  // example, wanted 5,2,5 gives 2 then 5 if the list shows 2 first.
  for (const auto& row : list.rows)
    if (std::find(wanted.begin(), wanted.end(), row.slot) != wanted.end()) selected.push_back(row.slot);
  return true;
}

int Delete(CliContext& c) {
  std::vector<int> wanted;
  if (c.args.empty() || !Numbers(c.args, 0, wanted)) return kUsage;
  EventListTables list;
  list.Build();
  std::vector<int> selected;
  if (!Select(list, wanted, selected)) return kError;
  auto deleted = DeleteEventsCommand(list, selected);
  for (int n : deleted) std::cout << "Deleted=" << n << '\n';
  // Succeeds only when every selected event was deleted.
  return deleted.size() == selected.size() ? kOK : kError;
}

int Combine(CliContext& c) {
  if (c.args.size() < 1) return kUsage;
  // The first word picks the kind, and any other word gives kind 0, which is a usage error.
  int kind = c.args[0] == "sections" ? kKindMultiSection : c.args[0] == "sessions" ? kKindMultiSession : 0;
  std::vector<int> wanted;
  if (kind == 0 || !Numbers(c.args, 1, wanted)) return kUsage;
  EventListTables list;
  list.Build();
  std::vector<int> selected;
  if (!Select(list, wanted, selected)) return kError;
  int p = CombineCommand(list, selected, kind);
  if (p == 0) return kError;
  std::cout << "EventNo=" << p << '\n';
  return kOK;
}

CliRegistrar r1({"events", "list"}, "events list", List);
CliRegistrar r2({"event", "create"}, "event create", Create);
CliRegistrar r3({"event", "delete"}, "event delete N ...", Delete);
CliRegistrar r4({"event", "combine"}, "event combine sections|sessions N N ...", Combine);

}  // namespace
}  // namespace marvolt::cli
