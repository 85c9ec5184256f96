// The line and totals arithmetic without a display: the worked examples and edge cases as
// tables, then random lists under every flag combination against a Python decimal model
// (tests/invoices/recalc_model.py, ROUND_HALF_UP, written apart from the C++ code).
#include "invoices/ORVCalculFactura.h"

#include "models/ORVApplicationSettings.h"
#include "models/ORVModelProdus.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Flags = ORVCalculFactura::Flags;
using Row = std::vector<ORVString>;

// A product line in its list form: name, quantity, unit price, value, VAT choice, VAT.
Row product(const char *qty, const char *price, const char *value, const char *rate, const char *vat) {
  // Column layout: three empty leading texts, then name (3), unit (4), quantity (5), unit price
  // (6), value (7), VAT choice (8), VAT (9) and column 10, which holds a product's price with VAT
  // and a percentage line's procent text.
  return {"", "", "", "Marfă", "buc", qty, price, value, rate, vat, ""};
}

// A percentage line as the percentage dialog adds it: nothing computed yet.
Row percent(const char *procent) {
  // Only the name and the procent text are filled in; recalculation writes the quantity, price,
  // value, VAT choice and VAT.
  return {"", "", "", "Discount", "", "", "", "", "", "", procent};
}

// Joining on tabs lets one EXPECT_EQ compare a whole row and print it readably when it fails.
std::string joined(const Row& row) {
  return ORVString::join(row, '\t').text();
}

Flags flagsOf(bool normQty, bool optQty, bool normPrice, bool optPrice) {
  Flags f;
  f.normQty = normQty;
  f.optQty = optQty;
  f.normPrice = normPrice;
  f.optPrice = optPrice;
  return f;
}

// Normalises both quantities and prices, and optimises neither.
const Flags kDefault = flagsOf(true, false, true, false);

} // namespace

// Other cases: a quantity of 0 or empty counts as 1, so 50 gives 9.50 VAT and 50.5 gives 9.595,
// rounded half up to 9.60. "K", reverse charge and a non-payer all give rate 0.00 and VAT 0.00.
// The non-payer's 119 stays whole even though VAT-included was asked.
TEST(ORVCalculFactura, ComputesTheDialogLine) {
  struct Case {
    const char *name;
    ORVCalculFactura::LineInput in;
    const char *rate, *unit, *value, *vat;
  };
  const Case cases[] = {
      // Worked example with VAT included: 300.00 gross, 252.10084034 net, 84.03361345 unit.
      {"vat included, 2 decimals", {"3", "100.00", "19%", true, true, 2}, "19.00", "84.03", "252.10", "47.90"},
      {"vat included, 4 decimals", {"3", "100.00", "19%", true, true, 4}, "19.00", "84.0336", "252.10", "47.90"},
      // Worked example without VAT: 1.8225 rounds to 1.82; 3 significant decimals give 4.
      {"vat excluded", {"2", "10.125", "9%", true, false, 2}, "9.00", "10.1250", "20.25", "1.82"},
      {"quantity 0 counts as 1", {"0", "50", "19%", true, false, 2}, "19.00", "50", "50.00", "9.50"},
      {"empty quantity counts as 1", {"", "50.5", "19%", true, false, 2}, "19.00", "50.50", "50.50", "9.60"},
      {"regime marker is rate 0", {"2", "10", "K", true, false, 2}, "0.00", "10", "20.00", "0.00"},
      {"reverse charge is rate 0", {"1", "10", "taxare inversă", true, false, 2}, "0.00", "10", "10.00", "0.00"},
      // A company that is not a VAT payer has no VAT choice and no VAT-included mode.
      {"not a vat payer", {"1", "119", "19%", false, true, 2}, "0.00", "119", "119.00", "0.00"},
      {"vat included, 8 decimals", {"3", "100", "19%", true, true, 8}, "19.00", "84.03361345", "252.10", "47.90"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ORVModelProdus line = ORVCalculFactura::computeLine(c.in);
    EXPECT_EQ(line.cota_tva, ORVString(c.rate));
    EXPECT_EQ(line.pret_fara_tva, ORVString(c.unit));
    EXPECT_EQ(line.val_fara_tva, ORVString(c.value));
    EXPECT_EQ(line.val_tva, ORVString(c.vat));
    // The quantity text comes back exactly as given, even "0" or empty, although the arithmetic
    // counted it as 1.
    EXPECT_EQ(line.qty, c.in.qty);
  }
}

// Each case runs recalculate on a copy of the rows and compares every row text and the three
// totals as totalText formats them. A zero total, such as the VAT of lines that carry none, shows
// as empty.
TEST(ORVCalculFactura, RecalculatesLinesAndTotals) {
  // For "percentage at the top and after another": a percentage with no product before it, or one
  // right after another percentage, gets 0.00 and no choice. The %-50 line covers the two
  // products, 20.00 → -10.00 and 0.90 → -0.45, and takes 9%, the only choice written.
  struct Case {
    const char *name;
    // For "half a cent rounds away from zero": each 0.005 value counts as 0.01, so the value total
    // is 0.02. The VAT of -0.005 counts as -0.01, and the amount due is 0.02 - 0.01 = 0.01, while
    // the row texts stay as written.
    Flags flags;
    // All quantities share the most decimals any quantity has: one for 1.5, so 2 becomes 2.0; two
    // for 1.25, so the percentage's -1 becomes -1.00. Prices share theirs too, with at least two,
    // so 2.125 makes 10 print as 10.000.
    std::vector<Row> in;
    // With optimised quantities, written trailing zeros do not count, so 1.50 gives one decimal
    // and prints as 1.5. Quantities and prices that are empty or not numbers become 0 and 0.00.
    // The value 12a and the VAT "2.28 lei" stay as written, but the totals count them as 12 and
    // 2.28.
    std::vector<Row> out;
    // Totals carry two decimals, thousands commas and the sign: 1234.5 shows as 1,234.50 and -50
    // as -50.00. For the fractional percentage, 12.5% of 99.99 is 12.49875 → 12.50 and of 5.00 is
    // 0.625 → 0.63, and the text after | is kept.
    const char *value, *vat, *due; // as the total fields show them
  };
  // For "no normalisation": quantity and price texts stay as written, yet the percentage's price
  // is 10% of 15.19 = 1.519 → 1.52 and its VAT is 10% of 2.89 = 0.289 → 0.29. The totals are then
  // 15.19 - 1.52 = 13.67, 2.89 - 0.29 = 2.60 and 16.27.
  const Flags noNorm = flagsOf(false, false, false, false);
  // For "optimised prices drop written zeros": 10.50000 counts two significant decimals and 3.125
  // counts three, so prices get three and 10.50000 prints as 10.500. The quantities 1 and 1.000
  // have none, so both print as 1.
  const Flags optimised = flagsOf(true, true, true, true);
  // Worked "discount over two rates": 10% of 100.00 + 50.00 is 15.00, written with quantity -1 and
  // value -15.00. Its VAT is 10% of 19.00 + 4.50 = 2.35, and the line takes the first row's 19%.
  // The totals are 135.00, 21.15 and 156.15.
  const std::vector<Case> cases = {
      {"empty list empties the totals", kDefault, {}, {}, "", "", ""},
      // Worked example: the percentage takes the first VAT choice and VAT in proportion.
      {"discount over two rates",
       kDefault,
       {product("1", "100", "100.00", "19%", "19.00"), product("1", "50", "50.00", "9%", "4.50"), percent("%-10")},
       {product("1", "100.00", "100.00", "19%", "19.00"),
        product("1", "50.00", "50.00", "9%", "4.50"),
        {"", "", "", "Discount", "", "-1", "15.00", "-15.00", "19%", "-2.35", "%-10"}},
       "135.00",
       "21.15",
       "156.15"},
      {"penalty of 5 percent",
       kDefault,
       {product("2", "100", "200.00", "19%", "38.00"), percent("%+5|Penalizare")},
       {product("2", "100.00", "200.00", "19%", "38.00"),
        {"", "", "", "Discount", "", "1", "10.00", "10.00", "19%", "1.90", "%+5|Penalizare"}},
       "210.00",
       "39.90",
       "249.90"},
      {"percentage at the top and after another",
       kDefault,
       {percent("%-10"), product("1", "10", "10.00", "", "0.00"), product("1", "10", "10.00", "9%", "0.90"),
        percent("%-50"), percent("%-5")},
       {{"", "", "", "Discount", "", "-1", "0.00", "0.00", "", "0.00", "%-10"},
        product("1", "10.00", "10.00", "", "0.00"),
        product("1", "10.00", "10.00", "9%", "0.90"),
        {"", "", "", "Discount", "", "-1", "10.00", "-10.00", "9%", "-0.45", "%-50"},
        {"", "", "", "Discount", "", "-1", "0.00", "0.00", "", "0.00", "%-5"}},
       "10.00",
       "0.45",
       "10.45"},
      {"quantities to one decimal",
       kDefault,
       {product("2", "1", "2.00", "", "0.00"), product("1.5", "1", "1.50", "", "0.00")},
       {product("2.0", "1.00", "2.00", "", "0.00"), product("1.5", "1.00", "1.50", "", "0.00")},
       "3.50",
       "",
       "3.50"},
      {"optimised quantities count significant decimals",
       flagsOf(true, true, true, false),
       {product("2", "1", "2.00", "", "0.00"), product("1.50", "1", "1.50", "", "0.00")},
       {product("2.0", "1.00", "2.00", "", "0.00"), product("1.5", "1.00", "1.50", "", "0.00")},
       "3.50",
       "",
       "3.50"},
      {"unit prices to three decimals",
       kDefault,
       {product("1", "10", "10.00", "", "0.00"), product("1", "2.125", "2.13", "", "0.00")},
       {product("1", "10.000", "10.00", "", "0.00"), product("1", "2.125", "2.13", "", "0.00")},
       "12.13",
       "",
       "12.13"},
      {"a single price keeps 2 decimals",
       kDefault,
       {product("1", "10", "10.00", "", "0.00")},
       {product("1", "10.00", "10.00", "", "0.00")},
       "10.00",
       "",
       "10.00"},
      {"optimised prices drop written zeros",
       optimised,
       {product("1", "10.50000", "10.50", "", "0.00"), product("1.000", "3.125", "3.13", "", "0.00")},
       {product("1", "10.500", "10.50", "", "0.00"), product("1", "3.125", "3.13", "", "0.00")},
       "13.63",
       "",
       "13.63"},
      {"half a cent rounds away from zero",
       kDefault,
       {product("1", "0.005", "0.005", "", "-0.005"), product("1", "0.005", "0.005", "", "0.00")},
       {product("1", "0.005", "0.005", "", "-0.005"), product("1", "0.005", "0.005", "", "0.00")},
       "0.02",
       "-0.01",
       "0.01"},
      {"totals with grouping and sign",
       kDefault,
       {product("1", "1234.5", "1234.5", "", "-50")},
       {product("1", "1234.50", "1234.5", "", "-50")},
       "1,234.50",
       "-50.00",
       "1,184.50"},
      {"empty price and quantity become zeros",
       kDefault,
       {product("", "", "", "", "")},
       {product("0", "0.00", "", "", "")},
       "",
       "",
       ""},
      // Without normalisation the texts stay; a percentage's price still gets 2 decimals.
      {"no normalisation",
       noNorm,
       {product("1.5", "10.125", "15.19", "19%", "2.89"), percent("%-10")},
       {product("1.5", "10.125", "15.19", "19%", "2.89"),
        {"", "", "", "Discount", "", "-1", "1.52", "-1.52", "19%", "-0.29", "%-10"}},
       "13.67",
       "2.60",
       "16.27"},
      {"percentage quantity with the common decimals",
       kDefault,
       {product("1.25", "10", "12.50", "19%", "2.38"), percent("%-10")},
       {product("1.25", "10.00", "12.50", "19%", "2.38"),
        {"", "", "", "Discount", "", "-1.00", "1.25", "-1.25", "19%", "-0.24", "%-10"}},
       "11.25",
       "2.14",
       "13.39"},
      {"text that is not a number reads as 0",
       kDefault,
       {product("abc", "x1", "12a", "19%", "2.28 lei")},
       {product("0", "0.00", "12a", "19%", "2.28 lei")},
       "12.00",
       "2.28",
       "14.28"},
      {"percentage name and a fractional percentage",
       kDefault,
       {product("1", "99.99", "99.99", "5%", "5.00"), percent("%-12.5|Reducere 12,5%")},
       {product("1", "99.99", "99.99", "5%", "5.00"),
        {"", "", "", "Discount", "", "-1", "12.50", "-12.50", "5%", "-0.63", "%-12.5|Reducere 12,5%"}},
       "87.49",
       "4.37",
       "91.86"},
  };
  // In the penalty case the plus sign gives quantity 1 and positive amounts: 5% of 200.00 = 10.00
  // and 5% of 38.00 = 1.90.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The copy is needed because recalculate rewrites the rows it is given.
    std::vector<Row> rows = c.in;
    const ORVCalculFactura::Totals t = ORVCalculFactura::recalculate(rows, c.flags);
    // No case adds or removes rows.
    ASSERT_EQ(rows.size(), c.out.size());
    for(size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(joined(rows[i]), joined(c.out[i])) << "row " << i;
    EXPECT_EQ(ORVCalculFactura::totalText(t.value), ORVString(c.value));
    EXPECT_EQ(ORVCalculFactura::totalText(t.vat), ORVString(c.vat));
    EXPECT_EQ(ORVCalculFactura::totalText(t.due), ORVString(c.due));
  }
}

// A ten-text row stays ten and an eleven-text row stays eleven. Texts past the eleventh are kept.
// A five-text row grows to seven, just enough to hold the quantity "0" and the price "0.00" it
// receives.
TEST(ORVCalculFactura, KeepsTheLengthOfShortAndLongRows) {
  struct Case {
    const char *name;
    Row in;
    const char *out;
  };
  const Case cases[] = {
      // A stored line of ten texts (no price with VAT) stays ten.
      {"ten texts",
       {"", "", "", "Marfă", "buc", "1", "10", "10.00", "19%", "1.90"},
       "\t\t\tMarfă\tbuc\t1\t10.00\t10.00\t19%\t1.90"},
      {"eleven texts", product("1", "10", "10.00", "19%", "1.90"), "\t\t\tMarfă\tbuc\t1\t10.00\t10.00\t19%\t1.90\t"},
      {"a short row grows to hold what it gets", {"", "", "", "Marfă", "buc"}, "\t\t\tMarfă\tbuc\t0\t0.00"},
      {"texts past the eleventh stay",
       {"", "", "", "Marfă", "buc", "1", "10", "10.00", "19%", "1.90", "", "extra"},
       "\t\t\tMarfă\tbuc\t1\t10.00\t10.00\t19%\t1.90\t\textra"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The braces make a list holding one row, c.in.
    std::vector<Row> rows{c.in};
    ORVCalculFactura::recalculate(rows, kDefault);
    EXPECT_EQ(joined(rows[0]), c.out);
  }
}

// The rows are rewritten in place: the texts must sit where ORVModelProdus puts them.
TEST(ORVCalculFactura, ReadsAndWritesTheTextsOfTheModelLine) {
  ORVModelProdus product;
  product.sku = "SKU1";
  product.cpv = "30192000-1";
  product.nc = "48201000";
  product.den = "Hârtie";
  product.um = "top";
  product.qty = "2";
  product.pret_fara_tva = "10";
  product.val_fara_tva = "20.00";
  product.cota_tva = "19%";
  product.val_tva = "3.80";
  product.pret_cu_tva = "11.90";
  ORVModelProdus discount;
  discount.den = "Reducere";
  discount.procent = "%-50";
  // The discount goes through toColumns as well, so its procent lands in the column recalculate
  // reads.
  std::vector<Row> rows{product.toColumns(), discount.toColumns()};
  ORVCalculFactura::recalculate(rows, kDefault);

  // Reading back through fromFields checks that the rewritten texts sit in the model's fields: the
  // quantity 2 keeps no decimals and the price 10 gets two.
  const ORVModelProdus p = ORVModelProdus::fromFields(rows[0], false);
  EXPECT_EQ(joined(p.toColumns()), "SKU1\t30192000-1\t48201000\tHârtie\ttop\t2\t10.00\t20.00\t19%\t3.80\t11.90");
  const ORVModelProdus d = ORVModelProdus::fromFields(rows[1], false);
  ASSERT_TRUE(d.isProcent());
  // 50% of 20.00 is 10.00 and 50% of 3.80 is 1.90. The minus sign makes quantity, value and VAT
  // negative, and the 19% comes from the product line.
  EXPECT_EQ(d.qty, ORVString("-1"));
  EXPECT_EQ(d.pret_fara_tva, ORVString("10.00"));
  EXPECT_EQ(d.val_fara_tva, ORVString("-10.00"));
  EXPECT_EQ(d.cota_tva, ORVString("19%"));
  EXPECT_EQ(d.val_tva, ORVString("-1.90"));
  EXPECT_EQ(d.procent, ORVString("%-50"));
}

// The editor repaints only the rows reported here, so a row whose texts changed must be.
TEST(ORVCalculFactura, ReportsTheRowsItChanged) {
  // Rows 0 and 1 are already in normal form (whole quantities, two-decimal prices), so the first
  // pass rewrites only the percentage line.
  std::vector<Row> rows{product("1", "10.00", "10.00", "19%", "1.90"), product("2", "5.00", "10.00", "19%", "1.90"),
                        percent("%-10")};
  std::vector<size_t> changed;
  ORVCalculFactura::recalculate(rows, kDefault, &changed);
  EXPECT_EQ(changed, (std::vector<size_t>{2})); // only the new percentage line
  changed.clear();
  ORVCalculFactura::recalculate(rows, kDefault, &changed);
  EXPECT_TRUE(changed.empty()); // a second pass changes nothing
  // Row 1 is edited here, not by recalculate. One decimal becomes the common count, so rows 0 and
  // 2 are rewritten; row 1's text already matches and it is not reported.
  rows[1][5] = "2.5";           // one more decimal for every quantity
  ORVCalculFactura::recalculate(rows, kDefault, &changed);
  EXPECT_EQ(changed, (std::vector<size_t>{0, 2}));
  EXPECT_EQ(rows[0][5], ORVString("1.0"));
  EXPECT_EQ(rows[2][5], ORVString("-1.0"));
}

// Flags::current reads the four application globals. Bit i of `bits` sets global i, and the saved
// values are put back so later tests see the settings unchanged.
TEST(ORVCalculFactura, TakesTheApplicationFlags) {
  bool *const aGlobals[] = {&g_normalizareZecimaleCantitate, &g_optimizareZecimaleCantitate, &g_normalizareZecimalePret,
                            &g_optimizareZecimalePret};
  bool saved[4];
  for(int i = 0; i < 4; ++i)
    saved[i] = *aGlobals[i];
  for(int bits = 0; bits < 16; ++bits) {
    SCOPED_TRACE(bits);
    for(int i = 0; i < 4; ++i)
      *aGlobals[i] = (bits >> i) & 1;
    const Flags f = Flags::current();
    EXPECT_EQ(f.normQty, bool(bits & 1));
    EXPECT_EQ(f.optQty, bool(bits & 2));
    EXPECT_EQ(f.normPrice, bool(bits & 4));
    EXPECT_EQ(f.optPrice, bool(bits & 8));
  }
  for(int i = 0; i < 4; ++i)
    *aGlobals[i] = saved[i];
}

namespace {

// Random number texts: up to `maxWhole`, up to `maxDecimals` decimals as written (trailing
// zeros included), negative now and then when asked.
class TextMaker {
public:
  // The fixed seed makes every run produce the same lists, so any mismatch with the model repeats.
  explicit TextMaker(unsigned seed) : m_rng(seed) {}

  // Uniform over 0..n-1, so n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

  // When negatives are allowed, one call in six is negative. The decimal digits are drawn one by
  // one, so with maxDecimals 3 a 4 may come out as "4", "4.1" or "4.100", and the model sees
  // written trailing zeros.
  std::string number(int maxWhole, int maxDecimals, bool negatives) {
    std::string s = (negatives && pick(6) == 0) ? "-" : "";
    s += std::to_string(std::uniform_int_distribution<int>(0, maxWhole)(m_rng));
    const int decimals = pick(maxDecimals + 1);
    if(decimals > 0) s += '.';
    for(int i = 0; i < decimals; ++i)
      s += char('0' + pick(10));
    return s;
  }

  Row productRow() {
    // Besides percentages, the choices include an empty one and text markers such as K, which the
    // dialog cases show give rate 0.
    const char *const aRates[] = {"19%", "9%", "5%", "0%", "K", "", "SFDD"};
    const char *const aOddQty[] = {"", "0", "1.50", "2.000", "abc"};
    // One quantity in five comes from the odd list: empty, zero, written zeros, or text that is
    // not a number.
    const std::string qty = pick(5) == 0 ? aOddQty[pick(5)] : number(50, 4, true);
    // One price in twelve is empty.
    const std::string price = pick(12) == 0 ? std::string() : number(5000, 6, false);
    // Stored amounts are mostly 2-decimal texts; older or odd ones may carry more.
    const std::string value = number(100000, pick(4) == 0 ? 5 : 2, true);
    const std::string vat = number(20000, pick(4) == 0 ? 5 : 2, true);
    // One row in five carries a price with VAT in column 10.
    Row row{"", "", "", "Produs", "buc", qty, price, value, aRates[pick(7)], vat, pick(5) == 0 ? "119.00" : ""};
    // One row in eight drops its last text, leaving ten, the stored-line length that the short-row
    // test covers.
    if(pick(8) == 0) row.pop_back(); // a stored line of ten texts
    return row;
  }

  // The sign is chosen evenly, the value is up to 60 with up to three decimals, and a name follows
  // | one time in three. The quantity and price may hold leftovers from an earlier pass.
  Row percentRow() {
    std::string procent = "%";
    procent += pick(2) ? "-" : "+";
    procent += number(60, 3, false);
    if(pick(3) == 0) procent += "|Reducere";
    // A previous computation left its texts in a modified percentage line.
    const std::string price = pick(2) ? number(1000, 3, false) : "";
    return {"", "", "", "Discount", "", pick(2) ? "-1" : "", price, "", "", "", procent};
  }

  std::vector<Row> list() {
    // Lists have 0 to 11 rows, so the empty list is among the cases; one row in four is a
    // percentage.
    std::vector<Row> rows(static_cast<size_t>(pick(12)));
    for(Row& row : rows)
      row = pick(4) == 0 ? percentRow() : productRow();
    return rows;
  }

private:
  std::mt19937 m_rng;
};

} // namespace

// `input` collects each case for the Python model, and `ours` collects this code's results in the
// lines the model is expected to print, so the two outputs can be compared line by line.
TEST(ORVCalculFactura, AgreesWithADecimalModelOnRandomLists) {
  TextMaker make(20240917);
  std::ostringstream input, ours;
  // 400 lists, each run under 17 flag sets, followed by 2000 dialog lines.
  for(int n = 0; n < 400; ++n) {
    const std::vector<Row> list = make.list();
    // The sixteen flag sets of the settings, then the proforma's rule.
    for(int bits = 0; bits < 17; ++bits) {
      // flagsOf takes bools, so each masked bit converts to true or false. For those cases
      // evenDecimals keeps Flags' default; only the proforma case may differ.
      const Flags flags = bits == 16 ? Flags::proforma() : flagsOf(bits & 1, bits & 2, bits & 4, bits & 8);
      input << "case\t" << flags.normQty << '\t' << flags.optQty << '\t' << flags.normPrice << '\t' << flags.optPrice
            << '\t' << flags.evenDecimals << '\n';
      for(const Row& row : list) {
        Row full = row;
        // `full` exists only for the model's input; the list row itself goes to recalculate at its
        // own length.
        full.resize(11); // the model reads eleven texts; a short row's missing ones are empty
        input << "row\t" << joined(full) << '\n';
      }
      input << "end\n";
      // Each flag set starts from the same untouched list, since recalculate rewrites in place.
      std::vector<Row> rows = list;
      const ORVCalculFactura::Totals t = ORVCalculFactura::recalculate(rows, flags);
      for(Row& row : rows) {
        // Padding after the run makes a ten-text row print as eleven, the width of the model's
        // rows.
        row.resize(11);
        ours << "row\t" << joined(row) << '\n';
      }
      ours << "totals\t" << ORVCalculFactura::totalText(t.value).text() << '\t'
           << ORVCalculFactura::totalText(t.vat).text() << '\t' << ORVCalculFactura::totalText(t.due).text() << '\n';
    }
  }
  // The line dialog's computation over the same kind of texts.
  const char *const aChoices[] = {"19%", "9%", "5%", "K", "taxare inversă", "21%"};
  for(int n = 0; n < 2000; ++n) {
    const std::string qty = make.pick(10) == 0 ? "0" : make.number(40, 3, false);
    const std::string price = make.number(9000, 6, false);
    const char *zChoice = aChoices[make.pick(6)];
    const bool payer = make.pick(5) != 0, included = make.pick(2) != 0;
    // Unit-price decimals range from 2 to 8. One company in five is not a VAT payer, and one
    // quantity in ten is "0".
    const int decimals = 2 + make.pick(7);
    input << "line\t" << qty << '\t' << price << '\t' << zChoice << '\t' << payer << '\t' << included << '\t'
          << decimals << '\n';
    // The braces fill LineInput in the same order as the dialog-line test: quantity, price, VAT
    // choice, payer, VAT-included, decimals.
    const ORVModelProdus line = ORVCalculFactura::computeLine(
        {ORVString(qty.c_str()), ORVString(price.c_str()), zChoice, payer, included, decimals});
    ours << "line\t" << line.cota_tva.text() << '\t' << line.pret_fara_tva.text() << '\t' << line.val_fara_tva.text()
         << '\t' << line.val_tva.text() << '\n';
  }

  // Runs the model with the collected text as its input. A nonzero status stops the test and
  // prints the script's error output.
  const orvtest::CommandResult py =
      orvtest::run({"/usr/bin/python3", orvtest::sourceDir() + "/tests/invoices/recalc_model.py"}, input.str());
  ASSERT_EQ(py.status, 0) << py.err;
  std::istringstream want(py.out), got(ours.str());
  std::string w, g;
  int lines = 0, mismatches = 0;
  // Our lines drive the loop, and a missing Python line reads as "(nothing)". Only the first 20
  // mismatches are reported, but all of them are counted.
  while(std::getline(got, g)) {
    ++lines;
    if(!std::getline(want, w)) w = "(nothing)";
    if(w != g && ++mismatches <= 20) ADD_FAILURE() << "line " << lines << ": ours\n" << g << "\nPython\n" << w;
  }
  EXPECT_EQ(mismatches, 0) << "of " << lines << " lines";
  EXPECT_FALSE(std::getline(want, w)) << "Python gave more lines than ours";
}
