// marvolt-cli report history|lineup|movement|tickets, run as a separate program on the test's
// data home.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/files.h"
#include "reports/HistoryEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using HistoryCli = test::HomeTest;

// The CLI runs as its own program and reads events from the data home, so event n as built in
// memory must be encoded and written to store slot n before any run.
void Save(int n) { Store().WriteSlots({{n, EncodeEventRecord(Events(n))}}); }

// One event, many report commands: each case checks the exit code, that the only output is the
// written file's path, and one piece of text inside that file.
TEST_F(HistoryCli, EachReportWritesItsFileAndPrintsThePath) {
  test::PutHistoryEvent(1);
  Save(1);
  // Reports go to the Reports folder under the home unless --out names another file.
  const std::string reports = (t.home() / "Reports").string();
  const std::string out = (t.home() / "mine.csv").string();
  struct Case {
    std::string args;
    std::string file;      // the path printed
    std::string contains;  // in the file
  };
  // Without --type a report is written as .htm, and --type text gives .txt. The file is named
  // after the report and event, except that --find-player writes Player.txt, and --out is printed
  // just as it was given.
  const Case cases[] = {
      {"report history 1", reports + "/PairHistory1.htm", "<TITLE>History</TITLE>"},
      {"report history 1 --player 2 --type text", reports + "/PairHistory1.txt", "  2 Ann Goldsmith"},
      {"report lineup 1 --type xls", reports + "/LineUp1.xls", "<TITLE>LineUp</TITLE>"},
      {"report lineup 1 --session all --section 1 --line-printer --type text", reports + "/LineUp1.txt",
       "START TABLE LINEUP"},
      {"report movement 1 --type csv --out " + out, out, "8 Player Individual"},
      {"report movement 1 --type scroll", reports + "/MoveCards1.htm", "Player Individual"},
      {"report tickets 1 --ranks-handicaps --type text", reports + "/FreeTickets1.txt", "Won By: "},
      {"report history 1 --find-player SMI", reports + "/Player.txt", "  2 Ann Goldsmith"},
  };
  for (const Case& c : cases) {
    std::string printed;
    // ASSERT stops at the first case that fails to run, since the file checks after it would only
    // fail as well.
    ASSERT_EQ(test::RunCli(t, c.args, printed), 0) << c.args << "\n" << printed;
    EXPECT_EQ(printed, c.file + "\n") << c.args;
    // Report files are written in code page 1252, so they are turned into UTF-8 before they are
    // searched with the UTF-8 expected texts.
    const std::string text = Cp1252ToUtf8(ReadFileBytes(c.file));
    EXPECT_NE(text.find(c.contains), std::string::npos) << c.args << "\n" << text;
  }
  // --player keeps the one player's rows.
  const std::string one = Cp1252ToUtf8(ReadFileBytes(reports + "/PairHistory1.txt"));
  // PairHistory1.txt was written only by the --player 2 case, so player 1, John Smith, must be
  // left out of it.
  EXPECT_EQ(one.find("John Smith"), std::string::npos) << one;
}

// The event is set up so that the tickets report refuses with "Session not yet started". Every
// case then fails, with 1 for a refusal that prints a message and 2 for a usage error.
TEST_F(HistoryCli, MessagesAndBadUsage) {
  test::PutHistoryEvent(1, "A", false);
  Save(1);
  struct Case {
    std::string args;
    int rc;
    std::string printed;  // the start of what is printed ("" when not checked)
  };
  const Case cases[] = {
      {"report tickets 1", 1, "Session not yet started\n"},
      {"report history 1 --find-player zz", 1, "No match with any player name\n"},
      {"report history 1 --find-player ''", 1, "Pls specify part of/full Player Name\n"},
      {"report history 2", 1, "Event 2 does not exist\n"},
      {"report movement 1 --send-to-printer --type text", 1, "Error "},
      {"report lineup 1 --session x", 2, ""},
      {"report lineup 1 --section 0", 2, ""},
      {"report tickets 1 --type pdf", 2, ""},
      {"report history 1 --player 0", 2, ""},
      {"report history 1 --player 1 --find-player smi", 2, ""},
      {"report movement", 2, ""},
  };
  for (const Case& c : cases) {
    std::string printed;
    EXPECT_EQ(test::RunCli(t, c.args, printed), c.rc) << c.args << "\n" << printed;
    // An empty expected start always matches, so the usage cases check only the exit code.
    EXPECT_TRUE(printed.starts_with(c.printed)) << c.args << "\n" << printed;
  }
  // A refused tickets report leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(t.home() / "Reports" / "FreeTickets1.htm"));
}

}  // namespace
}  // namespace marvolt
