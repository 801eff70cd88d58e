// The stand-in control software on databases the program made: what it reads at a server reset,
// the commands it obeys, the results it appends, and its refusal of a database of another layout.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BridgemateSupport.h"
#include "bridgemate/TerminalSchema.h"
#include "bridgemate/modBridgemate.h"
#include "platform/environment.h"
#include "platform/system.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

using test::ReadAll;

// Every test starts from section A, 3 tables in event 41, and section B, 4 tables in event 42.
// Both have named players and are seated by SeatMovement under multisection control event 40.
class StandInTest : public HomeTest {
 protected:
  void SetUp() override {
    program = test::UniqueProgramCopy(MARVOLT_STANDIN, t.home() / "bin");
    // The terminal program setting names this test's private copy, so the process the program
    // starts carries the test's own name.
    WriteSetting("QRN", "Bridgemate", "BMFile", program.string());
    std::vector<int> slots;
    for (int i = 0; i < 2; ++i) {
      test::SectionSetup s;
      s.section = i == 0 ? "A" : "B";
      s.tables = i == 0 ? 3 : 4;
      s.namePlayers = true;
      test::SeatMovement(test::PutSection(41 + i, s));
      slots.push_back(41 + i);
    }
    EventRecord& c = test::PutControlEvent(40, kKindMultiSection, slots);
    c.EventName = "Club Night";
    c.EventDate = "07/03/2026";
  }
  // Creates the database, writes the scenario beside it and launches the stand-in on it.
  fs::path Launch(const std::string& scenario, bool reset = true) {
    // The database is created on the first Launch only; later launches in the same test reuse it.
    if (database.empty()) {
      BMStepResult created = BMCreate(40, 0);
      EXPECT_TRUE(created.ok) << created.message;
      database = created.path;
    }
    fs::path file = database;
    file += ".scenario";
    std::ofstream(file) << scenario;
    // Queues a Yes for any dialog the start step raises.
    t.dialogs().Answer(Answer::Yes);
    BMStepResult r = BMProStarted(40, 0, database, reset);
    EXPECT_TRUE(r.ok) << r.message;
    running.Adopt(r.processId);
    fs::path log = database;
    log += ".standin.log";
    return log;
  }
  bool Ended(const fs::path& log) {
    return test::WaitFor([&] { return ReadAll(log).find("END ") != std::string::npos; }, 1500);
  }
  fs::path program, database;
  test::RunningProgram running;
};

TEST_F(StandInTest, AServerResetLoadsWhatCreateWrote) {
  fs::create_directories(t.home() / "Deals");
  std::ofstream(t.home() / "Deals" / "night.pbn")
      << "[Board \"1\"]\n[Deal \"N:AKQJ.T98.765.432 T98.765.432.AKQJ 765.432.AKQJ.T98 432.AKQJ.T98.765\"]\n";
  // Section A gets a one-board hand record file in the Deals folder before the database is
  // created.
  Events(41).HandRecordFile = "night.pbn";
  fs::path log = Launch("exit 0\n");
  ASSERT_TRUE(Ended(log)) << ReadAll(log);
  const std::string text = ReadAll(log);
  const std::string expected = "ARGV 1 /f:[" + database.string() + "]\nARGV 2 /s\nARGV 3 /r\nARGV 4 /h:[1,2]\nRESET\n";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  // 7 tables is 3 + 4, and 21 boards is 7 board sets of the default 3 boards per set.
  EXPECT_NE(text.find("REPORT loaded 2 sections, 7 tables, 7 rounds, 21 boards\n"), std::string::npos) << text;
  EXPECT_NE(text.find("END 0 scenario"), std::string::npos);
  // The log of the program holds the same command line.
  EXPECT_NE(ReadAll(ActivityLogFile()).find(program.string() + " /f:\"[" + database.string() + "]\" /s /r /h:[1,2]"),
            std::string::npos);
}

TEST_F(StandInTest, ResultsFollowTheMovementAndTheSettingsAndCommandsAreObeyed) {
  // Lead card entry starts off, so results sent before the reload carry no lead card.
  WriteSetting("KV", "Settings", "LeadCard", "0");
  fs::path log = Launch(
      "result 1 2 1 4 S 4 S = HA\n"
      "result 2 1 1 1 E 3NTx -2 S2\n"
      "remark 1 1 1 1 40%-60%\n"
      "number 1 1 N 12345 Ann Example\n"
      "wait command\n"
      "result 2 1 1 2 N 2H +1 DK\n"
      "exit 0\n");
  // The scenario pauses at wait command until a command arrives, which leaves room to change the
  // setting in between.
  ASSERT_TRUE(test::WaitFor([&] { return ReadAll(log).find("SCENARIO wait command") != std::string::npos; }, 1500))
      << ReadAll(log);
  // The director turns the lead card on and sends the settings command.
  WriteSetting("KV", "Settings", "LeadCard", "1");
  ASSERT_TRUE(BMUpdateSettingsRow(database));
  ASSERT_TRUE(BMSendCommand(database, kReloadSettings));
  ASSERT_TRUE(Ended(log)) << ReadAll(log);
  EXPECT_NE(ReadAll(log).find("REPORT settings reloaded"), std::string::npos);

  auto db = Database::Open(database);
  auto rows = db->Query("SELECT * FROM ReceivedData ORDER BY ID");
  ASSERT_EQ(rows.size(), 4u);
  const auto& seat = Events(41).Seating[2][1];
  // Row 0 is the result for section 1, table 2, round 1, so its pair and declarer numbers are read
  // from that table's seating.
  EXPECT_EQ(rows[0].Number("PairNS"), seat[1]);
  EXPECT_EQ(rows[0].Number("PairEW"), seat[3]);
  EXPECT_EQ(rows[0].Number("Declarer"), seat[2]);
  EXPECT_EQ(rows[0].Text("NS/EW"), "S");
  EXPECT_EQ(rows[0].Text("Contract"), "4 S");
  EXPECT_EQ(rows[0].Text("Result"), "=");
  EXPECT_EQ(rows[0].Text("LeadCard"), "");  // lead card entry off
  EXPECT_EQ(rows[0].Number("Processed"), 0);
  EXPECT_EQ(rows[1].Text("Contract"), "3NTx");
  EXPECT_EQ(rows[1].Text("Result"), "-2");
  EXPECT_EQ(rows[2].Text("Remarks"), "40%-60%");
  EXPECT_EQ(rows[3].Text("LeadCard"), "DK");  // after the settings were re-read
  // After the run no table is left flagged with a round to update from.
  EXPECT_EQ(db->Query("SELECT count(*) AS n FROM Tables WHERE UpdateFromRound <> 0")[0].Number("n"), 0);
  // The number command leaves a player-number row for section 1, table 1, north, still marked
  // unprocessed.
  auto number = db->Query("SELECT * FROM PlayerNumbers WHERE Section = 1 AND \"Table\" = 1 AND Direction = 'N'")[0];
  EXPECT_EQ(number.Text("Number"), "12345");
  EXPECT_EQ(number.Text("Name"), "Ann Example");
  EXPECT_EQ(number.Number("Processed"), 0);
}

TEST_F(StandInTest, ADatabaseOfAnotherLayoutIsRefused) {
  fs::path file = t.home() / "other.bws";
  {
    // An older layout: Tables without its last field.
    auto db = Database::Open(file, true);
    // Only Tables loses a field and every other table keeps the current layout, so the schema
    // check can fail on Tables alone.
    for (TerminalTable table : TerminalTables()) {
      if (table.name == "Tables") table.fields.pop_back();
      db->CreateTable(table.name, table.fields, true);
    }
  }
  // Exit status 2 marks the refusal, and the same status comes back for arguments that name no
  // database.
  EXPECT_EQ(test::RunToEnd(program, {"/f:\"[" + file.string() + "]\"", "/s", "/r"}), 2);
  fs::path log = file;
  log += ".standin.log";
  EXPECT_NE(ReadAll(log).find("SCHEMA table Tables has 8 fields, expected 9"), std::string::npos) << ReadAll(log);
  EXPECT_EQ(test::RunToEnd(program, {"nothing"}), 2);
}

TEST_F(StandInTest, ItEndsWhenItsDatabaseIsRemoved) {
  fs::path log = Launch("wait processed\n");
  ASSERT_TRUE(test::WaitFor([&] { return ReadAll(log).find("SCENARIO wait processed") != std::string::npos; }, 1500));
  fs::rename(database, t.home() / "moved.bws");
  ASSERT_TRUE(Ended(log));
  EXPECT_NE(ReadAll(log).find("END 0 database removed"), std::string::npos);
}

}  // namespace
}  // namespace marvolt
