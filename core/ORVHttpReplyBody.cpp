// Capped reply body of a libcurl transfer. Returning less than it was given from the write
// callback makes libcurl end the transfer; no exception may cross libcurl's C frames, so a
// failed allocation counts as a body too long to keep.
#include "core/ORVHttpReplyBody.h"

#include <curl/curl.h>


void ORVHttpReplyBody::attachTo(CURL *curl) {
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  // A length announced beyond the limit is refused before any of it arrives.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)m_maxBytes);
}

bool ORVHttpReplyBody::tooLong(int curlCode) const {
  return m_tooLong || curlCode == CURLE_FILESIZE_EXCEEDED;
}

ORVString ORVHttpReplyBody::tooLongText() const {
  return ORVString::formatted("Răspunsul serverului depășește %d MiB și nu a fost citit.", m_maxBytes >> 20);
}

size_t ORVHttpReplyBody::append(char *p, size_t size, size_t count, void *pUser) {
  ORVHttpReplyBody *pBody = static_cast<ORVHttpReplyBody *>(pUser);
  const size_t n = size * count;
  if(n > size_t(pBody->m_maxBytes) - pBody->m_bytes.size()) {
    pBody->m_tooLong = true;
    return 0;
  }
  try {
    pBody->m_bytes.append(p, n);
  }
  catch(...) {
    pBody->m_tooLong = true;
    return 0;
  }
  return n;
}
