// HTTP(S) client over one libcurl easy handle. TLS is always verified (system bundle plus
// the configured extra CA); a request that carries credentials follows redirects only to
// https, and libcurl keeps them from any other host. No trace unless the process-wide
// debug setting is on, and then Authorization, Cookie and bodies are masked.
#include "core/ORVHttpClient.h"

#include "core/ORVException_old.h"
#include "core/ORVHttpReplyBody.h"
#include "core/ORVNetConfig.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Atomic because setTraceEnabled may run on another thread than a request; perform reads it once
// per request, so a change applies from the next request on.
std::atomic<bool> g_traceEnabled{false}; // the debug setting of setTraceEnabled

// True when the header line `z` (n bytes) names one of the headers whose value is secret.
bool isSecretHeader(const char *z, size_t n) {
  // Each name keeps its colon, so only that exact header matches: "Authorization-Extra:" differs
  // at the hyphen and is printed in full, while "AUTHORIZATION: x" matches, because the comparison
  // ignores case.
  static const char *const azSecret[] = {"authorization:", "proxy-authorization:", "cookie:", "set-cookie:"};
  for(const char *zName : azSecret) {
    size_t len = strlen(zName);
    if(n >= len && strncasecmp(z, zName, len) == 0) return true;
  }
  return false;
}

// Writes libcurl's trace to standard error: texts as they are, header lines with the
// values of secret headers replaced by "***", bodies only as their size.
int traceToStderr(CURL *, curl_infotype type, char *z, size_t n, void *) {
  // Only texts, header lines and body sizes are printed; SSL data and other kinds fall through to
  // the default case and are dropped.
  switch(type) {
    case CURLINFO_TEXT:
      // libcurl's notes on the cookie engine quote cookie values.
      if(memmem(z, n, "ookie", 5))
        fprintf(stderr, "* [cookie note hidden]\n");
      else
        fprintf(stderr, "* %.*s", (int)n, z);
      break;
    case CURLINFO_HEADER_OUT:
    case CURLINFO_HEADER_IN: {
      const char *zPrefix = type == CURLINFO_HEADER_OUT ? "> " : "< ";
      size_t i = 0;
      // A header block may hold several lines: each is cut at '\n' (j stops at the next newline or
      // at the end), and i then moves past that newline.
      while(i < n) {
        size_t j = i;
        while(j < n && z[j] != '\n')
          j++;
        const char *zLine = z + i;
        size_t len = j - i;
        if(isSecretHeader(zLine, len)) {
          // The colon is surely there, since isSecretHeader matched a name ending in ':' within
          // these len bytes; only the name is echoed, as in "> Authorization: ***".
          const char *zColon = static_cast<const char *>(memchr(zLine, ':', len));
          fprintf(stderr, "%s%.*s: ***\n", zPrefix, (int)(zColon - zLine), zLine);
        }
        else if(len > 0 && !(len == 1 && zLine[0] == '\r'))
          fprintf(stderr, "%s%.*s\n", zPrefix, (int)(len && zLine[len - 1] == '\r' ? len - 1 : len), zLine);
        i = j + 1;
      }
      break;
    }
    case CURLINFO_DATA_OUT:
    case CURLINFO_DATA_IN:
      // Body bytes are never printed, only their count, so form fields and replies stay out of the
      // trace.
      fprintf(stderr, "%s [%zu bytes]\n", type == CURLINFO_DATA_OUT ? "=> body" : "<= body", n);
      break;
    default:
      break;
  }
  // libcurl expects 0 from its debug callback.
  return 0;
}

// A header name or value with CR or LF would add lines of its own to the request.
bool hasLineBreak(const ORVString& s) {
  return s.indexOf('\r') >= 0 || s.indexOf('\n') >= 0;
}

// The host part of a URL, empty when it has none.
ORVString hostOf(const ORVString& url) {
  ORVString host;
  CURLU *u = curl_url();
  if(!u) return host;
  char *z = nullptr;
  if(curl_url_set(u, CURLUPART_URL, url.text(), CURLU_GUESS_SCHEME) == CURLUE_OK &&
     curl_url_get(u, CURLUPART_HOST, &z, 0) == CURLUE_OK) {
    host = ORVString(z);
    curl_free(z);
  }
  curl_url_cleanup(u);
  return host;
}

} // namespace

void ORVHttpClient::CurlDeleter::operator()(CURL *curl) const {
  curl_easy_cleanup(curl);
}

// The referer starts as "-", so the first request sends that. The cookie host comes from the base
// URL and is used by setCookie unless setCookieHost changes it first.
ORVHttpClient::ORVHttpClient(const ORVString& baseUrl)
    : userAgent("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                "Chrome/72.0.3626.96 Safari/537.36"),
      m_baseUrl(baseUrl), m_referer("-"), m_cookieHost(hostOf(baseUrl)), m_curl(curl_easy_init()) {
  if(!m_curl) throw ORVException_old(ORVString("curl_easy_init() failed"), ORVString("ORVHttpClient()"));
  CURL *curl = m_curl.get();
  // NOSIGNAL keeps libcurl's timeouts from using signals, which a program with threads needs.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // Only one redirect is followed; a second one ends the request with CURLE_TOO_MANY_REDIRECTS.
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 1L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  // An empty cookie file turns on libcurl's cookie engine without reading any file, so cookies the
  // server sets are kept on this handle for later requests and listed by cookies().
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
}

ORVHttpClient::~ORVHttpClient() = default;

void ORVHttpClient::setTraceEnabled(bool enabled) {
  g_traceEnabled = enabled;
}

bool ORVHttpClient::traceEnabled() {
  return g_traceEnabled;
}

void ORVHttpClient::setUser(const ORVString& name) {
  curl_easy_setopt(m_curl.get(), CURLOPT_USERNAME, name.text());
  // The flag never goes back to false: clearing the name later still leaves redirects restricted
  // to https.
  m_hasLogin = m_hasLogin || name.length() > 0;
}

void ORVHttpClient::setPassword(const ORVString& password) {
  curl_easy_setopt(m_curl.get(), CURLOPT_PASSWORD, password.text());
  m_hasLogin = m_hasLogin || password.length() > 0;
}

void ORVHttpClient::setAuthorization(const ORVString& value) {
  setHeader(ORVString("Authorization"), value);
}

void ORVHttpClient::setHeader(const ORVString& name, const ORVString& value) {
  // A colon in the name would move the split between name and value. The map keeps one value per
  // exact name, so setting a name again replaces its value.
  if(hasLineBreak(name) || hasLineBreak(value) || name.indexOf(':') >= 0)
    throw ORVException_old(ORVString("Antet HTTP nevalid: numele sau valoarea conține un sfârșit de rând."),
                           ORVString("ORVHttpClient::setHeader()"));
  m_headers[name] = value;
}

void ORVHttpClient::setCookieHost(const ORVString& host) {
  m_cookieHost = host;
}

void ORVHttpClient::setCookie(const ORVString& name, const ORVString& value) {
  if(hasLineBreak(name) || hasLineBreak(value) || name.indexOf('\t') >= 0 || value.indexOf('\t') >= 0)
    throw ORVException_old(ORVString("Cookie nevalid: numele sau valoarea conține un caracter de control."),
                           ORVString("ORVHttpClient::setCookie()"));
  // Netscape cookie-file line: host, sub-domains, path, secure only, expiry, name, value.
  ORVString line = m_cookieHost + "\tFALSE\t/\tFALSE\t0\t" + name + "\t" + value;
  curl_easy_setopt(m_curl.get(), CURLOPT_COOKIELIST, line.text());
}

void ORVHttpClient::setCookies(const ORVString& text) {
  ORVString trimmed(text);
  trimmed.trim();
  if(hasLineBreak(trimmed))
    throw ORVException_old(ORVString("Antet Cookie nevalid: conține un sfârșit de rând."),
                           ORVString("ORVHttpClient::setCookies()"));
  // This text goes out as a Cookie header on every request, apart from the cookie engine's own
  // cookies.
  curl_easy_setopt(m_curl.get(), CURLOPT_COOKIE, trimmed.text());
}

// Pairs come in the map's key order, both parts percent-encoded, and a failed escape gives empty
// text: {"a":"x y","b":"1"} gives "a=x%20y&b=1".
ORVString ORVHttpClient::queryString(const std::map<ORVString, ORVString>& fields) {
  ORVString result;
  for(const auto& [key, value] : fields) {
    char *zKey = curl_easy_escape(nullptr, key.text(), key.length());
    char *zValue = curl_easy_escape(nullptr, value.text(), value.length());
    if(result.length() > 0) result.append('&');
    result.append(zKey ? zKey : "").append('=').append(zValue ? zValue : "");
    curl_free(zKey);
    curl_free(zValue);
  }
  return result;
}

ORVString ORVHttpClient::get(const ORVString& path, const std::map<ORVString, ORVString>& params) {
  ORVString url = m_baseUrl + path;
  if(!params.empty()) url = url + "?" + queryString(params);
  return perform(Kind::Get, url, nullptr, nullptr, nullptr);
}

ORVString ORVHttpClient::post(const ORVString& path, const std::map<ORVString, ORVString>& fields, int encoding) {
  // Any encoding other than FormUrlEncoded sends multipart/form-data.
  return perform(encoding == FormUrlEncoded ? Kind::Form : Kind::Multipart, m_baseUrl + path, &fields, nullptr,
                 nullptr);
}

ORVString ORVHttpClient::postData(const ORVString& path, const ORVString& body, const ORVString& contentType) {
  if(hasLineBreak(contentType))
    throw ORVException_old(ORVString("Tip de conținut nevalid: conține un sfârșit de rând."),
                           ORVString("ORVHttpClient::postData()"));
  return perform(Kind::Data, m_baseUrl + path, nullptr, &body, &contentType);
}

// Compared without case, so an "authorization" header given through setHeader counts as
// credentials too.
bool ORVHttpClient::carriesCredentials() const {
  if(m_hasLogin) return true;
  for(const auto& entry : m_headers)
    if(strcasecmp(entry.first.text(), "Authorization") == 0) return true;
  return false;
}

// One request: settings of this request, body, headers, transfer, clean-up; one exit
// for the failure so that the header list and the MIME tree are always freed.
ORVString ORVHttpClient::perform(Kind kind, const ORVString& url, const std::map<ORVString, ORVString> *pFields,
                                 const ORVString *pBody, const ORVString *pContentType) {
  CURL *curl = m_curl.get();
  ORVNetConfig::applyTls(curl);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ORVNetConfig::httpTimeoutMs.load());
  // Credentials never travel over plain http, not even after a redirect.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, carriesCredentials() || m_httpsOnly ? "https" : "http,https");
  // Keeps libcurl from sending the user name and password to another host after a redirect.
  curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
  bool bTrace = g_traceEnabled.load();
  curl_easy_setopt(curl, CURLOPT_VERBOSE, bTrace ? 1L : 0L);
  // Both options are set on every request, so turning the trace off also removes the callback.
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, bTrace ? traceToStderr : nullptr);

  curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.text());
  curl_easy_setopt(curl, CURLOPT_REFERER, m_referer.text());
  curl_easy_setopt(curl, CURLOPT_URL, url.text());

  curl_mime *pMime = nullptr;
  switch(kind) {
    case Kind::Get:
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L); // also undoes the body of an earlier POST
      break;
    case Kind::Form: {
      ORVString form = queryString(*pFields);
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, (long)form.length());
      // The size is set first so that COPYPOSTFIELDS copies exactly that many bytes; the copy lets
      // the local form text go out of scope.
      curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, form.text());
      break;
    }
    case Kind::Multipart:
      pMime = curl_mime_init(curl);
      for(const auto& [key, value] : *pFields) {
        curl_mimepart *pPart = curl_mime_addpart(pMime);
        curl_mime_name(pPart, key.text());
        curl_mime_data(pPart, value.text(), (size_t)value.length());
      }
      curl_easy_setopt(curl, CURLOPT_MIMEPOST, pMime);
      break;
    case Kind::Data:
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, (long)pBody->length());
      curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, pBody->text());
      break;
  }

  // The reply body is gathered through the handle into this local object; tooLong below tells
  // whether it went past kMaxReplyBytes.
  ORVHttpReplyBody result(kMaxReplyBytes);
  result.attachTo(curl);

  curl_slist *pHeaders = nullptr;
  for(const auto& [name, value] : m_headers)
    pHeaders = curl_slist_append(pHeaders, (name + ": " + value).text());
  // Only raw data posts get a Content-Type of their own; it follows the caller's headers.
  if(kind == Kind::Data) pHeaders = curl_slist_append(pHeaders, (ORVString("Content-Type: ") + *pContentType).text());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, pHeaders);

  char zError[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, zError);
  CURLcode rc = curl_easy_perform(curl);
  // The error buffer, the header list and the write target all live in this call, so the handle is
  // unhooked from them before they go away and before the list is freed.
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
  curl_slist_free_all(pHeaders);
  if(pMime) {
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, nullptr);
    curl_mime_free(pMime);
  }

  // Checked before rc, because a reply cut off at the limit also ends with an error code; code 1
  // marks a GET and 2 any posting.
  if(result.tooLong(rc)) {
    ORVException_old e(result.tooLongText(), ORVString("URL: ") + url);
    e.code = kind == Kind::Get ? 1 : 2;
    throw e;
  }
  if(rc != CURLE_OK) {
    // The user reads what happened in Romanian, with libcurl's own explanation after it;
    // the location names the URL and the error.
    ORVString where = ORVString("URL: ") + url + "\nERR: " + curl_easy_strerror(rc);
    ORVException_old e(errorText(rc, zError), where);
    e.code = kind == Kind::Get ? 1 : 2;
    throw e;
  }
  // The referer advances only on success, so the next request names this URL.
  m_referer = url;
  ORVString body;
  // appendRaw takes the byte count, so a reply holding NUL bytes comes back whole.
  body.appendRaw(result.bytes().data(), int(result.bytes().size()));
  return body;
}

// Codes without a sentence of their own get the general one; the detail from the error buffer is
// preferred, and libcurl's text for the code stands in when it is null or empty.
ORVString ORVHttpClient::errorText(int curlCode, const char *zDetail) {
  const char *zSentence = "Comunicarea cu serverul a eşuat.";
  switch(curlCode) {
    case CURLE_UNSUPPORTED_PROTOCOL:
      zSentence = "Adresa foloseşte un protocol care nu este acceptat.";
      break;
    case CURLE_URL_MALFORMAT:
      zSentence = "Adresa serverului nu este corectă.";
      break;
    case CURLE_COULDNT_RESOLVE_PROXY:
      zSentence = "Adresa serverului proxy nu a putut fi găsită.";
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
      zSentence = "Adresa serverului nu a putut fi găsită; verificaţi adresa şi conexiunea la internet.";
      break;
    case CURLE_COULDNT_CONNECT:
      zSentence = "Nu s-a putut face legătura cu serverul; verificaţi conexiunea la internet.";
      break;
    case CURLE_REMOTE_ACCESS_DENIED:
      zSentence = "Serverul a refuzat accesul.";
      break;
    case CURLE_OPERATION_TIMEDOUT:
      zSentence = "Serverul nu a răspuns în timpul de aşteptare.";
      break;
    case CURLE_SSL_CONNECT_ERROR:
      zSentence = "Conexiunea securizată cu serverul nu a putut fi stabilită.";
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
      zSentence = "Certificatul serverului nu a putut fi verificat; conexiunea nu este sigură şi a fost oprită.";
      break;
    case CURLE_SSL_CACERT_BADFILE:
      zSentence = "Fişierul cu autorităţile de certificare nu a putut fi citit.";
      break;
    case CURLE_SSL_CERTPROBLEM:
      zSentence = "Certificatul folosit pentru conectare nu este bun.";
      break;
    case CURLE_USE_SSL_FAILED:
      zSentence = "Serverul nu acceptă conexiunea securizată cerută.";
      break;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
      zSentence = "Serverul a refuzat autentificarea; verificaţi utilizatorul şi parola.";
      break;
    case CURLE_GOT_NOTHING:
      zSentence = "Serverul nu a trimis niciun răspuns.";
      break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      zSentence = "Legătura cu serverul s-a întrerupt.";
      break;
    case CURLE_TOO_MANY_REDIRECTS:
      zSentence = "Serverul a redirecţionat cererea de prea multe ori.";
      break;
    case CURLE_FILESIZE_EXCEEDED:
      zSentence = "Răspunsul serverului este prea mare.";
      break;
    case CURLE_WRITE_ERROR:
      zSentence = "Răspunsul serverului nu a putut fi primit.";
      break;
    case CURLE_READ_ERROR:
      zSentence = "Datele de trimis nu au putut fi citite.";
      break;
    case CURLE_OUT_OF_MEMORY:
      zSentence = "Memoria nu ajunge.";
      break;
    case CURLE_ABORTED_BY_CALLBACK:
      zSentence = "Transferul a fost oprit.";
      break;
  }
  const char *zTechnical = zDetail && *zDetail ? zDetail : curl_easy_strerror(static_cast<CURLcode>(curlCode));
  return ORVString(zSentence) + " (" + zTechnical + ")";
}

int ORVHttpClient::statusCode() const {
  long code = 0;
  // The status of the handle's last transfer; 0 when no response was received.
  curl_easy_getinfo(m_curl.get(), CURLINFO_RESPONSE_CODE, &code);
  return (int)code;
}

ORVString ORVHttpClient::contentType() const {
  char *z = nullptr;
  curl_easy_getinfo(m_curl.get(), CURLINFO_CONTENT_TYPE, &z);
  return ORVString(z);
}

// Only the listed codes have a name; any other, such as 201 or 302, gives "Unknown".
ORVString ORVHttpClient::statusText() const {
  switch(statusCode()) {
    case 200:
      return ORVString("OK");
    case 400:
      return ORVString("Bad Request");
    case 401:
      return ORVString("Unauthorized");
    case 403:
      return ORVString("Forbidden");
    case 404:
      return ORVString("Not Found");
    case 500:
      return ORVString("Internal Server Error");
    case 502:
      return ORVString("Bad Gateway");
    case 503:
      return ORVString("Service Unavailable");
    case 504:
      return ORVString("Gateway Timeout");
    default:
      return ORVString("Unknown");
  }
}

std::map<ORVString, ORVString> ORVHttpClient::cookies() const {
  std::map<ORVString, ORVString> result;
  curl_slist *pList = nullptr;
  if(curl_easy_getinfo(m_curl.get(), CURLINFO_COOKIELIST, &pList) != CURLE_OK) return result;
  // Each entry is a Netscape cookie-file line, whose fields 5 and 6 are the name and value; lines
  // with fewer than seven fields are skipped, and a name set for several hosts keeps its first
  // value.
  for(curl_slist *p = pList; p; p = p->next) {
    std::vector<ORVString> fields = ORVString::fromUtf8(p->data).split('\t');
    if(fields.size() >= 7) result.emplace(fields[5], fields[6]); // emplace keeps the first
  }
  // The list returned by CURLINFO_COOKIELIST belongs to the caller and is freed here.
  curl_slist_free_all(pList);
  return result;
}
