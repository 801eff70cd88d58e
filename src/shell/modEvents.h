#pragma once
// The events file and the 250 event records held in memory. This module is the only place that
// reads or writes the events file.
//
// Saves are crash-safe: the new slot images go to a journal beside the events file first, then
// into their slots; an interrupted save is completed (or ignored, if the journal itself is
// incomplete) the next time the file is opened, so every slot is always wholly old or wholly new.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "shell/EventRecord.h"

namespace marvolt {

class EventStore {
 public:
  explicit EventStore(std::filesystem::path eventsFile);

  const std::filesystem::path& file() const { return file_; }
  std::filesystem::path journalFile() const;

  // Events(n), n = 1..250. A record is built blank the first time it is reached, so a command pays
  // only for the events it touches.
  EventRecord& operator[](int n);
  int currentEvent = 0;

  // Reads slot n (and, for a control event, every listed component). Damaged slots and file
  // errors are reported; returns false then, and the in-memory records keep their state. A
  // control event is damaged when a component it lists is itself, lies beyond the end of the file,
  // is a free slot or is another control event.
  bool LoadEvent(int n);
  // Writes Events(n) (and the components of a control event) in one crash-safe save. Of a control
  // event's components only those LoadEvent(n) read are written. A failure is reported and
  // returns false.
  bool BackupEvent(int n);
  // The slots BackupEvent(n) writes: n first, then (for a control event read by LoadEvent(n)) the
  // components read with it.
  std::vector<int> SaveSet(int n);
  // Narrows the open multisession control event to session s.
  void SetSession(int s);
  // The full component list of the open multisession event, kept aside while narrowed.
  const std::vector<int>& sessionComponents() const { return sessionComponents_; }

  // Reads every slot from 1 to the end of the file (at most 250) into Events, in slot order.
  // Returns the number of slots the file holds. Damaged slots are read as free and listed in
  // damaged().
  int ReadAllSlots();
  // The same read without touching Events: every slot (1..250) decoded, free beyond the end of the
  // file; damaged slots come back as free records and are listed in damaged.
  std::vector<EventRecord> ReadAllRecords(int& slotsInFile, std::vector<int>& damaged);
  // The same read for a reader that needs a few fields of every event: visit(n, record) for each
  // slot in the file in slot order, decoded with only the texts named (DecodeEventRecord) into
  // one record used again for the next slot; a damaged slot comes as a free record and is listed
  // in damaged. Returns the number of slots the file holds.
  int ScanSlots(std::initializer_list<std::string_view> texts, std::vector<int>& damaged,
                const std::function<void(int, const EventRecord&)>& visit);
  const std::vector<int>& damaged() const { return damaged_; }
  // The lowest slot whose EventNo is 0 or which lies beyond the end of the file; 0 when all 250
  // slots are in use.
  int FindFreeSlot();
  // Writes slot n as a free slot: the whole slot is zeros. Also clears Events(n).
  bool FreeSlot(int n);

  // Low-level access, without messages (throw MarvoltError on failure).
  EventRecord ReadSlot(int n);  // throws ErrDamagedRecord for a damaged slot
  std::string ReadSlotImage(int n);
  void WriteSlots(const std::vector<std::pair<int, std::string>>& images);
  // Completes or discards an interrupted save. Called before every read and write.
  void RecoverJournal();

 private:
  std::string EncodeForSave(int n);
  void Put(int n, EventRecord&& r);
  std::filesystem::path file_;
  std::vector<std::unique_ptr<EventRecord>> events_;  // [1..250], each built when first reached
  std::vector<int> sessionComponents_;
  int partsOf_ = 0;               // the control event whose components were last loaded
  std::vector<int> loadedParts_;  // those components
  int sessionEvent_ = 0;
  std::vector<int> damaged_;
};

// The program's event store, installed at start-up.
EventStore& Store();
void SetStore(EventStore* s);

// The names the rest of the program uses.
EventRecord& Events(int n);
// Whether slot n holds a multisession event; false for a number outside the file.
bool IsMultiSessionEvent(int n);
int CurrentEvent();
void SetCurrentEvent(int n);

// Makes n the open event for a while (the links are built for the open event) and puts the old
// one back when it ends, also when an exception leaves the scope.
class OpenEventScope {
 public:
  explicit OpenEventScope(int n) : saved_(CurrentEvent()) { SetCurrentEvent(n); }
  ~OpenEventScope() { SetCurrentEvent(saved_); }
  OpenEventScope(const OpenEventScope&) = delete;
  OpenEventScope& operator=(const OpenEventScope&) = delete;

 private:
  int saved_;
};
bool LoadEvent(int n);
bool BackupEvent(int n);
void SetSession(int s);

// One change to an event, all or nothing: the only way a screen or a command changes and saves an
// event. `change(EventRecord&)` edits Events(n) (and, for a control event, may edit the component
// records BackupEvent(n) writes with it) and returns whether it changed anything (a change that
// returns void always counts). A change is saved with BackupEvent(n). When the change says it
// changed nothing, throws, or the save fails, every record the save covers is put back as it was,
// so memory always equals the file. An exception is reported once with the standard message naming
// `procedure` of `owner`; a failed save is reported by the store. Returns whether it was saved.
template <class Change>
bool ChangeEvent(int n, std::string_view procedure, Change&& change, std::string_view owner = "modEvents",
                 Where where = Where::Module);

template <class Change>
bool ChangeEvent(int n, std::string_view procedure, Change&& change, std::string_view owner, Where where) {
  if (n < 1 || n > kMaxEvents) return false;
  std::vector<std::pair<int, EventRecord>> before;
  bool saved = false;
  Guarded(procedure, owner, where, [&] {
    for (int s : Store().SaveSet(n)) before.emplace_back(s, Events(s));
    bool changed = true;
    if constexpr (std::is_void_v<decltype(change(Events(n)))>) change(Events(n));
    else changed = static_cast<bool>(change(Events(n)));
    saved = changed && BackupEvent(n);
  });
  if (!saved)
    for (auto& [s, r] : before) Events(s) = std::move(r);
  return saved;
}

// One section of an event: its slot number and its record in Events.
struct SectionRef {
  int EventNo = 0;
  const EventRecord* Record = nullptr;
};

// The section records of event n in session s, in list order. A simple event (or a record that
// lists nothing) is its own section. For a multisession event, s >= 1 takes that session's
// components from the full list (also while the open record is narrowed by SetSession) and s = 0
// the components the record lists now. A control event's other components are taken as listed.
// Numbers outside 1..250 are skipped. Nothing is read from the file and no record is changed.
std::vector<SectionRef> SessionSections(int n, int s = 0);
// The full component list of event n: the list kept aside while the open multisession event is
// narrowed, else the record's own list (valid slot numbers only; n itself when it lists nothing).
std::vector<int> AllComponents(int n);

}  // namespace marvolt
