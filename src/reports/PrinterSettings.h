#pragma once
// The printer settings of the reports: the printer font, size and orientation of each report
// kind, the paper presets of the printer settings screen, the scrolling page's timing lists and
// the colour texts.
//
// One table of per-report defaults (PrinterKinds) serves the report writer, the A4 preset of the
// printer settings screen and the settings table, so a report prints the same before and after a
// visit to that screen.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvolt {

// Printer font sizes outside this range are refused: a size of 0 would leave no lines on a page.
inline constexpr int kMinPrinterFontSize = 5;
inline constexpr int kMaxPrinterFontSize = 72;
inline bool PrinterFontSizeAllowed(int size) { return size >= kMinPrinterFontSize && size <= kMaxPrinterFontSize; }

struct PaperSetting {
  int size;
  int orientation;  // 0 portrait, 1 landscape
};

enum class PaperPreset { A4 = 0, A3 = 1, FanFold = 2 };

struct PrinterKind {
  const char* key;      // the key part: "Boards" gives "BoardsFont", "BoardsFontSize", "BoardsOrt"
  const char* caption;  // the button on the printer settings screen ("" for kinds it does not show)
  const char* report;   // the report file name ("Travellers")
  std::array<PaperSetting, 3> presets;  // A4 (also the default), A3, fan-fold
  bool onScreen;
};

// The report kinds in the printer settings screen's order, then the movement report, which the
// screen does not show.
const std::vector<PrinterKind>& PrinterKinds();
// A kind found by its key, its button caption or its report name, without regard to case
// ("Boards", "Travellers"); nullptr when none. "ClubPrint" is not a kind: see ClubPrintSettings.
const PrinterKind* FindPrinterKind(std::string_view name);

// What a report is printed with.
struct ReportPrintSettings {
  std::string font = "Courier New";
  int size = 10;
  int orientation = 0;  // 0 portrait, 1 landscape (the printer is given orientation + 1)
};
// The kind's stored font, size and orientation. A missing, unreadable or refused value reads as
// the kind's default, so a damaged key never stops a report from printing.
ReportPrintSettings ReportPrinterSettings(const PrinterKind& kind);
// The combined club print is always printed in Courier New 10, landscape.
ReportPrintSettings ClubPrintSettings();
// The settings of a kind named as FindPrinterKind takes it, or the club print's for "ClubPrint";
// nullopt for any other name.
std::optional<ReportPrintSettings> PrintSettingsFor(std::string_view name);

// The scrolling page's lists on the printer settings screen.
struct ScrollList {
  const char* key;  // QRN Printer key
  int first, last, step, defaultValue;
};
const std::vector<ScrollList>& ScrollLists();  // ScrollLines, ScrollSpeed, ScrollWaitS, ScrollTimeS
const ScrollList& ScrollListOf(std::string_view key);
// A stored value the list holds, else the list's default (a stored "55" for a speed of 1 to 40
// shows 20).
int ScrollValueShown(const ScrollList& list, std::string_view stored);
// The value in use now for one of the scroll keys, as the screen would show it.
int ScrollSetting(std::string_view key);

// The left margin list "0", "0.1", ... "1.0" (inches).
const std::vector<std::string>& LeftMarginList();
// The stored margin as an entry of the list; a value the list does not hold shows "0.1".
std::string LeftMarginShown(std::string_view stored);
// The margin in use for printing, in inches (0 to 1; anything else reads as 0.1).
double LeftMarginInches();

// "#" and two upper-case hexadecimal digits each for red, green and blue.
std::string LongToRGB(int red, int green, int blue);
struct Rgb {
  int red = 255, green = 255, blue = 255;
};
// A colour text as stored; nullopt when it is not "#" and six hexadecimal digits.
std::optional<Rgb> ParseColour(std::string_view text);

// Everything the printer settings screen edits, as its controls hold it.
struct PrinterScreenValues {
  struct Kind {
    std::string font;
    int size = 10;
    int orientation = 0;
  };
  std::vector<Kind> kinds;  // one per kind of PrinterKinds() shown on the screen, in that order
  int scorecardsPerPage = 0;  // 0 "Auto", 1 "1"
  std::string leftMargin = "0.1";
  std::string notePadFont = "Courier New";
  int notePadFontSize = 10;
  std::string ranksFont = "Arial";
  int ranksFontSize = 11;
  std::string normalFont = "Arial";
  int normalFontSize = 11;
  std::string htmTable = "#FFFFFF", htmCol = "#FFFFFF", htmRow = "#FFFFFF", htmBgd = "#FFFFFF";
  std::string moveCardColor = "#96F5FF";
  int scrollLines = 2, scrollSpeed = 20, scrollWaitS = 20, scrollTimeS = 20;
};

// The screen's values from the store. Each control is read on its own: a value that cannot be
// read (not a number, a refused size, a colour that is no colour) shows that control's default
// and its key is named in `unreadable`; nothing stored is deleted.
PrinterScreenValues LoadPrinterScreen(std::vector<std::string>* unreadable = nullptr);
// Every kind in Courier New at the preset's size and orientation, "Auto" entries per page and a
// left margin of 0.1.
void ApplyPaperPreset(PrinterScreenValues& v, PaperPreset preset);
// "Restore Fonts": ranks font Arial 11, normal font Arial 10.
void RestoreHtmlFonts(PrinterScreenValues& v);
// "Restore HTM Colors": the four HTML colours white, the movement-card colour #96F5FF.
void RestoreHtmlColours(PrinterScreenValues& v);
// "Restore Scroll defaults": 2, 20, 20 and 20.
void RestoreScrollDefaults(PrinterScreenValues& v);
// "Return to Display Reports": stores every value. A font size outside 5 to 72 is refused: it is
// not stored, and its key is named in the returned list (empty when everything was stored).
std::vector<std::string> StorePrinterScreen(const PrinterScreenValues& v);

}  // namespace marvolt
