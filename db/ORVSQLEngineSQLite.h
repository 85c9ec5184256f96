#pragma once
// The SQLite engine of ORVSQLDatabase: a database file opened read-write (created when
// missing), with foreign keys on and a busy timeout, running the first statement of
// each text with its values bound and copying every result row out.

#include "db/ORVSQLEngine.h"

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_map>

/// One SQLite connection with a small cache of prepared statements.
class ORVSQLEngineSQLite : public ORVSQLEngine {
public:
  /// A closed engine whose connections wait up to `busyTimeoutMs` for another's lock.
  explicit ORVSQLEngineSQLite(int busyTimeoutMs);
  /// Finalises the cached statements and closes the connection.
  ~ORVSQLEngineSQLite() override;

  /// Opens the file `connection` (user and password are not used).
  bool open(ORVString& error, const ORVString& connection, const ORVString& user, const ORVString& password) override;
  /// Closes the connection.
  void close() override;
  /// Whether the connection is open.
  bool isOpen() const override { return m_db != nullptr; }
  /// The sqlite3 connection.
  void *handle() override { return m_db; }
  /// Runs the first statement, discarding rows.
  bool exec(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds) override;
  /// sqlite3_last_insert_rowid narrowed to 32 bits.
  int lastRowId(const ORVString& table, ORVString& error) override;
  /// sqlite3_changes of the last statement.
  int changes() override;
  /// Runs the first statement and copies every row into `result`.
  bool query(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds, ORVSQLResult& result) override;

  /// The text a user reads for SQLite's (extended) result code `rc`: a Romanian sentence
  /// followed by SQLite's `message` in parentheses, or the message alone for the codes that
  /// only name a fault of the program's own SQL.
  static ORVString romanianText(int rc, const ORVString& message);

private:
  bool run(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds, ORVSQLResult *result);
  sqlite3_stmt *prepare(ORVString& error, std::string_view sql);
  void release(sqlite3_stmt *stmt, std::string_view sql, bool failed);
  void finalizeAll();
  ORVString errorText() const;

  sqlite3 *m_db = nullptr;
  int m_busyTimeoutMs;
  // Looks statements up by a view of the SQL text without copying it.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, sqlite3_stmt *, TextHash, std::equal_to<>> m_cache; // prepared, by SQL text
};
