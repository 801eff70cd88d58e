/*
 * Builds report file paths in the reports folder and writes the self-scrolling HTML page for a
 * text report. Event date parts are cut by position and passed through NamePart before they enter
 * a name. ScrollPage puts the report text in the page twice: once as a script string that replaces
 * the body on load, and once as plain body text for a window that runs no script.
 */
#include "reports/modReportFiles.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/modReportFormat.h"
#include "settings/modSettings.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

// Parts of an event date "dd/mm/yyyy", taken by position as the date is stored.
std::string DatePart(std::string_view date, std::size_t from, std::size_t count) {
  // Spaces are trimmed before cutting, and a part that starts past the end is empty:
  // DatePart("07/03/2026", 6, 4) is "2026", while DatePart("07/03", 6, 4) is empty.
  std::string d = TrimSpaces(date);
  return from < d.size() ? d.substr(from, count) : std::string();
}
std::string DayOf(std::string_view date) { return DatePart(date, 0, 2); }
std::string MonthOf(std::string_view date) { return DatePart(date, 3, 2); }
std::string YearOf(std::string_view date) { return DatePart(date, 6, 4); }

std::string ShortMonth(const std::string& month) {
  static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int m = 0;
  // "03" gives "Mar". A month that does not parse as 1 to 12 gives an empty text, which leaves the
  // month out of the results file name.
  if (!ParseWholeNumber(month, m) || m < 1 || m > 12) return {};
  return names[m - 1];
}

// The page text as a script string: backslashes first, so that the escapes added after them
// stay escapes; the text is HTML inside <pre>, so & and < are entities.
std::string ScriptPageText(std::string_view reportText) {
  std::string out;
  for (char c : reportText) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '\\': out += "\\\\"; break;
      case '\'': out += "\\'"; break;
      // Carriage returns are dropped and line feeds become the \n escape, so the single-quoted
      // script string stays on one line. Turning < into &lt; also stops a "</script>" in the
      // report from ending the script.
      case '\r': break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

// The same text for the page body: a window that runs no script (the program's own scrolling
// window) shows the report from there, and a browser's script replaces it with the sized copy.
std::string BodyPageText(std::string_view reportText) {
  std::string out;
  for (char c : reportText) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      // Line feeds stay, since <pre> shows them as line breaks, and no quote needs escaping
      // outside a script string.
      case '\r': break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string ReportExtension(int fileType, bool excel) {
  switch (fileType) {
    case 1: return ".txt";
    case 2: return excel ? ".xls" : ".htm";
    case 3: return ".csv";
    case 4: return ".htm";
    default: throw MarvoltError(ErrSubscript, "Report file type " + std::to_string(fileType) + " is not 1 to 4");
  }
}

fs::path ReportFileName(std::string_view report, int eventNo, int fileType, bool excel) {
  return ReportsFolder() / (std::string(report) + std::to_string(eventNo) + ReportExtension(fileType, excel));
}

namespace {

// A part of a file name taken from data (an event's date): letters and digits stay, anything else
// (a slash, a dot, a blank) becomes "_", so a damaged or hostile date cannot reach another folder
// or make a name of dots.
std::string NamePart(std::string_view text) {
  std::string out;
  for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

}  // namespace

fs::path ClubPrintFileName(std::string_view eventDate, int sessionIndex, int eventNo, int fileType, bool excel) {
  return ReportsFolder() / ("ClubPrint" + NamePart(YearOf(eventDate)) + "-" + NamePart(MonthOf(eventDate)) + "-" +
                            NamePart(DayOf(eventDate)) + "S" + std::to_string(sessionIndex) + "-" +
                            std::to_string(eventNo) + ReportExtension(fileType, excel));
}

fs::path ReportDefaultFileName(int eventNo, std::string_view eventDate) {
  // For event 12, the date "07/03/2026" gives Results12-Mar07-2026.htm. A month outside 1 to 12
  // drops the three letters, giving Results12-07-2026.htm.
  return ReportsFolder() / ("Results" + std::to_string(eventNo) + "-" + NamePart(ShortMonth(MonthOf(eventDate))) +
                            NamePart(DayOf(eventDate)) + "-" + NamePart(YearOf(eventDate)) + ".htm");
}

ScrollSettings ReadScrollSettings() {
  ScrollSettings s;
  s.SpeedMs = ReadSettingInt("QRN", "Printer", "ScrollSpeed", 20);
  s.Lines = ReadSettingInt("QRN", "Printer", "ScrollLines", 2);
  s.WaitS = ReadSettingInt("QRN", "Printer", "ScrollWaitS", 15);
  return s;
}

fs::path ScrollFolder() {
  std::string stored = ReadSetting("QRN", "Bridgemate", "ScrollFolder", "");
  if (!stored.empty()) {
    std::error_code ec;
    // The error_code form stops a folder that cannot be checked from throwing; such a folder
    // counts as gone. Clearing the setting sends the next call straight to the reports folder
    // without showing the message again.
    if (fs::is_directory(stored, ec)) return stored;
    WriteSetting("QRN", "Bridgemate", "ScrollFolder", "");
    MsgBox("Designated ScrollFile Location no longer exists\nRestored to default", Buttons::OK, Icon::Information);
  }
  return ReportsFolder();
}

std::string ScrollPage(std::string_view reportText, const ScrollSettings& s, bool refresh) {
  std::size_t longest = 0;
  std::size_t start = 0;
  // The loop runs while start is at most the size, so the last line is measured even when no line
  // feed ends it. Widths are counted in UTF-8 characters after trimming blanks, tabs and carriage
  // returns.
  while (start <= reportText.size()) {
    std::size_t end = reportText.find('\n', start);
    if (end == std::string_view::npos) end = reportText.size();
    longest = std::max(longest, TextWidth(Trim(reportText.substr(start, end - start), " \t\r")));
    start = end + 1;
  }
  const std::string nl = "\r\n";
  std::string p;
  p += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">" + nl;
  p += "<html>" + nl + "<HEAD>" + nl;
  p += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" >" + nl;
  if (refresh) p += "<meta http-equiv=\"Refresh\" content=\"25\" /> " + nl;
  p += "<TITLE>ScrollFile</TITLE>" + nl;
  p += "<script type=\"text/javascript\">" + nl;
  p += "var pageColour = '#FFFFFF';" + nl;
  // This is one more than the longest line, so an empty report still divides by 1 in sizeText. For
  // an 80-character line in a 1200-pixel window, the font is 1200 / 81 * 1.6, about 23.7 px.
  p += "var lineLength = " + std::to_string(longest + 1) + ";" + nl;
  p += "var scrollStep = " + std::to_string(s.Lines) + ";" + nl;
  p += "var scrollInterval = " + std::to_string(s.SpeedMs) + ";" + nl;
  // WaitS is in tenths of a second, so the default 15 becomes a 1500 ms pause.
  p += "var pauseMs = " + std::to_string(s.WaitS * 100) + ";" + nl;
  p += "var jumpUp = 1000;" + nl;
  p += "var pageText = '<pre><b><font color=\"black\">" + ScriptPageText(reportText) + "</font></b></pre>';" + nl;
  p += "function sizeText() {" + nl;
  p += "  document.getElementById('report').style.fontSize = (window.innerWidth / lineLength * 1.6) + 'px';" + nl;
  p += "}" + nl;
  p += "function scrollDown() {" + nl;
  p += "  var before = window.pageYOffset;" + nl;
  p += "  window.scrollBy(0, scrollStep);" + nl;
  // A step that leaves the offset unchanged means the bottom is reached. The page then pauses,
  // climbs back 1000 pixels per interval and reloads, which picks up a rewritten file.
  p += "  if (window.pageYOffset == before) { setTimeout(backToTop, pauseMs); return; }" + nl;
  p += "  setTimeout(scrollDown, scrollInterval);" + nl;
  p += "}" + nl;
  p += "function backToTop() {" + nl;
  p += "  if (window.pageYOffset > 0) { window.scrollBy(0, -jumpUp); setTimeout(backToTop, scrollInterval); return; }" +
       nl;
  p += "  location.reload();" + nl;
  p += "}" + nl;
  p += "function startScroll() {" + nl;
  p += "  document.body.style.backgroundColor = pageColour;" + nl;
  p += "  document.getElementById('report').innerHTML = pageText;" + nl;
  p += "  sizeText();" + nl;
  p += "  window.onresize = sizeText;" + nl;
  p += "  setTimeout(scrollDown, pauseMs);" + nl;
  p += "}" + nl;
  p += "</script>" + nl;
  p += "</HEAD>" + nl;
  p += "<BODY onload=\"startScroll()\">" + nl;
  p += "<div id=\"report\"><pre><b><font color=\"black\">" + BodyPageText(reportText) + "</font></b></pre></div>" + nl;
  p += "</BODY></HTML>" + nl;
  return p;
}

}  // namespace marvolt
