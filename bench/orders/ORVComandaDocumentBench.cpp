// An order of 5,000 product rows turned into the stored lines of a proforma, next to the
// same arithmetic done in bare doubles and snprintf over the same texts (which rounds a
// half cent as the binary fraction falls, so it is only a floor for what exact decimals cost).
#include "bench/ORVBenchMain.h"
#include "orders/ORVComandaDocument.h"
#include "tests/orders/FakeList.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kRows = 5000;

struct Fixture {
  orvtest::FakeList list;
  ORVListIface produse;
  Fixture() {
    produse.list = &list;
    static const char *azRates[] = {"19", "9", "5", ""};
    for(int i = 0; i < kRows; i++) {
      ORVListIface::Item row;
      const double price = 1.05 + (i % 977) * 0.37;
      const double qty = 1 + i % 7;
      row.columns = {ORVString::formatted("SKU-%d", i), ORVString::formatted("Produs de test nr. %d", i), "buc",
                     ORVString::formatted("%0.2f", qty),       ORVString::formatted("%0.2f", price),
                     ORVString::formatted("%0.2f", price * qty), azRates[i % 4]};
      if(i % 10 == 0) row.columns.push_back("%10");
      list.rows.push_back(row);
    }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Lines_Orvanta(benchmark::State& state) {
  Fixture& f = fixture();
  for(auto _ : state) {
    ORVString text = ORVComandaDocument::lines(f.produse);
    benchmark::DoNotOptimize(text.text());
  }
}
BENCHMARK(BM_Lines_Orvanta)->Unit(benchmark::kMillisecond);

void BM_Lines_BareDoubles(benchmark::State& state) {
  Fixture& f = fixture();
  char buf[512];
  for(auto _ : state) {
    std::string text;
    for(const ORVListIface::Item& row : f.list.rows) {
      const double price = atof(row.columns[4].text()), value = atof(row.columns[5].text());
      const double m = (atof(row.columns[6].text()) + 100) / 100;
      const char *zRate = row.columns[6].text();
      snprintf(buf, sizeof buf, "%s\t\t\t%s\t%s\t%0.2f\t%0.2f\t%0.2f\t%s%s\t%0.2f\t", row.columns[0].text(),
               row.columns[1].text(), row.columns[2].text(), atof(row.columns[3].text()), price / m, value / m,
               zRate, *zRate ? "%" : "", value - value / m);
      if(!text.empty()) text += '\n';
      text += buf;
      if(row.columns.size() > 7) {
        text += row.columns[7].text();
      }
      else {
        snprintf(buf, sizeof buf, "%0.2f", price);
        text += buf;
      }
    }
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_Lines_BareDoubles)->Unit(benchmark::kMillisecond);

} // namespace

ORV_BENCHMARK_MAIN({"BM_Lines_Orvanta", "BM_Lines_BareDoubles"})
