// The VAT-payer query against a loopback HTTPS stand-in of the tax authority's service: the
// company record on both service versions, every failure with its fixed prefix (HTTP
// status, HTML page, JSON faults, time-out, redirects, untrusted certificate), the body as
// sent with today's local date, and a code of another form that never leaves the program.
#include "core/ORVNetConfig.h"
#include "db/ORVSettings.h"
#include "masterdata/ORVAnafTva.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

const char *const kV8 = "/PlatitorTvaRest/api/v8/ws/tva";
const char *const kV9 = "/api/PlatitorTvaRest/v9/tva";

class AnafTva : public ::testing::Test {
protected:
  // The certificates are made once for the whole suite by the CA script; a non-zero exit fails the
  // suite's setup and shows the script's stderr.
  static orvtest::TempDir *s_certs;
  static void SetUpTestSuite() {
    s_certs = new orvtest::TempDir;
    auto made = orvtest::run({standin("make-test-ca.sh"), s_certs->path()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  static void TearDownTestSuite() {
    delete s_certs;
    s_certs = nullptr;
  }
  // Each test trusts the test CA and uses a 3000 ms time-out; TearDown undoes both and removes the
  // service setting, so a later test sees the public address again.
  void SetUp() override {
    ORVNetConfig::setExtraCaFile(s_certs->file("ca.pem"));
    ORVNetConfig::httpTimeoutMs = 3000;
  }
  void TearDown() override {
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    ORVSettings::remove("Servicii", ORVAnafTva::kSettingKey);
  }
  std::unique_ptr<orvtest::StandIn> serve(const std::vector<std::string>& extra, const char *zPath = kV8) {
    std::vector<std::string> argv = {standin("anaf_tva_server.py"), "--cert", s_certs->file("server.pem"), "--key",
                                     s_certs->file("server.key")};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto server = std::make_unique<orvtest::StandIn>(argv);
    ORVSettings::write("Servicii", ORVAnafTva::kSettingKey,
                       ORVString("https://127.0.0.1:") + ORVString::number(server->port()) + ORVString(zPath));
    return server;
  }
  // Queries with an empty date and returns the runtime_error's message, or "(no failure)" when the
  // query returns; other exception types pass through.
  static std::string failureOf(const std::string& cif) {
    try {
      ORVAnafTva::query(cif, "");
    }
    catch(const std::runtime_error& e) {
      return e.what();
    }
    return "(no failure)";
  }
};

orvtest::TempDir *AnafTva::s_certs = nullptr;

const char *const kDante = "14399840|DANTE INTERNATIONAL SA|1|2002-01-01|adresa=MUN. BUCUREŞTI, SECTOR 3, ŞOS. "
                           "VITAN-BÂRZEŞTI NR. 11A|judet=B|localitate=Sector 3 Mun. Bucureşti|stara=|postal=042122";

} // namespace

TEST_F(AnafTva, ReadsTheRecordOnBothServiceVersions) {
  for(const char *zPath : {kV8, kV9}) {
    SCOPED_TRACE(zPath);
    auto server = serve({"--company", kDante, "--company",
                         "18547290|SOCIETATEA ŞCOLII SRL|0||adresa=JUD. CLUJ, MUN. CLUJ-NAPOCA, STR. ARIEŞULUI NR. "
                         "5|judet=CJ|localitate=Mun. Cluj-Napoca|inactiv=1|dataInactivare=2018-06-15|dataRadiere="
                         "2019-03-01"},
                        zPath);
    const ORVAnafTva::Result a = ORVAnafTva::query("14399840", "");
    EXPECT_EQ(a.name, "DANTE INTERNATIONAL SA");
    EXPECT_EQ(a.fiscalCode, "14399840");
    EXPECT_EQ(a.address, "ŞOS. VITAN-BÂRZEŞTI NR. 11A");
    EXPECT_EQ(a.county, "Sector 3 ");
    EXPECT_EQ(a.locality, "Bucureşti");
    EXPECT_EQ(a.country, "");
    EXPECT_EQ(a.postalCode, "042122");
    EXPECT_EQ(a.tradeRegisterNo, "J40/1/2010");
    EXPECT_TRUE(a.vatPayer);
    EXPECT_EQ(a.vatSince, "2002-01-01");
    EXPECT_FALSE(a.inactive);

    const ORVAnafTva::Result b = ORVAnafTva::query("18547290", "2024-05-02");
    EXPECT_EQ(b.name, "SOCIETATEA ŞCOLII SRL");
    EXPECT_EQ(b.address, "STR. ARIEŞULUI NR. 5");
    EXPECT_EQ(b.county, "Cluj");
    EXPECT_EQ(b.locality, "Mun. Cluj-Napoca");
    EXPECT_EQ(b.country, "România");
    EXPECT_FALSE(b.vatPayer);
    EXPECT_TRUE(b.inactive);
    EXPECT_EQ(b.inactiveSince, "2018-06-15");
    EXPECT_EQ(b.deregisteredSince, "2019-03-01");

    // The body as sent: the code as text, today's local date for an empty one.
    const std::string log = server->output();
    // The first query gave an empty date, so the logged body must carry ORVAnafTva::today()
    // instead.
    EXPECT_NE(log.find(std::string("POST ") + zPath + " [ { \"cui\": \"14399840\", \"data\": \"" + ORVAnafTva::today() +
                       "\" } ]"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("[ { \"cui\": \"18547290\", \"data\": \"2024-05-02\" } ]"), std::string::npos) << log;
  }
  // Recomputes today's date by the local clock, in the same YYYY-MM-DD form, to compare with
  // today().
  char zDay[16];
  const std::time_t now = std::time(nullptr);
  std::strftime(zDay, sizeof zDay, "%Y-%m-%d", std::localtime(&now));
  EXPECT_EQ(ORVAnafTva::today(), zDay);
}

TEST_F(AnafTva, EachFailureHasItsPrefix) {
  struct Row {
    const char *zWhat;
    std::vector<std::string> args;
    std::string failure; // exact, or a prefix when it ends in ": "
    long timeoutMs = 3000;
  };
  const std::string parse = "Failed to parse json response: ";
  const std::string curl = "Failed to perform curl request: ";
  const Row rows[] = {
      {"unknown company", {}, parse + "No data found"},
      {"found empty", {"--company", kDante, "--found-empty"}, parse + "No data found"},
      {"cod 404", {"--cod", "404", "--message", "Nu exista date"}, parse + "Nu exista date, error code 404"},
      {"dataInactivare null", {"--company", std::string(kDante) + "|dataInactivare=null"}, parse},
      {"HTTP 503", {"--http-status", "503"}, "HTTP error code: 503"},
      {"HTML heading",
       {"--html-h3", "\n  Serviciul   este\n temporar indisponibil  "},
       "Mesaj de la ANAF: Serviciul este temporar indisponibil"},
      {"HTML title only", {"--html-title", "  Acces\n\tinterzis "}, "Mesaj de la ANAF: Acces interzis"},
      {"HTML with neither", {"--garbage"}, "Mesaj de la ANAF: "},
      {"delay past the time-out", {"--company", kDante, "--delay", "3"}, curl, 800},
      {"second redirect", {"--company", kDante, "--redirects", "2"}, curl},
      {"redirect to http", {"--company", kDante, "--redirect-http"}, curl},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhat);
    ORVNetConfig::httpTimeoutMs = r.timeoutMs;
    auto server = serve(r.args);
    const std::string failure = failureOf("14399840");
    // A failure ending in ": " is matched as a prefix, e.g. any curl message after "Failed to
    // perform curl request: ". "Mesaj de la ANAF: " is the exception: for a page with neither
    // heading nor title, nothing may follow it, so it is compared whole.
    if(r.failure.size() >= 2 && r.failure.compare(r.failure.size() - 2, 2, ": ") == 0 &&
       r.failure != "Mesaj de la ANAF: ")
      EXPECT_EQ(failure.rfind(r.failure, 0), 0u) << failure;
    else
      EXPECT_EQ(failure, r.failure);
  }
}

TEST_F(AnafTva, FollowsOneRedirectAndDecodesGzip) {
  auto server = serve({"--company", kDante, "--redirects", "1", "--gzip"});
  EXPECT_EQ(ORVAnafTva::query("14399840", "").name, "DANTE INTERNATIONAL SA");
  // The POST went on, body and all, to the second address.
  EXPECT_NE(server->output().find(std::string("POST /hop/1") + kV8 + " [ { \"cui\""), std::string::npos);
}

TEST_F(AnafTva, RefusesAnUntrustedCertificate) {
  auto server = serve({"--company", kDante});
  ORVNetConfig::setExtraCaFile(s_certs->file("other-ca.pem"));
  EXPECT_EQ(failureOf("14399840").rfind("Failed to perform curl request: ", 0), 0u);
  ORVNetConfig::setExtraCaFile("");
  EXPECT_EQ(failureOf("14399840").rfind("Failed to perform curl request: ", 0), 0u);
  EXPECT_EQ(server->output(), ""); // nothing reached the peer
}

// Each code here is rejected with the same message before any request is made.
TEST_F(AnafTva, SendsNothingForACodeOfAnotherForm) {
  auto server = serve({"--company", kDante});
  for(const char *zCif : {"RO14399840", "1439984\"", "14 399840", "1", "12345678901"}) {
    SCOPED_TRACE(zCif);
    EXPECT_EQ(failureOf(zCif), "Codul fiscal trebuie să conțină între 2 și 10 cifre.");
  }
  EXPECT_EQ(failureOf("14399840").rfind("Failed", 0), std::string::npos); // the peer answers a good one
  const std::string log = server->output();
  // No rejected code reached the log, and the first and last "POST" coincide, so only the valid
  // code's single request was sent.
  EXPECT_EQ(log.find("RO1"), std::string::npos) << log;
  EXPECT_EQ(log.find("POST"), log.rfind("POST")) << log; // one request only
}

// With the setting removed, serviceUrl falls back to kDefaultUrl.
TEST_F(AnafTva, UsesThePublicAddressWhenUnset) {
  ORVSettings::remove("Servicii", ORVAnafTva::kSettingKey);
  EXPECT_EQ(ORVAnafTva::serviceUrl(), ORVAnafTva::kDefaultUrl);
}
