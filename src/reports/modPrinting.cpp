/*
 * Prepares a finished text report for printing, previewing or writing to PDF. A report marks where
 * a page may end with a line of 80 "." and where it must end with a line of 80 ",". FilePaginate
 * drops the marks that are not needed and turns the kept ones into dots. SplitPages then cuts
 * pages at those lines and at the page's line count. PlanPrint chooses the font size from the
 * widest line and the A4 area, and PrintFile may rewrite the file in place before PrintTXTFile
 * reads it back for the printer or the preview.
 */
#include "reports/modPrinting.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "reports/PdfText.h"
#include "reports/PrinterSettings.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {

// Score cards printed one to a page keep every page end the report wrote.
bool OnePerPage(std::string_view kind) {
  const PrinterKind* k = FindPrinterKind(kind);
  // True only when the kind's key is "Scorecards" and the stored setting asks for one card per
  // page; an unknown kind gives false.
  return k && std::string_view(k->key) == "Scorecards" && ReadSettingInt("KV", "Printer", "ScorecardsPerPage", 0) == 1;
}

bool IsRun(std::string_view line, char c) {
  // The length check means a line of 81 dots is ordinary text, not a page mark.
  return line.size() == kPageBreakWidth && line.find_first_not_of(c) == std::string_view::npos;
}
bool IsBoundary(std::string_view line) { return IsPageBreakPoint(line) || IsForcedPageBreak(line); }

// Lines of a file's bytes, without line ends; a last line end does not begin another line.
std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // A carriage return is removed, so CRLF and LF files give the same lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // "a\n" gives one line, while "a\n\n" gives "a" and an empty line.
    start = end + 1;
  }
  return lines;
}

// The PDF page of a plan: the text inside half-inch margins, the first baseline one ascent (0.8
// of the size) below the top margin.
PdfLayout PdfLayoutOf(const PrintPlan& plan) {
  PdfLayout l;
  l.landscape = plan.landscape;
  l.fontSize = plan.fontSize;
  l.leading = plan.lineHeight;
  // 36 points is half an inch, the margin A4PrintArea takes off each side.
  l.left = 36;
  l.topBaseline = 36 + 0.8 * plan.fontSize;
  // Example: portrait A4 leaves 770 points of height, so 12-point lines give 64 lines; there is
  // always at least 1.
  l.linesPerPage = std::max<std::size_t>(1, static_cast<std::size_t>(A4PrintArea(plan.landscape).height / plan.lineHeight));
  return l;
}


}  // namespace

bool IsPageBreakPoint(std::string_view line) { return IsRun(line, '.'); }
bool IsForcedPageBreak(std::string_view line) { return IsRun(line, ','); }

std::vector<std::string> FilePaginate(const std::vector<std::string>& lines, int linesPerPage) {
  std::vector<std::size_t> bounds;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsBoundary(lines[i])) bounds.push_back(i);

  std::vector<bool> keep(lines.size(), true);
  // Four lines of each page are held back. With linesPerPage below 4 the room is negative, so
  // every boundary is kept.
  const long room = static_cast<long>(linesPerPage) - 4;
  std::size_t pageStart = 0;  // the first line of the current page
  long dropped = 0;           // boundary lines dropped since the page began
  for (std::size_t j = 0; j < bounds.size(); ++j) {
    const std::size_t b = bounds[j];
    const std::size_t next = j + 1 < bounds.size() ? bounds[j + 1] : lines.size();
    // The lines the page would print up to the end of the next block if this boundary went too.
    const long printed = static_cast<long>(next - pageStart) - dropped - 1;
    if (IsForcedPageBreak(lines[b]) || printed > room) {
      pageStart = b + 1;
      dropped = 0;
    } else {
      keep[b] = false;
      ++dropped;
    }
  }
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!keep[i]) continue;
    // Forced and optional marks are both written as dots, so printing treats every kept mark
    // alike.
    out.push_back(IsBoundary(lines[i]) ? std::string(kPageBreakWidth, '.') : lines[i]);
  }
  return out;
}

void FilePaginate(const std::filesystem::path& file, int linesPerPage) {
  const std::string bytes = ReadFileBytes(file);
  // If the file holds any CRLF, the rewritten file uses CRLF throughout.
  const bool crlf = bytes.find("\r\n") != std::string::npos;
  // A final line end is written back only when the file had one.
  const bool lastEnds = !bytes.empty() && bytes.back() == '\n';
  auto lines = FilePaginate(SplitLines(bytes), linesPerPage);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (i + 1 < lines.size() || lastEnds) text += crlf ? "\r\n" : "\n";
  }
  // The file is replaced only after the new text is complete.
  WriteFileAtomic(file, text);
}

TextPages SplitPages(const std::vector<std::string>& lines, int linesPerPage) {
  TextPages pages;
  std::vector<std::string> page;
  // A line count of 0 or below is treated as 1 line a page.
  const std::size_t full = linesPerPage > 0 ? static_cast<std::size_t>(linesPerPage) : 1;
  for (const auto& line : lines) {
    if (IsBoundary(line)) {
      // No empty pages: two page ends in a row, or one at the top, give one page end.
      if (!page.empty()) pages.push_back(std::move(page));
      page.clear();
      continue;
    }
    // A full page is closed before the next line is added, so no page exceeds full.
    if (page.size() == full) {
      pages.push_back(std::move(page));
      page.clear();
    }
    page.push_back(line);
  }
  // An empty text still gives one empty page.
  if (!page.empty() || pages.empty()) pages.push_back(std::move(page));
  return pages;
}

TextPages ReportPages(const std::vector<std::string>& lines, std::string_view kind, int linesPerPage) {
  // Score cards one to a page skip FilePaginate, so each of their marks starts a page.
  return SplitPages(OnePerPage(kind) ? lines : FilePaginate(lines, linesPerPage), linesPerPage);
}

std::size_t WidestLine(const std::vector<std::string>& lines) {
  std::size_t widest = 0;
  for (const auto& line : lines) {
    if (IsBoundary(line)) continue;
    std::size_t column = 0;
    // Counting after conversion to Windows-1252 makes a multibyte character one column. A tab at
    // column 5 moves to 8, and one at 8 moves to 16.
    for (char c : Utf8ToCp1252(line)) column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
    widest = std::max(widest, column);
  }
  return widest;
}

PrintArea A4PrintArea(bool landscape) {
  constexpr double kShort = 595, kLong = 842, kMargins = 72;
  // A4 is 595 by 842 points; 72 takes off half an inch on each side.
  return landscape ? PrintArea{kLong - kMargins, kShort - kMargins} : PrintArea{kShort - kMargins, kLong - kMargins};
}

PrintPlan PlanPrint(const std::vector<std::string>& lines, std::string_view kind, int fontSize, bool landscape,
                    const PrintArea& area, bool paginate, double advance, double leading) {
  PrintPlan plan;
  plan.landscape = landscape;
  plan.fontSize = fontSize > 0 ? fontSize : 10;
  const std::size_t widest = WidestLine(lines);
  // Example: a widest line of 100 characters, a 0.6 advance and 523 points of width need 600
  // points at size 10, so the size drops to 523 / 60, floored to 8.71.
  if (widest > 0 && widest * advance * plan.fontSize > area.width)
    plan.fontSize = std::floor(area.width / (static_cast<double>(widest) * advance) * 100) / 100;
  plan.lineHeight = plan.fontSize * leading;
  // At least one line a page, even at a very large size.
  const int perPage = std::max(1, static_cast<int>(area.height / plan.lineHeight));
  plan.pages = paginate ? ReportPages(lines, kind, perPage) : SplitPages(lines, perPage);
  return plan;
}

void WriteLinesPdf(const std::vector<std::string>& lines, std::string_view kind, const ReportPrintSettings& s,
                     const std::filesystem::path& pdf, bool paginate) {
  // Orientation 1 in the stored settings means landscape.
  const bool landscape = s.orientation == 1;
  const PrintPlan plan = PlanPrint(lines, kind, s.size, landscape, A4PrintArea(landscape), paginate);
  WriteTextPdf(pdf, plan.pages, PdfLayoutOf(plan));
}

void WriteReportPdf(const std::filesystem::path& textFile, std::string_view kind, const std::filesystem::path& pdf,
                    bool paginate) {
  // A kind without stored settings uses the default settings.
  WriteLinesPdf(ReadReportLines(textFile), kind, PrintSettingsFor(kind).value_or(ReportPrintSettings{}), pdf,
                  paginate);
}

std::string ReportKindOfFile(const std::filesystem::path& file) {
  std::string stem = file.stem().string();
  std::size_t letters = 0;
  while (letters < stem.size() && std::isalpha(static_cast<unsigned char>(stem[letters]))) ++letters;
  // "Ranks12" gives "Ranks", because only the leading letters count.
  return stem.substr(0, letters);
}

std::vector<std::string> ReadReportLines(const std::filesystem::path& file) {
  std::string bytes = ReadFileBytes(file, kMaxReportFileBytes);
  // Lines are counted before conversion; a file over the limit is refused, not cut.
  if (std::count(bytes.begin(), bytes.end(), '\n') > kMaxReportFileLines)
    throw MarvoltError(ErrDamagedFile, ErrorDescription(ErrDamagedFile) + ": " + file.string() + " has more than " +
                                           std::to_string(kMaxReportFileLines) + " lines and is not printed");
  // A file that is not valid UTF-8 is read as Windows-1252.
  if (!IsUtf8(bytes)) bytes = Cp1252ToUtf8(bytes);
  return SplitLines(bytes);
}

bool PrintTXTFile(const std::filesystem::path& file, int mode, const std::string& font, int size, int orientation) {
  // Guarded turns a thrown error into a false result.
  return Guarded("PrintTXTFile", "modPrinting", Where::Module, [&] {
    if (!PrinterFontSizeAllowed(size))
      throw MarvoltError(ErrOverflow, "Font size " + std::to_string(size) + " is outside 5 to 72");
    TextLayout layout;
    layout.font = font.empty() ? "Courier New" : font;
    layout.size = size;
    // Orientations other than 1 or 2 become 0.
    layout.orientation = orientation == 1 || orientation == 2 ? orientation : 0;
    layout.leftMargin = LeftMarginInches();
    const auto lines = ReadReportLines(file);
    layout.columns = static_cast<int>(WidestLine(lines));
    switch (mode) {
      case PrintToPrinter:
        printing().PrintPages(SplitPages(lines, printing().LinesPerPage(layout)), layout, file.string());
        break;
      case PrintToPreview:
        printing().PreviewPages(SplitPages(lines, printing().LinesPerPage(layout)), layout,
                                "Printer Preview (Dotted Lines = User Page Breaks) - " + file.string());
        break;
      case PrintToPdf: {
        ReportPrintSettings s;
        s.size = size;
        // PrintTXTFile's landscape 2 becomes 1 in the PDF settings.
        s.orientation = orientation == 2 ? 1 : 0;
        // With an empty kind and no pagination, every mark in the file starts a PDF page.
        WriteLinesPdf(lines, "", s, PdfNameFor(file), false);
        break;
      }
      default:
        throw MarvoltError(ErrBadFileName, "Print mode " + std::to_string(mode) + " is not known");
    }
  });
}

bool PrintFile(const std::filesystem::path& file, std::string_view kind, int mode, bool paginate) {
  std::optional<ReportPrintSettings> s;
  bool ok = Guarded("PrintFile", "modPrinting", Where::Module, [&] {
    s = PrintSettingsFor(kind);
    if (!s) throw MarvoltError(ErrBadFileName, "No printer settings for the report " + std::string(kind));
    // The PDF return comes before any rewrite, so the file is left unchanged.
    if (mode == PrintToPdf) {
      // The PDF is laid out on its own A4 pages; the report file is left as it is.
      WriteReportPdf(file, kind, PdfNameFor(file), paginate);
      return;
    }
    if (paginate && !OnePerPage(kind)) {
      TextLayout layout;
      layout.font = s->font;
      layout.size = s->size;
      // Stored orientations count from 0, while the layout counts from 1.
      layout.orientation = s->orientation + 1;
      layout.columns = static_cast<int>(WidestLine(ReadReportLines(file)));
      // The lines per page come from the printer for this font, size and width, so the marks kept
      // fit the pages actually printed.
      FilePaginate(file, printing().LinesPerPage(layout));
    }
  });
  if (ok && mode == PrintToPdf) return true;
  // When ok is true, s was set, because Guarded would have returned false on the throw above.
  return ok && PrintTXTFile(file, mode, s->font, s->size, s->orientation + 1);
}

}  // namespace marvolt
