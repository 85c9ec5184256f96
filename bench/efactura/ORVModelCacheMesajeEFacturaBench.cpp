// Searches of the e-Factura message cache over 100,000 cached messages (a partner substring,
// an invoice value, a message type) through ORVModelCacheMesajeEFactura::search, next to the
// same statements with the same binds on the bare SQLite C API, reading the same fourteen
// columns into the same kind of record. Both sides use one connection each to one file with
// the same connection settings, so the difference is the program's SQL layer and model.
#include "bench/ORVBenchMain.h"
#include "core/ORVDecimal.h"
#include "db/ORVSQLDatabase.h"
#include "models/ORVModelCacheMesajeEFactura.h"
#include "models/ORVModelCacheMesajeEFacturaBase.h"
#include "tests/support/TestSupport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Cache = ORVModelCacheMesajeEFactura;

const int kMessages = 100000;

// Five types in turn; "abc" in the buyer of one message in seven; every value from 0.00 to
// 9,999.99 at most once (7919 is prime to 10^6), so a value search finds one message in a scan.
const char kFill[] =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
    "INSERT INTO cache_mesaje_efactura (moment_intrare_cache, moment_salvare_blob, data_transmitere_anaf, "
    "ora_transmitere_anaf, tip_mesaj, index_incarcare, index_descarcare, cif_emitent, denumire_emitent, "
    "searchable_emitent, cif_beneficiar, denumire_beneficiar, searchable_beneficiar, serie_factura, nr_factura, "
    "data_factura, valoare_factura, blob_mesaj) "
    "SELECT '2026-11-01 10:00:00', '', date('2026-01-01', '+' || (i % 300) || ' days'), "
    "printf('%02d:%02d:00', i % 24, i % 60), "
    "CASE i % 5 WHEN 0 THEN 'factura trimisa' WHEN 1 THEN 'factura primita' WHEN 2 THEN 'erori factura' "
    "WHEN 3 THEN 'mesaj cumparator primit' ELSE 'mesaj cumparator transmis' END, "
    "4000000000 + i, 5000000000 + i, 1000000 + i % 9000, 'Emitent ' || (i % 7) || ' Construct SRL', "
    "'emitent ' || (i % 7) || ' construct srl', 2000000 + i % 7000, "
    "CASE i % 7 WHEN 0 THEN 'Beta Abc SA' ELSE 'Cumpărător ' || (i % 1000) || ' SA' END, "
    "CASE i % 7 WHEN 0 THEN 'beta abc sa' ELSE 'cumparator ' || (i % 1000) || ' sa' END, "
    "'', 'FA-' || i, date('2026-01-01', '+' || (i % 280) || ' days'), (i * 7919) % 1000000, '' FROM n";

const char kSelect[] =
    "SELECT id, index_incarcare, index_descarcare, data_transmitere_anaf, ora_transmitere_anaf, tip_mesaj, "
    "cif_emitent, cif_beneficiar, denumire_emitent, denumire_beneficiar, serie_factura, nr_factura, data_factura, "
    "valoare_factura FROM cache_mesaje_efactura WHERE (1) ";
const char kOrder[] = " ORDER BY data_transmitere_anaf, ora_transmitere_anaf, index_incarcare";

// One search of each side: the filter of ours, the condition and binds of the reference.
struct Search {
  Cache::Filter filter;
  std::string condition;
  std::vector<std::string> textBinds;
  long long intBind = -1; // bound after the texts when not negative
};

Search search(int which) {
  Search s;
  switch(which) {
    case 0:
      s.filter.partner = "abc";
      s.condition = " AND (searchable_emitent LIKE ? OR searchable_beneficiar LIKE ? OR cif_emitent LIKE ? OR "
                    "cif_beneficiar LIKE ?) ";
      s.textBinds = {"%abc%", "%abc%", "%abc%", "%abc%"};
      break;
    case 1:
      s.filter.invoiceValue = ORVDecimal(ORVString("7720.46")); // message 1234
      s.condition = " AND valoare_factura = ? ";
      s.intBind = 772046;
      break;
    default:
      s.filter.type = 2;
      s.condition = " AND tip_mesaj = ? ";
      s.textBinds = {"factura primita"};
  }
  return s;
}

// The file, filled once through the program's connection, and the reference's connection.
struct Fixture {
  orvtest::TempDir dir;
  ORVSQLDatabase db{ORVSQLDatabase::SQLite};
  sqlite3 *bare = nullptr;

  Fixture() {
    db.open(ORVString(dir.file("orvanta.db").c_str()));
    g_database = &db;
    ORVModelCacheMesajeEFacturaBase::createTable();
    db.exec(kFill);
    sqlite3_open_v2(dir.file("orvanta.db").c_str(), &bare, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // The settings every connection of the program runs with (ORVSQLEngine and the SQLite engine).
    for(const char *zPragma : {"PRAGMA cache_size = -65536", "PRAGMA mmap_size = 1073741824",
                               "PRAGMA temp_store = MEMORY", "PRAGMA case_sensitive_like = ON"})
      sqlite3_exec(bare, zPragma, nullptr, nullptr, nullptr);
  }
  ~Fixture() {
    g_database = nullptr;
    sqlite3_close(bare);
  }
};

Fixture& fixture() {
  static Fixture f;
  g_database = &f.db;
  return f;
}

// The reference's record: the same fourteen columns.
struct BareEntry {
  int id = 0;
  int64_t index_incarcare = 0, index_descarcare = 0;
  std::string data_transmitere_anaf, ora_transmitere_anaf, tip_mesaj;
  int64_t cif_emitent = 0, cif_beneficiar = 0;
  std::string denumire_emitent, denumire_beneficiar, serie_factura, nr_factura, data_factura;
  int64_t valoare_factura = 0;
};

std::string column(sqlite3_stmt *stmt, int i) {
  const unsigned char *text = sqlite3_column_text(stmt, i);
  return text ? std::string(reinterpret_cast<const char *>(text), sqlite3_column_bytes(stmt, i)) : std::string();
}

std::vector<BareEntry> bareSearch(sqlite3 *db, const Search& s) {
  const std::string sql = std::string(kSelect) + s.condition + kOrder;
  sqlite3_stmt *stmt = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr);
  int position = 1;
  for(const std::string& text : s.textBinds)
    sqlite3_bind_text(stmt, position++, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
  if(s.intBind >= 0) sqlite3_bind_int64(stmt, position, s.intBind);
  std::vector<BareEntry> entries;
  while(sqlite3_step(stmt) == SQLITE_ROW) {
    BareEntry e;
    e.id = sqlite3_column_int(stmt, 0);
    e.index_incarcare = sqlite3_column_int64(stmt, 1);
    e.index_descarcare = sqlite3_column_int64(stmt, 2);
    e.data_transmitere_anaf = column(stmt, 3);
    e.ora_transmitere_anaf = column(stmt, 4);
    e.tip_mesaj = column(stmt, 5);
    e.cif_emitent = sqlite3_column_int64(stmt, 6);
    e.cif_beneficiar = sqlite3_column_int64(stmt, 7);
    e.denumire_emitent = column(stmt, 8);
    e.denumire_beneficiar = column(stmt, 9);
    e.serie_factura = column(stmt, 10);
    e.nr_factura = column(stmt, 11);
    e.data_factura = column(stmt, 12);
    e.valoare_factura = sqlite3_column_int64(stmt, 13);
    entries.push_back(std::move(e));
  }
  sqlite3_finalize(stmt);
  return entries;
}

void run(benchmark::State& state, bool ours) {
  Fixture& f = fixture();
  const Search s = search(int(state.range(0)));
  size_t rows = 0;
  for(auto _ : state) {
    if(ours) {
      std::vector<Cache::Entry> found = Cache::search(s.filter, Cache::Sort());
      rows = found.size();
      benchmark::DoNotOptimize(found.data());
    }
    else {
      std::vector<BareEntry> found = bareSearch(f.bare, s);
      rows = found.size();
      benchmark::DoNotOptimize(found.data());
    }
  }
  // Both sides must find the same rows, or the comparison says nothing.
  const size_t expected = bareSearch(f.bare, s).size();
  if(rows == 0 || rows != expected) state.SkipWithError("the sides found different rows");
  state.counters["rows"] = double(rows);
}

void BM_Search_Orvanta(benchmark::State& state) {
  run(state, true);
}
void BM_Search_BareSQLite(benchmark::State& state) {
  run(state, false);
}

} // namespace

// Argument: 0 partner substring, 1 invoice value, 2 message type.
BENCHMARK(BM_Search_Orvanta)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search_BareSQLite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

ORV_BENCHMARK_MAIN({"BM_Search_Orvanta/0", "BM_Search_BareSQLite/0"}, {"BM_Search_Orvanta/1", "BM_Search_BareSQLite/1"},
                   {"BM_Search_Orvanta/2", "BM_Search_BareSQLite/2"})
