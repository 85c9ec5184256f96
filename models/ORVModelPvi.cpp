// P.V.I. reports: the fixed statements of table pvi and the text members they bind, over the
// report work in ORVModelRaport. The number of a new report comes from the insert trigger
// and the "pvi" counter row; every failure carries this class's operation as location.
#include "models/ORVModelPvi.h"

namespace {

constexpr const char *kCreate =
    "CREATE TABLE pvi (id INTEGER PRIMARY KEY,ctime INTEGER,mtime INTEGER,an INTEGER NOT NULL,serie TEXT NOT "
    "NULL,nr INTEGER NOT NULL,data DATE,benef_denumire TEXT,reprez_nume TEXT,reprez_telefon TEXT,reprez_email "
    "TEXT,prod1_denumire TEXT,prod1_serie TEXT,prod2_denumire TEXT,prod2_serie TEXT,motiv TEXT,observatii "
    "TEXT,UNIQUE(an, serie, nr))";
// The runs of spaces are part of the trigger's stored text.
constexpr const char *kTrigger =
    "CREATE TRIGGER insert_pvi_trigger AFTER INSERT ON pvi BEGIN    UPDATE pvi SET ctime=CURRENT_TIMESTAMP, "
    "mtime=CURRENT_TIMESTAMP, nr=(COALESCE((SELECT contor FROM secvente WHERE tipdoc = 'pvi'), 1)) WHERE id = "
    "NEW.id;    INSERT INTO secvente (tipdoc, an, contor) VALUES ('pvi', NEW.an, (COALESCE((SELECT contor FROM "
    "secvente WHERE tipdoc = 'pvi'), 1)) + 1);END";
constexpr const char *kList = "SELECT id, nr, data, benef_denumire, prod1_denumire, prod1_serie FROM pvi";
constexpr const char *kLoad = "SELECT id, an, serie, nr, data, benef_denumire, reprez_nume, reprez_telefon, "
                              "reprez_email, prod1_denumire, prod1_serie, prod2_denumire, prod2_serie, motiv, "
                              "observatii FROM pvi WHERE id = ? LIMIT 1";
constexpr const char *kUpdate = "UPDATE pvi SET an=?, serie=?, nr=?, data=?, benef_denumire=?, reprez_nume=?, "
                                "reprez_telefon=?, reprez_email=?, prod1_denumire=?, prod1_serie=?, prod2_denumire=?, "
                                "prod2_serie=?, motiv=?, observatii=? WHERE id=?";
constexpr const char *kInsert = "INSERT INTO pvi (an, serie, nr, data, benef_denumire, reprez_nume, reprez_telefon, "
                                "reprez_email, prod1_denumire, prod1_serie, prod2_denumire, prod2_serie, motiv, "
                                "observatii) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr const char *kRemove = "DELETE FROM pvi WHERE id=?";

// The text members, in the column order of the load, update and insert statements after nr.
constexpr ORVString ORVModelPvi::*kTexts[] = {
    &ORVModelPvi::data,         &ORVModelPvi::benef_denumire, &ORVModelPvi::reprez_nume, &ORVModelPvi::reprez_telefon,
    &ORVModelPvi::reprez_email, &ORVModelPvi::prod1_denumire, &ORVModelPvi::prod1_serie, &ORVModelPvi::prod2_denumire,
    &ORVModelPvi::prod2_serie,  &ORVModelPvi::motiv,          &ORVModelPvi::observatii};

const ORVModelRaport kTable{"pvi", "ORVModelPvi", kCreate, kTrigger, kList, kLoad, kUpdate, kInsert, kRemove};

} // namespace

void ORVModelPvi::createTable() {
  kTable.createTable();
}

std::vector<ORVModelPvi::ListRow> ORVModelPvi::listRows() {
  return kTable.listRows();
}

ORVModelPvi ORVModelPvi::load(int32_t rowId) {
  ORVModelPvi m;
  kTable.load(rowId, m.id, m.an, m.serie, m.nr, ORVModelRaport::members(m, kTexts));
  return m;
}

int32_t ORVModelPvi::save() const {
  return kTable.save(id, nr, serie, ORVModelRaport::members(*this, kTexts));
}

void ORVModelPvi::remove(int32_t rowId) {
  kTable.remove(rowId);
}
