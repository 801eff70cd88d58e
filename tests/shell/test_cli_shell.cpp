// The command line's own options, run as a script would run marvolt-cli.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "shell/EventRecord.h"
#include "shell/modDataLock.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

// "--home "$DIR"" with DIR unset gives an empty folder: that is bad usage, never the data home
// the environment names (here a folder of this test's own, so a fault cannot touch real data).
TEST(ShellCli, AnEmptyHomeIsBadUsage) {
  test::TestHome t;
  const fs::path fallback = t.home() / "fallback";
  ::setenv("MARVOLT_HOME", fallback.c_str(), 1);
  std::string out;
  const int code = test::RunCli(t, "--home '' events list", out);
  ::unsetenv("MARVOLT_HOME");
  EXPECT_EQ(code, 2) << out;
  EXPECT_NE(out.find("Usage: marvolt-cli"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(fallback));
}

// A stored text is shown on one line: a line break in a name must not pass for a field of its own.
TEST(ShellCli, EventShowEscapesControlCharacters) {
  test::TestHome t;
  struct Case {
    std::string stored, shown;
  };
  const Case cases[] = {
      {"Ann\nEventNo=9", R"("Ann\nEventNo=9")"},
      {"Cr\rTab\tBell\x07" "Del\x7F", R"("Cr\rTab\tBell\x07Del\x7F")"},
      {"\"Quoted\" \\ too\nEnd", R"("\"Quoted\" \\ too\nEnd")"},
      {"\"Quoted\" alone", R"("\"Quoted\" alone")"},  // so a shown quote always starts an escaped value
      {"C:\\Hands \"x\"", R"(C:\Hands "x")"},           // no control character: as it stands
      {"Plain name", "Plain name"},
  };
  for (const Case& c : cases) {
    EventRecord r;
    r.EventNo = 1;
    r.EventKind = kKindOneWinner;
    r.EventName = c.stored;
    Store().WriteSlots({{1, EncodeEventRecord(r)}});
    std::string out;
    ASSERT_EQ(test::RunCli(t, "event show 1", out), 0) << out;
    EXPECT_EQ(out, "EventName=" + c.shown + "\nEventNo=1\nEventKind=3\n") << c.shown;
  }
}

// Without HOME the data and settings would fall into a temporary folder other users can read:
// with no data home named the command refuses to start; with --home the settings go under it.
TEST(ShellCli, NoHomeFolderMeansNoStartUnlessTheDataHomeIsNamed) {
  test::TestHome t;
  const fs::path tmp = t.home() / "tmp";
  fs::create_directories(tmp);
  const std::string env = "env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u MARVOLT_HOME TMPDIR='" + tmp.string() +
                          "' " + MARVOLT_CLI;
  auto run = [](const std::string& cmd, std::string& out) {
    out.clear();
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = ::pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(run(env + " events list", out), 1) << out;
  EXPECT_NE(out.find("There is no home folder (HOME is not set): name the data folder with --home DIR or MARVOLT_HOME"),
            std::string::npos)
      << out;
  EXPECT_TRUE(fs::is_empty(tmp));
  const fs::path named = t.home() / "named";
  EXPECT_EQ(run(env + " --home '" + named.string() + "' settings set QRN Email Password pw", out), 0) << out;
  EXPECT_TRUE(fs::is_regular_file(named / ".config" / "marvolt" / "secrets"));
  EXPECT_TRUE(fs::is_empty(tmp));
}

// While another writer holds the data home (here this test, as a screen saving would), a command
// that changes data waits, then says so and changes nothing; a command that only reads runs.
TEST(ShellCli, AWriterWaitsForTheDataHomeAndGivesUpWithAMessage) {
  test::TestHome t;
  EventRecord r;
  r.EventNo = 1;
  r.EventKind = kKindOneWinner;
  r.EventName = "Monday";
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
  const std::string before = ReadFileBytes(t.home() / "KVEvents.dat");
  std::string out;
  {
    DataWriteLock held;
    ASSERT_TRUE(held.held());
    EXPECT_EQ(test::RunCli(t, "event set 1 EventName=Tuesday", out), 1) << out;
    EXPECT_EQ(out, "The data is in use by another window or command; try again\n");
    EXPECT_EQ(test::RunCli(t, "event create", out), 1) << out;
    EXPECT_EQ(ReadFileBytes(t.home() / "KVEvents.dat"), before);
    EXPECT_EQ(test::RunCli(t, "event show 1", out), 0) << out;
    EXPECT_NE(out.find("EventName=Monday\n"), std::string::npos) << out;
  }
  // Free again: the same command goes through.
  EXPECT_EQ(test::RunCli(t, "event set 1 EventName=Tuesday", out), 0) << out;
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(1));
  EXPECT_EQ(Events(1).EventName, "Tuesday");
}

// One process takes the lock once however deep its writers nest; a save while another process
// holds it is refused with the plain message and leaves the file as it was.
TEST(ShellCli, ASaveWhileAnotherProcessWritesIsRefused) {
  test::TestHome t;
  {
    DataWriteLock outer;
    DataWriteLock inner(std::chrono::milliseconds(0));
    EXPECT_TRUE(outer.held());
    EXPECT_TRUE(inner.held());
  }
  // Another process holds the lock (flock on the same file) for longer than a writer waits.
  const fs::path lockFile = t.home() / kDataLockFileName;
  const fs::path pidFile = t.home() / "holder.pid";
  const std::string cmd = "flock '" + lockFile.string() + "' sh -c 'echo $$ > \"" + pidFile.string() +
                          ".part\"; mv \"" + pidFile.string() + ".part\" \"" + pidFile.string() +
                          "\"; exec sleep 30' >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (int i = 0; i < 1000 && !fs::exists(pidFile); ++i) ::usleep(10000);
  ASSERT_TRUE(fs::exists(pidFile));
  const int holder = std::stoi(ReadFileBytes(pidFile));
  EventRecord r;
  r.EventNo = 1;
  r.EventKind = kKindOneWinner;
  Events(1) = r;
  EXPECT_FALSE(BackupEvent(1));
  EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{"The data is in use by another window or command; try again"}));
  EXPECT_FALSE(fs::exists(t.home() / "KVEvents.dat"));
  ::kill(holder, SIGTERM);
}

// COMMAND --help explains that command alone: its usage, its options and an example.
TEST(ShellCli, EachCommandHasItsOwnHelp) {
  test::TestHome t;
  struct Case {
    const char* words;
    const char* mentions;  // a text the help must hold
  };
  const Case cases[] = {
      {"enter", "3NX-2N"},
      {"score", "-1..-13"},
      {"missing", "Section,Round,Table,Board,NS,EW"},
      {"names", "--allow-unknown"},
      {"prizes", "--clear"},
      {"links", "--keep-same"},
      {"masterpoints", "scale --list"},
      {"masterpoints scale", "--list"},
      {"report ranks", "--masterpoints"},
      {"report travellers", "--contracts"},
      {"movement select", "TOTAL number of boards"},
      {"event set", "dd/mm/yyyy"},
      {"details", "EventDate (dd/mm/yyyy)"},
      {"players add", "FirstName (or Forename)"},
      {"events list", "Example"},
      {"totals", "--by direction|section"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(test::RunCli(t, std::string(c.words) + " --help", out), 0) << c.words;
    EXPECT_EQ(out.rfind(std::string("Usage: marvolt-cli [--home DIR] [--yes] ") + c.words, 0), 0u) << out;
    EXPECT_NE(out.find(c.mentions), std::string::npos) << c.words << "\n" << out;
    EXPECT_NE(out.find("Example"), std::string::npos) << c.words;
    EXPECT_EQ(out.find("Commands:"), std::string::npos) << c.words;  // not the whole list
  }
  std::string out;
  EXPECT_EQ(test::RunCli(t, "--help", out), 0);
  EXPECT_NE(out.find("Commands:\n"), std::string::npos);
}

// Data goes to standard output; messages and questions to standard error.
TEST(ShellCli, MessagesGoToStandardError) {
  test::TestHome t;
  const std::string cli = "XDG_CONFIG_HOME='" + (t.home() / "config").string() + "' " + std::string(MARVOLT_CLI) +
                          " --home '" + t.home().string() + "' ";
  const auto stdoutOf = [](const std::string& command, int& code) {
    std::string out;
    FILE* p = ::popen((command + " 2>/dev/null </dev/null").c_str(), "r");
    char buf[512];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = ::pclose(p);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
  };
  int code = 0;
  EXPECT_EQ(stdoutOf(cli + "board 5 1", code), "");  // "Event 5 does not exist" is a message
  EXPECT_EQ(code, 1);
  EXPECT_EQ(stdoutOf(cli + "score 4S N = 1", code), "Score=420\n");
  EXPECT_EQ(stdoutOf(cli + "event create", code), "EventNo=1\n");
  EXPECT_EQ(stdoutOf(cli + "event delete 1", code), "");  // the question went to standard error
  EXPECT_EQ(code, 3);
}

}  // namespace
}  // namespace marvolt
