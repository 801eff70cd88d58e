// Movement library files: reading, listing, appending and deleting, the manuals, and the checks
// every movement must pass.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "setup/modMovements.h"
#include "setup/MovementFixtures.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;
using test::InstallStandardLibrary;
using test::WriteBytes;

class MovementFiles : public HomeTest {
 protected:
  void InstallStandard() { InstallStandardLibrary(); }
};

TEST(MovementTitle, SplitsReferenceFromDescription) {
  struct Case {
    std::string title, reference, description;
  } cases[] = {
      {"[M185] Prime plus", "M185", "Prime plus"},
      {"[M12]   spaced out  ", "M12", "spaced out"},
      {"[Open no close", "", "[Open no close"},
      {"  Plain title ", "", "Plain title"},
      {"x[A] not at the start", "", "x[A] not at the start"},
      {"[]Empty reference", "", "Empty reference"},
  };
  for (const Case& c : cases) {
    std::string reference = "junk", description;
    SplitMovementTitle(c.title, reference, description);
    EXPECT_EQ(reference, c.reference) << c.title;
    EXPECT_EQ(description, c.description) << c.title;
  }
}

TEST_F(MovementFiles, ListsEveryBlockWithItsHeaderAndTitle) {
  InstallStandard();
  const std::vector<MovementRow> rows = ListMovements(0, MovementFilter::Standard);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].index, 1);
  EXPECT_EQ(rows[0].players, 12);
  EXPECT_EQ(rows[0].tables, 3);
  EXPECT_EQ(rows[0].boards, 24);
  EXPECT_EQ(rows[0].boardsPerSet, 2);
  EXPECT_EQ(rows[0].rounds, 7);
  EXPECT_EQ(rows[0].type, "I-1");
  EXPECT_EQ(rows[0].standard, "Y");
  EXPECT_EQ(rows[0].reference, "T12");
  EXPECT_EQ(rows[0].description, "Twelve players three tables");
  // Two blank lines stand before the third block: it is still the third.
  EXPECT_EQ(rows[2].index, 3);
  EXPECT_EQ(rows[2].type, "I-4");
  EXPECT_EQ(rows[2].reference, "");
  EXPECT_EQ(rows[2].description, "Twenty players without reference");

  const auto twenty = ListMovements(20, MovementFilter::StandardClub);
  ASSERT_EQ(twenty.size(), 1u);
  EXPECT_EQ(twenty[0].index, 3);

  // The club file does not exist yet: it is created empty and lists nothing.
  EXPECT_TRUE(ListMovements(0, MovementFilter::Club).empty());
  EXPECT_TRUE(fs::exists(UserMovementsFile()));
  EXPECT_EQ(fs::file_size(UserMovementsFile()), 0u);
}

TEST_F(MovementFiles, ClubFileComesFromTheSettingAndFollowsTheStandardList) {
  InstallStandard();
  const fs::path club = t.home() / "club" / "Ours.txt";
  WriteSetting("KV", "ChangeData", "UserMovementsFile", club.string());
  fs::create_directories(club.parent_path());
  WriteBytes(club, "[Z1] Club one\r\n3,1,3,3,1,4\r\n1,2,3,4,1\r\n");
  const auto rows = ListMovements(0, MovementFilter::StandardClub);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].standard, "N");
  EXPECT_EQ(rows[3].index, 1);
  EXPECT_EQ(rows[3].reference, "Z1");
}

TEST_F(MovementFiles, ReadsTheCardsOfTheNthMovement) {
  InstallStandard();
  Movement m;
  ASSERT_EQ(ReadMoveFile(MovementFile::Standard, 1, m), "");
  EXPECT_EQ(m.title, "[T12] Twelve players three tables");
  EXPECT_EQ(m.Sets(), 12);
  // Round 5 at table 1: the second group of four, playing set 1 again.
  EXPECT_EQ(m.Seat(kSlotNorth, 5, 1), 5);
  EXPECT_EQ(m.Seat(kSlotSouth, 5, 1), 6);
  EXPECT_EQ(m.Seat(kSlotEast, 5, 1), 7);
  EXPECT_EQ(m.Seat(kSlotWest, 5, 1), 8);
  EXPECT_EQ(m.Seat(kSlotSet, 5, 1), 1);
  // Round 7 at table 3: group (3 - 1 + 6) mod 3 = 2, set (18 + 2) mod 12 + 1 = 9.
  EXPECT_EQ(m.Seat(kSlotNorth, 7, 3), 9);
  EXPECT_EQ(m.Seat(kSlotSet, 7, 3), 9);

  ASSERT_EQ(ReadMoveFile(MovementFile::Standard, 3, m), "");
  EXPECT_EQ(m.players, 20);
  EXPECT_EQ(ReadMoveFile(MovementFile::Standard, 4, m), kMovementNotFound);
  EXPECT_EQ(ReadMoveFile(MovementFile::Standard, 0, m), kMovementNotFound);
}

// A movement whose numbers break what an event can hold is refused by name, never read.
TEST_F(MovementFiles, MovementsBeyondTheLimitsAreRefused) {
  struct Case {
    std::string header, table, fragment;
  } cases[] = {
      {"3,30,4,1,1,8", "1,2,3,4,1", "number of tables 30"},
      {"3,1,4,1,46,8", "1,2,3,4,1", "number of rounds 46"},
      {"3,1,60,1,1,8", "1,2,3,4,1", "number of boards 60"},
      {"3,1,4,1,1,120", "1,2,3,4,1", "number of players 120"},
      {"5,1,4,1,1,8", "1,2,3,4,1", "type 5"},
      {"3,1,4,3,1,8", "1,2,3,4,1", "not a whole number of sets"},
      {"3,1,4,1,1,8", "1,2,3,9,1", "player 9 at table 1 round 1"},
      {"3,1,4,2,1,8", "1,2,3,4,3", "set 3 at table 1 round 1"},
      {"3,1,4,1,1,8", "1,2,3,300,1", "value 300"},
  };
  const fs::path file = t.home() / "bad.txt";
  for (const Case& c : cases) {
    WriteBytes(file, "[B1] Broken\r\n" + c.header + "\r\n" + c.table + "\r\n");
    Movement m;
    m.title = "untouched";
    const std::string message = ReadMoveFile(file, 1, m);
    EXPECT_EQ(message.rfind("Movement 1 ([B1] Broken) of " + file.string() + " cannot be used: ", 0), 0u) << message;
    EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    EXPECT_EQ(m.title, "untouched");
  }
}

// One pass over a file gives each movement exactly as reading it alone would: refused movements
// (by their header, by a value on a card, by a player beyond the movement) do not upset the ones
// after them.
TEST_F(MovementFiles, ReadingEveryMovementGivesWhatReadingEachGives) {
  const std::string blocks =
      "[A] good\r\n3,1,4,1,1,8\r\n1,2,3,4,1\r\n"
      "[B] too many boards\r\n3,2,60,1,1,8\r\n1,2,3,4,1\r\n5,6,7,8,2\r\n"
      "[C] a value too large\r\n3,2,4,1,1,8\r\n1,2,3,300,1\r\n5,6,7,8,1\r\n"
      "[D] a player beyond\r\n3,1,4,1,1,8\r\n1,2,3,9,1\r\n"
      "\r\n\r\n[E] good after blank lines\r\n3,2,4,1,1,8\r\n5,6,7,8,1\r\n1,2,3,4,1\r\n";
  const fs::path file = t.home() / "every.txt";
  WriteBytes(file, blocks);
  std::vector<std::string> problems;
  const int count = ReadEveryMovement(file, [&](int n, const std::string& problem, const Movement& m) {
    EXPECT_EQ(n, static_cast<int>(problems.size()) + 1);
    problems.push_back(problem);
    Movement alone;
    EXPECT_EQ(problem, ReadMoveFile(file, n, alone)) << n;
    if (problem.empty()) {
      EXPECT_EQ(m.title, alone.title) << n;
      EXPECT_EQ(m.MoveCard, alone.MoveCard) << n;
    }
  });
  EXPECT_EQ(count, 5);
  ASSERT_EQ(problems.size(), 5u);
  EXPECT_EQ(problems[0], "");
  EXPECT_NE(problems[1].find("number of boards 60"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("value 300"), std::string::npos) << problems[2];
  EXPECT_NE(problems[3].find("player 9"), std::string::npos) << problems[3];
  EXPECT_EQ(problems[4], "");

  // A block that breaks the format fails the pass after the movements before it.
  WriteBytes(file, blocks + "[F] broken\r\n3,1,4,1,1\r\n");
  int handed = 0;
  EXPECT_THROW(ReadEveryMovement(file, [&](int, const std::string&, const Movement&) { ++handed; }), MarvoltError);
  EXPECT_EQ(handed, 5);

  for (const char* empty : {"", "\r\n \r\n\t\r\n"}) {
    WriteBytes(file, empty);
    EXPECT_EQ(ReadEveryMovement(file, [&](int, const std::string&, const Movement&) { ADD_FAILURE(); }), 0);
  }
}

TEST_F(MovementFiles, MalformedFilesFailWithTheRowsReadSoFar) {
  InstallStandard();
  struct Case {
    std::string name, text;
    size_t rowsBefore;
  } cases[] = {
      {"header of five numbers", "[A] a\r\n3,1,4,1,1\r\n1,2,3,4,1\r\n", 0},
      {"words in the header", "[A] a\r\nthree,1,4,1,1,8\r\n1,2,3,4,1\r\n", 0},
      // Three tables announced, two given: the next block's title is taken as a table line and
      // its header as the title, so the block after is unreadable.
      {"table line missing",
       "[A] a\r\n3,3,4,1,1,8\r\n1,2,3,4,1\r\n5,6,7,8,1\r\n[B] b\r\n3,1,4,1,1,8\r\n1,2,3,4,1\r\n", 1},
      {"title without header", "[A] a\r\n3,1,4,1,1,8\r\n1,2,3,4,1\r\n\r\n[B] b\r\n", 1},
  };
  for (const Case& c : cases) {
    WriteBytes(UserMovementsFile(), c.text);
    std::vector<MovementRow> partial;
    try {
      ListMovements(0, MovementFilter::StandardClub, &partial);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const MarvoltError& e) {
      EXPECT_EQ(e.number(), ErrDamagedFile) << c.name;
      EXPECT_NE(std::string(e.what()).find(UserMovementsFile().string()), std::string::npos) << c.name;
    }
    EXPECT_EQ(partial.size(), 3 + c.rowsBefore) << c.name;
  }

  // A table line with too few numbers fails reading.
  WriteBytes(UserMovementsFile(), "[A] a\r\n3,1,4,1,2,8\r\n1,2,3,4,1,5,6,7\r\n");
  Movement m;
  EXPECT_THROW(ReadMoveFile(MovementFile::User, 1, m), MarvoltError);
}

TEST_F(MovementFiles, AppendThenDeleteRestoresBothFilesByteForByte) {
  // Earlier blocks written with other line ends and blank lines are copied untouched.
  const std::string club =
      "\r\n[U1] First club\r\n3,1,4,1,1,8\r\n1,2,3,4,1\r\n\r\n\r\n"
      "Second club no ref\r\n3,1,4,1,1,8\r\n5,6,7,8,1\r\n";
  const std::string manual = "[U1]\r\n\r\nFirst text\r\n[OTHER]\r\nOther text\nlast line without end";
  WriteBytes(UserMovementsFile(), club);
  WriteBytes(UserManualFile(), manual);

  Movement m;
  m.title = "[NEW] Added one";
  m.type = 4;
  m.tables = 2;
  m.boards = 2;
  m.boardsPerSet = 1;
  m.rounds = 2;
  m.players = 8;
  for (int r = 1; r <= 2; ++r)
    for (int t = 1; t <= 2; ++t) {
      for (int s = 1; s <= 4; ++s) m.Seat(s, r, t) = static_cast<uint8_t>(4 * (t - 1) + s);
      m.Seat(kSlotSet, r, t) = static_cast<uint8_t>(1 + (r + t) % 2);
    }
  AppendMovement(m);
  AddReference("NEW", "Line one\nLine two");
  EXPECT_EQ(ReadFileBytes(UserMovementsFile()),
            club + "\r\n[NEW] Added one\r\n4,2,2,1,2,8\r\n1,2,3,4,1,1,2,3,4,2\r\n5,6,7,8,2,5,6,7,8,1\r\n");

  const auto rows = ListMovementFile(MovementFile::User, 0);
  ASSERT_EQ(rows.size(), 3u);
  Movement back;
  ASSERT_EQ(ReadMoveFile(MovementFile::User, 3, back), "");
  EXPECT_EQ(back.Seat(kSlotSet, 2, 2), 1);
  EXPECT_EQ(back.Seat(kSlotWest, 2, 2), 8);
  EXPECT_EQ(DescribeMovement("NEW").status, 1);  // no standard manual yet
  WriteBytes(StandardManualFile(), "");
  EXPECT_EQ(DescribeMovement("NEW").text, "\r\nLine one\r\nLine two\r\n");

  ASSERT_TRUE(DeleteMovement(3));
  EXPECT_EQ(ReadFileBytes(UserMovementsFile()), club);
  // The manual's last line had no line end: the new section began on a line of its own, and that
  // line end stays when the section goes.
  EXPECT_EQ(ReadFileBytes(UserManualFile()), manual + "\r\n");
  // Each write had a temporary file of its own beside its target, gone once it was renamed: no
  // shared scratch file that a second writer could fill with the other file's text.
  EXPECT_FALSE(fs::exists(ReportsFolder() / "TempMoves.txt"));
  for (const auto& entry : fs::directory_iterator(UserManualFile().parent_path()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  EXPECT_FALSE(DeleteMovement(3));
}

TEST_F(MovementFiles, DeletingAMiddleMovementKeepsTheOthersAndTheirSections) {
  const std::string first = "[A] first\r\n3, 1,4,1,1, 8\r\n1,2,3,4,1\r\n";
  const std::string second = "\r\n[B] second\r\n3,1,4,1,1,8\r\n5,6,7,8,1\r\n";
  const std::string third = "\r\n[C] third\r\n3,1,4,1,1,8\r\n1,3,5,7,1\r\n";
  WriteBytes(UserMovementsFile(), first + second + third);
  WriteBytes(UserManualFile(), "[A]\r\na text\r\n[B]\r\nb text\r\nmore b\r\n[C]\r\nc text\r\nlast line\r\n");

  ASSERT_TRUE(DeleteMovement(2));
  // The earlier header is re-written in the plain comma form; everything after is copied.
  EXPECT_EQ(ReadFileBytes(UserMovementsFile()), "[A] first\r\n3,1,4,1,1,8\r\n1,2,3,4,1\r\n" + third);
  EXPECT_EQ(ReadFileBytes(UserManualFile()), "[A]\r\na text\r\n[C]\r\nc text\r\nlast line\r\n");
  const auto rows = ListMovementFile(MovementFile::User, 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].reference, "C");
  EXPECT_EQ(rows[1].index, 2);

  // Deleting the last movement leaves the first readable under its own index; its manual section
  // was the last one of the manual.
  ASSERT_TRUE(DeleteMovement(2));
  Movement m;
  ASSERT_EQ(ReadMoveFile(MovementFile::User, 1, m), "");
  EXPECT_EQ(m.Seat(kSlotWest, 1, 1), 4);
  EXPECT_EQ(ReadFileBytes(UserManualFile()), "[A]\r\na text\r\n");
  ASSERT_TRUE(DeleteMovement(1));
  EXPECT_EQ(ReadFileBytes(UserMovementsFile()), "");
}

TEST_F(MovementFiles, DescribeMovementLooksInTheStandardManualThenTheClubManual) {
  EXPECT_EQ(DescribeMovement("T12").status, 1);
  InstallStandard();
  WriteBytes(UserManualFile(), "[T12]\r\nclub copy\r\n[Z9]\r\nclub only\r\n");
  struct Case {
    std::string reference;
    int status;
    std::string text;
  } cases[] = {
      {"T12", 0, "\r\nTwelve players in three groups.\r\nCOMMENT:\r\nThis movement keeps\r\neach group together.\r\n"},
      {"P20", 0, "Prime copy for twenty.\r\n"},  // text after "]" on the heading is not description
      {"Z9", 0, "club only\r\n"},
      {"t12", 3, ""},  // case matters
      {"Q1", 3, ""},
      {"  ", 2, ""},
  };
  for (const Case& c : cases) {
    const MovementDescription d = DescribeMovement(c.reference);
    EXPECT_EQ(d.status, c.status) << c.reference;
    EXPECT_EQ(d.text, c.text) << c.reference;
  }
  EXPECT_EQ(DescribeMovementMessage(1), "No Move Manual found");
  EXPECT_EQ(DescribeMovementMessage(2), "No Movement Reference");
  EXPECT_EQ(DescribeMovementMessage(3), "No Description Found");
}

// A small movement built in place: tables x rounds, all seats given per table-round.
Movement SmallMovement(int tables, int rounds, int boards, int boardsPerSet, int players) {
  Movement m;
  m.type = 3;
  m.tables = tables;
  m.rounds = rounds;
  m.boards = boards;
  m.boardsPerSet = boardsPerSet;
  m.players = players;
  return m;
}
void Sit(Movement& m, int round, int table, std::array<int, 5> seats) {
  for (int s = 1; s <= 5; ++s) m.Seat(s, round, table) = static_cast<uint8_t>(seats[static_cast<size_t>(s - 1)]);
}

TEST(BoardPlays, BuiltRoundByRoundAndEmptySeatsAddNothing) {
  Movement m = SmallMovement(2, 2, 8, 4, 8);
  Sit(m, 1, 1, {1, 2, 3, 4, 1});
  Sit(m, 1, 2, {5, 6, 7, 0, 2});  // an empty seat: no play
  Sit(m, 2, 1, {5, 6, 7, 8, 1});
  Sit(m, 2, 2, {1, 2, 3, 4, 0});  // no set: no play
  BoardPlays plays;
  ASSERT_EQ(SetScoreArray(m, 11, plays), "");
  // Set 1 with lowest board 11 is boards 11 to 14.
  for (int b = 11; b <= 14; ++b) {
    ASSERT_EQ(plays[b].size(), 2u) << b;
    EXPECT_EQ(plays[b][0].North, 1);
    EXPECT_EQ(plays[b][1].West, 8);
  }
  for (int b : {10, 15, 16, 17, 18}) EXPECT_TRUE(plays[b].empty()) << b;
  EXPECT_EQ(CheckMovementBoards(m, 11, plays), "");
}

TEST(BoardPlays, TheTwentySixthPlayOfABoardIsRefused) {
  // 13 rounds at 2 tables, all on set 1 (boards 5 to 7): each board would be played 26 times, and
  // board 5 is the first to get its 26th play.
  Movement m = SmallMovement(2, 13, 3, 3, 8);
  for (int r = 1; r <= 13; ++r) {
    Sit(m, r, 1, {1, 2, 3, 4, 1});
    Sit(m, r, 2, {5, 6, 7, 8, 1});
  }
  BoardPlays plays;
  EXPECT_EQ(SetScoreArray(m, 5, plays), "Too many entries on board 5");
  m.rounds = 12;  // 24 plays fit
  EXPECT_EQ(SetScoreArray(m, 5, plays), "");
}

TEST(BoardPlays, APlayerMeetingASetTwiceIsNamedOnTheSetsFirstBoard) {
  // Set 2 of 4 boards is boards 5 to 8; player 3 sits at it in rounds 1 and 3.
  Movement m = SmallMovement(2, 3, 8, 4, 8);
  Sit(m, 1, 1, {1, 2, 3, 4, 2});
  Sit(m, 1, 2, {5, 6, 7, 8, 1});
  Sit(m, 2, 1, {1, 2, 3, 4, 1});
  Sit(m, 2, 2, {5, 6, 7, 8, 2});
  Sit(m, 3, 1, {8, 7, 6, 5, 0});
  Sit(m, 3, 2, {4, 1, 2, 3, 2});
  BoardPlays plays;
  ASSERT_EQ(SetScoreArray(m, 1, plays), "");
  // Board 5: plays {1,2,3,4}, {5,6,7,8}, {4,1,2,3}: 4 is the first number met again.
  EXPECT_EQ(CheckMovementBoards(m, 1, plays), "Duplicated Player Number 4 on Board 5");
  EXPECT_EQ(CheckBoard(plays[1]), "");
}

}  // namespace
}  // namespace marvolt
