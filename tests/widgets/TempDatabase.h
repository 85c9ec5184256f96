#pragma once
// A brand-new SQLite database made through ORVDatabase (folder, file and the whole schema)
// and opened as g_database for a widget test's length; sqlite3 shell access to its file.

#include "models/ORVDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvtest {

/// The application's database in a temporary folder, open as g_database until destroyed.
class TempDatabase {
public:
  TempDatabase() {
    g_databaseDir = ORVString(m_dir.path().c_str());
    g_databaseName.clear();
    g_serverHost.clear();
    m_db = std::make_unique<ORVDatabase>();
    g_database = m_db.get();
    m_db->open(false);
  }
  ~TempDatabase() {
    g_database = nullptr;
    m_db.reset();
    g_databaseDir.clear();
  }
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;

  /// The open database.
  ORVDatabase& db() { return *m_db; }
  /// Runs `sql` in the sqlite3 shell on the database file; its output.
  std::string shell(const std::string& sql) const {
    CommandResult r = run({"sqlite3", ORVDatabase::databaseFile().toStdString(), sql});
    EXPECT_EQ(r.status, 0) << sql << "\n" << r.err;
    return r.out;
  }

private:
  TempDir m_dir;
  std::unique_ptr<ORVDatabase> m_db;
};

} // namespace orvtest
