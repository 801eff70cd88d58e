// marvolt-cli grid: the tables of the print buttons written as the grid viewer's exports.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "scoring/ScoringTestUtil.h"
#include "setup/modSelectMovement.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::RunCli;

// Returns the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The path a command printed (its last line).
fs::path Printed(const std::string& out) {
  // Trims trailing newlines, then keeps what follows the last '\n'. For "note\n/a/b.csv\n" this
  // gives "/a/b.csv". With no '\n', find_last_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is kept.
  std::string s = out;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return fs::path(s.substr(s.find_last_of('\n') + 1));
}

class GridCli : public test::HomeTest {
 protected:
  // Event 1 is built in memory and then backed up, so the commands RunCli starts can load it. A
  // failed backup stops the test in SetUp.
  void SetUp() override {
    // Event 1: twenty players on the Prime movement, boards 1 to 25, board 1 scored at one table.
    BuiltMovement b;
    b.move = CreateMoveCards(20, 25, 5, false);
    b.lowBoard = 1;
    b.players = 20;
    b.winners = 4;
    b.movementIndex = 1;
    EventRecord& e = Events(1);
    e.EventNo = 1;
    e.SessionNo = 1;
    e.SessionCount = 1;
    e.ComponentCount = 1;
    e.Components[1] = 1;
    e.SectionName = "A";
    ApplyMovement(e, b);
    // Board 1 has a single result row. It seats players 1, 6, 11 and 16 and scores 420, which the
    // board export must show.
    e.BoardRows[1] = 1;
    e.Travellers[1][1] = TravellerRow{};
    e.Travellers[1][1].North = 1;
    e.Travellers[1][1].South = 6;
    e.Travellers[1][1].East = 11;
    e.Travellers[1][1].West = 16;
    e.Travellers[1][1].Score = 420;
    ASSERT_TRUE(BackupEvent(1));
  }
};

TEST_F(GridCli, WritesTheTableCardsInEachFormat) {
  std::string out;
  // Without --out, the export goes to its default name. Printed() recovers the path the command
  // reported.
  ASSERT_EQ(RunCli(t, "grid cards 1 --format csv", out), 0) << out;
  const fs::path csv = Printed(out);
  EXPECT_EQ(csv.filename(), "MoveCards.csv");
  const std::string text = ReadBytes(csv);
  EXPECT_TRUE(text.starts_with("Move Cards 20 Player Individual\r\n")) << text;
  // Table 1 seats 1, 6, 11 and 16, matching the traveller set in SetUp.
  EXPECT_NE(text.find("\r\n1,1,6,11,16,1~5,,1,2,"), std::string::npos) << text;

  // A PDF export to a chosen path also leaves cards.txt beside it, which holds the table text.
  ASSERT_EQ(RunCli(t, "grid cards 1 --format pdf --out '" + (t.home() / "cards.pdf").string() + "'", out), 0) << out;
  EXPECT_EQ(Printed(out), t.home() / "cards.pdf");
  EXPECT_TRUE(ReadBytes(t.home() / "cards.pdf").starts_with("%PDF"));
  EXPECT_NE(ReadBytes(t.home() / "cards.txt").find("Table 1"), std::string::npos);

  ASSERT_EQ(RunCli(t, "grid cards 1 --format xls", out), 0) << out;
  EXPECT_EQ(Printed(out).filename(), "MoveCards.xls");
  // The XLS export is an HTML table.
  EXPECT_NE(ReadBytes(Printed(out)).find("<table border=1>"), std::string::npos);
}

TEST_F(GridCli, WritesTheBoardAndTheEventList) {
  std::string out;
  // The two numbers are the event and the board.
  ASSERT_EQ(RunCli(t, "grid board 1 1 --format txt", out), 0) << out;
  EXPECT_EQ(Printed(out).filename(), "Board1.txt");
  const std::string board = ReadBytes(Printed(out));
  EXPECT_TRUE(board.starts_with("Session 1 Section A Board 1\r\n")) << board;
  EXPECT_NE(board.find("420"), std::string::npos) << board;

  ASSERT_EQ(RunCli(t, "grid events --format htm", out), 0) << out;
  EXPECT_EQ(Printed(out).filename(), "EventsList.htm");
  EXPECT_NE(ReadBytes(Printed(out)).find("<th colspan=100%>Events List "), std::string::npos);

  ASSERT_EQ(RunCli(t, "grid names 1 --format csv", out), 0) << out;
  EXPECT_TRUE(ReadBytes(Printed(out)).starts_with("Player List\r\nPlayer,Firstname,Surname,"));
}

TEST_F(GridCli, WritesThePlayerDatabaseAndTheEventsMembersAndOthers) {
  std::string out;
  // The players get PIDs 1 (Ann) and 2 (Bob); only Ann has a number and is a member.
  ASSERT_EQ(RunCli(t, "--yes players add FirstName=Ann Surname=Lee NBONo=123 ClubMember=Y", out), 0) << out;
  ASSERT_EQ(RunCli(t, "--yes players add FirstName=Bob Surname=Ash", out), 0) << out;
  // Player 1 is set by number 123 and so becomes Ann Lee, as the last names export shows. Players
  // 2 and 3 are set by name, and the comma in "Cy Roe, Jr" makes CSV quote that name.
  ASSERT_EQ(RunCli(t, "--yes names 1 --set 1=123 --set 2='Bob Ash' --set 3='Cy Roe, Jr'", out), 0) << out;

  ASSERT_EQ(RunCli(t, "grid players --format csv", out), 0) << out;
  EXPECT_EQ(Printed(out).filename(), "PlayerList.csv");
  // The rows come in surname order, so Ash (PID 2) comes before Lee (PID 1).
  const std::string players = ReadBytes(Printed(out));
  // Surname order; the heading row carries the date.
  EXPECT_NE(players.find("\r\nPID,FIRSTNAME,SURNAME,TAG,ZeltanNo,M\r\n2,Bob,Ash,,,N\r\n1,Ann,Lee,,123,Y\r\n"),
            std::string::npos)
      << players;
  // With --members-only, Bob is dropped because he was added without ClubMember=Y.
  ASSERT_EQ(RunCli(t, "grid players --members-only --format csv", out), 0) << out;
  EXPECT_EQ(ReadBytes(Printed(out)).find("Bob"), std::string::npos);

  ASSERT_EQ(RunCli(t, "grid members 1 --format csv", out), 0) << out;
  // Only Ann, who has a number, is listed as a member. Bob and Cy go to the non-members export,
  // with Cy quoted.
  EXPECT_TRUE(ReadBytes(Printed(out)).ends_with("\r\nName,Zeltan No.\r\nAnn Lee,123\r\n"));
  ASSERT_EQ(RunCli(t, "grid non-members 1 --format csv", out), 0) << out;
  EXPECT_EQ(Printed(out).filename(), "NonMembers.csv");
  EXPECT_TRUE(ReadBytes(Printed(out)).ends_with("\r\nNon-Zeltan Member\r\nBob Ash\r\n\"Cy Roe, Jr\"\r\n"))
      << ReadBytes(Printed(out));

  ASSERT_EQ(RunCli(t, "grid names 1 --format csv", out), 0) << out;
  EXPECT_NE(ReadBytes(Printed(out)).find("\r\n1,Ann,Lee,"), std::string::npos);
}

TEST_F(GridCli, RefusesBadUsageAndMissingEvents) {
  struct Case {
    const char* args;
    int code;
  } cases[] = {
      {"grid cards 1", 2},
      {"grid cards 1 --format doc", 2},
      {"grid cards --format csv", 2},
      {"grid tables --format csv", 2},
      {"grid events 3 --format csv", 2},
      {"grid board 1 --format csv", 2},
      {"grid board 1 51 --format csv", 2},
      {"grid names 1 --format csv --session 1", 2},
      {"grid cards 1 --format csv --out ''", 2},
      {"grid cards 2 --format csv", 1},
      {"grid board 1 1 --session 2 --format csv", 1},
  };
  // Exit code 2 is for bad usage: a missing or unknown format, a missing event or board, board 51,
  // --session on names, or an empty --out. Exit code 1 is for an event or session that does not
  // exist.
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(RunCli(t, c.args, out), c.code) << c.args << "\n" << out;
  }
}

}  // namespace
}  // namespace marvolt
