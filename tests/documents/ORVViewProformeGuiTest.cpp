// Proforma view under Xvfb on a database seeded with the sqlite3 shell and looked at with
// it: the list with its marks and RON total, new, clone, modify, cancel, reactivate and
// delete, the checks before an edit, a COMMIT that fails while another process reads, the
// currency refusals and the conversions into an invoice and a delivery note.
#include "db/ORVSQLBind.h"
#include "documents/ORVViewAvize.h"
#include "documents/ORVViewProforme.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVBufCursValutar.h"
#include "models/ORVModelParam.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The parameter dialog and the view switching of the main window, scripted.
class TestShell : public ORVShell {
public:
  std::function<bool()> onParam; // null: the dialog is closed without saving
  std::function<ORVViewBase *(const ORVString&)> onShow;
  // Counts parameter dialog runs. Each case resets it to 0 before acting.
  int paramRuns = 0;
  // The keys of every view asked for, in order.
  std::vector<std::string> shown;
  bool runPrestator() override { return false; }
  bool runParamProforma(ORVModelParamProforma&) override {
    ++paramRuns;
    // A null onParam counts as the dialog closed without saving, so the run still counts but
    // returns false.
    return onParam && onParam();
  }
  ORVViewBase *showView(const ORVString& key) override {
    shown.push_back(key.text());
    // A null result stands for "no such view to go to", which the delivery-note test uses before
    // it builds one.
    return onShow ? onShow(key) : nullptr;
  }
};

// The message boxes as they come: answered in order from `replies` ("&Da"/"&OK" for true),
// any box beyond them refused and marked, so that a test never hangs in one.
struct Boxes {
  // Consumed from the front: one reply per box, in the order the boxes appear.
  std::deque<bool> replies;
  std::vector<std::string> seen; // title "|" text
  // Set false in TearDown so the 40 ms watcher stops re-arming itself.
  bool alive = true;
};

// Another process that keeps a read transaction open on the file: a COMMIT meanwhile
// outlasts its busy wait.
class ReadLock {
public:
  // With isolation_level=None the BEGIN is explicit, and the SELECT then takes a shared lock. The
  // lock stays held while the process sleeps for 20 s. The line is printed and flushed only after
  // the SELECT, so any output means the lock already exists.
  explicit ReadLock(const std::string& path)
      : m_process({"/usr/bin/python3", "-c",
                   "import sqlite3, sys, time\n"
                   "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                   "c.execute('BEGIN')\n"
                   "c.execute('SELECT COUNT(*) FROM proforme').fetchall()\n"
                   "print('PORT 1', flush=True)\n"
                   "time.sleep(20)\n",
                   path}) {}
  // Stopping the process ends its transaction and drops the lock.
  void release() { m_process.stop(); }

private:
  orvtest::StandIn m_process;
};

// Four proformas against a 'RO' company, with series PF and next number 5. Proforma 1 is RON with
// one tab-separated line and no invoice. Proforma 2 is EUR, invoiced by facturi row 3 and
// e-mailed. Proforma 3 is HUF with an empty e-mail time. Proforma 4 is cancelled. The expected
// active RON total 171.25 equals 119 + 10 × 4.975 + 200 × 1.25 / 100.
const char kSeed[] =
    "INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'den', 'Alfa Prod SRL'), ('PREST', 'sediu', "
    "'Str. Unirii 1'), ('PREST', 'cui', '123456'), ('PREST', 'atrf', 'RO');"
    "UPDATE param_proforme SET serie='PF', nr=5, cota_tva_1=19, cota_tva_2=9, emis_de='Ion Pop', obs='Valabilă 7 "
    "zile' WHERE id=1;"
    "INSERT INTO facturi (id, serie, nr, data, benef_den, anulat, tot) VALUES (3, 'F', 12, '2026-03-05', 'Beta SA', "
    "0, 119);"
    "INSERT INTO proforme (id, id_factura, email_sent_time, anulat, serie, nr, data, moneda, moneda_multi, "
    "curs_valutar, cv_moneda, cv_multi, cv_xrate, benef_den, val, tva, tot, produse, obs) VALUES "
    "(1, 0, NULL, 0, 'PF', 1, '2026-03-01', 'RON', 1, 1.0, '', 1, 0, 'Alfa SRL', 100, 19, 119, "
    "'P1' || char(9, 9, 9) || 'Marfă' || char(9) || 'buc' || char(9) || '1' || char(9) || '100.00' || char(9) || "
    "'100.00' || char(9) || '19%' || char(9) || '19.00' || char(9) || '119.00', 'Vechi'),"
    "(2, 3, '2026-03-02 10:00:00', 0, 'PF', 2, '2026-03-02', 'EUR', 1, 4.975, 'EUR', 1, 10000, 'Beta SA', 8.4, "
    "1.6, 10, '', ''),"
    "(3, 0, '', 0, 'PF', 3, '2026-03-03', 'HUF', 100, 1.25, 'HUF', 100, 12500, 'Gama', 200, 0, 200, '', ''),"
    "(4, 0, NULL, 1, 'PF', 4, '2026-03-04', 'RON', 1, 1.0, '', 1, 0, 'Delta', 7.5, 0, 7.5, '', '');";

class ViewProformeTest : public orvtest::AppGuiTest {
protected:
  std::unique_ptr<orvtest::AppDatabase> database;
  TestShell shell;
  // Shared so the watcher's queued lambdas keep the record alive after the fixture object is gone.
  std::shared_ptr<Boxes> boxes = std::make_shared<Boxes>();
  FX::FXMainWindow *win = nullptr;
  ORVViewProforme *view = nullptr;

  void SetUp() override {
    AppGuiTest::SetUp();
    if(IsSkipped()) return;
    // A short busy wait, so the COMMIT under ReadLock gives up quickly. TearDown sets it back to
    // 0.
    ORVSQLDatabase::setBusyTimeout(200);
    database = std::make_unique<orvtest::AppDatabase>();
    g_shell = &shell;
    watch(boxes);
    sql(kSeed);
  }
  void TearDown() override {
    boxes->alive = false;
    delete win;
    win = nullptr;
    g_shell = nullptr;
    // Tests switch these currency options, so each test starts with all three off.
    g_valutaProforme = g_valutaFacturi = g_valutaAvize = 0;
    database.reset();
    ORVSQLDatabase::setBusyTimeout(0);
    AppGuiTest::TearDown();
  }

  // Re-arms itself before checking, so it keeps polling whether or not a box is up. It only acts
  // on a shown modal message box. When no reply is queued, the box is cancelled and its record
  // gets the "unexpected " prefix, so a stray box fails a check instead of blocking the test.
  static void watch(std::shared_ptr<Boxes> b) {
    later(40, [b] {
      if(!b->alive) return;
      watch(b);
      auto *box = dynamic_cast<ns_ORVMessageBox::Dialog *>(app()->getModalWindow());
      if(!box || !box->shown()) return;
      bool yes = false;
      std::string mark;
      if(b->replies.empty())
        mark = "unexpected ";
      else {
        yes = b->replies.front();
        b->replies.pop_front();
      }
      b->seen.push_back(mark + orvtest::modalTitle(app()) + "|" + orvtest::boxText(box));
      box->handle(box, FXSEL(FX::SEL_COMMAND, yes ? FX::FXDialogBox::ID_ACCEPT : FX::FXDialogBox::ID_CANCEL), nullptr);
    });
  }
  void reply(std::vector<bool> answers) {
    // Clears the record, so each step sees only the boxes its own action raised.
    boxes->seen.clear();
    boxes->replies.assign(answers.begin(), answers.end());
  }
  const std::vector<std::string>& seen() const { return boxes->seen; }
  // Runs through the sqlite3 shell and returns its text output, with columns joined by '|'.
  std::string sql(const std::string& query) { return database->shell(query); }
  // A new database file with the seed, for the next case.
  void fresh() {
    database.reset();
    database = std::make_unique<orvtest::AppDatabase>();
    sql(kSeed);
  }

  void build(bool valuta = true) {
    // Set before the view is built. With it on, the list carries a currency column and the total a
    // "RON" suffix, as the list cases show.
    g_valutaProforme = valuta ? 1 : 0;
    win = new FX::FXMainWindow(app(), "proforme", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 760);
    view = new ORVViewProforme(win);
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    view->restoreLayout();
    view->perioada->reset(); // every date of the seed, whatever today is
    view->refresh();
    runFor(50);
  }
  long act(int code) {
    // The editor action code travels as the data pointer of ID_EDITOR. The tests read a return of
    // 1 as done and 0 as refused.
    return view->handle(view, FXSEL(FX::SEL_COMMAND, ORVViewProforme::ID_EDITOR),
                        reinterpret_cast<void *>(static_cast<intptr_t>(code)));
  }
  void select(int id) {
    const int index = view->findRow(id);
    ASSERT_GE(index, 0) << id;
    view->list->setCurrentItem(index);
    // Sends ID_LIST as a click on the row would, so the view loads that proforma.
    view->handle(view, FXSEL(FX::SEL_COMMAND, ORVViewProforme::ID_LIST), nullptr);
    ASSERT_EQ(view->proforma.id, id);
  }
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for(int i = 0; i < view->list->getNumItems(); ++i)
      out.push_back(view->list->getItemText(i).text());
    return out;
  }
  // "state/mini" of a row: each "-" (blank), "@" (e-mailed) or "v" (invoiced).
  std::string marks(int id) const {
    // findRow gives -1 for a row not in the list, so callers only pass ids that are shown. "?"
    // marks an icon other than the three known ones.
    auto *item = static_cast<ORVIconItem *>(view->list->getItem(view->findRow(id)));
    auto mark = [this](FX::FXIcon *icon) {
      return icon == view->icons[ORVViewProforme::IconEmailed]    ? "@"
             : icon == view->icons[ORVViewProforme::IconFacturat] ? "v"
             : icon == view->icons[ORVViewProforme::IconBlank]    ? "-"
                                                                  : "?";
    };
    return std::string(mark(item->getStateIcon())) + "/" + mark(item->getMiniIcon());
  }
  // The buyer and a line typed into the editor, as the form would carry them.
  void typeBuyer(const char *name) {
    view->proforma.benef_den = name;
    // Copies the model into the form, so the save reads the buyer from the form.
    view->editor.modelToForm(view->proforma);
  }
};

TEST_F(ViewProformeTest, ListShowsRowsMarksAndTheRonTotal) {
  struct Case {
    const char *name;
    bool valuta;
    bool cancelled;
    std::vector<std::string> rows;
    const char *count;
    const char *total;
  } cases[] = {
      {"currency on",
       true,
       false,
       {"PF-1\t01-03-2026\tAlfa SRL\tRON\t119.00", "PF-2\t02-03-2026\tBeta SA\tEUR\t10.00",
        "PF-3\t03-03-2026\tGama\tHUF\t200.00"},
       "3",
       "171.25 RON"},
      {"currency off",
       false,
       false,
       {"PF-1\t01-03-2026\tAlfa SRL\t119.00", "PF-2\t02-03-2026\tBeta SA\t10.00", "PF-3\t03-03-2026\tGama\t200.00"},
       "3",
       "171.25"},
      {"cancelled", true, true, {"PF-4\t04-03-2026\tDelta\tRON\t7.50"}, "1", "7.50 RON"},
  };
  // Each case builds its own window and deletes it at the end. Nulling win keeps TearDown from
  // deleting it twice.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.valuta);
    // With the check on, only cancelled proformas are listed, so the case sees just PF-4 and its
    // own total.
    view->anulate->setCheck(c.cancelled);
    view->reload(nullptr, 0, nullptr);
    EXPECT_EQ(rows(), c.rows);
    EXPECT_STREQ(view->count->getText().text(), c.count);
    EXPECT_STREQ(view->total->getText().text(), c.total);
    view->selectionTotal();
    EXPECT_STREQ(view->total->getText().text(), c.total);
    if(!c.cancelled) {
      // An e-mail time marks the row, an empty one does not; an invoice gives the check mark.
      EXPECT_EQ(marks(1), "-/-");
      EXPECT_EQ(marks(2), "@/v");
      EXPECT_EQ(marks(3), "-/-");
      EXPECT_EQ(view->proforma.id, 1); // the first row is loaded
      // After the editor's e-mail went out the row takes the envelope from the database.
      sql("UPDATE proforme SET email_sent_time='2026-03-09 08:00:00' WHERE id=1");
      EXPECT_EQ(act(ORVGuiProforma::ActEmailed), 1);
      EXPECT_EQ(marks(1), "@/-");
      sql("UPDATE proforme SET email_sent_time=NULL WHERE id=1");
    }
    delete win;
    win = nullptr;
  }
}

TEST_F(ViewProformeTest, NewCloneAndModifyAreSavedAsTheDatabaseShows) {
  // Today's rates, for the clone's refreshed rate.
  const std::string rates = orvtest::sharedDir() + "/reference/bnr/nbrfxrates2024.xml";
  // The rates XML is stored where the rate store loads from, so no download is needed.
  database->db().execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('XRATE', 'bnr', ?)",
                               ORVSQLBinds(ORVSQLBind(ORVString(orvtest::readFile(rates)))));
  ORVBufCursValutar store(nullptr, 0);
  store.backoff = 1000000; // no download of its own
  ASSERT_EQ(store.load(), 0);
  // The clone reads the rate of the day through this global, which the test clears at its end.
  g_rateStore = &store;
  // Computes the integer the clone must put in cv_xrate: the last Cube's EUR rate times 10000,
  // rounded. For example, 4.9756 becomes 49756.
  orvtest::CommandResult eur =
      orvtest::run({"/usr/bin/python3", "-c",
                    "import sys, xml.etree.ElementTree as E\n"
                    "ns = '{http://www.bnr.ro/xsd}'\n"
                    "cube = E.parse(sys.argv[1]).getroot().iter(ns + 'Cube')\n"
                    "last = list(cube)[-1]\n"
                    "print(int(round(float([r.text for r in last if r.get('currency') == 'EUR'][0]) * 10000)))\n",
                    rates});
  ASSERT_EQ(eur.status, 0) << eur.err;
  // Drops the newline that print adds.
  eur.out.pop_back();

  build();
  // New: the parameters' series and number; the counter one higher after the save.
  reply({});
  ASSERT_EQ(act(ORVGuiProforma::ActNew), 1) << (seen().empty() ? "" : seen()[0]);
  EXPECT_TRUE(view->editing);
  EXPECT_EQ(view->proforma.serie, "PF");
  EXPECT_EQ(view->proforma.nr, 5);
  EXPECT_EQ(view->proforma.prest_den, "Alfa Prod SRL");
  typeBuyer("Client Nou SRL");
  ASSERT_EQ(act(ORVGuiProforma::ActSave), 1) << (seen().empty() ? "" : seen()[0]);
  EXPECT_TRUE(seen().empty()) << seen()[0];
  EXPECT_FALSE(view->editing);
  const std::string created = sql("SELECT id FROM proforme WHERE serie='PF' AND nr=5");
  EXPECT_EQ(sql("SELECT benef_den, anulat, emis_de, obs FROM proforme WHERE id=" + created),
            "Client Nou SRL|0|Ion Pop|Valabilă 7 zile");
  // The parameters' counter moves from 5 to 6 only with the save.
  EXPECT_EQ(sql("SELECT nr FROM param_proforme WHERE id=1"), "6");
  EXPECT_EQ(rows().back().substr(0, 5), "PF-5\t");
  EXPECT_EQ(view->proforma.id, std::stoi(created));

  // Clone of the invoiced, e-mailed EUR proforma: new id and number, links and mark
  // cleared, the rate of the day.
  select(2);
  ASSERT_EQ(act(ORVGuiProforma::ActClone), 1) << (seen().empty() ? "" : seen()[0]);
  EXPECT_EQ(view->proforma.cv_xrate, std::stoi(eur.out));
  ASSERT_EQ(act(ORVGuiProforma::ActSave), 1) << (seen().empty() ? "" : seen()[0]);
  const std::string clone = sql("SELECT id FROM proforme WHERE serie='PF' AND nr=6");
  EXPECT_EQ(sql("SELECT id_factura, COALESCE(email_sent_time, ''), anulat, benef_den, moneda, cv_xrate FROM "
                "proforme WHERE id=" +
                clone),
            "0||0|Beta SA|EUR|" + eur.out);
  // The clone took number 6, so the counter is now 7.
  EXPECT_EQ(sql("SELECT nr FROM param_proforme WHERE id=1"), "7");
  // The source proforma keeps its invoice link and e-mail time.
  EXPECT_EQ(sql("SELECT id_factura, email_sent_time FROM proforme WHERE id=2"), "3|2026-03-02 10:00:00");
  EXPECT_EQ(marks(std::stoi(clone)), "-/-");

  // Modify keeps the number and the row's marks, takes today's company data.
  sql("UPDATE optiuni SET val='Alfa Prod Nou SRL' WHERE ctx='PREST' AND opt='den'");
  select(2);
  ASSERT_EQ(act(ORVGuiProforma::ActModify), 1);
  typeBuyer("Beta Renumit SA");
  ASSERT_EQ(act(ORVGuiProforma::ActSave), 1) << (seen().empty() ? "" : seen()[0]);
  EXPECT_EQ(sql("SELECT serie, nr, benef_den, prest_den, id_factura FROM proforme WHERE id=2"),
            "PF|2|Beta Renumit SA|Alfa Prod Nou SRL|3");
  EXPECT_EQ(marks(2), "@/v");
  EXPECT_EQ(view->list->getItemText(view->findRow(2)).text(),
            std::string("PF-2\t02-03-2026\tBeta Renumit SA\tEUR\t10.00"));
  // The four seeded proformas plus the new one and the clone.
  EXPECT_EQ(sql("SELECT COUNT(*) FROM proforme"), "6");
  g_rateStore = nullptr;
}

TEST_F(ViewProformeTest, CancelReactivateAndDeleteAskFirstAndLeaveTheInvoiceAlone) {
  const char cancelNote[] = "\nATENŢIE: Factura generată din această proformă, cu seria \"F\" şi numărul \"12\", "
                            "_NU_ va fi anulată.";
  const char activateNote[] = "\nATENŢIE: Factura generată din această proformă, cu seria \"F\" şi numărul \"12\", "
                              "_NU_ va fi validată.";
  const char deleteNote[] = "\nATENŢIE: Factura generată din această proformă, cu seria \"F\" şi numărul \"12\", "
                            "_NU_ va fi ştearsă.";
  struct Case {
    const char *name;
    int id;
    bool invoiceGone;
    bool withNote;
  } cases[] = {
      {"with its invoice", 2, false, true},
      {"its invoice deleted", 2, true, false},
      {"never invoiced", 1, false, false},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes sure the proforma starts active.
    sql("UPDATE proforme SET anulat=0 WHERE id=" + std::to_string(c.id));
    // id_factura still says 3, yet without the invoice row the question must carry no note.
    if(c.invoiceGone) sql("DELETE FROM facturi WHERE id=3");
    // A snapshot of the invoices, compared after the delete to show they were not touched.
    const std::string invoice = sql("SELECT * FROM facturi");
    const std::string serieNr = "cu seria \"PF\" şi numărul \"" + std::to_string(c.id) + "\"";
    build();
    select(c.id);

    // Declined: nothing changes.
    reply({false});
    // A declined question returns 0.
    EXPECT_EQ(act(ORVGuiProforma::ActToggleCancel), 0);
    EXPECT_EQ(sql("SELECT anulat FROM proforme WHERE id=" + std::to_string(c.id)), "0");

    reply({true});
    ASSERT_EQ(act(ORVGuiProforma::ActToggleCancel), 1);
    EXPECT_EQ(seen(), std::vector<std::string>{"Anulare proforma|Doriţi să anulaţi proforma " + serieNr + "?" +
                                               (c.withNote ? cancelNote : "")});
    EXPECT_EQ(sql("SELECT anulat FROM proforme WHERE id=" + std::to_string(c.id)), "1");
    // The list shows active proformas only, so the cancelled row leaves it and the count drops
    // from 3 to 2.
    EXPECT_EQ(view->findRow(c.id), -1);
    EXPECT_STREQ(view->count->getText().text(), "2");

    // Switches to the cancelled list, where the row can be selected again.
    view->anulate->setCheck(true);
    view->reload(nullptr, 0, nullptr);
    select(c.id);
    reply({true});
    ASSERT_EQ(act(ORVGuiProforma::ActToggleCancel), 1);
    EXPECT_EQ(seen(), std::vector<std::string>{"Validare proforma|Doriţi să validaţi proforma " + serieNr + "?" +
                                               (c.withNote ? activateNote : "")});
    EXPECT_EQ(sql("SELECT anulat FROM proforme WHERE id=" + std::to_string(c.id)), "0");

    view->anulate->setCheck(false);
    view->reload(nullptr, 0, nullptr);
    select(c.id);
    reply({true});
    ASSERT_EQ(act(ORVGuiProforma::ActDelete), 1);
    EXPECT_EQ(seen(), std::vector<std::string>{"Sterge proforma|Doriţi să ştergeţi proforma " + serieNr + "?\n" +
                                               (c.withNote ? deleteNote : "") +
                                               "\nATENŢIE: Documentele şterse se pierd definitiv, nu se mai pot "
                                               "recupera."});
    EXPECT_EQ(sql("SELECT COUNT(*) FROM proforme WHERE id=" + std::to_string(c.id)), "0");
    EXPECT_EQ(sql("SELECT * FROM facturi"), invoice);
    // The row was active again before the delete, so the count falls from 3 to 2.
    EXPECT_STREQ(view->count->getText().text(), "2");
    delete win;
    win = nullptr;
    // Brings back the deleted row for the next case.
    fresh();
  }
}

TEST_F(ViewProformeTest, ANewProformaIsRefusedBeforeEditingUntilTheParametersAreUsable) {
  struct Case {
    const char *name;
    const char *setup;
    const char *question;
    bool configure; // "&Da", then the dialog saves a free number
    int nr;         // the number the new proforma takes; 0: refused
  } cases[] = {
      {"used series and number", "UPDATE param_proforme SET nr=2",
       "Eroare configurare|Deja există o proformă cu seria 'PF' şi numărul '2'.\nDoriţi să configuraţi acum?", false,
       0},
      {"VAT rate missing for a VAT payer", "UPDATE param_proforme SET cota_tva_1=0, cota_tva_2=9",
       "Eroare configurare|Atributul fiscal al prestatorului este 'RO', dar cota TVA nu este configurată.\nDoriţi să "
       "o configuraţi acum?",
       false, 0},
      {"no series", "UPDATE param_proforme SET serie=''",
       "Eroare configurare|Nu este configurată seria proformei.\nDoriţi să o configuraţi acum?", false, 0},
      {"used, then configured", "UPDATE param_proforme SET nr=2",
       "Eroare configurare|Deja există o proformă cu seria 'PF' şi numărul '2'.\nDoriţi să configuraţi acum?", true, 9},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores usable parameters, then applies the case's fault on top.
    sql(std::string("UPDATE param_proforme SET serie='PF', nr=5, cota_tva_1=19;") + c.setup);
    shell.paramRuns = 0;
    // Used only when the case answers "&Da". It saves a free number 9 and a VAT rate, so the new
    // proforma can then go ahead.
    shell.onParam = [this] {
      sql("UPDATE param_proforme SET nr=9, cota_tva_1=19 WHERE id=1");
      return true;
    };
    build();
    // A full dump, so a refusal can be checked to change nothing anywhere.
    const std::string before = sql(".dump");
    reply({c.configure});
    EXPECT_EQ(act(ORVGuiProforma::ActNew), c.nr ? 1 : 0);
    ASSERT_FALSE(seen().empty());
    EXPECT_EQ(seen()[0], c.question);
    EXPECT_EQ(seen().size(), 1u);
    EXPECT_EQ(shell.paramRuns, c.configure ? 1 : 0);
    EXPECT_EQ(view->editing, c.nr != 0);
    if(c.nr) {
      EXPECT_EQ(view->proforma.nr, c.nr);
      EXPECT_EQ(view->proforma.id, 0);
      view->editing = false;
    }
    else {
      EXPECT_EQ(sql(".dump"), before);
      // The seeded row 1 has no prest_den. An empty value shows that the half-made new proforma
      // did not stay loaded.
      EXPECT_EQ(view->proforma.id, 1); // the shown proforma, loaded again
      EXPECT_EQ(view->proforma.prest_den, "");
    }
    delete win;
    win = nullptr;
  }
}

TEST_F(ViewProformeTest, AFailedCommitLeavesBothTablesAndKeepsTheEdit) {
  build();
  reply({});
  ASSERT_EQ(act(ORVGuiProforma::ActNew), 1);
  typeBuyer("Client Blocat SRL");
  // Both tables together, since a save writes the proforma and advances the counter.
  const std::string before = sql("SELECT * FROM proforme; SELECT * FROM param_proforme;");
  {
    // While the other process holds its read lock, the COMMIT outlasts the 200 ms busy wait.
    ReadLock lock(database->path());
    reply({true});
    // The failed save returns 0, shows one error box and keeps the unsaved edit, id 0 included.
    EXPECT_EQ(act(ORVGuiProforma::ActSave), 0);
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].rfind("Eroare|Eroare salvare proformă:\n", 0), 0u) << seen()[0];
    EXPECT_TRUE(view->editing);
    EXPECT_EQ(view->proforma.id, 0);
    EXPECT_EQ(view->proforma.benef_den, "Client Blocat SRL");
    lock.release();
  }
  EXPECT_EQ(sql("SELECT * FROM proforme; SELECT * FROM param_proforme;"), before);
  // Once the reader is gone the same edit saves with the number it would have had.
  reply({});
  ASSERT_EQ(act(ORVGuiProforma::ActSave), 1) << (seen().empty() ? "" : seen()[0]);
  // Still number 5: the failed attempt did not use up a number.
  EXPECT_EQ(sql("SELECT nr, benef_den FROM proforme WHERE benef_den='Client Blocat SRL'"), "5|Client Blocat SRL");
  EXPECT_EQ(sql("SELECT nr FROM param_proforme"), "6");
}

TEST_F(ViewProformeTest, CurrencyRefusalsNameTheCurrencyAndChangeNothing) {
  struct Case {
    const char *name;
    int action;
    int *option; // the switch turned off
    const char *box;
  } cases[] = {
      {"clone", ORVGuiProforma::ActClone, &g_valutaProforme,
       "Eroare|Nu puteţi să clonaţi proforme în valută (EUR) deoarece proformele în valută sunt dezactivate.\nPentru "
       "a activa, intraţi în Opţiuni -> Proforme şi selectaţi \"Activează proforme în valută\"."},
      {"modify", ORVGuiProforma::ActModify, &g_valutaProforme,
       "Eroare|Nu puteţi să modificaţi proforme în valută (EUR) deoarece proformele în valută sunt dezactivate.\n"
       "Pentru a activa, intraţi în Opţiuni -> Proforme şi selectaţi \"Activează proforme în valută\"."},
      {"invoice", ORVGuiProforma::ActFactura, &g_valutaFacturi,
       "Eroare|Nu puteţi să facturaţi în valută (EUR) deoarece facturarea în valută este dezactivată.\nPentru a o "
       "activa, intraţi în Opţiuni -> Facturare şi selectaţi \"Activează facturarea în valută\"."},
      {"delivery note", ORVGuiProforma::ActAviz, &g_valutaAvize,
       "Eroare|Nu puteţi să creați avize în valută (EUR) deoarece avizarea în valută este dezactivată.\nPentru a o "
       "activa, intraţi în Opţiuni -> Aviz şi selectaţi \"Activează avize în valută\"."},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Turns the other switches on, so only the case's own switch can cause the refusal.
    g_valutaFacturi = g_valutaAvize = 1;
    // Builds with proforma currency on, except in the cases that test that very switch. The case's
    // switch is then cleared after the build.
    build(c.option != &g_valutaProforme);
    *c.option = 0;
    // Proforma 2 is the EUR one the refusals name.
    select(2);
    const std::string before = sql(".dump");
    reply({true});
    EXPECT_EQ(act(c.action), 0);
    EXPECT_EQ(seen(), std::vector<std::string>{c.box});
    EXPECT_FALSE(view->editing);
    // A refusal must not switch to another view.
    EXPECT_TRUE(shell.shown.empty());
    EXPECT_EQ(view->proforma.id, 2);
    EXPECT_EQ(sql(".dump"), before);
    delete win;
    win = nullptr;
  }
}

TEST_F(ViewProformeTest, AnInvoiceFromAProformaKeepsItsLinesAndLinksOnlyWhenSaved) {
  g_valutaFacturi = 1;
  // The invoice parameters: series F, next number 20.
  sql("INSERT OR REPLACE INTO param_facturi (id, serie, nr, cota_tva_1, cota_tva_2, cota_tva_3, cota_tva_4) VALUES "
      "(1, 'F', 20, 19, 9, 5, 0)");
  auto *invoices = new FX::FXMainWindow(app(), "facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 760);
  auto *invoiceView = new ORVViewFacturi(invoices);
  invoices->create();
  // Only "facturi" finds a view. Any other key gets none.
  shell.onShow = [invoiceView](const ORVString& key) -> ORVViewBase * {
    return key == ORVString("facturi") ? invoiceView : nullptr;
  };
  build();
  const std::string lines = sql("SELECT produse FROM proforme WHERE id=1");

  // Discarded: the proforma stays without an invoice.
  select(1);
  reply({});
  ASSERT_EQ(act(ORVGuiProforma::ActFactura), 1);
  EXPECT_EQ(shell.shown, std::vector<std::string>{"facturi"});
  ASSERT_TRUE(invoiceView->editing) << (seen().empty() ? "" : seen()[0]);
  EXPECT_EQ(invoiceView->model.produse.text(), lines);
  EXPECT_FALSE(view->editing);
  // The proforma is linked only when the invoice is saved, so discarding leaves id_factura 0.
  invoiceView->discard();
  EXPECT_EQ(sql("SELECT id_factura FROM proforme WHERE id=1"), "0");

  // Saved: the invoice keeps the prices and VAT, and the proforma points at it.
  ASSERT_EQ(act(ORVGuiProforma::ActFactura), 1);
  ASSERT_TRUE(invoiceView->editing);
  EXPECT_EQ(invoiceView->model.benef_den, "Alfa SRL");
  ASSERT_EQ(invoiceView->save(), 1) << (seen().empty() ? "" : seen()[0]);
  const std::string invoice = sql("SELECT id FROM facturi WHERE serie='F' AND nr=20");
  // Proforma 1's value, VAT and total carry over: 100, 19 and 119.
  EXPECT_EQ(sql("SELECT produse, val, tva, tot FROM facturi WHERE id=" + invoice), lines + "|100|19|119");
  EXPECT_EQ(sql("SELECT id_factura FROM proforme WHERE id=1"), invoice);
  view->reload(nullptr, 0, nullptr);
  // The check mark now comes from the new link.
  EXPECT_EQ(marks(1), "-/v");
  delete invoices;
}

TEST_F(ViewProformeTest, ADeliveryNoteTakesEightFieldLinesAndTheDiscountAsMinusOne) {
  struct Case {
    const char *name;
    const char *lines; // the proforma's, "|" for TAB
    const char *aviz;  // the delivery note's
  } cases[] = {
      {"products and a discount",
       "P1|||Marfă|buc|1|100.00|100.00|19%|19.00|119.00\nP2|||Servicii|ora|1|50.00|50.00|19%|9.50|59.50\n"
       "|||Discount 10%||-1|15.00|-15.00|19%|-2.85|%-10",
       "P1|||Marfă|buc|1|100.00|100.00\nP2|||Servicii|ora|1|50.00|50.00\n|||Discount 10%||-1|15.00|-15.00"},
      {"a penalty", "P1|C1|N1|Marfă|kg|2.50|4.0000|10.00|9%|0.90|4.36\n|||Penalizare||1|1.00|1.00|9%|0.09|%10",
       "P1|C1|N1|Marfă|kg|2.50|4.0000|10.00\n|||Penalizare||1|1.00|1.00"},
      {"no lines", "", ""},
  };
  // "|" stands for TAB so the cases stay readable.
  auto tabs = [](std::string s) {
    for(char& ch : s)
      if(ch == '|') ch = '\t';
    return s;
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ORVModelProforma p;
    p.benef_den = "Beta SA";
    p.benef_email = "beta@example.ro";
    p.moneda = "RON";
    p.val = 135;
    p.produse = tabs(c.lines).c_str();
    // Each 11-field proforma line keeps only its first eight fields.
    // "P1|||Marfă|buc|1|100.00|100.00|19%|19.00|119.00" becomes "P1|||Marfă|buc|1|100.00|100.00",
    // and the discount line keeps its quantity -1.
    ORVModelAviz a = ORVViewProforme::avizModel(p);
    EXPECT_EQ(std::string(a.produse.text()), tabs(c.aviz));
    EXPECT_EQ(a.benef_den, "Beta SA");
    EXPECT_EQ(a.benef_email, ""); // a delivery note is not e-mailed from here
    EXPECT_EQ(a.val, 135);
  }
}

TEST_F(ViewProformeTest, EmiteAvizStartsADeliveryNoteWithEightFieldLinesThatTheSaveStores) {
  auto tabs = [](std::string s) {
    for(char& ch : s)
      if(ch == '|') ch = '\t';
    return s;
  };
  sql("UPDATE param_avize SET serie='AV', nr=7 WHERE id=1");
  // Gives proforma 1 the products-and-discount lines, with matching value, VAT and total.
  sql("UPDATE proforme SET val=135, tva=25.65, tot=160.65, produse='" +
      tabs("P1|||Marfă|buc|1|100.00|100.00|19%|19.00|119.00\nP2|||Servicii|ora|1|50.00|50.00|19%|9.50|59.50\n"
           "|||Discount 10%||-1|15.00|-15.00|19%|-2.85|%-10") +
      "' WHERE id=1");
  const std::string expected =
      tabs("P1|||Marfă|buc|1|100.00|100.00\nP2|||Servicii|ora|1|50.00|50.00\n|||Discount 10%||-1|15.00|-15.00");
  build();
  select(1);

  // Without a delivery-note view to go to nothing happens, and nothing breaks.
  reply({});
  // With showView returning null, the action still returns 1 and shows no box.
  ASSERT_EQ(act(ORVGuiProforma::ActAviz), 1);
  EXPECT_EQ(shell.shown, std::vector<std::string>{"avize"});
  EXPECT_TRUE(seen().empty()) << seen()[0];

  auto *notes = new FX::FXMainWindow(app(), "avize", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 760);
  auto *avizeView = new ORVViewAvize(notes);
  notes->create();
  shell.onShow = [avizeView](const ORVString& key) -> ORVViewBase * {
    return key == ORVString("avize") ? avizeView : nullptr;
  };
  ASSERT_EQ(act(ORVGuiProforma::ActAviz), 1);
  ASSERT_TRUE(avizeView->editing) << (seen().empty() ? "" : seen()[0]);
  EXPECT_FALSE(view->editing);
  EXPECT_EQ(std::string(avizeView->model.produse.text()), expected);
  EXPECT_EQ(avizeView->model.benef_den, "Alfa SRL");
  // The number comes from param_avize, set to 7 above.
  EXPECT_EQ(avizeView->model.nr, 7);

  ASSERT_EQ(avizeView->save(), 1) << (seen().empty() ? "" : seen()[0]);
  EXPECT_EQ(sql("SELECT serie, nr, benef_den FROM avize WHERE serie='AV' AND nr=7"), "AV|7|Alfa SRL");
  EXPECT_EQ(sql("SELECT produse FROM avize WHERE serie='AV' AND nr=7"), expected);
  // The proforma itself is left as it was.
  EXPECT_EQ(sql("SELECT id_factura, anulat FROM proforme WHERE id=1"), "0|0");
  delete notes;
}

TEST_F(ViewProformeTest, Screenshot) {
  build();
  select(2);
  runFor(300);
  app()->forceRefresh();
  app()->repaint();
  app()->flush(true);
  runFor(300);
  // In the test's working folder under build/, for a look by eye; a black screen means
  // nothing was drawn.
  orvtest::CommandResult r = orvtest::run(
      {"sh", "-c",
       "xwd -root -silent | convert xwd:- \"$0\" && convert \"$0\" -format '%[fx:mean]' info:", "ORVViewProforme.png"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GT(std::stod(r.out), 0.3) << r.out;
}

} // namespace
