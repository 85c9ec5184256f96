#pragma once
// The settings of remote services that every layer reads: the section "Servicii" of the
// settings registry (service addresses, the maker's User-Agent, the support e-mail address,
// the extra CA file and the HTTP debug trace) and the network SQL server's fixed credential of section "Server".

#include "core/ORVString.h"

/// Names and readers of the service settings; applyAtStartup() hands them to the network layer.
class ORVServicii {
public:
  /// Section of the service settings.
  static constexpr const char *kSection = "Servicii";
  /// Base address of the maker's exchange-rate service (no default: unset, the rate panel says so).
  static constexpr const char *kCursValutar = "curs_valutar";
  /// Base address of the maker's news service (no default: unset, no news is asked for).
  static constexpr const char *kStiri = "stiri";
  /// Base address of the tax authority's e-Factura REST interface (https only).
  static constexpr const char *kEFacturaApi = "efactura_api";
  /// The authority's public address of that interface, while the setting is unset.
  static constexpr const char *kDefaultEFacturaApi = "https://api.anaf.ro";
  /// The maker's token-renewal address (no default: unset, the renewal task sends nothing).
  static constexpr const char *kTokenReinnoire = "token_reinnoire";
  /// The maker's address that checks a renewed access token (no default, as above).
  static constexpr const char *kTokenVerificare = "token_verificare";
  /// The program's own User-Agent towards the maker's token service (no default, as above).
  static constexpr const char *kUserAgent = "user_agent";
  /// The support e-mail address that every text naming one shows.
  static constexpr const char *kSuport = "suport";
  /// A PEM file of certificate authorities trusted besides the system's bundle.
  static constexpr const char *kCaExtra = "ca_extra";
  /// "1" turns on the masked trace of every HTTP transfer on standard error.
  static constexpr const char *kDebugHttp = "debug_http";
  /// Section and key of the network SQL server's fixed 16-character credential.
  static constexpr const char *kServerSection = "Server";
  static constexpr const char *kServerCredential = "credential";
  /// The support address while the setting is unset.
  static constexpr const char *kDefaultSupportAddress = "suport@orvsoft.ro";

  /// The support e-mail address: the setting, else kDefaultSupportAddress.
  static ORVString supportAddress();
  /// The e-Factura API base: the setting without trailing "/", else kDefaultEFacturaApi.
  static ORVString efacturaApiBase();
  /// The entry `zKey` of the section, trimmed; empty when unset.
  static ORVString read(const char *zKey);
  /// The sentence that tells where the entry `zKey` is set: its key, its section and the
  /// settings file of this database.
  static ORVString whereToSet(const char *zKey);
  /// Hands the extra CA file, the debug trace and the server credential to the network
  /// layer; a credential of the wrong length is reported on standard error and not taken.
  static void applyAtStartup();

private:
  ORVServicii() = delete;
};
