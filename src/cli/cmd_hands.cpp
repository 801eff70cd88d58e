// hands import N --session S FILE: attaches a deal file to a session.
// hands show N --session S [--boards A-B] [--type text|html] [--analysis]: writes the session's
// diagrams, with the double-dummy table and par under each when asked.
// hands analyse FILE: prints the double-dummy tricks and par of every board of a deal file as CSV.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/Command.h"
#include "handrecords/modDealScreen.h"
#include "handrecords/modDoubleDummy.h"
#include "handrecords/modHandRecords.h"
#include "handrecords/modSessionAnalysis.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

namespace fs = std::filesystem;

// Event n and session s from the command line; loads the event. Returns kOK or the exit code.
int OpenEvent(CliContext& c, int& n, int& session) {
  // The event argument and a valid --session are both required. The session must parse to 1 or
  // more, and at least one positional must be present; otherwise the result is kUsage, before the
  // event is looked up.
  std::string sessionText;
  if (!c.TakeOption("--session", sessionText) || !ParseInt(sessionText, session) || session < 1 || c.args.empty())
    return kUsage;
  // ReportEventArg turns c.args[0] into the event number n; any code other than kOK is passed
  // straight back to the caller.
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  // An event with a SessionCount of 0 counts as having one session. For such an event --session 1
  // passes, and --session 2 gives the warning and kError.
  const int sessions = std::max<int>(1, Events(n).SessionCount);
  if (session > sessions) {
    MsgBox("Event " + std::to_string(n) + " has no session " + std::to_string(session), Buttons::OK, Icon::Warning);
    return kError;
  }
  // The event becomes current only after the session has passed the check, so a rejected session
  // leaves the current event as it was.
  SetCurrentEvent(n);
  return kOK;
}

int Import(CliContext& c) {
  int n = 0, session = 0;
  if (int rc = OpenEvent(c, n, session); rc != kOK) return rc;
  // Import takes exactly two positionals, the event and the deal file.
  if (c.args.size() != 2) return kUsage;
  DealScreen screen = LoadDealScreen(n);
  // ImportDeal takes a zero-based session index, so --session 1 becomes index 0.
  if (!ImportDeal(screen, session - 1, c.args[1])) return kError;
  // A successful import still fails with kError if DealScreenOK rejects the resulting screen.
  return DealScreenOK(screen) ? kOK : kError;
}

// "A-B" or "A".
bool BoardRange(const std::string& text, int& first, int& last) {
  // With no dash, one board A is both first and last. "7" gives 7..7 and "3-9" gives 3..9. "9-3"
  // fails because last < first, "0" fails the >= 1 test, and anything above kMaxDealBoards fails.
  const auto dash = text.find('-');
  if (dash == std::string::npos) return ParseInt(text, first) && (last = first) >= 1 && first <= kMaxDealBoards;
  return ParseInt(text.substr(0, dash), first) && ParseInt(text.substr(dash + 1), last) && first >= 1 &&
         last >= first && last <= kMaxDealBoards;
}

int Show(CliContext& c) {
  std::string type = "text", boards;
  // --type is optional and stays "text" when absent; --boards sets ranged only when given.
  c.TakeOption("--type", type);
  const bool ranged = c.TakeOption("--boards", boards);
  const bool analysis = c.TakeFlag("--analysis");
  int first = 0, last = 0;
  // Options are checked before any event is loaded, so a bad --boards or --type returns kUsage
  // without touching event state.
  if ((ranged && !BoardRange(boards, first, last)) || (type != "text" && type != "html")) return kUsage;
  int n = 0, session = 0;
  if (int rc = OpenEvent(c, n, session); rc != kOK) return rc;
  // After the options, only the event number may remain.
  if (c.args.size() != 1) return kUsage;
  // An empty name means no deal file is attached to the session. Passing ec makes is_regular_file
  // report failure instead of throwing, so both cases give the same warning.
  const std::string name = SessionDealFile(n, session);
  const fs::path deal = DealsFolder() / name;
  std::error_code ec;
  if (name.empty() || !fs::is_regular_file(deal, ec)) {
    MsgBox(deal.string() + " does not exist", Buttons::OK, Icon::Warning);
    return kError;
  }
  const bool html = type == "html";
  // The output file has a fixed name in the reports folder, one per type, and is rewritten on
  // every run.
  const fs::path file = ReportsFolder() / (html ? "Hands.htm" : "Hands.txt");
  // The lambda runs under Guarded. A false result makes Show return kError, and the report path is
  // not printed.
  const bool ok = Guarded("PrintDeal_Click", "frmDeal", Where::Form, [&] {
    ReportWriter w(html ? kFileTypeHTML : kFileTypeText, file);
    if (analysis) {
      // One board to a row, its table under it.
      HandSet hands;
      DealAnalysis dd;
      std::vector<std::string> problems;
      if (html) w.PrintHTMHeader("Hands", false);
      if (!html) w.WriteLine("DealFile - " + deal.string());
      // If the solver is unavailable, dd keeps its default state and hands keeps whatever boards
      // were read, so diagrams still go out.
      Guarded(DealReaderOf(name), "modHandRecords", Where::Module, [&] {
        try {
          dd = AnalyseDealFile(deal, hands, problems);
        } catch (const DDUnavailable& e) {
          // The boards were read before the solver was needed: the diagrams go out without tables.
          MsgBox(e.what(), Buttons::OK, Icon::Warning);
        }
      });
      // Reader problems go to standard error; the report is written anyway.
      for (const std::string& p : problems) std::cerr << p << '\n';
      // A 0 in first or last means no --boards was given, so the file's own boards are used, kept
      // within 1..kMaxDealBoards. A file of boards 1-36 gives 1..36; --boards 5-8 gives 5..8
      // whatever the file holds.
      const int from = first != 0 ? first : std::max(1, hands.FirstBoard);
      const int to = last != 0 ? last : std::min(hands.LastBoard, kMaxDealBoards);
      if (!html) PrintDealTXT(w, hands, from, to, 1, false, &dd);
      // The html test in the loop condition means this loop never runs for text output.
      for (int b = from; html && b <= to; ++b) {
        // Boards inside the range but missing from the file are skipped.
        if (!hands.Present(b)) continue;
        w.WriteLine("<TABLE ALIGN=CENTER><TR><TH>Board " + std::to_string(b) + " &nbsp; Dealer " + DealerOf(b) +
                    " &nbsp; " + VulnerabilityOf(b));
        PrintDealHTM(w, hands, b);
        // dd.Boards is indexed directly by board number.
        PrintDDTableHTM(w, dd.Boards[static_cast<std::size_t>(b)]);
        w.WriteLine("</TABLE>");
      }
      if (html) w.PrintHTMFooter();
    } else if (!html) {
      w.WriteLine("DealFile - " + deal.string());
      // Without --analysis, first and last go through as given (0 when --boards is absent), and
      // PrintDeal_Click reads the deal file itself from the folder and name.
      PrintDeal_Click(w, DealsFolder(), name, first, last, 3, false, 2);
    } else {
      w.PrintHTMHeader("Hands", false);
      HandSet hands;
      Guarded(DealReaderOf(name), "modHandRecords", Where::Module,
              [&] { SetDeal(DealsFolder(), name, first, last, hands); });
      for (int b = std::max(1, hands.FirstBoard); b <= std::min(hands.LastBoard, kMaxDealBoards); ++b) {
        if (!hands.BoardPresent[b]) continue;
        w.WriteLine("<TABLE ALIGN=CENTER><TR><TH>Board " + std::to_string(b) + " &nbsp; Dealer " + DealerOf(b) +
                    " &nbsp; " + VulnerabilityOf(b));
        PrintDealHTM(w, hands, b);
        w.WriteLine("</TABLE>");
      }
      w.PrintHTMFooter();
    }
    // The writer is closed inside the guarded lambda, before ok is known and before the path is
    // printed.
    w.Close();
  });
  if (!ok) return kError;
  // Only the report's path goes to standard output.
  std::cout << file.string() << '\n';
  return kOK;
}

int Analyse(CliContext& c) {
  // Analyse takes exactly one positional, the deal file.
  if (c.args.size() != 1) return kUsage;
  const fs::path file = c.args[0];
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    MsgBox(file.string() + " does not exist", Buttons::OK, Icon::Warning);
    return kError;
  }
  // An empty reader name means the file's extension is not one of the supported types.
  if (DealReaderOf(file.filename().string()).empty()) {
    MsgBox("Filename must have file type .pbn, .dlm, .dup or .bri", Buttons::OK, Icon::Warning);
    return kError;
  }
  HandSet hands;
  DealAnalysis analysis;
  std::vector<std::string> problems;
  // Unlike Show, a missing solver makes Analyse fail, since it prints nothing but the tables.
  bool available = true;
  const bool ok = Guarded(DealReaderOf(file.filename().string()), "modDoubleDummy", Where::Module, [&] {
    try {
      analysis = AnalyseDealFile(file, hands, problems);
    } catch (const DDUnavailable& e) {
      MsgBox(e.what(), Buttons::OK, Icon::Warning);
      available = false;
    }
  });
  // Either a guarded failure or a missing solver returns kError before any CSV is written.
  if (!ok || !available) return kError;
  for (const std::string& p : problems) std::cerr << p << '\n';
  std::cout << DDCsvHeader() << '\n';
  // Only boards marked Analysed get a row, in board order from 1 to kMaxDealBoards.
  for (int b = 1; b <= kMaxDealBoards; ++b)
    if (analysis.Boards[static_cast<std::size_t>(b)].Analysed)
      std::cout << DDCsvLine(b, analysis.Boards[static_cast<std::size_t>(b)]) << '\n';
  return kOK;
}

// These registrars pass no help text; HelpFor's table supplies the text under each usage line.
CliRegistrar r1({"hands", "import"}, "hands import N --session S FILE", Import);
CliRegistrar r2({"hands", "show"}, "hands show N --session S [--boards A-B] [--type text|html] [--analysis]", Show);
CliRegistrar r3({"hands", "analyse"}, "hands analyse FILE", Analyse);

}  // namespace
}  // namespace marvolt::cli
