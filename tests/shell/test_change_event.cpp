// Every change a screen or a command saves is all or nothing: when the events file cannot be
// written, the caller says so and the records in memory are what the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "masterpoints/modMPScaleForm.h"
#include "platform/text.h"
#include "reports/modPrizes.h"
#include "reports/modRanks.h"
#include "reports/modReportFiles.h"
#include "reports/ReportWriter.h"
#include "scoring/modScoreEntry.h"
#include "setup/modEventDetails.h"
#include "setup/modNames.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

constexpr int kSection = 1;
constexpr int kControl = 10;  // a two-session event of slots 2 (session 1) and 3 (session 2)

class ChangeEventTest : public test::HomeTest {
 protected:
  void SetUp() override {
    test::SectionSetup one;
    one.lines = 3;
    one.namePlayers = true;
    test::PutSection(kSection, one);
    ASSERT_TRUE(BackupEvent(kSection));
    for (int s = 1; s <= 2; ++s) {
      test::SectionSetup shape;
      shape.session = s;
      shape.players = 8;
      EventRecord& r = test::PutSection(1 + s, shape);
      for (int p = 1; p <= 8; ++p) r.PlayerNames[p] = s == 1 ? "P" + std::to_string(p) : "";
      ASSERT_TRUE(BackupEvent(1 + s));
    }
    EventRecord& c = test::PutControlEvent(kControl, kKindMultiSession, {2, 3}, 2);
    c.PlayerCount = 8;
    ASSERT_TRUE(BackupEvent(kControl));
    t.ReopenEvents();
  }

  // A folder where the save journal belongs makes every write fail, whoever runs the test.
  void BreakSaves() { ASSERT_TRUE(fs::create_directories(t.events().journalFile())); }

  // Whether record n in memory is byte for byte what slot n of the file holds.
  bool MatchesFile(int n) { return EncodeEventRecord(Events(n)) == Store().ReadSlotImage(n); }
};

struct Caller {
  const char* name;
  int event;                        // the record whose memory must match the file
  std::vector<int> alsoCompared;    // further records the change touches
  std::function<bool(test::TestHome&)> run;  // the caller's own report of success
};

TEST_F(ChangeEventTest, AFailedSaveLeavesMemoryAsTheFileAndIsNeverReportedAsSaved) {
  const std::vector<Caller> callers = {
      {"score entry", kSection, {},
       [](test::TestHome&) {
         ScoreEntryState state;
         WeightedBox box;
         EntryOutcome out = EnterScoreInEvent(kSection, 1, 1, "420", {}, state, box);
         return out.Action != EntryAction::Refused;
       }},
      {"clear scores", kSection, {}, [](test::TestHome&) { return ClearScoresInEvent(kSection, 1); }},
      {"prizes OK", kSection, {},
       [](test::TestHome&) {
         PrizeGrid g = LoadPrizeGrid(Events(kSection));
         g.category[1] = "O";
         g.places[1] = "3";
         return PrizesOK(g, kSection);
       }},
      {"event details OK", kSection, {},
       [](test::TestHome&) {
         EventDetailsForm f = LoadEventDetailsForm(kSection);
         f.eventName = "Renamed";
         return EventDetailsOK(f) == DetailsOutcome::Stored;
       }},
      {"MP scale OK", kSection, {},
       [](test::TestHome&) {
         MPScaleForm f = LoadMPScaleForm(kSection);
         return MPScaleOK(f) == MPScaleOutcome::Stored;
       }},
      {"ranks note", kSection, {},
       [](test::TestHome& home) {
         RanksOptions o;
         o.StoreNote = true;
         o.Note = "Well played all";
         ReportRanks(kSection, home.home() / "ranks.txt", kFileTypeText, o);
         return TrimSpaces(Events(kSection).EventNote) == "Well played all";
       }},
      {"links return", kControl, {},
       [](test::TestHome& home) {
         home.dialogs().Answer(Answer::Yes);
         return KeepSameLinePositions() && ReturnFromLinks();
       }},
      {"multisession names", kControl, {},
       [](test::TestHome& home) {
         home.dialogs().Answer(Answer::Yes);
         KeepSameLinePositions();
         return SetMultiSessionNames();
       }},
      {"delete a multisession event", kControl, {2, 3},
       [](test::TestHome&) {
         EventListTables list;
         list.SlotKind[kControl] = kKindMultiSession;
         return DeleteEvent(list, kControl);
       }},
  };
  for (const Caller& c : callers) {
    SCOPED_TRACE(c.name);
    fs::remove_all(t.events().journalFile());
    SetUp();
    ASSERT_TRUE(LoadEvent(c.event));
    BreakSaves();
    t.dialogs().Clear();
    EXPECT_FALSE(c.run(t));
    fs::remove_all(t.events().journalFile());
    EXPECT_TRUE(MatchesFile(c.event));
    for (int n : c.alsoCompared) EXPECT_TRUE(MatchesFile(n)) << "record " << n;
    // The link screen keeps its rows in memory until Return, but names never outrun the file.
    for (int n : {2, 3})
      for (int p = 1; c.event == kControl && p <= 8; ++p) EXPECT_EQ(Events(n).PlayerNames[p], Store().ReadSlot(n).PlayerNames[p]) << n << "/" << p;
    for (const std::string& text : t.dialogs().Texts()) {
      EXPECT_EQ(text.find("saved"), std::string::npos) << text;
      EXPECT_EQ(text.find("All Line Movements set"), std::string::npos) << text;
    }
    EXPECT_NE(Store().ReadSlot(kControl).EventNo, 0);  // a failed delete keeps the event
  }
}

// The names command passes session 1's names along the links of a linked multisession event,
// as the names screen's OK does; the later session's names were left blank before.
TEST_F(ChangeEventTest, NamesCommandCopiesNamesToLaterSessions) {
  ASSERT_TRUE(LoadEvent(kControl));
  t.dialogs().Answer(Answer::Yes);
  ASSERT_TRUE(KeepSameLinePositions());
  ASSERT_TRUE(ReturnFromLinks());
  std::string out;
  ASSERT_EQ(test::RunCli(t, "names 10 --set 2=Zoe", out), 0) << out;
  t.ReopenEvents();
  EXPECT_EQ(TrimSpaces(Store().ReadSlot(2).PlayerNames[2]), "Zoe");
  EXPECT_EQ(TrimSpaces(Store().ReadSlot(3).PlayerNames[2]), "Zoe");
  EXPECT_EQ(TrimSpaces(Store().ReadSlot(3).PlayerNames[1]), "P1");
}

// The command line's "event set" goes through the same change: a refused field and a failed save
// both leave the file as it was and exit with an error.
TEST_F(ChangeEventTest, EventSetIsAllOrNothing) {
  std::string out;
  EXPECT_EQ(test::RunCli(t, "event set 1 EventName=Renamed Scoring=nonsense", out), 1) << out;
  EXPECT_EQ(TrimSpaces(Store().ReadSlot(kSection).EventName), "Club Night");
  BreakSaves();
  EXPECT_EQ(test::RunCli(t, "event set 1 EventName=Renamed", out), 1) << out;
  fs::remove_all(t.events().journalFile());
  EXPECT_EQ(TrimSpaces(Store().ReadSlot(kSection).EventName), "Club Night");
}

}  // namespace
}  // namespace marvolt
