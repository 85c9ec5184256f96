#pragma once
// The connection layer over the network SQL server: its own socket, the fixed credential
// as login proof, and statements sent with their binds when they are run.

#include "db/dbi.h"
#include "db/dbiSocket.h"

#include <vector>

namespace dbi {

/// A connection to the network SQL server.
class ConnectionImpl_OrvSQL : public ConnectionImpl {
public:
  ConnectionImpl_OrvSQL() = default;
  ~ConnectionImpl_OrvSQL() override;

  /// Connects to dsn.host:dsn.port (4000 when empty), greets, logs in with dsn.dbname,
  /// dsn.user and the credential; a refused login throws ("OrvantaServer::open()").
  void open(const DSN& dsn) override;
  /// Closes an owned socket.
  void close() override;
  /// Adopts a socket descriptor (cast to a pointer) that this object will not close.
  void attach(void *native) override;
  /// Sends nothing: statements go through prepared statements on this driver.
  void exec(const ORVString& sql) override;
  /// A statement holding the text and no binds.
  StatementImpl *prepare(const ORVString& sql) override;
  /// The last insert id reported to any of its statements.
  int64_t lastInsertId() override { return m_lastInsertId; }

private:
  Socket m_socket;             // the connection's socket
  uint32_t m_lastInsertId = 0; // from the last result
};

/// A statement of the network driver: the SQL text and its bind records.
class StatementImpl_OrvantaServer : public StatementImpl {
public:
  /// The connection's socket and last-insert-id store, which must outlive the statement.
  StatementImpl_OrvantaServer(const ORVString& sql, Socket& socket, uint32_t& lastInsertId)
      : m_sql(sql), m_socket(socket), m_lastInsertId(lastInsertId) {}

  /// Back to position 1; binds made afterwards replace the earlier ones in order.
  void reset() override { m_next = 0; }
  /// Runs the statement, discarding its rows.
  bool step() override;
  /// Sends the statement and its binds, and appends the reply's rows and "col%d" names.
  void fetchAll(Result& result) override;
  int64_t lastInsertId() override { return m_lastInsertId; }
  void bindNull() override;
  void bindInt(int32_t value) override;
  void bindInt64(int64_t value) override;
  void bindDouble(double value) override;
  void bindText(const ORVString& text) override;
  void bindBlob(const ORVString& bytes) override;

private:
  /// One bind record: its tag and the bytes sent for it.
  struct Bind {
    char tag;        // 'N', 'I', 'L', 'T' or 'B'
    ORVString bytes; // the wire bytes
  };
  void put(char tag, const ORVString& bytes);

  ORVString m_sql;
  std::vector<Bind> m_binds;
  size_t m_next = 0; // index of the next bind position
  Socket& m_socket;
  uint32_t& m_lastInsertId;
};

} // namespace dbi
