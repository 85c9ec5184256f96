// Time limits and TLS trust of the network services, kept in one place so that tests
// can shorten every limit and add their own certificate authority. The extra CA is
// added to the OpenSSL store that libcurl has already filled with the system bundle,
// so the configured authority is trusted next to the system's, never instead of it.
#include "core/ORVNetConfig.h"

#include <curl/curl.h>

#include <mutex>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <set>

std::atomic<long> ORVNetConfig::httpTimeoutMs{10000};
std::atomic<long> ORVNetConfig::smtpTimeoutMs{15000};
std::atomic<long> ORVNetConfig::sockWaitStepMs{250};
std::atomic<int> ORVNetConfig::sockWaitSteps{120};
std::atomic<long> ORVNetConfig::sockConnectTimeoutMs{5000};
std::atomic<long> ORVNetConfig::sockCloseWaitMs{3000};

namespace {

std::mutex g_caMutex;      // guards g_extraCaFile
std::string g_extraCaFile; // PEM file trusted in addition to the system bundle

// Called by libcurl with the OpenSSL context after the default verify locations are
// loaded; `pUser` is a heap copy of the CA file name owned by the handle's caller.
CURLcode addExtraCa(CURL *, void *pCtx, void *pUser) {
  const char *zFile = static_cast<const char *>(pUser);
  if(!zFile || !*zFile) return CURLE_OK;
  X509_STORE *pStore = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(pCtx));
  if(!pStore || X509_STORE_load_file(pStore, zFile) != 1) return CURLE_SSL_CACERT_BADFILE;
  return CURLE_OK;
}

} // namespace

void ORVNetConfig::resetTimeouts() {
  httpTimeoutMs = 10000;
  smtpTimeoutMs = 15000;
  sockWaitStepMs = 250;
  sockWaitSteps = 120;
  sockConnectTimeoutMs = 5000;
  sockCloseWaitMs = 3000;
}

void ORVNetConfig::setExtraCaFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_caMutex);
  g_extraCaFile = path;
}

std::string ORVNetConfig::extraCaFile() {
  std::lock_guard<std::mutex> lock(g_caMutex);
  return g_extraCaFile;
}

void ORVNetConfig::applyTls(CURL *curl) {
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  std::string file = extraCaFile();
  if(file.empty()) {
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, nullptr);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, nullptr);
    return;
  }
  // The callback may run on any later transfer of the handle, so the name it gets must
  // outlive every handle: names are kept in a set that never shrinks (a process sets
  // one or two of them), whose nodes do not move.
  const char *zName;
  {
    static std::set<std::string> *s_names = new std::set<std::string>;
    std::lock_guard<std::mutex> lock(g_caMutex);
    zName = s_names->insert(file).first->c_str();
  }
  curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, addExtraCa);
  curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, zName);
}
