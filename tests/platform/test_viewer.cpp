// Which window shows a finished report, and with what settings.
#include <gtest/gtest.h>

#include <optional>

#include "platform/viewer.h"
#include "settings/modSettings.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

// Every request to show a file is routed into the RecordingViewer, so each test reads what would
// have opened, and how, from shown.shown.
class ViewerTest : public test::HomeTest {
 protected:
  void SetUp() override { SetViewer(&shown); }
  // Clearing it again leaves no pointer to this fixture's recorder once the fixture is gone.
  void TearDown() override { SetViewer(nullptr); }
  RecordingViewer shown;
};

TEST_F(ViewerTest, PcBrowserChoosesTheDesktopOrTheProgramsWindows) {
  const std::filesystem::path page = "/r/Ranks1.htm";
  OpenBrowser(page);  // "PC Browser" is 1 until set
  OpenScroller(page);
  // With PC Browser 0 the same two calls open the program's own browser and scroll windows instead
  // of the desktop's.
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
  // ScrollWaitS 15 is recorded as pauseMs 1500, a factor of 100; ScrollLines passes through as
  // stepPixels.
  EXPECT_EQ(shown.shown[3].timing.pauseMs, 1500);
  EXPECT_EQ(shown.shown[4].kind, "default");  // a spreadsheet file always goes to the desktop
}

// No desktop program for a file: the path is told, and the program's own window offered where one
// can show the file.
TEST_F(ViewerTest, AFileTheDesktopCannotOpenIsToldWithItsPath) {
  struct Case {
    std::string file;
    std::optional<Answer> answer;  // none: no question, only the message
    std::string shownBy;           // "" nothing shown
  } cases[] = {
      {"/r/Ranks1.htm", Answer::Yes, "browser"},
      {"/r/Ranks1.xls", Answer::Yes, "browser"},
      {"/r/Ranks1.csv", Answer::Yes, "text"},
      {"/r/Ranks1.txt", Answer::No, ""},
      {"/r/Grid.pdf", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Recorder and dialog log are cleared so each case sees only its own output.
    shown.shown.clear();
    t.dialogs().Clear();
    // An answer is queued only for files that get the question; the .pdf case gets the message
    // alone, as checked below.
    if (c.answer) t.dialogs().Answer(*c.answer);
    DesktopCouldNotOpen(c.file);
    ASSERT_EQ(t.dialogs().Texts().size(), 1u) << c.file;
    const std::string text = t.dialogs().Texts()[0];
    EXPECT_NE(text.find("No program on this computer is set up to open this file:\n" + c.file), std::string::npos)
        << text;
    EXPECT_EQ(text.find("own window?") != std::string::npos, c.answer.has_value()) << text;
    if (c.shownBy.empty()) {
      EXPECT_TRUE(shown.shown.empty()) << c.file;
    } else {
      ASSERT_EQ(shown.shown.size(), 1u) << c.file;
      EXPECT_EQ(shown.shown[0].kind, c.shownBy);
      EXPECT_EQ(shown.shown[0].file, c.file);
    }
  }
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
  // Settings written by one case stay for the next; the last case shows an empty font and the size
  // text abc both falling back to Courier New at 10.
  for (const auto& c : cases) {
    if (c.font) WriteSetting("QRN", "Printer", "NotePadFont", c.font);
    if (c.size) WriteSetting("QRN", "Printer", "NotePadFontSize", c.size);
    OpenNotepad("/r/Ranks1.txt");
    // Records pile up across cases, so the newest one is checked.
    ASSERT_FALSE(shown.shown.empty());
    EXPECT_EQ(shown.shown.back().kind, "text");
    EXPECT_EQ(shown.shown.back().font, c.shownFont);
    EXPECT_EQ(shown.shown.back().size, c.shownSize) << (c.size ? c.size : "unset");
  }
}

}  // namespace
}  // namespace marvolt
