#pragma once
// The engine interface behind ORVSQLDatabase: one native connection reached through
// seven operations, and the result block into which a query copies its rows.
//
// Two engines fill it: the SQLite file (ORVSQLEngineSQLite) and the network SQL server
// (ORVSQLEngineNet, whose source defines createNetworkSQLEngine() below). Nothing else
// in db/ knows which engine it talks to.

#include "core/ORVString.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ORVSQLBinds;

/// The whole result of one query, every cell as bytes followed by a NUL, in one block.
/// Cell (row, column) is found by index arithmetic: row × columns + column.
class ORVSQLResult {
public:
  /// Empties the result (no rows, no columns).
  void clear();
  /// Sets the column count; call once before the first cell.
  void setColumns(int columns) { m_columns = columns; }
  /// Appends the next cell in row-major order; a row is complete after `columns` cells.
  void appendCell(const void *bytes, size_t length);
  /// Counts the row whose cells were just appended.
  void endRow() { ++m_rows; }

  /// Number of complete rows.
  int rows() const { return m_rows; }
  /// Number of columns of every row.
  int columns() const { return m_columns; }
  /// The NUL-terminated bytes of a cell; the caller checks the indexes.
  const char *cell(int row, int column) const { return m_bytes.data() + m_starts[index(row, column)]; }
  /// The byte count of a cell (the terminating NUL not counted).
  int cellLength(int row, int column) const {
    size_t i = index(row, column);
    return static_cast<int>(m_starts[i + 1] - m_starts[i] - 1);
  }

private:
  size_t index(int row, int column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
  }

  int m_rows = 0;
  int m_columns = 0;
  std::string m_bytes;             // every cell's bytes and its NUL, back to back
  std::vector<size_t> m_starts{0}; // offset of each cell in m_bytes, then the end offset
};

/// One database engine over one native connection. Not thread-safe: one thread uses it.
class ORVSQLEngine {
public:
  virtual ~ORVSQLEngine() = default;

  /// The settings of every connection, one statement each: run after every open
  /// (ORVSQLDatabase::open) and again on every new connection of the network engine after
  /// a lost one. A statement that fails is left out; the connection works without it.
  static const std::vector<const char *>& connectionPragmas();

  /// Opens the connection; on failure nothing stays open and `error` says why.
  virtual bool open(ORVString& error, const ORVString& connection, const ORVString& user,
                    const ORVString& password) = 0;
  /// Closes the connection; nothing when it is not open.
  virtual void close() = 0;
  /// Whether a connection is open.
  virtual bool isOpen() const = 0;
  /// The engine's own handle (the sqlite3 connection, or the network engine's socket).
  virtual void *handle() = 0;
  /// Runs the first statement of `sql` with `binds`, discarding rows.
  virtual bool exec(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds) = 0;
  /// The row id of the last insertion, narrowed to 32 bits; -1 on failure with `error` set.
  virtual int lastRowId(const ORVString& table, ORVString& error) = 0;
  /// The number of rows the last statement changed.
  virtual int changes() = 0;
  /// Runs the first statement of `sql` with `binds` and copies every row into `result`;
  /// on failure `result` is empty and `error` holds the engine's text.
  virtual bool query(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds, ORVSQLResult& result) = 0;
};

/// The network SQL engine (engine number 2), defined by the network engine's source.
std::unique_ptr<ORVSQLEngine> createNetworkSQLEngine();
