// One GET on a thread of its own, without the client's redirect, encoding or cookie
// settings; TLS is verified as everywhere. The result travels to the GUI thread through
// one process-wide ORVMessageChannel: a channel per request could be destroyed by the
// very handler it is delivering to, when the target deletes the request.
#include "core/ORVAsyncHttpRequest.h"

#include "core/ORVMessageChannel.h"
#include "core/ORVNetConfig.h"

#include <curl/curl.h>

#include <cstdio>
#include <system_error>
#include <thread>

namespace {

ORVMessageChannel *g_channel = nullptr; // made on the GUI thread by the first request

size_t appendBody(char *p, size_t size, size_t count, void *pUser) {
  size_t n = size * count;
  static_cast<ORVString *>(pUser)->appendRaw(p, (int)n);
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
  CURL *curl = curl_easy_init();
  if(!curl) {
    fprintf(stderr, "curl_easy_init() failed\n");
    return 0;
  }
  ORVNetConfig::applyTls(curl);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_URL, m_url.text());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &m_result.body);
  CURLcode rc = curl_easy_perform(curl);
  if(rc != CURLE_OK) {
    fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(rc));
    curl_easy_cleanup(curl);
    return 0;
  }
  long code = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
  m_result.code = code;
  curl_easy_cleanup(curl);
  ORVAsyncHttpRequest *self = this;
  g_channel->message(m_pTarget, FXSEL(FX::SEL_COMMAND, ID_RESULT), &self, sizeof self);
  return 1;
}
