// What the score screen shows beside its lines: info grid, result columns, missing scores, seats
// and the screen's remembered options.
#include <gtest/gtest.h>

#include "scoring/ScoringTestUtil.h"
#include "scoring/modScoreDisplay.h"
#include "settings/modSettings.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

// Fixture on test::HomeTest, whose member t lets the options test below reopen the settings store.
class ScoreDisplay : public test::HomeTest {};

TEST(ScoreDisplayColumns, ResultHeadingsPerScoringMethod) {
  // Each tuple pairs a scoring method with the exact North-South and East-West headings expected
  // from ResultHeadings.
  const std::tuple<int, const char*, const char*> cases[] = {
      {kPairs, "NS Mps", "EW Mps"},         {kUSPairs, "NS Mps", "EW Mps"},     {kCrossImpsNF, "NSXmpN", "EWXmpN"},
      {kCrossImpsF, "NSXmpF", "EWXmpF"},    {kCrossImpsQ, "NSXmpQ", "EWXmpQ"}, {kButlerF, "NSBmpF", "EWBmpF"},
      {kAggregate, "NS Agg", "EW Agg"},     {kButler, "NSBmpN", "EWBmpM"},
  };
  for (const auto& [method, ns, ew] : cases) {
    auto [a, b] = ResultHeadings(method);
    EXPECT_EQ(a, ns) << method;
    EXPECT_EQ(b, ew) << method;
  }
}

TEST(ScoreDisplayColumns, LineValuesRoundToTwoDecimalsAndUnscoredLinesAreBlank) {
  TravellerRow scored;
  scored.Score = 420;
  // Values print to at most two decimals with trailing zeros dropped: 11/3 as a Single rounds to
  // "3.67", 9 prints "9", 3.6 prints "3.6", and negative zero prints "0".
  const std::tuple<float, float, const char*, const char*> cases[] = {
      {9.0f, 9.0f, "9", "9"},
      {11.0f / 3.0f, 22.0f / 3.0f, "3.67", "7.33"},
      {2.345f, 0.125f, "2.35", "0.13"},  // halves away from zero on the decimal the Single reads
      {-2.0f, 2.0f, "-2", "2"},
      {3.6f, 2.4f, "3.6", "2.4"},  // a 60/40 line on a top of 6
      {0.0f, -0.0f, "0", "0"},
  };
  for (const auto& [ns, ew, nsText, ewText] : cases) {
    auto [a, b] = LineValueTexts(scored, LineValue{ns, ew});
    EXPECT_EQ(a, nsText);
    EXPECT_EQ(b, ewText);
  }
  // An unscored line gives two empty strings whatever its values hold.
  TravellerRow empty;
  empty.Score = kScoreNoResult;
  EXPECT_EQ(LineValueTexts(empty, LineValue{0, 0}), (std::pair<std::string, std::string>{}));
  // A passed-out board is a result: its zero is shown.
  TravellerRow passed;
  passed.Score = 0;
  EXPECT_EQ(LineValueTexts(passed, LineValue{2, 2}).first, "2");
}

TEST(ScoreDisplayInfo, TopForMatchPointsDatumsForButlerNothingForCrossImps) {
  test::Field f;
  EventRecord& a = f.AddSection(2);
  // Board 1 gets eight results; board 2 gets four, one of them no result, which leaves three for
  // Simple MPs.
  test::SetScores(a, 1, {620, 620, 600, 170, 140, -100, -200, -500});
  test::SetScores(a, 2, {420, 420, 170, kScoreNoResult});

  // SetMatchPoints fills t for one board, and BoardInfoOf reads its third column back from t, so
  // each call follows a fresh SetMatchPoints.
  MatchPointTables t;
  ASSERT_TRUE(SetMatchPoints(f.View(), 2, t));
  BoardInfoTexts info = BoardInfoOf(f.options, 2, t);
  EXPECT_EQ(info.Board, "2");
  EXPECT_EQ(info.Vul, "NS Game");
  EXPECT_TRUE(info.ShowThird);
  EXPECT_EQ(info.ThirdHeading, "Neuberg");
  EXPECT_EQ(info.ThirdValue, " Top = 14");  // field of 8 results: 2 x 7

  f.options.SimpleMPs = true;
  ASSERT_TRUE(SetMatchPoints(f.View(), 2, t));
  info = BoardInfoOf(f.options, 2, t);
  EXPECT_EQ(info.ThirdHeading, "Simple MPs");
  EXPECT_EQ(info.ThirdValue, " Top = 4");  // three results on the board

  // Butler with no scores dropped: the mean 168.75 rounds to 169, datum 170.
  f.options = {kButler, false, 1};
  ASSERT_TRUE(SetMatchPoints(f.View(), 1, t));
  info = BoardInfoOf(f.options, 1, t);
  // Board 1 is love all and board 2 North-South game, so the vulnerability text follows the board
  // number.
  EXPECT_EQ(info.Vul, "Love All");
  EXPECT_EQ(info.ThirdHeading, "NSDatum = 170");
  // The East-West datum is the North-South datum negated.
  EXPECT_EQ(info.ThirdValue, "EWDatum = -170");

  f.options = {kCrossImpsF, false, 0};
  // Cross-IMP methods hide the third column altogether.
  EXPECT_FALSE(BoardInfoOf(f.options, 1, t).ShowThird);
}

TEST(ScoreDisplayBoards, BoardNumbersAndMissingScores) {
  // Board numbers pad to two digits.
  EXPECT_EQ(BoardNumberText(3), "03");
  EXPECT_EQ(BoardNumberText(27), "27");
  EventRecord r = test::UnscoredSection(3, 4);
  r.Travellers[1][2].Score = 420;
  r.Travellers[1][3].Score = 0;
  for (int row = 1; row <= 4; ++row) r.Travellers[2][row].Score = 16040;
  // The text counts unscored lines: board 1 has rows 1 and 4 empty (2), board 2 has all four set,
  // so it shows empty rather than "0", and board 3 has all four empty (4).
  EXPECT_EQ(MissingScoresText(r, 1), "2");
  EXPECT_EQ(MissingScoresText(r, 2), "");
  EXPECT_EQ(MissingScoresText(r, 3), "4");
  EXPECT_EQ(MissingScoresText(r, 4), "");  // not a board of the section
}

TEST(ScoreDisplaySeats, APlayerReplacesOneSeatOfOneLine) {
  EventRecord r = test::UnscoredSection(2, 3);  // players 1..12
  r.PlayerCount = 12;
  ASSERT_TRUE(SetLinePlayer(r, 2, 3, Seat::East, 11));
  const TravellerRow& l = r.Travellers[2][3];
  EXPECT_EQ((std::vector<int>{l.North, l.South, l.East, l.West}), (std::vector<int>{3, 6, 11, 12}));
  EXPECT_EQ(SeatPlayer(l, Seat::East), 11);
  EXPECT_EQ(r.Travellers[1][3].East, 9);  // the same line of another board keeps its player
  EXPECT_FALSE(SetLinePlayer(r, 2, 3, Seat::North, 13));  // not a player of the section
  EXPECT_FALSE(SetLinePlayer(r, 2, 3, Seat::North, 0));
  EXPECT_FALSE(SetLinePlayer(r, 2, 4, Seat::North, 1));   // no fourth line
  EXPECT_FALSE(SetLinePlayer(r, 3, 1, Seat::North, 1));   // no third board
  // None of the four refused calls touched the line.
  EXPECT_EQ(l.North, 3);
  EXPECT_EQ(OverwritePlayerQuestion(7), "Overwrite Pair 7 ?");
}

TEST_F(ScoreDisplay, OptionsAndChoiceAreKeptInTheSettings) {
  ScoreScreenOptions o = ReadScoreScreenOptions();
  // On a fresh home every option reads false and the remembered session is 0.
  EXPECT_FALSE(o.AutoBoard || o.Prompt || o.NoTrailZeros || o.OmitVulCheck || o.NSOrder || o.UStyle);
  EXPECT_EQ(ReadScoreScreenChoice().Session, 0);

  // Fields in order: AutoBoard, Prompt, NoTrailZeros, OmitVulCheck, NSOrder, UStyle, as the checks
  // below read them.
  o = {true, false, true, false, true, true};
  StoreScoreScreenOptions(o);
  StoreScoreScreenChoice({2, "B"});
  // Reopening makes the reads below come from what was stored.
  t.ReopenSettings();
  ScoreScreenOptions back = ReadScoreScreenOptions();
  EXPECT_TRUE(back.AutoBoard);
  EXPECT_FALSE(back.Prompt);
  EXPECT_TRUE(back.NoTrailZeros);
  EXPECT_FALSE(back.OmitVulCheck);
  EXPECT_TRUE(back.NSOrder);
  EXPECT_TRUE(back.UStyle);
  // A true option is written as "1" under the Scoring section of the QRN settings.
  EXPECT_EQ(ReadSetting("QRN", "Scoring", "AutoBoard"), "1");
  EXPECT_EQ(ReadScoreScreenChoice().Session, 2);
  EXPECT_EQ(ReadScoreScreenChoice().Section, "B");
}

}  // namespace
}  // namespace marvolt
