// Named percentages: the names for the percentage-line dialog's completion and the value
// and kind of one name. Names are matched exactly (bound, byte for byte); the hints fold
// case only in their keys, so that the completion ignores case and fills in the stored name.
#include "models/ORVModelCacheProcente.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

namespace {

ORVSQLDatabase& database(const char *where) {
  if(!g_database) throw ORVException_old("Baza de date nu este deschisă.", where);
  return *g_database;
}

} // namespace

bool ORVModelCacheProcente::getHints(std::map<ORVString, ORVString>& hints) {
  try {
    ORVSQLRecordset rs(database("ORVModelCacheProcente::getHints()"));
    rs.execf("SELECT den FROM cache_procente ORDER BY den");
    while(rs.next()) {
      ORVString name; // a NULL name stays empty
      rs.getString(0, name);
      ORVString key = name;
      key.makeUpper();
      hints.emplace(key, name); // an existing key keeps its value
    }
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    return false;
  }
  return true;
}

bool ORVModelCacheProcente::loadByName(const ORVString& name) {
  clear();
  try {
    ORVSQLRecordset rs(database("ORVModelCacheProcente::loadByName()"));
    rs.exec("SELECT val, tip FROM cache_procente WHERE den = ?", ORVSQLBinds(ORVSQLBind(name)));
    if(!rs.next()) {
      errorText = ORVString("Nu există nicio înregistrare cu denumirea \"") + name + "\" în tabela \"cache_procente\".";
      return false;
    }
    rs.getDouble(0, val);
    tip = rs.getIntValue(1);
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    return false;
  }
  return true;
}
