// Identifier checks with their message boxes. The VAT status comes from the tax authority's
// VAT-payer service (ORVAnafTva), asked synchronously under the wait cursor; only when that
// fails is the Finance Ministry's site asked (ORVQueryMF, with its captcha). A status that
// neither source tells is -1, so a caller keeps the fiscal attribute it had.
#include "masterdata/ORVVerificare.h"

#include "core/ORVIdentificatori.h"
#include "masterdata/ORVAnafTva.h"
#include "masterdata/ORVQueryMF.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVWaitCursor.h"

#include <fx.h>

#include <stdexcept>
#include <string>

namespace {

// This title is shared by every box that reports a VAT status. The length and CIF refusals use
// their own titles instead.
const char *const kTitle = "Verificare TVA";

// The service's "YYYY-MM-DD" as the site shows its dates, "DD.MM.YYYY"; other texts as sent.
ORVString displayDate(const std::string& date) {
  // An empty or unexpected date comes back unchanged. For an empty date, tellPayer then leaves out
  // the " din data de" part.
  ORVString text(date);
  return text.length() == 10 && date[4] == '-' ? text.toDisplayDate('.') : text;
}

// Returns 1, so checkTva can return this call's result directly as its payer status.
int tellPayer(FX::FXWindow *owner, const ORVString& name, const ORVString& since) {
  ORVString text = ORVString("Societatea \"") + name + "\" este plătitoare de TVA";
  if(since.length()) text = text + " din data de " + since;
  ns_ORVMessageBox::information(owner, kTitle, text + ".");
  return 1;
}

// Returns 0, matching checkTva's value for a non-payer.
int tellNonPayer(FX::FXWindow *owner, const ORVString& name) {
  ns_ORVMessageBox::information(owner, kTitle, ORVString("Societatea  \"") + name + "\" _NU_ este plătitoare de TVA.");
  return 0;
}

ORVString trimmed(const ORVString& s) {
  ORVString t(s);
  t.trim();
  return t;
}

} // namespace

// When showSuccess is false, a valid code passes silently. checkTva uses this so that "CIF corect"
// does not appear before the VAT box.
bool ORVVerificare::checkCif(const ORVString& cif, FX::FXWindow *owner, bool showSuccess) {
  if(!isValidCif(cif.toStdString())) {
    ns_ORVMessageBox::error(owner, "Eroare", "Acest CIF nu este valid.");
    return false;
  }
  if(owner && showSuccess) ns_ORVMessageBox::information(owner, "CIF corect", "CIF-ul introdus este corect.");
  return true;
}

bool ORVVerificare::checkCnp(const ORVString& cnp, FX::FXWindow *owner) {
  if(!isValidCnp(cnp.toStdString())) {
    ns_ORVMessageBox::error(owner, "Eroare", "Acest CNP nu este valid.");
    return false;
  }
  ns_ORVMessageBox::information(owner, "CNP corect", "CNP-ul introdus este corect.");
  return true;
}

bool ORVVerificare::checkIban(const ORVString& iban, FX::FXWindow *owner) {
  if(!isValidIban(iban.toStdString())) {
    ns_ORVMessageBox::error(owner, "Eroare", "Acest IBAN __NU__ este valid.");
    return false;
  }
  ns_ORVMessageBox::information(owner, "IBAN corect", "IBAN-ul introdus __ESTE__ valid.");
  return true;
}

ORVString ORVVerificare::lengthMessage(int n) {
  return ORVString("Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 caractere;\n"
                   "Dvs. aţi introdus ") +
         ORVString::number(n) + (n == 1 ? " caracter." : " caractere.");
}

// The code is trimmed here, so a caller may pass the field's raw text. For example, " 123 " is
// checked as "123".
int ORVVerificare::checkTva(const ORVString& cifText, FX::FXWindow *owner) {
  ORVString cif(cifText);
  cif.trim();
  const int n = cif.length();
  // The length check runs before checkCif. A code of, say, 11 characters therefore gets the
  // message that gives its length, rather than the generic "nu este valid".
  if(n < 2 || n > 10) {
    ns_ORVMessageBox::error(owner, "Eroare", lengthMessage(n));
    return -1;
  }
  if(!checkCif(cif, owner, false)) return -1;

  ORVAnafTva::Result company;
  bool answered = false;
  {
    ORVWaitCursor wait;
    try {
      company = ORVAnafTva::query(cif.toStdString(), std::string());
      answered = true;
    }
    catch(const std::exception&) {
      // Any failure of the service sends the question to the site below.
    }
  }
  if(answered)
    return company.vatPayer ? tellPayer(owner, ORVString(company.name), displayDate(company.vatSince))
                            : tellNonPayer(owner, ORVString(company.name));

  ORVQueryMF::Result site;
  if(!ORVQueryMF::lookup(owner, cif, site)) return -1; // it has shown why
  // From the site, a 10-character vatText is a payer's date and "NU" is a non-payer. Anything
  // else, including the empty text left when nothing was found, falls through to the "cannot
  // determine" box.
  if(site.vatText.length() == 10) return tellPayer(owner, site.name, site.vatText);
  if(site.vatText == ORVString("NU")) return tellNonPayer(owner, site.name);
  ns_ORVMessageBox::information(owner, kTitle, "Nu s-a putut determina dacă această societate este plătitoare de TVA.");
  return -1;
}

void ORVVerificare::checkCifCnpField(const ORVString& text, FX::FXWindow *owner) {
  const ORVString code = trimmed(text);
  const int n = code.length();
  // There are three cases by length. 13 characters means a CNP, 2 to 10 means a CIF, and 1, 11 or
  // 12 get the combined length message.
  if(n == 13)
    checkCnp(code, owner);
  else if(n == 0)
    ns_ORVMessageBox::error(owner, "Eroare", "Câmpul CIF/CNP nu este completat.");
  else if(n >= 2 && n <= 10)
    checkCif(code, owner, true);
  else
    ns_ORVMessageBox::error(
        owner, "Eroare",
        ORVString::formatted("Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 "
                             "caractere;\nCNP-ul trebuie să conţină exact 13 caractere;\nDvs. aţi introdus %d "
                             "caractere.",
                             n));
}

// Checks run in this order: an empty field, then a code longer than 10 characters, then the VAT
// check. So a 13-digit CNP is refused as a person and never reaches the services.
int ORVVerificare::checkTvaField(const ORVString& text, const char *zParty, FX::FXWindow *owner) {
  const ORVString code = trimmed(text);
  if(code.length() == 0) {
    ns_ORVMessageBox::error(owner, "Eroare", "Câmpul CIF nu este completat.");
    return -1;
  }
  if(refusedAsPerson(code, zParty, owner)) return -1;
  return checkTva(code, owner);
}

void ORVVerificare::checkIbanField(const ORVString& text, FX::FXWindow *owner) {
  const ORVString code = trimmed(text);
  if(code.length() == 0) {
    ns_ORVMessageBox::error(owner, "Eroare", "Câmpul IBAN nu este completat.");
    return;
  }
  checkIban(code, owner);
}

bool ORVVerificare::refusedAsPerson(const ORVString& text, const char *zParty, FX::FXWindow *owner) {
  // The text is trimmed before its length is measured. A code with padding, such as " 12345678 ",
  // is therefore not taken for a person.
  if(trimmed(text).length() <= 10) return false;
  ns_ORVMessageBox::error(owner, "Eroare", ORVString("Acest ") + zParty + " pare a fi persoană fizică.");
  return true;
}
