// The SPV partner cache, on the SQLite file and through the network SQL server's stand-in
// (at most 255 bind values a statement): a rebuild over 10,000 fiscal codes keeps each code
// once with its newest name; update() adds, renames or leaves rows and keeps insert_time;
// an issuer that is also the buyer gives one row; a failure leaves the table as it was.
// Results are read with the sqlite3 shell on the database file.
#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "models/ORVModelCacheMesajeEFacturaBase.h"
#include "models/ORVModelCacheParteneriSpv.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The user and password are given both to the server script's command line and to open() in the
// network case, so the two must agree for the connection to log in.
const char *const kUser = "casa";
const char *const kPassword = "parolă";

// g_database on a fresh SQLite file or on the stand-in, with both cache tables.
class CacheParteneriSpv : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    if(GetParam()) {
      m_server = std::make_unique<orvtest::StandIn>(std::vector<std::string>{
          "/usr/bin/python3", orvtest::sourceDir() + "/tests/standins/orvsql_server.py", "--dir", m_dir.path(),
          "--user", kUser, "--password", kPassword, "--lifetime", "120"});
      // A port of 0 means the server never came up. A fatal failure in SetUp keeps the test body
      // from running.
      ASSERT_GT(m_server->port(), 0);
      m_db = std::make_unique<ORVSQLDatabase>(ORVSQLDatabase::OrvSQL);
      m_db->open(ORVString(("firma#C@127.0.0.1:" + std::to_string(m_server->port())).c_str()), ORVString(kUser),
                 ORVString(kPassword));
      // shell() reads firma.db in the same directory the server was given. That lets the sqlite3
      // checks see the rows written over the network connection.
      m_file = m_dir.file("firma.db");
    }
    else {
      m_db = std::make_unique<ORVSQLDatabase>(ORVSQLDatabase::SQLite);
      m_file = m_dir.file("orvanta.db");
      m_db->open(m_file.c_str());
    }
    g_database = m_db.get();
    ORVModelCacheMesajeEFacturaBase::createTable();
    ORVModelCacheParteneriSpvBase::createTable();
  }
  // Clears the global before m_db is destroyed, so nothing is left pointing at a closed
  // connection.
  void TearDown() override { g_database = nullptr; }

  // Runs the sqlite3 command-line tool on m_file. A string may hold several statements separated
  // by semicolons. Columns come back separated by the shell's default '|'. A nonzero exit is a
  // non-fatal failure that reports the SQL and stderr.
  std::string shell(const std::string& sql) const {
    orvtest::CommandResult r = orvtest::run({"sqlite3", m_file, sql});
    EXPECT_EQ(r.status, 0) << sql << "\n" << r.err;
    std::string out = r.out;
    // Only the last newline is dropped, so a one-row answer compares as a bare value while several
    // rows stay joined by LF.
    if(!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Stores one message through the connection under test.
  static void message(int index, int64_t issuer, const char *issuerName, int64_t buyer, const char *buyerName) {
    ORVModelCacheMesajeEFacturaBase m;
    m.index_incarcare = index;
    m.cif_emitent = issuer;
    m.denumire_emitent = issuerName;
    m.cif_beneficiar = buyer;
    m.denumire_beneficiar = buyerName;
    ASSERT_TRUE(m.save()) << m.errorText.toStdString();
  }
  // Builds the same record as message() but leaves index_incarcare unset and saves nothing. It is
  // passed straight to update().
  static ORVModelCacheMesajeEFacturaBase downloaded(int64_t issuer, const char *issuerName, int64_t buyer,
                                                    const char *buyerName) {
    ORVModelCacheMesajeEFacturaBase m;
    m.cif_emitent = issuer;
    m.denumire_emitent = issuerName;
    m.cif_beneficiar = buyer;
    m.denumire_beneficiar = buyerName;
    return m;
  }
  // Gives one string, "cif:denumire:denumire_searchable:flag", comma-joined in cif order. The flag
  // is 1 while update_time is NULL and 0 once a row has been renamed. An empty table gives "",
  // because group_concat over no rows is NULL and the shell prints NULL as nothing.
  std::string rows() const {
    return shell("SELECT group_concat(cif || ':' || denumire || ':' || denumire_searchable || ':' || "
                 "(update_time IS NULL), ',') FROM (SELECT * FROM cache_parteneri_spv ORDER BY cif)");
  }

  // Members are destroyed in reverse order, so the connection and the server go away before the
  // temporary directory they use.
  orvtest::TempDir m_dir;
  std::unique_ptr<orvtest::StandIn> m_server;
  std::unique_ptr<ORVSQLDatabase> m_db;
  std::string m_file;
};

// Message i (1…12,000, stored in a scrambled upload order): issuer 1,000,000 + i % 6,000 and
// buyer 2,000,000 + i % 4,000; every seventh issuer name is empty.
const char kFill[] = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
                     "INSERT INTO cache_mesaje_efactura (index_incarcare, cif_emitent, denumire_emitent, "
                     "cif_beneficiar, denumire_beneficiar) "
                     "SELECT (i * 7919) % 12007, 1000000 + i % 6000, CASE WHEN i % 7 = 0 THEN '' ELSE 'Emitent ' || i "
                     "END, 2000000 + i % 4000, 'Cumpărător ' || i FROM n";

// What the rebuild must leave for kFill, as "cif|name" lines by cif.
std::string expectedForFill() {
  // Replays kFill in C++. Each code keeps the nonempty name whose upload index is highest. There
  // are 6,000 issuer codes and 4,000 buyer codes, in ranges that never overlap. An issuer code j
  // is reached by i = j and i = j + 6000, and 6000 % 7 is 1, so at most one of the two names is
  // empty. Every code therefore has a name, which gives 10,000 lines.
  std::map<int64_t, std::pair<int, std::string>> newest; // cif -> (upload index, name)
  for(int i = 1; i <= 12000; ++i) {
    const int index = (i * 7919) % 12007;
    auto keep = [&](int64_t cif, const std::string& name) {
      // An empty name never claims a slot. For cif 1000007, the name of message 7 is empty, so the
      // cif keeps "Emitent 6007".
      if(name.empty()) return;
      auto& slot = newest[cif];
      if(slot.second.empty() || index > slot.first) slot = {index, name};
    };
    keep(1000000 + i % 6000, i % 7 == 0 ? "" : "Emitent " + std::to_string(i));
    keep(2000000 + i % 4000, "Cumpărător " + std::to_string(i));
  }
  std::string out;
  // Builds lines in the same shape as the shell's "cif|name" output: joined by LF, with no LF at
  // the end, ascending by cif because the map is ordered.
  for(const auto& [cif, slot] : newest)
    out += (out.empty() ? "" : "\n") + std::to_string(cif) + "|" + slot.second;
  return out;
}

} // namespace

TEST_P(CacheParteneriSpv, RebuildOfTenThousandCodesKeepsEachOnceWithItsNewestName) {
  // The fill goes through g_database, so in the network case the server runs the recursive INSERT.
  g_database->exec(kFill);
  // The row for code 42 appears in no message. The count of 10,000 below only holds if the rebuild
  // removes it.
  shell("INSERT INTO cache_parteneri_spv (cif, denumire) VALUES (42, 'de dinainte')");
  g_database->transaction([] { ORVModelCacheParteneriSpv::rebuild(); });
  EXPECT_EQ(shell("SELECT COUNT(*), COUNT(DISTINCT cif) FROM cache_parteneri_spv"), "10000|10000");
  EXPECT_EQ(shell("SELECT cif || '|' || denumire FROM cache_parteneri_spv ORDER BY cif"), expectedForFill());
  // Counts rows breaking any rule. Each row must have update_time NULL and an insert_time shaped
  // like "YYYY-MM-DD HH:MM:SS". Its denumire_searchable must equal the name lower-cased after 'ă'
  // becomes 'a'; SQLite's lower() folds only ASCII. Example: "Cumpărător 5" gives "cumparator 5".
  EXPECT_EQ(
      shell("SELECT COUNT(*) FROM cache_parteneri_spv WHERE update_time IS NOT NULL OR insert_time IS NULL "
            "OR insert_time NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"
            " OR denumire_searchable <> lower(replace(denumire, 'ă', 'a'))"),
      "0");
}

TEST_P(CacheParteneriSpv, RebuildTakesNamedPartnersNewestFirst) {
  struct Case {
    const char *what;
    std::vector<std::tuple<int, int64_t, const char *, int64_t, const char *>> messages;
    const char *expected;
  } cases[] = {
      {"no names at all", {{1, 11, "", 22, ""}, {2, 11, "", 33, ""}}, ""},
      {"one issuer under two names",
       {{5, 11, "Alfa (vechi)", 22, "Beta"}, {9, 11, "ALFA SRL", 22, "Beta"}, {7, 11, "Alfa (vechi)", 22, "Beta"}},
       "11:ALFA SRL:alfa srl:1,22:Beta:beta:1"},
      {"an issuer buys later",
       {{1, 11, "Alfa", 22, "Beta"}, {2, 22, "Beta Nou", 11, "Alfa Nou"}},
       "11:Alfa Nou:alfa nou:1,22:Beta Nou:beta nou:1"},
      {"a newer empty name keeps the older",
       {{1, 11, "Alfa", 22, "Beta"}, {2, 11, "", 22, ""}},
       "11:Alfa:alfa:1,22:Beta:beta:1"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from empty tables plus a stray row for code 99, which the rebuild must
    // drop.
    shell("DELETE FROM cache_mesaje_efactura; DELETE FROM cache_parteneri_spv;"
          "INSERT INTO cache_parteneri_spv (cif, denumire) VALUES (99, 'de dinainte')");
    for(const auto& [index, issuer, issuerName, buyer, buyerName] : c.messages)
      message(index, issuer, issuerName, buyer, buyerName);
    // Unlike the previous test, this rebuild runs outside any transaction. The searchable names it
    // leaves carry no cif, which differs from what update() writes.
    ORVModelCacheParteneriSpv::rebuild();
    EXPECT_EQ(rows(), c.expected);
  }
}

TEST_P(CacheParteneriSpv, UpdateAddsRenamesOrLeavesThePartnersOfAMessage) {
  ORVModelCacheParteneriSpv::update(downloaded(11, "Alfa SRL", 22, "Beta S.A."));
  EXPECT_EQ(rows(), "11:Alfa SRL:alfa srl 11:1,22:Beta S.A.:beta sa 22:1");
  // A fixed insert_time lets the later calls show that renaming a row leaves this column alone.
  shell("UPDATE cache_parteneri_spv SET insert_time = '2001-02-03 04:05:06'");

  // Same names again: nothing changes and both flags stay 1.
  ORVModelCacheParteneriSpv::update(downloaded(11, "Alfa SRL", 22, "Beta S.A."));
  EXPECT_EQ(rows(), "11:Alfa SRL:alfa srl 11:1,22:Beta S.A.:beta sa 22:1");

  // Only code 22 changes name. It gets a "beta grup 22" searchable name and a timestamp
  // update_time, and its insert_time is kept.
  ORVModelCacheParteneriSpv::update(downloaded(11, "Alfa SRL", 22, "Beta Grup"));
  EXPECT_EQ(rows(), "11:Alfa SRL:alfa srl 11:1,22:Beta Grup:beta grup 22:0");
  EXPECT_EQ(shell("SELECT group_concat(insert_time, ',') FROM cache_parteneri_spv"),
            "2001-02-03 04:05:06,2001-02-03 04:05:06");
  EXPECT_EQ(
      shell("SELECT update_time GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"
            " FROM cache_parteneri_spv WHERE cif = 22"),
      "1");

  // update() stores code 33 even with an empty issuer name; its searchable value is the cif alone.
  // Code 22 comes with its current name and is left as it was.
  ORVModelCacheParteneriSpv::update(downloaded(33, "", 22, "Beta Grup"));
  EXPECT_EQ(rows(), "11:Alfa SRL:alfa srl 11:1,22:Beta Grup:beta grup 22:0,33::33:1");
}

// The same code on both sides of a message must end as one row. When the names differ, the buyer's
// name is kept and the flag is 0.
TEST_P(CacheParteneriSpv, AnIssuerThatIsAlsoTheBuyerGivesOneRow) {
  struct Case {
    const char *what;
    const char *issuerName;
    const char *buyerName;
    const char *expected;
  } cases[] = {
      {"same name", "Gama SRL", "Gama SRL", "44:Gama SRL:gama srl 44:1"},
      {"the buyer's name differs", "Gama SRL", "GAMA S.R.L.", "44:GAMA S.R.L.:gama srl 44:0"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shell("DELETE FROM cache_parteneri_spv");
    EXPECT_NO_THROW(ORVModelCacheParteneriSpv::update(downloaded(44, c.issuerName, 44, c.buyerName)));
    EXPECT_EQ(rows(), c.expected);
  }
}

// Runs each TEST_P twice. The names get the suffix "SQLite" for false and "Network" for true.
INSTANTIATE_TEST_SUITE_P(Engines, CacheParteneriSpv, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Network" : "SQLite"; });

// Failures, on the SQLite file: a trigger refuses one partner's name.
TEST(ORVModelCacheParteneriSpv, AFailureLeavesTheTableAsItWas) {
  orvtest::ModelDatabase f;
  ORVModelCacheMesajeEFacturaBase::createTable();
  ORVModelCacheParteneriSpvBase::createTable();
  // The trigger aborts any insert whose name is "Refuzat". The file holds one row for code 1. The
  // 200 messages have issuers 101..300 named "E<i>", except issuer 110 named "Refuzat", and buyers
  // 5001..5200.
  f.shell("CREATE TRIGGER refuz BEFORE INSERT ON cache_parteneri_spv WHEN NEW.denumire = 'Refuzat' "
          "BEGIN SELECT RAISE(ABORT, 'nume refuzat'); END;"
          "INSERT INTO cache_parteneri_spv (cif, denumire) VALUES (1, 'de dinainte');"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
          "INSERT INTO cache_mesaje_efactura (index_incarcare, cif_emitent, denumire_emitent, cif_beneficiar, "
          "denumire_beneficiar) SELECT i, 100 + i, CASE WHEN i = 10 THEN 'Refuzat' ELSE 'E' || i END, 5000 + i, "
          "'B' || i FROM n;");
  // The snapshot is the single row for code 1. Each case must leave exactly this.
  const std::string before = f.shell("SELECT * FROM cache_parteneri_spv");
  struct Case {
    const char *what;
    std::function<void()> call;
  } cases[] = {
      {"rebuild, refused in a later INSERT", [] { ORVModelCacheParteneriSpv::rebuild(); }},
      {"rebuild in the caller's transaction",
       [] { g_database->transaction([] { ORVModelCacheParteneriSpv::rebuild(); }); }},
      {"update, buyer refused after a new issuer",
       [] {
         ORVModelCacheMesajeEFacturaBase m;
         m.cif_emitent = 7;
         m.denumire_emitent = "Nou";
         m.cif_beneficiar = 8;
         m.denumire_beneficiar = "Refuzat";
         ORVModelCacheParteneriSpv::update(m);
       }},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only ORVException_old is caught. Any other exception escapes and fails the test, and no
    // exception at all is reported by ADD_FAILURE.
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    }
    catch(const ORVException_old& e) {
      EXPECT_NE(e.message.toStdString().find("nume refuzat"), std::string::npos) << e.message.toStdString();
    }
    EXPECT_EQ(f.shell("SELECT * FROM cache_parteneri_spv"), before);
    // The connection is left outside any transaction: another write commits by itself.
    g_database->execf("INSERT INTO cache_parteneri_spv (cif, denumire) VALUES (2, 'x')");
    EXPECT_EQ(f.shell("SELECT COUNT(*) FROM cache_parteneri_spv"), "2");
    g_database->execf("DELETE FROM cache_parteneri_spv WHERE cif = 2");
  }
  f.shell("DROP TRIGGER refuz");
  // With the trigger gone, the rebuild writes the 200 issuers and 200 buyers and drops code 1,
  // which no message names.
  ORVModelCacheParteneriSpv::rebuild();
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM cache_parteneri_spv"), "400");
}
