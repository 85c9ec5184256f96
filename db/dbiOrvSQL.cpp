// The connection layer's network driver. Unlike the GUI thread's engine it proves its login
// with a fixed credential (a setting) and never reconnects; like it, it acts on the status of
// its open, refuses more than 255 values and checks every reply against its body, closing the
// socket on a malformed one. Numbers are written locale-free.
#include "db/dbiOrvSQL.h"

#include "core/ORVException.h"
#include "db/ORVNetBuffer.h"
#include "db/ORVNetProtocol.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace dbi {

namespace {

const char *const kWhereQuery = "OrvantaServer::query()";
const char *const kWhereOpen = "OrvantaServer::open()";

/// Appends a u32 length word and the bytes to a framed message; throws past the size limit.
void appendItem(ORVNetBuffer& b, const void *pBytes, int32_t n) {
  uint8_t aWord[4];
  orvPutU32(aWord, static_cast<uint32_t>(n));
  if(b.appendFramed(aWord, 4) != 0 || b.appendFramed(pBytes, n) != 0)
    throw ORVException(ORVString(kWhereQuery), ORVString("message too large"), 0);
}

/// Appends one byte to a framed message.
void appendByte(ORVNetBuffer& b, uint8_t byte) {
  if(b.appendFramed(&byte, 1) != 0) throw ORVException(ORVString(kWhereQuery), ORVString("message too large"), 0);
}

} // namespace

/// Closes an owned socket.
ConnectionImpl_OrvSQL::~ConnectionImpl_OrvSQL() {
  close();
}

/// Connect, greeting, 20-byte challenge (not used), open message, 5-byte status.
void ConnectionImpl_OrvSQL::open(const DSN& dsn) {
  m_lastInsertId = 0;
  m_socket.connect(dsn.host, dsn.port.length() ? dsn.port : ORVString("4000"));
  const uint8_t hello = 'H';
  m_socket.write(&hello, 1);
  uint8_t aChallenge[20];
  m_socket.read(aChallenge, 20);

  ORVString credential = serverCredential();
  ORVNetBuffer msg;
  appendByte(msg, 'O');
  appendItem(msg, dsn.dbname.text(), dsn.dbname.length());
  appendItem(msg, dsn.user.text(), dsn.user.length());
  appendItem(msg, credential.text(), credential.length());
  m_socket.write(msg.bytes(), msg.length());
  uint8_t aStatus[5];
  m_socket.read(aStatus, 5);
  ORVString refusal = ORVNetProtocol::statusText(aStatus[4], dsn.dbname);
  if(refusal.length()) {
    m_socket.close();
    throw ORVException(ORVString(kWhereOpen), refusal, 0);
  }
}

/// Forgets the socket and the last insert id.
void ConnectionImpl_OrvSQL::close() {
  m_lastInsertId = 0;
  m_socket.close();
}

/// Adopts a descriptor.
void ConnectionImpl_OrvSQL::attach(void *native) {
  m_socket.attach(static_cast<int>(reinterpret_cast<intptr_t>(native)));
}

/// Nothing is sent (see the class comment).
void ConnectionImpl_OrvSQL::exec(const ORVString&) {}

/// A statement bound to this connection's socket.
StatementImpl *ConnectionImpl_OrvSQL::prepare(const ORVString& sql) {
  return new StatementImpl_OrvantaServer(sql, m_socket, m_lastInsertId);
}

/// Stores the record at the next position (replacing one made before a reset).
void StatementImpl_OrvantaServer::put(char tag, const ORVString& bytes) {
  if(m_next < m_binds.size())
    m_binds[m_next] = Bind{tag, bytes};
  else
    m_binds.push_back(Bind{tag, bytes});
  m_next++;
}

/// NULL travels as tag 'N' with the single byte "0".
void StatementImpl_OrvantaServer::bindNull() {
  put('N', ORVString("0"));
}

void StatementImpl_OrvantaServer::bindInt(int32_t value) {
  put('I', ORVString::number(value));
}

void StatementImpl_OrvantaServer::bindInt64(int64_t value) {
  put('L', ORVString::number(value));
}

/// The shortest text that reads back as the same double, with "." whatever the locale.
void StatementImpl_OrvantaServer::bindDouble(double value) {
  char aBuf[64];
  std::to_chars_result r = std::to_chars(aBuf, aBuf + sizeof(aBuf), value);
  put('T', ORVString(std::string(aBuf, r.ptr)));
}

void StatementImpl_OrvantaServer::bindText(const ORVString& text) {
  put('T', text);
}

void StatementImpl_OrvantaServer::bindBlob(const ORVString& bytes) {
  put('B', bytes);
}

/// Runs the statement; its rows are thrown away.
bool StatementImpl_OrvantaServer::step() {
  Result ignored;
  fetchAll(ignored);
  return true;
}

/// One "E" message and its reply.
void StatementImpl_OrvantaServer::fetchAll(Result& result) {
  if(m_binds.size() > static_cast<size_t>(ORVNetProtocol::MaxBinds))
    throw ORVException(ORVString(kWhereQuery), ORVNetProtocol::tooManyValuesText(static_cast<int>(m_binds.size())), 0);
  ORVNetBuffer msg;
  appendByte(msg, 'E');
  appendItem(msg, m_sql.text(), m_sql.length());
  appendByte(msg, m_binds.empty() ? 0 : 1);
  appendByte(msg, static_cast<uint8_t>(m_binds.size()));
  for(const Bind& b : m_binds) {
    appendByte(msg, static_cast<uint8_t>(b.tag));
    appendItem(msg, b.bytes.text(), b.bytes.length());
  }
  m_socket.write(msg.bytes(), msg.length());

  ORVNetBuffer reply;
  ORVNetReply parsed;
  try {
    m_socket.readBlock(reply);
  }
  catch(ORVException&) {
    m_socket.close(); // the reply is lost: nothing more can be read in step
    throw;
  }
  if(!ORVNetProtocol::parseReply(reply, parsed)) {
    m_socket.close();
    throw ORVException(ORVString(kWhereQuery), ORVNetProtocol::protocolErrorText(), 0);
  }
  if(parsed.isError) throw ORVException(ORVString(kWhereQuery), parsed.message, 0);
  m_lastInsertId = parsed.lastInsertId;
  for(uint32_t c = 0; c < parsed.columns; c++)
    result.names.append(ORVString::formatted("col%d", c));
  size_t k = 0;
  for(uint32_t r = 0; r < parsed.rows; r++) {
    ORVStringList row;
    for(uint32_t c = 0; c < parsed.columns; c++, k++) {
      ORVString cell;
      cell.appendRaw(parsed.cells[k].first, parsed.cells[k].second);
      row.append(cell);
    }
    result.rows.append(row);
  }
}

} // namespace dbi
