// The partner record on a real SQLite file, checked with the sqlite3 shell: hints, the
// loaders' not-found answers, saves that write only the changed columns (a column another
// process changed after the load survives), the Treasury flag, the account/bank marker,
// delegate ids that are never cleared, and saves refused by a lock or a read-only database.
#include "models/ORVModelCacheBeneficiari.h"

#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The table as the schema code creates it.
const char kSchema[] =
    "CREATE TABLE cache_beneficiari (id INTEGER PRIMARY KEY,ins_time TEXT,mod_time TEXT,den TEXT,tip TEXT,trez "
    "INTEGER,sediu TEXT,localitate TEXT,judet TEXT,tara TEXT,plucru TEXT,atrf TEXT,cui TEXT,regcom TEXT,cont "
    "TEXT,banca TEXT,email TEXT,email_cc TEXT,phone TEXT,id_delegat_facturi INTEGER,id_delegat_proforme "
    "INTEGER,id_delegat_avize INTEGER);"
    "CREATE UNIQUE INDEX cache_beneficiari_id_idx ON cache_beneficiari (id);"
    "CREATE UNIQUE INDEX cache_beneficiari_den_idx ON cache_beneficiari (den);";

// Every column but the times (NULL as "~").
const char kRow[] = "SELECT id,den,tip,ifnull(trez,'~'),ifnull(sediu,'~'),ifnull(localitate,'~'),ifnull(judet,'~'),"
                    "ifnull(tara,'~'),ifnull(plucru,'~'),ifnull(atrf,'~'),ifnull(cui,'~'),ifnull(regcom,'~'),"
                    "ifnull(cont,'~'),ifnull(banca,'~'),ifnull(email,'~'),ifnull(email_cc,'~'),ifnull(phone,'~'),"
                    "ifnull(id_delegat_facturi,'~'),ifnull(id_delegat_proforme,'~'),ifnull(id_delegat_avize,'~') "
                    "FROM cache_beneficiari ORDER BY id;";

// The whole table, times included.
const char kAll[] = "SELECT * FROM cache_beneficiari ORDER BY id";

// Shorthand so ORVString values compare with std::string literals in the expectations.
std::string str(const ORVString& s) {
  return s.toStdString();
}

// Each test starts from the full schema, written through the sqlite3 shell, and one partner, id 5
// "Alfa SRL", with several columns left NULL, among them judet and id_delegat_proforme.
class ORVModelCacheBeneficiariSave : public ::testing::Test {
protected:
  void SetUp() override {
    f.shell(kSchema);
    f.shell("INSERT INTO cache_beneficiari (id,den,tip,trez,sediu,localitate,cui,cont,banca,id_delegat_facturi,"
            "id_delegat_avize) VALUES (5,'Alfa SRL','B2B',0,'Str. Mare 1','Cluj','RO123','RO49AAAA','BT',3,4);");
  }
  orvtest::ModelDatabase f;
};

} // namespace

// Keys are the names in upper case, "Ș" included, and values are the stored names. The stale entry
// is gone, NULL and '' both give the empty key with an empty value, and "Alfa SA" and "ALFA SA"
// share one key whose value here is "Alfa SA".
TEST(ORVModelCacheBeneficiari, HintsMapUpperCaseNamesToStoredNames) {
  orvtest::ModelDatabase f;
  f.shell("CREATE TABLE cache_beneficiari (id INTEGER PRIMARY KEY, den TEXT);"
          "INSERT INTO cache_beneficiari (den) VALUES ('Ștefan Construct SRL'), ('Alfa SA'), (NULL), (''),"
          " ('ALFA SA'), ('beta srl');");
  std::map<ORVString, ORVString> hints;
  hints[ORVString("STALE")] = ORVString("left from before");
  ORVModelCacheBeneficiari partners;
  ASSERT_EQ(partners.getHints(hints), 0) << partners.errorText.toStdString();
  std::string seen;
  for(const auto& [key, name] : hints)
    seen += key.toStdString() + "=" + name.toStdString() + ";";
  EXPECT_EQ(seen, "=;ALFA SA=Alfa SA;BETA SRL=beta srl;ȘTEFAN CONSTRUCT SRL=Ștefan Construct SRL;");
}

// Without the table the call returns 1, empties the map and keeps the engine's message, which
// names the missing table.
TEST(ORVModelCacheBeneficiari, DatabaseFailureGivesOneAndAText) {
  orvtest::ModelDatabase f; // no cache_beneficiari table
  std::map<ORVString, ORVString> hints;
  hints[ORVString("STALE")] = ORVString("x");
  ORVModelCacheBeneficiari partners;
  EXPECT_EQ(partners.getHints(hints), 1);
  EXPECT_TRUE(hints.empty());
  EXPECT_NE(partners.errorText.toStdString().find("cache_beneficiari"), std::string::npos)
      << partners.errorText.toStdString();
}

// No database is opened here, and each of the three calls returns 1 with the same fixed text
// rather than an engine message.
TEST(ORVModelCacheBeneficiari, NoOpenDatabaseGivesOneAndARomanianText) {
  std::map<ORVString, ORVString> hints;
  ORVModelCacheBeneficiari partners;
  EXPECT_EQ(partners.getHints(hints), 1);
  EXPECT_EQ(partners.errorText, ORVString("Baza de date nu este deschisă."));
  EXPECT_EQ(partners.loadById(1), 1);
  EXPECT_EQ(partners.errorText, ORVString("Baza de date nu este deschisă."));
  partners.den.current = "Alfa";
  EXPECT_EQ(partners.saveByName(), 1);
  EXPECT_EQ(partners.errorText, ORVString("Baza de date nu este deschisă."));
}

TEST_F(ORVModelCacheBeneficiariSave, LoadersFillBothValuesAndAnswerNotFoundWithTheirTexts) {
  struct Row {
    const char *what;
    // loadByCif returns bool, so its lambdas map true to 0 and false to 9 to share this int column
    // with the other loaders.
    int (*load)(ORVModelCacheBeneficiari&);
    int rc;
    const char *error; // errorText after the call; null when found
  };
  // The return codes read off the rows are 2 for an id that is not found, a negative one included,
  // and 3 for a name that is not found. Names match exactly, so another case or a leading blank
  // misses, and a quote in the name is looked up as plain text.
  const Row rows[] = {
      {"by id", [](ORVModelCacheBeneficiari& p) { return p.loadById(5); }, 0, nullptr},
      {"by id missing", [](ORVModelCacheBeneficiari& p) { return p.loadById(42); }, 2,
       "Nu există niciun beneficiar cu ID-ul \"42\"."},
      {"by id negative", [](ORVModelCacheBeneficiari& p) { return p.loadById(-7); }, 2,
       "Nu există niciun beneficiar cu ID-ul \"-7\"."},
      {"by name", [](ORVModelCacheBeneficiari& p) { return p.loadByName("Alfa SRL", false); }, 0, nullptr},
      {"by name, other case", [](ORVModelCacheBeneficiari& p) { return p.loadByName("ALFA SRL", false); }, 3,
       "Nu există niciun beneficiar cu denumirea \"ALFA SRL\"."},
      {"by name, blanks count", [](ORVModelCacheBeneficiari& p) { return p.loadByName(" Alfa SRL", false); }, 3,
       "Nu există niciun beneficiar cu denumirea \" Alfa SRL\"."},
      {"by name, quote is data", [](ORVModelCacheBeneficiari& p) { return p.loadByName("x' OR '1'='1", false); }, 3,
       "Nu există niciun beneficiar cu denumirea \"x' OR '1'='1\"."},
      {"by cif", [](ORVModelCacheBeneficiari& p) { return p.loadByCif("RO123") ? 0 : 9; }, 0, nullptr},
      {"by cif missing", [](ORVModelCacheBeneficiari& p) { return p.loadByCif("RO999") ? 0 : 9; }, 9,
       "Nu există niciun beneficiar cu CIF-ul \"RO999\"."},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ORVModelCacheBeneficiari p;
    // Stale values in id, den, a delegate and errorText show what each loader resets on a miss.
    p.id = 99;
    p.den.current = "stale";
    p.den.loaded = "stale";
    p.id_delegat_facturi.loaded = 8;
    p.errorText = "stale";
    EXPECT_EQ(r.load(p), r.rc);
    if(r.error) {
      EXPECT_EQ(str(p.errorText), r.error);
      EXPECT_EQ(p.id, 0);
      EXPECT_EQ(str(p.den.current), "");
      // A load by id leaves the loaded values alone; the others empty them.
      const bool byId = std::string(r.what).rfind("by id", 0) == 0;
      EXPECT_EQ(str(p.den.loaded), byId ? "stale" : "");
      EXPECT_EQ(p.id_delegat_facturi.loaded, byId ? 8 : 0);
      continue;
    }
    EXPECT_EQ(p.id, 5);
    EXPECT_EQ(str(p.den.current), "Alfa SRL");
    EXPECT_EQ(str(p.den.loaded), "Alfa SRL");
    EXPECT_EQ(str(p.trez.loaded), "0");
    EXPECT_EQ(str(p.cont.current), "RO49AAAA");
    EXPECT_EQ(str(p.judet.current), ""); // NULL reads as empty
    EXPECT_EQ(p.id_delegat_facturi.current, 3);
    EXPECT_EQ(p.id_delegat_proforme.current, 0);
    EXPECT_EQ(p.id_delegat_avize.loaded, 4);
  }
}

// With keepCurrent true, only the loaded values come from the row while the typed sediu stays. A
// miss (3) empties the loaded values but keeps id 5 and the current ones.
TEST_F(ORVModelCacheBeneficiariSave, LoadByNameKeepingCurrentTakesOnlyTheLoadedValues) {
  ORVModelCacheBeneficiari p;
  p.den.current = "Alfa SRL";
  p.sediu.current = "Str. Nouă 2";
  EXPECT_EQ(p.loadByName("Alfa SRL", true), 0);
  EXPECT_EQ(p.id, 5);
  EXPECT_EQ(str(p.sediu.current), "Str. Nouă 2");
  EXPECT_EQ(str(p.sediu.loaded), "Str. Mare 1");
  EXPECT_EQ(p.loadByName("Beta SRL", true), 3);
  EXPECT_EQ(p.id, 5); // kept with the current values
  EXPECT_EQ(str(p.sediu.current), "Str. Nouă 2");
  EXPECT_EQ(str(p.sediu.loaded), "");
}

// With the table dropped, every loader reports a database error (1, or false for loadByCif) and
// keeps the engine text naming the table.
TEST_F(ORVModelCacheBeneficiariSave, DatabaseErrorsOfTheLoadersKeepTheEngineText) {
  f.shell("DROP TABLE cache_beneficiari;");
  ORVModelCacheBeneficiari p;
  EXPECT_EQ(p.loadById(5), 1);
  EXPECT_NE(str(p.errorText).find("cache_beneficiari"), std::string::npos) << str(p.errorText);
  p.errorText.clear();
  EXPECT_EQ(p.loadByName("Alfa SRL", false), 1);
  EXPECT_NE(str(p.errorText).find("cache_beneficiari"), std::string::npos) << str(p.errorText);
  p.errorText.clear();
  EXPECT_FALSE(p.loadByCif("RO123"));
  EXPECT_NE(str(p.errorText).find("cache_beneficiari"), std::string::npos) << str(p.errorText);
}

// The save compares current with loaded values. sediu was not changed in the document, so the
// other program's "Str. Altă 9" survives, while localitate was, so "Turda" replaces "Dej". The
// email is trimmed before it is written, and ins_time stays NULL because the update does not set
// it.
TEST_F(ORVModelCacheBeneficiariSave, ASaveWritesOnlyWhatTheDocumentChanged) {
  ORVModelCacheBeneficiari p;
  ASSERT_EQ(p.loadById(5), 0);
  // Another program changes the address and the locality after the load.
  f.shell("UPDATE cache_beneficiari SET sediu='Str. Altă 9', localitate='Dej' WHERE id=5;");
  p.localitate.current = "Turda"; // the document changed the locality only
  p.email.current = "  office@alfa.ro ";
  ASSERT_EQ(p.save(), 0) << str(p.errorText);
  EXPECT_EQ(f.shell(kRow), "5|Alfa SRL|B2B|0|Str. Altă 9|Turda|~|~|~|~|RO123|~|RO49AAAA|BT|office@alfa.ro|~|~|3|~|4");
  EXPECT_EQ(str(p.email.current), "office@alfa.ro");
  EXPECT_EQ(str(p.email.loaded), ""); // a save does not refresh the loaded values
  EXPECT_EQ(f.shell("SELECT mod_time IS NOT NULL, ins_time IS NULL FROM cache_beneficiari"), "1|1");
}

// Even with no column changed, the save runs and sets mod_time, which the fixture row did not
// have.
TEST_F(ORVModelCacheBeneficiariSave, AnUnchangedRecordStillSetsTheModificationTime) {
  ORVModelCacheBeneficiari p;
  ASSERT_EQ(p.loadById(5), 0);
  const std::string before = f.shell(kRow);
  ASSERT_EQ(p.save(), 0) << str(p.errorText);
  EXPECT_EQ(f.shell(kRow), before);
  EXPECT_EQ(f.shell("SELECT mod_time IS NOT NULL FROM cache_beneficiari"), "1");
}

// Rows run in order on one table. Outer blanks and tabs are trimmed and the rest is matched byte
// for byte, so "  Alfa SRL\t" updates 5, "ALFA SRL" inserts 6, "Alfa  SRL" inserts 7, "   " writes
// nothing yet returns 0, and " ALFA SRL " finds 6.
TEST_F(ORVModelCacheBeneficiariSave, NamesAreTrimmedAndComparedByteForByte) {
  struct Row {
    const char *name; // as typed on the document
    const char *ids;  // the ids in the table afterwards
  };
  const Row rows[] = {
      {"  Alfa SRL\t", "5"},   // trimmed: the stored partner
      {"ALFA SRL", "5,6"},     // capitals: another partner
      {"Alfa  SRL", "5,6,7"},  // inner blanks count
      {"   ", "5,6,7"},        // blank after trimming: nothing written
      {" ALFA SRL ", "5,6,7"}, // the partner made above
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ORVModelCacheBeneficiari p;
    p.den.current = r.name;
    p.regcom.current = "J12/1/2020";
    EXPECT_EQ(p.saveByName(), 0) << str(p.errorText);
    EXPECT_EQ(f.shell("SELECT group_concat(id) FROM (SELECT id FROM cache_beneficiari ORDER BY id)"), r.ids);
  }
  // regcom reached all three partners, the found one by update and the others at insertion.
  EXPECT_EQ(f.shell("SELECT group_concat(den || '|' || regcom, ';') FROM (SELECT * FROM cache_beneficiari ORDER BY "
                    "id)"),
            "Alfa SRL|J12/1/2020;ALFA SRL|J12/1/2020;Alfa  SRL|J12/1/2020");
}

// Rows share one table in order. Saving a B2G partner sets trez to 1, and later saves never clear
// it, whether tip goes back to B2B or the document sends "0". A new B2B partner with "0" keeps
// trez NULL, and a document "1" sets it on B2C.
TEST_F(ORVModelCacheBeneficiariSave, TheTreasuryFlagIsSetByB2GAndNeverCleared) {
  struct Row {
    const char *what, *name, *tip, *trez; // the document's values
    const char *stored;                   // tip|trez afterwards
  };
  const Row rows[] = {
      {"new B2G partner", "Primăria X", "B2G", "", "B2G|1"},
      {"existing becomes B2G", "Alfa SRL", "B2G", "", "B2G|1"},
      {"back to B2B keeps the flag", "Alfa SRL", "B2B", "", "B2B|1"},
      {"a zero flag is never written", "Alfa SRL", "B2B", "0", "B2B|1"},
      {"new B2B partner without flag", "Beta SRL", "B2B", "0", "B2B|~"},
      {"the flag set by the document", "Beta SRL", "B2C", "1", "B2C|1"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ORVModelCacheBeneficiari p;
    p.den.current = r.name;
    p.tip.current = r.tip;
    p.trez.current = r.trez;
    ASSERT_EQ(p.saveByName(), 0) << str(p.errorText);
    ORVModelCacheBeneficiari check;
    // The id comes from a fresh load by name, so the query checks the row the save found or
    // created.
    ASSERT_EQ(check.loadByName(r.name, false), 0);
    EXPECT_EQ(f.shell(std::string("SELECT tip, ifnull(trez, '~') FROM cache_beneficiari WHERE id=") +
                      std::to_string(check.id)),
              r.stored);
  }
}

// kNoSave in cont and banca keeps the stored RO49AAAA and BT of the existing partner while its
// sediu is updated. It leaves both NULL on the new partner, which gets id 6 and both times.
TEST_F(ORVModelCacheBeneficiariSave, TheNoSaveMarkerKeepsAccountAndBank) {
  ORVModelCacheBeneficiari receipt;
  receipt.den.current = "Alfa SRL";
  receipt.sediu.current = "Str. Nouă 2";
  receipt.cui.current = "RO123";
  receipt.cont.current = ORVModelCacheBeneficiari::kNoSave;
  receipt.banca.current = ORVModelCacheBeneficiari::kNoSave;
  ASSERT_EQ(receipt.saveByName(), 0) << str(receipt.errorText);
  ORVModelCacheBeneficiari fresh;
  fresh.den.current = "Gama SRL";
  fresh.cui.current = "RO77";
  fresh.cont.current = ORVModelCacheBeneficiari::kNoSave;
  fresh.banca.current = ORVModelCacheBeneficiari::kNoSave;
  ASSERT_EQ(fresh.saveByName(), 0) << str(fresh.errorText);
  EXPECT_EQ(fresh.id, 6);
  EXPECT_EQ(f.shell("SELECT id, ifnull(sediu, '~'), cui, ifnull(cont, '~'), ifnull(banca, '~') FROM cache_beneficiari "
                    "ORDER BY id"),
            "5|Str. Nouă 2|RO123|RO49AAAA|BT\n6|~|RO77|~|~");
  EXPECT_EQ(f.shell("SELECT ins_time IS NOT NULL AND mod_time IS NOT NULL FROM cache_beneficiari WHERE id=6"), "1");
}

// A zero delegate id is skipped, so 3 stays. 9 is written as an integer, as typeof shows, and 4
// stays as stored.
TEST_F(ORVModelCacheBeneficiariSave, ADelegateIdOfZeroNeverClearsAStoredOne) {
  ORVModelCacheBeneficiari p;
  p.den.current = "Alfa SRL";
  p.id_delegat_facturi.current = 0;  // the document has no delegate: 3 stays
  p.id_delegat_proforme.current = 9; // new
  p.id_delegat_avize.current = 4;    // the same as stored
  ASSERT_EQ(p.saveByName(), 0) << str(p.errorText);
  EXPECT_EQ(f.shell("SELECT id_delegat_facturi, id_delegat_proforme, typeof(id_delegat_proforme), id_delegat_avize "
                    "FROM cache_beneficiari"),
            "3|9|integer|4");
}

// saveByName finds the row by the current name, so id becomes 8 and the comparison runs against
// Beta's stored values. The values loaded from Alfa that differ there, such as sediu, localitate,
// cont, banca and the delegates, are written to Beta, while trez 0 is not, and Alfa's row is
// untouched.
TEST_F(ORVModelCacheBeneficiariSave, SaveByNameUpdatesAgainstTheRowOfTheNameNotTheOneLoaded) {
  f.shell("INSERT INTO cache_beneficiari (id,den,sediu,cont) VALUES (8,'Beta SRL','Iași','RO11');");
  ORVModelCacheBeneficiari p;
  ASSERT_EQ(p.loadById(5), 0); // picked Alfa, then the user types another partner's name
  p.den.current = "Beta SRL";
  ASSERT_EQ(p.saveByName(), 0) << str(p.errorText);
  EXPECT_EQ(p.id, 8);
  // Alfa's values that differ from Beta's reach Beta; Alfa stays as it was.
  EXPECT_EQ(f.shell(kRow), "5|Alfa SRL|B2B|0|Str. Mare 1|Cluj|~|~|~|~|RO123|~|RO49AAAA|BT|~|~|~|3|~|4\n"
                           "8|Beta SRL|B2B|~|Str. Mare 1|Cluj|~|~|~|~|RO123|~|RO49AAAA|BT|~|~|~|3|~|4");
}

// The row is deleted after the load, so the update finds nothing; save returns 1 with the fixed
// text and does not insert the row again.
TEST_F(ORVModelCacheBeneficiariSave, AnUpdateOfARowThatIsGoneFailsWithAText) {
  ORVModelCacheBeneficiari p;
  ASSERT_EQ(p.loadById(5), 0);
  f.shell("DELETE FROM cache_beneficiari;");
  p.sediu.current = "Str. Nouă 2";
  EXPECT_EQ(p.save(), 1);
  EXPECT_EQ(str(p.errorText),
            "Beneficiarul cu ID-ul \"5\" nu mai există în baza de date; modificarea nu a fost făcută.");
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM cache_beneficiari"), "0");
}

namespace {

// The ways a document writes a partner back, each on a record of its own.
struct SaveCase {
  const char *what;
  // Fills a fresh record for one save path and returns that path's code.
  int (*run)(ORVModelCacheBeneficiari&);
};

// The four paths are an update by id, a plain insert with a padded B2G name, and saveByName on an
// existing and on a new name. Each one changes something, so a write is attempted.
const SaveCase kSaves[] = {
    {"update by id",
     [](ORVModelCacheBeneficiari& p) {
       p.id = 5;
       p.den.loaded = "Alfa SRL";
       p.den.current = "Alfa SRL";
       p.sediu.current = "Str. Nouă 2";
       return p.save();
     }},
    {"insert",
     [](ORVModelCacheBeneficiari& p) {
       p.den.current = " Beta SRL ";
       p.tip.current = "B2G";
       return p.save();
     }},
    {"save by name, existing",
     [](ORVModelCacheBeneficiari& p) {
       p.den.current = "Alfa SRL";
       p.sediu.current = "Str. Nouă 2";
       return p.saveByName();
     }},
    {"save by name, new",
     [](ORVModelCacheBeneficiari& p) {
       p.den.current = "Beta SRL";
       p.tip.current = "B2G";
       return p.saveByName();
     }},
};

// A failed save says why and leaves a new record without an id and
// without the flag it would have set.
void expectRefused(const char *text) {
  // Each path runs on a fresh record and must return 1 with exactly the expected text.
  for(const SaveCase& c : kSaves) {
    SCOPED_TRACE(c.what);
    ORVModelCacheBeneficiari p;
    EXPECT_EQ(c.run(p), 1);
    EXPECT_EQ(str(p.errorText), text);
    // For the two paths that would insert, the record keeps id 0 and no trez even for B2G, while
    // den.current is already trimmed from " Beta SRL ".
    if(std::string(c.what).find("new") != std::string::npos || std::string(c.what) == "insert") {
      EXPECT_EQ(p.id, 0);
      EXPECT_EQ(str(p.trez.current), "");
      EXPECT_EQ(str(p.den.current), "Beta SRL");
    }
  }
}

} // namespace

// The second connection opens while the busy timeout is 100, and the setting goes back to 0 right
// after. The models then save through that connection while another process holds an exclusive
// lock on the file. After the lock is dropped, every row, times included, must be as before.
TEST_F(ORVModelCacheBeneficiariSave, EverySaveIsRefusedWhileAnotherProcessHoldsTheDatabase) {
  const std::string before = f.shell(kAll);
  ORVSQLDatabase::setBusyTimeout(100); // the busy wait still applies, only shorter
  ORVSQLDatabase second(ORVSQLDatabase::SQLite);
  second.open(f.path().c_str());
  ORVSQLDatabase::setBusyTimeout(0);
  // g_database points the models at the second connection until it is restored below.
  g_database = &second;
  {
    orvtest::ExclusiveLock lock(f.path(), 2.0);
    ASSERT_TRUE(lock.locked());
    expectRefused("Baza de date este blocată de alt program; modificarea nu a fost făcută. Încercați din "
                  "nou. (database is locked)");
  }
  g_database = &f.db();
  EXPECT_EQ(f.shell(kAll), before);
}

// query_only on the shared connection makes every write fail with the engine's read-only message,
// which the fixed text wraps.
TEST_F(ORVModelCacheBeneficiariSave, EverySaveIsRefusedOnAReadOnlyDatabase) {
  const std::string before = f.shell(kAll);
  f.db().exec("PRAGMA query_only=1");
  expectRefused("Baza de date poate fi doar citită; modificarea nu a fost făcută. (attempt to write a readonly "
                "database)");
  EXPECT_EQ(f.shell(kAll), before);
}
