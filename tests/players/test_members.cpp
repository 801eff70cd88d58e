// The members file: record layout and the record operations.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/files.h"
#include "players/modMembers.h"
#include "settings/modSettings.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;

// Returns the byte range of one field so each layout check reads as offset and width.
std::string Bytes(const std::string& s, std::size_t off, std::size_t n) { return s.substr(off, n); }

// Starts from `InitialiseMember` so the fields not set here hold their fresh values rather than
// whatever the record held before.
MemberRecord Player(const std::string& first, const std::string& surname, const std::string& tag = "",
                    const std::string& number = "") {
  MemberRecord r;
  InitialiseMember(r);
  r.FirstName = first;
  r.Surname = surname;
  r.Tag = tag;
  r.NBONo = number;
  return r;
}

// A record is 297 bytes of fixed-width fields. Texts are space-padded in a one-byte-per-character
// encoding, and numbers are little-endian binary. Each check names a field's offset and width.
TEST(MemberRecordLayout, EveryFieldAtItsOffset) {
  MemberRecord r;
  r.County = "KEN";
  r.Deleted = "N";
  r.NBONo = "1234567";
  r.Email = "ann@example.org";
  r.EmailResults = 2;
  r.FirstName = "Zoë";  // ë is one byte (0xEB) in the file
  r.Grade = 5;
  r.Handicap = -1.5f;
  r.House = "12 High St";
  r.ClubMember = "Y";
  r.MPRank = 0x1234;
  r.Notes = "note";
  r.Partner = "Bob Brown";
  r.PID = 0x01020304;
  r.PostCode = "AB1 2CD";
  r.Strat = "C";
  r.Surname = "O'Neill";
  r.Tag = "ZON";
  r.TelH = "01234";
  r.TelM = "07777";
  const std::string b = EncodeMember(r);
  // The size is asserted first so that no offset read below can run past the end.
  ASSERT_EQ(b.size(), 297u);
  EXPECT_EQ(Bytes(b, 0, 24), "KEN" + std::string(21, ' '));
  EXPECT_EQ(b[24], 'N');
  EXPECT_EQ(Bytes(b, 25, 8), "1234567 ");
  EXPECT_EQ(Bytes(b, 33, 60), "ann@example.org" + std::string(45, ' '));
  EXPECT_EQ(b[93], '\x02');
  // "Zoë" takes four bytes in the source text but three in the file, leaving nine spaces of
  // padding in the 12-byte first-name field.
  EXPECT_EQ(Bytes(b, 94, 12), std::string("Zo\xEB") + std::string(9, ' '));
  EXPECT_EQ(b[106], '\x05');
  // -1.5f is 0xBFC00000, little-endian
  EXPECT_EQ(Bytes(b, 107, 4), std::string("\x00\x00\xC0\xBF", 4));
  EXPECT_EQ(Bytes(b, 111, 40), "12 High St" + std::string(30, ' '));
  EXPECT_EQ(b[151], 'Y');
  // `MPRank` is two bytes, low byte first: 0x1234 is stored as 34 12.
  EXPECT_EQ(Bytes(b, 152, 2), std::string("\x34\x12", 2));
  EXPECT_EQ(Bytes(b, 154, 30), "note" + std::string(26, ' '));
  EXPECT_EQ(Bytes(b, 184, 31), "Bob Brown" + std::string(22, ' '));
  // `PID` is four bytes at offset 215; the other tests patch this offset directly.
  EXPECT_EQ(Bytes(b, 215, 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(Bytes(b, 219, 8), "AB1 2CD ");
  EXPECT_EQ(b[227], 'C');
  EXPECT_EQ(Bytes(b, 228, 18), "O'Neill" + std::string(11, ' '));
  EXPECT_EQ(Bytes(b, 246, 4), "ZON ");
  EXPECT_EQ(Bytes(b, 250, 16), "01234" + std::string(11, ' '));
  EXPECT_EQ(Bytes(b, 266, 16), "07777" + std::string(11, ' '));
  // The last 15 bytes belong to no field set here. The encoder writes them as 13 zeros, a space
  // and a zero.
  EXPECT_EQ(Bytes(b, 282, 13), std::string(13, '\0'));
  EXPECT_EQ(b[295], ' ');
  EXPECT_EQ(b[296], '\0');

  // Decoding strips the padding and turns the one-byte characters back into the program's own
  // text, so every field must round-trip.
  MemberRecord back = DecodeMember(b);
  EXPECT_EQ(back.County, "KEN");
  EXPECT_EQ(back.Deleted, "N");
  EXPECT_EQ(back.NBONo, "1234567");
  EXPECT_EQ(back.Email, "ann@example.org");
  EXPECT_EQ(back.EmailResults, 2);
  EXPECT_EQ(back.FirstName, "Zoë");
  EXPECT_EQ(back.Grade, 5);
  EXPECT_EQ(back.Handicap, -1.5f);
  EXPECT_EQ(back.House, "12 High St");
  EXPECT_EQ(back.ClubMember, "Y");
  EXPECT_EQ(back.MPRank, 0x1234);
  EXPECT_EQ(back.Notes, "note");
  EXPECT_EQ(back.Partner, "Bob Brown");
  EXPECT_EQ(back.PID, 0x01020304);
  EXPECT_EQ(back.PostCode, "AB1 2CD");
  EXPECT_EQ(back.Strat, "C");
  EXPECT_EQ(back.Surname, "O'Neill");
  EXPECT_EQ(back.Tag, "ZON");
  EXPECT_EQ(back.TelH, "01234");
  EXPECT_EQ(back.TelM, "07777");
}

// The surname field holds 18 bytes and the first name 12, so longer texts lose their tails.
// `MPRank` is signed, so -2 survives the two-byte encoding.
TEST(MemberRecordLayout, LongTextsAreCutAndNegativeNumbersKept) {
  MemberRecord r;
  r.Surname = "Abcdefghijklmnopqrst";  // 20 letters
  r.FirstName = "Abcdefghijklm";       // 13 letters
  r.MPRank = -2;
  r.PID = 7;
  MemberRecord back = DecodeMember(EncodeMember(r));
  EXPECT_EQ(back.Surname, "Abcdefghijklmnopqr");
  EXPECT_EQ(back.FirstName, "Abcdefghijkl");
  EXPECT_EQ(back.MPRank, -2);
  // A zeroed record (a gap left by another program) reads as blank texts, not as zero bytes.
  MemberRecord zero = DecodeMember(std::string(297, '\0'));
  EXPECT_EQ(zero.Surname, "");
  // A zeroed record has no "N" in its deleted byte, so it counts as a free slot.
  EXPECT_FALSE(InUse(zero));
}

class Members : public test::HomeTest {
 protected:
  fs::path file() const { return t.home() / "KVMembers.dat"; }
  // Returns 0 when the file does not exist, so tests can check that nothing was created.
  std::uintmax_t size() const { return fs::exists(file()) ? fs::file_size(file()) : 0; }
  // `GetMember` picks the record by the `PID` already set in `r`, so that field must be set before
  // the call.
  MemberRecord Read(int pid) {
    MemberRecord r;
    r.PID = pid;
    EXPECT_TRUE(GetMember(r));
    return r;
  }
  // Returns what `AddMember` gives: the new player's number, -1 when the file is full, or 0 when
  // the file is damaged.
  int Add(const std::string& first, const std::string& surname, const std::string& tag = "",
          const std::string& number = "") {
    MemberRecord r = Player(first, surname, tag, number);
    return AddMember(r);
  }
  // Writes raw records straight into the file, as another program or an old version might.
  void WriteRaw(const std::vector<MemberRecord>& records) {
    std::string bytes;
    for (const auto& r : records) bytes += EncodeMember(r);
    WriteFileAtomic(file(), bytes);
    InvalidateMembersIndex();
  }
};

TEST_F(Members, FileLocationComesFromTheSettings) {
  EXPECT_EQ(MembersFile(), t.home() / "KVMembers.dat");
  WriteSetting("Folder", "Members", "MembersFile", (t.home() / "other" / "Club.dat").string());
  EXPECT_EQ(MembersFile(), t.home() / "other" / "Club.dat");
  EXPECT_EQ(Add("Ann", "Able"), 1);
  EXPECT_TRUE(fs::exists(t.home() / "other" / "Club.dat"));
  EXPECT_FALSE(fs::exists(t.home() / "KVMembers.dat"));
}

// On an empty file, `FreeRecord` appends one record marked deleted that already carries `PID` 1. A
// second call offers the same slot instead of appending again.
TEST_F(Members, EmptyFileFreeRecordReservesRecordOne) {
  EXPECT_EQ(FreeRecord(), 1);
  ASSERT_EQ(size(), 297u);
  MemberRecord r = Read(1);
  EXPECT_EQ(r.Deleted, "Y");
  EXPECT_EQ(r.PID, 1);  // the reserved record carries its own number
  // Reserved but not yet used, so it is offered again.
  EXPECT_EQ(FreeRecord(), 1);
  EXPECT_EQ(size(), 297u);
}

// Deleting only flags a record, and it raises the lookup generation so that cached tables know to
// reload. Adds take the lowest free slot: after records 2 and 1 are freed, the next adds get 1 and
// 2, and then 4 is appended because 3 is still in use.
TEST_F(Members, AddSaveGetAndDeleteReuseTheLowestFreeID) {
  EXPECT_EQ(Add("Ann", "Able"), 1);
  EXPECT_EQ(Add("Bob", "Brown"), 2);
  EXPECT_EQ(Add("Cat", "Cole"), 3);
  EXPECT_EQ(size(), 3u * 297);
  const auto gen = LookupTablesGeneration();
  EXPECT_TRUE(DeleteMember(2));
  EXPECT_GT(LookupTablesGeneration(), gen);
  EXPECT_TRUE(DeleteMember(1));
  MemberRecord gone = Read(2);
  EXPECT_EQ(gone.Deleted, "Y");
  EXPECT_EQ(gone.Surname, "Brown");  // the rest of the record stays
  EXPECT_EQ(FreeRecord(), 1);
  EXPECT_EQ(Add("Dan", "Dale"), 1);
  EXPECT_EQ(Add("Eve", "Eden"), 2);
  EXPECT_EQ(Add("Fay", "Ford"), 4);
  EXPECT_EQ(Read(2).Surname, "Eden");
  EXPECT_EQ(Read(2).Deleted, "N");

  MemberRecord r = Read(3);
  r.Notes = "changed";
  r.Deleted = "Y";  // saving always puts the player in use
  // `SaveMember` writes at the record's own `PID`.
  EXPECT_TRUE(SaveMember(r));
  EXPECT_EQ(Read(3).Notes, "changed");
  EXPECT_EQ(Read(3).Deleted, "N");
}

// The index rebuilt after `WriteRaw` must reflect a change made by someone else, or `FreeRecord`
// would skip the freed slot.
TEST_F(Members, ChangesByAnotherRunOfTheProgramAreSeen) {
  EXPECT_EQ(Add("Ann", "Able"), 1);
  EXPECT_EQ(Add("Bob", "Brown"), 2);
  // Another copy of the program frees record 1 behind our back.
  MemberRecord a = Read(1), b = Read(2);
  a.Deleted = "Y";
  WriteRaw({a, b});
  EXPECT_EQ(FreeRecord(), 1);
}

// Saving `PID` 6 into an empty file writes 6 * 297 = 1782 bytes. The five records before it are
// filled as free records numbered 1 to 5, so the number in each slot always matches its position.
TEST_F(Members, SavingFarBeyondTheEndWritesFreeNumberedRecordsInTheGap) {
  MemberRecord r = Player("Gus", "Gray");
  r.PID = 6;
  ASSERT_TRUE(SaveMember(r));
  ASSERT_EQ(size(), 6u * 297);
  for (int n = 1; n <= 5; ++n) {
    MemberRecord gap = Read(n);
    EXPECT_EQ(gap.Deleted, "Y") << n;
    EXPECT_EQ(gap.PID, n) << n;
  }
  EXPECT_EQ(FreeRecord(), 1);
}

// Reading past the end succeeds with a free record bearing the asked-for number, and the file does
// not grow.
TEST_F(Members, ReadingBeyondTheEndGivesAFreeRecord) {
  EXPECT_EQ(Add("Ann", "Able"), 1);
  MemberRecord r = Read(40);
  EXPECT_FALSE(InUse(r));
  EXPECT_EQ(r.PID, 40);
  EXPECT_EQ(size(), 297u);
}

// 349999 records make 103949703 bytes. Number 350000 is refused, so `FreeRecord` and `AddMember`
// both return -1 and leave the file untouched.
TEST_F(Members, AFileOfMaximumSizeIsFull) {
  // 349999 players in use: the next record would be number 350000, which is refused.
  MemberRecord r = Player("P", "Q");
  r.Deleted = "N";
  std::string one = EncodeMember(r);
  std::string image;
  image.reserve(349999u * 297);
  for (int n = 1; n <= 349999; ++n) {
    // Copies the loop counter over the 4-byte `PID` field so that each record's number matches its
    // position.
    std::memcpy(one.data() + 215, &n, 4);  // the test machines are little-endian like the file
    image += one;
  }
  WriteFileAtomic(file(), image);
  InvalidateMembersIndex();
  EXPECT_EQ(FreeRecord(), -1);
  MemberRecord extra = Player("X", "Y");
  EXPECT_EQ(AddMember(extra), -1);
  EXPECT_EQ(size(), 349999u * 297);
  // Freeing one makes room again.
  EXPECT_TRUE(DeleteMember(349990));
  EXPECT_EQ(FreeRecord(), 349990);
}

// A 301-byte file is not a whole number of records. Reads still work, but each of the four writing
// calls refuses: `FreeRecord` and `AddMember` return 0, the other two return false, and the bytes
// stay as they were. Each refusal shows one message naming the size; the reads add none.
TEST_F(Members, ADamagedFileIsNeverWritten) {
  EXPECT_EQ(Add("Ann", "Able"), 1);
  {
    std::ofstream out(file(), std::ios::binary | std::ios::app);
    out << "tail";  // 301 bytes: not a whole number of records
  }
  InvalidateMembersIndex();
  const std::string before = ReadFileBytes(file());

  EXPECT_EQ(Read(1).Surname, "Able");  // the whole records can still be read
  EXPECT_EQ(FreeRecord(), 0);
  MemberRecord r = Player("Bob", "Brown");
  EXPECT_EQ(AddMember(r), 0);
  MemberRecord s = Read(1);
  EXPECT_FALSE(SaveMember(s));
  EXPECT_FALSE(DeleteMember(1));
  EXPECT_EQ(ReadFileBytes(file()), before);

  auto texts = t.dialogs().Texts();
  ASSERT_EQ(texts.size(), 4u);
  for (const auto& text : texts) {
    EXPECT_NE(text.find("is damaged"), std::string::npos) << text;
    EXPECT_NE(text.find("301 bytes"), std::string::npos) << text;
  }
  EXPECT_NE(texts[0].find("in procedure FreeRecord of Module modMembers"), std::string::npos) << texts[0];
}

TEST_F(Members, ValidDetailsFindsTheFirstClash) {
  Add("Ann", "Able", "aa", "123");
  Add("Bob", "Brown", "BB", "88888888");
  Add("Cat", "Cole", "CC", "456");

  // `status` is the expected result: 0 for no clash, 1 for a national-number clash, 3 for a tag
  // clash and -1 for a missing name. `other` is the expected clashing player.
  struct Case {
    const char *first, *surname, *tag, *number;
    int pid, status, other;
  };
  const Case cases[] = {
      {"New", "Person", "", "", 0, 0, 0},
      {"New", "Person", " AA ", "", 0, 3, 1},     // tags compared trimmed, in capitals
      {"New", "Person", "", "00123", 0, 1, 1},    // leading zeros dropped
      {"New", "Person", "", "88888888", 0, 0, 0}, // the shared "no number" never clashes
      {"New", "Person", "cc", "123", 0, 1, 1},    // the number of record 1 is met first
      {"New", "Person", "aa", "456", 0, 3, 1},    // record 1's tag is met before record 3's number
      {"Ann", "Able", "AA", "123", 1, 0, 0},      // a player never clashes with himself
      {"Ann", "Able", "AA", "123", 4, 1, 1},
  };
  // Records are scanned in file order and the first clash of either kind wins. That is why "cc"
  // with "123" reports record 1's number and not record 3's tag.
  for (const auto& c : cases) {
    ValidDetailsResult v = ValidDetails(c.first, c.surname, c.tag, c.number, c.pid);
    EXPECT_EQ(v.status, c.status) << c.tag << "/" << c.number;
    EXPECT_EQ(v.otherPID, c.other) << c.tag << "/" << c.number;
  }
  ValidDetailsResult v = ValidDetails("X", "Y", "", "456", 0);
  EXPECT_EQ(v.otherFirstName, "Cat");
  EXPECT_EQ(v.otherSurname, "Cole");

  // Deleted players do not count.
  DeleteMember(1);
  EXPECT_EQ(ValidDetails("New", "Person", "AA", "123", 0).status, 0);
  // Clash checks report only through their result and show no message themselves.
  EXPECT_TRUE(t.dialogs().Texts().empty());

  // A name that is blank after trimming counts as missing. Each call with a missing name shows the
  // prompt once.
  EXPECT_EQ(ValidDetails(" ", "Person", "", "", 0).status, -1);
  EXPECT_EQ(ValidDetails("New", "", "", "", 0).status, -1);
  EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{"Please supply Surname and Firstname",
                                                            "Please supply Surname and Firstname"}));
}

// Names are compared trimmed and case-blind, non-ASCII letters included ("ZOË" matches "Zoë").
// Deleted players and the player whose number is passed are left out.
TEST_F(Members, DuplicatedNameIgnoresCaseSpacesAndTheSamePlayer) {
  Add("Ann", "Able");
  Add("Zoë", "Ærø");
  Add("Bob", "Brown");
  DeleteMember(3);
  EXPECT_TRUE(DuplicatedName(" ann ", "ABLE", 0));
  EXPECT_FALSE(DuplicatedName("Ann", "Able", 1));
  EXPECT_TRUE(DuplicatedName("ZOË", "ærø", 0));
  EXPECT_FALSE(DuplicatedName("Bob", "Brown", 0));  // deleted
  EXPECT_FALSE(DuplicatedName("Ann", "Ablex", 0));
  // A first name longer than the field matches the player it was cut for.
  Add("Christabellex", "Long");
  // The stored first name was cut to 12 bytes ("Christabelle"). The query is cut the same way
  // before comparing, so the 14-letter form still matches.
  EXPECT_TRUE(DuplicatedName("Christabellexx", "Long", 0));
  EXPECT_EQ(PlayersNamed("ann", "able"), std::vector<int>{1});
}

// `InitialiseMember` overwrites every field, not only unset ones. A fresh record is not a club
// member, has strat "A" and has an empty rather than "N" deleted flag.
TEST_F(Members, InitialiseMemberGivesTheFreshValues) {
  MemberRecord r;
  r.Surname = "X";
  r.Handicap = 3;
  r.PID = 9;
  InitialiseMember(r);
  EXPECT_EQ(r.Surname, "");
  EXPECT_EQ(r.Handicap, 0.0f);
  EXPECT_EQ(r.PID, 0);
  EXPECT_EQ(r.ClubMember, "N");
  EXPECT_EQ(r.Strat, "A");
  EXPECT_EQ(r.Deleted, "");
}

}  // namespace
}  // namespace marvolt
