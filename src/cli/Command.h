#pragma once
// The small command base of marvolt-cli. Each command lives in its own file and registers itself:
//
//   static CliRegistrar reg({"event", "show"}, "event show N", RunEventShow);
//
// A command prints machine-readable output (CSV with a heading line, or Field=value lines),
// every message the program shows (one per line, by ConsoleDialogs), and returns an exit code:
// 0 success, 1 the program reported an error, 2 bad usage (return kUsage and the usage line is
// printed).
#include <string>
#include <vector>

namespace marvolt::cli {

inline constexpr int kOK = 0;
inline constexpr int kError = 1;
inline constexpr int kUsage = 2;

struct CliContext {
  bool yes = false;  // answer questions Yes / OK
  std::vector<std::string> args;  // the words after the command's own words
  // Options of the form --name VALUE or --flag, taken out of args by TakeOption / TakeFlag.
  bool TakeFlag(const std::string& name);
  bool TakeOption(const std::string& name, std::string& value);
};

using CliRun = int (*)(CliContext&);

struct CliCommand {
  std::vector<std::string> words;
  std::string usage;
  CliRun run;
};

std::vector<CliCommand>& CliCommands();

struct CliRegistrar {
  CliRegistrar(std::vector<std::string> words, std::string usage, CliRun run) {
    CliCommands().push_back({std::move(words), std::move(usage), run});
  }
};

// Parses a whole number; false when the text is not one.
bool ParseInt(const std::string& text, int& value);

}  // namespace marvolt::cli
