#pragma once
// The exception of the newer code (the `dbi` connection layer, its network client and
// the print engine's fonts and images), and the one derived type thrown by that layer's
// socket. Unrelated to ORVException_old: a handler for one does not catch the other.

#include "core/ORVString.h"

#include <cstdint>

/// A failure with its location and a text for the user; thrown by value, caught by reference.
class ORVException {
public:
  ORVString where;   // the failing operation, such as "SQLite::open()", or empty
  ORVString message; // the engine's, server's or system's text, or a short one of our own
  int32_t code = 0;  // every thrower passes 0

  /// Sets all three members.
  ORVException(const ORVString& where, const ORVString& message, int32_t code);
  /// Leaves `where` empty.
  ORVException(const ORVString& message, int32_t code);
};

/// Thrown by the connection layer's socket when a system call fails.
class ORVSockException : public ORVException {
public:
  /// `message` from a character text (a resolver's error text, for instance); `code` 0.
  ORVSockException(const ORVString& where, const char *message);
  /// `message` is the system's text for the calling thread's current errno; build it right
  /// after the failing call.
  explicit ORVSockException(const ORVString& where);
};
