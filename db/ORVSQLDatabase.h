#pragma once
// The program's handle on one SQL database, over the SQLite file (engine 1) or the
// network SQL server (engine 2). Everything above talks SQL text to it, never to an
// engine. Every value from a user, a file or a peer goes as a bind ("?"); the printf
// forms below are for constant text only (table and column names, fixed conditions).

#include "core/ORVString.h"

#include <cstdint>
#include <functional>
#include <memory>

class ORVSQLBinds;
class ORVSQLEngine;

/// One SQL database reached through one engine. Used by one thread at a time.
class ORVSQLDatabase {
public:
  /// Engine numbers of the constructor.
  enum Engine : int32_t { MySQL = 0, SQLite = 1, OrvSQL = 2, PostgreSQL = 3, FreeTDS = 4 };

  /// Default wait of a statement for another connection's lock, in milliseconds.
  static constexpr int kBusyTimeoutMs = 5000;

  /// A closed database on `engine` (SQLite or OrvSQL); throws ORVException_old for any
  /// other number ("MySQL support is disabled", "Invalid database engine, type 7", …).
  explicit ORVSQLDatabase(int32_t engine);
  /// Closes the connection when one is open.
  virtual ~ORVSQLDatabase();
  ORVSQLDatabase(const ORVSQLDatabase&) = delete;
  ORVSQLDatabase& operator=(const ORVSQLDatabase&) = delete;

  /// The wait of every SQLite connection opened from now on for a lock held elsewhere;
  /// tests shorten it so that they never wait out the real limit; 0 or less restores kBusyTimeoutMs.
  static void setBusyTimeout(int milliseconds);
  /// The current busy wait in milliseconds.
  static int busyTimeout();

  /// Closes an open connection, then opens `connection` (the file path for SQLite);
  /// throws ORVException_old (engine text, "ORVSQLDatabase::open()") on failure.
  void open(const ORVString& connection, const ORVString& user = ORVString(), const ORVString& password = ORVString());
  /// Closes the connection; nothing when none is open.
  void close();
  /// Whether a connection is open.
  bool isOpen() const;
  /// The engine number given to the constructor.
  int32_t engine() const { return m_engineNumber; }

  /// Runs the first statement of `sql` (any further statement in the text is ignored)
  /// and returns the number of rows it changed.
  int exec(const ORVString& sql);
  /// Formats a constant statement printf-style, then runs it as exec(); only the first
  /// statement of the text runs. Never format a value from input into it: bind it.
  int execf(const char *format, ...) __attribute__((format(printf, 2, 3)));
  /// Runs the first statement of `sql` with one "?" per bind, bound in list order;
  /// returns the number of rows changed.
  int execWithBinds(const char *sql, const ORVSQLBinds& binds);
  /// The same with the statement already an ORVString (no second UTF-8 check).
  int execWithBinds(const ORVString& sql, const ORVSQLBinds& binds);
  /// Runs `body` between `begin` ("BEGIN" or "BEGIN EXCLUSIVE") and COMMIT. Whatever `body`
  /// or the COMMIT throws rolls the transaction back first and is then rethrown, so the
  /// connection never stays inside a transaction its caller did not open.
  void transaction(const std::function<void()>& body, const char *begin = "BEGIN");
  /// Runs `body` in SAVEPOINT `name` (a constant name) inside the open transaction: when
  /// the body throws ORVException_old, only what it wrote is undone and its message is the
  /// answer; empty when its work stays. For write-backs that may fail alone.
  ORVString savepoint(const char *name, const std::function<void()>& body);

  /// The first matching row's `column` of `table` where the constant condition holds
  /// (formatted printf-style); true when a row matched, `out` empty otherwise.
  bool lookup(ORVString& out, const ORVString& table, const ORVString& column, const char *format, ...)
      __attribute__((format(printf, 5, 6)));
  /// The same with a condition whose values are bound ("serie = ? AND nr = ?").
  bool lookup(ORVString& out, const ORVString& table, const ORVString& column, const char *condition,
              const ORVSQLBinds& binds);
  /// lookup() parsed as a decimal integer; 0 when no row matched.
  bool lookupInt(int32_t& out, const ORVString& table, const ORVString& column, const char *format, ...)
      __attribute__((format(printf, 5, 6)));
  /// lookup() with bound values, parsed as a decimal integer; 0 when no row matched.
  bool lookupInt(int32_t& out, const ORVString& table, const ORVString& column, const char *condition,
                 const ORVSQLBinds& binds);
  /// lookup() parsed as a 64-bit integer; 0 when no row matched.
  bool lookupInt64(int64_t& out, const ORVString& table, const ORVString& column, const char *format, ...)
      __attribute__((format(printf, 5, 6)));
  /// lookup() with bound values, parsed as a 64-bit integer; 0 when no row matched.
  bool lookupInt64(int64_t& out, const ORVString& table, const ORVString& column, const char *condition,
                   const ORVSQLBinds& binds);
  /// lookup() parsed as a double ("." decimal point); 0 when no row matched.
  bool lookupDouble(double& out, const ORVString& table, const ORVString& column, const char *format, ...)
      __attribute__((format(printf, 5, 6)));
  /// lookup() with bound values, parsed as a double; 0 when no row matched.
  bool lookupDouble(double& out, const ORVString& table, const ORVString& column, const char *condition,
                    const ORVSQLBinds& binds);

  /// The number of rows of `table` where the constant condition holds.
  int count(const ORVString& table, const ORVString& condition);
  /// The number of rows of `table` where the condition holds, its values bound.
  int count(const ORVString& table, const char *condition, const ORVSQLBinds& binds);
  /// count() with a constant condition formatted printf-style.
  int countf(const ORVString& table, const char *format, ...) __attribute__((format(printf, 3, 4)));
  /// Whether a table of that name exists (the name is bound, not formatted).
  bool existsTable(const ORVString& name);

  /// The row id of the last insertion on this connection (32 bits); callers name the table.
  int getLastRowID(const ORVString& table);
  /// The number of rows changed by the last statement.
  int affectedRows();
  /// The engine's own handle (the sqlite3 connection); for diagnostics only.
  void *handle();
  /// `out` = the single value of "SELECT function(?)" with `argument` bound; unchanged
  /// when no row comes back. `function` is constant text.
  void execFunc(ORVString& out, const ORVString& function, const ORVString& argument);
  /// execFunc() with the argument formatted printf-style, returned as a 32-bit integer.
  int execFuncInt(const ORVString& function, const char *format, ...) __attribute__((format(printf, 3, 4)));

  /// The open engine, or null; recordsets run their queries on it.
  ORVSQLEngine *openEngine() const;

private:
  void requireOpen(const char *where) const;
  bool lookupBound(ORVString& out, const ORVString& table, const ORVString& column, const ORVString& condition,
                   const ORVSQLBinds& binds);

  int32_t m_engineNumber;
  std::unique_ptr<ORVSQLEngine> m_engine;
};

/// The application's one database; every model, view and service reaches it here.
extern ORVSQLDatabase *g_database;

/// The application's database, open; throws ORVException_old("Baza de date nu este
/// deschisă.", zWhere) when there is none or it is closed.
ORVSQLDatabase& openDatabase(const char *zWhere);
