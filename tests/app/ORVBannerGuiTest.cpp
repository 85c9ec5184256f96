// The banner under a real display: the update notice for newer versions only, the items in
// order with their (shortened) delays, at least one second for an item without a delay,
// links kept on the maker's site, and the whole chain against the news stand-in: garbage
// retried, two feeds taken in turn, the thread ended at once by the close.
#include "app/ORVAdvFetcher.h"
#include "app/ORVBanner.h"
#include "core/ORVNetConfig.h"
#include "db/ORVSettings.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVButtonLink.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One text the news link showed and for how long.
struct Shown {
  std::string text, tip;
  long ms = 0;
};

class BannerGui : public orvtest::GuiTest {
protected:
  void SetUp() override {
    orvtest::GuiTest::SetUp();
    if(IsSkipped()) return;
    resetGlobals();
    ORVButtonLink::setBaseAddress("https://example.test/");
    m_window = new FX::FXMainWindow(app(), "Banner", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 700, 60);
    m_banner = new ORVBanner(m_window);
    m_window->create();
    m_window->show();
  }
  void TearDown() override {
    delete m_window;
    ORVBanner::msPerSecond = 1000;
    ORVButtonLink::setBaseAddress("");
    ORVAdvFetcher::resetTiming();
    ORVAdvFetcher::setServiceUrl("");
    ORVNetConfig::setExtraCaFile("");
    resetGlobals();
  }
  static void resetGlobals() {
    g_stopFetcher = 0;
    FX::FXMutexLock lock(g_feedMutex);
    g_feedText = "";
    g_feedNew = 0;
    g_bannerText = "";
    g_bannerLink = "";
    g_bannerIndex = 0;
  }
  static void setFeed(const std::string& text) {
    FX::FXMutexLock lock(g_feedMutex);
    g_feedText = text.c_str();
    g_feedNew = 1;
  }
  void rotate() { m_banner->handle(m_banner, FXSEL(FX::SEL_TIMEOUT, ORVBanner::ID_ROTATE), nullptr); }
  std::string text() const { return m_banner->newsLink()->getText().text(); }
  std::string tip() const { return m_banner->newsLink()->getTipText().text(); }

  // Runs the event loop and records every change of the news link until `count` texts were
  // seen (the last one's time still open) or `ms` pass.
  std::vector<Shown> record(size_t count, int ms) {
    std::vector<Shown> seen;
    Clock::time_point since = Clock::now();
    runUntil(
        [&] {
          std::string t = text(), p = tip();
          if(seen.empty() || seen.back().text != t || seen.back().tip != p) {
            auto now = Clock::now();
            if(!seen.empty())
              seen.back().ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count();
            since = now;
            seen.push_back({t, p, 0});
          }
          return seen.size() > count;
        },
        ms);
    return seen;
  }

  FX::FXMainWindow *m_window = nullptr;
  ORVBanner *m_banner = nullptr;
};

std::string notice(const std::string& version) {
  return "Este disponibilă o nouă versiune de Orvanta (" + version + ").";
}

} // namespace

TEST_F(BannerGui, AnnouncesOnlyANewerVersion) {
  struct Row {
    const char *version;
    bool announced;
  };
  const Row rows[] = {{"1.9.6", true}, {"2.0", true}, {"1.10.0", true}, {"1.9.5", false}, {"1.9.4", false}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.version);
    resetGlobals();
    setFeed(std::string("ORVSTIR+") + r.version + "+3\n");
    rotate();
    EXPECT_EQ(text(), r.announced ? notice(r.version) : "");
    EXPECT_EQ(tip(), "");
    EXPECT_EQ(m_banner->newsLink()->address(), ORVString("https://example.test/")); // the product's site
  }
  // Once announced, the notice stays when a later feed names the running version.
  resetGlobals();
  setFeed("ORVSTIR+1.9.6+3\n");
  rotate();
  setFeed("ORVSTIR+1.9.5+4\n");
  rotate();
  EXPECT_EQ(text(), notice("1.9.6"));
}

TEST_F(BannerGui, ANewFeedRestartsFromTheDefaultTextAndItsFirstItem) {
  setFeed("ORVSTIR+1.9.5+1\n5\tA\tstiri/a\n3\tB\tstiri/b\n");
  const char *expected[] = {"", "A", "B", "", "A"};
  for(const char *e : expected) {
    rotate();
    EXPECT_EQ(text(), e);
  }
  EXPECT_EQ(tip(), "stiri/a");
  setFeed("ORVSTIR+1.9.5+2\n  1\tC\tstiri/c \r\n\nignored\tafter\tthe empty line\n");
  rotate();
  EXPECT_EQ(text(), "");
  rotate();
  EXPECT_EQ(text(), "C"); // trimmed, and past the first empty line nothing counts
  EXPECT_EQ(tip(), "stiri/c");
  rotate();
  EXPECT_EQ(text(), "");
  rotate();
  EXPECT_EQ(text(), "C");
}

TEST_F(BannerGui, RotatesTheItemsInOrderForTheirSeconds) {
  ORVBanner::msPerSecond = 80; // one feed second lasts 80 ms here
  setFeed("ORVSTIR+1.9.5+1\n5\tA\tstiri/a\n3\tB\tstiri/b\n0\tC\tstiri/c\nx\tD\tstiri/d\n");
  std::vector<Shown> seen = record(7, 10000);
  ASSERT_GE(seen.size(), 7u);
  // The banner starts empty; the first rotation shows the default text (also empty).
  std::vector<std::string> texts;
  for(auto& s : seen)
    texts.push_back(s.text);
  const std::vector<std::string> order = {"", "A", "B", "C", "D", "", "A"};
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 7), order);
  EXPECT_EQ(seen[1].tip, "stiri/a");
  EXPECT_EQ(seen[2].tip, "stiri/b");
  // 5 s, 3 s, and at least one second for a delay of 0 or a delay that is no number.
  EXPECT_GE(seen[1].ms, 5 * 80 - 20);
  EXPECT_GE(seen[2].ms, 3 * 80 - 20);
  EXPECT_LT(seen[2].ms, seen[1].ms);
  EXPECT_GE(seen[3].ms, 80 - 20);
  EXPECT_GE(seen[4].ms, 80 - 20);
}

TEST_F(BannerGui, ShowsFeedTextsLiterallyAndKeepsLinksOnTheMakersSite) {
  setFeed("ORVSTIR+1.9.5+1\n2\tPreţuri & oferte\thttps://example.test/oferte\n2\tAltceva\thttps://evil.example/x\n");
  rotate();
  rotate();
  EXPECT_EQ(text(), "Preţuri & oferte"); // no hot key made of the feed's "&"
  EXPECT_EQ(m_banner->newsLink()->address(), ORVString("https://example.test/oferte"));
  rotate();
  EXPECT_TRUE(m_banner->newsLink()->address().startsWith("https://example.test/"))
      << m_banner->newsLink()->address().text();
}

TEST_F(BannerGui, TheThreadStartsOnlyForAShownWindowAndAConfiguredAddress) {
  ORVAdvFetcher::timing.startDelayMs = 60000; // never reaches a request here
  {
    ORVAdvFetcher fetcher;
    ORVSettings::write("Servicii", "stiri", "");
    EXPECT_FALSE(fetcher.startIfConfigured(m_window)); // no address: no thread at all
    EXPECT_EQ(fetcher.id(), (FX::FXThreadID)0);
  }
  {
    ORVAdvFetcher fetcher;
    ORVSettings::write("Servicii", "stiri", "https://127.0.0.1:9/");
    m_window->hide();
    EXPECT_FALSE(fetcher.startIfConfigured(m_window)); // not before the window is shown
    m_window->show();
    EXPECT_TRUE(fetcher.startIfConfigured(m_window));
    EXPECT_EQ(ORVAdvFetcher::serviceUrl(), ORVString("https://127.0.0.1:9"));
    EXPECT_FALSE(fetcher.startIfConfigured(m_window)); // once only
    g_stopFetcher.exchange(1);
    EXPECT_TRUE(fetcher.join());
  }
  ORVSettings::write("Servicii", "stiri", "");
}

TEST_F(BannerGui, FollowsTheNewsServiceAndStopsWithTheClose) {
  orvtest::TempDir dir;
  const std::string standins = orvtest::sourceDir() + "/tests/standins/";
  ASSERT_EQ(orvtest::run({standins + "make-test-ca.sh", dir.path()}).status, 0);
  ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
  orvtest::writeFile(dir.file("one.txt"), "ORVSTIR+1.9.6+1\n4\tA\tstiri/a\n2\tB\tstiri/b\n");
  orvtest::writeFile(dir.file("two.txt"), "ORVSTIR+2.0+2\n3\tC\tstiri/c\n");
  orvtest::StandIn server({standins + "news_server.py", "--cert", dir.file("server.pem"), "--key",
                           dir.file("server.key"), "--reply", "garbage", "--reply", "error", "--reply",
                           "feed=" + dir.file("one.txt"), "--reply", "feed=" + dir.file("two.txt"), "--reply",
                           "updated"});
  ASSERT_GT(server.port(), 0);
  ORVAdvFetcher::setServiceUrl(ORVString("https://127.0.0.1:") + ORVString::number(server.port()));
  ORVAdvFetcher::timing.startDelayMs = 0;
  ORVAdvFetcher::timing.retryWaitMs = 50;  // garbage and errors are retried soon
  ORVAdvFetcher::timing.feedWaitMs = 1500; // the second feed follows the first
  ORVBanner::msPerSecond = 60;

  ORVAdvFetcher fetcher;
  ASSERT_TRUE(fetcher.startIfConfigured(m_window));
  ASSERT_TRUE(runUntil([&] { return text() == notice("1.9.6"); }, 15000)) << server.output();
  std::vector<Shown> seen = record(4, 5000);
  std::vector<std::string> texts;
  for(auto& s : seen)
    texts.push_back(s.text);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
            (std::vector<std::string>{notice("1.9.6"), "A", "B", notice("1.9.6")}));
  ASSERT_TRUE(runUntil([&] { return text() == "C"; }, 15000)) << server.output();
  EXPECT_TRUE(runUntil([&] { return text() == notice("2.0"); }, 5000));

  // The close: the thread ends within its 100 ms sleep slice.
  auto t0 = Clock::now();
  g_stopFetcher.exchange(1);
  EXPECT_TRUE(fetcher.join());
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count(), 250);
  std::string log = server.output();
  EXPECT_EQ(log.rfind("GET /stiri/0", 0), 0u) << log;
  EXPECT_NE(log.find("GET /stiri/1 "), std::string::npos) << log; // asked with the first feed's counter
}
