// The VAT-payer answer read into the company record, the request body built only from a code
// of digits and a date, and the county names, without a network.
#include "masterdata/ORVAnafTva.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// One complete answer; the fields of a row replace the marked parts.
std::string answer(const std::string& adresa, const std::string& judet, const std::string& localitate,
                   const std::string& inactiv = R"("statusInactivi": true, "dataInactivare": "2018-06-15",
                                                    "dataRadiere": "")") {
  return R"({"cod": 200, "message": "SUCCESS", "found": [{
    "date_generale": {"cui": 14399840, "denumire": "DANTE SA", "nrRegCom": "J40/372/2002", "adresa": ")" +
         adresa + R"("},
    "adresa_sediu_social": {"sdenumire_Localitate": ")" +
         localitate + R"(", "scod_JudetAuto": ")" + judet + R"(", "stara": "", "scod_Postal": "032516"},
    "inregistrare_scop_Tva": {"scpTVA": true, "perioade_TVA": [
      {"data_inceput_ScpTVA": "2002-01-01", "data_sfarsit_ScpTVA": "2010-01-01"},
      {"data_inceput_ScpTVA": "2012-05-01", "data_sfarsit_ScpTVA": ""}]},
    "stare_inactiv": {)" +
         inactiv + R"(}}], "notFound": []})";
}

std::string failureOf(const std::string& body) {
  try {
    ORVAnafTva::parseAnswer(body);
  }
  catch(const std::runtime_error& e) {
    return e.what();
  }
  return "(no failure)";
}

} // namespace

TEST(ORVAnafTva, ReadsTheCompanyRecord) {
  struct Row {
    const char *zAdresa, *zJudet, *zLocalitate;
    const char *zAddress, *zLocality, *zCounty;
  };
  const Row rows[] = {
      // County, locality, street and number: the text after the second comma, the third kept.
      {"JUD. CLUJ, MUN. CLUJ-NAPOCA, STR. X NR. 1, ET. 2", "CJ", "Mun. Cluj-Napoca", "STR. X NR. 1, ET. 2",
       "Mun. Cluj-Napoca", "Cluj"},
      {"A,,   B", "BV", "Braşov", "B", "Braşov", "Brașov"}, // leading blanks dropped, spaces only
      {"A, B", "IS", "Iaşi", "", "Iaşi", "Iași"},           // one comma: no address
      {"fara virgula", "XX", "Y", "", "Y", "XX"},           // an unknown code is its own county
      {"A, B, C", "cj", "Y", "C", "Y", "cj"},               // codes compare exactly
      // Bucharest: the sector's 9 bytes, trailing blank included, and the city's name.
      {"MUN. BUCUREŞTI, SECTOR 3, STR. Y", "B", "Sector 3 Mun. Bucureşti", "STR. Y", "Bucureşti", "Sector 3 "},
      {"A, B, C", "B", "Sect", "C", "Bucureşti", "Sect"}, // a short locality keeps its length
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zAdresa);
    const ORVAnafTva::Result c = ORVAnafTva::parseAnswer(answer(r.zAdresa, r.zJudet, r.zLocalitate));
    EXPECT_EQ(c.address, r.zAddress);
    EXPECT_EQ(c.locality, r.zLocality);
    EXPECT_EQ(c.county, r.zCounty);
    EXPECT_EQ(c.name, "DANTE SA");
    EXPECT_EQ(c.fiscalCode, "14399840");
    EXPECT_EQ(c.tradeRegisterNo, "J40/372/2002");
    EXPECT_EQ(c.postalCode, "032516");
    EXPECT_EQ(c.country, "");
    EXPECT_TRUE(c.vatPayer);
    EXPECT_EQ(c.vatSince, "2012-05-01"); // the open period
    EXPECT_TRUE(c.inactive);
    EXPECT_EQ(c.inactiveSince, "2018-06-15");
    EXPECT_EQ(c.deregisteredSince, "");
  }
  // A code sent as text keeps its quotes in the compact JSON form.
  std::string quoted = answer("A, B, C", "AB", "Alba Iulia");
  quoted.replace(quoted.find("14399840"), 8, "\"14399840\"");
  EXPECT_EQ(ORVAnafTva::parseAnswer(quoted).fiscalCode, "\"14399840\"");
}

TEST(ORVAnafTva, RefusesAnswersItCannotRead) {
  const std::string prefix = "Failed to parse json response: ";
  struct Row {
    std::string body, failure; // the exact text, or the prefix when it ends in ": "
  };
  const std::string good = answer("A, B, C", "AB", "Alba Iulia");
  const Row rows[] = {
      {R"({"cod": 200, "message": "SUCCESS", "found": [], "notFound": [13]})", prefix + "No data found"},
      {R"({"cod": 200, "message": "SUCCESS", "found": null})", prefix + "No data found"},
      {R"({"cod": 200, "message": "SUCCESS", "found": {}})", prefix + "No data found"},
      {R"({"cod": 404, "message": "Not Found"})", prefix + "Not Found, error code 404"},
      {R"({"cod": true, "message": "x"})", prefix + "x, error code 1"}, // a boolean counts as 0 or 1
      {R"({"cod": 1e300, "message": "x"})", prefix + "x, error code -1"},
      {answer("A, B, C", "AB", "Y", R"("statusInactivi": false, "dataInactivare": null, "dataRadiere": "")"), prefix},
      {R"({"cod": "200", "message": "x", "found": []})", prefix},    // wrong type
      {R"({"message": "x", "found": []})", prefix},                  // missing member
      {R"({"cod": 200, "message": "x", "found": [7]})", prefix},     // element 0 no object
      {R"({"cod": 200, "message": "x", "found": "abc"})", prefix},   // found of another type
      {R"([1, 2])", prefix},                                         // no object at all
      {good.substr(0, good.size() / 2), prefix},                     // truncated
      {std::string(100000, '[') + std::string(100000, ']'), prefix}, // deep nesting
      {"", prefix},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.body.substr(0, 120));
    const std::string failure = failureOf(r.body);
    if(r.failure == prefix)
      EXPECT_EQ(failure.rfind(prefix, 0), 0u) << failure;
    else
      EXPECT_EQ(failure, r.failure);
  }
}

TEST(ORVAnafTva, BuildsTheRequestOnlyFromDigitsAndADate) {
  EXPECT_EQ(ORVAnafTva::requestBody("14399840", "2024-05-02"), R"([ { "cui": "14399840", "data": "2024-05-02" } ])");
  struct Row {
    const char *zCif, *zDate;
  };
  const Row refused[] = {
      {"1", "2024-05-02"},      {"12345678901", "2024-05-02"}, {"RO1439984", "2024-05-02"},
      {"14\"39", "2024-05-02"}, {"1439 9840", "2024-05-02"},   {"", "2024-05-02"},
      {"14399840", "2024-5-2"}, {"14399840", "2024-05-02\""},  {"14399840", "02.05.2024"},
  };
  for(const Row& r : refused) {
    SCOPED_TRACE(std::string(r.zCif) + " " + r.zDate);
    EXPECT_THROW(ORVAnafTva::requestBody(r.zCif, r.zDate), std::runtime_error);
    EXPECT_THROW(ORVAnafTva::query(r.zCif, r.zDate), std::runtime_error);
  }
}

TEST(ORVAnafTva, NamesCountiesByTheirCodes) {
  struct Row {
    const char *zCode, *zName;
  };
  const Row rows[] = {
      {"AB", "Alba"},
      {"BN", "Bistrița-Năsăud"},
      {"CT", "Constanța"},
      {"DB", "Dâmbovița"},
      {"MS", "Mureș"},
      {"NT", "Neamț"},
      {"SM", "Satu Mare"},
      {"VN", "Vrancea"},
      {"CS", "Caraș-Severin"},
      {"B", "B"},
      {"ZZ", "ZZ"},
      {"", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCode);
    EXPECT_EQ(ORVAnafTva::countyName(r.zCode), r.zName);
  }
}
