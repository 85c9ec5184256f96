// The payment-means code list shared by the stored code list and the e-invoice code lists.
#include "models/ORVInstrumentePlata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

// The table must hold 82 entries in a fixed order: codes 1 to 68, then 13 higher numeric codes,
// then ZZZ (68 + 13 + 1 = 82).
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
  // Each entry is compared by position with the expected list, so an entry out of order fails even
  // if the set of codes is right.
  for(size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].codeText);
    EXPECT_EQ(list[i].codeText, expected[i]);
    // The numeric code is the text read as an integer, except ZZZ, which must carry 999; for
    // example "42" gives 42.
    EXPECT_EQ(list[i].code, list[i].codeText == "ZZZ" ? 999 : std::stoi(list[i].codeText));
    EXPECT_FALSE(list[i].nameEn.empty());
    EXPECT_FALSE(list[i].nameRo.empty());
    // A set insert returns false for a text already seen, so a repeated code fails here.
    EXPECT_TRUE(seen.insert(list[i].codeText).second);
    // Romanian names use the comma-below letters, never the cedilla forms ş (C5 9F) and ţ (C5 A3).
    EXPECT_EQ(list[i].nameRo.find("\xC5\x9F"), std::string::npos);
    EXPECT_EQ(list[i].nameRo.find("\xC5\xA3"), std::string::npos);
  }
}

// Only the codes listed below are checked by name; entries not listed just need non-empty names,
// as the previous test requires.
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
    // The lookup matches the whole code text exactly, so each row's code must appear in the list.
    auto it = std::find_if(codes.begin(), codes.end(), [&](const auto& c) { return c.codeText == r.code; });
    ASSERT_NE(it, codes.end());
    EXPECT_EQ(it->nameEn, r.en);
    EXPECT_EQ(it->nameRo, r.ro);
  }
}

TEST(ORVInstrumentePlata, FiltersInListOrderEachCodeOnce) {
  struct Row {
    std::vector<std::string> request;
    std::vector<std::string> expected;
  };
  // The result follows list order, not request order, and each code appears at most once. A
  // request that is unknown, in a different case, padded with a space, zero-padded or empty gets
  // nothing.
  const Row rows[] = {
      {{"ZZZ", "1", "99"}, {"1", "ZZZ"}}, // list order, not the request's; unknown codes skipped
      {{"1", "10", "20", "42", "48", "60", "ZZZ"}, {"1", "10", "20", "42", "48", "60", "ZZZ"}}, // the editor's set
      {{"42", "42", "42"}, {"42"}},                                                             // each at most once
      {{"zzz", " 1", "01", ""}, {}}, // exact match by whole text
      {{}, {}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.request));
    std::vector<std::string> got;
    for(const auto& entry : ubl::filterPaymentMeans(r.request))
      got.push_back(entry.codeText);
    EXPECT_EQ(got, r.expected);
  }
  // For the editor's seven codes, index 3 is 42, index 5 is 60 and the last is ZZZ with code 999.
  const auto editor = ubl::filterPaymentMeans({"1", "10", "20", "42", "48", "60", "ZZZ"});
  ASSERT_EQ(editor.size(), 7u);
  EXPECT_EQ(editor.back().code, 999);
  // Codes 21 and 60 share this Romanian name, so a name alone does not identify a code.
  EXPECT_EQ(editor[5].nameRo, "Bilet la ordin");
  EXPECT_EQ(editor[3].nameEn, "Payment to bank account");
}

TEST(ORVInstrumentePlata, NamesACodeInRomanianOnlyForExactlyRo) {
  struct Row {
    const char *language, *code, *name;
  };
  // Only the exact language "ro" gives Romanian; any other value, "RO" included, gives English. An
  // unknown code is echoed inside the "unknown" message as given, even when it is empty.
  const Row rows[] = {
      {"ro", "31", "Transfer de debit"},       {"en", "31", "Debit transfer"},
      {"RO", "31", "Debit transfer"}, // the language is compared exactly
      {"ro", "69", "Cod necunoscut (69)"},     {"de", "", "Unknown code ()"},
      {"ro", "ZZZ", "Definit de comun acord"}, {"ro", "zzz", "Cod necunoscut (zzz)"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.language) + "/" + r.code);
    EXPECT_EQ(ubl::paymentMeansName(r.language, r.code), r.name);
  }
  // The integer overload follows the same rule: 999 names ZZZ, and an unlisted or negative number
  // appears in decimal in the message.
  EXPECT_EQ(ubl::paymentMeansName("ro", 999), "Definit de comun acord");
  EXPECT_EQ(ubl::paymentMeansName("en", 60), "Promissory note");
  EXPECT_EQ(ubl::paymentMeansName("ro", 69), "Cod necunoscut (69)");
  EXPECT_EQ(ubl::paymentMeansName("en", -3), "Unknown code (-3)");
}
