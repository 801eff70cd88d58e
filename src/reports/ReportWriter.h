#pragma once
// The output channel every report writes through.
//
// A report function receives a ReportWriter and writes its headings, cells and rows; the writer
// puts them in the form of the output mode chosen by the file type:
//
//   FileType 1  text                       ".txt"
//   FileType 2  HTML                       ".htm", or ".xls" (the same bytes, for a spreadsheet)
//   FileType 3  CSV                        ".csv"
//   FileType 4  text, made a scrolling page ".htm"
//
// Everything is collected in memory and written when the report closes, in one atomic write in
// Windows-1252 (what the HTML head's "iso-8859-1" is read as). A report that fails before Close
// leaves no file behind, and an older file of the same name is untouched. Only one report file is
// open at a time: opening a second throws.
//
// Data is never markup: a text handed to a cell writer is escaped in HTML mode (&, <, >, ") unless
// the report marks it as its own markup with Markup{...}.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

namespace marvolt {

inline constexpr int kFileTypeText = 1;
inline constexpr int kFileTypeHTML = 2;
inline constexpr int kFileTypeCSV = 3;
inline constexpr int kFileTypeScroll = 4;

enum class OutputMode { Text, HTML, CSV };
// The mode of a file type (1..4); throws MarvoltError for any other value.
OutputMode OutputModeOf(int fileType);

// Lines of a text report that the printing pass reads: a place where a printed page may end, and
// a place where it must end. Both are written in text mode only.
inline const std::string kPageBreakPointLine(80, '.');
inline const std::string kForcedPageBreakLine(80, ',');

// Line end of every report file.
inline constexpr std::string_view kReportLineEnd = "\r\n";

// A report's own HTML, written as it stands (a link, a line break). Never use it for data.
struct Markup {
  std::string html;
};

// What a cell writer takes: data (the usual case) or the report's own markup.
class CellText {
 public:
  CellText(std::string_view data) : text_(data) {}
  CellText(const std::string& data) : text_(data) {}
  CellText(const char* data) : text_(data) {}
  CellText(Markup m) : text_(std::move(m.html)), markup_(true) {}
  const std::string& text() const { return text_; }
  bool markup() const { return markup_; }

 private:
  std::string text_;
  bool markup_ = false;
};

// The background of an HTML table row: data rows ("HTMRow"), column headings ("HTMCol"), table
// titles ("HTMTable").
enum class RowColour { Data, Heading, Title };

class ReportWriter {
 public:
  enum class Open { Write, Append };
  // Starts a report of the file type into file. Append keeps what the file already holds in
  // front of this report (the later parts of a club print). Reads the HTML colours and fonts.
  ReportWriter(int fileType, std::filesystem::path file, Open open = Open::Write);
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  int fileType() const { return fileType_; }
  OutputMode mode() const { return mode_; }
  bool html() const { return mode_ == OutputMode::HTML; }
  bool csv() const { return mode_ == OutputMode::CSV; }
  bool text() const { return mode_ == OutputMode::Text; }
  const std::filesystem::path& file() const { return file_; }
  // What has been written so far (UTF-8, before encoding).
  const std::string& content() const { return out_; }

  // The event's country: "China" and "Chinese Taipei" declare gb2312 in the HTML head.
  void SetCountry(std::string_view country) { country_ = country; }
  // A scrolling page (file type 4) made other than from the results screen reloads itself.
  void SetScrollRefresh(bool on) { scrollRefresh_ = on; }

  // Output as it stands: the report's own lines. Data written this way into HTML must be passed
  // through HtmlEscape by the caller.
  void Write(std::string_view raw);
  void WriteLine(std::string_view raw = {});
  // Ends the current line (text and CSV rows, title lines).
  void EndLine() { WriteLine(); }

  // HTML-only cells (nothing in the other modes).
  void HTMTH(const CellText& t);
  void HTMTD(const CellText& t);
  void HTMTDNoWrap(const CellText& t);
  // Column headings: HTML heading cells; in text and CSV mode collected in the heading buffer.
  void HdrLeft(const CellText& t);
  void HdrCentre(const CellText& t);
  // Cells: HTML cells; CSV "," and the trimmed field (quoted where needed); text as given.
  void CellCentre(const CellText& t);
  void CellLeft(const CellText& t);
  void CellTH(const CellText& t);
  void CellTHCentre(const CellText& t);
  void CellTHLeft(const CellText& t);
  void CellH1(const CellText& t);
  void CellH2(const CellText& t);
  void CellH3(const CellText& t);
  void CellH4(const CellText& t);
  void CellCaption(const CellText& t);
  // Spanning cells. The row spans and CellCentreColSpan keep their text untrimmed in HTML. The
  // column spans write no leading comma in CSV, then n commas.
  void CellLeftRowSpan(const CellText& t, int n);
  void CellCentreRowSpan(const CellText& t, int n);
  void CellCentreColSpan(const CellText& t, int n);
  void CellLeftColSpan(const CellText& t, int n);
  void CellTHLeftColSpan(const CellText& t, int n);

  // The heading buffer of text and CSV mode.
  const std::string& headings() const { return headings_; }
  // Writes the collected headings and empties the buffer: in text mode between two lines of "="
  // as long as the headings, in CSV mode as one line; nothing in HTML mode.
  void PrintHeadings();

  // The HTML document: head, tables and rows, the closing lines. HTML mode only, except the
  // printed line, which every mode writes.
  void PrintHTMHeader(std::string_view title, bool refresh);
  void PrintTableStart(bool ranksFont);
  void RowStart(RowColour colour);
  void RowEnd();    // "</TR>" in HTML; a line end in text and CSV
  void TableEnd();  // "</TABLE>" in HTML
  void PrintPrintedLine();
  void PrintHTMFooter();
  // Text mode only: kPageBreakPointLine and kForcedPageBreakLine.
  void PrintPageBreakPoint();
  void PrintPageBreak();

  // Encodes and writes the file (for file type 4 also "ScrollFile.htm"), atomically. Throws
  // MarvoltError when it cannot; nothing is written then. The writer is closed either way.
  void Close();
  bool isOpen() const { return open_; }

 private:
  void Cell(const CellText& t, std::string_view startTag, std::string_view endTag);
  void SpanCell(const CellText& t, int n, std::string_view startTag, std::string_view endTag, bool trimHtml);
  void Heading(const CellText& t, std::string_view startTag);
  std::string HtmlCellText(const CellText& t, bool trim) const;
  void Release();

  int fileType_;
  OutputMode mode_;
  std::filesystem::path file_;
  Open openMode_;
  bool open_ = true;
  std::string out_;
  std::string headings_;
  std::string country_;
  bool scrollRefresh_ = false;
  std::string rowColour_, colColour_, tableColour_, pageColour_;
  std::string ranksFont_, ranksSize_, normalFont_, normalSize_;
};

// The event's title line at the head of every report: club name, event name and date.
struct EventRecord;
std::string ReportHeadingOf(const EventRecord& r);

// The closing text of every report: "(printed " time date title version notice ")".
std::string PrintedLineText();

}  // namespace marvolt
