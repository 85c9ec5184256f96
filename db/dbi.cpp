// The connection layer's handles: the data-source text form, results as text tables, and
// the choice of implementation by driver name. The network driver's fixed credential is a
// setting (default: the value the servers expect) rather than a constant in the code.
#include "db/dbi.h"

#include "core/ORVException.h"
#include "db/dbiOrvSQL.h"
#include "db/dbiSQLite.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace dbi {

namespace {

std::mutex s_credentialMutex;                 // guards s_credential (workers read it)
std::string s_credential("OrvantaTokenUpd1"); // the default agreed with the servers

/// Assigns `value` to the field that `key` names; unknown keys are ignored.
void assignField(DSN& dsn, const ORVString& key, const ORVString& value) {
  const std::string k = key.toStdString();
  if(k == "dbname")
    dsn.dbname = value;
  else if(k == "username" || k == "user")
    dsn.user = value;
  else if(k == "password" || k == "pass")
    dsn.password = value;
  else if(k == "hostname" || k == "host")
    dsn.host = value;
  else if(k == "port")
    dsn.port = value;
}

/// Parses "driver:key=value;…" into `dsn` (fields not named stay as they are).
void parse(DSN& dsn, const std::string& text) {
  size_t colon = text.find(':');
  dsn.driver = ORVString(text.substr(0, colon)).toLower();
  if(colon == std::string::npos) return;
  size_t end = text.find(':', colon + 1);
  std::string items = text.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
  size_t start = 0;
  for(;;) {
    size_t semi = items.find(';', start);
    std::string item = items.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
    size_t eq = item.find('=');
    ORVString key = ORVString(item.substr(0, eq)).toLower();
    ORVString value;
    if(eq != std::string::npos) {
      size_t eq2 = item.find('=', eq + 1);
      value = ORVString(item.substr(eq + 1, eq2 == std::string::npos ? std::string::npos : eq2 - eq - 1));
    }
    assignField(dsn, key, value);
    if(semi == std::string::npos) break;
    start = semi + 1;
  }
}

/// A new, not yet opened implementation for the driver; throws for an unknown one.
std::unique_ptr<ConnectionImpl> makeImpl(const DSN& dsn) {
  if(dsn.driver == ORVString("sqlite")) return std::make_unique<ConnectionImpl_SQLite>();
  if(dsn.driver == ORVString("orvsql")) return std::make_unique<ConnectionImpl_OrvSQL>();
  throw ORVException(ORVString("DBI"), ORVString("Unknown database type: ") + dsn.driver, 0);
}

} // namespace

/// Parses the text form.
DSN::DSN(const ORVString& text) {
  parse(*this, text.toStdString());
}

/// Parses the text form.
DSN::DSN(const char *zText) {
  parse(*this, zText ? std::string(zText) : std::string());
}

/// Empties every field.
void DSN::clear() {
  driver.clear();
  dbname.clear();
  user.clear();
  password.clear();
  host.clear();
  port.clear();
}

/// A cell by position; anything outside gives the empty text.
ORVString Result::get(int row, int column) const {
  if(row < 0 || row >= rows.count() || column < 0 || column >= names.count()) return ORVString();
  const ORVStringList& cells = rows.at(row);
  if(column >= cells.count()) return ORVString();
  return cells.at(column);
}

/// A cell by column name.
ORVString Result::get(int row, const ORVString& name) const {
  int column = columnIndex(name);
  return column < 0 ? ORVString() : get(row, column);
}

/// Row 0 of the named column.
ORVString Result::get(const ORVString& name) const {
  return get(0, name);
}

/// The first column whose name has the same bytes.
int Result::columnIndex(const ORVString& name) const {
  for(int i = 0; i < names.count(); i++)
    if(names.at(i) == name) return i;
  return -1;
}

/// A grid: rule, names, rule, rows, rule; widths in characters.
void Result::print() const {
  std::vector<int> widths;
  for(int c = 0; c < names.count(); c++)
    widths.push_back(names.at(c).charCount());
  for(int r = 0; r < rows.count(); r++) {
    const ORVStringList& cells = rows.at(r);
    for(int c = 0; c < cells.count() && c < static_cast<int>(widths.size()); c++)
      if(cells.at(c).charCount() > widths[static_cast<size_t>(c)])
        widths[static_cast<size_t>(c)] = cells.at(c).charCount();
  }
  std::string out;
  auto rule = [&]() {
    for(int w : widths)
      out += "+" + std::string(static_cast<size_t>(w), '-');
    out += "+\n";
  };
  auto line = [&](const ORVStringList& cells) {
    for(size_t c = 0; c < widths.size(); c++) {
      ORVString cell = static_cast<int>(c) < cells.count() ? cells.at(static_cast<int>(c)) : ORVString();
      out += "|" + cell.toStdString() + std::string(static_cast<size_t>(widths[c] - cell.charCount()), ' ');
    }
    out += "|\n";
  };
  rule();
  line(names);
  rule();
  for(int r = 0; r < rows.count(); r++)
    line(rows.at(r));
  rule();
  std::fputs(out.c_str(), stderr);
}

/// The implementation, or a clear error on a moved-from handle.
StatementImpl& Statement::impl() {
  if(!m_impl) throw ORVException(ORVString("Statement"), ORVString("no statement"), 0);
  return *m_impl;
}

Statement& Statement::reset() {
  impl().reset();
  return *this;
}

bool Statement::step() {
  return impl().step();
}

Result Statement::fetchAll() {
  Result result;
  impl().fetchAll(result);
  return result;
}

int64_t Statement::lastInsertId() {
  return impl().lastInsertId();
}

Statement& Statement::bindNull() {
  impl().bindNull();
  return *this;
}

Statement& Statement::bindInt(int32_t value) {
  impl().bindInt(value);
  return *this;
}

Statement& Statement::bindInt64(int64_t value) {
  impl().bindInt64(value);
  return *this;
}

Statement& Statement::bindDouble(double value) {
  impl().bindDouble(value);
  return *this;
}

Statement& Statement::bindText(const ORVString& text) {
  impl().bindText(text);
  return *this;
}

Statement& Statement::bindBlob(const ORVString& bytes) {
  impl().bindBlob(bytes);
  return *this;
}

/// Opens; a throwing open destroys the implementation before the exception leaves.
Connection::Connection(const DSN& dsn) : m_impl(makeImpl(dsn)) {
  m_impl->open(dsn);
}

/// Attaches a native handle instead of opening.
Connection::Connection(const DSN& dsn, void *native) : m_impl(makeImpl(dsn)) {
  m_impl->attach(native);
}

/// The implementation closes what it owns.
Connection::~Connection() = default;

/// The implementation, or a clear error on a moved-from handle.
ConnectionImpl& Connection::impl() {
  if(!m_impl) throw ORVException(ORVString("Connection"), ORVString("not connected"), 0);
  return *m_impl;
}

Statement Connection::prepare(const ORVString& sql) {
  return Statement(impl().prepare(sql));
}

/// The statement is destroyed also when fetching throws.
Result Connection::query(const ORVString& sql) {
  Statement statement = prepare(sql);
  return statement.fetchAll();
}

int64_t Connection::lastInsertId() {
  return impl().lastInsertId();
}

/// One bound COUNT(*) on sqlite_master (both engines speak SQLite's dialect).
bool Connection::tableExists(const ORVString& name) {
  Statement statement = prepare(ORVString("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=?"));
  statement.bindText(name);
  Result result = statement.fetchAll();
  if(result.rows.count() < 1 || result.rows.at(0).count() < 1) return false;
  ORVString first = result.rows.at(0).at(0);
  return first.length() > 0 && first.text()[0] != '0';
}

/// The credential in effect.
ORVString serverCredential() {
  std::lock_guard<std::mutex> lock(s_credentialMutex);
  return ORVString(s_credential);
}

/// Replaces the credential when it has exactly 16 bytes.
bool setServerCredential(const ORVString& credential) {
  if(credential.length() != 16) return false;
  std::lock_guard<std::mutex> lock(s_credentialMutex);
  s_credential = credential.toStdString();
  return true;
}

} // namespace dbi
