// The connection layer over SQLite. It opens only an existing file (a missing database is
// an open failure, never a new empty file), copies blobs when binding so that a temporary
// buffer cannot dangle, and reports a failed step or bind instead of passing it as success.
#include "db/dbiSQLite.h"

#include "core/ORVException.h"
#include "db/ORVSQLDatabase.h"

#include <sqlite3.h>

#include <cstdio>

namespace dbi {

namespace {

/// The engine's message of the connection as an exception.
[[noreturn]] void fail(const char *zWhere, sqlite3 *db) {
  throw ORVException(ORVString(zWhere), ORVString(db ? sqlite3_errmsg(db) : "out of memory"), 0);
}

} // namespace

/// Closes an owned, open handle.
ConnectionImpl_SQLite::~ConnectionImpl_SQLite() {
  close();
}

/// Read-write without SQLite's mutexes (one thread uses a connection); foreign keys on; the
/// same wait for another connection's lock as ORVSQLDatabase.
void ConnectionImpl_SQLite::open(const DSN& dsn) {
  close();
  sqlite3 *db = nullptr;
  int rc = sqlite3_open_v2(dsn.dbname.text(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if(rc != SQLITE_OK) {
    ORVException e(ORVString("SQLite::open()"), ORVString(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), 0);
    sqlite3_close(db);
    throw e;
  }
  sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  // A second connection of this process (the token renewal) must wait out the main
  // connection's brief write transactions instead of failing at once with "database is locked".
  sqlite3_busy_timeout(db, ORVSQLDatabase::busyTimeout());
  m_db = db;
  m_owned = true;
}

/// Closes once; the handle is then forgotten.
void ConnectionImpl_SQLite::close() {
  if(m_db && m_owned) sqlite3_close(m_db);
  m_db = nullptr;
  m_owned = true;
}

/// Adopts a handle that stays open after this object.
void ConnectionImpl_SQLite::attach(void *native) {
  close();
  m_db = static_cast<sqlite3 *>(native);
  m_owned = false;
  std::fprintf(stderr, "attach dbh = %p\n", native);
}

/// Prepare, one step, finalize.
void ConnectionImpl_SQLite::exec(const ORVString& sql) {
  sqlite3_stmt *stmt = nullptr;
  if(sqlite3_prepare_v2(m_db, sql.text(), sql.length(), &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    fail("SQLite::query()", m_db);
  }
  if(!stmt) return; // only white space or a comment
  int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if(rc != SQLITE_ROW && rc != SQLITE_DONE) fail("SQLite::query()", m_db);
}

/// A statement over the text's bytes and length.
StatementImpl *ConnectionImpl_SQLite::prepare(const ORVString& sql) {
  sqlite3_stmt *stmt = nullptr;
  if(sqlite3_prepare_v2(m_db, sql.text(), sql.length(), &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    fail("SQLite::prepare()", m_db);
  }
  return new StatementImpl_SQLite(stmt);
}

/// The connection's last inserted row id.
int64_t ConnectionImpl_SQLite::lastInsertId() {
  return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

/// Finalizes.
StatementImpl_SQLite::~StatementImpl_SQLite() {
  sqlite3_finalize(m_stmt);
}

/// Position 1 again; earlier binds stay until rebound.
void StatementImpl_SQLite::reset() {
  m_next = 1;
  sqlite3_reset(m_stmt);
}

/// One step; a failure (busy, constraint…) throws rather than pass for success.
bool StatementImpl_SQLite::step() {
  if(!m_stmt) return true; // an empty statement
  int rc = sqlite3_step(m_stmt);
  if(rc != SQLITE_ROW && rc != SQLITE_DONE) {
    ORVException e(ORVString("SQLite::step()"), ORVString(sqlite3_errmsg(sqlite3_db_handle(m_stmt))), 0);
    sqlite3_reset(m_stmt);
    throw e;
  }
  return true;
}

/// Steps while rows come, taking every value as its bytes; names from the first row.
void StatementImpl_SQLite::fetchAll(Result& result) {
  if(!m_stmt) return; // an empty statement
  int rc;
  bool first = true;
  while((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    int columns = sqlite3_column_count(m_stmt);
    if(first) {
      for(int c = 0; c < columns; c++)
        result.names.append(ORVString(sqlite3_column_name(m_stmt, c)));
      first = false;
    }
    ORVStringList row;
    for(int c = 0; c < columns; c++) {
      const void *p = sqlite3_column_blob(m_stmt, c);
      int n = sqlite3_column_bytes(m_stmt, c);
      ORVString cell;
      cell.appendRaw(p, n);
      row.append(cell);
    }
    result.rows.append(row);
  }
  if(rc != SQLITE_DONE) {
    sqlite3_reset(m_stmt);
    throw ORVException(ORVString("SQLite::step()"), ORVString(sqlite3_errstr(rc)), 0);
  }
}

/// The statement's connection's last inserted row id.
int64_t StatementImpl_SQLite::lastInsertId() {
  return m_stmt ? sqlite3_last_insert_rowid(sqlite3_db_handle(m_stmt)) : 0;
}

/// A bind that SQLite refuses (a position past the parameters) is an error, not a no-op.
void StatementImpl_SQLite::checkBind(int rc) {
  if(rc == SQLITE_OK) return;
  sqlite3 *db = m_stmt ? sqlite3_db_handle(m_stmt) : nullptr;
  throw ORVException(ORVString("SQLite::bind()"), ORVString(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)), 0);
}

void StatementImpl_SQLite::bindNull() {
  checkBind(sqlite3_bind_null(m_stmt, m_next++));
}

void StatementImpl_SQLite::bindInt(int32_t value) {
  checkBind(sqlite3_bind_int(m_stmt, m_next++, value));
}

void StatementImpl_SQLite::bindInt64(int64_t value) {
  checkBind(sqlite3_bind_int64(m_stmt, m_next++, static_cast<sqlite3_int64>(value)));
}

void StatementImpl_SQLite::bindDouble(double value) {
  checkBind(sqlite3_bind_double(m_stmt, m_next++, value));
}

/// Copied by SQLite.
void StatementImpl_SQLite::bindText(const ORVString& text) {
  checkBind(sqlite3_bind_text(m_stmt, m_next++, text.text(), text.length(), SQLITE_TRANSIENT));
}

/// Copied by SQLite as well, so the caller's bytes may go away before the step.
void StatementImpl_SQLite::bindBlob(const ORVString& bytes) {
  checkBind(sqlite3_bind_blob(m_stmt, m_next++, bytes.text(), bytes.length(), SQLITE_TRANSIENT));
}

} // namespace dbi
