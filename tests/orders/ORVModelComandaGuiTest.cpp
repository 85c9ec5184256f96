// The order model against the web-shop stand-in: list, load and submit on background jobs,
// repeats and pending ids, refused or failed exchanges, and a model destroyed while its
// request runs. The stand-in logs every request, so the tests count what went out.
#include "orders/ORVModelComanda.h"
#include "tests/orders/FakeList.h"
#include "tests/orders/MagazinFixture.h"

#include <gtest/gtest.h>

namespace {

class ORVModelComandaGui : public orvtest::MagazinFixture {
protected:
  // A model with its two lists bound, counting its hooks.
  struct Bound {
    ORVModelComanda model;
    orvtest::FakeList orders, products;
    int cleared = 0, loaded = 0;
    Bound() {
      model.comenzi.list = &orders;
      model.comanda.produse.list = &products;
      model.comanda.onCleared = [this] { ++cleared; };
      model.comanda.onLoaded = [this] { ++loaded; };
    }
  };
  // No request logged overlaps another on its connection, and every one was authenticated.
  void expectCleanLog() {
    for(const std::string& line : log()) {
      SCOPED_TRACE(line);
      EXPECT_NE(line.find("\"overlap\": false"), std::string::npos);
      EXPECT_NE(line.find("\"auth_ok\": true"), std::string::npos);
    }
  }
};

} // namespace

TEST_F(ORVModelComandaGui, ListLoadsTheFirstOrderAndSubmitSendsTheHeaderInNameOrder) {
  startShop();
  Bound b;
  b.model.de_la.set("2024-05-01");
  b.model.list();
  ASSERT_TRUE(runUntil([&] { return b.loaded == 1; }));
  EXPECT_EQ(b.orders.count(), 3);
  EXPECT_EQ(b.orders.rows[1].id, 7);
  EXPECT_EQ(b.orders.rows[1].columns.size(), 3u);
  EXPECT_EQ(b.orders.cur, 0);
  EXPECT_EQ(b.model.gasite.get(), ORVString("3"));
  EXPECT_EQ(b.model.comanda.id, 5);
  EXPECT_EQ(b.model.comanda.benef_den.get(), ORVString("Alfa SRL"));
  EXPECT_EQ(b.model.comanda.val_produse.get(), ORVString("31.50"));
  ASSERT_EQ(b.products.count(), 1);
  EXPECT_EQ(b.products.rows[0].columns[3], ORVString("3.00"));
  // only the date that is set goes out
  auto lists = requestsTo("/backend/orders-json.php");
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_NE(lists[0].find("\"query\": \"de_la=2024-05-01\""), std::string::npos);

  ORVModelComanda::Comanda& c = b.model.comanda;
  c.nr.set("5");
  c.benef_den.set("Ţesătoria Nouă SA");
  c.exped_adresa.set("Str. Mare 5, ap/3");
  c.exped_observatii.set("a+b=c&d~e_f.g-h");
  b.model.save();
  ASSERT_TRUE(runUntil([&] { return requestsTo("/backend/order-submit.php").size() == 1; }));
  const std::string body = "benef_atrf=&benef_banca=&benef_cif=RO123456&"
                           "benef_den=%C5%A2es%C4%83toria%20Nou%C4%83%20SA&benef_iban=&benef_judet=&"
                           "benef_localitate=&benef_regcom=&benef_sediu=&data=2024-05-02&"
                           "exped_adresa=Str.%20Mare%205%2C%20ap%2F3&exped_curier=&exped_email=&"
                           "exped_greutate=&exped_judet=Cluj&exped_localitate=Cluj-Napoca&"
                           "exped_observatii=a%2Bb%3Dc%26d~e_f.g-h&exped_pers_contact=&exped_plata=&"
                           "exped_telefon=&id=5&nr=5&ora=09%3A15%3A00";
  EXPECT_NE(requestsTo("/backend/order-submit.php")[0].find("\"body\": \"" + body + "\""), std::string::npos)
      << requestsTo("/backend/order-submit.php")[0];
  expectCleanLog();
}

TEST_F(ORVModelComandaGui, ThreeQuickListsSendTwoRequests) {
  startShop({"--delay-ms", "300"});
  Bound b;
  b.model.list();
  b.model.list();
  b.model.list();
  ASSERT_TRUE(runUntil([&] { return b.loaded == 1; }));
  runFor(400);
  EXPECT_EQ(requestsTo("/backend/orders-json.php").size(), 2u);
  EXPECT_EQ(b.orders.count(), 3);
  EXPECT_EQ(b.model.gasite.get(), ORVString("3"));
  expectCleanLog();
}

TEST_F(ORVModelComandaGui, OnlyTheLastOrderAskedForReachesTheForm) {
  startShop({"--delay-ms", "300"});
  Bound b;
  b.model.load(5);
  b.model.load(7);
  ASSERT_TRUE(runUntil([&] { return b.loaded == 1; }));
  runFor(400);
  EXPECT_EQ(b.loaded, 1);
  EXPECT_EQ(b.cleared, 2);
  EXPECT_EQ(b.model.comanda.id, 7);
  EXPECT_EQ(b.model.comanda.benef_den.get(), ORVString("Ioana Popescu"));
  EXPECT_EQ(b.products.count(), 1);
  auto loads = requestsTo("/backend/order-json.php");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NE(loads[1].find("\"query\": \"id=7\""), std::string::npos);
  expectCleanLog();
}

TEST_F(ORVModelComandaGui, CrLfRepliesGiveTheRowsOfLf) {
  startShop({"--crlf"});
  Bound b;
  b.model.list();
  ASSERT_TRUE(runUntil([&] { return b.loaded == 1; }));
  ASSERT_EQ(b.orders.count(), 3);
  EXPECT_EQ(b.orders.rows[0].columns[2], ORVString("Alfa SRL"));
  EXPECT_EQ(b.products.count(), 1); // "---" closed the block
  EXPECT_EQ(b.model.comanda.exped_judet.get(), ORVString("Cluj"));
}

TEST_F(ORVModelComandaGui, RefusedOrFailedExchangesGiveNoRowsAndKeepThePasswordHidden) {
  struct Row {
    const char *name;
    std::vector<std::string> shop; // stand-in switches
    const char *password;          // the password the settings hold
    bool untrusted;                // the client trusts another CA
    const char *stderrHas;         // a text standard error must carry
  };
  const Row rows[] = {
      {"refused account", {}, "gresit-parola-77", false, "401"},
      {"server error", {"--status", "500"}, ORVMagazinBackend::kDefaultParola, false, "500"},
      {"untrusted certificate", {}, ORVMagazinBackend::kDefaultParola, true, "URL: https://127.0.0.1:"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    startShop(r.shop);
    ORVMagazinAcces acces = ORVMagazinBackend::readSettings();
    acces.parola = r.password;
    ORVMagazinBackend::writeSettings(acces);
    // the password went to the Secret Service stand-in, not into the settings
    EXPECT_EQ(ORVSettings::read(ORVMagazinBackend::kSection, ORVMagazinBackend::kParola, "").length(), 0);
    EXPECT_EQ(ORVMagazinBackend::readSettings().parola, ORVString(r.password));
    if(r.untrusted) ORVNetConfig::setExtraCaFile(m_dir.file("other-ca.pem"));
    orvtest::StderrCapture capture(m_dir.file("stderr.txt"));
    Bound b;
    b.model.list();
    bool ok = runUntil([&] { return b.model.gasite.get() == ORVString("0"); });
    runFor(200);
    std::string err = capture.finish();
    ORVNetConfig::setExtraCaFile(m_dir.file("ca.pem"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(b.orders.count(), 0);
    EXPECT_EQ(b.loaded, 0); // an empty list loads no order
    EXPECT_NE(err.find(r.stderrHas), std::string::npos) << err;
    EXPECT_EQ(err.find(r.password), std::string::npos) << err;
    for(const std::string& line : log())
      EXPECT_EQ(line.find("@127.0.0.1"), std::string::npos); // no credentials in a URL
  }
}

TEST_F(ORVModelComandaGui, AFailedLoadLeavesTheOrderClearedAndStillReportsIt) {
  startShop({"--status", "404"});
  orvtest::StderrCapture capture(m_dir.file("stderr.txt"));
  Bound b;
  b.model.comanda.id = 99;
  b.model.load(5);
  ASSERT_TRUE(runUntil([&] { return b.loaded == 1; }));
  capture.finish();
  EXPECT_EQ(b.model.comanda.id, 0);
  EXPECT_EQ(b.products.count(), 0);
}

TEST_F(ORVModelComandaGui, AReplyForAModelThatIsGoneIsDropped) {
  startShop({"--delay-ms", "300"});
  {
    Bound b;
    b.model.list();
    b.model.load(5);
    b.model.save();
  }
  // the three replies arrive after the model is gone; nothing may touch it
  ASSERT_TRUE(runUntil([&] { return log().size() == 3; }));
  runFor(700);
  Bound after; // a new model works as before
  after.model.load(7);
  ASSERT_TRUE(runUntil([&] { return after.loaded == 1; }));
  EXPECT_EQ(after.model.comanda.id, 7);
}
