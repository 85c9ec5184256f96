// Fiscal code, personal numeric code and IBAN checks: the shape rules by table, and the
// check digits against python3-stdnum's own checksum functions over random inputs.

#include "core/ORVIdentificatori.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

struct Row {
  const char *zText;
  bool expected;
};

void checkRows(bool (*xCheck)(const std::string&), const Row *aRow, size_t nRow) {
  for(size_t i = 0; i < nRow; i++) {
    SCOPED_TRACE(std::string("\"") + aRow[i].zText + "\"");
    EXPECT_EQ(xCheck(aRow[i].zText), aRow[i].expected);
  }
}

} // namespace

TEST(ORVIdentificatori, ChecksFiscalCodeDigits) {
  const Row aRow[] = {
      {"1234565", true},      // the worked example: 72 * 10 mod 11 = 5
      {"1234560", false},     // same digits, wrong check digit
      {"18547290", true},     // a registered company
      {"18547291", false},    //
      {"5", false},           // one digit is too short
      {"19", true},           // two digits: 1*2*10 mod 11 = 9
      {"12345678901", false}, // eleven digits are too long
      {"RO1234565", false},   // the prefix belongs to isValidCifText
      {"1234565 ", false},    // a trailing space
      {"", false},            //
      {"12a4565", false},     //
  };
  checkRows([](const std::string& z) { return isValidCif(z); }, aRow, std::size(aRow));
  EXPECT_TRUE(isValidCif(uint64_t(1234565)));
  EXPECT_TRUE(isValidCif(uint64_t(18547290)));
  EXPECT_FALSE(isValidCif(uint64_t(1234560)));
  EXPECT_FALSE(isValidCif(uint64_t(0)));
}

TEST(ORVIdentificatori, ChecksFiscalCodeAsTyped) {
  const Row aRow[] = {
      {"1234565", true},     //
      {"RO1234565", true},   //
      {"RO 1234565", true},  //
      {" ro 1234565", true}, // the prefix is trimmed and not examined
      {"XY1234565", true},   //
      {"ROM1234565", false}, // three-letter prefix
      {"R1234565", false},   // one-letter prefix
      {"RO", false},         // no digits at all
      {"", false},           //
      {"RO1234565 ", false}, // trailing space
      {"RO1234560", false},  // wrong check digit
  };
  checkRows(isValidCifText, aRow, std::size(aRow));
}

TEST(ORVIdentificatori, ChecksPersonalNumericCode) {
  const Row aRow[] = {
      {"1630615123457", true},   //
      {"1630615123458", false},  //
      {"163061512345", false},   // twelve bytes
      {"16306151234570", false}, // fourteen bytes
      {"16306151234a7", false},  // a letter among the first twelve
      {"0000000000000", true},   // only the check digit is examined
      {"1070000000001", true},   // remainder 10 counts as 1
      {"1070000000000", false},  //
      {"107000000000X", false},  //
  };
  checkRows(isValidCnp, aRow, std::size(aRow));
}

TEST(ORVIdentificatori, ChecksIbanDigits) {
  const Row aRow[] = {
      {"RO49AAAA1B31007593840000", true},       //
      {"ro49aaaa1b31007593840000", true},       // lower case is read as upper case
      {"RO49 AAAA 1B31 0075 9384 0000", false}, // groups with spaces
      {"RO48AAAA1B31007593840000", false},      //
      {"GB82WEST12345698765432", true},         // any country passes
      {"NO9386011117947", true},                // 15 bytes, the shortest
      {"NO938601111794", false},                // 14 bytes
      {"RO49AAAA1B3100759384000-", false},      //
      {"RO49AAAA1B31007593840\xC3\xA3", false}, // a non-ASCII byte
  };
  checkRows(isValidIban, aRow, std::size(aRow));
}

// Every line is "kind TAB text TAB our verdict"; python3-stdnum recomputes each verdict
// with its own checksum functions and prints the lines where it disagrees.
TEST(ORVIdentificatori, AgreesWithStdnumOverRandomInputs) {
  std::mt19937 rng(20240531);
  auto digits = [&](int n) {
    std::string z;
    for(int i = 0; i < n; i++)
      z += char('0' + rng() % 10);
    return z;
  };
  const char *zAlnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::ostringstream lines;
  int nValid[3] = {0, 0, 0};
  auto emit = [&](const char *zKind, const std::string& z, bool ok, int kind) {
    lines << zKind << '\t' << z << '\t' << (ok ? 1 : 0) << '\n';
    nValid[kind] += ok;
  };
  for(int i = 0; i < 400; i++) {
    // Each body with all ten check digits: exactly one of them is right.
    const std::string zBody = digits(1 + rng() % 9);
    for(char d = '0'; d <= '9'; d++)
      emit("cif", zBody + d, isValidCif(zBody + d), 0);
    const std::string zCnp = digits(12);
    for(char d = '0'; d <= '9'; d++)
      emit("cnp", zCnp + d, isValidCnp(zCnp + d), 1);
  }
  for(int i = 0; i < 150; i++) {
    std::string zBban;
    const int nBban = 11 + rng() % 20;
    for(int k = 0; k < nBban; k++)
      zBban += zAlnum[rng() % 62];
    const std::string zCountry = {char('A' + rng() % 26), char('a' + rng() % 26)};
    for(int check = 0; check < 100; check++) {
      const std::string z = zCountry + char('0' + check / 10) + char('0' + check % 10) + zBban;
      emit("iban", z, isValidIban(z), 2);
    }
  }
  EXPECT_EQ(nValid[0], 400);
  EXPECT_EQ(nValid[1], 400);
  EXPECT_GE(nValid[2], 150); // one or two of each hundred

  const char *zScript = R"PY(
import sys
from stdnum.ro import cui, cnp
from stdnum.iso7064 import mod_97_10
n = bad = 0
for line in sys.stdin:
    kind, text, ours = line.rstrip('\n').split('\t')
    if kind == 'cif':
        ok = 2 <= len(text) <= 10 and cui.calc_check_digit(text[:-1]) == text[-1]
    elif kind == 'cnp':
        ok = cnp.calc_check_digit(text[:12]) == text[12]
    else:
        u = text.upper()
        ok = mod_97_10.is_valid(u[4:] + u[:4])
    n += 1
    if ok != (ours == '1'):
        bad += 1
        print('DISAGREE', kind, text, ours)
print('CHECKED', n, 'BAD', bad)
)PY";
  const orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", "-c", zScript}, lines.str());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "CHECKED 23000 BAD 0\n");
}
