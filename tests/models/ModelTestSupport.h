#pragma once
// Shared by the table-model tests and benchmarks: a fresh database file opened as
// g_database, and the sqlite3 shell to look at what the models stored.

#include "db/ORVSQLDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace orvtest {

/// A new SQLite file opened as g_database for the test's length.
class ModelDatabase {
public:
  ModelDatabase() {
    m_db.open(m_path.c_str());
    g_database = &m_db;
  }
  ~ModelDatabase() {
    g_database = nullptr;
    m_db.close();
  }
  ModelDatabase(const ModelDatabase&) = delete;
  ModelDatabase& operator=(const ModelDatabase&) = delete;

  /// The database file.
  const std::string& path() const { return m_path; }
  /// The folder that holds it.
  const TempDir& dir() const { return m_dir; }
  /// The open database.
  ORVSQLDatabase& db() { return m_db; }

  /// Runs `sql` in the sqlite3 shell on the file; its output without the last newline.
  std::string shell(const std::string& sql) const {
    CommandResult r = run({"sqlite3", m_path, sql});
    EXPECT_EQ(r.status, 0) << sql << "\n" << r.err;
    std::string out = r.out;
    if(!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  /// The output lines of shell().
  std::vector<std::string> lines(const std::string& sql) const {
    std::string out = shell(sql);
    std::vector<std::string> result;
    size_t start = 0;
    while(!out.empty() && start <= out.size()) {
      size_t end = out.find('\n', start);
      if(end == std::string::npos) end = out.size();
      result.push_back(out.substr(start, end - start));
      start = end + 1;
    }
    return result;
  }

private:
  TempDir m_dir;
  std::string m_path = m_dir.file("orvanta.db");
  ORVSQLDatabase m_db{ORVSQLDatabase::SQLite};
};

/// Another process (python3's sqlite3 module) holding BEGIN EXCLUSIVE on a database
/// file for `seconds`; the constructor returns once the lock is held.
class ExclusiveLock {
public:
  ExclusiveLock(const std::string& path, double seconds) {
    static const char kScript[] = "import sqlite3, sys, time\n"
                                  "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                  "c.execute('BEGIN EXCLUSIVE')\n"
                                  "print('LOCKED', flush=True)\n"
                                  "time.sleep(float(sys.argv[2]))\n"
                                  "c.execute('ROLLBACK')\n";
    int fds[2];
    if(pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string wait = std::to_string(seconds);
    const char *argv[] = {"/usr/bin/python3", "-c", kScript, path.c_str(), wait.c_str(), nullptr};
    if(posix_spawn(&m_pid, argv[0], &actions, nullptr, const_cast<char **>(argv), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string line;
    char c;
    while(read(fds[0], &c, 1) == 1 && c != '\n')
      line += c;
    close(fds[0]);
    m_locked = line == "LOCKED";
  }
  ~ExclusiveLock() { release(); }
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;

  /// Whether the other process holds the lock (it did when the constructor returned).
  bool locked() const { return m_locked; }
  /// Waits for the other process to end (it rolls back after its time).
  void release() {
    if(m_pid <= 0) return;
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
  }

private:
  pid_t m_pid = -1;
  bool m_locked = false;
};

} // namespace orvtest
