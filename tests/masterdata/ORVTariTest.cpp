/*
 * Tests the country-name table: looking up a code by name tolerates letter case and missing
 * diacritics but not a blank in place of a hyphen, looking up a name by code is exact, and every
 * name in the map comes back from its own code.
 */
#include "masterdata/ORVTari.h"

#include <gtest/gtest.h>

TEST(ORVTari, FindsCodesOfNamesTypedLoosely) {
  struct Row {
    const char *zName, *zCode;
  };
  const Row rows[] = {
      {"România", "RO"},
      {"Romania", "RO"},
      {"ROMANIA", "RO"},
      {"Cote d'Ivoire", "CI"}, // without its circumflex
      {"Åland Islands", "AX"},
      {"Guinea-Bissau", "GW"},
      {"Guinea Bissau", ""}, // blank instead of the hyphen
      {"korea, republic of", "KR"},
      {"Germany", "DE"},
      {"", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zName);
    // A name that matches nothing, the empty one included, yields an empty code rather than an
    // error.
    EXPECT_EQ(ORVTari::getCode(r.zName), ORVString(r.zCode));
  }
}

TEST(ORVTari, NamesCodesExactly) {
  EXPECT_EQ(ORVTari::getName("RO"), ORVString("România"));
  // Code lookup is case-sensitive, so the lower-case form of a known code finds no name.
  EXPECT_EQ(ORVTari::getName("ro"), ORVString(""));
  EXPECT_EQ(ORVTari::getName("DE"), ORVString("Germany"));
  EXPECT_EQ(ORVTari::getName(""), ORVString(""));
}

TEST(ORVTari, EveryRowRoundTripsThroughItsCode) {
  const auto m = ORVTari::getMap();
  ASSERT_EQ(m.size(), 249u);
  EXPECT_EQ(m.begin()->first, ORVString("Afghanistan"));
  EXPECT_EQ(m.rbegin()->first, ORVString("Åland Islands")); // non-ASCII names sort last
  for(const auto& [name, value] : m) {
    SCOPED_TRACE(name.text());
    const ORVString code = ORVTari::getCode(name);
    ASSERT_EQ(code.length(), 2);
    EXPECT_EQ(ORVTari::getName(code), name);
  }
}
