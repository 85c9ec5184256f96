// Partner names as typing hints for the customer-name fields, read from cache_beneficiari
// on the program's database. The key is the upper-case name, so that hints can be matched
// without regard to case while the field fills in the name as it was stored.
#include "models/ORVModelCacheBeneficiari.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

int ORVModelCacheBeneficiari::getHints(std::map<ORVString, ORVString>& hints) {
  hints.clear();
  try {
    if(!g_database) throw ORVException_old("No database is open", "ORVModelCacheBeneficiari::getHints()");
    ORVSQLRecordset rs(*g_database);
    rs.execf("SELECT den FROM cache_beneficiari");
    while(rs.next()) {
      ORVString name;
      // NULL reads as the empty text; neither is a name to offer.
      if(!rs.getString(0, name) || name.length() == 0) continue;
      ORVString key = name;
      key.makeUpper();
      hints.emplace(key, name); // an existing key keeps its first name
    }
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    hints.clear();
    return 1;
  }
  return 0;
}
