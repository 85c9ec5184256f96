// The observations nomenclature: the pane follows the current observation, a pick returns
// the pane's text with the use mode, and "use_mode" is read and written in pick mode only
// (a stored value other than 0 or 1 counts as 0).
#include "db/ORVSettings.h"
#include "masterdata/ORVNomObservatii.h"
#include "tests/masterdata/NomSupport.h"
#include "widgets/ORVComboBox.h"

namespace {

using orvtest::NomTest;

class NomObservatii : public NomTest {
protected:
  void SetUp() override {
    NomTest::SetUp();
    if(IsSkipped()) return;
    sql("INSERT INTO nom_observatii (id, etic, obs) VALUES (1, 'Livrare', 'Livrare în 3 zile.'), "
        "(2, 'Garanție', 'Garanție 24 de luni.\nService autorizat.'), (3, 'Gol', NULL);");
    ORVSettings::remove(ORVNomObservatii::kSection, ORVNomObservatii::kUseModeKey);
  }
};

} // namespace

TEST_F(NomObservatii, ThePaneShowsTheCurrentText) {
  ORVNomObservatii nom(window.get(), nullptr);
  nom.create();
  EXPECT_EQ(nom.useModeCombo, nullptr);
  EXPECT_EQ(listed(nom), (std::vector<std::string>{"Garanție", "Gol", "Livrare"}));
  EXPECT_EQ(std::string(nom.textPane->getText().text()), "Garanție 24 de luni.\nService autorizat.");
  nom.list->select(2);
  EXPECT_EQ(std::string(nom.textPane->getText().text()), "Livrare în 3 zile.");
  search(nom, "xyz");
  EXPECT_EQ(std::string(nom.textPane->getText().text()), "");
  search(nom, "gar");
  onDialog<ORVNomObservatiiEdit>([](ORVNomObservatiiEdit *d) {
    d->obs->setText("  Garanție 36 de luni.  ");
    d->accept();
  });
  nom.modifyItem();
  EXPECT_EQ(sql("SELECT obs FROM nom_observatii WHERE id = 2"), "Garanție 36 de luni.");
  EXPECT_EQ(std::string(nom.textPane->getText().text()), "Garanție 36 de luni.");
}

TEST_F(NomObservatii, APickReturnsTextAndModeAndKeepsTheModeInPickModeOnly) {
  struct Row {
    const char *stored; // "use_mode" before the run; null: not set
    int shown;          // the combo's item when the dialog opens
    int chosen;         // the item the user leaves current
  };
  const Row rows[] = {{nullptr, 0, 1}, {"1", 1, 1}, {"7", 0, 0}, {"0", 0, 1}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.stored ? r.stored : "unset");
    if(r.stored) ORVSettings::write(ORVNomObservatii::kSection, ORVNomObservatii::kUseModeKey, r.stored);
    ORVNomObservatii::Selection selection;
    int shown = -1;
    onDialog<ORVNomObservatii>([&shown, r](ORVNomObservatii *d) {
      shown = d->useModeCombo->getCurrentItem();
      d->useModeCombo->setCurrentItem(r.chosen);
      d->list->select(2); // Livrare
      d->useCurrent();
    });
    EXPECT_EQ(ORVNomObservatii::run(window.get(), &selection), 1u);
    EXPECT_EQ(shown, r.shown);
    EXPECT_EQ(std::string(selection.text.text()), "Livrare în 3 zile.");
    EXPECT_EQ(selection.useMode, r.chosen);
    EXPECT_EQ(ORVSettings::read(ORVNomObservatii::kSection, ORVNomObservatii::kUseModeKey, "").toInt(), r.chosen);
  }
  // Management mode neither reads nor writes the choice.
  ORVSettings::write(ORVNomObservatii::kSection, ORVNomObservatii::kUseModeKey, "1");
  onDialog<ORVNomObservatii>([](ORVNomObservatii *d) { d->cancel(); });
  EXPECT_EQ(ORVNomObservatii::run(window.get(), nullptr), 0u);
  EXPECT_EQ(std::string(ORVSettings::read(ORVNomObservatii::kSection, ORVNomObservatii::kUseModeKey, "").text()), "1");
}
