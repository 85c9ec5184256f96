#include "invoices/ORVGuiFacturaBase.h"

#include "core/ORVException_old.h"
#include "core/ORVIdentificatori.h"
#include "db/ORVSettings.h"
#include "invoices/ORVCalculArticole.h"
#include "masterdata/ORVGuiQueryMF.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVModelCacheDelegati.h"
#include "masterdata/ORVNomObservatii.h"
#include "masterdata/ORVNomParteneri.h"
#include "masterdata/ORVTari.h"
#include "masterdata/ORVVerificare.h"
#include "models/ORVInstrumentePlata.h"
#include "models/ORVModelCacheBeneficiari.h"
#include "models/ORVModelProdus.h"
#include "models/ORVModelPunctLucru.h"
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
#include "widgets/ORVWidgetImages.h"
#include "widgets/ORVWidgetValuta.h"

using namespace FX;

namespace {

constexpr int kDefaultSplit = 180; // the article list's height before any is saved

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

FXLabel *ORVGuiFacturaBase::label(FXComposite *parent, const char *text) {
  return new FXLabel(parent, text, nullptr, LAYOUT_CENTER_Y);
}

FXHorizontalFrame *ORVGuiFacturaBase::row(FXComposite *grid) {
  return new FXHorizontalFrame(grid, LAYOUT_FILL_X | LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0, 0);
}

ORVTextField *ORVGuiFacturaBase::text(FXComposite *parent, int columns, bool fill) {
  return new ORVTextField(parent, columns, nullptr, 0, FXuint(TEXTFIELD_NORMAL) | (fill ? LAYOUT_FILL_X : 0));
}

ORVAutoTextField *ORVGuiFacturaBase::autoText(FXComposite *parent, int columns, bool fill, FXObject *tgt,
                                              FXSelector sel) {
  return new ORVAutoTextField(parent, columns, tgt, sel, FXuint(TEXTFIELD_NORMAL) | (fill ? LAYOUT_FILL_X : 0));
}

void ORVGuiFacturaBase::separatorRow(FXMatrix *grid) {
  new FXFrame(grid, LAYOUT_FIX_HEIGHT, 0, 0, 0, 6);
  new FXFrame(grid, LAYOUT_FIX_HEIGHT, 0, 0, 0, 6);
}

std::vector<ORVString> ORVGuiFacturaBase::names(const std::map<ORVString, ORVString>& map) {
  std::vector<ORVString> out;
  for(const auto& [key, name] : map)
    out.push_back(name);
  return out;
}

void ORVGuiFacturaBase::createBuyerRows(FXMatrix *grid, const PartyRows& rows) {
  label(grid, "Cumpărător");
  beneficiar = new ORVWidgetBenefDen(row(grid), true);
  beneficiar->onName = [this](const ORVString& name) { fillBeneficiarByName(name); };
  beneficiar->onType = [this](const ORVString& tip) { showCodeColumns(tip); };
  beneficiar->onLookupMF = [this] { onQueryMF(); };
  beneficiar->onLookupNomenclator = [this] { pickBeneficiar(); };
  label(grid, "Adresă");
  adresa = text(row(grid), 45, true);
  label(grid, "Localitate");
  FXHorizontalFrame *r = row(grid);
  localitate = text(r, 20, true);
  label(r, rows.judetLabel);
  judet = autoText(r, 20, true);
  judet->setSuggestions(names(ORVJudete::getMap()));
  label(r, "Țară");
  tara = autoText(r, 20, true);
  tara->setSuggestions(names(ORVTari::getMap()));
  if(withPlucru) {
    label(grid, "Punct de lucru");
    punctLucru = autoText(row(grid), 45, true);
  }
  label(grid, "Atribut fiscal");
  r = row(grid);
  atrf = new ORVComboBox(r, 3, nullptr, 0, COMBOBOX_NORMAL | FRAME_SUNKEN | FRAME_THICK);
  atrf->appendItem("");
  atrf->appendItem("RO");
  atrf->setNumVisible(2);
  btnCheckTva = new ORVFlatButton(r, "Verifică atributul fiscal", g_imgTick, [this] { onCheckTva(); });
  label(r, "    CIF/CNP");
  cif = text(r, 13);
  // The fiscal attribute has its own combo: the code starts with a digit.
  cif->onVerify = [](const ORVString& t) { return t.length() == 0 || (t.text()[0] >= '0' && t.text()[0] <= '9'); };
  btnCheckCif = new ORVFlatButton(r, "Verifică CIF/CNP", g_imgTick, [this] { onCheckCif(); });
  label(r, "    Nr. Reg. Com.");
  regcom = text(r, 18, true);
  label(grid, "Cont (IBAN)");
  r = row(grid);
  iban = text(r, 20, true);
  btnCheckIban = new ORVFlatButton(r, "Verifică validitate IBAN", g_imgTick, [this] { onCheckIban(); });
  label(r, "    Banca");
  banca = text(r, 20, true);
  if(!rows.markCodes) return;
  for(ORVTextField *f : {cif, iban}) {
    f->onFocusIn = [f] {
      if(f->isEditable()) f->setBackColor(FXRGB(255, 255, 255));
    };
    f->onFocusOut = [this] { markInvalid(); };
  }
}

void ORVGuiFacturaBase::createDelegateRows(FXMatrix *grid, const PartyRows& rows) {
  label(grid, "Reprezentant");
  FXHorizontalFrame *r = row(grid);
  delegat = autoText(r, rows.delegatColumns, true, rows.delegatTarget, rows.delegatMessage);
  label(r, "  Email (To)");
  email = text(r, 20, true);
  emailCc = text(r, 20);
  emailCc->hide();
  if(rows.telefonShown) label(r, "  Telefon");
  telefon = text(r, 10, true);
  if(!rows.telefonShown) telefon->hide();
  label(grid, "C.I./B.I.:");
  r = row(grid);
  label(r, "Seria");
  ciSeria = text(r, 3);
  label(r, "Nr.");
  ciNr = text(r, 10);
  label(r, "Pol.");
  ciPol = text(r, 20, true);
  label(grid, "Mijloc trans.");
  r = row(grid);
  mijTrans = text(r, 30);
  label(r, "Nr.");
  mijTransNr = text(r, 12);
  label(grid, "Expediat la:");
  r = row(grid);
  label(r, "Data");
  expData = new ORVDateField(r);
  label(r, "Ora");
  expOra = new ORVClockField(r);
}


void ORVGuiFacturaBase::createArticleList(FXComposite *parent) {
  articole = new ORVList(parent, nullptr);
  articole->setColumns(kColumns, ColCount);
  articole->setRowNumbers(true);
  articole->setColumnVisible(ColCpv, false, false);
  articole->setColumnVisible(ColNc, false, true);
  articole->setReadOnly(true);
}

void ORVGuiFacturaBase::loadPartyHints() {
  if(punctLucru) {
    try {
      punctLucru->setSuggestions(ORVModelPunctLucru::getHints(0));
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::error(nullptr, "Eroare",
                              "Nu s-a putut încărca lista de puncte de lucru.\n\nContext: " + e.where +
                                  "\nEroare: " + e.message);
    }
  }
  std::map<ORVString, ORVString> hints;
  ORVModelCacheDelegati delegates;
  if(delegates.getHints(hints) != 0) {
    ns_ORVMessageBox::error(nullptr, "Eroare",
                            "Nu s-a putut încărca lista de delegaţi din cache.\n" + delegates.errorText);
    return;
  }
  delegat->setSuggestions(hints);
}

void ORVGuiFacturaBase::fillDelegatByName(ORVModelCacheDelegati& record) {
  int rc = record.loadByName(delegat->get());
  if(rc == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut aduce delegatul din cache:\n" + record.errorText);
    return;
  }
  if(rc != 0) return;
  ciSeria->setSilent(record.ci_seria.current);
  ciNr->setSilent(record.ci_nr.current);
  ciPol->setSilent(record.ci_pol.current);
  mijTrans->setSilent(record.mij_trans.current);
  mijTransNr->setSilent(record.mij_trans_nr.current);
  email->setSilent(record.email.current);
  emailCc->setSilent(record.email_cc.current);
  telefon->setSilent(record.phone.current);
}

ORVString ORVGuiFacturaBase::lineCurrency() const {
  return valuta ? valuta->getCurrency() : ORVString("RON");
}

std::vector<ORVString> ORVGuiFacturaBase::lineVatChoices() const {
  std::vector<ORVString> choices;
  for(int i = 0; i < articole->count(); ++i) {
    ORVString cota = ORVModelProdus::fromFields(articole->item(i).columns, false).cota_tva;
    if(cota.length() > 0) choices.push_back(cota);
  }
  return choices;
}

void ORVGuiFacturaBase::restoreLayout() {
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

void ORVGuiFacturaBase::showCodeColumns(const ORVString& tip) {
  if(!articole) return;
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
  showCodeColumns(p.tip.current);
  atrf->setSilent(p.atrf.current);
  cif->setSilent(p.cui.current);
  regcom->setSilent(p.regcom.current);
  iban->setSilent(p.cont.current);
  banca->setSilent(p.banca.current);
  email->setSilent(p.email.current);
  emailCc->setSilent(p.email_cc.current);
  telefon->setSilent(p.phone.current);
  fillUsualDelegat(p);
}

void ORVGuiFacturaBase::fillUsualDelegat(const ORVModelCacheBeneficiari& p) {
  fillDelegat(p.id_delegat_facturi.current);
}

void ORVGuiFacturaBase::fillDelegat(int32_t idDelegat) {
  ORVModelCacheDelegati d;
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
  if(rc == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare",
                            "Nu s-a putut aduce beneficiarul din " + partnerSource + ":\n" + p.errorText);
    return;
  }
  // A new buyer's name was just typed: emptying the block would lose it.
  if(rc != 0) return;
  fillBeneficiar(p);
}

void ORVGuiFacturaBase::pickBeneficiar() {
  int32_t picked = 0;
  if(ORVNomParteneri::run(ns_ORVMessageBox::mainOwner(), &picked) != 1) return;
  ORVModelCacheBeneficiari p;
  if(p.loadById(picked) == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare",
                            "Nu s-a putut aduce beneficiarul din " + partnerSource + ":\n" + p.errorText);
    return;
  }
  fillBeneficiar(p);
}

void ORVGuiFacturaBase::onQueryMF() {
  if(trimmed(cif->get()).length() >= 11) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Acest beneficiar pare a fi persoană fizică.");
    return;
  }
  ORVGuiQueryMF::BuyerFields fields{
      *beneficiar->textField(), *adresa, *localitate, *judet, *tara, *atrf, *cif, *regcom};
  ORVGuiQueryMF::run(fields);
}

void ORVGuiFacturaBase::onCheckTva() {
  ORVString code = trimmed(cif->get());
  if(code.length() == 0) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Câmpul CIF nu este completat.");
    return;
  }
  if(code.length() > 10) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Acest beneficiar pare a fi persoană fizică.");
    return;
  }
  int payer = ORVVerificare::checkTva(code, ns_ORVMessageBox::mainOwner());
  if(payer >= 0) atrf->setSilent(payer ? "RO" : "");
}

void ORVGuiFacturaBase::onCheckCif() {
  ORVString code = trimmed(cif->get());
  int n = code.length();
  if(n == 13) {
    ORVVerificare::checkCnp(code, ns_ORVMessageBox::mainOwner());
  }
  else if(n == 0) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Câmpul CIF/CNP nu este completat.");
  }
  else if(n == 1 || n > 10) {
    ns_ORVMessageBox::error(
        nullptr, "Eroare",
        ORVString::formatted("Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 "
                             "caractere;\nCNP-ul trebuie să conţină exact 13 caractere;\nDvs. aţi introdus %d "
                             "caractere.",
                             n));
  }
  else {
    ORVVerificare::checkCif(code, ns_ORVMessageBox::mainOwner(), true);
  }
}

void ORVGuiFacturaBase::onCheckIban() {
  ORVString code = trimmed(iban->get());
  if(code.length() == 0) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Câmpul IBAN nu este completat.");
    return;
  }
  ORVVerificare::checkIban(code, ns_ORVMessageBox::mainOwner());
}

ORVString ORVGuiFacturaBase::mergeObservatii(const ORVString& current, const ORVString& picked, bool replace) {
  if(replace) return picked;
  ORVString out(current);
  if(current.length() > 0 && picked.length() > 0) out.append("\n");
  out.append(picked);
  return out;
}

void ORVGuiFacturaBase::pickObservatii() {
  ORVNomObservatii::Selection picked;
  if(ORVNomObservatii::run(ns_ORVMessageBox::mainOwner(), &picked) != 1) return;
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
    instrPlata->appendItem(ORVString(entry.nameRo), reinterpret_cast<void *>(static_cast<intptr_t>(entry.code)));
  }
  instrPlata->setNumVisible(FXMIN(instrPlata->getNumItems(), 20));
}

ORVCalculFactura::Totals ORVGuiFacturaBase::recalculate() {
  return ORVCalculArticole{totVal, totTva, totPlata}.recalculate(*articole);
}

void ORVGuiFacturaBase::markInvalid() {
  // The raw texts: a code with spaces around it is as wrong on the invoice as here.
  std::string code = cif->get().toStdString();
  setTip(cif, "");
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
  if(!account.empty() && !isValidIban(account)) {
    iban->setBackColor(kInvalidCodeColor);
    setTip(iban, "IBAN-ul este invalid");
  }
}
