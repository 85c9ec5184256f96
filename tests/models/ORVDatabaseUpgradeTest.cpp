// The schema upgrade ladder over fixture databases that older builds could have left at
// versions 1, 3, 10, 21, 22, 30 and 40 (tests/models/fixtures, built by the sqlite3 shell).
// Each is opened as the program opens a local file (missing tables created, then the
// upgrade) and must reach version 41 with every document line kept in the current layout
// and a schema equal to a new database's, save for the differences listed below.
#include "core/ORVException_old.h"
#include "core/ORVSearchIndex.h"
#include "db/ORVQuestionBox.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> splitText(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  std::istringstream in(text);
  while(std::getline(in, cur, sep))
    out.push_back(cur);
  if(!text.empty() && text.back() == sep) out.push_back("");
  return out;
}

// The stored lines text of every row of a document table, by id, exactly as stored.
std::map<std::string, std::string> storedLines(const std::string& path, const char *table) {
  std::map<std::string, std::string> out;
  orvtest::CommandResult r =
      orvtest::run({"sqlite3", "-separator", "|", path, std::string("SELECT id, hex(produse) FROM ") + table});
  for(const std::string& row : splitText(r.out, '\n')) {
    if(row.empty()) continue;
    std::vector<std::string> cells = splitText(row, '|');
    std::string hex = cells.size() > 1 ? cells[1] : "", text;
    for(size_t i = 0; i + 1 < hex.size(); i += 2)
      text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    out[cells[0]] = text;
  }
  return out;
}

// The non-empty lines of a stored lines text.
std::vector<std::string> realLines(const std::string& text) {
  std::vector<std::string> out;
  for(const std::string& line : splitText(text, '\n'))
    if(!line.empty()) out.push_back(line);
  return out;
}

// One database file handled through the program and, for every check, the sqlite3 shell.
class Db {
public:
  std::string path;
  ORVDatabase db;

  explicit Db(const std::string& file) : path(file) {}

  std::string query(const std::string& sql) const {
    orvtest::CommandResult r = orvtest::run({"sqlite3", "-separator", "|", path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    if(!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }
  std::string dump() const { return orvtest::run({"sqlite3", path, ".dump"}).out; }
  void load(const std::string& fixture) {
    std::string script = orvtest::readFile(orvtest::sourceDir() + "/tests/models/fixtures/" + fixture);
    orvtest::CommandResult r = orvtest::run({"sqlite3", path}, script);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  // Opens the file as the program opens a local database: missing tables, then the ladder.
  void open() {
    db.open(path.c_str());
    g_database = &db;
    db.createTables();
  }
  // Columns as "table.column type default", indexes and triggers as "name: sql".
  std::set<std::string> schema() const {
    std::set<std::string> out;
    for(const std::string& row : splitText(
            query("SELECT m.name || '.' || p.name || ' ' || p.type || coalesce(' DEFAULT ' || p.dflt_value, '') FROM "
                  "sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table'"),
            '\n'))
      out.insert(row);
    for(const std::string& row :
        splitText(query("SELECT name || ': ' || coalesce(replace(sql, char(10), ' '), '(auto)') FROM sqlite_master "
                        "WHERE type IN ('index', 'trigger')"),
                  '\n'))
      out.insert(row);
    return out;
  }
};

// Answers the upgrade's question as a user would, and remembers what was asked.
struct Answers {
  bool answer = true;
  std::vector<std::string> asked;
  Answers() {
    ORVQuestionBox::setHandler([this](const ORVString& title, const ORVString& text, bool defaultYes) {
      asked.push_back(title.toStdString() + "|" + text.toStdString() + "|" + (defaultYes ? "Da" : "Nu"));
      return answer;
    });
  }
  ~Answers() { ORVQuestionBox::setHandler(nullptr); }
};

class ORVDatabaseUpgradeTest : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  void TearDown() override { g_database = nullptr; }
};

struct Fixture {
  const char *file;
  int version;
  // The differences from a new database that the upgrade documents for this starting point:
  // entries only the upgraded schema has ("+") and entries only the new one has ("-").
  std::vector<std::string> differences;
};

const Fixture kFixtures[] = {
    {"schema-v01.sql",
     1,
     {// Columns that the ladder adds with its own types and defaults (steps 1, 10, 11).
      "+chitante.moneda INTEGER", "-chitante.moneda TEXT", "+param_avize.valuta INTEGER DEFAULT 1",
      "-param_avize.valuta INTEGER", "+param_chitante.valuta INTEGER DEFAULT 1", "-param_chitante.valuta INTEGER"}},
    {"schema-v03.sql",
     3,
     {"+chitante.moneda INTEGER", "-chitante.moneda TEXT", "+param_avize.valuta INTEGER DEFAULT 1",
      "-param_avize.valuta INTEGER", "+param_chitante.valuta INTEGER DEFAULT 1", "-param_chitante.valuta INTEGER"}},
    {"schema-v10.sql",
     10,
     {"+chitante.moneda INTEGER", "-chitante.moneda TEXT", "+param_avize.valuta INTEGER DEFAULT 1",
      "-param_avize.valuta INTEGER", "+param_chitante.valuta INTEGER DEFAULT 1", "-param_chitante.valuta INTEGER",
      "+param_proforme.valuta INTEGER DEFAULT 1", "-param_proforme.valuta INTEGER",
      // Step 10 adds the invoice parameters' currency switch with a default, step 19 the
      // work-point switch as TEXT, step 24 the upload index as INTEGER.
      "+param_facturi.valuta INTEGER DEFAULT 1", "-param_facturi.valuta INTEGER", "+param_facturi.benef_plucru TEXT",
      "-param_facturi.benef_plucru INTEGER", "+facturi.id_efactura INTEGER", "-facturi.id_efactura BIGINT"}},
    {"schema-v21.sql",
     21,
     {"+facturi.id_efactura INTEGER", "-facturi.id_efactura BIGINT",
      // A product table without CPV and NC gets them from step 21 with its own index names.
      "+cache_produse_cpv_idx: CREATE INDEX cache_produse_cpv_idx ON cache_produse (cpv)",
      "+cache_produse_nc_idx: CREATE INDEX cache_produse_nc_idx ON cache_produse (nc)",
      "-cache_produse_sku_cpv: CREATE INDEX cache_produse_sku_cpv ON cache_produse (cpv)",
      "-cache_produse_sku_nc: CREATE INDEX cache_produse_sku_nc ON cache_produse (nc)"}},
    {"schema-v22.sql", 22, {"+facturi.id_efactura INTEGER", "-facturi.id_efactura BIGINT"}},
    {"schema-v30.sql", 30, {}},
    {"schema-v40.sql", 40, {}},
};

std::set<std::string> freshSchema(const std::string& file) {
  Db fresh(file);
  fresh.open();
  return fresh.schema();
}

} // namespace

TEST_F(ORVDatabaseUpgradeTest, EveryFixtureReachesVersion41WithEveryLine) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  const std::set<std::string> fresh = freshSchema(dir.file("fresh.db"));
  for(const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.file);
    Answers answers;
    Db d(dir.file(std::string(f.file) + ".db"));
    d.load(f.file);
    // The document lines as stored before: how many real lines each row has.
    std::map<std::string, size_t> lineCounts;
    for(const char *table : {"facturi", "proforme", "avize"})
      for(const auto& [id, text] : storedLines(d.path, table))
        lineCounts[std::string(table) + "#" + id] = realLines(text).size();
    d.open();
    EXPECT_EQ(d.db.getDbVersion(), f.version);
    EXPECT_TRUE(d.db.upgrade(f.version));
    EXPECT_EQ(d.query("SELECT val FROM optiuni WHERE ctx='SYS' AND opt IN ('dbver', 'appver') ORDER BY opt"),
              "1.9.5\n41");
    EXPECT_EQ(d.query("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(d.query("PRAGMA foreign_key_check"), "");
    // Every line kept, each with its 11 fields; the trailing empty fields stay.
    for(const char *table : {"facturi", "proforme", "avize"}) {
      for(const auto& [id, text] : storedLines(d.path, table)) {
        std::string key = std::string(table) + "#" + id;
        SCOPED_TRACE(key);
        std::vector<std::string> lines = realLines(text);
        EXPECT_EQ(lines.size(), lineCounts[key]);
        // The rewrites (up to step 22) leave no empty line; later versions keep the text as stored.
        if(f.version <= 22) {
          EXPECT_EQ(text.empty() ? 0 : splitText(text, '\n').size(), lines.size());
        }
        for(const std::string& line : lines)
          EXPECT_EQ(splitText(line, '\t').size(), 11u) << line;
        if(lines.size() == 2) {
          EXPECT_EQ(lines[1].substr(lines[1].size() - 2), "\t\t"); // the empty VAT value and last field
          EXPECT_NE(lines[0].find("Marf\xC4\x83\tbuc\t2\t10.00\t20.00\t19%\t3.80\t23.80"), std::string::npos);
        }
      }
    }
    // The schema is a new database's, apart from the documented differences.
    std::set<std::string> upgraded = d.schema();
    std::vector<std::string> differences;
    for(const std::string& s : upgraded)
      if(!fresh.count(s)) differences.push_back("+" + s);
    for(const std::string& s : fresh)
      if(!upgraded.count(s)) differences.push_back("-" + s);
    std::vector<std::string> expected = f.differences;
    std::sort(expected.begin(), expected.end());
    std::sort(differences.begin(), differences.end());
    EXPECT_EQ(differences, expected);
    // After the rebuilt details table, deleting a product still takes its details along.
    d.db.exec("DELETE FROM cache_produse WHERE id = 1");
    EXPECT_EQ(d.query("SELECT count(*) FROM cache_produse_detalii WHERE id_produs = 1"), "0");
    EXPECT_EQ(d.query("SELECT count(*) FROM nom_instrumente_plata"), "82");
    EXPECT_EQ(answers.asked.size(), f.version <= 9 ? 1u : 0u);
  }
}

TEST_F(ORVDatabaseUpgradeTest, OldestDatabasesKeepTheirData) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  struct Row {
    const char *fixture;
    bool answer; // to "TVA la incasare"
  };
  for(const Row& r : {Row{"schema-v01.sql", true}, Row{"schema-v03.sql", false}}) {
    SCOPED_TRACE(r.fixture);
    Answers answers;
    answers.answer = r.answer;
    Db d(dir.file(std::string(r.fixture) + ".db"));
    d.load(r.fixture);
    d.open();
    d.db.upgrade(d.db.getDbVersion());
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0], "TVA la incasare|Doriţi ca facturile emise de la 1 ianuarie 2013 să fie marcate cu "
                                "menţiunea \"TVA la încasare\"?|Da");
    // Step 3 moved the single rate and the header and footer; step 8 the payments.
    EXPECT_EQ(d.query("SELECT cota_tva_1, obs, track_plati, termen FROM param_facturi"), "24|Antet\nSubsol|1|15");
    EXPECT_EQ(d.query("SELECT id, cota_tva_1, obs, achitat_auto, achitat_val, achitat_obs, quote(tva_la_incasare), "
                      "moneda, invoice_type_code FROM facturi ORDER BY id"),
              std::string("1|19|Antet 1\nSubsol|1|142.8|Achitat cu chitanta CH-7|NULL|RON|380\n") +
                  "2|19|Antet 2\nSubsol|0|0|" + (r.answer ? "|1" : "|NULL") + "|RON|380\n" +
                  "3|19|Antet 3\nSubsol|0|0|" + (r.answer ? "|1" : "|NULL") + "|RON|380");
    // Step 6 kept the proforma numbering in the re-created parameters.
    EXPECT_EQ(d.query("SELECT id, serie, nr, cota_tva_1, cota_tva_2, deleg_nume, valuta FROM param_proforme"),
              "1|PF|42|19|9|CORESPONDENŢĂ|1");
    // Step 10 split the products, keeping their ids; step 27 filled the searchable names.
    EXPECT_EQ(d.query("SELECT p.id, p.den, d.moneda, d.um, d.pret FROM cache_produse p JOIN cache_produse_detalii d ON "
                      "d.id_produs = p.id ORDER BY p.id"),
              "1|Marfă|RON|buc|10\n2|Servicii|RON|ore|100");
    EXPECT_EQ(d.query("SELECT benef_den_searchable FROM facturi WHERE id = 2"),
              ORVSearchIndex::normalize("Ştefan & Fiii (Braşov)").toStdString());
    EXPECT_EQ(d.query("SELECT quote(benef_den_searchable), quote(produse) FROM facturi WHERE id = 3"), "''|''");
    // Without PREST/atrf the "TVA la incasare" default is switched off (step 32).
    EXPECT_EQ(d.query("SELECT tva_la_incasare FROM param_facturi"), "0");
    EXPECT_EQ(d.query("SELECT val FROM optiuni WHERE ctx = 'EFACTURA' AND opt = 'fix_db_v31'"), "1");
  }
}

TEST_F(ORVDatabaseUpgradeTest, LaterStepsOnTheirOwnData) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  struct Row {
    const char *fixture, *sql, *expected;
  };
  const Row rows[] = {
      // Step 21 only (never 22): the product code stays first, CPV and NC empty.
      {"schema-v21.sql", "SELECT substr(produse, 1, instr(produse, 'Marf') - 1) FROM avize WHERE id = 1", "P-01\t\t\t"},
      {"schema-v21.sql", "SELECT tva_la_incasare FROM param_facturi", "0"},
      {"schema-v21.sql", "SELECT count(*) FROM cache_produse_detalii WHERE id_produs = 99", "0"},
      // Step 22: the code fields kept, the NC code empty.
      {"schema-v22.sql", "SELECT substr(produse, 1, instr(produse, 'Marf') - 1) FROM avize WHERE id = 1",
       "P-01\tC-01\t\t"},
      // Step 25 marks partners of type B2G; step 32 keeps the quantity options and the
      // rate default of an issuer whose fiscal attribute reads "ro".
      {"schema-v22.sql", "SELECT id, quote(trez) FROM cache_beneficiari ORDER BY id", "1|1\n2|NULL"},
      {"schema-v22.sql", "SELECT tva_la_incasare FROM param_facturi", "1"},
      {"schema-v22.sql", "SELECT opt, val FROM optiuni WHERE ctx = 'FACTURI' ORDER BY opt",
       "normalizare_zecimale_cantitate|1\nnormalizare_zecimale_pret|1\noptimizare_zecimale_cantitate|0\n"
       "optimizare_zecimale_pret|1"},
      // Step 30: searchable names of the cached messages and the pending repair.
      {"schema-v30.sql", "SELECT id, searchable_emitent, searchable_beneficiar FROM cache_mesaje_efactura ORDER BY id",
       nullptr},
      {"schema-v30.sql", "SELECT val FROM optiuni WHERE ctx = 'EFACTURA' AND opt = 'fix_db_v31'", "1"},
      {"schema-v30.sql", "SELECT tva_la_incasare FROM param_facturi", "1"},
      {"schema-v30.sql", "SELECT count(*) FROM cache_produse_detalii WHERE id_produs = 99", "0"},
      {"schema-v30.sql", "SELECT hex(blob_mesaj) FROM cache_mesaje_efactura WHERE id = 1", "504B0304"},
      // Version 40: only the code list comes, and the version stamp.
      {"schema-v40.sql", "SELECT count(*) FROM cache_produse_detalii WHERE id_produs = 99", "1"},
      {"schema-v40.sql", "SELECT val FROM optiuni WHERE ctx = 'FACTURI' AND opt = 'normalizare_zecimale_cantitate'",
       "0"},
      // Stored VAT rates stay as they were; only a new database starts with 21 and 11.
      {"schema-v40.sql", "SELECT cota_tva_1, cota_tva_2, cota_tva_3 FROM param_facturi", "19|9|5"},
      {"schema-v40.sql", "SELECT cota_tva_1, cota_tva_2 FROM param_proforme", "19|9"},
      {"schema-v30.sql", "SELECT cota_tva_1, cota_tva_2 FROM param_proforme", "19|9"},
  };
  std::map<std::string, std::unique_ptr<Db>> upgraded;
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.fixture) + ": " + r.sql);
    auto& d = upgraded[r.fixture];
    if(!d) {
      Answers answers;
      g_fixDbV31Pending = false;
      d = std::make_unique<Db>(dir.file(std::string(r.fixture) + ".db"));
      d->load(r.fixture);
      d->open();
      d->db.upgrade(d->db.getDbVersion());
      EXPECT_EQ(g_fixDbV31Pending, std::string(r.fixture) != "schema-v40.sql"); // step 30 ran
    }
    g_database = &d->db;
    if(r.expected) {
      EXPECT_EQ(d->query(r.sql), r.expected);
    }
    else {
      EXPECT_EQ(d->query(r.sql), "1|" + ORVSearchIndex::normalize("Firma Test S.R.L.").toStdString() + "|" +
                                     ORVSearchIndex::normalize("Ştefan & Fiii (Braşov)").toStdString() + "\n2||");
    }
  }
}

TEST_F(ORVDatabaseUpgradeTest, ARepairPendingFromStep30SurvivesARestart) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  {
    Answers answers;
    Db d(dir.file("v30.db"));
    d.load("schema-v30.sql");
    d.open();
    d.db.upgrade(d.db.getDbVersion());
  }
  // A new process: the flag starts off, and start-up reads it back from the option that
  // step 30 stored, as long as the repair has not deleted that option.
  for(bool repaired : {false, true}) {
    SCOPED_TRACE(repaired);
    Db d(dir.file("v30.db"));
    if(repaired) d.query("DELETE FROM optiuni WHERE ctx = 'EFACTURA' AND opt = 'fix_db_v31'");
    d.open();
    g_fixDbV31Pending = false;
    loadApplicationSettings();
    EXPECT_EQ(g_fixDbV31Pending, !repaired);
  }
  g_fixDbV31Pending = false;
}

TEST_F(ORVDatabaseUpgradeTest, ProgressGoesStepByStepAndRepeatsDuringLongStatements) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  struct Call {
    int done, total;
  };
  std::vector<Call> calls;
  int finished = 0;
  ORVDatabase::upgradeProgress.show = [&](int done, int total) { calls.push_back({done, total}); };
  ORVDatabase::upgradeProgress.finish = [&] { ++finished; };
  ORVDatabase::upgradeProgress.repeatMs = 0; // every look at the clock repeats
  struct Row {
    const char *fixture;
    int rows;   // invoices added, so that statements take a while
    bool fails; // the fixture's upgrade fails at step 21
    int parts;  // steps and the compaction
  };
  const Row rows[] = {
      {"schema-v01.sql", 0, false, 41},
      {"schema-v40.sql", 20000, false, 2},
      {"schema-v21-broken.sql", 0, true, 21},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.fixture);
    calls.clear();
    finished = 0;
    Answers answers;
    Db d(dir.file(std::string(r.fixture) + ".db"));
    d.load(r.fixture);
    if(r.rows > 0)
      d.query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(r.rows) +
              ") INSERT INTO facturi (serie, nr, produse) SELECT 'X', i, printf('%0200d', i) FROM n");
    d.open();
    if(r.fails)
      EXPECT_THROW(d.db.upgrade(d.db.getDbVersion()), ORVException_old);
    else
      d.db.upgrade(d.db.getDbVersion());
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().done, 1);
    int repeats = 0;
    for(size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].total, r.parts);
      if(i == 0) continue;
      EXPECT_GE(calls[i].done, calls[i - 1].done);     // never goes back
      EXPECT_LE(calls[i].done, calls[i - 1].done + 1); // and skips no part
      if(calls[i].done == calls[i - 1].done) ++repeats;
    }
    if(r.fails)
      EXPECT_EQ(calls.back().done, 1); // stops at the failing step, the first one
    else
      EXPECT_EQ(calls.back().done, r.parts); // the compaction comes last
    if(r.rows > 0) {
      EXPECT_GT(repeats, 0) << "a long statement repeats its part";
    }
  }
  ORVDatabase::upgradeProgress = {};
}

TEST_F(ORVDatabaseUpgradeTest, FailureAtAStepLeavesTheFileAsItWas) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  // An index left behind under the name that step 21 gives the product table's CPV index.
  Db d(dir.file("broken.db"));
  d.load("schema-v21-broken.sql");
  d.open();
  bool fixPending = g_fixDbV31Pending = false;
  std::string before = d.dump();
  try {
    d.db.upgrade(d.db.getDbVersion());
    ADD_FAILURE() << "the upgrade did not fail";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(e.where, "2102"); // step 21, the group's second statement
    EXPECT_NE(e.message.toStdString().find("cache_produse_cpv_idx"), std::string::npos) << e.message.text();
  }
  EXPECT_EQ(d.dump(), before);
  EXPECT_EQ(d.db.getDbVersion(), 21);
  EXPECT_EQ(g_fixDbV31Pending, fixPending);
  // Nothing is left open: the next opening offers the same upgrade again.
  EXPECT_NO_THROW(d.db.exec("BEGIN"));
  d.db.exec("ROLLBACK");
}

TEST_F(ORVDatabaseUpgradeTest, TheQuestionIsAskedBeforeTheUpgradeTakesTheWriteLock) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  Db d(dir.file("v03.db"));
  d.load("schema-v03.sql");
  d.open();
  // While the user reads the question, another client can still write (the shell has no
  // busy timeout: a held lock would fail it at once), and nothing of the upgrade is done.
  std::vector<std::string> seen;
  ORVQuestionBox::setHandler([&](const ORVString& title, const ORVString&, bool) {
    orvtest::CommandResult w = orvtest::run({"sqlite3", d.path, "BEGIN IMMEDIATE; ROLLBACK;"});
    seen.push_back(title.toStdString() + "|" + std::to_string(w.status) + "|" + w.err + "|" +
                   d.query("SELECT val FROM optiuni WHERE ctx = 'SYS' AND opt = 'dbver'"));
    return true;
  });
  d.db.upgrade(d.db.getDbVersion());
  ORVQuestionBox::setHandler(nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"TVA la incasare|0||3"});
  EXPECT_EQ(d.db.getDbVersion(), 41);
  EXPECT_EQ(d.query("SELECT count(*) FROM facturi WHERE tva_la_incasare = 1 AND data >= '2013-01-01'"),
            d.query("SELECT count(*) FROM facturi WHERE data >= '2013-01-01'"));
}

TEST_F(ORVDatabaseUpgradeTest, VersionOutsideTheLadderRunsNothing) {
  Db d(dir.file("fresh.db"));
  d.open();
  std::string before = d.dump();
  EXPECT_TRUE(d.db.upgrade(41));
  EXPECT_EQ(d.dump(), before);
  for(int v : {0, -1, 42}) {
    SCOPED_TRACE(v);
    try {
      d.db.upgrade(v);
      ADD_FAILURE() << "not refused";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(e.where, "Diagnostic");
    }
    EXPECT_EQ(d.dump(), before);
  }
}

TEST_F(ORVDatabaseUpgradeTest, ServerDatabaseUpgradesWithoutSchemaCreation) {
  if(!orvtest::haveProgram("sqlite3")) GTEST_SKIP() << "sqlite3 shell missing";
  // An existing server database gets no schema creation: the ladder alone creates the
  // tables that later versions added, and the oldest layout still reaches version 41.
  Answers answers;
  answers.answer = false;
  Db d(dir.file("server.db"));
  d.load("schema-v01.sql");
  d.db.open(d.path.c_str());
  g_database = &d.db;
  EXPECT_TRUE(d.db.upgrade(d.db.getDbVersion()));
  EXPECT_EQ(d.db.getDbVersion(), 41);
  for(const char *table : {"cache_procente", "nom_puncte_lucru", "cache_produse_detalii", "cache_mesaje_efactura",
                           "cache_parteneri_spv", "nom_instrumente_plata"}) {
    SCOPED_TRACE(table);
    EXPECT_TRUE(d.db.existsTable(table));
  }
  for(const auto& [id, text] : storedLines(d.path, "facturi"))
    for(const std::string& line : realLines(text))
      EXPECT_EQ(splitText(line, '\t').size(), 11u) << line;
  EXPECT_EQ(d.query("PRAGMA integrity_check"), "ok");
}
