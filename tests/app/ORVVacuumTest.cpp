// Defragmentation: the size line's units and the VACUUM of a local file, checked with the
// sqlite3 shell; a server database is refused.
#include "app/ORVVacuum.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

// The KB figure is the byte count divided by 1024 and truncated. MB is used only from 1025 × 1024
// bytes on, and it is also truncated. For example, 1049599 / 1024 = 1024.99 gives 1024 KB, 1049600
// / 1048576 = 1.0009 gives 1 MB, and 5000000 / 1048576 = 4.77 gives 4 MB.
TEST(ORVVacuum, SizeLineUsesKilobytesThenMegabytes) {
  struct Row {
    int64_t size;
    const char *amount;
  };
  const Row rows[] = {
      {0, "0 octeţi (0 KB)"}, // a file that cannot be examined
      {1000, "1000 octeţi (0 KB)"},
      {1048576, "1048576 octeţi (1024 KB)"},
      {1049599, "1049599 octeţi (1024 KB)"}, // the last size still in KB
      {1049600, "1049600 octeţi (1 MB)"},
      {5000000, "5000000 octeţi (4 MB)"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.size);
    EXPECT_EQ(std::string(vacuumSizeText("/d/orvanta.db", r.size).text()),
              std::string("Dimensiune actuală bază de date: ") + r.amount + "\nBaza de date: /d/orvanta.db");
  }
  // A path that cannot be examined reports size 0, the same size the first row formats.
  EXPECT_EQ(databaseFileSize("/nu/exista/orvanta.db"), 0);
}

TEST(ORVVacuum, ShrinksALocalFileAndKeepsItsRows) {
  orvtest::TempDir dir;
  std::string path = dir.file("orvanta.db");
  ORVSQLDatabase db(ORVSQLDatabase::SQLite);
  db.open(path.c_str());
  db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
  // One explicit transaction groups all 4000 inserts into a single commit.
  db.exec("BEGIN");
  for(int i = 0; i < 4000; i++)
    db.execf("INSERT INTO t (v) VALUES (printf('%%0500d', %d))", i);
  db.exec("COMMIT");
  db.exec("DELETE FROM t WHERE id > 10");
  int64_t before = databaseFileSize(path.c_str());

  vacuumDatabase(db);
  int64_t after = databaseFileSize(path.c_str());
  EXPECT_LT(after, before / 10);
  // The connection is closed so the sqlite3 shell reads the finished file.
  db.close();

  orvtest::CommandResult check =
      orvtest::run({"sqlite3", path, "PRAGMA integrity_check; SELECT COUNT(*) FROM t; PRAGMA freelist_count;"});
  // The shell should print "ok" for the integrity check, 10 for the surviving rows and 0 free-list
  // pages.
  EXPECT_EQ(check.out, "ok\n10\n0\n") << check.err;
}

TEST(ORVVacuum, RefusesAServerOrAClosedDatabase) {
  // A server-type handle is refused, and so is a local handle that was never opened.
  ORVSQLDatabase server(ORVSQLDatabase::OrvSQL);
  EXPECT_THROW(vacuumDatabase(server), ORVException_old);
  ORVSQLDatabase closed(ORVSQLDatabase::SQLite);
  EXPECT_THROW(vacuumDatabase(closed), ORVException_old);
}
