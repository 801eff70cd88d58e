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

// Six whole numbers separated by commas.
bool ParseRow(const std::string& text, LinkRowValues& row) {
  std::vector<int> v;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    int x = 0;
    if (!ParseInt(Trim(part), x) || x < 0 || x > 255) return false;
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

int RunLinks(CliContext& c) {
  std::string text;
  int s = 1;
  if (c.TakeOption("--session", text) && !ParseInt(text, s)) return kUsage;
  std::vector<LinkRowValues> rows;
  bool added = false;
  while (c.TakeOption("--add", text)) {
    LinkRowValues row;
    if (!ParseRow(text, row)) {
      std::cerr << "Expected six numbers SEC,FROM,TO,NEXTSEC,NEXTFROM,NEXTTO: " << text << '\n';
      return kUsage;
    }
    rows.push_back(row);
    added = true;
  }
  const bool save = c.TakeFlag("--save"), keep = c.TakeFlag("--keep-same"), show = c.TakeFlag("--show");
  int n = 0;
  if (c.args.size() != 1 || !ParseInt(c.args[0], n) || n < 1 || n > kMaxEvents || (added && !save) ||
      static_cast<int>(rows.size()) > kMaxLinkRows)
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
    if (!SaveLineMovement(s, rows).empty()) code = kError;
  }
  // Kept positions reach the file as the screen's "Return" stores them.
  if (keep && KeepSameLinePositions() && !ReturnFromLinks()) code = kError;
  PrintRows(s);
  PrintLinked(sessions);
  if (show) {
    ReportWriter w(kFileTypeText, ReportsFolder() / "Links.txt");
    DisplayLinks(w);
    std::cout << w.content();
  }
  return code;
}

CliRegistrar r1({"links"},
                "links N [--session S] [--add \"SEC,FROM,TO,NEXTSEC,NEXTFROM,NEXTTO\" ... --save] [--keep-same] [--show]",
                RunLinks);

}  // namespace
}  // namespace marvolt::cli
