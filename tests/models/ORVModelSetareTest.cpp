// Warranty-report settings: typed reads with their defaults, replacing a value, and a save
// that writes only the trimmed pairs that changed since load, in one statement.
#include "models/ORVModelSetare.h"

#include "core/ORVException_old.h"
#include "models/ORVModelSecventa.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

// Only rows whose ctx is 'pv' are loaded, so the 'other' row stays out and eight pairs remain.
TEST(ORVModelSetare, ReadsTypedValuesWithTheirDefaults) {
  orvtest::ModelDatabase db;
  ORVModelSecventa::createMissingTables();
  db.shell("INSERT INTO setari VALUES ('pv','empty',''),('pv','zero','0'),('pv','zeros','00'),('pv','one','1'),"
           "('pv','word','da'),('pv','spaced',' 0'),('pv','num','12'),('pv','junk','x7'),('other','one','0')");
  ORVModelSetare s = ORVModelSetare::load("pv");
  EXPECT_EQ(s.ctx, ORVString("pv"));
  EXPECT_EQ(s.values.count(), 8);
  // loaded keeps the pairs as read, and save compares against it to decide what changed.
  EXPECT_EQ(s.loaded.count(), 8);
  struct Row {
    const char *key;
    bool defBool, wantBool;
    int32_t defInt, wantInt;
  };
  // A missing or empty value gives the default. Only '0' and '00' read as false, so ' 0', 'da' and
  // 'x7' read true. getInt turns those three into 0 and '12' into 12.
  const Row rows[] = {
      {"absent", true, true, 4, 4},  {"empty", true, true, 4, 4}, {"zero", true, false, 4, 0},
      {"zeros", true, false, 4, 0},  {"one", false, true, 4, 1},  {"word", false, true, 4, 0},
      {"spaced", false, true, 4, 0}, {"num", false, true, 4, 12}, {"junk", false, true, 4, 0},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(s.getBool(r.key, r.defBool), r.wantBool);
    EXPECT_EQ(s.getInt(r.key, r.defInt), r.wantInt);
  }
  EXPECT_EQ(s.getString("word", "x"), ORVString("da"));
  EXPECT_EQ(s.getString("absent", "x"), ORVString("x"));
}

TEST(ORVModelSetare, SavesOnlyTheTrimmedPairsThatChanged) {
  orvtest::ModelDatabase db;
  ORVModelSecventa::createMissingTables();
  db.shell("INSERT INTO setari VALUES ('pv','auto_data','1'),('pv','reprez_nume','Ana')");
  // The rowid is kept to show later that the unchanged auto_data row was not deleted and inserted
  // again.
  std::string before = db.shell("SELECT rowid FROM setari WHERE opt='auto_data'");

  ORVModelSetare s = ORVModelSetare::load("pv");
  s.setBool("auto_data", true);               // unchanged
  s.setString("reprez_nume", "  Maria Pop "); // changed, stored trimmed
  s.setString("reprez_nume", " Ioana ");      // replaces the earlier value
  s.setInt("nr_padding", 6);                  // new
  // The setter keeps the text as given; trimming happens only when save writes it.
  EXPECT_EQ(s.getString("reprez_nume", ""), ORVString(" Ioana "));
  s.save();
  EXPECT_EQ(db.shell("SELECT opt || '=' || val FROM setari WHERE ctx='pv' ORDER BY opt"),
            "auto_data=1\nnr_padding=6\nreprez_nume=Ioana");
  EXPECT_EQ(db.shell("SELECT rowid FROM setari WHERE opt='auto_data'"), before) << "an unchanged pair was rewritten";

  // One INSERT carries both pairs: a trigger counts statements by their first row.
  db.shell("CREATE TABLE log (n INTEGER); CREATE TRIGGER t AFTER INSERT ON setari BEGIN INSERT INTO log "
           "VALUES (1); END");
  // Reloading makes the first save's three pairs the new baseline, so only a and b are new here.
  ORVModelSetare again = ORVModelSetare::load("pv");
  again.setString("a", "1");
  again.setString("b", "2");
  again.save();
  EXPECT_EQ(db.shell("SELECT COUNT(*) FROM log"), "2");
  // Five pairs: auto_data, nr_padding and reprez_nume from the first save, plus a and b.
  EXPECT_EQ(db.shell("SELECT COUNT(*) FROM setari WHERE ctx='pv'"), "5");
}

TEST(ORVModelSetare, RunsNothingWhenNothingChanged) {
  orvtest::ModelDatabase db;
  ORVModelSecventa::createMissingTables();
  db.shell("INSERT INTO setari VALUES ('pv','auto_data','1')");
  ORVModelSetare s = ORVModelSetare::load("pv");
  // The trimmed ' 1 ' equals the loaded '1', so this counts as no change.
  s.setString("auto_data", " 1 ");
  db.db().exec("DROP TABLE setari"); // any statement would now fail
  // With no changed pair, save must run no statement at all; otherwise the dropped table would
  // make it throw.
  EXPECT_NO_THROW(s.save());
  s.setString("auto_data", "0");
  try {
    s.save();
    FAIL() << "no failure";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(e.where, ORVString("ORVModelSetare::save()"));
  }
  // load also reads the dropped table and so fails.
  EXPECT_THROW(ORVModelSetare::load("pv"), ORVException_old);
}
