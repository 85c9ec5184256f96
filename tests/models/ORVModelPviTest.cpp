// P.V.I. reports: their own counter, the replaced and replacing product columns in list,
// load and save, and the location of a failure.
#include "models/ORVModelPvi.h"

#include "core/ORVException_old.h"
#include "models/ORVModelPvc.h"
#include "models/ORVModelSecventa.h"
#include "tests/models/ModelTestSupport.h"
#include "widgets/ORVListIface.h"

#include <gtest/gtest.h>

namespace {

ORVModelPvi report(const char *serie, const char *data) {
  ORVModelPvi r;
  r.serie = serie;
  r.data = data;
  r.benef_denumire = "Client SRL";
  r.reprez_nume = "Ana";
  r.reprez_telefon = "0733";
  r.reprez_email = "ana@example.ro";
  r.prod1_denumire = "Monitor vechi";
  r.prod1_serie = "OLD-1";
  r.prod2_denumire = "Monitor nou";
  r.prod2_serie = "NEW-1";
  r.motiv = "defect irecuperabil";
  r.observatii = "—";
  return r;
}

class RecordingList : public ORVListViewIface {
public:
  std::vector<Row> rows;
  void clear() override { rows.clear(); }
  void append(const Row& row) override { rows.push_back(row); }
  void setFromText(const ORVString&) override {}
  void create(FX::FXComposite *, std::function<void(int)>) override {}
};

struct RecordingCount {
  ORVString text;
  void setSilent(const ORVString& t) { text = t; }
};

} // namespace

TEST(ORVModelPvi, NumbersWithItsOwnCounterAndKeepsEveryColumn) {
  orvtest::ModelDatabase db;
  // Creates the counter table together with the report tables, so both report types share one
  // secvente table.
  ORVModelSecventa::createMissingTables();
  ORVModelPvc pvc;
  pvc.serie = "PV";
  pvc.data = "2024-01-01";
  // A P.V.C. report is saved first so the separate pvi counter can be seen to start from 1.
  pvc.save();
  int32_t id1 = report("PI", "2024-06-30").save();
  int32_t id2 = report("PI", "2024-07-01").save();
  EXPECT_EQ(db.shell("SELECT nr FROM pvi ORDER BY id"), "1\n2");
  // One pvc insert left its counter at 2, two pvi inserts left theirs at 3.
  EXPECT_EQ(db.shell("SELECT tipdoc, an, contor FROM secvente ORDER BY tipdoc"), "pvc|2024|2\npvi|2024|3");
  // The doubled quotes in LIKE match 'pvi', NEW.an inside the trigger text; 1 means the trigger
  // inserts its counter row with the pvi type.
  EXPECT_EQ(db.shell("SELECT sql LIKE '%''pvi'', NEW.an%' FROM sqlite_master WHERE name='insert_pvi_trigger'"), "1");

  ORVModelPvi r = ORVModelPvi::load(id1);
  EXPECT_EQ(r.an, 2024);
  EXPECT_EQ(r.serie, ORVString("PI"));
  EXPECT_EQ(r.prod1_denumire, ORVString("Monitor vechi"));
  EXPECT_EQ(r.prod2_serie, ORVString("NEW-1"));
  EXPECT_EQ(r.motiv, ORVString("defect irecuperabil"));
  EXPECT_EQ(r.observatii, ORVString("—"));
  r.motiv = "altul";
  // Updating returns the same id and keeps nr 1.
  EXPECT_EQ(r.save(), id1);
  EXPECT_EQ(db.shell("SELECT nr, motiv, prod1_serie, prod2_denumire FROM pvi WHERE id=" + std::to_string(id1)),
            "1|altul|OLD-1|Monitor nou");

  RecordingList list;
  RecordingCount count;
  ORVModelPvi::loadList(list, count);
  ASSERT_EQ(list.rows.size(), 2u);
  // The list shows the replaced product, prod1, and not the replacing one.
  std::vector<ORVString> want = {"2", "01-07-2024", "Client SRL", "Monitor vechi", "OLD-1"};
  // With no placeholder, rows[1] is the second report saved, here id2.
  EXPECT_EQ(list.rows[1].columns, want);
  EXPECT_EQ(list.rows[1].id, id2);
  EXPECT_EQ(count.text, ORVString("2"));

  ORVModelPvi::remove(id2);
  EXPECT_EQ(db.shell("SELECT COUNT(*) FROM pvi"), "1");
  // After the table is dropped, load fails with a location that carries the requested id.
  db.db().exec("DROP TABLE pvi");
  try {
    ORVModelPvi::load(id1);
    FAIL() << "no failure";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(e.where, ORVString("ORVModelPvi::load(" + std::to_string(id1) + ")"));
  }
}
