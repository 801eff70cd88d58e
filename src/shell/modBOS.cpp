/*
 * Turns launch words of the form event=, session= and bos= into the shared BOSState, then opens or
 * creates the named event at start-up. BOSInitialise resets BOS(), checks the three keys and their
 * values, and makes sure the folder for reports exists under the bos folder. Only when all of that
 * succeeds does it set BOSMode and the reports folder. Most refusals still return Continue with
 * BOS mode off; only a No to the missing-parameter prompt ends the program. BOSStart reads the
 * state BOSInitialise left. It finds the slot whose trimmed name matches BOSEvent regardless of
 * case, or creates one, and tells start-up which screen to show.
 */
#include "shell/modBOS.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/system.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "platform/text.h"

namespace marvolt {

namespace fs = std::filesystem;

// One process-wide state, created on first use; BOSInitialise replaces it whole and BOSStart reads
// it.
BOSState& BOS() {
  static BOSState s;
  return s;
}

namespace {

// Shown when the keys are malformed or the bos value is empty; Yes (not the default) carries on
// without BOS mode, and No ends the program.
const char* const kMissing = "Warning: Missing Parameter (one of Event=,Session=,Bos=).  Continue?";

}  // namespace

BOSInit BOSInitialise(const std::vector<std::string>& args) {
  // Reset first, so a refused launch leaves BOSMode false rather than the state of an earlier
  // call.
  BOS() = BOSState{};
  std::string line;
  // The words are rejoined with single spaces, so a value split across words, such as an event
  // name with a space, is read back up to the next key.
  for (const auto& a : args) line += (line.empty() ? "" : " ") + a;
  // No launch words at all is an ordinary start, not an error.
  if (Trim(line).empty()) return BOSInit::Continue;

  // Keys are found without regard to case; the values keep theirs (folder names are
  // case-sensitive here).
  const std::string lower = Lower(line);
  // The order here gives the key index used by the switch below: 0 event, 1 session, 2 bos.
  static const char* const keys[] = {"event=", "session=", "bos="};
  std::vector<std::pair<std::size_t, int>> marks;  // position, key index
  for (int k = 0; k < 3; ++k)
    for (std::size_t pos = lower.find(keys[k]); pos != std::string::npos; pos = lower.find(keys[k], pos + 1)) {
      // "session=" contains no other key, but "bos=" must not be found inside a value such as
      // "event=jumbos=" - a key starts the line or follows a space.
      if (pos == 0 || line[pos - 1] == ' ') marks.emplace_back(pos, k);
    }
  // Sorting by position puts the keys in the order they appear, so each value runs from the end of
  // its key to the start of the next. For example, "event=Club Night session=3 bos=X" gives the
  // event "Club Night".
  std::sort(marks.begin(), marks.end());
  std::array<int, 3> seen{};
  for (auto& m : marks) ++seen[static_cast<std::size_t>(m.second)];
  // Each key must appear once: a repeated key or a missing one fails here before any value is
  // read.
  bool exactlyThree = marks.size() == 3 && seen[0] == 1 && seen[1] == 1 && seen[2] == 1;
  // Text before the first key, as in "x event=...", also counts as malformed.
  bool nothingBefore = !marks.empty() && Trim(line.substr(0, marks[0].first)).empty();
  if (!exactlyThree || !nothingBefore) {
    return MsgBox(kMissing, Buttons::YesNo, Icon::Warning, Answer::No) == Answer::Yes ? BOSInit::Continue
                                                                                      : BOSInit::EndProgram;
  }

  BOSState s;
  std::string bosFolder;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    std::size_t start = marks[i].first + std::string(keys[marks[i].second]).size();
    std::size_t end = i + 1 < marks.size() ? marks[i + 1].first : line.size();
    std::string value = Trim(line.substr(start, end - start));
    switch (marks[i].second) {
      case 0: s.BOSEvent = value; break;
      case 1: {
        // Digits only: a sign, a decimal point or a space inside ("3 4") is refused.
        if (value.empty() || !std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); })) {
          MsgBox("NonNumeric Session specified?");
          return BOSInit::Continue;
        }
        int n = 999;  // more than three digits is out of range however it reads
        // Only up to three digits are parsed, so "0048" keeps 999 and is refused below, while
        // "048" reads as 48.
        if (value.size() <= 3) ParseWholeNumber(value, n);
        if (n < 1 || n > 48) {
          MsgBox("Session must be a number from 1 to 48");
          return BOSInit::Continue;
        }
        s.BOSSession = n;
        break;
      }
      case 2: bosFolder = value; break;
    }
  }
  // The event name becomes a folder name and a file name.
  bool badName = s.BOSEvent.empty() || s.BOSEvent.find('/') != std::string::npos ||
                 s.BOSEvent.find('\\') != std::string::npos || s.BOSEvent.find("..") != std::string::npos ||
                 std::any_of(s.BOSEvent.begin(), s.BOSEvent.end(), [](unsigned char c) { return c < 32 || c == 127; });
  if (badName) {
    MsgBox("Invalid event name \"" + s.BOSEvent + "\": it may not be empty or contain /, \\, .. or control characters");
    return BOSInit::Continue;
  }
  // size() counts bytes, so a name with multi-byte characters reaches the limit sooner.
  if (s.BOSEvent.size() > 40) {
    MsgBox("Invalid event name \"" + s.BOSEvent + "\": an event name has at most 40 characters");
    return BOSInit::Continue;
  }
  // Reached only when bos= had nothing after trimming; the key itself was already checked.
  if (bosFolder.empty()) {
    return MsgBox(kMissing, Buttons::YesNo, Icon::Warning, Answer::No) == Answer::Yes ? BOSInit::Continue
                                                                                      : BOSInit::EndProgram;
  }
  s.BOSName = bosFolder;
  // Reports go to the bos folder, then the event name, then Data.
  fs::path data = s.BOSName / s.BOSEvent / "Data";
  std::error_code ec;
  // With the error_code overload an unreadable path reports false instead of throwing, so it leads
  // to the create prompt.
  if (!fs::is_directory(data, ec)) {
    if (MsgBox("Folder " + data.string() + " does not exist - Create it now ?", Buttons::YesNo, Icon::Question,
               Answer::No) != Answer::Yes)
      return BOSInit::Continue;  // without its folder there is nowhere to keep the reports
    bool made = Guarded("BOSInitialise", "modBOS", Where::Module, [&] { MakeFolders(data); });
    // When Guarded reports that creating the folders failed, BOS mode stays off.
    if (!made) return BOSInit::Continue;
  }
  // The state is published only after every check has passed and the folder exists; then reports
  // are pointed at it.
  s.BOSMode = true;
  BOS() = s;
  SetReportsFolder(data);
  return BOSInit::Continue;
}

BOSNext BOSStart() {
  BOSState& s = BOS();
  int found = 0;
  int slots = 0;
  std::vector<int> damaged;
  // Records are indexed by slot from 1. A failed read sends start-up to the main menu.
  bool read = Guarded("BOSStart", "modBOS", Where::Module, [&] {
    auto records = Store().ReadAllRecords(slots, damaged);
    // The loop stops at the first match, so the lowest slot with a matching name wins.
    for (int n = 1; n <= slots && !found; ++n) {
      const EventRecord& r = records[static_cast<std::size_t>(n)];
      // A free slot has EventNo 0 and is skipped.
      if (r.EventNo == 0) continue;
      std::string name = Trim(r.EventName);
      if (Lower(name) == Lower(s.BOSEvent)) found = n;
    }
  });
  if (!read) return BOSNext::MainMenu;
  int n = 0;
  if (found) {
    int m = 0;
    // When the match is a component of another event, that event m is opened instead.
    n = MultiPart(found, m) ? m : found;
    if (!LoadNewEvent(n)) return BOSNext::MainMenu;
    MsgBox("Retrieved BOS Event");
  } else {
    if (!CreateEvent(n)) {
      MsgBox("Unable to create BOS Event - Scorer Event list is probably full?");
      return BOSNext::MainMenu;
    }
    // CreateEvent filled the slot with the saved defaults; the launch's name and session and fixed
    // club and section now replace them.
    EventRecord& r = Events(n);
    r.ClubName = "BOS User";
    r.EventName = s.BOSEvent;
    r.EventDate = EventDateText(sys().Now());
    r.SessionNo = static_cast<int16_t>(s.BOSSession);
    r.SectionName = "Red";
    // The new event is saved before its headers are set; if the save fails, start-up shows the
    // main menu.
    if (!BackupEvent(n)) return BOSNext::MainMenu;
    SetEventHeaders(n);
    MsgBox("New BOS Event created in Scorer");
  }
  const EventRecord& r = Events(n);
  EventTitle() = "Event " + std::to_string(n) + ": " + Trim(r.ClubName) + " " + Trim(r.EventName) + " " +
                 Trim(r.EventDate);
  // An event still of kind kKindNew, as every newly created one is, goes to the details screen;
  // any other goes to the event menu.
  return r.EventKind == kKindNew ? BOSNext::EventDetails : BOSNext::EventMenu;
}

}  // namespace marvolt
