#pragma once
// The main of every benchmark program that measures something of ours against a bare
// reference. Both sides run in the same process, their repetitions interleaved in random
// order (Google Benchmark's random interleaving), so that a machine that slows down or
// speeds up meanwhile weighs on both alike; after the usual table, one line per pair:
//
//   ratio BM_ListRows_Orvanta / BM_ListRows_BareSQLite: 812.4 ms / 401.2 ms = 2.02
//
// The time of a side is the median of its repetitions (real time per iteration, or the
// manual time of benchmarks that measure their own). bench.sh gathers the "ratio" lines.
//
//   ORV_BENCHMARK_MAIN({"BM_Fill_Ours", "BM_Fill_Bare"}, {"BM_Sort_Ours/3", "BM_Sort_Bare/3"})

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

/// One comparison: the benchmark of ours and its bare reference, each named as the table
/// shows it without the iteration, repetition and time fields ("BM_Name" or "BM_Name/3").
struct ORVBenchPair {
  const char *ours;      //
  const char *reference; //
};

/// The console table, also keeping each benchmark's times for the ratios.
class ORVBenchRatioReporter : public benchmark::ConsoleReporter {
public:
  /// Colours only on a terminal, as the library's own main decides by default.
  ORVBenchRatioReporter() : benchmark::ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

  /// Prints as the console reporter does and keeps the times.
  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for(const Run& run : runs) {
      if(run.error_occurred) {
        m_failed = true;
        continue;
      }
      Times& t = m_times[key(run)];
      const double seconds = run.GetAdjustedRealTime() / multiplier(run.time_unit);
      if(run.run_type == Run::RT_Aggregate) {
        if(run.aggregate_name == "median") t.median = seconds;
      }
      else
        t.repetitions.push_back(seconds);
    }
  }

  /// Prints one line per pair whose sides both ran; false when a benchmark failed.
  bool printRatios(std::initializer_list<ORVBenchPair> pairs) {
    for(const ORVBenchPair& p : pairs) {
      const double ours = median(p.ours), reference = median(p.reference);
      if(ours < 0 || reference < 0) continue; // a side failed or was filtered out
      std::printf("ratio %s / %s: %s / %s = %.2f\n", p.ours, p.reference, text(ours).c_str(), text(reference).c_str(),
                  reference > 0 ? ours / reference : 0.0);
    }
    std::fflush(stdout);
    return !m_failed;
  }

private:
  struct Times {
    double median = -1;              // the aggregate's, when the benchmark reports it
    std::vector<double> repetitions; // each repetition's time
  };

  static std::string key(const Run& run) {
    return run.run_name.args.empty() ? run.run_name.function_name
                                     : run.run_name.function_name + "/" + run.run_name.args;
  }
  static double multiplier(benchmark::TimeUnit unit) {
    switch(unit) {
      case benchmark::kSecond:
        return 1;
      case benchmark::kMillisecond:
        return 1e3;
      case benchmark::kMicrosecond:
        return 1e6;
      default:
        return 1e9;
    }
  }
  // Seconds, or -1 when the benchmark did not run.
  double median(const char *name) {
    auto found = m_times.find(name);
    if(found == m_times.end()) return -1;
    Times& t = found->second;
    if(t.median >= 0) return t.median;
    if(t.repetitions.empty()) return -1;
    std::vector<double> v = t.repetitions;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  static std::string text(double seconds) {
    char out[32];
    if(seconds >= 1)
      std::snprintf(out, sizeof out, "%.3f s", seconds);
    else if(seconds >= 1e-3)
      std::snprintf(out, sizeof out, "%.1f ms", seconds * 1e3);
    else if(seconds >= 1e-6)
      std::snprintf(out, sizeof out, "%.2f us", seconds * 1e6);
    else
      std::snprintf(out, sizeof out, "%.1f ns", seconds * 1e9);
    return out;
  }

  std::map<std::string, Times> m_times;
  bool m_failed = false; // a benchmark stopped with an error
};

/// Runs the benchmarks interleaved (three repetitions each unless a benchmark or the
/// command line says otherwise) and prints the ratios; 1 when a benchmark failed.
inline int orvBenchMain(int argc, char **argv, std::initializer_list<ORVBenchPair> pairs) {
  std::vector<char *> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char repetitions[] = "--benchmark_repetitions=3";
  bool repetitionsGiven = false;
  for(int i = 1; i < argc; ++i)
    repetitionsGiven = repetitionsGiven || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
  args.insert(args.begin() + 1, interleave);
  if(!repetitionsGiven) args.insert(args.begin() + 1, repetitions);
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
  if(benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  ORVBenchRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.printRatios(pairs) ? 0 : 1;
}

/// main() of a benchmark program comparing the given pairs.
#define ORV_BENCHMARK_MAIN(...)                                                                                        \
  int main(int argc, char **argv) {                                                                                    \
    return orvBenchMain(argc, argv, {__VA_ARGS__});                                                                    \
  }
