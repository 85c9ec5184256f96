// County codes: the table against Debian's iso-codes, typed names to codes, and the
// e-invoice form of a delivery location and back.

#include "core/ORVJudeteIso.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Debian's iso-codes lists the 41 counties and Bucharest under ISO 3166-2:RO.
TEST(ORVJudeteIso, MatchesIsoCodesOfDebian) {
  // Prints each RO- code and its name from Debian's iso-codes JSON, one tab-separated line per
  // entry, sorted by code.
  const char *zScript = R"PY(
import json
with open('/usr/share/iso-codes/json/iso_3166-2.json', encoding='utf-8') as f:
    for e in sorted(json.load(f)['3166-2'], key=lambda e: e['code']):
        if e['code'].startswith('RO-'):
            print(e['code'] + '\t' + e['name'])
)PY";
  const orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", "-c", zScript});
  ASSERT_EQ(r.status, 0) << r.err;

  // Bucharest is added by hand because judete() holds only counties. The map's byte order matches
  // Python's sort of these ASCII codes, so the two texts can be compared whole.
  std::map<std::string, std::string> ours = {{"RO-B", "București"}};
  for(const ORVJudeteIso::Judet& j : ORVJudeteIso::judete())
    ours.emplace(j.zCode, j.zName);
  // 41 counties plus RO-B. emplace skips a repeated code, so a duplicate in the table would show
  // as fewer than 42.
  EXPECT_EQ(ours.size(), 42u);
  std::string expected;
  for(const auto& [code, name] : ours)
    expected += code + "\t" + name + "\n";
  EXPECT_EQ(r.out, expected);
}

// Each row's stored key must equal searchKey of its name, and code and name must map to each other
// both ways.
TEST(ORVJudeteIso, KeysAreTheNamesNormalised) {
  for(const ORVJudeteIso::Judet& j : ORVJudeteIso::judete()) {
    SCOPED_TRACE(j.zName);
    EXPECT_STREQ(ORVJudeteIso::searchKey(j.zName).text(), j.zKey);
    EXPECT_STREQ(ORVJudeteIso::codeForName(j.zName).text(), j.zCode);
    EXPECT_STREQ(ORVJudeteIso::nameForCode(j.zCode).text(), j.zName);
  }
}

// Typed names match once case, surrounding blanks, hyphens against spaces, and comma, cedilla or
// missing diacritics are evened out; Bucharest and unknown names give "".
TEST(ORVJudeteIso, FindsCodesOfTypedNames) {
  struct Row {
    const char *zName, *zCode;
  };
  const Row aRow[] = {
      {"cluj", "RO-CJ"},              //
      {"  CLUJ \t", "RO-CJ"},         //
      {"Caras Severin", "RO-CS"},     //
      {"CARAS-SEVERIN", "RO-CS"},     //
      {"Caraș-Severin", "RO-CS"},     //
      {"Caraş-Severin", "RO-CS"},     // cedilla ş
      {"Constanţa", "RO-CT"},         // cedilla ţ
      {"BISTRIȚA - NĂSĂUD", "RO-BN"}, //
      {"satu\nmare", "RO-SM"},        //
      {"Dambovita", "RO-DB"},         //
      {"București", ""},              // Bucharest is not a county row
      {"Bucuresti", ""},              //
      {"Wien", ""},                   //
      {"", ""},                       //
  };
  for(const Row& r : aRow) {
    SCOPED_TRACE(r.zName);
    EXPECT_STREQ(ORVJudeteIso::codeForName(r.zName).text(), r.zCode);
  }
  // An unknown code comes back as it was given; the lookup is exact, so lower case does not match.
  EXPECT_STREQ(ORVJudeteIso::nameForCode("RO-XX").text(), "RO-XX");
  EXPECT_STREQ(ORVJudeteIso::nameForCode("ro-cj").text(), "ro-cj"); // byte for byte
}

// Only a country of exactly "RO" converts. The locality is trimmed with inner blank runs
// collapsed, and the county becomes its code. A sector 1–6 turns into locality SECTORn under RO-B.
// With sector 7, which does not exist, the county still becomes RO-B and the locality reads
// "Sector 7". An unknown county stays as typed.
TEST(ORVJudeteIso, ConvertsLocationsForTheEinvoice) {
  struct Row {
    const char *zLocality, *zCounty, *zCountry;
    const char *zLocalityOut, *zCountyOut;
  };
  const Row aRow[] = {
      {"Cluj-Napoca", "Cluj", "RO", "Cluj-Napoca", "RO-CJ"},       //
      {"  Cluj-Napoca \t ", "cluj", "RO", "Cluj-Napoca", "RO-CJ"}, // the locality is trimmed
      {"Sat  Nou", "Ilfov", "RO", "Sat Nou", "RO-IF"},             //
      {"București", "Sector 3", "RO", "SECTOR3", "RO-B"},          // BR-RO-200
      {"BUCUREȘTI", "sectorul 6", "RO", "SECTOR6", "RO-B"},        //
      {"Bucuresti ", "Sector 7", "RO", "Sector 7", "RO-B"},        // no such sector
      {"București", "București", "RO", "București", "RO-B"},       //
      {"Wien", "Wien", "AT", "Wien", "Wien"},                      //
      {"Cluj-Napoca", "Cluj", "ro", "Cluj-Napoca", "Cluj"},        // only exactly "RO"
      {"Oraș", "Necunoscut", "RO", "Oraș", "Necunoscut"},          //
  };
  for(const Row& r : aRow) {
    SCOPED_TRACE(std::string(r.zLocality) + " / " + r.zCounty + " / " + r.zCountry);
    ORVString locality = r.zLocality, county = r.zCounty;
    ORVJudeteIso::toEfactura(locality, county, r.zCountry);
    EXPECT_STREQ(locality.text(), r.zLocalityOut);
    EXPECT_STREQ(county.text(), r.zCountyOut);
  }
}

// With RO-B, the locality becomes București and the county takes the old locality, rewritten to
// "Sector n" only when it starts with upper-case SECTOR. Unknown codes and other countries are
// left as they are.
TEST(ORVJudeteIso, ConvertsLocationsFromTheEinvoice) {
  struct Row {
    const char *zLocality, *zCounty, *zCountry;
    const char *zLocalityOut, *zCountyOut;
  };
  const Row aRow[] = {
      {"Cluj-Napoca", "RO-CJ", "RO", "Cluj-Napoca", "Cluj"},  //
      {"SECTOR3", "RO-B", "RO", "București", "Sector 3"},     //
      {"SECTOR 3", "RO-B", "RO", "București", "Sector 3"},    // a space after SECTOR is not doubled
      {"București", "RO-B", "RO", "București", "București"},  //
      {"sector3", "RO-B", "RO", "București", "sector3"},      // "SECTOR" is case-sensitive
      {"Oraș", "RO-ZZ", "RO", "Oraș", "RO-ZZ"},               // unknown codes stay
      {"Wien", "W", "AT", "Wien", "W"},                       //
      {"Cluj-Napoca", "RO-CJ", "ro", "Cluj-Napoca", "RO-CJ"}, //
  };
  for(const Row& r : aRow) {
    SCOPED_TRACE(std::string(r.zLocality) + " / " + r.zCounty + " / " + r.zCountry);
    ORVString locality = r.zLocality, county = r.zCounty;
    ORVJudeteIso::fromEfactura(locality, county, r.zCountry);
    EXPECT_STREQ(locality.text(), r.zLocalityOut);
    EXPECT_STREQ(county.text(), r.zCountyOut);
  }
}

// Accepted: Sector or Sectorul in any case, any blanks, one digit from 1 to 6, and surrounding
// blanks. Anything else, such as 7, 14 or a trailing letter, gives 0.
TEST(ORVJudeteIso, TellsSectorsAndCodes) {
  struct Row {
    const char *zText;
    int sector;
  };
  const Row aRow[] = {
      {"Sector 4", 4},  {"Sectorul 4", 4}, {"SECTOR 4", 4}, {"sector4", 4},   {" Sectorul  6 ", 6},
      {"Sect. 2", 0},   {"Sector 7", 0},   {"Sector 0", 0}, {"Sector", 0},    {"Sector 14", 0},
      {"București", 0}, {"4", 0},          {"", 0},         {"Sector 4a", 0}, {"SECTORUL1", 1},
  };
  for(const Row& r : aRow) {
    SCOPED_TRACE(r.zText);
    EXPECT_EQ(ORVJudeteIso::sectorNumber(r.zText), r.sector);
  }
  // isCode compares exactly: RO-B and every table code pass, while lower case or a trailing blank
  // does not.
  EXPECT_TRUE(ORVJudeteIso::isCode("RO-B"));
  EXPECT_TRUE(ORVJudeteIso::isCode("RO-CJ"));
  for(const ORVJudeteIso::Judet& j : ORVJudeteIso::judete())
    EXPECT_TRUE(ORVJudeteIso::isCode(j.zCode)) << j.zCode;
  for(const char *z : {"ro-cj", "RO-", "RO-XX", "CJ", "Cluj", "RO-CJ "})
    EXPECT_FALSE(ORVJudeteIso::isCode(z)) << z;
}
