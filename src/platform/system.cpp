#include "platform/system.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/environment.h"
#include "platform/errors.h"

namespace marvolt {

DateTime RealSystem::Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string RealSystem::ComputerName() {
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return "";
  return buf;
}

std::filesystem::path RealSystem::CommonDataFolder() { return XdgDataHome() / "QRN"; }

namespace {
System* g_system = nullptr;
}

System& sys() {
  static RealSystem real;
  return g_system ? *g_system : real;
}
void SetSystem(System* s) { g_system = s; }

static std::string Format(const char* fmt, int a, int b, int c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

std::string IsoDate(const DateTime& t) { return Format("%04d-%02d-%02d", t.year, t.month, t.day); }
std::string IsoDateTime(const DateTime& t) {
  return IsoDate(t) + " " + Format("%02d:%02d:%02d", t.hour, t.minute, t.second);
}
std::string EventDateText(const DateTime& t) { return Format("%02d/%02d/%04d", t.day, t.month, t.year); }

// The user's folder under which the program's own folders go: $HOME; with no HOME the data home
// itself once one was named (--home or MARVOLT_HOME); with neither, no folder at all. A shared
// temporary folder would do in its place, but every user of the computer may read and replace
// what is there, passwords included.
constexpr const char* kMsgNoHomeFolder =
    "There is no home folder (HOME is not set): name the data folder with --home DIR or MARVOLT_HOME";

static std::filesystem::path HomeDir() {
  const char* h = std::getenv("HOME");
  if (h && *h) return h;
  if (!ProgramFolder().empty()) return ProgramFolder();
  throw MarvoltError(ErrPathNotFound, kMsgNoHomeFolder);
}

std::filesystem::path XdgDataHome() {
  const char* x = std::getenv("XDG_DATA_HOME");
  if (x && *x) return x;
  return HomeDir() / ".local" / "share";
}

std::filesystem::path XdgConfigHome() {
  const char* x = std::getenv("XDG_CONFIG_HOME");
  if (x && *x) return x;
  return HomeDir() / ".config";
}

}  // namespace marvolt
