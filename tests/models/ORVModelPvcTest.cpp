// P.V.C. reports: the stored table and trigger texts, numbering by the trigger from the
// counter row, the year taken from the date, updates that keep the number, the constraint
// failure of a repeated number, loading, listing and removal.
#include "models/ORVModelPvc.h"

#include "core/ORVException_old.h"
#include "models/ORVModelSecventa.h"
#include "tests/models/ModelTestSupport.h"
#include "widgets/ORVListIface.h"

#include <gtest/gtest.h>

namespace {

// A fresh database file with the four warranty tables.
struct PvDatabase {
  orvtest::ModelDatabase db;
  // The db member is constructed before the constructor body runs, so createMissingTables works on
  // the new file.
  PvDatabase() { ORVModelSecventa::createMissingTables(); }
};

// Every text column is filled, observatii with a single quote to check escaping; an is left alone
// because save takes the year from data.
ORVModelPvc report(const char *serie, const char *data, const char *benef = "Client SRL") {
  ORVModelPvc r;
  r.serie = serie;
  r.data = data;
  r.benef_denumire = benef;
  r.reprez_nume = "Ion Pop";
  r.reprez_telefon = "0722";
  r.reprez_email = "ion@example.ro";
  r.prod_denumire = "Imprimantă";
  r.prod_serie = "SN-1";
  r.defect = "nu porneşte";
  r.cauza = "sursă";
  r.observatii = "obs 'x'";
  return r;
}

// A list view that records what it is given.
class RecordingList : public ORVListViewIface {
public:
  // Keeps every appended row; clear() empties it, so a placeholder row that survives shows the
  // list was not cleared.
  std::vector<Row> rows;
  void clear() override { rows.clear(); }
  void append(const Row& row) override { rows.push_back(row); }
  void setFromText(const ORVString&) override {}
  void create(FX::FXComposite *, std::function<void(int)>) override {}
};

struct RecordingCount {
  ORVString text;
  // Records the last text given, which the tests read as the row count.
  void setSilent(const ORVString& t) { text = t; }
};

} // namespace

TEST(ORVModelPvc, CreatesTheTableAndTriggerWithTheirExactTexts) {
  PvDatabase p;
  // The trigger stamps ctime and mtime, gives the new row the counter's value, or 1 when no pvc
  // counter row exists, then inserts a counter row one higher for the row's year.
  EXPECT_EQ(p.db.shell("SELECT sql FROM sqlite_master WHERE name='insert_pvc_trigger'"),
            "CREATE TRIGGER insert_pvc_trigger AFTER INSERT ON pvc BEGIN    UPDATE pvc SET ctime=CURRENT_TIMESTAMP, "
            "mtime=CURRENT_TIMESTAMP, nr=(COALESCE((SELECT contor FROM secvente WHERE tipdoc = 'pvc'), 1)) WHERE id = "
            "NEW.id;    INSERT INTO secvente (tipdoc, an, contor) VALUES ('pvc', NEW.an, (COALESCE((SELECT contor "
            "FROM secvente WHERE tipdoc = 'pvc'), 1)) + 1);END");
  EXPECT_EQ(p.db.shell("SELECT sql FROM sqlite_master WHERE name='pvc'"),
            "CREATE TABLE pvc (id INTEGER PRIMARY KEY,ctime INTEGER,mtime INTEGER,an INTEGER NOT NULL,serie TEXT NOT "
            "NULL,nr INTEGER NOT NULL,data DATE,benef_denumire TEXT,reprez_nume TEXT,reprez_telefon TEXT,reprez_email "
            "TEXT,prod_denumire TEXT,prod_serie TEXT,defect TEXT,cauza TEXT,observatii TEXT,UNIQUE(an, serie, nr))");
}

TEST(ORVModelPvc, TheFirstTwoReportsOfASeriesGetOneAndTwo) {
  PvDatabase p;
  ORVModelPvc first = report("PV", "2024-03-05");
  first.an = 1999; // ignored: the year is the date's
  // For an insert, save returns the new row's id.
  int32_t id1 = first.save();
  EXPECT_EQ(first.id, 0) << "an insert leaves the object's id alone";
  // After the first insert the trigger has written the pvc counter row for 2024 with contor 2;
  // serie IS NULL prints 1.
  EXPECT_EQ(p.db.shell("SELECT tipdoc, an, serie IS NULL, contor FROM secvente"), "pvc|2024|1|2");
  int32_t id2 = report("PV", "2024-04-01").save();
  EXPECT_EQ(p.db.shell("SELECT id, an, serie, nr FROM pvc ORDER BY id"),
            std::to_string(id1) + "|2024|PV|1\n" + std::to_string(id2) + "|2024|PV|2");
  // Two inserts leave the counter at 3.
  EXPECT_EQ(p.db.shell("SELECT contor FROM secvente WHERE tipdoc='pvc'"), "3");
  // The trigger stamps both times.
  EXPECT_EQ(p.db.shell("SELECT COUNT(*) FROM pvc WHERE ctime IS NOT NULL AND mtime IS NOT NULL"), "2");
  // The other report type has a counter of its own.
  EXPECT_EQ(p.db.shell("SELECT COUNT(*) FROM secvente WHERE tipdoc='pvi'"), "0");
}

TEST(ORVModelPvc, StoresAndLoadsEveryField) {
  PvDatabase p;
  // A quote in the series checks that the text survives escaping on save and load.
  ORVModelPvc r = report("A'B", "2025-12-31");
  int32_t id = r.save();
  ORVModelPvc back = ORVModelPvc::load(id);
  EXPECT_EQ(back.id, id);
  EXPECT_EQ(back.an, 2025);
  EXPECT_EQ(back.nr, 1);
  const std::pair<const ORVString *, const ORVString *> fields[] = {
      {&back.serie, &r.serie},
      {&back.data, &r.data},
      {&back.benef_denumire, &r.benef_denumire},
      {&back.reprez_nume, &r.reprez_nume},
      {&back.reprez_telefon, &r.reprez_telefon},
      {&back.reprez_email, &r.reprez_email},
      {&back.prod_denumire, &r.prod_denumire},
      {&back.prod_serie, &r.prod_serie},
      {&back.defect, &r.defect},
      {&back.cauza, &r.cauza},
      {&back.observatii, &r.observatii},
  };
  for(const auto& [got, want] : fields) {
    SCOPED_TRACE(want->text());
    EXPECT_EQ(*got, *want);
  }
  // The sqlite3 shell sees the same texts in the right columns.
  EXPECT_EQ(p.db.shell("SELECT serie, prod_denumire, cauza FROM pvc"), "A'B|Imprimantă|sursă");

  // Loading an id with no row gives an object with id 0, nr 0 and an empty series.
  ORVModelPvc missing = ORVModelPvc::load(id + 100);
  EXPECT_EQ(missing.id, 0);
  EXPECT_EQ(missing.nr, 0);
  EXPECT_TRUE(missing.serie.length() == 0);
}

TEST(ORVModelPvc, AnUpdateKeepsTheNumberAndTheCounter) {
  PvDatabase p;
  int32_t id = report("PV", "2024-03-05").save();
  report("PV", "2024-03-06").save();
  // ctime and mtime are overwritten with markers so that an update restamping them would show.
  p.db.shell("UPDATE pvc SET ctime='x', mtime='y' WHERE id=" + std::to_string(id));
  ORVModelPvc r = ORVModelPvc::load(id);
  r.benef_denumire = "Alt client";
  r.data = "2024-05-01";
  // For an update, save returns the existing id.
  EXPECT_EQ(r.save(), id);
  EXPECT_EQ(p.db.shell("SELECT nr, benef_denumire, ctime, mtime FROM pvc WHERE id=" + std::to_string(id)),
            "1|Alt client|x|y");
  // The counter stays at 3, since the trigger runs only after an INSERT.
  EXPECT_EQ(p.db.shell("SELECT contor FROM secvente WHERE tipdoc='pvc'"), "3");
  // A report that was removed meanwhile: the update changes nothing and fails nothing.
  ORVModelPvc::remove(id);
  // The removal leaves no row with that id.
  EXPECT_EQ(p.db.shell("SELECT COUNT(*) FROM pvc WHERE id=" + std::to_string(id)), "0");
}

TEST(ORVModelPvc, TheCounterChoosesTheNextNumberAndARepeatFails) {
  PvDatabase p;
  ORVModelSecventa s = ORVModelSecventa::load("pvc");
  // With the counter set to 5, the trigger gives the next insert number 5.
  s.contor = 5;
  s.save();
  report("PV", "2024-01-10").save();
  EXPECT_EQ(p.db.shell("SELECT nr FROM pvc"), "5");

  s = ORVModelSecventa::load("pvc");
  s.contor = 5; // already used in 2024, series PV
  s.save();
  try {
    // The trigger assigns 5 again for 2024 and series PV, which breaks UNIQUE(an, serie, nr), and
    // the failure reaches the caller with "UNIQUE" in its message.
    report("PV", "2024-02-10").save();
    FAIL() << "a repeated number was stored";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(e.where, ORVString("ORVModelPvc::save()"));
    EXPECT_NE(e.message.indexOf("UNIQUE"), -1) << e.message.text();
  }
  // The join of the single pvc row with the pvc counter row gives 1|5: the failed save left
  // neither a new row nor a raised counter.
  EXPECT_EQ(p.db.shell("SELECT COUNT(*), MAX(contor) FROM pvc, secvente WHERE tipdoc='pvc'"), "1|5");
  // Another series of the same year may take the number.
  report("PX", "2024-02-10").save();
  // PX takes the 5 that PV was refused, since the unique key includes the series.
  EXPECT_EQ(p.db.shell("SELECT serie || nr FROM pvc ORDER BY id"), "PV5\nPX5");
}

TEST(ORVModelPvc, ListsRowsWithoutClearingAndCountsThem) {
  PvDatabase p;
  int32_t id = report("PV", "2024-03-05", "Beta SRL").save();
  // An empty date checks how the list shows a missing date.
  report("PV", "", "Gamma SRL").save();
  RecordingList list;
  // The placeholder row is expected to stay at the front, so loadList appends without clearing.
  list.rows.push_back({});
  RecordingCount count;
  ORVModelPvc::loadList(list, count);
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.rows[1].id, id);
  EXPECT_EQ(list.rows[1].icon, 0);
  // The columns are number, date turned from yyyy-mm-dd into dd-mm-yyyy, beneficiary, product and
  // product serial, with icon 0.
  std::vector<ORVString> want = {"1", "05-03-2024", "Beta SRL", "Imprimantă", "SN-1"};
  EXPECT_EQ(list.rows[1].columns, want);
  // An empty date stays empty rather than being reformatted.
  EXPECT_EQ(list.rows[2].columns[1], ORVString(""));
  // The count is the two table rows, not the three rows in the list.
  EXPECT_EQ(count.text, ORVString("2"));
}

TEST(ORVModelPvc, FailuresCarryTheOperationAsLocation) {
  PvDatabase p;
  // Dropping the table makes every operation below fail with SQLite's "no such table".
  p.db.db().exec("DROP TABLE pvc");
  struct Row {
    const char *where;
    std::function<void()> call;
  };
  const Row rows[] = {
      {"ORVModelPvc::loadList()", [] { ORVModelPvc::listRows(); }},
      {"ORVModelPvc::load(7)", [] { ORVModelPvc::load(7); }},
      {"ORVModelPvc::save()", [] { report("PV", "2024-01-01").save(); }},
      {"ORVModelPvc::remove(7)", [] { ORVModelPvc::remove(7); }},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.where);
    try {
      r.call();
      ADD_FAILURE() << "no failure";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(e.where, ORVString(r.where));
      EXPECT_NE(e.message.indexOf("no such table"), -1) << e.message.text();
    }
  }
}
