// The delegate record on a real SQLite file, checked with the sqlite3 shell: hints, the
// loaders' not-found answers, saves of only the changed columns, a delegate picked and then
// renamed on the form, and saves refused by a lock or a read-only database.
#include "masterdata/ORVModelCacheDelegati.h"

#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The table as the schema code creates it.
const char kSchema[] =
    "CREATE TABLE cache_delegati (id INTEGER PRIMARY KEY,ins_time TEXT,mod_time TEXT,nume TEXT,ci_seria "
    "TEXT,ci_nr TEXT,ci_pol TEXT,mij_trans TEXT,mij_trans_nr TEXT,email TEXT,email_cc TEXT,phone TEXT);"
    "CREATE UNIQUE INDEX cache_delegati_id_idx ON cache_delegati (id);"
    "CREATE UNIQUE INDEX cache_delegati_nume_idx ON cache_delegati (nume);";

// Every column but the times (NULL as "~").
const char kRows[] = "SELECT id,nume,ifnull(ci_seria,'~'),ifnull(ci_nr,'~'),ifnull(ci_pol,'~'),ifnull(mij_trans,'~'),"
                     "ifnull(mij_trans_nr,'~'),ifnull(email,'~'),ifnull(email_cc,'~'),ifnull(phone,'~') FROM "
                     "cache_delegati ORDER BY id";

// The whole table, times included.
const char kAll[] = "SELECT * FROM cache_delegati ORDER BY id";

std::string str(const ORVString& s) {
  return s.toStdString();
}

class ORVModelCacheDelegatiTest : public ::testing::Test {
protected:
  // Each test starts from a new database file holding one delegate, id 3, whose email and email_cc
  // are NULL.
  void SetUp() override {
    f.shell(kSchema);
    f.shell("INSERT INTO cache_delegati (id,nume,ci_seria,ci_nr,ci_pol,mij_trans,mij_trans_nr,phone) VALUES "
            "(3,'Ion Pop','CJ','123456','SPCLEP Cluj','auto','CJ-01-ABC','0722000000');");
  }
  orvtest::ModelDatabase f;
};

} // namespace

TEST_F(ORVModelCacheDelegatiTest, LoadersFillBothValuesAndAnswerNotFoundWithTheirTexts) {
  struct Row {
    const char *what;
    int (*load)(ORVModelCacheDelegati&);
    // Return codes: 0 found, 2 missing by id, 3 missing by name; 1 is the database error of the
    // next test.
    int rc;
    const char *error; // errorText after the call; null when found
  };
  // Names match exactly, so ION POP misses, and the quote in the last name is compared as text
  // rather than read as SQL.
  const Row rows[] = {
      {"by id", [](ORVModelCacheDelegati& d) { return d.loadById(3); }, 0, nullptr},
      {"by id missing", [](ORVModelCacheDelegati& d) { return d.loadById(42); }, 2,
       "Nu există niciun delegat cu ID-ul \"42\"."},
      {"by name", [](ORVModelCacheDelegati& d) { return d.loadByName("Ion Pop"); }, 0, nullptr},
      {"by name, other case", [](ORVModelCacheDelegati& d) { return d.loadByName("ION POP"); }, 3,
       "Nu există niciun delegat cu numele \"ION POP\"."},
      {"by name, quote is data", [](ORVModelCacheDelegati& d) { return d.loadByName("x' OR '1'='1"); }, 3,
       "Nu există niciun delegat cu numele \"x' OR '1'='1\"."},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ORVModelCacheDelegati d;
    // Stale values before the call show each loader resets the id and both current and loaded
    // values; on a miss the id returns to 0 and the name to empty.
    d.id = 99;
    d.nume.current = "stale";
    d.nume.loaded = "stale";
    d.email.loaded = "stale";
    EXPECT_EQ(r.load(d), r.rc);
    EXPECT_EQ(str(d.email.loaded), ""); // reset, or NULL read as empty
    if(r.error) {
      EXPECT_EQ(str(d.errorText), r.error);
      EXPECT_EQ(d.id, 0);
      EXPECT_EQ(str(d.nume.current), "");
      EXPECT_EQ(str(d.nume.loaded), "");
      continue;
    }
    EXPECT_EQ(d.id, 3);
    EXPECT_EQ(str(d.nume.current), "Ion Pop");
    EXPECT_EQ(str(d.mij_trans_nr.current), "CJ-01-ABC");
    EXPECT_EQ(str(d.mij_trans_nr.loaded), "CJ-01-ABC");
    EXPECT_EQ(str(d.phone.loaded), "0722000000");
  }
}

TEST_F(ORVModelCacheDelegatiTest, DatabaseErrorsGiveOneAndKeepTheText) {
  // Without the table every call returns 1 with the database's message, which names the table;
  // getHints also empties the map it was given.
  f.shell("DROP TABLE cache_delegati;");
  ORVModelCacheDelegati d;
  EXPECT_EQ(d.loadById(3), 1);
  EXPECT_NE(str(d.errorText).find("cache_delegati"), std::string::npos) << str(d.errorText);
  d.errorText.clear();
  EXPECT_EQ(d.loadByName("Ion Pop"), 1);
  EXPECT_NE(str(d.errorText).find("cache_delegati"), std::string::npos) << str(d.errorText);
  std::map<ORVString, ORVString> hints{{"X", "x"}};
  EXPECT_EQ(d.getHints(hints), 1);
  EXPECT_TRUE(hints.empty());
  d.nume.current = "Ion Pop";
  EXPECT_EQ(d.saveByName(), 1);
  EXPECT_NE(str(d.errorText).find("cache_delegati"), std::string::npos) << str(d.errorText);
}

TEST_F(ORVModelCacheDelegatiTest, HintsMapUpperCaseNamesToTheFirstStoredName) {
  // The name ion pop gets the same upper-case key as Ion Pop, id 3, whose name is kept; the NULL
  // name gives an empty key and value, which the map's key order puts first, and the stale entry
  // is gone.
  f.shell("INSERT INTO cache_delegati (id,nume) VALUES (4,'ion pop'),(5,'Ștefan Ene'),(6,NULL);");
  ORVModelCacheDelegati d;
  std::map<ORVString, ORVString> hints{{"STALE", "x"}};
  ASSERT_EQ(d.getHints(hints), 0) << str(d.errorText);
  std::string seen;
  for(const auto& [key, name] : hints)
    seen += str(key) + "=" + str(name) + ";";
  EXPECT_EQ(seen, "=;ION POP=Ion Pop;ȘTEFAN ENE=Ștefan Ene;");
}

TEST_F(ORVModelCacheDelegatiTest, ASaveWritesOnlyWhatTheDocumentChanged) {
  ORVModelCacheDelegati d;
  ASSERT_EQ(d.loadById(3), 0);
  // Changed after the load: since the document did not touch phone, save leaves the new value
  // instead of writing back the one it loaded.
  f.shell("UPDATE cache_delegati SET phone='0733111111' WHERE id=3;"); // another program, after the load
  // Stored trimmed, as CJ-99-XYZ.
  d.mij_trans_nr.current = " CJ-99-XYZ ";
  ASSERT_EQ(d.save(), 0) << str(d.errorText);
  EXPECT_EQ(f.shell(kRows), "3|Ion Pop|CJ|123456|SPCLEP Cluj|auto|CJ-99-XYZ|~|~|0733111111");
  // The update sets mod_time; ins_time, NULL in the row inserted by SetUp, stays NULL.
  EXPECT_EQ(f.shell("SELECT mod_time IS NOT NULL, ins_time IS NULL FROM cache_delegati"), "1|1");
}

TEST_F(ORVModelCacheDelegatiTest, SaveByNameInsertsNewNamesTrimmedAndSkipsBlankOnes) {
  struct Row {
    const char *name;
    const char *rows; // the table afterwards, past the stored delegate
  };
  // The rows share one file, so the table builds up: the trimmed name gets id 4, the upper-case
  // spelling is a different name and gets id 5, and the blank name returns 0 writing nothing.
  const Row rows[] = {
      {"  Ana Dobre ", "4|Ana Dobre|AB|~|~|~|~|~|~|~"},
      {"ANA DOBRE", "4|Ana Dobre|AB|~|~|~|~|~|~|~\n5|ANA DOBRE|AB|~|~|~|~|~|~|~"},
      {" \t ", "4|Ana Dobre|AB|~|~|~|~|~|~|~\n5|ANA DOBRE|AB|~|~|~|~|~|~|~"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ORVModelCacheDelegati d;
    d.nume.current = r.name;
    d.ci_seria.current = "AB";
    EXPECT_EQ(d.saveByName(), 0) << str(d.errorText);
    EXPECT_EQ(f.shell(kRows), std::string("3|Ion Pop|CJ|123456|SPCLEP Cluj|auto|CJ-01-ABC|~|~|0722000000\n") + r.rows);
  }
}

TEST_F(ORVModelCacheDelegatiTest, ADelegatePickedAndRenamedKeepsEveryColumn) {
  struct Row {
    const char *what, *name;
    const char *rows; // the whole table afterwards
  };
  // Unlike save after loadById, which writes only changed columns, a renamed pick writes every
  // form value: a new row for an unknown name with Ion's row untouched, or Ana's row overwritten,
  // her ci_nr 999 and NULL columns included.
  const Row rows[] = {
      // A name nobody has: a new delegate with every value of the form, equal to Ion's or not.
      {"new name", "Vasile Pop",
       "3|Ion Pop|CJ|123456|SPCLEP Cluj|auto|CJ-01-ABC|~|~|0722000000\n"
       "4|Ana Dobre|CJ|999|~|auto|~|~|~|~\n"
       "5|Vasile Pop|CJ|123456|SPCLEP Cluj|auto|CJ-01-ABC|~|~|0722000000"},
      // Another stored delegate's name: that row gets every value of the form.
      {"stored name", "Ana Dobre",
       "3|Ion Pop|CJ|123456|SPCLEP Cluj|auto|CJ-01-ABC|~|~|0722000000\n"
       "4|Ana Dobre|CJ|123456|SPCLEP Cluj|auto|CJ-01-ABC|~|~|0722000000"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    orvtest::ModelDatabase g; // each row on a file of its own
    g.shell(kSchema);
    g.shell("INSERT INTO cache_delegati (id,nume,ci_seria,ci_nr,ci_pol,mij_trans,mij_trans_nr,phone) VALUES "
            "(3,'Ion Pop','CJ','123456','SPCLEP Cluj','auto','CJ-01-ABC','0722000000');"
            "INSERT INTO cache_delegati (id,nume,ci_seria,ci_nr,mij_trans) VALUES (4,'Ana Dobre','CJ','999','auto');");
    ORVModelCacheDelegati d;
    ASSERT_EQ(d.loadByName("Ion Pop"), 0); // picked on the invoice
    d.nume.current = r.name;               // then the name is typed over
    ASSERT_EQ(d.saveByName(), 0) << str(d.errorText);
    EXPECT_EQ(g.shell(kRows), r.rows);
  }
}

TEST_F(ORVModelCacheDelegatiTest, AnUpdateOfARowThatIsGoneFailsWithAText) {
  ORVModelCacheDelegati d;
  ASSERT_EQ(d.loadById(3), 0);
  f.shell("DELETE FROM cache_delegati;");
  d.phone.current = "0744";
  // The update finds no row with id 3, so it fails with this text and inserts nothing in its
  // place.
  EXPECT_EQ(d.save(), 1);
  EXPECT_EQ(str(d.errorText), "Delegatul cu ID-ul \"3\" nu mai există în baza de date; modificarea nu a fost făcută.");
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM cache_delegati"), "0");
}

namespace {

// The ways a document writes a delegate back.
struct SaveCase {
  const char *what;
  bool creates; // a new row: the id stays 0 after a failure
  int (*run)(ORVModelCacheDelegati&);
};

// The update case sets loaded equal to current for the name, so only phone differs; the insert
// case leaves id 0, so save inserts.
const SaveCase kSaves[] = {
    {"update by id", false,
     [](ORVModelCacheDelegati& d) {
       d.id = 3;
       d.nume.loaded = d.nume.current = "Ion Pop";
       d.phone.current = "0744";
       return d.save();
     }},
    {"insert", true,
     [](ORVModelCacheDelegati& d) {
       d.nume.current = "Ana Dobre";
       return d.save();
     }},
    {"save by name, existing", false,
     [](ORVModelCacheDelegati& d) {
       d.nume.current = "Ion Pop";
       d.phone.current = "0744";
       return d.saveByName();
     }},
    {"save by name, new", true,
     [](ORVModelCacheDelegati& d) {
       d.nume.current = "Ana Dobre";
       return d.saveByName();
     }},
};

// Each case gets a fresh object and must return 1 with exactly this text; the cases that create a
// row must also leave its id at 0.
void expectRefused(const char *text) {
  for(const SaveCase& c : kSaves) {
    SCOPED_TRACE(c.what);
    ORVModelCacheDelegati d;
    EXPECT_EQ(c.run(d), 1);
    EXPECT_EQ(str(d.errorText), text);
    if(c.creates) {
      EXPECT_EQ(d.id, 0);
    }
  }
}

} // namespace

TEST_F(ORVModelCacheDelegatiTest, EverySaveIsRefusedWhileAnotherProcessHoldsTheDatabase) {
  const std::string before = f.shell(kAll);
  // Set before opening so the second connection waits only 100 ms, then set back to 0 for
  // connections opened later.
  ORVSQLDatabase::setBusyTimeout(100); // the busy wait still applies, only shorter
  ORVSQLDatabase second(ORVSQLDatabase::SQLite);
  second.open(f.path().c_str());
  ORVSQLDatabase::setBusyTimeout(0);
  // The model writes through g_database, pointed here at the second connection while the other
  // process holds the lock.
  g_database = &second;
  {
    orvtest::ExclusiveLock lock(f.path(), 2.0);
    ASSERT_TRUE(lock.locked());
    expectRefused("Baza de date este blocată de alt program; modificarea nu a fost făcută. Încercați din nou. "
                  "(database is locked)");
  }
  // Restored before second goes out of scope at the end of the test, so g_database never points at
  // a closed connection; the snapshot shows nothing was written.
  g_database = &f.db();
  EXPECT_EQ(f.shell(kAll), before);
}

TEST_F(ORVModelCacheDelegatiTest, EverySaveIsRefusedOnAReadOnlyDatabase) {
  const std::string before = f.shell(kAll);
  // Set on the fixture's connection, the one the lock test restores as g_database; every write
  // through it then fails as read-only.
  f.db().exec("PRAGMA query_only=1");
  expectRefused("Baza de date poate fi doar citită; modificarea nu a fost făcută. (attempt to write a readonly "
                "database)");
  EXPECT_EQ(f.shell(kAll), before);
}
