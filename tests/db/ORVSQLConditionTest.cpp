// idListCondition and sqlEscape: the documented texts, runs at the top of the id type,
// and random id lists whose conditions the sqlite3 shell must accept and which must
// select exactly the listed ids of a temporary table.

#include "db/ORVSQLCondition.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {
std::string str(const ORVString& s) {
  return std::string(s.text(), size_t(s.length()));
}
} // namespace

TEST(idListCondition, WritesListAndRangeParts) {
  struct Row {
    std::vector<int32_t> ids;
    const char *condition;
  };
  const Row rows[] = {
      {{}, "id=0"},
      {{5}, "id IN (5)"},
      {{1, 2, 3, 4}, "id BETWEEN 1 AND 4"},
      {{1, 2, 3}, "id IN (1,2,3)"},
      {{5, 5}, "id IN (5,5)"}, // a repeat ends the run and is listed again
      {{9, 3, 4, 5, 6, 1}, "id IN (1,9) OR id BETWEEN 3 AND 6"},
      {{7, 8, 9}, "id IN (7,8,9)"},
      {{1, 2, 3, 4, 4, 5, 6, 7}, "id BETWEEN 1 AND 4 OR id BETWEEN 4 AND 7"},
      {{20, 21, 22, 23, 1, 2, 3, 4, 10}, "id IN (10) OR id BETWEEN 1 AND 4 OR id BETWEEN 20 AND 23"},
      {{-2, -1, 0, 1}, "id BETWEEN -2 AND 1"},
      {{INT32_MAX, INT32_MAX - 1, INT32_MAX - 2, INT32_MAX - 3}, "id BETWEEN 2147483644 AND 2147483647"},
      {{INT32_MAX, INT32_MIN, INT32_MIN + 1}, "id IN (-2147483648,-2147483647,2147483647)"}, // no wrap-around
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(str(idListCondition(r.ids)));
    const std::vector<int32_t> before = r.ids;
    EXPECT_EQ(str(idListCondition(r.ids)), r.condition);
    EXPECT_EQ(r.ids, before); // the caller's vector is not sorted
  }
}

TEST(idListCondition, WideFormsNameTheirColumn) {
  const ORVString col("index_incarcare");
  EXPECT_EQ(str(idListCondition(std::vector<int64_t>{}, col)), "IN (NULL)");
  EXPECT_EQ(str(idListCondition(std::vector<int64_t>{3, 1}, col)), "IN (1,3)");
  // The caller wrote the column already: a lone range continues it, later parts name it.
  EXPECT_EQ(str(idListCondition(std::vector<int64_t>{4, 5, 6, 7}, col)), "BETWEEN 4 AND 7");
  EXPECT_EQ(str(idListCondition(std::vector<int64_t>{4, 5, 6, 7, 10, 11, 12, 13, 99}, col)),
            "IN (99) OR index_incarcare BETWEEN 4 AND 7 OR index_incarcare BETWEEN 10 AND 13");
  EXPECT_EQ(str(idListCondition(std::vector<int64_t>{4, 5, 6, 7, 10, 11, 12, 13}, col)),
            "BETWEEN 4 AND 7 OR index_incarcare BETWEEN 10 AND 13");
  EXPECT_EQ(str(idListCondition(std::vector<int64_t>{INT64_MAX - 3, INT64_MAX - 2, INT64_MAX - 1, INT64_MAX, INT64_MIN},
                                col)),
            "IN (-9223372036854775808) OR index_incarcare BETWEEN 9223372036854775804 AND 9223372036854775807");

  EXPECT_EQ(str(idListCondition(std::vector<uint64_t>{}, ORVString("id_efactura"))), "1=0");
  EXPECT_EQ(str(idListCondition(std::vector<uint64_t>{UINT64_MAX, 0, 1, UINT64_MAX - 1, UINT64_MAX - 2, UINT64_MAX - 3},
                                ORVString("id_efactura"))),
            "id_efactura IN (0,1) OR id_efactura BETWEEN 18446744073709551612 AND 18446744073709551615");
}

// Random lists, mostly of near-consecutive ids, checked by running every condition.
TEST(idListCondition, SelectsExactlyTheListedIdsInSqlite) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  std::mt19937_64 rng(4242);
  // Rows with ids 1..400 (0 is never a row id: the empty 32-bit list's "id=0" matches
  // nothing) and a few near the top of the 64-bit range.
  std::vector<int64_t> tableIds;
  for(int64_t id = 1; id <= 400; ++id)
    tableIds.push_back(id);
  for(int64_t k = 0; k < 8; ++k)
    tableIds.push_back(INT64_MAX - k);
  std::string script = "CREATE TABLE t(id INTEGER PRIMARY KEY);\nBEGIN;\n";
  for(int64_t id : tableIds)
    script += "INSERT INTO t VALUES (" + std::to_string(id) + ");\n";
  script += "COMMIT;\n";

  std::string want;
  const int kCases = 300;
  for(int k = 0; k < kCases; ++k) {
    std::vector<int64_t> ids;
    const int n = int(rng() % 40);
    int64_t next = int64_t(rng() % 400) + 1;
    for(int i = 0; i < n; ++i) {
      ids.push_back(next);
      // Mostly steps of one, some repeats and jumps, so that runs of every length occur.
      const int step = int(rng() % 10);
      next += step < 6 ? 1 : step < 7 ? 0 : int64_t(rng() % 30);
      if(next > 420) next = int64_t(rng() % 400) + 1;
    }
    if(k % 5 == 4) {
      // Runs only, so that some conditions have no list part at all.
      ids.clear();
      for(int run = int(rng() % 3) + 1; run > 0; --run) {
        const int64_t first = int64_t(rng() % 380) + 1;
        for(int64_t id = first; id < first + 4 + int64_t(rng() % 10) && id <= 400; ++id)
          ids.push_back(id);
      }
    }
    if(k % 3 != 0 && k % 10 == 1) // the wide forms also get ids at the top of the range
      for(int64_t j = 0; j < int64_t(rng() % 8); ++j)
        ids.push_back(INT64_MAX - j);
    std::shuffle(ids.begin(), ids.end(), rng);

    std::set<int64_t> unique;
    for(int64_t id : ids)
      if(id <= 400 || id > INT32_MAX) unique.insert(id);
    const std::string tag = "SELECT '#" + std::to_string(k);
    std::string selected;
    for(int64_t id : unique)
      selected += std::to_string(id) + "\n";
    if(k % 3 == 0) {
      std::vector<int32_t> narrow(ids.begin(), ids.end());
      script += tag + "a';\nSELECT id FROM t WHERE " + str(idListCondition(narrow)) + " ORDER BY id;\n";
      want += "#" + std::to_string(k) + "a\n" + selected;
    }
    else if(k % 3 == 1) {
      script +=
          tag + "b';\nSELECT id FROM t WHERE id " + str(idListCondition(ids, ORVString("id"))) + " ORDER BY id;\n";
      want += "#" + std::to_string(k) + "b\n" + selected;
    }
    else {
      std::vector<uint64_t> unsignedIds(ids.begin(), ids.end());
      script +=
          tag + "c';\nSELECT id FROM t WHERE " + str(idListCondition(unsignedIds, ORVString("id"))) + " ORDER BY id;\n";
      want += "#" + std::to_string(k) + "c\n" + selected;
    }
  }
  orvtest::TempDir dir;
  const orvtest::CommandResult r = orvtest::run({"sqlite3", "-bail", dir.file("c.db")}, script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, want);
}

TEST(sqlEscape, TrimsCollapsesAndDoublesQuotes) {
  const std::pair<const char *, const char *> rows[] = {
      {"  FCT  ", "FCT"}, {"A'B", "A''B"}, {" O'  Brien\t\n's ", "O'' Brien ''s"},
      {"", ""},           {" \t ", ""},    {"''", "''''"},
  };
  for(const auto& [text, escaped] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(str(sqlEscape(text)), escaped);
  }
}
