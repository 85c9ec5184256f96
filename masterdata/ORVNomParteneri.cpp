// The partner nomenclature. Deleting a partner deletes its work points through the
// schema's foreign key; the export always covers every partner, whatever the search.
#include "masterdata/ORVNomParteneri.h"

#include "masterdata/ORVNomParteneriEdit.h"
#include "masterdata/ORVNomPuncteLucru.h"
#include "widgets/ORVList.h"
#include "widgets/ORVListExport.h"

#include <iterator>

// Binds the class to the FOX runtime with no message map of its own, so every message goes to
// ORVNomenclator.
FXIMPLEMENT(ORVNomParteneri, ORVNomenclator, nullptr, 0)

namespace {

// The thirteen list columns follow listQuery's values after id, in the same order: den, tip, the
// joined fiscal code, and so on through phone.
const ORVList::ColumnDef kColumns[] = {
    {"Denumire", 250, ORVList::JustifyLeft},     {"Tip", 60, ORVList::JustifyLeft},
    {"CUI / CNP", 150, ORVList::JustifyLeft},    {"Nr. Reg. Com.", 150, ORVList::JustifyLeft},
    {"Cont (IBAN)", 150, ORVList::JustifyLeft},  {"Banca", 150, ORVList::JustifyLeft},
    {"Sediu", 300, ORVList::JustifyLeft},        {"Localitate", 150, ORVList::JustifyLeft},
    {"Jud / Sector", 150, ORVList::JustifyLeft}, {"Țară", 150, ORVList::JustifyLeft},
    {"Email (To)", 150, ORVList::JustifyLeft},   {"Email (Cc)", 150, ORVList::JustifyLeft},
    {"Telefon", 150, ORVList::JustifyLeft},
};

// The export columns end with a {nullptr, 0} entry instead of a count, and have no Tip column.
const ORVListExport::Column kExportColumns[] = {
    {"Nr. Crt.", ORVListExport::kText},      {"Denumire", ORVListExport::kText},
    {"CUI / CNP", ORVListExport::kText},     {"Nr. Reg. Com.", ORVListExport::kText},
    {"Cont (IBAN)", ORVListExport::kText},   {"Banca", ORVListExport::kText},
    {"Sediu", ORVListExport::kText},         {"Localitate", ORVListExport::kText},
    {"Jud. / Sector", ORVListExport::kText}, {"Tara", ORVListExport::kText},
    {"Email (To)", ORVListExport::kText},    {"Email (Cc)", ORVListExport::kText},
    {"Telefon", ORVListExport::kText},       {nullptr, 0},
};

} // namespace

ORVNomParteneri::ORVNomParteneri(FX::FXWindow *owner, int32_t *pPickTarget)
    : ORVNomenclator(owner, "Nomenclator parteneri", pPickTarget, true) {
  // The fiscal code column joins atrf and cui, so "RO" and "123" show as "RO123", and a NULL atrf
  // shows just "123". The first value, id, has no entry in kColumns.
  listQuery = "SELECT id, den, tip, COALESCE(atrf, '') || cui, regcom, cont, banca, sediu, localitate, judet, tara, "
              "email, email_cc, phone FROM cache_beneficiari ORDER BY LOWER(den)";
  // The ? takes the id of the partner being deleted.
  deleteQuery = "DELETE FROM cache_beneficiari WHERE id=?";
  // std::size gives 13 here, one column per value after id.
  list->setColumns(kColumns, static_cast<int>(std::size(kColumns)));
  // The panel goes into the base class's contentFrame, and showDetails refills it whenever the
  // current partner changes.
  puncteLucru = new ORVNomPuncteLucru(contentFrame);
}

// The dialog lives on the stack, and execute returns only once it closes.
FX::FXuint ORVNomParteneri::run(FX::FXWindow *owner, int32_t *pPickTarget) {
  ORVNomParteneri dialog(owner, pPickTarget);
  return dialog.execute(FX::PLACEMENT_SCREEN);
}

void ORVNomParteneri::exportList() {
  ORVListExport request;
  request.columns = kExportColumns;
  // The query has no WHERE clause and no id column, and its twelve values start with den. It keeps
  // listQuery's ordering and its atrf || cui join.
  request.sql = "SELECT den, COALESCE(atrf, '') || cui, regcom, cont, banca, sediu, localitate, judet, tara, email, "
                "email_cc, phone FROM cache_beneficiari ORDER BY LOWER(den)";
  // kExportSection is the settings section that holds the export's folder and file kind.
  request.runStored(kExportSection);
}

ORVNomenclatorEdit *ORVNomParteneri::newAddDialog() {
  // Adding and modifying use the same edit class; only the title differs.
  return new ORVNomParteneriEdit(this, "Adaugare partener");
}

ORVNomenclatorEdit *ORVNomParteneri::newModifyDialog() {
  return new ORVNomParteneriEdit(this, "Modificare partener");
}

void ORVNomParteneri::showDetails(int id) {
  // puncteLucru is null only under the protected default constructor, so the check covers that
  // case.
  if(puncteLucru) puncteLucru->load(id);
}
