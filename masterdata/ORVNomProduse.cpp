// The product nomenclature. Only the product identities are edited here; the per-currency
// unit, price and VAT rows go with the product through the schema's trigger on delete.
#include "masterdata/ORVNomProduse.h"

#include "widgets/ORVList.h"

#include <iterator>

// Both classes use their base's message handling, with no map of their own.
FXIMPLEMENT(ORVNomProduseEdit, ORVNomenclatorEdit, nullptr, 0)
FXIMPLEMENT(ORVNomProduse, ORVNomenclator, nullptr, 0)

namespace {

// The product name is the fourth entry, index 3, which is the index nameColumn returns for
// searching and sorted insertion.
const ORVList::ColumnDef kColumns[] = {
    {"Cod\tCod intern de produs (SKU)", 100, ORVList::JustifyLeft},
    {"CPV\tCommon Procurement Vocabulary - B2G", 100, ORVList::JustifyLeft},
    {"NC\tNomenclatura Combinată - B2B", 100, ORVList::JustifyLeft},
    {"Produs\tDenumire produs", 400, ORVList::JustifyLeft},
};

} // namespace

ORVNomProduseEdit::ORVNomProduseEdit(FX::FXWindow *owner, const ORVString& title) : ORVNomenclatorEdit(owner, title) {
  sku = addTextRow("Cod (SKU)", 20);
  cpv = addTextRow("CPV (B2G)", 20);
  nc = addTextRow("NC (B2B)", 20);
  den = addTextRow("Denumire", 60);
  // The cursor starts in the code field, not the name.
  firstField = sku;
  record.setTable("cache_produse");
  // The four bound columns are the only product fields this dialog writes; the per-currency rows
  // are not touched here.
  record.addField("sku", sku);
  record.addField("cpv", cpv);
  record.addField("nc", nc);
  record.addField("den", den);
}

ORVNomProduse::ORVNomProduse(FX::FXWindow *owner, int32_t *pPickTarget)
    : ORVNomenclator(owner, "Nomenclator produse", pPickTarget, false) {
  // After id, the values line up with kColumns, which puts den at index 3.
  listQuery = "SELECT id, sku, cpv, nc, den FROM cache_produse ORDER BY LOWER(den)";
  deleteQuery = "DELETE FROM cache_produse WHERE id=?";
  list->setColumns(kColumns, static_cast<int>(std::size(kColumns)));
}

// Blocks until the dialog closes and returns its execute result.
FX::FXuint ORVNomProduse::run(FX::FXWindow *owner, int32_t *pPickTarget) {
  ORVNomProduse dialog(owner, pPickTarget);
  return dialog.execute(FX::PLACEMENT_SCREEN);
}

ORVNomenclatorEdit *ORVNomProduse::newAddDialog() {
  return new ORVNomProduseEdit(this, "Adaugare produs");
}

ORVNomenclatorEdit *ORVNomProduse::newModifyDialog() {
  return new ORVNomProduseEdit(this, "Modificare produs");
}
