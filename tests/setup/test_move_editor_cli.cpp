// marvolt-cli movement add and movement delete: the club library changed from a script, through
// the editor's checks and messages.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "setup/MovementFixtures.h"
#include "setup/modMovements.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using test::RunCli;

// Each test gets the standard library installed in its home and a card file path there. Add
// appends extra options to an add command for 8 players at 2 tables over 2 rounds, with 2 sets of
// 1 board.
class MovementEditCli : public test::HomeTest {
 protected:
  void SetUp() override {
    test::InstallStandardLibrary();
    cards = (t.home() / "cards.csv").string();
  }
  void Cards(const std::string& text) { test::WriteBytes(cards, text); }
  std::string Add(const std::string& options) {
    return "movement add '" + cards + "' --name '[E8] Eight from a script' --players 8 --tables 2 --rounds 2 "
           "--sets 2 --boards-per-set 1 " + options;
  }
  std::string cards;
  // A header row comes first, then one row per table and round. Table 1 plays set 1 in both rounds
  // and table 2 plays set 2, so each board is played twice and no player meets it again.
  static constexpr const char* kEight =
      "Table,Round,N,S,E,W,Set\r\n1,1,1,2,3,4,1\r\n1,2,5,7,6,8,1\r\n2,1,5,6,7,8,2\r\n2,2,1,3,2,4,2\r\n";
};

TEST_F(MovementEditCli, AddsACardFileAndDeletesByIndex) {
  Cards(kEight);
  std::string out;
  // The command is the confirmation: no --yes is needed.
  ASSERT_EQ(RunCli(t, Add("--winners 4 --description 'From a script'"), out), 0) << out;
  EXPECT_EQ(out, "Confirm you want to add this Movement?\nUser Movement has been added\nIndex=1\n");
  Movement m;
  ASSERT_EQ(ReadMoveFile(MovementFile::User, 1, m), "");
  EXPECT_EQ(m.type, 4);
  // Row 2,2,1,3,2,4,2 is table 2 round 2, so East there holds player 2 and Set holds 2; Seat takes
  // slot, round, table.
  EXPECT_EQ(m.Seat(kSlotEast, 2, 2), 2);
  EXPECT_EQ(m.Seat(kSlotSet, 2, 2), 2);
  EXPECT_EQ(DescribeMovement("E8").text, "\r\nFrom a script\r\n");

  // The same reference again is refused.
  EXPECT_EQ(RunCli(t, Add("--yes"), out), 1);
  EXPECT_NE(out.find("Movement Reference [E8]"), std::string::npos) << out;

  // Only index 1 exists, so deleting 2 fails and leaves the one movement in place.
  EXPECT_EQ(RunCli(t, "movement delete 2 --yes", out), 1);
  EXPECT_EQ(out, "Movement Not Found\n");
  EXPECT_EQ(ListMovementFile(MovementFile::User, 0).size(), 1u);
  ASSERT_EQ(RunCli(t, "movement delete 1", out), 0) << out;
  // Deleting the only user movement leaves an empty file, and E8 then has no description (status
  // 3).
  EXPECT_EQ(ReadFileBytes(UserMovementsFile()), "");
  EXPECT_EQ(DescribeMovement("E8").status, 3);
}

TEST_F(MovementEditCli, ACardFileGoesThroughTheEditorsChecks) {
  struct Case {
    std::string file, options, message;
    int exit;
  } cases[] = {
      {"1,1,1,2,3,4,1\r\n1,2,5,7,6,8,1\r\n2,1,5,6,7,8,2\r\n", "--yes",
       "Non-Numeric Player W at Table 2 Round 2\n", 1},
      {"1,1,1,2,3,9,1\r\n", "--yes", "Too large Player Number W 9at Table 1 Round 1\n", 1},
      {kEight, "--yes --sets 13 --boards-per-set 4", "", 2},  // two --sets: bad usage
      {"1,1,1,2,3,4,3\r\n", "--yes", "Table 1 Round 1 Set 3 is outside the movement\n", 1},
      {"Table,Round,N,S,E,W,Set\r\n1;1;1;2;3;4;1\r\n", "--yes", "Line 2 does not open with a table number\n", 1},
      {"1,1,1,2,3,4\r\n", "--yes", "Line 1 is not Table,Round,N,S,E,W,Set\n", 1},
      {kEight, "--winners 2", "", 2},
  };
  for (const Case& c : cases) {
    Cards(c.file);
    std::string out;
    EXPECT_EQ(RunCli(t, Add(c.options), out), c.exit) << c.file << out;
    // An empty message marks a usage error whose output is not compared.
    if (!c.message.empty()) {
      EXPECT_EQ(out, c.message);
    }
  }
  std::string out;
  Cards(kEight);
  // 13 sets of 4 boards make 52 boards, above the 50 allowed, so the add is refused and the user
  // file stays empty.
  EXPECT_EQ(RunCli(t, "movement add '" + cards + "' --name Big --players 52 --tables 13 --rounds 4 --sets 13 "
                   "--boards-per-set 4 --yes", out), 1);
  EXPECT_EQ(out, "Number of required Boards > 50\n");
  EXPECT_EQ(ListMovementFile(MovementFile::User, 0).size(), 0u);
}

}  // namespace
}  // namespace marvolt
