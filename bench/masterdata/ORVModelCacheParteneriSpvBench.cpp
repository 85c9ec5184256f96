// Rebuilding the SPV partner cache from 5,000 cached messages (10,000 partners), next to the
// same work with one INSERT per partner, both in one transaction on the same connection, on
// a SQLite file and through the network SQL server's stand-in. Both sides read the message
// cache and empty the table the same way; they differ only in how the rows are inserted.
#include "bench/ORVBenchMain.h"
#include "core/ORVDateTime.h"
#include "core/ORVSearchIndex.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelCacheMesajeEFacturaBase.h"
#include "models/ORVModelCacheParteneriSpv.h"
#include "tests/support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_set>

namespace {

const char *const kUser = "casa";
const char *const kPassword = "parolă";
const char kFill[] = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                     "INSERT INTO cache_mesaje_efactura (index_incarcare, cif_emitent, denumire_emitent, "
                     "cif_beneficiar, denumire_beneficiar) "
                     "SELECT i, 1000000 + i, 'Emitent Comerț ' || i || ' SRL', 2000000 + i, "
                     "'Cumpărător Exemplu ' || i || ' S.A.' FROM n";

// One database with the message cache filled, kept for the whole run.
struct Database {
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::StandIn> server;
  std::unique_ptr<ORVSQLDatabase> db;

  explicit Database(bool network) {
    if(network) {
      server = std::make_unique<orvtest::StandIn>(
          std::vector<std::string>{"/usr/bin/python3", orvtest::sourceDir() + "/tests/standins/orvsql_server.py",
                                   "--dir", dir.path(), "--user", kUser, "--password", kPassword, "--lifetime", "900"});
      db = std::make_unique<ORVSQLDatabase>(ORVSQLDatabase::OrvSQL);
      db->open(ORVString(("firma#C@127.0.0.1:" + std::to_string(server->port())).c_str()), ORVString(kUser),
               ORVString(kPassword));
    }
    else {
      db = std::make_unique<ORVSQLDatabase>(ORVSQLDatabase::SQLite);
      db->open(dir.file("orvanta.db").c_str());
    }
    g_database = db.get();
    ORVModelCacheMesajeEFacturaBase::createTable();
    ORVModelCacheParteneriSpvBase::createTable();
    db->exec(kFill);
  }
};

ORVSQLDatabase& use(bool network) {
  static Database sqlite(false);
  static Database net(true);
  g_database = network ? net.db.get() : sqlite.db.get();
  return *g_database;
}

// The reference: the same reading and emptying, then one INSERT statement per partner.
void rebuildOneInsertEach(ORVSQLDatabase& db) {
  ORVSQLRecordset rs(db);
  rs.execf("SELECT cif_emitent, denumire_emitent, cif_beneficiar, denumire_beneficiar FROM cache_mesaje_efactura "
           "ORDER BY index_incarcare DESC");
  const ORVString time = ORVDateTime::formatNow("%Y-%m-%d %H:%M:%S");
  db.execf("DELETE FROM cache_parteneri_spv");
  std::unordered_set<int64_t> taken;
  while(rs.next()) {
    for(int column : {0, 2}) {
      int64_t cif = 0;
      ORVString name;
      rs.getInt64(column, cif);
      rs.getString(column + 1, name);
      if(name.length() == 0 || !taken.insert(cif).second) continue;
      ORVSQLBinds binds;
      binds.add(ORVSQLBind(time)).add(ORVSQLBind(ORVString(std::to_string(cif))));
      binds.add(ORVSQLBind(name)).add(ORVSQLBind(ORVSearchIndex::normalize(name)));
      db.execWithBinds("INSERT INTO cache_parteneri_spv (insert_time, cif, denumire, denumire_searchable) VALUES "
                       "(?, ?, ?, ?)",
                       binds);
    }
  }
}

void run(benchmark::State& state, bool network, bool ours) {
  ORVSQLDatabase& db = use(network);
  for(auto _ : state) {
    db.transaction([&] {
      if(ours)
        ORVModelCacheParteneriSpv::rebuild();
      else
        rebuildOneInsertEach(db);
    });
  }
  if(db.countf("cache_parteneri_spv", "1 = 1") != 10000) state.SkipWithError("not 10,000 partners");
}

void BM_Rebuild_SQLite(benchmark::State& state) {
  run(state, false, true);
}
void BM_OneInsertEach_SQLite(benchmark::State& state) {
  run(state, false, false);
}
void BM_Rebuild_Network(benchmark::State& state) {
  run(state, true, true);
}
void BM_OneInsertEach_Network(benchmark::State& state) {
  run(state, true, false);
}

} // namespace

BENCHMARK(BM_Rebuild_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneInsertEach_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Rebuild_Network)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OneInsertEach_Network)->Unit(benchmark::kMillisecond)->Iterations(2);

ORV_BENCHMARK_MAIN({"BM_Rebuild_SQLite", "BM_OneInsertEach_SQLite"}, {"BM_Rebuild_Network", "BM_OneInsertEach_Network"})
