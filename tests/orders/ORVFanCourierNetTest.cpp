// The courier's forms against the site's stand-in over HTTPS with a test CA: the multipart
// parts as the site receives them, a whole waybill page, the dispatch list and the tariff,
// and the failures of a site that refuses or drops the connection.
#include "core/ORVException_old.h"
#include "core/ORVNetConfig.h"
#include "db/ORVServicii.h"
#include "db/ORVSettings.h"
#include "orders/ORVFanCourier.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

const char *kPage = R"(<html><body>
<h1 class="awb_nr">2150000123456</h1><div class="awb_data">Emis la Data: 12.05.2021</div>
<div class="barcode_info"><img src="128_barcode.php?data=2150000123456001"></div>
<div class="barcode_info"><img src="128_barcode.php?data=2150000123456002"></div>
<div class="barcode_info"><img src="128_barcode.php?data=2150000123456001"></div>
<td id="dest_nume">Ţeavă&nbsp;SRL</td><td id="dest_pers_contact"></td>
<td id="dest_telefon">0722000000</td><td id="dest_adresa">Str.&nbsp;Mare 5 </td>
<td id="dest_localitate">Turda</td><td id="dest_judet">Cluj</td>
<td id="dest_agentie"></td><td id="dest_agentie_fara_cod_vizual">Cluj</td>
<td id="dest_cod_sortare_vizuala">CJ1</td><td id="exp_plic">1</td><td id="exp_colet">1</td>
<td id="exp_kg">2</td><td id="exp_gvol">0</td><td id="exp_serviciu">Standard</td>
<td id="exp_ramburs">---</td><td id="exp_optiuni"></td><td id="exp_plata_expeditie">expeditor</td>
<td id="exp_observatii">fragil</td><td id="exp_continut">teava</td>
</body></html>)";

class ORVFanCourierNet : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::StandIn> site;

  void SetUp() override {
    auto made = orvtest::run({orvtest::sourceDir() + "/tests/standins/make-test-ca.sh", dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
    ORVNetConfig::httpTimeoutMs = 5000;
    orvtest::run({"mkdir", dir.file("pages")});
    orvtest::writeFile(dir.file("pages/2150000123456.html"), kPage);
    orvtest::writeFile(dir.file("list.csv"), "Awb,CLIENT DEST,Oras Dest,Ramburs,Kg,STATUS\r\n"
                                             "2150000123456,\"Pop, Ion\",\"Cluj\nNapoca\",0,2,livrat\r\n");
  }
  void TearDown() override {
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    ORVSettings::clearProcessValues();
  }
  void start(std::vector<std::string> extra = {}) {
    std::vector<std::string> argv{orvtest::sourceDir() + "/tests/standins/courier_server.py",
                                  "--cert",
                                  dir.file("server.pem"),
                                  "--key",
                                  dir.file("server.key"),
                                  "--pages",
                                  dir.file("pages"),
                                  "--list",
                                  dir.file("list.csv")};
    argv.insert(argv.end(), extra.begin(), extra.end());
    site = std::make_unique<orvtest::StandIn>(argv);
    ASSERT_GT(site->port(), 0);
    ORVSettings::write(ORVServicii::kSection, ORVFanCourier::kOrigin,
                       "https://127.0.0.1:" + std::to_string(site->port()));
  }
  // The logged requests, one JSON object each.
  std::vector<nlohmann::json> requests() {
    std::vector<nlohmann::json> out;
    std::istringstream in(site->output());
    for(std::string line; std::getline(in, line);)
      if(!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(ORVFanCourierNet, WaybillPartsAndPage) {
  start();
  auto awb = ORVFanCourier::getAwb(ORVFanCourier::Account::fromSettings(), "2150000123456");
  auto log = requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["path"], "/view_awb_integrat.php");
  EXPECT_EQ(log[0]["parts"], nlohmann::json::parse(R"([["client_id","4159306"],["nr","2150000123456"],)"
                                                   R"(["user_pass","bramikon"],["username","bramikon"]])"));
  EXPECT_EQ(awb.nr_awb.toStdString(), "2150000123456");
  EXPECT_EQ(awb.data_awb.toStdString(), "12.05.2021");
  EXPECT_EQ(awb.barcodes.size(), 2u);
  EXPECT_EQ(awb.destinatar.toStdString(), "Ţeavă SRL");
  EXPECT_EQ(awb.adresa.toStdString(), "Str. Mare 5");
  EXPECT_EQ(awb.agentie.toStdString(), "Cluj");
  EXPECT_EQ(awb.ramburs.toStdString(), "---");
  EXPECT_EQ(awb.continut.toStdString(), "teava");

  // A page that is not a waybill (the login page) gives an empty record, nothing reported.
  auto unknown = ORVFanCourier::getAwb(ORVFanCourier::Account::fromSettings(), "1");
  EXPECT_EQ(unknown.nr_awb.toStdString(), "");
  EXPECT_TRUE(unknown.barcodes.empty());
}

TEST_F(ORVFanCourierNet, DispatchListAndTariff) {
  start({"--tariff", "15.5"});
  auto rows = ORVFanCourier::dispatchList(ORVFanCourier::Account::fromSettings(), "2021-05-12");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].destinatar.toStdString(), "Pop, Ion");
  EXPECT_EQ(rows[0].oras.toStdString(), "Cluj\nNapoca");
  EXPECT_EQ(rows[0].status.toStdString(), "livrat");

  auto t = ORVFanCourier::tariff(ORVFanCourier::Account::fromSettings(), "Turda", "Cluj", "2");
  EXPECT_FALSE(t.isError);
  EXPECT_EQ(t.text.toStdString(), "Tarif transport Turda: 18.45 RON");

  auto log = requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]["path"], "/export_borderou_integrat.php");
  EXPECT_NE(log[0]["parts"].dump().find(R"(["data","12.05.2021"])"), std::string::npos);
  EXPECT_NE(log[0]["content_type"].get<std::string>().find("multipart/form-data"), std::string::npos);
  std::vector<std::string> names;
  for(const auto& p : log[1]["parts"])
    names.push_back(p[0]);
  EXPECT_EQ(names, (std::vector<std::string>{"client_id", "colete", "greutate", "inaltime", "judet_dest", "latime",
                                             "localitate_dest", "lungime", "plata_la", "plata_ramburs", "plicuri",
                                             "serviciu", "user_pass", "username", "val_decl"}));
}

TEST_F(ORVFanCourierNet, ErrorReplyComesBackUnchanged) {
  start({"--tariff", "Error: x"});
  auto t = ORVFanCourier::tariff(ORVFanCourier::Account::fromSettings(), "Turda", "Cluj", "2");
  EXPECT_TRUE(t.isError);
  EXPECT_EQ(t.text.toStdString(), "Error: x");
}

// Where the exchange failed, or "none".
template<class F> std::pair<std::string, std::string> thrown(F f) {
  try {
    f();
  }
  catch(const ORVException_old& e) {
    return {e.where.toStdString(), e.message.toStdString()};
  }
  return {"none", ""};
}

TEST_F(ORVFanCourierNet, RefusedAndDroppedConnectionsThrow) {
  auto account = ORVFanCourier::Account::fromSettings();
  std::string refused = "https://127.0.0.1:" + std::to_string(orvtest::freePort());
  ORVSettings::write(ORVServicii::kSection, ORVFanCourier::kOrigin, refused);
  auto tariff = thrown([&] { ORVFanCourier::tariff(account, "Turda", "Cluj", "2"); });
  EXPECT_EQ(tariff.first.rfind("URL: " + refused + "/tarif.php", 0), 0u) << tariff.first;
  auto list = thrown([&] { ORVFanCourier::dispatchList(account, "2021-05-12"); });
  EXPECT_EQ(list.first.rfind("URL: ", 0), 0u) << list.first;
  auto awb = thrown([&] { ORVFanCourier::getAwb(account, "42"); });
  EXPECT_EQ(awb.first, "ORVFanCourier::getAwb(42)");
  EXPECT_FALSE(awb.second.empty());

  start({"--drop"});
  auto dropped = thrown([&] { ORVFanCourier::getAwb(account, "42"); });
  EXPECT_EQ(dropped.first, "ORVFanCourier::getAwb(42)");

  // An untrusted certificate is a failure like any other, never a page.
  ORVNetConfig::setExtraCaFile(dir.file("other-ca.pem"));
  auto untrusted = thrown([&] { ORVFanCourier::tariff(account, "Turda", "Cluj", "2"); });
  EXPECT_EQ(untrusted.first.rfind("URL: ", 0), 0u);

  ORVSettings::remove(ORVServicii::kSection, ORVFanCourier::kOrigin);
  auto unset = thrown([&] { ORVFanCourier::tariff(account, "Turda", "Cluj", "2"); });
  EXPECT_NE(unset.second.find(ORVFanCourier::kOrigin), std::string::npos) << unset.second;
}

} // namespace
