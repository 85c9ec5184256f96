// The schema upgrade ladder: a database of any older version is taken step by step to the
// current one inside one transaction, so that it either reaches version 41 whole or stays
// exactly as it was (a failure rolls back here, before it is rethrown). Each step runs the
// statements that the older builds' data depends on, in their order. This file holds the
// ladder and the steps from version 1 to 12; ORVDatabaseUpgradeSteps.cpp the later ones.
// Guarded statements are numbered step * 100 + n, the location a failure reports. The
// upgrade runs on the GUI thread; its progress goes to the display the application gives,
// step by step and, on a local file, from SQLite's progress handler during long statements.
#include "core/ORVException_old.h"
#include "db/ORVLineRewrite.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelCacheProcente.h"
#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelParam.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

// SQLite virtual-machine instructions between two looks at the clock.
constexpr int kTickInstructions = 1000;

// For the length of one upgrade: SQLite's progress handler on a local connection, which
// repeats the current progress while one statement works, and the finish call at the end.
class ProgressScope {
public:
  ProgressScope(ORVSQLDatabase& db, std::function<void()> tick) : m_tick(std::move(tick)) {
    if(db.engine() != ORVSQLDatabase::SQLite) return;
    m_pDb = static_cast<sqlite3 *>(db.handle());
    if(m_pDb) sqlite3_progress_handler(m_pDb, kTickInstructions, &ProgressScope::onProgress, this);
  }
  ~ProgressScope() {
    if(m_pDb) sqlite3_progress_handler(m_pDb, 0, nullptr, nullptr);
    if(ORVDatabase::upgradeProgress.finish) ORVDatabase::upgradeProgress.finish();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

private:
  static int onProgress(void *pScope) {
    auto *self = static_cast<ProgressScope *>(pScope);
    const auto now = std::chrono::steady_clock::now();
    if(now - self->m_last >= std::chrono::milliseconds(ORVDatabase::upgradeProgress.repeatMs)) {
      self->m_last = now;
      self->m_tick();
    }
    return 0; // never interrupts the statement
  }

  sqlite3 *m_pDb = nullptr;
  std::function<void()> m_tick;
  std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
};

} // namespace

void ORVDatabase::showUpgradeProgress(int done) {
  m_upgradeDone = done;
  if(!upgradeProgress.show) return;
  // A display that fails must not fail the upgrade, nor unwind through SQLite.
  try {
    upgradeProgress.show(m_upgradeDone, m_upgradeTotal);
  }
  catch(...) {
  }
}

bool ORVDatabase::upgrade(int from) {
  refuseUnsupportedVersion(from);
  if(from == kSchemaVersion) return true;
  // The one question of the ladder is asked before the transaction: the write lock would
  // otherwise keep every other client of the database waiting on the user.
  if(from <= 9)
    m_markCashVat = ORVQuestionBox::ask("TVA la incasare",
                                        "Doriţi ca facturile emise de la 1 ianuarie 2013 să fie marcate cu menţiunea "
                                        "\"TVA la încasare\"?",
                                        true);
  const bool fixPending = g_fixDbV31Pending;
  // Every step is one part of the progress, the compaction the last one.
  m_upgradeTotal = kSchemaVersion - from + 1;
  ProgressScope scope(*this, [this] { showUpgradeProgress(m_upgradeDone); });
  try {
    transaction([this, from] { runSteps(from); });
  }
  catch(...) {
    g_fixDbV31Pending = fixPending;
    m_upgradeTotal = 0;
    throw;
  }
  // The upgrade is committed; a failed compaction only leaves the file larger.
  showUpgradeProgress(m_upgradeTotal);
  try {
    exec("VACUUM");
  }
  catch(const ORVException_old& e) {
    std::fprintf(stderr, "Orvanta: VACUUM după actualizarea bazei de date a eșuat: %s\n", e.message.text());
  }
  m_upgradeTotal = 0;
  return true;
}

void ORVDatabase::runSteps(int from) {
  for(int step = from; step < kSchemaVersion; ++step) {
    showUpgradeProgress(step - from + 1);
    // Step 21 takes a database straight to version 23; step 22 is only for one left at 22.
    if(step == 22 && from != 22) continue;
    switch(step) {
      case 1:
        exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'dbver', '2')");
        exec("ALTER TABLE param_facturi ADD COLUMN zero_prefix INTEGER");
        exec("ALTER TABLE param_chitante ADD COLUMN zero_prefix INTEGER");
        break;
      case 2:
        exec("UPDATE optiuni SET val = 3 WHERE ctx = 'SYS' AND opt = 'dbver'");
        exec("ALTER TABLE facturi ADD COLUMN prest_capsoc TEXT");
        break;
      case 5:
        exec("ALTER TABLE chitante ADD COLUMN benef_atrf TEXT");
        exec("ALTER TABLE chitante ADD COLUMN benef_cui TEXT");
        exec("ALTER TABLE chitante ADD COLUMN benef_regcom TEXT");
        exec("UPDATE optiuni SET val = 6 WHERE ctx = 'SYS' AND opt = 'dbver'");
        break;
      case 12:
        // The table exists when schema creation made it: then the failure is dropped.
        ignored([] { ORVModelCacheProcente::createTable(); });
        exec("UPDATE optiuni SET val = 13 WHERE ctx = 'SYS' AND opt = 'dbver'");
        break;
      case 3:
        upgradeStep3();
        break;
      case 4:
        upgradeStep4();
        break;
      case 6:
        upgradeStep6();
        break;
      case 7:
        upgradeStep7();
        break;
      case 8:
        upgradeStep8();
        break;
      case 9:
        upgradeStep9();
        break;
      case 10:
        upgradeStep10();
        break;
      case 11:
        upgradeStep11();
        break;
      case 13:
        upgradeStep13();
        break;
      case 14:
        upgradeStep14();
        break;
      case 15:
        upgradeStep15();
        break;
      case 16:
        upgradeStep16();
        break;
      case 17:
        upgradeStep17();
        break;
      case 18:
        upgradeStep18();
        break;
      case 19:
        upgradeStep19();
        break;
      case 20:
        upgradeStep20();
        break;
      case 21:
        upgradeStep21();
        break;
      case 22:
        upgradeStep22();
        break;
      case 23:
        upgradeStep23();
        break;
      case 24:
        upgradeStep24();
        break;
      case 25:
        upgradeStep25();
        break;
      case 26:
        upgradeStep26();
        break;
      case 27:
        upgradeStep27();
        break;
      case 28:
        upgradeStep28();
        break;
      case 29:
        upgradeStep29();
        break;
      case 30:
        upgradeStep30();
        break;
      case 31:
        upgradeStep31();
        break;
      case 32:
        upgradeStep32();
        break;
      case 33:
        upgradeStep33();
        break;
      case 34:
        upgradeStep34();
        break;
      case 35:
        upgradeStep35();
        break;
      case 36:
        upgradeStep36();
        break;
      case 37:
        upgradeStep37();
        break;
      case 38:
        upgradeStep38();
        break;
      case 39:
        upgradeStep39();
        break;
      case 40:
        upgradeStep40();
        break;
    }
  }
}

void ORVDatabase::upgradeStep3() {
  // The invoice parameters and the invoices are rebuilt with their current definitions: the
  // single VAT rate moves to cota_tva_1, the header and footer texts into the observations.
  exec("UPDATE optiuni SET val = 4 WHERE ctx = 'SYS' AND opt = 'dbver'");
  exec("ALTER TABLE param_facturi RENAME TO param_facturi_orig");
  ORVModelParamFactura::createTable();
  exec("INSERT INTO param_facturi (id, serie, nr, cota_tva_1, emis_de, deleg_nume, obs, zero_prefix) SELECT id, serie, "
       "nr, cota_tva, NULL, deleg_nume, TRIM(antet || '\n' || subsol, '\n'), zero_prefix FROM param_facturi_orig");
  exec("DROP TABLE param_facturi_orig");
  // An old table that held the index name kept it through the rename and took it along.
  ORVModelParamFactura::createIndexes();
  // The old index names go before the rename, so that the new table can take them.
  exec("DROP INDEX facturi_id_idx");
  exec("DROP INDEX facturi_id_chitanta_idx");
  exec("DROP INDEX facturi_anulat_idx");
  exec("DROP INDEX facturi_serie_idx");
  exec("DROP INDEX facturi_nr_idx");
  exec("DROP INDEX facturi_data_idx");
  exec("DROP INDEX facturi_benef_den_idx");
  exec("DROP INDEX facturi_benef_cui_idx");
  exec("ALTER TABLE facturi RENAME TO facturi_orig");
  ORVModelFacturaBase::createTable();
  exec("INSERT INTO facturi (id, id_chitanta, ins_time, mod_time, emis_de, anulat, serie, nr, data, cota_tva_1, "
       "prest_den, prest_sediu, prest_atrf, prest_cui, prest_regcom, prest_cont1, prest_banca1, prest_cont2, "
       "prest_banca2, prest_cont3, prest_banca3, prest_cont4, prest_banca4, prest_telefon, prest_mobil, prest_fax, "
       "prest_email, prest_web, prest_capsoc, benef_den, benef_sediu, benef_atrf, benef_cui, benef_regcom, benef_cont, "
       "benef_banca, deleg_nume, deleg_ci_seria, deleg_ci_nr, deleg_ci_pol, deleg_mij_trans, deleg_mij_trans_nr, "
       "deleg_data, deleg_ora, val, tva, tot, sfdd, scdd, produse, obs) SELECT id, id_chitanta, ins_time, mod_time, "
       "NULL, anulat, serie, nr, data, cota_tva, prest_den, prest_sediu, prest_atrf, prest_cui, prest_regcom, "
       "prest_cont1, prest_banca1, prest_cont2, prest_banca2, prest_cont3, prest_banca3, prest_cont4, prest_banca4, "
       "prest_telefon, prest_mobil, prest_fax, prest_email, prest_web, prest_capsoc, benef_den, benef_sediu, "
       "benef_atrf, benef_cui, benef_regcom, benef_cont, benef_banca, deleg_nume, deleg_ci_seria, deleg_ci_nr, "
       "deleg_ci_pol, deleg_mij_trans, deleg_mij_trans_nr, deleg_data, deleg_ora, val, tva, tot, sfdd, scdd, produse, "
       "TRIM(antet || '\n' || subsol, '\n') FROM facturi_orig");
  exec("DROP TABLE facturi_orig");
}

void ORVDatabase::upgradeStep4() {
  // The copy of the old rate runs only when the column was just added.
  ignored([this] {
    exec("ALTER TABLE param_facturi ADD COLUMN cota_tva_1 DECIMAL(5,2)");
    exec("UPDATE param_facturi SET cota_tva_1 = cota_tva");
  });
  guardedEach(401, {
                       "ALTER TABLE param_facturi ADD COLUMN cota_tva_2 DECIMAL(5,2)",
                       "ALTER TABLE param_facturi ADD COLUMN cota_tva_3 DECIMAL(5,2)",
                       "ALTER TABLE param_facturi ADD COLUMN cota_tva_4 DECIMAL(5,2)",
                       "ALTER TABLE facturi ADD COLUMN cota_tva_1 DECIMAL(5,2)",
                       "ALTER TABLE facturi ADD COLUMN cota_tva_2 DECIMAL(5,2)",
                       "ALTER TABLE facturi ADD COLUMN cota_tva_3 DECIMAL(5,2)",
                       "ALTER TABLE facturi ADD COLUMN cota_tva_4 DECIMAL(5,2)",
                       "ALTER TABLE facturi ADD COLUMN moneda TEXT",
                       "ALTER TABLE facturi ADD COLUMN curs_valutar DECIMAL(12,6)",
                       "ALTER TABLE facturi ADD COLUMN tva_valuta DECIMAL(8,2)",
                       "ALTER TABLE facturi ADD COLUMN optax_1 DECIMAL(8,2)",
                       "ALTER TABLE facturi ADD COLUMN optax_2 DECIMAL(8,2)",
                       "ALTER TABLE facturi ADD COLUMN optax_3 DECIMAL(8,2)",
                       "ALTER TABLE facturi ADD COLUMN optax_4 DECIMAL(8,2)",
                   });
  // Fails harmlessly on a table that step 3 rebuilt (it has no cota_tva).
  ignored([this] { exec("UPDATE facturi SET cota_tva_1 = cota_tva"); });
  guardedEach(415, {
                       "ALTER TABLE cache_produse ADD COLUMN tva_inclus INTEGER",
                       "ALTER TABLE cache_produse ADD COLUMN pret_fara_tva DECIMAL(8,2)",
                       "ALTER TABLE cache_produse ADD COLUMN regim_tva TEXT",
                   });
  ORVLineRewrite::table(*this, "facturi", ORVLineTransform::AddVatRate);
  exec("UPDATE optiuni SET val = 5 WHERE ctx = 'SYS' AND opt = 'dbver'");
}

void ORVDatabase::upgradeStep6() {
  // The proforma parameters are re-created with the default row; the series and the next
  // number that the old table held are carried into it, so numbering goes on unbroken.
  ORVString serie;
  int64_t nr = 0;
  bool found = false;
  try {
    ORVSQLRecordset rs(*this);
    rs.exec("SELECT serie, nr FROM param_proforme ORDER BY id LIMIT 1", ORVSQLBinds());
    if(rs.next()) {
      rs.getString(0, serie);
      rs.getInt64(1, nr);
      found = true;
    }
  }
  catch(const ORVException_old&) {
    // An old table without these columns: the default row alone.
  }
  exec("DROP table param_proforme");
  ORVModelParamProforma::createTable();
  ORVModelParamProforma p;
  p.cota_tva_1 = 19;
  p.cota_tva_2 = 9;
  p.deleg_nume = "CORESPONDEN\u0162\u0102";
  p.valuta = 1;
  if(found) {
    p.serie = serie;
    p.nr = static_cast<int>(nr);
  }
  if(!p.save()) throw ORVException_old(p.errorText, "ORVDatabase::upgrade()");
  guarded(601, {"ALTER TABLE avize ADD COLUMN id_factura INTEGER"});
  exec("UPDATE optiuni SET val = 7 WHERE ctx = 'SYS' AND opt = 'dbver'");
}

void ORVDatabase::upgradeStep7() {
  guardedEach(701, {
                       "ALTER TABLE chitante ADD COLUMN prest_plucru TEXT",
                       "ALTER TABLE facturi ADD COLUMN prest_plucru TEXT",
                       "ALTER TABLE proforme ADD COLUMN prest_plucru TEXT",
                       "ALTER TABLE avize ADD COLUMN prest_plucru TEXT",
                   });
  exec("UPDATE optiuni SET val = 8 WHERE ctx = 'SYS' AND opt = 'dbver'");
}

void ORVDatabase::upgradeStep8() {
  // Payment tracking: every invoice counts as paid on its date, by its receipt when it has one.
  guardedEach(801, {
                       "ALTER TABLE facturi ADD COLUMN achitat_auto INTEGER",
                       "ALTER TABLE facturi ADD COLUMN achitat_val DECIMAL(8,2)",
                       "ALTER TABLE facturi ADD COLUMN achitat_data TEXT",
                       "ALTER TABLE facturi ADD COLUMN achitat_obs TEXT",
                       "ALTER TABLE facturi ADD COLUMN termen INTEGER",
                       "ALTER TABLE facturi ADD COLUMN scadenta TEXT",
                       "ALTER TABLE param_facturi ADD COLUMN track_plati INTEGER",
                       "ALTER TABLE param_facturi ADD COLUMN scadenta INTEGER",
                       "ALTER TABLE param_facturi ADD COLUMN termen INTEGER",
                   });
  guarded(810, {"UPDATE param_facturi SET track_plati=1, scadenta=3, termen=15"});
  guarded(811, {"UPDATE facturi SET termen=0, scadenta=data, achitat_auto=(CASE WHEN id_chitanta > 0 THEN 1 ELSE 0 "
                "END), achitat_val=(CASE WHEN tot >= 0 THEN tot ELSE 0 END), achitat_data=data, achitat_obs=(CASE WHEN "
                "id_chitanta > 0 THEN (SELECT 'Achitat cu chitanta ' || serie || '-' || nr FROM chitante WHERE "
                "chitante.id=id_chitanta LIMIT 1) ELSE NULL END)"});
  exec("UPDATE optiuni SET val = 9 WHERE ctx = 'SYS' AND opt = 'dbver'");
}

void ORVDatabase::upgradeStep9() {
  guarded(901, {"ALTER TABLE param_facturi ADD COLUMN tva_la_incasare INTEGER"});
  guarded(902, {"ALTER TABLE facturi ADD COLUMN tva_la_incasare INTEGER"});
  if(m_markCashVat) {
    guarded(903, {"UPDATE facturi SET tva_la_incasare = 1 WHERE data >= '2013-01-01'"});
    guarded(904, {"UPDATE param_facturi SET tva_la_incasare = 1"});
  }
  exec("UPDATE optiuni SET val = 10 WHERE ctx = 'SYS' AND opt = 'dbver'");
}

void ORVDatabase::upgradeStep10() {
  // Every document gets a currency; the product cache splits into products and their
  // per-currency details, each product keeping its id.
  guardedEach(1001, {
                        "ALTER TABLE param_facturi ADD COLUMN valuta INTEGER DEFAULT 1",
                        "ALTER TABLE facturi ADD COLUMN moneda_multi INTEGER",
                        "ALTER TABLE avize ADD COLUMN moneda_multi INTEGER",
                        "ALTER TABLE proforme ADD COLUMN moneda_multi INTEGER",
                        "ALTER TABLE chitante ADD COLUMN moneda INTEGER",
                        "ALTER TABLE chitante ADD COLUMN moneda_multi INTEGER",
                        "ALTER TABLE chitante ADD COLUMN curs_valutar DECIMAL(12,4)",
                    });
  exec("UPDATE facturi SET moneda = 'RON', moneda_multi = 1, curs_valutar = 1");
  exec("UPDATE avize SET moneda = 'RON', moneda_multi = 1, curs_valutar = 1");
  exec("UPDATE proforme SET moneda = 'RON', moneda_multi = 1, curs_valutar = 1");
  exec("UPDATE chitante SET moneda = 'RON', moneda_multi = 1, curs_valutar = 1");
  ignored([this] { exec("DROP INDEX cache_produse_id_idx"); });
  ignored([this] { exec("DROP INDEX cache_produse_den_idx"); });
  ignored([this] { exec("DROP INDEX cache_produse_ins_time_idx"); });
  ignored([this] { exec("DROP INDEX cache_produse_mod_time_idx"); });
  exec("ALTER TABLE cache_produse RENAME TO cache_produse_orig");
  exec("CREATE TABLE cache_produse (id INTEGER PRIMARY KEY,ins_time TEXT,mod_time TEXT,sku TEXT,cpv TEXT,nc TEXT,den "
       "TEXT,UNIQUE(den))");
  exec("CREATE UNIQUE INDEX cache_produse_id_idx ON cache_produse (id)");
  exec("CREATE UNIQUE INDEX cache_produse_sku_idx ON cache_produse (sku)");
  exec("CREATE INDEX cache_produse_sku_cpv ON cache_produse (cpv)");
  exec("CREATE INDEX cache_produse_sku_nc ON cache_produse (nc)");
  exec("CREATE UNIQUE INDEX cache_produse_den_idx ON cache_produse (den)");
  exec("CREATE INDEX cache_produse_ins_time_idx ON cache_produse (ins_time)");
  exec("CREATE INDEX cache_produse_mod_time_idx ON cache_produse (mod_time)");
  exec(kProductTrigger);
  if(!existsTable("cache_produse_detalii")) {
    exec("CREATE TABLE cache_produse_detalii (id INTEGER PRIMARY KEY,id_produs INTEGER,moneda TEXT,um TEXT,pret "
         "DECIMAL(8,4),tva_inclus INTEGER,pret_fara_tva DECIMAL(8,4),regim_tva TEXT,UNIQUE(id_produs, moneda))");
    exec("CREATE UNIQUE INDEX cache_produse_detalii_id_idx ON cache_produse_detalii (id)");
    exec("CREATE INDEX cache_produse_detalii_id_produs_idx ON cache_produse_detalii (id_produs)");
    exec("CREATE INDEX cache_produse_detalii_moneda_idx ON cache_produse_detalii (moneda)");
  }
  exec("INSERT INTO cache_produse (id, ins_time, mod_time, den) SELECT id, ins_time, mod_time, den FROM "
       "cache_produse_orig");
  exec("INSERT INTO cache_produse_detalii (id_produs, moneda, um, pret, tva_inclus, pret_fara_tva, regim_tva) SELECT "
       "id, 'RON', um, pret, tva_inclus, pret_fara_tva, regim_tva FROM cache_produse_orig");
  exec("DROP TABLE cache_produse_orig");
  exec("UPDATE optiuni SET val = 11 WHERE ctx = 'SYS' AND opt = 'dbver'");
}

void ORVDatabase::upgradeStep11() {
  guardedEach(1101, {
                        "ALTER TABLE param_proforme ADD COLUMN valuta INTEGER DEFAULT 1",
                        "ALTER TABLE param_avize ADD COLUMN valuta INTEGER DEFAULT 1",
                        "ALTER TABLE param_chitante ADD COLUMN valuta INTEGER DEFAULT 1",
                    });
  exec("UPDATE optiuni SET val = 12 WHERE ctx = 'SYS' AND opt = 'dbver'");
}
