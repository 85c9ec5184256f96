// The product-package nomenclature under Xvfb: a package's lines expanded by a number of
// packages, the lines frame renumbering and writing `prods` (checked with sqlite3), a
// write refused by the database shown and undone, and a pick in the dialog.
#include "core/ORVDecimal.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "invoices/ORVNomPachete.h"
#include "models/ORVModelProdus.h"
#include "tests/masterdata/NomSupport.h"

#include <algorithm>
#include <string>
#include <vector>

using orvtest::NomTest;

namespace {

// Four package lines. Each is one tab-separated line whose first field is its position. seed()
// joins them with newlines into `prods`. The seventh field is the quantity that expansion
// multiplies.
const char *const kFour = "1\tA\t\t\tUnu\tBUC\t2\t10\t20.00\t19%\t3.80\t\n"
                          "2\tB\t\t\tDoi\tBUC\t0.5\t4\t2.00\t19%\t0.38\t\n"
                          "3\tC\t\t\tTrei\tKG\t1\t1\t1.00\t19%\t0.19\t\n"
                          "4\tD\t\t\tPatru\tKG\t1\t2\t2.00\t19%\t0.38\t";

class NomPacheteTest : public NomTest {
protected:
  // kFour holds no quote, so it can be pasted straight into the SQL literal.
  void seed() { sql(std::string("INSERT INTO nom_pachete(id,den,prods) VALUES(1,'Birou','") + kFour + "')"); }
  // The list's item texts in display order. These are the same tab lines that are stored, so they
  // compare directly with the expected rows and with `prods`.
  static std::vector<std::string> rows(ns_ORVNomPachete::Produse& p) {
    std::vector<std::string> out;
    for(int i = 0; i < p.list->getNumItems(); ++i)
      out.push_back(p.list->getItemText(i).text());
    return out;
  }
};

// A count of "" or "0" leaves the quantities as stored (2 stays 2). 0.3333 x 2 shows as 0.667 at 3
// decimals. An empty quantity times 4 gives 4. Empty `prods` gives no lines.
TEST_F(NomPacheteTest, ExpansionMultipliesTheQuantities) {
  struct Case {
    const char *prods, *count;
    std::vector<std::string> qty;
  } cases[] = {
      {"1\tA\t\t\tUnu\tBUC\t2\t10\t20.00\t\t0.00\t\n2\tB\t\t\tDoi\tBUC\t0.5\t4\t2.00\t\t0.00\t", "3", {"6", "1.5"}},
      {"1\tA\t\t\tUnu\tBUC\t2\t10\t20.00\t\t0.00\t\n2\tB\t\t\tDoi\tBUC\t0.5\t4\t2.00\t\t0.00\t", "", {"2", "0.5"}},
      {"1\tA\t\t\tUnu\tBUC\t2\t10\t20.00\t\t0.00\t", "0", {"2"}},
      {"1\tA\t\t\tUnu\tBUC\t0.3333\t3\t1.00\t\t0.00\t", "2", {"0.667"}},
      {"1\tA\t\t\tUnu\tBUC\t\t3\t3.00\t\t0.00\t", "4", {"4"}},
      {"", "3", {}},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prods) + " x " + c.count);
    std::vector<ORVModelProdus> lines;
    ORVNomPachete::expand(c.prods, c.count, lines);
    std::vector<std::string> qty;
    for(const ORVModelProdus& l : lines)
      qty.push_back(ORVDecimal(l.qty).toString(3, true).toStdString());
    EXPECT_EQ(qty, c.qty);
  }
  // The value column scales with the count as well: 20.00 x 3 = 60.00 in val_fara_tva.
  std::vector<ORVModelProdus> lines;
  ORVNomPachete::expand("1\tA\t\t\tUnu\tBUC\t2\t10\t20.00\t19%\t3.80\t", "3", lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(ORVDecimal(lines[0].val_fara_tva).toString(2).toStdString(), "60.00");
}

// Deleting B renumbers C and D to 2 and 3 and rewrites `prods` at once. Moving D up swaps the two,
// renumbers by position, and the cursor follows D to index 1.
TEST_F(NomPacheteTest, DeletingAndMovingRenumbersTheListAndTheStoredLines) {
  seed();
  ns_ORVNomPachete::Produse produse(window.get());
  produse.create();
  ASSERT_TRUE(produse.load(1));
  ASSERT_EQ(produse.list->getNumItems(), 4);
  produse.list->setCurrentItem(1);
  produse.deleteCurrent(false);
  const std::vector<std::string> expected = {"1\tA\t\t\tUnu\tBUC\t2\t10\t20.00\t19%\t3.80\t",
                                             "2\tC\t\t\tTrei\tKG\t1\t1\t1.00\t19%\t0.19\t",
                                             "3\tD\t\t\tPatru\tKG\t1\t2\t2.00\t19%\t0.38\t"};
  EXPECT_EQ(rows(produse), expected);
  // Counts the newline separators: three lines give 2.
  EXPECT_EQ(sql("SELECT length(prods)-length(replace(prods,char(10),'')) FROM nom_pachete WHERE id=1"), "2");
  EXPECT_EQ(sql("SELECT prods FROM nom_pachete WHERE id=1"), expected[0] + "\n" + expected[1] + "\n" + expected[2]);

  produse.list->setCurrentItem(2);
  produse.move(-1);
  EXPECT_EQ(produse.list->getCurrentItem(), 1);
  EXPECT_EQ(sql("SELECT prods FROM nom_pachete WHERE id=1"),
            expected[0] +
                "\n2\tD\t\t\tPatru\tKG\t1\t2\t2.00\t19%\t0.38\t\n3\tC\t\t\tTrei\tKG\t1\t1\t1.00\t19%\t0.19\t");
}

// A refused delete shows an error box and puts back every line. text() then equals the stored
// kFour again.
TEST_F(NomPacheteTest, AChangeTheDatabaseRefusesIsShownAndUndone) {
  seed();
  ns_ORVNomPachete::Produse produse(window.get());
  produse.create();
  ASSERT_TRUE(produse.load(1));
  {
    ORVSQLRecordset rs(openDatabase("test"));
    rs.execf("PRAGMA query_only=1");
  }
  Boxes boxes;
  produse.list->setCurrentItem(0);
  produse.deleteCurrent(false);
  // The error box comes through the event loop, so events are pumped until one is recorded.
  runUntil([&] { return !boxes.seen().empty(); });
  {
    // Writes are allowed again before any assertion can end the test.
    ORVSQLRecordset rs(openDatabase("test"));
    rs.execf("PRAGMA query_only=0");
  }
  ASSERT_EQ(boxes.seen().size(), 1u) << boxes.all();
  EXPECT_EQ(boxes.seen()[0].title, "Eroare");
  EXPECT_EQ(produse.list->getNumItems(), 4);
  EXPECT_EQ(produse.text().toStdString(), kFour);
}

// The count 3 multiplies the package's lines: 2 becomes 6 and 0.5 becomes 1.5. Cancelling returns
// false and adds nothing to the vector.
TEST_F(NomPacheteTest, APickGivesThePackageLinesTimesTheCount) {
  seed();
  onDialog<ORVNomPachete>([](ORVNomPachete *d) {
    d->cantitate->setText("3");
    d->list->select(d->list->indexOfId(1));
    d->showDetails(1);
    d->useCurrent();
  });
  std::vector<ORVModelProdus> lines;
  ASSERT_TRUE(ORVNomPachete::pickProduse(lines));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(ORVDecimal(lines[0].qty).toString(3, true).toStdString(), "6");
  EXPECT_EQ(ORVDecimal(lines[1].qty).toString(3, true).toStdString(), "1.5");

  onDialog<ORVNomPachete>(
      [](ORVNomPachete *d) { d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr); });
  std::vector<ORVModelProdus> none;
  EXPECT_FALSE(ORVNomPachete::pickProduse(none));
  EXPECT_TRUE(none.empty());
}

} // namespace
