// The delivery-note line dialog under Xvfb, driven from inside its modal loop: the value
// as the fields change, a product taken by code from any code field, the refusals, the
// line's VAT fields untouched and the stored product's VAT data kept (checked with sqlite3).
#include "invoices/ORVAddArticolAviz.h"
#include "models/ORVModelCacheProduse.h"
#include "models/ORVModelProdus.h"
#include "tests/masterdata/NomSupport.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVTextField.h"

#include <string>

using orvtest::NomTest;

namespace {

class AddArticolAvizTest : public NomTest {
protected:
  // Sends the dialog its own accept or cancel command, as its buttons would.
  static void accept(ORVAddArticolAviz *d) {
    d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
  }
  static void cancel(ORVAddArticolAviz *d) {
    d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
  }
  // Empties the field and puts the cursor at its start before typing, so the new text replaces the
  // old one.
  static void retype(FX::FXTextField *field, const char *text) {
    field->setText("");
    field->setCursorPos(0);
    type(field, text);
  }
  // Stores a product priced in RON through the cache with unit KG; a nonzero result fails the test
  // with the cache's error text.
  static void storeProduct(const char *sku, const char *cpv, const char *den, const char *pret, int tvaInclus,
                           const char *pretFaraTva, const char *regim) {
    ORVModelCacheProduse p;
    p.current = {sku, cpv, "", den, "KG", pret, tvaInclus, pretFaraTva, regim};
    ASSERT_EQ(p.saveByName("RON"), 0) << p.errorText.text();
  }
  // The product's RON row as the pipe-separated columns the expected strings use, with a missing
  // tva_inclus read as 0.
  std::string stored(const char *den) {
    return sql("SELECT sku,cpv,um,pret,ifnull(tva_inclus,0),pret_fara_tva,regim_tva FROM cache_produse JOIN "
               "cache_produse_detalii ON cache_produse.id=id_produs AND moneda='RON' WHERE den='" +
               std::string(den) + "'");
  }
};

TEST_F(AddArticolAvizTest, TheValueFollowsQuantityAndPrice) {
  struct Case {
    const char *qty, *price, *value;
  } cases[] = {{"3", "2.5", "7.50"}, {"", "4.1234", "4.12"}, {"1.25", "10", "12.50"}, {"1.255", "10", "12.50"}};
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.qty) + " x " + c.price);
    std::string value, qty;
    onDialog<ORVAddArticolAviz>([&](ORVAddArticolAviz *d) {
      retype(d->qty, c.qty);
      retype(d->price, c.price);
      value = d->value->get().toStdString();
      qty = d->qty->get().toStdString();
      cancel(d);
    });
    ORVModelProdus line;
    // Cancelling from inside the dialog makes run return false.
    EXPECT_FALSE(ORVAddArticolAviz::run(0, "RON", line, ""));
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(AddArticolAvizTest, EnterInTheNcFieldLooksUpTheCodeInSku) {
  storeProduct("SKU-1", "", "Ciment", "30", 0, "30", "19%");
  std::string got;
  onDialog<ORVAddArticolAviz>([&got](ORVAddArticolAviz *d) {
    d->sku->setText("SKU-1");
    d->nc->setText("9999");
    // Although the NC field holds 9999, Enter there must fill the product stored under SKU-1, with
    // its price becoming the value 30.00.
    d->nc->onEnter(d->nc->get());
    got = std::string(d->den->get().text()) + "|" + d->um->get().text() + "|" + d->price->get().text() + "|" +
          d->value->get().text();
    cancel(d);
  });
  ORVModelProdus line;
  EXPECT_FALSE(ORVAddArticolAviz::run(0, "RON", line, "B2B"));
  EXPECT_EQ(got, "Ciment|KG|30|30.00");
}

TEST_F(AddArticolAvizTest, ModifyingKeepsTheLineAndProductVatData) {
  storeProduct("S1", "44000000-0", "Cărămidă", "11.90", 1, "10", "19%");
  storeProduct("S2", "", "Nisip", "5", 0, "5", "9%");
  // The line's fields in order: sku, cpv, nc, name, unit, quantity 2, price 10, value, VAT rate,
  // VAT value 3.80, price with VAT 11.90.
  ORVModelProdus line =
      ORVModelProdus::fromText("S1\t44000000-0\t\tCărămidă\tBUC\t2\t10\t20.00\t19%\t3.80\t11.90", false);
  onDialog<ORVAddArticolAviz>([](ORVAddArticolAviz *d) {
    retype(d->price, "12");
    accept(d);
  });
  ASSERT_TRUE(ORVAddArticolAviz::run(2, "RON\tLei", line, ""));
  // Only the value follows the new price, 2 × 12 = 24.00; the VAT rate, VAT value and price with
  // VAT stay as read.
  EXPECT_EQ(line.val_fara_tva.toStdString(), "24.00");
  EXPECT_EQ(line.cota_tva.toStdString(), "19%");
  EXPECT_EQ(line.val_tva.toStdString(), "3.80");
  EXPECT_EQ(line.pret_cu_tva.toStdString(), "11.90");
  EXPECT_EQ(line.cpv.toStdString(), "44000000-0");
  // A price with VAT stays; the dialog's price is the one without VAT.
  EXPECT_EQ(stored("Cărămidă"), "S1|44000000-0|BUC|11.9|1|12|19%");

  ORVModelProdus sand;
  onDialog<ORVAddArticolAviz>([](ORVAddArticolAviz *d) {
    d->den->set("Nisip");
    retype(d->price, "6");
    accept(d);
  });
  ASSERT_TRUE(ORVAddArticolAviz::run(0, "RON", sand, ""));
  // Taken by name with no codes typed, Nisip is stored with empty sku and cpv, price 6 and its 9%
  // regime, while its price without VAT stays 5.
  EXPECT_EQ(stored("Nisip"), "||BUC|6|0|5|9%");
}

TEST_F(AddArticolAvizTest, AnEmptyNameOrAZeroQuantityIsRefused) {
  Boxes boxes;
  // The first dialog is accepted with no name and the second with quantity 0, each refused with
  // its box; the third is cancelled, so nothing reaches the cache.
  onDialogs<ORVAddArticolAviz>({[](ORVAddArticolAviz *d) { accept(d); },
                                [](ORVAddArticolAviz *d) {
                                  d->den->set("Var");
                                  retype(d->qty, "0");
                                  accept(d);
                                },
                                [](ORVAddArticolAviz *d) { cancel(d); }});
  ORVModelProdus line;
  EXPECT_FALSE(ORVAddArticolAviz::run(0, "RON", line, ""));
  ASSERT_EQ(boxes.seen().size(), 2u) << boxes.all();
  EXPECT_EQ(boxes.seen()[0].text, "Nu aţi completat denumirea produsului.");
  EXPECT_EQ(boxes.seen()[1].text, "Cantitatea trebuie să fie un număr diferit de 0.");
  EXPECT_EQ(sql("SELECT count(*) FROM cache_produse"), "0");
}

} // namespace
