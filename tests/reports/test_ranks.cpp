// The ranks report: groups, ranks and ties, the listed players, the optional columns, the note,
// the summary line, the three output modes and what a failure leaves behind. Expected values are
// worked out by hand in the comments (the club night's results are in RanksFixtures.h).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/environment.h"
#include "platform/errors.h"
#include "players/modMembers.h"
#include "reports/RanksFixtures.h"
#include "reports/ReportWriter.h"
#include "reports/modRanks.h"
#include "reports/modReportFiles.h"
#include "reports/modScorecards.h"
#include "reports/modTravellers.h"
#include "scoring/modMatchPoints.h"
#include "settings/modSettings.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using RanksTest = test::HomeTest;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string WithoutCR(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
  return s;
}

// The report of event n in a file type, as written.
std::string Report(int n, int fileType, const RanksOptions& o = {}) {
  const fs::path file = ReportsFolder() / ("Ranks" + ReportExtension(fileType));
  ReportRanks(n, file, fileType, o);
  return WithoutCR(Read(file));
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream s(line);
  for (std::string field; std::getline(s, field, ',');) f.push_back(field);
  return f;
}

// One table of a CSV ranks report: its headings and its rows, by heading.
struct Table {
  std::string group;  // "OVERALL", "NORTH" ...
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> Indices() const {
    std::vector<int> out;
    for (const auto& r : rows) out.push_back(std::stoi(r.at(2)));
    return out;
  }
  std::vector<std::string> Column(const std::string& heading) const {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < headings.size(); ++k)
      if (headings[k] == heading)
        for (const auto& r : rows) out.push_back(r.at(k));
    return out;
  }
  // The cell under the (first) heading in the row of player index j.
  std::string Cell(int j, const std::string& heading) const {
    for (const auto& r : rows)
      if (std::stoi(r.at(2)) == j)
        for (std::size_t k = 0; k < headings.size(); ++k)
          if (headings[k] == heading) return r.at(k);
    return "(none)";
  }
};

std::vector<Table> Tables(const std::string& csv) {
  std::vector<Table> tables;
  bool inTable = false;
  for (const std::string& line : Lines(csv)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() > 2 && f[1] == "Rank") {
      Table t;
      t.headings = f;
      for (const std::string& name : f)
        if (name.rfind("Name [", 0) == 0) t.group = name.substr(6, name.find(" RANKS]") - 6);
      tables.push_back(t);
      inTable = true;
    } else if (inTable && f.size() > 3 && !f[2].empty() && std::isdigit(static_cast<unsigned char>(f[2][0]))) {
      tables.back().rows.push_back(f);
    } else {
      inTable = false;
    }
  }
  return tables;
}

std::vector<std::string> Groups(const std::vector<Table>& tables) {
  std::vector<std::string> g;
  for (const Table& t : tables) g.push_back(t.group);
  return g;
}

// Two copies of the club night, sections A (event 1) and B (event 2, indices 13-24), under a
// multi-section control event 5. Every board of B repeats A's results, so board by board the
// field of six results holds each score twice: 420 NS 9 of 10, 170 NS 5, -100 NS 1. Each player
// of B ties his twin of A (index - 12); over both sections: 1, 4, 13, 16 =1; 9, 12, 21, 24 =5;
// 8, 11, 20, 23 =9 ...
EventRecord& TwoSections(int kind = kKindOneWinner) {
  Events(1) = test::ClubNight(1, kind, "A");
  Events(2) = test::ClubNight(2, kind, "B");
  EventRecord& c = test::PutControlEvent(5, kKindMultiSection, {1, 2});
  c.EventName = "Club Night";
  c.EventDate = "07/03/2026";
  c.ClubName = "Riverside";
  c.SessionNo = 1;
  c.LastBoard = 12;
  c.FirstBoard = 1;
  c.SimpleMPs = true;
  return c;
}

// ---------------------------------------------------------------------------------------------

// The whole text sheet of the club night with a director, a scorer, a note, an adjustment of -1
// for player 12 (46 - 1 = 45 of 48: 93.75 %, fourth alone, so 9 is third alone) and player 8 in
// category "W" (the " Caty" column).
TEST_F(RanksTest, TextSheetIsTheExpectedFile) {
  EventRecord& r = Events(1) = test::ClubNight(1);
  r.PlayerAdjust[12] = -1;
  r.PlayerCategory[8] = "W";
  r.Director = "Jane Doe";
  r.Scorer = "Sam Roe";
  RanksOptions o;
  o.Note = "  Well played  ";
  std::string expected = Read(test::Fixture("reports/ranks-club-night.txt"));
  const std::string printed = "{printed}";
  expected.replace(expected.find(printed), printed.size(), PrintedLineText());
  EXPECT_EQ(Report(1, kFileTypeText, o), expected);
}

TEST_F(RanksTest, GroupsFollowTheMovementsOfTheSections) {
  struct Case {
    const char* what;
    int sectionKind;
    bool control;
    bool overrideOn;
    std::vector<std::string> groups;
  };
  const std::vector<std::string> four = {"NORTH", "SOUTH", "EAST", "WEST"};
  const Case cases[] = {
      {"one-winner section", kKindOneWinner, false, false, {"OVERALL"}},
      {"four-winner section", kKindFourWinner, false, false, four},
      {"four-winner section, one-winner override", kKindFourWinner, false, true, {"OVERALL"}},
      // The control event's own kind is no movement: its sections decide.
      {"control event of one-winner sections", kKindOneWinner, true, false, {"OVERALL"}},
      {"control event of four-winner sections", kKindFourWinner, true, false, four},
      {"control event with the override", kKindFourWinner, true, true, {"OVERALL"}},
  };
  for (const Case& c : cases) {
    int n = 1;
    if (c.control) {
      TwoSections(c.sectionKind).OneWinnerOverride = c.overrideOn;
      n = 5;
    } else {
      Events(1) = test::ClubNight(1, c.sectionKind);
      Events(1).OneWinnerOverride = c.overrideOn;
    }
    EXPECT_EQ(Groups(Tables(Report(n, kFileTypeCSV))), c.groups) << c.what;
  }
}

// Each direction of a four-winner club night is ranked from 1: North 1 (100 %), 2, 3; South 4,
// 5, 6; East 9 (95.83 %), 8, 7; West 12, 11, 10.
TEST_F(RanksTest, EachDirectionIsRankedFromOne) {
  Events(1) = test::ClubNight(1, kKindFourWinner);
  const std::vector<Table> tables = Tables(Report(1, kFileTypeCSV));
  ASSERT_EQ(tables.size(), 4u);
  const std::vector<std::vector<int>> order = {{1, 2, 3}, {4, 5, 6}, {9, 8, 7}, {12, 11, 10}};
  for (std::size_t g = 0; g < 4; ++g) {
    EXPECT_EQ(tables[g].Indices(), order[g]) << tables[g].group;
    EXPECT_EQ(tables[g].Column("Rank"), (std::vector<std::string>{"1", "2", "3"})) << tables[g].group;
  }
}

// Two four-winner sections: every player is in the group of his first round's seat, whichever
// section he plays in. Section A has a 13th player who sits out round 1 and plays East in round
// 2; B's players are then indices 14-25 (North 14, 15, 16).
TEST_F(RanksTest, EveryPlayerOfEverySectionIsInHisDirection) {
  TwoSections(kKindFourWinner);
  Events(2) = test::ClubNight(2, kKindFourWinner, "B");
  EventRecord& a = Events(1);
  a.PlayerCount = 13;
  a.PlayerNames[13] = "Late Comer";
  test::SeatTable(a, 2, 2, 2, 5, 13, 11);
  const std::vector<Table> tables = Tables(Report(5, kFileTypeCSV));
  ASSERT_EQ(Groups(tables), (std::vector<std::string>{"NORTH", "SOUTH", "EAST", "WEST"}));
  // North: 1 and 14 tie on top, then 2 and 15, then 3 and 16.
  EXPECT_EQ(tables[0].Indices(), (std::vector<int>{1, 14, 2, 15, 3, 16}));
  EXPECT_EQ(tables[0].Column("Rank"), (std::vector<std::string>{"1=", "1=", "3=", "3=", "5=", "5="}));
  EXPECT_EQ(tables[1].Indices(), (std::vector<int>{4, 17, 5, 18, 6, 19}));
  // East: the late comer, without a board, comes last (0 % on a maximum of 100).
  EXPECT_EQ(tables[2].Indices(), (std::vector<int>{9, 22, 8, 21, 7, 20, 13}));
  EXPECT_EQ(tables[2].Cell(13, "Max"), "100");
  EXPECT_EQ(tables[3].Indices(), (std::vector<int>{12, 25, 11, 24, 10, 23}));
}

// Ties share the best rank, marked "="; a rank of its own ends in a space (text). The category
// filter lists only the players whose category holds it, in any case, with the ranks they have
// among everyone. A missing player is neither ranked, listed nor counted.
TEST_F(RanksTest, TiesFilterAndMissingPlayers) {
  EventRecord& r = Events(1) = test::ClubNight(1);
  r.PlayerCategory[8] = "W";
  r.PlayerCategory[12] = "vw";
  r.PlayerCategory[2] = "V";

  RanksOptions o;
  o.Filter = "w";
  const std::vector<Table> filtered = Tables(Report(1, kFileTypeCSV, o));
  ASSERT_EQ(filtered.size(), 1u);
  EXPECT_EQ(filtered[0].Indices(), (std::vector<int>{12, 8}));
  EXPECT_EQ(filtered[0].Column("Rank"), (std::vector<std::string>{"3=", "5="}));
  EXPECT_EQ(filtered[0].Column("Caty"), (std::vector<std::string>{"vw", "W"}));
  // Without any category among the listed players there is no category column.
  o.Filter = "X";
  const std::vector<Table> none = Tables(Report(1, kFileTypeCSV, o));
  EXPECT_TRUE(none[0].rows.empty());
  EXPECT_EQ(none[0].Column("Caty").size(), 0u);
  EXPECT_EQ(std::count(none[0].headings.begin(), none[0].headings.end(), "Caty"), 0);

  // Player 7 missing: 10 alone is last, rank 11 with a space; eleven players counted.
  r.PlayerMissing[7] = kMissingMark;
  const std::string text = Report(1, kFileTypeText);
  EXPECT_NE(text.find("11 Players 12 Board  Individual   Received 36 of 36 scores."), std::string::npos) << text;
  EXPECT_NE(text.find(" 11   10      Player 10 "), std::string::npos) << text;
  EXPECT_NE(text.find("  1=   1      Player 1 "), std::string::npos) << text;
  EXPECT_EQ(text.find("Player 7 "), std::string::npos) << text;
}

// Section B chosen: its players are ranked among themselves (21 is third there, fifth in the
// whole event) and the heading names it in 30 characters.
TEST_F(RanksTest, ChosenSectionIsRankedAmongItself) {
  TwoSections();
  const std::vector<Table> whole = Tables(Report(5, kFileTypeCSV));
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].rows.size(), 24u);
  EXPECT_EQ(whole[0].Cell(21, "Rank"), "5=");
  RanksOptions o;
  o.SectionNo = 2;
  const std::string text = Report(5, kFileTypeText, o);
  EXPECT_NE(text.find("Session 1 Section B" + std::string(29, ' ') + "\n"), std::string::npos) << text;
  const std::vector<Table> b = Tables(Report(5, kFileTypeCSV, o));
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].Indices(), (std::vector<int>{13, 16, 21, 24, 20, 23, 14, 17, 15, 18, 19, 22}));
  EXPECT_EQ(b[0].Cell(13, "Rank"), "1=");
  EXPECT_EQ(b[0].Cell(21, "Rank"), "3=");
  // Without a section: "Section All".
  EXPECT_NE(Report(5, kFileTypeText).find("Session 1 Section All\n"), std::string::npos);
  // A position the session does not have is refused, and nothing is written.
  o.SectionNo = 3;
  EXPECT_THROW(Report(5, kFileTypeCSV, o), MarvoltError);
}

// Masterpoints under scale FA. With section B chosen, 13 keeps the award of his place in the
// whole event (first equal with 1, 4 and 16), not that of first equal with 16 alone.
TEST_F(RanksTest, MasterpointsOfAChosenSectionComeFromTheWholeEvent) {
  EventRecord& c = TwoSections();
  c.MPScale = "FA";
  c.Country = "England";
  RanksOptions o;
  o.MasterPoints = true;
  const Table whole = Tables(Report(5, kFileTypeCSV, o)).at(0);
  const std::string award = whole.Cell(13, "LPs");
  ASSERT_NE(award, "(none)");
  ASSERT_FALSE(award.empty());
  o.SectionNo = 2;
  const Table b = Tables(Report(5, kFileTypeCSV, o)).at(0);
  for (int j : {13, 16, 21, 24}) EXPECT_EQ(b.Cell(j, "LPs"), whole.Cell(j, "LPs")) << j;
  // 21 is third in B but fifth equal in the event: he keeps the fifth place's award, less than
  // the first places' award.
  EXPECT_NE(b.Cell(21, "LPs"), award);

  // No scale at all: the warning, and the sheet without masterpoints.
  Events(5).MPScale = "No";
  o.SectionNo = 0;
  const Table without = Tables(Report(5, kFileTypeCSV, o)).at(0);
  EXPECT_EQ(t.dialogs().Texts().back(), "Warning - No MP Scale specified");
  EXPECT_EQ(without.Cell(13, "LPs"), "(none)");
}

// Player 3 (4.17 %, ninth) has a handicap of 96 in the player database: 100.17 with it, first.
// His percentage is followed by his rank without handicap; 1 and 4 follow on 100 + 0.
TEST_F(RanksTest, HandicapsRankWithTheHandicapAndShowTheRankWithout) {
  EventRecord& r = Events(1) = test::ClubNight(1);
  r.PlayerNames[3] = "Ann Able";
  MemberRecord m;
  InitialiseMember(m);
  m.FirstName = "Ann";
  m.Surname = "Able";
  m.Handicap = 96;
  ASSERT_GT(AddMember(m), 0);
  RanksOptions o;
  o.Handicaps = true;
  const Table table = Tables(Report(1, kFileTypeCSV, o)).at(0);
  const std::vector<int> order = table.Indices();
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 3), (std::vector<int>{3, 1, 4}));
  EXPECT_EQ(table.Cell(3, "Rank"), "1");
  EXPECT_EQ(table.Cell(3, "%Score"), "4.17 (9)");
  EXPECT_EQ(table.Cell(3, "Hcp"), "96");
  EXPECT_EQ(table.Cell(3, "WithHCP%"), "100.17");
  EXPECT_EQ(table.Cell(1, "Rank"), "2=");
  EXPECT_EQ(table.Cell(1, "%Score"), "100.00 (1)");
  EXPECT_EQ(table.Cell(1, "Hcp"), "0");
  // In text the rank stands in four characters after the percentage.
  EXPECT_NE(Report(1, kFileTypeText, o).find("   4.17 (9)  96   100.17"), std::string::npos);
  // Handicaps belong to the match-point methods: a cross-IMP event has none.
  Events(1).Scoring = kCrossImpsNF;
  EXPECT_EQ(Tables(Report(1, kFileTypeCSV, o)).at(0).Cell(3, "Hcp"), "(none)");
}

TEST_F(RanksTest, CarryForwardColumnsOnlyWithACarryForward) {
  struct Case {
    float carry;
    std::vector<std::string> headings;  // after " Bds"
    std::vector<std::string> player2;   // player 2's cells under them
  };
  // Player 2: 22 of 48; with a carry-forward of 5: 27 of 48 = 56.25 %.
  const Case cases[] = {
      {0, {"Total", "Max", "%Score"}, {"22.00", "48", "45.83"}},
      {5, {"Total", "C/F", "Total", "Max", "%Score"}, {"22.00", "5", "27.00", "48", "56.25"}},
  };
  for (const Case& c : cases) {
    Events(1) = test::ClubNight(1);
    Events(1).PlayerCarry[2] = c.carry;
    const Table table = Tables(Report(1, kFileTypeCSV)).at(0);
    const auto bds = std::find(table.headings.begin(), table.headings.end(), "Bds");
    ASSERT_NE(bds, table.headings.end());
    EXPECT_EQ(std::vector<std::string>(bds + 1, table.headings.end()), c.headings) << c.carry;
    for (const auto& row : table.rows) {
      if (row.at(2) != "2") continue;
      EXPECT_EQ(std::vector<std::string>(row.begin() + (bds - table.headings.begin()) + 1, row.end()), c.player2)
          << c.carry;
    }
  }
}

// The total columns of the other methods, with a carry-forward: a factored cross-IMP event shows
// the unfactored and the factored total, an aggregate event its percentage from the rank.
TEST_F(RanksTest, TotalColumnsFollowTheScoringMethod) {
  struct Case {
    int scoring;
    std::vector<std::string> headings;
  };
  const Case cases[] = {
      {kCrossImpsNF, {"XImpN", "C/F", "Total"}},
      {kCrossImpsF, {"XImpC", "XImpCF", "C/F", "Total"}},
      {kCrossImpsQ, {"XImpQ", "XImpQF", "C/F", "Total"}},
      {kButlerF, {"ButlerN", "ButlerF", "C/F", "Total"}},
      {kButler, {"ButlerN", "C/F", "Total"}},
      {kAggregate, {"Agg", "C/F", "Total", "Agg%"}},
  };
  for (const Case& c : cases) {
    Events(1) = test::ClubNight(1);
    Events(1).Scoring = static_cast<uint8_t>(c.scoring);
    Events(1).PlayerCarry[2] = 5;
    const Table table = Tables(Report(1, kFileTypeCSV)).at(0);
    const auto bds = std::find(table.headings.begin(), table.headings.end(), "Bds");
    ASSERT_NE(bds, table.headings.end());
    EXPECT_EQ(std::vector<std::string>(bds + 1, table.headings.end()), c.headings) << c.scoring;
    EXPECT_EQ(table.rows.at(0).size(), table.headings.size()) << c.scoring;
  }
}

// The scores received count every line of every board of every section; an empty line (code 1)
// is not received.
TEST_F(RanksTest, SummaryCountsTheScoresReceived) {
  Events(1) = test::ClubNight(1);
  Events(1).Travellers[12][2].Score = kScoreNoResult;
  Events(1).Travellers[12][3].Score = kScoreNoResult;
  EXPECT_NE(Report(1, kFileTypeText).find("   Received 34 of 36 scores.\n"), std::string::npos);
  TwoSections();
  EXPECT_NE(Report(5, kFileTypeText).find("24 Players 12 Board  Individual   Received 72 of 72 scores.\n"),
            std::string::npos);
}

// A name holding "&" and "<" is text in the HTML sheet; the page is whole: its head, a table per
// group with every row closed, and its footer.
TEST_F(RanksTest, HtmlSheetEscapesNamesAndIsWhole) {
  EventRecord& r = Events(1) = test::ClubNight(1, kKindFourWinner);
  r.PlayerNames[9] = "Smith & <Jones>";
  WriteSetting("QRN", "Names", "chkConvertPC", "0");  // the name as typed
  r.ClubName = "Bats & Balls";
  const std::string html = Report(1, kFileTypeHTML);
  EXPECT_NE(html.find("<TD ALIGN=LEFT>Smith &amp; &lt;Jones&gt;</TD>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<Jones>"), std::string::npos);
  EXPECT_NE(html.find("<H2>Bats &amp; Balls Club Night 07/03/2026</H2>\n<H2>Ranks</H2>\n"), std::string::npos);
  EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
  EXPECT_NE(html.find("<TITLE>Ranks</TITLE>"), std::string::npos);
  auto count = [&](const std::string& s) {
    std::size_t k = 0;
    for (std::size_t at = html.find(s); at != std::string::npos; at = html.find(s, at + 1)) ++k;
    return k;
  };
  EXPECT_EQ(count("<TABLE STYLE=\"font-family:Arial;font-size:11pt\">"), 4u);
  EXPECT_EQ(count("</TABLE>\n<BR>\n"), 4u);
  EXPECT_EQ(count("<TR BGCOLOR="), 4u + 12u);
  EXPECT_EQ(count("</TR>"), 4u + 12u);
  EXPECT_EQ(count("<TH ALIGN=LEFT>Name [NORTH RANKS]</TH>"), 1u);
  // The gaps of the summary line stay on the page.
  EXPECT_NE(html.find("<H4>12 Players 12 Board&nbsp; Individual&nbsp;&nbsp; Received 36 of 36 scores.</H4><BR>\n"),
            std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 15), "</BODY></HTML>\n");
}

// The stored note changes only when the report is asked for from the results screen; any other
// report shows the note it is given, or else the stored one.
TEST_F(RanksTest, TheNoteIsStoredOnlyWhenAsked) {
  Events(1) = test::ClubNight(1);
  Events(1).EventNote = "Stored note";
  ASSERT_TRUE(BackupEvent(1));
  RanksOptions o;
  o.Note = "Given";
  EXPECT_NE(Report(1, kFileTypeText, o).find("  Note: Given   Received"), std::string::npos);
  EXPECT_EQ(Events(1).EventNote, "Stored note");
  o.Note = "";
  EXPECT_NE(Report(1, kFileTypeText, o).find("  Note: Stored note   Received"), std::string::npos);
  const fs::path results = ReportDefault(1);
  EXPECT_NE(WithoutCR(Read(results)).find("Note: Stored note"), std::string::npos);
  EXPECT_EQ(Events(1).EventNote, "Stored note");

  // From the results screen: stored, cut to 54 characters, and saved.
  o.StoreNote = true;
  o.Note = " " + std::string(60, 'x');
  Report(1, kFileTypeText, o);
  EXPECT_EQ(Events(1).EventNote, std::string(54, 'x'));
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(1));
  EXPECT_EQ(Events(1).EventNote, std::string(54, 'x'));
}

// A multisession event over all sessions: "Session All" and a column per session (player 1: 3
// in session 1, 3 in session 2 as index 5). Session 2 alone has no such columns.
TEST_F(RanksTest, SessionTotalsOfAMultisessionEvent) {
  test::TwoSessions();
  RanksOptions o;
  o.Session = 0;
  o.SessionTotals = true;
  const std::string text = Report(10, kFileTypeText, o);
  EXPECT_NE(text.find("Session All  Section All\n"), std::string::npos) << text;
  const Table all = Tables(Report(10, kFileTypeCSV, o)).at(0);
  EXPECT_EQ(all.Cell(1, "1  Sess"), "3.00");
  EXPECT_EQ(all.Cell(1, "2  Sess"), "3.00");
  EXPECT_EQ(all.Cell(3, "2  Sess"), "1.00");
  EXPECT_EQ(all.Cell(1, "Total"), "6.00");
  o.Session = 2;
  const std::string two = Report(10, kFileTypeCSV, o);
  EXPECT_NE(two.find(",Session 2 Section All\n"), std::string::npos) << two;
  EXPECT_EQ(Tables(two).at(0).Cell(1, "2  Sess"), "(none)");
  EXPECT_EQ(Tables(two).at(0).Cell(1, "Total"), "3.00");
  // Session 2's section B: its players followed to their overall indices (session-2 indices
  // 1-8 are overall 5-8 and 1-4).
  o.SectionNo = 1;
  const std::string b = Report(10, kFileTypeCSV, o);
  EXPECT_NE(b.find(",Session 2 Section B\n"), std::string::npos) << b;
  std::vector<int> players = Tables(b).at(0).Indices();
  std::sort(players.begin(), players.end());
  EXPECT_EQ(players, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// A failure (here the file cannot be written) leaves no file, the event open before is current
// again, and the multisession event holds its full section list, though it was narrowed to one
// session and each section was made current in turn.
TEST_F(RanksTest, FailureLeavesNoFileAndRestoresTheEvent) {
  test::TwoSessions();
  Events(10).InSection = true;
  SetCurrentEvent(10);
  SetSession(2);
  ASSERT_EQ(Events(10).ComponentCount, 1);
  SetCurrentEvent(7);
  fs::create_directories(ReportsFolder());
  std::ofstream(ReportsFolder() / "plain") << "a file, not a folder";
  const fs::path file = ReportsFolder() / "plain" / "Ranks10.txt";
  RanksOptions o;
  o.Session = 0;
  EXPECT_THROW(ReportRanks(10, file, kFileTypeText, o), MarvoltError);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(CurrentEvent(), 7);
  EXPECT_EQ(Events(10).ComponentCount, 2);
  EXPECT_EQ(Events(10).Components[2], 2);

  // Written, each section ranked as an event of its own under its own session.
  const std::string text = Report(10, kFileTypeText, o);
  EXPECT_NE(text.find("Session 1 Section A\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Session 2 Section B\n"), std::string::npos) << text;
  EXPECT_EQ(CurrentEvent(), 7);
}

// For the line printer the groups are divided by places where a page may end; a club print ends
// its ranks with a place where the page must end (text) and leaves the page open (HTML). A
// stratified event shows each player's strat level after his index.
TEST_F(RanksTest, LinePrintClubPrintAndStratLevels) {
  Events(1) = test::ClubNight(1, kKindFourWinner);
  RanksOptions o;
  o.LinePrint = true;
  const std::string dots(80, '.'), commas(80, ',');
  auto count = [](const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = Lines(text);
    return std::count(lines.begin(), lines.end(), line);
  };
  std::string text = Report(1, kFileTypeText, o);
  EXPECT_EQ(count(text, dots), 3);
  EXPECT_EQ(count(text, commas), 0);
  o.ClubPrint = true;
  text = Report(1, kFileTypeText, o);
  EXPECT_EQ(Lines(text).back(), commas);
  EXPECT_EQ(Report(1, kFileTypeCSV, o).find(dots), std::string::npos);
  const std::string html = Report(1, kFileTypeHTML, o);
  EXPECT_EQ(html.find("</HTML>"), std::string::npos);
  EXPECT_EQ(html.find(dots), std::string::npos);

  Events(1).Stratified = true;
  Events(1).StratOption = 1;
  for (int p = 1; p <= 12; ++p) Events(1).PlayerStratLevel[p] = p == 2 ? "B" : "A";
  const Table north = Tables(Report(1, kFileTypeCSV)).at(0);
  EXPECT_EQ(north.Column("St"), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_NE(Report(1, kFileTypeText).find("  2    2 B  Player 2 "), std::string::npos);
}

// The results file: named by date, a club print page with the links to its parts, closed, and
// with the stored ranks options of the results screen.
TEST_F(RanksTest, DefaultResultsFile) {
  Events(1) = test::ClubNight(1);
  WriteSetting("KV", "Results", "chkRKNBONumbers", "1");
  const fs::path file = ReportDefault(1);
  EXPECT_EQ(file, ReportsFolder() / "Results1-Mar07-2026.htm");
  const std::string html = WithoutCR(Read(file));
  EXPECT_NE(html.find("<H2>Riverside Club Night 07/03/2026</H2>\n"
                      "<h2><b><a name=Ranks>Ranks</a>&nbsp;&nbsp;&nbsp;&nbsp;</b></h2>\n"
                      "<a href='#Travellers'>Travellers</a>&nbsp;&nbsp;&nbsp;&nbsp;\n"
                      "<a href='#ScoreCards'>ScoreCards</a>\n<br>\n"),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<TH ALIGN=CENTER>MemNo</TH>"), std::string::npos);
  EXPECT_EQ(html.find("<H2>Ranks</H2>"), std::string::npos);
  // The travellers follow the ranks and the score cards end the page, each once, with one
  // document head and one footer in all.
  const auto travellers = html.find("<a name=Travellers>Travellers</a>");
  const auto cards = html.find("<a name=ScoreCards>ScoreCards</a>");
  ASSERT_NE(travellers, std::string::npos) << html;
  ASSERT_NE(cards, std::string::npos) << html;
  EXPECT_LT(html.find("<a name=Ranks>"), travellers);
  EXPECT_LT(travellers, cards);
  EXPECT_EQ(html.find("<HTML>", html.find("<HTML>") + 1), std::string::npos);
  EXPECT_EQ(html.find("</BODY></HTML>"), html.size() - 15);
  EXPECT_EQ(html.substr(html.size() - 15), "</BODY></HTML>\n");
}

// The score cards that end the results file take the results screen's stored card form.
TEST_F(RanksTest, DefaultResultsFileCardsTakeTheScreensForm) {
  Events(1) = test::ClubNight(1);
  struct Case {
    const char* expanded;
    const char* condensed;
    const char* mark;  // a heading only that form of card has
  };
  const Case cases[] = {
      {"0", "0", "<TH ALIGN=LEFT>Board</TH>"},
      {"1", "0", "<TH ALIGN=CENTER>Vul</TH>"},
      {"0", "1", "<TH ALIGN=LEFT COLSPAN=5>PLAYER 1 "},
  };
  for (const Case& c : cases) {
    WriteSetting("KV", "Results", "chkSCExpanded", c.expanded);
    WriteSetting("KV", "Results", "chkSCCondensed", c.condensed);
    const std::string html = Read(ReportDefault(1));
    const auto cards = html.find("<a name=ScoreCards>ScoreCards</a>");
    ASSERT_NE(cards, std::string::npos) << html;
    EXPECT_NE(html.find(c.mark, cards), std::string::npos) << c.mark << "\n" << html.substr(cards);
  }
}

// A scrolling club print is text until its end, where the whole file becomes one scrolling page:
// the ranks and travellers parts must not each make a page of their own.
TEST_F(RanksTest, AScrollingClubPrintIsOnePageMadeAtTheEnd) {
  Events(1) = test::ClubNight(1);
  const fs::path file = ReportsFolder() / "club-scroll.htm";
  RanksOptions o;
  o.ClubPrint = true;
  ReportRanks(1, file, kFileTypeScroll, o);
  EXPECT_EQ(Read(file).find("<"), std::string::npos) << "the ranks part is plain text";
  TravellerOptions tr;
  tr.Session = 1;
  tr.ClubPrint = true;
  ReportTravellers(1, file, kFileTypeScroll, tr);
  EXPECT_EQ(Read(file).find("<"), std::string::npos) << "the travellers part is plain text";
  ScorecardOptions sc;
  sc.ClubPrint = true;
  ReportScorecards(1, file, kFileTypeScroll, sc);
  const std::string page = Read(file);
  EXPECT_EQ(page.find("<script", page.find("<script") + 1), std::string::npos) << "one script only";
  EXPECT_NE(page.find("Riverside Club Night"), std::string::npos);
}

}  // namespace
}  // namespace marvolt
