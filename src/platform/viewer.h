#pragma once
// Showing files: the default program for a file, the program's own text viewer, the browser.
#include <filesystem>
#include <string>
#include <vector>

namespace marvolt {

class Viewer {
 public:
  virtual ~Viewer() = default;
  // The desktop's default program for the file (browser, spreadsheet, PDF viewer).
  virtual void OpenDefault(const std::filesystem::path& file) = 0;
  // The program's own text viewer on the file, in the given font.
  virtual void OpenTextViewer(const std::filesystem::path& file, const std::string& font, int size) = 0;
  virtual void CloseTextViewer() = 0;
  // The program's browser window on an HTML file.
  virtual void OpenBrowserWindow(const std::filesystem::path& file) { OpenDefault(file); }
  // The program's borderless scrolling window on a report.
  struct ScrollTiming {
    int intervalMs = 20;  // "ScrollSpeed": milliseconds between steps
    int stepPixels = 2;   // "ScrollLines": pixels a step
    int pauseMs = 2000;   // "ScrollWaitS" x 100: the pause at the top and at the bottom
  };
  virtual void OpenScrollWindow(const std::filesystem::path& file, const ScrollTiming& timing) {
    (void)timing;
    OpenDefault(file);
  }
};

// Shows nothing: the command line has no window, and a command prints the path of the file it
// wrote instead. The program installs its Qt viewer at start-up; tests install a recorder.
class SilentViewer : public Viewer {
 public:
  void OpenDefault(const std::filesystem::path&) override {}
  void OpenTextViewer(const std::filesystem::path&, const std::string&, int) override {}
  void CloseTextViewer() override {}
  void OpenBrowserWindow(const std::filesystem::path&) override {}
  void OpenScrollWindow(const std::filesystem::path&, const ScrollTiming&) override {}
};

Viewer& viewer();
void SetViewer(Viewer* v);  // nullptr restores the silent viewer

// Showing a finished report file. "PC Browser" (QRN Admin) not 0 hands HTML pages to the
// desktop's browser, 0 shows them in the program's own windows.
// An HTML report: the desktop's browser, or the program's browser window.
void OpenBrowser(const std::filesystem::path& file);
// The scrolling page: the desktop's browser, or the program's scrolling window, timed by
// "ScrollSpeed", "ScrollLines" and "ScrollWaitS".
void OpenScroller(const std::filesystem::path& file);
// The font text reports are shown in: "NotePadFont" and "NotePadFontSize" (Courier New when no
// font is set; a size outside 5 to 72 shows at 10).
struct TextReportFont {
  std::string family;
  int size = 10;
};
TextReportFont NotepadFont();
// A text report in the program's text viewer, in the NotepadFont.
void OpenNotepad(const std::filesystem::path& file);
// The desktop's open action (the spreadsheet program for ".xls" and ".csv").
void OpenFile(const std::filesystem::path& file);

// The desktop found no program to open the file: the director is told so, with the file's path,
// and where the program's own windows can show it (a web page or spreadsheet page in the browser
// window, a text or CSV file in the text viewer) is asked whether to show it there.
void DesktopCouldNotOpen(const std::filesystem::path& file);

// Opens the program folder's HelpFile.txt in the text viewer; a missing file gets a clear message.
void ShowHelpFile();

}  // namespace marvolt
