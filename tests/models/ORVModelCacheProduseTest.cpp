// The product record on a real database made by the schema code, checked with the sqlite3
// shell: one detail row per currency, only changed columns written, kept columns left as
// stored, a save undone whole when either of its statements fails, alone or inside a
// document's transaction, and every failure answered with a code and a text.
#include "models/ORVModelCacheProduse.h"

#include "models/ORVDatabase.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string str(const ORVString& s) {
  return s.toStdString();
}

class ORVModelCacheProduseTest : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  // Must be declared after dir, because members are initialised in declaration order and path is
  // built from dir.
  std::string path = dir.file("orvanta.db");
  ORVDatabase db;

  // Opens the file, points g_database at it, then creates the full schema. The tests rely on
  // schema rules, such as unique columns and details going with their product.
  void SetUp() override {
    db.open(path.c_str());
    g_database = &db;
    db.createTables();
  }
  void TearDown() override { g_database = nullptr; }

  // The sqlite3 shell's answer, rows joined by LF, without the last LF.
  std::string query(const std::string& sql) {
    // "-separator |" fixes the column separator, so the expected strings below do not depend on
    // the shell's settings.
    orvtest::CommandResult r = orvtest::run({"sqlite3", "-separator", "|", path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    if(!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }

  // Saves a new product by name in `currency` through a fresh record, as a line dialog does.
  int store(const char *den, const char *sku, const char *currency, const char *um = "buc", const char *pret = "10",
            int tvaInclus = 0) {
    // Sets only the fields a dialog would fill and saves by name in the given currency. EXPECT_EQ
    // (not ASSERT) lets the caller go on, and it returns the product id the save left in p.id.
    ORVModelCacheProduse p;
    p.current.den = den;
    p.current.sku = sku;
    p.current.um = um;
    p.current.pret = pret;
    p.current.tva_inclus = tvaInclus;
    p.current.pret_fara_tva = pret;
    p.current.regim_tva = "S";
    int rc = p.saveByName(currency);
    EXPECT_EQ(rc, 0) << str(p.errorText);
    return p.id;
  }

  // The LEFT JOIN keeps a product without detail rows as one line with empty detail columns. NULL
  // columns show as nothing between separators.
  static constexpr const char *kAll =
      "SELECT p.id,sku,cpv,nc,den,d.id,moneda,um,pret,tva_inclus,pret_fara_tva,regim_tva "
      "FROM cache_produse p LEFT JOIN cache_produse_detalii d ON d.id_produs=p.id "
      "ORDER BY p.id,d.id";
};

} // namespace

TEST_F(ORVModelCacheProduseTest, AProductKnownInRonGetsAnEurRowBesideIt) {
  const int id = store("Șurub M8", "S8", "RON", "buc", "1.5", 1);
  ASSERT_EQ(id, 1);
  ORVModelCacheProduse p;
  // The product exists but has no EUR detail row. The load still succeeds: id is 1, id_detalii is
  // 0, product columns such as sku are filled, and detail columns stay empty.
  ASSERT_EQ(p.loadByName("Șurub M8", "EUR"), 0) << str(p.errorText);
  EXPECT_EQ(p.id, 1);
  EXPECT_EQ(p.id_detalii, 0);
  EXPECT_EQ(str(p.moneda), "EUR");
  EXPECT_EQ(str(p.current.sku), "S8");
  EXPECT_EQ(str(p.current.um), "");
  EXPECT_EQ(str(p.current.pret), "");
  EXPECT_EQ(p.current.tva_inclus, 0);

  ORVModelCacheProduse line;
  line.current.den = "  Șurub M8 "; // typed with blanks around it
  line.current.sku = "S8";
  line.current.um = "buc";
  line.current.pret = "0.3";
  // The name is matched after trimming, so this reaches product 1 and adds detail row 2. The EUR
  // row leaves tva_inclus, pret_fara_tva and regim_tva NULL because the line set none of them.
  ASSERT_EQ(line.saveByName("EUR"), 0) << str(line.errorText);
  EXPECT_EQ(line.id, 1);
  EXPECT_EQ(line.id_detalii, 2);
  EXPECT_EQ(query(kAll), "1|S8|||Șurub M8|1|RON|buc|1.5|1|1.5|S\n"
                         "1|S8|||Șurub M8|2|EUR|buc|0.3|||");
  // Switching back to RON finds detail row 1. loaded holds the values as stored.
  ASSERT_EQ(p.loadBySku("S8", "RON"), 0);
  EXPECT_EQ(p.id_detalii, 1);
  EXPECT_EQ(str(p.loaded.pret), "1.5");
  EXPECT_EQ(p.loaded.tva_inclus, 1);
}

TEST_F(ORVModelCacheProduseTest, LoadersAnswerNotFoundWithTheirCodeAndText) {
  store("Produs A", "PA", "RON");
  struct Row {
    const char *call, *value;
    int rc;
    const char *text;
  };
  const Row rows[] = {
      {"sku", "PB", 2, "Nu există niciun produs cu codul \"PB\"."},
      {"sku", "pa", 2, "Nu există niciun produs cu codul \"pa\"."}, // exact match only
      {"id", "7", 2, "Nu există niciun produs cu ID-ul \"7\"."},
      {"id", "-1", 2, "Nu există niciun produs cu ID-ul \"-1\"."},
      {"name", "produs a", 3, "Nu există niciun produs cu denumirea \"produs a\"."},
      {"name", "Produs \"A\"", 3, "Nu există niciun produs cu denumirea \"Produs \"A\"\"."},
      {"name", "Produs A", 0, ""},
      {"sku", "PA", 0, ""},
      {"id", "1", 0, ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.call) + " " + r.value);
    ORVModelCacheProduse p;
    p.current.den = "left over";
    p.id = 9;
    // The first letter of call picks the loader. A missing sku or id answers 2, a missing name
    // answers 3, and the match is exact, case included.
    int rc = r.call[0] == 's'   ? p.loadBySku(r.value, "RON")
             : r.call[0] == 'i' ? p.loadById(std::stoi(r.value), "RON")
                                : p.loadByName(r.value, "RON");
    EXPECT_EQ(rc, r.rc);
    if(r.rc == 0) {
      EXPECT_EQ(p.id, 1);
      EXPECT_EQ(str(p.current.den), "Produs A");
      continue;
    }
    EXPECT_EQ(str(p.errorText), r.text);
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(str(p.current.den), "");
  }
}

TEST_F(ORVModelCacheProduseTest, DatabaseFailuresAnswerOneWithTheirText) {
  // Without the detail table, every loader fails as a database error (1) rather than as not found.
  query("DROP TABLE cache_produse_detalii");
  ORVModelCacheProduse p;
  std::vector<ORVString> hints;
  struct Row {
    const char *call;
    int rc;
  };
  const Row rows[] = {
      {"sku", p.loadBySku("x", "RON")}, {"id", p.loadById(1, "RON")}, {"name", p.loadByName("x", "RON")}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.call);
    EXPECT_EQ(r.rc, 1);
  }
  EXPECT_NE(str(p.errorText).find("cache_produse_detalii"), std::string::npos) << str(p.errorText);
  p.current.den = "Nou";
  EXPECT_EQ(p.saveByName("RON"), 1);
  EXPECT_NE(str(p.errorText).find("cache_produse_detalii"), std::string::npos) << str(p.errorText);
  // The failed save left no product row. Its insert was undone together with the failing detail
  // statement.
  EXPECT_EQ(query("SELECT COUNT(*) FROM cache_produse"), "0");

  // With no open database, getHints and save fail with 1 before touching any table.
  g_database = nullptr;
  ORVModelCacheProduse closed;
  EXPECT_EQ(closed.getHints(hints), 1);
  EXPECT_EQ(str(closed.errorText), "Baza de date nu este deschisă.");
  closed.current.den = "x";
  EXPECT_EQ(closed.save(), 1);
}

TEST_F(ORVModelCacheProduseTest, SaveWritesOnlyChangedColumnsAsBoundValues) {
  store("Cablu", "C1", "RON", "m", "2.5", 1);
  query("UPDATE cache_produse SET mod_time='2000-01-01 00:00:00'");
  ORVModelCacheProduse p;
  ASSERT_EQ(p.loadByName("Cablu", "RON"), 0);
  // Unchanged: only mod_time moves, and the detail statement does not run at all.
  query("CREATE TRIGGER no_detail_update BEFORE UPDATE ON cache_produse_detalii BEGIN SELECT RAISE(ABORT,'x'); END");
  ASSERT_EQ(p.save(), 0) << str(p.errorText);
  EXPECT_NE(query("SELECT mod_time FROM cache_produse"), "2000-01-01 00:00:00");
  query("DROP TRIGGER no_detail_update");

  p.current.tva_inclus = 0;              // 1 to 0 is written as the integer 0
  p.current.nc = " 8544 ";               // trimmed
  p.current.regim_tva = "O'Brien'); --"; // a bound value, stored as typed
  ASSERT_EQ(p.save(), 0) << str(p.errorText);
  // typeof shows that tva_inclus went from 1 to the integer 0 and not to text. nc is stored
  // trimmed, and the quote-laden regim_tva is stored exactly as typed.
  EXPECT_EQ(query("SELECT nc, typeof(tva_inclus), tva_inclus, regim_tva FROM cache_produse p "
                  "JOIN cache_produse_detalii d ON d.id_produs=p.id"),
            "8544|integer|0|O'Brien'); --");

  ORVModelCacheProduse blank;
  blank.current.den = " \t ";
  blank.current.sku = "B";
  // A name of only blanks is accepted with 0 yet adds no row, so the count stays at the one
  // product.
  EXPECT_EQ(blank.saveByName("RON"), 0);
  EXPECT_EQ(query("SELECT COUNT(*) FROM cache_produse"), "1");
}

TEST_F(ORVModelCacheProduseTest, DeletingAProductDeletesItsDetails) {
  store("A", "a", "RON");
  ORVModelCacheProduse eur;
  eur.current.den = "A";
  eur.current.um = "kg";
  ASSERT_EQ(eur.saveByName("EUR"), 0);
  store("B", "b", "RON");
  // Three detail rows: A in RON and EUR, and B in RON. Deleting A through the shell must also take
  // both of its rows, leaving 1.
  EXPECT_EQ(query("SELECT COUNT(*) FROM cache_produse_detalii"), "3");
  query("DELETE FROM cache_produse WHERE den='A'");
  EXPECT_EQ(query("SELECT den, moneda FROM cache_produse p JOIN cache_produse_detalii d ON d.id_produs=p.id"), "B|RON");
  EXPECT_EQ(query("SELECT COUNT(*) FROM cache_produse_detalii"), "1");
}

TEST_F(ORVModelCacheProduseTest, ATakenNameOrCodeIsRefusedWithTheDatabasesText) {
  store("Alfa", "A1", "RON");
  store("Beta", "B1", "RON");
  // One shell call holds two statements. The snapshot covers every row plus the mod_time values,
  // so a refused save must not even touch a timestamp.
  const std::string before = query(std::string(kAll) + ";SELECT group_concat(mod_time) FROM cache_produse");
  struct Row {
    const char *den, *sku, *sqliteText;
  };
  const Row rows[] = {
      {"Alfa", "B1", "UNIQUE constraint failed: cache_produse.den"},
      {"Beta2", "A1", "UNIQUE constraint failed: cache_produse.sku"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.den);
    ORVModelCacheProduse p;
    ASSERT_EQ(p.loadBySku("B1", "RON"), 0);
    p.current.den = r.den;
    p.current.sku = r.sku;
    p.current.pret = "99";
    // Renaming product 2 to a name or sku already used by product 1 is refused. The text wraps
    // SQLite's own constraint message, and id stays 2.
    EXPECT_EQ(p.save(), 1);
    EXPECT_EQ(str(p.errorText), std::string("Există deja o înregistrare cu aceleaşi date unice; modificarea nu a fost "
                                            "făcută. (") +
                                    r.sqliteText + ")");
    EXPECT_EQ(p.id, 2);
  }
  EXPECT_EQ(query(std::string(kAll) + ";SELECT group_concat(mod_time) FROM cache_produse"), before);
}

TEST_F(ORVModelCacheProduseTest, AFailedDetailRowUndoesTheProductRowOfTheSameSave) {
  store("Vechi", "V", "RON", "buc", "5");
  query("UPDATE cache_produse SET mod_time='2000-01-01 00:00:00'");
  // Every detail insert now aborts. This covers a new product and a known product that gets a new
  // currency.
  query("CREATE TRIGGER refuse_detail BEFORE INSERT ON cache_produse_detalii "
        "BEGIN SELECT RAISE(ABORT,'detaliu refuzat'); END");
  const std::string before = query(std::string(kAll) + ";SELECT mod_time FROM cache_produse");

  ORVModelCacheProduse fresh; // both rows new
  fresh.current.den = "Nou";
  fresh.current.um = "kg";
  // Both ids go back to 0, and no "Nou" row stays behind.
  EXPECT_EQ(fresh.saveByName("RON"), 1);
  EXPECT_EQ(fresh.id, 0);
  EXPECT_EQ(fresh.id_detalii, 0);
  EXPECT_NE(str(fresh.errorText).find("detaliu refuzat"), std::string::npos) << str(fresh.errorText);

  ORVModelCacheProduse known; // product row updated, EUR detail row refused
  known.current.den = "Vechi";
  known.current.sku = "V2";
  known.current.um = "buc";
  // The product update (sku V2) is undone with the refused EUR row. The unchanged mod_time in the
  // snapshot shows this.
  EXPECT_EQ(known.saveByName("EUR"), 1);
  EXPECT_EQ(known.id_detalii, 0);
  EXPECT_EQ(query(std::string(kAll) + ";SELECT mod_time FROM cache_produse"), before);
}

TEST_F(ORVModelCacheProduseTest, AFailedSaveInsideADocumentTransactionIsUndoneAlone) {
  // Only rows with um 'x' are refused, so the two stores around the failing save succeed.
  query("CREATE TRIGGER refuse_detail BEFORE INSERT ON cache_produse_detalii WHEN NEW.um='x' "
        "BEGIN SELECT RAISE(ABORT,'detaliu refuzat'); END");
  int bad = -1;
  // The failing save returns 1 inside the caller's transaction, but only its own rows are undone.
  // "Bun" and "Tot bun", with their two detail rows, still commit.
  db.transaction([&] {
    store("Bun", "b", "RON");
    ORVModelCacheProduse p;
    p.current.den = "Rau";
    p.current.um = "x";
    bad = p.saveByName("RON");
    store("Tot bun", "t", "RON");
  });
  EXPECT_EQ(bad, 1);
  EXPECT_EQ(query("SELECT den FROM cache_produse ORDER BY id"), "Bun\nTot bun");
  EXPECT_EQ(query("SELECT COUNT(*) FROM cache_produse_detalii"), "2");
}

TEST_F(ORVModelCacheProduseTest, AProductDeletedSinceItWasLoadedIsNotWrittenBack) {
  store("Alfa", "a", "RON");
  store("Beta", "b", "RON");
  struct Row {
    const char *name, *deleteSql, *left;
  };
  const Row rows[] = {
      // the product row is gone: no orphan detail row is inserted for it
      {"Alfa", "DELETE FROM cache_produse WHERE den='Alfa'", "2|Beta|RON"},
      // only its detail row is gone
      {"Beta", "DELETE FROM cache_produse_detalii WHERE id_produs=2", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ORVModelCacheProduse p;
    ASSERT_EQ(p.loadByName(r.name, "RON"), 0);
    query(r.deleteSql);
    p.current.sku = "nou";
    p.current.um = "kg";
    EXPECT_EQ(p.save(), 1);
    EXPECT_EQ(str(p.errorText), "Produsul nu mai există în nomenclator; modificarea nu a fost făcută.");
    EXPECT_EQ(query("SELECT p.id, den, moneda FROM cache_produse p JOIN cache_produse_detalii d ON d.id_produs=p.id"),
              r.left);
  }
  // Only Beta remains, and its sku is still "b": the refused save wrote nothing to the product
  // row.
  EXPECT_EQ(query("SELECT group_concat(sku) FROM cache_produse"), "b");
}

TEST_F(ORVModelCacheProduseTest, KeptColumnsStayAsStored) {
  ORVModelCacheProduse first;
  first.current.den = "Hârtie";
  first.current.cpv = "30197630-1";
  first.current.nc = "4802";
  first.current.um = "top";
  first.current.tva_inclus = 1;
  first.current.pret_fara_tva = "20";
  first.current.regim_tva = "S";
  ASSERT_EQ(first.saveByName("RON"), 0);

  // A delivery-note line: no CPV field and no VAT data, so those are kept.
  ORVModelCacheProduse line;
  // The keepColumns bits leave cpv, tva_inclus, pret_fara_tva and regim_tva as stored on an
  // existing product. nc, um and pret are still written.
  line.keepColumns = ORVModelCacheProduse::Cpv | ORVModelCacheProduse::TvaInclus | ORVModelCacheProduse::PretFaraTva |
                     ORVModelCacheProduse::RegimTva;
  line.current.den = "Hârtie";
  line.current.nc = "4802";
  line.current.um = "cutie";
  line.current.pret = "25";
  ASSERT_EQ(line.saveByName("RON"), 0) << str(line.errorText);
  EXPECT_EQ(query("SELECT cpv,nc,um,pret,tva_inclus,pret_fara_tva,regim_tva FROM cache_produse p "
                  "JOIN cache_produse_detalii d ON d.id_produs=p.id"),
            "30197630-1|4802|cutie|25|1|20|S");

  // A new product from such a line leaves the kept columns NULL.
  line.current.den = "Plic";
  line.current.cpv = "should not be written";
  // "Plic" matches no product, so this inserts. The kept columns stay NULL even though cpv was set
  // on current.
  ASSERT_EQ(line.saveByName("EUR"), 0) << str(line.errorText);
  EXPECT_EQ(query("SELECT typeof(cpv),typeof(tva_inclus),typeof(regim_tva) FROM cache_produse p "
                  "JOIN cache_produse_detalii d ON d.id_produs=p.id WHERE den='Plic'"),
            "null|null|null");
}

TEST_F(ORVModelCacheProduseTest, TheLastSavedProductHeadsTheHints) {
  store("Alfa", "a", "RON");
  store("Beta", "b", "RON");
  store("Gama", "g", "RON");
  // Concatenating the id gives mod_time 2000-01-01, -02 and -03 for ids 1..3, so Gama is the
  // newest.
  query("UPDATE cache_produse SET mod_time='2000-01-0' || id || ' 00:00:00'");
  std::vector<ORVString> hints{ORVString("deja")};
  ORVModelCacheProduse p;
  // getHints appends to what the vector holds, newest mod_time first, so "deja" stays at the
  // front.
  ASSERT_EQ(p.getHints(hints), 0);
  auto joined = [&] {
    std::string s;
    for(const ORVString& h : hints)
      s += str(h) + ";";
    return s;
  };
  EXPECT_EQ(joined(), "deja;Gama;Beta;Alfa;");
  ORVModelCacheProduse again; // an unchanged product still moves to the front
  again.current.den = "Alfa";
  // Saving Alfa unchanged still moves its mod_time to now, which puts it first.
  ASSERT_EQ(again.saveByName("RON"), 0);
  hints.clear();
  ASSERT_EQ(p.getHints(hints), 0);
  EXPECT_EQ(joined(), "Alfa;Gama;Beta;");
}

TEST_F(ORVModelCacheProduseTest, ASaveWhileAnotherProcessHoldsTheDatabaseWritesNothing) {
  store("Alfa", "a", "RON");
  const std::string before = query(kAll);
  // The 100 busy timeout is set only around opening the second connection and put back to 0 right
  // after.
  ORVSQLDatabase::setBusyTimeout(100);
  ORVSQLDatabase second(ORVSQLDatabase::SQLite);
  second.open(path.c_str());
  ORVSQLDatabase::setBusyTimeout(0);
  g_database = &second;
  {
    // While the other process holds the file, both saves on the second connection must fail with 1
    // and the locked-database text.
    orvtest::ExclusiveLock lock(path, 0.8);
    ASSERT_TRUE(lock.locked());
    const char *names[] = {"Alfa", "Nou"}; // an update and an insert
    for(const char *name : names) {
      SCOPED_TRACE(name);
      ORVModelCacheProduse p;
      p.current.den = name;
      p.current.um = "kg";
      EXPECT_EQ(p.saveByName("RON"), 1);
      EXPECT_NE(str(p.errorText).find("Baza de date este blocată de alt program"), std::string::npos)
          << str(p.errorText);
    }
  }
  // Switches back to the fixture's connection once the lock is gone, so the check below reads an
  // unchanged table.
  g_database = &db;
  EXPECT_EQ(query(kAll), before);
}

namespace {

// Tries one update and one insert on a fresh connection; the texts of their results.
std::string saveBothOn(const std::string& path) {
  // A fresh connection on the given file runs one update (Alfa exists) and one insert (Nou). Each
  // save adds "rc text" and a newline, and g_database is cleared before conn goes out of scope.
  ORVSQLDatabase conn(ORVSQLDatabase::SQLite);
  conn.open(path.c_str());
  g_database = &conn;
  std::string out;
  for(const char *name : {"Alfa", "Nou"}) {
    ORVModelCacheProduse p;
    p.current.den = name;
    p.current.um = "kg";
    int rc = p.saveByName("RON");
    out += std::to_string(rc) + " " + p.errorText.toStdString() + "\n";
  }
  g_database = nullptr;
  return out;
}

} // namespace

TEST_F(ORVModelCacheProduseTest, ASaveToAReadOnlyFileWritesNothing) {
  store("Alfa", "a", "RON");
  const std::string before = query(kAll);
  // The file is made read-only after Alfa is stored. Each of the two saves must give the same
  // line, with SQLite's message in parentheses.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  const std::string text = "1 Baza de date poate fi doar citită; modificarea nu a fost făcută. "
                           "(attempt to write a readonly database)\n";
  std::string result;
  if(geteuid() != 0) {
    result = saveBothOn(path);
  }
  else {
    // File modes do not bind root: the saves run in a child that has become nobody.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if(pid == 0) {
      close(fds[0]);
      // setgid runs before setuid, because after giving up root the process could no longer change
      // its group. If either call fails, the text differs and the comparison below fails.
      std::string r = (setgid(65534) == 0 && setuid(65534) == 0) ? saveBothOn(path) : "setuid failed";
      ssize_t written = write(fds[1], r.data(), r.size());
      // _exit skips atexit handlers and static destructors, so the forked copy of the test process
      // ends without running them.
      _exit(written == static_cast<ssize_t>(r.size()) ? 0 : 1);
    }
    // The parent closes its write end, so read() returns 0 once the child exits and the loop ends.
    close(fds[1]);
    char buffer[512];
    ssize_t n;
    while((n = read(fds[0], buffer, sizeof buffer)) > 0)
      result.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  g_database = &db;
  EXPECT_EQ(result, text + text);
  EXPECT_EQ(query(kAll), before);
}

TEST(ORVModelCacheProduseNet, SavesAndTheirSavepointWorkThroughTheNetworkServer) {
  orvtest::TempDir dir;
  orvtest::StandIn server({"/usr/bin/python3", orvtest::sourceDir() + "/tests/standins/orvsql_server.py", "--dir",
                           dir.path(), "--user", "casa", "--password", "parolă", "--lifetime", "60"});
  ASSERT_GT(server.port(), 0);
  ORVSQLDatabase db(ORVSQLDatabase::OrvSQL);
  db.open(ORVString(("firma#C@127.0.0.1:" + std::to_string(server.port())).c_str()), ORVString("casa"),
          ORVString("parolă"));
  g_database = &db;
  // The destructor clears g_database on every way out of the test, early ASSERT returns included.
  struct Reset {
    ~Reset() { g_database = nullptr; }
  } reset;
  // Tables are created by hand through the server. The detail table is unique on (id_produs,
  // moneda), and its trigger refuses um 'x', as in the SQLite tests.
  db.exec("CREATE TABLE cache_produse (id INTEGER PRIMARY KEY,ins_time TEXT,mod_time TEXT,sku TEXT,cpv TEXT,nc "
          "TEXT,den TEXT,UNIQUE(den))");
  db.exec("CREATE TABLE cache_produse_detalii (id INTEGER PRIMARY KEY,id_produs INTEGER,moneda TEXT,um TEXT,pret "
          "DECIMAL(8,4),tva_inclus INTEGER,pret_fara_tva DECIMAL(8,4),regim_tva TEXT,UNIQUE(id_produs, moneda))");
  db.exec("CREATE TRIGGER refuse_detail BEFORE INSERT ON cache_produse_detalii WHEN NEW.um='x' "
          "BEGIN SELECT RAISE(ABORT,'detaliu refuzat'); END");
  auto save = [](const char *den, const char *um, const char *currency) {
    ORVModelCacheProduse p;
    p.current.den = den;
    p.current.um = um;
    return p.saveByName(currency);
  };
  EXPECT_EQ(save("Alfa", "buc", "RON"), 0);
  EXPECT_EQ(save("Rău", "x", "RON"), 1); // alone: the savepoint is the whole transaction
  // Inside one transaction, the EUR row is inserted and then updated. The failing save is undone
  // alone, and the transaction still commits the EUR row.
  db.transaction([&] {
    EXPECT_EQ(save("Alfa", "kg", "EUR"), 0);
    EXPECT_EQ(save("Alfa", "kg", "EUR"), 0); // an update of the row just inserted
    EXPECT_EQ(save("Tot rău", "x", "RON"), 1);
  });
  ORVModelCacheProduse gone;
  ASSERT_EQ(gone.loadByName("Alfa", "RON"), 0);
  // The RON detail is deleted behind the loaded record's back. The save must see that its update
  // changed no row and return 1.
  db.exec("DELETE FROM cache_produse_detalii WHERE moneda='RON'");
  gone.current.um = "m";
  EXPECT_EQ(gone.save(), 1); // the server reports the rows an update changed
  orvtest::CommandResult r = orvtest::run(
      {"sqlite3", dir.file("firma.db"),
       "SELECT den, moneda, um FROM cache_produse p LEFT JOIN cache_produse_detalii d ON d.id_produs=p.id"});
  // Only Alfa's EUR row with um kg remains. The RON row was deleted, and "Rău" and "Tot rău" were
  // never kept.
  EXPECT_EQ(r.out, "Alfa|EUR|kg\n");
}
