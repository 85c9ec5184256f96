// Partner names as typing hints for the customer-name fields, read from cache_beneficiari
// on the program's database. The key is the upper-case name, so that the hints come out in
// an order that ignores case while the field fills in the name as it was stored.
#include "models/ORVModelCacheBeneficiari.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

int ORVModelCacheBeneficiari::getHints(std::map<ORVString, ORVString>& hints) {
  hints.clear();
  try {
    if(!g_database) throw ORVException_old("Baza de date nu este deschisă.", "ORVModelCacheBeneficiari::getHints()");
    ORVSQLRecordset rs(*g_database);
    rs.execf("SELECT den FROM cache_beneficiari");
    while(rs.next()) {
      ORVString name; // a NULL name stays empty
      rs.getString(0, name);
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
