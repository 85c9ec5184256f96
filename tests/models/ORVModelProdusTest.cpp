// Document line: reading and writing every stored layout without loss, and the line
// computations checked against Python's decimal module doing the same steps.
#include "models/ORVModelProdus.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string s(const ORVString& v) {
  return v.toStdString();
}

struct Computed {
  std::string pret, valFara, valTva, valCu;
};

// The same computation in Python's decimal: products and quotients quantized to eight
// decimals, everything rounded half away from zero (ROUND_HALF_UP on magnitudes).
const char kPython[] = R"PY(
import sys
from decimal import Decimal as D, ROUND_HALF_UP, getcontext
getcontext().prec = 50
E8 = D('1e-8')
def q8(x): return x.quantize(E8, rounding=ROUND_HALF_UP)
def num(t):
    out = ''
    for i, c in enumerate(t):
        if c.isdigit() or c == '.' or (i == 0 and c in '+-'): out += c
        else: break
    try: return q8(D(out)) if out not in ('', '+', '-', '.') else D(0)
    except Exception: return D(0)
def sig(x):
    t = format(q8(x), 'f').rstrip('0')
    return len(t.split('.')[1]) if '.' in t else 0
def fmt(x, n): return format(x.quantize(D(1).scaleb(-n), rounding=ROUND_HALF_UP), 'f')
def pdec(d): return d if d >= 5 else 4 if d >= 3 else 2 if d >= 1 else 0
for line in sys.stdin:
    mode, qty, price, rate, pd = line.rstrip('\n').split('|')
    q = num(qty); r = num(rate)
    if q == 0: q = D(1)
    if mode == 'net':
        p = num(price); v = q8(p * q); t = q8(v * q8(r / 100)); w = v + t
        print(fmt(p, pdec(sig(p))), fmt(v, 2), fmt(t, 2), fmt(w, 2), sep='|')
    else:
        c = num(price); w = q8(c * q); v = q8(w / (1 + q8(r / 100))); p = q8(v / q)
        n = int(pd); pr = fmt(p, n); wr = D(fmt(w, 2)); vr = D(fmt(v, 2))
        print(pr, fmt(vr, 2), fmt(wr - vr, 2), fmt(wr, 2), sep='|')
)PY";

} // namespace

TEST(ORVModelProdus, ReadsEveryLayoutAndWritesItBackWithoutLoss) {
  struct Row {
    const char *zLine;
    bool withNr;
    const char *zText; // what toText gives back (null: the line itself)
    bool procent;
  };
  const Row rows[] = {
      // eleven fields, price entered without VAT: the last field is empty
      {"A1\t\t\tMere\tkg\t2\t3.50\t7.00\t19%\t1.33\t", false, nullptr, false},
      // price entered with VAT
      {"A1\tcpv\tnc\tMere\tkg\t1\t100.0000\t100.00\t19%\t19.00\t119.00", false, nullptr, false},
      // a discount line
      {"\t\t\tDiscount\t\t1\t-10\t-10.00\t19%\t-1.90\t%-10", false, nullptr, true},
      // an old six-field line: the later fields are written empty
      {"A1\t\t\tMere\tkg\t2", false, "A1\t\t\tMere\tkg\t2\t\t\t\t\t", false},
      // a line without TAB is a code alone
      {"just-a-code", false, "just-a-code\t\t\t\t\t\t\t\t\t\t", false},
      // fields beyond eleven are dropped
      {"a\tb\tc\td\te\t1\t2\t2.00\t19%\t0.38\t\textra", false, "a\tb\tc\td\te\t1\t2\t2.00\t19%\t0.38\t", false},
      // a package row: the leading number is read but never written
      {"3\tA1\t\t\tMere\tkg\t2\t3.50\t7.00\t19%\t1.33\t", true, "A1\t\t\tMere\tkg\t2\t3.50\t7.00\t19%\t1.33\t", false},
      // a regime code in the VAT field
      {"X\t\t\tCarte\tbuc\t1\t10\t10.00\tSFDD\t0.00\t", false, nullptr, false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zLine);
    ORVModelProdus p = ORVModelProdus::fromText(ORVString(r.zLine), r.withNr);
    EXPECT_EQ(p.isProcent(), r.procent);
    EXPECT_EQ(s(p.toText()), r.zText ? r.zText : r.zLine);
    // What was written reads back to the same line.
    EXPECT_EQ(s(ORVModelProdus::fromText(p.toText(), false).toText()), s(p.toText()));
    EXPECT_EQ(p.toColumns().size(), 11u);
    EXPECT_EQ(p.toColumnsAviz().size(), 8u);
  }
}

TEST(ORVModelProdus, SharesTheLastFieldBetweenPercentageAndPriceWithVat) {
  ORVModelProdus pct = ORVModelProdus::fromText(ORVString("\t\t\tD\t\t1\t0\t0\t19%\t0\t%-10"), false);
  EXPECT_EQ(s(pct.procent), "%-10");
  EXPECT_EQ(s(pct.pret_cu_tva), "");
  ORVModelProdus gross = ORVModelProdus::fromText(ORVString("\t\t\tP\t\t1\t0\t0\t19%\t0\t119.00"), false);
  EXPECT_EQ(s(gross.procent), "");
  EXPECT_EQ(s(gross.pret_cu_tva), "119.00");

  ORVModelProdus pkg = ORVModelProdus::fromText(ORVString("3\ta\tb\tc\td\te\t2\t5\t10.00\t19%\t1.90\t"), true);
  EXPECT_EQ(s(pkg.nr), "3");
  EXPECT_EQ(s(pkg.sku), "a");
  EXPECT_EQ(s(pkg.den), "d");
  EXPECT_EQ(s(pkg.val_tva), "1.90");
  EXPECT_EQ(s(pkg.pret_cu_tva), "");
  EXPECT_EQ(s(pkg.procent), "");

  ORVModelProdus gaps = ORVModelProdus::fromText(ORVString("a\t\tc"), false);
  EXPECT_EQ(s(gaps.sku), "a");
  EXPECT_EQ(s(gaps.cpv), "");
  EXPECT_EQ(s(gaps.nc), "c");
}

TEST(ORVModelProdus, ComputesLinesAsPythonDecimalDoes) {
  struct Row {
    bool gross;
    const char *zQty, *zPrice, *zRate;
    int priceDecimals;
    const char *zPret, *zFara, *zTva, *zCu; // worked out by hand where given
  };
  const Row rows[] = {
      {false, "", "10", "19%", 0, "10", "10.00", "1.90", "11.90"},            // empty quantity counts as one
      {false, "1", "1.045", "19%", 0, "1.0450", "1.05", "0.20", "1.24"},      // each value rounded on its own
      {true, "1", "100", "19%", 4, "84.0336", "84.03", "15.97", "100.00"},    // VAT is the rounded difference
      {false, "2", "5", "SFDD", 0, "5", "10.00", "0.00", "10.00"},            // a regime code has no VAT
      {false, "1", "12.5", "19%", 0, "12.50", "12.50", "2.38", "14.88"},      // one decimal becomes two
      {false, "1", "12.125", "9%", 0, "12.1250", "12.13", "1.09", "13.22"},   // three become four
      {false, "3", "0.123456", "19%", 0, "0.123456", "0.37", "0.07", "0.44"}, // six stay six
      {false, "0", "abc", "19%", 0, "0", "0.00", "0.00", "0.00"},             // not a number computes as 0
      {false, "2.5", "7.1", "x", 0, "7.10", "17.75", "0.00", "17.75"},        // a rate that is no number
      {true, "3", "10", "9%", 2, nullptr, nullptr, nullptr, nullptr},
      {true, "7", "33.33", "19%", 4, nullptr, nullptr, nullptr, nullptr},
      {true, "1.5", "0.99", "5%", 6, nullptr, nullptr, nullptr, nullptr},
      {true, "-2", "19.99", "19%", 2, nullptr, nullptr, nullptr, nullptr},    // a returned quantity
      {false, "-1", "-10.005", "19%", 0, nullptr, nullptr, nullptr, nullptr}, // negative halves round away
      {false, "0.333", "3.33333333", "21%", 0, nullptr, nullptr, nullptr, nullptr},
      {false, "1000", "123456.78", "19%", 0, nullptr, nullptr, nullptr, nullptr},
      {true, "13", "1.1", "24%", 3, nullptr, nullptr, nullptr, nullptr},
  };
  std::ostringstream input;
  for(const Row& r : rows)
    input << (r.gross ? "gross" : "net") << '|' << r.zQty << '|' << r.zPrice << '|' << r.zRate << '|' << r.priceDecimals
          << '\n';
  orvtest::CommandResult py = orvtest::run({"/usr/bin/python3", "-c", kPython}, input.str());
  ASSERT_EQ(py.status, 0) << py.err;
  std::istringstream lines(py.out);
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.zQty) + " x " + r.zPrice + " @ " + r.zRate);
    std::string expected;
    ASSERT_TRUE(std::getline(lines, expected));
    ORVModelProdus p;
    p.qty = r.zQty;
    p.cota_tva = r.zRate;
    (r.gross ? p.pret_cu_tva : p.pret_fara_tva) = r.zPrice;
    p.recalc(r.gross, r.priceDecimals);
    const std::string got = s(p.pret_fara_tva) + "|" + s(p.val_fara_tva) + "|" + s(p.val_tva) + "|" + s(p.val_cu_tva);
    EXPECT_EQ(got, expected);
    if(r.zPret) EXPECT_EQ(got, std::string(r.zPret) + "|" + r.zFara + "|" + r.zTva + "|" + r.zCu);
    EXPECT_EQ(s(p.pret_cu_tva), r.gross ? r.zPrice : "");
  }
}

TEST(ORVModelProdus, NormalizesQuantityAndPriceDecimals) {
  struct Row {
    const char *zQty, *zNet, *zGross;
    const char *zQtyOut, *zNetOut, *zGrossOut;
  };
  const Row rows[] = {
      {"2.5", "7.1", "", "2.50", "7.10", ""},
      {"2.125", "7.123456", "0", "2.125", "7.123456", "0"}, // a zero gross price is left alone
      {"2.000", "", "8.456", "2", "0", "8.4560"},
      {"", "12", "12.5", "0", "12", "12.50"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zQty);
    ORVModelProdus p;
    p.qty = r.zQty;
    p.pret_fara_tva = r.zNet;
    p.pret_cu_tva = r.zGross;
    p.normalizeDecimals();
    EXPECT_EQ(s(p.qty), r.zQtyOut);
    EXPECT_EQ(s(p.pret_fara_tva), r.zNetOut);
    EXPECT_EQ(s(p.pret_cu_tva), r.zGrossOut);
  }
}

TEST(ORVModelProdus, TrimsEveryFieldToSingleBlanks) {
  ORVModelProdus p;
  p.den = "  Mere \t roşii\n ";
  p.um = "\tkg ";
  p.procent = " %-10 ";
  p.trim();
  EXPECT_EQ(s(p.den), "Mere roşii");
  EXPECT_EQ(s(p.um), "kg");
  EXPECT_TRUE(p.isProcent());
  EXPECT_EQ(p.toText().indexOf('\n'), -1);
}

TEST(ORVModelProdus, DumpsTheStoredFieldsToStandardError) {
  ORVModelProdus p = ORVModelProdus::fromText(ORVString("A\t\t\tMere\tkg\t2\t3\t6.00\t19%\t1.14\t%5"), false);
  testing::internal::CaptureStderr();
  p.dump();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "ORVModelProdus::dump():\n    nr: \n    sku: A\n    cpv: \n    nc: \n    den: Mere\n    um: kg\n"
                 "    qty: 2\n    pret_fara_tva: 3\n    val_fara_tva: 6.00\n    cota_tva: 19%\n    val_tva: 1.14\n"
                 "    procent: %5\n");
}
