// usebio N [--session S|all] [--version 1.1|1.2] [--results-only] [--section-labels]
//   [--category-labels] [--prizes] [--out FILE]
// writes the results file of event N for the national organisation (USEBIO XML) into the XML
// folder, or FILE, with its report beside it (".txt"), and prints the XML file's path.
//   --session S      1..20 or "all" (the default); a session beyond the event's gives the
//                    results-only file, as --results-only does.
//   --version        1.1 (the default) or 1.2; the labels and prizes are written only in 1.2.
#include <iostream>

#include "cli/Command.h"
#include "exchange/modXML.h"
#include "platform/text.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

// A question the command may not answer without --yes.
constexpr int kNotAnswered = 3;

int RunUsebio(CliContext& c) {
  std::string sessionText = "all", version = "1.1", out;
  c.TakeOption("--session", sessionText);
  c.TakeOption("--version", version);
  const bool toFile = c.TakeOption("--out", out);
  UsebioOptions o;
  const bool resultsOnly = c.TakeFlag("--results-only");
  o.SectionLabels = c.TakeFlag("--section-labels");
  o.CategoryLabels = c.TakeFlag("--category-labels");
  o.PrizeAwards = c.TakeFlag("--prizes");
  int n = 0;
  if (c.args.size() != 1 || (version != "1.1" && version != "1.2") || (toFile && out.empty())) return kUsage;
  o.Version12 = version == "1.2";
  if (Lower(sessionText) == "all") {
    o.Session = kUsebioAllSessions;
  } else if (!ParseInt(sessionText, o.Session) || o.Session < 1 || o.Session > kUsebioMaxSession) {
    return kUsage;
  }
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  if (resultsOnly) {
    // The results-only file is asked for with a session beyond the event's last.
    if (sessionText != "all") return kUsage;
    const EventRecord& e = Events(n);
    o.Session = (e.EventKind == kKindMultiSession ? std::max<int>(e.SessionCount, 1) : 1) + 1;
  }
  o.OutFile = out;
  const UsebioOutcome r = P2PWriteFile(n, o);
  if (r.Declined) return c.yes ? kError : kNotAnswered;
  if (!r.Written) return kError;
  std::cout << r.Xml.string() << '\n';
  return kOK;
}

CliRegistrar reg({"usebio"},
                 "usebio N [--session S|all] [--version 1.1|1.2] [--results-only] [--section-labels] "
                 "[--category-labels] [--prizes] [--out FILE]",
                 RunUsebio);

}  // namespace
}  // namespace marvolt::cli
