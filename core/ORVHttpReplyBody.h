#pragma once
// The body of one libcurl transfer, capped: every HTTP client of the program gathers its
// reply here, so an endless or oversized reply ends the transfer with one known text
// instead of growing the process until an allocation fails inside libcurl's callback.

#include "core/ORVString.h"

#include <string>

typedef void CURL;

/// The bytes of one reply and whether they passed the cap.
class ORVHttpReplyBody {
public:
  /// A body that keeps at most `maxBytes` bytes (each client has its own cap).
  explicit ORVHttpReplyBody(int maxBytes) : m_maxBytes(maxBytes) {}

  /// Makes `curl` write its reply body here and refuse an announced length past the cap.
  void attachTo(CURL *curl);
  /// True when the body passed the cap (or memory ran out) or libcurl refused it for its length.
  bool tooLong(int curlCode) const;
  /// The user's text for a reply that passed the cap.
  ORVString tooLongText() const;
  /// The bytes received so far.
  const std::string& bytes() const { return m_bytes; }

private:
  static size_t append(char *p, size_t size, size_t count, void *pUser);

  int m_maxBytes;         // the cap
  std::string m_bytes;    // grows geometrically; callers copy it once at the end
  bool m_tooLong = false; // the body passed the cap, or memory ran out
};
