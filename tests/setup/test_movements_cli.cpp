// The movement commands of marvolt-cli, run as a script would run them.
#include <gtest/gtest.h>

#include "setup/MovementFixtures.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using test::HomeTest;
using test::RunCli;

// Each test starts with the standard library installed and event 1 numbered, given the new kind
// and backed up, since every command below acts on event 1.
class MovementCli : public HomeTest {
 protected:
  void SetUp() override {
    test::InstallStandardLibrary();
    Events(1).EventNo = 1;
    Events(1).EventKind = kKindNew;
    ASSERT_TRUE(BackupEvent(1));
  }
};

TEST_F(MovementCli, ListsTheRowsAsCsv) {
  std::string out;
  // With 20 players only the 20-seat rows are kept: the prime row, with no index or standard flag,
  // comes before standard block 3, flagged Y.
  ASSERT_EQ(RunCli(t, "movements list --players 20 --filter standard", out), 0) << out;
  EXPECT_EQ(out,
            "Pl,Index,Tb,Bd,St,Rd,M ,S ,Ref,Description:  Refs: M=Manning    F=Farrington\n"
            "20,,5,25,5,5,I-4,,M185,\"Prime plus. N stay, S up 1, E up 2, W down 2 each round\"\n"
            "20,3,5,10,2,5,I-4,Y,,Twenty players without reference\n");
  // An unknown filter name makes the command exit with 2.
  EXPECT_EQ(RunCli(t, "movements list --filter sideways", out), 2);
}

TEST_F(MovementCli, SelectsAMovementAndPrintsItsCards) {
  std::string out;
  // Without --yes the confirmation is not answered (exit 3): nothing is stored.
  ASSERT_EQ(RunCli(t, "movement select 1 --players 12 --index 1 --boards 24 --low 1 --rounds 7", out), 3) << out;
  EXPECT_NE(out.find("WARNING: All previous results will be deleted!"), std::string::npos) << out;
  EXPECT_EQ(out.find("MovementIndex="), std::string::npos) << out;
  // With no movement stored for event 1, printing its cards exits with 1.
  EXPECT_EQ(RunCli(t, "movement cards 1", out), 1) << out;

  // Movement 1 of the standard library has 7 rounds, so asking for 9 is refused with exit 1 even
  // when confirmed.
  EXPECT_EQ(RunCli(t, "movement select 1 --players 12 --index 1 --boards 24 --low 1 --rounds 9 --yes", out), 1);
  EXPECT_NE(out.find("Max Rounds in movement is 7"), std::string::npos) << out;

  // Here --yes stands before the command word and still answers the confirmation.
  ASSERT_EQ(RunCli(t, "--yes movement select 1 --players 12 --index 1 --boards 12 --low 3 --rounds 7 "
                      "--switch 'First Round' --filter both",
                   out),
            0)
      << out;
  // Twelve boards from board 3 end at 3 + 12 - 1 = 14.
  EXPECT_NE(out.find("- Boards 3 to 14"), std::string::npos) << out;
  EXPECT_NE(out.find("- Switch First Round"), std::string::npos) << out;
  EXPECT_NE(out.find("MovementIndex=1"), std::string::npos) << out;

  ASSERT_EQ(RunCli(t, "movement cards 1", out), 0) << out;
  // Table 1, round 1, switched: players 3, 4, 1, 2 on set 1, which is board 3 alone.
  EXPECT_NE(out.find("12 Player Individual     Table 1"), std::string::npos) << out;
  EXPECT_NE(out.find("  1   3   4   1   2   3~ 3"), std::string::npos) << out;

  EXPECT_EQ(RunCli(t, "movement select 1 --players 20 --prime --index 1 --boards 25 --low 1 --rounds 5", out), 2);
}

}  // namespace
}  // namespace marvolt
