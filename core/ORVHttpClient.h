#pragma once
// The one HTTP(S) client of the program: GET with a query, form and multipart POST, raw
// POST, headers, authentication, cookies, and the status of the last response.

#include "core/ORVString.h"

#include <map>
#include <memory>

typedef void CURL;

/// One libcurl easy handle, used by one thread at a time. Options, headers, cookies and
/// the Referer carry over from one request to the next.
class ORVHttpClient {
public:
  /// Values of the `encoding` argument of `post`.
  enum Encoding { Multipart = 0, FormUrlEncoded = 1 };

  /// The largest reply body a request takes (32 MiB): a longer one ends the transfer with
  /// an error instead of growing the process without bound.
  static constexpr int kMaxReplyBytes = 32 << 20;

  ORVString userAgent; // User-Agent of every request

  /// A client whose request paths are appended to `baseUrl` (empty: paths are URLs).
  explicit ORVHttpClient(const ORVString& baseUrl = ORVString());
  /// Releases the handle.
  ~ORVHttpClient();
  ORVHttpClient(const ORVHttpClient&) = delete;
  ORVHttpClient& operator=(const ORVHttpClient&) = delete;

  /// User name of HTTP (Basic) authentication.
  void setUser(const ORVString& name);
  /// Password of HTTP authentication.
  void setPassword(const ORVString& password);
  /// Sets the Authorization header ("Bearer " + token), replacing an earlier one.
  void setAuthorization(const ORVString& value);
  /// Sets one extra request header, replacing an earlier value of that name.
  void setHeader(const ORVString& name, const ORVString& value);
  /// Host that `setCookie` gives its cookies (by default the host of the base URL).
  void setCookieHost(const ORVString& host);
  /// Hands one cookie for the cookie host to the handle's cookie store.
  void setCookie(const ORVString& name, const ORVString& value);
  /// Follows redirects only to https (always so when credentials are set): a session
  /// cookie of an https site then never travels in clear.
  void setHttpsOnly(bool httpsOnly) { m_httpsOnly = httpsOnly; }
  /// Sets the text of the Cookie request header (trimmed).
  void setCookies(const ORVString& text);

  /// GET of baseUrl + path, with "?" and the query of `params` when there are any.
  /// Returns the body (raw bytes); an HTTP error status is no failure.
  ORVString get(const ORVString& path, const std::map<ORVString, ORVString>& params = {});
  /// POST of `fields` as a URL-encoded form (FormUrlEncoded) or as multipart/form-data.
  ORVString post(const ORVString& path, const std::map<ORVString, ORVString>& fields, int encoding);
  /// POST of `body` with the given Content-Type.
  ORVString postData(const ORVString& path, const ORVString& body, const ORVString& contentType);

  /// The last HTTP response code; 0 before any response.
  int statusCode() const;
  /// The Content-Type of the last response; empty when it had none.
  ORVString contentType() const;
  /// A short English text for the last response code ("Unknown" for unlisted codes).
  ORVString statusText() const;
  /// The cookies the handle holds, name to value (the first of equal names stays).
  std::map<ORVString, ORVString> cookies() const;
  /// The Referer of the next request: "-", then the URL of the last completed request.
  const ORVString& referer() const { return m_referer; }

  /// The text a user reads for libcurl's result `curlCode`: a Romanian sentence followed by
  /// `zDetail` (libcurl's error buffer; its short text for the code when empty) in parentheses.
  static ORVString errorText(int curlCode, const char *zDetail);
  /// key=value pairs in key order joined by "&", keys and values URL-escaped by libcurl.
  static ORVString queryString(const std::map<ORVString, ORVString>& fields);

  /// Debug setting of the whole process (off by default): libcurl's trace of every
  /// transfer on standard error, with Authorization, Cookie and bodies masked.
  static void setTraceEnabled(bool enabled);
  /// Whether the trace is on.
  static bool traceEnabled();

private:
  enum class Kind { Get, Form, Multipart, Data };
  ORVString perform(Kind kind, const ORVString& url, const std::map<ORVString, ORVString> *pFields,
                    const ORVString *pBody, const ORVString *pContentType);
  bool carriesCredentials() const;

  ORVString m_baseUrl;                      // put in front of every path
  ORVString m_referer;                      // Referer of the next request
  ORVString m_cookieHost;                   // domain of the cookies of setCookie
  std::map<ORVString, ORVString> m_headers; // extra request headers, name to value
  bool m_hasLogin = false;                  // a user name or password is set
  bool m_httpsOnly = false;                 // redirects only to https
  struct CurlDeleter {
    void operator()(CURL *curl) const;
  };
  std::unique_ptr<CURL, CurlDeleter> m_curl; // the easy handle
};
