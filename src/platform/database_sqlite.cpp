#include <sqlite3.h>

#include <cctype>

#include "platform/database.h"
#include "platform/errors.h"

namespace marvolt {

namespace {

sqlite3* H(void* p) { return static_cast<sqlite3*>(p); }

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw MarvoltError(ErrDamagedFile, what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const std::string& sql, const std::vector<DbValue>& params) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) Fail(db, "Database statement refused");
    int i = 1;
    for (const auto& p : params) {
      int rc = SQLITE_OK;
      if (std::holds_alternative<std::monostate>(p)) rc = sqlite3_bind_null(s, i);
      else if (auto* n = std::get_if<long long>(&p)) rc = sqlite3_bind_int64(s, i, *n);
      else if (auto* d = std::get_if<double>(&p)) rc = sqlite3_bind_double(s, i, *d);
      else {
        const auto& t = std::get<std::string>(p);
        rc = sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
      }
      if (rc != SQLITE_OK) Fail(db, "Database parameter refused");
      ++i;
    }
  }
  ~Statement() { sqlite3_finalize(s); }
};

}  // namespace

bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

static void RequirePlain(const std::string& name) {
  if (!IsPlainName(name)) throw MarvoltError(ErrBadFileName, "Not a plain table or field name: " + name);
}

std::string DbRow::Text(const std::string& field) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].size() != field.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < field.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(names[i][k])) == std::tolower(static_cast<unsigned char>(field[k]));
    if (!same) continue;
    const DbValue& v = values[i];
    if (auto* n = std::get_if<long long>(&v)) return std::to_string(*n);
    if (auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    if (auto* t = std::get_if<std::string>(&v)) return *t;
    return "";
  }
  throw MarvoltError(ErrSubscript, "No field " + field);
}

long long DbRow::Number(const std::string& field) const {
  std::string t = Text(field);
  try {
    return t.empty() ? 0 : std::stoll(t);
  } catch (const std::exception&) {
    throw MarvoltError(ErrTypeMismatch, "Field " + field + " holds \"" + t + "\", not a number");
  }
}

bool DbRow::IsNull(const std::string& field) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == field) return std::holds_alternative<std::monostate>(values[i]);
  return true;
}

Database::Database(void* handle, std::filesystem::path file) : db_(handle), file_(std::move(file)) {}

Database::~Database() { sqlite3_close(H(db_)); }

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, bool create) {
  std::error_code ec;
  if (!create && !std::filesystem::exists(file, ec)) throw MarvoltError(ErrFileNotFound, "File not found: " + file.string());
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : "cannot open";
    sqlite3_close(db);
    throw MarvoltError(ErrPathFileAccess, "Cannot open database " + file.string() + ": " + msg);
  }
  // The control software may hold the file open too: wait a little rather than fail at once.
  sqlite3_busy_timeout(db, 3000);
  // Reading the schema proves the file is a database at all.
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::string msg = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw MarvoltError(ErrDamagedFile, "Not a database: " + file.string() + ": " + msg);
  }
  return std::unique_ptr<Database>(new Database(db, file));
}

void Database::CreateTable(const std::string& table, const std::vector<DbField>& fields) {
  RequirePlain(table);
  std::string sql = "CREATE TABLE " + table + " (";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    RequirePlain(fields[i].name);
    RequirePlain(fields[i].type);
    sql += (i ? ", " : "") + fields[i].name + " " + fields[i].type;
  }
  Execute(sql + ")");
}

void Database::AddField(const std::string& table, const DbField& field) {
  RequirePlain(table);
  RequirePlain(field.name);
  RequirePlain(field.type);
  Execute("ALTER TABLE " + table + " ADD COLUMN " + field.name + " " + field.type);
}

bool Database::TableExists(const std::string& table) {
  return !Query("SELECT name FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)", {table}).empty();
}

bool Database::FieldExists(const std::string& table, const std::string& field) {
  RequirePlain(table);
  for (const auto& row : Query("PRAGMA table_info(" + table + ")"))
    if (row.Text("name").size() == field.size()) {
      std::string a = row.Text("name"), b = field;
      for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (a == b) return true;
    }
  return false;
}

long long Database::Execute(const std::string& sql, const std::vector<DbValue>& params) {
  Statement st(H(db_), sql, params);
  int rc;
  while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) Fail(H(db_), "Database statement failed");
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
      row.names.emplace_back(sqlite3_column_name(st.s, i));
      switch (sqlite3_column_type(st.s, i)) {
        case SQLITE_INTEGER: row.values.emplace_back(static_cast<long long>(sqlite3_column_int64(st.s, i))); break;
        case SQLITE_FLOAT: row.values.emplace_back(sqlite3_column_double(st.s, i)); break;
        case SQLITE_NULL: row.values.emplace_back(std::monostate{}); break;
        default: {
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.s, i));
          row.values.emplace_back(std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st.s, i))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) Fail(H(db_), "Database query failed");
  return rows;
}

void Database::Begin() { Execute("BEGIN"); }
void Database::Commit() { Execute("COMMIT"); }
void Database::Rollback() { Execute("ROLLBACK"); }

}  // namespace marvolt
