// The transaction state read from statements: how each spelling of the transaction
// statements is classified, and which sequences leave a transaction open, checked against
// what a real SQLite connection says (sqlite3_get_autocommit) after the same statements.
#include "db/ORVSQLTransactionState.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using Kind = ORVSQLTransactionState::Kind;

const char *kindName(Kind k) {
  switch(k) {
    case Kind::Other:
      return "Other";
    case Kind::Begin:
      return "Begin";
    case Kind::Commit:
      return "Commit";
    case Kind::Rollback:
      return "Rollback";
    case Kind::Savepoint:
      return "Savepoint";
    case Kind::Release:
      return "Release";
    case Kind::RollbackTo:
      return "RollbackTo";
  }
  return "?";
}

} // namespace

TEST(ORVSQLTransactionState, ClassifiesEverySpellingOfTheTransactionStatements) {
  struct Row {
    const char *sql;
    Kind kind;
    const char *name;
  };
  const Row rows[] = {
      {"BEGIN", Kind::Begin, ""},
      {"begin exclusive", Kind::Begin, ""},
      {"  BEGIN IMMEDIATE TRANSACTION;", Kind::Begin, ""},
      {"-- the document\n/* saved */ BEGIN", Kind::Begin, ""}, // comments before the keyword
      {"COMMIT", Kind::Commit, ""},
      {"commit transaction", Kind::Commit, ""},
      {"END", Kind::Commit, ""},
      {"End Transaction", Kind::Commit, ""},
      {"ROLLBACK", Kind::Rollback, ""},
      {"ROLLBACK TRANSACTION", Kind::Rollback, ""},
      {"ROLLBACK TO p", Kind::RollbackTo, "p"},
      {"rollback transaction to savepoint \"Partener\"", Kind::RollbackTo, "partener"},
      {"ROLLBACK TO SAVEPOINT", Kind::RollbackTo, "savepoint"}, // a savepoint named "savepoint"
      {"SAVEPOINT partener", Kind::Savepoint, "partener"},
      {"SAVEPOINT [Delegat x]", Kind::Savepoint, "delegat x"},
      {"SAVEPOINT 'a''b'", Kind::Savepoint, "a'b"},
      {"RELEASE partener", Kind::Release, "partener"},
      {"RELEASE SAVEPOINT PARTENER", Kind::Release, "partener"},
      {"RELEASE `p`;", Kind::Release, "p"},
      {"INSERT INTO t VALUES ('BEGIN')", Kind::Other, ""},
      {"SELECT 'COMMIT'", Kind::Other, ""},
      {"EXPLAIN BEGIN", Kind::Other, ""}, // explaining a statement does not run it
      {"BEGINNING", Kind::Other, ""},     // a keyword is a whole word
      {"UPDATE t SET endx = 1", Kind::Other, ""},
      {"", Kind::Other, ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.sql);
    ORVSQLTransactionState::Statement s = ORVSQLTransactionState::classify(ORVString(r.sql));
    EXPECT_STREQ(kindName(s.kind), kindName(r.kind));
    EXPECT_EQ(s.name, r.name);
  }
}

TEST(ORVSQLTransactionState, FollowsTheTransactionAsSQLiteDoes) {
  // Each row is a sequence of statements that all succeed on SQLite; after each one the
  // state must say what sqlite3_get_autocommit says, and ends() must have foreseen it.
  const std::vector<std::vector<const char *>> rows = {
      {"BEGIN", "INSERT INTO t VALUES (1)", "COMMIT"},
      {"BEGIN EXCLUSIVE", "ROLLBACK"},
      {"BEGIN", "END TRANSACTION"},
      {"SAVEPOINT a", "INSERT INTO t VALUES (1)", "RELEASE a"}, // a savepoint begins and commits
      {"SAVEPOINT a", "SAVEPOINT b", "RELEASE b", "RELEASE SAVEPOINT a"},
      {"SAVEPOINT a", "SAVEPOINT b", "RELEASE a"},                               // releasing the outer one ends it
      {"SAVEPOINT a", "SAVEPOINT A", "RELEASE a", "SELECT 1"},                   // the inner of two equal names
      {"SAVEPOINT a", "ROLLBACK TO a", "INSERT INTO t VALUES (2)", "RELEASE a"}, // rollback to keeps it
      {"SAVEPOINT a", "SAVEPOINT b", "ROLLBACK TO a", "RELEASE a"},
      {"SAVEPOINT a", "ROLLBACK"},
      {"BEGIN", "SAVEPOINT p", "RELEASE p", "INSERT INTO t VALUES (3)",
       "COMMIT"}, // inside BEGIN, RELEASE does not end it
      {"BEGIN", "SAVEPOINT p", "ROLLBACK TO p", "RELEASE p", "COMMIT"},
      {"BEGIN", "SAVEPOINT p", "SAVEPOINT q", "ROLLBACK TRANSACTION"},
  };
  for(const auto& steps : rows) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(a)", nullptr, nullptr, nullptr), SQLITE_OK);
    ORVSQLTransactionState state;
    std::string trace;
    for(const char *sql : steps) {
      trace += std::string(sql) + "; ";
      SCOPED_TRACE(trace);
      ORVSQLTransactionState::Statement s = ORVSQLTransactionState::classify(ORVString(sql));
      bool wasOpen = !sqlite3_get_autocommit(db);
      bool willEnd = state.ends(s);
      ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      state.apply(s);
      bool open = !sqlite3_get_autocommit(db);
      EXPECT_EQ(state.isOpen(), open);
      EXPECT_EQ(willEnd, wasOpen && !open);
    }
    sqlite3_close(db);
  }
}
