// Choosing an event's movement: the Prime generator, library movements fitted to the choice, the
// arrow switch, the messages that stop OK, the table cards, and what OK stores.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/environment.h"
#include "platform/files.h"
#include "settings/modSettings.h"
#include "setup/modSelectMovement.h"
#include "shell/modEvents.h"
#include "setup/MovementFixtures.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;
using test::InstallStandardLibrary;
using test::WriteBytes;

class SelectMovement : public HomeTest {
 protected:
  void SetUp() override { InstallStandardLibrary(); }
  // Event n as the event list would create it, saved.
  void NewEvent(int n) {
    EventRecord& e = Events(n);
    e = EventRecord{};
    e.EventNo = static_cast<int16_t>(n);
    e.EventKind = kKindNew;
    e.EventName = "Event " + std::to_string(n);
    ASSERT_TRUE(BackupEvent(n));
  }
  static MovementChoice Choice(int players, int boards, int low, int rounds, std::string arrow = "None",
                               bool primeSwitch = false) {
    MovementChoice c;
    c.players = players;
    c.boards = boards;
    c.lowBoard = low;
    c.rounds = rounds;
    c.arrowSwitch = std::move(arrow);
    c.primeSwitch = primeSwitch;
    return c;
  }
  std::string Build(int players, MovementFilter filter, int row, const MovementChoice& c, BuiltMovement& b) {
    return SetMovement(ListSelectMovements(players, filter), row, c, b);
  }
};

TEST_F(SelectMovement, PrimeEntryStandsFirstWhateverTheFilter) {
  for (MovementFilter f : {MovementFilter::Standard, MovementFilter::StandardClub, MovementFilter::Club}) {
    const auto rows = ListSelectMovements(20, f);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows[0].prime);
    EXPECT_EQ(rows[0].reference, "M185");
    EXPECT_EQ(rows[0].description, "Prime plus. N stay, S up 1, E up 2, W down 2 each round");
    EXPECT_EQ(rows[0].type, "I-4");
    EXPECT_EQ(rows[0].index, 0);
  }
  EXPECT_EQ(ListSelectMovements(20, MovementFilter::Standard).size(), 2u);
  EXPECT_TRUE(ListSelectMovements(24, MovementFilter::Standard).empty());
  for (int players : {20, 28, 44, 52, 68, 76, 92}) EXPECT_TRUE(IsPrimePlayers(players)) << players;
  for (int players : {12, 16, 24, 36, 100}) EXPECT_FALSE(IsPrimePlayers(players)) << players;
}

TEST_F(SelectMovement, PresetsOfARowClick) {
  struct Case {
    int players, boards, rounds;
  } prime[] = {{20, 25, 5}, {28, 28, 7}, {44, 22, 11}, {52, 26, 13}, {92, 46, 13}};
  for (const Case& c : prime) {
    const MovementPreset p = PresetMove(PrimeRow(c.players));
    EXPECT_EQ(p.boards, c.boards) << c.players;
    EXPECT_EQ(p.rounds, c.rounds) << c.players;
    EXPECT_EQ(p.winners, 4);
    EXPECT_EQ(p.lowBoard, 1);
    EXPECT_TRUE(p.primeSwitchAvailable);
  }
  const auto rows = ListSelectMovements(12, MovementFilter::Standard);
  const MovementPreset p = PresetMove(rows[0]);
  EXPECT_EQ(p.boards, 24);
  EXPECT_EQ(p.rounds, 7);
  EXPECT_EQ(p.winners, 1);
  EXPECT_FALSE(p.primeSwitchAvailable);
}

TEST_F(SelectMovement, PrimeMovementSeatsAndBoards) {
  BuiltMovement b;
  ASSERT_EQ(Build(20, MovementFilter::Standard, 1, Choice(20, 25, 1, 5), b), "");
  EXPECT_EQ(b.move.tables, 5);
  EXPECT_EQ(b.move.boardsPerSet, 5);
  EXPECT_EQ(b.winners, 4);
  // Round 2 at table 1: North 1, South 10, East 14, West 18, boards 6 to 10.
  EXPECT_EQ(b.move.Seat(kSlotNorth, 2, 1), 1);
  EXPECT_EQ(b.move.Seat(kSlotSouth, 2, 1), 10);
  EXPECT_EQ(b.move.Seat(kSlotEast, 2, 1), 14);
  EXPECT_EQ(b.move.Seat(kSlotWest, 2, 1), 18);
  EXPECT_EQ(b.move.Seat(kSlotSet, 2, 1), 2);
  for (int board = 6; board <= 10; ++board) {
    // Every set is played once a round: 5 plays, the second one being table 1 of round 2.
    ASSERT_EQ(b.plays[board].size(), 5u);
    EXPECT_EQ(b.plays[board][1].South, 10);
  }
}

TEST_F(SelectMovement, PrimeSwitchKeepsEachTableForTwoRounds) {
  BuiltMovement b;
  ASSERT_EQ(Build(20, MovementFilter::Standard, 1, Choice(20, 20, 1, 10, "None", true), b), "");
  EXPECT_EQ(b.move.boardsPerSet, 2);
  for (int t = 1; t <= 5; ++t) {
    EXPECT_EQ(b.move.Seat(kSlotNorth, 2, t), b.move.Seat(kSlotNorth, 1, t)) << t;
    EXPECT_EQ(b.move.Seat(kSlotSouth, 2, t), b.move.Seat(kSlotEast, 1, t)) << t;
    EXPECT_EQ(b.move.Seat(kSlotEast, 2, t), b.move.Seat(kSlotSouth, 1, t)) << t;
    EXPECT_EQ(b.move.Seat(kSlotWest, 2, t), b.move.Seat(kSlotWest, 1, t)) << t;
  }
  // Table 1 plays boards 1~2 in round 1 and 3~4 in round 2.
  EXPECT_EQ(b.move.Seat(kSlotSet, 1, 1), 1);
  EXPECT_EQ(b.move.Seat(kSlotSet, 2, 1), 2);
  // Set 2 comes to table 1 in round 2, then to tables 5, 4, 3 and 2 in rounds 4, 6, 8 and 10.
  ASSERT_EQ(b.plays[3].size(), 5u);
  EXPECT_EQ(b.plays[3][0].North, 1);
  EXPECT_EQ(b.plays[3][0].South, 11);
  EXPECT_EQ(b.plays[3][4].North, 2);
}

TEST_F(SelectMovement, MessagesThatStopOK) {
  WriteBytes(UserMovementsFile(), "[Z12] Club twelve\r\n3,1,4,1,1,12\r\n1,2,3,4,1\r\n");
  struct Case {
    std::string name;
    int players;
    MovementFilter filter;
    int row;
    MovementChoice choice;
    std::string message;
  } cases[] = {
      {"empty list", 24, MovementFilter::Standard, 0, Choice(24, 24, 1, 7), "No Movements for Number of Tables"},
      {"no row", 12, MovementFilter::Standard, 0, Choice(12, 24, 1, 7), "Please select Movement"},
      {"library without boards", 12, MovementFilter::Standard, 1, Choice(12, 0, 1, 7),
       "Please Specify Teams/Boards/Rounds"},
      {"prime without rounds", 20, MovementFilter::Standard, 1, Choice(20, 25, 1, 0),
       "Please Specify Tables/Boards/Rounds"},
      {"boards not a multiple of the sets", 12, MovementFilter::Standard, 1, Choice(12, 10, 1, 7),
       "Please set valid Number of Boards 12 24 36 48 "},
      {"low board too high", 12, MovementFilter::Standard, 1, Choice(12, 12, 40, 7),
       "Lowest Board + Number of Boards too large"},
      {"more rounds than the movement", 12, MovementFilter::Standard, 1, Choice(12, 24, 1, 9),
       "Max Rounds in movement is 7"},
      {"prime boards", 20, MovementFilter::Standard, 1, Choice(20, 24, 1, 5), "Boards not multiple of Tables"},
      {"prime low board", 20, MovementFilter::Standard, 1, Choice(20, 25, 27, 5), "Lowest Board + Board too large"},
      {"prime switch odd", 20, MovementFilter::Standard, 1, Choice(20, 25, 1, 10, "None", true),
       "Boards/Tables must be an even number in Prime Switch Movement"},
      // Round 6 brings table 1 back to set 1, and North 1 with it.
      {"prime rounds beyond tables", 20, MovementFilter::Standard, 1, Choice(20, 25, 1, 6),
       "Duplicated Player Number 1 on Board 1"},
      {"too many entries", 8, MovementFilter::Standard, 1, Choice(8, 3, 1, 13), "Too many entries on board 1"},
      {"club movement", 12, MovementFilter::StandardClub, 2, Choice(12, 4, 1, 2), "Max Rounds in movement is 1"},
  };
  for (const Case& c : cases) {
    BuiltMovement b;
    EXPECT_EQ(Build(c.players, c.filter, c.row, c.choice, b), c.message) << c.name;
    EXPECT_EQ(b.move.tables, 0) << c.name;  // the choice is cleared
  }

  // A row whose movement has gone from its file.
  auto rows = ListSelectMovements(12, MovementFilter::Standard);
  rows[0].index = 9;
  BuiltMovement b;
  EXPECT_EQ(SetMovement(rows, 1, Choice(12, 24, 1, 7), b), "Movement Not Found");
}

TEST_F(SelectMovement, LibraryBoardsScaleWithTheChosenNumber) {
  BuiltMovement b;
  // 24 boards in 12 sets played as 12 boards: one board a set, set s is board s + 4 from board 5.
  ASSERT_EQ(Build(12, MovementFilter::Standard, 1, Choice(12, 12, 5, 7), b), "");
  EXPECT_EQ(b.move.boardsPerSet, 1);
  EXPECT_EQ(b.move.boards, 12);
  EXPECT_EQ(b.move.Seat(kSlotSet, 5, 1), 1);
  // Set 1 is played at table 1 in rounds 1 and 5, by groups 1-4 and 5-8.
  ASSERT_EQ(b.plays[5].size(), 2u);
  EXPECT_EQ(b.plays[5][1].North, 5);
  EXPECT_TRUE(b.plays[4].empty());
  EXPECT_TRUE(b.plays[17].empty());
  ASSERT_EQ(Build(12, MovementFilter::Standard, 1, Choice(12, 36, 1, 7), b), "");
  EXPECT_EQ(b.move.boardsPerSet, 3);
  EXPECT_EQ(b.plays[36].size(), 1u);  // set 12: round 4 at table 3 only
}

TEST(ArrowSwitchRounds, ExchangesTheLinesInTheNamedRounds) {
  struct Case {
    std::string choice;
    int rounds;
    std::vector<int> switched;
  } cases[] = {
      {"None", 7, {}},
      {"Last Round", 7, {7}},
      {"Last 2 Rounds", 7, {6, 7}},
      {"Last 7 Rounds", 5, {1, 2, 3, 4, 5}},
      {"First Round", 7, {1}},
      {"First 3 Rounds", 7, {1, 2, 3}},
      {"First 3 Rounds", 2, {1, 2}},
  };
  for (const Case& c : cases) {
    Movement m;
    m.tables = 2;
    m.rounds = c.rounds;
    for (int r = 1; r <= c.rounds; ++r)
      for (int t = 1; t <= 2; ++t)
        for (int s = 1; s <= 5; ++s) m.Seat(s, r, t) = static_cast<uint8_t>(10 * s + t);
    ASSERT_TRUE(ArrowSwitch(m, c.choice));
    for (int r = 1; r <= c.rounds; ++r) {
      const bool on = std::find(c.switched.begin(), c.switched.end(), r) != c.switched.end();
      for (int t = 1; t <= 2; ++t) {
        // North moves to East, South to West, East to North, West to South; the set stays.
        EXPECT_EQ(m.Seat(kSlotEast, r, t), on ? 10 + t : 30 + t) << c.choice << " round " << r;
        EXPECT_EQ(m.Seat(kSlotWest, r, t), on ? 20 + t : 40 + t) << c.choice << " round " << r;
        EXPECT_EQ(m.Seat(kSlotNorth, r, t), on ? 30 + t : 10 + t) << c.choice << " round " << r;
        EXPECT_EQ(m.Seat(kSlotSouth, r, t), on ? 40 + t : 20 + t) << c.choice << " round " << r;
        EXPECT_EQ(m.Seat(kSlotSet, r, t), 50 + t);
      }
    }
  }
  Movement m;
  EXPECT_FALSE(ArrowSwitch(m, "Last 8 Rounds"));
}

TEST_F(SelectMovement, LibrarySwitchCountsFromTheMovementsOwnLastRound) {
  BuiltMovement full, cut, switched;
  ASSERT_EQ(Build(12, MovementFilter::Standard, 1, Choice(12, 24, 1, 7, "Last Round"), switched), "");
  // Round 7 at table 1 holds group 1 (players 1-4): North is now the old East.
  EXPECT_EQ(switched.move.Seat(kSlotNorth, 7, 1), 3);
  EXPECT_EQ(switched.move.Seat(kSlotEast, 7, 1), 1);
  EXPECT_EQ(switched.move.Seat(kSlotNorth, 6, 1), 9);

  ASSERT_EQ(Build(12, MovementFilter::Standard, 1, Choice(12, 24, 1, 5), full), "");
  ASSERT_EQ(Build(12, MovementFilter::Standard, 1, Choice(12, 24, 1, 5, "Last Round"), cut), "");
  EXPECT_EQ(cut.move.rounds, 5);
  EXPECT_EQ(cut.move.MoveCard, full.move.MoveCard);
}

TEST_F(SelectMovement, MovesBetweenRoundsAndTableCards) {
  BuiltMovement b;
  ASSERT_EQ(Build(20, MovementFilter::Standard, 1, Choice(20, 25, 1, 5), b), "");
  Destinations d;
  ASSERT_EQ(SetMoveDetails(b.move, d), MoveRegularity::Regular);
  EXPECT_TRUE(d[1][kSlotNorth].remain);
  EXPECT_EQ(d[1][kSlotSouth].text, "2S");
  EXPECT_EQ(d[1][kSlotEast].text, "3E");
  EXPECT_EQ(d[1][kSlotWest].text, "4W");
  EXPECT_EQ(d[5][kSlotSouth].text, "1S");

  const std::vector<std::string> lines = SplitTextLines(MoveCardsText(b.move, 20, 1));
  std::string dashes;
  for (int i = 0; i < 25; ++i) dashes += "\u2014";
  const std::string gap(8 + 4, ' ');
  // Four cards across, each 33 characters wide and 4 spaces apart; then the fifth card alone.
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], dashes + gap + dashes + gap + dashes + gap + dashes);
  EXPECT_EQ(lines[1].substr(0, 37 + 32), "20 Player Individual     Table 1 " + std::string(4, ' ') +
                                               "20 Player Individual     Table 2");
  EXPECT_EQ(lines[2].substr(0, 26), " Rd   N   S   E   W    Set");
  EXPECT_EQ(lines[3].substr(0, 26), "  1   1   6  11  16   1~ 5");
  EXPECT_EQ(lines[4].substr(0, 26), "  2   1  10  14  18   6~10");
  EXPECT_EQ(lines[8].substr(0, 33), " N remain" + std::string(24, ' '));
  EXPECT_EQ(lines[9].substr(0, 33), " S goto 2S" + std::string(23, ' '));
  EXPECT_EQ(lines[12], dashes + gap + dashes + gap + dashes + gap + dashes);
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], "");
  EXPECT_EQ(lines[15], dashes);
  EXPECT_EQ(lines[16], "20 Player Individual     Table 5");

  // Without frames (HTML), the first line is the heading.
  EXPECT_EQ(SplitTextLines(MoveCardsText(b.move, 20, 1, false))[0].substr(0, 32), "20 Player Individual     Table 1");
}

TEST(MoveDetails, ExchangesAndIrregularMovements) {
  auto movement = [](std::vector<std::array<std::array<int, 5>, 2>> rounds) {
    Movement m;
    m.tables = 2;
    m.rounds = static_cast<int>(rounds.size());
    m.boards = 2;
    m.boardsPerSet = 1;
    for (int r = 1; r <= m.rounds; ++r)
      for (int t = 1; t <= 2; ++t)
        for (int s = 1; s <= 5; ++s)
          m.Seat(s, r, t) = static_cast<uint8_t>(rounds[static_cast<size_t>(r - 1)][static_cast<size_t>(t - 1)]
                                                       [static_cast<size_t>(s - 1)]);
    return m;
  };
  // Round 1 to 2: North and East stay, South and West cross to the other table. Round 3 follows
  // the same path except that table 1's North and South have exchanged.
  Movement m = movement({{{{1, 2, 3, 4, 1}, {5, 6, 7, 8, 2}}},
                         {{{1, 6, 3, 8, 2}, {5, 2, 7, 4, 1}}},
                         {{{2, 1, 3, 4, 1}, {5, 6, 7, 8, 2}}}});
  Destinations d;
  EXPECT_EQ(SetMoveDetails(m, d), MoveRegularity::RegularUpToExchanges);
  EXPECT_EQ(d[1][kSlotNorth].text, "1");
  EXPECT_EQ(d[1][kSlotSouth].text, "2");
  EXPECT_FALSE(d[1][kSlotNorth].remain);

  m.Seat(kSlotNorth, 3, 1) = 1;
  m.Seat(kSlotSouth, 3, 1) = 2;
  EXPECT_EQ(SetMoveDetails(m, d), MoveRegularity::Regular);
  EXPECT_EQ(d[2][kSlotWest].text, "1W");

  // East of table 1 crossing to North of table 2 is no exchange.
  m.Seat(kSlotEast, 3, 1) = 5;
  m.Seat(kSlotNorth, 3, 2) = 3;
  EXPECT_EQ(SetMoveDetails(m, d), MoveRegularity::Irregular);
  EXPECT_TRUE(d[1][kSlotNorth].text.empty());
  const std::string cards = MoveCardsText(m, 8, 1);
  EXPECT_EQ(cards.find("goto"), std::string::npos);
  EXPECT_EQ(cards.find("remain"), std::string::npos);
}

// 13 players at 3 tables: everybody moves one place on each round along N, S, E, W of table 1,
// then table 2, table 3 and the sit-out, back to North of table 1. The player at West of table 3
// sits out the next round and then comes in at North of table 1.
TEST(MoveDetails, TheSeatBeforeTheSitOutGoesWhereItsPlayerComesBack) {
  Movement m;
  m.tables = 3;
  m.rounds = 4;
  m.boards = 12;
  m.boardsPerSet = 1;
  m.players = 13;
  for (int r = 1; r <= 4; ++r)
    for (int t = 1; t <= 3; ++t) {
      for (int s = kSlotNorth; s <= kSlotWest; ++s) {
        const int place = 4 * (t - 1) + s;  // 1..12; 13 is the sit-out
        m.Seat(s, r, t) = static_cast<uint8_t>((place - 1 - (r - 1) + 13) % 13 + 1);
      }
      m.Seat(kSlotSet, r, t) = static_cast<uint8_t>(4 * (t - 1) + r);
    }
  Destinations d;
  ASSERT_EQ(SetMoveDetails(m, d), MoveRegularity::Regular);
  EXPECT_EQ(d[1][kSlotNorth].text, "1S");
  EXPECT_EQ(d[2][kSlotWest].text, "3N");
  EXPECT_EQ(d[3][kSlotWest].text, "1N (after Sitout)");
  EXPECT_FALSE(d[3][kSlotWest].remain);
  const std::string cards = MoveCardsText(m, 13, 1);
  EXPECT_NE(cards.find(" W goto 1N (after Sitout)\r\n"), std::string::npos) << cards;

  // A player who sits out and comes back somewhere else breaks the path.
  std::swap(m.Seat(kSlotNorth, 4, 1), m.Seat(kSlotNorth, 4, 2));
  EXPECT_EQ(SetMoveDetails(m, d), MoveRegularity::Irregular);
}

TEST_F(SelectMovement, DescriptionBoxJoinsTheCommentIntoOneParagraph) {
  EXPECT_EQ(MovementDescriptionText("T12"),
            "\nTwelve players in three groups.\nCOMMENT:\nThis movement keeps each group together. ");
  EXPECT_EQ(ReadFileBytes(ReportsFolder() / "MoveText.doc"),
            "\r\nTwelve players in three groups.\r\nCOMMENT:\r\nThis movement keeps\r\neach group together.\r\n");
  EXPECT_EQ(MovementDescriptionText("M185"), "");
  EXPECT_EQ(MovementDescriptionText(""), "");
}

TEST_F(SelectMovement, OKStoresTheSeatingAndAnEmptyScoreSheet) {
  NewEvent(1);
  EventRecord& e = Events(1);
  // Results and a weighted score from an earlier movement.
  e.Travellers[30][3] = TravellerRow{9, 10, 11, 12, 40, 'N', 3, 14, 420};
  e.BoardRows[30] = 3;
  e.BoardRowsEntered[30] = 3;
  e.SplitScores[2].InUse = -1;
  e.SplitScores[2].Board = 30;
  e.Seating[10][20][1] = 77;
  ASSERT_TRUE(BackupEvent(1));

  const auto rows = ListSelectMovements(12, MovementFilter::StandardClub);
  t.dialogs().Answer(Answer::Yes);
  ASSERT_EQ(SelectMovementOK(1, rows, 1, Choice(12, 24, 1, 7, "Last Round"), MovementFilter::StandardClub),
            SelectOutcome::Stored);
  ASSERT_EQ(t.dialogs().shown().size(), 1u);
  const auto& box = t.dialogs().shown()[0].box;
  EXPECT_EQ(box.text,
            "Please confirm the Movement:\n- 12 Players \n- 3 Tables \n- 7 Rounds \n- Boards 1 to 24\n"
            "- 2 boards per round\n- 1 winner movement\n- Switch Last Round\n\n"
            "WARNING: All previous results will be deleted!");
  EXPECT_EQ(box.buttons, Buttons::YesNo);
  EXPECT_EQ(box.defaultButton, Answer::No);

  // What was saved, read back as a new run of the program would.
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(1));
  const EventRecord& s = Events(1);
  EXPECT_EQ(s.EventKind, kKindOneWinner);
  EXPECT_EQ(s.MovementIndex, 1);
  EXPECT_EQ(s.TableCount, 3);
  EXPECT_EQ(s.RoundCount, 7);
  EXPECT_EQ(s.FirstBoard, 1);
  EXPECT_EQ(s.LastBoard, 24);
  EXPECT_EQ(s.BoardsPerSet, 2);
  EXPECT_EQ(s.PlayerCount, 12);
  const std::array<uint8_t, 6> round5{0, 5, 6, 7, 8, 1};
  EXPECT_EQ(s.Seating[1][5], round5);
  // Round 7 at table 1 is switched: group 1 sits 3, 4, 1, 2.
  const std::array<uint8_t, 6> round7{0, 3, 4, 1, 2, 7};
  EXPECT_EQ(s.Seating[1][7], round7);
  EXPECT_EQ(s.Seating[10][20][1], 0);
  // Set 1 (boards 1 and 2) at table 1 in rounds 1 and 5; set 10 (boards 19, 20) only in round 4.
  EXPECT_EQ(s.BoardRows[1], 2);
  EXPECT_EQ(s.BoardRows[20], 1);
  EXPECT_EQ(s.BoardRows[25], 0);
  EXPECT_EQ(s.BoardRows[30], 0);
  const TravellerRow& first = s.Travellers[2][2];
  EXPECT_EQ(first.North, 5);
  EXPECT_EQ(first.West, 8);
  EXPECT_EQ(first.Score, kScoreNoResult);
  EXPECT_EQ(first.Declarer, ' ');
  EXPECT_EQ(s.Travellers[30][3].Score, 0);
  EXPECT_EQ(s.BoardRowsEntered[30], 0);
  for (int i = 1; i <= kMaxSplitSlots; ++i) EXPECT_EQ(s.SplitScores[i].InUse, 0) << i;

  const std::string log = ReadFileBytes(ActivityLogFile());
  EXPECT_NE(log.find("2026-12-13 19:30:00:  Movement Selected"), std::string::npos) << log;
  t.ReopenSettings();
  EXPECT_EQ(ReadMovementFilterSetting(), MovementFilter::StandardClub);
  EXPECT_FALSE(ReadPrimeSwitchSetting());
}

TEST_F(SelectMovement, NoToTheConfirmationOrAMessageLeavesTheEventAlone) {
  NewEvent(1);
  const std::string before = EncodeEventRecord(Events(1));
  const auto rows = ListSelectMovements(12, MovementFilter::Standard);
  t.dialogs().Answer(Answer::No);
  EXPECT_EQ(SelectMovementOK(1, rows, 1, Choice(12, 24, 1, 7), MovementFilter::Standard), SelectOutcome::Declined);
  EXPECT_EQ(SelectMovementOK(1, rows, 1, Choice(12, 24, 1, 9), MovementFilter::Standard), SelectOutcome::Refused);
  EXPECT_EQ(t.dialogs().Texts().back(), "Max Rounds in movement is 7");
  EXPECT_EQ(EncodeEventRecord(Events(1)), before);
  EXPECT_EQ(Store().ReadSlotImage(1), before);
  EXPECT_FALSE(fs::exists(ActivityLogFile()));
}

TEST_F(SelectMovement, ControlEventsListingTheComponentAreBroughtUpToDate) {
  struct Case {
    uint8_t kind;
    int16_t otherSession;
    int players, tables;
  } cases[] = {
      {kKindMultiSection, 1, 12 + 8, 3 + 2},  // sums over the sections
      {kKindMultiSession, 2, 12, 3},          // the largest session
  };
  for (const Case& c : cases) {
    NewEvent(1);
    NewEvent(2);
    Events(1).SessionNo = 1;
    Events(2).SessionNo = c.otherSession;
    Events(2).EventKind = kKindOneWinner;
    Events(2).PlayerCount = 8;
    Events(2).TableCount = 2;
    ASSERT_TRUE(BackupEvent(1));
    ASSERT_TRUE(BackupEvent(2));
    EventRecord control;
    control.EventNo = 3;
    control.EventKind = c.kind;
    control.ComponentCount = 2;
    control.Components[1] = 1;
    control.Components[2] = 2;
    control.SessionCount = c.kind == kKindMultiSession ? 2 : 1;
    Store().WriteSlots({{3, EncodeEventRecord(control)}});

    t.dialogs().Answer(Answer::Yes);
    ASSERT_EQ(SelectMovementOK(1, ListSelectMovements(12, MovementFilter::Standard), 1, Choice(12, 24, 1, 7),
                               MovementFilter::Standard),
              SelectOutcome::Stored);
    const EventRecord saved = Store().ReadSlot(3);
    EXPECT_EQ(saved.PlayerCount, c.players) << int(c.kind);
    EXPECT_EQ(saved.TableCount, c.tables) << int(c.kind);
    EXPECT_EQ(saved.ComponentCount, 2);
  }
}

TEST_F(SelectMovement, ReopeningSelectsTheStoredRowOnlyWhileItStillFits) {
  WriteBytes(UserMovementsFile(), "[Z12] Club twelve\r\n3,1,4,1,1,12\r\n1,2,3,4,1\r\n");
  NewEvent(1);
  t.dialogs().Answer(Answer::Yes);
  ASSERT_EQ(SelectMovementOK(1, ListSelectMovements(12, MovementFilter::Standard), 1, Choice(12, 24, 1, 5),
                             MovementFilter::Standard),
            SelectOutcome::Stored);
  const EventRecord& e = Events(1);
  EXPECT_EQ(StoredMovementRow(e, ListSelectMovements(e.PlayerCount, MovementFilter::Standard)), 1);
  EXPECT_EQ(StoredMovementRow(e, ListSelectMovements(e.PlayerCount, MovementFilter::StandardClub)), 1);
  // Under "Club" the first row is another movement (one table): nothing is selected.
  EXPECT_EQ(StoredMovementRow(e, ListSelectMovements(e.PlayerCount, MovementFilter::Club)), 0);

  // The Prime movement keeps its first place under every filter.
  NewEvent(2);
  t.dialogs().Answer(Answer::Yes);
  ASSERT_EQ(SelectMovementOK(2, ListSelectMovements(20, MovementFilter::Standard), 1, Choice(20, 25, 1, 5),
                             MovementFilter::Standard),
            SelectOutcome::Stored);
  EXPECT_EQ(StoredMovementRow(Events(2), ListSelectMovements(20, MovementFilter::Club)), 1);
  // The library movement in the second row has 5 tables and 5 rounds: a stored index 2 fits it for
  // 4 rounds (cut) but not for 7.
  EventRecord other = Events(2);
  other.MovementIndex = 2;
  other.RoundCount = 7;
  EXPECT_EQ(StoredMovementRow(other, ListSelectMovements(20, MovementFilter::Standard)), 0);
  other.RoundCount = 4;
  EXPECT_EQ(StoredMovementRow(other, ListSelectMovements(20, MovementFilter::Standard)), 2);
}

// The movement decides boards and tables, so the screen can tell before play when they rule out
// masterpoints: 12 players, 7 rounds of 2 boards, boards 1-24 in play, each player plays 14.
TEST_F(SelectMovement, AMovementThatCannotEarnMasterpointsIsNamed) {
  BuiltMovement b;
  ASSERT_EQ(Build(12, MovementFilter::StandardClub, 1, Choice(12, 24, 1, 7), b), "");
  struct Case {
    const char *country, *date, *scale;
    std::string warning;
  } cases[] = {
      // 14 of 24 boards is less than 70 %.
      {"England", "07/03/2026", "FA",
       "This movement cannot earn masterpoints: Competitors must play 70% of boards in play for Masterpoints"},
      {"England", "07/03/2015", "FA", ""},  // before the 70 % rule
      {"Ireland", "07/03/2026", "FA", ""},
      {"Scotland", "07/03/2026", "FA",
       "This movement cannot earn masterpoints: Competitors must play at least 20 boards for Masterpoints"},
      {"England", "07/03/2026", "", ""},  // no scale: no masterpoints asked for
      {"England", "07/03/2026", "A", // the scale is checked when the awards are made, not here
       "This movement cannot earn masterpoints: Competitors must play 70% of boards in play for Masterpoints"},
  };
  for (const Case& c : cases) {
    EventRecord e;
    e.Country = c.country;
    e.EventDate = c.date;
    e.MPScale = c.scale;
    EXPECT_EQ(MovementMasterpointsWarning(e, b), c.warning) << c.country << " " << c.date << " " << c.scale;
  }
  // OK shows it in the confirmation, under the movement.
  NewEvent(1);
  Events(1).Country = "England";
  Events(1).EventDate = "07/03/2026";
  Events(1).MPScale = "FA";
  t.dialogs().Answer(Answer::No);
  EXPECT_EQ(SelectMovementOK(1, ListSelectMovements(12, MovementFilter::StandardClub), 1, Choice(12, 24, 1, 7),
                             MovementFilter::StandardClub),
            SelectOutcome::Declined);
  ASSERT_EQ(t.dialogs().Texts().size(), 1u);
  EXPECT_TRUE(t.dialogs().Texts()[0].ends_with(
      "WARNING: All previous results will be deleted!\n\nThis movement cannot earn masterpoints: Competitors must "
      "play 70% of boards in play for Masterpoints"))
      << t.dialogs().Texts()[0];
}

}  // namespace
}  // namespace marvolt
