// The list of weighted scores in reports, the assigned-scores report and its command.
#include <gtest/gtest.h>

#include "platform/environment.h"
#include "platform/files.h"
#include "reports/ReportWriter.h"
#include "reports/modAssignedScores.h"
#include "reports/modReportFiles.h"
#include "scoring/ScoringTestUtil.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using AssignedScores = test::HomeTest;

// Narrows the percent to uint8_t and the score to int16_t. The side is stored as given: slot 3
// pads it as "NS  ", yet the listings print "to NS", so the trailing spaces are dropped on output.
SplitItem Part(int percent, int score, const char* side) { return SplitItem{static_cast<uint8_t>(percent), static_cast<int16_t>(score), side}; }

// Section "A" of two boards with four lines each: line r is played by r, r + 4, r + 8, r + 12.
// Slot 1 weighs board 1 line 2; slot 2 is free but still holds old parts; slot 3 is board 2 line 4.
EventRecord SectionWithWeightedScores() {
  EventRecord r = test::UnscoredSection(2, 4);
  // InUse -1 marks a slot as taken and 0 as free. Slot 2's 620 part never appears in any listing,
  // so free slots are skipped even when they still hold parts.
  r.SplitScores[1].InUse = -1;
  r.SplitScores[1].Board = 1;
  r.SplitScores[1].Row = 2;
  r.SplitScores[1].Items[1] = Part(60, 420, "Both");
  r.SplitScores[1].Items[2] = Part(40, -100, "Both");
  r.SplitScores[2].InUse = 0;
  r.SplitScores[2].Board = 1;
  r.SplitScores[2].Row = 1;
  r.SplitScores[2].Items[1] = Part(100, 620, "Both");
  r.SplitScores[3].InUse = -1;
  r.SplitScores[3].Board = 2;
  r.SplitScores[3].Row = 4;
  // Items 1 and 3 are filled and item 2 is left empty. The listing runs the two parts together, so
  // an empty item between filled ones is skipped.
  r.SplitScores[3].Items[1] = Part(100, 420, "NS  ");
  r.SplitScores[3].Items[3] = Part(100, -50, "EW  ");
  return r;
}

// The listing is read back from the writer's content(); the named file is never read here.
std::string Listed(int fileType, const EventRecord& r, int low, int high) {
  ReportWriter w(fileType, ReportsFolder() / "Unused.txt");
  PrintAssignedScores(w, r, low, high);
  return w.content();
}

TEST_F(AssignedScores, ListedInTextAndCsv) {
  EventRecord r = SectionWithWeightedScores();
  // In text, the heading keeps a trailing space and is followed by a blank line. Each board starts
  // with its own "\r\n", and fields are split by two spaces.
  EXPECT_EQ(Listed(kFileTypeText, r, 1, 2),
            "Assigned Scores: \r\n\r\n"
            "\r\nBoard 1  N2  S6  E10  W14  60% Score = 420 to Both  40% Score = -100 to Both\r\n"
            "\r\nBoard 2  N4  S8  E12  W16  100% Score = 420 to NS  100% Score = -50 to EW\r\n");
  // In CSV, each line opens with a comma, every field becomes its own column, and the heading
  // loses its trailing space.
  EXPECT_EQ(Listed(kFileTypeCSV, r, 1, 2),
            ",Assigned Scores:\r\n\r\n"
            "\r\n,Board 1,N2,S6,E10,W14,60%,Score = 420,to Both,40%,Score = -100,to Both\r\n"
            "\r\n,Board 2,N4,S8,E12,W16,100%,Score = 420,to NS,100%,Score = -50,to EW\r\n");
  // Only the boards of the range, and nothing at all when none of them has one.
  EXPECT_EQ(Listed(kFileTypeText, r, 2, 2),
            "Assigned Scores: \r\n\r\n\r\nBoard 2  N4  S8  E12  W16  100% Score = 420 to NS  100% Score = -50 to EW\r\n");
  // Freeing the only slot on board 2 leaves the range with nothing to list. The result is an empty
  // string with no heading, in text and in HTML alike.
  r.SplitScores[3].InUse = 0;
  EXPECT_EQ(Listed(kFileTypeText, r, 2, 2), "");
  EXPECT_EQ(Listed(kFileTypeHTML, r, 2, 2), "");
}

TEST_F(AssignedScores, ListedAsAnHtmlTable) {
  // The heading row takes the HTMTable colour and each board row takes the HTMRow colour, as the
  // expected BGCOLORs show.
  WriteSetting("QRN", "Printer", "HTMTable", "#FFFF00");
  WriteSetting("QRN", "Printer", "HTMRow", "#0AC805");
  EventRecord r = SectionWithWeightedScores();
  const char* expected =
      "<TABLE STYLE=\"font-family:Arial;font-size:11pt\">\r\n"
      "<TR BGCOLOR=\"#FFFF00\"><TD ALIGN=LEFT COLSPAN=6>Assigned Scores:</TD></TR>\r\n"
      "<TR BGCOLOR=\"#0AC805\"><TD ALIGN=LEFT>Board 1</TD><TD ALIGN=LEFT>N2</TD><TD ALIGN=LEFT>S6</TD>"
      "<TD ALIGN=LEFT>E10</TD><TD ALIGN=LEFT>W14</TD><TD ALIGN=LEFT>60%</TD><TD ALIGN=LEFT>Score = 420</TD>"
      "<TD ALIGN=LEFT>to Both</TD><TD ALIGN=LEFT>40%</TD><TD ALIGN=LEFT>Score = -100</TD>"
      "<TD ALIGN=LEFT>to Both</TD></TR>\r\n"
      "<TR BGCOLOR=\"#0AC805\"><TD ALIGN=LEFT>Board 2</TD><TD ALIGN=LEFT>N4</TD><TD ALIGN=LEFT>S8</TD>"
      "<TD ALIGN=LEFT>E12</TD><TD ALIGN=LEFT>W16</TD><TD ALIGN=LEFT>100%</TD><TD ALIGN=LEFT>Score = 420</TD>"
      "<TD ALIGN=LEFT>to NS</TD><TD ALIGN=LEFT>100%</TD><TD ALIGN=LEFT>Score = -50</TD>"
      "<TD ALIGN=LEFT>to EW</TD></TR>\r\n"
      "</TABLE>\r\n";
  {
    // Printing the HTML table directly and going through PrintAssignedScores with the HTML type
    // must give the same bytes.
    ReportWriter w(kFileTypeHTML, ReportsFolder() / "Unused.htm");
    PrintAssignedScoresHTM(w, r, 1, 2);
    EXPECT_EQ(w.content(), expected);
  }
  EXPECT_EQ(Listed(kFileTypeHTML, r, 1, 2), expected);
}

// Event 1 of two sections (a multi-section control event over slots 2 and 3).
void PutTwoSectionEvent() {
  // The control slot is reset to a default record first, so nothing from an earlier test leaks
  // into the header.
  EventRecord& control = Events(1);
  control = EventRecord{};
  control.EventNo = 1;
  control.EventKind = kKindMultiSection;
  // The <, &, and " test escaping. HTML must show &lt;&amp;&quot;&gt;, and the CSV must quote the
  // whole field with the quote doubled.
  control.ClubName = "Bath, Somerset <&\"> BC";
  control.EventName = "Monday Individual";
  control.EventDate = "07/03/2026";
  control.ComponentCount = 2;
  control.Components[1] = 2;
  control.Components[2] = 3;
  Events(2) = SectionWithWeightedScores();
  Events(2).EventNo = 2;
  Events(3) = test::UnscoredSection(2, 4);
  Events(3).EventNo = 3;
  Events(3).SectionName = "B";
  // Section B gets only the board 1 slot, so its part of the report lists board 1 alone.
  Events(3).SplitScores[1] = Events(2).SplitScores[1];
}

TEST_F(AssignedScores, ReportOfAWholeEvent) {
  PutTwoSectionEvent();
  // On success the call yields the path it wrote, AssignedScores1.txt in the reports folder. The
  // file holds a header line, a title, then for each section its name and listing, and finally the
  // printed line.
  auto file = ReportAssignedScores(1, 0, kFileTypeText);
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, ReportsFolder() / "AssignedScores1.txt");
  EXPECT_EQ(ReadFileBytes(*file),
            "Bath, Somerset <&\"> BC Monday Individual 07/03/2026\r\n"
            "Assigned Scores\r\n"
            "Section A\r\n"
            "Assigned Scores: \r\n\r\n"
            "\r\nBoard 1  N2  S6  E10  W14  60% Score = 420 to Both  40% Score = -100 to Both\r\n"
            "\r\nBoard 2  N4  S8  E12  W16  100% Score = 420 to NS  100% Score = -50 to EW\r\n"
            "Section B\r\n"
            "Assigned Scores: \r\n\r\n"
            "\r\nBoard 1  N2  S6  E10  W14  60% Score = 420 to Both  40% Score = -100 to Both\r\n" +
                PrintedLineText() + "\r\n");

  file = ReportAssignedScores(1, 0, kFileTypeHTML);
  ASSERT_TRUE(file);
  std::string html = ReadFileBytes(*file);
  // rfind with position 0 is a starts-with check; it is also used below.
  EXPECT_EQ(html.rfind("<!DOCTYPE HTML", 0), 0u);
  EXPECT_NE(html.find("<TITLE>Assigned Scores</TITLE>"), std::string::npos);
  EXPECT_NE(html.find("<H2>Bath, Somerset &lt;&amp;&quot;&gt; BC Monday Individual 07/03/2026</H2>\r\n"
                      "<H2>Assigned Scores</H2>\r\n<H3>Section A</H3>\r\n<TABLE"),
            std::string::npos);
  EXPECT_NE(html.find("</TABLE>\r\n<H3>Section B</H3>\r\n<TABLE"), std::string::npos);
  // The last 16 bytes must be exactly the closing tags.
  EXPECT_EQ(html.substr(html.size() - 16), "</BODY></HTML>\r\n");

  file = ReportAssignedScores(1, 0, kFileTypeCSV);
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadFileBytes(*file).rfind(",\"Bath, Somerset <&\"\"> BC Monday Individual 07/03/2026\"\r\n"
                                       ",Assigned Scores\r\n,Section A\r\n",
                                       0),
            0u);
  // A successful report raises no dialog.
  EXPECT_TRUE(t.dialogs().Texts().empty());
}

TEST_F(AssignedScores, AReportThatCannotBeWrittenIsReported) {
  PutTwoSectionEvent();
  // A plain file named "blocked" stands where a folder is needed, so no file can be made beneath
  // it.
  WriteFileAtomic(t.home() / "blocked", "x");
  EXPECT_FALSE(ReportAssignedScores(1, 0, kFileTypeText, false, t.home() / "blocked" / "out.txt"));
  // The failure shows one dialog that starts with "Error " and names the procedure and module.
  ASSERT_EQ(t.dialogs().Texts().size(), 1u);
  EXPECT_NE(t.dialogs().Texts()[0].find(" in procedure ReportAssignedScores of Module modAssignedScores"),
            std::string::npos);
  EXPECT_EQ(t.dialogs().Texts()[0].rfind("Error ", 0), 0u);
  // The channel was released: the next report writes.
  EXPECT_TRUE(ReportAssignedScores(1, 0, kFileTypeText));
}

// The command, run as its own program on this test's data home.
TEST_F(AssignedScores, CommandWritesTheReportAndPrintsItsPath) {
  EventRecord r = SectionWithWeightedScores();
  r.EventNo = 1;
  r.EventKind = kKindOneWinner;
  r.ClubName = "Bath";
  r.EventName = "Monday";
  r.EventDate = "07/03/2026";
  // The command runs as its own program, so the record must be written to the store for it to be
  // found.
  Store().WriteSlots({{1, EncodeEventRecord(r)}});

  std::string out;
  // On success the exit code is 0 and the only output is the written path plus "\n".
  ASSERT_EQ(test::RunCli(t, "report assigned-scores 1 --type text", out), 0) << out;
  fs::path file = t.home() / "Reports" / "AssignedScores1.txt";
  EXPECT_EQ(out, file.string() + "\n");
  std::string text = ReadFileBytes(file);
  EXPECT_EQ(text.rfind("Bath Monday 07/03/2026\r\nAssigned Scores\r\nAssigned Scores: \r\n\r\n\r\nBoard 1  N2", 0), 0u)
      << text;
  EXPECT_NE(text.find("\r\n(printed "), std::string::npos);

  fs::path chosen = t.home() / "out" / "weighted.csv";
  ASSERT_EQ(test::RunCli(t, "report assigned-scores 1 --type csv --out '" + chosen.string() + "'", out), 0) << out;
  EXPECT_EQ(out, chosen.string() + "\n");
  EXPECT_NE(ReadFileBytes(chosen).find(",Board 2,N4,S8,E12,W16,100%,Score = 420,to NS"), std::string::npos);

  // With no --type, the report is written as HTML, to AssignedScores1.htm.
  ASSERT_EQ(test::RunCli(t, "report assigned-scores 1", out), 0) << out;
  EXPECT_EQ(out, (t.home() / "Reports" / "AssignedScores1.htm").string() + "\n");

  // Exit code 1 means the request could not be carried out, as with a missing event or an
  // unwritable path. Exit code 2 means bad usage: an unknown type, no event number, or --out with
  // no value.
  EXPECT_EQ(test::RunCli(t, "report assigned-scores 2", out), 1);
  EXPECT_EQ(out, "Event 2 does not exist\n");
  EXPECT_EQ(test::RunCli(t, "report assigned-scores 1 --type pdf", out), 2);
  EXPECT_EQ(test::RunCli(t, "report assigned-scores", out), 2);
  EXPECT_EQ(test::RunCli(t, "report assigned-scores 1 --out", out), 2);
  // A path beneath KVEvents.dat cannot be written, so the command fails with code 1 and prints the
  // same procedure and module text as the dialog.
  EXPECT_EQ(test::RunCli(t, "report assigned-scores 1 --out '" + (t.home() / "KVEvents.dat" / "x.txt").string() + "'", out),
            1);
  EXPECT_NE(out.find("in procedure ReportAssignedScores of Module modAssignedScores"), std::string::npos) << out;
}

}  // namespace
}  // namespace marvolt
