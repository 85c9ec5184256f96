// Shared steps of the document list filters. Every typed value is bound, never written
// into the statement; a document without a date is listed in every period.
#include "models/ORVDocumentFilter.h"

#include "core/ORVSearchIndex.h"
#include "db/ORVSQLBind.h"

ORVString documentFilterHead(ORVSQLBinds& binds, const char *zTable, const ORVString& dateFrom, const ORVString& dateTo,
                             const ORVString& serie, const ORVString& nr, bool anulat) {
  ORVString out;
  // An empty text sets no bound on that side. With neither bound the clause is " WHERE (1)", so
  // each later condition can start with AND.
  const bool hasFrom = dateFrom.length() > 0, hasTo = dateTo.length() > 0;
  if(hasFrom && hasTo) {
    // With zTable "chitante." this gives " WHERE (chitante.data BETWEEN ? AND ? OR
    // chitante.data='')" and adds two binds, the start first.
    out.format(" WHERE (%sdata BETWEEN ? AND ? OR %sdata='')", zTable, zTable);
    binds.add(ORVSQLBind(dateFrom)).add(ORVSQLBind(dateTo));
  }
  else if(hasFrom) {
    out.format(" WHERE (%sdata >= ? OR %sdata='')", zTable, zTable);
    binds.add(ORVSQLBind(dateFrom));
  }
  else if(hasTo) {
    out.format(" WHERE (%sdata <= ? OR %sdata='')", zTable, zTable);
    binds.add(ORVSQLBind(dateTo));
  }
  else
    out = " WHERE (1)";
  ORVString s(serie);
  // The series is trimmed and uppercased and compared with UPPER(serie), so case does not matter.
  s.trim().makeUpper();
  if(s.length() > 0) {
    out.append(ORVString::formatted(" AND UPPER(%sserie)=?", zTable));
    binds.add(ORVSQLBind(s));
  }
  ORVString n(nr);
  n.trim();
  if(n.length() > 0) {
    out.append(ORVString::formatted(" AND %snr=?", zTable));
    binds.add(ORVSQLBind(n));
  }
  // The cancelled switch is written as a literal 0 or 1 rather than bound.
  out.append(ORVString::formatted(" AND %sanulat=%d", zTable, anulat ? 1 : 0));
  return out;
}

ORVString documentFilterBenef(ORVSQLBinds& binds, const char *zTable, const ORVString& benefPattern) {
  ORVString pattern = ORVSearchIndex::normalize(benefPattern);
  // An empty pattern adds no bind, so the binds stay in step with the placeholders.
  if(pattern.length() == 0) return ORVString();
  pattern.replace(ORVString("*"), ORVString("%"));
  binds.add(ORVSQLBind(pattern));
  return ORVString::formatted(" AND %sbenef_den_searchable LIKE ?", zTable);
}
