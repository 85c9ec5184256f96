// One keystroke in the product picker: the stock model filtering 50,000 stock rows into its
// list, next to a plain std::string::find loop over the same pre-folded search texts.
#include "bench/ORVBenchMain.h"
#include "orders/ORVModelStoc.h"
#include "tests/orders/FakeList.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kRows = 50000;
constexpr const char *kFilter = "Ţeavă 1/2"; // what a user types; about one row in a hundred matches

// A stock reply of kRows lines, a few names with Romanian letters.
ORVString stockReply() {
  static const char *azNames[] = {"Cablu UTP cat. 6", "Ţeavă 1/2 zincată", "Robinet colţar", "Cot PPR 20",
                                  "Mufă reducţie"};
  std::string text;
  for(int i = 0; i < kRows; i++) {
    const char *zName = i % 100 == 0 ? azNames[1] : azNames[(i % 4 == 1) ? 0 : i % 5 == 1 ? 2 : i % 5];
    text += std::to_string(i + 1) + "\t1\tCI" + std::to_string(i) + "\tPX-" + std::to_string(i * 7) + "\t" + zName +
            " " + std::to_string(i % 37) + "\t10.50\t5\tbuc\t0.2\n";
  }
  return ORVString(text);
}

struct Fixture {
  ORVModelStoc model;
  orvtest::FakeList list;
  std::vector<std::string> folded; // the same search texts as plain strings
  Fixture() {
    model.stoc.list = &list;
    model.setRows(ORVModelStoc::parseStock(stockReply()));
    for(const auto& row : model.rows)
      folded.push_back(row.extra[ORVModelStoc::ExtraSearch].toStdString());
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_StocFilter(benchmark::State& state) {
  Fixture& f = fixture();
  f.model.filtru.set(kFilter);
  for(auto _ : state) {
    f.model.filter();
    benchmark::DoNotOptimize(f.list.rows.data());
  }
  state.counters["matches"] = double(f.list.count());
}
BENCHMARK(BM_StocFilter)->Unit(benchmark::kMicrosecond);

void BM_PlainFindLoop(benchmark::State& state) {
  Fixture& f = fixture();
  ORVString folded = ORVModelStoc::fold(kFilter);
  std::vector<int> hits;
  for(auto _ : state) {
    std::string needle = ORVModelStoc::fold(kFilter).toStdString(); // the keystroke's own folding
    hits.clear();
    for(size_t i = 0; i < f.folded.size(); i++)
      if(f.folded[i].find(needle) != std::string::npos) hits.push_back(int(i));
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["matches"] = double(hits.size());
}
BENCHMARK(BM_PlainFindLoop)->Unit(benchmark::kMicrosecond);

} // namespace

ORV_BENCHMARK_MAIN({"BM_StocFilter", "BM_PlainFindLoop"})
