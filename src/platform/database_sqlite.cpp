/*
 * Wraps an SQLite connection as Database, DbRow and Transaction, turning every SQLite failure into
 * a MarvoltError with the terminal software's numbers. Statement prepares and binds one statement.
 * Execute and Query step it, and Query copies every column into an owned DbRow, so rows outlive
 * the statement. All failing result codes pass through Fail, which separates locks, constraint
 * refusals, missing names and everything else. FieldSql turns each DbKind into a column with a
 * CHECK named "<table>.<field>", and DoesNotFit reads that name back from SQLite's message.
 */
#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/database.h"
#include "platform/errors.h"
#include "platform/numbers.h"

namespace marvolt {

namespace {

// The handle is stored as void* in the class, so every SQLite call casts it back through here.
sqlite3* H(void* p) { return static_cast<sqlite3*>(p); }

std::string LockText(int number) {
  return number == ErrCouldNotLock ? "Couldn't lock file" : "Couldn't update; currently locked";
}

// Compares byte by byte with std::tolower, so "Section" matches "SECTION". Names of different byte
// lengths never match.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k]))) return false;
  return true;
}

// "CHECK constraint failed: Tables.Section", "NOT NULL constraint failed: Tables.Section",
// "cannot store TEXT value in INTEGER column Tables.Section": the last word names table and field
// (our CHECKs are named so).
std::string DoesNotFit(const std::string& message) {
  // Takes the text after the last space or colon. Example: "CHECK constraint failed:
  // Tables.Section" gives "Tables.Section", which becomes "value does not fit field Section of
  // table Tables".
  std::size_t start = message.find_last_of(" :");
  std::string last = start == std::string::npos ? message : message.substr(start + 1);
  std::size_t dot = last.find('.');
  // With no usable dot, as in "NOT NULL constraint failed: x", the whole message is kept.
  if (dot == std::string::npos || dot == 0 || dot + 1 == last.size()) return "value does not fit: " + message;
  return "value does not fit field " + last.substr(dot + 1) + " of table " + last.substr(0, dot);
}

// Turns the database's result code into the error a director can act on: a lock is not damage.
[[noreturn]] void Fail(sqlite3* db, int rc, const std::string& what, bool opening = false) {
  const std::string msg = db ? sqlite3_errmsg(db) : "no database";
  // Extended result codes are switched on in OpenWith, so the low byte is masked off to get the
  // primary code; SQLITE_BUSY_SNAPSHOT, for instance, still counts as busy.
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      // A lock met while opening reports 3050; any later lock reports 3260.
      throw MarvoltError(opening ? ErrCouldNotLock : ErrLocked, LockText(opening ? ErrCouldNotLock : ErrLocked) + ": " + msg);
    case SQLITE_CONSTRAINT: throw MarvoltError(ErrOverflow, DoesNotFit(msg));
    case SQLITE_READONLY: throw MarvoltError(ErrPermissionDenied, what + ": " + msg);
    default: break;
  }
  // SQLite has no separate code for an unknown name, so these message texts are the only sign of
  // it.
  if (msg.rfind("no such column", 0) == 0 || msg.rfind("no such table", 0) == 0 || msg.find("has no column named") != std::string::npos)
    throw MarvoltError(ErrItemNotFound, "Item not found in this collection: " + msg);
  throw MarvoltError(ErrDamagedFile, what + ": " + msg);
}

struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const std::string& sql, const std::vector<DbValue>& params) {
    // SQLite numbers parameters from 1, hence i starts at 1 and follows the order of params.
    int prc = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
    if (prc != SQLITE_OK) Fail(db, prc, "Database statement refused");
    int i = 1;
    for (const auto& p : params) {
      int rc = SQLITE_OK;
      if (std::holds_alternative<std::monostate>(p)) rc = sqlite3_bind_null(s, i);
      else if (auto* n = std::get_if<long long>(&p)) rc = sqlite3_bind_int64(s, i, *n);
      else if (auto* d = std::get_if<double>(&p)) rc = sqlite3_bind_double(s, i, *d);
      else {
        const auto& t = std::get<std::string>(p);
        // SQLITE_TRANSIENT makes SQLite copy the text, so params may be destroyed before the
        // statement steps.
        rc = sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      }
      if (rc != SQLITE_OK) Fail(db, rc, "Database parameter refused");
      ++i;
    }
  }
  // Finalizes on every exit from Execute or Query, including when Fail throws during stepping.
  ~Statement() { sqlite3_finalize(s); }
};

// The SQLite form of one field. The CHECKs are named "<table>.<field>", so a refusal names the
// field it concerns.
std::string FieldSql(const std::string& table, const DbField& f) {
  const std::string q = QuoteName(f.name);
  const std::string check = " CONSTRAINT " + QuoteName(table + "." + f.name) + " CHECK (";
  switch (f.kind) {
    // AUTOINCREMENT keeps SQLite from reusing the number of a deleted last row.
    case DbKind::Counter: return q + " INTEGER PRIMARY KEY AUTOINCREMENT";
    case DbKind::Long: return q + " INTEGER" + check + q + " BETWEEN -2147483648 AND 2147483647)";
    // Example: 40000 fails this CHECK and surfaces as 6 through DoesNotFit. A NULL value makes the
    // CHECK NULL, which SQLite lets pass.
    case DbKind::Integer: return q + " INTEGER" + check + q + " BETWEEN -32768 AND 32767)";
    case DbKind::Real: return q + " REAL";
    case DbKind::YesNo: return q + " INTEGER NOT NULL DEFAULT 0" + check + q + " IN (0, 1))";
    case DbKind::Date:
      // GLOB requires a leading "yyyy-mm-dd", and datetime() rejects impossible dates such as
      // month 13.
      return q + " TEXT" + check + q + " IS NULL OR (" + q + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND datetime(" +
             q + ") IS NOT NULL))";
    case DbKind::Text: {
      // NOCASE makes comparisons and lookups on text fields ignore ASCII case.
      std::string sql = q + " TEXT COLLATE NOCASE";
      sql += check + "length(" + q + ") <= " + std::to_string(f.size);
      if (!f.emptyAllowed) sql += " AND length(" + q + ") >= 1";
      return sql + ")";
    }
  }
  return q;
}

}  // namespace

std::string QuoteName(const std::string& name) {
  // Length is counted in bytes.
  if (name.empty() || name.size() > 64) throw MarvoltError(ErrBadFileName, "Not a table or field name: " + name);
  std::string out = "\"";
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      throw MarvoltError(ErrBadFileName, "Not a table or field name: " + name);
    out += c;
    // Example: a"b is written as "a""b".
    if (c == '"') out += '"';
  }
  return out + "\"";
}

bool IsSQLiteFile(const std::filesystem::path& file) {
  char head[16] = {};
  std::ifstream in(file, std::ios::binary);
  // The literal is 15 characters plus its terminating NUL, exactly the 16-byte SQLite header. A
  // file shorter than 16 bytes or an unreadable file fails the read and gives false.
  return in.read(head, sizeof head) && std::memcmp(head, "SQLite format 3", 16) == 0;
}

bool IsLockError(const std::exception& e) {
  auto* m = dynamic_cast<const MarvoltError*>(&e);
  return m && (m->number() == ErrLocked || m->number() == ErrCouldNotLock);
}

// The first field whose name matches wins. The loop stops at the shorter of names and values.
const DbValue* DbRow::Find(const std::string& field) const {
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
    if (SameName(names[i], field)) return &values[i];
  return nullptr;
}

std::string DbRow::Text(const std::string& field) const {
  const DbValue* v = Find(field);
  if (!v) throw MarvoltError(ErrItemNotFound, "No field " + field);
  if (auto* n = std::get_if<long long>(v)) return std::to_string(*n);
  // std::to_string prints six decimals, so 2.5 reads as "2.500000".
  if (auto* d = std::get_if<double>(v)) return std::to_string(*d);
  if (auto* t = std::get_if<std::string>(v)) return *t;
  return "";
}

long long DbRow::Number(const std::string& field) const {
  const DbValue* v = Find(field);
  if (!v) throw MarvoltError(ErrItemNotFound, "No field " + field);
  if (auto* n = std::get_if<long long>(v)) return *n;
  if (auto* d = std::get_if<double>(v)) {
    // Only a finite, whole double within long long range converts: 3.0 gives 3, while 3.5 falls
    // through to the throw.
    if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18) return static_cast<long long>(*d);
  } else if (auto* t = std::get_if<std::string>(v)) {
    long long n = 0;
    // Empty or blank text counts as 0, like NULL.
    if (t->find_first_not_of(" \t") == std::string::npos) return 0;
    if (ParseWholeNumber(*t, n)) return n;
  } else {
    return 0;
  }
  throw MarvoltError(ErrTypeMismatch, "Field " + field + " holds \"" + Text(field) + "\", not a number");
}

bool DbRow::IsNull(const std::string& field) const {
  const DbValue* v = Find(field);
  return !v || std::holds_alternative<std::monostate>(*v);
}

Database::Database(void* handle, std::filesystem::path file) : db_(handle), file_(std::move(file)) {}

// Each Database is the sole owner of its handle.
Database::~Database() { sqlite3_close(H(db_)); }

std::unique_ptr<Database> Database::OpenWith(const std::filesystem::path& file, int flags, int busyMs) {
  sqlite3* db = nullptr;
  // A failed open can still hand back a handle that carries the message, so it is read, then
  // closed.
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    throw MarvoltError(ErrPathFileAccess, "Cannot open database " + file.string() + ": " + msg);
  }
  // The control software may hold the file: wait a little rather than fail at once.
  sqlite3_busy_timeout(db, busyMs);
  // A file from outside must not be able to make its own schema do harm.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Every name we write is double-quoted; without this SQLite would read a quoted name it does not
  // know as a text, so a misspelt field would quietly yield its own name instead of failing.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // From here on every result code is extended, which is why callers mask with 0xff.
  sqlite3_extended_result_codes(db, 1);
  // Reading the schema proves the file is a database at all (or shows the other program's lock).
  int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // Closes the handle however this branch exits, including through Fail.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> guard(db, sqlite3_close);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) Fail(db, rc, "", true);
    throw MarvoltError(ErrDamagedFile, "Not a database: " + file.string() + ": " + sqlite3_errmsg(db));
  }
  return std::unique_ptr<Database>(new Database(db, file));
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, bool create, int busyMs) {
  std::error_code ec;
  // An error while checking existence also counts as a missing file, since exists then returns
  // false.
  if (!create && !std::filesystem::exists(file, ec)) throw MarvoltError(ErrFileNotFound, "File not found: " + file.string());
  return OpenWith(file, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), busyMs);
}

std::unique_ptr<Database> Database::OpenReadOnly(const std::filesystem::path& file, int busyMs) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) throw MarvoltError(ErrFileNotFound, "File not found: " + file.string());
  return OpenWith(file, SQLITE_OPEN_READONLY, busyMs);
}

void Database::CreateTable(const std::string& table, const std::vector<DbField>& fields, bool strict) {
  std::string sql = "CREATE TABLE " + QuoteName(table) + " (";
  for (std::size_t i = 0; i < fields.size(); ++i) sql += (i ? ", " : "") + FieldSql(table, fields[i]);
  // STRICT makes SQLite refuse a value of the wrong type instead of storing it as given.
  Execute(sql + (strict ? ") STRICT" : ")"));
}

void Database::AddField(const std::string& table, const DbField& field) {
  Execute("ALTER TABLE " + QuoteName(table) + " ADD COLUMN " + FieldSql(table, field));
}

bool Database::TableExists(const std::string& table) {
  // lower() on both sides matches the table name regardless of ASCII case, like SameName.
  return !Query("SELECT name FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)", {table}).empty();
}

std::vector<std::string> Database::FieldNames(const std::string& table) {
  std::vector<std::string> out;
  // The table name is bound as a parameter. An unknown table yields no rows, hence the empty
  // vector.
  for (const auto& row : Query("SELECT name FROM pragma_table_info(?)", {table})) out.push_back(row.Text("name"));
  return out;
}

bool Database::FieldExists(const std::string& table, const std::string& field) {
  for (const auto& name : FieldNames(table))
    if (SameName(name, field)) return true;
  return false;
}

long long Database::Execute(const std::string& sql, const std::vector<DbValue>& params) {
  Statement st(H(db_), sql, params);
  int rc;
  // Any rows a statement returns are stepped past and dropped.
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) Fail(H(db_), rc, "Database statement failed");
  // For statements other than INSERT, UPDATE or DELETE, SQLite reports the count from the last
  // such statement on this connection.
  return sqlite3_changes64(H(db_));
}

std::vector<DbRow> Database::Query(const std::string& sql, const std::vector<DbValue>& params) {
  Statement st(H(db_), sql, params);
  std::vector<DbRow> rows;
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    DbRow row;
    int n = sqlite3_column_count(st.s);
    for (int i = 0; i < n; ++i) {
      // Names are copied into every row, so DbRow lookups work on each row alone.
      row.names.emplace_back(sqlite3_column_name(st.s, i));
      switch (sqlite3_column_type(st.s, i)) {
        case SQLITE_INTEGER: row.values.emplace_back(static_cast<long long>(sqlite3_column_int64(st.s, i))); break;
        case SQLITE_FLOAT: row.values.emplace_back(sqlite3_column_double(st.s, i)); break;
        case SQLITE_NULL: row.values.emplace_back(std::monostate{}); break;
        default: {
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.s, i));
          // The length is taken from sqlite3_column_bytes, so text with embedded NULs keeps all
          // its bytes. BLOBs are read as text too.
          row.values.emplace_back(std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st.s, i))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) Fail(H(db_), rc, "Database query failed");
  return rows;
}

void Database::BackupTo(const std::filesystem::path& target) {
  std::error_code ec;
  // An error while checking is treated like an existing target, so an older backup is never
  // overwritten.
  if (std::filesystem::exists(target, ec) || ec)
    throw MarvoltError(ErrFileAlreadyOpen, "Backup not made, the file already exists: " + target.string());
  sqlite3* out = nullptr;
  int rc = sqlite3_open_v2(target.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(out, kCommandBusyMs);
    sqlite3_backup* b = sqlite3_backup_init(out, "main", H(db_), "main");
    if (!b) {
      // A failed init records its error on the target handle, not the source.
      rc = sqlite3_errcode(out);
    } else {
      // A lock held by the other program is waited for a few times, then reported as a lock.
      for (int tries = 0; tries < 30; ++tries) {
        // -1 copies every page in one step. Up to 30 tries 100 ms apart give about three seconds
        // of waiting on a lock.
        rc = sqlite3_backup_step(b, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        sqlite3_sleep(100);
      }
      sqlite3_backup_finish(b);
      // SQLITE_DONE means every page was copied.
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK) {
    std::string msg = out ? sqlite3_errmsg(out) : "cannot open";
    sqlite3_close(out);
    // Removes the partly written target, so a failed backup leaves no file that looks like a
    // backup.
    std::filesystem::remove(target, ec);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
      throw MarvoltError(ErrCouldNotLock, LockText(ErrCouldNotLock) + ": " + file_.string());
    throw MarvoltError(ErrPathFileAccess, "Backup to " + target.string() + " failed: " + msg);
  }
  sqlite3_close(out);
}

// Throws 3260 at once when the other program holds the write lock, because IMMEDIATE takes it
// here.
Transaction::Transaction(Database& db) : db_(db) { db_.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  // Uses sqlite3_exec rather than Execute, so a failing rollback cannot throw out of a destructor.
  if (open_) sqlite3_exec(H(db_.db_), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
  // If COMMIT throws, for example on a lock, open_ stays true and the destructor rolls back.
  db_.Execute("COMMIT");
  open_ = false;
}

}  // namespace marvolt
