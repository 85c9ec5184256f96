#pragma once
// The connection layer `dbi`: a small database interface for work off the GUI thread. A
// connection opened from a data-source description, prepared statements with positional
// binds, and results held as tables of texts, over SQLite or the network SQL server.

#include "core/ORVString.h"
#include "core/ORVStringList.h"
#include "core/ORVStringTable.h"

#include <cstdint>
#include <memory>

namespace dbi {

/// The description of one connection. Text form: "driver:key=value;key=value…" with the
/// keys dbname, user/username, pass/password, host/hostname and port.
class DSN {
public:
  ORVString driver;   // "sqlite" or "orvsql"
  ORVString dbname;   // database file path (SQLite) or database name on the server
  ORVString user;     // login user (network)
  ORVString password; // not sent by the network driver
  ORVString host;     // server host
  ORVString port;     // server port; empty means "4000"

  /// An empty description.
  DSN() = default;
  /// Parses the text form.
  DSN(const ORVString& text);
  /// Parses the text form.
  DSN(const char *zText);
  /// Empties the six fields.
  void clear();
};

/// The rows of a query as texts, with the column names.
class Result {
public:
  ORVStringTable rows; // one list of cell texts per row; NULL arrives as the empty text
  ORVStringList names; // column names

  /// The cell, or the empty text when the row or column is outside the result.
  ORVString get(int row, int column) const;
  /// The cell of the first column of that name (byte compare), or the empty text.
  ORVString get(int row, const ORVString& name) const;
  /// The cell of row 0 of the named column.
  ORVString get(const ORVString& name) const;
  /// Index of the first column of that name, or -1.
  int columnIndex(const ORVString& name) const;
  /// Writes the result as a text grid to standard error.
  void print() const;
};

/// One prepared statement of an implementation. Binds go to the next position (from 1).
class StatementImpl {
public:
  virtual ~StatementImpl() = default;
  /// Restarts at position 1 (earlier binds stay until rebound).
  virtual void reset() = 0;
  /// Runs the statement once, discarding any rows; throws on failure.
  virtual bool step() = 0;
  /// Runs the statement and appends its rows (and names) to `result`.
  virtual void fetchAll(Result& result) = 0;
  /// The last insert id of the statement's connection.
  virtual int64_t lastInsertId() = 0;
  /// Binds NULL.
  virtual void bindNull() = 0;
  /// Binds a 32-bit integer.
  virtual void bindInt(int32_t value) = 0;
  /// Binds a 64-bit integer.
  virtual void bindInt64(int64_t value) = 0;
  /// Binds a double.
  virtual void bindDouble(double value) = 0;
  /// Binds a text.
  virtual void bindText(const ORVString& text) = 0;
  /// Binds the bytes of `bytes` as a blob.
  virtual void bindBlob(const ORVString& bytes) = 0;
};

/// One open connection of an implementation.
class ConnectionImpl {
public:
  virtual ~ConnectionImpl() = default;
  /// Opens the connection described by `dsn`; throws ORVException on failure.
  virtual void open(const DSN& dsn) = 0;
  /// Closes the connection (when owned).
  virtual void close() = 0;
  /// Adopts an already open native connection, which this object will not close.
  virtual void attach(void *native) = 0;
  /// Runs a statement without a result.
  virtual void exec(const ORVString& sql) = 0;
  /// A new prepared statement; the connection must outlive it.
  virtual StatementImpl *prepare(const ORVString& sql) = 0;
  /// The row id of the last insertion.
  virtual int64_t lastInsertId() = 0;
};

/// Move-only handle on a prepared statement.
class Statement {
public:
  /// Takes ownership of `impl`.
  explicit Statement(StatementImpl *impl) : m_impl(impl) {}
  Statement(Statement&&) noexcept = default;
  Statement& operator=(Statement&&) noexcept = default;

  /// Restarts the binds at position 1.
  Statement& reset();
  /// Runs the statement once.
  bool step();
  /// Runs the statement and returns all its rows.
  Result fetchAll();
  /// The last insert id of the connection.
  int64_t lastInsertId();
  /// Binds NULL at the next position.
  Statement& bindNull();
  /// Binds a 32-bit integer at the next position.
  Statement& bindInt(int32_t value);
  /// Binds a 64-bit integer at the next position.
  Statement& bindInt64(int64_t value);
  /// Binds a double at the next position.
  Statement& bindDouble(double value);
  /// Binds a text at the next position.
  Statement& bindText(const ORVString& text);
  /// Binds bytes as a blob at the next position.
  Statement& bindBlob(const ORVString& bytes);

private:
  StatementImpl& impl();
  std::unique_ptr<StatementImpl> m_impl;
};

/// Move-only handle on an open connection.
class Connection {
public:
  /// Chooses the implementation by `dsn.driver` and opens it; throws ORVException.
  explicit Connection(const DSN& dsn);
  /// Chooses the implementation by `dsn.driver` and attaches `native` instead of opening.
  Connection(const DSN& dsn, void *native);
  Connection(Connection&&) noexcept = default;
  Connection& operator=(Connection&&) noexcept = default;
  ~Connection();

  /// A prepared statement of `sql`.
  Statement prepare(const ORVString& sql);
  /// Prepares `sql`, fetches every row and destroys the statement.
  Result query(const ORVString& sql);
  /// The row id of the last insertion.
  int64_t lastInsertId();
  /// Whether a table of that name exists.
  bool tableExists(const ORVString& name);

private:
  ConnectionImpl& impl();
  std::unique_ptr<ConnectionImpl> m_impl;
};

/// The fixed 16-character credential that the network driver sends as its login proof.
/// A setting agreed with the server; its default is the value the servers expect.
ORVString serverCredential();
/// Replaces the credential; false (nothing changed) unless it is exactly 16 bytes.
bool setServerCredential(const ORVString& credential);

} // namespace dbi
