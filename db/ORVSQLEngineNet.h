#pragma once
// The network SQL engine (engine 2 of ORVSQLDatabase): the client side of the network SQL
// server's protocol, with the MD5 login proof, creation of a missing database on request
// and a reconnect after a failed send or receive. A connection lost inside a transaction
// is not reconnected until that transaction has ended: the server rolled it back when the
// connection died, so the rest of it fails rather than run, and commit, on its own.

#include "core/ORVString.h"
#include "db/ORVSQLEngine.h"
#include "db/ORVSQLTransactionState.h"

#include <cstdint>
#include <memory>

class ORVNetBuffer;
struct ORVNetReply;

/// The native connection of the network engine: what was asked for, the socket and the
/// state of the last statement.
struct ORVNetConnection {
  ORVString connection;      // the connection text as passed to open
  ORVString user;            // login user
  ORVString password;        // login password (only its MD5 enters the proof)
  ORVString database;        // database name, without "#" mode and "@" host
  char mode = 'O';           // 'O' open, 'C' open and create when missing
  ORVString host;            // server host
  int32_t port = 4000;       // server port
  int socket = -1;           // TCP socket, -1 when closed (the next statement reconnects)
  uint32_t nonceLength = 0;  // length word of the login challenge
  uint8_t nonce[16] = {};    // challenge bytes
  uint32_t lastInsertId = 0; // of the last successful statement
  uint32_t changes = 0;      // rows changed by the last successful statement
};

/// The network engine over one ORVNetConnection.
class ORVSQLEngineNet : public ORVSQLEngine {
public:
  /// Port used when the connection text names none.
  static constexpr int32_t DefaultPort = 4000;

  ORVSQLEngineNet() = default;
  ~ORVSQLEngineNet() override;

  /// Connects to "name[#mode]@host[:port]" and logs in; on failure nothing stays open.
  bool open(ORVString& error, const ORVString& connection, const ORVString& user, const ORVString& password) override;
  /// Closes the socket and forgets the connection.
  void close() override;
  /// Whether a connection record exists (its socket may be waiting for a reconnect).
  bool isOpen() const override { return m_conn != nullptr; }
  /// The socket descriptor, cast to a pointer.
  void *handle() override;
  /// Runs the statement and discards its rows.
  bool exec(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds) override;
  /// The last insert id the server reported.
  int lastRowId(const ORVString& table, ORVString& error) override;
  /// The changed-row count the server reported.
  int changes() override;
  /// Sends the statement with its binds and reads the whole result into `result`.
  bool query(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds, ORVSQLResult& result) override;

  /// Splits a connection text into its parts; exposed for tests.
  static void parseConnection(const ORVString& text, ORVNetConnection& conn);
  /// The login proof MD5(user, connection text, MD5(password), nonce); exposed for tests.
  static void loginProof(const ORVNetConnection& conn, uint8_t aProof[16]);

private:
  /// Where a connection lost inside a transaction stands.
  enum class Lost {
    No,            // nothing lost: a closed socket is reconnected by the next statement
    InTransaction, // the transaction died with its connection; its statements fail
    Ended,         // its end was reported as failed; a ROLLBACK that follows is answered here
  };

  bool connectAndLogin(ORVString& error);
  bool reconnect(ORVString& error);
  bool exchange(ORVString& error, const ORVNetBuffer& msg, ORVNetBuffer& reply, ORVNetReply& parsed);
  bool answerForLostTransaction(const ORVSQLTransactionState::Statement& st, ORVString& error, bool& ok);
  void connectionLost(const ORVSQLTransactionState::Statement& st);
  bool sendAll(ORVString& error, const uint8_t *pBytes, int32_t n);
  int receive(ORVString& error, uint8_t *pBytes, int32_t n);
  bool receiveExact(ORVString& error, uint8_t *pBytes, int32_t n);
  bool receiveReply(ORVString& error, ORVNetBuffer& reply);
  void dropSocket();

  std::unique_ptr<ORVNetConnection> m_conn; // null while closed
  ORVSQLTransactionState m_transaction;     // the transaction the statements run so far opened
  Lost m_lost = Lost::No;                   // whether that transaction died with its connection
};
