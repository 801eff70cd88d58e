/*
 * Builds and maintains the table-terminal database of an event: the steps check the session and
 * derive the file name from the event date, then fill the terminal tables from the event's
 * sections, seating, members file and hand records inside one transaction each. BMCreate builds a
 * new file under a ".tmp" name and renames it into place, after backing up any file it replaces.
 * BMUpdateMovement rewrites only RoundData and Tables, while BMWriteNamesToBCS rewrites
 * PlayerNumbers. Failures inside a step are turned into one message that is logged and shown
 * through Refuse. The launch path builds the control software's command line and starts it
 * detached.
 */
#include "bridgemate/modBridgemate.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "bridgemate/TerminalSchema.h"
#include "handrecords/modHandRecords.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "platform/text.h"
#include "players/modMembers.h"
#include "scoring/modMatchPoints.h"
#include "settings/modSettings.h"
#include "setup/modMovements.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

// Shown when an existing database cannot be replaced because the control software is running.
constexpr const char* kCannotCreate =
    "Cannot create database - Database file already open? or Bridge Scorer still running with it ???";

// A step's own refusal: its text is the message shown, and the transaction it ends is rolled back.
struct StepRefused {
  // Thrown by a fill to end its step; BMCreate and BMUpdateMovement catch it before std::exception
  // so this text is shown as it stands.
  std::string message;
};

// The message of a failure inside a step: a refusal's own text, else the standard message.
std::string FailureText(const std::exception& e, const char* procedure) {
  // A lock error gets its own short text asking the director to retry; every other failure goes
  // through the standard error message with this module's name.
  if (IsLockError(e)) return ErrorDescriptionOf(e) + " - the database is in use, please try again";
  return StandardErrorMessage(ErrorNumberOf(e), ErrorDescriptionOf(e), procedure, "modBridgemate", Where::Module);
}

// Marks the result as failed, then logs the message and shows it as a warning, so a caller can
// return Refuse(...) in one line.
BMStepResult Refuse(BMStepResult r, const std::string& message) {
  r.ok = false;
  r.message = message;
  BMWriteLog(message);
  MsgBox(message, Buttons::OK, Icon::Warning);
  return r;
}

// The date parts of a dd/mm/yyyy event date, when it is a real date.
bool EventDateParts(const std::string& text, int& day, int& month, int& year) {
  const std::string t = Trim(text);
  // Only the exact form dd/mm/yyyy passes: ten characters, slashes at positions 2 and 5, and
  // digits everywhere else, so "5/3/2024" is refused.
  if (t.size() != 10 || t[2] != '/' || t[5] != '/') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (t[i] < '0' || t[i] > '9') return false;
  day = std::stoi(t.substr(0, 2));
  month = std::stoi(t.substr(3, 2));
  year = std::stoi(t.substr(6, 4));
  // February is allowed 29 days here, and the leap-year test below removes 29 February in other
  // years: "29/02/2023" fails, "29/02/2024" passes.
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > days[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

std::string Two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// Maps the event's scoring to the terminals' scoring type: the three cross-IMP kinds give 3, the
// two Butler kinds give 2, and anything else gives 1.
int ScoringType(int scoring) {
  if (scoring == kCrossImpsNF || scoring == kCrossImpsF || scoring == kCrossImpsQ) return 3;
  if (scoring == kButler || scoring == kButlerF) return 2;
  return 1;
}

std::vector<SectionRef> Sections(int n, int session) {
  // Only a multisession event narrows the sections to one session; any other event passes session
  // 0 whatever the caller gave.
  return SessionSections(n, Events(n).EventKind == kKindMultiSession ? session : 0);
}

// Widens an int to long long so it can go into the database value lists below.
long long L(int v) { return v; }

// The first n characters of a UTF-8 text (the terminal fields count characters).
std::string CutChars(const std::string& s, std::size_t n) {
  std::size_t count = 0;
  // Counts only bytes that start a character (not 10xxxxxx continuation bytes) and cuts just
  // before the lead byte of character n+1. For n = 2 and "héllo", the cut falls before the first
  // "l", giving "hé".
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && count++ == n) return s.substr(0, i);
  return s;
}

// The client id: the first Clients row (made now when creating).
long long ClientId(Database& db, bool create) {
  // When creating, a Clients row is added with the computer name, or "PC" when the name is empty;
  // an update reuses the row already there.
  if (create) db.Execute("INSERT INTO Clients (Computer) VALUES (?)", {sys().ComputerName().empty() ? std::string("PC") : sys().ComputerName()});
  // Takes the lowest ID, so extra Clients rows do not change which client owns the tables.
  auto rows = db.Query("SELECT ID FROM Clients ORDER BY ID LIMIT 1");
  if (rows.empty()) throw StepRefused{"Error - No Client Id set in Clients Table?"};
  return rows[0].Number("ID");
}

void SetSectionTable(Database& db, int n, const std::vector<SectionRef>& sections) {
  std::vector<std::string> names;
  for (const auto& s : sections) names.push_back(Trim(s.Record->SectionName));
  // All sections keep their own names or none do: one unusable or duplicate name makes every
  // section take the letter for its position.
  const bool own = BMValidLetters(names);
  const EventRecord& e = Events(n);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const EventRecord& r = *sections[i].Record;
    const std::string description = Trim(e.EventName) + " " + Trim(e.EventDate) + " " + " Session " +
                                    std::to_string(r.SessionNo) + " Section " + Trim(r.SectionName);
    // Sections are numbered 1, 2, ... in list order, and RoundData, Tables, PlayerNumbers and
    // HandRecord use the same numbers. The description is cut to 255 bytes, and Winners is 4 only
    // for the four-winner kind.
    db.Execute("INSERT INTO Section (ID, Letter, Tables, Description, MissingPair, EWMoveBeforePlay, Session, Winners, "
               "ScoringType) VALUES (?, ?, ?, ?, 0, 0, ?, ?, ?)",
               {L(static_cast<int>(i) + 1), own ? Upper(names[i]) : BMSectionLetter(static_cast<int>(i) + 1),
                L(r.TableCount), description.substr(0, 255), L(r.SessionNo),
                L(r.EventKind == kKindFourWinner ? 4 : 1), L(ScoringType(r.Scoring))});
  }
}

void SetRoundDataTable(Database& db, const std::vector<SectionRef>& sections) {
  // The whole table is cleared first, so an update rewrites every round of every section, not only
  // the rounds from the update round on.
  db.Execute("DELETE FROM RoundData");
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const EventRecord& r = *sections[i].Record;
    // Tables and rounds are clamped to kMaxTables and kMaxRounds, the bounds of the Seating array
    // read below.
    for (int t = 1; t <= std::min<int>(r.TableCount, kMaxTables); ++t)
      for (int rd = 1; rd <= std::min<int>(r.RoundCount, kMaxRounds); ++rd) {
        const auto& seat = r.Seating[static_cast<std::size_t>(t)][static_cast<std::size_t>(rd)];
        const int set = seat[kSlotSet];
        // A set of 0 writes boards 0 to 0. Otherwise, with FirstBoard 1 and BoardsPerSet 3, set 4
        // gives boards 10 to 12.
        const int low = set == 0 ? 0 : r.FirstBoard + (set - 1) * r.BoardsPerSet;
        const int high = set == 0 ? 0 : low + r.BoardsPerSet - 1;
        // NSPair comes from slot kSlotNorth, EWPair from slot 3, South from slot 2 and West from
        // slot kSlotWest of the same seating entry.
        db.Execute("INSERT INTO RoundData (Section, \"Table\", Round, NSPair, EWPair, LowBoard, HighBoard, South, West) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {L(static_cast<int>(i) + 1), L(t), L(rd), L(seat[kSlotNorth]), L(seat[3]), L(low), L(high),
                    L(seat[2]), L(seat[kSlotWest])});
      }
  }
}

void SetTablesTable(Database& db, const std::vector<SectionRef>& sections, long long client, bool update, int round) {
  // Each table keeps its own log-on state, found by section and table (not by list position).
  std::vector<std::tuple<long long, long long, long long>> kept;
  // Log-on states are read before the delete below, because the table is rebuilt from scratch;
  // NULL states are dropped.
  for (const auto& row : db.Query("SELECT Section, \"Table\", LogOnOff FROM Tables"))
    if (!row.IsNull("LogOnOff")) kept.emplace_back(row.Number("Section"), row.Number("Table"), row.Number("LogOnOff"));
  db.Execute("DELETE FROM Tables");
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const int sec = static_cast<int>(i) + 1;
    for (int t = 1; t <= sections[i].Record->TableCount; ++t) {
      // A table with no kept state, or a kept state below 1, gets 2. When several kept rows match,
      // the last one wins.
      long long logOnOff = 2;
      for (const auto& [s, tb, v] : kept)
        if (s == sec && tb == t && v >= 1) logOnOff = v;
      // UpdateFromRound carries the update round as the command for an update and 0 for a new
      // database.
      db.Execute("INSERT INTO Tables (Section, \"Table\", ComputerID, Status, LogOnOff, UpdateFromRound, \"Group\") "
                 "VALUES (?, ?, ?, 1, ?, ?, 0)",
                 {L(sec), L(t), client, logOnOff, L(update ? round : 0)});
    }
    BMWriteLog(update ? " Update movement from Round " + std::to_string(round) + " for Section " + std::to_string(sec)
                      : "Set initial movement for Section " + std::to_string(sec));
  }
}

void SetPlayerNumbersTable(Database& db, const std::vector<SectionRef>& sections) {
  // Four empty rows per table (N, S, E, W) reserve the seats that the tables and BMWriteNames fill
  // later.
  for (std::size_t i = 0; i < sections.size(); ++i)
    for (int t = 1; t <= sections[i].Record->TableCount; ++t)
      for (const char* d : {"N", "S", "E", "W"})
        db.Execute("INSERT INTO PlayerNumbers (Section, \"Table\", Direction, Number, Name, Updated, Round) "
                   "VALUES (?, ?, ?, '', '', 0, 0)",
                   {L(static_cast<int>(i) + 1), L(t), std::string(d)});
}

void SetPlayerNamesTable(Database& db) {
  // With the national-number option on, a member's national number is used as the ID when it is a
  // whole number; otherwise the member's PID is used.
  const bool national = ReadSettingBool("KV", "Names", "chkNBOInput", false);
  std::error_code ec;
  // With no members file, PlayerNames is left empty and no error is raised.
  if (!fs::exists(MembersFile(), ec)) return;
  std::set<std::string> seen;
  ReadMemberRecords(MembersFile(), [&](int, std::string_view bytes) {
    const MemberRecord m = DecodeMember(bytes);
    if (!InUse(m)) return;
    std::string id = Trim(m.NBONo);
    long long number = 0;
    if (!national || !ParseWholeNumber(id, number)) {
      number = m.PID;
      id = m.PID > 0 ? std::to_string(m.PID) : "";
    }
    // A member is skipped when it has no ID, when the number falls outside 0..2147483647, or when
    // an earlier member already used the same ID text; the first one seen is kept.
    if (id.empty() || number < 0 || number > 2147483647 || !seen.insert(id).second) return;
    // Names are cut to 18 characters and the ID text to 18 bytes.
    const std::string name = CutChars(Trim(m.FirstName) + " " + Trim(m.Surname), 18);
    db.Execute("INSERT INTO PlayerNames (ID, Name, strID) VALUES (?, ?, ?)", {number, name, id.substr(0, 18)});
  });
}

// The hand-record file named in the first section, when it exists (its name only: a stored name
// cannot reach outside the deals folder).
std::string HandRecordName(const std::vector<SectionRef>& sections) {
  if (sections.empty()) return "";
  // Only the first section's hand-record file is looked at; the same deals are written for every
  // section.
  const std::string name = DealFileNameOf(sections.front().Record->HandRecordFile);
  std::error_code ec;
  return !name.empty() && fs::is_regular_file(ProgramFolder() / "Deals" / name, ec) ? name : "";
}

void SetHandRecordsTable(Database& db, const std::vector<SectionRef>& sections) {
  const std::string name = HandRecordName(sections);
  const fs::path folder = ProgramFolder() / "Deals";
  if (name.empty()) return;
  HandSet hands;
  // Loads the whole deal file into hands; the board range comes from the file, not from the event.
  SetDeal(folder, name, 0, 0, hands);
  for (int b = hands.FirstBoard; b <= hands.LastBoard; ++b) {
    if (!hands.Present(b)) continue;
    std::vector<DbValue> holdings;
    bool good = true;
    // Each board needs 16 valid holdings; the first invalid one stops the loop, and the board is
    // left out for every section and logged.
    for (int k = 0; k < 16 && good; ++k) {
      auto h = TerminalHolding(hands.Hand(k, b));
      if (h) holdings.emplace_back(*h);
      else good = false;
    }
    if (!good) {
      BMWriteLog("Hand record " + name + " board " + std::to_string(b) + " not written - holding not valid");
      continue;
    }
    for (std::size_t i = 0; i < sections.size(); ++i) {
      std::vector<DbValue> row{L(static_cast<int>(i) + 1), L(b)};
      row.insert(row.end(), holdings.begin(), holdings.end());
      // The 18 placeholders are the section number, the board and the 16 holdings, in the table's
      // own column order.
      db.Execute("INSERT INTO HandRecord VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", row);
    }
  }
}

// The session check and the database name shared by every step.
bool StepTarget(int n, int session, BMStepResult& r) {
  // A multisession event needs a session from 1 to its session count. Failing that, the message is
  // shown and logged without the warning icon, and ok stays false.
  if (Events(n).EventKind == kKindMultiSession && (session < 1 || session > Events(n).SessionCount)) {
    MsgBox("Please set Session Number");
    BMWriteLog("Error - Please set Session Number");
    r.message = "Please set Session Number";
    return false;
  }
  // Sets the result's path for every step; an empty path means the event date is not a real date.
  r.path = BMGetDBName(n, session);
  if (r.path.empty()) {
    r = Refuse(r, "Pls set valid event date on Event Details screen");
    return false;
  }
  return true;
}

}  // namespace

// ---- Names

std::string BMBaseName(int n, int session) {
  const EventRecord& e = Events(n);
  int day = 0, month = 0, year = 0;
  // An event date that is not a real dd/mm/yyyy date gives an empty name, which BMGetDBName turns
  // into an empty path.
  if (!EventDateParts(e.EventDate, day, month, year)) return "";
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string base = "Event" + std::to_string(n);
  if (e.EventKind == kKindMultiSession) base += "-S" + std::to_string(session);
  return base + "-" + months[month - 1] + Two(day) + "-" + std::to_string(year);
}

fs::path BMGetDBName(int n, int session) {
  const std::string base = BMBaseName(n, session);
  return base.empty() ? fs::path() : ProgramFolder() / "Databases" / (base + ".bws");
}

fs::path BMBackupName(const fs::path& database) {
  const DateTime now = sys().Now();
  // The backup name adds the time of day to the database's stem: "Event7-Mar05-2024" at 14:05:09
  // gives "Event7-Mar05-2024-1405-09".
  const std::string stem = database.stem().string() + "-" + Two(now.hour) + Two(now.minute) + "-" + Two(now.second);
  const fs::path folder = ProgramFolder() / "Backups";
  std::error_code ec;
  fs::path candidate = folder / (stem + ".bws");
  // A name already taken moves on to "-2", "-3" and so on until a free name is found; existence
  // errors count as not existing.
  for (int k = 2; fs::exists(candidate, ec); ++k) candidate = folder / (stem + "-" + std::to_string(k) + ".bws");
  return candidate;
}

std::string BMSectionLetter(int i) {
  if (i < 1 || i > 78) return "";
  // The letter is repeated once per pass through the alphabet: i = 27 gives "AA", i = 53 gives
  // "AAA" and i = 78 gives "ZZZ". Anything outside 1..78 gives "".
  return std::string(static_cast<std::size_t>((i - 1) / 26 + 1), static_cast<char>('A' + (i - 1) % 26));
}

bool BMValidLetters(const std::vector<std::string>& sectionNames) {
  // With the BMLetters option off, section letters are always generated from position.
  if (!ReadSettingBool("KV", "Settings", "BMLetters", false)) return false;
  std::set<std::string> seen;
  for (const auto& name : sectionNames) {
    const std::string u = Upper(Trim(name));
    bool letter = false;
    // Names are trimmed and upper-cased before comparing, so "b " and "B" count as the same letter
    // and as a duplicate.
    for (int i = 1; i <= 78 && !letter; ++i) letter = BMSectionLetter(i) == u;
    if (!letter || !seen.insert(u).second) return false;
  }
  return true;
}

std::optional<std::string> TerminalHolding(const std::string& holding) {
  const std::string h = Trim(holding);
  // A void comes back as an engaged empty string, which differs from nullopt, the value that marks
  // an invalid holding.
  if (h == "-" || h.empty()) return std::string();
  static const std::string ranks = "AKQJT98765432";
  std::set<char> seen;
  for (char c : h)
    if (ranks.find(c) == std::string::npos || !seen.insert(c).second) return std::nullopt;
  if (h.size() > 13) return std::nullopt;
  return h;
}

// ---- Filling the tables

void BMAddNewRecords(Database& db, int n, int session, bool update, int updateRound) {
  // The order matters: ClientId must exist before Tables rows point at it. On an update only
  // RoundData and Tables change, and the Section, names, settings and hand-record rows stay as
  // they are.
  const auto sections = Sections(n, session);
  const long long client = ClientId(db, !update);
  if (!update) SetSectionTable(db, n, sections);
  SetRoundDataTable(db, sections);
  SetTablesTable(db, sections, client, update, updateRound);
  if (update) return;
  SetPlayerNumbersTable(db, sections);
  SetPlayerNamesTable(db);
  BMSetSettingsTable(db);
  SetHandRecordsTable(db, sections);
}

void BMSetSettingsTable(Database& db) {
  db.Execute("DELETE FROM Settings");
  std::string fields, marks;
  // The field list and TerminalSettingsRow() must give the same settings in the same order,
  // because the values are bound by position.
  for (const auto& s : TerminalSettings()) {
    fields += (fields.empty() ? "" : ", ") + QuoteName(s.field);
    marks += marks.empty() ? "?" : ", ?";
  }
  db.Execute("INSERT INTO Settings (" + fields + ") VALUES (" + marks + ")", TerminalSettingsRow());
}

void BMWriteNames(Database& db, int n, int session) {
  const auto sections = Sections(n, session);
  // Numbers typed at the tables that the program has not read yet stay as they were typed.
  std::map<std::tuple<long long, long long, std::string>, DbRow> typed;
  // Only rows not yet read by the program (Processed = 0) that hold a number are kept; the
  // directions are upper-cased so that lower-case directions still match.
  for (auto& row : db.Query("SELECT * FROM PlayerNumbers WHERE Processed = 0 AND Number IS NOT NULL AND Number <> ''"))
    typed[{row.Number("Section"), row.Number("Table"), Upper(row.Text("Direction"))}] = row;
  // Every row goes, and each seat is then rewritten from either the kept row or the round-1
  // line-up.
  db.Execute("DELETE FROM PlayerNumbers");
  static const int slots[] = {kSlotNorth, 2, 3, kSlotWest};
  static const char* const dirs[] = {"N", "S", "E", "W"};
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const EventRecord& r = *sections[i].Record;
    const long long sec = static_cast<long long>(i) + 1;
    for (int t = 1; t <= std::min<int>(r.TableCount, kMaxTables); ++t)
      for (int k = 0; k < 4; ++k) {
        auto it = typed.find({sec, t, dirs[k]});
        if (it != typed.end()) {
          const DbRow& old = it->second;
          // A kept row is copied back unchanged, with Processed still 0, and a NULL TimeLog stays
          // NULL.
          db.Execute("INSERT INTO PlayerNumbers (Section, \"Table\", Direction, Number, TimeLog, Processed, Round, Name, "
                     "Updated) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)",
                     {sec, L(t), std::string(dirs[k]), old.Text("Number"),
                      old.IsNull("TimeLog") ? DbValue{} : DbValue{old.Text("TimeLog")}, old.Number("Round"),
                      old.Text("Name"), old.Number("Updated")});
          continue;
        }
        // Players come from round 1 of the seating, whatever round is being played.
        const int p = r.Seating[static_cast<std::size_t>(t)][1][static_cast<std::size_t>(slots[k])];
        std::string name, number;
        if (p >= 1 && p <= kMaxPlayers) {
          const std::string entry = Trim(r.PlayerNames[static_cast<std::size_t>(p)]);
          name = CutChars(Trim(DecodeNumber(entry)), 18);
          long long v = 0;
          // A number is written only when the whole entry is a whole number of at least 1 and at
          // most 16 characters; any other entry leaves Number empty.
          if (ParseWholeNumber(entry, v) && v >= 1 && entry.size() <= 16) number = Trim(entry);
        }
        // Rows written from the line-up are marked Processed 1 and Updated 1, which sets them
        // apart from numbers typed at the tables.
        db.Execute("INSERT INTO PlayerNumbers (Section, \"Table\", Direction, Number, Processed, Round, Name, Updated) "
                   "VALUES (?, ?, ?, ?, 1, 0, ?, 1)",
                   {sec, L(t), std::string(dirs[k]), number, name});
      }
  }
}

// ---- The steps

BMStepResult BMCreate(int n, int session, ExistingDatabase existing) {
  BMStepResult r;
  BMWriteLog("Create Database");
  if (!StepTarget(n, session, r)) return r;
  const auto sections = Sections(n, session);
  // The section-count limit is checked before the empty check; both refuse before any file is
  // touched.
  if (static_cast<int>(sections.size()) > kMaxTerminalSections)
    return Refuse(r, "Error - Too many sections...> " + std::to_string(kMaxTerminalSections));
  if (sections.empty()) return Refuse(r, "Error - No sections in this session");

  std::error_code ec;
  if (fs::exists(r.path, ec)) {
    // Resume returns ok without setting created, so the caller can tell a resumed database from a
    // new one.
    bool replace = existing == ExistingDatabase::Replace;
    if (existing == ExistingDatabase::Ask)
      replace = MsgBox("Warning - Database already exists!\n\nClick 'Yes' to Start an event (Database set up with new "
                       "movement) \nClick 'No'  to Resume an existing event",
                       Buttons::YesNo, Icon::Warning, Answer::No) == Answer::Yes;
    if (!replace) {
      BMWriteLog("Resume existing Database");
      BMWriteLog("Movement Database: " + r.path.string());
      r.ok = true;
      return r;
    }
    // Deleting a file the control software has open succeeds here, so its running is checked.
    if (BCSRunning()) return Refuse(r, kCannotCreate);
    const fs::path backup = BMBackupName(r.path);
    try {
      fs::create_directories(backup.parent_path());
      // After the copy, the backup is opened read-only and queried; if either the copy or the
      // check fails, the old database is neither deleted nor replaced.
      Database::Open(r.path)->BackupTo(backup);
      Database::OpenReadOnly(backup)->Query("SELECT count(*) FROM sqlite_master");
    } catch (const std::exception& e) {
      return Refuse(r, "Database not replaced - the backup failed: " + std::string(e.what()));
    }
    BMWriteLog("Database backed up to " + backup.string());
  }

  // Built whole under another name and renamed into place: the old file stays until the new one
  // is complete.
  fs::path tmp = r.path;
  tmp += ".tmp";
  try {
    fs::create_directories(r.path.parent_path());
    // Any temporary file and journal left by an interrupted build are removed, so the new build
    // starts empty.
    fs::remove(tmp, ec);
    fs::path journal = tmp;
    journal += "-journal";
    fs::remove(journal, ec);
    {
      // The inner scope closes the database before the rename below, so the file is complete and
      // not open when it is moved into place.
      auto db = Database::Open(tmp, true);
      Transaction tr(*db);
      CreateTerminalTables(*db);
      BMWriteLog("Created New Database");
      BMAddNewRecords(*db, n, session, false, 0);
      const EventRecord& first = *sections.front().Record;
      // A later session of a multisession event also gets its names at creation, from its own
      // round-1 line-up.
      if (Events(n).EventKind == kKindMultiSession && first.SessionNo > 1) BMWriteNames(*db, n, session);
      tr.Commit();
    }
    fs::rename(tmp, r.path);
  } catch (const StepRefused& s) {
    // On any failure only the temporary file is removed; an existing database at the real path
    // stays as it was.
    fs::remove(tmp, ec);
    return Refuse(r, s.message);
  } catch (const std::exception& e) {
    fs::remove(tmp, ec);
    return Refuse(r, FailureText(e, "BMCreateDatabase"));
  }
  r.ok = r.created = true;
  BMWriteLog("Movement Database: " + r.path.string());
  return r;
}

BMStepResult BMUpdateMovement(int n, int session, int fromRound) {
  BMStepResult r;
  BMWriteLog("Update Movement command from Round " + std::to_string(fromRound));
  // The update is refused unless the control software is running, because the command in Tables is
  // read by it.
  if (!BCSRunning()) {
    BMWriteLog("No update - BCS not running");
    r.message = "Movement may only be updated when " + BMUnit() + " Control Software is running";
    MsgBox(r.message);
    return r;
  }
  const auto sections = Sections(n, session);
  int rounds = 0;
  // The allowed range runs from round 1 to the largest round count over the session's sections.
  for (const auto& s : sections) rounds = std::max<int>(rounds, s.Record->RoundCount);
  if (fromRound < 1 || fromRound > rounds)
    return Refuse(r, "Update from Round must be 1 to " + std::to_string(rounds));
  if (MsgBox("Update movement data from Round " + std::to_string(fromRound) +
                 " onwards?\n\n(You will see a BCS Report when the update is complete) ",
             Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) {
    BMWriteLog("Database Unchanged");
    r.message = "Database Unchanged";
    r.declined = true;
    return r;
  }
  // The session and path checks come after the director's answer, so declining never reports a
  // missing date.
  if (!StepTarget(n, session, r)) return r;
  std::error_code ec;
  if (!fs::exists(r.path, ec)) return Refuse(r, "Database File does not exist? - BMPro still running with it ??");
  try {
    auto db = Database::Open(r.path);
    // The backup is taken through the already-open connection before the transaction starts, so it
    // holds the movement as it was.
    const fs::path backup = BMBackupName(r.path);
    fs::create_directories(backup.parent_path());
    db->BackupTo(backup);
    Transaction tr(*db);
    BMAddNewRecords(*db, n, session, true, fromRound);
    tr.Commit();
  } catch (const StepRefused& s) {
    return Refuse(r, s.message);
  } catch (const std::exception& e) {
    return Refuse(r, FailureText(e, "BMAddNewRecords"));
  }
  // The event record is changed and saved only after the commit has succeeded.
  Events(n).BMUpdateFromRound = static_cast<uint8_t>(fromRound);
  BackupEvent(n);
  r.ok = true;
  BMWriteLog("Database updated from Round " + std::to_string(fromRound));
  return r;
}

BMStepResult BMWriteNamesToBCS(int n, int session) {
  BMStepResult r;
  BMWriteLog("Write Names to BCS");
  if (!StepTarget(n, session, r)) return r;
  std::error_code ec;
  // Only an existing database is changed; this step never creates one.
  if (!fs::exists(r.path, ec)) return Refuse(r, "Please create the database first");
  try {
    auto db = Database::Open(r.path);
    Transaction tr(*db);
    BMWriteNames(*db, n, session);
    tr.Commit();
  } catch (const std::exception& e) {
    return Refuse(r, FailureText(e, "BMWriteNamesToBCS"));
  }
  r.ok = true;
  BMWriteLog("Names written to BCS");
  return r;
}

// One change to an existing database in one transaction; a failure is shown and logged (the
// club's stored options are never touched by it).
namespace {
template <typename Change>
bool InOneTransaction(const fs::path& database, const char* procedure, Change change) {
  try {
    auto db = Database::Open(database);
    Transaction tr(*db);
    // When change throws, Commit is never reached and the failure is logged and shown here, so
    // callers only see false.
    change(*db);
    tr.Commit();
    return true;
  } catch (const std::exception& e) {
    const std::string message = FailureText(e, procedure);
    BMWriteLog(message);
    MsgBox(message, Buttons::OK, Icon::Warning);
    return false;
  }
}
}  // namespace

bool BMUpdateSettingsRow(const fs::path& database) {
  return InOneTransaction(database, "BMSetSettingsTable", [](Database& db) { BMSetSettingsTable(db); });
}

bool BMSendCommand(const fs::path& database, int command) {
  // The two known commands get readable log lines; any other number is logged as it stands.
  BMWriteLog(command == kReloadSettings ? "Update Settings"
             : command == kResetTerminals ? "Reset Bridgemates"
                                          : "Command " + std::to_string(command));
  return InOneTransaction(database, "BMSendCommand",
                          [command](Database& db) { db.Execute("UPDATE Tables SET UpdateFromRound = ?", {L(command)}); });
}

// ---- The control software

std::string BMProgramFile() { return Trim(ReadSetting("QRN", "Bridgemate", "BMFile", "")); }
std::string BMUnit() { return Trim(ReadSetting("QRN", "Bridgemate", "BridgeUnit", "Bridgemate")); }

bool BCSRunning() {
  const std::string file = BMProgramFile();
  // Only the file name of the configured program is compared with running processes, so a copy run
  // from another folder also counts.
  return !file.empty() && IsProcessRunning(fs::path(file).filename().string());
}

std::vector<std::string> SplitCommandLine(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  bool inWord = false, quoted = false;
  int bracket = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A run of backslashes followed by a quote is halved. With an odd count the quote is literal
    // and used up here; with an even count the quote is left for the next pass, where it toggles
    // quoting. Backslashes not before a quote are kept as they are.
    if (c == '\\') {
      std::size_t k = i;
      while (k < text.size() && text[k] == '\\') ++k;
      const std::size_t count = k - i;
      if (k < text.size() && text[k] == '"') {
        word.append(count / 2, '\\');
        if (count % 2) {
          word += '"';
          i = k;
        } else {
          i = k - 1;
        }
      } else {
        word.append(count, '\\');
        i = k - 1;
      }
      inWord = true;
      continue;
    }
    if (c == '"') {
      // Quote characters are never kept, but they start a word, so "" gives an empty argument.
      quoted = !quoted;
      inWord = true;
      continue;
    }
    // Brackets are counted only outside quotes and are kept in the word; blanks inside them do not
    // split, so "/f:[C:\My DB\x.bws]" stays one argument.
    if (!quoted && c == '[') ++bracket;
    if (!quoted && c == ']' && bracket > 0) --bracket;
    if ((c == ' ' || c == '\t') && !quoted && bracket == 0) {
      if (inWord) out.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    word += c;
    inWord = true;
  }
  if (inWord) out.push_back(word);
  return out;
}

LaunchCommand BMLaunchCommand(const std::string& program, const std::string& unit, const fs::path& database, bool reset,
                              bool concurrent, int handRecordSections) {
  std::string options = reset ? "/s /r" : "/r";
  // For reset with 3 hand-record sections, the options become "/s /r /h:[1,2,3]".
  if (concurrent) options += "/pi";
  if (handRecordSections > 0) {
    options += " /h:[1";
    for (int s = 2; s <= handRecordSections; ++s) options += "," + std::to_string(s);
    options += "]";
  }
  std::string rest;
  // A BridgePhone command carries only the database and fixed words, with none of the options
  // built above.
  if (unit == "BridgePhone") rest = std::string(" Duotally ") + database.string() + " Start " + " WLAN";
  else if (unit == "BridgePad") rest = " /f:[" + database.string() + "] " + options;
  else rest = " /f:\"[" + database.string() + "]\" " + options;
  return {program + rest, SplitCommandLine(rest)};
}

BMStepResult BMProStarted(int n, int session, const fs::path& database, bool reset, int startRound) {
  BMStepResult r;
  r.path = database;
  std::string tag;
  const std::string unit = BMUnit();
  // With player-number entry off, the tag notes it and the Settings row is left alone.
  if (TerminalOptionValue("MemberNumbers") != "1") {
    tag = "/ No Player Number Entry";
  } else if (Events(n).EventKind == kKindMultiSession && session != 1) {
    if (MsgBox("Warning - Player Number entry has been switched off - it is only used for Session 1 in Multisession "
               "events!",
               Buttons::OKCancel, Icon::Warning, Answer::Cancel) != Answer::OK) {
      r.declined = true;
      return r;
    }
    // For a later session the director must accept the warning, and MemberNumbers is then switched
    // off in the Settings row; the tag stays empty in this case.
    if (!InOneTransaction(database, "BMProStarted", [](Database& db) { db.Execute("UPDATE Settings SET MemberNumbers = 0"); }))
      return r;
  } else {
    tag = "/ Player Number Entry";
  }
  const std::string program = BMProgramFile();
  std::error_code ec;
  if (program.empty() || !fs::is_regular_file(program, ec)) {
    return Refuse(r, "BCS Program File does not exist?\nSet the File with BCS Admin Tab > BCS Control Program button");
  }
  // An already running program returns without ok and without Refuse, so nothing is logged as an
  // error.
  if (BCSRunning()) {
    MsgBox("BCS Program already running. \n(If BCS not visible, right-click an empty task bar area to show running "
           "programs)");
    BMWriteLog("Bridge Scorer already running");
    r.message = "BCS Program already running. ";
    return r;
  }
  const bool concurrent = TerminalOptionValue("BM2BMPro") == "1";
  const std::string c = concurrent ? "Concurrent " : "";
  if (reset) {
    BMWriteLog("Launch Bridge Scorer Software (with Server Reset)" + tag);
    if (MsgBox("Launch " + c + unit + " program with Server Reset " + tag +
                   "?\n\nThis resets the Server and uploads it with new Movement Data. \nThe Bridge Table Top Units "
                   "will start from Round " +
                   std::to_string(startRound),
               Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) {
      r.declined = true;
      return r;
    }
  } else {
    BMWriteLog("Launch Bridge Scorer Software (without Server Reset)" + tag);
    if (MsgBox("Launch " + c + unit + " program without Server Reset " + tag +
                   "?\n\nThis recovers a previously running Session without changing any Movement Data or clearing "
                   "any Results. ",
               Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) {
      r.declined = true;
      return r;
    }
  }
  // Hand-record sections are passed only when the first section's deal file exists, and then all
  // of the session's sections are listed.
  const int handSections = !HandRecordName(Sections(n, session)).empty() ? static_cast<int>(Sections(n, session).size()) : 0;
  const LaunchCommand cmd = BMLaunchCommand(program, unit, database, reset, concurrent, handSections);
  BMWriteLog(cmd.text);
  try {
    // The program is started with the split arguments, not the logged text, and the returned
    // process id is kept in the result.
    r.processId = StartDetached(program, cmd.args);
  } catch (const std::exception& e) {
    return Refuse(r, StandardErrorMessage(ErrorNumberOf(e), ErrorDescriptionOf(e), "BMProStarted", "frmBridgemate",
                                          Where::Form) +
                         "\nPlease ensure you have set the correct BCS Program (Set BCS Location button)");
  }
  BMWriteLog(c + "Bridge Scorer started");
  r.ok = true;
  return r;
}

std::vector<std::pair<std::string, long long>> BMTableCounts(const fs::path& database) {
  auto db = Database::OpenReadOnly(database);
  std::vector<std::pair<std::string, long long>> out;
  // Ordering by rowid lists the tables in the order they were created; the database's own sqlite_
  // tables are left out.
  for (const auto& row : db->Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid")) {
    const std::string name = row.Text("name");
    // Table names are quoted before being placed in the query, so names from sqlite_master are not
    // read as SQL.
    out.emplace_back(name, db->Query("SELECT count(*) AS n FROM " + QuoteName(name))[0].Number("n"));
  }
  return out;
}

}  // namespace marvolt
