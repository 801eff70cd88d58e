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
// Writes it (atomically; throws MarvoltError on failure).
void WriteTextPdf(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& pages,
                  int fontSize);

// The PDF's name for a text file: the name with its last three characters replaced by "pdf".
std::filesystem::path PdfNameFor(const std::filesystem::path& textFile);

}  // namespace marvolt
