// The masterpoint details form: the lists, loading from the record, the checks of every field
// and grid with their messages, and OK storing through the event store.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "masterpoints/modMPScaleForm.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/modSettings.h"
#include "shell/modEventList.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

// Checks the three choice lists and the two mappings between a scale's place in the list and its
// code. Index 0 ("None") and any index past the last entry give an empty code. MPScaleIndexOf
// still finds a code typed in lower case or padded with a space ("fa" gives 6, "A " gives 1). It
// returns -1 for an empty code or one that is not listed.
TEST(MPScaleLists, EntriesAndCodes) {
  const auto& scales = MPScaleList();
  ASSERT_EQ(scales.size(), 23u);
  EXPECT_EQ(scales[0], "None");
  EXPECT_EQ(scales[1], "A   Club (4-Winner Teams Scale)");
  EXPECT_EQ(scales[6], "FA  Club Individual (1-Winner)");
  EXPECT_EQ(scales[15], "QE  National QualiFinal (4-Winner Teams Scale)");
  EXPECT_EQ(scales[16], "AF  Special QualiFinal Club");
  EXPECT_EQ(scales[22], "ZG  Zeltan GP Scale (ref SP/ZG Scale Tab)");
  EXPECT_EQ(MPScaleCode(0), "");
  EXPECT_EQ(MPScaleCode(1), "A");
  EXPECT_EQ(MPScaleCode(21), "SP");
  // The list has 23 entries, indexed 0 to 22, so 23 lies one past the end.
  EXPECT_EQ(MPScaleCode(23), "");
  EXPECT_EQ(MPScaleIndexOf("A "), 1);
  EXPECT_EQ(MPScaleIndexOf("fa"), 6);
  EXPECT_EQ(MPScaleIndexOf("ZG"), 22);
  EXPECT_EQ(MPScaleIndexOf(""), -1);
  EXPECT_EQ(MPScaleIndexOf("XY"), -1);
  EXPECT_EQ(MPEventTypeList()[1], "Second or Subsequent Qualifier");
  EXPECT_EQ(MPNumBoardsList(), (std::vector<std::string>{"Unused", "1-11", "12-17", "18-35", "36+"}));
}

// Gives each test a fresh data home, a new event, and a form whose every field and grid passes the
// checks.
class MPScaleFormTest : public HomeTest {
 protected:
  // Both calls must succeed, checked with EXPECT so the test goes on. The new event's number comes
  // back through n.
  int NewEvent() {
    int n = 0;
    EXPECT_TRUE(CreateEvent(n));
    EXPECT_TRUE(BackupEvent(n));
    return n;
  }
  // A form with valid grids under the special scale.
  MPScaleForm Filled(int n) {
    // Fields not set below, such as the country and the club factor, keep the values the load
    // gives them from the record.
    MPScaleForm f = LoadMPScaleForm(n);
    // SP sits at index 21, the value later remembered in the settings.
    f.scaleIndex = MPScaleIndexOf("SP");
    f.eventType = 2;
    f.numBoards = 4;
    f.numTables = 12;
    f.bluePointed = true;
    f.stratified = true;
    // Each GP row holds four columns, stored as the A to D fields of the record. In a column the
    // lowest award must not exceed the top award, and a percent must be a whole number from 0 to
    // 100.
    f.gp[kGPTop] = {"10", "8", "", ""};
    f.gp[kGPLowest] = {"1.5", "1", "", ""};
    f.gp[kGPPercent] = {"40", "30", "", ""};
    // Band rows are {Low Place, Top, Decrement}. Row 1 covers places 1-3 from 5 down by 1, giving
    // 5, 4 and 3. Row 2 covers places 4-6 from 2 down by 0.25, giving 2, 1.75 and 1.5. The blank
    // third row has low place 0 and ends the table.
    f.sp[0] = {"3", "5", "1"};
    f.sp[1] = {"6", "2", "0.25"};
    f.roundUp = false;
    // The messages number these cells by position counting from 1, e.g. kChangeToGreen, fifth
    // here, is "entry 5". "N" means green awards are not deducted.
    f.local = {"10", "5", "0.5", "0.25", "255", "100", "6", "8", "N"};
    return f;
  }
};

// Loading must only read: the record's encoded image is taken before the load and compared after
// it. Code "QB" becomes index 12, a zero GP value shows blank, and a true deduct flag shows "Y".
TEST_F(MPScaleFormTest, LoadShowsTheRecordAndChangesNothing) {
  const int n = NewEvent();
  EventRecord& r = Events(n);
  r.MPScale = "QB";
  r.MPEventType = 3;
  r.MPNumBoards = 2;
  r.MPNumTables = 500;
  r.GPTopAwardC = 2.5f;
  r.GPPercentD = 25;
  // The record's band array counts from 1 and the form's from 0, so record entry 20 appears as
  // form row 19.
  r.MPSpecialScale[20] = {40, 0.35f, 0.01f};
  r.ChangeToGreenAfterMatch = 255;
  r.TopLocalAward = 32767;
  r.DeductGreenAwards = true;
  // A factor of 0 in the record falls back to the QRN setting and then to 5. A non-zero record
  // value overrides the setting.
  r.ClubFactor = 0;
  const std::string image = EncodeEventRecord(r);
  const MPScaleForm f = LoadMPScaleForm(n);
  EXPECT_EQ(EncodeEventRecord(Events(n)), image);
  EXPECT_EQ(f.scaleIndex, 12);
  EXPECT_EQ(f.eventType, 3);
  EXPECT_EQ(f.numBoards, 2);
  EXPECT_EQ(f.numTables, 500);
  EXPECT_EQ(f.gp[kGPTop][2], "2.5");
  EXPECT_EQ(f.gp[kGPPercent][3], "25");
  EXPECT_EQ(f.gp[kGPLowest][0], "");  // zero shows as an empty cell
  EXPECT_EQ(f.sp[19], (std::array<std::string, 3>{"40", "0.35", "0.01"}));
  EXPECT_EQ(f.local[kChangeToGreen], "255");
  EXPECT_EQ(f.local[kTopLocal], "32767");
  EXPECT_EQ(f.local[kDeductGreen], "Y");
  // No factor in the record: the club's own, else 5.
  EXPECT_EQ(f.clubFactor, 5);
  WriteSetting("QRN", "MasterPoints", "ClubFactor", "6");
  EXPECT_EQ(LoadMPScaleForm(n).clubFactor, 6);
  r.ClubFactor = 4;
  EXPECT_EQ(LoadMPScaleForm(n).clubFactor, 4);

  // A blank scale, or one this program does not offer, shows the last one chosen.
  WriteSetting("KV", "Event Details", "MPScaleIndex", "7");
  // Both a blank code and an unknown code fall back to the KV "MPScaleIndex" setting written just
  // above.
  for (const char* code : {"", "XY"}) {
    r.MPScale = code;
    EXPECT_EQ(LoadMPScaleForm(n).scaleIndex, 7) << code;
  }
  // A setting that is not a number gives index 1, the first real scale, not "None".
  WriteSetting("KV", "Event Details", "MPScaleIndex", "seven");
  EXPECT_EQ(LoadMPScaleForm(n).scaleIndex, 1);
  // The caller's country decides whether the club factor is shown.
  r.Country = "England";
  // Called without a country, the load hides the factor for this record. Passing "Ireland" shows
  // it even though the record says England.
  EXPECT_FALSE(LoadMPScaleForm(n).clubFactorShown());
  EXPECT_TRUE(LoadMPScaleForm(n, "Ireland").clubFactorShown());
}

// Stores the form, then reopens the events from the file so the checks read what reached the disk.
// It also checks the scale, stratified flag and club factor remembered in the settings. A
// successful OK shows no dialog.
TEST_F(MPScaleFormTest, OkStoresEveryDetailOnFileAndRemembersTheScale) {
  const int n = NewEvent();
  // With Ireland as the record's country, the factor of 6 chosen below is both stored and
  // remembered.
  Events(n).Country = "Ireland";
  MPScaleForm f = Filled(n);
  f.clubFactor = 6;
  EXPECT_EQ(MPScaleOK(f), MPScaleOutcome::Stored);
  EXPECT_TRUE(t.dialogs().Texts().empty());
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(n));
  const EventRecord& r = Events(n);
  EXPECT_EQ(r.MPScale, "SP");
  EXPECT_EQ(r.MPEventType, 2);
  EXPECT_EQ(r.MPNumBoards, 4);
  EXPECT_EQ(r.MPNumTables, 12);
  EXPECT_TRUE(r.BluePointed);
  EXPECT_TRUE(r.Stratified);
  EXPECT_EQ(r.ClubFactor, 6);
  EXPECT_FLOAT_EQ(r.GPTopAwardA, 10);
  EXPECT_FLOAT_EQ(r.GPLowestAwardA, 1.5f);
  EXPECT_EQ(r.GPPercentB, 30);
  EXPECT_EQ(r.MPSpecialScale[2].LowPlace, 6);
  EXPECT_FLOAT_EQ(r.MPSpecialScale[2].Decrement, 0.25f);
  // Record entry 3 matches the blank third form row, so its low place is stored as 0.
  EXPECT_EQ(r.MPSpecialScale[3].LowPlace, 0);
  EXPECT_FALSE(r.MPRoundUp);
  EXPECT_EQ(r.MatchWonLocalAward, 10);
  EXPECT_FLOAT_EQ(r.MatchDrawnGreenAward, 0.25f);
  EXPECT_EQ(r.ChangeToGreenAfterMatch, 255);
  EXPECT_EQ(r.LocalNumberOfAwards, 8);
  EXPECT_FALSE(r.DeductGreenAwards);
  // The scale goes to the KV settings as both index and code, and the club factor goes to the QRN
  // settings.
  EXPECT_EQ(ReadSetting("KV", "Event Details", "MPScaleIndex"), "21");
  EXPECT_EQ(ReadSetting("KV", "Event Details", "MPScale"), "SP");
  EXPECT_TRUE(ReadSettingBool("KV", "MasterPoints", "Stratified", false));
  EXPECT_EQ(ReadSetting("QRN", "MasterPoints", "ClubFactor"), "6");

  // Reloading shows what was stored.
  const MPScaleForm again = LoadMPScaleForm(n);
  // A round trip must give back the text as typed, e.g. "1.5" and "0.25", not a reformatted
  // number.
  EXPECT_EQ(again.gp, f.gp);
  EXPECT_EQ(again.sp, f.sp);
  EXPECT_EQ(again.local, f.local);

  // Outside Ireland the club factor is neither stored nor remembered.
  Events(n).Country = "England";
  MPScaleForm english = LoadMPScaleForm(n);
  english.clubFactor = 4;
  // Index 0 is "None", which stores an empty code.
  english.scaleIndex = 0;
  EXPECT_EQ(MPScaleOK(english), MPScaleOutcome::Stored);
  // Still 6 from the Irish save: under England the 4 typed is neither stored nor written to the
  // setting.
  EXPECT_EQ(Events(n).ClubFactor, 6);
  EXPECT_EQ(Events(n).MPScale, "");
  EXPECT_EQ(ReadSetting("QRN", "MasterPoints", "ClubFactor"), "6");
}

// Every fault: the message, then (for a grid) the question; Yes keeps the director on the screen
// with the record, the file and the settings exactly as they were.
TEST_F(MPScaleFormTest, FaultsAreNamedAndARefusalChangesNothing) {
  // Each case edits one field of an otherwise valid form. grid=false marks plain fields, which
  // give only a message. Grid faults also ask whether to correct the scale.
  struct Case {
    const char* what;
    std::function<void(MPScaleForm&)> edit;
    const char* message;
    bool grid = true;
  };
  // These build edits that set a single cell, so a case gives only its row, column and text.
  auto sp = [](int row, int col, const char* v) { return [=](MPScaleForm& f) { f.sp[row][col] = v; }; };
  auto local = [](int row, const char* v) { return [=](MPScaleForm& f) { f.local[row] = v; }; };
  const Case cases[] = {
      {"tables beyond 500", [](MPScaleForm& f) { f.numTables = 501; }, "Number of Tables must be between 0 (Unused) and 500", false},
      {"negative tables", [](MPScaleForm& f) { f.numTables = -1; }, "Number of Tables must be between 0 (Unused) and 500", false},
      {"Irish factor 7", [](MPScaleForm& f) { f.country = "Ireland"; f.clubFactor = 7; }, "Club Factor must be 4, 5 or 6", false},
      {"letters in the GP grid", [](MPScaleForm& f) { f.gp[kGPLowest][3] = "x"; }, "Nonnumeric entry in Zeltan Standard Rank Awards Table"},
      {"GP top too large", [](MPScaleForm& f) { f.gp[kGPTop][1] = "32769"; }, "Error - Number of Awards > 32768"},
      {"GP lowest above top", [](MPScaleForm& f) { f.gp[kGPLowest][0] = "10.5"; }, "Error - Top Award less than Low Award?"},
      {"percent above 100", [](MPScaleForm& f) { f.gp[kGPPercent][2] = "101"; }, "Percent must be between 0 and 100"},
      {"percent with a fraction", [](MPScaleForm& f) { f.gp[kGPPercent][0] = "40.5"; }, "Percent must be between 0 and 100"},
      {"band grid empty under SP", [](MPScaleForm& f) { f.sp[0] = {"", "", ""}; f.sp[1] = {"", "", ""}; }, "SP Scale - No entries"},
      {"letters in a band", sp(1, 2, "0,25"), "SP Scale - Non-Numeric Entry - Row 2 Col 3"},
      {"letters below the end", sp(10, 0, "ten"), "SP Scale - Non-Numeric Entry - Row 11 Col 1"},
      {"fractional low place", sp(1, 0, "6.5"), "SP Scale - NonInteger Low Place in Block on line 2"},
      {"negative low place", sp(0, 0, "-3"), "SP Scale - Invalid Low Place in Block on line 1"},
      {"low place beyond 32767", sp(1, 0, "32768"), "SP Scale - Invalid Low Place in Block on line 2"},
      {"low places descending", sp(1, 0, "3"), "SP Scale - Low Place in Block must be in ascending order"},
      {"band top above 50", sp(0, 1, "50.5"), "SP Scale - Block Tops must be in range 0.00 - 50 GPs"},
      {"negative decrement", sp(1, 2, "-0.25"), "SP Scale - Decrements must be >= 0"},
      {"band running below 0", sp(1, 2, "1.5"), "SP Scale - Incompatible combination in Block Awards on row 2"},
      {"a top on the ending row", sp(2, 1, "4"), "SP Scale - Incompatible combination in Block Awards on row 3"},
      {"letters in the local grid", local(kTopLocal, "lots"), "Non-Numeric MP Awards entry"},
      {"local award beyond 16 bits", local(kMatchWonLocal, "32768"), "Invalid MP Awards entry 1"},
      {"negative local award", local(kLowestLocal, "-1"), "Invalid MP Awards entry 7"},
      {"fractional local award", local(kMatchDrawnLocal, "2.5"), "Invalid MP Awards entry 2"},
      {"change to green beyond a byte", local(kChangeToGreen, "256"), "Invalid MP Awards entry 5"},
      {"match green above 50", local(kMatchWonGreen, "51"), "Green Win/Draw Awards must be between 0.25 - 50 GPs"},
      {"top local without the others", [](MPScaleForm& f) { f.local[kLowestLocal] = ""; }, "Top, No.Places, Minimum must all be specified for Local Rank Awards"},
      {"deduct neither Y nor N", local(kDeductGreen, "maybe"), "Deduct Green Awards must be Y or N"},
  };
  // A first valid save leaves known values in memory, in the event's slot on file and in the
  // settings file. Every refused case is compared against them byte for byte.
  const int n = NewEvent();
  ASSERT_EQ(MPScaleOK(Filled(n)), MPScaleOutcome::Stored);
  const std::string memory = EncodeEventRecord(Events(n));
  const std::string file = Store().ReadSlotImage(n);
  const std::string settings = ReadFileBytes(t.settings().file());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.dialogs().Clear();
    MPScaleForm f = Filled(n);
    // Every other case uses scale 1, which shows the band grid is still checked under any scale.
    // Only an empty band table needs SP to be a fault.
    f.scaleIndex = c.message == std::string("SP Scale - No entries") ? MPScaleIndexOf("SP") : 1;
    c.edit(f);
    // Yes means "correct it", which keeps the form open, so the outcome is Refused.
    if (c.grid) t.dialogs().Answer(Answer::Yes);
    EXPECT_EQ(MPScaleOK(f), MPScaleOutcome::Refused);
    std::vector<std::string> expected{c.message};
    if (c.grid) expected.push_back("Do you want to correct the invalid Scale?");
    EXPECT_EQ(t.dialogs().Texts(), expected);
    EXPECT_EQ(EncodeEventRecord(Events(n)), memory);
    EXPECT_EQ(Store().ReadSlotImage(n), file);
    EXPECT_EQ(ReadFileBytes(t.settings().file()), settings);
  }
}

// Each value sits exactly on its limit: 500 tables, 32767 (the largest 16-bit signed value), 255
// (a byte), 50 green points and 100 percent.
TEST_F(MPScaleFormTest, LimitsAreAcceptedUpToTheirEdge) {
  const int n = NewEvent();
  MPScaleForm f = Filled(n);
  f.numTables = 500;
  f.local[kMatchWonLocal] = "32767";
  f.local[kChangeToGreen] = "255";
  f.local[kMatchWonGreen] = "50";
  f.gp[kGPPercent][0] = "100";
  // Places 1 to 3 from 50 down by 25 give 50, 25 and 0.
  f.sp[0] = {"3", "50", "25"};  // the band's last place reaches exactly 0
  // Low Place 0 ends the table: what follows is not a band, so its order is not checked.
  f.sp[2] = {"", "", ""};
  // This low place of 1 is below row 1's 3 and would fail the ascending check if rows after the
  // end were read.
  f.sp[3] = {"1", "9", ""};
  EXPECT_EQ(MPScaleOK(f), MPScaleOutcome::Stored);
  EXPECT_TRUE(t.dialogs().Texts().empty());
  EXPECT_EQ(Events(n).MPNumTables, 500);
  EXPECT_EQ(Events(n).MatchWonLocalAward, 32767);
  EXPECT_EQ(Events(n).ChangeToGreenAfterMatch, 255);
  EXPECT_EQ(Events(n).MPSpecialScale[3].LowPlace, 0);
  // Under another scale an empty band table is no fault.
  f.scaleIndex = MPScaleIndexOf("FA");
  for (auto& row : f.sp) row = {"", "", ""};
  EXPECT_EQ(MPScaleOK(f), MPScaleOutcome::Stored);
  EXPECT_TRUE(t.dialogs().Texts().empty());
}

// Answering No stores the plain fields (scale, tables) and keeps all three grids as they were on
// file. The first save set the GP top to 10 and change-to-green to 255. The 20 and 300 typed here
// are dropped together.
TEST_F(MPScaleFormTest, NoToTheQuestionStoresTheRestWithoutTheGrids) {
  const int n = NewEvent();
  ASSERT_EQ(MPScaleOK(Filled(n)), MPScaleOutcome::Stored);
  MPScaleForm f = Filled(n);
  f.scaleIndex = MPScaleIndexOf("ZG");
  f.numTables = 7;
  f.gp[kGPTop][0] = "20";              // valid, but the grids go together
  f.local[kChangeToGreen] = "300";     // the fault
  t.dialogs().Answer(Answer::No);
  EXPECT_EQ(MPScaleOK(f), MPScaleOutcome::Stored);
  EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{"Invalid MP Awards entry 5", "Do you want to correct the invalid Scale?"}));
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(n));
  EXPECT_EQ(Events(n).MPScale, "ZG");
  EXPECT_EQ(Events(n).MPNumTables, 7);
  EXPECT_FLOAT_EQ(Events(n).GPTopAwardA, 10);
  EXPECT_EQ(Events(n).ChangeToGreenAfterMatch, 255);
}

// Making the journal's path a folder makes the save fail. The outcome is Failed and a message is
// shown. The record in memory and the remembered index "3" stay unchanged.
TEST_F(MPScaleFormTest, AFailedWriteKeepsTheRecordInMemoryAsOnFile) {
  const int n = NewEvent();
  const std::string memory = EncodeEventRecord(Events(n));
  WriteSetting("KV", "Event Details", "MPScaleIndex", "3");
  fs::create_directories(t.events().journalFile());
  EXPECT_EQ(MPScaleOK(Filled(n)), MPScaleOutcome::Failed);
  EXPECT_FALSE(t.dialogs().Texts().empty());
  EXPECT_EQ(EncodeEventRecord(Events(n)), memory);
  EXPECT_EQ(ReadSetting("KV", "Event Details", "MPScaleIndex"), "3");
}

TEST_F(MPScaleFormTest, ClubDefaultsAndClearingTheGrids) {
  const int n = NewEvent();
  MPScaleForm f = Filled(n);
  // Stores the club defaults from f, then restores them onto a freshly loaded form g.
  StoreMPClubDefaults(f);
  MPScaleForm g = LoadMPScaleForm(n);
  g.numTables = 3;
  RestoreMPClubDefaults(g);
  EXPECT_EQ(g.scaleIndex, f.scaleIndex);
  EXPECT_EQ(g.numTables, 12);
  EXPECT_EQ(g.eventType, 2);
  EXPECT_EQ(g.numBoards, 4);
  EXPECT_TRUE(g.stratified);
  EXPECT_FALSE(g.bluePointed);  // not a club default
  // A stored value outside its list keeps what the screen shows.
  WriteSetting("KV", "Club Defaults", "MPNumTables", "900");
  RestoreMPClubDefaults(g);
  EXPECT_EQ(g.numTables, 12);

  f.ClearGrids();
  for (const auto& row : f.gp)
    for (const auto& cell : row) EXPECT_EQ(cell, "");
  for (const auto& row : f.sp) EXPECT_EQ(row, (std::array<std::string, 3>{}));
  for (const auto& cell : f.local) EXPECT_EQ(cell, "");
}

TEST_F(MPScaleFormTest, FullTablesAskedForPrinting) {
  // Four queued answers. 6 is accepted. A cancel (nullopt) gives nothing and no message. 501 and
  // "two" each give the range message, so two messages in all.
  t.dialogs().InputAnswer("6").InputAnswer(std::nullopt).InputAnswer("501").InputAnswer("two");
  EXPECT_EQ(AskFullTables(), 6);
  EXPECT_EQ(AskFullTables(), std::nullopt);
  EXPECT_EQ(AskFullTables(), std::nullopt);
  EXPECT_EQ(AskFullTables(), std::nullopt);
  EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{"Number of Tables must be between 1 and 500",
                                                           "Number of Tables must be between 1 and 500"}));
}

// The print buttons list the awards of the grid as typed for the tables the director names, not
// for the tables override.
TEST_F(MPScaleFormTest, PrintedAwardsFollowTheGridAndTheTablesNamed) {
  const int n = NewEvent();
  // Without board numbers the constant is used; boards 1 to 26 give 26.
  EXPECT_EQ(BoardsForPrinting(n), kPrintBoardsWhenUnknown);
  Events(n).FirstBoard = 1;
  Events(n).LastBoard = 26;
  EXPECT_EQ(BoardsForPrinting(n), 26);

  MPScaleForm f = Filled(n);
  f.numTables = 100;
  f.gp[kGPTop][0] = "10";
  f.gp[kGPLowest][0] = "1";
  f.gp[kGPPercent][0] = "50";  // half of 12 players: 6 awards, from the top down to the lowest
  f.stratified = false;
  f.local[kTopLocal] = f.local[kLowestLocal] = f.local[kLocalNumberOfAwards] = "";  // green awards only
  // The 3 tables answered at the prompt rule, not the 100 set on the form.
  t.dialogs().InputAnswer("3");
  const auto table = ScaleAwardsToPrint(f, true);
  ASSERT_TRUE(table.has_value());
  EXPECT_TRUE(t.dialogs().Texts().empty());
  EXPECT_NE(table->Text(0, 0).find("3 tables"), std::string::npos) << table->Text(0, 0);
  // Two heading rows, then one row per award. Row 2 is first place and row 7 the sixth, with the
  // award in column 2.
  ASSERT_EQ(table->Rows(), 2 + 6);
  double first = 0, last = 0;
  ASSERT_TRUE(ParseDecimal(table->Text(2, 2), first)) << table->Text(2, 2);
  ASSERT_TRUE(ParseDecimal(table->Text(7, 2), last)) << table->Text(7, 2);
  EXPECT_EQ(table->Text(7, 0), "6");
  EXPECT_DOUBLE_EQ(first, 10);
  EXPECT_DOUBLE_EQ(last, 1);
  // Nothing was stored.
  EXPECT_FLOAT_EQ(Events(n).GPTopAwardA, 0);

  // A faulty grid is named before anything is asked; an empty one awards nothing.
  t.dialogs().Clear();
  // 11 exceeds the top award of 10 in the same column.
  f.gp[kGPLowest][0] = "11";
  EXPECT_FALSE(ScaleAwardsToPrint(f, true));
  EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Error - Top Award less than Low Award?"});
  // The error box is the only dialog, so the tables prompt was never shown.
  EXPECT_TRUE(t.dialogs().shown().size() == 1);
  t.dialogs().Clear();
  f.ClearGrids();
  t.dialogs().InputAnswer("3");
  // With every grid cleared, the prompt is still answered, and the last message says nothing is
  // awarded.
  EXPECT_FALSE(ScaleAwardsToPrint(f, true));
  ASSERT_FALSE(t.dialogs().Texts().empty());
  EXPECT_EQ(t.dialogs().Texts().back(), "No Awards have been set");
}

// "Print Scale Awards" lists the awards of the scale chosen on the screen: the individual F scales
// (the scales of a one-winner individual) as well as the grids' scales.
TEST_F(MPScaleFormTest, TheChosenScalesAwardsArePrinted) {
  const int n = NewEvent();
  Events(n).FirstBoard = 1;
  Events(n).LastBoard = 26;
  MPScaleForm f = Filled(n);
  f.ClearGrids();
  // The grids are cleared, yet each F scale still prints a table whose first award row is place 1.
  for (const char* scale : {"FA", "FC"}) {
    t.dialogs().Clear();
    f.scaleIndex = MPScaleIndexOf(scale);
    t.dialogs().InputAnswer("3");
    const auto table = ChosenScaleAwardsToPrint(f);
    ASSERT_TRUE(table.has_value()) << scale;
    EXPECT_TRUE(t.dialogs().Texts().empty()) << scale;
    ASSERT_GT(table->Rows(), 2) << scale;
    EXPECT_EQ(table->Text(2, 0), "1") << scale;
  }
  // The grids' scales are checked as by their own buttons: an empty GP grid awards nothing.
  t.dialogs().Clear();
  f.scaleIndex = MPScaleIndexOf("ZG");
  t.dialogs().InputAnswer("3");
  EXPECT_FALSE(ChosenScaleAwardsToPrint(f));
  ASSERT_FALSE(t.dialogs().Texts().empty());
  EXPECT_EQ(t.dialogs().Texts().back(), "No Awards have been set");
}

}  // namespace
}  // namespace marvolt
