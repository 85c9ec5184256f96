// Delivery-note view: the list, its count and RON total for each currency setting and the
// cancelled filter; numbering from the parameters with a used number refused; a COMMIT
// that fails under another process's read lock for save, cancel and delete; the currency
// refusals of the invoice and modify commands; an invoice started from a note. Every
// stored effect is read back with the sqlite3 shell.
#include "documents/ORVViewAvize.h"
#include "invoices/ORVViewFacturi.h"
#include "tests/documents/DocumentViewFixture.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVToolbar.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fixture for the delivery-note view. Each test calls build first and then drives the view by
// editor codes or button presses; the database is read back with sh and dump.
class ViewAvizeTest : public orvtest::DocumentViewTest {
protected:
  ORVViewAvize *view = nullptr;

  // The currency flag is set before the view is constructed, and the list test expects a fifth
  // column only when it is on. The reload runs last, so the first list load already sees the reset
  // period.
  void build(const std::string& seed, bool valuta = false) {
    openDatabase(seed);
    g_valutaAvize = valuta ? 1 : 0;
    view = new ORVViewAvize(makeWindow());
    view->perioada->reset(); // every date of the seed, whatever today is
    showWindow();
    view->restoreLayout();
    view->reload(nullptr, 0, nullptr);
  }
  /// The editor command `code`, as its toolbar sends it; the view's reply.
  long act(int code) {
    // The editor code travels inside the message's data pointer, cast through intptr_t so the int
    // fits a void*. The reply is 1 when the view carried the command out and 0 when it refused it,
    // as the tests below expect.
    return view->handle(&view->editor, FXSEL(FX::SEL_COMMAND, ORVViewAvize::ID_EDITOR),
                        reinterpret_cast<void *>(static_cast<intptr_t>(code)));
  }
  /// Puts a buyer and a value into the note being edited, through the form.
  void fill(const char *buyer) {
    // The form goes to the model first, so the buyer and delegate set here are added to whatever
    // the form already holds. modelToForm then writes them back, so the form and the model agree
    // before the next command.
    view->editor.formToModel(view->model);
    view->model.benef_den = buyer;
    view->model.deleg_nume = "Ion Pop";
    view->editor.modelToForm(view->model);
  }
};

// Five notes: number 4 is cancelled, HUF counts per 100 units and USD has a multiplier of 0. The
// RON values are 100, 10 × 4.975 = 49.75, 200 × 1.25 ÷ 100 = 2.50 and 2 × 4.5 = 9, which add up to
// 161.25.
const char kSeed[] =
    "INSERT INTO avize (id, anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, benef_den, val) VALUES "
    "(1, 0, 'AV', 1, '2026-03-01', 'RON', 1, 1.0, 'Alfa SRL', 100),"
    "(2, 0, 'AV', 2, '2026-03-02', 'EUR', 1, 4.975, 'Beta SA', 10),"
    "(3, 0, 'AV', 3, '2026-03-03', 'HUF', 100, 1.25, 'Gama', 200),"
    "(4, 1, 'AV', 4, '2026-03-04', 'RON', 1, 1.0, 'Delta', 7.5),"
    "(5, 0, 'AV', 5, '2026-03-05', 'USD', 0, 4.5, 'Epsilon', 2);";

// With the cancelled box unchecked, only notes with anulat=0 are listed. With it checked, only
// note 4 is listed, whose 7.50 is its whole total.
TEST_F(ViewAvizeTest, ListRowsCountAndTotal) {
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
      // 100 + 10 × 4.975 + 200 × 1.25 ÷ 100 + 2 × 4.5 (a multiplier of 0 counts as 1)
      {"currency on",
       true,
       false,
       kSeed,
       {"AV-1\t01-03-2026\tAlfa SRL\tRON\t100.00", "AV-2\t02-03-2026\tBeta SA\tEUR\t10.00",
        "AV-3\t03-03-2026\tGama\tHUF\t200.00", "AV-5\t05-03-2026\tEpsilon\tUSD\t2.00"},
       "4",
       "161.25 RON"},
      {"currency off",
       false,
       false,
       kSeed,
       {"AV-1\t01-03-2026\tAlfa SRL\t100.00", "AV-2\t02-03-2026\tBeta SA\t10.00", "AV-3\t03-03-2026\tGama\t200.00",
        "AV-5\t05-03-2026\tEpsilon\t2.00"},
       "4",
       "161.25"},
      {"cancelled", true, true, kSeed, {"AV-4\t04-03-2026\tDelta\tRON\t7.50"}, "1", "7.50 RON"},
      {"empty", true, false, "", {}, "0", "0.00 RON"},
      {"empty, currency off", false, false, "", {}, "0", "0.00"},
  };
  // Each case rebuilds the database and the view, so no state carries over from the case before.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.seed, c.valuta);
    view->anulate->setCheck(c.cancelled);
    view->reload(nullptr, 0, nullptr);
    EXPECT_EQ(rows(view->list), c.rows);
    // The currency column is present only while g_valutaAvize is on.
    EXPECT_EQ(view->list->getNumHeaders(), c.valuta ? 5 : 4);
    EXPECT_STREQ(view->count->getText().text(), c.count);
    EXPECT_STREQ(view->total->getText().text(), c.total);
    // The first row is the note shown; the recount after an action gives the same total.
    EXPECT_EQ(view->model.id, c.rows.empty() ? 0 : std::stoi(c.rows[0].substr(3)) /* AV-n has id n */);
    view->selectionTotal();
    EXPECT_STREQ(view->total->getText().text(), c.total);
  }
}

// The parameters hold number 7 while notes 1 to 5 exist, so 7 is free. The save stores 7 and
// raises the parameter to 8.
TEST_F(ViewAvizeTest, ANewNoteTakesTheParameterNumberAndRaisesIt) {
  if(IsSkipped()) return;
  build(std::string(kSeed) + "UPDATE param_avize SET serie='AV', nr=7 WHERE id=1;");
  // Only an accepted command enters edit mode with the next number taken from the parameters.
  ASSERT_EQ(act(ORVGuiAviz::ActNew), 1);
  EXPECT_TRUE(view->editing);
  EXPECT_EQ(view->model.nr, 7);
  EXPECT_STREQ(view->model.prest_den.text(), "Firma Test SRL");
  fill("Zeta SRL");
  ASSERT_EQ(act(ORVGuiAviz::ActSave), 1);
  // No message box opened during the save.
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(view->editing);
  EXPECT_EQ(sh("SELECT serie, nr, benef_den, moneda FROM avize WHERE id > 5"), "AV|7|Zeta SRL|RON");
  EXPECT_EQ(sh("SELECT serie, nr FROM param_avize WHERE id=1"), "AV|8");
  // After the commit the delegate and the buyer go to their caches, the buyer naming the delegate.
  const std::string delegat = sh("SELECT id FROM cache_delegati WHERE nume='Ion Pop'");
  // An empty result would mean the delegate was never cached.
  ASSERT_FALSE(delegat.empty());
  EXPECT_EQ(sh("SELECT id_delegat_avize FROM cache_beneficiari WHERE den='Zeta SRL'"), delegat);
  // The new row is the last and current one until the next reload.
  const std::vector<std::string> r = rows(view->list);
  // The four listed notes plus the new one. The new row is appended at the end, index 4, rather
  // than re-sorted by date.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[4].substr(0, 5), "AV-7\t") << r[4];
  EXPECT_EQ(view->list->getCurrentItem(), 4);
  EXPECT_EQ(view->model.nr, 7);
}

// A used number, an empty series or a zero number each ask whether to configure the parameters.
// Editing starts only in the case where the parameter dialog saves the free number 9.
TEST_F(ViewAvizeTest, AUsedNumberIsRefusedBeforeEditingUntilTheParametersHoldAFreeOne) {
  if(IsSkipped()) return;
  struct Case {
    const char *name;
    const char *param; // the parameter row's series and number
    bool configure;    // "&Da" to the question
    bool dialogSave;   // the parameter dialog saves a free number
    const char *question;
    long reply;
  } cases[] = {
      {"used, declined", "serie='AV', nr=3", false, false,
       "Eroare configurare|Deja există un aviz cu seria 'AV' şi numărul '3'.\nDoriţi să configuraţi acum?", 0},
      {"used, dialog cancelled", "serie='AV', nr=3", true, false,
       "Eroare configurare|Deja există un aviz cu seria 'AV' şi numărul '3'.\nDoriţi să configuraţi acum?", 0},
      {"used, free number saved", "serie='AV', nr=3", true, true,
       "Eroare configurare|Deja există un aviz cu seria 'AV' şi numărul '3'.\nDoriţi să configuraţi acum?", 1},
      {"no series", "serie='', nr=3", false, false,
       "Eroare configurare|Nu este configurată seria avizului.\nDoriţi să o configuraţi acum?", 0},
      {"no number", "serie='AX', nr=0", false, false,
       "Eroare configurare|Nu este configurat numărul avizului.\nDoriţi să-l configuraţi acum?", 0},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(std::string(kSeed) + "UPDATE param_avize SET " + c.param + " WHERE id=1;");
    boxes.clear();
    shell.paramRuns = 0;
    // In the saved case the parameter dialog callback writes series AV and number 9 and reports a
    // save. Otherwise it is an empty function.
    shell.onParam = c.dialogSave ? std::function<bool()>([this] {
      sh("UPDATE param_avize SET serie='AV', nr=9 WHERE id=1");
      return true;
    })
                                 : std::function<bool()>();
    // The snapshot lets every refused case prove that nothing was written.
    const std::string before = dump();
    // Exactly one answer is queued, for the single configuration question.
    answerBoxes({c.configure});
    EXPECT_EQ(act(ORVGuiAviz::ActNew), c.reply);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.question);
    // paramRuns counts the parameter dialog runs, and it runs only after a yes.
    EXPECT_EQ(shell.paramRuns, c.configure ? 1 : 0);
    EXPECT_EQ(view->editing, c.reply == 1);
    if(c.reply == 1) {
      EXPECT_EQ(view->model.nr, 9);
    }
    else {
      // The refusal leaves every table as it was.
      EXPECT_EQ(dump(), before);
      EXPECT_EQ(view->model.id, 1); // the note shown stays in the model
    }
  }
}

// Each case runs one action while a read lock is held on the database file and expects the error
// box, an unchanged database and unchanged view state.
TEST_F(ViewAvizeTest, ACommitThatFailsLeavesTheDatabaseAndTheEditAsTheyWere) {
  if(IsSkipped()) return;
  struct Case {
    const char *name;
    bool startNew;             // a new note is being edited before the lock
    const char *button;        // the editor button pressed under the lock
    std::vector<bool> answers; // to the boxes it opens
    const char *error;         // the start of the last box
  } cases[] = {
      {"save", true, "Salvează", {true}, "Eroare|Eroare salvare aviz:\n"},
      {"cancel", false, "Marchează avizul curent ca fiind anulat", {true, true}, "Eroare|Eroare la anularea avizului:"},
      {"delete", false, "Şterge avizul din baza de date", {true, true}, "Eroare|Eroare la ştergerea avizului:"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(std::string(kSeed) + "UPDATE param_avize SET serie='AV', nr=7 WHERE id=1;");
    boxes.clear();
    // Only the save case starts a new note, numbered 7, before the lock is taken.
    if(c.startNew) {
      ASSERT_TRUE(press(view->editorPane, "Creează aviz nou"));
      ASSERT_EQ(view->editor.getMode(), ORVGuiAviz::ModeNew);
      fill("Zeta SRL");
    }
    const std::string before = dump();
    {
      // The lock lives only inside this block and is released at its closing brace, so the retry
      // further down runs without it.
      orvtest::ReadLock lock(path);
      // The save case's one answer is for the error box. Cancel and delete each first ask for
      // confirmation, then show the error, which makes two answers.
      answerBoxes(c.answers);
      ASSERT_TRUE(press(view->editorPane, c.button));
    }
    // Every queued answer was used, one per box opened.
    ASSERT_EQ(boxes.size(), c.answers.size());
    EXPECT_EQ(boxes.back().substr(0, strlen(c.error)), c.error) << boxes.back();
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(view->editing, c.startNew);
    EXPECT_EQ(view->editor.getMode(), c.startNew ? ORVGuiAviz::ModeNew : ORVGuiAviz::ModeView);
    // The four active notes are still listed, so a failed cancel or delete removed no row.
    EXPECT_EQ(view->list->getNumItems(), 4);
    if(c.startNew) {
      // Without the lock the same edit saves with the number it was given.
      EXPECT_EQ(view->model.id, 0);
      // What was typed is kept after the failure, so the retry saves the same edit.
      EXPECT_STREQ(view->model.benef_den.text(), "Zeta SRL"); // what was typed is kept
      // The retry without the lock commits the same edit.
      ASSERT_TRUE(press(view->editorPane, "Salvează"));
      EXPECT_EQ(view->editor.getMode(), ORVGuiAviz::ModeView);
      EXPECT_EQ(sh("SELECT serie, nr, benef_den FROM avize WHERE id > 5"), "AV|7|Zeta SRL");
      // The parameter is raised only by the save that commits: 7 becomes 8 once, despite the
      // failed attempt.
      EXPECT_EQ(sh("SELECT nr FROM param_avize WHERE id=1"), "8");
    }
    else {
      // The shown note stays note 1, still active.
      EXPECT_EQ(view->model.id, 1);
      EXPECT_EQ(view->model.anulat, 0);
    }
  }
}

// Both actions remove note 1 from the active list. After a cancel its row is kept with anulat=1.
// After a delete the query finds no row and returns an empty string.
TEST_F(ViewAvizeTest, CancelAndDeleteDropTheRowAndShowTheNext) {
  if(IsSkipped()) return;
  struct Case {
    const char *name;
    int action;
    const char *question;
    const char *after; // the note's row afterwards
  } cases[] = {
      {"cancel", ORVGuiAviz::ActToggleCancel, "Anulare aviz|Doriţi să anulaţi avizul cu seria \"AV\" şi numărul \"1\"?",
       "1"},
      {"delete", ORVGuiAviz::ActDelete,
       "Sterge aviz|Doriţi să ştergeţi avizul cu seria \"AV\" şi numărul \"1\"?\nATENŢIE: Documentele şterse se pierd "
       "definitiv, nu se mai pot recupera.",
       ""},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(kSeed, true);
    boxes.clear();
    answerBoxes({true});
    // The one answer confirms the question. The command then returns 1.
    EXPECT_EQ(act(c.action), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.question);
    EXPECT_EQ(sh("SELECT anulat FROM avize WHERE id=1"), c.after);
    EXPECT_EQ(rows(view->list).size(), 3u);
    // Note 2, the row after the removed one, becomes the shown note.
    EXPECT_EQ(view->model.id, 2); // the next row is shown
    // The total drops by note 1's 100: 161.25 − 100 = 61.25.
    EXPECT_STREQ(view->total->getText().text(), "61.25 RON");
  }
}

// Both currency options stay off: build's default for notes and g_valutaFacturi here. The EUR note
// 2 must therefore be refused for invoicing, modifying and cloning.
TEST_F(ViewAvizeTest, ForeignNotesAreRefusedWhileTheirCurrencyOptionIsOff) {
  if(IsSkipped()) return;
  struct Case {
    const char *name;
    int action;
    const char *error;
  } cases[] = {
      {"invoice", ORVGuiAviz::ActInvoice,
       "Eroare|Nu puteţi să facturaţi în valută (EUR) deoarece facturarea în valută este dezactivată.\nPentru a o "
       "activa, intraţi în Opţiuni -> Facturare şi selectaţi \"Activează facturarea în valută\"."},
      {"modify", ORVGuiAviz::ActModify,
       "Eroare|Nu puteţi să modificaţi avize în valută (EUR) deoarece operaţiunile în valută pentru avize sunt "
       "dezactivate.\nPentru a activa, intraţi în Opţiuni -> Aviz şi selectaţi \"Activează avize în valută\"."},
      {"clone", ORVGuiAviz::ActClone,
       "Eroare|Nu puteţi să clonaţi avize în valută (EUR) deoarece operaţiunile în valută pentru avize sunt "
       "dezactivate.\nPentru a activa, intraţi în Opţiuni -> Aviz şi selectaţi \"Activează avize în valută\"."},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(kSeed);
    g_valutaFacturi = 0;
    // Any request to show another view fails the test, since no invoice may start.
    shell.onShow = [](const ORVString&) -> ORVViewBase * {
      ADD_FAILURE() << "no invoice may start";
      return nullptr;
    };
    // The series and number filters leave note 2 as the current note.
    view->filterSerie->setText("AV");
    view->filterNr->setText("2");
    view->reload(nullptr, 0, nullptr);
    ASSERT_EQ(view->model.id, 2);
    const std::string before = dump();
    boxes.clear();
    answerBoxes({true});
    // A refused command returns 0 after its single error box.
    EXPECT_EQ(act(c.action), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.error);
    EXPECT_FALSE(view->editing);
    EXPECT_EQ(dump(), before);
    // The failing callback is cleared, so it does not reach the next case or the test's end.
    shell.onShow = nullptr;
  }
}

// A RON note passes the invoice currency check even with currency invoices off. The invoice takes
// the note's data, and only the invoice's save writes the link back to the note.
TEST_F(ViewAvizeTest, AnInvoiceFromARonNoteCarriesItsBuyerDelegateLinesAndObservationsAndItsSaveLinksTheNote) {
  if(IsSkipped()) return;
  // char(9) puts tab separators into the stored product line, including three empty fields after
  // the code.
  build("INSERT INTO avize (id, anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, benef_den, benef_cui, "
        "benef_sediu, deleg_nume, deleg_mij_trans_nr, obs, produse, val) VALUES (1, 0, 'AV', 1, '2026-03-01', 'RON', "
        "1, 1.0, 'Alfa SRL', 'RO999', 'Str. Mică 2', 'Ion Pop', 'B-12-ABC', 'Marfa livrată', "
        "'SKU1' || char(9) || char(9) || char(9) || 'Masă' || char(9) || 'buc' || char(9) || '3' || char(9) || "
        "'100.00' || char(9) || '300.00', 300);"
        "UPDATE param_facturi SET serie='F', nr=3 WHERE id=1;");
  g_valutaFacturi = 0;
  // The invoice view lives in the same window. onShow hands it out for the key "facturi" and
  // records every key requested.
  auto *facturi = new ORVViewFacturi(window);
  facturi->create();
  std::vector<std::string> shown;
  shell.onShow = [&](const ORVString& key) -> ORVViewBase * {
    shown.push_back(key.text());
    return std::string(key.text()) == "facturi" ? facturi : nullptr;
  };
  // Saved so the test can show that starting the invoice alone changes no note.
  const std::string before = sh("SELECT * FROM avize");
  ASSERT_EQ(act(ORVGuiAviz::ActInvoice), 1);
  EXPECT_EQ(shown, std::vector<std::string>{"facturi"});
  ASSERT_TRUE(facturi->editing);
  const ORVModelFactura& f = facturi->model;
  // idAviz ties the invoice being edited to note 1.
  EXPECT_EQ(f.idAviz, 1);
  EXPECT_STREQ(f.benef_den.text(), "Alfa SRL");
  EXPECT_STREQ(f.benef_cui.text(), "RO999");
  EXPECT_STREQ(f.benef_sediu.text(), "Str. Mică 2");
  EXPECT_STREQ(f.deleg_nume.text(), "Ion Pop");
  EXPECT_STREQ(f.deleg_mij_trans_nr.text(), "B-12-ABC");
  EXPECT_STREQ(f.obs.text(), "Marfa livrată");
  const std::string line = "SKU1\t\t\tMasă\tbuc\t3\t100.00\t300.00";
  // Only a prefix of the line's length is compared, so anything the invoice appends after it does
  // not matter.
  EXPECT_EQ(std::string(f.produse.text()).substr(0, line.size()), line);
  EXPECT_STREQ(f.serie.text(), "F");
  // The series and number come from param_facturi, set to F and 3 by the seed.
  EXPECT_EQ(f.nr, 3);
  EXPECT_EQ(sh("SELECT * FROM avize"), before); // the note itself waits for the invoice's save

  // The save is sent to the invoice view the same way act sends commands to the note view. On
  // failure the last box is printed.
  ASSERT_EQ(facturi->handle(&facturi->editor, FXSEL(FX::SEL_COMMAND, ORVViewFacturi::ID_EDITOR),
                            reinterpret_cast<void *>(static_cast<intptr_t>(ORVGuiFactura::ActSave))),
            1)
      << (boxes.empty() ? "" : boxes.back());
  const std::string invoice = sh("SELECT id FROM facturi WHERE serie='F' AND nr=3");
  ASSERT_FALSE(invoice.empty());
  // The note's id_factura now names the saved invoice.
  EXPECT_EQ(sh("SELECT id_factura FROM avize WHERE id=1"), invoice);
  EXPECT_EQ(sh("SELECT benef_den, deleg_nume, obs FROM facturi WHERE id=" + invoice), "Alfa SRL|Ion Pop|Marfa livrată");
}

// With currency on, the four active notes are listed, since cancelled note 4 is hidden.
TEST_F(ViewAvizeTest, Screenshot) {
  if(IsSkipped()) return;
  build(std::string(kSeed) + "UPDATE param_avize SET serie='AV', nr=7 WHERE id=1;", true);
  ASSERT_EQ(view->list->getNumItems(), 4);
  // The list-wide buttons lie inside the list side, at its right.
  for(const char *tip :
      {"Exportă selecţia curentă (xls, csv, tab)", "Tipăreşte borderou de avize pentru selecţia curentă",
       "Tipăreşte registrul de livrări pentru selecţia curentă"}) {
    ORVToolButton *b = button(view, tip);
    ASSERT_NE(b, nullptr) << tip;
    EXPECT_TRUE(b->shown()) << tip;
    // The button's right edge lies within the toolbar's width.
    EXPECT_LE(b->getX() + b->getWidth(), view->toolbar->getWidth()) << tip << " " << b->getX();
    EXPECT_GT(b->getWidth(), 0);
  }
  screenshot("view-avize");
  // The second shot shows the editor for a new note numbered 7.
  ASSERT_EQ(act(ORVGuiAviz::ActNew), 1);
  screenshot("view-avize-new");
}

} // namespace
