// marvolt-cli properties: the grid printed as CSV, cells set through the screen's checks.
#include <gtest/gtest.h>

#include <fstream>

#include "players/modMembers.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using test::HomeTest;
using test::RunCli;
using test::SectionSetup;

SectionSetup Section(const std::string& name, int session) {
  SectionSetup s;
  s.section = name;
  s.session = session;
  s.tables = 2;
  s.namePlayers = true;
  return s;
}

class PropertiesCli : public HomeTest {
 protected:
  // Event 1: two sessions; session 1 is sections A (2) and B (3), session 2 is section A (4).
  void SetUp() override {
    test::WriteSection(2, Section("A", 1));
    test::WriteSection(3, Section("B", 1));
    test::WriteSection(4, Section("A", 2));
    test::PutControlEvent(1, kKindMultiSession, {2, 3, 4}, 2).EventName = "Two Nights";
    ASSERT_TRUE(BackupEvent(1));
  }
  EventRecord OnFile(int n) {
    t.ReopenEvents();
    return Store().ReadSlot(n);
  }
};

TEST_F(PropertiesCli, PrintsTheGridOfTheChosenSection) {
  std::string out;
  ASSERT_EQ(RunCli(t, "properties 1", out), 0) << out;
  // With no options the command shows session 1, section A (slot 2), with all eight columns and
  // blank text cells for an unedited player.
  EXPECT_NE(out.find("Player,Name,Miss,Adj,Cat,Str,NGx,CF\n1,Player 1,0,,,,0,\n"), std::string::npos) << out;
  ASSERT_EQ(RunCli(t, "properties 1 --session 2 --section A", out), 0) << out;
  // A session other than the first prints only the Miss and Adj columns after Player and Name.
  EXPECT_EQ(out.substr(0, out.find('\n')), "Player,Name,Miss,Adj");
  // A session or section the event lacks ends with code 1, while a malformed --set (unknown
  // column, no column) or --copy-categories on its own ends with code 2.
  EXPECT_EQ(RunCli(t, "properties 1 --session 3", out), 1);
  EXPECT_EQ(RunCli(t, "properties 1 --section C", out), 1);
  EXPECT_EQ(RunCli(t, "properties 1 --set 1:Colour=2", out), 2);
  EXPECT_EQ(RunCli(t, "properties 1 --set 1=2", out), 2);
  EXPECT_EQ(RunCli(t, "properties 1 --copy-categories", out), 2);
}

TEST_F(PropertiesCli, SetAppliesTheChecksAndSaves) {
  std::string out;
  // Each cell shows a conversion of the checks: Adj 2.345 is kept as 2.35, Miss=1 is stored as 99,
  // Str c becomes C, Cat ABCDE is cut to ABCD, and NGx=1 is stored as 255.
  ASSERT_EQ(RunCli(t, "properties 1 --section B --set 3:Adj=2.345 --set 3:Miss=1 --set 4:CF=-12.5 "
                      "--set 5:Str=c --set 5:Cat=ABCDE --set 6:NGx=1",
                   out),
            0)
      << out;
  EXPECT_NE(out.find("\n3,Player 3,1,2.35,,,0,\n"), std::string::npos) << out;
  EventRecord b = OnFile(3);
  EXPECT_EQ(b.PlayerAdjust[3], 2.35f);
  EXPECT_EQ(b.PlayerMissing[3], 99);
  EXPECT_EQ(b.PlayerCarry[4], -12.5f);
  EXPECT_EQ(b.PlayerStratLevel[5], "C");
  EXPECT_EQ(b.PlayerCategory[5], "ABCD");
  EXPECT_EQ(b.PlayerNGx[6], 255);
  // Setting a Str cell also sets StratOption on the control event 1.
  EXPECT_EQ(OnFile(1).StratOption, 1);

  // A refused cell saves nothing of the command.
  EXPECT_EQ(RunCli(t, "properties 1 --section 2 --set 1:Adj=5 --set 2:Adj=32769", out), 1);
  EXPECT_NE(out.find("32769 is an Invalid Adjust"), std::string::npos) << out;
  EXPECT_EQ(RunCli(t, "properties 1 --section 2 --set 1:Adj=5 --set 2:CF=abc", out), 1);
  EXPECT_NE(out.find("abc is a Non-Numeric Entry"), std::string::npos) << out;
  EXPECT_EQ(OnFile(3).PlayerAdjust[1], 0.0f);
  EXPECT_EQ(RunCli(t, "properties 1 --section 2 --set 9:Adj=1", out), 1);  // section B has 8 players

  // Session 2 takes only Miss and Adj and leaves session 1's values alone.
  EXPECT_EQ(RunCli(t, "properties 1 --session 2 --set 1:Cat=B", out), 1);
  // 32768 is accepted where 32769 was refused, so it is the largest Adj the checks allow.
  ASSERT_EQ(RunCli(t, "properties 1 --session 2 --set 1:Adj=32768", out), 0) << out;
  EXPECT_EQ(OnFile(4).PlayerAdjust[1], 32768.0f);
  EXPECT_EQ(OnFile(3).PlayerCategory[5], "ABCD");
}

TEST_F(PropertiesCli, DefaultStratsKeepEditsMadeBeforeThem) {
  // The member's third field, 555, is written as player 3's name below, which lets the default
  // strats find this member and its Strat D.
  int pid = test::AddPlayer({"Dora", "Dee", "555"});
  MemberRecord m = ReadMember(pid);
  m.Strat = "D";
  ASSERT_TRUE(SaveMember(m));
  ASSERT_TRUE(LoadEvent(1));
  Events(2).PlayerNames[3] = "555";
  ASSERT_TRUE(BackupEvent(1));
  std::string out;
  ASSERT_EQ(RunCli(t, "properties 1 --set 1:Adj=4 --set 2:Miss=1 --default-strats --copy-categories", out), 0)
      << out;
  EXPECT_NE(out.find("Strat Levels have been set"), std::string::npos) << out;
  EventRecord a = OnFile(2);
  EXPECT_EQ(a.PlayerAdjust[1], 4.0f);
  EXPECT_EQ(a.PlayerMissing[2], 99);
  // Player 1 matches no member and gets strat A with no category, while player 3 takes D from the
  // member and category BCD from --copy-categories.
  EXPECT_EQ(a.PlayerStratLevel[1], "A");
  EXPECT_EQ(a.PlayerCategory[1], "");
  EXPECT_EQ(a.PlayerStratLevel[3], "D");
  EXPECT_EQ(a.PlayerCategory[3], "BCD");
  EXPECT_EQ(OnFile(1).StratOption, 1);
}

TEST_F(PropertiesCli, CarryFromAResultsFile) {
  const auto file = t.home() / "results.xml";
  // The file always lists player 2 at -4.5 and then the given player number at 3.
  auto write = [&](int number) {
    std::ofstream(file) << "<USEBIO><PARTICIPANTS><PLAYER><PLAYER_NUMBER>2</PLAYER_NUMBER>"
                           "<TOTAL_SCORE>-4.5</TOTAL_SCORE></PLAYER><PLAYER><PLAYER_NUMBER>"
                        << number << "</PLAYER_NUMBER><TOTAL_SCORE>3</TOTAL_SCORE></PLAYER></PARTICIPANTS></USEBIO>";
  };
  std::string out;
  write(9);  // section A has 8 players
  // One out-of-range player refuses the whole import, so player 2's carry stays 0 on file.
  EXPECT_EQ(RunCli(t, "properties 1 --carry-from '" + file.string() + "'", out), 1);
  EXPECT_NE(out.find("Player Number 9 too large"), std::string::npos) << out;
  EXPECT_EQ(OnFile(2).PlayerCarry[2], 0.0f);
  // Carry import is refused for a later session, even with a file whose numbers are all in range.
  EXPECT_EQ(RunCli(t, "properties 1 --session 2 --carry-from '" + file.string() + "'", out), 1);

  write(8);
  ASSERT_EQ(RunCli(t, "properties 1 --carry-from '" + file.string() + "' --set 8:CF=1", out), 0) << out;
  EventRecord a = OnFile(2);
  EXPECT_EQ(a.PlayerCarry[2], -4.5f);
  EXPECT_EQ(a.PlayerCarry[8], 1.0f);  // a typed cell goes over the imported one
}

}  // namespace
}  // namespace marvolt
