// The proforma editor: form, toolbars, modes and the copies between the form and a
// proforma. The form's rows, look-ups and checks are the invoice form's (ORVGuiFacturaBase);
// what is the proforma's own is the row set, the usual delegate on proformas and the
// look-up texts. The article commands and recalculate() are in ORVGuiProformaArticole.cpp.
#include "documents/ORVGuiProforma.h"

#include "db/ORVSettings.h"
#include "exports/ORVEmailDocumente.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelProforma.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVClockField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWidgetBenefDen.h"
#include "widgets/ORVWidgetImages.h"
#include "widgets/ORVWidgetValuta.h"

#include <cstdint>
#include <strings.h>

using namespace FX;

// The SEL_UPDATE entries for ID_UP and ID_DOWN let FOX's update pass enable or disable the move
// buttons, separately from their SEL_COMMAND handlers.
FXDEFMAP(ORVGuiProforma)
ORVGuiProformaMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_BENEFICIAR, ORVGuiProforma::onCmdBeneficiar),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_CAUTA_MF, ORVGuiProforma::onCmdCautaMF),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_VERIFICA_TVA, ORVGuiProforma::onCmdVerificaTva),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_VERIFICA_CIF, ORVGuiProforma::onCmdVerificaCif),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_DELEGAT, ORVGuiProforma::onCmdDelegat),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_ADD_ARTICOL, ORVGuiProforma::onCmdAddArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_CLONE_ARTICOL, ORVGuiProforma::onCmdCloneArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_ADD_PROCENT, ORVGuiProforma::onCmdAddProcent),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_MODIFY_ARTICOL, ORVGuiProforma::onCmdModifyArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_DELETE_ARTICOL, ORVGuiProforma::onCmdDeleteArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_UP, ORVGuiProforma::onCmdUp),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_DOWN, ORVGuiProforma::onCmdDown),
    FXMAPFUNC(SEL_UPDATE, ORVGuiProforma::ID_UP, ORVGuiProforma::onUpdUp),
    FXMAPFUNC(SEL_UPDATE, ORVGuiProforma::ID_DOWN, ORVGuiProforma::onUpdDown),
};
FXIMPLEMENT(ORVGuiProforma, FXObject, ORVGuiProformaMap, ARRAYNUMBER(ORVGuiProformaMap))

namespace {

// Indexed by Mode, like the receipt editor's captions. Index 0 is never shown.
const char *const kCaptions[] = {"", "Proformă nouă", "Proformă nouă (clonă)", "Modificare proformă"};

// The proforma parameters dialog stores whether a new proforma starts dated today; absent
// means yes.
bool autoData() {
  // The value is trimmed and compared without regard to case. Only "false", "0", "no" or "off"
  // turn the feature off, so " Off " gives false while an empty, absent or unknown value gives
  // true.
  ORVString v = ORVSettings::read("ParamProfDlg", "auto_data", ORVString());
  v.trim();
  for(const char *no : {"false", "0", "no", "off"})
    if(strcasecmp(v.text(), no) == 0) return false;
  return true;
}

// A total as the totals line shows it: 2 decimals, no grouping, empty for 0.
ORVString totalText(double amount) {
  // A total of 0 shows empty. Any other amount goes through ORVDecimal with 2 decimals.
  if(amount == 0) return ORVString();
  return ORVDecimal(amount).toString(2);
}

double totalOf(const ORVTextField *field) {
  // Text that ORVDecimal rejects reads as 0.0, so an empty totals field saves as zero.
  ORVDecimal d(field->get());
  return d.valid ? d.toDouble(8) : 0.0;
}

} // namespace

ORVGuiProforma::ORVGuiProforma() {
  sectionName = "ORVGuiProforma";
  partnerSource = "cache";
}

ORVGuiProforma::~ORVGuiProforma() = default;

// Both feature flags are read before createForm, which builds the currency and work-point rows
// only when they are on.
void ORVGuiProforma::create(FXComposite *parent, FXObject *tgt, unsigned messageId) {
  pane = parent;
  target = tgt;
  message = messageId;
  withValuta = g_valutaProforme != 0;
  withPlucru = g_benefPlucru != 0;
  // The default sender is installed only if none was set, so a sender assigned before create() is
  // kept. The default e-mails the proforma with the given id.
  if(!emailSender) emailSender = [](int32_t id) { return ORVEmailDocumente::emailProforma(id); };
  initIcons();
  createToolbars(pane);
  splitter =
      new FXSplitter(pane, SPLITTER_VERTICAL | SPLITTER_REVERSED | SPLITTER_TRACKING | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  createForm(splitter);
  createArticles(splitter);
  // The splitter is reversed, so the article pane below the form takes a size of 180.
  splitter->setSplit(1, 180);
  setMode(ModeView);
}

void ORVGuiProforma::createToolbars(FXComposite *parent) {
  toolbars = new FXSwitcher(parent, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *viewBar = new ORVToolbar(toolbars);
  auto act = [this](int code, int next) { return [this, code, next](ORVToolButton *) { sendAction(code, next); }; };
  btnPrint = viewBar->addButton("Tipăreşte proforma curentă", g_iconPrint, act(ActPrint, -1));
  // The view puts a new proforma into mode 1 itself, after its checks.
  btnNew = viewBar->addButton("Creează proformă nouă", g_iconNew, act(ActNew, -1));
  btnClone = viewBar->addButton("Clonează proforma curentă", g_iconClone, act(ActClone, ModeClone));
  btnModify = viewBar->addButton("Modifică proforma curentă", g_iconModify, act(ActModify, ModeModify));
  btnCancel = viewBar->addButton("Marchează proforma curentă ca fiind anulată", g_iconCancel, act(ActToggleCancel, -1));
  btnActivate = viewBar->addButton("Reactivează proforma curentă", g_iconActivate, act(ActToggleCancel, -1));
  btnDelete = viewBar->addButton("Şterge proforma din baza de date", g_iconDelete, act(ActDelete, -1));
  viewBar->addSeparator(0);
  // E-mail bypasses act. sendEmail tells the view only after a successful send.
  btnEmail =
      viewBar->addButton("Trimite proforma curentă prin e-mail", g_iconEmail, [this](ORVToolButton *) { sendEmail(); });
  // Invoice and delivery-note issuance leave the editor's mode to the view.
  btnFactura = viewBar->addButton("Emite factura pentru proforma curentă", g_iconFactura, act(ActFactura, -1));
  btnAviz = viewBar->addButton("Emite aviz pentru proforma curentă", g_iconAviz, act(ActAviz, -1));
  auto *editBar = new ORVToolbar(toolbars);
  editBar->addButton("Salvează", g_iconSave, act(ActSave, ModeView));
  editBar->addButton("Renunţă", g_iconDiscard, [this](ORVToolButton *) { abandonEdit(); });
  caption = editBar->addCaption(kCaptions[ModeNew]);
}

void ORVGuiProforma::createForm(FXComposite *parent) {
  auto *sunken = new FXPacker(parent, FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *scroll = new FXScrollWindow(sunken, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  auto *box = new FXVerticalFrame(scroll, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4);
  auto *grid = new FXMatrix(box, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  label(grid, "Serie");
  FXHorizontalFrame *r = row(grid);
  serie = text(r, 10);
  label(r, "Nr.");
  nr = text(r, 10);
  label(r, "Data");
  data = new ORVDateField(r);
  if(withValuta) {
    label(grid, "Moneda");
    valuta = new ORVWidgetValuta(row(grid));
    separatorRow(grid);
  }
  // These choices shape the shared buyer and delegate rows: no phone row and no code marks. The
  // delegate name sends ID_DELEGAT to this editor, which fills the delegate block from the cache.
  PartyRows rows;
  rows.judetLabel = "Județ";
  rows.delegatColumns = 20;
  rows.telefonShown = false;
  rows.markCodes = false;
  rows.delegatTarget = this;
  rows.delegatMessage = ID_DELEGAT;
  createBuyerRows(grid, rows);
  // The proforma's buyer comes from the typed or completed name and the company lookup only.
  beneficiar->window()->lookupNomenclator->hide();
  // The cache's own error text is appended after this prefix when the name list fails to load.
  beneficiar->namesErrorText = "Nu s-a putut încărca lista de beneficiari din cache.\n";
  // Both callbacks go through handle(), so they reach the same message-map handlers as the ID
  // commands.
  beneficiar->onName = [this](const ORVString&) { handle(this, FXSEL(SEL_COMMAND, ID_BENEFICIAR), nullptr); };
  beneficiar->onLookupMF = [this] { handle(this, FXSEL(SEL_COMMAND, ID_CAUTA_MF), nullptr); };
  separatorRow(grid);
  createDelegateRows(grid, rows);
  separatorRow(grid);
  label(grid, "Emis de");
  emisDe = text(row(grid), 45, true);
  separatorRow(grid);
  label(grid, "Observaţii");
  r = row(grid);
  auto *obsFrame = new FXPacker(r, FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FIX_HEIGHT, 0, 0, 0, 100, 0, 0, 0, 0);
  observatii = new ORVTextArea(obsFrame, nullptr, 0, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  btnObservatii =
      new ORVFlatButton(r, "Caută în nomenclatorul de observaţii", g_imgLookup, [this] { pickObservatii(); });
}

// Only a reply of exactly 1 counts as acceptance, e.g. a reply of 2 leaves the mode unchanged.
// This is stricter than the receipt editor's any-nonzero test.
void ORVGuiProforma::sendAction(int code, int modeOnAccept) {
  if(!target) return;
  long reply = target->handle(this, FXSEL(SEL_COMMAND, message), reinterpret_cast<void *>(static_cast<intptr_t>(code)));
  if(reply == 1 && modeOnAccept >= 0) setMode(modeOnAccept);
}

void ORVGuiProforma::abandonEdit() {
  sendAction(ActDiscard, ModeView);
}

// The loaded proforma's id is sent. The view hears ActEmailed only when the sender returns true.
// Without a sender nothing happens.
void ORVGuiProforma::sendEmail() {
  if(emailSender && emailSender(idFactura)) sendAction(ActEmailed, -1);
}

// Every record button needs a loaded proforma (idFactura nonzero). Only New is always enabled.
void ORVGuiProforma::setViewButtons() {
  const bool loaded = idFactura != 0;
  for(ORVToolButton *b :
      {btnPrint, btnClone, btnModify, btnCancel, btnActivate, btnDelete, btnEmail, btnFactura, btnAviz})
    ORVToolButton::setEnabled(b, loaded);
  ORVToolButton::setEnabled(btnNew, true);
}

// serie and nr are editable only in ModeModify. The null test covers punctLucru, which the code
// elsewhere treats as optional.
void ORVGuiProforma::setFieldsEditable(bool e) {
  data->setEditable(e);
  for(ORVTextField *f : {serie, nr})
    f->setEditable(e && mode == ModeModify);
  for(ORVTextField *f : {adresa, localitate, cif, regcom, iban, banca, email, emailCc, telefon, ciSeria, ciNr, ciPol,
                         mijTrans, mijTransNr, emisDe})
    f->setEditable(e);
  for(ORVAutoTextField *f : {judet, tara, punctLucru, delegat})
    if(f) f->setEditable(e);
  atrf->setReadOnly(!e);
  expData->setEditable(e);
  expOra->setEditable(e);
  observatii->setEditable(e);
  if(valuta) valuta->setReadOnly(!e);
}

// The cancel/reactivate pair follows showCancelled on every call, as in the receipt editor.
void ORVGuiProforma::setMode(int m) {
  mode = m;
  const bool editable = m != ModeView;
  if(showCancelled) {
    btnCancel->hide();
    btnActivate->show();
  }
  else {
    btnCancel->show();
    btnActivate->hide();
  }
  // The article list and buyer widget follow the mode before the toolbars switch.
  articole->setReadOnly(!editable);
  beneficiar->setEditable(editable);
  if(editable) {
    caption->setText(kCaptions[m]);
    toolbars->setCurrent(1);
    articleButtons->show();
    for(ORVFlatButton *b : {btnCheckTva, btnCheckCif, btnCheckIban, btnObservatii})
      b->show();
    updateArticleButtons();
  }
  else {
    // Suggestions are dropped in view mode. punctLucru is tested because it may be null.
    if(punctLucru) punctLucru->clearSuggestions();
    delegat->clearSuggestions();
    toolbars->setCurrent(0);
    articleButtons->hide();
    for(ORVFlatButton *b : {btnCheckTva, btnCheckCif, btnCheckIban, btnObservatii})
      b->hide();
    setViewButtons();
  }
  setFieldsEditable(editable);
  if(editable) {
    // The party hints are reloaded each time an editing mode is entered, and then the buyer name
    // takes the focus.
    loadPartyHints();
    beneficiar->textField()->selectAll();
    beneficiar->setFocus();
  }
  // Showing or hiding a child does not lay its parent out again by itself.
  toolbars->recalc();
  articleButtons->getParent()->recalc();
}

// After the base clears the fields, idInvoice is reset too, and setMode(mode) refreshes the record
// buttons.
void ORVGuiProforma::clearForm() {
  ORVGuiFacturaBase::clearForm();
  idInvoice = 0;
  setMode(mode);
}

void ORVGuiProforma::modelToForm(const ORVModelProforma& m) {
  // The list is emptied first, because the rows below are appended.
  articole->clear();
  idFactura = m.id;
  idInvoice = m.id_factura;
  // vatPayer is true when the proforma's own prest_atrf is non-blank after trimming.
  vatPayer = ORVString(m.prest_atrf).trim().length() > 0;
  serie->setSilent(m.serie);
  nr->setSilent(m.nr ? ORVString::formatted("%d", m.nr) : ORVString());
  // Unlike the receipt editor, the currency is copied even for a new proforma (id 0).
  if(valuta) {
    valuta->setCurrency(m.moneda);
    valuta->setRateCurrency(m.cv_moneda);
    valuta->setMultiplier(m.cv_multi);
    valuta->setRate(m.cv_xrate);
  }
  beneficiar->setName(m.benef_den);
  adresa->setSilent(m.benef_sediu);
  localitate->setSilent(m.benef_localitate);
  judet->setSilent(m.benef_judet);
  tara->setSilent(m.benef_tara);
  if(punctLucru) punctLucru->setSilent(m.benef_plucru);
  atrf->setSilent(ORVString(m.benef_atrf).trim());
  cif->setSilent(ORVString(m.benef_cui).trim());
  regcom->setSilent(m.benef_regcom);
  iban->setSilent(m.benef_cont);
  banca->setSilent(m.benef_banca);
  email->setSilent(m.benef_email);
  emailCc->setSilent(m.benef_email_cc);
  telefon->setSilent(m.benef_phone);
  delegat->setSilent(m.deleg_nume);
  ciSeria->setSilent(m.deleg_ci_seria);
  ciNr->setSilent(m.deleg_ci_nr);
  ciPol->setSilent(m.deleg_ci_pol);
  mijTrans->setSilent(m.deleg_mij_trans);
  mijTransNr->setSilent(m.deleg_mij_trans_nr);
  emisDe->setSilent(m.emis_de);
  totVal->setSilent(totalText(m.val));
  totTva->setSilent(totalText(m.tva));
  totPlata->setSilent(totalText(m.tot));
  observatii->setSilent(m.obs);
  beneficiar->setType(m.benef_tip);
  showCodeColumns(m.benef_tip);
  // Rows are separated by '\n' and columns by '\t', so "A\t2\nB\t1" gives two rows of two columns.
  // The guard keeps empty text from adding rows.
  if(m.produse.length() > 0) {
    for(const ORVString& line : m.produse.split('\n')) {
      ORVListIface::Item item;
      item.columns = line.split('\t');
      articole->append(item);
    }
  }
  // A saved proforma restores its stored date, time and dispatch date. A new one gets today and
  // now when autoData() is on, and cleared fields otherwise.
  if(m.id != 0) {
    data->setValue(m.data.text());
    expData->setValue(m.deleg_data.text());
    expOra->setValue(m.deleg_ora.text());
  }
  else if(autoData()) {
    data->setToday();
    expData->setToday();
    expOra->setNow();
  }
  else {
    data->clear();
    expData->clear();
    expOra->clear();
  }
  // Only view mode is reapplied, to refresh the record buttons for the new id.
  if(mode == ModeView) setMode(ModeView);
}

void ORVGuiProforma::formToModel(ORVModelProforma& m) const {
  m.id = idFactura;
  m.serie = serie->get();
  ORVString number = nr->get();
  number.trim();
  // The number is trimmed and must be numeric, e.g. " 12 " gives 12 and "12a" gives 0.
  m.nr = number.isNumber() ? number.toInt() : 0;
  m.data = data->getValue().text();
  currencyToModel(valuta, m);
  m.benef_den = beneficiar->getName();
  m.benef_tip = beneficiar->getType();
  m.benef_sediu = adresa->get();
  m.benef_localitate = localitate->get();
  m.benef_judet = judet->get();
  m.benef_tara = tara->get();
  if(punctLucru) m.benef_plucru = punctLucru->get();
  m.benef_atrf = ORVString(atrf->getText().text()).trim();
  m.benef_cui = cif->get().trim();
  m.benef_regcom = regcom->get();
  m.benef_cont = iban->get();
  m.benef_banca = banca->get();
  m.benef_email = email->get();
  m.benef_email_cc = emailCc->get();
  m.benef_phone = telefon->get();
  m.deleg_nume = delegat->get();
  m.deleg_ci_seria = ciSeria->get();
  m.deleg_ci_nr = ciNr->get();
  m.deleg_ci_pol = ciPol->get();
  m.deleg_mij_trans = mijTrans->get();
  m.deleg_mij_trans_nr = mijTransNr->get();
  m.deleg_data = expData->getValue().text();
  m.deleg_ora = expOra->getValue().text();
  m.emis_de = emisDe->get();
  // The totals are read back from the totals fields as shown, not recomputed from the articles.
  m.val = totalOf(totVal);
  m.tva = totalOf(totTva);
  m.tot = totalOf(totPlata);
  m.obs = observatii->get();
  // The articles are serialized back to the same tab/newline text that modelToForm splits.
  m.produse = articole->toText();
}

void ORVGuiProforma::beneficiarFromForm(ORVModelCacheBeneficiari& p) const {
  p.den.current = beneficiar->getName();
  p.tip.current = beneficiar->getType();
  p.sediu.current = adresa->get();
  p.localitate.current = localitate->get();
  p.judet.current = judet->get();
  p.tara.current = tara->get();
  if(punctLucru) p.plucru.current = punctLucru->get();
  p.atrf.current = ORVString(atrf->getText().text()).trim();
  p.cui.current = cif->get().trim();
  p.regcom.current = regcom->get();
  p.cont.current = iban->get();
  p.banca.current = banca->get();
  // The partner record takes the id of the delegate currently in cacheDelegat, which links the
  // buyer to that delegate on proformas.
  p.id_delegat_proforme.current = cacheDelegat.id;
}

void ORVGuiProforma::delegatFromForm(ORVModelCacheDelegati& d) const {
  d.nume.current = delegat->get();
  d.ci_seria.current = ciSeria->get();
  d.ci_nr.current = ciNr->get();
  d.ci_pol.current = ciPol->get();
  d.mij_trans.current = mijTrans->get();
  d.mij_trans_nr.current = mijTransNr->get();
}

void ORVGuiProforma::fillUsualDelegat(const ORVModelCacheBeneficiari& partner) {
  // A partner without a usual delegate on proformas keeps the delegate block as typed.
  int rc = cacheDelegat.loadById(partner.id_delegat_proforme.current);
  if(rc == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut aduce delegatul din cache:\n" + cacheDelegat.errorText);
    return;
  }
  if(rc != 0) return;
  // The delegate block takes the record's current values, whatever was typed before.
  delegat->setSilent(cacheDelegat.nume.current);
  ciSeria->setSilent(cacheDelegat.ci_seria.current);
  ciNr->setSilent(cacheDelegat.ci_nr.current);
  ciPol->setSilent(cacheDelegat.ci_pol.current);
  mijTrans->setSilent(cacheDelegat.mij_trans.current);
  mijTransNr->setSilent(cacheDelegat.mij_trans_nr.current);
}

// Each handler returns 1, so the message counts as handled.
long ORVGuiProforma::onCmdBeneficiar(FXObject *, FXSelector, void *) {
  fillBeneficiarByName(beneficiar->getName());
  return 1;
}

long ORVGuiProforma::onCmdCautaMF(FXObject *, FXSelector, void *) {
  onQueryMF();
  return 1;
}

long ORVGuiProforma::onCmdVerificaTva(FXObject *, FXSelector, void *) {
  onCheckTva();
  return 1;
}

long ORVGuiProforma::onCmdVerificaCif(FXObject *, FXSelector, void *) {
  onCheckCif();
  return 1;
}

// The look-up fills cacheDelegat, the same record whose id beneficiarFromForm saves with the
// partner.
long ORVGuiProforma::onCmdDelegat(FXObject *, FXSelector, void *) {
  fillDelegatByName(cacheDelegat);
  return 1;
}
