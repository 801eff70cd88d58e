/*
 * Exercises the settings store through its global helpers (WriteSetting, ReadSetting and the typed
 * readers), through SettingsStore objects built directly, and through the ini reader and writer.
 * It also covers the transfer save and retrieve flows, the reset, the data-file checks at start-up
 * and the command line. Most tests run on the HomeTest fixture. It gives each test a data home
 * whose store the global helpers use, and a dialogs object that supplies scripted answers and
 * records every message box and file dialog shown. Tests that switch to another store with
 * SetSettingsStore switch back before they end, so later calls in the fixture see its store again.
 * A second namespace block checks that each default in the table has the form its key declares.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/environment.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/secrets.h"
#include "platform/text.h"
#include "settings/SettingsTable.h"
#include "settings/modSettings.h"
#include "settings/modSettingsTransfer.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

// Path of the file behind the fixture's store; tests copy fixtures over it or read its raw bytes.
fs::path SettingsFile(test::TestHome& t) { return t.settings().file(); }

// Lookups ignore case in app, section and key alike. Two writes that differ only in case land on
// one entry, so the later value "/b" wins both before and after the store is reopened from its
// file.
TEST_F(HomeTest, NamesAreComparedWithoutCaseAndSurviveARestart) {
  WriteSetting("KV", "Select Movement", "optClub", "True");
  EXPECT_EQ(ReadSetting("kv", "select movement", "OptClub"), "True");
  WriteSetting("KV", "Masterpoints", "InitDir", "/a");
  WriteSetting("KV", "MasterPoints", "initdir", "/b");  // the same key
  EXPECT_EQ(ReadSetting("KV", "Masterpoints", "InitDir"), "/b");
  t.ReopenSettings();
  EXPECT_EQ(ReadSetting("KV", "SELECT MOVEMENT", "optclub"), "True");
  EXPECT_EQ(ReadSetting("KV", "MasterPoints", "InitDir"), "/b");
}

TEST_F(HomeTest, ValuesWithAwkwardCharactersRoundTrip) {
  // Holds characters an ini line or header could treat as syntax: '=', '|', ']', a backslash, and
  // both LF and CR line breaks. The value, section and key must all come back byte for byte after
  // reopening.
  const std::string odd = "a=b|c]d\\e\nsecond line\r";
  WriteSetting("KV", "Odd|Section]", "Key=1", odd);
  t.ReopenSettings();
  EXPECT_EQ(ReadSetting("KV", "Odd|Section]", "Key=1"), odd);
}

// A key that starts like a comment or a header must still be a key once the file is saved: read
// back as a header, "[" = "]" used to end its section and hide every key after it.
TEST_F(HomeTest, KeysThatLookLikeCommentsOrHeadersSurviveASave) {
  // The directory may not exist yet in a fresh home, so it is created before the fixture is copied
  // in as the settings file.
  fs::create_directories(SettingsFile(t).parent_path());
  fs::copy_file(test::Fixture("fuzz/settings-key-like-a-header.ini"), SettingsFile(t));
  t.ReopenSettings();
  // The fixture holds a key "[" with value "]" under an empty app and section. ASSERT stops the
  // test if it did not load, since every later check depends on it.
  ASSERT_EQ(Settings().Get("", "", "["), "]");
  WriteSetting("KV", "Names", ";Semi", "1");
  WriteSetting("KV", "Names", "[Odd", "value]");
  WriteSetting("KV", "Names", "InitDir", "/srv/club");
  // Reopening reloads from what the writes saved, which is where a key line starting with ';' or
  // '[' could be read as a comment or a header.
  t.ReopenSettings();
  EXPECT_EQ(Settings().Get("", "", "["), "]");
  EXPECT_EQ(ReadSetting("KV", "Names", ";Semi"), "1");
  EXPECT_EQ(ReadSetting("KV", "Names", "[Odd"), "value]");
  EXPECT_EQ(ReadSetting("KV", "Names", "InitDir"), "/srv/club");
}

// Each unwritten key reads as the table's default for its app, section and key; a key found in no
// table reads as the empty string.
TEST_F(HomeTest, DefaultsComeFromTheTableUnlessTheCallerGivesOne) {
  struct Case {
    const char *app, *section, *key, *expected;
  } cases[] = {
      {"QRN", "Members", "chkSetHandicaps", "1"},
      {"QRN", "Printer", "HTMTable", "#FFFFFF"},
      {"QRN", "Printer", "MoveCardColor", "#96F5FF"},
      {"QRN", "Event Details", "Country", "England"},
      {"KV", "Event Details", "MPScale", "FA"},
      {"KV", "MasterPoints", "Prefix", "QP"},
      {"KV", "Printer", "MoveFontSize", "12"},
      {"KV", "Printer", "BoardsOrt", "1"},
      {"KV", "RTBEdit", "MainHeight", "7230"},
      {"KV", "Select Movement", "optStandard", "True"},
      {"KV", "ClubSettings", "AutopoweroffTime", "20"},
      {"QRN", "Members", "StratC", "31"},
      {"QRN", "Email", "Port", "25"},
      {"KV", "No Such Section", "NoSuchKey", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadSetting(c.app, c.section, c.key), c.expected) << c.key;
  // A path default is built from the data home, so it equals the home joined with the file name.
  EXPECT_EQ(ReadSetting("KV", "ChangeData", "UserMovementsFile"), (t.home() / "KVUserMovements.txt").string());
  // The fourth argument is the caller's own default, returned here as "15".
  EXPECT_EQ(ReadSetting("QRN", "Printer", "ScrollWaitS", "15"), "15");
  // The strat defaults depend on the organisation.
  WriteSetting("QRN", "Members", "NBO", "ABF");
  // With NBO set to ABF the StratB default is 0, and with WBU it is 48. The default is therefore
  // chosen at read time from the stored NBO.
  EXPECT_EQ(ReadSetting("QRN", "Members", "StratB"), "0");
  WriteSetting("QRN", "Members", "NBO", "WBU");
  EXPECT_EQ(ReadSetting("QRN", "Members", "StratB"), "48");
}

// Typed readers parse the stored or default text: GradeBandD's default gives 10, LeftMargin's
// gives 0.1 and optStandard's "True" gives true.
TEST_F(HomeTest, TypedReads) {
  EXPECT_EQ(ReadSettingInt("QRN", "Members", "GradeBandD"), 10);
  EXPECT_DOUBLE_EQ(ReadSettingReal("QRN", "Printer", "LeftMargin"), 0.1);
  EXPECT_TRUE(ReadSettingBool("KV", "Select Movement", "optStandard"));
  // Each of these four spellings must read as true.
  for (const char* yes : {"True", "true", "1", "-1"}) {
    WriteSetting("KV", "Select Movement", "optClub", yes);
    EXPECT_TRUE(ReadSettingBool("KV", "Select Movement", "optClub")) << yes;
  }
  WriteSetting("KV", "Select Movement", "optClub", "False");
  EXPECT_FALSE(ReadSettingBool("KV", "Select Movement", "optClub"));
  // An empty value (a retrieve from a file that lacked the key) reads as the default.
  WriteSetting("QRN", "Email", "Port", "");
  EXPECT_EQ(ReadSettingInt("QRN", "Email", "Port"), 25);
  WriteSetting("QRN", "Email", "Port", "twenty-five");
  // Text that is not a number must throw MarvoltError with number 13. FAIL returns from the test
  // if nothing is thrown, so the catch is the only passing path.
  try {
    ReadSettingInt("QRN", "Email", "Port");
    FAIL() << "a non-numeric value must be reported";
  } catch (const MarvoltError& e) {
    EXPECT_EQ(e.number(), 13);
  }
}

TEST_F(HomeTest, FlagsReadAsWhatTheyMean) {
  // A check box (default 1), a check box (default 0) and an option button (default False): a value
  // stored by this program, by an older version or by hand reads as the flag it means.
  struct Case {
    std::string stored;
    bool convertPC, azOrder, optClub;
  } cases[] = {
      {"True", true, true, true},    {"-1", true, true, true},       {"1", true, true, true},
      {"0", false, false, false},    {"False", false, false, false}, {" false ", false, false, false},
      {"", true, false, false},  // nothing stored: the table's default
  };
  // All three keys get the same stored text, so one row checks the reading against three defaults.
  // With "" the check box that defaults to 1 reads true and the other two read false.
  for (const auto& c : cases) {
    WriteSetting("QRN", "Names", "chkConvertPC", c.stored);
    WriteSetting("QRN", "Names", "chkAZOrder", c.stored);
    WriteSetting("KV", "Select Movement", "optClub", c.stored);
    EXPECT_EQ(ReadSettingBool("QRN", "Names", "chkConvertPC"), c.convertPC) << '"' << c.stored << '"';
    EXPECT_EQ(ReadSettingBool("QRN", "Names", "chkAZOrder"), c.azOrder) << '"' << c.stored << '"';
    EXPECT_EQ(ReadSettingBool("KV", "Select Movement", "optClub"), c.optClub) << '"' << c.stored << '"';
    // A caller's default of true changes only the empty case: "0" stays false, while "" becomes
    // true.
    EXPECT_EQ(ReadSettingBool("KV", "Select Movement", "optClub", true), c.stored.empty() || c.optClub)
        << "the caller's default stands in for nothing stored";
  }
  // Text that is no truth value is reported as a bad number is, naming the setting.
  WriteSetting("QRN", "Names", "chkAZOrder", "maybe");
  // Both overloads, with and without a caller's default, must throw for "maybe". ADD_FAILURE
  // rather than FAIL keeps the loop going so both are checked, and the message must contain the
  // key name.
  for (bool withDefault : {false, true}) {
    try {
      withDefault ? ReadSettingBool("QRN", "Names", "chkAZOrder", false) : ReadSettingBool("QRN", "Names", "chkAZOrder");
      ADD_FAILURE() << "a value that is no flag must be reported";
    } catch (const MarvoltError& e) {
      EXPECT_EQ(e.number(), ErrTypeMismatch);
      EXPECT_NE(std::string(e.what()).find("chkAZOrder"), std::string::npos) << e.what();
    }
  }
}

// WriteSettingBool picks the stored spelling from the key's form in the table. Flag keys store
// 1/0, Option keys store True/False, and a key missing from the table stores 1/0. Each write is
// read back both raw and as a bool.
TEST_F(HomeTest, FlagsAreWrittenInTheFormOfTheirKey) {
  struct Case {
    const char *app, *section, *key, *on, *off;
  } cases[] = {
      {"QRN", "Names", "chkConvertPC", "1", "0"},
      {"QRN", "Scoring", "AutoBoard", "1", "0"},
      {"KV", "Club Defaults", "SimpleMPs", "1", "0"},
      {"KV", "Select Movement", "optClub", "True", "False"},
      {"QRN", "Members", "optRank", "True", "False"},
      {"kv", "select movement", "OPTCLUB", "True", "False"},  // the table is searched without case
      {"KV", "Not In The Table", "chkSomething", "1", "0"},
  };
  for (const auto& c : cases) {
    for (bool on : {true, false}) {
      WriteSettingBool(c.app, c.section, c.key, on);
      EXPECT_EQ(ReadSetting(c.app, c.section, c.key), on ? c.on : c.off) << c.key;
      EXPECT_EQ(ReadSettingBool(c.app, c.section, c.key), on) << c.key;
    }
  }
  // Every on/off setting the program reads or writes is a flag or an option in the table.
  const std::pair<const char*, const char*> flags[] = {
      {"QRN|Names", "chkConvertPC"},        {"QRN|Names", "chkAZOrder"},
      {"KV|Names", "chkRound1Lineup"},      {"KV|Names", "chkNBOInput"},
      {"KV|EventList", "chkDateOrder"},     {"KV|Event Details", "SimpleMPs"},
      {"KV|Club Defaults", "SimpleMPs"},    {"KV|MasterPoints", "Stratified"},
      {"QRN|Members", "chkExcNonMembers"},  {"QRN|Members", "chkReportOnly"},
      {"QRN|Members", "chkSetHandicaps"},   {"QRN|Members", "optRank"},
      {"QRN|Members", "optGradeBand"},      {"KV|Select Movement", "optStandard"},
      {"KV|Select Movement", "optClub"},    {"KV|Select Movement", "optStandardClub"},
      {"KV|Select Movement", "chkPrimeSwitch"},
  };
  // Each entry packs app and section into one string, split at the first '|' into the first two
  // arguments of SettingFormOf.
  for (const auto& [where, key] : flags) {
    const std::string w = where;
    const auto bar = w.find('|');
    auto form = SettingFormOf(w.substr(0, bar), w.substr(bar + 1), key);
    EXPECT_TRUE(form == SettingForm::Flag || form == SettingForm::Option) << where << "|" << key;
  }
  // The on/off keys of the Scoring section must be Flags, so they are written as 1/0.
  for (const char* key : {"AutoBoard", "Prompt", "NoTrailZeros", "OmitVulCheck", "NSOrder", "UStyle"})
    EXPECT_EQ(SettingFormOf("QRN", "Scoring", key), SettingForm::Flag) << key;
  EXPECT_EQ(SettingFormOf("QRN", "Email", "Port"), SettingForm::Integer);
  // SettingFormOf gives an empty optional for a key the table lacks; the same key was written as
  // 1/0 above.
  EXPECT_EQ(SettingFormOf("KV", "Not In The Table", "chkSomething"), std::nullopt);
}

// Settings under the "Folder" app are scoped to the data home given to the store. Two stores over
// the same settings file see them only when their home folders match.
TEST_F(HomeTest, FolderSettingsBelongToOneDataHome) {
  WriteSetting("Folder", "Event Details", "ClubName", "Riverside BC");
  FileSecretStore secrets(t.home() / "other-secrets");
  SettingsStore other(SettingsFile(t), &secrets, t.home() / "second-install");
  EXPECT_EQ(other.Get("Folder", "Event Details", "ClubName"), std::nullopt);
  // Changing the case of app, section and key does not reach another home's entries either.
  EXPECT_EQ(other.Get("folder", "event details", "clubname"), std::nullopt);
  SettingsStore same(SettingsFile(t), &secrets, t.home());
  EXPECT_EQ(same.Get("Folder", "Event Details", "ClubName"), "Riverside BC");
  // The same folder typed with a trailing separator ("--home DIR/") is the same installation,
  // and the program-folder defaults do not pick up a doubled separator.
  SettingsStore slash(SettingsFile(t), &secrets, t.home() / "");
  EXPECT_EQ(slash.Get("Folder", "Event Details", "ClubName"), "Riverside BC");
  // The global readers now use the trailing-separator store. Its {home}-based defaults must still
  // equal the home joined with the file name, and the bare home for InitDirE.
  SetSettingsStore(&slash);
  EXPECT_EQ(ReadSetting("KV", "ChangeData", "UserMovementsFile"), (t.home() / "KVUserMovements.txt").string());
  EXPECT_EQ(ReadSetting("KV", "Admin", "InitDirE"), t.home().string());
  // Switch back to the fixture's store so later calls in this fixture see it.
  SetSettingsStore(&t.settings());
}

TEST_F(HomeTest, DataHomesWhoseNamesDifferOnlyInCaseAreTwoInstallations) {
  // Folder names are case-sensitive here: /srv/Club and /srv/club are two folders, and one must
  // never see (or point its events file at) the other's data.
  FileSecretStore secrets(t.home() / "other-secrets");
  const fs::path upper = t.home() / "Club", lower = t.home() / "club";
  {
    // A password kept by an earlier version under the lower-case folder name is still found
    // while that name is not another installation's folder.
    secrets.Set(Lower(upper.string()) + "\x1f" "admin" "\x1f" "clubpassword", "old-pw");
    SettingsStore a(SettingsFile(t), &secrets, upper);
    EXPECT_EQ(a.Get("Folder", "Admin", "ClubPassword"), "old-pw");
    // From here on the password is kept under the exact folder name: a keeps pw-upper even after b
    // sets pw-lower.
    a.Set("Folder", "Admin", "ClubPassword", "pw-upper");
    a.Set("Folder", "Event Details", "ClubName", "Riverside BC");
    a.Set("Folder", "ChangeData", "EventsFile", (upper / "KVEvents.dat").string());
  }
  // Creating both folders makes Club and club two installations for the rest of the test.
  fs::create_directories(upper);
  fs::create_directories(lower);
  {
    SettingsStore b(SettingsFile(t), &secrets, lower);
    // b must see neither the club name nor the events file stored by a, although the two folder
    // names differ only in case.
    EXPECT_EQ(b.Get("Folder", "Event Details", "ClubName"), std::nullopt);
    EXPECT_EQ(b.Get("Folder", "ChangeData", "EventsFile"), std::nullopt);
    b.Set("Folder", "Event Details", "ClubName", "Hillside BC");
    b.Set("Folder", "Admin", "ClubPassword", "pw-lower");
  }
  {
    SettingsStore a(SettingsFile(t), &secrets, upper);
    EXPECT_EQ(a.Get("Folder", "Event Details", "ClubName"), "Riverside BC");
    EXPECT_EQ(a.Get("Folder", "Admin", "ClubPassword"), "pw-upper");
    SettingsStore b(SettingsFile(t), &secrets, lower);
    EXPECT_EQ(b.Get("Folder", "Admin", "ClubPassword"), "pw-lower");
    EXPECT_EQ(b.Get("Folder", "Event Details", "ClubName"), "Hillside BC");
    // DeleteApp on b clears only b's Folder settings; the checks below find a's name and password
    // intact.
    b.DeleteApp("Folder");  // the reset of one installation
  }
  SettingsStore a(SettingsFile(t), &secrets, upper);
  EXPECT_EQ(a.Get("Folder", "Event Details", "ClubName"), "Riverside BC");
  EXPECT_EQ(a.Get("folder", "EVENT DETAILS", "clubname"), "Riverside BC");  // sections and keys still ignore case
  EXPECT_EQ(a.Get("Folder", "Admin", "ClubPassword"), "pw-upper");
}

// Password keys go to the secret store and ordinary keys to the settings file. This is checked by
// searching the file's raw bytes for the marker "s3cret" and for the ordinary value.
TEST_F(HomeTest, PasswordsNeverReachTheSettingsFile) {
  WriteSetting("QRN", "Email", "Password", "s3cret-mail");
  WriteSetting("Folder", "Admin", "ClubPassword", "s3cret-club");
  WriteSetting("Folder", "Event Details", "BridgeWebsCode", "s3cret-bw");
  WriteSetting("QRN", "Email", "UserName", "director");
  // Blanks around a name do not make another one: still the secret, and read back without them.
  WriteSetting("QRN", "Email ", " Password", "s3cret-blank");
  // Blanks are trimmed and case is folded in app, section and key before the secret's name is
  // formed, so this entry reads back under QRN|Bridgemate|Password.
  WriteSetting(" qrn ", "bridgemate", "password ", "s3cret-bm");
  EXPECT_EQ(ReadSetting("QRN", "Email", "Password"), "s3cret-blank");
  EXPECT_EQ(ReadSetting("QRN", "Bridgemate", "Password"), "s3cret-bm");
  // Writing the mail password again means the reopened value to check is s3cret-mail, not
  // s3cret-blank.
  WriteSetting("QRN", "Email", "Password", "s3cret-mail");
  std::string file = ReadFileBytes(SettingsFile(t));
  EXPECT_EQ(file.find("s3cret"), std::string::npos);
  EXPECT_NE(file.find("director"), std::string::npos);
  t.ReopenSettings();
  EXPECT_EQ(ReadSetting("qrn", "email", "password"), "s3cret-mail");
  EXPECT_EQ(ReadSetting("Folder", "Event Details", "BridgeWebsCode"), "s3cret-bw");
  // The secrets file under config/marvolt in the home must be exactly owner read/write (0600), and
  // the settings file must carry no group or other permission bits.
  struct stat st{};
  ASSERT_EQ(::stat((t.home() / "config" / "marvolt" / "secrets").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(SettingsFile(t).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
}

// ResetRegDefaults asks first. On No it changes nothing; on Yes it deletes the KV, QRN and Folder
// entries so reads fall back to the table defaults, and RFCM entries stay.
TEST_F(HomeTest, ResetDeletesOurApplicationsButNotTheControlSoftwares) {
  WriteSetting("KV", "EventList", "chkDateOrder", "1");
  WriteSetting("QRN", "Members", "NBO", "SBU");
  WriteSetting("Folder", "Event Details", "ClubName", "Riverside BC");
  WriteSetting("Folder", "Admin", "ClubPassword", "pw");
  WriteSetting("RFCM", "Settings", "OverrideDBSettings", "No");

  t.dialogs().Answer(Answer::No);
  EXPECT_FALSE(ResetRegDefaults());
  EXPECT_EQ(ReadSetting("KV", "EventList", "chkDateOrder"), "1");

  t.dialogs().Answer(Answer::Yes);
  EXPECT_TRUE(ResetRegDefaults());
  // The confirmation is the last dialog shown, and its default button is No.
  EXPECT_EQ(t.dialogs().shown().back().box.text,
            "Reset Registry Defaults? This can clear 'Invalid 380 Property' and similar issues?");
  EXPECT_EQ(t.dialogs().shown().back().box.defaultButton, Answer::No);
  EXPECT_EQ(ReadSetting("KV", "EventList", "chkDateOrder"), "0");
  // NBO reads its table default after the reset, and the Folder values, password included, read as
  // empty.
  EXPECT_EQ(ReadSetting("QRN", "Members", "NBO"), "Zeltan");
  EXPECT_EQ(ReadSetting("Folder", "Event Details", "ClubName"), "");
  EXPECT_EQ(ReadSetting("Folder", "Admin", "ClubPassword"), "");
  EXPECT_EQ(ReadSetting("QRN", "Event Details", "Country"), "England");
  EXPECT_EQ(ReadSetting("RFCM", "Settings", "OverrideDBSettings"), "No");
  // Deleting an app with nothing stored must not throw.
  DeleteSettings("KV");  // nothing stored: not an error
}

// INIRead and INIWrite work on any ini file. Lookups ignore case and an existing key is changed in
// place. A new key goes at the end of its section, before the blank line, and a new section is
// appended after a blank line. Comments and CRLF endings are kept.
TEST_F(HomeTest, IniReadAndWrite) {
  fs::path ini = t.home() / "x.ini";
  // A missing file reads as empty rather than failing.
  EXPECT_EQ(INIRead("Names", "InitDir", ini), "");  // no file
  WriteFileAtomic(ini, "; kept comment\r\n[Names]\r\nchkAZOrder=1\r\n\r\n[Other]\r\nKeep=yes\r\n");
  EXPECT_EQ(INIRead("names", "CHKAZORDER", ini), "1");
  EXPECT_TRUE(INIWrite("NAMES", "chkAZOrder", "0", ini));
  EXPECT_TRUE(INIWrite("Names", "chkConvertPC", "1", ini));
  EXPECT_TRUE(INIWrite("New Section", "Key", "v", ini));
  EXPECT_EQ(ReadFileBytes(ini),
            "; kept comment\r\n[Names]\r\nchkAZOrder=0\r\nchkConvertPC=1\r\n\r\n[Other]\r\nKeep=yes\r\n\r\n"
            "[New Section]\r\nKey=v\r\n");
  // A 300-character value is written, but only its first 254 characters come back from INIRead.
  std::string longValue(300, 'x');
  EXPECT_TRUE(INIWrite("Names", "Long", longValue, ini));
  EXPECT_EQ(INIRead("Names", "Long", ini), std::string(254, 'x'));
}

// Keys are found as a reader of the file finds them: the first of a name in the first section
// of a name, sections and keys without regard to case, and nothing before the first section. A
// whole transfer file was once read line by line for each of its keys.
TEST(IniDocumentTest, EveryKeyIsFoundAsTheFileHoldsIt) {
  // The input that found the slowness: a saved transfer file, mangled by the fuzzer.
  IniDocument saved = IniDocument::Load(test::Fixture("fuzz/transfer-saved.ini"));
  // The fixture yields 209 transfer values. Each Get below must find its value even when section
  // and key are spelled in another case.
  EXPECT_EQ(ReadTransferValues(saved).size(), 209u);
  EXPECT_EQ(saved.Get("admin", "CLUBEMAILADDRESS"), "support@marvolt.invalid");
  EXPECT_EQ(saved.Get("Members", "GradeBandB"), "4");
  EXPECT_EQ(saved.Get("Printer", "HTMBgd"), "#FFFFFF");
  EXPECT_EQ(saved.Get("Printer", "LeftMargin"), "0.1");
  EXPECT_EQ(saved.Get("Settings", "AutopoweroffTime"), "40");

  // The text covers the lookup rules: a key before any header, blanks around key and value, quotes
  // around a value, the same key in another section, and a second Names section spelled NAMES.
  IniDocument d = IniDocument::Parse(
      "Orphan=0\r\n[Names]\r\n  chkAZOrder = \"1\" \r\n[Other]\r\nchkAZOrder=2\r\n[NAMES]\r\nchkazorder=3\r\nInitDir=/srv\r\n");
  // A key before the first header belongs to no section and is not found, even with an empty
  // section name.
  EXPECT_EQ(d.Get("", "Orphan"), std::nullopt);
  // The first Names section wins: blanks are trimmed and quotes stripped to give 1, not the 3 in
  // the later NAMES section.
  EXPECT_EQ(d.Get("names", "CHKAZORDER"), "1");
  // InitDir exists only in the second NAMES section, so a key missing from the first same-named
  // section is still found in a later one.
  EXPECT_EQ(d.Get("Names", "InitDir"), "/srv");
  EXPECT_EQ(d.Get("Other", "chkAZOrder"), "2");
  d.Set("Names", "chkAZOrder", "0");  // a change is seen by the next read
  EXPECT_EQ(d.Get("Names", "chkAZOrder"), "0");
  d.Set("Fresh", "Key", "v");
  EXPECT_EQ(d.Get("fresh", "key"), "v");
  // Serialising with Text and parsing the result again keeps the values.
  EXPECT_EQ(IniDocument::Parse(d.Text()).Get("Names", "InitDir"), "/srv");
}

// SaveSettingsTransfer writes Settings.ini in the home after an OK/Cancel question; answering
// Cancel creates no file.
TEST_F(HomeTest, TransferSaveWritesDefaultsAndLeavesPasswordsOut) {
  WriteSetting("QRN", "Bridgemate", "Password", "terminal-pw");
  WriteSetting("QRN", "Bridgemate", "HostName", "ftp.example.org");
  t.dialogs().Answer(Answer::Cancel);
  EXPECT_FALSE(SaveSettingsTransfer());
  fs::path file = t.home() / "Settings.ini";
  EXPECT_FALSE(fs::exists(file));

  t.dialogs().Answer(Answer::OK);
  EXPECT_TRUE(SaveSettingsTransfer());
  // Three dialogs are expected. texts[0] is the question from the cancelled attempt, texts[1] the
  // repeated question (default Cancel), and texts[2] the result, which starts with the saved path
  // and says passwords are left out.
  auto texts = t.dialogs().Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Save Settings (for transfer onto another PC)?");
  EXPECT_EQ(t.dialogs().shown()[1].box.defaultButton, Answer::Cancel);
  EXPECT_EQ(texts[2].rfind("Settings saved in " + file.string(), 0), 0u);
  EXPECT_NE(texts[2].find("Passwords are not transferred"), std::string::npos);

  // Keys on the transfer list that were never written are saved with their table defaults.
  // chkTRContracts and HomeTableEntry are absent because they are not on the list.
  EXPECT_EQ(INIRead("Members", "chkSetHandicaps", file), "1");
  EXPECT_EQ(INIRead("Printer", "HTMTable", file), "#FFFFFF");
  EXPECT_EQ(INIRead("Bridgemate", "HostName", file), "ftp.example.org");
  EXPECT_EQ(INIRead("Settings", "AutopoweroffTime", file), "20");
  EXPECT_EQ(INIRead("Results", "chkTRContracts", file), "");  // not on the list
  EXPECT_EQ(INIRead("Settings", "HomeTableEntry", file), "");
  std::string text = ReadFileBytes(file);
  // Neither password values nor the password key names may appear in the saved text.
  EXPECT_EQ(text.find("terminal-pw"), std::string::npos);
  EXPECT_EQ(text.find("ClubPassword"), std::string::npos);
  EXPECT_EQ(text.find("BridgeWebsCode"), std::string::npos);
}

// Saves from the fixture's store, then retrieves into a second store with its own settings file,
// secrets and home, standing for a second computer.
TEST_F(HomeTest, TransferToAnotherComputer) {
  WriteSetting("QRN", "Members", "NBO", "SBU");
  WriteSetting("Folder", "Event Details", "ClubName", "Riverside BC");
  WriteSetting("KV", "FormPosition", "Left", "1500");
  WriteSetting("QRN", "Scoring", "UStyle", "1");  // the score screen's "US Style" box
  t.dialogs().Answer(Answer::OK);
  ASSERT_TRUE(SaveSettingsTransfer());
  fs::path moved = t.home() / "KVSettings.ini";
  fs::copy_file(t.home() / "Settings.ini", moved);
  // Drop one key from the file: the other computer keeps its own value for it.
  std::string text = ReadFileBytes(moved);
  // ASSERT because the erase below needs a real position; the saved text holds chkAZOrder=0, its
  // table default.
  auto pos = text.find("chkAZOrder=0\r\n");
  ASSERT_NE(pos, std::string::npos);
  text.erase(pos, std::string("chkAZOrder=0\r\n").size());
  WriteFileAtomic(moved, text);

  // The other computer: its own settings file and data home.
  FileSecretStore secrets(t.home() / "pc2" / "secrets");
  SettingsStore pc2(t.home() / "pc2" / "settings.ini", &secrets, t.home() / "pc2" / "home");
  SetSettingsStore(&pc2);
  WriteSetting("QRN", "Names", "chkAZOrder", "1");
  t.dialogs().Clear();
  // The script answers OK to the question and picks the edited file in the file dialog.
  t.dialogs().Answer(Answer::OK).FileAnswer(moved);
  int refreshed = 0;
  // The callback gets the context pointer and runs once after a successful retrieve, counting into
  // refreshed.
  EXPECT_TRUE(RetrieveSettingsTransfer([](void* c) { ++*static_cast<int*>(c); }, &refreshed));
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(t.dialogs().Texts(), (std::vector<std::string>{"Retrieve Defaults (for transfer from another PC)?",
                                                           "Defaults retrieved from " + moved.string()}));
  // The file dialog offers an ini filter and the default name KVSettings.ini.
  EXPECT_EQ(t.dialogs().shown()[1].file.filter, "Ini Files (*.ini)");
  EXPECT_EQ(t.dialogs().shown()[1].file.fileName, "KVSettings.ini");
  EXPECT_EQ(ReadSetting("QRN", "Members", "NBO"), "SBU");
  // Folder-scoped values are retrieved too and are read through the second store, which has its
  // own home.
  EXPECT_EQ(ReadSetting("Folder", "Event Details", "ClubName"), "Riverside BC");
  EXPECT_EQ(ReadSetting("KV", "FormPosition", "Left"), "1500");
  EXPECT_EQ(ReadSetting("QRN", "Names", "chkAZOrder"), "1");
  EXPECT_EQ(ReadSetting("QRN", "Scoring", "UStyle"), "1");
  // Switch back to the fixture's store so later calls use it.
  SetSettingsStore(&t.settings());
}

// A path that does not exist ends with a message and changes nothing. A nullopt file answer, as
// from cancelling, leaves only the question shown.
TEST_F(HomeTest, RetrieveFromAMissingFileChangesNothing) {
  WriteSetting("QRN", "Members", "NBO", "SBU");
  fs::path missing = t.home() / "nowhere.ini";
  t.dialogs().Answer(Answer::OK).FileAnswer(missing);
  EXPECT_FALSE(RetrieveSettingsTransfer());
  EXPECT_EQ(t.dialogs().Texts().back(), missing.string() + "does not exist");
  EXPECT_EQ(ReadSetting("QRN", "Members", "NBO"), "SBU");
  // Cancelling the file dialog ends silently.
  t.dialogs().Clear();
  t.dialogs().Answer(Answer::OK).FileAnswer(std::nullopt);
  EXPECT_FALSE(RetrieveSettingsTransfer());
  EXPECT_EQ(t.dialogs().Texts().size(), 1u);
}

// A transfer file whose values their settings cannot take is refused whole, saying which: an
// events file that is some other file (the next save would write a slot over it), a number that
// is not one.
TEST_F(HomeTest, RetrieveRefusesValuesTheirSettingsCannotTake) {
  const fs::path notes = t.home() / "notes.txt";
  WriteFileAtomic(notes, "Bring the boards on Tuesday\n");
  const fs::path events = t.home() / "other" / "KVEvents.dat";
  // A file of 65534 zero bytes in a folder of its own is the events file that the fifth case
  // accepts.
  WriteFileAtomic(events, std::string(2 * 32767, '\0'));
  WriteSetting("KV", "Event Details", "Scoring", "2");
  struct Case {
    std::string text, refusal;  // refusal "" : taken
  } cases[] = {
      {"[ChangeData]\r\nEventsFile=" + notes.string() + "\r\n", "[ChangeData] EventsFile=" + notes.string() + ": not an events file"},
      {"[ChangeData]\r\nEventsFile=" + t.home().string() + "\r\n", "[ChangeData] EventsFile=" + t.home().string() + ": not a file"},
      {"[Event Details]\r\nScoring=abc\r\nSimpleMPs=1\r\n", "[Event Details] Scoring=abc: not a whole number"},
      {"[Event Details]\r\nSimpleMPs=yes\r\n", "[Event Details] SimpleMPs=yes: not 0 or 1"},
      {"[ChangeData]\r\nEventsFile=" + events.string() + "\r\n[Event Details]\r\nScoring=1\r\n", ""},
      {"[ChangeData]\r\nEventsFile=" + (t.home() / "new" / "KVEvents.dat").string() + "\r\n", ""},
  };
  const fs::path file = t.home() / "KVSettings.ini";
  // Scoring and EventsFile are recorded before each retrieve so a refusal can be shown to leave
  // both unchanged; accepted cases go on to change them.
  for (const Case& c : cases) {
    WriteFileAtomic(file, c.text);
    const std::string scoring = ReadSetting("KV", "Event Details", "Scoring");
    const std::string eventsFile = ReadSetting("Folder", "ChangeData", "EventsFile");
    t.dialogs().Clear();
    t.dialogs().Answer(Answer::OK).FileAnswer(file);
    if (c.refusal.empty()) {
      EXPECT_TRUE(RetrieveSettingsTransfer()) << c.text;
      continue;
    }
    // The message names the file, then the offending entry as "[Section] Key=value: reason". In
    // the third case Scoring=abc is refused, and the valid SimpleMPs=1 beside it is not taken
    // either.
    EXPECT_FALSE(RetrieveSettingsTransfer()) << c.text;
    EXPECT_EQ(t.dialogs().Texts().back(),
              file.string() + " holds values the settings cannot take; no settings were retrieved:\n" + c.refusal);
    EXPECT_EQ(ReadSetting("KV", "Event Details", "Scoring"), scoring);
    EXPECT_EQ(ReadSetting("Folder", "ChangeData", "EventsFile"), eventsFile);
  }
  // The accepted cases leave Scoring at 1, from the fifth case, and the events file at a path in a
  // folder that did not exist, from the sixth.
  EXPECT_EQ(ReadSetting("KV", "Event Details", "Scoring"), "1");
  EXPECT_EQ(ReadSetting("Folder", "ChangeData", "EventsFile"), (t.home() / "new" / "KVEvents.dat").string());
}

// Files that hold no recognisable settings are refused with a warning icon; the callback never
// runs and the settings file's bytes stay the same.
TEST_F(HomeTest, RetrieveFromAFileThatIsNotASettingsFileChangesNothing) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty.ini", ""},
      {"notes.ini", "Bring the boards on Tuesday\nNBO=WBU\n"},
      {"other-program.ini", "[Window]\r\nLeft=10\r\nTop=20\r\n\r\n[Recent]\r\nFile1=/tmp/a.txt\r\n"},
      {"binary.ini", "\x00\x01KV\xff\xfe[\x00]\x02"s},
  };
  WriteSetting("QRN", "Members", "NBO", "SBU");
  WriteSetting("Folder", "Event Details", "ClubName", "Riverside BC");
  for (const auto& c : cases) {
    fs::path file = t.home() / c.name;
    WriteFileAtomic(file, c.text);
    // A snapshot of the settings file, compared byte for byte after the refusal.
    std::string before = ReadFileBytes(SettingsFile(t));
    t.dialogs().Clear();
    t.dialogs().Answer(Answer::OK).FileAnswer(file);
    int refreshed = 0;
    EXPECT_FALSE(RetrieveSettingsTransfer([](void* r) { ++*static_cast<int*>(r); }, &refreshed)) << c.name;
    EXPECT_EQ(refreshed, 0) << c.name;
    ASSERT_FALSE(t.dialogs().shown().empty());
    const auto& said = t.dialogs().shown().back().box;
    EXPECT_EQ(said.text, file.string() + " is not a settings file: no settings were retrieved") << c.name;
    EXPECT_EQ(said.icon, Icon::Warning) << c.name;
    EXPECT_EQ(ReadFileBytes(SettingsFile(t)), before) << c.name;
    EXPECT_EQ(ReadSetting("QRN", "Members", "NBO"), "SBU") << c.name;
  }
}

// Builds "app|section|key" for each transfer entry; insert returning false means the entry appears
// twice.
TEST_F(HomeTest, TransferListCoversEveryKeyOnce) {
  std::set<std::string> seen;
  for (const auto& k : TransferList()) {
    std::string id = k.app + "|" + k.iniSection + "|" + k.key;
    EXPECT_TRUE(seen.insert(id).second) << "twice: " << id;
    // Every transferred key has a default, so saving on a fresh computer writes a value.
    EXPECT_TRUE(DefaultSetting(k.app, k.iniSection, k.key).has_value()) << id;
  }
}

// With nothing stored, CheckDataFileLocations picks the default events and members files in the
// home and stores the members path, and no dialog is shown. The members file exists afterwards.
TEST_F(HomeTest, DataFileLocationsAtStartUp) {
  DataFileLocations loc = CheckDataFileLocations();
  EXPECT_EQ(loc.eventsFile, t.home() / "KVEvents.dat");
  EXPECT_EQ(loc.membersFile, t.home() / "KVMembers.dat");
  EXPECT_TRUE(fs::exists(loc.membersFile));
  EXPECT_EQ(ReadSetting("Folder", "Members", "MembersFile"), (t.home() / "KVMembers.dat").string());
  EXPECT_TRUE(t.dialogs().Texts().empty());

  // Stored paths to files that are gone are reset to the home defaults. One message is shown for
  // the data files and one for the player database, in that order.
  WriteSetting("Folder", "ChangeData", "EventsFile", "/gone/KVEvents.dat");
  WriteSetting("Folder", "Members", "MembersFile", "/gone/KVMembers.dat");
  loc = CheckDataFileLocations();
  EXPECT_EQ(loc.eventsFile, t.home() / "KVEvents.dat");
  EXPECT_EQ(t.dialogs().Texts(),
            (std::vector<std::string>{
                "Data File /gone/KVEvents.dat no longer exists. \n\nAll Data Files will be reset to their default names in " +
                    t.home().string() + "\nYou can change them by using Change Data Files button (Administration screen)",
                "Player Database /gone/KVMembers.dat no longer exists. \n\nIt will be reset to the default " +
                    (t.home() / "KVMembers.dat").string() +
                    "\nYou can change it using Change Database on Player Database screen"}));
  EXPECT_EQ(ReadSetting("Folder", "ChangeData", "EventsFile"), (t.home() / "KVEvents.dat").string());
}

// RunCli runs one command line against the fixture's home, captures the output in out and returns
// the exit status.
TEST_F(HomeTest, CommandLineSettings) {
  std::string out;
  EXPECT_EQ(test::RunCli(t, "settings get QRN Members chkSetHandicaps", out), 0);
  EXPECT_EQ(out, "1\n");
  EXPECT_EQ(test::RunCli(t, "settings set KV EventList chkDateOrder 1", out), 0);
  EXPECT_EQ(test::RunCli(t, "settings get kv eventlist CHKDATEORDER", out), 0);
  EXPECT_EQ(out, "1\n");
  // A retrieve from a missing file or from a file that is not a settings file exits with 1, after
  // printing the question and the message.
  EXPECT_EQ(test::RunCli(t, "settings retrieve-transfer /nowhere.ini --yes", out), 1);
  EXPECT_EQ(out, "Retrieve Defaults (for transfer from another PC)?\n/nowhere.inidoes not exist\n");
  WriteFileAtomic(t.home() / "notes.ini", "Bring the boards on Tuesday\n");
  EXPECT_EQ(test::RunCli(t, "settings retrieve-transfer " + (t.home() / "notes.ini").string() + " --yes", out), 1);
  EXPECT_EQ(out, "Retrieve Defaults (for transfer from another PC)?\n" + (t.home() / "notes.ini").string() +
                     " is not a settings file: no settings were retrieved\n");
  EXPECT_EQ(test::RunCli(t, "settings save-transfer", out), 3);  // not answered without --yes
  EXPECT_FALSE(fs::exists(t.home() / "Settings.ini"));
  // A get given only an app name exits with 2.
  EXPECT_EQ(test::RunCli(t, "settings get KV", out), 2);
  // With --yes the reset runs, and chkDateOrder reads its default 0 again.
  EXPECT_EQ(test::RunCli(t, "settings reset --yes", out), 0);
  EXPECT_EQ(test::RunCli(t, "settings get KV EventList chkDateOrder", out), 0);
  EXPECT_EQ(out, "0\n");
}

}  // namespace
}  // namespace marvolt

namespace marvolt {
namespace {

// Each table default must parse as the form it declares: Flag as 0 or 1, Option as True or False,
// Integer by stoi, Real by stod, and Folder or Path as empty or starting with {home}.
TEST_F(HomeTest, EveryDefaultHasTheFormOfItsKey) {
  for (const auto& d : SettingsTable()) {
    std::string id = d.app + "|" + d.section + "|" + d.key + "=" + d.value;
    const std::string& v = d.value;
    switch (d.form) {
      case SettingForm::Flag: EXPECT_TRUE(v == "0" || v == "1") << id; break;
      case SettingForm::Option: EXPECT_TRUE(v == "True" || v == "False") << id; break;
      // stoi accepts leading digits and ignores trailing text, so this checks only that the value
      // begins as a number.
      case SettingForm::Integer: EXPECT_NO_THROW((void)std::stoi(v)) << id; break;
      case SettingForm::Real: EXPECT_NO_THROW((void)std::stod(v)) << id; break;
      case SettingForm::Folder:
      case SettingForm::Path: EXPECT_TRUE(v.empty() || v.rfind("{home}", 0) == 0) << id; break;
      case SettingForm::Text: break;
    }
  }
  // Matches app, section and key exactly, with case, unlike the store. A missing key records a
  // failure and returns Text so the test continues.
  auto formOf = [](const char* app, const char* section, const char* key) {
    for (const auto& d : SettingsTable())
      if (d.app == app && d.section == section && d.key == key) return d.form;
    ADD_FAILURE() << key << " is not in the table";
    return SettingForm::Text;
  };
  EXPECT_EQ(formOf("QRN", "Names", "chkConvertPC"), SettingForm::Flag);
  EXPECT_EQ(formOf("KV", "Select Movement", "optStandard"), SettingForm::Option);
  EXPECT_EQ(formOf("KV", "Club Defaults", "Scoring"), SettingForm::Integer);
  EXPECT_EQ(formOf("KV", "Club Defaults", "SimpleMPs"), SettingForm::Flag);
  EXPECT_EQ(formOf("QRN", "Printer", "LeftMargin"), SettingForm::Real);
  EXPECT_EQ(formOf("KV", "ChangeData", "UserMovementsFile"), SettingForm::Path);
  EXPECT_EQ(formOf("QRN", "Members", "InitDirD"), SettingForm::Folder);
  EXPECT_EQ(formOf("KV", "Settings", "BM2PINcode"), SettingForm::Text);
  EXPECT_EQ(formOf("KV", "Settings", "ShowResults"), SettingForm::Integer);
}

}  // namespace
}  // namespace marvolt
