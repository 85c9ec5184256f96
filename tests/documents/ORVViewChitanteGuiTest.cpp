// Receipt view: the list, its count and RON total for each currency setting and the
// cancelled filter; deleting an invoice's receipt, which resets the payment that the
// receipt recorded on the invoice (and only that); numbering from the parameters with a
// used number refused; a COMMIT that fails under another process's read lock; a foreign
// receipt that may not be modified while currency receipts are off. Checked in the sqlite3 shell.
#include "documents/ORVViewChitante.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVDatabase.h"
#include "tests/documents/DocumentViewFixture.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVTextField.h"

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

using orvtest::GuiTest;

namespace {

// This fixture builds its own database, window and view. Each case in a loop unlinks the file
// first, then deletes the window and closes the database at its end.
class ViewChitanteTest : public GuiTest {
protected:
  orvtest::TempDir dir;
  // The same file is opened by the view's database and by the sqlite3 shell.
  std::string path = dir.file("orvanta.db");
  ORVDatabase db;
  FX::FXMainWindow *window = nullptr;
  ORVViewChitante *view = nullptr;
  std::vector<std::string> boxes;

  // The order matters here. The database is opened and published in g_database, and its tables are
  // created before the seed runs in the shell. The currency flag is set before the view is
  // constructed.
  void open(bool valuta, const char *seed) {
    db.open(path.c_str());
    g_database = &db;
    db.createTables();
    sh(seed);
    g_valutaChitante = valuta ? 1 : 0;
    window = new FX::FXMainWindow(app(), "chitante", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1100, 700);
    view = new ORVViewChitante(window);
    view->perioada->reset(); // every date of the seed, whatever today is
    window->create();
    window->show();
  }
  // The window is null when a case loop has already deleted it, and deleting a null pointer does
  // nothing. The globals are reset so the next test starts with currency receipts and payment
  // tracking off.
  void TearDown() override {
    delete window;
    g_valutaChitante = 0;
    g_trackPlati = 0;
    g_database = nullptr;
  }
  // A non-zero exit adds a failure, but the output is still returned. Trailing newlines are
  // stripped, so single-line results compare directly.
  std::string sh(const std::string& sql) {
    orvtest::CommandResult r = orvtest::run({"sqlite3", path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    while(!r.out.empty() && r.out.back() == '\n')
      r.out.pop_back();
    return r.out;
  }
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    for(int i = 0; i < view->list->getNumItems(); ++i)
      out.push_back(view->list->getItemText(i).text());
    return out;
  }
};

// There is no trailing semicolon, so the screenshot test adds one before its UPDATE. The active
// RON total is 100 + 49.75 + 2.50 = 152.25.
const char kSeed[] =
    "INSERT INTO chitante (id, anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, benef_den, val) "
    "VALUES (1, 0, 'CH', 1, '2026-03-01', 'RON', 1, 1.0, 'Alfa SRL', 100),"
    "(2, 0, 'CH', 2, '2026-03-02', 'EUR', 1, 4.975, 'Beta SA', 10),"
    "(3, 0, 'CH', 3, '2026-03-03', 'HUF', 100, 1.25, 'Gama', 200),"
    "(4, 1, 'CH', 4, '2026-03-04', 'RON', 1, 1.0, 'Delta', 7.5)";

// The empty case seeds with SELECT 1, a statement that inserts nothing.
TEST_F(ViewChitanteTest, ListRowsCountAndTotal) {
  if(IsSkipped()) return;
  struct Case {
    const char *name;
    bool valuta;
    bool cancelled;
    const char *seed;
    std::vector<std::string> rows;
    const char *count;
    const char *total;
  } cases[] = {
      {"currency on",
       true,
       false,
       kSeed,
       {"CH-1\t01-03-2026\tAlfa SRL\tRON\t100.00", "CH-2\t02-03-2026\tBeta SA\tEUR\t10.00",
        "CH-3\t03-03-2026\tGama\tHUF\t200.00"},
       "3",
       "152.25 RON"},
      {"currency off",
       false,
       false,
       kSeed,
       {"CH-1\t01-03-2026\tAlfa SRL\t100.00", "CH-2\t02-03-2026\tBeta SA\t10.00", "CH-3\t03-03-2026\tGama\t200.00"},
       "3",
       "152.25"},
      {"cancelled", true, true, kSeed, {"CH-4\t04-03-2026\tDelta\tRON\t7.50"}, "1", "7.50 RON"},
      {"empty", true, false, "SELECT 1", {}, "0", "0.00 RON"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(path.c_str());
    // Opening after the unlink gives each case a fresh database file.
    open(c.valuta, c.seed);
    view->anulate->setCheck(c.cancelled);
    view->reload(nullptr, 0, nullptr);
    EXPECT_EQ(rows(), c.rows);
    EXPECT_STREQ(view->count->getText().text(), c.count);
    EXPECT_STREQ(view->total->getText().text(), c.total);
    // The recount after an action gives the same total as the list load.
    view->selectionTotal();
    EXPECT_STREQ(view->total->getText().text(), c.total);
    // The window is nulled so TearDown does not delete it again. The database is closed before the
    // next case unlinks its file.
    delete window;
    window = nullptr;
    db.close();
  }
}

// Receipt 1 records a payment on invoice 9. With tracking on and an automatic payment, the delete
// clears the payment and sets achitat_auto to -1. With a manual payment, only the link is cleared
// and the question adds a reminder. Without tracking, only the link is cleared. With no invoice
// row, the query returns an empty string.
TEST_F(ViewChitanteTest, DeletingAnInvoicesReceiptResetsItsPayment) {
  if(IsSkipped()) return;
  const char reminder[] = "\n\nReţineţi: Plata aferentă facturii a fost modificată manual, va trebui să\no "
                          "actualizaţi manual dacă este cazul, după ce ştergeţi chitanţa.";
  struct Case {
    const char *name;
    int track;
    int achitatAuto;
    bool invoiceGone;
    const char *invoice; // id_chitanta|achitat_auto|achitat_val|achitat_data|achitat_obs afterwards
    bool withReminder;
  } cases[] = {
      {"tracking, automatic", 1, 1, false, "0|-1|0||", false},
      {"tracking, by hand", 1, 0, false, "0|0|50|2026-03-01|cash", true},
      {"no tracking", 0, 1, false, "0|1|50|2026-03-01|cash", false},
      {"invoice gone", 1, 1, true, "", false},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(path.c_str());
    std::string seed = "INSERT INTO chitante (id, anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, "
                       "benef_den, val, id_factura) "
                       "VALUES (1, 0, 'CH', 1, '2026-03-01', 'RON', 1, 1.0, 'Alfa SRL', 50, 9);";
    // Invoice 9 points back to receipt 1 through id_chitanta, matching the receipt's id_factura of
    // 9.
    if(!c.invoiceGone)
      seed += "INSERT INTO facturi (id, id_chitanta, achitat_auto, achitat_val, achitat_data, achitat_obs) VALUES "
              "(9, 1, " +
              std::to_string(c.achitatAuto) + ", 50.0, '2026-03-01', 'cash');";
    open(false, seed.c_str());
    // Tracking is set after the view is built and before the reload and the delete.
    g_trackPlati = c.track;
    view->reload(nullptr, 0, nullptr);
    // On failure this prints the list size, the stored links and the model's error text.
    ASSERT_EQ(view->model.id, 1) << view->list->getNumItems() << " " << sh("SELECT id, id_factura FROM chitante") << " "
                                 << view->model.errorText.text();
    boxes.clear();
    answerBox(true, boxes);
    // Called directly, the delete returns 1 after the confirmation is answered yes.
    EXPECT_EQ(view->deleteChitanta(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    std::string question = "Sterge chitanta|Doriţi să ştergeţi chitanţa cu seria \"CH\" şi numărul \"1\"?\nATENŢIE: "
                           "Chitanţele şterse se pierd definitiv, nu se mai pot recupera.";
    // The reminder appears only when tracking is on and the payment was entered by hand.
    if(c.withReminder) question += reminder;
    EXPECT_EQ(boxes[0], question);
    EXPECT_EQ(sh("SELECT COUNT(*) FROM chitante"), "0");
    EXPECT_EQ(sh("SELECT id_chitanta, achitat_auto, achitat_val, achitat_data, achitat_obs FROM facturi"), c.invoice);
    // The only receipt is gone, so the list is empty.
    EXPECT_EQ(view->list->getNumItems(), 0);
    delete window;
    window = nullptr;
    db.close();
  }
}

// The receipt view in a window over a seeded database.
class ChitanteActionsTest : public orvtest::DocumentViewTest {
protected:
  ORVViewChitante *view = nullptr;

  // The currency flag is set before the view is constructed, and the reload runs after the layout
  // is restored.
  void build(const std::string& seed, bool valuta = false) {
    openDatabase(seed);
    g_valutaChitante = valuta ? 1 : 0;
    view = new ORVViewChitante(makeWindow());
    view->perioada->reset();
    showWindow();
    view->restoreLayout();
    view->reload(nullptr, 0, nullptr);
  }
  FX::FXWindow *pane() { return view->editorPane; }
  // The value is set silently, and then its command handler is called by hand, so whatever the
  // editor derives from the value is computed as if it were typed.
  void fill(const char *payer, const char *value) {
    view->editor.platitorDen->setText(payer, false);
    view->editor.valoare->setSilent(value);
    view->editor.onCmdValoare(nullptr, 0, nullptr);
  }
};

// Receipt number 4 is the used number in the refusal test. Number 5 is still free for the tests
// that set the parameter to 5.
const char kReceipt[] = "INSERT INTO chitante (id, anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, "
                        "benef_den, val) VALUES (1, 0, 'CH', 4, '2026-03-01', 'RON', 1, 1.0, 'Alfa SRL', 100);";

TEST_F(ChitanteActionsTest, ANewReceiptTakesTheParameterNumberAndRaisesIt) {
  if(IsSkipped()) return;
  build(std::string(kReceipt) + "UPDATE param_chitante SET serie='CH', nr=5 WHERE id=1;");
  ASSERT_TRUE(press(pane(), "Creează chitanță nouă"));
  ASSERT_TRUE(view->editing);
  EXPECT_EQ(view->editor.getMode(), ORVGuiChitanta::ModeNew);
  // The form shows the parameter's number before anything is saved.
  EXPECT_STREQ(view->editor.nr->getText().text(), "5");
  fill("Beta SA", "12.50");
  ASSERT_TRUE(press(pane(), "Salvează"));
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  EXPECT_FALSE(view->editing);
  EXPECT_EQ(view->editor.getMode(), ORVGuiChitanta::ModeView);
  // sqlite3 prints the stored 12.50 as 12.5.
  EXPECT_EQ(sh("SELECT serie, nr, benef_den, val FROM chitante WHERE id <> 1"), "CH|5|Beta SA|12.5");
  EXPECT_EQ(sh("SELECT serie, nr FROM param_chitante WHERE id=1"), "CH|6");
  // The new row is the list's last and current one, and the total counts it.
  const std::vector<std::string> r = rows(view->list);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[1].substr(0, 5), "CH-5\t") << r[1];
  EXPECT_EQ(view->list->getCurrentItem(), 1);
  // 100 + 12.50 = 112.50, with no " RON" suffix because currency receipts are off.
  EXPECT_STREQ(view->total->getText().text(), "112.50");
  EXPECT_EQ(view->model.nr, 5);
}

TEST_F(ChitanteActionsTest, AUsedNumberIsRefusedBeforeEditingUntilTheParametersHoldAFreeOne) {
  if(IsSkipped()) return;
  const char question[] = "Eroare configurare|Deja există o chitanţă cu seria 'CH' şi numărul '4'.\nDoriţi să "
                          "configuraţi acum?";
  struct Case {
    const char *name;
    bool configure;  // "&Da" to the question
    bool dialogSave; // the parameter dialog saves a free number
    int mode;
    const char *nr; // in the form
  } cases[] = {
      {"declined", false, false, ORVGuiChitanta::ModeView, "4"},
      {"dialog cancelled", true, false, ORVGuiChitanta::ModeView, "4"},
      {"free number saved", true, true, ORVGuiChitanta::ModeNew, "9"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(std::string(kReceipt) + "UPDATE param_chitante SET serie='CH', nr=4 WHERE id=1;");
    boxes.clear();
    shell.paramRuns = 0;
    // In the saved case the parameter dialog callback writes number 9 and reports a save.
    // Otherwise it is an empty function.
    shell.onParam = c.dialogSave ? std::function<bool()>([this] {
      sh("UPDATE param_chitante SET nr=9 WHERE id=1");
      return true;
    })
                                 : std::function<bool()>();
    answerBoxes({c.configure});
    // The press is not asserted, because its result varies by case. The boxes and mode checked
    // below tell the outcome.
    press(pane(), "Creează chitanță nouă");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], question);
    EXPECT_EQ(shell.paramRuns, c.configure ? 1 : 0);
    EXPECT_EQ(view->editor.getMode(), c.mode);
    EXPECT_EQ(view->editing, c.mode != ORVGuiChitanta::ModeView);
    // After a refusal, the shown receipt's number 4 stays in the form. After the dialog saves, the
    // new receipt takes 9.
    EXPECT_STREQ(view->editor.nr->getText().text(), c.nr);
    // No case inserts a row, since even the accepted one only opens the editor.
    EXPECT_EQ(sh("SELECT COUNT(*) FROM chitante"), "1");
    // A refusal leaves the receipt shown in the model: nothing half-made is printed.
    EXPECT_EQ(view->model.id, c.mode == ORVGuiChitanta::ModeView ? 1 : 0);
  }
}

TEST_F(ChitanteActionsTest, ACommitThatFailsLeavesTheDatabaseAndTheEditAsTheyWere) {
  if(IsSkipped()) return;
  struct Case {
    const char *name;
    const char *start;         // the editor button pressed before the lock, or null
    const char *action;        // the one pressed under the lock
    std::vector<bool> answers; // to the boxes it opens
    const char *error;         // the start of the last box
    int mode;                  // the editor's mode afterwards
    int rows;                  // in the list afterwards
  } cases[] = {
      {"save",
       "Creează chitanță nouă",
       "Salvează",
       {true},
       "Eroare|Eroare salvare chitanţă:\n",
       ORVGuiChitanta::ModeNew,
       1},
      {"cancel",
       nullptr,
       "Marchează chitanța curentă ca fiind anulată",
       {true, true},
       "Eroare|Eroare la anularea chitanţei:",
       ORVGuiChitanta::ModeView,
       1},
      {"delete",
       nullptr,
       "Şterge chitanța din baza de date",
       {true, true},
       "Eroare|Eroare la ştergerea chitanţei:",
       ORVGuiChitanta::ModeView,
       1},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(std::string(kReceipt) + "UPDATE param_chitante SET serie='CH', nr=5 WHERE id=1;");
    boxes.clear();
    if(c.start) {
      ASSERT_TRUE(press(pane(), c.start));
      // The payer and the value make the new receipt complete enough for the save attempted under
      // the lock.
      fill("Beta SA", "3");
    }
    const std::string before = dump();
    {
      // The lock is released at the block's closing brace, before the retry.
      orvtest::ReadLock lock(path);
      answerBoxes(c.answers);
      ASSERT_TRUE(press(pane(), c.action));
    }
    // Save opens only the error box. Cancel and delete first ask for confirmation, then show the
    // error.
    ASSERT_EQ(boxes.size(), c.answers.size());
    EXPECT_EQ(boxes.back().substr(0, strlen(c.error)), c.error) << boxes.back();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(view->editor.getMode(), c.mode);
    EXPECT_EQ(view->editing, c.mode != ORVGuiChitanta::ModeView);
    // The one seeded receipt is still listed after each failure.
    EXPECT_EQ(view->list->getNumItems(), c.rows);
    if(c.start) {
      // The typed payer is kept, and a save without the lock goes through.
      EXPECT_STREQ(view->editor.platitorDen->getText().text(), "Beta SA");
      ASSERT_TRUE(press(pane(), "Salvează"));
      EXPECT_EQ(sh("SELECT serie, nr, benef_den FROM chitante WHERE id <> 1"), "CH|5|Beta SA");
      // The parameter moves from 5 to 6 only with the committed save.
      EXPECT_EQ(sh("SELECT nr FROM param_chitante WHERE id=1"), "6");
    }
  }
}

// The receipt is in EUR while currency receipts are off (build's default), so both commands must
// refuse it with one error box.
TEST_F(ChitanteActionsTest, AForeignReceiptIsNeitherModifiedNorClonedWithCurrencyReceiptsOff) {
  if(IsSkipped()) return;
  struct Case {
    const char *button;
    const char *verb;
  } cases[] = {{"Modifică chitanță curentă", "modificaţi"}, {"Clonează chitanța curentă", "clonaţi"}};
  for(const Case& c : cases) {
    SCOPED_TRACE(c.verb);
    build("INSERT INTO chitante (id, anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, benef_den, val) "
          "VALUES (1, 0, 'CH', 4, '2026-03-01', 'EUR', 1, 4.975, 'Alfa SRL', 10);"
          "UPDATE param_chitante SET serie='CH', nr=5 WHERE id=1;");
    boxes.clear();
    const std::string before = dump();
    answerBoxes({true});
    ASSERT_TRUE(press(pane(), c.button));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::string("Eroare|Nu puteţi să ") + c.verb +
                            " chitanţe în valută (EUR) deoarece chitanţele în valută sunt dezactivate.\nPentru a "
                            "activa, intraţi în Opţiuni -> Chitanţă şi selectaţi \"Activează chitanţe în valută\".");
    EXPECT_EQ(view->editor.getMode(), ORVGuiChitanta::ModeView);
    EXPECT_FALSE(view->editing);
    // The refusal writes nothing.
    EXPECT_EQ(dump(), before);
  }
}

TEST_F(ChitanteActionsTest, Screenshot) {
  if(IsSkipped()) return;
  // Currency is on, and kSeed's missing semicolon is supplied here. Cancelled receipt 4 is hidden,
  // leaving 3 rows.
  build(std::string(kSeed) + ";UPDATE param_chitante SET serie='CH', nr=5 WHERE id=1;", true);
  ASSERT_EQ(view->list->getNumItems(), 3);
  screenshot("view-chitante");
  // The second shot shows a new receipt with its payer and value filled in.
  press(pane(), "Creează chitanță nouă");
  fill("Beta SA", "12.50");
  screenshot("view-chitante-new");
}

} // namespace
