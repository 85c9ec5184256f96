// Receipt parameters: the series row alone, then the currency, automatic-date and
// zero-prefix controls. The automatic-date entry is written only with a saved row, so
// a cancelled or failed dialog changes nothing.
#include "app/ORVGuiParamChitanta.h"

#include "app/ORVParametriDocument.h"
#include "models/ORVModelParam.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"

FXIMPLEMENT(ORVGuiParamChitanta, ORVGuiParamDocument, nullptr, 0)

namespace {

const ORVGuiParamDocument::Kind kChitanta = {
    "Parametri chitanta",
    ORVTabelDocumente::Chitante,
    "Prefixează numărul chitanţei cu zero-uri",
    "Eroare la indentificarea celui mai mic număr de chitanţă posibil.",
    "Eroare încărcare parametri chitanţă:\n",
    "Eroare salvare parametri chitanţă:\n",
    "ParamChitDlg",
    "Activează chitanţe în valută",
    "Completează automat data emiterii chitanţei (la chitanţe noi şi clonate)",
    false,
    false,
    8,
};

} // namespace

ORVGuiParamChitanta::ORVGuiParamChitanta() : ORVGuiParamDocument(kChitanta) {
  addValuta();
  addAutoData();
  addZeroPrefixRow();
}

void ORVGuiParamChitanta::setValues(const ORVModelParamChitanta& m) {
  rowId = m.id;
  setCommon(m.serie, m.nr, m.zero_prefix, m.valuta);
}

void ORVGuiParamChitanta::getValues(ORVModelParamChitanta& m) const {
  m.id = rowId;
  m.serie = serie->get();
  m.nr = static_cast<int>(getNumber());
  m.valuta = valuta->getCheck() ? 1 : 0;
  m.zero_prefix = getZeroPrefix();
}

bool ORVGuiParamChitanta::run(ORVModelParamChitanta& model) {
  if(!model.load(1)) {
    showLoadError(kChitanta, model.errorText);
    return false;
  }
  ORVGuiParamChitanta dialog;
  dialog.readAutoData();
  dialog.setValues(model);
  // The focus needs the window: a text field opens its input context when it gains it.
  dialog.create();
  dialog.serie->setFocus();
  dialog.serie->selectAll();
  return dialog.runUntilSaved([&](ORVString& error) {
    dialog.getValues(model);
    if(!ORVParametriDocument::save(model, nullptr, error)) return false;
    dialog.writeAutoData();
    return true;
  });
}
