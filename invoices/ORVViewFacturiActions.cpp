// The invoice view's answers to its editor's actions: one dispatcher, cancel, re-activate,
// delete, the save and the discard (the actions that start an invoice live in
// ORVViewFacturiNew.cpp). A refused action reloads the invoice shown.
#include "core/ORVException_old.h"
#include "db/ORVOptiuni.h"
#include "invoices/ORVFacturaActiuni.h"
#include "invoices/ORVSalvareFactura.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelChitanta.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVMessageBox.h"

#include <cstdint>

namespace {

FX::FXWindow *boxOwner() {
  return ns_ORVMessageBox::mainOwner();
}

// The actions that may leave the model half changed when refused (company data,
// parameters, a reversal link): after their 0 the invoice shown is loaded again, so that a
// later Modify and Save cannot write the half over it.
using Refusable = long (ORVViewFacturi::*)();

// Maps each refusable action code to its member; onCmdEditor passes only these codes, so the
// default branch is not reached from there.
Refusable refusable(int code) {
  switch(code) {
    case ORVGuiFactura::ActNew:
      return &ORVViewFacturi::newFactura;
    case ORVGuiFactura::ActClone:
      return &ORVViewFacturi::cloneFactura;
    case ORVGuiFactura::ActModify:
      return &ORVViewFacturi::modifyFactura;
    case ORVGuiFactura::ActStorno:
      return &ORVViewFacturi::stornoFactura;
    case ORVGuiFactura::ActToggleCancel:
      return &ORVViewFacturi::setAnulat;
    case ORVGuiFactura::ActDelete:
    default: // only the codes above are asked for
      return &ORVViewFacturi::deleteFactura;
  }
}

} // namespace

long ORVViewFacturi::onCmdEditor(FX::FXObject *, FX::FXSelector, void *ptr) {
  // The action code arrives as the message data, cast back from a pointer.
  const int code = static_cast<int>(reinterpret_cast<intptr_t>(ptr));
  switch(code) {
    // Save and discard handle their own failures; only the six actions below reload the invoice
    // after refusing.
    case ORVGuiFactura::ActDiscard:
      return discard();
    case ORVGuiFactura::ActSave:
      return save();
    case ORVGuiFactura::ActNew:
    case ORVGuiFactura::ActClone:
    case ORVGuiFactura::ActModify:
    case ORVGuiFactura::ActStorno:
    case ORVGuiFactura::ActToggleCancel:
    case ORVGuiFactura::ActDelete: {
      const long done = (this->*refusable(code))();
      if(!done) loadDetails(0);
      return done;
    }
    default:
      // Unknown codes are refused with 0, and nothing reloads.
      return 0;
  }
}

long ORVViewFacturi::printFactura() {
  return 0;
}

long ORVViewFacturi::setAnulat() {
  // With no invoice loaded there is nothing to toggle; returning 1 avoids a reload.
  if(model.id == 0) return 1;
  if(model.id_efactura != 0 &&
     !ns_ORVMessageBox::question(boxOwner(), "Avertisment",
                                 "Aceasta factură fost deja transmisă la ANAF. Sigur doriți să o anulați?", true))
    return 0;
  // The current state decides the direction: a cancelled invoice is validated again and any other
  // is cancelled. The question and the receipt notice both name that direction.
  const bool cancelled = model.anulat != 0;
  ORVString notice;
  // A linked receipt is loaded only to name it in the question; if it fails to load, the action is
  // refused.
  if(model.id_chitanta > 0) {
    ORVModelChitanta chitanta;
    if(!chitanta.load(model.id_chitanta)) {
      ns_ORVMessageBox::error(boxOwner(), "Eroare",
                              ORVString("Eroare încărcare date chitanţă:\n") + chitanta.errorText);
      return 0;
    }
    notice = ORVString::formatted("\nATENŢIE: Va fi %s şi chitanţa aferentă acestei facturi, cu seria \"%s\" şi "
                                  "numărul \"%lld\".",
                                  cancelled ? "validată" : "anulată", chitanta.serie.text(), (long long)chitanta.nr);
  }
  const ORVString question =
      ORVString::formatted("Doriţi să %s factura cu seria \"%s\" şi numărul \"%lld\"?",
                           cancelled ? "validaţi" : "anulaţi", model.serie.text(), (long long)model.nr) +
      notice;
  if(!ns_ORVMessageBox::question(boxOwner(), cancelled ? "Validare factura" : "Anulare factura", question, true))
    return 0;
  try {
    // The new state is !cancelled, and the receipt id goes with it.
    ORVFacturaActiuni::setAnulat(model.id, model.id_chitanta, !cancelled);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(boxOwner(), "Eroare", "Eroare la anularea facturii:", e);
    return 0;
  }
  // On success the row leaves the list and the next current row is loaded.
  removeCurrentRow();
  return 1;
}

void ORVViewFacturi::removeCurrentRow() {
  // The row is found by the model's id stored as row data.
  const int row = list->findItemByData(reinterpret_cast<void *>(intptr_t(model.id)));
  if(row >= 0) list->removeItem(row);
  if(list->getNumItems() > 0) {
    // The current index after removal, or 0 when there is none, is selected and scrolled into view
    // before its invoice is loaded.
    const int current = list->getCurrentItem() < 0 ? 0 : list->getCurrentItem();
    list->setCurrentItem(current, false);
    list->selectItem(current, false);
    list->makeItemVisible(current);
  }
  // Count and total are rebuilt from the remaining rows.
  updateCount();
  loadDetails(0);
  list->setFocus();
}

long ORVViewFacturi::deleteFactura() {
  if(model.id == 0) return 1;
  if(model.id_efactura != 0 &&
     !ns_ORVMessageBox::question(boxOwner(), "Avertisment",
                                 "Aceasta factură fost deja transmisă la ANAF. Sigur doriți să o ștergeți?", true))
    return 0;
  ORVString notice;
  // Unlike the cancel, a receipt that fails to load does not stop the delete.
  if(model.id_chitanta > 0) {
    ORVModelChitanta chitanta;
    if(chitanta.load(model.id_chitanta))
      notice = ORVString::formatted("\nATENŢIE: Va fi ştearsă şi chitanţa aferentă acestei facturi, cu seria \"%s\" şi "
                                    "numărul \"%lld\".",
                                    chitanta.serie.text(), (long long)chitanta.nr);
    else {
      ns_ORVMessageBox::error(boxOwner(), "Eroare",
                              ORVString("Eroare încărcare date chitanţă:\n") + chitanta.errorText);
      // The receipt row goes with the invoice all the same: the question names it by id.
      notice = ORVString::formatted("\nATENŢIE: Va fi ştearsă şi chitanţa aferentă acestei facturi (id %d).",
                                    model.id_chitanta);
    }
  }
  const ORVString question = ORVString::formatted("Doriţi să ştergeţi factura cu seria \"%s\" şi numărul \"%lld\"?\n",
                                                  model.serie.text(), (long long)model.nr) +
                             notice + "\nATENŢIE: Documentele şterse se pierd definitiv, nu se mai pot recupera.";
  if(!ns_ORVMessageBox::question(boxOwner(), "Sterge factura", question, false)) return 0;
  try {
    // The reversed invoice's id goes along with the receipt id.
    ORVFacturaActiuni::deleteFactura(model.id, model.id_fact_stornata, model.id_chitanta);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(boxOwner(), "Eroare", "Eroare la ştergerea facturii:", e);
    return 0;
  }
  removeCurrentRow();
  return 1;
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
  // The form goes into the model first; every check below reads the model or the editor.
  editor.formToModel(model);
  const bool chitanta = editor.emiteChitanta();
  // The refusal depends on the receipt choice, the receipt-currency setting and the invoice
  // currency; any non-empty text refuses the save.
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
  // Taken before the save runs, because showSaved needs it to decide between adding a row and
  // updating one.
  const bool isNew = model.id == 0;
  ORVSalvareFactura op(model);
  op.emiteChitanta = chitanta;
  // A reversal link is saved only while a reversal is pending; stornoSource names the reversed
  // invoice.
  op.idStornata = editor.stornoPending ? stornoSource : 0;
  try {
    // Reading the option can throw, which refuses the save; the option sets dataChitantaFactura.
    ORVOptiuni options("FACTURI");
    op.dataChitantaFactura = options.getInt("opt_data_chitanta", int32_t(0)) != 0;
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(boxOwner(), "Eroare", "Eroare salvare factură:", e);
    return 0;
  }
  // The delegate and the buyer are read into the editor's caches and passed by pointer, so the
  // caches must outlive op.run.
  editor.delegatFromForm(editor.cacheDelegat);
  editor.beneficiarFromForm(editor.cacheBeneficiar);
  op.delegat = &editor.cacheDelegat;
  op.beneficiar = &editor.cacheBeneficiar;
  // Copies the hook that runs before COMMIT; it is empty unless a test sets it.
  op.beforeCommit = g_facturaSaveHook;
  if(!op.run()) {
    ns_ORVMessageBox::error(boxOwner(), op.errorTitle, op.errorText);
    return 0;
  }
  // Warnings do not undo the save; each one is shown, then the row is written.
  for(const ORVString& w : op.warnings)
    ns_ORVMessageBox::error(boxOwner(), "Eroare", w);
  showSaved(isNew);
  return 1;
}

void ORVViewFacturi::showSaved(bool isNew) {
  // Built the way the list query joins serie and nr: serie A with nr 12 gives A-12.
  const ORVString serieNr = model.serie + "-" + ORVString::formatted("%lld", static_cast<long long>(model.nr));
  const ORVString text = rowText(serieNr, model.data, model.benef_den, model.moneda, ORVDecimal(model.tot),
                                 ORVDecimal(model.achitat_val), model.achitat_data);
  // A new invoice always gets a new row. A modified one updates its row if the list still holds
  // it, and is appended otherwise.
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
  // The RON value is recomputed from the saved amounts so that updateCount stays right.
  item->setValueRon(model.moneda_multi, model.tot, model.curs_valutar);
  const int row = list->findItemByData(reinterpret_cast<void *>(intptr_t(model.id)));
  list->setCurrentItem(row, false);
  list->selectItem(row, false);
  list->makeItemVisible(row);
  list->update();
  // The edit and any pending reversal are closed before loadDetails, so abandonEdit does not ask.
  editing = false;
  editor.stornoPending = false;
  stornoSource = 0;
  updateCount();
  // The saved invoice, now the current row, is reloaded into the editor.
  loadDetails(0);
  list->setFocus();
}

long ORVViewFacturi::discard() {
  // editing is cleared first so loadDetails reloads without asking; the current row's invoice then
  // replaces the edited one.
  editing = false;
  editor.stornoPending = false;
  loadDetails(0);
  if(list) list->setFocus();
  return 1;
}

// Empty by default; save copies it into each save operation.
std::function<void()> g_facturaSaveHook;
