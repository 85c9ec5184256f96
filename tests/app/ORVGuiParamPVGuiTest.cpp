// Warranty-report parameter dialog: what a fresh database shows, the counters and settings
// saved together (unchanged settings not rewritten), the lowest free number in the series
// in use, the digit spinner following its check box, and a save that fails as a whole.
#include "app/ORVGuiParamPV.h"
#include "models/ORVModelPvc.h"
#include "models/ORVModelSecventa.h"
#include "tests/app/AppDatabase.h"
#include "tests/app/ParamDialogTest.h"
#include "tests/models/ModelTestSupport.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVSpinner.h"
#include "widgets/ORVTextField.h"

#include <memory>

namespace {

class ORVGuiParamPVGui : public orvtest::ParamDialogTest {};

} // namespace

TEST_F(ORVGuiParamPVGui, AFreshDatabaseShowsTheDefaultsAndAcceptingStoresThem) {
  orvtest::AppDatabase db;
  // onModal queues this check to run once ORVGuiParamPV::run shows the dialog; run then blocks
  // until close(d, true) accepts it. On a fresh database both counters show 1 and the digit count
  // 4.
  onModal<ORVGuiParamPV>([](ORVGuiParamPV *d) {
    EXPECT_EQ(d->numarPvc->getValue(), 1);
    EXPECT_EQ(d->numarPvi->getValue(), 1);
    EXPECT_FALSE(d->nrHasPad->isChecked());
    EXPECT_EQ(d->nrPadding->getValue(), 4);
    // The padding box starts unchecked, so the digit spinner is disabled although it still holds
    // 4.
    EXPECT_FALSE(d->nrPadding->spinner->isEnabled());
    EXPECT_TRUE(d->autoData->getCheck());
    EXPECT_EQ(std::string(d->reprezNume->getText().text()), "");
    d->numarPvi->setValue(7);
    close(d, true);
  });
  ORVGuiParamPV::run();
  // Accepting writes both counters, the untouched pvc counter at its default 1 as well, giving
  // "pvc:1\npvi:7".
  EXPECT_EQ(db.shell("SELECT tipdoc || ':' || contor FROM secvente ORDER BY tipdoc"), "pvc:1\npvi:7");
  // The first save stores all seven settings, empty texts included.
  EXPECT_EQ(db.shell("SELECT opt || '=' || val FROM setari WHERE ctx='pv' ORDER BY opt"),
            "auto_data=1\nnr_has_pad=0\nnr_padding=4\nreprez_email=\nreprez_nume=\nreprez_telefon=\nreprez_website=");

  // Unchanged settings are not written again; a changed one is, and the digits follow the box.
  const char *kKept = "SELECT group_concat(opt || '@' || rowid) FROM setari WHERE opt NOT IN ('reprez_nume', "
                      "'nr_padding')";
  // Each kept setting is recorded with its rowid, so a row deleted and inserted again would change
  // the string even with the same value.
  std::string kept = db.shell(kKept);
  onModal<ORVGuiParamPV>([](ORVGuiParamPV *d) {
    EXPECT_EQ(d->numarPvi->getValue(), 7);
    toggle(d->nrHasPad);
    EXPECT_TRUE(d->nrPadding->spinner->isEnabled());
    // Two toggles leave padding off again, so 6 below is saved while the spinner is disabled.
    toggle(d->nrHasPad);
    EXPECT_FALSE(d->nrPadding->spinner->isEnabled());
    d->nrPadding->setValue(6);
    d->reprezNume->setText("Ana Pop");
    close(d, true);
  });
  ORVGuiParamPV::run();
  EXPECT_EQ(db.shell(kKept), kept) << "an unchanged setting was written again";
  EXPECT_EQ(db.shell("SELECT val FROM setari WHERE opt='nr_padding'"), "6");
  EXPECT_EQ(db.shell("SELECT val FROM setari WHERE opt='reprez_nume'"), "Ana Pop");
}

TEST_F(ORVGuiParamPVGui, LowestNumberSearchesTheSeriesInUse) {
  orvtest::AppDatabase db;
  // Creates the tables the sequence model needs before the three reports below are saved.
  ORVModelSecventa::createMissingTables();
  for(const char *date : {"2025-03-01", "2025-03-02", "2025-03-03"}) {
    ORVModelPvc r;
    r.serie = "PV";
    r.data = date;
    r.save();
  }
  // The counter was set back by hand: the button proposes the number after the last used.
  db.shell("UPDATE secvente SET contor=2 WHERE tipdoc='pvc'");
  // A padding value that is no number; the dialog must still open.
  db.shell("INSERT INTO setari VALUES ('pv','nr_padding','abc')");
  onModal<ORVGuiParamPV>([](ORVGuiParamPV *d) {
    EXPECT_EQ(d->numarPvc->getValue(), 2);
    EXPECT_EQ(d->nrPadding->getValue(), 2) << "a text that is no number shows clamped";
    // Sends the click straight to the button. The pvc button proposes 4, one past the highest used
    // number 3 in series PV, and the pvi button proposes 1 because no such report exists.
    d->lowestPvc->button()->handle(d->lowestPvc->button(), FXSEL(FX::SEL_COMMAND, ORVButtonPrivate::ID_CLICK), nullptr);
    EXPECT_EQ(d->numarPvc->getValue(), 4);
    d->lowestPvi->button()->handle(d->lowestPvi->button(), FXSEL(FX::SEL_COMMAND, ORVButtonPrivate::ID_CLICK), nullptr);
    EXPECT_EQ(d->numarPvi->getValue(), 1);
    close(d, true);
  });
  ORVGuiParamPV::run();
  EXPECT_EQ(db.shell("SELECT contor FROM secvente WHERE tipdoc='pvc'"), "4");
  ORVModelPvc next;
  next.serie = "PV";
  next.data = "2025-04-01";
  // The counter holds the next number to hand out, so this report gets 4 and no duplicate with the
  // three above.
  EXPECT_NO_THROW(next.save());
  EXPECT_EQ(db.shell("SELECT MAX(nr) FROM pvc"), "4");
}

TEST_F(ORVGuiParamPVGui, AFailedSaveWritesNeitherCounterNorSetting) {
  orvtest::AppDatabase db;
  ORVModelSecventa::createMissingTables();
  std::unique_ptr<orvtest::ExclusiveLock> lock;
  std::string errorText;
  onModal<ORVGuiParamPV>([&](ORVGuiParamPV *d) {
    d->numarPvc->setValue(50);
    d->numarPvi->setValue(60);
    d->reprezEmail->setText("x@example.ro");
    // Taken inside the callback, after the dialog has loaded its values, so only the save on
    // accept meets the locked file.
    lock = std::make_unique<orvtest::ExclusiveLock>(db.path(), 1.0);
    close(d, true);
    // Registered from inside the first callback so it catches the error box shown while the save
    // fails.
    onModal<ns_ORVMessageBox::Dialog>([&](ns_ORVMessageBox::Dialog *box) {
      errorText = boxText(box);
      close(box, true);
    });
  });
  ORVGuiParamPV::run();
  // Released after run so the queries below can read the file.
  lock.reset();
  EXPECT_EQ(errorText.rfind("Nu s-au putut salva setările.\n\n", 0), 0u) << errorText;
  // Both tables were empty before, so zero rows in each shows that neither the counters nor the
  // settings were written.
  EXPECT_EQ(db.shell("SELECT COUNT(*) FROM secvente"), "0");
  EXPECT_EQ(db.shell("SELECT COUNT(*) FROM setari"), "0");
}
