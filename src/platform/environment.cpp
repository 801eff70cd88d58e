/*
 * Finds the data home and the delivered data and copies missing delivered files into the home. It
 * also keeps the program and reports folders as process-wide paths, and writes the activity log
 * under the reports folder. Until SetProgramFolder or SetReportsFolder runs, the reports folder is
 * empty, so the log path is relative to the current folder.
 */
#include "platform/environment.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/system.h"

#ifndef MARVOLT_DATA_DIR
// Empty when the build names no folder, so DeliveredDataFolder then returns an empty path and
// PrepareDataHome only creates the home.
#define MARVOLT_DATA_DIR ""
#endif

namespace marvolt {

namespace fs = std::filesystem;

namespace {
fs::path g_program;
fs::path g_reports;
}  // namespace

fs::path ResolveDataHome(const std::optional<std::string>& homeArgument) {
  // An empty --home counts as absent and falls through to the environment variable.
  if (homeArgument && !homeArgument->empty()) return fs::absolute(*homeArgument).lexically_normal();
  const char* env = std::getenv("MARVOLT_HOME");
  if (env && *env) return fs::absolute(env).lexically_normal();
  return XdgDataHome() / "marvolt";
}

void PrepareDataHome(const fs::path& home, const fs::path& deliveredData) {
  MakeFolders(home);
  std::error_code ec;
  // Errors are kept in ec and never thrown; a missing delivered folder leaves just the newly
  // created home.
  if (deliveredData.empty() || !fs::is_directory(deliveredData, ec)) return;
  for (const auto& entry : fs::directory_iterator(deliveredData, ec)) {
    if (!entry.is_regular_file()) continue;
    fs::path target = home / entry.path().filename();
    // Existing files are skipped, so a club's own copy is kept; a failed copy is ignored.
    if (fs::exists(target, ec)) continue;
    fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ec);
  }
}

fs::path DeliveredDataFolder() {
  const char* env = std::getenv("MARVOLT_DATA_DIR");
  if (env && *env) return env;
  return MARVOLT_DATA_DIR;
}

const fs::path& ProgramFolder() { return g_program; }
void SetProgramFolder(const fs::path& folder) {
  g_program = folder;
  // This overrides any earlier SetReportsFolder, so a different reports folder must be set after
  // this call.
  g_reports = folder / "Reports";
}
const fs::path& ReportsFolder() { return g_reports; }
void SetReportsFolder(const fs::path& folder) { g_reports = folder; }

fs::path ActivityLogFile() { return ReportsFolder() / ("BMLog" + IsoDate(sys().Now()) + ".txt"); }

void BMWriteLog(const std::string& text) {
  try {
    AppendToFile(ActivityLogFile(), IsoDateTime(sys().Now()) + ":  " + text + "\r\n");
  } catch (const std::exception&) {
    // The log is a record of work done; failing to write it must not undo or stop that work.
  }
}

}  // namespace marvolt
