// Typed score entries on a section's travellers, as the score screen passes them on: each input
// line is one entry on a chosen board and line, with the weighted-score box filled from what
// follows a "|". Whatever is typed, the section must stay a record that passes the damage checks
// and can be scored.
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "scoring/modMatchPoints.h"
#include "scoring/modScoreEntry.h"
#include "shell/EventRecord.h"

using namespace marvolt;

namespace {

// Boards first..first + boards - 1 with `lines` lines each; line r is played by players r (N),
// r + lines (S), r + 2 lines (E) and r + 3 lines (W).
std::unique_ptr<EventRecord> Section(int first, int boards, int lines) {
  auto r = std::make_unique<EventRecord>();
  r->SectionName = "A";
  r->EventNo = 1;
  r->EventKind = kKindOneWinner;
  r->FirstBoard = static_cast<uint8_t>(first);
  r->LastBoard = static_cast<uint8_t>(first + boards - 1);
  r->PlayerCount = static_cast<int16_t>(4 * lines);
  for (int b = first; b < first + boards; ++b) {
    r->BoardRows[b] = static_cast<int16_t>(lines);
    for (int row = 1; row <= lines; ++row) {
      TravellerRow& t = r->Travellers[b][row];
      t.North = static_cast<uint8_t>(row);
      t.South = static_cast<uint8_t>(row + lines);
      t.East = static_cast<uint8_t>(row + 2 * lines);
      t.West = static_cast<uint8_t>(row + 3 * lines);
      t.Score = kScoreNoResult;
    }
  }
  return r;
}

void FillBox(WeightedBox& box, std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < 15) {
    size_t comma = text.find(',', start);
    parts.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  parts.resize(15);
  for (int k = 1; k <= 5; ++k) box.Lines[k] = {parts[3 * k - 3], parts[3 * k - 2], parts[3 * k - 1]};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::FuzzHome& home = fuzz::FuzzHome::Open();
  (void)home;
  fuzz::Input in(data, size);
  const uint8_t flags = in.Byte();
  const int boards = 1 + in.Byte() % kMaxBoards;
  const int first = 1 + in.Byte() % (kMaxBoards - boards + 1);
  const int lines = 1 + in.Byte() % kMaxRows;
  ScoreEntryOptions options;
  options.OmitLastZero = flags & 1;
  options.OmitVulCheck = flags & 2;
  options.UStyle = flags & 4;
  options.NSOrder = flags & 8;
  options.Scoring = (flags >> 4) & 7;
  auto section = Section(first, boards, lines);
  section->Scoring = static_cast<uint8_t>(options.Scoring);
  ScoreEntryState state;
  WeightedBox box;

  std::string_view rest = in.rest();
  int board = first;
  for (int entries = 0; !rest.empty() && entries < 32; ++entries) {
    size_t nl = rest.find('\n');
    std::string_view entry = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    if (entry.size() < 2) continue;
    // Two bytes choose the board and line, within the section as the screen shows it.
    board = first + static_cast<uint8_t>(entry[0]) % boards;
    const int line = 1 + static_cast<uint8_t>(entry[1]) % lines;
    entry.remove_prefix(2);
    const size_t bar = entry.find('|');
    if (bar != std::string_view::npos) {
      FillBox(box, entry.substr(bar + 1));
      entry = entry.substr(0, bar);
    }
    // The keys as typed into the entry cell, then the entry itself.
    std::string cell;
    for (char key : entry) {
      KeyOutcome k = ScoreKeyPress(cell, key, section->Travellers[board][1].Score);
      cell = k.Handled ? k.Cell : cell + key;
    }
    EntryOutcome out = EnterScore(*section, board, line, entry, options, state, box);
    fuzz::Check(out.Board == 0 || (out.Board >= first && out.Board < first + boards), "moved to a board off the section");
    const std::string damage = CheckEventRecord(*section);
    fuzz::Check(damage.empty(), "an entry damaged the record: " + damage);
  }

  for (int row = 1; row <= lines; ++row) {
    ScoreColumns(section->Travellers[board][row].Score);
    ContractColumn(section->Travellers[board][row]);
  }
  NextUnscoredBoard(*section, board);
  ScoringView view;
  view.Options = ScoringOptionsOf(*section);
  view.Sections.push_back({1, section.get()});
  auto tables = std::make_unique<MatchPointTables>();
  SetMatchPoints(view, board, *tables);
  return 0;
}
