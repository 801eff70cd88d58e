// The results screen without a window: its lists, what it remembers, its stored options, and the
// flow behind its four run buttons with every message, file and display.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "reports/RanksFixtures.h"
#include "reports/modResults.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A report that writes one line into its file and remembers how it was asked for.
struct FakeReport {
  // One run as the fake saw it: the report and target it was given, the form's session and section
  // numbers, and whether the run buttons were busy at that moment.
  struct Call {
    ResultsReport report;
    ReportTarget target;
    int session = 0, section = 0;
    bool busy = false;
  };
  std::vector<Call> calls;
  // Set by a test's busy callback, so a recorded call shows whether it ran while the buttons were
  // busy.
  bool busyNow = false;

  // A runner entry is the report function plus two names, which appear as procedure and module in
  // the error message when the function throws. Returning true tells the screen the file is ready
  // to show or print.
  ReportRunner Runner() {
    return {[this](const ResultsForm& f, const ReportTarget& t) {
              calls.push_back({f.report, t, f.Session(), f.SectionNo(), busyNow});
              // The folder is created first so the stream can open the target file.
              fs::create_directories(t.file.parent_path());
              std::ofstream(t.file) << "Results of " << f.event << "\n";
              return true;
            },
            "ReportFake", "modFake"};
  }
};

// SetUp clears remembered choices and installs the fake for four reports only. Because the report
// list holds only reports that have a runner, these four are all the screen offers. TearDown
// removes the fakes and recorders so other tests start clean.
class ResultsTest : public test::HomeTest {
 public:
  void SetUp() override {
    ForgetResultsChoices();
    ReportRunners().clear();
    for (ResultsReport r : {ResultsReport::Ranks, ResultsReport::Travellers, ResultsReport::StartLineup,
                            ResultsReport::ClubPrint})
      ReportRunners()[r] = fake.Runner();
    SetViewer(&viewer);
    SetPrinting(&printer);
  }
  void TearDown() override {
    ReportRunners().clear();
    ForgetResultsChoices();
    SetViewer(nullptr);
    SetPrinting(nullptr);
  }

  // Event 1: one section "A" of three tables, players named, no result entered.
  void OneSection(int kind = kKindOneWinner) {
    test::SectionSetup s;
    s.kind = kind;
    s.lines = 3;
    s.namePlayers = true;
    test::PutSection(1, s);
    SetCurrentEvent(1);
  }
  // Event 10: two sessions, each of sections 11 and 12 ("A", "B") and 13 and 14 ("C", "D").
  void TwoSessions(bool linked) {
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      test::SectionSetup s;
      s.section = names[i];
      s.session = i < 2 ? 1 : 2;
      s.tables = 2;
      s.lines = 2;
      s.namePlayers = true;
      test::PutSection(11 + i, s);
    }
    EventRecord& c = test::PutControlEvent(10, kKindMultiSession, {11, 12, 13, 14}, 2);
    c.LinkSaved = linked;
    SetCurrentEvent(10);
  }
  // A score on board 1, first row, is enough for the checks to count the section's session as
  // started.
  void Start(int section) { Events(section).Travellers[1][1].Score = 420; }

  // Each entry is the viewer's kind followed by the file name, e.g. "text Ranks1.txt".
  std::vector<std::string> Shown() const {
    std::vector<std::string> kinds;
    for (const auto& s : viewer.shown) kinds.push_back(s.kind + " " + s.file.filename().string());
    return kinds;
  }

  FakeReport fake;
  RecordingViewer viewer;
  RecordingPrinting printer;
};

// A single-session event lists just its one session. The board lists cover 50 boards, with "All"
// in front of the From list only, and "All" maps to board 0 and player 0.
TEST_F(ResultsTest, OneSectionEventListsItsSessionSectionBoardsAndPlayers) {
  OneSection();
  ResultsForm f = LoadResultsForm(1);
  EXPECT_EQ(f.report, ResultsReport::Ranks);
  EXPECT_THAT(f.sessions, ElementsAre("1"));
  EXPECT_THAT(f.sections, ElementsAre("All", "A"));
  EXPECT_EQ(f.sectionIndex, 0);
  ASSERT_EQ(f.boardsFrom.size(), 51u);
  EXPECT_EQ(f.boardsFrom.front(), "All");
  EXPECT_EQ(f.boardsFrom.back(), "50");
  ASSERT_EQ(f.boardsTo.size(), 50u);
  EXPECT_EQ(f.boardsTo.front(), "1");
  EXPECT_EQ(f.HighBoard(), 50);
  EXPECT_EQ(f.LowBoard(), 0);
  ASSERT_EQ(f.players.size(), 13u);
  EXPECT_EQ(f.players[0], "All");
  // Each player entry has the name, two spaces and the player's number.
  EXPECT_EQ(f.players[1], "Player 1  1");
  EXPECT_EQ(f.players[12], "Player 12  12");
  EXPECT_EQ(f.Session(), 1);
  EXPECT_EQ(f.Player(), 0);
}

// Choosing all sessions leaves only "All" in the section list. Choosing a session refills the list
// with that session's sections.
TEST_F(ResultsTest, MultisessionEventOffersAllSessionsAndEachSessionsSections) {
  TwoSessions(true);
  ResultsForm f = LoadResultsForm(10);
  EXPECT_THAT(f.sessions, ElementsAre("All", "1", "2"));
  // All sessions: no section can be chosen.
  EXPECT_EQ(f.Session(), 0);
  EXPECT_THAT(f.sections, ElementsAre("All"));
  f.ChooseSession(2);
  EXPECT_EQ(f.Session(), 2);
  EXPECT_THAT(f.sections, ElementsAre("All", "C", "D"));
  // Players are numbered over session 1's sections in list order.
  ASSERT_EQ(f.players.size(), 17u);
  EXPECT_EQ(f.players[9], "Player 1  9");
}

// With no runner for Ranks, the list starts at Travellers and the screen picks the first report
// left.
TEST_F(ResultsTest, ReportListHoldsOnlyTheReportsThatCanRun) {
  OneSection();
  ReportRunners().erase(ResultsReport::Ranks);
  ResultsForm f = LoadResultsForm(1);
  EXPECT_THAT(f.reports, ElementsAre(ResultsReport::Travellers, ResultsReport::StartLineup, ResultsReport::ClubPrint));
  EXPECT_EQ(f.report, ResultsReport::Travellers);
}

// The output choice is remembered across every event. The section index is remembered for one
// event only, and it carries across that event's sessions: index 2 is "B" in session 1 and "D" in
// session 2.
TEST_F(ResultsTest, PrintToAndSectionAreRememberedWhileTheProgramRuns) {
  TwoSessions(true);
  // Another event is placed in slot 1 so that a later load can check the choices against a
  // different event.
  test::PutSection(1);  // another event, of one section
  ResultsForm f = LoadResultsForm(10);
  EXPECT_EQ(f.printTo, PrintTo::Notepad);
  f.ChoosePrintTo(PrintTo::WebTable);
  f.ChooseSession(1);
  f.ChooseSection(2);  // "B"

  ResultsForm again = LoadResultsForm(10);
  EXPECT_EQ(again.printTo, PrintTo::WebTable);
  again.ChooseSession(1);
  EXPECT_EQ(again.SectionNo(), 2);
  again.ChooseSession(2);
  EXPECT_EQ(again.sections[static_cast<std::size_t>(again.sectionIndex)], "D");

  // Section 2 of event 10 means nothing in another event, even one whose list is as long.
  test::PutControlEvent(2, kKindMultiSection, {11, 12});
  ResultsForm other = LoadResultsForm(1);
  EXPECT_EQ(other.printTo, PrintTo::WebTable);
  EXPECT_EQ(other.sectionIndex, 0);
  ResultsForm multiSection = LoadResultsForm(2);
  ASSERT_THAT(multiSection.sections, ElementsAre("All", "A", "B"));
  EXPECT_EQ(multiSection.SectionNo(), 0);

  // After ForgetResultsChoices the output choice is back to Notepad.
  ForgetResultsChoices();
  EXPECT_EQ(LoadResultsForm(10).printTo, PrintTo::Notepad);
}

// The note field holds characters, not bytes: an accented letter at the limit is kept whole.
TEST_F(ResultsTest, ALongEventNoteIsCutToTheFieldInWholeCharacters) {
  OneSection();
  Events(1).EventNote = std::string(kRanksNoteLength - 1, 'a') + "éé";
  // With the limit at kRanksNoteLength characters, the first é fits and the second is dropped. A
  // cut counted in bytes would split it.
  EXPECT_EQ(LoadResultsForm(1).options.Note, std::string(kRanksNoteLength - 1, 'a') + "é");
}

// Only some stored keys are read back. NBO numbers and prizes start unticked even when stored as
// "1", any value other than "1" counts as unticked, and the note is trimmed.
TEST_F(ResultsTest, StoredTicksComeBackAndTheOthersStartUnticked) {
  OneSection();
  Events(1).EventNote = "  Well played all  ";
  for (const char* key : {"chkRKMasterpoints", "chkTROppNames", "chkSCFullDetails", "chkRKNBONumbers", "chkRKPrizes"})
    WriteSetting("KV", "Results", key, "1");
  WriteSetting("KV", "Results", "chkTRSuitOrder", "rubbish");
  ResultsOptions o = LoadResultsForm(1).options;
  EXPECT_TRUE(o.RKMasterpoints);
  EXPECT_TRUE(o.TROppNames);
  EXPECT_TRUE(o.SCFullDetails);
  EXPECT_FALSE(o.RKNBONumbers);
  EXPECT_FALSE(o.RKPrizes);
  EXPECT_FALSE(o.TRSuitOrder);
  EXPECT_EQ(o.Note, "Well played all");

  o = ResultsOptions{};
  o.RKHandicaps = true;
  o.TRPlayOrder = true;
  o.RKExcAdjusts = true;
  // StoreResultsOptions writes "1" or "0" for each option it keeps.
  StoreResultsOptions(o);
  // Reopening the settings shows that the values reached the settings file.
  t.ReopenSettings();
  EXPECT_EQ(ReadSetting("KV", "Results", "chkRKHandicaps"), "1");
  EXPECT_EQ(ReadSetting("KV", "Results", "chkTRPlayOrder"), "1");
  EXPECT_EQ(ReadSetting("KV", "Results", "chkRKMasterpoints"), "0");
  EXPECT_EQ(ReadSetting("KV", "Results", "chkTRSuitOrder"), "0");
  // Not one of the kept options.
  EXPECT_EQ(ReadSetting("KV", "Results", "chkRKExcAdjusts"), "0");
}

// The form's fields are set by hand here, without loading an event. Pairs scoring adds handicaps,
// multisession adds session totals, and stratification adds strat awards.
TEST_F(ResultsTest, EachReportShowsItsOwnOptionsAsTheEventAllows) {
  struct Case {
    const char* name;
    ResultsReport report;
    bool multi, pairs, strat;
    std::vector<std::string> shown;
  } cases[] = {
      {"ranks of a pairs event", ResultsReport::Ranks, false, true, false,
       {"chkRKHandicaps", "chkRKMasterpoints", "chkRKNBONumbers", "chkRKPlayerOrder", "chkRKPrizes", "chkRKExcAdjusts",
        "txtCategory", "txtNote"}},
      {"ranks of a multisession IMP event with strat levels", ResultsReport::Ranks, true, false, true,
       {"chkRKMasterpoints", "chkRKNBONumbers", "chkRKPlayerOrder", "chkRKPrizes", "chkRKSessionTotals",
        "chkRKStratAwards", "chkRKExcAdjusts", "txtCategory", "txtNote"}},
      {"travellers", ResultsReport::Travellers, false, true, false,
       {"chkTRContracts", "chkTROppNames", "chkTRSuitOrder", "chkTRPlayOrder", "chkTRHandRecords",
        "chkTRGroupSections"}},
      {"frequencies", ResultsReport::Frequencies, false, true, false, {"chkFRHandRecords"}},
      // "chkSCFullDetails" is kept in the settings but changes no card: it is never shown.
      {"score cards", ResultsReport::Scorecards, false, true, false,
       {"chkSCExpanded", "chkSCCondensed", "chkSCExcAdjusts"}},
      {"free tickets", ResultsReport::FreeTickets, false, true, false, {"chkRKHandicaps"}},
      {"history", ResultsReport::History, false, true, false, {"txtFindPlayer"}},
      {"movement", ResultsReport::Movement, false, true, false, {}},
  };
  // For each case, the options shown must match the expected list in order.
  for (const auto& c : cases) {
    ResultsForm f;
    f.report = c.report;
    f.multiSession = c.multi;
    f.pairsScoring = c.pairs;
    f.stratified = c.strat;
    EXPECT_THAT(f.ShownOptions(), ElementsAreArray(c.shown)) << c.name;
  }
}

// A stored handicap tick survives only for pairs scoring. The caption adds the trimmed scale and
// then "-St" and "-Blue" for the event's flags.
TEST_F(ResultsTest, EventFactsDecideHandicapsAndTheMasterpointCaption) {
  OneSection();
  WriteSetting("KV", "Results", "chkRKHandicaps", "1");
  Events(1).MPScale = "EBU ";
  Events(1).Stratified = true;
  Events(1).BluePointed = true;
  ResultsForm f = LoadResultsForm(1);
  EXPECT_TRUE(f.options.RKHandicaps);
  EXPECT_EQ(f.masterpointsCaption, "Ranks + Masterpoints (EBU-St-Blue)");
  Events(1).Scoring = 2;  // cross-IMPs: no handicaps
  Events(1).Stratified = false;
  Events(1).BluePointed = false;
  f = LoadResultsForm(1);
  EXPECT_FALSE(f.options.RKHandicaps);
  EXPECT_EQ(f.masterpointsCaption, "Ranks + Masterpoints (EBU)");
  Events(1).MPScale = "";
  // With no scale, the caption drops the brackets entirely.
  EXPECT_EQ(LoadResultsForm(1).masterpointsCaption, "Ranks + Masterpoints");
}

// Each row is a button with an output choice and the file type, print flag and display it must
// produce. The Scroll button always writes type 4, whatever output was chosen. Excel writes HTML
// under an .xls name. Print writes text and sends a job instead of showing anything.
TEST_F(ResultsTest, DisplayWritesTheFileOfTheChosenTypeAndShowsIt) {
  OneSection();
  WriteSetting("QRN", "Admin", "PC Browser", "0");
  struct Case {
    RunButton button;
    PrintTo printTo;
    int fileType;
    bool linePrint;
    std::string shown;  // what the viewer did, or the printer job
  } cases[] = {
      {RunButton::Display, PrintTo::Notepad, 1, false, "text Ranks1.txt"},
      {RunButton::Display, PrintTo::CSV, 3, false, "default Ranks1.csv"},
      {RunButton::Display, PrintTo::Excel, 2, false, "default Ranks1.xls"},
      {RunButton::Display, PrintTo::WebTable, 2, false, "browser Ranks1.htm"},
      {RunButton::Display, PrintTo::WebText, 1, false, "browser Ranks1.txt"},
      {RunButton::Scroll, PrintTo::CSV, 4, false, "scroll Ranks1.htm"},
      {RunButton::Print, PrintTo::WebTable, 1, true, "print"},
  };
  // The recorders are cleared for each case, and the form is reloaded so each case starts from the
  // remembered choice before picking its own.
  for (const auto& c : cases) {
    viewer.shown.clear();
    printer.jobs.clear();
    fake.calls.clear();
    ResultsForm f = LoadResultsForm(1);
    f.ChoosePrintTo(c.printTo);
    EXPECT_EQ(Display_Click(f, c.button), RunOutcome::Shown) << c.shown;
    ASSERT_EQ(fake.calls.size(), 1u) << c.shown;
    const ReportTarget& target = fake.calls[0].target;
    EXPECT_EQ(target.fileType, c.fileType) << c.shown;
    EXPECT_EQ(target.linePrint, c.linePrint) << c.shown;
    EXPECT_EQ(target.file.parent_path(), ReportsFolder()) << c.shown;
    if (c.button == RunButton::Print) {
      ASSERT_EQ(printer.jobs.size(), 1u);
      EXPECT_EQ(printer.jobs[0].kind, "print");
      EXPECT_EQ(target.file.filename(), "Ranks1.txt");
      EXPECT_TRUE(viewer.shown.empty());
    } else {
      EXPECT_THAT(Shown(), ElementsAre(c.shown));
      EXPECT_TRUE(printer.jobs.empty());
    }
  }
}

// A runner returning false has done all the output itself, so the screen neither shows nor prints
// anything, yet it still reports Shown.
TEST_F(ResultsTest, ReportThatDidEverythingItselfIsNotShownAgain) {
  OneSection();
  std::vector<ReportTarget> targets;
  ReportRunners()[ResultsReport::Ranks] = {[&](const ResultsForm&, const ReportTarget& target) {
                                             targets.push_back(target);
                                             return false;  // printed straight to the printer
                                           },
                                           "ReportFake", "modFake"};
  ResultsForm f = LoadResultsForm(1);
  for (RunButton b : {RunButton::Print, RunButton::Display}) EXPECT_EQ(Display_Click(f, b), RunOutcome::Shown);
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_TRUE(printer.jobs.empty());
  ASSERT_EQ(targets.size(), 2u);
  // Only the Print button marks the target for the printer.
  EXPECT_TRUE(targets[0].toPrinter);
  EXPECT_FALSE(targets[1].toPrinter);
}

// The club print name uses the date, the chosen session and the event number. Preview always
// writes text, even when a web table is chosen.
TEST_F(ResultsTest, ClubPrintIsNamedByDateAndSessionChoice) {
  TwoSessions(true);
  Events(10).EventDate = "07/03/2026";
  ResultsForm f = LoadResultsForm(10);
  f.ChooseReport(ResultsReport::ClubPrint);
  f.ChooseSession(1);
  f.ChoosePrintTo(PrintTo::WebTable);
  EXPECT_EQ(TargetFor(f, RunButton::Display).file.filename(), "ClubPrint2026-03-07S1-10.htm");
  EXPECT_EQ(TargetFor(f, RunButton::Preview).file.filename(), "ClubPrint2026-03-07S1-10.txt");
}

// Each case builds its event, loads the form for the current event, queues any answers, and clicks
// the button. The dialog texts must match in order. A run must call the fake exactly once and
// return Shown, and a stopped run must call it never and return Stopped.
TEST_F(ResultsTest, ChecksStopTheRunWithTheirMessages) {
  struct Case {
    const char* name;
    std::function<void(ResultsTest&)> event;
    std::function<void(ResultsForm&)> choose;
    RunButton button;
    std::vector<Answer> answers;
    std::vector<std::string> messages;
    bool runs;
  } cases[] = {
      {"travellers before any result", [](ResultsTest& x) { x.OneSection(); },
       [](ResultsForm& f) { f.ChooseReport(ResultsReport::Travellers); }, RunButton::Display, {},
       {kMsgSessionNotStarted}, false},
      {"travellers of a started event", [](ResultsTest& x) { x.OneSection(); x.Start(1); },
       [](ResultsForm& f) { f.ChooseReport(ResultsReport::Travellers); }, RunButton::Display, {}, {}, true},
      {"ranks need no result", [](ResultsTest& x) { x.OneSection(); }, [](ResultsForm&) {}, RunButton::Display, {},
       {}, true},
      {"travellers of a session not yet started", [](ResultsTest& x) { x.TwoSessions(true); x.Start(11); },
       [](ResultsForm& f) { f.ChooseReport(ResultsReport::Travellers); f.ChooseSession(2); }, RunButton::Display,
       {}, {kMsgSessionNotStarted}, false},
      {"both traveller orders", [](ResultsTest& x) { x.OneSection(); x.Start(1); },
       [](ResultsForm& f) {
         f.ChooseReport(ResultsReport::Travellers);
         f.options.TRSuitOrder = f.options.TRPlayOrder = true;
       },
       RunButton::Display, {}, {kMsgSuitAndPlayOrder}, false},
      {"all sessions without the line movement", [](ResultsTest& x) { x.TwoSessions(false); }, [](ResultsForm&) {},
       RunButton::Display, {}, {kMsgNeedsLineMovement}, false},
      {"session 2 without the line movement", [](ResultsTest& x) { x.TwoSessions(false); },
       [](ResultsForm& f) { f.ChooseSession(2); }, RunButton::Display, {}, {kMsgNeedsLineMovement}, false},
      {"session 1 without the line movement", [](ResultsTest& x) { x.TwoSessions(false); },
       [](ResultsForm& f) { f.ChooseSession(1); }, RunButton::Display, {}, {}, true},
      {"printing all sessions, No", [](ResultsTest& x) { x.TwoSessions(true); },
       [](ResultsForm& f) { f.ChooseReport(ResultsReport::StartLineup); }, RunButton::Print, {Answer::No},
       {kMsgPrintAllSessions}, false},
      {"printing all sessions, Yes", [](ResultsTest& x) { x.TwoSessions(true); },
       [](ResultsForm& f) { f.ChooseReport(ResultsReport::StartLineup); }, RunButton::Print, {Answer::Yes},
       {kMsgPrintAllSessions}, true},
      {"displaying all sessions asks nothing", [](ResultsTest& x) { x.TwoSessions(true); },
       [](ResultsForm& f) { f.ChooseReport(ResultsReport::StartLineup); }, RunButton::Display, {}, {}, true},
      {"printing the ranks of all sessions asks nothing", [](ResultsTest& x) { x.TwoSessions(true); },
       [](ResultsForm&) {}, RunButton::Print, {}, {}, true},
      {"preview, No", [](ResultsTest& x) { x.OneSection(); }, [](ResultsForm&) {}, RunButton::Preview,
       {Answer::No}, {kMsgPreviewQuestion}, false},
      {"preview, Yes", [](ResultsTest& x) { x.OneSection(); }, [](ResultsForm&) {}, RunButton::Preview,
       {Answer::Yes}, {kMsgPreviewQuestion}, true},
      // The preview question comes first, even when a check then stops the run.
      {"preview of travellers before any result", [](ResultsTest& x) { x.OneSection(); },
       [](ResultsForm& f) { f.ChooseReport(ResultsReport::Travellers); }, RunButton::Preview, {Answer::Yes},
       {kMsgPreviewQuestion, kMsgSessionNotStarted}, false},
  };
  // The dialogs and calls are cleared for each case, and the event is rebuilt, so no answer or
  // call carries over from the case before.
  for (const auto& c : cases) {
    t.dialogs().Clear();
    fake.calls.clear();
    c.event(*this);
    ResultsForm f = LoadResultsForm(CurrentEvent());
    c.choose(f);
    for (Answer a : c.answers) t.dialogs().Answer(a);
    const RunOutcome outcome = Display_Click(f, c.button);
    EXPECT_THAT(t.dialogs().Texts(), ElementsAreArray(c.messages)) << c.name;
    EXPECT_EQ(fake.calls.size(), c.runs ? 1u : 0u) << c.name;
    EXPECT_EQ(outcome, c.runs ? RunOutcome::Shown : RunOutcome::Stopped) << c.name;
  }
}

// The first preview is answered No and stops; the second is answered Yes and runs.
TEST_F(ResultsTest, QuestionsAreYesNoWithNoPreselected) {
  TwoSessions(true);
  ResultsForm f = LoadResultsForm(10);
  f.ChooseReport(ResultsReport::StartLineup);
  t.dialogs().Answer(Answer::No).Answer(Answer::Yes);
  Display_Click(f, RunButton::Preview);
  Display_Click(f, RunButton::Preview);
  const auto& shown = t.dialogs().shown();
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& s : shown) {
    // Every question offers Yes and No, with No preselected, so pressing Enter never starts the
    // run.
    EXPECT_EQ(s.box.buttons, Buttons::YesNo);
    EXPECT_EQ(s.box.defaultButton, Answer::No);
  }
  // Preview is not printing: all sessions are previewed without the printing question.
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].kind, "preview");
  // The job title carries the file name of the report that was previewed.
  EXPECT_THAT(printer.jobs[0].title, ::testing::HasSubstr("LineUp10.txt"));
}

// Printed or previewed, the club print, travellers, score cards, match points and frequencies
// are fitted to the printer's pages; the other reports start a new page at every page end they
// marked. Each report here writes three short blocks with a possible page end between them.
TEST_F(ResultsTest, OnlyTheLongReportsAreFittedToThePrintersPages) {
  // Each fake report writes three blocks with a break-point dot line between each pair. Page
  // counts then show whether a report keeps its break points or is fitted to the page.
  OneSection();
  Start(1);
  const std::string dots(80, '.');
  for (ResultsReport r : {ResultsReport::Ranks, ResultsReport::Travellers, ResultsReport::Scorecards,
                          ResultsReport::Matchpoints, ResultsReport::Frequencies, ResultsReport::StartLineup,
                          ResultsReport::History, ResultsReport::ClubPrint})
    ReportRunners()[r] = {[&](const ResultsForm&, const ReportTarget& target) {
                            fs::create_directories(target.file.parent_path());
                            std::ofstream(target.file) << "NORTH\n" << dots << "\nSOUTH\n" << dots << "\nEAST\n";
                            return true;
                          },
                          "ReportFake", "modFake"};
  struct Case {
    ResultsReport report;
    std::size_t pages;
  } cases[] = {
      {ResultsReport::Ranks, 3},       {ResultsReport::StartLineup, 3}, {ResultsReport::History, 3},
      {ResultsReport::Travellers, 1},  {ResultsReport::Scorecards, 1},  {ResultsReport::Matchpoints, 1},
      {ResultsReport::Frequencies, 1}, {ResultsReport::ClubPrint, 1},
  };
  for (const auto& c : cases) {
    for (RunButton b : {RunButton::Print, RunButton::Preview}) {
      printer.jobs.clear();
      // A preview asks its question first, so a Yes is queued for it.
      if (b == RunButton::Preview) t.dialogs().Answer(Answer::Yes);
      ResultsForm f = LoadResultsForm(1);
      f.ChooseReport(c.report);
      ASSERT_EQ(Display_Click(f, b), RunOutcome::Shown) << ReportInfo(c.report).caption;
      ASSERT_EQ(printer.jobs.size(), 1u);
      EXPECT_EQ(printer.jobs[0].pages.size(), c.pages) << ReportInfo(c.report).caption;
    }
  }
  // Score cards one to a page keep every page end.
  WriteSetting("KV", "Printer", "ScorecardsPerPage", "1");
  printer.jobs.clear();
  ResultsForm f = LoadResultsForm(1);
  f.ChooseReport(ResultsReport::Scorecards);
  ASSERT_EQ(Display_Click(f, RunButton::Print), RunOutcome::Shown);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].pages.size(), 3u);
}

// The busy callback is told true before the report runs and false after it. The fake records true
// at the moment it runs.
TEST_F(ResultsTest, RunButtonsAreBusyOnlyWhileTheReportRuns) {
  OneSection();
  std::vector<bool> told;
  auto busy = [&](bool b) {
    told.push_back(b);
    fake.busyNow = b;
  };
  ResultsForm f = LoadResultsForm(1);
  Display_Click(f, RunButton::Display, busy);
  EXPECT_THAT(told, ElementsAre(true, false));
  ASSERT_EQ(fake.calls.size(), 1u);
  EXPECT_TRUE(fake.calls[0].busy);
  // A check that stops the run never makes the buttons busy.
  told.clear();
  f.ChooseReport(ResultsReport::Travellers);
  // Travellers before any result fail their check, so the busy callback is never called.
  Display_Click(f, RunButton::Display, busy);
  EXPECT_TRUE(told.empty());
}

// The runner changes the current event and event 10's section list, leaves part of a file, and
// then throws. The screen must report the error and put the current event and list back as they
// were.
TEST_F(ResultsTest, FailedReportIsReportedAndLeavesTheEventAsItWas) {
  TwoSessions(true);
  std::vector<bool> told;
  fs::path written;
  ReportRunners()[ResultsReport::Ranks] = {[&](const ResultsForm&, const ReportTarget& target) -> bool {
                                             // Half way through: another section current, the
                                             // list narrowed to one session, part of a file.
                                             written = target.file;
                                             fs::create_directories(target.file.parent_path());
                                             std::ofstream(target.file) << "half";
                                             SetCurrentEvent(13);
                                             // This narrows event 10 to a single section, which
                                             // the screen must undo after the failure.
                                             Events(10).Components.fill(0);
                                             Events(10).Components[1] = 13;
                                             Events(10).ComponentCount = 1;
                                             throw MarvoltError(ErrFileNotFound);
                                           },
                                           "ReportRanks", "modRanks"};
  ResultsForm f = LoadResultsForm(10);
  f.ChoosePrintTo(PrintTo::WebTable);
  // A thrown report gives Failed, and the buttons are still released.
  EXPECT_EQ(Display_Click(f, RunButton::Display, [&](bool b) { told.push_back(b); }), RunOutcome::Failed);
  // The message carries the error's number and text, followed by the runner's procedure and module
  // names.
  EXPECT_THAT(t.dialogs().Texts(),
              ElementsAre("Error 53 (File not found) in procedure ReportRanks of Module modRanks"));
  EXPECT_EQ(CurrentEvent(), 10);
  EXPECT_EQ(Events(10).ComponentCount, 4);
  EXPECT_EQ(Events(10).Components[4], 14);
  EXPECT_TRUE(viewer.shown.empty());
  EXPECT_THAT(told, ElementsAre(true, false));

  // The next run goes ahead as usual.
  ReportRunners()[ResultsReport::Ranks] = fake.Runner();
  EXPECT_EQ(Display_Click(f, RunButton::Display), RunOutcome::Shown);
  EXPECT_EQ(viewer.shown.size(), 1u);
}

// Clicking a run button stores the form's options, even options that belong to another report.
TEST_F(ResultsTest, RunningStoresTheScreensOptions) {
  OneSection();
  ResultsForm f = LoadResultsForm(1);
  f.options.TRGroupSections = true;
  f.options.RKMasterpoints = true;
  Display_Click(f, RunButton::Display);
  EXPECT_EQ(ReadSetting("KV", "Results", "chkTRGroupSections"), "1");
  EXPECT_EQ(ReadSetting("KV", "Results", "chkRKMasterpoints"), "1");
}

// The program's own reports behind the screen.
class ResultsRunTest : public test::HomeTest {
 public:
  // Installs the program's own runners. The club-night event is backed up and loaded so the run
  // works on stored data, and SetUp aborts the test if either step fails.
  void SetUp() override {
    ForgetResultsChoices();
    ReportRunners().clear();
    InstallReportRunners();
    SetViewer(&viewer);
    SetPrinting(&printer);
    Events(1) = test::ClubNight(1);
    ASSERT_TRUE(BackupEvent(1));
    ASSERT_TRUE(LoadEvent(1));
    SetCurrentEvent(1);
  }
  void TearDown() override {
    ReportRunners().clear();
    SetViewer(nullptr);
    SetPrinting(nullptr);
  }
  // Returns the text of the last file the viewer was given, or empty if nothing was shown.
  std::string Shown() const {
    std::stringstream text;
    if (!viewer.shown.empty()) text << std::ifstream(viewer.shown.back().file).rdbuf();
    return text.str();
  }
  RecordingViewer viewer;
  RecordingPrinting printer;
};

// With every runner installed, the form lists every report in ResultsReports order. The note typed
// on the screen is both printed and kept in the event.
TEST_F(ResultsRunTest, RanksTakeTheScreensOptionsAndKeepItsNote) {
  ResultsForm f = LoadResultsForm(1);
  ASSERT_EQ(f.reports.size(), ResultsReports().size());
  for (std::size_t i = 0; i < f.reports.size(); ++i) EXPECT_EQ(f.reports[i], ResultsReports()[i].report);
  f.options.Note = "Well played all";
  ASSERT_EQ(Display_Click(f, RunButton::Display), RunOutcome::Shown);
  std::string sheet = Shown();
  EXPECT_THAT(sheet, ::testing::HasSubstr("Note: Well played all"));
  // In rank order player 4 (first equal) comes before player 2.
  EXPECT_LT(sheet.find("Player 4"), sheet.find("Player 2"));
  EXPECT_EQ(TrimSpaces(Events(1).EventNote), "Well played all");

  // Player order lists players by number, so player 2 now comes before player 4.
  f.options.RKPlayerOrder = true;
  ASSERT_EQ(Display_Click(f, RunButton::Display), RunOutcome::Shown);
  sheet = Shown();
  EXPECT_LT(sheet.find("Player 2"), sheet.find("Player 4"));
  EXPECT_TRUE(t.dialogs().Texts().empty());

  // The note went into the events file.
  t.ReopenEvents();
  EXPECT_EQ(TrimSpaces(Store().ReadSlot(1).EventNote), "Well played all");
}

// One club-print file holds the ranks, travellers and score cards in that order. S0 in the name
// means all sessions were chosen.
TEST_F(ResultsRunTest, ClubPrintHoldsTheRanksTravellersAndScoreCardsInOneFile) {
  ResultsForm f = LoadResultsForm(1);
  f.ChooseReport(ResultsReport::ClubPrint);
  f.ChoosePrintTo(PrintTo::WebTable);
  ASSERT_EQ(Display_Click(f, RunButton::Display), RunOutcome::Shown);
  EXPECT_TRUE(t.dialogs().Texts().empty());
  ASSERT_EQ(viewer.shown.size(), 1u);
  EXPECT_EQ(viewer.shown[0].file.filename(), "ClubPrint2026-03-07S0-1.htm");
  const std::string page = Shown();
  const auto ranks = page.find("OVERALL");
  const auto travellers = page.find("Board 1&nbsp;");
  const auto cards = page.find("name=ScoreCards");
  ASSERT_NE(ranks, std::string::npos);
  ASSERT_NE(travellers, std::string::npos);
  ASSERT_NE(cards, std::string::npos);
  EXPECT_LT(ranks, travellers);
  EXPECT_LT(travellers, cards);
  // One page: its footer once, at the end.
  EXPECT_EQ(page.find("</BODY></HTML>"), page.rfind("</BODY></HTML>"));
  // 14 is the length of "</BODY></HTML>", so only line ends may follow the one footer.
  EXPECT_EQ(page.find_last_not_of("\r\n") + 1, page.rfind("</BODY></HTML>") + 14);
}

// Move cards sent to the printer make exactly one job and show nothing.
TEST_F(ResultsRunTest, MoveCardsSentToThePrinterArePrintedOnce) {
  ResultsForm f = LoadResultsForm(1);
  f.ChooseReport(ResultsReport::Movement);
  ASSERT_EQ(Display_Click(f, RunButton::Print), RunOutcome::Shown);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].title, "Movement");
  EXPECT_TRUE(viewer.shown.empty());
}

// Every result is cleared. Free tickets then give the not-started message and show no file, yet
// the click still returns Shown.
TEST_F(ResultsRunTest, FreeTicketsBeforeAnyResultShowNothing) {
  for (int b = 1; b <= kMaxBoards; ++b)
    for (int row = 1; row <= kMaxRows; ++row) Events(1).Travellers[b][row].Score = kScoreNoResult;
  ResultsForm f = LoadResultsForm(1);
  f.ChooseReport(ResultsReport::FreeTickets);
  EXPECT_EQ(Display_Click(f, RunButton::Display), RunOutcome::Shown);
  EXPECT_THAT(t.dialogs().Texts(), ElementsAre(kMsgSessionNotStarted));
  EXPECT_TRUE(viewer.shown.empty());
}

}  // namespace
}  // namespace marvolt
