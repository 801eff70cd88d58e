#include "settings/modSettingsTransfer.h"

#include <algorithm>
#include <fstream>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "settings/SettingsTable.h"
#include "settings/modSettings.h"
#include "shell/EventRecord.h"

namespace marvolt {

namespace fs = std::filesystem;

bool SaveSettingsTransfer() {
  bool saved = false;
  Guarded("SaveSettings", "modSettings", Where::Module, [&] {
    if (MsgBox("Save Settings (for transfer onto another PC)?", Buttons::OKCancel, Icon::Question, Answer::Cancel) !=
        Answer::OK)
      return;
    fs::path file = ProgramFolder() / "Settings.ini";
    // An existing file is kept: keys of the list are replaced, the rest of it stays.
    IniDocument ini = IniDocument::Load(file);
    for (const TransferKey& k : TransferList()) {
      // Passwords never leave the computer in a plain text file.
      if (SettingsStore::IsSecret(k.app, k.iniSection, k.key)) continue;
      ini.Set(k.iniSection, k.key, ReadSetting(k.app, k.iniSection, k.key));
    }
    ini.Save(file);
    saved = true;
    MsgBox("Settings saved in " + file.string() + "\n\nPasswords are not transferred: enter them again on the other PC.");
  });
  return saved;
}

bool RetrieveSettingsTransfer(void (*refreshAdmin)(void*), void* ctx) {
  bool retrieved = false;
  Guarded("RetrieveSettings", "modSettings", Where::Module, [&] {
    if (MsgBox("Retrieve Defaults (for transfer from another PC)?", Buttons::OKCancel, Icon::Question,
               Answer::Cancel) != Answer::OK)
      return;
    FileDialogSpec request;
    request.title = "Retrieve Default Settings";
    request.filter = "Ini Files (*.ini)";
    request.fileName = "KVSettings.ini";
    request.initialDir = ProgramFolder();
    auto chosen = dialogs().OpenFile(request);
    if (!chosen) return;  // cancelling the dialog is not an error
    fs::path file = *chosen;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
      // Going on would store every key as empty text and wipe the user's settings.
      MsgBox(file.string() + "does not exist", Buttons::OK, Icon::Warning);
      return;
    }
    // A file holding none of the keys (an empty file, notes, another program's INI file) is not
    // a settings file: saying the defaults were retrieved would hide that nothing was.
    const std::vector<TransferValue> values = ReadTransferValues(IniDocument::Load(file));
    if (values.empty()) {
      MsgBox(file.string() + " is not a settings file: no settings were retrieved", Buttons::OK, Icon::Warning);
      return;
    }
    // A file with a value its setting cannot take is refused whole: taking the rest would leave
    // the settings half from one computer and half from the other, and a wrong value (a number
    // that is not one, an events file that is some other file) does its harm only later.
    std::string refused;
    for (const TransferValue& v : values)
      if (const std::string problem = TransferValueProblem(v); !problem.empty())
        refused += "\n[" + v.key.iniSection + "] " + v.key.key + "=" + v.value + ": " + problem;
    if (!refused.empty()) {
      MsgBox(file.string() + " holds values the settings cannot take; no settings were retrieved:" + refused,
             Buttons::OK, Icon::Warning);
      return;
    }
    // A key the file lacks keeps its stored value.
    for (const TransferValue& v : values) WriteSetting(v.key.app, v.key.iniSection, v.key.key, v.value);
    if (refreshAdmin) refreshAdmin(ctx);
    retrieved = true;
    MsgBox("Defaults retrieved from " + file.string());
  });
  return retrieved;
}

std::vector<TransferValue> ReadTransferValues(const IniDocument& ini) {
  std::vector<TransferValue> values;
  for (const TransferKey& k : TransferList()) {
    if (SettingsStore::IsSecret(k.app, k.iniSection, k.key)) continue;
    auto v = ini.Get(k.iniSection, k.key);
    if (!v) continue;
    std::string value = *v;
    if (value.size() > 254) value.resize(254);
    values.push_back({k, std::move(value)});
  }
  return values;
}

std::string TransferValueProblem(const TransferValue& v) {
  auto same = [](std::string_view a, std::string_view b) { return Lower(a) == Lower(b); };
  const std::string value = Trim(v.value);
  // An empty value stands for a setting not set: every setting reads it as its default.
  if (value.empty()) return "";
  if (same(v.key.app, "Folder") && same(v.key.key, "EventsFile")) {
    // As the change of events file takes one: a file that is not there yet (made on first save),
    // or an events file, which is whole slots. Any other file would be overwritten by a slot.
    std::error_code ec;
    const fs::path file(value);
    if (!fs::exists(file, ec)) return "";
    if (!fs::is_regular_file(file, ec)) return "not a file";
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size % kSlotSize != 0 || size / kSlotSize > kMaxEvents) return "not an events file";
    return "";
  }
  const std::optional<SettingForm> form = SettingFormOf(v.key.app, v.key.iniSection, v.key.key);
  if (!form) return "";
  switch (*form) {
    case SettingForm::Flag: return value == "0" || value == "1" ? "" : "not 0 or 1";
    case SettingForm::Option: return same(value, "True") || same(value, "False") ? "" : "not True or False";
    case SettingForm::Integer: {
      int n = 0;
      return ParseWholeNumber(value, n) ? "" : "not a whole number";
    }
    case SettingForm::Real: {
      double d = 0;
      return ParseDecimal(value, d) ? "" : "not a number";
    }
    default: return "";
  }
}

bool ResetRegDefaults() {
  if (MsgBox("Reset Registry Defaults? This can clear 'Invalid 380 Property' and similar issues?", Buttons::YesNo,
             Icon::Question, Answer::No) != Answer::Yes)
    return false;
  bool all = true;
  // Each independently: a failure of one does not stop the others. RFCM belongs to the control
  // software and is never deleted.
  for (const char* app : {"Folder", "KV", "QRN"})
    all = Guarded("ResetRegDefaults", "modSettings", Where::Module, [&] { DeleteSettings(app); }) && all;
  return all;
}

DataFileLocations CheckDataFileLocations() {
  DataFileLocations loc;
  const fs::path home = ProgramFolder();
  std::error_code ec;

  const fs::path defaultEvents = home / "KVEvents.dat";
  std::string events = ReadSetting("Folder", "ChangeData", "EventsFile");
  if (events.empty()) {
    loc.eventsFile = defaultEvents;
  } else if (!fs::exists(events, ec)) {
    MsgBox("Data File " + events + " no longer exists. " + "\n\n" + "All Data Files will be reset to their default names in " +
               home.string() + "\n" + "You can change them by using Change Data Files button (Administration screen)",
           Buttons::OK, Icon::Warning);
    WriteSetting("Folder", "ChangeData", "EventsFile", defaultEvents.string());
    loc.eventsFile = defaultEvents;
  } else {
    loc.eventsFile = events;
  }

  const fs::path defaultMembers = home / "KVMembers.dat";
  std::string members = ReadSetting("Folder", "Members", "MembersFile");
  if (members.empty()) {
    WriteSetting("Folder", "Members", "MembersFile", defaultMembers.string());
    loc.membersFile = defaultMembers;
  } else if (!fs::exists(members, ec)) {
    MsgBox("Player Database " + members + " no longer exists. " + "\n\n" + "It will be reset to the default " +
               defaultMembers.string() + "\n" + "You can change it using Change Database on Player Database screen",
           Buttons::OK, Icon::Warning);
    WriteSetting("Folder", "Members", "MembersFile", defaultMembers.string());
    loc.membersFile = defaultMembers;
  } else {
    loc.membersFile = members;
  }
  if (!fs::exists(loc.membersFile, ec)) {
    fs::create_directories(loc.membersFile.parent_path(), ec);
    std::ofstream(loc.membersFile, std::ios::binary);
  }
  loc.userMovementsFile = ReadSetting("KV", "ChangeData", "UserMovementsFile");
  return loc;
}

}  // namespace marvolt
