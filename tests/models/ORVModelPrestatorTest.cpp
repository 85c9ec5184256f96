// Issuer company data: stored verbatim through bound values whatever the text holds, one
// row per key however often it is saved, read back by load and by getDenumire.
#include "models/ORVModelPrestator.h"

#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Only the options table exists. The company data is stored as one row per key under ctx PREST.
class PrestatorDatabase : public ::testing::Test {
protected:
  void SetUp() override { m_db.db().exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)"); }
  orvtest::ModelDatabase m_db;
};

} // namespace

TEST_F(PrestatorDatabase, LoadsAnEmptyStoreAndInsertsEveryKeyOnce) {
  ORVModelPrestator p;
  // Load returns 0 even when no company row exists, and leaves the fields empty.
  EXPECT_EQ(p.load(), 0);
  EXPECT_EQ(p.den.length(), 0);
  EXPECT_EQ(ORVModelPrestator::getDenumire().length(), 0);
  p.den = "  Firma Mea S.R.L.  ";
  p.capsoc = "200 lei";
  ASSERT_EQ(p.save(), 0) << p.getError().text();
  // 23 rows with 23 distinct keys: one row per key.
  EXPECT_EQ(m_db.shell("SELECT COUNT(*), COUNT(DISTINCT opt) FROM optiuni WHERE ctx='PREST'"), "23|23");
  // The name comes back without its outer blanks.
  EXPECT_EQ(ORVModelPrestator::getDenumire().toStdString(), "Firma Mea S.R.L.");

  // A second model that never loaded updates the same rows instead of adding new ones.
  ORVModelPrestator fresh;
  fresh.den = "Alta";
  ASSERT_EQ(fresh.save(), 0);
  ASSERT_EQ(fresh.save(), 0);
  EXPECT_EQ(m_db.shell("SELECT COUNT(*) FROM optiuni"), "23");
  EXPECT_EQ(m_db.shell("SELECT val FROM optiuni WHERE opt='den'"), "Alta");
  // The empty capsoc of the second model overwrote the stored text, so save writes every key, not
  // only those that were set.
  EXPECT_EQ(m_db.shell("SELECT val FROM optiuni WHERE opt='capsoc'"), "");
}

TEST_F(PrestatorDatabase, StoresQuotesAndSqlLookingTextVerbatim) {
  // A row of another ctx, which the save must leave alone.
  m_db.db().exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'keep', 'me')");
  const char *const texts[] = {"O'Brien & Fiii", "x'); DELETE FROM optiuni;--", "\"dublu\" ' ; --",
                               "Şoseaua Olteniţei"};
  ORVModelPrestator p;
  p.den = texts[0];
  p.sediu = texts[1];
  p.web = texts[2];
  p.localitate = texts[3];
  ASSERT_EQ(p.save(), 0) << p.getError().text();
  EXPECT_EQ(m_db.shell("SELECT val FROM optiuni WHERE ctx='PREST' AND opt IN ('den','sediu','web','localitate') "
                       "ORDER BY CASE opt WHEN 'den' THEN 1 WHEN 'sediu' THEN 2 WHEN 'web' THEN 3 ELSE 4 END"),
            std::string(texts[0]) + "\n" + texts[1] + "\n" + texts[2] + "\n" + texts[3]);
  EXPECT_EQ(m_db.shell("SELECT val FROM optiuni WHERE ctx='SYS'"), "me");

  ORVModelPrestator back;
  ASSERT_EQ(back.load(), 0);
  EXPECT_EQ(back.sediu.toStdString(), texts[1]);
  EXPECT_TRUE(back.found[2]);
}

TEST_F(PrestatorDatabase, ReadsOnlyItsOwnKeysAndTheLastOfDuplicates) {
  // Two rows for den, a key the model does not know, and a cui under another ctx.
  m_db.db().exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'den', 'vechi'), ('PREST', 'den', 'nou'), "
                 "('PREST', 'altceva', 'x'), ('SYS', 'cui', '123')");
  ORVModelPrestator p;
  ASSERT_EQ(p.load(), 0);
  // Of the duplicates, the row inserted last wins.
  EXPECT_EQ(p.den.toStdString(), "nou");
  EXPECT_TRUE(p.found[0]);
  EXPECT_EQ(p.cui.length(), 0);
  EXPECT_FALSE(p.found[7]);
}

TEST_F(PrestatorDatabase, RollsBackEveryWriteWhenOneFails) {
  // Refuses the insert of key banca2, partway through the save.
  m_db.db().exec("CREATE TRIGGER no_bank BEFORE INSERT ON optiuni WHEN NEW.opt = 'banca2' BEGIN "
                 "SELECT RAISE(ABORT, 'refused'); END");
  ORVModelPrestator p;
  p.den = "Firma";
  EXPECT_EQ(p.save(), 1);
  EXPECT_TRUE(p.getError().startsWith("Eroare la salvarea datelor prestatorului.\n")) << p.getError().text();
  EXPECT_NE(p.getError().indexOf("refused"), -1);
  // The keys inserted before banca2 were rolled back as well.
  EXPECT_EQ(m_db.shell("SELECT COUNT(*) FROM optiuni"), "0");
  // BEGIN and COMMIT succeed only if the failed save left no transaction open.
  m_db.db().exec("BEGIN");
  m_db.db().exec("COMMIT");

  m_db.db().exec("DROP TABLE optiuni");
  // With the table gone, load returns 1 and getDenumire gives empty text.
  EXPECT_EQ(p.load(), 1);
  EXPECT_TRUE(p.getError().startsWith("Eroare la încărcarea datelor prestatorului.\n")) << p.getError().text();
  EXPECT_EQ(ORVModelPrestator::getDenumire().length(), 0);
}

TEST(ORVModelPrestator, TrimsEveryField) {
  ORVModelPrestator p;
  p.den = " a ";
  // Tabs and newlines at the ends are removed as well as blanks.
  p.capsoc = "\tb\n";
  p.trim();
  EXPECT_EQ(p.den.toStdString(), "a");
  EXPECT_EQ(p.capsoc.toStdString(), "b");
}
