/*
 * Runs the program's start-up and exit housekeeping. CommonInitialise works in guarded stages: it
 * writes the version file, builds the fixed tables, reads the display colours into module state
 * and opens the events file into a store it owns and installs. It then creates the working
 * folders. When a stage fails, Guarded reports it and the later stages still run. ExitBackup turns
 * the stored backup date into a day number and, once more than a month has passed, has BackupData
 * copy the data files into a timestamped folder.
 */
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
#include "players/modCodeTables.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace fs = std::filesystem;

std::string VersionText() { return MARVOLT_VERSION; }

void InitialiseMPRanks() {
  // The titles live with the player database's code tables; reading them once builds them.
  for (const auto& o : Organisations()) RankTitles(o.code);
}

const std::vector<std::string>& MPRankTitles(const std::string& nbo) {
  const auto& titles = RankTitles(nbo);
  // An empty list marks a code without titles, so the Zeltan titles are returned in its place.
  return titles.empty() ? RankTitles("Zeltan") : titles;
}

const std::vector<std::string>& LetterList() {
  // Built once on the first call: 26 letters followed by one empty entry, 27 in all.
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
// Holds the store whose raw pointer SetStore receives, so that store lives as long as the program.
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
    // The store is built before it is installed, so a throwing constructor leaves the earlier
    // store in place and skips SetStore.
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
  // The -hhmmss suffix gives two backups on the same day separate folders; 16 bytes hold its 7
  // characters and the terminator.
  std::snprintf(stamp, sizeof stamp, "-%02d%02d%02d", now.hour, now.minute, now.second);
  fs::path folder = BackupsFolder() / ("Backup" + IsoDate(now) + stamp);
  MakeFolders(folder);
  auto copy = [&](const fs::path& from, const char* name) {
    std::error_code ec;
    // A missing or empty source is skipped without error, so a backup with no members file still
    // succeeds.
    if (from.empty() || !fs::exists(from, ec)) return;
    fs::copy_file(from, folder / name, fs::copy_options::overwrite_existing, ec);
    // Only a failed copy throws, which stops the remaining copies.
    if (ec) ThrowFileError(ec, from.string());
  };
  fs::path events;
  try {
    // If Store() or file() throws, the default events file in the program folder is used instead.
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

// The year is shifted to start in March so that the leap day falls last, and days are counted in
// 400-year eras of 146097. For y 1970, m 1, d 1: y becomes 1969, era 4, yoe 369, doy 306, doe
// 135080, and 4 * 146097 + 135080 - 719468 = 0.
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
  // With no readable stored date, last sits 32 days back, so the gap is over 31 and a backup runs.
  long last = today - 32;
  std::string stored = ReadSetting("KV", "MainMenu", "BackupDate");
  int y = 0, m = 0, d = 0;
  // The day is only checked to lie in 1..31, so a day 30 in February still converts and lands in
  // March.
  if (std::sscanf(stored.c_str(), "%d-%d-%d", &y, &m, &d) == 3 && m >= 1 && m <= 12 && d >= 1 && d <= 31)
    last = DaysFromCivil(y, m, d);
  // A gap of exactly 31 days still skips the backup; 32 or more runs it.
  if (today - last <= 31) return false;
  bool made = Guarded("BackupData", "modAdmin", Where::Module, [&] { BackupData(); });
  if (made) Guarded("ExitBackup", "modMain", Where::Module, [&] { WriteSetting("KV", "MainMenu", "BackupDate", IsoDate(now)); });
  return made;
}

}  // namespace marvolt
