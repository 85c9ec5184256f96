// Delivery-note model: numbering from param_avize on a real database file, inside and
// outside the caller's transaction, with the counter's own failures; the list filter.
#include "models/ORVModelAviz.h"

#include "db/ORVSQLBind.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelParam.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh database holding avize and param_avize, with a counter row id 1 at B 41.
class AvizDatabase : public ::testing::Test {
protected:
  void SetUp() override {
    ORVModelAvizBase::createTable();
    ORVModelParamAviz::createTable();
    m_db.db().exec("INSERT INTO param_avize (id, serie, nr) VALUES (1, 'B', 41)");
  }
  std::string counter() { return m_db.shell("SELECT serie || ' ' || nr FROM param_avize WHERE id = 1"); }

  orvtest::ModelDatabase m_db;
};

} // namespace

// A new note takes the counter's number, B 41, and the counter moves to 42. The searchable buyer
// name comes out lower-case without diacritics or dots, so "S.C. Construcţii-Grup S.R.L." gives
// "sc constructii - grup srl".
TEST_F(AvizDatabase, NumbersANewNoteAndAdvancesTheCounter) {
  ORVModelAviz aviz;
  aviz.benef_den = "S.C. Construcţii-Grup S.R.L.";
  ASSERT_TRUE(aviz.save()) << aviz.errorText.text();
  EXPECT_EQ(m_db.shell("SELECT serie, nr, benef_den_searchable FROM avize"), "B|41|sc constructii - grup srl");
  EXPECT_EQ(counter(), "B 42");

  // Saving it again keeps its number and leaves the counter alone.
  aviz.benef_den = "Alt client";
  ASSERT_TRUE(aviz.save()) << aviz.errorText.text();
  EXPECT_EQ(m_db.shell("SELECT serie, nr, benef_den_searchable FROM avize"), "B|41|alt client");
  EXPECT_EQ(counter(), "B 42");
}

// B 41 is already taken, so the save inside the caller's BEGIN fails on the unique number. After
// the caller's ROLLBACK the counter is back at 41, which shows the save did not commit its counter
// step on its own.
TEST_F(AvizDatabase, RollsBackNoteAndCounterTogetherOnADuplicateNumber) {
  m_db.db().exec("INSERT INTO avize (serie, nr) VALUES ('B', 41)");
  m_db.db().exec("BEGIN");
  ORVModelAviz aviz;
  EXPECT_FALSE(aviz.save());
  EXPECT_NE(aviz.errorText.indexOf("UNIQUE"), -1) << aviz.errorText.text();
  m_db.db().exec("ROLLBACK");
  EXPECT_EQ(counter(), "B 41");
  EXPECT_EQ(m_db.shell("SELECT COUNT(*) FROM avize"), "1");

  // The connection is usable again and the next note gets the next free number.
  m_db.db().exec("BEGIN");
  // With the counter moved past the taken number, the save takes 42 and leaves 43, and both are
  // kept by the caller's COMMIT.
  m_db.db().exec("UPDATE param_avize SET nr = 42 WHERE id = 1");
  ORVModelAviz next;
  ASSERT_TRUE(next.save()) << next.errorText.text();
  m_db.db().exec("COMMIT");
  EXPECT_EQ(m_db.shell("SELECT nr FROM avize ORDER BY nr"), "41\n42");
  EXPECT_EQ(counter(), "B 43");
}

// The trigger makes the counter update fail, so the save returns false with the trigger's text and
// id 0, and the rollback leaves no note.
TEST_F(AvizDatabase, FailsTheSaveWhenTheCounterCannotBeSaved) {
  m_db.db().exec(
      "CREATE TRIGGER no_counter BEFORE UPDATE ON param_avize BEGIN SELECT RAISE(ABORT, 'counter locked'); END");
  m_db.db().exec("BEGIN");
  ORVModelAviz aviz;
  EXPECT_FALSE(aviz.save());
  EXPECT_NE(aviz.errorText.indexOf("counter locked"), -1) << aviz.errorText.text();
  EXPECT_EQ(aviz.id, 0);
  m_db.db().exec("ROLLBACK");
  EXPECT_EQ(m_db.shell("SELECT COUNT(*) FROM avize"), "0");
  EXPECT_EQ(counter(), "B 41");
  // An empty BEGIN and COMMIT show the connection takes a new transaction after the failed save.
  m_db.db().exec("BEGIN");
  m_db.db().exec("COMMIT");
}

// With no parameter row the save fails and writes nothing; the preset errorText shows the failed
// load sets no text.
TEST_F(AvizDatabase, WritesNothingWithoutAParameterRow) {
  m_db.db().exec("DELETE FROM param_avize");
  ORVModelAviz aviz;
  aviz.errorText = "before";
  EXPECT_FALSE(aviz.save());
  EXPECT_EQ(aviz.errorText.toStdString(), "before"); // the load's failure leaves the text alone
  EXPECT_EQ(m_db.shell("SELECT COUNT(*) FROM avize"), "0");
}

// buildFilter returns WHERE text with ? placeholders and appends their values to binds in order.
// Each row checks that text and the numbers the bound query selects.
TEST_F(AvizDatabase, FiltersByPeriodSeriesNumberAndBoundBuyerPattern) {
  m_db.db().exec("INSERT INTO avize (serie, nr, data, benef_den_searchable, anulat) VALUES "
                 "('B', 1, '2024-01-10', 'constr grup', 0), ('B', 2, '2024-02-10', 'constr', 0), "
                 "('C', 3, '', 'alt', 0), ('B', 4, '2024-01-15', 'constr', 1)");
  struct Row {
    const char *zFrom, *zTo, *zSerie, *zNr, *zPattern;
    bool anulat;
    const char *zWhere, *zNrs;
  };
  // Note 3's empty date passes every period. " b " and " 4 " are trimmed, and the series is
  // compared upper-case. "Constr*" finds both constr rows, "constr" finds only the exact one, and
  // the quoted text stays a bound value that matches nothing.
  const Row rows[] = {
      {"", "", "", "", "", false, " WHERE (1) AND anulat=0", "1,2,3"},
      {"2024-01-01", "2024-01-31", "", "", "", false, " WHERE (data BETWEEN ? AND ? OR data='') AND anulat=0", "1,3"},
      {"2024-02-01", "", " b ", "", "", false, " WHERE (data >= ? OR data='') AND UPPER(serie)=? AND anulat=0", "2"},
      {"", "2024-01-31", "", " 4 ", "", true, " WHERE (data <= ? OR data='') AND nr=? AND anulat=1", "4"},
      {"", "", "", "", "Constr*", false, " WHERE (1) AND anulat=0 AND benef_den_searchable LIKE ?", "1,2"},
      {"", "", "", "", "constr", false, " WHERE (1) AND anulat=0 AND benef_den_searchable LIKE ?", "2"},
      {"", "", "", "", "x' OR 1=1 --", false, " WHERE (1) AND anulat=0 AND benef_den_searchable LIKE ?", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhere);
    ORVSQLBinds binds;
    ORVString where = ORVModelAviz::buildFilter(binds, r.zFrom, r.zTo, r.zSerie, r.zNr, r.zPattern, r.anulat);
    EXPECT_EQ(where.toStdString(), r.zWhere);
    ORVSQLRecordset rs(m_db.db());
    rs.exec(ORVString("SELECT group_concat(nr) FROM (SELECT nr FROM avize") + where + " ORDER BY nr)", binds);
    ASSERT_TRUE(rs.next());
    EXPECT_STREQ(rs.get(0), r.zNrs);
  }
}
