#pragma once
// A small blocking TCP socket with bounded waits (raw printing on port 9100), and the
// buffered reader and the writer that work on a connected one.

#include "core/ORVByteArray.h"
#include "core/ORVString.h"

#include <memory>

/// Blocking socket over the POSIX calls: resolve, create, connect (or bind, listen,
/// accept), send and receive. Every wait for readiness is bounded by the wait steps of
/// `ORVNetConfig`. Only the first resolved address is used.
class ORVSock {
public:
  ORVString lastError;     // text of the last recorded failure
  bool bitReverse = false; // send and receive every byte with its bit order reversed

  /// A socket without a record; `throwOnError` chooses whether setup and send failures
  /// throw ORVException_old or are returned.
  explicit ORVSock(bool throwOnError);
  /// Closes the socket.
  ~ORVSock();
  ORVSock(const ORVSock&) = delete;
  ORVSock& operator=(const ORVSock&) = delete;

  /// Frees the addresses and closes the descriptor; a later use needs `resolve` again.
  void close();
  /// Resolves host and port (IPv4 for a family other than 1; datagram for type 1,
  /// stream otherwise), dropping a previous record.
  bool resolve(const ORVString& host, const ORVString& port, int family = 0, int type = 0);
  /// Creates the socket for the first resolved address.
  bool create();
  /// Connects to the first resolved address, waiting at most ORVNetConfig::sockConnectTimeoutMs.
  bool connect();
  /// Sets SO_REUSEADDR and binds to the first resolved address.
  bool bind();
  /// Puts the created socket into listening state; throws on failure.
  bool listen(int backlog);
  /// Accepts one connection into `peer`; throws on failure.
  bool accept(ORVSock& peer);
  /// Waits for data and reads at most `size` bytes; always more than 0. Throws on a
  /// failure, a time-out, and ORVException_oldDisconnected when the peer has closed.
  int recv(void *buffer, int size);
  /// Sends all `size` bytes, waiting while the peer does not take them until the wait
  /// budget ends; returns `size`, or on a failure without throwing 0 (time-out, closed
  /// peer) or -1 (other errors).
  int send(const void *data, int size);
  /// Ends the sending side and waits (ORVNetConfig::sockCloseWaitMs) for the peer to
  /// close, so that a peer that reset the connection after the last send is told apart
  /// from one that took every byte. Throws ORVException_oldDisconnected on a reset
  /// whatever `throwOnError` says; a peer that neither closes nor resets in time is fine.
  void finishSend();
  /// The descriptor, -1 when there is none.
  int descriptor() const;

private:
  struct Priv;
  bool fail(const ORVString& message, const char *zWhere);
  std::unique_ptr<Priv> m_pPriv; // present from a successful resolve until close
  bool m_throwOnError;           // setup and send failures throw instead of returning
};

/// Buffered reads from a connected socket (not owned).
class ORVSockReader {
public:
  /// Reads from `sock`, which must outlive the reader.
  explicit ORVSockReader(ORVSock& sock) : m_sock(sock) {}
  /// The next byte as a signed 8-bit value (0xFF gives -1).
  int getChar();
  /// The bytes up to the next LF, without CR bytes and without the LF.
  ORVString readLine();
  /// The buffered bytes and everything the peer sends until it closes.
  ORVByteArray readAll();
  /// Exactly n bytes (none when n <= 0).
  ORVByteArray read(int n);
  /// Exactly n bytes into `buffer` (nothing when n <= 0).
  void read(void *buffer, int n);
  /// Empties the buffer.
  void reset() { m_nCount = m_nPos = 0; }

private:
  void fill();
  ORVSock& m_sock;
  char m_aBuf[1024];
  int m_nCount = 0; // valid bytes in m_aBuf
  int m_nPos = 0;   // read position in m_aBuf
};

/// Writes texts to a connected socket (not owned).
class ORVSockWriter {
public:
  /// Writes to `sock`, which must outlive the writer.
  explicit ORVSockWriter(ORVSock& sock) : m_sock(sock) {}
  /// Sends the text's bytes; returns `ORVSock::send`'s result.
  int write(const ORVString& text);
  /// Sends a printf-style formatted text.
  void writeFormat(const char *zFormat, ...) __attribute__((format(printf, 2, 3)));

private:
  ORVSock& m_sock;
};
