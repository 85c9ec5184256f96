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
#include "documents/ORVViewProforme.h"
#include "documents/ORVViewPv.h"
#include "invoices/ORVViewFacturi.h"
#include "orders/ComenziView.h"
#include "orders/ORVFanCourier.h"
#include "tests/app/AppGuiSupport.h"
#include "tests/app/FacturiFixture.h"
#include "tests/orders/MagazinStandIn.h"
#include "tests/support/MemorySecretStore.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A dispatch list of one waybill, the same for every day, for the shipments view.
const char kAwbList[] = "AWB,Client dest,Oras dest,Ramburs,kg,status\r\n1000,Beta SA,Turda,120.50,2,in tranzit\r\n";

// The header of the shop's order: a buyer whose data pass the e-invoice checks.
const char kOrderHeader[] = "id\t{id}\nanulat\t0\ndata\t2026-12-14\nora\t10:30\n"
                            "benef_den\tGama Trade SRL\nbenef_sediu\tBd. Ştefan cel Mare 10\n"
                            "benef_localitate\tIaşi\nbenef_judet\tIaşi\nbenef_atrf\tRO\nbenef_cif\t12345674\n"
                            "benef_regcom\tJ22/1/2001\nbenef_iban\tRO49AAAA1B31007593840000\n"
                            "benef_banca\tBanca Transilvania\nexped_pers_contact\tIoana Pop\n"
                            "exped_adresa\tStr. Mare 5\nexped_localitate\tTurda\nexped_judet\tCluj\n"
                            "exped_telefon\t0722000000\nexped_email\tioana@example.ro\nexped_greutate\t2\n";

// "|" for TAB.
std::string tabs(std::string text) {
  for(char& ch : text)
    if(ch == '|') ch = '\t';
  return text;
}

// The lines of a stored `produse` text.
std::vector<std::string> linesOf(const std::string& produse) {
  std::vector<std::string> lines;
  size_t at = 0;
  while(at <= produse.size() && !produse.empty()) {
    size_t end = produse.find('\n', at);
    lines.push_back(produse.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if(end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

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

  // The issuer and the numbering of proformas and invoices, as the sqlite3 shell writes them.
  void seedIssuer() {
    sql("INSERT INTO optiuni (ctx, opt, val) VALUES "
        "('PREST','den','Exemplu Soft SRL'),('PREST','sediu','Str. Memorandumului nr. 1'),"
        "('PREST','localitate','Cluj-Napoca'),('PREST','judet','Cluj'),('PREST','tara','România'),"
        "('PREST','atrf','RO'),('PREST','cui','18547290'),('PREST','regcom','J12/345/2010'),"
        "('PREST','cont1','RO49AAAA1B31007593840000'),('PREST','banca1','Banca Transilvania'),"
        "('PREST','capsoc','200 lei');"
        "UPDATE param_facturi SET serie='CM', nr=11, cota_tva_1=19, emis_de='Ion Popescu', zero_prefix=0 WHERE id=1;"
        "UPDATE param_proforme SET serie='PM', nr=21, cota_tva_1=19 WHERE id=1;");
  }

  // The shop serving every order as the header followed by `products`.
  void startShop(const std::string& products) {
    orvtest::writeFile(caDir.file("order.txt"), kOrderHeader + products);
    shop = orvtest::startMagazin(caDir, {"--order-file", caDir.file("order.txt"), "--lifetime", "120"});
    EXPECT_GT(shop->port(), 0);
  }

  // The shop serving every order as the header followed by `products`, and the orders view
  // opened through the main window with the first order loaded.
  Comenzi::View *openOrders(const std::string& products) {
    startShop(products);
    showWindow();
    auto *view = dynamic_cast<Comenzi::View *>(window->showView(ORV_VIEW_COMENZI));
    EXPECT_NE(view, nullptr);
    if(!view) return nullptr;
    EXPECT_TRUE(
        runUntil([view] { return view->model.comanda.id != 0 && view->model.comanda.produse.count() > 0; }, 20000))
        << ::testing::PrintToString(boxes);
    return view;
  }

  // The tool button under `root` whose tip is `tip`.
  static ORVToolButton *button(FX::FXWindow *root, const char *tip) {
    for(ORVToolButton *b : orvtest::windowsOf<ORVToolButton>(root))
      if(b->getTipText() == tip) return b;
    return nullptr;
  }
  static void press(ORVToolButton *b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->onClick);
    b->onClick(b);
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

// Each product row of the order as the line of the new document and as the save stores it.
// The proforma editor writes a whole quantity without decimals. A percentage line ("%10")
// opens with the conversion's values; the editors then fill its value and VAT from the lines
// above it (10% of 314.03 without VAT and of 53.97 VAT), as they do for any percentage line.
struct LineCase {
  const char *name;
  const char *product;   // the row's keys in the shop's order reply
  const char *converted; // the line the new document opens with, "|" for TAB
  const char *proforma;  // the line of `produse` after the proforma's save
  const char *factura;   // the same for the invoice
};
const LineCase kLineCases[] = {
    {"VAT included at 19", "sku\tA1\nden\tCană\num\tbuc\ncant\t2\npret\t119.00\nval\t238.00\nctva\t19\n---\n",
     "A1|||Cană|buc|2.00|100.00|200.00|19%|38.00|119.00", "A1|||Cană|buc|2|100.00|200.00|19%|38.00|119.00",
     "A1|||Cană|buc|2.00|100.00|200.00|19%|38.00|119.00"},
    {"a price that does not divide",
     "sku\tB2\nden\tFarfurie\num\tbuc\ncant\t1\npret\t100.00\nval\t100.00\nctva\t19\n---\n",
     "B2|||Farfurie|buc|1.00|84.03|84.03|19%|15.97|100.00", "B2|||Farfurie|buc|1|84.03|84.03|19%|15.97|100.00",
     "B2|||Farfurie|buc|1.00|84.03|84.03|19%|15.97|100.00"},
    {"no rate", "sku\tC3\nden\tCarte\num\tbuc\ncant\t3\npret\t10.00\nval\t30.00\nctva\t\n---\n",
     "C3|||Carte|buc|3.00|10.00|30.00||0.00|10.00", "C3|||Carte|buc|3|10.00|30.00||0.00|10.00",
     "C3|||Carte|buc|3.00|10.00|30.00||0.00|10.00"},
    {"a discount", "sku\tD4\nden\tReducere\num\tbuc\ncant\t1\npret\t-10.00\nval\t-10.00\nctva\t19\ndisc\t10\n---\n",
     "D4|||Reducere|buc|1.00|-8.40|-8.40|19%|-1.60|%10", "D4|||Reducere|buc|1|31.40|31.40|19%|5.40|%10",
     "D4|||Reducere|buc|1.00|31.40|31.40|19%|5.40|%10"},
};

TEST_F(ComenziTest, AnOrdersLinesBecomeTheSavedLinesOfANewProformaAndANewInvoice) {
  seedIssuer();
  std::string products;
  for(const LineCase& c : kLineCases)
    products += c.product;
  Comenzi::View *view = openOrders(products);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->model.comanda.produse.count(), static_cast<int>(std::size(kLineCases)));

  struct Target {
    const char *table;
    Comenzi::View::Button button;
    const char *key;
  } targets[] = {{"proforme", Comenzi::View::BtnProforma, ORV_VIEW_PROFORME},
                 {"facturi", Comenzi::View::BtnFactura, ORV_VIEW_FACTURI}};
  for(const Target& t : targets) {
    SCOPED_TRACE(t.table);
    window->showView(ORV_VIEW_COMENZI);
    press(view->buttons[t.button]);
    ORVViewBase *opened = window->views().at(t.key);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->shown());
    ASSERT_TRUE(opened->editing) << ::testing::PrintToString(boxes);
    std::string converted;
    if(auto *p = dynamic_cast<ORVViewProforme *>(opened)) {
      converted = p->proforma.produse.text();
      EXPECT_EQ(p->proforma.benef_den, "Gama Trade SRL");
      EXPECT_EQ(p->proforma.benef_cui, "12345674");
      EXPECT_EQ(p->proforma.deleg_nume, "Ioana Pop");
    }
    if(auto *f = dynamic_cast<ORVViewFacturi *>(opened)) {
      converted = f->model.produse.text();
      EXPECT_EQ(f->model.benef_den, "Gama Trade SRL");
      EXPECT_EQ(f->model.benef_cont, "RO49AAAA1B31007593840000");
      EXPECT_EQ(f->model.benef_email, "ioana@example.ro");
    }
    press(button(opened, "Salvează"));
    ASSERT_FALSE(opened->editing) << ::testing::PrintToString(boxes);
    EXPECT_EQ(sql(std::string("SELECT count(*), benef_den, moneda FROM ") + t.table), "1|Gama Trade SRL|RON");
    // 200.00 + 84.03 + 30.00 + 31.40 without VAT, 38.00 + 15.97 + 5.40 VAT.
    EXPECT_EQ(sql(std::string("SELECT val, tva, tot FROM ") + t.table), "345.43|59.37|404.8");
    const std::vector<std::string> opening = linesOf(converted);
    const std::vector<std::string> stored = linesOf(sql(std::string("SELECT produse FROM ") + t.table));
    ASSERT_EQ(opening.size(), std::size(kLineCases));
    ASSERT_EQ(stored.size(), std::size(kLineCases));
    for(size_t i = 0; i < std::size(kLineCases); ++i) {
      SCOPED_TRACE(kLineCases[i].name);
      EXPECT_EQ(opening[i], tabs(kLineCases[i].converted));
      EXPECT_EQ(stored[i],
                tabs(t.button == Comenzi::View::BtnProforma ? kLineCases[i].proforma : kLineCases[i].factura));
    }
  }
}

// Every line at 19%: the two product lines and the percentage line, which the invoice editor
// fills with 10% of 284.03 and of 53.97, each a line of category S in the document.
TEST_F(ComenziTest, TheUblOfAnInvoiceMadeFromAnOrderPassesTheValidationWithCategoryS) {
  seedIssuer();
  Comenzi::View *view = openOrders(std::string(kLineCases[0].product) + kLineCases[1].product + kLineCases[3].product);
  ASSERT_NE(view, nullptr);
  press(view->buttons[Comenzi::View::BtnFactura]);
  auto *invoices = dynamic_cast<ORVViewFacturi *>(window->views().at(ORV_VIEW_FACTURI));
  ASSERT_NE(invoices, nullptr);
  ASSERT_TRUE(invoices->editing);
  press(button(invoices, "Salvează"));
  ASSERT_FALSE(invoices->editing) << ::testing::PrintToString(boxes);
  EXPECT_EQ(sql("SELECT serie, nr, val, tva, tot FROM facturi"), "CM|11|312.43|59.37|371.8");

  // "Export eFactura" of the saved invoice into a file of the test's folder.
  const std::string xml = caDir.file("factura.xml");
  ORVQuestionBox::setFileHandler([&xml](ORVQuestionBox::FileMode, const ORVString&, const ORVString&, const ORVString&,
                                        int *) { return ORVString(xml.c_str()); });
  std::vector<std::string> errors;
  ORVQuestionBox::setErrorHandler([&errors](const ORVString& title, const ORVString& text) {
    errors.push_back((title + "|" + text).toStdString());
  });
  invoices->editor.exportEFactura();
  ORVQuestionBox::setErrorHandler(nullptr);
  ASSERT_TRUE(errors.empty()) << errors[0];
  auto valid = orvtest::run({orvtest::sharedDir() + "/validation/validate-ubl", xml});
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
  auto categories = orvtest::run(
      {"xmllint", "--xpath", "//*[local-name()='ClassifiedTaxCategory']/*[local-name()='ID']/text()", xml});
  EXPECT_EQ(categories.out, "S\nS\nS\n") << categories.err;
  auto percents = orvtest::run(
      {"xmllint", "--xpath", "//*[local-name()='ClassifiedTaxCategory']/*[local-name()='Percent']/text()", xml});
  EXPECT_EQ(percents.out, "19\n19\n19\n") << percents.err;
}

TEST_F(ComenziTest, CloseIsRefusedWhileAnOrderIsEditedAndAfterRenuntaStoresTheLayout) {
  Comenzi::View *view = openOrders(kLineCases[0].product);
  ASSERT_NE(view, nullptr);
  press(view->newButton);
  ASSERT_TRUE(view->editing);
  app()->reg().deleteSection("comenzi");
  boxes.clear();

  answerNextBox();
  EXPECT_FALSE(window->close(true));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Avertisment|Aveţi o comandă în curs de editare."}));
  EXPECT_EQ(g_mainWindow, window);
  EXPECT_FALSE(app()->reg().existingSection("comenzi")) << "nothing stored";

  press(button(view->editToolbar, "Renunţă"));
  EXPECT_FALSE(view->editing);
  EXPECT_TRUE(window->close(true));
  window = nullptr;
  EXPECT_EQ(boxes.size(), 1u);
  app()->reg().write();
  auto r = orvtest::run({"grep", "-rh", "-A12", "^\\[comenzi\\]", getenv("HOME")});
  EXPECT_NE(r.out.find("[comenzi]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("SzSplitter_1"), std::string::npos) << r.out;
}

TEST_F(ComenziTest, ScreenshotsShowEachViewsToolbarPageAndItsReadOnlyAndEditableFields) {
  startCourier();
  startShop(std::string(kLineCases[0].product) + kLineCases[3].product);
  showWindow();
  const std::string screen =
      std::to_string(app()->getRootWindow()->getWidth()) + " " + std::to_string(app()->getRootWindow()->getHeight());
  struct Case {
    const char *key;
    bool area;                            // sampled in the first text area, else in the first empty field
    std::function<bool(ORVView *)> ready; // the view shows what it loaded
    std::function<bool(ORVView *)> edit;  // starts an edit; null: the view has no edit mode
    std::function<void(ORVView *)> back;  // ends it
  };
  auto always = [](ORVView *) { return true; };
  auto orders = [](ORVView *v) { return static_cast<Comenzi::View *>(v); };
  const Case cases[] = {
      {ORV_VIEW_EXPEDITII, false, [](ORVView *v) { return v->mainList.list()->getNumItems() == 1; }, nullptr, nullptr},
      {ORV_VIEW_COMENZI, false, [orders](ORVView *v) { return orders(v)->model.comanda.produse.count() == 2; },
       [orders](ORVView *v) {
         press(orders(v)->buttons[Comenzi::View::BtnModify]);
         return orders(v)->editing && orders(v)->editCaption->getText() == "Modificare comandă";
       },
       [](ORVView *v) { press(button(v->editToolbar, "Renunţă")); }},
      {ORV_VIEW_PVC, true, always, [](ORVView *v) { return static_cast<ORVViewPv *>(v)->newDocument(); },
       [](ORVView *v) { static_cast<ORVViewPv *>(v)->cancelEdit(); }},
      {ORV_VIEW_PVI, true, always, [](ORVView *v) { return static_cast<ORVViewPv *>(v)->newDocument(); },
       [](ORVView *v) { static_cast<ORVViewPv *>(v)->cancelEdit(); }},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto *view = dynamic_cast<ORVView *>(window->showView(c.key));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(runUntil([&] { return c.ready(view); }, 20000)) << ::testing::PrintToString(boxes);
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
      // The floating item toolbar is placed, and its buttons enabled, by the GUI update:
      // without a selected product row only "Adaugă articol" is enabled.
      FX::FXWindow *items = view->articleToolbarFrame;
      EXPECT_EQ(items->shown() != 0, edit && c.key == std::string(ORV_VIEW_COMENZI));
      if(items->shown())
        EXPECT_TRUE(runUntil(
            [&] {
              return items->getX() > 0 && view->articleButtons[0]->isEnabled() && !view->articleButtons[1]->isEnabled();
            },
            20000));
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
