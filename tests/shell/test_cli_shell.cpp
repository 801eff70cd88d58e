// The command line's own options, run as a script would run marvolt-cli.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

}  // namespace
}  // namespace marvolt
