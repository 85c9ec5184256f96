// One GET on a thread of its own, without the client's redirect, encoding or cookie
// settings; TLS is verified as everywhere, and the body is capped. The result, a failure
// included, travels to the GUI thread through one process-wide ORVMessageChannel: a
// channel per request could be destroyed by the very handler it is delivering to, when
// the target deletes the request.
#include "core/ORVAsyncHttpRequest.h"

#include "core/ORVHttpClient.h"
#include "core/ORVHttpReplyBody.h"
#include "core/ORVMessageChannel.h"
#include "core/ORVNetConfig.h"

#include <curl/curl.h>

#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

namespace {

ORVMessageChannel *g_channel = nullptr; // made on the GUI thread by the first request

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
  ORVHttpReplyBody body(kMaxReplyBytes);
  ORVNetConfig::applyTls(curl);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_URL, m_url.text());
  body.attachTo(curl);
  CURLcode rc = curl_easy_perform(curl);
  if(body.tooLong(rc))
    m_result.error = body.tooLongText();
  else if(rc != CURLE_OK)
    m_result.error = ORVHttpClient::errorText(rc, "");
  else {
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    m_result.code = code;
    m_result.body.appendRaw(body.bytes().data(), int(body.bytes().size()));
  }
  curl_easy_cleanup(curl);
}
