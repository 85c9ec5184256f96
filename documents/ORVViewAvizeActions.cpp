// The delivery-note commands that write the database or leave the view: cancel
// or reactivate, delete, save (each in one transaction), and the invoice
// started from a note.
#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "documents/ORVViewAvize.h"
#include "invoices/ORVViewFacturi.h"
#include "masterdata/ORVModelCacheDelegati.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelCacheBeneficiari.h"
#include "models/ORVModelFactura.h"
#include "printing/ORVPrnAvizDlg.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"

using namespace FX;

// The flag is flipped: an active note (anulat 0) is cancelled with 1, and a cancelled one is
// reactivated with 0.
long ORVViewAvize::setAnulat() {
  const bool active = model.anulat == 0;
  if(!ns_ORVMessageBox::question(ns_ORVMessageBox::mainOwner(), active ? "Anulare aviz" : "Validare aviz",
                                 ORVString::formatted("Doriţi să %s avizul cu seria \"%s\" şi numărul \"%d\"?",
                                                      active ? "anulaţi" : "validaţi", model.serie.text(), model.nr),
                                 true))
    return 0;
  const int id = model.id;
  // The id is copied before the transaction. On failure the note is reloaded so that the view
  // matches what the database holds.
  if(!runTransaction([&] { g_database->execf("UPDATE avize SET anulat=%d WHERE id=%d", active ? 1 : 0, id); },
                     "Eroare la anularea avizului:")) {
    reloadCurrent();
    return 0;
  }
  // After the flag changes, the note is removed from the list now shown.
  removeCurrentRow();
  afterRowChange();
  return 1;
}

long ORVViewAvize::deleteAviz() {
  if(!ns_ORVMessageBox::question(ns_ORVMessageBox::mainOwner(), "Sterge aviz",
                                 ORVString::formatted("Doriţi să ştergeţi avizul cu seria \"%s\" şi numărul "
                                                      "\"%d\"?\nATENŢIE: Documentele "
                                                      "şterse se pierd definitiv, nu se mai pot recupera.",
                                                      model.serie.text(), model.nr),
                                 false))
    return 0;
  const int id = model.id;
  if(!runTransaction([&] { g_database->execf("DELETE FROM avize WHERE id=%d", id); },
                     "Eroare la ştergerea avizului:")) {
    reloadCurrent();
    return 0;
  }
  removeCurrentRow();
  afterRowChange();
  return 1;
}

// Foreign-currency notes are refused while currency invoicing is off. Otherwise the currency, the
// rates, the buyer, the delegate, the remarks and the lines are copied into a new invoice linked
// by idAviz. If the invoices view cannot be shown as an ORVViewFacturi, nothing is started, yet 1
// is still returned.
long ORVViewAvize::facturaFromAviz() {
  if(!g_valutaFacturi && model.moneda != ORVString("RON")) {
    showError("Nu puteţi să facturaţi în valută (" + model.moneda +
              ") deoarece facturarea în valută este dezactivată.\nPentru a o "
              "activa, intraţi în Opţiuni -> Facturare "
              "şi selectaţi \"Activează facturarea în valută\".");
    return 0;
  }
  ORVModelFactura factura;
  factura.idAviz = model.id;
  factura.moneda = model.moneda;
  factura.moneda_multi = model.moneda_multi;
  factura.curs_valutar = model.curs_valutar;
  factura.cv_moneda = model.cv_moneda;
  factura.cv_multi = model.cv_multi;
  factura.cv_xrate = model.cv_xrate;
  factura.benef_den = model.benef_den;
  factura.benef_tip = model.benef_tip;
  factura.benef_sediu = model.benef_sediu;
  factura.benef_localitate = model.benef_localitate;
  factura.benef_judet = model.benef_judet;
  factura.benef_tara = model.benef_tara;
  factura.benef_atrf = model.benef_atrf;
  factura.benef_cui = model.benef_cui;
  factura.benef_regcom = model.benef_regcom;
  factura.benef_cont = model.benef_cont;
  factura.benef_banca = model.benef_banca;
  factura.deleg_nume = model.deleg_nume;
  factura.deleg_ci_seria = model.deleg_ci_seria;
  factura.deleg_ci_nr = model.deleg_ci_nr;
  factura.deleg_ci_pol = model.deleg_ci_pol;
  factura.deleg_mij_trans = model.deleg_mij_trans;
  factura.deleg_mij_trans_nr = model.deleg_mij_trans_nr;
  factura.obs = model.obs;
  factura.produse = model.produse;
  // The note itself is not changed here: the invoice's save links it.
  if(auto *facturi = dynamic_cast<ORVViewFacturi *>(ORVShell::get().showView("facturi")))
    facturi->newFacturaFromModel(factura, true);
  return 1;
}

long ORVViewAvize::save() {
  editor.formToModel(model);
  // isNew is taken before the save, because a successful save gives the model its id.
  const bool isNew = model.id == 0;
  ORVString saveError;
  try {
    g_database->transaction([&] {
      // The model's own error text is captured before throwing, so the message shows it instead of
      // the exception's text.
      if(!model.save()) {
        saveError = model.errorText;
        throw ORVException_old(model.errorText, "ORVViewAvize::save()");
      }
    });
  }
  catch(const ORVException_old& e) {
    // A failed save, BEGIN or COMMIT: nothing was written and the edit goes on.
    if(isNew) model.id = 0;
    showError("Eroare salvare aviz:\n" + (saveError.length() ? saveError : e.message));
    return 0;
  }
  // The caches are written after the commit, not while the write lock is held;
  // a failure there leaves the saved note as it is. Fresh records that first
  // take the typed names' stored values, so that no column carries another
  // partner's data.
  // The delegate is the editor's record: the buyer's record then names its id.
  ORVModelCacheDelegati& delegat = editor.cacheDelegat;
  // A load result of 1 counts as failure. Otherwise the record is filled from the form and saved
  // by name, and any nonzero result of that save counts as failure. The delegate is saved before
  // the buyer because the buyer's record names the delegate's id.
  if(delegat.loadByName(model.deleg_nume) == 1 || (editor.delegatFromForm(delegat), delegat.saveByName() != 0))
    showError("Nu s-a putut salva delegatul in cache:\n" + delegat.errorText);
  ORVModelCacheBeneficiari beneficiar;
  if(beneficiar.loadByName(model.benef_den, false) == 1 ||
     (editor.beneficiarFromForm(beneficiar), beneficiar.saveByName() != 0))
    showError("Nu s-a putut salva beneficiarul in cache:\n" + beneficiar.errorText);
  // The list row is inserted for a new note or updated in place, with the value, rate and
  // multiplier the view uses for its total.
  putRow(model.id, rowText(model.serie, model.nr, model.data, model.benef_den, model.moneda, model.val), isNew,
         model.val, model.curs_valutar, model.moneda_multi);
  editing = false;
  afterRowChange();
  return 1;
}

long ORVViewAvize::onCmdEditor(FXObject *, FXSelector, void *ptr) {
  // The editor passes its action code as the message data, not as a pointer.
  switch(static_cast<int>(reinterpret_cast<intptr_t>(ptr))) {
    case ORVGuiAviz::ActPrint:
      ORVPrnAvizDlg::print(model);
      return 1;
    case ORVGuiAviz::ActNew:
      return newAviz();
    case ORVGuiAviz::ActClone:
      return cloneAviz();
    case ORVGuiAviz::ActModify:
      return modifyAviz();
    case ORVGuiAviz::ActToggleCancel:
      return setAnulat();
    case ORVGuiAviz::ActInvoice:
      return facturaFromAviz();
    case ORVGuiAviz::ActDelete:
      return deleteAviz();
    case ORVGuiAviz::ActSave:
      return save();
    // Discarding ends the edit and reloads the details before focus returns to the list.
    case ORVGuiAviz::ActDiscard:
      editing = false;
      loadDetails(0);
      list->setFocus();
      return 1;
    default:
      // Unknown codes return 0.
      return 0;
  }
}
