// The application's database object against the loopback stand-in of the network SQL
// server (real SQLite files in a temporary folder): opening an existing database, creating a
// missing one on request, the fixed message when creation is declined, the user taken from
// the settings and the password from where the application keeps it, the token worker's
// connection made from the description as the same user, and the upgrade question of an
// older server database.
#include "core/ORVException_old.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSettings.h"
#include "models/ORVDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string str(const ORVString& s) {
  return std::string(s.text(), size_t(s.length()));
}

std::string sqlite(const std::string& file, const std::string& sql) {
  orvtest::CommandResult r = orvtest::run({"sqlite3", file, sql});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string out = r.out;
  while(!out.empty() && out.back() == '\n')
    out.pop_back();
  return out;
}

bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

class ORVDatabaseServer : public ::testing::Test {
protected:
  void SetUp() override {
    server = std::make_unique<orvtest::StandIn>(
        std::vector<std::string>{"/usr/bin/python3", orvtest::sourceDir() + "/tests/standins/orvsql_server.py", "--dir",
                                 dir.path(), "--user", "casa", "--password", "parolă", "--credential",
                                 dbi::serverCredential().toStdString(), "--lifetime", "60"});
    ASSERT_GT(server->port(), 0);
    ORVSettings::clearProcessValues();
    ORVSettings::write("Server", "user", "casa");
    ORVDatabase::serverPassword = [this] { return password; };
    g_serverHost = ORVString(("127.0.0.1:" + std::to_string(server->port())).c_str());
    g_databaseName = "firma";
    ORVQuestionBox::setHandler([this](const ORVString& title, const ORVString& text, bool) {
      questions.push_back(str(title) + "|" + str(text));
      if(answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << str(text);
        return false;
      }
      bool a = answers.front();
      answers.pop_front();
      return a;
    });
  }
  void TearDown() override {
    g_database = nullptr;
    ORVQuestionBox::setHandler(nullptr);
    ORVSettings::clearProcessValues();
    ORVDatabase::serverPassword = nullptr;
    g_serverHost.clear();
    g_databaseName.clear();
  }

  std::unique_ptr<ORVDatabase> openDatabase() {
    auto db = std::make_unique<ORVDatabase>();
    g_database = db.get();
    db->open(true);
    return db;
  }
  std::string serverFile() const { return dir.file("firma.db"); }

  orvtest::TempDir dir;
  std::unique_ptr<orvtest::StandIn> server;
  std::deque<bool> answers;
  std::vector<std::string> questions;
  ORVString password = "parolă"; // what the application's password store answers
};

} // namespace

TEST_F(ORVDatabaseServer, CreatesAMissingDatabaseOnRequestThenOpensIt) {
  answers = {true};
  auto db = openDatabase();
  EXPECT_EQ(db->engine(), ORVSQLDatabase::OrvSQL);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Eroare|Baza de date \"firma\" nu există pe server.\nDoriţi să fie creată acum?");
  EXPECT_EQ(db->getDbVersion(), 41);
  EXPECT_EQ(sqlite(serverFile(), "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "41");
  EXPECT_EQ(str(db->dsn.driver), "orvsql");
  EXPECT_EQ(str(db->dsn.dbname), "firma");
  EXPECT_EQ(str(db->dsn.host), "127.0.0.1");
  EXPECT_EQ(str(db->dsn.port), std::to_string(server->port()));
  db.reset();

  // The second time the database exists: no question, no table creation needed.
  questions.clear();
  auto again = openDatabase();
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(again->getDbVersion(), 41);
  EXPECT_GT(again->count("optiuni", "ctx='SYS'"), 0);
}

TEST_F(ORVDatabaseServer, DecliningCreationGivesAFixedMessageAndCreatesNothing) {
  answers = {false};
  ORVDatabase db;
  try {
    db.open(true);
    ADD_FAILURE() << "opened";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(str(e.where), "Operaţia de creare a bazei de date a fost abandonată.");
    EXPECT_EQ(str(e.message), "Baza de date nu a fost creată.");
  }
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_FALSE(exists(serverFile()));
}

TEST_F(ORVDatabaseServer, TheLoginTakesTheApplicationsPassword) {
  // A clear password in the settings is not what the open uses any more.
  ORVSettings::write("Server", "password", "parolă");
  password = "alta";
  ORVDatabase db;
  try {
    db.open(true);
    ADD_FAILURE() << "opened";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(str(e.message), "Userul sau parola sunt incorecte.");
  }
  EXPECT_TRUE(questions.empty()); // a refused login offers no creation
  EXPECT_FALSE(exists(serverFile()));
}

TEST_F(ORVDatabaseServer, TheTokenWorkersConnectionLogsInAsTheSameUser) {
  answers = {true};
  auto db = openDatabase();
  EXPECT_EQ(str(db->dsn.user), "casa");
  EXPECT_EQ(str(db->dsn.password), ""); // the worker proves its login with the fixed credential
  // What the worker does: its own connection from a copy of the description.
  dbi::DSN copy = db->dsn;
  dbi::Connection worker(copy);
  dbi::Result r = worker.query("SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'");
  EXPECT_EQ(str(r.get(0, 0)), "41");
  // The server refuses the same credential for another user.
  copy.user = "altcineva";
  EXPECT_ANY_THROW(dbi::Connection{copy});
}

TEST_F(ORVDatabaseServer, AnOlderServerDatabaseIsUpgradedOnlyWhenTheUserAgrees) {
  std::string fixture = orvtest::sourceDir() + "/tests/models/fixtures/schema-v40.sql";
  if(!exists(fixture)) fixture = orvtest::sourceDir() + "/tests/db/fixtures/schema-v40.sql";
  ASSERT_EQ(orvtest::run({"sqlite3", serverFile()}, orvtest::readFile(fixture)).status, 0);

  answers = {false};
  {
    ORVDatabase db;
    g_database = &db;
    try {
      db.open(true);
      ADD_FAILURE() << "opened";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(str(e.where), "Nu s-a putut actualiza structura bazei de date");
      EXPECT_EQ(str(e.message), "\nAţi renunţat la operaţia de upgrade.\n\nContext: Upgrade 40 -> 41");
    }
  }
  EXPECT_EQ(sqlite(serverFile(), "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "40");

  answers = {true};
  auto db = openDatabase();
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_NE(questions[1].find("Structura bazei de date trebuie upgradată."), std::string::npos);
  EXPECT_EQ(sqlite(serverFile(), "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "41");
}
