#pragma once
// The ranks report: the result sheet of an event. One table per ranking group ("OVERALL", or
// "NORTH", "SOUTH", "EAST", "WEST") listing each player's rank, index, name, boards, totals and
// percentage, with the optional columns the options ask for. Written through the report writer
// in text, HTML or CSV.
//
//   RanksOptions o;                       // all off: the plain sheet with its headings
//   o.Session = 1;
//   ReportRanks(n, ReportFileName(kReportRanks, n, kFileTypeHTML), kFileTypeHTML, o);
//
// A club print starts its file with ReportRanks (o.ClubPrint): the file is left without its HTML
// footer so the travellers and score cards can be appended to it.
//
// The groups. One "OVERALL" group when the event has its one-winner override set or none of its
// sections plays a four-winner movement (without an override of its own); otherwise "NORTH",
// "SOUTH", "EAST", "WEST", each player in the direction he sits in the first round he plays, over
// every section (session 1's for a multisession event). Each group is ranked on its own, among
// the players its table may list (the chosen section's, not missing); the category filter only
// hides rows. Masterpoints always come from each group's ranking over the whole event, so a
// section's winner is not given the event's top award.
#include <filesystem>
#include <string>
#include <vector>

namespace marvolt {

class ReportWriter;
struct EventTotals;
struct MasterpointAwards;

inline constexpr const char* kMsgNoMPScale = "Warning - No MP Scale specified";
// The ranks note is kept to this many characters.
inline constexpr int kMaxRanksNote = 54;

struct RanksOptions {
  bool Header = true;      // the event title, the headings and the printed line
  int Session = 1;         // session number; 0 = every session of a multisession event
  int SectionNo = 0;       // position in the session's section list; 0 = all sections
  bool SessionTotals = false;
  bool ExcAdjs = false;
  bool Handicaps = false;
  bool MasterPoints = false;
  bool NBONumbers = false;
  bool PlayerOrder = false;
  bool Prizes = false;
  bool Stratdetail = false;
  std::string Filter;      // category filter, up to 4 characters; blank = everyone
  // The ranks note, up to 54 characters, shown in the summary line; blank shows the event's
  // stored note.
  std::string Note;
  bool ClubPrint = false;
  bool HTMRefresh = false;  // live results: the page reloads itself (a scrolling page too)
  bool LinePrint = false;   // a text sheet for the line printer: page-break lines between groups
  // The note is stored in the event only when the report is asked for from the results screen.
  bool StoreNote = false;
};

// Writes the ranks report of event n into file as fileType (1..4, with excel for the ".xls"
// form of type 2). Throws MarvoltError on failure; no file is written then, and the current
// event and the section list are as they were. o.Session is checked against the event (0..the
// sessions of a multisession event; any other event reports its one session) and o.SectionNo
// against the session's sections; a multisession event reported for all sessions lists all
// sections. Handicaps count only for the match-point methods.
void ReportRanks(int n, const std::filesystem::path& file, int fileType, const RanksOptions& o, bool excel = false);

// The default results file of the internet functions ("Results" + event number + ... + ".htm" in
// the reports folder): the ranks, then the travellers and score cards, as one HTML club print
// with the results screen's stored options. Leaves the stored ranks note alone. Returns the file.
// Throws MarvoltError on failure, as ReportRanks does.
std::filesystem::path ReportDefault(int n);

// --- the parts of the report, for a writer already open ----------------------------------------

// One ranking group: its heading and its players over the whole event (indices of the totals).
struct RanksGroup {
  std::string Heading;
  std::vector<int> Players;
};
// The ranking groups of event n for players 1..players.
std::vector<RanksGroup> RanksGroups(int n, int players);

// "Session " s (or "Session All " for a whole multisession event), then " Section " and the
// chosen section's name in 30 characters, or " Section All" for a control event, or " Section "
// and the event's own section name. sectionNo: position in the session's section list, 0 = all.
void PrintHeader(ReportWriter& w, int n, int session, int sectionNo);

// With o.Header the header line and the summary line; then a table per group. t: GetTotals of
// event n (for a multisession event over the session reported); session: the session reported
// (0 = all of a multisession event); sectionNo as for PrintHeader. o.Note is the note shown.
void PrintRanks(ReportWriter& w, int n, EventTotals& t, int session, int sectionNo, const RanksOptions& o);

// A player's rank after GetRanks, in the pattern, then "=" when the rank is shared (else a space);
// empty (and as wide) when the player has no rank.
std::string TiedRankText(const EventTotals& t, int player, const std::string& pattern);

// One group's table. players: the group's players the table may list (within the chosen section);
// missing players and, with a filter, players whose category does not hold it are not listed.
// awards: the masterpoints of the event, or null for none.
void PrintRanksSub(ReportWriter& w, int n, EventTotals& t, int session, const std::string& heading,
                   const std::vector<int>& players, const MasterpointAwards* awards, const RanksOptions& o);

}  // namespace marvolt
