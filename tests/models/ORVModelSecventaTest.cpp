// Warranty-report counters: the default row, replacing the type's row, the next free number
// of a year and series, the series in use, the fixed list of report tables, and the
// creation of the four tables before first use.
#include "models/ORVModelSecventa.h"

#include "core/ORVException_old.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelPvc.h"
#include "models/ORVModelPvi.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

int32_t savePvc(const char *serie, const char *data) {
  ORVModelPvc r;
  r.serie = serie;
  r.data = data;
  return r.save();
}

} // namespace

TEST(ORVModelSecventa, LoadsADefaultRowAndReplacesTheTypesRow) {
  orvtest::ModelDatabase db;
  ORVModelSecventa::createMissingTables();
  ORVModelSecventa s = ORVModelSecventa::load("pvc");
  EXPECT_EQ(s.tipdoc, ORVString("pvc"));
  EXPECT_EQ(s.an, 0);
  EXPECT_EQ(s.serie.length(), 0);
  EXPECT_EQ(s.contor, 1);

  s.an = 2023;
  s.serie = "X";
  s.contor = 9;
  s.save();
  s.contor = 10;
  s.save();
  EXPECT_EQ(db.shell("SELECT tipdoc, an, serie, contor FROM secvente"), "pvc|2023|X|10");
  ORVModelSecventa back = ORVModelSecventa::load("pvc");
  EXPECT_EQ(back.contor, 10);
  EXPECT_EQ(back.serie, ORVString("X"));
  // The trigger's own replacement leaves no series.
  savePvc("PV", "2024-02-02");
  EXPECT_EQ(db.shell("SELECT an, serie IS NULL, contor FROM secvente WHERE tipdoc='pvc'"), "2024|1|11");
}

TEST(ORVModelSecventa, FindsTheNextNumberOfTheSeriesInUse) {
  orvtest::ModelDatabase db;
  ORVModelSecventa::createMissingTables();
  // No counter row: year 0, nothing there.
  EXPECT_EQ(ORVModelSecventa::celMaiMic("pvc", ""), 1);
  EXPECT_EQ(ORVModelSecventa::serieFolosita("pvc"), ORVString(""));

  savePvc("PV", "2023-12-30");
  savePvc("PV", "2024-01-02");
  savePvc("PV", "2024-01-03");
  savePvc("ZZ", "2023-05-05"); // an older report saved late: the counter now records 2023
  EXPECT_EQ(db.shell("SELECT an FROM secvente WHERE tipdoc='pvc'"), "2023");
  struct Row {
    const char *serie;
    int32_t want;
  };
  const Row rows[] = {
      {"PV", 2}, // 2023: only number 1
      {"ZZ", 5},
      {"", 1}, // no report of 2023 has an empty series
      {"pv", 1},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.serie);
    EXPECT_EQ(ORVModelSecventa::celMaiMic("pvc", r.serie), r.want);
  }
  EXPECT_EQ(ORVModelSecventa::serieFolosita("pvc"), ORVString("ZZ"));

  savePvc("PV", "2024-03-03");
  EXPECT_EQ(ORVModelSecventa::serieFolosita("pvc"), ORVString("PV"));
  EXPECT_EQ(ORVModelSecventa::celMaiMic("pvc", ORVModelSecventa::serieFolosita("pvc")), 6);
  EXPECT_EQ(ORVModelSecventa::celMaiMic("pvi", "PV"), 1);
}

TEST(ORVModelSecventa, RefusesADocumentTypeOutsideTheReportTables) {
  orvtest::ModelDatabase db;
  ORVModelSecventa::createMissingTables();
  for(const char *type : {"facturi", "pvc WHERE 1; DROP TABLE pvc; --", "PVC", ""}) {
    SCOPED_TRACE(type);
    try {
      ORVModelSecventa::celMaiMic(type, "");
      ADD_FAILURE() << "accepted";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(e.where, ORVString("ORVModelSecventa::celMaiMic()"));
    }
    EXPECT_THROW(ORVModelSecventa::serieFolosita(type), ORVException_old);
  }
  EXPECT_EQ(db.shell("SELECT COUNT(*) FROM sqlite_master WHERE name='pvc'"), "1");
}

TEST(ORVModelSecventa, CreatesTheMissingWarrantyTablesOnceInAnApplicationDatabase) {
  orvtest::TempDir dir;
  ORVDatabase database(ORVSQLDatabase::SQLite);
  g_database = &database;
  database.ORVSQLDatabase::open(ORVString(dir.file("orvanta.db").c_str()));
  database.createTables();
  ASSERT_FALSE(database.existsTable("pvc"));
  ORVModelSecventa::createMissingTables();
  ORVModelSecventa::createMissingTables(); // nothing left to do
  orvtest::CommandResult r =
      orvtest::run({"sqlite3", dir.file("orvanta.db"),
                    "SELECT type || ':' || name FROM sqlite_master WHERE name IN ('pvc','pvi','secvente','setari',"
                    "'insert_pvc_trigger','insert_pvi_trigger') ORDER BY name"});
  EXPECT_EQ(r.out, "trigger:insert_pvc_trigger\ntrigger:insert_pvi_trigger\ntable:pvc\ntable:pvi\ntable:secvente\n"
                   "table:setari\n");
  // A table dropped later is made again, the others are left as they are.
  savePvc("PV", "2024-01-01");
  database.exec("DROP TABLE setari");
  ORVModelSecventa::createMissingTables();
  EXPECT_TRUE(database.existsTable("setari"));
  EXPECT_EQ(database.count("pvc", "1"), 1);
  g_database = nullptr;
}
