/*
 * Shows one table at a time in a grid window and exports or prints it. ShowTable closes any
 * earlier viewer, records the new one in open_, and hands the table to SetTable. SetTable has the
 * table size its columns through MeasureTwips, then ShowCells rebuilds the grid's items, spans,
 * widths and heights, and FitWindow sizes the window. Font changes and heading clicks change
 * table_ and call ShowCells again. Printing paints the grid's own rows and widths in page bands
 * from FlexBands, scaled from grid pixels to printer pixels; without a Qt printer, the text export
 * is cut into pages instead.
 */
#include "reports/forms/frmFlex.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/printing.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtPrinting.h"
#include "platform/text.h"
#include "platform/viewer.h"
#include "reports/forms/FlexGrid.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {

constexpr const char* kForm = "frmFlex";
// 1440 twips per inch divided by 15 twips per pixel gives 96 pixels per inch, the rate
// MeasureTwips and FitColumns convert with.
constexpr int kTwipsPerPixel = 15;
constexpr int kTwipsPerInch = 1440;
constexpr int kMinFontSize = 5, kMaxFontSize = 72;
constexpr int kCellPadding = 6;  // pixels a cell's frame and margins take beside its text

// Left falls out of the switch to the shared return, left aligned and centred vertically like
// Right.
Qt::Alignment ToQt(FlexAlign a) {
  switch (a) {
    case FlexAlign::Centre: return Qt::AlignCenter;
    case FlexAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case FlexAlign::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// The text export cut into pages of the printer's lines, for the printing service.
TextPages TextExportPages(const FlexTable& t, const TextLayout& layout) {
  std::vector<std::string> lines;
  // The export is split on '\n' with any trailing '\r' removed. A final newline adds no empty
  // line, because start then reaches the end: "a\nb\n" gives "a" and "b".
  const std::string text = FlexToTxt(t, 2);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  // At least one line per page, so a layout reporting zero or fewer lines cannot make the loop
  // below step by 0.
  const int perPage = std::max(1, printing().LinesPerPage(layout));
  TextPages pages;
  // Pages of perPage lines, the last one shorter. For example, 130 lines at 60 per page give pages
  // of 60, 60 and 10.
  for (std::size_t i = 0; i < lines.size(); i += static_cast<std::size_t>(perPage))
    pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(i),
                       lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), i + perPage)));
  // An empty export still gives one blank page to print.
  if (pages.empty()) pages.emplace_back();
  return pages;
}

// A font sized in the grid's pixels: the painter is scaled from the grid's pixels to the printer's,
// and a size in points would be scaled twice.
QFont InGridPixels(QFont f, const QTableWidget& grid) {
  // A font sized in pixels reports a point size of -1, so 10 points is used instead. At 96 dpi, 10
  // points gives 13 pixels (13.33 rounded).
  const double points = f.pointSizeF() > 0 ? f.pointSizeF() : 10.0;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * grid.logicalDpiY() / 72.0))));
  return f;
}

// Paints rows [first, last) of the grid at (x, y) in the grid's own pixels; returns the height used.
int PaintRows(QPainter& p, const QTableWidget& grid, int first, int last, int x, int y) {
  const int cols = grid.columnCount();
  int top = y;
  for (int r = first; r < last; ++r) {
    const int h = grid.rowHeight(r);
    int left = x;
    for (int c = 0; c < cols;) {
      // A cell covers the widths of all the columns it spans. c then jumps past them, so covered
      // cells are never painted over it.
      const int span = std::max(1, grid.columnSpan(r, c));
      int w = 0;
      for (int k = c; k < c + span && k < cols; ++k) w += grid.columnWidth(k);
      const QRect cell(left, top, w, h);
      const QTableWidgetItem* item = grid.item(r, c);
      QColor back = Qt::white;
      if (item && item->background().style() != Qt::NoBrush) back = item->background().color();
      p.fillRect(cell, back);
      p.setPen(QColor(0x66, 0x66, 0x66));
      // Shrunk by one pixel so the frame's right and bottom edges stay inside the cell rather than
      // on its neighbour.
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      if (item) {
        p.setPen(item->foreground().style() != Qt::NoBrush ? item->foreground().color() : QColor(Qt::black));
        p.setFont(InGridPixels(item->font(), grid));
        // The text is inset three pixels on each side.
        p.drawText(cell.adjusted(3, 0, -3, 0), static_cast<int>(item->textAlignment()), item->text());
      }
      left += w;
      c += span;
    }
    top += h;
  }
  return top - y;
}

// Paints the grid in bands, one band a page; newJobs ends the document after every page so each
// page is a print job of its own. The title, when given, heads the first page at one and a half
// times the grid's font.
void PaintGridBands(QPrinter& printer, const QTableWidget& grid, int sideMargin, int topMargin, int fixedRows,
                    const QString& title, bool newJobs) {
  // The scale maps grid pixels to printer pixels: a 1200 dpi printer over a 96 dpi grid gives
  // 12.5. The page height is then expressed in grid pixels.
  const double scale = static_cast<double>(printer.resolution()) / std::max(1, grid.logicalDpiY());
  const int pageHeight = static_cast<int>(printer.pageRect(QPrinter::DevicePixel).height() / scale);
  // Twips become grid pixels: 283 twips at 96 dpi is 283*96/1440 = 18 pixels, the integer division
  // dropping .87.
  const int marginX = sideMargin * grid.logicalDpiX() / kTwipsPerInch;
  const int marginY = topMargin * grid.logicalDpiY() / kTwipsPerInch;
  // Fixed rows are the heading rows after the title.
  const int fixedFirst = 1, fixedLast = std::min(grid.rowCount(), 1 + fixedRows);
  int fixedHeight = 0;
  for (int r = fixedFirst; r < fixedLast && fixedRows > 0; ++r) fixedHeight += grid.rowHeight(r);
  QFont titleFont = grid.font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  // The title band is two lines of the point-sized font as measured on screen; only after that is
  // the font converted to pixels for painting.
  const int titleHeight = title.isEmpty() ? 0 : QFontMetrics(titleFont).height() * 2;
  titleFont = InGridPixels(titleFont, grid);

  std::vector<int> heights;
  for (int r = 0; r < grid.rowCount(); ++r) heights.push_back(grid.rowHeight(r));
  // The title's height is taken from every band's page height, although only the first band paints
  // the title.
  const auto bands = frmFlex::FlexBands(heights, pageHeight - titleHeight, marginY, fixedHeight);

  QPainter p;
  for (std::size_t b = 0; b < bands.size(); ++b) {
    // The painter is begun for the first page, and again after newJobs has ended it. Otherwise the
    // same job moves to a new page.
    if (!p.isActive()) {
      if (!p.begin(&printer)) throw MarvoltError(ErrDeviceIO, "The printer could not be started");
    } else if (!printer.newPage()) {
      throw MarvoltError(ErrDeviceIO, "The printer could not start a new page");
    }
    // The scale is saved and restored per page, so it applies once rather than compounding on
    // every page.
    p.save();
    p.scale(scale, scale);
    int y = marginY;
    if (b == 0 && titleHeight > 0) {
      p.setFont(titleFont);
      p.setPen(Qt::black);
      p.drawText(QRect(marginX, y, 10000, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
      y += titleHeight;
    }
    // Later bands repeat the heading rows; the first band already contains them, because it starts
    // at row 0.
    if (fixedRows > 0 && b > 0) y += PaintRows(p, grid, fixedFirst, fixedLast, marginX, y);
    PaintRows(p, grid, bands[b].first, bands[b].second, marginX, y);
    p.restore();
    if (newJobs) p.end();
  }
  if (p.isActive()) p.end();
}

}  // namespace

// QPointer becomes null when the viewer is deleted, so Current() gives nullptr once the viewer has
// closed.
QPointer<frmFlex> frmFlex::open_;

frmFlex::frmFlex(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(kForm);
  setAttribute(Qt::WA_DeleteOnClose);
  grdFlex_ = new QTableWidget(this);
  grdFlex_->setObjectName("grdFlex");
  grdFlex_->horizontalHeader()->hide();
  grdFlex_->verticalHeader()->hide();
  grdFlex_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdFlex_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grdFlex_->setWordWrap(false);
  connect(grdFlex_, &QTableWidget::cellClicked, this, &frmFlex::grdFlex_Click);
  // The cells chosen can be copied into another program; Escape closes the viewer.
  auto* copy = new QAction("Copy", grdFlex_);
  copy->setShortcut(QKeySequence::Copy);
  // With a widget shortcut, Ctrl+C copies only while the grid has focus.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, [this] { FlexClipCopy(*grdFlex_); });
  grdFlex_->addAction(copy);
  // The context menu lists the grid's actions, so Copy also appears on a right click.
  grdFlex_->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grdFlex_, 1);
  auto row = [&] {
    auto* r = new QHBoxLayout;
    layout->addLayout(r);
    return r;
  };
  QHBoxLayout* files = row();
  QHBoxLayout* print = row();
  auto button = [&](QHBoxLayout* where, const char* name, const char* caption, void (frmFlex::*slot)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    where->addWidget(b);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  button(files, "cmdCSV", "CSV File", &frmFlex::cmdCSV_Click);
  button(files, "cmdText", "Text File", &frmFlex::cmdText_Click);
  button(files, "cmdWebText", "Web Text", &frmFlex::cmdWebText_Click);
  button(files, "cmdWebTable", "Web Table", &frmFlex::cmdWebTable_Click);
  button(files, "cmdExcel", "Excel File", &frmFlex::cmdExcel_Click);
  button(print, "cmdPDF", "PDF", &frmFlex::cmdPDF_Click);
  button(print, "cmdSavePdf", "Save as PDF", &frmFlex::cmdSavePdf_Click);
  button(print, "cmdPrinter", "Printer ", &frmFlex::cmdPrinter_Click);
  button(print, "cmdGridPrint", "Grid Print", &frmFlex::cmdGridPrint_Click);
  button(print, "cmdFontUp", "+ FontSize", &frmFlex::cmdFontUp_Click);
  button(print, "cmdFontDown", "- FontSize", &frmFlex::cmdFontDown_Click);
}

frmFlex* frmFlex::Current() { return open_.data(); }

// Escape closes the viewer; every other key goes to the default handling.
void frmFlex::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

frmFlex* frmFlex::ShowTable(FlexTable table) {
  frmFlex* form = nullptr;
  Guarded("FlexReset", kForm, Where::Form, [&] {
    if (open_) {
      open_->close();
      delete open_.data();  // closed at once, not at the next turn of the event loop
    }
    // Over a modal screen (names, movement choice) the viewer belongs to it, so it takes input.
    form = new frmFlex(QApplication::activeModalWidget());
    open_ = form;
    // The table is set before show(), so the window is already sized to its contents when it
    // appears.
    form->SetTable(std::move(table));
    form->show();
    form->raise();
    form->activateWindow();
  });
  // nullptr when the guarded block failed before the viewer was created.
  return form;
}

int frmFlex::FontSize() const { return grdFlex_->font().pointSize(); }

int frmFlex::MeasureTwips(std::string_view text) const {
  // Text is measured bold, so heading text fits its column. For example, a 40-pixel advance is 600
  // twips.
  QFont bold = grdFlex_->font();
  bold.setBold(true);
  return QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))) *
         kTwipsPerPixel;
}

void frmFlex::SetTable(FlexTable table) {
  Guarded("FlexResize", kForm, Where::Form, [&] {
    table_ = std::move(table);
    setWindowTitle(Q(table_.title));
    QPalette pal = palette();
    // A colour that does not parse leaves the palette's Window colour as it was.
    const QColor background(Q(table_.Colours().bgd));
    if (background.isValid()) pal.setColor(QPalette::Window, background);
    setPalette(pal);
    setAutoFillBackground(true);
    // The table resizes its columns with widths measured in the grid's current font.
    table_.FlexResize(kFlexKeepAlignment, [this](std::string_view t) { return MeasureTwips(t); });
    ShowCells();
    FitWindow();
  });
}

void frmFlex::ShowCells() {
  const int rows = table_.Rows(), cols = table_.Cols();
  // Spans and items from an earlier table or order are cleared before the grid is resized and
  // refilled.
  grdFlex_->clearSpans();
  grdFlex_->clearContents();
  grdFlex_->setRowCount(rows);
  grdFlex_->setColumnCount(cols);
  QFont normal = grdFlex_->font(), bold = normal;
  bold.setBold(true);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const FlexCellData& cell = table_.Cell(r, c);
      auto* item = new QTableWidgetItem(Q(cell.text));
      // No editable flag, so cells can be selected and copied but never changed.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setFont(cell.bold ? bold : normal);
      item->setTextAlignment(ToQt(cell.align));
      const QColor colour(Q(cell.colour));
      if (!cell.colour.empty() && colour.isValid()) {
        item->setBackground(colour);
        // Dark report colours keep their text readable.
        if (colour.lightness() < 110) item->setForeground(Qt::white);
      }
      grdFlex_->setItem(r, c, item);
    }
    // A merged row shows a run of equal texts as one cell.
    if (table_.Merged(r))
      for (int c = 0; c < cols;) {
        // At least one column per step, so the loop always advances. For example, 3 at column 0
        // spans columns 0 to 2, and the next run starts at column 3.
        const int n = std::max(1, table_.FlexMergedCols(r, c));
        if (n > 1) grdFlex_->setSpan(r, c, 1, n);
        c += n;
      }
  }
  FitColumns();
}

void frmFlex::FitColumns() {
  for (int c = 0; c < table_.Cols(); ++c)
    grdFlex_->setColumnWidth(c, table_.ColWidth(c) / kTwipsPerPixel + kCellPadding);
  // Every row gets one height, taken from the grid font's line height.
  const int height = QFontMetrics(grdFlex_->font()).height() + kCellPadding;
  for (int r = 0; r < table_.Rows(); ++r) grdFlex_->setRowHeight(r, height);
}

void frmFlex::FitWindow() {
  // The grid as large as its contents, within most of the screen.
  int width = 2 * grdFlex_->frameWidth() + 4, height = 2 * grdFlex_->frameWidth() + 4;
  for (int c = 0; c < grdFlex_->columnCount(); ++c) width += grdFlex_->columnWidth(c);
  for (int r = 0; r < grdFlex_->rowCount(); ++r) height += grdFlex_->rowHeight(r);
  const QSize buttons = layout()->sizeHint();
  const QMargins m = layout()->contentsMargins();
  width = std::max(width + m.left() + m.right(), buttons.width());
  // The layout's size hint already includes the grid's own hint, so that hint is removed to add
  // only the button rows, plus 20 pixels.
  height += buttons.height() - grdFlex_->sizeHint().height() + 20;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    // At most nine tenths of the primary screen's available area; scroll bars show the rest.
    width = std::min(width, available.width() * 9 / 10);
    height = std::min(height, available.height() * 9 / 10);
  }
  // Never smaller than 400 by 200, even for a tiny table.
  resize(std::max(width, 400), std::max(height, 200));
}

void frmFlex::SetFontSize(int points) {
  Guarded("FlexResize", kForm, Where::Form, [&] {
    QFont f = grdFlex_->font();
    // Clamped to 5 to 72 points, so "+ FontSize" at 72 stays at 72.
    f.setPointSize(std::clamp(points, kMinFontSize, kMaxFontSize));
    grdFlex_->setFont(f);
    // Columns are measured again because their widths depend on the font. FitWindow is not called,
    // so the window keeps its size.
    table_.FlexResize(kFlexKeepAlignment, [this](std::string_view t) { return MeasureTwips(t); });
    ShowCells();
  });
}

void frmFlex::cmdFontUp_Click() { SetFontSize(FontSize() + 1); }
void frmFlex::cmdFontDown_Click() { SetFontSize(FontSize() - 1); }

void frmFlex::grdFlex_Click(int row, int column) {
  // A table whose second row is a merged line (the table cards) has no headings to sort by.
  if (row != 1 || table_.Rows() < 2 || table_.Merged(1)) return;
  Guarded("grdFlex_Click", kForm, Where::Form, [&] {
    // The table re-orders its own data, and ShowCells rebuilds every item from it.
    table_.FlexHeadingClick(column);
    ShowCells();
  });
}

// The export is written from table_ at the grid's current font size.
std::filesystem::path frmFlex::Export(FlexFormat format) { return WriteFlexExport(table_, format, {}, FontSize()); }

void frmFlex::OpenInTextViewer(const std::filesystem::path& file) {
  // The viewer keeps its own font; only its size follows the grid.
  std::string font = Trim(ReadSetting("QRN", "Printer", "NotePadFont"));
  viewer().OpenTextViewer(file, font.empty() ? "Courier New" : font, FontSize());
}

void frmFlex::cmdCSV_Click() {
  Guarded("cmdCSV_Click", kForm, Where::Form, [&] { OpenInTextViewer(Export(FlexFormat::Csv)); });
}

void frmFlex::cmdText_Click() {
  Guarded("cmdText_Click", kForm, Where::Form, [&] { OpenInTextViewer(Export(FlexFormat::Txt)); });
}

void frmFlex::cmdWebText_Click() {
  Guarded("cmdWebText_Click", kForm, Where::Form, [&] { viewer().OpenBrowserWindow(Export(FlexFormat::Txt)); });
}

void frmFlex::cmdWebTable_Click() {
  Guarded("cmdWebTable_Click", kForm, Where::Form, [&] { viewer().OpenBrowserWindow(Export(FlexFormat::Htm)); });
}

void frmFlex::cmdExcel_Click() {
  Guarded("cmdExcel_Click", kForm, Where::Form, [&] { OpenFile(Export(FlexFormat::Xls)); });
}

void frmFlex::cmdPDF_Click() {
  Guarded("cmdPDF_Click", kForm, Where::Form, [&] { OpenFile(Export(FlexFormat::Pdf)); });
}

void frmFlex::cmdSavePdf_Click() {
  Guarded("cmdSavePdf_Click", kForm, Where::Form, [&] {
    FileDialogSpec save;
    save.title = "Save as PDF";
    save.filter = "PDF Files (*.pdf)";
    save.initialDir = ReportsFolder();
    save.fileName = FlexExportPath(table_, FlexFormat::Pdf).filename().string();
    // Nothing is written when the dialog is cancelled.
    if (auto pdf = dialogs().SaveFile(save)) WriteFlexPdf(table_, FontSize(), *pdf);
  });
}

void frmFlex::cmdPrinter_Click() {
  Guarded("cmdPrinter_Click", kForm, Where::Form, [&] {
    // The report title is used when set, otherwise the window's title.
    const QString title = Q(table_.reportTitle.empty() ? table_.title : table_.reportTitle);
    QtPrinting* qt = InstalledQtPrinting();
    if (!qt) {
      // The printing service without a Qt printer (the command line, tests) gets the grid as text.
      TextLayout layout;
      layout.size = FontSize();
      layout.bold = false;
      printing().PrintPages(TextExportPages(table_, layout), layout, title.toStdString());
      return;
    }
    // The preview shows the pages as they will print; its page set-up chooses paper and
    // orientation, and its print button prints.
    QPrinter job(QPrinter::HighResolution);
    // The installed printer's name is copied only when the system has any printers at all.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) job.setPrinterName(qt->printer().printerName());
    job.setDocName(title);
    QPrintPreviewDialog preview(&job, this);
    preview.setWindowTitle("Print Options");
    // Runs each time the preview redraws, for example after its page set-up changes. The margins
    // are 283 twips, about a fifth of an inch, with no repeated rows and one job for all pages.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* printer) {
      Guarded("cmdPrinter_Click", kForm, Where::Form,
              [&] { PaintGridBands(*printer, *grdFlex_, 283, 283, 0, title, false); });
    });
    preview.exec();
  });
}

void frmFlex::cmdGridPrint_Click() {
  // "No" is the default, so pressing Enter prints nothing.
  if (MsgBox("LinePrint grid as shown above?", Buttons::YesNo, Icon::Question, Answer::No) != Answer::Yes) return;
  Guarded("cmdGridPrint_Click", kForm, Where::Form, [&] {
    QtPrinting* qt = InstalledQtPrinting();
    if (!qt) {
      TextLayout layout;
      layout.size = FontSize();
      layout.orientation = 1;
      layout.bold = false;
      printing().PrintPages(TextExportPages(table_, layout), layout, table_.reportTitle);
      return;
    }
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
      // No printer installed: the same pages into a PDF file of the user's choice.
      QtPrinting::OfferPdf(table_.GridFileName, 1, [&](QPrinter& p) { FlexPrint(p, *grdFlex_, 1, 200, 200, 0); });
      return;
    }
    // A real printer is native output, so each band goes out as its own job.
    FlexPrint(qt->printer(), *grdFlex_, 1, 200, 200, 0);
  });
}

std::vector<std::pair<int, int>> frmFlex::FlexBands(const std::vector<int>& rowHeights, int pageHeight,
                                                   int topMargin, int fixedHeight) {
  std::vector<std::pair<int, int>> bands;
  const int rows = static_cast<int>(rowHeights.size());
  int first = 0;
  while (first < rows) {
    int last = first, height = 0;
    // A row joins the band while the band's height, twice the margin and the fixed rows fit the
    // page. With 20-pixel rows, a 1000-pixel page, margin 18 and no fixed rows, 20n + 36 <= 1000
    // gives 48 rows. The fixed height counts on the first band too.
    while (last < rows && height + rowHeights[static_cast<std::size_t>(last)] + 2 * topMargin + fixedHeight <= pageHeight) {
      height += rowHeights[static_cast<std::size_t>(last)];
      ++last;
    }
    if (last == first) ++last;  // a row taller than the page still prints, alone
    bands.emplace_back(first, last);
    first = last;
  }
  return bands;
}

bool frmFlex::FlexPrint(QPrinter& printer, const QTableWidget& grid, int orientation, int sideMargin,
                        int topMargin, int fixedRows) {
  return Guarded("FlexPrint", kForm, Where::Form, [&] {
    // Any orientation other than 1 or 2 leaves the printer's own setting in place.
    if (orientation == 1) printer.setPageOrientation(QPageLayout::Portrait);
    else if (orientation == 2) printer.setPageOrientation(QPageLayout::Landscape);
    // A PDF file would be written anew by every job: there the bands are pages of one document.
    const bool newJobs = printer.outputFormat() == QPrinter::NativeFormat;
    PaintGridBands(printer, grid, sideMargin, topMargin, fixedRows, QString(), newJobs);
  });
}

}  // namespace marvolt
