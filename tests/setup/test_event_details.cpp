// Event details: the lists, the event codes, loading the screen's fields, OK with its refusals,
// the two default chains and the club lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "platform/web.h"
#include "settings/modSettings.h"
#include "setup/modEventDetails.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "support/LoopbackHttp.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;
using test::LoopbackHttp;

// The real web service, but always "online" whatever network this machine has.
class AlwaysOnline : public CurlWeb {
 public:
  // Returning true here lets the download paths run on any machine; every request in these tests
  // goes to a loopback server, never outside.
  bool IsOnline() override { return true; }
};

// Marker line first, then code,description,club rows; the blank line is skipped, and "All Clubs"
// and "All" both give an event to every club, so the list holds four codes.
const char* kScottishEvents =
    "MEMPAD events list\n"
    "S01,Abbey Pairs,Abbey BC\n"
    "S02,Open Pairs,All Clubs\n"
    "\n"
    "S03,Beacon Night,Beacon BC\n"
    "S04,\"Cup, Final\",All";  // no line break after the last line

// For a Scottish list the entries are bare descriptions, with no code in front, as the expected
// vectors below show.
std::vector<std::string> Descriptions(const EventCodeList& l) { return l.Entries(); }

TEST(EventDetailsLists, FixedLists) {
  const auto& countries = CountryList();
  // The lists are fixed tables: each check pins a size or an exact entry, so any edit to a table
  // shows up here.
  EXPECT_EQ(countries.size(), 133u);
  EXPECT_TRUE(std::is_sorted(countries.begin(), countries.end()));
  // Each of these entries must be present exactly as written.
  for (const char* c : {"Chinese Tapei", "Guadelope", "Mauritias", "Nth.Antilles", "Ukrainia", "Usa", "Yugoslavie"})
    EXPECT_NE(std::find(countries.begin(), countries.end(), c), countries.end()) << c;

  const auto& years = YearList();
  // 2003 to 2030 fill indices 0 to 27, a blank entry sits at 28, and 2031 to 2060 fill 29 to 58,
  // giving 59 in all.
  ASSERT_EQ(years.size(), 59u);
  EXPECT_EQ(years.front(), "2003");
  EXPECT_EQ(years[27], "2030");
  EXPECT_EQ(years[28], "");
  EXPECT_EQ(years[29], "2031");
  EXPECT_EQ(years.back(), "2060");
  // "Multi" comes first, then the numbers 1 to 48: 49 entries.
  EXPECT_EQ(SessionList().size(), 49u);
  EXPECT_EQ(SessionList()[0], "Multi");
  EXPECT_EQ(SessionList()[48], "48");

  ASSERT_EQ(ScoringList().size(), 7u);
  EXPECT_STREQ(ScoringList()[4].caption, "Cross-Imp Pairs / SQR(rc/2).");
  // Tokens are looked up by scoring number, and 7 has a token though the list offers only 7
  // captions (0 to 6).
  EXPECT_EQ(ScoringToken(7), "Butler");
  EXPECT_EQ(ScoringToken(3), "CrossImpsF");
  EXPECT_EQ(ButlerDropsList()[0], "12.5% (1/8 Highest and 1/8 Lowest scores) ");
  EXPECT_EQ(ButlerDropsList()[1], "None    (No Dropped Scores)");
}

// Each test gets a fresh home; TearDown clears the web pointer because the AlwaysOnline object
// dies with the fixture.
class EventDetails : public HomeTest {
 protected:
  AlwaysOnline online;

  void SetUp() override {
    SetWeb(&online);
    // Event codes are read again for each test, so a Scottish list left by another test cannot
    // leak in.
    InitialiseEventCodes();
  }
  void TearDown() override { SetWeb(nullptr); }

  // A new event as the event list makes it, on file.
  int NewEvent() {
    int n = 0;
    // CreateEvent hands back the new event's number through its argument; BackupEvent writes it
    // out so the file can be compared later.
    EXPECT_TRUE(CreateEvent(n));
    EXPECT_TRUE(BackupEvent(n));
    return n;
  }
  void WriteScottishEvents(const std::string& text) {
    // The common folder may not exist in a new home, and the write needs it.
    fs::create_directories(t.system().common);
    WriteFileAtomic(ScottishEventsFile(), text);
    // Reloading makes the new file the current Scottish list; with Scotland as the country this
    // call also tries a download.
    InitialiseEventCodes();
  }
  // A form as a director leaves it before OK.
  EventDetailsForm Filled(int n) {
    EventDetailsForm f = LoadEventDetailsForm(n);
    f.clubName = "Abbey BC";
    f.eventName = "Monday Individual";
    f.day = "05";
    f.month = "Mar";
    f.year = "2026";
    f.session = "2";
    f.sectionName = "B";
    return f;
  }
};

TEST_F(EventDetails, EventCodeListsFollowTheCountry) {
  struct Case {
    std::string country, label;
    std::size_t entries;
    std::string first, last;
  };
  const Case cases[] = {
      {"England", "Zeltan UMS Rate", 18, "10 Normal Club Session", "99 Zeltan Event (Zeltan Staff use only)"},
      {"Australia", "ABF Grade", 4, "0E Basic Duplicates (Green Points)", "B5 InterClub Tournaments (Red Points)"},
      {"Cyprus", "CBF Event Id", 13, "00 Normal Club Game", "12 Club Gold Point Event"},
      {"Wales", "Event Id", 1, "Unused", "Unused"},
      {"Scotland", "SBU Event Id", 1, "Unused", "Unused"},  // no events file yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country);
    // The club name only matters for Scotland; the other lists are the same for every club.
    EventCodeList l = LoadEventCode(c.country, "Abbey BC");
    EXPECT_EQ(l.label, c.label);
    auto e = l.Entries();
    ASSERT_EQ(e.size(), c.entries);
    EXPECT_EQ(e.front(), c.first);
    EXPECT_EQ(e.back(), c.last);
  }
  // "10" is listed twice: the first is the default, the second sits in code order.
  EventCodeList england = LoadEventCode("England", "");
  EXPECT_EQ(england.Entries()[6], "10 Normal Club Session");
  struct Code {
    std::string stored;
    int shown;
  };
  // Codes that are absent from the list ("FFFF", "ZZ", the empty string) and "10" itself all show
  // entry 0; "20" shows 8 and "99" shows 17, the last of 18 entries.
  for (const Code& c : {Code{"FFFF", 0}, Code{"10", 0}, Code{"20", 8}, Code{"99", 17}, Code{"ZZ", 0}, Code{"", 0}})
    EXPECT_EQ(SetEventCode(england, c.stored), c.shown) << c.stored;
}

TEST_F(EventDetails, ScottishListNeedsTheMarkerAndShowsTheClubsOwnEvents) {
  WriteScottishEvents(kScottishEvents);
  ASSERT_EQ(ScottishEventCodes().size(), 4u);
  EventCodeList beacon = LoadEventCode("Scotland", "Beacon BC");
  EXPECT_EQ(Descriptions(beacon), (std::vector<std::string>{"Open Pairs", "Beacon Night", "Cup, Final"}));
  EXPECT_EQ(beacon.shown, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SetEventCode(beacon, "S03"), 1);
  // S01 belongs to Abbey only, so it is not in Beacon's list and the default entry 0 is shown.
  EXPECT_EQ(SetEventCode(beacon, "S01"), 0);  // another club's event
  // The club name matches without regard to case or the trailing space.
  EventCodeList abbey = LoadEventCode("Scotland", "abbey bc ");
  EXPECT_EQ(Descriptions(abbey), (std::vector<std::string>{"Abbey Pairs", "Open Pairs", "Cup, Final"}));

  // An error page saved in place of the list, or no file at all: nothing to offer.
  WriteScottishEvents("<html>Service unavailable</html>\nS01,Abbey Pairs,Abbey BC\n");
  // Without the marker as its first line the text is not taken as a list, even though a valid row
  // follows.
  EXPECT_TRUE(LoadEventCode("Scotland", "Abbey BC").unused());
  fs::remove(ScottishEventsFile());
  InitialiseEventCodes();
  EXPECT_TRUE(LoadEventCode("Scotland", "Abbey BC").unused());
}

TEST_F(EventDetails, StartUpDownloadsTheScottishListOnlyForAScottishClub) {
  LoopbackHttp http;
  int requests = 0;
  http.server().Get("/files/~integration/events.csv", [&](const httplib::Request&, httplib::Response& res) {
    ++requests;
    res.set_content(kScottishEvents, "text/csv");
  });
  http.Start();
  // The membership site setting points the download at the loopback server.
  WriteSetting("KV", "Web", "MembershipSite", http.base());

  InitialiseEventCodes();
  // The default country is England, so start-up makes no request at all.
  EXPECT_EQ(requests, 0);
  EXPECT_TRUE(ScottishEventCodes().empty());

  WriteSetting("QRN", "Event Details", "Country", "Scotland");
  InitialiseEventCodes();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(ScottishEventCodes().size(), 4u);
  // A successful download says nothing.
  EXPECT_TRUE(t.dialogs().Texts().empty());
}

TEST_F(EventDetails, AFailedStartUpDownloadSaysSoAndKeepsTheEarlierList) {
  LoopbackHttp http;
  // The response is cut off part way, so the download fails.
  http.ServeTruncated("/files/~integration/events.csv", "MEMPAD\nS09,Half");
  http.Start();
  // The trailing slash on the site does not double in the URL: the message below shows base
  // followed by a single "/files/...".
  WriteSetting("KV", "Web", "MembershipSite", http.base() + "/");
  WriteSetting("QRN", "Event Details", "Country", "Scotland");
  // With Scotland already set, this reload also tries the download and fails, hence the Clear that
  // follows.
  WriteScottishEvents(kScottishEvents);  // downloads (and fails) once already
  t.dialogs().Clear();

  InitialiseEventCodes();
  ASSERT_EQ(t.dialogs().Texts().size(), 1u);
  const std::string text = t.dialogs().Texts()[0];
  // rfind with position 0 only matches at the start, so this checks the message begins with the
  // file name, the full URL and an opening bracket for the reason.
  EXPECT_EQ(text.rfind("EventsSBU.csv could not be downloaded from " + http.base() + "/files/~integration/events.csv (", 0), 0u)
      << text;
  EXPECT_NE(text.find("\nThe copy downloaded earlier is used."), std::string::npos) << text;
  // The four codes come from the file written before the failed download, which left it in place.
  EXPECT_EQ(ScottishEventCodes().size(), 4u);
}

TEST_F(EventDetails, LoadingShowsTheRecordOrTheNormalDefaultsAndChangesNothing) {
  WriteSetting("Folder", "Event Details", "ClubName", "Default Club");
  WriteSetting("Folder", "Event Details", "SectionName", "D");
  // The angle brackets around the stored address are dropped when the form loads, as the check
  // below shows.
  WriteSetting("Folder", "Event Details", "ContactEmail", "<club@example.org>");
  WriteSetting("QRN", "Event Details", "WebSite", "www.example.org");
  WriteSetting("KV", "Event Details", "Session", "3");
  int n = NewEvent();
  EventRecord& r = Events(n);
  // Empty or zero fields make the form fall back to the stored defaults.
  r.ClubName = "";
  r.ContactEmail = "";
  r.SessionNo = 0;
  r.Country = "";
  r.Scoring = 7;  // stored but not offered
  // The encoded record taken before loading proves the load writes nothing back into the event.
  const std::string before = EncodeEventRecord(r);

  EventDetailsForm f = LoadEventDetailsForm(n);
  EXPECT_EQ(f.clubName, "Default Club");
  EXPECT_EQ(f.contactEmail, "club@example.org");
  EXPECT_EQ(f.webSite, "www.example.org");
  // With no event name stored, the default is "Sect" followed by the event number.
  EXPECT_EQ(f.eventName, "Sect" + std::to_string(n));
  EXPECT_EQ(f.sectionName, "D");
  EXPECT_EQ(f.session, "3");
  // An empty country loads as England, which also picks England's code list.
  EXPECT_EQ(f.country, "England");
  EXPECT_EQ(f.codes.label, "Zeltan UMS Rate");
  EXPECT_EQ(f.scoring, 0);
  // No date yet: today's (the test clock's) date.
  EXPECT_EQ(f.day + f.month + f.year, "13Dec2026");
  EXPECT_EQ(EncodeEventRecord(r), before);

  r.EventDate = "29/02/2024";
  // "scot" is matched to Scotland, and later "Atlantis" falls back to England.
  r.Country = "scot";
  r.EventKind = kKindMultiSession;
  f = LoadEventDetailsForm(n);
  EXPECT_EQ(f.day + f.month + f.year, "29Feb2024");
  EXPECT_EQ(f.country, "Scotland");
  EXPECT_EQ(f.session, "Multi");
  // A multi-session event shows "Multi" and the session choice is disabled.
  EXPECT_FALSE(f.sessionEnabled());
  r.Country = "Atlantis";
  EXPECT_EQ(LoadEventDetailsForm(n).country, "England");
  EXPECT_EQ(MatchCountry("  Wales "), "Wales");
}

TEST_F(EventDetails, OkStoresTheEventWritesItAndMakesTheNormalDefaults) {
  int n = NewEvent();
  EventDetailsForm f = Filled(n);
  // A blank section name is stored as "A".
  f.sectionName = "  ";
  f.contactEmail = "<sec@abbey.example>";
  // Here the leading space goes and only the first six digits are kept: "001234".
  f.clubNumber = " 001234567";
  f.webSite = "abbey.example";
  f.scoring = 1;
  f.inSection = true;
  f.bridgeWebsCode = "s3cret";
  ASSERT_EQ(EventDetailsOK(f), DetailsOutcome::Stored);
  EXPECT_TRUE(t.dialogs().Texts().empty());

  const EventRecord onFile = Store().ReadSlot(n);
  EXPECT_EQ(onFile.EventDate, "05/03/2026");
  // The new event's code, "FFFF" as the CLI test prints it, is not in England's list, so entry 0,
  // code "10", is stored.
  EXPECT_EQ(onFile.EventCode, "10");  // a new event takes its country's first code
  // P2PCharged holds the chosen entry's position in the list: 0 for the first.
  EXPECT_EQ(onFile.P2PCharged, 0);
  EXPECT_EQ(onFile.SessionNo, 2);
  EXPECT_EQ(onFile.SectionName, "A");
  EXPECT_EQ(onFile.ClubNumber, "001234");
  EXPECT_EQ(onFile.ContactEmail, "sec@abbey.example");
  EXPECT_EQ(onFile.Country, "England");
  EXPECT_EQ(onFile.Scoring, 1);
  EXPECT_TRUE(onFile.InSection);
  EXPECT_EQ(onFile.BridgeWebsCode, "s3cret");
  EXPECT_EQ(EventTitle(), "Event " + std::to_string(n) +
                              ": Abbey BC Monday Individual 05/03/2026 Session 2 Section A US Pairs (InSection)");
  EXPECT_EQ(ReportHeading(), "Abbey BC   Monday Individual 05/03/2026");

  EXPECT_EQ(ReadSetting("Folder", "Event Details", "SectionName"), "A");
  EXPECT_EQ(ReadSetting("Folder", "Event Details", "ClubName"), "Abbey BC");
  EXPECT_EQ(ReadSetting("Folder", "Event Details", "EventName"), "Monday Individual");
  EXPECT_EQ(ReadSetting("KV", "Event Details", "Session"), "2");
  EXPECT_EQ(ReadSetting("KV", "Event Details", "Scoring"), "1");
  EXPECT_EQ(ReadSetting("QRN", "Event Details", "WebSite"), "abbey.example");
  EXPECT_EQ(ReadSetting("Folder", "Event Details", "BridgeWebsCode"), "s3cret");
  // The code reads back through the settings but its plain text is not in the settings file.
  EXPECT_EQ(ReadFileBytes(t.settings().file()).find("s3cret"), std::string::npos);

  // The next new event starts from these defaults.
  int next = NewEvent();
  EventDetailsForm g = LoadEventDetailsForm(next);
  EXPECT_EQ(g.clubName, "Abbey BC");
  EXPECT_EQ(g.eventName, "Monday Individual");
  EXPECT_EQ(g.sectionName, "A");
  EXPECT_EQ(g.scoring, 1);
}

TEST_F(EventDetails, ARefusedOkLeavesRecordFileAndSettingsAsTheyWere) {
  struct Case {
    const char* what;
    std::string day, month, year, session;
    const char* message;
  };
  // 2025 is not a leap year; "999" and "0999" are both below 1000; "Multi" is refused because this
  // event is not multi-session.
  const Case cases[] = {
      {"31 February", "31", "Feb", "2026", "1", "Invalid date"},
      {"29 February of a common year", "29", "Feb", "2025", "1", "Invalid date"},
      {"the empty year", "01", "Jan", "", "1", "Invalid date"},
      {"a three-digit year", "01", "Jan", "999", "1", "Invalid date: the year must be 1000 or later"},
      {"a year with a leading zero", "01", "Jan", "0999", "1", "Invalid date: the year must be 1000 or later"},
      {"no session", "01", "Jan", "2026", "Multi", "Please set a Session Number"},
      {"session list empty", "01", "Jan", "2026", "", "Please set a Session Number"},
  };
  WriteSetting("KV", "Event Details", "Session", "5");
  int n = NewEvent();
  // The backup after the date change makes file and memory agree before any OK is tried.
  Events(n).EventDate = "01/01/2020";
  ASSERT_TRUE(BackupEvent(n));
  const std::string memory = EncodeEventRecord(Events(n));
  const std::string file = Store().ReadSlotImage(n);
  const std::string settings = ReadFileBytes(t.settings().file());
  // EventTitle returns a reference, so the marker string shows whether a refused OK rewrote the
  // title.
  EventTitle() = "unchanged";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.dialogs().Clear();
    EventDetailsForm f = Filled(n);
    f.day = c.day;
    f.month = c.month;
    f.year = c.year;
    f.session = c.session;
    // A changed web site would reach the settings file if a refused OK wrote any defaults.
    f.webSite = "changed.example";
    EXPECT_EQ(EventDetailsOK(f), DetailsOutcome::Refused);
    EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(EncodeEventRecord(Events(n)), memory);
    EXPECT_EQ(Store().ReadSlotImage(n), file);
    EXPECT_EQ(ReadFileBytes(t.settings().file()), settings);
    EXPECT_EQ(EventTitle(), "unchanged");
  }
}

TEST_F(EventDetails, AFailedWriteKeepsTheRecordInMemoryAsOnFile) {
  int n = NewEvent();
  const std::string memory = EncodeEventRecord(Events(n));
  // A folder where the save journal belongs makes the write fail, whoever runs the test.
  fs::create_directories(t.events().journalFile());
  EXPECT_EQ(EventDetailsOK(Filled(n)), DetailsOutcome::Failed);
  EXPECT_FALSE(t.dialogs().Texts().empty());
  // The record in memory is back to what it was before OK, matching the file.
  EXPECT_EQ(EncodeEventRecord(Events(n)), memory);
  // Defaults are written only after the event is stored, so a failed write leaves them unset.
  EXPECT_EQ(ReadSetting("Folder", "Event Details", "ClubName"), "");
}

TEST_F(EventDetails, ControlEventsAndTitles) {
  int n = NewEvent();
  struct Case {
    int kind;
    std::string session;
    int scoring;
    std::string tail;
  };
  // Scoring 6, 5 and 4 give the tokens Aggregate, ButlerF and CrossImpsQ; multi-session drops
  // session and section, multi-section drops only the section.
  const Case cases[] = {
      {kKindMultiSession, "Multi", 6, " MultiSession Aggregate"},
      {kKindMultiSection, "4", 5, " MultiSection Session 4 ButlerF"},
      {kKindOneWinner, "7", 4, " Session 7 Section B CrossImpsQ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Events(n).EventKind = static_cast<uint8_t>(c.kind);
    // The stored session 9 shows that the form's session replaces it on each OK.
    Events(n).SessionNo = 9;
    EventDetailsForm f = Filled(n);
    f.session = c.session;
    f.scoring = c.scoring;
    ASSERT_EQ(EventDetailsOK(f), DetailsOutcome::Stored);
    EXPECT_EQ(EventTitle(), "Event " + std::to_string(n) + ": Abbey BC Monday Individual 05/03/2026" + c.tail);
  }
  // The multi-session event kept its session number.
  Events(n).EventKind = kKindMultiSession;
  EventDetailsForm f = Filled(n);
  f.session = "Multi";
  ASSERT_EQ(EventDetailsOK(f), DetailsOutcome::Stored);
  // The session number 7 stored by the last case above survives an OK made with "Multi".
  EXPECT_EQ(Events(n).SessionNo, 7);
}

TEST_F(EventDetails, EventCodesStoredByCountry) {
  WriteScottishEvents(kScottishEvents);
  int n = NewEvent();
  Events(n).EventCode = "XYZ";

  EventDetailsForm f = Filled(n);
  f.SetCountry("Wales");
  ASSERT_EQ(EventDetailsOK(f), DetailsOutcome::Stored);
  // Wales has no code list ("Unused"), so the stored code is kept as it was.
  EXPECT_EQ(Events(n).EventCode, "XYZ");
  EXPECT_EQ(Events(n).Country, "Wales");

  f = Filled(n);
  f.clubName = "Beacon BC";
  f.SetCountry("Scotland");
  // Index 1 of Beacon's filtered list is S03; P2PCharged then holds its position 2 in the whole
  // list.
  f.codeIndex = 1;  // "Beacon Night", line 3 of the whole list
  ASSERT_EQ(EventDetailsOK(f), DetailsOutcome::Stored);
  EXPECT_EQ(Events(n).EventCode, "S03");
  EXPECT_EQ(Events(n).P2PCharged, 2);
  EXPECT_EQ(LoadEventDetailsForm(n).codeIndex, 1);

  f = Filled(n);
  f.SetCountry("Cyprus");
  // Cyprus entry 12 is code "12", and its position is also 12.
  f.codeIndex = 12;
  ASSERT_EQ(EventDetailsOK(f), DetailsOutcome::Stored);
  EXPECT_EQ(Events(n).EventCode, "12");
  EXPECT_EQ(Events(n).P2PCharged, 12);
}

TEST_F(EventDetails, ClubDefaultsAreStoredAndRestoredOnlyOnYes) {
  int n = NewEvent();
  EventDetailsForm f = Filled(n);
  f.SetCountry("Cyprus");
  f.codeIndex = 3;
  f.scoring = 2;
  f.simpleMPs = true;
  f.butlerDrops = 4;
  f.director = "Dee";
  f.webSite = "abbey.example";
  f.bridgeWebsCode = "pw";

  t.dialogs().Answer(Answer::No);
  // Answering No returns false and writes nothing.
  EXPECT_FALSE(StoreClubDefaults(f));
  EXPECT_EQ(ReadSetting("Folder", "Club Defaults", "Director"), "");
  t.dialogs().Answer(Answer::Yes);
  EXPECT_TRUE(StoreClubDefaults(f));
  EXPECT_EQ(t.dialogs().shown().back().box.text,
            "Confirm you wish to store these as the Normal default Club/Event Details?");
  // No is the default button, so an accidental Enter stores nothing.
  EXPECT_EQ(t.dialogs().shown().back().box.defaultButton, Answer::No);
  for (const char* section : {"Event Details", "Club Defaults"}) {
    SCOPED_TRACE(section);
    EXPECT_EQ(ReadSetting("Folder", section, "Director"), "Dee");
    EXPECT_EQ(ReadSetting("Folder", section, "ClubZeltanNumber"), "");
    EXPECT_EQ(ReadSetting("QRN", section, "Country"), "Cyprus");
    // P2PCharged holds the chosen codeIndex, 3.
    EXPECT_EQ(ReadSetting("KV", section, "P2PCharged"), "3");
    EXPECT_EQ(ReadSetting("KV", section, "SimpleMPs"), "1");
    EXPECT_EQ(ReadSetting("KV", section, "ButlerDrops"), "4");
    EXPECT_EQ(ReadSetting("Folder", section, "BridgeWebsCode"), "pw");
  }

  // Another event's screen, restored: the club's fields come back, the event's own do not.
  EventDetailsForm g = Filled(n);
  g.clubName = "Other";
  g.eventName = "Kept";
  g.simpleMPs = false;
  g.butlerDrops = 1;
  t.dialogs().Answer(Answer::No);
  // No leaves the form untouched.
  EXPECT_FALSE(RestoreClubDefaults(g));
  EXPECT_EQ(g.clubName, "Other");
  t.dialogs().Answer(Answer::Yes);
  ASSERT_TRUE(RestoreClubDefaults(g));
  EXPECT_EQ(t.dialogs().Texts().back(), "Confirm you wish to restore Club Defaults?");
  EXPECT_EQ(g.clubName, "Abbey BC");
  EXPECT_EQ(g.director, "Dee");
  EXPECT_EQ(g.sectionName, "B");
  EXPECT_EQ(g.country, "Cyprus");
  EXPECT_EQ(g.codes.label, "CBF Event Id");
  EXPECT_EQ(g.codeIndex, 3);
  EXPECT_EQ(g.scoring, 2);
  EXPECT_EQ(g.webSite, "abbey.example");
  EXPECT_EQ(g.bridgeWebsCode, "pw");
  // The event's own fields, its name, SimpleMPs and ButlerDrops, stay as they were even though the
  // club defaults hold other values.
  EXPECT_EQ(g.eventName, "Kept");
  EXPECT_FALSE(g.simpleMPs);
  EXPECT_EQ(g.butlerDrops, 1);

  // A damaged stored number is reported and changes nothing on the screen.
  WriteSetting("KV", "Club Defaults", "Scoring", "x");
  g.clubName = "Other";
  t.dialogs().Answer(Answer::Yes);
  // An unreadable stored number makes the whole restore fail before any field is changed, as
  // clubName shows.
  EXPECT_FALSE(RestoreClubDefaults(g));
  EXPECT_EQ(g.clubName, "Other");
  EXPECT_NE(t.dialogs().Texts().back().find("in procedure RestoreClubDefaults"), std::string::npos);
}

TEST(ClubLookup, CleanAndClubsFiles) {
  struct Case {
    std::string in, out;
  };
  // The length argument keeps the embedded NUL bytes; the char* constructor alone would stop at
  // the first NUL.
  for (const Case& c : {Case{std::string("00123\0\0", 7), "123"}, Case{" 0042 ", "0042"}, Case{"000", ""},
                        Case{std::string("\0" "0 7", 4), "7"}, Case{"A10", "A10"}})
    EXPECT_EQ(Clean(c.in), c.out) << c.in;

  test::TestHome t;
  fs::path english = t.home() / "clubs.csv";
  // A blank line before a club, quotes, code-page bytes and no line break at the end.
  WriteFileAtomic(english, "Abbey BC,Town,00123\r\n\r\n\"Beacon BC\",x,456,extra,more\nCaf\xE9 BC,y,789");
  auto clubs = ReadClubsFile(english, false);
  ASSERT_EQ(clubs.size(), 3u);
  EXPECT_EQ(clubs[1].name, "Beacon BC");
  EXPECT_EQ(clubs[1].number, "456");
  // The single code-page byte comes back as a two-byte UTF-8 sequence.
  EXPECT_EQ(clubs[2].name, "Caf\xC3\xA9 BC");
  EXPECT_EQ(clubs[2].number, "789");
  // The Scottish layout takes the name from the second field and the number from the first, so the
  // first row reads "Town" and "Abbey BC".
  auto scottish = ReadClubsFile(english, true);
  EXPECT_EQ(scottish[0].name, "Town");
  EXPECT_EQ(scottish[0].number, "Abbey BC");
  EXPECT_TRUE(ReadClubsFile(t.home() / "none.csv", false).empty());

  // The search ignores case and matches a prefix: "bea" gives index 1, the empty string matches
  // the first club, and no match gives -1.
  EXPECT_EQ(FindClub(clubs, "bea"), 1);
  EXPECT_EQ(FindClub(clubs, ""), 0);
  EXPECT_EQ(FindClub(clubs, "Zed"), -1);
}

TEST_F(EventDetails, ClubLookupDownloadsReadsAndChooses) {
  // Only England, Scotland and Wales offer a lookup; another country gets the message and no list.
  EXPECT_FALSE(LoadClubLookup("Ireland").has_value());
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Lookup only available if Country = England, Scotland or Wales!"});

  LoopbackHttp http;
  bool fail = false;
  http.server().Get("/mpsysfiles/zeltanclubs.csv", [&](const httplib::Request&, httplib::Response& res) {
    if (fail) {
      res.status = 500;
      return;
    }
    res.set_content("Abbey BC,Town,00123\nBeacon BC,x,0456\n", "text/csv");
  });
  bool scottishFails = false;
  http.server().Get("/files/~integration/clubs.csv", [&](const httplib::Request&, httplib::Response& res) {
    if (scottishFails) res.status = 404;
    else res.set_content("S77,Glen BC\n", "text/csv");
  });
  http.Start();
  WriteSetting("KV", "Web", "MakerSite", http.base());
  WriteSetting("KV", "Web", "MembershipSite", http.base());
  t.dialogs().Clear();

  auto clubs = LoadClubLookup("England");
  ASSERT_TRUE(clubs.has_value());
  ASSERT_EQ(clubs->size(), 2u);
  EXPECT_TRUE(t.dialogs().Texts().empty());
  // A successful download keeps a copy in the common folder for later failures.
  EXPECT_TRUE(fs::exists(t.system().common / "ClubsZeltan.csv"));

  fail = true;
  clubs = LoadClubLookup("England");
  // The 500 reply falls back to the saved copy, with one message about the failed download.
  ASSERT_EQ(clubs->size(), 2u);  // the earlier copy
  ASSERT_EQ(t.dialogs().Texts().size(), 1u);
  EXPECT_NE(t.dialogs().Texts()[0].find("ClubsZeltan.csv could not be downloaded"), std::string::npos);

  // Wales is never downloaded: only a file the club put there is read. Without one, or with no
  // clubs in it, there is nothing to choose from: the lookup says so and is not offered.
  const fs::path wales = t.system().common / "ClubsWBU.csv";
  t.dialogs().Clear();
  EXPECT_FALSE(LoadClubLookup("Wales").has_value());
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"The clubs list " + wales.string() +
                                                          " was not found, so there are no clubs to look up."});
  WriteFileAtomic(wales, "\n  \n");
  t.dialogs().Clear();
  EXPECT_FALSE(LoadClubLookup("Wales").has_value());
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"The clubs list " + wales.string() + " holds no clubs."});

  // A failed download with no earlier copy: the one message names the list and the reason.
  scottishFails = true;
  t.dialogs().Clear();
  EXPECT_FALSE(LoadClubLookup("Scotland").has_value());
  ASSERT_EQ(t.dialogs().Texts().size(), 1u);
  EXPECT_NE(t.dialogs().Texts()[0].find("ClubsSBU.csv could not be downloaded"), std::string::npos);
  EXPECT_NE(t.dialogs().Texts()[0].find("There is no earlier copy to use."), std::string::npos);
  // A failed download leaves no file behind.
  EXPECT_FALSE(fs::exists(t.system().common / "ClubsSBU.csv"));
  scottishFails = false;

  // Choosing: a Scottish club gets its own event codes.
  WriteScottishEvents(kScottishEvents);
  auto glen = LoadClubLookup("Scotland");
  ASSERT_EQ(glen->size(), 1u);
  int n = NewEvent();
  EventDetailsForm f = LoadEventDetailsForm(n);
  f.clubName = "Abbey BC";
  f.SetCountry("Scotland");
  // "Abbey" is not in the Scottish list, which holds only Glen BC, so the form keeps its club and
  // Abbey's three events.
  EXPECT_FALSE(ChooseClub(f, *glen, "Abbey"));
  EXPECT_EQ(t.dialogs().Texts().back(), "Invalid Club Name");
  EXPECT_EQ(f.clubName, "Abbey BC");
  EXPECT_EQ(f.codes.Entries().size(), 3u);

  std::vector<ClubEntry> list = {{"Abbey BC", "00123"}, {"Beacon BC", "0456"}};
  // A second Beacon BC: the search takes the first match, so its number "0456" is used and comes
  // back as "456".
  list.push_back({"Beacon BC", "999"});
  f.codeIndex = 2;
  ASSERT_TRUE(ChooseClub(f, list, "beacon"));
  EXPECT_EQ(f.clubName, "Beacon BC");
  EXPECT_EQ(f.clubNumber, "456");
  EXPECT_EQ(f.codes.Entries(), (std::vector<std::string>{"Open Pairs", "Beacon Night", "Cup, Final"}));
  // A different club's list resets the chosen event to its first entry.
  EXPECT_EQ(f.codeIndex, 0);
  // The same club again keeps the event chosen from its list.
  f.codeIndex = 1;
  ASSERT_TRUE(ChooseClub(f, list, "Beacon"));
  EXPECT_EQ(f.codeIndex, 1);
  // An English list is the same for every club.
  f.SetCountry("England");
  f.codeIndex = 3;
  // SetClub returns false here and codeIndex stays at 3, since England's list is the same for
  // every club.
  EXPECT_FALSE(f.SetClub("Abbey BC"));
  EXPECT_EQ(f.clubName, "Abbey BC");
  EXPECT_EQ(f.codeIndex, 3);
}

}  // namespace
}  // namespace marvolt
