// Schema upgrade steps 13 to 40, run by ORVDatabase::upgrade inside its one transaction.
// From step 14 on each step ends with its version stamp. Guarded statements are numbered
// step * 100 + n; steps that work on every document table name the tables in the order
// their older builds used, which differs from step to step.
#include "core/ORVSearchIndex.h"
#include "db/ORVLineRewrite.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelAvizBase.h"
#include "models/ORVModelCacheMesajeEFacturaBase.h"
#include "models/ORVModelCacheParteneriSpvBase.h"
#include "models/ORVModelChitantaBase.h"
#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelNomInstrumentePlataBase.h"
#include "models/ORVModelProformaBase.h"
#include "models/ORVModelPunctLucru.h"

namespace {

// Steps 17, 21 and 22 rewrite stored lines only in these three tables, in this order; chitante is
// never part of a line rewrite.
const char *const kLineTables[] = {"facturi", "proforme", "avize"};

// Fills `column` of every row of `table` with the searchable form of `source` (NULL gives "").
void fillSearchable(ORVSQLDatabase& db, const char *table, const char *source, const char *column) {
  // The recordset stays open while each row is updated on the same connection, one UPDATE per row.
  // Every row is rewritten, even when the column already held values.
  ORVSQLRecordset rs(db);
  rs.exec(ORVString::formatted("SELECT id, %s FROM %s", source, table), ORVSQLBinds());
  // The UPDATE text is built once. Only the two bound values change from row to row.
  const ORVString update = ORVString::formatted("UPDATE %s SET %s = ? WHERE id = ?", table, column);
  while(rs.next()) {
    int32_t id = 0;
    ORVString name;
    rs.getInt(0, id);
    rs.getString(1, name);
    ORVSQLBinds binds;
    // The binds follow the placeholders: the searchable text first, then the id.
    binds.add(ORVSQLBind(ORVSearchIndex::normalize(name))).add(ORVSQLBind(id));
    db.execWithBinds(update.text(), binds);
  }
}

} // namespace

void ORVDatabase::upgradeStep13() {
  guarded(1301, {"INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'appver', '1.1.103')"});
  // Step 13 writes version 14 with a bare UPDATE of the dbver row. If that row is missing, nothing
  // is changed and the version stays as it was.
  exec("UPDATE optiuni SET val = 14 WHERE ctx = 'SYS' AND opt = 'dbver'");
}

void ORVDatabase::upgradeStep14() {
  // Each statement has its own number, 1401 and 1402. A column that is already present does not
  // hold back the other.
  guardedEach(1401, {
                        "ALTER TABLE cache_beneficiari ADD COLUMN plucru TEXT",
                        "ALTER TABLE avize ADD COLUMN benef_plucru TEXT",
                    });
  stampVersion(15, "1.1.118");
}

void ORVDatabase::upgradeStep15() {
  // Guards 1501 to 1505 add the county column to the buyer cache and to each of the four document
  // tables.
  guardedEach(1501, {
                        "ALTER TABLE cache_beneficiari ADD COLUMN judet TEXT",
                        "ALTER TABLE facturi ADD COLUMN benef_judet TEXT",
                        "ALTER TABLE proforme ADD COLUMN benef_judet TEXT",
                        "ALTER TABLE chitante ADD COLUMN benef_judet TEXT",
                        "ALTER TABLE avize ADD COLUMN benef_judet TEXT",
                    });
  stampVersion(16, "1.1.119");
}

void ORVDatabase::upgradeStep16() {
  // The document's exchange-rate line; the rate is kept as an integer in ten-thousandths.
  const char *const tables[] = {"facturi", "proforme", "chitante", "avize"};
  // Four tables with three columns each take guards 1601 to 1612, in the order facturi, proforme,
  // chitante, avize.
  int n = 1601;
  for(const char *t : tables) {
    for(const char *column : {"cv_moneda TEXT", "cv_multi INTEGER", "cv_xrate INTEGER"}) {
      ORVString sql = ORVString::formatted("ALTER TABLE %s ADD COLUMN %s", t, column);
      guardedCall(n++, [&] { exec(sql); });
    }
    // The copy runs for each table whether or not its columns are new. Rows in RON keep NULL cv_
    // columns. Rows whose moneda is NULL also keep them, because NULL <> 'RON' is not true. A row
    // with curs_valutar 4.5 gets cv_xrate 45000.
    execf("UPDATE %s SET cv_moneda=moneda, cv_multi=moneda_multi, cv_xrate=curs_valutar*10000 WHERE moneda <> 'RON'",
          t);
  }
  stampVersion(17, "1.1.120");
}

void ORVDatabase::upgradeStep17() {
  // The index is created only when the column was added.
  guarded(1701, {"ALTER TABLE cache_produse ADD COLUMN sku TEXT",
                 "CREATE UNIQUE INDEX cache_produse_sku_idx ON cache_produse (sku)"});
  // The line rewrite is not guarded, so it runs every time step 17 runs. It comes after the sku
  // column has been added to the cache.
  for(const char *t : kLineTables)
    ORVLineRewrite::table(*this, t, ORVLineTransform::AddSku);
  // The table is created only when it is absent, so a database that already has it keeps its rows.
  if(!existsTable("nom_puncte_lucru")) ORVModelPunctLucru::createTable();
  // Guards 1703 and 1704 follow the two numbers that the grouped statement above takes.
  guardedEach(1703, {
                        "ALTER TABLE facturi ADD COLUMN benef_plucru TEXT",
                        "ALTER TABLE proforme ADD COLUMN benef_plucru TEXT",
                    });
  stampVersion(18, "1.1.120");
}

void ORVDatabase::upgradeStep18() {
  guarded(1801, {"ALTER TABLE facturi ADD COLUMN benef_email TEXT"});
  stampVersion(19, "1.1.120.1");
}

void ORVDatabase::upgradeStep19() {
  // Sixteen statements take guards 1901 to 1916. They add the prest_ and benef_ address parts to
  // facturi, proforme and avize; chitante gets the same columns in step 20.
  guardedEach(1901, {
                        "ALTER TABLE param_facturi ADD COLUMN benef_plucru TEXT",
                        "ALTER TABLE facturi ADD COLUMN prest_localitate TEXT",
                        "ALTER TABLE facturi ADD COLUMN prest_judet TEXT",
                        "ALTER TABLE facturi ADD COLUMN prest_tara TEXT",
                        "ALTER TABLE facturi ADD COLUMN benef_localitate TEXT",
                        "ALTER TABLE facturi ADD COLUMN benef_tara TEXT",
                        "ALTER TABLE proforme ADD COLUMN prest_localitate TEXT",
                        "ALTER TABLE proforme ADD COLUMN prest_judet TEXT",
                        "ALTER TABLE proforme ADD COLUMN prest_tara TEXT",
                        "ALTER TABLE proforme ADD COLUMN benef_localitate TEXT",
                        "ALTER TABLE proforme ADD COLUMN benef_tara TEXT",
                        "ALTER TABLE avize ADD COLUMN prest_localitate TEXT",
                        "ALTER TABLE avize ADD COLUMN prest_judet TEXT",
                        "ALTER TABLE avize ADD COLUMN prest_tara TEXT",
                        "ALTER TABLE avize ADD COLUMN benef_localitate TEXT",
                        "ALTER TABLE avize ADD COLUMN benef_tara TEXT",
                    });
  stampVersion(20, "1.1.120.3");
}

void ORVDatabase::upgradeStep20() {
  // The five chitante address columns and the four buyer-cache columns take guards 2001 to 2009.
  guardedEach(2001, {
                        "ALTER TABLE chitante ADD COLUMN prest_localitate TEXT",
                        "ALTER TABLE chitante ADD COLUMN prest_judet TEXT",
                        "ALTER TABLE chitante ADD COLUMN prest_tara TEXT",
                        "ALTER TABLE chitante ADD COLUMN benef_localitate TEXT",
                        "ALTER TABLE chitante ADD COLUMN benef_tara TEXT",
                        "ALTER TABLE cache_beneficiari ADD COLUMN localitate TEXT",
                        "ALTER TABLE cache_beneficiari ADD COLUMN tara TEXT",
                        "ALTER TABLE cache_beneficiari ADD COLUMN email TEXT",
                        "ALTER TABLE cache_beneficiari ADD COLUMN phone TEXT",
                    });
  // The numbering goes on at 2010, after the nine statements above. Each table takes two numbers,
  // so facturi has 2010 and 2011 and avize has 2016 and 2017.
  int n = 2010;
  for(const char *t : {"facturi", "chitante", "proforme", "avize"}) {
    ORVString email = ORVString::formatted("ALTER TABLE %s ADD COLUMN benef_email TEXT", t);
    ORVString phone = ORVString::formatted("ALTER TABLE %s ADD COLUMN benef_phone TEXT", t);
    guardedCall(n++, [&] { exec(email); });
    guardedCall(n++, [&] { exec(phone); });
    // Documents with a NULL or empty currency get RON, multiplier 1 and rate 1. Rows that already
    // hold a currency are left as they are.
    execf("UPDATE %s SET moneda='RON', moneda_multi=1, curs_valutar=1 WHERE moneda IS NULL OR moneda=''", t);
  }
  stampVersion(21, "1.1.120.4");
}

void ORVDatabase::upgradeStep21() {
  // When `cpv` exists already, the other three are skipped with it.
  guarded(2101, {
                    "ALTER TABLE cache_produse ADD COLUMN cpv TEXT",
                    "CREATE INDEX cache_produse_cpv_idx ON cache_produse (cpv)",
                    "ALTER TABLE cache_produse ADD COLUMN nc TEXT",
                    "CREATE INDEX cache_produse_nc_idx ON cache_produse (nc)",
                });
  // Guard 2105 follows the four numbers that the group above takes, 2101 to 2104.
  guarded(2105, {"ALTER TABLE cache_beneficiari ADD COLUMN tip TEXT"});
  for(const char *t : kLineTables)
    ORVLineRewrite::table(*this, t, ORVLineTransform::AddCpvNc);
  // The four benef_tip columns take guards 2106 to 2109.
  int n = 2106;
  for(const char *t : {"facturi", "chitante", "proforme", "avize"}) {
    ORVString sql = ORVString::formatted("ALTER TABLE %s ADD COLUMN benef_tip TEXT", t);
    guardedCall(n++, [&] { exec(sql); });
  }
  // This step stamps version 23 directly, so a database upgraded through it goes past
  // upgradeStep22.
  stampVersion(23, "1.1.120.9");
}

void ORVDatabase::upgradeStep22() {
  // A database that a version-22 build wrote: its lines have the codes, not yet the NC code.
  for(const char *t : kLineTables)
    ORVLineRewrite::table(*this, t, ORVLineTransform::AddNc);
  stampVersion(23, "1.1.120.9");
}

void ORVDatabase::upgradeStep23() {
  guarded(2301, {"ALTER TABLE cache_beneficiari ADD COLUMN email_cc TEXT"});
  // Guard 2301 is the cache column; the four document tables then take 2302 to 2305.
  int n = 2302;
  for(const char *t : {"facturi", "chitante", "proforme", "avize"}) {
    ORVString sql = ORVString::formatted("ALTER TABLE %s ADD COLUMN benef_email_cc TEXT", t);
    guardedCall(n++, [&] { exec(sql); });
  }
  stampVersion(24, "1.2.1");
}

void ORVDatabase::upgradeStep24() {
  // Guards 2401 to 2404, one for each column.
  guardedEach(2401, {
                        "ALTER TABLE facturi ADD COLUMN id_efactura INTEGER",
                        "ALTER TABLE cache_delegati ADD COLUMN email TEXT",
                        "ALTER TABLE cache_delegati ADD COLUMN email_cc TEXT",
                        "ALTER TABLE cache_delegati ADD COLUMN phone TEXT",
                    });
  stampVersion(25, "1.2.2");
}

void ORVDatabase::upgradeStep25() {
  guarded(2501, {"ALTER TABLE cache_beneficiari ADD COLUMN trez INTEGER"});
  // The tip column was added under guard 2105 in step 21, so it exists here. This runs even when
  // trez already existed: every buyer with tip 'B2G' gets trez 1, and the other rows keep their
  // value.
  exec("UPDATE cache_beneficiari SET trez = 1 WHERE tip='B2G'");
  stampVersion(26, "1.2.4");
}

void ORVDatabase::upgradeStep26() {
  // Only negative ids become NULL; zero, positive and NULL values are left unchanged.
  exec("UPDATE facturi SET id_efactura = NULL WHERE id_efactura < 0");
  guarded(2601, {"ALTER TABLE facturi ADD COLUMN data_ora_efactura DATETIME"});
  // The index is on the expression DATE(data_ora_efactura), so only a query that filters on that
  // same expression can use it. It is guarded apart from 2601, so it is still created when the
  // column already existed.
  guarded(2602, {"CREATE INDEX facturi_data_efactura_idx ON facturi (DATE(data_ora_efactura))"});
  stampVersion(27, "1.3");
}

void ORVDatabase::upgradeStep27() {
  // Searchable buyer names. The invoice indexes come back at step 36.
  ORVModelFacturaBase::dropIndexes();
  ORVModelProformaBase::dropIndexes();
  ORVModelChitantaBase::dropIndexes();
  ORVModelAvizBase::dropIndexes();
  int n = 2701;
  for(const char *t : {"facturi", "proforme", "chitante", "avize"}) {
    ORVString sql = ORVString("ALTER TABLE ") + t + " ADD COLUMN benef_den_searchable TEXT";
    guardedCall(n++, [&] { exec(sql); });
    // Every row of the table is filled, whether or not the column is new. A NULL benef_den becomes
    // an empty searchable name.
    fillSearchable(*this, t, "benef_den", "benef_den_searchable");
  }
  ORVModelProformaBase::createIndexes();
  ORVModelChitantaBase::createIndexes();
  ORVModelAvizBase::createIndexes();
  stampVersion(28, "1.5.1");
}

void ORVDatabase::upgradeStep28() {
  // The table is created only when it is missing.
  if(!existsTable("cache_mesaje_efactura")) ORVModelCacheMesajeEFacturaBase::createTable();
  stampVersion(29, "1.7");
}

void ORVDatabase::upgradeStep29() {
  guarded(2901, {"ALTER TABLE facturi ADD COLUMN status_efactura INTEGER"});
  stampVersion(30, "1.7.2");
}

void ORVDatabase::upgradeStep30() {
  // The cached messages get their searchable names; their one-time repair is requested both
  // in memory and in the database, so that a later start still runs it.
  g_fixDbV31Pending = true;
  // Guards 3001 to 3003.
  guardedEach(3001, {
                        "ALTER TABLE cache_mesaje_efactura ADD COLUMN moment_salvare_blob DATETIME",
                        "ALTER TABLE cache_mesaje_efactura ADD COLUMN searchable_emitent TEXT",
                        "ALTER TABLE cache_mesaje_efactura ADD COLUMN searchable_beneficiar TEXT",
                    });
  ORVSQLRecordset rs(*this);
  // Rows with both names NULL are skipped and keep NULL searchable columns. A row with only one
  // name gets the normalized form of an empty read for the other side.
  rs.exec("SELECT id, denumire_emitent, denumire_beneficiar FROM cache_mesaje_efactura WHERE denumire_emitent IS NOT "
          "NULL OR denumire_beneficiar IS NOT NULL",
          ORVSQLBinds());
  while(rs.next()) {
    int32_t id = 0;
    ORVString issuer, buyer;
    rs.getInt(0, id);
    rs.getString(1, issuer);
    rs.getString(2, buyer);
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(ORVSearchIndex::normalize(issuer)))
        .add(ORVSQLBind(ORVSearchIndex::normalize(buyer)))
        .add(ORVSQLBind(id));
    execWithBinds("UPDATE cache_mesaje_efactura SET searchable_emitent = ?, searchable_beneficiar = ? WHERE id = ?",
                  binds);
  }
  // The indexes are created only after the searchable columns have been filled.
  ORVModelCacheMesajeEFacturaBase::createIndexes();
  if(!existsTable("cache_parteneri_spv")) ORVModelCacheParteneriSpvBase::createTable();
  exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('EFACTURA', 'fix_db_v31', '1')");
  stampVersion(31, "1.7.11");
}

void ORVDatabase::upgradeStep31() {
  // Eleven statements take guards 3101 to 3111. The UPDATE has its own guard, 3102, and sets
  // referinte to 1 on every parameter row.
  guardedEach(3101, {
                        "ALTER TABLE param_facturi ADD COLUMN referinte INTEGER",
                        "UPDATE param_facturi SET referinte = 1",
                        "ALTER TABLE facturi ADD COLUMN buyer_reference TEXT",
                        "ALTER TABLE facturi ADD COLUMN project_reference TEXT",
                        "ALTER TABLE facturi ADD COLUMN contract_reference TEXT",
                        "ALTER TABLE facturi ADD COLUMN order_reference TEXT",
                        "ALTER TABLE facturi ADD COLUMN sales_order_id TEXT",
                        "ALTER TABLE facturi ADD COLUMN receipt_document_reference TEXT",
                        "ALTER TABLE facturi ADD COLUMN despatch_document_reference TEXT",
                        "ALTER TABLE facturi ADD COLUMN originator_document_reference TEXT",
                        "ALTER TABLE facturi ADD COLUMN accounting_cost TEXT",
                    });
  stampVersion(32, "1.8.4");
}

// Guards 3201 to 3205. The first turns tva_la_incasare off unless an optiuni row PREST/atrf holds
// 'ro' after trimming and lowercasing, so a stored ' RO ' keeps it on. The four inserts seed the
// decimal options with '1'.
void ORVDatabase::upgradeStep32() {
  // "TVA la incasare" stays the default only for an issuer whose fiscal attribute is RO.
  guardedEach(3201, {
                        "UPDATE param_facturi SET tva_la_incasare=0 WHERE 0 = (SELECT COUNT() FROM optiuni WHERE "
                        "ctx='PREST' AND opt='atrf' AND LOWER(TRIM(val))='ro')",
                        "INSERT OR IGNORE INTO optiuni (ctx, opt, val) VALUES ('FACTURI', "
                        "'normalizare_zecimale_cantitate', '1')",
                        "INSERT OR IGNORE INTO optiuni (ctx, opt, val) VALUES ('FACTURI', "
                        "'optimizare_zecimale_cantitate', '1')",
                        "INSERT OR IGNORE INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'normalizare_zecimale_pret', "
                        "'1')",
                        "INSERT OR IGNORE INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'optimizare_zecimale_pret', "
                        "'1')",
                    });
  stampVersion(33, "1.8.5.3");
}

void ORVDatabase::upgradeStep33() {
  guarded(3301, {"ALTER TABLE facturi ADD COLUMN invoice_type_code INTEGER"});
  // Invoices with no type code get 380; rows that already hold a code keep it.
  exec("UPDATE facturi SET invoice_type_code = 380 WHERE invoice_type_code IS NULL");
  stampVersion(34, "1.8.5.5");
}

void ORVDatabase::upgradeStep34() {
  guardedEach(3401, {
                        "ALTER TABLE facturi ADD COLUMN invoice_document_reference_id TEXT",
                        "ALTER TABLE facturi ADD COLUMN invoice_document_reference_date TEXT",
                    });
  stampVersion(35, "1.8.6.3");
}

void ORVDatabase::upgradeStep35() {
  guarded(3501, {"ALTER TABLE facturi ADD COLUMN payment_means_code TEXT"});
  stampVersion(36, "1.8.7.2");
}

void ORVDatabase::upgradeStep36() {
  // Guards 3601 and 3602.
  guardedEach(3601, {
                        "ALTER TABLE facturi ADD COLUMN id_fact_storno INTEGER",
                        "ALTER TABLE facturi ADD COLUMN id_fact_stornata INTEGER",
                    });
  // This recreates the facturi indexes dropped in step 27, now that the facturi columns of steps
  // 28 to 36 exist.
  ORVModelFacturaBase::createIndexes();
  stampVersion(37, "1.9");
}

void ORVDatabase::upgradeStep37() {
  guardedEach(3701, {
                        "ALTER TABLE facturi ADD COLUMN delivery_deliveryparty_partyname_name TEXT",
                        "ALTER TABLE facturi ADD COLUMN delivery_actualdeliverydate DATE",
                        "ALTER TABLE facturi ADD COLUMN delivery_deliverylocation_address_streetname TEXT",
                        "ALTER TABLE facturi ADD COLUMN delivery_deliverylocation_address_postalzone TEXT",
                        "ALTER TABLE facturi ADD COLUMN delivery_deliverylocation_address_cityname TEXT",
                        "ALTER TABLE facturi ADD COLUMN delivery_deliverylocation_address_countrysubentity TEXT",
                        "ALTER TABLE facturi ADD COLUMN delivery_deliverylocation_address_country_identificationcode "
                        "TEXT",
                    });
  stampVersion(38, "1.9.2");
}

void ORVDatabase::upgradeStep38() {
  guarded(3801, {"ALTER TABLE facturi ADD COLUMN delivery_deliverylocation_id TEXT"});
  stampVersion(39, "1.9.3");
}

void ORVDatabase::upgradeStep39() {
  // The four email_sent_time columns take guards 3901 to 3904.
  int n = 3901;
  for(const char *t : {"facturi", "proforme", "chitante", "avize"}) {
    ORVString sql = ORVString::formatted("ALTER TABLE %s ADD COLUMN email_sent_time DATETIME", t);
    guardedCall(n++, [&] { exec(sql); });
  }
  // A clean rebuild of the product details: orphans go, the explicit indexes are made anew
  // (the engine's own index of the UNIQUE constraint stays with the table).
  exec("DELETE FROM cache_produse_detalii WHERE id_produs NOT IN (SELECT id FROM cache_produse)");
  ORVSQLRecordset rs(*this);
  // index_list returns one row per index of the table, with the index name in column 1.
  rs.exec("PRAGMA index_list('cache_produse_detalii')", ORVSQLBinds());
  while(rs.next()) {
    ORVString name;
    rs.getString(1, name);
    // Indexes named sqlite_autoindex_ belong to a UNIQUE or PRIMARY KEY constraint and cannot be
    // removed with DROP INDEX. The others are dropped so their names are free for the CREATE INDEX
    // statements below, since a renamed table keeps its indexes.
    if(!name.startsWith("sqlite_autoindex_")) exec("DROP INDEX " + name);
  }
  exec("ALTER TABLE cache_produse_detalii RENAME TO cache_produse_detalii_orig");
  exec("CREATE TABLE cache_produse_detalii (id INTEGER PRIMARY KEY,id_produs INTEGER,moneda TEXT,um TEXT,pret "
       "DECIMAL(8,4),tva_inclus INTEGER,pret_fara_tva DECIMAL(8,4),regim_tva TEXT,UNIQUE(id_produs, moneda))");
  exec("CREATE UNIQUE INDEX cache_produse_detalii_id_idx ON cache_produse_detalii (id)");
  exec("CREATE INDEX cache_produse_detalii_id_produs_idx ON cache_produse_detalii (id_produs)");
  exec("CREATE INDEX cache_produse_detalii_moneda_idx ON cache_produse_detalii (moneda)");
  // SELECT * copies by position, so the old table must have exactly these eight columns in this
  // order. Under UNIQUE(id_produs, moneda), a repeated pair makes the copy fail.
  exec("INSERT INTO cache_produse_detalii SELECT * FROM cache_produse_detalii_orig");
  exec("DROP TABLE cache_produse_detalii_orig");
  // The rename pointed the product trigger at the old table, which is gone: make it anew.
  exec("DROP TRIGGER IF EXISTS trg_delete_cache_produse");
  exec(kProductTrigger);
  stampVersion(40, "1.9.4");
}

void ORVDatabase::upgradeStep40() {
  // The table is created only when it is missing.
  if(!existsTable("nom_instrumente_plata")) ORVModelNomInstrumentePlataBase::createTable();
  stampVersion(41, "1.9.5");
}
