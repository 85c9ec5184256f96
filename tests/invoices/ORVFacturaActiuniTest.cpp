// Cancel, re-activate and delete move an invoice and its receipt together; deleting a
// reversal clears the link of the invoice it reversed; a failing statement changes nothing.
#include "invoices/ORVFacturaActiuni.h"

#include "core/ORVException_old.h"
#include "tests/app/AppDatabase.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from invoice 1, reversed by invoice 2, and invoice 2, which holds receipt 5, so
// each action has both a linked invoice and a receipt to reach.
class FacturaActiuni : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.shell(
        "INSERT INTO chitante (id, serie, nr, anulat) VALUES (5, 'C', 3, 0);"
        "INSERT INTO facturi (id, serie, nr, anulat, id_fact_storno) VALUES (1, 'A', 7, 0, 2);"
        "INSERT INTO facturi (id, serie, nr, anulat, id_fact_stornata, id_chitanta) VALUES (2, 'A', 8, 0, 1, 5)");
  }
  // The two queries' outputs come back on separate lines. Invoices are shown as
  // "id:anulat:id_fact_storno" (or "-" for no link), and receipts as "id:anulat" (or "-" when none
  // are left). The fixture's starting state is therefore "1:0:2 2:0:-\n5:0".
  std::string state() {
    return m_db.shell("SELECT group_concat(id || ':' || anulat || ':' || IFNULL(id_fact_storno, '-'), ' ') FROM "
                      "facturi; SELECT IFNULL(group_concat(id || ':' || anulat), '-') FROM chitante");
  }
  orvtest::AppDatabase m_db;
};

TEST_F(FacturaActiuni, CancelAndActivateMoveInvoiceAndReceiptTogether) {
  ORVFacturaActiuni::setAnulat(2, 5, true);
  // Only invoice 2 and receipt 5 change to 1. Invoice 1 keeps its link to 2.
  EXPECT_EQ(state(), "1:0:2 2:1:-\n5:1");
  ORVFacturaActiuni::setAnulat(2, 5, false);
  EXPECT_EQ(state(), "1:0:2 2:0:-\n5:0");
}

TEST_F(FacturaActiuni, DeletingAReversalClearsTheLinkAndTakesTheReceipt) {
  ORVFacturaActiuni::deleteFactura(2, 1, 5);
  // Invoice 2 and receipt 5 are gone, and invoice 1's link reads "-".
  EXPECT_EQ(state(), "1:0:-\n-");
}

TEST_F(FacturaActiuni, AFailingStatementChangesNothing) {
  // Every update or delete on chitante now aborts, so the receipt part of each call fails.
  m_db.shell("CREATE TRIGGER no_receipts BEFORE UPDATE ON chitante BEGIN SELECT RAISE(ABORT, 'blocat'); END;"
             "CREATE TRIGGER keep_receipts BEFORE DELETE ON chitante BEGIN SELECT RAISE(ABORT, 'blocat'); END");
  const std::string before = state();
  EXPECT_THROW(ORVFacturaActiuni::setAnulat(2, 5, true), ORVException_old);
  EXPECT_THROW(ORVFacturaActiuni::deleteFactura(2, 1, 5), ORVException_old);
  // An unchanged state means the invoice changes made in the same call were not kept either.
  EXPECT_EQ(state(), before);
}

} // namespace
