// The connection layer's network driver against the loopback stand-in of the network SQL
// server: the fixed credential, bound values of every kind, refused opens, error and
// malformed replies, its time-out, and a closed peer that must not kill the process.
#include "core/ORVException.h"
#include "db/ORVNetTimeouts.h"
#include "db/dbiOrvSQL.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Compared exactly, character for character, with the message the driver throws for every
// malformed reply, so a change to either text breaks the malformed-reply test.
const char *const kProtocol = "Eroare de protocol. Serverul a trimis date ce nu erau aşteptate.\nAm întrerupt "
                              "conexiunea pentru e preveni eventualele probleme.";

/// A stand-in server whose folder holds "t.db" (table v), accepting `credential` for "ion".
class DbiServer {
public:
  // The shell creates t.db before the server starts, so the table already exists when the server
  // opens the folder. An empty `credential` means the driver's current `serverCredential()`, so
  // client and server agree unless a test passes another value.
  explicit DbiServer(const std::vector<std::string>& faults = {}, const std::string& credential = "", int delayMs = 0) {
    orvtest::CommandResult r =
        orvtest::run({"sqlite3", dir.file("t.db")},
                     "CREATE TABLE v(id INTEGER PRIMARY KEY, t TEXT, i INTEGER, l INTEGER, b BLOB, n, d REAL);");
    EXPECT_EQ(r.status, 0) << r.err;
    // Read once, at construction: a later `setServerCredential` does not change a server that is
    // already running.
    std::string cred = credential.empty() ? dbi::serverCredential().toStdString() : credential;
    std::vector<std::string> argv = {"/usr/bin/python3",
                                     orvtest::sourceDir() + "/tests/standins/orvsql_server.py",
                                     "--dir",
                                     dir.path(),
                                     "--user",
                                     "ion",
                                     "--password",
                                     "nefolosită",
                                     "--credential",
                                     cred,
                                     "--lifetime",
                                     "60"};
    // Each fault becomes its own "--fault" pair, so several faults can be combined on one server.
    for(const std::string& f : faults) {
      argv.push_back("--fault");
      argv.push_back(f);
    }
    // Sent only when positive, so a default server replies without waiting.
    if(delayMs > 0) {
      argv.push_back("--delay-ms");
      argv.push_back(std::to_string(delayMs));
    }
    server = std::make_unique<orvtest::StandIn>(argv);
  }
  /// Stops the server and starts a new one on the same port and folder; the old one's
  /// connections die with it.
  void restart() { server->restartOnSamePort(); }
  dbi::DSN dsn(const std::string& name = "t", const std::string& user = "ion") const {
    return dbi::DSN(ORVString("orvsql:dbname=" + name + ";user=" + user +
                              ";host=127.0.0.1;port=" + std::to_string(server->port())));
  }

  // Declared before `server`, so it is built before the constructor body writes t.db into it, and
  // destroyed after the server stops.
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::StandIn> server;

private:
};

/// Expects `f` to throw ORVException with that location and message.
template<typename F> void expectThrow(F f, const char *where, const std::string& message) {
  // An exception of any other type is not caught and fails the test. No exception at all is
  // recorded as a failure.
  try {
    f();
    ADD_FAILURE() << "no exception";
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.where.text(), where);
    EXPECT_EQ(e.message.toStdString(), message);
  }
}

} // namespace

// The values sit at type edges. -2147483647 - 1 is INT_MIN, written this way because 2147483648
// does not fit an int. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it reads back
// exactly only if it travels as a 64-bit integer. The blob contains a zero byte and bytes above
// 0x7f.
TEST(dbiOrvSQL, RoundTripsBoundValues) {
  DbiServer s;
  std::string blob("\x00\x01\xfe\xff", 4);
  {
    dbi::Connection c(s.dsn());
    dbi::Statement ins = c.prepare(ORVString("INSERT INTO v(t, i, l, b, n, d) VALUES (?, ?, ?, ?, ?, ?)"));
    ORVString b;
    b.appendRaw(blob.data(), 4);
    ins.bindText(ORVString("Ştefan cel Mare ţ")).bindInt(-2147483647 - 1).bindInt64(9007199254740993LL);
    ins.bindBlob(b).bindNull().bindDouble(0.1);
    EXPECT_TRUE(ins.step());
    EXPECT_EQ(c.lastInsertId(), 1);
    EXPECT_EQ(ins.lastInsertId(), 1);

    dbi::Result r = c.query(ORVString("SELECT t, i, l, b, n, d FROM v"));
    ASSERT_EQ(r.rows.count(), 1);
    ASSERT_EQ(r.names.count(), 6);
    // This driver reports generated names col0…col5, not the names the SELECT gave its columns.
    EXPECT_STREQ(r.names.at(0).text(), "col0"); // whatever the SELECT named them
    EXPECT_STREQ(r.names.at(5).text(), "col5");
    EXPECT_STREQ(r.get(0, 0).text(), "Ştefan cel Mare ţ");
    EXPECT_STREQ(r.get(0, 1).text(), "-2147483648");
    EXPECT_STREQ(r.get(0, 2).text(), "9007199254740993");
    EXPECT_EQ(r.get(0, 3).toStdString(), blob);
    // NULL reads back as empty text.
    EXPECT_EQ(r.get(0, 4).length(), 0);
    EXPECT_STREQ(r.get(0, 5).text(), "0.1");
    EXPECT_TRUE(c.tableExists(ORVString("v")));
    EXPECT_FALSE(c.tableExists(ORVString("w")));
  }
  // Runs after the connection's scope has ended. The shell checks the storage classes in the file,
  // not just the texts.
  orvtest::CommandResult r = orvtest::run(
      {"sqlite3", s.dir.file("t.db"), "SELECT typeof(i), typeof(l), l, hex(b), typeof(n), typeof(d) FROM v"});
  EXPECT_EQ(r.out, "integer|integer|9007199254740993|0001FEFF|null|real\n");
}

TEST(dbiOrvSQL, RefusedOpensFailAtOnce) {
  DbiServer s;
  expectThrow([&] { dbi::Connection c(s.dsn("lipsa")); }, "OrvantaServer::open()",
              "1:Baza de date \"lipsa\" nu există.");
  expectThrow([&] { dbi::Connection c(s.dsn("t", "altul")); }, "OrvantaServer::open()",
              "Userul sau parola sunt incorecte.");
  // This server was started with a different credential, so it refuses the driver's default one
  // even for a valid user.
  DbiServer other({}, "0123456789abcdef"); // a server agreed on another credential
  expectThrow([&] { dbi::Connection c(other.dsn()); }, "OrvantaServer::open()", "Userul sau parola sunt incorecte.");
  ORVString saved = dbi::serverCredential();
  // A refused value makes `setServerCredential` return false. The 16-character value is accepted,
  // and the next open to the other server then succeeds.
  EXPECT_FALSE(dbi::setServerCredential(ORVString("prea scurt")));
  ASSERT_TRUE(dbi::setServerCredential(ORVString("0123456789abcdef")));
  EXPECT_NO_THROW(dbi::Connection c(other.dsn()));
  // Restored so that later tests, and the servers they start, use the default credential.
  dbi::setServerCredential(saved);
}

TEST(dbiOrvSQL, ThrowsTheServersError) {
  DbiServer s;
  dbi::Connection c(s.dsn());
  // The server's own error text comes through unchanged. The next query shows the connection
  // survives it.
  expectThrow([&] { c.query(ORVString("SELECT * FROM lipsa")); }, "OrvantaServer::query()", "no such table: lipsa");
  EXPECT_STREQ(c.query(ORVString("SELECT 3")).get(0, 0).text(), "3"); // still connected
}

TEST(dbiOrvSQL, RefusesMoreThan255Values) {
  DbiServer s;
  dbi::Connection c(s.dsn());
  dbi::Statement st = c.prepare(ORVString("SELECT 1"));
  // 256 values, one past the limit. The refusal comes at `fetchAll`, and the later query shows the
  // connection is still usable.
  for(int i = 0; i < 256; i++)
    st.bindInt(i);
  try {
    st.fetchAll();
    FAIL() << "sent";
  }
  catch(const ORVException& e) {
    EXPECT_NE(e.message.toStdString().find("255"), std::string::npos);
  }
  EXPECT_STREQ(c.query(ORVString("SELECT 4")).get(0, 0).text(), "4");
}

TEST(dbiOrvSQL, FailsMalformedRepliesAndDoesNotReconnect) {
  const char *faults[] = {"short-body",     "rows-past-body", "cell-past-body",  "negative-cell",
                          "cells-overflow", "huge-length",    "error-past-body", "empty-body"};
  // Every fault gets a fresh server. The first query fails with the protocol message, raised from
  // `readBlock()` for "huge-length" and from the query otherwise. The second query fails in
  // `write()` with "not connected", so the driver has dropped the connection and does not reopen
  // it.
  for(const char *fault : faults) {
    SCOPED_TRACE(fault);
    DbiServer s({fault});
    dbi::Connection c(s.dsn());
    expectThrow([&] { c.query(ORVString("SELECT 1")); },
                fault == std::string("huge-length") ? "readBlock()" : "OrvantaServer::query()", kProtocol);
    expectThrow([&] { c.query(ORVString("SELECT 1")); }, "write()", "not connected");
  }
}

TEST(dbiOrvSQL, TimesOutOnASlowReply) {
  // The server delays its reply by 3000 ms, so the query must give up with "timeout" well inside 2
  // s. The override is reset at the end, since `expectThrow` does not abort the test.
  ORVNetTimeouts::overrideForTests(0, 300);
  DbiServer s({"delay"}, "", 3000);
  dbi::Connection c(s.dsn());
  auto start = std::chrono::steady_clock::now();
  expectThrow([&] { c.query(ORVString("SELECT 1")); }, "select()", "timeout");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ORVNetTimeouts::overrideForTests(0, 0);
}

TEST(dbiOrvSQL, SurvivesWritingToAClosedServer) {
  DbiServer s({"close"});
  dbi::Connection c(s.dsn());
  // The first query succeeds. The pause gives the server time to close its end before the large
  // writes.
  c.query(ORVString("SELECT 1"));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Several megabytes to a peer that has gone: the send fails (EPIPE/ECONNRESET) or the
  // reply never comes; either way an exception, and no SIGPIPE ends the test program.
  std::string sql = "SELECT '" + std::string(4 << 20, 'x') + "'";
  // Three attempts also show that a connection that has already failed keeps throwing rather than
  // crashing.
  for(int i = 0; i < 3; i++)
    EXPECT_THROW(c.query(ORVString(sql)), ORVException);
}

TEST(dbiOrvSQL, ReportsARefusedConnection) {
  // `freePort()` gives a port with nothing listening on it, so the connect is refused. The message
  // carries the system's reason in parentheses.
  dbi::DSN dsn(ORVString("orvsql:dbname=t;host=127.0.0.1;port=" + std::to_string(orvtest::freePort())));
  try {
    dbi::Connection c(dsn);
    FAIL() << "connected";
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.where.text(), "connect()");
    EXPECT_STREQ(e.message.text(), "Serverul a refuzat conexiunea (Connection refused)");
  }
}

TEST(dbiOrvSQL, ALostConnectionFailsEveryLaterCallAndCommitsNothing) {
  DbiServer s;
  orvtest::run({"sqlite3", s.dir.file("t.db")}, "INSERT INTO v(t) VALUES ('înainte');");
  dbi::Connection c(s.dsn());
  c.prepare(ORVString("BEGIN")).step();
  dbi::Statement ins = c.prepare(ORVString("INSERT INTO v(t) VALUES (?)"));
  ins.bindText(ORVString("unu")).step();
  // The restart kills the connection while the transaction holding "unu" is still uncommitted.
  s.restart();
  // The driver never reconnects: the rest of the transaction and its COMMIT are errors of
  // their own calls, and none of them runs on the new server.
  ins.reset();
  EXPECT_THROW(ins.bindText(ORVString("doi")).step(), ORVException);
  EXPECT_THROW(c.query(ORVString("SELECT COUNT(*) FROM v")), ORVException);
  EXPECT_THROW(c.prepare(ORVString("INSERT INTO v(t) VALUES ('trei')")).step(), ORVException);
  EXPECT_THROW(c.prepare(ORVString("COMMIT")).step(), ORVException);
  orvtest::CommandResult r = orvtest::run({"sqlite3", s.dir.file("t.db"), "SELECT t FROM v ORDER BY id"});
  // Only the row the shell wrote before is in the file: "unu" was never committed, and neither was
  // "trei".
  EXPECT_EQ(r.out, "înainte\n");
  // A new connection (the worker's next run) works.
  dbi::Connection again(s.dsn());
  // The count of 1 means the fresh connection sees only "înainte".
  EXPECT_STREQ(again.query(ORVString("SELECT COUNT(*) FROM v")).get(0, 0).text(), "1");
}
