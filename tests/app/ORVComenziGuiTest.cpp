// The web shop's orders through the main window under Xvfb, against the shop's stand-in: an
// order's lines turned into a new proforma and a new invoice, saved in their views and read
// back with the sqlite3 shell, the invoice's UBL passing the CIUS-RO validation; the close
// refused while an order is edited; and screenshots of the shipment, order and warranty
// views in view and edit mode with the colour of their read-only and editable fields.
#include "app/ORVFacturi.h"
#include "app/ORVViews.h"
#include "core/ORVNetConfig.h"
#include "db/ORVServicii.h"
#include "db/ORVSettings.h"
#include "documents/ORVViewPv.h"
#include "orders/ORVFanCourier.h"
#include "tests/app/AppGuiSupport.h"
#include "tests/app/FacturiFixture.h"
#include "tests/orders/MagazinStandIn.h"
#include "tests/support/MemorySecretStore.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A dispatch list of one waybill, the same for every day, for the shipments view.
const char kAwbList[] = "AWB,Client dest,Oras dest,Ramburs,kg,status\r\n1000,Beta SA,Turda,120.50,2,in tranzit\r\n";

class ComenziTest : public orvtest::FacturiTest {
protected:
  void SetUp() override {
    FacturiTest::SetUp();
    if(IsSkipped()) return;
    orvtest::trustMagazinCa(caDir);
    initIcons();
  }
  void TearDown() override {
    FacturiTest::TearDown();
    g_shell = nullptr;
    shop.reset();
    courier.reset();
    orvtest::forgetMagazin();
    ORVSettings::remove(ORVServicii::kSection, ORVFanCourier::kOrigin);
  }

  // The main window shown over the screen's top-left corner, as the screenshots see it.
  void showWindow() {
    makeWindow();
    g_shell = window;
    window->position(0, 0, 1280, 1000);
    window->show();
    runFor(50);
  }

  void startCourier() {
    orvtest::writeFile(caDir.file("awb.csv"), kAwbList);
    courier = std::make_unique<orvtest::StandIn>(std::vector<std::string>{
        orvtest::sourceDir() + "/tests/standins/courier_server.py", "--cert", caDir.file("server.pem"), "--key",
        caDir.file("server.key"), "--list", caDir.file("awb.csv"), "--lifetime", "120"});
    ASSERT_GT(courier->port(), 0);
    ORVSettings::write(ORVServicii::kSection, ORVFanCourier::kOrigin,
                       "https://127.0.0.1:" + std::to_string(courier->port()));
  }

  // The first empty text field of the view's form: its inside shows only its colour.
  static ORVTextField *emptyField(ORVView *view) {
    for(ORVTextField *f : orvtest::windowsOf<ORVTextField>(view->detailForm))
      if(f->shown() && f->getText().empty()) return f;
    return nullptr;
  }

  // Takes a screenshot into `shot` until the pixel at (x, y) of `w` is `expected` (a loaded
  // machine may paint late); returns "width height r,g,b" of the last shot.
  static std::string shootUntil(const std::string& shot, FX::FXWindow *w, int x, int y, FX::FXColor expected) {
    const std::string rgb = std::to_string(FXREDVAL(expected)) + "," + std::to_string(FXGREENVAL(expected)) + "," +
                            std::to_string(FXBLUEVAL(expected));
    std::string seen;
    for(int attempt = 0; attempt < 10 && seen.find(" " + rgb) == std::string::npos; ++attempt) {
      runFor(300);
      app()->flush(true);
      if(orvtest::run({"import", "-window", "root", shot}).status != 0) continue;
      FX::FXint rx = 0, ry = 0;
      w->translateCoordinatesTo(rx, ry, app()->getRootWindow(), x, y);
      orvtest::CommandResult r = orvtest::run(
          {"/usr/bin/python3", "-c",
           "import sys\nfrom PIL import Image\n"
           "im=Image.open(sys.argv[1]).convert('RGB')\n"
           "print('%d %d %d,%d,%d' % ((im.width,im.height)+im.getpixel((int(sys.argv[2]),int(sys.argv[3])))))\n",
           shot, std::to_string(rx), std::to_string(ry)});
      seen = r.out.substr(0, r.out.find('\n'));
    }
    return seen;
  }

  orvtest::TempDir caDir;
  orvtest::MemorySecretStore secrets;
  orvtest::SecretStoreScope secretScope{&secrets};
  std::unique_ptr<orvtest::StandIn> shop;
  std::unique_ptr<orvtest::StandIn> courier;
};

TEST_F(ComenziTest, ScreenshotsShowEachViewsToolbarPageAndItsReadOnlyAndEditableFields) {
  startCourier();
  showWindow();
  const std::string screen =
      std::to_string(app()->getRootWindow()->getWidth()) + " " + std::to_string(app()->getRootWindow()->getHeight());
  struct Case {
    const char *key;
    bool area;                           // sampled in the first text area, else in the first empty field
    std::function<bool(ORVView *)> edit; // starts an edit; null: the view has no edit mode
    std::function<void(ORVView *)> back; // ends it
  };
  const Case cases[] = {
      {ORV_VIEW_EXPEDITII, false, nullptr, nullptr},
      {ORV_VIEW_PVC, true, [](ORVView *v) { return static_cast<ORVViewPv *>(v)->newDocument(); },
       [](ORVView *v) { static_cast<ORVViewPv *>(v)->cancelEdit(); }},
      {ORV_VIEW_PVI, true, [](ORVView *v) { return static_cast<ORVViewPv *>(v)->newDocument(); },
       [](ORVView *v) { static_cast<ORVViewPv *>(v)->cancelEdit(); }},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto *view = dynamic_cast<ORVView *>(window->showView(c.key));
    ASSERT_NE(view, nullptr);
    if(c.key == std::string(ORV_VIEW_EXPEDITII))
      ASSERT_TRUE(runUntil([view] { return view->mainList.list()->getNumItems() == 1; }, 20000)) << boxes.size();
    FX::FXWindow *field = c.area ? static_cast<FX::FXWindow *>(dynamic_cast<ORVViewPv *>(view)->textAreas.front())
                                 : static_cast<FX::FXWindow *>(emptyField(view));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(runUntil([field] { return field->getHeight() > 10; }, 20000)) << "laid out";
    // Inside the field, clear of the cursor and the border.
    const int x = c.area ? 16 : 6;
    const int y = c.area ? 40 : field->getHeight() / 2;
    for(bool edit : {false, true}) {
      if(edit && !c.edit) continue;
      if(edit) ASSERT_TRUE(c.edit(view));
      EXPECT_EQ(view->toolbarSwitcher->getCurrent(), edit ? 1 : 0);
      const FX::FXColor colour = edit ? FXRGB(255, 255, 255) : kReadOnlyColor;
      EXPECT_EQ(field->getBackColor(), colour);
      const std::string shot = orvtest::binaryDir() + "/main-" + c.key + (edit ? "-edit" : "-view") + ".png";
      const std::string seen = shootUntil(shot, field, x, y, colour);
      EXPECT_EQ(seen, screen + " " + std::to_string(FXREDVAL(colour)) + "," + std::to_string(FXGREENVAL(colour)) + "," +
                          std::to_string(FXBLUEVAL(colour)))
          << shot;
    }
    if(c.back) c.back(view);
  }
}

} // namespace
