// Identifier checks with their message boxes. The VAT-payer status comes from the tax
// authority's register (ORVAnafTva) and is asked synchronously on the GUI thread, with
// the wait cursor, under the HTTP client's time limit.
#include "masterdata/ORVVerificare.h"

#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "core/ORVIdentificatori.h"
#include "masterdata/ORVAnafTva.h"
#include "widgets/ORVMessageBox.h"

#include <fx.h>

namespace {

// "YYYY-MM-DD" as "DD.MM.YYYY"; any other text as it is.
ORVString displayDate(const ORVString& date) {
  return date.length() == 10 ? date.toDisplayDate('.') : date;
}

} // namespace

bool ORVVerificare::checkCif(const ORVString& cif, FX::FXWindow *owner, bool showSuccess) {
  if(!isValidCif(cif.toStdString())) {
    ns_ORVMessageBox::error(owner, "Eroare", "Acest CIF nu este valid.");
    return false;
  }
  if(owner && showSuccess) ns_ORVMessageBox::information(owner, "CIF corect", "CIF-ul introdus este corect.");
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

int ORVVerificare::checkTva(const ORVString& cifText, FX::FXWindow *owner) {
  ORVString cif(cifText);
  cif.trim();
  if(!cif.length()) {
    ns_ORVMessageBox::error(owner, "Eroare", "Câmpul CIF nu este completat.");
    return -1;
  }
  if(cif.length() < 2 || cif.length() > 10) {
    ns_ORVMessageBox::error(owner, "Eroare", "CIF-ul trebuie să conţină între 2 şi 10 caractere.");
    return -1;
  }
  if(!checkCif(cif, owner, false)) return -1;

  ORVAnafTva::Answer answer;
  FX::FXApp *pApp = FX::FXApp::instance();
  if(pApp) pApp->beginWaitCursor();
  try {
    answer = ORVAnafTva::query(cif, ORVDateTime::today());
  }
  catch(const ORVException_old& e) {
    if(pApp) pApp->endWaitCursor();
    ns_ORVMessageBox::error(owner, "Eroare", ORVString("Verificarea TVA nu a reușit.\n") + e.message);
    return -1;
  }
  if(pApp) pApp->endWaitCursor();

  switch(answer.status) {
    case ORVAnafTva::Status::Payer:
      ns_ORVMessageBox::information(owner, "Verificare TVA",
                                    answer.denumire + ORVString("\nPlătitor de TVA din data de ") +
                                        displayDate(answer.dataInceput) + ORVString("."));
      return 1;
    case ORVAnafTva::Status::NotPayer:
      ns_ORVMessageBox::information(owner, "Verificare TVA", answer.denumire + ORVString("\nNu este plătitor de TVA."));
      return 0;
    case ORVAnafTva::Status::NotFound:
      break;
  }
  ns_ORVMessageBox::information(owner, "Verificare TVA",
                                ORVString("CIF-ul ") + cif + ORVString(" nu figurează în registrul ANAF."));
  return 0;
}
