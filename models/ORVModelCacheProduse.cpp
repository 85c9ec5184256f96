// Product list record: cache_produse holds what does not depend on the currency, and
// cache_produse_detalii one row per product and currency. A save writes only changed
// columns, inside one SAVEPOINT so that it works both alone and inside a document's
// transaction, and so that a failed detail row also undoes the product row it came with.
#include "models/ORVModelCacheProduse.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLBuilder.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

#include <memory>

namespace {

// The loaders' column list and join; the currency is the first bind value.
constexpr const char *kSelect =
    "SELECT cache_produse.id,cache_produse_detalii.id,sku,cpv,nc,den,um,pret,tva_inclus,pret_fara_tva,regim_tva "
    "FROM cache_produse LEFT OUTER JOIN cache_produse_detalii ON cache_produse.id=id_produs AND moneda=? ";

// The savepoint of one save; nested inside a document's transaction or alone.
constexpr const char *kSavepoint = "orv_cache_produse";

// The text of an update that found its row gone (deleted by another window or client).
constexpr const char *kGoneText = "Produsul nu mai există în nomenclator; modificarea nu a fost făcută.";

// Adds a changed text column as a bound value unless the caller asked to keep it.
void addChanged(ORVSQLBuilder& b, ORVSQLBinds& binds, const char *column, const ORVString& loaded,
                const ORVString& current, bool keep) {
  if(keep || loaded == current) return;
  b.addRaw(column, "?");
  binds.add(ORVSQLBind(current));
}

} // namespace

int ORVModelCacheProduse::getHints(std::vector<ORVString>& hints) {
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheProduse::getHints()"));
    rs.execf("SELECT den FROM cache_produse ORDER BY mod_time DESC");
    hints.reserve(hints.size() + static_cast<size_t>(rs.rowCount()));
    while(rs.next()) {
      ORVString name; // a NULL name stays empty
      rs.getString(0, name);
      hints.push_back(name);
    }
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    return 1;
  }
  return 0;
}

void ORVModelCacheProduse::reset(const ORVString& currency) {
  id = 0;
  id_detalii = 0;
  loaded = Values();
  current = Values();
  moneda = currency;
}

int ORVModelCacheProduse::load(const char *condition, const ORVSQLBinds& binds, const char *notFoundLead,
                               const ORVString& shown, int notFound) {
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheProduse::load()"));
    rs.exec(ORVString(kSelect) + condition, binds);
    if(!rs.next()) {
      errorText = ORVString(notFoundLead) + "\"" + shown + "\".";
      return notFound;
    }
    id = rs.getIntValue(0);
    id_detalii = rs.getIntValue(1);
    ORVString *const aTexts[] = {&current.sku, &current.cpv, &current.nc, &current.den, &current.um, &current.pret};
    for(int i = 0; i < 6; i++)
      rs.getString(2 + i, *aTexts[i]);
    current.tva_inclus = rs.getIntValue(8);
    rs.getString(9, current.pret_fara_tva);
    rs.getString(10, current.regim_tva);
    loaded = current;
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    id = 0;
    id_detalii = 0;
    return 1;
  }
  return 0;
}

int ORVModelCacheProduse::loadBySku(const ORVString& sku, const ORVString& currency) {
  reset(currency);
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(currency)).add(ORVSQLBind(sku));
  return load("WHERE cache_produse.sku=?", binds, "Nu există niciun produs cu codul ", sku, 2);
}

int ORVModelCacheProduse::loadById(int productId, const ORVString& currency) {
  reset(currency);
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(currency)).add(ORVSQLBind(static_cast<int32_t>(productId)));
  return load("WHERE cache_produse.id=?", binds, "Nu există niciun produs cu ID-ul ", ORVString::number(productId), 2);
}

int ORVModelCacheProduse::loadByName(const ORVString& name, const ORVString& currency) {
  reset(currency);
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(currency)).add(ORVSQLBind(name));
  return load("WHERE den=? LIMIT 1", binds, "Nu există niciun produs cu denumirea ", name, 3);
}

void ORVModelCacheProduse::trimCurrent() {
  ORVString *const aTexts[] = {&current.sku,  &current.cpv,           &current.nc,       &current.den, &current.um,
                               &current.pret, &current.pret_fara_tva, &current.regim_tva};
  for(ORVString *pText : aTexts)
    pText->trim();
}

void ORVModelCacheProduse::writeProductRow() {
  ORVSQLDatabase& db = openDatabase("ORVModelCacheProduse::save()");
  std::unique_ptr<ORVSQLBuilder> b;
  if(id != 0) {
    b = std::make_unique<ORVSQLUpdateBuilder>("cache_produse");
    b->setWhere("id=%d", id);
  }
  else {
    b = std::make_unique<ORVSQLInsertBuilder>("cache_produse");
    b->addRaw("ins_time", "CURRENT_TIMESTAMP");
  }
  b->addRaw("mod_time", "CURRENT_TIMESTAMP");
  ORVSQLBinds binds;
  addChanged(*b, binds, "sku", loaded.sku, current.sku, keepColumns & Sku);
  addChanged(*b, binds, "cpv", loaded.cpv, current.cpv, keepColumns & Cpv);
  addChanged(*b, binds, "nc", loaded.nc, current.nc, keepColumns & Nc);
  addChanged(*b, binds, "den", loaded.den, current.den, false);
  int changed = db.execWithBinds(b->build(), binds);
  // A row deleted since it was loaded must not get a detail row that belongs to nothing.
  if(id != 0 && changed == 0) throw ORVException_old(kGoneText, "ORVModelCacheProduse::save()");
  if(id == 0) id = db.getLastRowID("cache_produse");
}

void ORVModelCacheProduse::writeDetailRow() {
  ORVSQLDatabase& db = openDatabase("ORVModelCacheProduse::save()");
  std::unique_ptr<ORVSQLBuilder> b;
  ORVSQLBinds binds;
  if(id_detalii != 0) {
    b = std::make_unique<ORVSQLUpdateBuilder>("cache_produse_detalii");
    b->setWhere("id=%d", id_detalii);
  }
  else {
    b = std::make_unique<ORVSQLInsertBuilder>("cache_produse_detalii");
    b->addRaw("id_produs", "?");
    binds.add(ORVSQLBind(id));
    b->addRaw("moneda", "?");
    binds.add(ORVSQLBind(moneda));
  }
  addChanged(*b, binds, "um", loaded.um, current.um, keepColumns & Um);
  addChanged(*b, binds, "pret", loaded.pret, current.pret, keepColumns & Pret);
  if(!(keepColumns & TvaInclus) && loaded.tva_inclus != current.tva_inclus) {
    b->addRaw("tva_inclus", "?");
    binds.add(ORVSQLBind(current.tva_inclus));
  }
  addChanged(*b, binds, "pret_fara_tva", loaded.pret_fara_tva, current.pret_fara_tva, keepColumns & PretFaraTva);
  addChanged(*b, binds, "regim_tva", loaded.regim_tva, current.regim_tva, keepColumns & RegimTva);
  // An update without a changed column has nothing to do; an insert always runs.
  if(binds.count == 0) return;
  int changed = db.execWithBinds(b->build(), binds);
  if(id_detalii != 0 && changed == 0) throw ORVException_old(kGoneText, "ORVModelCacheProduse::save()");
  if(id_detalii == 0) id_detalii = db.getLastRowID("cache_produse_detalii");
}

void ORVModelCacheProduse::writeRows() {
  ORVSQLDatabase& db = openDatabase("ORVModelCacheProduse::save()");
  db.execf("SAVEPOINT %s", kSavepoint);
  try {
    writeProductRow();
    writeDetailRow();
  }
  catch(...) {
    try {
      db.execf("ROLLBACK TO %s", kSavepoint);
      db.execf("RELEASE %s", kSavepoint);
    }
    catch(...) {
      // The first failure is the one to report; a failed undo leaves SQLite's own rollback.
    }
    throw;
  }
  db.execf("RELEASE %s", kSavepoint);
}

int ORVModelCacheProduse::save() {
  trimCurrent();
  errorText.clear();
  if(current.den.length() == 0) return 0;
  const int32_t idBefore = id;
  const int32_t detailBefore = id_detalii;
  try {
    writeRows();
  }
  catch(const ORVException_old& e) {
    // The savepoint undid every row of this save, so the ids must not name them.
    id = idBefore;
    id_detalii = detailBefore;
    errorText = e.message;
    return 1;
  }
  return 0;
}

int ORVModelCacheProduse::saveByName(const ORVString& currency) {
  trimCurrent();
  errorText.clear();
  moneda = currency;
  id = 0;
  id_detalii = 0;
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheProduse::saveByName()"));
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(currency)).add(ORVSQLBind(current.den));
    rs.exec(ORVString(kSelect) + "WHERE den=? LIMIT 1", binds);
    if(rs.next()) {
      id = rs.getIntValue(0);
      id_detalii = rs.getIntValue(1);
      ORVString *const aTexts[] = {&loaded.sku, &loaded.cpv, &loaded.nc, &loaded.den, &loaded.um, &loaded.pret};
      for(int i = 0; i < 6; i++) {
        aTexts[i]->clear();
        rs.getString(2 + i, *aTexts[i]);
      }
      loaded.tva_inclus = rs.getIntValue(8);
      loaded.pret_fara_tva.clear();
      rs.getString(9, loaded.pret_fara_tva);
      loaded.regim_tva.clear();
      rs.getString(10, loaded.regim_tva);
    }
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    return 1;
  }
  return save();
}
