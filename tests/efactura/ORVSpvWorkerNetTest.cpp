// The token renewal pass against the token-service stand-in (HTTPS, test CA): which stored
// pairs are renewed, what the two requests carry, which answers keep the old pair, stopping
// during a slow renewal, a renewal while the main connection writes, and standard error with
// the debug trace on. The stored value is read back with the sqlite3 shell.
#include "core/ORVHttpClient.h"
#include "core/ORVNetConfig.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSpvToken.h"
#include "efactura/ORVSpvWorker.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>

namespace {

// The number of seconds in a day, used for every expiry offset below.
const int64_t kDay = 86400;
const char *const kUserAgent = "OrvantaTest/1.0 (token)";

std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

std::string base64Url(const std::string& text) {
  std::string b = ORVString(text).toBase64().toStdString();
  for(char& c : b) {
    if(c == '+') c = '-';
    if(c == '/') c = '_';
  }
  while(!b.empty() && b.back() == '=')
    b.pop_back();
  return b;
}

// An access token expiring at `exp` whose payload's Base64url text holds both "-" and "_",
// the two characters the standard alphabet lacks.
std::string accessToken(int64_t exp, const std::string& subject) {
  // Each extra '?' after the subject shifts the JSON bytes against the three-byte Base64 groups,
  // which changes the encoded characters. Up to 64 lengths are tried until the payload holds both
  // '-' and '_'.
  for(int n = 0; n < 64; ++n) {
    // "iat" is set 90 days before "exp", matching the lifetime given to the new access token.
    std::string payload = base64Url("{\"iat\":" + std::to_string(exp - 90 * kDay) + ",\"exp\":" + std::to_string(exp) +
                                    ",\"sub\":\"" + subject + std::string(n, '?') + "~~>\"}");
    if(payload.find('-') != std::string::npos && payload.find('_') != std::string::npos)
      return base64Url("{\"alg\":\"RS512\",\"typ\":\"JWT\"}") + "." + payload + ".c2lnbmF0dXJh-_sig";
  }
  // The test is marked failed but keeps running. The empty token then makes its own comparisons
  // fail as well.
  ADD_FAILURE() << "no payload with both URL-safe characters";
  return std::string();
}

int64_t now() {
  return static_cast<int64_t>(std::time(nullptr));
}

class ORVSpvWorkerNet : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::string path = dir.file("orvanta.db");
  // The connection is opened only in SetUp, after the test CA has been made.
  ORVSQLDatabase db{ORVSQLDatabase::SQLite};
  std::unique_ptr<orvtest::StandIn> server;
  ORVSpvWorker::Service service;
  const std::string oldRefresh = "old_refresh-token.1";
  const std::string newRefresh = "new-refresh_token.2";
  // The new access token expires 90 days from now. newPair is access token, "#", refresh token,
  // which is the stored form.
  std::string newAccess = accessToken(now() + 90 * kDay, "nou");
  std::string newPair = newAccess + "#" + newRefresh;

  void SetUp() override {
    // The script writes ca.pem, server.pem and server.key into the temporary directory. A failed
    // ASSERT here ends SetUp, so the test body is skipped.
    auto made = orvtest::run({standin("make-test-ca.sh"), dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    // The client accepts the server's certificate only because of this extra CA file. TearDown
    // sets it back to "" so later tests do not inherit it.
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
    // pair.txt is the renewal reply that the "pair=" option makes the server send.
    orvtest::writeFile(dir.file("pair.txt"), newPair + "\n");
    db.open(ORVString(path));
    // The worker stores its value in this table under ctx 'EFACTURA'. The 'SYS' row gives the main
    // connection something to update in the write-lock test.
    db.exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
    db.exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('SYS', 'dbver', '41')");
  }
  // Global network settings are put back here, because several tests set httpTimeoutMs directly
  // and one turns the trace on.
  void TearDown() override {
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    ORVHttpClient::setTraceEnabled(false);
  }

  // Starts the stand-in with its answers and points the service at it.
  void serve(const std::vector<std::string>& options) {
    // Each call starts a new server on a fresh port. Reassigning server drops the previous one, so
    // requests() sees only the current row's traffic.
    std::vector<std::string> argv{standin("token_server.py"), "--cert", dir.file("server.pem"), "--key",
                                  dir.file("server.key")};
    argv.insert(argv.end(), options.begin(), options.end());
    server = std::make_unique<orvtest::StandIn>(argv);
    // An ASSERT inside a void helper returns only from the helper. The caller carries on, with the
    // test already marked failed.
    ASSERT_GT(server->port(), 0);
    const std::string base = "https://127.0.0.1:" + std::to_string(server->port());
    service.renewUrl = ORVString(base + "/token/reinnoire");
    service.checkUrl = ORVString(base + "/token/verificare");
    service.userAgent = kUserAgent;
  }
  void storeToken(const std::string& token) { ORVSpvToken::store(db, ORVString(token)); }
  // The stored pair in clear, read with the sqlite3 shell.
  std::string storedToken() {
    // The sqlite3 shell is a separate process, so it sees only what has been committed to the
    // file, not uncommitted work on a connection.
    orvtest::CommandResult r =
        orvtest::run({"sqlite3", path, "SELECT val FROM optiuni WHERE ctx='EFACTURA' AND opt='access_token'"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The shell ends its output with a newline, which must go before the encoded value is decoded.
    while(!r.out.empty() && r.out.back() == '\n')
      r.out.pop_back();
    return ORVSpvToken::decode(ORVString(r.out)).toStdString();
  }
  // The worker opens its own connection to the same file through this DSN, separate from the
  // fixture's db.
  dbi::DSN dsn() {
    dbi::DSN d;
    d.driver = "sqlite";
    d.dbname = ORVString(path);
    return d;
  }
  // The stand-in's log lines so far.
  std::vector<nlohmann::json> requests() {
    std::vector<nlohmann::json> lines;
    std::string out = server->output();
    size_t start = 0, end;
    // Each log line is one JSON object. A last line without its newline is not parsed until it is
    // complete.
    while((end = out.find('\n', start)) != std::string::npos) {
      lines.push_back(nlohmann::json::parse(out.substr(start, end - start)));
      start = end + 1;
    }
    return lines;
  }
  // Waits up to 10 s until `count` requests have arrived.
  bool waitForRequests(size_t count) {
    // 1000 tries of 10 ms each make the 10-second limit.
    for(int i = 0; i < 1000; ++i) {
      if(requests().size() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // One pass to its end.
  void runPass() {
    ORVSpvWorker worker;
    worker.start(dsn(), service);
    worker.wait();
  }
};

} // namespace

// A renewal is sent only when the access token expires within 30 days (inclusive) and a refresh
// token is stored. A failed renewal sends no check. A check refused with 401 or 500 keeps the old
// pair. A check that times out or is dropped still stores the new pair.
TEST_F(ORVSpvWorkerNet, RenewsOnlyWhatExpiresSoonAndKeepsThePairWhenRefused) {
  // The 1000-ms limit is what makes the 3000-ms check delay in the "check time-out" row expire.
  ORVNetConfig::httpTimeoutMs = 1000;
  struct Row {
    const char *zCase;
    int64_t expiresIn; // of the stored access token, from now
    bool bRefresh;     // the stored value holds "#" and a refresh token
    std::vector<std::string> options;
    bool bRenewed;           // the stored value decodes to the new pair
    size_t renewals, checks; // requests received
  };
  const std::string pair = "pair=" + dir.file("pair.txt");
  const Row rows[] = {
      {"29 days", 29 * kDay, true, {"--renew", pair}, true, 1, 1},
      {"exactly 30 days", 30 * kDay, true, {"--renew", pair}, true, 1, 1},
      {"expired yesterday", -kDay, true, {"--renew", pair}, true, 1, 1},
      {"31 days", 31 * kDay, true, {"--renew", pair}, false, 0, 0},
      {"no refresh token", 29 * kDay, false, {"--renew", pair}, false, 0, 0},
      {"ERROR", 29 * kDay, true, {"--renew", "error"}, false, 1, 0},
      {"empty reply", 29 * kDay, true, {"--renew", "empty"}, false, 1, 0},
      {"renewal 500", 29 * kDay, true, {"--renew", "status=500"}, false, 1, 0},
      {"renewal 401", 29 * kDay, true, {"--renew", "status=401"}, false, 1, 0},
      {"renewal dropped", 29 * kDay, true, {"--renew", "close"}, false, 1, 0},
      {"check 401", 29 * kDay, true, {"--renew", pair, "--check", "status=401"}, false, 1, 1},
      {"check 500", 29 * kDay, true, {"--renew", pair, "--check", "status=500"}, false, 1, 1},
      {"check time-out", 29 * kDay, true, {"--renew", pair, "--check-delay-ms", "3000"}, true, 1, 1},
      {"check dropped", 29 * kDay, true, {"--renew", pair, "--check", "close"}, true, 1, 1},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    serve(r.options);
    // Without "#" and a refresh token, the stored value is the bare access token.
    const std::string old = accessToken(now() + r.expiresIn, "vechi") + (r.bRefresh ? "#" + oldRefresh : "");
    storeToken(old);
    runPass();
    EXPECT_EQ(storedToken(), r.bRenewed ? newPair : old);
    size_t renewals = 0, checks = 0;
    for(const nlohmann::json& line : requests()) {
      // Any request that is not a POST is counted as a check.
      if(line["method"] == "POST") {
        ++renewals;
        EXPECT_EQ(line["path"], "/token/reinnoire");
        // The renewal sends the old refresh token as multipart form data, with no Authorization
        // header.
        EXPECT_EQ(line["refresh_token"], oldRefresh);
        EXPECT_EQ(line["user_agent"], kUserAgent);
        EXPECT_EQ(line["authorization"], "");
        EXPECT_EQ(line["content_type"].get<std::string>().rfind("multipart/form-data", 0), 0u);
      }
      else {
        ++checks;
        EXPECT_EQ(line["path"], "/token/verificare");
        EXPECT_EQ(line["query"]["name"][0], ORVSpvWorker::kCheckName);
        // The check authenticates with the newly received access token, and its user agent is not
        // the configured one.
        EXPECT_EQ(line["authorization"], "Bearer " + newAccess);
        EXPECT_NE(line["user_agent"], kUserAgent);
      }
    }
    EXPECT_EQ(renewals, r.renewals);
    EXPECT_EQ(checks, r.checks);
  }
}

// The old pair expires in 20 days, so a renewal is due. Because the check is always dropped, only
// the new pair's own contents decide. Each reply is worse or unreadable, so the old pair stays,
// unlike the 90-day pair in "check dropped" above.
TEST_F(ORVSpvWorkerNet, AnUnansweredCheckKeepsTheOldPairWhenTheNewOneIsNoBetter) {
  ORVNetConfig::httpTimeoutMs = 1000;
  struct Row {
    const char *zCase;
    std::string reply; // the renewal's body
  };
  const int64_t oldExpiry = now() + 20 * kDay;
  const Row rows[] = {
      {"expires earlier", accessToken(oldExpiry - kDay, "nou") + "#" + newRefresh},
      {"expires at the same time", accessToken(oldExpiry, "nou") + "#" + newRefresh},
      {"no refresh token", newAccess},
      {"unreadable claims", "abc.def.ghi#" + newRefresh},
      {"a character outside the set", newAccess + "#new refresh"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    orvtest::writeFile(dir.file("bad.txt"), r.reply);
    serve({"--renew", "pair=" + dir.file("bad.txt"), "--check", "close"});
    const std::string old = accessToken(oldExpiry, "vechi") + "#" + oldRefresh;
    storeToken(old);
    runPass();
    EXPECT_EQ(storedToken(), old);
  }
}

TEST_F(ORVSpvWorkerNet, StopDuringASlowRenewalReturnsWithinTheLimitAndWritesNothing) {
  struct Row {
    const char *zCase;
    long limitMs;     // the HTTP time limit
    int renewDelayMs; // the renewal's answer comes after
  };
  // The bound is min(limit, delay) + 1 s: 2500 ms for the first row and 1700 ms for the second.
  // Even an answer that arrives before the limit must not be stored after stop.
  const Row rows[] = {
      {"the answer comes after the limit", 1500, 6000},
      {"the answer comes before the limit", 6000, 700},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    ORVNetConfig::httpTimeoutMs = r.limitMs;
    serve({"--renew", "pair=" + dir.file("pair.txt"), "--renew-delay-ms", std::to_string(r.renewDelayMs)});
    const std::string old = accessToken(now() + 29 * kDay, "vechi") + "#" + oldRefresh;
    storeToken(old);
    ORVSpvWorker worker;
    worker.start(dsn(), service);
    // Waiting until the renewal has been logged makes stop() land while that request is in flight.
    ASSERT_TRUE(waitForRequests(1));
    const auto t0 = std::chrono::steady_clock::now();
    worker.stop();
    const long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(ms, std::min<long>(r.limitMs, r.renewDelayMs) + 1000);
    EXPECT_FALSE(worker.isRunning());
    EXPECT_EQ(storedToken(), old);
    // Only the renewal reached the server: stop came before any check was sent.
    EXPECT_EQ(requests().size(), 1u); // no check request
  }
}

TEST_F(ORVSpvWorkerNet, ARenewalDuringAWriteTransactionOfTheMainConnectionLands) {
  serve({"--renew", "pair=" + dir.file("pair.txt")});
  storeToken(accessToken(now() + 29 * kDay, "vechi") + "#" + oldRefresh);
  // BEGIN IMMEDIATE takes SQLite's write lock on the main connection. The worker's write has to
  // wait for the COMMIT below instead of giving up.
  db.exec("BEGIN IMMEDIATE");
  db.exec("UPDATE optiuni SET val='42' WHERE ctx='SYS' AND opt='dbver'");
  ORVSpvWorker worker;
  worker.start(dsn(), service);
  // Two logged requests mean the renewal and the check are both done.
  ASSERT_TRUE(waitForRequests(2)); // the check went out: the write comes next
  // The main connection keeps its lock a little longer, as a save of a document does.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  db.exec("COMMIT");
  worker.wait();
  // The new pair is stored even though the file was locked for at least 300 ms while the worker
  // wanted to write.
  EXPECT_EQ(storedToken(), newPair);
}

TEST_F(ORVSpvWorkerNet, StandardErrorNeverHoldsTheTokenEvenWithTheTrace) {
  ORVNetConfig::httpTimeoutMs = 1000;
  ORVHttpClient::setTraceEnabled(true);
  const std::string pair = "pair=" + dir.file("pair.txt");
  const std::vector<std::string> cases[] = {
      {"--renew", pair},
      {"--renew", pair, "--check", "status=401"},
      {"--renew", pair, "--check-delay-ms", "3000"},
  };
  for(const std::vector<std::string>& options : cases) {
    SCOPED_TRACE(options.back());
    serve(options);
    const std::string oldAccess = accessToken(now() + 29 * kDay, "vechi");
    storeToken(oldAccess + "#" + oldRefresh);
    orvtest::StderrCapture capture(dir.file("stderr.txt"));
    runPass();
    const std::string err = capture.finish();
    // Finding a header name in the output proves the trace really printed request headers, so the
    // absence checks below mean something.
    EXPECT_NE(err.find("Authorization"), std::string::npos) << "the trace was on";
    size_t lines = 0;
    // Each occurrence of the prefix is one message the program wrote. Every case must produce
    // exactly one, trace lines aside.
    for(size_t at = err.find("Orvanta: "); at != std::string::npos; at = err.find("Orvanta: ", at + 1))
      ++lines;
    EXPECT_EQ(lines, 1u) << err;
    for(const std::string& secret :
        {oldAccess, oldRefresh, newAccess, newRefresh, oldAccess.substr(oldAccess.find('.') + 1, 40),
         newAccess.substr(newAccess.find('.') + 1, 40), ORVSpvToken::encode(ORVString(newPair)).toStdString()})
      EXPECT_EQ(err.find(secret), std::string::npos) << secret;
  }
}

TEST_F(ORVSpvWorkerNet, WithoutTheServiceSettingsNothingIsSentAndThatIsSaidOnce) {
  serve({"--renew", "pair=" + dir.file("pair.txt")});
  const std::string old = accessToken(now() + 29 * kDay, "vechi") + "#" + oldRefresh;
  storeToken(old);
  orvtest::StderrCapture capture(dir.file("stderr.txt"));
  // A copy of the service has one of its three settings cleared in turn, while the fixture's
  // service stays complete.
  for(const char *zMissing : {"renew", "check", "agent"}) {
    ORVSpvWorker::Service partial = service;
    if(zMissing[0] == 'r') partial.renewUrl.clear();
    if(zMissing[0] == 'c') partial.checkUrl.clear();
    if(zMissing[0] == 'a') partial.userAgent.clear();
    ORVSpvWorker worker;
    // The third argument is the text that names the missing setting in the message.
    worker.start(dsn(), partial, "Setați intrarea „token_reinnoire”.");
    worker.wait();
    EXPECT_FALSE(worker.isRunning());
  }
  const std::string err = capture.finish();
  // The first and last occurrences of the prefix match, so across all three workers the message
  // was written once, or not at all (the next check rules that out).
  EXPECT_EQ(err.find("Orvanta: "), err.rfind("Orvanta: ")) << err;
  EXPECT_NE(err.find("token_reinnoire"), std::string::npos) << err;
  EXPECT_EQ(requests().size(), 0u);
  EXPECT_EQ(storedToken(), old);
}
