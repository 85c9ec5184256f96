// Invoice model: numbering with the caller's keep switches, the per-rate totals, the
// links to source documents, the e-Factura fields with their own transactions, and the
// invoice list filter run against the table.
#include "models/ORVModelFactura.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelAviz.h"
#include "models/ORVModelParam.h"
#include "models/ORVModelProforma.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Creates the invoice table, the two source tables and the parameter table. Parameter row 1 starts
// with series A and next number 7.
class FacturaDatabase : public ::testing::Test {
protected:
  void SetUp() override {
    ORVModelFacturaBase::createTable();
    ORVModelParamFactura::createTable();
    ORVModelAvizBase::createTable();
    ORVModelProformaBase::createTable();
    m_db.db().exec("INSERT INTO param_facturi (id, serie, nr, zero_prefix) VALUES (1, 'A', 7, 4)");
  }
  // Reads the counter as "series number", for comparing it after each save.
  std::string counter() { return m_db.shell("SELECT serie || ' ' || nr FROM param_facturi WHERE id = 1"); }

  orvtest::ModelDatabase m_db;
};

} // namespace

TEST_F(FacturaDatabase, NumbersUnlessTheCallerKeepsSeriesOrNumber) {
  struct Row {
    bool keepSerie, keepNr;
    const char *zStored, *zCounter;
  };
  // The counter carries over between rows, because only invoices are deleted. Row 1 takes A 7 and
  // moves the counter to 8. Row 2 keeps its IMP series, takes 8 and moves it to 9. Rows 3 and 4
  // keep 500, so it stays at 9.
  const Row rows[] = {
      {false, false, "A|7", "A 8"},
      {true, false, "IMP|8", "A 9"}, // own series, the row's number, the counter advances
      {false, true, "A|500", "A 9"}, // own number: the counter stays
      {true, true, "IMP|500", "A 9"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zStored);
    m_db.db().exec("DELETE FROM facturi");
    ORVModelFactura f;
    f.serie = "IMP";
    f.nr = 500;
    f.keepSerie = r.keepSerie;
    f.keepNr = r.keepNr;
    ASSERT_TRUE(f.save()) << f.errorText.text();
    // isNew stays true after the inserting save; the second save updates the row and leaves the
    // counter alone.
    EXPECT_TRUE(f.isNew);
    EXPECT_EQ(m_db.shell("SELECT serie, nr FROM facturi"), r.zStored);
    EXPECT_EQ(counter(), r.zCounter);
    ASSERT_TRUE(f.save());
    EXPECT_FALSE(f.isNew);
    EXPECT_EQ(counter(), r.zCounter);
  }
}

// Buckets follow the rate field, not the VAT amount. Lines a and b give 100+50.5=150.5 at 19%,
// even though b's VAT reads 9.60. "9.00%" counts as 9, giving 4. The K regime and 24% land
// nowhere. Rate 3 stays 0 because the only 5% line follows the empty line.
TEST_F(FacturaDatabase, TotalsTheLineValuesPerVatRate) {
  ORVModelFactura f;
  f.cota_tva_1 = 19;
  f.cota_tva_2 = 9;
  f.cota_tva_3 = 5;
  f.produse = "a\t\t\tA\tbuc\t1\t100\t100.00\t19%\t19.00\t\n"
              "b\t\t\tB\tbuc\t1\t50.5\t50.50\t19%\t9.60\t\n"
              "c\t\t\tC\tbuc\t1\t20\t20.00\tSFDD\t0.00\t\n"
              "d\t\t\tD\tbuc\t1\t3\t3.00\tSCDD\t0.00\t\n"
              "e\t\t\tE\tbuc\t1\t4\t4.00\t9.00%\t0.36\t\n"
              "k\t\t\tK\tbuc\t1\t8\t8.00\tK\t0.00\t\n"   // a regime without a bucket
              "x\t\t\tX\tbuc\t1\t6\t6.00\t24%\t1.44\t\n" // a rate not among the four
              "\n"
              "z\t\t\tZ\tbuc\t1\t1000\t1000.00\t5%\t50.00\t"; // after the empty line: not counted
  ASSERT_TRUE(f.save()) << f.errorText.text();
  EXPECT_DOUBLE_EQ(f.optax_1, 150.5);
  EXPECT_DOUBLE_EQ(f.optax_2, 4);
  EXPECT_DOUBLE_EQ(f.optax_3, 0);
  EXPECT_DOUBLE_EQ(f.optax_4, 0);
  EXPECT_DOUBLE_EQ(f.sfdd, 20);
  EXPECT_DOUBLE_EQ(f.scdd, 3);
  // The stored row holds the same totals as the members, so save computes them before writing.
  EXPECT_EQ(m_db.shell("SELECT optax_1, optax_2, sfdd, scdd FROM facturi"), "150.5|4|20|3");
}

TEST_F(FacturaDatabase, LinksANewInvoiceToItsSourcesAndRunsTheCallerHook) {
  // The two source documents the invoice will link to, with ids 5 and 6.
  m_db.db().exec("INSERT INTO avize (id, serie, nr) VALUES (5, 'B', 1)");
  m_db.db().exec("INSERT INTO proforme (id, serie, nr) VALUES (6, 'P', 1)");
  ORVModelFactura f;
  f.idAviz = 5;
  f.idProforma = 6;
  int calls = 0;
  // The hook returns true only when it sees number 7, the counter's first number. A successful
  // save therefore also shows the hook received the numbered invoice.
  f.onSaved = [&](const ORVModelFactura& saved) {
    ++calls;
    return saved.nr == 7;
  };
  ASSERT_TRUE(f.save()) << f.errorText.text();
  EXPECT_EQ(calls, 1);
  // Both sources now carry the new invoice's id in id_factura.
  EXPECT_EQ(m_db.shell("SELECT id_factura FROM avize UNION ALL SELECT id_factura FROM proforme"),
            std::to_string(f.id) + "\n" + std::to_string(f.id));

  // The hook's refusal fails the save after the row was written.
  f.onSaved = [](const ORVModelFactura&) { return false; };
  EXPECT_FALSE(f.save());

  // A source that is gone fails the save: the caller's transaction decides what stays.
  ORVModelFactura orphan;
  orphan.idAviz = 99;
  EXPECT_FALSE(orphan.save());
  // The error text names the missing source id.
  EXPECT_NE(orphan.errorText.indexOf("99"), -1) << orphan.errorText.text();
}

TEST_F(FacturaDatabase, RecordsEFacturaUploadsAndStatusesInTheirOwnTransactions) {
  for(int i = 1; i <= 9; i++)
    m_db.db().execf("INSERT INTO facturi (id, serie, nr, status_efactura) VALUES (%d, 'A', %d, 5)", i, i);
  // The upload id is written, the status goes back to NULL, and a stamp 19 characters long is
  // stored.
  ORVModelFactura::setIdEFactura(1, 5000000001LL);
  EXPECT_EQ(m_db.shell("SELECT id_efactura, status_efactura IS NULL, length(data_ora_efactura) FROM facturi "
                       "WHERE id = 1"),
            "5000000001|1|19");
  // Rows 2 to 8 get ids 10, 12, 13, 14, 15, 20 and 3.
  const long long indexes[] = {10, 12, 13, 14, 15, 20, 3};
  for(int i = 2; i <= 8; i++)
    m_db.db().execf("UPDATE facturi SET id_efactura = %lld WHERE id = %d", indexes[i - 2], i);
  // Matching is by id_efactura, not by row id. 15→6, 12→3, 3→8, 13→4, 14→5 and 20→7 mark rows 3 to
  // 8. Row 2 (id 10) keeps status 5.
  ORVModelFactura::setStatusEFactura({15, 12, 3, 13, 14, 20}, -1);
  EXPECT_EQ(m_db.shell("SELECT group_concat(id) FROM facturi WHERE status_efactura = -1"), "3,4,5,6,7,8");

  // More indexes than one statement may bind: every chunk lands, in one transaction.
  m_db.db().exec("BEGIN");
  // Rows 100 to 699 carry upload ids 7100 to 7699.
  for(int i = 100; i < 700; i++)
    m_db.db().execf("INSERT INTO facturi (id, serie, nr, id_efactura) VALUES (%d, 'B', %d, %d)", i, i, 7000 + i);
  m_db.db().exec("COMMIT");
  std::vector<int64_t> many;
  // The list runs in descending order, so 7100 comes last.
  for(int i = 699; i >= 100; i--)
    many.push_back(7000 + i);
  ORVModelFactura::setStatusEFactura(many, 1);
  EXPECT_EQ(m_db.shell("SELECT count(*), min(id), max(id) FROM facturi WHERE status_efactura = 1"), "600|100|699");
  // A refusal in the last chunk undoes the chunks before it.
  m_db.db().exec("CREATE TRIGGER no_7100 BEFORE UPDATE OF status_efactura ON facturi WHEN OLD.id_efactura = 7100 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_THROW(ORVModelFactura::setStatusEFactura(many, -1), ORVException_old);
  // No row from 100 up is at -1, so the earlier chunks were undone.
  EXPECT_EQ(m_db.shell("SELECT count(*) FROM facturi WHERE status_efactura = -1 AND id >= 100"), "0");
  m_db.db().exec("DROP TRIGGER no_7100");

  // Nothing at all for an empty list: not even a transaction.
  m_db.db().exec("BEGIN");
  EXPECT_NO_THROW(ORVModelFactura::setStatusEFactura({}, 1));
  m_db.db().exec("COMMIT");

  // A failing update rolls its transaction back before the error reaches the caller.
  m_db.db().exec(
      "CREATE TRIGGER no_upload BEFORE UPDATE OF id_efactura ON facturi BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_THROW(ORVModelFactura::setIdEFactura(2, 77), ORVException_old);
  EXPECT_THROW(ORVModelFactura::setIdEFactura(404, 77), ORVException_old);
  m_db.db().exec(
      "CREATE TRIGGER no_status BEFORE UPDATE OF status_efactura ON facturi BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_THROW(ORVModelFactura::setStatusEFactura({10}, 1), ORVException_old);
  // BEGIN and COMMIT succeed only if none of the failed calls left a transaction open.
  EXPECT_NO_THROW({
    m_db.db().exec("BEGIN");
    m_db.db().exec("COMMIT");
  });
  // Row 2 still holds its earlier upload id.
  EXPECT_EQ(m_db.shell("SELECT id_efactura FROM facturi WHERE id = 2"), "10");
}

TEST_F(FacturaDatabase, FiltersTheInvoiceList) {
  // Row 4 is due in 2 days, inside this 5-day window; row 3 is due in 30 days, outside it. The
  // value is reset at the end of the test.
  g_scadenta = 5;
  m_db.db().exec(
      "INSERT INTO facturi (serie, nr, data, anulat, tot, achitat_val, scadenta, id_efactura, benef_den_searchable, "
      "benef_plucru) VALUES "
      "('A', 1, '2024-01-10', 0, 100, 100, '', 11, 'constr grup', 'Cluj'),"                     // paid
      "('A', 2, '2024-01-11', 0, 100, 40, '', NULL, 'constr', 'Iasi'),"                         // partly paid
      "('A', 3, '2024-01-12', 0, 100, 0, DATE('now', 'localtime', '+30 days'), 0, 'beta', '')," // not due
      "('A', 4, '2024-01-13', 0, 100, 0, DATE('now', 'localtime', '+2 days'), '', 'beta', 'CLUJ-Napoca')," // due soon
      "('A', 5, '2024-01-14', 0, 100, 0, DATE('now', 'localtime', '-1 days'), 12, 'beta', ''),"            // overdue
      "('A', 6, '2024-01-15', 1, 100, 0, '', NULL, 'beta', '')");                                          // cancelled
  struct Row {
    const char *zNetransmise_plucru;
    bool netransmise;
    int flags;
    bool anulat;
    const char *zNrs;
  };
  // By the data, flag 1 picks row 1, 2 picks row 2, 4 picks 3, 8 picks 4 and 16 picks 5. 31
  // selects the same as 0. netransmise picks rows whose upload id is NULL, empty or 0. "cluj"
  // matches Cluj and CLUJ-Napoca. The quoted text matches nothing.
  const Row rows[] = {
      {"", false, 0, false, "1,2,3,4,5"}, {"", false, 31, false, "1,2,3,4,5"},
      {"", false, 3, false, "1,2"},       {"", false, 1, false, "1"},
      {"", false, 2, false, "2"},         {"", false, 28, false, "3,4,5"},
      {"", false, 4, false, "3"},         {"", false, 8, false, "4"},
      {"", false, 16, false, "5"},        {"", false, 17, false, "1,5"},
      {"", true, 0, false, "2,3,4"},      {"", false, 16, true, "6"},
      {"cluj", false, 0, false, "1,4"},   {"x' OR 1=1 --", false, 0, false, ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.flags) + " " + r.zNetransmise_plucru);
    ORVSQLBinds binds;
    ORVString where = ORVModelFactura::buildFilter(binds, "", "", "", "", "", r.zNetransmise_plucru, r.anulat,
                                                   r.netransmise, r.flags);
    ORVSQLRecordset rs(m_db.db());
    // The subquery orders by nr, so group_concat lists the numbers in ascending order.
    rs.exec(ORVString("SELECT group_concat(nr) FROM (SELECT nr FROM facturi") + where + " ORDER BY nr)", binds);
    ASSERT_TRUE(rs.next());
    EXPECT_STREQ(rs.get(0), r.zNrs) << where.text();
  }
  ORVSQLBinds binds;
  // Flags 1 and 2 together collapse into one achitat_val condition.
  EXPECT_EQ(ORVModelFactura::buildFilter(binds, "", "", "", "", "", "", false, false, 3).toStdString(),
            " WHERE (1) AND anulat=0 AND ((achitat_val>0))");
  // Flags 4, 8 and 16 together collapse into one condition with no test on the due date.
  EXPECT_EQ(ORVModelFactura::buildFilter(binds, "", "", "", "", "", "", false, false, 28).toStdString(),
            " WHERE (1) AND anulat=0 AND ((0<tot AND achitat_val=0 AND id_fact_storno IS NULL AND id_fact_stornata "
            "IS NULL))");
  // The global is put back so other tests do not see the window.
  g_scadenta = 0;
}
