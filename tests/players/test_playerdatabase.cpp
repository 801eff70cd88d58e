// The rules of the player database screen: list, details, save, new, delete, renumbering,
// another database, the printed list.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "players/modCodeTables.h"
#include "players/modPlayerDatabase.h"
#include "settings/modSettings.h"
#include "shell/modEvents.h"
#include "support/Builders.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class PlayerDatabase : public test::HomeTest {
 protected:
  fs::path file() const { return t.home() / "KVMembers.dat"; }
  // Unlike `InitialiseMember`'s default of "N", this helper makes players club members unless told
  // otherwise.
  int Add(const std::string& first, const std::string& surname, const std::string& tag = "",
          const std::string& number = "", const std::string& member = "Y") {
    MemberRecord r;
    InitialiseMember(r);
    r.FirstName = first;
    r.Surname = surname;
    r.Tag = tag;
    r.NBONo = number;
    r.ClubMember = member;
    return AddMember(r);
  }
  // The success of `GetMember` is ignored, because reading past the end still yields a free record
  // with that number.
  MemberRecord Read(int pid) {
    MemberRecord r;
    r.PID = pid;
    GetMember(r);
    return r;
  }
  static std::vector<int> Pids(const std::vector<MemberRow>& rows) {
    std::vector<int> p;
    for (const auto& r : rows) p.push_back(r.PID);
    return p;
  }
  // `PlayerID` is text, as typed on the screen, so the save tests can feed it blanks and
  // non-numbers.
  PlayerDetails Details(int pid, const std::string& first, const std::string& surname) {
    PlayerDetails d;
    d.PlayerID = std::to_string(pid);
    d.FirstName = first;
    d.Surname = surname;
    return d;
  }
};

// `ListMembers` gives the in-use records in file order, non-members included. The letter filter
// matches the surname's first letter after trimming and without case, so "smith" and " Summers"
// both pass "S".
TEST_F(PlayerDatabase, ListShowsPlayersInUseInFileOrderFilteredByLetter) {
  Add("Ann", "smith", "AS", "0012");
  Add("Bob", "Jones");
  Add("Cat", "Stone", "", "", "N");
  Add("Dan", " Summers");
  DeleteMember(2);
  auto all = ListMembers("");
  EXPECT_EQ(Pids(all), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(all[0].Tag, "AS");
  EXPECT_EQ(all[0].NBONo, "0012");
  EXPECT_EQ(all[0].ClubMember, "Y");
  EXPECT_EQ(all[1].ClubMember, "N");
  EXPECT_EQ(Pids(ListMembers("S")), (std::vector<int>{1, 3, 4}));
  EXPECT_TRUE(ListMembers("J").empty());
  // `PIDText` right-aligns to width 4; longer numbers are shown whole.
  EXPECT_EQ(PIDText(7), "   7");
  EXPECT_EQ(PIDText(123456), "123456");
  EXPECT_EQ(InitialLetter(), "");
}

// Values the screen cannot show fall back to the first choice: rank 60 (past Zeltan's 49 titles),
// strat "X", grade 17 and email option 3. The county code is shown as its name.
TEST_F(PlayerDatabase, DetailsShowTheRecordWithOutOfRangeValuesAtTheirFirstChoice) {
  MemberRecord r;
  InitialiseMember(r);
  r.PID = 12;
  r.County = "KEN";
  r.Handicap = 2.5f;
  r.MPRank = 60;
  r.Strat = "X";
  r.Grade = 17;
  r.EmailResults = 3;
  r.ClubMember = "?";
  PlayerDetails d = DetailsFromRecord(r);
  EXPECT_EQ(d.PlayerID, "12");
  EXPECT_EQ(d.County, "Kent");
  EXPECT_EQ(d.Handicap, "2.5");
  EXPECT_EQ(d.Rank, 0);
  EXPECT_EQ(d.Strat, 0);
  EXPECT_EQ(d.Grade, 0);
  EXPECT_EQ(d.EmailResults, 0);
  // Only "N" reads as not a member; "?" counts as a member.
  EXPECT_TRUE(d.ClubMember);
  r.MPRank = 48;
  r.Strat = "D";
  r.Grade = 16;
  r.EmailResults = 2;
  r.ClubMember = "N";
  d = DetailsFromRecord(r);
  EXPECT_EQ(d.Rank, 48);
  // Strat letters map to indexes, A to D giving 0 to 3.
  EXPECT_EQ(d.Strat, 3);
  EXPECT_EQ(d.Grade, 16);
  EXPECT_EQ(d.EmailResults, 2);
  EXPECT_FALSE(d.ClubMember);
  // Caption 5 names the current organisation's number field.
  EXPECT_EQ(DetailCaptions("SBU")[5], "SBU No");
  EXPECT_EQ(DetailCaptions("Zeltan").size(), 19u);
}

TEST_F(PlayerDatabase, SaveStoresTheDetailsTrimmedAndCut) {
  // `NewPlayerID` reserves record 1, so the save below fills an existing slot.
  int pid = NewPlayerID();
  ASSERT_EQ(pid, 1);
  PlayerDetails d = Details(pid, "  Christabellex ", "Abcdefghijklmnopqrst");
  d.NBONo = "000456";
  d.Tag = "cab";
  d.County = " Kent ";
  d.Email = "c@x.org";
  d.Handicap = "-3.5";
  d.Rank = 9;
  d.Strat = 2;
  d.Grade = 4;
  d.EmailResults = 1;
  d.ClubMember = true;
  t.dialogs().Answer(Answer::Yes);
  // With confirmation on, the question uses the trimmed but uncut names. The stored fields are
  // trimmed, cut to their widths and converted: leading zeros are dropped from the number, strat 2
  // becomes "C", and a true club flag becomes "Y".
  SaveOutcome s = SavePlayerDetails(d, true);
  ASSERT_TRUE(s.saved);
  EXPECT_EQ(t.dialogs().Texts(), Texts{"Save Christabellex Abcdefghijklmnopqrst Details ?"});
  MemberRecord r = Read(1);
  EXPECT_EQ(r.Deleted, "N");
  EXPECT_EQ(r.FirstName, "Christabelle");
  EXPECT_EQ(r.Surname, "Abcdefghijklmnopqr");
  EXPECT_EQ(r.NBONo, "456");
  EXPECT_EQ(r.Tag, "cab");
  EXPECT_EQ(r.County, "Kent");
  EXPECT_EQ(r.Email, "c@x.org");
  EXPECT_EQ(r.Handicap, -3.5f);
  EXPECT_EQ(r.MPRank, 9);
  EXPECT_EQ(r.Strat, "C");
  EXPECT_EQ(r.Grade, 4);
  EXPECT_EQ(r.EmailResults, 1);
  EXPECT_EQ(r.ClubMember, "Y");
}

// Without confirmation no question is asked. A bad address (no "@") and a non-numeric handicap
// each give a warning, the address first. The save still happens, with a blank address and a 0
// handicap.
TEST_F(PlayerDatabase, SaveWarnsAboutABadHandicapAndEmailAndStoresBlanks) {
  PlayerDetails d = Details(1, "Ann", "Able");
  d.Handicap = "abc";
  d.Email = "ann.example.org";
  SaveOutcome s = SavePlayerDetails(d, false);
  ASSERT_TRUE(s.saved);
  EXPECT_EQ(t.dialogs().Texts(), (Texts{"Warning - Invalid Email Address (must have an @ and .)",
                                        "Warning - Invalid Handicap - will be set to 0"}));
  EXPECT_EQ(Read(1).Email, "");
  EXPECT_EQ(Read(1).Handicap, 0.0f);
  EXPECT_EQ(Read(1).ClubMember, "N");
  // No address and no handicap are not mistakes.
  t.dialogs().Clear();
  d.Handicap = "";
  d.Email = "";
  EXPECT_TRUE(SavePlayerDetails(d, false).saved);
  EXPECT_TRUE(t.dialogs().Texts().empty());
}

// An empty or non-numeric ID gets one message, and a number outside 1..350000 gets another. Either
// way nothing is written, and the file is never created.
TEST_F(PlayerDatabase, SaveRefusesAMissingOrImpossiblePlayerID) {
  struct Case {
    const char* id;
    const char* message;
  };
  const Case cases[] = {
      {"", "You must Add Player or Select a current Player entry to save Player details"},
      {"abc", "You must Add Player or Select a current Player entry to save Player details"},
      {"0", "You must edit current Player entry or Create New Player to set a Player ID"},
      {"-4", "You must edit current Player entry or Create New Player to set a Player ID"},
      {"350001", "You must edit current Player entry or Create New Player to set a Player ID"},
  };
  for (const auto& c : cases) {
    t.dialogs().Clear();
    PlayerDetails d = Details(0, "Ann", "Able");
    d.PlayerID = c.id;
    EXPECT_FALSE(SavePlayerDetails(d, true).saved) << c.id;
    EXPECT_EQ(t.dialogs().Texts(), Texts{c.message}) << c.id;
  }
  EXPECT_FALSE(fs::exists(file()));
}

// A number clash stops the save outright. Its message names the organisation and shows the number
// as typed, so "0123" matches stored "123". A tag clash instead asks, and "No" stops the save.
TEST_F(PlayerDatabase, SaveStopsOnAClashOfNumberAndAsksAboutATag) {
  Add("Ann", "Able", "AA", "123");
  PlayerDetails d = Details(2, "Bob", "Brown");
  d.NBONo = "0123";
  EXPECT_FALSE(SavePlayerDetails(d, true).saved);
  EXPECT_EQ(t.dialogs().Texts(), Texts{"Player 1 Ann Able already has Zeltan No 0123"});

  t.dialogs().Clear();
  d.NBONo = "88888888";
  d.Tag = "aa";
  t.dialogs().Answer(Answer::No);
  EXPECT_FALSE(SavePlayerDetails(d, true).saved);
  EXPECT_EQ(t.dialogs().Texts(), Texts{"Player 1 Ann Able already has Tag aa.\nConfirm you wish to save Bob Brown "
                                       "with the same Tag?"});

  t.dialogs().Clear();
  t.dialogs().Answer(Answer::Yes).Answer(Answer::No);  // same tag: yes; save: no
  EXPECT_FALSE(SavePlayerDetails(d, true).saved);
  EXPECT_EQ(t.dialogs().Texts().back(), "Save Bob Brown Details ?");
  // Record 2 reads back with an empty surname, which shows the refused save wrote nothing.
  EXPECT_EQ(Read(2).Surname, "");

  t.dialogs().Answer(Answer::Yes).Answer(Answer::Yes);
  EXPECT_TRUE(SavePlayerDetails(d, true).saved);
  EXPECT_EQ(Read(2).NBONo, "88888888");

  // A second player with the shared "no number" is no clash either.
  t.dialogs().Clear();
  PlayerDetails e = Details(3, "Cat", "Cole");
  e.NBONo = "88888888";
  EXPECT_TRUE(SavePlayerDetails(e, false).saved);
  EXPECT_TRUE(t.dialogs().Texts().empty());
}

// The reserved record grows the file but is not listed. A number of 0 gives the empty-database
// message, and a missing row gives the select prompt.
TEST_F(PlayerDatabase, NewAndDeletePlayer) {
  EXPECT_EQ(NewPlayerID(), 1);
  EXPECT_EQ(fs::file_size(file()), 297u);
  EXPECT_TRUE(ListMembers("").empty());  // reserved, not yet a player

  EXPECT_FALSE(DeletePlayerAsk(0, nullptr));
  EXPECT_FALSE(DeletePlayerAsk(3, nullptr));
  EXPECT_EQ(t.dialogs().Texts(), (Texts{"Player Database Empty", "Please select Player from List"}));

  Add("Ann", "Able");
  Add("Bob", "Brown");
  auto rows = ListMembers("");
  t.dialogs().Clear();
  t.dialogs().Answer(Answer::No);
  EXPECT_FALSE(DeletePlayerAsk(2, &rows[1]));
  ASSERT_EQ(t.dialogs().shown().size(), 1u);
  EXPECT_EQ(t.dialogs().shown()[0].box.text, "Delete Bob Brown from the Player's Database?");
  // The delete question defaults to "No", so an accidental Enter keeps the player.
  EXPECT_EQ(t.dialogs().shown()[0].box.defaultButton, Answer::No);
  t.dialogs().Answer(Answer::Yes);
  EXPECT_TRUE(DeletePlayerAsk(2, &rows[1]));
  EXPECT_EQ(Pids(ListMembers("")), std::vector<int>{1});
  // The freed number 2 is the lowest free slot again.
  EXPECT_EQ(NewPlayerID(), 2);
}

// The prompt shows the selected row's current number (1). The record moves to 5, slot 1 is freed,
// and slots 3 and 4 are filled as free records so that the file keeps its structure.
TEST_F(PlayerDatabase, ChangePIDMovesThePlayer) {
  Add("Ann", "Able");
  Add("Bob", "Brown");
  auto rows = ListMembers("");
  t.dialogs().InputAnswer("5");
  EXPECT_EQ(ChangePIDAsk(2, &rows[0]), 5);
  ASSERT_EQ(t.dialogs().shown().size(), 1u);
  EXPECT_EQ(t.dialogs().shown()[0].box.text, "Change PID Number 1 to what number?");
  EXPECT_EQ(Read(5).Surname, "Able");
  EXPECT_EQ(Read(5).PID, 5);
  EXPECT_FALSE(InUse(Read(1)));
  EXPECT_EQ(Pids(ListMembers("")), (std::vector<int>{2, 5}));
  // The gap 3..4 holds free records that carry their own numbers.
  EXPECT_EQ(Read(4).PID, 4);
  EXPECT_TRUE(HasMembersStructure(file()));
}

// Blank input cancels silently, while a non-number gets the numeric prompt. "2.5", 0, negatives,
// numbers over 350000 and the player's own number get the valid-number prompt. The file stays one
// record long throughout.
TEST_F(PlayerDatabase, ChangePIDRefusesBadNumbers) {
  Add("Ann", "Able");
  struct Case {
    const char* typed;
    const char* message;  // nullptr: nothing happens
  };
  const Case cases[] = {
      {"", nullptr},
      {"  ", nullptr},
      {"x1", "Please enter a numeric PID number"},
      {"0", "Please enter a valid new PID number"},
      {"-3", "Please enter a valid new PID number"},
      {"350001", "Please enter a valid new PID number"},
      {"1", "Please enter a valid new PID number"},
      {"2.5", "Please enter a valid new PID number"},
  };
  for (const auto& c : cases) {
    t.dialogs().Clear();
    EXPECT_EQ(ChangePIDTo(1, c.typed), 0) << c.typed;
    EXPECT_EQ(t.dialogs().Texts(), c.message ? Texts{c.message} : Texts{}) << c.typed;
  }
  EXPECT_EQ(fs::file_size(file()), 297u);
  t.dialogs().Clear();
  // Given 0 the call reports an empty database; given a nonzero number but no row it asks for a
  // selection.
  EXPECT_EQ(ChangePIDAsk(0, nullptr), 0);
  EXPECT_EQ(ChangePIDAsk(1, nullptr), 0);
  EXPECT_EQ(t.dialogs().Texts(), (Texts{"Player Database empty?", "Please select an entry"}));
}

// Moving onto a number in use asks OK/Cancel with Cancel as the default. OK overwrites that
// player, so only the moved player remains.
TEST_F(PlayerDatabase, ChangePIDOverAPlayerAsksFirst) {
  Add("Ann", "Able");
  Add("Bob", "Brown");
  t.dialogs().Answer(Answer::Cancel);
  EXPECT_EQ(ChangePIDTo(1, "2"), 0);
  ASSERT_EQ(t.dialogs().shown().size(), 1u);
  EXPECT_EQ(t.dialogs().shown()[0].box.text, "Warning - Bob Brown already has this PID ?");
  EXPECT_EQ(t.dialogs().shown()[0].box.buttons, Buttons::OKCancel);
  EXPECT_EQ(t.dialogs().shown()[0].box.defaultButton, Answer::Cancel);
  EXPECT_EQ(Read(2).Surname, "Brown");
  t.dialogs().Answer(Answer::OK);
  EXPECT_EQ(ChangePIDTo(1, "2"), 2);
  EXPECT_EQ(Read(2).Surname, "Able");
  EXPECT_EQ(Pids(ListMembers("")), std::vector<int>{2});
}

// 350000 is the highest allowed number. Moving there writes all 350000 * 297 = 103950000 bytes,
// with free records in between.
TEST_F(PlayerDatabase, ChangePIDToTheLastPossibleNumberGrowsTheFile) {
  Add("Ann", "Able");
  Add("Bob", "Brown");
  EXPECT_EQ(ChangePIDTo(1, "350000"), 350000);
  EXPECT_EQ(fs::file_size(file()), 350000u * 297);
  EXPECT_EQ(Pids(ListMembers("")), (std::vector<int>{2, 350000}));
  EXPECT_TRUE(HasMembersStructure(file()));
  // The numbers in between are free again, lowest first.
  EXPECT_EQ(NewPlayerID(), 1);
}

// The question defaults to "No", and "No" leaves the file byte for byte. "Yes" copies the old file
// whole, deleted player included, into Backups under a time-stamped name. It then rewrites the
// file with only the players in use, numbered from 1 in case-blind surname order.
TEST_F(PlayerDatabase, AssignPIDsRenumbersInSurnameOrderAndKeepsABackup) {
  Add("Zed", "Young");  // 1
  Add("Ann", "adams");  // 2
  Add("Old", "Gone");   // 3, deleted below
  Add("Bob", "Adams");  // 4
  Add("Cy", "Moss");    // 5
  DeleteMember(3);
  const std::string before = ReadFileBytes(file());

  t.dialogs().Answer(Answer::No);
  EXPECT_FALSE(AssignPIDsOnSurname());
  EXPECT_EQ(ReadFileBytes(file()), before);
  EXPECT_EQ(t.dialogs().shown().back().box.text, "Reassign Player Ids in alphabetic surname order?");
  EXPECT_EQ(t.dialogs().shown().back().box.defaultButton, Answer::No);

  t.dialogs().Clear();
  t.dialogs().Answer(Answer::Yes);
  ASSERT_TRUE(AssignPIDsOnSurname());
  // The fixed clock is 2026-12-13 19:30.
  const fs::path backup = t.home() / "Backups" / "Members2026-12-13-1930.dat";
  EXPECT_EQ(t.dialogs().Texts().back(),
            "Reassignment complete - Previous Member File saved in\n" + backup.string());
  EXPECT_EQ(ReadFileBytes(backup), before);
  EXPECT_EQ(fs::file_size(file()), 4u * 297);
  const char* order[] = {"adams", "Adams", "Moss", "Young"};  // case ignored: Ann before Bob
  const char* firsts[] = {"Ann", "Bob", "Cy", "Zed"};
  for (int k = 1; k <= 4; ++k) {
    MemberRecord r = Read(k);
    EXPECT_EQ(r.PID, k);
    EXPECT_EQ(r.Surname, order[k - 1]);
    EXPECT_EQ(r.FirstName, firsts[k - 1]);
    EXPECT_TRUE(InUse(r));
  }
  // The four players fill 1 to 4, so the next new number is 5.
  EXPECT_EQ(NewPlayerID(), 5);
}

// `ChangeDatabase` asks first, then takes a file. A file that is refused leaves the members file
// and the remembered folder as they were.
TEST_F(PlayerDatabase, ChangeDatabaseChecksTheStructure) {
  Add("Ann", "Able");
  // Another file whose record 5 holds PID 6.
  std::string image;
  for (int n = 1; n <= 6; ++n) {
    MemberRecord r;
    InitialiseMember(r);
    r.Deleted = "N";
    r.Surname = "Other" + std::to_string(n);
    r.PID = n == 5 ? 6 : n;
    image += EncodeMember(r);
  }
  const fs::path wrong = t.home() / "wrong.dat";
  WriteFileAtomic(wrong, image);
  t.dialogs().Answer(Answer::Yes).FileAnswer(wrong);
  EXPECT_FALSE(ChangeDatabase());
  EXPECT_EQ(t.dialogs().Texts().back(), "Error: This does not have correct structure for a valid Members File!");
  EXPECT_EQ(MembersFile(), file());
  EXPECT_EQ(ReadSetting("QRN", "Members", "InitDirD"), t.home().string());

  // A file cut in the middle of a record is refused too.
  const fs::path cut = t.home() / "cut.dat";
  // 300 bytes is one whole record plus 3 bytes.
  WriteFileAtomic(cut, image.substr(0, 300));
  EXPECT_FALSE(UseMembersFile(cut));

  // A good file, and then a new one.
  const fs::path good = t.home() / "sub" / "good.dat";
  // Sets record 5's `PID` to 5, low byte first, so that every record's number matches its
  // position.
  image.replace(4 * 297 + 215, 4, std::string("\x05\0\0\0", 4));
  WriteFileAtomic(good, image);
  t.dialogs().Answer(Answer::Yes).FileAnswer(good);
  // On success the result is the list's initial letter, empty here. The chosen file and its folder
  // are remembered.
  auto letter = ChangeDatabase();
  ASSERT_TRUE(letter);
  EXPECT_EQ(*letter, "");
  EXPECT_EQ(MembersFile(), good);
  EXPECT_EQ(ReadSetting("QRN", "Members", "InitDirD"), good.parent_path().string());
  EXPECT_EQ(ListMembers("").size(), 6u);
  // Six players are in use, so the next number is appended as 7.
  EXPECT_EQ(NewPlayerID(), 7);

  // A path that does not exist yet is accepted as an empty database.
  EXPECT_TRUE(UseMembersFile(t.home() / "new.dat"));
  EXPECT_TRUE(ListMembers("").empty());

  // Cancelling either step changes nothing.
  t.dialogs().Answer(Answer::No);
  EXPECT_FALSE(ChangeDatabase());
  t.dialogs().Answer(Answer::Yes).FileAnswer(std::nullopt);
  EXPECT_FALSE(ChangeDatabase());
  EXPECT_EQ(MembersFile(), t.home() / "new.dat");
}

// The grid takes player numbers in the order given, so 2 comes first. With default options it has
// six columns.
TEST_F(PlayerDatabase, PrintedListHasTheChosenColumns) {
  MemberRecord a;
  InitialiseMember(a);
  a.FirstName = "Ann";
  a.Surname = "Able";
  a.Tag = "AA";
  a.NBONo = "123";
  a.ClubMember = "Y";
  a.MPRank = 9;
  a.Strat = "B";
  a.Grade = 4;
  a.Handicap = 1.5f;
  a.House = "1 Lane";
  a.PostCode = "AB1";
  a.County = "KEN";
  a.TelH = "111";
  a.TelM = "222";
  a.Email = "a@b.c";
  a.EmailResults = 2;
  a.Partner = "Bob";
  a.Notes = "n";
  AddMember(a);
  Add("Cat", "Cole", "", "", "N");

  PlayerListOptions o;
  PrintGrid g = PlayerListGrid({2, 1}, o);
  EXPECT_EQ(g.title, "Player List");
  EXPECT_EQ(g.heading, "Player List 13/12/2026");
  EXPECT_EQ(g.subHeading, "Player List at 13/12/2026");
  EXPECT_EQ(g.columns, (Texts{"PID", "FIRSTNAME", "SURNAME", "TAG", "ZeltanNo", "M"}));
  ASSERT_EQ(g.rows.size(), 2u);
  EXPECT_EQ(g.rows[0], (Texts{"2", "Cat", "Cole", "", "", "N"}));

  o = {true, true, true, true, true, true};
  g = PlayerListGrid({2, 1}, o);
  EXPECT_EQ(g.columns, (Texts{"PID", "FIRSTNAME", "SURNAME", "TAG", "ZeltanNo", "M", "RANK", "STRL", "GRADE", "HCP",
                              "HOUSEID", "P/C", "County", "TEL(Home)", "TEL(Mob)", "EMAIL", "EMAIL LIST", "PARTNER",
                              "NOTES"}));
  ASSERT_EQ(g.rows.size(), 1u);  // the non-member is left out
  // Rank 9 is written as its title, grade 4 as its band name and email option 2 as "All". The
  // county stays as its stored code.
  EXPECT_EQ(g.rows[0], (Texts{"1", "Ann", "Able", "AA", "123", "Y", "2* Master", "B", "Ace-C", "1.5", "1 Lane", "AB1",
                              "KEN", "111", "222", "a@b.c", "All", "Bob", "n"}));
}

TEST_F(PlayerDatabase, PlayerListsOfAnEvent) {
  Add("Ann", "Able", "", "123");
  Add("Bob", "Brown");  // in the database, but without a national number
  // Fills event slot n in memory and backs it up. Player names are stored from index 1.
  auto makeEvent = [](int n, const char* date, const char* name, std::vector<std::string> players) {
    EventRecord& e = Events(n);
    e.EventNo = static_cast<int16_t>(n);
    e.EventKind = kKindOneWinner;
    e.EventDate = date;
    e.EventName = name;
    e.SessionNo = 1;
    e.ComponentCount = 1;
    e.Components[1] = static_cast<int16_t>(n);
    e.PlayerCount = static_cast<int16_t>(players.size());
    for (std::size_t p = 0; p < players.size(); ++p) e.PlayerNames[p + 1] = players[p];
    ASSERT_TRUE(BackupEvent(n));
  };
  makeEvent(1, "05/03/2026", "Spring", {"ann  able", "Bob Brown", "00456", "", "Zed Young"});
  makeEvent(3, "01/02/2025", "Winter", {});
  SetCurrentEvent(3);

  auto events = PlayerListEvents();
  ASSERT_EQ(events.size(), 2u);
  // Events are sorted on their yyyymmdd date, and the event number is right-aligned to width 3.
  EXPECT_EQ(events[0].Event, "Winter");  // earlier date first
  EXPECT_EQ(events[0].SortDate, "20250201");
  EXPECT_EQ(events[1].No, "  1");
  EXPECT_EQ(events[1].Sess, "1");

  EventPlayers lists = EventPlayerLists(1);
  // An entry that is a number goes to the member list, paired with the number without its leading
  // zeros, even though no player holds 456. A name that matches a player in the database
  // (case-blind, with runs of spaces collapsed) is paired with that player's number. Bob Brown has
  // no national number, so he goes to the non-members. Blank entries are skipped.
  EXPECT_EQ(lists.members, (std::vector<std::pair<std::string, std::string>>{{"00456", "456"}, {"ann able", "123"}}));
  EXPECT_EQ(lists.nonMembers, (Texts{"Bob Brown", "Zed Young"}));
  // Reading another event's lists leaves the current event unchanged.
  EXPECT_EQ(CurrentEvent(), 3);
  // Only a full two-digit day and month is converted; "1/2/2025" gives an empty text.
  EXPECT_EQ(SortableDate("1/2/2025"), "");
}

TEST_F(PlayerDatabase, PlayerListsOfAMultisessionEventListEachPlayerOnce) {
  Add("Ann", "Able", "", "123");
  // Two sessions of one section each; the second holds the names carried from the first.
  for (int n : {1, 2}) {
    EventRecord& e = Events(n);
    e.EventNo = static_cast<int16_t>(n);
    e.EventKind = kKindOneWinner;
    e.SessionNo = static_cast<int16_t>(n);
    e.ComponentCount = 1;
    e.Components[1] = static_cast<int16_t>(n);
    e.PlayerCount = 2;
    e.PlayerNames[1] = "123";
    e.PlayerNames[2] = "Zed Young";
    ASSERT_TRUE(BackupEvent(n));
  }
  test::PutControlEvent(3, kKindMultiSession, {1, 2}, 2);
  ASSERT_TRUE(BackupEvent(3));

  // The control event gathers both sessions, so a name that appears in each is listed once. The
  // number "123" is shown with the database name it belongs to.
  EventPlayers lists = EventPlayerLists(3);
  EXPECT_EQ(lists.members, (std::vector<std::pair<std::string, std::string>>{{"Ann Able", "123"}}));
  EXPECT_EQ(lists.nonMembers, (Texts{"Zed Young"}));
}

TEST_F(PlayerDatabase, OptionsOfReturnRoundTrip) {
  PlayerManagementOptions o = LoadPlayerManagementOptions("Zeltan");
  // The Zeltan defaults. ACBL gets 0 for the strat limits.
  EXPECT_EQ(o.stratB, 48);
  EXPECT_EQ(o.stratC, 31);
  EXPECT_EQ(o.stratD, 13);
  EXPECT_EQ(o.gradeBandB, 4);
  EXPECT_TRUE(o.optRank);
  EXPECT_TRUE(o.reportOnly);
  EXPECT_EQ(LoadPlayerManagementOptions("ACBL").stratB, 0);
  o.stratB = 40;
  o.optGradeBand = true;
  o.optRank = false;
  o.disablePIDCheck = true;
  o.clubId = " 42 ";
  // The options are spread over several settings sections. Booleans are stored as "True", the
  // PID-check option as "1", and the club id trimmed.
  StorePlayerManagementOptions(o);
  EXPECT_EQ(ReadSetting("QRN", "Members", "optGradeBand"), "True");
  EXPECT_EQ(ReadSetting("KV", "Names", "chkNBOInput"), "1");
  EXPECT_EQ(ReadSetting("Folder", "Admin", "ClubId"), "42");
  PlayerManagementOptions back = LoadPlayerManagementOptions("Zeltan");
  EXPECT_EQ(back.stratB, 40);
  EXPECT_FALSE(back.optRank);
  // A stored position beyond a smaller organisation's list falls back to 0.
  EXPECT_EQ(LoadPlayerManagementOptions("FSB").stratB, 0);
}

}  // namespace
}  // namespace marvolt
