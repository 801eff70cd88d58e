// The hands commands, run as their own program on this test's data home.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files.h"
#include "scoring/ScoringTestUtil.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using HandsCommand = test::HomeTest;

// Import copies the chosen deal file into the Deals folder under a lower-cased name and stores
// that name on the session's slot; show then prints only the boards asked for into
// Reports/Hands.txt or Hands.htm and names the written file in its output.
TEST_F(HandsCommand, ImportsADealFileAndShowsItsDiagrams) {
  EventRecord r = test::UnscoredSection(2, 4);
  r.EventNo = 1;
  r.ClubName = "Bath";
  r.EventName = "Monday";
  // The commands find event 1 in store slot 1, so the slot must be written before any command
  // runs.
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
  fs::create_directories(t.home() / "in");
  // Both boards hold the same four hands, but board 2's deal starts at East, so its last hand,
  // 432.432.432.5432, is North's, and board 2's top line shows S 432 where board 1 shows S AKQJ.
  std::ofstream(t.home() / "in" / "Monday.PBN", std::ios::binary)
      << "[Board \"1\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n"
         "[Board \"2\"]\n[Deal \"E:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n";

  std::string out;
  // RunCli returns the command's exit code and fills out with what it printed: 0 is success, and
  // the next test expects 1 for a refused file or event and 2 for bad usage.
  ASSERT_EQ(test::RunCli(t, "hands import 1 --session 1 '" + (t.home() / "in" / "Monday.PBN").string() + "'", out), 0)
      << out;
  EXPECT_TRUE(fs::is_regular_file(t.home() / "Deals" / "monday.pbn"));
  EXPECT_EQ(Store().ReadSlot(1).HandRecordFile, "monday.pbn");

  // The range 2-2 prints board 2 alone, which is why board 1 must be absent from the report.
  ASSERT_EQ(test::RunCli(t, "hands show 1 --session 1 --boards 2-2", out), 0) << out;
  const fs::path file = t.home() / "Reports" / "Hands.txt";
  EXPECT_NE(out.find(file.string()), std::string::npos) << out;
  const std::string text = ReadFileBytes(file);
  // The text report opens with a DealFile line naming the copy in Deals, not the imported file,
  // and ends its lines with CRLF.
  EXPECT_EQ(text.find("DealFile - " + (t.home() / "Deals" / "monday.pbn").string() + "\r\n"), 0u) << text;
  EXPECT_NE(text.find(" Board 2   S 432"), std::string::npos) << text;  // told from East
  EXPECT_EQ(text.find("Board 1"), std::string::npos);

  // Without --boards every board in the file is printed; the HTML form writes suits as entities
  // such as &spades;.
  ASSERT_EQ(test::RunCli(t, "hands show 1 --session 1 --type html", out), 0) << out;
  const std::string html = ReadFileBytes(t.home() / "Reports" / "Hands.htm");
  EXPECT_NE(html.find("&spades;AKQJ<BR>"), std::string::npos);
  EXPECT_NE(html.find("Board 2"), std::string::npos);
}

// Each refusal must leave the slot without a deal file, checked after the missing-file import.
TEST_F(HandsCommand, RefusesBadFilesAndUsage) {
  EventRecord r = test::UnscoredSection(2, 4);
  r.EventNo = 1;
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
  std::ofstream(t.home() / "deal.txt") << "x";
  std::string out;
  EXPECT_EQ(test::RunCli(t, "hands import 1 --session 1 '" + (t.home() / "deal.txt").string() + "'", out), 1);
  EXPECT_NE(out.find("Filename must have file type .pbn, .dlm, .dup or .bri"), std::string::npos) << out;
  EXPECT_EQ(test::RunCli(t, "hands show 1 --session 1", out), 1);  // nothing attached
  EXPECT_NE(out.find(" does not exist"), std::string::npos) << out;
  EXPECT_EQ(test::RunCli(t, "hands import 1 --session 1 '" + (t.home() / "none.pbn").string() + "'", out), 1);
  EXPECT_EQ(Store().ReadSlot(1).HandRecordFile, "");
  // Usage errors exit 2: no --session, a reversed range 3-1 and an unknown --type; an event with
  // no slot exits 1.
  EXPECT_EQ(test::RunCli(t, "hands import 1 x.pbn", out), 2);
  EXPECT_EQ(test::RunCli(t, "hands show 1 --session 1 --boards 3-1", out), 2);
  EXPECT_EQ(test::RunCli(t, "hands show 1 --session 1 --type csv", out), 2);
  EXPECT_EQ(test::RunCli(t, "hands show 2 --session 1", out), 1);
}

// Analyse needs no event: it writes one CSV row per board holding 52 different cards. In board 1
// each player holds one whole suit (North spades, East hearts, South diamonds, West clubs), so
// North-South take 13 tricks in spades and diamonds, East-West 13 in hearts and clubs, and no
// declarer takes any in NT.
TEST_F(HandsCommand, AnalysePrintsTheDoubleDummyTableOfEveryFullBoard) {
  const fs::path file = t.home() / "club.pbn";
  std::ofstream(file, std::ios::binary)
      << "[Board \"1\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n"
         "[Board \"2\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.543\"]\n";
  std::string out;
  ASSERT_EQ(test::RunCli(t, "hands analyse '" + file.string() + "'", out), 0) << out;
  EXPECT_NE(out.find("Board,NT_N,NT_S,NT_E,NT_W,S_N,S_S,S_E,S_W,H_N,H_S,H_E,H_W,D_N,D_S,D_E,D_W,C_N,C_S,C_E,C_W,Par\n"
                     "1,0,0,0,0,13,13,0,0,0,0,13,13,13,13,0,0,0,0,13,13,1510 7SNS\n"),
            std::string::npos)
      << out;
  // Board 2's West holds only twelve cards, so it is reported by name and gets no row.
  EXPECT_NE(out.find("Board 2 of club.pbn does not hold 52 different cards"), std::string::npos) << out;
  EXPECT_EQ(out.find("\n2,"), std::string::npos) << out;
  // The analysis is kept beside the deal file with .dd appended to its name; the solver test below
  // reads it back.
  EXPECT_TRUE(fs::is_regular_file(t.home() / "club.pbn.dd"));

  EXPECT_EQ(test::RunCli(t, "hands analyse '" + (t.home() / "none.pbn").string() + "'", out), 1);
  EXPECT_NE(out.find(" does not exist"), std::string::npos) << out;
  EXPECT_EQ(test::RunCli(t, "hands analyse", out), 2);
}

// Import refuses a file with any damaged board, yet show prints whatever file the slot names in
// Deals.
TEST_F(HandsCommand, ShowWithAnalysisPutsTheTableAndParUnderEachDiagram) {
  EventRecord r = test::UnscoredSection(2, 4);
  r.EventNo = 1;
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
  const fs::path in = t.home() / "in.pbn";
  std::ofstream(in, std::ios::binary)
      << "[Board \"1\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n"
         "[Board \"2\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.543\"]\n";
  std::string out;
  // Import reads the file and refuses its damaged board, naming it; the event is not changed.
  EXPECT_EQ(test::RunCli(t, "hands import 1 --session 1 '" + in.string() + "'", out), 1) << out;
  EXPECT_EQ(out, "Boards 2 of in.pbn do not hold 52 different cards; the file was not imported\n");
  EXPECT_EQ(Store().ReadSlot(1).HandRecordFile, "");
  // A file that reached the deals folder by other means is still shown, its bad board reported.
  fs::create_directories(t.home() / "Deals");
  fs::copy_file(in, t.home() / "Deals" / "in.pbn");
  r.HandRecordFile = "in.pbn";
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
  ASSERT_EQ(test::RunCli(t, "hands show 1 --session 1 --analysis", out), 0) << out;
  EXPECT_NE(out.find("Board 2 of in.pbn does not hold 52 different cards"), std::string::npos) << out;
  const std::string text = ReadFileBytes(t.home() / "Reports" / "Hands.txt");
  // The table's N row reads 0 13 0 13 0 across NT S H D C, matching the N columns of board 1's CSV
  // row above.
  const auto table = text.find("       NT  S  H  D  C\r\n     N  0 13  0 13  0\r\n");
  ASSERT_NE(table, std::string::npos) << text;
  EXPECT_LT(text.find("Board 1"), table);
  EXPECT_NE(text.find("   Par: 1510 7SNS\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Board 2"), std::string::npos) << text;  // printed as read, without a table
  // The first Par after the table start is board 1's, so board 2 adds no second Par line.
  EXPECT_EQ(text.find("Par:", table + 1), text.find("Par: 1510"));

  ASSERT_EQ(test::RunCli(t, "hands show 1 --session 1 --analysis --type html --boards 1", out), 0) << out;
  const std::string html = ReadFileBytes(t.home() / "Reports" / "Hands.htm");
  // In HTML the table sits in a PRE block with plain LF line ends, unlike the CRLF of the text
  // report.
  EXPECT_NE(html.find("<PRE>    NT  S  H  D  C\n"), std::string::npos) << html;
  EXPECT_NE(html.find("Par: 1510 7SNS\n</PRE>"), std::string::npos) << html;
  EXPECT_EQ(html.find("Board 2"), std::string::npos);
}

// Pointing MARVOLT_DDS_LIBRARY at a file that does not exist makes the solver unavailable:
// analysing fails with the system's load error, while a kept .dd analysis is still read and the
// other commands work.
TEST_F(HandsCommand, WithoutTheSolverAnalysisSaysSoAndEverythingElseWorks) {
  EventRecord r = test::UnscoredSection(2, 4);
  r.EventNo = 1;
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
  const fs::path in = t.home() / "in.pbn";
  std::ofstream(in, std::ios::binary)
      << "[Board \"1\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n";
  const fs::path solved = t.home() / "solved.pbn";
  fs::copy_file(in, solved);
  std::string out;
  // This run still has the solver and writes solved.pbn.dd for the cached run below.
  ASSERT_EQ(test::RunCli(t, "hands analyse '" + solved.string() + "'", out), 0) << out;  // cached while the solver is there

  ::setenv("MARVOLT_DDS_LIBRARY", (t.home() / "missing" / "libdds.so.0").c_str(), 1);
  const int analysed = test::RunCli(t, "hands analyse '" + in.string() + "'", out);
  EXPECT_EQ(analysed, 1) << out;
  EXPECT_NE(out.find("Double-dummy analysis is not available: "), std::string::npos) << out;
  EXPECT_NE(out.find("libdds.so.0"), std::string::npos) << out;  // what the system said
  EXPECT_FALSE(fs::exists(t.home() / "in.pbn.dd"));
  // A kept analysis is read without the solver.
  const int cached = test::RunCli(t, "hands analyse '" + solved.string() + "'", out);
  EXPECT_EQ(cached, 0) << out;
  EXPECT_NE(out.find("\n1,0,0,0,0,13,13,"), std::string::npos) << out;
  // The diagrams are still written, without tables, and other commands do not notice.
  const int imported = test::RunCli(t, "hands import 1 --session 1 '" + in.string() + "'", out);
  std::string shown, listed;
  const int show = test::RunCli(t, "hands show 1 --session 1 --analysis", shown);
  const int list = test::RunCli(t, "events list", listed);
  ::unsetenv("MARVOLT_DDS_LIBRARY");
  // The results are only checked here, after the variable is cleared, so a failed check cannot
  // leave it set for later tests.
  EXPECT_EQ(imported, 0) << out;
  // Show exits 1 even though Hands.txt is written, because the analysis asked for could not be
  // made; the report then has no Par lines.
  EXPECT_EQ(show, 1) << shown;  // written, but without the analysis asked for
  EXPECT_NE(shown.find("Double-dummy analysis is not available: "), std::string::npos) << shown;
  const std::string text = ReadFileBytes(t.home() / "Reports" / "Hands.txt");
  EXPECT_NE(text.find("Board 1"), std::string::npos) << text;
  EXPECT_EQ(text.find("Par:"), std::string::npos) << text;
  EXPECT_EQ(list, 0) << listed;
}

}  // namespace
}  // namespace marvolt
