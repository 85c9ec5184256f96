// Proforma parameters: the VAT rows, the series row, the people rows, the currency, automatic-date
// and zero-prefix controls. The automatic-date entry is written only with a saved row, so
// a cancelled or failed dialog changes nothing.
#include "app/ORVGuiParamProforma.h"

#include "app/ORVParametriDocument.h"
#include "models/ORVModelParam.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"

FXIMPLEMENT(ORVGuiParamProforma, ORVGuiParamDocument, nullptr, 0)

namespace {

const ORVGuiParamDocument::Kind kProforma = {
    "Parametri proforma",
    ORVTabelDocumente::Proforme,
    "Prefixează numărul proformei cu zero-uri",
    "Eroare la indentificarea celui mai mic număr de proformă posibil.",
    "Eroare încărcare parametri proformă:\n",
    "Eroare salvare parametri proformă:\n",
    "ParamProfDlg",
    "Activează facturi proforme în valută",
    "Completează automat data proformei şi a expedierii (la proforme noi şi clonate)",
    true,
    true,
    8,
};

} // namespace

ORVGuiParamProforma::ORVGuiParamProforma() : ORVGuiParamDocument(kProforma) {
  addValuta();
  addAutoData();
  addZeroPrefixRow();
}

void ORVGuiParamProforma::setValues(const ORVModelParamProforma& m) {
  rowId = m.id;
  setCommon(m.serie, m.nr, m.zero_prefix, m.valuta);
  const double rates[4] = {m.cota_tva_1, m.cota_tva_2, m.cota_tva_3, m.cota_tva_4};
  setVat(rates);
  setPeople(m.emis_de, m.deleg_nume, m.obs);
}

void ORVGuiParamProforma::getValues(ORVModelParamProforma& m) const {
  m.id = rowId;
  m.serie = serie->get();
  m.nr = static_cast<int>(getNumber());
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
  m.zero_prefix = getZeroPrefix();
}

bool ORVGuiParamProforma::run(ORVModelParamProforma& model) {
  if(!model.load(1)) {
    showLoadError(kProforma, model.errorText);
    return false;
  }
  ORVGuiParamProforma dialog;
  dialog.readAutoData();
  dialog.setValues(model);
  // The focus needs the window: a text field opens its input context when it gains it.
  dialog.create();
  dialog.vat[0]->setFocus();
  dialog.vat[0]->selectAll();
  return dialog.runUntilSaved([&](ORVString& error) {
    dialog.getValues(model);
    if(!ORVParametriDocument::save(model, nullptr, error)) return false;
    dialog.writeAutoData();
    return true;
  });
}
