// The shell's token renewal task: started as the application starts it, it takes the
// database's connection data and the "Servicii" settings and renews a token that expires
// soon through the token-service stand-in; without the settings it sends nothing and says
// which entry to set.
#include "app/ORVTokenTask.h"
#include "core/ORVNetConfig.h"
#include "db/ORVServicii.h"
#include "db/ORVSettings.h"
#include "db/ORVSpvToken.h"
#include "models/ORVDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// The helper scripts and the token server live under the source tree's tests/standins.
std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

// This is base64url as JWT segments use it: '+' becomes '-', '/' becomes '_', and the '=' padding
// is removed.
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

// This builds a three-part token whose middle part carries only "exp", in seconds since the epoch.
// The last part is a fixed text.
std::string accessToken(int64_t exp) {
  return base64Url("{\"alg\":\"RS512\"}") + "." + base64Url("{\"exp\":" + std::to_string(exp) + "}") + ".semnatura";
}

class ORVTokenTaskNet : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::string path = dir.file("orvanta.db");
  ORVDatabase db;
  std::unique_ptr<orvtest::StandIn> server;
  // The old pair expires in one day (86400 s) and the new one in 90 days. The '#' separates each
  // token from its second part.
  const std::string oldPair = accessToken(std::time(nullptr) + 86400) + "#vechi";
  const std::string newPair = accessToken(std::time(nullptr) + 90 * 86400) + "#nou";

  void SetUp() override {
    // The script writes ca.pem, server.pem and server.key into `dir` for the HTTPS server.
    auto made = orvtest::run({standin("make-test-ca.sh"), dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    // The extra CA lets the client accept the server's certificate on 127.0.0.1.
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
    // The server answers a renewal with this pair.
    orvtest::writeFile(dir.file("pair.txt"), newPair);
    server = std::make_unique<orvtest::StandIn>(
        std::vector<std::string>{standin("token_server.py"), "--cert", dir.file("server.pem"), "--key",
                                 dir.file("server.key"), "--renew", "pair=" + dir.file("pair.txt")});
    ASSERT_GT(server->port(), 0);
    db.open(path.c_str());
    db.dsn.driver = "sqlite";
    db.dsn.dbname = ORVString(path);
    // The task finds the database through this global, which TearDown resets.
    g_database = &db;
    db.createTables();
    ORVSpvToken::store(ORVString(oldPair));
    // Settings are cleared so that each test starts with no "Servicii" entries.
    ORVSettings::clearProcessValues();
  }
  void TearDown() override {
    g_database = nullptr;
    ORVSettings::clearProcessValues();
    ORVNetConfig::setExtraCaFile("");
  }
  std::string stored() {
    // The sqlite3 shell reads what is on disk, independently of the application's connection.
    // Trailing newlines are removed before decoding.
    orvtest::CommandResult r =
        orvtest::run({"sqlite3", path, "SELECT val FROM optiuni WHERE ctx='EFACTURA' AND opt='access_token'"});
    while(!r.out.empty() && r.out.back() == '\n')
      r.out.pop_back();
    return ORVSpvToken::decode(ORVString(r.out)).toStdString();
  }
};

} // namespace

TEST_F(ORVTokenTaskNet, RenewsWithTheServiceSettingsOverItsOwnConnection) {
  const std::string base = "https://127.0.0.1:" + std::to_string(server->port());
  ORVSettings::write(ORVServicii::kSection, ORVServicii::kTokenReinnoire, ORVString(base + "/token/reinnoire"));
  ORVSettings::write(ORVServicii::kSection, ORVServicii::kTokenVerificare, ORVString(base + "/token/verificare"));
  ORVSettings::write(ORVServicii::kSection, ORVServicii::kUserAgent, "Orvanta/test");
  std::unique_ptr<ORVTokenTask> task = ORVTokenTask::make();
  task->start();
  EXPECT_TRUE(task->isRunning());
  // The test polls for up to 1000 × 10 ms = 10 s for the new pair to appear.
  for(int i = 0; i < 1000 && stored() != newPair; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  task->stop();
  EXPECT_FALSE(task->isRunning());
  EXPECT_EQ(stored(), newPair);
  // The server's log shows the configured user agent reached it.
  EXPECT_NE(server->output().find("\"user_agent\": \"Orvanta/test\""), std::string::npos) << server->output();
}

TEST_F(ORVTokenTaskNet, WithoutTheSettingsItSendsNothingAndNamesTheEntry) {
  fflush(stderr);
  // Standard error goes to a file while the task runs, so its message can be read afterwards.
  const int saved = dup(2);
  const int fd = open(dir.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(fd, 2);
  close(fd);
  std::unique_ptr<ORVTokenTask> task = ORVTokenTask::make();
  task->start();
  EXPECT_TRUE(task->isRunning()); // a restore starts it again as it found it
  task->stop();
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  const std::string err = orvtest::readFile(dir.file("stderr.txt"));
  // The message names the missing entry in Romanian quotation marks.
  EXPECT_NE(err.find("„token_reinnoire”"), std::string::npos) << err;
  // Empty server output means no request was sent.
  EXPECT_EQ(server->output(), "");
  EXPECT_EQ(stored(), oldPair);
}
