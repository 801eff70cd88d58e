#include "shell/modEvents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dialogs.h"
#include "platform/errors.h"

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

// A file descriptor that closes itself.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

void WriteAll(int fd, const char* data, std::size_t n, off_t offset, const fs::path& file) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t w = ::pwrite(fd, data + done, n - done, offset + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, file.string());
    }
    done += static_cast<std::size_t>(w);
  }
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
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
  return events_[static_cast<std::size_t>(n)];
}

// Journal layout: "MVJ1", slot count (u32), then per slot its number (u32) and its 32767 bytes,
// then a 64-bit FNV-1a checksum of everything before it. A journal that is short or whose
// checksum fails was interrupted before the slots were touched, so it is simply dropped.
void EventStore::RecoverJournal() {
  fs::path j = journalFile();
  std::error_code ec;
  if (!fs::exists(j, ec)) return;
  std::string bytes;
  {
    Fd fd{::open(j.c_str(), O_RDONLY)};
    if (fd.fd < 0) ThrowFileError(errno, j.string());
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd.fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowFileError(errno, j.string());
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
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
    Fd fd{::open(file_.c_str(), O_WRONLY | O_CREAT, 0644)};
    if (fd.fd < 0) ThrowFileError(errno, file_.string());
    for (uint32_t i = 0; i < count; ++i) {
      const char* p = bytes.data() + 8 + i * entry;
      uint32_t slot = GetU32(p);
      if (slot < 1 || slot > kMaxEvents) continue;
      WriteAll(fd.fd, p + 4, kSlotSize, static_cast<off_t>(slot - 1) * kSlotSize, file_);
    }
    if (::fsync(fd.fd) != 0) ThrowFileError(errno, file_.string());
  }
  if (::unlink(j.c_str()) != 0 && errno != ENOENT) ThrowFileError(errno, j.string());
  SyncFolder(j.parent_path());
}

void EventStore::WriteSlots(const std::vector<std::pair<int, std::string>>& images) {
  if (images.empty()) return;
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
  {
    Fd fd{::open(j.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)};
    if (fd.fd < 0) ThrowFileError(errno, j.string());
    try {
      WriteAll(fd.fd, journal.data(), journal.size(), 0, j);
      if (::fsync(fd.fd) != 0) ThrowFileError(errno, j.string());
    } catch (...) {
      ::unlink(j.c_str());  // nothing touched the events file yet
      throw;
    }
  }
  SyncFolder(j.parent_path());
  {
    Fd fd{::open(file_.c_str(), O_WRONLY | O_CREAT, 0644)};
    if (fd.fd < 0) ThrowFileError(errno, file_.string());
    for (const auto& [slot, image] : images)
      WriteAll(fd.fd, image.data(), image.size(), static_cast<off_t>(slot - 1) * kSlotSize, file_);
    if (::fsync(fd.fd) != 0) ThrowFileError(errno, file_.string());
  }
  // The slots are on disk; a failure to drop the journal only means it is replayed (harmlessly)
  // at the next open.
  ::unlink(j.c_str());
  SyncFolder(j.parent_path());
}

std::string EventStore::ReadSlotImage(int n) {
  if (n < 1 || n > kMaxEvents) throw MarvoltError(ErrSubscript, "Event number " + std::to_string(n) + " is outside 1 to 250");
  RecoverJournal();
  std::string image(kSlotSize, '\0');
  Fd fd{::open(file_.c_str(), O_RDONLY)};
  if (fd.fd < 0) {
    if (errno == ENOENT) return image;  // no file yet: every slot is free
    ThrowFileError(errno, file_.string());
  }
  std::size_t done = 0;
  off_t offset = static_cast<off_t>(n - 1) * kSlotSize;
  while (done < image.size()) {
    ssize_t r = ::pread(fd.fd, image.data() + done, image.size() - done, offset + static_cast<off_t>(done));
    if (r < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, file_.string());
    }
    if (r == 0) break;  // a short last slot reads as if zero-filled
    done += static_cast<std::size_t>(r);
  }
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
    if (main.EventKind == kKindMultiSection || main.EventKind == kKindMultiSession) {
      for (int i = 1; i <= main.ComponentCount; ++i) {
        int c = main.Components[i];
        if (c < 1 || c == n) continue;
        parts.emplace_back(c, ReadSlot(c));
      }
    }
    // Everything was read and checked: only now replace the in-memory records.
    events_[static_cast<std::size_t>(n)] = std::move(main);
    for (auto& [c, rec] : parts) events_[static_cast<std::size_t>(c)] = std::move(rec);
    currentEvent = n;
    sessionComponents_.clear();
    sessionEvent_ = 0;
    const EventRecord& e = events_[static_cast<std::size_t>(n)];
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

bool EventStore::BackupEvent(int n) {
  return Guarded("BackupEvent", "modEvents", Where::Module, [&] {
    std::vector<std::pair<int, std::string>> images;
    images.emplace_back(n, EncodeForSave(n));
    const EventRecord& r = (*this)[n];
    if (r.EventKind == kKindMultiSection || r.EventKind == kKindMultiSession) {
      std::vector<int> parts;
      if (r.EventKind == kKindMultiSession && sessionEvent_ == n) parts = sessionComponents_;
      else
        for (int i = 1; i <= std::min<int>(r.ComponentCount, kMaxComponents); ++i) parts.push_back(r.Components[i]);
      for (int c : parts) {
        if (c < 1 || c > kMaxEvents || c == n) continue;
        images.emplace_back(c, EncodeEventRecord((*this)[c]));
      }
    }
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

std::vector<EventRecord> EventStore::ReadAllRecords(int& slotsInFile, std::vector<int>& damaged) {
  RecoverJournal();
  damaged.clear();
  std::vector<EventRecord> records(kMaxEvents + 1);
  slotsInFile = 0;
  std::error_code ec;
  if (!fs::exists(file_, ec)) return records;
  std::string all;
  {
    Fd fd{::open(file_.c_str(), O_RDONLY)};
    if (fd.fd < 0) ThrowFileError(errno, file_.string());
    struct stat st{};
    ::fstat(fd.fd, &st);
    std::size_t want = std::min<std::size_t>(static_cast<std::size_t>(st.st_size),
                                             static_cast<std::size_t>(kMaxEvents) * kSlotSize);
    all.resize(want);
    std::size_t done = 0;
    while (done < want) {
      ssize_t r = ::pread(fd.fd, all.data() + done, want - done, static_cast<off_t>(done));
      if (r < 0) {
        if (errno == EINTR) continue;
        ThrowFileError(errno, file_.string());
      }
      if (r == 0) break;
      done += static_cast<std::size_t>(r);
    }
    all.resize(done);
  }
  slotsInFile = static_cast<int>((all.size() + kSlotSize - 1) / kSlotSize);
  for (int n = 1; n <= slotsInFile; ++n) {
    EventRecord& r = records[static_cast<std::size_t>(n)];
    std::size_t off = static_cast<std::size_t>(n - 1) * kSlotSize;
    DecodeEventRecord(std::string_view(all).substr(off, std::min<std::size_t>(kSlotSize, all.size() - off)), r);
    if (!CheckEventRecord(r).empty()) {
      if (r.EventNo != 0) damaged.push_back(n);  // a free slot's leftovers do not matter
      r = EventRecord{};
    }
  }
  return records;
}

int EventStore::ReadAllSlots() {
  int slots = 0;
  auto records = ReadAllRecords(slots, damaged_);
  for (int n = 1; n <= kMaxEvents; ++n) events_[static_cast<std::size_t>(n)] = std::move(records[static_cast<std::size_t>(n)]);
  return slots;
}

int EventStore::FindFreeSlot() {
  RecoverJournal();
  Fd fd{::open(file_.c_str(), O_RDONLY)};
  if (fd.fd < 0) {
    if (errno == ENOENT) return 1;
    ThrowFileError(errno, file_.string());
  }
  constexpr off_t kEventNoOffset = 17363;
  for (int n = 1; n <= kMaxEvents; ++n) {
    unsigned char b[2] = {0, 0};
    // Only EventNo decides; the rest of a free slot carries no meaning. A slot at or beyond the
    // end of the file reads as zeros, so it is free.
    ssize_t r = ::pread(fd.fd, b, 2, static_cast<off_t>(n - 1) * kSlotSize + kEventNoOffset);
    if (r < 0) ThrowFileError(errno, file_.string());
    if ((b[0] | (b[1] << 8)) == 0) return n;
  }
  return 0;
}

bool EventStore::FreeSlot(int n) {
  return Guarded("DeleteEvent", "modEvents", Where::Module, [&] {
    WriteSlots({{n, std::string(kSlotSize, '\0')}});
    (*this)[n] = EventRecord{};
  });
}

EventStore& Store() {
  if (!g_store) throw MarvoltError(ErrUnexpected, "The events file is not open");
  return *g_store;
}
void SetStore(EventStore* s) { g_store = s; }

EventRecord& Events(int n) { return Store()[n]; }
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
