// The scoring commands of marvolt-cli, run as a separate program on the test's data home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "scoring/ScoringTestUtil.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

using ScoringCli = test::HomeTest;

// Event 1: one section "A" of two boards (or `boards`) with four lines each (or `lines`).
EventRecord SectionEvent(int boards = 2, int lines = 4) {
  EventRecord r = test::UnscoredSection(boards, lines);
  r.EventNo = 1;
  r.EventKind = kKindOneWinner;
  r.SessionNo = 1;
  r.SessionCount = 1;
  r.ComponentCount = 1;
  r.Components[1] = 1;
  return r;
}

// The section with simple match points.
void PutSection(int boards = 2, int lines = 4) {
  EventRecord r = SectionEvent(boards, lines);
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
  EXPECT_EQ(test::RunCli(t, "score 3NT S -1 2", out), 0);
  EXPECT_EQ(out, "Score=-100\n");
  EXPECT_EQ(test::RunCli(t, "score 4S N =", out), 2);
}

// An impossible contract or result is an error; the core's "no result" code 1 is never printed
// as a score.
TEST_F(ScoringCli, ScoreRefusesWhatCannotBeScored) {
  for (const char* command : {"score 7S N +1 1", "score 4S N +7 1", "score 8S N = 1", "score 4S N 10 1",
                              "score 4S Q = 1", "score 3NT S -14 1"}) {
    std::string out;
    EXPECT_EQ(test::RunCli(t, command, out), 1) << command;
    EXPECT_EQ(out.find("Score="), std::string::npos) << command << "\n" << out;
    EXPECT_NE(out.find("is not a contract that can be scored"), std::string::npos) << out;
  }
}

// Entries the command line cannot take are refused and leave the line empty: text after the
// declarer that is no lead (it would have been stored as a made contract), the screen's
// board-stepping keys, and a repeat with nothing to repeat.
TEST_F(ScoringCli, EnterRefusesWhatItCannotRead) {
  PutSection();
  const char* const entries[] = {"'3NT S -1'", "'4S N +1'", "'4S N 10'", "P", "N", "R", "''"};
  for (const char* entry : entries) {
    std::string out;
    EXPECT_EQ(test::RunCli(t, std::string("enter 1 --section A --board 1 --row 1 ") + entry, out), 1) << entry;
    EXPECT_EQ(out.find("Board="), std::string::npos) << out;
  }
  t.ReopenEvents();
  EXPECT_EQ(Store().ReadSlot(1).Travellers[1][1].Score, kScoreNoResult);
  std::string out;
  ASSERT_EQ(test::RunCli(t, "enter 1 --section A --board 1 --row 1 '3NT-1S'", out), 0) << out;
  EXPECT_NE(out.find("Score=-50\nContract=3NT\nDeclarer=S\n"), std::string::npos) << out;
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

// Event 1 as PutSection, with a movement: in round 1 table T holds line 5 - T, playing boards 1
// and 2; pairs scoring, so a fouled board can be marked.
void PutSectionWithMovement() {
  EventRecord r = SectionEvent();
  r.TableCount = 4;
  r.RoundCount = 1;
  r.BoardsPerSet = 2;
  for (int tb = 1; tb <= 4; ++tb) {
    const int line = 5 - tb;
    r.Seating[tb][1] = {0, static_cast<uint8_t>(line), static_cast<uint8_t>(line + 4), static_cast<uint8_t>(line + 8),
                        static_cast<uint8_t>(line + 12), 1};
  }
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
}

std::filesystem::path WriteFile(const test::TestHome& home, const std::string& name, const std::string& text) {
  const std::filesystem::path file = home.home() / name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// A list with one bad line stores nothing and names every bad line; a good list is stored whole,
// by row or by table and round, and `missing` shows what is left.
TEST_F(ScoringCli, EnterFileIsCheckedWholeThenStored) {
  PutSectionWithMovement();
  std::string out;
  const auto bad = WriteFile(t, "bad.csv",
                             "Session,Section,Board,Row,Entry\n"
                             ",A,1,1,420\n"
                             ",A,1,2,3NT S -1\n"
                             ",B,1,3,420\n"
                             ",A,1,9,420\n"
                             ",A,1,4,P\n"
                             "1,A,2,1,420\n");  // NS vulnerable: 620
  EXPECT_EQ(test::RunCli(t, "enter 1 --file '" + bad.string() + "'", out), 1);
  const std::string f = bad.string();
  EXPECT_EQ(out, f + ":3: 3NTS-1 has invalid contract details\n" + f + ":4: Event 1 has no section B\n" + f +
                     ":5: Board 1 has no line 9\n" + f +
                     ":6: \"P\" moves between boards on the score screen; give the board with --board\n" + f +
                     ":7: Illegal Score\n5 lines refused: nothing stored\n");
  t.ReopenEvents();
  EXPECT_EQ(Store().ReadSlot(1).Travellers[1][1].Score, kScoreNoResult);

  const auto byRow = WriteFile(t, "rows.csv",
                               "session,section,board,row,entry\r\n"
                               ",A,1,1,420\r\n"
                               "1,a,1,2,\"4H=S AC\"\r\n"
                               ",1,1,3,R\r\n"
                               ",A,2,1,100- F\r\n");
  ASSERT_EQ(test::RunCli(t, "enter 1 --file '" + byRow.string() + "'", out), 0) << out;
  EXPECT_EQ(out, "Stored 4 entries on 2 boards of 1 section; 0 of them complete\n");
  t.ReopenEvents();
  const EventRecord r = Store().ReadSlot(1);
  EXPECT_EQ(r.Travellers[1][1].Score, 420);
  EXPECT_EQ(r.Travellers[1][2].Lead, 65);  // AC
  EXPECT_EQ(r.Travellers[1][3].Score, 420);
  EXPECT_EQ(r.Travellers[2][1].Score, -100 - 20000);  // fouled, in the same command

  // Table 1 in round 1 holds line 4; table 4 line 1.
  const auto byTable = WriteFile(t, "tables.csv",
                                 "Session,Section,Board,Table,Round,Entry\n"
                                 ",A,1,1,1,-50\n"
                                 ",A,2,4,1,D\n");
  ASSERT_EQ(test::RunCli(t, "enter 1 --file '" + byTable.string() + "'", out), 0) << out;
  EXPECT_EQ(out, "Stored 2 entries on 2 boards of 1 section; 1 of them complete\n");
  ASSERT_EQ(test::RunCli(t, "missing 1", out), 0) << out;
  EXPECT_EQ(out,
            "Section,Round,Table,Board,NS,EW\n"
            "A,1,1,2,4-8,12-16\n"
            "A,1,2,2,3-7,11-15\n"
            "A,1,3,2,2-6,10-14\n"
            "A,1,4,2,1-5,9-13\n"
            "4 lines without a result\n");

  // One command marks a fouled board; the line shows the fouled score.
  ASSERT_EQ(test::RunCli(t, "enter 1 --section A --board 2 --table 2 --round 1 620 --fouled", out), 0) << out;
  EXPECT_NE(out.find("Score=-19380\nContract=\nDeclarer=\nLead=\nResult=\nNorth=3\n"), std::string::npos) << out;
  EXPECT_EQ(test::RunCli(t, "enter 1 --file '" + WriteFile(t, "head.csv", "Board,Row,Entry\n1,1,420\n").string() + "'",
                         out),
            1);
  EXPECT_NE(out.find(":1: the heading must be Session,Section,Board,Row,Entry"), std::string::npos) << out;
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
