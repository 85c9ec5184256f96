#pragma once
// The "Autorizare SPV" dialog: takes the e-Factura access token that the authorisation page
// gives, checks its form and stores it scrambled in the option store (EFACTURA/access_token).

#include "core/ORVString.h"

namespace FX {
class FXWindow;
}

/// Entry and checks of the SPV authorisation dialog.
class ORVCfgAutorizareSPV {
public:
  /// Fewer bytes than this are refused as too short.
  static constexpr int kMinTokenLength = 1600;

  /// Builds the dialog over `owner` (null: the main window) and runs it until the user
  /// cancels or a new token is stored.
  static void run(FX::FXWindow *owner);

  /// The refusal text for a token (already trimmed) against the stored one, or the empty
  /// text when it may be stored: empty, unchanged, an invalid character, too short.
  static ORVString checkToken(const ORVString& token, const ORVString& storedToken);
  /// Whether the byte belongs to the 66 characters of a token (letters, digits, "-_.#").
  static bool isTokenChar(unsigned char c);
  /// The stored token in clear; empty when none is stored or it cannot be read.
  static ORVString loadToken();
  /// Stores the token scrambled (UPDATE, or INSERT when no row exists) on g_database;
  /// throws ORVException_old when a statement fails.
  static void storeToken(const ORVString& token);
  /// The issue and expiry times of a token's access part (before the first "#") as
  /// "dd/mm/yyyy hh:mm:ss" local time; empty texts when the token holds none.
  static void tokenTimes(const ORVString& token, ORVString& issued, ORVString& expires);

  /// The address of the authorisation page on the product's web site.
  static ORVString authorisationUrl();
  /// The address of the documentation page on enrolling a signature at the tax authority.
  static ORVString enrolmentInfoUrl();
  /// Replaces the site address ("https://host") both pages live on; empty restores the default.
  static void setSiteBase(const ORVString& base);
};
