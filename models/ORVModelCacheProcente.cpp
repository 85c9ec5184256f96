// Named percentages: the names for the percentage-line dialog's completion and the value
// and kind of one name. Names are matched exactly (bound, byte for byte); the hints fold
// case only in their keys, so that the completion ignores case and fills in the stored name.
#include "models/ORVModelCacheProcente.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVNameHints.h"

bool ORVModelCacheProcente::getHints(std::map<ORVString, ORVString>& hints) {
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheProcente::getHints()"));
    rs.execf("SELECT den FROM cache_procente ORDER BY den");
    addNameHints(rs, hints);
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
    ORVSQLRecordset rs(openDatabase("ORVModelCacheProcente::loadByName()"));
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
