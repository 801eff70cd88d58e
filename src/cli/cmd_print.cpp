// print FILE [--kind KIND] [--pdf OUT.pdf] [--pages]: a text report laid out on PDF pages with its
// kind's printer settings.
#include <cctype>
#include <iostream>
#include <optional>

#include "cli/Command.h"
#include "reports/PdfText.h"
#include "reports/PrinterSettings.h"
#include "reports/modPrinting.h"

namespace marvolt::cli {
namespace {

// The kind a report file's name begins with ("Ranks12.txt", "ClubPrint2026-03-07S1-12.txt").
std::string KindFromName(const std::filesystem::path& file) {
  std::string stem = file.stem().string();
  std::size_t letters = 0;
  while (letters < stem.size() && std::isalpha(static_cast<unsigned char>(stem[letters]))) ++letters;
  return stem.substr(0, letters);
}

int Print(CliContext& c) {
  std::string kind, pdf;
  bool kindGiven = c.TakeOption("--kind", kind);
  bool pdfGiven = c.TakeOption("--pdf", pdf);
  bool pages = c.TakeFlag("--pages");
  if (c.args.size() != 1 || (!pdfGiven && !pages) || (pdfGiven && pdf.empty())) return kUsage;
  std::filesystem::path file = c.args[0];
  if (!kindGiven) kind = KindFromName(file);
  std::optional<ReportPrintSettings> settings = PrintSettingsFor(kind);
  if (!settings) {
    if (kindGiven) {
      std::cerr << "No printer settings for the report kind " << kind << '\n';
      return kUsage;
    }
    settings = ReportPrintSettings{};  // a text of no report kind: Courier New 10
  }
  TextPages laidOut = ReportPages(ReadReportLines(file), kind, kPdfLinesPerPage);
  if (pdfGiven) WriteTextPdf(pdf, laidOut, settings->size);
  if (pages) std::cout << laidOut.size() << '\n';
  else std::cout << pdf << '\n';
  return kOK;
}

CliRegistrar r({"print"}, "print FILE [--kind Ranks|Travellers|Scorecards|Matchpoints|Frequencies|LineUp|FreeTickets|History|MoveCards|ClubPrint] (--pdf OUT.pdf | --pages)", Print);

}  // namespace
}  // namespace marvolt::cli
