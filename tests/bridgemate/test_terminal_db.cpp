// The terminal database: its layout, its Settings row, and everything Create, Update Movement and
// Write Names put into it, including what must happen when a step fails.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BridgemateSupport.h"
#include "bridgemate/TerminalSchema.h"
#include "bridgemate/modBridgemate.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/system.h"
#include "platform/text.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

using test::ReadAll;

// Splices the optional condition into the query text unquoted, while QuoteName wraps the table
// name. An empty condition counts the whole table. The result is the single row's n column.
long long Count(Database& db, const std::string& table, const std::string& where = "") {
  return db.Query("SELECT count(*) AS n FROM " + QuoteName(table) + (where.empty() ? "" : " WHERE " + where))[0].Number("n");
}

// Each test gets its own home from HomeTest, so settings, the Databases and Backups folders and
// the activity log start fresh. running_ keeps the program started by ControlSoftwareRuns for the
// rest of the test.
class TerminalTest : public HomeTest {
 protected:
  // A one-section event n, seated, with its players named.
  EventRecord& Section(int n, const std::string& name = "A", int tables = 3) {
    // The event date that later tests expect in file names, Mar07-2026, comes from the PutSection
    // builder, because this helper never sets EventDate.
    test::SectionSetup s;
    s.section = name;
    s.tables = tables;
    s.namePlayers = true;
    EventRecord& r = test::PutSection(n, s);
    test::SeatMovement(r);
    return r;
  }
  // Control event n (multi-section) over the given section slots.
  void MultiSection(int n, const std::vector<std::string>& names, const std::vector<int>& tables = {}) {
    // Sections take the slots n+1 to n+k. Callers must therefore step n by more than the number of
    // names: the letters test uses 21 to 23, then 26 to 28. A non-empty tables list must be at
    // least as long as names, since it is indexed by i.
    std::vector<int> slots;
    for (std::size_t i = 0; i < names.size(); ++i) {
      Section(n + 1 + static_cast<int>(i), names[i], tables.empty() ? 3 : tables[i]);
      slots.push_back(n + 1 + static_cast<int>(i));
    }
    EventRecord& c = test::PutControlEvent(n, kKindMultiSection, slots);
    c.EventName = "Club Night";
    c.EventDate = "07/03/2026";
  }
  // The check is EXPECT, not ASSERT, so a failed create is reported and Database::Open still runs
  // on whatever path came back.
  std::unique_ptr<Database> Created(int n, int session = 0) {
    BMStepResult r = BMCreate(n, session);
    EXPECT_TRUE(r.ok) << r.message;
    return Database::Open(r.path);
  }
  // A control program that runs: a copy of sleep under a unique name, set as BMFile.
  void ControlSoftwareRuns() {
    // The copy gets a unique name because running-program detection matches by file name, as the
    // last test shows. Only this copy then counts. BMFile names it, so BCSRunning looks for it.
    // The wait is needed because the process is detached and may not be visible at once.
    fs::path copy = test::UniqueProgramCopy("/bin/sleep", t.home() / "bin");
    WriteSetting("QRN", "Bridgemate", "BMFile", copy.string());
    running_.Adopt(StartDetached(copy, {"60"}));
    ASSERT_TRUE(test::WaitFor([] { return BCSRunning(); }));
  }
  test::RunningProgram running_;
};

// ---- The layout

TEST_F(TerminalTest, TheTablesMatchTheStandInsOwnCopyOfTheLayout) {
  EXPECT_EQ(ReadAll(fs::path(MARVOLT_TOOLS) / "bcs-standin" / "schema.txt"), TerminalSchemaText());
  auto db = Database::Open(t.home() / "fresh.bws", true);
  CreateTerminalTables(*db);
  std::vector<std::string> created;
  for (const auto& row : db->Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid"))
    created.push_back(row.Text("name"));
  std::vector<std::string> described;
  for (const auto& table : TerminalTables()) {
    described.push_back(table.name);
    std::vector<std::string> fields;
    for (const auto& f : table.fields) fields.push_back(f.name);
    EXPECT_EQ(db->FieldNames(table.name), fields) << table.name;
  }
  EXPECT_EQ(created, described);
  EXPECT_EQ(described.size(), 11u);
  EXPECT_EQ(FindTerminalTable("settings")->fields.size(), 47u);
  EXPECT_EQ(db->Query("PRAGMA application_id")[0].Number("application_id"), kTerminalApplicationId);
  EXPECT_EQ(db->Query("PRAGMA user_version")[0].Number("user_version"), kTerminalSchemaVersion);
  // STRICT: a text in a number field is refused, not stored as text.
  EXPECT_THROW(db->Execute("INSERT INTO Tables (Section) VALUES ('1x')"), MarvoltError);
  // IDs only grow: a deleted last row's ID is never given again.
  db->Execute("INSERT INTO ReceivedData (\"NS/EW\") VALUES ('NS')");
  db->Execute("DELETE FROM ReceivedData");
  db->Execute("INSERT INTO ReceivedData (\"NS/EW\") VALUES ('NS')");
  // A plain rowid table would hand out 1 again once it is empty. Getting 2 shows the highest ID is
  // remembered after the delete.
  EXPECT_EQ(db->Query("SELECT ID FROM ReceivedData")[0].Number("ID"), 2);
}

// ---- The Settings row and the one defaults table

TEST_F(TerminalTest, TheSettingsRowTakesTheOptionsDefaultsAndFallsBackPerKey) {
  // The row is positional: entry i belongs to TerminalSettings()[i]. The lambda finds a field's
  // index by name. A misspelt field gives an empty DbValue, so its case fails instead of reading a
  // wrong column.
  auto row = TerminalSettingsRow();
  ASSERT_EQ(row.size(), 47u);
  auto value = [&](const std::string& field) {
    for (std::size_t i = 0; i < TerminalSettings().size(); ++i)
      if (TerminalSettings()[i].field == field) return row[i];
    return DbValue{};
  };
  // Where the export's own list and the options screen disagree, the options screen's defaults hold.
  struct Case {
    const char* field;
    DbValue expected;
  } defaults[] = {{"ShowOwnResult", 0LL},      {"RepeatResults", 0LL},     {"LeadCard", 1LL},
                  {"MemberNumbersNoBlankEntry", 0LL}, {"BM2ResultsOverview", 1LL}, {"BM2ScoreRecap", 1LL},
                  {"BM2ScoreCorrection", 1LL}, {"BM2Ranking", 1LL},        {"BM2GameSummary", 0LL},
                  {"AutopoweroffTime", 20LL},  {"ShowPairNumbers", 1LL},   {"IntermediateResults", 0LL},
                  {"HandRecordValidation", 1LL}, {"BM2NumberEntryPreloadValues", 1LL},
                  {"BM2NumberEntryEachRound", 0LL}, {"BM2PINcode", std::string("1234")}};
  // Nothing is written to settings before this loop, so these are the values used when the club
  // has stored no options.
  for (const auto& c : defaults) EXPECT_EQ(value(c.field), c.expected) << c.field;

  // Each pair is written to KV/Settings and read straight back. Accepted text passes through, and
  // anything else falls to that key's default alone. For example, AutopoweroffTime 45 stays, while
  // 46, 4 and 12abc all read 20. BM2PINcode 0042 keeps its leading zeros, but 42 and 12a4 read
  // 1234. LeadCard -1 and True read 1.
  struct Stored {
    const char* key;
    const char* stored;
    const char* read;
  } stored[] = {
      {"LeadCard", "0", "0"},           {"LeadCard", "-1", "1"},       {"LeadCard", "True", "1"},
      {"LeadCard", "maybe", "1"},       {"AutopoweroffTime", "45", "45"}, {"AutopoweroffTime", "46", "20"},
      {"AutopoweroffTime", "4", "20"},  {"AutopoweroffTime", "12abc", "20"}, {"BM2PINcode", "0042", "0042"},
      {"BM2PINcode", "42", "1234"},     {"BM2PINcode", "12a4", "1234"}, {"BM2Ranking", "2", "2"},
      {"BM2Ranking", "3", "1"},
  };
  for (const auto& s : stored) {
    WriteSetting("KV", "Settings", s.key, s.stored);
    EXPECT_EQ(TerminalOptionValue(s.key), s.read) << s.key << "=" << s.stored;
  }
  // A bad value is logged, and the club's stored options stay as they were.
  EXPECT_NE(ReadAll(ActivityLogFile()).find("Option BM2Ranking holds \"3\" - default 1 used"), std::string::npos);
  // The fallback happens only on reading. The bad 3 stays in storage, so fixing the default later
  // never rewrites club data.
  EXPECT_EQ(ReadSetting("KV", "Settings", "BM2Ranking"), "3");
}

// ---- Create

TEST_F(TerminalTest, CreateWritesTheEventsTablesAndNamesTheFileByItsDate) {
  // Slot 11 is section A with 5 tables, and slot 12 is section B with 7. Changing Seating before
  // BMCreate is what puts the sit-out into RoundData.
  MultiSection(10, {"A", "B"}, {5, 7});
  Events(11).Seating[2][3][5] = 0;  // table 2 sits out in round 3
  Events(11).Seating[2][3][4] = 0;  // and its West seat is empty
  auto r = BMCreate(10, 0);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.created);
  // The name is built from EventDate 07/03/2026, read day first, as Event10-Mar07-2026. The build
  // writes a .tmp file beside it first, and that file must be gone once the real one exists.
  EXPECT_EQ(r.path, t.home() / "Databases" / "Event10-Mar07-2026.bws");
  EXPECT_FALSE(fs::exists(t.home() / "Databases" / "Event10-Mar07-2026.bws.tmp"));
  auto db = Database::Open(r.path);
  // Five and seven tables: twelve Tables rows, numbered within their sections.
  EXPECT_EQ(Count(*db, "Tables"), 12);
  EXPECT_EQ(Count(*db, "Tables", "Section = 1 AND \"Table\" BETWEEN 1 AND 5"), 5);
  EXPECT_EQ(Count(*db, "Tables", "Section = 2 AND \"Table\" BETWEEN 1 AND 7"), 7);
  EXPECT_EQ(Count(*db, "Tables", "LogOnOff = 2 AND Status = 1 AND UpdateFromRound = 0"), 12);
  // 12 tables times 7 rounds gives 84 RoundData rows, one per table per round in both sections.
  EXPECT_EQ(Count(*db, "RoundData"), 12 * 7);
  // 48 is 12 tables times the four seats N, S, E and W.
  EXPECT_EQ(Count(*db, "PlayerNumbers"), 48);
  EXPECT_EQ(Count(*db, "Settings"), 1);
  EXPECT_EQ(Count(*db, "Clients"), 1);
  EXPECT_EQ(Count(*db, "HandRecord"), 0);  // no hand-record file
  // This is section A, table 2, round 3, which was seated out above. Its boards and its West seat
  // come through as 0.
  auto sit = db->Query("SELECT * FROM RoundData WHERE Section = 1 AND \"Table\" = 2 AND Round = 3")[0];
  EXPECT_EQ(sit.Number("LowBoard"), 0);
  EXPECT_EQ(sit.Number("HighBoard"), 0);
  EXPECT_EQ(sit.Number("West"), 0);
  auto play = db->Query("SELECT * FROM RoundData WHERE Section = 2 AND \"Table\" = 1 AND Round = 2")[0];
  // With three boards per round, set k covers boards 3k-2 to 3k, so set 2 gives 4 to 6.
  EXPECT_EQ(play.Number("LowBoard"), 4);  // set 2 of three boards
  EXPECT_EQ(play.Number("HighBoard"), 6);
  // RoundData's NSPair and EWPair come from seating positions 1 and 3 of that table and round.
  EXPECT_EQ(play.Number("NSPair"), Events(12).Seating[1][2][1]);
  EXPECT_EQ(play.Number("EWPair"), Events(12).Seating[1][2][3]);
  auto section = db->Query("SELECT * FROM Section WHERE ID = 2")[0];
  EXPECT_EQ(section.Text("Letter"), "B");
  EXPECT_EQ(section.Number("Tables"), 7);
  // The description joins the event name, the date, the session number and the section letter. It
  // says Session 1 here even though BMCreate was given session 0.
  EXPECT_EQ(section.Text("Description"), "Club Night 07/03/2026  Session 1 Section B");
  EXPECT_EQ(db->Query("SELECT Computer FROM Clients")[0].Text("Computer"), "TESTPC");
  auto log = ReadAll(ActivityLogFile());
  // "Movement Database: " is written only after a build succeeds. AFailedBuildLeavesNoFileToResume
  // relies on this.
  for (const char* line : {"Create Database", "Created New Database", "Set initial movement for Section 2",
                           "Movement Database: "})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(TerminalTest, SectionLettersAreTheSectionNamesOnlyWhenAllAreDistinctLetters) {
  // With BMLetters on, upper-cased names are kept only when each is a letter, possibly repeated
  // like CC or ZZZ, and no two are equal. Otherwise, or with the option off, sections are lettered
  // by position. North, a duplicate A and AB each fall back.
  struct Case {
    bool option;
    std::vector<std::string> names;
    std::vector<std::string> letters;
  } cases[] = {
      {true, {"A", "B", "CC"}, {"A", "B", "CC"}},
      {true, {"a", "zzz", "D"}, {"A", "ZZZ", "D"}},
      {true, {"A", "North", "C"}, {"A", "B", "C"}},
      {true, {"A", "a", "C"}, {"A", "B", "C"}},  // the same letter twice
      {true, {"AB", "B", "C"}, {"A", "B", "C"}},
      {false, {"C", "B", "A"}, {"A", "B", "C"}},
  };
  int n = 20;
  for (const auto& c : cases) {
    WriteSetting("KV", "Settings", "BMLetters", c.option ? "1" : "0");
    // MultiSection is called again on a new n each time, so earlier events are left as they were.
    // BMCreate then writes a separate file per case.
    MultiSection(n, c.names);
    auto db = Created(n);
    std::vector<std::string> letters;
    for (const auto& row : db->Query("SELECT Letter FROM Section ORDER BY ID")) letters.push_back(row.Text("Letter"));
    EXPECT_EQ(letters, c.letters) << c.names[0] << c.names[1] << c.names[2];
    n += 5;
  }
  // The letter comes from ((n-1) mod 26) repeated ((n-1)/26)+1 times. So 27 gives A twice, and 78
  // gives index 25, Z, three times.
  EXPECT_EQ(BMSectionLetter(26), "Z");
  EXPECT_EQ(BMSectionLetter(27), "AA");
  EXPECT_EQ(BMSectionLetter(78), "ZZZ");
}

TEST_F(TerminalTest, SeventyTwoSectionsAreTheMost) {
  // Every name is A, so the duplicates force positional letters. One table each keeps the build
  // small.
  std::vector<std::string> names(kMaxTerminalSections, "A");
  std::vector<int> tables(kMaxTerminalSections, 1);
  MultiSection(100, names, tables);
  auto db = Created(100);
  EXPECT_EQ(Count(*db, "Section"), 72);
  // Traced through the rule above: 71 mod 26 is 19, which is T, and 71/26 is 2, so the letter
  // appears three times.
  EXPECT_EQ(db->Query("SELECT Letter FROM Section WHERE ID = 72")[0].Text("Letter"), "TTT");
}

TEST_F(TerminalTest, AnEventDateThatIsNoDateIsRefusedBeforeItNamesAFile) {
  // The date must be dd/mm/yyyy with both parts padded and a real calendar date. Blank, unpadded,
  // two-digit-year, impossible and path-like values are all refused with the same dialog.
  for (const char* date : {"", "          ", "31/02/2026", "7/3/2026", "07/03/26", "../../x/yy"}) {
    Section(5).EventDate = date;
    t.dialogs().Clear();
    auto r = BMCreate(5, 0);
    EXPECT_FALSE(r.ok) << date;
    EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Pls set valid event date on Event Details screen"}) << date;
  }
  // Either the Databases folder was never made or it holds nothing, so no refused date produced a
  // file.
  EXPECT_FALSE(fs::exists(t.home() / "Databases") && !fs::is_empty(t.home() / "Databases"));
  // 29 February 2028 is a real date, and it maps to Feb29-2028 in the base name.
  Section(5).EventDate = "29/02/2028";
  EXPECT_EQ(BMBaseName(5, 0), "Event5-Feb29-2028");
}

TEST_F(TerminalTest, ResumingWritesNothingAndReplacingKeepsABackup) {
  Section(5);
  auto first = BMCreate(5, 0);
  ASSERT_TRUE(first.ok);
  const std::string before = ReadAll(first.path);
  const auto stamp = fs::last_write_time(first.path);
  // No to the replace question means resume. The file's bytes and modification time must both stay
  // untouched, and no backup is taken.
  t.dialogs().Answer(Answer::No);
  auto resumed = BMCreate(5, 0);
  EXPECT_TRUE(resumed.ok);
  EXPECT_FALSE(resumed.created);
  EXPECT_EQ(ReadAll(first.path), before);
  EXPECT_EQ(fs::last_write_time(first.path), stamp);
  EXPECT_NE(ReadAll(ActivityLogFile()).find("Resume existing Database"), std::string::npos);
  EXPECT_FALSE(fs::exists(t.home() / "Backups" / "Event5-Mar07-2026-1930-00.bws"));

  // Replaced twice in the same second: two backups, neither overwritten.
  {
    // The block scope closes this connection before BMCreate replaces the file.
    auto db = Database::Open(first.path);
    db->Execute("INSERT INTO ReceivedData (\"NS/EW\", Contract) VALUES ('NS', '3NT')");
  }
  t.dialogs().Answer(Answer::Yes);
  // The first replace takes the dialog's Yes and backs up the file holding the ReceivedData row.
  // The second passes Replace directly, and its backup, the fresh file with no rows, takes a -2
  // suffix instead of overwriting.
  ASSERT_TRUE(BMCreate(5, 0).created);
  ASSERT_TRUE(BMCreate(5, 0, ExistingDatabase::Replace).created);
  const fs::path b1 = t.home() / "Backups" / "Event5-Mar07-2026-1930-00.bws";
  const fs::path b2 = t.home() / "Backups" / "Event5-Mar07-2026-1930-00-2.bws";
  EXPECT_EQ(Count(*Database::Open(b1), "ReceivedData"), 1);
  EXPECT_EQ(Count(*Database::Open(b2), "ReceivedData"), 0);
  EXPECT_EQ(Count(*Database::Open(first.path), "ReceivedData"), 0);
}

TEST_F(TerminalTest, AFailedBackupKeepsTheOldFile) {
  Section(5);
  auto first = BMCreate(5, 0);
  ASSERT_TRUE(first.ok);
  Database::Open(first.path)->Execute("INSERT INTO ReceivedData (\"NS/EW\") VALUES ('NS')");
  const std::string before = ReadAll(first.path);
  // A plain file named Backups makes the backup folder impossible to create. Replace must then
  // stop before touching the database.
  fs::remove_all(t.home() / "Backups");
  { std::ofstream(t.home() / "Backups") << "a file where the folder should be"; }
  auto r = BMCreate(5, 0, ExistingDatabase::Replace);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.created);
  // The check uses rfind at 0, which tests a prefix, because the dialog text continues past this
  // phrase.
  EXPECT_EQ(t.dialogs().Texts().back().rfind("Database not replaced - the backup failed", 0), 0u);
  EXPECT_EQ(ReadAll(first.path), before);
}

TEST_F(TerminalTest, CreateIsRefusedWhileTheControlSoftwareRuns) {
  Section(5);
  auto first = BMCreate(5, 0);
  ASSERT_TRUE(first.ok);
  const std::string before = ReadAll(first.path);
  ControlSoftwareRuns();
  // Replace is refused while the control program runs, and the existing file stays byte for byte.
  auto r = BMCreate(5, 0, ExistingDatabase::Replace);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(t.dialogs().Texts().back(),
            "Cannot create database - Database file already open? or Bridge Scorer still running with it ???");
  EXPECT_EQ(ReadAll(first.path), before);
  // Resuming is what a running control software needs, and is allowed.
  EXPECT_TRUE(BMCreate(5, 0, ExistingDatabase::Resume).ok);
}

TEST_F(TerminalTest, AFailedBuildLeavesNoFileToResume) {
  Section(5);
  // The build cannot even start: its temporary file's name is taken by a folder.
  fs::create_directories(t.home() / "Databases" / "Event5-Mar07-2026.bws.tmp" / "x");
  auto r = BMCreate(5, 0);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.created);
  // No final file is left behind, so a later BMCreate finds nothing to resume from a half-built
  // database.
  EXPECT_FALSE(fs::exists(t.home() / "Databases" / "Event5-Mar07-2026.bws"));
  EXPECT_EQ(ReadAll(ActivityLogFile()).find("Movement Database: "), std::string::npos);
}

TEST_F(TerminalTest, HandRecordRowsOnlyForGoodBoardsThatArePresent) {
  // HandRecordFile is looked up in the home's Deals folder. Only boards 1 and 3 are given.
  Section(5).HandRecordFile = "night.pbn";
  fs::create_directories(t.home() / "Deals");
  std::ofstream(t.home() / "Deals" / "night.pbn")
      << "[Board \"1\"]\n[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n\n"
         "[Board \"3\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n\n";
  auto db = Created(5);
  auto rows = db->Query("SELECT * FROM HandRecord ORDER BY Board");
  // Board 3's deal gives North all thirteen spades. Its other three suits are empty, which shows
  // how a void is stored.
  ASSERT_EQ(rows.size(), 2u);  // boards 1 and 3 of one section; board 2 is not in the file
  EXPECT_EQ(rows[0].Text("NorthSpades"), "AKQJ");
  EXPECT_EQ(rows[0].Text("WestClubs"), "765");
  EXPECT_EQ(rows[1].Number("Board"), 3);
  EXPECT_EQ(rows[1].Text("NorthHearts"), "");  // a void

  // TerminalHolding accepts only the cards AKQJT98765432 written upper case, each at most once. A
  // dash or an empty string is a void, stored as empty text. Any other holding gives nullopt.
  struct Case {
    const char* holding;
    std::optional<std::string> taken;
  } cases[] = {{"AKQ2", "AKQ2"}, {"-", ""}, {"", ""}, {"AKX", std::nullopt}, {"AA", std::nullopt},
               {"ak", std::nullopt}, {"AKQJT98765432", "AKQJT98765432"}};
  for (const auto& c : cases) EXPECT_EQ(TerminalHolding(c.holding), c.taken) << c.holding;
}

TEST_F(TerminalTest, ASecondSessionCarriesTheLineUpAlreadyKnown) {
  Section(31, "A");
  Section(32, "A");
  Events(31).SessionNo = 1;
  Events(32).SessionNo = 2;
  // Putting digits into North's name entry shows them coming through as North's Number rather than
  // as a name.
  Events(32).PlayerNames[Events(32).Seating[1][1][1]] = "4711";
  // The control event lists slots 31 and 32 as its sessions. Asking for session 2 builds only slot
  // 32's section.
  EventRecord& c = test::PutControlEvent(30, kKindMultiSession, {31, 32}, 2);
  c.EventName = "Club Night";
  c.EventDate = "07/03/2026";
  auto db = Created(30, 2);
  // A chosen session adds -S2 to the file name.
  EXPECT_EQ(db->file().filename(), "Event30-S2-Mar07-2026.bws");
  EXPECT_EQ(Count(*db, "Section"), 1);
  EXPECT_EQ(db->Query("SELECT Session FROM Section")[0].Number("Session"), 2);
  // All 12 seats are marked Processed and Updated because the names were already known when the
  // file was made.
  EXPECT_EQ(Count(*db, "PlayerNumbers", "Processed = 1 AND Updated = 1"), 12);
  auto north = db->Query("SELECT * FROM PlayerNumbers WHERE \"Table\" = 1 AND Direction = 'N'")[0];
  EXPECT_EQ(north.Text("Number"), "4711");
  auto south = db->Query("SELECT * FROM PlayerNumbers WHERE \"Table\" = 1 AND Direction = 'S'")[0];
  EXPECT_EQ(south.Text("Name"), "Player " + std::to_string(Events(32).Seating[1][1][2]));
  EXPECT_EQ(south.Text("Number"), "");
  // No session chosen: asked for.
  t.dialogs().Clear();
  // A multi-session event with session 0 is refused with a dialog before anything is named.
  EXPECT_FALSE(BMCreate(30, 0).ok);
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Please set Session Number"});
}

// ---- Update Movement and Write Names

TEST_F(TerminalTest, UpdateMovementRewritesTheMovementAndCommandInOneStep) {
  Section(5);
  auto created = BMCreate(5, 0);
  ASSERT_TRUE(created.ok);
  {
    auto db = Database::Open(created.path);
    db->Execute("UPDATE Tables SET LogOnOff = 1 WHERE \"Table\" = 3");
  }
  // Not running: refused.
  auto r = BMUpdateMovement(5, 0, 2);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(t.dialogs().Texts().back(), "Movement may only be updated when Bridgemate Control Software is running");

  ControlSoftwareRuns();
  // Seat position 1 of round 3 is swapped between tables 1 and 2, so the rewritten RoundData must
  // show the new pair.
  std::swap(Events(5).Seating[1][3][1], Events(5).Seating[2][3][1]);
  t.dialogs().Answer(Answer::Yes);
  r = BMUpdateMovement(5, 0, 3);
  ASSERT_TRUE(r.ok) << r.message;
  auto db = Database::Open(created.path);
  // All three tables now carry UpdateFromRound 3. The same round is saved into the event as
  // BMUpdateFromRound, and a backup is taken first.
  EXPECT_EQ(Count(*db, "Tables", "UpdateFromRound = 3"), 3);
  EXPECT_EQ(Count(*db, "Tables", "\"Table\" = 3 AND LogOnOff = 1"), 1);  // kept by its own table
  EXPECT_EQ(db->Query("SELECT NSPair FROM RoundData WHERE \"Table\" = 1 AND Round = 3")[0].Number("NSPair"),
            Events(5).Seating[1][3][1]);
  EXPECT_EQ(Events(5).BMUpdateFromRound, 3);
  EXPECT_TRUE(fs::exists(t.home() / "Backups" / "Event5-Mar07-2026-1930-00.bws"));

  // Rounds outside the event are not offered.
  t.dialogs().Clear();
  // The event has seven rounds, so 8 is refused with a dialog and no confirmation is asked.
  EXPECT_FALSE(BMUpdateMovement(5, 0, 8).ok);
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Update from Round must be 1 to 7"});
  // No: nothing changes.
  t.dialogs().Answer(Answer::No);
  EXPECT_FALSE(BMUpdateMovement(5, 0, 2).ok);
  EXPECT_EQ(Count(*db, "Tables", "UpdateFromRound = 3"), 3);
}

// This connection stays open during the update. Its trigger aborts the insert of round 5, partway
// through the rebuilt RoundData rows.
TEST_F(TerminalTest, AFailureInsideTheMovementRollsEverythingBack) {
  Section(5);
  auto created = BMCreate(5, 0);
  ASSERT_TRUE(created.ok);
  auto db = Database::Open(created.path);
  const std::string before = db->Query("SELECT group_concat(NSPair) AS s FROM RoundData")[0].Text("s");
  // The disk fails half-way through the new RoundData rows.
  db->Execute("CREATE TRIGGER fail BEFORE INSERT ON RoundData WHEN NEW.Round = 5 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
  ControlSoftwareRuns();
  std::swap(Events(5).Seating[1][2][1], Events(5).Seating[2][2][1]);
  t.dialogs().Answer(Answer::Yes);
  auto r = BMUpdateMovement(5, 0, 2);
  EXPECT_FALSE(r.ok);
  // The failure message names BMAddNewRecords, the step that failed.
  EXPECT_NE(t.dialogs().Texts().back().find("BMAddNewRecords"), std::string::npos);
  // The pairs, the UpdateFromRound column, the event's BMUpdateFromRound and the log are all
  // unchanged. So the deletes and earlier inserts must share one transaction with the failing
  // insert.
  EXPECT_EQ(db->Query("SELECT group_concat(NSPair) AS s FROM RoundData")[0].Text("s"), before);
  EXPECT_EQ(Count(*db, "Tables", "UpdateFromRound = 0"), 3);
  EXPECT_EQ(Events(5).BMUpdateFromRound, 0);
  EXPECT_EQ(ReadAll(ActivityLogFile()).find("Database updated from Round"), std::string::npos);
}

TEST_F(TerminalTest, WriteNamesKeepsNumbersTypedAtTablesNotYetRead) {
  Section(5);
  auto created = BMCreate(5, 0);
  ASSERT_TRUE(created.ok);
  {
    auto db = Database::Open(created.path);
    // This imitates a number typed at table 2 East that the program has not yet read. Such a row
    // has Processed 0.
    db->Execute("UPDATE PlayerNumbers SET Number = '98765', Round = 1, TimeLog = '2026-03-07 19:31:00' "
                "WHERE \"Table\" = 2 AND Direction = 'E'");
  }
  Events(5).PlayerNames[Events(5).Seating[1][1][1]] = "Anne O'Neill-Smythe-Featherstonehaugh";
  ASSERT_TRUE(BMWriteNamesToBCS(5, 0).ok);
  auto db = Database::Open(created.path);
  // Still 12 rows, so names are written into existing rows and no duplicates are added.
  EXPECT_EQ(Count(*db, "PlayerNumbers"), 12);
  auto typed = db->Query("SELECT * FROM PlayerNumbers WHERE \"Table\" = 2 AND Direction = 'E'")[0];
  EXPECT_EQ(typed.Text("Number"), "98765");
  EXPECT_EQ(typed.Number("Processed"), 0);
  EXPECT_EQ(typed.Text("TimeLog"), "2026-03-07 19:31:00");
  auto north = db->Query("SELECT * FROM PlayerNumbers WHERE \"Table\" = 1 AND Direction = 'N'")[0];
  // The Name field holds 18 characters. The long name is cut after "Smyth".
  EXPECT_EQ(north.Text("Name"), "Anne O'Neill-Smyth");  // cut to its field
  EXPECT_EQ(north.Number("Processed"), 1);
  EXPECT_EQ(north.Number("Updated"), 1);
}

// ---- The control software's command line

TEST(LaunchCommand, TheTextForTheLogAndTheArgumentsItGives) {
  // Each case checks two outputs: the log text, with the path quoted only where spaces may need
  // it, and the argument list, which never carries those quotes. Reset adds /s, and a hand count
  // adds /h:[1..n]. The concurrent flag turns /r into /r/pi. The last unit uses a different form
  // that ignores the hand count.
  struct Case {
    const char* unit;
    const char* path;
    bool reset, concurrent;
    int hands;
    std::string text;
    std::vector<std::string> args;
  } cases[] = {
      {"Bridgemate", "/h/Databases/Event7-Mar05-2024.bws", true, false, 0,
       "/p/bcs /f:\"[/h/Databases/Event7-Mar05-2024.bws]\" /s /r",
       {"/f:[/h/Databases/Event7-Mar05-2024.bws]", "/s", "/r"}},
      {"Bridgemate", "/my club/Event7.bws", false, false, 3, "/p/bcs /f:\"[/my club/Event7.bws]\" /r /h:[1,2,3]",
       {"/f:[/my club/Event7.bws]", "/r", "/h:[1,2,3]"}},
      {"BridgeScorer", "/d/E.bws", true, true, 1, "/p/bcs /f:\"[/d/E.bws]\" /s /r/pi /h:[1]",
       {"/f:[/d/E.bws]", "/s", "/r/pi", "/h:[1]"}},
      {"BridgePad", "/my club/E.bws", true, false, 0, "/p/bcs /f:[/my club/E.bws] /s /r",
       {"/f:[/my club/E.bws]", "/s", "/r"}},
      {"BridgePhone", "/d/E.bws", true, false, 2, "/p/bcs Duotally /d/E.bws Start  WLAN",
       {"Duotally", "/d/E.bws", "Start", "WLAN"}},
  };
  for (const auto& c : cases) {
    LaunchCommand cmd = BMLaunchCommand("/p/bcs", c.unit, c.path, c.reset, c.concurrent, c.hands);
    EXPECT_EQ(cmd.text, c.text) << c.unit;
    EXPECT_EQ(cmd.args, c.args) << c.unit;
  }
  // The system's own rules for quotes and backslashes.
  EXPECT_EQ(SplitCommandLine(R"(a "b c" d\"e f\\"g h" \\x)"),
            (std::vector<std::string>{"a", "b c", "d\"e", "f\\g h", "\\\\x"}));
}

TEST_F(TerminalTest, ARunningProgramIsFoundByItsExactFileName) {
  fs::path copy = test::UniqueProgramCopy("/bin/sleep", t.home() / "bin");
  const std::string name = copy.filename().string();
  // Tested before the copy runs, so nothing else on the system shares its unique name.
  EXPECT_FALSE(IsProcessRunning(name));
  test::RunningProgram p(copy, {"60"});
  ASSERT_TRUE(test::WaitFor([&] { return IsProcessRunning(name); }));
  // Matching ignores case and any directory part of the query. A name one character short must not
  // match, so no prefix matching is done.
  EXPECT_TRUE(IsProcessRunning(Upper(name)));
  EXPECT_TRUE(IsProcessRunning("/elsewhere/" + name));
  EXPECT_FALSE(IsProcessRunning(name.substr(0, name.size() - 1)));
  p.Kill();
  // The kill is asynchronous, so the test waits for the process to disappear.
  EXPECT_TRUE(test::WaitFor([&] { return !IsProcessRunning(name); }));
}

}  // namespace
}  // namespace marvolt
