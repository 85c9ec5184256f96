/*
 * Dialog that adds, clones or edits one invoice line and recomputes its value and VAT through
 * ORVCalculFactura::computeLine on every change. run() builds it, fills it from the line for clone
 * and edit, and repeats execute() until acceptInto() accepts. It then remembers the VAT-included
 * choice and saves the product by name. A product can be pulled in by code, by name or by picking,
 * and every path ends in fillFromProduct(). CPV and NC fields exist only for some buyer types;
 * otherwise their values are carried in hiddenCpv and hiddenNc.
 */
#include "invoices/ORVAddArticol.h"

#include "db/ORVSettings.h"
#include "invoices/ORVCalculFactura.h"
#include "masterdata/ORVNomProduse.h"
#include "models/ORVModelCacheProduse.h"
#include "models/ORVModelProdus.h"
#include "models/ORVModelRegimTva.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbarImages.h"
#include "widgets/ORVWidgetImages.h"

#include <algorithm>

namespace {

// Colour of the left band and of the product icon made for it.
constexpr FX::FXColor kBandColor = FXRGB(0, 64, 255);
// The counter is shown in this green up to kNameLengthLimit characters and in red above it.
constexpr FX::FXColor kCounterGood = FXRGB(0, 170, 0);
constexpr FX::FXColor kCounterTooLong = FXRGB(255, 0, 0);
// Settings section where the "TVA inclus" choice is kept between runs.
const char *const kSettingsSection = "AddArticol";

// Text of the formula help box, which only explains; the computation is done by computeLine.
const char *const kFormulaText = "Formula de calcul al prețului unitar fără TVA (pentru TVA 19%):\n\n"
                                 "1) valoare_cu_tva = pret_unitar_cu_tva * cantitate;\n"
                                 "2) valoare_fara_tva = valoare_cu_tva / (1 + 19 / 100);\n"
                                 "3) se rotunjeşte valoare_fara_tva la 2 zecimale;\n"
                                 "4) valoare_tva = valoare_cu_tva - valoare_fara_tva;\n"
                                 "5) pret_unitar_fara_tva = valoare_fara_tva / cantitate;\n"
                                 "6) se rotunjeşte pret_unitar_fara_tva la 4 zecimale;\n"
                                 "7) daca ultimele două zecimale sunt 00, se rotunjeşte la 2 zecimale.\n\n"
                                 "Atenţie: Din cauza rotunjirilor, pentru unele valori, \"pret_unitar * cantitate\"\n"
                                 "poate fi uşor diferit de \"valoare_fara_tva\".";

// Text of the VAT regime abbreviations help box.
const char *const kAbbreviationsText = "K - scutire de TVA pentru livrările intracomunitare de bunuri și servicii\n"
                                       "SFDD - scutit fără drept de deducere\n"
                                       "SCDD - scutit cu drept de deducere\n"
                                       "RM-AT - regimul marjei - agenţii de turism\n"
                                       "RM-BSH - regimul marjei - bunuri second-hand\n"
                                       "RM-OA - regimul marjei - opere de artă\n"
                                       "RM-OCA - regimul marjei - obiecte de colecţie şi antichităţi";

// A label of the grid's first column.
void gridLabel(FX::FXComposite *grid, const char *text) {
  new FX::FXLabel(grid, text, nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
}

// A frame of the grid's second column holding several controls in a row.
FX::FXHorizontalFrame *gridRow(FX::FXComposite *grid) {
  // The frame has no padding and leaves 4 pixels between its controls.
  return new FX::FXHorizontalFrame(grid, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
}

// A modal help box owned by `owner` with one text and "&OK".
void helpBox(FX::FXWindow *owner, const char *title, const char *text) {
  ns_ORVMessageBox::Builder box(owner, title, text, g_imgQuestion);
  box.addConfirmButton("&OK", true);
  box.run();
}

// The digits after the "." of a decimal text.
int decimalsOf(const ORVString& text) {
  // Example: "12.3400" gives 4, and "5" gives 0.
  const int point = text.indexOf('.');
  return point < 0 ? 0 : text.length() - point - 1;
}

// Whether a decimal text reads as 0; an empty or unreadable text does.
bool readsAsZero(const ORVString& text) {
  // The text is compared at 8 decimals, which is the precision the price field accepts.
  return ORVDecimal(text).toScaled(8) == 0;
}

} // namespace

// ID_DECIMALS is mapped for both SEL_COMMAND and SEL_CHANGED, so the line is recomputed while the
// spinner changes, not only when it is committed.
FXDEFMAP(ORVAddArticol)
ORVAddArticolMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVAddArticol::ID_SEARCH_PRODUCT, ORVAddArticol::onCmdSearchProduct),
    FXMAPFUNC(FX::SEL_COMMAND, ORVAddArticol::ID_VAT_FORMULA, ORVAddArticol::onCmdVatFormula),
    FXMAPFUNC(FX::SEL_KEYPRESS, ORVAddArticol::ID_PRODUCT_NAME, ORVAddArticol::onKeyProductName),
    FXMAPFUNC(FX::SEL_COMMAND, ORVAddArticol::ID_PRODUCT_NAME, ORVAddArticol::onCmdProductName),
    FXMAPFUNC(FX::SEL_UPDATE, ORVAddArticol::ID_NAME_COUNTER, ORVAddArticol::onUpdNameCounter),
    FXMAPFUNC(FX::SEL_COMMAND, ORVAddArticol::ID_VAT_ABBREVIATIONS, ORVAddArticol::onCmdVatAbbreviations),
    FXMAPFUNC(FX::SEL_COMMAND, ORVAddArticol::ID_VAT_INCLUDED, ORVAddArticol::onCmdVatIncluded),
    FXMAPFUNC(FX::SEL_COMMAND, ORVAddArticol::ID_DECIMALS, ORVAddArticol::onCmdDecimals),
    FXMAPFUNC(FX::SEL_CHANGED, ORVAddArticol::ID_DECIMALS, ORVAddArticol::onCmdDecimals),
};
FXIMPLEMENT(ORVAddArticol, FX::FXDialogBox, ORVAddArticolMap, ARRAYNUMBER(ORVAddArticolMap))

ORVAddArticol::ORVAddArticol(FX::FXWindow *owner, const ORVString& title, const ORVString& buyerType_)
    : FX::FXDialogBox(owner, title.text(), FX::DECOR_TITLE | FX::DECOR_BORDER | FX::DECOR_CLOSE, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0),
      buyerType(buyerType_) {
  productIcon = ORVIcon::fromPng(getApp(), g_imgToolAddProduct, kBandColor);
  helpIcon = ORVIcon::fromPng(getApp(), g_imgQuestion, FXRGB(255, 255, 255));
  searchIcon = ORVIcon::fromPng(getApp(), g_imgLookup, FXRGB(255, 255, 255));

  auto *body = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *band = new FX::FXVerticalFrame(body, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10, 10, 10);
  band->setBackColor(kBandColor);
  auto *iconLabel = new FX::FXLabel(band, FX::FXString(), productIcon.get(), FX::LAYOUT_TOP);
  iconLabel->setBackColor(kBandColor);

  auto *right = new FX::FXVerticalFrame(body, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10, 10, 10);
  auto *grid =
      new FX::FXMatrix(right, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 6, 4);

  gridLabel(grid, "Cod (SKU)");
  sku = new ORVTextField(grid, 20);
  // Enter in the code field looks the product up by its code.
  sku->onEnter = [this](const ORVString& text) { takeByCode(text); };
  // The CPV row exists only when the buyer type contains "B2G", and the NC row only with "B2B".
  // Without it, the field is not created, and every use checks for it first.
  if(buyerType.indexOf("B2G") >= 0) {
    gridLabel(grid, "CPV");
    cpv = new ORVTextField(grid, 20);
  }
  if(buyerType.indexOf("B2B") >= 0) {
    gridLabel(grid, "NC");
    nc = new ORVTextField(grid, 20);
  }

  gridLabel(grid, "Produs");
  auto *nameRow = gridRow(grid);
  // The name field sends ID_PRODUCT_NAME, which runs the lookup by name.
  den = new ORVAutoTextField(nameRow, 80, this, ID_PRODUCT_NAME);
  // This read-only counter is refreshed through SEL_UPDATE by onUpdNameCounter.
  nameCounter = new FX::FXTextField(nameRow, 4, this, ID_NAME_COUNTER,
                                    FX::FXuint(FX::TEXTFIELD_NORMAL) | FX::TEXTFIELD_READONLY | FX::JUSTIFY_RIGHT);
  new FX::FXButton(nameRow, "\tCaută articolul în nomenclator", searchIcon.get(), this, ID_SEARCH_PRODUCT);

  gridLabel(grid, "U.M.");
  um = new ORVTextField(grid, 5);
  um->set("BUC");

  gridLabel(grid, "Cantitate");
  qty = new ORVTextField(grid, 10);
  qty->set("1");
  // The quantity accepts up to 3 decimals and has no minus rule. The price below accepts up to 8
  // decimals and refuses "-".
  qty->onVerify = [](const ORVString& text) { return ORVDecimal::isValidText(text, 3); };
  qty->onChange = [this](const ORVString&) { recalculate(); };

  gridLabel(grid, "Preţ unitar");
  auto *priceRow = gridRow(grid);
  price = new ORVTextField(priceRow, 15);
  price->onVerify = [](const ORVString& text) { return text.indexOf('-') < 0 && ORVDecimal::isValidText(text, 8); };
  price->onChange = [this](const ORVString&) { recalculate(); };
  // Holds the checkbox, its help button and the net price part, and is hidden as a whole for a
  // regime without "%" or for a non-payer.
  vatInclRow = new FX::FXHorizontalFrame(priceRow, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  vatIncluded = new FX::FXCheckButton(vatInclRow, "TVA inclus", this, ID_VAT_INCLUDED,
                                      FX::FXuint(FX::CHECKBUTTON_NORMAL) | FX::LAYOUT_CENTER_Y);
  new FX::FXButton(vatInclRow, "\tFormula de calcul al prețului unitar fără TVA", helpIcon.get(), this, ID_VAT_FORMULA);
  // Shown only while "TVA inclus" is checked.
  netPricePart = new FX::FXHorizontalFrame(vatInclRow, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  netPriceLabel = new FX::FXLabel(netPricePart, "Preţ unitar fără TVA:", nullptr,
                                  FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
  netPrice = new ORVTextField(netPricePart, 15);
  netPrice->setReadOnly(true);
  new FX::FXLabel(netPricePart, "    Nr. zecimale: ", nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
  decimals = new FX::FXSpinner(netPricePart, 2, this, ID_DECIMALS,
                               FX::FXuint(FX::SPIN_NORMAL) | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  // The spinner goes from 2 to 8 decimals, starts at 2, and is passed to computeLine as
  // priceDecimals.
  decimals->setRange(2, 8);
  decimals->setValue(2);

  gridLabel(grid, "Valoare fără TVA");
  value = new ORVTextField(grid, 15);
  value->setReadOnly(true);

  vatLabel = new FX::FXLabel(grid, "Valoare TVA", nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
  vatRow = gridRow(grid);
  vatValue = new ORVTextField(vatRow, 15);
  vatValue->setReadOnly(true);
  regimeHelp = new FX::FXButton(vatRow, "\tAbrevieri regim TVA", helpIcon.get(), this, ID_VAT_ABBREVIATIONS);
  new FX::FXLabel(vatRow, "Regim TVA:", nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
  vatChoice =
      new ORVComboBox(vatRow, 6, nullptr, 0, FX::FXuint(FX::COMBOBOX_STATIC) | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  // A regime change is applied before the line is recomputed, because recalculate() reads
  // vatChoiceText.
  vatChoice->onChange = [this](const ORVString& text) {
    applyVatChoice(text);
    recalculate();
  };

  new FX::FXHorizontalSeparator(right, FX::FXuint(FX::SEPARATOR_GROOVE) | FX::LAYOUT_FILL_X);
  auto *buttons =
      new FX::FXHorizontalFrame(right, FX::FXuint(FX::LAYOUT_FILL_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 4, 0);
  // ID_CANCEL and ID_ACCEPT make execute() return false or true, which run() tests.
  new FX::FXButton(buttons, "&Renunţă", nullptr, this, ID_CANCEL, FX::FXuint(FX::BUTTON_NORMAL) | FX::LAYOUT_RIGHT, 0,
                   0, 0, 0, 15, 15);
  new FX::FXButton(buttons, "&Salvează", nullptr, this, ID_ACCEPT,
                   FX::FXuint(FX::BUTTON_NORMAL) | FX::BUTTON_DEFAULT | FX::LAYOUT_RIGHT, 0, 0, 0, 0, 15, 15);
}

ORVAddArticol::~ORVAddArticol() = default;

void ORVAddArticol::showNetPricePart(bool shown) {
  if(shown)
    netPricePart->show();
  else
    netPricePart->hide();
}

// vatChoiceText keeps the exact item text, which recalculate() passes on and acceptInto() stores.
void ORVAddArticol::applyVatChoice(const ORVString& choice) {
  vatRate = ORVDecimal(choice);
  vatChoiceText = choice;
  // A regime without "%" hides the VAT rows and unchecks "TVA inclus" without sending a message.
  if(choice.indexOf('%') < 0) {
    vatLabel->hide();
    vatValue->hide();
    vatInclRow->hide();
    vatIncluded->setCheck(false, false);
  }
  else {
    vatLabel->show();
    vatValue->show();
    vatInclRow->show();
    // For a regime with "%", the net price part follows the checkbox.
    showNetPricePart(vatIncluded->getCheck() == TRUE);
  }
  recalc();
}

// Recomputes from the current fields. "TVA inclus" counts only for a VAT payer, and the net price
// is written only in that case; otherwise it keeps its last text.
void ORVAddArticol::recalculate() {
  ORVCalculFactura::LineInput in;
  in.qty = qty->get();
  in.price = price->get();
  in.vatChoice = vatChoiceText;
  in.vatPayer = vatPayer;
  in.vatIncluded = vatPayer && vatIncluded->getCheck() == TRUE;
  in.priceDecimals = decimals->getValue();
  const ORVModelProdus line = ORVCalculFactura::computeLine(in);
  value->set(line.val_fara_tva);
  vatValue->set(line.val_tva);
  if(in.vatIncluded) netPrice->set(line.pret_fara_tva);
}

void ORVAddArticol::focusQuantity() {
  qty->setFocus();
  qty->selectAll();
}

// withName is false when the lookup came from the typed name. withPriceRewrite reformats the
// price: "12.5" needs fewer than 3 decimals and becomes "12.50", while "1.234" is shown with 4 as
// "1.2340".
void ORVAddArticol::fillFromProduct(const ORVModelCacheProduse& product, bool withName, bool withPriceRewrite) {
  const ORVModelCacheProduse::Values& v = product.loaded;
  if(cpv)
    cpv->set(v.cpv);
  else
    hiddenCpv = v.cpv;
  if(nc)
    nc->set(v.nc);
  else
    hiddenNc = v.nc;
  if(withName) den->set(v.den);
  um->set(v.um);
  ORVString unitPrice = v.pret;
  if(withPriceRewrite) {
    const ORVDecimal amount(v.pret);
    unitPrice = amount.toString(amount.decimalsNeeded() < 3 ? 2 : 4);
  }
  price->set(unitPrice);
  netPrice->set(v.pret_fara_tva);
  // VAT fields change only for a payer. An unknown regime falls back to the first item, and an
  // empty list leaves the choice untouched.
  if(vatPayer) {
    vatIncluded->setCheck(v.tva_inclus != 0, false);
    int index = vatChoice->findItem(v.regim_tva.text());
    if(index < 0) index = 0;
    if(vatChoice->getNumItems() > 0) {
      vatChoice->setCurrentItem(index, false);
      showNetPricePart(v.tva_inclus != 0);
      applyVatChoice(vatChoice->getItemText(index).text());
    }
  }
  recalculate();
}

void ORVAddArticol::takeByCode(const ORVString& code) {
  ORVString trimmed = code;
  trimmed.trim();
  // A blank code does nothing and keeps the fields.
  if(trimmed.length() == 0) return;
  ORVModelCacheProduse product;
  // A non-zero result is an error. Its text is shown and the fields stay as they were.
  if(product.loadBySku(trimmed, currency) != 0) {
    ns_ORVMessageBox::error(this, "Eroare nomenclator produse", product.errorText);
    return;
  }
  // The field is rewritten with the trimmed code.
  sku->set(trimmed);
  fillFromProduct(product, true, false);
  focusQuantity();
}

void ORVAddArticol::takeByName(const ORVString& name) {
  ORVModelCacheProduse product;
  if(product.loadByName(name, currency) != 0) {
    ns_ORVMessageBox::error(this, "Eroare cache", product.errorText);
    return;
  }
  // The code comes from the cache, but the name field is left as typed.
  sku->set(product.loaded.sku);
  fillFromProduct(product, false, false);
}

void ORVAddArticol::takeByPick() {
  int32_t picked = 0;
  // Only a result of 1 means a product was picked.
  if(ORVNomProduse::run(this, &picked) != 1) return;
  ORVModelCacheProduse product;
  if(product.loadById(picked, currency) != 0) {
    ns_ORVMessageBox::error(this, "Eroare cache", product.errorText);
    return;
  }
  sku->set(product.loaded.sku);
  fillFromProduct(product, true, true);
  focusQuantity();
}

long ORVAddArticol::onCmdSearchProduct(FX::FXObject *, FX::FXSelector, void *) {
  takeByPick();
  return 1;
}

long ORVAddArticol::onCmdVatFormula(FX::FXObject *, FX::FXSelector, void *) {
  helpBox(this, "Formula de calcul a TVA", kFormulaText);
  return 1;
}

long ORVAddArticol::onKeyProductName(FX::FXObject *, FX::FXSelector, void *) {
  // Returning 0 leaves every key to the field itself.
  return 0; // the field handles its own keys
}

long ORVAddArticol::onCmdProductName(FX::FXObject *, FX::FXSelector, void *) {
  takeByName(den->get());
  return 1;
}

long ORVAddArticol::onUpdNameCounter(FX::FXObject *sender, FX::FXSelector, void *) {
  auto *field = static_cast<FX::FXTextField *>(sender);
  // Characters are counted, not bytes, so a diacritic counts once.
  const int length = den->get().charCount();
  const FX::FXString shown = FX::FXStringVal(length);
  // The text is set only when it differs, because SEL_UPDATE arrives many times.
  if(field->getText() != shown) field->setText(shown);
  field->setTextColor(length > kNameLengthLimit ? kCounterTooLong : kCounterGood);
  return 1;
}

long ORVAddArticol::onCmdVatAbbreviations(FX::FXObject *, FX::FXSelector, void *) {
  helpBox(this, "Abrevieri regim TVA", kAbbreviationsText);
  return 1;
}

long ORVAddArticol::onCmdVatIncluded(FX::FXObject *, FX::FXSelector, void *) {
  showNetPricePart(vatIncluded->getCheck() == TRUE);
  recalc();
  recalculate();
  return 1;
}

long ORVAddArticol::onCmdDecimals(FX::FXObject *, FX::FXSelector, void *) {
  recalculate();
  return 1;
}

bool ORVAddArticol::acceptInto(ORVModelProdus& out) {
  // The checks work on a copy, so a refused form leaves `out` untouched and run() shows the dialog
  // again.
  ORVModelProdus line = out;
  line.sku = sku->get();
  line.cpv = cpv ? cpv->get() : hiddenCpv;
  line.nc = nc ? nc->get() : hiddenNc;
  line.den = den->get();
  line.um = um->get();
  line.qty = qty->get();
  // The price field holds the net price unless "TVA inclus" is checked. In that case it is the
  // gross price, and the net price comes from the computed field.
  line.pret_fara_tva = price->get();
  line.val_fara_tva = value->get();
  line.val_tva = vatValue->get();
  // A non-payer's line stores no regime.
  line.cota_tva = vatPayer ? vatChoiceText : ORVString();
  if(vatPayer && vatIncluded->getCheck() == TRUE) {
    line.pret_cu_tva = price->get();
    line.pret_fara_tva = netPrice->get();
  }
  else
    line.pret_cu_tva.clear();
  // Trimming comes before the checks, so a name made only of blanks counts as empty.
  line.trim();
  if(line.den.length() == 0) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", "Nu aţi completat denumirea produsului.");
    den->setFocus();
    den->textField->selectAll();
    return false;
  }
  // The computation counts an empty or zero quantity as 1 while the line would show 0.
  if(readsAsZero(line.qty)) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare",
                            "Cantitatea trebuie să fie un număr diferit de 0.");
    focusQuantity();
    return false;
  }
  out = line;
  return true;
}

void ORVAddArticol::storeProduct(const ORVModelProdus& line) {
  // The price is saved as entered (gross when included), together with the flag, so
  // fillFromProduct() can restore the same form.
  const bool included = vatPayer && vatIncluded->getCheck() == TRUE;
  ORVModelCacheProduse product;
  ORVModelCacheProduse::Values& v = product.current;
  v.sku = line.sku;
  v.cpv = line.cpv;
  v.nc = line.nc;
  // A code the line does not carry (its field hidden) is one this dialog never saw: the
  // stored product keeps its own.
  if(!cpv && line.cpv.length() == 0) product.keepColumns |= ORVModelCacheProduse::Cpv;
  if(!nc && line.nc.length() == 0) product.keepColumns |= ORVModelCacheProduse::Nc;
  v.den = line.den;
  v.um = line.um;
  v.pret = included ? line.pret_cu_tva : line.pret_fara_tva;
  v.tva_inclus = included ? 1 : 0;
  v.pret_fara_tva = line.pret_fara_tva;
  v.regim_tva = line.cota_tva;
  // A failed save is only reported; the line has already been accepted.
  if(product.saveByName(currency) != 0)
    ns_ORVMessageBox::error(this, "Eroare",
                            ORVString("Nu s-a putut salva articolul în nomenclator:\n") + product.errorText);
}

bool ORVAddArticol::run(FX::FXWindow *owner, int mode, const ORVString& currencyText, ORVModelProdus& line,
                        bool vatPayer, const std::vector<ORVString>& lineChoices, const ORVString& buyerType) {
  // Mode 0 adds, 1 clones and 2 edits. The clamp maps other modes to the nearest title, and only
  // modes 1 and 2 fill from the line.
  static const char *const kTitles[] = {"Adauga articol", "Adauga articol (clonă)", "Modifica articol"};
  ORVAddArticol dialog(owner, kTitles[std::clamp(mode, 0, 2)], buyerType);
  // The remembered checkbox applies only to new lines of a VAT payer, defaulting to "0".
  bool initialIncluded = mode == 0 && vatPayer && ORVSettings::read(kSettingsSection, "tva_incl", "0").toInt() != 0;
  dialog.vatPayer = vatPayer;
  dialog.currency = currencyText.section('\t', 0, 1);

  if(!vatPayer) {
    dialog.vatInclRow->hide();
    dialog.vatRow->hide();
    dialog.vatLabel->hide();
  }
  else {
    // Every regime choice is listed and visible. The first one is applied, or an empty text when
    // there are none.
    for(const ORVString& choice : ORVModelRegimTva::listCote(lineChoices))
      dialog.vatChoice->appendItem(choice);
    dialog.vatChoice->setNumVisible(dialog.vatChoice->getNumItems());
    if(dialog.vatChoice->getNumItems() > 0) dialog.vatChoice->setCurrentItem(0, false);
    dialog.applyVatChoice(dialog.vatChoice->getNumItems() > 0 ? ORVString(dialog.vatChoice->getItemText(0).text())
                                                              : ORVString());
  }

  if(mode == 1 || mode == 2) {
    dialog.sku->set(line.sku);
    if(dialog.cpv)
      dialog.cpv->set(line.cpv);
    else
      dialog.hiddenCpv = line.cpv;
    if(dialog.nc)
      dialog.nc->set(line.nc);
    else
      dialog.hiddenNc = line.nc;
    dialog.den->set(line.den);
    dialog.um->set(line.um);
    dialog.qty->set(line.qty);
    dialog.value->set(line.val_fara_tva);
    dialog.vatValue->set(line.val_tva);
    // An empty or zero gross price means the line was entered without VAT, so the price field gets
    // the net price.
    if(readsAsZero(line.pret_cu_tva))
      dialog.price->set(line.pret_fara_tva);
    else {
      dialog.price->set(line.pret_cu_tva);
      dialog.netPrice->set(line.pret_fara_tva);
      // The spinner takes the net price's digits, limited to 2..8: "10.12345" gives 5, and "10"
      // gives 2.
      dialog.decimals->setValue(std::clamp(decimalsOf(line.pret_fara_tva), 2, 8));
      // A line that has a gross price opens with "TVA inclus" on, whatever the saved setting.
      initialIncluded = true;
    }
    if(vatPayer) {
      int index = dialog.vatChoice->findItem(line.cota_tva.text());
      if(index < 0) index = 0;
      if(dialog.vatChoice->getNumItems() > 0) {
        dialog.vatChoice->setCurrentItem(index, false);
        dialog.applyVatChoice(dialog.vatChoice->getItemText(index).text());
      }
    }
  }

  if(vatPayer) {
    // The checkbox ends up on only when the chosen regime has "%".
    dialog.vatIncluded->setCheck(initialIncluded && dialog.vatChoiceText.indexOf('%') >= 0, false);
    dialog.showNetPricePart(dialog.vatIncluded->getCheck() == TRUE);
  }

  std::vector<ORVString> hints;
  ORVModelCacheProduse names;
  // If the hints cannot be loaded, this is reported and the dialog still opens without
  // suggestions.
  if(names.getHints(hints) == 0)
    dialog.den->setSuggestions(hints);
  else
    ns_ORVMessageBox::error(nullptr, "Eroare",
                            ORVString("Nu s-a putut încărca lista de produse din nomeclator.\n") + names.errorText);

  // The window is created before focus and selection are set.
  dialog.create();
  dialog.den->setFocus();
  dialog.den->textField->selectAll();
  // A cancel returns false and saves nothing. A refused form opens again with focus already placed
  // by acceptInto().
  for(;;) {
    if(!dialog.execute(FX::PLACEMENT_SCREEN)) return false;
    if(dialog.acceptInto(line)) break;
  }
  // The checkbox is remembered and the product saved only after the line is accepted.
  if(vatPayer) ORVSettings::write(kSettingsSection, "tva_incl", dialog.vatIncluded->getCheck() == TRUE ? "1" : "0");
  dialog.storeProduct(line);
  return true;
}
