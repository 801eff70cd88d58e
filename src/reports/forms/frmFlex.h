#pragma once
// The grid viewer: shows a table that another screen built (the event list, the player lists, a
// board's traveller, a movement's table cards ...) and saves or prints it. One viewer is open at
// a time: showing a new table closes the one before.
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "reports/modFlex.h"

class QPrinter;
class QTableWidget;

namespace marvolt {

class frmFlex : public QWidget {
  Q_OBJECT

 public:
  explicit frmFlex(QWidget* parent = nullptr);

  // Closes the open viewer, if any, and shows the table in a new one (deleted when closed).
  static frmFlex* ShowTable(FlexTable table);
  // The open viewer, or nullptr.
  static frmFlex* Current();

  // Shows the table: caption, colours, fonts, alignments, merged rows as spans, and the columns
  // fitted to the text in the grid's font.
  void SetTable(FlexTable table);
  const FlexTable& table() const { return table_; }
  QTableWidget* grid() const { return grdFlex_; }
  int FontSize() const;
  // The width of a text in twips in the grid's font (bold, as headings are).
  int MeasureTwips(std::string_view text) const;

  void cmdCSV_Click();
  void cmdText_Click();
  void cmdWebText_Click();
  void cmdWebTable_Click();
  void cmdExcel_Click();
  void cmdPDF_Click();
  // The grid's pages into a PDF file the user names, in the reports folder unless another is chosen.
  void cmdSavePdf_Click();
  void cmdPrinter_Click();
  void cmdGridPrint_Click();
  void cmdFontUp_Click();
  void cmdFontDown_Click();
  // A click on a cell: on the heading row, sorts the data by that column.
  void grdFlex_Click(int row, int column);

  // The rows of each printed band: from the first row not yet printed, rows while the running
  // height + 2 x the top margin + the fixed height stays within the page height; a row taller
  // than the page gets a band of its own. Half-open ranges [first, last).
  static std::vector<std::pair<int, int>> FlexBands(const std::vector<int>& rowHeights, int pageHeight,
                                                    int topMargin, int fixedHeight);
  // Prints the grid as it shows, band by band, each page its own print job: orientation 1
  // portrait, 2 landscape; margins in twips; the first fixedRows rows after the title repeat on
  // every page. False after an error message.
  static bool FlexPrint(QPrinter& printer, const QTableWidget& grid, int orientation, int sideMargin,
                        int topMargin, int fixedRows);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void ShowCells();
  void FitColumns();
  void FitWindow();
  void SetFontSize(int points);
  std::filesystem::path Export(FlexFormat format);
  void OpenInTextViewer(const std::filesystem::path& file);

  FlexTable table_;
  QTableWidget* grdFlex_;
  static QPointer<frmFlex> open_;
};

}  // namespace marvolt
