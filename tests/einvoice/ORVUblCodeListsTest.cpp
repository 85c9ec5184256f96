// The e-invoice code lists: counties against Debian's iso-codes, payment means against the
// UNCL 4461 list of the CIUS-RO rules, and the look-ups and splitting functions as tables.
#include "einvoice/ORVUblCodeLists.h"

#include "core/ORVTariIso.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

/// Lines "code<TAB>name" of an iso-codes list, read by Python's json module.
std::string isoCodes(const char *zList, const char *zKey, const char *zFilter) {
  const std::string script = std::string("import json, sys\n"
                                         "with open('/usr/share/iso-codes/json/iso_") +
                             zList + ".json', encoding='utf-8') as f:\n" + "    for e in sorted(json.load(f)['" +
                             zList + "'], key=lambda e: e['" + zKey + "']):\n" + "        if e['" + zKey +
                             "'].startswith('" + zFilter + "'):\n" + "            print(e['" + zKey +
                             "'] + '\\t' + e['name'])\n";
  const orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", "-c", script});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

} // namespace

// Every ISO 3166-2:RO subdivision of Debian's iso-codes has its name, byte for byte.
TEST(ORVUblCodeLists, CountyNamesEqualIsoCodes) {
  std::istringstream in(isoCodes("3166-2", "code", "RO-"));
  std::string line;
  int n = 0;
  while(std::getline(in, line)) {
    const std::string code = line.substr(0, line.find('\t')), name = line.substr(line.find('\t') + 1);
    SCOPED_TRACE(code);
    EXPECT_EQ(ubl::countyName(code), name);
    ++n;
  }
  EXPECT_EQ(n, 42);
}

// Every country of the table is an ISO 3166-1 alpha-2 code, each once.
TEST(ORVUblCodeLists, CountryCodesAreIsoCodes) {
  const std::string iso = "\n" + isoCodes("3166-1", "alpha_2", "");
  std::set<std::string> seen;
  for(const ORVTariIso::Tara& t : ORVTariIso::tari()) {
    SCOPED_TRACE(t.zCode);
    EXPECT_NE(iso.find(std::string("\n") + t.zCode + "\t"), std::string::npos);
    EXPECT_TRUE(seen.insert(t.zCode).second);
    EXPECT_EQ(ubl::countryName(t.zCode), t.zName);
  }
  EXPECT_EQ(seen.size(), 29u);
}

// The payment means that the authority accepts (BR-CL-16) are UNCL 4461 as the CIUS-RO rules
// list it: every code of ours is there, and of theirs only 69 has no entry.
TEST(ORVUblCodeLists, PaymentMeansAreTheCiusRoList) {
  const std::string file = orvtest::sharedDir() + "/validation/cius-ro-1.0.9/EN16931-CIUS_RO-UBL-validation.xslt";
  struct stat st {};
  if(stat(file.c_str(), &st) != 0) GTEST_SKIP() << "the CIUS-RO rules are not available: " << file;
  const std::string rules = orvtest::readFile(file);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(rules, m, std::regex("contains\\( ' (1 2 3 4 [0-9A-Z ]*) '")));
  std::set<std::string> theirs;
  std::istringstream in(m[1].str());
  for(std::string code; in >> code;)
    theirs.insert(code);
  std::set<std::string> ours;
  for(const ubl::PaymentMeansCode& c : ubl::paymentMeansCodes()) {
    SCOPED_TRACE(c.codeText);
    EXPECT_EQ(theirs.count(c.codeText), 1u);
    ours.insert(c.codeText);
  }
  std::set<std::string> missing;
  for(const std::string& code : theirs) {
    if(!ours.count(code)) missing.insert(code);
  }
  EXPECT_EQ(missing, std::set<std::string>{"69"});
  EXPECT_EQ(ubl::paymentMeansName("ro", "69"), "Cod necunoscut (69)");
}

TEST(ORVUblCodeLists, LookUpsMatchWholeTextsExactly) {
  struct Row {
    std::string (*xLookUp)(const std::string&);
    const char *code, *name;
  };
  const Row rows[] = {
      {ubl::countyName, "RO-B", "București"},
      {ubl::countyName, "RO-CJ", "Cluj"},
      {ubl::countyName, "RO-BN", "Bistrița-Năsăud"},
      {ubl::countyName, "RO-b", "RO-b"}, // case counts
      {ubl::countyName, "B", "B"},
      {ubl::countyName, "Alba", "Alba"}, // a name already written out passes through
      {ubl::countyName, "", ""},
      {ubl::countryName, "RO", "România"},
      {ubl::countryName, "MD", "Republica Moldova"},
      {ubl::countryName, "HR", "Croația"},
      {ubl::countryName, "GB", "Marea Britanie"},
      {ubl::countryName, "US", "US"},
      {ubl::countryName, "ro", "ro"},
      {ubl::unitName, "H87", "BUC"},
      {ubl::unitName, "EA", "BUC"},
      {ubl::unitName, "C62", "BUC"},
      {ubl::unitName, "XPA", "PAC"},
      {ubl::unitName, "KGM", "KG"},
      {ubl::unitName, "buc", "buc"},
      {ubl::unitName, "LTR", "LTR"},
      {ubl::unitName, "h87", "h87"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(r.xLookUp(r.code), r.name);
  }
  EXPECT_EQ(ubl::chargeDescription("TV", "Livrare"), "Taxă transport");
  EXPECT_EQ(ubl::chargeDescription("FC", "Livrare"), "Livrare");
  EXPECT_EQ(ubl::chargeDescription("tv", "Livrare"), "Livrare");
  EXPECT_EQ(ubl::chargeDescription("", ""), "");
}

TEST(ORVUblCodeLists, SplitsInvoiceNumbersAtTheFirstDigit) {
  struct Row {
    const char *text, *series, *number;
  };
  const Row rows[] = {
      {"FCT-0012", "FCT", "0012"},
      {"AB 12/3", "AB", "12/3"},
      {"2024", "", "2024"},
      {"SER.15", "SER", "15"},
      {"SER. 15", "SER.", "15"}, // one separator goes, before the trimming
      {" ABC--7", "ABC-", "7"},
      {"X/9", "X", "9"},
      {"  FCT  12  ", "FCT", "12"},
      {"-5", "", "5"},
      {"F\xC8\x98-3", "F\xC8\x98", "3"}, // a series with a non-ASCII letter
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    std::string series = "old", number = "old";
    ubl::splitInvoiceNumber(r.text, series, number);
    EXPECT_EQ(series, r.series);
    EXPECT_EQ(number, r.number);
  }
  // Without a digit, series and number keep what they held, trimmed.
  std::string series = " FX ", number = "\t42 ";
  ubl::splitInvoiceNumber("FARA-NUMAR", series, number);
  EXPECT_EQ(series, "FX");
  EXPECT_EQ(number, "42");
}

TEST(ORVUblCodeLists, SplitsTaxIdentifiersIntoPrefixAndNumber) {
  struct Row {
    const char *text, *prefix, *number;
  };
  const Row rows[] = {
      {"RO 123456", "RO", "123456"},
      {"RO123456", "RO", "123456"},
      {"123456", "", "123456"},
      {"RO", "RO", ""},
      {" RO ", " RO ", ""}, // without a digit the text stays as it stands
      {"", "", ""},
      {"DE 12 34 ", "DE", "12 34"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    std::string prefix = "old", number = "old";
    ubl::splitTaxId(r.text, prefix, number);
    EXPECT_EQ(prefix, r.prefix);
    EXPECT_EQ(number, r.number);
  }
}
