/*
 * Lists a section's assigned (split) scores, either as text lines or as an HTML table, through the
 * same ReportWriter. SlotsInRange picks the slots to list, and SlotCells builds each slot's cells,
 * so the two formats show the same content. ReportAssignedScores writes a whole report for one
 * session: a heading, then each section over its full board range, then the footer. It returns the
 * written path.
 */
#include "reports/modAssignedScores.h"

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/text.h"
#include "reports/modReportFiles.h"
#include "shell/modEvents.h"

namespace marvolt {

namespace {

// The cells of one slot's line, as the text report joins them.
std::vector<std::string> SlotCells(const EventRecord& section, const SplitScore& slot) {
  std::vector<std::string> cells;
  // SlotsInRange has already checked the board and row against the record's limits, so this lookup
  // stays within the traveller table.
  const TravellerRow& line = section.Travellers[slot.Board][slot.Row];
  cells.push_back("Board " + std::to_string(slot.Board));
  cells.push_back("  N" + std::to_string(line.North));
  cells.push_back("  S" + std::to_string(line.South));
  cells.push_back("  E" + std::to_string(line.East));
  cells.push_back("  W" + std::to_string(line.West));
  // Parts 1 to 5 are read, and a part with 0 percent is left out. A part of 60% scoring 120 to
  // "NS" adds "  60% ", "Score = 120" and " to NS".
  for (int k = 1; k <= 5; ++k) {
    const SplitItem& part = slot.Items[k];
    if (part.Percent == 0) continue;
    cells.push_back("  " + std::to_string(part.Percent) + "% ");
    cells.push_back("Score = " + std::to_string(part.Score));
    cells.push_back(" to " + TrimSpaces(part.Side));
  }
  return cells;
}

// The slots to list: in use, on a board of the range and on a line the record can hold.
std::vector<int> SlotsInRange(const EventRecord& section, int lowBoard, int highBoard) {
  std::vector<int> slots;
  for (int i = 1; i <= kMaxSplitSlots; ++i) {
    const SplitScore& s = section.SplitScores[i];
    if (s.InUse == 0 || s.Board < lowBoard || s.Board > highBoard) continue;
    // A slot whose board or row lies outside the record's limits is skipped even when it falls in
    // the requested range.
    if (s.Board < 1 || s.Board > kMaxBoards || s.Row < 1 || s.Row > kMaxRows) continue;
    slots.push_back(i);
  }
  return slots;
}

}  // namespace

void PrintAssignedScores(ReportWriter& w, const EventRecord& section, int lowBoard, int highBoard) {
  if (w.html()) {
    PrintAssignedScoresHTM(w, section, lowBoard, highBoard);
    return;
  }
  std::vector<int> slots = SlotsInRange(section, lowBoard, highBoard);
  // A section with no slot in range writes nothing at all, not even the title.
  if (slots.empty()) return;
  w.CellLeft("Assigned Scores: ");
  w.EndLine();
  w.EndLine();
  for (int i : slots) {
    // The blank line before each slot separates the slots in the text report.
    w.EndLine();
    for (const std::string& cell : SlotCells(section, section.SplitScores[i])) w.CellLeft(cell);
    w.EndLine();
  }
}

void PrintAssignedScoresHTM(ReportWriter& w, const EventRecord& section, int lowBoard, int highBoard) {
  std::vector<int> slots = SlotsInRange(section, lowBoard, highBoard);
  if (slots.empty()) return;
  w.PrintTableStart(false);
  w.RowStart(RowColour::Title);
  // The title row spans six columns in the table.
  w.CellLeftColSpan("Assigned Scores: ", 6);
  w.RowEnd();
  for (int i : slots) {
    w.RowStart(RowColour::Data);
    for (const std::string& cell : SlotCells(section, section.SplitScores[i])) w.CellLeft(cell);
    w.RowEnd();
  }
  w.TableEnd();
}

std::optional<std::filesystem::path> ReportAssignedScores(int n, int session, int fileType, bool excel,
                                                          const std::filesystem::path& file) {
  std::optional<std::filesystem::path> written;
  Guarded("ReportAssignedScores", "modAssignedScores", Where::Module, [&] {
    const EventRecord& event = Events(n);
    // An empty file argument means the standard report file name for this event and type.
    std::filesystem::path target = file.empty() ? ReportFileName(kReportAssignedScores, n, fileType, excel) : file;
    ReportWriter w(fileType, target);
    w.SetCountry(event.Country);
    std::vector<SectionRef> sections = SessionSections(n, session);
    w.PrintHTMHeader("Assigned Scores", false);
    w.CellH2(ReportHeadingOf(event));
    w.EndLine();
    w.CellH2("Assigned Scores");
    w.EndLine();
    for (const SectionRef& s : sections) {
      const EventRecord& r = *s.Record;
      // A section heading is written only when the session has more than one section.
      if (sections.size() > 1) {
        w.CellH3("Section " + TrimSpaces(r.SectionName));
        w.EndLine();
      }
      PrintAssignedScores(w, r, r.FirstBoard, r.LastBoard);
    }
    w.PrintPrintedLine();
    w.PrintHTMFooter();
    w.Close();
    // The path is set only after the writer has closed, so the result stays empty whenever the
    // body does not reach this point.
    written = target;
  });
  return written;
}

}  // namespace marvolt
