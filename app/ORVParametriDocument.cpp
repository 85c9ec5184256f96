// Shared steps of the document parameter dialogs. A dialog's save is all or nothing: the
// parameter row and the options go into one exclusive transaction, so a failure (another
// process holding the database, say) leaves both as they were and the dialog can reopen
// with the user's input. Table names come from a fixed list; the series is always bound.
#include "app/ORVParametriDocument.h"

#include "core/ORVException_old.h"
#include "db/ORVOptiuni.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSettings.h"


namespace {

// The table of each document kind, indexed by ORVTabelDocumente.
constexpr const char *kTables[] = {"facturi", "avize", "chitante", "proforme"};

} // namespace

ORVOptiuniFacturare ORVOptiuniFacturare::read(const ORVOptiuni& o) {
  ORVOptiuniFacturare v;
  v.optDataChitanta = o.getInt("opt_data_chitanta", int32_t(0));
  v.modificareTotaluri = o.getBool("modificare_totaluri", false);
  v.normalizareZecimaleCantitate = o.getBool("normalizare_zecimale_cantitate", false);
  v.optimizareZecimaleCantitate = o.getBool("optimizare_zecimale_cantitate", false);
  // The option store supplies the older "_unitar" values when a database lacks these keys.
  v.normalizareZecimalePret = o.getBool("normalizare_zecimale_pret", false);
  v.optimizareZecimalePret = o.getBool("optimizare_zecimale_pret", false);
  v.benefInfoLivrare = o.getBool("benef_info_livrare", false);
  return v;
}

void ORVOptiuniFacturare::write(ORVOptiuni& o) const {
  o.setInt("opt_data_chitanta", optDataChitanta);
  o.setBool("modificare_totaluri", modificareTotaluri);
  o.setBool("normalizare_zecimale_cantitate", normalizareZecimaleCantitate);
  o.setBool("optimizare_zecimale_cantitate", optimizareZecimaleCantitate);
  o.setBool("normalizare_zecimale_pret", normalizareZecimalePret);
  o.setBool("optimizare_zecimale_pret", optimizareZecimalePret);
  o.setBool("benef_info_livrare", benefInfoLivrare);
}

int64_t ORVParametriDocument::celMaiMic(ORVTabelDocumente table, const ORVString& serie) {
  ORVString series = serie;
  series.trim();
  if(series.length() == 0) throw ORVException_old("Nu este configurată nicio serie.", "");
  if(!g_database) throw ORVException_old("Database is not opened", "ORVParametriDocument::celMaiMic()");
  int64_t next = 1;
  g_database->lookupInt64(next, kTables[static_cast<int>(table)], "COALESCE(MAX(nr)+1,1)", "UPPER(serie)=?",
                          ORVSQLBinds(ORVSQLBind(series.toUpper())));
  return next;
}

void ORVParametriDocument::inTransaction(const std::function<void()>& body) {
  if(!g_database) throw ORVException_old("Database is not opened", "ORVParametriDocument::inTransaction()");
  g_database->transaction(body, "BEGIN EXCLUSIVE");
}

bool ORVParametriDocument::inTransaction(const std::function<bool(ORVString&)>& body, ORVOptiuni *options,
                                         ORVString& error) {
  struct Refused {};
  error.clear();
  bool ok = false;
  try {
    inTransaction([&] {
      if(!body(error)) throw Refused{};
      if(options) options->writeChanged();
    });
    ok = true;
  }
  catch(const ORVException_old& e) {
    error = e.message;
  }
  catch(const Refused&) {
    // `body` gave its reason.
  }
  if(options) {
    if(ok)
      options->markSaved();
    else
      options->discardChanges();
  }
  return ok;
}

bool ORVParametriDocument::readFlag(const char *zSection, const char *zKey, bool def) {
  return ORVSettings::readFlag(zSection, zKey, def);
}

void ORVParametriDocument::writeFlag(const char *zSection, const char *zKey, bool value) {
  ORVSettings::write(zSection, zKey, value ? "true" : "false");
}
