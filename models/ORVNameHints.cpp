// One loop for the hint maps of partners, delegates, percentages and work points.
#include "models/ORVNameHints.h"

#include "db/ORVSQLRecordset.h"

void addNameHints(ORVSQLRecordset& rs, std::map<ORVString, ORVString>& hints, ORVNameKey key) {
  while(rs.next()) {
    ORVString name;
    rs.getString(0, name);
    ORVString k = key == ORVNameKey::UpperAscii ? name.toAscii() : name;
    k.makeUpper();
    hints.emplace(k, name);
  }
}
