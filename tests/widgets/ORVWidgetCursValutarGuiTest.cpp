// The exchange-rate panel against the loopback HTTPS stand-in of the rate service: a
// download the user asks for shows the newest date and its rates, stores the document, and
// leaves the sync button enabled again.
#include "core/ORVNetConfig.h"
#include "models/ORVBufCursValutar.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVWidgetCursValutar.h"
#include "widgets/ORVWidgetImages.h"

#include <fxkeys.h>

#include <cstdio>
#include <memory>
#include <unistd.h>

using orvtest::GuiTest;

namespace {

// Path of a helper script kept under the source tree's tests/standins directory.
std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

class RatePanelTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    // The script writes a test CA and a server certificate into the temporary directory. A failure
    // stops SetUp with the script's error output, and `win` then stays null, which TearDown
    // accepts.
    auto made = orvtest::run({standin("make-test-ca.sh"), m_certs.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    // The extra CA file lets the client accept the loopback server's certificate.
    ORVNetConfig::setExtraCaFile(m_certs.file("ca.pem"));
    m_db = std::make_unique<orvtest::ModelDatabase>();
    // The downloaded document is stored in this table; the first test looks for its ctx 'XRATE',
    // opt 'bnr' row.
    m_db->db().exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
    // The currencies the panel lists are taken from this registry entry.
    app()->reg().writeStringEntry("CursValutar", "monede", "EUR,USD,GBP");
    win = new FX::FXMainWindow(app(), "r", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 400, 300);
  }
  void TearDown() override {
    delete win;
    // The service URL and CA file are reset to empty strings so that later tests do not reach this
    // test's server.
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
  // A very long backoff keeps any automatic download from running, so only the user's ID_SYNC
  // command below downloads.
  panel->store()->backoff = 1000000; // only the user's download runs
  win->create();
  win->show();
  bool errorShown = false;
  // Runs every 100 ms while the panel is syncing: it closes any modal box with Return, records
  // that one appeared, and stops rescheduling once syncing ends.
  std::function<void()> watch = [&] {
    if(FX::FXWindow *box = app()->getModalWindow()) {
      errorShown = true;
      key(box, KEY_Return);
    }
    if(panel->syncing) later(100, watch);
  };
  panel->handle(panel, FXSEL(FX::SEL_COMMAND, ORVWidgetCursValutar::ID_SYNC), nullptr);
  later(100, watch);
  // Waits at most 15 seconds for the sync to finish.
  ASSERT_TRUE(runUntil([&] { return !panel->syncing; }, 15000));
  EXPECT_FALSE(errorShown);
  EXPECT_EQ(panel->dateLabel->getText(), FX::FXString("23-01-2024"));
  EXPECT_EQ(panel->lines["EUR"].rate->getText(), FX::FXString("4.9767"));
  EXPECT_EQ(panel->lines["USD"].rate->getText(), FX::FXString("4.5780"));
  EXPECT_EQ(panel->lines["GBP"].rate->getText(), FX::FXString("5.8200"));
  EXPECT_EQ(panel->lines["EUR"].multiplier->getText(), FX::FXString("1"));
  // Exactly one stored document row.
  EXPECT_EQ(m_db->shell("SELECT COUNT(*) FROM optiuni WHERE ctx='XRATE' AND opt='bnr'"), "1");
  // The server's log shows that the request reached the /xrate path.
  EXPECT_NE(server.output().find("GET /xrate"), std::string::npos);
}

// The panel as the main window's sidebar holds it: every rate, long ones included, fits its
// field from the first digit on. The screenshot is kept beside the tests for a look by eye.
TEST_F(RatePanelTest, RatesShowWholeInTheSidebar) {
  // HUF, which carries a multiplier of 100, and XAU, whose rate is longer, are added to the three
  // usual currencies.
  app()->reg().writeStringEntry("CursValutar", "monede", "EUR,USD,GBP,HUF,XAU");
  auto *body = new FX::FXHorizontalFrame(win, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  auto *sidebar = new ORVSidebar(body);
  sidebar->addSection("Documente", g_imgHistory);
  sidebar->addEntry("Facturi", [] {});
  sidebar->addEntry("SPV", [] {});
  ORVWidgetCursValutar *panel = sidebar->ratePanel;
  panel->store()->backoff = 1000000;
  // Rates are written straight into the store, keyed by the date as an integer, each as a pair of
  // multiplier and rate; an empty multiplier is left for the panel to show.
  auto& day = panel->store()->rates[20240123];
  day["EUR"] = {"", "4.9767"};
  day["USD"] = {"", "4.5780"};
  day["GBP"] = {"", "5.8200"};
  day["HUF"] = {"100", "1.2891"};
  day["XAU"] = {"", "315.7840"};
  panel->refresh();
  win->create();
  win->show();
  auto fits = [](FX::FXTextField *field) {
    // The usable width is the field's width less both paddings and two border widths.
    const int inner = field->getWidth() - field->getPadLeft() - field->getPadRight() - 2 * field->getBorderWidth();
    return field->getFont()->getTextWidth(field->getText()) <= inner;
  };
  // Waits until layout has given the last field a width above 1 and shown it.
  ASSERT_TRUE(runUntil([&] { return panel->lines["XAU"].rate->getWidth() > 1 && panel->lines["XAU"].rate->shown(); }));
  runFor(100);
  for(auto& [code, line] : panel->lines) {
    SCOPED_TRACE(code.text());
    EXPECT_FALSE(line.rate->getText().empty());
    EXPECT_TRUE(fits(line.rate)) << line.rate->getWidth() << " for " << line.rate->getText().text();
    // A cursor at position 0 means the field shows the rate from its first digit.
    EXPECT_EQ(line.rate->getCursorPos(), 0);
    EXPECT_LE(line.rate->getX() + line.rate->getWidth(), panel->getWidth());
  }
  EXPECT_EQ(panel->lines["HUF"].multiplier->getText(), FX::FXString("100"));

  if(orvtest::haveProgram("import")) {
    const std::string shot = "/tmp/orvanta-ratepanel.png";
    std::remove(shot.c_str());
    // The capture is written to a .part file and then renamed, so the existence check only sees a
    // complete image.
    orvtest::shell("(import -window root png:" + shot + ".part && mv " + shot + ".part " + shot +
                   ") >/dev/null 2>&1 &");
    EXPECT_TRUE(runUntil([&] { return access(shot.c_str(), F_OK) == 0; }, 15000));
  }

  // A newer, longer rate after the window is up widens the field again.
  panel->store()->rates[20240124]["EUR"] = {"", "4.97671234"};
  panel->refresh();
  ASSERT_TRUE(runUntil([&] { return fits(panel->lines["EUR"].rate); }));
}
