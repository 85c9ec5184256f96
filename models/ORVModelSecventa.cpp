// Warranty-report counters. A report table is named by its document type, so every
// statement that reaches a report table takes the name from the fixed list below and
// never from the caller's text; all values are bound.
#include "models/ORVModelSecventa.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelLocated.h"
#include "models/ORVModelPvc.h"
#include "models/ORVModelPvi.h"
#include "models/ORVModelSetare.h"

namespace {

// The report tables, one per document type.
constexpr const char *kReportTables[] = {"pvc", "pvi"};

// The report table of `tipdoc`; any other type is refused.
const char *reportTable(const ORVString& tipdoc, const char *where) {
  for(const char *table : kReportTables)
    if(tipdoc == ORVString(table)) return table;
  throw ORVException_old("Tip de document necunoscut: \"" + tipdoc + "\"", where);
}

} // namespace

void ORVModelSecventa::createTable() {
  orvmodel::located("ORVModelSecventa::createTable()", [] {
    g_database->exec("CREATE TABLE secvente (tipdoc TEXT PRIMARY KEY ON CONFLICT REPLACE,an INTEGER,serie "
                     "TEXT,contor INTEGER) WITHOUT ROWID");
  });
}

void ORVModelSecventa::createMissingTables() {
  if(!g_database) throw ORVException_old("Database is not opened", "ORVModelSecventa::createMissingTables()");
  // The tables are looked at before a transaction is begun, so that the usual case of a
  // database that has them takes no write lock.
  if(g_database->existsTable("secvente") && g_database->existsTable("setari") && g_database->existsTable("pvc") &&
     g_database->existsTable("pvi"))
    return;
  g_database->transaction([] {
    if(!g_database->existsTable("secvente")) createTable();
    if(!g_database->existsTable("setari")) ORVModelSetare::createTable();
    if(!g_database->existsTable("pvc")) ORVModelPvc::createTable();
    if(!g_database->existsTable("pvi")) ORVModelPvi::createTable();
  });
}

ORVModelSecventa ORVModelSecventa::load(const ORVString& type) {
  return orvmodel::located("ORVModelSecventa::load()", [&type] {
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT tipdoc, an, serie, contor FROM secvente WHERE tipdoc = ?", ORVSQLBinds(ORVSQLBind(type)));
    ORVModelSecventa s;
    s.tipdoc = type;
    if(rs.next()) {
      rs.getString(0, s.tipdoc);
      rs.getInt(1, s.an);
      rs.getString(2, s.serie);
      rs.getInt(3, s.contor);
    }
    return s;
  });
}

void ORVModelSecventa::save() const {
  orvmodel::located("ORVModelSecventa::save()", [this] {
    ORVSQLBinds b;
    b.add(ORVSQLBind(tipdoc)).add(ORVSQLBind(an)).add(ORVSQLBind(serie)).add(ORVSQLBind(contor));
    g_database->execWithBinds("INSERT INTO secvente (tipdoc, an, serie, contor) VALUES (?, ?, ?, ?)", b);
  });
}

int32_t ORVModelSecventa::celMaiMic(const ORVString& type, const ORVString& series) {
  return orvmodel::located("ORVModelSecventa::celMaiMic()", [&] {
    const char *table = reportTable(type, "ORVModelSecventa::celMaiMic()");
    int32_t year = load(type).an;
    ORVSQLRecordset rs(*g_database);
    ORVSQLBinds b;
    b.add(ORVSQLBind(year)).add(ORVSQLBind(series));
    rs.exec(ORVString::formatted("SELECT COALESCE(MAX(nr), 0) + 1 FROM %s WHERE an=? AND serie=?", table), b);
    return rs.next() ? rs.getIntValue(0) : 1;
  });
}

ORVString ORVModelSecventa::serieFolosita(const ORVString& type) {
  return orvmodel::located("ORVModelSecventa::serieFolosita()", [&] {
    const char *table = reportTable(type, "ORVModelSecventa::serieFolosita()");
    int32_t year = load(type).an;
    ORVSQLRecordset rs(*g_database);
    rs.exec(ORVString::formatted("SELECT serie FROM %s WHERE an=? ORDER BY id DESC LIMIT 1", table),
            ORVSQLBinds(ORVSQLBind(year)));
    ORVString series;
    if(rs.next()) rs.getString(0, series);
    return series;
  });
}
