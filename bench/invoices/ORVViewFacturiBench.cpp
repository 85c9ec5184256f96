// The invoice list over 100,000 invoices, in one run, two comparisons:
//  - ORVViewFacturi::loadList (query, RON values, texts, icons, rows, count and total)
//    next to the bare list query through ORVSQLRecordset plus filling an ORVListView with
//    the same rows' texts made beforehand;
//  - the whole road from the database to the shown list (refresh: list, first invoice in
//    the editor, painted) next to the same query in the sqlite3 shell with the cache
//    settings the program opens its databases with, its output thrown away.
// Every side ends with its list on screen. Needs a display: run it as
// `tests/support/with-xvfb build/bench/ORVViewFacturiBench`.
#include "bench/ORVBenchMain.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLRecordset.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVDatabase.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVListView.h"

#include <benchmark/benchmark.h>
#include <fx.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passed to posix_spawnp below, so the spawned sqlite3 shell gets this process's own environment.
extern char **environ;

namespace {

constexpr int kInvoices = 100000;
// The SQL text is shared by the recordset side and the shell side. precomputedRows reads the row
// by position (4 is series and number joined, 5 the date, 7 the buyer, 8 the currency, 11 the
// total, 12 the paid value, 13 the payment date), so reordering the SELECT list changes which
// texts it builds.
constexpr const char *kQuery =
    "SELECT id, id_fact_storno, id_efactura, status_efactura, serie || '-' || nr, data, scadenta, benef_den, "
    "moneda, moneda_multi, curs_valutar, tot, achitat_val, achitat_data, email_sent_time FROM facturi "
    "WHERE (1) AND anulat=0 ORDER BY serie, nr";

// There is one FXApp for the whole process, made on the first call and never deleted. argc and
// argv are static so they stay valid after the lambda returns.
FX::FXApp *app() {
  static FX::FXApp *pApp = [] {
    static int argc = 1;
    static char arg0[] = "viewbench";
    static char *argv[] = {arg0, nullptr};
    auto *a = new FX::FXApp("Orvanta", "OrvSoft");
    a->init(argc, argv);
    a->create();
    return a;
  }();
  return pApp;
}

// Every side ends its timed pass here, so the time includes layout, painting and the flush, not
// only filling the widget.
void onScreen() {
  app()->forceRefresh();
  app()->repaint();
  app()->flush(true);
}

// The database file with 100,000 invoices, open as g_database for the whole run.
struct Database {
  std::string dir;
  std::string path;
  ORVDatabase db;

  // mkdtemp rewrites the XXXXXX of zDir in place. g_database is set before createTables and before
  // any view reads through it.
  Database() {
    char zDir[] = "/tmp/orv-viewbench.XXXXXX";
    dir = mkdtemp(zDir);
    path = dir + "/orvanta.db";
    db.open(path.c_str());
    g_database = &db;
    db.createTables();
    // The rows are series A, B, C in turn, EUR at 4.975 every tenth, paid every fourth, and anulat
    // always 0, so the query keeps all 100,000. For example, i = 10 gives series char(65 + 1) = B
    // in EUR, with total 10 * 11.5 + 0.25 = 115.25, unpaid since 10 % 4 = 2.
    const std::string seed =
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " + std::to_string(kInvoices) +
        ") INSERT INTO facturi (serie, nr, data, benef_den, benef_den_searchable, moneda, moneda_multi, "
        "curs_valutar, tot, achitat_val, achitat_data, scadenta, anulat, id_efactura, status_efactura, "
        "email_sent_time) SELECT char(65 + i % 3), i, date('2024-01-01', '+' || (i % 365) || ' days'), "
        "'Client ' || (i % 5000) || ' SRL', 'client ' || (i % 5000) || ' srl', "
        "CASE WHEN i % 10 = 0 THEN 'EUR' ELSE 'RON' END, 1, CASE WHEN i % 10 = 0 THEN 4.975 ELSE 1 END, "
        "(i % 1000) * 11.5 + 0.25, CASE WHEN i % 4 = 0 THEN (i % 1000) * 11.5 + 0.25 ELSE 0 END, "
        "CASE WHEN i % 4 = 0 THEN '2024-06-01' ELSE NULL END, date('2024-02-01', '+' || (i % 365) || ' days'), 0, "
        "CASE WHEN i % 7 = 0 THEN 1000 + i ELSE NULL END, CASE WHEN i % 14 = 0 THEN 1 ELSE NULL END, "
        "CASE WHEN i % 9 = 0 THEN '2024-05-01 10:00:00' ELSE NULL END FROM c";
    // The seed goes in as an argument, not as the format, so its own % signs (i % 3) are not read
    // as directives.
    db.execf("%s", seed.c_str());
  }
  // g_database is cleared before the close so nothing reaches a closed connection through it.
  ~Database() {
    g_database = nullptr;
    db.close();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
};

// Being a function-local static, the 100,000 rows are inserted once, on first use and outside any
// timed loop, then shared by all four benchmarks until exit.
Database& database() {
  static Database d;
  return d;
}

// A shown window holding the invoice view with every filter open.
struct View {
  FX::FXMainWindow *win;
  ORVViewFacturi *view;
  View() {
    g_trackPlati = 1;
    g_valutaFacturi = 1;
    win = new FX::FXMainWindow(app(), "Facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 800);
    view = new ORVViewFacturi(win);
    win->create();
    win->show();
    view->dateInterval->reset();
    onScreen();
  }
  ~View() { delete win; }
};

// database() comes first so the file is filled before the window exists and before timing starts.
void BM_LoadList_ORVViewFacturi(benchmark::State& state) {
  database();
  View v;
  for(auto _ : state) {
    v.view->loadList();
    onScreen();
  }
  state.counters["rows"] = v.view->list->getNumItems();
}

// The rows' texts as the view writes them, made outside the timings.
const std::vector<ORVListViewIface::Row>& precomputedRows() {
  // The rows are built once, outside the timings. The paid value and payment date are appended
  // only when the paid value is nonzero. For example, i = 4 is paid 46.25 and gets seven texts,
  // while i = 5 gets five. Null dates become empty strings before formatting.
  static const std::vector<ORVListViewIface::Row> rows = [] {
    std::vector<ORVListViewIface::Row> all;
    ORVSQLRecordset rs(*g_database);
    rs.exec(kQuery, ORVSQLBinds());
    while(rs.next()) {
      ORVListViewIface::Row row;
      row.id = rs.getIntValue(0);
      ORVDecimal tot, paid;
      rs.getDecimal(11, tot);
      rs.getDecimal(12, paid);
      row.columns = {ORVString(rs.get(4)), ORVViewFacturi::displayDate(rs.get(5) ? rs.get(5) : ""),
                     ORVString(rs.get(7)), ORVString(rs.get(8)), tot.toString(2, false, true)};
      if(paid.toScaled(8) != 0) {
        row.columns.push_back(paid.toString(2, false, true));
        row.columns.push_back(ORVViewFacturi::displayDate(rs.get(13) ? rs.get(13) : ""));
      }
      all.push_back(std::move(row));
    }
    return all;
  }();
  return rows;
}

void BM_LoadList_BareQueryAndListView(benchmark::State& state) {
  database();
  const std::vector<ORVListViewIface::Row>& rows = precomputedRows();
  auto *win = new FX::FXMainWindow(app(), "Facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 800);
  ORVListView list;
  list.create(win, nullptr);
  const ORVListView::Column columns[] = {
      {"Serie-Număr", 80, ORVListView::KindText},  {"Data", 80, ORVListView::KindCentered},
      {"Cumpărător", 228, ORVListView::KindText},  {"Moneda", 50, ORVListView::KindCentered},
      {"Suma", 50, ORVListView::KindNumber},       {"Achitat", 50, ORVListView::KindNumber},
      {"Data ach.", 80, ORVListView::KindCentered}};
  list.setColumns(columns, 7);
  win->create();
  win->show();
  onScreen();
  // Each pass runs the query and steps through every row without reading a column, then appends
  // the ready texts. The difference from loadList is therefore the conversion and the view's own
  // work.
  for(auto _ : state) {
    list.clear();
    ORVSQLRecordset rs(*g_database);
    rs.exec(kQuery, ORVSQLBinds());
    int n = 0;
    while(rs.next())
      n++;
    benchmark::DoNotOptimize(n);
    for(const ORVListViewIface::Row& row : rows)
      list.append(row);
    onScreen();
  }
  state.counters["rows"] = list.list()->getNumItems();
  delete win;
}

void BM_ShownList_ORVViewFacturi(benchmark::State& state) {
  database();
  View v;
  for(auto _ : state) {
    v.view->refresh();
    onScreen();
  }
  state.counters["rows"] = v.view->list->getNumItems();
}

// The sqlite3 shell with the program's cache settings, the rows written to /dev/null.
void BM_ShownList_Sqlite3Shell(benchmark::State& state) {
  // Calling database() here makes sure the file exists before the shell opens it.
  const std::string& path = database().path;
  const std::string sql =
      std::string("PRAGMA cache_size = -65536; PRAGMA mmap_size = 1073741824; PRAGMA temp_store = MEMORY; ") + kQuery +
      ";";
  for(auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The shell's stdout goes to /dev/null, so its output costs the writing but no terminal or
    // pipe.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const char *argv[] = {"sqlite3", path.c_str(), sql.c_str(), nullptr};
    pid_t pid = 0;
    if(posix_spawnp(&pid, "sqlite3", &actions, nullptr, const_cast<char **>(argv), environ) != 0) {
      // break leaves the loop at once, since iterations must not continue after SkipWithError.
      state.SkipWithError("sqlite3 did not start");
      break;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    if(!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("sqlite3 failed");
      break;
    }
    // The wall time from before the spawn to after waitpid, including process start and database
    // open, is what gets reported, because 840 sets UseManualTime.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

} // namespace

// Two iterations in each of five repetitions give ten passes per benchmark.
BENCHMARK(BM_LoadList_ORVViewFacturi)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(2);
BENCHMARK(BM_LoadList_BareQueryAndListView)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(2);
BENCHMARK(BM_ShownList_ORVViewFacturi)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(2);
BENCHMARK(BM_ShownList_Sqlite3Shell)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(2)->UseManualTime();

ORV_BENCHMARK_MAIN({"BM_LoadList_ORVViewFacturi", "BM_LoadList_BareQueryAndListView"},
                   {"BM_ShownList_ORVViewFacturi", "BM_ShownList_Sqlite3Shell"})
