// Schema creation: a new database gets every table, index, the trigger and the seed rows;
// an existing one only its missing tables; a version this program cannot work with is
// refused before anything changes; a failure leaves nothing half created.
#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "models/ORVDatabase.h"
#include "models/ORVInstrumentePlata.h"
#include "models/ORVModelNomInstrumentePlataBase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ORVDatabaseSchemaTest : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  // Members are initialised in declaration order, so dir must stay above path: path calls
  // dir.file(), and moving it higher would call it on a TempDir that has not been built yet; db
  // comes after both.
  std::string path = dir.file("orvanta.db");
  ORVDatabase db;

  // Each test starts from a fresh file in its own temporary folder, and open by path leaves the
  // schema to the test. Tests that need tables call createTables; the others build optiuni by
  // hand, which would fail if open had already made it.
  void SetUp() override {
    db.open(path.c_str());
    g_database = &db;
  }
  // Clearing the global keeps a later test from reaching this fixture's destroyed database object.
  void TearDown() override { g_database = nullptr; }

  // The sqlite3 shell's answer to one query, its rows joined by LF, without the last LF.
  std::string query(const std::string& sql) {
    // A separate sqlite3 process reads the file, so it sees only what the application's connection
    // has committed. The "|" separator turns each row into text such as "SYS|dbver|41" for a plain
    // string comparison.
    orvtest::CommandResult r = orvtest::run({"sqlite3", "-separator", "|", path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    // Only one final LF is removed, and the shell ends every row with LF, so rows a, b, c come
    // back as "a\nb\nc".
    if(!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }
  // The full dump text is compared before and after a call, to prove that nothing at all changed
  // or that something did.
  std::string dump() { return orvtest::run({"sqlite3", path, ".dump"}).out; }
};

} // namespace

TEST_F(ORVDatabaseSchemaTest, NewDatabaseGetsEverythingAtVersion41) {
  db.createTables();
  // Ordering by id checks the order in which the seed rows are inserted, not only that they exist.
  EXPECT_EQ(query("SELECT ctx, opt, val FROM optiuni ORDER BY id"),
            "SYS|dbver|41\nSYS|appver|1.9.5\n"
            "FACTURI|normalizare_zecimale_cantitate|1\nFACTURI|optimizare_zecimale_cantitate|1\n"
            "FACTURI|normalizare_zecimale_pret|1\nFACTURI|optimizare_zecimale_pret|1");
  EXPECT_EQ(db.getDbVersion(), 41);
  EXPECT_EQ(db.getAppVersion(), "1.9.5");
  // Sorting by name makes the 22 expected table names independent of creation order; any extra
  // table would also break the match.
  EXPECT_EQ(query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
            "avize\nblobs\ncache_beneficiari\ncache_delegati\ncache_mesaje_efactura\ncache_parteneri_spv\n"
            "cache_procente\ncache_produse\ncache_produse_detalii\nchitante\nfacturi\nnom_instrumente_plata\n"
            "nom_observatii\nnom_pachete\nnom_puncte_lucru\noptiuni\nparam_avize\nparam_chitante\nparam_facturi\n"
            "param_proforme\nproforme\ntranslations");
  EXPECT_EQ(query("PRAGMA integrity_check"), "ok");
  // A single row means nom_puncte_lucru has exactly one foreign key, and deleting a partner from
  // cache_beneficiari removes its work points with it.
  EXPECT_EQ(query("SELECT \"table\", \"from\", \"to\", on_delete FROM pragma_foreign_key_list('nom_puncte_lucru')"),
            "cache_beneficiari|id_partener|id|CASCADE");
  // The trigger text is stored byte for byte as created (the engine keeps it without the final ";").
  EXPECT_EQ(query("SELECT sql FROM sqlite_master WHERE type='trigger'"),
            "CREATE TRIGGER trg_delete_cache_produse\nAFTER DELETE ON cache_produse\nFOR EACH ROW\nBEGIN\n"
            "    DELETE FROM cache_produse_detalii WHERE id_produs = OLD.id;\nEND");
}

TEST_F(ORVDatabaseSchemaTest, SeedsTheParameterRows) {
  db.createTables();
  struct Row {
    const char *sql, *expected;
  };
  // Each row pairs a query with its expected shell output. quote(serie) prints '' for an empty
  // string but NULL for a null, so the first row proves the series is seeded as an empty string.
  const Row rows[] = {
      {"SELECT id, quote(serie), nr, cota_tva_1, cota_tva_2, cota_tva_3, cota_tva_4, tva_la_incasare, track_plati, "
       "scadenta, termen, valuta, benef_plucru, referinte, zero_prefix FROM param_facturi",
       "1|''|0|21|11|0|0|0|1|3|15|1|0|1|0"}, // the rates in force since 1 August 2025
      {"SELECT id, deleg_nume, valuta, nr FROM param_avize", "1|CORESPONDENŢĂ|1|0"},
      {"SELECT id, cota_tva_1, cota_tva_2, deleg_nume, valuta FROM param_proforme", "1|21|11|CORESPONDENŢĂ|1"},
      {"SELECT id, valuta, nr FROM param_chitante", "1|1|0"},
      // Ţ is U+0162 (T with cedilla), Ă U+0102.
      {"SELECT hex(deleg_nume) FROM param_avize", "434F524553504F4E44454EC5A2C482"},
  };
  for(const Row& r : rows) {
    // The trace names the query whose output differed, since all rows share one EXPECT_EQ.
    SCOPED_TRACE(r.sql);
    EXPECT_EQ(query(r.sql), r.expected);
  }
}

TEST_F(ORVDatabaseSchemaTest, PaymentMeansTableHoldsTheCodeList) {
  db.createTables();
  // count(id) counts only non-null values, so 0 means id is null in all 82 rows. min(rowid) of 1
  // shows the rows are numbered from the start of the table.
  EXPECT_EQ(query("SELECT count(*), count(id), min(rowid) FROM nom_instrumente_plata"), "82|0|1");
  std::string expected;
  // The expected text is built from the same code list in its own order, joined by LF with none
  // after the last, which is exactly what query returns; typeof(cod) must be text in every row.
  for(const auto& c : ubl::paymentMeansTable()) {
    if(!expected.empty()) expected += '\n';
    expected += c.codeText + "|text|" + c.nameEn + "|" + c.nameRo;
  }
  EXPECT_EQ(query("SELECT cod, typeof(cod), den_en, den_ro FROM nom_instrumente_plata ORDER BY rowid"), expected);
  EXPECT_EQ(query("SELECT den_en FROM nom_instrumente_plata WHERE cod = '21'"), "Banker's draft");
  // The code is unique: seeding a second time fails.
  EXPECT_THROW(ORVModelNomInstrumentePlataBase::insertDefaults(), ORVException_old);
}

// Starting from a complete schema, the test removes one table and lowers the version to 40. It
// then checks that a second createTables restores only what is missing and keeps the stored
// version.
TEST_F(ORVDatabaseSchemaTest, ExistingTablesAreLeftAlone) {
  db.createTables();
  db.exec("INSERT INTO cache_produse (id, den) VALUES (1, 'Marfă')");
  db.exec("INSERT INTO cache_produse_detalii (id_produs, moneda) VALUES (1, 'RON'), (1, 'EUR')");
  db.exec("DROP TABLE nom_pachete");
  db.exec("UPDATE optiuni SET val = '40' WHERE opt = 'dbver'");
  std::string before = dump();
  db.createTables();
  std::string after = dump();
  // The dumps differ only because nom_pachete and its indexes come back; the cache rows inserted
  // above must survive the second call.
  EXPECT_NE(before, after);
  // tbl_name lists a table together with its indexes, so this expects the table plus its four
  // indexes, all recreated.
  EXPECT_EQ(query("SELECT name FROM sqlite_master WHERE tbl_name='nom_pachete' ORDER BY name"),
            "nom_pachete\nnom_pachete_den_idx\nnom_pachete_id_idx\nnom_pachete_ins_time_idx\nnom_pachete_mod_time_idx");
  EXPECT_EQ(db.getDbVersion(), 40); // an existing database keeps its version
  // A third call on a complete schema must be a no-op, down to the dump text.
  db.createTables();
  EXPECT_EQ(dump(), after); // everything exists: nothing changes
  // The trigger takes a product's details with it; names and codes are unique.
  db.exec("DELETE FROM cache_produse WHERE id = 1");
  // Both detail rows of product 1 (RON and EUR) go away through the trigger alone.
  EXPECT_EQ(query("SELECT count(*) FROM cache_produse_detalii"), "0");
  db.exec("INSERT INTO cache_produse (den, sku) VALUES ('A', 'S1')");
  // den and sku are each unique on their own: repeating either one is enough to make the insert
  // fail.
  EXPECT_THROW(db.exec("INSERT INTO cache_produse (den, sku) VALUES ('A', 'S2')"), ORVException_old);
  EXPECT_THROW(db.exec("INSERT INTO cache_produse (den, sku) VALUES ('B', 'S1')"), ORVException_old);
  db.exec("INSERT INTO cache_beneficiari (den) VALUES ('P')");
  EXPECT_THROW(db.exec("INSERT INTO cache_beneficiari (den) VALUES ('P')"), ORVException_old);
  db.exec("INSERT INTO cache_delegati (nume) VALUES ('D')");
  EXPECT_THROW(db.exec("INSERT INTO cache_delegati (nume) VALUES ('D')"), ORVException_old);
}

TEST_F(ORVDatabaseSchemaTest, BeforeVersion11TheProductDetailsAreLeftToTheUpgrade) {
  db.exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
  db.exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'dbver', '10')");
  // Only optiuni exists, at version 10, so createTables treats the file as an existing database
  // below version 11. It creates cache_produse but leaves cache_produse_detalii for the upgrade,
  // and the version is not raised.
  db.createTables();
  EXPECT_FALSE(db.existsTable("cache_produse_detalii"));
  EXPECT_TRUE(db.existsTable("cache_produse"));
  EXPECT_EQ(db.getDbVersion(), 10);
}

TEST_F(ORVDatabaseSchemaTest, UnsupportedVersionIsRefusedUntouched) {
  struct Row {
    const char *dbver;
    bool refused;
  };
  // 42 is above the current 41, 0 and -3 are below any version, and "abc" is not a number; all
  // four are refused. 41 and 1 are accepted.
  const Row rows[] = {{"42", true}, {"0", true}, {"-3", true}, {"abc", true}, {"41", false}, {"1", false}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.dbver);
    db.exec("DROP TABLE IF EXISTS optiuni");
    db.exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
    db.exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'appver', '2.0')");
    // The version goes in through a bound parameter, so each test value, including "abc" and "-3",
    // is stored as given.
    db.execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'dbver', ?)",
                     ORVSQLBinds(ORVSQLBind(r.dbver)));
    std::string before = dump();
    // Accepted versions only have to pass without an exception. createTables may add tables here,
    // so their dump is not compared.
    if(!r.refused) {
      EXPECT_NO_THROW(db.createTables());
      continue;
    }
    try {
      db.createTables();
      ADD_FAILURE() << "not refused";
    }
    catch(const ORVException_old& e) {
      // The message quotes the appver stored above (2.0) as the version needed, and 1.9.5 as the
      // running program's version.
      EXPECT_EQ(e.where, "Diagnostic");
      EXPECT_EQ(e.message, "versiune incompatibilă\nPentru funcţionare corectă aveţi nevoie de Orvanta 2.0 sau mai "
                           "nou.\n\nVersiunea dvs. actuală este Orvanta 1.9.5");
    }
    // The refusal happens before any table is created, so the dump is unchanged.
    EXPECT_EQ(dump(), before);
    // upgrade called directly with the stored version is refused the same way and also leaves the
    // file as it was.
    EXPECT_THROW(db.upgrade(db.getDbVersion()), ORVException_old);
    EXPECT_EQ(dump(), before);
  }
}

TEST_F(ORVDatabaseSchemaTest, FailureRollsBackEverythingItCreated) {
  // An index name already taken makes the product table's indexes fail half-way through.
  db.exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
  db.exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'dbver', '41')");
  db.exec("CREATE TABLE altceva (x)");
  // Because this index name is already taken, creating the product table's index fails after
  // earlier tables have already been created in the same call.
  db.exec("CREATE INDEX cache_produse_sku_idx ON altceva (x)");
  std::string before = dump();
  EXPECT_THROW(db.createTables(), ORVException_old);
  EXPECT_EQ(dump(), before);
  // facturi is missing afterwards, so the tables made before the failure were rolled back too, not
  // only the failing statement.
  EXPECT_FALSE(db.existsTable("facturi"));
  // The connection is not left inside a transaction.
  EXPECT_NO_THROW(db.exec("BEGIN"));
  db.exec("ROLLBACK");
}
