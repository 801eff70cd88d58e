/*
 * Keeps secrets in memory as a map and writes every change through to the file. The constructor
 * loads the file, and Set and Remove rewrite it whole with mode 0600. Keys and values are escaped
 * so that each pair stays on one line with the first '=' as the separator.
 */
#include "platform/secrets.h"

#include "platform/files.h"

namespace marvolt {

FileSecretStore::FileSecretStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Escaping '=' as "\e" keeps a key containing '=' from being split wrongly, and escaping newlines
// keeps each pair on a single line.
static std::string Escape(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '\\') o += "\\\\";
    else if (c == '\n') o += "\\n";
    else if (c == '\r') o += "\\r";
    else if (c == '=') o += "\\e";
    else o += c;
  }
  return o;
}

static std::string Unescape(const std::string& s) {
  std::string o;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A lone backslash at the end is kept as it is, and an unknown escape such as "\x" yields the
    // character after the backslash.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      o += n == 'n' ? '\n' : n == 'r' ? '\r' : n == 'e' ? '=' : n;
    } else {
      o += s[i];
    }
  }
  return o;
}

void FileSecretStore::Load() {
  values_.clear();
  std::error_code ec;
  // A missing file means an empty store; it is created by the first Set.
  if (!std::filesystem::exists(file_, ec)) return;
  for (const auto& line : SetFileLines(file_, false)) {
    auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // If a key appears twice in the file, the later line wins.
    values_[Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
  }
}

void FileSecretStore::Save() {
  std::string text;
  for (const auto& [k, v] : values_) text += Escape(k) + "=" + Escape(v) + "\n";
  WriteFileAtomic(file_, text, 0600);
}

std::optional<std::string> FileSecretStore::Get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void FileSecretStore::Set(const std::string& key, const std::string& value) {
  values_[key] = value;
  Save();
}

void FileSecretStore::Remove(const std::string& key) {
  // The file is rewritten only when a key was actually removed.
  if (values_.erase(key)) Save();
}

}  // namespace marvolt
