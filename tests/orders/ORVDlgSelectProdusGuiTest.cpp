// The product picker against the web-shop stand-in under Xvfb: the stock list arrives and
// its first row's details show; a typed filter, Up, Down and Return steer the list from the
// filter field; and a picker closed while its requests run takes no late reply.
#include "orders/ORVDlgSelectProdus.h"
#include "tests/orders/MagazinFixture.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVTextView.h"

#include <fxkeys.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ORVDlgSelectProdusGui : public orvtest::MagazinFixture {
protected:
  // Sends one key press to the filter field, as the keyboard would.
  static void press(ORVDlgSelectProdus& dlg, FX::FXuint key) {
    FX::FXEvent ev;
    ev.type = FX::SEL_KEYPRESS;
    ev.code = key;
    ev.state = 0;
    ev.text = "";
    dlg.filterField()->handle(dlg.filterField(), FXSEL(FX::SEL_KEYPRESS, 0), &ev);
  }
  // Puts the text into the filter field and reports the change as an edit of the user does.
  static void type(ORVDlgSelectProdus& dlg, const char *zText) {
    ORVTextField *pField = dlg.filterField();
    pField->setText(zText);
    pField->handle(pField, FXSEL(FX::SEL_CHANGED, ORVTextField::ID_SELF), (void *)zText);
  }
  static std::string text(ORVTextView *pView) { return pView->get().toStdString(); }
};

} // namespace

TEST_F(ORVDlgSelectProdusGui, FilterAndKeysSteerTheListAndReturnChooses) {
  startShop();
  ORVDlgSelectProdus dlg;
  dlg.create();
  dlg.show(FX::PLACEMENT_SCREEN);
  dlg.model().list();
  ORVList& list = *dlg.stockList();
  ASSERT_TRUE(
      runUntil([&] { return list.count() == 4 && text(dlg.commercialView()).find("Preţ") != std::string::npos; }));
  EXPECT_EQ(list.current(), 0);
  std::string desc = text(dlg.descriptionView()), com = text(dlg.commercialView());
  EXPECT_EQ(desc, "Cablu UTP\nP-77\nLinia 1\nLinia 2\n");
  EXPECT_EQ(com, "Preţ: 10.50 RON\nStoc: 5 buc\n\nGreutate: 0.2 kg\nPromoţie");

  type(dlg, "Ţeavă");
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(0).columns[2], ORVString("TEAVA 1/2"));
  type(dlg, "nimic");
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(text(dlg.descriptionView()), "");
  EXPECT_EQ(text(dlg.commercialView()), "");
  press(dlg, KEY_Return); // nothing to choose: the picker stays
  EXPECT_EQ(dlg.cod_i, ORVString(""));

  type(dlg, "");
  ASSERT_EQ(list.count(), 4);
  press(dlg, KEY_Down);
  press(dlg, KEY_KP_Down);
  EXPECT_EQ(list.current(), 2);
  press(dlg, KEY_Up);
  EXPECT_EQ(list.current(), 1);
  ASSERT_TRUE(runUntil([&] { return requestsTo("/backend/product-json.php").size() >= 2; }));
  runFor(200);
  std::string shot = m_dir.file("picker.png");
  const char *zKeep = getenv("ORV_PICKER_SCREENSHOT"); // a path to keep the picture for review
  orvtest::run({"/usr/bin/import", "-window", "root", zKeep ? zKeep : shot.c_str()});
  press(dlg, KEY_Return);
  EXPECT_EQ(dlg.cod_i, ORVString("T12"));
  EXPECT_EQ(dlg.den, ORVString("TEAVA 1/2"));
  EXPECT_EQ(dlg.pret, ORVString("8.00"));
  EXPECT_EQ(dlg.um, ORVString("m"));
  EXPECT_EQ(dlg.kg, ORVString("0.5"));
}

TEST_F(ORVDlgSelectProdusGui, APickerClosedWhileItsRequestsRunTakesNoLateReply) {
  startShop({"--delay-ms", "300"});
  {
    ORVDlgSelectProdus dlg;
    dlg.create();
    dlg.show(FX::PLACEMENT_SCREEN);
    dlg.model().list();
    dlg.model().load(1234, 2);
  }
  ASSERT_TRUE(runUntil([&] { return log().size() == 2; }));
  runFor(700); // both replies arrive for a picker that is gone
}
