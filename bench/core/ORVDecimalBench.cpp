// ORVDecimal arithmetic next to long double doing the same work in the same run: sums,
// products, quotients, rounding to two decimals, and parsing plus printing an amount text.

#include "bench/ORVBenchMain.h"
#include "core/ORVDecimal.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Every table holds this many values, and each benchmark reports kCount items per iteration, so
// the items rate reads as values per second.
constexpr size_t kCount = 1024;

// Everyday amounts: up to a million with up to four decimals, as texts and in both types.
struct Amounts {
  // The same amount in three forms: the source text, then ORVDecimal and long double each parsed
  // from that same text, so both sides of a comparison work on the same numbers.
  std::vector<std::string> texts;
  std::vector<ORVDecimal> decimals;
  std::vector<long double> doubles;
  Amounts() {
    // The fixed seed makes the amounts identical in every run, so results from separate runs can
    // be compared.
    std::mt19937 rng(1);
    for(size_t i = 0; i < kCount; ++i) {
      char text[32];
      // The integer part is below 1,000,000, and the fraction is 0 to 9999, zero-padded to four
      // digits, so a draw of 7 for the fraction prints as "42.0007" and never as "42.7".
      snprintf(text, sizeof text, "%u.%04u", unsigned(rng() % 1000000), unsigned(rng() % 10000));
      texts.push_back(text);
      decimals.push_back(ORVDecimal(ORVString(text)));
      // strtold reads the same decimal text into binary floating point, so most of these values
      // are held only approximately on the long double side.
      doubles.push_back(strtold(text, nullptr));
    }
  }
};

// The function-local static builds the tables once, on the first call, which each benchmark makes
// before its timed loop.
const Amounts& amounts() {
  static const Amounts a;
  return a;
}

void DecimalAdd(benchmark::State& state) {
  const auto& v = amounts().decimals;
  for(auto _ : state) {
    // The sum restarts at zero on each iteration, so every pass does exactly kCount additions over
    // the same values.
    ORVDecimal sum(0);
    for(const ORVDecimal& d : v)
      sum = sum + d;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

void LongDoubleAdd(benchmark::State& state) {
  const auto& v = amounts().doubles;
  for(auto _ : state) {
    long double sum = 0;
    for(long double d : v)
      sum += d;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

void DecimalMultiply(benchmark::State& state) {
  const auto& v = amounts().decimals;
  // The rate is parsed once outside the loop, so only the multiplication is timed.
  const ORVDecimal rate(ORVString("1.19"));
  for(auto _ : state) {
    for(const ORVDecimal& d : v)
      benchmark::DoNotOptimize(d * rate);
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

void LongDoubleMultiply(benchmark::State& state) {
  const auto& v = amounts().doubles;
  const long double rate = 1.19L;
  for(auto _ : state) {
    for(long double d : v)
      benchmark::DoNotOptimize(d * rate);
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

void DecimalDivide(benchmark::State& state) {
  const auto& v = amounts().decimals;
  const ORVDecimal rate(ORVString("4.9731"));
  for(auto _ : state) {
    for(const ORVDecimal& d : v)
      benchmark::DoNotOptimize(d / rate);
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

void LongDoubleDivide(benchmark::State& state) {
  const auto& v = amounts().doubles;
  const long double rate = 4.9731L;
  for(auto _ : state) {
    for(long double d : v)
      benchmark::DoNotOptimize(d / rate);
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

void DecimalRound(benchmark::State& state) {
  const auto& v = amounts().decimals;
  for(auto _ : state) {
    // Each value is copied, because round(2) changes its operand and the shared table must stay
    // unchanged for later iterations.
    for(ORVDecimal d : v) {
      d.round(2);
      benchmark::DoNotOptimize(d);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

void LongDoubleRound(benchmark::State& state) {
  const auto& v = amounts().doubles;
  for(auto _ : state) {
    for(long double d : v)
      benchmark::DoNotOptimize(roundl(d * 100) / 100);
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

void DecimalParsePrint(benchmark::State& state) {
  // The texts are converted to ORVString before timing, so the loop times only parsing and
  // printing.
  std::vector<ORVString> texts;
  for(const std::string& t : amounts().texts)
    texts.push_back(ORVString(t.c_str()));
  for(auto _ : state) {
    for(const ORVString& t : texts)
      benchmark::DoNotOptimize(ORVDecimal(t).toString(2));
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

void LongDoubleParsePrint(benchmark::State& state) {
  const auto& texts = amounts().texts;
  for(auto _ : state) {
    for(const std::string& t : texts) {
      char out[64];
      // "%.2Lf" prints the long double with two decimals, the counterpart of toString(2) on the
      // ORVDecimal side.
      snprintf(out, sizeof out, "%.2Lf", strtold(t.c_str(), nullptr));
      benchmark::DoNotOptimize(out);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kCount));
}

} // namespace

BENCHMARK(DecimalAdd);
BENCHMARK(LongDoubleAdd);
BENCHMARK(DecimalMultiply);
BENCHMARK(LongDoubleMultiply);
BENCHMARK(DecimalDivide);
BENCHMARK(LongDoubleDivide);
BENCHMARK(DecimalRound);
BENCHMARK(LongDoubleRound);
BENCHMARK(DecimalParsePrint);
BENCHMARK(LongDoubleParsePrint);

ORV_BENCHMARK_MAIN({"DecimalAdd", "LongDoubleAdd"}, {"DecimalMultiply", "LongDoubleMultiply"},
                   {"DecimalDivide", "LongDoubleDivide"}, {"DecimalRound", "LongDoubleRound"},
                   {"DecimalParsePrint", "LongDoubleParsePrint"})
