// The start line-up, the movement report and the free tickets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "reports/HistoryEvents.h"
#include "reports/ReportWriter.h"
#include "reports/modLineup.h"
#include "reports/modPrinting.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

using test::PutHistoryEvent;

// Each test installs the fixture's recording printer before it runs and removes it afterwards, so
// any print job a report sends is kept in printer.jobs where the test can count and inspect it.
class LineupTest : public test::HomeTest {
 protected:
  void SetUp() override { SetPrinting(&printer); }
  void TearDown() override { SetPrinting(nullptr); }

  // Every report file in these tests is put in the home directory of the fixture's t, so the tests
  // can open it again by name.
  std::filesystem::path File(const std::string& name) const { return t.home() / name; }
  // Reports are written as Windows-1252 bytes, so they are turned into UTF-8 before the text
  // checks below.
  static std::string Read(const std::filesystem::path& file) { return Cp1252ToUtf8(ReadFileBytes(file)); }

  // Event 20: a multi-section event of sections 1 (A) and 2 (B), each as PutHistoryEvent.
  void PutTwoSections() {
    PutHistoryEvent(1, "A");
    PutHistoryEvent(2, "B");
    // Sections 1 and 2 become the two sections of event 20. The returned record is changed in
    // place, which sets the event's name, date and club.
    EventRecord& c = test::PutControlEvent(20, kKindMultiSection, {1, 2});
    c.EventName = "Club Night";
    c.EventDate = "07/03/2026";
    c.ClubName = "Oakfield";
  }

  RecordingPrinting printer;
};

bool Has(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// Each search starts one character past the last hit, so overlapping matches are counted too:
// "aaa" appears twice in "aaaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The comparison uses raw bytes, so a difference in line ends or code page also fails. When the
// bytes differ, the written report is saved as actual-<fixture> in the system temp directory so it
// can be inspected. The EXPECT then shows both texts as UTF-8.
void ExpectSameAsFixture(const std::filesystem::path& written, const std::string& fixture) {
  const std::string actual = ReadFileBytes(written);
  std::ifstream in(test::Fixture("reports/" + fixture), std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (actual != expected)
    std::ofstream(std::filesystem::temp_directory_path() / ("actual-" + fixture), std::ios::binary) << actual;
  EXPECT_EQ(Cp1252ToUtf8(actual), Cp1252ToUtf8(expected)) << fixture;
}

// --- start line-up ----------------------------------------------------------------------------

TEST_F(LineupTest, TextLineUpOfASmallEvent) {
  // A history event built with default arguments has one section and eight players. Its text
  // line-up must match the stored fixture byte for byte.
  PutHistoryEvent(1);
  ReportLineup(1, File("LineUp1.txt"), kFileTypeText, {});
  ExpectSameAsFixture(File("LineUp1.txt"), "LineUp1.txt");
}

TEST_F(LineupTest, PlayersAreNumberedAcrossTheSectionsAndOneSectionCanBeChosen) {
  PutTwoSections();
  Events(2).Seating[2][1][4] = 0;  // B's table 2 has no West in round 1
  LineupOptions o;
  ReportLineup(20, File("all.txt"), kFileTypeText, o);
  const std::string all = Read(File("all.txt"));
  // B's players follow A's: B's player 1 is player 9, starting at B 1N.
  EXPECT_TRUE(Has(all, "   9John Smith" + std::string(23, ' ') + "    " + "  B 1N")) << all;
  EXPECT_FALSE(Has(all, "  16")) << all;  // B's 8 has no seat in round 1
  // The table of start positions appears once for the whole multi-section event. The start table
  // line-up is repeated for each section, so two sections give counts of 1 and 2.
  EXPECT_EQ(Count(all, "TABLE START POSITIONS"), 1) << all;
  EXPECT_EQ(Count(all, "START TABLE LINEUP"), 2) << all;
  EXPECT_TRUE(Has(all, "Session 1  B Section\r\n")) << all;
  // The empty seat shows no name.
  EXPECT_TRUE(Has(all, "   2     Di Brown" + std::string(18, ' ') + "Ed Green" + std::string(18, ' ') + "Flo White" +
                           std::string(16, ' ') + std::string(26, ' ') + "\r\n"))
      << all;

  // With SectionNo 2, only section B's list is written. With LinePrint also set, exactly one
  // forced page-break line is expected.
  o.SectionNo = 2;
  o.LinePrint = true;
  ReportLineup(20, File("b.txt"), kFileTypeText, o);
  const std::string b = Read(File("b.txt"));
  EXPECT_EQ(Count(b, "START TABLE LINEUP"), 1) << b;
  EXPECT_TRUE(Has(b, "Session 1  B Section")) << b;
  EXPECT_EQ(Count(b, kForcedPageBreakLine), 1) << b;  // between the two lists
}

TEST_F(LineupTest, MultisessionLineUpOfTheChosenSessionOrAll) {
  PutHistoryEvent(1, "A");
  // Section B is moved to session 2, so event 10 is a multi-session event with one section in each
  // session.
  PutHistoryEvent(2, "B").SessionNo = 2;
  test::PutControlEvent(10, kKindMultiSession, {1, 2}, 2);
  LineupOptions o;
  // Session 2 keeps only B's section. Session 0 asks for every session, and then the positions
  // table comes once per session, giving 2 here (a multi-section event gives only 1).
  o.Session = 2;
  ReportLineup(10, File("s2.txt"), kFileTypeText, o);
  const std::string s2 = Read(File("s2.txt"));
  EXPECT_FALSE(Has(s2, "Session 1")) << s2;
  EXPECT_TRUE(Has(s2, "Session 2  B Section")) << s2;
  o.Session = 0;
  ReportLineup(10, File("all.htm"), kFileTypeHTML, o);
  const std::string all = Read(File("all.htm"));
  EXPECT_EQ(Count(all, "TABLE START POSITIONS"), 2) << all;
  EXPECT_TRUE(Has(all, "<TITLE>LineUp</TITLE>")) << all;
  EXPECT_TRUE(Has(all, "<H2>Line Up</H2>")) << all;
  EXPECT_TRUE(Has(all, "<TH ALIGN=LEFT COLSPAN=5>Session 2  B Section</TH>")) << all;
  // Counting "<TABLE" does not also count "</TABLE>", so equal counts mean every opened table is
  // closed.
  EXPECT_EQ(Count(all, "<TABLE"), Count(all, "</TABLE>")) << all;
}

// --- movement -----------------------------------------------------------------------------------

TEST_F(LineupTest, TextMovementOfASmallEvent) {
  PutHistoryEvent(1);
  // Here the cards are only written to the file, so the call returns false and no print job is
  // recorded. With SendToPrinter set, the same call returns true.
  EXPECT_FALSE(ReportMovement(1, File("MoveCards1.txt"), kFileTypeText, {}));
  ExpectSameAsFixture(File("MoveCards1.txt"), "MoveCards1.txt");
  EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(LineupTest, CardsSentToThePrinterArePrintedOnceAndNotWrittenToTheFile) {
  PutTwoSections();
  MovementOptions o;
  o.SendToPrinter = true;
  o.LinePrint = true;
  EXPECT_TRUE(ReportMovement(20, File("move.txt"), kFileTypeText, o));
  ASSERT_EQ(printer.jobs.size(), 1u);  // both sections in one job
  const TextPages& pages = printer.jobs[0].pages;
  EXPECT_EQ(pages.size(), 4u);  // one card a page: two tables in each of two sections
  EXPECT_EQ(printer.jobs[0].layout.size, 12);
  // Even when the cards go to the printer, the file is still written. It holds one heading for
  // each section and a single page-break point between the sections, but not the card bodies.
  const std::string text = Read(File("move.txt"));
  EXPECT_FALSE(Has(text, "Player Individual")) << text;
  EXPECT_EQ(Count(text, "Session 1 Section "), 2) << text;
  EXPECT_EQ(Count(text, kPageBreakPointLine), 1) << text;

  // Written into the file, nothing is printed.
  o.SendToPrinter = false;
  o.SectionNo = 2;
  EXPECT_FALSE(ReportMovement(20, File("b.htm"), kFileTypeHTML, o));
  EXPECT_EQ(printer.jobs.size(), 1u);
  const std::string html = Read(File("b.htm"));
  EXPECT_TRUE(Has(html, "<H3>Session 1 Section B</H3>")) << html;
  EXPECT_EQ(Count(html, "Player Individual"), 2) << html;
  EXPECT_FALSE(Has(html, "Section A")) << html;
  EXPECT_FALSE(Has(html, kPageBreakPointLine)) << html;
}

// The index by name: every named player, alphabetically, with his number and start seat.
TEST_F(LineupTest, TheLineUpHasAnIndexByName) {
  // Player 5's name is blanked so the test can check that a player without a name is left out of
  // the index.
  PutHistoryEvent(1).PlayerNames[5] = "";
  ReportLineup(1, File("l.txt"), kFileTypeText, {});
  const std::string text = Read(File("l.txt"));
  // The index must come after the positions table and before the seat list.
  const auto index = text.find("PLAYERS BY NAME");
  ASSERT_NE(index, std::string::npos) << text;
  EXPECT_LT(text.find("TABLE START POSITIONS"), index);
  EXPECT_LT(index, text.find("START TABLE LINEUP"));
  // Each expected row is searched for from the index onward. The npos count shows that every row
  // is present, and sorted positions show the rows come in name order (Ann through John).
  std::vector<std::size_t> at;
  for (const char* row : {"   2Ann Goldsmith", "   3Bob Jones", "   4Cy Young", "   6Ed Green", "   7Flo White",
                          "   8Guy Black", "   1John Smith"})
    at.push_back(text.find(row, index));
  EXPECT_EQ(std::count(at.begin(), at.end(), std::string::npos), 0) << text;
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << text;
  // An index row holds the number, the name padded to a fixed width, and the start seat "A 1E":
  // section A, table 1, East.
  EXPECT_TRUE(Has(text.substr(index), "   3Bob Jones                              A 1E")) << text;
  // Player 5 has no name yet: in the seat list, not in the index.
  EXPECT_FALSE(Has(text.substr(index, text.find("START TABLE LINEUP") - index), "   5")) << text;
}

// --- route cards --------------------------------------------------------------------------------

// Player 3 sits East at table 1 with 4 in round 1 (boards 1-2), South with 1 in round 2 (3-4).
TEST_F(LineupTest, RouteCardsGiveEachRoundsTableSeatPartnerOpponentsAndBoards) {
  PutHistoryEvent(1);
  RouteOptions o;
  // Player 3 asks for that one player's card; Player 0 (set below) asks for every player.
  o.Player = 3;
  ReportRouteCards(1, File("r.txt"), kFileTypeText, o);
  const std::string card = Read(File("r.txt"));
  EXPECT_TRUE(Has(card, "ROUTE CARD  Player 3  Bob Jones")) << card;
  EXPECT_EQ(Count(card, "ROUTE CARD"), 1);
  const std::vector<std::string> lines = ReadReportLines(File("r.txt"));
  // The lambda returns the first line that starts with the given prefix, or an empty string, so a
  // missing round makes the Has checks fail instead of crashing.
  auto row = [&](const std::string& start) {
    for (const auto& l : lines)
      if (l.starts_with(start)) return l;
    return std::string();
  };
  const std::string one = row("  1  "), two = row("  2  ");
  // Round 1 gives table 1, seat E, partner 4, opponents 1 and 2, and boards 1-2.
  for (const char* part : {"   1  ", "  E   ", "4 Cy Young", "1 John Smith", "2 Ann Goldsmith", "1-2"})
    EXPECT_TRUE(Has(one, part)) << part << "\n" << card;
  for (const char* part : {"  S   ", "1 John Smith", "2 Ann Goldsmith", "4 Cy Young", "3-4"})
    EXPECT_TRUE(Has(two, part)) << part << "\n" << card;
  EXPECT_LT(two.find("2 Ann Goldsmith"), two.find("4 Cy Young"));  // East before West

  // Every player: one card each, a page end allowed (or, one to a page, forced) between them.
  ReportRouteCards(1, File("all.txt"), kFileTypeText, {});
  const std::string all = Read(File("all.txt"));
  // Eight players give eight cards with seven boundaries between them. Boundaries are optional dot
  // lines by default and forced comma lines with OnePerPage.
  EXPECT_EQ(Count(all, "ROUTE CARD"), 8);
  EXPECT_EQ(Count(all, std::string(80, '.')), 7);
  o.Player = 0;
  o.OnePerPage = true;
  ReportRouteCards(1, File("pages.txt"), kFileTypeText, o);
  EXPECT_EQ(Count(Read(File("pages.txt")), std::string(80, ',')), 7);

  // Player 9 does not exist among the eight players, so the report throws and must not leave a
  // partial file.
  o.Player = 9;
  EXPECT_THROW(ReportRouteCards(1, File("none.txt"), kFileTypeText, o), MarvoltError);
  EXPECT_FALSE(std::filesystem::exists(File("none.txt")));

  std::string out;
  ASSERT_TRUE(BackupEvent(1));  // the command reads the event from the file
  // The CLI writes to Reports/RouteCards1.txt under home and exits with 0. Unlike the API,
  // "--player 0" there is refused with exit code 2.
  ASSERT_EQ(test::RunCli(t, "report route 1 --player 3 --type text", out), 0) << out;
  EXPECT_TRUE(Has(Read(t.home() / "Reports" / "RouteCards1.txt"), "ROUTE CARD  Player 3  Bob Jones")) << out;
  EXPECT_EQ(test::RunCli(t, "report route 1 --player 0", out), 2) << out;
}

// --- free tickets -------------------------------------------------------------------------------

TEST_F(LineupTest, TextTicketsOfASmallEventGoToBothTiedWinners) {
  // John Smith and Guy Black tie as winners, so each gets one ticket. ReportTickets returns true
  // once the file is written.
  PutHistoryEvent(1);
  EXPECT_TRUE(ReportTickets(1, File("FreeTickets1.txt"), kFileTypeText, {}));
  ExpectSameAsFixture(File("FreeTickets1.txt"), "FreeTickets1.txt");
  const std::string text = Read(File("FreeTickets1.txt"));
  EXPECT_EQ(Count(text, "FREE TICKET TO A DUPLICATE SESSION"), 2) << text;
  EXPECT_TRUE(Has(text, "Won By: John Smith")) << text;
  EXPECT_TRUE(Has(text, "Won By: Guy Black")) << text;
}

TEST_F(LineupTest, TicketsNameTheClubOnce) {
  struct Case {
    const char *club, *heading;
  } cases[] = {{"Oakfield", "Oakfield Bridge Club"},
               {"Riverside Bridge Club", "Riverside Bridge Club"},
               {"  Hill bridge club ", "Hill bridge club"},
               {"Bridgetown", "Bridgetown Bridge Club"}};
  // Surrounding spaces are trimmed, and " Bridge Club" is added only when the name does not
  // already end with it. Case is ignored in that check, so "  Hill bridge club " becomes "Hill
  // bridge club".
  for (const auto& c : cases) EXPECT_EQ(TicketClubName(c.club), c.heading) << c.club;
}

TEST_F(LineupTest, TicketsWebPageHasNoDocumentHead) {
  // The ampersand in the name checks that names are HTML-escaped as &amp;.
  PutHistoryEvent(1).PlayerNames[8] = "Guy & Co";
  EXPECT_TRUE(ReportTickets(1, File("t.htm"), kFileTypeHTML, {}));
  const std::string html = Read(File("t.htm"));
  // The output starts directly with BODY, followed by a heading built from the club, event name
  // and date.
  EXPECT_TRUE(html.starts_with("<BODY BGCOLOR=\"#FFFFFF\">\r\n"
                               "<H2>Oakfield Club Night 07/03/2026</H2><H2>Free Tickets</H2>"))
      << html;
  EXPECT_FALSE(Has(html, "<HEAD>")) << html;
  EXPECT_TRUE(Has(html, "Won By: Guy &amp; Co")) << html;
  EXPECT_TRUE(html.ends_with("</TABLE>\r\n</BODY></HTML>\r\n")) << html;
}

TEST_F(LineupTest, TicketsAreRefusedBeforeTheSessionStarted) {
  // The false argument stores event 1 as not yet started. Tickets are then refused: the call
  // returns false and writes no file.
  PutHistoryEvent(1, "A", false);
  EXPECT_FALSE(ReportTickets(1, File("t.txt"), kFileTypeText, {}));
  EXPECT_FALSE(std::filesystem::exists(File("t.txt")));

  // A multisession event whose session 2 has no result yet.
  PutHistoryEvent(1, "A");
  PutHistoryEvent(2, "B", false).SessionNo = 2;
  test::PutControlEvent(10, kKindMultiSession, {1, 2}, 2);
  TicketOptions o;
  o.Session = 2;
  // Session 2 is refused and session 1 goes through. Each refusal shows the "Session not yet
  // started" dialog once, which accounts for the two texts.
  EXPECT_FALSE(ReportTickets(10, File("t2.txt"), kFileTypeText, o));
  EXPECT_FALSE(std::filesystem::exists(File("t2.txt")));
  o.Session = 1;
  EXPECT_TRUE(ReportTickets(10, File("t1.txt"), kFileTypeText, o));
  EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{"Session not yet started", "Session not yet started"}));
}

TEST_F(LineupTest, AFailedReportLeavesNoFile) {
  PutHistoryEvent(1);
  // While this writer stays open, each report call below must throw MarvoltError and leave no file
  // behind. File type 0 throws as well.
  ReportWriter open(kFileTypeText, File("other.txt"));
  EXPECT_THROW(ReportLineup(1, File("l.txt"), kFileTypeText, {}), MarvoltError);
  EXPECT_THROW(ReportMovement(1, File("m.txt"), kFileTypeText, {}), MarvoltError);
  EXPECT_THROW(ReportTickets(1, File("f.txt"), kFileTypeText, {}), MarvoltError);
  EXPECT_THROW(ReportLineup(1, File("l.txt"), 0, {}), MarvoltError);
  for (const char* f : {"l.txt", "m.txt", "f.txt"}) EXPECT_FALSE(std::filesystem::exists(File(f))) << f;
}

}  // namespace
}  // namespace marvolt
