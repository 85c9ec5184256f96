// The product-line dialog under Xvfb, driven from inside its modal loop: the line computed
// as the user types, the product learned into the product list (checked with sqlite3),
// products taken by code, name and pick, the refusals on "&Salvează" and the codes a line
// keeps while their fields are not shown.
#include "db/ORVSettings.h"
#include "invoices/ORVAddArticol.h"
#include "masterdata/ORVNomProduse.h"
#include "models/ORVModelCacheProduse.h"
#include "models/ORVModelProdus.h"
#include "tests/masterdata/NomSupport.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVTextField.h"

#include <string>
#include <vector>

using orvtest::NomTest;

namespace {

class AddArticolTest : public NomTest {
protected:
  // Clears the values held for the process and the stored tva_incl choice, so no test inherits a
  // remembered "TVA inclus" tick.
  void SetUp() override {
    NomTest::SetUp();
    if(IsSkipped()) return;
    ORVSettings::clearProcessValues();
    ORVSettings::remove("AddArticol", "tva_incl");
  }
  // Selects the VAT choice as the user does, with notification.
  static void choose(ORVAddArticol *d, const char *choice) {
    const int index = d->vatChoice->findItem(choice);
    ASSERT_GE(index, 0) << choice;
    d->vatChoice->setCurrentItem(index, true);
  }
  // Empties the field and moves the cursor to its start, so the typed text replaces the old one.
  static void retype(FX::FXTextField *field, const char *text) {
    field->setText("");
    field->setCursorPos(0);
    type(field, text);
  }
  static void accept(ORVAddArticol *d) { d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr); }
  static void cancel(ORVAddArticol *d) { d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr); }
  // Runs the dialog over the test window with RON as currency, 19% as the only rate, and by
  // default vatPayer true and a B2C buyer.
  bool runDialog(int mode, ORVModelProdus& line, const char *buyer = "B2C", bool vatPayer = true) {
    return ORVAddArticol::run(window.get(), mode, "RON\tLei", line, vatPayer, {"19%"}, buyer);
  }
  // A product stored through the cache, as the nomenclature would store it.
  static void storeProduct(const char *sku, const char *cpv, const char *nc, const char *den, const char *pret,
                           int tvaInclus, const char *pretFaraTva, const char *regim) {
    ORVModelCacheProduse p;
    p.current = {sku, cpv, nc, den, "KG", pret, tvaInclus, pretFaraTva, regim};
    ASSERT_EQ(p.saveByName("RON"), 0) << p.errorText.text();
  }
  std::string stored(const char *den) {
    return sql("SELECT sku,cpv,nc,um,pret,ifnull(tva_inclus,0),pret_fara_tva,regim_tva FROM cache_produse JOIN "
               "cache_produse_detalii ON cache_produse.id=id_produs AND moneda='RON' WHERE den='" +
               std::string(den) + "'");
  }
};

TEST_F(AddArticolTest, APriceWithVatIsComputedStoredAndOfferedNextTime) {
  // Another product is stored first, so the hints checked below must put the new product ahead of
  // it.
  storeProduct("", "", "", "Altceva", "1", 0, "1", "19%");
  std::string shown;
  onDialog<ORVAddArticol>([&shown](ORVAddArticol *d) {
    d->den->set("Cafea boabe");
    retype(d->qty, "3");
    retype(d->price, "100");
    choose(d, "19%");
    d->vatIncluded->setCheck(true, true);
    shown = std::string(d->netPrice->get().text()) + " " + d->value->get().text() + " " + d->vatValue->get().text();
    accept(d);
  });
  ORVModelProdus line;
  ASSERT_TRUE(runDialog(0, line));
  // Price 100 with 19% included: net 100 / 1.19 = 84.0336, shown as 84.03; value 3 × 84.0336 =
  // 252.10; VAT 300 − 252.10 = 47.90.
  EXPECT_EQ(shown, "84.03 252.10 47.90");
  EXPECT_EQ(line.den.toStdString(), "Cafea boabe");
  EXPECT_EQ(line.pret_cu_tva.toStdString(), "100");
  EXPECT_EQ(line.pret_fara_tva.toStdString(), "84.03");
  EXPECT_EQ(line.val_fara_tva.toStdString(), "252.10");
  EXPECT_EQ(line.val_tva.toStdString(), "47.90");
  EXPECT_EQ(line.cota_tva.toStdString(), "19%");
  // The product is learned with the price as typed, tva_inclus 1, the net price and unit BUC.
  EXPECT_EQ(stored("Cafea boabe"), "|||BUC|100|1|84.03|19%");

  // The next dialog remembers "TVA inclus" and offers the new product first.
  std::vector<std::string> firstHint;
  bool ticked = false;
  onDialog<ORVAddArticol>([&](ORVAddArticol *d) {
    ticked = d->vatIncluded->getCheck() == TRUE;
    std::vector<ORVString> hints;
    ORVModelCacheProduse cache;
    cache.getHints(hints);
    if(!hints.empty()) firstHint.push_back(hints[0].toStdString());
    cancel(d);
  });
  ORVModelProdus untouched;
  untouched.den = "x";
  // Cancelling leaves the line passed in untouched.
  EXPECT_FALSE(runDialog(0, untouched));
  EXPECT_TRUE(ticked);
  EXPECT_EQ(untouched.den.toStdString(), "x");
  ASSERT_EQ(firstHint.size(), 1u);
  EXPECT_EQ(firstHint[0], "Cafea boabe");
}

TEST_F(AddArticolTest, ARegimeHidesTheVatAndComputesWithoutIt) {
  bool vatShown = true, inclShown = true, ticked = true;
  std::string value;
  onDialog<ORVAddArticol>([&](ORVAddArticol *d) {
    d->den->set("Serviciu UE");
    d->vatIncluded->setCheck(true, true);
    retype(d->qty, "2");
    retype(d->price, "50");
    // Choosing K hides the VAT value and the "TVA inclus" row and clears the tick, so 2 × 50 =
    // 100.00 is computed without VAT.
    choose(d, "K");
    vatShown = d->vatValue->shown();
    inclShown = d->vatInclRow->shown();
    ticked = d->vatIncluded->getCheck() == TRUE;
    value = d->value->get().toStdString();
    accept(d);
  });
  ORVModelProdus line;
  ASSERT_TRUE(runDialog(0, line));
  EXPECT_FALSE(vatShown);
  EXPECT_FALSE(inclShown);
  EXPECT_FALSE(ticked);
  EXPECT_EQ(value, "100.00");
  EXPECT_EQ(line.cota_tva.toStdString(), "K");
  EXPECT_EQ(line.val_tva.toStdString(), "0.00");
  // With no VAT the line has a zero VAT value and no price with VAT.
  EXPECT_EQ(line.pret_cu_tva.toStdString(), "");
}

TEST_F(AddArticolTest, AnEmptyNameOrAZeroQuantityAddsNothing) {
  struct Case {
    const char *name, *qty, *message;
  } cases[] = {
      {"", "1", "Nu aţi completat denumirea produsului."},
      {"   ", "1", "Nu aţi completat denumirea produsului."},
      {"Ceai", "0", "Cantitatea trebuie să fie un număr diferit de 0."},
      {"Ceai", "", "Cantitatea trebuie să fie un număr diferit de 0."},
      {"Ceai", "0.000", "Cantitatea trebuie să fie un număr diferit de 0."},
  };
  // A name of spaces counts as empty, and an empty quantity or 0.000 counts as zero; after the box
  // the second step cancels, so run returns false and nothing is stored.
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.qty);
    Boxes boxes;
    onDialogs<ORVAddArticol>({[&c](ORVAddArticol *d) {
                                d->den->set(c.name);
                                retype(d->qty, c.qty);
                                retype(d->price, "10");
                                accept(d);
                              },
                              [](ORVAddArticol *d) { cancel(d); }});
    ORVModelProdus line;
    EXPECT_FALSE(runDialog(0, line));
    ASSERT_EQ(boxes.seen().size(), 1u) << boxes.all();
    EXPECT_EQ(boxes.seen()[0].text, c.message);
    EXPECT_EQ(line.den.toStdString(), "");
    EXPECT_EQ(sql("SELECT count(*) FROM cache_produse"), "0");
  }
}

TEST_F(AddArticolTest, FieldsRefuseWhatIsNotANumberOfTheirKind) {
  std::string qty, price;
  onDialog<ORVAddArticol>([&](ORVAddArticol *d) {
    retype(d->qty, "-1.2345x");
    retype(d->price, "-12.123456789");
    qty = d->qty->get().toStdString();
    price = d->price->get().toStdString();
    cancel(d);
  });
  ORVModelProdus line;
  EXPECT_FALSE(runDialog(0, line));
  // The quantity keeps its minus sign and three decimals and drops the letter; the price drops the
  // minus and keeps eight decimals.
  EXPECT_EQ(qty, "-1.234");
  EXPECT_EQ(price, "12.12345678");
}

TEST_F(AddArticolTest, AProductTakenByCodeNameOrPickFillsTheFields) {
  storeProduct("SKU-7", "30192000-1", "4820", "Hârtie A4", "25", 1, "21.01", "19%");
  storeProduct("SKU-8", "", "", "Toner", "12.5", 0, "12.5", "Regim vechi");
  struct Case {
    const char *how, *buyer;
    std::string expected; // sku|cpv field|den|um|price|netPrice|ticked|choice
  } cases[] = {
      {"code", "B2G", "SKU-7|30192000-1|Hârtie A4|KG|25|21.01|1|19%"},
      {"name", "B2G", "SKU-7|30192000-1|Hârtie A4|KG|25|21.01|1|19%"},
      {"pick", "B2G", "SKU-7|30192000-1|Hârtie A4|KG|25.00|21.01|1|19%"},
      {"code8", "B2C", "SKU-8|-|Toner|KG|12.5|12.5|0|first"},
  };
  // A code with spaces around it and the exact name give the same fields, while a pick from the
  // nomenclature shows the price as 25.00. SKU-8's regime is not among the choices, so the choice
  // falls to the combo's first item, and for the B2C buyer there is no CPV field.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.how);
    std::string got;
    std::string firstChoice;
    onDialog<ORVAddArticol>([&](ORVAddArticol *d) {
      const std::string how = c.how;
      firstChoice = d->vatChoice->getItemText(0).text();
      if(how == "code")
        d->takeByCode("  SKU-7 ");
      else if(how == "code8")
        d->takeByCode("SKU-8");
      else if(how == "name") {
        d->den->set("Hârtie A4");
        d->takeByName("Hârtie A4");
      }
      else {
        onDialog<ORVNomProduse>([](ORVNomProduse *nom) {
          // Selects the row with id 1, which the expected values take to be Hârtie A4, and uses
          // it.
          nom->list->select(nom->list->indexOfId(1));
          nom->useCurrent();
        });
        d->takeByPick();
      }
      got = std::string(d->sku->get().text()) + "|" + (d->cpv ? d->cpv->get().text() : "-") + "|" +
            d->den->get().text() + "|" + d->um->get().text() + "|" + d->price->get().text() + "|" +
            d->netPrice->get().text() + "|" + (d->vatIncluded->getCheck() ? "1" : "0") + "|" + d->vatChoiceText.text();
      cancel(d);
    });
    ORVModelProdus line;
    EXPECT_FALSE(runDialog(0, line, c.buyer));
    std::string expected = c.expected;
    // Cutting five characters keeps the trailing '|' before the first choice's text is appended.
    if(expected.ends_with("|first")) expected = expected.substr(0, expected.size() - 5) + firstChoice;
    EXPECT_EQ(got, expected);
  }
}

TEST_F(AddArticolTest, AnUnknownCodeOrNameShowsTheCacheError) {
  Boxes boxes;
  // An unknown code and an unknown name each raise one box: a nomenclature error for the code and
  // a cache error for the name.
  onDialog<ORVAddArticol>([](ORVAddArticol *d) {
    d->takeByCode("NIMIC");
    d->takeByName("Nimic");
    cancel(d);
  });
  ORVModelProdus line;
  EXPECT_FALSE(runDialog(0, line));
  ASSERT_EQ(boxes.seen().size(), 2u) << boxes.all();
  EXPECT_EQ(boxes.seen()[0].title, "Eroare nomenclator produse");
  EXPECT_EQ(boxes.seen()[1].title, "Eroare cache");
}

TEST_F(AddArticolTest, CodesThatAreNotShownAreKept) {
  storeProduct("P1", "30192000-1", "4820", "Dosar", "5", 0, "5", "19%");
  // A clone for a private buyer keeps the line's codes and stores them.
  ORVModelProdus line = ORVModelProdus::fromText("P1\t30192000-1\t4820\tDosar\tBUC\t2\t5\t10.00\t19%\t1.90\t", false);
  onDialog<ORVAddArticol>([](ORVAddArticol *d) {
    retype(d->price, "6");
    accept(d);
  });
  ASSERT_TRUE(runDialog(1, line));
  EXPECT_EQ(line.cpv.toStdString(), "30192000-1");
  EXPECT_EQ(line.nc.toStdString(), "4820");
  EXPECT_EQ(line.val_fara_tva.toStdString(), "12.00");
  // The product row takes the new price as both its price and its price without VAT, with the
  // codes kept.
  EXPECT_EQ(stored("Dosar"), "P1|30192000-1|4820|BUC|6|0|6|19%");

  // A line typed for a private buyer leaves the product's codes as stored.
  ORVModelProdus typed;
  onDialog<ORVAddArticol>([](ORVAddArticol *d) {
    d->den->set("Dosar");
    retype(d->price, "7");
    choose(d, "19%");
    accept(d);
  });
  ASSERT_TRUE(runDialog(0, typed));
  EXPECT_EQ(typed.cpv.toStdString(), "");
  // Typed by name, the line gets no cpv, and the stored row loses its sku while cpv and nc remain.
  EXPECT_EQ(stored("Dosar"), "|30192000-1|4820|BUC|7|0|7|19%");
}

TEST_F(AddArticolTest, ReopeningALineWithVatShowsItsPriceAndDecimals) {
  ORVModelProdus line = ORVModelProdus::fromText("\t\t\tCafea\tBUC\t3\t84.0336\t252.10\t19%\t47.90\t100", false);
  std::string got;
  onDialog<ORVAddArticol>([&got](ORVAddArticol *d) {
    got = std::string(d->price->get().text()) + "|" + (d->vatIncluded->getCheck() ? "1" : "0") + "|" +
          std::to_string(d->decimals->getValue()) + "|" + (d->netPricePart->shown() ? "shown" : "hidden");
    accept(d);
  });
  ASSERT_TRUE(runDialog(2, line));
  // Reopened in mode 2, the line shows its price with VAT, the tick, four decimals (as many as
  // 84.0336 has) and the net price part.
  EXPECT_EQ(got, "100|1|4|shown");
  EXPECT_EQ(line.pret_cu_tva.toStdString(), "100");
  EXPECT_EQ(line.val_fara_tva.toStdString(), "252.10");
}

TEST_F(AddArticolTest, ALongNameTurnsTheCounterRed) {
  FX::FXColor color = 0;
  std::string count;
  onDialog<ORVAddArticol>([&](ORVAddArticol *d) {
    d->den->set(ORVString(std::string(100, 'a') + "ă"));
    // Runs the counter's own update and then the dialog's ID_NAME_COUNTER update, as the GUI's
    // update pass would, before its text and colour are read.
    d->nameCounter->handle(d->nameCounter, FXSEL(FX::SEL_UPDATE, 0), nullptr);
    d->handle(d->nameCounter, FXSEL(FX::SEL_UPDATE, ORVAddArticol::ID_NAME_COUNTER), nullptr);
    color = d->nameCounter->getTextColor();
    count = d->nameCounter->getText().text();
    cancel(d);
  });
  ORVModelProdus line;
  EXPECT_FALSE(runDialog(0, line));
  // 100 letters and ă count as 101 characters, though ă takes two bytes in UTF-8; at 101 the
  // counter is red.
  EXPECT_EQ(count, "101");
  EXPECT_EQ(color, FXRGB(255, 0, 0));
}

} // namespace
