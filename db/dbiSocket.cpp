// The network driver's socket. Its waits come from ORVNetTimeouts (5 s unless a test
// shortens them); sends never raise SIGPIPE, and a length word past the message limit is
// refused before anything is allocated for it.
#include "db/dbiSocket.h"

#include "core/ORVException.h"
#include "core/platform/ORVNetIO.h"
#include "db/ORVNetBuffer.h"
#include "db/ORVNetProtocol.h"
#include "db/ORVNetTimeouts.h"

#include <cerrno>
#include <string>

namespace dbi {

namespace {

/// "timeout:%d" with the wait in whole seconds.
ORVString timeoutText(int waitMs) {
  return ORVString::formatted("timeout:%d", (waitMs + 999) / 1000);
}

} // namespace

/// Closes an owned descriptor.
Socket::~Socket() {
  close();
}

/// The driver's wait in milliseconds.
int Socket::waitMs() const {
  return ORVNetTimeouts::dbiWaitMs();
}

/// Resolves, connects and waits; every failure as the layer's table gives it.
void Socket::connect(const ORVString& host, const ORVString& port) {
  close();
  ORVNetIO::ConnectResult r = ORVNetIO::connect(host.toStdString(), port.toStdString(), waitMs());
  switch(r.step) {
    case ORVNetIO::ConnectStep::Ok:
      break;
    case ORVNetIO::ConnectStep::Resolve:
      throw ORVSockException(ORVString("getaddrinfo(") + host + ":" + port + ")", r.resolverText.c_str());
    case ORVNetIO::ConnectStep::Socket:
      throw ORVException(ORVString(), ORVString("socket()"), 0);
    case ORVNetIO::ConnectStep::Connect:
      errno = r.error;
      throw ORVSockException(ORVString("connect()"));
    case ORVNetIO::ConnectStep::Wait:
      errno = r.error;
      throw ORVSockException(ORVString("select()"));
    case ORVNetIO::ConnectStep::Pending:
      throw ORVException(ORVString("connect()"), ORVString(ORVNetIO::errorText(r.error)), 0);
    case ORVNetIO::ConnectStep::SockOpt:
      throw ORVException(ORVString(), ORVString("getsockopt()"), 0);
    case ORVNetIO::ConnectStep::Timeout:
      throw ORVException(ORVString("select()"), timeoutText(waitMs()), 0);
  }
  m_fd = r.fd;
  m_owned = true;
}

/// Forgets the descriptor, closing it when owned.
void Socket::close() {
  if(m_fd != 0 && m_owned) ORVNetIO::close(m_fd);
  m_fd = 0;
  m_owned = true;
}

/// Adopts a descriptor without owning it.
void Socket::attach(int fd) {
  close();
  m_fd = fd;
  m_owned = false;
}

/// Waits for room and sends until every byte is out.
void Socket::write(const void *pBytes, int32_t n) {
  if(m_fd == 0) throw ORVException(ORVString("write()"), ORVString("not connected"), 0);
  const uint8_t *p = static_cast<const uint8_t *>(pBytes);
  int32_t sent = 0;
  while(sent < n) {
    ORVNetIO::Wait w = ORVNetIO::waitReadOrWrite(m_fd, waitMs());
    if(w == ORVNetIO::Wait::Timeout) throw ORVException(ORVString("select()"), timeoutText(waitMs()), 0);
    if(w == ORVNetIO::Wait::Failed) throw ORVSockException(ORVString("select()"));
    // A readable socket before a request is complete means the server closed it or spoke
    // out of turn; the send itself then reports the close.
    ssize_t put = ORVNetIO::sendSome(m_fd, p + sent, static_cast<size_t>(n - sent));
    if(put < 0) {
      if(ORVNetIO::wouldBlock(errno)) continue;
      if(errno == EPIPE || errno == ECONNRESET)
        throw ORVException(ORVString("send()"), ORVString("connection closed"), 0);
      throw ORVSockException(ORVString("send()"));
    }
    sent += static_cast<int32_t>(put);
  }
}

/// Waits for data and receives until exactly n bytes have arrived.
void Socket::read(void *pBytes, int32_t n) {
  if(m_fd == 0) throw ORVException(ORVString("read()"), ORVString("not connected"), 0);
  uint8_t *p = static_cast<uint8_t *>(pBytes);
  int32_t have = 0;
  while(have < n) {
    ORVNetIO::Wait w = ORVNetIO::waitReadable(m_fd, waitMs());
    if(w == ORVNetIO::Wait::Timeout) throw ORVException(ORVString("select()"), timeoutText(waitMs()), 0);
    if(w == ORVNetIO::Wait::Failed) throw ORVSockException(ORVString("select()"));
    ssize_t got = ORVNetIO::recvSome(m_fd, p + have, static_cast<size_t>(n - have));
    if(got == 0) throw ORVException(ORVString("recv()"), ORVString("connection closed"), 0);
    if(got < 0) {
      if(ORVNetIO::wouldBlock(errno)) continue;
      throw ORVSockException(ORVString("recv()"));
    }
    have += static_cast<int32_t>(got);
  }
}

/// A length word, then exactly that many bytes; a time-out here says only "timeout".
void Socket::readBlock(ORVNetBuffer& message) {
  if(m_fd == 0) throw ORVException(ORVString("readBlock()"), ORVString("not connected"), 0);
  try {
    uint8_t aWord[4];
    read(aWord, 4);
    uint32_t n = orvGetU32(aWord);
    if(n > static_cast<uint32_t>(ORVNetBuffer::MaxLength - 4))
      throw ORVException(ORVString("readBlock()"), ORVNetProtocol::protocolErrorText(), 0);
    message.append(aWord, 4);
    uint8_t aChunk[8192];
    while(n > 0) {
      int32_t part = n < sizeof(aChunk) ? static_cast<int32_t>(n) : static_cast<int32_t>(sizeof(aChunk));
      read(aChunk, part);
      message.append(aChunk, part);
      n -= static_cast<uint32_t>(part);
    }
  }
  catch(ORVException& e) {
    if(e.where == ORVString("select()") && e.message.toStdString().rfind("timeout", 0) == 0)
      throw ORVException(ORVString("select()"), ORVString("timeout"), 0);
    throw;
  }
}

} // namespace dbi
