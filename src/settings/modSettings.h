#pragma once
// The settings store: text values addressed by (application, section, key), compared without
// regard to case. Applications: "KV" (this program), "QRN" (shared with the maker's other
// programs), "Folder" (this installation: stored under the program folder's path), "RFCM" (the
// terminal control software's keys).
//
// The store is a per-user INI-style file written atomically. Passwords and account codes go to
// the secret store instead and never appear in the file.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marvolt {

class SecretStore;

class SettingsStore {
 public:
  // file: the settings file; secrets: where the secret keys live; programFolder: names the
  // "Folder" application.
  SettingsStore(std::filesystem::path file, SecretStore* secrets, std::filesystem::path programFolder);

  std::optional<std::string> Get(std::string_view app, std::string_view section, std::string_view key) const;
  void Set(std::string_view app, std::string_view section, std::string_view key, std::string_view value);
  void DeleteApp(std::string_view app);

  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& programFolder() const { return programFolder_; }
  static bool IsSecret(std::string_view app, std::string_view section, std::string_view key);

  // The settings file's text: ReadText takes in what Load reads from the file (replacing every
  // stored key), Text gives what Save writes to it.
  void ReadText(std::string_view text);
  std::string Text() const;

 private:
  struct Entry {
    std::string app, section, key, value;  // as first written
  };
  std::string StoredApp(std::string_view app) const;
  static std::string MapKey(std::string_view app, std::string_view section, std::string_view key);
  void Load();
  void Save() const;
  std::filesystem::path file_;
  SecretStore* secrets_;
  std::filesystem::path programFolder_;
  std::map<std::string, Entry> entries_;
};

SettingsStore& Settings();
void SetSettingsStore(SettingsStore* s);

// The stored text; else the given default; else the default of the settings table; else "".
std::string ReadSetting(std::string_view app, std::string_view section, std::string_view key);
std::string ReadSetting(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view defaultValue);
void WriteSetting(std::string_view app, std::string_view section, std::string_view key, std::string_view value);
// Removes every section and key of the application; nothing stored is not an error.
void DeleteSettings(std::string_view app);

// Typed reads. An empty value reads as the default; text that is not a number throws
// MarvoltError 13 (Type mismatch), which the caller's procedure reports.
int ReadSettingInt(std::string_view app, std::string_view section, std::string_view key);
int ReadSettingInt(std::string_view app, std::string_view section, std::string_view key, int defaultValue);
double ReadSettingReal(std::string_view app, std::string_view section, std::string_view key);
// Every on/off setting is read and written through these two. A stored flag ("1"/"0"), option
// ("True"/"False"), "-1" or any other number (true unless zero) reads as what it means; other text
// throws MarvoltError 13 as a bad number does.
bool ReadSettingBool(std::string_view app, std::string_view section, std::string_view key);
bool ReadSettingBool(std::string_view app, std::string_view section, std::string_view key, bool defaultValue);
// Stored in the form the settings table gives the key: "True"/"False" for an option button,
// "1"/"0" for a check box (and for a key the table does not have).
void WriteSettingBool(std::string_view app, std::string_view section, std::string_view key, bool on);

// The default of the settings table, if the table has the key.
std::optional<std::string> DefaultSetting(std::string_view app, std::string_view section, std::string_view key);

// An INI file in memory, for reading or writing many keys at once. Sections and keys are found
// without regard to case; other lines of the file are kept as they are.
class IniDocument {
 public:
  static IniDocument Load(const std::filesystem::path& file);  // an empty document when missing
  static IniDocument Parse(std::string_view text);             // the same from the file's bytes
  std::string Text() const;                                    // the bytes Save writes
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void Save(const std::filesystem::path& file) const;  // atomic; throws MarvoltError

 private:
  std::vector<std::string> lines_;
  // Every key's value as Get finds it, by lower-case section and key: built on the first Get
  // after a change, so reading many keys reads the lines once.
  mutable std::optional<std::map<std::pair<std::string, std::string>, std::string>> index_;
};

// One key of an INI file; "" when the file or key is missing; at most 254 characters.
std::string INIRead(std::string_view section, std::string_view key, const std::filesystem::path& file);
// Writes one key, creating the file and section as needed. Returns success.
bool INIWrite(std::string_view section, std::string_view key, std::string_view value,
              const std::filesystem::path& file);

}  // namespace marvolt
