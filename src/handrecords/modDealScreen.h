#pragma once
// The hand-record screen without its widgets: one deal file per session of the open event,
// imported into the Deals folder, cleared, printed, and stored on OK.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marvolt {

// The Deals folder of the program folder.
std::filesystem::path DealsFolder();

struct DealScreen {
  struct Row {
    int session = 0;
    std::string deal;  // file name in the Deals folder; empty = none
  };
  int event = 0;
  std::string caption;      // the event's title line
  std::string folderLabel;  // "Session Deals are stored in " + the Deals folder
  std::vector<Row> rows;  // sessions 1..SessionCount (at least one)
  int type = 2;           // file-type filter: 0 PBN, 1 DUP, 2 DLM, 3 BRI
  bool analysis = false;  // the double-dummy table and par under each diagram (ShowAnalysisOption)
};

inline constexpr const char* kAnalysisLabel = "Show double-dummy tricks and par under each diagram";

inline constexpr const char* kDealFormatsLabel =
    "Deals may be in pbn, dlm, dup or bri format (max filename length 34 chars)";

// The screen for event n (loaded): each session's deal from its components' HandRecordFile, the
// filter from "ImportDeal" "optType", the analysis tick from ShowAnalysisOption.
DealScreen LoadDealScreen(int n);

// The file dialog's filter for a type: "PBN Files (*.pbn);;All Files (*.*)" and so on.
std::string DealFileFilter(int type);

// Attaches the chosen file to row: its name (no folder) lower-cased must end ".pbn", ".dlm",
// ".dup" or ".bri", else "Filename must have file type .pbn, .dlm, .dup or .bri" is shown and
// nothing changes. The Deals folder is created if missing and the file copied into it unless it
// was chosen from there. Returns whether the row changed; a copy that fails is reported.
bool ImportDeal(DealScreen& s, int row, const std::filesystem::path& chosen);

// Clears the row's deal (the file stays in the folder).
void DeleteDeal(DealScreen& s, int row);

// Writes "Hands.txt" in the Deals folder: "DealFile - " + the deal's full path, then the text
// diagrams of all its boards, three per row; with the screen's analysis ticked, each board's
// double-dummy table and par under its diagram (solved once and kept beside the deal file), and
// the boards that are not a full pack named in one message. Returns the file; when the deal does
// not exist the message "<full path> does not exist" is shown and nothing is returned.
std::optional<std::filesystem::path> PrintDeal(const DealScreen& s, int row);

// Stores each row's deal into HandRecordFile of every component of its session and of the event,
// the filter into "optType", the analysis tick into the option, and saves the event. Returns
// false when the save failed.
bool DealScreenOK(const DealScreen& s);

}  // namespace marvolt
