// The orders view. What the user types is what the model holds and submits: every order
// text is bound to its field. The shop's backend answers on background jobs, so the list,
// the loaded order and the button states arrive later through the model's hooks.
//
// An edit sets the view's edit flag, so the main window asks before a close drops it, and
// "Renunţă" asks the shop for the order again: typing that was discarded must not reach a
// proforma or invoice made afterwards. A clone is a new order: it is submitted with id 0.
#include "orders/ComenziView.h"

#include "core/ORVException_old.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProforma.h"
#include "orders/ORVComandaDocument.h"
#include "orders/ORVDlgSelectProdus.h"
#include "orders/ORVFanCourier.h"
#include "orders/ORVPickingList.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVClockField.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWidgetImages.h"

#include <cstdio>

FXIMPLEMENT(Comenzi::View, ORVViewFacturiBase, nullptr, 0)

namespace Comenzi {

// The constructor builds the panes in order: the date filter, the order list, the view and edit
// toolbars, the order form, and then the product lines. The model's cleared and loaded hooks call
// updateButtons, so the toolbar follows whichever order the model ends up holding, including a
// load that finishes after the click that asked for it.
View::View(FX::FXComposite *parent) : ORVViewFacturiBase(parent) {
  editingMessage = kEditingMessage;
  model.comanda.onCleared = [this] { updateButtons(); };
  model.comanda.onLoaded = [this] { updateButtons(); };
  listToolbar->addCaption("Comenzi");
  createFilterForm();
  createMainList();
  createDocumentToolbar();
  createDocumentForm();
  createProductList();
}

// The model goes before the window tree, so no reply reaches a list that is gone.
View::~View() = default;

const char *View::kind() const {
  return "comenzi";
}

// Only sends the list request and returns 1 to mark the message handled. The rows and the order
// shown arrive later through the model, not by the time this returns.
long View::reload(FX::FXObject *, FX::FXSelector, void *) {
  model.list();
  return 1;
}

void View::createFilterForm() {
  // Runs when either date of the interval changes. Both ends are bound to the model, so a later
  // refresh() reads the new range straight from the fields.
  interval = filterForm->addDateInterval([this](const ORVString&, const ORVString&) {
    // A list request clears the order record: during an edit it waits for the edit's end.
    if(editing)
      m_listStale = true;
    else
      refresh();
  });
  model.de_la.bind(interval->from);
  model.pana_la.bind(interval->to);
  // Both ends start on today, so the first list covers only the current day.
  interval->from->setToday();
  interval->to->setToday();
}

void View::createMainList() {
  // Picking a row asks the model to load that order by the row's id.
  orderList = new ORVList(listFrame, [this](ORVListIface::Item& row) {
    // A load would replace what is being typed; "Renunţă" shows the row picked meanwhile.
    if(!editing) model.load(row.id);
  });
  // The column table is static because setColumns receives a pointer to it. The count passed on
  // the next line must match the table's three entries.
  static const ORVList::ColumnDef kColumns[] = {
      {"Număr", 60, ORVList::JustifyCenter},
      {"Data / Ora", 90, ORVList::JustifyCenter},
      {"Cumpărător", 240, ORVList::JustifyLeft},
  };
  orderList->setColumns(kColumns, 3);
  // The model writes the shop's rows into this list through model.comenzi.
  model.comenzi.list = orderList;
  // The list was made after the status bar: keep the bar at the bottom.
  mainStatusbar->reparent(listFrame, nullptr);
  // The "found" cell is handed to the model, which fills in the row count.
  model.gasite = mainStatusbar->addCell("Înregistrări găsite:", 10);
}

void View::createDocumentToolbar() {
  // Each order button is stored under its Button index, so updateButtons can show, hide and enable
  // the whole set in one pass.
  buttons[BtnPrint] =
      viewToolbar->addButton("Tipăreşte comanda", g_iconPrint, [this](ORVToolButton *) { printPickingList(); });
  newButton = viewToolbar->addButton("Comandă nouă", g_iconNew, [this](ORVToolButton *) { newOrder(); });
  buttons[BtnClone] =
      viewToolbar->addButton("Clonează comanda", g_iconClone, [this](ORVToolButton *) { cloneOrder(); });
  buttons[BtnModify] =
      viewToolbar->addButton("Modificare comandă", g_iconModify, [this](ORVToolButton *) { modifyOrder(); });
  buttons[BtnDelete] = viewToolbar->addButton("Şterge comanda", g_iconDelete, nullptr);
  buttons[BtnCancel] =
      viewToolbar->addButton("Anulează comanda", g_iconCancel, [this](ORVToolButton *) { cancelOrder(); });
  buttons[BtnRevalidate] = viewToolbar->addButton("Revalidează comanda", g_iconActivate, nullptr);
  viewToolbar->addSeparator(4);
  buttons[BtnProforma] =
      viewToolbar->addButton("Creează proformă", g_iconProforma, [this](ORVToolButton *) { createProforma(); });
  buttons[BtnFactura] =
      viewToolbar->addButton("Creează factură", g_iconFactura, [this](ORVToolButton *) { createFactura(); });

  // These two buttons belong to the edit toolbar, which enterEditMode brings up as page 1 of the
  // toolbar switcher.
  editToolbar->addButton("Salvează", g_iconSave, [this](ORVToolButton *) { saveOrder(); });
  editToolbar->addButton("Renunţă", g_iconDiscard, [this](ORVToolButton *) { discardEdit(); });
  editCaption = editToolbar->addCaption("Comandă nouă");
  // No order is shown yet (id 0), so every order button starts disabled and only "Comandă nouă"
  // can be used.
  updateButtons();
}

void View::createDocumentForm() {
  // The reference is to the model's own order, so each bind below connects a widget to the field
  // that load, clear and save work with.
  ORVModelComanda::Comanda& c = model.comanda;
  ORVForm *form = detailForm;
  form->addLabel("Comanda");
  form->beginRow(0);
  form->addLabel("Nr.");
  c.nr.bind(form->addTextField(10, true));
  form->addLabel("Data");
  c.data.bind(form->addDateField());
  form->addLabel("Ora");
  c.ora.bind(form->addClockField());
  form->endRow();

  // Both helpers capture the form pointer by value and are used only while the form is being
  // built. Each one adds a label followed by the bound field, which is the two-cell pattern the
  // form expects.
  auto text = [form](const char *label, ORVStringIface& value, int columns) {
    form->addLabel(label);
    value.bind(form->addTextField(columns, false));
  };
  // The auto-complete fields get no hint list here (nullptr, 0).
  auto autoText = [form](const char *label, ORVStringIface& value) {
    form->addLabel(label);
    value.bind(form->addAutoTextField(50, nullptr, 0));
  };

  form->addSection(1, "Date pentru facturare:");
  autoText("Cumpărător", c.benef_den);
  text("Sediu", c.benef_sediu, 50);
  autoText("Localitate", c.benef_localitate);
  text("Judeţ/Sector", c.benef_judet, 40);
  form->addLabel("Atribut fiscal");
  form->beginRow(0);
  c.benef_atrf.bind(form->addTextField(3, false));
  form->addLabel("CIF/CNP");
  c.benef_cif.bind(form->addTextField(18, false));
  form->addLabel("Nr. înreg. Reg. Com.");
  c.benef_regcom.bind(form->addTextField(16, false));
  form->endRow();
  text("IBAN", c.benef_iban, 50);
  text("Bancă", c.benef_banca, 50);

  form->addSection(1, "Date pentru expediţie:");
  autoText("Pers. contact", c.exped_pers_contact);
  text("Adresă", c.exped_adresa, 50);
  form->addLabel("Localitate");
  form->beginRow(0);
  c.exped_localitate.bind(form->addTextField(40, false));
  // The tariff button sits on the same row as the shipping locality, which is one of the three
  // inputs requestTariff sends.
  tariffButton =
      form->addToolButton("Calculează tarif şi km", g_imgLookup, [this](ORVToolButton *) { requestTariff(); });
  form->endRow();
  text("Judeţ/Sector", c.exped_judet, 40);
  text("Telefon", c.exped_telefon, 40);
  text("Email", c.exped_email, 40);
  text("Curier", c.exped_curier, 40);
  form->addLabel("Plata");
  form->beginRow(0);
  c.exped_plata.bind(form->addTextField(10, false));
  form->addLabel("Greutate");
  c.exped_greutate.bind(form->addTextField(10, false));
  form->addLabel("kg");
  form->endRow();
  form->addLabel("Observaţii");
  c.exped_observatii.bind(form->addTextArea());
}

void View::createProductList() {
  // The product list has no row callback. Selection only affects the enable rules set up below.
  productList = new ORVList(articleFrame, nullptr);
  static const ORVList::ColumnDef kColumns[] = {
      {"Nr.", 60, ORVList::JustifyCenter},     {"Cod", 90, ORVList::JustifyCenter},
      {"Denumire", 240, ORVList::JustifyLeft}, {"UM", 90, ORVList::JustifyCenter},
      {"Cant", 90, ORVList::JustifyCenter},    {"Preţ", 90, ORVList::JustifyRight},
      {"Val.", 90, ORVList::JustifyRight},     {"C. TVA", 90, ORVList::JustifyCenter},
  };
  productList->setColumns(kColumns, 8);
  productList->setRowNumbers(true);
  model.comanda.produse.list = productList;
  articleStatusbar->reparent(articleFrame, nullptr);
  // The products' total is shown in a status cell that the model fills.
  model.comanda.val_produse = articleStatusbar->addCell("Val. produse", 10);

  ORVListIface& produse = model.comanda.produse;
  // The rule is copied into the button's update hook and evaluated on each update pass. The
  // buttons therefore track the current selection without any explicit refresh call.
  auto enableWhen = [](ORVToolButton *button, std::function<bool()> rule) {
    button->onUpdate = [rule](ORVToolButton *self) { ORVToolButton::setEnabled(self, rule()); };
  };
  articleButtons[0]->onClick = [this](ORVToolButton *) { addProduct(); };
  articleButtons[2]->onClick = [this](ORVToolButton *) { deleteProduct(); };
  articleButtons[3]->onClick = [&produse](ORVToolButton *) { produse.moveUp(); };
  articleButtons[4]->onClick = [&produse](ORVToolButton *) { produse.moveDown(); };
  // current() is -1 when nothing is selected, which disables these buttons. For moving down, with
  // 3 rows and row 2 selected, 2 + 1 < 3 is false, so the last row cannot move down; row 0
  // likewise cannot move up.
  enableWhen(articleButtons[1], [&produse] { return produse.current() >= 0; });
  enableWhen(articleButtons[2], [&produse] { return produse.current() >= 0; });
  enableWhen(articleButtons[3], [&produse] { return produse.current() > 0; });
  enableWhen(articleButtons[4], [&produse] {
    const int index = produse.current();
    return index >= 0 && index + 1 < produse.count();
  });
}

// Cancel and revalidate share the toolbar and exactly one of them is visible, chosen by the
// order's anulat flag. recalc() re-lays the toolbar after the show and hide.
void View::updateButtons() {
  const bool cancelled = model.comanda.anulat;
  FX::FXWindow *cancel = buttons[BtnCancel];
  FX::FXWindow *revalidate = buttons[BtnRevalidate];
  if(cancelled) {
    cancel->hide();
    revalidate->show();
  }
  else {
    cancel->show();
    revalidate->hide();
  }
  // An id of 0 covers both "nothing loaded" and a new or cloned order that has not been saved yet.
  const bool shown = model.comanda.id != 0;
  for(ORVToolButton *button : buttons)
    ORVToolButton::setEnabled(button, shown);
  // This runs after the loop, so "Comandă nouă" is enabled even when no order is shown.
  ORVToolButton::setEnabled(newButton, true);
  viewToolbar->recalc();
}

// kCaptions is indexed by the Edit value and must keep the enum's order New, Clone, Modify; for
// example Clone is 1, giving "Comandă nouă (clonă)". The third argument of setEditable is true
// only for Modify.
void View::enterEditMode(Edit edit) {
  articleToolbarFrame->show();
  static const char *const kCaptions[] = {"Comandă nouă", "Comandă nouă (clonă)", "Modificare comandă"};
  editCaption->setText(kCaptions[static_cast<int>(edit)]);
  toolbarSwitcher->setCurrent(1);
  detailForm->editable = true;
  ORVForm::setEditable(detailForm, true, edit == Edit::Modify);
  editing = true;
  // New empties the form. Clone keeps every field but zeroes the id, so the save submits it as a
  // new order.
  if(edit == Edit::New) model.comanda.clear();
  if(edit == Edit::Clone) model.comanda.id = 0;
  recalc();
}

// The edit flag is cleared here, before callers run refreshIfStale or load, so the date and row
// callbacks act normally again.
void View::leaveEditMode() {
  articleToolbarFrame->hide();
  toolbarSwitcher->setCurrent(0);
  detailForm->editable = false;
  ORVForm::setEditable(detailForm, false, true);
  editing = false;
  recalc();
}

void View::newOrder() {
  enterEditMode(Edit::New);
}

void View::cloneOrder() {
  // With no order shown there is nothing to copy or edit, so both clone and modify do nothing.
  if(model.comanda.id == 0) return;
  enterEditMode(Edit::Clone);
}

void View::modifyOrder() {
  if(model.comanda.id == 0) return;
  enterEditMode(Edit::Modify);
}

bool View::refreshIfStale() {
  if(!m_listStale) return false;
  // The flag is cleared before refresh() so that one deferred date change produces exactly one
  // list request.
  m_listStale = false;
  refresh();
  return true;
}

void View::saveOrder() {
  // Leaving edit mode first makes the form read-only before model.save() reads the bound fields.
  leaveEditMode();
  model.save();
  // A new or cloned order has no id until the shop lists it.
  updateButtons();
  refreshIfStale();
}

void View::discardEdit() {
  leaveEditMode();
  // A deferred list request clears the order record anyway, so no separate load is needed.
  if(refreshIfStale()) return;
  // Otherwise the list's current row is fetched from the shop again; with no row selected the form
  // is simply emptied.
  const int row = model.comenzi.current();
  if(row >= 0)
    model.load(model.comenzi.item(row).id);
  else
    model.comanda.clear();
}

void View::cancelOrder() {
  leaveEditMode();
  refreshIfStale();
}

void View::addProduct() {
  // The picker is modal. When it returns false the user closed it without choosing, and nothing is
  // printed.
  ORVDlgSelectProdus picker;
  if(!picker.execute(FX::PLACEMENT_SCREEN)) return;
  // Prints the five picker results, one per line, in the order given here.
  for(const ORVString *result : {&picker.cod_i, &picker.den, &picker.pret, &picker.um, &picker.kg})
    fprintf(stderr, "%s\n", result->text());
}

void View::deleteProduct() {
  ORVListIface& produse = model.comanda.produse;
  // With no row selected, nothing is asked.
  if(produse.current() < 0) return;
  ORVListIface::Item& row = produse.item(-1);
  // The text quoted in the question is column 1 of the row, or empty when the row has fewer than
  // two columns.
  const ORVString den = row.columns.size() > 1 ? row.columns[1] : ORVString();
  const ORVString text = ORVString("Doriţi să ştergeţi din comandă produsul \"") + den + "\"?";
  if(!ns_ORVMessageBox::question(ns_ORVMessageBox::mainOwner(), "Şterge", text, true)) return;
  produse.collectId(row.id);
}

void View::createProforma() {
  // The proforma is local. fill copies the order's data into it before it is handed to the main
  // window.
  ORVModelProforma proforma;
  proforma.onSaved = [](const ORVModelProforma&) { return true; };
  ORVComandaDocument::fill(model.comanda, proforma);
  mainWindowNewProforma(proforma);
}

void View::createFactura() {
  ORVModelFactura factura;
  factura.onSaved = [](const ORVModelFactura&) { return true; };
  ORVComandaDocument::fill(model.comanda, factura);
  mainWindowNewFactura(factura);
}

void View::printPickingList() {
  // Builds the picking list from the model's current order and prints it straight away.
  ORVPickingList::fromOrder(model.comanda).print();
}

void View::requestTariff() {
  const ORVModelComanda::Comanda& c = model.comanda;
  ORVFanCourier::Tariff tariff;
  // ORVFanCourier::tariff throws ORVException_old when no answer can be had, and that case gets
  // its own message box.
  try {
    tariff = ORVFanCourier::tariff(ORVFanCourier::Account::fromSettings(), c.exped_localitate.get(),
                                   c.exped_judet.get(), c.exped_greutate.get());
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(ns_ORVMessageBox::mainOwner(), "Eroare", "Tariful de transport nu a putut fi obţinut.",
                                e);
    return;
  }
  // A reply the courier marks as an error is shown as an error box; otherwise its text is shown as
  // the tariff.
  if(tariff.isError)
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", tariff.text);
  else
    ns_ORVMessageBox::information(ns_ORVMessageBox::mainOwner(), "Tarif", tariff.text);
}

} // namespace Comenzi
