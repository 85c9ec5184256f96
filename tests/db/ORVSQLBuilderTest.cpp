// The INSERT and UPDATE builders: the documented texts, then statements built from random
// values full of quotes, blanks and the word NULL, run by the sqlite3 shell on a temporary
// database, which must store exactly the values expected.

#include "db/ORVSQLBuilder.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <string>
#include <vector>

namespace {

std::string str(const ORVString& s) {
  return std::string(s.text(), size_t(s.length()));
}

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for(unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool isBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while(b < e && isBlank(s[b]))
    ++b;
  while(e > b && isBlank(s[e - 1]))
    --e;
  return s.substr(b, e - b);
}

} // namespace

TEST(ORVSQLBuilder, UpdateWritesTheDocumentedText) {
  ORVSQLUpdateBuilder update("facturi");
  update.addString("serie", " A'B ");
  update.addString("storno", "NULL");
  update.addInt("nr", 7);
  update.setWhere("id=%d", 12);
  EXPECT_EQ(str(update.build()), "UPDATE facturi SET serie='A''B', storno=NULL, nr='7' WHERE id=12");
  EXPECT_EQ(str(update.build()), str(update.build())); // building changes nothing
  EXPECT_EQ(update.count, 3);

  ORVSQLUpdateBuilder everyRow("optiuni");
  everyRow.addRaw("mod_time", "CURRENT_TIMESTAMP");
  EXPECT_EQ(str(everyRow.build()), "UPDATE optiuni SET mod_time=CURRENT_TIMESTAMP");
  everyRow.setWhere(ORVString("ctx='SYS'"));
  EXPECT_EQ(str(everyRow.build()), "UPDATE optiuni SET mod_time=CURRENT_TIMESTAMP WHERE ctx='SYS'");
}

TEST(ORVSQLBuilder, InsertQuotesValuesAndWritesRawTextUnchanged) {
  ORVSQLInsertBuilder insert("cache_beneficiari");
  insert.addRaw("ins_time", "CURRENT_TIMESTAMP");
  insert.addString("den", "O'Brien's");
  insert.addNull("cui");
  insert.addDouble("total", 2, 12.5);
  insert.addDouble("rest", 0, -0.5);
  insert.addInt("nr", -3);
  insert.setWhere("id=1"); // ignored by INSERT
  EXPECT_EQ(str(insert.build()), "INSERT INTO cache_beneficiari(ins_time, den, cui, total, rest, nr) VALUES "
                                 "(CURRENT_TIMESTAMP, 'O''Brien''s', NULL, '12.50', '-0', '-3')");
  EXPECT_EQ(insert.count, 6);

  insert.reset("alta");
  EXPECT_EQ(insert.count, 6); // reset keeps the count and the trim flag
  insert.addString("a", "1");
  EXPECT_EQ(str(insert.build()), "INSERT INTO alta(a) VALUES ('1')");
}

TEST(ORVSQLBuilder, OnlyExactNullIsUnquoted) {
  struct Row {
    const char *value;
    bool trim;
    const char *written;
  };
  const Row rows[] = {
      {"NULL", true, "NULL"},      {"null", true, "'null'"}, {"NULL ", true, "'NULL'"},  {" NULL", true, "'NULL'"},
      {"NULL ", false, "'NULL '"}, {"   ", true, "''"},      {"   ", false, "'   '"},    {" ' ", true, "''''"},
      {"\tx\n", false, "'\tx\n'"}, {"", true, "''"},         {"a''b", true, "'a''''b'"}, {"NULL'", true, "'NULL'''"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.value);
    ORVSQLUpdateBuilder b("t");
    b.trim = r.trim;
    b.addString("c", r.value);
    EXPECT_EQ(str(b.build()), std::string("UPDATE t SET c=") + r.written);
  }
}

TEST(ORVSQLBuilder, NumbersIgnoreTheLocale) {
  const std::string saved = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "ro_RO.UTF-8"), nullptr);
  ORVSQLInsertBuilder b("t");
  b.addDouble("x", 3, 1234.5);
  b.addDouble("y", -1, 0.25); // a negative precision means printf's default of six
  const std::string text = str(b.build());
  setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, "INSERT INTO t(x, y) VALUES ('1234.500', '0.250000')");
}

// Random values made of quotes, blanks, the word NULL and other SQL-looking fragments are
// inserted and then updated through the sqlite3 shell; every stored value must be exactly
// the trimmed (or untrimmed) original, and NULL exactly where the value was "NULL".
TEST(ORVSQLBuilder, StatementsStoreExactlyTheValuesInSqlite) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  std::mt19937 rng(77);
  static const char *fragments[] = {"'",  "''", "NULL", "null", " ", "\t", "\n",           "a",  "ă", "ș", "\"", ";",
                                    "--", "\\", "%",    "?",    ")", "',", "DROP TABLE t", "/*", "x", "0", "NUL"};
  auto randomValue = [&]() -> std::string {
    if(rng() % 6 == 0) return "NULL";
    std::string v;
    const int n = int(rng() % 8);
    for(int i = 0; i < n; ++i)
      v += fragments[rng() % (sizeof fragments / sizeof *fragments)];
    return v;
  };
  const int kRows = 300, kColumns = 4;
  std::string script = "CREATE TABLE t(id INTEGER PRIMARY KEY, c0 TEXT, c1 TEXT, c2 TEXT, c3 TEXT);\n";
  std::vector<std::string> expected; // per row: "id|hex or NULL|…", after the updates
  for(int id = 1; id <= kRows; ++id) {
    const bool trim = rng() % 2;
    ORVSQLInsertBuilder insert("t");
    insert.trim = trim;
    insert.addInt("id", id);
    std::vector<std::string> stored(kColumns);
    for(int c = 0; c < kColumns; ++c) {
      const std::string v = randomValue();
      insert.addString(ORVString(("c" + std::to_string(c)).c_str()), ORVString(v.c_str()));
      stored[c] = v == "NULL" ? "NULL" : hex(trim ? trimmed(v) : v);
    }
    script += str(insert.build()) + ";\n";
    if(id % 2 == 0) {
      // Update two of the columns of every second row.
      ORVSQLUpdateBuilder update("t");
      update.trim = !trim;
      update.setWhere("id=%d", id);
      for(int c = 1; c < kColumns; c += 2) {
        const std::string v = randomValue();
        update.addString(ORVString(("c" + std::to_string(c)).c_str()), ORVString(v.c_str()));
        stored[c] = v == "NULL" ? "NULL" : hex(!trim ? trimmed(v) : v);
      }
      script += str(update.build()) + ";\n";
    }
    std::string line = std::to_string(id);
    for(const std::string& s : stored)
      line += "|" + s;
    expected.push_back(line);
  }
  script += "SELECT id";
  for(int c = 0; c < kColumns; ++c)
    script += ", CASE WHEN c" + std::to_string(c) + " IS NULL THEN 'NULL' ELSE hex(c" + std::to_string(c) + ") END";
  script += " FROM t ORDER BY id;\n";

  orvtest::TempDir dir;
  const orvtest::CommandResult r = orvtest::run({"sqlite3", "-bail", dir.file("b.db")}, script);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string want;
  for(const std::string& line : expected)
    want += line + "\n";
  EXPECT_EQ(r.out, want);
}
