// P.V.C. reports over fixed statements with bound values. The number of a new report is
// not written here: the insert trigger copies it from the "pvc" counter row and moves the
// counter on, so an insert binds 0. Every failure is rethrown with this class's location.
#include "models/ORVModelPvc.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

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

// Runs `body`; a database failure comes out with `where` as its location.
template<class Body> auto located(const ORVString& where, Body body) {
  try {
    if(!g_database) throw ORVException_old("Database is not opened", where);
    return body();
  }
  catch(const ORVException_old& e) {
    throw ORVException_old(e.message, where);
  }
}

} // namespace

void ORVModelPvc::createTable() {
  located("ORVModelPvc::createTable()", [] {
    g_database->exec(kCreate);
    g_database->exec(kTrigger);
  });
}

std::vector<ORVModelPvc::ListRow> ORVModelPvc::listRows() {
  return located("ORVModelPvc::loadList()", [] {
    ORVSQLRecordset rs(*g_database);
    rs.exec(kList, ORVSQLBinds());
    std::vector<ListRow> rows;
    while(rs.next()) {
      ListRow& r = rows.emplace_back();
      r.id = rs.getIntValue(0);
      for(int c = 1; c <= 5; ++c) {
        ORVString cell;
        rs.getString(c, cell);
        r.columns.push_back(c == 2 ? cell.toDisplayDate('-') : cell);
      }
    }
    return rows;
  });
}

ORVModelPvc ORVModelPvc::load(int32_t rowId) {
  return located("ORVModelPvc::load(" + ORVString::number(rowId) + ")", [rowId] {
    ORVSQLRecordset rs(*g_database);
    rs.exec(kLoad, ORVSQLBinds(ORVSQLBind(rowId)));
    ORVModelPvc m;
    if(!rs.next()) return m;
    rs.getInt(0, m.id);
    rs.getInt(1, m.an);
    rs.getString(2, m.serie);
    rs.getInt(3, m.nr);
    ORVString *texts[] = {&m.data,          &m.benef_denumire, &m.reprez_nume, &m.reprez_telefon, &m.reprez_email,
                          &m.prod_denumire, &m.prod_serie,     &m.defect,      &m.cauza,          &m.observatii};
    for(int i = 0; i < 10; ++i)
      rs.getString(4 + i, *texts[i]);
    return m;
  });
}

int32_t ORVModelPvc::save() const {
  return located("ORVModelPvc::save()", [this] {
    // The year is the date's; the field `an` itself is not written.
    int32_t year = ORVString(data.left(4)).toInt();
    int32_t number = id != 0 ? nr : 0;
    ORVSQLBinds b;
    b.add(ORVSQLBind(year)).add(ORVSQLBind(serie)).add(ORVSQLBind(number));
    for(const ORVString *t : {&data, &benef_denumire, &reprez_nume, &reprez_telefon, &reprez_email, &prod_denumire,
                              &prod_serie, &defect, &cauza, &observatii})
      b.add(ORVSQLBind(*t));
    if(id != 0) {
      b.add(ORVSQLBind(id));
      g_database->execWithBinds(kUpdate, b);
      return id;
    }
    g_database->execWithBinds(kInsert, b);
    return g_database->getLastRowID("pvc");
  });
}

void ORVModelPvc::remove(int32_t rowId) {
  located("ORVModelPvc::remove(" + ORVString::number(rowId) + ")",
          [rowId] { g_database->execWithBinds("DELETE FROM pvc WHERE id=?", ORVSQLBinds(ORVSQLBind(rowId))); });
}
