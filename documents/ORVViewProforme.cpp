#include "documents/ORVViewProforme.h"

#include "db/ORVSQLRecordset.h"
#include "exports/ORVDocumentExports.h"
#include "invoices/ORVViewFacturiImages.h"
#include "models/ORVApplicationSettings.h"
#include "printing/ORVPrnBorderouDlg.h"
#include "printing/ORVPrnProformaDlg_old.h"
#include "widgets/ORVIcon.h"
#include "widgets/ORVIconItem.h"

using namespace FX;

FXDEFMAP(ORVViewProforme)
ORVViewProformeMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVViewProforme::ID_EDITOR, ORVViewProforme::onCmdEditor),
};
FXIMPLEMENT(ORVViewProforme, ORVDocumentListView, ORVViewProformeMap, ARRAYNUMBER(ORVViewProformeMap))

namespace {

const ORVDocumentListTexts kTexts = {
    "ORVViewProforme",
    "proforme",
    "tot",
    ", id_factura, email_sent_time",
    "Proforme",
    "Tipăreşte borderou de proforme pentru selecţia curentă",
    "Proforme anulate",
    "Cumpărător",
    "Cumpărător",
    "SzCump",
    "     Valoare proforme:",
    "Atenţie, aveţi o proformă în curs de editare!\nDoriţi să abandonaţi editarea?",
    "Eroare încarcare lista de proforme:",
    "Eroare încărcare detalii:\nNu este selectată nicio proformă.",
    ORVModelProforma::buildFilter,
    ORVExportProforme,
    ORVPrnBorderouProformeDlg::print,
};

} // namespace

ORVViewProforme::ORVViewProforme(FXComposite *parent) : ORVDocumentListView(parent, kTexts, g_valutaProforme != 0) {
  editingMessage = "Aveţi o proformă în curs de editare.";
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
  ORVDocumentListView::create();
  for(FXIcon *icon : icons)
    icon->create();
}

void ORVViewProforme::restoreLayout() {
  ORVDocumentListView::restoreLayout();
  editor.restoreLayout();
}

void ORVViewProforme::saveLayout() {
  ORVDocumentListView::saveLayout();
  editor.saveLayout();
}

long ORVViewProforme::reload(FXObject *, FXSelector, void *) {
  editor.showCancelled = anulate->getCheck() != 0;
  if(loadList() && list->getNumItems() > 0) loadDetails(0);
  return 1;
}

void ORVViewProforme::abandonEditor() {
  editor.abandonEdit();
}

void ORVViewProforme::clearDocument() {
  proforma.clear();
  editor.clearForm();
}

bool ORVViewProforme::loadDocument(int id) {
  if(!proforma.load(id)) {
    showError("Eroare încărcare proformă:\n" + proforma.errorText);
    return false;
  }
  editor.modelToForm(proforma);
  return true;
}

ORVIconItem *ORVViewProforme::makeRow(const ORVString& text, int id, ORVSQLRecordset *rs) {
  FXIcon *state = icons[IconBlank], *mini = icons[IconBlank];
  if(rs) {
    ORVString emailed;
    rs->getString(9, emailed);
    if(emailed.length() > 0) state = icons[IconEmailed];
    if(rs->getIntValue(8) != 0) mini = icons[IconFacturat];
  }
  return new ORVIconItem(text.text(), state, mini, nullptr, reinterpret_cast<void *>(static_cast<intptr_t>(id)));
}

ORVString ORVViewProforme::rowText() const {
  return ORVDocumentListView::rowText(proforma.serie, proforma.nr, proforma.data, proforma.benef_den, proforma.moneda,
                                      proforma.tot);
}

long ORVViewProforme::onCmdEditor(FXObject *, FXSelector, void *ptr) {
  long done = 0;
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
