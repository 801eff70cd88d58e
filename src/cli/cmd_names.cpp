// names N [--section S] [--set P=TEXT ...] [--import FILE]
#include <algorithm>
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "settings/modSettings.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"

namespace marvolt::cli {
namespace {

int Names(CliContext& c) {
  std::string sectionText, importFile;
  int section = 1;
  if (c.TakeOption("--section", sectionText) && !ParseInt(sectionText, section)) return kUsage;
  bool import = c.TakeOption("--import", importFile);
  std::vector<std::pair<int, std::string>> sets;
  std::string set;
  while (c.TakeOption("--set", set)) {
    auto eq = set.find('=');
    int p;
    if (eq == std::string::npos || !ParseInt(set.substr(0, eq), p)) return kUsage;
    sets.emplace_back(p, set.substr(eq + 1));
  }
  int n;
  if (c.args.size() != 1 || !ParseInt(c.args[0], n) || n < 1 || n > kMaxEvents) return kUsage;
  if (!LoadEvent(n)) return kError;
  // A free slot has no sections.
  const std::vector<SectionRef> sections = Events(n).EventNo != 0 ? SessionSections(n) : std::vector<SectionRef>{};
  if (section < 1 || section > static_cast<int>(sections.size())) {
    MsgBox("Event " + std::to_string(n) + " has no section " + std::to_string(section), Buttons::OK, Icon::Warning);
    return kError;
  }
  const int s = sections[static_cast<std::size_t>(section - 1)].EventNo;
  EventRecord& r = Events(s);
  int players = std::min<int>(r.PlayerCount, kMaxPlayers);
  if (import && players == 0) {
    MsgBox("Event " + std::to_string(s) + " has no players to name", Buttons::OK, Icon::Warning);
    return kError;
  }
  if (!sets.empty() || import) {
    std::vector<NameCell> cells;
    for (int p = 1; p <= players; ++p) {
      std::string shown = DecodeNumber(r.PlayerNames[p]);
      cells.push_back({shown, r.PlayerNames[p], shown});
    }
    bool properCase = ReadSettingBool("QRN", "Names", "chkConvertPC");
    if (import && ImportNames(cells, importFile, properCase) == 0 && players > 0) return kError;
    for (const auto& [p, text] : sets) {
      if (p < 1 || p > players) {
        MsgBox("Event " + std::to_string(s) + " has no player " + std::to_string(p), Buttons::OK, Icon::Warning);
        return kError;
      }
      if (std::string tooLong = NameTooLong(text); !tooLong.empty()) {
        MsgBox(tooLong, Buttons::OK, Icon::Warning);
        return kError;
      }
      DecodedName d = DecodeName(text, properCase, true);
      cells[static_cast<std::size_t>(p - 1)] = {d.shown, d.storeValue.value_or(""), d.shown};
    }
    std::vector<std::string> shown;
    for (const auto& cell : cells) shown.push_back(cell.shown);
    if (!ConfirmNoDuplicates(shown)) return kError;
    std::vector<std::string> names(r.PlayerNames.begin(), r.PlayerNames.end());
    StoreNames(names, cells);
    std::copy(names.begin(), names.end(), r.PlayerNames.begin());
    // As the names screen's OK: a linked multisession event's later sessions follow session 1.
    if (!SaveNames(n)) return kError;
  }
  std::cout << "Player,Name\n";
  for (int p = 1; p <= players; ++p) std::cout << p << ',' << CsvField(DecodeNumber(r.PlayerNames[p])) << '\n';
  return kOK;
}

CliRegistrar r1({"names"}, "names N [--section S] [--set P=TEXT ...] [--import FILE.csv]", Names);

}  // namespace
}  // namespace marvolt::cli
