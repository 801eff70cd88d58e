/*
 * File helpers on POSIX descriptors that turn most failures into a numbered MarvoltError.
 * WriteFileAtomic writes a whole file through a temporary that is synced and then renamed over the
 * target. FileHandle owns a descriptor opened by OpenRegularFile, which refuses folders, devices
 * and pipes, and it reads or writes at given offsets. ReadFileBytes builds on FileHandle with a
 * size limit, and SetFileLines and FileMerge build on ReadFileBytes.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/dialogs.h"
#include "platform/errors.h"

namespace marvolt {

namespace fs = std::filesystem;

void WriteFileAtomic(const fs::path& file, std::string_view bytes, unsigned perms) {
  fs::path dir = file.parent_path();
  if (!dir.empty()) {
    std::error_code ec;
    // A failure to create the folder is ignored here; mkstemp then fails and reports it.
    fs::create_directories(dir, ec);
  }
  // mkstemp replaces the six X with letters or digits, giving the names that RemoveStaleTempFiles
  // looks for.
  std::string tmpl = (file.string() + ".tmpXXXXXX");
  // mkstemp writes into its argument, so the template is copied into a writable buffer that ends
  // in NUL.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) ThrowFileError(errno, file.string());
  fs::path tmp(name.data());
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmp.c_str());
    ThrowFileError(err, file.string());
  };
  // A nonzero perms sets that mode exactly. Zero keeps the replaced file's mode, or gives a new
  // file 0666 less the umask (umask 022 gives 0644).
  if (perms != 0 && ::fchmod(fd, perms) != 0) fail(errno);
  if (perms == 0) {
    struct stat st{};
    // Keep the mode of the file we replace; a new file gets the usual 0644 less the umask.
    if (::stat(file.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    else {
      // The umask can only be read by setting it, so it is set to 0 and put straight back.
      mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd, 0666 & ~mask);
    }
  }
  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop continues from where it stopped and retries
  // on EINTR.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // Synced before the rename, so the name never points at a file whose data is still unwritten.
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    ThrowFileError(err, file.string());
  }
  // On failure the temporary is removed and the target is left as it was.
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    ThrowFileError(err, file.string());
  }
}

namespace {

[[noreturn]] void ThrowNotRegularFile(const fs::path& file) {
  throw MarvoltError(ErrPathFileAccess, ErrorDescription(ErrPathFileAccess) + ": " + file.string() +
                                            " is not a regular file (a folder, a device or a pipe)");
}

std::string SizeText(std::uintmax_t bytes) {
  // 1048576 gives "1 MB", 2048 gives "2 KB", and 1536 gives "1536 bytes".
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

[[noreturn]] void ThrowTooLarge(const fs::path& file, std::uintmax_t maxBytes) {
  throw MarvoltError(ErrDamagedFile, ErrorDescription(ErrDamagedFile) + ": " + file.string() + " is larger than " +
                                         SizeText(maxBytes) + " and is not read");
}

// Opens a regular file and nothing else. The path is looked at before it is opened, so a device
// is never opened at all, and the open itself does not wait (a pipe with no writer would hold it
// for ever); what was opened is looked at again, in case the path changed in between.
int OpenRegularFile(const fs::path& file, int flags, bool missingIsAbsent) {
  struct stat st{};
  // A missing path passes here and is handled by open; an existing path that is not a regular file
  // is refused before open touches it.
  if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ThrowNotRegularFile(file);
  int fd = -1;
  do {
    fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    int err = errno;
    // With missingIsAbsent, a missing file returns -1 instead of throwing.
    if (err == ENOENT && missingIsAbsent) return -1;
    // Both errors come from a path that is a folder or a device or pipe rather than a regular
    // file.
    if (err == EISDIR || err == ENXIO) ThrowNotRegularFile(file);
    ThrowFileError(err, file.string());
  }
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    ThrowFileError(err, file.string());
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    ThrowNotRegularFile(file);
  }
  // Non-blocking was needed only for the open; later reads and writes block normally.
  if (int fl = ::fcntl(fd, F_GETFL); fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

int FlagsOf(FileHandle::Mode mode) {
  switch (mode) {
    case FileHandle::Mode::Read: return O_RDONLY;
    case FileHandle::Mode::Update: return O_RDWR | O_CREAT;
    case FileHandle::Mode::Replace: return O_RDWR | O_CREAT | O_TRUNC;
  }
  return O_RDONLY;
}

}  // namespace

FileHandle::FileHandle(const fs::path& file, Mode mode)
    : handle_(OpenRegularFile(file, FlagsOf(mode), false)), path_(file) {}

FileHandle FileHandle::OpenIfPresent(const fs::path& file) {
  FileHandle h;
  h.path_ = file;
  // An absent file leaves handle_ at -1, so Size and ReadAt return 0 and the file reads as empty.
  h.handle_ = OpenRegularFile(file, O_RDONLY, true);
  return h;
}

FileHandle::FileHandle(FileHandle&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) {
  other.handle_ = -1;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    other.handle_ = -1;
  }
  return *this;
}

FileHandle::~FileHandle() { Close(); }

void FileHandle::Close() noexcept {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

std::uintmax_t FileHandle::Size() const {
  if (handle_ < 0) return 0;
  struct stat st{};
  if (::fstat(static_cast<int>(handle_), &st) != 0) ThrowFileError(errno, path_.string());
  return static_cast<std::uintmax_t>(st.st_size);
}

std::size_t FileHandle::ReadAt(std::uintmax_t offset, char* data, std::size_t n) const {
  if (handle_ < 0) return 0;
  std::size_t done = 0;
  while (done < n) {
    ssize_t r = ::pread(static_cast<int>(handle_), data + done, n - done, static_cast<off_t>(offset + done));
    if (r < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, path_.string());
    }
    // pread returns 0 at end of file, so reading past the end gives fewer bytes than asked rather
    // than an error.
    if (r == 0) break;  // the end of the file
    done += static_cast<std::size_t>(r);
  }
  return done;
}

void FileHandle::WriteAt(std::uintmax_t offset, std::string_view bytes) {
  // EBADF maps to 75, Path/File access error, for a handle that is closed or was never opened.
  if (handle_ < 0) ThrowFileError(EBADF, path_.string());
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::pwrite(static_cast<int>(handle_), bytes.data() + done, bytes.size() - done,
                         static_cast<off_t>(offset + done));
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(errno, path_.string());
    }
    done += static_cast<std::size_t>(w);
  }
}

void FileHandle::Sync() {
  if (handle_ < 0) ThrowFileError(EBADF, path_.string());
  if (::fsync(static_cast<int>(handle_)) != 0) ThrowFileError(errno, path_.string());
}

void SyncFolder(const fs::path& folder) {
  // Best effort: a folder that cannot be opened or synced is ignored. An empty path means the
  // current folder.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::string ReadFileBytes(const fs::path& file, std::uintmax_t maxBytes) {
  // Read to the end rather than to the size the file reports: a file the system fills as it is
  // read reports none. A failed read is an error, never a short text passed off as the file.
  FileHandle h(file, FileHandle::Mode::Read);
  const std::uintmax_t size = h.Size();
  // This first check uses the reported size; the check in the loop below catches files that grow
  // or report 0.
  if (size > maxBytes) ThrowTooLarge(file, maxBytes);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  char buf[65536];
  for (;;) {
    std::size_t n = h.ReadAt(bytes.size(), buf, sizeof buf);
    if (n == 0) break;
    if (bytes.size() + n > maxBytes) ThrowTooLarge(file, maxBytes);
    bytes.append(buf, n);
  }
  return bytes;
}

void AppendToFile(const fs::path& file, std::string_view text) {
  if (!file.parent_path().empty()) MakeFolders(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::app);
  // The stream gives no system error code, so a failed open is reported as Permission denied and a
  // failed write or flush as Disk full.
  if (!out) ThrowFileError(EACCES, file.string());
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) ThrowFileError(ENOSPC, file.string());
}

// With stripQuotes, the text a\r\n"b"\n gives the lines a, b and an empty last line: carriage
// returns are dropped everywhere, and a trailing newline adds an empty line. Empty text gives one
// empty line.
std::vector<std::string> SplitFileLines(std::string_view text, bool stripQuotes) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == '\r') continue;
    if (stripQuotes && c == '"') continue;
    clean += c;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = clean.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(clean.substr(start));
      break;
    }
    lines.push_back(clean.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

std::vector<std::string> SetFileLines(const fs::path& file, bool stripQuotes, std::uintmax_t maxBytes) {
  return SplitFileLines(ReadFileBytes(file, maxBytes), stripQuotes);
}

std::uintmax_t FileMerge(const fs::path& source, const fs::path& target, std::uintmax_t maxBytes) {
  std::string bytes = ReadFileBytes(source, maxBytes);
  std::error_code ec;
  // The target's size before the append is returned, so a caller can tell where the merged bytes
  // start; a missing target gives 0.
  std::uintmax_t former = fs::exists(target, ec) ? fs::file_size(target, ec) : 0;
  AppendToFile(target, bytes);
  return former;
}

void ClearFolder(const fs::path& folder) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // Only regular files are removed, and subfolders stay. The first failure stops the loop and is
    // shown in a message box, not thrown.
    if (it->is_regular_file()) fs::remove(it->path(), ec);
    if (ec) break;
  }
  // The number shown is the raw system error value, not a number from the error table.
  if (ec) MsgBox("Error " + std::to_string(ec.value()) + " clearing folder " + folder.string());
}

void MakeFolders(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // A folder that already exists is not an error; only a real failure throws.
  if (ec) ThrowFileError(ec, folder.string());
}

}  // namespace marvolt
