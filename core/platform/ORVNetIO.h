#pragma once
// Non-blocking IPv4 TCP calls with bounded waits, for the network SQL clients. Only the
// system calls live here; each client turns the outcomes into its own error texts.

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace ORVNetIO {

/// What a bounded wait saw.
enum class Wait {
  Readable, // data or a close is waiting (preferred when both are true)
  Writable, // the socket takes more bytes
  Timeout,  // nothing happened within the time
  Failed    // the wait itself failed; errno holds why
};

/// The step at which a connect failed, or Ok.
enum class ConnectStep {
  Ok,
  Resolve, // getaddrinfo failed (error is the EAI_ code)
  Socket,  // socket() failed
  Connect, // connect() failed at once
  Wait,    // the wait for the connect failed
  Pending, // the socket reported an error after the wait (SO_ERROR)
  SockOpt, // the socket's error could not be read
  Timeout  // nothing within the time
};

/// Outcome of connect: the descriptor, or the failed step with its error number.
struct ConnectResult {
  int fd = -1;                        // connected non-blocking socket, -1 on failure
  ConnectStep step = ConnectStep::Ok; // where it failed
  int error = 0;                      // errno, or the resolver's EAI_ code for Resolve
  std::string resolverText;           // gai_strerror text for Resolve
};

/// Resolves host:port for IPv4 TCP, creates a non-blocking socket and connects to the first
/// address within `timeoutMs`. The socket stays non-blocking; SIGPIPE is never raised by it.
ConnectResult connect(const std::string& host, const std::string& port, int timeoutMs);
/// Waits until the socket is readable or writable (readability is reported first).
Wait waitReadOrWrite(int fd, int timeoutMs);
/// Waits until the socket is readable.
Wait waitReadable(int fd, int timeoutMs);
/// send() without SIGPIPE; returns the bytes sent or -1 with errno.
ssize_t sendSome(int fd, const void *pBytes, size_t n);
/// recv(); returns the bytes received, 0 when the peer closed, or -1 with errno.
ssize_t recvSome(int fd, void *pBytes, size_t n);
/// True when errno of the last call means "try again" (EAGAIN, EWOULDBLOCK, EINTR).
bool wouldBlock(int error);
/// Closes the descriptor (ignores -1).
void close(int fd);
/// The system's text for an error number (strerror_r).
std::string errorText(int error);

} // namespace ORVNetIO
