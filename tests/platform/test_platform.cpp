#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

TEST(CodePage, EveryHighControlByteRoundTrips) {
  // 0x80..0x9F are the bytes where Windows-1252 differs from Latin-1.
  const char32_t expected[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  for (int b = 0x80; b <= 0x9F; ++b) {
    std::string byte(1, static_cast<char>(b));
    std::string utf8 = Cp1252ToUtf8(byte);
    // Decode the UTF-8 by hand to check the code point.
    auto u = [&](int i) { return static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]); };
    char32_t cp = utf8.size() == 2 ? ((u(0) & 0x1F) << 6) | (u(1) & 0x3F)
                                   : ((u(0) & 0x0F) << 12) | ((u(1) & 0x3F) << 6) | (u(2) & 0x3F);
    EXPECT_EQ(cp, expected[b - 0x80]) << "byte " << b;
    EXPECT_EQ(Utf8ToCp1252(utf8), byte) << "byte " << b;
  }
}

TEST(CodePage, LatinTextAndUnmappableCharacters) {
  struct Case {
    std::string utf8, bytes;
    bool wellFormed = true;
  } cases[] = {
      {"Plain ASCII 123", "Plain ASCII 123"},
      {"Ren\xC3\xA9\x65 \xC3\x98stergaard", "Ren\xE9" "e \xD8stergaard"},  // é, Ø
      {"\xE2\x82\xAC" "5", "\x80" "5"},                                     // euro sign
      {"\xE4\xB8\xAD", "?"},                                                // a CJK character
      {"\xF0\x9F\x83\x8F!", "?!"},                                          // a four-byte character
      {"bad\xFF" "byte", "bad?byte", false},                                // malformed UTF-8
      {"cut\xC3", "cut?", false},                                           // truncated sequence
      {"Ren\xE9" "e", "Ren?e", false},                                       // Windows-1252, not UTF-8
      {"\x80lone", "?lone", false},                                          // a lone continuation byte
      // Over-long forms, surrogates and code points past U+10FFFF are not UTF-8: read as such they
      // would smuggle a NUL or a plain letter into a record, and a Windows-1252 file holding
      // "\xC0\x80" would be taken for UTF-8.
      {"a\xC0\x80z", "a??z", false},
      {"a\xE0\x80\x80z", "a???z", false},
      {"a\xE0\x81\x81z", "a???z", false},
      {"a\xF0\x80\x80\xAFz", "a????z", false},
      {"a\xED\xA0\x80z", "a???z", false},
      {"a\xF4\x90\x80\x80z", "a????z", false},
      {"a\xF5\x80\x80\x80z", "a????z", false},
      {"\xED\x9F\xBF\xF4\x8F\xBF\xBF", "??", true},                      // the last ones before those
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(IsUtf8(c.utf8), c.wellFormed) << c.utf8;
  }
  for (int b = 0xA0; b <= 0xFF; ++b) {
    std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(byte)), byte);
  }
}

TEST_F(HomeTest, StandardErrorMessageNamesProcedureAndOwner) {
  EXPECT_EQ(StandardErrorMessage(53, "File not found", "LoadEvent", "modEvents", Where::Module),
            "Error 53 (File not found) in procedure LoadEvent of Module modEvents");
  EXPECT_EQ(StandardErrorMessage(13, "Type mismatch", "cmdOK_Click", "frmEventDetails", Where::Form),
            "Error 13 (Type mismatch) in procedure cmdOK_Click of Form frmEventDetails");

  bool ok = Guarded("cmdOK_Click", "frmScores", Where::Form, [] { throw MarvoltError(ErrDiskFull); });
  EXPECT_FALSE(ok);
  ASSERT_EQ(t.dialogs().shown().size(), 1u);
  EXPECT_EQ(t.dialogs().shown()[0].box.text, "Error 61 (Disk full) in procedure cmdOK_Click of Form frmScores");
  EXPECT_EQ(t.dialogs().shown()[0].box.buttons, Buttons::OK);
  EXPECT_EQ(t.dialogs().shown()[0].box.icon, Icon::Critical);
}

TEST(Errors, FileErrorsCarryTheNumbersUsersKnow) {
  struct Case {
    int err, number;
  } cases[] = {{ENOENT, 53}, {ENOSPC, 61}, {EACCES, 70}, {EISDIR, 75}, {ENOTDIR, 76}};
  for (auto c : cases) {
    try {
      ThrowFileError(c.err, "/x");
      FAIL();
    } catch (const std::exception& e) {
      EXPECT_EQ(ErrorNumberOf(e), c.number) << c.err;
    }
  }
  EXPECT_EQ(ErrorNumberOf(std::out_of_range("x")), 9);
  EXPECT_EQ(ErrorNumberOf(std::runtime_error("x")), 1003);
  EXPECT_EQ(ErrorDescriptionOf(std::runtime_error("odd")), "odd");
}

TEST(Dialogs, ScriptedDialogsRecordAndAnswerInOrder) {
  ScriptedDialogs d;
  std::vector<std::string> failures;
  d.onUnexpected = [&](const std::string& w) { failures.push_back(w); };
  SetDialogs(&d);
  d.Answer(Answer::Yes).Answer(Answer::Cancel);
  EXPECT_EQ(MsgBox("Delete it?", Buttons::YesNo), Answer::Yes);
  EXPECT_EQ(MsgBox("Save?", Buttons::OKCancel), Answer::Cancel);
  EXPECT_EQ(MsgBox("Done"), Answer::OK);  // an OK box needs no answer
  EXPECT_TRUE(failures.empty());
  // A question the script did not expect is a failure, answered with its default button.
  EXPECT_EQ(MsgBox("Really?", Buttons::YesNo), Answer::No);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("Really?"), std::string::npos);
  ASSERT_EQ(d.shown().size(), 4u);
  EXPECT_EQ(d.shown()[0].box.defaultButton, Answer::No);      // Yes/No preselects No
  EXPECT_EQ(d.shown()[1].box.defaultButton, Answer::Cancel);  // OK/Cancel preselects Cancel
  EXPECT_EQ(d.shown()[0].box.title, "Marvolt Individual");
  EXPECT_EQ(d.Texts(), (std::vector<std::string>{"Delete it?", "Save?", "Done", "Really?"}));
  SetDialogs(nullptr);
}

TEST(DataHome, ArgumentThenEnvironmentThenXdg) {
  ::setenv("MARVOLT_HOME", "/tmp/from-env", 1);
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
  EXPECT_EQ(ResolveDataHome(std::string("/tmp/from-arg")), fs::path("/tmp/from-arg"));
  EXPECT_EQ(ResolveDataHome(std::nullopt), fs::path("/tmp/from-env"));
  ::setenv("MARVOLT_HOME", "", 1);
  EXPECT_EQ(ResolveDataHome(std::nullopt), fs::path("/tmp/xdg-data/marvolt"));
  ::unsetenv("MARVOLT_HOME");
  ::unsetenv("XDG_DATA_HOME");
}

TEST_F(HomeTest, PrepareDataHomeCopiesOnlyMissingDeliveredFiles) {
  fs::path delivered = t.home() / "delivered";
  fs::create_directories(delivered);
  std::ofstream(delivered / "KVMovements.txt") << "standard";
  std::ofstream(delivered / "KVMoveManual.txt") << "manual";
  fs::path home = t.home() / "newhome";
  fs::create_directories(home);
  std::ofstream(home / "KVMovements.txt") << "the club's own";
  PrepareDataHome(home, delivered);
  EXPECT_EQ(ReadFileBytes(home / "KVMovements.txt"), "the club's own");
  EXPECT_EQ(ReadFileBytes(home / "KVMoveManual.txt"), "manual");
}

TEST_F(HomeTest, ActivityLogLines) {
  BMWriteLog("Event Created");
  t.system().now.second = 5;
  BMWriteLog("Movement Selected");
  fs::path log = t.home() / "Reports" / "BMLog2026-12-13.txt";
  EXPECT_EQ(ActivityLogFile(), log);
  EXPECT_EQ(ReadFileBytes(log), "2026-12-13 19:30:00:  Event Created\r\n2026-12-13 19:30:05:  Movement Selected\r\n");
}

TEST_F(HomeTest, AtomicWriteLeavesTheOldFileWhenItFails) {
  fs::path f = t.home() / "data.txt";
  WriteFileAtomic(f, "old");
  WriteFileAtomic(f, "new", 0600);
  EXPECT_EQ(ReadFileBytes(f), "new");
  struct stat st{};
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A target inside a "folder" that is really a file cannot be written: an error, nothing lost.
  EXPECT_THROW(WriteFileAtomic(f / "inner.txt", "x"), MarvoltError);
  EXPECT_EQ(ReadFileBytes(f), "new");
  for (const auto& e : fs::directory_iterator(t.home()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "temporary file left behind";
}

TEST_F(HomeTest, AFileThatCannotBeReadIsAnErrorNotAnEmptyText) {
  // A folder opens like a file but every read of it fails: it must not pass for an empty file,
  // or a caller that copies it over another file would wipe that file.
  fs::path folder = t.home() / "Moves.txt";
  fs::create_directories(folder);
  EXPECT_THROW(ReadFileBytes(folder), MarvoltError);
  EXPECT_THROW(SetFileLines(folder, false), MarvoltError);
  fs::path target = t.home() / "target.txt";
  WriteFileAtomic(target, "kept");
  EXPECT_THROW(FileMerge(folder, target), MarvoltError);
  EXPECT_EQ(ReadFileBytes(target), "kept");
  try {
    ReadFileBytes(t.home() / "none.txt");
    FAIL();
  } catch (const MarvoltError& e) {
    EXPECT_EQ(e.number(), ErrFileNotFound);
  }
  // Every byte of a file comes back, NULs included.
  const std::string bytes("a\0b\r\n\xFF", 6);
  WriteFileAtomic(target, bytes);
  EXPECT_EQ(ReadFileBytes(target), bytes);
}

// A data-file setting or an import path may name a device, a pipe or a folder: each whole-file
// read refuses it at once, naming it, rather than reading for ever or waiting for a writer.
TEST_F(HomeTest, OnlyRegularFilesAreRead) {
  const fs::path pipe = t.home() / "names.csv", folder = t.home() / "Moves.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directories(folder);
  const fs::path target = t.home() / "target.txt";
  WriteFileAtomic(target, "kept");
  const std::pair<const char*, std::function<void(const fs::path&)>> reads[] = {
      {"ReadFileBytes", [](const fs::path& p) { ReadFileBytes(p); }},
      {"SetFileLines", [](const fs::path& p) { SetFileLines(p, true); }},
      {"FileMerge", [&](const fs::path& p) { FileMerge(p, target); }},
      {"read handle", [](const fs::path& p) { FileHandle(p, FileHandle::Mode::Read); }},
      {"handle if present", [](const fs::path& p) { FileHandle::OpenIfPresent(p); }},
      {"update handle", [](const fs::path& p) { FileHandle(p, FileHandle::Mode::Update); }},
      {"replace handle", [](const fs::path& p) { FileHandle(p, FileHandle::Mode::Replace); }},
  };
  for (const fs::path& p : {pipe, folder, fs::path("/dev/zero")}) {
    for (const auto& [name, read] : reads) {
      try {
        read(p);
        ADD_FAILURE() << name << " read " << p;
      } catch (const MarvoltError& e) {
        EXPECT_EQ(e.number(), ErrPathFileAccess) << name << " " << p;
        EXPECT_EQ(std::string(e.what()),
                  "Path/File access error: " + p.string() + " is not a regular file (a folder, a device or a pipe)");
      }
    }
  }
  EXPECT_EQ(ReadFileBytes(target), "kept");
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(HomeTest, AFileLargerThanItsKindIsRefused) {
  const fs::path f = t.home() / "list.txt", target = t.home() / "target.txt";
  WriteFileAtomic(f, "0123456789\n");
  WriteFileAtomic(target, "kept");
  EXPECT_EQ(ReadFileBytes(f, 11), "0123456789\n");
  EXPECT_EQ(SetFileLines(f, false, 11).front(), "0123456789");
  const std::string tooLarge = "Damaged file: " + f.string() + " is larger than 10 bytes and is not read";
  for (const auto& read : std::vector<std::function<void()>>{[&] { ReadFileBytes(f, 10); },
                                                              [&] { SetFileLines(f, false, 10); },
                                                              [&] { FileMerge(f, target, 10); }}) {
    try {
      read();
      ADD_FAILURE() << "read past its limit";
    } catch (const MarvoltError& e) {
      EXPECT_EQ(e.number(), ErrDamagedFile);
      EXPECT_EQ(std::string(e.what()), tooLarge);
    }
  }
  EXPECT_EQ(ReadFileBytes(target), "kept");
  // Without a limit of its own a read takes at most 64 MB; the size alone refuses a larger file.
  const fs::path huge = t.home() / "huge.txt";
  WriteFileAtomic(huge, "");
  fs::resize_file(huge, (std::uintmax_t{64} << 20) + 1);
  try {
    ReadFileBytes(huge);
    ADD_FAILURE() << "a 64 MB + 1 file was read";
  } catch (const MarvoltError& e) {
    EXPECT_EQ(std::string(e.what()), "Damaged file: " + huge.string() + " is larger than 64 MB and is not read");
  }
}

// The positional reads and writes the events file and its journal are saved through.
TEST_F(HomeTest, AFileHandleReadsAndWritesAtOffsets) {
  const fs::path f = t.home() / "slots.dat";
  try {
    FileHandle missing(f, FileHandle::Mode::Read);
    ADD_FAILURE() << "a missing file opened for reading";
  } catch (const MarvoltError& e) {
    EXPECT_EQ(e.number(), ErrFileNotFound);
  }
  FileHandle absent = FileHandle::OpenIfPresent(f);
  char buf[10] = {};
  EXPECT_FALSE(absent.isOpen());
  EXPECT_EQ(absent.Size(), 0u);
  EXPECT_EQ(absent.ReadAt(0, buf, sizeof buf), 0u);
  EXPECT_FALSE(fs::exists(f));
  {
    FileHandle h(f, FileHandle::Mode::Update);
    h.WriteAt(4, "xy");  // the gap before it reads as zeros
    h.Sync();
    EXPECT_EQ(h.Size(), 6u);
    EXPECT_EQ(h.ReadAt(0, buf, sizeof buf), 6u);  // short where the file ends
    EXPECT_EQ(std::string(buf, 6), std::string("\0\0\0\0xy", 6));
    EXPECT_EQ(h.ReadAt(6, buf, sizeof buf), 0u);
  }
  EXPECT_EQ(FileHandle(f, FileHandle::Mode::Update).Size(), 6u) << "an update never shortens the file";
  FileHandle reader = FileHandle::OpenIfPresent(f);
  EXPECT_THROW(reader.WriteAt(0, "a"), MarvoltError);
  FileHandle moved = std::move(reader);
  EXPECT_TRUE(moved.isOpen());
  EXPECT_EQ(moved.ReadAt(4, buf, 2), 2u);
  EXPECT_EQ(FileHandle(f, FileHandle::Mode::Replace).Size(), 0u);
  EXPECT_EQ(ReadFileBytes(f), "");
}

TEST_F(HomeTest, FileLinesDropCarriageReturnsAndOptionallyQuotes) {
  fs::path f = t.home() / "lines.txt";
  WriteFileAtomic(f, "\"a\",b\r\nc\r\n");
  EXPECT_EQ(SetFileLines(f, true), (std::vector<std::string>{"a,b", "c", ""}));
  EXPECT_EQ(SetFileLines(f, false)[0], "\"a\",b");
  fs::path g = t.home() / "target.txt";
  WriteFileAtomic(g, "12345");
  EXPECT_EQ(FileMerge(f, g), 5u);
  EXPECT_EQ(ReadFileBytes(g), "12345\"a\",b\r\nc\r\n");
}

}  // namespace
}  // namespace marvolt
