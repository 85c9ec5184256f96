// The SQL handle on the SQLite engine: engine numbers, the closed-database guard, the
// first-statement-only rule, bound look-ups that stay data, the connection settings
// (foreign keys, busy wait, page cache and file map) and failures reported with the engine's text.
#include "db/ORVSQLDatabase.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLRecordset.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

using orvtest::ModelDatabase;

namespace {

// Copies exactly length() bytes starting at text(), so the result does not rely on a terminating
// zero and keeps any embedded zero bytes.
std::string str(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

// Runs `op` and returns the exception's "where: message", or "" when nothing was thrown.
std::string failure(const std::function<void()>& op) {
  // Only ORVException_old is caught here. Any other exception type leaves the helper, which is why
  // the transaction test checks std::runtime_error with EXPECT_THROW instead.
  try {
    op();
  }
  catch(const ORVException_old& e) {
    return str(e.where) + ": " + str(e.message);
  }
  // The empty result stands for success, which the row tables below use to mean "accepted" or "no
  // error".
  return "";
}

// Each test gets a new ModelDatabase holding table t with four rows. Ids 1 to 4 follow the insert
// order because id is an INTEGER PRIMARY KEY on an empty table. The doubled quote stores O'Brien,
// and 'B%' holds a literal percent sign for the printf look-up test.
class ORVSQLDatabaseFile : public ::testing::Test {
protected:
  void SetUp() override {
    f.db().exec("CREATE TABLE t (id INTEGER PRIMARY KEY, serie TEXT, nr INTEGER, val DECIMAL(8,2))");
    f.db().exec(
        "INSERT INTO t (serie, nr, val) VALUES ('A', 1, 2.5), ('A', 2, 7), ('B%', 3, 0.5), ('O''Brien', 4, -1)");
  }
  ModelDatabase f;
};

} // namespace

// Codes 1 and 2 construct without error. Codes 0, 3 and 4 name engines built without support. Any
// other value, including a negative one, is reported as an invalid type carrying its number.
TEST(ORVSQLDatabase, RefusesTheEnginesThatAreNotBuilt) {
  struct Row {
    int engine;
    const char *message; // empty: accepted
  } rows[] = {
      {0, "ORVSQLDatabase(): MySQL support is disabled"},
      {1, ""},
      {2, ""},
      {3, "ORVSQLDatabase(): PostgreSQL suport is disabled"},
      {4, "ORVSQLDatabase(): FreeTDS suport is disabled"},
      {5, "ORVSQLDatabase(): Invalid database engine, type 5"},
      {-1, "ORVSQLDatabase(): Invalid database engine, type -1"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.engine);
    EXPECT_EQ(failure([&] { ORVSQLDatabase db(r.engine); }), r.message);
  }
}

// The handle is constructed but never opened. Every operation must throw with its own "where" text
// and the same message. execf reports as exec() and lookupInt as lookup(), so each variant carries
// the name of the method it shares.
TEST(ORVSQLDatabase, EveryOperationOfAClosedDatabaseThrows) {
  ORVSQLDatabase db(ORVSQLDatabase::SQLite);
  ORVString out;
  int n = 0;
  struct Row {
    const char *where;
    std::function<void()> op;
  } rows[] = {
      {"ORVSQLDatabase::exec()", [&] { db.exec("SELECT 1"); }},
      {"ORVSQLDatabase::exec()", [&] { db.execf("SELECT %d", 1); }},
      {"ORVSQLDatabase::execWithBinds()", [&] { db.execWithBinds("SELECT 1", ORVSQLBinds()); }},
      {"ORVSQLDatabase::lookup()", [&] { db.lookup(out, "t", "id", "1"); }},
      {"ORVSQLDatabase::lookup()", [&] { db.lookupInt(n, "t", "id", "1"); }},
      {"ORVSQLDatabase::count()", [&] { db.count("t", "1"); }},
      {"ORVSQLDatabase::existsTable()", [&] { db.existsTable("t"); }},
      {"ORVSQLDatabase::getLastRowID()", [&] { db.getLastRowID("t"); }},
      {"ORVSQLDatabase::affectedRows()", [&] { db.affectedRows(); }},
      {"ORVSQLDatabase::execFunc()", [&] { db.execFunc(out, "lower", "A"); }},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.where);
    EXPECT_EQ(failure(r.op), std::string(r.where) + ": Database is not opened");
  }
  // None of the refused calls opens anything: the object stays closed with a null handle.
  EXPECT_FALSE(db.isOpen());
  EXPECT_EQ(db.handle(), nullptr);
}

// The folder "missing" does not exist, so SQLite cannot create the file. The message puts SQLite's
// text in parentheses, then the path, then the system's reason.
TEST(ORVSQLDatabase, OpenFailureNamesThePathAndTheSystemReason) {
  orvtest::TempDir dir;
  ORVSQLDatabase db(ORVSQLDatabase::SQLite);
  std::string path = dir.file("missing/orvanta.db");
  std::string text = failure([&] { db.open(path.c_str()); });
  EXPECT_EQ(text, "ORVSQLDatabase::open(): Fişierul bazei de date nu poate fi deschis. (unable to open database "
                  "file)\nFişier: " +
                      path + "\nMotiv: Fişierul sau folderul nu există (No such file or directory)");
  EXPECT_FALSE(db.isOpen());
}

TEST(ORVSQLDatabase, EngineFailuresReadInRomanianWithSQLitesTextAfter) {
  orvtest::TempDir dir;
  struct Row {
    const char *zCase;
    std::string content;  // the file's bytes before it is opened; empty: a new database
    const char *zSql;     // the failing statement, run after "CREATE TABLE t (x NOT NULL UNIQUE)"
    const char *zMessage; // what follows "ORVSQLDatabase::exec(): "
  };
  const Row rows[] = {
      {"random bytes", std::string(4096, '\x5a'), "SELECT count(*) FROM sqlite_master",
       "Fişierul nu este o bază de date. (file is not a database)"},
      {"missing value", "", "INSERT INTO t VALUES (NULL)",
       "Lipseşte o valoare obligatorie; modificarea nu a fost făcută. (NOT NULL constraint failed: t.x)"},
      {"second equal value", "", "INSERT INTO t VALUES (1)",
       "Există deja o înregistrare cu aceleaşi date unice; modificarea nu a fost făcută. (UNIQUE constraint failed: "
       "t.x)"},
      // A fault of the program's own SQL keeps SQLite's text alone.
      {"unknown table", "", "SELECT * FROM lipsa", "no such table: lipsa"},
  };
  int n = 0;
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    // Each row gets its own file (db1.db, db2.db, …), so a failure or a table from one row cannot
    // affect the next.
    std::string path = dir.file("db" + std::to_string(++n) + ".db");
    if(!r.content.empty()) orvtest::writeFile(path, r.content);
    ORVSQLDatabase db(ORVSQLDatabase::SQLite);
    // open() succeeds even on the file filled with one repeated byte. SQLite reads the header only
    // at the first statement, so the error comes from exec().
    db.open(path.c_str());
    if(r.content.empty()) {
      // NOT NULL makes the NULL insert fail, and the UNIQUE column with the value 1 already stored
      // makes a second 1 fail.
      db.exec("CREATE TABLE t (x NOT NULL UNIQUE)");
      db.exec("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(failure([&] { db.exec(r.zSql); }), std::string("ORVSQLDatabase::exec(): ") + r.zMessage);
  }
}

TEST(ORVSQLDatabase, AFullDiskIsToldInRomanian) {
  orvtest::TempDir dir;
  ORVSQLDatabase db(ORVSQLDatabase::SQLite);
  db.open(dir.file("plin.db").c_str());
  db.exec("CREATE TABLE t (x TEXT)");
  db.exec("INSERT INTO t VALUES ('a')");
  std::string text;
  {
    // The file may not grow past its size: SQLite's next page cannot be written.
    orvtest::FileSizeLimit limit(std::filesystem::file_size(dir.file("plin.db")));
    text = failure([&] { db.exec("INSERT INTO t VALUES (zeroblob(100000))"); });
  }
  // Depending on where SQLite meets the size cap, it reports either a full disk or an I/O error,
  // so either prefix is accepted. The stream output shows the actual text on failure.
  EXPECT_TRUE(text.rfind("ORVSQLDatabase::exec(): Discul este plin; modificarea nu a fost făcută. (", 0) == 0 ||
              text.rfind("ORVSQLDatabase::exec(): Fişierul bazei de date nu a putut fi citit sau scris. (", 0) == 0)
      << text;
  // Once the limit's scope has ended, the same connection accepts writes again, so the earlier
  // failure left no transaction open.
  EXPECT_EQ(failure([&] { db.exec("INSERT INTO t VALUES ('b')"); }), "");
}

TEST_F(ORVSQLDatabaseFile, EachConnectionEnforcesForeignKeysAndWaitsForLocks) {
  ORVSQLDatabase& db = f.db();
  // Calls SQL abs() with a printf-formatted argument: -3 goes in and 3 comes back as an int.
  EXPECT_EQ(db.execFuncInt("abs", "%d", -3), 3);
  ORVString value;
  db.lookup(value, "pragma_foreign_keys", "foreign_keys", "1");
  EXPECT_EQ(str(value), "1");
  db.lookup(value, "pragma_busy_timeout", "timeout", "1");
  EXPECT_EQ(str(value), std::to_string(ORVSQLDatabase::busyTimeout()));
  db.exec("CREATE TABLE child (id INTEGER PRIMARY KEY, t_id INTEGER REFERENCES t(id))");
  EXPECT_EQ(failure([&] { db.exec("INSERT INTO child (t_id) VALUES (999)"); }),
            "ORVSQLDatabase::exec(): Înregistrarea este legată de alte date din baza de date; modificarea nu a fost "
            "făcută. (FOREIGN KEY constraint failed)");
  // Row id 1 exists in t, so the reference holds and exactly one row changes.
  EXPECT_EQ(db.exec("INSERT INTO child (t_id) VALUES (1)"), 1);
}

// A long list is read through a 64 MiB page cache and a map of the file, not SQLite's
// default 2 MB cache; the connection says so itself.
TEST_F(ORVSQLDatabaseFile, EachConnectionReadsThroughALargePageCacheAndAMapOfTheFile) {
  ORVSQLDatabase& db = f.db();
  auto pragma = [&](const char *name) {
    ORVSQLRecordset rs(db);
    rs.execf("PRAGMA %s", name);
    return rs.next() ? std::string(rs.get(0)) : std::string("(no row)");
  };
  // A negative cache_size counts KiB, so -65536 is 64 MiB. 1073741824 bytes is a 1 GiB map.
  EXPECT_EQ(pragma("cache_size"), "-65536");
  EXPECT_EQ(pragma("mmap_size"), "1073741824");
  // Also after a reopen, and still a plain file that the sqlite3 shell reads.
  db.open(f.path().c_str());
  EXPECT_EQ(pragma("cache_size"), "-65536");
  EXPECT_EQ(pragma("mmap_size"), "1073741824");
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM t"), "4");
}

TEST_F(ORVSQLDatabaseFile, ExecReturnsChangedRowsAndRunsOnlyTheFirstStatement) {
  ORVSQLDatabase& db = f.db();
  // exec returns the changed-row count. Two rows have serie 'A', giving 2, and no row has id 999,
  // giving 0.
  EXPECT_EQ(db.exec("UPDATE t SET nr = nr + 10 WHERE serie = 'A'"), 2);
  EXPECT_EQ(db.exec("UPDATE t SET nr = 0 WHERE id = 999"), 0);
  // Only the first statement runs: one row is deleted, and the shell still counts 3.
  EXPECT_EQ(db.exec("DELETE FROM t WHERE id = 1; DELETE FROM t"), 1);
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM t"), "3");
  EXPECT_EQ(db.execf("INSERT INTO t (serie) VALUES ('%s')", "C"), 1);
  // The largest id was 4, so the new row gets 5. affectedRows reports the last statement, this
  // single insert.
  EXPECT_EQ(db.getLastRowID("t"), 5);
  EXPECT_EQ(db.affectedRows(), 1);
  EXPECT_EQ(failure([&] { db.exec("SELEC nothing"); }), "ORVSQLDatabase::exec(): near \"SELEC\": syntax error");
}

TEST_F(ORVSQLDatabaseFile, TransactionCommitsOrRollsBackAndLeavesNoneOpen) {
  ORVSQLDatabase& db = f.db();
  // transaction commits when the body returns normally.
  db.transaction([&] { db.exec("UPDATE t SET nr = 100 WHERE id = 1"); });
  EXPECT_EQ(f.shell("SELECT nr FROM t WHERE id = 1"), "100");
  // A failing statement, and an error of another kind, both undo what came before them.
  EXPECT_THROW(db.transaction([&] {
    db.exec("UPDATE t SET nr = 200 WHERE id = 1");
    db.exec("INSERT INTO missing VALUES (1)");
  }),
               ORVException_old);
  // The second argument replaces the statement that opens the transaction. The body's own
  // exception type, not ORVException_old, is passed on after the rollback.
  EXPECT_THROW(db.transaction(
                   [&] {
                     db.exec("DELETE FROM t");
                     throw std::runtime_error("stop");
                   },
                   "BEGIN EXCLUSIVE"),
               std::runtime_error);
  // "4|100" shows that both the update to 200 and the DELETE were undone, while the first commit
  // kept 100.
  EXPECT_EQ(f.shell("SELECT COUNT(*), MAX(nr) FROM t"), "4|100");
  // No transaction is left open: another one can begin at once.
  db.transaction([&] { db.exec("UPDATE t SET nr = 5 WHERE id = 1"); });
  EXPECT_EQ(f.shell("SELECT nr FROM t WHERE id = 1"), "5");
}

TEST_F(ORVSQLDatabaseFile, BoundValuesStayDataEvenWhenTheyLookLikeSql) {
  ORVSQLDatabase& db = f.db();
  ORVSQLBinds binds;
  binds.add(ORVSQLBind("O'Brien"));
  ORVString out;
  // The bound text is compared as a value, so the quote inside O'Brien needs no escaping and row 4
  // is found.
  EXPECT_TRUE(db.lookup(out, "t", "nr", "serie = ?", binds));
  EXPECT_EQ(str(out), "4");

  ORVSQLBinds attack;
  attack.add(ORVSQLBind("x' OR '1'='1"));
  // The whole quoted text is compared against serie literally. No row matches, lookup returns
  // false and out is emptied.
  EXPECT_FALSE(db.lookup(out, "t", "nr", "serie = ?", attack));
  EXPECT_EQ(out.length(), 0);
  EXPECT_EQ(db.count("t", "serie = ?", attack), 0);
  EXPECT_FALSE(db.existsTable("t' OR '1'='1"));
  EXPECT_TRUE(db.existsTable("t"));
  EXPECT_FALSE(db.existsTable("missing"));

  ORVSQLBinds a;
  a.add(ORVSQLBind("A"));
  // 'A' matches ids 1 and 2. "nr > 1" matches nr 2, 3 and 4. "nr > 2" matches nr 3 and 4.
  EXPECT_EQ(db.count("t", "serie = ?", a), 2);
  EXPECT_EQ(db.count("t", "nr > 1"), 3);
  EXPECT_EQ(db.countf("t", "nr > %d", 2), 2);

  int64_t big = -1;
  ORVSQLBinds idBind;
  idBind.add(ORVSQLBind(static_cast<int32_t>(2)));
  // Row id 2 has nr 2, so the product is 2 × 5000000000 = 10000000000. That is beyond 32 bits, so
  // it is read with lookupInt64.
  EXPECT_TRUE(db.lookupInt64(big, "t", "nr * 5000000000", "id = ?", idBind));
  EXPECT_EQ(big, 10000000000);
  double val = -1;
  EXPECT_TRUE(db.lookupDouble(val, "t", "val", "id = ?", idBind));
  // Row 2's val was inserted as 7 and reads back as 7.0.
  EXPECT_EQ(val, 7.0);
}

TEST_F(ORVSQLDatabaseFile, PrintfLookupsKeepAPercentSignOfTheirArguments) {
  ORVSQLDatabase& db = f.db();
  int nr = -1;
  // The argument "B%" is inserted as it is and not read again as a format, so it matches row 3
  // exactly.
  EXPECT_TRUE(db.lookupInt(nr, "t", "nr", "serie = '%s'", "B%"));
  EXPECT_EQ(nr, 3);
  EXPECT_FALSE(db.lookupInt(nr, "t", "nr", "serie = '%s'", "Z"));
  // When no row matches, the output is reset: nr to 0, and below, out from "old" to empty.
  EXPECT_EQ(nr, 0);
  ORVString out = "old";
  EXPECT_FALSE(db.lookup(out, "t", "serie", "id = %d", 42));
  EXPECT_EQ(out.length(), 0);
  // A failing look-up throws with the method's name followed by SQLite's text alone.
  EXPECT_EQ(failure([&] { db.lookup(out, "nope", "x", "1"); }), "ORVSQLDatabase::lookup(): no such table: nope");
  EXPECT_EQ(failure([&] { db.count("nope", "1"); }), "ORVSQLDatabase::count(): no such table: nope");
}

TEST_F(ORVSQLDatabaseFile, AWriterWaitsForAnotherProcessesLockAndThenSucceeds) {
  // The file lock is taken first. The update waits on it instead of failing, and the elapsed time
  // shows the wait of at least 200 ms.
  orvtest::ExclusiveLock lock(f.path(), 0.4);
  ASSERT_TRUE(lock.locked());
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(f.db().exec("UPDATE t SET nr = 50 WHERE id = 1"), 1);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_EQ(f.shell("SELECT nr FROM t WHERE id = 1"), "50");
}

TEST_F(ORVSQLDatabaseFile, AWriterGivesUpAfterTheBusyTimeoutAndChangesNothing) {
  // setBusyTimeout affects connections opened after it, so db is opened while 150 is in force.
  ORVSQLDatabase::setBusyTimeout(150);
  ORVSQLDatabase db(ORVSQLDatabase::SQLite);
  db.open(f.path().c_str());
  // db keeps the 150 ms it was opened with. Only later connections get kBusyTimeoutMs.
  ORVSQLDatabase::setBusyTimeout(0); // back to the default for the next connection
  EXPECT_EQ(ORVSQLDatabase::busyTimeout(), ORVSQLDatabase::kBusyTimeoutMs);
  {
    orvtest::ExclusiveLock lock(f.path(), 1);
    ASSERT_TRUE(lock.locked());
    auto start = std::chrono::steady_clock::now();
    std::string text = failure([&] { db.exec("UPDATE t SET nr = 50 WHERE id = 1"); });
    // The failure must come after roughly the 150 ms wait, well before the lock's release.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(text, "ORVSQLDatabase::exec(): Baza de date este blocată de alt program; modificarea nu a fost făcută. "
                    "Încercați din nou. (database is locked)");
  }
  // The refused update left row 1 with its original nr of 1.
  EXPECT_EQ(f.shell("SELECT nr FROM t WHERE id = 1"), "1");
}
