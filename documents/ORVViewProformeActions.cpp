// The proforma view's actions. Every write runs in one transaction through the database's
// helper: a failing BEGIN, statement or COMMIT rolls it back, is reported and answers 0,
// and no message box opens while the transaction is open.
#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "documents/ORVViewAvize.h"
#include "documents/ORVViewProforme.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVBufCursValutar.h"
#include "models/ORVModelParam.h"
#include "models/ORVModelPrestator.h"
#include "models/ORVModelProdus.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"

#include <vector>

using namespace FX;

namespace {

// The tail of the refusal that clone and modify show after the currency code.
const char kValutaProforme[] = ") deoarece proformele în valută sunt dezactivate.\nPentru a activa, intraţi în Opţiuni "
                               "-> Proforme şi selectaţi \"Activează proforme în valută\".";

// Any currency code other than "RON" counts as foreign.
bool isForeign(const ORVModelProforma& p) {
  return p.moneda != ORVString("RON");
}

} // namespace

bool ORVViewProforme::checkSerieNr(ORVModelProforma& target) {
  ORVModelPrestator prestator;
  // The issuer goes into target before any parameter check, so a refusal leaves target holding the
  // new issuer. newProformaFromModel passes a copy, which leaves its proforma untouched.
  if(!checkPrestator(prestator)) return false;
  target.setPrestator(prestator);
  // Loops on parameter set 1 until the series is set and free, the number is nonzero and, for an
  // issuer with a fiscal attribute, cota_tva_1 is nonzero. Example: an issuer with an attribute
  // and cota_tva_1 0 gives the VAT problem with pronoun " o". Then the dialog opens, and after a
  // save the parameters are loaded again.
  for(;;) {
    ORVModelParamProforma param;
    if(!param.load(1)) {
      showError("Eroare încărcare parametri proformă:\n" + param.errorText);
      return false;
    }
    const int taken = countSerieNr("proforme", param.serie, param.nr);
    if(taken < 0) return false;
    ORVString problem, pronoun;
    if(taken > 0)
      problem =
          ORVString::formatted("Deja există o proformă cu seria '%s' şi numărul '%d'", param.serie.text(), param.nr);
    else if(param.serie.length() == 0)
      problem = "Nu este configurată seria proformei", pronoun = " o";
    else if(param.nr == 0)
      problem = "Nu este configurat numărul proformei", pronoun = "-l";
    else if(prestator.atrf.length() > 0 && param.cota_tva_1 == 0)
      problem = "Atributul fiscal al prestatorului este '" + prestator.atrf + "', dar cota TVA nu este configurată",
      pronoun = " o";
    else {
      target.setParam(param);
      return true;
    }
    // Declining, or cancelling the dialog, ends with false; a saved dialog goes round the loop
    // again.
    if(!askConfigure(problem, pronoun.text())) return false;
    if(!ORVShell::get().runParamProforma(param)) return false;
  }
}

long ORVViewProforme::newProforma() {
  proforma.clear();
  proforma.moneda = "RON";
  proforma.moneda_multi = 1;
  proforma.curs_valutar = 1.0;
  // No copy of the shown proforma is kept. On refusal editing is still false, so onCmdEditor
  // reloads it.
  if(!checkSerieNr(proforma)) return 0;
  editor.modelToForm(proforma);
  editing = true;
  return 1;
}

long ORVViewProforme::cloneProforma() {
  if(!withValuta && isForeign(proforma)) {
    showError("Nu puteţi să clonaţi proforme în valută (" + proforma.moneda + kValutaProforme);
    return 0;
  }
  if(!checkSerieNr(proforma)) return 0;
  // Id 0 makes the save insert. The invoice link, cancelled mark and e-mail time stay with the
  // original.
  proforma.id = 0;
  proforma.id_factura = 0;
  proforma.anulat = 0;
  proforma.email_sent_time.clear();
  // Today's rate for the editor's currency selector; the save takes the document's rate from it.
  if(g_rateStore && proforma.cv_moneda.length() > 0) {
    double rate = 0;
    int multi = proforma.cv_multi;
    g_rateStore->getCurs(proforma.cv_moneda, rate, multi, false);
    proforma.cv_multi = multi;
    proforma.cv_xrate = static_cast<int>(rate * 10000);
  }
  editor.modelToForm(proforma);
  editing = true;
  return 1;
}

long ORVViewProforme::modifyProforma() {
  // With currency proformas off the form has no currency: a foreign proforma would be
  // rewritten as RON with its amounts unchanged.
  if(!withValuta && isForeign(proforma)) {
    showError("Nu puteţi să modificaţi proforme în valută (" + proforma.moneda + kValutaProforme);
    return 0;
  }
  // There is no series check: the proforma keeps its series and number, and only the issuer is
  // refreshed.
  ORVModelPrestator prestator;
  if(!checkPrestator(prestator)) return 0;
  proforma.setPrestator(prestator);
  editing = true;
  return 1;
}

bool ORVViewProforme::invoiceNote(const char *zFormat, const char *zState, ORVString& note) {
  note.clear();
  // With no invoice link the note stays empty and the action goes on.
  if(proforma.id_factura <= 0) return true;
  // An invoice deleted since leaves nothing to name; only a failing database stops here.
  ORVModelFactura factura;
  try {
    // An invoice deleted since gives true with an empty note; only a database error returns false
    // here.
    if(g_database->countf("facturi", "id=%d", proforma.id_factura) == 0) return true;
  }
  catch(const ORVException_old& e) {
    showError("Eroare încărcare date factură:\n" + e.message);
    return false;
  }
  if(!factura.load(proforma.id_factura)) {
    showError("Eroare încărcare date factură:\n" + factura.errorText);
    return false;
  }
  // Example: series "F", number 12 and state "anulată" give a warning that invoice F 12 will not
  // be cancelled. The number is widened to long long to match %lld.
  note = ORVString::formatted(zFormat, factura.serie.text(), static_cast<long long>(factura.nr), zState);
  return true;
}

long ORVViewProforme::setAnulat() {
  // Toggles the mark: anulat 0 becomes 1, and any other value becomes 0. The invoice made from the
  // proforma is left as it is, and the note tells the user so.
  const bool active = proforma.anulat == 0;
  ORVString note;
  if(!invoiceNote("\nATENŢIE: Factura generată din această proformă, cu seria \"%s\" şi numărul \"%lld\", _NU_ va "
                  "fi %s.",
                  active ? "anulată" : "validată", note))
    return 0;
  if(!ns_ORVMessageBox::question(nullptr, active ? "Anulare proforma" : "Validare proforma",
                                 ORVString::formatted("Doriţi să %s proforma cu seria \"%s\" şi numărul \"%d\"?%s",
                                                      active ? "anulaţi" : "validaţi", proforma.serie.text(),
                                                      proforma.nr, note.text()),
                                 true))
    return 0;
  try {
    g_database->transaction([&] {
      // No changed row means the proforma is gone; throwing rolls the transaction back, and the
      // message is shown after it closes.
      if(g_database->execf("UPDATE proforme SET anulat=%d WHERE id=%d", active ? 1 : 0, proforma.id) == 0)
        throw ORVException_old("Proforma nu mai există.", "ORVViewProforme::setAnulat()");
    });
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(nullptr, "Eroare", "Eroare la anularea proformei:", e);
    return 0;
  }
  // After either change of the mark the row is dropped from the list.
  removeCurrentRow();
  afterRowChange();
  return 1;
}

long ORVViewProforme::deleteProforma() {
  ORVString note;
  if(!invoiceNote("\nATENŢIE: Factura generată din această proformă, cu seria \"%s\" şi numărul \"%lld\", _NU_ va "
                  "fi %s.",
                  "ştearsă", note))
    return 0;
  if(!ns_ORVMessageBox::question(nullptr, "Sterge proforma",
                                 ORVString::formatted("Doriţi să ştergeţi proforma cu seria \"%s\" şi numărul "
                                                      "\"%d\"?\n%s\nATENŢIE: Documentele şterse se pierd definitiv, "
                                                      "nu se mai pot recupera.",
                                                      proforma.serie.text(), proforma.nr, note.text()),
                                 false))
    return 0;
  try {
    g_database->transaction([&] {
      // As in setAnulat, a delete that removes no row is rolled back and reported as a proforma
      // that no longer exists.
      if(g_database->execf("DELETE FROM proforme WHERE id=%d", proforma.id) == 0)
        throw ORVException_old("Proforma nu mai există.", "ORVViewProforme::deleteProforma()");
    });
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(nullptr, "Eroare", "Eroare la ştergerea proformei:", e);
    return 0;
  }
  removeCurrentRow();
  afterRowChange();
  return 1;
}

ORVModelFactura ORVViewProforme::facturaModel(const ORVModelProforma& p) {
  ORVModelFactura f;
  // The invoice keeps the link back to the proforma. Series, number and issuer are not copied
  // here.
  f.idProforma = p.id;
  f.cota_tva_1 = p.cota_tva_1;
  f.cota_tva_2 = p.cota_tva_2;
  f.cota_tva_3 = p.cota_tva_3;
  f.cota_tva_4 = p.cota_tva_4;
  f.moneda = p.moneda;
  f.moneda_multi = p.moneda_multi;
  f.curs_valutar = p.curs_valutar;
  f.cv_moneda = p.cv_moneda;
  f.cv_multi = p.cv_multi;
  f.cv_xrate = p.cv_xrate;
  f.benef_den = p.benef_den;
  f.benef_tip = p.benef_tip;
  f.benef_sediu = p.benef_sediu;
  f.benef_localitate = p.benef_localitate;
  f.benef_judet = p.benef_judet;
  f.benef_tara = p.benef_tara;
  f.benef_atrf = p.benef_atrf;
  f.benef_cui = p.benef_cui;
  f.benef_regcom = p.benef_regcom;
  f.benef_cont = p.benef_cont;
  f.benef_banca = p.benef_banca;
  f.benef_email = p.benef_email;
  f.deleg_nume = p.deleg_nume;
  f.deleg_ci_seria = p.deleg_ci_seria;
  f.deleg_ci_nr = p.deleg_ci_nr;
  f.deleg_ci_pol = p.deleg_ci_pol;
  f.deleg_mij_trans = p.deleg_mij_trans;
  f.deleg_mij_trans_nr = p.deleg_mij_trans_nr;
  f.obs = p.obs;
  // The line text and totals are copied as they are, so the invoice starts with the proforma's
  // amounts.
  f.produse = p.produse;
  f.val = p.val;
  f.tva = p.tva;
  f.tot = p.tot;
  return f;
}

ORVModelAviz ORVViewProforme::avizModel(const ORVModelProforma& p) {
  ORVModelAviz a;
  a.moneda = p.moneda;
  a.moneda_multi = p.moneda_multi;
  a.curs_valutar = p.curs_valutar;
  a.cv_moneda = p.cv_moneda;
  a.cv_multi = p.cv_multi;
  a.cv_xrate = p.cv_xrate;
  a.benef_den = p.benef_den;
  a.benef_tip = p.benef_tip;
  a.benef_sediu = p.benef_sediu;
  a.benef_localitate = p.benef_localitate;
  a.benef_judet = p.benef_judet;
  a.benef_tara = p.benef_tara;
  a.benef_atrf = p.benef_atrf;
  a.benef_cui = p.benef_cui;
  a.benef_regcom = p.benef_regcom;
  a.benef_cont = p.benef_cont;
  a.benef_banca = p.benef_banca;
  a.deleg_nume = p.deleg_nume;
  a.deleg_ci_seria = p.deleg_ci_seria;
  a.deleg_ci_nr = p.deleg_ci_nr;
  a.deleg_ci_pol = p.deleg_ci_pol;
  a.deleg_mij_trans = p.deleg_mij_trans;
  a.deleg_mij_trans_nr = p.deleg_mij_trans_nr;
  a.obs = p.obs;
  // Only the value is copied; VAT and total are not.
  a.val = p.val;
  // A delivery note's line has no VAT: a percentage line arrives as an ordinary line with
  // its quantity (1 or -1), unit price and value.
  if(p.produse.length() == 0) return a;
  bool first = true;
  // Each line is rebuilt from its parsed fields as eight tab-separated fields: sku, cpv, nc, den,
  // um, qty, pret_fara_tva, val_fara_tva. Lines are joined by newlines, with none after the last.
  for(const ORVString& text : p.produse.split('\n')) {
    ORVModelProdus line = ORVModelProdus::fromText(text, false);
    if(!first) a.produse.append('\n');
    first = false;
    for(const ORVString *field : {&line.sku, &line.cpv, &line.nc, &line.den, &line.um, &line.qty, &line.pret_fara_tva})
      a.produse.append(*field).append('\t');
    a.produse.append(line.val_fara_tva);
  }
  return a;
}

long ORVViewProforme::facturaFromProforma() {
  // The check uses the invoicing currency setting, not the proforma one.
  if(!g_valutaFacturi && isForeign(proforma)) {
    showError("Nu puteţi să facturaţi în valută (" + proforma.moneda +
              ") deoarece facturarea în valută este dezactivată.\nPentru a o activa, intraţi în Opţiuni -> Facturare "
              "şi selectaţi \"Activează facturarea în valută\".");
    return 0;
  }
  ORVModelFactura factura = facturaModel(proforma);
  // What the invoice view says of a refused start it shows itself; the proforma stays as it is.
  if(auto *view = dynamic_cast<ORVViewFacturi *>(ORVShell::get().showView("facturi")))
    view->newFacturaFromModel(factura, false);
  // The answer is 1 even when no invoice view is shown, so onCmdEditor leaves the proforma as it
  // is.
  return 1;
}

long ORVViewProforme::avizFromProforma() {
  if(!g_valutaAvize && isForeign(proforma)) {
    showError("Nu puteţi să creați avize în valută (" + proforma.moneda +
              ") deoarece avizarea în valută este dezactivată.\nPentru a o activa, intraţi în Opţiuni -> Aviz şi "
              "selectaţi \"Activează avize în valută\".");
    return 0;
  }
  // What the delivery-note view says of a refused start it shows itself; the proforma stays as it is.
  if(auto *view = dynamic_cast<ORVViewAvize *>(ORVShell::get().showView("avize")))
    view->newAvizFromModel(avizModel(proforma));
  return 1;
}

long ORVViewProforme::refreshEmailSent() {
  // With no current row the answer is 0 and the icons stay as they are.
  int cur = list->getCurrentItem();
  if(cur < 0) return 0;
  int32_t sent = 0;
  try {
    // The lookup reads whether email_sent_time is non-empty, as 1 or 0. When the lookup returns
    // false the answer is 0.
    if(!g_database->lookupInt(sent, "proforme", "COALESCE(email_sent_time, '') <> ''", "id=%d", currentId())) return 0;
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(nullptr, "Eroare", "Eroare încărcare proformă:", e);
    return 0;
  }
  // Only the state icon is replaced; the invoiced mini icon stays.
  static_cast<ORVIconItem *>(list->getItem(cur))->setStateIcon(icons[sent ? IconEmailed : IconBlank]);
  list->updateItem(cur);
  return 1;
}

long ORVViewProforme::save() {
  editor.formToModel(proforma);
  // What the save changes in the model goes back on failure, so that a second Save after
  // a rolled-back one inserts again instead of updating a row that was never stored.
  const ORVModelProforma typed = proforma;
  // isNew is taken after the form is read, so a new or cloned proforma (id 0) counts as new.
  const bool isNew = proforma.id == 0;
  ORVString saveError;
  std::vector<ORVString> warnings;
  try {
    g_database->transaction([&] {
      if(!proforma.save()) {
        saveError = proforma.errorText;
        throw ORVException_old(proforma.errorText, "ORVViewProforme::save()");
      }
      // Each cache write runs in its own savepoint inside the transaction. A failure undoes only
      // that write and comes back as text, while the proforma's own save stays and is committed.
      ORVString failure = g_database->savepoint("orv_delegat", [&] {
        editor.delegatFromForm(editor.cacheDelegat);
        if(editor.cacheDelegat.saveByName() != 0)
          throw ORVException_old("Nu s-a putut salva delegatul in cache:\n" + editor.cacheDelegat.errorText,
                                 "ORVViewProforme::save()");
      });
      if(failure.length() > 0) warnings.push_back(failure);
      failure = g_database->savepoint("orv_beneficiar", [&] {
        editor.beneficiarFromForm(editor.cacheBeneficiar);
        if(editor.cacheBeneficiar.saveByName() != 0)
          throw ORVException_old("Nu s-a putut salva beneficiarul in cache:\n" + editor.cacheBeneficiar.errorText,
                                 "ORVViewProforme::save()");
      });
      if(failure.length() > 0) warnings.push_back(failure);
    });
  }
  catch(const ORVException_old& e) {
    // A failed save, BEGIN or COMMIT: nothing written, the edit goes on with what was typed.
    proforma = typed;
    showError("Eroare salvare proformă:\n" + (saveError.length() ? saveError : e.message));
    return 0;
  }
  // Cache warnings are shown only once the commit is done, and the proforma counts as saved
  // regardless of them.
  for(const ORVString& warning : warnings)
    showError(warning);
  // A new proforma's row is added and an existing one's replaced. Total, rate and multiplier go
  // with it for the list's RON total.
  putRow(proforma.id, rowText(), isNew, proforma.tot, proforma.curs_valutar, proforma.moneda_multi);
  editing = false;
  afterRowChange();
  return 1;
}

long ORVViewProforme::discard() {
  editing = false;
  loadDetails(0);
  list->setFocus();
  return 1;
}

bool ORVViewProforme::newProformaFromModel(const ORVModelProforma& model) {
  // A proforma already in the editor is never replaced; the caller gets false after the warning.
  if(editing) {
    ns_ORVMessageBox::error(nullptr, "Avertisment", "Aveţi deja o proformă în curs de editare.");
    return false;
  }
  ORVModelProforma start = model;
  // The checks run on a copy, so a refusal leaves both proforma and form as they were.
  if(!checkSerieNr(start)) return false;
  proforma = start;
  editor.clearForm();
  editor.modelToForm(proforma);
  // Totals are recalculated from the copied lines, and the editor is put in new mode before
  // editing starts.
  editor.recalculate();
  editor.setMode(ORVGuiProforma::ModeNew);
  editing = true;
  return true;
}
