#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/environment.h"
#include "platform/text.h"
#include "reports/ReportWriter.h"
#include "shell/EventRecord.h"
#include "shell/modEvents.h"
#include "shell/modLinks.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

constexpr int kControl = 40;

// One section: its name and its players.
using Sec = std::pair<std::string, int>;

class LinksTest : public HomeTest {
 protected:
  void SetUp() override {
    SetReportsFolder(t.home());
    t.dialogs().onUnexpected = [](const std::string& what) { ADD_FAILURE() << "unexpected box: " << what; };
  }

  // A multisession control event in slot 40 whose sections take slots 1, 2, ... session by
  // session, all written to the file and loaded as the open event. Session 1's players are named
  // "P1", "P2", ... by session index when named is set.
  void MakeEvent(const std::vector<std::vector<Sec>>& sessions, bool named = false) {
    std::vector<int> slots;
    int slot = 0, largest = 0;
    for (size_t s = 0; s < sessions.size(); ++s) {
      int sum = 0;
      for (const Sec& sec : sessions[s]) {
        test::SectionSetup shape;
        shape.section = sec.first;
        shape.session = static_cast<int>(s) + 1;
        shape.players = sec.second;
        EventRecord& r = test::PutSection(++slot, shape);
        if (named && s == 0)
          for (int p = 1; p <= sec.second; ++p) r.PlayerNames[p] = "P" + std::to_string(sum + p);
        ASSERT_TRUE(BackupEvent(slot));
        slots.push_back(slot);
        sum += sec.second;
      }
      largest = std::max(largest, sum);
    }
    EventRecord& c = test::PutControlEvent(kControl, kKindMultiSession, slots, static_cast<int>(sessions.size()));
    c.PlayerCount = static_cast<int16_t>(largest);
    ASSERT_TRUE(BackupEvent(kControl));
    t.ReopenEvents();
    ASSERT_TRUE(LoadEvent(kControl));
  }

  // Stores rows as the line movement from session s, without checking them.
  void StoreRows(int s, const std::vector<LinkRow>& rows) {
    EventRecord& f = Events(FirstSecRec(s));
    for (int h = 1; h <= kMaxLinkRows; ++h) f.LinkRows[h] = h <= static_cast<int>(rows.size()) ? rows[h - 1] : LinkRow{};
  }
};

// Two sessions of one 8-player section linked to itself: every table is the identity.
TEST_F(LinksTest, IdentityLinkOfOneSection) {
  MakeEvent({{{"A", 8}}, {{"B", 8}}});
  EXPECT_EQ(FirstSecRec(1), 1);
  EXPECT_EQ(FirstSecRec(2), 2);
  EXPECT_EQ(FirstSecRec(3), 0);
  EXPECT_FALSE(Linked());
  StoreRows(1, {{1, 1, 8, 1, 1, 8}});
  Links l = NewLinks();
  EXPECT_EQ(SetLineMovement(1, true, l), "");
  EXPECT_TRUE(Events(1).LinkSaved);
  EXPECT_TRUE(Linked());
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(l.MoveTo(k), k);
    EXPECT_EQ(l.MoveFrom(k), k);
  }
  const Links links = SetLinks();
  for (int j = 1; j <= 8; ++j) {
    EXPECT_EQ(links.ForwardPlayer(2, j), j);
    EXPECT_EQ(links.LinkedPlayer(2, j), j);
    EXPECT_EQ(links.PlayerIndex(j, 2), j);
  }
  EXPECT_TRUE(t.dialogs().Texts().empty());
}

// 1..4 -> 5..8 and 5..8 -> 1..4 in one 8-player section: player 1 sits at 5 in session 2, and
// index 1 of session 2 holds overall player 5.
TEST_F(LinksTest, HalvesSwapped) {
  MakeEvent({{{"A", 8}}, {{"A", 8}}});
  StoreRows(1, {{1, 1, 4, 1, 5, 8}, {1, 5, 8, 1, 1, 4}});
  Links l = NewLinks();
  ASSERT_EQ(SetLineMovement(1, true, l), "");
  const Links links = SetLinks();
  EXPECT_EQ(links.ForwardPlayer(2, 1), 5);
  EXPECT_EQ(links.LinkedPlayer(2, 1), 5);
  EXPECT_EQ(links.ForwardPlayer(2, 8), 4);
  EXPECT_EQ(links.LinkedPlayer(2, 4), 8);
}

// Session 1: A(4) B(4); session 2: C(6) D(2). Session indices: A 1..4, B 5..8; C 1..6, D 7..8.
//   B 1..4 (5..8) -> C 1..4 (1..4); A 1..2 (1..2) -> C 5..6 (5..6); A 3..4 (3..4) -> D 1..2 (7..8).
TEST_F(LinksTest, IndicesRunAcrossTheSectionsOfASession) {
  MakeEvent({{{"A", 4}, {"B", 4}}, {{"C", 6}, {"D", 2}}});
  StoreRows(1, {{2, 1, 4, 1, 1, 4}, {1, 1, 2, 1, 5, 6}, {1, 3, 4, 2, 1, 2}});
  Links l = NewLinks();
  ASSERT_EQ(SetLineMovement(1, true, l), "");
  const std::vector<std::pair<int, int>> moves = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 1}, {6, 2}, {7, 3}, {8, 4}};
  for (auto [from, to] : moves) {
    EXPECT_EQ(l.MoveTo(from), to) << from;
    EXPECT_EQ(l.MoveFrom(to), from) << to;
  }
  EXPECT_EQ(PairRef(2, 7).section, "D");
  EXPECT_EQ(PairRef(2, 7).player, 1);
  EXPECT_EQ(PairRef(1, 6).section, "B");
  EXPECT_EQ(PairRef(1, 6).player, 2);
  EXPECT_EQ(PairRef(2, 9).player, 0);

  const Links links = SetLinks();
  EXPECT_EQ(links.ForwardPlayer(2, 3), 7);
  EXPECT_EQ(links.LinkedPlayer(2, 7), 3);
  EXPECT_EQ(links.IndexSection(7, 2), 2);
  EXPECT_EQ(links.IndexPlayerNo(7, 2), 1);
  EXPECT_EQ(links.PlayerIndex(2, 4), 8);  // D (slot 4) player 2
  EXPECT_EQ(links.PlayerIndex(3, 2), 7);  // B (slot 2) player 3
  // A range may run on into the next section of its session: A 3..B 2 is indices 3..6.
  StoreRows(1, {{1, 3, 6, 1, 1, 4}});
  ASSERT_EQ(SetLineMovement(1, false, l), "");
  EXPECT_EQ(l.MoveTo(6), 4);
}

// Every check stops at its line, leaves the session unlinked and names the problem. One 8-player
// section in each session.
TEST_F(LinksTest, ChecksOfTheStoredRows) {
  struct Case {
    std::vector<LinkRow> rows;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{{1, 0, 4, 1, 1, 4}}, "Line 1: Links have Pair <= 0"},
      {{{1, 1, 4, 1, 1, 4}, {1, 5, 8, 1, 0, 3}}, "Line 2: Links have Pair <= 0"},
      {{{1, 4, 1, 1, 4, 1}}, "Line 1: Links have Negative Range"},
      {{{1, 1, 4, 1, 1, 5}}, "Line 1: Links have Different Range"},
      // Player 3 is sent twice.
      {{{1, 1, 4, 1, 1, 4}, {1, 3, 3, 1, 5, 5}}, "Error: Line 2 Duplicated From Link for Player 3"},
      // Index 2 of session 2 is reached twice; the message names the from-side player, 5.
      {{{1, 1, 4, 1, 1, 4}, {1, 5, 5, 1, 2, 2}}, "Error: Line 2 Duplicated To Link for Player 5"},
      // Rows that would reach past the tables.
      {{{2, 1, 4, 1, 1, 4}}, "Line 1: Links have Section not in Session"},
      {{{1, 1, 4, 9, 1, 4}}, "Line 1: Links have Section not in Session"},
      {{{1, 5, 9, 1, 1, 5}}, "Line 1: Links have Pair > Players in Session"},
      {{{1, 250, 255, 1, 250, 255}}, "Line 1: Links have Pair > Players in Session"},
  };
  MakeEvent({{{"A", 8}}, {{"B", 8}}});
  for (const Case& c : cases) {
    Events(1).LinkSaved = true;
    StoreRows(1, c.rows);
    Links l = NewLinks();
    EXPECT_EQ(SetLineMovement(1, true, l), c.message);
    EXPECT_FALSE(Events(1).LinkSaved) << c.message;
    EXPECT_FALSE(Linked());
  }
  EXPECT_TRUE(t.dialogs().Texts().empty());
}

// Session 1 has 12 players, session 2 has 10; a full match of 10 leaves session-1 players 11 and
// 12 without a place. The list is shown and the question decides.
TEST_F(LinksTest, UnmatchedPlayersAsk) {
  for (Answer a : {Answer::No, Answer::Yes}) {
    MakeEvent({{{"A", 12}}, {{"B", 10}}});
    StoreRows(1, {{1, 1, 10, 1, 1, 10}});
    t.dialogs().Clear();
    t.dialogs().Answer(a);
    Links l = NewLinks();
    EXPECT_EQ(SetLineMovement(1, true, l), a == Answer::No ? "NL" : "");
    EXPECT_EQ(Events(1).LinkSaved, a == Answer::Yes);
    ASSERT_EQ(t.dialogs().shown().size(), 1u);
    EXPECT_EQ(t.dialogs().shown()[0].box.text, "Save this Linkage (Number of Players different in each Session)?");
    EXPECT_EQ(t.dialogs().shown()[0].box.defaultButton, Answer::No);
    std::ifstream in(t.home() / "TempLinks.txt", std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "Session 1 A 11 has no 'Move To' link\r\nSession 1 A 12 has no 'Move To' link\r\n");
  }
  // Without the list nothing is asked.
  Links l = NewLinks();
  EXPECT_EQ(SetLineMovement(1, false, l), "");
}

// A missing "Move From" names the section of the next session.
TEST_F(LinksTest, UnmatchedPlayersOfTheNextSession) {
  MakeEvent({{{"A", 4}}, {{"B", 4}, {"C", 2}}});
  StoreRows(1, {{1, 1, 4, 1, 1, 4}});
  t.dialogs().Answer(Answer::No);
  Links l = NewLinks();
  EXPECT_EQ(SetLineMovement(1, true, l), "NL");
  std::ifstream in(t.home() / "TempLinks.txt", std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "C 1 has no 'Move From' entry\r\nC 2 has no 'Move From' entry\r\n");
}

// Sessions 1 -> 2 saved, 2 -> 3 not: the event is not linked, so only session 1 is known.
TEST_F(LinksTest, UnlinkedPairLeavesLaterSessionsUnknown) {
  MakeEvent({{{"A", 4}}, {{"A", 4}}, {{"A", 4}}});
  StoreRows(1, {{1, 1, 4, 1, 1, 4}});
  Links l = NewLinks();
  ASSERT_EQ(SetLineMovement(1, false, l), "");
  EXPECT_FALSE(Linked());
  const Links links = SetLinks();
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(links.ForwardPlayer(1, j), j);
    EXPECT_EQ(links.LinkedPlayer(1, j), j);
    for (int s = 2; s <= 3; ++s) {
      EXPECT_EQ(links.ForwardPlayer(s, j), 0);
      EXPECT_EQ(links.LinkedPlayer(s, j), 0);
    }
  }
}

// An event of one session is always linked, and the tables are the identity over its sections.
TEST_F(LinksTest, OneSessionIsAlwaysLinked) {
  test::SectionSetup a, b;
  a.players = 8;
  b.section = "B";
  b.players = 4;
  test::PutSection(1, a);
  test::PutSection(2, b);
  test::PutControlEvent(3, kKindMultiSection, {1, 2}).PlayerCount = 12;
  SetCurrentEvent(3);
  EXPECT_TRUE(Linked());
  const Links links = SetLinks();
  for (int j = 1; j <= 12; ++j) EXPECT_EQ(links.ForwardPlayer(1, j), j);
  EXPECT_EQ(links.PlayerIndex(3, 2), 11);
  EXPECT_EQ(links.IndexSection(11, 1), 2);
  EXPECT_EQ(links.IndexPlayerNo(11, 1), 3);
  EXPECT_EQ(links.ForwardPlayer(2, 1), 0);  // no second session
}

// Names follow the players: session 2 swaps the halves, session 3 keeps session 2's places.
TEST_F(LinksTest, NamesCarriedAlongTheLinks) {
  MakeEvent({{{"A", 8}}, {{"A", 4}, {"B", 4}}, {{"A", 8}}}, true);
  StoreRows(1, {{1, 1, 4, 2, 1, 4}, {1, 5, 8, 1, 1, 4}});
  StoreRows(2, {{1, 1, 4, 1, 1, 4}, {2, 1, 4, 1, 5, 8}});
  Links l = NewLinks();
  ASSERT_EQ(SetLineMovement(1, false, l), "");
  ASSERT_EQ(SetLineMovement(2, false, l), "");
  SetMultiSessionNames();
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(kControl));
  // Session 2: A holds P5..P8, B holds P1..P4; session 3 (slot 4) the same order.
  EXPECT_EQ(TrimSpaces(Events(2).PlayerNames[1]), "P5");
  EXPECT_EQ(TrimSpaces(Events(3).PlayerNames[4]), "P4");
  EXPECT_EQ(TrimSpaces(Events(4).PlayerNames[1]), "P5");
  EXPECT_EQ(TrimSpaces(Events(4).PlayerNames[8]), "P4");
}

// "Keep same Line Positions" then "Return": every section event and the control event are saved
// linked, and session 1's names reach session 2.
TEST_F(LinksTest, KeepSamePositionsThenReturn) {
  MakeEvent({{{"A", 4}, {"B", 6}}, {{"A", 4}, {"B", 6}}}, true);
  t.dialogs().Answer(Answer::Yes);
  ASSERT_TRUE(KeepSameLinePositions());
  EXPECT_TRUE(Linked());
  ASSERT_TRUE(ReturnFromLinks());
  EXPECT_EQ(t.dialogs().Texts(),
            (std::vector<std::string>{"Please confirm Line Position is retained between sessions?",
                                      "All Line Movements set and Session 1 names copied to later Sessions"}));
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(kControl));
  EXPECT_TRUE(Events(kControl).LinkSaved);
  EXPECT_TRUE(Events(1).LinkSaved);
  const LinkRow r = Events(1).LinkRows[2];
  EXPECT_EQ(std::vector<int>({r.Section, r.FromPlayer, r.ToPlayer, r.NextSection, r.NextFromPlayer, r.NextToPlayer}),
            std::vector<int>({2, 1, 6, 2, 1, 6}));
  EXPECT_EQ(Events(1).LinkRows[3].Section, 0);
  EXPECT_EQ(TrimSpaces(Events(4).PlayerNames[6]), "P10");
}

// "Return" with a session unlinked asks; No stays, Yes saves the control event unlinked.
TEST_F(LinksTest, ReturnWhileUnlinked) {
  MakeEvent({{{"A", 4}}, {{"A", 4}}});
  Events(kControl).LinkSaved = true;
  ASSERT_TRUE(BackupEvent(kControl));
  t.dialogs().Answer(Answer::No).Answer(Answer::Yes);
  EXPECT_FALSE(ReturnFromLinks());
  EXPECT_TRUE(ReturnFromLinks());
  EXPECT_EQ(t.dialogs().shown()[0].box.defaultButton, Answer::No);
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(kControl));
  EXPECT_FALSE(Events(kControl).LinkSaved);
}

// "Save Line Movement" stores the rows, then saves and says so, or shows the failed check and
// writes nothing.
TEST_F(LinksTest, SaveLineMovement) {
  MakeEvent({{{"A", 8}}, {{"A", 8}}});
  EXPECT_EQ(SaveLineMovement(1, {{1, 1, 4, 1, 1, 4}, {1, 3, 3, 1, 5, 5}}), "Error: Line 2 Duplicated From Link for Player 3");
  EXPECT_EQ(SaveLineMovement(1, {{1, 1, 8, 1, 1, 8}}), "");
  EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{"Error: Line 2 Duplicated From Link for Player 3",
                                                           "Session 1 to 2 Line Movement saved"}));
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(kControl));
  EXPECT_TRUE(Events(1).LinkSaved);
  EXPECT_EQ(Events(1).LinkRows[1].ToPlayer, 8);
  EXPECT_EQ(Events(1).LinkRows[2].Section, 0);
}

// The links list. Two sessions of 4: 1..2 -> 3..4 and 3..4 -> 1..2, so overall players 1..4 sit
// at 3, 4, 1, 2 in session 2.
TEST_F(LinksTest, DisplayLinksText) {
  MakeEvent({{{"A", 4}}, {{"B", 4}}});
  StoreRows(1, {{1, 1, 2, 1, 3, 4}, {1, 3, 4, 1, 1, 2}});
  Links l = NewLinks();
  ASSERT_EQ(SetLineMovement(1, false, l), "");
  ReportWriter w(kFileTypeText, t.home() / "links.txt");
  DisplayLinks(w);
  EXPECT_EQ(w.content(),
            "\r\nMULTISESSION LINKS\r\nMultiSession Event is fully linked\r\n\r\nSession 1 to 2"
            "\r\nSection A 1\u20132 move to Section B 3\u20134"
            "\r\nSection A 3\u20134 move to Section B 1\u20132"
            "\r\n\r\nCompetitor No in Session\r\n  Sess1  Sess2\r\n"
            "      1      3\r\n      2      4\r\n      3      1\r\n      4      2\r\n");
}

TEST_F(LinksTest, DisplayLinksHtmlAndOtherKinds) {
  MakeEvent({{{"A", 2}}, {{"B", 2}}});
  {
    ReportWriter w(kFileTypeHTML, t.home() / "links.htm");
    DisplayLinks(w);
    const std::string& h = w.content();
    EXPECT_NE(h.find("<TD ALIGN=LEFT COLSPAN=100%>MULTISESSION LINKS</TD></TR>"), std::string::npos) << h;
    EXPECT_NE(h.find("Warning: Multisession Event is NOT fully linked"), std::string::npos);
    EXPECT_NE(h.find("COLSPAN=2>Competitor No in Session</TH>"), std::string::npos) << h;
    // Every row is closed before the next opens.
    size_t open = 0, close = 0;
    for (size_t p = 0; (p = h.find("<TR", p)) != std::string::npos; ++p) ++open;
    for (size_t p = 0; (p = h.find("</TR>", p)) != std::string::npos; ++p) ++close;
    EXPECT_EQ(open, close);
    EXPECT_EQ(open, 3u + 1u + 1u + 2u);  // title, warning, session heading; title, "Sess", 2 players
  }
  test::PutSection(7);
  SetCurrentEvent(7);
  ReportWriter w(kFileTypeText, t.home() / "none.txt");
  DisplayLinks(w);
  EXPECT_EQ(w.content(), "");
}


// The command line: add and save rows, refuse a bad set, keep positions, show the list.
TEST_F(LinksTest, LinksCommand) {
  MakeEvent({{{"A", 4}}, {{"B", 4}}, {{"C", 4}}}, true);
  std::string out;
  ASSERT_EQ(test::RunCli(t, "links 40 --add 1,1,2,1,3,4 --add 1,3,4,1,1,2 --save", out), 0) << out;
  EXPECT_EQ(out,
            "Session 1 to 2 Line Movement saved\n"
            "Row,Section,FromPlayer,ToPlayer,NextSection,NextFromPlayer,NextToPlayer\n1,1,1,2,1,3,4\n2,1,3,4,1,1,2\n"
            "Session,NextSession,LinkSaved\n1,2,1\n2,3,0\nLinked=0\n");
  EXPECT_EQ(test::RunCli(t, "links 40 --session 2 --add 1,1,4,1,2,5 --save", out), 1);
  EXPECT_EQ(out.substr(0, out.find('\n')), "Line 1: Links have Pair > Players in Session");
  EXPECT_EQ(test::RunCli(t, "links 40 --add 1,1,4 --save", out), 2);
  EXPECT_EQ(test::RunCli(t, "links 40 --add 1,1,4,1,1,4", out), 2);  // rows that would not be saved

  ASSERT_EQ(test::RunCli(t, "--yes links 40 --keep-same --show", out), 0) << out;
  EXPECT_NE(out.find("All Line Movements set and Session 1 names copied to later Sessions\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Linked=1\n"), std::string::npos);
  EXPECT_NE(out.find("MultiSession Event is fully linked"), std::string::npos);
  EXPECT_NE(out.find("Section B 1\u20134 move to Section C 1\u20134"), std::string::npos) << out;
  EXPECT_EQ(out.find('\r'), std::string::npos);  // the terminal's line ends, not the report file's
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(kControl));
  EXPECT_TRUE(Events(kControl).LinkSaved);
  EXPECT_EQ(TrimSpaces(Events(3).PlayerNames[4]), "P4");

  test::PutSection(7);
  ASSERT_TRUE(BackupEvent(7));
  EXPECT_EQ(test::RunCli(t, "links 7", out), 1);
  EXPECT_EQ(out, "Event 7 is not a MultiSession event\n");
}

// Saving the last session pair leaves the event as the screen's Return does: linked, with session
// 1's names carried forward, so the overall ranks can be reached. Keeping positions asks first.
TEST_F(LinksTest, LinksSaveCompletesTheEvent) {
  MakeEvent({{{"A", 4}}, {{"B", 4}}}, true);
  std::string out;
  EXPECT_EQ(test::RunCli(t, "links 40 --keep-same", out), 3);
  EXPECT_EQ(out,
            "Please confirm Line Position is retained between sessions?\n"
            "not answered: add --yes to answer Yes\n"
            "Row,Section,FromPlayer,ToPlayer,NextSection,NextFromPlayer,NextToPlayer\n"
            "Session,NextSession,LinkSaved\n1,2,0\nLinked=0\n");
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(kControl));
  EXPECT_FALSE(Events(kControl).LinkSaved);

  ASSERT_EQ(test::RunCli(t, "links 40 --session 1 --add A,1,2,b,3,4 --add 1,3,4,1,1,2 --save", out), 0) << out;
  EXPECT_EQ(out,
            "Session 1 to 2 Line Movement saved\n"
            "All Line Movements set and Session 1 names copied to later Sessions\n"
            "Row,Section,FromPlayer,ToPlayer,NextSection,NextFromPlayer,NextToPlayer\n1,1,1,2,1,3,4\n2,1,3,4,1,1,2\n"
            "Session,NextSession,LinkSaved\n1,2,1\nLinked=1\n");
  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(kControl));
  EXPECT_TRUE(Events(kControl).LinkSaved);
  EXPECT_EQ(TrimSpaces(Events(2).PlayerNames[3]), "P1");  // player 1 sits at 3 in session 2
  EXPECT_EQ(test::RunCli(t, "links 40 --add C,1,2,B,3,4 --save", out), 2);  // no section C
}

}  // namespace
}  // namespace marvolt
