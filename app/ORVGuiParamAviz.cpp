// Delivery-note parameters: the series row, the people rows, the currency, automatic-date
// and zero-prefix controls. The automatic-date entry is written only with a saved row, so
// a cancelled or failed dialog changes nothing.
#include "app/ORVGuiParamAviz.h"

#include "app/ORVParametriDocument.h"
#include "models/ORVModelParam.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"

// The class is registered with no message map of its own, so both command handlers come from the
// base class.
FXIMPLEMENT(ORVGuiParamAviz, ORVGuiParamDocument, nullptr, 0)

namespace {

// The two flags give delivery notes the people rows but not the VAT rows, and 8 is the width of
// the number field in columns.
const ORVGuiParamDocument::Kind kAviz = {
    "Parametri aviz",
    ORVTabelDocumente::Avize,
    "Prefixează numărul avizului cu zero-uri",
    "Eroare la indentificarea celui mai mic număr de aviz posibil.",
    "Eroare încărcare parametri aviz:\n",
    "Eroare salvare parametri aviz:\n",
    "ParamAvizDlg",
    "Activează avize în valută",
    "Completează automat data avizului şi a expedierii (la avize noi şi clonate)",
    false,
    true,
    8,
};

} // namespace

// Each helper adds its control under the previous one, so the order of these calls is the order on
// screen.
ORVGuiParamAviz::ORVGuiParamAviz() : ORVGuiParamDocument(kAviz) {
  addValuta();
  addAutoData();
  addZeroPrefixRow();
}

void ORVGuiParamAviz::setValues(const ORVModelParamAviz& m) {
  rowId = m.id;
  setCommon(m.serie, m.nr, m.zero_prefix, m.valuta);
  setPeople(m.emis_de, m.deleg_nume, m.obs);
}

void ORVGuiParamAviz::getValues(ORVModelParamAviz& m) const {
  m.id = rowId;
  m.serie = serie->get();
  m.nr = static_cast<int>(getNumber());
  m.emis_de = emisDe->get();
  m.deleg_nume = delegat->get();
  m.obs = obs->get();
  m.valuta = valuta->getCheck() ? 1 : 0;
  m.zero_prefix = getZeroPrefix();
}

bool ORVGuiParamAviz::run(ORVModelParamAviz& model) {
  // Only row 1 is read, and no dialog is built when the read fails.
  if(!model.load(1)) {
    showLoadError(kAviz, model.errorText);
    return false;
  }
  ORVGuiParamAviz dialog;
  dialog.readAutoData();
  dialog.setValues(model);
  // Each attempt copies the controls into model again. After a failed save followed by a cancel,
  // model therefore holds the last attempt's values. The auto_data entry is written only once the
  // row is saved.
  return dialog.runUntilSaved([&](ORVString& error) {
    dialog.getValues(model);
    if(!ORVParametriDocument::save(model, nullptr, error)) return false;
    dialog.writeAutoData();
    return true;
  });
}
