// Recordsets over the SQLite engine: the cursor, every getter inside and outside the
// result, how SQLite's values read back as text (NULL, integers, reals, blobs), the
// locale-free number parsing, and selectRows.
#include "db/ORVSQLRecordset.h"

#include "core/ORVDecimal.h"
#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

using orvtest::ModelDatabase;

namespace {

// Each test builds the table v from the fixture, opens an ORVSQLRecordset on the fixture's
// database, runs exec with an empty bind list and steps with next, so a cell is read only after
// next has returned true. The helper str copies an ORVString by its length, not up to a zero byte,
// so texts compare as std::string with any embedded zero byte kept. A failed exec is shown to
// empty a recordset that already held rows.
std::string str(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

class ORVSQLRecordsetFile : public ::testing::Test {
protected:
  void SetUp() override {
    // Column n is NULL in every row, and b holds a four-byte blob, an empty blob and NULL, so the
    // getters meet every SQLite storage class. Row 2's i is INT32_MIN minus one and row 3's i
    // exceeds INT32_MAX, for the clamping checks.
    f.db().exec("CREATE TABLE v (id INTEGER PRIMARY KEY, i INTEGER, r REAL, t TEXT, b BLOB, n TEXT)");
    f.db().exec("INSERT INTO v VALUES (1, 7, 0.5, 'Pâine', X'00FF41C3', NULL), "
                "(2, -2147483649, -2.75, '12abc', X'', NULL), (3, 5000000000, 1e300, '', NULL, NULL)");
  }
  ModelDatabase f;
};

} // namespace

TEST_F(ORVSQLRecordsetFile, AQueryWithoutRowsLeavesEveryGetterOutside) {
  ORVSQLRecordset rs(f.db());
  rs.exec("SELECT i, t FROM v WHERE id = 99", ORVSQLBinds());
  EXPECT_EQ(rs.rowCount(), 0);
  EXPECT_EQ(rs.colCount(), 2);
  EXPECT_FALSE(rs.next());
  EXPECT_FALSE(rs.next());
  EXPECT_EQ(rs.get(0), nullptr);
  int32_t i = 5;
  EXPECT_EQ(rs.getInt(0, i), nullptr);
  EXPECT_EQ(i, 0); // getInt outside sets 0
  int64_t l = 5;
  EXPECT_EQ(rs.getInt64(0, l), nullptr);
  EXPECT_EQ(l, 5); // getInt64 outside leaves it
  // getAt on a result with no rows gives the empty text, not null.
  EXPECT_EQ(str(rs.getAt(0, 0)), "");
}

TEST_F(ORVSQLRecordsetFile, GettersReadTheCurrentRowOnlyAfterNext) {
  ORVSQLRecordset rs(f.db());
  rs.exec("SELECT id, i, r, t, b, n FROM v ORDER BY id", ORVSQLBinds());
  ASSERT_EQ(rs.rowCount(), 3);
  // Before the first next the cursor is -1, so get sees no current row.
  EXPECT_EQ(rs.cursor(), -1);
  EXPECT_EQ(rs.get(0), nullptr); // before the first row
  ASSERT_TRUE(rs.next());

  EXPECT_STREQ(rs.get(1), "7");
  EXPECT_STREQ(rs.get(2), "0.5");
  // The query has six columns, 0 to 5, so 6 and -1 fall outside.
  EXPECT_EQ(rs.get(6), nullptr);
  EXPECT_EQ(rs.get(-1), nullptr);
  ORVString text = "old";
  // An out-of-range getString returns null and leaves the target as it was.
  EXPECT_EQ(rs.getString(9, text), nullptr);
  EXPECT_EQ(str(text), "old");
  rs.getString(3, text);
  EXPECT_EQ(str(text), "Pâine");

  // A blob keeps every byte; the same cell as a text drops what is not UTF-8.
  ORVString bytes;
  ASSERT_NE(rs.getBlob(4, bytes), nullptr);
  EXPECT_EQ(std::string(bytes.text(), 4), std::string("\x00\xff\x41\xc3", 4));
  EXPECT_EQ(bytes.length(), 4);
  const char *raw = nullptr;
  int length = 0;
  rs.getRaw(4, raw, length);
  EXPECT_EQ(length, 4);
  rs.getString(4, text);
  EXPECT_EQ(str(text), "");

  // NULL is the empty text, 0, and a decimal that is not valid.
  EXPECT_STREQ(rs.get(5), "");
  EXPECT_EQ(rs.getIntValue(5), 0);
  // d starts valid from "1", so the false valid below shows that getDecimal on NULL overwrote it.
  ORVDecimal d(ORVString("1"));
  rs.getDecimal(5, d);
  EXPECT_FALSE(d.valid);
  rs.getDecimal(2, d);
  EXPECT_TRUE(d.valid);

  ASSERT_TRUE(rs.next());
  EXPECT_EQ(rs.getIntValue(1), INT32_MIN); // clamped
  int64_t l = 0;
  rs.getInt64(1, l);
  EXPECT_EQ(l, -2147483649);
  EXPECT_EQ(rs.getDoubleAsInt(2), -2); // toward zero
  EXPECT_EQ(rs.getIntValue(3), 12);    // the leading digits
  rs.getBlob(4, text);
  EXPECT_EQ(text.length(), 0);
  bool flag = false;
  // -2147483649 is non-zero, so getBool reads true.
  rs.getBool(1, flag);
  EXPECT_TRUE(flag);

  ASSERT_TRUE(rs.next());
  uint64_t u = 0;
  rs.getUInt64(1, u);
  EXPECT_EQ(u, 5000000000u);
  double big = 0;
  rs.getDouble(2, big);
  EXPECT_EQ(big, 1e300);
  // 1e300 lies beyond int32, so it clamps to INT32_MAX.
  EXPECT_EQ(rs.getDoubleAsInt(2), INT32_MAX);
  EXPECT_EQ(str(rs.getAt(0, 3)), "Pâine"); // any row, whatever the cursor
  EXPECT_FALSE(rs.next());
  EXPECT_EQ(rs.get(0), nullptr);
}

TEST_F(ORVSQLRecordsetFile, NumbersParseWithAPointWhateverTheLocale) {
  // The locale name is saved here and restored after the read, so later tests keep the locale they
  // started with.
  const char *old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  // Romanian writes decimals with a comma; when the locale is absent the read still runs under the
  // current one, and only then is a skip reported.
  bool romanian = std::setlocale(LC_NUMERIC, "ro_RO.UTF-8") != nullptr;
  ORVSQLRecordset rs(f.db());
  rs.exec("SELECT r FROM v WHERE id = 2", ORVSQLBinds());
  ASSERT_TRUE(rs.next());
  double value = 0;
  rs.getDouble(0, value);
  EXPECT_EQ(value, -2.75);
  std::setlocale(LC_NUMERIC, saved.c_str());
  if(!romanian) GTEST_SKIP() << "ro_RO.UTF-8 locale not installed";
}

TEST_F(ORVSQLRecordsetFile, AFailedQueryLeavesTheRecordsetEmpty) {
  ORVSQLRecordset rs(f.db());
  rs.exec("SELECT id FROM v", ORVSQLBinds());
  ASSERT_EQ(rs.rowCount(), 3);
  ASSERT_TRUE(rs.next());
  // The recordset holds three rows and an advanced cursor, so the checks after the failure show
  // that this state was dropped.
  try {
    rs.exec("SELECT nope FROM v", ORVSQLBinds());
    ADD_FAILURE() << "no exception";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(str(e.where), "ORVSQLRecordset::exec()");
    EXPECT_EQ(str(e.message), "no such column: nope");
  }
  EXPECT_EQ(rs.rowCount(), 0);
  EXPECT_EQ(rs.cursor(), -1);
  EXPECT_FALSE(rs.next());

  // The database gets only its engine kind and is not opened here, so exec on it throws.
  ORVSQLDatabase closed(ORVSQLDatabase::SQLite);
  ORVSQLRecordset none(closed);
  EXPECT_THROW(none.exec("SELECT 1", ORVSQLBinds()), ORVException_old);
}

TEST_F(ORVSQLRecordsetFile, SelectRowsAppendsIdsAndTexts) {
  // The existing default row stays at index 0, so the three results land at 1 to 3.
  std::vector<ORVSQLRow> rows(1); // kept: selectRows appends
  ORVString error;
  EXPECT_TRUE(selectRows(error, rows, "SELECT t, id, i FROM v ORDER BY id", ORVSQLBinds()));
  ASSERT_EQ(rows.size(), 4u);
  // The first column gives the id: 'Pâine' reads as 0 and '12abc' as its leading 12; the rest
  // become text cells.
  EXPECT_EQ(rows[1].id, 0); // 'Pâine' is not numeric
  EXPECT_EQ(rows[2].id, 12);
  EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"1", "7"}));
  EXPECT_FALSE(selectRows(error, rows, "SELECT nope FROM v", ORVSQLBinds()));
  EXPECT_EQ(str(error), "no such column: nope");
  // A failed selectRows sets error and appends nothing.
  EXPECT_EQ(rows.size(), 4u);
}
