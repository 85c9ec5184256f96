// The invoice PDFs in bulk over 1,000 invoices of 20 lines each, in one run: the whole road
// of ORVFacturiPdfBulk::write into one ZIP archive (reading the invoices, drawing, the
// archive written and closed) next to drawing the same 1,000 PDFs into memory alone, from
// rows read beforehand. What the first costs beyond the second is the bulk tool's own.
#include "bench/ORVBenchMain.h"
#include "core/ORVException_old.h"
#include "exports/ORVFacturiPdfBulk.h"
#include "exports/ORVInvoicePdf.h"
#include "models/ORVDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kInvoices = 1000;
constexpr int kLines = 20;

// The database file with the invoices, open as g_database for the whole run.
struct Database {
  std::string dir;
  std::string path;
  ORVDatabase db;
  std::vector<int> ids;

  Database() {
    char zDir[] = "/tmp/orv-bulkbench.XXXXXX";
    dir = mkdtemp(zDir);
    path = dir + "/orvanta.db";
    db.open(path.c_str());
    g_database = &db;
    db.createTables();
    std::string produse;
    for(int l = 1; l <= kLines; ++l)
      produse += (l > 1 ? "\n" : "") + std::string("P") + std::to_string(l) + "\t\t\tProdus de test numărul " +
                 std::to_string(l) + " cu o denumire ceva mai lungă\tbuc\t2\t50.00\t100.00\t19%\t19.00\t";
    db.execf("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %d) "
             "INSERT INTO facturi (serie, nr, data, benef_den, benef_cui, benef_sediu, prest_den, prest_cui, moneda, "
             "moneda_multi, curs_valutar, val, tva, tot, produse) SELECT char(65 + i %% 2), i, '2024-05-31', "
             "'Şcoala Gimnazială nr. ' || i, '1234567' || i, 'Str. Lungă ' || i, 'Furnizor SRL', 'RO18547290', "
             "'RON', 1, 1, 2000, 380, 2380, '%s' FROM c",
             kInvoices, produse.c_str());
    for(int id = 1; id <= kInvoices; ++id)
      ids.push_back(id);
  }
  ~Database() {
    g_database = nullptr;
    db.close();
    std::system(("rm -rf '" + dir + "'").c_str());
  }
};

Database& database() {
  try {
    static Database d;
    return d;
  }
  catch(const ORVException_old& e) {
    std::fprintf(stderr, "%s: %s\n", e.where.text(), e.message.text());
    std::exit(1);
  }
}

void BM_Bulk_ZipArchive(benchmark::State& state) {
  Database& d = database();
  ORVBulkOptions options;
  options.folder = (d.dir + "/out").c_str();
  options.subfolder = "arhiva-facturi";
  options.zip = true;
  ORVBulkNoProgress quiet;
  int written = 0;
  for(auto _ : state)
    written = ORVFacturiPdfBulk::write(d.ids, options, quiet).written;
  state.counters["pdfs"] = written;
}

void BM_Bulk_RenderOnly(benchmark::State& state) {
  Database& d = database();
  const std::vector<ORVModelFacturaBase::Row> rows = ORVModelFacturaBase::list(d.ids, "serie, nr");
  const unsigned width = ORVInvoicePdf::numberWidth();
  size_t bytes = 0;
  for(auto _ : state) {
    bytes = 0;
    for(const ORVModelFacturaBase::Row& row : rows)
      bytes += static_cast<size_t>(ORVInvoicePdf::render(row, "ro", width).length());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["pdfs"] = static_cast<double>(rows.size());
}

} // namespace

BENCHMARK(BM_Bulk_ZipArchive)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Bulk_RenderOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

ORV_BENCHMARK_MAIN({"BM_Bulk_ZipArchive", "BM_Bulk_RenderOnly"})
