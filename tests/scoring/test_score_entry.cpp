// The score-entry interpreter and weighted scores: what each typed entry stores and which
// message it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "scoring/modContracts.h"
#include "scoring/modScoreEntry.h"
#include "scoring/ScoringTestUtil.h"
#include "scoring/modSplitScores.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

// Four boards of four lines each, nothing entered yet.
EventRecord FreshSection() { return test::UnscoredSection(4, 4); }

class ScoreEntry : public test::HomeTest {
 protected:
  EventRecord section = FreshSection();
  ScoreEntryOptions options;
  ScoreEntryState state;
  WeightedBox box;

  EntryOutcome Enter(int board, int line, const std::string& text) {
    return EnterScore(section, board, line, text, options, state, box);
  }
  const TravellerRow& Line(int board, int row) { return section.Travellers[board][row]; }
  void Box(int k, const char* pct, const char* score, const char* side) { box.Lines[k] = {pct, score, side}; }
};

struct EntryCase {
  int board;
  const char* typed;
  bool omitLastZero, omitVulCheck, usStyle;
  int score;  // 1: refused, the line still empty
  int contract;
  char declarer;
  int lead;
  int result;
  const char* message;
};

TEST_F(ScoreEntry, EachNotationStoresItsLine) {
  const EntryCase cases[] = {
      {1, "420", false, false, false, 420, 0, ' ', 0, 0, ""},
      {1, "620", false, false, false, 1, 0, ' ', 0, 0, "Illegal Score"},      // love all
      {1, "620", false, true, false, 620, 0, ' ', 0, 0, ""},
      {1, "42", true, false, false, 420, 0, ' ', 0, 0, ""},
      {1, "4", true, false, false, 1, 0, ' ', 0, 0, "Illegal Score"},         // 40
      {1, "100-", false, false, false, -100, 0, ' ', 0, 0, ""},
      {1, "+420", false, false, false, 420, 0, ' ', 0, 0, ""},
      {1, "0", false, false, false, 0, 0, ' ', 0, 0, ""},
      {1, "7610", false, true, false, 1, 0, ' ', 0, 0, "Illegal Score"},
      {1, "425", false, true, false, 1, 0, ' ', 0, 0, "Illegal Score"},
      {2, "-100", false, false, false, -100, 0, ' ', 0, 0, ""},               // NS game
      {2, "-50", false, false, false, 1, 0, ' ', 0, 0, "Illegal Score"},
      {2, "7600", false, false, false, 1, 0, ' ', 0, 0, "Illegal Score"},
      {2, "-7600", false, false, false, -7600, 0, ' ', 0, 0, ""},
      {1, "3NX-2N", false, false, false, -300, 51, 'N', 0, 2, ""},
      {1, "4S10N", false, false, false, 420, 20, 'N', 0, 14, ""},
      {1, "4s9n", false, false, false, -50, 20, 'N', 0, 1, ""},
      {1, "4H=S AC", false, false, false, 420, 19, 'S', 65, 14, ""},
      {1, "1N+1W6H", false, false, false, -120, 6, 'W', 83, 15, ""},
      {1, "4H4SS3", false, false, true, 420, 19, 'S', 41, 14, ""},
      {1, "42", true, false, false, 420, 0, ' ', 0, 0, ""},
      {2, "4H10S", true, false, false, 620, 19, 'S', 0, 14, ""},              // no Omit Last Zero on contracts
      {1, "7S+1N", false, false, false, 1, 0, ' ', 0, 0, "7S+1N has invalid contract details"},
      {1, "4S3N", false, false, true, 1, 0, ' ', 0, 0, "4S3N has invalid contract details"},
      {1, "X", false, false, false, 1, 0, ' ', 0, 0, "X has invalid contract details"},
      // The other forms of the notation, each read to its end.
      {1, "2S10E", false, false, false, -170, 10, 'E', 0, 16, ""},
      {1, "6Dxx13W", false, false, false, -1580, 98, 'W', 0, 15, ""},
      {1, "3NT**-2E", false, false, false, 600, 86, 'E', 0, 2, ""},
      {1, "4S N", false, false, false, 420, 20, 'N', 0, 14, ""},
      {1, "1N2N", false, false, true, 120, 6, 'N', 0, 15, ""},
      {1, "6Dx-2N", false, false, true, -300, 63, 'N', 0, 2, ""},
      // A result written after the declarer is no lead: the letter would have been read as the
      // declarer of a made contract and the rest dropped, storing a wrong score.
      {1, "3NT S -1", false, false, false, 1, 0, ' ', 0, 0, "3NTS-1 has invalid contract details"},
      {1, "4S N +1", false, false, false, 1, 0, ' ', 0, 0, "4SN+1 has invalid contract details"},
      {1, "4S N 10", false, false, false, 1, 0, ' ', 0, 0, "4SN10 has invalid contract details"},
      {1, "4S=N ZZ", false, false, false, 1, 0, ' ', 0, 0, "4S=NZZ has invalid contract details"},
      {1, "-4H", false, false, false, 1, 0, ' ', 0, 0, "Non-Numeric score"},
      // A long number is still a number, not a contract.
      {1, "12345678901234567", false, false, false, 1, 0, ' ', 0, 0, "Illegal Score"},
      {1, "0000000000000000420", false, false, false, 420, 0, ' ', 0, 0, ""},
      {1, "60/40", false, false, false, 16040, 0, ' ', 0, 0, ""},
      {3, "00/00", false, false, false, 10000, 0, ' ', 0, 0, ""},
      {1, "D", false, false, false, 1, 0, ' ', 0, 0, ""},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.typed);
    section = FreshSection();
    state = {};
    t.dialogs().Clear();
    options = {c.omitLastZero, c.omitVulCheck, c.usStyle, false, 0};
    EntryOutcome out = Enter(c.board, 1, c.typed);
    const TravellerRow& line = Line(c.board, 1);
    EXPECT_EQ(line.Score, c.score);
    EXPECT_EQ(line.Contract, c.contract);
    EXPECT_EQ(line.Declarer, c.declarer);
    EXPECT_EQ(line.Lead, c.lead);
    EXPECT_EQ(line.Result, c.result);
    std::vector<std::string> expected;
    if (*c.message) expected.push_back(c.message);
    EXPECT_EQ(out.Messages, expected);
    EXPECT_EQ(t.dialogs().Texts(), expected);
    EXPECT_EQ(out.Action, *c.message ? EntryAction::Refused : EntryAction::Stored);
    EXPECT_EQ(out.Changed, !*c.message);
  }
}

TEST_F(ScoreEntry, AnEntryReplacesTheWholeLine) {
  Enter(1, 1, "4H=S AC");
  EntryOutcome out = Enter(1, 1, "-50");
  EXPECT_EQ(Line(1, 1).Score, -50);
  EXPECT_EQ(Line(1, 1).Contract, 0);
  EXPECT_EQ(Line(1, 1).Declarer, ' ');
  EXPECT_EQ(Line(1, 1).Lead, 0);
  EXPECT_EQ(Line(1, 1).Result, 0);
  EXPECT_EQ(out.Row, 1);
  // A refused entry leaves it as it was.
  Enter(1, 1, "620");
  EXPECT_EQ(Line(1, 1).Score, -50);
}

TEST_F(ScoreEntry, RepeatAndEmptyEntries) {
  ASSERT_EQ(Enter(1, 1, "420").Action, EntryAction::Stored);
  // Enter on the empty cell of an unscored line repeats the last entry.
  KeyOutcome key = ScoreKeyPress("", kEnterKey, Line(1, 2).Score);
  ASSERT_TRUE(key.Enter);
  EXPECT_EQ(key.Cell, "R");
  Enter(1, 2, key.Cell);
  EXPECT_EQ(Line(1, 2).Score, 420);
  // Enter on the empty cell of a scored line only moves on.
  key = ScoreKeyPress("", kEnterKey, Line(1, 2).Score);
  EXPECT_EQ(key.Cell, "");
  EXPECT_EQ(Enter(1, 2, key.Cell).Action, EntryAction::Nothing);
  EXPECT_EQ(Line(1, 2).Score, 420);

  // A repeated contract keeps its details; a repeated percentage pair is stored as it stands.
  Enter(1, 3, "3NX-2N");
  Enter(1, 4, "R");
  EXPECT_EQ(Line(1, 4).Score, -300);
  EXPECT_EQ(Line(1, 4).Contract, 51);
  Enter(1, 3, "60/40");
  Enter(1, 4, "R");
  EXPECT_EQ(Line(1, 4).Score, 16040);
  Enter(1, 3, "D");
  Enter(1, 4, "R");
  EXPECT_EQ(Line(1, 4).Score, 1);
  EXPECT_TRUE(t.dialogs().Texts().empty());

  // Choosing another board forgets the last entry.
  Enter(1, 1, "420");
  EntryOutcome next = Enter(1, 1, "N");
  EXPECT_EQ(next.Action, EntryAction::NextBoard);
  EXPECT_EQ(next.Board, 2);
  EXPECT_EQ(Enter(2, 1, "R").Action, EntryAction::Nothing);
  EXPECT_EQ(Line(2, 1).Score, 1);
}

TEST_F(ScoreEntry, BoardsWrapAround) {
  EXPECT_EQ(Enter(4, 1, "N").Board, 1);
  EXPECT_EQ(Enter(1, 1, "P").Board, 4);
  EXPECT_EQ(Enter(2, 1, "P").Board, 1);
}

TEST_F(ScoreEntry, FouledBoardToggles) {
  Enter(1, 1, "0");
  Enter(1, 1, "F");
  EXPECT_EQ(Line(1, 1).Score, -20000);
  Enter(1, 1, "F");
  EXPECT_EQ(Line(1, 1).Score, 0);

  Enter(1, 2, "4S10N");
  Enter(1, 2, "F");
  EXPECT_EQ(Line(1, 2).Score, 420 - 20000);
  EXPECT_EQ(Line(1, 2).Contract, 20);  // the contract stays
  EXPECT_EQ(Line(1, 2).Declarer, 'N');

  EXPECT_EQ(Enter(1, 3, "F").Messages, std::vector<std::string>{"A fouled board must have a valid bridge score"});
  Enter(1, 3, "60/40");
  EXPECT_EQ(Enter(1, 3, "F").Messages, std::vector<std::string>{"A fouled board must have a valid bridge score"});
  Enter(1, 4, "420");
  options.Scoring = 2;
  EXPECT_EQ(Enter(1, 4, "F").Messages, std::vector<std::string>{"Fouled Boards only used for Pairs Scoring"});
  EXPECT_EQ(Line(1, 4).Score, 420);
  options.Scoring = 1;
  Enter(1, 4, "F");
  EXPECT_EQ(Line(1, 4).Score, -19580);
}

TEST_F(ScoreEntry, ArrowSwitchesRotateThePlayersAndSixRestoreThem) {
  // (N, S, E, W) = (1, 5, 9, 13).
  const uint8_t expected[6][4] = {
      {9, 13, 1, 5},   // E, W, N, S
      {9, 1, 13, 5},   // S and E exchange
      {13, 5, 9, 1},   // E, W, N, S
      {13, 1, 9, 5},   // S and W exchange
      {9, 5, 13, 1},   // E, W, N, S
      {1, 5, 9, 13},   // W, S, N, E: back to the start
  };
  for (const auto& seats : expected) {
    EntryOutcome out = Enter(1, 1, "A");
    EXPECT_EQ(out.Action, EntryAction::Rearranged);
    EXPECT_TRUE(out.Changed);
    const TravellerRow& l = Line(1, 1);
    EXPECT_EQ((std::vector<int>{l.North, l.South, l.East, l.West}),
              (std::vector<int>{seats[0], seats[1], seats[2], seats[3]}));
  }
  EXPECT_EQ(Line(1, 1).Score, 1);
}

TEST_F(ScoreEntry, NSPairOrderMapsTheShownLineToItsRow) {
  section.Travellers[1][1].North = 3;
  section.Travellers[1][2].North = 1;
  section.Travellers[1][3].North = 4;
  section.Travellers[1][4].North = 2;
  EXPECT_EQ(ShownRows(section, 1, true), (std::vector<int>{2, 4, 1, 3}));
  options.NSOrder = true;
  EntryOutcome out = Enter(1, 2, "420");
  EXPECT_EQ(out.Row, 4);
  EXPECT_EQ(Line(1, 4).Score, 420);
}

TEST_F(ScoreEntry, BoardCompletionAndAutoNextBoard) {
  for (int r = 1; r <= 3; ++r) EXPECT_FALSE(Enter(1, r, "420").BoardComplete);
  EXPECT_EQ(section.BoardRowsEntered[1], 3);
  EXPECT_FALSE(Enter(1, 4, "-20000").BoardComplete);  // refused: a fouled code cannot be typed
  EXPECT_TRUE(Enter(1, 4, "0").BoardComplete);
  EXPECT_EQ(section.BoardRowsEntered[1], 4);

  NextBoardChoice next = NextUnscoredBoard(section, 1);
  EXPECT_TRUE(next.Moved);
  EXPECT_EQ(next.Board, 2);
  EXPECT_EQ(NextUnscoredBoard(section, 3).Board, 3);
  EXPECT_FALSE(NextUnscoredBoard(section, 3).Moved);
  for (int r = 1; r <= 4; ++r) Enter(4, r, "50/50");
  Enter(4, 4, "D");  // a deletion is no result
  EXPECT_EQ(NextUnscoredBoard(section, 4).Board, 4);
  Enter(4, 4, "0");
  EXPECT_EQ(NextUnscoredBoard(section, 4).Board, 2);  // after the last board comes the first
  for (int b = 2; b <= 4; ++b)
    for (int r = 1; r <= 4; ++r) Enter(b, r, "60/40");
  EXPECT_EQ(NextUnscoredBoard(section, 3).Message, "All boards in section A scored");
}

TEST_F(ScoreEntry, WeightedScores) {
  Box(1, "60", "420", "Both");
  Box(2, "40", "-100", "Both");
  EntryOutcome out = Enter(1, 1, "W");
  EXPECT_EQ(out.Action, EntryAction::Stored);
  EXPECT_EQ(Line(1, 1).Score, 8001);
  const SplitScore& slot = section.SplitScores[1];
  EXPECT_EQ(slot.InUse, -1);
  EXPECT_EQ(slot.Board, 1);
  EXPECT_EQ(slot.Row, 1);
  EXPECT_EQ(slot.Items[1].Percent, 60);
  EXPECT_EQ(slot.Items[1].Score, 420);
  EXPECT_EQ(slot.Items[1].Side, "Both");
  EXPECT_EQ(slot.Items[2].Score, -100);
  EXPECT_EQ(slot.Items[3].Percent, 0);

  // "R" makes another weighted score from the box, in the next free slot.
  Enter(1, 2, "R");
  EXPECT_EQ(Line(1, 2).Score, 8002);

  // "S" shows a line's parts in the box.
  box = {};
  EXPECT_EQ(Enter(1, 1, "S").Action, EntryAction::ShownWeighted);
  EXPECT_EQ(box.Lines[1].Percent, "60");
  EXPECT_EQ(box.Lines[1].Score, "420");
  EXPECT_EQ(box.Lines[1].Side, "Both");
  EXPECT_EQ(box.Lines[3].Percent, "0");
  EXPECT_EQ(box.Lines[3].Score, "");
  EXPECT_EQ(box.Lines[3].Side, "Both");
  EXPECT_EQ(Enter(1, 3, "S").Messages, std::vector<std::string>{"This is not an Assigned Score"});

  // Any other entry frees the line's slot.
  Enter(1, 1, "420");
  EXPECT_EQ(section.SplitScores[1].InUse, 0);
  EXPECT_EQ(section.SplitScores[2].InUse, -1);
  Enter(1, 2, "D");
  EXPECT_EQ(section.SplitScores[2].InUse, 0);

  // "Clear Scores" empties the board and frees its weighted scores.
  Enter(1, 3, "W");
  Enter(1, 4, "4H=S AC");
  Enter(2, 1, "-100");
  ClearScores(section, 1);
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(Line(1, r).Score, 1);
    EXPECT_EQ(Line(1, r).Contract, 0);
    EXPECT_EQ(Line(1, r).Lead, 0);
  }
  EXPECT_EQ(section.SplitScores[1].InUse, 0);
  EXPECT_EQ(section.BoardRowsEntered[1], 0);
  EXPECT_EQ(Line(2, 1).Score, -100);
}

TEST_F(ScoreEntry, WeightedScoreBoxIsChecked) {
  Box(1, "60", "420", "NS");
  Box(2, "40", "170", "NS");
  const std::string percents = "Please assign NS/EW Percents to 100% in the Weighted Scores box";
  EXPECT_EQ(Enter(1, 1, "W").Messages, std::vector<std::string>{percents});
  EXPECT_EQ(Line(1, 1).Score, 1);

  // One-sided parts are fine when each side reaches 100.
  Box(3, "100", "-100", "EW");
  Enter(1, 1, "W");
  EXPECT_EQ(Line(1, 1).Score, 8001);
  EXPECT_EQ(section.SplitScores[1].Items[2].Side, "NS  ");

  box = {};
  Box(1, "100", "620", "Both");  // not a score on a love-all board
  EXPECT_EQ(Enter(1, 2, "W").Messages, std::vector<std::string>{"Illegal Score"});
  EXPECT_EQ(Line(1, 2).Score, 1);

  // A line with a percentage but no numeric score is left out.
  box = {};
  Box(1, "100", "420", "Both");
  Box(2, "50", "abc", "Both");
  Enter(1, 2, "W");
  EXPECT_EQ(Line(1, 2).Score, 8002);
  EXPECT_EQ(section.SplitScores[2].Items[2].Percent, 0);
}

TEST_F(ScoreEntry, FiveWeightedScoresPerSection) {
  Box(1, "100", "420", "Both");
  const int lines[5][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {3, 1}};
  for (const auto& l : lines) Enter(l[0], l[1], "W");
  EXPECT_EQ(Line(3, 1).Score, 8005);
  // Re-entering one reuses its own slot though the other four are taken.
  Box(1, "100", "-50", "Both");
  Enter(1, 2, "W");
  EXPECT_EQ(Line(1, 2).Score, 8002);
  EXPECT_EQ(section.SplitScores[2].Items[1].Score, -50);
  EXPECT_EQ(Enter(3, 2, "W").Messages, std::vector<std::string>{"Maximum of 5 artificial scores"});
  EXPECT_EQ(Line(3, 2).Score, 1);
}

TEST(ScoreKeys, KeysOfTheEntryCell) {
  struct Case {
    const char* cell;
    char key;
    int lineScore;
    bool handled;
    const char* after;
    bool enter;
  } cases[] = {
      {"100", '-', 1, true, "-100", true},
      {"420", '+', 1, true, "420", true},
      {"", kEnterKey, 1, true, "R", true},
      {"", kEnterKey, 420, true, "", true},
      {"", '.', 420, true, "R", true},
      {"", '*', 1, true, "N", true},
      {"", '/', 1, true, "P", true},
      {"", 'w', 1, true, "W", true},
      {"", 'f', 1, true, "F", true},
      {"", 'a', 1, true, "A", true},
      {"", '4', 1, false, "", false},
      {"", '-', 1, false, "", false},
      {"3NX", '-', 1, false, "3NX", false},   // a contract's minus goes into the cell
      {"60", '/', 1, false, "60", false},
      {"4H=S", kEnterKey, 420, true, "4H=S", true},
  };
  for (const auto& c : cases) {
    KeyOutcome k = ScoreKeyPress(c.cell, c.key, c.lineScore);
    EXPECT_EQ(k.Handled, c.handled) << c.cell << " + " << c.key;
    EXPECT_EQ(k.Cell, c.after) << c.cell << " + " << c.key;
    EXPECT_EQ(k.Enter, c.enter) << c.cell << " + " << c.key;
  }
}

TEST(ScoreKeys, TravellerColumns) {
  const std::tuple<int, const char*, const char*> cases[] = {
      {1, "", ""},          {0, "Pass", "Out"},     {420, "420", ""},      {-100, "", "100"},
      {8001, "Artf", "Score"}, {16040, "%60", "%40"}, {-19580, " F420", ""}, {-20100, "", " F100"},
      {-20000, " F0", ""},      {7601, "", ""},         {7999, "", ""},
  };
  for (const auto& [score, plus, minus] : cases) {
    auto [p, m] = ScoreColumns(score);
    EXPECT_EQ(p, plus) << score;
    EXPECT_EQ(m, minus) << score;
  }
  TravellerRow line;
  line.Contract = 51;
  line.Result = 2;
  EXPECT_EQ(ContractColumn(line), "3NTx-2");
  line.Contract = 0;
  EXPECT_EQ(ContractColumn(line), "");
}

TEST_F(ScoreEntry, EntriesInAnEventAreSaved) {
  Events(1) = FreshSection();
  Events(1).EventKind = kKindOneWinner;
  Events(1).ComponentCount = 1;
  Events(1).Components[1] = 1;
  ASSERT_TRUE(BackupEvent(1));
  EntryOutcome out = EnterScoreInEvent(1, 1, 1, "4S10N", options, state, box);
  EXPECT_EQ(out.Action, EntryAction::Stored);
  EventRecord onFile = t.events().ReadSlot(1);
  EXPECT_EQ(onFile.Travellers[1][1].Score, 420);
  EXPECT_EQ(onFile.Travellers[1][1].Contract, 20);
}

// The screen's own changes of a saved section: an entry, "Clear Scores" and a player put on a
// seat. Each reaches the file; when the file cannot be written the record in memory is put back,
// so what the screen shows is what the file holds.
TEST_F(ScoreEntry, ChangesOfASavedSectionAreSavedOrPutBack) {
  const struct {
    const char* what;
    std::function<bool()> change;
    std::function<bool(const EventRecord&)> changed;  // the change is in the record
  } cases[] = {
      {"entry",
       [this] { return EnterScoreInEvent(1, 1, 2, "4S10N", options, state, box).Action == EntryAction::Stored; },
       [](const EventRecord& r) { return r.Travellers[1][2].Score == 420 && r.BoardRowsEntered[1] == 2; }},
      {"clear scores", [] { return ClearScoresInEvent(1, 1); },
       [](const EventRecord& r) { return r.Travellers[1][1].Score == kScoreNoResult && r.BoardRowsEntered[1] == 0; }},
      {"player on a seat", [] { return SetLinePlayerInEvent(1, 1, 3, Seat::East, 16); },
       [](const EventRecord& r) { return r.Travellers[1][3].East == 16 && r.Travellers[2][3].East == 11; }},
  };
  for (bool writable : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (writable ? "" : ", file not writable"));
      std::filesystem::remove_all(t.events().journalFile());
      Events(1) = FreshSection();
      Events(1).EventNo = 1;
      Events(1).EventKind = kKindOneWinner;
      Events(1).PlayerCount = 16;
      state = ScoreEntryState{};
      ASSERT_TRUE(EnterScoreInEvent(1, 1, 1, "420", options, state, box).Changed);
      const std::string memory = EncodeEventRecord(Events(1));
      const std::string file = t.events().ReadSlotImage(1);
      ASSERT_EQ(file, memory);
      const ScoreEntryState stateBefore = state;
      t.dialogs().Clear();
      // A folder where the save journal belongs makes every write fail, whoever runs the test.
      if (!writable) std::filesystem::create_directories(t.events().journalFile());

      EXPECT_EQ(c.change(), writable);
      if (writable) {
        EXPECT_TRUE(c.changed(Events(1)));
        EXPECT_EQ(EncodeEventRecord(Events(1)), t.events().ReadSlotImage(1));
        EXPECT_TRUE(t.dialogs().Texts().empty());
      } else {
        EXPECT_EQ(EncodeEventRecord(Events(1)), memory);
        EXPECT_FALSE(t.dialogs().Texts().empty());  // the store said why
        EXPECT_EQ(state.Last.has_value(), stateBefore.Last.has_value());
        EXPECT_EQ(state.Last->Score, 420);  // "R" still repeats the entry that was kept
      }
    }
  }
  std::filesystem::remove_all(t.events().journalFile());
  // Nothing to change: nothing saved, nothing said.
  t.dialogs().Clear();
  EXPECT_FALSE(SetLinePlayerInEvent(1, 1, 3, Seat::East, 17));  // not a player of the section
  EXPECT_FALSE(SetLinePlayerInEvent(1, 1, 5, Seat::East, 2));   // no fifth line
  EXPECT_FALSE(ClearScoresInEvent(1, 0));
  EXPECT_FALSE(ClearScoresInEvent(0, 1));
  EXPECT_TRUE(t.dialogs().Texts().empty());
}

}  // namespace
}  // namespace marvolt
