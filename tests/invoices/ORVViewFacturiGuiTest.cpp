// The invoice view under Xvfb on a database seeded with the sqlite3 shell: every filter
// lists the rows that the same WHERE lists in sqlite3, the RON total, the row icons, the
// list report and the list export of the current filter, the editor loading the chosen
// invoice, and the layout.
#include "core/ORVSearchIndex.h"
#include "db/ORVQuestionBox.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "tests/printing/PrnDialogSupport.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWidgetFilterBeneficiar.h"

#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvtest::PrnDialogTest;

// A date `days` from today by the local clock, YYYY-MM-DD.
std::string dayFromToday(int days) {
  // Steps whole days of 86400 seconds. localtime_r gives the local calendar date, so -3 is three
  // days ago.
  time_t t = time(nullptr) + days * 86400;
  struct tm tm;
  localtime_r(&t, &tm);
  char z[16];
  strftime(z, sizeof z, "%Y-%m-%d", &tm);
  return z;
}

// One facturi row as seed() inserts it. The four SQL-literal fields are pasted unquoted, so they
// carry NULL, numbers or already-quoted text.
struct Row {
  int id;
  const char *serie;
  int nr;
  std::string data;
  const char *benef;
  const char *plucru;
  const char *moneda;
  const char *tot;
  const char *curs;
  const char *achitat;
  std::string scadenta;
  int anulat;
  const char *idEFactura; // SQL literal
  const char *status;     // SQL literal
  const char *idStorno;   // SQL literal
  const char *email;      // SQL literal
};

class ViewFacturi : public PrnDialogTest {
protected:
  FX::FXMainWindow *win = nullptr;
  ORVViewFacturi *view = nullptr;

  // g_scadenta = 5 makes the due-soon window five days. It matches the filters' DATE('now', '+5
  // days') and the icon cases at 5 and 6 days ahead.
  void SetUp() override {
    PrnDialogTest::SetUp();
    if(IsSkipped()) return;
    g_trackPlati = 1;
    g_valutaFacturi = 1;
    g_benefPlucru = 1;
    g_scadenta = 5;
  }
  // The window goes before the base teardown. The three switches return to 0 for the next test.
  void TearDown() override {
    delete win;
    win = nullptr;
    g_trackPlati = g_valutaFacturi = g_benefPlucru = 0;
    PrnDialogTest::TearDown();
  }

  // Everything is inserted in one transaction through the sqlite3 shell. benef_den_searchable is
  // filled with ORVSearchIndex::normalize so the buyer pattern matches as the view expects.
  void seed(const std::vector<Row>& rows) {
    std::string sql = "BEGIN;";
    for(const Row& r : rows) {
      sql += "INSERT INTO facturi (id, serie, nr, data, benef_den, benef_den_searchable, benef_plucru, moneda, "
             "moneda_multi, curs_valutar, tot, achitat_val, scadenta, anulat, id_efactura, status_efactura, "
             "id_fact_storno, email_sent_time) VALUES (" +
             std::to_string(r.id) + ",'" + r.serie + "'," + std::to_string(r.nr) + ",'" + r.data + "','" + r.benef +
             "','" + ORVSearchIndex::normalize(r.benef).toStdString() + "','" + r.plucru + "','" + r.moneda + "',1," +
             r.curs + "," + r.tot + "," + r.achitat + ",'" + r.scadenta + "'," + std::to_string(r.anulat) + "," +
             r.idEFactura + "," + r.status + "," + r.idStorno + "," + r.email + ");";
    }
    database.shell(sql + "COMMIT;");
  }

  // Nine invoices that between them pass and fail every filter.
  void seedStandard() {
    // Row 4 has no date, 5 is cancelled, 6 has a negative total, 7 is reversed by 6, and 8 totals
    // 0. Due dates relative to today keep the due filters stable on any day.
    seed({
        {1, "A", 7, "2024-03-05", "Beta Servicii SRL", "Cluj-Napoca", "RON", "119.00", "1", "119.00", "2024-03-20", 0,
         "NULL", "NULL", "NULL", "NULL"},
        {2, "A", 12, "2024-03-18", "Gama Trade SA", "", "EUR", "100.00", "4.9750", "40.00", dayFromToday(30), 0, "5001",
         "1", "NULL", "'2024-03-19 10:00:00'"},
        {3, "B", 1, "2024-04-02", "Beta Servicii SRL", "Sediu Cluj", "RON", "50.00", "1", "0", dayFromToday(2), 0,
         "5002", "-1", "NULL", "NULL"},
        {4, "B", 2, "", "Delta Prod SRL", "", "RON", "75.50", "1", "0", dayFromToday(-3), 0, "5003", "NULL", "NULL",
         "NULL"},
        {5, "A", 3, "2024-02-28", "Beta Servicii SRL", "", "RON", "20.00", "1", "0", dayFromToday(40), 1, "0", "NULL",
         "NULL", "NULL"},
        {6, "C", 9, "2024-03-31", "Omega Grup SRL", "Brasov", "RON", "-119.00", "1", "0", "", 0, "NULL", "NULL", "NULL",
         "NULL"},
        {7, "C", 10, "2024-03-10", "Omega Grup SRL", "", "RON", "300.00", "1", "0", dayFromToday(-1), 0, "-1", "NULL",
         "6", "NULL"},
        {8, "C", 11, "2024-03-11", "Zeta SRL", "", "RON", "0", "1", "0", "", 0, "NULL", "NULL", "NULL", "NULL"},
        {9, "A", 13, "2024-04-01", "Zeta SRL", "", "RON", "10.00", "1", "0", "", 0, "NULL", "NULL", "NULL", "NULL"},
    });
  }

  // restoreLayout runs before the period is reset and the list refreshed. runFor(50) lets the
  // window settle before tests read it.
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

  // The listed invoice ids, in list order.
  std::string listedIds() const {
    // Each item's data holds its invoice id as a pointer-sized integer.
    std::string ids;
    for(int i = 0; i < view->list->getNumItems(); i++) {
      if(i) ids += ",";
      ids += std::to_string(reinterpret_cast<intptr_t>(view->list->getItemData(i)));
    }
    return ids;
  }
  // The ids that sqlite3 lists for the WHERE text.
  std::string sqliteIds(const std::string& where) {
    // Orders by series then number, the order the view lists in. group_concat gives "" when
    // nothing matches.
    std::string out =
        database.shell("SELECT group_concat(id) FROM (SELECT id FROM facturi WHERE " + where + " ORDER BY serie, nr)");
    return out;
  }
  ORVIconItem *row(int id) const { return view->findRow(id); }
};

TEST_F(ViewFacturi, EachFilterListsTheRowsOfTheSameWhereInSqlite3) {
  seedStandard();
  build();
  // Left open: each unpaid-state case closes it with ")" after its due-date condition.
  const std::string pending = "(0<tot AND achitat_val=0 AND id_fact_storno IS NULL AND id_fact_stornata IS NULL";
  struct Case {
    const char *name;
    std::function<void(ORVViewFacturi&)> set;
    std::string where;
  };
  // By the cases below, box 0 is paid, 1 partly paid, 2 not due, 3 due soon and 4 overdue.
  auto payment = [](std::vector<int> boxes) {
    return [boxes](ORVViewFacturi& v) {
      for(int b : boxes)
        v.chkPayment[b]->setCheck(true);
    };
  };
  const std::vector<Case> cases = {
      {"nothing", [](ORVViewFacturi&) {}, "anulat=0"},
      {"series in lower case with a blank", [](ORVViewFacturi& v) { v.serieField->setText(" a "); },
       "UPPER(serie)='A' AND anulat=0"},
      {"number", [](ORVViewFacturi& v) { v.nrField->setText("12"); }, "nr=12 AND anulat=0"},
      {"cancelled", [](ORVViewFacturi& v) { v.chkAnulate->setCheck(true); }, "anulat=1"},
      {"cancelled ignores the payment boxes",
       [](ORVViewFacturi& v) {
         v.chkAnulate->setCheck(true);
         v.chkPayment[0]->setCheck(true);
       },
       "anulat=1"},
      {"not sent", [](ORVViewFacturi& v) { v.chkNetransmise->setCheck(true); },
       "anulat=0 AND (id_efactura IS NULL OR id_efactura='' OR id_efactura<=0)"},
      {"paid", payment({0}), "anulat=0 AND achitat_val>0 AND achitat_val>=tot"},
      {"paid and partly paid", payment({0, 1}), "anulat=0 AND achitat_val>0"},
      {"partly paid", payment({1}), "anulat=0 AND achitat_val>0 AND achitat_val<tot"},
      {"overdue", payment({4}), "anulat=0 AND " + pending + " AND scadenta < DATE('now'))"},
      {"due soon", payment({3}),
       "anulat=0 AND " + pending + " AND scadenta BETWEEN DATE('now') AND DATE('now', '+5 days'))"},
      {"not due", payment({2}), "anulat=0 AND " + pending + " AND scadenta > DATE('now', '+5 days'))"},
      {"the three unpaid states", payment({2, 3, 4}), "anulat=0 AND " + pending + ")"},
      {"all five", payment({0, 1, 2, 3, 4}), "anulat=0"},
      {"buyer pattern", [](ORVViewFacturi& v) { v.benefFilter->window()->setText("beta*", false); },
       "anulat=0 AND benef_den_searchable LIKE '" + ORVSearchIndex::normalize("beta").toStdString() + "%'"},
      {"work point", [](ORVViewFacturi& v) { v.plucruField->setText("cluj"); },
       "anulat=0 AND UPPER(benef_plucru) LIKE '%CLUJ%'"},
      {"period",
       [](ORVViewFacturi& v) {
         v.dateInterval->from->setEnabled(true);
         v.dateInterval->to->setEnabled(true);
         v.dateInterval->from->set("2024-03-01");
         v.dateInterval->to->set("2024-03-31");
         v.dateInterval->fromCheckBox()->setChecked(true);
         v.dateInterval->toCheckBox()->setChecked(true);
       },
       "(data BETWEEN '2024-03-01' AND '2024-03-31' OR data='') AND anulat=0"},
      {"start only",
       [](ORVViewFacturi& v) {
         v.dateInterval->from->setEnabled(true);
         v.dateInterval->from->set("2024-03-18");
         v.dateInterval->fromCheckBox()->setChecked(true);
       },
       "(data >= '2024-03-18' OR data='') AND anulat=0"},
  };
  // Every filter is cleared first, so each case sees only its own settings.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->dateInterval->reset();
    view->serieField->setText("");
    view->nrField->setText("");
    view->plucruField->setText("");
    view->benefFilter->window()->setText("", false);
    view->chkAnulate->setCheck(false);
    view->chkNetransmise->setCheck(false);
    for(FX::FXCheckButton *b : view->chkPayment)
      b->setCheck(false);
    c.set(*view);
    view->handle(view, FXSEL(FX::SEL_COMMAND, ORVViewFacturi::ID_FILTER), nullptr);
    const std::string expected = sqliteIds(c.where);
    EXPECT_EQ(listedIds(), expected);
    // The count is the number of commas plus one, so "3,4" shows 2. It is empty when nothing is
    // listed.
    EXPECT_EQ(view->countField->getText().text(),
              expected.empty() ? std::string() : std::to_string(std::count(expected.begin(), expected.end(), ',') + 1));
    // The first row's invoice is the one in the model and the editor.
    if(!expected.empty()) EXPECT_EQ(view->model.id, std::stoi(expected));
  }
}

// EUR 100 at 4.9750 counts as 497.50 RON in the total and in the row's valueRon.
TEST_F(ViewFacturi, TheTotalCountsForeignInvoicesInRonAndTheRowsShowThePart) {
  seed({{1, "E", 1, "2024-03-05", "Gama Trade SA", "", "EUR", "100", "4.9750", "0", dayFromToday(30), 0, "NULL", "NULL",
         "NULL", "NULL"}});
  build();
  ASSERT_EQ(view->list->getNumItems(), 1);
  EXPECT_STREQ(view->countField->getText().text(), "1");
  EXPECT_STREQ(view->totalField->getText().text(), "497.50 RON");
  EXPECT_EQ(row(1)->valueRon.toString(2), "497.50");
  EXPECT_STREQ(view->list->getItemText(0).text(), "E-1\t05-03-2024\tGama Trade SA\tEUR\t100.00\t");
  // Added in RON with grouping: 497.50 + 1,234.50.
  seed({{2, "E", 2, "2024-03-06", "Beta", "", "RON", "1234.5", "1", "1234.5", "2024-03-06", 0, "NULL", "NULL", "NULL",
         "NULL"}});
  view->refresh();
  // 497.50 + 1,234.50 = 1,732.00, with thousands grouping.
  EXPECT_STREQ(view->totalField->getText().text(), "1,732.00 RON");
  EXPECT_STREQ(view->list->getItemText(1).text(), "E-2\t06-03-2024\tBeta\tRON\t1,234.50\t1,234.50\t\t");
}

// An empty database leaves the count and total blank, no invoice loaded and no modal box.
TEST_F(ViewFacturi, AnEmptyDatabaseListsNothingAndShowsNoError) {
  build();
  EXPECT_EQ(view->list->getNumItems(), 0);
  EXPECT_STREQ(view->countField->getText().text(), "");
  EXPECT_STREQ(view->totalField->getText().text(), "");
  EXPECT_EQ(view->model.id, 0);
  EXPECT_EQ(app()->getModalWindow(), nullptr);
}

// The arguments to statusIcon are total, paid, due date and storno id. A storno link or a negative
// total wins first. Then a zero total or paid >= total gives paid, and any part paid gives
// partial. Otherwise the due date decides: past, empty or unreadable is overdue, today up to 5
// days ahead is due soon, and later is blank.
TEST_F(ViewFacturi, PaymentIconsFollowTheInvoiceState) {
  build();
  using I = ORVViewFacturi;
  struct Case {
    const char *name;
    const char *tot, *paid;
    std::string due;
    int storno;
    int expected; // IconCount: none
  };
  const std::vector<Case> cases = {
      {"reversed although unpaid", "100", "0", dayFromToday(30), 7, I::IconReversed},
      {"negative total", "-5", "0", dayFromToday(30), 0, I::IconReversed},
      {"zero total", "0", "0", "", 0, I::IconPaid},
      {"paid in full", "100", "100", "", 0, I::IconPaid},
      {"paid more", "100", "120", "", 0, I::IconPaid},
      {"partly paid", "100", "0.01", dayFromToday(-30), 0, I::IconPartial},
      {"due yesterday", "100", "0", dayFromToday(-1), 0, I::IconOverdue},
      {"due today", "100", "0", dayFromToday(0), 0, I::IconDueSoon},
      {"due on the last day ahead", "100", "0", dayFromToday(5), 0, I::IconDueSoon},
      {"due after the days ahead", "100", "0", dayFromToday(6), 0, I::IconBlank},
      {"due date without dashes", "100", "0",
       [] {
         std::string d = dayFromToday(-2);
         return d.substr(0, 4) + d.substr(5, 2) + d.substr(8, 2);
       }(),
       0, I::IconOverdue},
      {"empty due date", "100", "0", "", 0, I::IconOverdue},
      {"unreadable due date", "100", "0", "mâine", 0, I::IconOverdue},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(view->statusIcon(ORVDecimal(ORVString(c.tot)), ORVDecimal(ORVString(c.paid)), c.due.c_str(), c.storno),
              view->icons[c.expected]);
  }
  // With a window of 0, a date due today is still due soon.
  g_scadenta = 0;
  EXPECT_EQ(view->statusIcon(ORVDecimal(100), ORVDecimal(0), dayFromToday(0).c_str(), 0), view->icons[I::IconDueSoon]);
  // With payment tracking off there is no icon at all.
  g_trackPlati = 0;
  EXPECT_EQ(view->statusIcon(ORVDecimal(100), ORVDecimal(0), "", 0), nullptr);
}

// id_efactura NULL gives no state icon. Status 1 gives validated, -1 rejected, and no status
// pending. The id itself becomes uploadIndex (0 when NULL). A sent email gives the mini icon.
TEST_F(ViewFacturi, RowsCarryTheirEFacturaAndEmailIconsAndUploadIndex) {
  seedStandard();
  build();
  using I = ORVViewFacturi;
  struct Case {
    int id;
    int state, mini, second;
    int64_t upload;
  };
  const std::vector<Case> cases = {
      {1, I::IconBlank, I::IconBlank, I::IconPaid, 0},
      {2, I::IconEfValidated, I::IconEmailed, I::IconPartial, 5001},
      {3, I::IconEfRejected, I::IconBlank, I::IconDueSoon, 5002},
      {4, I::IconEfPending, I::IconBlank, I::IconOverdue, 5003},
      {6, I::IconBlank, I::IconBlank, I::IconReversed, 0},
      {7, I::IconEfPending, I::IconBlank, I::IconReversed, -1},
      {8, I::IconBlank, I::IconBlank, I::IconPaid, 0},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ORVIconItem *item = row(c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getStateIcon(), view->icons[c.state]);
    EXPECT_EQ(item->getMiniIcon(), view->icons[c.mini]);
    EXPECT_EQ(item->getSecondIcon(), view->icons[c.second]);
    EXPECT_EQ(item->uploadIndex, c.upload);
  }
  // The rows as drawn: a screenshot holds the ticks' own colours once the window has
  // settled (kept for review by eye when ORV_KEEP_PAGES is set).
  orvtest::TempDir shots;
  const std::string shot = shots.file("invoice-list.png");
  const std::vector<std::string> ticks = {"#28B428", "#F0D21E", "#DC1E1E"}; // paid, partly paid, reversed
  std::string colours;
  // Repaints and captures the root window, then lists its colours once each. It succeeds only when
  // all three tick colours are present, and runUntil retries until then.
  auto allTicksShown = [&] {
    app()->forceRefresh();
    app()->repaint();
    app()->flush(true);
    if(orvtest::run({"import", "-window", "root", shot}).status != 0) return false;
    colours = orvtest::run({"convert", shot, "-unique-colors", "txt:-"}).out;
    for(const std::string& tick : ticks)
      if(colours.find(tick) == std::string::npos) return false;
    return true;
  };
  EXPECT_TRUE(runUntil(allTicksShown, 15000)) << colours.size();
  // ORV_KEEP_PAGES names where the capture is copied.
  if(const char *zKeep = getenv("ORV_KEEP_PAGES")) orvtest::run({"cp", shot, zKeep});
}

// The series "b" lists invoices 3 and 4, so the printed PDF must name them and no other buyer.
TEST_F(ViewFacturi, TheListReportPrintsTheCurrentFilter) {
  seedStandard();
  build();
  view->serieField->setText("b");
  view->handle(view, FXSEL(FX::SEL_COMMAND, ORVViewFacturi::ID_RELOAD), nullptr);
  ASSERT_EQ(listedIds(), "3,4");
  orvtest::TempDir folder;
  const std::string dir = folder.path();
  printWith([dir] { pdfTo(dir, false); });
  view->printList();
  // ls prints the PDF path. Only the first line is used.
  const std::string pdf = orvtest::run({"sh", "-c", "ls " + dir + "/*.pdf"}).out;
  ASSERT_FALSE(pdf.empty());
  const std::string text = orvtest::run({"pdftotext", "-layout", pdf.substr(0, pdf.find('\n')), "-"}).out;
  EXPECT_NE(text.find("Delta Prod SRL"), std::string::npos) << text;
  EXPECT_NE(text.find("B-1"), std::string::npos) << text;
  EXPECT_EQ(text.find("Gama Trade SA"), std::string::npos) << text;
  EXPECT_EQ(text.find("Zeta SRL"), std::string::npos) << text;
}

// Choosing row 3 loads invoice 3 into the model.
TEST_F(ViewFacturi, ChoosingARowLoadsItsInvoiceAndAnEditIsKeptOnRequest) {
  seedStandard();
  build();
  const int index = view->list->findItemByData(reinterpret_cast<void *>(intptr_t(3)));
  view->list->setCurrentItem(index);
  view->handle(view, FXSEL(FX::SEL_COMMAND, ORVViewFacturi::ID_SELECT), nullptr);
  EXPECT_EQ(view->model.id, 3);
  EXPECT_EQ(view->model.benef_den, "Beta Servicii SRL");

  // During an edit the reload asks first; "&Nu" keeps the list and the invoice.
  view->editing = true;
  const int rows = view->list->getNumItems();
  std::string asked;
  // The queued steps run when the warning box opens: record its title, then press cancel.
  steps({[&] { asked = orvtest::modalTitle(app()); }, press(FX::FXDialogBox::ID_CANCEL)});
  view->serieField->setText("C");
  view->handle(view, FXSEL(FX::SEL_COMMAND, ORVViewFacturi::ID_RELOAD), nullptr);
  EXPECT_EQ(asked, "Avertisment");
  EXPECT_TRUE(view->editing);
  EXPECT_EQ(view->list->getNumItems(), rows);
  EXPECT_EQ(view->model.id, 3);
  // "&Da" abandons the edit through the editor's discard and lists the filter.
  steps({press(FX::FXDialogBox::ID_ACCEPT)});
  view->handle(view, FXSEL(FX::SEL_COMMAND, ORVViewFacturi::ID_RELOAD), nullptr);
  EXPECT_FALSE(view->editing);
  EXPECT_EQ(listedIds(), sqliteIds("UPPER(serie)='C' AND anulat=0"));
}

TEST_F(ViewFacturi, LayoutKeysAreWrittenAndReadBack) {
  build();
  // With the currency column on, "Suma" is header 4.
  view->list->setHeaderSize(4, 77); // "Suma", after "Moneda"
  view->list->setHeaderSize(6, 91); // "Data ach."
  view->splitter->setSplit(0, 500);
  view->saveLayout();
  EXPECT_EQ(entry("ORVViewFacturi", "SzSuma"), "77");
  EXPECT_EQ(entry("ORVViewFacturi", "SzMoneda"), "50");
  EXPECT_EQ(entry("ORVViewFacturi", "SzAchitatData"), "91");
  EXPECT_EQ(entry("ORVViewFacturi", "SzNr"), "80");
  EXPECT_EQ(entry("ORVViewFacturi", "SzSplitter"), "500");
  // Built again without the currency column, "Suma" moves to header 3 and still gets 77, because
  // the key follows the column, not its position.
  delete win;
  win = nullptr;
  g_valutaFacturi = 0; // "SzSuma" keeps the width of "Suma" whatever comes before it
  build();
  EXPECT_EQ(view->list->getHeaderText(3), "Suma");
  EXPECT_EQ(view->list->getHeaderText(5), "Data ach."); // its tip is not part of the text
  EXPECT_EQ(view->list->getHeaderSize(3), 77);
  EXPECT_EQ(view->splitter->getSplit(0), 500);
}

// The base view builds the article side's splitter.
TEST_F(ViewFacturi, TheOrdersBaseIsAMasterDetailViewWithItsArticleSide) {
  FX::FXMainWindow *w = new FX::FXMainWindow(app(), "v", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 600, 400);
  auto *v = new ORVViewFacturiBase(w);
  w->create();
  EXPECT_STREQ(v->kind(), "ORVView");
  EXPECT_NE(v->rightSplitter, nullptr); // with the article side
  delete w;
}

TEST_F(ViewFacturi, TheExportToolWritesTheCurrentFilter) {
  seedStandard();
  build();
  view->serieField->setText("b");
  view->handle(view, FXSEL(FX::SEL_COMMAND, ORVViewFacturi::ID_RELOAD), nullptr);
  ASSERT_EQ(listedIds(), "3,4");
  orvtest::TempDir out;
  const std::string csv = out.file("facturi.csv");
  // The file dialog is replaced by a handler that picks filter 1 (.csv) and returns the temporary
  // path.
  ORVQuestionBox::setFileHandler(
      [&](ORVQuestionBox::FileMode, const ORVString&, const ORVString&, const ORVString&, int *pCurrent) {
        if(pCurrent) *pCurrent = 1; // .csv
        return ORVString(csv.c_str());
      });
  view->exportList();
  // The empty handler restores the normal dialog for later tests.
  ORVQuestionBox::setFileHandler({});
  const std::string text = orvtest::readFile(csv);
  EXPECT_NE(text.find("B-1"), std::string::npos) << text;
  EXPECT_NE(text.find("Delta Prod SRL"), std::string::npos) << text;
  EXPECT_EQ(text.find("A-"), std::string::npos) << text;
  EXPECT_EQ(text.find("C-"), std::string::npos) << text;
}

} // namespace
