#pragma once
// The small command base of marvolt-cli. Each command lives in its own file and registers itself:
//
//   static CliRegistrar reg({"event", "show"}, "event show N", RunEventShow);
//
// A command prints machine-readable output (CSV with a heading line, or Field=value lines),
// every message the program shows (one per line, by ConsoleDialogs), and returns an exit code:
// 0 success, 1 the program reported an error, 2 bad usage (return kUsage and the usage line is
// printed).
#include <functional>
#include <string>
#include <vector>

#include "platform/text.h"

namespace marvolt {
struct RanksOptions;
struct TravellerOptions;
}  // namespace marvolt

namespace marvolt::cli {

inline constexpr int kOK = 0;
inline constexpr int kError = 1;
inline constexpr int kUsage = 2;

struct CliContext {
  bool yes = false;               // answer questions Yes / OK
  std::vector<std::string> args;  // the words after the command's own words
  // Options of the form --name VALUE or --flag, taken out of args by TakeOption / TakeFlag.
  bool TakeFlag(const std::string& name);
  bool TakeOption(const std::string& name, std::string& value);
};

using CliRun = std::function<int(CliContext&)>;

struct CliCommand {
  std::vector<std::string> words;
  std::string usage;
  CliRun run;
};

std::vector<CliCommand>& CliCommands();

// A "report ..." command also takes --pdf OUT.pdf (cli/ReportPdf.cpp); any other comes back as it
// is.
CliCommand WithReportPdf(CliCommand command);

struct CliRegistrar {
  CliRegistrar(std::vector<std::string> words, std::string usage, CliRun run) {
    CliCommands().push_back(WithReportPdf({std::move(words), std::move(usage), std::move(run)}));
  }
};

// A whole number given on the command line (as ParseWholeNumber reads it); false when the text is
// not one.
inline bool ParseInt(std::string_view text, int& value) { return ParseWholeNumber(text, value); }

// The report file type of a --type word ("text", "html", "xls", "csv", "scroll"); excel is set
// for "xls" (an HTML file named ".xls"). False for any other word.
bool ReportFileTypeOf(const std::string& word, int& fileType, bool& excel);

// The event number of a command on one event: a number 1..kMaxEvents naming an event that exists.
// Shows "Event N does not exist" for an empty slot. Returns kOK, kUsage or kError.
int ReportEventArg(const std::string& word, int& n);

// The session of a ranks or club-print report of event n, as the results screen offers it: a
// multisession event has 0 (all) up to its session count, a session other than 1 only once its
// links are saved, and no section with all sessions (kUsage); any other event only its own session,
// which is session 1 of its results. Shows why a session is refused. Returns kOK, kUsage or kError.
int ResultsSessionArg(int n, int& session, bool hasSection);

// The ranks report's ticks, taken as flags: --session-totals --exclude-adjustments --handicaps
// --masterpoints --nbo-numbers --player-order --prizes --strat-detail.
void TakeRanksFlags(CliContext& c, RanksOptions& o);

// The travellers' ticks, taken as flags: --contracts --names --play-order --suit-order --hands
// --group-sections.
void TakeTravellerFlags(CliContext& c, TravellerOptions& o);

// A --boards value: "A-B" or one board "A", 1 <= A <= B <= the last board an event can have.
bool ParseBoardRange(const std::string& text, int& low, int& high);

// A --section value of event n: a whole number is the section's position in the session's list
// (0 = all sections), any other text a section name, compared trimmed and without regard to case.
// The list is that of session s of a multisession event (session 1's for s = 0), the event's own
// sections otherwise. -1 when the event has no such section.
int SectionArg(int n, int s, const std::string& word);

}  // namespace marvolt::cli
