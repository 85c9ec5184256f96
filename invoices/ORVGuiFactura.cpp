/*
 * Builds and drives the invoice editor: a switcher holding the view and edit toolbars, a scrolled
 * form with the invoice, buyer and delegate fields and optional reference and delivery tabs, and
 * the article list with its totals strip, split vertically. create() must run first. It copies
 * global option flags into with* members once, and those decide which optional widgets exist;
 * later code checks a flag or a null pointer before touching one. Buttons report actions to the
 * owner as SEL_COMMAND with the action code in the data pointer, and the mode changes only when
 * the owner accepts. modelToForm() and formToModel() move an ORVModelFactura into and out of the
 * widgets, and setMode() sets what is editable and visible.
 */
#include "invoices/ORVGuiFactura.h"

#include "core/ORVDecimal.h"
#include "core/ORVException_old.h"
#include "core/ORVFixed.h"
#include "core/ORVJudeteIso.h"
#include "db/ORVOptiuni.h"
#include "db/ORVSettings.h"
#include "invoices/ORVArticlesToolbar.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVTari.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelFactura.h"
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
#include "widgets/ORVWidgetBenefDen.h"
#include "widgets/ORVWidgetImages.h"
#include "widgets/ORVWidgetValuta.h"

#include <cstdint>

using namespace FX;

// The date field, when it is given this as target, and the term spinner both send ID_SCADENTA, so
// either change recomputes the due date; the delegate field sends ID_DELEGAT.
FXDEFMAP(ORVGuiFactura)
ORVGuiFacturaMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVGuiFactura::ID_SCADENTA, ORVGuiFactura::recomputeScadenta),
    FXMAPFUNC(SEL_COMMAND, ORVGuiFactura::ID_DELEGAT, ORVGuiFactura::onCmdDelegat),
};
FXIMPLEMENT(ORVGuiFactura, FXObject, ORVGuiFacturaMap, ARRAYNUMBER(ORVGuiFacturaMap))

namespace {

constexpr FXuint kFill = LAYOUT_FILL_X;

// The invoice's reference columns, in the order of the form's reference fields.
ORVString ORVModelFactura::*const kReferinteColumns[11] = {
    &ORVModelFactura::buyer_reference,
    &ORVModelFactura::project_reference,
    &ORVModelFactura::contract_reference,
    &ORVModelFactura::order_reference,
    &ORVModelFactura::sales_order_id,
    &ORVModelFactura::receipt_document_reference,
    &ORVModelFactura::despatch_document_reference,
    &ORVModelFactura::originator_document_reference,
    &ORVModelFactura::accounting_cost,
    &ORVModelFactura::invoice_document_reference_id,
    &ORVModelFactura::invoice_document_reference_date,
};


// Packs an int code into the void* user data carried by combo items and FOX messages; codeOf()
// undoes it through intptr_t, so 380 goes in and 380 comes back.
void *dataOf(int code) {
  return reinterpret_cast<void *>(static_cast<intptr_t>(code));
}
int codeOf(void *data) {
  return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// Selects the item whose data is `code`; a stored code no item has becomes an item of its
// own, so that a modify writes back what was stored.
void selectCode(ORVComboBox *combo, int code) {
  int index = combo->findItemByData(dataOf(code), -1, SEARCH_FORWARD);
  // For example, a stored code 999 that no item has becomes an item labelled "999" with data 999.
  if(index < 0) index = combo->appendItem(ORVString::formatted("%d", code), dataOf(code));
  combo->setCurrentItem(index, false);
  // The drop-down shows up to 20 rows, so an appended code lengthens it only until that limit.
  combo->setNumVisible(FXMIN(combo->getNumItems(), 20));
}

// A total as typed: thousands separators dropped.
ORVDecimal totalOf(const ORVTextField *field) {
  ORVString t = field->get();
  // Every comma is removed before parsing, so "1,234.50" is read as 1234.50.
  t.removeChars(",");
  ORVDecimal d(t);
  // Empty or unreadable text counts as 0, so a bad total never stops the caller.
  if(!d.valid) d = ORVDecimal(0);
  return d;
}

ORVString totalText(double amount) {
  // Shows an amount at two decimals, in a form that totalOf() parses back.
  return ORVDecimal(amount).toString(2, false, true, true);
}

} // namespace

ORVGuiFactura::ORVGuiFactura() {
  sectionName = "ORVGuiFactura";
}

ORVGuiFactura::~ORVGuiFactura() = default;

// The order matters: the with* flags are copied before any createX() reads them; the view bar is
// built before the edit bar so they are children 0 and 1 of the switcher, as setMode() expects;
// the splitter exists before the articles toolbar, which receives it; setMode(ModeView) comes last
// because it touches widgets from every part.
void ORVGuiFactura::create(FXComposite *listPane, FXComposite *pane, FXObject *tgt, FXSelector sel) {
  editorPane = pane;
  target = tgt;
  message = sel;
  // Read once here, so later changes to these globals do not change this editor's layout.
  withTrackPlati = g_trackPlati != 0;
  withValuta = g_valutaFacturi != 0;
  withPlucru = g_benefPlucru != 0;
  withReferinte = g_referinte;
  withLivrare = g_benefInfoLivrare;
  initIcons();
  toolbars = new FXSwitcher(pane, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  createViewToolbar();
  createEditToolbar();
  splitter =
      new FXSplitter(pane, SPLITTER_VERTICAL | SPLITTER_REVERSED | SPLITTER_TRACKING | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  createForm(splitter);
  createArticles(splitter);
  createArticlesToolbar(listPane);
  setMode(ModeView);
}

void ORVGuiFactura::createViewToolbar() {
  viewBar = new ORVToolbar(toolbars);
  // Builds a button callback that sends `code` and switches to mode `next` only if the owner
  // accepts; -1 keeps the current mode. For example, act(ActClone, ModeClone) enters clone mode
  // only after the owner has accepted the clone.
  auto act = [this](int code, int next) { return [this, code, next](ORVToolButton *) { sendAction(code, next); }; };
  btnPrint = viewBar->addButton("Tipăreşte factura curentă", g_iconPrint, act(ActPrint, -1));
  btnNew = viewBar->addButton("Creează factură nouă", g_iconNew, act(ActNew, -1));
  btnClone = viewBar->addButton("Clonează factura curentă", g_iconClone, act(ActClone, ModeClone));
  btnStorno = viewBar->addButton("Stornează factura curentă", g_iconStorno, act(ActStorno, ModeStorno));
  btnModify = viewBar->addButton("Modifică factura curentă", g_iconModify, act(ActModify, ModeModify));
  // The cancel and activate buttons send the same ActToggleCancel; setMode() shows only the one
  // that fits showingCancelled.
  btnCancel = viewBar->addButton("Marchează factura curentă ca anulată", g_iconCancel, act(ActToggleCancel, -1));
  btnActivate = viewBar->addButton("Activează factura curentă", g_iconActivate, act(ActToggleCancel, -1));
  btnDelete = viewBar->addButton("Şterge complet factura curentă", g_iconDelete, act(ActDelete, -1));
  // btnPaid exists only with payment tracking, so setViewButtons() checks it for null.
  if(withTrackPlati) {
    viewBar->addSeparator(0);
    btnPaid = viewBar->addButton("Marchează factura curentă ca achitată", g_iconPaid, act(ActPaid, -1));
  }
  // E-mail and UBL export are handled here rather than through sendAction(), so they never change
  // the mode.
  btnEmail =
      viewBar->addButton("Trimite factura curentă prin e-mail", g_iconEmail, [this](ORVToolButton *) { sendEmail(); });
  viewBar->addSeparator(0);
  btnUbl =
      viewBar->addButton("Generează fișier XML (format UBL)", g_iconUbl, [this](ORVToolButton *) { exportEFactura(); });
  btnUpload = viewBar->addButton("Transmite eFactura către ANAF", g_iconEFactura, act(ActEFactura, -1));
  // Read-only; showIndexEFactura() fills it.
  indexEFactura = viewBar->addTextField("Index eFactura", 15);
  indexEFactura->setEditable(false);
}

void ORVGuiFactura::createEditToolbar() {
  editBar = new ORVToolbar(toolbars);
  // Save returns to view mode only when the owner accepts; a rejected save leaves the editor in
  // edit mode.
  editBar->addButton("Salvează", g_iconSave, [this](ORVToolButton *) { sendAction(ActSave, ModeView); });
  editBar->addButton("Renunţă", g_iconDiscard, [this](ORVToolButton *) { discard(); });
  caption = editBar->addCaption("Factură nouă");
  // emiteChitanta() reads this check box; setMode() decides whether it is shown and checked.
  chkChitanta = editBar->addCheckButton("Emite şi chitanţă");
  editBar->addSeparator(10);
  editBar->addButton("Import date factură (SIUI sau eFactura)", g_iconImport,
                     [this](ORVToolButton *) { importFactura(); });
}

void ORVGuiFactura::createForm(FXComposite *pane) {
  auto *sunken = new FXPacker(pane, FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *scroll = new FXScrollWindow(sunken, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  auto *box = new FXVerticalFrame(scroll, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4);
  auto *grid = new FXMatrix(box, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);

  label(grid, "Tip factură");
  // Each item's data is its numeric document type code; formToModel() falls back to 380 when no
  // item is current.
  tipFactura = new ORVComboBox(row(grid), 40, nullptr, 0, COMBOBOX_STATIC | FRAME_SUNKEN | FRAME_THICK);
  tipFactura->appendItem("380 - Factură", dataOf(380));
  tipFactura->appendItem("384 - Factură corectată", dataOf(384));
  tipFactura->appendItem("389 - Autofactură", dataOf(389));
  tipFactura->appendItem("751 - Factură - informații în scopuri contabile", dataOf(751));
  tipFactura->setNumVisible(4);

  // The payment instrument combo exists only when this option is on; otherwise instrPlata stays
  // null, and every later use checks for it.
  if(loadEFacturaOptions().activeaza_selectie_instrument_plata) {
    label(grid, "Instr. plată");
    instrPlata = new ORVComboBox(row(grid), 30, nullptr, 0, COMBOBOX_STATIC | FRAME_SUNKEN | FRAME_THICK);
    fillInstrumentePlata();
  }

  label(grid, "Serie");
  FXHorizontalFrame *r = row(grid);
  serie = text(r, 10);
  label(r, "Nr.");
  nr = text(r, 12);
  label(r, "Data");
  // Only with payment tracking is this editor the date field's target, so only then does a date
  // change recompute the due date.
  data = new ORVDateField(r, withTrackPlati ? this : nullptr, ID_SCADENTA);

  if(withTrackPlati) {
    label(grid, "Termen\tTermen de plată, de la data facturării");
    r = row(grid);
    // The term appears as read-only text in view mode and as a spinner, limited to 0 to 999 days,
    // in edit mode; setMode() swaps the two.
    termen = text(r, 4);
    termen->setEditable(false);
    termenSpin = new FXSpinner(r, 4, this, ID_SCADENTA, SPIN_NORMAL | FRAME_SUNKEN | FRAME_THICK);
    termenSpin->setRange(0, 999);
    termenSpin->hide();
    label(r, "zile     Data scadentă:");
    scadenta = new ORVDateField(r);
    scadenta->setEditable(false);
  }
  if(withValuta) {
    label(grid, "Moneda");
    valuta = new ORVWidgetValuta(row(grid));
  }
  separatorRow(grid);
  PartyRows partyRows;
  partyRows.delegatTarget = this;
  partyRows.delegatMessage = ID_DELEGAT;
  createBuyerRows(grid, partyRows);
  separatorRow(grid);
  createDelegateRows(grid, partyRows);
  separatorRow(grid);
  label(grid, "Emis de");
  emisDe = text(row(grid), 45, true);
  separatorRow(grid);
  label(grid, "Observaţii");
  r = row(grid);
  // The observations box has a fixed height of 100 pixels, while its width follows the row.
  auto *obsFrame = new FXPacker(r, FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FIX_HEIGHT, 0, 0, 0, 100, 0, 0, 0, 0);
  observatii = new ORVTextArea(obsFrame, nullptr, 0, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  btnObservatii =
      new ORVFlatButton(r, "Caută în nomenclatorul de observaţii", g_imgLookup, [this] { pickObservatii(); });
  // The tab book is created only when references or delivery information are enabled.
  if(withReferinte || withLivrare) createTabs(box);
}

void ORVGuiFactura::createTabs(FXComposite *parent) {
  auto *tabs = new FXTabBook(parent, nullptr, 0, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  if(withReferinte) {
    new FXTabItem(tabs, "Referințe factură");
    auto *page = new FXVerticalFrame(tabs, FRAME_RAISED | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    // Five columns: label, field, a 20-pixel spacer after each even index, then label and field.
    // So i=0 and i=1 fill one row, and i=8 ends alone in the last row.
    auto *grid = new FXMatrix(page, 5, MATRIX_BY_COLUMNS | LAYOUT_FILL_X);
    const char *labels[9] = {"cumpărător (BT-10)",
                             "proiect (BT-11)",
                             "contract (BT-12)",
                             "comandă (BT-13)",
                             "dispoziţie de vânzare (BT-14)",
                             "aviz de recepție (BT-15)",
                             "aviz de expediție (BT-16)",
                             "cerere ofertă (BT-17)",
                             "contabilă a cumpărătorului (BT-19)"};
    // Fields 0 to 8 hold BT-10 to BT-19 and 9 and 10 hold BT-25 and BT-26, which is the order of
    // kReferinteColumns that the model copies rely on.
    for(int i = 0; i < 9; ++i) {
      label(grid, labels[i]);
      referinte[i] = text(grid, 15);
      if(i % 2 == 0) new FXFrame(grid, LAYOUT_FIX_WIDTH, 0, 0, 20, 0);
    }
    FXHorizontalFrame *r = row(page);
    label(r, "factură anterioară (BT-25)");
    referinte[9] = text(r, 15);
    label(r, "  data (BT-26)");
    referinte[10] = text(r, 10);
  }
  // The delivery page needs the tab book, so it can only be built from here.
  if(withLivrare) createLivrare(tabs);
}

void ORVGuiFactura::createLivrare(FXTabBook *tabs) {
  new FXTabItem(tabs, "Informații livrare");
  auto *page = new FXVerticalFrame(tabs, FRAME_RAISED | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  // setFieldsEditable() switches this form through its parent page and checks livrare for null,
  // which it is when delivery information is off.
  livrare = new ORVForm(page, 0, LAYOUT_FILL_X);
  livrare->beginRow(0);
  livrare->addLabel("Destinatar\tBT-70\nNumele sau denumirea destinatarului.");
  livrareDest = livrare->addTextField(30, false);
  livrare->addHSeparator(20);
  livrare->addLabel("Dată livrare\tBT-72");
  livrareData = livrare->addDateField();
  livrare->endRow();
  livrare->beginRow(0);
  livrare->addLabel("Adresă\tBT-75");
  livrareAdresa = livrare->addTextField(0, false);
  livrare->addHSeparator(20);
  livrare->addLabel("Cod poștal\tBT-78");
  livrareCod = livrare->addTextField(10, false);
  livrare->endRow();
  livrare->beginRow(0);
  livrare->addLabel("Localitate\tBT-77");
  livrareLoc = livrare->addAutoTextField(20, nullptr, 0);
  // The only city suggestion is București; the county label's tip says that for București the
  // sector goes into the county field.
  livrareLoc->setSuggestions(std::vector<ORVString>{"București"});
  livrare->addHSeparator(20);
  livrare->addLabel("Județ/Regiune\tBT-79\nÎn cazul în care localitatea este București, aici se completează sectorul.");
  livrareJud = livrare->addAutoTextField(20, nullptr, 0);
  livrareJud->setSuggestions(names(ORVJudete::getMap()));
  livrare->addHSeparator(20);
  livrare->addLabel("Țară\tBT-80");
  livrareTara = livrare->addAutoTextField(20, nullptr, 0);
  livrareTara->setSuggestions(names(ORVTari::getMap()));
  livrare->endRow();
  livrare->beginRow(0);
  livrare->addLabel("ID locație\tBT-71\nIdentificator unic al locației de livrare.");
  livrareId = livrare->addTextField(20, false);
  livrare->endRow();
}

void ORVGuiFactura::createArticles(FXComposite *pane) {
  auto *frame = new FXVerticalFrame(pane, FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *listBox = new FXPacker(frame, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  createArticleList(listBox);
  // removeArticol takes the row out itself, so the list must not remove it a second time.
  articole->onDelete = [this](ORVListIface::Item&, bool ask) {
    removeArticol(ask);
    // Answering false keeps the list from removing the row that removeArticol() has already taken
    // out.
    return false;
  };
  totalsStrip = new FXHorizontalFrame(frame, FRAME_RAISED | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4);
  label(totalsStrip, "Total factură:");
  label(totalsStrip, "  Valoare:");
  totVal = text(totalsStrip, 12);
  label(totalsStrip, "  TVA:");
  totTva = text(totalsStrip, 10);
  label(totalsStrip, "  De plată:");
  totPlata = text(totalsStrip, 12);
  new FXVerticalSeparator(totalsStrip, SEPARATOR_GROOVE | LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10);
  totPlataInfo = text(totalsStrip, 10, true);
  // totPlataInfo stays read-only for good, because setTotalsEditable() covers only the other three
  // totals.
  for(ORVTextField *f : {totVal, totTva, totPlata, totPlataInfo})
    f->setEditable(false);
  setTotalsEditable(false);
  totPlataInfo->setBackColor(totalsStrip->getBackColor());
  // Typing in the value or VAT total refills the total to pay; totPlata itself has no handler.
  totVal->onChange = [this](const ORVString&) { totalsEdited(); };
  totTva->onChange = [this](const ORVString&) { totalsEdited(); };
}

void ORVGuiFactura::createArticlesToolbar(FXComposite *listPane) {
  articlesToolbar = new ORVArticlesToolbar(listPane, splitter);
  // Clone, modify and remove are enabled only while a row is current (current() >= 0).
  auto whenCurrent = [this](ORVToolButton *b) { ORVToolButton::setEnabled(b, articole->current() >= 0); };
  articlesToolbar->addButton("Adaugă produs", g_iconAddProduct, [this](ORVToolButton *) { addProdus(); });
  articlesToolbar->addButton("Adaugă pachet de produse", g_iconAddPackage, [this](ORVToolButton *) { addPachet(); });
  articlesToolbar->addButton("Clonează produsul curent", g_iconClone, [this](ORVToolButton *) { cloneArticol(); })
      ->onUpdate = whenCurrent;
  articlesToolbar->addButton("Adaugă procent (discount sau penalizare)", g_iconAddPercent,
                             [this](ORVToolButton *) { addProcent(); });
  articlesToolbar->addButton("Modifică produsul", g_iconModify, [this](ORVToolButton *) { modifyArticol(); })
      ->onUpdate = whenCurrent;
  articlesToolbar->addButton("Elimină produsul", g_iconCancel, [this](ORVToolButton *) { removeArticol(true); })
      ->onUpdate = whenCurrent;
  articlesToolbar->addSeparator();
  ORVToolButton *up =
      articlesToolbar->addButton("Mută produsul o poziție mai sus", g_iconMoveUp, [this](ORVToolButton *) {
        articole->moveUp();
        recalculate();
      });
  // Up is disabled on the first row. Down is disabled on the last: with 5 rows and current 4, 4 <
  // 4 is false.
  up->onUpdate = [this](ORVToolButton *b) { ORVToolButton::setEnabled(b, articole->current() > 0); };
  ORVToolButton *down =
      articlesToolbar->addButton("Mută produsul o poziție mai jos", g_iconMoveDown, [this](ORVToolButton *) {
        articole->moveDown();
        recalculate();
      });
  down->onUpdate = [this](ORVToolButton *b) {
    int current = articole->current();
    ORVToolButton::setEnabled(b, current >= 0 && current < articole->count() - 1);
  };
  // The articles toolbar stays hidden until setMode() enters an edit mode.
  articlesToolbar->hide();
}

void ORVGuiFactura::totalsEdited() {
  ORVDecimal sum;
  // Adds the two totals, each parsed as totalOf() does (commas dropped, unreadable as 0), and
  // shows the sum at two decimals; "1,000.00" and "190.00" give 1190.00.
  sum.setScaled(totalOf(totVal).value + totalOf(totTva).value, 8);
  totPlata->setSilent(sum.toString(2));
}

void ORVGuiFactura::sendAction(int code, int modeOnAccept) {
  // Without a target nothing is sent and the mode stays as it is.
  if(!target) return;
  // The owner gets SEL_COMMAND with this editor's message id and the action code in the data
  // pointer; a nonzero answer counts as accepted.
  long accepted = target->tryHandle(this, FXSEL(SEL_COMMAND, message), dataOf(code));
  if(accepted && modeOnAccept >= 0) setMode(modeOnAccept);
}

void ORVGuiFactura::discard() {
  sendAction(ActDiscard, ModeView);
}

void ORVGuiFactura::setTotalsEditable(bool editable) {
  for(ORVTextField *f : {totVal, totTva, totPlata}) {
    f->setEditable(editable);
    // Locked totals take the strip's background colour.
    if(!editable) f->setBackColor(totalsStrip->getBackColor());
  }
}

void ORVGuiFactura::setViewButtons() {
  // An invoice counts as loaded when idFactura is nonzero. Every per-invoice button follows that,
  // New is always enabled, and Paid also needs the invoice not to be cancelled.
  bool loaded = idFactura != 0;
  for(ORVToolButton *b :
      {btnPrint, btnClone, btnModify, btnStorno, btnCancel, btnActivate, btnDelete, btnEmail, btnUbl, btnUpload})
    ORVToolButton::setEnabled(b, loaded);
  ORVToolButton::setEnabled(btnNew, true);
  if(btnPaid) ORVToolButton::setEnabled(btnPaid, loaded && !showingCancelled);
}

void ORVGuiFactura::setFieldsEditable(bool e) {
  if(livrare) ORVForm::setEditable(livrare->getParent(), e, true);
  tipFactura->setReadOnly(!e);
  if(instrPlata) instrPlata->setReadOnly(!e);
  data->setEditable(e);
  for(ORVTextField *f : {adresa, localitate, cif, regcom, iban, banca, email, emailCc, telefon, ciSeria, ciNr, ciPol,
                         mijTrans, mijTransNr, emisDe})
    f->setEditable(e);
  // These auto-text fields are checked for null, since the shown code creates punctLucru only
  // conditionally.
  for(ORVAutoTextField *f : {judet, tara, punctLucru, delegat})
    if(f) f->setEditable(e);
  atrf->setReadOnly(!e);
  expData->setEditable(e);
  expOra->setEditable(e);
  observatii->setEditable(e);
  // All eleven slots are checked, because they stay null when references are off.
  for(ORVTextField *f : referinte)
    if(f) f->setEditable(e);
  if(valuta) valuta->setReadOnly(!e);
}

void ORVGuiFactura::setMode(int m) {
  mode = m;
  bool editable = m != ModeView;
  beneficiar->setEditable(editable);
  articole->setReadOnly(!editable);
  // Only one of cancel and activate is shown, chosen by whether the current invoice is cancelled.
  if(showingCancelled) {
    btnCancel->hide();
    btnActivate->show();
  }
  else {
    btnCancel->show();
    btnActivate->hide();
  }
  // View mode locks series, number and totals, shows the view bar, hides the articles toolbar and
  // the lookup buttons, shows the term as text and updates the per-invoice buttons.
  if(m == ModeView) {
    if(punctLucru) punctLucru->clearSuggestions();
    delegat->clearSuggestions();
    serie->setEditable(false);
    nr->setEditable(false);
    setTotalsEditable(false);
    toolbars->setCurrent(0);
    articlesToolbar->hide();
    if(withTrackPlati) {
      termenSpin->hide();
      termen->show();
    }
    for(ORVFlatButton *b : {btnCheckTva, btnCheckCif, btnCheckIban, btnObservatii})
      b->hide();
    setViewButtons();
  }
  else {
    if(m == ModeNew || m == ModeClone) {
      caption->setText(m == ModeNew ? "Factură nouă" : "Factură nouă (clonă)");
      chkChitanta->show();
      // New and clone start with the receipt box set from the "auto_chit" setting, which defaults
      // to "0".
      chkChitanta->setCheck(ORVSettings::read("ParamFactDlg", "auto_chit", "0").toInt() != 0);
    }
    else if(m == ModeModify) {
      caption->setText("Modificare factură");
      // An invoice that already has a receipt hides the box; otherwise it is shown unchecked.
      if(idChitanta != 0) {
        chkChitanta->hide();
      }
      else {
        chkChitanta->show();
        chkChitanta->setCheck(false);
      }
      // Only modify mode unlocks series and number, and view mode locks them again, so new, clone
      // and storno keep them read-only.
      serie->setEditable(true);
      nr->setEditable(true);
      // Totals become editable only in modify mode and only when g_modificareTotaluri is set.
      if(g_modificareTotaluri) setTotalsEditable(true);
    }
    else if(m == ModeStorno) {
      caption->setText("Stornare factură");
      chkChitanta->hide();
    }
    // Child 1 of the switcher is the edit bar, because createEditToolbar() runs after
    // createViewToolbar().
    toolbars->setCurrent(1);
    articlesToolbar->show();
    articlesToolbar->recalc(); // a frame hidden at its parent's last layout has no size yet
    articlesToolbar->raise();
    if(withTrackPlati) {
      termen->hide();
      termenSpin->show();
    }
    for(ORVFlatButton *b : {btnCheckTva, btnCheckCif, btnCheckIban, btnObservatii})
      b->show();
  }
  setFieldsEditable(editable);
  if(m == ModeView) {
    markInvalid();
  }
  else {
    loadPartyHints();
    beneficiar->setFocus();
  }
  // Showing or hiding a child does not lay its parent out again by itself.
  editBar->recalc();
  viewBar->recalc();
  // termen exists only with payment tracking; its row is laid out again because the text and the
  // spinner swap there.
  if(termen) termen->getParent()->recalc();
}

// Joins the payment note and date. "OP 12" with a date gives "OP 12 :: " and the date; an empty
// note gives "Achitat la " and the date; an empty date gives the note alone. The date is shown
// with '-' as separator.
ORVString ORVGuiFactura::plataText(const ORVString& note, const ORVString& date) {
  ORVString line(note);
  if(date.length() > 0) {
    line.append(line.length() > 0 ? " :: " : "Achitat la ");
    line.append(date.toDisplayDate('-'));
  }
  return line;
}

void ORVGuiFactura::showPlata(const ORVString& note, const ORVString& date) {
  totPlataInfo->setSilent(plataText(note, date));
}

void ORVGuiFactura::showIndexEFactura(int64_t index) {
  // 0 shows "netransmis"; any other index is shown as a number.
  indexEFactura->setSilent(index ? ORVString::formatted("%lld", static_cast<long long>(index))
                                 : ORVString("netransmis"));
}

// setMode() runs again after clearing so that editability and visibility match the current mode.
void ORVGuiFactura::reset() {
  clearForm();
  setMode(mode);
}

long ORVGuiFactura::recomputeScadenta(FXObject *, FXSelector, void *) {
  // Without payment tracking there is no term or due date; the message still counts as handled.
  if(!termenSpin) return 1;
  // The term text mirrors the spinner, and the due date is the invoice date plus that many days;
  // an invalid invoice date clears the due date.
  termen->setSilent(ORVString::formatted("%d", termenSpin->getValue()));
  if(data->isValid()) {
    FXDate d;
    data->getDate(d);
    scadenta->setDate(d + termenSpin->getValue());
  }
  else {
    scadenta->clear();
  }
  return 1;
}

long ORVGuiFactura::onCmdDelegat(FXObject *, FXSelector, void *) {
  fillDelegatByName(cacheDelegat);
  return 1;
}

// Clears the article list first so that the model's lines replace any earlier rows. idFactura,
// idChitanta and the kept numbering are stored for setViewButtons(), setMode() and formToModel().
void ORVGuiFactura::modelToForm(const ORVModelFactura& m) {
  articole->clear();
  idFactura = m.id;
  idChitanta = m.id_chitanta;
  importedSeries = m.keepSerie;
  importedNumber = m.keepNr;
  // The issuer counts as a VAT payer when prest_atrf has any non-blank character; trimming a copy
  // leaves the model's text unchanged.
  issuerVatPayer = [&] {
    ORVString a(m.prest_atrf);
    return a.trim().length() > 0;
  }();
  serie->setSilent(m.serie);
  // Number 0 shows an empty field, and formToModel() turns an empty or non-numeric field back into
  // 0.
  nr->setSilent(m.nr ? ORVString::formatted("%lld", static_cast<long long>(m.nr)) : ORVString());
  if(valuta) {
    valuta->setCurrency(m.moneda);
    valuta->setRateCurrency(m.cv_moneda);
    valuta->setMultiplier(m.cv_multi);
    valuta->setRate(static_cast<int>(m.cv_xrate));
  }
  beneficiar->setName(m.benef_den);
  beneficiar->setType(m.benef_tip);
  adresa->setSilent(m.benef_sediu);
  localitate->setSilent(m.benef_localitate);
  judet->setSilent(m.benef_judet);
  tara->setSilent(m.benef_tara);
  if(punctLucru) punctLucru->setSilent(m.benef_plucru);
  atrf->setSilent(m.benef_atrf);
  cif->setSilent(m.benef_cui);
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
  showPlata(m.achitat_obs, m.achitat_data);
  observatii->setSilent(m.obs);
  // A zero type code leaves the combo's selection as it is.
  if(m.invoice_type_code != 0) selectCode(tipFactura, m.invoice_type_code);
  if(instrPlata) {
    // "ZZZ" selects the kPaymentMeansOther item, a nonzero numeric code selects or adds its own
    // item, and anything else selects the first item. formToModel() maps back the other way.
    if(m.payment_means_code == "ZZZ")
      selectCode(instrPlata, kPaymentMeansOther);
    else if(m.payment_means_code.toInt() != 0)
      selectCode(instrPlata, m.payment_means_code.toInt());
    else if(instrPlata->getNumItems() > 0)
      instrPlata->setCurrentItem(0, false);
  }
  if(withReferinte) {
    // kReferinteColumns maps each field index to its model column, so the same index is used both
    // ways.
    for(int i = 0; i < 11; ++i)
      referinte[i]->setSilent(m.*kReferinteColumns[i]);
  }
  if(withLivrare) {
    // The country is shown by name, or by its raw code when the code has no name; city and county
    // are converted on copies so the model keeps its e-Factura form.
    const ORVString& code = m.delivery_deliverylocation_address_country_identificationcode;
    ORVString country = ORVTari::getName(code);
    if(country.length() == 0) country = code;
    ORVString city(m.delivery_deliverylocation_address_cityname);
    ORVString county(m.delivery_deliverylocation_address_countrysubentity);
    ORVJudeteIso::fromEfactura(city, county, code);
    livrareDest->setSilent(m.delivery_deliveryparty_partyname_name);
    livrareData->setValue(m.delivery_actualdeliverydate.text());
    livrareAdresa->setSilent(m.delivery_deliverylocation_address_streetname);
    livrareCod->setSilent(m.delivery_deliverylocation_address_postalzone);
    livrareLoc->setSilent(city);
    livrareJud->setSilent(county);
    livrareTara->setSilent(country);
    livrareId->setSilent(m.delivery_deliverylocation_id);
  }
  showIndexEFactura(m.id_efactura);
  showCodeColumns(m.benef_tip);
  // Each line of produse becomes one row, its tab-separated parts becoming the columns; the length
  // check keeps an empty produse from adding rows.
  if(m.produse.length() > 0) {
    for(const ORVString& line : m.produse.split('\n')) {
      ORVListIface::Item item;
      item.columns = line.split('\t');
      articole->append(item);
    }
  }
  // Stored invoices and those with kept numbering keep their dates. New ones get today and now
  // when "auto_data" is on (default "1"), and empty dates otherwise.
  if(m.id != 0 || m.keepNr) {
    data->setValue(m.data.text());
    expData->setValue(m.deleg_data.text());
    expOra->setValue(m.deleg_ora.text());
  }
  else if(ORVSettings::read("ParamFactDlg", "auto_data", "1").toInt() != 0) {
    data->setToday();
    expData->setToday();
    expOra->setNow();
  }
  else {
    data->clear();
    expData->clear();
    expOra->clear();
  }
  if(withTrackPlati) {
    // The spinner is set first because recomputeScadenta() reads it. A stored invoice shows its
    // stored term and due date; a new one derives the due date.
    termenSpin->setValue(m.termen);
    if(m.id != 0) {
      termen->setSilent(ORVString::formatted("%d", m.termen));
      scadenta->setValue(m.scadenta.text());
    }
    else {
      recomputeScadenta();
    }
  }
  // Reapplying view mode updates the per-invoice buttons for the idFactura just loaded.
  if(mode == ModeView) setMode(ModeView);
}

void ORVGuiFactura::formToModel(ORVModelFactura& m) const {
  m.id = idFactura;
  m.serie = serie->get();
  ORVString number = nr->get();
  // A number field that is not a number becomes 0, so "12a" is stored as 0.
  m.nr = number.isNumber() ? number.toLongLong() : 0;
  m.data = data->getValue().text();
  m.keepSerie = importedSeries;
  m.keepNr = importedNumber;
  currencyToModel(valuta, m);
  m.benef_den = beneficiar->getName();
  m.benef_tip = beneficiar->getType();
  m.benef_sediu = adresa->get();
  m.benef_localitate = localitate->get();
  m.benef_judet = judet->get();
  m.benef_tara = tara->get();
  if(punctLucru) m.benef_plucru = punctLucru->get();
  // Only the VAT attribute and the tax id are trimmed; the other fields are stored as typed.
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
  // Totals are read back as totalOf() parses them: commas dropped and unreadable text as 0.
  m.val = totalOf(totVal).toDouble(8);
  m.tva = totalOf(totTva).toDouble(8);
  m.tot = totalOf(totPlata).toDouble(8);
  m.obs = observatii->get();
  // With no current item the type falls back to 380, and the payment instrument below falls back
  // to 1.
  m.invoice_type_code = codeOf(tipFactura->currentData(dataOf(380)));
  if(instrPlata) {
    int code = codeOf(instrPlata->currentData(dataOf(1)));
    m.payment_means_code = code == kPaymentMeansOther ? ORVString("ZZZ") : ORVString::formatted("%d", code);
  }
  if(withReferinte) {
    for(int i = 0; i < 11; ++i)
      m.*kReferinteColumns[i] = referinte[i]->get();
  }
  if(withLivrare) {
    // The reverse of modelToForm(): the country name becomes its code, and city and county are
    // converted to the e-Factura form.
    ORVString code = ORVTari::getCode(livrareTara->get());
    ORVString city = livrareLoc->get();
    ORVString county = livrareJud->get();
    ORVJudeteIso::toEfactura(city, county, code);
    m.delivery_deliveryparty_partyname_name = livrareDest->get();
    m.delivery_actualdeliverydate = livrareData->getValue().text();
    m.delivery_deliverylocation_address_streetname = livrareAdresa->get();
    m.delivery_deliverylocation_address_postalzone = livrareCod->get();
    m.delivery_deliverylocation_address_cityname = city;
    m.delivery_deliverylocation_address_countrysubentity = county;
    m.delivery_deliverylocation_address_country_identificationcode = code;
    m.delivery_deliverylocation_id = livrareId->get();
  }
  if(withTrackPlati) {
    m.termen = termenSpin->getValue();
    m.scadenta = scadenta->getValue().text();
  }
  m.produse = articole->toText();
}

// Fills the buyer cache's current values with the same fields and trims as formToModel(); the
// delegate id comes from cacheDelegat rather than from a field.
void ORVGuiFactura::beneficiarFromForm(ORVModelCacheBeneficiari& p) const {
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
  p.email.current = email->get();
  p.email_cc.current = emailCc->get();
  p.phone.current = telefon->get();
  p.id_delegat_facturi.current = cacheDelegat.id;
}

// Besides the delegate's own fields, the delegate cache takes the e-mail, CC and phone fields from
// the buyer rows.
void ORVGuiFactura::delegatFromForm(ORVModelCacheDelegati& d) const {
  d.nume.current = delegat->get();
  d.ci_seria.current = ciSeria->get();
  d.ci_nr.current = ciNr->get();
  d.ci_pol.current = ciPol->get();
  d.mij_trans.current = mijTrans->get();
  d.mij_trans_nr.current = mijTransNr->get();
  d.email.current = email->get();
  d.email_cc.current = emailCc->get();
  d.phone.current = telefon->get();
}

bool ORVGuiFactura::emiteChitanta() const {
  // False when the receipt check box has not been created.
  return chkChitanta && chkChitanta->getCheck();
}

ORVString ORVGuiFactura::nrText() const {
  // Answers an empty string when the number field has not been created; otherwise the number as
  // typed, trimmed.
  ORVString text = nr ? nr->get() : ORVString();
  text.trim();
  return text;
}
