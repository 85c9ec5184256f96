/*
 * The product-package nomenclature and its Produse panel. The panel holds one package's stored
 * "prods" text from nom_pachete, one list row per LF-separated part, each row being a number, a
 * TAB and the stored line. Each add, modify, delete or move changes the list first, renumbers it
 * when the order changed, then save() writes the whole list back as one text; a failed write
 * reloads the stored rows. ORVNomPachete places the panel in its content frame, and showDetails
 * passes an id to load. In pick mode it adds a quantity field, and pickProduse expands the shown
 * rows into document lines multiplied by that quantity.
 */
#include "invoices/ORVNomPachete.h"

#include "core/ORVDecimal.h"
#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "invoices/ORVAddArticol.h"
#include "models/ORVModelParam.h"
#include "models/ORVModelPrestator.h"
#include "models/ORVModelProdus.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVToolbarImages.h"
#include "widgets/ORVWidgetImages.h"

#include <fxkeys.h>

namespace ns_ORVNomPachete {

namespace {

// One list column: width in pixels, and right selects right-justified text.
struct Header {
  const char *text;
  int width;
  bool right;
};

// The Nr column shows the number that renumber and onCmdAdd put before each stored line.
const Header kHeaders[] = {
    {"Nr\tNr. de ordine", 20, true},
    {"Cod\tCod intern de produs (SKU)", 50, false},
    {"CPV\tCod pentru eFactura B2G", 100, false},
    {"NC\tCod pentru eFactura B2B", 100, false},
    {"Produs\tDenumire produs sau serviciu", 200, false},
    {"U.M.\tUnitate de măsură", 30, false},
    {"Cant.\tCantitate", 40, true},
    {"Preţ\tPreţ unitar", 50, true},
    {"Val.\tValoare", 50, true},
    {"C. TVA\tCotă TVA", 50, true},
    {"TVA\tValoare TVA", 50, true},
};

// A row's text without its leading number.
FX::FXString withoutNumber(const FX::FXString& row) {
  // Takes everything after the first TAB, e.g. "3\tABC\tx" gives "ABC\tx"; a row with no TAB gives
  // an empty string, and the overlong length passed to mid just reaches the end.
  const int tab = row.find('\t');
  return tab < 0 ? FX::FXString() : row.mid(tab + 1, row.length());
}

} // namespace

// Commands run the edits; SEL_UPDATE handlers enable or disable the matching toolbar buttons.
FXDEFMAP(Produse)
ProduseMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, Produse::ID_ADD, Produse::onCmdAdd),
    FXMAPFUNC(FX::SEL_COMMAND, Produse::ID_MODIFY, Produse::onCmdModify),
    FXMAPFUNC(FX::SEL_COMMAND, Produse::ID_DELETE, Produse::onCmdDelete),
    FXMAPFUNC(FX::SEL_COMMAND, Produse::ID_UP, Produse::onCmdUp),
    FXMAPFUNC(FX::SEL_COMMAND, Produse::ID_DOWN, Produse::onCmdDown),
    FXMAPFUNC(FX::SEL_KEYPRESS, Produse::ID_LIST, Produse::onKeyList),
    FXMAPFUNC(FX::SEL_UPDATE, Produse::ID_ADD, Produse::onUpdAdd),
    FXMAPFUNC(FX::SEL_UPDATE, Produse::ID_MODIFY, Produse::onUpdCurrent),
    FXMAPFUNC(FX::SEL_UPDATE, Produse::ID_DELETE, Produse::onUpdCurrent),
    FXMAPFUNC(FX::SEL_UPDATE, Produse::ID_UP, Produse::onUpdUp),
    FXMAPFUNC(FX::SEL_UPDATE, Produse::ID_DOWN, Produse::onUpdDown),
};
FXIMPLEMENT(Produse, FX::FXHorizontalFrame, ProduseMap, ARRAYNUMBER(ProduseMap))

Produse::Produse(FX::FXComposite *parent)
    : FX::FXHorizontalFrame(parent, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FIX_HEIGHT, 0, 0, 0,
                            140, 0, 0, 0, 0, 0, 0) {
  // The order must match icons[] and the buttons below: add, modify, delete, up, down; the loop
  // bound 5 is the size of both arrays.
  const unsigned char *const pngs[] = {g_imgToolAddProduct, g_imgToolModify, g_imgToolDelete, g_imgToolMoveUp,
                                       g_imgToolMoveDown};
  for(int i = 0; i < 5; ++i)
    icons[i] = ORVIcon::fromPng(getApp(), pngs[i], FXRGB(212, 208, 200));
  auto *bar = new FX::FXVerticalFrame(this, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 2, 2, 2, 2, 0, 0);
  new FX::FXButton(bar, "\tAdaugă produs", icons[0].get(), this, ID_ADD, FX::BUTTON_TOOLBAR);
  new FX::FXButton(bar, "\tModificare produs", icons[1].get(), this, ID_MODIFY, FX::BUTTON_TOOLBAR);
  new FX::FXButton(bar, "\tŞterge produs", icons[2].get(), this, ID_DELETE, FX::BUTTON_TOOLBAR);
  new FX::FXHorizontalSeparator(bar, FX::FXuint(FX::SEPARATOR_GROOVE) | FX::LAYOUT_FILL_X);
  new FX::FXButton(bar, "\tMută produsul o poziţie mai sus", icons[3].get(), this, ID_UP, FX::BUTTON_TOOLBAR);
  new FX::FXButton(bar, "\tMută produsul o poziţie mai jos", icons[4].get(), this, ID_DOWN, FX::BUTTON_TOOLBAR);
  // Browse selection keeps one row selected, so the current item is the row the buttons act on.
  list = new FX::FXIconList(this, this, ID_LIST,
                            FX::FXuint(FX::ICONLIST_DETAILED) | FX::ICONLIST_BROWSESELECT | FX::LAYOUT_FILL_X |
                                FX::LAYOUT_FILL_Y);
  for(const Header& h : kHeaders) {
    list->appendHeader(h.text, nullptr, h.width);
    if(h.right) list->getHeader()->setItemJustify(list->getNumHeaders() - 1, FX::JUSTIFY_RIGHT);
  }
}

// packageId is cleared first, so a failed or empty load leaves save() with nothing to write and
// Add disabled. Rows are shown exactly as stored, numbers included.
bool Produse::load(int32_t id) {
  packageId = 0;
  list->clearItems();
  // An id of 0 or below shows an empty list and counts as success.
  if(id <= 0) return true;
  try {
    ORVSQLRecordset rs(openDatabase("ns_ORVNomPachete::Produse::load()"));
    rs.execf("SELECT prods FROM nom_pachete WHERE id=%d", id);
    if(rs.next()) {
      ORVString prods;
      rs.getString(0, prods);
      // An empty stored text shows no rows.
      if(prods.length() > 0)
        for(const ORVString& row : prods.split('\n'))
          list->appendItem(row.text());
    }
  }
  catch(const ORVException_old&) {
    // On failure packageId stays 0, so no half-loaded list can be saved over the package.
    list->clearItems();
    return false;
  }
  packageId = id;
  return true;
}

// Rows are joined with LF and no trailing LF, numbers included, so load splits the text back into
// the same rows.
ORVString Produse::text() const {
  ORVString all;
  for(int i = 0; i < list->getNumItems(); ++i) {
    if(i > 0) all.append('\n');
    all.append(list->getItemText(i).text());
  }
  return all;
}

// With no package shown there is no row to update, so this counts as success.
bool Produse::save() {
  if(packageId == 0) return true;
  try {
    ORVSQLRecordset rs(openDatabase("ns_ORVNomPachete::Produse::save()"));
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(text())).add(ORVSQLBind(packageId));
    rs.exec("UPDATE nom_pachete SET prods=? WHERE id=?", binds);
  }
  catch(const ORVException_old& e) {
    // The list would otherwise show lines the package does not have.
    ns_ORVMessageBox::error(this, "Eroare", ORVString("Nu s-a putut salva pachetul:\n") + e.message);
    // The reload replaces the edited list with the stored rows; if the reload also fails,
    // packageId becomes 0.
    load(packageId);
    return false;
  }
  return true;
}

void Produse::renumber() {
  for(int i = 0; i < list->getNumItems(); ++i) {
    // After deleting the second of three rows, "1\tA" and "3\tC" become "1\tA" and "2\tC".
    FX::FXString row = FX::FXStringVal(i + 1) + "\t" + withoutNumber(list->getItemText(i));
    list->setItemText(i, row);
  }
}

void Produse::makeCurrent(int index) {
  // Out-of-range indexes are ignored, e.g. -1 after the last row was deleted.
  if(index < 0 || index >= list->getNumItems()) return;
  list->setCurrentItem(index);
  list->selectItem(index);
  list->makeItemVisible(index);
}

// Both the issuer and the invoice parameters must load before a line is edited; only the issuer's
// atrf is used, and a non-blank value marks a VAT payer.
bool Produse::loadIssuer(bool& vatPayer) {
  ORVModelPrestator issuer;
  if(issuer.load() != 0) {
    ns_ORVMessageBox::error(this, "Eroare", ORVString("Eroare încărcare date prestator:\n") + issuer.getError());
    return false;
  }
  ORVModelParamFactura params;
  if(!params.load(1)) {
    ns_ORVMessageBox::error(this, "Eroare", ORVString("Eroare încărcare parametri TVA:\n") + params.errorText);
    return false;
  }
  ORVString atrf = issuer.atrf;
  vatPayer = atrf.trim().length() > 0;
  return true;
}

long Produse::onCmdAdd(FX::FXObject *, FX::FXSelector, void *) {
  bool vatPayer = false;
  // Adding needs a shown package. Every handler returns 1, so the command counts as handled even
  // when nothing happens.
  if(packageId <= 0 || !loadIssuer(vatPayer)) return 1;
  ORVModelProdus line;
  if(!ORVAddArticol::run(getShell(), 0, "RON", line, vatPayer, {}, ORVString())) return 1;
  // The new row takes the next number, e.g. with 4 rows it starts with "5\t".
  const FX::FXString row = FX::FXStringVal(list->getNumItems() + 1) + "\t" + line.toText().text();
  list->appendItem(row);
  // The result is not checked: a failed save has already reloaded the stored rows, and the last of
  // those becomes current.
  save();
  makeCurrent(list->getNumItems() - 1);
  return 1;
}

long Produse::onCmdModify(FX::FXObject *, FX::FXSelector, void *) {
  const int index = list->getCurrentItem();
  bool vatPayer = false;
  if(index < 0 || !loadIssuer(vatPayer)) return 1;
  const FX::FXString row = list->getItemText(index);
  // The original number is kept, so the order is unchanged and no renumbering is needed.
  const FX::FXString number = row.section('\t', 0);
  ORVModelProdus line = ORVModelProdus::fromText(withoutNumber(row).text(), false);
  if(ORVAddArticol::run(getShell(), 2, "RON", line, vatPayer, {}, ORVString())) {
    list->setItemText(index, number + "\t" + line.toText().text());
    save();
    makeCurrent(index);
  }
  // Focus goes back to the window whether the line was saved or cancelled.
  getShell()->setFocus();
  return 1;
}

void Produse::deleteCurrent(bool ask) {
  const int index = list->getCurrentItem();
  if(index < 0) return;
  // Callers pass ask false for Shift+Delete.
  if(ask && !ns_ORVMessageBox::question(this, "Stergere produse", "Doriţi să ştergeţi acest produs?", false)) return;
  list->removeItem(index);
  renumber();
  save();
}

void Produse::move(int delta) {
  const int index = list->getCurrentItem();
  const int target = index + delta;
  if(index < 0 || target < 0 || target >= list->getNumItems()) return;
  // FOX moveItem takes the new index first: current row 2 with delta -1 moves to index 1, and
  // renumber then fixes both numbers.
  list->moveItem(target, index);
  renumber();
  save();
  makeCurrent(target);
}

long Produse::onCmdDelete(FX::FXObject *, FX::FXSelector, void *) {
  deleteCurrent(true);
  return 1;
}

long Produse::onCmdUp(FX::FXObject *, FX::FXSelector, void *) {
  move(-1);
  return 1;
}

long Produse::onCmdDown(FX::FXObject *, FX::FXSelector, void *) {
  move(1);
  return 1;
}

long Produse::onKeyList(FX::FXObject *, FX::FXSelector, void *ptr) {
  const auto *event = static_cast<const FX::FXEvent *>(ptr);
  // Returning 0 for other keys leaves them to the list's own handling, such as navigation.
  if(event->code != KEY_Delete && event->code != KEY_KP_Delete) return 0;
  // Delete asks first; Shift+Delete deletes without asking.
  deleteCurrent((event->state & FX::SHIFTMASK) == 0);
  return 1;
}

long Produse::onUpdAdd(FX::FXObject *sender, FX::FXSelector, void *) {
  sender->handle(this, FXSEL(FX::SEL_COMMAND, packageId > 0 ? ID_ENABLE : ID_DISABLE), nullptr);
  return 1;
}

long Produse::onUpdCurrent(FX::FXObject *sender, FX::FXSelector, void *) {
  sender->handle(this, FXSEL(FX::SEL_COMMAND, list->getCurrentItem() >= 0 ? ID_ENABLE : ID_DISABLE), nullptr);
  return 1;
}

long Produse::onUpdUp(FX::FXObject *sender, FX::FXSelector, void *) {
  // Up needs a current row below the first; Down, next, needs one above the last.
  sender->handle(this, FXSEL(FX::SEL_COMMAND, list->getCurrentItem() > 0 ? ID_ENABLE : ID_DISABLE), nullptr);
  return 1;
}

long Produse::onUpdDown(FX::FXObject *sender, FX::FXSelector, void *) {
  const int index = list->getCurrentItem();
  const bool can = index >= 0 && index < list->getNumItems() - 1;
  sender->handle(this, FXSEL(FX::SEL_COMMAND, can ? ID_ENABLE : ID_DISABLE), nullptr);
  return 1;
}

} // namespace ns_ORVNomPachete

FXIMPLEMENT(ORVNomPacheteEdit, ORVNomenclatorEdit, nullptr, 0)
FXIMPLEMENT(ORVNomPachete, ORVNomenclator, nullptr, 0)

ORVNomPacheteEdit::ORVNomPacheteEdit(FX::FXWindow *owner, const ORVString& title) : ORVNomenclatorEdit(owner, title) {
  // The edit dialog stores only the name, in column "den" of nom_pachete; the lines are edited in
  // the Produse panel.
  den = addTextRow("Denumire", 40);
  firstField = den;
  record.setTable("nom_pachete");
  record.addField("den", den);
}

namespace {

const ORVList::ColumnDef kColumns[] = {{"Pachet", 400, ORVList::JustifyLeft}};

} // namespace

ORVNomPachete::ORVNomPachete(FX::FXWindow *owner, int32_t *pPickTarget)
    : ORVNomenclator(owner, "Nomenclator pachete de produse", pPickTarget, false) {
  // Names are listed case-insensitively. The lines live in the same row, so deleting a package
  // deletes its lines too.
  listQuery = "SELECT id, den FROM nom_pachete ORDER BY LOWER(den)";
  deleteQuery = "DELETE FROM nom_pachete WHERE id=?";
  list->setColumns(kColumns, 1);
  produse = new ns_ORVNomPachete::Produse(contentFrame);
  // The quantity field exists only in pick mode; otherwise cantitate stays null, and pickProduse
  // always builds the dialog with a pick target.
  if(pPickTarget) {
    auto *row = new FX::FXHorizontalFrame(extraFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    new FX::FXLabel(row, "Cantitate", nullptr, FX::LAYOUT_CENTER_Y);
    cantitate = new FX::FXTextField(row, 5, nullptr, 0, FX::TEXTFIELD_NORMAL);
  }
}

FX::FXuint ORVNomPachete::run(FX::FXWindow *owner) {
  ORVNomPachete dialog(owner, nullptr);
  return dialog.execute(FX::PLACEMENT_SCREEN);
}

// A count that reads as zero becomes 1 package, and so does a line quantity of zero. Example: line
// quantity 2.5 and count "3" give 7.5, written with 3 decimals, before the line's values are
// recalculated and its decimals normalized.
void ORVNomPachete::expand(const ORVString& prods, const ORVString& count, std::vector<ORVModelProdus>& lines) {
  ORVDecimal packages(count);
  if(packages.toScaled(8) == 0) packages = ORVDecimal(1);
  // An empty package appends nothing, whatever the count.
  if(prods.length() == 0) return;
  for(const ORVString& row : prods.split('\n')) {
    ORVModelProdus line = ORVModelProdus::fromText(row, true);
    ORVDecimal qty(line.qty);
    if(qty.toScaled(8) == 0) qty = ORVDecimal(1);
    line.qty = (qty * packages).toString(3, true);
    line.recalc(false, -1);
    line.normalizeDecimals();
    lines.push_back(line);
  }
}

bool ORVNomPachete::pickProduse(std::vector<ORVModelProdus>& lines) {
  int32_t picked = 0;
  ORVNomPachete dialog(ns_ORVMessageBox::mainOwner(), &picked);
  // A cancelled dialog returns before anything is appended to lines.
  if(!dialog.execute(FX::PLACEMENT_SCREEN)) return false;
  // The lines come from the panel as shown when the dialog closed, i.e. the package last loaded by
  // showDetails.
  expand(dialog.produse->text(), dialog.cantitate->getText().text(), lines);
  return true;
}

ORVNomenclatorEdit *ORVNomPachete::newAddDialog() {
  return new ORVNomPacheteEdit(this, "Adaugare pachet");
}

ORVNomenclatorEdit *ORVNomPachete::newModifyDialog() {
  return new ORVNomPacheteEdit(this, "Modificare pachet");
}

void ORVNomPachete::showDetails(int id) {
  // A load failure is not reported here; the panel just shows no rows.
  produse->load(id);
}
