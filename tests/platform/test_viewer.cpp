// Which window shows a finished report, and with what settings.
#include <gtest/gtest.h>

#include "platform/viewer.h"
#include "settings/modSettings.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

class ViewerTest : public test::HomeTest {
 protected:
  void SetUp() override { SetViewer(&shown); }
  void TearDown() override { SetViewer(nullptr); }
  RecordingViewer shown;
};

TEST_F(ViewerTest, PcBrowserChoosesTheDesktopOrTheProgramsWindows) {
  const std::filesystem::path page = "/r/Ranks1.htm";
  OpenBrowser(page);  // "PC Browser" is 1 until set
  OpenScroller(page);
  WriteSetting("QRN", "Admin", "PC Browser", "0");
  WriteSetting("QRN", "Printer", "ScrollSpeed", "55");  // not in the list: 20
  WriteSetting("QRN", "Printer", "ScrollLines", "3");
  WriteSetting("QRN", "Printer", "ScrollWaitS", "15");
  OpenBrowser(page);
  OpenScroller(page);
  OpenFile("/r/Ranks1.csv");
  ASSERT_EQ(shown.shown.size(), 5u);
  EXPECT_EQ(shown.shown[0].kind, "default");
  EXPECT_EQ(shown.shown[1].kind, "default");
  EXPECT_EQ(shown.shown[2].kind, "browser");
  EXPECT_EQ(shown.shown[2].file, page);
  EXPECT_EQ(shown.shown[3].kind, "scroll");
  EXPECT_EQ(shown.shown[3].timing.intervalMs, 20);
  EXPECT_EQ(shown.shown[3].timing.stepPixels, 3);
  EXPECT_EQ(shown.shown[3].timing.pauseMs, 1500);
  EXPECT_EQ(shown.shown[4].kind, "default");  // a spreadsheet file always goes to the desktop
}

TEST_F(ViewerTest, NotepadUsesTheTextViewersFont) {
  struct Case {
    const char *font, *size;
    std::string shownFont;
    int shownSize;
  } cases[] = {
      {nullptr, nullptr, "Courier New", 10},
      {"Lucida Console", "12", "Lucida Console", 12},
      {"Lucida Console", "0", "Lucida Console", 10},  // refused sizes show at 10
      {"", "abc", "Courier New", 10},
  };
  for (const auto& c : cases) {
    if (c.font) WriteSetting("QRN", "Printer", "NotePadFont", c.font);
    if (c.size) WriteSetting("QRN", "Printer", "NotePadFontSize", c.size);
    OpenNotepad("/r/Ranks1.txt");
    ASSERT_FALSE(shown.shown.empty());
    EXPECT_EQ(shown.shown.back().kind, "text");
    EXPECT_EQ(shown.shown.back().font, c.shownFont);
    EXPECT_EQ(shown.shown.back().size, c.shownSize) << (c.size ? c.size : "unset");
  }
}

}  // namespace
}  // namespace marvolt
