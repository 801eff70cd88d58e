#pragma once
// One writer at a time on the data home.
//
// Every change to the data is a load, a change and a save. Two writers that overlap (a screen and
// a command, or two commands) each save what they loaded, and the later save wipes out the
// other's change without a word. So every writer holds the data home's lock for the length of its
// load-change-save: the command line for the whole of a command that changes data, and every save
// of the events file for the save itself (so a screen's save never lands inside a command's). A
// second writer waits a moment, then is told "The data is in use by another window or command;
// try again" and changes nothing. Readers take no lock: the events file is written crash-safe,
// so a reader always sees a whole save, the one before or the one after.
//
// The lock is the system's advisory lock on the lock file kDataLockFileName in the data home: the
// system drops it when its holder ends, so a crashed writer never leaves the data locked.
#include <chrono>
#include <filesystem>

#include "platform/filelock.h"

namespace marvolt {

inline constexpr const char* kDataLockFileName = "marvolt-data.lock";
// How long a second writer waits for the first: long enough for any one command or save, short
// enough that a window held by someone else is reported rather than waited out.
inline constexpr std::chrono::milliseconds kDataLockWait{5000};

// Holds the data home's writer lock while it lives. Nested ones in one process share the lock
// (the outermost takes and releases it). With no data home set (ProgramFolder() empty) there is
// nothing to guard and it counts as held.
class DataWriteLock {
 public:
  explicit DataWriteLock(std::chrono::milliseconds wait = kDataLockWait);
  ~DataWriteLock();
  DataWriteLock(const DataWriteLock&) = delete;
  DataWriteLock& operator=(const DataWriteLock&) = delete;

  bool held() const { return held_; }
  // Throws MarvoltError(ErrDataInUse) when the lock was not taken.
  void Require() const;

 private:
  bool held_ = false;
};

}  // namespace marvolt
