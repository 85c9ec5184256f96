// Courier labels sent to a raw-TCP listener standing in for the label printer: the ZPL of
// each parcel, the rendered picture read back by OCR, and the failures of a printer that is
// off, resets the connection mid-send or has a full queue, each reported in the box.
#include "core/ORVException_old.h"
#include "core/ORVNetConfig.h"
#include "db/ORVServicii.h"
#include "db/ORVSettings.h"
#include "orders/ORVAwbLabel.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// The closing fields expected on every label, checked with ends_with after the picture.
const std::string kTail = "^FO570,170^GB150,150,2^FS^FO0,900^GB700,0,2^FS^XZ";
// Header of the label picture: 88 bytes per row over 1198 rows gives the 105424 bytes, so the hex
// that follows is 210848 characters long.
const std::string kHead = "^XA^LH50,50^FO0,0^GFA,105424,105424,88,";

// One envelope and two parcels with three barcodes; OneLabelPerParcelWithItsBarcode expects one
// label per barcode, in order.
ORVFanCourier::Awb sampleAwb() {
  ORVFanCourier::Awb a;
  a.nr_awb = "2150000123456";
  a.data_awb = "12.05.2021";
  a.barcodes = {"2150000123456001", "2150000123456002", "2150000123456003"};
  a.destinatar = "Popescu Ion";
  a.telefon = "0722000000";
  a.adresa = "Str. Mare 5";
  a.localitate = "Turda";
  a.judet = "Cluj";
  a.agentie = "Cluj";
  a.cod_vizual = "CJ1";
  a.nr_plicuri = "1";
  a.nr_colete = "2";
  a.kg = "2";
  a.gvol = "0";
  a.serviciu = "Standard";
  a.ramburs = "---";
  return a;
}

class ORVAwbLabelNet : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::vector<std::string> reports; // texts of the "Eroare imprimare AWB" boxes

  void SetUp() override {
    // Each error text is collected here, so the tests can count the reports and read them.
    ORVAwbLabel::reportError = [this](const ORVString& text) { reports.push_back(text.toStdString()); };
    // Short socket waits keep the failure cases quick: a 700 ms connect, and 40 waits of 50 ms,
    // about 2 s in all, well inside the 20 s bound of PrinterFailuresShowTheBox.
    ORVNetConfig::sockConnectTimeoutMs = 700;
    ORVNetConfig::sockWaitStepMs = 50;
    ORVNetConfig::sockWaitSteps = 40;
    // Sender and shop texts that the label draws; TearDown clears them with clearProcessValues.
    for(auto [key, value] : {std::pair{ORVAwbLabel::kSenderName, "Magazin Test SRL"},
                             {ORVAwbLabel::kSenderAddress, "Str. Lungă 1, Cluj-Napoca"},
                             {ORVAwbLabel::kSenderPhone, "0264000000"},
                             {ORVAwbLabel::kSenderEmail, "comenzi@magazin.test"},
                             {ORVAwbLabel::kShopWeb, "magazin.test"},
                             {ORVAwbLabel::kShopName, "Magazin Test"}})
      ORVSettings::write(ORVServicii::kSection, key, value);
  }
  void TearDown() override {
    // Restores the socket waits changed in SetUp, so later tests get the normal values.
    ORVNetConfig::resetTimeouts();
    ORVSettings::clearProcessValues();
  }
  std::unique_ptr<orvtest::StandIn> listener(const std::vector<std::string>& args) {
    std::vector<std::string> argv{orvtest::sourceDir() + "/tests/standins/tcp_listener.py", "--lifetime", "30"};
    argv.insert(argv.end(), args.begin(), args.end());
    auto l = std::make_unique<orvtest::StandIn>(argv);
    // Each new listener becomes the printer, so print in this test sends to its port.
    ORVSettings::write(ORVServicii::kSection, ORVAwbLabel::kPrinter, "127.0.0.1:" + std::to_string(l->port()));
    return l;
  }
  // What a sink listener stored, once it has reported it.
  std::string received(orvtest::StandIn& l, const std::string& file) {
    // Polls for at most 200 × 50 ms = 10 s until the listener writes RECEIVED.
    for(int k = 0; k < 200 && l.output().find("RECEIVED") == std::string::npos; k++)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // On a time-out the expectation fails, but the file is still read and returned.
    EXPECT_NE(l.output().find("RECEIVED"), std::string::npos);
    return orvtest::readFile(file);
  }
};

TEST_F(ORVAwbLabelNet, OneLabelPerParcelWithItsBarcode) {
  auto sink = listener({"--mode", "sink", "--outfile", dir.file("out.zpl")});
  ASSERT_TRUE(ORVAwbLabel::print(sampleAwb()));
  EXPECT_TRUE(reports.empty());
  std::string zpl = received(*sink, dir.file("out.zpl"));
  std::vector<std::string> labels;
  // Cuts the stream after each "^XZ"; trailing bytes without one stop the test at the assertion.
  for(size_t at = 0; at < zpl.size();) {
    size_t end = zpl.find("^XZ", at);
    ASSERT_NE(end, std::string::npos);
    // The label keeps its own "^XZ", which is why end + 3 is the cut.
    labels.push_back(zpl.substr(at, end + 3 - at));
    at = end + 3;
  }
  ASSERT_EQ(labels.size(), 3u);
  for(size_t i = 0; i < labels.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(labels[i].rfind(kHead, 0), 0u);
    // "^FS" must come right after the 210848 hex characters, so the picture has exactly 105424
    // bytes.
    EXPECT_EQ(labels[i].substr(kHead.size() + 210848, 3), "^FS");
    EXPECT_TRUE(labels[i].ends_with(kTail));
    EXPECT_NE(labels[i].find("^FO0,0^GFA,2670,2670,30,"), std::string::npos);
    // Label i carries barcode i + 1: the first ends in "001", the third in "003".
    EXPECT_NE(labels[i].find("^FO0,170^BCN,150,Y,N,N^FD215000012345600" + std::to_string(i + 1) + "^FS"),
              std::string::npos);
  }
  EXPECT_NE(labels[0], labels[1]); // "1 din 3" and "2 din 3" differ

  orvtest::writeFile(dir.file("first.zpl"), labels[0]);
  auto png = orvtest::run({"/usr/bin/python3", orvtest::sourceDir() + "/tests/orders/gfa_to_png.py",
                           dir.file("first.zpl"), dir.file("first.png")});
  ASSERT_EQ(png.status, 0) << png.err;
  // The skip comes after the ZPL checks, so those still count without the OCR tool.
  if(!orvtest::haveProgram("tesseract")) GTEST_SKIP() << "tesseract-ocr is not installed";
  // One thread: OpenMP threads on a loaded machine make the read many times slower.
  auto ocr = orvtest::run({"env", "OMP_THREAD_LIMIT=1", "tesseract", dir.file("first.png"), "stdout"});
  ASSERT_EQ(ocr.status, 0) << ocr.err;
  EXPECT_NE(ocr.out.find("AWB:"), std::string::npos) << ocr.out;
  EXPECT_NE(ocr.out.find("Destinatar:"), std::string::npos) << ocr.out;
}

TEST_F(ORVAwbLabelNet, NoParcelsSendsNothing) {
  auto sink = listener({"--mode", "sink", "--outfile", dir.file("out.zpl")});
  ORVFanCourier::Awb a;
  // An Awb with no parcels still counts as printed; the sink does report RECEIVED, but its file
  // stays empty.
  EXPECT_TRUE(ORVAwbLabel::print(a));
  EXPECT_EQ(received(*sink, dir.file("out.zpl")), "");
}

TEST_F(ORVAwbLabelNet, PrinterFailuresShowTheBox) {
  struct Case {
    const char *zName;
    std::vector<std::string> args; // empty: nothing listens on the port
  } const cases[] = {
      {"closed port", {}},
      {"reset mid-send", {"--mode", "reset", "--reset-after", "1000"}},
      {"full queue", {"--mode", "full"}},
  };
  for(const auto& c : cases) {
    SCOPED_TRACE(c.zName);
    reports.clear();
    std::unique_ptr<orvtest::StandIn> l;
    // A free port with nobody on it, so the connection is refused.
    if(c.args.empty())
      ORVSettings::write(ORVServicii::kSection, ORVAwbLabel::kPrinter,
                         "127.0.0.1:" + std::to_string(orvtest::freePort()));
    else
      l = listener(c.args);
    // Times print so that a failure waiting far too long fails the test, even when the report is
    // right.
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(ORVAwbLabel::print(sampleAwb()));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
    ASSERT_EQ(reports.size(), 1u);
    // Refused, reset and full-queue failures all give a report with the same opening text.
    EXPECT_EQ(reports[0].rfind("Eroare de conectare la imprimanta termică.", 0), 0u) << reports[0];
  }
}

// Both refusals happen before any connection: a parcel without its barcode, then a serif font file
// that does not exist.
TEST_F(ORVAwbLabelNet, RefusedBeforeConnecting) {
  auto sink = listener({"--mode", "sink", "--outfile", dir.file("out.zpl")});
  auto fewer = sampleAwb();
  fewer.barcodes.pop_back();
  EXPECT_FALSE(ORVAwbLabel::print(fewer));
  ORVSettings::write(ORVServicii::kSection, ORVAwbLabel::kSerifFont, dir.file("missing.ttf"));
  EXPECT_FALSE(ORVAwbLabel::print(sampleAwb()));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("2150000123456"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("missing.ttf"), std::string::npos) << reports[1];
  // Neither connected: the listener still waits for its one client.
  sink->stop();
  EXPECT_EQ(sink->output().find("RECEIVED"), std::string::npos);
}

} // namespace
