// The grid viewer's table: building, fitting, sorting, the exports and the tables the screens print.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/environment.h"
#include "reports/modFlex.h"
#include "settings/modSettings.h"
#include "setup/modSelectMovement.h"
#include "players/modPlayerDatabase.h"
#include "shell/modEventList.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using FlexTables = test::HomeTest;

// Four different colours, so a test can tell which kind of cell took which colour: table for the
// title, col for headings and row for data cells.
FlexColours Colours() {
  FlexColours c;
  c.table = "#111111";
  c.col = "#222222";
  c.row = "#333333";
  c.bgd = "#444444";
  return c;
}

// A table given as rows of texts: row 0 is the merged title, row 1 the headings, and every row
// listed in `merged` is a merged row.
FlexTable Table(const std::vector<std::vector<std::string>>& rows, const std::vector<int>& merged = {0}) {
  // Builds a table from rows of texts. The column count comes from the heading row (rows[1]), so
  // every row should be that wide.
  FlexTable t;
  t.FlexReset(rows[0][0], static_cast<int>(rows[1].size()), Colours());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool isMerged = std::find(merged.begin(), merged.end(), static_cast<int>(r)) != merged.end();
    // FlexReset already leaves row 0 current, since Rows() is 1 after it, so only the rows after
    // the first need a new row.
    if (r) t.FlexNewRow();
    // A merged row 0 is written by FlexTitleRow, which puts the title into every column and merges
    // the row, so its cells are not filled again.
    if (r == 0 && isMerged) {
      t.FlexTitleRow(rows[0][0]);
      continue;
    }
    // Row 1 is made of heading cells (bold, in the col colour). Every other row is made of plain
    // cells.
    for (const std::string& text : rows[r]) r == 1 ? t.FlexHeadingCell(text) : t.FlexCell(text);
    // Merged data rows are filled cell by cell first and only then flagged, so each column keeps
    // its own text.
    if (isMerged) t.SetMerged(t.Row(), true);
  }
  return t;
}

// Takes in every row from 0, so the title and the headings come first in the result.
std::vector<std::string> Column(const FlexTable& t, int c) {
  std::vector<std::string> v;
  for (int r = 0; r < t.Rows(); ++r) v.push_back(t.Text(r, c));
  return v;
}

// Reads raw bytes with no newline translation, so CRLF line ends and single code-page bytes can be
// compared exactly.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Title "Scores", a name holding a comma, an empty club and a right-aligned points column.
FlexTable Scores() {
  FlexTable t = Table({{"Scores", "Scores", "Scores"}, {"Name", "Club", "Pts"}, {"Smith, J", "Acme", "7"},
                       {"Li", "", "12"}});
  // The table is fitted before export, so the text export pads to the widest cell of each column.
  t.FlexResize(1);
  t.SetColAlign(2, FlexAlign::Right);
  // Both the column and each of its cells from the heading row down are made right-aligned. The
  // exports then right-align "Pts" as well as the numbers.
  for (int r = 1; r < t.Rows(); ++r) t.Cell(r, 2).align = FlexAlign::Right;
  // GridFileName is the stem of the exported file's name.
  t.GridFileName = "Scores";
  return t;
}

// A reset gives one row and default widths. A title row fills and merges all three columns, bold
// and in the table colour.
TEST(FlexBuild, CellsFillTheCurrentRowAndStopAtTheLastColumn) {
  FlexTable t;
  t.FlexReset("Events", 3, Colours());
  EXPECT_EQ(t.Rows(), 1);
  EXPECT_EQ(t.ColWidth(2), kFlexDefaultColWidth);
  t.FlexTitleRow("Events 01/03/2026");
  EXPECT_TRUE(t.Merged(0));
  EXPECT_TRUE(t.Cell(0, 2).bold);
  EXPECT_EQ(t.Cell(0, 2).colour, "#111111");
  EXPECT_EQ(t.Text(0, 2), "Events 01/03/2026");
  t.FlexNewRow();
  t.FlexHeadingCell("No");
  // FlexSkipCell moves to the next column without writing, so column 1 of the heading row stays
  // empty.
  t.FlexSkipCell();
  t.FlexHeadingCell("Title");
  EXPECT_EQ(Column(t, 1)[1], "");
  EXPECT_EQ(t.Cell(1, 2).colour, "#222222");
  // In the last column a cell no longer moves on: the next one overwrites it.
  t.FlexCell("over");
  EXPECT_EQ(t.Text(1, 2), "over");
  t.FlexNewRow();
  // A new row starts back at column 0 and is not merged.
  EXPECT_EQ(t.Row(), 2);
  EXPECT_EQ(t.Col(), 0);
  EXPECT_FALSE(t.Merged(2));
}

// Only trailing columns go, and a cell holding only a space counts as empty. At least one column
// always stays, and text in a merged data row does not keep a column alive.
TEST(FlexResize, DropsOnlyTrailingColumnsThatAreEmptyInEveryUnmergedRow) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> merged;
    int cols;
  } cases[] = {
      {"last three empty, title across all",
       {{"T", "T", "T", "T", "T"}, {"A", "B", "", "", ""}, {"1", "", " ", "", ""}}, {0}, 2},
      {"everything empty but the title: the first column stays", {{"T", "T", "T"}, {"", "", ""}, {"", " ", ""}}, {0}, 1},
      {"an empty middle column stays", {{"T", "T", "T"}, {"A", "", "C"}}, {0}, 3},
      {"text only in a merged data row does not keep a column",
       {{"T", "T", "T"}, {"A", "", ""}, {"x", "y", "z"}}, {0, 2}, 1},
  };
  for (const Case& c : cases) {
    FlexTable t = Table(c.rows, c.merged);
    t.FlexResize(kFlexKeepAlignment);
    EXPECT_EQ(t.Cols(), c.cols) << c.name;
  }
}

TEST(FlexResize, WidthsComeFromTheWidestUnmergedTextAndTheRuleSpansTheTable) {
  FlexTable t = Table({{"A long title that is wider than any column", "", ""},
                       {"Name", "Pts", "x"},
                       {"==========", "", ""},
                       {"  Li  ", "12", ""}});
  t.FlexResize(7);
  // 120 twips a character plus one "X": the title row is merged and does not count.
  ASSERT_EQ(t.Cols(), 3);
  // Column 0's widest unmerged text is the 10-character rule, so its width is 10 × 120 + 120 =
  // 1320. "  Li  " is not wider, so its spaces do not count beyond the rule.
  EXPECT_EQ(t.ColWidth(0), 10 * 120 + 120);
  EXPECT_EQ(t.ColWidth(1), 3 * 120 + 120);
  EXPECT_EQ(t.ColWidth(2), 1 * 120 + 120);
  // (1320 + 480 + 240) / 120 = 17
  EXPECT_EQ(t.Text(2, 0), std::string(17, '='));
  EXPECT_EQ(t.Cell(3, 1).align, FlexAlign::Right);
  EXPECT_EQ(t.ColAlign(0), FlexAlign::Right);

  // The screen's own measure decides the widths.
  t.FlexResize(kFlexKeepAlignment, [](std::string_view s) { return 100 * static_cast<int>(s.size()); });
  EXPECT_EQ(t.ColWidth(1), 400);
  // kFlexKeepAlignment leaves the alignment that the earlier fit set.
  EXPECT_EQ(t.Cell(3, 1).align, FlexAlign::Right);
}

// Texts that read as numbers sort by value (2.5, 9, 10) and come before other text ("x"). A second
// click on the same heading reverses the order. Rows 0 and 1 stay on top, and each row moves
// whole, as the Name column shows.
TEST(FlexSort, AHeadingClickedTwiceSortsDescendingAndTheTopRowsNeverMove) {
  FlexTable t = Table({{"T", "T"}, {"No", "Name"}, {"10", "b"}, {"9", "a"}, {"x", "c"}, {"2.5", "d"}});
  t.FlexHeadingClick(0);
  EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"T", "No", "2.5", "9", "10", "x"}));
  t.FlexHeadingClick(0);
  EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"T", "No", "x", "10", "9", "2.5"}));
  EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"T", "Name", "c", "b", "a", "d"}));
  // A third click sorts ascending again.
  t.FlexHeadingClick(0);
  EXPECT_EQ(Column(t, 0)[2], "2.5");
  // Another column starts ascending again.
  t.FlexHeadingClick(0);
  t.FlexHeadingClick(1);
  EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"T", "Name", "a", "b", "c", "d"}));
  // Sorting keeps the title row merged and the heading row bold.
  EXPECT_TRUE(t.Merged(0));
  EXPECT_TRUE(t.Cell(1, 0).bold);
}

// Lines end in CRLF, the merged title appears once rather than once a column, a field holding a
// comma is quoted, and an empty cell is an empty field.
TEST(FlexExport, CsvQuotesAFieldWithACommaAndWritesAMergedRowOnce) {
  EXPECT_EQ(FlexToCSV(Scores()),
            "Scores\r\n"
            "Name,Club,Pts\r\n"
            "\"Smith, J\",Acme,7\r\n"
            "Li,,12\r\n");
}

// With a gap of 2, Name is 10 wide ("Smith, J" is 8) and Club is 6. Pts is right-aligned in 3, so
// "12" prints as " 12" after 16 characters of padding in the Li row.
TEST(FlexExport, TextPadsRightAlignedCellsAndWritesTheTitleOnce) {
  EXPECT_EQ(FlexToTxt(Scores(), 2),
            "Scores\r\n"
            "Name      Club  Pts\r\n"
            "Smith, J  Acme    7\r\n"
            "Li               12\r\n");
  // A merged row's text running past the next column's start carries on at it on a new line.
  FlexTable t = Table({{"T", "T", "T"}, {"A", "B", "C"}, {"Long merged", "Long merged", "Z"}}, {0, 2});
  t.FlexResize(kFlexKeepAlignment);
  // "Long merged" (11 characters) runs past column C's start at 6, so Z goes on a new line after
  // six spaces.
  EXPECT_EQ(FlexToTxt(t, 2),
            "T\r\n"
            "A  B  C\r\n"
            "Long merged\r\n"
            "      Z\r\n");
}

// The page is the shared header, then one table. The title is a single th spanning 100%, the
// heading row has class odd with strong text, and data rows have class even. An empty cell holds
// &nbsp;, and right-aligned cells carry class right.
TEST(FlexExport, WebTableHasOneTitleCellAndEscapesTheData) {
  const std::string html = FlexToHTM(Scores());
  const std::string header = GetHtmlHeader("names", Colours());
  ASSERT_EQ(html.substr(0, header.size()), header);
  EXPECT_EQ(html.substr(header.size()),
            "\r\n\t<table>\r\n\t\t<tr>\r\n"
            "\t\t\t<th colspan=100%>Scores</th>\r\n"
            "\t\t</tr>\r\n"
            "\t\t<tr class=\"odd\">\r\n"
            "\t\t\t<td><strong>Name</strong></td>\r\n"
            "\t\t\t<td><strong>Club</strong></td>\r\n"
            "\t\t\t<td class=\"right\"><strong>Pts</strong></td>\r\n"
            "\t\t</tr>\r\n"
            "\t\t<tr class=\"even\">\r\n"
            "\t\t\t<td>Smith, J</td>\r\n"
            "\t\t\t<td>Acme</td>\r\n"
            "\t\t\t<td class=\"right\">7</td>\r\n"
            "\t\t</tr>\r\n"
            "\t\t<tr class=\"even\">\r\n"
            "\t\t\t<td>Li</td>\r\n"
            "\t\t\t<td>&nbsp;</td>\r\n"
            "\t\t\t<td class=\"right\">12</td>\r\n"
            "\t\t</tr>\r\n"
            "\t</table>\r\n</body></html>\r\n\r\n");

  // In a merged data row, neighbouring cells with the same text become one td with a colspan,
  // while a different text gets its own escaped cell.
  FlexTable t = Table({{"<T>", "<T>", "<T>"}, {"A", "B", "C"}, {"x", "x", "<b>&"}}, {0, 2});
  const std::string escaped = FlexToHTM(t);
  EXPECT_NE(escaped.find("<th colspan=100%>&lt;T&gt;</th>"), std::string::npos);
  EXPECT_NE(escaped.find("\t\t\t<td colspan=\"2\">x</td>\r\n\t\t\t<td>&lt;b&gt;&amp;</td>\r\n"), std::string::npos)
      << escaped;
  // No raw markup from the title or the data gets through.
  EXPECT_EQ(escaped.find("<b>"), std::string::npos);
}

// The colour settings reach the page's markup: only a colour is taken ("#RRGGBB"); anything else,
// such as text made to close the attribute and open a script, gives the default colour.
TEST_F(FlexTables, ColourSettingsThatAreNoColourGiveTheDefault) {
  WriteSetting("QRN", "Printer", "HTMCol", "x\"><script>alert(1)</script>");
  WriteSetting("QRN", "Printer", "HTMRow", "#12ab3C");
  WriteSetting("QRN", "Printer", "HTMTable", "red");
  const FlexColours c = ReadFlexColours();
  const FlexColours d;
  EXPECT_EQ(c.col, d.col);
  // A valid colour is kept but written in upper case.
  EXPECT_EQ(c.row, "#12AB3C");
  EXPECT_EQ(c.table, d.table);
  FlexTable t;
  t.FlexReset("Scores", 2, c);
  t.FlexTitleRow("Scores");
  t.FlexNewRow();
  // The title cell of the spreadsheet uses the table colour, so a refused setting shows up there
  // as the default.
  const std::string xls = FlexToExcel(t);
  EXPECT_NE(xls.find("BGCOLOR=\"" + d.table + "\""), std::string::npos) << xls;
  EXPECT_EQ(xls.find("<script"), std::string::npos) << xls;
}

// Every cell carries its own BGCOLOR by kind: the title in the table colour, headings in col and
// data in row. The title's colspan is the column count (3), not 100%.
TEST(FlexExport, SpreadsheetColoursEveryCellAndSpansTheTitle) {
  const std::string xls = FlexToExcel(Scores());
  for (const char* part : {"\t<table border=1>\r\n", "\t\t\t<th colspan=\"3\" BGCOLOR=\"#111111\">Scores</th>\r\n",
                           "\t\t\t<td BGCOLOR=\"#222222\"><strong>Name</strong></td>\r\n",
                           "\t\t\t<td BGCOLOR=\"#333333\" class=\"right\">12</td>\r\n"})
    EXPECT_NE(xls.find(part), std::string::npos) << part;
  EXPECT_TRUE(xls.ends_with("</table>\r\n</body></html>\r\n"));
}

// The title text is escaped, and the style rules take the colours: odd rows and h1 use col, even
// rows use row, and th uses table.
TEST(FlexExport, HtmlHeaderCarriesTheReportColours) {
  const std::string h = GetHtmlHeader("A & B", Colours());
  EXPECT_TRUE(h.starts_with("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                            "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n"));
  EXPECT_TRUE(h.ends_with("</style>\r\n</head>\r\n<body>"));
  for (const char* line : {"<title>A &amp; B</title>", "\ttr.odd {background-color:#222222}",
                           "\ttr.even {background-color:#333333}", "\tth {background-color:#111111; font-weight:bold;}",
                           "\th1 {font-size:130%; text-align:center; color:#222222;}"})
    EXPECT_NE(h.find(std::string(line) + "\r\n"), std::string::npos) << line;
}

// Without a path, the export goes to ReportsFolder()/GridFileName plus the format's extension.
// Text is written in code page 1252, so "Zoë" is three bytes and pads as three characters.
TEST_F(FlexTables, FlexFilesGoToTheReportsFolderInTheReportEncoding) {
  FlexTable g = Table({{"Zoë", "Zoë"}, {"Name", "Pts"}, {"Zoë", "1"}});
  g.GridFileName = "Grid";
  const fs::path csv = WriteFlexExport(g, FlexFormat::Csv);
  EXPECT_EQ(csv, ReportsFolder() / "Grid.csv");
  EXPECT_EQ(ReadBytes(csv), "Zo\xEB\r\nName,Pts\r\nZo\xEB,1\r\n");

  // A given path is used as it stands. The PDF export also leaves a text file with the same stem
  // beside it.
  const fs::path pdf = WriteFlexExport(g, FlexFormat::Pdf, t.home() / "out" / "cards.pdf");
  EXPECT_EQ(pdf, t.home() / "out" / "cards.pdf");
  EXPECT_TRUE(ReadBytes(pdf).starts_with("%PDF"));
  EXPECT_EQ(ReadBytes(t.home() / "out" / "cards.txt"), "Zo\xEB\r\nName  Pts\r\nZo\xEB   1\r\n");
}

// The event list has one column fewer than kEventListColumns, and its last heading is the
// second-to-last entry, so the last listed column is the one left out. The date is added to the
// shown title but not to the title field.
TEST_F(FlexTables, ListTablesLeaveOutTheirSortKeyAndDateTheTitle) {
  EventListTables list;
  EventListRow row;
  for (std::size_t c = 0; c < row.cells.size(); ++c) row.cells[c] = "c" + std::to_string(c);
  list.rows.push_back(row);
  FlexTable events = EventListFlex(list, "01/03/2026");
  EXPECT_EQ(events.Cols(), static_cast<int>(kEventListColumns.size()) - 1);
  EXPECT_EQ(events.Text(0, 0), "Events List 01/03/2026");
  EXPECT_EQ(events.title, "Events List");
  EXPECT_EQ(events.GridFileName, "EventsList");
  EXPECT_EQ(events.Text(1, events.Cols() - 1), kEventListColumns[kEventListColumns.size() - 2]);
  EXPECT_EQ(events.Text(2, events.Cols() - 1), "c12");

  // The name passed in forms the number column's heading, and the date goes on the title row.
  EventPlayers players;
  players.members = {{"Ann Lee", "123"}};
  players.nonMembers = {"Bob Roe"};
  FlexTable members = MemberListFlex(players, "Zeltan", "01/03/2026");
  EXPECT_EQ(Column(members, 1), (std::vector<std::string>{"Members List 01/03/2026", "Zeltan No.", "123"}));
  EXPECT_EQ(members.GridFileName, "Members");
  FlexTable others = NonMemberListFlex(players, "Zeltan", "01/03/2026");
  EXPECT_EQ(Column(others, 0), (std::vector<std::string>{"NonMembers List 01/03/2026", "Non-Zeltan Member", "Bob Roe"}));
  EXPECT_EQ(others.GridFileName, "NonMembers");

  // The grid's heading becomes the title row, and its title becomes the table's title field.
  PrintGrid grid;
  grid.title = "Player List";
  grid.heading = "Player List 01/03/2026";
  grid.fileName = "PlayerList";
  grid.columns = {"PID", "FIRSTNAME"};
  grid.rows = {{"7", "Ann"}};
  FlexTable db = PlayerDatabaseFlex(grid);
  EXPECT_EQ(Column(db, 1), (std::vector<std::string>{"Player List 01/03/2026", "FIRSTNAME", "Ann"}));
  EXPECT_EQ(db.title, "Player List");
}

// Rows are ordered by surname (Able, Brown, Cole). Column 0 keeps each name's position in the
// input list, so it reads 1, 3, 2.
TEST_F(FlexTables, NamesTableSplitsTheNamesAndSortsBySurname) {
  FlexTable g = NamesFlex({"Zed Able", "Amy Cole", "Cy Brown"}, true);
  EXPECT_EQ(g.title, "Player List");
  EXPECT_EQ(g.Text(1, 5), "ZeltanNo");
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"Player List", "Player", "1", "3", "2"}));
  EXPECT_EQ(Column(g, 2), (std::vector<std::string>{"Player List", "Surname", "Able", "Brown", "Cole"}));
}

// Cards stand four across. Each card is six columns wide, with one empty column between cards, so
// there are 4 × 6 + 3 = 27 columns.
TEST_F(FlexTables, TableCardsStandFourAcrossWithMergedCardLines) {
  // Twenty players of the Prime movement: five tables, five rounds, sets of five boards.
  const Movement m = CreateMoveCards(20, 25, 5, false);
  FlexTable g = MoveCardsGrid(m, 20, 1, "Prime");
  EXPECT_EQ(g.title, "Move Cards 20 Player Individual");
  EXPECT_EQ(g.reportTitle, "Movement");
  EXPECT_EQ(g.GridFileName, "MoveCards");
  ASSERT_EQ(g.Cols(), 4 * 6 + 3);
  EXPECT_EQ(g.Text(1, 0), "20 Players:Prime");
  // Row 2: the card headings, each merged over its own six columns.
  EXPECT_TRUE(g.Merged(2));
  EXPECT_EQ(g.Text(2, 0), "Table 1");
  // A card heading is merged over its own six columns. Column 6 is the gap, and the next card
  // starts at 7.
  EXPECT_EQ(g.FlexMergedCols(2, 0), 6);
  EXPECT_EQ(g.Text(2, 6), "");
  EXPECT_EQ(g.Text(2, 7), "Table 2");
  // Column 21 = 3 × 7 is the first column of the fourth card.
  EXPECT_EQ(g.Text(3, 21), "Rd");
  // Round 1 at table 1: North 1, South 6, East 11, West 16, boards 1 to 5.
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(g.Text(4, c), (std::vector<std::string>{"1", "1", "6", "11", "16", "1~5"})[c]);
  // The move lines follow the rounds: North stays at every table.
  EXPECT_EQ(g.Text(9, 0), "N remain");
  EXPECT_EQ(g.FlexMergedCols(9, 0), 6);
  // Every card keeps its own copy of a line that reads the same on the next card.
  const std::string text = FlexToTxt(g, 2);
  EXPECT_NE(text.find("\r\nN remain" + std::string(20, ' ') + "N remain"), std::string::npos) << text;
  // The fifth table's card does not fit in the first band of four, so it starts a new line of its
  // own.
  EXPECT_NE(text.find("\r\nTable 5\r\n"), std::string::npos) << text;
  EXPECT_NE(FlexToHTM(g).find("<td colspan=\"6\"><strong>Table 1</strong></td>"), std::string::npos);
}

// Each of the five tables prints on its own page: a title, the movement name, the round lines,
// then one move line for each direction.
TEST_F(FlexTables, PrintedTableCardsAreOnePageATable) {
  const Movement m = CreateMoveCards(20, 25, 5, false);
  const TextPages pages = MoveCardsPrint(m, 20, 1, "Prime");
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"20 Player Individual     Table 1", "Prime", "",
                                                 " Rd   N   S   E   W    Set", "  1   1   6  11  16   1~ 5",
                                                 "  2   1  10  14  18   6~10", "  3   1   9  12  20  11~15",
                                                 "  4   1   8  15  17  16~20", "  5   1   7  13  19  21~25", "",
                                                 "N remain", "S goto 2S", "E goto 3E", "W goto 4W"}));
  // On the last table's page, West moves to table 3, not to a next table.
  EXPECT_EQ(pages[4].back(), "W goto 3W");
}

}  // namespace
}  // namespace marvolt
