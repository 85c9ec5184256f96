/*
 * Implements the form work that does not depend on the editor's mode. The buyer block is filled
 * from a partner record: by id from the nomenclature pick, by name from the typed text, or from a
 * record already loaded, and its usual delegate is loaded last into the delegate fields. Layout
 * persistence reads and writes the same settings section and keys. clearForm, recalculate and
 * markInvalid work on controls the editor has already stored in the base, and most of the buyer
 * helpers dereference those controls without checking them.
 */
#include "invoices/ORVGuiFacturaBase.h"

#include "core/ORVIdentificatori.h"
#include "db/ORVSettings.h"
#include "invoices/ORVCalculArticole.h"
#include "masterdata/ORVGuiQueryMF.h"
#include "masterdata/ORVModelCacheDelegati.h"
#include "masterdata/ORVNomObservatii.h"
#include "masterdata/ORVNomParteneri.h"
#include "masterdata/ORVVerificare.h"
#include "models/ORVInstrumentePlata.h"
#include "models/ORVModelCacheBeneficiari.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVClockField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWidgetBenefDen.h"
#include "widgets/ORVWidgetValuta.h"

#include <algorithm>

namespace {

constexpr int kDefaultSplit = 180; // the article list's height before any is saved

// The order must match the Column enum, because setArticleColumns takes the first entries of this
// table by position.
const ORVList::ColumnDef kColumns[] = {
    {"Nr\tNr. de ordine", 40, ORVList::JustifyCenter},
    {"Cod\tCod intern de produs (SKU)", 60, ORVList::JustifyCenter},
    {"CPV\tCod pentru eFactura B2G", 100, ORVList::JustifyCenter},
    {"NC\tCod pentru eFactura B2B", 100, ORVList::JustifyCenter},
    {"Produs\tDenumire produs sau serviciu", 300, ORVList::JustifyLeft},
    {"U.M.\tUnitate de măsură", 40, ORVList::JustifyCenter},
    {"Cant.\tCantitate", 50, ORVList::JustifyCenter},
    {"Preţ\tPreţ unitar", 70, ORVList::JustifyRight},
    {"Val.\tValoare", 70, ORVList::JustifyRight},
    {"TVA (%)\tCotă TVA", 60, ORVList::JustifyCenter},
    {"TVA (V)\tValoare TVA", 60, ORVList::JustifyRight},
};

ORVString trimmed(const ORVString& s) {
  ORVString t(s);
  t.trim();
  return t;
}

void setTip(FX::FXTextField *field, const char *tip) {
  field->setTipText(tip);
}

} // namespace

ORVGuiFacturaBase::ORVGuiFacturaBase() = default;

void ORVGuiFacturaBase::restoreLayout() {
  // An absent or empty "SzSplitter" setting falls back to 180 on the next line, so the parsed
  // number is only used when text is stored.
  int size = ORVSettings::read(sectionName.text(), "SzSplitter", "").toInt();
  if(ORVSettings::read(sectionName.text(), "SzSplitter", "").length() == 0) size = kDefaultSplit;
  if(splitter) splitter->setSplit(1, size);
  if(articole) articole->restoreColumnWidths(ORVSettings::read(sectionName.text(), "SzProdlist", ""));
}

void ORVGuiFacturaBase::saveLayout() {
  if(splitter) ORVSettings::write(sectionName.text(), "SzSplitter", ORVString::formatted("%d", splitter->getSplit(1)));
  if(articole) ORVSettings::write(sectionName.text(), "SzProdlist", articole->saveColumnWidths());
}

void ORVGuiFacturaBase::clearForm() {
  idFactura = 0;
  idChitanta = 0;
  // The false argument keeps the combos from notifying, as for every other control here; the
  // payment combo is only reset when it has items.
  if(tipFactura) tipFactura->setCurrentItem(0, false);
  if(instrPlata && instrPlata->getNumItems() > 0) instrPlata->setCurrentItem(0, false);
  for(ORVStringIfaceImp *f : std::initializer_list<ORVStringIfaceImp *>{serie, nr, data})
    if(f) f->clear();
  if(beneficiar) beneficiar->clear();
  for(ORVStringIfaceImp *f : std::initializer_list<ORVStringIfaceImp *>{
          adresa,  localitate, judet,   tara,    cif,      regcom,     iban,        banca,      email,
          emailCc, telefon,    delegat, ciSeria, ciNr,     ciPol,      mijTrans,    mijTransNr, expData,
          expOra,  emisDe,     totVal,  totTva,  totPlata, observatii, totPlataInfo})
    if(f) f->clear();
  if(atrf) atrf->setSilent("");
  if(articole) articole->clear();
  if(punctLucru) punctLucru->clear();
  if(termen) termen->clear();
  if(termenSpin) termenSpin->setValue(0);
  if(scadenta) scadenta->clear();
  if(valuta) valuta->clear();
  if(indexEFactura) indexEFactura->clear();
  for(ORVTextField *f : referinte)
    if(f) f->clear();
  for(ORVStringIfaceImp *f : std::initializer_list<ORVStringIfaceImp *>{
          livrareDest, livrareData, livrareAdresa, livrareCod, livrareLoc, livrareJud, livrareTara, livrareId})
    if(f) f->clear();
}

void ORVGuiFacturaBase::setArticleColumns(ORVList& list, int count) {
  // The count is capped at ColCount. For example, 9 gives the columns Nr through Val (indices 0 to
  // 8), and 20 gives all 11.
  list.setColumns(kColumns, std::min(count, static_cast<int>(ColCount)));
}

void ORVGuiFacturaBase::showCodeColumns(const ORVString& tip) {
  if(!articole) return;
  // Any buyer type other than "B2G" or "B2B" hides both code columns.
  articole->setColumnVisible(ColCpv, tip == "B2G", false);
  articole->setColumnVisible(ColNc, tip == "B2B", true);
}

void ORVGuiFacturaBase::fillBeneficiar(const ORVModelCacheBeneficiari& p) {
  beneficiar->setName(p.den.current);
  beneficiar->setType(p.tip.current);
  adresa->setSilent(p.sediu.current);
  localitate->setSilent(p.localitate.current);
  judet->setSilent(p.judet.current);
  tara->setSilent(p.tara.current);
  if(punctLucru) punctLucru->setSilent(p.plucru.current);
  // The code columns follow the partner's type before the remaining fields are set.
  showCodeColumns(p.tip.current);
  atrf->setSilent(p.atrf.current);
  cif->setSilent(p.cui.current);
  regcom->setSilent(p.regcom.current);
  iban->setSilent(p.cont.current);
  banca->setSilent(p.banca.current);
  email->setSilent(p.email.current);
  emailCc->setSilent(p.email_cc.current);
  telefon->setSilent(p.phone.current);
  // The delegate comes last. If it cannot be loaded, the buyer fields above stay filled and only
  // the delegate fields keep their previous values.
  fillDelegat(p.id_delegat_facturi.current);
}

void ORVGuiFacturaBase::fillDelegat(int32_t idDelegat) {
  ORVModelCacheDelegati d;
  // Only result 1 counts as a failure. Any other result fills the delegate fields from the record.
  if(d.loadById(idDelegat) == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut aduce delegatul din nomenclator:\n" + d.errorText);
    return;
  }
  delegat->setSilent(d.nume.current);
  ciSeria->setSilent(d.ci_seria.current);
  ciNr->setSilent(d.ci_nr.current);
  ciPol->setSilent(d.ci_pol.current);
  mijTrans->setSilent(d.mij_trans.current);
  mijTransNr->setSilent(d.mij_trans_nr.current);
}

void ORVGuiFacturaBase::fillBeneficiarByName(const ORVString& name) {
  ORVModelCacheBeneficiari p;
  int rc = p.loadByName(name, false);
  // Result 1 is a load error; result 0 is a found partner.
  if(rc == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut aduce beneficiarul din nomenclator:\n" + p.errorText);
    return;
  }
  // A new buyer's name was just typed: emptying the block would lose it.
  if(rc != 0) return;
  fillBeneficiar(p);
}

void ORVGuiFacturaBase::pickBeneficiar() {
  int32_t picked = 0;
  // Anything but 1 from the nomenclature means nothing was picked, and the form is left as it was.
  if(ORVNomParteneri::run(ns_ORVMessageBox::mainOwner(), &picked) != 1) return;
  ORVModelCacheBeneficiari p;
  if(p.loadById(picked) == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut aduce beneficiarul din nomenclator:\n" + p.errorText);
    return;
  }
  fillBeneficiar(p);
}

void ORVGuiFacturaBase::onQueryMF() {
  // The lookup is refused when the fiscal code is treated as a person's. Otherwise the fields are
  // passed by reference, so the lookup writes its results straight into the form's buyer controls.
  if(ORVVerificare::refusedAsPerson(cif->get(), "beneficiar", nullptr)) return;
  ORVGuiQueryMF::BuyerFields fields{
      *beneficiar->textField(), *adresa, *localitate, *judet, *tara, *atrf, *cif, *regcom};
  ORVGuiQueryMF::run(fields);
}

void ORVGuiFacturaBase::onCheckTva() {
  int payer = ORVVerificare::checkTvaField(cif->get(), "beneficiar", ns_ORVMessageBox::mainOwner());
  // A negative result leaves the attribute untouched; 1 sets "RO" and 0 empties it.
  if(payer >= 0) atrf->setSilent(payer ? "RO" : "");
}

void ORVGuiFacturaBase::onCheckCif() {
  ORVVerificare::checkCifCnpField(cif->get(), ns_ORVMessageBox::mainOwner());
}

void ORVGuiFacturaBase::onCheckIban() {
  ORVVerificare::checkIbanField(iban->get(), ns_ORVMessageBox::mainOwner());
}

ORVString ORVGuiFacturaBase::mergeObservatii(const ORVString& current, const ORVString& picked, bool replace) {
  if(replace) return picked;
  ORVString out(current);
  // Example: current "A" with picked "B" gives "A\nB", while an empty current gives just "B". No
  // break is added when either side is empty.
  if(current.length() > 0 && picked.length() > 0) out.append("\n");
  out.append(picked);
  return out;
}

void ORVGuiFacturaBase::pickObservatii() {
  ORVNomObservatii::Selection picked;
  if(ORVNomObservatii::run(ns_ORVMessageBox::mainOwner(), &picked) != 1) return;
  // Use mode 1 replaces the whole text. Every other mode appends, with the same line-break rule as
  // mergeObservatii.
  if(picked.useMode == 1) {
    observatii->set(picked.text);
    return;
  }
  // Appending notifies the text area's observers, as typing would.
  ORVString current = observatii->get();
  if(current.length() > 0 && picked.text.length() > 0) observatii->appendText("\n");
  observatii->appendText(picked.text);
}

void ORVGuiFacturaBase::fillInstrumentePlata() {
  for(const ubl::PaymentMeansCode& entry : ubl::filterPaymentMeans({"1", "10", "20", "42", "48", "60", "ZZZ"})) {
    // Each item's data holds the payment means code as an integer inside the pointer.
    instrPlata->appendItem(ORVString(entry.nameRo), reinterpret_cast<void *>(static_cast<intptr_t>(entry.code)));
  }
  // At most 20 rows are visible; a shorter list shows all of its rows.
  instrPlata->setNumVisible(FXMIN(instrPlata->getNumItems(), 20));
}

ORVCalculFactura::Totals ORVGuiFacturaBase::recalculate() {
  // The calculator writes the three totals into their fields and also returns them.
  return ORVCalculArticole{totVal, totTva, totPlata}.recalculate(*articole);
}

void ORVGuiFacturaBase::markInvalid() {
  // The raw texts: a code with spaces around it is as wrong on the invoice as here.
  std::string code = cif->get().toStdString();
  // Both tips are cleared first, so a code that now passes loses its old reason.
  setTip(cif, "");
  // The check is chosen by length alone: 13 characters is checked as a CNP and 10 as a CIF. Any
  // other length, including empty, gets no mark.
  if(code.size() == 13 && !isValidCnp(code)) {
    cif->setBackColor(kInvalidCodeColor);
    setTip(cif, "CNP-ul este invalid");
  }
  else if(code.size() == 10 && !isValidCif(code)) {
    cif->setBackColor(kInvalidCodeColor);
    setTip(cif, "CIF-ul este invalid");
  }
  std::string account = iban->get().toStdString();
  setTip(iban, "");
  // An empty IBAN is accepted; only a non-empty one that fails the check is marked.
  if(!account.empty() && !isValidIban(account)) {
    iban->setBackColor(kInvalidCodeColor);
    setTip(iban, "IBAN-ul este invalid");
  }
}
