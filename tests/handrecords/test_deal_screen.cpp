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

// A file is read when it is imported: one that is no deal file, holds no board, or holds a board
// without the 52 cards is refused with the boards named, and the row and folder stay as they were.
TEST_F(DealScreenTest, ImportReadsTheFileAndRefusesWhatCannotBeUsed) {
  const std::string good = "[Board \"1\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5432\"]\n";
  const std::string short2 = "[Board \"2\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.543\"]\n";
  const std::string twice3 = "[Board \"3\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.5433\"]\n";
  struct Case {
    std::string file, bytes, message;
  };
  const Case cases[] = {
      {"empty.pbn", "", "empty.pbn holds no board that can be read; the file was not imported"},
      {"binary.pbn", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), "binary.pbn holds no board that can be read; the file was not imported"},
      {"two.pbn", good + short2 + twice3,
       "Boards 2, 3 of two.pbn do not hold 52 different cards; the file was not imported"},
  };
  for (const Case& c : cases) {
    std::ofstream(in / c.file, std::ios::binary) << c.bytes;
    DealScreen s = LoadDealScreen(1);
    t.dialogs().Clear();
    EXPECT_FALSE(ImportDeal(s, 0, in / c.file)) << c.file;
    EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{c.message})) << c.file;
    EXPECT_EQ(s.rows[0].deal, "old.dlm");
    EXPECT_FALSE(fs::exists(DealsFolder() / c.file));
  }
  // Larger than any deal file: refused unread.
  {
    std::ofstream big(in / "big.pbn", std::ios::binary);
    big << good << std::string(kMaxDealFileBytes, ' ');
  }
  DealScreen s = LoadDealScreen(1);
  t.dialogs().Clear();
  EXPECT_FALSE(ImportDeal(s, 0, in / "big.pbn"));
  ASSERT_EQ(t.dialogs().Texts().size(), 1u);
  EXPECT_NE(t.dialogs().Texts()[0].find("is larger than"), std::string::npos) << t.dialogs().Texts()[0];

  // A name the event cannot keep in its character set would come back as another name.
  std::ofstream(in / "Łódź.pbn", std::ios::binary) << good;
  t.dialogs().Clear();
  EXPECT_FALSE(ImportDeal(s, 0, in / "Łódź.pbn"));
  EXPECT_EQ(t.dialogs().Texts(),
            (std::vector<std::string>{"The deal file's name Łódź.pbn has characters the event cannot keep: rename the "
                                      "file with plain letters and import it again"}));
  // Letters of the set are kept as they are.
  std::ofstream(in / "Café.pbn", std::ios::binary) << good;
  t.dialogs().Clear();
  EXPECT_TRUE(ImportDeal(s, 0, in / "Café.pbn"));
  EXPECT_TRUE(t.dialogs().Texts().empty());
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
  // Import refuses a damaged board; a file put in the folder by other means can still hold one.
  fs::create_directories(DealsFolder());
  std::ofstream(DealsFolder() / "both.pbn", std::ios::binary)
      << "[Board \"1\"]\n[Deal \"N:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n"
         "[Board \"2\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT98.JT9.JT9 765.765.8765.876 432.432.432.543\"]\n";
  DealScreen s = LoadDealScreen(1);
  EXPECT_FALSE(s.analysis);
  s.rows[0].deal = "both.pbn";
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
