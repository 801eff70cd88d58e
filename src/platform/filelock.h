#pragma once
// A lock shared between processes on a lock file, and the clean-up that only a lock holder may do.
#include <chrono>
#include <filesystem>

namespace marvolt {

// The error number of a writer's lock not taken (another writer holds it): reported as its own
// plain text, never as a fault of the program (see ReportError).
inline constexpr int ErrDataInUse = 1004;
inline constexpr const char* kMsgDataInUse = "The data is in use by another window or command; try again";

// An exclusive lock on a lock file (created when missing), shared by every process that opens the
// same file: the system's advisory whole-file lock, which it drops by itself when the holder ends,
// so a crash never leaves a stale lock behind. Waits up to `wait` while another holder has it;
// held() then says whether it was taken. Released when the object goes. Two locks on one file in
// one process exclude each other as two processes do: a process takes it once. Throws MarvoltError
// when the lock file cannot be opened.
class FileLock {
 public:
  FileLock(const std::filesystem::path& file, std::chrono::milliseconds wait);
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool held() const { return fd_ >= 0; }

 private:
  void Release() noexcept;
  int fd_ = -1;
};

// Removes the temporary files that WriteFileAtomic leaves in a folder when it is killed before its
// rename ("<name>.tmp" and six letters or digits). Only for a folder where no write can be under
// way (its writers' lock is held). Best effort: a file that cannot be removed is left.
void RemoveStaleTempFiles(const std::filesystem::path& folder);

}  // namespace marvolt
