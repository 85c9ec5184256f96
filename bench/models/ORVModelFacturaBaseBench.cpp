// The invoice table through the SQL layer and the generated model, next to the bare
// SQLite C API doing the same work in the same run: reading every cell of 100,000
// invoices, listing them into rows, and saving 10,000 invoices in one transaction.
// Listing 1,000 to 100,000 ids: the ratio of ten times the ids stays near ten.
// End to end, 100,000 invoices go from the database to a shown list (the ids of the
// table, the model's list columns, the list control filled and painted), next to the
// sqlite3 shell running the list's bare query on the same file. The 100,000 invoices are
// written once into the build folder and reused by later runs. The shown list needs a
// display: run the program under tests/support/with-xvfb (bench.sh does).
#include "bench/ORVBenchMain.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelFacturaBase.h"
#include "tests/models/ModelTestSupport.h"
#include "widgets/ORVList.h"

#include <benchmark/benchmark.h>
#include <fx.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

constexpr int kLoadRows = 100000;
constexpr int kSaveRows = 10000;

// An invoice with every kind of column filled as a real one would be.
ORVModelFacturaBase sampleInvoice(int nr) {
  ORVModelFacturaBase f;
  f.id_chitanta = nr;
  f.emis_de = "Ion Popescu";
  f.serie = "FCT";
  f.nr = 5000000000LL + nr;
  f.data = "2024-05-31";
  f.cota_tva_1 = 19;
  f.cota_tva_2 = 9;
  f.moneda = "RON";
  f.moneda_multi = 1;
  f.curs_valutar = 1;
  f.prest_den = "Firma Exemplu SRL";
  f.prest_sediu = "Str. Unirii nr. 1, bl. A, sc. 2, ap. 14";
  f.prest_localitate = "Iași";
  f.prest_judet = "Iași";
  f.prest_tara = "România";
  f.prest_atrf = "RO";
  f.prest_cui = "12345678";
  f.prest_regcom = "J22/1234/2020";
  f.prest_cont1 = "RO49AAAA1B31007593840000";
  f.prest_banca1 = "Banca Transilvania";
  f.benef_den = "Client Important SRL";
  f.benef_den_searchable = "client important srl";
  f.benef_tip = "B2B";
  f.benef_sediu = "Bd. Eroilor 22";
  f.benef_localitate = "Cluj-Napoca";
  f.benef_judet = "Cluj";
  f.benef_tara = "România";
  f.benef_cui = "87654321";
  f.val = 1000;
  f.tva = 190;
  f.tot = 1190;
  f.termen = 15;
  f.scadenta = "2024-06-15";
  f.optax_1 = 1000;
  f.produse = "SKU1\t\t\tServicii de consultanță\tore\t10\t100\t1000\t19\t190\t1190";
  f.obs = "Mulțumim pentru colaborare.";
  f.payment_means_code = "42";
  f.invoice_type_code = 380;
  return f;
}

// A database file holding the facturi table, opened as g_database.
struct BenchDatabase {
  orvtest::ModelDatabase f;
  BenchDatabase() { ORVModelFacturaBase::createTable(); }
};

// The 100,000 invoices of the loading benchmarks, in the build folder: written by the
// model under a temporary name on the first run, renamed when complete, then reused.
class LoadedDatabase {
public:
  LoadedDatabase() {
    const std::string ready = path();
    if(!complete(ready)) {
      const std::string part = ready + ".part";
      std::remove(part.c_str());
      {
        ORVSQLDatabase db(ORVSQLDatabase::SQLite);
        db.open(part.c_str());
        g_database = &db;
        ORVModelFacturaBase::createTable();
        db.exec("BEGIN");
        for(int i = 1; i <= kLoadRows; ++i) {
          ORVModelFacturaBase m = sampleInvoice(i);
          m.save();
        }
        db.exec("COMMIT");
        g_database = nullptr;
      }
      std::rename(part.c_str(), ready.c_str());
    }
    m_db.open(ready.c_str());
  }
  /// The database file.
  static std::string path() { return orvtest::binaryDir() + "/bench/facturi-100000.db"; }
  /// The open database.
  ORVSQLDatabase& db() { return m_db; }

private:
  // Whether the file holds the whole table.
  static bool complete(const std::string& file) {
    sqlite3 *db = nullptr;
    bool whole = false;
    if(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt *stmt = nullptr;
      if(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM facturi", -1, &stmt, nullptr) == SQLITE_OK &&
         sqlite3_step(stmt) == SQLITE_ROW)
        whole = sqlite3_column_int(stmt, 0) == kLoadRows;
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return whole;
  }

  ORVSQLDatabase m_db{ORVSQLDatabase::SQLite};
};

// The column list of the row selection, read from the table itself.
std::string selectAll(sqlite3 *db) {
  sqlite3_stmt *stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('facturi')", -1, &stmt, nullptr);
  std::string columns;
  while(sqlite3_step(stmt) == SQLITE_ROW)
    columns +=
        (columns.empty() ? "" : ", ") + std::string(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  return "SELECT " + columns + " FROM facturi";
}

// 100,000 invoices for the loading benchmarks, opened as g_database.
LoadedDatabase& loaded() {
  static LoadedDatabase db;
  g_database = &db.db();
  return db;
}

// The page cache and file map that the SQL layer's connections use, for the bare sides.
const char kPragmas[] = "PRAGMA cache_size = -65536; PRAGMA mmap_size = 1073741824";

sqlite3 *openBare(const std::string& path) {
  sqlite3 *db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(db, kPragmas, nullptr, nullptr, nullptr);
  return db;
}

void BM_LoadRecordset_Orvanta(benchmark::State& state) {
  LoadedDatabase& b = loaded();
  std::string sql = selectAll(static_cast<sqlite3 *>(b.db().handle()));
  for(auto _ : state) {
    ORVSQLRecordset rs(b.db());
    rs.exec(sql.c_str(), ORVSQLBinds());
    benchmark::DoNotOptimize(rs.rowCount());
  }
  state.SetItemsProcessed(state.iterations() * kLoadRows);
}

// The bare API copies every cell out too, into one block with an offset per cell.
void BM_LoadRecordset_BareSQLite(benchmark::State& state) {
  loaded();
  sqlite3 *db = openBare(LoadedDatabase::path());
  std::string sql = selectAll(db);
  for(auto _ : state) {
    std::string bytes;
    std::vector<size_t> starts{0};
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    int columns = sqlite3_column_count(stmt);
    int rows = 0;
    while(sqlite3_step(stmt) == SQLITE_ROW) {
      for(int c = 0; c < columns; ++c) {
        const unsigned char *text = sqlite3_column_text(stmt, c);
        int n = sqlite3_column_bytes(stmt, c);
        bytes.append(reinterpret_cast<const char *>(text), static_cast<size_t>(n));
        bytes.push_back('\0');
        starts.push_back(bytes.size());
      }
      ++rows;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(rows);
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kLoadRows);
}

void BM_ListRows_Orvanta(benchmark::State& state) {
  loaded();
  std::vector<int> ids(kLoadRows);
  for(int i = 0; i < kLoadRows; ++i)
    ids[i] = i + 1;
  for(auto _ : state) {
    std::vector<ORVModelFacturaBase::Row> rows = ORVModelFacturaBase::list(ids, "");
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kLoadRows);
}

// The bare API reads each column into the same plain row record by its type.
void BM_ListRows_BareSQLite(benchmark::State& state) {
  loaded();
  sqlite3 *db = openBare(LoadedDatabase::path());
  std::string sql = selectAll(db) + " WHERE id BETWEEN 1 AND " + std::to_string(kLoadRows);
  std::vector<int> kinds; // 0 int, 1 int64, 2 double, 3 text
  {
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT type FROM pragma_table_info('facturi')", -1, &stmt, nullptr);
    while(sqlite3_step(stmt) == SQLITE_ROW) {
      std::string type(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
      kinds.push_back(type.rfind("BIGINT", 0) == 0    ? 1
                      : type.rfind("INTEGER", 0) == 0 ? 0
                      : type.rfind("DECIMAL", 0) == 0 ? 2
                                                      : 3);
    }
    sqlite3_finalize(stmt);
  }
  struct Cell {
    int64_t i = 0;
    double d = 0;
    std::string t;
  };
  for(auto _ : state) {
    std::vector<std::vector<Cell>> rows;
    rows.reserve(kLoadRows);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    while(sqlite3_step(stmt) == SQLITE_ROW) {
      std::vector<Cell>& row = rows.emplace_back(kinds.size());
      for(size_t c = 0; c < kinds.size(); ++c) {
        int col = static_cast<int>(c);
        if(kinds[c] < 2)
          row[c].i = sqlite3_column_int64(stmt, col);
        else if(kinds[c] == 2)
          row[c].d = sqlite3_column_double(stmt, col);
        else
          row[c].t.assign(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                          static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
      }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(rows.data());
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kLoadRows);
}

void BM_SaveInOneTransaction_Orvanta(benchmark::State& state) {
  for(auto _ : state) {
    state.PauseTiming();
    BenchDatabase b;
    std::vector<ORVModelFacturaBase> invoices;
    invoices.reserve(kSaveRows);
    for(int i = 0; i < kSaveRows; ++i)
      invoices.push_back(sampleInvoice(i));
    state.ResumeTiming();
    g_database->exec("BEGIN");
    for(ORVModelFacturaBase& m : invoices)
      if(!m.save()) state.SkipWithError(m.errorText.text());
    g_database->exec("COMMIT");
  }
  state.SetItemsProcessed(state.iterations() * kSaveRows);
}

// The bare API prepares the same INSERT once and binds each member by its native type.
void BM_SaveInOneTransaction_BareSQLite(benchmark::State& state) {
  for(auto _ : state) {
    state.PauseTiming();
    BenchDatabase b;
    b.f.db().close();
    sqlite3 *db = openBare(b.f.path());
    std::vector<ORVModelFacturaBase> invoices;
    invoices.reserve(kSaveRows);
    for(int i = 0; i < kSaveRows; ++i)
      invoices.push_back(sampleInvoice(i));
    // The same 105 columns the model writes, taken from the model's INSERT.
    std::vector<std::string> bound;
    {
      sqlite3_stmt *stmt = nullptr;
      sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('facturi')", -1, &stmt, nullptr);
      while(sqlite3_step(stmt) == SQLITE_ROW)
        bound.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
      sqlite3_finalize(stmt);
    }
    const char *unwritten[] = {"id",
                               "id_fact_storno",
                               "id_fact_stornata",
                               "id_efactura",
                               "data_ora_efactura",
                               "status_efactura",
                               "email_sent_time",
                               "ins_time",
                               "mod_time"};
    std::vector<std::string> columns;
    for(const std::string& c : bound) {
      bool skip = false;
      for(const char *u : unwritten)
        skip = skip || c == u;
      if(!skip) columns.push_back(c);
    }
    std::string sql = "INSERT INTO facturi (ins_time, mod_time";
    std::string values = ") VALUES (CURRENT_TIMESTAMP, CURRENT_TIMESTAMP";
    for(const std::string& c : columns) {
      sql += ", " + c;
      values += ", ?";
    }
    sql += values + ")";
    state.ResumeTiming();

    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    for(const ORVModelFacturaBase& m : invoices) {
      int p = 1;
      auto text = [&](const ORVString& s) { sqlite3_bind_text(stmt, p++, s.text(), s.length(), SQLITE_STATIC); };
      auto integer = [&](int v) { sqlite3_bind_int(stmt, p++, v); };
      auto real = [&](double v) { sqlite3_bind_double(stmt, p++, v); };
      integer(m.id_chitanta);
      text(m.emis_de);
      integer(m.anulat);
      text(m.serie);
      sqlite3_bind_int64(stmt, p++, m.nr);
      text(m.data);
      real(m.cota_tva_1);
      real(m.cota_tva_2);
      real(m.cota_tva_3);
      real(m.cota_tva_4);
      integer(m.tva_la_incasare);
      text(m.moneda);
      integer(m.moneda_multi);
      real(m.curs_valutar);
      text(m.cv_moneda);
      integer(m.cv_multi);
      integer(m.cv_xrate);
      for(const ORVString *s :
          {&m.prest_den,      &m.prest_plucru, &m.prest_sediu,      &m.prest_localitate, &m.prest_judet,
           &m.prest_tara,     &m.prest_atrf,   &m.prest_cui,        &m.prest_regcom,     &m.prest_cont1,
           &m.prest_banca1,   &m.prest_cont2,  &m.prest_banca2,     &m.prest_cont3,      &m.prest_banca3,
           &m.prest_cont4,    &m.prest_banca4, &m.prest_telefon,    &m.prest_mobil,      &m.prest_fax,
           &m.prest_email,    &m.prest_web,    &m.prest_capsoc,     &m.benef_den,        &m.benef_den_searchable,
           &m.benef_tip,      &m.benef_sediu,  &m.benef_localitate, &m.benef_judet,      &m.benef_tara,
           &m.benef_plucru,   &m.benef_atrf,   &m.benef_cui,        &m.benef_regcom,     &m.benef_cont,
           &m.benef_banca,    &m.benef_email,  &m.benef_email_cc,   &m.benef_phone,      &m.deleg_nume,
           &m.deleg_ci_seria, &m.deleg_ci_nr,  &m.deleg_ci_pol,     &m.deleg_mij_trans,  &m.deleg_mij_trans_nr,
           &m.deleg_data,     &m.deleg_ora})
        text(*s);
      for(double v : {m.val, m.tva, m.tva_valuta, m.tot})
        real(v);
      integer(m.achitat_auto);
      real(m.achitat_val);
      text(m.achitat_data);
      text(m.achitat_obs);
      integer(m.termen);
      text(m.scadenta);
      for(double v : {m.optax_1, m.optax_2, m.optax_3, m.optax_4, m.sfdd, m.scdd})
        real(v);
      text(m.produse);
      text(m.obs);
      text(m.payment_means_code);
      integer(m.invoice_type_code);
      for(const ORVString *s :
          {&m.buyer_reference, &m.project_reference, &m.contract_reference, &m.order_reference, &m.sales_order_id,
           &m.receipt_document_reference, &m.despatch_document_reference, &m.originator_document_reference,
           &m.accounting_cost, &m.invoice_document_reference_id, &m.invoice_document_reference_date,
           &m.delivery_deliveryparty_partyname_name, &m.delivery_actualdeliverydate,
           &m.delivery_deliverylocation_address_streetname, &m.delivery_deliverylocation_address_postalzone,
           &m.delivery_deliverylocation_address_cityname, &m.delivery_deliverylocation_address_countrysubentity,
           &m.delivery_deliverylocation_address_country_identificationcode, &m.delivery_deliverylocation_id})
        text(*s);
      if(p - 1 != static_cast<int>(columns.size())) state.SkipWithError("bind count differs from the column count");
      if(sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(stmt);
      benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSaveRows);
}

// ---- 100,000 invoices from the database to a shown list ----------------------------------

// The query of the invoice list, as the bare side runs it.
const char kListQuery[] = "SELECT id, id_fact_storno, id_efactura, status_efactura, serie || '-' || nr, data, "
                          "scadenta, benef_den, moneda, moneda_multi, curs_valutar, tot, achitat_val, achitat_data, "
                          "email_sent_time FROM facturi ORDER BY serie, nr";

const ORVList::ColumnDef kColumns[] = {
    {"Număr", 110, ORVList::JustifyLeft},    {"Data", 90, ORVList::JustifyCenter},
    {"Client", 240, ORVList::JustifyLeft},   {"Total", 100, ORVList::JustifyRight},
    {"Achitat", 100, ORVList::JustifyRight},
};

FX::FXApp *app() {
  static FX::FXApp *pApp = [] {
    static int argc = 1;
    static char arg0[] = "facturibench";
    static char *argv[] = {arg0, nullptr};
    auto *a = new FX::FXApp("Orvanta", "OrvSoft");
    a->init(argc, argv);
    a->create();
    return a;
  }();
  return pApp;
}

// Lays out, paints what is exposed and waits for the X server to draw it.
void onScreen() {
  app()->forceRefresh();
  app()->repaint();
  app()->flush(true);
}

// "YYYY-MM-DD" as "DD-MM-YYYY"; any other text as it is.
ORVString shownDate(const ORVString& date) {
  if(date.length() != 10) return date;
  const char *d = date.text();
  char out[11] = {d[8], d[9], '-', d[5], d[6], '-', d[0], d[1], d[2], d[3], 0};
  return ORVString(out);
}

ORVString amount(double value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.2f", value);
  return ORVString(out);
}

// The whole way of an invoice list: the ids of the table, the model's list columns in
// series and number order, each row made into the list's texts and appended, then the
// list laid out and painted.
void BM_ShowList100k_Orvanta(benchmark::State& state) {
  loaded();
  auto *win = new FX::FXMainWindow(app(), "Facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1024, 700);
  auto *list = new ORVList(win, nullptr);
  list->setColumns(kColumns, 5);
  win->create();
  win->show();
  onScreen();
  for(auto _ : state) {
    state.PauseTiming();
    list->clear();
    onScreen();
    state.ResumeTiming();
    std::vector<int> ids;
    ORVSQLRecordset rs(*g_database);
    rs.exec("SELECT id FROM facturi", ORVSQLBinds());
    ids.reserve(static_cast<size_t>(rs.rowCount()));
    while(rs.next())
      ids.push_back(rs.getIntValue(0));
    rs.clear();
    ORVListIface::Item item;
    item.columns.resize(5);
    ORVModelFacturaBase::listBrief(ids, "serie, nr", [&](const ORVModelFacturaBase::ListRow& r) {
      item.id = r.id;
      item.columns[0] = r.serie + "-" + ORVString::number(r.nr);
      item.columns[1] = shownDate(r.data);
      item.columns[2] = r.benef_den;
      item.columns[3] = amount(r.tot);
      item.columns[4] = r.achitat_val != 0 ? amount(r.achitat_val) : ORVString();
      list->append(item);
    });
    onScreen();
  }
  state.counters["rows"] = list->count();
  if(list->count() != kLoadRows) state.SkipWithError("the list does not show every invoice");
  delete win;
}

// The list's bare query through the SQL layer, on a connection as the layer opens it.
void BM_ListQuery_Orvanta(benchmark::State& state) {
  loaded();
  for(auto _ : state) {
    ORVSQLRecordset rs(*g_database);
    rs.exec(kListQuery, ORVSQLBinds());
    benchmark::DoNotOptimize(rs.rowCount());
  }
  state.SetItemsProcessed(state.iterations() * kLoadRows);
}

// The same through SQLite's default 2 MB page cache and no file map.
void BM_ListQuery_OrvantaDefaultCache(benchmark::State& state) {
  loaded();
  g_database->exec("PRAGMA cache_size = -2000");
  g_database->exec("PRAGMA mmap_size = 0");
  for(auto _ : state) {
    ORVSQLRecordset rs(*g_database);
    rs.exec(kListQuery, ORVSQLBinds());
    benchmark::DoNotOptimize(rs.rowCount());
  }
  g_database->exec("PRAGMA cache_size = -65536");
  g_database->exec("PRAGMA mmap_size = 1073741824");
  state.SetItemsProcessed(state.iterations() * kLoadRows);
}

// The invoice list's columns of every tenth invoice, 1,000 to 100,000 ids: the time
// grows with the number of ids, no faster.
void BM_ListBriefOfIds(benchmark::State& state) {
  loaded();
  std::vector<int> ids;
  for(int64_t i = 0; i < state.range(0); ++i)
    ids.push_back(static_cast<int>(1 + (i * 10) % kLoadRows + (i * 10) / kLoadRows));
  size_t rows = 0;
  for(auto _ : state) {
    rows = 0;
    ORVModelFacturaBase::listBrief(ids, "serie, nr", [&](const ORVModelFacturaBase::ListRow& r) {
      benchmark::DoNotOptimize(r.id);
      ++rows;
    });
  }
  if(rows != ids.size()) state.SkipWithError("an invoice is missing");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same ids as whole rows, 6.7 KB each in memory: beyond a few thousand, every list
// takes fresh pages from the system, and the time follows the memory more than the rows.
void BM_ListRowsOfIds(benchmark::State& state) {
  loaded();
  std::vector<int> ids;
  for(int64_t i = 0; i < state.range(0); ++i)
    ids.push_back(static_cast<int>(1 + (i * 10) % kLoadRows + (i * 10) / kLoadRows));
  for(auto _ : state) {
    std::vector<ORVModelFacturaBase::Row> rows = ORVModelFacturaBase::list(ids, "serie, nr");
    if(rows.size() != ids.size()) state.SkipWithError("an invoice is missing");
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Runs the sqlite3 shell on the invoices with `sql`, its output thrown away; false when
// it did not end well.
bool shell(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"sqlite3"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char *> cArgv;
  for(std::string& a : argv)
    cArgv.push_back(a.data());
  cArgv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int status = -1;
  if(posix_spawnp(&pid, "sqlite3", &actions, nullptr, cArgv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status == 0;
}

// The bare reference: the list's query in the sqlite3 shell, with the page cache and
// file map of the SQL layer's connections.
void BM_ShowList100k_SQLiteShell(benchmark::State& state) {
  loaded();
  for(auto _ : state)
    if(!shell({"-cmd", "PRAGMA cache_size = -65536", "-cmd", "PRAGMA mmap_size = 1073741824", LoadedDatabase::path(),
               kListQuery}))
      state.SkipWithError("sqlite3 failed");
}

// The same query through SQLite's default 2 MB cache and no file map.
void BM_ShowList100k_SQLiteShellDefaultCache(benchmark::State& state) {
  loaded();
  for(auto _ : state)
    if(!shell({LoadedDatabase::path(), kListQuery})) state.SkipWithError("sqlite3 failed");
}

} // namespace

BENCHMARK(BM_ShowList100k_Orvanta)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ShowList100k_SQLiteShell)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ShowList100k_SQLiteShellDefaultCache)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ListQuery_Orvanta)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListQuery_OrvantaDefaultCache)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListBriefOfIds)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRowsOfIds)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadRecordset_Orvanta)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_LoadRecordset_BareSQLite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ListRows_Orvanta)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_ListRows_BareSQLite)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_SaveInOneTransaction_Orvanta)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly();
BENCHMARK(BM_SaveInOneTransaction_BareSQLite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

ORV_BENCHMARK_MAIN({"BM_ShowList100k_Orvanta", "BM_ShowList100k_SQLiteShell"},
                   {"BM_ShowList100k_SQLiteShellDefaultCache", "BM_ShowList100k_SQLiteShell"},
                   {"BM_ListQuery_OrvantaDefaultCache", "BM_ListQuery_Orvanta"},
                   {"BM_ListBriefOfIds/10000", "BM_ListBriefOfIds/1000"},
                   {"BM_ListBriefOfIds/100000", "BM_ListBriefOfIds/10000"},
                   {"BM_ListRowsOfIds/10000", "BM_ListRowsOfIds/1000"},
                   {"BM_ListRowsOfIds/20000", "BM_ListRowsOfIds/10000"},
                   {"BM_LoadRecordset_Orvanta", "BM_LoadRecordset_BareSQLite"},
                   {"BM_ListRows_Orvanta", "BM_ListRows_BareSQLite"},
                   {"BM_SaveInOneTransaction_Orvanta", "BM_SaveInOneTransaction_BareSQLite"})
