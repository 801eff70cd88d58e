// marvolt-cli details: the screen's fields printed and stored through the same OK.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"
#include "settings/modSettings.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;
using test::RunCli;

class DetailsCli : public HomeTest {
 protected:
  int n = 0;
  void SetUp() override {
    ASSERT_TRUE(CreateEvent(n));
    Events(n).BridgeWebsCode = "s3cret";
    ASSERT_TRUE(BackupEvent(n));
  }
  EventRecord OnFile() {
    t.ReopenEvents();
    return Store().ReadSlot(n);
  }
};

TEST_F(DetailsCli, PrintsTheFieldsWithThePasswordHidden) {
  std::string out;
  ASSERT_EQ(RunCli(t, "details " + std::to_string(n), out), 0) << out;
  EXPECT_NE(out.find("Country=England\n"), std::string::npos) << out;
  EXPECT_NE(out.find("EventCode=FFFF\n"), std::string::npos) << out;
  EXPECT_NE(out.find("BridgeWebsCode=******\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("s3cret"), std::string::npos) << out;

  EXPECT_EQ(RunCli(t, "details", out), 2);
  EXPECT_EQ(RunCli(t, "details " + std::to_string(n) + " --set", out), 2);
  EXPECT_EQ(RunCli(t, "details 200", out), 1);  // no such event
}

// Bad usage names the word that was wrong, so a script's author need not guess.
TEST_F(DetailsCli, BadUsageNamesTheWrongWord) {
  const struct {
    const char* set;
    const char* said;
  } cases[] = {
      {"Colour=blue", "There is no field Colour"},
      {"'EventName=Club Night' Venue=Hall", "There is no field Venue"},
      {"ClubName", "Expected Field=value: ClubName"},
  };
  const std::string before = EncodeEventRecord(OnFile());
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(RunCli(t, "details " + std::to_string(n) + " --set " + c.set, out), 2) << c.set;
    EXPECT_NE(out.find(c.said), std::string::npos) << c.set << ": " << out;
  }
  EXPECT_EQ(EncodeEventRecord(OnFile()), before);
}

TEST_F(DetailsCli, SetGoesThroughTheScreensOk) {
  const std::string base = "details " + std::to_string(n) + " --set ";
  std::string out;
  // The refusals of the screen, with its messages; the event on file is untouched.
  const std::string before = EncodeEventRecord(OnFile());
  // A date that is not a day of the form dd/mm/yyyy is refused with the form it must have.
  for (const char* date : {"31/02/2026", "05/03/0999", "5/3/2026", "2026-03-05", "05/13/2026"}) {
    EXPECT_EQ(RunCli(t, base + "EventDate=" + date, out), 1) << date;
    EXPECT_EQ(out, "Invalid date: use dd/mm/yyyy\n") << date;
    EXPECT_EQ(RunCli(t, "event set " + std::to_string(n) + " EventDate=" + date, out), 1) << date;
    EXPECT_EQ(out, "Invalid date: use dd/mm/yyyy\n") << date;
  }
  EXPECT_EQ(RunCli(t, base + "EventDate=01/02/2026 SessionNo=Multi 'ClubName=Half Done'", out), 1);
  EXPECT_EQ(out, "Please set a Session Number\n");
  EXPECT_EQ(RunCli(t, base + "Scoring=7", out), 1);
  EXPECT_EQ(out, "Scoring must be 0 to 6\n");
  EXPECT_EQ(RunCli(t, base + "EventCode=00", out), 1);  // a Cyprus code, but the event is English
  EXPECT_EQ(RunCli(t, base + "Colour=blue", out), 2);
  EXPECT_EQ(EncodeEventRecord(OnFile()), before);

  ASSERT_EQ(RunCli(t, base + "EventCode=12 'ClubName=Abbey BC' EventDate=05/03/2026 SessionNo=2 Country=Cyprus "
                             "SectionName= InSection=1 Scoring=5",
                   out),
            0)
      << out;
  const EventRecord r = OnFile();
  EXPECT_EQ(r.Country, "Cyprus");
  EXPECT_EQ(r.EventCode, "12");
  EXPECT_EQ(r.ClubName, "Abbey BC");
  EXPECT_EQ(r.EventDate, "05/03/2026");
  EXPECT_EQ(r.SessionNo, 2);
  EXPECT_EQ(r.SectionName, "A");
  EXPECT_TRUE(r.InSection);
  EXPECT_EQ(r.Scoring, 5);
  EXPECT_EQ(r.BridgeWebsCode, "s3cret");
  t.ReopenSettings();
  EXPECT_EQ(ReadSetting("QRN", "Event Details", "Country"), "Cyprus");
  EXPECT_EQ(ReadSetting("Folder", "Event Details", "SectionName"), "A");
}

// The Scottish list offers a club its own events: a club name set with the country (or changed
// for a Scottish event) picks that club's list before the event code is looked up or stored.
TEST_F(DetailsCli, AScottishClubNameChoosesItsOwnEventList) {
  const fs::path data = t.home() / "xdg-data";
  fs::create_directories(data / "QRN");
  WriteFileAtomic(data / "QRN" / "EventsSBU.csv",
                  "MEMPAD events list\nS01,Abbey Pairs,Abbey BC\nS02,Open Pairs,All Clubs\nS03,Beacon Night,Beacon BC\n");
  ASSERT_EQ(::setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
  struct Case {
    std::string set, code;
    int position;
  } cases[] = {
      {"EventCode=S03 Country=Scotland 'ClubName=Beacon BC'", "S03", 2},
      {"'ClubName=Abbey BC'", "S01", 0},  // Beacon's own event is not Abbey's
      {"EventCode=S03 'ClubName=Beacon BC'", "S03", 2},
      {"'ClubName=beacon bc '", "S03", 2},  // the same club: its event stays chosen
  };
  const std::string base = "details " + std::to_string(n) + " --set EventDate=05/03/2026 SessionNo=1 ";
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(RunCli(t, base + c.set, out), 0) << c.set << ": " << out;
    const EventRecord r = OnFile();
    EXPECT_EQ(r.EventCode, c.code) << c.set;
    EXPECT_EQ(r.P2PCharged, c.position) << c.set;
  }
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace marvolt
