// The invoice table model: 64-bit numbers, rates cut to four decimals, the six columns
// that save leaves to others, duplicate numbers, the copy-in of company data and
// defaults, and saves refused by a read-only file or another process's lock.
#include "models/ORVModelFacturaBase.h"

#include "models/ORVModelParamFacturaBase.h"
#include "models/ORVModelPrestator.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using orvtest::ModelDatabase;

namespace {

// Copies the ORVString by its explicit length rather than up to a NUL, so gtest compares and
// prints the whole text.
std::string str(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

// Every field the tests read back is set. The rate has five decimals so the save's cut to four
// shows as 4.9765. produse is one tab-separated line that must come back unchanged. Two calls with
// the same series and number collide on the unique (serie, nr) key.
ORVModelFacturaBase sampleInvoice(const char *serie, int64_t nr) {
  ORVModelFacturaBase f;
  f.serie = serie;
  f.nr = nr;
  f.data = "2024-05-31";
  f.moneda = "EUR";
  f.moneda_multi = 1;
  f.curs_valutar = 4.97651;
  f.cota_tva_1 = 19;
  f.tot = 119.5;
  f.benef_den = "Client SRL";
  f.produse = "sku\tcpv\tnc\tProdus\tbuc\t1\t100\t100\t19\t19\t119";
  return f;
}

// The member f is built before SetUp runs, so createTable works on f's database, which the models
// reach through g_database.
class ORVModelFactura : public ::testing::Test {
protected:
  // A fatal failure here stops gtest from running the test body.
  void SetUp() override { ASSERT_TRUE(ORVModelFacturaBase::createTable()); }
  ModelDatabase f;
};

} // namespace

// 5000000000 does not fit in 32 bits, so any narrowing on the way to or from the table would show
// as a wrong nr. typeof checks that the engine stored integer and real values.
TEST_F(ORVModelFactura, KeepsA64BitNumberAndCutsTheRateToFourDecimals) {
  ORVModelFacturaBase m = sampleInvoice("F", 5000000000);
  ASSERT_TRUE(m.save()) << str(m.errorText);
  EXPECT_EQ(f.shell("SELECT typeof(nr), nr, typeof(curs_valutar), curs_valutar, typeof(cota_tva_1), cota_tva_1 "
                    "FROM facturi"),
            "integer|5000000000|real|4.9765|integer|19");
  // Written directly because save never writes this column, so the check is that load still reads
  // it as a 64-bit value.
  f.shell("UPDATE facturi SET id_efactura = 5000000001");

  ORVModelFacturaBase back;
  ASSERT_TRUE(back.load(m.id)) << str(back.errorText);
  EXPECT_EQ(back.nr, 5000000000);
  EXPECT_EQ(back.id_efactura, 5000000001);
  EXPECT_EQ(back.curs_valutar, 4.9765);
  EXPECT_EQ(back.status_efactura, 0); // NULL: never uploaded
  // A NULL text column loads as an empty string.
  EXPECT_EQ(back.email_sent_time.length(), 0);
  EXPECT_EQ(str(back.produse), str(m.produse));
}

TEST_F(ORVModelFactura, SaveInsertsOnceThenUpdatesAndNeverWritesTheColumnsOfOthers) {
  ORVModelFacturaBase m = sampleInvoice("F", 1);
  ASSERT_TRUE(m.save()) << str(m.errorText);
  int id = m.id;
  // The insert leaves all six columns NULL for other code to fill.
  EXPECT_EQ(f.shell("SELECT quote(id_fact_storno), quote(id_fact_stornata), quote(id_efactura), "
                    "quote(data_ora_efactura), quote(status_efactura), quote(email_sent_time) FROM facturi"),
            "NULL|NULL|NULL|NULL|NULL|NULL");
  // ins_time and mod_time are set to an old stamp too, so the next save's handling of both can be
  // seen.
  f.shell("UPDATE facturi SET id_fact_storno = 8, id_fact_stornata = 9, id_efactura = 5000000000, "
          "data_ora_efactura = '2024-06-01 10:00:00', status_efactura = -1, email_sent_time = '2024-06-02 11:00:00', "
          "ins_time = '2000-01-01 00:00:00', mod_time = '2000-01-01 00:00:00'");

  // Whatever the members of those columns hold, an update leaves the stored values.
  m.id_fact_storno = 1;
  m.id_fact_stornata = 2;
  m.id_efactura = 3;
  m.data_ora_efactura = "x";
  m.status_efactura = 4;
  m.email_sent_time = "y";
  m.benef_den = "Alt client";
  ASSERT_TRUE(m.save()) << str(m.errorText);
  // The same id and a count of 1 show that the second save updated the row rather than inserting
  // another.
  EXPECT_EQ(m.id, id);
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM facturi"), "1");
  // The six columns keep their SQL values and ins_time stays. The comparison gives 1 because
  // mod_time was rewritten. benef_den is the one member here that the update writes.
  EXPECT_EQ(f.shell("SELECT id_fact_storno, id_fact_stornata, id_efactura, data_ora_efactura, status_efactura, "
                    "email_sent_time, ins_time, mod_time <> '2000-01-01 00:00:00', benef_den FROM facturi"),
            "8|9|5000000000|2024-06-01 10:00:00|-1|2024-06-02 11:00:00|2000-01-01 00:00:00|1|Alt client");
}

TEST_F(ORVModelFactura, ADuplicateSeriesAndNumberFailsWithTheEngineText) {
  ORVModelFacturaBase first = sampleInvoice("F", 7);
  ASSERT_TRUE(first.save());
  ORVModelFacturaBase second = sampleInvoice("F", 7);
  EXPECT_FALSE(second.save());
  // A refused insert leaves id at 0.
  EXPECT_EQ(second.id, 0);
  // The model's Romanian text comes first, then the engine's own message in parentheses.
  EXPECT_EQ(str(second.errorText), "Există deja o înregistrare cu aceleaşi date unice; modificarea nu a fost făcută. "
                                   "(UNIQUE constraint failed: facturi.serie, facturi.nr)");
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM facturi"), "1");
}

TEST_F(ORVModelFactura, CopiesTheCompanyAndTheInvoiceDefaults) {
  ORVModelPrestator p;
  p.den = "Firma SRL";
  p.atrf = "RO";
  p.cui = "1234";
  p.cont4 = "RO49AAAA1B31007593840000";
  p.capsoc = "200 lei";
  ORVModelFacturaBase m;
  m.prest_fax = "old fax"; // overwritten, also by an empty text
  m.setPrestator(p);
  EXPECT_EQ(str(m.prest_den), "Firma SRL");
  EXPECT_EQ(str(m.prest_atrf), "RO");
  EXPECT_EQ(str(m.prest_cui), "1234");
  EXPECT_EQ(str(m.prest_cont4), "RO49AAAA1B31007593840000");
  EXPECT_EQ(str(m.prest_capsoc), "200 lei");
  // The company had no fax, so setPrestator writes the empty text over the old one.
  EXPECT_EQ(m.prest_fax.length(), 0);

  ORVModelParamFacturaBase param;
  param.serie = "FX";
  param.nr = 5000000000;
  param.emis_de = "Ion";
  param.cota_tva_1 = 19;
  param.cota_tva_2 = 9;
  param.cota_tva_3 = 5;
  param.tva_la_incasare = 1;
  param.deleg_nume = "CORESPONDENŢĂ";
  param.obs = "Mulțumim";
  param.termen = 15;
  param.track_plati = 1;
  param.scadenta = 3;

  // Each row checks that setParam takes the parameter's delegate only when the invoice's own is
  // empty.
  struct Row {
    const char *delegate; // the invoice's own delegate before setParam
    const char *expected;
  } rows[] = {{"", "CORESPONDENŢĂ"}, {"Maria", "Maria"}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.delegate);
    m.deleg_nume = r.delegate;
    m.obs = "old";
    // m is reused across rows; only deleg_nume and obs are reset before each call.
    m.setParam(param);
    EXPECT_EQ(str(m.serie), "FX");
    EXPECT_EQ(m.nr, 5000000000);
    EXPECT_EQ(str(m.emis_de), "Ion");
    EXPECT_EQ(m.cota_tva_1, 19);
    EXPECT_EQ(m.cota_tva_2, 9);
    EXPECT_EQ(m.cota_tva_3, 5);
    // The parameter left its fourth rate at the default, and that default is copied.
    EXPECT_EQ(m.cota_tva_4, 0);
    EXPECT_EQ(m.tva_la_incasare, 1);
    EXPECT_EQ(str(m.deleg_nume), r.expected);
    EXPECT_EQ(str(m.obs), "Mulțumim");
    EXPECT_EQ(m.termen, 15);
    EXPECT_EQ(m.scadenta.length(), 0); // the nearly-due window is not the due date
  }
}

TEST_F(ORVModelFactura, ASaveWhileAnotherProcessHoldsTheDatabaseFailsAndChangesNothing) {
  ORVModelFacturaBase m = sampleInvoice("F", 1);
  ASSERT_TRUE(m.save());
  // The static busy timeout is 100 only while second is opened, and is set back to 0 right after.
  ORVSQLDatabase::setBusyTimeout(100);
  ORVSQLDatabase second(ORVSQLDatabase::SQLite);
  second.open(f.path().c_str());
  ORVSQLDatabase::setBusyTimeout(0);
  // Points the models' saves at the second connection; it is pointed back after the block.
  g_database = &second;
  {
    orvtest::ExclusiveLock lock(f.path(), 0.8);
    // Without the lock, the failures below would prove nothing.
    ASSERT_TRUE(lock.locked());
    ORVModelFacturaBase other = sampleInvoice("F", 2);
    EXPECT_FALSE(other.save());
    EXPECT_EQ(other.id, 0);
    EXPECT_EQ(str(other.errorText), "Baza de date este blocată de alt program; modificarea nu a fost făcută. "
                                    "Încercați din nou. (database is locked)");
    m.benef_den = "changed";
    // An update of a row that is already saved is refused too.
    EXPECT_FALSE(m.save());
  }
  // The global must point back at the fixture's connection before second is destroyed at the end
  // of the test.
  g_database = &f.db();
  // One row with the original client name shows that neither locked save wrote anything.
  EXPECT_EQ(f.shell("SELECT COUNT(*), benef_den FROM facturi"), "1|Client SRL");
}

namespace {

// Saves an invoice on a fresh connection to the file and returns the error text, or
// "saved" when the save succeeded.
std::string saveOn(const std::string& path) {
  // This connection is opened after the caller changed the file mode, unlike the fixture's, which
  // was opened before.
  ORVSQLDatabase db(ORVSQLDatabase::SQLite);
  db.open(path.c_str());
  // The caller's global is saved and put back, so saveOn leaves it unchanged.
  ORVSQLDatabase *previous = g_database;
  g_database = &db;
  ORVModelFacturaBase m = sampleInvoice("RO", 1);
  // " (id set)" is appended when a failed save still gave the model an id, so that case fails the
  // comparison.
  std::string result = m.save() ? "saved" : str(m.errorText) + (m.id == 0 ? "" : " (id set)");
  g_database = previous;
  return result;
}

} // namespace

TEST_F(ORVModelFactura, ASaveToAReadOnlyFileFailsAndChangesNothing) {
  // Makes the file readable only, for every user.
  ASSERT_EQ(chmod(f.path().c_str(), 0444), 0);
  const std::string expected = "Baza de date poate fi doar citită; modificarea nu a fost făcută. "
                               "(attempt to write a readonly database)";
  if(geteuid() != 0) {
    EXPECT_EQ(saveOn(f.path()), expected);
  }
  else {
    // File modes do not bind root: the save runs in a child that has become nobody.
    ASSERT_EQ(chmod(f.dir().path().c_str(), 0755), 0);
    // The pipe carries the child's result text to the parent, which makes the comparison.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if(pid == 0) {
      close(fds[0]);
      // The group is changed before the user, because after giving up root the process could no
      // longer change its group. If either call fails, the text "setuid failed" fails the
      // comparison.
      std::string result = (setgid(65534) == 0 && setuid(65534) == 0) ? saveOn(f.path()) : "setuid failed";
      ssize_t written = write(fds[1], result.data(), result.size());
      // _exit skips the destructors and exit handlers of the process state the child copied.
      _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    // The parent closes its write end so that read sees end of file once the child exits.
    close(fds[1]);
    std::string result;
    char buffer[256];
    ssize_t n;
    while((n = read(fds[0], buffer, sizeof buffer)) > 0)
      result.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(result, expected);
  }
  // No row was added on either path.
  EXPECT_EQ(f.shell("SELECT COUNT(*) FROM facturi"), "0");
}
