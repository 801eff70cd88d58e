#pragma once
// Where reports are written: the file names of the reports, the club print and the results file
// of the internet functions, and the scrolling page that shows a text report on a display screen.
#include <filesystem>
#include <string>
#include <string_view>

namespace marvolt {

// Report names, as they begin the report files' names.
inline constexpr const char* kReportRanks = "Ranks";
inline constexpr const char* kReportTravellers = "Travellers";
inline constexpr const char* kReportScorecards = "Scorecards";
inline constexpr const char* kReportMatchPoints = "MatchPoints";
inline constexpr const char* kReportFrequencies = "Frequencies";
inline constexpr const char* kReportLineUp = "LineUp";
inline constexpr const char* kReportFreeTickets = "FreeTickets";
inline constexpr const char* kReportPairHistory = "PairHistory";
inline constexpr const char* kReportMoveCards = "MoveCards";
inline constexpr const char* kReportAssignedScores = "AssignedScores";
inline constexpr const char* kReportRouteCards = "RouteCards";

// ".txt", ".htm" (".xls" for a spreadsheet when excel), ".csv", ".htm" for file types 1 to 4;
// throws MarvoltError for any other type.
std::string ReportExtension(int fileType, bool excel = false);

// The reports folder + report name + event number + extension: "Ranks12.htm".
std::filesystem::path ReportFileName(std::string_view report, int eventNo, int fileType, bool excel = false);

// "ClubPrint" + year + "-" + month + "-" + day (from the event date "dd/mm/yyyy") + "S" + the
// index of the session choice + "-" + event number + extension, in the reports folder:
// ClubPrint2026-03-07S1-12.htm.
std::filesystem::path ClubPrintFileName(std::string_view eventDate, int sessionIndex, int eventNo, int fileType,
                                        bool excel = false);

// The results file of the internet functions: "Results" + event number + "-" + the month's
// three letters + day + "-" + year + ".htm", in the reports folder: Results12-Mar07-2026.htm.
std::filesystem::path ReportDefaultFileName(int eventNo, std::string_view eventDate);

// The scrolling page's settings ("ScrollSpeed", "ScrollLines", "ScrollWaitS" of the printer
// settings).
struct ScrollSettings {
  int SpeedMs = 20;  // milliseconds between two steps
  int Lines = 2;     // pixels of one step
  int WaitS = 15;    // the pause at the top and at the bottom, in tenths of a second
};
ScrollSettings ReadScrollSettings();

// The scrolling page of a text report: a script that sizes the text to the window, scrolls it
// down step by step, pauses at the bottom, goes back to the top and reloads. refresh adds a
// 25-second refresh to the head.
std::string ScrollPage(std::string_view reportText, const ScrollSettings& s, bool refresh);

// The folder the scrolling page is built in: "ScrollFolder" when set and present, else the
// reports folder. A stored folder that no longer exists is cleared, with a message.
std::filesystem::path ScrollFolder();

inline constexpr const char* kScrollFileName = "ScrollFile.htm";

}  // namespace marvolt
