#pragma once
// A PDF of monospaced text: A4 portrait pages (595 by 842 points), at most 60 lines a page, in
// the standard Courier font with the Windows-1252 (WinAnsi) encoding, 12 points between lines,
// the first line's baseline 50 points from the left edge and 40 points below the top edge. The
// file carries no document information.
#include <filesystem>
#include <string>
#include <vector>

namespace marvolt {

inline constexpr int kPdfLinesPerPage = 60;

// The PDF's bytes. pages: the lines of each page in UTF-8 (a page longer than 60 lines goes on
// over further pages; characters Windows-1252 lacks print as "?"). No pages gives one empty page.
std::string TextPdf(const std::vector<std::vector<std::string>>& pages, int fontSize);

// How the text is set on a PDF page (points). The fixed layout above is the default.
struct PdfLayout {
  bool landscape = false;        // A4 turned: 842 by 595
  double fontSize = 10;
  double leading = 12;           // between baselines
  double left = 50;              // the left edge of the text
  double topBaseline = 40;       // the first baseline, below the top edge
  std::size_t linesPerPage = 60; // a longer page goes on over further pages
};
std::string TextPdf(const std::vector<std::vector<std::string>>& pages, const PdfLayout& layout);
// Writes it (atomically; throws MarvoltError on failure).
void WriteTextPdf(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& pages,
                  int fontSize);
void WriteTextPdf(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& pages,
                  const PdfLayout& layout);

// The PDF's name for a text file: the name with its last three characters replaced by "pdf".
std::filesystem::path PdfNameFor(const std::filesystem::path& textFile);

}  // namespace marvolt
