// Opening the partner nomenclature on 100,000 partners (the list query, the rows, the search
// index and the first fill of the list, in a created but unshown dialog) next to the bare
// list query read through ORVSQLRecordset, in one run on one SQLite file. Needs an X display
// (run it under Xvfb). Aim: at most three times the bare query.
#include "bench/ORVBenchMain.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "masterdata/ORVNomParteneri.h"
#include "models/ORVDatabase.h"
#include "tests/support/TestSupport.h"
#include "widgets/ORVList.h"

#include <benchmark/benchmark.h>
#include <fx.h>

#include <cstdlib>
#include <memory>

namespace {

const char kFill[] = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                     "INSERT INTO cache_beneficiari (den, tip, atrf, cui, regcom, cont, banca, sediu, localitate, "
                     "judet, tara, email, phone) SELECT 'Partener Comerț ' || i || ' SRL', 'B2B', 'RO', 1000000 + i, "
                     "'J40/' || i || '/2020', 'RO49AAAA1B31007593840000', 'Banca Transilvania', 'Str. Mărășești ' "
                     "|| i, 'București', 'Sector 1', 'România', 'p' || i || '@exemplu.ro', '0721000000' FROM n";

// One database with the partners, kept for the whole run.
ORVDatabase& database() {
  static orvtest::TempDir dir;
  static ORVDatabase *pDb = [] {
    auto *db = new ORVDatabase;
    db->open(dir.file("orvanta.db").c_str());
    g_database = db;
    db->createTables();
    db->exec(kFill);
    return db;
  }();
  return *pDb;
}

FX::FXApp *app() {
  static FX::FXApp *pApp = [] {
    static orvtest::TempDir home;
    setenv("HOME", home.path().c_str(), 1);
    static int argc = 1;
    static char arg0[] = "nombench";
    static char *argv[] = {arg0, nullptr};
    auto *a = new FX::FXApp("Orvanta", "OrvSoft");
    a->init(argc, argv);
    a->create();
    return a;
  }();
  return pApp;
}

void BM_OpenPartners_ORVNomParteneri(benchmark::State& state) {
  database();
  if(!getenv("DISPLAY")) {
    state.SkipWithError("no X display: run under Xvfb");
    return;
  }
  FX::FXMainWindow owner(app(), "Orvanta");
  owner.create();
  int listed = 0;
  for(auto _ : state) {
    auto nom = std::make_unique<ORVNomParteneri>(&owner, nullptr);
    nom->create();
    listed = nom->list->count();
  }
  if(listed != 100000) state.SkipWithError("not 100,000 rows listed");
}

void BM_OpenPartners_BareRecordset(benchmark::State& state) {
  ORVDatabase& db = database();
  const ORVString sql("SELECT id, den, tip, COALESCE(atrf, '') || cui, regcom, cont, banca, sediu, localitate, "
                      "judet, tara, email, email_cc, phone FROM cache_beneficiari ORDER BY LOWER(den)");
  int rows = 0;
  for(auto _ : state) {
    ORVSQLRecordset rs(db);
    rs.exec(sql, ORVSQLBinds());
    rows = 0;
    while(rs.next()) {
      for(int c = 0; c < rs.colCount(); ++c)
        benchmark::DoNotOptimize(rs.get(c));
      ++rows;
    }
  }
  if(rows != 100000) state.SkipWithError("not 100,000 rows read");
}

} // namespace

BENCHMARK(BM_OpenPartners_ORVNomParteneri)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenPartners_BareRecordset)->Unit(benchmark::kMillisecond)->Iterations(3);

ORV_BENCHMARK_MAIN({"BM_OpenPartners_ORVNomParteneri", "BM_OpenPartners_BareRecordset"})
