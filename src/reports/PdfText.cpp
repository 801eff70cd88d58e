/*
 * Builds a PDF document as one string and writes it to a file. Each input page is first cut into
 * sheets of at most linesPerPage lines. Then the objects are appended in a fixed order: catalog,
 * page tree, Courier font, and for each sheet a page and its content stream. The byte offset of
 * each object is recorded for the cross-reference table and trailer at the end. PdfNameFor gives
 * the file name that goes with a text report.
 */
#include "reports/PdfText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/codepage.h"
#include "platform/files.h"

namespace marvolt {

namespace {

constexpr int kPageWidth = 595, kPageHeight = 842;

// A length in points as the content stream writes it: whole numbers plain, others to 1/100.
std::string Points(double v) {
  // Rounds to hundredths first, so 12.0 prints "12" and 10.5 prints "10.50", trimmed to "10.5"
  // below.
  const double rounded = std::round(v * 100) / 100;
  if (rounded == std::floor(rounded)) return std::to_string(static_cast<long>(rounded));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", rounded);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  return s;
}

// One line as a PDF string literal of Windows-1252 bytes. Tabs go to the next multiple of eight
// columns; other control characters are left out; bytes past ASCII are written as octal escapes
// so the content stream stays plain text.
std::string PdfString(const std::string& utf8) {
  std::string bytes = Utf8ToCp1252(utf8);
  std::string out = "(";
  std::size_t column = 0;
  // The column counts one per printed byte, escaped or not, so a tab after "ab" (column 2) adds
  // six spaces to reach column 8.
  for (unsigned char c : bytes) {
    if (c == '\t') {
      do {
        out += ' ';
        ++column;
      } while (column % 8 != 0);
      continue;
    }
    // Dropped control bytes do not move the column.
    if (c < 0x20 || c == 0x7F) continue;
    ++column;
    // Parentheses and backslash delimit or escape a PDF literal, so they need a backslash of their
    // own.
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x80) {
      char buf[5];
      // Three octal digits per byte: 0xE9 (233) becomes "\351".
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + ")";
}

}  // namespace

std::string TextPdf(const std::vector<std::vector<std::string>>& pages, int fontSize) {
  PdfLayout layout;
  layout.fontSize = fontSize;
  return TextPdf(pages, layout);
}

std::string TextPdf(const std::vector<std::vector<std::string>>& pages, const PdfLayout& layout) {
  // A limit of 0 is raised to 1, since a step of 0 would never end the split loop.
  const std::size_t perPage = std::max<std::size_t>(1, layout.linesPerPage);
  const int width = layout.landscape ? kPageHeight : kPageWidth, height = layout.landscape ? kPageWidth : kPageHeight;
  std::vector<std::vector<std::string>> sheets;
  for (const auto& page : pages) {
    // An empty page still gives a blank sheet; a 130-line page at 60 a sheet gives sheets of 60,
    // 60 and 10.
    if (page.empty()) sheets.emplace_back();
    for (std::size_t i = 0; i < page.size(); i += perPage)
      sheets.emplace_back(page.begin() + static_cast<std::ptrdiff_t>(i),
                          page.begin() + static_cast<std::ptrdiff_t>(std::min(page.size(), i + perPage)));
  }
  // The page tree always gets at least one page.
  if (sheets.empty()) sheets.emplace_back();

  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;  // of objects 1..n
  // Objects are numbered in call order, so the calls below must keep the numbering the references
  // assume: 1 catalog, 2 pages, 3 font, page i at 4+2i and its contents at 5+2i (second sheet: 6
  // and 7).
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  const std::size_t n = sheets.size();
  std::string kids;
  for (std::size_t i = 0; i < n; ++i) kids += (i ? " " : "") + std::to_string(4 + 2 * i) + " 0 R";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(n) + " >>");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  for (std::size_t i = 0; i < n; ++i) {
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(width) + " " + std::to_string(height) +
           "] /Resources << /Font << /F1 3 0 R >> >> /Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
    // PDF measures from the bottom-left corner, so the first baseline sits at height minus
    // topBaseline: 842 - 40 = 802 in portrait.
    std::string content = "BT\n/F1 " + Points(layout.fontSize) + " Tf\n" + Points(layout.leading) + " TL\n" +
                          Points(layout.left) + " " + Points(height - layout.topBaseline) + " Td\n";
    bool first = true;
    for (const auto& line : sheets[i]) {
      // T* moves down one leading, so each line after the first goes below the previous one.
      content += (first ? "" : "T* ") + PdfString(line) + " Tj\n";
      first = false;
    }
    content += "ET";
    // Length counts the content bytes only, not the newlines around them.
    object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  std::size_t xref = pdf.size();
  // Entry 0 is the required free entry; each entry is exactly 20 bytes, so buf holds 20 plus the
  // terminator.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t off : offsets) {
    char buf[21];
    std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
    pdf += buf;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

void WriteTextPdf(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& pages,
                  int fontSize) {
  WriteFileAtomic(file, TextPdf(pages, fontSize));
}

void WriteTextPdf(const std::filesystem::path& file, const std::vector<std::vector<std::string>>& pages,
                  const PdfLayout& layout) {
  WriteFileAtomic(file, TextPdf(pages, layout));
}

std::filesystem::path PdfNameFor(const std::filesystem::path& textFile) {
  std::string name = textFile.filename().string();
  // "report.txt" becomes "report.pdf"; a name under three characters, such as "ab", becomes
  // "ab.pdf".
  name = name.size() >= 3 ? name.substr(0, name.size() - 3) + "pdf" : name + ".pdf";
  return textFile.parent_path() / name;
}

}  // namespace marvolt
