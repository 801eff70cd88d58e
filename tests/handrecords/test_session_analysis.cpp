// The analysis a report prints under a session's diagrams: the option that asks for it, the
// session's own deal file, and the cache beside it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "handrecords/modDealScreen.h"
#include "handrecords/modSessionAnalysis.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

// Each hand one whole suit: North-South take all thirteen in spades and diamonds.
constexpr const char* kOneSuitEach =
    "[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n";
// North holds the top cards of every suit but one club too few: not a full pack.
constexpr const char* kShortPack = "[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.543\"]\n";
// The same suits turned: East-West take all thirteen in spades and diamonds.
constexpr const char* kTurned = "[Deal \"N:.AKQJT98765432.. AKQJT98765432... ...AKQJT98765432 ..AKQJT98765432.\"]\n";

class SessionAnalysis : public test::HomeTest {
 protected:
  void SetUp() override {
    // A multisession event: section 2 plays session 1, section 3 session 2.
    for (int n : {2, 3}) {
      EventRecord& e = Events(n);
      e.EventNo = static_cast<int16_t>(n);
      e.EventKind = kKindOneWinner;
      e.SessionNo = static_cast<int16_t>(n - 1);
      e.ComponentCount = 1;
      e.Components[1] = static_cast<int16_t>(n);
    }
    Events(2).HandRecordFile = "monday.pbn";
    Events(3).HandRecordFile = "  ../tuesday.pbn ";  // used by its name only
    test::PutControlEvent(1, kKindMultiSession, {2, 3}, 2);
    fs::create_directories(DealsFolder());
    std::ofstream(DealsFolder() / "monday.pbn", std::ios::binary)
        << "[Board \"1\"]\n" << kOneSuitEach << "[Board \"2\"]\n" << kShortPack;
    std::ofstream(DealsFolder() / "tuesday.pbn", std::ios::binary) << "[Board \"1\"]\n" << kTurned;
  }
};

TEST_F(SessionAnalysis, EachSessionGetsItsOwnDealsOnlyWhenTheOptionIsOn) {
  EXPECT_EQ(SessionDealFile(1, 1), "monday.pbn");
  EXPECT_EQ(SessionDealFile(1, 2), "tuesday.pbn");
  EXPECT_FALSE(ShowAnalysisOption());
  EXPECT_FALSE(AnalysisForSession(1, 1));  // off by default: nothing is solved
  EXPECT_FALSE(fs::exists(DDCacheFileOf(DealsFolder() / "monday.pbn")));

  StoreShowAnalysisOption(true);
  EXPECT_EQ(ReadSetting("KV", "ImportDeal", "chkAnalysis"), "1");
  std::vector<std::string> problems;
  const std::optional<DealAnalysis> monday = AnalysisForSession(1, 1, &problems);
  ASSERT_TRUE(monday);
  EXPECT_EQ(DDCsvLine(1, monday->Boards[1]), "1,0,0,0,0,13,13,0,0,0,0,13,13,13,13,0,0,0,0,13,13,1510 7SNS");
  EXPECT_FALSE(monday->Boards[2].Analysed);
  EXPECT_EQ(problems, (std::vector<std::string>{"Board 2 of monday.pbn does not hold 52 different cards"}));

  const std::optional<DealAnalysis> tuesday = AnalysisForSession(1, 2);
  ASSERT_TRUE(tuesday);
  EXPECT_EQ(tuesday->Boards[1].Par, "-1510 7SEW");

  // A second report reads the cache instead of solving again.
  const int calls = DDSolverCalls();
  ASSERT_TRUE(AnalysisForSession(1, 1));
  EXPECT_EQ(DDSolverCalls(), calls);
}

TEST_F(SessionAnalysis, NothingForAMissingOrDamagedFileOrAnUnreadableOption) {
  StoreShowAnalysisOption(true);
  Events(2).HandRecordFile = "";
  EXPECT_FALSE(AnalysisForSession(1, 1));
  Events(2).HandRecordFile = "gone.pbn";
  EXPECT_FALSE(AnalysisForSession(1, 1));
  std::ofstream(DealsFolder() / "damaged.pbn", std::ios::binary) << "[Board \"1\"]\n[Deal \"X:AKQ\"]\n";
  Events(2).HandRecordFile = "damaged.pbn";
  EXPECT_FALSE(AnalysisForSession(1, 1));
  EXPECT_TRUE(t.dialogs().Texts().empty());  // the reader reports it when the diagrams are printed

  WriteSetting("KV", "ImportDeal", "chkAnalysis", "perhaps");
  EXPECT_FALSE(ShowAnalysisOption());
  EXPECT_FALSE(AnalysisForSession(1, 2));
}

}  // namespace
}  // namespace marvolt
