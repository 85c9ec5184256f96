// The SQL handle over one engine. Every operation checks that the database is open and
// turns an engine failure into ORVException_old with the engine's text and its own
// location. Values are bound everywhere; the printf forms remain for constant text, and
// existsTable binds the name where the old template formatted it into the query.
#include "db/ORVSQLDatabase.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLEngine.h"
#include "db/ORVSQLEngineSQLite.h"
#include "db/ORVSQLRecordset.h"

#include <cstdarg>
#include <cstdlib>

// The process-wide database that openDatabase hands out; it is null until something assigns it.
ORVSQLDatabase *g_database = nullptr;

// Throws with the caller's location both when no database is set and when the set one is closed,
// so callers need no null check.
ORVSQLDatabase& openDatabase(const char *zWhere) {
  if(!g_database || !g_database->isOpen()) throw ORVException_old("Baza de date nu este deschisă.", zWhere);
  return *g_database;
}

namespace {

// Shared by every ORVSQLDatabase and read only when open creates a SQLite engine, so a change
// takes effect at the next open.
int g_busyTimeoutMs = ORVSQLDatabase::kBusyTimeoutMs;

ORVString vformatted(const char *format, va_list ap) {
  ORVString text;
  text.vformat(format, ap);
  return text;
}

// Runs `sql` in a recordset and relabels a failure with `where`, as lookup, count,
// existsTable and execFunc do around the query they run.
void queryAs(ORVSQLRecordset& rs, const ORVString& sql, const ORVSQLBinds& binds, const char *where) {
  // The recordset's location is replaced by the caller's while the engine's message is kept; a
  // copy is thrown because the caught reference is const.
  try {
    rs.exec(sql, binds);
  }
  catch(const ORVException_old& e) {
    ORVException_old copy(e);
    copy.where = where;
    throw copy;
  }
}

} // namespace

// Only SQLite and OrvSQL construct; every other number throws before the object exists, so a built
// database always has one of these two engine numbers.
ORVSQLDatabase::ORVSQLDatabase(int32_t engine) : m_engineNumber(engine) {
  switch(engine) {
    case SQLite:
    case OrvSQL:
      return;
    case MySQL:
      throw ORVException_old("MySQL support is disabled", "ORVSQLDatabase()");
    case PostgreSQL:
      throw ORVException_old("PostgreSQL suport is disabled", "ORVSQLDatabase()");
    case FreeTDS:
      throw ORVException_old("FreeTDS suport is disabled", "ORVSQLDatabase()");
    default:
      throw ORVException_old(ORVString::formatted("Invalid database engine, type %d", engine), "ORVSQLDatabase()");
  }
}

ORVSQLDatabase::~ORVSQLDatabase() {
  close();
}

// Zero or a negative value restores kBusyTimeoutMs instead of turning the wait off.
void ORVSQLDatabase::setBusyTimeout(int milliseconds) {
  g_busyTimeoutMs = milliseconds > 0 ? milliseconds : kBusyTimeoutMs;
}

int ORVSQLDatabase::busyTimeout() {
  return g_busyTimeoutMs;
}

// Any open connection is closed first; the new engine is stored only after its open succeeds, so a
// failed open leaves the database closed and throws the engine's text.
void ORVSQLDatabase::open(const ORVString& connection, const ORVString& user, const ORVString& password) {
  close();
  std::unique_ptr<ORVSQLEngine> engine;
  // OrvSQL takes the network engine, which may be unavailable and come back null.
  if(m_engineNumber == SQLite)
    engine = std::make_unique<ORVSQLEngineSQLite>(g_busyTimeoutMs);
  else
    engine = createNetworkSQLEngine();
  if(!engine) throw ORVException_old("The network SQL engine is not available", "ORVSQLDatabase::open()");
  ORVString error;
  if(!engine->open(error, connection, user, password)) throw ORVException_old(error, "ORVSQLDatabase::open()");
  m_engine = std::move(engine);
  // No setting is essential: a failure leaves the database open, and the next one still runs.
  for(const char *pragma : ORVSQLEngine::connectionPragmas()) {
    try {
      exec(ORVString(pragma));
    }
    catch(const ORVException_old&) {
    }
  }
}

// Returns at once when nothing is open, so the destructor and open can call it unconditionally.
void ORVSQLDatabase::close() {
  if(!m_engine) return;
  m_engine->close();
  m_engine.reset();
}

bool ORVSQLDatabase::isOpen() const {
  return m_engine && m_engine->isOpen();
}

// Null when closed, so callers can test the pointer instead of catching.
ORVSQLEngine *ORVSQLDatabase::openEngine() const {
  return isOpen() ? m_engine.get() : nullptr;
}

void ORVSQLDatabase::requireOpen(const char *where) const {
  if(!isOpen()) throw ORVException_old("Database is not opened", where);
}

// Runs with an empty bind list and returns the engine's change count after the statement.
int ORVSQLDatabase::exec(const ORVString& sql) {
  requireOpen("ORVSQLDatabase::exec()");
  ORVString error;
  if(!m_engine->exec(error, sql, ORVSQLBinds())) throw ORVException_old(error, "ORVSQLDatabase::exec()");
  return m_engine->changes();
}

// If the begin statement throws, body never runs and nothing is rolled back. Any exception from
// body or from COMMIT, of any type, triggers ROLLBACK and is rethrown unchanged.
void ORVSQLDatabase::transaction(const std::function<void()>& body, const char *begin) {
  exec(begin);
  try {
    body();
    exec("COMMIT");
  }
  catch(...) {
    try {
      exec("ROLLBACK");
    }
    catch(...) {
      // A failed COMMIT may leave no transaction to undo; the first error is the one to report.
    }
    throw;
  }
}

// Never throws ORVException_old: returns the empty text on success, else the error messages;
// exceptions of other types from body pass through without a rollback. The name is formatted into
// the SQL, not bound.
ORVString ORVSQLDatabase::savepoint(const char *name, const std::function<void()>& body) {
  try {
    execf("SAVEPOINT %s", name);
  }
  catch(const ORVException_old& e) {
    return e.message;
  }
  ORVString failure;
  try {
    body();
    execf("RELEASE %s", name);
    return ORVString();
  }
  catch(const ORVException_old& e) {
    failure = e.message;
  }
  // Rolling back to a savepoint keeps it defined, so it is released afterwards; if body failed
  // with "a" and this step with "b", the result is "a", a line feed, then "b".
  try {
    execf("ROLLBACK TO %s", name);
    execf("RELEASE %s", name);
  }
  catch(const ORVException_old& e) {
    // Then the COMMIT decides; a connection that cannot undo a savepoint rarely commits.
    failure.append("\n").append(e.message);
  }
  return failure;
}

int ORVSQLDatabase::execf(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  ORVString sql = vformatted(format, ap);
  va_end(ap);
  return exec(sql);
}

// Wraps the text so that both forms share one path.
int ORVSQLDatabase::execWithBinds(const char *sql, const ORVSQLBinds& binds) {
  return execWithBinds(ORVString(sql), binds);
}

int ORVSQLDatabase::execWithBinds(const ORVString& sql, const ORVSQLBinds& binds) {
  requireOpen("ORVSQLDatabase::execWithBinds()");
  ORVString error;
  if(!m_engine->exec(error, sql, binds)) throw ORVException_old(error, "ORVSQLDatabase::execWithBinds()");
  return m_engine->changes();
}

// out is emptied first, so it stays empty when no row matches and false is returned; table, column
// and condition are written into the SQL, and the binds fill its "?" marks.
bool ORVSQLDatabase::lookupBound(ORVString& out, const ORVString& table, const ORVString& column,
                                 const ORVString& condition, const ORVSQLBinds& binds) {
  out.clear();
  requireOpen("ORVSQLDatabase::lookup()");
  ORVString sql = "SELECT " + column + " FROM " + table + " WHERE " + condition + " LIMIT 1";
  ORVSQLRecordset rs(*this);
  queryAs(rs, sql, binds, "ORVSQLDatabase::lookup()");
  if(!rs.next()) return false;
  // A row with no columns still counts as found, leaving out empty.
  if(rs.colCount() > 0) rs.getString(0, out);
  return true;
}

bool ORVSQLDatabase::lookup(ORVString& out, const ORVString& table, const ORVString& column, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  ORVString condition = vformatted(format, ap);
  va_end(ap);
  return lookupBound(out, table, column, condition, ORVSQLBinds());
}

bool ORVSQLDatabase::lookup(ORVString& out, const ORVString& table, const ORVString& column, const char *condition,
                            const ORVSQLBinds& binds) {
  return lookupBound(out, table, column, ORVString(condition), binds);
}

// The typed lookups format their condition once and parse the text; no row gives 0.
#define ORV_TYPED_LOOKUP(Name, Type, parse)                                                                            \
  bool ORVSQLDatabase::Name(Type& out, const ORVString& table, const ORVString& column, const char *format, ...) {     \
    va_list ap;                                                                                                        \
    va_start(ap, format);                                                                                              \
    ORVString condition = vformatted(format, ap);                                                                      \
    va_end(ap);                                                                                                        \
    ORVString text;                                                                                                    \
    bool found = lookupBound(text, table, column, condition, ORVSQLBinds());                                           \
    out = parse;                                                                                                       \
    return found;                                                                                                      \
  }                                                                                                                    \
  bool ORVSQLDatabase::Name(Type& out, const ORVString& table, const ORVString& column, const char *condition,         \
                            const ORVSQLBinds& binds) {                                                                \
    ORVString text;                                                                                                    \
    bool found = lookupBound(text, table, column, ORVString(condition), binds);                                        \
    out = parse;                                                                                                       \
    return found;                                                                                                      \
  }

// Each expansion defines a formatted and a bound overload; the parse runs even when no row was
// found, on the empty text.
ORV_TYPED_LOOKUP(lookupInt, int32_t, ORVSQLRecordset::parseInt(text.text()))
ORV_TYPED_LOOKUP(lookupInt64, int64_t, ORVSQLRecordset::parseInt64(text.text()))
ORV_TYPED_LOOKUP(lookupDouble, double, ORVSQLRecordset::parseDouble(text.text(), text.length()))
#undef ORV_TYPED_LOOKUP

int ORVSQLDatabase::count(const ORVString& table, const ORVString& condition) {
  // The condition is written into the SQL as it is, with no binds.
  return count(table, condition.text(), ORVSQLBinds());
}

int ORVSQLDatabase::count(const ORVString& table, const char *condition, const ORVSQLBinds& binds) {
  requireOpen("ORVSQLDatabase::count()");
  ORVSQLRecordset rs(*this);
  queryAs(rs, "SELECT COUNT(*) FROM " + table + " WHERE " + condition, binds, "ORVSQLDatabase::count()");
  // No result row gives 0.
  return rs.next() ? rs.getIntValue(0) : 0;
}

int ORVSQLDatabase::countf(const ORVString& table, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  ORVString condition = vformatted(format, ap);
  va_end(ap);
  return count(table, condition);
}

// The name is bound, so a quote inside it cannot break the query text; the lookup reads the SQLite
// catalogue table sqlite_master.
bool ORVSQLDatabase::existsTable(const ORVString& name) {
  requireOpen("ORVSQLDatabase::existsTable()");
  ORVSQLRecordset rs(*this);
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(name));
  queryAs(rs, "SELECT name FROM sqlite_master WHERE type='table' AND name=?", binds, "ORVSQLDatabase::existsTable()");
  return rs.next();
}

// The engine reports failure as -1 with its text in error; any other value is returned as the row
// id.
int ORVSQLDatabase::getLastRowID(const ORVString& table) {
  requireOpen("ORVSQLDatabase::getLastRowID()");
  ORVString error;
  int rowId = m_engine->lastRowId(table, error);
  if(rowId == -1) throw ORVException_old(error, "ORVSQLRecordset::getLastRowID()");
  return rowId;
}

// The same count exec returns, read again from the engine.
int ORVSQLDatabase::affectedRows() {
  requireOpen("ORVSQLDatabase::affectedRows()");
  return m_engine->changes();
}

// Null while closed; otherwise the engine's own connection handle.
void *ORVSQLDatabase::handle() {
  return isOpen() ? m_engine->handle() : nullptr;
}

// The function name is written into the SQL and the argument bound, as in "SELECT f(?)"; out is
// not cleared, so with no row it keeps its earlier text.
void ORVSQLDatabase::execFunc(ORVString& out, const ORVString& function, const ORVString& argument) {
  requireOpen("ORVSQLDatabase::execFunc()");
  ORVSQLRecordset rs(*this);
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(argument));
  queryAs(rs, "SELECT " + function + "(?)", binds, "ORVSQLDatabase::execFunc()");
  if(rs.next() && rs.colCount() > 0) rs.getString(0, out);
}

// The argument is formatted printf-style and then bound as one text; out starts empty, so without
// a result row the empty text is parsed.
int ORVSQLDatabase::execFuncInt(const ORVString& function, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  ORVString argument = vformatted(format, ap);
  va_end(ap);
  ORVString out;
  execFunc(out, function, argument);
  return ORVSQLRecordset::parseInt(out.text());
}
