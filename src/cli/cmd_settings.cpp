// settings get|set|reset|save-transfer|retrieve-transfer
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "settings/modSettings.h"
#include "settings/modSettingsTransfer.h"

namespace marvolt::cli {
namespace {

// The value is printed exactly as ReadSetting returns it, followed by a line break.
int Get(CliContext& c) {
  if (c.args.size() != 3) return kUsage;
  std::cout << ReadSetting(c.args[0], c.args[1], c.args[2]) << '\n';
  return kOK;
}

int Set(CliContext& c) {
  if (c.args.size() != 4) return kUsage;
  // Any number of words other than four gives kUsage, and nothing is written.
  WriteSetting(c.args[0], c.args[1], c.args[2], c.args[3]);
  return kOK;
}

int Reset(CliContext& c) {
  if (!c.args.empty()) return kUsage;
  // Reset, save and retrieve take no further words.
  ResetRegDefaults();
  return kOK;
}

int SaveTransfer(CliContext& c) {
  if (!c.args.empty()) return kUsage;
  SaveSettingsTransfer();
  return kOK;
}

int RetrieveTransfer(CliContext& c) {
  if (c.args.size() != 1) return kUsage;
  // The file the user would pick in the file dialog.
  if (auto* console = dynamic_cast<ConsoleDialogs*>(&dialogs())) console->SetFileAnswer(c.args[0]);
  RetrieveSettingsTransfer();
  return kOK;
}

// Each subcommand registers its words, its usage line and its handler once, when the program
// starts.
CliRegistrar r1({"settings", "get"}, "settings get APP SECTION KEY", Get);
CliRegistrar r2({"settings", "set"}, "settings set APP SECTION KEY VALUE", Set);
CliRegistrar r3({"settings", "reset"}, "settings reset", Reset);
CliRegistrar r4({"settings", "save-transfer"}, "settings save-transfer", SaveTransfer);
CliRegistrar r5({"settings", "retrieve-transfer"}, "settings retrieve-transfer FILE", RetrieveTransfer);

}  // namespace
}  // namespace marvolt::cli
