// The invoice parameter row: a 64-bit next number, rates sent with four decimals, and a
// series that must stay unique within the table.
#include "models/ORVModelParamFacturaBase.h"

#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string str(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

} // namespace

TEST(ORVModelParamFactura, RowOneKeepsItsValuesAndItsSeriesIsUnique) {
  orvtest::ModelDatabase f;
  ASSERT_TRUE(ORVModelParamFacturaBase::createTable());
  ORVModelParamFacturaBase row;
  EXPECT_FALSE(row.load(1));
  EXPECT_EQ(str(row.errorText), "Nu există nicio înregistrare cu ID-ul \"1\" în tabela \"param_facturi\".");

  // The seed row of a new database.
  ORVModelParamFacturaBase seed;
  seed.cota_tva_1 = 19;
  seed.cota_tva_2 = 9;
  seed.track_plati = 1;
  seed.scadenta = 3;
  seed.termen = 15;
  seed.valuta = 1;
  seed.referinte = 1;
  ASSERT_TRUE(seed.save()) << str(seed.errorText);
  EXPECT_EQ(seed.id, 1);

  ASSERT_TRUE(row.load(1));
  EXPECT_EQ(row.cota_tva_1, 19);
  EXPECT_EQ(row.cota_tva_2, 9);
  EXPECT_EQ(row.termen, 15);
  EXPECT_EQ(row.scadenta, 3);
  EXPECT_EQ(row.tva_la_incasare, 0);
  EXPECT_EQ(row.benef_plucru, 0);
  row.serie = "F";
  row.nr = 2147483648;
  row.cota_tva_2 = 9.5;
  ASSERT_TRUE(row.save()) << str(row.errorText);
  ASSERT_TRUE(row.save()) << str(row.errorText); // again with its own series
  EXPECT_EQ(f.shell("SELECT serie, nr, typeof(nr), cota_tva_2 FROM param_facturi"), "F|2147483648|integer|9.5");

  ORVModelParamFacturaBase other;
  other.serie = "F";
  EXPECT_FALSE(other.save());
  EXPECT_EQ(str(other.errorText), "Există deja o înregistrare cu aceleaşi date unice; modificarea nu a fost făcută. "
                                  "(UNIQUE constraint failed: param_facturi.serie)");

  ORVModelParamFacturaBase back;
  ASSERT_TRUE(back.load(1));
  EXPECT_EQ(back.nr, 2147483648);
}
