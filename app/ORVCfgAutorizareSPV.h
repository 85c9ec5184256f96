#pragma once
// The "Autorizare SPV" dialog: takes the e-Factura access token that the authorisation page
// gives, checks its form and stores it (ORVSpvToken).

#include "core/ORVString.h"

namespace FX {
class FXWindow;
}

/// Entry of the SPV authorisation dialog.
class ORVCfgAutorizareSPV {
public:
  /// Builds the dialog over `owner` (null: the main window) and runs it until the user
  /// cancels or a new token is stored.
  static void run(FX::FXWindow *owner);

  /// The address of the authorisation page on the product's web site.
  static ORVString authorisationUrl();
  /// The address of the documentation page on enrolling a signature at the tax authority.
  static ORVString enrolmentInfoUrl();
  /// Replaces the site address ("https://host") both pages live on; empty restores the default.
  static void setSiteBase(const ORVString& base);
};
