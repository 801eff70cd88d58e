/*
 * Routes the program's requests to open files, pages, scrolling text and help through the
 * installed viewer, or through a silent one when none is installed. The "PC Browser" setting
 * chooses between the desktop's own programs and the program's windows. When the desktop cannot
 * open a file, DesktopCouldNotOpen offers the program's own window for pages and text.
 */
#include "platform/viewer.h"

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/PrinterSettings.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace {
Viewer* g_viewer = nullptr;
}

Viewer& viewer() {
  static SilentViewer silent;
  // With no viewer installed, calls go to a SilentViewer, so callers never receive a null
  // reference.
  return g_viewer ? *g_viewer : silent;
}
void SetViewer(Viewer* v) { g_viewer = v; }

namespace {
// Only the exact text "0", after trimming, selects the program's own windows; an empty or missing
// setting means the desktop.
bool DesktopBrowser() { return Trim(ReadSetting("QRN", "Admin", "PC Browser")) != "0"; }
}  // namespace

void OpenBrowser(const std::filesystem::path& file) {
  if (DesktopBrowser()) viewer().OpenDefault(file);
  else viewer().OpenBrowserWindow(file);
}

void OpenScroller(const std::filesystem::path& file) {
  if (DesktopBrowser()) {
    viewer().OpenDefault(file);
    return;
  }
  Viewer::ScrollTiming timing;
  timing.intervalMs = ScrollSetting("ScrollSpeed");
  timing.stepPixels = ScrollSetting("ScrollLines");
  // The stored value is multiplied by 100 to get milliseconds, so a setting of 30 gives a 3000 ms
  // pause.
  timing.pauseMs = ScrollSetting("ScrollWaitS") * 100;
  viewer().OpenScrollWindow(file, timing);
}

TextReportFont NotepadFont() {
  TextReportFont f;
  f.family = Trim(ReadSetting("QRN", "Printer", "NotePadFont"));
  if (f.family.empty()) f.family = "Courier New";
  // A size that does not parse, or that the printer font rules reject, becomes 10.
  if (!ParseWholeNumber(ReadSetting("QRN", "Printer", "NotePadFontSize"), f.size) || !PrinterFontSizeAllowed(f.size))
    f.size = 10;
  return f;
}

void OpenNotepad(const std::filesystem::path& file) {
  const TextReportFont f = NotepadFont();
  viewer().OpenTextViewer(file, f.family, f.size);
}

void OpenFile(const std::filesystem::path& file) { viewer().OpenDefault(file); }

void DesktopCouldNotOpen(const std::filesystem::path& file) {
  const std::string ext = Lower(file.extension().string());
  // Only pages and text files have a window of the program's own; any other file gets just the
  // notice.
  const bool page = ext == ".htm" || ext == ".html" || ext == ".xls";  // the spreadsheet files are HTML
  const bool text = ext == ".txt" || ext == ".csv";
  const std::string told = "No program on this computer is set up to open this file:\n" + file.string();
  if (!page && !text) {
    MsgBox(told, Buttons::OK, Icon::Information);
    return;
  }
  // Yes is the default button, so pressing Enter opens the file in the program's window.
  if (MsgBox(told + "\n\nShow it in the program's own window?", Buttons::YesNo, Icon::Question, Answer::Yes) !=
      Answer::Yes)
    return;
  if (page) viewer().OpenBrowserWindow(file);
  else OpenNotepad(file);
}

void ShowHelpFile() {
  // The help file is read from the program folder, and a missing file produces a message rather
  // than an error.
  Guarded("ShowHelpFile", "modMain", Where::Module, [] {
    auto file = ProgramFolder() / "HelpFile.txt";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      MsgBox("The help file " + file.string() + " was not found.", Buttons::OK, Icon::Information);
      return;
    }
    OpenNotepad(file);
  });
}

}  // namespace marvolt
