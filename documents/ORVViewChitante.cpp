/*
 * Carries out the receipt editor's commands for the shared document list view. Each editor action
 * reaches onCmdEditor and runs against the model, the database and the current list row. New and
 * cloned receipts first pass checkSerieNr, which loops on the stored parameters until the series
 * is set and free and the number is nonzero. Writes run in one transaction and then update, add or
 * drop the list row. The editing flag is set by the start actions and cleared by save and discard.
 * The model is the receipt shown or being edited.
 */
#include "documents/ORVViewChitante.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "exports/ORVDocumentExports.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelParam.h"
#include "models/ORVModelPrestator.h"
#include "printing/ORVPrnBorderouDlg.h"
#include "printing/ORVPrnChitantaDlg.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"

using namespace FX;

// The editor posts SEL_COMMAND with ID_EDITOR to this view. The action code travels in the message
// data and is sorted out in onCmdEditor.
FXDEFMAP(ORVViewChitante)
ORVViewChitanteMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVViewChitante::ID_EDITOR, ORVViewChitante::onCmdEditor),
};
FXIMPLEMENT(ORVViewChitante, ORVDocumentView, ORVViewChitanteMap, ARRAYNUMBER(ORVViewChitanteMap))

namespace {

// Texts and filter builder handed to the shared document view for receipts, in the field order its
// descriptor expects. The table name is the same one passed to countSerieNr and used in the SQL
// below.
const ORVDocumentKind kChitante = {
    "chitante",
    "ORVViewChitante",
    "Chitanțe",
    "Chitanţe anulate",
    "Plătitor",
    "SzPlat",
    "     Valoare chitanţe:",
    "Atenţie, aveţi o chitanţă în curs de editare!\nDoriţi să abandonaţi editarea?",
    "Eroare încarcare lista de chitanţe:",
    "Eroare încărcare detalii:\nNu este selectată nicio chitanţă.",
    "Eroare încărcare chitanţă:\n",
    &ORVModelChitanta::buildFilter,
};

} // namespace

// The currency setting becomes withValuta, which refuseForeign reads. The editor is created with
// ID_EDITOR so that its actions reach onCmdEditor through the map above.
ORVViewChitante::ORVViewChitante(FXComposite *parent) : ORVDocumentView(parent, kChitante, g_valutaChitante != 0) {
  editingMessage = "Aveţi o chitanţă în curs de editare.";
  toolbar->addButton("Exportă selecţia curentă (xls, csv, tab)", g_iconExportList, withFilter(ORVExportChitante));
  toolbar->addButton("Borderou chitanţe", g_iconListReport, withFilter(ORVPrnBorderouChitanteDlg::print));
  editor.create(editorPane, this, ID_EDITOR);
}

ORVViewChitante::ORVViewChitante() = default;
ORVViewChitante::~ORVViewChitante() = default;

void ORVViewChitante::restoreLayout() {
  restoreListLayout();
}

void ORVViewChitante::saveLayout() {
  saveListLayout();
}

void ORVViewChitante::clearForm() {
  editor.clearForm();
}

void ORVViewChitante::abandonEdit() {
  editor.abandonEdit();
}

void ORVViewChitante::showCancelled(bool cancelled) {
  editor.showCancelled = cancelled;
}

// Unlike clearForm, this also empties the model, so it no longer holds the receipt that was shown.
void ORVViewChitante::clearDocument() {
  model.clear();
  editor.clearForm();
}

// On failure the form keeps what it had, and error carries the model's text to the caller.
bool ORVViewChitante::loadDocument(int id, ORVString& error) {
  if(!model.load(id)) {
    error = model.errorText;
    return false;
  }
  editor.modelToForm(model);
  return true;
}

// The issuer is written into the model before any parameter check, so a refusal later still leaves
// it there. newChitanta restores its copy and cloneChitanta reloads the receipt for this case.
bool ORVViewChitante::checkSerieNr() {
  ORVModelPrestator prestator;
  if(!checkPrestator(prestator)) return false;
  model.setPrestator(prestator);
  // Retries until parameter set 1 has a free, non-empty series and a nonzero number, or the user
  // gives up. Example: series "A" with number 0 gives the unconfigured-number problem with pronoun
  // "-l". If the user then stores number 15 in the dialog, the loop loads the parameters again and
  // checks them anew.
  for(;;) {
    ORVModelParamChitanta param;
    if(!param.load(1)) {
      showError("Eroare încărcare parametri chitanţă:\n" + param.errorText);
      return false;
    }
    // A negative count means the check itself failed, and it ends the loop with false.
    const int taken = countSerieNr("chitante", param.serie, param.nr);
    if(taken < 0) return false;
    ORVString problem;
    const char *zPronoun = "";
    if(taken > 0)
      problem =
          ORVString::formatted("Deja există o chitanţă cu seria '%s' şi numărul '%d'", param.serie.text(), param.nr);
    else if(param.serie.length() == 0)
      problem = "Nu este configurată seria chitanţei", zPronoun = " o";
    else if(param.nr == 0)
      problem = "Nu este configurat numărul chitanţei", zPronoun = "-l";
    else {
      // Only here, with a usable series and number, does the model take the parameters.
      model.setParam(param);
      return true;
    }
    // The pronoun completes the question for the problem found. Declining, or cancelling the
    // dialog, gives up; a dialog that is saved goes round the loop again.
    if(!askConfigure(problem, zPronoun)) return false;
    if(!ORVShell::get().runParamChitanta(param)) return false;
  }
}

long ORVViewChitante::newChitanta() {
  // The receipt shown stays in the model when the user declines.
  ORVModelChitanta shown = model;
  // A new receipt starts in RON with rate 1.0 and multiplier 1, before checkSerieNr adds the
  // issuer and parameters.
  model.clear();
  model.moneda = "RON";
  model.moneda_multi = 1;
  model.curs_valutar = 1.0;
  if(!checkSerieNr()) {
    // Restoring the copy undoes the issuer that checkSerieNr may already have written.
    model = shown;
    return 0;
  }
  editor.modelToForm(model);
  editing = true;
  return 1;
}

// With currency receipts off the form has no currency: a foreign receipt would be
// rewritten as RON with its value unchanged, so it is neither cloned nor modified.
bool ORVViewChitante::refuseForeign(const char *zVerb) {
  if(withValuta || model.moneda == ORVString("RON")) return false;
  showError(ORVString::formatted("Nu puteţi să %s chitanţe în valută (", zVerb) + model.moneda +
            ") deoarece chitanţele în valută sunt dezactivate.\nPentru a activa, intraţi în Opţiuni -> Chitanţă "
            "şi selectaţi \"Activează chitanţe în valută\".");
  return true;
}

long ORVViewChitante::cloneChitanta() {
  if(refuseForeign("clonaţi")) return 0;
  if(!checkSerieNr()) {
    // The issuer and parameters may already be in the model, so the shown receipt is read back
    // rather than kept half-changed.
    reloadCurrent();
    return 0;
  }
  // Id 0 makes the save insert a new row. The invoice link, cancelled mark and e-mail time stay
  // with the original.
  model.id = 0;
  model.id_factura = 0;
  model.anulat = 0;
  model.email_sent_time.clear();
  editor.modelToForm(model);
  editing = true;
  return 1;
}

long ORVViewChitante::modifyChitanta() {
  if(refuseForeign("modificaţi")) return 0;
  ORVModelPrestator prestator;
  if(!checkPrestator(prestator)) return 0;
  // Unlike clone, there is no series check: the receipt keeps its series and number, and only the
  // issuer is refreshed through checkPrestator.
  model.setPrestator(prestator);
  editing = true;
  return 1;
}

long ORVViewChitante::setAnulat() {
  // The action toggles the mark. A receipt with anulat 0 gets 1, and any other value gets 0.
  bool active = model.anulat == 0;
  // Receipts tied to an invoice are refused in both directions; the answer is 1 after the message.
  if(model.id_factura > 0) {
    showError(ORVString("Chitanţele aferente facturilor nu pot fi ") + (active ? "anulate" : "validate") + ".");
    return 1;
  }
  if(!ns_ORVMessageBox::question(nullptr, active ? "Anulare chitanta" : "Validare chitanta",
                                 ORVString::formatted("Doriţi să %s chitanta cu seria '%s' şi numărul '%d'?",
                                                      active ? "anulaţi" : "validaţi", model.serie.text(), model.nr),
                                 true))
    return 0;
  if(!runTransaction([&] { g_database->execf("UPDATE chitante SET anulat=%d WHERE id=%d", active ? 1 : 0, model.id); },
                     "Eroare la anularea chitanţei:")) {
    // The receipt is read back so that the model matches what the database kept.
    reloadCurrent();
    return 0;
  }
  // After either change of the mark the row is dropped from the list.
  removeCurrentRow();
  afterRowChange();
  return 1;
}

long ORVViewChitante::deleteChitanta() {
  // origin holds the invoice's achitat_auto. It stays -1 when not looked up or when the lookup
  // fails, and a read value of 0 adds the reminder to the question.
  int origin = -1;
  ORVString reminder;
  // The invoice is consulted only with payment tracking on and a nonzero invoice link.
  if(g_trackPlati && model.id_factura != 0) {
    try {
      int32_t value = 0;
      if(g_database->lookupInt(value, "facturi", "achitat_auto", "id=%d", model.id_factura)) {
        origin = value;
        if(value == 0)
          reminder = "\n\nReţineţi: Plata aferentă facturii a fost modificată manual, va trebui să\no actualizaţi "
                     "manual dacă este cazul, după ce ştergeţi chitanţa.";
      }
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::exception(nullptr, "Eroare",
                                  "Nu s-a putut determina dacă plata a fost creată manual sau automat.\nVa fi "
                                  "necesar să actualizaţi plata manual, dacă este cazul.",
                                  e);
      // A failed lookup falls back to -1, so the transaction below only unlinks the invoice.
      origin = -1;
    }
  }
  if(!ns_ORVMessageBox::question(
         nullptr, "Sterge chitanta",
         ORVString::formatted("Doriţi să ştergeţi chitanţa cu seria \"%s\" şi numărul \"%d\"?\nATENŢIE: Chitanţele "
                              "şterse se pierd definitiv, nu se mai pot recupera.%s",
                              model.serie.text(), model.nr, reminder.text()),
         false))
    return 0;
  // The delete and the invoice update commit or roll back together. With origin 1 the invoice's
  // payment fields are reset as well; with 0 or -1 only its link to the receipt is cleared.
  if(!runTransaction(
         [&] {
           g_database->execf("DELETE FROM chitante WHERE id=%d", model.id);
           // An invoice already gone updates no row: that is no error.
           if(model.id_factura > 0 && origin == 1)
             g_database->execf("UPDATE facturi SET id_chitanta = 0, achitat_auto = -1, achitat_val = 0, "
                               "achitat_data = NULL, achitat_obs = NULL WHERE id=%d",
                               model.id_factura);
           else if(model.id_factura > 0)
             g_database->execf("UPDATE facturi SET id_chitanta = 0 WHERE id=%d", model.id_factura);
         },
         "Eroare la ştergerea chitanţei:"))
    return 0;
  removeCurrentRow();
  afterRowChange();
  return 1;
}

long ORVViewChitante::save() {
  editor.formToModel(model);
  // existing is taken after the form is read, so a new or cloned receipt (id 0) counts as new.
  const bool existing = model.id != 0;
  ORVString saveError;
  try {
    g_database->transaction([&] {
      if(!model.save()) {
        saveError = model.errorText;
        throw ORVException_old(model.errorText, "ORVViewChitante::save()");
      }
    });
  }
  catch(const ORVException_old& e) {
    // A failed save, BEGIN or COMMIT: nothing written, the edit goes on.
    if(!existing) model.id = 0;
    // The model's own error text is preferred. When it is empty, the exception's message is used,
    // as from a failing BEGIN or COMMIT.
    showError("Eroare salvare chitanţă:\n" + (saveError.length() ? saveError : e.message));
    return 0;
  }
  // The payer cache is written after the commit, not while the write lock is held.
  // A fresh record that first takes the typed name's stored values, so that no column
  // carries the data of a partner looked up earlier.
  ORVModelCacheBeneficiari payer;
  // A load answer of 1 is reported without saving. Any other answer has the form's payer fields
  // written over the loaded record, and a nonzero saveByName result is reported. The receipt
  // itself stays saved either way.
  if(payer.loadByName(model.benef_den, false) == 1 || (editor.platitorFromForm(payer), payer.saveByName() != 0))
    showError("Nu s-a putut salva beneficiarul in cache:\n" + payer.errorText);
  // A new receipt's row is added and an existing one's replaced. Value, rate and multiplier go
  // with it for the list's RON total.
  putRow(model.id, rowText(model.serie, model.nr, model.data, model.benef_den, model.moneda, model.val), !existing,
         model.val, model.curs_valutar, model.moneda_multi);
  editing = false;
  afterRowChange();
  return 1;
}

long ORVViewChitante::onCmdEditor(FXObject *, FXSelector, void *ptr) {
  // The action code is the pointer's integer value, not a pointer to data.
  switch(static_cast<int>(reinterpret_cast<intptr_t>(ptr))) {
    case ORVGuiChitanta::ActPrint:
      ORVPrnChitantaDlg::print(model);
      return 1;
    case ORVGuiChitanta::ActNew:
      return newChitanta();
    case ORVGuiChitanta::ActClone:
      return cloneChitanta();
    case ORVGuiChitanta::ActModify:
      return modifyChitanta();
    case ORVGuiChitanta::ActToggleCancel:
      return setAnulat();
    case ORVGuiChitanta::ActDelete:
      return deleteChitanta();
    case ORVGuiChitanta::ActSave:
      return save();
    case ORVGuiChitanta::ActDiscard:
      // Discarding drops what was typed by reloading the details, and gives focus back to the
      // list.
      editing = false;
      loadDetails(0);
      list->setFocus();
      return 1;
    default:
      return 0;
  }
}
