#pragma once
// The results screen: the choice of a report of the open event, where it goes ("Print To"), its
// session, section, board range and player, every report's options, and the one flow behind
// "Display", "Send to Printer", "Printer Preview" and "Scroll Report".
//
// The screen fills a ResultsForm (LoadResultsForm), lets the user change it and hands it to
// Display_Click with the button pressed. Every decision (which lists, which options show, which
// message, which file, how it is shown) is made here, so tests drive the flow without a window.
//
// The reports themselves are reached through a table of runners (ReportRunners), one entry per
// report that exists; the report list offers exactly those. InstallReportRunners puts in the
// program's own reports; tests put in their own.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace marvolt {

// The reports of the screen, in list order.
enum class ResultsReport {
  Ranks,
  Travellers,
  Scorecards,
  Matchpoints,
  Frequencies,
  StartLineup,
  Movement,
  History,
  FreeTickets,
  ClubPrint,
};

struct ResultsReportInfo {
  ResultsReport report;
  const char* caption;    // the entry of the report list
  const char* fileName;   // the report's name in its file name ("" for the club print's own name)
  const char* printKind;  // its printer settings (PrintFile)
  bool sessionStarted;    // needs a started session ("Session not yet started")
  bool askAllSessions;    // printing it for all sessions of a multisession event asks first
  // Printed or previewed, its text is fitted to the printer's pages (FilePaginate); the others
  // start a new page at every place the report marked (each direction of the ranks, ...).
  bool fitToPages;
};
const std::vector<ResultsReportInfo>& ResultsReports();
const ResultsReportInfo& ReportInfo(ResultsReport r);

// Where a report goes when "Display" is pressed.
enum class PrintTo { Notepad, CSV, Excel, WebTable, WebText };
// "Notepad", "CSV File", "Excel (XLS) File", "Web Table", "Web Text ", in that order.
const std::vector<std::string>& PrintToList();
// The file type (1 text, 2 HTML, 3 CSV) and whether it is the spreadsheet form of HTML.
int PrintToFileType(PrintTo p);
bool PrintToExcel(PrintTo p);

// Every report's options. The ticks are named after their controls.
struct ResultsOptions {
  // Ranks
  bool RKHandicaps = false, RKMasterpoints = false, RKNBONumbers = false, RKPlayerOrder = false,
       RKPrizes = false, RKSessionTotals = false, RKStratAwards = false, RKExcAdjusts = false;
  std::string Category;  // up to 4 characters
  std::string Note;      // up to 54 characters
  // Travellers
  bool TRContracts = false, TROppNames = false, TRPlayOrder = false, TRSuitOrder = false, TRHandRecords = false,
       TRGroupSections = false;
  // Score cards
  bool SCExpanded = false, SCCondensed = false, SCExcAdjusts = false, SCFullDetails = false;
  // Match points
  bool RKRoundMatchScores = false, RKPairMatchScores = false, RKBoardMatchScores = false;
  // Frequencies
  bool FRHandRecords = false;
};

inline constexpr int kCategoryLength = 4;
inline constexpr int kRanksNoteLength = 54;

// One tick box of the screen.
struct ResultsTick {
  const char* name;      // the control's name, and its settings key when stored
  const char* caption;
  bool ResultsOptions::*tick;
  bool stored;           // kept in KV "Results" between runs of the program
  std::vector<ResultsReport> reports;  // the reports that show it
};
const std::vector<ResultsTick>& ResultsTicks();
// The category box and the ranks note box.
inline constexpr const char* kCategoryControl = "txtCategory";
inline constexpr const char* kNoteControl = "txtNote";
// The history's "Find Player" text box (with its button).
inline constexpr const char* kFindPlayerControl = "txtFindPlayer";

// The stored ticks from KV "Results" ("1" ticked, anything else not); the others start unticked.
ResultsOptions LoadResultsOptions();
void StoreResultsOptions(const ResultsOptions& o);

// What the screen holds.
struct ResultsForm {
  int event = 0;
  ResultsReport report = ResultsReport::Ranks;
  std::vector<ResultsReport> reports;  // the reports offered: those with a runner
  PrintTo printTo = PrintTo::Notepad;

  std::vector<std::string> sessions;  // "All" first for a multisession event, then 1..SessionCount
  int sessionIndex = 0;
  std::vector<std::string> sections;  // "All", then each section of the chosen session
  int sectionIndex = 0;
  std::vector<std::string> boardsFrom;  // "All", 1..50
  int boardFromIndex = 0;
  std::vector<std::string> boardsTo;  // 1..50, 50 chosen
  int boardToIndex = 49;
  std::vector<std::string> players;  // "All", then each player's name, two spaces and his index
  int playerIndex = 0;

  ResultsOptions options;

  // What the event is, for the options it offers.
  bool multiSession = false;  // a multisession control event
  bool pairsScoring = false;  // match points or US match points: handicaps can be shown
  bool stratified = false;    // the event has strat levels
  std::string masterpointsCaption = "Ranks + Masterpoints";

  // The choices as numbers: session 0 = all sessions; section position in the session's list,
  // 0 = all; first board 0 = all boards; player index, 0 = all.
  int Session() const;
  int SectionNo() const;
  int LowBoard() const;
  int HighBoard() const;
  int Player() const;

  // Choosing a session rebuilds the section list and chooses the section remembered for this
  // event when the list has it, else "All".
  void ChooseSession(int index);
  // Choosing a section remembers it (with the event) while the program runs.
  void ChooseSection(int index);
  // Choosing where reports go remembers it while the program runs.
  void ChoosePrintTo(PrintTo p);
  // Choosing a report; its options alone are shown.
  void ChooseReport(ResultsReport r);

  // The names of the option controls the chosen report shows.
  std::vector<std::string> ShownOptions() const;
};

// The screen as it opens on event n: "Ranks" (or the first report offered), the remembered
// "Print To" and section, the lists, the stored options and the event's ranks note.
ResultsForm LoadResultsForm(int n);

// Forgets what the screen remembers while the program runs ("Print To" and the section).
void ForgetResultsChoices();

// ---- Running a report

// The file a report writes and how it is written.
struct ReportTarget {
  std::filesystem::path file;
  int fileType = 1;    // 1 text, 2 HTML, 3 CSV, 4 text made a scrolling page
  bool excel = false;  // HTML with the ".xls" extension
  bool linePrint = false;  // text for the printer: page break marks between blocks
  bool toPrinter = false;  // "Send to Printer"
};

// A report: writes target.file from the form's choices and options and returns true for the file
// to be shown, or false when the report has done all there is to do itself (printed directly, or
// said why there is nothing to show). A failure is thrown; it is reported as a failure of
// procedure of module.
struct ReportRunner {
  std::function<bool(const ResultsForm&, const ReportTarget&)> run;
  std::string procedure;
  std::string module;
};
using ReportRunnerTable = std::map<ResultsReport, ReportRunner>;
// The reports the screen offers. Empty until InstallReportRunners (or a test) fills it.
ReportRunnerTable& ReportRunners();
// Puts the program's reports into ReportRunners.
void InstallReportRunners();

// The buttons of the flow.
// SavePdf writes the printed pages to a PDF file the user names (in the reports folder unless
// another is chosen).
enum class RunButton { Display, Print, Preview, Scroll, SavePdf };

inline constexpr const char* kMsgSessionNotStarted = "Session not yet started";
inline constexpr const char* kMsgSuitAndPlayOrder = "Travellers Suit and Play Order cannot both be set";
inline constexpr const char* kMsgNeedsLineMovement =
    "Multisession Event needs line movement setting. Only Session 1 results available";
inline constexpr const char* kMsgPrintAllSessions = "Do you really want to print for **ALL** Sessions!?";
inline constexpr const char* kMsgPreviewQuestion =
    "Do you want to preview the Line Printer Output?\n"
    "This shows the page layout on the printer with dotted lines marking a new page.";

// The file a run writes: the report's name (or the club print's) with the extension of the type.
ReportTarget TargetFor(const ResultsForm& form, RunButton button);

enum class RunOutcome {
  Stopped,  // a message or a No stopped it before any file was written
  Shown,    // the report ran: its file was shown, printed or previewed, or it did that itself
  Failed,   // the report or its display failed (and said so)
};

// The run buttons are disabled while a report is produced; busy is told true before the report
// starts and false when it is over, however it ended.
using BusyFunction = std::function<void(bool busy)>;

// "Display", "Send to Printer", "Printer Preview" and "Scroll Report": checks, the file, the
// report, pagination and the showing of the result. A failure restores the open event and its
// section list, shows the standard message and shows no file.
RunOutcome Display_Click(const ResultsForm& form, RunButton button, const BusyFunction& busy = {});

}  // namespace marvolt
