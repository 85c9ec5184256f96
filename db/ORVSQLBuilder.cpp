// The INSERT and UPDATE builders. A value is quote-doubled first and trimmed after, so
// that no quote is ever left unpaired; numbers are written by std::to_chars, which
// ignores the locale, so "12.50" stays "12.50" under a Romanian LC_NUMERIC.

#include "db/ORVSQLBuilder.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <vector>

ORVSQLBuilder::ORVSQLBuilder(const ORVString& table) : table(table) {}

ORVSQLBuilder::~ORVSQLBuilder() = default;

void ORVSQLBuilder::setWhere(const ORVString& condition) {
  where = condition;
}

// The arguments are read once between va_start and va_end; the formatted text replaces any earlier
// condition.
void ORVSQLBuilder::setWhere(const char *format, ...) {
  va_list args;
  va_start(args, format);
  where.vformat(format, args);
  va_end(args);
}

// count and trim are left as they were, so a reused builder's count keeps growing across
// statements.
void ORVSQLBuilder::reset(const ORVString& table) {
  this->table = table;
  columns.clear();
  values.clear();
  where.clear();
}

ORVString ORVSQLBuilder::sqlValue(const ORVString& value) const {
  // Exactly the four capitals, before any doubling or trimming.
  if(value == ORVString("NULL")) return ORVString("NULL");
  // Doubling runs before trimming: "  O'Neil " becomes "  O''Neil ", then "O''Neil", written as
  // 'O''Neil'.
  ORVString text(value);
  text.replace(ORVString("'"), ORVString("''"));
  if(trim) text.trim();
  ORVString quoted("'");
  quoted.append(text);
  quoted.append('\'');
  return quoted;
}

// The last byte is held back for the terminating NUL; "-2147483648" needs 11 characters plus it,
// well inside 16.
ORVString ORVSQLBuilder::intText(int32_t value) {
  char digits[16];
  *std::to_chars(digits, digits + sizeof digits - 1, value).ptr = 0;
  return ORVString(digits);
}

ORVString ORVSQLBuilder::fixedText(double value, int32_t decimals) {
  // printf treats a negative precision as absent (6 decimals); no caller asks for more than
  // a few, and 100 keeps the text bounded.
  if(decimals < 0) decimals = 6;
  // The buffer gives 320 characters beyond the decimals for the sign, up to 309 whole digits and
  // the point; 12.5 with 2 decimals gives "12.50".
  decimals = std::min(decimals, 100);
  std::vector<char> digits(size_t(decimals) + 320);
  const auto result =
      std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals);
  *result.ptr = 0;
  return ORVString(digits.data());
}

ORVSQLInsertBuilder::ORVSQLInsertBuilder(const ORVString& table) : ORVSQLBuilder(table) {}

// The column and value lists grow in step, with ", " before every entry but the first, so the nth
// column pairs with the nth value.
void ORVSQLInsertBuilder::addColumn(const ORVString& column, const ORVString& written) {
  ++count;
  if(columns.length() > 0) columns.append(", ");
  if(values.length() > 0) values.append(", ");
  columns.append(column);
  values.append(written);
}

void ORVSQLInsertBuilder::addNull(const ORVString& column) {
  addColumn(column, ORVString("NULL"));
}

void ORVSQLInsertBuilder::addString(const ORVString& column, const ORVString& value) {
  addColumn(column, sqlValue(value));
}

// Integers go through addString, so they are written quoted: 42 becomes '42'.
void ORVSQLInsertBuilder::addInt(const ORVString& column, int32_t value) {
  addString(column, intText(value));
}

void ORVSQLInsertBuilder::addDouble(const ORVString& column, int32_t decimals, double value) {
  addString(column, fixedText(value, decimals));
}

void ORVSQLInsertBuilder::addRaw(const ORVString& column, const ORVString& sqlText) {
  addColumn(column, sqlText);
}

// For columns a and b it yields "INSERT INTO t(a, b) VALUES ('1', NULL)"; with nothing added both
// lists are empty.
ORVString ORVSQLInsertBuilder::build() const {
  ORVString sql("INSERT INTO ");
  sql.append(table);
  sql.append("(");
  sql.append(columns);
  sql.append(") VALUES (");
  sql.append(values);
  sql.append(")");
  return sql;
}

ORVSQLUpdateBuilder::ORVSQLUpdateBuilder(const ORVString& table) : ORVSQLBuilder(table) {}

// Each entry is column=value, giving for example "name='x', qty='3'".
void ORVSQLUpdateBuilder::addColumn(const ORVString& column, const ORVString& written) {
  ++count;
  if(values.length() > 0) values.append(", ");
  values.append(column);
  values.append("=");
  values.append(written);
}

void ORVSQLUpdateBuilder::addNull(const ORVString& column) {
  addColumn(column, ORVString("NULL"));
}

void ORVSQLUpdateBuilder::addString(const ORVString& column, const ORVString& value) {
  addColumn(column, sqlValue(value));
}

void ORVSQLUpdateBuilder::addInt(const ORVString& column, int32_t value) {
  addString(column, intText(value));
}

void ORVSQLUpdateBuilder::addDouble(const ORVString& column, int32_t decimals, double value) {
  addString(column, fixedText(value, decimals));
}

void ORVSQLUpdateBuilder::addRaw(const ORVString& column, const ORVString& sqlText) {
  addColumn(column, sqlText);
}

// With an empty condition no WHERE clause is written, so the statement applies to every row of the
// table.
ORVString ORVSQLUpdateBuilder::build() const {
  ORVString sql("UPDATE ");
  sql.append(table);
  sql.append(" SET ");
  sql.append(values);
  if(where.length() > 0) {
    sql.append(" WHERE ");
    sql.append(where);
  }
  return sql;
}
