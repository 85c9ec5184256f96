// The news thread against the loopback HTTPS stand-in of the news service (test CA): what it
// asks, what it keeps, how it retries replies that are not feeds, and how fast the stop flag
// ends it. The waits are shortened through ORVAdvFetcher::timing.
#include "app/ORVAdvFetcher.h"
#include "core/ORVNetConfig.h"
#include "tests/support/TestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

// A thread object whose start bypasses the window check (no display here).
class Fetcher : public ORVAdvFetcher {
public:
  void begin() { ASSERT_TRUE(start()); }
};

class FetcherTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto made = orvtest::run({standin("make-test-ca.sh"), m_dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(m_dir.file("ca.pem"));
    ORVNetConfig::httpTimeoutMs = 3000;
    ORVAdvFetcher::timing.startDelayMs = 0;
    ORVAdvFetcher::timing.retryWaitMs = 50;
    ORVAdvFetcher::timing.feedWaitMs = 200;
    g_stopFetcher = 0;
    FX::FXMutexLock lock(g_feedMutex);
    g_feedText = "";
    g_feedNew = 0;
  }
  void TearDown() override {
    g_stopFetcher = 1;
    ORVAdvFetcher::resetTiming();
    ORVAdvFetcher::setServiceUrl("");
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
  }
  std::unique_ptr<orvtest::StandIn> serve(const std::vector<std::string>& replies) {
    std::vector<std::string> argv = {standin("news_server.py"), "--cert", m_dir.file("server.pem"), "--key",
                                     m_dir.file("server.key")};
    for(const auto& r : replies) {
      argv.push_back("--reply");
      argv.push_back(r);
    }
    auto server = std::make_unique<orvtest::StandIn>(argv);
    ORVAdvFetcher::setServiceUrl(ORVString("https://127.0.0.1:") + ORVString::number(server->port()) + "/");
    return server;
  }
  std::string feedFile(const std::string& name, const std::string& text) {
    orvtest::writeFile(m_dir.file(name), text);
    return "feed=" + m_dir.file(name);
  }
  // The request lines the stand-in logged, without their User-Agent.
  static std::vector<std::string> paths(orvtest::StandIn& server) {
    std::vector<std::string> out;
    std::string log = server.output();
    size_t at = 0;
    while((at = log.find("GET ", at)) != std::string::npos) {
      size_t end = log.find(' ', at + 4);
      out.push_back(log.substr(at + 4, end - at - 4));
      at = end;
    }
    return out;
  }
  static bool waitFor(const std::function<bool()>& done, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while(!done() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
  }
  orvtest::TempDir m_dir;
};

} // namespace

TEST_F(FetcherTest, RetriesWhatIsNotAFeedThenKeepsTheFeedAndAsksWithItsCounter) {
  const std::string feed = "ORVSTIR+1.9.6+7\n5\tŞtire A\tstiri/a\n3\tŞtire B\tstiri/b\n";
  auto server = serve({"garbage", "error", "close", feedFile("feed.txt", feed), "updated"});
  Fetcher fetcher;
  fetcher.begin();
  ASSERT_TRUE(waitFor(
      [] {
        FX::FXMutexLock lock(g_feedMutex);
        return g_feedNew == 1;
      },
      15000))
      << server->output();
  {
    FX::FXMutexLock lock(g_feedMutex);
    EXPECT_EQ(std::string(g_feedText.text(), g_feedText.length()), feed);
  }
  // After the feed's wait it asks again with the counter the feed gave, then keeps asking
  // with it after "UPDATED".
  ASSERT_TRUE(waitFor([&] { return paths(*server).size() >= 6; }, 15000)) << server->output();
  g_stopFetcher.exchange(1);
  fetcher.join();
  std::vector<std::string> asked = paths(*server);
  const std::vector<std::string> expected = {"/stiri/0", "/stiri/0", "/stiri/0", "/stiri/0", "/stiri/7", "/stiri/7"};
  EXPECT_EQ(std::vector<std::string>(asked.begin(), asked.begin() + 6), expected);
  EXPECT_NE(server->output().find("GET /stiri/0 Orvanta/1.9.5"), std::string::npos);
}

TEST_F(FetcherTest, TheStopFlagEndsTheLongWaitsAtOnce) {
  struct Row {
    const char *reply;
    bool longRetry; // the wait after this reply is the retry wait, else the feed wait
  };
  const Row rows[] = {{"updated", false}, {"garbage", true}, {"feed", false}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    ORVAdvFetcher::timing.feedWaitMs = 3600000;
    ORVAdvFetcher::timing.retryWaitMs = r.longRetry ? 600000 : 50;
    g_stopFetcher = 0;
    std::string reply = r.reply;
    if(reply == "feed") reply = feedFile("one.txt", "ORVSTIR+1.9.5+1\n");
    auto server = serve({reply});
    Fetcher fetcher;
    fetcher.begin();
    ASSERT_TRUE(waitFor([&] { return paths(*server).size() >= 1; }, 15000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // now inside the long wait
    auto t0 = std::chrono::steady_clock::now();
    g_stopFetcher.exchange(1);
    fetcher.join();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_LT(ms, 250); // 100 ms slices, with a margin for a loaded machine
    EXPECT_EQ(paths(*server).size(), 1u);
  }
}

TEST_F(FetcherTest, TheStopFlagEndsTheFirstWaitBeforeAnyRequest) {
  auto server = serve({"updated"});
  ORVAdvFetcher::timing.startDelayMs = 60000;
  Fetcher fetcher;
  fetcher.begin();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto t0 = std::chrono::steady_clock::now();
  g_stopFetcher.exchange(1);
  fetcher.join();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(ms, 250); // 10 ms slices; the margin is for a loaded machine
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(paths(*server).empty());
}

TEST_F(FetcherTest, AnUntrustedServiceIsNeverAccepted) {
  // The extra CA is another authority: the TLS check fails and the feed is never taken.
  auto server = serve({feedFile("feed.txt", "ORVSTIR+2.0+1\n")});
  ORVNetConfig::setExtraCaFile(m_dir.file("other-ca.pem"));
  Fetcher fetcher;
  fetcher.begin();
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  g_stopFetcher.exchange(1);
  fetcher.join();
  FX::FXMutexLock lock(g_feedMutex);
  EXPECT_EQ(g_feedNew, 0);
  EXPECT_EQ(g_feedText.length(), 0);
}

TEST_F(FetcherTest, DestroyingARunningThreadStopsAndJoinsIt) {
  auto server = serve({"updated"});
  ORVAdvFetcher::timing.feedWaitMs = 3600000;
  auto t0 = std::chrono::steady_clock::now();
  {
    Fetcher fetcher;
    fetcher.begin();
    ASSERT_TRUE(waitFor([&] { return paths(*server).size() >= 1; }, 15000));
  }
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(ms, 15000);
  EXPECT_EQ(g_stopFetcher.load(), 1);
}
