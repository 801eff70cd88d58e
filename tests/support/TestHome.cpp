/*
 * Sets up a private data home in the temp folder for each test and installs a fixed clock,
 * scripted dialogs, a file secret store, a settings store and an event store there as the
 * program's global instances. The destructor clears those globals before the members die and then
 * deletes the folder; the Reopen methods swap in new stores on the same files.
 */
#include "support/TestHome.h"

#include <array>
#include <cstdio>
#include <random>

#include "platform/environment.h"

namespace marvolt::test {

namespace fs = std::filesystem;

TestHome::TestHome() {
  std::random_device rd;
  home_ = fs::temp_directory_path() /
          ("marvolt-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
  fs::create_directories(home_);
  SetProgramFolder(home_);
  system_.now = {2026, 12, 13, 19, 30, 0};
  system_.common = home_ / "common" / "QRN";
  SetSystem(&system_);
  dialogs_.onUnexpected = [](const std::string& what) { ADD_FAILURE() << what; };
  SetDialogs(&dialogs_);
  secrets_ = std::make_unique<FileSecretStore>(home_ / "config" / "marvolt" / "secrets");
  settings_ = std::make_unique<SettingsStore>(home_ / "config" / "marvolt" / "settings.ini", secrets_.get(), home_);
  SetSettingsStore(settings_.get());
  events_ = std::make_unique<EventStore>(home_ / "KVEvents.dat");
  SetStore(events_.get());
}

TestHome::~TestHome() {
  // Globals are cleared first so none points at a store once the members are destroyed.
  SetStore(nullptr);
  SetSettingsStore(nullptr);
  SetDialogs(nullptr);
  SetSystem(nullptr);
  std::error_code ec;
  fs::remove_all(home_, ec);
}

void TestHome::ReopenSettings() {
  // Cleared before the old store is replaced, so the global never points at a freed store.
  SetSettingsStore(nullptr);
  secrets_ = std::make_unique<FileSecretStore>(home_ / "config" / "marvolt" / "secrets");
  settings_ = std::make_unique<SettingsStore>(home_ / "config" / "marvolt" / "settings.ini", secrets_.get(), home_);
  SetSettingsStore(settings_.get());
}

void TestHome::ReopenEvents() {
  SetStore(nullptr);
  events_ = std::make_unique<EventStore>(home_ / "KVEvents.dat");
  SetStore(events_.get());
}

int RunCli(const TestHome& t, const std::string& args, std::string& out) {
  // Merges stderr into out, and an empty stdin keeps any prompt from waiting.
  std::string cmd = "XDG_CONFIG_HOME='" + (t.home() / "config").string() + "' " + std::string(MARVOLT_CLI) +
                    " --home '" + t.home().string() + "' " + args + " 2>&1 </dev/null";
  out.clear();
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int status = ::pclose(p);
  // A child ended by a signal returns -1, the same as a failed popen.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path Fixture(const std::string& name) { return fs::path(MARVOLT_FIXTURES) / name; }

}  // namespace marvolt::test
