// Invoice parameters and options. Opening the dialog shows the stored options without
// touching the application-wide flags; only a save that wrote the row and the options (one
// transaction) changes the flags and the settings entries, so cancelling or a failure
// changes nothing. The unit-price pair is "normalizare_zecimale_pret" and
// "optimizare_zecimale_pret", the keys that start-up reads too.
#include "app/ORVGuiParamFactura.h"

#include "db/ORVOptiuni.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelParam.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVSpinner.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"

FXIMPLEMENT(ORVGuiParamFactura, ORVGuiParamDocument, nullptr, 0)

namespace {

// Both flags are set, so invoices get the VAT rows and the people rows, and the number field is 12
// columns wide.
const ORVGuiParamDocument::Kind kFactura = {
    "Parametri factura",
    ORVTabelDocumente::Facturi,
    "Prefixează numărul facturii cu zero-uri",
    "Eroare la indentificarea celui mai mic număr de factură posibil.",
    "Eroare încărcare parametri factură:\n",
    "Eroare salvare parametri factură:\n",
    "ParamFactDlg",
    "Activează facturarea în valută",
    "Completează automat data facturii şi a expedierii (la facturi noi şi clonate)",
    true,
    true,
    12,
};

constexpr const char *kAutoChitText = "Bifează automat 'emitere chitanţă' (la facturi noi şi clonate)";

// A row of controls under the matrix.
FX::FXHorizontalFrame *lineOf(FX::FXComposite *frame) {
  return new FX::FXHorizontalFrame(frame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Enables or disables an "optimizare" box; a disabled box keeps its tick.
void enableWith(ORVCheckBox *box, bool enabled) {
  if(enabled)
    box->enable();
  else
    box->disable();
}

} // namespace

// The controls appear under the matrix in the order they are built here. The payment term and the
// due-date offset each accept 0 to 999 days.
ORVGuiParamFactura::ORVGuiParamFactura() : ORVGuiParamDocument(kFactura) {
  addValuta();
  tvaLaIncasare = addCheck("Adaugă pe facturi menţiunea \"TVA la încasare\"");
  trackPlati = addCheck("Activează termen de plată şi scadenţă factură");
  FX::FXHorizontalFrame *line = lineOf(frame);
  new FX::FXLabel(line, "Termen de plată implicit (zile): ", nullptr, FX::LAYOUT_CENTER_Y);
  termen = new ORVSpinner(line, 0, 999);
  line = lineOf(frame);
  new FX::FXLabel(line, "Facturile se consideră scadente cu", nullptr, FX::LAYOUT_CENTER_Y);
  scadenta = new ORVSpinner(line, 0, 999);
  new FX::FXLabel(line, "zile înainte de termenul de plată", nullptr, FX::LAYOUT_CENTER_Y);
  addAutoData();
  line = lineOf(frame);
  new FX::FXLabel(line, "Data chitanței emise automat este preluată din ", nullptr, FX::LAYOUT_CENTER_Y);
  // Index 0 is the computer's clock and index 1 is the invoice date; setOptions and getOptions map
  // optDataChitanta to these two indices.
  dataChitanta =
      new ORVComboBox(line, 20, nullptr, 0, FX::FXuint(FX::COMBOBOX_STATIC) | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  dataChitanta->appendItem("ceasul calculatorului");
  dataChitanta->appendItem("data facturii");
  dataChitanta->setNumVisible(2);
  autoChit = addCheck(kAutoChitText);
  addZeroPrefixRow();
  modificareTotaluri = addCheck("Permite modificare manuală totaluri factură");
  referinte = addCheck("Activează referinţe factură (cumpărător, proiect, contract etc)");
  line = lineOf(frame);
  normalizareCantitate =
      new ORVCheckBox(line, "Normalizare zecimale cantitate", [this](bool on) { enableWith(optimizareCantitate, on); });
  optimizareCantitate = new ORVCheckBox(line, "optimizare zero-uri nesemnificative");
  line = lineOf(frame);
  normalizarePret =
      new ORVCheckBox(line, "Normalizare zecimale preţ unitar", [this](bool on) { enableWith(optimizarePret, on); });
  optimizarePret = new ORVCheckBox(line, "optimizare zero-uri nesemnificative");
  // The left padding of 20 indents the optional buyer fields under their label.
  auto *group = new FX::FXVerticalFrame(frame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 20, 0);
  new FX::FXLabel(group, "Câmpuri opționale beneficiar:");
  // The work point is stored in the parameter row through setValues and getValues, and the
  // delivery details in the FACTURI options through setOptions and getOptions.
  benefPlucru = new FX::FXCheckButton(group, "Punct de lucru");
  benefInfoLivrare = new ORVCheckBox(group, "Informații livrare");
}

void ORVGuiParamFactura::setValues(const ORVModelParamFactura& m) {
  rowId = m.id;
  // Rates cota_tva_1 to cota_tva_4 go to vat[0] to vat[3], the order getValues reads them back in.
  const double rates[4] = {m.cota_tva_1, m.cota_tva_2, m.cota_tva_3, m.cota_tva_4};
  setVat(rates);
  setCommon(m.serie, m.nr, m.zero_prefix, m.valuta);
  setPeople(m.emis_de, m.deleg_nume, m.obs);
  tvaLaIncasare->setCheck(m.tva_la_incasare != 0);
  trackPlati->setCheck(m.track_plati != 0);
  termen->setValue(m.termen);
  scadenta->setValue(m.scadenta);
  referinte->setCheck(m.referinte != 0);
  benefPlucru->setCheck(m.benef_plucru != 0);
}

void ORVGuiParamFactura::getValues(ORVModelParamFactura& m) const {
  m.id = rowId;
  m.serie = serie->get();
  m.nr = getNumber();
  double rates[4];
  getVat(rates);
  m.cota_tva_1 = rates[0];
  m.cota_tva_2 = rates[1];
  m.cota_tva_3 = rates[2];
  m.cota_tva_4 = rates[3];
  m.emis_de = emisDe->get();
  m.deleg_nume = delegat->get();
  m.obs = obs->get();
  m.valuta = valuta->getCheck() ? 1 : 0;
  m.tva_la_incasare = tvaLaIncasare->getCheck() ? 1 : 0;
  m.track_plati = trackPlati->getCheck() ? 1 : 0;
  m.termen = termen->getValue();
  m.scadenta = scadenta->getValue();
  m.referinte = referinte->getCheck() ? 1 : 0;
  m.benef_plucru = benefPlucru->getCheck() ? 1 : 0;
  m.zero_prefix = getZeroPrefix();
}

void ORVGuiParamFactura::setOptions(const ORVOptiuniFacturare& o) {
  // Only 0 and 1 are written here; another stored value shows as the default source.
  dataChitanta->setCurrentItem(o.optDataChitanta == 1 ? 1 : 0);
  modificareTotaluri->setCheck(o.modificareTotaluri);
  normalizareCantitate->setChecked(o.normalizareZecimaleCantitate);
  optimizareCantitate->setChecked(o.optimizareZecimaleCantitate);
  // Filling the boxes triggers no callback here, so each optimisation box is enabled or disabled
  // by hand from the stored normalisation flag.
  enableWith(optimizareCantitate, o.normalizareZecimaleCantitate);
  normalizarePret->setChecked(o.normalizareZecimalePret);
  optimizarePret->setChecked(o.optimizareZecimalePret);
  enableWith(optimizarePret, o.normalizareZecimalePret);
  benefInfoLivrare->setChecked(o.benefInfoLivrare);
}

ORVOptiuniFacturare ORVGuiParamFactura::getOptions() const {
  ORVOptiuniFacturare o;
  // Any index other than 1 is stored as 0.
  o.optDataChitanta = dataChitanta->getCurrentItem() == 1 ? 1 : 0;
  o.modificareTotaluri = modificareTotaluri->getCheck();
  o.normalizareZecimaleCantitate = normalizareCantitate->isChecked();
  o.optimizareZecimaleCantitate = optimizareCantitate->isChecked();
  o.normalizareZecimalePret = normalizarePret->isChecked();
  o.optimizareZecimalePret = optimizarePret->isChecked();
  o.benefInfoLivrare = benefInfoLivrare->isChecked();
  return o;
}

bool ORVGuiParamFactura::run(ORVModelParamFactura& model, bool *settingsChanged) {
  // The flag is cleared first, so every false return leaves it false.
  if(settingsChanged) *settingsChanged = false;
  if(!model.load(1)) {
    showLoadError(kFactura, model.errorText);
    return false;
  }
  ORVOptiuniFacturare stored;
  {
    ORVOptiuni options("FACTURI");
    stored = ORVOptiuniFacturare::read(options);
  }
  ORVGuiParamFactura dialog;
  dialog.readAutoData();
  // When the auto_chit entry is absent, the box starts unticked, whereas auto_data starts ticked.
  dialog.autoChit->setCheck(ORVParametriDocument::readFlag(kFactura.settingsSection, "auto_chit", false));
  dialog.setOptions(stored);
  dialog.setValues(model);
  // The focus needs the window: a text field opens its input context when it gains it.
  dialog.create();
  // vat[0] exists here because invoices have the VAT rows.
  dialog.vat[0]->setFocus();
  dialog.vat[0]->selectAll();
  ORVOptiuniFacturare chosen;
  // chosen is overwritten on each attempt, so after a successful save it holds exactly the options
  // that were written.
  bool saved = dialog.runUntilSaved([&](ORVString& error) {
    dialog.getValues(model);
    chosen = dialog.getOptions();
    // A fresh snapshot per attempt: a failed attempt leaves no pending write behind.
    ORVOptiuni options("FACTURI");
    chosen.write(options);
    // A false return leaves error filled, and runUntilSaved shows it after the kind's save prefix.
    return ORVParametriDocument::save(model, &options, error);
  });
  if(!saved) return false;
  // The settings entries and the application-wide flags change only after the row and the options
  // were saved.
  dialog.writeAutoData();
  ORVParametriDocument::writeFlag(kFactura.settingsSection, "auto_chit", dialog.autoChit->getCheck());
  // Only these five flags change at once; g_benefInfoLivrare is not assigned here.
  g_modificareTotaluri = chosen.modificareTotaluri;
  g_normalizareZecimaleCantitate = chosen.normalizareZecimaleCantitate;
  g_optimizareZecimaleCantitate = chosen.optimizareZecimaleCantitate;
  g_normalizareZecimalePret = chosen.normalizareZecimalePret;
  g_optimizareZecimalePret = chosen.optimizareZecimalePret;
  // The delivery details wait for a restart: the flag keeps its start-up value.
  if(settingsChanged) *settingsChanged = chosen.benefInfoLivrare != g_benefInfoLivrare;
  return true;
}
