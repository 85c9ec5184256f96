// Blocking TCP socket for raw printing, with its buffered reader and its writer. Each
// wait is a poll of one step of ORVNetConfig::sockWaitStepMs, at most sockWaitSteps
// empty ones per call. A send goes on until every byte is taken or the wait budget
// ends, never raises SIGPIPE (MSG_NOSIGNAL), and never blocks beyond the budget
// (MSG_DONTWAIT after each wait).
#include "core/ORVSock.h"

#include "core/ORVException_old.h"
#include "core/ORVNetConfig.h"
#include "core/platform/ORVPlatform.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

// Holds everything that belongs to one socket. Destroying it closes the descriptor and frees the
// resolver's list, so close() and resolve() release a socket by replacing or resetting this
// object.
struct ORVSock::Priv {
  int fd = -1;                 // the socket, -1 until created
  addrinfo hints{};            // family and socket type asked of the resolver
  addrinfo *pAddrs = nullptr;  // resolved addresses, owned
  sockaddr_storage peerAddr{}; // the peer's address after accept
  ~Priv() {
    if(pAddrs) freeaddrinfo(pAddrs);
    if(fd != -1) ::close(fd);
  }
};

namespace {

// The byte with its bit order reversed (bit 7 exchanged with bit 0, and so on).
unsigned char reverseBits(unsigned char b) {
  // First the two halves of the byte are exchanged, then the bit pairs, then the single bits. For
  // 0x01 the steps give 0x10, then 0x40, then 0x80.
  b = (unsigned char)((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = (unsigned char)((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return (unsigned char)((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// Empty covers both a timed-out poll and one interrupted by a signal, so an interrupt uses up one
// step of the budget.
enum class Wait { Ready, Empty, Failed };

// One bounded wait for readability (POLLIN) or writability (POLLOUT). A peer that has
// hung up counts as ready: the next call reports it.
Wait waitOnce(int fd, short events) {
  pollfd p{fd, events, 0};
  // The step length is read on every call, so a changed ORVNetConfig value applies to the next
  // wait.
  int rc = poll(&p, 1, (int)ORVNetConfig::sockWaitStepMs.load());
  if(rc < 0) return errno == EINTR ? Wait::Empty : Wait::Failed;
  return rc == 0 ? Wait::Empty : Wait::Ready;
}

} // namespace

ORVSock::ORVSock(bool throwOnError) : m_throwOnError(throwOnError) {}

ORVSock::~ORVSock() {
  close();
}

// With no Priv left, descriptor() returns -1, and later calls report a bad descriptor or a missing
// create.
void ORVSock::close() {
  m_pPriv.reset();
}

int ORVSock::descriptor() const {
  return m_pPriv ? m_pPriv->fd : -1;
}

// Records the failure and throws it, or returns false, as the socket was made.
bool ORVSock::fail(const ORVString& message, const char *zWhere) {
  // lastError is set before any throw, so it holds the message in both modes.
  lastError = message;
  if(m_throwOnError) throw ORVException_old(message, ORVString(zWhere));
  return false;
}

bool ORVSock::resolve(const ORVString& host, const ORVString& port, int family, int type) {
  // Any earlier socket and address list are released first, so each resolve starts fresh.
  close();
  m_pPriv = std::make_unique<Priv>();
  // FIXME: family 1 asks for address family 1 (AF_UNIX), which getaddrinfo refuses;
  // no caller uses it.
  m_pPriv->hints.ai_family = family == 1 ? 1 : AF_INET;
  m_pPriv->hints.ai_socktype = type == 1 ? SOCK_DGRAM : SOCK_STREAM;
  int rc = getaddrinfo(host.text(), port.text(), &m_pPriv->hints, &m_pPriv->pAddrs);
  if(rc != 0) {
    // Dropping Priv on failure makes a later create() report that it was called before resolve().
    m_pPriv.reset();
    return fail(ORVString(gai_strerror(rc)), "getaddrinfo()");
  }
  return true;
}

bool ORVSock::create() {
  if(!m_pPriv || !m_pPriv->pAddrs) return fail(ORVString("create() before resolve()"), "ORVSock::create()");
  // Only the first resolved address is used, here and in connect and bind; ai_next is never tried.
  const addrinfo *a = m_pPriv->pAddrs;
  // An existing descriptor is closed, so calling create twice does not leak one.
  if(m_pPriv->fd != -1) ::close(m_pPriv->fd);
  m_pPriv->fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
  if(m_pPriv->fd == -1) return fail(ORVPlatform::errorText(errno, ORVString()), "socket()");
  return true;
}

bool ORVSock::connect() {
  if(!m_pPriv || m_pPriv->fd == -1) return fail(ORVString("connect() before create()"), "ORVSock::connect()");
  const addrinfo *a = m_pPriv->pAddrs;
  const int fd = m_pPriv->fd;
  const int flags = fcntl(fd, F_GETFL);
  // Making the socket non-blocking for the connect alone lets the wait below be bounded by
  // sockConnectTimeoutMs instead of the system's own limit.
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
  int err = rc == 0 ? 0 : errno;
  if(err == EINPROGRESS || err == EINTR) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ORVNetConfig::sockConnectTimeoutMs.load());
    // The result stays ETIMEDOUT when the deadline passes or poll returns 0.
    err = ETIMEDOUT;
    for(;;) {
      // The time left is computed again on each pass, so retries after EINTR never stretch the
      // total past the deadline.
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if(left.count() <= 0) break;
      pollfd p{fd, POLLOUT, 0};
      int n = poll(&p, 1, (int)left.count());
      if(n < 0 && errno == EINTR) continue;
      if(n < 0) {
        err = errno;
        break;
      }
      if(n == 0) break;
      socklen_t len = sizeof err;
      // SO_ERROR gives the outcome of the pending connect: 0 for success, otherwise the
      // connection's error.
      if(getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
      break;
    }
  }
  // The original flags are restored on every path, whether the connect succeeded or failed.
  fcntl(fd, F_SETFL, flags);
  if(err != 0) return fail(ORVPlatform::errorText(err, ORVString()), "connect()");
  return true;
}

bool ORVSock::bind() {
  if(!m_pPriv || m_pPriv->fd == -1) return fail(ORVString("bind() before create()"), "ORVSock::bind()");
  int one = 1;
  // The result of setsockopt is ignored; only a failing bind is reported.
  setsockopt(m_pPriv->fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  const addrinfo *a = m_pPriv->pAddrs;
  if(::bind(m_pPriv->fd, a->ai_addr, a->ai_addrlen) != 0) {
    int e = errno;
    if(m_throwOnError) throw ORVException_old(ORVPlatform::errorText(e, ORVString()), ORVString("ORVSock::bind()"));
    return false;
  }
  return true;
}

// This throws on failure whatever throwOnError says.
bool ORVSock::listen(int backlog) {
  if(::listen(descriptor(), backlog) != 0)
    throw ORVException_old(ORVPlatform::errorText(errno, ORVString()), ORVString("ORVSock::listen()"));
  return true;
}

bool ORVSock::accept(ORVSock& peer) {
  peer.resolve(ORVString("0.0.0.0"), ORVString("80"), 0, 0);
  // len starts at the size of the whole storage, so accept4 can store an address of any family.
  socklen_t len = sizeof peer.m_pPriv->peerAddr;
  int fd;
  do
    fd = ::accept4(descriptor(), (sockaddr *)&peer.m_pPriv->peerAddr, &len, SOCK_CLOEXEC);
  while(fd == -1 && errno == EINTR);
  if(fd == -1) throw ORVException_old(ORVPlatform::errorText(errno, ORVString()), ORVString("ORVSock::accept()"));
  peer.m_pPriv->fd = fd;
  return true;
}

int ORVSock::recv(void *buffer, int size) {
  int fd = descriptor();
  // recv throws on every failure whatever throwOnError says. When it returns, it has read at least
  // one byte.
  if(fd == -1) throw ORVException_old(EBADF, ORVString("ORVSock::recv()"));
  int nEmpty = 0;
  for(;;) {
    Wait w = waitOnce(fd, POLLIN);
    if(w == Wait::Failed) throw ORVException_old(errno, ORVString("ORVSock::recv():select()"));
    if(w == Wait::Empty) {
      // With the defaults, 120 empty waits of 250 ms give 30 s without data before it gives up.
      if(++nEmpty >= ORVNetConfig::sockWaitSteps.load())
        throw ORVException_old(ORVString("Timpul de aşteptare a datelor a expirat."), ORVString("ORVSock::recv()"));
      continue;
    }
    ssize_t n = ::recv(fd, buffer, (size_t)size, MSG_DONTWAIT);
    // A read of 0 bytes means the peer closed in an orderly way. readAll relies on this exception
    // to mark the end of the data.
    if(n == 0) throw ORVException_oldDisconnected();
    if(n < 0) {
      // Poll reported data, but none was ready (or the read was interrupted), so it waits again.
      if(errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      throw ORVException_old(ORVPlatform::errorText(errno, ORVString()), ORVString("ORVSock::recv()"));
    }
    if(bitReverse) {
      unsigned char *p = static_cast<unsigned char *>(buffer);
      for(ssize_t i = 0; i < n; i++)
        p[i] = reverseBits(p[i]);
    }
    return (int)n;
  }
}

int ORVSock::send(const void *data, int size) {
  const char *p = static_cast<const char *>(data);
  std::vector<char> reversed;
  // The reversed copy leaves the caller's bytes untouched.
  if(bitReverse && size > 0) {
    reversed.resize((size_t)size);
    for(int i = 0; i < size; i++)
      reversed[(size_t)i] = (char)reverseBits((unsigned char)p[i]);
    p = reversed.data();
  }
  int fd = descriptor();
  if(fd == -1) {
    lastError = ORVPlatform::errorText(EBADF, ORVString());
    if(m_throwOnError) throw ORVException_old(lastError, ORVString("ORVSock::send()"));
    return -1;
  }
  int nSent = 0;
  int nEmpty = 0;
  // It returns size once every byte is taken. Without throwing, it returns 0 on a timeout, a
  // failed wait or a vanished peer, and -1 on any other error. A size of 0 or less returns 0
  // without waiting.
  while(nSent < size) {
    Wait w = waitOnce(fd, POLLOUT);
    if(w == Wait::Failed) {
      lastError = ORVPlatform::errorText(errno, ORVString());
      if(m_throwOnError) throw ORVException_old(lastError, ORVString("ORVSock::send():select()"));
      return 0;
    }
    if(w == Wait::Empty) {
      // nEmpty counts over the whole call, so the budget covers the whole buffer, not each partial
      // send.
      if(++nEmpty < ORVNetConfig::sockWaitSteps.load()) continue;
      lastError = "Timpul de trimitere a datelor a expirat.";
      if(m_throwOnError) throw ORVException_old(lastError, ORVString("ORVSock::send()"));
      return 0;
    }
    ssize_t n = ::send(fd, p + nSent, (size_t)(size - nSent), MSG_NOSIGNAL | MSG_DONTWAIT);
    if(n < 0) {
      int e = errno;
      if(e == EAGAIN || e == EWOULDBLOCK || e == EINTR) continue;
      lastError = ORVPlatform::errorText(e, ORVString());
      if(e == EPIPE || e == ECONNRESET) {
        if(m_throwOnError) throw ORVException_oldDisconnected();
        return 0;
      }
      if(m_throwOnError) throw ORVException_old(lastError, ORVString("ORVSock::send()"));
      return -1;
    }
    // A partial send is normal, and the loop sends the rest from the new position.
    nSent += (int)n;
  }
  return nSent;
}

void ORVSock::finishSend() {
  int fd = descriptor();
  if(fd == -1) return;
  // Shutting down the write side tells the peer that no more data follows. Shutdown errors other
  // than these three are ignored.
  if(::shutdown(fd, SHUT_WR) != 0) {
    if(errno == ENOTCONN || errno == ECONNRESET || errno == EPIPE) throw ORVException_oldDisconnected();
    return;
  }
  // The deadline is fixed once, so reading replies cannot extend the wait past sockCloseWaitMs.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ORVNetConfig::sockCloseWaitMs.load());
  char buffer[4096];
  for(;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if(left.count() <= 0) return;
    pollfd p{fd, POLLIN, 0};
    int n = poll(&p, 1, (int)left.count());
    if(n < 0 && errno == EINTR) continue;
    if(n <= 0) return;
    ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if(got == 0) return; // the peer took everything and closed
    if(got < 0) {
      if(errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
      if(errno == ECONNRESET || errno == EPIPE) throw ORVException_oldDisconnected();
      return;
    }
    // What a printer says back (status bytes) is of no use here.
  }
}

// Refills the empty buffer with one receive of at most its size.
void ORVSockReader::fill() {
  // recv either returns at least one byte or throws, so after fill m_nPos < m_nCount.
  m_nCount = m_sock.recv(m_aBuf, (int)sizeof m_aBuf);
  m_nPos = 0;
}

int ORVSockReader::getChar() {
  if(m_nPos >= m_nCount) fill();
  // The byte is read as signed char, so bytes of 0x80 and above come back negative: 0xFF gives -1.
  return (int)(signed char)m_aBuf[m_nPos++];
}

ORVString ORVSockReader::readLine() {
  ORVString line;
  // Every '\r' is dropped and the '\n' is not kept. If the peer closes before a '\n', recv's
  // exception ends the call and the partial line is lost.
  for(;;) {
    if(m_nPos >= m_nCount) fill();
    char c = m_aBuf[m_nPos++];
    if(c == '\n') return line;
    if(c != '\r') line.append(c);
  }
}

void ORVSockReader::read(void *buffer, int n) {
  char *p = static_cast<char *>(buffer);
  while(n > 0) {
    if(m_nPos >= m_nCount) fill();
    // At most the bytes still buffered are copied; the rest comes from later fills.
    int take = std::min(n, m_nCount - m_nPos);
    memcpy(p, m_aBuf + m_nPos, (size_t)take);
    m_nPos += take;
    p += take;
    n -= take;
    if(m_nPos >= m_nCount) reset();
  }
}

ORVByteArray ORVSockReader::read(int n) {
  ORVByteArray result;
  if(n <= 0) return result;
  std::vector<char> buf((size_t)n);
  read(buf.data(), n);
  result.assign(buf.data(), n);
  return result;
}

ORVByteArray ORVSockReader::readAll() {
  ORVByteArray result;
  // Bytes already buffered come first, so nothing read ahead is lost.
  if(m_nPos < m_nCount) result.append(m_aBuf + m_nPos, m_nCount - m_nPos);
  reset();
  try {
    for(;;) {
      int n = m_sock.recv(m_aBuf, (int)sizeof m_aBuf);
      result.append(m_aBuf, n);
    }
  }
  catch(const ORVException_oldDisconnected&) {
  }
  reset();
  return result;
}

int ORVSockWriter::write(const ORVString& text) {
  return m_sock.send(text.text(), text.length());
}

void ORVSockWriter::writeFormat(const char *zFormat, ...) {
  ORVString text;
  va_list ap;
  va_start(ap, zFormat);
  text.vformat(zFormat, ap);
  va_end(ap);
  // send's result is discarded here, so a failure shows only as an exception or in lastError.
  m_sock.send(text.text(), text.length());
}
