// The percentage nomenclature. The list's value column takes its sign from `tip` in SQL: a
// NULL type is not ">= 0" and shows "-", and a NULL value makes the whole column NULL.
#include "masterdata/ORVNomProcente.h"

#include "widgets/ORVList.h"
#include "widgets/ORVTextField.h"

#include <iterator>

// Neither class adds a message map; both use their base's handlers.
FXIMPLEMENT(ORVNomProcenteEdit, ORVNomenclatorEdit, nullptr, 0)
FXIMPLEMENT(ORVNomProcente, ORVNomenclator, nullptr, 0)

namespace {

const ORVList::ColumnDef kColumns[] = {
    {"Denumire", 150, ORVList::JustifyLeft},
    {"Val. (%)", 80, ORVList::JustifyCenter},
};

// Stores the type in the item's data pointer through FXival, so -1 and 1 survive the round trip as
// the item data.
void *typeData(int tip) {
  return reinterpret_cast<void *>(static_cast<FX::FXival>(tip));
}

} // namespace

ORVNomProcenteEdit::ORVNomProcenteEdit(FX::FXWindow *owner, const ORVString& title) : ORVNomenclatorEdit(owner, title) {
  den = addTextRow("Denumire", 50);
  FX::FXHorizontalFrame *row = addRow("Valoare (%)");
  // TEXTFIELD_REAL makes the field accept only real numbers.
  val = new ORVTextField(row, 8, nullptr, 0, FX::TEXTFIELD_NORMAL | FX::TEXTFIELD_REAL);
  // A fixed 10-pixel spacer between the value and the "Tip" label.
  new FX::FXFrame(row, FX::LAYOUT_FIX_WIDTH, 0, 0, 10, 1);
  new FX::FXLabel(row, "Tip", nullptr, FX::LAYOUT_CENTER_Y);
  tip = new FX::FXComboBox(row, 20, nullptr, 0, FX::FXuint(FX::COMBOBOX_STATIC) | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  tip->appendItem("Negativ (discount)", typeData(-1));
  tip->appendItem("Pozitiv (penalizare)", typeData(1));
  tip->setNumVisible(2);
  // A new percentage starts as a discount (-1) until the user chooses otherwise.
  tip->setCurrentItem(0);
  firstField = den;
  record.setTable("cache_procente");
  record.addField("den", den);
  record.addField("val", val);
  // Bound with true; this combo's items carry the -1 and 1 data that typeData packs.
  record.addField("tip", tip, true);
}

ORVNomProcente::ORVNomProcente(FX::FXWindow *owner, int32_t *pPickTarget)
    : ORVNomenclator(owner, "Nomenclator procente", pPickTarget, false) {
  // A tip of 1 and a val of 5 show "+5", and a tip of -1 shows "-5". Only the sign comes from tip;
  // val is joined as stored.
  listQuery = "SELECT id, den, (CASE WHEN tip >= 0 THEN '+' ELSE '-' END) || val FROM cache_procente ORDER BY "
              "LOWER(den)";
  deleteQuery = "DELETE FROM cache_procente WHERE id=?";
  list->setColumns(kColumns, static_cast<int>(std::size(kColumns)));
}

// A pick target given by the caller makes the base run in pick mode.
FX::FXuint ORVNomProcente::run(FX::FXWindow *owner, int32_t *pPickTarget) {
  ORVNomProcente dialog(owner, pPickTarget);
  return dialog.execute(FX::PLACEMENT_SCREEN);
}

ORVNomenclatorEdit *ORVNomProcente::newAddDialog() {
  return new ORVNomProcenteEdit(this, "Adaugare procent");
}

ORVNomenclatorEdit *ORVNomProcente::newModifyDialog() {
  return new ORVNomProcenteEdit(this, "Modificare procent");
}
