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
#include <filesystem>
#include <string>

namespace marvolt {

class ReportWriter;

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
  std::string Note;        // the ranks note, up to 54 characters
  bool ClubPrint = false;
  bool HTMRefresh = false;
  bool LinePrint = false;
  // The note is stored in the event only when the report is asked for from the results screen.
  bool StoreNote = false;
};

// Writes the ranks report of event n into file as fileType (1..4, with excel for the ".xls"
// form of type 2). Throws MarvoltError on failure; no file is written then, and the current
// event and the section list are as they were.
void ReportRanks(int n, const std::filesystem::path& file, int fileType, const RanksOptions& o, bool excel = false);

// The default results file of the internet functions ("Results" + event number + ... + ".htm" in
// the reports folder): the ranks, then the travellers and score cards, as one HTML club print
// with the results screen's stored options. Leaves the stored ranks note alone. Returns the file.
std::filesystem::path ReportDefault(int n);

}  // namespace marvolt
