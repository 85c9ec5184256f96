#pragma once
// The e-Factura access token pair as the option store keeps it (EFACTURA/access_token): the
// access token, "#" and the refresh token, scrambled and Base64-encoded. The "Autorizare SPV"
// dialog, the e-Factura requests and the renewal task all read and write it here.

#include "core/ORVString.h"

class ORVSQLDatabase;

/// Checks, storage and times of the stored token pair.
class ORVSpvToken {
public:
  /// Fewer bytes than this are refused as too short.
  static constexpr int kMinTokenLength = 1600;

  /// The refusal text for a token (already trimmed) against the stored one, or the empty
  /// text when it may be stored: empty, unchanged, an invalid character, too short.
  static ORVString check(const ORVString& token, const ORVString& storedToken);
  /// Whether the byte belongs to the 66 characters of a token (letters, digits, "-_.#").
  static bool isTokenChar(unsigned char c);

  /// The stored token of g_database in clear; empty when none is stored or it cannot be read.
  static ORVString load();
  /// The same through `db` (a connection of its own, such as the renewal task's).
  static ORVString load(ORVSQLDatabase& db);
  /// Stores the token scrambled (UPDATE, or INSERT when no row exists) on g_database;
  /// throws ORVException_old when a statement fails or no database is open.
  static void store(const ORVString& token);
  /// The same through `db`.
  static void store(ORVSQLDatabase& db, const ORVString& token);

  /// The stored form of a token: scrambled, then standard Base64.
  static ORVString encode(const ORVString& token);
  /// The token in clear of a stored value.
  static ORVString decode(const ORVString& stored);
  /// The access token: the part before the first "#" (the whole text without one).
  static ORVString accessPart(const ORVString& token);
  /// The refresh token: the part after the first "#" up to the next one; empty without "#".
  static ORVString refreshPart(const ORVString& token);

  /// The issue and expiry times of a token's access part as "dd/mm/yyyy hh:mm:ss" local
  /// time; empty texts when the token holds none.
  static void times(const ORVString& token, ORVString& issued, ORVString& expires);

private:
  ORVSpvToken() = delete;
};
