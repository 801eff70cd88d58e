#pragma once
// The table-terminal database: making it for an event (or one session of a multisession event),
// updating its movement, writing the players' names into it, its Settings row, and starting the
// terminal control software on it.
//
// Every change to the database is one transaction: a failure rolls back, is shown and logged, and
// is never reported as done. A new database is built beside the old one (".tmp") and renamed into
// place, so an interrupted build never leaves a half file to be resumed later.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/database.h"

namespace marvolt {

inline constexpr int kMaxTerminalSections = 72;
// UpdateFromRound commands read by the control software.
inline constexpr int kReloadSettings = 997;
inline constexpr int kResetTerminals = 998;

// "Event7-S2-Mar05-2024": event n (session s of a multisession event) on its event date. Empty
// when the event date is not a real dd/mm/yyyy date.
std::string BMBaseName(int n, int session);
// Databases/<base>.bws in the program folder; empty when BMBaseName is.
std::filesystem::path BMGetDBName(int n, int session);
// A name in Backups that is not yet taken: <base>-hhmm-ss.bws, else with "-2", "-3", ...
std::filesystem::path BMBackupName(const std::filesystem::path& database);

// The section letters: the sections' own names when the option BMLetters is on and every name
// is one of the 78 letters ("A".."Z", "AA".."ZZ", "AAA".."ZZZ") and no two are the same ignoring
// case; else the letters in order.
bool BMValidLetters(const std::vector<std::string>& sectionNames);
std::string BMSectionLetter(int i);  // 1-based: "A", ..., "Z", "AA", "BB", ..., "ZZZ"

// A holding as the terminals take it: ranks of AKQJT98765432 only, each once, highest first as
// given; "-" (a void) becomes "". nullopt for anything else.
std::optional<std::string> TerminalHolding(const std::string& holding);

// What one step did. ok: the change is in the database (or, for a resume, nothing was needed).
struct BMStepResult {
  bool ok = false;
  bool created = false;  // a new database was made (the first launch should reset the server)
  bool declined = false; // the director answered No (or Cancel) to the step's question
  std::filesystem::path path;
  std::string message;   // shown and logged already
  int processId = 0;     // Launch: the control software's process
};

// When the database exists already: ask the director, or the answer given on the command line.
enum class ExistingDatabase { Ask, Resume, Replace };

// Create Database for event n (session: the chosen session of a multisession event, else 0).
// A new database holds the event's sections, tables, movement, player seats, names, options and
// hand records. An existing one is resumed untouched, or backed up and replaced (never while the
// control software runs).
BMStepResult BMCreate(int n, int session, ExistingDatabase existing = ExistingDatabase::Ask);

// Update Movement from round `fromRound` (1..the event's rounds): RoundData and the Tables rows
// with the command, in one transaction, after a backup, so the control software sees the old or
// the new movement and never a gap. Only while the control software runs; asks first.
BMStepResult BMUpdateMovement(int n, int session, int fromRound);

// Write Names to BCS: the round-1 line-up's names and numbers into PlayerNumbers. Numbers typed at
// the tables that the program has not read yet are kept.
BMStepResult BMWriteNamesToBCS(int n, int session);

// The fills of one open database (inside the caller's transaction); they throw on failure.
void BMAddNewRecords(Database& db, int n, int session, bool update, int updateRound);
void BMWriteNames(Database& db, int n, int session);
void BMSetSettingsTable(Database& db);

// Rewrites the Settings row of the database in one transaction and logs; false (shown) on failure.
bool BMUpdateSettingsRow(const std::filesystem::path& database);
// Sends a command to the control software: UpdateFromRound of every Tables row (997 reload the
// Settings row, 998 reset the terminals). False (shown) on failure.
bool BMSendCommand(const std::filesystem::path& database, int command);

// ---- The control software

// The control program (setting BMFile; empty on this system until the director sets it) and the
// table-top system in use (setting BridgeUnit).
std::string BMProgramFile();
std::string BMUnit();
// Whether the control program runs: a running process of the same file name (ignoring case).
bool BCSRunning();

// The command line that starts the control software: the text as the log shows it and the
// arguments (after the program itself) that text gives when split as the control software's
// system splits a command line (a "/f:[path]" with blanks in the path stays one argument).
struct LaunchCommand {
  std::string text;
  std::vector<std::string> args;
};
LaunchCommand BMLaunchCommand(const std::string& program, const std::string& unit, const std::filesystem::path& database,
                              bool reset, bool concurrent, int handRecordSections);
// Splits a command line as the control software's system does: blanks separate arguments except
// inside double quotes or square brackets; backslashes escape a quote only right before it.
std::vector<std::string> SplitCommandLine(const std::string& text);

// Launch: starts the control software on the database of event n (reset: a server reset, which
// loads the movement afresh). Asks first; ok when it was started.
BMStepResult BMProStarted(int n, int session, const std::filesystem::path& database, bool reset, int startRound = 1);

// The tables of a database and their row counts, in the order they were created.
std::vector<std::pair<std::string, long long>> BMTableCounts(const std::filesystem::path& database);

}  // namespace marvolt
