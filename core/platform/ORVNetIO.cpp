// The socket calls of the network SQL clients: getaddrinfo, a non-blocking connect bounded by
// poll(), and send/recv. poll() stands in for select() so that a descriptor above FD_SETSIZE
// cannot overrun a bit set; MSG_NOSIGNAL keeps a peer's close from raising SIGPIPE.
#include "core/platform/ORVNetIO.h"

#include "core/platform/ORVPlatform.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ORVNetIO {

namespace {

/// poll() for `events`, retried on EINTR with the time that is left.
Wait waitFor(int fd, short events, int timeoutMs) {
  struct pollfd p;
  p.fd = fd;
  p.events = events;
  for(;;) {
    p.revents = 0;
    int rc = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if(rc < 0) {
      if(errno == EINTR) continue;
      return Wait::Failed;
    }
    if(rc == 0) return Wait::Timeout;
    // A hang-up or error makes the next recv report it, so it counts as readable.
    if(p.revents & (POLLIN | POLLHUP | POLLERR)) return (events & POLLIN) ? Wait::Readable : Wait::Writable;
    if(p.revents & POLLOUT) return Wait::Writable;
    if(p.revents & POLLNVAL) {
      errno = EBADF;
      return Wait::Failed;
    }
  }
}

} // namespace

/// Resolves, then connects to the first IPv4 address without blocking past the timeout.
ConnectResult connect(const std::string& host, const std::string& port, int timeoutMs) {
  ConnectResult r;
  struct addrinfo hints;
  std::memset(&hints, 0, sizeof(hints));
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  struct addrinfo *pList = nullptr;
  int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &pList);
  if(rc != 0 || !pList) {
    r.step = ConnectStep::Resolve;
    r.error = rc;
    r.resolverText = ::gai_strerror(rc);
    if(pList) ::freeaddrinfo(pList);
    return r;
  }
  int fd = ::socket(pList->ai_family, pList->ai_socktype | SOCK_CLOEXEC, pList->ai_protocol);
  if(fd < 0) {
    r.step = ConnectStep::Socket;
    r.error = errno;
    ::freeaddrinfo(pList);
    return r;
  }
  int flags = ::fcntl(fd, F_GETFL, 0);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
  rc = ::connect(fd, pList->ai_addr, pList->ai_addrlen);
  int error = errno;
  ::freeaddrinfo(pList);
  if(rc != 0) {
    if(error != EINPROGRESS && error != EINTR) {
      r.step = ConnectStep::Connect;
      r.error = error;
      ::close(fd);
      return r;
    }
    Wait w = waitFor(fd, POLLOUT, timeoutMs);
    if(w == Wait::Timeout) {
      r.step = ConnectStep::Timeout;
      ::close(fd);
      return r;
    }
    if(w == Wait::Failed) {
      r.step = ConnectStep::Wait;
      r.error = errno;
      ::close(fd);
      return r;
    }
    int pending = 0;
    socklen_t len = sizeof(pending);
    if(::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &len) != 0) {
      r.step = ConnectStep::SockOpt;
      r.error = errno;
      ::close(fd);
      return r;
    }
    if(pending != 0) {
      r.step = ConnectStep::Pending;
      r.error = pending;
      ::close(fd);
      return r;
    }
  }
  r.fd = fd;
  return r;
}

/// Readable before writable, as the clients check for unexpected bytes before sending.
Wait waitReadOrWrite(int fd, int timeoutMs) {
  struct pollfd p;
  p.fd = fd;
  p.events = POLLIN | POLLOUT;
  for(;;) {
    p.revents = 0;
    int rc = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if(rc < 0) {
      if(errno == EINTR) continue;
      return Wait::Failed;
    }
    if(rc == 0) return Wait::Timeout;
    if(p.revents & (POLLIN | POLLHUP | POLLERR)) return Wait::Readable;
    if(p.revents & POLLOUT) return Wait::Writable;
    errno = EBADF;
    return Wait::Failed;
  }
}

/// Waits for incoming data or a close.
Wait waitReadable(int fd, int timeoutMs) {
  return waitFor(fd, POLLIN, timeoutMs);
}

/// One send that never raises SIGPIPE.
ssize_t sendSome(int fd, const void *pBytes, size_t n) {
  return ::send(fd, pBytes, n, MSG_NOSIGNAL);
}

/// One receive.
ssize_t recvSome(int fd, void *pBytes, size_t n) {
  return ::recv(fd, pBytes, n, 0);
}

/// EAGAIN and its kin: the call is to be repeated.
bool wouldBlock(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

/// Closes an open descriptor.
void close(int fd) {
  if(fd >= 0) ::close(fd);
}

/// The user's text for an error number (Romanian, the system's text in parentheses).
std::string errorText(int error) {
  return ORVPlatform::errorText(error, ORVString()).toStdString();
}

} // namespace ORVNetIO
