// The picking list's bytes against a fixture typed byte by byte from the ESC/POS layout,
// received by a raw-TCP listener standing in for the receipt printer and compared with cmp.
#include "core/ORVNetConfig.h"
#include "db/ORVServicii.h"
#include "db/ORVSettings.h"
#include "orders/ORVAwbLabel.h"
#include "orders/ORVPickingList.h"
#include "tests/orders/FakeList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Builds the order that picking-list.bin holds: contact and place with Romanian diacritics, a line
// with no SKU, a name with no spaces that is longer than a printed line, and a name carrying a raw
// ESC byte. Each line gives sku, name, unit, quantity, brand, product code and location, in the
// order FromTheOrderRecord maps them from columns and extras.
ORVPickingList sampleOrder() {
  ORVPickingList p;
  p.nr = "1042";
  p.data = "2026-12-13";
  p.ora = "14:05";
  p.persContact = "Ion Ţăranu";
  p.localitate = "Bucureşti";
  p.judet = "Bucureşti";
  p.telefon = "0722 000 000";
  p.lines = {
      {"TEAVA-12", "Ţeavă cupru 1/2 ţoli pentru instalaţii sanitare şi termice", "m", "10", "Wavin", "W-12", "A3-2"},
      {"", "Transport", "buc", "1", "", "", ""},
      {"X45", "Supercalifragilisticexpialidociousabcdefghijk", "buc", "1", "", "", "B1"},
      {"R1", ORVString("Robinet\x1B! coltar"), "buc", "2", "Stas", "R/1", "C1"},
  };
  return p;
}

// reports collects every text passed to the static ORVAwbLabel::reportError hook, so a test can
// assert no error or exactly one. TearDown restores the network timeouts and clears process-level
// settings, so the printer address one test writes does not reach the next.
class ORVPickingListNet : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::vector<std::string> reports;
  void SetUp() override {
    ORVAwbLabel::reportError = [this](const ORVString& text) { reports.push_back(text.toStdString()); };
    // Every test of this fixture has a connect attempt capped at 700 ms.
    ORVNetConfig::sockConnectTimeoutMs = 700;
  }
  void TearDown() override {
    ORVNetConfig::resetTimeouts();
    ORVSettings::clearProcessValues();
  }
};

TEST_F(ORVPickingListNet, BytesEqualTheFixture) {
  // The listener script runs in sink mode with out.bin as its output file. Its port is then
  // written as the printer address.
  orvtest::StandIn sink({orvtest::sourceDir() + "/tests/standins/tcp_listener.py", "--mode", "sink", "--outfile",
                         dir.file("out.bin"), "--lifetime", "30"});
  ORVSettings::write(ORVServicii::kSection, ORVPickingList::kPrinter, "127.0.0.1:" + std::to_string(sink.port()));
  ASSERT_TRUE(sampleOrder().print());
  // Waits at most 200 × 50 ms = 10 s for the listener to report RECEIVED, so cmp does not read
  // out.bin before the bytes have arrived. On timeout cmp still runs and shows the difference.
  for(int k = 0; k < 200 && sink.output().find("RECEIVED") == std::string::npos; k++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // cmp exits 0 only for byte-identical files. Its stdout and stderr go into the failure message.
  auto same =
      orvtest::run({"cmp", dir.file("out.bin"), orvtest::sourceDir() + "/tests/orders/fixtures/picking-list.bin"});
  EXPECT_EQ(same.status, 0) << same.out << same.err;
  // The ESC byte inside the fourth line's name must not reach the printer.
  EXPECT_EQ(orvtest::readFile(dir.file("out.bin")).find("Robinet\x1B"), std::string::npos);
  EXPECT_TRUE(reports.empty());
}

// bytes() builds the stream without sending it. The expected text is the locality alone when it
// equals the county once both are made ASCII, otherwise "locality, county". An empty county still
// leaves the comma and space.
TEST_F(ORVPickingListNet, LocalityAndCounty) {
  struct Case {
    const char *zLocality, *zCounty, *zWant;
  } const cases[] = {
      {"Bucureşti", "Bucureşti", "\nBucuresti\n0722 000 000\n"},
      {"Bucureşti", "Bucuresti", "\nBucuresti\n0722 000 000\n"}, // equal once made ASCII
      {"Turda", "Cluj", "\nTurda, Cluj\n0722 000 000\n"},
      {"Turda", "", "\nTurda, \n0722 000 000\n"},
  };
  for(const auto& c : cases) {
    SCOPED_TRACE(c.zWant);
    auto p = sampleOrder();
    p.localitate = c.zLocality;
    p.judet = c.zCounty;
    EXPECT_NE(p.bytes().toStdString().find(c.zWant), std::string::npos);
  }
}

TEST_F(ORVPickingListNet, ControlBytesOfTheShopNeverReachThePrinter) {
  auto p = sampleOrder();
  p.nr = ORVString("7\x1D\x56\x42");
  p.persContact = ORVString("Ana\x1B\x40\x7F\n");
  // The literal is split because "\x1B1" would read the 1 as a further hex digit of the escape.
  p.lines = {{ORVString("S\x1B"
                        "1"),
              ORVString("Cut\x1D\x56 me"), "buc", "1", "", "", ""}};
  // The expectations drop each control byte and keep the printable bytes around it, so
  // "7\x1D\x56\x42" prints as "7VB" and "Ana\x1B\x40\x7F" as "Ana@". No command sequence survives.
  std::string bytes = p.bytes().toStdString();
  EXPECT_NE(bytes.find("Comanda nr. 7VB\n"), std::string::npos);
  EXPECT_NE(bytes.find("\n\nAna@\n"), std::string::npos);
  EXPECT_NE(bytes.find("S1 "), std::string::npos);
  EXPECT_NE(bytes.find("CutV me\n"), std::string::npos);
  // The only GS byte is the list's own cut at the end.
  EXPECT_EQ(bytes.find('\x1D'), bytes.size() - 4);
}

// Builds the same order as a database record. Columns 0–3 and extras 0–2 carry the line fields;
// price, value and VAT columns are filled as well. The result must still equal the fixture, so
// fromOrder must map these fields to the same lines and print nothing from the extra columns.
TEST_F(ORVPickingListNet, FromTheOrderRecord) {
  ORVModelComanda::Comanda order;
  orvtest::FakeList products;
  // products lives in this scope, which lasts as long as order uses the pointer.
  order.produse.list = &products;
  order.nr.setSilent("1042");
  order.data.setSilent("2026-12-13");
  order.ora.setSilent("14:05");
  order.exped_pers_contact.setSilent("Ion Ţăranu");
  order.exped_localitate.setSilent("Bucureşti");
  order.exped_judet.setSilent("Bucureşti");
  order.exped_telefon.setSilent("0722 000 000");
  for(const auto& l : sampleOrder().lines) {
    ORVListIface::Item row;
    row.columns = {l.sku, l.den, l.um, l.cant, "12.00", "120.00", "19%"};
    row.extra = {l.brand, l.codp, l.locatie};
    products.rows.push_back(row);
  }
  EXPECT_EQ(ORVPickingList::fromOrder(order).bytes().toStdString(),
            orvtest::readFile(orvtest::sourceDir() + "/tests/orders/fixtures/picking-list.bin"));
}

// Nothing listens on the port from freePort, so the connection fails. print() must return false
// after exactly one report.
TEST_F(ORVPickingListNet, PrinterOffShowsTheBox) {
  ORVSettings::write(ORVServicii::kSection, ORVPickingList::kPrinter,
                     "127.0.0.1:" + std::to_string(orvtest::freePort()));
  EXPECT_FALSE(sampleOrder().print());
  ASSERT_EQ(reports.size(), 1u);
  // rfind with start 0 can match only at position 0, so this checks that the message begins with
  // the text.
  EXPECT_EQ(reports[0].rfind("Eroare de conectare la imprimanta termică.", 0), 0u) << reports[0];
  EXPECT_NE(reports[0].find("connect()"), std::string::npos) << reports[0];
}

} // namespace
