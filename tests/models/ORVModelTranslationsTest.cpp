// Label translations: the table created with the 48 built-in English labels in byte order
// of the Romanian text, a second fill adding nothing, and the generated row model's errors.
#include "models/ORVModelTranslations.h"

#include "models/ORVDatabase.h"
#include "models/ORVModelTranslationsBase.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ORVModelTranslations, CreatesTheTableWithTheBuiltInLabelsOnce) {
  orvtest::ModelDatabase db;
  ASSERT_TRUE(ORVModelTranslations::createTable());
  EXPECT_EQ(db.shell("SELECT COUNT(*), COUNT(DISTINCT original), SUM(language='en'), SUM(context='factura') "
                     "FROM translations"),
            "48|48|48|48");
  // Inserted in byte order of the original: ids follow that order.
  std::vector<std::string> byId = db.lines("SELECT hex(original) FROM translations ORDER BY id");
  std::vector<std::string> sorted = byId;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(byId, sorted);
  EXPECT_EQ(db.shell("SELECT original FROM translations WHERE id <= 3 ORDER BY id"),
            "Bancă\nBuletinul / Cartea de identitate\nCIF");

  struct Row {
    const char *zOriginal, *zTranslation;
  };
  const Row rows[] = {
      {"FACTURĂ", "INVOICE"},
      {"FACTURĂ PROFORMĂ", "PROFORMA^INVOICE"},
      {"Cont", "IBAN"},
      {"Canti-^tatea", "Quantity"},
      {"Preţul unitar^(fără TVA)", "Unit price^(excl. VAT)"},
      {"Semnătura şi ştampila^furnizorului", "Supplier's signature and stamp"},
      {"Termen de plată: $(num_days) $(day_or_days) de la data facturării (scadenţa $(due_date))",
       "Payment term: $(num_days) $(day_or_days) from the invoice date (due date $(due_date))"},
      {"Pagina $(cur_page) din $(num_pages)", "Page $(cur_page) of $(num_pages)"},
      {"CNP", "CNP"},
      {"Total", "Total"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zOriginal);
    std::vector<std::string> found =
        db.lines(std::string("SELECT translation FROM translations WHERE original = '") + r.zOriginal + "'");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], r.zTranslation);
  }

  // A second fill is refused pair by pair and adds nothing.
  ORVModelTranslations::insertDefaults();
  EXPECT_EQ(db.shell("SELECT COUNT(*) FROM translations"), "48");
  // Only a pair that went missing comes back.
  db.db().exec("DELETE FROM translations WHERE original = 'zile'");
  ORVModelTranslations::insertDefaults();
  EXPECT_EQ(db.shell("SELECT COUNT(*), SUM(original = 'zile') FROM translations"), "48|1");
  EXPECT_EQ(db.shell("SELECT COUNT(*) FROM sqlite_master WHERE name = 'translations_language_context_idx'"), "1");
}

TEST(ORVModelTranslations, LoadOfAMissingRowNamesTheIdAndTheTable) {
  orvtest::ModelDatabase db;
  ORVModelTranslations::createTable();
  ORVModelTranslationsBase row;
  EXPECT_FALSE(row.load(4242));
  EXPECT_TRUE(row.errorText.startsWith("Nu există nicio înregistrare cu ID-ul")) << row.errorText.text();
  EXPECT_NE(row.errorText.indexOf("\"4242\""), -1);
  EXPECT_NE(row.errorText.indexOf("\"translations\""), -1);
}

TEST(ORVModelTranslations, ANewDatabaseStartsWithTheLabelsOnce) {
  orvtest::TempDir dir;
  const std::string path = dir.file("orvanta.db");
  ORVDatabase db;
  db.open(path.c_str());
  g_database = &db;
  db.createTables();
  db.createTables(); // the table exists now: left alone
  g_database = nullptr;
  db.close();
  orvtest::CommandResult r = orvtest::run(
      {"sqlite3", path, "SELECT COUNT(*), COUNT(DISTINCT original || language || context) FROM translations"});
  EXPECT_EQ(r.out, "48|48\n");
}
