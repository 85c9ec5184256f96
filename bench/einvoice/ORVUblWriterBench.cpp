// Writing the CIUS-RO document of invoices of 10, 100, 500 and 1000 lines, next to pugixml
// building the same element tree and saving it with the same indentation. Both sides run
// in turn inside every iteration and are timed in the thread's CPU time, so a busy machine
// (other processes taking the cores) slows neither; the counter "ratio" is the writer's time
// over pugixml's (the writer should stay within 2).

#include "einvoice/ORVUblWriter.h"
#include "tests/einvoice/UblFixtures.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The CPU time of the calling thread: time spent waiting for a core does not count.
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<ThreadClock, duration>;
  static time_point now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return time_point(duration(static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec));
  }
};
using Clock = ThreadClock;

/// One element of the document in document order, as pugixml is to build it.
struct Element {
  int parent; // index of the parent element, -1 for the root
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
};

/// The document's elements, read once from the writer's own output.
std::vector<Element> elementsOf(const std::string& document) {
  pugi::xml_document doc;
  doc.load_string(document.c_str());
  std::vector<Element> out;
  struct Walker {
    std::vector<Element>& out;
    void walk(pugi::xml_node n, int parent) {
      Element e{parent, n.name(), {}, {}};
      for(pugi::xml_attribute a : n.attributes())
        e.attributes.emplace_back(a.name(), a.value());
      if(n.first_child().type() == pugi::node_pcdata) e.text = n.child_value();
      out.push_back(std::move(e));
      const int self = static_cast<int>(out.size()) - 1;
      for(pugi::xml_node c : n.children()) {
        if(c.type() == pugi::node_element) walk(c, self);
      }
    }
  } walker{out};
  walker.walk(doc.document_element(), -1);
  return out;
}

/// pugixml builds the tree and saves it indented by 4 blanks, as the writer does.
std::string buildWithPugixml(const std::vector<Element>& elements) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  decl.append_attribute("standalone") = "yes";
  std::vector<pugi::xml_node> nodes(elements.size());
  for(size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    pugi::xml_node parent = e.parent < 0 ? doc : nodes[e.parent];
    nodes[i] = parent.append_child(e.name.c_str());
    for(const auto& [name, value] : e.attributes)
      nodes[i].append_attribute(name.c_str()) = value.c_str();
    if(!e.text.empty()) nodes[i].text().set(e.text.c_str());
  }
  std::ostringstream out;
  doc.save(out, "    ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}

void writerAgainstPugixml(benchmark::State& state) {
  const ORVModelFacturaBase::Row f = ublfix::invoiceOfLines(static_cast<int>(state.range(0)));
  const ORVEFacturaOptions o;
  const std::vector<Element> elements = elementsOf(ORVUblWriter::write(f, o, 6).toStdString());
  Clock::duration ours{}, theirs{};
  for(auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    benchmark::DoNotOptimize(ORVUblWriter::write(f, o, 6));
    const Clock::time_point t1 = Clock::now();
    benchmark::DoNotOptimize(buildWithPugixml(elements));
    const Clock::time_point t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ubl_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
  state.counters["pugixml_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
  state.counters["lines"] = static_cast<double>(state.range(0));
}
BENCHMARK(writerAgainstPugixml)->Arg(10)->Arg(100)->Arg(500)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
