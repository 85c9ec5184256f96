#pragma once
// The general exception of the SQL layer and of most services, and the empty marker that
// the TCP socket throws to end an exchange quietly when the peer has closed the connection.
// A plain class on purpose: catchers read the three members directly.

#include "core/ORVString.h"

#include <cstdint>

/// A failure with a message for the user and the location ("ORVSQLDatabase::exec()").
class ORVException_old {
public:
  int32_t code = 0;  // 0, or the system's error number when a system call failed
  ORVString message; // the text for the user
  ORVString where;   // "Class::operation()", or "Class()" for a constructor

  /// A message of our own or of an engine; `code` 0.
  ORVException_old(const ORVString& message, const ORVString& where);
  /// `code` is the calling thread's current errno and `message` the system's text for it;
  /// build it right after the failing system call.
  explicit ORVException_old(const ORVString& where);
  /// `code` as given and `message` the system's text for it.
  ORVException_old(int32_t code, const ORVString& where);
};

/// The peer closed the connection: catchers end the exchange without a message.
class ORVException_oldDisconnected {
public:
  /// Nothing to carry.
  ORVException_oldDisconnected() {}
};
