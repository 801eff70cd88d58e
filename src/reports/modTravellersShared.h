#pragma once
// What the travellers and the frequency charts share: which sections are scored together and
// printed, their headings, the hand records of a session and the small text-layout helpers.
// Used by modTravellers.cpp and modFrequencyChart.cpp only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "handrecords/modDoubleDummy.h"
#include "handrecords/modHandRecords.h"
#include "reports/ReportWriter.h"
#include "scoring/modMatchPoints.h"
#include "shell/modEvents.h"

namespace marvolt::detail {

struct PositionedSection {
  SectionRef Ref;
  int Position = 0;  // in the session's section list, from 1
};

// Sections scored together: one session of an ordinary event or of a master, or one section
// record of a master scored within its sections.
struct ScoredUnit {
  ScoringView View;
  int Session = 1;  // the session number shown
  std::vector<PositionedSection> Sections;  // the sections to print
  std::string SectionPart;                  // " Section A", " Section All"
  std::string DealFile;                     // the hand-record file's name, no folder
  int DealEvent = 0, DealSession = 0;       // whose analysis (SessionAnalysis)
};

struct UnitScope {
  std::vector<ScoredUnit> Units;
  bool WithinSections = false;
};

// The units of event n for a report of session `session` (0 = all) and section `position`
// (0 = all): every started session of an ordinary event or master, or every section record of a
// master scored within sections.
UnitScope ScopeOf(int n, int session, int position);

// The unit's hand records, read once; shows "Warning: No Hand Records imported for Session n?"
// and gives none when the session has no hand-record file in the deals folder.
std::unique_ptr<HandSet> HandsFor(const ScoredUnit& u);
// The double-dummy analysis to print under the hands: asked outright, or by the stored option.
std::optional<DealAnalysis> AnalysisFor(const ScoredUnit& u, const std::optional<bool>& asked);

bool IsButlerOrAggregate(int scoring);
bool ShowsNeubergTop(const ScoringOptions& o);
int NeubergTop(const MatchPointTables& tables, int board);
std::string SessionHeading(int session, const std::string& sectionPart);
void PrintSessionHeading(ReportWriter& w, const std::string& heading);
std::string PlayerName(const EventRecord& section, int player);
std::string PageColour();
// The double-dummy table of a board under its diagram: a row of the board's table spanning its
// columns. Nothing for a board the analysis does not hold.
void PrintDDRow(ReportWriter& w, const DealAnalysis* analysis, int board, int columns);

// Text rows written as cells: a field (skipped in CSV when blank), a run of spaces (text only),
// a rule line (text only).
void Field(ReportWriter& w, const std::string& text);
void Gap(ReportWriter& w, int n);
void Rule(ReportWriter& w, const std::string& line);

}  // namespace marvolt::detail
