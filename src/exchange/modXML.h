#pragma once
// The results file for the national organisation's results and charging service: the event's
// results as a USEBIO XML file (version 1.1, or 1.2 with labels and prizes), with a short text
// report for the scorer that lists the players without a national number before the file is
// sent.
//
// The file is built from the computed totals, rankings, prizes and masterpoint awards; nothing is
// recomputed here. It is written through XmlWriter, so every text is escaped and every character
// outside Latin-1 is a character reference, whatever the names hold.
//
// A multisession event is written from each session's own sections (SessionSections) without
// narrowing the open record, so the event keeps its full component list however the writing ends.
#include <filesystem>
#include <string>
#include <vector>

#include "shell/EventRecord.h"

namespace marvolt {

// The session choice of the internet screen: "All" (0) or 1..20.
inline constexpr int kUsebioAllSessions = 0;
inline constexpr int kUsebioMaxSession = 20;

struct UsebioOptions {
  int Session = kUsebioAllSessions;
  bool Version12 = false;        // "Usebio V1.2"
  bool SectionLabels = false;    // "Include Section Name" (1.2)
  bool CategoryLabels = false;   // "Include Prize Category" (1.2)
  bool PrizeAwards = false;      // "Include Prize Awards" (1.2)
  bool OpenXml = false;          // "Open UMS File (Test purposes)": the XML file in the text viewer too
  bool ShowReport = false;       // the report in the text viewer (the screen; not the command line)
  // Where the XML goes in place of the XML folder's name (the report beside it, ".txt").
  std::filesystem::path OutFile;
};

struct UsebioOutcome {
  bool Written = false;
  std::filesystem::path Xml, Report;
  int Unmatched = 0;  // players listed "UNMATCHED" (no national number)
  bool Declined = false;  // the partial-scores question was answered Cancel
};

inline constexpr const char* kMsgSetClubDetails = "Please set Club Name and Club Number in Event Details";
inline constexpr const char* kMsgSetLineMovements =
    "Please set Session Line Movements. Only Session 1 results currently available";

// The XML folder: setting KV "XMLFolder" InitDirX, else the program folder + "P2P"; created when
// missing.
std::filesystem::path XMLFolder();
// "Change XML Folder": the folder dialog from the current one; a chosen folder is stored. Returns
// whether one was chosen.
bool ChangeXMLFolder();

// The session list of the internet screen: "All", "1" .. "20".
std::vector<std::string> UsebioSessionList();

// The base address the document type definitions are named under (KV "XMLFolder" "DTDBase",
// https). Only named in the file; never fetched.
std::string UsebioDTDBase();

// A piece of a file name with / \ : * ? " < > | and control characters made "-".
std::string CleanFileNamePart(const std::string& text);

// MASTER_POINT_SCALE of a scale code ("A" -> "Club", ... any other code "Unknown").
std::string MasterPointScaleName(const std::string& scaleCode);

// SESSION_COUNT when more than one session is written: by the boards played (up to 35 -> 1,
// 36..71 -> 2, 72..99 -> 3 or the sessions when 4 or more, 100 or more -> 4 or the sessions when
// 5 or more).
int UsebioSessionCount(int boardsPlayed, int sessions);

// MASTER_POINTS_AWARDED of a green award: its hundredths, rounded up from the decimal the award
// stands for (0.07 gives 7, never the 8 of a binary 7.000000000000001).
long long UsebioGreenHundredths(double green);

// The file names: the XML file (with "-S" + session when one session was chosen) and the report
// (the same stem without the session part, ".txt"), in folder.
struct UsebioFileNames {
  std::filesystem::path Xml, Report;
};
UsebioFileNames UsebioFiles(const std::filesystem::path& folder, int n, int chosenSession);

// The XML bytes and the report text (UTF-8) of event n, without the checks and without writing.
struct UsebioDocument {
  std::string Xml;
  std::string Report;
  int Unmatched = 0;
};
UsebioDocument BuildUsebio(int n, const UsebioOptions& o, const std::filesystem::path& xmlPath);

// "Create UMS File": the checks (received scores, line movements, club details), then the file
// and its report, then the event and its components marked as having had their results file
// made, and saved. Messages are shown; failures reported in the usual words.
UsebioOutcome P2PWriteFile(int n, const UsebioOptions& o);

}  // namespace marvolt
