#pragma once
// One query's whole result in memory, every cell as text, with a row cursor and typed
// getters. A recordset is made for one operation on an open database and discarded;
// it must not outlive a close or reopen of that database.

#include "core/ORVString.h"
#include "db/ORVSQLEngine.h"

#include <cstdint>
#include <string>
#include <vector>

class ORVDecimal;
class ORVSQLBinds;
class ORVSQLDatabase;

/// A result row of selectRows(): column 0 as an id, the other columns as texts.
struct ORVSQLRow {
  int32_t id = 0;                 // column 0 as a decimal integer (0 when not numeric)
  std::vector<std::string> cells; // columns 1 onward, each up to its first NUL
};

/// The rows of one query, read through a cursor that starts before the first row.
class ORVSQLRecordset {
public:
  /// A recordset on the connection that `database` has now; no rows, cursor -1.
  explicit ORVSQLRecordset(const ORVSQLDatabase& database);
  /// Frees the result.
  ~ORVSQLRecordset() = default;
  ORVSQLRecordset(const ORVSQLRecordset&) = delete;
  ORVSQLRecordset& operator=(const ORVSQLRecordset&) = delete;

  /// Frees the previous result and runs the first statement of `sql` with `binds`
  /// (further statements in the text are ignored); throws ORVException_old
  /// ("ORVSQLRecordset::exec()") when the database was not open or the query fails,
  /// leaving the recordset empty.
  void exec(const ORVString& sql, const ORVSQLBinds& binds);
  /// Runs a constant query formatted printf-style, without binds.
  void execf(const char *format, ...) __attribute__((format(printf, 2, 3)));
  /// Advances the cursor; true while it names a row.
  bool next();
  /// Frees the result: no rows, cursor -1.
  void clear();

  /// Number of rows of the last query.
  int rowCount() const { return m_result.rows(); }
  /// Number of columns of the last query.
  int colCount() const { return m_result.columns(); }
  /// Index of the current row, -1 before the first.
  int cursor() const { return m_cursor; }

  /// The current row's cell as NUL-terminated text; null outside the result.
  const char *get(int column) const;
  /// `out` = the cell re-validated as UTF-8; returns the text, or null (out unchanged).
  const char *getString(int column, ORVString& out) const;
  /// `out` = every byte of the cell, unvalidated; returns the bytes, or null (out unchanged).
  const char *getBlob(int column, ORVString& out) const;
  /// The cell's bytes and length; returns them, or null (outs unchanged).
  const char *getRaw(int column, const char *& bytes, int& length) const;
  /// `out` = the decimal integer the cell begins with (0 when none); outside: out 0, null.
  const char *getInt(int column, int32_t& out) const;
  /// `out` = the cell as a 64-bit integer; returns null outside (out unchanged).
  const char *getInt64(int column, int64_t& out) const;
  /// `out` = the cell as an unsigned 64-bit integer; returns null outside (out unchanged).
  const char *getUInt64(int column, uint64_t& out) const;
  /// `out` = whether the cell's decimal value is not 0; returns null outside (out unchanged).
  const char *getBool(int column, bool& out) const;
  /// `out` = the cell as a double ("." decimal point); returns null outside (out unchanged).
  const char *getDouble(int column, double& out) const;
  /// `out` = the cell by the decimal text rules (empty: not-valid zero); null outside.
  const char *getDecimal(int column, ORVDecimal& out) const;
  /// The cell as a 32-bit integer; 0 outside.
  int32_t getIntValue(int column) const;
  /// The cell as a double truncated toward zero; 0 outside.
  int32_t getDoubleAsInt(int column) const;
  /// Any row's cell, whatever the cursor; the empty text outside.
  ORVString getAt(int row, int column) const;

  /// The decimal integer a text begins with (optional sign, then digits), clamped to 32 bits.
  static int32_t parseInt(const char *text);
  /// The same as a 64-bit integer.
  static int64_t parseInt64(const char *text);
  /// A double with "." as decimal point whatever the locale; 0 when the text is no number.
  static double parseDouble(const char *text, int length);

private:
  bool inside(int column) const {
    return m_cursor >= 0 && m_cursor < m_result.rows() && column >= 0 && column < m_result.columns();
  }

  ORVSQLEngine *m_engine; // the connection of the database at construction, or null
  ORVSQLResult m_result;
  int m_cursor = -1;
};

/// Runs `sql` with `binds` on g_database and appends one ORVSQLRow per result row to
/// `rows` (not emptied first); on ORVException_old, `error` takes its message and the
/// result is false, the rows appended before the failure staying.
bool selectRows(ORVString& error, std::vector<ORVSQLRow>& rows, const ORVString& sql, const ORVSQLBinds& binds);
