// The standard movement library delivered with the program: read through the program's own
// reader, every movement is measured by the verifier and must be playable and fair; the library
// must offer a movement for every field from 8 to 100 players; start-up installs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>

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
      {"a player number above the players",
       [](Movement& m) { m.Seat(kSlotEast, 3, 1) = 6; }, "player 6 at table 1 round 3 is above its 5 players"},
      {"a set number above the sets", [](Movement& m) { m.Seat(kSlotSet, 4, 1) = 6; },
       "set 6 at table 1 round 4 is above its 5 sets"},
  };
  for (const Case& c : cases) {
    Movement m = FivePlayerWhist();
    c.spoil(m);
    EXPECT_EQ(MeasureMovement(m).RequiredProblem(), c.problem) << c.what;
  }
}

// The whist tournament with a sixth player in the header who is never seated, and its last round
// (N 1, S 4, E 2, W 3 on set 5) left unplayed with set 0. By hand, rounds 1-4 seat
//   r1 N2 S5 E3 W4, r2 N3 S1 E4 W5, r3 N4 S2 E5 W1, r4 N5 S3 E1 W2:
// partners 2-5, 3-4, 1-3, 4-5, 2-4, 1-5, 3-5, 1-2 once each (1-4 and 2-3 only met in round 5);
// of the whist's two opponent meetings of every pair, those of round 5 (1-2, 1-3, 2-4, 3-4) are
// lost, so they meet once, the other pairs of 1-5 twice, and player 6 meets nobody (0); players 1-4 sit out round 5 as well as their own round (2 each), player 5 only
// round 5 (1), player 6 all 5; player 5 sits N-S twice and E-W twice, the others 2 against 1;
// boards 1-4 are played once, board 5 never.
TEST(MovementVerifier, ATableRoundThatDoesNotPlayAndAPlayerWhoNeverPlays) {
  Movement m = FivePlayerWhist();
  m.players = 6;
  m.Seat(kSlotSet, 5, 1) = 0;
  const MovementMeasures x = MeasureMovement(m);
  EXPECT_EQ(x.seatingProblem, "");
  EXPECT_EQ(x.boardProblem, "");
  EXPECT_EQ(x.seatedPlayers, 5);
  EXPECT_EQ(x.partnerPairs, 8);
  EXPECT_EQ(x.partnerRepeats, 0);
  EXPECT_FALSE(x.complete);
  EXPECT_EQ(x.opponentMin, 0);
  EXPECT_EQ(x.opponentMax, 2);
  EXPECT_EQ(x.sitOutMin, 1);
  EXPECT_EQ(x.sitOutMax, 5);
  EXPECT_EQ(x.playsMin, 0);
  EXPECT_EQ(x.playsMax, 1);
  EXPECT_EQ(x.nsEwImbalance, 1);
  EXPECT_FALSE(x.fixedDirections);
  EXPECT_EQ(x.RequiredProblem(), "boards are played from 0 to 1 times");
}

// Eight players at two tables, four winners: North 1-2, South 3-4, East 5-6, West 7-8, and two
// sets of two boards, each round's set played at both tables.
Movement EightPlayerFourWinner() {
  Movement m;
  m.title = "[T8] four winners";
  m.type = 4;
  m.tables = 2;
  m.rounds = 2;
  m.boards = 4;
  m.boardsPerSet = 2;
  m.players = 8;
  const int seats[2][2][5] = {{{1, 3, 5, 7, 1}, {2, 4, 6, 8, 1}}, {{1, 4, 5, 8, 2}, {2, 3, 6, 7, 2}}};
  for (int r = 1; r <= 2; ++r)
    for (int t = 1; t <= 2; ++t)
      for (int s = kSlotNorth; s <= kSlotSet; ++s) m.Seat(s, r, t) = static_cast<uint8_t>(seats[r - 1][t - 1][s - 1]);
  return m;
}

TEST(MovementVerifier, MeasuresAFourWinnerMovementWithSetsOfTwoBoards) {
  // By hand: partners 1-3, 5-7, 2-4, 6-8, then 1-4, 5-8, 2-3, 6-7; opponents 1-5, 3-7, 2-6, 4-8
  // twice, eight pairs once, the rest (1-2 among them) never; nobody sits out; every player keeps
  // his seat, so sits one direction both rounds (imbalance 2); boards 1-2 (set 1) are played at
  // both tables in round 1 and boards 3-4 in round 2: 2 plays each.
  const MovementMeasures x = MeasureMovement(EightPlayerFourWinner());
  EXPECT_EQ(x.RequiredProblem(), "");
  EXPECT_EQ(x.sets, 2);
  EXPECT_EQ(x.seatedPlayers, 8);
  EXPECT_EQ(x.partnerPairs, 8);
  EXPECT_FALSE(x.complete);
  EXPECT_EQ(x.opponentMin, 0);
  EXPECT_EQ(x.opponentMax, 2);
  EXPECT_EQ(x.sitOutMin, 0);
  EXPECT_EQ(x.sitOutMax, 0);
  EXPECT_EQ(x.playsMin, 2);
  EXPECT_EQ(x.playsMax, 2);
  EXPECT_EQ(x.nsEwImbalance, 2);
  EXPECT_TRUE(x.fixedDirections);

  // North and South of table 2 exchanged in round 2: players 2 and 3 change seat, nothing else.
  Movement swapped = EightPlayerFourWinner();
  std::swap(swapped.Seat(kSlotNorth, 2, 2), swapped.Seat(kSlotSouth, 2, 2));
  const MovementMeasures y = MeasureMovement(swapped);
  EXPECT_FALSE(y.fixedDirections);
  EXPECT_EQ(y.RequiredProblem(), "");
  EXPECT_EQ(y.nsEwImbalance, 2);

  // Table 2 plays set 2 in round 1 too: set 2 (boards 3-4) is played three times, set 1 (boards
  // 1-2) once, and player 4 meets boards 3-4 again at table 1 in round 2.
  Movement again = EightPlayerFourWinner();
  again.Seat(kSlotSet, 1, 2) = 2;
  const MovementMeasures z = MeasureMovement(again);
  EXPECT_EQ(z.boardProblem, "Duplicated Player Number 4 on Board 3");
  EXPECT_EQ(z.playsMin, 1);
  EXPECT_EQ(z.playsMax, 3);
}

TEST(MovementVerifier, CountsEveryPlayOfABoardPlayedMoreThanTwentyFiveTimes) {
  // One table of four, 27 rounds: set 1 (board 1) in rounds 1-26, set 2 (board 2) in round 27.
  // By hand board 1 is played 26 times and board 2 once; building the plays stops at the 26th.
  Movement m;
  m.title = "[T4] overplayed";
  m.type = 3;
  m.tables = 1;
  m.rounds = 27;
  m.boards = 2;
  m.boardsPerSet = 1;
  m.players = 4;
  for (int r = 1; r <= 27; ++r) {
    for (int s = kSlotNorth; s <= kSlotWest; ++s) m.Seat(s, r, 1) = static_cast<uint8_t>(s);
    m.Seat(kSlotSet, r, 1) = r <= 26 ? 1 : 2;
  }
  const MovementMeasures x = MeasureMovement(m);
  EXPECT_EQ(x.boardProblem, "Too many entries on board 1");
  EXPECT_EQ(x.playsMin, 1);
  EXPECT_EQ(x.playsMax, 26);
  EXPECT_EQ(x.sitOutMax, 0);
  EXPECT_EQ(x.partnerRepeats, 2);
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

  // A file without a movement is no passed check.
  for (const char* empty : {"", "\r\n\r\n"}) {
    WriteFileAtomic(file, empty);
    EXPECT_EQ(test::RunCli(t, "movement check '" + file.string() + "'", out), 1);
    EXPECT_EQ(out, "No movements in " + file.string() + "\n");
  }
}

TEST_F(HomeTest, CheckCommandQuotesAReferenceHoldingACommaOrAQuote) {
  // A club's own reference is typed freely: each line must still have the heading's 18 fields.
  const fs::path file = t.home() / "quoted.txt";
  Movement comma = FivePlayerWhist();
  comma.title = "[T5,A] five";
  Movement quote = FivePlayerWhist();
  quote.title = "[T\"5] five";
  WriteFileAtomic(file, MovementBlockText(comma) + MovementBlockText(quote));
  std::string out;
  EXPECT_EQ(test::RunCli(t, "movement check '" + file.string() + "'", out), 0) << out;
  EXPECT_EQ(out, MovementMeasuresHeading() + "\n" +
                     "\"1 T5,A\",5,I-1,1,5,5,5,OK,0,Y,2,2,1,1,1,1,0,N\n"
                     "\"2 T\"\"5\",5,I-1,1,5,5,5,OK,0,Y,2,2,1,1,1,1,0,N\n");

  // A movement the reader refuses still gets a row of 18 fields: its number and the reason.
  Movement tooMany = FivePlayerWhist();
  tooMany.players = 101;
  WriteFileAtomic(file, MovementBlockText(comma) + MovementBlockText(tooMany));
  EXPECT_EQ(test::RunCli(t, "movement check '" + file.string() + "'", out), 1) << out;
  const std::string last = out.substr(out.rfind('\n', out.size() - 2) + 1);
  EXPECT_EQ(last.rfind("2,,,,,,,", 0), 0u) << last;
  EXPECT_NE(last.find("cannot be used"), std::string::npos) << last;
  int fields = 1;
  bool quoted = false;
  for (char ch : last) {
    if (ch == '"') quoted = !quoted;
    if (ch == ',' && !quoted) ++fields;
  }
  EXPECT_EQ(fields, 18) << last;
}

TEST(MovementVerifier, ALineBreakInAReferenceOrAProblemIsQuoted) {
  // A reader of the CSV would otherwise start a new row in the middle of the field.
  const Movement m = FivePlayerWhist();
  const MovementMeasures x = MeasureMovement(m);
  EXPECT_EQ(MovementMeasuresLine("1 T5\r", m, x).rfind("\"1 T5\r\",5,I-1,", 0), 0u);
  EXPECT_EQ(MovementProblemLine("2 T\n5", "bad\nline"), "\"2 T\n5\",,,,,,,\"bad\nline\",,,,,,,,,,");
}

}  // namespace
}  // namespace marvolt
