#pragma once
// The connection layer over a local SQLite file.

#include "db/dbi.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dbi {

/// A SQLite connection, closed on destruction unless it was attached.
class ConnectionImpl_SQLite : public ConnectionImpl {
public:
  ConnectionImpl_SQLite() = default;
  ~ConnectionImpl_SQLite() override;

  /// Opens the existing file dsn.dbname read-write; throws ORVException ("SQLite::open()").
  void open(const DSN& dsn) override;
  /// Closes an owned handle once.
  void close() override;
  /// Adopts a sqlite3 handle that this object will not close.
  void attach(void *native) override;
  /// Runs the first statement of `sql`; throws ORVException ("SQLite::query()").
  void exec(const ORVString& sql) override;
  /// Prepares `sql`; throws ORVException ("SQLite::prepare()").
  StatementImpl *prepare(const ORVString& sql) override;
  /// sqlite3_last_insert_rowid of the connection.
  int64_t lastInsertId() override;

private:
  sqlite3 *m_db = nullptr; // native handle
  bool m_owned = true;     // false when attached
};

/// A prepared SQLite statement.
class StatementImpl_SQLite : public StatementImpl {
public:
  /// Takes over the prepared statement.
  explicit StatementImpl_SQLite(sqlite3_stmt *stmt) : m_stmt(stmt) {}
  ~StatementImpl_SQLite() override;

  void reset() override;
  bool step() override;
  void fetchAll(Result& result) override;
  int64_t lastInsertId() override;
  void bindNull() override;
  void bindInt(int32_t value) override;
  void bindInt64(int64_t value) override;
  void bindDouble(double value) override;
  void bindText(const ORVString& text) override;
  void bindBlob(const ORVString& bytes) override;

private:
  void checkBind(int rc);

  sqlite3_stmt *m_stmt; // finalized on destruction
  int m_next = 1;       // next bind position
};

} // namespace dbi
