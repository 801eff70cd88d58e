// details N [--set Field=value ...]: the fields of the event-details screen.
#include <algorithm>
#include <iostream>

#include "cli/Command.h"
#include "platform/dialogs.h"
#include "settings/modSettings.h"
#include "setup/modEventDetails.h"
#include "shell/modEvents.h"
#include "platform/text.h"

namespace marvolt::cli {
namespace {

// Every value comes from the loaded event record except WebSite, which is read from the settings
// store. Text is trimmed and flags print as 1 or 0.
void Print(int n) {
  const EventRecord& r = Events(n);
  auto line = [](const char* name, const std::string& value) { std::cout << name << '=' << value << '\n'; };
  line("ClubName", TrimSpaces(r.ClubName));
  line("ClubNumber", TrimSpaces(r.ClubNumber));
  line("Country", TrimSpaces(r.Country));
  line("ContactName", TrimSpaces(r.ContactName));
  line("ContactPhone", TrimSpaces(r.ContactPhone));
  line("ContactEmail", TrimSpaces(r.ContactEmail));
  line("WebSite", ReadSetting("QRN", "Event Details", "WebSite"));
  line("EventName", TrimSpaces(r.EventName));
  line("EventDate", TrimSpaces(r.EventDate));
  line("EventCode", TrimSpaces(r.EventCode));
  line("P2PCharged", std::to_string(r.P2PCharged));
  line("SessionNo", std::to_string(r.SessionNo));
  line("SectionName", TrimSpaces(r.SectionName));
  line("Director", TrimSpaces(r.Director));
  line("Scorer", TrimSpaces(r.Scorer));
  line("Scoring", std::to_string(r.Scoring));
  line("ButlerDrops", std::to_string(r.ButlerDrops));
  line("SimpleMPs", r.SimpleMPs ? "1" : "0");
  line("OneWinnerOverride", r.OneWinnerOverride ? "1" : "0");
  line("InSection", r.InSection ? "1" : "0");
  line("BridgeWebsClub", TrimSpaces(r.BridgeWebsClub));
  // The password is shown as the screen shows it: one star per character.
  line("BridgeWebsCode", std::string(TrimSpaces(r.BridgeWebsCode).size(), '*'));
}

// An on/off field: any truth value but an empty one.
bool Flag(const std::string& v, bool& out) { return !Trim(v).empty() && ParseTrueFalse(v, out); }

// Puts one Field=value into the form as the screen's control would hold it. Returns "" or why
// the value cannot be put there (a value the screen does not offer).
std::string Apply(EventDetailsForm& f, const std::string& field, const std::string& v) {
  // Text fields are stored exactly as given, untrimmed and unchecked.
  std::string* text = field == "ClubName"         ? &f.clubName
                      : field == "ClubNumber"     ? &f.clubNumber
                      : field == "ContactName"    ? &f.contactName
                      : field == "ContactPhone"   ? &f.contactPhone
                      : field == "ContactEmail"   ? &f.contactEmail
                      : field == "WebSite"        ? &f.webSite
                      : field == "EventName"      ? &f.eventName
                      : field == "SectionName"    ? &f.sectionName
                      : field == "Director"       ? &f.director
                      : field == "Scorer"         ? &f.scorer
                      : field == "BridgeWebsClub" ? &f.bridgeWebsClub
                      : field == "BridgeWebsCode" ? &f.bridgeWebsCode
                                                  : nullptr;
  if (text) {
    *text = v;
    return "";
  }
  if (field == "EventDate") {
    // "dd/mm/yyyy" picks the day, month and year lists; anything else is refused with the form.
    f.day = f.month = f.year = "";
    // Day and year are copied from the text: 05/03/2026 gives day "05", month list entry m - 1 = 2
    // and year "2026". A refused date leaves all three empty.
    int d = 0, m = 0, y = 0;
    if (ParseDate(v, d, m, y)) {
      f.day = v.substr(0, 2);
      f.month = MonthList()[static_cast<std::size_t>(m - 1)];
      f.year = v.substr(6, 4);
      return "";
    }
    return kInvalidDate;
  }
  if (field == "SessionNo") {
    int s = 0;
    // "Multi" or 1 to 48 is kept; any other value empties the session instead of being refused.
    // When the form does not enable the session, the value is still written but an error is
    // returned.
    f.session = v == "Multi" || (ParseInt(v, s) && s >= 1 && s <= 48) ? v : "";
    if (!f.sessionEnabled()) return "The session of a control event is not set here";
    return "";
  }
  if (field == "EventCode") {
    // codes.shown holds indices into codes.codes of the codes on offer; codeIndex is the code's
    // position in the shown list, which depends on the club and country set earlier.
    for (std::size_t i = 0; i < f.codes.shown.size(); ++i)
      if (f.codes.codes[static_cast<std::size_t>(f.codes.shown[i])].code == v) {
        f.codeIndex = static_cast<int>(i);
        return "";
      }
    return "Event code " + v + " is not in the list for " + f.country;
  }
  // A list field takes 0 to count - 1: for a list of 4, "4" gives "Scoring must be 0 to 3".
  auto index = [&](int& target, int count) {
    int i = 0;
    if (!ParseInt(v, i) || i < 0 || i >= count) return field + " must be 0 to " + std::to_string(count - 1);
    target = i;
    return std::string();
  };
  if (field == "Scoring") return index(f.scoring, static_cast<int>(ScoringList().size()));
  if (field == "ButlerDrops") return index(f.butlerDrops, static_cast<int>(ButlerDropsList().size()));
  bool* flag = field == "SimpleMPs" ? &f.simpleMPs
               : field == "OneWinnerOverride" ? &f.oneWinnerOverride
               : field == "InSection" ? &f.inSection
                                      : nullptr;
  if (flag) return Flag(v, *flag) ? "" : field + " must be 1 or 0";
  // "?" marks an unknown field name; Details turns it into a usage error rather than a message.
  return "?";
}

// Words may come in any order: "--set" markers are skipped, the first number becomes the event,
// and every other word must be Field=value.
int Details(CliContext& c) {
  std::vector<std::string> sets;
  int n = 0;
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    if (c.args[i] == "--set") continue;
    // Only while n is still 0, so a later bare number is refused for lacking '='.
    if (n == 0 && ParseInt(c.args[i], n)) continue;
    if (c.args[i].find('=') == std::string::npos) {
      std::cerr << "Expected Field=value: " << c.args[i] << '\n';
      return kUsage;
    }
    sets.push_back(c.args[i]);
  }
  const bool setting = std::find(c.args.begin(), c.args.end(), "--set") != c.args.end();
  // Fails both mismatches: --set with no assignments, and assignments without --set.
  if (n < 1 || n > kMaxEvents || setting != !sets.empty()) return kUsage;
  if (!LoadEvent(n)) return kError;
  if (Events(n).EventNo == 0) {
    MsgBox("Event " + std::to_string(n) + " does not exist");
    return kError;
  }
  SetCurrentEvent(n);
  if (!setting) {
    Print(n);
    return kOK;
  }
  EventDetailsForm form = LoadEventDetailsForm(n);
  // The club and the country first: they decide which event codes the list offers (the Scottish
  // list offers a club its own events).
  auto rank = [](const std::string& s) { return s.rfind("ClubName=", 0) == 0 ? 0 : s.rfind("Country=", 0) == 0 ? 1 : 2; };
  // stable_sort keeps the command-line order within each rank, so a field given twice ends with
  // its last value.
  std::stable_sort(sets.begin(), sets.end(), [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  for (const std::string& s : sets) {
    const auto eq = s.find('=');
    const std::string field = s.substr(0, eq), value = s.substr(eq + 1);
    if (field == "ClubName") {
      // Another club may need its own event-code list, as the club lookup gives it.
      form.SetClub(value);
      continue;
    }
    if (field == "Country") {
      // The country must match a CountryList entry exactly, case included.
      if (std::find(CountryList().begin(), CountryList().end(), value) == CountryList().end()) {
        MsgBox(value + " is not in the country list");
        return kError;
      }
      form.SetCountry(value);
      continue;
    }
    // The first problem ends the command before the form reaches EventDetailsOK, so none of the
    // values given are stored.
    const std::string problem = Apply(form, field, value);
    if (problem == "?") {
      std::cerr << "There is no field " << field << '\n';
      return kUsage;
    }
    if (!problem.empty()) {
      MsgBox(problem);
      return kError;
    }
  }
  // Only a Stored outcome counts as success.
  return EventDetailsOK(form) == DetailsOutcome::Stored ? kOK : kError;
}

// The help text is printed by PrintCommandHelp under the usage line.
CliRegistrar r1({"details"}, "details N [--set Field=value ...]", Details,
                "Prints the fields of the event-details screen of event N (Field=value), or stores the\n"
                "values given, checked as the screen's OK checks them.\n"
                "\n"
                "Fields: ClubName ClubNumber Country ContactName ContactPhone ContactEmail WebSite\n"
                "  EventName EventDate (dd/mm/yyyy) EventCode SessionNo (1-48) SectionName Director\n"
                "  Scorer Scoring (0 match points ...) ButlerDrops SimpleMPs (1/0) OneWinnerOverride (1/0)\n"
                "  InSection (1/0) BridgeWebsClub BridgeWebsCode\n"
                "\n"
                "Example:\n"
                "  marvolt-cli details 1 --set EventName=\"Tuesday Individual\" --set EventDate=15/12/2026\n");

}  // namespace
}  // namespace marvolt::cli
