#pragma once
// The list of a section's weighted (assigned) scores, written into a report, and the report that
// lists them for a whole event.
#include <filesystem>
#include <optional>

#include "reports/ReportWriter.h"
#include "shell/EventRecord.h"

namespace marvolt {

// The weighted scores of boards lowBoard..highBoard, slots 1 to 5 in order: "Assigned Scores: "
// and an empty line before the first, then per slot an empty line and one line of "Board " b,
// "  N" n, "  S" s, "  E" e, "  W" w and per part "  " pct "% ", "Score = " score, " to " side.
// Written as cells, so a CSV report gets one field each. In HTML mode it is the table of
// PrintAssignedScoresHTM. Nothing is written when no slot of the range is in use.
void PrintAssignedScores(ReportWriter& w, const EventRecord& section, int lowBoard, int highBoard);
// The same as an HTML table: a title row "Assigned Scores: " over six columns, then one data row
// per slot with the texts above, one cell each.
void PrintAssignedScoresHTM(ReportWriter& w, const EventRecord& section, int lowBoard, int highBoard);

// The assigned-scores report of event n (session s of a multisession event; 0 = as listed):
// the event's title line, "Assigned Scores", then each section's list (headed by its section
// name when the event has more than one), then the printed line. Written to file, or to
// "AssignedScores" + n in the reports folder. Returns the file; on failure the standard message
// is shown, no file is written and nothing is returned.
std::optional<std::filesystem::path> ReportAssignedScores(int n, int session, int fileType, bool excel = false,
                                                          const std::filesystem::path& file = {});

}  // namespace marvolt
