// ORVException and ORVSockException: plain value types, copied with their three members.
// The socket form reads errno before anything else runs, so that the text names the
// failing call's error and not one of a later allocation.

#include "core/ORVException.h"

#include "core/platform/ORVPlatform.h"

#include <cerrno>
#include <cstring>

// The user's text for an error number: Romanian, with the system's own text after it.
static ORVString systemText(int number) {
  return ORVPlatform::errorText(number, ORVString());
}

ORVException::ORVException(const ORVString& where, const ORVString& message, int32_t code)
    : where(where), message(message), code(code) {}

ORVException::ORVException(const ORVString& message, int32_t code) : message(message), code(code) {}

ORVSockException::ORVSockException(const ORVString& where, const char *message) : ORVException(where, message, 0) {}

// The argument list is evaluated before the base copies `where`: errno is read first.
ORVSockException::ORVSockException(const ORVString& where) : ORVException(where, systemText(errno), 0) {}
