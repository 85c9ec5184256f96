// The four document parameter dialogs together: a save that fails because another process
// holds the database shows the dialog's error and reopens it with the typed values, the
// next save stores them (series trimmed); "Cel mai mic" finds the documents of a series
// whatever its case and quotes; a blank series shows its error; cancelling writes nothing.
#include "app/ORVGuiParamAviz.h"
#include "app/ORVGuiParamChitanta.h"
#include "app/ORVGuiParamFactura.h"
#include "app/ORVGuiParamProforma.h"
#include "db/ORVSettings.h"
#include "models/ORVModelParam.h"
#include "tests/app/AppDatabase.h"
#include "tests/app/ParamDialogTest.h"
#include "tests/models/ModelTestSupport.h"
#include "widgets/ORVSpinner.h"
#include "widgets/ORVTextField.h"

#include <memory>

namespace {

// Each case runs one of the four dialogs through the same checks. Only the tables, the settings
// section and the error texts differ.
struct Case {
  const char *name;
  std::function<bool()> run; // one run of the dialog with a fresh model
  const char *paramTable;    // the parameter table
  const char *docTable;      // the documents searched by "Cel mai mic"
  const char *section;       // the settings section of auto_data
  const char *saveError;     // the summary of a failed save
  const char *lowestError;   // the summary of a failed search
};

const Case kCases[] = {
    {"factura",
     [] {
       ORVModelParamFactura m;
       bool changed = true;
       // The invoice dialog also takes a changed flag; the other three take only the model.
       return ORVGuiParamFactura::run(m, &changed);
     },
     "param_facturi", "facturi", "ParamFactDlg", "Eroare salvare parametri factură:\n",
     "Eroare la indentificarea celui mai mic număr de factură posibil."},
    {"aviz",
     [] {
       ORVModelParamAviz m;
       return ORVGuiParamAviz::run(m);
     },
     "param_avize", "avize", "ParamAvizDlg", "Eroare salvare parametri aviz:\n",
     "Eroare la indentificarea celui mai mic număr de aviz posibil."},
    {"chitanta",
     [] {
       ORVModelParamChitanta m;
       return ORVGuiParamChitanta::run(m);
     },
     "param_chitante", "chitante", "ParamChitDlg", "Eroare salvare parametri chitanţă:\n",
     "Eroare la indentificarea celui mai mic număr de chitanţă posibil."},
    {"proforma",
     [] {
       ORVModelParamProforma m;
       return ORVGuiParamProforma::run(m);
     },
     "param_proforme", "proforme", "ParamProfDlg", "Eroare salvare parametri proformă:\n",
     "Eroare la indentificarea celui mai mic număr de proformă posibil."},
};

class ORVGuiParamDocumentGui : public orvtest::ParamDialogTest {};

} // namespace

TEST_F(ORVGuiParamDocumentGui, AFailedSaveReopensWithTheTypedValuesInEveryDialog) {
  for(const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    orvtest::AppDatabase db;
    // auto_data starts as "true", so the checkbox starts ticked and unticking it is a change that
    // can be seen.
    ORVSettings::write(c.section, "auto_data", "true");
    std::unique_ptr<orvtest::ExclusiveLock> lock;
    std::string errorText;
    int opened = 0;
    onModal<ORVGuiParamDocument>([&](ORVGuiParamDocument *dialog) {
      ++opened;
      EXPECT_TRUE(dialog->autoData->getCheck());
      dialog->serie->setText("  NOU ");
      dialog->numar->setText("77");
      dialog->valuta->setCheck(false);
      dialog->autoData->setCheck(false);
      // The lock is taken after the fields are typed, so the accept that follows fails to save
      // because another process holds the database.
      lock = std::make_unique<orvtest::ExclusiveLock>(db.path(), 1.5);
      EXPECT_TRUE(lock->locked());
      close(dialog, true);
      onModal<ns_ORVMessageBox::Dialog>([&](ns_ORVMessageBox::Dialog *box) {
        errorText = boxText(box);
        close(box, true);
        // The reopened dialog keeps the typed text untrimmed, including the blanks around "NOU".
        onModal<ORVGuiParamDocument>([&](ORVGuiParamDocument *again) {
          ++opened;
          EXPECT_EQ(std::string(again->serie->getText().text()), "  NOU ");
          EXPECT_EQ(std::string(again->numar->getText().text()), "77");
          EXPECT_FALSE(again->valuta->getCheck());
          EXPECT_FALSE(again->autoData->getCheck());
          // The lock is released before the second accept, so that save succeeds.
          lock->release();
          close(again, true);
        });
      });
    });
    // run() returns true because the second attempt saved.
    EXPECT_TRUE(c.run());
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(errorText.rfind(c.saveError, 0), 0u) << errorText;
    EXPECT_NE(errorText.find("locked"), std::string::npos) << errorText;
    // The brackets make the stored series visible: "  NOU " was saved trimmed to "NOU", and valuta
    // became 0.
    EXPECT_EQ(db.shell(std::string("SELECT '[' || serie || ']', nr, valuta FROM ") + c.paramTable + " WHERE id=1"),
              "[NOU]|77|0");
    EXPECT_EQ(ORVSettings::read(c.section, "auto_data", ""), ORVString("false"));
  }
}

TEST_F(ORVGuiParamDocumentGui, LowestNumberFindsTheSeriesWhateverItsCaseAndCancelWritesNothing) {
  for(const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    orvtest::AppDatabase db;
    // 'A''B' is the SQL escape for A'B. So A'B has the numbers 41 and 7, and AB, without the
    // quote, has 99.
    db.shell(std::string("INSERT INTO ") + c.docTable + " (serie, nr) VALUES ('A''B', 41), ('A''B', 7), ('AB', 99)");
    ORVSettings::write(c.section, "auto_data", "true");
    std::string before = db.shell(std::string("SELECT * FROM ") + c.paramTable);
    std::string blankText;
    bool focusOnSerie = false;
    onModal<ORVGuiParamDocument>([&](ORVGuiParamDocument *dialog) {
      dialog->serie->setText("a'b");
      dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, ORVGuiParamDocument::ID_LOWEST_NUMBER), nullptr);
      // "a'b" matches A'B whatever its case, and the lowest free number is 41 + 1 = 42. The 99 of
      // AB is ignored, so the quote counts in the match.
      EXPECT_EQ(std::string(dialog->numar->getText().text()), "42");
      dialog->serie->setText("   ");
      dialog->autoData->setCheck(false);
      // The nested handlers run when the second search below opens its error box; dialog is
      // captured by value for the focus check.
      onModal<ns_ORVMessageBox::Dialog>([&, dialog](ns_ORVMessageBox::Dialog *box) {
        blankText = boxText(box);
        // After the error, focus must be on the series field.
        focusOnSerie = focused(dialog) == dialog->serie;
        close(box, true);
        onModal<ORVGuiParamDocument>([&](ORVGuiParamDocument *again) {
          EXPECT_EQ(std::string(again->numar->getText().text()), "42") << "a failed search keeps the number";
          // The reopened dialog is cancelled, so run() returns false and nothing is written.
          close(again, false);
        });
      });
      dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, ORVGuiParamDocument::ID_LOWEST_NUMBER), nullptr);
    });
    EXPECT_FALSE(c.run());
    EXPECT_EQ(blankText, std::string(c.lowestError) + "\n\nNu este configurată nicio serie.");
    EXPECT_TRUE(focusOnSerie);
    // Comparing whole tables before and after shows that neither the search nor the cancel wrote
    // anything.
    EXPECT_EQ(db.shell(std::string("SELECT * FROM ") + c.paramTable), before);
    // Unticking auto_data has no effect when the dialog is cancelled.
    EXPECT_EQ(ORVSettings::read(c.section, "auto_data", ""), ORVString("true"));
  }
}

TEST_F(ORVGuiParamDocumentGui, ShowsAndStoresTheNumberAndZeroPrefix) {
  orvtest::AppDatabase db;
  struct Row {
    int storedNr, storedPrefix;
    const char *shownNr;
    bool ticked;
    int shownDigits;
    std::function<void(ORVGuiParamDocument *)> edit;
    const char *saved; // nr|zero_prefix
  };
  // A stored number of 0 or -3 shows an empty field. A stored prefix of 12 shows 9 digits and is
  // saved as 9. Unticking the prefix saves 0. Ticking it with no digits shows the spinner at 2 and
  // saves 2.
  const Row rows[] = {
      {0, 0, "", false, 2, nullptr, "0|0"},
      {-3, 0, "", false, 2, [](ORVGuiParamDocument *d) { d->numar->setText("5"); }, "5|0"},
      {12, 12, "12", true, 9, nullptr, "12|9"}, // clamped and saved clamped
      {12, 4, "12", true, 4,
       [](ORVGuiParamDocument *d) {
         d->zeroPrefix->setCheck(false);
         d->handle(d->zeroPrefix, FXSEL(FX::SEL_COMMAND, ORVGuiParamDocument::ID_ZERO_PREFIX), nullptr);
       },
       "12|0"},
      {1, 0, "1", false, 2,
       [](ORVGuiParamDocument *d) {
         d->zeroPrefix->setCheck(true);
         // The data pointer carries the new check state, 1 for ticked, as the checkbox itself
         // would send it.
         d->handle(d->zeroPrefix, FXSEL(FX::SEL_COMMAND, ORVGuiParamDocument::ID_ZERO_PREFIX), (void *)1);
         EXPECT_TRUE(d->zeroDigits->spinner->shown());
         EXPECT_EQ(d->zeroDigits->getValue(), 2);
       },
       "1|2"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.saved);
    // The UPDATE has no WHERE clause, so every row of param_avize is set.
    db.shell("UPDATE param_avize SET nr=" + std::to_string(r.storedNr) +
             ", zero_prefix=" + std::to_string(r.storedPrefix));
    onModal<ORVGuiParamDocument>([&](ORVGuiParamDocument *d) {
      EXPECT_EQ(std::string(d->numar->getText().text()), r.shownNr);
      EXPECT_EQ(bool(d->zeroPrefix->getCheck()), r.ticked);
      EXPECT_EQ(bool(d->zeroDigits->spinner->shown()), r.ticked);
      EXPECT_EQ(d->zeroDigits->getValue(), r.shownDigits);
      std::string label = d->zeroPrefix->getText().text();
      // When ticked, the label ends with "până la " because the digit spinner follows it.
      EXPECT_EQ(label, r.ticked ? "Prefixează numărul avizului cu zero-uri până la "
                                : "Prefixează numărul avizului cu zero-uri");
      if(r.edit) r.edit(d);
      close(d, true);
    });
    ORVModelParamAviz m;
    ASSERT_TRUE(ORVGuiParamAviz::run(m));
    EXPECT_EQ(db.shell("SELECT nr || '|' || zero_prefix FROM param_avize"), r.saved);
  }
}
