// The connection layer without a network: the data-source text form, result lookups and
// printing, and the SQLite driver checked against the sqlite3 shell.
#include "db/dbi.h"

#include "core/ORVException.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

/// A database file made by the sqlite3 shell.
std::string makeDatabase(const orvtest::TempDir& dir, const std::string& sql) {
  // Always the same file name, so a second call with the same folder runs its SQL against the same
  // database.
  std::string path = dir.file("date.db");
  orvtest::CommandResult r = orvtest::run({"sqlite3", path}, sql);
  EXPECT_EQ(r.status, 0) << r.err;
  return path;
}

// Fills the fields directly instead of parsing text, so a path containing ':' or ';' is not split
// into items.
dbi::DSN sqliteDsn(const std::string& path) {
  dbi::DSN dsn;
  dsn.driver = ORVString("sqlite");
  dsn.dbname = ORVString(path);
  return dsn;
}

} // namespace

TEST(dbiDSN, ParsesTheTextForm) {
  struct Row {
    const char *text, *driver, *dbname, *user, *password, *host, *port;
  };
  // Values are taken up to the next '=' as well as the next ';', so "a=b" yields "a". A ':' after
  // the driver ends the item list, so "x:y;host=h" gives dbname "x" and no host.
  const Row rows[] = {
      {"sqlite:dbname=/tmp/a.db;user=ion", "sqlite", "/tmp/a.db", "ion", "", "", ""},
      {"OrvSQL:HOST=srv;Port=4100;DbName=acte", "orvsql", "acte", "", "", "srv", "4100"}, // keys and driver lower-cased
      {"orvsql:hostname=h;username=u;pass=p", "orvsql", "", "u", "p", "h", ""},
      {"orvsql:user=a;username=b", "orvsql", "", "b", "", "", ""},       // a later item wins
      {"orvsql:password=a=b;port=", "orvsql", "", "", "a", "", ""},      // up to the second '='
      {"orvsql:dbname=x:y;host=h", "orvsql", "x", "", "", "", ""},       // ':' ends the items
      {"orvsql:user=u;dbname;foo=bar;;", "orvsql", "", "u", "", "", ""}, // no '=', unknown, empty
      {"sqlite", "sqlite", "", "", "", "", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    dbi::DSN d(r.text);
    EXPECT_STREQ(d.driver.text(), r.driver);
    EXPECT_STREQ(d.dbname.text(), r.dbname);
    EXPECT_STREQ(d.user.text(), r.user);
    EXPECT_STREQ(d.password.text(), r.password);
    EXPECT_STREQ(d.host.text(), r.host);
    EXPECT_STREQ(d.port.text(), r.port);
  }
  dbi::DSN d(ORVString("orvsql:dbname=acte;host=h"));
  // `clear()` empties every field, including the driver.
  d.clear();
  EXPECT_EQ(d.driver.length() + d.dbname.length() + d.host.length(), 0);
}

TEST(dbiDSN, RefusesAnUnknownDriver) {
  dbi::DSN d;
  // Parsing lower-cases the driver, so setting the field directly is the only way to reach this
  // refusal with a capitalised name.
  d.driver = ORVString("SQLite"); // set directly: compared exactly
  try {
    dbi::Connection c(d);
    FAIL() << "opened";
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.where.text(), "DBI");
    EXPECT_STREQ(e.message.text(), "Unknown database type: SQLite");
  }
}

TEST(dbiResult, ReturnsEmptyTextOutsideTheResult) {
  dbi::Result r;
  r.names.append(ORVString("id"));
  r.names.append(ORVString("den"));
  ORVStringList row;
  row.append(ORVString("1"));
  row.append(ORVString("Ana"));
  r.rows.append(row);
  // `get(name)` with no row index reads row 0. Column lookup is case-sensitive, so "DEN" gives -1.
  EXPECT_STREQ(r.get(0, 1).text(), "Ana");
  EXPECT_STREQ(r.get(0, ORVString("id")).text(), "1");
  EXPECT_STREQ(r.get(ORVString("den")).text(), "Ana");
  EXPECT_EQ(r.columnIndex(ORVString("den")), 1);
  EXPECT_EQ(r.columnIndex(ORVString("DEN")), -1);
  // A row or column outside the result, negative or past the end, returns empty text instead of
  // failing.
  EXPECT_EQ(r.get(-1, 0).length(), 0);
  EXPECT_EQ(r.get(1, 0).length(), 0);
  EXPECT_EQ(r.get(0, 2).length(), 0);
  EXPECT_EQ(r.get(0, -1).length(), 0);
  EXPECT_EQ(r.get(0, ORVString("lipsa")).length(), 0);
}

TEST(dbiResult, PrintsAGridSizedInCharacters) {
  dbi::Result r;
  r.names.append(ORVString("id"));
  r.names.append(ORVString("oraş"));
  ORVStringList row;
  row.append(ORVString("10"));
  row.append(ORVString("Iaşi"));
  r.rows.append(row);
  testing::internal::CaptureStderr();
  // Printed to stderr with widths counted in characters: "oraş" is 5 bytes but gets 4 dashes.
  r.print();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "+--+----+\n"
                                                    "|id|oraş|\n"
                                                    "+--+----+\n"
                                                    "|10|Iaşi|\n"
                                                    "+--+----+\n");
}

TEST(dbiSQLite, RoundTripsBoundValues) {
  orvtest::TempDir dir;
  std::string path = makeDatabase(dir, "CREATE TABLE v(id INTEGER PRIMARY KEY, t TEXT, i INTEGER, l INTEGER, "
                                       "b BLOB, n, d REAL);");
  std::string blob("\x00\x01\xfe\xff", 4);
  {
    dbi::Connection c(sqliteDsn(path));
    dbi::Statement s = c.prepare(ORVString("INSERT INTO v(t, i, l, b, n, d) VALUES (?, ?, ?, ?, ?, ?)"));
    // The blob comes from a temporary that is gone before the statement runs.
    s.bindText(ORVString("Ştefan cel Mare ţ")).bindInt(-2147483647 - 1).bindInt64(9007199254740993LL);
    // The file later holds 0001FEFF, which shows the driver keeps its own copy of the bytes.
    s.bindBlob([&] {
       ORVString b;
       b.appendRaw(blob.data(), 4);
       return b;
     }())
        .bindNull()
        .bindDouble(0.1);
    EXPECT_TRUE(s.step());
    EXPECT_EQ(c.lastInsertId(), 1);
    EXPECT_EQ(s.lastInsertId(), 1);

    dbi::Result r = c.query(ORVString("SELECT t, i, l, b, n, d FROM v"));
    ASSERT_EQ(r.rows.count(), 1);
    // Unlike the network driver, SQLite reports the names the SELECT gave its columns.
    EXPECT_STREQ(r.names.at(0).text(), "t");
    EXPECT_STREQ(r.names.at(5).text(), "d");
    EXPECT_STREQ(r.get(0, 0).text(), "Ştefan cel Mare ţ");
    EXPECT_STREQ(r.get(0, 1).text(), "-2147483648");
    EXPECT_STREQ(r.get(0, 2).text(), "9007199254740993");
    EXPECT_EQ(r.get(0, 3).toStdString(), blob);
    EXPECT_EQ(r.get(0, 4).length(), 0);
    EXPECT_STREQ(r.get(0, 5).text(), "0.1");
    EXPECT_TRUE(c.tableExists(ORVString("v")));
    EXPECT_FALSE(c.tableExists(ORVString("w")));

    // A query with no rows returns no column names either.
    dbi::Result none = c.query(ORVString("SELECT t FROM v WHERE 0"));
    EXPECT_EQ(none.rows.count(), 0);
    EXPECT_EQ(none.names.count(), 0);
  }
  // What the sqlite3 shell sees in the file.
  orvtest::CommandResult r =
      orvtest::run({"sqlite3", path, "SELECT typeof(i), typeof(l), l, hex(b), typeof(n), typeof(d) FROM v"});
  EXPECT_EQ(r.out, "integer|integer|9007199254740993|0001FEFF|null|real\n");
}

TEST(dbiSQLite, ReportsFailuresInsteadOfPassingThem) {
  orvtest::TempDir dir;
  std::string path = makeDatabase(dir, "CREATE TABLE u(a TEXT UNIQUE NOT NULL);");
  dbi::Connection c(sqliteDsn(path));
  dbi::Statement s = c.prepare(ORVString("INSERT INTO u(a) VALUES (?)"));
  s.bindText(ORVString("x"));
  EXPECT_TRUE(s.step());
  // `reset()` keeps the bound "x", so the second step repeats it.
  s.reset();
  EXPECT_THROW(s.step(), ORVException); // the same value again: the UNIQUE constraint
  s.reset();
  // After the reset, binding starts again at the first parameter, so NULL replaces "x" and hits
  // the NOT NULL rule.
  s.bindNull();
  try {
    s.step();
    FAIL() << "NULL accepted";
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.where.text(), "SQLite::step()");
    EXPECT_NE(e.message.toStdString().find("NOT NULL"), std::string::npos) << e.message.text();
  }
  try {
    c.prepare(ORVString("SELEC 1"));
    FAIL() << "prepared";
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.where.text(), "SQLite::prepare()");
  }
  // A value past the statement's parameters is refused rather than dropped.
  dbi::Statement one = c.prepare(ORVString("SELECT ?"));
  one.bindInt(1);
  // The statement has one parameter, so the second bind throws at once, before any step.
  EXPECT_THROW(one.bindInt(2), ORVException);
}

TEST(dbiSQLite, AMissingDatabaseFailsAtOpenAndStaysMissing) {
  orvtest::TempDir dir;
  std::string path = dir.file("lipsa.db");
  try {
    dbi::Connection c(sqliteDsn(path));
    FAIL() << "opened";
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.where.text(), "SQLite::open()");
  }
  struct stat st;
  // `stat` still fails, so the failed open did not create the file.
  EXPECT_NE(stat(path.c_str(), &st), 0);
}
