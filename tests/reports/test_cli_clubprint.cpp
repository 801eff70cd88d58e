// marvolt-cli report clubprint: the ranks, travellers and score cards of an event in one file,
// named as the results screen names it.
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
using ClubPrintCli = test::HomeTest;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The club night of event 1 is dated 07/03/2026; its one session is the first entry of the
// session list, so the file is ClubPrint2026-03-07S0-1.
TEST_F(ClubPrintCli, OneFileOfRanksTravellersAndScoreCards) {
  Store().WriteSlots({{1, EncodeEventRecord(test::ClubNight(1))}});
  std::string out;
  ASSERT_EQ(test::RunCli(t, "report clubprint 1 --contracts --expanded", out), 0) << out;
  const fs::path file = ReportsFolder() / "ClubPrint2026-03-07S0-1.htm";
  EXPECT_EQ(out, file.string() + "\n");
  const std::string page = Read(file);
  const auto ranks = page.find("<a name=Ranks>");
  const auto travellers = page.find("<a name=Travellers>");
  const auto cards = page.find("<a name=ScoreCards>");
  ASSERT_NE(ranks, std::string::npos) << page;
  ASSERT_NE(travellers, std::string::npos) << page;
  ASSERT_NE(cards, std::string::npos) << page;
  EXPECT_LT(ranks, travellers);
  EXPECT_LT(travellers, cards);
  EXPECT_EQ(page.find("<HTML>"), page.rfind("<HTML>"));
  EXPECT_EQ(page.find("</HTML>"), page.rfind("</HTML>"));

  // A text club print for the printer, to a file of our own.
  const fs::path text = t.home() / "club.txt";
  ASSERT_EQ(test::RunCli(t, "report clubprint 1 --type text --out '" + text.string() + "'", out), 0) << out;
  const std::string body = Read(text);
  EXPECT_EQ(body.find('<'), std::string::npos);
  EXPECT_NE(body.find("OVERALL RANKS"), std::string::npos) << body;
}

TEST_F(ClubPrintCli, RefusedRequests) {
  Store().WriteSlots({{1, EncodeEventRecord(test::ClubNight(1))}});
  struct Case {
    std::string args;
    int code;
    std::string out;  // the message, or "" for a usage error
  };
  const Case cases[] = {
      {"report clubprint 1 --play-order --suit-order", 1, "Travellers Suit and Play Order cannot both be set\n"},
      {"report clubprint 1 --session 2", 1, "Event 1 has no session 2\n"},
      {"report clubprint 1 --section Z", 1, "Event 1 has no section Z\n"},
      {"report clubprint 9", 1, "Event 9 does not exist\n"},
      {"report clubprint 1 --type pdf", 2, ""},
      {"report clubprint", 2, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(test::RunCli(t, c.args, out), c.code) << c.args << "\n" << out;
    if (c.code == 1)
      EXPECT_EQ(out, c.out) << c.args;
    else
      EXPECT_NE(out.find("Usage:"), std::string::npos) << c.args << "\n" << out;
  }
}

}  // namespace
}  // namespace marvolt
