// The SPV partner cache is derived from the message cache: rebuild() recreates it whole,
// update() follows one downloaded message. Names searched by the e-Factura view go through
// ORVSearchIndex::normalize; rows written by update() are also found by their fiscal code.
#include "models/ORVModelCacheParteneriSpv.h"

#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "core/ORVSearchIndex.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelCacheMesajeEFacturaBase.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct Partner {
  int64_t cif;
  ORVString name;
};

ORVString now() {
  return ORVDateTime::formatNow("%Y-%m-%d %H:%M:%S");
}

ORVString decimal(int64_t n) {
  return ORVString(std::to_string(n));
}

// Runs `body` in a savepoint: on failure everything it wrote is undone before the rethrow,
// also when the caller has no transaction open (the savepoint then is the transaction).
void inSavepoint(ORVSQLDatabase& db, const std::function<void()>& body) {
  db.execf("SAVEPOINT cache_parteneri_spv");
  try {
    body();
    db.execf("RELEASE cache_parteneri_spv");
  }
  catch(...) {
    try {
      db.execf("ROLLBACK TO cache_parteneri_spv");
      db.execf("RELEASE cache_parteneri_spv");
    }
    catch(const ORVException_old&) {
      // the first failure is the one to report; the caller's rollback undoes the rest
    }
    throw;
  }
}

// Every issuer and buyer with a name, each fiscal code once, newest upload index first.
std::vector<Partner> newestPartners(ORVSQLDatabase& db) {
  ORVSQLRecordset rs(db);
  rs.execf("SELECT cif_emitent, denumire_emitent, cif_beneficiar, denumire_beneficiar FROM cache_mesaje_efactura "
           "ORDER BY index_incarcare DESC");
  std::vector<Partner> partners;
  std::unordered_set<int64_t> taken;
  while(rs.next()) {
    for(int column : {0, 2}) {
      Partner p{0, ORVString()};
      rs.getInt64(column, p.cif);
      rs.getString(column + 1, p.name);
      if(p.name.length() == 0 || !taken.insert(p.cif).second) continue;
      partners.push_back(std::move(p));
    }
  }
  return partners;
}

// Inserts partners [first, last) in one statement.
void insertChunk(ORVSQLDatabase& db, const ORVString& time, std::vector<Partner>::const_iterator first,
                 std::vector<Partner>::const_iterator last) {
  std::string sql = "INSERT INTO cache_parteneri_spv (insert_time, cif, denumire, denumire_searchable) VALUES ";
  ORVSQLBinds binds;
  for(auto p = first; p != last; ++p) {
    sql += p == first ? "(?, ?, ?, ?)" : ", (?, ?, ?, ?)";
    binds.add(ORVSQLBind(time)).add(ORVSQLBind(decimal(p->cif)));
    binds.add(ORVSQLBind(p->name)).add(ORVSQLBind(ORVSearchIndex::normalize(p->name)));
  }
  db.execWithBinds(ORVString(sql), binds);
}

// A cached row as update() needs it.
struct Cached {
  int id;
  ORVString name;
};

// Writes one party of a message against the rows known so far, and records what it wrote
// so that the other party of the same message sees it.
void writeParty(ORVSQLDatabase& db, std::map<int64_t, Cached>& known, int64_t cif, const ORVString& name) {
  const ORVString searchable = ORVSearchIndex::normalize(name + " " + decimal(cif));
  auto found = known.find(cif);
  if(found == known.end()) {
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(now())).add(ORVSQLBind(decimal(cif))).add(ORVSQLBind(name)).add(ORVSQLBind(searchable));
    db.execWithBinds(
        "INSERT INTO cache_parteneri_spv (insert_time, cif, denumire, denumire_searchable) VALUES (?, ?, ?, ?)", binds);
    known.emplace(cif, Cached{db.getLastRowID("cache_parteneri_spv"), name});
    return;
  }
  if(found->second.name == name) return;
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(now())).add(ORVSQLBind(name)).add(ORVSQLBind(searchable));
  binds.add(ORVSQLBind(int32_t(found->second.id)));
  if(db.execWithBinds(
         "UPDATE cache_parteneri_spv SET update_time = ?, denumire = ?, denumire_searchable = ? WHERE id = ?", binds) ==
     0)
    throw ORVException_old("Partenerul din cache nu mai există în baza de date; modificarea nu a fost făcută.",
                           "ORVModelCacheParteneriSpv::update()");
  found->second.name = name;
}

} // namespace

void ORVModelCacheParteneriSpv::rebuild() {
  ORVSQLDatabase& db = openDatabase("ORVModelCacheParteneriSpv::rebuild()");
  const std::vector<Partner> partners = newestPartners(db);
  const ORVString time = now();
  inSavepoint(db, [&] {
    db.execf("DELETE FROM cache_parteneri_spv");
    for(size_t first = 0; first < partners.size(); first += kPartnersPerInsert) {
      const size_t last = std::min(partners.size(), first + kPartnersPerInsert);
      insertChunk(db, time, partners.begin() + static_cast<long>(first), partners.begin() + static_cast<long>(last));
    }
  });
}

void ORVModelCacheParteneriSpv::update(const ORVModelCacheMesajeEFacturaBase& message) {
  ORVSQLDatabase& db = openDatabase("ORVModelCacheParteneriSpv::update()");
  inSavepoint(db, [&] {
    ORVSQLRecordset rs(db);
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(decimal(message.cif_emitent))).add(ORVSQLBind(decimal(message.cif_beneficiar)));
    rs.exec("SELECT id, cif, denumire FROM cache_parteneri_spv WHERE cif IN (?, ?)", binds);
    std::map<int64_t, Cached> known;
    while(rs.next()) {
      ORVModelCacheParteneriSpvBase::Row row;
      rs.getInt(0, row.id);
      rs.getInt64(1, row.cif);
      rs.getString(2, row.denumire);
      known.emplace(row.cif, Cached{row.id, row.denumire});
    }
    rs.clear();
    writeParty(db, known, message.cif_emitent, message.denumire_emitent);
    writeParty(db, known, message.cif_beneficiar, message.denumire_beneficiar);
  });
}
