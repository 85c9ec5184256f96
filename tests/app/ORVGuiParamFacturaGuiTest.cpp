// Invoice parameter dialog: VAT rates with two decimals, the options and the flags that
// mirror them (changed only by a save), the enabled state of the "optimizare" boxes, the
// delivery-details choice that waits for a restart, and a price choice that survives one.
#include "app/ORVGuiParamFactura.h"
#include "db/ORVOptiuni.h"
#include "db/ORVSettings.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelParam.h"
#include "tests/app/AppDatabase.h"
#include "tests/app/ParamDialogTest.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVSpinner.h"
#include "widgets/ORVTextField.h"

namespace {

class ORVGuiParamFacturaGui : public orvtest::ParamDialogTest {
protected:
  // Runs the dialog with `step` applied to it, then accepted (or cancelled).
  static bool runWith(const std::function<void(ORVGuiParamFactura *)>& step, bool accept, bool *changed,
                      ORVModelParamFactura *out = nullptr) {
    onModal<ORVGuiParamFactura>([step, accept](ORVGuiParamFactura *d) {
      step(d);
      close(d, accept);
    });
    ORVModelParamFactura m;
    bool saved = ORVGuiParamFactura::run(m, changed);
    if(out) *out = m;
    return saved;
  }

  // Sets every flag to `value`.
  static void setFlags(bool value) {
    g_modificareTotaluri = g_normalizareZecimaleCantitate = g_optimizareZecimaleCantitate = value;
    g_normalizareZecimalePret = g_optimizareZecimalePret = g_benefInfoLivrare = value;
  }
};

} // namespace

TEST_F(ORVGuiParamFacturaGui, ShowsTheRowAndOptionsAndCancelChangesNoFlag) {
  orvtest::AppDatabase db;
  db.shell("UPDATE param_facturi SET cota_tva_1=19, cota_tva_2=9, cota_tva_3=5, cota_tva_4=0, serie='F', nr=0, "
           "termen=30, scadenta=2, track_plati=1; "
           "DELETE FROM optiuni WHERE ctx='FACTURI'; INSERT INTO optiuni (ctx, opt, val) VALUES "
           "('FACTURI','normalizare_zecimale_pret','1'), ('FACTURI','optimizare_zecimale_pret_unitar','1'),"
           "('FACTURI','optimizare_zecimale_cantitate','1'), ('FACTURI','opt_data_chitanta','1')");
  std::string options = db.shell("SELECT * FROM optiuni ORDER BY id");
  std::string row = db.shell("SELECT * FROM param_facturi");
  setFlags(true);
  bool changed = true;
  EXPECT_FALSE(runWith(
      [](ORVGuiParamFactura *d) {
        const char *want[] = {"19.00", "9.00", "5.00", "0.00"};
        for(int i = 0; i < 4; ++i)
          EXPECT_EQ(std::string(d->vat[i]->getText().text()), want[i]);
        EXPECT_EQ(focused(d), d->vat[0]);
        EXPECT_EQ(std::string(d->numar->getText().text()), "");
        EXPECT_EQ(d->termen->getValue(), 30);
        EXPECT_EQ(d->scadenta->getValue(), 2);
        EXPECT_TRUE(d->trackPlati->getCheck());
        EXPECT_EQ(d->dataChitanta->getCurrentItem(), 1);
        EXPECT_FALSE(d->normalizareCantitate->isChecked());
        EXPECT_TRUE(d->optimizareCantitate->isChecked());
        EXPECT_FALSE(d->optimizareCantitate->window()->isEnabled()) << "normalisation off: disabled, tick kept";
        EXPECT_TRUE(d->normalizarePret->isChecked());
        EXPECT_TRUE(d->optimizarePret->window()->isEnabled());
        // The key in use is absent: the older one is read once in its place.
        EXPECT_TRUE(d->optimizarePret->isChecked());
        EXPECT_FALSE(d->modificareTotaluri->getCheck());
        d->modificareTotaluri->setCheck(true);
        d->serie->setText("ALTA");
      },
      false, &changed));
  EXPECT_FALSE(changed);
  EXPECT_TRUE(g_modificareTotaluri && g_normalizareZecimaleCantitate && g_optimizareZecimaleCantitate &&
              g_normalizareZecimalePret && g_optimizareZecimalePret && g_benefInfoLivrare)
      << "cancelling changed a flag";
  EXPECT_EQ(db.shell("SELECT * FROM optiuni ORDER BY id"), options);
  EXPECT_EQ(db.shell("SELECT * FROM param_facturi"), row);
}

TEST_F(ORVGuiParamFacturaGui, ASaveSetsTheImmediateFlagsAndLeavesDeliveryDetailsForARestart) {
  orvtest::AppDatabase db;
  setFlags(false);
  bool changed = false;
  ORVModelParamFactura saved;
  ASSERT_TRUE(runWith(
      [](ORVGuiParamFactura *d) {
        d->normalizareCantitate->setChecked(true);
        d->optimizareCantitate->setChecked(true);
        // The user clears the price normalisation: its "optimizare" box is disabled, tick kept.
        toggle(d->normalizarePret);
        EXPECT_FALSE(d->normalizarePret->isChecked());
        EXPECT_FALSE(d->optimizarePret->window()->isEnabled());
        EXPECT_TRUE(d->optimizarePret->isChecked());
        d->modificareTotaluri->setCheck(true);
        d->benefInfoLivrare->setChecked(true);
        d->dataChitanta->setCurrentItem(1);
        d->autoChit->setCheck(true);
        d->serie->setText(" FCT ");
        d->numar->setText("1001");
        d->vat[0]->setText("21");
      },
      true, &changed, &saved));
  EXPECT_TRUE(changed);
  EXPECT_FALSE(g_benefInfoLivrare) << "takes effect after a restart";
  EXPECT_TRUE(g_modificareTotaluri);
  EXPECT_TRUE(g_normalizareZecimaleCantitate);
  EXPECT_TRUE(g_optimizareZecimaleCantitate);
  EXPECT_FALSE(g_normalizareZecimalePret);
  EXPECT_TRUE(g_optimizareZecimalePret);
  EXPECT_EQ(saved.serie, ORVString("FCT"));
  EXPECT_EQ(saved.nr, 1001);
  EXPECT_EQ(db.shell("SELECT serie, nr, cota_tva_1 FROM param_facturi WHERE id=1"), "FCT|1001|21");
  EXPECT_EQ(db.shell("SELECT opt || '=' || val FROM optiuni WHERE ctx='FACTURI' AND opt IN ('benef_info_livrare',"
                     "'opt_data_chitanta','modificare_totaluri','normalizare_zecimale_pret','optimizare_zecimale_pret')"
                     " ORDER BY opt"),
            "benef_info_livrare=1\nmodificare_totaluri=1\nnormalizare_zecimale_pret=0\nopt_data_chitanta=1\n"
            "optimizare_zecimale_pret=1");
  EXPECT_EQ(ORVSettings::read("ParamFactDlg", "auto_chit", ""), ORVString("true"));

  // Saving again without changes: the delivery details now match what is stored but not
  // the flag (still the start-up value), so a restart is still announced.
  EXPECT_TRUE(runWith([](ORVGuiParamFactura *) {}, true, &changed));
  EXPECT_TRUE(changed);
}

TEST_F(ORVGuiParamFacturaGui, APriceChoiceSurvivesARestart) {
  orvtest::AppDatabase db;
  // A database from before the rename holds only the older price keys.
  db.shell("DELETE FROM optiuni WHERE opt LIKE '%zecimale_pret%'; INSERT INTO optiuni (ctx, opt, val) VALUES "
           "('FACTURI','normalizare_zecimale_pret_unitar','1'), ('FACTURI','optimizare_zecimale_pret_unitar','0')");
  bool changed = false;
  ASSERT_TRUE(runWith(
      [](ORVGuiParamFactura *d) {
        EXPECT_TRUE(d->normalizarePret->isChecked());
        EXPECT_FALSE(d->optimizarePret->isChecked());
        d->optimizarePret->setChecked(true);
      },
      true, &changed));
  EXPECT_TRUE(g_optimizareZecimalePret);

  // Restart: the settings are loaded afresh from the database by start-up.
  db.reopen();
  g_normalizareZecimalePret = false;
  g_optimizareZecimalePret = false;
  loadApplicationSettings();
  EXPECT_TRUE(g_normalizareZecimalePret);
  EXPECT_TRUE(g_optimizareZecimalePret);
  EXPECT_TRUE(runWith([](ORVGuiParamFactura *d) { EXPECT_TRUE(d->optimizarePret->isChecked()); }, false, &changed) ==
              false);
}
