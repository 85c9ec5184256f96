// The VAT-payer lookup against a loopback HTTPS stand-in of the tax authority's register:
// payer, non-payer and unknown codes, the request the register expects (a JSON list with the
// code as a number), and every failure (refused connection, HTTP error, HTML) as an exception.
#include "core/ORVException_old.h"
#include "core/ORVNetConfig.h"
#include "masterdata/ORVAnafTva.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

class PlatitorTva : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  void SetUp() override {
    auto made = orvtest::run({standin("make-test-ca.sh"), dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
    ORVNetConfig::httpTimeoutMs = 3000;
  }
  void TearDown() override {
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    ORVAnafTva::setServiceUrl("");
  }
  std::unique_ptr<orvtest::StandIn> serve(const std::vector<std::string>& extra) {
    std::vector<std::string> argv = {standin("anaf_tva_server.py"), "--cert", dir.file("server.pem"), "--key",
                                     dir.file("server.key")};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto server = std::make_unique<orvtest::StandIn>(argv);
    ORVAnafTva::setServiceUrl(ORVString("https://127.0.0.1:") + ORVString::number(server->port()) +
                              ORVString("/api/PlatitorTvaRest/v9/tva"));
    return server;
  }
};

} // namespace

TEST_F(PlatitorTva, TellsPayersNonPayersAndUnknownCodes) {
  auto server =
      serve({"--company", "14399840|DANTE INTERNATIONAL SA|1|2002-01-01", "--company", "18547290|ASOCIAŢIA ŞCOLII|0|"});
  ORVAnafTva::Answer payer = ORVAnafTva::query("14399840", "2024-05-02");
  EXPECT_EQ(payer.status, ORVAnafTva::Status::Payer);
  EXPECT_EQ(payer.denumire.toStdString(), "DANTE INTERNATIONAL SA");
  EXPECT_EQ(payer.dataInceput.toStdString(), "2002-01-01");

  ORVAnafTva::Answer other = ORVAnafTva::query("18547290", "2024-05-02");
  EXPECT_EQ(other.status, ORVAnafTva::Status::NotPayer);
  EXPECT_EQ(other.denumire.toStdString(), "ASOCIAŢIA ŞCOLII");

  ORVAnafTva::Answer unknown = ORVAnafTva::query("13", "2024-05-02");
  EXPECT_EQ(unknown.status, ORVAnafTva::Status::NotFound);
  EXPECT_EQ(unknown.denumire.length(), 0);

  // The register takes the code as a JSON number, with the day asked about.
  std::string log = server->output();
  EXPECT_NE(log.find("POST /api/PlatitorTvaRest/v9/tva [{\"cui\":14399840,\"data\":\"2024-05-02\"}]"),
            std::string::npos)
      << log;
}

TEST_F(PlatitorTva, FailuresThrow) {
  {
    auto down = serve({"--http-status", "503"});
    EXPECT_THROW(ORVAnafTva::query("14399840", "2024-05-02"), ORVException_old);
  }
  {
    auto html = serve({"--garbage"});
    try {
      ORVAnafTva::query("14399840", "2024-05-02");
      ADD_FAILURE() << "an HTML page was taken for an answer";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(e.message.toStdString(), "Răspunsul serviciului ANAF nu poate fi citit.");
    }
  }
  ORVAnafTva::setServiceUrl(ORVString("https://127.0.0.1:") + ORVString::number(orvtest::freePort()) +
                            ORVString("/api/PlatitorTvaRest/v9/tva"));
  EXPECT_THROW(ORVAnafTva::query("14399840", "2024-05-02"), ORVException_old);
  // A code that is not made of digits never leaves the program.
  EXPECT_THROW(ORVAnafTva::query("RO14399840", "2024-05-02"), ORVException_old);
}

TEST(ORVAnafTvaAnswer, ReadsTheCurrentPeriodAndRefusesErrors) {
  const char *answer = R"({"cod":200,"message":"SUCCESS","found":[{"date_generale":{"cui":123,"denumire":"X SRL"},
    "inregistrare_scop_Tva":{"scpTVA":true,"perioade_TVA":[
      {"data_inceput_ScpTVA":"2015-01-01","data_sfarsit_ScpTVA":"2016-01-01"},
      {"data_inceput_ScpTVA":"2019-07-01","data_sfarsit_ScpTVA":""}]}}],"notFound":[]})";
  ORVAnafTva::Answer a = ORVAnafTva::parseAnswer(answer, "123");
  EXPECT_EQ(a.status, ORVAnafTva::Status::Payer);
  EXPECT_EQ(a.dataInceput.toStdString(), "2019-07-01");
  // Another company's record is not this code's answer.
  EXPECT_EQ(ORVAnafTva::parseAnswer(answer, "124").status, ORVAnafTva::Status::NotFound);
  EXPECT_THROW(ORVAnafTva::parseAnswer(R"({"cod":400,"message":"Lista de CUI-uri este invalida"})", "123"),
               ORVException_old);
  EXPECT_THROW(ORVAnafTva::parseAnswer("[]", "123"), ORVException_old);
}
