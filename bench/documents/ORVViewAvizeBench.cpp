// The delivery-note list over 100,000 notes, in one run: ORVViewAvize::loadList (query,
// row texts, RON total, count) next to the bare list query through ORVSQLRecordset plus a
// bare FXIconList filled with the same rows' texts made beforehand. Both sides end with
// their list on screen. Needs a display: run it as
// `tests/support/with-xvfb build/bench/ORVViewAvizeBench`.
#include "bench/ORVBenchMain.h"
#include "core/ORVTextUtils.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLRecordset.h"
#include "documents/ORVViewAvize.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVDatabase.h"
#include "widgets/ORVDateInterval.h"

#include <benchmark/benchmark.h>
#include <fx.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kNotes = 100000;
// WHERE (1) AND anulat=0 keeps every seeded note, since all are inserted with anulat 0, so all
// 100,000 rows come back sorted by series and number.
constexpr const char *kQuery = "SELECT id, serie || '-' || nr, data, benef_den, moneda, moneda_multi, curs_valutar, "
                               "val FROM avize WHERE (1) AND anulat=0 ORDER BY serie, nr";

FX::FXApp *app() {
  static FX::FXApp *pApp = [] {
    // argc and argv are static, so they outlive the lambda that hands them to init.
    static int argc = 1;
    static char arg0[] = "avizebench";
    static char *argv[] = {arg0, nullptr};
    auto *a = new FX::FXApp("Orvanta", "OrvSoft");
    a->init(argc, argv);
    a->create();
    return a;
  }();
  return pApp;
}

// Refreshing, repainting and flushing push the drawing out to the display before returning, so
// each timed pass includes putting the list on screen.
void onScreen() {
  app()->forceRefresh();
  app()->repaint();
  app()->flush(true);
}

// The database file with 100,000 delivery notes, open as g_database for the whole run.
struct Database {
  std::string dir;
  std::string path;
  ORVDatabase db;

  Database() {
    // mkdtemp replaces the XXXXXX in place, which is why the template is a writable array and not
    // a literal.
    char zDir[] = "/tmp/orv-avizebench.XXXXXX";
    dir = mkdtemp(zDir);
    path = dir + "/orvanta.db";
    db.open(path.c_str());
    // g_database is set before anything else, because the view and the recordsets in this file
    // reach the database through it.
    g_database = &db;
    db.createTables();
    // Example for i = 10: series char(66) = "B", number 10, date 2024-01-11, EUR at 4.975 (every
    // tenth note), value 10 * 11.5 + 0.25 = 115.25.
    const std::string seed =
        "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " + std::to_string(kNotes) +
        ") INSERT INTO avize (serie, nr, data, benef_den, benef_den_searchable, moneda, moneda_multi, curs_valutar, "
        "val, anulat) SELECT char(65 + i % 3), i, date('2024-01-01', '+' || (i % 365) || ' days'), "
        "'Client ' || (i % 5000) || ' SRL', 'client ' || (i % 5000) || ' srl', "
        "CASE WHEN i % 10 = 0 THEN 'EUR' ELSE 'RON' END, 1, CASE WHEN i % 10 = 0 THEN 4.975 ELSE 1 END, "
        "(i % 1000) * 11.5 + 0.25, 0 FROM c";
    // The seed is passed as an argument to "%s", because its own text contains % signs that a
    // format string would misread.
    db.execf("%s", seed.c_str());
  }
  ~Database() {
    g_database = nullptr;
    db.close();
    // The static Database is destroyed at program exit, which removes the temporary directory
    // along with the file.
    std::system(("rm -rf '" + dir + "'").c_str());
  }
};

Database& database() {
  static Database d;
  return d;
}

void BM_LoadList_ORVViewAvize(benchmark::State& state) {
  // Building the database here keeps its creation and seeding out of the timings.
  database();
  g_valutaAvize = 1;
  auto *win = new FX::FXMainWindow(app(), "Avize", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 800);
  auto *view = new ORVViewAvize(win);
  win->create();
  win->show();
  view->perioada->reset();
  // The first paint happens before timing, so the loop measures only reloading and redrawing the
  // list.
  onScreen();
  for(auto _ : state) {
    view->loadList();
    onScreen();
  }
  state.counters["rows"] = view->list->getNumItems();
  delete win;
}

// The rows' texts as the view writes them, made outside the timings.
const std::vector<FX::FXString>& precomputedRows() {
  static const std::vector<FX::FXString> rows = [] {
    std::vector<FX::FXString> all;
    // This needs g_database to be set, so callers make sure database() has run before the first
    // call.
    ORVSQLRecordset rs(*g_database);
    rs.exec(kQuery, ORVSQLBinds());
    ORVString s, d, b, m, v;
    while(rs.next()) {
      // The column indexes follow kQuery: 1 is series-number, 2 the date, 3 the buyer, 4 the
      // currency and 7 the value.
      rs.getString(1, s);
      rs.getString(2, d);
      rs.getString(3, b);
      rs.getString(4, m);
      rs.getString(7, v);
      ORVString t = s + "\t" + dateToText(d) + "\t" + b + "\t" + m + "\t";
      t.append(reformatDecimal(v.text()).text());
      all.emplace_back(t.text());
    }
    return all;
  }();
  return rows;
}

void BM_LoadList_BareQueryAndIconList(benchmark::State& state) {
  database();
  const std::vector<FX::FXString>& rows = precomputedRows();
  auto *win = new FX::FXMainWindow(app(), "Avize", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 800);
  auto *list = new FX::FXIconList(
      win, nullptr, 0, FX::ICONLIST_DETAILED | FX::ICONLIST_BROWSESELECT | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  for(const char *title : {"Serie-Număr", "Data", "Cumpărător", "Moneda", "Suma"})
    list->appendHeader(title, nullptr, 80);
  win->create();
  win->show();
  onScreen();
  for(auto _ : state) {
    list->clearItems();
    ORVSQLRecordset rs(*g_database);
    rs.exec(kQuery, ORVSQLBinds());
    int n = 0;
    while(rs.next())
      n++;
    benchmark::DoNotOptimize(n);
    // Each item's data is its row number counted from 1, cast to a pointer.
    for(size_t i = 0; i < rows.size(); i++)
      list->appendItem(rows[i], nullptr, nullptr, reinterpret_cast<void *>(static_cast<intptr_t>(i + 1)));
    onScreen();
  }
  state.counters["rows"] = list->getNumItems();
  delete win;
}

} // namespace

// Five repetitions of two iterations each, since a single pass loads all 100,000 rows.
BENCHMARK(BM_LoadList_ORVViewAvize)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(2);
BENCHMARK(BM_LoadList_BareQueryAndIconList)->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(2);

ORV_BENCHMARK_MAIN({"BM_LoadList_ORVViewAvize", "BM_LoadList_BareQueryAndIconList"})
