// The invoice view's answers to the editor's tools that leave the editor in view mode:
// print, payment, e-Factura transmission and the e-mailed mark. Each ends with the list row
// of the invoice showing what was stored.
#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "efactura/ORVTransmitEFactura.h"
#include "invoices/ORVGuiPlata.h"
#include "invoices/ORVViewFacturi.h"
#include "printing/ORVPrnFacturaDlg_old.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVMessageBox.h"

#include <cstdint>

using namespace FX;

namespace {

FXWindow *boxOwner() {
  return ns_ORVMessageBox::mainOwner();
}

// The stored columns that a transmission or an e-mail changes behind the model's back: a
// later Modify and Save writes the whole model, and must not put the old values back.
void refreshStoredMarks(ORVModelFactura& model) {
  ORVModelFactura stored;
  if(!stored.load(model.id)) return;
  model.id_efactura = stored.id_efactura;
  model.status_efactura = stored.status_efactura;
  model.data_ora_efactura = stored.data_ora_efactura;
  model.email_sent_time = stored.email_sent_time;
}

} // namespace

long ORVViewFacturi::printFactura() {
  if(model.id == 0) return 1;
  ORVPrnFacturaDlg_old::print(model);
  return 1;
}

long ORVViewFacturi::markPaid() {
  if(model.id == 0) return 1;
  if(!ORVGuiPlata::run(model)) return 1;
  editor.showPlata(model.achitat_obs, model.achitat_data);
  const int row = list->findItemByData(reinterpret_cast<void *>(intptr_t(model.id)));
  if(row < 0) return 1;
  auto *item = static_cast<ORVIconItem *>(list->getItem(row));
  // Everything before the two payment columns stays as listed.
  FXString text = list->getItemText(row).section('\t', 0, list->getNumHeaders() - 2);
  const ORVString paid = ORVDecimal(model.achitat_val).toString(2, false, true, true);
  const ORVString date = displayDate(model.achitat_data);
  text.append('\t');
  text.append(paid.text(), paid.length());
  text.append('\t');
  text.append(date.text(), date.length());
  item->setText(text);
  item->setSecondIcon(statusIcon(model));
  list->updateItem(row);
  return 1;
}

long ORVViewFacturi::sendEFactura() {
  if(model.id == 0) return 1;
  if(model.id_efactura != 0 &&
     !ns_ORVMessageBox::question(boxOwner(), "eFactura",
                                 "Aceasta factură a mai fost transmisă la ANAF. Doriţi să o retransmiteţi?", false))
    return 1;
  const int64_t index = transmitEFactura(model.id);
  if(index <= 0) return 1;
  refreshStoredMarks(model);
  model.id_efactura = index;
  editor.showIndexEFactura(index);
  const int row = list->findItemByData(reinterpret_cast<void *>(intptr_t(model.id)));
  if(row < 0) return 1;
  auto *item = static_cast<ORVIconItem *>(list->getItem(row));
  item->setStateIcon(icons[IconEfPending]);
  // The check of transmitted invoices finds the row by its new index.
  item->uploadIndex = index;
  list->updateItem(row);
  return 1;
}

long ORVViewFacturi::refreshEmailSent() {
  const int row = list->getCurrentItem();
  if(row < 0) return 0;
  auto *item = static_cast<ORVIconItem *>(list->getItem(row));
  if(!item) return 0;
  const int id = static_cast<int>(reinterpret_cast<intptr_t>(item->getData()));
  int32_t sent = 0;
  try {
    if(!g_database->lookupInt(sent, "facturi", "email_sent_time IS NOT NULL", "id=%d", id)) return 0;
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(boxOwner(), "Eroare", "Eroare la citirea datei de trimitere prin e-mail:", e);
    return 0;
  }
  item->setMiniIcon(sent != 0 ? icons[IconEmailed] : icons[IconBlank]);
  if(id == model.id) refreshStoredMarks(model);
  list->updateItem(row);
  return 1;
}
