#pragma once
// Printing through Qt Print Support: the program's printer is one QPrinter kept for the run.
#include <QFont>
#include <QString>
#include <functional>
#include <memory>

#include "platform/printing.h"

class QPrinter;
class QWidget;

namespace marvolt {

class QtPrinting : public Printing {
 public:
  QtPrinting();
  ~QtPrinting() override;

  std::vector<std::string> Printers() override;
  std::string CurrentPrinter() override;
  bool SelectPrinter(const std::string& deviceName) override;
  int LinesPerPage(const TextLayout& layout) override;
  PrintOutcome PrintPages(const TextPages& pages, const TextLayout& layout, const std::string& title) override;
  // The rich-text window in preview (frmRTBEdit), not modal.
  void PreviewPages(const TextPages& pages, const TextLayout& layout, const std::string& caption) override;

  // The program's printer, for the windows that print through their own dialogs.
  QPrinter& printer() { return *printer_; }

  // The layout's font on a printer: bold as the layout says, the size in points.
  static QFont LayoutFont(const TextLayout& layout);
  // The layout's font on that printer, scaled down when the layout's widest line would not fit
  // between the left margin and the right edge of the printable area.
  static QFont FittedFont(QPrinter& printer, const TextLayout& layout);
  // Sets the orientation the layout asks for; a printer that refuses it is used as it is.
  static void ApplyOrientation(QPrinter& printer, const TextLayout& layout);
  // Paints the pages on the printer, from the top of its printable area, the left margin in.
  // Throws MarvoltError when the printer cannot be started.
  static void PaintPages(QPrinter& printer, const TextPages& pages, const TextLayout& layout);
  // No printer installed: asks for a PDF file and paints there. Cancelled or saved.
  static PrintOutcome OfferPdf(const std::string& title, int orientation, const std::function<void(QPrinter&)>& paint);
  // The print dialog on a printer of its own, preset to the program's printer and the
  // orientation (1 portrait, 2 landscape, else as it is), then paint on the chosen printer; the
  // program's printer stays as it was on every path. With no printer installed, OfferPdf.
  static PrintOutcome PrintThroughDialog(QWidget* parent, const std::string& title, int orientation,
                                         const std::function<void(QPrinter&)>& paint);

 private:
  std::unique_ptr<QPrinter> printer_;
};

// The installed printing service when it is the Qt one, else nullptr.
QtPrinting* InstalledQtPrinting();

}  // namespace marvolt
