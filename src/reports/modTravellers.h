#pragma once
// The two board reports: the travellers (every result line of every board with its players,
// optionally contract, declarer and lead, the score and both sides' values, optionally the
// players' names) and the frequency charts (every different score of a board with how often it
// came up and what it earned each side). Both are written through the report writer: in HTML the
// boards stand side by side in a layout table; in text they stand in fixed-width blocks side by
// side.
//
//   TravellerOptions o;                   // every line of every board, by North player
//   o.Bridgemate = true;                  // with contract, declarer and lead
//   ReportTravellers(n, ReportFileName(kReportTravellers, n, kFileTypeHTML), kFileTypeHTML, o);
//
// A club print appends the travellers (o.ClubPrint) to the file the ranks report started; the
// score cards follow them.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reports/ReportWriter.h"
#include "scoring/modMatchPoints.h"
#include "shell/EventRecord.h"

namespace marvolt {

struct HandSet;
struct DealAnalysis;

struct TravellerOptions {
  int Session = 0;     // session number; 0 = every session of a multisession event
  int InSection = 0;   // position of the section in the session's section list; 0 = all
  int LowBoard = 0;    // 0 means 1
  int HighBoard = kMaxBoards;
  bool Bridgemate = false;  // contract, declarer and lead
  bool OppNames = false;    // the players' names
  bool PlayOrder = false;   // lines in the order they were stored
  bool SuitOrder = false;   // lines by strain and declarer (with Bridgemate only)
  bool HandRecords = false;
  bool GroupSections = false;  // each few boards of every section before the next few
  bool ClubPrint = false;
  bool LinePrint = false;
  // The double-dummy table and par under each hand record; unset: the hand-record screen's stored
  // option decides.
  std::optional<bool> Analysis;
};

struct FrequencyOptions {
  int Session = 0;    // session number; 0 = every session of a multisession event
  int InSection = 0;  // section position; used only for masters scored within sections
  int LowBoard = 0;   // 0 means 1
  int HighBoard = kMaxBoards;
  bool HandRecords = false;
  bool LinePrint = false;
  std::optional<bool> Analysis;  // as for the travellers
};

// Writes the travellers of event n into file as fileType (1..4; excel names the ".xls" form of
// type 2, which is the same HTML). Shows "Warning: No Hand Records imported for Session n?" when
// hand records are asked for and the session has none, and goes on without them. Throws
// MarvoltError on failure; no file is written then. The current event is left as it was.
void ReportTravellers(int n, const std::filesystem::path& file, int fileType, const TravellerOptions& o,
                      bool excel = false);

// Writes the frequency charts of event n into file, as ReportTravellers.
void ReportFrequencyChart(int n, const std::filesystem::path& file, int fileType, const FrequencyOptions& o,
                          bool excel = false);

// ---------------------------------------------------------------------------------------------
// The pieces the reports are made of.

// The score field of a traveller line in text: 11 characters under "   NS+" and "  NS-". A code
// the program never stores (2 to 9, 7601 to 7999, 8006 to 9999 and the like) shows "?".
std::string TScoreText(int code);
// The same as the two HTML cells NS+ and NS- (an empty text is an empty cell).
std::pair<std::string, std::string> TScoreHTM(int code);
void PrintTScore(ReportWriter& w, int code);
void PrintTScoreHTM(ReportWriter& w, int code);

// The heading of the value columns: "MP", "XIMPs", "IMPs" or "AGG" by scoring method.
std::string UnitName(int scoring);

// One line of a board in print order: its row on the traveller and whether its declarer gets a
// "*" (both sides declared in its strain on this board).
struct OrderedLine {
  int Row = 0;
  bool Starred = false;
};
// The print order of board b's lines (1..its line count) of a section:
//   default    by North player number 1..PlayerCount; lines whose North player is 0 or outside
//              that range follow in stored order;
//   playOrder  stored order;
//   suitOrder  (with bridgemate) by strain clubs, diamonds, hearts, spades, no-trump, then every
//              other line; within a strain by declarer N, S, E, W; then stored order.
// With bridgemate the declarers are starred as above.
std::vector<OrderedLine> Order(const EventRecord& section, int b, bool bridgemate, bool playOrder, bool suitOrder);

// What one section's travellers are printed from.
struct TravellerSection {
  const EventRecord* Section = nullptr;
  int EventNo = 0;            // the section record's slot (the key of its line values)
  std::string Heading;        // "Session s Section name"
  ScoringOptions Scoring;
  const MatchPointTables* Tables = nullptr;
  const HandSet* Hands = nullptr;           // hand records to print, or none
  const DealAnalysis* Analysis = nullptr;   // their double-dummy tables, or none
};

// The travellers of boards b..e of one section (clipped to its boards; nothing when none is
// left), in text (blocks side by side) or HTML (boards side by side).
void PrintTravellers(ReportWriter& w, const TravellerSection& s, int b, int e, const TravellerOptions& o);
void PrintTravellersHTM(ReportWriter& w, const TravellerSection& s, int b, int e, const TravellerOptions& o);

// The layout table of the HTML reports: board i of range b..e, n boards to a layout row. Starts
// a layout row when i is the first of one, closing the row before.
void PrintTrHTMTable(ReportWriter& w, int i, int b, int e, int n);

// What one session's (or one section's) frequency charts are printed from.
struct FrequencySession {
  std::string Heading;  // "Session s Section ..."
  ScoringOptions Scoring;
  int FirstBoard = 1, LastBoard = 0;  // the boards of the session's sections
  const MatchPointTables* Tables = nullptr;
  const HandSet* Hands = nullptr;
  const DealAnalysis* Analysis = nullptr;
};
// The heading, the Neuberg top and the charts of boards b..e, leading and trailing boards
// without any result left out. Every row of a board's table is listed.
void PrintFrequencyChart(ReportWriter& w, const FrequencySession& s, int b, int e, bool linePrint);
void PrintFC(ReportWriter& w, const FrequencySession& s, int b, int e, bool linePrint);
void PrintFCHTM(ReportWriter& w, const FrequencySession& s, int b, int e);

// The colour of a frequency bar: the East-West colour at 0, the North-South colour at 1.
inline constexpr const char* kEWBarColour = "#C8402E";
inline constexpr const char* kNSBarColour = "#2A6CC4";
std::string BarColour(double nsShare);

}  // namespace marvolt
