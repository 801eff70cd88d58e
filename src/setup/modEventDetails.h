#pragma once
// The details of an event: club, contact, country and the national organisation's event code,
// name, date, session, section, director, scorer, scoring method and options, BridgeWebs account;
// the two sets of defaults (the normal defaults rewritten by every OK, the club defaults stored and
// restored on request) and the club lookup in the national clubs lists.
//
// The details screen and `marvolt-cli details` both fill an EventDetailsForm and hand it to
// EventDetailsOK, so they store the same things with the same messages and refusals.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/EventRecord.h"

namespace marvolt {

// ---- Fixed lists of the screen

// The 133 countries, sorted, spelled as the national organisations' files spell them.
const std::vector<std::string>& CountryList();

struct ScoringEntry {
  const char* caption;  // shown in the list
  const char* token;    // appended to the window title
};
// The offered methods, indexed as Scoring stores them (0..6). 7 (Butler) is never offered.
const std::vector<ScoringEntry>& ScoringList();
// The title token of a stored method, 7 included.
std::string ScoringToken(int scoring);
const std::vector<std::string>& ButlerDropsList();
// "Multi", then "1" to "48": the index is the session number.
const std::vector<std::string>& SessionList();
const std::vector<std::string>& DayList();    // "01".."31"
const std::vector<std::string>& MonthList();  // "Jan".."Dec"
// "2003".."2030", "", "2031".."2060": the empty entry is where it always was, between 2030 and 2031.
const std::vector<std::string>& YearList();

inline constexpr const char* kScoringNote = "Butler/XImps factored for number of boards played";

// ---- Event codes

struct EventCode {
  std::string code;         // stored in EventCode
  std::string description;  // shown
  std::string club;         // Scottish list only: the club the event belongs to, or "All ..."
};

// The list shown for a country (and, for Scotland, a club). codes is the country's full list;
// shown holds the positions of codes that the list offers, in order. The position in codes is
// what P2PCharged stores; the position in shown is what the screen selects.
struct EventCodeList {
  std::string label;
  std::vector<EventCode> codes;
  std::vector<int> shown;
  // Where the list is the club's own (EventCodesFollowClub): the club it was built for, in lower
  // case and trimmed.
  std::string club;
  // True when the list has nothing to offer and shows the single entry "Unused".
  bool unused() const { return shown.empty(); }
  // The texts of the list box.
  std::vector<std::string> Entries() const;
};

// Builds the fixed lists and reads the Scottish list, downloading it first when the club's own
// country is Scotland and the computer is online. Run once at start-up.
void InitialiseEventCodes();
// Reads the Scottish organisation's events file (used only when its first line begins "MEMPAD").
std::vector<EventCode> ReadScottishEventCodes(const std::filesystem::path& file);
// The Scottish list in use (read by InitialiseEventCodes; tests set it through it).
const std::vector<EventCode>& ScottishEventCodes();
std::filesystem::path ScottishEventsFile();  // EventsSBU.csv in the shared data folder

// The list and label for a country; for Scotland only the club's events and those open to all.
EventCodeList LoadEventCode(const std::string& country, const std::string& clubName);
// Whether the country's list offers each club its own events (Scotland), so that another club
// needs another list.
bool EventCodesFollowClub(const std::string& country);
// The shown position for a stored code: the first position of the full list whose code equals it
// ("FFFF", not yet set, and a code the list lacks give position 0), then its place in the shown
// list (0 when the club's list does not offer it).
int SetEventCode(const EventCodeList& list, const std::string& eventCode);

// ---- The screen's fields

struct EventDetailsForm {
  int event = 0;
  int kind = 0;  // EventKind: 9 multi-section and 10 multi-session control events
  std::string clubName, clubNumber, country, contactName, contactPhone, contactEmail, webSite;
  std::string eventName;
  std::string day, month, year;  // entries of DayList, MonthList, YearList
  std::string session;           // an entry of SessionList, or "" for none
  std::string sectionName, director, scorer;
  EventCodeList codes;
  int codeIndex = 0;  // position in codes.shown (0 when unused)
  int scoring = 0, butlerDrops = 0;
  bool simpleMPs = false, oneWinnerOverride = false, inSection = false;
  std::string bridgeWebsClub, bridgeWebsCode;

  bool sessionEnabled() const;
  // Chooses a country and refills the event-code list (LoadEventCode); the first entry is selected.
  void SetCountry(const std::string& name);
  // Takes a club name. Where the country's list is the club's own, a list built for another club
  // is rebuilt for this one with its first entry selected; returns whether that happened.
  bool SetClub(const std::string& name);
};

// Entry limits of the text boxes.
struct FieldLimits {
  static constexpr int ClubName = 30, ClubNumber = 30, ContactName = 30, ContactPhone = 30, ContactEmail = 60;
  static constexpr int EventName = 40, SectionName = 30, Director = 30, Scorer = 30;
  static constexpr int BridgeWebsClub = 30, BridgeWebsCode = 20;
};

// The country entry a stored name selects: the entry equal to it (spaces trimmed), else the first
// entry it begins (case ignored), else "England".
std::string MatchCountry(const std::string& stored);

// Everything the screen shows when it opens, from Events(n) and the normal defaults. The record is
// not changed.
EventDetailsForm LoadEventDetailsForm(int n);

enum class DetailsOutcome { Stored, Refused, Failed };

// OK: checks everything that can refuse (the date, a year before 1000, the session) before anything is stored, so a
// refusal leaves the record and the settings exactly as they were. Then the record is updated and
// written (BackupEvent); only when that succeeds are the titles rebuilt and the normal defaults
// written. A failed write puts the record in memory back as it was.
DetailsOutcome EventDetailsOK(const EventDetailsForm& form);

// The window title and the report heading as OK rebuilds them.
std::string DetailsWindowTitle(int n, const EventRecord& r);
std::string DetailsReportHeading(const EventRecord& r);

// Writes the screen into a defaults section ("Event Details" or "Club Defaults").
void StoreDefaults(const EventDetailsForm& form, const std::string& section);
// "Store as Club Defaults": asks, then writes both sections. Returns whether it stored.
bool StoreClubDefaults(const EventDetailsForm& form);
// "Restore Club Defaults": asks, then fills the form from the club defaults. Returns whether it did.
bool RestoreClubDefaults(EventDetailsForm& form);

// ---- Club lookup

struct ClubEntry {
  std::string name, number;
};

// Removes every NUL character, then leading "0" characters, then surrounding spaces.
std::string Clean(std::string text);

// Reads a clubs file: England and Wales give the name in field 1 and the number in field 3,
// Scotland the number in field 1 and the name in field 2. Blank lines are skipped.
std::vector<ClubEntry> ReadClubsFile(const std::filesystem::path& file, bool scottish);

// The clubs of the lookup for a country: downloads the list first (England and Scotland; a failed
// download is reported once and the copy from an earlier download is used). nullopt, after the
// message "Lookup only available if Country = England, Scotland or Wales!", for other countries;
// nullopt after a message saying why, when there is no list to choose from (a failed download
// with no earlier copy, or a list missing or without clubs).
std::optional<std::vector<ClubEntry>> LoadClubLookup(const std::string& country);

// The first entry whose name begins with text (case ignored); -1 when none does.
int FindClub(const std::vector<ClubEntry>& clubs, const std::string& text);

// OK of the lookup dialog: "Invalid Club Name" when no entry begins with the text; otherwise the
// form takes the club's name and cleaned number (and a Scottish event-code list is rebuilt for the
// new club). Returns whether the dialog may close.
bool ChooseClub(EventDetailsForm& form, const std::vector<ClubEntry>& clubs, const std::string& text);

// The files and addresses of the lists.
std::filesystem::path ClubsFile(const std::string& country);  // "" for countries without one
std::string ClubsUrl(const std::string& country);              // "" when the list is not downloaded
std::string ScottishEventsUrl();

// Downloads url into file; a failure shows one message that names the list and says whether an
// earlier copy is used. Returns whether the download succeeded.
bool DownloadList(const std::string& url, const std::filesystem::path& file);

}  // namespace marvolt
