// The service contract made from an invoice: its number and date read from the first
// line's product name, the payment term in words, the value and the parties.
#include "exports/ORVEmailDocumente.h"

#include <gtest/gtest.h>

TEST(ORVEmailDocumente, ContractTakesNumberDateAndTermFromTheInvoice) {
  struct Row {
    const char *zProduct; // fourth field of the first line
    int termen;
    double tot;
    const char *zNr, *zDate, *zTerm, *zValue;
  };
  const Row rows[] = {
      {"Abonament nr. 34 / 2024-01-15", 1, 119, "34", "2024-01-15", "o zi", "119 RON"},
      {"Suport nr.12/2023-12-01/anexa nr. 3", 0, 1190.5, "12", "2023-12-01", "0 zile", "1190.5 RON"},
      {"Abonament nr. 34", 30, 0.1, "34", "", "30 zile", "0.1 RON"}, // no "/": no date
      {"Abonament lunar", 2, 2500, "", "", "2 zile", "2500 RON"},    // no "nr.": neither
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zProduct);
    ORVModelFacturaBase::Row inv;
    inv.produse =
        ORVString("\t\t\t") + r.zProduct + "\tbuc\t1\t1\t1\t19%\t0\t0\n\t\t\tAlt produs nr. 99 / 2020-01-01\n";
    inv.termen = r.termen;
    inv.tot = r.tot;
    inv.moneda = "RON";
    inv.prest_sediu = "Str. Mare 1";
    inv.prest_localitate = "Cluj-Napoca";
    inv.benef_den = "Client SRL";
    inv.deleg_nume = "Ion Pop";
    ORVPrnContract c = ORVEmailDocumente::contractFor(inv, "$prest_den", ORVString(), "Maria Ionescu");
    EXPECT_EQ(c.nr.toStdString(), r.zNr);
    EXPECT_EQ(c.data_contract.toStdString(), r.zDate);
    EXPECT_EQ(c.termen_plata.toStdString(), r.zTerm);
    EXPECT_EQ(c.valoare_contract.toStdString(), r.zValue);
    EXPECT_EQ(c.prest_reprezentant.toStdString(), "Maria Ionescu");
    EXPECT_EQ(c.benef_reprezentant.toStdString(), "Ion Pop");
    EXPECT_EQ(c.benef_den.toStdString(), "Client SRL");
    EXPECT_NE(c.prest_sediu.toStdString().find("Cluj-Napoca"), std::string::npos);
    EXPECT_EQ(c.durata_contract.toStdString(), "1 an");
  }
}
