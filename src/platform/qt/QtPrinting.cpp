/*
 * Implements the printing service with Qt Print Support. One high-resolution QPrinter lives for
 * the whole run and holds the chosen printer, which LinesPerPage measures. Text pages are painted
 * by PaintPages in a monospaced font that FittedFont shrinks when a line is too wide. Actual
 * printing goes through PrintThroughDialog, which sets up a separate QPrinter for each job, or
 * through OfferPdf, which writes a PDF when no printer is installed. Both hand the chosen device
 * to a paint callback.
 */
#include "platform/qt/QtPrinting.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "reports/forms/frmRTBEdit.h"

namespace marvolt {

QtPrinting::QtPrinting() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}
QtPrinting::~QtPrinting() = default;

// Returns null when the installed printing service is some other implementation, so callers must
// check the result.
QtPrinting* InstalledQtPrinting() { return dynamic_cast<QtPrinting*>(&printing()); }

std::vector<std::string> QtPrinting::Printers() {
  std::vector<std::string> names;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
  return names;
}

std::string QtPrinting::CurrentPrinter() {
  // With no printers installed this returns an empty name, even though the QPrinter still reports
  // a name of its own.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return {};
  return printer_->printerName().toStdString();
}

// The match ignores case, but the printer is set with the installed spelling, so "office" selects
// "Office" if that name is installed; an unknown name leaves the printer unchanged and returns
// false.
bool QtPrinting::SelectPrinter(const std::string& deviceName) {
  const QString wanted = QString::fromStdString(deviceName);
  for (const QString& n : QPrinterInfo::availablePrinterNames())
    if (n.compare(wanted, Qt::CaseInsensitive) == 0) {
      printer_->setPrinterName(n);
      return true;
    }
  return false;
}

QFont QtPrinting::LayoutFont(const TextLayout& layout) {
  // An empty font name falls back to Courier New, and the TypeWriter hint asks Qt for a monospaced
  // substitute when that family is missing.
  QFont f(QString::fromStdString(layout.font.empty() ? "Courier New" : layout.font));
  f.setStyleHint(QFont::TypeWriter);
  // A size of zero or less means 10 points.
  f.setPointSize(layout.size > 0 ? layout.size : 10);
  f.setBold(layout.bold);
  return f;
}

QFont QtPrinting::FittedFont(QPrinter& printer, const TextLayout& layout) {
  QFont f = LayoutFont(layout);
  // With no column count there is no width to fit, so the layout's own font is used.
  if (layout.columns <= 0) return f;
  const double width =
      printer.pageRect(QPrinter::DevicePixel).width() - layout.leftMargin * printer.resolution();
  // A monospaced font: the width of the line is that of as many capitals; for a proportional
  // font the capitals overstate it, which leaves the line whole all the same.
  const double needed = QFontMetricsF(f, &printer).horizontalAdvance(QString(layout.columns, 'X'));
  // The scale is width over needed, minus 1% more to absorb rounding. For example, 4000 px
  // available and 5000 px needed turns 10 pt into 10 × 0.8 × 0.99 = 7.92 pt. A non-positive width
  // (a margin wider than the page) leaves the font unscaled.
  if (width > 0 && needed > width) f.setPointSizeF(f.pointSizeF() * width / needed * 0.99);
  return f;
}

void QtPrinting::ApplyOrientation(QPrinter& printer, const TextLayout& layout) {
  // Orientation 1 means portrait and 2 means landscape; any other value leaves the printer's
  // orientation as it is.
  if (layout.orientation == 1) printer.setPageOrientation(QPageLayout::Portrait);
  else if (layout.orientation == 2) printer.setPageOrientation(QPageLayout::Landscape);
}

int QtPrinting::LinesPerPage(const TextLayout& layout) {
  // The orientation is applied to the program's printer before measuring, because it changes the
  // height of the printable area.
  ApplyOrientation(*printer_, layout);
  const double height = std::round(printer_->pageRect(QPrinter::DevicePixel).height());
  const double line = std::round(QFontMetricsF(FittedFont(*printer_, layout), printer_.get()).height());
  // Both values are rounded to whole device pixels, so a 6600 px page with 110 px lines gives 60.
  // A line under one pixel, or taller than the page, yields 1 so that callers always get at least
  // one line.
  if (line < 1 || height < line) return 1;
  return static_cast<int>(height / line);
}

void QtPrinting::PaintPages(QPrinter& printer, const TextPages& pages, const TextLayout& layout) {
  QPainter p;
  // If the printer cannot be opened, for example when a PDF file cannot be written, this throws
  // before anything is drawn.
  if (!p.begin(&printer)) throw MarvoltError(ErrDeviceIO, "The printer could not be started");
  const QFont font = FittedFont(printer, layout);
  p.setFont(font);
  const QFontMetricsF fm(font, &printer);
  const double x = layout.leftMargin * printer.resolution();
  const double bottom = printer.pageRect(QPrinter::DevicePixel).height();
  auto newPage = [&] {
    if (!printer.newPage()) throw MarvoltError(ErrDeviceIO, "The printer could not start a new page");
  };
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) newPage();
    // drawText places text on its baseline, so the first line starts one ascent down from the top
    // of the printable area.
    double y = fm.ascent();
    for (const auto& line : pages[i]) {
      // A page laid out for a longer sheet goes on over the next sheet rather than off its foot.
      if (y + fm.descent() > bottom && y > fm.ascent()) {
        newPage();
        y = fm.ascent();
      }
      p.drawText(QPointF(x, y), QString::fromStdString(line));
      y += fm.height();
    }
  }
  p.end();
}

PrintOutcome QtPrinting::OfferPdf(const std::string& title, int orientation,
                                  const std::function<void(QPrinter&)>& paint) {
  FileDialogSpec fileDialog;
  fileDialog.title = "No printer is installed: save as PDF";
  fileDialog.filter = "PDF Files (*.pdf)";
  fileDialog.initialDir = ReportsFolder();
  // completeBaseName drops the folder and the last extension, so a title of "reports/week.txt"
  // proposes "week.pdf".
  fileDialog.fileName = QFileInfo(QString::fromStdString(title)).completeBaseName().toStdString() + ".pdf";
  auto file = dialogs().SaveFile(fileDialog);
  if (!file) return PrintOutcome::Cancelled;
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(QString::fromStdString(file->string()));
  // PDF output is always A4, whatever paper the program's printer uses.
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setDocName(QString::fromStdString(title));
  // A default layout carries only the orientation here, since ApplyOrientation reads nothing else.
  TextLayout l;
  l.orientation = orientation;
  ApplyOrientation(pdf, l);
  paint(pdf);
  return PrintOutcome::SavedAsPdf;
}

PrintOutcome QtPrinting::PrintThroughDialog(QWidget* parent, const std::string& title, int orientation,
                                            const std::function<void(QPrinter&)>& paint) {
  // With no printer at all, the print dialog would have nothing to offer, so saving a PDF takes
  // its place.
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return OfferPdf(title, orientation, paint);
  QPrinter job(QPrinter::HighResolution);
  // Only the printer name is copied from the program's printer. Choices made in the dialog go to
  // this job's QPrinter and never back to the program's printer.
  if (QtPrinting* installed = InstalledQtPrinting()) job.setPrinterName(installed->printer().printerName());
  job.setDocName(QString::fromStdString(title));
  TextLayout l;
  l.orientation = orientation;
  ApplyOrientation(job, l);
  QPrintDialog dialog(&job, parent);
  // A rejected dialog returns before paint runs, so nothing is printed.
  if (dialog.exec() != QDialog::Accepted) return PrintOutcome::Cancelled;
  paint(job);
  return PrintOutcome::Printed;
}

PrintOutcome QtPrinting::PrintPages(const TextPages& pages, const TextLayout& layout, const std::string& title) {
  // The lambda holds references to pages and layout, which is safe because PrintThroughDialog
  // calls it before returning.
  return PrintThroughDialog(nullptr, title, layout.orientation,
                            [&](QPrinter& p) { PaintPages(p, pages, layout); });
}

void QtPrinting::PreviewPages(const TextPages& pages, const TextLayout& layout, const std::string& caption) {
  // The rich-text window shows the text as it will print, each page end as a dotted line.
  QString text;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // A line of 80 dots marks each page break, and only between pages, so a single page shows no
    // marker.
    if (i > 0) text += QString(80, '.') + '\n';
    for (const auto& line : pages[i]) text += QString::fromStdString(line) + '\n';
  }
  // The window is not owned by anything here; WA_DeleteOnClose frees it when the user closes it.
  auto* window = new frmRTBEdit;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->PrintPreviewText(text, layout.font, layout.size, layout.orientation);
  window->setWindowTitle(QString::fromStdString(caption));
  window->show();
  window->raise();
}

}  // namespace marvolt
