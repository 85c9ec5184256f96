// A query's result held whole in one byte block, read through a cursor. Cells are
// reached by index arithmetic with no search. Numbers are parsed locale-free
// (std::from_chars), so a Romanian LC_NUMERIC never turns "12.5" into 12.
#include "db/ORVSQLRecordset.h"

#include "core/ORVDecimal.h"
#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cstdlib>

ORVSQLRecordset::ORVSQLRecordset(const ORVSQLDatabase& database) : m_engine(database.openEngine()) {}

void ORVSQLRecordset::exec(const ORVString& sql, const ORVSQLBinds& binds) {
  // Clearing first means a throw below always leaves the recordset empty with the cursor at -1,
  // not holding the previous query's rows.
  clear();
  if(!m_engine) throw ORVException_old("Database is not opened", "ORVSQLRecordset::exec()");
  ORVString error;
  if(!m_engine->query(error, sql, binds, m_result)) {
    // The engine may have partly filled m_result before failing, so it is emptied again before
    // throwing.
    m_result.clear();
    throw ORVException_old(error, "ORVSQLRecordset::exec()");
  }
}

// The arguments are formatted into the SQL text itself and the query runs with an empty bind list.
void ORVSQLRecordset::execf(const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  ORVString sql;
  sql.vformat(format, ap);
  va_end(ap);
  exec(sql, ORVSQLBinds());
}

bool ORVSQLRecordset::next() {
  // The cursor stops at rows() and goes no further, so calls after the end stay false. With 2
  // rows, -1 becomes 0 (true), then 1 (true), then 2 (false), and it stays at 2.
  if(m_cursor < m_result.rows()) ++m_cursor;
  return m_cursor < m_result.rows();
}

void ORVSQLRecordset::clear() {
  m_result.clear();
  m_cursor = -1;
}

const char *ORVSQLRecordset::get(int column) const {
  return inside(column) ? m_result.cell(m_cursor, column) : nullptr;
}

const char *ORVSQLRecordset::getString(int column, ORVString& out) const {
  if(!inside(column)) return nullptr;
  const char *text = m_result.cell(m_cursor, column);
  out.assign(text); // validated in place; the cell ends at its NUL like fromUtf8 would
  return text;
}

const char *ORVSQLRecordset::getBlob(int column, ORVString& out) const {
  if(!inside(column)) return nullptr;
  const char *bytes = m_result.cell(m_cursor, column);
  out.clear();
  // The length comes from cellLength, so bytes after an embedded NUL are kept; get() and
  // getString() stop at the first NUL.
  out.appendRaw(bytes, m_result.cellLength(m_cursor, column));
  return bytes;
}

const char *ORVSQLRecordset::getRaw(int column, const char *& bytes, int& length) const {
  if(!inside(column)) return nullptr;
  bytes = m_result.cell(m_cursor, column);
  length = m_result.cellLength(m_cursor, column);
  return bytes;
}

const char *ORVSQLRecordset::getInt(int column, int32_t& out) const {
  // Unlike the other typed getters, this one writes 0 into out when the cell is outside the
  // result. getIntValue depends on that.
  if(!inside(column)) {
    out = 0;
    return nullptr;
  }
  const char *text = m_result.cell(m_cursor, column);
  out = parseInt(text);
  return text;
}

const char *ORVSQLRecordset::getInt64(int column, int64_t& out) const {
  if(!inside(column)) return nullptr;
  const char *text = m_result.cell(m_cursor, column);
  out = parseInt64(text);
  return text;
}

const char *ORVSQLRecordset::getUInt64(int column, uint64_t& out) const {
  if(!inside(column)) return nullptr;
  const char *text = m_result.cell(m_cursor, column);
  out = std::strtoull(text, nullptr, 10);
  return text;
}

const char *ORVSQLRecordset::getBool(int column, bool& out) const {
  if(!inside(column)) return nullptr;
  const char *text = m_result.cell(m_cursor, column);
  out = parseInt64(text) != 0;
  return text;
}

const char *ORVSQLRecordset::getDouble(int column, double& out) const {
  if(!inside(column)) return nullptr;
  const char *text = m_result.cell(m_cursor, column);
  out = parseDouble(text, m_result.cellLength(m_cursor, column));
  return text;
}

const char *ORVSQLRecordset::getDecimal(int column, ORVDecimal& out) const {
  if(!inside(column)) return nullptr;
  const char *text = m_result.cell(m_cursor, column);
  out = ORVDecimal(ORVString::fromUtf8(text, m_result.cellLength(m_cursor, column)));
  return text;
}

int32_t ORVSQLRecordset::getIntValue(int column) const {
  int32_t value = 0;
  getInt(column, value);
  return value;
}

int32_t ORVSQLRecordset::getDoubleAsInt(int column) const {
  if(!inside(column)) return 0;
  // The comparisons are negated so that NaN fails the first one and reaches the NaN test. For
  // example, 3e9 gives INT32_MAX, -1e10 gives INT32_MIN, and 2147483647.9 passes both tests and
  // truncates to 2147483647.
  double value = parseDouble(m_result.cell(m_cursor, column), m_result.cellLength(m_cursor, column));
  if(!(value > INT32_MIN - 1.0)) return value != value ? 0 : INT32_MIN; // NaN gives 0
  if(!(value < INT32_MAX + 1.0)) return INT32_MAX;
  return static_cast<int32_t>(value);
}

ORVString ORVSQLRecordset::getAt(int row, int column) const {
  // This reads any row by index and neither uses nor moves the cursor.
  if(row < 0 || row >= m_result.rows() || column < 0 || column >= m_result.columns()) return ORVString();
  return ORVString::fromUtf8(m_result.cell(row, column), m_result.cellLength(row, column));
}

int32_t ORVSQLRecordset::parseInt(const char *text) {
  // The text is read as 64 bits and then clamped, so "5000000000" gives 2147483647 instead of
  // wrapping.
  int64_t value = parseInt64(text);
  if(value > INT32_MAX) return INT32_MAX;
  if(value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int64_t ORVSQLRecordset::parseInt64(const char *text) {
  // strtoll reads like atoll (white space, sign, digits) and clamps instead of overflowing.
  return std::strtoll(text, nullptr, 10);
}

double ORVSQLRecordset::parseDouble(const char *text, int length) {
  const char *p = text;
  const char *end = text + length;
  // std::from_chars accepts neither leading white space nor a '+', so both are skipped here first.
  // The white space covers space and the characters '\t' through '\r'.
  while(p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
    ++p;
  if(p < end && *p == '+') ++p;
  double value = 0;
  auto [ptr, ec] = std::from_chars(p, end, value);
  if(ec == std::errc::result_out_of_range) return value;
  // When no character was consumed the result is 0. Text after a number is ignored, so "12.5abc"
  // gives 12.5.
  return ptr == p ? 0 : value;
}

// Rows are appended to whatever the vector already holds. Each exception of ORVException_old is
// turned into a false result.
bool selectRows(ORVString& error, std::vector<ORVSQLRow>& rows, const ORVString& sql, const ORVSQLBinds& binds) {
  try {
    ORVSQLRecordset rs(*g_database);
    rs.exec(sql, binds);
    while(rs.next()) {
      ORVSQLRow& row = rows.emplace_back();
      // Column 0 goes through getIntValue, so a non-numeric id becomes 0 and a large one is
      // clamped to 32 bits.
      row.id = rs.getIntValue(0);
      // Columns from 1 on become std::string through get(), so each ends at its first NUL.
      for(int c = 1; c < rs.colCount(); ++c)
        row.cells.emplace_back(rs.get(c));
    }
    return true;
  }
  catch(const ORVException_old& e) {
    error = e.message;
    return false;
  }
}
