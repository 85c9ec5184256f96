// The delivery-note view stands on the shared document list; what is its own is
// the numbering check and the new, clone and modify commands (the others are in
// ORVViewAvizeActions.cpp).
#include "documents/ORVViewAvize.h"

#include "exports/ORVDocumentExports.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVBufCursValutar.h"
#include "models/ORVModelParam.h"
#include "models/ORVModelPrestator.h"
#include "printing/ORVPrnBorderouDlg.h"
#include "printing/ORVRegistruLivrariDlg.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"

using namespace FX;

// Only the editor's command is mapped here; every other message goes to ORVDocumentView through
// FXIMPLEMENT.
FXDEFMAP(ORVViewAvize)
ORVViewAvizeMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVViewAvize::ID_EDITOR, ORVViewAvize::onCmdEditor),
};
FXIMPLEMENT(ORVViewAvize, ORVDocumentView, ORVViewAvizeMap, ARRAYNUMBER(ORVViewAvizeMap))

namespace {

// The texts, table name, settings keys and filter builder with which the shared document list
// presents delivery notes.
const ORVDocumentKind kAvize = {
    "avize",
    "ORVViewAvize",
    "Avize",
    "Avize anulate",
    "Cumpărător",
    "SzCump",
    "     Valoare avize:",
    "Atenţie, aveţi un aviz în curs de editare!\nDoriţi să abandonaţi "
    "editarea?",
    "Eroare încarcare lista de avize:",
    "Eroare încărcare detalii:\nNu este selectat niciun aviz.",
    "Eroare încărcare aviz:\n",
    &ORVModelAviz::buildFilter,
};

} // namespace

// Whether currency delivery notes are on is read once, here. The editor is created last, with this
// view as its target and ID_EDITOR as its message, so its toolbar commands arrive in onCmdEditor.
ORVViewAvize::ORVViewAvize(FXComposite *parent) : ORVDocumentView(parent, kAvize, g_valutaAvize != 0) {
  editingMessage = "Aveţi un aviz în curs de editare.";
  toolbar->addButton("Exportă selecţia curentă (xls, csv, tab)", g_iconExportList, withFilter(ORVExportAvize));
  toolbar->addButton("Tipăreşte borderou de avize pentru selecţia curentă", g_iconListReport,
                     withFilter(ORVPrnBorderouAvizeDlg::print));
  toolbar->addButton("Tipăreşte registrul de livrări pentru selecţia curentă", g_iconDeliveryRegister,
                     withFilter(ORVRegistruLivrariDlg::print));
  editor.create(editorPane, this, ID_EDITOR);
}

ORVViewAvize::~ORVViewAvize() = default;

void ORVViewAvize::restoreLayout() {
  restoreListLayout();
  editor.restoreLayout();
}

void ORVViewAvize::saveLayout() {
  saveListLayout();
  editor.saveLayout();
}

void ORVViewAvize::clearForm() {
  editor.clearForm();
}

void ORVViewAvize::abandonEdit() {
  editor.abandonEdit();
}

void ORVViewAvize::showCancelled(bool cancelled) {
  editor.showCancelled = cancelled;
}

void ORVViewAvize::clearDocument() {
  model.clear();
  editor.clearForm();
}

// On failure the error text goes back to the caller and the form keeps what it showed.
bool ORVViewAvize::loadDocument(int id, ORVString& error) {
  if(!model.load(id)) {
    error = model.errorText;
    return false;
  }
  editor.modelToForm(model);
  return true;
}

// The issuer is written into `aviz` first, so the caller's model is already changed even when a
// later check fails. Each pass reloads parameter record 1, so changes made in the parameter dialog
// are checked again. A negative count stops the loop at once. Otherwise the loop ends only when
// the user declines, the dialog is cancelled, or the checks pass.
bool ORVViewAvize::checkSerieNr(ORVModelAviz& aviz) {
  ORVModelPrestator prestator;
  if(!checkPrestator(prestator)) return false;
  aviz.setPrestator(prestator);
  for(;;) {
    ORVModelParamAviz param;
    if(!param.load(1)) {
      showError("Eroare încărcare parametri aviz:\n" + param.errorText);
      return false;
    }
    ORVString serie = param.serie;
    serie.trim().simplify();
    // For example, series "A" with number 5 where a note A/5 already exists gives taken 1: the
    // user is asked to reconfigure, and after the number is changed to 6 the next pass checks A/6.
    const int taken = countSerieNr("avize", serie, param.nr);
    if(taken < 0) return false;
    ORVString problem;
    const char *zPronoun = "";
    if(taken > 0)
      problem = ORVString::formatted("Deja există un aviz cu seria '%s' şi numărul '%d'", serie.text(), param.nr);
    else if(serie.length() == 0)
      problem = "Nu este configurată seria avizului", zPronoun = " o";
    else if(param.nr == 0)
      problem = "Nu este configurat numărul avizului", zPronoun = "-l";
    else {
      // Series and number are copied into the note only once every check has passed.
      aviz.setParam(param);
      return true;
    }
    if(!askConfigure(problem, zPronoun)) return false;
    if(!ORVShell::get().runParamAviz(param)) return false;
  }
}

long ORVViewAvize::newAviz() {
  // A fresh note: the one shown stays in the model when the user declines.
  ORVModelAviz aviz;
  // A new note starts in RON with multiplier 1 and rate 1.0.
  aviz.moneda = "RON";
  aviz.moneda_multi = 1;
  aviz.curs_valutar = 1.0;
  // On failure `model` still holds the note shown, because only the local copy was changed.
  if(!checkSerieNr(aviz)) return 0;
  model = aviz;
  editor.modelToForm(model);
  editing = true;
  return 1;
}

// With currency delivery notes off the form has no currency: a foreign note
// would be rewritten as RON with its value unchanged, so it is neither cloned
// nor modified.
bool ORVViewAvize::refuseForeign(const char *zVerb) {
  if(withValuta || model.moneda == ORVString("RON")) return false;
  showError(ORVString::formatted("Nu puteţi să %s avize în valută (", zVerb) + model.moneda +
            ") deoarece operaţiunile în valută pentru avize sunt "
            "dezactivate.\nPentru a activa, intraţi în Opţiuni "
            "-> Aviz şi selectaţi \"Activează avize în valută\".");
  return true;
}

// Cloning works on `model` itself. When the checks fail, checkSerieNr may already have changed it,
// so the shown note is reloaded.
long ORVViewAvize::cloneAviz() {
  if(refuseForeign("clonaţi")) return 0;
  if(!checkSerieNr(model)) {
    reloadCurrent();
    return 0;
  }
  // With the id, invoice link, cancel flag and e-mail time cleared, the clone is saved as a new,
  // active note that is not yet invoiced or e-mailed.
  model.id = 0;
  model.id_factura = 0;
  model.anulat = 0;
  model.email_sent_time.clear();
  // The clone takes today's rate from the rate store, kept as a whole number of ten-thousandths
  // with truncation. For example, 4.97638 is stored as 49763.
  if(g_rateStore && model.cv_moneda.length() > 0) {
    double rate = 0;
    int multi = 0;
    g_rateStore->getCurs(model.cv_moneda, rate, multi, false);
    model.cv_multi = multi;
    model.cv_xrate = static_cast<int>(rate * 10000);
  }
  editor.modelToForm(model);
  editing = true;
  return 1;
}

// Modifying keeps the id, series and number; only the issuer data is refreshed from the current
// issuer.
long ORVViewAvize::modifyAviz() {
  if(refuseForeign("modificaţi")) return 0;
  ORVModelPrestator prestator;
  if(!checkPrestator(prestator)) return 0;
  model.setPrestator(prestator);
  editing = true;
  return 1;
}

// This request does not come from the editor, so the view puts the editor into new mode itself.
bool ORVViewAvize::newAvizFromModel(const ORVModelAviz& source) {
  if(editing) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Avertisment", "Aveţi deja un aviz în curs de editare.");
    return false;
  }
  ORVModelAviz aviz = source;
  if(!checkSerieNr(aviz)) return false;
  model = aviz;
  editor.modelToForm(model);
  editor.setMode(ORVGuiAviz::ModeNew);
  editing = true;
  return true;
}
