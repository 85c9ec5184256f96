// Exchange-rate store against a loopback HTTPS stand-in of the rate service (a test CA,
// the central bank's real document): the download thread reports through the message
// channel to the running event loop, and every failure arrives as its status in time.
#include "core/ORVNetConfig.h"
#include "db/ORVSQLBind.h"
#include "models/ORVBufCursValutar.h"
#include "tests/models/ModelTestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

std::string samplePath() {
  return orvtest::sharedDir() + "/reference/bnr/nbrfxrates2024.xml";
}

// Collects the statuses the store posts: only SEL_COMMAND messages with ID 55, the ID every store
// here is built with, are kept, and the status travels as the message pointer.
class Listener : public FX::FXObject {
public:
  std::vector<int> statuses;
  long handle(FX::FXObject *, FX::FXSelector sel, void *ptr) override {
    if(FXSELTYPE(sel) == FX::SEL_COMMAND && FXSELID(sel) == 55)
      statuses.push_back(static_cast<int>(reinterpret_cast<FX::FXival>(ptr)));
    return 1;
  }
};

class RateStoreGui : public orvtest::DisplayTest {
protected:
  // One application per process, initialised once with a fake argv because the event loop must run
  // for the download thread's report to arrive; it is never deleted.
  static FX::FXApp *app() {
    static FX::FXApp *pApp = [] {
      auto *p = new FX::FXApp("ORVBufCursValutarGuiTest", "Orvanta");
      static int argc = 1;
      static char name[] = "ORVBufCursValutarGuiTest";
      static char *argv[] = {name, nullptr};
      p->init(argc, argv);
      return p;
    }();
    return pApp;
  }
  void SetUp() override {
    orvtest::DisplayTest::SetUp();
    if(IsSkipped()) return;
    app();
    auto made = orvtest::run({standin("make-test-ca.sh"), m_dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(m_dir.file("ca.pem"));
    m_db = std::make_unique<orvtest::ModelDatabase>();
    // The store keeps the downloaded document in optiuni under ctx XRATE and opt bnr, which is
    // what the checks query.
    m_db->db().exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
  }
  void TearDown() override {
    // Network settings and the service address are static, so they are put back for the tests that
    // follow.
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    ORVBufCursValutar::setServiceUrl("");
    m_db.reset();
  }
  std::unique_ptr<orvtest::StandIn> serve(std::vector<std::string> extra) {
    std::vector<std::string> argv = {standin("xrate_server.py"), "--cert", m_dir.file("server.pem"), "--key",
                                     m_dir.file("server.key")};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto server = std::make_unique<orvtest::StandIn>(argv);
    ORVBufCursValutar::setServiceUrl(ORVString("https://127.0.0.1:") + ORVString::number(server->port()));
    return server;
  }
  // Starts a download and runs the event loop until the store reports; the status, or -1
  // when nothing came within `seconds`.
  static int fetchAndWait(ORVBufCursValutar& store, Listener& listener, double seconds) {
    store.backoff = 1000000; // keep the store's own timer from starting downloads
    const size_t before = listener.statuses.size();
    store.fetch();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // runOneEvent(false) does not block; when no event was pending the loop sleeps 2 ms instead of
    // spinning, until a new status arrives or the deadline passes.
    while(listener.statuses.size() == before && std::chrono::steady_clock::now() < deadline)
      if(!app()->runOneEvent(false)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Only a status newer than the count taken before fetch() counts, so earlier reports to the
    // shared listener are ignored.
    return listener.statuses.size() == before ? -1 : listener.statuses.back();
  }

  orvtest::TempDir m_dir;
  std::unique_ptr<orvtest::ModelDatabase> m_db;
  Listener m_listener;
};

} // namespace

TEST_F(RateStoreGui, DownloadsStoresAndReloadsTheRates) {
  auto server = serve({"--file", samplePath()});
  {
    ORVBufCursValutar store(&m_listener, 55);
    // The inner scope ends the first store before the stored row is inspected and reloaded.
    ASSERT_EQ(fetchAndWait(store, m_listener, 10), ORVBufCursValutar::STATUS_OK) << store.error.text();
    EXPECT_EQ(store.publishingDate, 20240123);
    EXPECT_EQ(store.rates.size(), 15u);
    // A successful download resets backoff to kBackoffTicks, replacing the large value
    // fetchAndWait set.
    EXPECT_EQ(store.backoff, ORVBufCursValutar::kBackoffTicks);
  }
  // Exactly one XRATE/bnr row holds the whole document, exactly as long as the sample file.
  EXPECT_EQ(m_db->shell("SELECT COUNT(*), length(val) FROM optiuni WHERE ctx='XRATE' AND opt='bnr'"),
            "1|" + std::to_string(orvtest::readFile(samplePath()).size()));
  EXPECT_NE(server->output().find("GET /xrate Orvanta/"), std::string::npos);

  ORVBufCursValutar reloaded(&m_listener, 55);
  ASSERT_EQ(reloaded.load(), 0);
  EXPECT_EQ(reloaded.publishingDate, 20240123);
  double rate = 0;
  int multiplier = 0;
  // HUF is quoted per 100 units, so the multiplier comes back as 100 alongside the rate.
  reloaded.getCurs("HUF", rate, multiplier, false);
  EXPECT_DOUBLE_EQ(rate, 1.2936);
  EXPECT_EQ(multiplier, 100);

  // A second download stores over the same row.
  ASSERT_EQ(fetchAndWait(reloaded, m_listener, 10), ORVBufCursValutar::STATUS_OK);
  EXPECT_EQ(m_db->shell("SELECT COUNT(*) FROM optiuni"), "1");
}

TEST_F(RateStoreGui, KeepsTheOldRatesWhenAnErrorPageArrives) {
  m_db->db().execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('XRATE', 'bnr', ?)",
                           ORVSQLBinds(ORVSQLBind(ORVString(orvtest::readFile(samplePath())))));
  auto server = serve({"--html"});
  ORVBufCursValutar store(&m_listener, 55);
  ASSERT_EQ(store.load(), 0);
  EXPECT_EQ(fetchAndWait(store, m_listener, 10), ORVBufCursValutar::STATUS_BAD_DOCUMENT);
  // The error names the same node and type that the parse test reports for an HTML page.
  EXPECT_NE(store.error.indexOf("node #2, type 3"), -1) << store.error.text();
  EXPECT_EQ(store.publishingDate, 20240123);
  EXPECT_EQ(store.rates.size(), 15u);
  // The stored row still begins with the XML declaration: the error page never replaced it.
  EXPECT_EQ(m_db->shell("SELECT substr(val, 1, 5) FROM optiuni"), "<?xml");
}

TEST_F(RateStoreGui, ReportsConnectionFailuresWithinTheTimeout) {
  ORVNetConfig::httpTimeoutMs = 800;
  struct Row {
    const char *zWhy;
    bool refused, slow, untrusted;
  };
  const Row rows[] = {
      {"refused connection", true, false, false},
      {"server slower than the timeout", false, true, false},
      {"certificate of an untrusted authority", false, false, true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhy);
    std::unique_ptr<orvtest::StandIn> server;
    // A free port with no server behind it gives a refused connection.
    if(r.refused)
      ORVBufCursValutar::setServiceUrl(ORVString("https://127.0.0.1:") + ORVString::number(orvtest::freePort()));
    else
      server = serve(r.slow ? std::vector<std::string>{"--file", samplePath(), "--delay-ms", "5000"}
                            : std::vector<std::string>{"--file", samplePath()});
    // Trusting only a different CA makes the server's certificate fail verification.
    if(r.untrusted) ORVNetConfig::setExtraCaFile(m_dir.file("other-ca.pem"));
    ORVBufCursValutar store(&m_listener, 55);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(fetchAndWait(store, m_listener, 5), ORVBufCursValutar::STATUS_FETCH_FAILED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_GT(store.error.length(), 0);
    EXPECT_TRUE(store.rates.empty());
    // The generated CA is trusted again before the next row.
    ORVNetConfig::setExtraCaFile(m_dir.file("ca.pem"));
  }
}

TEST_F(RateStoreGui, SaysSoWhenTheServiceIsNotConfigured) {
  ORVBufCursValutar::setServiceUrl("");
  ORVBufCursValutar store(&m_listener, 55);
  // With no address the failure needs no network, so a one-second wait is enough; the expected
  // message builds the settings file's path from HOME and the application's vendor and app names.
  EXPECT_EQ(fetchAndWait(store, m_listener, 1), ORVBufCursValutar::STATUS_FETCH_FAILED);
  // The message names the entry and the file that keeps it.
  EXPECT_EQ(store.error.toStdString(), "Adresa serviciului de curs valutar BNR nu este configurată.\n"
                                       "Setați intrarea „curs_valutar” din secțiunea [Servicii] a fișierului de "
                                       "setări " +
                                           std::string(getenv("HOME")) + "/.foxrc/" +
                                           FX::FXApp::instance()->getVendorName().text() + "/" +
                                           FX::FXApp::instance()->getAppName().text() + ".");
}

TEST_F(RateStoreGui, AnEndlessReplyEndsInAReportedFailure) {
  // The download stops at the client's cap and the store still hears of it, so a second
  // synchronisation can start: before, the download thread died without a word and the
  // sync button stayed disabled for the session.
  auto server = serve({"--endless"});
  ORVBufCursValutar store(&m_listener, 55);
  // The same store is reused, so the second round only works if the first one reported its
  // failure.
  for(int attempt = 0; attempt < 2; attempt++) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(fetchAndWait(store, m_listener, 20), ORVBufCursValutar::STATUS_FETCH_FAILED);
    // The failure text gives the 32 MiB cap at which reading stops.
    EXPECT_EQ(store.error.toStdString(), "Răspunsul serverului depășește 32 MiB și nu a fost citit.");
    EXPECT_TRUE(store.rates.empty());
  }
}
