// Listing many invoices at once, on the SQLite file and through the network SQL server's
// stand-in (which takes at most 255 bind values a statement): every asked row comes back
// once, in the asked order, as the sqlite3 shell orders the same ids on the same file;
// the narrow list rows carry the same invoices as the whole rows.
#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "models/ORVModelFacturaBase.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStored = 1200;
const char *const kUser = "casa";
const char *const kPassword = "parolă";

// The stored invoices: series and numbers scattered so that "serie, nr" differs from the
// id order, with every kind of value SQLite ranks apart among them (NULL and empty series,
// numbers stored as text and as real); written server-side in one statement.
const char kFill[] =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
    "INSERT INTO facturi (id, serie, nr, data, tot, benef_den, moneda, moneda_multi, curs_valutar) "
    "SELECT i, CASE WHEN i % 97 = 0 THEN NULL WHEN i % 89 = 0 THEN '' ELSE char(65 + (i * 7) % 5) END, "
    "CASE WHEN i % 83 = 0 THEN printf('x%d', i) WHEN i % 79 = 0 THEN i + 0.5 "
    "ELSE (i * 7919) % 100003 END, "
    "'2024-05-' || printf('%02d', 1 + i % 28), i * 1.5, 'Client ' || i, 'RON', 1, 1 FROM n";
// Whether invoice `id` has a plain integer number.
bool plainNumber(int id) {
  return id % 83 != 0 && id % 79 != 0;
}

// 1,000 of the ids 1…1300 (so some ask for no invoice), shuffled, the first twenty twice.
std::vector<int> askedIds() {
  std::vector<int> ids;
  for(int k = 0; k < 1000; ++k)
    ids.push_back((k * 37) % 1300 + 1);
  for(int k = 0; k < 20; ++k)
    ids.push_back(ids[static_cast<size_t>(k) * 7]);
  std::vector<int> shuffled;
  for(size_t k = 0; k < ids.size(); ++k)
    shuffled.push_back(ids[(k * 611) % ids.size()]); // 611 is prime to 1020
  return shuffled;
}

// The ids the sqlite3 shell lists for `ids` in `order` on the database file.
std::vector<int> shellOrder(const std::string& file, const std::vector<int>& ids, const std::string& order) {
  std::string in;
  for(int id : ids)
    in += (in.empty() ? "" : ",") + std::to_string(id);
  orvtest::CommandResult r =
      orvtest::run({"sqlite3", file,
                    "SELECT id FROM facturi WHERE id IN (" + in + ")" + (order.empty() ? "" : " ORDER BY " + order)});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<int> out;
  size_t start = 0;
  for(size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1)
    out.push_back(std::stoi(r.out.substr(start, end - start)));
  return out;
}

// Lists the asked ids in every order with both list forms and checks them against the shell.
void checkLists(const std::string& file) {
  const std::vector<int> asked = askedIds();
  for(const char *order : {"serie, nr", "id", ""}) {
    SCOPED_TRACE(std::string("order \"") + order + "\"");
    std::vector<int> expected = shellOrder(file, asked, order);
    ASSERT_GT(expected.size(), 800u);

    std::vector<ORVModelFacturaBase::Row> rows = ORVModelFacturaBase::list(asked, order);
    std::vector<int> got;
    for(const ORVModelFacturaBase::Row& r : rows) {
      got.push_back(r.id);
      EXPECT_EQ(r.benef_den, ORVString(("Client " + std::to_string(r.id)).c_str()));
      if(plainNumber(r.id)) {
        EXPECT_EQ(r.nr, (int64_t(r.id) * 7919) % 100003);
      }
    }
    std::vector<ORVModelFacturaBase::ListRow> brief;
    ORVModelFacturaBase::listBrief(asked, order, [&](const ORVModelFacturaBase::ListRow& r) { brief.push_back(r); });

    if(*order == 0) { // the database's own order: only the set is fixed
      std::sort(expected.begin(), expected.end());
      std::sort(got.begin(), got.end());
    }
    EXPECT_EQ(got, expected);
    ASSERT_EQ(brief.size(), rows.size());
    for(size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(brief[i].id, rows[i].id);
      EXPECT_EQ(brief[i].serie, rows[i].serie);
      EXPECT_EQ(brief[i].nr, rows[i].nr);
      EXPECT_EQ(brief[i].data, rows[i].data);
      EXPECT_EQ(brief[i].benef_den, rows[i].benef_den);
      EXPECT_DOUBLE_EQ(brief[i].tot, rows[i].tot);
    }
  }
  // No ids, no rows; an order of no table clause is refused before any statement.
  EXPECT_TRUE(ORVModelFacturaBase::list({}, "serie, nr").empty());
  EXPECT_THROW(ORVModelFacturaBase::list(asked, "benef_den"), ORVException_old);
}

} // namespace

TEST(ORVModelFacturaBaseList, AThousandIdsOnTheSQLiteFileComeBackOnceInTheAskedOrder) {
  orvtest::ModelDatabase f;
  ASSERT_TRUE(ORVModelFacturaBase::createTable());
  g_database->exec(kFill);
  ASSERT_EQ(f.shell("SELECT COUNT(*) FROM facturi"), std::to_string(kStored));
  checkLists(f.path());
}

TEST(ORVModelFacturaBaseList, AThousandIdsThroughTheNetworkServerComeBackOnceInTheAskedOrder) {
  orvtest::TempDir dir;
  orvtest::StandIn server({"/usr/bin/python3", orvtest::sourceDir() + "/tests/standins/orvsql_server.py", "--dir",
                           dir.path(), "--user", kUser, "--password", kPassword, "--lifetime", "120"});
  ASSERT_GT(server.port(), 0);
  ORVSQLDatabase db(ORVSQLDatabase::OrvSQL);
  db.open(ORVString(("firma#C@127.0.0.1:" + std::to_string(server.port())).c_str()), ORVString(kUser),
          ORVString(kPassword));
  g_database = &db;
  struct Reset {
    ~Reset() { g_database = nullptr; }
  } reset;
  ASSERT_TRUE(ORVModelFacturaBase::createTable());
  g_database->exec(kFill);
  checkLists(dir.file("firma.db"));
}
