/*
 * Sets up the proforma list view on the shared document view: its kind descriptor, the export and
 * list-report buttons, three row icons and the embedded editor. Editor actions reach onCmdEditor,
 * which runs them from the actions file. When a start action answers 0 and nothing is being
 * edited, it reloads the proforma shown. Each row gets a state icon when the proforma was e-mailed
 * and a mini icon when it was invoiced, read from the list query's two extra columns.
 */
#include "documents/ORVViewProforme.h"

#include "db/ORVSQLRecordset.h"
#include "exports/ORVDocumentExports.h"
#include "invoices/ORVViewFacturiImages.h"
#include "models/ORVApplicationSettings.h"
#include "printing/ORVPrnBorderouDlg.h"
#include "printing/ORVPrnProformaDlg_old.h"
#include "widgets/ORVIcon.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"

using namespace FX;

FXDEFMAP(ORVViewProforme)
ORVViewProformeMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVViewProforme::ID_EDITOR, ORVViewProforme::onCmdEditor),
};
FXIMPLEMENT(ORVViewProforme, ORVDocumentView, ORVViewProformeMap, ARRAYNUMBER(ORVViewProformeMap))

namespace {

const ORVDocumentKind kProforme = {
    "proforme",
    "ORVViewProforme",
    "Proforme",
    "Proforme anulate",
    "Cumpărător",
    "SzCump",
    "     Valoare proforme:",
    "Atenţie, aveţi o proformă în curs de editare!\nDoriţi să abandonaţi editarea?",
    "Eroare încarcare lista de proforme:",
    "Eroare încărcare detalii:\nNu este selectată nicio proformă.",
    "Eroare încărcare proformă:\n",
    &ORVModelProforma::buildFilter,
    "tot",
    ", id_factura, email_sent_time", // the invoiced and e-mailed marks of the row
};

} // namespace

ORVViewProforme::ORVViewProforme(FXComposite *parent) : ORVDocumentView(parent, kProforme, g_valutaProforme != 0) {
  editingMessage = "Aveţi o proformă în curs de editare.";
  toolbar->addButton("Exportă selecţia curentă (xls, csv, tab)", g_iconExportList, withFilter(ORVExportProforme));
  toolbar->addButton("Tipăreşte borderou de proforme pentru selecţia curentă", g_iconListReport,
                     withFilter(ORVPrnBorderouProformeDlg::print));
  // The images follow the Icon enum's order: blank, e-mailed, invoiced. release hands each icon to
  // the array, and the destructor deletes them.
  const unsigned char *images[IconCount] = {g_imgRowBlank, g_imgRowEmailed, g_imgRowPaid};
  for(int i = 0; i < IconCount; i++)
    icons[i] = ORVIcon::fromPng(getApp(), images[i], FXRGB(255, 255, 255)).release();
  editor.create(editorPane, this, ID_EDITOR);
}

ORVViewProforme::ORVViewProforme() = default;

ORVViewProforme::~ORVViewProforme() {
  // The rows point at the icons: empty the list before they go.
  if(list) list->clearItems();
  for(FXIcon *& icon : icons) {
    delete icon;
    icon = nullptr;
  }
}

void ORVViewProforme::create() {
  // The icons are realised after the base windows, since makeRow hands them to list rows.
  ORVDocumentView::create();
  for(FXIcon *icon : icons)
    icon->create();
}

void ORVViewProforme::restoreLayout() {
  restoreListLayout();
  editor.restoreLayout();
}

void ORVViewProforme::saveLayout() {
  saveListLayout();
  editor.saveLayout();
}

void ORVViewProforme::clearForm() {
  // The list's reload empties the model too, so that no command acts on a proforma no longer listed.
  clearDocument();
}

void ORVViewProforme::abandonEdit() {
  editor.abandonEdit();
}

void ORVViewProforme::showCancelled(bool cancelled) {
  editor.showCancelled = cancelled;
}

void ORVViewProforme::clearDocument() {
  proforma.clear();
  editor.clearForm();
}

bool ORVViewProforme::loadDocument(int id, ORVString& error) {
  if(!proforma.load(id)) {
    error = proforma.errorText;
    return false;
  }
  editor.modelToForm(proforma);
  return true;
}

ORVIconItem *ORVViewProforme::makeRow(const ORVString& text, int id, ORVSQLRecordset *rs) {
  // Without a recordset both icons stay blank.
  FXIcon *state = icons[IconBlank], *mini = icons[IconBlank];
  if(rs) {
    ORVString emailed;
    // Column 9 is read as text and column 8 as an integer. A non-empty text gives the e-mailed
    // state icon, and a nonzero integer gives the invoiced mini icon.
    rs->getString(9, emailed);
    if(emailed.length() > 0) state = icons[IconEmailed];
    if(rs->getIntValue(8) != 0) mini = icons[IconFacturat];
  }
  // The row's data is the proforma id, carried as a pointer-sized integer.
  return new ORVIconItem(text.text(), state, mini, nullptr, reinterpret_cast<void *>(static_cast<intptr_t>(id)));
}

ORVString ORVViewProforme::rowText() const {
  return ORVDocumentView::rowText(proforma.serie, proforma.nr, proforma.data, proforma.benef_den, proforma.moneda,
                                  proforma.tot);
}

long ORVViewProforme::onCmdEditor(FXObject *, FXSelector, void *ptr) {
  long done = 0;
  // Print, e-mail refresh, save and discard answer directly. The other actions break to the reload
  // check below.
  switch(static_cast<int>(reinterpret_cast<intptr_t>(ptr))) {
    case ORVGuiProforma::ActPrint:
      ORVPrnProformaDlg_old::print(proforma);
      return 1;
    case ORVGuiProforma::ActNew:
      done = newProforma();
      break;
    case ORVGuiProforma::ActClone:
      done = cloneProforma();
      break;
    case ORVGuiProforma::ActModify:
      done = modifyProforma();
      break;
    case ORVGuiProforma::ActToggleCancel:
      done = setAnulat();
      break;
    case ORVGuiProforma::ActFactura:
      done = facturaFromProforma();
      break;
    case ORVGuiProforma::ActAviz:
      done = avizFromProforma();
      break;
    case ORVGuiProforma::ActDelete:
      done = deleteProforma();
      break;
    case ORVGuiProforma::ActEmailed:
      return refreshEmailSent();
    case ORVGuiProforma::ActSave:
      return save();
    case ORVGuiProforma::ActDiscard:
      return discard();
    default:
      return 0;
  }
  // A refused start may have written issuer or parameters into the model: nothing
  // half-changed stays behind the proforma shown.
  if(done == 0 && !editing) loadDetails(0);
  return done;
}
