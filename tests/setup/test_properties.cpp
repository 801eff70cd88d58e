// Event properties: the grid read from and stored into a component, the entry checks, default
// strat levels and the per-player arrays the reports read.
#include <gtest/gtest.h>

#include <fstream>

#include "players/modMembers.h"
#include "reports/ReportWriter.h"
#include "reports/modFlex.h"
#include "setup/modNames.h"
#include "setup/modProperties.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using test::HomeTest;
using test::PutControlEvent;
using test::PutSection;
using test::SectionSetup;

test::SectionSetup Section(const std::string& name, int session, int tables = 2) {
  SectionSetup s;
  s.section = name;
  s.session = session;
  s.tables = tables;
  s.namePlayers = true;
  return s;
}

class PropertiesTest : public HomeTest {
 protected:
  // Event 1: a two-section event (2 and 3: sections A with 8 players and B with 12).
  void TwoSections() {
    PutSection(2, Section("A", 1, 2));
    PutSection(3, Section("B", 1, 3));
    PutControlEvent(1, kKindMultiSection, {2, 3});
  }
  // Event 1: a two-session event; session 1 is 2 (8 players) and 3 (8), session 2 is 4 (8).
  void TwoSessions() {
    PutSection(2, Section("A", 1));
    PutSection(3, Section("B", 1));
    PutSection(4, Section("A", 2));
    PutControlEvent(1, kKindMultiSession, {2, 3, 4}, 2);
  }
};

// Each case gives the text, then the message AdjustEntryError must return and the one
// CarryEntryError must return; an empty message means the text is accepted. Only the adjust check
// has a range: 32768 and -32768 pass, while 32769 and -32768.5 fail. The carry check refuses only
// non-numeric text, so blank, decimals and large values all pass it.
TEST(PropertyEntry, AdjustAndCarryChecks) {
  struct Case {
    std::string text;
    std::string adjust;  // message, "" accepted
    std::string carry;
  };
  const Case cases[] = {
      {"", "", ""},
      {"2.345", "", ""},
      {"-12", "", ""},
      {"32768", "", ""},
      {"-32768", "", ""},
      {"32769", "32769 is an Invalid Adjust", ""},
      {"-32768.5", "-32768.5 is an Invalid Adjust", ""},
      {"abc", "abc is a Non-Numeric Entry", "abc is a Non-Numeric Entry"},
      {"1,5", "1,5 is a Non-Numeric Entry", "1,5 is a Non-Numeric Entry"},
      {"3x", "3x is a Non-Numeric Entry", "3x is a Non-Numeric Entry"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdjustEntryError(c.text), c.adjust) << c.text;
    EXPECT_EQ(CarryEntryError(c.text), c.carry) << c.text;
  }
}

TEST(PropertyEntry, AmountsRoundToTwoDecimalsHalvesAwayFromZero) {
  const std::pair<std::string, float> cases[] = {
      {"2.345", 2.35f}, {"-2.345", -2.35f}, {"1.005", 1.01f}, {"0.004", 0.0f}, {"", 0.0f}, {"  7 ", 7.0f},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(StoredAmount(text), want) << text;
}

// Grid row i shows player i+1 of the record, so each value below is placed at an index one above
// the row that should show it.
TEST_F(PropertiesTest, GridShowsTheRecordAndStoresItBack) {
  EventRecord& r = PutSection(5, [] {
    SectionSetup s;
    s.namePlayers = true;
    return s;
  }());
  r.PlayerAdjust[1] = 1.5f;
  r.PlayerMissing[2] = 1;  // any non-zero mark is missing
  // The stored category carries trailing spaces; the grid trims them, so row 2 shows "BC".
  r.PlayerCategory[3] = "BC  ";
  r.PlayerStratLevel[3] = "C";
  r.PlayerNGx[4] = 7;
  r.PlayerCarry[5] = -3.25f;

  // The default section setup gives twelve players, hence twelve rows.
  PropertyGrid g = RetrieveProperties(5, 5, true);
  ASSERT_EQ(g.rows.size(), 12u);
  EXPECT_EQ(g.rows[0].name, "Player 1");
  EXPECT_EQ(g.rows[0].adjust, "1.5");
  EXPECT_EQ(g.rows[1].adjust, "");  // 0 shows blank
  EXPECT_TRUE(g.rows[1].missing);
  EXPECT_EQ(g.rows[2].category, "BC");
  EXPECT_EQ(g.rows[2].strat, "C");
  EXPECT_TRUE(g.rows[3].ngx);
  EXPECT_EQ(g.rows[4].carry, "-3.25");

  // Each edit exercises one storing rule: the adjust is rounded (-2.345 to -2.35), the category is
  // cut to four characters ("ABCDE" to "ABCD"), the strat keeps only its first letter in upper
  // case ("db" to "D"), a blank carry stores 0, and a ticked NGx stores kNGxMark.
  g.rows[0].adjust = "-2.345";
  g.rows[2].missing = true;
  g.rows[3].category = "ABCDE";
  g.rows[3].strat = "db";
  g.rows[4].carry = "";
  g.rows[5].ngx = true;
  // A refusal row of -1 means every row was accepted and stored.
  ASSERT_EQ(SaveProperties(g).row, -1);
  EXPECT_EQ(r.PlayerAdjust[1], -2.35f);
  EXPECT_EQ(r.PlayerMissing[2], kMissingMark);  // re-stored as the missing code
  EXPECT_EQ(r.PlayerMissing[3], kMissingMark);
  EXPECT_EQ(r.PlayerCategory[4], "ABCD");
  EXPECT_EQ(r.PlayerStratLevel[4], "D");
  EXPECT_EQ(r.PlayerNGx[4], kNGxMark);
  EXPECT_EQ(r.PlayerNGx[6], kNGxMark);
  EXPECT_EQ(r.PlayerCarry[5], 0.0f);
  EXPECT_EQ(r.StratOption, 1);  // a strat typed by hand is kept by the reports
}

// Every row is checked before any row is stored. Row 6 has a bad carry and row 9 an out-of-range
// adjust, so the first refusal names row 6 by its zero-based grid index. The valid edits on rows 0
// and 1 are not written either.
TEST_F(PropertiesTest, ARefusedRowStoresNothing) {
  PutSection(5);
  EventRecord& r = Events(5);
  PropertyGrid g = RetrieveProperties(5, 5, true);
  g.rows[0].adjust = "4";
  g.rows[1].missing = true;
  g.rows[6].carry = "lots";
  g.rows[9].adjust = "40000";
  PropertyRefusal refused = SaveProperties(g);
  EXPECT_EQ(refused.row, 6);
  EXPECT_EQ(refused.message, "lots is a Non-Numeric Entry");
  EXPECT_EQ(r.PlayerAdjust[1], 0.0f);
  EXPECT_EQ(r.PlayerMissing[2], 0);
  EXPECT_EQ(r.StratOption, 0);

  g.rows[6].carry = "10";
  // Once row 6 is corrected, the next refusal comes from row 9.
  EXPECT_EQ(SaveProperties(g).message, "40000 is an Invalid Adjust");
  g.rows[9].adjust = "";
  ASSERT_EQ(SaveProperties(g).row, -1);
  EXPECT_EQ(r.PlayerAdjust[1], 4.0f);
  EXPECT_EQ(r.PlayerCarry[7], 10.0f);
  EXPECT_EQ(r.StratOption, 0);  // no strat was changed
}

// Sessions after the first show only Player, Name, Miss and Adj. Columns that are not shown are
// neither checked nor stored, so the junk carry below cannot refuse the save.
TEST_F(PropertiesTest, LaterSessionShowsFourColumnsAndLeavesSessionOneAlone) {
  TwoSessions();
  EXPECT_TRUE(AllPropertyColumns(1, 1));
  EXPECT_FALSE(AllPropertyColumns(1, 2));
  EXPECT_EQ(PropertyHeadings(false), (std::vector<std::string>{"Player", "Name", "Miss", "Adj"}));
  Events(4).PlayerCategory[1] = "B";
  Events(4).PlayerCarry[1] = 5;
  PropertyGrid g = RetrieveProperties(1, 4, AllPropertyColumns(1, 2));
  g.rows[0].adjust = "3";
  g.rows[0].category = "XYZ";  // not shown, so never stored
  g.rows[0].carry = "junk";    // nor checked
  ASSERT_EQ(SaveProperties(g).row, -1);
  EXPECT_EQ(Events(4).PlayerAdjust[1], 3.0f);
  EXPECT_EQ(Events(4).PlayerCategory[1], "B");
  EXPECT_EQ(Events(4).PlayerCarry[1], 5.0f);
}

// SetDefaultStrats looks up each session-1 player by the number in PlayerNames and gives the
// member's strat. A member with no strat, or a name not in the database, gets "A". With false,
// categories are left as they are; with true, each category is set from the strat through
// CategoryForStrat.
TEST_F(PropertiesTest, DefaultStratsFromThePlayerDatabase) {
  TwoSessions();
  int d = test::AddPlayer({"Dora", "Dee", "555"});
  MemberRecord m = ReadMember(d);
  m.Strat = "D";
  ASSERT_TRUE(SaveMember(m));
  int blank = test::AddPlayer({"Bea", "Blank", "556"});
  Events(2).PlayerNames[1] = "555";
  Events(2).PlayerNames[2] = "556";
  Events(3).PlayerNames[8] = "555";     // the last player of session 1
  Events(4).PlayerNames[1] = "555";     // session 2 is not touched
  Events(2).PlayerCategory[3] = "Q";     // a player not in the database
  (void)blank;

  SetDefaultStrats(1, false);
  EXPECT_EQ(Events(2).PlayerStratLevel[1], "D");
  EXPECT_EQ(Events(2).PlayerCategory[1], "");
  EXPECT_EQ(Events(2).PlayerStratLevel[2], "A");
  EXPECT_EQ(Events(2).PlayerCategory[3], "Q");
  // The strat option is marked on the control event, event 1, not on the sections.
  EXPECT_EQ(Events(1).StratOption, 1);

  SetDefaultStrats(1, true);
  EXPECT_EQ(Events(2).PlayerStratLevel[1], "D");
  EXPECT_EQ(Events(2).PlayerCategory[1], "BCD");
  EXPECT_EQ(Events(2).PlayerStratLevel[3], "A");
  EXPECT_EQ(Events(2).PlayerCategory[3], "");
  EXPECT_EQ(Events(3).PlayerCategory[8], "BCD");
  EXPECT_EQ(Events(4).PlayerStratLevel[1], "");

  // "A" gives an empty category, and each later letter adds itself to the letters before it, so
  // "D" gives "BCD".
  const std::pair<std::string, std::string> letters[] = {{"A", ""}, {"B", "B"}, {"C", "BC"}, {"D", "BCD"}};
  for (const auto& [letter, cat] : letters) EXPECT_EQ(CategoryForStrat(letter), cat) << letter;
}

// The arrays number players across the event's sections: section A keeps 1 to 8, and section B
// player n becomes 8+n, so B's player 12 is index 20.
TEST_F(PropertiesTest, ArraysNumberPlayersAcrossSections) {
  TwoSections();
  Events(2).PlayerCategory[8] = "BC";
  Events(3).PlayerCategory[1] = "B";
  Events(3).PlayerStratLevel[2] = "c";
  Events(3).PlayerNGx[12] = 255;
  Events(2).PlayerCarry[1] = -4.5f;  // a negative total carried forward counts
  Events(3).PlayerCarry[3] = 2;
  Events(2).PlayerMissing[3] = 1;
  Events(3).PlayerMissing[4] = kMissingMark;

  // Categories come back padded to four characters; a blank category becomes four spaces.
  auto cat = SetArrayCategory(1);
  EXPECT_EQ(cat[8], "BC  ");
  EXPECT_EQ(cat[9], "B   ");
  EXPECT_EQ(cat[1], "    ");
  // Strats are upper-cased, and a blank strat defaults to "A".
  auto strat = SetArrayStratLevel(1);
  EXPECT_EQ(strat[10], "C");
  EXPECT_EQ(strat[1], "A");
  EXPECT_EQ(SetArrayNGSExempt(1)[20], 255);
  // HasCarry is set when any carry is non-zero, negative values included.
  CarryArray c = SetArrayCarry(1);
  EXPECT_TRUE(c.HasCarry);
  EXPECT_EQ(c.CarryForward[1], -4.5f);
  EXPECT_EQ(c.CarryForward[11], 2.0f);
  // Any non-zero mark counts as missing, whether 1 or kMissingMark.
  auto missing = SetArrayMissing(1, 0);
  EXPECT_TRUE(missing[3]);
  EXPECT_TRUE(missing[12]);
  EXPECT_EQ(std::count(missing.begin(), missing.end(), true), 2);

  Events(2).PlayerCarry[1] = 0;
  Events(3).PlayerCarry[3] = 0;
  EXPECT_FALSE(SetArrayCarry(1).HasCarry);
}

// With session 0, SetArrayAdjust adds adjustments from every session. It maps each (session,
// index) through the link function to an overall player number; a result of 0 drops that
// adjustment.
TEST_F(PropertiesTest, AdjustmentsAddUpOverSessionsThroughTheLinks) {
  TwoSessions();
  Events(2).PlayerAdjust[2] = 1.5f;
  Events(3).PlayerAdjust[1] = -1;  // index 9 of session 1
  Events(4).PlayerAdjust[2] = 2;   // index 2 of session 2, who is player 10 overall
  Events(4).PlayerAdjust[3] = 7;   // index 3 of session 2 has no overall player
  // Session 1 indices pass through unchanged. In session 2, index 2 becomes player 10 and index 3
  // has no player, while other indices pass through.
  LinkedPlayerMap linked = [](int session, int index) {
    if (session == 1) return index;
    return index == 2 ? 10 : index == 3 ? 0 : index;
  };
  AdjustArray all = SetArrayAdjust(1, 0, linked);
  EXPECT_TRUE(all.HasAdjust);
  EXPECT_EQ(all.AdjustByPlayer[2], 1.5f);
  EXPECT_EQ(all.AdjustByPlayer[9], -1.0f);
  EXPECT_EQ(all.AdjustByPlayer[10], 2.0f);
  // Session 2's index 3 maps to 0, so its 7 reaches no player and player 3 stays at 0.
  EXPECT_EQ(all.AdjustByPlayer[3], 0.0f);

  // Given session 2 and no link, the indices stay those within session 2, so nothing lands on 9.
  AdjustArray second = SetArrayAdjust(1, 2);  // unlinked: indices within session 2
  EXPECT_EQ(second.AdjustByPlayer[2], 2.0f);
  EXPECT_EQ(second.AdjustByPlayer[3], 7.0f);
  EXPECT_EQ(second.AdjustByPlayer[9], 0.0f);

  // With the fourth argument true, the result is empty and HasAdjust is false.
  AdjustArray none = SetArrayAdjust(1, 0, linked, true);
  EXPECT_FALSE(none.HasAdjust);
  EXPECT_EQ(none.AdjustByPlayer[2], 0.0f);

  Events(4).PlayerMissing[2] = kMissingMark;
  // Session 2 index 2 links to player 10. With session 0, only session 1's marks are read.
  EXPECT_TRUE(SetArrayMissing(1, 2, linked)[10]);
  EXPECT_FALSE(SetArrayMissing(1, 0, linked)[10]);  // session 1 by default
}

// SetArrayNBO finds each player by name in the database and returns that player's number
// upper-cased ("ab12" to "AB12") and MP rank. A blank number, or a name not found, gives " ".
TEST_F(PropertiesTest, NationalNumbersAndRanks) {
  TwoSections();
  int pid = test::AddPlayer({"Nia", "Number", "ab12"});
  MemberRecord m = ReadMember(pid);
  m.MPRank = 6;
  ASSERT_TRUE(SaveMember(m));
  test::AddPlayer({"Nora", "Nonumber", ""});
  Events(3).PlayerNames[1] = "Nia Number";
  Events(3).PlayerNames[2] = "Nora Nonumber";
  // Section B player 1 is overall player 9.
  NBOArray a = SetArrayNBO(1);
  EXPECT_EQ(a.numbers[9], "AB12");
  EXPECT_EQ(a.ranks[9], 6);
  EXPECT_EQ(a.numbers[10], " ");
  EXPECT_EQ(a.numbers[1], " ");  // "Player 1" is not in the database
}

// ImportCarryForward fills only the grid's C/F cells from a USEBIO file. It sums the TOTAL_SCORE
// values under each trimmed PLAYER_NUMBER, so 10.5 plus -3.255 is 7.245, shown rounded as 7.25. It
// returns the first problem as a message, or "" on success.
TEST_F(PropertiesTest, CarryForwardFromAResultsFile) {
  PutSection(5, [] {
    SectionSetup s;
    s.tables = 1;  // four players
    return s;
  }());
  const std::string head = "<?xml version=\"1.0\"?>\n<USEBIO><EVENT><PARTICIPANTS>";
  const std::string tail = "</PARTICIPANTS></EVENT></USEBIO>";
  auto player = [](const std::string& number, const std::string& scores) {
    return "<PLAYER><PLAYER_NUMBER>" + number + "</PLAYER_NUMBER>" + scores + "</PLAYER>";
  };
  struct Case {
    std::string xml;
    std::string message;
    std::vector<std::string> carries;  // the C/F cells after the import
  };
  const Case cases[] = {
      {head + player("2", "<TOTAL_SCORE>10.5</TOTAL_SCORE><TOTAL_SCORE>-3.255</TOTAL_SCORE>") +
           player(" 4 ", "<TOTAL_SCORE>-12</TOTAL_SCORE>") + tail,
       "", {"", "7.25", "", "-12"}},
      // A number beyond the grid stops the import; the rows read before it keep their values.
      {head + player("1", "<TOTAL_SCORE>5</TOTAL_SCORE>") + player("5", "<TOTAL_SCORE>6</TOTAL_SCORE>") +
           player("2", "<TOTAL_SCORE>7</TOTAL_SCORE>") + tail,
       "Player Number 5 too large", {"5", "", "", ""}},
      {head + player("0", "<TOTAL_SCORE>5</TOTAL_SCORE>") + tail, "Player Number 0 is not valid", {"", "", "", ""}},
      {head + player("-1", "<TOTAL_SCORE>5</TOTAL_SCORE>") + tail, "Player Number -1 is not valid", {"", "", "", ""}},
      {head + player("two", "<TOTAL_SCORE>5</TOTAL_SCORE>") + tail, "Player Number two is not valid", {"", "", "", ""}},
      {head + player("3", "<TOTAL_SCORE>x</TOTAL_SCORE>") + tail, "Player Number 3: x is a Non-Numeric Entry",
       {"", "", "", ""}},
      {head + tail, "Unexpected XML format - PARTICIPANTS has no child nodes", {"", "", "", ""}},
      {"<USEBIO><EVENT>", "XML File Load failed", {"", "", "", ""}},
      // A document type naming other files is never followed.
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE USEBIO SYSTEM \"http://example.invalid/usebio.dtd\" [\n"
       "<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>\n<USEBIO><PARTICIPANTS>" +
           player("1", "<TOTAL_SCORE>&secret;</TOTAL_SCORE>") + "</PARTICIPANTS></USEBIO>",
       "Player Number 1: &secret; is a Non-Numeric Entry", {"", "", "", ""}},
  };
  // Each case rewrites the same file and reads a fresh grid, so one import never sees cells filled
  // by the one before.
  const auto file = t.home() / "results.xml";
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary) << c.xml;
    PropertyGrid g = RetrieveProperties(5, 5, true);
    EXPECT_EQ(ImportCarryForward(g, file), c.message) << c.xml;
    ASSERT_EQ(g.rows.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(g.rows[i].carry, c.carries[i]) << c.xml << " row " << i + 1;
    EXPECT_EQ(Events(5).PlayerCarry[1], 0.0f);  // nothing stored
  }
  PropertyGrid g = RetrieveProperties(5, 5, true);
  // A file that does not exist reports the same load failure as malformed XML.
  EXPECT_EQ(ImportCarryForward(g, t.home() / "none.xml"), "XML File Load failed");
}

// The CSV has three blocks with CRLF rows. The first lists session-1 players numbered across
// sections, with strat, category and carry; a database member's name gets the member's strat in
// brackets. Next comes every non-zero adjustment with its session and section, then every missing
// mark. Two empty rows separate the blocks.
TEST_F(PropertiesTest, PrintableTableHasThreeBlocks) {
  TwoSessions();
  int pid = test::AddPlayer({"Dora", "Dee", "555"});
  MemberRecord m = ReadMember(pid);
  m.Strat = "D";
  ASSERT_TRUE(SaveMember(m));
  Events(2).PlayerNames[1] = "555";
  Events(2).PlayerStratLevel[1] = "C";
  Events(2).PlayerCategory[1] = "BC";
  Events(3).PlayerCarry[2] = -1.5f;
  Events(3).PlayerAdjust[2] = 2.25f;
  Events(4).PlayerAdjust[5] = -1;  // session 2 is listed among the adjustments
  Events(2).PlayerMissing[3] = kMissingMark;

  const std::string csv = FlexToCSV(PropertiesFlex(1, false, true));
  // Carries use the across-section number (section B player 2 is 10). Adjustments and missing
  // marks use the number within the section, beside its session and section.
  const std::string expected[] = {
      "Player,Name,Strat Level,Category,Carry\r\n1,Dora Dee [D],C,BC,\r\n2,Player 2,,,\r\n",
      "\r\n10,Player 2,,,-1.5\r\n",
      "16,Player 8,,,\r\n,,,,\r\n,,,,\r\nPlayer,Names,Session,Section,Adjust \r\n"
      "2,Player 2,1,B,2.25\r\n5,Player 5,2,A,-1\r\n,,,,\r\n,,,,\r\n"
      "Player,Names,Session,Section,Missing\r\n3,Player 3,1,A,Missing\r\n",
  };
  for (const std::string& e : expected) EXPECT_NE(csv.find(e), std::string::npos) << e << "\nin\n" << csv;
  // Session 1 has sixteen players, so a row numbered 17 could only come from session 2.
  EXPECT_EQ(csv.find("17,"), std::string::npos) << csv;  // session 2 is not in the first block
}

// DisplayAdjusts writes an ADJUSTMENTS heading and fixed-width rows of player, session, section,
// amount and name. Only players with a non-zero adjustment in either session appear, so Player 1
// is absent.
TEST_F(PropertiesTest, AdjustmentsBlockOfAReport) {
  TwoSessions();
  Events(3).PlayerAdjust[2] = 2.25f;
  Events(4).PlayerAdjust[5] = -1;
  ReportWriter w(kFileTypeText, t.home() / "adjusts.txt");
  DisplayAdjusts(w, 1);
  const std::string& text = w.content();
  EXPECT_NE(text.find("ADJUSTMENTS"), std::string::npos) << text;
  EXPECT_NE(text.find("Player  Session  Section  Adjust     Names"), std::string::npos) << text;
  // As in the CSV, the player number here is within its section: B's player 2 prints as 2, not 10.
  EXPECT_NE(text.find("   2          1  B        2.25       Player 2\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("   5          2  A          -1       Player 5\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Player 1"), std::string::npos) << text;
}

}  // namespace
}  // namespace marvolt
