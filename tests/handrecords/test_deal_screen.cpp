// The hand-record screen's work: rows per session, import, delete, print and OK.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "handrecords/modDealScreen.h"
#include "handrecords/modDoubleDummy.h"
#include "handrecords/modSessionAnalysis.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "scoring/ScoringTestUtil.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

class DealScreenTest : public test::HomeTest {
 protected:
  fs::path in = t.home() / "in";
  void SetUp() override {
    EventRecord r = test::UnscoredSection(2, 4);
    r.EventNo = 1;
    r.ClubName = "Bath";
    r.EventName = "Monday";
    r.HandRecordFile = "old.dlm";
    Store().WriteSlots({{1, EncodeEventRecord(r)}});
    ASSERT_TRUE(LoadEvent(1));
    SetCurrentEvent(1);
    fs::create_directories(in);
    std::ofstream(in / "Monday.PBN", std::ios::binary)
        << "[Board \"1\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n";
  }
};

TEST_F(DealScreenTest, ImportCopiesTheFileLowerCasedAndOkStoresIt) {
  DealScreen s = LoadDealScreen(1);
  ASSERT_EQ(s.rows.size(), 1u);
  EXPECT_EQ(s.rows[0].deal, "old.dlm");
  EXPECT_EQ(s.type, 2);
  EXPECT_EQ(s.folderLabel, "Session Deals are stored in " + (ProgramFolder() / "Deals").string());

  ASSERT_TRUE(ImportDeal(s, 0, in / "Monday.PBN"));
  EXPECT_EQ(s.rows[0].deal, "monday.pbn");
  EXPECT_TRUE(fs::is_regular_file(DealsFolder() / "monday.pbn"));
  // Chosen from the folder itself: nothing to copy.
  ASSERT_TRUE(ImportDeal(s, 0, DealsFolder() / "monday.pbn"));
  EXPECT_TRUE(t.dialogs().Texts().empty());

  s.type = 0;
  ASSERT_TRUE(DealScreenOK(s));
  EXPECT_EQ(Store().ReadSlot(1).HandRecordFile, "monday.pbn");
  EXPECT_EQ(ReadSetting("KV", "ImportDeal", "optType"), "0");
  EXPECT_EQ(LoadDealScreen(1).type, 0);
}

TEST_F(DealScreenTest, RefusedFilesChangeNothing) {
  std::ofstream(in / "deal.txt") << "x";
  DealScreen s = LoadDealScreen(1);
  t.dialogs().Answer(Answer::OK).Answer(Answer::OK);
  EXPECT_FALSE(ImportDeal(s, 0, in / "deal.txt"));
  EXPECT_FALSE(ImportDeal(s, 0, in / "none.pbn"));  // the copy fails and is reported
  EXPECT_FALSE(ImportDeal(s, 5, in / "Monday.PBN"));
  EXPECT_EQ(s.rows[0].deal, "old.dlm");
  ASSERT_FALSE(t.dialogs().Texts().empty());
  EXPECT_EQ(t.dialogs().Texts()[0], "Filename must have file type .pbn, .dlm, .dup or .bri");
}

TEST_F(DealScreenTest, PrintWritesHandsTxtOrSaysTheFileIsMissing) {
  DealScreen s = LoadDealScreen(1);
  t.dialogs().Answer(Answer::OK);
  EXPECT_FALSE(PrintDeal(s, 0));  // old.dlm was never copied
  ASSERT_EQ(t.dialogs().Texts().size(), 1u);
  EXPECT_EQ(t.dialogs().Texts()[0], (DealsFolder() / "old.dlm").string() + " does not exist");

  ASSERT_TRUE(ImportDeal(s, 0, in / "Monday.PBN"));
  auto file = PrintDeal(s, 0);
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, DealsFolder() / "Hands.txt");
  const std::string text = ReadFileBytes(*file);
  EXPECT_EQ(text.find("DealFile - " + (DealsFolder() / "monday.pbn").string() + "\r\n Board 1   S AKQJ\r\n"), 0u) << text;

  DeleteDeal(s, 0);
  EXPECT_EQ(s.rows[0].deal, "");
  EXPECT_TRUE(fs::exists(DealsFolder() / "monday.pbn"));
  EXPECT_EQ(DealFileFilter(1), "DUP Files (*.dup);;All Files (*.*)");
}

TEST_F(DealScreenTest, TheAnalysisTickPrintsTablesUnderTheDiagramsAndIsStoredOnOk) {
  std::ofstream(in / "Both.pbn", std::ios::binary)
      << "[Board \"1\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n"
         "[Board \"2\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.543\"]\n";
  DealScreen s = LoadDealScreen(1);
  EXPECT_FALSE(s.analysis);
  ASSERT_TRUE(ImportDeal(s, 0, in / "Both.pbn"));
  ASSERT_TRUE(PrintDeal(s, 0));
  EXPECT_EQ(ReadFileBytes(DealsFolder() / "Hands.txt").find("Par:"), std::string::npos);
  EXPECT_FALSE(fs::exists(DDCacheFileOf(DealsFolder() / "both.pbn")));  // nothing solved

  s.analysis = true;
  t.dialogs().Answer(Answer::OK);
  ASSERT_TRUE(PrintDeal(s, 0));
  const std::string text = ReadFileBytes(DealsFolder() / "Hands.txt");
  EXPECT_NE(text.find("\r\n\r\n       NT  S  H  D  C\r\n     N  0 13  0 13  0\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("   Par: 1510 7SNS"), std::string::npos) << text;
  EXPECT_EQ(text.find("Par:", text.find("Par:") + 1), std::string::npos) << text;  // board 2 has none
  EXPECT_NE(text.find("Board 2"), std::string::npos);  // but its diagram is printed as read
  EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{"Board 2 of both.pbn does not hold 52 different cards"}));
  EXPECT_TRUE(fs::is_regular_file(DDCacheFileOf(DealsFolder() / "both.pbn")));
  EXPECT_FALSE(ShowAnalysisOption());  // a print stores nothing

  ASSERT_TRUE(DealScreenOK(s));
  EXPECT_EQ(ReadSetting("KV", "ImportDeal", "chkAnalysis"), "1");
  EXPECT_TRUE(LoadDealScreen(1).analysis);
}

}  // namespace
}  // namespace marvolt
