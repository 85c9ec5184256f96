// VAT regimes: the choices of the VAT field built from the invoice parameters and the
// document's lines, and the UBL tax category of every kind of value.
#include "models/ORVModelRegimTva.h"

#include "models/ORVModelParam.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Joins with commas between items and none at the end.
std::string joined(const std::vector<ORVString>& list) {
  std::string out;
  for(const ORVString& s : list)
    out += (out.empty() ? "" : ",") + s.toStdString();
  return out;
}

// The fixed codes, which every expected list ends with after the rates.
const char kCodes[] = "K,SFDD,SCDD,taxare inversă,neinclus,inclus,RM-AT,RM-BSH,RM-OA,RM-OCA";

} // namespace

TEST(ORVModelRegimTva, ListsTheParameterRatesTheLineRatesAndTheCodes) {
  orvtest::ModelDatabase db;
  ORVModelParamFactura::createTable();
  struct Row {
    const char *zRates; // cota_tva_1..4 of row 1, or null for no row
    std::vector<ORVString> lines;
    std::string expected;
  };
  // A rate repeated in the parameters appears once; a line rate not among them, such as 11%,
  // follows 0%; a line value that is already a code adds nothing; 5.5 prints as 5.5% and 0% is
  // added even when the parameters hold none; "24.00" without % is listed as 24% and also kept raw
  // after the codes; "19.00%" equals 19% and is dropped; with no parameter row only 0% and the
  // line rate come before the codes.
  const Row rows[] = {
      {"19, 9, 5, 0", {}, std::string("19%,9%,5%,0%,") + kCodes},
      {"19, 19, 9, 0", {}, std::string("19%,9%,0%,") + kCodes},
      {"19, 9, 5, 0", {"11%"}, std::string("19%,9%,5%,0%,11%,") + kCodes},
      {"19, 9, 5, 5.5", {"K"}, std::string("19%,9%,5%,5.5%,0%,") + kCodes},
      {"19, 9, 5, 0", {"24.00"}, std::string("19%,9%,5%,0%,24%,") + kCodes + ",24.00"},
      {"19, 9, 5, 0", {"SFDD", "19.00%", "7.25%"}, std::string("19%,9%,5%,0%,7.25%,") + kCodes},
      {nullptr, {"19%"}, std::string("0%,19%,") + kCodes},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    // Each row starts from an empty parameter table.
    db.db().exec("DELETE FROM param_facturi");
    // A null rate text means the case has no parameter row at all.
    if(r.zRates)
      db.db().exec(ORVString("INSERT INTO param_facturi (id, serie, nr, cota_tva_1, cota_tva_2, cota_tva_3, "
                             "cota_tva_4) VALUES (1, 'A', 1, ") +
                   r.zRates + ")");
    EXPECT_EQ(joined(ORVModelRegimTva::listCote(r.lines)), r.expected);
  }
}

TEST(ORVModelRegimTva, MapsEveryValueToItsUblCategory) {
  struct Row {
    const char *zValue, *zCategory, *zPercent, *zCode, *zReason;
  };
  const Row rows[] = {
      {"19%", "S", "19", "", ""},
      {"0%", "Z", "0", "", ""},
      {"0.00%", "Z", "0", "", ""},
      {"5.50%", "S", "5.5", "", ""},
      {"K", "K", "0", "VATEX-EU-IC",
       "Scutire de TVA pentru livrările intracomunitare de bunuri și servicii în cadrul SEE"},
      {"taxare inversă", "AE", "0", "VATEX-EU-AE", "Taxare inversa"},
      {"Taxare inversă", "Z", "0", "", ""}, // codes are compared byte for byte
      {"RM-AT", "E", "0", "VATEX-EU-309", "Regimul special al marjei pentru agentii de turism"},
      {"RM-BSH", "E", "0", "VATEX-EU-F", "Regimul special al marjei pentru bunuri second-hand"},
      {"RM-OA", "E", "0", "VATEX-EU-J", "Regimul special al marjei pentru obiecte de colecție și antichități"},
      {"RM-OCA", "Z", "0", "", ""},
      {"SFDD", "Z", "0", "", ""},
      {"SCDD", "Z", "0", "", ""},
      {"neinclus", "Z", "0", "", ""},
      {"inclus", "Z", "0", "", ""},
      {"24.00", "Z", "0", "", ""},
      {"", "O", "0", "VATEX-EU-O", "Neinregistrat in scopuri de TVA"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zValue);
    // The outputs start as "x", so each one is seen to be overwritten, including to an empty
    // string.
    ORVString category = "x", percent = "x", code = "x", reason = "x";
    ORVModelRegimTva::toUbl(r.zValue, category, percent, code, reason);
    EXPECT_EQ(category.toStdString(), r.zCategory);
    EXPECT_EQ(percent.toStdString(), r.zPercent);
    EXPECT_EQ(code.toStdString(), r.zCode);
    EXPECT_EQ(reason.toStdString(), r.zReason);
  }
}
