#pragma once
// The match-point tables of a section: the cross-table of every board against every player with
// the section's totals and ranks, or the scores of each player added up by round, by board or
// against each opponent. Written through the report writer in text or HTML.
//
//   MatchPointOptions o;                 // the cross-table and section ranks of session 1
//   o.RoundByRound = true;               // or the players' scores by round instead
//   ReportMatchPoints(n, ReportFileName(kReportMatchPoints, n, kFileTypeText), kFileTypeText, o);
#include <filesystem>

#include "shell/EventRecord.h"

namespace marvolt {

class ReportWriter;
struct SessionResults;

struct MatchPointOptions {
  int Session = 1;             // session number; 0 = every session of a multisession event
  int SectionNo = 0;           // position in the session's section list; 0 = all sections
  int FirstBoard = 0;          // 0: each section's first board
  int LastBoard = kMaxBoards;  // cut to each section's last board
  bool RoundByRound = false;   // "Matchpoints Round by Round "
  bool PairByPair = false;     // "Matchpoints Pair by Pair "
  bool BoardByBoard = false;   // "Matchpoints Board by Board"
  bool LinePrint = false;      // a page may end between sections and tables
};

// Writes the match-point tables of event n into file as fileType (1..4, with excel for the
// ".xls" form of type 2). Throws MarvoltError on failure; no file is written then.
void ReportMatchPoints(int n, const std::filesystem::path& file, int fileType, const MatchPointOptions& o,
                       bool excel = false);

// The tables of section i (0-based) of one session, as the options ask.
void PrintMatchpoints(ReportWriter& w, SessionResults& s, std::size_t i, const MatchPointOptions& o);

}  // namespace marvolt
