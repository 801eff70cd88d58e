#pragma once
// The table-terminal database and the national names file: an embedded database (SQLite) behind
// a small interface. Values from outside always travel as bound parameters, never pasted into
// the statement's text.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace marvolt {

using DbValue = std::variant<std::monostate, long long, double, std::string>;

struct DbRow {
  std::vector<std::string> names;
  std::vector<DbValue> values;
  // The field's value as text ("" for NULL); throws MarvoltError when there is no such field.
  std::string Text(const std::string& field) const;
  long long Number(const std::string& field) const;
  bool IsNull(const std::string& field) const;
};

struct DbField {
  std::string name;
  std::string type;  // "INTEGER", "REAL", "TEXT"
};

class Database {
 public:
  // Opens a database file; create makes a new empty one when it is missing. Throws MarvoltError
  // (53 when the file is missing and create is false).
  static std::unique_ptr<Database> Open(const std::filesystem::path& file, bool create = false);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void CreateTable(const std::string& table, const std::vector<DbField>& fields);
  void AddField(const std::string& table, const DbField& field);
  bool TableExists(const std::string& table);
  bool FieldExists(const std::string& table, const std::string& field);
  // Runs a statement (INSERT, UPDATE, DELETE) with bound parameters ("?"); returns rows changed.
  long long Execute(const std::string& sql, const std::vector<DbValue>& params = {});
  std::vector<DbRow> Query(const std::string& sql, const std::vector<DbValue>& params = {});
  void Begin();
  void Commit();
  void Rollback();

 private:
  explicit Database(void* handle, std::filesystem::path file);
  void* db_;
  std::filesystem::path file_;
};

// A table or field name is written into statements; only plain names are accepted.
bool IsPlainName(const std::string& name);

}  // namespace marvolt
