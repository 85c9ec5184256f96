// The start-up settings: the defaults of an empty database, how option values read as
// switches, the fallback on the older unit-price keys, and the parameter rows.
#include "models/ORVApplicationSettings.h"

#include "models/ORVDatabase.h"
#include "models/ORVModelFactura.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Puts every global back to its initial value.
void resetGlobals() {
  g_modificareTotaluri = false;
  g_normalizareZecimaleCantitate = true;
  g_optimizareZecimaleCantitate = false;
  g_normalizareZecimalePret = true;
  g_optimizareZecimalePret = false;
  g_benefInfoLivrare = false;
  g_fixDbV31Pending = false;
  g_valutaFacturi = g_trackPlati = g_scadenta = g_benefPlucru = 0;
  // g_referinte is the one parameter that starts true, the value an empty database leaves it at.
  g_referinte = true;
  g_valutaProforme = g_valutaAvize = g_valutaChitante = 0;
}

class ApplicationSettings : public ::testing::Test {
protected:
  // Globals are reset before the tables are made so values loaded by an earlier test cannot leak
  // in; optiuni holds context/option/value rows and each param_ table holds parameter rows of one
  // document type.
  void SetUp() override {
    resetGlobals();
    db.shell("CREATE TABLE optiuni (ctx TEXT, opt TEXT, val TEXT);"
             "CREATE TABLE param_facturi (id INTEGER PRIMARY KEY, valuta INT, track_plati INT, scadenta INT,"
             " benef_plucru INT, referinte INT);"
             "CREATE TABLE param_proforme (id INTEGER PRIMARY KEY, valuta INT);"
             "CREATE TABLE param_avize (id INTEGER PRIMARY KEY, valuta INT);"
             "CREATE TABLE param_chitante (id INTEGER PRIMARY KEY, valuta INT);");
  }
  // Resetting again leaves the defaults in place for later tests in the same process.
  void TearDown() override { resetGlobals(); }
  // As a member, the database opens before SetUp and serves as g_database for the length of the
  // test.
  orvtest::ModelDatabase db;
};

} // namespace

TEST_F(ApplicationSettings, AnEmptyDatabaseKeepsTheDefaults) {
  loadApplicationSettings();
  EXPECT_TRUE(g_normalizareZecimaleCantitate);
  EXPECT_TRUE(g_normalizareZecimalePret);
  EXPECT_TRUE(g_referinte);
  EXPECT_FALSE(g_modificareTotaluri || g_optimizareZecimaleCantitate || g_optimizareZecimalePret ||
               g_benefInfoLivrare || g_fixDbV31Pending);
  EXPECT_EQ(g_valutaFacturi + g_trackPlati + g_scadenta + g_benefPlucru, 0);
}

TEST_F(ApplicationSettings, OptionValuesReadAsSwitches) {
  struct Row {
    const char *value;
    bool on;
  };
  // Rows cover both spellings of zero, the empty string, numbers above one and plain text such as
  // 'da', which reads as on.
  const Row rows[] = {{"0", false}, {"00", false}, {"", false}, {"1", true}, {"2", true}, {"da", true}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.value);
    resetGlobals();
    // The option table and the globals are cleared for each row so only that row's values are
    // read.
    db.shell("DELETE FROM optiuni");
    for(const char *zOpt : {"modificare_totaluri", "normalizare_zecimale_cantitate", "optimizare_zecimale_cantitate",
                            "normalizare_zecimale_pret", "optimizare_zecimale_pret", "benef_info_livrare"})
      db.shell(std::string("INSERT INTO optiuni VALUES ('FACTURI', '") + zOpt + "', '" + r.value + "')");
    // fix_db_v31 is read under the EFACTURA context, not FACTURI.
    db.shell(std::string("INSERT INTO optiuni VALUES ('EFACTURA', 'fix_db_v31', '") + r.value + "')");
    loadApplicationSettings();
    for(bool flag : {g_modificareTotaluri, g_normalizareZecimaleCantitate, g_optimizareZecimaleCantitate,
                     g_normalizareZecimalePret, g_optimizareZecimalePret, g_benefInfoLivrare, g_fixDbV31Pending})
      EXPECT_EQ(flag, r.on);
  }
}

TEST_F(ApplicationSettings, OtherContextsAndANullValueChangeNothingOrReadOff) {
  // Options are matched on context and name together, so a key under the wrong context is ignored,
  // while a NULL value reads as off and overrides the default of true.
  db.shell("INSERT INTO optiuni VALUES ('EFACTURA', 'modificare_totaluri', '1');"
           "INSERT INTO optiuni VALUES ('FACTURI', 'fix_db_v31', '1');"
           "INSERT INTO optiuni VALUES ('FACTURI', 'normalizare_zecimale_cantitate', NULL);");
  loadApplicationSettings();
  EXPECT_FALSE(g_modificareTotaluri);
  EXPECT_FALSE(g_fixDbV31Pending);
  EXPECT_FALSE(g_normalizareZecimaleCantitate);
}

TEST_F(ApplicationSettings, TheOlderUnitPriceKeysAreReadOnlyWhenTheCurrentOnesAreAbsent) {
  // A new database holds normalizare_zecimale_pret and the older optimizare_..._unitar.
  db.shell("INSERT INTO optiuni VALUES ('FACTURI', 'normalizare_zecimale_pret', '0');"
           "INSERT INTO optiuni VALUES ('FACTURI', 'normalizare_zecimale_pret_unitar', '1');"
           "INSERT INTO optiuni VALUES ('FACTURI', 'optimizare_zecimale_pret_unitar', '1');");
  loadApplicationSettings();
  EXPECT_FALSE(g_normalizareZecimalePret); // the current key wins
  EXPECT_TRUE(g_optimizareZecimalePret);   // only the older key: its value
}

TEST_F(ApplicationSettings, ParameterRowsFillTheDocumentGlobals) {
  // Only the parameter row with id 1 is read: row 2's values (scadenta 99, referinte 1) never show
  // up in the globals.
  db.shell("INSERT INTO param_facturi VALUES (1, 1, 1, 15, 1, 0);"
           "INSERT INTO param_facturi VALUES (2, 0, 0, 99, 0, 1);"
           "INSERT INTO param_proforme VALUES (1, 1); INSERT INTO param_avize VALUES (1, 1);"
           "INSERT INTO param_chitante VALUES (1, 1);");
  loadApplicationSettings();
  EXPECT_EQ(g_valutaFacturi, 1);
  EXPECT_EQ(g_trackPlati, 1);
  EXPECT_EQ(g_scadenta, 15);
  EXPECT_EQ(g_benefPlucru, 1);
  EXPECT_FALSE(g_referinte);
  EXPECT_EQ(g_valutaProforme + g_valutaAvize + g_valutaChitante, 3);
}

TEST_F(ApplicationSettings, MissingRowsAndTablesLeaveTheGlobalsAsTheyWere) {
  // With only row 2 present the invoice globals keep their reset values, and dropping optiuni and
  // param_avize shows that a missing table is not an error.
  db.shell("INSERT INTO param_facturi VALUES (2, 1, 1, 30, 1, 0); DROP TABLE optiuni; DROP TABLE param_avize;");
  // A value other than the default shows that the missing param_avize table leaves it untouched
  // rather than zeroing it.
  g_valutaAvize = 7;
  loadApplicationSettings();
  EXPECT_EQ(g_scadenta, 0);
  EXPECT_TRUE(g_referinte);
  EXPECT_EQ(g_valutaAvize, 7);
  EXPECT_TRUE(g_normalizareZecimalePret);

  ORVSQLDatabase *saved = g_database;
  g_database = nullptr; // no database at all: nothing to read, nothing thrown
  loadApplicationSettings();
  // Restored so the fixture's destructor clears and closes its own database as usual.
  g_database = saved;
}
