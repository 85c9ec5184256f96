#pragma once
// The connection layer's own TCP socket for the network driver: a non-blocking connect and
// exact reads and writes, each bounded by the driver's wait; failures are exceptions.

#include "core/ORVString.h"

#include <cstdint>

class ORVNetBuffer;

namespace dbi {

/// A TCP client socket; descriptor 0 means none.
class Socket {
public:
  Socket() = default;
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  /// Connects to host:port over IPv4 within the wait; throws ORVSockException or ORVException.
  void connect(const ORVString& host, const ORVString& port);
  /// Closes the descriptor when owned and forgets it.
  void close();
  /// Adopts a descriptor that this object will not close (closing the current one when owned).
  void attach(int fd);
  /// Whether a descriptor is held.
  bool isOpen() const { return m_fd != 0; }
  /// Sends all n bytes.
  void write(const void *pBytes, int32_t n);
  /// Receives exactly n bytes.
  void read(void *pBytes, int32_t n);
  /// Receives a u32 length word and exactly that many bytes, appending both to `message`.
  void readBlock(ORVNetBuffer& message);

private:
  int waitMs() const;

  int m_fd = 0;        // the descriptor, 0 when none
  bool m_owned = true; // whether close() closes it
};

} // namespace dbi
