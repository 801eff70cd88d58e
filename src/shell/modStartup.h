#pragma once
// Start-up work shared by the program and its tests: the version file, the working folders, the
// fixed tables (rank titles, letters), the display settings, and the monthly backup at exit.
#include <filesystem>
#include <string>
#include <vector>

namespace marvolt {

std::string VersionText();  // "major.minor.revision"

// The masterpoint rank titles of an organisation code ("Zeltan", "SBU", ...), indexed from 0.
// An unknown code gets the Zeltan list.
const std::vector<std::string>& MPRankTitles(const std::string& nbo);
// Builds the rank title lists of every organisation.
void InitialiseMPRanks();

// "A" to "Z" and an empty text: the letters of sections.
const std::vector<std::string>& LetterList();

struct DisplaySettings {
  std::string HTMTable, HTMRow, HTMCol, HTMBgd, MoveCardColor, BridgeUnit;
};
const DisplaySettings& Display();

// The start-up work after the program folder is known: writes KVVersion.txt, creates the working
// folders, reads the display settings, checks the data-file locations and opens the events file
// (installs a new event store). An error is reported and start-up goes on with what was set.
void CommonInitialise();

std::filesystem::path BackupsFolder();
// A dated copy of the events file, the members file and today's log; returns the backup folder.
// Throws MarvoltError when a copy fails.
std::filesystem::path BackupData();

// At exit: when more than 31 days have passed since KV MainMenu BackupDate (default 32 days
// ago), runs BackupData and stores today's date, only if the backup succeeded (a failure is
// reported, and the backup is tried again at the next exit). Returns true when a backup was made.
bool ExitBackup();

// Days from the civil date to 1970-01-01 (for date arithmetic on "yyyy-mm-dd" texts).
long DaysFromCivil(int y, int m, int d);

}  // namespace marvolt
