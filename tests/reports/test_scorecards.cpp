// Score cards and the match-point tables. Expected values are worked out by hand in the comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "reports/ReportWriter.h"
#include "reports/modMatchPointReport.h"
#include "reports/modPrinting.h"
#include "reports/modReportFiles.h"
#include "reports/modScorecards.h"
#include "scoring/modContracts.h"
#include "settings/modSettings.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using Scorecards = test::HomeTest;

void SetLine(EventRecord& r, int b, int row, std::array<int, 4> seats, int score, const char* contract = "",
             char declarer = ' ', const char* result = "", const char* lead = "") {
  if (r.BoardRows[b] < row) r.BoardRows[b] = static_cast<int16_t>(row);
  TravellerRow& t = r.Travellers[b][row];
  t = TravellerRow{};
  t.North = static_cast<uint8_t>(seats[0]);
  t.South = static_cast<uint8_t>(seats[1]);
  t.East = static_cast<uint8_t>(seats[2]);
  t.West = static_cast<uint8_t>(seats[3]);
  t.Score = static_cast<int16_t>(score);
  t.Contract = static_cast<uint8_t>(EncodeContract(contract));
  t.Declarer = declarer;
  t.Result = static_cast<uint8_t>(EncodeResult(result));
  t.Lead = static_cast<uint8_t>(EncodeLead(lead));
}

void Seat(EventRecord& r, int table, int round, std::array<int, 4> seats, int set) {
  auto& slots = r.Seating[static_cast<std::size_t>(table)][static_cast<std::size_t>(round)];
  for (std::size_t k = 0; k < 4; ++k) slots[k + 1] = static_cast<uint8_t>(seats[k]);
  slots[5] = static_cast<uint8_t>(set);
}

std::string Read(const fs::path& file) { return Cp1252ToUtf8(ReadFileBytes(file)); }

std::string Cards(int n, int fileType, const ScorecardOptions& o = {}) {
  const fs::path f = ReportsFolder() / (fileType == kFileTypeText ? "Cards.txt" : "Cards.htm");
  ReportScorecards(n, f, fileType, o);
  return Read(f);
}

std::string Tables(int n, int fileType, const MatchPointOptions& o = {}) {
  const fs::path f = ReportsFolder() / (fileType == kFileTypeText ? "Tables.txt" : "Tables.htm");
  ReportMatchPoints(n, f, fileType, o);
  return Read(f);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The line of text that begins with start ("" when there is none).
std::string LineStarting(const std::string& text, const std::string& start) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.rfind(start, 0) == 0) return line;
    at = end + 2;
  }
  return {};
}

// Event 1, "Club Night" of Riverside BC: one section "A" of 2 tables, 8 players, boards 1-4 in
// two rounds of 2 boards, Neuberg match points over a field of 2 (top 2). Players 1-4 stay at
// table 1 and 5-8 at table 2; partners change in round 2.
//   Board 1 (love all): 1-2 v 3-4 420 (4S= by N); 5-7 v 6-8 430 (3NT+1 by S): 430 gets the top.
//   Board 2 (NS game):  1-2 v 3-4 -140 (2H+1 by E); 5-7 v 6-8 50 (3D-1 by W): 50 gets the top.
//   Board 3 (EW game):  5-6 v 7-8 passed out; 1-3 v 2-4 90 (1NT= by N): 90 gets the top.
//   Board 4 (game all): 5-6 v 7-8 assigned 60/40 (1.2 and 0.8); 1-3 v 2-4 200 (4H-2 by E): the
//   only ordinary result, factored to the field: 1 and 1.
// Totals: 1: 0 + 0 + 2 + 1 = 3; 2: 0 + 0 + 0 + 1 = 1; 3: 2 + 2 + 2 + 1 = 7; 4: 2 + 2 + 0 + 1 = 5;
// 7: 2 + 2 + 2 + 0.8 = 6.8. Player 5's 60 % is raised to his own rate 4/6 of the top (1.3333),
// 5.33; player 8's 40 % is lowered to his rate 2/6 (0.6667), 2.67; 6 keeps 1.2.
// Ranks: 3 (87.5 %), 7 (85), 5 (66.63), 4 (62.5), 1 (37.5), 8 (33.38), 6 (15), 2 (12.5).
EventRecord& ClubNight(int n = 1) {
  test::SectionSetup shape;
  shape.tables = 2;
  shape.rounds = 2;
  shape.lastBoard = 4;
  shape.namePlayers = true;
  shape.club = "Riverside BC";
  EventRecord& r = test::PutSection(n, shape);
  r.BoardsPerSet = 2;
  Seat(r, 1, 1, {1, 2, 3, 4}, 1);
  Seat(r, 2, 1, {5, 6, 7, 8}, 2);
  Seat(r, 1, 2, {1, 3, 2, 4}, 2);
  Seat(r, 2, 2, {5, 7, 6, 8}, 1);
  SetLine(r, 1, 1, {1, 2, 3, 4}, 420, "4S", 'N', "=", "HK");
  SetLine(r, 1, 2, {5, 7, 6, 8}, 430, "3NT", 'S', "+1", "S4");
  SetLine(r, 2, 1, {1, 2, 3, 4}, -140, "2H", 'E', "+1", "C2");
  SetLine(r, 2, 2, {5, 7, 6, 8}, 50, "3D", 'W', "-1", "SA");
  SetLine(r, 3, 1, {5, 6, 7, 8}, 0, "PASS");
  SetLine(r, 3, 2, {1, 3, 2, 4}, 90, "1NT", 'N', "=", "D3");
  SetLine(r, 4, 1, {5, 6, 7, 8}, 16040);
  SetLine(r, 4, 2, {1, 3, 2, 4}, 200, "4H", 'E', "-2", "CA");
  return r;
}

TEST(PlayerScoreText, EachCodeAsEachSideSeesIt) {
  struct Case {
    int code;
    const char* ns;
    const char* ew;
  };
  const Case cases[] = {
      {620, "620", "-620"},
      {-100, "-100", "100"},
      {0, "Pass", "Pass"},
      {8003, "Art", "Art"},
      {16040, "60/40", "40/60"},
      {10000, "0/0", "0/0"},
      // A fouled 420 (-19580) and a fouled -420 (-20420): negated first, -19580 would read as an
      // assigned 95/80.
      {-19580, "F420", "F420-"},
      {-20420, "F-420", "F-420-"},
      {kScoreNoResult, "", ""},
      {5, "?", "?"},
      {7605, "?", "?"},
      {8006, "?", "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerScoreText(c.code, true), c.ns) << c.code;
    EXPECT_EQ(PlayerScoreText(c.code, false), c.ew) << c.code;
  }
}

TEST_F(Scorecards, TextCardsOfASmallEvent) {
  ClubNight();
  EXPECT_EQ(Cards(1, kFileTypeText), Read(test::Fixture("reports/scorecards_club_night.txt")));
}

TEST_F(Scorecards, TextMatchPointTablesOfASmallEvent) {
  ClubNight();
  EXPECT_EQ(Tables(1, kFileTypeText), Read(test::Fixture("reports/matchpoints_club_night.txt")));
  MatchPointOptions o;
  o.RoundByRound = o.BoardByBoard = o.PairByPair = true;
  EXPECT_EQ(Tables(1, kFileTypeText, o), Read(test::Fixture("reports/matchscores_club_night.txt")));
}

TEST_F(Scorecards, ExpandedCardRowsAndRounds) {
  EventRecord& r = ClubNight();
  // Board 2 also played 2S by East on line 1 and 2S by South on line 2: both sides declared
  // spades, so both declarers carry a "*".
  SetLine(r, 2, 1, {1, 2, 3, 4}, -110, "2S", 'E', "=", "C2");
  SetLine(r, 2, 2, {5, 7, 6, 8}, 110, "2S", 'S', "=", "SA");
  ScorecardOptions o;
  o.Expanded = true;
  o.Player = 1;
  const std::string text = Cards(1, kFileTypeText, o);
  EXPECT_EQ(LineStarting(text, "Bd"), "Bd Vul Dir Contract By Lead Score Percent    MPs  /Round   Partner");
  // Round 1 (boards 1-2) with player 2: 0 + 0; round 2 (boards 3-4) with player 3: 2 + 1.
  EXPECT_EQ(LineStarting(text, " 1 "), " 1 -     N  4S=       N  HK   420   0.00       0       0   Player 2");
  EXPECT_EQ(LineStarting(text, " 2 "), " 2 NS    N  2S=      *E  C2  -110   0.00       0");
  EXPECT_EQ(LineStarting(text, " 3 "), " 3 EW    N  1NT=      N  D3    90 100.00       2       3   Player 3");
  EXPECT_EQ(LineStarting(text, " 4 "), " 4 All   N  4H-2      E  CA   200  50.00       1");

  // In HTML the round's total and partner span its rows, and the title rows span the card's 11
  // columns.
  const std::string html = Cards(1, kFileTypeHTML, o);
  EXPECT_NE(html.find("<TH ALIGN=LEFT COLSPAN=11>Player 1 PLAYER 1</TH>"), std::string::npos);
  EXPECT_NE(html.find("<TD ALIGN=CENTER ROWSPAN=2>       3</TD><TD ALIGN=LEFT ROWSPAN=2>   Player 3</TD>"),
            std::string::npos);
}

TEST_F(Scorecards, RoundTotalCountsOnlyTheBoardsPlayed) {
  EventRecord& r = ClubNight();
  // Player 1 sits out board 2: his round 1 is board 1 alone.
  r.Travellers[2][1].North = 9;
  r.PlayerCount = 9;
  ScorecardOptions o;
  o.Expanded = true;
  o.Player = 1;
  const std::string html = Cards(1, kFileTypeHTML, o);
  EXPECT_NE(html.find("<TD ALIGN=CENTER ROWSPAN=1>       0</TD><TD ALIGN=LEFT ROWSPAN=1>   Player 2</TD>"),
            std::string::npos);
  EXPECT_EQ(Count(html, "ROWSPAN=2>       3</TD>"), 1u);
  // The standard card shows "--" for the board he did not play.
  o.Expanded = false;
  EXPECT_EQ(LineStarting(Cards(1, kFileTypeText, o), "Score "), "Score     420     --     90    200");
}

TEST_F(Scorecards, RoundsCountFromTheSectionsFirstBoard) {
  // The section plays boards 2-5 in rounds of two: 2-3 and 4-5 (counted from board 1 they would
  // be 1-2, 3-4, 5-6).
  EventRecord& r = ClubNight();
  for (int b = 5; b >= 2; --b) {
    r.Travellers[b] = r.Travellers[b - 1];
    r.BoardRows[b] = r.BoardRows[b - 1];
  }
  r.BoardRows[1] = 0;
  r.FirstBoard = 2;
  r.LastBoard = 5;
  ScorecardOptions o;
  o.Expanded = true;
  o.Player = 1;
  const std::string text = Cards(1, kFileTypeText, o);
  // A row is 48 characters, and the round's total and partner follow on its first board.
  EXPECT_EQ(LineStarting(text, " 2 ").substr(48), "       0   Player 2");
  EXPECT_EQ(LineStarting(text, " 3 ").size(), 48u);
  EXPECT_EQ(LineStarting(text, " 4 ").substr(48), "       3   Player 3");
  EXPECT_EQ(LineStarting(text, " 5 ").size(), 48u);

  MatchPointOptions m;
  m.RoundByRound = true;
  const std::string tables = Tables(1, kFileTypeText, m);
  EXPECT_EQ(LineStarting(tables, "      ").substr(18, 18), "Boards   2-3   4-5");
  EXPECT_EQ(LineStarting(tables, " 1 Player 1").substr(23, 12), "     0     3");
}

TEST_F(Scorecards, PercentageOfTheTopIsBlankWhenTheTopIsZero) {
  // Simple match points: board 4 has one result only (its 60/40 line is taken away), so its top
  // is 0 and player 1 has no percentage on it.
  EventRecord& r = ClubNight();
  r.SimpleMPs = true;
  r.Travellers[4][1].Score = kScoreNoResult;
  ScorecardOptions o;
  o.Expanded = true;
  o.Player = 1;
  const std::string text = Cards(1, kFileTypeText, o);
  EXPECT_EQ(LineStarting(text, " 4 "), " 4 All   N  4H-2      E  CA   200              0");
  o.Expanded = false;
  o.Condensed = true;
  EXPECT_EQ(LineStarting(Cards(1, kFileTypeText, o), " 4 ").substr(0, 48),
            " 4  Player 3                  200       0       ");
  // Nor a column in the chart: boards 1 to 3 only.
  o.Condensed = false;
  const std::string html = Cards(1, kFileTypeHTML, o);
  EXPECT_EQ(Count(html, " TITLE="), 3u);
  EXPECT_EQ(html.find(">4</TD></TR>\r\n</TABLE>"), std::string::npos);
}

TEST_F(Scorecards, MissingPlayerHasNoCardColumnOrRank) {
  ClubNight().PlayerMissing[8] = kMissingMark;
  const std::string cards = Cards(1, kFileTypeText);
  EXPECT_EQ(Count(cards, "PLAYER 8"), 0u);
  EXPECT_EQ(Count(cards, "PLAYER 7"), 1u);
  ScorecardOptions condensed;
  condensed.Condensed = true;
  EXPECT_EQ(Count(Cards(1, kFileTypeText, condensed), "PLAYER 8"), 0u);

  const std::string tables = Tables(1, kFileTypeText);
  EXPECT_EQ(LineStarting(tables, "Bd/Plr"), "Bd/Plr       1       2       3       4       5       6       7");
  EXPECT_EQ(LineStarting(tables, "  8 "), "");
  EXPECT_NE(LineStarting(tables, "  7 "), "");
}

TEST_F(Scorecards, HtmlCardsEscapeNamesAndEndWithTheirChart) {
  EventRecord& r = ClubNight();
  r.PlayerNames[1] = "Ann & <Bob>";
  ScorecardOptions o;
  o.Player = 1;
  const std::string html = Cards(1, kFileTypeHTML, o);
  EXPECT_EQ(html.rfind("<!DOCTYPE", 0), 0u);
  EXPECT_NE(html.find("<TITLE>ScoreCards</TITLE>"), std::string::npos);
  EXPECT_NE(html.find("<H2>Scorecards</H2>"), std::string::npos);
  EXPECT_NE(html.find("<TH ALIGN=LEFT COLSPAN=17>Player 1 ANN &amp; &lt;BOB&gt;</TH>"), std::string::npos);
  // A row of fewer than 16 boards is closed over the columns it leaves.
  EXPECT_NE(html.find("<TD ALIGN=CENTER>200</TD><TD ALIGN=LEFT COLSPAN=12>&nbsp;</TD></TR>"), std::string::npos);
  // The chart: a column a board, the percentage in its title, inside the card's table.
  EXPECT_NE(html.find("Percentage of the top, board by board"), std::string::npos);
  EXPECT_EQ(Count(html, " TITLE="), 4u);
  EXPECT_NE(html.find("TITLE=\"50.00%\">4</TD>"), std::string::npos);
  EXPECT_LT(html.find("board by board"), html.find("</TABLE><HR>"));
  EXPECT_EQ(html.substr(html.size() - 16), "</BODY></HTML>\r\n");
  // The text cards have no chart.
  EXPECT_EQ(Cards(1, kFileTypeText, o).find("board by board"), std::string::npos);
}

TEST_F(Scorecards, OneChosenPlayerOfAMultiSectionEvent) {
  EventRecord& a = ClubNight(1);
  a.EventKind = kKindFourWinner;
  EventRecord& b = ClubNight(2);
  b.SectionName = "B";
  b.PlayerNames[3] = "Cy Cole";
  test::PutControlEvent(10, kKindMultiSection, {1, 2}).EventName = "Club Night";
  // Index 11 is player 3 of section B.
  ScorecardOptions o;
  o.Player = 11;
  const std::string text = Cards(10, kFileTypeText, o);
  EXPECT_EQ(Count(text, "Player 3 CY COLE"), 1u);
  EXPECT_EQ(Count(text, "Player "), 1u);
  EXPECT_NE(text.find("Session 1  Section B"), std::string::npos);
  // Section A chosen: he has no card there.
  o.SectionNo = 1;
  EXPECT_EQ(Count(Cards(10, kFileTypeText, o), "Player "), 0u);
  // Without a player, every player of both sections.
  EXPECT_EQ(Count(Cards(10, kFileTypeText), "Player "), 16u);
}

TEST_F(Scorecards, MasterScoredWithinSections) {
  // Two copies of the small event as sections A and B. Scored together the field is 4 (top 6)
  // and the two player 3s share rank 1 with player 7s third; scored within sections each section
  // has its own top of 2 and its own ranks, player 7 second.
  ClubNight(1).EventKind = kKindFourWinner;
  ClubNight(2).SectionName = "B";
  EventRecord& c = test::PutControlEvent(10, kKindMultiSection, {1, 2});
  c.EventName = "Club Night";
  ScorecardOptions o;
  o.Player = 7;
  const std::string together = Cards(10, kFileTypeText, o);
  EXPECT_NE(together.find("Neuberg Top 6"), std::string::npos);
  EXPECT_NE(together.find("Session Rank = 3"), std::string::npos);
  c.InSection = true;
  o.Player = 0;
  const std::string apart = Cards(10, kFileTypeText, o);
  EXPECT_EQ(Count(apart, "Neuberg Top 2"), 16u);
  EXPECT_EQ(Count(apart, "Section B\r\n"), 8u);
  std::size_t at = 0;
  for (int k = 0; k < 2; ++k) {
    at = apart.find("Player 7 PLAYER 7", at + 1);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(apart.substr(at, 300).find("Session Rank = 2  "), std::string::npos);
  }
  // The chosen player: index 15 is player 7 of section B.
  o.Player = 15;
  const std::string one = Cards(10, kFileTypeText, o);
  EXPECT_EQ(Count(one, " PLAYER "), 1u);
  EXPECT_NE(one.find("Section B"), std::string::npos);

  // The match-point tables of each section, one after the other.
  const std::string tables = Tables(10, kFileTypeText);
  EXPECT_EQ(Count(tables, "Overall MATCHPOINTS"), 2u);
  EXPECT_EQ(LineStarting(tables, "Session 1 Section B"), "Session 1 Section B" + std::string(29, ' '));
}

// Event 10: two sessions (events 1 and 2, sections "A" and "B", 2 tables each), simple match
// points. The line movement takes session-1 players 1-4 to session-2 numbers 5-8; session-1
// players 5-8 do not play session 2, and session-2 players 1-4 are new.
// Session 1: board 1 420 v 170 (1-2 v 3-4 gets the top 2), board 2 100 and 100 (1 each):
// 1, 2: 3; 3, 4: 1; 5, 6: 1; 7, 8: 3 (all 75 % or 25 %).
// Session 2: board 1 -100 v 50, board 2 100 v 140 (the second table gets both tops): numbers 5, 6
// (players 1, 2) 4; 7, 8 (players 3, 4) 0; 1, 2: 0; 3, 4: 4.
// Overall: 1, 2: 7 of 8; 7, 8: 3 of 4; 5, 6: 1 of 4; 3, 4: 1 of 8. Ranks 1, 1, 7, 7, 5, 5, 3, 3.
void TwoSessionEvent() {
  for (int e = 1; e <= 2; ++e) {
    test::SectionSetup shape;
    shape.tables = 2;
    shape.rounds = 1;
    shape.lastBoard = 2;
    shape.session = e;
    shape.section = e == 1 ? "A" : "B";
    shape.namePlayers = true;
    EventRecord& r = test::PutSection(e, shape);
    r.BoardsPerSet = 2;
    r.SimpleMPs = true;
    Seat(r, 1, 1, {1, 2, 3, 4}, 1);
    Seat(r, 2, 1, {5, 6, 7, 8}, 1);
  }
  SetLine(Events(1), 1, 1, {1, 2, 3, 4}, 420);
  SetLine(Events(1), 1, 2, {5, 6, 7, 8}, 170);
  SetLine(Events(1), 2, 1, {1, 2, 3, 4}, 100);
  SetLine(Events(1), 2, 2, {5, 6, 7, 8}, 100);
  SetLine(Events(2), 1, 1, {1, 2, 3, 4}, -100);
  SetLine(Events(2), 1, 2, {5, 6, 7, 8}, 50);
  SetLine(Events(2), 2, 1, {1, 2, 3, 4}, 100);
  SetLine(Events(2), 2, 2, {5, 6, 7, 8}, 140);
  for (int p = 1; p <= 4; ++p) {
    Events(2).PlayerNames[p + 4] = "Player " + std::to_string(p);
    Events(2).PlayerNames[p] = "Newcomer " + std::to_string(p);
  }
  Events(1).LinkRows[1] = {1, 1, 4, 1, 5, 8};
  Events(1).LinkSaved = true;
  EventRecord& c = test::PutControlEvent(10, kKindMultiSession, {1, 2}, 2);
  c.PlayerCount = 8;
  c.SimpleMPs = true;
  c.LinkSaved = true;
  c.EventName = "Two Nights";
}

TEST_F(Scorecards, MultisessionCardsFollowThePlayerThroughTheLinks) {
  TwoSessionEvent();
  ScorecardOptions o;
  o.Session = 0;
  o.Player = 1;
  const std::string text = Cards(10, kFileTypeText, o);
  // Session 1: his place in session 2 and his overall rank; session 2: his number there is 5,
  // his session rank 1 (with 3, 4 and 6 on 4) and his overall rank looked up as player 1, not 5.
  EXPECT_NE(text.find("Player 1 PLAYER 1                                -> Session 2 start at B TABLE 2 N"),
            std::string::npos);
  EXPECT_NE(text.find("Session Rank = 1    Current Rank = 1"), std::string::npos);
  EXPECT_NE(text.find("Player 5 PLAYER 1     "), std::string::npos);
  EXPECT_EQ(Count(text, "Current Rank = 1\r\n"), 2u);
  EXPECT_EQ(Count(text, "Session 2  Section B"), 1u);

  // Player 5 plays session 1 only: session 2 has no card of his.
  o.Player = 5;
  const std::string absent = Cards(10, kFileTypeText, o);
  EXPECT_EQ(Count(absent, "Player "), 1u);
  EXPECT_NE(absent.find("Session 1  Section A"), std::string::npos);
  EXPECT_NE(absent.find("Current Rank = 5"), std::string::npos);

  // Session 2 alone, everyone: a newcomer has no overall rank; player 3 (number 7 there) is
  // seventh overall.
  o.Session = 2;
  o.Player = 0;
  const std::string second = Cards(10, kFileTypeText, o);
  EXPECT_EQ(Count(second, "Player "), 8u);
  EXPECT_NE(second.find("Session Rank = 5    Current Rank = 7"), std::string::npos);
  EXPECT_NE(second.find("Session Rank = 5    Current Rank = \r\n"), std::string::npos);
  // The condensed card of session 1 shows the overall number, and the overall rank.
  o.Session = 1;
  o.Condensed = true;
  const std::string condensed = Cards(10, kFileTypeText, o);
  EXPECT_NE(condensed.find(" Session Rank 1  Overall Rank 3"), std::string::npos);
}

TEST_F(Scorecards, ClubPrintAppendsTheCardsAndEndsTheFile) {
  ClubNight();
  const fs::path file = ReportsFolder() / "ClubPrint2026-03-07S0-1.htm";
  WriteFileAtomic(file, "<html><body><h2>Ranks and travellers</h2>\r\n");
  ScorecardOptions o;
  o.ClubPrint = true;
  o.Player = 3;
  ReportScorecards(1, file, kFileTypeHTML, o);
  const std::string html = Read(file);
  EXPECT_EQ(html.rfind("<html><body><h2>Ranks and travellers</h2>\r\n"
                       "<h2><b><a name=ScoreCards>ScoreCards</a>&nbsp;&nbsp;&nbsp;&nbsp;</b></h2>\r\n"
                       "<a href='#Ranks'>Ranks</a>&nbsp;&nbsp;&nbsp;&nbsp;\r\n"
                       "<a href='#Travellers'>Travellers</a>\r\n",
                       0),
            0u);
  EXPECT_EQ(Count(html, "<TITLE>"), 0u);
  const std::string tail =
      "<h2><b><a href='#Ranks'>Ranks</a>&nbsp;&nbsp;&nbsp;&nbsp;</b></h2>\r\n"
      "<a href='#Travellers'>Travellers</a>&nbsp;&nbsp;&nbsp;&nbsp;\r\n"
      "<a href='#ScoreCards'>ScoreCards</a>\r\n"
      "</BODY></HTML>\r\n";
  EXPECT_EQ(html.substr(html.size() - tail.size()), tail);

  // A scrolling club print: the parts before are text, and the whole file becomes the page once.
  const fs::path scroll = ReportsFolder() / "ClubPrint2026-03-07S0-1s.htm";
  WriteFileAtomic(scroll, "RANKS PART\r\n");
  ReportScorecards(1, scroll, kFileTypeScroll, o);
  const std::string page = Read(scroll);
  EXPECT_NE(page.find("RANKS PART"), std::string::npos);
  EXPECT_NE(page.find("PLAYER 3"), std::string::npos);
  EXPECT_EQ(Count(page, "<!DOCTYPE"), 1u);
  EXPECT_EQ(Count(page, "RANKS PART"), 2u);  // the script's page text and the page body
  EXPECT_EQ(page, Read(ScrollFolder() / kScrollFileName));
}

TEST_F(Scorecards, OneCardAPageWhenPrintedThatWay) {
  ClubNight();
  ScorecardOptions o;
  o.LinePrint = true;
  const fs::path file = ReportsFolder() / "Scorecards1.txt";
  ReportScorecards(1, file, kFileTypeText, o);
  const std::vector<std::string> lines = ReadReportLines(file);
  // A place for a page end before every card.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kPageBreakPointLine), 8);
  // Eight 9-line cards: 60-line pages take six of them; one card a page keeps every page end.
  EXPECT_EQ(ReportPages(lines, "Scorecards", 60).size(), 2u);
  WriteSetting("KV", "Printer", "ScorecardsPerPage", "1");
  const TextPages pages = ReportPages(lines, "Scorecards", 60);
  ASSERT_EQ(pages.size(), 8u);
  EXPECT_EQ(pages[7][1], "Player 8 PLAYER 8                               ");

  // Condensed: a page may end between two pairs of players.
  o.Condensed = true;
  ReportScorecards(1, file, kFileTypeText, o);
  const std::vector<std::string> condensed = ReadReportLines(file);
  EXPECT_EQ(std::count(condensed.begin(), condensed.end(), kPageBreakPointLine), 3);
}

TEST_F(Scorecards, BoardRangeAndFailures) {
  ClubNight();
  ScorecardOptions o;
  o.Player = 1;
  o.FirstBoard = 2;
  o.LastBoard = 3;
  EXPECT_EQ(LineStarting(Cards(1, kFileTypeText, o), "Board "), "Board       2      3");
  // A range outside the section's boards prints no card.
  o.FirstBoard = 5;
  o.LastBoard = 9;
  EXPECT_EQ(Count(Cards(1, kFileTypeText, o), "Player "), 0u);
  // An unknown file type fails before anything is written.
  const fs::path none = ReportsFolder() / "None.txt";
  EXPECT_THROW(ReportScorecards(1, none, 7, {}), MarvoltError);
  EXPECT_THROW(ReportMatchPoints(1, none, 0, {}), MarvoltError);
  EXPECT_FALSE(fs::exists(none));
}

TEST_F(Scorecards, OtherScoringMethods) {
  // The small event under each other method: the cross-table's title and the section ranks'
  // heading carry the method, no maximum or percentage is shown, the card's rows and labels
  // follow the method, and the HTML chart shows IMPs (none for aggregate points).
  struct Case {
    int method;
    const char* crossTitle;
    const char* ranksHeading;
    const char* cardLabel;
    const char* valueRow;  // "" when the card has none
    bool datum;
    const char* chart;  // "" when there is none
  };
  const Case cases[] = {
      {kButler, "Overall BUTLER IMPSN\r\n", "Butler-ImpN(in Session))", "Butler ", " IMPs ", true,
       "IMPs, board by board"},
      {kButlerF, "Overall BUTLER IMPSF\r\n", "Butler-ImpF(in Session))", "Butler Factored ", " IMPs ", true,
       "IMPs, board by board"},
      {kCrossImpsQ, "Overall CROSSIMPSQ\r\n", "Cross-ImpQ(in Session))", "XImps/Sqr(RC/2) Factored", "XIMPs ", false,
       "IMPs, board by board"},
      {kAggregate, "Overall\r\n", "Aggregate(in Session))", "Aggregate ", "", true, ""},
  };
  for (const Case& c : cases) {
    ClubNight().Scoring = static_cast<uint8_t>(c.method);
    const std::string text = Tables(1, kFileTypeText);
    EXPECT_NE(text.find(c.crossTitle), std::string::npos) << c.method;
    EXPECT_EQ(LineStarting(text, "Max   "), "") << c.method;
    EXPECT_NE(text.find(c.ranksHeading), std::string::npos) << c.method;
    EXPECT_EQ(text.find("Prcent"), std::string::npos) << c.method;
    ScorecardOptions o;
    o.Player = 1;
    const std::string card = Cards(1, kFileTypeText, o);
    EXPECT_NE(card.find(std::string("\r\n") + c.cardLabel), std::string::npos) << c.method;
    EXPECT_EQ(LineStarting(card, "NDatum").empty(), !c.datum) << c.method;
    if (*c.valueRow) {
      EXPECT_NE(LineStarting(card, c.valueRow), "") << c.method;
    }
    EXPECT_EQ(LineStarting(card, "MPs   "), "") << c.method;
    const std::string html = Cards(1, kFileTypeHTML, o);
    if (*c.chart) {
      EXPECT_NE(html.find(c.chart), std::string::npos) << c.method;
    } else {
      EXPECT_EQ(html.find("board by board"), std::string::npos) << c.method;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// marvolt-cli report scorecards / matchpoints, run as a separate program on the test's home.

using ScorecardsCli = test::HomeTest;

void Save(std::initializer_list<int> events) {
  std::vector<std::pair<int, std::string>> images;
  for (int e : events) images.push_back({e, EncodeEventRecord(Events(e))});
  Store().WriteSlots(images);
}

TEST_F(ScorecardsCli, WritesTheReportsAndPrintsTheirPaths) {
  ClubNight();
  Save({1});
  std::string out;
  const fs::path cards = t.home() / "cards.txt";
  ASSERT_EQ(test::RunCli(t, "report scorecards 1 --type text --out '" + cards.string() + "'", out), 0) << out;
  EXPECT_EQ(out, cards.string() + "\n");
  EXPECT_EQ(Read(cards), Read(test::Fixture("reports/scorecards_club_night.txt")));

  // The report's own name in the reports folder; one player's expanded card of boards 3-4.
  ASSERT_EQ(test::RunCli(t, "report scorecards 1 --type text --player 3 --expanded --boards 3-4", out), 0) << out;
  const fs::path named = ReportFileName(kReportScorecards, 1, kFileTypeText);
  EXPECT_EQ(out, named.string() + "\n");
  const std::string card = Read(named);
  EXPECT_EQ(Count(card, " PLAYER "), 1u);
  EXPECT_NE(LineStarting(card, "Bd Vul"), "");
  EXPECT_NE(LineStarting(card, " 3 "), "");
  EXPECT_EQ(LineStarting(card, " 2 "), "");

  ASSERT_EQ(test::RunCli(t, "report matchpoints 1 --type text --round-by-round --board-by-board --pair-by-pair", out),
            0)
      << out;
  EXPECT_EQ(out, ReportFileName(kReportMatchPoints, 1, kFileTypeText).string() + "\n");
  EXPECT_EQ(Read(ReportFileName(kReportMatchPoints, 1, kFileTypeText)),
            Read(test::Fixture("reports/matchscores_club_night.txt")));
  ASSERT_EQ(test::RunCli(t, "report matchpoints 1 --type xls", out), 0) << out;
  EXPECT_EQ(out, ReportFileName(kReportMatchPoints, 1, kFileTypeHTML, true).string() + "\n");
}

TEST_F(ScorecardsCli, SectionByNameOrPosition) {
  ClubNight(1).EventKind = kKindFourWinner;
  ClubNight(2).SectionName = "B";
  test::PutControlEvent(10, kKindMultiSection, {1, 2}).EventName = "Club Night";
  Save({1, 2, 10});
  std::string out;
  for (const char* section : {"b", "2"}) {
    ASSERT_EQ(test::RunCli(t, std::string("report scorecards 10 --type text --section ") + section, out), 0) << out;
    const std::string cards = Read(ReportFileName(kReportScorecards, 10, kFileTypeText));
    EXPECT_EQ(Count(cards, "Player "), 8u) << section;
    EXPECT_EQ(Count(cards, "Section B"), 8u) << section;
  }
  EXPECT_EQ(test::RunCli(t, "report scorecards 10 --section C", out), 2);
}

TEST_F(ScorecardsCli, RefusalsAndBadUsage) {
  ClubNight();
  test::SectionSetup empty;
  test::PutSection(2, empty);
  Save({1, 2});
  std::string out;
  // The results screen's check: no report of an event before its first result.
  EXPECT_EQ(test::RunCli(t, "report scorecards 2", out), 1);
  EXPECT_EQ(out, "Session not yet started\n");
  EXPECT_EQ(test::RunCli(t, "report matchpoints 1 --session 2", out), 1);
  EXPECT_EQ(out, "Session not yet started\n");
  EXPECT_EQ(test::RunCli(t, "report scorecards 3", out), 1);
  EXPECT_EQ(out, "Event 3 does not exist\n");
  for (const char* bad :
       {"report scorecards 1 --boards 4-2", "report scorecards 1 --boards 0-3", "report scorecards 1 --type pdf",
        "report scorecards 1 --player x", "report matchpoints 1 --session -1", "report matchpoints 1 2"})
    EXPECT_EQ(test::RunCli(t, bad, out), 2) << bad;
}

}  // namespace
}  // namespace marvolt
