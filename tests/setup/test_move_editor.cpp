// The movement editor and the library list: set labels, auto-numbering, storing cards with their
// problem texts, moving between cards, adding a movement to the club library, and the row actions.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "settings/modSettings.h"
#include "setup/MovementFixtures.h"
#include "setup/modMoveEditor.h"
#include "setup/modMovementCheck.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::InstallStandardLibrary;
using test::WriteBytes;

class MoveEditorTest : public test::HomeTest {
 protected:
  void SetUp() override {
    t.dialogs().onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
  }
  ScriptedDialogs& script() { return t.dialogs(); }

  // An editor on table card 1 of a header.
  static MoveEditor Editing(MoveHeader h) {
    MoveEditor e;
    e.header = h;
    EXPECT_EQ(e.SetupMoveCard(), "");
    return e;
  }
  // Types one round of the card in edit: N, S, E, W and the set label.
  static void TypeRound(MoveEditor& e, int round, std::array<std::string, 4> seats, const std::string& set) {
    for (int s = 1; s <= 4; ++s) e.SetCell(round, s, seats[static_cast<size_t>(s - 1)]);
    e.ChooseSet(round, set);
  }
  // Eight players, two tables, two rounds, two sets of one board: nobody plays a board twice.
  static MoveEditor EightPlayers() {
    MoveEditor e = Editing({4, 8, 2, 2, 1, 2});
    e.name = "[E8] Eight players typed in";
    e.description = "First line\n[not a heading]\nlast line";
    TypeRound(e, 1, {"1", "2", "3", "4"}, "1-1");
    TypeRound(e, 2, {"5", "7", "6", "8"}, "1-1");
    EXPECT_TRUE(e.NextTableCard());
    TypeRound(e, 1, {"5", "6", "7", "8"}, "2-2");
    TypeRound(e, 2, {"1", "3", "2", "4"}, "2-2");
    return e;
  }
  static std::vector<int> SetsOfCard(const MoveEditor& e) {
    std::vector<int> sets;
    for (const MoveCardRound& r : e.DisplayMoveCard().rounds) sets.push_back(SetOfLabel(r.set, e.header.boardsPerSet));
    return sets;
  }
};

TEST(SetLabels, ReadBothWaysInBoardRangesAndLetters) {
  struct Case {
    int set, sets, k;
    bool letters;
    std::string label;
  } cases[] = {
      {1, 6, 4, false, "1-4"},    {2, 6, 4, false, "5-8"},   {6, 6, 4, false, "21-24"},
      {1, 6, 4, true, "Set A"},   {6, 6, 4, true, "Set F"},  {26, 26, 1, true, "Set Z"},
      {27, 27, 1, true, "Set 27"}, {1, 27, 1, true, "Set 1"}, {3, 10, 1, false, "3-3"},
      {0, 6, 4, false, ""},       {0, 6, 4, true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetLabel(c.set, c.sets, c.k, c.letters), c.label) << c.set << " of " << c.sets;
    EXPECT_EQ(SetOfLabel(c.label, c.k), c.set) << c.label;
  }
  EXPECT_EQ(SetOfLabel("rubbish", 4), 0);
  EXPECT_EQ(SetLabelChoices(3, 2, false), (std::vector<std::string>{"", "1-2", "3-4", "5-6"}));
}

TEST_F(MoveEditorTest, TickingSetsRelabelsEveryRoundOfTheCard) {
  MoveEditor e = Editing({4, 24, 6, 6, 4, 6});
  e.ChooseSet(1, "1-4");
  std::vector<std::string> ranges, letters;
  for (const auto& r : e.DisplayMoveCard().rounds) ranges.push_back(r.set);
  e.setLetters = true;
  for (const auto& r : e.DisplayMoveCard().rounds) letters.push_back(r.set);
  EXPECT_EQ(ranges, (std::vector<std::string>{"1-4", "5-8", "9-12", "13-16", "17-20", "21-24"}));
  EXPECT_EQ(letters, (std::vector<std::string>{"Set A", "Set B", "Set C", "Set D", "Set E", "Set F"}));
  EXPECT_EQ(e.DisplayMoveCard().caption, "Table 1");
}

TEST_F(MoveEditorTest, ASetChosenForRoundOneFillsTheLaterRoundsWrapping) {
  MoveEditor e = Editing({3, 20, 5, 5, 2, 7});
  e.ChooseSet(1, "5-6");
  EXPECT_EQ(SetsOfCard(e), (std::vector<int>{3, 4, 5, 1, 2, 3, 4}));
  // A later round changes alone; the empty entry clears a round.
  e.ChooseSet(4, "1-2");
  e.ChooseSet(5, "");
  EXPECT_EQ(SetsOfCard(e), (std::vector<int>{3, 4, 5, 1, 0, 3, 4}));
}

TEST_F(MoveEditorTest, RoundOneNumbersFillTheirColumnUpDownOrCopied) {
  struct Case {
    AutoNumber ns, ew;
    int seat;
    std::string typed;
    std::vector<std::string> column;  // rounds 1 to 4 of the seat's column afterwards
    std::string problem;
  } cases[] = {
      {AutoNumber::Up, AutoNumber::None, 1, "11", {"11", "12", "1", "2"}, ""},
      {AutoNumber::Down, AutoNumber::None, 2, "2", {"2", "1", "12", "11"}, ""},
      {AutoNumber::Copy, AutoNumber::None, 1, "5", {"5", "5", "5", "5"}, ""},
      {AutoNumber::None, AutoNumber::Up, 4, " 12 ", {" 12 ", "1", "2", "3"}, ""},
      {AutoNumber::Up, AutoNumber::Down, 3, "1", {"1", "12", "11", "10"}, ""},  // E follows EW
      {AutoNumber::Up, AutoNumber::None, 3, "1", {"1", "", "", ""}, ""},        // EW has none
      {AutoNumber::Up, AutoNumber::Up, 1, "13", {"13", "", "", ""},
       "Invalid Player Number - must be between 1 and 12"},
      {AutoNumber::Up, AutoNumber::Up, 1, "x", {"x", "", "", ""}, "Invalid Player Number - must be between 1 and 12"},
      {AutoNumber::Up, AutoNumber::Up, 1, "", {"", "", "", ""}, ""},
  };
  for (const Case& c : cases) {
    MoveEditor e = Editing({3, 12, 3, 4, 2, 4});
    e.autoNS = c.ns;
    e.autoEW = c.ew;
    e.SetCell(1, c.seat, c.typed);
    EXPECT_EQ(e.LeaveRoundOneCell(c.seat), c.problem) << c.typed;
    std::vector<std::string> column;
    for (int r = 1; r <= 4; ++r) column.push_back(e.Cell(r, c.seat));
    EXPECT_EQ(column, c.column) << "seat " << c.seat << " typed " << c.typed;
  }
}

TEST_F(MoveEditorTest, SetTableCardsNeedsEveryChoiceAndAtMostFiftyBoards) {
  struct Case {
    MoveHeader h;
    std::string problem;
  } cases[] = {
      {{0, 12, 3, 4, 2, 4}, "Players/Tables/Boards/Sets/Rounds must be specified"},
      {{3, 12, 3, 4, 2, 0}, "Players/Tables/Boards/Sets/Rounds must be specified"},
      {{3, 52, 13, 13, 4, 13}, "Number of required Boards > 50"},
      {{3, 48, 12, 12, 4, 12}, ""},
      {{3, 100, 25, 50, 1, 45}, ""},
  };
  for (const Case& c : cases) {
    MoveEditor e;
    e.header = c.h;
    EXPECT_EQ(e.SetupMoveCard(), c.problem);
    EXPECT_EQ(e.Editing(), c.problem.empty());
  }
}

TEST_F(MoveEditorTest, StoringACardGivesTheFirstFailingRoundsProblem) {
  using Seats = std::array<std::string, 4>;
  struct Case {
    Seats round2;
    std::string problem;
  } cases[] = {
      {{"5", "6", "7", ""}, "Non-Numeric Player W at Table 1 Round 2"},
      {{"5", "6", "7", "abc"}, "Non-Numeric Player W abcat Table 1 Round 2"},
      {{"12345", "6", "7", "8"}, "Invalid Player N 12345at Table 1 Round 2"},
      {{"5", "0", "7", "8"}, "Invalid Player Number S 0at Table 1 Round 2"},
      {{"5", "6", "-3", "8"}, "Invalid Player Number E -3at Table 1 Round 2"},
      // A number above the players can never reach the card, nor can a fraction.
      {{"5", "6", "7", "13"}, "Too large Player Number W 13at Table 1 Round 2"},
      {{"5", "6", "2.5", "8"}, "Too large Player Number E 2.5at Table 1 Round 2"},
      {{"5", "999", "7", "8"}, "Too large Player Number S 999at Table 1 Round 2"},
      // The last failing seat names the problem.
      {{"", "6", "0", "8"}, "Invalid Player Number E 0at Table 1 Round 2"},
      {{"5", "6", "5", "8"}, "Duplicated Players 5/5 at Table 1 Row 2"},
      {{"5", "6", "7", "6"}, "Duplicated Players 6/6 at Table 1 Row 2"},
      {{" 5 ", "6", "7", "8"}, ""},
  };
  for (const Case& c : cases) {
    MoveEditor e = Editing({3, 12, 3, 3, 1, 3});
    TypeRound(e, 1, {"1", "2", "3", "4"}, "1-1");
    TypeRound(e, 2, c.round2, "2-2");
    TypeRound(e, 3, {"9", "10", "11", "12"}, "3-3");
    EXPECT_EQ(e.StoreMoveCard(), c.problem) << c.round2[0] << "," << c.round2[1] << "," << c.round2[2] << ","
                                            << c.round2[3];
    // Round 1 is stored whatever follows.
    EXPECT_EQ(e.Cards().Seat(kSlotWest, 1, 1), 4);
    EXPECT_EQ(e.Cards().Seat(kSlotSet, 1, 1), 1);
  }
  MoveEditor idle;
  EXPECT_EQ(idle.StoreMoveCard(), "Please set Movement Cards");
}

TEST_F(MoveEditorTest, ARefusedRoundKeepsWhatItHeldAndSoDoTheRoundsAfterIt) {
  MoveEditor e = Editing({3, 12, 3, 3, 1, 3});
  TypeRound(e, 1, {"1", "2", "3", "4"}, "1-1");
  TypeRound(e, 2, {"5", "6", "7", "8"}, "2-2");
  TypeRound(e, 3, {"9", "10", "11", "12"}, "3-3");
  ASSERT_EQ(e.StoreMoveCard(), "");
  TypeRound(e, 1, {"4", "3", "2", "1"}, "1-1");
  e.SetCell(2, 4, "");
  e.ChooseSet(2, "3-3");
  e.SetCell(3, 1, "12");
  EXPECT_EQ(e.StoreMoveCard(), "Non-Numeric Player W at Table 1 Round 2");
  const Movement& m = e.Cards();
  EXPECT_EQ(m.Seat(kSlotNorth, 1, 1), 4);  // stored before the problem
  for (auto [slot, held] : {std::pair{kSlotNorth, 5}, {kSlotWest, 8}, {kSlotSet, 2}})
    EXPECT_EQ(m.Seat(slot, 2, 1), held) << slot;
  EXPECT_EQ(m.Seat(kSlotNorth, 3, 1), 9);
}

TEST_F(MoveEditorTest, NextAndPreviousWrapRoundAndAskOnAProblem) {
  // Empty cells are refused: the question, and No stays.
  MoveEditor f = Editing({3, 12, 3, 3, 1, 1});
  script().Answer(Answer::No);
  EXPECT_FALSE(f.NextTableCard());
  EXPECT_EQ(f.Table(), 1);
  ASSERT_EQ(script().shown().size(), 1u);
  EXPECT_EQ(script().shown()[0].box.text, "Non-Numeric Player W at Table 1 Round 1. Move To Next Board?");
  EXPECT_EQ(script().shown()[0].box.defaultButton, Answer::No);
  script().Answer(Answer::Yes);
  EXPECT_TRUE(f.PreviousTableCard());
  EXPECT_EQ(f.Table(), 3);
  EXPECT_EQ(script().Texts().back(), "Non-Numeric Player W at Table 1 Round 1. Move To Previous Board?");
  script().Clear();
  TypeRound(f, 1, {"9", "10", "11", "12"}, "3-3");
  EXPECT_TRUE(f.NextTableCard());  // a clean card moves on without a word
  EXPECT_EQ(f.Table(), 1);
  EXPECT_TRUE(script().Texts().empty());
  // Back on table 3 its card shows what was stored.
  script().Answer(Answer::Yes);
  EXPECT_TRUE(f.PreviousTableCard());
  EXPECT_EQ(f.DisplayMoveCard().rounds[0].players, (std::array<std::string, 4>{"9", "10", "11", "12"}));
  EXPECT_EQ(f.DisplayMoveCard().rounds[0].set, "3-3");

  // Restart asks first; No keeps the cards.
  script().Answer(Answer::No).Answer(Answer::Yes);
  EXPECT_FALSE(f.Restart());
  EXPECT_TRUE(f.Editing());
  EXPECT_TRUE(f.Restart());
  EXPECT_FALSE(f.Editing());
  EXPECT_EQ(f.Cards().Seat(kSlotNorth, 1, 3), 0);
  EXPECT_EQ(script().Texts().back(), "Confirm you want to restart this new Movement?");
}

TEST_F(MoveEditorTest, AnAddedMovementReadsBackWithItsCardsAndManualSection) {
  MoveEditor e = EightPlayers();
  script().Answer(Answer::Yes);
  EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Added);
  EXPECT_EQ(script().Texts(),
            (std::vector<std::string>{"Confirm you want to add this Movement?", "User Movement has been added"}));

  const auto rows = ListLibraryMovements(0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(LibraryRowTexts(rows[0]),
            (std::vector<std::string>{" 8", "  1", "2", "I-4", "2", "2", "N", "E8", "Eight players typed in"}));
  Movement back;
  ASSERT_EQ(ReadMoveFile(MovementFile::User, 1, back), "");
  const Movement built = e.Built();
  for (int t = 1; t <= 2; ++t)
    for (int r = 1; r <= 2; ++r)
      for (int s = 1; s <= 5; ++s) EXPECT_EQ(back.Seat(s, r, t), built.Seat(s, r, t)) << t << r << s;
  EXPECT_EQ(back.Seat(kSlotEast, 2, 2), 2);
  EXPECT_EQ(back.Seat(kSlotSet, 2, 2), 2);
  // A line opening with "[" is indented, so the section keeps its last line.
  EXPECT_EQ(ReadFileBytes(UserManualFile()), "[E8]\r\n\r\nFirst line\r\n [not a heading]\r\nlast line\r\n");
  WriteBytes(StandardManualFile(), "");
  EXPECT_EQ(DescribeMovement("E8").text, "\r\nFirst line\r\n [not a heading]\r\nlast line\r\n");

  // Reading it into the editor again gives the same header, cards and description.
  MoveEditor again;
  ASSERT_EQ(again.LoadMovement(back, DescribeMovement("E8").text, {}), "");
  EXPECT_EQ(again.name, "[E8] Eight players typed in");
  EXPECT_EQ(again.description, "First line\n [not a heading]\nlast line\n");
  EXPECT_EQ(again.header.sets, 2);
  EXPECT_EQ(again.DisplayMoveCard().rounds[1].players, (std::array<std::string, 4>{"5", "7", "6", "8"}));
}

TEST_F(MoveEditorTest, AddingRefusesWhatAMovementMayNotHold) {
  // No name.
  {
    MoveEditor e = EightPlayers();
    e.name = "  ";
    EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Refused);
    EXPECT_EQ(script().Texts().back(), "Please set Movement name");
  }
  // No card set up.
  {
    MoveEditor e;
    e.name = "Nothing";
    EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Refused);
    EXPECT_EQ(script().Texts().back(), "Please set Movement Cards");
  }
  // Player 3 plays board 1 twice.
  {
    MoveEditor e = EightPlayers();
    TypeRound(e, 2, {"3", "5", "2", "4"}, "1-1");
    EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Refused);
    EXPECT_EQ(script().Texts().back(), "Duplicated Player Number 3 on Board 1");
  }
  // Two tables for thirteen rounds on one board: 26 plays.
  {
    MoveEditor e = Editing({3, 8, 2, 1, 1, 13});
    e.name = "Crowded";
    e.autoNS = e.autoEW = AutoNumber::Copy;
    for (int table = 1; table <= 2; ++table) {
      for (int s = 1; s <= 4; ++s) {
        e.SetCell(1, s, std::to_string(4 * (table - 1) + s));
        ASSERT_EQ(e.LeaveRoundOneCell(s), "");
      }
      e.ChooseSet(1, "1-1");
      if (table == 1) {
        ASSERT_TRUE(e.NextTableCard());
      }
    }
    EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Refused);
    EXPECT_EQ(script().Texts().back(), "Too many entries on board 1");
  }
  // A reference either manual already has for a movement of the libraries.
  InstallStandardLibrary();
  WriteBytes(UserManualFile(), "[C1]\r\n\r\nclub text\r\n");
  WriteBytes(UserMovementsFile(), "\r\n[C1] Club one\r\n3,2,2,1,1,8\r\n1,2,3,4,1\r\n5,6,7,8,2\r\n");
  for (const char* taken : {"[T12] Twelve again", "[C1] Club again"}) {
    MoveEditor e = EightPlayers();
    e.name = taken;
    EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Refused) << taken;
    EXPECT_EQ(script().Texts().back().rfind("Movement Reference [", 0), 0u) << script().Texts().back();
  }
  // Answering No adds nothing.
  MoveEditor e = EightPlayers();
  script().Answer(Answer::No);
  EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Declined);
  EXPECT_EQ(ListLibraryMovements(0).size(), 4u);  // the standard ones and C1
  EXPECT_EQ(ReadFileBytes(UserMovementsFile()), "\r\n[C1] Club one\r\n3,2,2,1,1,8\r\n1,2,3,4,1\r\n5,6,7,8,2\r\n");
}

// What the library check refuses is never added, with the check's own words.
TEST_F(MoveEditorTest, AddingRefusesWhatTheLibraryCheckRefuses) {
  // A round without a set on table 2: its boards are no longer played as often as the others,
  // which the check refuses; the add refuses it with the check's own words.
  {
    MoveEditor e = EightPlayers();
    TypeRound(e, 2, {"1", "3", "2", "4"}, "");
    EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Refused);
    EXPECT_EQ(script().Texts().back(), "boards are played from 1 to 2 times");
    EXPECT_EQ(script().Texts().back(), MeasureMovement(e.Built()).RequiredProblem());
  }
  EXPECT_FALSE(fs::exists(UserMovementsFile()));
  // Every set 0: the tables sit but nobody plays a board. Twelve players over an eight-player
  // card is refused too (its boards are then counted over players who never play).
  Movement m = EightPlayers().Built();
  for (int r = 1; r <= 2; ++r)
    for (int t = 1; t <= 2; ++t) m.Seat(kSlotSet, r, t) = 0;
  EXPECT_EQ(MeasureMovement(m).RequiredProblem(), "no board is played");
  m = EightPlayers().Built();
  m.players = 12;
  EXPECT_FALSE(MeasureMovement(m).RequiredProblem().empty());
}

// An add cut short between its two writes leaves the manual's section and no movement: the add
// made again replaces that section rather than refusing the reference, and adds the movement once.
TEST_F(MoveEditorTest, AnAddCutShortCanBeMadeAgain) {
  WriteBytes(UserManualFile(), "[E8]\r\n\r\nhalf done\r\n");
  MoveEditor e = EightPlayers();
  script().Answer(Answer::Yes);
  EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Added);
  EXPECT_EQ(ReadFileBytes(UserManualFile()), "[E8]\r\n\r\nFirst line\r\n [not a heading]\r\nlast line\r\n");
  EXPECT_EQ(ListLibraryMovements(0).size(), 1u);
  // Now the reference names a movement: a second add of it is refused.
  MoveEditor again = EightPlayers();
  EXPECT_EQ(AddNewUserMovement(again), AddOutcome::Refused);
  EXPECT_EQ(ListLibraryMovements(0).size(), 1u);
}

TEST_F(MoveEditorTest, AFailedWriteLeavesTheClubLibraryAsItWas) {
  const std::string club = "[A] first\r\n3,2,2,1,1,8\r\n1,2,3,4,1\r\n5,6,7,8,2\r\n";
  WriteBytes(UserMovementsFile(), club);
  WriteBytes(UserManualFile(), "[A]\r\n\r\na text\r\n");
  MoveEditor e = EightPlayers();
  // The movements file cannot be written (a file stands where its folder should be), after the
  // manual has taken the new section: the section goes again.
  const fs::path blocked = t.home() / "blocked";
  WriteBytes(blocked, "x");
  WriteSetting("KV", "ChangeData", "UserMovementsFile", (blocked / "KVUserMovements.txt").string());
  script().Answer(Answer::Yes);
  EXPECT_ANY_THROW(AddNewUserMovement(e));
  WriteSetting("KV", "ChangeData", "UserMovementsFile", "");
  EXPECT_EQ(ReadFileBytes(UserMovementsFile()), club);
  EXPECT_EQ(ReadFileBytes(UserManualFile()), "[A]\r\n\r\na text\r\n");
}

class LibraryRows : public MoveEditorTest {
 protected:
  void SetUp() override {
    MoveEditorTest::SetUp();
    InstallStandardLibrary();
    WriteBytes(UserMovementsFile(), kClub);
    WriteBytes(UserManualFile(), "[K1]\r\n\r\nfirst club\r\n[K2]\r\n\r\nsecond club\r\n");
    rows = ListLibraryMovements(0);
  }
  int RowOf(const std::string& reference) const {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].reference == reference) return static_cast<int>(i) + 1;
    return 0;
  }
  static constexpr const char* kClub =
      "[K1] First club\r\n4,2,2,1,2,8\r\n1,2,3,4,1,5,7,6,8,1\r\n5,6,7,8,2,1,3,2,4,2\r\n"
      "\r\n[K2] Second club\r\n4,2,2,1,2,8\r\n1,2,3,4,1,5,7,6,8,1\r\n5,6,7,8,2,1,3,2,4,2\r\n";
  std::vector<MovementRow> rows;
};

TEST_F(LibraryRows, RowActionsNeedARowAndASelection) {
  EXPECT_EQ(RowActionProblem({}, 1), "Movements File empty");
  EXPECT_EQ(RowActionProblem(rows, 0), "Please select a Movement");
  EXPECT_EQ(RowActionProblem(rows, static_cast<int>(rows.size()) + 1), "Please select a Movement");
  EXPECT_EQ(RowActionProblem(rows, 1), "");
  MoveEditor e;
  EXPECT_FALSE(EditLibraryMovement(e, rows, 0));
  EXPECT_EQ(DeleteLibraryMovement({}, 1), DeleteOutcome::Refused);
  EXPECT_EQ(script().Texts(), (std::vector<std::string>{"Please select a Movement", "Movements File empty"}));
  // The filter keeps one number of players.
  EXPECT_EQ(ListLibraryMovements(8).size(), 3u);  // the crowded standard one and both club ones
}

TEST_F(LibraryRows, AnEditedClubMovementIsTheOneDeletedAfterTheAdd) {
  MoveEditor e;
  script().Answer(Answer::Yes);
  ASSERT_TRUE(EditLibraryMovement(e, rows, RowOf("K1")));
  EXPECT_EQ(e.name, "[K1] First club");
  EXPECT_EQ(e.description, "first club\n");
  EXPECT_EQ(e.header.players, 8);
  EXPECT_EQ(e.header.sets, 2);
  EXPECT_EQ(e.DisplayMoveCard().rounds[1].players, (std::array<std::string, 4>{"5", "7", "6", "8"}));
  // Saved under a new reference; meanwhile the list shows another row selected.
  e.name = "[K3] First club, mended";
  script().Answer(Answer::Yes).Answer(Answer::Yes);
  EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Added);
  EXPECT_EQ(script().Texts().back(), "Delete previously retrieved movement (First club) ?");
  std::vector<std::string> left;
  for (const MovementRow& r : ListMovementFile(MovementFile::User, 0)) left.push_back(r.reference);
  EXPECT_EQ(left, (std::vector<std::string>{"K2", "K3"}));
  EXPECT_EQ(DescribeMovement("K1").status, 3);
  EXPECT_EQ(DescribeMovement("K2").text, "\r\nsecond club\r\n");

  // A standard movement edited is saved as a club movement, nothing being offered for deletion;
  // this test library's first standard movement repeats partnerships, which the library check
  // refuses, so its copy is refused with the check's words before any question.
  script().Clear();
  script().Answer(Answer::Yes);
  ASSERT_TRUE(EditLibraryMovement(e, ListLibraryMovements(0), 1));
  e.name = "[T13] Twelve players, club copy";
  script().Clear();
  EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Refused);
  EXPECT_EQ(script().Texts(), (std::vector<std::string>{"6 partnerships are played more than once"}));
}

TEST_F(LibraryRows, TheEditedMovementIsNotDeletedWhenTheFileNoLongerHoldsIt) {
  MoveEditor e;
  script().Answer(Answer::Yes);
  ASSERT_TRUE(EditLibraryMovement(e, rows, RowOf("K1")));
  e.name = "[K3] Copy";
  // Movement 1 of the club file is now another one.
  WriteBytes(UserMovementsFile(), std::string(kClub).substr(std::string(kClub).find("[K2]")));
  script().Answer(Answer::Yes).Answer(Answer::Yes);
  EXPECT_EQ(AddNewUserMovement(e), AddOutcome::Added);
  EXPECT_EQ(script().Texts().back(), "Movement Not Found");
  EXPECT_EQ(ListMovementFile(MovementFile::User, 0).size(), 2u);
}

TEST_F(LibraryRows, EditingRefusesAMovementBeyondTheEditorsChoices) {
  struct Case {
    std::string block, message;
  } cases[] = {
      {"Wide sets\r\n3,2,30,30,1,8\r\n1,2,3,4,1\r\n5,6,7,8,1\r\n",
       "This movement has 30 boards per set; the editor allows at most 24"},
      {"One table\r\n3,1,2,1,2,4\r\n1,2,3,4,1,1,3,2,4,2\r\n", "This movement has 4 players; the editor needs at least 8"},
  };
  for (const Case& c : cases) {
    WriteBytes(UserMovementsFile(), c.block);
    MoveEditor e;
    script().Answer(Answer::Yes);
    EXPECT_FALSE(EditLibraryMovement(e, ListMovementFile(MovementFile::User, 0), 1));
    EXPECT_EQ(script().Texts().back(), c.message);
    EXPECT_FALSE(e.Editing());
  }
}

TEST_F(LibraryRows, DeletingRefusesStandardMovementsAndAsksFirst) {
  EXPECT_EQ(DeleteLibraryMovement(rows, RowOf("T12")), DeleteOutcome::Refused);
  script().Answer(Answer::No);
  EXPECT_EQ(DeleteLibraryMovement(rows, RowOf("K1")), DeleteOutcome::Declined);
  EXPECT_EQ(script().Texts(), (std::vector<std::string>{"Supplied System Movement may not be deleted",
                                                        "Confirm you want to delete this Movement?"}));
  EXPECT_EQ(script().shown().back().box.defaultButton, Answer::No);
  script().Answer(Answer::Yes).Answer(Answer::Yes);
  EXPECT_EQ(DeleteLibraryMovement(rows, RowOf("K2")), DeleteOutcome::Deleted);
  // The list was not refilled: its row for K1 still points at movement 1, which is still K1.
  EXPECT_EQ(DeleteLibraryMovement(rows, RowOf("K1")), DeleteOutcome::Deleted);
  EXPECT_EQ(ReadFileBytes(UserMovementsFile()), "");
  EXPECT_EQ(ReadFileBytes(UserManualFile()), "");
  // A stale row whose movement has gone deletes nothing.
  WriteBytes(UserMovementsFile(), std::string(kClub).substr(std::string(kClub).find("[K2]")));
  script().Answer(Answer::Yes);
  EXPECT_EQ(DeleteLibraryMovement(rows, RowOf("K1")), DeleteOutcome::Refused);
  EXPECT_EQ(script().Texts().back(), "Movement Not Found");
  EXPECT_EQ(ListMovementFile(MovementFile::User, 0).size(), 1u);
}

TEST_F(LibraryRows, DescriptionsAndTableCardsGoToTheViewerAndThePrinter) {
  RecordingViewer viewer;
  SetViewer(&viewer);
  PrintMovementDescription(rows, RowOf("T12"));
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(viewer.shown[0].kind, "text");
  EXPECT_EQ(viewer.shown[0].file, ReportsFolder() / "MoveText.doc");
  EXPECT_EQ(ReadFileBytes(viewer.shown[0].file), DescribeMovement("T12").text);
  PrintMovementDescription(rows, RowOf(""));  // no reference
  PrintMovementDescription(rows, RowOf("C8"));  // not in the manual
  fs::remove(StandardManualFile());
  PrintMovementDescription(rows, RowOf("T12"));
  EXPECT_EQ(script().Texts(), (std::vector<std::string>{"No Movement Reference", "No Description Found",
                                                        "No Move Manual found"}));
  EXPECT_EQ(viewer.shown.size(), 1u);
  SetViewer(nullptr);

  // The printer chosen in the print dialog is for the cards only.
  struct ChoosingPrinter : RecordingPrinting {
    PrintOutcome PrintPages(const TextPages& pages, const TextLayout& layout, const std::string& title) override {
      current = "Other";
      return RecordingPrinting::PrintPages(pages, layout, title);
    }
  } printer;
  printer.printers = {"Recording Printer", "Other"};
  SetPrinting(&printer);
  script().Answer(Answer::Yes);
  LinePrintTableCards(rows, RowOf("K1"));
  SetPrinting(nullptr);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].pages.size(), 2u);  // one card a table
  EXPECT_EQ(printer.current, "Recording Printer");
  EXPECT_EQ(script().Texts().back(), "Print the selected Movement Table Cards on the LinePrinter?");
}

TEST_F(LibraryRows, ThePrintedListCentresItsFirstSixColumns) {
  const FlexTable t = MovementsListFlex(rows);
  EXPECT_EQ(t.title, "Movements List");
  EXPECT_EQ(t.GridFileName, "Movements");
  EXPECT_EQ(t.Rows(), 2 + static_cast<int>(rows.size()));
  EXPECT_EQ(t.Text(1, 0), "Player");
  EXPECT_EQ(t.Text(2, 1), "  1");
  for (int col = 0; col < 9; ++col)
    EXPECT_EQ(t.Cell(2, col).align, col < 6 ? FlexAlign::Centre : FlexAlign::Left) << col;
}

}  // namespace
}  // namespace marvolt
