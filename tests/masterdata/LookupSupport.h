#pragma once
// Shared by the company lookup tests: a test CA, the two stand-ins (the VAT-payer service and
// the Finance Ministry's site) with the settings that point at them, a captcha hook that
// answers with the code the site stand-in drew, and a closer that waits for the next modal
// box, reads it and closes it.

#include "core/ORVNetConfig.h"
#include "db/ORVSettings.h"
#include "masterdata/ORVAnafTva.h"
#include "masterdata/ORVDlgCaptcha.h"
#include "masterdata/ORVQueryMF.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVMessageBox.h"

#include <fx.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

/// The lookup fixture: certificates once per program, the cache folder in a temporary one.
class LookupTest : public AppGuiTest {
protected:
  static TempDir *s_certs;
  TempDir cache;
  std::unique_ptr<StandIn> site, service;
  std::string captchaAnswer = "drawn"; // "drawn": the stand-in's code; else this text
  int captchaCalls = 0;
  int pictureWidth = 0;

  static std::string standin(const char *zName) { return sourceDir() + "/tests/standins/" + zName; }
  static void SetUpTestSuite() {
    s_certs = new TempDir;
    auto made = run({standin("make-test-ca.sh"), s_certs->path()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  static void TearDownTestSuite() {
    delete s_certs;
    s_certs = nullptr;
  }
  void SetUp() override {
    AppGuiTest::SetUp();
    if(IsSkipped()) return;
    setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    ORVNetConfig::setExtraCaFile(s_certs->file("ca.pem"));
    ORVNetConfig::httpTimeoutMs = 4000;
    ORVDlgCaptcha::testHook = [this](FX::FXImage *picture) {
      ++captchaCalls;
      pictureWidth = picture ? picture->getWidth() : -1;
      if(captchaAnswer != "drawn") return ORVString(captchaAnswer);
      return ORVString(drawnCode());
    };
  }
  void TearDown() override {
    ORVDlgCaptcha::testHook = nullptr;
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    for(const char *zKey : siteKeys())
      ORVSettings::remove("Servicii", zKey);
    ORVSettings::remove("Servicii", ORVAnafTva::kSettingKey);
  }
  static std::vector<const char *> siteKeys() {
    return {ORVQueryMF::kAddress,     ORVQueryMF::kFormPath,    ORVQueryMF::kImageName, ORVQueryMF::kHandlerPath,
            ORVQueryMF::kFixedField1, ORVQueryMF::kFixedValue1, ORVQueryMF::kCifField,  ORVQueryMF::kCodeField,
            ORVQueryMF::kFixedField2, ORVQueryMF::kFixedValue2, ORVQueryMF::kUserAgent};
  }
  std::vector<std::string> tlsArgs(const char *zProgram) const {
    return {standin(zProgram), "--cert", s_certs->file("server.pem"), "--key", s_certs->file("server.key")};
  }
  /// Starts the site stand-in and writes the site's settings; an empty port number leaves
  /// the address pointing at a closed port.
  void startSite(const std::vector<std::string>& extra) {
    std::vector<std::string> argv = tlsArgs("mf_site_server.py");
    argv.insert(argv.end(), extra.begin(), extra.end());
    site = std::make_unique<StandIn>(argv);
    writeSiteSettings(site->port());
  }
  static void writeSiteSettings(int port) {
    const std::pair<const char *, std::string> values[] = {
        {ORVQueryMF::kAddress, "https://127.0.0.1:" + std::to_string(port)},
        {ORVQueryMF::kFormPath, "/agenticod.html"},
        {ORVQueryMF::kImageName, "captcha.jpg"},
        {ORVQueryMF::kHandlerPath, "/agenticod.jsp"},
        {ORVQueryMF::kFixedField1, "pagina"},
        {ORVQueryMF::kFixedValue1, "domenii"},
        {ORVQueryMF::kCifField, "cod"},
        {ORVQueryMF::kCodeField, "captcha"},
        {ORVQueryMF::kFixedField2, "B1"},
        {ORVQueryMF::kFixedValue2, "VIZUALIZARE"},
        {ORVQueryMF::kUserAgent, "OrvantaTest/1.0"},
    };
    for(const auto& [zKey, value] : values)
      ORVSettings::write("Servicii", zKey, ORVString(value));
  }
  /// Starts the VAT-payer stand-in and points the service setting at it.
  void startService(const std::vector<std::string>& extra) {
    std::vector<std::string> argv = tlsArgs("anaf_tva_server.py");
    argv.insert(argv.end(), extra.begin(), extra.end());
    service = std::make_unique<StandIn>(argv);
    ORVSettings::write(
        "Servicii", ORVAnafTva::kSettingKey,
        ORVString("https://127.0.0.1:" + std::to_string(service->port()) + "/PlatitorTvaRest/api/v8/ws/tva"));
  }
  /// The service setting pointing at a closed port: every query fails.
  static void serviceDown() {
    ORVSettings::write("Servicii", ORVAnafTva::kSettingKey,
                       ORVString("https://127.0.0.1:" + std::to_string(freePort()) + "/PlatitorTvaRest/api/v8/ws/tva"));
  }
  /// The last code the site stand-in drew (its "CAPTCHA <code>" line).
  std::string drawnCode() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while(std::chrono::steady_clock::now() < end) {
      const std::string out = site ? site->output() : std::string();
      const size_t at = out.rfind("CAPTCHA ");
      if(at != std::string::npos && out.find('\n', at) != std::string::npos)
        return out.substr(at + 8, out.find('\n', at) - at - 8);
      usleep(5000);
    }
    ADD_FAILURE() << "the site stand-in drew no captcha";
    return std::string();
  }

  /// A box seen by a BoxCloser: its title and text.
  struct Box {
    std::string title, text;
  };
  /// While it lives, closes every message box that opens inside the modal loops, keeping
  /// each one's title and text (it polls every 10 ms from the loop; no fixed wait).
  class BoxCloser {
  public:
    BoxCloser() : m_state(std::make_shared<State>()) { poll(m_state); }
    ~BoxCloser() { m_state->stop = true; }
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;
    /// The boxes closed so far.
    const std::vector<Box>& boxes() const { return m_state->boxes; }
    /// Every title and text, one box per line, for failure messages.
    std::string all() const {
      std::string text;
      for(const Box& b : m_state->boxes)
        text += b.title + ": " + b.text + "\n";
      return text;
    }

  private:
    struct State {
      std::vector<Box> boxes;
      bool stop = false;
    };
    static void poll(std::shared_ptr<State> state) {
      later(10, [state] {
        if(state->stop) return;
        auto *box = dynamic_cast<ns_ORVMessageBox::Dialog *>(app()->getModalWindow());
        if(box && box->shown()) {
          state->boxes.push_back({modalTitle(app()), boxText(box)});
          box->handle(box, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
        }
        poll(state);
      });
    }
    std::shared_ptr<State> m_state;
  };
};

inline TempDir *LookupTest::s_certs = nullptr;

} // namespace orvtest
