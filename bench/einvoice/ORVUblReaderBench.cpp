// Reading a 500-line CIUS-RO invoice written by our writer: ubl::parse (pugixml's parse, the
// walk with paths, the record and the outline) next to pugixml's own load of the same bytes
// and a bare walk that reads every element's name, text and attributes. The reader should
// stay within twice pugixml's time.
// The heap is kept between iterations (no trimming, no mmap of large blocks) for both sides:
// with glibc's defaults the reader's larger peak crosses the trim threshold, so every
// iteration pays for fresh pages (on this virtual machine about 20 ms of page faults per
// document), which measures the kernel rather than the code; a long-running program keeps
// its heap warm the same way.

#include "../ORVBenchMain.h"
#include "einvoice/ORVUblReader.h"
#include "einvoice/ORVUblWriter.h"
#include "tests/einvoice/UblFixtures.h"

#include <malloc.h>
#include <pugixml.hpp>
#include <string>

namespace {

const bool g_heapKept = [] {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  return true;
}();

const std::string& document(int nLines) {
  static const std::string text =
      ORVUblWriter::write(ublfix::invoiceOfLines(nLines), ORVEFacturaOptions(), 6).toStdString();
  return text;
}

/// Reads what the reader reads of each element, and no more.
size_t walkBare(const pugi::xml_node& node) {
  size_t n = 0;
  for(pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if(c.type() != pugi::node_element) continue;
    n += std::char_traits<char>::length(c.name()) + std::char_traits<char>::length(c.child_value());
    for(pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute())
      n += std::char_traits<char>::length(a.value());
    n += walkBare(c);
  }
  return n;
}

void BM_Read_Ubl(benchmark::State& state) {
  const std::string& text = document(static_cast<int>(state.range(0)));
  for(auto _ : state) {
    ubl::Invoice doc = ubl::parse(text);
    benchmark::DoNotOptimize(doc.invoiceLines.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Read_Pugixml(benchmark::State& state) {
  const std::string& text = document(static_cast<int>(state.range(0)));
  for(auto _ : state) {
    pugi::xml_document doc;
    if(!doc.load_buffer(text.data(), text.size())) state.SkipWithError("pugixml refused the document");
    benchmark::DoNotOptimize(walkBare(doc));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Read_Ubl)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read_Pugixml)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

ORV_BENCHMARK_MAIN({"BM_Read_Ubl/500", "BM_Read_Pugixml/500"})
