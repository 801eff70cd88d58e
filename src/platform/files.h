#pragma once
// File operations shared by the whole core.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace marvolt {

// Writes the whole file through a temporary file in the same folder, flushed to disk, then renamed
// over the target, so a crash leaves either the old or the new file. perms: 0 keeps the default.
// Throws MarvoltError on failure; the old file is then untouched.
void WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, unsigned perms = 0);

// The most a whole-file read takes in unless the caller names a smaller limit for its kind of file.
inline constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{64} << 20;

// The whole file as bytes. Throws MarvoltError when it cannot be read (53 when it is missing), when
// the path names no regular file (a folder, a device, a pipe: 75) and when it holds more than
// maxBytes (1002), so a wrong path never reads forever or waits on a pipe.
std::string ReadFileBytes(const std::filesystem::path& file, std::uintmax_t maxBytes = kMaxFileBytes);

// Appends text to a file, creating it (and its folder) if needed.
void AppendToFile(const std::filesystem::path& file, std::string_view text);

// Reads a text file, optionally drops every double quote, drops every carriage return and splits
// at line feeds.
// The file is read as ReadFileBytes reads it.
std::vector<std::string> SetFileLines(const std::filesystem::path& file, bool stripQuotes,
                                      std::uintmax_t maxBytes = kMaxFileBytes);
// The same on text already in memory.
std::vector<std::string> SplitFileLines(std::string_view text, bool stripQuotes);

// Appends source's bytes to target; returns target's former length. Source is read as ReadFileBytes
// reads it; a source that cannot be read leaves target untouched.
std::uintmax_t FileMerge(const std::filesystem::path& source, const std::filesystem::path& target,
                         std::uintmax_t maxBytes = kMaxFileBytes);

// Deletes every file of a folder; shows "Error " + code + " clearing folder " + folder on failure.
void ClearFolder(const std::filesystem::path& folder);

// Creates every missing folder along a path.
void MakeFolders(const std::filesystem::path& folder);

// An open regular file, read and written at given offsets, for files kept in fixed-size slots.
// Opening refuses anything that is not a regular file (a folder, a device, a pipe) without waiting
// on it. Every failure throws MarvoltError naming the file. Closed when the handle goes.
class FileHandle {
 public:
  enum class Mode {
    Read,     // reading only; the file must exist
    Update,   // reading and writing; created empty when missing, never shortened
    Replace,  // reading and writing; created when missing, emptied when present
  };
  FileHandle(const std::filesystem::path& file, Mode mode);
  // For reading; a missing file gives a closed handle in place of an error.
  static FileHandle OpenIfPresent(const std::filesystem::path& file);

  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  bool isOpen() const { return handle_ >= 0; }
  const std::filesystem::path& path() const { return path_; }
  std::uintmax_t Size() const;
  // Reads up to n bytes at offset; fewer only where the file ends. Returns the count read.
  std::size_t ReadAt(std::uintmax_t offset, char* data, std::size_t n) const;
  // Writes every byte at offset, growing the file as needed.
  void WriteAt(std::uintmax_t offset, std::string_view bytes);
  // Returns once everything written is on the disk.
  void Sync();

 private:
  FileHandle() = default;
  void Close() noexcept;
  std::intptr_t handle_ = -1;  // the system's handle of the open file
  std::filesystem::path path_;
};

// Puts a folder's list of names on the disk, so a file just created, renamed or removed in it
// stays so after a crash. Best effort: a failure is not reported.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace marvolt
