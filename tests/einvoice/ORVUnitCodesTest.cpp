/*
 * Checks ubl::isUnitCode two ways: against a table of codes in mixed letter case, including
 * rejected entries with inner or trailing blanks, empty text and unknown codes, and against the
 * code list read from the authority's CIUS-RO validation stylesheet, comparing the count and
 * accepting each listed code in upper and lower case.
 */
#include "einvoice/ORVUnitCodes.h"

#include "core/ORVString.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

TEST(ORVUnitCodes, AcceptsCodesInAnyLetterCase) {
  struct Row {
    const char *zText;
    bool ok;
  };
  const Row rows[] = {
      {"C62", true}, {"c62", true}, {"H87", true},   {"KGM", true}, {"kgm", true},  {"mc", true},    {"XPP", true},
      {"XZZ", true}, {"10", true},  {"C 62", false}, {"", false},   {"buc", false}, {"C62 ", false}, {"XXX", false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zText);
    EXPECT_EQ(ubl::isUnitCode(r.zText), r.ok);
  }
}

// The list must be the one the authority checks against (BR-CL-23): read the code list out
// of the CIUS-RO rules and compare both ways.
TEST(ORVUnitCodes, MatchesTheAuthorityCodeList) {
  const std::string rules = orvtest::sharedDir() + "/validation/cius-ro-1.0.9/EN16931-CIUS_RO-UBL-validation.xslt";
  std::ifstream in(rules);
  if(!in) GTEST_SKIP() << "the authority's CIUS-RO rules are not available (" << rules << "): shared folder absent";
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string xslt = ss.str();
  // The search string finds the quote that opens the list. e is the next quote after it, and
  // substr(b + 1, e - b - 1) keeps only the blank-separated codes between the two quotes.
  const size_t b = xslt.find("' 10 11 13 ");
  ASSERT_NE(b, std::string::npos);
  const size_t e = xslt.find('\'', b + 1);
  std::istringstream codes(xslt.substr(b + 1, e - b - 1));
  // A std::set drops repeats, so the count compared below is of distinct codes.
  std::set<std::string> listed;
  for(std::string c; codes >> c;)
    listed.insert(c);
  EXPECT_EQ(static_cast<int>(listed.size()), ubl::unitCodeCount());
  for(const std::string& c : listed) {
    EXPECT_TRUE(ubl::isUnitCode(c)) << c;
    // Lower-casing each listed code checks that acceptance ignores case for the whole list, not
    // only for the few table rows.
    EXPECT_TRUE(ubl::isUnitCode(ORVString(c.c_str()).toLower().toStdString())) << c;
  }
}
