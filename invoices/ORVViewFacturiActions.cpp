// The invoice view's answers to its editor's actions. Until the save and the actions come
// with their own module, every action but discard is refused, so the editor stays in view
// mode and nothing is written.
#include "core/ORVException_old.h"
#include "db/ORVOptiuni.h"
#include "invoices/ORVSalvareFactura.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVMessageBox.h"

#include <cstdint>

namespace {

FX::FXWindow *boxOwner() {
  return ns_ORVMessageBox::mainOwner();
}

} // namespace

long ORVViewFacturi::onCmdEditor(FX::FXObject *, FX::FXSelector, void *ptr) {
  switch(static_cast<int>(reinterpret_cast<intptr_t>(ptr))) {
    case ORVGuiFactura::ActDiscard:
      return discard();
    case ORVGuiFactura::ActSave:
      return save();
    default:
      return 0;
  }
}

bool ORVViewFacturi::checkSerieNr(ORVModelFactura&) {
  return false;
}

long ORVViewFacturi::printFactura() {
  return 0;
}

long ORVViewFacturi::newFactura() {
  return 0;
}

long ORVViewFacturi::cloneFactura() {
  return 0;
}

long ORVViewFacturi::modifyFactura() {
  return 0;
}

long ORVViewFacturi::stornoFactura() {
  return 0;
}

long ORVViewFacturi::setAnulat() {
  return 0;
}

long ORVViewFacturi::deleteFactura() {
  return 0;
}

long ORVViewFacturi::markPaid() {
  return 1;
}

long ORVViewFacturi::sendEFactura() {
  return 1;
}

long ORVViewFacturi::refreshEmailSent() {
  return 0;
}

long ORVViewFacturi::save() {
  editor.formToModel(model);
  const bool chitanta = editor.emiteChitanta();
  const ORVString refusal = ORVSalvareFactura::valutaRefusal(chitanta, g_valutaChitante != 0, model.moneda);
  if(refusal.length() > 0) {
    ns_ORVMessageBox::error(boxOwner(), "Eroare", refusal);
    return 0;
  }
  // A modified invoice keeps its number: an empty or mistyped one would be stored as 0.
  const ORVString nrText = editor.nrText();
  if(model.id != 0 && (nrText.length() == 0 || !nrText.isNumber())) {
    ns_ORVMessageBox::error(boxOwner(), "Eroare", "Numărul facturii trebuie să fie un număr.");
    return 0;
  }
  const bool isNew = model.id == 0;
  ORVSalvareFactura op(model);
  op.emiteChitanta = chitanta;
  op.idStornata = editor.stornoPending ? stornoSource : 0;
  try {
    ORVOptiuni options("FACTURI");
    op.dataChitantaFactura = options.getInt("opt_data_chitanta", int32_t(0)) != 0;
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(boxOwner(), "Eroare", "Eroare salvare factură:", e);
    return 0;
  }
  editor.delegatFromForm(editor.cacheDelegat);
  editor.beneficiarFromForm(editor.cacheBeneficiar);
  op.delegat = &editor.cacheDelegat;
  op.beneficiar = &editor.cacheBeneficiar;
  op.beforeCommit = g_facturaSaveHook;
  if(!op.run()) {
    ns_ORVMessageBox::error(boxOwner(), op.errorTitle, op.errorText);
    return 0;
  }
  for(const ORVString& w : op.warnings)
    ns_ORVMessageBox::error(boxOwner(), "Eroare", w);
  showSaved(isNew);
  return 1;
}

void ORVViewFacturi::showSaved(bool isNew) {
  const ORVString serieNr = model.serie + "-" + ORVString::formatted("%lld", static_cast<long long>(model.nr));
  const ORVString text = rowText(serieNr, model.data, model.benef_den, model.moneda, ORVDecimal(model.tot),
                                 ORVDecimal(model.achitat_val), model.achitat_data);
  ORVIconItem *item = isNew ? nullptr : findRow(model.id);
  if(item) {
    item->setText(FXString(text.text(), text.length()));
    item->setSecondIcon(statusIcon(model));
  }
  else {
    item = new ORVIconItem(FXString(text.text(), text.length()), icons[IconBlank], icons[IconBlank], statusIcon(model),
                           reinterpret_cast<void *>(intptr_t(model.id)));
    list->appendItem(item);
  }
  item->setValueRon(model.moneda_multi, model.tot, model.curs_valutar);
  const int row = list->findItemByData(reinterpret_cast<void *>(intptr_t(model.id)));
  list->setCurrentItem(row, false);
  list->selectItem(row, false);
  list->makeItemVisible(row);
  list->update();
  editing = false;
  editor.stornoPending = false;
  stornoSource = 0;
  updateCount();
  loadDetails(0);
  list->setFocus();
}

long ORVViewFacturi::discard() {
  editing = false;
  editor.stornoPending = false;
  loadDetails(0);
  if(list) list->setFocus();
  return 1;
}

std::function<void()> g_facturaSaveHook;

bool ORVViewFacturi::newFacturaFromModel(ORVModelFactura&, bool) {
  return false;
}
