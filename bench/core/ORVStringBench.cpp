// ORVString next to std::string doing the same work: building a text from pieces and number
// texts, and searching it (indexOf, replace). ORVString validates character texts as UTF-8
// on the way in, which std::string does not; the "Value" append takes bytes unchecked.
#include "bench/ORVBenchMain.h"
#include "core/ORVString.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// All five pieces hold non-ASCII letters, which take two bytes each in UTF-8, and i % 5 cycles
// through them in a fixed order.
const char *const kPieces[] = {"Factură ", "seria ORV ", "nr. ", "Pâine și ", "Ţuică SRL; "};
// Appends per iteration; SetItemsProcessed multiplies by it, so the rate reads as appends per
// second.
constexpr int kAppends = 1000;

/// A 64 KiB text of invoice-like lines with one rare word near the end.
std::string haystack() {
  std::string s;
  // The loop stops at the first size of 64 KiB or more, so the text ends a little past 64 KiB,
  // with the needle added after that; a search for it scans nearly the whole text.
  while(s.size() < 64 * 1024)
    s += "PROD-00012\tPâine albă\tbuc\t12.000\t3.5000\t42.00\t9\t3.78\n";
  s += "NEEDLE-ABC\n";
  return s;
}

void BM_AppendText_ORVString(benchmark::State& state) {
  for(auto _ : state) {
    ORVString s;
    for(int i = 0; i < kAppends; ++i)
      s.append(kPieces[i % 5]);
    benchmark::DoNotOptimize(s.text());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_AppendText_ORVString);

void BM_AppendText_StdString(benchmark::State& state) {
  for(auto _ : state) {
    std::string s;
    for(int i = 0; i < kAppends; ++i)
      s.append(kPieces[i % 5]);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_AppendText_StdString);

void BM_AppendValue_ORVString(benchmark::State& state) {
  // The pieces are converted once outside the loop, so the timed loop only appends values that
  // already exist.
  const ORVString pieces[] = {kPieces[0], kPieces[1], kPieces[2], kPieces[3], kPieces[4]};
  for(auto _ : state) {
    ORVString s;
    for(int i = 0; i < kAppends; ++i)
      s.append(pieces[i % 5]);
    benchmark::DoNotOptimize(s.text());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_AppendValue_ORVString);

void BM_AppendValue_StdString(benchmark::State& state) {
  const std::string pieces[] = {kPieces[0], kPieces[1], kPieces[2], kPieces[3], kPieces[4]};
  for(auto _ : state) {
    std::string s;
    for(int i = 0; i < kAppends; ++i)
      s.append(pieces[i % 5]);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_AppendValue_StdString);

void BM_NumberTexts_ORVString(benchmark::State& state) {
  for(auto _ : state) {
    ORVString s;
    for(int i = 0; i < kAppends; ++i) {
      // i * 7919 - 500000 runs from -500000 (i = 0) up through 6816 (i = 64) to 7411081 (i = 999),
      // mixing signs and digit counts.
      s.append(ORVString::number(i * 7919 - 500000));
      s.append(',');
    }
    benchmark::DoNotOptimize(s.text());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_NumberTexts_ORVString);

void BM_NumberTexts_StdString(benchmark::State& state) {
  for(auto _ : state) {
    std::string s;
    for(int i = 0; i < kAppends; ++i) {
      s.append(std::to_string(i * 7919 - 500000));
      s.push_back(',');
    }
    benchmark::DoNotOptimize(s.data());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_NumberTexts_StdString);

void BM_DecimalTexts_ORVString(benchmark::State& state) {
  for(auto _ : state) {
    ORVString s, n;
    for(int i = 0; i < kAppends; ++i) {
      // The same n is overwritten on each pass; i = 3 gives 4.11.
      n.setNum(i * 1.37, 2);
      s.append(n).append(',');
    }
    benchmark::DoNotOptimize(s.text());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_DecimalTexts_ORVString);

void BM_DecimalTexts_StdString(benchmark::State& state) {
  for(auto _ : state) {
    std::string s;
    char buf[64];
    for(int i = 0; i < kAppends; ++i) {
      // "%0.*f" takes its precision, 2, from the argument list; snprintf returns the number of
      // characters written, which append then copies.
      int n = std::snprintf(buf, sizeof buf, "%0.*f", 2, i * 1.37);
      s.append(buf, static_cast<size_t>(n)).push_back(',');
    }
    benchmark::DoNotOptimize(s.data());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_DecimalTexts_StdString);

void BM_IndexOf_ORVString(benchmark::State& state) {
  // The haystack and needle are built once outside the loop, so only the search is timed.
  const ORVString hay(haystack());
  const ORVString needle("NEEDLE-ABC");
  for(auto _ : state)
    benchmark::DoNotOptimize(hay.indexOf(needle));
  // Bytes processed counts the whole text on each iteration, since the needle lies at the end.
  state.SetBytesProcessed(state.iterations() * hay.length());
}
BENCHMARK(BM_IndexOf_ORVString);

void BM_IndexOf_StdString(benchmark::State& state) {
  const std::string hay = haystack();
  const std::string needle("NEEDLE-ABC");
  for(auto _ : state)
    benchmark::DoNotOptimize(hay.find(needle));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(hay.size()));
}
BENCHMARK(BM_IndexOf_StdString);

// A needle whose first five bytes match on every line: each attempt compares before failing.
void BM_IndexOfNearMiss_ORVString(benchmark::State& state) {
  const ORVString hay(haystack());
  // No line holds "buc\t13", so the search fails only after scanning the whole text.
  const ORVString needle("buc\t13");
  for(auto _ : state)
    benchmark::DoNotOptimize(hay.indexOf(needle));
  state.SetBytesProcessed(state.iterations() * hay.length());
}
BENCHMARK(BM_IndexOfNearMiss_ORVString);

void BM_IndexOfNearMiss_StdString(benchmark::State& state) {
  const std::string hay = haystack();
  const std::string needle("buc\t13");
  for(auto _ : state)
    benchmark::DoNotOptimize(hay.find(needle));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(hay.size()));
}
BENCHMARK(BM_IndexOfNearMiss_StdString);

void BM_Replace_ORVString(benchmark::State& state) {
  const ORVString original(haystack());
  // Every tab in the text becomes three bytes, so the result grows by two bytes per tab.
  const ORVString from("\t"), to(" | ");
  for(auto _ : state) {
    // The copy sits inside the loop, so each iteration works on fresh text; the copy is timed on
    // both sides.
    ORVString s(original);
    s.replace(from, to);
    benchmark::DoNotOptimize(s.text());
  }
  state.SetBytesProcessed(state.iterations() * original.length());
}
BENCHMARK(BM_Replace_ORVString);

void BM_Replace_StdString(benchmark::State& state) {
  const std::string original = haystack();
  const std::string from("\t"), to(" | ");
  for(auto _ : state) {
    // The same work on a copy, in the linear form: find and append into a new string of
    // the final size, then swap (replacing in place would move the tail per occurrence).
    std::string s(original);
    size_t k = 0;
    // The first pass only counts the tabs, so that out can reserve the exact final size: original
    // size plus k times (3 - 1).
    for(size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + from.size()))
      ++k;
    std::string out;
    out.reserve(s.size() + k * (to.size() - from.size()));
    size_t done = 0;
    // Each search resumes at done, just past the last replaced tab, and the bytes between matches
    // are copied whole.
    for(size_t p = s.find(from); p != std::string::npos; p = s.find(from, done)) {
      out.append(s, done, p - done).append(to);
      done = p + from.size();
    }
    // This copies the tail after the last tab, which here is the needle line.
    out.append(s, done, std::string::npos);
    s.swap(out);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(original.size()));
}
BENCHMARK(BM_Replace_StdString);

} // namespace

ORV_BENCHMARK_MAIN({"BM_AppendText_ORVString", "BM_AppendText_StdString"},
                   {"BM_AppendValue_ORVString", "BM_AppendValue_StdString"},
                   {"BM_NumberTexts_ORVString", "BM_NumberTexts_StdString"},
                   {"BM_DecimalTexts_ORVString", "BM_DecimalTexts_StdString"},
                   {"BM_IndexOf_ORVString", "BM_IndexOf_StdString"},
                   {"BM_IndexOfNearMiss_ORVString", "BM_IndexOfNearMiss_StdString"},
                   {"BM_Replace_ORVString", "BM_Replace_StdString"})
