#pragma once
// The web shop's backend as the orders and stock models reach it: the shop's HTTPS origin
// and account from the settings, one HTTP client per request, and the reply as text to
// parse (CR before LF removed), or empty when the exchange failed.

#include "core/ORVString.h"

#include <functional>
#include <map>
#include <memory>

class ORVHttpClient;

/// Where and as whom the backend is reached; a copy travels with every request.
struct ORVMagazinAcces {
  ORVString origine;    // scheme and host, nothing else ("https://magazin.example")
  ORVString utilizator; // account of HTTP Basic authentication
  ORVString parola;     // its password
};

/// Settings and exchanges of the web shop's backend.
class ORVMagazinBackend {
public:
  /// Settings section and keys of the shop.
  static constexpr const char *kSection = "Magazin";
  static constexpr const char *kOrigine = "origine";
  static constexpr const char *kUtilizator = "utilizator";
  static constexpr const char *kParola = "parola";
  /// The shop's built-in account, kept as the default of the settings.
  static constexpr const char *kDefaultUtilizator = "tulpo";
  static constexpr const char *kDefaultParola = "grenu";
  /// The program's User-Agent towards the shop.
  static constexpr const char *kUserAgent = "Orvanta/1.9.5";

  /// The origin (trimmed, without trailing "/"), the account and its kept password, each
  /// with its default. Read on the GUI thread.
  static ORVMagazinAcces readSettings();
  /// Stores the origin and the account, and the password where passwords are kept.
  static void writeSettings(const ORVMagazinAcces& acces);

  /// A client for one request: the origin as base, the User-Agent, Basic authentication.
  static std::unique_ptr<ORVHttpClient> createHttpClient(const ORVMagazinAcces& acces);

  /// GET of origin + path with the parameters (worker thread). Returns the body with one
  /// CR before each LF removed; empty after a failure, which is written to standard error
  /// (a transport failure, an origin that is not https, a status outside 2xx).
  static ORVString get(const ORVMagazinAcces& acces, const ORVString& path,
                       const std::map<ORVString, ORVString>& params);
  /// URL-encoded POST of the fields, with failures handled as by get().
  static ORVString post(const ORVMagazinAcces& acces, const ORVString& path,
                        const std::map<ORVString, ORVString>& fields);

  /// Runs `exchange` on a background job and hands its text to `done` on the GUI thread,
  /// unless `owner` has expired by then: a reply whose model is gone is dropped.
  static void dispatch(std::weak_ptr<void> owner, std::function<ORVString()> exchange,
                       std::function<void(const ORVString&)> done);

  /// The reply with one CR before each LF removed.
  static ORVString dropCr(const ORVString& reply);

private:
  ORVMagazinBackend() = delete;
  static ORVString exchange(const ORVMagazinAcces& acces, const ORVString& path,
                            const std::map<ORVString, ORVString> *pParams,
                            const std::map<ORVString, ORVString> *pFields);
};
