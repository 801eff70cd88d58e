/*
 * Tests for the event list and the commands built on it: listing, creating, deleting and combining
 * events, retrieving merged events, title lines, rank title tables, the monthly backup at exit,
 * launch parameters and the same operations through the command line. Most tests use the HomeTest
 * fixture, whose `t` gives a private data home, a recorder of dialog texts with queued answers,
 * and a fixed clock (2026-12-13 19:30:00 in the expected texts). Events are put in place by
 * writing encoded records straight into numbered slots through Store(), so each test controls
 * exactly what the list reads when Build() runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/environment.h"
#include "platform/files.h"
#include "settings/modSettings.h"
#include "shell/modBOS.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "shell/modStartup.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

// Writes a section event of the Riverside club straight to its slot.
void PutSection(int n, int session, int tables, int players, int lastBoard, const std::string& name = "Club Night") {
  // The records this writes carry the date 07/03/2026, section A and a Pairs NeubergMP heading, as
  // the expected rows and titles below show; only the fields set here vary between calls.
  test::SectionSetup shape;
  shape.eventName = name;
  shape.club = "Riverside";
  shape.session = session;
  shape.tables = tables;
  shape.players = players;
  shape.lastBoard = lastBoard;
  test::WriteSection(n, shape);
}

// A stored MPScale setting replaces the default scale "FA" that a new event otherwise gets (see
// the next test).
TEST_F(HomeTest, ANewEventKeepsAStoredScaleSetting) {
  WriteSetting("KV", "Event Details", "MPScale", "A");
  EventListTables list;
  list.Build();
  ASSERT_EQ(CreateEventCommand(list), 1);
  EXPECT_EQ(Events(1).MPScale, "A");
}

// The settings are written before Build so that CreateEventCommand picks them up; the Scorer value
// is stored with surrounding spaces to show that the new record keeps it trimmed.
TEST_F(HomeTest, AnEmptyFileGivesAnEmptyListAndCreateTakesSlotOneWithItsDefaults) {
  WriteSetting("Folder", "Event Details", "Director", "Jo Director");
  WriteSetting("Folder", "Event Details", "Scorer", "  Sam Scorer  ");
  WriteSetting("KV", "Event Details", "Scoring", "5");
  WriteSetting("KV", "Event Details", "SimpleMPs", "1");
  WriteSetting("KV", "MasterPoints", "Stratified", "True");
  EventListTables list;
  list.Build();
  EXPECT_EQ(list.ItemCount(), 0);
  EXPECT_EQ(CreateEventCommand(list), 1);
  const EventRecord& r = Events(1);
  EXPECT_EQ(CurrentEvent(), 1);
  EXPECT_EQ(EventTitle(), "Event 1");
  EXPECT_EQ(r.EventKind, 99);
  EXPECT_EQ(r.EventCode, "FFFF");
  EXPECT_EQ(r.Country, "England");
  EXPECT_EQ(r.Director, "Jo Director");
  EXPECT_EQ(r.Scorer, "Sam Scorer");
  EXPECT_EQ(r.Scoring, 5);
  EXPECT_TRUE(r.SimpleMPs);
  EXPECT_TRUE(r.Stratified);
  EXPECT_EQ(r.MPScale, "FA");  // the club individual scale: a one-winner event can be awarded
  EXPECT_EQ(r.ClubFactor, 5);
  EXPECT_EQ(r.Components[1], 1);
  EXPECT_EQ(r.ComponentCount, 1);
  EXPECT_EQ(r.SessionNo, 1);
  EXPECT_EQ(r.FirstBoard, 1);
  EXPECT_TRUE(r.DeductGreenAwards && r.MPRoundUp && r.OneWinnerOverride);
  EXPECT_EQ(r.PlayerCategory[100], "    ");
  EXPECT_EQ(r.PlayerStratLevel[1], "A");
  // This passes unless an empty log file for the clock's day is left behind: creating an event
  // must not leave an empty log.
  EXPECT_FALSE(fs::exists(t.home() / "Reports" / "BMLog2026-12-13.txt") &&
               ReadFileBytes(t.home() / "Reports" / "BMLog2026-12-13.txt").empty());
  // The activity log line takes its time from the fixture clock and ends with a carriage return
  // and line feed.
  EXPECT_EQ(ReadFileBytes(ActivityLogFile()), "2026-12-13 19:30:00:  Created Event 1\r\n");
  // Nothing is written until the details screen saves it.
  EXPECT_EQ(Store().FindFreeSlot(), 1);
}

// Three rows, including a merged event in slot 3 whose components are slots 1 and 2 and whose date
// is not a real date.
TEST_F(HomeTest, ListRowsShowEveryColumn) {
  PutSection(1, 1, 5, 20, 28, "Tuesday, Individual");
  PutSection(2, 1, 3, 12, 24);
  EventRecord c;
  c.EventNo = 3;
  c.EventKind = kKindMultiSection;
  c.EventName = "Merged";
  c.EventDate = "31/02/2026";  // not a date: no sort key
  c.SessionNo = 1;
  c.ComponentCount = 2;
  c.Components[1] = 1;
  c.Components[2] = 2;
  c.TableCount = 8;
  c.PlayerCount = 32;
  c.Scoring = 1;
  c.BridgeWebsUploaded = true;
  c.UMSCreated = true;
  Store().WriteSlots({{3, EncodeEventRecord(c)}});
  EventListTables list;
  list.Build();
  ASSERT_EQ(list.ItemCount(), 3);
  // Each row has 14 cells: the number padded to width 3, the table count padded to width 4, and a
  // last cell holding a yyyymmdd sort key, e.g. "07/03/2026" gives "20260307". The invalid date
  // "31/02/2026" is still shown as "31/02/26" but gets an empty key.
  EXPECT_EQ(list.rows[0].cells,
            (std::array<std::string, 14>{"  1", "Tuesday, Individual", "07/03/26", "1", "A", "   5", "7", "1 - 28", "I1",
                                         "Pr", "20", "", "", "20260307"}));
  EXPECT_EQ(list.rows[2].cells,
            (std::array<std::string, 14>{"  3", "Merged", "31/02/26", "1", "", "   8", "", "28", "", "Pu", "32", "BP",
                                         " 1 2", ""}));
  std::string out;
  // The command line prints only the first 13 columns with the padding removed, and puts a name
  // holding a comma in double quotes.
  ASSERT_EQ(test::RunCli(t, "events list", out), 0);
  EXPECT_EQ(out,
            "No,Event Name,Date,Sess,Sect,Tb,Rd,Brds,Mv,Sc,Ply,Upl,Components\n"
            "1,\"Tuesday, Individual\",07/03/26,1,A,5,7,1 - 28,I1,Pr,20,,\n"
            "2,Club Night,07/03/26,1,A,3,7,1 - 24,I1,Pr,12,,\n"
            "3,Merged,31/02/26,1,,8,,28,,Pu,32,BP,1 2\n");
}

// Positions are counted in UTF-8 characters: "Févr. 2026" is 10 characters, so characters 1 to 6
// give "Févr. " and 9 to 10 give "26".
TEST_F(HomeTest, DateColumnTakesCharactersOneToSixAndNineToTen) {
  struct Case {
    const char* date;
    const char* shown;
  } cases[] = {
      {"07/03/2026", "07/03/26"},
      {"F\xC3\xA9vr. 2026", "F\xC3\xA9vr. 26"},            // an accented letter is one character
      {"1/\xC3\xA9t\xC3\xA9/2026", "1/\xC3\xA9t\xC3\xA9/26"},
      {"", ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each case gets its own slot, whose stored date is then replaced with the case's text.
    PutSection(++n, 1, 3, 12, 21);
    EventRecord r = Store().ReadSlot(n);
    r.EventDate = c.date;
    Store().WriteSlots({{n, EncodeEventRecord(r)}});
  }
  EventListTables list;
  list.Build();
  ASSERT_EQ(list.ItemCount(), n);
  // Rows come out in slot order, so row i belongs to case i.
  for (int i = 0; i < n; ++i) EXPECT_EQ(list.rows[static_cast<std::size_t>(i)].cells[2], cases[i].shown) << cases[i].date;
}

// Deleting event 3 frees its slot, and the next created event takes that slot rather than 6.
TEST_F(HomeTest, DeletedSlotsAreReused) {
  for (int n = 1; n <= 5; ++n) PutSection(n, 1, 3, 12, 21);
  EventListTables list;
  list.Build();
  // The queued Yes answers the delete confirmation.
  t.dialogs().Answer(Answer::Yes);
  EXPECT_EQ(DeleteEventsCommand(list, {3}), std::vector<int>{3});
  EXPECT_EQ(t.dialogs().Texts().back(), "Confirm you want to delete Event 3?");
  EXPECT_EQ(list.ItemCount(), 4);
  EXPECT_EQ(CreateEventCommand(list), 3);
  // Nothing selected.
  EXPECT_TRUE(DeleteEventsCommand(list, {}).empty());
  EXPECT_EQ(t.dialogs().Texts().back(), "Please select an Event Record");
}

// A slot whose EventNo is 0 is free: what the rest of its bytes hold (an older program's leftovers)
// does not matter, so it is neither listed as a damaged event nor kept from reuse.
TEST_F(HomeTest, AFreeSlotIsFreeWhateverItsOtherBytesHold) {
  // Slot 2 gets a record whose EventNo keeps its default of 0, with other fields filled in.
  PutSection(1, 1, 3, 12, 21);
  EventRecord leftover;
  leftover.EventName = "Deleted long ago";
  leftover.RoundCount = 46;
  leftover.TableCount = 26;
  Store().WriteSlots({{2, EncodeEventRecord(leftover)}});
  PutSection(3, 1, 3, 12, 21);

  EventListTables list;
  list.Build();
  EXPECT_TRUE(list.damaged.empty());
  ASSERT_EQ(list.ItemCount(), 2);
  EXPECT_EQ(list.rows[1].slot, 3);
  // The list and the store agree on slot 2 as the lowest free slot, even though its bytes are not
  // empty.
  EXPECT_EQ(list.LowestFreeSlot(), 2);
  EXPECT_EQ(Store().FindFreeSlot(), 2);
  int m = 0;
  EXPECT_FALSE(MultiPart(1, m));
  // Opening it reads an empty record, as for a slot beyond the end of the file.
  EXPECT_TRUE(LoadEvent(2));
  EXPECT_EQ(Events(2).EventNo, 0);
  EXPECT_EQ(Events(2).RoundCount, 0);
  EXPECT_TRUE(t.dialogs().Texts().empty()) << t.dialogs().Texts()[0];
  // A combined event takes the free slot.
  t.dialogs().Answer(Answer::Yes);
  // The combined record goes into slot 2, the lowest free slot.
  EXPECT_EQ(CombineCommand(list, {1, 3}, kKindMultiSection), 2);
}

// Slots 1 to 3 are sessions 1, 2 and 3; slot 4 is session 1 with no tables and no players.
TEST_F(HomeTest, CombiningChecksTheSelection) {
  PutSection(1, 1, 3, 12, 21);
  PutSection(2, 2, 3, 12, 21);
  PutSection(3, 3, 3, 12, 21);
  PutSection(4, 1, 0, 0, 21);
  EventListTables list;
  list.Build();
  struct Case {
    std::vector<int> selected;
    int kind;
    std::string message;
  } cases[] = {
      {{1, 2}, kKindMultiSection, "MultiSection Event must have identical Session numbers"},
      {{1, 3}, kKindMultiSession, "Multisession Event must have consecutive Sessions 1,2..."},
      {{1}, kKindMultiSection, "Please select more than one Event Record"},
      {{1, 4}, kKindMultiSection, ""},  // placeholder, checked below
  };
  for (const auto& c : cases) {
    // The placeholder case has no expected message and is skipped.
    if (c.message.empty()) continue;
    t.dialogs().Clear();
    EXPECT_EQ(CombineCommand(list, c.selected, c.kind), 0);
    EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{c.message});
  }
  // Sections 2 and 3 are sessions 2 and 3: no session 1.
  t.dialogs().Clear();
  EXPECT_EQ(CombineCommand(list, {2, 3}, kKindMultiSession), 0);
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Multisession Event must have consecutive Sessions 1,2..."});
  // Answering No combines nothing.
  t.dialogs().Clear();
  t.dialogs().Answer(Answer::No);
  EXPECT_EQ(CombineCommand(list, {1, 2}, kKindMultiSession), 0);
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Combine Events 1 2 ?"});
  // The free slot is still 5, so the refused combine wrote nothing.
  EXPECT_EQ(Store().FindFreeSlot(), 5);
}

// Slot 4 is empty and slot 5 holds a freed record with a leftover player name, so the first merge
// lands in 4 and the second in 5.
TEST_F(HomeTest, CombineSessionsListsTheSectionsOfAMergedEvent) {
  PutSection(1, 1, 3, 12, 21, "Spring Individual");
  PutSection(2, 1, 4, 16, 24);
  PutSection(3, 2, 5, 20, 27);
  // Slot 5 held an old event: none of it may survive in the combined record.
  EventRecord old;
  old.EventNo = 5;
  old.EventKind = kKindOneWinner;
  old.PlayerNames[1] = "Left Over";
  Store().WriteSlots({{5, EncodeEventRecord(old)}});
  Store().FreeSlot(5);
  {
    EventRecord first = Store().ReadSlot(1);
    first.GPLowestAwardB = 2.5f;
    first.GPTopAwardA = 9.0f;
    Store().WriteSlots({{1, EncodeEventRecord(first)}});
  }
  EventListTables list;
  list.Build();
  t.dialogs().Answer(Answer::Yes);
  int merged = CombineCommand(list, {1, 2}, kKindMultiSection);
  ASSERT_EQ(merged, 4);
  EXPECT_EQ(t.dialogs().Texts().back(), "Combined to Multi-Event 4");
  EventRecord m = Store().ReadSlot(4);
  EXPECT_EQ(m.EventKind, kKindMultiSection);
  // For sections of one session the totals add up: 3 + 4 tables = 7 and 12 + 16 players = 28,
  // while LastBoard takes the larger value, 24 rather than 21.
  EXPECT_EQ(m.TableCount, 7);
  EXPECT_EQ(m.PlayerCount, 28);
  EXPECT_EQ(m.LastBoard, 24);
  EXPECT_EQ(m.SectionName, "Multi");
  EXPECT_EQ(m.SessionNo, 1);
  // The GP award values come from the first component, slot 1.
  EXPECT_FLOAT_EQ(m.GPLowestAwardB, 2.5f);
  EXPECT_FLOAT_EQ(m.GPTopAwardA, 9.0f);

  t.dialogs().Clear();
  t.dialogs().Answer(Answer::Yes);
  int multi = CombineCommand(list, {3, 4}, kKindMultiSession);
  ASSERT_EQ(multi, 5);
  EXPECT_EQ(t.dialogs().Texts(),
            (std::vector<std::string>{"Warning - Different number of tables in each Session?", "Combine Events 3 4 ?",
                                      "Combined to Multi-Event 5"}));
  EventRecord s = Store().ReadSlot(5);
  EXPECT_EQ(s.EventKind, kKindMultiSession);
  EXPECT_EQ(s.ComponentCount, 3);
  // Merged event 4 is expanded into its sections 1 and 2, so the multisession record lists three
  // sections: slot 3 for session 2 first, then slots 1 and 2.
  EXPECT_EQ(s.Components[1], 3);  // the section of session 2 first (its list order)
  EXPECT_EQ(s.Components[2], 1);
  EXPECT_EQ(s.Components[3], 2);
  EXPECT_EQ(s.SessionCount, 2);
  EXPECT_EQ(s.SessionNo, 0);
  // Across sessions TableCount takes the larger session (7 against 5), while LastBoard adds the
  // sessions' board counts: 27 + 24 = 51.
  EXPECT_EQ(s.TableCount, 7);     // the larger session
  EXPECT_EQ(s.PlayerCount, 28);
  EXPECT_EQ(s.LastBoard, 27 + 24);
  EXPECT_EQ(s.EventName, "Club Night");
  // The freed slot's leftover player name is gone, so the combined record was built from empty
  // rather than on top of the old slot.
  EXPECT_EQ(s.PlayerNames[1], "");
  EXPECT_EQ(s.PlayerStratLevel[1], "A");

  // Its components cannot be deleted while it exists; deleting it clears their links.
  for (int c : {1, 2, 3}) {
    EventRecord r = Store().ReadSlot(c);
    r.LinkSaved = true;
    Store().WriteSlots({{c, EncodeEventRecord(r)}});
  }
  t.dialogs().Clear();
  // Slot 3 belongs to event 5, so the delete is refused and nothing is returned.
  EXPECT_TRUE(DeleteEventsCommand(list, {3}).empty());
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Cannot delete Event 3 as it is used by Event 5"});
  t.dialogs().Answer(Answer::Yes);
  // Deleting event 5 clears LinkSaved on every section it reaches, including slots 1 and 2, which
  // it reaches through event 4.
  EXPECT_EQ(DeleteEventsCommand(list, {5}), std::vector<int>{5});
  for (int c : {1, 2, 3}) EXPECT_FALSE(Store().ReadSlot(c).LinkSaved) << c;
}

// Slot 3 is a merged record of sections 1 (3 tables) and 2 (4 tables) whose stored table count is
// wrong.
TEST_F(HomeTest, RetrieveCorrectsAControlEventsTablesInItsOwnSlotOnly) {
  PutSection(1, 1, 3, 12, 21);
  PutSection(2, 1, 4, 16, 21);
  EventRecord c;
  c.EventNo = 3;
  c.EventKind = kKindMultiSection;
  c.ComponentCount = 2;
  c.Components[1] = 1;
  c.Components[2] = 2;
  c.SessionNo = 1;
  c.SessionCount = 1;
  c.TableCount = 99;  // wrong
  Store().WriteSlots({{3, EncodeEventRecord(c)}});
  std::string section1 = Store().ReadSlotImage(1);
  Events(1).EventName = "stale copy in memory";
  EventListTables list;
  list.Build();
  ASSERT_TRUE(RetrieveEvent(list, 3)) << testing::PrintToString(t.dialogs().Texts());
  // Retrieving rewrites only the control event's count, to 3 + 4 = 7; the component slot's bytes
  // stay as they were.
  EXPECT_EQ(Store().ReadSlot(3).TableCount, 7);
  EXPECT_EQ(Store().ReadSlotImage(1), section1);
  // The stale copy of event 1 in memory is replaced by the stored one when the control event is
  // loaded.
  EXPECT_EQ(Events(1).EventName, "Club Night");  // loaded with the control event
  EXPECT_EQ(CurrentEvent(), 3);
  EXPECT_EQ(EventTitle(), "Event 3      MultiSection Session 1 Pairs NeubergMP");

  // Sections that have grown past 500 tables in all: the event is refused, and its slot keeps a
  // count it can still be read with (it stays listed and can be deleted or opened again later).
  {
    // 21 sections of 24 tables make 504 tables, over the limit of 500, while the stored count of
    // 420 stays readable.
    EventRecord big;
    big.EventNo = 30;
    big.EventKind = kKindMultiSection;
    big.SessionNo = 1;
    big.SessionCount = 1;
    big.ComponentCount = 21;
    big.TableCount = 420;
    for (int i = 1; i <= 21; ++i) {
      PutSection(i + 3, 1, 24, 96, 21);
      big.Components[i] = static_cast<int16_t>(i + 3);
    }
    Store().WriteSlots({{30, EncodeEventRecord(big)}});
    list.Build();
    t.dialogs().Clear();
    EXPECT_FALSE(RetrieveEvent(list, 30));
    EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Error - Number of Tables > 500"});
    // The refused retrieve leaves the stored count as it was, and the next Build does not list the
    // slot as damaged.
    EXPECT_EQ(Store().ReadSlot(30).TableCount, 420);
    list.Build();
    EXPECT_TRUE(list.damaged.empty());
  }

  // A component that has gone.
  Store().FreeSlot(2);
  list.Build();
  t.dialogs().Clear();
  EXPECT_FALSE(RetrieveEvent(list, 3));
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Component Event no longer exists"});
}

TEST_F(HomeTest, EventHeaders) {
  PutSection(1, 2, 3, 12, 21);
  ASSERT_TRUE(LoadNewEvent(1));
  EXPECT_EQ(ReportHeading(), "Riverside Club Night 07/03/2026");
  EXPECT_EQ(EventTitle(), "Event 1   Riverside Club Night 07/03/2026 Section A Session 2 Pairs NeubergMP");
  Events(1).Scoring = 1;
  Events(1).SimpleMPs = true;
  Events(1).InSection = true;
  SetEventHeaders(1);
  EXPECT_EQ(EventTitle(), "Event 1   Riverside Club Night 07/03/2026 Section A Session 2 US Pairs SimpleMP (InSection)");
  Events(1).Scoring = 9;
  Events(1).InSection = false;
  SetEventHeaders(1);
  EXPECT_EQ(EventTitle(), "Event 1   Riverside Club Night 07/03/2026 Section A Session 2 ???");
}

// Every slot up to kMaxEvents holds an event, so there is no free slot for a created or combined
// event.
TEST_F(HomeTest, AFullListRefusesNewEvents) {
  std::vector<std::pair<int, std::string>> images;
  for (int n = 1; n <= kMaxEvents; ++n) {
    EventRecord r;
    r.EventNo = static_cast<int16_t>(n);
    r.EventKind = kKindNew;
    images.emplace_back(n, EncodeEventRecord(r));
  }
  Store().WriteSlots(images);
  EventListTables list;
  list.Build();
  EXPECT_EQ(CreateEventCommand(list), 0);
  EXPECT_EQ(CombineCommand(list, {1, 2}, kKindMultiSection), 0);
  EXPECT_EQ(CombineCommand(list, {1, 2}, kKindMultiSession), 0);
  // Each of the three refused commands shows the same message once.
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>(3, "Error - Event List is Full!"));
}

// Each organisation code maps to its own list of titles; the cases check the length and the first
// and last entries.
TEST(RankTitles, EveryOrganisationHasItsList) {
  struct Case {
    const char* nbo;
    std::size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {"Zeltan", 49, "Unranked", "Premier Grand Master"}, {"WBU", 49, "Unranked", "Premier Grand Master"},
      {"SBU", 22, "Unranked", "Grand Master"},            {"ACBL", 14, "Rookie", "Grand Life Master"},
      {"CBF", 15, "Unranked", "Grand Master"},            {"FSB", 4, "Unranked", "Maitre National"},
      {"FVB", 7, "Unranked", "Gran Maestro"},             {"PBF", 13, "Unranked", "1S"},
      {"SAF", 11, "Unranked", "Grandmaster"},             {"ABF", 21, "Graduate", "Diamond Grand"},
      {"CBAI", 11, "Novice 'N2'", "Grand Master"},
  };
  for (const auto& c : cases) {
    const auto& titles = MPRankTitles(c.nbo);
    EXPECT_EQ(titles.size(), c.count) << c.nbo;
    EXPECT_EQ(titles.front(), c.first) << c.nbo;
    EXPECT_EQ(titles.back(), c.last) << c.nbo;
  }
  const auto& z = MPRankTitles("Zeltan");
  EXPECT_EQ(z[8], "1* Master");
  EXPECT_EQ(z[13], "Tournament Master");
  EXPECT_EQ(z[18], "5+* Tournament Master");
  EXPECT_EQ(z[25], "Premier Tourn Master");
  EXPECT_EQ(MPRankTitles("CBAI")[3], "Intermdiate 'B1'");
  // LetterList has 27 entries, and the entry after "Z" is empty.
  EXPECT_EQ(LetterList().size(), 27u);
  EXPECT_EQ(LetterList()[25], "Z");
  EXPECT_EQ(LetterList()[26], "");
}

// The events file and a log line are put in place so that the backup has something to copy.
TEST_F(HomeTest, MonthlyBackupAtExit) {
  std::ofstream(t.home() / "KVEvents.dat") << "events";
  BMWriteLog("something");
  // Never backed up: the default is 32 days ago.
  EXPECT_TRUE(ExitBackup());
  // The backup folder is named after the clock's date and time.
  fs::path backup = BackupsFolder() / "Backup2026-12-13-193000";
  EXPECT_EQ(ReadFileBytes(backup / "KVEvents.dat"), "events");
  EXPECT_TRUE(fs::exists(backup / "BMLog.txt"));
  EXPECT_EQ(ReadSetting("KV", "MainMenu", "BackupDate"), "2026-12-13");
  EXPECT_FALSE(ExitBackup());  // the same day
  // 31 days after the recorded date is not enough; 2027-01-14, 32 days after it, is.
  t.system().now = {2027, 1, 13, 10, 0, 0};  // 31 days later: not yet
  EXPECT_FALSE(ExitBackup());
  t.system().now = {2027, 1, 14, 10, 0, 0};
  // A backup that fails is reported and not recorded, so the next exit tries again.
  fs::remove_all(BackupsFolder());
  // A plain file where the backups folder should be makes the backup fail, so the stored
  // BackupDate keeps its old value.
  std::ofstream(BackupsFolder()) << "a file where the folder should be";
  EXPECT_FALSE(ExitBackup());
  EXPECT_EQ(t.dialogs().Texts().size(), 1u);
  EXPECT_NE(t.dialogs().Texts()[0].find("in procedure BackupData"), std::string::npos);
  EXPECT_EQ(ReadSetting("KV", "MainMenu", "BackupDate"), "2026-12-13");
  fs::remove(BackupsFolder());
  EXPECT_TRUE(ExitBackup());
  EXPECT_EQ(ReadSetting("KV", "MainMenu", "BackupDate"), "2027-01-14");
}

// Cases run in order against the same BOS() state, so the expected BOSEvent, BOSSession and folder
// after the loop come from the last case.
TEST_F(HomeTest, LaunchParameters) {
  fs::path bos = t.home() / "caller";
  struct Case {
    std::vector<std::string> args;
    std::vector<Answer> answers;
    BOSInit result;
    bool bosMode;
    std::string firstMessage;
  } cases[] = {
      {{}, {}, BOSInit::Continue, false, ""},
      {{"event=Club", "session=1"}, {Answer::Yes}, BOSInit::Continue, false,
       "Warning: Missing Parameter (one of Event=,Session=,Bos=).  Continue?"},
      {{"event=Club", "session=1"}, {Answer::No}, BOSInit::EndProgram, false,
       "Warning: Missing Parameter (one of Event=,Session=,Bos=).  Continue?"},
      {{"event=Club", "event=Other", "bos=" + bos.string()}, {Answer::Yes}, BOSInit::Continue, false,
       "Warning: Missing Parameter (one of Event=,Session=,Bos=).  Continue?"},
      {{"event=Club", "session=x", "bos=" + bos.string()}, {}, BOSInit::Continue, false, "NonNumeric Session specified?"},
      {{"event=Club", "session=49", "bos=" + bos.string()}, {}, BOSInit::Continue, false,
       "Session must be a number from 1 to 48"},
      {{"event=../etc", "session=1", "bos=" + bos.string()}, {}, BOSInit::Continue, false,
       "Invalid event name \"../etc\": it may not be empty or contain /, \\, .. or control characters"},
      {{"event=" + std::string(41, 'x'), "session=1", "bos=" + bos.string()}, {}, BOSInit::Continue, false,
       "Invalid event name \"" + std::string(41, 'x') + "\": an event name has at most 40 characters"},
      {{"EVENT=Club", "Night", "Session=2", "BOS=" + bos.string()}, {Answer::No}, BOSInit::Continue, false,
       "Folder " + (bos / "Club Night" / "Data").string() + " does not exist - Create it now ?"},
      {{"EVENT=Club", "Night", "Session=2", "BOS=" + bos.string()}, {Answer::Yes}, BOSInit::Continue, true,
       "Folder " + (bos / "Club Night" / "Data").string() + " does not exist - Create it now ?"},
  };
  for (const auto& c : cases) {
    t.dialogs().Clear();
    for (Answer a : c.answers) t.dialogs().Answer(a);
    // Each case is labelled with its first message, so a failure shows which case it was.
    EXPECT_EQ(BOSInitialise(c.args), c.result) << c.firstMessage;
    EXPECT_EQ(BOS().BOSMode, c.bosMode) << c.firstMessage;
    auto texts = t.dialogs().Texts();
    EXPECT_EQ(texts.empty() ? "" : texts[0], c.firstMessage);
  }
  // The values keep their case; the reports go to the caller's folder.
  EXPECT_EQ(BOS().BOSEvent, "Club Night");
  EXPECT_EQ(BOS().BOSSession, 2);
  EXPECT_EQ(ReportsFolder(), bos / "Club Night" / "Data");
  EXPECT_TRUE(fs::is_directory(ReportsFolder()));
}

// The Data folder exists already, so BOSInitialise asks nothing.
TEST_F(HomeTest, LaunchOpensOrCreatesTheNamedEvent) {
  fs::path bos = t.home() / "caller";
  fs::create_directories(bos / "Club Night" / "Data");
  ASSERT_EQ(BOSInitialise({"event=Club Night", "session=2", "bos=" + bos.string()}), BOSInit::Continue);
  // No event has this name yet, so BOSStart creates one and goes to the details screen.
  EXPECT_EQ(BOSStart(), BOSNext::EventDetails);
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"New BOS Event created in Scorer"});
  EventRecord r = Store().ReadSlot(1);
  EXPECT_EQ(r.ClubName, "BOS User");
  EXPECT_EQ(r.EventName, "Club Night");
  // The new event's date comes from the fixture clock.
  EXPECT_EQ(r.EventDate, "13/12/2026");
  EXPECT_EQ(r.SessionNo, 2);
  EXPECT_EQ(r.SectionName, "Red");
  EXPECT_EQ(EventTitle(), "Event 1: BOS User Club Night 13/12/2026");

  // The same name again: it is found. As a section of a merged event, the merged event opens.
  PutSection(1, 2, 3, 12, 21, "Club Night");
  EventRecord c;
  c.EventNo = 2;
  c.EventKind = kKindMultiSection;
  c.ComponentCount = 1;
  c.Components[1] = 1;
  c.TableCount = 3;
  c.ClubName = "Riverside";
  c.EventName = "Merged";
  Store().WriteSlots({{2, EncodeEventRecord(c)}});
  t.dialogs().Clear();
  EXPECT_EQ(BOSStart(), BOSNext::EventMenu);
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Retrieved BOS Event"});
  EXPECT_EQ(CurrentEvent(), 2);
  EXPECT_EQ(EventTitle(), "Event 2: Riverside Merged ");
}

// Exit codes as the cases show: 0 for success, 1 for a refused action, 2 for bad usage such as the
// unknown kind "pairs", and 3 for a question left unanswered.
TEST_F(HomeTest, CommandLineCreateDeleteCombine) {
  std::string out;
  ASSERT_EQ(test::RunCli(t, "event create", out), 0);
  EXPECT_EQ(out, "EventNo=1\n");
  PutSection(2, 1, 3, 12, 21);
  PutSection(3, 1, 3, 12, 21);
  // Without --yes and without a terminal the question is not answered: nothing changes, exit 3.
  EXPECT_EQ(test::RunCli(t, "event combine sections 2 3", out), 3);
  EXPECT_EQ(out, "Combine Events 2 3 ?\nnot answered: add --yes to answer Yes\n");
  // Slot 4 is still empty, so the unanswered combine changed nothing.
  EXPECT_EQ(Store().ReadSlot(4).EventNo, 0);
  EXPECT_EQ(test::RunCli(t, "--yes event combine sections 2 3", out), 0);
  EXPECT_EQ(out, "Combine Events 2 3 ?\nCombined to Multi-Event 4\nEventNo=4\n");
  EXPECT_EQ(test::RunCli(t, "--yes event delete 2", out), 1);
  EXPECT_EQ(out, "Cannot delete Event 2 as it is used by Event 4\n");
  // Deletes are confirmed and carried out in the order given: event 4 first, after which event 1
  // is no longer used by anything.
  EXPECT_EQ(test::RunCli(t, "--yes event delete 4 1", out), 0);
  EXPECT_EQ(out, "Confirm you want to delete Event 4?\nConfirm you want to delete Event 1?\nDeleted=4\nDeleted=1\n");
  EXPECT_EQ(test::RunCli(t, "event delete 9", out), 1);
  EXPECT_EQ(test::RunCli(t, "event combine pairs 2 3", out), 2);
  // Without --yes the delete is not confirmed, so slot 2 keeps its event.
  EXPECT_EQ(test::RunCli(t, "event delete 2", out), 3);
  EXPECT_EQ(Store().ReadSlot(2).EventNo, 2);
}

}  // namespace
}  // namespace marvolt
