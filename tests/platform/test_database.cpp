// The shared database interface: names that are keywords or hold '/', the refusals of values that
// do not fit their field, transactions, the mapping of the other program's locks, and backups.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/database.h"
#include "platform/errors.h"
#include "support/TestHome.h"

namespace marvolt {
namespace {

namespace fs = std::filesystem;
using test::HomeTest;

// Runs f and returns the number of the MarvoltError it throws, or 0 if it returns normally. Other
// exceptions pass through.
int NumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const MarvoltError& e) {
    return e.number();
  }
  return 0;
}

// Returns what() of any std::exception that f throws, or an empty text if it throws nothing. An
// empty result therefore means success.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Each test works on t.bws in its own fresh home. MakeResults creates a table named by the keyword
// "Table" with a field whose name holds a slash.
class DatabaseTest : public HomeTest {
 protected:
  fs::path file = t.home() / "t.bws";
  std::unique_ptr<Database> db = Database::Open(file, true);
  void MakeResults() {
    // The fourth value lets a text be empty: NS/EW allows "", Contract refuses it. Integer holds
    // 16 bits (32767 fits, 32768 does not) and Long 32 bits.
    db->CreateTable("Table", {{"ID", DbKind::Counter},
                              {"Group", DbKind::Integer},
                              {"NS/EW", DbKind::Text, 2, true},
                              {"Contract", DbKind::Text, 10},
                              {"Number", DbKind::Long},
                              {"DateLog", DbKind::Date},
                              {"Processed", DbKind::YesNo}},
                    true);
  }
};

TEST_F(DatabaseTest, KeywordsAndSlashesAreNamesOfTablesAndFields) {
  MakeResults();
  // Names are double-quoted in the SQL; values are bound to the ? placeholders in order.
  db->Execute("INSERT INTO \"Table\" (\"Group\", \"NS/EW\", Contract) VALUES (?, ?, ?)", {3LL, std::string("NS"), std::string("4S")});
  auto rows = db->Query("SELECT * FROM " + QuoteName("Table"));
  ASSERT_EQ(rows.size(), 1u);
  // Field names in a row are looked up without regard to case.
  EXPECT_EQ(rows[0].Text("ns/ew"), "NS");
  EXPECT_EQ(rows[0].Number("GROUP"), 3);
  // Inserted without Processed: reads as not processed, never NULL.
  EXPECT_FALSE(rows[0].IsNull("processed"));
  EXPECT_EQ(rows[0].Number("Processed"), 0);
  EXPECT_TRUE(rows[0].IsNull("datelog"));
  EXPECT_TRUE(db->FieldExists("table", "ns/ew"));
  EXPECT_EQ(db->FieldNames("Table"), (std::vector<std::string>{"ID", "Group", "NS/EW", "Contract", "Number", "DateLog", "Processed"}));
  // An inner quote is doubled. A newline or an empty name is refused with ErrBadFileName.
  EXPECT_EQ(QuoteName("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(NumberOf([] { QuoteName(std::string("a\nb")); }), ErrBadFileName);
  EXPECT_EQ(NumberOf([] { QuoteName(""); }), ErrBadFileName);
}

// Each case inserts one value into one field. A value that fits gives no message. Any other gives
// ErrOverflow and a message naming the field and the table.
TEST_F(DatabaseTest, ValuesThatDoNotFitTheirFieldAreRefusedNamingTheField) {
  MakeResults();
  struct Case {
    const char* field;
    DbValue value;
    bool fits;
  } cases[] = {
      {"Group", 32767LL, true},
      {"Group", 32768LL, false},
      {"Group", -32769LL, false},
      {"Group", std::string("x"), false},  // the wrong kind
      {"Number", 2147483647LL, true},
      {"Number", 2147483648LL, false},
      {"NS/EW", std::string(""), true},  // empty allowed
      {"NS/EW", std::string("NSE"), false},
      {"Contract", std::string(""), false},  // empty not allowed
      {"Contract", std::string("1234567890"), true},
      {"Contract", std::string("12345678901"), false},
      {"Contract", DbValue{}, true},  // NULL always allowed
      {"DateLog", std::string("2026-03-07 19:30:00"), true},
      {"DateLog", DbValue{}, true},
      {"DateLog", std::string("12"), false},
      {"DateLog", std::string("2026-13-45 00:00:00"), false},
      {"Processed", 1LL, true},
      {"Processed", -1LL, false},
      {"Processed", DbValue{}, false},
  };
  for (const auto& c : cases) {
    std::string sql = "INSERT INTO \"Table\" (" + QuoteName(c.field) + ") VALUES (?)";
    std::string message = MessageOf([&] { db->Execute(sql, {c.value}); });
    if (c.fits) {
      EXPECT_EQ(message, "") << c.field;
    } else {
      // A refused value inserts nothing, so running the insert again to read the number fails the
      // same way.
      EXPECT_EQ(NumberOf([&] { db->Execute(sql, {c.value}); }), ErrOverflow) << c.field;
      EXPECT_EQ(message, std::string("value does not fit field ") + c.field + " of table Table") << c.field;
    }
  }
}

TEST_F(DatabaseTest, NumbersAreReadStrictlyAndNamesWithoutCase) {
  // Builds a row from field names and values directly, with no database. Number refuses "12abc"
  // but accepts " 42 " with its spaces. A NULL reads as 0, and a missing field counts as NULL, yet
  // Text on it throws.
  DbRow row{{"Number", "Other", "Null"}, {std::string("12abc"), std::string(" 42 "), DbValue{}}};
  EXPECT_EQ(NumberOf([&] { row.Number("number"); }), ErrTypeMismatch);
  EXPECT_EQ(row.Number("OTHER"), 42);
  EXPECT_EQ(row.Number("null"), 0);
  EXPECT_TRUE(row.IsNull("NULL"));
  EXPECT_FALSE(row.IsNull("number"));
  EXPECT_TRUE(row.IsNull("missing"));
  EXPECT_EQ(NumberOf([&] { row.Text("missing"); }), ErrItemNotFound);
}

TEST_F(DatabaseTest, AFailedTransactionLeavesNothingBehind) {
  MakeResults();
  {
    // Leaving this block without Commit rolls back, so even the valid "4S" insert disappears.
    Transaction tr(*db);
    db->Execute("INSERT INTO \"Table\" (Contract) VALUES ('4S')");
    EXPECT_EQ(NumberOf([&] { db->Execute("INSERT INTO \"Table\" (Contract) VALUES ('')"); }), ErrOverflow);
    // Left without Commit, as an exception would leave it.
  }
  EXPECT_TRUE(db->Query("SELECT * FROM \"Table\"").empty());
  {
    Transaction tr(*db);
    db->Execute("INSERT INTO \"Table\" (Contract) VALUES ('4S')");
    tr.Commit();
  }
  EXPECT_EQ(db->Query("SELECT * FROM \"Table\"").size(), 1u);
}

TEST_F(DatabaseTest, TheOtherProgramsLockIsALockNotDamage) {
  MakeResults();
  auto other = Database::Open(file);
  auto poll = Database::Open(file, false, 10);
  // The exclusive lock makes poll fail to begin a transaction with ErrLocked, which IsLockError
  // recognises. A fresh open fails with ErrCouldNotLock.
  other->Execute("BEGIN EXCLUSIVE");
  auto t1 = [&] { Transaction tr(*poll); };
  EXPECT_EQ(NumberOf(t1), ErrLocked);
  try {
    t1();
  } catch (const std::exception& e) {
    EXPECT_TRUE(IsLockError(e));
  }
  EXPECT_EQ(NumberOf([&] { Database::Open(file, false, 10); }), ErrCouldNotLock);
  // Releasing the lock lets the item-not-found checks below reach the database.
  other->Execute("ROLLBACK");
  // Unknown fields and tables are "item not found"; a file that is no database is damaged.
  EXPECT_EQ(NumberOf([&] { poll->Query("SELECT * FROM Nowhere"); }), ErrItemNotFound);
  // Names are always quoted, so a quoted unknown field must fail too, never read as a text.
  EXPECT_EQ(NumberOf([&] { poll->Query("SELECT " + QuoteName("Missing") + " FROM \"Table\""); }), ErrItemNotFound);
  EXPECT_EQ(NumberOf([&] { poll->Execute("INSERT INTO \"Table\" (" + QuoteName("Missing") + ") VALUES (1)"); }), ErrItemNotFound);
  fs::path junk = t.home() / "junk.bws";
  { std::ofstream(junk) << "this is not a database file, not at all, not even a little bit"; }
  EXPECT_EQ(NumberOf([&] { Database::Open(junk); }), ErrDamagedFile);
  EXPECT_EQ(NumberOf([&] { Database::Open(t.home() / "missing.bws"); }), ErrFileNotFound);
}

TEST_F(DatabaseTest, ReadOnlyOpeningNeverWrites) {
  MakeResults();
  auto ro = Database::OpenReadOnly(file);
  EXPECT_EQ(ro->Query("SELECT count(*) AS n FROM \"Table\"")[0].Number("n"), 0);
  // Any write through a read-only handle is refused with ErrPermissionDenied.
  EXPECT_EQ(NumberOf([&] { ro->Execute("INSERT INTO \"Table\" (Contract) VALUES ('4S')"); }), ErrPermissionDenied);
  // A file is known by its first bytes, whatever its name.
  EXPECT_TRUE(IsSQLiteFile(file));
  // The file is named like a Jet database and its header is not SQLite's, so it is not taken for
  // one. A missing file gives false.
  fs::path jet = t.home() / "BMPlayerDB.mdb";
  { std::ofstream(jet, std::ios::binary) << std::string("\0\1\0\0Standard Jet DB\0", 20) << std::string(100, 'x'); }
  EXPECT_FALSE(IsSQLiteFile(jet));
  EXPECT_FALSE(IsSQLiteFile(t.home() / "missing.mdb"));
}

TEST_F(DatabaseTest, BackupIsAWholeCopyAndNeverOverwrites) {
  MakeResults();
  db->Execute("INSERT INTO \"Table\" (Contract) VALUES ('3NT')");
  fs::path copy = t.home() / "copy.bws";
  db->BackupTo(copy);
  EXPECT_EQ(Database::Open(copy)->Query("SELECT Contract FROM \"Table\"")[0].Text("Contract"), "3NT");
  db->Execute("INSERT INTO \"Table\" (Contract) VALUES ('4S')");
  // The existing copy is refused with ErrFileAlreadyOpen and keeps its single row. A target in a
  // missing folder fails and creates no folder.
  EXPECT_EQ(NumberOf([&] { db->BackupTo(copy); }), ErrFileAlreadyOpen);
  EXPECT_EQ(Database::Open(copy)->Query("SELECT * FROM \"Table\"").size(), 1u);
  EXPECT_NE(NumberOf([&] { db->BackupTo(t.home() / "no" / "such" / "folder.bws"); }), 0);
  EXPECT_FALSE(fs::exists(t.home() / "no"));
}

}  // namespace
}  // namespace marvolt
