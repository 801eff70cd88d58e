// bm create|update|names|launch|running|show: the table-terminal database of an event and the
// terminal control software.
#include <filesystem>
#include <iostream>

#include "bridgemate/modBridgemate.h"
#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

namespace fs = std::filesystem;

// The exit code for an unanswered question; the same value as kNotAnswered.
constexpr int kUnanswered = 3;

// The event (and, for a multisession event, the session) of a bm command. Without --session a
// multisession event takes the session whose database exists, when there is exactly one.
int EventAndSession(CliContext& c, int& n, int& session) {
  // --session is taken first so that exactly one word, the event number, must remain. A session
  // above SessionCount is refused, but 0 is kept for ExistingSession to settle.
  std::string text;
  session = 0;
  if (c.TakeOption("--session", text) && (!ParseInt(text, session) || session < 1)) return kUsage;
  if (c.args.size() != 1) return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  if (!LoadEvent(n)) return kError;
  // For any other event a given --session is dropped and 0 is passed on.
  if (Events(n).EventKind != kKindMultiSession) {
    session = 0;
    return kOK;
  }
  if (session > Events(n).SessionCount) {
    MsgBox("Session must be 1 to " + std::to_string(Events(n).SessionCount));
    return kError;
  }
  return kOK;
}

// The session whose database exists, for the commands that work on a database already made.
int ExistingSession(int n, int& session) {
  // Only a multisession event without --session is searched. Databases for two sessions make the
  // choice ambiguous (kUsage); with none, session 1 is used and the later step reports the missing
  // database.
  if (Events(n).EventKind != kKindMultiSession || session > 0) return kOK;
  std::error_code ec;
  for (int s = 1; s <= Events(n).SessionCount; ++s) {
    const fs::path p = BMGetDBName(n, s);
    if (!p.empty() && fs::exists(p, ec)) {
      if (session > 0) {
        MsgBox("Please set Session Number");
        return kUsage;
      }
      session = s;
    }
  }
  if (session == 0) session = 1;  // no database yet: the step says so
  return kOK;
}

// The database of a command that needs one made already.
int MadeDatabase(int n, int session, fs::path& database) {
  database = BMGetDBName(n, session);
  std::error_code ec;
  if (database.empty() || !fs::exists(database, ec)) {
    MsgBox("Please create the database first");
    return kError;
  }
  return kOK;
}

// A failure is exit 3 only when a question was declined and --yes was not given; any other failure
// is kError.
int Outcome(const CliContext& c, const BMStepResult& r) {
  if (r.ok) return kOK;
  return r.declined && !c.yes ? kUnanswered : kError;
}

// Without --resume or --replace BMCreate asks what to do with an existing database. Any failure
// here, a declined question included, is kError.
int RunCreate(CliContext& c) {
  const bool resume = c.TakeFlag("--resume"), replace = c.TakeFlag("--replace");
  int n = 0, session = 0;
  if (resume && replace) return kUsage;
  if (int rc = EventAndSession(c, n, session); rc != kOK) return rc;
  BMStepResult r = BMCreate(n, session,
                            resume ? ExistingDatabase::Resume : replace ? ExistingDatabase::Replace : ExistingDatabase::Ask);
  if (!r.ok) return kError;
  std::cout << "Database=" << r.path.string() << "\nCreated=" << (r.created ? 1 : 0) << '\n';
  return kOK;
}

int RunUpdate(CliContext& c) {
  std::string text;
  int round = 0, n = 0, session = 0;
  // --from-round is required and must be a number; its range is left to BMUpdateMovement.
  if (!c.TakeOption("--from-round", text) || !ParseInt(text, round)) return kUsage;
  if (int rc = EventAndSession(c, n, session); rc != kOK) return rc;
  if (int rc = ExistingSession(n, session); rc != kOK) return rc;
  return Outcome(c, BMUpdateMovement(n, session, round));
}

int RunNames(CliContext& c) {
  int n = 0, session = 0;
  if (int rc = EventAndSession(c, n, session); rc != kOK) return rc;
  if (int rc = ExistingSession(n, session); rc != kOK) return rc;
  return Outcome(c, BMWriteNamesToBCS(n, session));
}

int RunLaunch(CliContext& c) {
  const bool reset = c.TakeFlag("--reset");
  int n = 0, session = 0;
  if (int rc = EventAndSession(c, n, session); rc != kOK) return rc;
  if (int rc = ExistingSession(n, session); rc != kOK) return rc;
  fs::path database;
  if (int rc = MadeDatabase(n, session, database); rc != kOK) return rc;
  return Outcome(c, BMProStarted(n, session, database, reset));
}

// Needs no event: prints the program file and whether the control software is running, as 1 or 0.
int RunRunning(CliContext& c) {
  if (!c.args.empty()) return kUsage;
  std::cout << "BMFile=" << BMProgramFile() << "\nRunning=" << (BCSRunning() ? 1 : 0) << '\n';
  return kOK;
}

int RunShow(CliContext& c) {
  int n = 0, session = 0;
  if (int rc = EventAndSession(c, n, session); rc != kOK) return rc;
  if (int rc = ExistingSession(n, session); rc != kOK) return rc;
  fs::path database;
  if (int rc = MadeDatabase(n, session, database); rc != kOK) return rc;
  std::cout << "Table,Rows\n";
  // One CSV row per table of the database, with its row count.
  for (const auto& [table, rows] : BMTableCounts(database)) std::cout << CsvLine({table, std::to_string(rows)}) << '\n';
  return kOK;
}

// These static registrars add the commands to CliCommands before main runs.
CliRegistrar create({"bm", "create"}, "bm create N [--session S] [--resume|--replace]", RunCreate);
CliRegistrar update({"bm", "update"}, "bm update N --from-round R [--session S]", RunUpdate);
CliRegistrar names({"bm", "names"}, "bm names N [--session S]", RunNames);
CliRegistrar launch({"bm", "launch"}, "bm launch N [--reset] [--session S]", RunLaunch);
CliRegistrar running({"bm", "running"}, "bm running", RunRunning);
CliRegistrar show({"bm", "show"}, "bm show N [--session S]", RunShow);

}  // namespace
}  // namespace marvolt::cli
