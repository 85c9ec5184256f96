// The service settings: what start-up hands to the network layer from the settings registry
// (extra CA file, HTTP trace, the server credential, refused when not 16 bytes long), the
// support address with its default, and the sentence that names an unset entry.
#include "db/ORVServicii.h"

#include "core/ORVHttpClient.h"
#include "core/ORVNetConfig.h"
#include "db/ORVSettings.h"
#include "db/dbi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Servicii : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  void reset() {
    ORVSettings::clearProcessValues();
    ORVNetConfig::setExtraCaFile("");
    ORVHttpClient::setTraceEnabled(false);
    dbi::setServerCredential(kDefaultCredential);
  }
  const ORVString kDefaultCredential = dbi::serverCredential();
};

} // namespace

TEST_F(Servicii, StartupHandsTheSettingsToTheNetworkLayer) {
  struct Row {
    const char *caFile, *trace, *credential;
    std::string wantCa;
    bool wantTrace;
    const char *wantCredential; // null: the default stays
  };
  const Row rows[] = {
      {nullptr, nullptr, nullptr, "", false, nullptr}, // nothing set: the defaults
      {" /etc/orvanta/ca.pem ", "1", "CheieServer16oct", "/etc/orvanta/ca.pem", true, "CheieServer16oct"},
      {"", "0", "scurtă", "", false, nullptr}, // a credential of the wrong length is refused
      {"/tmp/ca.pem", "", "CheieServer16octX", "/tmp/ca.pem", false, nullptr}, // 17 bytes
      {nullptr, "da", "", "", true, nullptr},                                  // an empty credential keeps the default
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.caFile ? r.caFile : "-") + "|" + (r.trace ? r.trace : "-") + "|" +
                 (r.credential ? r.credential : "-"));
    reset();
    if(r.caFile) ORVSettings::write("Servicii", "ca_extra", r.caFile);
    if(r.trace) ORVSettings::write("Servicii", "debug_http", r.trace);
    if(r.credential) ORVSettings::write("Server", "credential", r.credential);
    ORVServicii::applyAtStartup();
    EXPECT_EQ(ORVNetConfig::extraCaFile(), r.wantCa);
    EXPECT_EQ(ORVHttpClient::traceEnabled(), r.wantTrace);
    EXPECT_EQ(dbi::serverCredential(), r.wantCredential ? ORVString(r.wantCredential) : kDefaultCredential);
  }
}

TEST_F(Servicii, TheSupportAddressIsOneSettingWithADefault) {
  EXPECT_EQ(ORVServicii::supportAddress(), "suport@orvsoft.ro");
  ORVSettings::write("Servicii", "suport", " ajutor@firma-mea.ro ");
  EXPECT_EQ(ORVServicii::supportAddress(), "ajutor@firma-mea.ro");
  ORVSettings::write("Servicii", "suport", "");
  EXPECT_EQ(ORVServicii::supportAddress(), "suport@orvsoft.ro");
}

TEST_F(Servicii, TheEFacturaApiBaseDefaultsToTheAuthoritysAddress) {
  struct Row {
    const char *setting, *want;
  };
  const Row rows[] = {
      {"", "https://api.anaf.ro"},
      {" https://127.0.0.1:4443/ ", "https://127.0.0.1:4443"}, // a trailing "/" would double the path's
      {"https://efactura.example", "https://efactura.example"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.setting);
    ORVSettings::write("Servicii", "efactura_api", r.setting);
    EXPECT_EQ(ORVServicii::efacturaApiBase(), r.want);
  }
}

TEST_F(Servicii, AnUnsetEntryIsNamedWithItsSection) {
  // Without an application there is no settings file to name.
  EXPECT_EQ(ORVServicii::whereToSet(ORVServicii::kStiri), "Setați intrarea „stiri” din secțiunea [Servicii] a "
                                                          "fișierului de setări.");
}
