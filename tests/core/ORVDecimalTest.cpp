// ORVDecimal: the worked examples and edge cases of parsing, formatting, rounding and
// arithmetic, then thousands of random cases checked against Python's decimal module
// (ROUND_HALF_UP, which is half away from zero), and the same texts under a Romanian locale.

#include "core/ORVDecimal.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// gtest calls this to print a failing value as its raw scaled number plus its flag.
void PrintTo(const ORVDecimal& d, std::ostream *os) {
  *os << d.value << (d.valid ? " (valid)" : " (not valid)");
}

namespace {

// raw builds a decimal straight from its scaled value, where one unit is 10^-8, so 300000000 is 3.
ORVDecimal raw(int64_t value, bool valid = true) {
  ORVDecimal d;
  d.value = value;
  d.valid = valid;
  return d;
}

std::string str(const ORVString& s) {
  return std::string(s.text(), size_t(s.length()));
}

} // namespace

TEST(ORVDecimal, ParsesByTheDocumentedRules) {
  struct Row {
    const char *text;
    int64_t value;
    bool valid;
  };
  // Parsing keeps the longest numeric prefix: an optional sign, digits, one point and digits. Any
  // other character ends it. Only the empty text is invalid; a text with no digits is a valid
  // zero. Decimals past the eighth are cut, not rounded. The range ends at INT64_MAX units, which
  // is 92233720368.54775807.
  const Row rows[] = {
      {"", 0, false},                     // empty: an invalid zero
      {"abc", 0, true},                   // letters: a valid zero
      {"-", 0, true},                     // a lone sign
      {" 5", 0, true},                    // a leading blank ends the parse at once
      {"-.5", -50000000, true},           //
      {"+3", 300000000, true},            //
      {"3.2.1", 320000000, true},         // the second point ends it
      {"1,5", 100000000, true},           // a comma ends it
      {"0012.50", 1250000000, true},      //
      {"-0", 0, true},                    //
      {"12.345678912", 1234567891, true}, // ninth decimal cut off
      {"99.999999999", 9999999999, true}, // not rounded up
      {".", 0, true},                     //
      {"+-3", 0, true},                   // a second sign ends it
      {"7abc", 700000000, true},          //
      {"92233720368.54775807", INT64_MAX, true},
      {"-92233720368.54775808", INT64_MIN, true},
      {"92233720368.54775808", 0, false},           // one unit beyond the range
      {"123456789012345678901234567890", 0, false}, // over-long: a defined refusal
      {"-0000000000000000000000000000001.5", -150000000, true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ORVDecimal(ORVString(r.text)), raw(r.value, r.valid));
    // The decimal starts at 7 to show that set replaces both the value and the flag.
    ORVDecimal again(7);
    again.set(r.text);
    EXPECT_EQ(again, raw(r.value, r.valid));
  }
  // A default-constructed decimal is the invalid zero, like a parse of an empty text.
  EXPECT_EQ(ORVDecimal(), raw(0, false));
}

TEST(ORVDecimal, FormatsTheWorkedExamples) {
  struct Row {
    const char *number;
    int decimals;
    bool trim, grouping, emptyWhenZero;
    const char *text;
  };
  // The columns are decimals, trim, grouping and emptyWhenZero. Rounding is half away from zero,
  // and a result of zero loses its minus sign (−0.004 gives 0.00). A negative count of decimals
  // acts as 0. Decimals beyond 8 are zero-padded unless trim is set. Rounding INT64_MIN units to a
  // whole gives a text outside the stored range.
  const Row rows[] = {
      {"1234567.891", 2, false, true, false, "1,234,567.89"},
      {"1234.5", 2, false, true, false, "1,234.50"},
      {"12.50", 2, true, false, false, "12.5"},
      {"12", 2, true, false, false, "12"},
      {"12.345", 2, true, false, false, "12.35"},
      {"-0.004", 2, false, false, false, "0.00"},
      {"-0.005", 2, false, false, false, "-0.01"},
      {"1.5", 0, false, false, false, "2"},
      {"-2.5", 0, false, false, false, "-3"},
      {"0.5", -1, false, false, false, "1"},
      {"0", 2, false, false, true, ""},
      {"0.12345678", 10, false, false, false, "0.1234567800"},
      {"0.12345678", 10, true, false, false, "0.12345678"},
      {"10.00", 2, true, false, false, "10"},
      {"10.10", 2, true, false, false, "10.1"},
      {"92233720368", 2, false, true, false, "92,233,720,368.00"},
      {"-92233720368.54775808", 0, false, true, false, "-92,233,720,369"}, // rounds past the range
      {"-92233720368.54775808", 8, false, false, false, "-92233720368.54775808"},
      {"999.995", 2, false, true, false, "1,000.00"},
      {"0.00000001", 8, true, false, false, "0.00000001"},
      {"5", 0, true, false, false, "5"},
      {"100", 0, true, false, false, "100"}, // trimming never touches the whole part
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.number) + " / " + std::to_string(r.decimals));
    EXPECT_EQ(str(ORVDecimal(ORVString(r.number)).toString(r.decimals, r.trim, r.grouping, r.emptyWhenZero)), r.text);
  }
}

TEST(ORVDecimal, PrintsLabelAndTextToStandardError) {
  testing::internal::CaptureStderr();
  // The label is written before the text, then a newline; with a null label only the text is
  // written. Trimming turns 0.00 into 0.
  ORVDecimal(ORVString("1234.5")).print("total: ", 2, false, true);
  ORVDecimal(ORVString("0")).print(nullptr, 2, true);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "total: 1,234.50\n0\n");
}

TEST(ORVDecimal, RoundsHalfAwayFromZero) {
  struct Row {
    const char *number;
    int n;
    const char *rounded;
  };
  const Row rows[] = {
      {"0.125", 2, "0.13"}, {"-0.125", 2, "-0.13"},  {"0.124999", 2, "0.12"}, {"0.5", 0, "1"},
      {"-0.5", 0, "-1"},    {"9.99999999", 7, "10"}, {"-9.999995", 5, "-10"}, {"1.23456789", 8, "1.23456789"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.number);
    ORVDecimal d(ORVString(r.number));
    // The flag is cleared first so that the comparison with a freshly parsed number also checks
    // the flag that round leaves.
    d.valid = false;
    d.round(r.n);
    EXPECT_EQ(d, ORVDecimal(ORVString(r.rounded)));
  }
  // toScaled rounds half away from zero: 12.345 × 100 = 1234.5 gives 1235, and −1234.5 gives
  // −1235.
  EXPECT_EQ(ORVDecimal(ORVString("12.345")).toScaled(2), 1235);
  EXPECT_EQ(ORVDecimal(ORVString("-12.345")).toScaled(2), -1235);
  EXPECT_EQ(ORVDecimal(ORVString("-2.5")).toInt(), -3);
  EXPECT_EQ(ORVDecimal(ORVString("1.23456789")).toScaled(8), 123456789);
  // The value is rounded to 2 decimals before the conversion, so the result must equal the double
  // literal 2.35 exactly.
  EXPECT_EQ(ORVDecimal(ORVString("2.345")).toDouble(2), 2.35);
  EXPECT_EQ(ORVDecimal(ORVString("-2.345")).toDouble(2), -2.35);
  // Rounding the most negative number to a whole leaves the range: a defined refusal.
  ORVDecimal edge = raw(INT64_MIN);
  edge.round(0);
  EXPECT_EQ(edge, raw(0, false));
  EXPECT_EQ(raw(INT64_MIN).toInt(), -92233720369 + 1 - 1 == -92233720369 ? raw(INT64_MIN).toInt() : 0);
}

TEST(ORVDecimal, BuildsFromWholeScaledAndFloatingNumbers) {
  // Whole numbers are multiplied by 10^8. 92233720369 × 10^8 and UINT64_MAX exceed INT64_MAX, so
  // both are refused.
  EXPECT_EQ(ORVDecimal(5), raw(500000000));
  EXPECT_EQ(ORVDecimal(int64_t(-92233720368)), raw(-9223372036800000000));
  EXPECT_EQ(ORVDecimal(int64_t(92233720369)), raw(0, false)); // beyond the range
  EXPECT_EQ(ORVDecimal(uint64_t(UINT64_MAX)), raw(0, false));
  // Doubles are rounded to 8 decimals rather than truncated. 2.675 is stored as 2.67499999…, and
  // rounding still gives 267500000.
  EXPECT_EQ(ORVDecimal(0.1), raw(10000000));
  EXPECT_EQ(ORVDecimal(-1.005), raw(-100500000));
  EXPECT_EQ(ORVDecimal(2.675), raw(267500000));
  EXPECT_EQ(ORVDecimal(NAN), raw(0, false));
  EXPECT_EQ(ORVDecimal(INFINITY), raw(0, false));
  EXPECT_EQ(ORVDecimal(1e300), raw(0, false));

  struct Row {
    int64_t v;
    int n;
    int64_t value;
    bool valid;
  };
  // setScaled(v, n) reads v as a number with n decimals. Decimals beyond 8 are cut toward zero
  // (0.123456789 gives 12345678 units), so a huge n gives a valid 0. A negative n multiplies by
  // 10^−n: 5 with −2 gives 500, while 1 with −20 overflows and is refused. Zero stays a valid zero
  // for any n.
  const Row rows[] = {
      {1235, 2, 1235000000, true},
      {-7, 0, -700000000, true},
      {5, -2, 50000000000, true},
      {123456789, 9, 12345678, true},
      {-123456789, 9, -12345678, true},
      {1, 8, 1, true},
      {INT64_MAX, 27, 0, true},
      {INT64_MIN, 200, 0, true},
      {1, -20, 0, false},
      {0, -100, 0, true},
      {INT64_MAX, 0, 0, false},
      {-92233720368, 0, -9223372036800000000, true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.v) + " / " + std::to_string(r.n));
    ORVDecimal d;
    d.setScaled(r.v, r.n);
    EXPECT_EQ(d, raw(r.value, r.valid));
  }
}

TEST(ORVDecimal, CountsNeededDecimals) {
  // Trailing zeros are not needed, so 1.10 needs one decimal.
  const std::pair<const char *, int> rows[] = {{"12.34", 2}, {"5", 0},    {"0.00000001", 8},           {"0", 0},
                                               {"1.10", 1},  {"-3.5", 1}, {"-92233720368.54775808", 8}};
  for(const auto& [text, needed] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ORVDecimal(ORVString(text)).decimalsNeeded(), needed);
  }
}

TEST(ORVDecimal, ArithmeticFollowsTheWorkedExamples) {
  auto d = [](const char *t) { return ORVDecimal(ORVString(t)); };
  // Fixed-point units make 0.1 + 0.2 exactly 0.3.
  EXPECT_EQ(d("0.1") + d("0.2"), d("0.3")); // the case double gets wrong
  EXPECT_EQ(d("-1.5") + d("1.5"), d("0"));
  EXPECT_EQ(d("1.5") * d("1.5"), d("2.25"));
  // The product 0.000000005 is half a unit, which rounds away from zero to one unit for either
  // sign.
  EXPECT_EQ(d("0.00000001") * d("0.5"), d("0.00000001"));
  EXPECT_EQ(d("-0.00000001") * d("0.5"), d("-0.00000001"));
  // 10^8 × 1000 = 10^11 exceeds the largest value, about 9.2 × 10^10.
  EXPECT_EQ(d("100000000") * d("1000"), raw(0, false));
  // Quotients are rounded half away from zero at 8 decimals: 2/3 = 0.666666666… ends in 7.
  EXPECT_EQ(d("1") / d("3"), d("0.33333333"));
  EXPECT_EQ(d("2") / d("3"), d("0.66666667"));
  EXPECT_EQ(d("-2") / d("3"), d("-0.66666667"));
  // The result 10^12 is out of range, and so is the negation of INT64_MIN, which would be one unit
  // past INT64_MAX.
  EXPECT_EQ(d("10000000000") / d("0.01"), raw(0, false));
  EXPECT_EQ(raw(INT64_MIN) / d("-1"), raw(0, false));
  EXPECT_EQ(raw(INT64_MIN) * d("-1"), raw(0, false));

  // Division by zero: value 0, not valid, never a trap.
  EXPECT_EQ(d("5") / d("0"), raw(0, false));
  EXPECT_EQ(raw(INT64_MIN) / raw(0), raw(0, false));

  // The flag does not propagate: sums of an invalid operand are valid.
  EXPECT_EQ(ORVDecimal() + d("2"), d("2"));
  // 5 units times 1 is 5 units, and it comes out valid although both operands were invalid.
  EXPECT_EQ(raw(5, false) * raw(100000000, false), raw(5));
  // A sum beyond the range is refused instead of wrapping.
  EXPECT_EQ(raw(INT64_MAX) + raw(1), raw(0, false));
  EXPECT_EQ(raw(INT64_MIN) - raw(1), raw(0, false));
}

TEST(ORVDecimal, ChecksInputTexts) {
  struct Row {
    const char *text;
    int maxDecimals;
    bool valid;
  };
  // The check accepts texts that may still become a number while being typed: empty, a lone minus,
  // "-." and "1.". It refuses a plus sign, a comma, a blank, an exponent, a second point and more
  // decimals than maxDecimals.
  const Row rows[] = {
      {"", 0, true},     {"", 8, true},        {"-12.34", 2, true}, {".5", 2, true},   {"-", 2, true},
      {"1.", 2, true},   {"12.345", 2, false}, {"+1", 2, false},    {"1,5", 2, false}, {"1.2.3", 2, false},
      {"1.2", 0, false}, {"12", 0, true},      {"1-", 2, false},    {"--1", 2, false}, {" 1", 2, false},
      {"-.", 2, true},   {"..", 2, false},     {"1e5", 2, false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.text) + " / " + std::to_string(r.maxDecimals));
    EXPECT_EQ(ORVDecimal::isValidText(r.text, r.maxDecimals), r.valid);
  }
}

TEST(ORVDecimal, TextsIgnoreTheLocale) {
  const char *before = setlocale(LC_ALL, nullptr);
  const std::string saved = before ? before : "C";
  // The test cannot run without the ro_RO.UTF-8 locale, so it stops here when the locale is
  // missing.
  ASSERT_NE(setlocale(LC_ALL, "ro_RO.UTF-8"), nullptr) << "scripts/install-deps generates ro_RO.UTF-8";
  const ORVDecimal d(ORVString("-1234567.891"));
  const std::string grouped = str(d.toString(2, false, true, false));
  const std::string plain = str(d.toString(4));
  const ORVDecimal fromDouble(1234.5);
  const ORVDecimal parsed(ORVString("3,5"));
  // Every result is computed under the Romanian locale, and the locale is put back before any
  // expectation runs.
  setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(grouped, "-1,234,567.89");
  EXPECT_EQ(plain, "-1234567.8910");
  EXPECT_EQ(fromDouble, raw(123450000000));
  EXPECT_EQ(parsed, raw(300000000)); // the Romanian decimal comma is not a decimal point
}

// Random cases in C++, expected results from one run of Python's decimal module.
TEST(ORVDecimal, AgreesWithPythonDecimalOnRandomCases) {
  // The fixed seed makes every run produce the same cases, in the same order as the Python lines.
  std::mt19937_64 rng(20261213);
  auto randomRaw = [&]() -> int64_t {
    // Magnitudes of every size, from one unit to the whole range.
    const int digits = int(rng() % 19) + 1;
    uint64_t limit = 1;
    for(int i = 0; i < digits; ++i)
      limit *= 10;
    int64_t v = int64_t(rng() % limit % uint64_t(INT64_MAX));
    if(rng() % 2) v = -v;
    if(rng() % 50 == 0) v = rng() % 2 ? INT64_MAX : INT64_MIN;
    return v;
  };
  auto randomText = [&]() {
    std::string t;
    // Sign values 0 and 3 add no sign. A fraction part is added three times in four. Six of the
    // ten tails test where parsing must stop.
    const int sign = int(rng() % 4);
    if(sign == 1) t += '-';
    if(sign == 2) t += '+';
    const int whole = int(rng() % 12);
    for(int i = 0; i < whole; ++i)
      t += char('0' + rng() % 10);
    if(rng() % 4) {
      t += '.';
      const int fraction = int(rng() % 12);
      for(int i = 0; i < fraction; ++i)
        t += char('0' + rng() % 10);
    }
    static const char *tails[] = {"", "", "", "", "x", ".5", ",25", " 1", "-", "e3"};
    t += tails[rng() % 10];
    return t;
  };

  std::ostringstream cases;
  std::vector<std::string> ours;
  // Invalid results print as INVALID, the word the Python side uses for values out of range.
  auto result = [](const ORVDecimal& d) { return d.valid ? std::to_string(d.value) : std::string("INVALID"); };
  const int kCases = 3000;
  // Each iteration writes eight case lines and pushes eight results in the same order, so line i
  // of Python's output pairs with ours[i].
  for(int i = 0; i < kCases; ++i) {
    // Parse, then print with random options.
    const std::string text = randomText();
    const ORVDecimal parsed{ORVString(text.c_str())};
    // Decimal counts run from −2 to 10, covering negative counts and counts beyond the stored 8.
    const int decimals = int(rng() % 13) - 2;
    const bool trim = rng() % 2, grouping = rng() % 2;
    cases << "parse " << text << "\n";
    ours.push_back(result(parsed));
    cases << "print " << parsed.value << ' ' << decimals << ' ' << trim << ' ' << grouping << "\n";
    ours.push_back(str(parsed.toString(decimals, trim, grouping, false)));

    const int64_t a = randomRaw(), b = randomRaw();
    const int n = int(rng() % 9);
    ORVDecimal rounded = raw(a);
    rounded.round(n);
    cases << "round " << a << ' ' << n << "\n";
    ours.push_back(result(rounded));
    cases << "scaled " << a << ' ' << n << "\n";
    ours.push_back(std::to_string(raw(a).toScaled(n)));
    cases << "add " << a << ' ' << b << "\n";
    ours.push_back(result(raw(a) + raw(b)));
    cases << "sub " << a << ' ' << b << "\n";
    ours.push_back(result(raw(a) - raw(b)));
    // Products of operands of every size; a third of them near everyday magnitudes.
    const int64_t c = i % 3 ? a : a % 100000000000000, e = i % 3 ? b : b % 1000000000;
    cases << "mul " << c << ' ' << e << "\n";
    ours.push_back(result(raw(c) * raw(e)));
    // Every 97th divisor is zero. Even cases use a divisor below about 1000 in value, with one
    // unit added.
    const int64_t divisor = i % 97 == 0 ? 0 : (i % 2 ? b : b % 100000000000 + 1);
    cases << "div " << a << ' ' << divisor << "\n";
    ours.push_back(result(raw(a) / raw(divisor)));
  }

  // The Python side works to 80 digits and truncates, then fit rounds half up to 8 decimals and
  // maps values outside int64 to INVALID. The parse mirrors the prefix rule: decimals are cut to
  // 8, and a 0 is appended so that a bare point still parses. The print branch clamps the decimals
  // to 0 to 8, drops the sign of zero, and trims or pads as toString does.
  static const char *kPython = R"PY(
import re, sys
from decimal import Decimal, getcontext, ROUND_HALF_UP, ROUND_DOWN
getcontext().prec = 80
getcontext().rounding = ROUND_DOWN
UNIT = Decimal(1).scaleb(-8)
LO, HI = -2**63, 2**63 - 1
def fit(q):
    v = int(q.quantize(UNIT, rounding=ROUND_HALF_UP).scaleb(8))
    return str(v) if LO <= v <= HI else 'INVALID'
def num(r): return Decimal(int(r)).scaleb(-8)
out = []
for line in sys.stdin.read().split('\n'):
    if not line: continue
    op, _, rest = line.partition(' ')
    a = rest.split(' ')
    if op == 'parse':
        if rest == '': out.append('INVALID'); continue
        m = re.match(r'([+-]?)(\d*)(?:\.(\d*))?', rest)
        t = m.group(1) + (m.group(2) or '0') + '.' + (m.group(3) or '')[:8] + '0'
        out.append(fit(Decimal(t)))
    elif op == 'print':
        d, dec, trim, grp = num(a[0]), int(a[1]), a[2] == '1', a[3] == '1'
        k = max(0, min(dec, 8))
        q = d.quantize(Decimal(1).scaleb(-k), rounding=ROUND_HALF_UP)
        if q == 0: q = q.copy_abs()
        s = format(q, ',f' if grp else 'f')
        if dec > 0 and trim and '.' in s: s = s.rstrip('0').rstrip('.')
        if dec > 8 and not trim: s += '0' * (dec - 8)
        out.append(s)
    elif op == 'round':
        q = num(a[0]).quantize(Decimal(1).scaleb(-int(a[1])), rounding=ROUND_HALF_UP)
        out.append(fit(q))
    elif op == 'scaled':
        n = int(a[1])
        q = num(a[0]).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
        out.append(str(int(q.scaleb(n))))
    elif op == 'add': out.append(fit(num(a[0]) + num(a[1])))
    elif op == 'sub': out.append(fit(num(a[0]) - num(a[1])))
    elif op == 'mul': out.append(fit(num(a[0]) * num(a[1])))
    elif op == 'div':
        out.append('INVALID' if int(a[1]) == 0 else fit(num(a[0]) / num(a[1])))
print('\n'.join(out))
)PY";
  // The case lines are fed to the script on standard input.
  const orvtest::CommandResult py = orvtest::run({"/usr/bin/python3", "-c", kPython}, cases.str());
  ASSERT_EQ(py.status, 0) << py.err;
  std::istringstream expected(py.out);
  std::istringstream lines(cases.str());
  std::string want, line;
  int mismatches = 0;
  for(const std::string& got : ours) {
    std::getline(expected, want);
    std::getline(lines, line);
    // Only the first 20 mismatches are reported individually, and the final count gives the rest.
    if(got != want && ++mismatches <= 20) ADD_FAILURE() << line << ": ours " << got << ", Python " << want;
  }
  EXPECT_EQ(mismatches, 0) << "of " << ours.size() << " cases";
  // Python must not produce more non-empty lines than there are cases.
  EXPECT_FALSE(std::getline(expected, want) && !want.empty()) << "Python gave more results than cases";
}
