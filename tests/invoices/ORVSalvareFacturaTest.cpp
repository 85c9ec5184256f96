// Invoice save on a real database file: numbering at save time, the receipt issued with
// the invoice, the reversal links, the cache write-backs undone alone, and failures (a
// duplicate number, another process's lock, a crash inside the transaction) that leave
// nothing behind. What was stored is read back through the sqlite3 shell.
#include "invoices/ORVSalvareFactura.h"

#include "core/ORVDateTime.h"
#include "masterdata/ORVModelCacheDelegati.h"
#include "models/ORVModelCacheBeneficiari.h"
#include "models/ORVModelFactura.h"
#include "tests/app/AppDatabase.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// SetUp sets the next invoice to A-7 with no zero prefix and the next receipt to C-3, so every
// count and number below starts from known counters.
class SalvareFactura : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.shell("UPDATE param_facturi SET serie='A', nr=7, zero_prefix=0 WHERE id=1;"
               "UPDATE param_chitante SET serie='C', nr=3 WHERE id=1");
  }

  // Fills the fields a save needs: RON at rate 1 and a total of 119, dated 2024-03-05.
  static void fill(ORVModelFactura& f) {
    f.data = "2024-03-05";
    f.moneda = "RON";
    f.moneda_multi = 1;
    f.curs_valutar = 1;
    f.benef_den = "Client SRL";
    f.benef_cui = "RO123";
    f.deleg_nume = "Ion Pop";
    f.tot = 119;
  }
  // Returns "invoices receipts nextInvoiceNr nextReceiptNr". After SetUp it reads "0 0 7 3".
  std::string counts() {
    return m_db.shell("SELECT (SELECT COUNT(*) FROM facturi) || ' ' || (SELECT COUNT(*) FROM chitante) || ' ' || "
                      "(SELECT nr FROM param_facturi WHERE id=1) || ' ' || (SELECT nr FROM param_chitante WHERE id=1)");
  }

  orvtest::AppDatabase m_db;
};

// The number 99 is replaced by the counter's 7 and written back to the model. Both counters
// advance (8 and 4). The receipt's number appears in the invoice's achitat_obs. The receipt's
// expl1 gives the invoice date as dd-mm-yyyy.
TEST_F(SalvareFactura, NewInvoiceWithReceiptTakesBothNumbersAndCachesBuyerAndDelegate) {
  ORVModelFactura f;
  fill(f);
  f.nr = 99; // what the form showed when it opened: the counter decides
  ORVModelCacheDelegati delegat;
  delegat.nume.current = "Ion Pop";
  ORVModelCacheBeneficiari benef;
  benef.den.current = "Client SRL";
  benef.cui.current = "RO123";
  ORVSalvareFactura op(f);
  op.emiteChitanta = true;
  op.dataChitantaFactura = true;
  op.delegat = &delegat;
  op.beneficiar = &benef;
  ASSERT_TRUE(op.run()) << op.errorText.text();
  EXPECT_TRUE(op.warnings.empty());
  EXPECT_EQ(m_db.shell("SELECT serie, nr, achitat_auto, achitat_val, achitat_data, achitat_obs, "
                       "id_chitanta = (SELECT id FROM chitante) FROM facturi"),
            "A|7|1|119|2024-03-05|Achitat cu chitanta C-3|1");
  EXPECT_EQ(m_db.shell("SELECT serie, nr, val, data, id_factura = (SELECT id FROM facturi), expl1 FROM chitante"),
            "C|3|119|2024-03-05|1|c/v factură seria A nr. 7 din 05-03-2024");
  EXPECT_EQ(counts(), "1 1 8 4");
  EXPECT_EQ(m_db.shell("SELECT nume FROM cache_delegati"), "Ion Pop");
  EXPECT_EQ(m_db.shell("SELECT den, cui FROM cache_beneficiari"), "Client SRL|RO123");
  EXPECT_EQ(f.nr, 7);
}

// Without dataChitantaFactura the receipt takes today's date from ORVDateTime::today().
TEST_F(SalvareFactura, ReceiptDateIsTodayUnlessTheOptionAsksForTheInvoiceDate) {
  ORVModelFactura f;
  fill(f);
  ORVSalvareFactura op(f);
  op.emiteChitanta = true;
  ASSERT_TRUE(op.run()) << op.errorText.text();
  EXPECT_EQ(m_db.shell("SELECT data FROM chitante"), std::string(ORVDateTime::today().text()));
  // A modification rewrites the same receipt, again dated today.
  ORVSalvareFactura again(f);
  // With the option set on the second save, the receipt becomes dated 2024-03-05. COUNT(*) staying
  // 1 shows it was rewritten, not added.
  again.dataChitantaFactura = true;
  ASSERT_TRUE(again.run()) << again.errorText.text();
  EXPECT_EQ(m_db.shell("SELECT COUNT(*), data FROM chitante"), "1|2024-03-05");
}

// A cancelled A-7 is already stored, so the counter's 7 clashes.
TEST_F(SalvareFactura, DuplicateNumberNamesTheClashingInvoiceAndRollsEverythingBack) {
  m_db.shell("INSERT INTO facturi (serie, nr, data, benef_den, benef_cui, anulat) "
             "VALUES ('A', 7, '2024-01-02', 'Alt Client', 'RO999', 1)");
  const std::string before = counts();
  ORVModelFactura f;
  fill(f);
  ORVSalvareFactura op(f);
  op.emiteChitanta = true;
  EXPECT_FALSE(op.run());
  EXPECT_EQ(std::string(op.errorTitle.text()), "Eroare salvare");
  // The error describes the stored invoice: its date as dd-mm-yyyy and anulat=1 as "anulată".
  EXPECT_EQ(std::string(op.errorText.text()),
            "Factura cu seria şi numărul specificate există deja.\n\nSerie: A\nNr: 7\nData: 02-01-2024\n"
            "Beneficiar: Alt Client\nCUI: RO999\nStatus factură: anulată");
  EXPECT_EQ(counts(), before);
  // The model keeps ids 0, so a later run still saves it as new.
  EXPECT_EQ(f.id, 0);
  EXPECT_EQ(f.id_chitanta, 0);
  // Once the counter moves past the clash, the same model saves as a new invoice.
  m_db.shell("UPDATE param_facturi SET nr=8 WHERE id=1");
  ASSERT_TRUE(op.run()) << op.errorText.text();
  // The retry takes A-8 and the receipt C-3, giving two invoices, one receipt, and counters 9 and
  // 4.
  EXPECT_EQ(counts(), "2 1 9 4");
}

// While another process holds the lock, the save fails under the title "Eroare" and leaves the
// counters as they were.
TEST_F(SalvareFactura, AnotherProcessHoldingTheDatabaseFailsTheSaveAndNothingAppearsLater) {
  ORVModelFactura f;
  fill(f);
  {
    orvtest::ExclusiveLock lock(m_db.path(), 2.0);
    ORVSalvareFactura op(f);
    op.emiteChitanta = true;
    EXPECT_FALSE(op.run());
    EXPECT_EQ(std::string(op.errorTitle.text()), "Eroare");
    EXPECT_EQ(f.id, 0);
  }
  EXPECT_EQ(counts(), "0 0 7 3");
  ORVSalvareFactura op(f);
  ASSERT_TRUE(op.run()) << op.errorText.text();
  // Without a receipt only the invoice counter moves: "1 0 8 3".
  EXPECT_EQ(counts(), "1 0 8 3");
}

// Invoice 40 (A-6) is listed first by nr. Its id_fact_storno points at the new invoice. The new
// invoice's id_fact_stornata is 40.
TEST_F(SalvareFactura, ReversalLinksBothInvoices) {
  m_db.shell("INSERT INTO facturi (id, serie, nr, data, tot) VALUES (40, 'A', 6, '2024-03-05', 2.5)");
  ORVModelFactura f;
  fill(f);
  f.tot = -2.5;
  ORVSalvareFactura op(f);
  op.idStornata = 40;
  ASSERT_TRUE(op.run()) << op.errorText.text();
  EXPECT_EQ(m_db.shell("SELECT id, id_fact_storno, id_fact_stornata FROM facturi ORDER BY nr"),
            "40|" + std::to_string(f.id) + "|\n" + std::to_string(f.id) + "||40");
}

// The trigger aborts every insert into cache_beneficiari. The invoice and the delegate are still
// stored, and the buyer's failure comes back as the only warning.
TEST_F(SalvareFactura, FailedWriteBackIsReportedAndUndoneAloneWhileTheInvoiceCommits) {
  m_db.shell("CREATE TRIGGER no_buyers BEFORE INSERT ON cache_beneficiari BEGIN SELECT RAISE(ABORT, 'blocat'); END");
  ORVModelFactura f;
  fill(f);
  ORVModelCacheDelegati delegat;
  delegat.nume.current = "Ion Pop";
  ORVModelCacheBeneficiari benef;
  benef.den.current = "Client SRL";
  ORVSalvareFactura op(f);
  op.delegat = &delegat;
  op.beneficiar = &benef;
  ASSERT_TRUE(op.run()) << op.errorText.text();
  ASSERT_EQ(op.warnings.size(), 1u);
  EXPECT_TRUE(op.warnings[0].startsWith("Nu s-a putut salva beneficiarul in nomeclator:\n"));
  EXPECT_EQ(counts(), "1 0 8 3");
  EXPECT_EQ(m_db.shell("SELECT nume FROM cache_delegati"), "Ion Pop");
  EXPECT_EQ(m_db.shell("SELECT COUNT(*) FROM cache_beneficiari"), "0");
}

// The child stops inside the save's transaction at the beforeCommit hook and is killed there. The
// file must stay intact with no invoice, receipt or counter change.
TEST_F(SalvareFactura, KilledInsideTheTransactionLeavesNothing) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if(child == 0) {
    ORVModelFactura f;
    fill(f);
    ORVSalvareFactura op(f);
    op.emiteChitanta = true;
    op.beforeCommit = [&] {
      (void)!write(ready[1], "x", 1);
      for(;;)
        pause();
    };
    op.run();
    // Reached only if run() returns, which the endless pause prevents.
    _exit(1);
  }
  char c = 0;
  // Blocks until the child's hook writes its byte.
  ASSERT_EQ(read(ready[0], &c, 1), 1); // the receipt and the invoice are written, not committed
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(m_db.shell("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(counts(), "0 0 7 3");
}

// In this table only a receipt in EUR with the currency switch off is refused. RON, the switch on,
// or no receipt give an empty text.
TEST(SalvareFacturaValuta, ReceiptInForeignCurrencyNeedsTheSwitch) {
  struct Row {
    bool chitanta, valuta;
    const char *moneda;
    bool refused;
  };
  const Row rows[] = {
      {true, false, "EUR", true},
      {true, true, "EUR", false},
      {true, false, "RON", false},
      {false, false, "EUR", false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.chitanta << r.valuta << r.moneda);
    const ORVString text = ORVSalvareFactura::valutaRefusal(r.chitanta, r.valuta, r.moneda);
    EXPECT_EQ(text.length() > 0, r.refused);
    if(r.refused) EXPECT_TRUE(text.startsWith("Nu puteţi să emiteţi chitanţe în valută (EUR) deoarece"));
  }
}

} // namespace
