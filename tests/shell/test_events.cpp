/*
 * Checks the events file: the byte layout of one record, how slots are read, written, freed and
 * grown, and how control events relate to their sections. The layout tests fill an EventRecord
 * through SetEventField or its members, encode it with EncodeEventRecord and compare the bytes
 * against offsets written out by hand. The HomeTest fixtures act through the global Events table,
 * LoadEvent, BackupEvent, SetSession and the fixture's EventStore, then read slots back from disk.
 * Other tests cover damage reports, files that are not regular files, journal replay, saves killed
 * mid-write, and the command line's show, set and free verbs.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/errors.h"
#include "platform/files.h"
#include "shell/EventRecord.h"
#include "shell/modEvents.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

// Offsets and widths as the events file defines them; written out independently of the code.
struct Layout {
  // Field name as SetEventField and the command line accept it; arrays are 1-based with
  // comma-separated indices.
  const char* field;
  // Byte offset from the start of the record.
  int offset;
  // Each listed element has its own entry, so this is never the size of a whole array.
  int width;  // bytes of one element
  // Picks the probe value and its expected bytes in EveryFieldSitsAtItsOffset.
  const char* kind;  // "byte", "int", "bool", "single", "text"
};

// Array strides follow from pairs of entries. Travellers rows are 12 bytes and boards 312 (26
// rows, row 0 included), so Travellers(2,3).Score is 402+312+36+8 = 758. Seating has stride 1 for
// the first index, 25 for the second and 1125 for the third, so (25,45,5) is 24+1100+4500 = 5624.
// MPSpecialScale entries are 10 bytes, LinkRows 6, SplitScores 44 with 8-byte items starting at
// +4, and Prizes 2. The last element of each block ends where the next field starts.
const Layout kLayout[] = {
    {"PlayerAdjust(1)", 0, 4, "single"},
    {"PlayerAdjust(100)", 396, 4, "single"},
    {"BMUpdateFromRound", 400, 1, "byte"},
    {"Reserved1", 401, 1, "byte"},
    {"Travellers(1,1).North", 402 + 12, 1, "byte"},
    {"Travellers(1,1).South", 402 + 13, 1, "byte"},
    {"Travellers(1,1).East", 402 + 14, 1, "byte"},
    {"Travellers(1,1).West", 402 + 15, 1, "byte"},
    {"Travellers(1,1).Contract", 402 + 16, 1, "byte"},
    {"Travellers(1,1).Declarer", 402 + 17, 1, "text"},
    {"Travellers(1,1).Lead", 402 + 18, 1, "byte"},
    {"Travellers(1,1).Result", 402 + 19, 1, "byte"},
    {"Travellers(1,1).Score", 402 + 20, 2, "int"},
    {"Travellers(2,3).Score", 402 + 312 + 3 * 12 + 8, 2, "int"},
    {"Travellers(50,25).Score", 402 + 49 * 312 + 25 * 12 + 8, 2, "int"},
    {"BoardsPerSet", 16002, 1, "byte"},
    {"BridgeWebsClub", 16003, 30, "text"},
    {"BridgeWebsCode", 16033, 20, "text"},
    {"ButlerDrops", 16053, 1, "byte"},
    {"PlayerCarry(1)", 16054, 4, "single"},
    {"PlayerCategory(1)", 16454, 4, "text"},
    {"PlayerCategory(100)", 16454 + 396, 4, "text"},
    {"ClubNumber", 16854, 6, "text"},
    {"ClubName", 16860, 30, "text"},
    {"Components(1)", 16890, 2, "int"},
    {"Components(72)", 16890 + 142, 2, "int"},
    {"ContactEmail", 17034, 60, "text"},
    {"ContactName", 17094, 30, "text"},
    {"ContactPhone", 17124, 30, "text"},
    {"Country", 17154, 30, "text"},
    {"HandRecordFile", 17184, 50, "text"},
    {"Director", 17234, 30, "text"},
    {"GPLowestAwardA", 17264, 4, "single"},
    {"GPLowestAwardD", 17276, 4, "single"},
    {"GPTopAwardA", 17280, 4, "single"},
    {"GPTopAwardD", 17292, 4, "single"},
    {"GPPercentA", 17296, 2, "int"},
    {"GPPercentD", 17302, 2, "int"},
    {"Reserved2", 17304, 2, "int"},
    {"P2PCharged", 17306, 1, "byte"},
    {"EventDate", 17307, 10, "text"},
    {"EventName", 17317, 40, "text"},
    {"EventCode", 17357, 6, "text"},
    {"EventNo", 17363, 2, "int"},
    {"DeductGreenAwards", 17365, 2, "bool"},
    {"MatchDrawnGreenAward", 17367, 4, "single"},
    {"MPRoundUp", 17371, 2, "bool"},
    {"MatchWonGreenAward", 17373, 4, "single"},
    {"MPSpecialScale(1).LowPlace", 17377, 2, "int"},
    {"MPSpecialScale(1).BandTop", 17379, 4, "single"},
    {"MPSpecialScale(1).Decrement", 17383, 4, "single"},
    {"MPSpecialScale(20).Decrement", 17377 + 190 + 6, 4, "single"},
    {"LastBoard", 17577, 1, "byte"},
    {"InSection", 17578, 2, "bool"},
    {"LinkSaved", 17580, 2, "bool"},
    {"LinkRows(1).Section", 17582, 1, "byte"},
    {"LinkRows(1).NextToPlayer", 17587, 1, "byte"},
    {"LinkRows(72).NextToPlayer", 17582 + 431, 1, "byte"},
    {"FirstBoard", 18014, 1, "byte"},
    {"MatchDrawnLocalAward", 18015, 2, "int"},
    {"MatchWonLocalAward", 18017, 2, "int"},
    {"LowestLocalAward", 18019, 2, "int"},
    {"TopLocalAward", 18021, 2, "int"},
    {"BoardRows(1)", 18023, 2, "int"},
    {"BoardRows(50)", 18023 + 98, 2, "int"},
    {"PlayerMissing(1)", 18123, 1, "byte"},
    {"Phantom", 18223, 1, "byte"},
    {"Seating(1,1,1)", 18224, 1, "byte"},
    {"Seating(2,1,1)", 18224 + 1, 1, "byte"},
    {"Seating(1,2,1)", 18224 + 25, 1, "byte"},
    {"Seating(1,1,2)", 18224 + 25 * 45, 1, "byte"},
    {"Seating(25,45,5)", 18224 + 5624, 1, "byte"},
    {"MovementIndex", 23849, 1, "byte"},
    {"EventKind", 23850, 1, "byte"},
    {"BluePointed", 23851, 2, "bool"},
    {"ChangeToGreenAfterMatch", 23853, 1, "byte"},
    {"ClubFactor", 23854, 1, "byte"},
    {"MPEventType", 23855, 1, "byte"},
    {"MPNumBoards", 23856, 1, "byte"},
    {"MPNumTables", 23857, 2, "int"},
    {"MPScale", 23859, 2, "text"},
    {"PlayerNames(1)", 23861, 31, "text"},
    {"PlayerNames(100)", 23861 + 99 * 31, 31, "text"},
    {"PlayerNGx(1)", 26961, 1, "byte"},
    {"EventNote", 27061, 100, "text"},
    {"BoardRowsEntered(1)", 27161, 2, "int"},
    {"LocalNumberOfAwards", 27261, 2, "int"},
    {"PlayerCount", 27263, 2, "int"},
    {"RoundCount", 27265, 1, "byte"},
    {"ComponentCount", 27266, 1, "byte"},
    {"SessionCount", 27267, 1, "byte"},
    {"TableCount", 27268, 2, "int"},
    {"OneWinnerOverride", 27270, 2, "bool"},
    {"Prizes(1).Category", 27272, 1, "text"},
    {"Prizes(1).Places", 27273, 1, "byte"},
    {"Prizes(20).Places", 27272 + 39, 1, "byte"},
    {"Scorer", 27312, 30, "text"},
    {"Scoring", 27342, 1, "byte"},
    {"SectionName", 27343, 30, "text"},
    {"SessionNo", 27373, 2, "int"},
    {"SimpleMPs", 27375, 2, "bool"},
    {"SplitScores(1).InUse", 27377, 2, "int"},
    {"SplitScores(1).Board", 27379, 1, "byte"},
    {"SplitScores(1).Row", 27380, 1, "byte"},
    {"SplitScores(1).Items(1).Percent", 27381, 1, "byte"},
    {"SplitScores(1).Items(1).Score", 27383, 2, "int"},
    {"SplitScores(1).Items(1).Side", 27385, 4, "text"},
    {"SplitScores(5).Items(5).Side", 27377 + 4 * 44 + 4 + 4 * 8 + 4, 4, "text"},
    {"Stratified", 27597, 2, "bool"},
    {"PlayerStratLevel(1)", 27599, 1, "text"},
    {"PlayerStratLevel(100)", 27698, 1, "text"},
    {"StratOption", 27699, 2, "int"},
    {"BridgeWebsUploaded", 27701, 2, "bool"},
    {"Reserved3", 27703, 2, "int"},
    {"UMSCreated", 27705, 2, "bool"},
};

// Each field is set alone, and three things are checked: its bytes, that nothing else changed, and
// that a decode and re-encode gives the same image.
TEST(EventRecordLayout, EveryFieldSitsAtItsOffset) {
  for (const Layout& f : kLayout) {
    EventRecord r;
    std::string value, expected;
    std::string kind = f.kind;
    // Worked encodings: 201 is 0xC9; -12345 as a 16-bit value is 65536-12345 = 53191 = 0xCFC7;
    // True is all bits set; 1.5 as an IEEE single is 0x3FC00000, stored low byte first.
    if (kind == "byte") value = "201", expected = "\xC9";
    else if (kind == "int") value = "-12345", expected = "\xC7\xCF";   // 0xCFC7 little-endian
    else if (kind == "bool") value = "True", expected = "\xFF\xFF";
    else if (kind == "single") value = "1.5", expected = std::string("\x00\x00\xC0\x3F", 4);
    else {
      // A distinct text that fills the width: a Windows-1252 letter first to check the code page.
      value = "\xC3\xA9";  // é
      // The two UTF-8 bytes of é must become the single byte 0xE9, so the text takes width
      // characters but width+1 input bytes.
      expected = "\xE9";
      // For a 4-byte text the expected bytes are E9 'B' 'C' 'D'. A text of exactly the width
      // leaves no padding to hide a misplaced write.
      for (int i = 1; i < f.width; ++i) {
        value += static_cast<char>('A' + i % 26);
        expected += static_cast<char>('A' + i % 26);
      }
    }
    // SetEventField reports an error as a message and returns an empty string on success.
    ASSERT_EQ(SetEventField(r, f.field, value), "") << f.field;
    std::string image = EncodeEventRecord(r);
    // Every record encodes to 32767 bytes, the slot size used throughout these tests.
    ASSERT_EQ(image.size(), 32767u);
    EXPECT_EQ(image.substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.width)), expected)
        << f.field << " at " << f.offset;
    // Nothing else is written: every other byte of the record is zero or a text's padding.
    EventRecord blank;
    // Compared against a blank record and not against zeros, because blank texts encode as spaces.
    std::string blankImage = EncodeEventRecord(blank);
    for (std::size_t i = 0; i < image.size(); ++i) {
      // Only the bytes of the field under test may differ from the blank image.
      if (i >= static_cast<std::size_t>(f.offset) && i < static_cast<std::size_t>(f.offset + f.width)) continue;
      if (image[i] != blankImage[i]) {
        ADD_FAILURE() << f.field << " also changed byte " << i;
        break;
      }
    }
    EventRecord back;
    // Decoding must turn the single-byte text back into the same member value, or the re-encoded
    // image would differ.
    DecodeEventRecord(image, back);
    EXPECT_EQ(EncodeEventRecord(back), image) << f.field;
  }
}

TEST(EventRecordLayout, TheReservedTailAndUnusedRowsAreZero) {
  // Row 0 of each board is given a score too, so a write through it would show up in the board's
  // first 12 bytes.
  EventRecord r;
  r.EventName = "Club Individual";
  for (int b = 1; b <= 50; ++b)
    for (int row = 0; row <= 25; ++row) r.Travellers[b][row].Score = 1;  // row 0 is ignored
  std::string image = EncodeEventRecord(r);
  // 27707 is where UMSCreated ends; everything from there to 32767 is a tail no field uses.
  for (std::size_t i = 27707; i < image.size(); ++i) ASSERT_EQ(image[i], '\0') << i;
  for (int b = 1; b <= 50; ++b) {
    // Each board holds 26 rows of 12 bytes, row 0 included, so board b starts 312*(b-1) bytes
    // after 402.
    std::size_t boardStart = 402 + static_cast<std::size_t>(b - 1) * 312;
    // The 12 bytes of row 0 must stay zero even though Score was set there.
    for (std::size_t i = boardStart; i < boardStart + 12; ++i) ASSERT_EQ(image[i], '\0');
    for (int row = 1; row <= 25; ++row) {
      // Bytes 10 and 11 of each row follow Score at +8 and belong to no field.
      std::size_t reserved = boardStart + static_cast<std::size_t>(row) * 12 + 10;
      ASSERT_EQ(image[reserved], '\0');
      ASSERT_EQ(image[reserved + 1], '\0');
    }
  }
  // Blank texts are padded with spaces.
  EXPECT_EQ(image.substr(16860, 30), std::string(30, ' '));
}

// Texts longer than their width are cut, shorter ones are padded with spaces, and decoding strips
// that padding.
TEST(EventRecordLayout, TextsAreCutAndPaddedToTheirWidth) {
  EventRecord r;
  r.EventName = std::string(45, 'N');
  r.EventCode = "FF";
  r.PlayerNames[7] = "Zo\xC3\xAB Ma\xC3\xA7on";  // Zoë Maçon
  std::string image = EncodeEventRecord(r);
  EXPECT_EQ(image.substr(17317, 40), std::string(40, 'N'));
  EXPECT_EQ(image.substr(17357, 6), "FF    ");
  // PlayerNames[7] sits 6*31 bytes into the block. The name is 9 single bytes in Windows-1252, so
  // 22 spaces fill the 31.
  EXPECT_EQ(image.substr(23861 + 6 * 31, 31), "Zo\xEB Ma\xE7on" + std::string(22, ' '));
  EventRecord back;
  DecodeEventRecord(image, back);
  EXPECT_EQ(back.EventName, std::string(40, 'N'));
  // The trailing spaces written at 217 are gone after decoding.
  EXPECT_EQ(back.EventCode, "FF");
  EXPECT_EQ(back.PlayerNames[7], "Zo\xC3\xAB Ma\xC3\xA7on");
}

// A file written elsewhere may hold any single-byte character in its texts, including the five
// bytes Windows-1252 leaves undefined; reading and saving the slot must give back the same bytes.
TEST(EventRecordLayout, EveryTextByteSurvivesReadingAndSaving) {
  // A raw image is built by hand so that the texts hold bytes no encoder produced.
  std::string image(32767, '\0');
  std::string bytes;
  // The bytes 0x20..0xFF give 224 characters; with the 'Z' that makes 225.
  for (int c = 0x20; c <= 0xFF; ++c) bytes += static_cast<char>(c);
  bytes += 'Z';  // a trailing character so that no text ends in a space of its own
  const std::size_t eventNote = 27061, playerNames = 23861;
  image.replace(eventNote, 100, bytes.substr(0, 100));
  // The first 100 fill EventNote. The remaining 125 run across PlayerNames(1) to (5), since each
  // name is 31 bytes.
  std::string rest = bytes.substr(100);  // 125 bytes over PlayerNames(1..5)
  // Padded to 155 bytes, so PlayerNames(5) holds rest[124], the 'Z', followed by 30 spaces.
  rest.resize(5 * 31, ' ');
  image.replace(playerNames, rest.size(), rest);
  EventRecord r;
  DecodeEventRecord(image, r);
  EXPECT_EQ(r.EventNote.substr(0, 3), " !\"");
  // PlayerNames(1) starts with byte 0x20+100 = 0x84, which decodes to a three-byte UTF-8 sequence.
  EXPECT_EQ(r.PlayerNames[1].substr(0, 3), "\xE2\x80\x9E");  // 0x84, a low double quote
  // 'Z' is what remains once the padding spaces are stripped.
  EXPECT_EQ(r.PlayerNames[5], "Z");
  std::string saved = EncodeEventRecord(r);
  EXPECT_EQ(saved.substr(eventNote, 100), image.substr(eventNote, 100));
  EXPECT_EQ(saved.substr(playerNames, rest.size()), rest);
}

// Builds a one-winner, one-session record whose only component is its own event number.
EventRecord SimpleEvent(int n, const std::string& name) {
  EventRecord r;
  r.EventNo = static_cast<int16_t>(n);
  r.EventKind = kKindOneWinner;
  r.EventName = name;
  r.ComponentCount = 1;
  r.Components[1] = static_cast<int16_t>(n);
  r.SessionCount = 1;
  r.SessionNo = 1;
  return r;
}

// A file holds only as many slots as have been written; a slot past the end reads as free, and
// saving past the end extends the file.
TEST_F(HomeTest, ShortFilesReadAsFreeSlotsAndGrowWhenNeeded) {
  EventStore& s = t.events();
  EXPECT_EQ(s.FindFreeSlot(), 1);
  for (int n = 1; n <= 3; ++n) {
    Events(n) = SimpleEvent(n, "Event " + std::to_string(n));
    ASSERT_TRUE(BackupEvent(n));
  }
  // Three saves give exactly three slots of 32767 bytes.
  EXPECT_EQ(fs::file_size(s.file()), 3u * 32767);
  EXPECT_EQ(s.FindFreeSlot(), 4);
  // Saving slot 250 extends the file over slots 4..249, which must be zero-filled.
  Events(250) = SimpleEvent(250, "Last");
  ASSERT_TRUE(BackupEvent(250));
  EXPECT_EQ(fs::file_size(s.file()), 250u * 32767);
  // The zero-filled gap slots still count as free, so the first free slot stays 4.
  EXPECT_EQ(s.FindFreeSlot(), 4);

  t.ReopenEvents();
  EXPECT_EQ(t.events().ReadAllSlots(), 250);
  EXPECT_EQ(Events(2).EventName, "Event 2");
  EXPECT_EQ(Events(250).EventName, "Last");
  // The gap slots decode to records whose EventNo is 0.
  for (int n = 4; n <= 249; ++n) ASSERT_EQ(Events(n).EventNo, 0) << n;
  ASSERT_TRUE(LoadEvent(100));  // beyond the events: a record of zeros
  EXPECT_EQ(Events(100).EventKind, 0);
  EXPECT_EQ(CurrentEvent(), 100);
}

TEST_F(HomeTest, AShortLastSlotReadsZeroFilledAndIsNeverTruncated) {
  // The cut at 32767+17400 leaves slot 2's EventName (17317..17356) whole but drops PlayerCount at
  // 27263, which must then read as 0.
  Events(1) = SimpleEvent(1, "One");
  Events(2) = SimpleEvent(2, "Two");
  ASSERT_TRUE(BackupEvent(1));
  ASSERT_TRUE(BackupEvent(2));
  // Cut the file inside slot 2, after its EventName.
  fs::resize_file(t.events().file(), 32767 + 17400);
  // Reopening makes the store read the shortened file again, not a copy held in memory.
  t.ReopenEvents();
  EXPECT_EQ(t.events().ReadAllSlots(), 2);
  EXPECT_EQ(Events(2).EventName, "Two");
  EXPECT_EQ(Events(2).PlayerCount, 0);
  EXPECT_EQ(fs::file_size(t.events().file()), 32767u + 17400);
  ASSERT_TRUE(LoadEvent(2));
  EXPECT_EQ(Events(2).EventName, "Two");
}

// Freeing overwrites the whole slot with zeros, clears the in-memory record and makes the slot the
// first free one again.
TEST_F(HomeTest, FreeingASlotWritesZeros) {
  Events(1) = SimpleEvent(1, "Secret names");
  Events(1).PlayerNames[1] = "Ann Other";
  ASSERT_TRUE(BackupEvent(1));
  ASSERT_TRUE(t.events().FreeSlot(1));
  EXPECT_EQ(t.events().ReadSlotImage(1), std::string(32767, '\0'));
  EXPECT_EQ(Events(1).EventName, "");
  EXPECT_EQ(t.events().FindFreeSlot(), 1);
}

// SetSession narrows the loaded control event's in-memory component list to one session, while the
// file keeps the full list.
TEST_F(HomeTest, ControlEventsSaveTheirComponentsAndKeepEverySession) {
  // Sections 1 and 2 play session 1, sections 3 and 4 session 2; event 5 controls them all.
  for (int n = 1; n <= 4; ++n) {
    Events(n) = SimpleEvent(n, "Section " + std::to_string(n));
    Events(n).SessionNo = static_cast<int16_t>(n <= 2 ? 1 : 2);
    ASSERT_TRUE(BackupEvent(n));
  }
  EventRecord c;
  c.EventKind = kKindMultiSession;
  c.EventName = "Two-session individual";
  c.SessionCount = 2;
  c.ComponentCount = 4;
  for (int i = 1; i <= 4; ++i) c.Components[i] = static_cast<int16_t>(i);
  Events(5) = c;
  ASSERT_TRUE(BackupEvent(5));

  t.ReopenEvents();
  ASSERT_TRUE(LoadEvent(5));
  EXPECT_EQ(Events(3).EventName, "Section 3");  // components came with it
  // Only components 3 and 4 have SessionNo 2, so the list narrows to them and the entries after
  // them are zeroed.
  SetSession(2);
  EXPECT_EQ(Events(5).ComponentCount, 2);
  EXPECT_EQ(Events(5).Components[1], 3);
  EXPECT_EQ(Events(5).Components[2], 4);
  EXPECT_EQ(Events(5).Components[3], 0);
  // A score entered in a section reached through session 2 is on disk after the control's save.
  Events(4).Travellers[1][1].Score = 420;
  // The control's save also writes the components it loaded, so section 4's new score reaches
  // disk.
  ASSERT_TRUE(BackupEvent(5));
  EXPECT_EQ(Events(5).ComponentCount, 2);  // the screen keeps its session view

  // ReadSlot reads the file, so this shows what was saved: the full list of four, not the narrowed
  // view.
  EventRecord onDisk = t.events().ReadSlot(5);
  EXPECT_EQ(onDisk.ComponentCount, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(onDisk.Components[i], i);
  EXPECT_EQ(onDisk.EventNo, 5);
  EXPECT_EQ(t.events().ReadSlot(4).Travellers[1][1].Score, 420);
  SetSession(1);
  // Switching back to session 1 rebuilds the list from the full component list, not from the
  // narrowed one.
  EXPECT_EQ(Events(5).Components[1], 1);
  EXPECT_EQ(Events(5).Components[2], 2);
}

// Checks that each SectionRef points at the in-memory Events entry for its own number, and returns
// those numbers in order.
std::vector<int> SlotsOf(const std::vector<SectionRef>& refs) {
  std::vector<int> n;
  for (const SectionRef& r : refs) {
    EXPECT_EQ(r.Record, &Events(r.EventNo)) << r.EventNo;
    n.push_back(r.EventNo);
  }
  return n;
}

// SessionSections and AllComponents are pure reads: they must follow the listed order and never
// change the records they walk.
TEST_F(HomeTest, SessionSectionsWalkAnEventsSectionsWithoutChangingIt) {
  using V = std::vector<int>;
  // Sections 1 and 2 play session 1, 3 and 4 session 2; event 5 controls them in the order 3 1 4 2.
  for (int n = 1; n <= 4; ++n) {
    Events(n) = SimpleEvent(n, "Section " + std::to_string(n));
    Events(n).SessionNo = static_cast<int16_t>(n <= 2 ? 1 : 2);
    ASSERT_TRUE(BackupEvent(n));
  }
  EventRecord c;
  c.EventKind = kKindMultiSession;
  c.SessionCount = 2;
  c.ComponentCount = 4;
  const int order[] = {3, 1, 4, 2};
  for (int i = 1; i <= 4; ++i) c.Components[i] = static_cast<int16_t>(order[i - 1]);
  Events(5) = c;
  ASSERT_TRUE(BackupEvent(5));
  // Event 6 is a multi-section event over sections 2 and 1; event 7 a simple event listing nothing.
  Events(6) = SimpleEvent(6, "Two sections");
  Events(6).EventKind = kKindMultiSection;
  Events(6).ComponentCount = 2;
  Events(6).Components[1] = 2;
  Events(6).Components[2] = 1;
  Events(7) = SimpleEvent(7, "Bare");
  Events(7).ComponentCount = 0;
  Events(7).Components[1] = 0;

  // n is the event number and s the session, with 0 meaning no session filter; sections is the
  // expected list of slot numbers.
  struct Case {
    const char* what;
    int n, s;
    V sections;
  };
  // Event 5 is not loaded yet, so sessions are chosen by each section's SessionNo over the
  // control's full list.
  const Case notOpen[] = {
      {"simple event, itself", 1, 0, {1}},
      {"simple event, a session is no filter", 1, 2, {1}},
      {"a record listing nothing is its own section", 7, 0, {7}},
      {"multi-section event, in list order", 6, 0, {2, 1}},
      {"multi-section event, a session is no filter", 6, 2, {2, 1}},
      {"multisession event, session 1", 5, 1, {1, 2}},
      {"multisession event, session 2", 5, 2, {3, 4}},
      {"multisession event, s = 0 is the whole list", 5, 0, {3, 1, 4, 2}},
      {"multisession event, a session it does not have", 5, 3, {}},
      {"event number 0", 0, 0, {}},
      {"event number 251", 251, 1, {}},
  };
  // Event numbers outside 1..250 give an empty list, not an error.
  for (const Case& k : notOpen) EXPECT_EQ(SlotsOf(SessionSections(k.n, k.s)), k.sections) << k.what;
  EXPECT_EQ(AllComponents(5), (V{3, 1, 4, 2}));
  EXPECT_EQ(AllComponents(7), (V{7}));
  EXPECT_EQ(AllComponents(0), V{});

  // Opened and narrowed to session 2: every session still comes from the full list, s = 0 is what
  // the record lists now, and the narrowed record is left as it is.
  ASSERT_TRUE(LoadEvent(5));
  // After narrowing, a session filter still uses the full list, but s = 0 gives the narrowed list
  // the record now holds.
  SetSession(2);
  // Session 9 does not exist, so the result is empty rather than the whole event.
  const Case narrowed[] = {
      {"session 1 while narrowed to 2", 5, 1, {1, 2}},
      {"session 2 while narrowed to 2", 5, 2, {3, 4}},
      {"s = 0 while narrowed to 2", 5, 0, {3, 4}},
      {"a session it does not have", 5, 9, {}},
  };
  for (const Case& k : narrowed) EXPECT_EQ(SlotsOf(SessionSections(k.n, k.s)), k.sections) << k.what;
  EXPECT_EQ(AllComponents(5), (V{3, 1, 4, 2}));
  EXPECT_EQ(Events(5).ComponentCount, 2);
  EXPECT_EQ(Events(5).Components[1], 3);
  EXPECT_EQ(Events(5).Components[2], 4);
  EXPECT_EQ(Events(5).Components[3], 0);

  // Component numbers outside 1..250 (only ever in memory: the file refuses them) are skipped.
  EventRecord& m = Events(6);
  m.ComponentCount = 4;
  m.Components[1] = 0;
  m.Components[2] = 2;
  m.Components[3] = -3;
  m.Components[4] = 251;
  EXPECT_EQ(SlotsOf(SessionSections(6, 0)), (V{2}));
  EXPECT_EQ(AllComponents(6), (V{2}));
  // With 300 in place of 2, no entry is valid, so the event falls back to being its own section.
  m.Components[2] = 300;
  EXPECT_EQ(SlotsOf(SessionSections(6, 0)), (V{6})) << "nothing valid listed: the event is its own section";
  // Entries 5..72 are zero, so the result is still only 6.
  m.ComponentCount = 200;  // a count beyond the list reads no further than its 72 entries
  EXPECT_EQ(SlotsOf(SessionSections(6, 0)), (V{6}));
}

// Each entry puts a value outside its allowed range into slot 2 on disk, and LoadEvent must refuse
// that slot while slot 1 loads as usual.
TEST_F(HomeTest, DamagedSlotsAreReportedAndNeverUsed) {
  Events(1) = SimpleEvent(1, "Good");
  ASSERT_TRUE(BackupEvent(1));
  struct Damage {
    const char* field;
    int offset;
    std::string bytes;
  } damages[] = {
      {"ComponentCount", 27266, "\x49"},                 // 73
      {"Components(1)", 16890, "\xFB\x00"},              // 251
      {"BoardRows(3)", 18023 + 4, std::string("\x1A\x00", 2)},  // 26
      {"TableCount", 27268, std::string("\x1A\x00", 2)},
      {"RoundCount", 27265, "\x2E"},                     // 46
      {"PlayerCount", 27263, std::string("\x65\x00", 2)},  // 101
      {"weighted slot", 402 + 12 + 8, std::string("\x47\x1F", 2)},  // 8007
  };
  // Slot 2 is rewritten whole before each damage, so only one fault is on disk at a time.
  for (const auto& d : damages) {
    Events(2) = SimpleEvent(2, "Damaged");
    ASSERT_TRUE(BackupEvent(2));
    {
      std::fstream f(t.events().file(), std::ios::in | std::ios::out | std::ios::binary);
      // Slot 2 starts at byte 32767, so the damage lands at that record's field offset.
      f.seekp(32767 + d.offset);
      f.write(d.bytes.data(), static_cast<std::streamsize>(d.bytes.size()));
    }
    Events(2).EventName = "in memory";
    t.dialogs().Clear();
    // Loading reports exactly one dialog, and the event in memory stays as set at 463.
    EXPECT_FALSE(LoadEvent(2)) << d.field;
    ASSERT_EQ(t.dialogs().Texts().size(), 1u) << d.field;
    EXPECT_NE(t.dialogs().Texts()[0].find("Event 2 in the events file is damaged"), std::string::npos)
        << t.dialogs().Texts()[0];
    EXPECT_NE(t.dialogs().Texts()[0].find("in procedure LoadEvent"), std::string::npos);
    EXPECT_EQ(Events(2).EventName, "in memory") << "a refused load changes nothing";
    // A damaged slot is still counted, and the store lists it in damaged().
    EXPECT_EQ(t.events().ReadAllSlots(), 2);
    EXPECT_EQ(t.events().damaged(), std::vector<int>{2});
    EXPECT_EQ(Events(1).EventName, "Good");
  }
}

// A seven-slot file: sections in 1, 2, 6 and 7, a free slot 3, a multisection event 4 over 1 and 2,
// and slot 5 for the control event under test.
void WriteSevenSlotFile(EventStore& s, const EventRecord& control) {
  // Event 4 lists sections 1 and 2, so naming it as a component tests "not a section event".
  EventRecord other;
  other.EventNo = 4;
  other.EventKind = kKindMultiSection;
  other.ComponentCount = 2;
  other.Components[1] = 1;
  other.Components[2] = 2;
  EventRecord fifth = control;
  fifth.EventNo = 5;
  // Slot 3 is written as zeros so that it reads as free; the store ends at slot 7, so component 8
  // lies past the end.
  s.WriteSlots({{1, EncodeEventRecord(SimpleEvent(1, "Section A"))},
                {2, EncodeEventRecord(SimpleEvent(2, "Section B"))},
                {3, std::string(kSlotSize, '\0')},
                {4, EncodeEventRecord(other)},
                {5, EncodeEventRecord(fifth)},
                {6, EncodeEventRecord(SimpleEvent(6, "Section C"))},
                {7, EncodeEventRecord(SimpleEvent(7, "Section D"))}});
}

// Builds a one-session control of the given kind whose components fill from index 1 in the order
// given, by pre-incrementing ComponentCount for each entry.
EventRecord ControlOf(uint8_t kind, std::initializer_list<int> components) {
  EventRecord c;
  c.EventKind = kind;
  c.EventName = "Control";
  c.SessionCount = 1;
  for (int e : components) c.Components[++c.ComponentCount] = static_cast<int16_t>(e);
  return c;
}

// A control event that names a slot past the end, a free slot, another control event or itself
// must not load, for both control kinds, and must touch neither memory nor disk.
TEST_F(HomeTest, AControlEventListingWhatIsNoSectionIsDamagedAndNotLoaded) {
  struct Case {
    int component;
    const char* problem;
  } cases[] = {
      {51, "component 51 lies beyond the end of the file"},
      {8, "component 8 lies beyond the end of the file"},
      {3, "component 3 is a free slot"},
      {4, "component 4 is not a section event"},
      {5, "component 5 is the event itself"},
  };
  for (uint8_t kind : {kKindMultiSection, kKindMultiSession}) {
    for (const auto& c : cases) {
      // The bad component sits between two good ones, so an early stop at the first good entry
      // would miss it.
      WriteSevenSlotFile(t.events(), ControlOf(kind, {1, c.component, 2}));
      // A copy of the whole file, to show a refused load writes nothing.
      const std::string fileBefore = ReadFileBytes(t.events().file());
      Events(1).EventName = "in memory";
      // The current event must stay 7 after the refusal.
      SetCurrentEvent(7);
      t.dialogs().Clear();
      EXPECT_FALSE(LoadEvent(5)) << c.problem;
      EXPECT_EQ(t.dialogs().Texts(),
                std::vector<std::string>{"Error 1001 (Event 5 in the events file is damaged (" + std::string(c.problem) +
                                         ") and cannot be used) in procedure LoadEvent of Module modEvents"})
          << int{kind};
      EXPECT_EQ(Events(1).EventName, "in memory") << "a refused load changes nothing";
      EXPECT_EQ(CurrentEvent(), 7);
      EXPECT_EQ(ReadFileBytes(t.events().file()), fileBefore);
    }
  }
  // The same event listing only sections opens with them.
  WriteSevenSlotFile(t.events(), ControlOf(kKindMultiSection, {1, 6, 2}));
  ASSERT_TRUE(LoadEvent(5));
  EXPECT_EQ(Events(6).EventName, "Section C");
}

// A save writes back only the sections read when the control event was loaded, whatever components
// were added in memory afterwards.
TEST_F(HomeTest, AControlEventSavesOnlyTheComponentsItLoaded) {
  WriteSevenSlotFile(t.events(), ControlOf(kKindMultiSection, {1, 2}));
  ASSERT_TRUE(LoadEvent(5));
  Events(1).EventName = "Section A scored";
  // Slots reached in memory but never read with the event: past the end of the file, a free
  // slot, another control event and a section of the file.
  EventRecord& c = Events(5);
  // These appended components were not in the list read at load time, so the save must skip them
  // all.
  for (int e : {51, 3, 4, 7}) c.Components[++c.ComponentCount] = static_cast<int16_t>(e);
  Events(7).EventName = "stale";
  const std::string free3 = t.events().ReadSlotImage(3), other4 = t.events().ReadSlotImage(4),
                    section7 = t.events().ReadSlotImage(7);
  ASSERT_TRUE(BackupEvent(5));
  // Component 51 would have extended the file to 51 slots.
  EXPECT_EQ(fs::file_size(t.events().file()), 7u * kSlotSize) << "no slot 51 written";
  EXPECT_EQ(t.events().ReadSlotImage(3), free3);
  EXPECT_EQ(t.events().ReadSlotImage(4), other4);
  EXPECT_EQ(t.events().ReadSlotImage(7), section7);
  EXPECT_EQ(t.events().ReadSlot(1).EventName, "Section A scored");

  // A control event built in memory, never read, writes only its own slot.
  Events(2).EventName = "Section B changed";
  // Event 6 is built in memory, not loaded, so its save writes slot 6 only and section 2's change
  // stays in memory.
  Events(6) = ControlOf(kKindMultiSection, {1, 2});
  ASSERT_TRUE(BackupEvent(6));
  EXPECT_EQ(t.events().ReadSlot(2).EventName, "Section B");
  EXPECT_EQ(t.events().ReadSlot(6).ComponentCount, 2);
  // Nor does a component freed since the event was read come back.
  WriteSevenSlotFile(t.events(), ControlOf(kKindMultiSection, {1, 2}));
  ASSERT_TRUE(LoadEvent(5));
  // Slot 2 is freed after the load but before the save.
  ASSERT_TRUE(t.events().FreeSlot(2));
  // The in-memory record gets a number again, so only the freeing keeps it off disk.
  Events(2).EventNo = 2;
  ASSERT_TRUE(BackupEvent(5));
  EXPECT_EQ(t.events().ReadSlotImage(2), std::string(kSlotSize, '\0'));
}

// A FIFO, a directory and a character device must each be refused with error 75. Opening the FIFO
// for reading or writing without checking its type could block the test.
TEST_F(HomeTest, AnEventsFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  const fs::path pipe = t.home() / "pipe.dat", folder = t.home() / "folder.dat";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directories(folder);
  for (const fs::path& p : {pipe, folder, fs::path("/dev/zero")}) {
    EventStore s(p);
    SetStore(&s);
    t.dialogs().Clear();
    EXPECT_FALSE(LoadEvent(1)) << p;
    EXPECT_EQ(t.dialogs().Texts(), std::vector<std::string>{"Error 75 (Path/File access error: " + p.string() +
                                                            " is not a regular file (a folder, a device or a pipe)) "
                                                            "in procedure LoadEvent of Module modEvents"});
    int slots = 0;
    std::vector<int> damaged;
    EXPECT_THROW(s.ReadAllRecords(slots, damaged), MarvoltError) << p;
    EXPECT_THROW(s.FindFreeSlot(), MarvoltError) << p;
    // The save is not tried on /dev/zero.
    if (p != "/dev/zero") {
      Events(1) = SimpleEvent(1, "Nowhere");
      EXPECT_FALSE(BackupEvent(1)) << p;
      EXPECT_FALSE(fs::exists(s.journalFile())) << "no journal for a file that cannot be written";
    }
    SetStore(&t.events());
  }
  // The FIFO and the folder are left as they were: nothing replaced or wrote into them.
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_empty(folder));
}

// A journal beside the events file is applied when the store next reads; one with a bad trailing
// hash is discarded. Either way the journal is removed.
TEST_F(HomeTest, AnIncompleteJournalIsIgnoredAndACompleteOneReplayed) {
  Events(1) = SimpleEvent(1, "Old");
  ASSERT_TRUE(BackupEvent(1));
  std::string oldImage = t.events().ReadSlotImage(1);
  EventRecord updated = SimpleEvent(1, "New");
  std::string newImage = EncodeEventRecord(updated);

  // Build a journal by saving into a scratch store, then copy it beside the real file.
  fs::path scratch = t.home() / "scratch" / "KVEvents.dat";
  fs::create_directories(scratch.parent_path());
  EventStore other(scratch);
  // Write the journal only: the store writes it first; we recreate the same bytes by hand.
  std::string journal = "MVJ1";
  // Two little-endian 4-byte fields follow the tag, then one full slot image.
  journal += std::string("\x01\x00\x00\x00", 4);
  journal += std::string("\x01\x00\x00\x00", 4);
  journal += newImage;
  // The check value is a 64-bit hash that folds in each byte with XOR and then multiplies; it
  // covers every byte before it, the tag included.
  uint64_t h = 1469598103934665603ULL;
  for (char c : journal) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  // The hash is appended in host byte order, straight from memory.
  std::string complete = journal + std::string(reinterpret_cast<const char*>(&h), 8);

  // Cutting 100 bytes removes the hash and part of the image, so the journal cannot verify and
  // slot 1 must keep its old bytes.
  WriteFileAtomic(t.events().journalFile(), complete.substr(0, complete.size() - 100));
  EXPECT_EQ(t.events().ReadSlotImage(1), oldImage);
  EXPECT_FALSE(fs::exists(t.events().journalFile()));

  // A complete journal is replayed on the next read, replacing slot 1 with the new image.
  WriteFileAtomic(t.events().journalFile(), complete);
  EXPECT_EQ(t.events().ReadSlotImage(1), newImage);
  EXPECT_FALSE(fs::exists(t.events().journalFile()));
}

// Saves that are killed at any moment leave every slot wholly old or wholly new.
TEST_F(HomeTest, KilledSavesNeverLeaveAHalfWrittenSlot) {
  // Two versions of a control event with three components (four slots saved together).
  auto version = [](int v) {
    // Every traveller score depends on the version and the board, so images of the two versions
    // differ throughout each section slot.
    std::vector<EventRecord> recs;
    for (int n = 1; n <= 3; ++n) {
      EventRecord r = SimpleEvent(n, "Section " + std::to_string(n) + " v" + std::to_string(v));
      for (int b = 1; b <= 50; ++b)
        for (int row = 1; row <= 25; ++row) r.Travellers[b][row].Score = static_cast<int16_t>(v * 100 + b);
      recs.push_back(r);
    }
    EventRecord c;
    c.EventKind = kKindMultiSection;
    c.EventName = "Control v" + std::to_string(v);
    c.ComponentCount = 3;
    for (int i = 1; i <= 3; ++i) c.Components[i] = static_cast<int16_t>(i);
    c.SessionCount = 1;
    recs.push_back(c);
    return recs;
  };
  // Puts a version's four records into Events(1..4), the way the screens would before a save.
  auto install = [&](const std::vector<EventRecord>& recs) {
    for (int n = 1; n <= 4; ++n) Events(n) = recs[static_cast<std::size_t>(n - 1)];
  };
  // Indexed [version][slot]; index 0 of each row is left unused so that slot numbers index
  // directly.
  std::string images[2][5];
  for (int v = 0; v < 2; ++v) {
    auto recs = version(v);
    for (int n = 1; n <= 4; ++n) {
      EventRecord r = recs[static_cast<std::size_t>(n - 1)];
      // Saved slots carry their own EventNo, so the expected images set it too.
      r.EventNo = static_cast<int16_t>(n);
      images[v][n] = EncodeEventRecord(r);
    }
  }
  // The control event is opened from the file: a save writes back only the components it read.
  t.events().WriteSlots({{1, images[0][1]}, {2, images[0][2]}, {3, images[0][3]}, {4, images[0][4]}});
  // The control must be loaded from the file, so that its save also writes its three components.
  ASSERT_TRUE(LoadEvent(4));

  // A fixed seed repeats the same kill delays on every run.
  std::mt19937 rng(12345);
  for (int round = 0; round < 25; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child starts with version 1 because the file holds version 0, so its first save already
    // changes every slot.
    if (child == 0) {
      // Alternate between the two versions as fast as possible until killed.
      for (int i = 0;; ++i) {
        // The return value is ignored here; the child only stops when it is killed.
        install(version(i % 2 == 0 ? 1 : 0));
        BackupEvent(4);
      }
    }
    ::usleep(std::uniform_int_distribution<int>(1000, 60000)(rng));
    ::kill(child, SIGKILL);
    // Reaping the child before reopening means no write from it can still be running.
    int status = 0;
    ::waitpid(child, &status, 0);

    // A new store on the same path reads only what is on disk, replaying any complete journal the
    // killed save left.
    EventStore reopened(t.events().file());
    for (int n = 1; n <= 4; ++n) {
      std::string image = reopened.ReadSlotImage(n);
      // Any mix of old and new slots passes; only a slot matching neither version fails.
      bool oldOrNew = image == images[0][n] || image == images[1][n];
      ASSERT_TRUE(oldOrNew) << "slot " << n << " is half-written after round " << round;
      EXPECT_NO_THROW(reopened.ReadSlot(n));
    }
    // Reading the slots must consume any journal the kill left behind.
    EXPECT_FALSE(fs::exists(reopened.journalFile()));
  }
}

// RunCli returns the exit code: 0 on success, 1 when a value or field is refused, and 2 for a bad
// or missing slot number.
TEST_F(HomeTest, CommandLineShowSetAndFree) {
  std::string out;
  // One set command can change many fields, including array elements and negative integer and
  // single values.
  EXPECT_EQ(test::RunCli(t, "event set 3 EventName='Tuesday Individual' 'Seating(2,1,3)=7' "
                            "'Travellers(4,2).Score=-620' EventKind=3 OneWinnerOverride=True 'PlayerAdjust(5)=-1.25'",
                         out),
            0)
      << out;
  EXPECT_EQ(test::RunCli(t, "event show 3", out), 0);
  // Only non-blank fields are printed, in the order of their offsets in the record. EventNo=3
  // appears because saving stores the slot number.
  EXPECT_EQ(out,
            "PlayerAdjust(5)=-1.25\n"
            "Travellers(4,2).Score=-620\n"
            "EventName=Tuesday Individual\n"
            "EventNo=3\n"
            "Seating(2,1,3)=7\n"
            "EventKind=3\n"
            "OneWinnerOverride=True\n");
  // A bad value changes nothing and is reported.
  EXPECT_EQ(test::RunCli(t, "event set 3 EventName=Changed 'Seating(1,1,1)=300'", out), 1);
  // One bad value refuses the whole command, so EventName=Changed in the same command must not be
  // applied.
  EXPECT_NE(out.find("Seating(1,1,1) takes a whole number from 0 to 255"), std::string::npos);
  EXPECT_EQ(test::RunCli(t, "event set 3 NoSuchField=1", out), 1);
  // TableCount=30 is also refused as out of range, and it changes nothing either.
  EXPECT_EQ(test::RunCli(t, "event set 3 TableCount=30", out), 1);
  EXPECT_EQ(test::RunCli(t, "event show 3", out), 0);
  EXPECT_NE(out.find("EventName=Tuesday Individual"), std::string::npos);
  // After freeing, the slot decodes to a blank record, so show prints nothing yet still succeeds.
  EXPECT_EQ(test::RunCli(t, "event free 3", out), 0);
  EXPECT_EQ(test::RunCli(t, "event show 3", out), 0);
  EXPECT_EQ(out, "");
  // 251 is outside the slots 1..250, and a missing number is a usage error; both give exit code 2.
  EXPECT_EQ(test::RunCli(t, "event show 251", out), 2);
  EXPECT_EQ(test::RunCli(t, "event show", out), 2);
}

}  // namespace
}  // namespace marvolt
