// The invoice view's actions that start or change an invoice, under Xvfb on a database
// seeded with the sqlite3 shell and looked at with it: the checks before a new invoice,
// new, clone, reversal and modify pressed on the editor's buttons and saved, the currency
// refusals, a refused action that reloads the invoice shown, and the pre-filled invoice.
#include "invoices/ORVGuiFactura.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVBufCursValutar.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelParam.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Presses the editor's buttons as a user would.
class ORVGuiFacturaTestAccess {
public:
  // Reference to the view's editor; the wrapper holds no state of its own, so a fresh one from
  // editor() sees the same buttons and mode, and none may outlive the view that TearDown deletes.
  ORVGuiFactura& g;
  explicit ORVGuiFacturaTestAccess(ORVGuiFactura& editor) : g(editor) {}
  int mode() const { return g.mode; }
  std::string nr() const { return g.nr->getText().text(); }
  std::string serie() const { return g.serie->getText().text(); }
  void newInvoice() { click(g.btnNew); }
  void clone() { click(g.btnClone); }
  void modify() { click(g.btnModify); }
  void storno() { click(g.btnStorno); }
  // Saving goes through sendAction with ActSave and ModeView instead of a button press; the tests
  // then expect the editor back in ModeView and the view no longer editing.
  void save() { g.sendAction(ORVGuiFactura::ActSave, ORVGuiFactura::ModeView); }
  void discard() { g.discard(); }

private:
  // Sends the button's own SEL_COMMAND/ID_CLICK to its handler, so the action runs before click
  // returns; any message box it opens runs its modal loop inside this call, where the watch timer
  // answers it.
  static void click(ORVToolButton *b) { b->handle(b, FXSEL(FX::SEL_COMMAND, ORVToolButton::ID_CLICK), nullptr); }
};

namespace {

using Editor = ORVGuiFacturaTestAccess;

// The parameter dialog of the shell: each run applies the test's change to row 1 of
// param_facturi, as the saved dialog would, and answers whether it was saved.
class TestShell : public ORVShell {
public:
  // Stands in for the parameter dialog; when unset, every run counts as closed without saving.
  std::function<bool(ORVModelParamFactura&)> onParam;
  // Counts dialog runs, so a test can tell a "No" to the configuration question (0 runs) from a
  // dialog that was opened.
  int paramRuns = 0;
  bool runPrestator() override { return false; }
  bool runParamFactura(ORVModelParamFactura& params) override {
    paramRuns++;
    return onParam ? onParam(params) : false;
  }
};

// The message boxes as they come: answered in order from `replies` ("&Da"/"&OK" for true),
// any box beyond them refused and marked, so that a test never hangs in one.
struct Boxes {
  // Answers are taken from the front, one per box; reply() replaces them before each step.
  std::deque<bool> replies;
  std::vector<std::string> seen; // title "|" text
  // Cleared by TearDown, so the self-rescheduling timer stops instead of touching a deleted
  // window.
  bool alive = true;
};

class ViewFacturiNew : public orvtest::AppGuiTest {
protected:
  orvtest::AppDatabase database;
  TestShell shell;
  // Shared with the timer lambda in watch, so Boxes stays valid for a pending timer even after the
  // fixture is gone.
  std::shared_ptr<Boxes> boxes = std::make_shared<Boxes>();
  FX::FXMainWindow *win = nullptr;
  ORVViewFacturi *view = nullptr;

  // The globals turn on payment tracking and currency invoicing before the view is built. The seed
  // gives parameter row 1 series A with next number 8, beside the existing A-7 (id 1, paid 119 by
  // receipt C-3) and the EUR invoice E-1 (id 2), so a new invoice gets id 3.
  void SetUp() override {
    AppGuiTest::SetUp();
    // A skipped test returns before changing any global; TearDown resets them either way.
    if(IsSkipped()) return;
    g_trackPlati = 1;
    g_valutaFacturi = 1;
    g_benefPlucru = 0;
    g_scadenta = 5;
    g_shell = &shell;
    // Started once here; watch keeps itself going every 40 ms for the rest of the test.
    watch(boxes);
    database.shell(
        "DELETE FROM optiuni WHERE ctx='PREST';"
        "INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'den', 'Alfa Prod SRL'), "
        "('PREST', 'sediu', 'Str. Unirii 1'), ('PREST', 'cui', '123456'), ('PREST', 'atrf', 'RO');"
        "INSERT OR REPLACE INTO param_facturi (id, serie, nr, cota_tva_1, cota_tva_2, cota_tva_3, cota_tva_4, emis_de, "
        "obs, termen) VALUES (1, 'A', 8, 19, 9, 5, 0, 'Ion Pop', 'Observaţii implicite', 10);"
        "INSERT INTO chitante (id, id_factura, serie, nr, anulat, val) VALUES (5, 1, 'C', 3, 0, 119);"
        // A-7, paid with its receipt, e-mailed, with VAT at 19 %.
        "INSERT INTO facturi (id, serie, nr, data, benef_den, moneda, moneda_multi, curs_valutar, "
        "cota_tva_1, cota_tva_2, tva_la_incasare, val, tva, tot, id_chitanta, achitat_auto, achitat_val, "
        "achitat_data, achitat_obs, termen, scadenta, anulat, email_sent_time, produse, obs) VALUES "
        "(1, 'A', 7, '2024-03-05', 'Beta Servicii SRL', 'RON', 1, 1, 19, 9, 0, 100, 19, 119, 5, 1, 119, "
        "'2024-03-05', 'Achitat cu chitanta C-3', 30, '2024-04-04', 0, '2024-03-06 09:00:00', "
        "'P1' || char(9, 9, 9) || 'Marfă' || char(9) || 'buc' || char(9) || '2.50' || char(9) || '40.00' "
        "|| char(9) || '100.00' || char(9) || '19%' || char(9) || '19.00' || char(9), 'Livrare marfă');"
        // E-1 in EUR.
        "INSERT INTO facturi (id, serie, nr, data, benef_den, moneda, moneda_multi, curs_valutar, tot, "
        "achitat_val, anulat) VALUES (2, 'E', 1, '2024-03-06', 'Gama Trade SA', 'EUR', 1, 4.975, 100, 0, 0)");
  }
  // alive is cleared first so a timer firing during teardown returns at once; deleting the main
  // window also removes the view built on it.
  void TearDown() override {
    boxes->alive = false;
    delete win;
    win = nullptr;
    g_shell = nullptr;
    g_trackPlati = g_valutaFacturi = g_benefPlucru = 0;
    AppGuiTest::TearDown();
  }

  // Polls the modal window: only a shown ns_ORVMessageBox::Dialog is answered, with the next
  // queued reply or, when none is left, refused and recorded with the "unexpected " prefix.
  static void watch(std::shared_ptr<Boxes> b) {
    later(40, [b] {
      if(!b->alive) return;
      // Rescheduled before any check, so the early returns below never end the polling.
      watch(b);
      auto *box = dynamic_cast<ns_ORVMessageBox::Dialog *>(app()->getModalWindow());
      // A box not yet shown is left for the next tick, 40 ms later.
      if(!box || !box->shown()) return;
      bool yes = false;
      std::string mark;
      if(b->replies.empty())
        mark = "unexpected ";
      else {
        yes = b->replies.front();
        b->replies.pop_front();
      }
      // Recorded as title|text, the form in which the tests' expected strings are written.
      b->seen.push_back(mark + orvtest::modalTitle(app()) + "|" + orvtest::boxText(box));
      // ID_ACCEPT for a true reply and ID_CANCEL otherwise; either ends the box's modal loop and
      // lets the pressed action continue.
      box->handle(box, FXSEL(FX::SEL_COMMAND, yes ? FX::FXDialogBox::ID_ACCEPT : FX::FXDialogBox::ID_CANCEL), nullptr);
    });
  }
  // Clears the record as well, so each step's checks see only the boxes its own action raised.
  void reply(std::vector<bool> answers) {
    boxes->seen.clear();
    boxes->replies.assign(answers.begin(), answers.end());
  }
  const std::vector<std::string>& seen() const { return boxes->seen; }

  // Opens the real invoice view in a 1200×800 window, restores its layout, lists every seeded
  // invoice and lets the event loop run 50 ms so the list is filled.
  void build() {
    win = new FX::FXMainWindow(app(), "facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 800);
    view = new ORVViewFacturi(win);
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    view->restoreLayout();
    view->dateInterval->reset(); // every date
    view->refresh();
    runFor(50);
  }
  // List items carry the invoice id as their data; ID_SELECT makes the view load that invoice, and
  // the last assertion checks the model really holds it.
  void select(int id) {
    const int index = view->list->findItemByData(reinterpret_cast<void *>(intptr_t(id)));
    ASSERT_GE(index, 0) << id;
    view->list->setCurrentItem(index);
    view->handle(view, FXSEL(FX::SEL_COMMAND, ORVViewFacturi::ID_SELECT), nullptr);
    ASSERT_EQ(view->model.id, id);
  }
  Editor editor() { return Editor(view->editor); }
  std::string sql(const std::string& query) { return database.shell(query); }
};

// Expected boxes in the title|text form recorded by watch.
const char kEmptySeries[] = "Eroare configurare|Nu este configurată seria facturii.\nDoriţi să o configuraţi acum?";
const char kUsedA7[] =
    "Eroare configurare|Deja există o factură cu seria 'A' şi numărul '7'.\nDoriţi să configuraţi acum?";

// Each case starts from a restored parameter row, answers "&Nu" to any question and calls
// checkSerieNr on a blank model; an accepted check must raise no box and fill the number and the
// provider's name.
TEST_F(ViewFacturiNew, TheChecksBeforeANewInvoiceAskAboutTheFirstProblem) {
  build();
  struct Case {
    const char *name;
    const char *setup; // SQL run first
    bool expected;     // checkSerieNr's answer ("&Nu" to any question)
    const char *box;   // the one box shown, "" for none
    long long nr;      // the number taken when accepted
  };
  const std::vector<Case> cases = {
      {"a used number names series and number, with no pronoun", "UPDATE param_facturi SET nr=7", false, kUsedA7, 0},
      {"an empty series", "UPDATE param_facturi SET serie=''", false, kEmptySeries, 0},
      {"number 0", "UPDATE param_facturi SET nr=0", false,
       "Eroare configurare|Nu este configurat numărul facturii.\nDoriţi să-l configuraţi acum?", 0},
      {"a VAT payer without rates names its attribute",
       "UPDATE param_facturi SET cota_tva_1=0, cota_tva_2=0, cota_tva_3=0", false,
       "Eroare configurare|Atributul fiscal al prestatorului este 'RO', dar cota TVA nu este configurată.\nDoriţi "
       "să o configuraţi acum?",
       0},
      {"no fiscal attribute needs no rate",
       "UPDATE param_facturi SET cota_tva_1=0, cota_tva_2=0, cota_tva_3=0; UPDATE optiuni SET val='' WHERE opt='atrf'",
       true, "", 8},
      // The whole number is compared: cut to 32 bits 4294967303 would be 7, taken by A-7.
      {"a number beyond 32 bits", "UPDATE param_facturi SET nr=4294967303", true, "", 4294967303LL},
      {"a series with a quote is a value, not SQL", "UPDATE param_facturi SET serie='A''B'", true, "", 8},
      {"no parameter row", "DELETE FROM param_facturi", false, "", 0},
  };
  // Recreates row 1 as series A, number 8 with rates set and puts the fiscal attribute back to
  // 'RO', undoing the previous case's changes.
  const std::string restore = "DELETE FROM param_facturi; INSERT INTO param_facturi (id, serie, nr, cota_tva_1, "
                              "cota_tva_2, cota_tva_3, cota_tva_4) VALUES (1, 'A', 8, 19, 9, 5, 0); UPDATE optiuni SET "
                              "val='RO' WHERE opt='atrf'";
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sql(restore);
    sql(c.setup);
    reply({false});
    ORVModelFactura f;
    EXPECT_EQ(view->checkSerieNr(f), c.expected);
    // Cases with "" skip this check; for the missing row the box is checked after the loop,
    // because its text does not match exactly.
    if(c.box[0]) {
      ASSERT_EQ(seen().size(), 1u);
      EXPECT_EQ(seen()[0], c.box);
    }
    if(c.expected) {
      EXPECT_TRUE(seen().empty());
      EXPECT_EQ(f.nr, c.nr);
      EXPECT_EQ(f.prest_den, "Alfa Prod SRL");
    }
  }
  // The missing row is named in its own error box.
  ASSERT_EQ(seen().size(), 1u);
  // rfind at position 0 returning 0 tests only that the text starts with this prefix.
  EXPECT_EQ(seen()[0].rfind("Eroare|Eroare încărcare parametri factură:\n", 0), 0u) << seen()[0];
  // Every question was answered "&Nu", so the parameter dialog never ran.
  EXPECT_EQ(shell.paramRuns, 0);
}

// Number 7 collides with A-7; the dialog callback moves the counter to 8 and reloads the
// parameters, so "&Da" to the question must end in a new invoice numbered 8.
TEST_F(ViewFacturiNew, SavingTheParameterDialogWithAFreeNumberOpensTheNewInvoice) {
  sql("UPDATE param_facturi SET nr=7");
  build();
  shell.onParam = [this](ORVModelParamFactura& params) {
    sql("UPDATE param_facturi SET nr=8");
    params.load(1);
    return true;
  };
  reply({true});
  editor().newInvoice();
  EXPECT_EQ(std::vector<std::string>{kUsedA7}, seen());
  EXPECT_EQ(shell.paramRuns, 1);
  EXPECT_TRUE(view->editing);
  EXPECT_EQ(editor().mode(), ORVGuiFactura::ModeNew);
  EXPECT_EQ(editor().serie(), "A");
  EXPECT_EQ(editor().nr(), "8");

  // "Salvează" stores the parameters' series and number and moves the counter on.
  reply({});
  editor().save();
  // The streamed seen()[0] is evaluated only when the check fails, that is when seen() is not
  // empty.
  EXPECT_TRUE(seen().empty()) << seen()[0];
  EXPECT_FALSE(view->editing);
  // id 3 follows the two seeded invoices; emis_de comes from the parameters and prest_den from the
  // PREST options.
  EXPECT_EQ(sql("SELECT serie || '-' || nr || ' ' || emis_de || ' ' || prest_den FROM facturi WHERE id=3"),
            "A-8 Ion Pop Alfa Prod SRL");
  // The saved number 8 moves the counter on to 9.
  EXPECT_EQ(sql("SELECT nr FROM param_facturi"), "9");
}

// "&Da" opens the dialog, but without onParam it reports no save, so the new invoice is refused.
TEST_F(ViewFacturiNew, ADialogClosedWithoutSavingRefusesTheNewInvoice) {
  sql("UPDATE param_facturi SET serie=''");
  build();
  select(1);
  reply({true});
  editor().newInvoice();
  EXPECT_EQ(std::vector<std::string>{kEmptySeries}, seen());
  EXPECT_EQ(shell.paramRuns, 1);
  EXPECT_FALSE(view->editing);
  EXPECT_EQ(editor().mode(), ORVGuiFactura::ModeView);
  EXPECT_EQ(view->model.id, 1); // the invoice shown is in the model again
}

// A refused new invoice must reload A-7, not leave a blank model behind, or the later
// modify-and-save would overwrite its payment, receipt and lines.
TEST_F(ViewFacturiNew, ARefusedNewInvoiceThenModifyAndSaveKeepsTheShownInvoicesColumns) {
  // The payment date is the receipt's, which the save dates anew; the rest stays.
  const std::string columns = "SELECT id_chitanta, achitat_auto, achitat_val, achitat_obs, anulat, cota_tva_1, "
                              "cota_tva_2, tva_la_incasare, val, tva, tot, serie, nr, produse, achitat_data = (SELECT "
                              "data FROM chitante WHERE id=5) FROM facturi WHERE id=1";
  // Number 7 forces the refusal; dating the receipt 2024-03-05, the seeded payment date, makes the
  // compared column hold both before and after the save.
  sql("UPDATE param_facturi SET nr=7; UPDATE chitante SET data='2024-03-05'");
  build();
  select(1);
  const std::string before = sql(columns);
  reply({false}); // "&Nu" to the configuration question
  editor().newInvoice();
  EXPECT_EQ(std::vector<std::string>{kUsedA7}, seen());
  EXPECT_EQ(editor().mode(), ORVGuiFactura::ModeView);
  EXPECT_EQ(view->model.id, 1);
  // The receipt link coming back shows the reload restored the saved invoice.
  EXPECT_EQ(view->model.id_chitanta, 5);

  reply({});
  editor().modify();
  ASSERT_EQ(editor().mode(), ORVGuiFactura::ModeModify);
  EXPECT_TRUE(view->editing);
  editor().save();
  EXPECT_TRUE(seen().empty()) << seen()[0];
  EXPECT_EQ(editor().mode(), ORVGuiFactura::ModeView);
  EXPECT_EQ(sql(columns), before);
  // Modify updates row 1 in place; no row is added.
  EXPECT_EQ(sql("SELECT count(*) FROM facturi"), "2");
}

// id_efactura marks A-7 as sent; a "No" keeps the view and the stored provider name, a "Yes" opens
// it for modification with the provider's current name from the options.
TEST_F(ViewFacturiNew, ModifyingAnInvoiceSentToTheAuthorityAsksFirstAndTakesTodaysCompanyData) {
  sql("UPDATE facturi SET id_efactura=5001, prest_den='Alfa Vechi SRL' WHERE id=1");
  build();
  select(1);
  const std::string asked = "Avertisment|Aceasta factură fost deja transmisă la ANAF. Sigur doriți să o modificați?";
  reply({false});
  editor().modify();
  EXPECT_EQ(std::vector<std::string>{asked}, seen());
  EXPECT_EQ(editor().mode(), ORVGuiFactura::ModeView);
  EXPECT_FALSE(view->editing);
  EXPECT_EQ(view->model.prest_den, "Alfa Vechi SRL");

  reply({true});
  editor().modify();
  EXPECT_EQ(std::vector<std::string>{asked}, seen());
  EXPECT_EQ(editor().mode(), ORVGuiFactura::ModeModify);
  EXPECT_EQ(view->model.prest_den, "Alfa Prod SRL");
  editor().save();
  // The save writes the new provider name while keeping the e-invoice id.
  EXPECT_EQ(sql("SELECT prest_den || '|' || id_efactura FROM facturi WHERE id=1"), "Alfa Prod SRL|5001");
}

// A-7 is fully paid, so the reversal asks first; a "Yes" starts a model with id 0, so the save
// inserts a new invoice linked to id 1.
TEST_F(ViewFacturiNew, AReversalLinksBothInvoicesAndNegatesTheLines) {
  build();
  select(1);
  reply({true}); // paid in full: reverse it all the same
  editor().storno();
  EXPECT_EQ(std::vector<std::string>{"Avertisment|Această factură este achitată complet. Sigur doriți să o stornați?"},
            seen());
  ASSERT_EQ(editor().mode(), ORVGuiFactura::ModeStorno);
  EXPECT_TRUE(view->editor.stornoPending);
  EXPECT_EQ(view->model.id, 0);
  EXPECT_EQ(view->model.id_fact_stornata, 1);

  reply({});
  editor().save();
  EXPECT_TRUE(seen().empty()) << seen()[0];
  const std::string id = sql("SELECT id FROM facturi WHERE serie='A' AND nr=8");
  ASSERT_FALSE(id.empty());
  // The original invoice points to its reversal.
  EXPECT_EQ(sql("SELECT id_fact_storno FROM facturi WHERE id=1"), id);
  // Expected: reference "A7" dated 05-03-2024, total -119, no payment and no receipt on the
  // reversal.
  EXPECT_EQ(sql("SELECT id_fact_stornata || '|' || invoice_document_reference_id || '|' || "
                "invoice_document_reference_date || '|' || tot || '|' || achitat_val || '|' || IFNULL(id_chitanta, 0) "
                "FROM facturi WHERE id=" +
                id),
            "1|A7|05-03-2024|-119|0|0");
  const std::string produse = sql("SELECT produse FROM facturi WHERE id=" + id);
  // Quantity 2.50, value 100.00 and VAT 19.00 are negated while the unit price 40.00 and the rate
  // stay as they are.
  EXPECT_NE(produse.find("\t-2.50\t40.00\t-100.00\t19%\t-19.00"), std::string::npos) << produse;
  // The parameters' default observations followed by a line naming the reversed invoice and its
  // date.
  EXPECT_EQ(sql("SELECT obs FROM facturi WHERE id=" + id), "Observaţii implicite\nStornare factură A-7 din 05-03-2024");
  // The reversed invoice keeps its receipt and payment.
  EXPECT_EQ(sql("SELECT id_chitanta || '|' || achitat_val FROM facturi WHERE id=1"), "5|119");
}

// Invoice 1 is made a reversal of 8, itself reversed by 9, and paid 50 of 119, so all three
// questions apply; they come in this order and the first "No" stops the action.
TEST_F(ViewFacturiNew, AReversalAsksBeforeReversingAgainOrReversingAReversal) {
  sql("UPDATE facturi SET id_fact_storno=9, id_fact_stornata=8, achitat_val=50 WHERE id=1");
  build();
  select(1);
  struct Case {
    std::vector<bool> answers;
    std::vector<std::string> asked;
    int mode;
  };
  const std::string again = "Avertisment|Această factură a fost deja stornată. Sigur doriți să o stornați din nou?";
  const std::string ofReversal =
      "Avertisment|Această factură este deja o stornare. Sigur este o idee bună să stornați o stornare?";
  const std::string partly = "Avertisment|Această factură este achitată parțial. Sigur doriți să o stornați?";
  const std::vector<Case> cases = {
      {{false}, {again}, ORVGuiFactura::ModeView},
      {{true, false}, {again, ofReversal}, ORVGuiFactura::ModeView},
      {{true, true, false}, {again, ofReversal, partly}, ORVGuiFactura::ModeView},
      {{true, true, true}, {again, ofReversal, partly}, ORVGuiFactura::ModeStorno},
  };
  // Cases run one after another on the same invoice; each refusal reloads it, so the next case
  // starts again from view mode.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.answers.size());
    reply(c.answers);
    editor().storno();
    EXPECT_EQ(seen(), c.asked);
    EXPECT_EQ(editor().mode(), c.mode);
    // Refused: the reloaded invoice still reverses 8; accepted: the new reversal points at invoice
    // 1.
    EXPECT_EQ(view->model.id_fact_stornata, c.mode == ORVGuiFactura::ModeView ? 8 : 1); // reloaded when refused
  }
  EXPECT_EQ(view->model.id_fact_storno, 0); // the reversal is not itself reversed
}

// With currency invoicing off, clone, reversal and modify on E-1 each raise the same error naming
// the action's verb, then the same action on RON invoice A-7 must pass.
TEST_F(ViewFacturiNew, WithCurrencyInvoicingOffForeignInvoicesAreRefusedAndRonOnesPass) {
  g_valutaFacturi = 0;
  build();
  struct Case {
    const char *verb;
    void (Editor::*press)();
    int mode;
  };
  const std::vector<Case> cases = {
      {"clonaţi", &Editor::clone, ORVGuiFactura::ModeClone},
      {"stornaţi", &Editor::storno, ORVGuiFactura::ModeStorno},
      {"modificaţi", &Editor::modify, ORVGuiFactura::ModeModify},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.verb);
    select(2);
    reply({true});
    // One wrapper over view->editor serves both invoices, since select does not replace the
    // editor.
    Editor e = editor();
    (e.*c.press)();
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0],
              std::string("Eroare|Nu puteţi să ") + c.verb +
                  " facturi în valută (EUR) deoarece facturarea în valută este dezactivată.\nPentru a o "
                  "activa, intraţi în Opţiuni -> Facturare şi selectaţi \"Activează facturarea în valută\".");
    EXPECT_EQ(e.mode(), ORVGuiFactura::ModeView);
    EXPECT_FALSE(view->editing);
    EXPECT_EQ(view->model.moneda, "EUR");

    select(1);
    // Clone and modify raise no box here, so the unused reply is dropped by the next reply() call.
    reply({true}); // the paid question of the reversal
    (e.*c.press)();
    EXPECT_EQ(e.mode(), c.mode);
    EXPECT_TRUE(view->editing);
    // Discarding ends the edit so the next case can select again.
    e.discard();
    EXPECT_FALSE(view->editing);
  }
}

// The original carries e-invoice status, a reversal link and a stored rate of 49000; the clone
// must drop that history and take the current rate.
TEST_F(ViewFacturiNew, ACloneStartsWithoutTheOriginalsHistoryAndKeepsItsTerm) {
  sql("UPDATE facturi SET id_efactura=5001, status_efactura=1, data_ora_efactura='2024-03-06 10:00:00', "
      "id_fact_storno=2, cv_moneda='EUR', cv_multi=1, cv_xrate=49000 WHERE id=1");
  build();
  // The newest rates held; 4.9731 × 10000 in double is 49730.99…
  ORVBufCursValutar rates(nullptr, 0);
  rates.backoff = 1 << 20; // no download from the test
  // One EUR rate on the publishing date, so the clone needs no download.
  rates.publishingDate = 20240305;
  rates.rates[20240305]["EUR"] = {"1", "4.9731"};
  // The global points at a local; it is cleared right after the clone, before any assertion below
  // could leave the test early.
  g_rateStore = &rates;
  select(1);
  reply({});
  editor().clone();
  g_rateStore = nullptr;
  EXPECT_TRUE(seen().empty()) << seen()[0];
  ASSERT_EQ(editor().mode(), ORVGuiFactura::ModeClone);
  const ORVModelFactura& m = view->model;
  EXPECT_EQ(m.id, 0);
  // 49731 is expected, so a conversion that truncated 49730.99… would fail here.
  EXPECT_EQ(m.cv_xrate, 49731);
  EXPECT_EQ(editor().nr(), "8");

  editor().save();
  EXPECT_TRUE(seen().empty()) << seen()[0];
  // Expected: no receipt, payment, sending, e-invoice or reversal link; term 30 kept from A-7
  // rather than the parameters' 10; observations taken from the parameters, not the original's.
  EXPECT_EQ(sql("SELECT IFNULL(id_chitanta, 0) || '|' || achitat_val || '|' || IFNULL(achitat_obs, '') || '|' || "
                "IFNULL(email_sent_time, '') || '|' || IFNULL(id_efactura, 0) || '|' || IFNULL(id_fact_storno, 0) || "
                "'|' || termen || '|' || benef_den || '|' || obs FROM facturi WHERE serie='A' AND nr=8"),
            "0|0|||0|0|30|Beta Servicii SRL|Observaţii implicite");
  // Only the seeded receipt C-3 exists, so no receipt is created for the clone.
  EXPECT_EQ(sql("SELECT count(*) FROM chitante"), "1");
}

TEST_F(ViewFacturiNew, APreFilledInvoiceOpensAsNewAndIsRefusedWhileAnotherIsEdited) {
  // Delivery note 4 is the one the pre-filled invoice links to when saved.
  sql("INSERT INTO avize (id, serie, nr) VALUES (4, 'AV', 1)");
  build();
  int saves = 0;
  ORVModelFactura source;
  source.benef_den = "Delta Prod SRL";
  source.moneda = "RON";
  source.moneda_multi = 1;
  source.curs_valutar = 1;
  // Lines with empty rate and VAT fields, which opening the invoice fills from the first rate.
  source.produse = "P2\t\t\tServiciu\tora\t2\t50.00\t100.00\t\t\t";
  source.idAviz = 4;
  // Counts saves; ++saves > 0 makes every call return true.
  source.onSaved = [&saves](const ORVModelFactura&) { return ++saves > 0; };

  // Another invoice is being edited: refused, nothing changed.
  reply({});
  // Starting a new invoice leaves one in editing, so the pre-filled one must be refused.
  editor().newInvoice();
  ASSERT_TRUE(view->editing);
  reply({true});
  // newFacturaFromModel takes the model by reference, so a copy is passed and source stays
  // unchanged for the second attempt.
  ORVModelFactura copy = source;
  EXPECT_FALSE(view->newFacturaFromModel(copy, true));
  EXPECT_EQ(std::vector<std::string>{"Avertisment|Aveţi deja o factură în curs de editare."}, seen());
  // The empty provider name shows the refused copy was left untouched.
  EXPECT_EQ(copy.prest_den, "");
  EXPECT_EQ(view->model.idAviz, 0);
  EXPECT_EQ(editor().mode(), ORVGuiFactura::ModeNew);
  editor().discard();

  // Billed at the first rate, numbered from the parameters.
  reply({});
  copy = source;
  ASSERT_TRUE(view->newFacturaFromModel(copy, true));
  EXPECT_TRUE(view->editing);
  EXPECT_EQ(editor().mode(), ORVGuiFactura::ModeNew);
  EXPECT_EQ(view->model.benef_den, "Delta Prod SRL");
  // The first rate 19 % with 19.00 VAT on 100.00 has been filled in.
  EXPECT_EQ(view->model.produse, "P2\t\t\tServiciu\tora\t2\t50.00\t100.00\t19%\t19.00\t");
  editor().save();
  EXPECT_TRUE(seen().empty()) << seen()[0];
  const std::string id = sql("SELECT id FROM facturi WHERE serie='A' AND nr=8");
  // Saving links delivery note 4 to the new invoice and calls onSaved once.
  EXPECT_EQ(sql("SELECT id_factura FROM avize WHERE id=4"), id);
  EXPECT_EQ(saves, 1);

  // The saved invoice, cloned and saved, links and calls back nothing more.
  editor().clone();
  ASSERT_EQ(editor().mode(), ORVGuiFactura::ModeClone);
  editor().save();
  // Two seeded invoices, A-8 and its clone.
  EXPECT_EQ(sql("SELECT count(*) FROM facturi"), "4");
  EXPECT_EQ(sql("SELECT id_factura FROM avize WHERE id=4"), id);
  // The clone keeps neither the delivery note link nor the callback: the link is unchanged and
  // onSaved was not called again.
  EXPECT_EQ(saves, 1);
}

} // namespace
