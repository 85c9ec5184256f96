// The exchange-rate panel against the loopback HTTPS stand-in of the rate service: a
// download the user asks for shows the newest date and its rates, stores the document, and
// leaves the sync button enabled again.
#include "core/ORVNetConfig.h"
#include "models/ORVBufCursValutar.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVWidgetCursValutar.h"

#include <fxkeys.h>

#include <memory>

using orvtest::GuiTest;

namespace {

std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

class RatePanelTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    auto made = orvtest::run({standin("make-test-ca.sh"), m_certs.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(m_certs.file("ca.pem"));
    m_db = std::make_unique<orvtest::ModelDatabase>();
    m_db->db().exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
    app()->reg().writeStringEntry("CursValutar", "monede", "EUR,USD,GBP");
    win = new FX::FXMainWindow(app(), "r", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 400, 300);
  }
  void TearDown() override {
    delete win;
    ORVBufCursValutar::setServiceUrl("");
    ORVNetConfig::setExtraCaFile("");
    m_db.reset();
  }

  orvtest::TempDir m_certs;
  std::unique_ptr<orvtest::ModelDatabase> m_db;
  FX::FXMainWindow *win = nullptr;
};

} // namespace

TEST_F(RatePanelTest, DownloadAskedByTheUserShowsTheNewestRates) {
  const std::string sample = orvtest::sharedDir() + "/reference/bnr/nbrfxrates2024.xml";
  orvtest::StandIn server({standin("xrate_server.py"), "--cert", m_certs.file("server.pem"), "--key",
                           m_certs.file("server.key"), "--file", sample});
  ORVBufCursValutar::setServiceUrl(ORVString("https://127.0.0.1:") + ORVString::number(server.port()));
  auto *panel = new ORVWidgetCursValutar(win);
  panel->store()->backoff = 1000000; // only the user's download runs
  win->create();
  win->show();
  bool errorShown = false;
  std::function<void()> watch = [&] {
    if(FX::FXWindow *box = app()->getModalWindow()) {
      errorShown = true;
      key(box, KEY_Return);
    }
    if(panel->syncing) later(100, watch);
  };
  panel->handle(panel, FXSEL(FX::SEL_COMMAND, ORVWidgetCursValutar::ID_SYNC), nullptr);
  later(100, watch);
  ASSERT_TRUE(runUntil([&] { return !panel->syncing; }, 15000));
  EXPECT_FALSE(errorShown);
  EXPECT_EQ(panel->dateLabel->getText(), FX::FXString("23-01-2024"));
  EXPECT_EQ(panel->lines["EUR"].rate->getText(), FX::FXString("4.9767"));
  EXPECT_EQ(panel->lines["USD"].rate->getText(), FX::FXString("4.5780"));
  EXPECT_EQ(panel->lines["GBP"].rate->getText(), FX::FXString("5.8200"));
  EXPECT_EQ(panel->lines["EUR"].multiplier->getText(), FX::FXString("1"));
  EXPECT_EQ(m_db->shell("SELECT COUNT(*) FROM optiuni WHERE ctx='XRATE' AND opt='bnr'"), "1");
  EXPECT_NE(server.output().find("GET /xrate"), std::string::npos);
}
