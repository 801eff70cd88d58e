#pragma once
// Printing a finished text report: its pagination, the printer, the print preview and the PDF.
//
// A text report marks where a printed page may end with a line of 80 "." and where it must end
// with a line of 80 ",". FilePaginate keeps only the page ends a page needs; printing then starts
// a new page at each line of 80 "." instead of printing it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing.h"
#include "reports/PrinterSettings.h"

namespace marvolt {

inline constexpr std::size_t kPageBreakWidth = 80;
// A line of exactly 80 ".": a place where a printed page may end.
bool IsPageBreakPoint(std::string_view line);
// A line of exactly 80 ",": a place where a printed page must end.
bool IsForcedPageBreak(std::string_view line);

// The lines with only the page ends that are needed, for pages of linesPerPage lines. Each
// boundary line (80 "." or 80 ",") is walked in order; it is kept, as a line of 80 ".", when it is
// forced or when the block after it would end more than linesPerPage - 4 printed lines after the
// page began (the boundary lines dropped on the page are not printed, so not counted). A kept
// boundary begins a new page; every other boundary line is dropped.
std::vector<std::string> FilePaginate(const std::vector<std::string>& lines, int linesPerPage);
// The same on a report file, rewritten in place (atomically: a failure leaves the old file).
void FilePaginate(const std::filesystem::path& file, int linesPerPage);

// The printed pages of a text: a new page at each boundary line (which is not printed) and when
// a page holds linesPerPage lines.
TextPages SplitPages(const std::vector<std::string>& lines, int linesPerPage);

// The pages a report of that kind prints on, for pages of linesPerPage lines: paginated unless
// the report is score cards printed one to a page. The file itself is not changed.
TextPages ReportPages(const std::vector<std::string>& lines, std::string_view kind, int linesPerPage);

// The largest report file read for printing. The largest report of the largest event (every
// traveller with hands and analysis of 50 boards, or the score cards of 2000 players) stays well
// below it; a larger file is no report of ours, and laying it out would take minutes and
// gigabytes.
inline constexpr std::uintmax_t kMaxReportFileBytes = std::uintmax_t{8} << 20;
// The most lines: some 3000 pages.
inline constexpr std::ptrdiff_t kMaxReportFileLines = 200'000;
// The widest printed line of a text, in characters (a tab runs to the next multiple of eight);
// the page-end lines are not printed and do not count.
std::size_t WidestLine(const std::vector<std::string>& lines);

// One layout for every printed form of a report (paper, preview, PDF): the kind's printer
// settings choose the orientation and font size; where the widest line would not fit the width at
// that size, the size is scaled down until it does (a line is never wrapped or cut); the pages
// then end at the report's page-end lines, as many lines to a page as the size leaves room for.
struct PrintArea {
  double width = 0, height = 0;  // the printable area, in points
};
// A4 less half an inch on every side, turned for landscape.
PrintArea A4PrintArea(bool landscape);
struct PrintPlan {
  TextPages pages;
  double fontSize = 10;    // points
  double lineHeight = 12;  // points, baseline to baseline
  bool landscape = false;
};
// advance and leading: a character's width and the line height, per point of font size (the
// standard Courier: 0.6 and 1.2). Without paginate every page end the report marked starts a new
// page (and score cards one to a page keep theirs).
PrintPlan PlanPrint(const std::vector<std::string>& lines, std::string_view kind, int fontSize, bool landscape,
                    const PrintArea& area, bool paginate = true, double advance = 0.6, double leading = 1.2);
// The PDF of a text report with its kind's printer settings, in one step; the report itself is
// not changed; without paginate every page end the report marked starts a page. An unknown kind prints as plain text (Courier New 10, portrait). Throws
// MarvoltError when the file cannot be read or the PDF written.
void WriteReportPdf(const std::filesystem::path& textFile, std::string_view kind, const std::filesystem::path& pdf,
                    bool paginate = true);
// The same for lines in UTF-8 and the settings given.
void WriteLinesPdf(const std::vector<std::string>& lines, std::string_view kind, const ReportPrintSettings& s,
                   const std::filesystem::path& pdf, bool paginate = true);
// The kind a report file's name begins with ("Ranks12.txt", "ClubPrint2026-03-07S1-12.txt").
std::string ReportKindOfFile(const std::filesystem::path& file);

// A report file's lines in UTF-8 (reports are Windows-1252; a UTF-8 file is taken as it is),
// without line-end characters. A file larger than kMaxReportFileBytes, or of more lines than
// kMaxReportFileLines, is refused (MarvoltError, ErrDamagedFile).
std::vector<std::string> ReadReportLines(const std::filesystem::path& file);

enum PrintMode : int { PrintToPrinter = 1, PrintToPreview = 2, PrintToPdf = 4 };

// Mode 1 prints the file through the print dialog in the font (bold), size and orientation
// (1 portrait, 2 landscape, anything else leaves the printer as it is) with the stored left
// margin; mode 2 previews it with the caption "Printer Preview (Dotted Lines = User Page
// Breaks) - " + path; mode 4 writes the PDF beside it (PdfNameFor). Cancelling is not an error.
// False after a failure, which is reported with the standard message.
bool PrintTXTFile(const std::filesystem::path& file, int mode, const std::string& font, int size, int orientation);

// Prints a report file with its kind's printer settings ("Ranks", "Travellers", "ClubPrint",
// ...): paginates it for the printer (mode 4: for 60-line PDF pages), except score cards when
// one score card goes on each page, then PrintTXTFile. Without paginate every page end the
// report marked starts a new page. False after a reported failure.
bool PrintFile(const std::filesystem::path& file, std::string_view kind, int mode, bool paginate = true);

}  // namespace marvolt
