// board N B [--session S]: match-points board B of event N and prints every line's values, the
// board's top, datums and field size, and its frequency table, as CSV.
#include <cstdio>
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "scoring/Rounding.h"
#include "scoring/modMatchPoints.h"
#include "shell/modEvents.h"
#include "platform/text.h"

namespace marvolt::cli {
namespace {

std::string Fixed4(float v) {
  char buf[64];
  // Rounding half away from zero first leaves printf only trailing digits to format, so ties come
  // out the same on every library.
  std::snprintf(buf, sizeof buf, "%.4f", RoundHalfAwaySingle(v, 4));
  std::string s = buf;
  // A negative value that rounds to zero would otherwise print as -0.0000.
  return s == "-0.0000" ? "0.0000" : s;
}

int Run(CliContext& c) {
  std::string sessionText;
  const bool hasSession = c.TakeOption("--session", sessionText);
  int n = 0, b = 0, session = 0;
  if (c.args.size() != 2 || !ParseInt(c.args[1], b) || b < 1 || b > kMaxBoards) return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;
  // Without --session a multisession event is scored as session 1 and any other event as session
  // 0.
  if (hasSession) {
    if (int rc = SessionArg(n, sessionText, false, session); rc != kOK) return rc;
  } else if (Events(n).EventKind == kKindMultiSession) {
    session = 1;
  }
  ScoringView view = EventView(n, session);
  MatchPointTables& t = MatchPoints();
  // The tables are printed even when SetMatchPoints fails; the failure only turns the exit code
  // into 1 at the end.
  bool ok = SetMatchPoints(view, b, t);

  std::cout << "Section,Row,N,S,E,W,Score,NS,EW\n";
  for (const SectionRef& sec : view.Sections) {
    const EventRecord& r = *sec.Record;
    for (int row = 1; row <= BoardLineCount(r, b); ++row) {
      const TravellerRow& line = r.Travellers[b][row];
      LineValue v = t.LineResults(sec.EventNo, b, row);
      std::cout << CsvField(TrimSpaces(r.SectionName)) << ',' << row << ',' << int(line.North) << ',' << int(line.South) << ','
                << int(line.East) << ',' << int(line.West) << ',' << line.Score << ',' << Fixed4(v.NS) << ','
                << Fixed4(v.EW) << '\n';
    }
  }
  // Three CSV blocks, each with its own heading and separated by blank lines: the lines, the board
  // summary, then the frequency table.
  std::cout << "\nTop,Datum,DatumEW,FieldSize\n"
            << t.BoardTop(b) << ',' << t.BoardDatum(b) << ',' << t.BoardDatumEW(b) << ',' << t.FieldSize << '\n';
  std::cout << "\nScore,Weight,NSResult,EWResult,Count\n";
  for (const FreqRow& row : t.FreqTable(b))
    std::cout << static_cast<long>(row.Score) << ',' << Fixed4(row.Weight) << ',' << Fixed4(row.NSResult) << ','
              << Fixed4(row.EWResult) << ',' << Fixed4(row.Count) << '\n';
  return ok ? kOK : kError;
}

CliRegistrar reg({"board"}, "board N B [--session S]", Run);

}  // namespace
}  // namespace marvolt::cli
