/*
 * Takes an exclusive advisory flock on a lock file by polling, and removes temporary files left by
 * interrupted atomic writes. The constructor opens the file, creating it if needed, and retries a
 * non-blocking lock every 10 ms until the wait runs out. It keeps the descriptor only on success.
 * Moves hand the descriptor over, and Release unlocks and closes it once.
 */
#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string>
#include <thread>

#include "platform/errors.h"

namespace marvolt {

namespace fs = std::filesystem;

void RemoveStaleTempFiles(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::size_t at = name.rfind(".tmp");
    // For "events.dat.tmpA1b2C3", at points to ".tmp" and the size must equal at + 4 + 6, so
    // exactly six characters follow; a name that starts with .tmp (at 0) is skipped.
    if (at == std::string::npos || at == 0 || name.size() != at + 4 + 6) continue;
    if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at) + 4, name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; }))
      continue;
    std::error_code kindError;
    // An entry that is not a regular file, or whose kind cannot be read, is left even when its
    // name matches.
    if (!it->is_regular_file(kindError)) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

FileLock::FileLock(const fs::path& file, std::chrono::milliseconds wait) {
  int fd = -1;
  do {
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(errno, file.string());
  // Polled rather than blocking, so the wait has an end; a short step keeps a writer that comes
  // second from waiting much longer than the first one needs.
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    // EWOULDBLOCK means another holder has the lock; any other error is thrown after closing the
    // descriptor.
    if (errno != EWOULDBLOCK && errno != EINTR) {
      const int err = errno;
      ::close(fd);
      ThrowFileError(err, file.string());
    }
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::close(fd);
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    // The lock this object holds is released before it takes over the other's.
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() noexcept {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace marvolt
