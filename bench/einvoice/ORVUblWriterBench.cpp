// Writing the CIUS-RO document of an invoice of 20 lines, next to the bare cost of copying a
// finished document of the same size (the floor any writer pays for its output).

#include "einvoice/ORVUblWriter.h"
#include "tests/einvoice/UblFixtures.h"

#include <benchmark/benchmark.h>

namespace {

ORVModelFacturaBase::Row twentyLines() {
  ORVModelFacturaBase::Row f = ublfix::base();
  f.produse = "";
  for(int i = 1; i <= 20; ++i) {
    if(i > 1) f.produse.append('\n');
    f.produse.append(ublfix::line(ORVString::formatted("Articol %d", i).text(), "buc", "1", "10.00", "10.00",
                                  i % 2 ? "19.00%" : "9.00%", i % 2 ? "1.90" : "0.90"));
  }
  f.val = 200;
  f.tva = 28;
  f.tot = 228;
  return f;
}

void writeInvoice(benchmark::State& state) {
  const ORVModelFacturaBase::Row f = twentyLines();
  const ORVEFacturaOptions o;
  for(auto _ : state)
    benchmark::DoNotOptimize(ORVUblWriter::write(f, o, 6));
}
BENCHMARK(writeInvoice);

void copyFinishedDocument(benchmark::State& state) {
  const std::string doc = ORVUblWriter::write(twentyLines(), ORVEFacturaOptions(), 6).toStdString();
  for(auto _ : state) {
    std::string copy = doc;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(copyFinishedDocument);

} // namespace

BENCHMARK_MAIN();
