#pragma once
// The on-the-spot checks of the company dialogs: the fiscal code's control digit, an IBAN's
// check digits and the VAT-payer status in the tax authority's register. Each shows its
// own result in a message box.

#include "core/ORVString.h"

namespace FX {
class FXWindow;
}

/// Checks that tell the user their result.
class ORVVerificare {
public:
  /// True when the fiscal code's control digit is right. A refused code gives the error box
  /// "Acest CIF nu este valid."; a correct one the box "CIF corect" when `owner` is given and
  /// `showSuccess` is true.
  static bool checkCif(const ORVString& cif, FX::FXWindow *owner, bool showSuccess);
  /// True when the IBAN is valid; shows "IBAN corect" or the refusal.
  static bool checkIban(const ORVString& iban, FX::FXWindow *owner);
  /// Asks the VAT-payer register about the code (today): 1 when the company pays VAT,
  /// 0 when it does not or the register does not know the code, negative when the code is
  /// refused or the lookup failed. Every outcome is shown in a box.
  static int checkTva(const ORVString& cif, FX::FXWindow *owner);
};
