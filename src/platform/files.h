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

// The whole file as bytes; throws MarvoltError (53) when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

// Appends text to a file, creating it (and its folder) if needed.
void AppendToFile(const std::filesystem::path& file, std::string_view text);

// Reads a text file, optionally drops every double quote, drops every carriage return and splits
// at line feeds.
std::vector<std::string> SetFileLines(const std::filesystem::path& file, bool stripQuotes);

// Appends source's bytes to target; returns target's former length.
std::uintmax_t FileMerge(const std::filesystem::path& source, const std::filesystem::path& target);

// Deletes every file of a folder; shows "Error " + code + " clearing folder " + folder on failure.
void ClearFolder(const std::filesystem::path& folder);

// Creates every missing folder along a path.
void MakeFolders(const std::filesystem::path& folder);

}  // namespace marvolt
