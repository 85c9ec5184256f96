#pragma once
// Shared by the parameter-dialog tests: a temporary application database made through
// ORVDatabase (every table and seed row), opened as g_database with a short busy wait, and
// the sqlite3 shell to look at it from another process.

#include "models/ORVDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace orvtest {

/// A new application database file, opened as g_database for the test's length.
class AppDatabase {
public:
  /// Creates the file with every table; statements wait at most `busyMs` for another's lock.
  explicit AppDatabase(int busyMs = 300) {
    ORVSQLDatabase::setBusyTimeout(busyMs);
    open();
    m_db.createTables();
  }
  ~AppDatabase() {
    g_database = nullptr;
    m_db.close();
    ORVSQLDatabase::setBusyTimeout(0);
  }
  AppDatabase(const AppDatabase&) = delete;
  AppDatabase& operator=(const AppDatabase&) = delete;

  /// Closes and opens the file again, as a restart of the program does.
  void reopen() {
    m_db.close();
    open();
  }
  /// The database file.
  const std::string& path() const { return m_path; }
  /// Runs `sql` in the sqlite3 shell on the file; its output without the last newline.
  std::string shell(const std::string& sql) const {
    CommandResult r = run({"sqlite3", m_path, sql});
    EXPECT_EQ(r.status, 0) << sql << "\n" << r.err;
    std::string out = r.out;
    if(!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

private:
  void open() {
    m_db.ORVSQLDatabase::open(ORVString(m_path.c_str()));
    g_database = &m_db;
  }

  TempDir m_dir;
  std::string m_path = m_dir.file("orvanta.db");
  ORVDatabase m_db{ORVSQLDatabase::SQLite};
};

} // namespace orvtest
