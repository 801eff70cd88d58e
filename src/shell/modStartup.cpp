#include "shell/modStartup.h"

#include <memory>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/system.h"
#include "settings/modSettings.h"
#include "settings/modSettingsTransfer.h"
#include "setup/modEventDetails.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace fs = std::filesystem;

std::string VersionText() { return MARVOLT_VERSION; }

namespace {

std::vector<std::string> Stars(const std::string& title, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(std::to_string(i) + "* " + title);
  return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

const std::vector<RankList>& InitialiseMPRanks() {
  static const std::vector<RankList> lists = [] {
    std::vector<RankList> l;
    l.push_back({{"Zeltan", "WBU"},
                 Join({{"Unranked", "Local Master", "Club Master", "Area Master", "District Master", "County Master",
                        "Master", "Advanced Master"},
                       Stars("Master", 1, 5),
                       {"Tournament Master"},
                       Stars("Tournament Master", 1, 4),
                       {"5+* Tournament Master", "Premier Master"},
                       Stars("Premier Master", 1, 5),
                       {"Premier Tourn Master"},
                       Stars("Premier Tourn Master", 1, 4),
                       {"5+* Premier Tourn Master", "Regional Master"},
                       Stars("Regional Master", 1, 4),
                       {"5+* Regional Master", "Premier Regional Master"},
                       Stars("Premier Regional Master", 1, 4),
                       {"5+* Premier Regional Master", "National Master", "Premier National Master", "Life Master",
                        "Premier Life Master", "Grand Master", "Premier Grand Master"}})});
    l.push_back({{"SBU"},
                 Join({{"Unranked", "Novice", "Club Master", "Local Master", "District Master", "Master"},
                       Stars("Master", 1, 5),
                       {"Senior Master"},
                       Stars("Senior Master", 1, 5),
                       {"Scottish Master", "National Master", "Life Master", "Senior Life Master", "Grand Master"}})});
    l.push_back({{"ACBL"},
                 {"Rookie", "Junior Master", "Club Master", "Sectional Master", "Regional Master", "NABC Master",
                  "Life Master", "Bronze Life Master", "Silver Life Master", "Gold Life Master", "Diamond Life Master",
                  "Emerald Life Master", "Platinum Life Master", "Grand Life Master"}});
    l.push_back({{"CBF"},
                 {"Unranked", "Club Master", "Town Master", "District Master", "Master", "Advanced Master", "1* Master",
                  "2* Master", "3* Master", "Tournament Master", "Regional Master", "Premier Regional Master",
                  "National Master", "Life Master", "Grand Master"}});
    l.push_back({{"FSB"}, {"Unranked", "Expert Regional", "Expert National", "Maitre National"}});
    l.push_back({{"FVB"}, {"Unranked", "A", "B", "C", "Superior", "Maestro", "Gran Maestro"}});
    l.push_back({{"PBF"}, {"Unranked", "3C", "3D", "3H", "3S", "2C", "2D", "2H", "2S", "1C", "1D", "1H", "1S"}});
    l.push_back({{"SAF"},
                 {"Unranked", "Club Master", "Local Master", "Master", "Regional Master", "National Master",
                  "Life Master", "National Life Master", "Premier Life Master", "Gold Life Master", "Grandmaster"}});
    l.push_back({{"ABF"},
                 {"Graduate", "Club", "Local", "* Local", "** Local", "Regional", "* Regional", "State", "* State",
                  "National", "* National", "** National", "Life", "Bronze Life", "Silver Life", "Gold Life", "Grand",
                  "Silver Grand", "Gold Grand", "Emerald Grand", "Diamond Grand"}});
    l.push_back({{"CBAI"},
                 {"Novice 'N2'", "Novice 'N1'", "Intermediate 'B2'", "Intermdiate 'B1'", "Intermediate 'A2'",
                  "Intermediate 'A1'", "Area Master", "Regional Master", "National Master", "Life Master",
                  "Grand Master"}});
    return l;
  }();
  return lists;
}

const std::vector<std::string>& MPRankTitles(const std::string& nbo) {
  for (const auto& l : InitialiseMPRanks())
    for (const auto& c : l.codes)
      if (c.size() == nbo.size() &&
          std::equal(c.begin(), c.end(), nbo.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
        return l.titles;
  return InitialiseMPRanks().front().titles;
}

const std::vector<std::string>& LetterList() {
  static const std::vector<std::string> letters = [] {
    std::vector<std::string> l;
    for (char c = 'A'; c <= 'Z'; ++c) l.emplace_back(1, c);
    l.emplace_back();
    return l;
  }();
  return letters;
}

namespace {
DisplaySettings g_display;
std::unique_ptr<EventStore> g_ownedStore;
}  // namespace

const DisplaySettings& Display() { return g_display; }

void CommonInitialise() {
  const fs::path home = ProgramFolder();
  Guarded("CommonInitialise", "modMain", Where::Module, [&] {
    WriteFileAtomic(home / "KVVersion.txt", VersionText() + "\r\n");
  });
  Guarded("CommonInitialise", "modMain", Where::Module, [&] {
    InitialiseMPRanks();
    LetterList();
    g_display.HTMTable = ReadSetting("QRN", "Printer", "HTMTable", "#FFFFFF");
    g_display.HTMRow = ReadSetting("QRN", "Printer", "HTMRow", "#FFFFFF");
    g_display.HTMCol = ReadSetting("QRN", "Printer", "HTMCol", "#FFFFFF");
    g_display.HTMBgd = ReadSetting("QRN", "Printer", "HTMBgd", "#FFFFFF");
    g_display.MoveCardColor = ReadSetting("QRN", "Printer", "MoveCardColor", "#96F5FF");
    g_display.BridgeUnit = ReadSetting("QRN", "Bridgemate", "BridgeUnit", "Bridgemate");
  });
  InitialiseEventCodes();  // reports its own failures
  Guarded("CommonInitialise", "modMain", Where::Module, [&] {
    DataFileLocations loc = CheckDataFileLocations();
    g_ownedStore = std::make_unique<EventStore>(loc.eventsFile);
    SetStore(g_ownedStore.get());
  });
  Guarded("CommonInitialise", "modMain", Where::Module, [&] {
    for (const char* f : {"Reports", "Backups", "Databases", "BridgeWebs"}) MakeFolders(home / f);
    MakeFolders(ReportsFolder());
  });
}

fs::path BackupsFolder() { return ProgramFolder() / "Backups"; }

fs::path BackupData() {
  DateTime now = sys().Now();
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "-%02d%02d%02d", now.hour, now.minute, now.second);
  fs::path folder = BackupsFolder() / ("Backup" + IsoDate(now) + stamp);
  MakeFolders(folder);
  auto copy = [&](const fs::path& from, const char* name) {
    std::error_code ec;
    if (from.empty() || !fs::exists(from, ec)) return;
    fs::copy_file(from, folder / name, fs::copy_options::overwrite_existing, ec);
    if (ec) ThrowFileError(ec, from.string());
  };
  fs::path events;
  try {
    events = Store().file();
  } catch (const std::exception&) {
    events = ProgramFolder() / "KVEvents.dat";
  }
  std::string members = ReadSetting("Folder", "Members", "MembersFile");
  copy(events, "KVEvents.dat");
  copy(members.empty() ? ProgramFolder() / "KVMembers.dat" : fs::path(members), "KVMembers.dat");
  copy(ActivityLogFile(), "BMLog.txt");
  return folder;
}

long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool ExitBackup() {
  DateTime now = sys().Now();
  long today = DaysFromCivil(now.year, now.month, now.day);
  long last = today - 32;
  std::string stored = ReadSetting("KV", "MainMenu", "BackupDate");
  int y = 0, m = 0, d = 0;
  if (std::sscanf(stored.c_str(), "%d-%d-%d", &y, &m, &d) == 3 && m >= 1 && m <= 12 && d >= 1 && d <= 31)
    last = DaysFromCivil(y, m, d);
  if (today - last <= 31) return false;
  bool made = Guarded("BackupData", "modAdmin", Where::Module, [&] { BackupData(); });
  if (made) Guarded("ExitBackup", "modMain", Where::Module, [&] { WriteSetting("KV", "MainMenu", "BackupDate", IsoDate(now)); });
  return made;
}

}  // namespace marvolt
