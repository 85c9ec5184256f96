// One GET on a thread of its own, without the client's redirect, encoding or cookie
// settings; TLS is verified as everywhere, and the body is capped. The result, a failure
// included, travels to the GUI thread through one process-wide ORVMessageChannel: a
// channel per request could be destroyed by the very handler it is delivering to, when
// the target deletes the request.
#include "core/ORVAsyncHttpRequest.h"

#include "core/ORVMessageChannel.h"
#include "core/ORVNetConfig.h"

#include <curl/curl.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

namespace {

ORVMessageChannel *g_channel = nullptr; // made on the GUI thread by the first request

// The body of the transfer and whether it was cut off. The bytes gather in a string that
// grows geometrically, and become the result's ORVString in one copy at the end.
struct ReplyBody {
  std::string bytes;    // the bytes received so far
  bool tooLong = false; // the body passed kMaxReplyBytes, or memory ran out
};

// Appends size * count received bytes; returning less ends the transfer. No exception may
// cross libcurl's C frames.
size_t appendBody(char *p, size_t size, size_t count, void *pUser) {
  ReplyBody *pBody = static_cast<ReplyBody *>(pUser);
  const size_t n = size * count;
  if(n > size_t(ORVAsyncHttpRequest::kMaxReplyBytes) - pBody->bytes.size()) {
    pBody->tooLong = true;
    return 0;
  }
  try {
    pBody->bytes.append(p, n);
  }
  catch(...) {
    pBody->tooLong = true;
    return 0;
  }
  return n;
}

} // namespace

ORVAsyncHttpRequest::ORVAsyncHttpRequest(FX::FXObject *target, const ORVString& url) : m_pTarget(target), m_url(url) {
  if(!g_channel) g_channel = new ORVMessageChannel(FX::FXApp::instance());
}

ORVAsyncHttpRequest::~ORVAsyncHttpRequest() = default;

void ORVAsyncHttpRequest::start() {
  try {
    std::thread([this] { run(); }).detach();
  }
  catch(const std::system_error& e) {
    throw std::system_error(e.code(), "thread constructor failed");
  }
}

FX::FXint ORVAsyncHttpRequest::run() {
  try {
    transfer();
  }
  catch(...) {
    m_result.code = 0;
    m_result.error = "Cererea HTTP a eșuat.";
  }
  if(m_result.error.length() > 0) fprintf(stderr, "ORVAsyncHttpRequest: %s\n", m_result.error.text());
  const FX::FXint ok = m_result.error.length() == 0 ? 1 : 0;
  // From here on the target owns the request: nothing below may touch it.
  ORVAsyncHttpRequest *self = this;
  g_channel->message(m_pTarget, FXSEL(FX::SEL_COMMAND, ID_RESULT), &self, sizeof self);
  return ok;
}

void ORVAsyncHttpRequest::transfer() {
  CURL *curl = curl_easy_init();
  if(!curl) {
    m_result.error = "curl_easy_init() failed";
    return;
  }
  ReplyBody body;
  ORVNetConfig::applyTls(curl);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_URL, m_url.text());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)kMaxReplyBytes);
  CURLcode rc = curl_easy_perform(curl);
  if(body.tooLong || rc == CURLE_FILESIZE_EXCEEDED)
    m_result.error = "Răspunsul serverului depășește 32 MiB și nu a fost citit.";
  else if(rc != CURLE_OK)
    m_result.error = ORVString("curl_easy_perform() failed: ") + curl_easy_strerror(rc);
  else {
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    m_result.code = code;
    m_result.body.appendRaw(body.bytes.data(), int(body.bytes.size()));
  }
  curl_easy_cleanup(curl);
}
