#pragma once
// The table of every settings key with its default, and the list of keys that travel in the
// settings transfer file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvolt {

// How a value is written: flag "0"/"1" (a check box), option "True"/"False" (an option
// button), integer and real as decimal text, free text, a folder, a full file path.
enum class SettingForm { Flag, Option, Integer, Real, Text, Folder, Path };

struct SettingDefault {
  std::string app, section, key, value;  // value may hold "{home}" for the program folder
  SettingForm form = SettingForm::Text;
};

const std::vector<SettingDefault>& SettingsTable();
// The form the table gives a key (found without regard to case); nullopt when it has no such key.
std::optional<SettingForm> SettingFormOf(std::string_view app, std::string_view section, std::string_view key);

// The maker's support mailbox, shown in the main menu and proposed for club addresses.
const char* SupportMailbox();

struct TransferKey {
  std::string iniSection, app, key;
};

// In the order they are written to the transfer file.
const std::vector<TransferKey>& TransferList();

// The Bridgemate option keys of section Settings / ClubSettings with their defaults.
struct BridgemateOption {
  const char* key;
  const char* value;
  bool inClubSettings;  // also kept in the club's default set
  bool transfers;
};
const std::vector<BridgemateOption>& BridgemateOptions();

}  // namespace marvolt
