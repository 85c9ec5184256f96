// Partner-name hints on a real SQLite file: upper-case keys, the first stored spelling
// kept, every row taken (a row without a name as the empty text), and a database failure
// reported, not thrown.
#include "models/ORVModelCacheBeneficiari.h"

#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(ORVModelCacheBeneficiari, HintsMapUpperCaseNamesToStoredNames) {
  orvtest::ModelDatabase f;
  f.shell("CREATE TABLE cache_beneficiari (id INTEGER PRIMARY KEY, den TEXT);"
          "INSERT INTO cache_beneficiari (den) VALUES ('Ștefan Construct SRL'), ('Alfa SA'), (NULL), (''),"
          " ('ALFA SA'), ('beta srl');");
  std::map<ORVString, ORVString> hints;
  hints[ORVString("STALE")] = ORVString("left from before");
  ORVModelCacheBeneficiari partners;
  ASSERT_EQ(partners.getHints(hints), 0) << partners.errorText.toStdString();
  std::string seen;
  for(const auto& [key, name] : hints)
    seen += key.toStdString() + "=" + name.toStdString() + ";";
  EXPECT_EQ(seen, "=;ALFA SA=Alfa SA;BETA SRL=beta srl;ȘTEFAN CONSTRUCT SRL=Ștefan Construct SRL;");
}

TEST(ORVModelCacheBeneficiari, DatabaseFailureGivesOneAndAText) {
  orvtest::ModelDatabase f; // no cache_beneficiari table
  std::map<ORVString, ORVString> hints;
  hints[ORVString("STALE")] = ORVString("x");
  ORVModelCacheBeneficiari partners;
  EXPECT_EQ(partners.getHints(hints), 1);
  EXPECT_TRUE(hints.empty());
  EXPECT_NE(partners.errorText.toStdString().find("cache_beneficiari"), std::string::npos)
      << partners.errorText.toStdString();
}

TEST(ORVModelCacheBeneficiari, NoOpenDatabaseGivesOneAndARomanianText) {
  std::map<ORVString, ORVString> hints;
  ORVModelCacheBeneficiari partners;
  EXPECT_EQ(partners.getHints(hints), 1);
  EXPECT_EQ(partners.errorText, ORVString("Baza de date nu este deschisă."));
}
