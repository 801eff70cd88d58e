// print FILE [--kind KIND] [--pdf OUT.pdf] [--pages]: a text report laid out on PDF pages with its
// kind's printer settings.
#include <iostream>
#include <optional>

#include "cli/Command.h"
#include "reports/PrinterSettings.h"
#include "reports/modPrinting.h"

namespace marvolt::cli {
namespace {

int Print(CliContext& c) {
  std::string kind, pdf;
  bool kindGiven = c.TakeOption("--kind", kind);
  bool pdfGiven = c.TakeOption("--pdf", pdf);
  bool pages = c.TakeFlag("--pages");
  if (c.args.size() != 1 || (!pdfGiven && !pages) || (pdfGiven && pdf.empty())) return kUsage;
  std::filesystem::path file = c.args[0];
  if (!kindGiven) kind = ReportKindOfFile(file);
  std::optional<ReportPrintSettings> settings = PrintSettingsFor(kind);
  if (!settings) {
    if (kindGiven) {
      std::cerr << "No printer settings for the report kind " << kind << '\n';
      return kUsage;
    }
    settings = ReportPrintSettings{};  // a text of no report kind: Courier New 10
  }
  const bool landscape = settings->orientation == 1;
  const PrintPlan plan = PlanPrint(ReadReportLines(file), kind, settings->size, landscape, A4PrintArea(landscape));
  if (pdfGiven) WriteReportPdf(file, kind, pdf);
  if (pages) std::cout << plan.pages.size() << '\n';
  else std::cout << pdf << '\n';
  return kOK;
}

CliRegistrar r({"print"}, "print FILE [--kind Ranks|Travellers|Scorecards|Matchpoints|Frequencies|LineUp|FreeTickets|History|MoveCards|ClubPrint] (--pdf OUT.pdf | --pages)", Print);

}  // namespace
}  // namespace marvolt::cli
