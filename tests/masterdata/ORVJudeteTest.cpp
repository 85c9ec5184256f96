/*
 * Checks the county table: getCode matches names whatever their case, outer or repeated blanks,
 * cedilla or comma-below letters or missing diacritics, but not a hyphen written as a blank or an
 * extra word, and gives B for Bucureşti and any word starting with SECTOR. normalize returns the
 * cedilla display name, or empty for Bucharest and unknown names, and getMap lists counties and
 * sectors in key order.
 */
#include "masterdata/ORVJudete.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ORVJudete, GivesCodesForCountiesAndSectorsWrittenAnyWay) {
  struct Row {
    const char *zName, *zCode;
  };
  const Row rows[] = {
      {"Ilfov", "IF"},
      {"Bistriţa-Năsăud", "BN"},
      {"bistrița-năsăud", "BN"}, // comma-below letters, lower case
      {"  BISTRITA-NASAUD ", "BN"},
      {"Satu   Mare", "SM"},
      {"Bucureşti", "B"},
      {"Sector 3", "B"},
      {"sector   6", "B"},
      {"SECTORUL 9", "B"},     // any word that begins with SECTOR
      {"Bistrita Nasaud", ""}, // blank where the table has a hyphen
      {"Judetul Cluj", ""},    // a word before the name
      {"", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zName);
    EXPECT_EQ(ORVJudete::getCode(r.zName), ORVString(r.zCode));
  }
}

TEST(ORVJudete, NormalizesToCedillaDisplayNames) {
  EXPECT_EQ(ORVJudete::normalize("MARAMURES"), ORVString("Maramureş"));
  EXPECT_EQ(ORVJudete::normalize("Maramureș"), ORVString("Maramureş"));
  EXPECT_EQ(ORVJudete::normalize("maramureş"), ORVString("Maramureş"));
  EXPECT_EQ(ORVJudete::normalize("sector 2"), ORVString("Sector 2"));
  EXPECT_EQ(ORVJudete::normalize("Bucureşti"), ORVString(""));
  EXPECT_EQ(ORVJudete::normalize("Atlantida"), ORVString(""));
}

TEST(ORVJudete, MapHoldsCountiesAndSectorsInKeyOrder) {
  const auto m = ORVJudete::getMap();
  ASSERT_EQ(m.size(), 47u);
  std::vector<ORVString> names;
  for(const auto& [key, name] : m)
    names.push_back(name);
  auto pos = [&](const char *z) { return std::find(names.begin(), names.end(), ORVString(z)) - names.begin(); };
  // The order treats letters with diacritics as their plain forms: in raw UTF-8 byte order Braşov
  // would precede Brăila and Vaslui would precede Vâlcea.
  EXPECT_LT(pos("Brăila"), pos("Braşov"));
  EXPECT_LT(pos("Călăraşi"), pos("Caraş-Severin"));
  EXPECT_LT(pos("Sălaj"), pos("Satu Mare"));
  EXPECT_LT(pos("Satu Mare"), pos("Sector 1"));
  EXPECT_LT(pos("Sector 6"), pos("Sibiu"));
  EXPECT_LT(pos("Vâlcea"), pos("Vaslui"));
  for(const auto& [key, name] : m) {
    SCOPED_TRACE(key.text());
    EXPECT_EQ(ORVJudete::normalize(name), name);
    EXPECT_EQ(ORVJudete::getCode(name).length(), name.startsWith("Sector") ? 1 : 2);
  }
}
