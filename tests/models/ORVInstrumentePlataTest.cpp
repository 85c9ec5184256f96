// The payment-means code list shared by the stored code list and the e-invoice code lists.
#include "models/ORVInstrumentePlata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

TEST(ORVInstrumentePlata, HoldsTheEightyTwoCodesInListOrder) {
  const auto& list = ubl::paymentMeansTable();
  ASSERT_EQ(list.size(), 82u);
  std::vector<std::string> expected;
  for(int i = 1; i <= 68; ++i)
    expected.push_back(std::to_string(i));
  for(int i : {70, 74, 75, 76, 77, 78, 91, 92, 93, 94, 95, 96, 97})
    expected.push_back(std::to_string(i));
  expected.push_back("ZZZ");
  std::set<std::string> seen;
  for(size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].codeText);
    EXPECT_EQ(list[i].codeText, expected[i]);
    EXPECT_EQ(list[i].code, list[i].codeText == "ZZZ" ? 999 : std::stoi(list[i].codeText));
    EXPECT_FALSE(list[i].nameEn.empty());
    EXPECT_FALSE(list[i].nameRo.empty());
    EXPECT_TRUE(seen.insert(list[i].codeText).second);
    // Romanian names use the comma-below letters, never the cedilla forms ş (C5 9F) and ţ (C5 A3).
    EXPECT_EQ(list[i].nameRo.find("\xC5\x9F"), std::string::npos);
    EXPECT_EQ(list[i].nameRo.find("\xC5\xA3"), std::string::npos);
  }
}

TEST(ORVInstrumentePlata, NamesTheCodesThatTheProgramOffers) {
  struct Row {
    const char *code, *en, *ro;
  };
  const Row rows[] = {
      {"1", "Instrument not defined", "Instrument nedefinit"},
      {"10", "In cash", "În numerar"},
      {"20", "Cheque", "Cec"},
      {"21", "Banker's draft", "Bilet la ordin"},
      {"30", "Credit transfer", "Transfer de credit"},
      {"31", "Debit transfer", "Transfer de debit"},
      {"42", "Payment to bank account", "Plata în cont bancar"},
      {"48", "Bank card", "Card bancar"},
      {"49", "Direct debit", "Debitare directă"},
      {"54", "Credit card", "Card de credit"},
      {"55", "Debit card", "Card de debit"},
      {"57", "Standing agreement", "Acord permanent"},
      {"58", "SEPA credit transfer", "Transfer de credit SEPA"},
      {"59", "SEPA direct debit", "Debitare directă SEPA"},
      {"60", "Promissory note", "Bilet la ordin"},
      {"68", "Online payment service", "Serviciul de plată online"},
      {"97", "Clearing between partners", "Compensarea între parteneri"},
      {"ZZZ", "Mutually defined", "Definit de comun acord"},
  };
  const auto codes = ubl::paymentMeansCodes();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.code);
    auto it = std::find_if(codes.begin(), codes.end(), [&](const auto& c) { return c.codeText == r.code; });
    ASSERT_NE(it, codes.end());
    EXPECT_EQ(it->nameEn, r.en);
    EXPECT_EQ(it->nameRo, r.ro);
  }
}
