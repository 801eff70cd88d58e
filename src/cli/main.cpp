// marvolt-cli: the program's core without a window, for scripting and batch work.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>

#include "cli/Command.h"
#include "cli/DataLock.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/progress.h"
#include "platform/secrets.h"
#include "platform/system.h"
#include "settings/modSettings.h"
#include "settings/modSettingsTransfer.h"
#include "shell/modDataLock.h"
#include "shell/modEvents.h"

using namespace marvolt;
using namespace marvolt::cli;

namespace {

void PrintUsage(std::ostream& out) {
  out << "Usage: marvolt-cli [--home DIR] [--yes] COMMAND ...\nCommands:\n";
  for (const auto& c : CliCommands()) out << "  " << c.usage << '\n';
  out << "marvolt-cli COMMAND --help explains a command's options, with an example.\n"
         "Exit status: 0 done, 1 failed, 2 usage, 3 a question was not answered (add --yes).\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::string> home;
  bool yes = false, help = false;
  // Global options may stand anywhere before or after the command words.
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--home") {
      // An empty folder (a script's unset variable) must not fall back to the user's own data home.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        PrintUsage(std::cerr);
        return kUsage;
      }
      home = args[++i];
    } else if (args[i] == "--yes") {
      yes = true;
    } else if (args[i] == "--help" || args[i] == "-h") {
      help = true;
    } else {
      rest.push_back(args[i]);
    }
  }

  const CliCommand* best = nullptr;
  for (const auto& c : CliCommands()) {
    if (c.words.size() > rest.size()) continue;
    if (!std::equal(c.words.begin(), c.words.end(), rest.begin())) continue;
    if (!best || c.words.size() > best->words.size()) best = &c;
  }
  if (help) {
    // "COMMAND --help" explains that command; a bare --help lists them all.
    if (best) PrintCommandHelp(std::cout, *best);
    else PrintUsage(std::cout);
    return kOK;
  }
  if (!best) {
    PrintUsage(std::cerr);
    return kUsage;
  }

  ConsoleDialogs console(yes, ::isatty(STDIN_FILENO) == 1);
  SetDialogs(&console);
  TerminalProgress terminalProgress;
  SetProgress(&terminalProgress);
  int code = kError;
  try {
    auto folder = ResolveDataHome(home);
    PrepareDataHome(folder, DeliveredDataFolder());
    SetProgramFolder(folder);
    // A command that changes data holds the writer lock from before it reads until after it has
    // saved, so its save cannot wipe out another writer's change made in between.
    std::optional<DataWriteLock> writing;
    if (!OnlyReadsData(best->words)) writing.emplace();
    if (writing && !writing->held()) {
      MsgBox(kMsgDataInUse, Buttons::OK, Icon::Warning);
      SetDialogs(nullptr);
      return kError;
    }
    auto config = XdgConfigHome() / "marvolt";
    FileSecretStore secrets(config / "secrets");
    SettingsStore settings(config / "settings.ini", &secrets, folder);
    SetSettingsStore(&settings);
    DataFileLocations loc = CheckDataFileLocations();
    EventStore store(loc.eventsFile);
    SetStore(&store);

    CliContext ctx;
    ctx.yes = yes;
    ctx.args.assign(rest.begin() + static_cast<std::ptrdiff_t>(best->words.size()), rest.end());
    code = best->run(ctx);
    if (code == kUsage) std::cerr << "Usage: marvolt-cli [--home DIR] [--yes] " << best->usage << '\n';
    if (code == kOK && console.errorsShown() > 0 && !ctx.warningsOnly) code = kError;
    if (code != kUsage && console.questionsNotAnswered() > 0) code = kNotAnswered;
    SetStore(nullptr);
    SetSettingsStore(nullptr);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << StandardErrorMessage(ErrorNumberOf(e), ErrorDescriptionOf(e), "main", "marvolt-cli", Where::Module)
              << '\n';
    code = kError;
  }
  SetProgress(nullptr);
  SetDialogs(nullptr);
  return code;
}
