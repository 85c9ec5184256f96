// The network SQL engine: one request and one reply at a time over a non-blocking TCP
// socket, every wait bounded (ORVNetTimeouts). A reply is checked against its own body
// before any cell is taken: a count or length that runs past it is a protocol error, and
// the socket is closed so that the next statement starts clean on a new connection.
// That reconnect waits while a transaction is open: the server rolled back whatever was
// open on the dead connection, so the rest of that transaction fails with the close text
// until its COMMIT (also failed) or ROLLBACK; a new connection gets the per-connection
// settings again before its first statement.
#include "db/ORVSQLEngineNet.h"

#include "core/ORVMD5.h"
#include "core/platform/ORVNetIO.h"
#include "db/ORVNetBuffer.h"
#include "db/ORVNetProtocol.h"
#include "db/ORVNetTimeouts.h"
#include "db/ORVSQLBind.h"
#include "db/ORVServicii.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <string>

namespace {

const char *const kClosedText = "Serverul a întrerupt conexiunea.";
const char *const kSendTimeoutText =
    "Timpul de transmitere a datelor către server (10 secunde) a expirat.\nVerificaţi dacă serverul este pornit şi "
    "că niciun firewall nu blochează accesul către acesta.";
const char *const kReceiveTimeoutText = "Timpul de aşteptare a datelor de la server (10 secunde) a expirat.\nDacă "
                                        "această eroare se manifestă frecvent, vă rugăm să raportaţi problema";
const char *const kDnsText =
    "\n\nNu s-a putut stabili conexiunea cu serverul (eroare DNS).\nAceastă eroare se poate întâmpla din "
    "următoarele cauze:\n\n1) Adresa serverului este setată incorect;\n2) Firewall-ul sau antivirusul blochează "
    "accesul la Internet;\n3) Serverul DNS are probleme; verificaţi dacă puteţi accesa un site oarecare cu "
    "browserul.";
const char *const kRefusedText =
    "\n\nNu s-a putut stabili conexiunea cu serverul (conexiune refuzată).\nAceastă eroare se poate întâmpla din "
    "următoarele cauze:\n\n1) Serverul Orvanta nu este pornit;\n2) Firewall-ul sau antivirusul blochează accesul "
    "la server;\n3) IP-ul serverului este incorect setat;\n4) IP-ul serverului este alocat dinamic şi s-a schimbat.";
const char *const kConnectTimeoutText =
    "Connection timeout\n\nNu s-a putut stabili conexiunea cu serverul (nu a răspuns în 10 secunde).\nAceastă "
    "eroare se poate întâmpla din următoarele cauze:\n\n1) Serverul (computerul) nu este pornit;\n2) Firewall-ul "
    "sau antivirusul blochează accesul la server;\n3) IP-ul serverului este incorect setat;\n4) IP-ul serverului "
    "este alocat dinamic şi s-a schimbat;\n5) Conexiunea cu serverul este extrem de lentă;\n6) Serverul este "
    "suprasolicitat;\n7) Dacă folosiţi VPN, nu există conexiune la internet sau este extrem pe lentă.";
const char *const kTooLargeText = "Instrucţiunea SQL este prea mare pentru a fi trimisă serverului.";

/// Largest read of one receive call while a reply is gathered.
constexpr int32_t kChunk = 8192;

/// The system's text for an error number, as an ORVString.
ORVString systemText(int error) {
  return ORVString(ORVNetIO::errorText(error));
}

/// Appends a u32 length word and the bytes to a framed message.
bool appendItem(ORVNetBuffer& b, const void *pBytes, int32_t n) {
  uint8_t aWord[4];
  orvPutU32(aWord, static_cast<uint32_t>(n));
  return b.appendFramed(aWord, 4) == 0 && b.appendFramed(pBytes, n) == 0;
}

/// The "E" message of a statement: tag, text, has-values, count, then each value as held.
bool buildStatement(ORVNetBuffer& msg, const ORVString& sql, const ORVSQLBinds& binds) {
  const uint8_t tag = 'E';
  bool ok = msg.appendFramed(&tag, 1) == 0 && appendItem(msg, sql.text(), sql.length());
  const uint8_t aCounts[2] = {static_cast<uint8_t>(binds.count > 0 ? 1 : 0), static_cast<uint8_t>(binds.count)};
  ok = ok && msg.appendFramed(aCounts, 2) == 0;
  for(const ORVSQLBind& b : binds) {
    const uint8_t kind = static_cast<uint8_t>(b.kind);
    int32_t n = b.kind == 'N' ? 0 : b.length;
    ok = ok && msg.appendFramed(&kind, 1) == 0 && appendItem(msg, b.data, n);
  }
  return ok;
}

} // namespace

/// A closed engine frees its record.
ORVSQLEngineNet::~ORVSQLEngineNet() {
  close();
}

/// Algorithm of the connection text: "name[#mode]@host[:port]", split at the first "@",
/// the left part at "#", the right part at ":"; a port that parses to 0 gives 4000.
void ORVSQLEngineNet::parseConnection(const ORVString& text, ORVNetConnection& conn) {
  std::string s = text.toStdString();
  size_t at = s.find('@');
  std::string left = at == std::string::npos ? s : s.substr(0, at);
  std::string right = at == std::string::npos ? std::string() : s.substr(at + 1);
  size_t hash = left.find('#');
  std::string mode = hash == std::string::npos ? std::string() : left.substr(hash + 1);
  conn.database = ORVString(left.substr(0, hash));
  conn.mode = mode.empty() ? 'O' : mode[0];
  size_t colon = right.find(':');
  conn.host = ORVString(right.substr(0, colon));
  // Read as atoi reads, but a number past the range of an int32 is 0 (atoi's result is undefined).
  const long long value = colon == std::string::npos ? 0 : std::strtoll(right.c_str() + colon + 1, nullptr, 10);
  const int32_t port = value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<int32_t>(value);
  conn.port = port == 0 ? DefaultPort : port;
}

/// proof = MD5(user, connection text, MD5(password), nonce).
void ORVSQLEngineNet::loginProof(const ORVNetConnection& conn, uint8_t aProof[16]) {
  uint8_t aDigest[ORVMD5::DigestSize];
  ORVMD5 md5;
  md5.update(conn.password.text(), conn.password.length());
  md5.final(aDigest);
  md5.init();
  md5.update(conn.user.text(), conn.user.length());
  md5.update(conn.connection.text(), conn.connection.length());
  md5.update(aDigest, ORVMD5::DigestSize);
  md5.update(conn.nonce, static_cast<int32_t>(conn.nonceLength > 16 ? 16 : conn.nonceLength));
  md5.final(aProof);
}

/// Closes whatever is open, then connects and logs in with a fresh record.
bool ORVSQLEngineNet::open(ORVString& error, const ORVString& connection, const ORVString& user,
                           const ORVString& password) {
  close();
  auto conn = std::make_unique<ORVNetConnection>();
  conn->connection = connection;
  conn->user = user;
  conn->password = password;
  parseConnection(connection, *conn);
  m_conn = std::move(conn);
  m_transaction.reset();
  m_lost = Lost::No;
  if(!connectAndLogin(error)) {
    m_conn.reset();
    return false;
  }
  return true;
}

/// Closes the socket when it is open and frees the record.
void ORVSQLEngineNet::close() {
  if(!m_conn) return;
  dropSocket();
  m_conn.reset();
  m_transaction.reset();
  m_lost = Lost::No;
}

/// The socket, as the engines' common handle type.
void *ORVSQLEngineNet::handle() {
  return m_conn ? reinterpret_cast<void *>(static_cast<intptr_t>(m_conn->socket)) : nullptr;
}

/// Closes the socket; the record stays, so the next statement reconnects.
void ORVSQLEngineNet::dropSocket() {
  if(m_conn && m_conn->socket >= 0) {
    ORVNetIO::close(m_conn->socket);
    m_conn->socket = -1;
  }
}

/// Connect, greeting and challenge, login and status, on the current record.
bool ORVSQLEngineNet::connectAndLogin(ORVString& error) {
  ORVNetConnection& c = *m_conn;
  std::string host = c.host.toStdString();
  ORVNetIO::ConnectResult r = ORVNetIO::connect(host, std::to_string(c.port), ORVNetTimeouts::engineWaitMs());
  switch(r.step) {
    case ORVNetIO::ConnectStep::Ok:
      break;
    case ORVNetIO::ConnectStep::Resolve:
      error = ORVString::formatted("\ngetaddrinfo(\"%s:%d\"): ", host.c_str(), c.port);
      error.append(r.resolverText);
      if(r.error == EAI_NONAME) error.append(kDnsText);
      return false;
    case ORVNetIO::ConnectStep::Socket:
      error = ORVString("socket(): ");
      error.append(systemText(r.error));
      return false;
    case ORVNetIO::ConnectStep::Connect:
    case ORVNetIO::ConnectStep::Wait:
    case ORVNetIO::ConnectStep::Pending:
    case ORVNetIO::ConnectStep::SockOpt:
      error = ORVString::formatted("\nconnect(\"%s:%d\"): ", host.c_str(), c.port);
      error.append(systemText(r.error));
      if(r.error == ECONNREFUSED) error.append(kRefusedText);
      return false;
    case ORVNetIO::ConnectStep::Timeout:
      error = ORVString::formatted("\nconnect(\"%s:%d\"): ", host.c_str(), c.port);
      error.append(kConnectTimeoutText);
      return false;
  }
  c.socket = r.fd;

  // Greeting and the 20-byte challenge.
  const uint8_t hello = 'H';
  uint8_t aChallenge[20];
  if(!sendAll(error, &hello, 1) || !receiveExact(error, aChallenge, 20)) {
    dropSocket();
    return false;
  }
  c.nonceLength = orvGetU32(aChallenge);
  std::memcpy(c.nonce, aChallenge + 4, 16);
  if(c.nonceLength != 16) {
    // The challenge holds 16 bytes; another length word is not this protocol.
    error = ORVNetProtocol::protocolErrorText();
    dropSocket();
    return false;
  }

  // The open message and its status.
  uint8_t aProof[16];
  loginProof(c, aProof);
  ORVNetBuffer msg;
  const uint8_t mode = static_cast<uint8_t>(c.mode);
  if(msg.appendFramed(&mode, 1) != 0 || !appendItem(msg, c.database.text(), c.database.length()) ||
     !appendItem(msg, c.user.text(), c.user.length()) || !appendItem(msg, aProof, 16)) {
    error = ORVString(kTooLargeText);
    dropSocket();
    return false;
  }
  uint8_t aStatus[5];
  if(!sendAll(error, msg.bytes(), msg.length()) || !receiveExact(error, aStatus, 5)) {
    dropSocket();
    return false;
  }
  error = ORVNetProtocol::statusText(aStatus[4], c.database);
  if(error.length() == 0) {
    c.lastInsertId = 0;
    c.changes = 0;
    return true;
  }
  dropSocket();
  return false;
}

/// Sends every byte, failing on a time-out, a close, or bytes that the server should not
/// have sent while no reply was due (readability is checked before writability).
bool ORVSQLEngineNet::sendAll(ORVString& error, const uint8_t *pBytes, int32_t n) {
  int fd = m_conn->socket;
  int32_t sent = 0;
  while(sent < n) {
    switch(ORVNetIO::waitReadOrWrite(fd, ORVNetTimeouts::engineWaitMs())) {
      case ORVNetIO::Wait::Timeout:
        error = ORVString(kSendTimeoutText);
        return false;
      case ORVNetIO::Wait::Failed:
        error = ORVString("select(): ");
        error.append(systemText(errno));
        return false;
      case ORVNetIO::Wait::Readable: {
        uint8_t stray;
        ssize_t got = ORVNetIO::recvSome(fd, &stray, 1);
        if(got == 0) {
          error = ORVString(kClosedText);
          return false;
        }
        if(got > 0) {
          error = ORVNetProtocol::protocolErrorText();
          return false;
        }
        int e = errno;
        if(ORVNetIO::wouldBlock(e)) continue;
        error = ORVString("recv(): ");
        error.append(systemText(e));
        return false;
      }
      case ORVNetIO::Wait::Writable: {
        ssize_t put = ORVNetIO::sendSome(fd, pBytes + sent, static_cast<size_t>(n - sent));
        if(put < 0) {
          int e = errno;
          if(ORVNetIO::wouldBlock(e)) continue;
          error = ORVString("send(): ");
          error.append(systemText(e));
          return false;
        }
        sent += static_cast<int32_t>(put);
        break;
      }
    }
  }
  return true;
}

/// One bounded wait and one receive of at most n bytes; the count, or -1 with `error` set.
int ORVSQLEngineNet::receive(ORVString& error, uint8_t *pBytes, int32_t n) {
  int fd = m_conn->socket;
  for(;;) {
    switch(ORVNetIO::waitReadable(fd, ORVNetTimeouts::engineWaitMs())) {
      case ORVNetIO::Wait::Timeout:
        error = ORVString(kReceiveTimeoutText);
        error.append(" la ");
        error.append(ORVServicii::supportAddress());
        return -1;
      case ORVNetIO::Wait::Failed:
        error = ORVString("select(): ");
        error.append(systemText(errno));
        return -1;
      default:
        break;
    }
    ssize_t got = ORVNetIO::recvSome(fd, pBytes, static_cast<size_t>(n));
    if(got > 0) return static_cast<int>(got);
    if(got == 0) {
      error = ORVString(kClosedText);
      return -1;
    }
    int e = errno;
    if(ORVNetIO::wouldBlock(e)) continue;
    error = ORVString("recv(): ");
    error.append(systemText(e));
    return -1;
  }
}

/// Receives until exactly n bytes have arrived, asking each time only for what is missing.
bool ORVSQLEngineNet::receiveExact(ORVString& error, uint8_t *pBytes, int32_t n) {
  int32_t have = 0;
  while(have < n) {
    int got = receive(error, pBytes + have, n - have);
    if(got < 0) return false;
    have += got;
  }
  return true;
}

/// Gathers the length word and then the whole body into `reply`, in receives of at most
/// 8192 bytes; a body past the buffer limit is a protocol error.
bool ORVSQLEngineNet::receiveReply(ORVString& error, ORVNetBuffer& reply) {
  uint8_t aWord[4];
  if(!receiveExact(error, aWord, 4)) return false;
  uint32_t bodyLength = orvGetU32(aWord);
  if(bodyLength > static_cast<uint32_t>(ORVNetBuffer::MaxLength - 4)) {
    error = ORVNetProtocol::protocolErrorText();
    return false;
  }
  reply.append(aWord, 4);
  uint8_t aChunk[kChunk];
  int32_t left = static_cast<int32_t>(bodyLength);
  while(left > 0) {
    int got = receive(error, aChunk, left < kChunk ? left : kChunk);
    if(got < 0) return false;
    if(reply.append(aChunk, got) != 0) {
      error = ORVNetProtocol::protocolErrorText();
      return false;
    }
    left -= got;
  }
  return true;
}

/// A statement whose rows are not wanted.
bool ORVSQLEngineNet::exec(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds) {
  ORVSQLResult rows;
  return query(error, sql, binds, rows);
}

/// The server's last insert id (its u32 narrowed to the engines' 32-bit signed type).
int ORVSQLEngineNet::lastRowId(const ORVString&, ORVString&) {
  return m_conn ? static_cast<int>(m_conn->lastInsertId) : -1;
}

/// The server's changed-row count.
int ORVSQLEngineNet::changes() {
  return m_conn ? static_cast<int>(m_conn->changes) : 0;
}

/// A new connection after a lost one: login, then the settings every connection gets at
/// its open. A setting the server refuses is left out, as at the open; a failed send or
/// receive fails the statement that needed the connection.
bool ORVSQLEngineNet::reconnect(ORVString& error) {
  if(!connectAndLogin(error)) return false;
  for(const char *pragma : ORVSQLEngine::connectionPragmas()) {
    ORVNetBuffer msg, reply;
    ORVNetReply parsed;
    if(!buildStatement(msg, ORVString(pragma), ORVSQLBinds()) || !exchange(error, msg, reply, parsed)) {
      dropSocket();
      return false;
    }
  }
  return true;
}

/// Sends a statement and reads its reply into `reply`, then checks it into `parsed`; false
/// with `error` set when the send or receive fails or the reply breaks the protocol.
bool ORVSQLEngineNet::exchange(ORVString& error, const ORVNetBuffer& msg, ORVNetBuffer& reply, ORVNetReply& parsed) {
  if(!sendAll(error, msg.bytes(), msg.length()) || !receiveReply(error, reply)) return false;
  if(ORVNetProtocol::parseReply(reply, parsed)) return true;
  error = ORVNetProtocol::protocolErrorText();
  return false;
}

/// While the transaction of a lost connection is still open in its caller's eyes, answers
/// its statements here: each fails with the close text, and its end clears the state; a
/// ROLLBACK succeeds, as what it asks for already happened on the server. Returns whether
/// the statement was answered (`ok` then tells how).
bool ORVSQLEngineNet::answerForLostTransaction(const ORVSQLTransactionState::Statement& st, ORVString& error,
                                               bool& ok) {
  const bool rollback = st.kind == ORVSQLTransactionState::Kind::Rollback;
  switch(m_lost) {
    case Lost::No:
      return false;
    case Lost::Ended:
      // The failed COMMIT was the transaction's last word; only the ROLLBACK that callers
      // send after a failed COMMIT belongs to it still.
      m_lost = Lost::No;
      if(!rollback) return false;
      ok = true;
      return true;
    case Lost::InTransaction:
      break;
  }
  if(m_transaction.ends(st)) {
    m_transaction.reset();
    m_lost = rollback ? Lost::No : Lost::Ended;
  }
  ok = rollback;
  if(!ok) error = ORVString(kClosedText);
  return true;
}

/// Closes the socket after a failed exchange. Inside a transaction the loss is remembered
/// (unless `st` was the end of it), so that no later statement of it runs on a new connection.
void ORVSQLEngineNet::connectionLost(const ORVSQLTransactionState::Statement& st) {
  dropSocket();
  if(!m_transaction.isOpen()) return;
  if(!m_transaction.ends(st)) {
    m_lost = Lost::InTransaction;
    return;
  }
  // A COMMIT whose reply was lost may or may not have committed; it is reported as failed,
  // and the ROLLBACK its caller sends next has nothing left to undo.
  m_lost = st.kind == ORVSQLTransactionState::Kind::Rollback ? Lost::No : Lost::Ended;
  m_transaction.reset();
}

/// One "E" message and its reply: reconnect when needed (never inside a transaction whose
/// connection was lost), send, receive, then check the reply's counts and lengths against
/// its body before taking any cell.
bool ORVSQLEngineNet::query(ORVString& error, const ORVString& sql, const ORVSQLBinds& binds, ORVSQLResult& result) {
  result.clear();
  if(!m_conn) {
    error = ORVString("Database is not opened");
    return false;
  }
  if(binds.count > ORVNetProtocol::MaxBinds) {
    error = ORVNetProtocol::tooManyValuesText(binds.count);
    return false;
  }
  ORVNetBuffer msg;
  if(!buildStatement(msg, sql, binds)) {
    error = ORVString(kTooLargeText);
    return false;
  }

  const ORVSQLTransactionState::Statement st = ORVSQLTransactionState::classify(sql);
  bool answered = false;
  if(answerForLostTransaction(st, error, answered)) return answered;
  if(m_conn->socket < 0 && !reconnect(error)) return false;
  ORVNetBuffer reply;
  ORVNetReply parsed;
  if(!exchange(error, msg, reply, parsed)) {
    connectionLost(st);
    return false;
  }
  if(parsed.isError) {
    // A ROLLBACK fails only where no transaction is open; any other failed statement leaves
    // the transaction as it was.
    if(st.kind == ORVSQLTransactionState::Kind::Rollback) m_transaction.reset();
    error = parsed.message;
    return false;
  }
  m_transaction.apply(st);
  result.setColumns(static_cast<int>(parsed.columns));
  size_t k = 0;
  for(uint32_t r = 0; r < parsed.rows; r++) {
    for(uint32_t col = 0; col < parsed.columns; col++, k++)
      result.appendCell(parsed.cells[k].first, static_cast<size_t>(parsed.cells[k].second));
    result.endRow();
  }
  m_conn->lastInsertId = parsed.lastInsertId;
  m_conn->changes = parsed.changes;
  return true;
}

/// Engine number 2 of ORVSQLDatabase.
std::unique_ptr<ORVSQLEngine> createNetworkSQLEngine() {
  return std::make_unique<ORVSQLEngineNet>();
}
