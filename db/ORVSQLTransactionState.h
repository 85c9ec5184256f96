#pragma once
// Whether a connection is inside a transaction, as far as the statements run on it tell.
// The network engine needs this to know when a lost connection took a transaction with it:
// the server rolls back whatever was open on a connection that dies, so the rest of that
// transaction must fail instead of running on a new connection in autocommit mode.

#include "core/ORVString.h"

#include <string>
#include <vector>

/// Follows BEGIN, COMMIT/END, ROLLBACK, SAVEPOINT, RELEASE and ROLLBACK TO in SQLite's
/// meaning (a SAVEPOINT outside a transaction begins one, and releasing that outermost
/// savepoint commits it). Fed only with statements the server ran successfully.
class ORVSQLTransactionState {
public:
  /// What a statement does to the transaction state.
  enum class Kind { Other, Begin, Commit, Rollback, Savepoint, Release, RollbackTo };

  /// A classified statement: its kind and, for the savepoint kinds, the savepoint's name
  /// with ASCII letters folded to lower case (SQLite compares these names so).
  struct Statement {
    Kind kind = Kind::Other;
    std::string name;
  };

  /// The transaction kind of the first statement of `sql`; leading blanks and comments skipped.
  static Statement classify(const ORVString& sql);

  /// Whether a transaction is open.
  bool isOpen() const { return m_open; }
  /// Whether `s`, run now, would end the open transaction (COMMIT, END, ROLLBACK, or the
  /// RELEASE of the savepoint that began it).
  bool ends(const Statement& s) const;
  /// Takes note of a statement that the server ran successfully.
  void apply(const Statement& s);
  /// No transaction open (the connection that held one is gone, or it ended).
  void reset();

private:
  int lastIndexOf(const std::string& name) const;

  bool m_open = false;                   // a transaction is open
  bool m_beganWithSavepoint = false;     // it was begun by SAVEPOINT, not BEGIN
  std::vector<std::string> m_savepoints; // open savepoints, outermost first
};
