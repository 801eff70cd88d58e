// marvolt-cli players ...
#include <gtest/gtest.h>

#include <fstream>

#include "players/modMembers.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using CliPlayers = test::HomeTest;

TEST_F(CliPlayers, AddListShowSaveDeleteAndRenumber) {
  std::string out;
  EXPECT_EQ(test::RunCli(t, "--yes players add FirstName=Ann Surname=Able Tag=AA NBONo=0123 ClubMember=Y", out), 0)
      << out;
  EXPECT_NE(out.find("Save Ann Able Details ?"), std::string::npos) << out;
  EXPECT_NE(out.find("PID=1"), std::string::npos) << out;
  // Saved, but the warning makes the run report a problem.
  EXPECT_EQ(test::RunCli(t, "--yes players add FirstName=Bob 'Surname=Brown, Jr' Handicap=abc", out), 1) << out;
  EXPECT_NE(out.find("Warning - Invalid Handicap - will be set to 0"), std::string::npos) << out;
  EXPECT_NE(out.find("PID=2"), std::string::npos) << out;

  EXPECT_EQ(test::RunCli(t, "players list", out), 0) << out;
  EXPECT_EQ(out, "PID,Forename,Surname,Tag,ZeltanNo,CM\n1,Ann,Able,AA,123,Y\n2,Bob,\"Brown, Jr\",,,N\n");
  EXPECT_EQ(test::RunCli(t, "players list --letter b", out), 0) << out;
  EXPECT_EQ(out, "PID,Forename,Surname,Tag,ZeltanNo,CM\n2,Bob,\"Brown, Jr\",,,N\n");

  // Without --yes the question is answered No and nothing is saved.
  EXPECT_EQ(test::RunCli(t, "players save 1 Notes=hello", out), 1) << out;
  EXPECT_EQ(test::RunCli(t, "--yes players save 1 Notes=hello MPRank=9 Strat=B Grade=4 County=KEN", out), 0) << out;
  EXPECT_EQ(test::RunCli(t, "players show 1", out), 0) << out;
  EXPECT_NE(out.find("Notes=hello\n"), std::string::npos) << out;
  EXPECT_NE(out.find("MPRank=9\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Strat=B\n"), std::string::npos) << out;
  EXPECT_NE(out.find("County=KEN\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Tag=AA\n"), std::string::npos) << out;

  // A clash of numbers is refused with the screen's message.
  EXPECT_EQ(test::RunCli(t, "--yes players save 2 NBONo=123", out), 1) << out;
  EXPECT_NE(out.find("Player 1 Ann Able already has Zeltan No 123"), std::string::npos) << out;
  EXPECT_EQ(test::RunCli(t, "players save 2 Bogus=1", out), 2) << out;

  EXPECT_EQ(test::RunCli(t, "players change-pid 2 x", out), 1) << out;
  EXPECT_NE(out.find("Please enter a numeric PID number"), std::string::npos) << out;
  EXPECT_EQ(test::RunCli(t, "players change-pid 2 7", out), 0) << out;
  EXPECT_NE(out.find("PID=7"), std::string::npos) << out;

  EXPECT_EQ(test::RunCli(t, "players delete 7", out), 1) << out;  // the question answered No
  EXPECT_EQ(test::RunCli(t, "--yes players delete 7", out), 0) << out;
  EXPECT_NE(out.find("Delete Bob Brown, Jr from the Player's Database?"), std::string::npos) << out;
  EXPECT_EQ(test::RunCli(t, "players list", out), 0) << out;
  EXPECT_EQ(out, "PID,Forename,Surname,Tag,ZeltanNo,CM\n1,Ann,Able,AA,123,Y\n");
}

TEST_F(CliPlayers, AssignPidsAndUseAnotherFile) {
  std::string out;
  ASSERT_EQ(test::RunCli(t, "--yes players add FirstName=Zed Surname=Young", out), 0) << out;
  ASSERT_EQ(test::RunCli(t, "--yes players add FirstName=Ann Surname=Adams", out), 0) << out;
  EXPECT_EQ(test::RunCli(t, "--yes players assign-pids", out), 0) << out;
  EXPECT_NE(out.find("Reassignment complete"), std::string::npos) << out;
  EXPECT_EQ(test::RunCli(t, "players list", out), 0) << out;
  EXPECT_EQ(out, "PID,Forename,Surname,Tag,ZeltanNo,CM\n1,Ann,Adams,,,N\n2,Zed,Young,,,N\n");

  const auto other = t.home() / "Other.dat";
  EXPECT_EQ(test::RunCli(t, "players use '" + other.string() + "'", out), 0) << out;
  EXPECT_EQ(test::RunCli(t, "players list", out), 0) << out;
  EXPECT_EQ(out, "PID,Forename,Surname,Tag,ZeltanNo,CM\n");
  {
    std::ofstream bad(t.home() / "Bad.dat", std::ios::binary);
    bad << "short";
  }
  EXPECT_EQ(test::RunCli(t, "players use '" + (t.home() / "Bad.dat").string() + "'", out), 1) << out;
  EXPECT_NE(out.find("Error: This does not have correct structure for a valid Members File!"), std::string::npos);
}

}  // namespace
}  // namespace marvolt
