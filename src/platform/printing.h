#pragma once
// Printing text pages: the printer list, the program's printer, the lines a page holds, printing
// through the print dialog and the print preview. The screens install the Qt implementation at
// start-up; tests install a recorder; the command line has none.
#include <string>
#include <vector>

namespace marvolt {

// How a text is laid out on paper.
struct TextLayout {
  std::string font = "Courier New";
  int size = 10;            // points
  int orientation = 0;      // 0 leave the printer as it is, 1 portrait, 2 landscape
  double leftMargin = 0.1;  // inches
  bool bold = true;
  // The widest line in characters (0: not known). A font too large for that many characters
  // across the page is scaled down to fit: a line is never wrapped or cut.
  int columns = 0;
};

// Lines in UTF-8, one vector per page.
using TextPages = std::vector<std::vector<std::string>>;

enum class PrintOutcome {
  Printed,    // sent to the printer
  SavedAsPdf, // no printer installed: the user chose a PDF file instead
  Cancelled,  // the user cancelled a dialog (not an error)
};

class Printing {
 public:
  virtual ~Printing() = default;
  // The installed printers' device names; empty when none is installed.
  virtual std::vector<std::string> Printers() = 0;
  // The program's printer ("" when none is installed).
  virtual std::string CurrentPrinter() = 0;
  // Makes the installed printer of that name (compared without case) the program's printer for
  // the rest of the run; false when there is none of that name.
  virtual bool SelectPrinter(const std::string& deviceName) = 0;
  // How many lines of the layout's font fit on a page of the program's printer: the printable
  // height divided by the height of the letter "X".
  virtual int LinesPerPage(const TextLayout& layout) = 0;
  // The print dialog preset to the program's printer, then the pages. With no printer installed
  // the user is offered a PDF file instead. Throws MarvoltError when printing fails.
  virtual PrintOutcome PrintPages(const TextPages& pages, const TextLayout& layout, const std::string& title) = 0;
  // Shows the pages as they will print, in a window with the given caption.
  virtual void PreviewPages(const TextPages& pages, const TextLayout& layout, const std::string& caption) = 0;
};

// Without the program's window (the command line) there is no printer: no printers, pages of
// the PDF's 60 lines, and printing or a preview is refused with a clear error.
class NoPrinting : public Printing {
 public:
  std::vector<std::string> Printers() override { return {}; }
  std::string CurrentPrinter() override { return ""; }
  bool SelectPrinter(const std::string&) override { return false; }
  int LinesPerPage(const TextLayout&) override;
  PrintOutcome PrintPages(const TextPages& pages, const TextLayout& layout, const std::string& title) override;
  void PreviewPages(const TextPages& pages, const TextLayout& layout, const std::string& caption) override;
};

Printing& printing();
void SetPrinting(Printing* p);  // nullptr restores NoPrinting

}  // namespace marvolt
