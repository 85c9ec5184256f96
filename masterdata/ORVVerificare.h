#pragma once
// The on-the-spot checks of the company forms: the fiscal code's and the personal numeric
// code's control digits, an IBAN's check digits and the VAT-payer status. Each tells the user
// its result in a message box.

#include "core/ORVString.h"

namespace FX {
class FXWindow;
}

/// Checks that tell the user their result; an owner of null means the main window.
class ORVVerificare {
public:
  /// True when the fiscal code (used as given) has 2 to 10 digits and a right control digit.
  /// A refused code always gives "Acest CIF nu este valid."; "CIF corect" is shown only with
  /// an owner and `showSuccess`.
  static bool checkCif(const ORVString& cif, FX::FXWindow *owner, bool showSuccess);
  /// True when the personal numeric code is valid; shows "CNP corect" or the refusal.
  static bool checkCnp(const ORVString& cnp, FX::FXWindow *owner);
  /// True when the IBAN is valid; shows "IBAN corect" or the refusal.
  static bool checkIban(const ORVString& iban, FX::FXWindow *owner);
  /// The VAT-payer status of the (trimmed) fiscal code today: asks the tax authority's
  /// service, and the Finance Ministry's site only when that fails. 1 payer, 0 non-payer,
  /// -1 when the code is refused or the status cannot be told; every outcome is shown.
  static int checkTva(const ORVString& cif, FX::FXWindow *owner);
  /// The refusal of a fiscal code of `n` bytes: "...Dvs. aţi introdus n caracter(e)."
  static ORVString lengthMessage(int n);

  // The editors' buttons: the field's text trimmed, an empty or misshapen one refused with
  // the editors' own messages. `zParty` names the party in them ("beneficiar", "plătitor").

  /// "Verifică CIF/CNP": 13 characters are a CNP, 2 to 10 a CIF; other lengths are refused.
  static void checkCifCnpField(const ORVString& text, FX::FXWindow *owner);
  /// "Verifică atributul fiscal": the VAT status as checkTva gives it, -1 when refused.
  static int checkTvaField(const ORVString& text, const char *zParty, FX::FXWindow *owner);
  /// "Verifică IBAN": an empty account is refused.
  static void checkIbanField(const ORVString& text, FX::FXWindow *owner);
  /// True, after telling the user, when the code is longer than a CIF: a person, whom the
  /// company lookup and the VAT check cannot know.
  static bool refusedAsPerson(const ORVString& text, const char *zParty, FX::FXWindow *owner);
};
