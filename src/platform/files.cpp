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
    fs::create_directories(dir, ec);
  }
  std::string tmpl = (file.string() + ".tmpXXXXXX");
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
  if (perms != 0 && ::fchmod(fd, perms) != 0) fail(errno);
  if (perms == 0) {
    struct stat st{};
    // Keep the mode of the file we replace; a new file gets the usual 0644 less the umask.
    if (::stat(file.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    else {
      mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd, 0666 & ~mask);
    }
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    ThrowFileError(err, file.string());
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    ThrowFileError(err, file.string());
  }
}

std::string ReadFileBytes(const fs::path& file) {
  // Read with the system calls so that a failed read (a folder, a device error) is an error: a
  // stream would end quietly there and hand back a short or empty text as if it were the file.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, file.string());
  std::string bytes;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ThrowFileError(err, file.string());
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void AppendToFile(const fs::path& file, std::string_view text) {
  if (!file.parent_path().empty()) MakeFolders(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out) ThrowFileError(EACCES, file.string());
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.flush();
  if (!out) ThrowFileError(ENOSPC, file.string());
}

std::vector<std::string> SetFileLines(const fs::path& file, bool stripQuotes) {
  std::string text = ReadFileBytes(file);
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

std::uintmax_t FileMerge(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  std::uintmax_t former = fs::exists(target, ec) ? fs::file_size(target, ec) : 0;
  AppendToFile(target, ReadFileBytes(source));
  return former;
}

void ClearFolder(const fs::path& folder) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file()) fs::remove(it->path(), ec);
    if (ec) break;
  }
  if (ec) MsgBox("Error " + std::to_string(ec.value()) + " clearing folder " + folder.string());
}

void MakeFolders(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) ThrowFileError(ec, folder.string());
}

}  // namespace marvolt
