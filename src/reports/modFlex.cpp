/*
 * Builds FlexTable grids cell by cell and turns them into CSV, fixed-width text, web HTML,
 * spreadsheet HTML and PDF exports. A table is started with FlexReset and filled through a
 * current-cell cursor: FlexTitleRow, FlexHeadingCell and FlexCell write at it, FlexNewRow appends
 * a row and moves the cursor there, and FlexResize fits columns and rules once the contents are
 * in. GridToFlex and ListViewToFlex follow that order on whole lists of rows. Every operation that
 * adds or reorders rows keeps cells_ and merged_ the same length, and the exports read both.
 * WriteFlexExport picks an export by format and writes it as Windows-1252, the PDF by way of the
 * text export.
 */
#include "reports/modFlex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "reports/PdfText.h"
#include "reports/PrinterSettings.h"
#include "reports/modPrinting.h"
#include "reports/modReportFormat.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {

// Every export line ends with this pair; WriteFlexPdf splits the text export on it and steps two
// characters past each break.
constexpr const char* kCrLf = "\r\n";

// A colour setting as "#RRGGBB"; anything that does not read as a colour (blank, a name, text
// meant to break out of the page's markup) gives the fallback, so only a colour reaches the page.
std::string ColourSetting(const char* key, const std::string& fallback) {
  const auto c = ParseColour(ReadSetting("QRN", "Printer", key));
  return c ? LongToRGB(c->red, c->green, c->blue) : fallback;
}

// A trimmed text that reads wholly as a number.
bool AsNumber(const std::string& text, double& value) {
  // Trimmed first so " 12 " reads as 12; strtod must consume the whole rest, so "12a" stays text,
  // and isfinite turns away "inf", "nan" and overflows such as "1e999".
  std::string t = Trim(text);
  if (t.empty()) return false;
  char* end = nullptr;
  value = std::strtod(t.c_str(), &end);
  return end == t.c_str() + t.size() && std::isfinite(value);
}

}  // namespace

FlexColours ReadFlexColours() {
  // d holds the defaults, so an unreadable setting falls back for that one colour while the others
  // still come from the settings.
  FlexColours d;
  FlexColours c;
  c.table = ColourSetting("HTMTable", d.table);
  c.col = ColourSetting("HTMCol", d.col);
  c.row = ColourSetting("HTMRow", d.row);
  c.bgd = ColourSetting("HTMBgd", d.bgd);
  return c;
}

// A text whose TextWidth is 5 measures 600 twips.
int FlexDefaultMeasure(std::string_view text) { return 120 * static_cast<int>(TextWidth(text)); }

// ---------------------------------------------------------------------------------------------
// Building

void FlexTable::FlexReset(std::string_view t, int columns, const FlexColours& colours) {
  // At least one column, so cell (0, 0) always exists and Advance's last index cols_ - 1 is never
  // negative.
  columns = std::max(columns, 1);
  title = std::string(t);
  reportTitle = title;
  colours_ = colours;
  cols_ = columns;
  // cells_ and merged_ start with one row each and grow together; widths_ and colAlign_ hold one
  // entry per column.
  cells_.assign(1, std::vector<FlexCellData>(columns));
  merged_.assign(1, false);
  widths_.assign(columns, kFlexDefaultColWidth);
  colAlign_.assign(columns, FlexAlign::Left);
  row_ = col_ = 0;
  // No column sorted yet, so the first FlexHeadingClick on any column sorts ascending.
  lastSortCol_ = -1;
  lastDescending_ = true;
}

void FlexTable::FlexReset(std::string_view t, int columns) { FlexReset(t, columns, ReadFlexColours()); }

void FlexTable::SetCurrent(int row, int col) {
  if (row < 0 || row >= Rows() || col < 0 || col >= cols_)
    throw MarvoltError(ErrSubscript, "Grid cell " + std::to_string(row) + "," + std::to_string(col) + " is outside the grid");
  row_ = row;
  col_ = col;
}

void FlexTable::Advance() {
  // The cursor stops at the last column: further FlexCell or FlexHeadingCell calls on the same row
  // overwrite that cell rather than adding columns.
  if (col_ < cols_ - 1) ++col_;
}

void FlexTable::FlexTitleRow(std::string_view text) {
  // The same text goes into every column so that FlexMergedCols finds one run across the row and
  // the text and HTML exports write it once; at() throws when the cursor row is out of range.
  for (FlexCellData& c : cells_.at(row_)) {
    c.text = std::string(text);
    c.bold = true;
    c.colour = colours_.table;
  }
  merged_.at(row_) = true;
}

void FlexTable::FlexHeadingCell(std::string_view text) {
  FlexCellData& c = Cell(row_, col_);
  c.text = std::string(text);
  c.bold = true;
  c.colour = colours_.col;
  Advance();
}

void FlexTable::FlexCell(std::string_view text) {
  Cell(row_, col_).text = std::string(text);
  Advance();
}

void FlexTable::FlexSkipCell() { Advance(); }

void FlexTable::FlexNewRow() {
  // The new row has cols_ default cells, so it matches the current width even after
  // FlexDeleteEmptyCols has narrowed the table.
  cells_.emplace_back(cols_);
  merged_.push_back(false);
  row_ = Rows() - 1;
  col_ = 0;
}

void FlexTable::FlexDeleteEmptyCols() {
  // Merged rows are ignored because they copy their text into every column and would keep each
  // column alive. With four columns where column 3 is blank in every unmerged row and column 2
  // holds text, only column 3 is dropped.
  while (cols_ > 1) {
    const int c = cols_ - 1;
    bool empty = true;
    for (int r = 0; r < Rows() && empty; ++r)
      if (!merged_[r] && !Trim(cells_[r][c].text).empty()) empty = false;
    if (!empty) break;
    for (auto& row : cells_) row.pop_back();
    widths_.pop_back();
    colAlign_.pop_back();
    --cols_;
  }
  // Keeps the cursor inside the narrower table.
  col_ = std::min(col_, cols_ - 1);
}

void FlexTable::FlexResizeCols(const FlexMeasure& measure) {
  // One "X" of padding per column. With the default measure, a column whose widest text has
  // TextWidth 5 becomes 600 + 120 = 720 twips; merged rows are left out so a long title does not
  // widen column 0.
  const int extra = measure("X");
  for (int c = 0; c < cols_; ++c) {
    int widest = 0;
    for (int r = 0; r < Rows(); ++r)
      if (!merged_[r]) widest = std::max(widest, measure(Trim(cells_[r][c].text)));
    widths_[c] = widest + extra;
  }
}

void FlexTable::FlexResizeEquals() {
  long total = 0;
  for (int w : widths_) total += w;
  // With three columns of 720 twips the total is 2160, so each marker cell becomes 18 "=". Only
  // cells exactly equal to the marker, untrimmed, are replaced.
  const auto length = static_cast<std::size_t>(std::lround(static_cast<double>(total) / 120.0));
  for (auto& row : cells_)
    for (FlexCellData& c : row)
      if (c.text == kFlexRuleMarker) c.text = std::string(length, '=');
}

void FlexTable::FlexResize(int alignment, const FlexMeasure& measure) {
  // Columns are dropped first so they are neither measured nor counted in the rule length, and
  // rules are widened last because their length comes from the final widths.
  FlexDeleteEmptyCols();
  if (alignment != kFlexKeepAlignment) {
    // Any code other than 4, 7 or kFlexKeepAlignment gives left; every cell and every column take
    // it.
    const auto a = alignment == 4 ? FlexAlign::Centre : alignment == 7 ? FlexAlign::Right : FlexAlign::Left;
    for (auto& row : cells_)
      for (FlexCellData& c : row) c.align = a;
    std::fill(colAlign_.begin(), colAlign_.end(), a);
  }
  FlexResizeCols(measure);
  FlexResizeEquals();
}

void FlexTable::SortByColumn(int col, bool descending) {
  // Rows 0 and 1 stay put, so with three rows or fewer there is at most one row to sort. Further
  // heading or title rows a builder put below row 1 are sorted along with the data.
  if (col < 0 || col >= cols_ || Rows() <= 3) return;
  // Each row's key read once: numbers before texts, numbers by value, texts in text order.
  struct Key {
    bool number;
    double value;
    std::string text;
  };
  // keys is indexed by row number; entries 0 and 1 are never filled or read.
  std::vector<Key> keys(cells_.size());
  for (std::size_t r = 2; r < cells_.size(); ++r) {
    Key& k = keys[r];
    k.number = AsNumber(cells_[r][col].text, k.value);
    if (!k.number) k.text = Trim(cells_[r][col].text);
  }
  auto less = [&](std::size_t a, std::size_t b) {
    const Key &ka = keys[a], &kb = keys[b];
    // A number sorts before a text; in descending order the comparison is turned round, so texts
    // come first.
    if (ka.number != kb.number) return ka.number;
    return ka.number ? ka.value < kb.value : ka.text < kb.text;
  };
  std::vector<std::size_t> order(cells_.size() - 2);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i + 2;
  // Swapping the arguments keeps equal keys unordered both ways, so stable_sort leaves equal rows
  // in their old order in either direction.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return descending ? less(b, a) : less(a, b); });
  // The two fixed rows come first, then the sorted ones; each row's cells and merged flag move
  // together so merged_ stays matched to cells_.
  std::vector<std::vector<FlexCellData>> cells(cells_.begin(), cells_.begin() + 2);
  std::vector<bool> merged(merged_.begin(), merged_.begin() + 2);
  for (std::size_t i : order) {
    cells.push_back(std::move(cells_[i]));
    merged.push_back(merged_[i]);
  }
  cells_ = std::move(cells);
  merged_ = std::move(merged);
}

void FlexTable::FlexHeadingClick(int col) {
  // Clicking column 3 sorts ascending, clicking it again descending, then ascending again;
  // clicking column 1 after that starts ascending.
  const bool descending = col == lastSortCol_ ? !lastDescending_ : false;
  SortByColumn(col, descending);
  lastSortCol_ = col;
  lastDescending_ = descending;
}

int FlexTable::FlexMergedCols(int row, int col) const {
  const auto& r = cells_.at(row);
  int n = 1;
  while (col + n < cols_ && r[col + n].text == r.at(col).text) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Copying a whole table in

FlexTable GridToFlex(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                     std::string_view title, std::string_view fileStem, const FlexColours& colours) {
  FlexTable t;
  // With no headings FlexReset still keeps one column; short data rows are padded with empty cells
  // and cells beyond the last heading are dropped.
  t.FlexReset(title, static_cast<int>(headings.size()), colours);
  t.FlexTitleRow(title);
  t.FlexNewRow();
  for (const std::string& h : headings) t.FlexHeadingCell(h);
  for (const auto& row : rows) {
    t.FlexNewRow();
    for (std::size_t c = 0; c < headings.size(); ++c) t.FlexCell(c < row.size() ? row[c] : std::string());
  }
  // Code 1 makes every cell and column left-aligned; trailing empty columns are dropped and widths
  // measured with the default measure.
  t.FlexResize(static_cast<int>(FlexAlign::Left));
  t.reportTitle = std::string(title);
  t.GridFileName = std::string(fileStem);
  return t;
}

FlexTable GridToFlex(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                     std::string_view title, std::string_view fileStem) {
  return GridToFlex(headings, rows, title, fileStem, ReadFlexColours());
}

FlexTable ListViewToFlex(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                         int leftOut, std::string_view title, std::string_view fileStem, std::string_view date,
                         const FlexColours& colours) {
  const int columns = static_cast<int>(headings.size());
  // leftOut is 1-based; 0 or any value past the last column keeps every column. With five headings
  // and leftOut 5 the table has four columns.
  const bool leaves = leftOut >= 1 && leftOut <= columns;
  FlexTable t;
  t.FlexReset(title, columns - (leaves ? 1 : 0), colours);
  // The title row reads title, a space and the date; without a date, today's is formatted by
  // EventDateText.
  const std::string day = date.empty() ? EventDateText(sys().Now()) : std::string(date);
  t.FlexTitleRow(std::string(title) + " " + day);
  t.FlexNewRow();
  for (int c = 1; c <= columns; ++c)
    if (c != leftOut) t.FlexHeadingCell(Trim(headings[c - 1]));
  for (const auto& row : rows) {
    t.FlexNewRow();
    for (int c = 1; c <= columns; ++c) {
      if (c == leftOut) continue;
      const std::string text = c <= static_cast<int>(row.size()) ? row[c - 1] : std::string();
      // The first column's text is kept as given; every later one is trimmed.
      t.FlexCell(c == 1 ? text : Trim(text));
    }
  }
  // Alignment is kept, so cells and columns stay left as FlexReset and the cell defaults set them.
  t.FlexResize(kFlexKeepAlignment);
  t.reportTitle = std::string(title);
  t.GridFileName = std::string(fileStem);
  return t;
}

FlexTable ListViewToFlex(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                         int leftOut, std::string_view title, std::string_view fileStem, std::string_view date) {
  return ListViewToFlex(headings, rows, leftOut, title, fileStem, date, ReadFlexColours());
}

// ---------------------------------------------------------------------------------------------
// Exports

std::string FlexToCSV(const FlexTable& t) {
  std::string out;
  for (int r = 0; r < t.Rows(); ++r) {
    // A merged row repeats its text in every column, so only its first cell is written, as a
    // single field.
    if (t.Merged(r)) {
      out += CsvField(t.Text(r, 0));
    } else {
      for (int c = 0; c < t.Cols(); ++c) {
        if (c) out += ',';
        out += CsvField(t.Text(r, c));
      }
    }
    out += kCrLf;
  }
  return out;
}

std::string FlexToTxt(const FlexTable& t, int gap) {
  // Widths come from the trimmed texts of unmerged rows only, so a merged title can run past the
  // columns it covers.
  std::vector<std::size_t> width(t.Cols(), 0);
  for (int r = 0; r < t.Rows(); ++r)
    if (!t.Merged(r))
      for (int c = 0; c < t.Cols(); ++c) width[c] = std::max(width[c], TextWidth(Trim(t.Text(r, c))));
  // Start of each column, counted from 0.
  std::vector<std::size_t> start(t.Cols(), 0);
  // With widths 4 and 6 and gap 2, the columns start at 0, 6 and 14.
  for (int c = 1; c < t.Cols(); ++c) start[c] = start[c - 1] + width[c - 1] + static_cast<std::size_t>(gap);

  std::string out;
  for (int r = 0; r < t.Rows(); ++r) {
    std::string line;
    std::size_t length = 0;  // characters on the line so far
    for (int c = 0; c < t.Cols(); ++c) {
      const FlexCellData& cell = t.Cell(r, c);
      std::string text = Trim(cell.text);
      if (text.empty()) continue;  // nothing to place: trailing spaces are never written
      // A merged run of equal texts is written once, at its first cell.
      if (t.Merged(r) && c > 0 && t.Text(r, c - 1) == cell.text) continue;
      // A 10-character merged text at column 0 with column 1 starting at 6 ends past that start,
      // so column 1's text begins a new line at position 6.
      if (length > start[c]) {     // already past the column: go on at it on the next line
        out += line + kCrLf;
        line.clear();
        length = 0;
      }
      // Spaces fill the gap from the end of the last written text to this column's start.
      line.append(start[c] - length, ' ');
      length = start[c];
      // Right-aligned: padded on the left to the column's width, never cut.
      if (cell.align == FlexAlign::Right && TextWidth(text) < width[c])
        text = ExpandString(text, static_cast<int>(width[c]), false);
      line += text;
      length += TextWidth(text);
    }
    out += line + kCrLf;
  }
  return out;
}

std::string GetHtmlHeader(std::string_view title, const FlexColours& colours) {
  // Lines are joined with CR LF and the last has none, so callers add the break after <body>. The
  // colours go into the style block unescaped; ReadFlexColours only returns parsed colours or the
  // defaults.
  const std::vector<std::string> lines = {
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
      "<html xmlns=\"http://www.w3.org/1999/xhtml\">",
      "<head>",
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />",
      "<title>" + HtmlEscape(title) + "</title>",
      "<style media=\"screen\" type=\"text/css\">",
      "\tbody {font-family:Arial, Helvetica, sans-serif; font-size:0.8em; color:#000000; background-color:#ffffff;}",
      "\ttable {border-collapse:collapse;  border:#666666 solid 1px; margin:auto; background-color:#ffffff;}",
      "\ttr.odd {background-color:" + colours.col + "}",
      "\ttr.even {background-color:" + colours.row + "}",
      "\ttd, th {padding:2px; border:#666666 solid 1px; text-align:left;}",
      "\tth {background-color:" + colours.table + "; font-weight:bold;}",
      "\t.right {text-align:right}",
      "\t.centre {text-align:center}",
      "\t.left {text-align:left}",
      "\th1 {font-size:130%; text-align:center; color:" + colours.col + ";}",
      "\th2 {font-size:110%; text-align:center; color:" + colours.col + ";}",
      "\t.footer {font-size:90%; text-align:center; color:#000066;}",
      "</style>",
      "</head>",
      "<body>",
  };
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += kCrLf;
    out += lines[i];
  }
  return out;
}

namespace {

// The web table and the spreadsheet's HTML differ in a few places only.
std::string FlexToHtml(const FlexTable& t, bool excel) {
  const FlexColours& colours = t.Colours();
  // The page title is always "names", whatever the table's title.
  std::string out = GetHtmlHeader("names", colours) + kCrLf;
  out += excel ? "\t<table border=1>" : "\t<table>";
  out += kCrLf;
  out += "\t\t<tr>";
  out += kCrLf;
  if (t.Rows() > 0) {
    // Row 0 becomes the header row: a merged title is one cell spanning the table (by column count
    // for the spreadsheet, 100% for the web page); an unmerged row 0 gives one heading per column.
    if (t.Merged(0)) {
      const std::string text = HtmlEscape(t.Text(0, 0));
      if (excel)
        out += "\t\t\t<th colspan=\"" + std::to_string(t.Cols()) + "\" BGCOLOR=\"" + HtmlEscape(colours.table) + "\">" + text + "</th>";
      else
        out += "\t\t\t<th colspan=100%>" + text + "</th>";
      out += kCrLf;
    } else {
      for (int c = 0; c < t.Cols(); ++c) out += "\t\t\t<th>" + HtmlEscape(t.Text(0, c)) + "</th>" + kCrLf;
    }
  }
  out += "\t\t</tr>";
  out += kCrLf;
  for (int r = 1; r < t.Rows(); ++r) {
    // Row 1 and every row starting with a bold cell (headings and titles a builder added) get
    // class "odd", coloured like the column headings; other rows get "even", the data-row colour.
    const bool odd = r == 1 || t.Cell(r, 0).bold;
    out += std::string("\t\t<tr class=\"") + (odd ? "odd" : "even") + "\">" + kCrLf;
    for (int c = 0; c < t.Cols();) {
      const FlexCellData& cell = t.Cell(r, c);
      out += "\t\t\t<td";
      if (excel) out += " BGCOLOR=\"" + HtmlEscape(odd ? colours.col : colours.row) + "\"";
      int span = 1;
      // In a merged row each run of equal texts becomes one cell spanning the run and c jumps past
      // it; in other rows every cell spans one column.
      if (t.Merged(r)) {
        span = t.FlexMergedCols(r, c);
        if (span > 1) out += " colspan=\"" + std::to_string(span) + "\"";
      }
      // Alignment comes from the column, not from the cell's own align.
      switch (t.ColAlign(c)) {
        case FlexAlign::Left: out += ">"; break;
        case FlexAlign::Right: out += " class=\"right\">"; break;
        case FlexAlign::Centre: out += " class=\"centre\">"; break;
      }
      if (cell.text.empty())
        out += "&nbsp;";
      else if (cell.bold)
        out += "<strong>" + HtmlEscape(excel ? cell.text : Trim(cell.text)) + "</strong>";
      else
        out += HtmlEscape(cell.text);
      out += "</td>";
      out += kCrLf;
      c += span;
    }
    out += "\t\t</tr>";
    out += kCrLf;
  }
  out += "\t</table>";
  out += kCrLf;
  out += "</body></html>";
  out += kCrLf;
  // The web page ends with one more blank line than the spreadsheet.
  if (!excel) out += kCrLf;
  return out;
}

}  // namespace

std::string FlexToHTM(const FlexTable& t) { return FlexToHtml(t, false); }
std::string FlexToExcel(const FlexTable& t) { return FlexToHtml(t, true); }

// ---------------------------------------------------------------------------------------------
// Files

std::string FlexExtension(FlexFormat f) {
  switch (f) {
    case FlexFormat::Csv: return ".csv";
    case FlexFormat::Txt: return ".txt";
    case FlexFormat::Htm: return ".htm";
    case FlexFormat::Xls: return ".xls";
    case FlexFormat::Pdf: return ".pdf";
  }
  // Reached only for a value outside the listed formats.
  return ".txt";
}

std::filesystem::path FlexExportPath(const FlexTable& t, FlexFormat f) {
  return ReportsFolder() / (t.GridFileName + FlexExtension(f));
}

void WriteFlexPdf(const FlexTable& t, int fontSize, const std::filesystem::path& pdf) {
  // The PDF lays out the same text export, gap 2, line by line.
  const std::string body = FlexToTxt(t, 2);
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < body.size()) {
    std::size_t end = body.find(kCrLf, from);
    if (end == std::string::npos) end = body.size();
    lines.push_back(body.substr(from, end - from));
    // Skips the two-character break; every line of the text export ends with one, so no empty last
    // line is added.
    from = end + 2;
  }
  ReportPrintSettings s;
  // A font size PrinterFontSizeAllowed rejects falls back to 10.
  s.size = PrinterFontSizeAllowed(fontSize) ? fontSize : 10;
  // A table wider than a portrait page at its size is turned rather than made smaller.
  s.orientation = WidestLine(lines) * 0.6 * s.size > A4PrintArea(false).width ? 1 : 0;
  WriteLinesPdf(lines, "", s, pdf, false);
}

std::filesystem::path WriteFlexExport(const FlexTable& t, FlexFormat f, const std::filesystem::path& out, int fontSize) {
  // An empty out means the reports folder, GridFileName and the format's extension.
  std::filesystem::path file = out.empty() ? FlexExportPath(t, f) : out;
  switch (f) {
    // Each text export is converted from UTF-8 to Windows-1252 before the atomic write.
    case FlexFormat::Csv: WriteFileAtomic(file, Utf8ToCp1252(FlexToCSV(t))); return file;
    case FlexFormat::Txt: WriteFileAtomic(file, Utf8ToCp1252(FlexToTxt(t, 2))); return file;
    case FlexFormat::Htm: WriteFileAtomic(file, Utf8ToCp1252(FlexToHTM(t))); return file;
    case FlexFormat::Xls: WriteFileAtomic(file, Utf8ToCp1252(FlexToExcel(t))); return file;
    case FlexFormat::Pdf: break;
  }
  // For PDF the text export is written first, with the target's extension replaced by .txt;
  // PdfNameFor derives the PDF's path from that text file.
  std::filesystem::path text = file;
  text.replace_extension(".txt");
  const std::string body = FlexToTxt(t, 2);
  WriteFileAtomic(text, Utf8ToCp1252(body));
  const std::filesystem::path pdf = PdfNameFor(text);
  WriteFlexPdf(t, fontSize, pdf);
  return pdf;
}

}  // namespace marvolt
