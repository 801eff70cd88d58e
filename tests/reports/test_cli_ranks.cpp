// marvolt-cli report ranks and report default, run as a separate program on the test's data home.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/environment.h"
#include "reports/RanksFixtures.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using RanksCli = test::HomeTest;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Event 1: the club night (section A); event 2 the same as section B; event 5 the two sections
// under a multi-section control event. Event 1 keeps the note "Stored" and awards masterpoints
// under scale FA: 8 local points to 1 and 4 (first equal), 6 to 9 and 12 (third equal).
void WriteEvents() {
  EventRecord a = test::ClubNight(1);
  a.EventNote = "Stored";
  a.MPScale = "FA";
  a.Country = "England";
  EventRecord b = test::ClubNight(2, kKindOneWinner, "B");
  EventRecord c = test::ClubNight(5);
  c.EventKind = kKindMultiSection;
  c.ComponentCount = 2;
  c.Components[1] = 1;
  c.Components[2] = 2;
  Store().WriteSlots({{1, EncodeEventRecord(a)}, {2, EncodeEventRecord(b)}, {5, EncodeEventRecord(c)}});
}

TEST_F(RanksCli, WritesTheSheetAndPrintsItsPath) {
  WriteEvents();
  std::string out;
  ASSERT_EQ(test::RunCli(t, "report ranks 1", out), 0) << out;
  const fs::path html = ReportsFolder() / "Ranks1.htm";
  EXPECT_EQ(out, html.string() + "\n");
  EXPECT_NE(Read(html).find("<H2>Ranks</H2>"), std::string::npos);

  struct Case {
    std::string args;
    std::string file;
    std::string holds;
  };
  const Case cases[] = {
      {"--type text", "Ranks1.txt", "Rank Ind Name [OVERALL RANKS]"},
      {"--type csv", "Ranks1.csv", ",Rank,Ind,Name [OVERALL RANKS],Bds,Total,Max,%Score\n"},
      {"--type xls", "Ranks1.xls", "<TH ALIGN=LEFT>Name [OVERALL RANKS]</TH>"},
      // In player order, with the prize and membership-number columns.
      {"--type csv --player-order --prizes --nbo-numbers --masterpoints --strat-detail --exclude-adjustments "
       "--handicaps --session-totals",
       "Ranks1.csv",
       ",Rank,Ind,Name [OVERALL RANKS],Bds,Total,Max,%Score,Hcp,WithHCP%,LPs,Prize,MemNo\n"
       ",1=,1,Player 1,12,48.00,48,100.00 (1),0,100.00,8,,,\n,7=,2,Player 2,"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(test::RunCli(t, "report ranks 1 " + c.args, out), 0) << c.args << "\n" << out;
    EXPECT_EQ(out, (ReportsFolder() / c.file).string() + "\n") << c.args;
    const std::string text = Read(ReportsFolder() / c.file);
    EXPECT_NE(text.find(c.holds), std::string::npos) << c.args << "\n" << text;
  }
}

// --out names the file; the note is shown but not stored: only the results screen keeps it.
TEST_F(RanksCli, NoteAndFilterOnTheCommandLine) {
  WriteEvents();
  const fs::path file = t.home() / "sheet.txt";
  std::string out;
  ASSERT_EQ(test::RunCli(t, "report ranks 1 --type text --filter w --note 'Well played' --out '" + file.string() + "'",
                         out),
            0)
      << out;
  EXPECT_EQ(out, file.string() + "\n");
  const std::string text = Read(file);
  EXPECT_NE(text.find("  Note: Well played   Received 36 of 36 scores."), std::string::npos) << text;
  // Nobody has a category: no one is listed.
  EXPECT_EQ(text.find("Player 1 "), std::string::npos) << text;
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(1));
  EXPECT_EQ(Events(1).EventNote, "Stored");
}

// A section by its name or its position in the session's list.
TEST_F(RanksCli, SectionByNameOrPosition) {
  WriteEvents();
  std::string out;
  for (const char* section : {"b", "2"}) {
    ASSERT_EQ(test::RunCli(t, std::string("report ranks 5 --type csv --section ") + section, out), 0) << out;
    const std::string csv = Read(ReportsFolder() / "Ranks5.csv");
    EXPECT_NE(csv.find(",Session 1 Section B\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",1=,13,Player 1,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find(",1=,1,Player 1,"), std::string::npos) << csv;
  }
}

TEST_F(RanksCli, RefusedRequests) {
  WriteEvents();
  struct Case {
    std::string args;
    int code;
    std::string out;  // the message, or "" for a usage error
  };
  const Case cases[] = {
      {"report ranks 5 --section C", 1, "Event 5 has no section C\n"},
      {"report ranks 5 --section 3", 1, "Event 5 has no section 3\n"},
      {"report ranks 1 --session 2", 1, "Event 1 has no session 2\n"},
      {"report ranks 9", 1, "Event 9 does not exist\n"},
      {"report ranks 1 --type scroll", 2, ""},
      {"report ranks 1 --filter ABCDE", 2, ""},
      {"report ranks 1 --session x", 2, ""},
      {"report ranks", 2, ""},
      {"report default", 2, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(test::RunCli(t, c.args, out), c.code) << c.args << "\n" << out;
    if (c.code == 1) EXPECT_EQ(out, c.out) << c.args;
    else EXPECT_NE(out.find("Usage:"), std::string::npos) << c.args << "\n" << out;
  }
  EXPECT_FALSE(fs::exists(ReportsFolder() / "Ranks5.htm"));
}

// A multisession event reports one session, or all of them once its line movement is saved.
TEST_F(RanksCli, SessionsOfAMultisessionEvent) {
  test::TwoSessions();
  std::string out;
  ASSERT_EQ(test::RunCli(t, "report ranks 10 --session 0 --type csv", out), 0) << out;
  EXPECT_NE(Read(ReportsFolder() / "Ranks10.csv").find(",Session All  Section All\n"), std::string::npos);
  EXPECT_EQ(test::RunCli(t, "report ranks 10 --session 3", out), 1);
  EXPECT_EQ(out, "Event 10 has no session 3\n");
  EXPECT_EQ(test::RunCli(t, "report ranks 10 --session 0 --section 1", out), 2) << out;
  Events(10).LinkSaved = false;
  Store().WriteSlots({{10, EncodeEventRecord(Events(10))}});
  EXPECT_EQ(test::RunCli(t, "report ranks 10 --session 2", out), 1);
  EXPECT_EQ(out, "Multisession Event needs line movement setting. Only Session 1 results available\n");
  ASSERT_EQ(test::RunCli(t, "report ranks 10 --type csv", out), 0) << out;
  EXPECT_NE(Read(ReportsFolder() / "Ranks10.csv").find(",Session 1 Section All\n"), std::string::npos);
}

TEST_F(RanksCli, DefaultResultsFile) {
  WriteEvents();
  std::string out;
  ASSERT_EQ(test::RunCli(t, "report default 1", out), 0) << out;
  const fs::path file = ReportsFolder() / "Results1-Mar07-2026.htm";
  EXPECT_EQ(out, file.string() + "\n");
  const std::string html = Read(file);
  EXPECT_NE(html.find("<a name=Ranks>Ranks</a>"), std::string::npos);
  EXPECT_NE(html.find("&nbsp; Note: Stored&nbsp;&nbsp; Received"), std::string::npos) << html;
  EXPECT_EQ(html.substr(html.size() - 15), "</BODY></HTML>\n");
}

}  // namespace
}  // namespace marvolt
