#include "shell/modDataLock.h"

#include <memory>
#include <mutex>
#include <optional>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/filelock.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

// The process's hold on the lock: the outermost DataWriteLock takes the file lock, nested ones
// count. A mutex guards the count, as a save may run off the main thread.
struct Holder {
  std::mutex mutex;
  int depth = 0;
  std::optional<FileLock> lock;
};

Holder& TheHolder() {
  static Holder h;
  return h;
}

fs::path LockFile() {
  const fs::path& home = ProgramFolder();
  return home.empty() ? fs::path() : home / kDataLockFileName;
}

}  // namespace

DataWriteLock::DataWriteLock(std::chrono::milliseconds wait) {
  Holder& h = TheHolder();
  std::lock_guard<std::mutex> guard(h.mutex);
  if (h.depth == 0) {
    const fs::path file = LockFile();
    if (!file.empty()) {
      std::error_code ec;
      fs::create_directories(file.parent_path(), ec);
      FileLock lock(file, wait);
      if (!lock.held()) return;
      h.lock.emplace(std::move(lock));
      // No other writer is at work now, so a temporary file of an atomic write still here is
      // one a killed writer left behind.
      RemoveStaleTempFiles(file.parent_path());
      fs::remove(ReportsFolder() / "TempMoves.txt", ec);  // the scratch file of earlier versions
    }
  }
  ++h.depth;
  held_ = true;
}

DataWriteLock::~DataWriteLock() {
  if (!held_) return;
  Holder& h = TheHolder();
  std::lock_guard<std::mutex> guard(h.mutex);
  if (--h.depth == 0) h.lock.reset();
}

void DataWriteLock::Require() const {
  if (!held_) throw MarvoltError(ErrDataInUse);
}

}  // namespace marvolt
