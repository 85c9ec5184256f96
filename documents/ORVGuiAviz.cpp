// The form, its modes and the copies between the form and a delivery note. The look-ups,
// checks and line commands are in ORVGuiAvizCommands.cpp. The editor asks its view for every
// decision that touches the database and follows the view's answer.
#include "documents/ORVGuiAviz.h"

#include "core/ORVDecimal.h"
#include "core/ORVException_old.h"
#include "db/ORVSettings.h"
#include "invoices/ORVGuiFacturaBase.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVTari.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelAviz.h"
#include "models/ORVModelPunctLucru.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVClockField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWidgetImages.h"
#include "widgets/ORVWidgetValuta.h"

#include <cstdlib>
#include <initializer_list>
#include <vector>

using namespace FX;

// Routes each editor command ID to its handler. Every ID used to build a buyer, delegate, check or
// line button needs both an enum value and an entry here.
FXDEFMAP(ORVGuiAviz)
ORVGuiAvizMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_BENEFICIAR, ORVGuiAviz::onCmdBeneficiar),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_QUERY_MF, ORVGuiAviz::onQueryMF),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_CHECK_TVA, ORVGuiAviz::onCheckTva),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_CHECK_CIF, ORVGuiAviz::onCheckCif),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_CHECK_IBAN, ORVGuiAviz::onCheckIban),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_DELEGAT, ORVGuiAviz::onCmdDelegat),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_ADD_ARTICOL, ORVGuiAviz::onCmdAddArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_CLONE_ARTICOL, ORVGuiAviz::onCmdCloneArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_MODIFY_ARTICOL, ORVGuiAviz::onCmdModifyArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_DELETE_ARTICOL, ORVGuiAviz::onCmdDeleteArticol),
};
FXIMPLEMENT(ORVGuiAviz, FXObject, ORVGuiAvizMap, ARRAYNUMBER(ORVGuiAvizMap))

namespace {

// Background of the fields the user cannot change, while kEditColor marks the editable ones, so
// the colour alone shows whether the form is being edited.
constexpr FXColor kViewColor = FXRGB(192, 255, 255);
constexpr FXColor kEditColor = FXRGB(255, 255, 255);
constexpr int kDefaultSplit = 180; // the article pane's height before any is saved
const char *const kSection = "ORVGuiAviz";
// Indexed by Mode, so entry 0 (ModeView) is never shown, because setMode sets the caption only
// while editing. For example, ModeClone (2) reads "Aviz nou (clonă)". The order must follow the
// Mode enum.
const char *const kCaptions[] = {"", "Aviz nou", "Aviz nou (clonă)", "Modificare aviz"};

void setLook(ORVTextField *field, bool editable) {
  field->setEditable(editable);
  field->setBackColor(editable ? kEditColor : kViewColor);
}

// This overload accepts null because punctLucru exists only with the work-point option. The
// text-field overload has no such check, so it must only get fields that create always builds.
void setLook(ORVAutoTextField *field, bool editable) {
  if(!field) return;
  field->setEditable(editable);
  field->setBackColor(editable ? kEditColor : kViewColor);
}

// FOX 1.6 does not lay a row out again when one of its children appears or goes.
void showIf(FXWindow *window, bool shown) {
  // Returning early when the state already matches skips the show or hide and the recalc on every
  // mode change.
  if(!window || window->shown() == shown) return;
  if(shown)
    window->show();
  else
    window->hide();
  window->recalc();
}

} // namespace

ORVGuiAviz::ORVGuiAviz() = default;
ORVGuiAviz::~ORVGuiAviz() = default;

void ORVGuiAviz::create(FXComposite *parent, FXObject *tgt, unsigned sel) {
  initIcons();
  pane = parent;
  target = tgt;
  message = sel;
  // Both options are read once, here. Whether the currency selector and the work-point field exist
  // is decided below from these copies, so later changes to the globals do not add or remove them.
  withValuta = g_valutaAvize != 0;
  withPlucru = g_benefPlucru != 0;
  // The optional fields exist only when their options are on as the panel is built.
  valuta = nullptr;
  punctLucru = nullptr;
  // Page 0 is the view toolbar and page 1 the edit toolbar, in the order createToolbars adds them.
  // setMode switches between them by these indices.
  toolbars = new FXSwitcher(pane, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  createToolbars();
  // Reversed: the article pane keeps its height when the panel is resized.
  splitter =
      new FXSplitter(pane, SPLITTER_VERTICAL | SPLITTER_REVERSED | SPLITTER_TRACKING | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  auto *upper =
      new FXVerticalFrame(splitter, FXuint(FRAME_SUNKEN) | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *scroll = new FXScrollWindow(upper, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  createForm(scroll);
  createArticles(splitter);
  // Split index 1 sizes the lower (article) pane. restoreLayout may later replace this default
  // with the saved size.
  splitter->setSplit(1, kDefaultSplit);
  // Starts in view mode with id 0, so every view button except New stays disabled until a note is
  // loaded.
  setMode(ModeView);
}

void ORVGuiAviz::createToolbars() {
  auto *viewBar = new ORVToolbar(toolbars);
  // Builds a button callback that sends `code` to the view and switches to `next` only when the
  // view accepts. A `next` of -1 keeps the current mode, as for print, cancel, delete and invoice.
  auto act = [this](int code, int next) { return [this, code, next](ORVToolButton *) { sendAction(code, next); }; };
  btnPrint = viewBar->addButton("Tipăreşte avizul curent", g_iconPrint, act(ActPrint, -1));
  btnNew = viewBar->addButton("Creează aviz nou", g_iconNew, act(ActNew, ModeNew));
  btnClone = viewBar->addButton("Clonează avizul curent", g_iconClone, act(ActClone, ModeClone));
  btnModify = viewBar->addButton("Modifică avizul curent", g_iconModify, act(ActModify, ModeModify));
  // Cancel and Activate send the same action. setMode shows only one of them, chosen by
  // showCancelled.
  btnCancel = viewBar->addButton("Marchează avizul curent ca fiind anulat", g_iconCancel, act(ActToggleCancel, -1));
  btnActivate = viewBar->addButton("Reactivează avizul curent", g_iconActivate, act(ActToggleCancel, -1));
  btnDelete = viewBar->addButton("Şterge avizul din baza de date", g_iconDelete, act(ActDelete, -1));
  viewBar->addSeparator(4);
  btnInvoice = viewBar->addButton("Emite factura pentru avizul curent", g_iconFactura, act(ActInvoice, -1));
  auto *editBar = new ORVToolbar(toolbars);
  // Save returns to view mode only if the view's handler replies nonzero. A refused save keeps the
  // edit open.
  btnSave = editBar->addButton("Salvează", g_iconSave, act(ActSave, ModeView));
  // Discard goes through abandonEdit, so the view can refuse it as well.
  btnDiscard = editBar->addButton("Renunţă", g_iconDiscard, [this](ORVToolButton *) { abandonEdit(); });
  caption = editBar->addCaption(kCaptions[ModeNew]);
}

void ORVGuiAviz::createForm(FXComposite *upper) {
  auto *form = new ORVForm(upper, 1, 1);
  form->setPadLeft(10);
  form->setPadTop(10);
  form->setPadBottom(10);
  form->setPadRight(0);
  form->addLabel("Serie");
  form->beginRow(0);
  serie = form->addTextField(10, false);
  form->addLabel("Nr.");
  nr = form->addTextField(10, false);
  form->addLabel("Data");
  data = form->addDateField();
  form->endRow();
  if(withValuta) {
    form->addLabel("Moneda");
    form->beginRow(0);
    valuta = form->addCurrencySelector();
    form->endRow();
  }
  form->addVSeparator(6);
  form->addVSeparator(6);
  createBuyerRows(form);
  form->addVSeparator(6);
  form->addVSeparator(6);
  createDelegateRows(form);
  form->addVSeparator(6);
  form->addVSeparator(6);
  form->addLabel("Emis de");
  form->beginRow(0);
  emisDe = form->addTextField(0, false);
  form->endRow();
  form->addVSeparator(6);
  form->addVSeparator(6);
  form->addLabel("Observaţii");
  form->beginRow(0);
  // The observations area sits in a packer fixed at 100 pixels high, so it does not stretch with
  // the scroll window.
  auto *box =
      new FXPacker(form->row, FXuint(FRAME_SUNKEN) | LAYOUT_FILL_X | LAYOUT_FIX_HEIGHT, 0, 0, 0, 100, 0, 0, 0, 0);
  observatii = new ORVTextArea(box, nullptr, 0, FXuint(TEXT_WORDWRAP) | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  // The look-up button is shown only while editing (see setMode), because a pick rewrites the
  // observations text.
  btnObservatii =
      form->addFlatButton("Caută în nomenclatorul de observaţii", g_imgLookup, [this] { pickObservatii(); });
  form->endRow();
}

void ORVGuiAviz::createBuyerRows(ORVForm *form) {
  form->addLabel("Cumpărător");
  form->beginRow(0);
  // Picking or confirming a buyer name sends ID_BENEFICIAR. That handler fills the rest of the
  // buyer block, and the delegate block, from the cache.
  beneficiar = form->addAutoTextField(0, this, ID_BENEFICIAR);
  btnQueryMF =
      form->addFormButton("Caută beneficiarul pe site-ul\nMinisterului Finanţelor", g_imgLookup, this, ID_QUERY_MF);
  // The static combo limits the type to the three listed values. A change shows or hides the CPV
  // and NC columns of the lines.
  tip = new ORVComboBox(form->row, 4, nullptr, 0, FXuint(COMBOBOX_STATIC) | FRAME_SUNKEN | FRAME_THICK);
  for(const char *t : {"", "B2B", "B2G"})
    tip->appendItem(t);
  tip->setNumVisible(3);
  tip->onChange = [this](const ORVString& picked) { showCodeColumns(picked); };
  form->endRow();
  form->addLabel("Adresă");
  form->beginRow(0);
  sediu = form->addTextField(0, false);
  form->endRow();
  form->addLabel("Localitate");
  form->beginRow(0);
  localitate = form->addTextField(20, false);
  form->addLabel("Județ");
  judet = form->addAutoTextField(20, nullptr, 0);
  judet->setSuggestions(ORVJudete::getMap());
  form->addLabel("Țară");
  tara = form->addAutoTextField(20, nullptr, 0);
  tara->setSuggestions(ORVTari::getMap());
  form->endRow();
  if(withPlucru) {
    form->addLabel("Punct de lucru");
    form->beginRow(0);
    punctLucru = form->addAutoTextField(45, nullptr, 0);
    form->endRow();
  }
  form->addLabel("Atribut fiscal");
  form->beginRow(0);
  // Unlike the type, the fiscal attribute can be typed freely, which is why formToModel and
  // beneficiarFromForm trim it.
  atrf = new ORVComboBox(form->row, 3, nullptr, 0, FXuint(COMBOBOX_NORMAL) | FRAME_SUNKEN | FRAME_THICK);
  atrf->appendItem("");
  atrf->appendItem("RO");
  atrf->setNumVisible(2);
  btnCheckTva = form->addFormButton("Verifică atributul fiscal", g_imgTick, this, ID_CHECK_TVA);
  form->addLabel("CIF/CNP");
  cui = form->addTextField(13, false);
  btnCheckCif = form->addFormButton("Verifică CIF/CNP", g_imgTick, this, ID_CHECK_CIF);
  form->addLabel("Nr. Reg. Com.");
  regcom = form->addTextField(18, false);
  form->endRow();
  form->addLabel("Cont");
  form->beginRow(0);
  cont = form->addTextField(0, false);
  btnCheckIban = form->addFormButton("Verifică IBAN", g_imgTick, this, ID_CHECK_IBAN);
  form->endRow();
  form->addLabel("Banca");
  form->beginRow(0);
  banca = form->addTextField(0, false);
  form->endRow();
}

void ORVGuiAviz::createDelegateRows(ORVForm *form) {
  form->addLabel("Delegat");
  form->beginRow(0);
  // Picking a delegate sends ID_DELEGAT, which fills the identity and transport fields below from
  // the delegate cache.
  delegat = form->addAutoTextField(0, this, ID_DELEGAT);
  form->endRow();
  form->addLabel("C.I./B.I.:");
  form->beginRow(0);
  form->addLabel("Seria");
  ciSeria = form->addTextField(3, false);
  form->addLabel("Nr.");
  ciNr = form->addTextField(10, false);
  form->addLabel("Pol.");
  ciPol = form->addTextField(20, false);
  form->endRow();
  form->addLabel("Mijloc trans.");
  form->beginRow(0);
  mijTrans = form->addTextField(30, false);
  form->addLabel("Nr.");
  mijTransNr = form->addTextField(12, false);
  form->endRow();
  form->addLabel("Expediat la:");
  form->beginRow(0);
  form->addLabel("Data");
  delegData = form->addDateField();
  form->addLabel("Ora");
  delegOra = form->addClockField();
  form->endRow();
}

void ORVGuiAviz::createArticles(FXComposite *lower) {
  auto *frame =
      new FXVerticalFrame(lower, FXuint(FRAME_SUNKEN) | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *body = new FXHorizontalFrame(frame, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  lineButtons = new FXVerticalFrame(body, LAYOUT_FILL_Y, 0, 0, 0, 0, 2, 2, 2, 2, 0, 2);
  btnAddArticol = new ORVFormButton(lineButtons, "Adaugă articol", g_iconNew, this, ID_ADD_ARTICOL);
  btnCloneArticol = new ORVFormButton(lineButtons, "Cloneaza articol", g_iconClone, this, ID_CLONE_ARTICOL);
  btnModifyArticol = new ORVFormButton(lineButtons, "Modifică articol", g_iconModify, this, ID_MODIFY_ARTICOL);
  btnDeleteArticol = new ORVFormButton(lineButtons, "Şterge articol", g_iconCancel, this, ID_DELETE_ARTICOL);
  auto *listBox = new FXPacker(body, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  articole = new ORVList(listBox, nullptr);
  // ColVal + 1 gives the nine column indices ColNr through ColVal.
  ORVGuiFacturaBase::setArticleColumns(*articole, ColVal + 1);
  articole->setRowNumbers(true);
  // Both code columns start hidden, which matches an empty buyer type. showCodeColumns reveals one
  // of them for B2B or B2G.
  articole->setColumnVisible(ColCpv, false, false);
  articole->setColumnVisible(ColNc, false, true);
  // The list's own Delete key would remove the row without the question.
  articole->onDelete = [this](ORVListIface::Item&, bool) {
    if(mode != ModeView) onCmdDeleteArticol(nullptr, 0, nullptr);
    return false;
  };
  // Activating a row opens it in the line dialog, but only while editing.
  articole->onActivate = [this](ORVListIface::Item&) {
    if(mode != ModeView) onCmdModifyArticol(nullptr, 0, nullptr);
  };
  auto *status = new FXHorizontalFrame(frame, FXuint(FRAME_RAISED) | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 2, 2);
  new FXLabel(status, "  Valoare:", nullptr, LAYOUT_CENTER_Y);
  // The read-only total is written only by recalculate, modelToForm and clearForm. formToModel
  // reads it back as the note's value.
  valoare = new ORVTextField(status, 12, nullptr, 0, TEXTFIELD_NORMAL | TEXTFIELD_READONLY);
  setLook(valoare, false);
}

void ORVGuiAviz::sendAction(int code, int nextMode) {
  if(!target) return;
  // The action code travels as the message data, cast to a pointer. The handler's return value is
  // the view's accept or refuse answer.
  long reply = target->handle(this, FXSEL(SEL_COMMAND, message), reinterpret_cast<void *>(static_cast<intptr_t>(code)));
  // A zero reply, or a missing target, leaves the mode unchanged.
  if(reply && nextMode >= 0) setMode(nextMode);
}

void ORVGuiAviz::abandonEdit() {
  sendAction(ActDiscard, ModeView);
}

void ORVGuiAviz::setMode(int newMode) {
  mode = newMode;
  // Exactly one of Cancel and Activate is visible, chosen from showCancelled at the time of the
  // call. A later change of that flag takes effect only at the next setMode.
  showIf(btnCancel, !showCancelled);
  showIf(btnActivate, showCancelled);
  const bool editing = mode != ModeView;
  articole->setReadOnly(!editing);
  if(!editing) {
    beneficiar->clearSuggestions();
    delegat->clearSuggestions();
    toolbars->setCurrent(0);
    for(ORVToolButton *b : {btnPrint, btnClone, btnModify, btnCancel, btnActivate, btnDelete, btnInvoice})
      ORVToolButton::setEnabled(b, id != 0);
    ORVToolButton::setEnabled(btnNew, true);
  }
  else {
    caption->setText(kCaptions[mode]);
    toolbars->setCurrent(1);
  }
  // A new or cloned note is numbered from the parameters; only a modify retypes them.
  setLook(serie, mode == ModeModify);
  setLook(nr, mode == ModeModify);
  tip->setReadOnly(!editing);
  // In view mode the line and buyer-check buttons are hidden, not merely disabled. showIf
  // recalculates the layout of their rows.
  for(FXWindow *b :
      std::initializer_list<FXWindow *>{btnAddArticol, btnCloneArticol, btnModifyArticol, btnDeleteArticol, btnQueryMF,
                                        btnCheckTva, btnCheckCif, btnCheckIban})
    showIf(b, editing);
  showIf(btnObservatii->button(), editing);
  setEditable(editing);
  // Hints are reloaded on every entry into an edit mode, so buyers and delegates saved since the
  // last edit are offered. View mode cleared them above.
  if(editing) {
    updateArticleButtons();
    loadHints();
    beneficiar->textField->selectAll();
    beneficiar->textField->setFocus();
  }
  if(pane) pane->recalc();
}

// punctLucru may be null and goes through the auto-field overload, which checks for it. valuta is
// checked separately below.
void ORVGuiAviz::setEditable(bool editable) {
  for(ORVTextField *f :
      {sediu, localitate, cui, regcom, cont, banca, ciSeria, ciNr, ciPol, mijTrans, mijTransNr, emisDe})
    setLook(f, editable);
  for(ORVAutoTextField *f : {beneficiar, judet, tara, punctLucru, delegat})
    setLook(f, editable);
  data->setEditable(editable);
  delegData->setEditable(editable);
  delegOra->setEditable(editable);
  observatii->setEditable(editable);
  observatii->setBackColor(editable ? kEditColor : kViewColor);
  atrf->setReadOnly(!editable);
  if(valuta) valuta->setReadOnly(!editable);
}

void ORVGuiAviz::loadHints() {
  std::map<ORVString, ORVString> hints;
  // getHints returns 0 on success. On failure the error is shown and editing goes on without buyer
  // completion.
  if(cacheBeneficiar.getHints(hints) != 0)
    ns_ORVMessageBox::error(nullptr, "Eroare",
                            "Nu s-a putut încărca lista de beneficiari din cache.\n" + cacheBeneficiar.errorText);
  else
    beneficiar->setSuggestions(hints);
  if(punctLucru) {
    // A failure here is only reported, and editing continues without work-point suggestions.
    try {
      punctLucru->setSuggestions(ORVModelPunctLucru::getHints(0));
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::error(nullptr, "Eroare",
                              "Nu s-a putut încărca lista de puncte de lucru.\n\nContext: " + e.where +
                                  "\nEroare: " + e.message);
    }
  }
  // The same map is reused for the delegates, so it is emptied first. Otherwise buyer names would
  // be offered as delegate suggestions.
  hints.clear();
  if(cacheDelegat.getHints(hints) != 0)
    ns_ORVMessageBox::error(nullptr, "Eroare",
                            "Nu s-a putut încărca lista de delegaţi din cache.\n" + cacheDelegat.errorText);
  else
    delegat->setSuggestions(hints);
}

void ORVGuiAviz::showCodeColumns(const ORVString& type) {
  // At most one code column is shown. "B2G" shows CPV, "B2B" shows NC, and any other type,
  // including empty, hides both.
  articole->setColumnVisible(ColCpv, type == "B2G", false);
  articole->setColumnVisible(ColNc, type == "B2B", true);
}

void ORVGuiAviz::clearForm() {
  // Id 0 disables the note-level view buttons once setMode runs again at the end.
  id = 0;
  // setSilent fills the fields without notifying, so clearing them does not start the buyer or
  // delegate look-ups.
  for(ORVTextField *f : {serie, nr, sediu, localitate, cui, regcom, cont, banca, ciSeria, ciNr, ciPol, mijTrans,
                         mijTransNr, emisDe, valoare})
    f->setSilent("");
  for(ORVAutoTextField *f : {beneficiar, judet, tara, punctLucru, delegat})
    if(f) f->setSilent("");
  tip->setSilent("");
  showCodeColumns("");
  atrf->setSilent("");
  data->setSilent("");
  delegData->setSilent("");
  delegOra->setSilent("");
  observatii->setSilent("");
  articole->clear();
  if(valuta) valuta->clear();
  // Reapplies the current mode. Button states then follow id 0, and while editing the hints and
  // focus are set again.
  setMode(mode);
}

void ORVGuiAviz::modelToForm(const ORVModelAviz& m) {
  // The lines are replaced, not merged with those already shown.
  articole->clear();
  id = m.id;
  serie->setSilent(m.serie);
  // A number of 0 shows as an empty field. formToModel reads an empty field back as 0 through
  // atoi.
  nr->setSilent(m.nr ? ORVString::formatted("%d", m.nr) : ORVString());
  if(valuta) {
    valuta->setCurrency(m.moneda);
    valuta->setRateCurrency(m.cv_moneda);
    valuta->setMultiplier(m.cv_multi);
    valuta->setRate(m.cv_xrate);
  }
  beneficiar->setSilent(m.benef_den);
  tip->setSilent(m.benef_tip);
  showCodeColumns(m.benef_tip);
  sediu->setSilent(m.benef_sediu);
  localitate->setSilent(m.benef_localitate);
  judet->setSilent(m.benef_judet);
  tara->setSilent(m.benef_tara);
  if(punctLucru) punctLucru->setSilent(m.benef_plucru);
  atrf->setSilent(m.benef_atrf);
  cui->setSilent(m.benef_cui);
  regcom->setSilent(m.benef_regcom);
  cont->setSilent(m.benef_cont);
  banca->setSilent(m.benef_banca);
  delegat->setSilent(m.deleg_nume);
  ciSeria->setSilent(m.deleg_ci_seria);
  ciNr->setSilent(m.deleg_ci_nr);
  ciPol->setSilent(m.deleg_ci_pol);
  mijTrans->setSilent(m.deleg_mij_trans);
  mijTransNr->setSilent(m.deleg_mij_trans_nr);
  emisDe->setSilent(m.emis_de);
  observatii->setSilent(m.obs);
  // Money is printed through ORVDecimal, never printf rounding of a binary double.
  valoare->setSilent(m.val != 0 ? ORVDecimal(m.val).toString(2) : ORVString());
  // produse holds one note line per text line, with tab-separated columns; for example, "a\tb"
  // gives a row of two columns. Empty lines, such as the one after a trailing newline, are
  // skipped.
  for(const ORVString& line : m.produse.split('\n')) {
    if(line.length() == 0) continue;
    ORVListIface::Item item;
    for(const ORVString& field : line.split('\t'))
      item.columns.push_back(field);
    articole->addRow(item, false);
  }
  // A stored note keeps its own dates. A new note (id 0) gets fresh ones or none.
  if(id != 0) {
    data->setSilent(m.data);
    delegData->setSilent(m.deleg_data);
    delegOra->setSilent(m.deleg_ora);
  }
  else {
    // The computer's own clock, as the date and clock fields' own buttons read it.
    if(ORVSettings::readFlag("ParamAvizDlg", "auto_data", true)) {
      data->setToday();
      delegData->setToday();
      delegOra->setNow();
    }
    else {
      data->setSilent("");
      delegData->setSilent("");
      delegOra->setSilent("");
    }
  }
  // Applies only in view mode, so the view buttons follow the new id. While editing, the mode and
  // toolbar are left alone.
  if(mode == ModeView) setMode(ModeView);
}

void ORVGuiAviz::formToModel(ORVModelAviz& m) const {
  m.id = id;
  m.serie = serie->get();
  // atoi gives 0 for an empty or non-numeric number.
  m.nr = atoi(nr->get().text());
  m.data = data->get();
  currencyToModel(valuta, m);
  m.benef_den = beneficiar->get();
  m.benef_tip = tip->get();
  m.benef_sediu = sediu->get();
  m.benef_localitate = localitate->get();
  m.benef_judet = judet->get();
  m.benef_tara = tara->get();
  if(punctLucru) m.benef_plucru = punctLucru->get();
  // Trimming keeps stray spaces around the fiscal attribute or the CIF/CNP out of the stored note.
  m.benef_atrf = ORVString(atrf->get()).trim();
  m.benef_cui = ORVString(cui->get()).trim();
  m.benef_regcom = regcom->get();
  m.benef_cont = cont->get();
  m.benef_banca = banca->get();
  m.deleg_nume = delegat->get();
  m.deleg_ci_seria = ciSeria->get();
  m.deleg_ci_nr = ciNr->get();
  m.deleg_ci_pol = ciPol->get();
  m.deleg_mij_trans = mijTrans->get();
  m.deleg_mij_trans_nr = mijTransNr->get();
  m.deleg_data = delegData->get();
  m.deleg_ora = delegOra->get();
  m.emis_de = emisDe->get();
  m.obs = observatii->get();
  // The total is read back from its displayed text, so it holds the two-decimal value that
  // recalculate shows. An empty field gives 0.
  m.val = strtod(valoare->get().text(), nullptr);
  m.produse = articole->toText();
}

void ORVGuiAviz::restoreLayout() {
  const ORVString size = ORVSettings::read(kSection, "SzSplitter", "");
  // A missing or empty setting falls back to kDefaultSplit (180).
  splitter->setSplit(1, size.length() ? size.toInt() : kDefaultSplit);
  articole->restoreColumnWidths(ORVSettings::read(kSection, "SzProdlist", ""));
}

void ORVGuiAviz::saveLayout() {
  ORVSettings::write(kSection, "SzSplitter", ORVString::formatted("%d", splitter->getSplit(1)));
  // The column widths are stored as the list's own text and handed back unchanged to
  // restoreColumnWidths.
  ORVSettings::write(kSection, "SzProdlist", articole->saveColumnWidths());
}

void ORVGuiAviz::beneficiarFromForm(ORVModelCacheBeneficiari& r) const {
  // Only the current values are set here. The loaded values stay as the cache last read them.
  r.den.current = beneficiar->get();
  r.sediu.current = sediu->get();
  r.localitate.current = localitate->get();
  r.judet.current = judet->get();
  r.tara.current = tara->get();
  if(punctLucru) r.plucru.current = punctLucru->get();
  r.atrf.current = ORVString(atrf->get()).trim();
  r.cui.current = ORVString(cui->get()).trim();
  r.regcom.current = regcom->get();
  r.cont.current = cont->get();
  r.banca.current = banca->get();
  r.tip.current = tip->get();
  // The buyer is linked to whatever delegate record cacheDelegat holds at the call, loaded by
  // onCmdBeneficiar or onCmdDelegat. It is not linked to the delegate name typed in the field.
  r.id_delegat_avize.current = cacheDelegat.id;
}

void ORVGuiAviz::delegatFromForm(ORVModelCacheDelegati& d) const {
  // The delegate's date and time are left out of the record. Only formToModel writes them, into
  // the note.
  d.nume.current = delegat->get();
  d.ci_seria.current = ciSeria->get();
  d.ci_nr.current = ciNr->get();
  d.ci_pol.current = ciPol->get();
  d.mij_trans.current = mijTrans->get();
  d.mij_trans_nr.current = mijTransNr->get();
}
