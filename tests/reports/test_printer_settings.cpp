// The report kinds' printer settings and the values of the printer settings screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "reports/PrinterSettings.h"
#include "settings/modSettings.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using test::HomeTest;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The settings each report kind prints with must be the same after the screen is loaded and then
// stored unchanged.
TEST_F(HomeTest, PrintingIsTheSameBeforeAndAfterVisitingTheScreen) {
  std::vector<ReportPrintSettings> before;
  for (const auto& k : PrinterKinds()) before.push_back(ReportPrinterSettings(k));

  // Nothing stored: the screen shows the A4 preset, and the settings table agrees with it.
  std::vector<std::string> unreadable;
  // With nothing stored, the loaded screen must equal the A4 preset for all eight kinds, in
  // Courier New. The KV <key>FontSize and <key>Ort settings must read back as those A4 numbers.
  PrinterScreenValues shown = LoadPrinterScreen(&unreadable);
  EXPECT_TRUE(unreadable.empty());
  PrinterScreenValues a4 = shown;
  ApplyPaperPreset(a4, PaperPreset::A4);
  ASSERT_EQ(shown.kinds.size(), 8u);
  for (std::size_t i = 0; i < shown.kinds.size(); ++i) {
    const PrinterKind& k = PrinterKinds()[i];
    EXPECT_EQ(shown.kinds[i].font, "Courier New") << k.key;
    EXPECT_EQ(shown.kinds[i].size, a4.kinds[i].size) << k.key;
    EXPECT_EQ(shown.kinds[i].orientation, a4.kinds[i].orientation) << k.key;
    EXPECT_EQ(ReadSetting("KV", "Printer", std::string(k.key) + "FontSize"), std::to_string(a4.kinds[i].size));
    EXPECT_EQ(ReadSetting("KV", "Printer", std::string(k.key) + "Ort"), std::to_string(a4.kinds[i].orientation));
  }
  // StorePrinterScreen returns the keys it refused, so an empty list means every value was
  // accepted.
  EXPECT_TRUE(StorePrinterScreen(shown).empty());  // "Return to Display Reports"
  // Reopening the settings makes the after values come from what was stored, not from memory.
  t.ReopenSettings();
  for (std::size_t i = 0; i < PrinterKinds().size(); ++i) {
    ReportPrintSettings after = ReportPrinterSettings(PrinterKinds()[i]);
    EXPECT_EQ(after.font, before[i].font);
    EXPECT_EQ(after.size, before[i].size) << PrinterKinds()[i].key;
    EXPECT_EQ(after.orientation, before[i].orientation) << PrinterKinds()[i].key;
  }
  EXPECT_EQ(ReadSetting("QRN", "Printer", "ScrollWaitS"), "20");
  EXPECT_EQ(ReadSetting("QRN", "Printer", "LeftMargin"), "0.1");
}

TEST_F(HomeTest, PaperPresetsAndRestores) {
  struct Case {
    PaperPreset preset;
    const char* kind;
    int size, orientation;
  } cases[] = {
      {PaperPreset::A4, "Ranks", 11, 0},         {PaperPreset::A3, "Ranks", 11, 1},
      {PaperPreset::FanFold, "Ranks", 14, 0},    {PaperPreset::A4, "Boards", 9, 1},
      {PaperPreset::FanFold, "Boards", 10, 0},   {PaperPreset::A4, "Free", 12, 0},
      {PaperPreset::A3, "History", 12, 1},       {PaperPreset::FanFold, "Start", 12, 0},
  };
  // Each case starts from a screen moved away from every preset, so the preset has to reset each
  // value: Courier New, its size and orientation, 0 cards per page and a margin of 0.1.
  for (const auto& c : cases) {
    PrinterScreenValues v = LoadPrinterScreen();
    for (auto& k : v.kinds) k = {"Lucida Console", 20, 1};
    v.scorecardsPerPage = 1;
    v.leftMargin = "0.7";
    ApplyPaperPreset(v, c.preset);
    std::size_t i = 0;
    while (PrinterKinds()[i].key != std::string(c.kind)) ++i;
    EXPECT_EQ(v.kinds[i].font, "Courier New");
    EXPECT_EQ(v.kinds[i].size, c.size) << c.kind;
    EXPECT_EQ(v.kinds[i].orientation, c.orientation) << c.kind;
    EXPECT_EQ(v.scorecardsPerPage, 0);
    EXPECT_EQ(v.leftMargin, "0.1");
  }
  PrinterScreenValues v = LoadPrinterScreen();
  v.ranksFont = v.normalFont = "Times";
  v.htmRow = v.moveCardColor = "#000000";
  v.scrollSpeed = 3;
  // Each restore resets only its own group: the fonts to Arial 11 and 10, the row colour to white,
  // the move card colour to #96F5FF, and the scroll speed to 20.
  RestoreHtmlFonts(v);
  RestoreHtmlColours(v);
  RestoreScrollDefaults(v);
  EXPECT_EQ(v.ranksFont + std::to_string(v.ranksFontSize), "Arial11");
  EXPECT_EQ(v.normalFont + std::to_string(v.normalFontSize), "Arial10");
  EXPECT_EQ(v.htmRow, "#FFFFFF");
  EXPECT_EQ(v.moveCardColor, "#96F5FF");
  EXPECT_EQ(v.scrollSpeed, 20);
}

TEST_F(HomeTest, ScrollListsShowTheDefaultForAValueTheyDoNotHold) {
  struct Case {
    const char *key, *stored;
    int shown;
  } cases[] = {
      {"ScrollSpeed", "55", 20}, {"ScrollSpeed", "40", 40}, {"ScrollSpeed", "0", 20},  {"ScrollSpeed", "abc", 20},
      {"ScrollLines", "5", 5},   {"ScrollLines", "6", 2},   {"ScrollWaitS", "15", 15}, {"ScrollWaitS", "17", 20},
      {"ScrollWaitS", "105", 20}, {"ScrollTimeS", "65", 65}, {"ScrollTimeS", "70", 20}, {"ScrollTimeS", "", 20},
  };
  // A stored value is shown only if it is one of the list's values; anything else shows the
  // default. For example, speed 40 is kept while 55, 0 and "abc" show 20, and ScrollLines 6 shows
  // 2.
  for (const auto& c : cases) {
    WriteSetting("QRN", "Printer", c.key, c.stored);
    EXPECT_EQ(ScrollSetting(c.key), c.shown) << c.key << "=" << c.stored;
  }
  // Loading turns the stored 55 into 20, and storing the screen writes that 20 back over it.
  WriteSetting("QRN", "Printer", "ScrollSpeed", "55");
  PrinterScreenValues v = LoadPrinterScreen();
  EXPECT_EQ(v.scrollSpeed, 20);
  StorePrinterScreen(v);
  EXPECT_EQ(ReadSetting("QRN", "Printer", "ScrollSpeed"), "20");
}

TEST_F(HomeTest, ColoursAndMarginsAreStoredInTheirOwnForm) {
  // Each channel becomes two uppercase hex digits in R, G, B order: 10 gives 0A, 200 gives C8 and
  // 5 gives 05.
  EXPECT_EQ(LongToRGB(10, 200, 5), "#0AC805");
  EXPECT_EQ(LongToRGB(255, 0, 171), "#FF00AB");
  // A lowercase colour is read as uppercase and stored back in uppercase.
  WriteSetting("QRN", "Printer", "HTMRow", "#0ac805");
  PrinterScreenValues v = LoadPrinterScreen();
  EXPECT_EQ(v.htmRow, "#0AC805");
  v.htmCol = LongToRGB(1, 2, 3);
  StorePrinterScreen(v);
  EXPECT_EQ(ReadSetting("QRN", "Printer", "HTMRow"), "#0AC805");
  EXPECT_EQ(ReadSetting("QRN", "Printer", "HTMCol"), "#010203");
  // Only "#" followed by exactly six hex digits parses.
  for (const char* bad : {"", "0AC805", "#0AC80", "#0AC8055", "#GGGGGG", "red"}) EXPECT_FALSE(ParseColour(bad)) << bad;

  struct Margin {
    const char *stored, *shown;
  } margins[] = {{"0.5", "0.5"}, {".5", "0.5"}, {"1", "1.0"}, {"0", "0"}, {"1.5", "0.1"}, {"0.25", "0.1"}, {"x", "0.1"}};
  // ".5" gains a leading zero, "1" gains ".0" and "0" stays as it is. The values 1.5, 0.25 and x
  // all show 0.1.
  for (const auto& m : margins) EXPECT_EQ(LeftMarginShown(m.stored), m.shown) << m.stored;
}

// These are out-of-range, non-numeric or invalid size, orientation and colour values, stored next
// to valid ones.
TEST_F(HomeTest, DamagedValuesShowTheirDefaultsAndNothingIsDeleted) {
  WriteSetting("KV", "Printer", "RanksFontSize", "0");
  WriteSetting("KV", "Printer", "BoardsFontSize", "big");
  WriteSetting("KV", "Printer", "MatchFontSize", "73");
  WriteSetting("KV", "Printer", "FreqsOrt", "2");
  WriteSetting("KV", "Printer", "HistoryFontSize", "12");
  WriteSetting("QRN", "Printer", "HTMBgd", "white");
  WriteSetting("QRN", "Printer", "NotePadFont", "Lucida Console");

  std::vector<std::string> unreadable;
  PrinterScreenValues v = LoadPrinterScreen(&unreadable);
  // Each refused key is reported once, and the valid History size and NotePad font are not listed.
  EXPECT_THAT(unreadable, UnorderedElementsAre("RanksFontSize", "BoardsFontSize", "MatchFontSize", "FreqsOrt", "HTMBgd"));
  EXPECT_EQ(v.kinds[0].size, 11);
  EXPECT_EQ(v.kinds[1].size, 9);
  EXPECT_EQ(v.kinds[3].size, 9);
  EXPECT_EQ(v.kinds[4].orientation, 1);
  EXPECT_EQ(v.kinds[7].size, 12);  // the good values next to them are kept
  EXPECT_EQ(v.htmBgd, "#FFFFFF");
  EXPECT_EQ(v.notePadFont, "Lucida Console");
  // Nothing stored was removed by the reading.
  EXPECT_EQ(ReadSetting("KV", "Printer", "BoardsFontSize"), "big");
  EXPECT_EQ(ReadSetting("QRN", "Printer", "NotePadFont"), "Lucida Console");

  // A report prints with the default in place of a refused size; a refused size is not stored.
  EXPECT_EQ(ReportPrinterSettings(PrinterKinds()[0]).size, 11);
  EXPECT_EQ(ReportPrinterSettings(PrinterKinds()[1]).size, 9);
  // Report names map to kinds, and an unknown name gives an empty result.
  EXPECT_EQ(PrintSettingsFor("Travellers")->size, 9);
  EXPECT_EQ(PrintSettingsFor("ClubPrint")->orientation, 1);
  EXPECT_FALSE(PrintSettingsFor("Nonsense"));
  // Size 4 is below the range and 100 is above it, so both are refused and returned in screen
  // order. The stored scorecards size stays 9, while 72, the upper limit, is accepted.
  v.kinds[2].size = 4;
  v.notePadFontSize = 72;
  v.ranksFontSize = 100;
  EXPECT_THAT(StorePrinterScreen(v), ElementsAre("ScorecardsFontSize", "HTMRanksFontSize"));
  EXPECT_EQ(ReadSetting("KV", "Printer", "ScorecardsFontSize"), "9");
  EXPECT_EQ(ReadSetting("QRN", "Printer", "NotePadFontSize"), "72");
}

}  // namespace
}  // namespace marvolt
