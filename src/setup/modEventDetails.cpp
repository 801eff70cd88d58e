/*
 * Backs the Event Details screen: fixed pick lists, per-country event-code lists, the round trip
 * of one event record into an EventDetailsForm and back, club defaults kept in settings, and club
 * lookup from downloaded CSV lists. LoadEventDetailsForm fills the form from Events(n), falling
 * back to settings for blank fields, and SetCountry, SetClub and ChooseClub keep its code list in
 * step as the user edits. EventDetailsOK checks every field before ChangeEvent writes the record,
 * then refreshes the title, heading and default settings. The Scottish code list is read from its
 * downloaded file once and cached; InitialiseEventCodes clears that cache and downloads a fresh
 * copy first.
 */
#include "setup/modEventDetails.h"

#include <algorithm>
#include <cctype>

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/web.h"
#include "settings/modSettings.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "platform/text.h"

namespace marvolt {

namespace fs = std::filesystem;

namespace {

// Module name passed with every Guarded and ChangeEvent call in this file.
constexpr const char* kModule = "modEventDetails";

// Case-insensitive prefix test. An empty prefix matches any text, so FindClub with empty text
// returns the first club.
bool BeginsNoCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == Lower(prefix);
}

// The first n characters of a UTF-8 text (the record's widths count characters, not bytes).
std::string Cut(const std::string& s, int n) {
  // i moves one lead byte per counted character, then past its continuation bytes (10xxxxxx). For
  // "café" with é as two bytes, n = 3 gives "caf" and n = 4 gives all five bytes. n <= 0 gives an
  // empty string.
  std::size_t i = 0;
  for (int count = 0; i < s.size() && count < n; ++count) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

// Trim first, so padding does not use up the width: "  Oak Club  " at width 3 becomes "Oak".
std::string Stored(const std::string& s, int width) { return Cut(Trim(s), width); }

// Drops every '<' and '>' wherever it appears, so "<name>" becomes "name".
std::string WithoutAngles(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '<' || c == '>'; }), s.end());
  return s;
}

// The lines of a downloaded list. The organisations' files come in UTF-8 or in the Windows code
// page; both become UTF-8 here. Unlike a plain split at line feeds, a last line without a final
// line break is kept: a file saved without one must not lose its last club.
std::vector<std::string> ListLines(const fs::path& file) {
  std::string text = ReadFileBytes(file);
  // The UTF-8 byte order mark is removed before the encoding test, so it can never end up inside
  // the first field.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (!IsUtf8(text)) text = Cp1252ToUtf8(text);
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    // Carriage returns are dropped, so CRLF and LF files split alike. A blank line in the middle
    // stays as an empty entry, which callers skip with IsBlank.
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// At most four fields: the fourth keeps any further commas. A comma inside double quotes belongs
// to its field ("Cup, Final"); the quotes and surrounding spaces go.
std::vector<std::string> Fields(const std::string& line) {
  // Trace of "\"Cup, Final\",x": the first quote opens, the inner comma stays in field 0, the
  // closing quote closes, the next comma starts field 1. Quotes are stripped afterwards, giving
  // {"Cup, Final", "x", "", ""}.
  std::vector<std::string> f(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    // Once four fields exist, later commas are appended to the fourth instead of starting a fifth.
    if (c == ',' && !quoted && f.size() < 4) f.emplace_back();
    else f.back() += c;
  }
  for (auto& s : f) {
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    s = Trim(s);
  }
  // Pads short lines to four fields, so callers can read f[0] to f[3] without a size check. "x"
  // becomes {"x", "", "", ""}.
  f.resize(4);
  return f;
}

bool IsBlank(const std::string& s) { return Trim(s).empty(); }

// Returns 1 to 12 by position in MonthList, or 0 for an unknown name, which IsDate then rejects.
int MonthNumber(const std::string& name) {
  const auto& m = MonthList();
  auto it = std::find(m.begin(), m.end(), name);
  return it == m.end() ? 0 : static_cast<int>(it - m.begin()) + 1;
}

bool IsDate(int year, int month, int day) {
  // The table allows 29 days in February; the leap-year test below then removes the 29th in common
  // years.
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > days[month - 1]) return false;
  // Gregorian rule: 1900 is divisible by 100 but not by 400, so not a leap year; 2000 is.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

// Pads 1 to 9 with one zero ("7" becomes "07") to match the dd/mm fields of the stored date.
std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// ---- Event-code lists

const std::vector<EventCode>& EnglandCodes() {
  // "10" comes twice on purpose: first, as the default every new event gets, and again in code order.
  static const std::vector<EventCode> codes = {
      {"10", "10 Normal Club Session", ""},
      {"02", "02 Null Session", ""},
      {"03", "03 Annual Club Free Session", ""},
      {"04", "04 Teaching / Supervised Play (No MPs, No NGS)", ""},
      {"06", "06 Children In Need Sim Pairs", ""},
      {"07", "07 Special Sim Pairs (Non-Zeltan Clubs only)", ""},
      {"10", "10 Normal Club Session", ""},
      {"11", "11 Charged Novice Event, no MPs or NGS", ""},
      {"20", "20 County Event", ""},
      {"21", "21 League/Knockout Event", ""},
      {"22", "22 Approved Novice Session", ""},
      {"30", "30 Licensed Affiliated Event", ""},
      {"40", "40 Licensed Affiliated Charity Event", ""},
      {"50", "50 Blue Point Event", ""},
      {"60", "60 Licensed County Green Point Event", ""},
      {"70", "70 Commercial Event in England", ""},
      {"71", "71 Commercial Event outside of England", ""},
      {"99", "99 Zeltan Event (Zeltan Staff use only)", ""},
  };
  return codes;
}

const std::vector<EventCode>& AustraliaCodes() {
  static const std::vector<EventCode> codes = {
      {"0E", "0E Basic Duplicates (Green Points)", ""},
      {"0F", "0F Supervised Duplicates (Blue/Green Points)", ""},
      {"B4", "B4 Special Duplicates (Red Points)", ""},
      {"B5", "B5 InterClub Tournaments (Red Points)", ""},
  };
  return codes;
}

const std::vector<EventCode>& CyprusCodes() {
  static const std::vector<EventCode> codes = {
      {"00", "00 Normal Club Game", ""},         {"01", "01 Open Pairs Final", ""},
      {"02", "02 Open Pairs Qualifier", ""},     {"03", "03 Swiss Pairs", ""},
      {"04", "04 Open Teams Round Robin", ""},   {"05", "05 Open Teams Knockout", ""},
      {"06", "06 Open Teams Swiss", ""},         {"07", "07 Open Teams BAM", ""},
      {"08", "08 Festival Pairs", ""},           {"09", "09 Festival Teams", ""},
      {"10", "10 Mixed Pairs", ""},              {"11", "11 InterClub League", ""},
      {"12", "12 Club Gold Point Event", ""},
  };
  return codes;
}

// The Scottish code list filled from the downloaded file; it starts empty and is replaced only by
// ScottishEventCodes.
std::vector<EventCode>& ScottishCodes() {
  static std::vector<EventCode> codes;
  return codes;
}
// Set once a read of the Scottish file has been tried; InitialiseEventCodes clears it to force a
// new read.
bool g_scottishRead = false;

// Whether a country's list gives the stored event code (the others keep what the record holds).
bool CountryHasCodes(const std::string& country) {
  // Only these countries overwrite the record's EventCode on OK. For any other country the stored
  // code stays as it was, even when a code list is shown.
  return country == "England" || country == "Australia" || country == "Cyprus" || country == "Scotland";
}

// Both site roots come from settings; SiteUrl joins them with each list's path.
std::string MakerSite() { return ReadSetting("KV", "Web", "MakerSite"); }
std::string MembershipSite() { return ReadSetting("KV", "Web", "MembershipSite"); }

}  // namespace

// ---- Fixed lists

const std::vector<std::string>& CountryList() {
  // Order matters to MatchCountry's prefix pass: "aus" reaches "Australia" before "Austria".
  static const std::vector<std::string> list = {
      "Albania", "Antigua", "Argentina", "Aruba", "Australia", "Austria", "Bahamas", "Bahrain", "Bangladesh",
      "Barbados", "Belarus", "Belgium", "Bermuda", "Bolivia", "Botswana", "Brazil", "Brunei", "Bulgaria", "Canada",
      "Channel Islands", "Chile", "China", "Chinese Tapei", "Colombia", "Costa Rica", "Croatia", "Cyprus",
      "Czech Republic", "Denmark", "Djibouti", "Dominica", "Dubai", "Ecuador", "Egypt", "Eire", "England", "Estonia",
      "Faroe Islands", "Finland", "France", "French Guyana", "French Poly", "Germany", "Greece", "Guadelope",
      "Guatemala", "Haiti", "Hong Kong", "Hungary", "Iceland", "India", "Indonesia", "Ireland", "Isle of Man",
      "Israel", "Italy", "Ivory Coast", "Jamaica", "Japan", "Jordan", "Kenya", "Korea", "Kuwait", "Latvia", "Lebanon",
      "Liechtenstein", "Lithuania", "Luxembourg", "Macau", "Madagascar", "Malaysia", "Malta", "Martinique",
      "Mauritias", "Mexico", "Monaco", "Morocco", "Nepal", "Netherlands", "New Caledonia", "New Zealand", "Niger",
      "Nigeria", "Northern Ireland", "Norway", "Not Listed", "Nth.Antilles", "Overseas", "Pakistan", "Palestine",
      "Panama", "Paraguay", "Peru", "Philippines", "Poland", "Portugal", "Qatar", "Republic of Korea", "Reunion",
      "Romania", "Russia", "San Marino", "Saudi Arabia", "Scotland", "Singapore", "Slovakia", "Slovenia",
      "South Africa", "South Korea", "Spain", "Sri Lanka", "Sultanate of Oman", "Surinam", "Sweden", "Switzerland",
      "Syria", "Tanzania", "Thailand", "Trinidad", "Tunisia", "Turkey", "UK", "Ukrainia", "Uruguay", "Usa",
      "Uzbekistan", "Vanuatu", "Venezuela", "Virgin Island", "Wales", "Yugoslavie", "Zambia", "Zimbabwe"};
  return list;
}

// The record stores an index into this list; the second string is the token shown in the window
// title.
const std::vector<ScoringEntry>& ScoringList() {
  static const std::vector<ScoringEntry> list = {
      {"Matchpoint Pairs", "Pairs"},
      {"US Matchpoint Pairs", "US Pairs"},
      {"Cross Imps", "CrossImpsNF"},
      {"Cross-Imp Pairs / Comparisons.", "CrossImpsF"},
      {"Cross-Imp Pairs / SQR(rc/2).", "CrossImpsQ"},
      {"Butler Pairs", "ButlerF"},
      {"Aggregate Pairs", "Aggregate"},
  };
  return list;
}

std::string ScoringToken(int scoring) {
  // The list has seven entries (0 to 6), so 7 gets its own token. Other values outside 0 to 6 fall
  // back to entry 0's token, "Pairs".
  if (scoring == 7) return "Butler";
  if (scoring < 0 || scoring >= static_cast<int>(ScoringList().size())) return ScoringList()[0].token;
  return ScoringList()[static_cast<std::size_t>(scoring)].token;
}

const std::vector<std::string>& ButlerDropsList() {
  // The record stores an index into these six entries; EventDetailsOK clamps it to 0 to 5.
  static const std::vector<std::string> list = {
      "12.5% (1/8 Highest and 1/8 Lowest scores) ", "None    (No Dropped Scores)",
      "2          (Highest and Lowest scores) ",    "4          (2 Highest and 2 Lowest scores)",
      "6          (3 Highest and 3 Lowest scores)", "8          (4 Highest and 4 Lowest scores)"};
  return list;
}

const std::vector<std::string>& SessionList() {
  // Index 0 is "Multi", then "1" to "48", which is the same range EventDetailsOK accepts for a
  // session number.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l{"Multi"};
    for (int s = 1; s <= 48; ++s) l.push_back(std::to_string(s));
    return l;
  }();
  return list;
}

const std::vector<std::string>& DayList() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l;
    for (int d = 1; d <= 31; ++d) l.push_back(TwoDigits(d));
    return l;
  }();
  return list;
}

const std::vector<std::string>& MonthList() {
  static const std::vector<std::string> list = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return list;
}

const std::vector<std::string>& YearList() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> l;
    // Years 2003 to 2060, with one empty entry inserted straight after "2030".
    for (int y = 2003; y <= 2060; ++y) {
      l.push_back(std::to_string(y));
      if (y == 2030) l.push_back("");
    }
    return l;
  }();
  return list;
}

// ---- Event codes

std::vector<std::string> EventCodeList::Entries() const {
  // One description per shown index, in shown order; an unused list offers the single entry
  // "Unused".
  if (unused()) return {"Unused"};
  std::vector<std::string> e;
  for (int i : shown) e.push_back(codes[static_cast<std::size_t>(i)].description);
  return e;
}

fs::path ScottishEventsFile() { return sys().CommonDataFolder() / "EventsSBU.csv"; }
std::string ScottishEventsUrl() { return SiteUrl(MembershipSite(), "/files/~integration/events.csv"); }

std::vector<EventCode> ReadScottishEventCodes(const fs::path& file) {
  std::error_code ec;
  // A missing file gives an empty list, the same as an unreadable or unmarked one.
  if (!fs::exists(file, ec)) return {};
  std::vector<std::string> lines = ListLines(file);
  // Without the marker the file is an error page or something else the server sent: not a list.
  if (lines.empty() || lines[0].rfind("MEMPAD", 0) != 0) return {};
  std::vector<EventCode> codes;
  // Starts at 1 to skip the marker line.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (IsBlank(lines[i])) continue;
    std::vector<std::string> f = Fields(lines[i]);
    // Columns are code, description and club; the club drives LoadEventCode's per-club filter, and
    // a fourth field is ignored.
    codes.push_back({f[0], f[1], f[2]});
  }
  return codes;
}

const std::vector<EventCode>& ScottishEventCodes() {
  // The flag is set before reading, so each initialisation tries the read only once, even if it
  // fails or throws. Later calls return whatever was cached, possibly an empty list.
  if (!g_scottishRead) {
    g_scottishRead = true;
    ScottishCodes() = ReadScottishEventCodes(ScottishEventsFile());
  }
  return ScottishCodes();
}

void InitialiseEventCodes() {
  // The flag and cache are cleared first, so the read below picks up the file the download has
  // just written.
  g_scottishRead = false;
  ScottishCodes().clear();
  Guarded("InitialiseEventCodes", kModule, Where::Module, [] {
    // Only a Scottish club needs the Scottish list at once; nobody else should wait for that
    // server at every start, and without a connection there is nothing to try.
    if (MatchCountry(ReadSetting("QRN", "Event Details", "Country", "England")) == "Scotland" && web().IsOnline())
      DownloadList(ScottishEventsUrl(), ScottishEventsFile());
  });
  // A separate Guarded call, so a failed or skipped download still lets an earlier copy of the
  // file be read.
  Guarded("InitialiseEventCodes", kModule, Where::Module, [] { ScottishEventCodes(); });
}

// Builds the code list for a country: label, codes and the indices shown. England, Australia and
// Cyprus show every code; Scotland filters by club; other countries get no codes.
EventCodeList LoadEventCode(const std::string& country, const std::string& clubName) {
  EventCodeList list;
  if (country == "England") {
    list.label = "Zeltan UMS Rate";
    list.codes = EnglandCodes();
  } else if (country == "Australia") {
    list.label = "ABF Grade";
    list.codes = AustraliaCodes();
  } else if (country == "Cyprus") {
    list.label = "CBF Event Id";
    list.codes = CyprusCodes();
  } else if (EventCodesFollowClub(country)) {
    list.label = "SBU Event Id";
    list.codes = ScottishEventCodes();
    const std::string club = Lower(Trim(clubName));
    list.club = club;
    for (std::size_t i = 0; i < list.codes.size(); ++i) {
      const std::string& c = list.codes[i].club;
      // An entry whose club begins with "All" is shown for every club. Otherwise the entry's club
      // must equal the trimmed club name, ignoring case, so a blank club name sees only the "All"
      // entries.
      if (c.rfind("All", 0) == 0 || (!club.empty() && Lower(c) == club)) list.shown.push_back(static_cast<int>(i));
    }
    // Returns early so the show-everything loop below does not replace the club filter.
    return list;
  } else {
    list.label = "Event Id";
    // No codes and nothing shown for other countries; the form then offers only "Unused".
    return list;
  }
  for (std::size_t i = 0; i < list.codes.size(); ++i) list.shown.push_back(static_cast<int>(i));
  return list;
}

bool EventCodesFollowClub(const std::string& country) { return country == "Scotland"; }

// Finds the first code's position in the full list, then that position's index in shown. For
// England, "10" matches position 0, the default entry, and "20" matches position 8. "FFFF" or an
// unknown code gives position 0.
int SetEventCode(const EventCodeList& list, const std::string& eventCode) {
  int position = 0;
  const std::string code = Trim(eventCode);
  if (code != "FFFF")
    for (std::size_t i = 0; i < list.codes.size(); ++i)
      if (list.codes[i].code == code) {
        position = static_cast<int>(i);
        break;
      }
  auto it = std::find(list.shown.begin(), list.shown.end(), position);
  // If the position is filtered out of shown, as can happen with a Scottish club filter, the first
  // shown entry is chosen.
  return it == list.shown.end() ? 0 : static_cast<int>(it - list.shown.begin());
}

// ---- The form

bool EventDetailsForm::sessionEnabled() const { return kind != kKindMultiSection && kind != kKindMultiSession; }

void EventDetailsForm::SetCountry(const std::string& name) {
  country = name;
  // The list depends on both country and club, so it is rebuilt, and codeIndex goes back to 0
  // because the old index referred to the old list.
  codes = LoadEventCode(country, clubName);
  codeIndex = 0;
}

bool EventDetailsForm::SetClub(const std::string& name) {
  clubName = name;
  // Returns false when no rebuild is needed: any country other than Scotland, or a club name equal
  // (trimmed, ignoring case) to the one the list was filtered for.
  if (!EventCodesFollowClub(country) || Lower(Trim(name)) == codes.club) return false;
  SetCountry(country);
  return true;
}

// Exact match first, then the first list entry the text begins (ignoring case): "scot" gives
// "Scotland". Blank or unmatched text gives "England".
std::string MatchCountry(const std::string& stored) {
  const std::string s = Trim(stored);
  const auto& list = CountryList();
  if (s.empty()) return "England";
  for (const auto& c : list)
    if (c == s) return c;
  for (const auto& c : list)
    if (BeginsNoCase(c, s)) return c;
  return "England";
}

EventDetailsForm LoadEventDetailsForm(int n) {
  const EventRecord& r = Events(n);
  EventDetailsForm f;
  f.event = n;
  f.kind = r.EventKind;
  // A blank record field falls back to the folder default saved by StoreDefaults; a filled one is
  // only trimmed.
  auto orDefault = [](const std::string& value, const char* key) {
    return IsBlank(value) ? ReadSetting("Folder", "Event Details", key) : Trim(value);
  };
  // LoadClubDetails
  f.clubName = orDefault(r.ClubName, "ClubName");
  f.clubNumber = orDefault(r.ClubNumber, "ClubZeltanNumber");
  f.contactName = orDefault(r.ContactName, "ContactName");
  f.contactPhone = orDefault(r.ContactPhone, "ContactPhone");
  f.contactEmail = WithoutAngles(orDefault(r.ContactEmail, "ContactEmail"));
  // The web site comes from settings only, never from the record.
  f.webSite = ReadSetting("QRN", "Event Details", "WebSite");
  std::string country = Trim(r.Country);
  if (country.empty()) country = ReadSetting("QRN", "Event Details", "Country", "England");
  // SetCountry runs after clubName is set, because a Scottish code list is filtered by the club.
  f.SetCountry(MatchCountry(country));

  // LoadEventDetails
  const std::string d = Trim(r.EventDate);
  // A non-empty RevDate is taken as a valid date. The substrings assume the "dd/mm/yyyy" layout
  // that EventDetailsOK writes.
  if (!RevDate(d).empty()) {
    f.day = d.substr(0, 2);
    int month = 1;
    ParseWholeNumber(d.substr(3, 2), month);  // RevDate has checked it is 01 to 12
    f.month = MonthList()[static_cast<std::size_t>(month - 1)];
    f.year = d.substr(6, 4);
  } else {
    // With no usable stored date, today's date is shown; the month is clamped so the index cannot
    // leave 0 to 11.
    const DateTime now = sys().Now();
    f.day = TwoDigits(now.day);
    f.month = MonthList()[static_cast<std::size_t>(std::clamp(now.month, 1, 12) - 1)];
    f.year = std::to_string(now.year);
  }
  f.eventName = IsBlank(r.EventName) ? ReadSetting("Folder", "Event Details", "EventName", "Sect" + std::to_string(n))
                                     : Trim(r.EventName);
  // A multi-session event always shows "Multi". Otherwise a session outside 1 to 48 shows empty,
  // and EventDetailsOK refuses it until one is chosen.
  if (r.EventKind == kKindMultiSession) {
    f.session = "Multi";
  } else {
    int s = r.SessionNo != 0 ? r.SessionNo : ReadSettingInt("KV", "Event Details", "Session", 1);
    f.session = s >= 1 && s <= 48 ? std::to_string(s) : "";
  }
  f.sectionName = orDefault(r.SectionName, "SectionName");
  f.director = Trim(r.Director);
  f.scorer = Trim(r.Scorer);
  f.codeIndex = SetEventCode(f.codes, r.EventCode);

  // An index past the end of its list falls back to entry 0.
  f.scoring = r.Scoring < ScoringList().size() ? r.Scoring : 0;
  f.butlerDrops = r.ButlerDrops < ButlerDropsList().size() ? r.ButlerDrops : 0;
  f.simpleMPs = r.SimpleMPs;
  f.oneWinnerOverride = r.OneWinnerOverride;
  f.inSection = r.InSection;

  // LoadBridgeWebsDetails
  f.bridgeWebsClub = orDefault(r.BridgeWebsClub, "BridgeWebsClub");
  f.bridgeWebsCode = orDefault(r.BridgeWebsCode, "BridgeWebsCode");
  return f;
}

// Event 2, a plain kind, session 1, section "A", scoring 0 gives "Event 2: <club> <name> <date>
// Session 1 Section A Pairs".
std::string DetailsWindowTitle(int n, const EventRecord& r) {
  std::string t = "Event " + std::to_string(n) + ": " + Trim(r.ClubName) + " " + Trim(r.EventName) + " " +
                  Trim(r.EventDate);
  if (r.EventKind == kKindMultiSection) t += " MultiSection Session " + std::to_string(r.SessionNo);
  else if (r.EventKind == kKindMultiSession) t += " MultiSession";
  else t += " Session " + std::to_string(r.SessionNo) + " Section " + Trim(r.SectionName);
  t += " " + ScoringToken(r.Scoring);
  if (r.InSection) t += " (InSection)";
  return t;
}

std::string DetailsReportHeading(const EventRecord& r) {
  return Trim(r.ClubName) + "   " + Trim(r.EventName) + " " + Trim(r.EventDate);
}

DetailsOutcome EventDetailsOK(const EventDetailsForm& f) {
  const int n = f.event;
  // An out-of-range event number fails silently, before any message or change.
  if (n < 1 || n > kMaxEvents) return DetailsOutcome::Failed;
  // Every check comes before the first change: a refused OK leaves the record as it was, so a later
  // save from another screen cannot write half of these edits.
  const int month = MonthNumber(f.month);
  int day = 0, year = 0;
  if (!ParseWholeNumber(f.day, day) || !ParseWholeNumber(f.year, year) || !IsDate(year, month, day)) {
    MsgBox("Invalid date");
    return DetailsOutcome::Refused;
  }
  // The stored date has room for a four-digit year only; a shorter one would never read back.
  if (year < 1000) {
    MsgBox("Invalid date: the year must be 1000 or later");
    return DetailsOutcome::Refused;
  }
  int session = 0;
  // "Multi" or empty is accepted only for a multi-session event; session then stays 0.
  if (f.session.empty() || f.session == "Multi") {
    if (f.kind != kKindMultiSession) {
      MsgBox("Please set a Session Number");
      return DetailsOutcome::Refused;
    }
  } else if (!ParseWholeNumber(f.session, session) || session < 1 || session > 48) {
    MsgBox("Please set a Session Number");
    return DetailsOutcome::Refused;
  }

  // Stays Failed unless the save and the title refresh below both succeed.
  DetailsOutcome outcome = DetailsOutcome::Failed;
  // A blank section is stored as "A"; the same value goes into the defaults below.
  const std::string section = IsBlank(f.sectionName) ? "A" : Stored(f.sectionName, 30);
  const bool saved = ChangeEvent(n, "cmdOK_Click", [&](EventRecord& r) {
    // SaveClubDetails
    r.ClubName = Stored(f.clubName, 30);
    r.ClubNumber = Stored(f.clubNumber, 6);
    r.Country = Stored(f.country, 30);
    r.ContactName = Stored(f.contactName, 30);
    r.ContactPhone = Stored(f.contactPhone, 30);
    r.ContactEmail = Stored(WithoutAngles(f.contactEmail), 60);
    // SaveEventDate
    r.EventDate = TwoDigits(day) + "/" + TwoDigits(month) + "/" + std::to_string(year);
    // Session 0 means "Multi", so the stored session number is left as it was.
    if (session > 0) r.SessionNo = static_cast<int16_t>(session);
    r.SectionName = section;
    // SaveEventDetails
    r.EventName = Stored(f.eventName, 40);
    r.Director = Stored(f.director, 30);
    r.Scorer = Stored(f.scorer, 30);
    // P2PCharged holds the entry's position in the full code list, capped at 255 to fit its byte.
    // A list with nothing shown stores 0.
    if (!f.codes.unused() && f.codeIndex >= 0 && f.codeIndex < static_cast<int>(f.codes.shown.size())) {
      const int position = f.codes.shown[static_cast<std::size_t>(f.codeIndex)];
      r.P2PCharged = static_cast<uint8_t>(std::min(position, 255));
      if (CountryHasCodes(f.country)) r.EventCode = f.codes.codes[static_cast<std::size_t>(position)].code;
    } else {
      r.P2PCharged = 0;
    }
    // Clamped into each list's range, so a stray form value cannot store an index the load would
    // reject.
    r.Scoring = static_cast<uint8_t>(std::clamp(f.scoring, 0, static_cast<int>(ScoringList().size()) - 1));
    r.ButlerDrops = static_cast<uint8_t>(std::clamp(f.butlerDrops, 0, static_cast<int>(ButlerDropsList().size()) - 1));
    r.SimpleMPs = f.simpleMPs;
    r.OneWinnerOverride = f.oneWinnerOverride;
    r.InSection = f.inSection;
    // SaveBridgeWebsDetails
    r.BridgeWebsClub = Stored(f.bridgeWebsClub, 30);
    r.BridgeWebsCode = Stored(f.bridgeWebsCode, 20);
  }, kModule);
  // Nothing has been written yet at this point, so returning keeps memory and file in step.
  if (!saved) return outcome;  // memory keeps matching the file, which still holds the old details
  Guarded("cmdOK_Click", kModule, Where::Module, [&] {
    const EventRecord& live = Events(n);
    EventTitle() = DetailsWindowTitle(n, live);
    ReportHeading() = DetailsReportHeading(live);
    // Set after the title and heading are refreshed but before the settings writes, so a failing
    // settings write still reports the record as stored.
    outcome = DetailsOutcome::Stored;
    WriteSetting("QRN", "Event Details", "WebSite", Trim(f.webSite));
    if (session > 0) WriteSetting("KV", "Event Details", "Session", std::to_string(session));
    EventDetailsForm defaults = f;
    // The defaults keep the section actually stored, "A" for a blank entry, not the blank text.
    defaults.sectionName = section;
    StoreDefaults(defaults, "Event Details");
  });
  return outcome;
}

// Writes the form's reusable fields under the given settings section. Date, session, in-section
// and one-winner flags are not written.
void StoreDefaults(const EventDetailsForm& f, const std::string& section) {
  const char* s = section.c_str();
  WriteSetting("Folder", s, "ClubName", Trim(f.clubName));
  WriteSetting("Folder", s, "ClubZeltanNumber", Trim(f.clubNumber));
  WriteSetting("Folder", s, "ContactName", Trim(f.contactName));
  WriteSetting("Folder", s, "ContactPhone", Trim(f.contactPhone));
  WriteSetting("Folder", s, "ContactEmail", Trim(WithoutAngles(f.contactEmail)));
  WriteSetting("Folder", s, "EventName", Trim(f.eventName));
  WriteSetting("Folder", s, "SectionName", Trim(f.sectionName));
  WriteSetting("Folder", s, "Director", Trim(f.director));
  WriteSetting("Folder", s, "Scorer", Trim(f.scorer));
  WriteSetting("Folder", s, "BridgeWebsClub", Trim(f.bridgeWebsClub));
  WriteSetting("Folder", s, "BridgeWebsCode", Trim(f.bridgeWebsCode));
  WriteSetting("QRN", s, "Country", Trim(f.country));
  WriteSetting("QRN", s, "WebSite", Trim(f.webSite));
  // This is the index within the shown list, not the full-list position the record keeps under the
  // same name; RestoreClubDefaults reads it back as codeIndex.
  WriteSetting("KV", s, "P2PCharged", std::to_string(f.codeIndex));
  WriteSetting("KV", s, "Scoring", std::to_string(f.scoring));
  WriteSettingBool("KV", s, "SimpleMPs", f.simpleMPs);
  WriteSetting("KV", s, "ButlerDrops", std::to_string(f.butlerDrops));
}

bool StoreClubDefaults(const EventDetailsForm& f) {
  // Only an explicit Yes writes; any other answer returns false with no change.
  if (MsgBox("Confirm you wish to store these as the Normal default Club/Event Details?", Buttons::YesNo,
             Icon::Question) != Answer::Yes)
    return false;
  return Guarded("StoreClubDefaults", kModule, Where::Module, [&] {
    StoreDefaults(f, "Event Details");
    // Both sections are written, so the next blank event starts from these values too.
    StoreDefaults(f, "Club Defaults");
  });
}

bool RestoreClubDefaults(EventDetailsForm& f) {
  if (MsgBox("Confirm you wish to restore Club Defaults?", Buttons::YesNo, Icon::Question) != Answer::Yes)
    return false;
  // Read everything first, so a bad stored number changes nothing on the screen.
  EventDetailsForm g = f;
  bool done = Guarded("RestoreClubDefaults", kModule, Where::Module, [&] {
    auto text = [](const char* key) { return ReadSetting("Folder", "Club Defaults", key); };
    g.clubName = text("ClubName");
    g.clubNumber = text("ClubZeltanNumber");
    g.contactName = text("ContactName");
    g.contactPhone = text("ContactPhone");
    g.contactEmail = WithoutAngles(text("ContactEmail"));
    g.sectionName = text("SectionName");
    g.director = text("Director");
    g.scorer = text("Scorer");
    g.bridgeWebsClub = text("BridgeWebsClub");
    g.bridgeWebsCode = text("BridgeWebsCode");
    g.webSite = ReadSetting("QRN", "Club Defaults", "WebSite");
    // SetCountry runs before the code index is applied, because it rebuilds the list and resets
    // codeIndex to 0.
    g.SetCountry(MatchCountry(ReadSetting("QRN", "Club Defaults", "Country", "England")));
    const int code = ReadSettingInt("KV", "Club Defaults", "P2PCharged", 0);
    const int entries = static_cast<int>(g.codes.Entries().size());
    // The stored index must fit the rebuilt list; an out-of-range value or an unused list gives 0.
    g.codeIndex = code >= 0 && code < entries && !g.codes.unused() ? code : 0;
    const int scoring = ReadSettingInt("KV", "Club Defaults", "Scoring", 0);
    g.scoring = scoring >= 0 && scoring < static_cast<int>(ScoringList().size()) ? scoring : 0;
  });
  if (done) f = g;
  return done;
}

// ---- Club lookup

std::string Clean(std::string text) {
  // NUL bytes go first, then leading zeros, then spaces: "000123" becomes "123", and an all-zero
  // number becomes empty.
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  std::size_t zeros = text.find_first_not_of('0');
  text.erase(0, zeros == std::string::npos ? text.size() : zeros);
  return Trim(text);
}

// Blank lines are skipped, and each other line gives one entry. The Scottish file puts its first
// two columns into the entry the other way round; other files use columns one and three.
std::vector<ClubEntry> ReadClubsFile(const fs::path& file, bool scottish) {
  std::vector<ClubEntry> clubs;
  std::error_code ec;
  if (!fs::exists(file, ec)) return clubs;
  for (const std::string& line : ListLines(file)) {
    if (IsBlank(line)) continue;
    std::vector<std::string> f = Fields(line);
    clubs.push_back(scottish ? ClubEntry{f[1], f[0]} : ClubEntry{f[0], f[2]});
  }
  return clubs;
}

// Only England, Scotland and Wales have a clubs file; any other country gets an empty path.
fs::path ClubsFile(const std::string& country) {
  const fs::path common = sys().CommonDataFolder();
  if (country == "England") return common / "ClubsZeltan.csv";
  if (country == "Scotland") return common / "ClubsSBU.csv";
  if (country == "Wales") return common / "ClubsWBU.csv";
  return {};
}

// Wales has no download address, so its lookup uses whatever clubs file is already on disk.
std::string ClubsUrl(const std::string& country) {
  if (country == "England") return SiteUrl(MakerSite(), "/mpsysfiles/zeltanclubs.csv");
  if (country == "Scotland") return SiteUrl(MembershipSite(), "/files/~integration/clubs.csv");
  return {};
}

bool DownloadList(const std::string& url, const fs::path& file) {
  // On failure the message says whether an earlier copy exists, and the caller decides whether to
  // go on with it.
  WebResult r = web().Download(url, file);
  if (r.ok) return true;
  std::error_code ec;
  MsgBox(file.filename().string() + " could not be downloaded from " + url + " (" + r.reason + ").\n" +
             (fs::exists(file, ec) ? "The copy downloaded earlier is used." : "There is no earlier copy to use."),
         Buttons::OK, Icon::Warning);
  return false;
}

std::optional<std::vector<ClubEntry>> LoadClubLookup(const std::string& country) {
  // Any other country is refused before any download is tried.
  if (country != "England" && country != "Scotland" && country != "Wales") {
    MsgBox("Lookup only available if Country = England, Scotland or Wales!");
    return std::nullopt;
  }
  const fs::path file = ClubsFile(country);
  const std::string url = ClubsUrl(country);
  std::error_code ec;
  // The download's own message has said what failed and that there is no earlier copy.
  if (!url.empty() && !DownloadList(url, file) && !fs::exists(file, ec)) return std::nullopt;
  // This catches Wales with no file on disk, since without an address no download was tried.
  if (!fs::exists(file, ec)) {
    MsgBox("The clubs list " + file.string() + " was not found, so there are no clubs to look up.", Buttons::OK,
           Icon::Warning);
    return std::nullopt;
  }
  // A file that exists but has only blank lines is treated like a missing list.
  std::vector<ClubEntry> clubs = ReadClubsFile(file, country == "Scotland");
  if (clubs.empty()) {
    MsgBox("The clubs list " + file.string() + " holds no clubs.", Buttons::OK, Icon::Warning);
    return std::nullopt;
  }
  return clubs;
}

// Returns the first club whose name begins with the text, ignoring case, or -1 when none does.
// Empty text matches the first club.
int FindClub(const std::vector<ClubEntry>& clubs, const std::string& text) {
  for (std::size_t i = 0; i < clubs.size(); ++i)
    if (BeginsNoCase(clubs[i].name, text)) return static_cast<int>(i);
  return -1;
}

bool ChooseClub(EventDetailsForm& f, const std::vector<ClubEntry>& clubs, const std::string& text) {
  const int i = FindClub(clubs, text);
  if (i < 0) {
    MsgBox("Invalid Club Name");
    return false;
  }
  // SetClub runs first, so a Scottish code list is refiltered for the new club; whether it rebuilt
  // is not needed here.
  f.SetClub(Cut(clubs[static_cast<std::size_t>(i)].name, FieldLimits::ClubName));
  // The number is cleaned of NULs and leading zeros before it is cut to the record's width.
  f.clubNumber = Cut(Clean(clubs[static_cast<std::size_t>(i)].number), FieldLimits::ClubNumber);
  return true;
}

}  // namespace marvolt
