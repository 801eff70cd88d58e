#pragma once
// The grid viewer's table as a value: rows of cells (text, bold, background, alignment), column
// widths and alignments, merged rows, the current cell, the title and the file stem of its
// exports. The screens fill one with the building operations below and show it; the command line
// builds the same tables and writes them out. Every export is a pure function returning text;
// WriteFlexExport puts one into the reports folder.
//
// Layout of a built table: row 0 the title (merged, bold, "HTMTable" colour), row 1 the column
// headings (bold, "HTMCol"), data from row 2; a builder may add further bold heading rows and
// merged title rows.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing.h"

namespace marvolt {

struct EventListTables;
struct Movement;
struct PlayerListOptions;
struct PrintGrid;
struct EventPlayers;

// Alignment codes of FlexResize: 1 left, 4 centred, 7 right; 9 keeps every cell's own.
enum class FlexAlign { Left = 1, Centre = 4, Right = 7 };
inline constexpr int kFlexKeepAlignment = 9;
inline constexpr int kFlexDefaultColWidth = 400;  // twips, every column of a new table
inline constexpr const char* kFlexRuleMarker = "==========";

// The report colours ("#RRGGBB"): titles, column headings, data rows, page background.
struct FlexColours {
  std::string table = "#C0C0C0", col = "#E0E0E0", row = "#FFFFFF", bgd = "#FFFFFF";
};
// The "HTMTable", "HTMCol", "HTMRow" and "HTMBgd" printer settings.
FlexColours ReadFlexColours();

struct FlexCellData {
  std::string text;
  bool bold = false;
  std::string colour;  // "#RRGGBB"; empty: the grid's own background
  FlexAlign align = FlexAlign::Left;
};

// Width of a text in twips, as the caller's font measures it.
using FlexMeasure = std::function<int(std::string_view)>;
// The core's fixed-width measure: 120 twips a character (10-point monospaced).
int FlexDefaultMeasure(std::string_view text);

class FlexTable {
 public:
  FlexTable() = default;

  // --- building (each acts on the current cell) ---
  // Clears the table: one row of `columns` columns, current cell (0, 0), every column 400 twips
  // wide and left-aligned; the title (and report title) set; colours taken as given.
  void FlexReset(std::string_view title, int columns, const FlexColours& colours);
  void FlexReset(std::string_view title, int columns);  // colours from the settings
  // The text in every column of the current row, bold, "HTMTable" colour; the row merged.
  void FlexTitleRow(std::string_view text);
  // Current cell: text, bold, "HTMCol" colour; one column right unless in the last.
  void FlexHeadingCell(std::string_view text);
  // Current cell: text; one column right unless in the last.
  void FlexCell(std::string_view text);
  void FlexSkipCell();
  // A row added at the end, made current, column 0.
  void FlexNewRow();

  // Fits the table to its contents: empty trailing columns dropped, alignment given to every
  // cell (unless kFlexKeepAlignment), column widths from the measure, ten-"=" rules widened.
  void FlexResize(int alignment, const FlexMeasure& measure = FlexDefaultMeasure);
  // From the last column down to column 1, drops columns blank in every unmerged row; stops at
  // the first that holds anything. Column 0 always stays.
  void FlexDeleteEmptyCols();
  // Each column: the widest trimmed text of its unmerged rows + the width of "X".
  void FlexResizeCols(const FlexMeasure& measure = FlexDefaultMeasure);
  // A cell holding exactly ten "=" becomes a run of "=" of (sum of column widths / 120) rounded.
  void FlexResizeEquals();

  // Sorts rows 2..last by a column: numbers as numbers (before texts), texts as text. Rows 0 and
  // 1 never move. Stable.
  void SortByColumn(int col, bool descending);
  // A click on heading col: ascending the first time, then alternately descending and ascending
  // while the same column is clicked; another column starts ascending again.
  void FlexHeadingClick(int col);

  // The length of the run of equal texts in row `row` that starts at `col` (1 when alone).
  int FlexMergedCols(int row, int col) const;

  // --- reading and direct access ---
  int Rows() const { return static_cast<int>(cells_.size()); }
  int Cols() const { return cols_; }
  const FlexCellData& Cell(int row, int col) const { return cells_.at(row).at(col); }
  FlexCellData& Cell(int row, int col) { return cells_.at(row).at(col); }
  const std::string& Text(int row, int col) const { return Cell(row, col).text; }
  bool Merged(int row) const { return merged_.at(row); }
  void SetMerged(int row, bool merged) { merged_.at(row) = merged; }
  int ColWidth(int col) const { return widths_.at(col); }
  void SetColWidth(int col, int twips) { widths_.at(col) = twips; }
  FlexAlign ColAlign(int col) const { return colAlign_.at(col); }
  void SetColAlign(int col, FlexAlign a) { colAlign_.at(col) = a; }
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetCurrent(int row, int col);
  const FlexColours& Colours() const { return colours_; }

  std::string title;        // the viewer's caption
  std::string reportTitle;  // handed to the print options
  std::string GridFileName; // stem of every export file

 private:
  void Advance();
  std::vector<std::vector<FlexCellData>> cells_;
  std::vector<bool> merged_;
  std::vector<int> widths_;
  std::vector<FlexAlign> colAlign_;
  int cols_ = 0, row_ = 0, col_ = 0;
  int lastSortCol_ = -1;
  bool lastDescending_ = true;
  FlexColours colours_;
};

// --- copying a whole table in ---
// GridToFlex: title row, headings from headings, one row per data row, every cell left-aligned.
FlexTable GridToFlex(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                     std::string_view title, std::string_view fileStem, const FlexColours& colours);
FlexTable GridToFlex(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                     std::string_view title, std::string_view fileStem);
// ListViewToFlex: title row title + " " + date; the columns (1-based leftOut left out; 0 none),
// headings and sub-items trimmed; alignments kept. date: "dd/mm/yyyy", today's when empty.
FlexTable ListViewToFlex(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                         int leftOut, std::string_view title, std::string_view fileStem, std::string_view date,
                         const FlexColours& colours);
FlexTable ListViewToFlex(const std::vector<std::string>& headings, const std::vector<std::vector<std::string>>& rows,
                         int leftOut, std::string_view title, std::string_view fileStem, std::string_view date = {});

// --- exports (UTF-8 text; lines end CR LF) ---
// One line per row, fields quoted where needed (CsvField); a merged row writes its first cell.
std::string FlexToCSV(const FlexTable& t);
// Fixed-width columns `gap` apart; right-aligned cells padded on the left; a merged row's run of
// equal texts written once.
std::string FlexToTxt(const FlexTable& t, int gap = 2);
std::string GetHtmlHeader(std::string_view title, const FlexColours& colours);
// The web table; cell texts escaped.
std::string FlexToHTM(const FlexTable& t);
// The spreadsheet's HTML: coloured cells, bordered table.
std::string FlexToExcel(const FlexTable& t);

// --- files ---
enum class FlexFormat { Csv, Txt, Htm, Xls, Pdf };
// ".csv", ".txt", ".htm", ".xls", ".pdf".
std::string FlexExtension(FlexFormat f);
// Reports folder / GridFileName + extension.
std::filesystem::path FlexExportPath(const FlexTable& t, FlexFormat f);
// Writes the export (Windows-1252, atomically) to `out`, or to FlexExportPath when out is empty,
// and returns the path written. Pdf writes the text export (stem + ".txt", or out with ".txt")
// first and lays it out as a PDF at fontSize points beside it; the PDF's path is returned.
// Throws MarvoltError on failure.
// The grid as text on A4 pages at that size (turned when it is too wide for a portrait page,
// scaled down when it is too wide for a landscape one).
void WriteFlexPdf(const FlexTable& t, int fontSize, const std::filesystem::path& pdf);
std::filesystem::path WriteFlexExport(const FlexTable& t, FlexFormat f, const std::filesystem::path& out = {},
                                      int fontSize = 10);

// --- the tables the screens print ---
// "Print Event List": every column of the list but the last; "Events List", stem "EventsList".
FlexTable EventListFlex(const EventListTables& list, std::string_view date = {});
FlexTable EventListFlex();  // reads the events file
// "Print Names" of event n (its sections' players): "Player List", stem "PlayerList".
FlexTable NamesFlex(const std::vector<std::string>& names, bool azOrder);
FlexTable NamesFlex(int eventNo, bool azOrder);
// "Print Player Database": the grid of PlayerListGrid; title "Player List" with the heading row.
FlexTable PlayerDatabaseFlex(const PrintGrid& grid);
FlexTable PlayerDatabaseFlex(const PlayerListOptions& options);  // every player, surname order
// "Print Member List" / "Print Non-Member List": "Members List" stem "Members", "NonMembers List"
// stem "NonMembers". organisation heads the number column (organisation + " No.").
FlexTable MemberListFlex(const EventPlayers& players, std::string_view organisation, std::string_view date = {});
FlexTable NonMemberListFlex(const EventPlayers& players, std::string_view organisation,
                            std::string_view date = {});
// "Print Board": the traveller of board b of event n (session s; 0 the event's own), titled
// "Session " s " Section " name " Board " b; stem "Board" + b.
FlexTable BoardFlex(int eventNo, int board, int session);
// The table cards of a movement, four tables across: "Move Cards " + players + " Player
// Individual", report title "Movement", stem "MoveCards".
FlexTable MoveCardsGrid(const Movement& m, int players, int lowBoard, std::string_view description);
// The cards of event n's stored movement. Throws MarvoltError when it has none.
FlexTable MoveCardsGrid(int eventNo);
// The table cards for the line printer, one page a table: the card's heading (players + " Player
// Individual", "Table " + number), the description when there is one, the column heads, a line
// per round, then "N goto " + destination or "N remain" (likewise S, E, W) where a seat has one.
TextPages MoveCardsPrint(const Movement& m, int players, int lowBoard, std::string_view description);

}  // namespace marvolt
