// The work-points table. Its foreign key to the partners, with ON DELETE CASCADE, is the
// schema's only one: deleting a partner deletes its work points while keys are enforced.
// Each operation is one statement, so a failure leaves the table as it was.
#include "models/ORVModelPunctLucru.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVNameHints.h"

#include <string>

namespace {

// The SELECT of `columns` for one partner's work points (every partner's for 0), by lower-cased name.
ORVString selectSql(const char *columns, int idPartener, ORVSQLBinds& binds) {
  ORVString sql = ORVString("SELECT ") + columns + " FROM nom_puncte_lucru";
  if(idPartener != 0) {
    sql.append(" WHERE id_partener = ?");
    binds.add(ORVSQLBind(int32_t(idPartener)));
  }
  sql.append(" ORDER BY LOWER(den)");
  return sql;
}

// The location text of an operation that names the partner id.
ORVString partnerWhere(const char *operation, int idPartener) {
  return ORVString(
      ("ORVModelPunctLucru::" + std::string(operation) + "(id_partener=" + std::to_string(idPartener) + ")").c_str());
}

} // namespace

void ORVModelPunctLucru::createTable() {
  g_database->execf("CREATE TABLE nom_puncte_lucru (id INTEGER PRIMARY KEY, ins_time TEXT, mod_time TEXT, id_partener "
                    "INTEGER, den TEXT, UNIQUE(id_partener, den COLLATE NOCASE), CONSTRAINT parteneri_fk FOREIGN KEY "
                    "(id_partener) REFERENCES cache_beneficiari(id) ON DELETE CASCADE)");
  g_database->execf("CREATE INDEX nom_puncte_lucru_id_idx ON nom_puncte_lucru (id)");
}

std::vector<ORVModelPunctLucru> ORVModelPunctLucru::loadAll(int idPartener) {
  try {
    ORVSQLBinds binds;
    ORVString sql = selectSql("id, ins_time, mod_time, id_partener, den", idPartener, binds);
    ORVSQLRecordset rs(openDatabase("g_database"));
    rs.exec(sql, binds);
    std::vector<ORVModelPunctLucru> rows;
    rows.reserve(static_cast<size_t>(rs.rowCount()));
    while(rs.next()) {
      ORVModelPunctLucru row;
      rs.getInt(0, row.id);
      rs.getString(1, row.ins_time);
      rs.getString(2, row.mod_time);
      rs.getInt(3, row.id_partener);
      rs.getString(4, row.den);
      rows.push_back(row);
    }
    return rows;
  }
  catch(const ORVException_old& e) {
    throw ORVException_old(e.message, partnerWhere("loadAll", idPartener));
  }
}

std::map<ORVString, ORVString> ORVModelPunctLucru::getHints(int idPartener) {
  try {
    ORVSQLBinds binds;
    ORVString sql = selectSql("den", idPartener, binds);
    ORVSQLRecordset rs(openDatabase("g_database"));
    rs.exec(sql, binds);
    std::map<ORVString, ORVString> hints;
    addNameHints(rs, hints, ORVNameKey::UpperAscii);
    return hints;
  }
  catch(const ORVException_old& e) {
    throw ORVException_old(e.message, partnerWhere("getHints", idPartener));
  }
}

void ORVModelPunctLucru::save() {
  try {
    ORVSQLDatabase& db = openDatabase("g_database");
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(int32_t(id_partener))).add(ORVSQLBind(den));
    if(id == 0) {
      db.execWithBinds("INSERT INTO nom_puncte_lucru (ins_time, mod_time, id_partener, den) VALUES "
                       "(CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, ?, ?)",
                       binds);
      id = db.getLastRowID("nom_puncte_lucru");
      return;
    }
    binds.add(ORVSQLBind(int32_t(id)));
    // A row deleted meanwhile (by another user, or with its partner) is not quietly recreated.
    if(db.execWithBinds("UPDATE nom_puncte_lucru SET mod_time=CURRENT_TIMESTAMP, id_partener = ?, den = ? WHERE id = ?",
                        binds) == 0)
      throw ORVException_old("Punctul de lucru nu mai există în baza de date; modificarea nu a fost făcută.", "");
  }
  catch(const ORVException_old& e) {
    throw ORVException_old(e.message, "ORVModelPunctLucru::save()");
  }
}

void ORVModelPunctLucru::remove(int id) {
  try {
    openDatabase("g_database")
        .execWithBinds("DELETE FROM nom_puncte_lucru WHERE id = ?", ORVSQLBinds(ORVSQLBind(int32_t(id))));
  }
  catch(const ORVException_old& e) {
    throw ORVException_old(e.message, "ORVModelPunctLucru::remove()");
  }
}
