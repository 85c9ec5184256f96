/*
 * Edits one percentage line: a name field with suggestions from the stored percentages, a value
 * field that accepts only an unsigned number, and a kind combo that alone carries the sign.
 * Choosing a suggested name or picking from the nomenclature fills the value and kind from the
 * stored record. run parses the line's procent text into the fields, repeats execute until both
 * name and value are filled in, and only then writes den and procent back.
 */
#include "invoices/ORVDlgProcent.h"

#include "core/ORVDecimal.h"
#include "masterdata/ORVNomProcente.h"
#include "models/ORVModelCacheProcente.h"
#include "models/ORVModelProdus.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWidgetImages.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Combo order matters: index 0 is the discount (a "-" sign), index 1 the penalty, as showPercent,
// takeByName and run assume.
const char *const kDiscount = "Negativ (discount)";
const char *const kPenalty = "Pozitiv (penalizare)";

// At most 6 significant digits, no trailing zeros: 10.00 shows as 10, 12.5 as 12.5.
ORVString percentText(double value) {
  char buf[32];
  // The absolute value is printed because the kind combo shows the sign: -12.5 gives "12.5".
  std::snprintf(buf, sizeof buf, "%.6g", std::fabs(value));
  return ORVString(buf);
}

// Digits with at most one "."; a "-" would end up doubled after the kind's sign.
bool isUnsignedNumber(const ORVString& text) {
  int points = 0;
  for(int i = 0; i < text.length(); ++i) {
    const char c = text.text()[i];
    if(c == '.')
      ++points;
    else if(c < '0' || c > '9')
      return false;
  }
  // "1.2.3" fails here; an empty text passes, so the field can still be cleared.
  return points <= 1;
}

} // namespace

FXDEFMAP(ORVDlgProcent)
ORVDlgProcentMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVDlgProcent::ID_PROCENT_NAME, ORVDlgProcent::onCmdProcentName),
    FXMAPFUNC(FX::SEL_COMMAND, ORVDlgProcent::ID_PROCENT_SEARCH, ORVDlgProcent::onCmdProcentSearch),
};
FXIMPLEMENT(ORVDlgProcent, ORVDlgArticol, ORVDlgProcentMap, ARRAYNUMBER(ORVDlgProcentMap))

ORVDlgProcent::ORVDlgProcent(const ORVString& title) : ORVDlgArticol(title) {
  form->addSection(1, ORVString());
  form->addLabel("Denumire");
  form->beginRow(0);
  // The field sends ID_PROCENT_NAME to this dialog, which onCmdProcentName turns into a lookup of
  // the chosen name.
  name = form->addAutoTextField(45, this, ID_PROCENT_NAME);
  form->addFlatButton("Caută articolul", g_imgLookup, [this] { takeByPick(); });
  form->endRow();
  form->addLabel("Valoare (%)");
  form->beginRow(0);
  value = form->addRealField(8);
  value->onVerify = isUnsignedNumber;
  form->addHSeparator(10);
  form->addLabel("Tip");
  kind = form->addComboBox(ORVString(kDiscount) + "\n" + kPenalty);
  // A new dialog starts as a discount; false sets the item without notifying the combo's target.
  kind->setCurrentItem(0, false);
  form->endRow();
}

void ORVDlgProcent::showPercent(double percent) {
  value->set(percentText(percent));
  // Zero counts as a penalty here, but run calls this only for a nonzero percentage.
  kind->setCurrentItem(percent < 0 ? 0 : 1, false);
}

void ORVDlgProcent::takeByName(const ORVString& chosen) {
  // An empty name triggers no lookup, so clearing the field keeps the value and kind.
  if(chosen.length() == 0) return;
  ORVModelCacheProcente stored;
  if(!stored.loadByName(chosen)) {
    ns_ORVMessageBox::error(this, "Eroare", stored.errorText);
    return;
  }
  value->set(percentText(stored.val));
  // The kind follows the record's tip, not the sign of val, which is printed without its sign.
  kind->setCurrentItem(stored.tip < 0 ? 0 : 1, false);
}

void ORVDlgProcent::takeByPick() {
  int32_t picked = 0;
  // Anything but 1 from the nomenclature leaves all three fields as they were.
  if(ORVNomProcente::run(this, &picked) != 1) return;
  ORVModelCacheProcenteBase stored;
  if(!stored.load(picked)) {
    ns_ORVMessageBox::error(this, "Eroare", stored.errorText);
    return;
  }
  // Unlike takeByName, a pick also overwrites the name with the stored one.
  name->set(stored.den);
  value->set(percentText(stored.val));
  kind->setCurrentItem(stored.tip < 0 ? 0 : 1, false);
}

long ORVDlgProcent::onCmdProcentName(FX::FXObject *, FX::FXSelector, void *) {
  takeByName(name->get());
  return 1;
}

long ORVDlgProcent::onCmdProcentSearch(FX::FXObject *, FX::FXSelector, void *) {
  takeByPick();
  return 1;
}

ORVString ORVDlgProcent::procentText(const ORVString& den, const ORVString& val, bool discount) {
  ORVString text = ORVString(discount ? "%-" : "%+") + val;
  // Example: den "Reducere ? %", val "10" and a discount give "%-10|Reducere ? %"; den "Discount"
  // gives "%-10". The value is kept exactly as typed.
  if(den.indexOf('?') >= 0) text.append("|").append(den);
  return text;
}

bool ORVDlgProcent::run(const ORVString& title, ORVModelProdus& line) {
  // "%-10|Reducere ? %": the number stops at the "|".
  ORVString number = line.procent.mid(1);
  if(number.indexOf('|') >= 0) number = number.before("|");
  const double pct = ORVDecimal(number).toDouble(8);

  ORVDlgProcent dialog(title);
  dialog.name->set(line.den);
  // A zero percentage leaves the value empty and the kind at discount.
  if(pct != 0) dialog.showPercent(pct);

  std::map<ORVString, ORVString> hints;
  ORVModelCacheProcente names;
  // If the hints cannot be loaded, an error is shown and the dialog still runs without
  // suggestions.
  if(names.getHints(hints))
    dialog.name->setSuggestions(hints);
  else
    ns_ORVMessageBox::error(nullptr, "Eroare",
                            ORVString("Nu s-a putut încărca lista de procente din nomenclator.\n") + names.errorText);

  dialog.create();
  // This comes after create, whose own focusFirst it overrides, so the name field gets the focus.
  dialog.name->setFocus();
  for(;;) {
    // A cancel returns before anything is written, so the line is left unchanged.
    if(!dialog.execute(FX::PLACEMENT_SCREEN)) return false;
    ORVString den = dialog.name->get();
    ORVString val = dialog.value->get();
    den.trim();
    val.trim();
    if(den.length() == 0) {
      ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", "Nu aţi completat denumirea articolului.");
      dialog.name->setFocus();
      dialog.name->textField->selectAll();
      // Returning to execute keeps the dialog and the typed values until the missing field is
      // filled in.
      continue;
    }
    if(val.length() == 0) {
      ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", "Nu aţi completat procentul.");
      dialog.value->setFocus();
      continue;
    }
    line.den = den;
    line.procent = procentText(den, val, dialog.kind->getCurrentItem() == 0);
    return true;
  }
}
