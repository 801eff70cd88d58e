/*
 * Keeps the program's settings in a map from a lower-cased "application, section, key" string to
 * the entry as first written, and routes the password and account-code keys to a separate secret
 * store instead. Each Set or DeleteApp rewrites the whole settings file and, if that write throws,
 * puts the map back as it was, so memory and file agree. The free functions reach the store
 * through a global pointer that SetSettingsStore must set first, and the typed reads fall back to
 * the settings table's defaults. IniDocument holds another INI file as its lines: it indexes them
 * lazily for Get and edits them in place for Set.
 */
#include "settings/modSettings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/secrets.h"
#include "platform/text.h"
#include "settings/SettingsTable.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

// Not owned here: SetSettingsStore only records the pointer, and Settings() throws while it is
// null.
SettingsStore* g_settings = nullptr;

bool IEquals(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

// Application names are compared without case, except an installation's own application, which is
// its folder's path: folder names are case-sensitive, and /srv/Club and /srv/club are two
// installations with their own club details and data files.
std::string AppId(std::string_view app) {
  // A path keeps its case and blanks exactly; any other name is trimmed and lower-cased, so " KV "
  // and "kv" give the same id.
  if (app.find('/') != std::string_view::npos) return std::string(app);
  return Lower(Trim(app));
}

// The settings file: "[application|section]" headers and "key=value" lines. Backslash escapes
// keep any character (line breaks, '|', ']', '=') from being read as structure.
std::string Escape(std::string_view s, bool header) {
  // A header escapes '|' and ']' but leaves '='; a key or value escapes '=' but leaves '|' and
  // ']'. Each line's structure character thus always appears raw, so a value "a=b" is written
  // "a\eb" and the first raw '=' on a line is always the separator.
  std::string o;
  for (char c : s) {
    switch (c) {
      case '\\': o += "\\\\"; break;
      case '\n': o += "\\n"; break;
      case '\r': o += "\\r"; break;
      case '=': o += header ? "=" : "\\e"; break;
      case '|': o += header ? "\\p" : "|"; break;
      case ']': o += header ? "\\b" : "]"; break;
      default: o += c;
    }
  }
  return o;
}

// A key line must read as a key: a key that starts like a comment (";") or a header ("[") has
// that first character escaped.
std::string EscapeKey(std::string_view key) {
  std::string o = Escape(key, false);
  // Unescape's default case drops this backslash again, so the key ";x" is written "\;x" and read
  // back as ";x".
  if (!o.empty() && (o.front() == ';' || o.front() == '[')) o.insert(0, 1, '\\');
  return o;
}

std::string Unescape(std::string_view s) {
  std::string o;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash that is the last character is kept as a literal backslash.
    if (s[i] != '\\' || i + 1 == s.size()) {
      o += s[i];
      continue;
    }
    char n = s[++i];
    switch (n) {
      case 'n': o += '\n'; break;
      case 'r': o += '\r'; break;
      case 'e': o += '='; break;
      case 'p': o += '|'; break;
      case 'b': o += ']'; break;
      default: o += n;
    }
  }
  return o;
}

}  // namespace

namespace {

// "DIR/" and "DIR" are one folder: the installation is known by its path without a trailing
// separator, so the way the data home was typed does not decide which club details it sees.
fs::path FolderName(const fs::path& folder) {
  fs::path p = folder.lexically_normal();
  // For "/srv/Club/" the normal form has an empty filename, so the parent "/srv/Club" is used. The
  // root "/" has no relative path and stays as it is.
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

}  // namespace

SettingsStore::SettingsStore(fs::path file, SecretStore* secrets, fs::path programFolder)
    : file_(std::move(file)), secrets_(secrets), programFolder_(FolderName(programFolder)) {
  // Reads the file at once, so the store holds the saved settings from construction on. A missing
  // file gives an empty store.
  Load();
}

std::string SettingsStore::StoredApp(std::string_view app) const {
  // The installation's own settings are kept under the program folder's path, so two data homes
  // keep separate club details and file locations.
  if (IEquals(Trim(app), "Folder")) return programFolder_.string();
  // "Folder" matches in any case and with blanks around it. Other names are only trimmed and keep
  // their case, which Text later uses as the header's spelling; MapKey lower-cases them for
  // lookup.
  return app.find('/') != std::string_view::npos ? std::string(app) : Trim(app);
}

std::string SettingsStore::MapKey(std::string_view app, std::string_view section, std::string_view key) {
  std::string k = AppId(app);
  // The unit separator 0x1f splits the three parts: ("KV", "Email ", "Port") gives "kv", 0x1f,
  // "email", 0x1f, "port".
  k += '\x1f';
  // Blanks around a section or key name are not part of it (an INI file drops them when read), so
  // "Email " is the section "Email": the same entry, and the same secret.
  k += Lower(Trim(section));
  k += '\x1f';
  k += Lower(Trim(key));
  return k;
}

// Matched on the application name as the caller gives it, before StoredApp turns "Folder" into the
// program folder's path.
bool SettingsStore::IsSecret(std::string_view app, std::string_view section, std::string_view key) {
  struct K {
    const char *app, *section, *key;
  };
  static const K secrets[] = {
      {"QRN", "Bridgemate", "Password"},          {"QRN", "Email", "Password"},
      {"Folder", "Admin", "ClubPassword"},        {"Folder", "Event Details", "BridgeWebsCode"},
      {"Folder", "Club Defaults", "BridgeWebsCode"},
  };
  for (const auto& s : secrets)
    if (IEquals(Trim(app), s.app) && IEquals(Trim(section), s.section) && IEquals(Trim(key), s.key)) return true;
  return false;
}

std::optional<std::string> SettingsStore::Get(std::string_view app, std::string_view section,
                                              std::string_view key) const {
  std::string mk = MapKey(StoredApp(app), section, key);
  // A secret key is read from the secret store only, under the same map key the file would use.
  // Without a secret store it reads as not set, and the table default then applies.
  if (IsSecret(app, section, key)) {
    if (!secrets_) return std::nullopt;
    if (auto v = secrets_->Get(mk)) return v;
    // Passwords stored before the folder's name kept its case sit under the lower-case name. That
    // name is ours only while no folder of that name exists beside us.
    std::error_code ec;
    // Example: with the program folder /srv/Club, the lower-cased key starting "/srv/club" is
    // tried only when /srv/club does not exist. An error from exists counts as not existing.
    if (Lower(mk) != mk && !fs::exists(Lower(programFolder_.string()), ec)) return secrets_->Get(Lower(mk));
    return std::nullopt;
  }
  auto it = entries_.find(mk);
  if (it == entries_.end()) return std::nullopt;
  return it->second.value;
}

void SettingsStore::Set(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view value) {
  std::string stored = StoredApp(app);
  std::string mk = MapKey(stored, section, key);
  if (IsSecret(app, section, key)) {
    if (!secrets_) throw MarvoltError(ErrPermissionDenied, "No safe place to keep the password");
    secrets_->Set(mk, std::string(value));
    return;
  }
  // A copy of the whole map is kept so a failed Save can restore it.
  auto old = entries_;
  auto it = entries_.find(mk);
  // A new entry records the trimmed spelling. An existing one keeps its first spelling and only
  // its value changes, so writing "email" after "Email" leaves the header "Email".
  if (it == entries_.end()) entries_[mk] = Entry{stored, Trim(section), Trim(key), std::string(value)};
  else it->second.value = std::string(value);
  try {
    Save();
  } catch (...) {
    entries_ = std::move(old);  // memory and file stay in step
    throw;
  }
}

void SettingsStore::DeleteApp(std::string_view app) {
  // The same first part that MapKey builds, so "Folder" clears only keys stored under this
  // installation's path, not those of another folder.
  std::string prefix = AppId(StoredApp(app)) + '\x1f';
  auto old = entries_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->first.compare(0, prefix.size(), prefix) == 0) it = entries_.erase(it);
    else ++it;
  }
  // Nothing erased means nothing to save, so an application with no keys is not an error and the
  // file is not rewritten.
  if (entries_.size() != old.size()) {
    try {
      Save();
    } catch (...) {
      entries_ = std::move(old);
      throw;
    }
  }
  // Reached only after a successful save: if Save throws, the secrets are left untouched.
  if (secrets_) {
    static const char* const secretKeys[][2] = {{"Bridgemate", "Password"},
                                                {"Email", "Password"},
                                                {"Admin", "ClubPassword"},
                                                {"Event Details", "BridgeWebsCode"},
                                                {"Club Defaults", "BridgeWebsCode"}};
    for (const auto& sk : secretKeys)
      if (IsSecret(app, sk[0], sk[1])) {
        std::string mk = MapKey(StoredApp(app), sk[0], sk[1]);
        secrets_->Remove(mk);
        if (Lower(mk) != mk) secrets_->Remove(Lower(mk));
      }
  }
}

void SettingsStore::Load() {
  entries_.clear();
  std::error_code ec;
  // An error while checking is treated like a missing file: the store stays empty.
  if (!fs::exists(file_, ec)) return;
  ReadText(ReadFileBytes(file_));
}

void SettingsStore::ReadText(std::string_view text) {
  entries_.clear();
  std::string app, section;
  bool inSection = false;
  for (const std::string& line : SplitFileLines(text, false)) {
    // Empty lines and comments are skipped. An escaped key begins with a backslash, so it never
    // looks like a comment here.
    if (line.empty() || line[0] == ';') continue;
    if (line.front() == '[' && line.back() == ']') {
      std::string inner = line.substr(1, line.size() - 2);
      auto bar = inner.find('|');
      // A bracketed line without '|' ends the current section, and its key lines are ignored until
      // the next valid header.
      inSection = bar != std::string::npos;
      if (inSection) {
        app = Unescape(inner.substr(0, bar));
        section = Unescape(inner.substr(bar + 1));
      }
      continue;
    }
    auto eq = line.find('=');
    if (!inSection || eq == std::string::npos) continue;
    std::string key = Unescape(line.substr(0, eq));
    // The same key met twice keeps the later line's value.
    entries_[MapKey(app, section, key)] = Entry{app, section, key, Unescape(line.substr(eq + 1))};
  }
}

std::string SettingsStore::Text() const {
  // Group by (application, section) in a stable order.
  std::map<std::string, std::vector<const Entry*>> groups;
  // The groups are sorted by the same lower-case ids as MapKey, so the file's order does not
  // depend on the order of writes. Each header uses its group's first entry's spelling.
  for (const auto& [k, e] : entries_) groups[AppId(e.app) + '\x1f' + Lower(e.section)].push_back(&e);
  std::string text = "; Marvolt Individual settings\n";
  for (const auto& [g, list] : groups) {
    text += "[" + Escape(list.front()->app, true) + "|" + Escape(list.front()->section, true) + "]\n";
    for (const Entry* e : list) text += EscapeKey(e->key) + "=" + Escape(e->value, false) + "\n";
    text += "\n";
  }
  return text;
}

// 0600 is the POSIX mode giving read and write to the owner only.
void SettingsStore::Save() const { WriteFileAtomic(file_, Text(), 0600); }

SettingsStore& Settings() {
  if (!g_settings) throw MarvoltError(ErrUnexpected, "The settings store is not open");
  return *g_settings;
}
void SetSettingsStore(SettingsStore* s) { g_settings = s; }

std::string ReadSetting(std::string_view app, std::string_view section, std::string_view key) {
  if (auto v = Settings().Get(app, section, key)) return *v;
  // A value that is stored but empty is returned as it is; the table default applies only when
  // nothing is stored.
  return DefaultSetting(app, section, key).value_or("");
}

std::string ReadSetting(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
  // The caller's default replaces the table's default here.
  if (auto v = Settings().Get(app, section, key)) return *v;
  return std::string(defaultValue);
}

void WriteSetting(std::string_view app, std::string_view section, std::string_view key, std::string_view value) {
  Settings().Set(app, section, key, value);
}

void DeleteSettings(std::string_view app) { Settings().DeleteApp(app); }

namespace {

[[noreturn]] void ThrowNotA(std::string_view what, std::string_view app, std::string_view section, std::string_view key,
                           const std::string& text) {
  // Gives a message such as: Type mismatch: setting KV\Email\Port holds "x", not a number.
  throw MarvoltError(ErrTypeMismatch, "Type mismatch: setting " + std::string(app) + "\\" + std::string(section) + "\\" +
                                          std::string(key) + " holds \"" + text + "\", not " + std::string(what));
}

double ToReal(std::string_view app, std::string_view section, std::string_view key, const std::string& text) {
  double v = 0;
  if (!ParseDecimal(text, v)) ThrowNotA("a number", app, section, key, text);
  return v;
}

int ToInt(std::string_view app, std::string_view section, std::string_view key, const std::string& text) {
  double v = ToReal(app, section, key, text);
  // The range is checked before rounding. lround rounds halves away from zero: "2.5" gives 3 and
  // "-2.5" gives -3. 2147483647.6 is out of range and throws.
  if (v < -2147483648.0 || v > 2147483647.0) throw MarvoltError(ErrOverflow);
  return static_cast<int>(std::lround(v));
}

bool ToBool(std::string_view app, std::string_view section, std::string_view key, const std::string& text) {
  bool on = false;
  if (!ParseTrueFalse(text, on)) ThrowNotA("True or False", app, section, key, text);
  return on;
}

}  // namespace

int ReadSettingInt(std::string_view app, std::string_view section, std::string_view key) {
  std::string v = ReadSetting(app, section, key);
  // Blank stored text falls back to the table's default, or "0". A blank table default also gives
  // 0: a stored "  " with a default of "3" reads as 3.
  if (Trim(v).empty()) v = DefaultSetting(app, section, key).value_or("0");
  if (Trim(v).empty()) return 0;
  return ToInt(app, section, key, v);
}

int ReadSettingInt(std::string_view app, std::string_view section, std::string_view key, int defaultValue) {
  std::string v = ReadSetting(app, section, key, std::to_string(defaultValue));
  // A missing key reaches ToInt as the text of defaultValue. A blank stored value returns
  // defaultValue directly, without the table default.
  if (Trim(v).empty()) return defaultValue;
  return ToInt(app, section, key, v);
}

double ReadSettingReal(std::string_view app, std::string_view section, std::string_view key) {
  std::string v = ReadSetting(app, section, key);
  if (Trim(v).empty()) v = DefaultSetting(app, section, key).value_or("0");
  if (Trim(v).empty()) return 0;
  return ToReal(app, section, key, v);
}

bool ReadSettingBool(std::string_view app, std::string_view section, std::string_view key) {
  std::string v = ReadSetting(app, section, key);
  // With no stored text and no table default, ToBool gets "" and the outcome rests on
  // ParseTrueFalse.
  if (Trim(v).empty()) v = DefaultSetting(app, section, key).value_or("");
  return ToBool(app, section, key, v);
}

bool ReadSettingBool(std::string_view app, std::string_view section, std::string_view key, bool defaultValue) {
  // Goes straight to the store, so the table default is never consulted: a missing or blank value
  // gives defaultValue.
  auto v = Settings().Get(app, section, key);
  if (!v || Trim(*v).empty()) return defaultValue;
  return ToBool(app, section, key, *v);
}

void WriteSettingBool(std::string_view app, std::string_view section, std::string_view key, bool on) {
  // For a key the table lacks, SettingFormOf returns nullopt, which never equals Option, so
  // "1"/"0" is written.
  const bool option = SettingFormOf(app, section, key) == SettingForm::Option;
  WriteSetting(app, section, key, option ? (on ? "True" : "False") : (on ? "1" : "0"));
}

// ---- INI files (the transfer file and others): "[Section]" then "Key=Value" lines; sections
// and keys are found without regard to case.

namespace {

bool IsSectionLine(const std::string& line, std::string* name) {
  std::string t = Trim(line);
  // The line is trimmed first, so " [Email] " counts as a section. "[]" is a section with an empty
  // name.
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
  if (name) *name = Trim(t.substr(1, t.size() - 2));
  return true;
}

}  // namespace

IniDocument IniDocument::Load(const fs::path& file) {
  std::error_code ec;
  // A missing file gives an empty document. Set then builds the file's first section.
  if (!fs::exists(file, ec)) return {};
  return Parse(ReadFileBytes(file));
}

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument d;
  d.lines_ = SplitFileLines(text, false);
  // Text ends every line with CRLF. Dropping one trailing empty line means a load and save do not
  // add a blank line each time.
  if (!d.lines_.empty() && d.lines_.back().empty()) d.lines_.pop_back();
  return d;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  if (!index_) {
    // The first key of a name in the first section of a name wins; lines before any section
    // hold no keys.
    index_.emplace();
    std::string current;
    bool inSection = false;
    for (const std::string& line : lines_) {
      std::string name;
      if (IsSectionLine(line, &name)) {
        current = Lower(name);
        inSection = true;
        continue;
      }
      auto eq = line.find('=');
      if (!inSection || eq == std::string::npos) continue;
      std::string value = Trim(line.substr(eq + 1));
      // One pair of enclosing quotes is removed: Name="Club" reads as Club.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      index_->emplace(std::pair(current, Lower(Trim(line.substr(0, eq)))), std::move(value));
    }
  }
  auto it = index_->find(std::pair(Lower(section), Lower(key)));
  if (it == index_->end()) return std::nullopt;
  return it->second;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  // The index is dropped on every change, so the next Get rebuilds it from the edited lines.
  index_.reset();
  // A value on one line: a line break would start a new key.
  std::string v(value);
  // "a\r\nb" becomes "a b": the CR is removed and the LF becomes a space.
  std::replace(v.begin(), v.end(), '\n', ' ');
  v.erase(std::remove(v.begin(), v.end(), '\r'), v.end());
  // The key is written as the caller spells it, replacing the old line's spelling.
  std::string newLine = std::string(key) + "=" + v;
  int sectionStart = -1, sectionEnd = -1;
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    std::string name;
    if (IsSectionLine(lines_[static_cast<std::size_t>(i)], &name)) {
      // The section ends at the next header after the first matching one. Later sections of the
      // same name are never edited.
      if (sectionStart >= 0 && sectionEnd < 0) sectionEnd = i;
      if (sectionStart < 0 && IEquals(name, section)) sectionStart = i;
    }
  }
  if (sectionStart < 0) {
    // A blank line separates a new section from the text before it, unless the file already ends
    // in one.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back("");
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(newLine);
    return;
  }
  if (sectionEnd < 0) sectionEnd = static_cast<int>(lines_.size());
  for (int i = sectionStart + 1; i < sectionEnd; ++i) {
    std::string& l = lines_[static_cast<std::size_t>(i)];
    auto eq = l.find('=');
    if (eq != std::string::npos && IEquals(Trim(l.substr(0, eq)), key)) {
      l = newLine;
      return;
    }
  }
  // After the section's last key, before the blank lines that end it.
  int at = sectionEnd;
  while (at > sectionStart + 1 && Trim(lines_[static_cast<std::size_t>(at - 1)]).empty()) --at;
  // Example: in "[A]", "x=1", "", "[B]", setting y in A inserts before the blank line, giving
  // "[A]", "x=1", "y=…", "", "[B]".
  lines_.insert(lines_.begin() + at, newLine);
}

std::string IniDocument::Text() const {
  std::string text;
  // Every line, the last included, ends with CRLF.
  for (const auto& l : lines_) text += l + "\r\n";
  return text;
}

void IniDocument::Save(const fs::path& file) const { WriteFileAtomic(file, Text()); }

std::string INIRead(std::string_view section, std::string_view key, const fs::path& file) {
  // Any exception from reading or parsing gives "", the same as a missing key, so callers cannot
  // tell the two apart. Each call reads the whole file again.
  try {
    std::string v = IniDocument::Load(file).Get(section, key).value_or("");
    if (v.size() > 254) v.resize(254);  // the reader's buffer holds 254 characters
    return v;
  } catch (const std::exception&) {
    return "";
  }
}

bool INIWrite(std::string_view section, std::string_view key, std::string_view value, const fs::path& file) {
  // Load, edit and save the whole file. A failure returns false, and the edited document is
  // discarded.
  try {
    IniDocument d = IniDocument::Load(file);
    d.Set(section, key, value);
    d.Save(file);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace marvolt
