// ORVFixed: parsing, truncating arithmetic and formatting as documented, with the
// results it gives where the 64-bit range or a zero divisor would make them undefined.

#include "core/ORVFixed.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {
ORVFixed fx(const char *text) {
  return ORVFixed(ORVString(text));
}
// Sets the stored value directly, bypassing parsing, so the tests can reach the ends of the 64-bit
// range.
ORVFixed rawFixed(int64_t v) {
  ORVFixed f;
  f.value = v;
  return f;
}
std::string str(const ORVString& s) {
  return std::string(s.text(), size_t(s.length()));
}
} // namespace

// The value holds eight decimals: "3." gives 3 × 10^8 and "-0.00000001" gives -1, the smallest
// step. Parsing skips leading blanks and a sign, stops at the first other byte, and gives 0 for
// text without digits.
TEST(ORVFixed, ParsesLeniently) {
  const std::pair<const char *, int64_t> rows[] = {
      {"", 0},
      {"  -12.5abc", -1250000000},
      {"1.123456789", 112345678}, // further decimals ignored
      {"x1", 0},
      {"   ", 0},
      {"\t+7", 700000000},
      {"3.", 300000000},
      {".25", 25000000},
      {"-0.00000001", -1},
      {"99999999999", int64_t(INT32_MAX) * 100000000}, // whole part held at the 32-bit maximum
  };
  for(const auto& [text, value] : rows) {
    SCOPED_TRACE(text);
    EXPECT_EQ(fx(text).value, value);
  }
  EXPECT_EQ(ORVFixed(-3).value, -300000000);
  EXPECT_EQ(ORVFixed(1.99999999999).value, 199999999); // truncated, not rounded
  EXPECT_EQ(ORVFixed(-2.5).value, -250000000);
  EXPECT_EQ(ORVFixed(NAN).value, 0);
  EXPECT_EQ(ORVFixed(1e300).value, 0);
}

TEST(ORVFixed, ArithmeticTruncates) {
  ORVFixed product = fx("1.5");
  product *= fx("1.23456");
  EXPECT_EQ(product.value, 185175000); // 1.5 × 1.2345: both cut to four decimals

  ORVFixed quotient = fx("10");
  quotient /= fx("3");
  // 10 / 3 = 3.333333333…, cut to eight decimals as 333333333.
  EXPECT_EQ(quotient.value, 333333333);
  ORVFixed byDouble = fx("-10");
  byDouble /= 4.0;
  EXPECT_EQ(byDouble.value, -250000000);

  ORVFixed sum = fx("1.25");
  sum += fx("2.5");
  sum -= fx("0.75");
  EXPECT_EQ(sum.value, 300000000);

  // A zero divisor or a product beyond the range gives 0 rather than undefined behaviour.
  ORVFixed zero = fx("5");
  zero /= fx("0");
  EXPECT_EQ(zero.value, 0);
  ORVFixed zeroDouble = fx("5");
  zeroDouble /= 0.0;
  EXPECT_EQ(zeroDouble.value, 0);
  ORVFixed huge = rawFixed(INT64_MAX);
  huge *= rawFixed(INT64_MAX);
  EXPECT_EQ(huge.value, 0);
  ORVFixed wraps = rawFixed(INT64_MAX);
  wraps += rawFixed(1);
  // Addition is not range-checked: INT64_MAX + 1 wraps to INT64_MIN.
  EXPECT_EQ(wraps.value, INT64_MIN);
}

// Rounding is half away from zero on the magnitude, with the sign written first, so -0.001 at two
// decimals prints "-0.00". Decimals above 8 print eight places, and decimals below 0 print none.
TEST(ORVFixed, FormatsWithSignBeforeRounding) {
  struct Row {
    const char *text;
    int decimals;
    const char *out;
  };
  const Row rows[] = {
      {"2.345", 2, "2.35"},
      {"1.005", 2, "1.01"},
      {"7", 0, "7"},
      {"-3.5", 0, "-4"},
      {"-0.001", 2, "-0.00"},
      {"0.004", 2, "0.00"},
      {"1.5", 10, "1.50000000"},
      {"0.05", 1, "0.1"},
      {"2", -3, "2"},
      {"0.123456789", 8, "0.12345678"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.text) + " / " + std::to_string(r.decimals));
    EXPECT_EQ(str(fx(r.text).toString(r.decimals)), r.out);
  }
  // INT64_MIN, that is -92233720368.54775808, still formats and rounds to .55.
  EXPECT_EQ(str(rawFixed(INT64_MIN).toString(2)), "-92233720368.55");
}

TEST(ORVFixed, TextsIgnoreTheLocale) {
  // The locale is saved and restored before the checks, so a failing expectation cannot leave
  // ro_RO and its decimal comma set for later tests. "3,5" parses as 3 because the comma still
  // ends the number.
  const std::string saved = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "ro_RO.UTF-8"), nullptr);
  const std::string out = str(fx("-1234.5").toString(2));
  const int64_t parsed = fx("3,5").value;
  setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(out, "-1234.50");
  EXPECT_EQ(parsed, 300000000);
}
