// Shipments view against the courier site's stand-in (HTTPS with a test CA) and a label
// printer listener: the day's waybills in byte order of their numbers, a day with only the
// header, a waybill of one envelope and two parcels printed as three labels, the boxes of a
// site that is down, one view however often it is opened, and printing without a row.
#include "core/ORVNetConfig.h"
#include "db/ORVServicii.h"
#include "db/ORVSettings.h"
#include "documents/ORVViewExpeditii.h"
#include "orders/ORVAwbLabel.h"
#include "orders/ORVFanCourier.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbarIcons.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using orvtest::GuiTest;

namespace {

const char kPage[] = R"(<html><body>
<h1 class="awb_nr">1000</h1><div class="awb_data">Emis la Data: 12.05.2021</div>
<div class="barcode_info"><img src="128_barcode.php?data=1000001"></div>
<div class="barcode_info"><img src="128_barcode.php?data=1000002"></div>
<div class="barcode_info"><img src="128_barcode.php?data=1000003"></div>
<td id="dest_nume">Ţeavă SRL</td><td id="dest_pers_contact"></td>
<td id="dest_telefon">0722000000</td><td id="dest_adresa">Str. Mare 5</td>
<td id="dest_localitate">Turda</td><td id="dest_judet">Cluj</td>
<td id="dest_agentie"></td><td id="dest_agentie_fara_cod_vizual">Cluj</td>
<td id="dest_cod_sortare_vizuala">CJ1</td><td id="exp_plic">1</td><td id="exp_colet">2</td>
<td id="exp_kg">2</td><td id="exp_gvol">0</td><td id="exp_serviciu">Standard</td>
<td id="exp_ramburs">---</td><td id="exp_optiuni"></td><td id="exp_plata_expeditie">expeditor</td>
<td id="exp_observatii"></td><td id="exp_continut">teava</td>
</body></html>)";

// Each list is built on this header row. The header-only case writes nothing else, and from it the
// view must show zero rows and open no message box.
const char kHeader[] = "AWB,Client dest,Oras dest,Ramburs,kg,status\r\n";

class ViewExpeditiiTest : public GuiTest {
protected:
  // Holds the test CA, the server certificate and key, the pages folder and list.csv, all made in
  // SetUp.
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::StandIn> site;
  FX::FXMainWindow *window = nullptr;
  FX::FXVerticalFrame *content = nullptr;
  // answerBox appends to this the message boxes it answers. A test that never arms it expects the
  // vector to stay empty.
  std::vector<std::string> boxes;

  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    auto made = orvtest::run({orvtest::sourceDir() + "/tests/standins/make-test-ca.sh", dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
    ORVNetConfig::httpTimeoutMs = 5000;
    orvtest::run({"mkdir", dir.file("pages")});
    orvtest::writeFile(dir.file("pages/1000.html"), kPage);
    // The rows are written as 300, 1000, 200. In byte order of the number text, "1000" < "200" <
    // "300", so a view that sorted numerically would show 200, 300, 1000 and fail the check.
    orvtest::writeFile(dir.file("list.csv"), std::string(kHeader) + "300,Alfa SRL,Cluj,0,1,livrat\r\n"
                                                                    "1000,Beta SA,Turda,120.50,2,in tranzit\r\n"
                                                                    "200,Gama,Dej,0,3,livrat\r\n");
    initIcons();
    window = new FX::FXMainWindow(app(), "expeditii", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 700);
    content = new FX::FXVerticalFrame(window, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    // A sibling child of the content frame, so the first test can check that among the frame's
    // children only the shipments view is shown.
    new FX::FXLabel(content, "alt view");
    window->create();
    window->show();
  }
  // Undoes process-wide state. Without the last line, a later test would inherit a reportError
  // lambda that captured a local vector which no longer exists.
  void TearDown() override {
    delete window;
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    ORVSettings::clearProcessValues();
    ORVAwbLabel::reportError = nullptr;
  }
  void startSite() {
    site = std::make_unique<orvtest::StandIn>(std::vector<std::string>{
        orvtest::sourceDir() + "/tests/standins/courier_server.py", "--cert", dir.file("server.pem"), "--key",
        dir.file("server.key"), "--pages", dir.file("pages"), "--list", dir.file("list.csv")});
    ASSERT_GT(site->port(), 0);
    ORVSettings::write(ORVServicii::kSection, ORVFanCourier::kOrigin,
                       "https://127.0.0.1:" + std::to_string(site->port()));
  }
  // Column 0 of each list row, in list order.
  std::vector<std::string> awbs(ORVViewExpeditii *view) const {
    std::vector<std::string> out;
    for(int i = 0; i < view->mainList.list()->getNumItems(); ++i)
      out.push_back(view->mainList.rowColumns(i)[0].toStdString());
    return out;
  }
};

TEST_F(ViewExpeditiiTest, TheDaysWaybillsInByteOrderAndOneViewHoweverOftenOpened) {
  if(IsSkipped()) return;
  startSite();
  ORVViewExpeditii *view = ORVViewExpeditii::open(content);
  ASSERT_NE(view, nullptr);
  // A second open on the same frame must return the same object, not build another.
  EXPECT_EQ(ORVViewExpeditii::open(content), view) << "made once";
  int views = 0;
  for(FX::FXWindow *child = content->getFirst(); child; child = child->getNext()) {
    views += dynamic_cast<ORVViewExpeditii *>(child) ? 1 : 0;
    // Each child is shown exactly when it is the view, so opening hid the "alt view" label.
    EXPECT_EQ(child->shown() != 0, child == view);
  }
  EXPECT_EQ(views, 1);
  EXPECT_STREQ(view->kind(), "expeditii");
  EXPECT_EQ(awbs(view), (std::vector<std::string>{"1000", "200", "300"}));
  const std::vector<ORVString>& beta = view->mainList.rowColumns(0);
  std::vector<std::string> cells;
  for(const ORVString& c : beta)
    cells.push_back(c.toStdString());
  EXPECT_EQ(cells, (std::vector<std::string>{"1000", "Beta SA", "Turda", "120.50", "2", "in tranzit"}));
  EXPECT_EQ(view->number.get().toStdString(), "test");
  EXPECT_EQ(view->documentDate.get().toStdString(), "data");

  // Screenshots of view and edit mode (the edit toolbar is empty, the form read-only).
  view->restoreLayout();
  for(bool edit : {false, true}) {
    // ID_NEW switches the toolbar switcher to panel 1. The edit pass therefore expects index 1,
    // and the view pass expects 0.
    if(edit) view->handle(view, FXSEL(FX::SEL_COMMAND, ORVView::ID_NEW), nullptr);
    EXPECT_EQ(view->toolbarSwitcher->getCurrent(), edit ? 1 : 0);
    window->layout();
    window->update();
    // Waits until the list has been laid out wider than 100 pixels, so the screenshot is not taken
    // of an unsized list.
    runUntil([view] { return view->mainList.list()->getWidth() > 100; });
    runFor(500);
    app()->flush(true);
    const std::string shot = orvtest::binaryDir() + "/expeditii" + (edit ? "-edit" : "-view") + ".png";
    EXPECT_EQ(orvtest::run({"import", "-window", "root", shot}).status, 0);
  }
  // Leaves edit mode before the list is loaded again.
  view->handle(view, FXSEL(FX::SEL_COMMAND, ORVView::ID_CANCEL_EDIT), nullptr);

  orvtest::writeFile(dir.file("list.csv"), kHeader);
  view->loadAwbList("2026-03-02");
  EXPECT_TRUE(awbs(view).empty());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ViewExpeditiiTest, PrintingAWaybillOfOneEnvelopeAndTwoParcelsSendsThreeLabels) {
  if(IsSkipped()) return;
  startSite();
  std::vector<std::string> reports;
  // Collects label errors instead of showing them. TearDown clears the hook because it refers to
  // this local vector.
  ORVAwbLabel::reportError = [&reports](const ORVString& text) { reports.push_back(text.toStdString()); };
  // The sink listener writes whatever it receives to out.zpl, prints RECEIVED once data arrives,
  // and exits after 30 seconds.
  auto sink = std::make_unique<orvtest::StandIn>(
      std::vector<std::string>{orvtest::sourceDir() + "/tests/standins/tcp_listener.py", "--lifetime", "30", "--mode",
                               "sink", "--outfile", dir.file("out.zpl")});
  ORVSettings::write(ORVServicii::kSection, ORVAwbLabel::kPrinter, "127.0.0.1:" + std::to_string(sink->port()));
  auto *view = new ORVViewExpeditii(content);
  view->create();
  view->loadAwbList("2026-03-02");
  ASSERT_EQ(awbs(view).front(), "1000");
  view->mainList.list()->setCurrentItem(0);
  view->printAwb();
  EXPECT_TRUE(reports.empty());
  // Polls at most 200 × 50 ms = 10 s for the listener to report data.
  for(int k = 0; k < 200 && sink->output().find("RECEIVED") == std::string::npos; k++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(sink->output().find("RECEIVED"), std::string::npos);
  const std::string zpl = orvtest::readFile(dir.file("out.zpl"));
  int labels = 0;
  // Counts label starts. Searching again from at + 3 steps past the "^XA" just found, so no start
  // is counted twice.
  for(size_t at = zpl.find("^XA"); at != std::string::npos; at = zpl.find("^XA", at + 3))
    ++labels;
  EXPECT_EQ(labels, 3);
  for(const char *code : {"^FD1000001^FS", "^FD1000002^FS", "^FD1000003^FS"})
    EXPECT_NE(zpl.find(code), std::string::npos) << code;
}

TEST_F(ViewExpeditiiTest, ASiteThatIsDownShowsTheURLAndTheErrorAndPrintingTheWaybillsPlace) {
  if(IsSkipped()) return;
  startSite();
  auto *view = new ORVViewExpeditii(content);
  view->create();
  view->loadAwbList("2026-03-02");
  ASSERT_EQ(awbs(view).size(), 3u);
  // In byte order, index 1 is "200".
  view->mainList.list()->setCurrentItem(1); // "200"
  site.reset();                             // the site goes away
  answerBox(true, boxes);
  view->loadAwbList("2026-03-02");
  ASSERT_EQ(boxes.size(), 1u);
  // Box text comes as title "|" text, and rfind at position 0 tests that it starts with the error
  // title and the URL that failed.
  EXPECT_EQ(boxes[0].rfind("Eroare|URL: https://127.0.0.1:", 0), 0u) << boxes[0];
  EXPECT_NE(boxes[0].find("\nERR: "), std::string::npos) << boxes[0];
  // A failed load leaves the list empty rather than keeping the earlier rows.
  EXPECT_TRUE(awbs(view).empty());

  // Without a current row printing asks nothing of the site.
  view->printAwb();
  EXPECT_EQ(boxes.size(), 1u);

  // A row added by hand, since the site is down. Printing it must reach the site and fail there,
  // which gives the second box naming getAwb(200).
  view->mainList.append({0, 0, {"200", "Gama", "Dej", "0", "3", "livrat"}});
  view->mainList.list()->setCurrentItem(0);
  answerBox(true, boxes);
  view->printAwb();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "Eroare|ORVFanCourier::getAwb(200)");
}

} // namespace
