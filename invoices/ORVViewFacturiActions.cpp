// The invoice view's answers to its editor's actions. Until the save and the actions come
// with their own module, every action but discard is refused, so the editor stays in view
// mode and nothing is written.
#include "invoices/ORVViewFacturi.h"

#include <cstdint>

long ORVViewFacturi::onCmdEditor(FX::FXObject *, FX::FXSelector, void *ptr) {
  switch(static_cast<int>(reinterpret_cast<intptr_t>(ptr))) {
    case ORVGuiFactura::ActDiscard:
      return discard();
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
  return 0;
}

long ORVViewFacturi::discard() {
  editing = false;
  editor.stornoPending = false;
  loadDetails(0);
  if(list) list->setFocus();
  return 1;
}

bool ORVViewFacturi::newFacturaFromModel(ORVModelFactura&, bool) {
  return false;
}
