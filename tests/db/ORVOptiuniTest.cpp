// The option store: typed reads with defaults, explicit all-or-nothing saves, the wait for
// another process's exclusive lock, and the unit-price decimal keys read under one name.
#include "db/ORVOptiuni.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

class ORVOptiuniTest : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::string path = dir.file("orvanta.db");
  ORVSQLDatabase db{ORVSQLDatabase::SQLite};

  void SetUp() override {
    db.open(path.c_str());
    db.exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
    db.exec("CREATE UNIQUE INDEX optiuni_ctx_opt_idx ON optiuni (ctx, opt)");
    g_database = &db;
  }
  void TearDown() override { g_database = nullptr; }

  // What the sqlite3 shell reads for one key, "(none)" when there is no row.
  std::string stored(const char *ctx, const char *opt) {
    orvtest::CommandResult r = orvtest::run({"sqlite3", path,
                                             std::string("SELECT coalesce((SELECT val FROM optiuni WHERE ctx='") + ctx +
                                                 "' AND opt='" + opt + "'), '(none)')"});
    return r.out.substr(0, r.out.find('\n'));
  }
};

} // namespace

TEST_F(ORVOptiuniTest, ReadsTypedValuesWithDefaults) {
  db.exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'gol', ''), ('FACTURI', 'zero', '0x'), "
          "('FACTURI', 'litera', 'a'), ('FACTURI', 'spatiu', ' '), ('FACTURI', 'numar', '42abc'), "
          "('FACTURI', 'mare', '9000000000'), ('FACTURI', 'nul', NULL), ('EFACTURA', 'gol', 'x')");
  ORVOptiuni o("FACTURI");
  struct BoolRow {
    const char *key;
    bool def, expected;
  };
  const BoolRow bools[] = {
      {"gol", true, false},    // present but empty reads false, even with default true
      {"zero", true, false},   // first byte '0'
      {"litera", false, true}, // any other first byte reads true
      {"spatiu", false, true}, //
      {"lipsa", true, true},   // absent: the default
      {"lipsa", false, false}, //
  };
  for(const BoolRow& r : bools) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(o.getBool(r.key, r.def), r.expected);
  }
  EXPECT_EQ(o.getInt("numar", 7), 42); // the leading number
  EXPECT_EQ(o.getInt("litera", 7), 0); // no digits
  EXPECT_EQ(o.getInt("lipsa", 7), 7);  //
  EXPECT_EQ(o.getInt("mare", int64_t(1)), 9000000000LL);
  EXPECT_EQ(o.getString("nul", "implicit"), ""); // NULL arrives as the empty text
  EXPECT_EQ(o.getString("lipsa", "implicit"), "implicit");
  EXPECT_FALSE(o.isDirty());
}

TEST_F(ORVOptiuniTest, WritesOnlyChangedKeysAndInsertsNewOnes) {
  db.exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'a', '1'), ('FACTURI', 'b', 'x')");
  {
    ORVOptiuni o("FACTURI");
    o.setBool("a", true); // the value it has: the store stays clean
    EXPECT_FALSE(o.isDirty());
    o.setString("b", "O'Brien; DROP TABLE optiuni"); // a bound value, never SQL
    o.setInt("c", 12);
    EXPECT_TRUE(o.save());
    EXPECT_FALSE(o.isDirty());
  }
  EXPECT_EQ(stored("FACTURI", "b"), "O'Brien; DROP TABLE optiuni");
  EXPECT_EQ(stored("FACTURI", "c"), "12");
  ORVOptiuni again("FACTURI");
  EXPECT_EQ(again.getInt("c", 0), 12);
}

TEST_F(ORVOptiuniTest, DestructorWritesWhatWasNotSaved) {
  {
    ORVOptiuni o("EFACTURA");
    o.setBool("elimina_diacritice", true);
  }
  EXPECT_EQ(stored("EFACTURA", "elimina_diacritice"), "1");
  ORVEFacturaOptions e = loadEFacturaOptions();
  EXPECT_TRUE(e.elimina_diacritice);
  EXPECT_TRUE(e.activeaza_selectie_instrument_plata); // absent: default true
  EXPECT_FALSE(e.forteaza_cod_tva_cumparator);
}

TEST_F(ORVOptiuniTest, FailureOfTheSecondKeyWritesNeither) {
  // The second key cannot be inserted: the first one's update must not survive either.
  db.exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'a', 'vechi')");
  db.exec("CREATE TRIGGER refuz BEFORE INSERT ON optiuni WHEN NEW.opt = 'b' BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
  ORVOptiuni o("FACTURI");
  o.setString("a", "nou");
  o.setString("b", "x");
  EXPECT_FALSE(o.save());
  EXPECT_NE(o.errorText.toStdString().find("refuzat"), std::string::npos);
  EXPECT_TRUE(o.isDirty()); // still unsaved: the caller can tell the user and try again
  EXPECT_EQ(stored("FACTURI", "a"), "vechi");
  EXPECT_EQ(stored("FACTURI", "b"), "(none)");
  // The connection is usable again: the transaction was rolled back.
  db.exec("DROP TRIGGER refuz");
  EXPECT_TRUE(o.save());
  EXPECT_EQ(stored("FACTURI", "a"), "nou");
}

TEST_F(ORVOptiuniTest, WaitsForAnotherProcessHoldingTheFile) {
  // Another process holds BEGIN EXCLUSIVE for 0.6 s: the save waits for it, then succeeds.
  ORVOptiuni o("FACTURI");
  o.setString("a", "1");
  orvtest::ExclusiveLock lock(path, 0.6);
  ASSERT_TRUE(lock.locked());
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(o.save()) << o.errorText.text();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  lock.release();
  EXPECT_EQ(stored("FACTURI", "a"), "1");
}

TEST_F(ORVOptiuniTest, UnitPriceKeysFallBackToTheOlderNames) {
  db.exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('FACTURI', 'normalizare_zecimale_pret_unitar', '0'), "
          "('FACTURI', 'optimizare_zecimale_pret_unitar', '1'), ('FACTURI', 'optimizare_zecimale_pret', '0')");
  ORVOptiuni o("FACTURI");
  EXPECT_FALSE(o.getBool("normalizare_zecimale_pret", true)); // only the older key: its value
  EXPECT_FALSE(o.getBool("optimizare_zecimale_pret", true));  // the current key wins
  EXPECT_FALSE(o.isDirty());
  ORVOptiuni other("EFACTURA"); // other contexts know nothing of these keys
  EXPECT_TRUE(other.getBool("normalizare_zecimale_pret", true));
}

TEST_F(ORVOptiuniTest, FailedLoadAnswersFromDefaults) {
  db.exec("DROP TABLE optiuni");
  ORVOptiuni o("FACTURI");
  EXPECT_TRUE(o.entries.empty());
  EXPECT_EQ(o.getInt("x", 5), 5);
}
