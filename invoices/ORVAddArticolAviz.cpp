/*
 * Runs the modal line dialog for delivery notes and writes the accepted line back to the caller's
 * product line. `run` builds the dialog, prefills it for clone or modify, loads name suggestions
 * and loops until the user cancels or `acceptInto` accepts the fields. Enter in a code field, or a
 * name chosen in "Produs", loads a product from the product cache for `currency` and fills the
 * other fields. Each quantity or price edit recomputes "Valoare". After a save, `storeProduct`
 * writes the line's product back into the cache by name.
 */
#include "invoices/ORVAddArticolAviz.h"

#include "core/ORVDecimal.h"
#include "models/ORVModelCacheProduse.h"
#include "models/ORVModelProdus.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbarImages.h"

#include <algorithm>
#include <vector>

namespace {

constexpr FX::FXColor kBandColor = FXRGB(0, 64, 255);

// Each label and the field created right after it form one row of the two-column matrix, so labels
// and fields must be created in pairs and in display order.
void gridLabel(FX::FXComposite *grid, const char *text) {
  new FX::FXLabel(grid, text, nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
}

// Falls back to the root window when there is no main owner, so the dialog always has an owner
// window.
FX::FXWindow *mainOrRoot() {
  FX::FXWindow *main = ns_ORVMessageBox::mainOwner();
  return main ? main : FX::FXApp::instance()->getRootWindow();
}

} // namespace

// Maps the dialog's commands to their handlers; a name chosen in "Produs" arrives as ID_AVIZ_NAME.
FXDEFMAP(ORVAddArticolAviz)
ORVAddArticolAvizMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVAddArticolAviz::ID_AVIZ_CODE, ORVAddArticolAviz::onCmdAvizCode),
    FXMAPFUNC(FX::SEL_COMMAND, ORVAddArticolAviz::ID_AVIZ_NAME, ORVAddArticolAviz::onCmdAvizName),
    FXMAPFUNC(FX::SEL_COMMAND, ORVAddArticolAviz::ID_AVIZ_AMOUNT, ORVAddArticolAviz::onCmdAvizAmount),
};
FXIMPLEMENT(ORVAddArticolAviz, FX::FXDialogBox, ORVAddArticolAvizMap, ARRAYNUMBER(ORVAddArticolAvizMap))

ORVAddArticolAviz::ORVAddArticolAviz(const ORVString& title, const ORVString& buyerType_)
    : FX::FXDialogBox(mainOrRoot(), title.text(), FX::DECOR_TITLE | FX::DECOR_BORDER, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
      buyerType(buyerType_) {
  productIcon = ORVIcon::fromPng(getApp(), g_imgToolAddProduct, kBandColor);
  auto *body = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *band = new FX::FXVerticalFrame(body, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10, 10, 10);
  band->setBackColor(kBandColor);
  auto *iconLabel = new FX::FXLabel(band, FX::FXString(), productIcon.get(), FX::LAYOUT_TOP);
  iconLabel->setBackColor(kBandColor);
  auto *right = new FX::FXVerticalFrame(body, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10, 10, 10);
  // CPV and NC rows are inserted between "Cod (SKU)" and "Produs" only for the buyer types that
  // need them.
  auto *grid =
      new FX::FXMatrix(right, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 6, 4);
  // Enter in any code field looks the product up by the code in "Cod (SKU)".
  auto byCode = [this](const ORVString&) { takeByCode(sku->get()); };
  gridLabel(grid, "Cod (SKU)");
  sku = new ORVTextField(grid, 20);
  sku->onEnter = [this](const ORVString& text) { takeByCode(text); };
  // This is a substring test, so a buyer type containing both "B2G" and "B2B" shows both the CPV
  // and NC rows.
  if(buyerType.indexOf("B2G") >= 0) {
    gridLabel(grid, "CPV");
    cpv = new ORVTextField(grid, 20);
    cpv->onEnter = byCode;
  }
  if(buyerType.indexOf("B2B") >= 0) {
    gridLabel(grid, "NC");
    nc = new ORVTextField(grid, 20);
    nc->onEnter = byCode;
  }
  gridLabel(grid, "Produs");
  den = new ORVAutoTextField(grid, 55, this, ID_AVIZ_NAME);
  gridLabel(grid, "U.M.");
  um = new ORVTextField(grid, 5);
  um->set("BUC");
  gridLabel(grid, "Cantitate");
  qty = new ORVTextField(grid, 7);
  qty->set("1");
  qty->onVerify = [](const ORVString& text) { return ORVDecimal::isValidText(text, 2); };
  qty->onChange = [this](const ORVString&) { recalculate(); };
  gridLabel(grid, "Preţ unitar");
  price = new ORVTextField(grid, 10);
  // A price is accepted only while it has no '-' character and passes the decimal check with 4,
  // compared with 2 for the quantity.
  price->onVerify = [](const ORVString& text) { return text.indexOf('-') < 0 && ORVDecimal::isValidText(text, 4); };
  price->onChange = [this](const ORVString&) { recalculate(); };
  gridLabel(grid, "Valoare");
  value = new ORVTextField(grid, 10);
  // Read-only, so "Valoare" changes only through `recalculate` or the prefill in `run`.
  value->setReadOnly(true);

  new FX::FXHorizontalSeparator(right, FX::FXuint(FX::SEPARATOR_GROOVE) | FX::LAYOUT_FILL_X);
  auto *buttons =
      new FX::FXHorizontalFrame(right, FX::FXuint(FX::LAYOUT_FILL_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 4, 0);
  new FX::FXButton(buttons, "&Renunţă", nullptr, this, ID_CANCEL, FX::FXuint(FX::BUTTON_NORMAL) | FX::LAYOUT_RIGHT, 0,
                   0, 0, 0, 15, 15);
  new FX::FXButton(buttons, "&Salvează", nullptr, this, ID_ACCEPT,
                   FX::FXuint(FX::BUTTON_NORMAL) | FX::BUTTON_DEFAULT | FX::LAYOUT_RIGHT, 0, 0, 0, 0, 15, 15);
}

ORVAddArticolAviz::~ORVAddArticolAviz() = default;

// Builds a scratch line from quantity and price only and shows the value that
// `ORVModelProdus::recalc` derives.
void ORVAddArticolAviz::recalculate() {
  ORVModelProdus line;
  line.qty = qty->get();
  line.pret_fara_tva = price->get();
  line.recalc(false, 2);
  value->set(line.val_fara_tva);
}

// The price field receives the cached `pret`. CPV and NC are set only when their fields exist.
void ORVAddArticolAviz::fillCodes(const ORVModelCacheProduse& product) {
  if(cpv) cpv->set(product.loaded.cpv);
  if(nc) nc->set(product.loaded.nc);
  um->set(product.loaded.um);
  price->set(product.loaded.pret);
}

void ORVAddArticolAviz::takeByCode(const ORVString& code) {
  ORVString trimmed = code;
  trimmed.trim();
  // Blank or whitespace-only input does nothing. A failed lookup shows the cache error and leaves
  // every field as it was.
  if(trimmed.length() == 0) return;
  ORVModelCacheProduse product;
  if(product.loadBySku(trimmed, currency) != 0) {
    ns_ORVMessageBox::error(this, "Eroare cache", product.errorText);
    return;
  }
  den->set(product.loaded.den);
  fillCodes(product);
  // Writes the trimmed code back into the SKU field. Focus then moves to the quantity with its
  // text selected, so the next keystrokes replace it.
  sku->set(trimmed);
  recalculate();
  qty->setFocus();
  qty->selectAll();
}

// Unlike `takeByCode`, the name is neither trimmed nor checked for being empty, the name field is
// left as typed, and focus does not move.
void ORVAddArticolAviz::takeByName(const ORVString& name) {
  ORVModelCacheProduse product;
  if(product.loadByName(name, currency) != 0) {
    ns_ORVMessageBox::error(this, "Eroare cache", product.errorText);
    return;
  }
  sku->set(product.loaded.sku);
  fillCodes(product);
  recalculate();
}

long ORVAddArticolAviz::onCmdAvizCode(FX::FXObject *, FX::FXSelector, void *) {
  takeByCode(sku->get());
  return 1;
}

long ORVAddArticolAviz::onCmdAvizName(FX::FXObject *, FX::FXSelector, void *) {
  takeByName(den->get());
  return 1;
}

long ORVAddArticolAviz::onCmdAvizAmount(FX::FXObject *, FX::FXSelector, void *) {
  recalculate();
  return 1;
}

bool ORVAddArticolAviz::acceptInto(ORVModelProdus& out) {
  // Works on a copy, so fields this dialog does not show, such as VAT and hidden codes, keep the
  // caller's values, and `out` stays unchanged when the line is rejected.
  ORVModelProdus line = out;
  line.sku = sku->get();
  if(cpv) line.cpv = cpv->get();
  if(nc) line.nc = nc->get();
  line.den = den->get();
  line.um = um->get();
  line.qty = qty->get();
  line.pret_fara_tva = price->get();
  line.val_fara_tva = value->get();
  line.trim();
  if(line.den.length() == 0) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", "Nu aţi completat denumirea produsului.");
    den->setFocus();
    den->textField->selectAll();
    return false;
  }
  // The value counts an empty or zero quantity as 1 while the line would show 0.
  if(ORVDecimal(line.qty).toScaled(8) == 0) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare",
                            "Cantitatea trebuie să fie un număr diferit de 0.");
    qty->setFocus();
    qty->selectAll();
    return false;
  }
  out = line;
  return true;
}

void ORVAddArticolAviz::storeProduct(const ORVModelProdus& line) {
  // What the product holds about VAT is not this dialog's to change; its price without VAT
  // replaces the stored price only where that price is one without VAT.
  ORVModelCacheProduse stored;
  // The price counts as VAT-inclusive only when the name lookup succeeds, finds detail data
  // (`id_detalii` nonzero) and has `tva_inclus` set.
  const bool priceWithVat =
      stored.loadByName(line.den, currency) == 0 && stored.id_detalii != 0 && stored.loaded.tva_inclus != 0;
  ORVModelCacheProduse product;
  ORVModelCacheProduse::Values& v = product.current;
  v.sku = line.sku;
  v.cpv = line.cpv;
  v.nc = line.nc;
  v.den = line.den;
  v.um = line.um;
  product.keepColumns = ORVModelCacheProduse::TvaInclus | ORVModelCacheProduse::RegimTva;
  // CPV and NC columns are kept when their fields are not shown, so saving from this dialog does
  // not clear codes it never displayed.
  if(!cpv) product.keepColumns |= ORVModelCacheProduse::Cpv;
  if(!nc) product.keepColumns |= ORVModelCacheProduse::Nc;
  // Example: when the stored product has VAT included, the line's price goes into `pret_fara_tva`
  // and the stored `pret` column is kept. Otherwise the same price becomes `pret`, and the stored
  // price without VAT is kept.
  if(priceWithVat) {
    v.pret_fara_tva = line.pret_fara_tva;
    product.keepColumns |= ORVModelCacheProduse::Pret;
  }
  else {
    v.pret = line.pret_fara_tva;
    product.keepColumns |= ORVModelCacheProduse::PretFaraTva;
  }
  // A save failure is only reported; `run` still returns true and the line stays accepted.
  if(product.saveByName(currency) != 0)
    ns_ORVMessageBox::error(this, "Eroare",
                            ORVString("Nu s-a putut salva articolul în nomenclator:\n") + product.errorText);
}

bool ORVAddArticolAviz::run(int mode, const ORVString& currencyText, ORVModelProdus& line, const ORVString& buyerType) {
  static const char *const kTitles[] = {"Adauga articol", "Adauga articol (clona)", "Modifica articol"};
  // Out-of-range modes get the nearest title. Only modes 1 and 2 prefill the fields.
  ORVAddArticolAviz dialog(kTitles[std::clamp(mode, 0, 2)], buyerType);
  // Keeps only the text before the first TAB as the currency.
  dialog.currency = currencyText.section('\t', 0, 1);
  if(mode == 1 || mode == 2) {
    dialog.sku->set(line.sku);
    if(dialog.cpv) dialog.cpv->set(line.cpv);
    if(dialog.nc) dialog.nc->set(line.nc);
    dialog.den->set(line.den);
    dialog.um->set(line.um);
    dialog.qty->set(line.qty);
    dialog.price->set(line.pret_fara_tva);
    dialog.value->set(line.val_fara_tva);
  }
  std::vector<ORVString> hints;
  ORVModelCacheProduse names;
  // If the suggestions fail to load, an error is shown and the dialog still runs without
  // suggestions.
  if(names.getHints(hints) == 0)
    dialog.den->setSuggestions(hints);
  else
    ns_ORVMessageBox::error(nullptr, "Eroare",
                            ORVString("Nu s-a putut încărca lista de produse din cache.\n") + names.errorText);
  dialog.create();
  dialog.den->setFocus();
  dialog.den->textField->selectAll();
  // A rejected line reopens the dialog with the fields as the user left them. Cancel returns false
  // and leaves `line` untouched.
  for(;;) {
    if(!dialog.execute(FX::PLACEMENT_SCREEN)) return false;
    if(dialog.acceptInto(line)) break;
  }
  dialog.storeProduct(line);
  return true;
}
