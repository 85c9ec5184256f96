// Named percentages on a real SQLite file: discounts and penalties found by their exact
// name with value and kind, hints keyed by the upper-cased name keeping the first in byte
// order, and failures answered with false and a text.
#include "models/ORVModelCacheProcente.h"

#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::string str(const ORVString& s) {
  return s.toStdString();
}

// A database with the table and a few rows written by the sqlite3 shell.
struct Percentages {
  orvtest::ModelDatabase f;
  Percentages() {
    ORVModelCacheProcente::createTable();
    f.shell("INSERT INTO cache_procente (den, val, tip) VALUES ('Fidelitate', 12.5, -1), ('Întârziere', 0.1, 1),"
            " ('Plată la termen', 2, 0), ('fidelitate', 3, -1), ('Ab\"c''d', 7.35, -1)");
  }
};

std::string joined(const std::map<ORVString, ORVString>& hints) {
  std::string s;
  for(const auto& [key, name] : hints)
    s += str(key) + "=" + str(name) + ";";
  return s;
}

} // namespace

TEST(ORVModelCacheProcente, NamedDiscountsAndPenaltiesAreFoundByExactName) {
  Percentages db;
  struct Row {
    const char *name;
    bool found;
    double val;
    int tip;
  };
  const Row rows[] = {
      {"Fidelitate", true, 12.5, -1},  // discount: negative kind
      {"fidelitate", true, 3, -1},     // another row: the match is exact, case included
      {"Întârziere", true, 0.1, 1},    // penalty
      {"Plată la termen", true, 2, 0}, // zero counts as a penalty
      {"Ab\"c'd", true, 7.35, -1},     // quotes are bound, not spliced
      {"FIDELITATE", false, 0, 0},     {"Fidelitate ", false, 0, 0}, {"' OR '1'='1", false, 0, 0},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ORVModelCacheProcente p;
    p.id = 5;
    p.den = "left over";
    p.val = 99;
    p.tip = 4;
    EXPECT_EQ(p.loadByName(r.name), r.found);
    EXPECT_DOUBLE_EQ(p.val, r.val);
    EXPECT_EQ(p.tip, r.tip);
    EXPECT_EQ(p.id, 0);
    EXPECT_EQ(str(p.den), "");
    if(!r.found) {
      EXPECT_EQ(str(p.errorText), std::string("Nu există nicio înregistrare cu denumirea \"") + r.name +
                                      "\" în tabela \"cache_procente\".");
    }
  }
}

TEST(ORVModelCacheProcente, TwoDecimalsSurviveASaveAndALoadByName) {
  Percentages db;
  ORVModelCacheProcente p;
  p.den = "Volum";
  p.val = 10.05;
  p.tip = -1;
  ASSERT_TRUE(p.save()) << str(p.errorText);
  EXPECT_EQ(db.f.shell("SELECT val FROM cache_procente WHERE den='Volum'"), "10.05");
  ORVModelCacheProcente back;
  ASSERT_TRUE(back.loadByName("Volum"));
  EXPECT_EQ(ORVString::number(static_cast<int64_t>(back.val * 100 + 0.5)), ORVString("1005"));
}

TEST(ORVModelCacheProcente, HintsKeepOneKeyPerUpperCasedNameAndWhatWasThere) {
  Percentages db;
  std::map<ORVString, ORVString> hints;
  hints[ORVString("ALTUL")] = ORVString("Altul");
  hints[ORVString("PLATĂ LA TERMEN")] = ORVString("kept from before");
  ORVModelCacheProcente p;
  ASSERT_TRUE(p.getHints(hints)) << str(p.errorText);
  const std::string expected = "AB\"C'D=Ab\"c'd;ALTUL=Altul;"
                               "FIDELITATE=Fidelitate;" // "F" sorts before "f": the first in byte order wins
                               "PLATĂ LA TERMEN=kept from before;ÎNTÂRZIERE=Întârziere;";
  EXPECT_EQ(joined(hints), expected);
  ASSERT_TRUE(p.getHints(hints)); // a second call adds nothing
  EXPECT_EQ(joined(hints), expected);
}

TEST(ORVModelCacheProcente, DatabaseFailuresAnswerFalseWithAText) {
  orvtest::ModelDatabase f; // no cache_procente table
  std::map<ORVString, ORVString> hints;
  ORVModelCacheProcente p;
  EXPECT_FALSE(p.getHints(hints));
  EXPECT_NE(str(p.errorText).find("cache_procente"), std::string::npos) << str(p.errorText);
  p.errorText.clear();
  EXPECT_FALSE(p.loadByName("Fidelitate"));
  EXPECT_NE(str(p.errorText).find("cache_procente"), std::string::npos) << str(p.errorText);
  g_database = nullptr;
  EXPECT_FALSE(p.loadByName("Fidelitate"));
  EXPECT_EQ(str(p.errorText), "Baza de date nu este deschisă.");
  g_database = &f.db();
}
