// The command line's own options, run as a script would run marvolt-cli.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shell/EventRecord.h"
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

}  // namespace
}  // namespace marvolt
