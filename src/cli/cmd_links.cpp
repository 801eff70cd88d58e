// links N [--session S] [--add "SEC,FROM,TO,NEXTSEC,NEXTFROM,NEXTTO" ... --save] [--keep-same] [--show]:
// the line movement of a multisession event.
#include <iostream>
#include <sstream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "reports/ReportWriter.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"

namespace marvolt::cli {
namespace {

// Six values separated by commas: the sections by letter/name or position (of session s and of
// session s + 1), the players as whole numbers.
bool ParseRow(int n, int s, const std::string& text, LinkRowValues& row) {
  std::vector<int> v;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    int x = 0;
    const std::size_t field = v.size();
    if (field == 0 || field == 3)
      x = SectionArg(n, field == 0 ? s : s + 1, Trim(part));
    else if (!ParseInt(Trim(part), x))
      return false;
    if (x < 0 || x > 255) return false;
    v.push_back(x);
  }
  if (v.size() != 6) return false;
  row = {v[0], v[1], v[2], v[3], v[4], v[5]};
  return true;
}

void PrintRows(int s) {
  std::cout << "Row,Section,FromPlayer,ToPlayer,NextSection,NextFromPlayer,NextToPlayer\n";
  const int f = FirstSecRec(s);
  if (f == 0) return;
  for (int h = 1; h <= kMaxLinkRows; ++h) {
    const LinkRow& r = Events(f).LinkRows[h];
    if (r.Section == 0) continue;
    std::cout << h << ',' << int(r.Section) << ',' << int(r.FromPlayer) << ',' << int(r.ToPlayer) << ','
              << int(r.NextSection) << ',' << int(r.NextFromPlayer) << ',' << int(r.NextToPlayer) << '\n';
  }
}

void PrintLinked(int sessions) {
  std::cout << "Session,NextSession,LinkSaved\n";
  for (int s = 1; s < sessions; ++s) {
    const int f = FirstSecRec(s);
    std::cout << s << ',' << s + 1 << ',' << (f != 0 && Events(f).LinkSaved ? 1 : 0) << '\n';
  }
  std::cout << "Linked=" << (Linked() ? 1 : 0) << '\n';
}

// What the screen's "Return" leaves: a fully linked event marked linked, with session 1's names
// carried to the later sessions; an incomplete one marked not linked (the command line does not
// ask whether to leave, there is no screen to stay on). The control event is saved either way.
bool LeaveLinks(int n) {
  if (Linked()) return ReturnFromLinks();
  Events(n).LinkSaved = false;
  return BackupEvent(n);
}

int RunLinks(CliContext& c) {
  std::string text;
  int s = 1;
  if (c.TakeOption("--session", text) && !ParseInt(text, s)) return kUsage;
  std::vector<std::string> rowTexts;
  while (c.TakeOption("--add", text)) rowTexts.push_back(text);
  const bool added = !rowTexts.empty();
  std::vector<LinkRowValues> rows;
  const bool save = c.TakeFlag("--save"), keep = c.TakeFlag("--keep-same"), show = c.TakeFlag("--show");
  int n = 0;
  if (c.args.size() != 1 || !ParseInt(c.args[0], n) || n < 1 || n > kMaxEvents || (added && !save) ||
      static_cast<int>(rowTexts.size()) > kMaxLinkRows)
    return kUsage;
  if (!LoadEvent(n)) return kError;
  if (Events(n).EventKind != kKindMultiSession) {
    MsgBox("Event " + std::to_string(n) + " is not a MultiSession event");
    return kError;
  }
  const int sessions = Events(n).SessionCount;
  if (s < 1 || s >= sessions) {
    MsgBox("From Session must be 1 to " + std::to_string(sessions - 1));
    return kError;
  }
  for (const std::string& rowText : rowTexts) {
    LinkRowValues row;
    if (!ParseRow(n, s, rowText, row)) {
      std::cerr << "Expected SEC,FROM,TO,NEXTSEC,NEXTFROM,NEXTTO (sections by letter or number, players by "
                   "number): "
                << rowText << '\n';
      return kUsage;
    }
    rows.push_back(row);
  }
  int code = kOK;
  if (save) {
    // Without --add the list holds what the screen would show: the saved rows, if any.
    const int f = FirstSecRec(s);
    if (!added && f != 0 && Events(f).LinkSaved)
      for (int h = 1; h <= kMaxLinkRows; ++h) {
        const LinkRow& r = Events(f).LinkRows[h];
        if (r.Section != 0)
          rows.push_back({r.Section, r.FromPlayer, r.ToPlayer, r.NextSection, r.NextFromPlayer, r.NextToPlayer});
      }
    if (!SaveLineMovement(s, rows).empty() || !LeaveLinks(n)) code = kError;
  }
  // Kept positions reach the file as the screen's "Return" stores them.
  if (keep && KeepSameLinePositions() && !LeaveLinks(n)) code = kError;
  PrintRows(s);
  PrintLinked(sessions);
  if (show) {
    ReportWriter w(kFileTypeText, ReportsFolder() / "Links.txt");
    DisplayLinks(w);
    std::cout << TerminalText(w.content());
  }
  return code;
}

CliRegistrar r1({"links"},
                "links N [--session S] [--add \"SEC,FROM,TO,NEXTSEC,NEXTFROM,NEXTTO\" ... --save] [--keep-same] [--show]",
                RunLinks,
                "The line movement of multisession event N: where each player of session S sits in session S+1.\n"
                "Prints the saved rows of session S and which sessions are linked.\n"
                "\n"
                "  --session S   the session the players move from (1 to sessions - 1; default 1)\n"
                "  --add ROW     a row SEC,FROM,TO,NEXTSEC,NEXTFROM,NEXTTO: players FROM..TO of section SEC\n"
                "                of session S move to players NEXTFROM..NEXTTO of section NEXTSEC of the\n"
                "                next session; sections by letter (A) or position (1); repeat for more\n"
                "  --save        store the rows (with --add: these rows; without: the saved ones again),\n"
                "                check them, and leave the event as the links screen's Return does: once\n"
                "                every session is linked, session 1's names are copied to the later ones\n"
                "  --keep-same   every player keeps the same section and number in every session; asks\n"
                "                first, as it overwrites the later sessions' names (add --yes to answer)\n"
                "  --show        print the links list\n"
                "\n"
                "Examples:\n"
                "  marvolt-cli links 3 --session 1 --add A,1,28,A,1,28 --save\n"
                "  marvolt-cli --yes links 3 --keep-same\n");

}  // namespace
}  // namespace marvolt::cli
