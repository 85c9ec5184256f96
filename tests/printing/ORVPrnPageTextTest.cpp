// Shared text pieces of the printed pages: the number padded by the parameter row, the
// currency word and fiscal label, and RON conversions that stay finite for any stored rate.
#include "printing/ORVPrnPageText.h"

#include "models/ORVModelParam.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

TEST(ORVPrnPageText, PadsTheNumberAsTheParameterRowSays) {
  orvtest::ModelDatabase db;
  ORVModelParamFactura::createTable();
  struct Row {
    const char *zSetup;
    const char *zNumber; // of number 12
  };
  const Row rows[] = {
      {"INSERT INTO param_facturi (id, serie, nr, zero_prefix) VALUES (1, 'A', 1, 6)", "000012"},
      {"UPDATE param_facturi SET zero_prefix = 1", "12"},  // one digit is no padding
      {"UPDATE param_facturi SET zero_prefix = 10", "12"}, // beyond nine: plain
      {"UPDATE param_facturi SET zero_prefix = 2", "12"},
      {"UPDATE param_facturi SET zero_prefix = 9", "000000012"},
      {"UPDATE param_facturi SET zero_prefix = NULL", "12"},
      {"DELETE FROM param_facturi", "12"}, // no row counts as 0
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zSetup);
    db.db().exec(r.zSetup);
    EXPECT_EQ(ORVPrnPageText::numberText("param_facturi", 12).toStdString(), r.zNumber);
  }
  // A table an older database lacks prints the number plain.
  EXPECT_EQ(ORVPrnPageText::numberText("param_avize", 12).toStdString(), "12");
}

TEST(ORVPrnPageText, ConvertsToRonWithoutInfinity) {
  struct Row {
    double amount, rate;
    int multiplier;
    const char *zRon;
  };
  const Row rows[] = {
      {100, 4.975, 1, "497.50"},    {100, 4.9765, 1, "497.65"},
      {1000, 1.3012, 100, "13.01"}, // a rate given per 100 units
      {100, 4.975, 0, "497.50"},    // multiplier 0 counts as 1
      {100, 4.975, -5, "497.50"},   {100, 0, 1, "0.00"},
      {0.1, 3, 3, "0.10"}, // rate ÷ multiplier first: 1, not 0.30000000000000004 ÷ 3
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zRon);
    const ORVDecimal ron = ORVPrnPageText::ronAmount(r.amount, r.rate, r.multiplier);
    EXPECT_TRUE(ron.valid);
    EXPECT_EQ(ORVPrnPageText::amountText(ron).toStdString(), r.zRon);
  }
}

TEST(ORVPrnPageText, ConvertsToTheNoteCurrencyOnlyWithARate) {
  struct Row {
    double tot;
    int xrate, multiplier;
    bool valid;
    const char *zAmount;
  };
  const Row rows[] = {
      {497.5, 49750, 1, true, "100.00"},
      {497.5, 49750, 0, true, "100.00"},      // multiplier 0 counts as 1
      {130.12, 13012, 100, true, "10000.00"}, // 1.3012 RON per 100 units
      {497.5, 0, 1, false, ""},               // no rate: no amount, never "inf"
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.xrate);
    const ORVDecimal note = ORVPrnPageText::noteAmount(r.tot, r.xrate, r.multiplier);
    EXPECT_EQ(note.valid, r.valid);
    if(r.valid) {
      EXPECT_EQ(ORVPrnPageText::amountText(note).toStdString(), r.zAmount);
    }
  }
}

TEST(ORVPrnPageText, NamesCurrencyFiscalCodeAndDate) {
  EXPECT_EQ(ORVPrnPageText::currencyWord("RON", "LEI").toStdString(), "LEI");
  EXPECT_EQ(ORVPrnPageText::currencyWord("", "Lei").toStdString(), "Lei");
  EXPECT_EQ(ORVPrnPageText::currencyWord("EUR", "LEI").toStdString(), "EUR");
  EXPECT_EQ(ORVPrnPageText::fiscalLabel("1800101123456").toStdString(), "CNP");
  EXPECT_EQ(ORVPrnPageText::fiscalLabel("12345678").toStdString(), "CIF");
  EXPECT_EQ(ORVPrnPageText::dateText("2024-03-05").toStdString(), "05-03-2024");
  EXPECT_EQ(ORVPrnPageText::dateText("20240305").toStdString(), "05-03-2024");
  EXPECT_EQ(ORVPrnPageText::dateText("").toStdString(), "");
  EXPECT_EQ(ORVPrnPageText::rateText(49765).toStdString(), "4.9765");
  EXPECT_EQ(ORVPrnPageText::amountText(1234567.005).toStdString(), "1234567.01");
}
