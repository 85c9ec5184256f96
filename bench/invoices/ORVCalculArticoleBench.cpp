// The invoice editor's recalculation over an article list of 1,000 lines (products with
// a discount every tenth line) next to refilling the same list with the same texts, in
// one run. Both end with the list on screen (laid out, painted, synced with the X
// server), as after a change of the lines; the recalculation also shows the totals. Needs a display: run it as
// `tests/support/with-xvfb build/bench/ORVCalculArticoleBench`.
#include "bench/ORVBenchMain.h"
#include "invoices/ORVCalculArticole.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextField.h"

#include <benchmark/benchmark.h>
#include <fx.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kLines = 1000;

const ORVList::ColumnDef kColumns[] = {
    {"Nr", 30, ORVList::JustifyRight},          {"Cod", 60, ORVList::JustifyLeft},
    {"CPV", 60, ORVList::JustifyLeft},          {"NC", 60, ORVList::JustifyLeft},
    {"Denumire", 200, ORVList::JustifyLeft},    {"UM", 40, ORVList::JustifyLeft},
    {"Cant.", 60, ORVList::JustifyRight},       {"Preţ unitar", 80, ORVList::JustifyRight},
    {"Valoare", 80, ORVList::JustifyRight},     {"Cota TVA", 60, ORVList::JustifyRight},
    {"Valoare TVA", 80, ORVList::JustifyRight},
};

// The lines as the line dialogs leave them, then once recalculated, so that both sides
// show the same texts; made outside the timings.
const std::vector<ORVListIface::Item>& items() {
  static const std::vector<ORVListIface::Item> all = [] {
    std::vector<std::vector<ORVString>> rows;
    unsigned seed = 4242;
    for(int i = 0; i < kLines; ++i) {
      seed = seed * 1103515245u + 12345u;
      if(i % 10 == 9) {
        rows.push_back({"", "", "", "Discount", "", "", "", "", "", "", "%-5"});
        continue;
      }
      const int qty = i == 0 ? 3 : 1 + int(seed % 20), cents = 100 + int((seed >> 8) % 100000);
      char zPrice[32], zValue[32], zVat[32];
      std::snprintf(zPrice, sizeof zPrice, "%d.%02d", cents / 100, cents % 100);
      std::snprintf(zValue, sizeof zValue, "%d.%02d", qty * cents / 100, qty * cents % 100);
      const long vat = (long(qty) * cents * 19 + 50) / 100;
      std::snprintf(zVat, sizeof zVat, "%ld.%02ld", vat / 100, vat % 100);
      rows.push_back({ORVString::number(1000 + i), "", "", ORVString("Produs de test ") + ORVString::number(i), "buc",
                      ORVString::number(qty), zPrice, zValue, "19%", zVat, ""});
    }
    ORVCalculFactura::recalculate(rows, ORVCalculFactura::Flags());
    std::vector<ORVListIface::Item> result(rows.size());
    for(size_t i = 0; i < rows.size(); ++i) {
      result[i].id = int32_t(i + 1);
      result[i].columns = rows[i];
    }
    return result;
  }();
  return all;
}

FX::FXApp *app() {
  static FX::FXApp *pApp = [] {
    static int argc = 1;
    static char arg0[] = "calcbench";
    static char *argv[] = {arg0, nullptr};
    auto *a = new FX::FXApp("Orvanta", "OrvSoft");
    a->init(argc, argv);
    a->create();
    return a;
  }();
  return pApp;
}

void onScreen() {
  app()->forceRefresh();
  app()->repaint();
  app()->flush(true);
}

// A shown window with the filled article list and the three total fields.
struct Editor {
  FX::FXMainWindow *win;
  ORVList *list;
  ORVCalculArticole totals;

  Editor() {
    win = new FX::FXMainWindow(app(), "Factură", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1024, 700);
    auto *strip = new FX::FXHorizontalFrame(win, FX::LAYOUT_SIDE_BOTTOM | FX::LAYOUT_FILL_X);
    totals.value = new ORVTextField(strip, 12);
    totals.vat = new ORVTextField(strip, 10);
    totals.due = new ORVTextField(strip, 12);
    list = new ORVList(win, nullptr);
    list->setColumns(kColumns, 11);
    list->setRowNumbers(true);
    for(const ORVListIface::Item& item : items())
      list->append(item);
    win->create();
    win->show();
    onScreen();
  }
  ~Editor() { delete win; }
};

// Each pass follows a change that reaches every row: the first quantity turns from 3 to
// 3.5 and back, so every quantity is rewritten with one decimal more or less and every
// shown row repainted, as a refill repaints them.
void BM_Recalculate1000Lines_ORVCalculArticole(benchmark::State& state) {
  Editor e;
  const ORVCalculFactura::Flags flags;
  bool half = false;
  for(auto _ : state) {
    half = !half;
    e.list->item(0).columns[5] = half ? "3.5" : "3";
    benchmark::DoNotOptimize(e.totals.recalculate(*e.list, flags));
    onScreen();
  }
  state.counters["rows"] = e.list->count();
}

void BM_Refill1000Lines_ORVList(benchmark::State& state) {
  Editor e;
  for(auto _ : state) {
    e.list->clear();
    for(const ORVListIface::Item& item : items())
      e.list->append(item);
    onScreen();
  }
  state.counters["rows"] = e.list->count();
}

} // namespace

BENCHMARK(BM_Recalculate1000Lines_ORVCalculArticole)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Refill1000Lines_ORVList)->Unit(benchmark::kMillisecond)->Repetitions(5);

ORV_BENCHMARK_MAIN({"BM_Recalculate1000Lines_ORVCalculArticole", "BM_Refill1000Lines_ORVList"})
