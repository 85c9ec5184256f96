// ORVException_old: a plain value type with a message, a location and a code.
// The (where) form reads errno in its first member initialiser, before anything that
// could allocate, so the code is that of the system call that just failed.

#include "core/ORVException_old.h"

#include "core/platform/ORVPlatform.h"

#include <cerrno>
#include <cstring>

// The user's text for an error number: Romanian, with the system's own text after it.
static ORVString systemText(int number) {
  return ORVPlatform::errorText(number, ORVString());
}

ORVException_old::ORVException_old(const ORVString& message, const ORVString& where)
    : code(0), message(message), where(where) {}

ORVException_old::ORVException_old(const ORVString& where) : code(errno), message(systemText(code)), where(where) {}

ORVException_old::ORVException_old(int32_t code, const ORVString& where)
    : code(code), message(systemText(code)), where(where) {}
