// Schema creation: every table this program uses is created when it is missing, with its
// indexes, the product-cache trigger and the seed rows, in one transaction. A failure rolls
// the transaction back before it is rethrown, and a seed row that cannot be saved is such a
// failure, so a database is never left half created. Existing tables are never touched.
#include "core/ORVException_old.h"
#include "core/ORVVersion.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelAvizBase.h"
#include "models/ORVModelCacheMesajeEFacturaBase.h"
#include "models/ORVModelCacheParteneriSpvBase.h"
#include "models/ORVModelCacheProcente.h"
#include "models/ORVModelChitantaBase.h"
#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelNomInstrumentePlataBase.h"
#include "models/ORVModelParam.h"
#include "models/ORVModelProformaBase.h"
#include "models/ORVModelPunctLucru.h"
#include "models/ORVModelTranslations.h"

namespace {

// The default delegate of proformas and delivery notes; Ţ is U+0162 and Ă is U+0102.
constexpr const char *kCorespondenta = "CORESPONDEN\u0162\u0102";

// The standard and reduced VAT rates in force since 1 August 2025 (Law 141/2025), the ones a
// new database offers first. Rows already stored keep whatever rates they hold.
constexpr double kCotaTvaStandard = 21;
constexpr double kCotaTvaRedusa = 11;

// Saves a seed row; a row that cannot be written fails the whole creation.
template<class Model> void saveSeed(Model& model) {
  if(!model.save()) throw ORVException_old(model.errorText, "ORVDatabase::createTables()");
}

} // namespace

void ORVDatabase::createTables() {
  // A database this program cannot work with is refused before anything is written to it.
  if(existsTable("optiuni")) refuseUnsupportedVersion(getDbVersion());
  transaction([this] { createMissingTables(); });
}

void ORVDatabase::createMissingTables() {
  if(!existsTable("optiuni")) {
    exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
    exec("CREATE UNIQUE INDEX optiuni_ctx_opt_idx ON optiuni (ctx, opt)");
    execf("INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'dbver', '%d')", kSchemaVersion);
    execf("INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'appver', '%s')", ORV_VERSION);
    exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'normalizare_zecimale_cantitate', '1')");
    exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'optimizare_zecimale_cantitate', '1')");
    // The unit-price pair under the names that start-up, the settings and the upgrade share.
    exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'normalizare_zecimale_pret', '1')");
    exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'optimizare_zecimale_pret', '1')");
  }
  if(!existsTable("facturi")) ORVModelFacturaBase::createTable();
  if(!existsTable("param_facturi")) {
    ORVModelParamFactura::createTable();
    ORVModelParamFactura p;
    p.cota_tva_1 = kCotaTvaStandard;
    p.cota_tva_2 = kCotaTvaRedusa;
    p.tva_la_incasare = 0;
    p.track_plati = 1;
    p.scadenta = 3;
    p.termen = 15;
    p.valuta = 1;
    p.referinte = 1;
    saveSeed(p);
  }
  if(!existsTable("avize")) ORVModelAvizBase::createTable();
  if(!existsTable("param_avize")) {
    ORVModelParamAviz::createTable();
    ORVModelParamAviz p;
    p.deleg_nume = kCorespondenta;
    p.valuta = 1;
    saveSeed(p);
  }
  if(!existsTable("proforme")) ORVModelProformaBase::createTable();
  if(!existsTable("param_proforme")) {
    ORVModelParamProforma::createTable();
    ORVModelParamProforma p;
    p.cota_tva_1 = kCotaTvaStandard;
    p.cota_tva_2 = kCotaTvaRedusa;
    p.deleg_nume = kCorespondenta;
    p.valuta = 1;
    saveSeed(p);
  }
  if(!existsTable("chitante")) ORVModelChitantaBase::createTable();
  if(!existsTable("param_chitante")) {
    ORVModelParamChitanta::createTable();
    ORVModelParamChitanta p;
    p.valuta = 1;
    saveSeed(p);
  }
  if(!existsTable("cache_produse")) {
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
  }
  // Below version 11 the upgrade splits the old product table into this one.
  if(!existsTable("cache_produse_detalii") && getDbVersion() >= 11) {
    exec("CREATE TABLE cache_produse_detalii (id INTEGER PRIMARY KEY,id_produs INTEGER,moneda TEXT,um TEXT,pret "
         "DECIMAL(8,4),tva_inclus INTEGER,pret_fara_tva DECIMAL(8,4),regim_tva TEXT,UNIQUE(id_produs, moneda))");
    exec("CREATE UNIQUE INDEX cache_produse_detalii_id_idx ON cache_produse_detalii (id)");
    exec("CREATE INDEX cache_produse_detalii_id_produs_idx ON cache_produse_detalii (id_produs)");
    exec("CREATE INDEX cache_produse_detalii_moneda_idx ON cache_produse_detalii (moneda)");
  }
  if(!existsTable("cache_beneficiari")) {
    exec("CREATE TABLE cache_beneficiari (id INTEGER PRIMARY KEY,ins_time TEXT,mod_time TEXT,den TEXT,tip TEXT,trez "
         "INTEGER,sediu TEXT,localitate TEXT,judet TEXT,tara TEXT,plucru TEXT,atrf TEXT,cui TEXT,regcom TEXT,cont "
         "TEXT,banca TEXT,email TEXT,email_cc TEXT,phone TEXT,id_delegat_facturi INTEGER,id_delegat_proforme "
         "INTEGER,id_delegat_avize INTEGER)");
    exec("CREATE UNIQUE INDEX cache_beneficiari_id_idx ON cache_beneficiari (id)");
    exec("CREATE UNIQUE INDEX cache_beneficiari_den_idx ON cache_beneficiari (den)");
    exec("CREATE INDEX cache_beneficiari_ins_time_idx ON cache_beneficiari (ins_time)");
    exec("CREATE INDEX cache_beneficiari_mod_time_idx ON cache_beneficiari (mod_time)");
  }
  if(!existsTable("nom_puncte_lucru")) ORVModelPunctLucru::createTable();
  if(!existsTable("cache_delegati")) {
    exec("CREATE TABLE cache_delegati (id INTEGER PRIMARY KEY,ins_time TEXT,mod_time TEXT,nume TEXT,ci_seria "
         "TEXT,ci_nr TEXT,ci_pol TEXT,mij_trans TEXT,mij_trans_nr TEXT,email TEXT,email_cc TEXT,phone TEXT)");
    exec("CREATE UNIQUE INDEX cache_delegati_id_idx ON cache_delegati (id)");
    exec("CREATE UNIQUE INDEX cache_delegati_nume_idx ON cache_delegati (nume)");
    exec("CREATE INDEX cache_delegati_ins_time_idx ON cache_delegati (ins_time)");
    exec("CREATE INDEX cache_delegati_mod_time_idx ON cache_delegati (mod_time)");
  }
  if(!existsTable("cache_procente")) ORVModelCacheProcente::createTable();
  if(!existsTable("nom_observatii")) {
    exec("CREATE TABLE nom_observatii (id INTEGER PRIMARY KEY,ins_time TEXT,mod_time TEXT,etic TEXT,obs TEXT)");
    exec("CREATE UNIQUE INDEX nom_observatii_id_idx ON nom_observatii (id)");
    exec("CREATE INDEX nom_observatii_ins_time_idx ON nom_observatii (ins_time)");
    exec("CREATE INDEX nom_observatii_mod_time_idx ON nom_observatii (mod_time)");
    exec("CREATE UNIQUE INDEX nom_observatii_etic_idx ON nom_observatii (etic)");
  }
  if(!existsTable("nom_pachete")) {
    exec("CREATE TABLE nom_pachete (id INTEGER PRIMARY KEY,ins_time TEXT,mod_time TEXT,den TEXT,prods TEXT)");
    exec("CREATE UNIQUE INDEX nom_pachete_id_idx ON nom_pachete (id)");
    exec("CREATE INDEX nom_pachete_ins_time_idx ON nom_pachete (ins_time)");
    exec("CREATE INDEX nom_pachete_mod_time_idx ON nom_pachete (mod_time)");
    exec("CREATE UNIQUE INDEX nom_pachete_den_idx ON nom_pachete (den)");
  }
  if(!existsTable("blobs")) exec("CREATE TABLE blobs (id INTEGER PRIMARY KEY, fname TEXT, data BLOB)");
  // A new table starts with the built-in English labels of the printed invoice.
  if(!existsTable("translations")) ORVModelTranslations::createTable();
  if(!existsTable("cache_mesaje_efactura")) ORVModelCacheMesajeEFacturaBase::createTable();
  if(!existsTable("cache_parteneri_spv")) ORVModelCacheParteneriSpvBase::createTable();
  if(!existsTable("nom_instrumente_plata")) ORVModelNomInstrumentePlataBase::createTable();
}
