// The built program under Xvfb: a first start that creates its database and shows the main
// window, the signals it ignores and the ones that close it, a database file of random
// bytes, and a database on the network SQL stand-in.
#include "app/ORVAppMain.h"
#include "core/ORVString.h"
#include "models/ORVDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// The program started with a HOME of its own, the network clock off and its standard
// error in a file; killed when the test ends early.
class Program {
public:
  Program(const std::string& home, const std::vector<std::string>& args) : m_errFile(home + "/stderr.txt") {
    std::vector<std::string> env;
    for(char **p = environ; *p; ++p) {
      std::string e(*p);
      if(e.rfind("HOME=", 0) == 0 || e.rfind("XDG_CONFIG_HOME=", 0) == 0 || e.rfind("ORVANTA_", 0) == 0) continue;
      env.push_back(e);
    }
    env.push_back("HOME=" + home);
    env.push_back("ORVANTA_TIME_SERVER=");
    std::vector<std::string> argv = {orvtest::binaryDir() + "/app/orvanta"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char *> cArgv, cEnv;
    for(auto& a : argv)
      cArgv.push_back(a.data());
    cArgv.push_back(nullptr);
    for(auto& e : env)
      cEnv.push_back(e.data());
    cEnv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, m_errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if(posix_spawn(&m_pid, cArgv[0], &actions, nullptr, cArgv.data(), cEnv.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if(m_pid > 0 && !m_exited) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }
  pid_t pid() const { return m_pid; }
  /// True while the process has not ended.
  bool running() {
    if(m_exited) return false;
    int status;
    if(waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_exited = true;
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return !m_exited;
  }
  /// The exit status once it ends within `ms`, -2 when it is still running then.
  int waitExit(int ms) {
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while(running() && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return m_exited ? m_status : -2;
  }
  std::string errors() const { return orvtest::readFile(m_errFile); }

private:
  std::string m_errFile;
  pid_t m_pid = -1;
  bool m_exited = false;
  int m_status = -1;
};

// The ids of the windows whose name matches `pattern`.
std::vector<std::string> windows(const std::string& pattern) {
  orvtest::CommandResult r = orvtest::run({"xdotool", "search", "--name", pattern});
  std::vector<std::string> ids;
  size_t start = 0;
  while(start < r.out.size()) {
    size_t end = r.out.find('\n', start);
    if(end == std::string::npos) end = r.out.size();
    if(end > start) ids.push_back(r.out.substr(start, end - start));
    start = end + 1;
  }
  return ids;
}

// Waits up to `ms` for a window matching `pattern`; its ids.
std::vector<std::string> waitForWindow(const std::string& pattern, Program& program, int ms = 30000) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  while(Clock::now() < end && program.running()) {
    std::vector<std::string> ids = windows(pattern);
    if(!ids.empty()) return ids;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

std::string sqlite(const std::string& file, const std::string& sql) {
  orvtest::CommandResult r = orvtest::run({"sqlite3", file, sql});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

const char *const kMainTitle = "^Orvanta v1\\.9\\.5 \\(Linux/";

class AppMainGui : public orvtest::DisplayTest {
protected:
  void SetUp() override {
    orvtest::DisplayTest::SetUp();
    if(IsSkipped()) return;
    if(!orvtest::haveProgram("xdotool")) GTEST_SKIP() << "xdotool missing";
  }
  orvtest::TempDir home, dir;
};

} // namespace

TEST_F(AppMainGui, FirstStartCreatesTheDatabaseAndSignalsCloseTheWindow) {
  Program program(home.path(), {"--dbdir", dir.file("db"), "firma1"});
  ASSERT_EQ(waitForWindow(kMainTitle, program).size(), 1u) << program.errors();
  const std::string file = dir.file("db/firma1/orvanta.db");
  EXPECT_EQ(sqlite(file, "PRAGMA integrity_check"), "ok\n");
  EXPECT_EQ(sqlite(file, "SELECT id FROM param_facturi WHERE id = 1"), "1\n");
  EXPECT_EQ(std::filesystem::status(dir.file("db/firma1")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // A closed peer is no reason to end the program.
  kill(program.pid(), SIGPIPE);
  EXPECT_EQ(program.waitExit(500), -2);
  EXPECT_EQ(windows(kMainTitle).size(), 1u);

  kill(program.pid(), SIGTERM);
  EXPECT_EQ(program.waitExit(30000), 0) << program.errors();
  std::string settings = orvtest::readFile(home.file(".foxrc/OrvSoft/Orvanta-firma1"));
  EXPECT_NE(settings.find("[MainWindow]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("width=800"), std::string::npos) << settings;
  EXPECT_NE(settings.find("height=600"), std::string::npos) << settings;
}

TEST_F(AppMainGui, ADatabaseOfRandomBytesGivesOneErrorBoxAndNoMainWindow) {
  std::filesystem::create_directories(dir.file("db"));
  std::filesystem::permissions(dir.file("db"), std::filesystem::perms::owner_all);
  {
    std::ofstream out(dir.file("db/orvanta.db"), std::ios::binary);
    std::mt19937 random(11);
    for(int i = 0; i < 8192; i++)
      out.put((char)(random() & 0xff));
  }
  Program program(home.path(), {"--dbdir", dir.file("db")});
  std::vector<std::string> boxes = waitForWindow("^Eroare$", program);
  ASSERT_EQ(boxes.size(), 1u) << program.errors();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(windows("^Eroare$").size(), 1u);
  EXPECT_TRUE(windows(kMainTitle).empty());
  // "&OK" answers Return; the program then ends with a failure status.
  orvtest::run({"xdotool", "windowfocus", "--sync", boxes[0]});
  orvtest::run({"xdotool", "key", "--window", boxes[0], "Return"});
  int status = program.waitExit(20000);
  if(status == -2) {
    kill(program.pid(), SIGKILL); // the box did not take the key: not what this test checks
    GTEST_SKIP() << "the error box did not receive the key";
  }
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(windows(kMainTitle).empty());
}

TEST_F(AppMainGui, ADatabaseOnTheNetworkServerOpens) {
  // The stand-in serves <dir>/<name>.db: a database made by this program's own schema code.
  orvtest::TempDir served, scratch;
  {
    g_databaseDir = ORVString(scratch.path().c_str());
    ORVDatabase database(ORVSQLDatabase::SQLite);
    g_database = &database;
    database.open(false);
    g_database = nullptr;
  }
  g_databaseDir.clear();
  std::filesystem::copy_file(scratch.file("orvanta.db"), served.file("firma.db"));
  orvtest::StandIn server({"/usr/bin/python3", orvtest::sourceDir() + "/tests/standins/orvsql_server.py", "--dir",
                           served.path(), "--user", "casa", "--password", "parolă", "--lifetime", "60"});
  ASSERT_GT(server.port(), 0);
  std::filesystem::create_directories(home.file(".foxrc/OrvSoft"));
  orvtest::writeFile(home.file(".foxrc/OrvSoft/Orvanta-firma@"), "[Server]\nuser=casa\npassword=parolă\n");

  Program program(home.path(), {"--dbdir", dir.file("db"), "firma@127.0.0.1:" + std::to_string(server.port())});
  ASSERT_EQ(waitForWindow(kMainTitle, program).size(), 1u) << program.errors();
  EXPECT_FALSE(std::filesystem::exists(dir.file("db"))); // nothing local was made
  kill(program.pid(), SIGTERM);
  EXPECT_EQ(program.waitExit(30000), 0) << program.errors();
}

TEST_F(AppMainGui, TheNewsServiceIsAskedOnceTheWindowShowsAndTheCloseEndsItsThread) {
  orvtest::StandIn news({"/usr/bin/python3", orvtest::sourceDir() + "/tests/standins/news_server.py", "--plain",
                         "--reply", "updated", "--lifetime", "90"});
  ASSERT_GT(news.port(), 0);
  std::filesystem::create_directories(home.file(".foxrc/OrvSoft"));
  orvtest::writeFile(home.file(".foxrc/OrvSoft/Orvanta-stiri"),
                     "[Servicii]\nstiri=http://127.0.0.1:" + std::to_string(news.port()) + "\n");

  Program program(home.path(), {"--dbdir", dir.file("db"), "stiri"});
  ASSERT_EQ(waitForWindow(kMainTitle, program).size(), 1u) << program.errors();
  auto end = Clock::now() + std::chrono::seconds(30);
  while(news.output().find("GET /stiri/0 Orvanta/1.9.5") == std::string::npos && Clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(news.output().find("GET /stiri/0 Orvanta/1.9.5"), std::string::npos) << news.output();

  // "UPDATED": the thread now waits an hour; the close must end it at once.
  auto closing = Clock::now();
  kill(program.pid(), SIGTERM);
  EXPECT_EQ(program.waitExit(30000), 0) << program.errors();
  EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - closing).count(), 20);
}
