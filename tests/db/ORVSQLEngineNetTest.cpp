// The network engine against the loopback stand-in of the network SQL server (a Python
// server over real SQLite files that checks the MD5 login proof with hashlib): login and
// creation, the exact bytes of a statement, every bind kind, reconnects after the server
// closes or misbehaves, one-byte replies, time-outs and malformed replies.
#include "db/ORVSQLEngineNet.h"

#include "core/ORVException_old.h"
#include "db/ORVNetTimeouts.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLEngine.h"
#include "db/ORVSQLRecordset.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

const char *const kUser = "ion";
const char *const kPassword = "parolă secretă";
const char *const kClosed = "Serverul a întrerupt conexiunea.";
const char *const kProtocol = "Eroare de protocol. Serverul a trimis date ce nu erau aşteptate.\nAm întrerupt "
                              "conexiunea pentru e preveni eventualele probleme.";

/// A stand-in server over a fresh folder, with the given fault modes.
class NetServer {
public:
  /// With `log`, the server echoes what it receives (read back by frames()).
  explicit NetServer(const std::vector<std::string>& faults = {}, int delayMs = 0, bool log = false) {
    std::vector<std::string> argv = {"/usr/bin/python3",
                                     orvtest::sourceDir() + "/tests/standins/orvsql_server.py",
                                     "--dir",
                                     dir.path(),
                                     "--user",
                                     kUser,
                                     "--password",
                                     kPassword,
                                     "--lifetime",
                                     "60"};
    if(log) argv.push_back("--log");
    for(const std::string& f : faults) {
      argv.push_back("--fault");
      argv.push_back(f);
    }
    if(delayMs > 0) {
      argv.push_back("--delay-ms");
      argv.push_back(std::to_string(delayMs));
    }
    server = std::make_unique<orvtest::StandIn>(argv);
  }
  /// Stops the server and starts a new one on the same port and folder: every connection
  /// of the old one dies, and with it whatever transaction it had open.
  void restart() { server->restartOnSamePort(); }
  /// What the sqlite3 shell reads from the server's file "name.db".
  std::string shell(const std::string& name, const std::string& sql) {
    orvtest::CommandResult r = orvtest::run({"sqlite3", dir.file(name + ".db"), sql});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  /// "name[#mode]@127.0.0.1:port".
  ORVString connection(const std::string& name, const std::string& mode = "") const {
    std::string s = name + (mode.empty() ? "" : "#" + mode) + "@127.0.0.1:" + std::to_string(server->port());
    return ORVString(s);
  }
  /// The frames the server received (hex of length word and body), in order.
  std::vector<std::string> frames() {
    std::vector<std::string> out;
    std::string text = server->output();
    size_t pos = 0;
    while((pos = text.find("FRAME ", pos)) != std::string::npos) {
      size_t eol = text.find('\n', pos);
      out.push_back(text.substr(pos + 6, eol - pos - 6));
      pos = eol;
    }
    return out;
  }

  orvtest::TempDir dir;
  std::unique_ptr<orvtest::StandIn> server;
};

/// Opens the engine on a new database "t" (created on request).
void openCreated(ORVSQLEngineNet& engine, NetServer& s) {
  ORVString error;
  ASSERT_TRUE(engine.open(error, s.connection("t", "C"), ORVString(kUser), ORVString(kPassword))) << error.text();
}

/// Runs a statement, expecting success.
ORVSQLResult run(ORVSQLEngineNet& engine, const char *sql, const ORVSQLBinds& binds = ORVSQLBinds()) {
  ORVString error;
  ORVSQLResult result;
  EXPECT_TRUE(engine.query(error, ORVString(sql), binds, result)) << sql << ": " << error.text();
  return result;
}

/// Runs a statement, expecting failure; returns the error text.
std::string fails(ORVSQLEngineNet& engine, const char *sql) {
  ORVString error;
  ORVSQLResult result;
  EXPECT_FALSE(engine.query(error, ORVString(sql), ORVSQLBinds(), result)) << sql;
  EXPECT_EQ(result.rows(), 0);
  return error.toStdString();
}

std::string cell(const ORVSQLResult& r, int row, int column) {
  return std::string(r.cell(row, column), static_cast<size_t>(r.cellLength(row, column)));
}

/// Shortens the engine's waits for one test.
struct ShortWaits {
  explicit ShortWaits(int ms) { ORVNetTimeouts::overrideForTests(ms, ms); }
  ~ShortWaits() { ORVNetTimeouts::overrideForTests(0, 0); }
};

} // namespace

TEST(ORVSQLEngineNet, SplitsConnectionTexts) {
  struct Row {
    const char *text, *database, *host;
    char mode;
    int port;
  };
  const Row rows[] = {
      {"acte@server", "acte", "server", 'O', 4000}, // no port: the default
      {"acte#C@10.0.0.2:4100", "acte", "10.0.0.2", 'C', 4100},
      {"acte#Creare@h:abc", "acte", "h", 'C', 4000}, // only the first mode letter; a bad port
      {"acte#@h:", "acte", "h", 'O', 4000},          // empty mode and empty port
      {"a@b@c:5", "a", "b@c", 'O', 5},               // split at the first "@"
      {"a@h:99999999999", "a", "h", 'O', 4000},      // past the range of a port word: the default
      {"a@h:-99999999999", "a", "h", 'O', 4000},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    ORVNetConnection c;
    ORVSQLEngineNet::parseConnection(ORVString(r.text), c);
    EXPECT_STREQ(c.database.text(), r.database);
    EXPECT_STREQ(c.host.text(), r.host);
    EXPECT_EQ(c.mode, r.mode);
    EXPECT_EQ(c.port, r.port);
  }
}

TEST(ORVSQLEngineNet, CreatesAMissingDatabaseOnlyOnRequest) {
  NetServer s;
  ORVSQLEngineNet engine;
  ORVString error;
  EXPECT_FALSE(engine.open(error, s.connection("nou"), ORVString(kUser), ORVString(kPassword)));
  EXPECT_STREQ(error.text(), "1:Baza de date \"nou\" nu există.");
  EXPECT_FALSE(engine.isOpen());
  EXPECT_EQ(error.toInt(), 1); // how the database object recognises the case

  ASSERT_TRUE(engine.open(error, s.connection("nou", "C"), ORVString(kUser), ORVString(kPassword))) << error.text();
  run(engine, "CREATE TABLE t(a)");
  engine.close();
  // The file is a real SQLite database, readable by the sqlite3 shell.
  orvtest::CommandResult r = orvtest::run({"sqlite3", s.dir.file("nou.db"), ".tables"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find('t'), std::string::npos);
  // Once it exists, a plain open works.
  EXPECT_TRUE(engine.open(error, s.connection("nou"), ORVString(kUser), ORVString(kPassword))) << error.text();
}

TEST(ORVSQLEngineNet, RefusedLoginsFailTheOpenWithTheEngineTexts) {
  struct Row {
    const char *name, *user, *password;
    std::vector<std::string> faults;
    const char *error;
  };
  const Row rows[] = {
      {"t", kUser, "greşită", {}, "Userul sau parola sunt incorecte."},
      {"t", "altul", kPassword, {}, "Userul sau parola sunt incorecte."},
      {"t", kUser, "", {}, "Userul sau parola sunt incorecte."},
      {"..x",
       kUser,
       kPassword,
       {}, // a name the server will not open
       "\n\nA intervenit o eroare la deschiderea bazei de date.\nVerificaţi log-urile serverului pentru mai multe "
       "detalii."},
      {"t",
       kUser,
       kPassword,
       {"status=2"},
       "\n\nA intervenit o eroare la deschiderea bazei de date.\nVerificaţi log-urile serverului pentru mai multe "
       "detalii."},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " " + r.user + " " + r.password);
    NetServer s(r.faults);
    ORVSQLEngineNet engine;
    ORVString error;
    EXPECT_FALSE(engine.open(error, s.connection(r.name, "C"), ORVString(r.user), ORVString(r.password)));
    EXPECT_STREQ(error.text(), r.error);
    EXPECT_FALSE(engine.isOpen());
  }
}

TEST(ORVSQLEngineNet, SendsTheDocumentedBytes) {
  NetServer s({}, 0, true);
  ORVSQLEngineNet engine;
  openCreated(engine, s);
  ORVSQLResult r = run(engine, "SELECT ?", ORVSQLBinds(ORVSQLBind(7)));
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(cell(r, 0, 0), "7");
  run(engine, "SELECT 1");
  std::vector<std::string> frames = s.frames();
  ASSERT_EQ(frames.size(), 3u);
  // The login: mode "C", the name without "#C@host:port", the user and a 16-byte proof.
  EXPECT_EQ(frames[0].substr(0, 8 + 2 + 8 + 2 + 8 + 6 + 8), "21000000"
                                                            "43"
                                                            "01000000"
                                                            "74"
                                                            "03000000"
                                                            "696f6e"
                                                            "10000000");
  // SELECT ? with kind 'I' holding 7: exactly the 25 bytes of the protocol's example.
  EXPECT_EQ(frames[1], "15000000"
                       "45"
                       "08000000"
                       "53454c454354203f"
                       "0101"
                       "49"
                       "01000000"
                       "37");
  // Without binds, has-values and count are both 0.
  EXPECT_EQ(frames[2], "0f000000"
                       "45"
                       "08000000"
                       "53454c4543542031"
                       "0000");
}

TEST(ORVSQLEngineNet, RoundTripsEveryBindKind) {
  NetServer s;
  ORVSQLEngineNet engine;
  openCreated(engine, s);
  run(engine, "CREATE TABLE v(id INTEGER PRIMARY KEY, n, i INTEGER, t TEXT, b BLOB, l INTEGER, d REAL)");
  std::string blob("\x00\x01\xff\x00z", 5);
  std::string big(100000, 'x'); // a reply far beyond one 8192-byte receive
  for(size_t i = 0; i < big.size(); i++)
    big[i] = static_cast<char>('a' + i % 26);
  ORVSQLBinds binds;
  binds.add(ORVSQLBind())
      .add(ORVSQLBind(-42))
      .add(ORVSQLBind(ORVString("Şcoala „Ţara” — ă")))
      .add(ORVSQLBind(reinterpret_cast<const uint8_t *>(blob.data()), static_cast<int32_t>(blob.size()), true))
      .add(ORVSQLBind(static_cast<long long>(9007199254740993LL)))
      .add(ORVSQLBind(12.5));
  run(engine, "INSERT INTO v(n, i, t, b, l, d) VALUES (?, ?, ?, ?, ?, ?)", binds);
  EXPECT_EQ(engine.changes(), 1);
  ORVString error;
  EXPECT_EQ(engine.lastRowId(ORVString("v"), error), 1);
  run(engine, "INSERT INTO v(t) VALUES (?)", ORVSQLBinds(ORVSQLBind(ORVString(big))));
  EXPECT_EQ(engine.lastRowId(ORVString("v"), error), 2);

  ORVSQLResult r = run(engine, "SELECT n, i, t, b, l, d, typeof(n), typeof(i), typeof(b) FROM v ORDER BY id");
  ASSERT_EQ(r.rows(), 2);
  ASSERT_EQ(r.columns(), 9);
  EXPECT_EQ(cell(r, 0, 0), "");
  EXPECT_EQ(cell(r, 0, 1), "-42");
  EXPECT_EQ(cell(r, 0, 2), "Şcoala „Ţara” — ă");
  EXPECT_EQ(cell(r, 0, 3), blob);
  EXPECT_EQ(cell(r, 0, 4), "9007199254740993");
  EXPECT_EQ(cell(r, 0, 5), "12.5");
  EXPECT_EQ(cell(r, 0, 6), "null");
  EXPECT_EQ(cell(r, 0, 7), "integer");
  EXPECT_EQ(cell(r, 0, 8), "blob");
  EXPECT_EQ(cell(r, 1, 2), big);

  // Kind 'L' (a 64-bit integer as text) reaches the server as an integer.
  ORVSQLBind wide(ORVString("-9223372036854775808"));
  wide.kind = 'L';
  r = run(engine, "SELECT ?, typeof(?)", ORVSQLBinds(wide).add(wide));
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(cell(r, 0, 0), "-9223372036854775808");
  EXPECT_EQ(cell(r, 0, 1), "integer");

  // A query without rows keeps its column count; an empty cell reads as the empty text.
  r = run(engine, "SELECT id, t FROM v WHERE 0");
  EXPECT_EQ(r.rows(), 0);
  EXPECT_EQ(r.columns(), 2);
  r = run(engine, "SELECT ''");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(cell(r, 0, 0), "");
}

TEST(ORVSQLEngineNet, PassesTheServersErrorAndStaysConnected) {
  NetServer s({}, 0, true);
  ORVSQLEngineNet engine;
  openCreated(engine, s);
  EXPECT_EQ(fails(engine, "SELECT * FROM lipsa"), "no such table: lipsa");
  EXPECT_EQ(cell(run(engine, "SELECT 5"), 0, 0), "5");
  // One connection served both: no reconnect after an error reply.
  EXPECT_EQ(s.frames().size(), 3u);
}

TEST(ORVSQLEngineNet, RefusesMoreThan255Values) {
  NetServer s({}, 0, true);
  ORVSQLEngineNet engine;
  openCreated(engine, s);
  std::string sql = "SELECT ?";
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(0));
  for(int i = 1; i < 255; i++) {
    sql += "+?";
    binds.add(ORVSQLBind(i));
  }
  ORVSQLResult r = run(engine, sql.c_str(), binds);
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(cell(r, 0, 0), "32385"); // 0 + 1 + … + 254
  sql += "+?";
  binds.add(ORVSQLBind(255));
  ORVString error;
  EXPECT_FALSE(engine.query(error, ORVString(sql), binds, r));
  EXPECT_NE(error.toStdString().find("255"), std::string::npos) << error.text();
  EXPECT_EQ(s.frames().size(), 2u); // nothing was sent for it
  EXPECT_EQ(cell(run(engine, "SELECT 1"), 0, 0), "1");
}

TEST(ORVSQLEngineNet, ReconnectsAfterTheServerCloses) {
  NetServer s({"close"});
  ORVSQLEngineNet engine;
  openCreated(engine, s);
  run(engine, "CREATE TABLE t(a)");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(fails(engine, "INSERT INTO t VALUES (1)"), kClosed);
  EXPECT_TRUE(engine.isOpen());
  run(engine, "INSERT INTO t VALUES (2)");
  ORVSQLResult r = run(engine, "SELECT a FROM t");
  ASSERT_EQ(r.rows(), 1); // the failed statement never reached the database
  EXPECT_EQ(cell(r, 0, 0), "2");
}

TEST(ORVSQLEngineNet, WorksWithRepliesWrittenOneByteAtATime) {
  NetServer s({"one-byte"});
  ORVSQLEngineNet engine;
  openCreated(engine, s);
  run(engine, "CREATE TABLE t(a, b)");
  run(engine, "INSERT INTO t VALUES ('ăîşţâ', x'00ff')");
  ORVSQLResult r = run(engine, "SELECT a, b FROM t");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(cell(r, 0, 0), "ăîşţâ");
  EXPECT_EQ(cell(r, 0, 1), std::string("\x00\xff", 2));
  ORVString error;
  EXPECT_FALSE(engine.open(error, s.connection("lipsa"), ORVString(kUser), ORVString(kPassword)));
  EXPECT_STREQ(error.text(), "1:Baza de date \"lipsa\" nu există.");
}

TEST(ORVSQLEngineNet, TreatsAnUnsolicitedByteAsAProtocolError) {
  NetServer s({"unsolicited"});
  ORVSQLEngineNet engine;
  openCreated(engine, s);
  run(engine, "SELECT 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(fails(engine, "SELECT 2"), kProtocol);
  EXPECT_EQ(cell(run(engine, "SELECT 3"), 0, 0), "3");
}

TEST(ORVSQLEngineNet, GivesUpOnASlowReplyAndReconnects) {
  ShortWaits waits(300);
  NetServer s({"delay"}, 3000);
  ORVSQLEngineNet engine;
  openCreated(engine, s);
  auto start = std::chrono::steady_clock::now();
  std::string error = fails(engine, "SELECT 1");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(error.rfind("Timpul de aşteptare a datelor de la server (10 secunde) a expirat.\n", 0), 0u) << error;
  // The support address is the one setting that every text naming it reads.
  EXPECT_EQ(error.substr(error.size() - 21), " la suport@orvsoft.ro") << error;
  EXPECT_EQ(cell(run(engine, "SELECT 2"), 0, 0), "2");
}

TEST(ORVSQLEngineNet, FailsEveryMalformedReplyCleanly) {
  struct Row {
    const char *fault, *error;
  };
  const Row rows[] = {
      {"short-body", kProtocol},      {"rows-past-body", kProtocol},
      {"cell-past-body", kProtocol},  {"negative-cell", kProtocol},
      {"cells-overflow", kProtocol},  {"huge-length", kProtocol},
      {"error-past-body", kProtocol}, {"empty-body", kProtocol},
      {"truncated", kClosed}, // the body stops short and the server closes
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.fault);
    NetServer s({r.fault});
    ORVSQLEngineNet engine;
    openCreated(engine, s);
    EXPECT_EQ(fails(engine, "SELECT 1"), r.error);
    // The socket was closed: the next statement starts clean on a new connection.
    EXPECT_EQ(cell(run(engine, "SELECT 42"), 0, 0), "42");
  }
}

TEST(ORVSQLEngineNet, ReportsARefusedConnection) {
  int port = orvtest::freePort();
  ORVSQLEngineNet engine;
  ORVString error;
  std::string text = "t@127.0.0.1:" + std::to_string(port);
  EXPECT_FALSE(engine.open(error, ORVString(text), ORVString(kUser), ORVString(kPassword)));
  std::string expected = "\nconnect(\"127.0.0.1:" + std::to_string(port) +
                         "\"): Serverul a refuzat conexiunea (Connection refused)\n\nNu s-a putut";
  EXPECT_EQ(error.toStdString().rfind(expected, 0), 0u) << error.text();
  EXPECT_FALSE(engine.isOpen());
}

TEST(ORVSQLEngineNet, ServesTheDatabaseHandleAsEngineTwo) {
  NetServer s;
  ORVSQLDatabase db(ORVSQLDatabase::OrvSQL);
  try {
    db.open(s.connection("t"), ORVString(kUser), ORVString(kPassword));
    FAIL() << "opened a missing database";
  }
  catch(const ORVException_old& e) {
    EXPECT_STREQ(e.message.text(), "1:Baza de date \"t\" nu există.");
    EXPECT_STREQ(e.where.text(), "ORVSQLDatabase::open()");
  }
  try {
    db.open(s.connection("t", "C"), ORVString(kUser), ORVString("greşită"));
    FAIL() << "opened with a wrong password";
  }
  catch(const ORVException_old& e) {
    EXPECT_STREQ(e.message.text(), "Userul sau parola sunt incorecte.");
  }
  db.open(s.connection("t", "C"), ORVString(kUser), ORVString(kPassword));
  db.exec(ORVString("CREATE TABLE p(id INTEGER PRIMARY KEY, den TEXT)"));
  EXPECT_EQ(db.execWithBinds("INSERT INTO p(den) VALUES (?)", ORVSQLBinds(ORVSQLBind(ORVString("Iaşi")))), 1);
  EXPECT_EQ(db.getLastRowID(ORVString("p")), 1);
  EXPECT_TRUE(db.existsTable(ORVString("p")));
  EXPECT_FALSE(db.existsTable(ORVString("q")));
  ORVString den;
  EXPECT_TRUE(db.lookup(den, ORVString("p"), ORVString("den"), "id = %d", 1));
  EXPECT_STREQ(den.text(), "Iaşi");
  ORVSQLRecordset rs(db);
  rs.exec(ORVString("SELECT id, den FROM p"), ORVSQLBinds());
  ASSERT_TRUE(rs.next());
  EXPECT_EQ(rs.getIntValue(0), 1);
  try {
    db.exec(ORVString("INSERT INTO lipsa VALUES (1)"));
    FAIL() << "no error";
  }
  catch(const ORVException_old& e) {
    EXPECT_STREQ(e.message.text(), "no such table: lipsa");
    EXPECT_STREQ(e.where.text(), "ORVSQLDatabase::exec()");
  }
}

namespace {

/// The message of what `f` throws as ORVException_old, or "no error".
std::string failure(const std::function<void()>& f) {
  try {
    f();
  }
  catch(const ORVException_old& e) {
    return e.message.toStdString();
  }
  return "no error";
}

/// A database on the server with table p holding the committed row "înainte".
void openWithOneRow(ORVSQLDatabase& db, NetServer& s) {
  db.open(s.connection("t", "C"), ORVString(kUser), ORVString(kPassword));
  db.exec(ORVString("CREATE TABLE p(id INTEGER PRIMARY KEY, den TEXT)"));
  db.exec(ORVString("INSERT INTO p(den) VALUES ('înainte')"));
}

void insert(ORVSQLDatabase& db, const char *den) {
  db.execWithBinds("INSERT INTO p(den) VALUES (?)", ORVSQLBinds(ORVSQLBind(ORVString(den))));
}

} // namespace

TEST(ORVSQLEngineNet, ALostConnectionFailsTheRestOfItsTransactionAndCommitsNothing) {
  struct Row {
    const char *begin, *end;
    bool endSucceeds; // a ROLLBACK gets what it asks for: the server already undid it all
  };
  const Row rows[] = {
      {"BEGIN", "COMMIT", false},
      {"BEGIN EXCLUSIVE", "END TRANSACTION", false},
      {"SAVEPOINT doc", "RELEASE doc", false}, // a savepoint outside a transaction begins one
      {"BEGIN", "ROLLBACK", true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.begin) + " … " + r.end);
    NetServer s;
    ORVSQLDatabase db(ORVSQLDatabase::OrvSQL);
    openWithOneRow(db, s);
    db.exec(ORVString(r.begin));
    insert(db, "unu");
    s.restart();
    // Nothing of the transaction runs any more, not even on a new connection.
    EXPECT_EQ(failure([&] { insert(db, "doi"); }), kClosed);
    EXPECT_EQ(failure([&] { insert(db, "trei"); }), kClosed);
    EXPECT_EQ(failure([&] { db.count(ORVString("p"), ORVString("1")); }), kClosed);
    EXPECT_EQ(failure([&] { db.exec(ORVString("SAVEPOINT partener")); }), kClosed);
    EXPECT_EQ(failure([&] { db.exec(ORVString("ROLLBACK TO partener")); }), kClosed);
    EXPECT_EQ(failure([&] { db.exec(ORVString(r.end)); }), r.endSucceeds ? "no error" : kClosed);
    // The ROLLBACK that callers send after a failed end reports nothing more.
    if(!r.endSucceeds) {
      EXPECT_EQ(failure([&] { db.exec(ORVString("ROLLBACK")); }), "no error");
    }
    EXPECT_EQ(s.shell("t", "SELECT den FROM p ORDER BY id"), "înainte\n");

    // Outside the transaction the next statement reconnects, and transactions work again.
    EXPECT_EQ(db.count(ORVString("p"), ORVString("1")), 1);
    db.transaction([&] { insert(db, "după"); });
    EXPECT_EQ(s.shell("t", "SELECT den FROM p ORDER BY id"), "înainte\ndupă\n");
  }
}

TEST(ORVSQLEngineNet, TheTransactionHelperReportsALostConnection) {
  struct Row {
    const char *what;
    bool restartBeforeCommit; // else in the middle of the body
  };
  const Row rows[] = {
      {"lost in the middle, the body goes on after a write-back that failed", false},
      {"lost after the last statement, before the COMMIT", true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    NetServer s;
    ORVSQLDatabase db(ORVSQLDatabase::OrvSQL);
    openWithOneRow(db, s);
    std::string thrown = failure([&] {
      db.transaction([&] {
        insert(db, "antet");
        if(!r.restartBeforeCommit) {
          s.restart();
          // A master-data write-back in its savepoint: its failure is undone alone and the
          // save goes on, as for a refused partner update.
          try {
            db.exec(ORVString("SAVEPOINT partener"));
            db.exec(ORVString("UPDATE p SET den = 'x' WHERE id = 1"));
            db.exec(ORVString("RELEASE partener"));
          }
          catch(const ORVException_old&) {
            failure([&] { db.exec(ORVString("ROLLBACK TO partener")); });
            failure([&] { db.exec(ORVString("RELEASE partener")); });
          }
        }
        insert(db, "linia 1");
        insert(db, "linia 2");
        if(r.restartBeforeCommit) s.restart();
      });
    });
    EXPECT_EQ(thrown, kClosed);
    EXPECT_EQ(s.shell("t", "SELECT den FROM p ORDER BY id"), "înainte\n");
    EXPECT_EQ(db.count(ORVString("p"), ORVString("1")), 1);
  }
}

TEST(ORVSQLEngineNet, AReconnectSetsTheConnectionSettingsAgain) {
  NetServer s;
  ORVSQLDatabase db(ORVSQLDatabase::OrvSQL);
  db.open(s.connection("t", "C"), ORVString(kUser), ORVString(kPassword));
  db.exec(ORVString("CREATE TABLE parinte(id INTEGER PRIMARY KEY)"));
  db.exec(ORVString("CREATE TABLE copil(id INTEGER PRIMARY KEY, p INTEGER REFERENCES parinte(id))"));
  db.exec(ORVString("INSERT INTO parinte(id) VALUES (1)"));
  auto expectSettings = [&](const char *when) {
    SCOPED_TRACE(when);
    ORVString value;
    db.lookup(value, ORVString("pragma_foreign_keys"), ORVString("foreign_keys"), "1");
    EXPECT_STREQ(value.text(), "1");
    db.lookup(value, ORVString("pragma_temp_store"), ORVString("temp_store"), "1");
    EXPECT_STREQ(value.text(), "2"); // MEMORY
    db.execFunc(value, ORVString("'abc' LIKE "), ORVString("ABC"));
    EXPECT_STREQ(value.text(), "0"); // case-sensitive LIKE
    EXPECT_EQ(failure([&] { db.exec(ORVString("INSERT INTO copil(p) VALUES (99)")); }),
              "FOREIGN KEY constraint failed");
  };
  expectSettings("after the open");
  s.restart();
  // The first statement finds the connection closed; the next one reconnects.
  EXPECT_EQ(failure([&] { db.exec(ORVString("SELECT 1")); }), kClosed);
  expectSettings("after the reconnect");
  db.transaction([&] { db.exec(ORVString("INSERT INTO copil(p) VALUES (1)")); });
  EXPECT_EQ(s.shell("t", "SELECT p FROM copil"), "1\n");
}

TEST(ORVSQLEngineNet, ACommitLostWithItsConnectionIsReportedAsFailed) {
  NetServer s({"drop-commit"}, 0, true);
  ORVSQLDatabase db(ORVSQLDatabase::OrvSQL);
  openWithOneRow(db, s);
  EXPECT_EQ(failure([&] { db.transaction([&] { insert(db, "unu"); }); }), kClosed);
  EXPECT_EQ(s.shell("t", "SELECT den FROM p ORDER BY id"), "înainte\n");
  // The helper's ROLLBACK after the failed COMMIT was answered without the server; the
  // next statement reconnects.
  EXPECT_EQ(s.server->output().find("EXEC ROLLBACK"), std::string::npos);
  EXPECT_EQ(db.count(ORVString("p"), ORVString("1")), 1);
}
