// 100,000 invoices put on screen by the list control, the list view and the document-list
// rows, next to a bare FOX FXIconList of plain TAB-text items in the same run; then a
// re-sort by the customer column. "On screen" means filled, laid out, painted and synced
// with the X server (FXApp::forceRefresh, repaint, flush(true)). Needs a display: run it
// as `tests/support/with-xvfb build/bench/ORVListBench`.
#include "bench/ORVBenchMain.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVList.h"
#include "widgets/ORVListView.h"

#include <benchmark/benchmark.h>
#include <fx.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 100000;
// This is the zero-based index of "Client" in both column tables: Nr, Serie, Număr, Data, Client.
constexpr int kClientColumn = 4;

const char *const kClients[] = {"Client Important SRL", "Ţesătoria Română SA", "Alfa Construct SRL",
                                "Beta Distribuţie SRL", "Zeta Logistic SRL",   "Mega Image SRL",
                                "Omega Soft SRL",       "Pâine şi Lapte SRL"};

const ORVList::ColumnDef kColumns[] = {
    {"Nr\tNr. de ordine", 50, ORVList::JustifyRight},
    {"Serie", 60, ORVList::JustifyLeft},
    {"Număr", 80, ORVList::JustifyRight},
    {"Data", 90, ORVList::JustifyCenter},
    {"Client", 240, ORVList::JustifyLeft},
    {"Valoare", 100, ORVList::JustifyRight},
    {"TVA", 90, ORVList::JustifyRight},
    {"Total", 100, ORVList::JustifyRight},
};
const ORVListView::Column kViewColumns[] = {
    {"Nr", 50, ORVListView::KindNumber},    {"Serie", 60, ORVListView::KindText},
    {"Număr", 80, ORVListView::KindNumber}, {"Data", 90, ORVListView::KindCentered},
    {"Client", 240, ORVListView::KindText}, {"Valoare", 100, ORVListView::KindNumber},
    {"TVA", 90, ORVListView::KindNumber},   {"Total", 100, ORVListView::KindNumber},
};

// The invoices: the same texts for every list, made once outside the timings.
const std::vector<std::vector<ORVString>>& invoices() {
  // The static is built on the first call, which every benchmark makes before its timed loop.
  static const std::vector<std::vector<ORVString>> rows = [] {
    std::vector<std::vector<ORVString>> all;
    all.reserve(kRows);
    unsigned seed = 12345;
    for(int i = 0; i < kRows; ++i) {
      // The step is a fixed linear congruential one from a fixed seed, so every run and every list
      // gets the same rows. Unsigned arithmetic wraps by definition.
      seed = seed * 1103515245u + 12345u;
      // Values run from 0 to 9,999,999 cents. Every 50th row subtracts 20,000,000, which makes it
      // a credit note of at most -10,000,001.
      const int cents = static_cast<int>(seed % 10000000u) - (i % 50 == 0 ? 20000000 : 0); // some credit notes
      char value[32], vat[32], total[32], date[16];
      // abs keeps the cents digits unsigned, so only the whole part carries the sign. For example,
      // 1,234,567 cents gives value "12345.67", VAT "2345.67" and total "14691.34".
      std::snprintf(value, sizeof value, "%d.%02d", cents / 100, std::abs(cents % 100));
      std::snprintf(vat, sizeof vat, "%d.%02d", cents * 19 / 10000, std::abs(cents * 19 / 100 % 100));
      std::snprintf(total, sizeof total, "%d.%02d", cents * 119 / 10000, std::abs(cents * 119 / 100 % 100));
      std::snprintf(date, sizeof date, "%02d-%02d-2024", 1 + i % 28, 1 + i % 12);
      // The shift skips the seed's lowest 8 bits before picking one of the eight client names.
      all.push_back({ORVString::number(i + 1), "FCT", ORVString::number(5000 + i), date, kClients[(seed >> 8) % 8],
                     value, vat, total});
    }
    return all;
  }();
  return rows;
}

// The same invoices in the form each list takes, also made outside the timings.
const std::vector<ORVListIface::Item>& listItems() {
  static const std::vector<ORVListIface::Item> items = [] {
    std::vector<ORVListIface::Item> all(invoices().size());
    for(size_t i = 0; i < all.size(); ++i) {
      // Ids are 1-based and match the number in the first column.
      all[i].id = static_cast<int32_t>(i + 1);
      all[i].columns = invoices()[i];
    }
    return all;
  }();
  return items;
}

const std::vector<ORVListViewIface::Row>& viewRows() {
  static const std::vector<ORVListViewIface::Row> rows = [] {
    std::vector<ORVListViewIface::Row> all(invoices().size());
    for(size_t i = 0; i < all.size(); ++i) {
      all[i].id = static_cast<int32_t>(i + 1);
      all[i].columns = invoices()[i];
    }
    return all;
  }();
  return rows;
}

const std::vector<FX::FXString>& tabTexts() {
  static const std::vector<FX::FXString> texts = [] {
    std::vector<FX::FXString> all;
    all.reserve(invoices().size());
    for(const auto& columns : invoices()) {
      // FXIconList splits an item's text at tabs into its header columns. Passing the explicit
      // length avoids a second length scan.
      const ORVString joined = ORVString::join(columns, '\t');
      all.emplace_back(joined.text(), joined.length());
    }
    return all;
  }();
  return texts;
}

FX::FXApp *app() {
  static FX::FXApp *pApp = [] {
    // argc and argv are static so they outlive this lambda, together with the application that was
    // given them. The application is never deleted.
    static int argc = 1;
    static char arg0[] = "listbench";
    static char *argv[] = {arg0, nullptr};
    auto *a = new FX::FXApp("Orvanta", "OrvSoft");
    a->init(argc, argv);
    a->create();
    return a;
  }();
  return pApp;
}

// A shown main window of a laptop's size; each benchmark puts one list in it.
FX::FXMainWindow *window() {
  // Every call makes a new window. Each benchmark deletes its window at the end, and FOX deletes
  // the child widgets along with it.
  auto *win = new FX::FXMainWindow(app(), "Facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1024, 700);
  return win;
}

void showNow(FX::FXMainWindow *win) {
  // Server-side resources must be created before the window can be shown.
  win->create();
  win->show();
  app()->forceRefresh();
  app()->repaint();
  app()->flush(true);
}

// Lays out, paints what is exposed and waits for the X server to draw it.
void onScreen() {
  app()->forceRefresh();
  app()->repaint();
  // flush(true) waits until the X server has processed everything sent, so drawing finishes inside
  // the timing.
  app()->flush(true);
}

// ---- The list control --------------------------------------------------------------------

void fillList(ORVList *list, const std::vector<ORVListIface::Item>& items) {
  // Items are appended one at a time, so the per-row cost of append is what gets measured.
  for(const ORVListIface::Item& item : items)
    list->append(item);
}

void BM_Fill100kInvoices_ORVList(benchmark::State& state) {
  const auto& rows = listItems();
  FX::FXMainWindow *win = window();
  ORVList *list = new ORVList(win, nullptr);
  list->setColumns(kColumns, 8);
  showNow(win);
  for(auto _ : state) {
    // Clearing the list and repainting it empty are kept out of the timing. Only the fill and the
    // paint of the filled list are timed.
    state.PauseTiming();
    list->clear();
    onScreen();
    state.ResumeTiming();
    fillList(list, rows);
    onScreen();
  }
  state.counters["rows"] = list->count();
  delete win;
}

// The owner's answer to a header click: order its rows by the column and fill again.
void BM_ResortByClient_ORVList(benchmark::State& state) {
  // This is a copy because onSort reorders it. It outlives the list, which is deleted with the
  // window before this function returns.
  std::vector<ORVListIface::Item> rows = listItems();
  FX::FXMainWindow *win = window();
  ORVList *list = new ORVList(win, nullptr);
  list->setColumns(kColumns, 8);
  list->onSort = [&](int column, int direction) {
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
      const size_t k = static_cast<size_t>(column);
      const int c = std::strcmp(a.columns[k].text(), b.columns[k].text());
      // strcmp orders by bytes, so names that start with UTF-8 letters come after ASCII ones. The
      // sort is stable, so the many rows with the same client keep their earlier order.
      return direction > 0 ? c < 0 : c > 0;
    });
    list->clear();
    fillList(list, rows);
  };
  fillList(list, rows);
  showNow(win);
  FX::FXHeader *header = list->window()->getHeader();
  for(auto _ : state) {
    // A click on the "Client" header button, as FOX 1.6's header reports it.
    header->getTarget()->handle(header, FXSEL(FX::SEL_COMMAND, header->getSelector()),
                                reinterpret_cast<void *>(static_cast<FX::FXival>(kClientColumn)));
    onScreen();
  }
  delete win;
}

// ---- The list view and the document-list rows -------------------------------------------

void BM_Fill100kInvoices_ORVListView(benchmark::State& state) {
  const auto& rows = viewRows();
  FX::FXMainWindow *win = window();
  ORVListView view;
  view.create(win, nullptr);
  view.setColumns(kViewColumns, 8);
  showNow(win);
  for(auto _ : state) {
    state.PauseTiming();
    view.clear();
    onScreen();
    state.ResumeTiming();
    for(const ORVListViewIface::Row& row : rows)
      view.append(row);
    onScreen();
  }
  delete win;
}

void BM_Fill100kInvoices_ORVIconItem(benchmark::State& state) {
  const auto& rows = tabTexts();
  FX::FXMainWindow *win = window();
  auto *list = new FX::FXIconList(win, nullptr, 0,
                                  FX::FXuint(FX::ICONLIST_BROWSESELECT) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  for(const auto& c : kViewColumns)
    list->appendHeader(c.title, nullptr, c.width);
  showNow(win);
  for(auto _ : state) {
    state.PauseTiming();
    list->clearItems();
    onScreen();
    state.ResumeTiming();
    for(size_t i = 0; i < rows.size(); ++i)
      list->appendItem(new ORVIconItem(rows[i], nullptr, nullptr, nullptr,
                                       reinterpret_cast<void *>(static_cast<FX::FXival>(i + 1))));
    onScreen();
  }
  delete win;
}

// ---- The bare reference ------------------------------------------------------------------

void BM_Fill100kInvoices_BareFXIconList(benchmark::State& state) {
  const auto& rows = tabTexts();
  FX::FXMainWindow *win = window();
  auto *list = new FX::FXIconList(win, nullptr, 0,
                                  FX::FXuint(FX::ICONLIST_BROWSESELECT) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  for(const auto& c : kViewColumns)
    list->appendHeader(c.title, nullptr, c.width);
  showNow(win);
  for(auto _ : state) {
    state.PauseTiming();
    list->clearItems();
    onScreen();
    state.ResumeTiming();
    for(size_t i = 0; i < rows.size(); ++i)
      list->appendItem(rows[i], nullptr, nullptr, reinterpret_cast<void *>(static_cast<FX::FXival>(i + 1)));
    onScreen();
  }
  delete win;
}

// The "Client" sections of two item texts compared bytewise in place, the way FOX's own
// section sort (FXIconList::compareSection) walks them, without building strings.
FX::FXint byClient(const FX::FXIconItem *a, const FX::FXIconItem *b) {
  const char *p = a->getText().text(), *q = b->getText().text();
  // Each tab passed lowers n by one, so the pointer stops just after the fourth tab. It also stops
  // at the end of the text if there are fewer tabs.
  for(int n = kClientColumn; n && *p; n -= (*p++ == '\t'))
    ;
  for(int n = kClientColumn; n && *q; n -= (*q++ == '\t'))
    ;
  int c1, c2;
  do {
    c1 = static_cast<unsigned char>(*p++);
    c2 = static_cast<unsigned char>(*q++);
  } while('\t' < c1 && c1 == c2);
  // A tab counts as zero, so a section that ends in a tab equals one that ends the text. For
  // example, "Beta" against "Alfa" gives 'B' minus 'A', which is 1.
  return (c1 == '\t' ? 0 : c1) - (c2 == '\t' ? 0 : c2);
}

void BM_ResortByClient_BareFXIconList(benchmark::State& state) {
  const auto& rows = tabTexts();
  FX::FXMainWindow *win = window();
  auto *list = new FX::FXIconList(win, nullptr, 0,
                                  FX::FXuint(FX::ICONLIST_BROWSESELECT) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  for(const auto& c : kViewColumns)
    list->appendHeader(c.title, nullptr, c.width);
  // The list is filled once, outside the timing, because only sorting is measured.
  for(size_t i = 0; i < rows.size(); ++i)
    list->appendItem(rows[i]);
  list->setSortFunc(byClient);
  showNow(win);
  bool descending = false;
  for(auto _ : state) {
    // The capture-less lambda converts to the same function-pointer type as byClient, which is
    // what lets the two arms of the conditional meet.
    list->setSortFunc(descending ? [](const FX::FXIconItem *a, const FX::FXIconItem *b) { return byClient(b, a); }
                                 : byClient);
    list->sortItems();
    onScreen();
    // Flipping the direction each time means every sort really reorders the list instead of
    // finding it already sorted.
    descending = !descending;
  }
  delete win;
}

} // namespace

BENCHMARK(BM_Fill100kInvoices_BareFXIconList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fill100kInvoices_ORVList)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fill100kInvoices_ORVListView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Fill100kInvoices_ORVIconItem)->Unit(benchmark::kMillisecond)->Iterations(5);
// An even count of four lets ascending and descending each run twice.
BENCHMARK(BM_ResortByClient_BareFXIconList)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_ResortByClient_ORVList)->Unit(benchmark::kMillisecond)->Iterations(4);

ORV_BENCHMARK_MAIN({"BM_Fill100kInvoices_ORVList", "BM_Fill100kInvoices_BareFXIconList"},
                   {"BM_Fill100kInvoices_ORVListView", "BM_Fill100kInvoices_BareFXIconList"},
                   {"BM_Fill100kInvoices_ORVIconItem", "BM_Fill100kInvoices_BareFXIconList"},
                   {"BM_ResortByClient_ORVList", "BM_ResortByClient_BareFXIconList"})
