// Shared steps of the document parameter dialogs: the next number of a series searched with
// a bound value in each document table, the all-or-nothing save of a parameter row with the
// invoice options while another process holds the database, the invoice options with the
// older price keys, and the boolean entries of the settings registry.
#include "app/ORVParametriDocument.h"

#include "core/ORVException_old.h"
#include "db/ORVOptiuni.h"
#include "db/ORVSettings.h"
#include "models/ORVModelParam.h"
#include "tests/app/AppDatabase.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

TEST(ORVParametriDocument, FindsTheNextNumberOfASeriesWhateverItsCase) {
  orvtest::AppDatabase db;
  db.shell("INSERT INTO facturi (serie, nr, anulat) VALUES ('A''B', 7, 0), ('A''B', 41, 1), ('AB', 99, 0), "
           "('X', 5, 0); INSERT INTO avize (serie, nr) VALUES ('av', 3); INSERT INTO chitante (serie, nr) VALUES "
           "('CH', 12); INSERT INTO proforme (serie, nr) VALUES ('P''', 8)");
  struct Row {
    ORVTabelDocumente table;
    const char *serie;
    int64_t want;
  };
  const Row rows[] = {
      {ORVTabelDocumente::Facturi, "a'b", 42}, // a cancelled invoice counts too
      {ORVTabelDocumente::Facturi, "  A'B ", 42}, {ORVTabelDocumente::Facturi, "x", 6},
      {ORVTabelDocumente::Facturi, "nou", 1},     {ORVTabelDocumente::Facturi, "' OR 1=1 --", 1},
      {ORVTabelDocumente::Avize, "AV", 4},        {ORVTabelDocumente::Chitante, "ch", 13},
      {ORVTabelDocumente::Proforme, "p'", 9},     {ORVTabelDocumente::Proforme, "a'b", 1}, // another table's series
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.serie);
    EXPECT_EQ(ORVParametriDocument::celMaiMic(r.table, r.serie), r.want);
  }
  for(const char *blank : {"", "   "}) {
    try {
      ORVParametriDocument::celMaiMic(ORVTabelDocumente::Avize, blank);
      ADD_FAILURE() << "a blank series was searched";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(e.message, ORVString("Nu este configurată nicio serie."));
      EXPECT_EQ(e.where.length(), 0);
    }
  }
}

TEST(ORVParametriDocument, SavesTheRowAndOptionsTogetherOrNeither) {
  orvtest::AppDatabase db;
  ORVModelParamFactura model;
  ASSERT_TRUE(model.load(1));
  model.serie = "  FX ";
  model.nr = 12;
  ORVString error;
  {
    // Another process holds the database: nothing is written and the reason is given.
    orvtest::ExclusiveLock lock(db.path(), 2.0);
    ASSERT_TRUE(lock.locked());
    ORVOptiuni options("FACTURI");
    options.setBool("modificare_totaluri", true);
    EXPECT_FALSE(ORVParametriDocument::save(model, &options, error));
    EXPECT_NE(error.indexOf("locked"), -1) << error.text();
    EXPECT_FALSE(options.isDirty()) << "the options object would write later";
  }
  EXPECT_EQ(db.shell("SELECT '[' || serie || ']', nr FROM param_facturi WHERE id=1"), "[]|0");
  EXPECT_EQ(db.shell("SELECT COUNT(*) FROM optiuni WHERE opt='modificare_totaluri'"), "0");

  // A failure inside the transaction after the row was written takes the row back too.
  ORVOptiuni options("FACTURI");
  options.setBool("modificare_totaluri", true);
  EXPECT_FALSE(ORVParametriDocument::inTransaction(
      [&](ORVString& why) {
        g_database->exec("UPDATE param_facturi SET serie='PARTIAL' WHERE id=1");
        why = "refuzat";
        return false;
      },
      &options, error));
  EXPECT_EQ(error, ORVString("refuzat"));
  EXPECT_EQ(db.shell("SELECT '[' || serie || ']' FROM param_facturi WHERE id=1"), "[]");

  ORVOptiuni again("FACTURI");
  again.setBool("modificare_totaluri", true);
  ASSERT_TRUE(ORVParametriDocument::save(model, &again, error)) << error.text();
  EXPECT_FALSE(again.isDirty());
  EXPECT_EQ(model.serie, ORVString("FX"));
  EXPECT_EQ(db.shell("SELECT '[' || serie || ']', nr FROM param_facturi WHERE id=1"), "[FX]|12");
  EXPECT_EQ(db.shell("SELECT val FROM optiuni WHERE ctx='FACTURI' AND opt='modificare_totaluri'"), "1");

  // A row deleted meanwhile is reported, not taken for a success.
  db.shell("DELETE FROM param_avize");
  ORVModelParamAviz aviz;
  aviz.id = 1;
  EXPECT_FALSE(ORVParametriDocument::save(aviz, nullptr, error));
  EXPECT_NE(error.indexOf("nu mai există"), -1) << error.text();
}

TEST(ORVParametriDocument, ReadsTheInvoiceOptionsWithTheOlderPriceKeysAsFallback) {
  orvtest::AppDatabase db;
  db.shell("DELETE FROM optiuni WHERE ctx='FACTURI'; INSERT INTO optiuni (ctx, opt, val) VALUES "
           "('FACTURI','normalizare_zecimale_pret_unitar','1'), ('FACTURI','optimizare_zecimale_pret_unitar','1'),"
           "('FACTURI','optimizare_zecimale_pret','0'), ('FACTURI','opt_data_chitanta','1'),"
           "('FACTURI','benef_info_livrare','')");
  ORVOptiuniFacturare v = ORVOptiuniFacturare::read(ORVOptiuni("FACTURI"));
  EXPECT_TRUE(v.normalizareZecimalePret) << "taken from the _unitar key";
  EXPECT_FALSE(v.optimizareZecimalePret) << "the key in use wins over the older one";
  EXPECT_EQ(v.optDataChitanta, 1);
  EXPECT_FALSE(v.benefInfoLivrare);
  EXPECT_FALSE(v.modificareTotaluri);
  EXPECT_FALSE(v.normalizareZecimaleCantitate);

  v.optimizareZecimalePret = true;
  v.normalizareZecimaleCantitate = true;
  {
    ORVOptiuni o("FACTURI");
    v.write(o);
    ASSERT_TRUE(o.save()) << o.errorText.text();
  }
  // What was written reads back the same, the older keys still filling what was not rewritten.
  ORVOptiuniFacturare back = ORVOptiuniFacturare::read(ORVOptiuni("FACTURI"));
  EXPECT_TRUE(back.normalizareZecimalePret);
  EXPECT_TRUE(back.optimizareZecimalePret);
  EXPECT_TRUE(back.normalizareZecimaleCantitate);
  EXPECT_EQ(back.optDataChitanta, 1);
  EXPECT_EQ(db.shell("SELECT val FROM optiuni WHERE ctx='FACTURI' AND opt='optimizare_zecimale_pret'"), "1");
}

TEST(ORVParametriDocument, ReadsAndWritesBooleanSettingsEntries) {
  ORVSettings::clearProcessValues();
  struct Row {
    const char *stored;
    bool def, want;
  };
  const Row rows[] = {
      {nullptr, true, true}, {"true", false, true}, {"FALSE", true, false}, {"1", false, true},
      {"0", true, false},    {"yes", false, true},  {"off", true, false},   {"poate", true, true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.stored ? r.stored : "(absent)");
    ORVSettings::clearProcessValues();
    if(r.stored) ORVSettings::write("ParamAvizDlg", "auto_data", r.stored);
    EXPECT_EQ(ORVParametriDocument::readFlag("ParamAvizDlg", "auto_data", r.def), r.want);
  }
  ORVParametriDocument::writeFlag("ParamFactDlg", "auto_chit", false);
  EXPECT_EQ(ORVSettings::read("ParamFactDlg", "auto_chit", ""), ORVString("false"));
  EXPECT_FALSE(ORVParametriDocument::readFlag("ParamFactDlg", "auto_chit", true));
}
