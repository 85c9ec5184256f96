// What every generated table model shares, checked on all eight document and parameter
// tables: every column survives load and save (values, SQL types and NULLs), the columns
// save never writes stay as stored, and load, list, the hooks and failed saves behave.
#include "models/ORVModel.h"

#include "core/ORVException_old.h"
#include "models/ORVModelAvizBase.h"
#include "models/ORVModelChitantaBase.h"
#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelParamAvizBase.h"
#include "models/ORVModelParamChitantaBase.h"
#include "models/ORVModelParamFacturaBase.h"
#include "models/ORVModelParamProformaBase.h"
#include "models/ORVModelProformaBase.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using orvtest::ModelDatabase;

namespace {

struct Column {
  std::string name, type;
};

std::vector<Column> columnsOf(ModelDatabase& f, const std::string& table) {
  std::vector<Column> columns;
  for(const std::string& line : f.lines("SELECT name || '|' || type FROM pragma_table_info('" + table + "')")) {
    size_t bar = line.find('|');
    columns.push_back({line.substr(0, bar), line.substr(bar + 1)});
  }
  return columns;
}

// A distinct value for column i in SQL, by its declared type.
std::string sampleValue(const Column& c, size_t i) {
  std::string n = std::to_string(i);
  if(c.type.rfind("BIGINT", 0) == 0) return std::to_string(5000000000LL + static_cast<long long>(i));
  if(c.type.rfind("INTEGER", 0) == 0) return std::to_string(100 + i);
  if(c.type.rfind("DECIMAL", 0) == 0) return n + ".25";
  return "'ș" + n + " \"ț'' Ă'"; // a text with diacritics, a double and a single quote
}

// typeof() and quote() of every column of one row, by column name (one shell run).
std::map<std::string, std::string> rowOf(ModelDatabase& f, const std::string& table, const std::vector<Column>& cols,
                                         int id) {
  std::string select;
  for(const Column& c : cols)
    select += (select.empty() ? "" : ", ") + ("typeof(" + c.name + ") || ' ' || quote(" + c.name + ")");
  std::string out = f.shell("SELECT " + select + " FROM " + table + " WHERE id = " + std::to_string(id));
  std::map<std::string, std::string> row;
  size_t start = 0;
  for(const Column& c : cols) { // no sample value holds a '|'
    size_t end = out.find('|', start);
    if(end == std::string::npos) end = out.size();
    row[c.name] = out.substr(start, end - start);
    start = end + 1;
  }
  return row;
}

const std::set<std::string> kTimes = {"ins_time", "mod_time"};

// A model class with its table and the columns that its save never writes.
template<class Model> struct Subject {
  const char *table;
  std::set<std::string> unwritten;
};

template<class Model> void checkRoundTrip(const Subject<Model>& s) {
  SCOPED_TRACE(s.table);
  ModelDatabase f;
  ASSERT_TRUE(Model::createTable());
  std::vector<Column> cols = columnsOf(f, s.table);
  ASSERT_GT(cols.size(), 4u);

  // A row with a distinct value in every column, written behind the model's back.
  std::string names, values;
  for(size_t i = 0; i < cols.size(); ++i) {
    names += (i ? ", " : "") + cols[i].name;
    values += (i ? ", " : "") + (cols[i].name == "id" ? std::string("7") : sampleValue(cols[i], i));
  }
  f.shell(std::string("INSERT INTO ") + s.table + " (" + names + ") VALUES (" + values + ")");
  std::map<std::string, std::string> stored = rowOf(f, s.table, cols, 7);

  // load, then save as a new row: every written column comes back with its value and type.
  Model m;
  ASSERT_TRUE(m.load(7)) << m.errorText.text();
  EXPECT_EQ(m.id, 7);
  f.shell(std::string("DELETE FROM ") + s.table);
  m.id = 0;
  ASSERT_TRUE(m.save()) << m.errorText.text();
  ASSERT_NE(m.id, 0);
  std::map<std::string, std::string> inserted = rowOf(f, s.table, cols, m.id);
  for(const Column& c : cols) {
    SCOPED_TRACE(c.name);
    if(c.name == "id") continue;
    if(kTimes.count(c.name))
      EXPECT_TRUE(inserted[c.name].rfind("text '20", 0) == 0) << inserted[c.name]; // CURRENT_TIMESTAMP
    else if(s.unwritten.count(c.name))
      EXPECT_EQ(inserted[c.name], "null NULL");
    else
      EXPECT_EQ(inserted[c.name], stored[c.name]);
  }

  // Values written by others into the unwritten columns survive an update by save.
  for(const std::string& name : s.unwritten)
    f.shell(std::string("UPDATE ") + s.table + " SET " + name +
            " = '2024-01-02 03:04:05' WHERE id = " + std::to_string(m.id));
  bool timed = false;
  for(const Column& c : cols)
    timed = timed || c.name == "mod_time";
  if(timed)
    f.shell(std::string("UPDATE ") + s.table +
            " SET ins_time = 'kept', mod_time = 'old' WHERE id = " + std::to_string(m.id));
  std::map<std::string, std::string> before = rowOf(f, s.table, cols, m.id);
  // The model's members of those columns still hold the older loaded values.
  ASSERT_TRUE(m.save()) << m.errorText.text();
  std::map<std::string, std::string> updated = rowOf(f, s.table, cols, m.id);
  for(const Column& c : cols) {
    SCOPED_TRACE(c.name);
    if(c.name == "mod_time")
      EXPECT_NE(updated[c.name], before[c.name]);
    else
      EXPECT_EQ(updated[c.name], before[c.name]);
  }
}

template<class Model> void checkNullsReadAsZeroAndEmpty(const Subject<Model>& s) {
  SCOPED_TRACE(s.table);
  ModelDatabase f;
  ASSERT_TRUE(Model::createTable());
  std::vector<Column> cols = columnsOf(f, s.table);
  f.shell(std::string("INSERT INTO ") + s.table + " (id) VALUES (3)");
  Model m;
  ASSERT_TRUE(m.load(3)) << m.errorText.text();
  m.id = 0;
  ASSERT_TRUE(m.save()) << m.errorText.text();
  std::map<std::string, std::string> row = rowOf(f, s.table, cols, m.id);
  for(const Column& c : cols) {
    SCOPED_TRACE(c.name);
    if(c.name == "id" || kTimes.count(c.name) || s.unwritten.count(c.name)) continue;
    if(c.type.rfind("DECIMAL", 0) == 0 || c.type.rfind("INTEGER", 0) == 0 || c.type.rfind("BIGINT", 0) == 0)
      EXPECT_EQ(row[c.name], "integer 0"); // numeric affinity stores "0.0000" as 0
    else
      EXPECT_EQ(row[c.name], "text ''");
  }
}

template<class Model> void checkLoadOfAMissingRow(const Subject<Model>& s) {
  SCOPED_TRACE(s.table);
  ModelDatabase f;
  ASSERT_TRUE(Model::createTable());
  Model m;
  m.id = 5;
  m.errorText = "older";
  EXPECT_FALSE(m.load(42));
  EXPECT_EQ(m.id, 0);
  EXPECT_EQ(std::string(m.errorText.text()),
            std::string("Nu există nicio înregistrare cu ID-ul \"42\" în tabela \"") + s.table + "\".");
}

template<class Model> void checkUpdateOfADeletedRow(const Subject<Model>& s) {
  SCOPED_TRACE(s.table);
  ModelDatabase f;
  ASSERT_TRUE(Model::createTable());
  Model m;
  ASSERT_TRUE(m.save()) << m.errorText.text();
  f.shell(std::string("DELETE FROM ") + s.table);
  EXPECT_FALSE(m.save());
  EXPECT_EQ(std::string(m.errorText.text()), "Înregistrarea cu ID-ul \"" + std::to_string(m.id) + "\" din tabela \"" +
                                                 s.table +
                                                 "\" nu mai există (a fost ștearsă între timp); modificările nu au "
                                                 "fost salvate.");
  EXPECT_EQ(f.shell(std::string("SELECT COUNT(*) FROM ") + s.table), "0");
}

template<class Model> void checkAll(const Subject<Model>& s) {
  checkRoundTrip(s);
  checkNullsReadAsZeroAndEmpty(s);
  checkLoadOfAMissingRow(s);
  checkUpdateOfADeletedRow(s);
}

} // namespace

TEST(ORVModel, EveryTableKeepsEveryColumnThroughLoadAndSave) {
  const std::set<std::string> mailed = {"email_sent_time"};
  checkAll(Subject<ORVModelAvizBase>{"avize", mailed});
  checkAll(Subject<ORVModelProformaBase>{"proforme", mailed});
  checkAll(Subject<ORVModelChitantaBase>{"chitante", mailed});
  checkAll(Subject<ORVModelFacturaBase>{"facturi",
                                        {"id_fact_storno", "id_fact_stornata", "id_efactura", "data_ora_efactura",
                                         "status_efactura", "email_sent_time"}});
  checkAll(Subject<ORVModelParamAvizBase>{"param_avize", {}});
  checkAll(Subject<ORVModelParamChitantaBase>{"param_chitante", {}});
  checkAll(Subject<ORVModelParamFacturaBase>{"param_facturi", {}});
  checkAll(Subject<ORVModelParamProformaBase>{"param_proforme", {}});
}

namespace {

// A delivery note whose hooks can refuse, counting their calls.
class HookedAviz : public ORVModelAvizBase {
public:
  bool allowSave = true, allowBefore = true, allowAfter = true;
  int calls = 0;
  bool canSave() override {
    ++calls;
    return allowSave;
  }
  bool beforeSave() override {
    ++calls;
    return allowBefore;
  }
  bool afterSave() override {
    ++calls;
    return allowAfter;
  }
};

} // namespace

TEST(ORVModel, HooksThatRefuseStopTheSaveAndKeepTheErrorText) {
  struct Row {
    bool save, before, after;
    int calls;      // hooks run
    int storedRows; // rows in avize afterwards
    bool result;
  } rows[] = {
      {false, true, true, 1, 0, false}, // canSave refuses: no statement runs
      {true, false, true, 2, 0, false}, // beforeSave refuses
      {true, true, false, 3, 1, false}, // afterSave refuses after the row was written
      {true, true, true, 3, 1, true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.calls * 10 + r.storedRows);
    ModelDatabase f;
    ASSERT_TRUE(ORVModelAvizBase::createTable());
    HookedAviz m;
    m.allowSave = r.save;
    m.allowBefore = r.before;
    m.allowAfter = r.after;
    m.errorText = "previous";
    EXPECT_EQ(m.save(), r.result);
    EXPECT_EQ(m.calls, r.calls);
    EXPECT_EQ(std::string(m.errorText.text()), "previous");
    EXPECT_EQ(f.shell("SELECT COUNT(*) FROM avize"), std::to_string(r.storedRows));
  }
}

TEST(ORVModel, ListReturnsTheListedRowsInAFixedOrderOnly) {
  ModelDatabase f;
  ASSERT_TRUE(ORVModelAvizBase::createTable());
  f.shell("INSERT INTO avize (id, serie, nr) VALUES (1, 'B', 2), (2, 'A', 9), (3, 'B', 1), (4, 'A', 1), (9, 'C', 1)");

  EXPECT_TRUE(ORVModelAvizBase::list({}, "").empty()); // no ids: no rows

  std::vector<ORVModelAvizBase::Row> rows = ORVModelAvizBase::list({4, 1, 2, 3}, "serie, nr");
  std::vector<int> ids;
  for(const ORVModelAvizBase::Row& r : rows)
    ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<int>{4, 2, 3, 1}));
  EXPECT_EQ(std::string(rows[0].serie.text()), "A");

  rows = ORVModelAvizBase::list({9, 1}, "");
  EXPECT_EQ(rows.size(), 2u);

  // An order text outside the fixed set never reaches the SQL.
  for(const char *order : {"nr; DROP TABLE avize", "serie", "(SELECT 1)"}) {
    SCOPED_TRACE(order);
    EXPECT_THROW(ORVModelAvizBase::list({1}, order), ORVException_old);
  }
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM avize"), "5");
}

TEST(ORVModel, ClearEmptiesEveryMemberButKeepsTheErrorText) {
  ORVModelFacturaBase m;
  m.id = 3;
  m.nr = 5000000000;
  m.serie = "F";
  m.curs_valutar = 4.9;
  m.errorText = "kept";
  m.clear();
  EXPECT_EQ(m.id, 0);
  EXPECT_EQ(m.nr, 0);
  EXPECT_EQ(m.serie.length(), 0);
  EXPECT_EQ(m.curs_valutar, 0.0);
  EXPECT_EQ(std::string(m.errorText.text()), "kept");
}

TEST(ORVModel, OperationsWithoutAnOpenDatabaseFailCleanly) {
  ORVSQLDatabase closed(ORVSQLDatabase::SQLite);
  g_database = &closed;
  ORVModelAvizBase m;
  EXPECT_FALSE(m.load(1));
  EXPECT_EQ(std::string(m.errorText.text()), "Database is not opened");
  EXPECT_FALSE(m.save());
  EXPECT_EQ(std::string(m.errorText.text()), "Database is not opened");
  EXPECT_THROW(ORVModelAvizBase::createTable(), ORVException_old);
  EXPECT_THROW(ORVModelAvizBase::list({1}, ""), ORVException_old);
  g_database = nullptr;
}
