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

// Every option is taken first, then the event number. Names are stored only when --set or --import
// is given, and the player list is printed in either case.
int Names(CliContext& c) {
  std::string sectionText, importFile;
  int section = 1;
  const bool hasSection = c.TakeOption("--section", sectionText);
  const bool allowUnknown = c.TakeFlag("--allow-unknown");
  bool import = c.TakeOption("--import", importFile);
  std::vector<std::pair<int, std::string>> sets;
  std::string set;
  // Each --set value is split at its first '=', so TEXT may itself contain '='. P is only checked
  // as an integer here; its range is checked once the section's player count is known.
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
  // For a free slot, section becomes -1, so a --section given there always fails the check below.
  // Without --section, the first section is used.
  if (hasSection) section = Events(n).EventNo != 0 ? SectionArg(n, 1, sectionText) : -1;
  if (section < 1 || section > static_cast<int>(sections.size())) {
    // The message repeats the --section text as typed, or the default number when none was given.
    if (hasSection) {
      MsgBox("Event " + std::to_string(n) + " has no section " + sectionText, Buttons::OK, Icon::Warning);
      return kError;
    }
    MsgBox("Event " + std::to_string(n) + " has no section " + std::to_string(section), Buttons::OK, Icon::Warning);
    return kError;
  }
  // The section entry holds the EventNo of its own record. r refers into Events, so the names
  // stored below change that loaded record.
  const int s = sections[static_cast<std::size_t>(section - 1)].EventNo;
  EventRecord& r = Events(s);
  // The player count is clamped to kMaxPlayers, and that bounds both the cells and the printed
  // list.
  int players = std::min<int>(r.PlayerCount, kMaxPlayers);
  if (import && players == 0) {
    MsgBox("Event " + std::to_string(s) + " has no players to name", Buttons::OK, Icon::Warning);
    return kError;
  }
  if (!sets.empty() || import) {
    std::vector<NameCell> cells;
    // PlayerNames is read from index 1, and cell p-1 belongs to player p.
    for (int p = 1; p <= players; ++p) {
      std::string shown = DecodeNumber(r.PlayerNames[p]);
      cells.push_back({shown, r.PlayerNames[p], shown});
    }
    bool properCase = ReadSettingBool("QRN", "Names", "chkConvertPC");
    // Import runs before the --set values, so a --set for the same player overrides the imported
    // name. A later --set for one player replaces an earlier one.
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
      // A number the player database does not know would be stored as "99...???".
      const std::string typed = TrimSpaces(text);
      if (!allowUnknown && !typed.empty() && std::all_of(typed.begin(), typed.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) && d.shown.size() >= 6 &&
          d.shown.compare(d.shown.size() - 6, 6, "...???") == 0) {
        MsgBox("Player ID " + typed + " is not in the player database (add --allow-unknown to store it as typed)",
               Buttons::OK, Icon::Warning);
        return kError;
      }
      // When the decoder gives no stored value, the empty string is stored.
      cells[static_cast<std::size_t>(p - 1)] = {d.shown, d.storeValue.value_or(""), d.shown};
    }
    std::vector<std::string> shown;
    for (const auto& cell : cells) shown.push_back(cell.shown);
    // The duplicate check covers every player's shown name, not only the ones changed.
    if (!ConfirmNoDuplicates(shown)) return kError;
    // The names are copied out, passed through StoreNames, and copied back over PlayerNames from
    // its start.
    std::vector<std::string> names(r.PlayerNames.begin(), r.PlayerNames.end());
    StoreNames(names, cells);
    std::copy(names.begin(), names.end(), r.PlayerNames.begin());
    // As the names screen's OK: a linked multisession event's later sessions follow session 1.
    if (!SaveNames(n)) return kError;
  }
  // The list is printed after any store, and also when nothing was changed.
  std::cout << "Player,Name\n";
  for (int p = 1; p <= players; ++p) std::cout << p << ',' << CsvField(DecodeNumber(r.PlayerNames[p])) << '\n';
  return kOK;
}

CliRegistrar r1({"names"}, "names N [--section S] [--set P=TEXT ...] [--allow-unknown] [--import FILE.csv]", Names,
                "Prints the players of a section (Player,Name) after storing any names given.\n"
                "\n"
                "  --section S      the section, by letter/name (A) or place (1); default the first\n"
                "  --set P=TEXT     player number P of the section gets TEXT: a name (\"Ann Smith\"), a\n"
                "                   player ID of the player database (3=12), or a national number;\n"
                "                   repeat for more players\n"
                "  --allow-unknown  store a number the player database does not hold (else refused)\n"
                "  --import FILE    names from a CSV file, one per player in order\n"
                "\n"
                "Names entered for session 1 of a linked multisession event are carried to later sessions.\n"
                "\n"
                "Example:\n"
                "  marvolt-cli names 1 --section A --set 1=\"Ann Smith\" --set 2=17\n");

}  // namespace
}  // namespace marvolt::cli
