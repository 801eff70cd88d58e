#include "shell/modEvents.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shell/modDataLock.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

constexpr char kJournalMagic[4] = {'M', 'V', 'J', '1'};

uint64_t Fnv1a(const char* data, std::size_t n, uint64_t h = 1469598103934665603ULL) {
  for (std::size_t i = 0; i < n; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ULL;
  }
  return h;
}

// The longest journal a save writes: every slot at once.
constexpr std::uintmax_t kMaxJournalBytes = 8 + std::uintmax_t{kMaxEvents} * (4 + kSlotSize) + 8;

std::uintmax_t SlotOffset(int n) { return static_cast<std::uintmax_t>(n - 1) * kSlotSize; }

bool IsControlKind(uint8_t kind) { return kind == kKindMultiSection || kind == kKindMultiSession; }

[[noreturn]] void ThrowDamagedComponent(int n, int c, const std::string& what) {
  throw MarvoltError(ErrDamagedRecord, "Event " + std::to_string(n) + " in the events file is damaged (component " +
                                           std::to_string(c) + " " + what + ") and cannot be used");
}

void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint32_t GetU32(const char* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

EventStore* g_store = nullptr;

}  // namespace

EventStore::EventStore(fs::path eventsFile) : file_(std::move(eventsFile)), events_(kMaxEvents + 1) {}

fs::path EventStore::journalFile() const { return fs::path(file_.string() + ".journal"); }

EventRecord& EventStore::operator[](int n) {
  if (n < 1 || n > kMaxEvents) throw MarvoltError(ErrSubscript, "Event number " + std::to_string(n) + " is outside 1 to 250");
  auto& held = events_[static_cast<std::size_t>(n)];
  if (!held) held = std::make_unique<EventRecord>();
  return *held;
}

void EventStore::Put(int n, EventRecord&& r) {
  // A record once built stays where it is: callers keep references to Events(n).
  auto& held = events_[static_cast<std::size_t>(n)];
  if (held) *held = std::move(r);
  else held = std::make_unique<EventRecord>(std::move(r));
}

// Journal layout: "MVJ1", slot count (u32), then per slot its number (u32) and its 32767 bytes,
// then a 64-bit FNV-1a checksum of everything before it. A journal that is short or whose
// checksum fails was interrupted before the slots were touched, so it is simply dropped.
void EventStore::RecoverJournal() {
  fs::path j = journalFile();
  std::error_code ec;
  if (!fs::exists(j, ec)) return;
  // A journal while another process holds the writer lock is that writer's save under way, not
  // an interrupted one: it is left alone. The lock is tried, never waited for, so a reader is not
  // held up; held, it keeps a writer from starting a journal while this one is replayed.
  DataWriteLock lock(std::chrono::milliseconds(0));
  if (!lock.held()) return;
  std::string bytes;
  {
    FileHandle h(j, FileHandle::Mode::Read);
    // A journal longer than any save writes is not one of ours finished: it is dropped unread.
    if (std::uintmax_t size = h.Size(); size <= kMaxJournalBytes) {
      bytes.resize(static_cast<std::size_t>(size));
      bytes.resize(h.ReadAt(0, bytes.data(), bytes.size()));
    }
  }
  bool complete = false;
  uint32_t count = 0;
  const std::size_t entry = 4 + kSlotSize;
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kJournalMagic, 4) == 0) {
    count = GetU32(bytes.data() + 4);
    std::size_t expected = 8 + count * entry + 8;
    if (count <= kMaxEvents && bytes.size() == expected) {
      uint64_t sum = 0;
      std::memcpy(&sum, bytes.data() + expected - 8, 8);
      complete = Fnv1a(bytes.data(), expected - 8) == sum;
    }
  }
  if (complete) {
    FileHandle events(file_, FileHandle::Mode::Update);
    for (uint32_t i = 0; i < count; ++i) {
      const char* p = bytes.data() + 8 + i * entry;
      uint32_t slot = GetU32(p);
      if (slot < 1 || slot > kMaxEvents) continue;
      events.WriteAt(SlotOffset(static_cast<int>(slot)), std::string_view(p + 4, kSlotSize));
    }
    events.Sync();
  }
  fs::remove(j, ec);
  if (ec) ThrowFileError(ec, j.string());
  SyncFolder(j.parent_path());
}

void EventStore::WriteSlots(const std::vector<std::pair<int, std::string>>& images) {
  if (images.empty()) return;
  // Every save of the events file is a writer's: inside a command that already holds the lock this
  // costs nothing; a screen's save takes it for the save, or is refused while another writer works.
  DataWriteLock lock;
  lock.Require();
  RecoverJournal();
  std::string journal(kJournalMagic, 4);
  PutU32(journal, static_cast<uint32_t>(images.size()));
  for (const auto& [slot, image] : images) {
    if (slot < 1 || slot > kMaxEvents || image.size() != static_cast<std::size_t>(kSlotSize))
      throw MarvoltError(ErrSubscript, "Event number " + std::to_string(slot) + " is outside 1 to 250");
    PutU32(journal, static_cast<uint32_t>(slot));
    journal += image;
  }
  uint64_t sum = Fnv1a(journal.data(), journal.size());
  journal.append(reinterpret_cast<const char*>(&sum), 8);

  fs::path j = journalFile();
  if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path());
  // Opened first, so that a path that names no file (a folder, a pipe) is refused before a
  // journal for it exists.
  FileHandle events(file_, FileHandle::Mode::Update);
  {
    FileHandle h(j, FileHandle::Mode::Replace);
    try {
      h.WriteAt(0, journal);
      h.Sync();
    } catch (...) {
      std::error_code ignored;
      fs::remove(j, ignored);  // nothing touched the events file yet
      throw;
    }
  }
  SyncFolder(j.parent_path());
  for (const auto& [slot, image] : images) events.WriteAt(SlotOffset(slot), image);
  events.Sync();
  // The slots are on disk; a failure to drop the journal only means it is replayed (harmlessly)
  // at the next open.
  std::error_code ignored;
  fs::remove(j, ignored);
  SyncFolder(j.parent_path());
}

std::string EventStore::ReadSlotImage(int n) {
  if (n < 1 || n > kMaxEvents) throw MarvoltError(ErrSubscript, "Event number " + std::to_string(n) + " is outside 1 to 250");
  RecoverJournal();
  std::string image(kSlotSize, '\0');
  // No file yet: every slot is free. A short last slot reads as if zero-filled.
  FileHandle h = FileHandle::OpenIfPresent(file_);
  h.ReadAt(SlotOffset(n), image.data(), image.size());
  return image;
}

EventRecord EventStore::ReadSlot(int n) {
  EventRecord r;
  DecodeEventRecord(ReadSlotImage(n), r);
  std::string problem = CheckEventRecord(r);
  // Only EventNo says whether a slot is free; the rest of a free slot carries no meaning, so
  // leftovers there make it an empty record, never a damaged one.
  if (!problem.empty() && r.EventNo == 0) return EventRecord{};
  if (!problem.empty())
    throw MarvoltError(ErrDamagedRecord, "Event " + std::to_string(n) + " in the events file is damaged (" + problem +
                                             ") and cannot be used");
  return r;
}

bool EventStore::LoadEvent(int n) {
  bool ok = Guarded("LoadEvent", "modEvents", Where::Module, [&] {
    EventRecord main = ReadSlot(n);
    std::vector<std::pair<int, EventRecord>> parts;
    if (IsControlKind(main.EventKind)) {
      // A control event is scored and saved through its components, so each must be a section
      // event the file holds; anything else would be scored as blank and written back blank.
      const std::uintmax_t fileSize = FileHandle::OpenIfPresent(file_).Size();
      for (int i = 1; i <= main.ComponentCount; ++i) {
        int c = main.Components[i];
        if (c < 1) continue;
        if (c == n) ThrowDamagedComponent(n, c, "is the event itself");
        if (SlotOffset(c) >= fileSize) ThrowDamagedComponent(n, c, "lies beyond the end of the file");
        EventRecord part = ReadSlot(c);
        if (part.EventNo == 0) ThrowDamagedComponent(n, c, "is a free slot");
        if (IsControlKind(part.EventKind)) ThrowDamagedComponent(n, c, "is not a section event");
        parts.emplace_back(c, std::move(part));
      }
    }
    // Everything was read and checked: only now replace the in-memory records.
    Put(n, std::move(main));
    loadedParts_.clear();
    for (auto& [c, rec] : parts) {
      Put(c, std::move(rec));
      loadedParts_.push_back(c);
    }
    partsOf_ = n;
    currentEvent = n;
    sessionComponents_.clear();
    sessionEvent_ = 0;
    const EventRecord& e = (*this)[n];
    if (e.EventKind == kKindMultiSession) {
      for (int i = 1; i <= e.ComponentCount; ++i) sessionComponents_.push_back(e.Components[i]);
      sessionEvent_ = n;
    }
  });
  return ok;
}

std::string EventStore::EncodeForSave(int n) {
  EventRecord& r = (*this)[n];
  r.EventNo = static_cast<int16_t>(n);
  if (r.EventKind == kKindMultiSession && sessionEvent_ == n) {
    // Narrowed to one session: the file always keeps the full list.
    EventRecord full = r;
    full.Components.fill(0);
    for (std::size_t i = 0; i < sessionComponents_.size() && i < kMaxComponents; ++i)
      full.Components[i + 1] = static_cast<int16_t>(sessionComponents_[i]);
    full.ComponentCount = static_cast<uint8_t>(sessionComponents_.size());
    return EncodeEventRecord(full);
  }
  return EncodeEventRecord(r);
}

std::vector<int> EventStore::SaveSet(int n) {
  std::vector<int> slots{n};
  const EventRecord& r = (*this)[n];
  if (!IsControlKind(r.EventKind) || partsOf_ != n) return slots;
  std::vector<int> parts;
  if (r.EventKind == kKindMultiSession && sessionEvent_ == n) parts = sessionComponents_;
  else
    for (int i = 1; i <= std::min<int>(r.ComponentCount, kMaxComponents); ++i) parts.push_back(r.Components[i]);
  for (int c : parts) {
    // Only a component read from the file with this event goes back into it: any other slot's
    // record in memory is not what the file holds, and writing it would overwrite that slot.
    if (c == n || std::find(loadedParts_.begin(), loadedParts_.end(), c) == loadedParts_.end()) continue;
    if (std::find(slots.begin(), slots.end(), c) != slots.end()) continue;
    const EventRecord& part = (*this)[c];
    if (part.EventNo == 0 || IsControlKind(part.EventKind)) continue;
    slots.push_back(c);
  }
  return slots;
}

bool EventStore::BackupEvent(int n) {
  return Guarded("BackupEvent", "modEvents", Where::Module, [&] {
    std::vector<std::pair<int, std::string>> images;
    for (int s : SaveSet(n)) images.emplace_back(s, s == n ? EncodeForSave(n) : EncodeEventRecord((*this)[s]));
    WriteSlots(images);
  });
}

void EventStore::SetSession(int s) {
  if (sessionEvent_ < 1) return;
  EventRecord& r = (*this)[sessionEvent_];
  r.Components.fill(0);
  int k = 0;
  for (int c : sessionComponents_) {
    if (c < 1 || c > kMaxEvents) continue;
    if ((*this)[c].SessionNo == s && k < kMaxComponents) r.Components[++k] = static_cast<int16_t>(c);
  }
  r.ComponentCount = static_cast<uint8_t>(k);
}

namespace {

// Reads every slot of the file (at most 250) one at a time through one buffer, so the file is
// decoded as it is read and never held whole; decode(image, n) decodes slot n. Returns the number
// of slots the file holds.
int ReadEachSlot(const fs::path& file, const std::function<void(std::string_view, int)>& decode) {
  FileHandle h = FileHandle::OpenIfPresent(file);
  if (!h.isOpen()) return 0;
  const std::uintmax_t size = std::min<std::uintmax_t>(h.Size(), SlotOffset(kMaxEvents + 1));
  const int slots = static_cast<int>((size + kSlotSize - 1) / kSlotSize);
  // Only the bytes that hold fields: the rest of a slot is zeros.
  std::string image(kImageSize, '\0');
  int read = 0;
  for (int n = 1; n <= slots; ++n) {
    const std::size_t got = h.ReadAt(SlotOffset(n), image.data(), image.size());
    if (got == 0) break;  // the file was cut short while it was read
    read = n;
    decode(std::string_view(image.data(), got), n);
  }
  return read;
}

// Whether r is sound; a free slot's leftovers do not matter, so only a slot in use is damaged.
bool Sound(const EventRecord& r, int n, std::vector<int>& damaged) {
  if (CheckEventRecord(r).empty()) return true;
  if (r.EventNo != 0) damaged.push_back(n);
  return false;
}

}  // namespace

std::vector<EventRecord> EventStore::ReadAllRecords(int& slotsInFile, std::vector<int>& damaged) {
  RecoverJournal();
  damaged.clear();
  std::vector<EventRecord> records(kMaxEvents + 1);
  slotsInFile = ReadEachSlot(file_, [&](std::string_view image, int n) {
    EventRecord& r = records[static_cast<std::size_t>(n)];
    DecodeEventRecord(image, r);
    if (!Sound(r, n, damaged)) r = EventRecord{};
  });
  return records;
}

int EventStore::ScanSlots(std::initializer_list<std::string_view> texts, std::vector<int>& damaged,
                          const std::function<void(int, const EventRecord&)>& visit) {
  RecoverJournal();
  damaged.clear();
  auto record = std::make_unique<EventRecord>();
  std::unique_ptr<EventRecord> blank;
  return ReadEachSlot(file_, [&](std::string_view image, int n) {
    DecodeEventRecord(image, *record, texts);
    if (Sound(*record, n, damaged)) {
      visit(n, *record);
    } else {
      if (!blank) blank = std::make_unique<EventRecord>();
      visit(n, *blank);
    }
  });
}

int EventStore::ReadAllSlots() {
  int slots = 0;
  auto records = ReadAllRecords(slots, damaged_);
  for (int n = 1; n <= kMaxEvents; ++n) {
    // A slot beyond the end of the file is free; one never built is already blank.
    if (n <= slots || events_[static_cast<std::size_t>(n)]) Put(n, std::move(records[static_cast<std::size_t>(n)]));
  }
  return slots;
}

int EventStore::FindFreeSlot() {
  RecoverJournal();
  FileHandle h = FileHandle::OpenIfPresent(file_);
  if (!h.isOpen()) return 1;
  constexpr std::uintmax_t kEventNoOffset = 17363;
  for (int n = 1; n <= kMaxEvents; ++n) {
    unsigned char b[2] = {0, 0};
    // Only EventNo decides; the rest of a free slot carries no meaning. A slot at or beyond the
    // end of the file reads as zeros, so it is free.
    h.ReadAt(SlotOffset(n) + kEventNoOffset, reinterpret_cast<char*>(b), 2);
    if ((b[0] | (b[1] << 8)) == 0) return n;
  }
  return 0;
}

bool EventStore::FreeSlot(int n) {
  return Guarded("DeleteEvent", "modEvents", Where::Module, [&] {
    WriteSlots({{n, std::string(kSlotSize, '\0')}});
    (*this)[n] = EventRecord{};
    // A freed slot is no longer a component the open control event may write back.
    loadedParts_.erase(std::remove(loadedParts_.begin(), loadedParts_.end(), n), loadedParts_.end());
  });
}

EventStore& Store() {
  if (!g_store) throw MarvoltError(ErrUnexpected, "The events file is not open");
  return *g_store;
}
void SetStore(EventStore* s) { g_store = s; }

EventRecord& Events(int n) { return Store()[n]; }
bool IsMultiSessionEvent(int n) { return n >= 1 && n <= kMaxEvents && Events(n).EventKind == kKindMultiSession; }
int CurrentEvent() { return g_store ? g_store->currentEvent : 0; }
void SetCurrentEvent(int n) { Store().currentEvent = n; }
bool LoadEvent(int n) { return Store().LoadEvent(n); }
bool BackupEvent(int n) { return Store().BackupEvent(n); }
void SetSession(int s) { Store().SetSession(s); }

namespace {
bool InFile(int e) { return e >= 1 && e <= kMaxEvents; }
std::vector<int> ListedNow(int n) {
  std::vector<int> list;
  const EventRecord& r = Events(n);
  for (int i = 1; i <= std::min<int>(r.ComponentCount, kMaxComponents); ++i)
    if (InFile(r.Components[i])) list.push_back(r.Components[i]);
  return list;
}
}  // namespace

std::vector<int> AllComponents(int n) {
  if (!InFile(n)) return {};
  std::vector<int> list;
  if (g_store && n == g_store->currentEvent && Events(n).EventKind == kKindMultiSession &&
      !g_store->sessionComponents().empty()) {
    for (int e : g_store->sessionComponents())
      if (InFile(e)) list.push_back(e);
  } else {
    list = ListedNow(n);
  }
  if (list.empty()) list.push_back(n);
  return list;
}

std::vector<SectionRef> SessionSections(int n, int s) {
  std::vector<SectionRef> refs;
  if (!InFile(n)) return refs;
  std::vector<int> list;
  if (Events(n).EventKind == kKindMultiSession && s >= 1) {
    for (int e : AllComponents(n))
      if (Events(e).SessionNo == s) list.push_back(e);
  } else {
    list = ListedNow(n);
    if (list.empty()) list.push_back(n);
  }
  refs.reserve(list.size());
  for (int e : list) refs.push_back({e, &Events(e)});
  return refs;
}

}  // namespace marvolt
