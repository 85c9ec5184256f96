// Receipt model: numbering from param_chitante, the explanation of a receipt for an
// invoice with the invoice number padded as configured, and the table-qualified filter.
#include "models/ORVModelChitanta.h"

#include "db/ORVSQLBind.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelParam.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

TEST(ORVModelChitanta, ExplainsAReceiptForAnInvoice) {
  orvtest::ModelDatabase db;
  ORVModelParamFactura::createTable();
  ORVModelFactura f;
  f.serie = "A";
  f.nr = 7;
  f.data = "2024-03-05";
  f.benef_den = "Client";
  struct Row {
    const char *zSetup; // the param_facturi row, or none
    const char *zExpl;
  };
  // The rows run in order on one database, each step changing the param_facturi row left by the
  // previous one.
  const Row rows[] = {
      {"INSERT INTO param_facturi (id, serie, nr, zero_prefix) VALUES (1, 'A', 8, 4)",
       "c/v factură seria A nr. 0007 din 05-03-2024"},
      {"UPDATE param_facturi SET zero_prefix = 1", "c/v factură seria A nr. 7 din 05-03-2024"},
      {"UPDATE param_facturi SET zero_prefix = 10", "c/v factură seria A nr. 7 din 05-03-2024"},
      {"UPDATE param_facturi SET zero_prefix = 9", "c/v factură seria A nr. 000000007 din 05-03-2024"},
      {"DELETE FROM param_facturi", "c/v factură seria A nr. 7 din 05-03-2024"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zSetup);
    db.db().exec(r.zSetup);
    ORVModelChitanta c;
    // setFactura returns the receipt itself, which lets expl1 be read in the same expression. It
    // also copies the client name.
    EXPECT_EQ(c.setFactura(f).expl1.toStdString(), r.zExpl);
    EXPECT_EQ(c.benef_den.toStdString(), "Client");
  }
}

TEST(ORVModelChitanta, NumbersANewReceiptAndFiltersWithTableNames) {
  orvtest::ModelDatabase db;
  ORVModelChitantaBase::createTable();
  ORVModelParamChitanta::createTable();
  // The stored number 100 goes to the new receipt. Saving then raises the parameter to 101.
  db.db().exec("INSERT INTO param_chitante (id, serie, nr) VALUES (1, 'CH', 100)");
  ORVModelChitanta c;
  c.benef_den = "Ionescu Ion";
  c.data = "2024-05-01";
  ASSERT_TRUE(c.save()) << c.errorText.text();
  // The searchable name is the client name in lower case.
  EXPECT_EQ(db.shell("SELECT serie, nr, benef_den_searchable FROM chitante"), "CH|100|ionescu ion");
  EXPECT_EQ(db.shell("SELECT nr FROM param_chitante"), "101");

  ORVSQLBinds binds;
  // Every column is qualified with chitante., so the clause still works in a statement that joins
  // other tables. The series is compared through UPPER(), and the name pattern goes to LIKE.
  ORVString where = ORVModelChitanta::buildFilter(binds, "2024-05-01", "2024-05-31", "ch", "100", "iones*", false);
  EXPECT_EQ(where.toStdString(), " WHERE (chitante.data BETWEEN ? AND ? OR chitante.data='') AND "
                                 "UPPER(chitante.serie)=? AND chitante.nr=? AND chitante.anulat=0 AND "
                                 "chitante.benef_den_searchable LIKE ?");
  ORVSQLRecordset rs(db.db());
  // Running the built clause with its binds on real data must find the saved receipt, so the bound
  // series, number and pattern really match it.
  rs.exec(ORVString("SELECT chitante.nr FROM chitante") + where, binds);
  ASSERT_TRUE(rs.next());
  EXPECT_STREQ(rs.get(0), "100");
}
