#pragma once
// The small command base of marvolt-cli. Each command lives in its own file and registers itself:
//
//   static CliRegistrar reg({"event", "show"}, "event show N", RunEventShow);
//
// A command prints machine-readable output (CSV with a heading line, or Field=value lines) on
// standard output, every message the program shows on standard error (one per line, by
// ConsoleDialogs), and returns an exit code: 0 success, 1 the program reported an error, 2 bad
// usage (return kUsage and the usage line is printed), 3 a question was not answered (set by
// main when ConsoleDialogs could not ask it).
//
// A registrar may add a help text: what `marvolt-cli COMMAND --help` prints under the usage line
// (every option with its values, and an example).
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/text.h"

namespace marvolt {
struct EventRecord;
struct RanksOptions;
struct TravellerOptions;
}  // namespace marvolt

namespace marvolt::cli {

inline constexpr int kOK = 0;
inline constexpr int kError = 1;
inline constexpr int kUsage = 2;
inline constexpr int kNotAnswered = 3;

struct CliContext {
  bool yes = false;               // answer questions Yes / OK
  std::vector<std::string> args;  // the words after the command's own words
  // The messages shown are warnings, not failures: the command did its work (a report written
  // with a note that something was left out), so a warning does not make the exit code 1.
  bool warningsOnly = false;
  // Options of the form --name VALUE or --flag, taken out of args by TakeOption / TakeFlag.
  bool TakeFlag(const std::string& name);
  bool TakeOption(const std::string& name, std::string& value);
};

using CliRun = std::function<int(CliContext&)>;

struct CliCommand {
  std::vector<std::string> words;
  std::string usage;
  CliRun run;
  std::string help;
};

std::vector<CliCommand>& CliCommands();

// A "report ..." command also takes --pdf OUT.pdf (cli/ReportPdf.cpp); any other comes back as it
// is.
CliCommand WithReportPdf(CliCommand command);

struct CliRegistrar {
  CliRegistrar(std::vector<std::string> words, std::string usage, CliRun run, std::string help = {}) {
    CliCommands().push_back(
        WithReportPdf({std::move(words), std::move(usage), std::move(run), std::move(help)}));
  }
};

// "Usage: ..." and the command's help text: the registrar's, else the one kept for its words in
// the help table (HelpFor), else what every command's common options mean.
void PrintCommandHelp(std::ostream& out, const CliCommand& command);
// The help table: help texts of the commands registered without one ("" when it has none).
std::string HelpFor(const std::vector<std::string>& words);

// The help text shared by `enter` and `score`: the contract notation with examples.
extern const char* const kContractNotationHelp;

// A whole number given on the command line (as ParseWholeNumber reads it); false when the text is
// not one.
inline bool ParseInt(std::string_view text, int& value) { return ParseWholeNumber(text, value); }

// The report file type of a --type word ("text", "html", "xls", "csv", "scroll"); excel is set
// for "xls" (an HTML file named ".xls"). False for any other word.
bool ReportFileTypeOf(const std::string& word, int& fileType, bool& excel);

// The event number of a command on one event: a number 1..kMaxEvents naming an event that exists.
// Shows "Event N does not exist" for an empty slot. Returns kOK, kUsage or kError.
int ReportEventArg(const std::string& word, int& n);

// The --session value of event n, with one meaning for every command: the session number as the
// event list shows it (1..SessionCount of a multisession event; the event's own session number
// of any other event), or, where allowAll, 0 or "all" for all sessions (returned as 0). Shows "Event N has no session S" for a number the event does not
// have. Returns kOK, kUsage (not a number) or kError.
int SessionArg(int n, const std::string& text, bool allowAll, int& session);

// The section event (component) of event n named by --section: a letter or name, or the
// section's position in the list of the session (1-based); session 0 looks in every session,
// names first. 0 when there is none.
int SectionEventArg(int n, int session, const std::string& word);

// Where a traveller line of board b was played: the round and table of the section's movement
// that held the board in that round with the line's North and East players. 0, 0 for a line the
// movement does not place.
struct LinePlace {
  int Round = 0, Table = 0;
};
// The place of every stored row 1..BoardLineCount of board b (index 0 unused).
std::vector<LinePlace> LinePlaces(const EventRecord& r, int b);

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

// A date as the command line takes it: dd/mm/yyyy, a real day of a year 1000..9999. The refusal
// names the form.
inline constexpr const char* kInvalidDate = "Invalid date: use dd/mm/yyyy";
bool ParseDate(const std::string& text, int& day, int& month, int& year);

// A report's text as a terminal shows it: lines ended by "\n" alone (report files keep "\r\n").
std::string TerminalText(std::string_view text);

// A --boards value: "A-B" or one board "A", 1 <= A <= B <= the last board an event can have.
bool ParseBoardRange(const std::string& text, int& low, int& high);

// A --section value of event n: a whole number is the section's position in the session's list
// (0 = all sections), any other text a section name, compared trimmed and without regard to case.
// The list is that of session s of a multisession event (session 1's for s = 0), the event's own
// sections otherwise. -1 when the event has no such section.
int SectionArg(int n, int s, const std::string& word);

}  // namespace marvolt::cli
