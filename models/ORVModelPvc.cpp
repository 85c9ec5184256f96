// P.V.C. reports: the fixed statements of table pvc and the text members they bind, over the
// report work in ORVModelRaport. The number of a new report comes from the insert trigger
// and the "pvc" counter row; every failure carries this class's operation as location.
#include "models/ORVModelPvc.h"

namespace {

constexpr const char *kCreate =
    "CREATE TABLE pvc (id INTEGER PRIMARY KEY,ctime INTEGER,mtime INTEGER,an INTEGER NOT NULL,serie TEXT NOT "
    "NULL,nr INTEGER NOT NULL,data DATE,benef_denumire TEXT,reprez_nume TEXT,reprez_telefon TEXT,reprez_email "
    "TEXT,prod_denumire TEXT,prod_serie TEXT,defect TEXT,cauza TEXT,observatii TEXT,UNIQUE(an, serie, nr))";
// The runs of spaces are part of the trigger's stored text.
constexpr const char *kTrigger =
    "CREATE TRIGGER insert_pvc_trigger AFTER INSERT ON pvc BEGIN    UPDATE pvc SET ctime=CURRENT_TIMESTAMP, "
    "mtime=CURRENT_TIMESTAMP, nr=(COALESCE((SELECT contor FROM secvente WHERE tipdoc = 'pvc'), 1)) WHERE id = "
    "NEW.id;    INSERT INTO secvente (tipdoc, an, contor) VALUES ('pvc', NEW.an, (COALESCE((SELECT contor FROM "
    "secvente WHERE tipdoc = 'pvc'), 1)) + 1);END";
constexpr const char *kList = "SELECT id, nr, data, benef_denumire, prod_denumire, prod_serie FROM pvc";
constexpr const char *kLoad = "SELECT id, an, serie, nr, data, benef_denumire, reprez_nume, reprez_telefon, "
                              "reprez_email, prod_denumire, prod_serie, defect, cauza, observatii FROM pvc WHERE id "
                              "= ? LIMIT 1";
constexpr const char *kUpdate = "UPDATE pvc SET an=?, serie=?, nr=?, data=?, benef_denumire=?, reprez_nume=?, "
                                "reprez_telefon=?, reprez_email=?, prod_denumire=?, prod_serie=?, defect=?, cauza=?, "
                                "observatii=? WHERE id=?";
constexpr const char *kInsert = "INSERT INTO pvc (an, serie, nr, data, benef_denumire, reprez_nume, reprez_telefon, "
                                "reprez_email, prod_denumire, prod_serie, defect, cauza, observatii) VALUES "
                                "(?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr const char *kRemove = "DELETE FROM pvc WHERE id=?";

// The text members, in the column order of the load, update and insert statements after nr.
constexpr ORVString ORVModelPvc::*kTexts[] = {
    &ORVModelPvc::data,         &ORVModelPvc::benef_denumire, &ORVModelPvc::reprez_nume, &ORVModelPvc::reprez_telefon,
    &ORVModelPvc::reprez_email, &ORVModelPvc::prod_denumire,  &ORVModelPvc::prod_serie,  &ORVModelPvc::defect,
    &ORVModelPvc::cauza,        &ORVModelPvc::observatii};

const ORVModelRaport kTable{"pvc", "ORVModelPvc", kCreate, kTrigger, kList, kLoad, kUpdate, kInsert, kRemove};

} // namespace

void ORVModelPvc::createTable() {
  kTable.createTable();
}

std::vector<ORVModelPvc::ListRow> ORVModelPvc::listRows() {
  return kTable.listRows();
}

ORVModelPvc ORVModelPvc::load(int32_t rowId) {
  ORVModelPvc m;
  kTable.load(rowId, m.id, m.an, m.serie, m.nr, ORVModelRaport::members(m, kTexts));
  return m;
}

int32_t ORVModelPvc::save() const {
  return kTable.save(id, nr, serie, ORVModelRaport::members(*this, kTexts));
}

void ORVModelPvc::remove(int32_t rowId) {
  kTable.remove(rowId);
}
