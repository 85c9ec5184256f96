// The word-prefix search over 100,000 partner names, next to SQLite's own LIKE over the
// same normalised names in an in-memory database: a whole-text prefix (LIKE 'x%') and
// the word-prefix form a list filter would need (every word as LIKE '% w%').
#include "bench/ORVBenchMain.h"
#include "core/ORVSearchIndex.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The number of generated names, and so the number of rows in the SQLite table.
constexpr int N_NAMES = 100000;

// Partner names as a company list holds them: legal forms, points, hyphens, diacritics.
std::vector<ORVString> partnerNames() {
  // Words are drawn with replacement, and several share a start (Construct, Consult, Constantin),
  // so a short prefix matches many names.
  static const char *const azWord[] = {
      "Agro",       "Trans",    "Construct", "Ionescu", "Popescu",  "Brașov",   "Mureș",    "Țara",   "Ștefan",
      "Alfa",       "Beta",     "Prod",      "Com",     "Impex",    "Serv",     "Grup",     "Dacia",  "Carpați",
      "Dunărea",    "Bucovina", "Moldova",   "Banat",   "Criș",     "Olt",      "Argeș",    "Vâlcea", "Tehno",
      "Electro",    "Auto",     "Med",       "Farm",    "Pan",      "Lact",     "Vin",      "Lemn",   "Metal",
      "Consult",    "Design",   "Soft",      "Net",     "Media",    "Tur",      "Logistic", "Expres", "Nord",
      "Sud",        "Est",      "Vest",      "Centru",  "Mariana",  "Gheorghe", "Vasile",   "Elena",  "Andrei",
      "Constantin", "Dumitru",  "Radu",      "Stan",    "Neagu",    "Ene",      "Marin",    "Toma",   "Lupu",
      "Florea",     "Zamfir",   "Cojocaru",  "Rusu",    "Munteanu", "Oprea",    "Dinu",     "Tudor",  "Iordache",
  };
  // The empty form leaves the name ending in the separator that follows the last word, for example
  // "Agro Trans ".
  static const char *const azForm[] = {"S.R.L.", "SRL", "S.A.", "PFA", "I.I.", "S.C.S.", ""};
  // The fixed seed gives the same 100,000 names, and so the same match counts, in every run.
  std::mt19937 rng(424242);
  const size_t nWord = sizeof azWord / sizeof *azWord, nForm = sizeof azForm / sizeof *azForm;
  std::vector<ORVString> names;
  names.reserve(N_NAMES);
  for(int i = 0; i < N_NAMES; i++) {
    // About half the names begin with "S.C. ".
    std::string name = rng() % 2 ? "S.C. " : "";
    int nWords = 1 + (int)(rng() % 3);
    for(int w = 0; w < nWords; w++) {
      name += azWord[rng() % nWord];
      // A separator follows every word, the last one included; about one in four is a hyphen, so
      // two words, a hyphen, a space and "SRL" give "Agro-Trans SRL".
      name += rng() % 4 == 0 ? "-" : " ";
    }
    name += azForm[rng() % nForm];
    // About one name in ten gets a suffix such as " (17)".
    if(rng() % 10 == 0) name += " (" + std::to_string(rng() % 1000) + ")";
    names.push_back(ORVString(name));
  }
  return names;
}

const std::vector<ORVString>& names() {
  static const std::vector<ORVString> v = partnerNames();
  return v;
}

const ORVSearchIndex& index() {
  // The index is built once, on first use, and kept for the rest of the run; as a heap object, it
  // is never destroyed at exit.
  static const ORVSearchIndex *pIndex = [] {
    auto *p = new ORVSearchIndex;
    p->setItems(names());
    return p;
  }();
  return *pIndex;
}

// The same normalised names in an in-memory SQLite table, built once.
sqlite3 *database() {
  static sqlite3 *pDb = [] {
    sqlite3 *db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE parteneri (id INTEGER PRIMARY KEY, den_searchable TEXT)", nullptr, nullptr, nullptr);
    // BEGIN and COMMIT put the 100,000 inserts into one transaction instead of one transaction per
    // row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *pStmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO parteneri (den_searchable) VALUES (?)", -1, &pStmt, nullptr);
    for(const ORVString& n : names()) {
      // Rows are stored already normalised, so LIKE compares the same form of the names that the
      // index searches.
      ORVString s = ORVSearchIndex::normalize(n);
      // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because s is destroyed at the
      // end of each loop pass.
      sqlite3_bind_text(pStmt, 1, s.text(), s.length(), SQLITE_TRANSIENT);
      sqlite3_step(pStmt);
      // Reset lets the same prepared statement run again with the next binding.
      sqlite3_reset(pStmt);
    }
    sqlite3_finalize(pStmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return db;
  }();
  return pDb;
}

// Two-word prefixes as a user types them.
const char *const azQuery[] = {"sc agr", "con bra", "ion serv", "trans mur"};

void BM_SearchIndexFindRows(benchmark::State& state) {
  const ORVSearchIndex& idx = index();
  // DenseRange(0, 3) runs each benchmark once per query, with range(0) as its index into azQuery.
  ORVString query(azQuery[state.range(0)]);
  size_t nFound = 0;
  for(auto _ : state) {
    std::vector<int> rows = idx.findRows(query, -1);
    nFound = rows.size();
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetLabel(azQuery[state.range(0)]);
  // nFound holds the count from the last iteration, reported as the "matches" counter for
  // comparison with the SQLite runs.
  state.counters["matches"] = (double)nFound;
}
BENCHMARK(BM_SearchIndexFindRows)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_SearchIndexFindTexts20(benchmark::State& state) {
  const ORVSearchIndex& idx = index();
  ORVString query(azQuery[state.range(0)]);
  for(auto _ : state) {
    std::vector<ORVString> texts = idx.findTexts(query, 20);
    benchmark::DoNotOptimize(texts.data());
  }
  state.SetLabel(azQuery[state.range(0)]);
}
BENCHMARK(BM_SearchIndexFindTexts20)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Runs the statement with the bound patterns and counts the rows.
size_t countRows(sqlite3_stmt *pStmt, const std::vector<std::string>& patterns) {
  // Patterns bind in order to the parameters ?1, ?2 and so on, and the bind is part of the timed
  // work on every call.
  for(size_t i = 0; i < patterns.size(); i++)
    sqlite3_bind_text(pStmt, (int)i + 1, patterns[i].c_str(), (int)patterns[i].size(), SQLITE_TRANSIENT);
  size_t n = 0;
  while(sqlite3_step(pStmt) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_int(pStmt, 0));
    n++;
  }
  // sqlite3_reset rewinds the statement for the next iteration, while keeping its bindings.
  sqlite3_reset(pStmt);
  return n;
}

void BM_SqliteLikePrefix(benchmark::State& state) {
  sqlite3 *db = database();
  sqlite3_stmt *pStmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT id FROM parteneri WHERE den_searchable LIKE ?", -1, &pStmt, nullptr);
  ORVString normal = ORVSearchIndex::normalize(ORVString(azQuery[state.range(0)]));
  // The pattern is the normalised query followed by %, so only names whose whole text starts with
  // the query match.
  std::vector<std::string> patterns = {std::string(normal.text(), (size_t)normal.length()) + "%"};
  size_t nFound = 0;
  for(auto _ : state)
    nFound = countRows(pStmt, patterns);
  sqlite3_finalize(pStmt);
  state.SetLabel(azQuery[state.range(0)]);
  state.counters["matches"] = (double)nFound;
}
BENCHMARK(BM_SqliteLikePrefix)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_SqliteLikeWordPrefixes(benchmark::State& state) {
  sqlite3 *db = database();
  sqlite3_stmt *pStmt = nullptr;
  // Prepending a space lets the first word of a name match "% w%" as well; "agro trans srl" is
  // tested as " agro trans srl", so "% agr%" matches at the start.
  sqlite3_prepare_v2(db,
                     "SELECT id FROM parteneri WHERE (' ' || den_searchable) LIKE ? AND (' ' || den_searchable) LIKE ?",
                     -1, &pStmt, nullptr);
  ORVString normal = ORVSearchIndex::normalize(ORVString(azQuery[state.range(0)]));
  std::string q(normal.text(), (size_t)normal.length());
  size_t space = q.find(' ');
  // Example: "con bra" gives "% con%" and "% bra%"; the two conditions are independent, so the
  // words may occur in either order, as long as each one starts some word of the name.
  std::vector<std::string> patterns = {"% " + q.substr(0, space) + "%", "% " + q.substr(space + 1) + "%"};
  size_t nFound = 0;
  for(auto _ : state)
    nFound = countRows(pStmt, patterns);
  sqlite3_finalize(pStmt);
  state.SetLabel(azQuery[state.range(0)]);
  state.counters["matches"] = (double)nFound;
}
BENCHMARK(BM_SqliteLikeWordPrefixes)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_SearchIndexSetItems(benchmark::State& state) {
  const std::vector<ORVString>& v = names();
  for(auto _ : state) {
    // Each iteration builds a fresh index over all names and destroys it at the end of the loop
    // body, so teardown is timed too.
    ORVSearchIndex idx;
    idx.setItems(v);
    benchmark::DoNotOptimize(&idx);
  }
}
BENCHMARK(BM_SearchIndexSetItems)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Each pair sets the index against the word-prefix LIKE form for the same query.
ORV_BENCHMARK_MAIN({"BM_SearchIndexFindRows/0", "BM_SqliteLikeWordPrefixes/0"},
                   {"BM_SearchIndexFindRows/1", "BM_SqliteLikeWordPrefixes/1"},
                   {"BM_SearchIndexFindRows/2", "BM_SqliteLikeWordPrefixes/2"},
                   {"BM_SearchIndexFindRows/3", "BM_SqliteLikeWordPrefixes/3"})
