#include <gtest/gtest.h>

#include <filesystem>

#include "platform/database.h"
#include "platform/files.h"
#include "players/modMembers.h"
#include "settings/modSettings.h"
#include "setup/modNames.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

int AddPlayer(const std::string& first, const std::string& surname, const std::string& number = "",
              const std::string& tag = "", const std::string& clubMember = "Y") {
  return test::AddPlayer({first, surname, number, tag, clubMember, ""});
}

class NamesTest : public HomeTest {
 protected:
  void SetUp() override {
    ForgetNBOList();
    // Twenty players; player 17 is Kate Seventeen, national number 123.
    for (int i = 1; i <= 20; ++i) AddPlayer("Player", "Number" + std::to_string(i));
    MemberRecord r = ReadMember(17);
    r.FirstName = "Kate";
    r.Surname = "Seventeen";
    r.NBONo = "123";
    r.Tag = "KS";
    ASSERT_TRUE(SaveMember(r));
  }
  void TearDown() override { ForgetNBOList(); }
};

TEST(NameText, ProperCase) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"o'brien", "O'Brien"},
      {"mary smith-jones", "Mary Smith-Jones"},
      {"john mcdonald", "John McDonald"},
      {"JANE DOE", "Jane Doe"},
      {"d'arcy", "D'Arcy"},
      {"mc", "Mc"},                        // too short to change
      {"anne o'neill-mcbride", "Anne O'Neill-Mcbride"},
      {"anne-marie o'brien", "Anne-Marie O'Brien"},  // a hyphen or apostrophe in a first name too
      {"JEAN-LUC D'ARCY-SMITH", "Jean-Luc D'Arcy-Smith"},
      {"\xC3\xA9mile zola", "\xC3\x89mile Zola"},  // émile -> Émile
  };
  for (const auto& c : cases) EXPECT_EQ(ProperCelt(c.in), c.out) << c.in;
}

TEST(NameText, SplitNames) {
  struct Case {
    const char *in, *forename, *surname;
  } cases[] = {
      {"John A Smith", "John A", "Smith"},
      {"Smith", "", "Smith"},
      {"Mary Ann Smith", "Mary", "Ann Smith"},
      {"  John    Smith ", "John", "Smith"},
      {"J A B Smith", "J A B", "Smith"},
      {"John A", "John", "A"},  // the last word is the surname even when it is one letter
      {"Jean \xC3\x89 Dupont", "Jean \xC3\x89", "Dupont"},  // an accented initial is one letter too
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SplitNameResult s = SplitName(c.in);
    EXPECT_EQ(s.forename, c.forename) << c.in;
    EXPECT_EQ(s.surname, c.surname) << c.in;
  }
}

TEST_F(NamesTest, TypedEntriesBecomeNames) {
  struct Case {
    const char* typed;
    bool pidCheck, properCase;
    const char* shown;
    const char* stored;  // "" when the shown name is stored
  } cases[] = {
      {"17", true, true, "Kate Seventeen", ""},         // a player ID
      {"17", false, true, "17...???", ""},              // not a national number of anyone
      {"00123", true, true, "Kate Seventeen", "123"},  // 123 is beyond the IDs: a national number
      {"123", false, true, "Kate Seventeen", "123"},
      {"4711", true, true, "4711...???", ""},
      {"12345678901234", true, true, "1234567890...???", ""},
      {"000", true, true, "000...???", ""},
      {"ks", true, true, "Kate Seventeen", ""},          // a short code
      {"bob jones", true, true, "Bob Jones", ""},
      {"bob jones", true, false, "bob jones", ""},
      {"   ", true, true, "", ""},
  };
  for (const auto& c : cases) {
    WriteSetting("KV", "Names", "chkNBOInput", c.pidCheck ? "0" : "1");
    DecodedName d = DecodeName(c.typed, c.properCase, true);
    EXPECT_EQ(d.shown, c.shown) << c.typed;
    EXPECT_EQ(d.storeValue.value_or(""), c.stored) << c.typed;
  }
  EXPECT_EQ(MemberRecordCount(), 20);  // nothing was added
}

TEST_F(NamesTest, NationalNumbersFromTheNationalListAreAddedToTheDatabase) {
  fs::path list = NationalListFile("Zeltan");
  WriteFileAtomic(list, "555,anne,other,SUR\r\n0666,Ian,Last\r\n777,Not,Used");
  DecodedName d = DecodeName("555", true, true);
  EXPECT_EQ(d.shown, "Anne Other");
  EXPECT_EQ(d.storeValue.value_or(""), "555");
  ASSERT_EQ(MemberRecordCount(), 21);
  MemberRecord added = ReadMember(21);
  EXPECT_EQ(added.FirstName, "anne");
  EXPECT_EQ(added.Surname, "other");
  EXPECT_EQ(added.NBONo, "555");
  // Now in the database: found there, nothing more added. 666 has leading zeros in the list.
  EXPECT_EQ(DecodeName("555", true, true).shown, "Anne Other");
  EXPECT_EQ(DecodeName("666", true, false).shown, "Ian Last");
  EXPECT_EQ(MemberRecordCount(), 21);  // 666 was decoded without adding
  // The text after the final line break is not a member.
  EXPECT_EQ(DecodeName("777", true, true).shown, "777...???");
  // Shown from the stored number.
  EXPECT_EQ(DecodeNumber("555"), "Anne Other");
  EXPECT_EQ(DecodeNumber(" Bob Jones "), "Bob Jones");
  EXPECT_EQ(DecodeNumber("999"), "999");
}

TEST_F(NamesTest, NationalListsInEitherEncoding) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"Windows code page", "555,Ren\xE9,M\xFCller\r\n777,Not,Used"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "555,Ren\xC3\xA9,M\xC3\xBCller\r\n777,Not,Used"},
  };
  for (const auto& c : cases) {
    ForgetNBOList();
    WriteFileAtomic(NationalListFile("Zeltan"), c.bytes);
    EXPECT_EQ(DecodeName("555", false, false).shown, "Ren\xC3\xA9 M\xC3\xBCller") << c.what;  // René Müller
  }
}

TEST_F(NamesTest, AcblNumbersFromTheTerminalNamesFile) {
  WriteSetting("QRN", "Members", "NBO", "ACBL");
  fs::path folder = t.home() / "bm";
  fs::create_directories(folder);
  WriteSetting("RFCM", "Settings", "BMPlayerDBLocation", folder.string());
  {
    auto db = Database::Open(folder / "BMPlayerDB.mdb", true);
    db->CreateTable("PlayerNameDatabase", {{"ID", DbKind::Long}, {"Name", DbKind::Text}});
    db->Execute("INSERT INTO PlayerNameDatabase (ID, Name) VALUES (?, ?)", {8888LL, std::string("JOHN Q PUBLIC")});
  }
  DecodedName d = DecodeName("8888", true, true);
  EXPECT_EQ(d.shown, "John Q Public");
  EXPECT_EQ(d.storeValue.value_or(""), "8888");
  MemberRecord added = ReadMember(21);
  EXPECT_EQ(added.FirstName, "JOHN Q");
  EXPECT_EQ(added.Surname, "PUBLIC");
  // A key that would change the query if it were pasted into it finds nothing.
  EXPECT_EQ(LookupBridgemateName("1 OR 1=1"), "");
  // No file: skipped.
  WriteSetting("RFCM", "Settings", "BMPlayerDBLocation", (t.home() / "nowhere").string());
  EXPECT_EQ(DecodeName("9999", true, true).shown, "9999...???");
}

TEST_F(NamesTest, DetailsOfAName) {
  EXPECT_EQ(GetNameDetails("kate seventeen").PID, 17);
  EXPECT_EQ(GetNameDetails("123").PID, 17);
  MemberRecord unknown = GetNameDetails("Mary Ann Smith");
  EXPECT_EQ(unknown.PID, 0);
  EXPECT_EQ(unknown.FirstName, "Mary");
  EXPECT_EQ(unknown.Surname, "Ann Smith");
  EXPECT_EQ(GetNameDetails("0042").NBONo, "42");
}

TEST_F(NamesTest, AccentedLettersMatchWithoutRegardToCase) {
  // A database kept in capitals, a grid showing names in proper case.
  int pid = AddPlayer("H\xC3\x89L\xC3\x88NE", "DUPONT", "", "\xC3\x89" "D");  // HÉLÈNE DUPONT, tag ÉD
  ASSERT_GT(pid, 0);
  EXPECT_EQ(GetNameDetails("H\xC3\xA9l\xC3\xA8ne Dupont").PID, pid);  // Hélène Dupont
  EXPECT_EQ(DecodeName("\xC3\xA9" "d", true, true).shown, "H\xC3\xA9l\xC3\xA8ne Dupont");  // the tag typed as éd
  std::vector<NameCell> cells = {{"H\xC3\xA9l\xC3\xA8ne Dupont", "", ""}};
  t.dialogs().Answer(Answer::Yes);
  EXPECT_EQ(AddVisitors(cells), 0);  // she is no visitor
}

TEST_F(NamesTest, TheTablesFollowChangesOfTheDatabase) {
  EXPECT_EQ(DecodeName("321", true, true).shown, "321...???");
  AddPlayer("New", "Member", "321");
  EXPECT_EQ(DecodeName("321", true, true).shown, "New Member");
  int calls = 0;
  SetDictPDList([&](int, int) { ++calls; });
  EXPECT_EQ(calls, 0);  // nothing changed: not rebuilt
  AddPlayer("Another", "One");
  SetDictPDList([&](int current, int maximum) {
    ++calls;
    EXPECT_LE(current, maximum);
    EXPECT_EQ(maximum, 23);
  });
  EXPECT_GE(calls, 2);
}

TEST(NameChecks, DuplicatesAndStoring) {
  EXPECT_EQ(DuplicateName({"Jane Doe", "", "Bob", " JANE DOE "}), 3);
  EXPECT_EQ(DuplicateName({"Jane Doe", "", ""}), -1);
  EXPECT_EQ(DuplicateName({"Ren\xC3\xA9 \xC5\x93uf", "REN\xC3\x89 \xC5\x92UF"}), 1);  // René Œuf twice
  ScriptedDialogs d;
  SetDialogs(&d);
  d.Answer(Answer::Cancel);
  EXPECT_FALSE(ConfirmNoDuplicates({"Jane Doe", "JANE DOE"}));
  ASSERT_EQ(d.shown().size(), 1u);
  EXPECT_EQ(d.shown()[0].box.text, "Warning: The name JANE DOE (Player 2) has been duplicated ?");
  EXPECT_EQ(d.shown()[0].box.defaultButton, Answer::Cancel);
  EXPECT_EQ(d.shown()[0].box.icon, Icon::Warning);
  SetDialogs(nullptr);

  // The number stays stored while the cell shows the name it stands for.
  EXPECT_EQ(StoredText({"Kate Seventeen", "123", "Kate Seventeen"}), "123");
  EXPECT_EQ(StoredText({"Kate Smith", "123", "Kate Seventeen"}), "Kate Smith");
  EXPECT_EQ(StoredText({"Bob", "", ""}), "Bob");
  EXPECT_EQ(StoredText({std::string(40, 'x'), "", ""}), std::string(31, 'x'));
  EXPECT_EQ(NameTooLong(std::string(31, 'x')), "");
  EXPECT_EQ(NameTooLong(std::string(32, 'x')),
            "The name \"" + std::string(32, 'x') + "\" is too long: a name has at most 31 characters.");
}

TEST_F(HomeTest, CsvImportFillsFromPlayerOne) {
  fs::path csv = t.home() / "names.csv";
  WriteFileAtomic(csv, "\"Ann\",\"Able\"\r\nBob,Baker,Cat,Cole\nDan,Dale\nEve,Ebb\n");
  std::vector<NameCell> cells(3, NameCell{"old", "42", "old"});
  EXPECT_EQ(ImportNames(cells, csv, true), 3);
  EXPECT_EQ(cells[0].shown, "Ann Able");
  EXPECT_EQ(cells[1].shown, "Bob Baker");
  EXPECT_EQ(cells[2].shown, "Cat Cole");
  EXPECT_EQ(StoredText(cells[0]), "Ann Able");
  EXPECT_EQ(t.dialogs().Texts(),
            (std::vector<std::string>{"Too many Names (5) supplied in csv file?", "3 names have been imported"}));
}

TEST_F(HomeTest, CsvImportReadsWindowsAndUtf8Files) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"Windows code page", "H\xE9l\xE8ne,Dupont\r\nJos\xE9,Pe\xF1" "a\r\n"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFH\xC3\xA9l\xC3\xA8ne,Dupont\r\nJos\xC3\xA9,Pe\xC3\xB1" "a\r\n"},
      {"UTF-8", "H\xC3\xA9l\xC3\xA8ne,Dupont\nJos\xC3\xA9,Pe\xC3\xB1" "a\n"},
  };
  fs::path csv = t.home() / "names.csv";
  for (const auto& c : cases) {
    WriteFileAtomic(csv, c.bytes);
    std::vector<NameCell> cells(2);
    EXPECT_EQ(ImportNames(cells, csv, true), 2) << c.what;
    EXPECT_EQ(cells[0].shown, "H\xC3\xA9l\xC3\xA8ne Dupont") << c.what;  // Hélène Dupont
    EXPECT_EQ(cells[1].shown, "Jos\xC3\xA9 Pe\xC3\xB1" "a") << c.what;     // José Peña
  }
}

// Imported names follow "Proper Case" as typed names do; without it they keep the file's case.
TEST_F(HomeTest, CsvImportFollowsProperCase) {
  fs::path csv = t.home() / "names.csv";
  WriteFileAtomic(csv, "ann,ABLE\nmary ann,o'brien-mcbride\n\xC3\xA9MILE,zola\n");
  const struct {
    bool properCase;
    std::vector<std::string> shown;
  } cases[] = {
      {true, {"Ann Able", "Mary Ann O'Brien-Mcbride", "\xC3\x89mile Zola"}},
      {false, {"ann ABLE", "mary ann o'brien-mcbride", "\xC3\xA9MILE zola"}},
  };
  for (const auto& c : cases) {
    std::vector<NameCell> cells(3);
    ASSERT_EQ(ImportNames(cells, csv, c.properCase), 3);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i].shown, c.shown[i]) << c.properCase;
      EXPECT_EQ(StoredText(cells[i]), c.shown[i]) << c.properCase;  // stored as shown
    }
  }
}

TEST_F(NamesTest, CommandLineNames) {
  EventRecord r;
  r.EventNo = 1;
  r.EventKind = kKindOneWinner;
  r.ComponentCount = 1;
  r.Components[1] = 1;
  r.PlayerCount = 4;
  r.PlayerNames[1] = "123";
  Store().WriteSlots({{1, EncodeEventRecord(r)}});
  std::string out;
  ASSERT_EQ(test::RunCli(t, "names 1", out), 0) << out;
  EXPECT_EQ(out, "Player,Name\n1,Kate Seventeen\n2,\n3,\n4,\n");
  // 4711 is no player ID of the database: refused unless asked for, and nothing is stored.
  EXPECT_EQ(test::RunCli(t, "names 1 --set '2=bob jones' --set 3=ks --set 4=4711", out), 1);
  EXPECT_EQ(out, "Player ID 4711 is not in the player database (add --allow-unknown to store it as typed)\n");
  EXPECT_EQ(Store().ReadSlot(1).PlayerNames[2], "");
  // Kate twice: the warning is not answered without --yes, and nothing is stored.
  EXPECT_EQ(test::RunCli(t, "names 1 --set '2=bob jones' --set 3=ks --set 4=4711 --allow-unknown", out), 3);
  EXPECT_EQ(out,
            "Warning: The name Kate Seventeen (Player 3) has been duplicated ?\n"
            "not answered: add --yes to answer Yes\n");
  EXPECT_EQ(Store().ReadSlot(1).PlayerNames[2], "");
  ASSERT_EQ(test::RunCli(t, "--yes names 1 --set '2=bob jones' --set 3=ks --set 4=4711 --allow-unknown", out), 0)
      << out;
  EXPECT_EQ(out,
            "Warning: The name Kate Seventeen (Player 3) has been duplicated ?\n"
            "Player,Name\n1,Kate Seventeen\n2,Bob Jones\n3,Kate Seventeen\n4,4711...???\n");
  EventRecord stored = Store().ReadSlot(1);
  EXPECT_EQ(stored.PlayerNames[1], "123");
  EXPECT_EQ(stored.PlayerNames[2], "Bob Jones");
  EXPECT_EQ(stored.PlayerNames[4], "4711...???");
  EXPECT_EQ(test::RunCli(t, "names 1 --set 2=" + std::string(32, 'x'), out), 1);

  // Importing names into an event without players is refused before the file is read.
  r.EventNo = 2;
  r.Components[1] = 2;
  r.PlayerCount = 0;
  Store().WriteSlots({{2, EncodeEventRecord(r)}});
  const fs::path csv = t.home() / "six.csv";
  WriteFileAtomic(csv, "Ann,Able\r\nBob,Brown\r\nCat,Cole\r\nDan,Dee\r\nEve,Ell\r\nFay,Fox\r\n");
  EXPECT_EQ(test::RunCli(t, "names 2 --import '" + csv.string() + "'", out), 1);
  EXPECT_EQ(out, "Event 2 has no players to name\n");
}

}  // namespace
}  // namespace marvolt

namespace marvolt {
namespace {

TEST_F(NamesTest, VisitorsAreAddedToTheDatabase) {
  AddPlayer("Sam", "Twin");
  AddPlayer("Sam", "Twin");
  std::vector<NameCell> cells = {{"Kate Seventeen", "123", "Kate Seventeen"},
                                 {"Vera Visitor", "", ""},
                                 {"", "", ""},
                                 {"Sam Twin", "", ""},
                                 {"Walter Walk In", "", ""}};
  // Sam Twin is in the database (twice): not a visitor.
  t.dialogs().Answer(Answer::Yes);
  EXPECT_EQ(AddVisitors(cells), 2);
  EXPECT_EQ(t.dialogs().Texts(),
            (std::vector<std::string>{
                "Add Visitors (marked in yellow) to Player Database?\n(Visitors entered by Zeltan number would have "
                "been automatically added)",
                "Update complete"}));
  EXPECT_EQ(GetNameDetails("Vera Visitor").PID, 23);
  MemberRecord walter = GetNameDetails("Walter Walk In");
  EXPECT_EQ(walter.FirstName, "Walter");
  EXPECT_EQ(walter.Surname, "Walk In");

  t.dialogs().Clear();
  EXPECT_FALSE(UpdateOnePlayer({"", "", ""}));
  EXPECT_FALSE(UpdateOnePlayer({"Sam Twin", "", ""}));
  EXPECT_TRUE(UpdateOnePlayer({"Nina New", "", ""}));
  EXPECT_EQ(t.dialogs().Texts(),
            (std::vector<std::string>{"Please supply Name",
                                      "You must manually update the name Sam Twin in the Player Database as there are "
                                      "multiple entries!",
                                      "Update complete"}));
  EXPECT_NE(GetNameDetails("Nina New").PID, 0);
}

}  // namespace
}  // namespace marvolt

namespace marvolt {
namespace {

TEST_F(NamesTest, CombineNamesWalksTheSessionsFirstSectionsInOrder) {
  auto section = [](int n, int session, std::vector<std::string> names) {
    EventRecord& r = Events(n);
    r = EventRecord{};
    r.EventNo = static_cast<int16_t>(n);
    r.EventKind = kKindOneWinner;
    r.SessionNo = static_cast<int16_t>(session);
    r.PlayerCount = static_cast<int16_t>(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) r.PlayerNames[i + 1] = names[i];
  };
  // Entries as stored: 00123 (Kate Seventeen's national number) stays a number, so later
  // sessions and the national details find the very player it stands for.
  section(1, 1, {"ann able", "00123"});
  section(2, 2, {"zoe second"});
  section(3, 1, {"cat cole"});
  EventRecord& c = Events(4);
  c.EventKind = kKindMultiSession;
  c.ComponentCount = 3;
  c.Components[1] = 3;
  c.Components[2] = 2;
  c.Components[3] = 1;
  EXPECT_EQ(CombineNames(4), (std::vector<std::string>{"cat cole", "ann able", "00123"}));
  c.EventKind = kKindMultiSection;
  c.ComponentCount = 2;
  c.Components[2] = 1;
  EXPECT_EQ(CombineNames(4), (std::vector<std::string>{"cat cole", "ann able", "00123"}));
}

}  // namespace
}  // namespace marvolt

namespace marvolt {
namespace {

// The colour key of the grid: what the cell stands for decides, not only what it shows.
TEST_F(NamesTest, VisitorsMembersAndClubNonMembers) {
  AddPlayer("Nora", "Non", "555", "", "N");
  const struct {
    NameCell cell;
    NameStatus status;
  } cases[] = {
      {{"", "", ""}, NameStatus::Blank},
      {{"Kate Seventeen", "", ""}, NameStatus::Member},
      {{"kate seventeen", "", ""}, NameStatus::Member},
      {{"Kate Seventeen", "123", "Kate Seventeen"}, NameStatus::Member},      // by her number
      {{"Nora Non", "555", "Nora Non"}, NameStatus::ClubNonMember},
      {{"Nora Non", "", ""}, NameStatus::ClubNonMember},
      {{"Vera Visitor", "", ""}, NameStatus::Visitor},
      {{"Vera Visitor", "123", "Kate Seventeen"}, NameStatus::Visitor},     // retyped: the number no longer counts
      {{"Kate Seventeen", "4711", "Kate Seventeen"}, NameStatus::Visitor},  // a number nobody has
  };
  for (const auto& c : cases) EXPECT_EQ(CellStatus(c.cell), c.status) << c.cell.shown << " / " << c.cell.remembered;
  MemberRecord unknown;
  InitialiseMember(unknown);
  EXPECT_EQ(StatusOf(unknown), NameStatus::Visitor);
  EXPECT_EQ(StatusOf(ReadMember(17)), NameStatus::Member);
}

// Names are entered in session 1 of a multisession event only; any other event takes names in
// whatever session it plays.
TEST_F(HomeTest, LaterSessionsOfAMultisessionEventAreReadOnly) {
  Events(1).EventKind = kKindMultiSession;
  Events(2).EventKind = kKindMultiSection;
  Events(3).EventKind = kKindOneWinner;
  const struct {
    int event, session;
    bool readOnly;
  } cases[] = {
      {1, 1, false}, {1, 2, true}, {1, 3, true}, {2, 2, false}, {3, 4, false}, {0, 2, false}, {251, 2, false},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesReadOnly(c.event, c.session), c.readOnly) << c.event << "/" << c.session;
}

TEST_F(HomeTest, SectionCaptions) {
  const struct {
    int event;
    const char* name;
    const char* caption;
  } cases[] = {
      {2, "A", "A"}, {3, " Red ", "Red"}, {4, "", "Section 4"}, {5, "   ", "Section 5"}, {250, "", "Section 250"},
  };
  for (const auto& c : cases) {
    Events(c.event).SectionName = c.name;
    EXPECT_EQ(SectionCaption(c.event), c.caption) << c.event;
  }
  EXPECT_EQ(SectionCaption(0), "");
}

// While the screens narrow a multisession event to a later session, the names still come from
// session 1.
TEST_F(NamesTest, CombineNamesWhileNarrowedToALaterSession) {
  for (int n : {1, 2}) {
    EventRecord& r = Events(n);
    r.EventNo = static_cast<int16_t>(n);
    r.EventKind = kKindOneWinner;
    r.SessionNo = static_cast<int16_t>(n);
    r.PlayerCount = 1;
    r.PlayerNames[1] = n == 1 ? "ann able" : "zoe second";
  }
  test::PutControlEvent(3, kKindMultiSession, {1, 2}, 2);
  for (int n : {1, 2, 3}) ASSERT_TRUE(BackupEvent(n));
  ASSERT_TRUE(LoadEvent(3));  // a control event saves the components it was opened with
  SetCurrentEvent(3);
  SetSession(2);
  ASSERT_EQ(Events(3).ComponentCount, 1);
  EXPECT_EQ(CombineNames(3), std::vector<std::string>{"ann able"});
}

}  // namespace
}  // namespace marvolt
