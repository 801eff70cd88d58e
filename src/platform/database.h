#pragma once
// The table-terminal database and the national names file: an embedded database (SQLite) behind
// a small interface. Values from outside always travel as bound parameters, never pasted into
// the statement's text; table and field names are always written through QuoteName.
//
// The file is shared with the terminal control software, which runs as another process. Every
// failure is mapped to an error number a director can act on:
//   3050 / 3260  the other program holds a lock (a lock, not damage: try again later)
//   3265         no such table or field
//   6            a value does not fit its field ("value does not fit field X of table Y")
//   1002         anything else: the file is damaged
// The rollback journal is kept (not WAL), so a plain copy of the file holds every committed row.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace marvolt {

// The error numbers of the terminal software's own engine, which a director may recognise.
inline constexpr int ErrCouldNotLock = 3050;   // "Couldn't lock file"
inline constexpr int ErrLocked = 3260;         // "Couldn't update; currently locked"
inline constexpr int ErrItemNotFound = 3265;   // "Item not found in this collection"

using DbValue = std::variant<std::monostate, long long, double, std::string>;

struct DbRow {
  std::vector<std::string> names;
  std::vector<DbValue> values;
  // Field names are matched without regard to case, as the terminal software spells them freely.
  // The field's value as text ("" for NULL); throws MarvoltError when there is no such field.
  std::string Text(const std::string& field) const;
  // The field's whole number (0 for NULL or ""); throws ErrTypeMismatch for text that is not
  // wholly a number ("12abc").
  long long Number(const std::string& field) const;
  // True for NULL and for a field the row does not have.
  bool IsNull(const std::string& field) const;

 private:
  const DbValue* Find(const std::string& field) const;
};

// The kinds of field the terminal tables use, as the terminal software's own engine knows them.
enum class DbKind {
  Counter,  // 32-bit, given by the database, only ever growing
  Long,     // 32-bit integer
  Integer,  // 16-bit integer
  Text,     // at most `size` characters
  Date,     // date and time, stored as "yyyy-mm-dd hh:mm:ss"
  YesNo,    // 0 or 1, never NULL (a row inserted without it reads as 0)
  Real,
};

struct DbField {
  std::string name;
  DbKind kind = DbKind::Text;
  int size = 255;             // Text only
  bool emptyAllowed = false;  // Text only: whether "" is accepted (NULL always is)
};

// Busy waits: a poll gives up quickly (the next tick tries again), a director's command waits.
inline constexpr int kPollBusyMs = 200;
inline constexpr int kCommandBusyMs = 3000;

class Database {
 public:
  // Opens a database file for reading and writing; create makes a new empty one when it is
  // missing. Throws MarvoltError (53 when the file is missing and create is false).
  static std::unique_ptr<Database> Open(const std::filesystem::path& file, bool create = false,
                                        int busyMs = kCommandBusyMs);
  // Opens for reading only (a file of another program that we must never change).
  static std::unique_ptr<Database> OpenReadOnly(const std::filesystem::path& file, int busyMs = kCommandBusyMs);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // A table with the fields in this order; a value that does not fit its field (too long, out of
  // range, "" where no empty text is allowed) is refused. strict: a value of the wrong kind is
  // refused too (the tables the terminal software shares with us).
  void CreateTable(const std::string& table, const std::vector<DbField>& fields, bool strict = false);
  void AddField(const std::string& table, const DbField& field);
  bool TableExists(const std::string& table);
  bool FieldExists(const std::string& table, const std::string& field);
  // The names of a table's fields in their order (empty when there is no such table).
  std::vector<std::string> FieldNames(const std::string& table);
  // Runs a statement (INSERT, UPDATE, DELETE) with bound parameters ("?"); returns rows changed.
  long long Execute(const std::string& sql, const std::vector<DbValue>& params = {});
  std::vector<DbRow> Query(const std::string& sql, const std::vector<DbValue>& params = {});
  // A whole-file copy through the database's own backup, consistent even while the other
  // program writes. Refuses a target that already exists (an older backup is never overwritten).
  void BackupTo(const std::filesystem::path& target);

 private:
  friend class Transaction;
  explicit Database(void* handle, std::filesystem::path file);
  static std::unique_ptr<Database> OpenWith(const std::filesystem::path& file, int flags, int busyMs);
  void* db_;
  std::filesystem::path file_;
};

// One transaction, begun IMMEDIATE (the write lock is taken at once, so a lock held by the other
// program shows at the start and not half-way). Rolled back when it ends without Commit, also
// when an exception leaves the scope.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool open_ = true;
};

// A table or field name as it is written into a statement: in double quotes, any double quote in
// it doubled. Names that hold control characters, or are empty or longer than 64 bytes, are refused
// (ErrBadFileName): they come from no table of ours.
std::string QuoteName(const std::string& name);

// Whether a file is an SQLite database, from its first bytes (never from its name).
bool IsSQLiteFile(const std::filesystem::path& file);

// Whether an error is the other program's lock (3050, 3260): shown as a lock and retried later.
bool IsLockError(const std::exception& e);

}  // namespace marvolt
