// The option store over table `optiuni`. Values always travel as binds. Writing is an
// explicit save() that reports failure (settings dialogs call it and tell the user); the
// destructor only writes what is still unsaved and reports a failure on standard error.
// "BEGIN EXCLUSIVE" waits for the connection's busy timeout when another process holds the
// file, rather than failing at once. The unit-price decimal keys of FACTURI are read under
// one pair of names; a database that only has the older "_unitar" keys supplies their values.
#include "db/ORVOptiuni.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"

#include <cstdio>
#include <cstring>

namespace {

// The unit-price decimal keys: the names in use, and the older names read as their fallback.
struct KeyFallback {
  const char *key;
  const char *older;
};
constexpr KeyFallback kPriceDecimalKeys[] = {
    {"normalizare_zecimale_pret", "normalizare_zecimale_pret_unitar"},
    {"optimizare_zecimale_pret", "optimizare_zecimale_pret_unitar"},
};

} // namespace

ORVOptiuni::ORVOptiuni(const ORVString& ctx) : context(ctx) {
  load();
}

ORVOptiuni::~ORVOptiuni() {
  if(!isDirty()) return;
  if(!save())
    std::fprintf(stderr, "Orvanta: setările \"%s\" nu au putut fi salvate: %s\n", context.text(), errorText.text());
}

void ORVOptiuni::load() {
  size_t first = entries.size();
  try {
    if(!g_database) return;
    ORVSQLRecordset rs(*g_database);
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(context));
    rs.exec("SELECT opt, val FROM optiuni WHERE ctx = ?", binds);
    while(rs.next()) {
      Entry e;
      rs.getString(0, e.opt);
      rs.getString(1, e.val);
      entries.push_back(e);
    }
  }
  catch(...) {
    // A partial or empty snapshot: every getter answers from its default.
  }
  if(context == ORVString("FACTURI")) {
    for(const KeyFallback& k : kPriceDecimalKeys) {
      if(find(k.key)) continue;
      for(size_t i = first; i < entries.size(); ++i) {
        if(entries[i].opt == ORVString(k.older)) {
          entries.push_back(Entry{k.key, entries[i].val, false});
          break;
        }
      }
    }
  }
}

bool ORVOptiuni::isDirty() const {
  for(const Entry& e : entries)
    if(e.dirty) return true;
  return false;
}

bool ORVOptiuni::save() {
  if(!isDirty()) return true;
  if(!g_database) {
    errorText = "Database is not opened";
    return false;
  }
  try {
    g_database->transaction([this] { writeChanged(); }, "BEGIN EXCLUSIVE");
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    return false;
  }
  markSaved();
  return true;
}

void ORVOptiuni::writeChanged() {
  if(!g_database) throw ORVException_old("Database is not opened", "ORVOptiuni::writeChanged()");
  for(const Entry& e : entries) {
    if(!e.dirty) continue;
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(e.val)).add(ORVSQLBind(e.opt)).add(ORVSQLBind(context));
    if(g_database->execWithBinds("UPDATE optiuni SET val = ? WHERE opt = ? AND ctx = ?", binds) == 0)
      g_database->execWithBinds("INSERT INTO optiuni (val, opt, ctx) VALUES (?, ?, ?)", binds);
  }
}

void ORVOptiuni::markSaved() {
  for(Entry& e : entries)
    e.dirty = false;
}

void ORVOptiuni::discardChanges() {
  markSaved();
}

const ORVOptiuni::Entry *ORVOptiuni::find(const ORVString& key) const {
  for(const Entry& e : entries)
    if(e.opt == key) return &e;
  return nullptr;
}

ORVString ORVOptiuni::getString(const ORVString& key, const ORVString& def) const {
  const Entry *e = find(key);
  return e ? e->val : def;
}

bool ORVOptiuni::getBool(const ORVString& key, bool def) const {
  const Entry *e = find(key);
  if(!e) return def;
  return e->val.length() > 0 && e->val.text()[0] != '0';
}

int32_t ORVOptiuni::getInt(const ORVString& key, int32_t def) const {
  const Entry *e = find(key);
  return e ? e->val.toInt() : def;
}

int64_t ORVOptiuni::getInt(const ORVString& key, int64_t def) const {
  const Entry *e = find(key);
  return e ? static_cast<int64_t>(e->val.toLongLong()) : def;
}

void ORVOptiuni::setString(const ORVString& key, const ORVString& value) {
  for(Entry& e : entries) {
    if(e.opt == key) {
      if(e.val != value) {
        e.val = value;
        e.dirty = true;
      }
      return;
    }
  }
  entries.push_back(Entry{key, value, true});
}

void ORVOptiuni::setBool(const ORVString& key, bool value) {
  setString(key, value ? "1" : "0");
}

void ORVOptiuni::setInt(const ORVString& key, int32_t value) {
  setString(key, ORVString::number(value));
}

void ORVOptiuni::setInt(const ORVString& key, int64_t value) {
  setString(key, ORVString::number(value));
}

ORVEFacturaOptions loadEFacturaOptions() {
  ORVOptiuni o("EFACTURA");
  ORVEFacturaOptions r;
  r.activeaza_selectie_instrument_plata = o.getBool("activeaza_selectie_instrument_plata", true);
  r.elimina_diacritice = o.getBool("elimina_diacritice", false);
  r.forteaza_regcom_vanzator_in_bt_30 = o.getBool("forteaza_regcom_vanzator_in_bt_30", false);
  r.forteaza_regcom_cumparator_in_bt_47 = o.getBool("forteaza_regcom_cumparator_in_bt_47", false);
  r.forteaza_cod_tva_cumparator = o.getBool("forteaza_cod_tva_cumparator", false);
  r.exporta_date_contact_vanzator = o.getBool("exporta_date_contact_vanzator", false);
  r.exporta_date_contact_cumparator = o.getBool("exporta_date_contact_cumparator", false);
  return r;
}
