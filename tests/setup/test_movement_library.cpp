// The standard movement library delivered with the program: read through the program's own
// reader, every movement is measured by the verifier and must be playable and fair; the library
// must offer a movement for every field from 8 to 100 players; start-up installs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/environment.h"
#include "platform/files.h"
#include "setup/modMovementCheck.h"
#include "setup/modMovements.h"
#include "setup/modSelectMovement.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

// Every player number 1..P placed by a rule: round r (from 1) of the whist tournament on Z5 with
// first round N 1, S 4, E 2, W 3 (player 5 sits out) shifted by r - 1, one set per round.
Movement FivePlayerWhist() {
  Movement m;
  m.title = "[T5] five";
  m.type = 3;
  m.tables = 1;
  m.rounds = 5;
  m.boards = 5;
  m.boardsPerSet = 1;
  m.players = 5;
  const int base[4] = {1, 4, 2, 3};
  for (int r = 1; r <= 5; ++r) {
    for (int s = 0; s < 4; ++s) m.Seat(s + 1, r, 1) = static_cast<uint8_t>((base[s] + r - 1) % 5 + 1);
    m.Seat(kSlotSet, r, 1) = static_cast<uint8_t>(r);
  }
  return m;
}

TEST(MovementVerifier, MeasuresASmallWhistTournamentAndCatchesEachFault) {
  // By hand: round 1 seats 2, 5, 3, 4 (player 1 sits out); every pair partners once (10 pairs in
  // 5 rounds of 2) and meets twice as opponents; each player sits N-S twice and E-W twice.
  const MovementMeasures good = MeasureMovement(FivePlayerWhist());
  EXPECT_EQ(good.RequiredProblem(), "");
  EXPECT_TRUE(good.complete);
  EXPECT_EQ(good.partnerPairs, 10);
  EXPECT_EQ(good.opponentMin, 2);
  EXPECT_EQ(good.opponentMax, 2);
  EXPECT_EQ(good.sitOutMin, 1);
  EXPECT_EQ(good.sitOutMax, 1);
  EXPECT_EQ(good.playsMin, 1);
  EXPECT_EQ(good.playsMax, 1);
  EXPECT_EQ(good.nsEwImbalance, 0);
  EXPECT_FALSE(good.fixedDirections);

  struct Case {
    const char* what;
    void (*spoil)(Movement&);
    const char* problem;
  } cases[] = {
      {"a player seated twice", [](Movement& m) { m.Seat(kSlotWest, 2, 1) = m.Seat(kSlotNorth, 2, 1); },
       "Player 3 is seated twice in round 2"},
      // Round 3 plays round 2's boards: player 4 of round 3 (seated first) played them already.
      {"a set played again", [](Movement& m) { m.Seat(kSlotSet, 3, 1) = 2; }, "Duplicated Player Number 4 on Board 2"},
      // Round 2 repeats round 1 with new boards: both partnerships come again.
      {"partners again",
       [](Movement& m) {
         for (int s = 1; s <= 4; ++s) m.Seat(s, 2, 1) = m.Seat(s, 1, 1);
       },
       "2 partnerships are played more than once"},
      {"a board left out", [](Movement& m) { m.Seat(kSlotSet, 5, 1) = 0; }, "boards are played from 0 to 1 times"},
  };
  for (const Case& c : cases) {
    Movement m = FivePlayerWhist();
    c.spoil(m);
    EXPECT_EQ(MeasureMovement(m).RequiredProblem(), c.problem) << c.what;
  }
}

// The delivered library, installed in the test's data home as start-up does.
class DeliveredLibrary : public HomeTest {
 protected:
  void SetUp() override {
    // Until the generated library is committed there is nothing to judge.
    if (!fs::exists(fs::path(MARVOLT_DATA) / "KVMovements.txt")) GTEST_SKIP() << "no delivered library yet";
    PrepareDataHome(t.home(), MARVOLT_DATA);
  }
};

TEST_F(DeliveredLibrary, EveryMovementIsPlayableAndFair) {
  const std::vector<MovementRow> rows = ListMovements(0, MovementFilter::Standard);
  ASSERT_FALSE(rows.empty());
  std::set<std::string> references;
  int fourWinners = 0;
  for (const MovementRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.index) + " [" + row.reference + "] " + row.description);
    Movement m;
    ASSERT_EQ(ReadMoveFile(MovementFile::Standard, row.index, m), "");
    const MovementMeasures x = MeasureMovement(m);

    // The rules no movement may break, CheckBoard and SetScoreArray among them.
    EXPECT_EQ(x.RequiredProblem(), "");
    EXPECT_LE(x.playsMax, 25);
    EXPECT_GE(x.playsMin, 2) << "a board played once cannot be scored";
    EXPECT_EQ(x.seatedPlayers, m.players);
    // Fairness.
    EXPECT_LE(x.opponentMax, 2);
    EXPECT_LE(x.sitOutMax - x.sitOutMin, 1);
    if (m.type == 4) {
      ++fourWinners;
      // Four winners are ranked as the fields 1..T (North), T+1..2T (South), 2T+1..3T (East) and
      // 3T+1..4T (West): every player must stay in the group of his seat.
      EXPECT_TRUE(x.fixedDirections);
      for (int r = 1; r <= m.rounds; ++r)
        for (int t = 1; t <= m.tables; ++t)
          for (int s = kSlotNorth; s <= kSlotWest; ++s) {
            const int player = m.Seat(s, r, t);
            EXPECT_EQ((player - 1) / m.tables, s - kSlotNorth) << "player " << player << " round " << r;
          }
    } else {
      EXPECT_LE(x.nsEwImbalance, m.rounds % 2 == 0 ? 2 : 3);
    }
    // The fewest sit-outs: every table is full and every round seats all but P mod 4 players.
    EXPECT_EQ(m.tables, m.players / 4);
    for (int r = 1; r <= m.rounds; ++r)
      for (int t = 1; t <= m.tables; ++t)
        for (int s = kSlotNorth; s <= kSlotSet; ++s) EXPECT_NE(m.Seat(s, r, t), 0) << "round " << r << " table " << t;

    // A reference of its own, described in the manual.
    EXPECT_FALSE(row.reference.empty());
    EXPECT_NE(row.reference, kPrimeReference);
    EXPECT_TRUE(references.insert(row.reference).second) << "reference used twice";
    const MovementDescription d = DescribeMovement(row.reference);
    ASSERT_EQ(d.status, 0);
    for (const char* part : {"Partners:", "Opponents:", "Sit-outs:", "N-S/E-W:", "COMMENT:"})
      EXPECT_NE(d.text.find(part), std::string::npos) << part;
  }
  EXPECT_GT(fourWinners, 0) << "the library offers four-winner movements";
}

TEST_F(DeliveredLibrary, CoversEveryFieldFromEightToAHundredPlayers) {
  std::map<int, std::vector<MovementMeasures>> byPlayers;
  std::map<int, std::vector<int>> roundsByPlayers;
  for (const MovementRow& row : ListMovements(0, MovementFilter::Standard)) {
    Movement m;
    ASSERT_EQ(ReadMoveFile(MovementFile::Standard, row.index, m), "");
    byPlayers[m.players].push_back(MeasureMovement(m));
    roundsByPlayers[m.players].push_back(m.rounds);
  }
  for (int players = 8; players <= 100; ++players) {
    SCOPED_TRACE(std::to_string(players) + " players");
    ASSERT_FALSE(byPlayers[players].empty());
    // Where a complete movement fits in 45 rounds it is there: everyone partners everyone once.
    if (players <= 45 && (players % 4 == 0 || players % 4 == 1)) {
      bool complete = false;
      for (const MovementMeasures& x : byPlayers[players]) complete = complete || x.complete;
      EXPECT_TRUE(complete);
    }
    // Fields whose complete movement is longer than a session, and larger fields, also get a
    // session-sized movement.
    if (players >= 24) {
      bool sessionSized = false;
      for (int r : roundsByPlayers[players]) sessionSized = sessionSized || (r >= 7 && r <= 13);
      EXPECT_TRUE(sessionSized);
    }
  }
}

TEST_F(DeliveredLibrary, StartUpInstallsTheDeliveredLibraryButKeepsAClubsOwnFiles) {
  fs::remove(StandardMovementsFile());
  fs::remove(StandardManualFile());
  // A fresh data home gets both files, byte for byte, and lists the delivered movements.
  std::string out;
  ASSERT_EQ(test::RunCli(t, "movements list --players 8 --filter standard", out), 0) << out;
  EXPECT_EQ(ReadFileBytes(StandardMovementsFile()), ReadFileBytes(fs::path(MARVOLT_DATA) / "KVMovements.txt"));
  EXPECT_EQ(ReadFileBytes(StandardManualFile()), ReadFileBytes(fs::path(MARVOLT_DATA) / "KVMoveManual.txt"));
  EXPECT_NE(out.find(",V008C,"), std::string::npos) << out;

  // A manual the club has edited survives the next start; a deleted library comes back.
  WriteFileAtomic(StandardManualFile(), "[V008C]\r\nOur own notes\r\n");
  fs::remove(StandardMovementsFile());
  ASSERT_EQ(test::RunCli(t, "movements list --players 8 --filter standard", out), 0) << out;
  EXPECT_EQ(ReadFileBytes(StandardManualFile()), "[V008C]\r\nOur own notes\r\n");
  EXPECT_TRUE(fs::exists(StandardMovementsFile()));
}

TEST_F(DeliveredLibrary, AFourWinnerMovementMakesAFourWinnerEvent) {
  int index = 0;
  for (const MovementRow& row : ListMovements(32, MovementFilter::Standard))
    if (row.type == "I-4") index = row.index;
  ASSERT_GT(index, 0) << "no four-winner movement for 32 players";
  Events(1).EventNo = 1;
  Events(1).EventKind = kKindNew;
  ASSERT_TRUE(BackupEvent(1));
  std::string out;
  ASSERT_EQ(test::RunCli(t, "--yes movement select 1 --players 32 --index " + std::to_string(index) +
                                " --boards 24 --low 1 --rounds 8",
                         out),
            0)
      << out;
  EXPECT_NE(out.find("- 4 winner movement"), std::string::npos) << out;
  ASSERT_TRUE(LoadEvent(1));
  EXPECT_EQ(Events(1).EventKind, 4);
  EXPECT_EQ(Events(1).PlayerCount, 32);
  EXPECT_EQ(Events(1).RoundCount, 8);
}

TEST_F(HomeTest, CheckCommandMeasuresEachMovementOfAFile) {
  const fs::path file = t.home() / "two.txt";
  Movement good = FivePlayerWhist();
  Movement bad = FivePlayerWhist();
  bad.title = "[T5X] five, spoilt";
  bad.Seat(kSlotSet, 3, 1) = 2;
  WriteFileAtomic(file, MovementBlockText(good) + MovementBlockText(bad));
  std::string out;
  EXPECT_EQ(test::RunCli(t, "movement check '" + file.string() + "'", out), 1);
  EXPECT_EQ(out, MovementMeasuresHeading() + "\n" +
                     "1 T5,5,I-1,1,5,5,5,OK,0,Y,2,2,1,1,1,1,0,N\n"
                     "2 T5X,5,I-1,1,5,5,5,Duplicated Player Number 4 on Board 2,0,Y,2,2,1,1,0,2,0,N\n");
  EXPECT_EQ(test::RunCli(t, "movement check '" + file.string() + "' 1", out), 0) << out;
  EXPECT_EQ(test::RunCli(t, "movement check '" + file.string() + "' 3", out), 1);
  EXPECT_NE(out.find("Movement Not Found"), std::string::npos) << out;
}

}  // namespace
}  // namespace marvolt
