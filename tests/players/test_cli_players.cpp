// marvolt-cli players ...
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"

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

  // Without --yes the question is not answered (exit 3) and nothing is saved.
  EXPECT_EQ(test::RunCli(t, "players save 1 Notes=hello", out), 3) << out;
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

  EXPECT_EQ(test::RunCli(t, "players delete 7", out), 3) << out;  // the question not answered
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

// Record n is player n. A record that holds another PID is reported as damaged when the file is
// used, and never decides which record a save, a deletion or a move writes.
TEST_F(CliPlayers, ARecordHoldingAnotherPIDIsDamageAndNeverAPlaceToWrite) {
  const std::filesystem::path file = t.home() / "KVMembers.dat";
  auto record = [](const std::string& first, const std::string& surname, int pid) {
    MemberRecord r;
    InitialiseMember(r);
    r.Deleted = "N";
    r.FirstName = first;
    r.Surname = surname;
    r.PID = pid;
    return EncodeMember(r);
  };
  // Mary (record 2) holds John's PID; Zoe (record 3) holds 349999.
  const std::string john = record("John", "Smith", 1);
  const std::string crafted = john + record("Mary", "Jones", 1) + record("Zoe", "Ward", 349999);
  auto stored = [&](int n) {
    const std::string bytes = ReadFileBytes(file);
    if (bytes.size() < static_cast<std::size_t>(n) * 297) return MemberRecord{};
    return DecodeMember(std::string_view(bytes).substr(static_cast<std::size_t>(n - 1) * 297, 297));
  };
  const std::string damage = "is damaged: record 2 holds player ID 1 (1 more record holds an ID not their own)";

  struct Case {
    const char* command;
    int mended;          // the record that must now be the one asked for, holding its own PID
    const char* first;   // its first name after the command
    bool inUse;
    std::uintmax_t records;  // the file's length in records afterwards
  };
  const Case cases[] = {
      {"--yes players save 2 Notes=mended", 2, "Mary", true, 3},
      {"--yes players save 3 Notes=mended", 3, "Zoe", true, 3},
      {"--yes players delete 2", 2, "Mary", false, 3},
      {"--yes players delete 3", 3, "Zoe", false, 3},
      {"--yes players change-pid 2 5", 5, "Mary", true, 5},
      {"--yes players change-pid 3 4", 4, "Zoe", true, 4},
  };
  for (const Case& c : cases) {
    WriteFileAtomic(file, crafted);
    std::string out;
    EXPECT_EQ(test::RunCli(t, c.command, out), 1) << c.command << "\n" << out;  // the damage was reported
    EXPECT_NE(out.find(damage), std::string::npos) << c.command << "\n" << out;
    EXPECT_EQ(std::filesystem::file_size(file), c.records * 297) << c.command;
    EXPECT_EQ(ReadFileBytes(file).substr(0, 297), john) << c.command << ": John was overwritten";
    const MemberRecord r = stored(c.mended);
    EXPECT_EQ(r.FirstName, c.first) << c.command;
    EXPECT_EQ(r.PID, c.mended) << c.command;
    EXPECT_EQ(InUse(r), c.inUse) << c.command;
  }

  // The list shows each player by position; once every record holds its own PID, nothing is said.
  WriteFileAtomic(file, crafted);
  std::string out;
  EXPECT_EQ(test::RunCli(t, "players list", out), 1);
  EXPECT_NE(out.find(damage), std::string::npos) << out;
  EXPECT_NE(out.find("\n1,John,Smith,,,N\n2,Mary,Jones,,,N\n3,Zoe,Ward,,,N\n"), std::string::npos) << out;
  ASSERT_EQ(test::RunCli(t, "--yes players save 2 Notes=mended", out), 1) << out;
  ASSERT_EQ(test::RunCli(t, "--yes players save 3 Notes=mended", out), 1) << out;
  EXPECT_EQ(test::RunCli(t, "players list", out), 0);
  EXPECT_EQ(out, "PID,Forename,Surname,Tag,ZeltanNo,CM\n1,John,Smith,,,N\n2,Mary,Jones,,,N\n3,Zoe,Ward,,,N\n");
}

// A question a script does not answer is no failure of the program: the question is printed with
// how to answer it, nothing is saved, and the run ends with 3.
TEST_F(CliPlayers, AddNotAnsweredSavesNothing) {
  std::string out;
  EXPECT_EQ(test::RunCli(t, "players add FirstName=Cat Surname=Cole", out), 3) << out;
  EXPECT_EQ(out, "Save Cat Cole Details ?\nnot answered: add --yes to answer Yes\n");
  EXPECT_EQ(test::RunCli(t, "players list", out), 0) << out;
  EXPECT_EQ(out, "PID,Forename,Surname,Tag,ZeltanNo,CM\n");
}

}  // namespace
}  // namespace marvolt
