// The scoring commands of marvolt-cli, run as a separate program on the test's data home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "scoring/ScoringTestUtil.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

using ScoringCli = test::HomeTest;

// Event 1: one section "A" of two boards (or `boards`) with four lines each (or `lines`), simple
// match points.
void PutSection(int boards = 2, int lines = 4) {
  EventRecord r = test::UnscoredSection(boards, lines);
  r.EventNo = 1;
  r.EventKind = kKindOneWinner;
  r.SessionNo = 1;
  r.SessionCount = 1;
  r.ComponentCount = 1;
  r.Components[1] = 1;
  r.SimpleMPs = true;
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
}

TEST_F(ScoringCli, EnterStoresALineAndBoardScoresIt) {
  PutSection();
  std::string out;
  EXPECT_EQ(test::RunCli(t, "enter 1 --section A --board 1 --row 1 3NX-2N", out), 0) << out;
  EXPECT_EQ(out,
            "Score=-300\nContract=3NTx\nDeclarer=N\nLead=\nResult=-2\nNorth=1\nSouth=5\nEast=9\nWest=13\n"
            "BoardComplete=No\n");
  EXPECT_EQ(test::RunCli(t, "enter 1 --section A --board 1 --row 2 620", out), 1);
  EXPECT_EQ(out,
            "Illegal Score\nScore=1\nContract=\nDeclarer=\nLead=\nResult=\nNorth=2\nSouth=6\nEast=10\nWest=14\n"
            "BoardComplete=No\n");
  EXPECT_EQ(test::RunCli(t, "enter 1 --section a --board 1 --row 2 '4H=S AC'", out), 0) << out;
  EXPECT_EQ(test::RunCli(t, "enter 1 --section 1 --board 1 --row 3 100-", out), 0) << out;
  EXPECT_EQ(test::RunCli(t, "enter 1 --section A --board 1 --row 4 60/40", out), 0) << out;
  EXPECT_NE(out.find("Score=16040\n"), std::string::npos);
  EXPECT_NE(out.find("BoardComplete=Yes\n"), std::string::npos);

  // Simple match points with a percentage line: n = 4, top 6, base 6 - 1 + 1 = 6:
  // 420 gets 5, -100 gets 3, -300 gets 1; the 60/40 line 3.6 and 2.4.
  EXPECT_EQ(test::RunCli(t, "board 1 1", out), 0) << out;
  EXPECT_EQ(out,
            "Section,Row,N,S,E,W,Score,NS,EW\n"
            "A,1,1,5,9,13,-300,1.0000,5.0000\n"
            "A,2,2,6,10,14,420,5.0000,1.0000\n"
            "A,3,3,7,11,15,-100,3.0000,3.0000\n"
            "A,4,4,8,12,16,16040,3.6000,2.4000\n"
            "\nTop,Datum,DatumEW,FieldSize\n"
            "6,0,0,4\n"
            "\nScore,Weight,NSResult,EWResult,Count\n"
            "420,1.0000,5.0000,1.0000,1.0000\n"
            "-100,1.0000,3.0000,3.0000,1.0000\n"
            "-300,1.0000,1.0000,5.0000,1.0000\n"
            "16040,1.0000,3.6000,2.4000,1.0000\n");

  EXPECT_EQ(test::RunCli(t, "enter 1 --section A --board 1 --row 4 W --weighted '60,420,Both;40,-100,Both'", out), 0)
      << out;
  EXPECT_NE(out.find("Score=8001\n"), std::string::npos);
  EXPECT_EQ(test::RunCli(t, "enter 1 --section A --board 1 --row 4 S", out), 0) << out;
  EXPECT_NE(out.find("Weighted1=60,420,Both\nWeighted2=40,-100,Both\nWeighted3=0,,Both\n"), std::string::npos);

  EXPECT_EQ(test::RunCli(t, "enter 1 --section B --board 1 --row 1 420", out), 1);
  EXPECT_EQ(out, "Event 1 has no section B\n");
  EXPECT_EQ(test::RunCli(t, "enter 1 --section A --board 1 --row 5 420", out), 1);
  EXPECT_EQ(test::RunCli(t, "enter 1 --section A --board 1 420", out), 2);
}

TEST_F(ScoringCli, ScoreWorksOutAContract) {
  std::string out;
  EXPECT_EQ(test::RunCli(t, "score 4S N = 1", out), 0);
  EXPECT_EQ(out, "Score=420\n");
  EXPECT_EQ(test::RunCli(t, "score '6D xx' W +1 4", out), 0);
  EXPECT_EQ(out, "Score=-2230\n");
  EXPECT_EQ(test::RunCli(t, "score 7S N +1 1", out), 0);
  EXPECT_EQ(out, "Score=1\n");
  EXPECT_EQ(test::RunCli(t, "score 4S N =", out), 2);
}

// A session the event does not play is an error, not an empty table.
TEST_F(ScoringCli, BoardRefusesASessionTheEventDoesNotHave) {
  PutSection();
  // Event 3 plays two sessions: section 1 in session 1, section 2 in session 2.
  EventRecord second = test::UnscoredSection(2, 4);
  second.EventNo = 2;
  second.EventKind = kKindOneWinner;
  second.SessionNo = 2;
  second.ComponentCount = 1;
  second.Components[1] = 2;
  EventRecord control;
  control.EventNo = 3;
  control.EventKind = kKindMultiSession;
  control.SessionCount = 2;
  control.ComponentCount = 2;
  control.Components[1] = 1;
  control.Components[2] = 2;
  Store().WriteSlots({{2, EncodeEventRecord(second)}, {3, EncodeEventRecord(control)}});

  struct Case {
    const char* command;
    const char* refusal;  // the whole output of a refused run; nullptr: the board's lines are shown
  };
  const Case cases[] = {
      {"board 1 1 --session 1", nullptr},
      {"board 1 1 --session 2", "Event 1 has no session 2\n"},
      {"board 3 1", nullptr},
      {"board 3 1 --session 2", nullptr},
      {"board 3 1 --session 3", "Event 3 has no session 3\n"},
  };
  for (const Case& c : cases) {
    std::string out;
    const int code = test::RunCli(t, c.command, out);
    if (c.refusal) {
      EXPECT_EQ(code, 1) << c.command;
      EXPECT_EQ(out, c.refusal) << c.command;
    } else {
      EXPECT_NE(out.find("Section,Row,N,S,E,W,Score,NS,EW\nA,1,1,5,9,13,"), std::string::npos)
          << c.command << "\n" << out;
    }
  }
}

// A free slot is not an event: scoring it must say so and fail, not print empty tables as a
// success or blame a board line.
TEST_F(ScoringCli, AFreeSlotIsNoEvent) {
  PutSection();
  const char* const commands[] = {"board 5 1", "board 5 1 --session 1", "enter 5 --section A --board 1 --row 1 420",
                                  "enter 5 --section 1 --board 1 --row 1 420"};
  for (const char* command : commands) {
    std::string out;
    EXPECT_EQ(test::RunCli(t, command, out), 1) << command;
    EXPECT_EQ(out, "Event 5 does not exist\n") << command;
  }
  t.ReopenEvents();
  EXPECT_EQ(Store().ReadSlot(5).EventNo, 0);
}

// Two scorers entering at once, each a separate marvolt-cli per score, on different boards of one
// event: each command loads the whole event, changes one line and saves it, so without one writer
// at a time a save made from an older copy drops the other's entry. 200 entries each, all kept.
TEST_F(ScoringCli, TwoProcessesEnteringAtOnceLoseNoEntry) {
  PutSection(50, 8);

  // Boards 1-25 by one scorer, 26-50 by the other; a failed command is noted in its own file.
  auto scorer = [&](int firstBoard, const std::string& name) {
    const std::string failures = (t.home() / (name + ".failed")).string();
    return "(for b in $(seq " + std::to_string(firstBoard) + " " + std::to_string(firstBoard + 24) +
           "); do for row in 1 2 3 4 5 6 7 8; do XDG_CONFIG_HOME='" + (t.home() / "config").string() + "' " +
           MARVOLT_CLI + " --home '" + t.home().string() +
           "' enter 1 --section A --board $b --row $row 100- >/dev/null 2>&1 || echo $b,$row >> '" + failures +
           "'; done; done)";
  };
  const fs::path script = t.home() / "scorers.sh";
  WriteFileAtomic(script, scorer(1, "first") + " &\n" + scorer(26, "second") + " &\nwait\n");
  ASSERT_EQ(std::system(("bash '" + script.string() + "'").c_str()), 0);
  EXPECT_FALSE(fs::exists(t.home() / "first.failed")) << ReadFileBytes(t.home() / "first.failed");
  EXPECT_FALSE(fs::exists(t.home() / "second.failed")) << ReadFileBytes(t.home() / "second.failed");

  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(1));
  int kept = 0;
  for (int b = 1; b <= 50; ++b)
    for (int row = 1; row <= 8; ++row) kept += Events(1).Travellers[b][row].Score != kScoreNoResult;
  EXPECT_EQ(kept, 400);
}

}  // namespace
}  // namespace marvolt
