// ORVException_old: a plain value type with a message, a location and a code.
// The (where) form reads errno in its first member initialiser, before anything that
// could allocate, so the code is that of the system call that just failed.

#include "core/ORVException_old.h"

#include <cerrno>
#include <cstring>

// The system's text for an error number; strerror_r (GNU form) is safe on any thread.
static ORVString systemText(int number) {
  char buffer[256];
  return ORVString(strerror_r(number, buffer, sizeof buffer));
}

ORVException_old::ORVException_old(const ORVString& message, const ORVString& where)
    : code(0), message(message), where(where) {}

ORVException_old::ORVException_old(const ORVString& where) : code(errno), message(systemText(code)), where(where) {}

ORVException_old::ORVException_old(int32_t code, const ORVString& where)
    : code(code), message(systemText(code)), where(where) {}
