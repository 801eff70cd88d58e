#pragma once
// Moving settings to another computer, the complete reset, and the data-file locations that
// start-up checks.
#include <filesystem>
#include <string>
#include <vector>

#include "settings/SettingsTable.h"

namespace marvolt {

class IniDocument;

// "Save Default Settings": asks, then writes every key of the transfer list to Settings.ini in the
// program folder. Returns true when the file was written.
bool SaveSettingsTransfer();

// "Retrieve Default Settings": asks, lets the user choose the file, then stores every key of the
// transfer list found in it. Returns true when settings were retrieved. refreshAdmin, when
// given, is called at the end so the administration screen can re-read its two check boxes.
bool RetrieveSettingsTransfer(void (*refreshAdmin)(void*) = nullptr, void* ctx = nullptr);

// The keys of the transfer list that a transfer file holds, with their values as they are stored
// (at most 254 characters). Passwords are never taken from the file. Empty when the file holds none
// of the keys: it is not a settings file.
struct TransferValue {
  TransferKey key;
  std::string value;
};
std::vector<TransferValue> ReadTransferValues(const IniDocument& ini);
// Why a transferred value cannot be taken, or "": a value must have its setting's form (0 or 1, True
// or False, a whole number, a number), and a transferred events file must be absent or an events
// file (whole slots). An empty value is taken (the setting's default).
std::string TransferValueProblem(const TransferValue& v);

// "Reset Reg Defaults": asks, then deletes the Folder, KV and QRN applications.
bool ResetRegDefaults();

// The data-file locations at start-up: returns the events file and the player database paths
// after checking them (and storing the defaults where they must be reset).
struct DataFileLocations {
  std::filesystem::path eventsFile;
  std::filesystem::path membersFile;
  std::filesystem::path userMovementsFile;
};
DataFileLocations CheckDataFileLocations();

}  // namespace marvolt
