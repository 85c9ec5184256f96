// Issuer company data in the option store. Values are always bound: the texts are the
// user's own and may hold quotes or anything that looks like SQL. Each key is updated and
// inserted only when no row changed, so saving without loading first never duplicates it.
#include "models/ORVModelPrestator.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

namespace {

// The option keys, in field order.
const char *const kKeys[ORVModelPrestator::kFieldCount] = {
    "den",    "plucru",  "sediu",  "localitate", "judet",  "tara",  "atrf",   "cui",
    "regcom", "cont1",   "banca1", "cont2",      "banca2", "cont3", "banca3", "cont4",
    "banca4", "telefon", "mobil",  "fax",        "email",  "web",   "capsoc"};

} // namespace

ORVString *ORVModelPrestator::field(int i) {
  ORVString *const aFields[kFieldCount] = {&den,    &plucru,  &sediu,  &localitate, &judet,  &tara,  &atrf,   &cui,
                                           &regcom, &cont1,   &banca1, &cont2,      &banca2, &cont3, &banca3, &cont4,
                                           &banca4, &telefon, &mobil,  &fax,        &email,  &web,   &capsoc};
  return aFields[i];
}

void ORVModelPrestator::clear() {
  for(int i = 0; i < kFieldCount; i++) {
    field(i)->clear();
    found[i] = false;
  }
}

int ORVModelPrestator::load() {
  clear();
  try {
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT opt, val FROM optiuni WHERE ctx='PREST'", ORVSQLBinds());
    while(rs.next()) {
      const ORVString key(rs.get(0));
      for(int i = 0; i < kFieldCount; i++) {
        if(key == ORVString(kKeys[i])) {
          rs.getString(1, *field(i)); // a later row of the same key wins
          found[i] = true;
          break;
        }
      }
    }
  }
  catch(const ORVException_old& e) {
    m_error = ORVString("Eroare la încărcarea datelor prestatorului.\n") + e.message;
    return 1;
  }
  return 0;
}

int ORVModelPrestator::save() {
  try {
    g_database->transaction([&] {
      for(int i = 0; i < kFieldCount; i++) {
        ORVString value(*field(i));
        value.trim();
        ORVSQLBinds binds;
        binds.add(ORVSQLBind(value)).add(ORVSQLBind(kKeys[i]));
        if(g_database->execWithBinds("UPDATE optiuni SET val = ? WHERE opt = ? AND ctx = 'PREST'", binds) == 0)
          g_database->execWithBinds("INSERT INTO optiuni (val, opt, ctx) VALUES (?, ?, 'PREST')", binds);
        found[i] = true;
      }
    });
  }
  catch(const ORVException_old& e) {
    m_error = ORVString("Eroare la salvarea datelor prestatorului.\n") + e.message;
    return 1;
  }
  return 0;
}

void ORVModelPrestator::trim() {
  for(int i = 0; i < kFieldCount; i++)
    field(i)->trim();
}

ORVString ORVModelPrestator::getDenumire() {
  ORVString name;
  try {
    if(g_database) g_database->lookup(name, "optiuni", "val", "ctx='PREST' AND opt='den'");
  }
  catch(const ORVException_old&) {
    name.clear();
  }
  return name;
}
