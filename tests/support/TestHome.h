#pragma once
// Every test gets its own data home, settings file, secret store, fixed clock and scripted
// dialogs; nothing touches the user's files or another test's state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/dialogs.h"
#include "support/Doubles.h"
#include "platform/secrets.h"
#include "platform/system.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"

namespace marvolt::test {

class TestHome {
 public:
  TestHome();
  ~TestHome();
  TestHome(const TestHome&) = delete;
  TestHome& operator=(const TestHome&) = delete;

  const std::filesystem::path& home() const { return home_; }
  ScriptedDialogs& dialogs() { return dialogs_; }
  FixedSystem& system() { return system_; }
  SettingsStore& settings() { return *settings_; }
  EventStore& events() { return *events_; }
  // Re-reads the settings file (as a new run of the program would).
  void ReopenSettings();
  // A new event store on the same file (as a new run of the program would).
  void ReopenEvents();

 private:
  std::filesystem::path home_;
  ScriptedDialogs dialogs_;
  FixedSystem system_;
  std::unique_ptr<FileSecretStore> secrets_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<EventStore> events_;
};

// A GoogleTest fixture that owns a TestHome.
class HomeTest : public ::testing::Test {
 protected:
  TestHome t;
};

// Runs marvolt-cli on this test's data home and settings (--home and XDG_CONFIG_HOME are set)
// with the given arguments, already quoted for the shell; returns its exit code and fills out
// with what it printed.
int RunCli(const TestHome& t, const std::string& args, std::string& out);

std::filesystem::path Fixture(const std::string& name);

}  // namespace marvolt::test
