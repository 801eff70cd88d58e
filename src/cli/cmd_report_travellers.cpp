// report travellers N ... and report frequencies N ...: write the travellers or the frequency
// charts of event N as a report file and print the file's path.
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "reports/modReportFiles.h"
#include "reports/modTravellers.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

// What both commands share: file type, session, section, boards, output file, the event. The
// section is read once the event is loaded (a name is looked up among its sections).
struct CommonArgs {
  // position is set by SectionArg. low and high default to every board, from 0 to kMaxBoards.
  // fileType and excel come from ReportFileTypeOf.
  int n = 0, fileType = 0, session = 0, position = 0, low = 0, high = kMaxBoards;
  bool excel = false, toFile = false;
  std::string out;
};

// The type defaults to html and the session to 0. A negative or unparsable session, an unknown
// type, an empty --out value or a bad --boards range gives kUsage.
int TakeCommon(CliContext& c, CommonArgs& a) {
  std::string type = "html", sessionText = "0", boards;
  c.TakeOption("--type", type);
  a.toFile = c.TakeOption("--out", a.out);
  c.TakeOption("--session", sessionText);
  const bool hasBoards = c.TakeOption("--boards", boards);
  if (!ParseInt(sessionText, a.session) || a.session < 0 || !ReportFileTypeOf(type, a.fileType, a.excel) ||
      (a.toFile && a.out.empty()) || (hasBoards && !ParseBoardRange(boards, a.low, a.high)))
    return kUsage;
  return kOK;
}

int Finish(CliContext& c, CommonArgs& a, const std::string& section, bool hasSection) {
  // Every option must be taken before this point, so that only the event number remains. Any extra
  // word is a usage error.
  if (c.args.size() != 1) return kUsage;
  if (int rc = ReportEventArg(c.args[0], a.n); rc != kOK) return rc;
  // The section is looked up only after ReportEventArg has set n. A name that is not found gives a
  // negative position and kUsage.
  if (hasSection && (a.position = SectionArg(a.n, a.session, section)) < 0) return kUsage;
  return kOK;
}

template <class Options, class Report>
int Write(CommonArgs& a, const char* reportName, const Options& o, Report report) {
  // --out names the file directly. Otherwise the name is built from the report, the event and the
  // file type.
  const std::filesystem::path file =
      a.toFile ? std::filesystem::path(a.out) : ReportFileName(reportName, a.n, a.fileType, a.excel);
  try {
    // A failure is reported under the routine of the report that failed, and no path is printed.
    report(a.n, file, a.fileType, o, a.excel);
  } catch (const std::exception& e) {
    ReportError(e, reportName == std::string(kReportTravellers) ? "ReportTravellers" : "ReportFrequencyChart",
                "modTravellers");
    return kError;
  }
  // The path is printed only after the report was written without an exception.
  std::cout << file.string() << '\n';
  return kOK;
}

int RunTravellers(CliContext& c) {
  CommonArgs a;
  std::string section;
  const bool hasSection = c.TakeOption("--section", section);
  TravellerOptions o;
  TakeTravellerFlags(c, o);
  if (c.TakeFlag("--analysis")) o.Analysis = true;
  if (int rc = TakeCommon(c, a); rc != kOK) return rc;
  if (int rc = Finish(c, a, section, hasSection); rc != kOK) return rc;
  // This conflict is checked only after every argument is valid, and it gives kError with a
  // warning rather than kUsage.
  if (o.PlayOrder && o.SuitOrder) {
    MsgBox("Travellers Suit and Play Order cannot both be set", Buttons::OK, Icon::Warning);
    return kError;
  }
  // The shared session, section and board choices are copied into the report's options just before
  // writing.
  o.Session = a.session;
  o.InSection = a.position;
  o.LowBoard = a.low;
  o.HighBoard = a.high;
  return Write(a, kReportTravellers, o, ReportTravellers);
}

int RunFrequencies(CliContext& c) {
  CommonArgs a;
  std::string section;
  const bool hasSection = c.TakeOption("--section", section);
  FrequencyOptions o;
  // --hands adds the hand records to the frequency charts.
  o.HandRecords = c.TakeFlag("--hands");
  if (int rc = TakeCommon(c, a); rc != kOK) return rc;
  if (int rc = Finish(c, a, section, hasSection); rc != kOK) return rc;
  o.Session = a.session;
  o.InSection = a.position;
  o.LowBoard = a.low;
  o.HighBoard = a.high;
  return Write(a, kReportFrequencies, o, ReportFrequencyChart);
}

// These static registrars add both commands when the program starts.
CliRegistrar travellers({"report", "travellers"},
                        "report travellers N [--type text|html|xls|csv|scroll] [--session S] [--section X] "
                        "[--boards A-B] [--contracts] [--names] [--play-order|--suit-order] [--hands] [--analysis] "
                        "[--group-sections] [--out FILE]",
                        RunTravellers);
CliRegistrar frequencies({"report", "frequencies"},
                         "report frequencies N [--type text|html|xls|csv|scroll] [--session S] [--section X] "
                         "[--boards A-B] [--hands] [--out FILE]",
                         RunFrequencies);

}  // namespace
}  // namespace marvolt::cli
