// The SQLite engine. Only the first statement of a text is compiled and run (the tail
// that sqlite3_prepare_v2 reports is ignored). Prepared statements are kept by their
// text and reset after each run, so a model saved ten thousand times compiles its
// INSERT once. Each connection turns foreign keys on, reads through a larger page cache
// and a memory map of the file, and waits for another writer's lock up to the busy
// timeout instead of failing at once.
#include "db/ORVSQLEngineSQLite.h"

#include "core/platform/ORVPlatform.h"
#include "db/ORVSQLBind.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Statements kept prepared per connection; beyond this the cache starts over.
constexpr size_t kMaxCachedStatements = 64;

// The page cache and the memory map of each connection. Through SQLite's default 2 MB
// cache, a list of 100,000 invoices copies every page it reads through the file system
// again and again; mapped, the file's pages are read in place. Both are limits, not
// allocations: a small database uses what it has.
const char kCacheSize[] = "PRAGMA cache_size = -65536";   // KiB: 64 MiB
const char kMmapSize[] = "PRAGMA mmap_size = 1073741824"; // bytes: 1 GiB of the file

// A bind's text as a 32-bit integer: base 10, clamped to the 32-bit range.
int parseInt32(const char *text) {
  if(!text) return 0;
  long long value = std::strtoll(text, nullptr, 10);
  if(value > INT_MAX) return INT_MAX;
  if(value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Binds one value at `position`; SQLite does not copy texts and blobs (SQLITE_STATIC),
// which the list outlives: the statement is reset and unbound before the list goes.
int bindOne(sqlite3_stmt *stmt, int position, const ORVSQLBind& bind) {
  static const char kEmpty[] = "";
  switch(bind.kind) {
    case 'B':
      if(!bind.data || bind.length <= 0) return sqlite3_bind_zeroblob(stmt, position, 0);
      return sqlite3_bind_blob(stmt, position, bind.data, bind.length, SQLITE_STATIC);
    case 'T':
      return sqlite3_bind_text(stmt, position, bind.data ? static_cast<const char *>(bind.data) : kEmpty,
                               bind.data ? bind.length : 0, SQLITE_STATIC);
    case 'N':
      return sqlite3_bind_null(stmt, position);
    case 'I':
      return sqlite3_bind_int(stmt, position, parseInt32(static_cast<const char *>(bind.data)));
    case 'L':
      return sqlite3_bind_int64(stmt, position,
                                bind.data ? std::strtoll(static_cast<const char *>(bind.data), nullptr, 10) : 0);
    default:
      return SQLITE_OK; // an unknown kind binds nothing and still takes its position
  }
}

// The Romanian sentence for a result code that a user can meet, or null for the codes
// whose text only names a fault of the program's own SQL ("no such table", a syntax error).
const char *romanianSentence(int rc) {
  switch(rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return "Există deja o înregistrare cu aceleaşi date unice; modificarea nu a fost făcută.";
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      return "Înregistrarea este legată de alte date din baza de date; modificarea nu a fost făcută.";
    case SQLITE_CONSTRAINT_NOTNULL:
      return "Lipseşte o valoare obligatorie; modificarea nu a fost făcută.";
  }
  switch(rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "Baza de date este blocată de alt program; modificarea nu a fost făcută. Încercați din nou.";
    case SQLITE_READONLY:
      return "Baza de date poate fi doar citită; modificarea nu a fost făcută.";
    case SQLITE_NOTADB:
      return "Fişierul nu este o bază de date.";
    case SQLITE_CORRUPT:
      return "Fişierul bazei de date este deteriorat.";
    case SQLITE_CANTOPEN:
      return "Fişierul bazei de date nu poate fi deschis.";
    case SQLITE_FULL:
      return "Discul este plin; modificarea nu a fost făcută.";
    case SQLITE_IOERR:
      return "Fişierul bazei de date nu a putut fi citit sau scris.";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "Accesul la baza de date nu este permis.";
    case SQLITE_NOMEM:
      return "Memoria nu ajunge pentru această operaţie.";
    case SQLITE_TOOBIG:
      return "Valoarea este prea mare pentru baza de date.";
    case SQLITE_INTERRUPT:
      return "Operaţia a fost întreruptă.";
    case SQLITE_CONSTRAINT:
      return "Datele nu respectă o regulă a bazei de date; modificarea nu a fost făcută.";
    default:
      return nullptr;
  }
}

} // namespace

ORVString ORVSQLEngineSQLite::romanianText(int rc, const ORVString& message) {
  const char *zSentence = romanianSentence(rc);
  if(!zSentence) return message;
  return ORVString(zSentence) + " (" + message + ")";
}

ORVSQLEngineSQLite::ORVSQLEngineSQLite(int busyTimeoutMs) : m_busyTimeoutMs(busyTimeoutMs) {}

ORVSQLEngineSQLite::~ORVSQLEngineSQLite() {
  close();
}

bool ORVSQLEngineSQLite::open(ORVString& error, const ORVString& connection, const ORVString&, const ORVString&) {
  close();
  sqlite3 *db = nullptr;
  int rc = sqlite3_open_v2(connection.text(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if(rc != SQLITE_OK) {
    int extended = db ? sqlite3_extended_errcode(db) : rc;
    error = romanianText(extended, ORVString(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    error.append("\nFişier: ").append(connection);
    int systemError = db ? sqlite3_system_errno(db) : 0;
    if(systemError != 0) error.append(ORVPlatform::errorText(systemError, "\nMotiv: "));
    sqlite3_close(db);
    return false;
  }
  m_db = db;
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
  // Foreign keys and the other per-connection settings are ORVSQLEngine::connectionPragmas(),
  // run by ORVSQLDatabase::open for both engines. The page cache and memory mapping concern
  // the local file only; the connection works without them.
  ORVString ignored;
  exec(ignored, kCacheSize, ORVSQLBinds());
  exec(ignored, kMmapSize, ORVSQLBinds());
  return true;
}

void ORVSQLEngineSQLite::close() {
  if(!m_db) return;
  finalizeAll();
  sqlite3_close_v2(m_db);
  m_db = nullptr;
}

void ORVSQLEngineSQLite::finalizeAll() {
  for(auto& entry : m_cache)
    sqlite3_finalize(entry.second);
  m_cache.clear();
}

ORVString ORVSQLEngineSQLite::errorText() const {
  return romanianText(sqlite3_extended_errcode(m_db), ORVString(sqlite3_errmsg(m_db)));
}

sqlite3_stmt *ORVSQLEngineSQLite::prepare(ORVString& error, std::string_view sql) {
  auto found = m_cache.find(sql);
  if(found != m_cache.end()) return found->second;
  sqlite3_stmt *stmt = nullptr;
  const char *tail = nullptr; // the rest of a multi-statement text is not run
  int rc = sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
  if(rc != SQLITE_OK) {
    error = errorText();
    sqlite3_finalize(stmt);
    return nullptr;
  }
  if(!stmt) return nullptr; // blanks or a comment: nothing to run
  if(m_cache.size() >= kMaxCachedStatements) finalizeAll();
  m_cache.emplace(std::string(sql), stmt);
  return stmt;
}

void ORVSQLEngineSQLite::release(sqlite3_stmt *stmt, std::string_view sql, bool failed) {
  // Reset and unbound, a cached statement holds no lock and no pointer into the binds.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if(!failed) return;
  auto found = m_cache.find(sql);
  if(found != m_cache.end() && found->second == stmt) m_cache.erase(found);
  sqlite3_finalize(stmt);
}

bool ORVSQLEngineSQLite::run(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds, ORVSQLResult *result) {
  error.clear();
  if(result) result->clear();
  if(!m_db) {
    error = "Database is not opened";
    return false;
  }
  std::string_view text(sql.text(), static_cast<size_t>(sql.length()));
  sqlite3_stmt *stmt = prepare(error, text);
  if(!stmt) return error.length() == 0; // a text without a statement gives no rows
  int position = 1;
  for(const ORVSQLBind& bind : binds) {
    if(bindOne(stmt, position++, bind) != SQLITE_OK) {
      error = errorText();
      release(stmt, text, true);
      return false;
    }
  }
  int columns = sqlite3_column_count(stmt);
  if(result) result->setColumns(columns);
  int rc;
  while((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if(!result) continue;
    for(int c = 0; c < columns; ++c) {
      // Numbers come in their SQLite text form, NULL as an empty text, and a blob's
      // bytes unchanged (its text form is the same bytes with a NUL added).
      const unsigned char *bytes = sqlite3_column_text(stmt, c);
      result->appendCell(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
    }
    result->endRow();
  }
  if(rc != SQLITE_DONE) {
    error = errorText();
    if(result) result->clear();
    release(stmt, text, true);
    return false;
  }
  release(stmt, text, false);
  return true;
}

bool ORVSQLEngineSQLite::exec(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds) {
  return run(error, sql, binds, nullptr);
}

bool ORVSQLEngineSQLite::query(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds, ORVSQLResult& result) {
  return run(error, sql, binds, &result);
}

int ORVSQLEngineSQLite::lastRowId(const ORVString&, ORVString&) {
  return static_cast<int>(sqlite3_last_insert_rowid(m_db));
}

int ORVSQLEngineSQLite::changes() {
  return sqlite3_changes(m_db);
}
