// missing N [--session S]: the traveller lines still without a result, so the director sees what
// is left before ranking.
#include <algorithm>
#include <iostream>
#include <tuple>

#include "cli/Command.h"
#include "platform/text.h"
#include "scoring/modMatchPoints.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

// Options are taken before the argument count is checked, so only the event number should be left
// in args when the check runs.
int Run(CliContext& c) {
  std::string sessionText;
  const bool hasSession = c.TakeOption("--session", sessionText);
  // When --session is absent, session stays 0, and the loop below reads 0 as every session.
  int n = 0, session = 0;
  if (c.args.size() != 1) return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  if (hasSession)
    if (int rc = SessionArg(n, sessionText, true, session); rc != kOK) return rc;

  std::cout << "Section,Round,Table,Board,NS,EW\n";
  int missing = 0;
  // Each component of event N is walked in turn, and a component from another session is skipped
  // when a session was given.
  for (int e : AllComponents(n)) {
    const EventRecord& r = Events(e);
    if (session != 0 && r.SessionNo != session) continue;
    // By round, then table, then board: the order the director walks the room in.
    struct Line {
      int round, table, board;
      const TravellerRow* row;
    };
    std::vector<Line> lines;
    // The board range is clamped to 1..kMaxBoards, so a record whose LastBoard is beyond
    // kMaxBoards is only walked up to kMaxBoards, and an empty range gives no lines.
    for (int b = std::max<int>(r.FirstBoard, 1); b <= std::min<int>(r.LastBoard, kMaxBoards); ++b) {
      const std::vector<LinePlace> places = LinePlaces(r, b);
      // Row indexes start at 1. The same index picks the traveller row and its place, so places[0]
      // is never read.
      for (int row = 1; row < static_cast<int>(places.size()); ++row) {
        const TravellerRow& t = r.Travellers[b][row];
        // Only rows still holding kScoreNoResult are kept; a row with any score is left out.
        if (t.Score != kScoreNoResult) continue;
        const LinePlace& p = places[static_cast<std::size_t>(row)];
        lines.push_back({p.Round, p.Table, b, &t});
      }
    }
    // The sort is stable, so rows with equal round, table and board keep the order they were
    // collected in.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
      return std::tie(a.round, a.table, a.board) < std::tie(b.round, b.table, b.board);
    });
    for (const Line& l : lines)
      std::cout << CsvField(TrimSpaces(r.SectionName)) << ',' << l.round << ',' << l.table << ',' << l.board << ','
                << int(l.row->North) << '-' << int(l.row->South) << ',' << int(l.row->East) << '-'
                << int(l.row->West) << '\n';
    // The count builds up over every component printed, and it feeds the summary on standard
    // error.
    missing += static_cast<int>(lines.size());
  }
  // Standard output is flushed first, so the CSV is complete before the count appears when both
  // streams go to one terminal.
  std::cout.flush();
  std::cerr << (missing == 0 ? "Every line has a result" : std::to_string(missing) + " lines without a result")
            << '\n';
  return kOK;
}

CliRegistrar reg({"missing"}, "missing N [--session S]", Run,
                 "Lists the traveller lines of event N that still have no result, one CSV row each:\n"
                 "Section,Round,Table,Board,NS,EW (NS and EW are the players, North-South and East-West).\n"
                 "A count follows on standard error.\n"
                 "\n"
                 "  --session S   the session as the event list shows it, 0 or all for every session\n"
                 "                (the default)\n"
                 "\n"
                 "Example:\n"
                 "  marvolt-cli missing 1 --session 1\n");

}  // namespace
}  // namespace marvolt::cli
