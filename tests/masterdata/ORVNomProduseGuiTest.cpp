// The product and percentage nomenclatures: products are searched by name only and a new
// one goes last until the next filtering; percentages show their signed value as stored
// (a NULL type as "-", a NULL value as an empty column) and a new one is a discount; pick
// mode hands the id over, and each dialog class keeps its own size and column widths.
#include "db/ORVSettings.h"
#include "masterdata/ORVNomProcente.h"
#include "masterdata/ORVNomProduse.h"
#include "tests/masterdata/NomSupport.h"
#include "widgets/ORVButton.h"

namespace {

using orvtest::NomTest;

class NomProduse : public NomTest {
protected:
  void SetUp() override {
    NomTest::SetUp();
    if(IsSkipped()) return;
    sql("INSERT INTO cache_produse (id, sku, cpv, nc, den) VALUES (1, 'MAS01', '30213100', '8471', 'Laptop'), "
        "(2, 'CAB7', NULL, NULL, 'Cablu de rețea');"
        "INSERT INTO cache_procente (id, den, val, tip) VALUES (1, 'Penalizare', 0.1, 1), "
        "(2, 'Discount fidelitate', 5, -1), (3, 'Fără tip', 2, NULL), (4, 'Gol', NULL, 1);");
  }
};

} // namespace

TEST_F(NomProduse, ProductsAreSearchedByNameOnly) {
  ORVNomProduse nom(window.get(), nullptr);
  nom.create();
  EXPECT_EQ(listed(nom, 3), (std::vector<std::string>{"Cablu de rețea", "Laptop"}));
  struct Row {
    const char *typed;
    std::vector<std::string> names;
  };
  const Row rows[] = {
      {"retea", {"Cablu de rețea"}},
      {"MAS01", {}}, // a code finds nothing
      {"8471", {}},
      {"lap", {"Laptop"}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    search(nom, r.typed);
    EXPECT_EQ(listed(nom, 3), r.names);
  }
  onDialog<ORVNomProduseEdit>([](ORVNomProduseEdit *d) {
    d->sku->setText(" AB1 ");
    d->den->setText("Adaptor");
    d->accept();
  });
  nom.addItem();
  EXPECT_EQ(sql("SELECT sku, quote(cpv), den FROM cache_produse WHERE id = 3"), "AB1|NULL|Adaptor");
  EXPECT_EQ(listed(nom, 3), (std::vector<std::string>{"Laptop", "Adaptor"}));
  search(nom, "");
  EXPECT_EQ(listed(nom, 3), (std::vector<std::string>{"Adaptor", "Cablu de rețea", "Laptop"}));
}

TEST_F(NomProduse, PercentagesShowTheirSignedValueAndANewOneIsADiscount) {
  ORVNomProcente nom(window.get(), nullptr);
  nom.create();
  std::vector<std::string> shown;
  for(int i = 0; i < nom.list->count(); ++i)
    shown.push_back(std::string(nom.list->item(i).columns[0].text()) + "=" + nom.list->item(i).columns[1].text());
  EXPECT_EQ(shown, (std::vector<std::string>{"Discount fidelitate=-5", "Fără tip=-2", "Gol=", "Penalizare=+0.1"}));

  onDialog<ORVNomProcenteEdit>([](ORVNomProcenteEdit *d) {
    EXPECT_EQ(std::string(d->tip->getText().text()), "Negativ (discount)");
    d->den->setText("Nou");
    d->val->setText("");
    orvtest::GuiTest::type(d->val, "x7.5"); // letters are refused
    d->accept();
  });
  nom.addItem();
  EXPECT_EQ(sql("SELECT den, val, tip FROM cache_procente WHERE id = 5"), "Nou|7.5|-1");
}

TEST_F(NomProduse, PickModeHandsTheIdOverAndEachClassKeepsItsOwnSize) {
  int32_t picked = 0;
  onDialog<ORVNomProduse>([](ORVNomProduse *d) {
    d->resize(700, 450);
    d->list->select(1); // Laptop
    d->useCurrent();
  });
  EXPECT_EQ(ORVNomProduse::run(window.get(), &picked), 1u);
  EXPECT_EQ(picked, 1);

  int32_t untouched = 77;
  onDialog<ORVNomProcente>([](ORVNomProcente *d) {
    d->resize(640, 420);
    d->cancel();
  });
  EXPECT_EQ(ORVNomProcente::run(window.get(), &untouched), 0u);
  EXPECT_EQ(untouched, 77);

  FX::FXRegistry& reg = app()->reg();
  EXPECT_EQ(reg.readIntEntry("ORVNomProduse", "w", 0), 700);
  EXPECT_EQ(reg.readIntEntry("ORVNomProcente", "w", 0), 640);
  EXPECT_FALSE(ORVSettings::read("ORVNomProduse", "SzMainList", "").length() == 0);
  EXPECT_FALSE(ORVSettings::read("ORVNomProcente", "SzMainList", "").length() == 0);

  // In management mode a double click or Return picks nothing.
  ORVNomProduse nom(window.get(), nullptr);
  nom.create();
  EXPECT_EQ(nom.useButton, nullptr);
  nom.useCurrent();
  EXPECT_FALSE(nom.shown());
}
