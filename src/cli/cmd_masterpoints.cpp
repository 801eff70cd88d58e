// masterpoints N: the masterpoint awards of event N as ranked (the whole field; each direction of
// a four-winner event on its own), one CSV row per competitor, or the reason it gets none.
// masterpoints scale --code C --tables T --boards B [--winners 1|4] [--type K]: the awards of a
// field of T full tables playing B boards under scale C, as the scale screen prints them.
#include <algorithm>
#include <cstdio>
#include <iostream>

#include "cli/Command.h"
#include "masterpoints/modMPScaleForm.h"
#include "masterpoints/modMasterpoints.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "scoring/Rounding.h"
#include "scoring/modTotals.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

std::string Fixed2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", RoundHalfAway(v, 2));
  return buf;
}

// Fail shows the message as a warning and returns kError, so callers can write return Fail(...).
int Fail(const std::string& message) {
  MsgBox(message, Buttons::OK, Icon::Warning);
  return kError;
}

int RunAwards(CliContext& c) {
  int n = 0;
  if (c.args.size() != 1) return kUsage;
  if (int rc = ReportEventArg(c.args[0], n); rc != kOK) return rc;

  // The totals are built first, then ranked over players 1..PlayerCount, then given awards over
  // the same range. GetRanks works on t before GetMasterpoints reads it.
  EventTotals t = GetTotals(n, 0, 0, false);
  GetRanks(t, 1, t.PlayerCount, false);
  const MasterpointAwards a = GetMasterpoints(n, t, 1, t.PlayerCount, kMPKindRanks);
  // When no awards are computed, nothing goes to standard output; the reason was shown earlier as
  // a message.
  if (!a.Computed) return kError;  // the reason has been shown
  // Notes go to standard error and the CSV is still printed, so a warning does not change the exit
  // code.
  for (const std::string& note : a.Notes) std::cerr << note << '\n';

  // The Stratum column appears in both the header and each row only when the awards are
  // stratified, so every line has the same column count.
  std::cout << "Position,Index,Section,Player,Name,Rank,Local,Green" << (a.Stratified ? ",Stratum" : "") << '\n';
  for (int pos = 1; pos <= a.size(); ++pos) {
    const PlayerAward& p = a.Position(pos);
    // p.Player is the index into t's per-player arrays for section, player number and name.
    const std::size_t j = static_cast<std::size_t>(p.Player);
    std::cout << p.Position << ',' << p.Player << ',' << CsvField(t.Section[j]) << ',' << t.PlayerNo[j] << ','
              << CsvField(DecodeNumber(t.Names[j])) << ',' << p.Rank << ',' << p.Local << ',' << Fixed2(p.Green);
    if (a.Stratified) std::cout << ',' << p.Stratum;
    std::cout << '\n';
  }
  return kOK;
}

int RunScale(CliContext& c) {
  // --list takes no positionals. Entry 0 of MPScaleList is skipped. The name is the entry from its
  // third character on, trimmed; clamping with min keeps substr in range, so an entry shorter than
  // two characters gives an empty name.
  if (c.TakeFlag("--list")) {
    if (!c.args.empty()) return kUsage;
    std::cout << "Code,Name\n";
    for (int i = 1; i < static_cast<int>(MPScaleList().size()); ++i) {
      const std::string& entry = MPScaleList()[static_cast<std::size_t>(i)];
      std::cout << CsvField(MPScaleCode(i)) << ',' << CsvField(TrimSpaces(entry.substr(std::min<std::size_t>(entry.size(), 2))))
                << '\n';
    }
    return kOK;
  }
  // --winners defaults to 1 and --type to 0; --code, --tables and --boards have no defaults.
  std::string code, tablesText, boardsText, winnersText = "1", typeText = "0";
  if (!c.TakeOption("--code", code) || !c.TakeOption("--tables", tablesText) ||
      !c.TakeOption("--boards", boardsText))
    return kUsage;
  c.TakeOption("--winners", winnersText);
  c.TakeOption("--type", typeText);
  int tables = 0, boards = 0, winners = 0, type = 0;
  // The accepted ranges are tables 1-500, boards 0-999, winners 1 or 4 and type 0-4. Stray
  // positionals also give kUsage.
  if (!c.args.empty() || !ParseInt(tablesText, tables) || tables < 1 || tables > 500 ||
      !ParseInt(boardsText, boards) || boards < 0 || boards > 999 || !ParseInt(winnersText, winners) ||
      (winners != 1 && winners != 4) || !ParseInt(typeText, type) || type < 0 || type > 4)
    return kUsage;

  // A blank EventRecord carries only the scale fields, so no stored event is read or changed. The
  // code is trimmed and upper-cased, so " fa " becomes "FA".
  EventRecord details;
  details.MPScale = Upper(TrimSpaces(code));
  details.MPEventType = static_cast<uint8_t>(type);
  details.EventKind = winners == 1 ? kKindOneWinner : kKindFourWinner;
  details.OneWinnerOverride = winners == 1;
  std::vector<std::string> messages;
  const FlexTable table = ScaleAwardsFlex(details, "England", tables, boards, &messages);
  // Each message from ScaleAwardsFlex is shown as a warning, but the table is still printed.
  for (const std::string& m : messages) MsgBox(m, Buttons::OK, Icon::Warning);
  // A table of two rows or fewer counts as having no awards.
  if (table.Rows() <= 2) return Fail(kMsgNoAwardsSet);
  // Row 0 is not printed, and row 1 becomes the CSV header.
  for (int r = 1; r < table.Rows(); ++r) {
    for (int col = 0; col < table.Cols(); ++col) {
      std::string text = table.Text(r, col);
      // The screen's "Local Pts A" is "Local A" in the CSV header, one word a column.
      if (r == 1)
        if (const std::size_t pts = text.find(" Pts"); pts != std::string::npos) text.erase(pts, 4);
      // A comma comes before every column except the first, and each cell is passed through
      // CsvField.
      std::cout << (col ? "," : "") << CsvField(text);
    }
    std::cout << '\n';
  }
  return kOK;
}

// These registrars carry their own help text, so the help table in cmd_help.cpp has no entries for
// them.
CliRegistrar regAwards({"masterpoints"}, "masterpoints N", RunAwards,
                       "Prints the masterpoint awards of event N as ranked, one CSV row per player\n"
                       "(Position,Index,Section,Player,Name,Rank,Local,Green), or why there are none.\n"
                       "The scale is the event's (a new event takes FA, Club Individual; see\n"
                       "marvolt-cli masterpoints scale --list, and `event set N MPScale=CODE`).\n"
                       "\n"
                       "Example:\n"
                       "  marvolt-cli masterpoints 1\n");
CliRegistrar regScale({"masterpoints", "scale"},
                      "masterpoints scale --code C --tables T --boards B [--winners 1|4] [--type K]\n"
                      "       masterpoints scale --list",
                      RunScale,
                      "Prints the awards of a field of T full tables playing B boards under scale C, as the scale\n"
                      "screen shows them, or (--list) every scale code with its name (Code,Name).\n"
                      "\n"
                      "  --code C       the scale code: A-E, FA-FE (individual, one winner), QA-QE, AF-EF, SP, ZG\n"
                      "  --tables T     full tables, 1-500\n"
                      "  --boards B     boards played, 0-999\n"
                      "  --winners 1|4  one winner (the default) or four\n"
                      "  --type K       the type of event, 0-4\n"
                      "\n"
                      "Examples:\n"
                      "  marvolt-cli masterpoints scale --list\n"
                      "  marvolt-cli masterpoints scale --code FA --tables 7 --boards 36\n");

}  // namespace
}  // namespace marvolt::cli
