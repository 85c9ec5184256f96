// Amounts and numbers in Romanian words, date texts, diacritic removal, percentages,
// address lines and the small conversions; number texts are checked under a Romanian
// locale too, where the C library would write a decimal comma.
#include "core/ORVTextUtils.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Copies exactly length() bytes from text(), so the comparison covers the whole byte content, the
// UTF-8 of the diacritics included.
std::string str(const ORVString& s) {
  return std::string(s.text(), (size_t)s.length());
}
// Same byte-exact copy for FX strings, which parseFxDate, removeDiacritics, reformatDecimal and
// md5Hex use.
std::string str(const FX::FXString& s) {
  return std::string(s.text(), (size_t)s.length());
}

// Collapses runs of spaces and trims, as the callers of numarInLitere do.
std::string cleaned(const std::string& s) {
  std::string out;
  bool space = false;
  for(char c : s) {
    if(c == ' ') {
      space = true;
      continue;
    }
    // A pending space is written only before a further character and only once output exists, so
    // leading and trailing runs vanish: "  o  mie " becomes "o mie".
    if(space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

// Runs the test body once in the C locale and once under ro_RO.UTF-8 (when installed).
class UnderEveryLocale : public ::testing::Test {
protected:
  template<class F> void forEachLocale(F body) {
    for(const char *name : {"C", "ro_RO.UTF-8"}) {
      SCOPED_TRACE(name);
      // A locale that setlocale cannot set is skipped, not failed, so where ro_RO.UTF-8 is missing
      // the body runs once.
      if(!setlocale(LC_ALL, name)) continue;
      body();
    }
    // Restores the C locale so later tests do not inherit the Romanian one.
    setlocale(LC_ALL, "C");
  }
};

} // namespace

TEST(ORVTextUtils, NumberInWords) {
  struct Row {
    int n;
    const char *words;
  };
  const Row rows[] = {
      {2, "doi"},
      {11, "unsprezece"},
      {10, "zece"},
      {14, "paisprezece"},
      {16, "şaisprezece"},
      {21, "douăzeci şi unu"},
      {22, "douăzeci şi doi"},
      {60, "şaizeci"},
      {101, "o sută unu"},
      {1000, "o mie"},
      {1001, "o mie unu"},
      {2000, "două mii"},
      {12000, "doisprezece mii"},
      {21000, "douăzeci şi unu mii"},
      {22000, "douăzeci şi două mii"},
      {1000000, "un milion"},
      {2000000, "două milioane"},
      {22000000, "douăzeci şi doi milioane"},
      {100200300, "o sută milioane două sute mii trei sute"},
      {1234567, "un milion două sute treizeci şi patru mii cinci sute şaizeci şi şapte"},
      {1001001, "un milion o mie unu"},
      {999999999, "nouă sute nouăzeci şi nouă milioane nouă sute nouăzeci şi nouă mii nouă sute nouăzeci şi nouă"},
      {0, ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.n);
    // The words pass through cleaned first, so the rows fix the words and their order, not the
    // spacing; 0 gives no words at all.
    EXPECT_EQ(cleaned(str(numarInLitere(r.n))), r.words);
  }
}

TEST_F(UnderEveryLocale, AmountInWords) {
  struct Row {
    double amount;
    const char *code, *words;
  };
  // Exactly one unit takes the singular (un leu, un ban, un EUR, un cent), the hundredths follow
  // after "şi" only when nonzero, and a zero amount says "zero".
  const Row rows[] = {
      {0, "RON", "zero lei"},
      {1, "RON", "un leu"},
      {1.5, "RON", "un leu şi cincizeci bani"},
      {2.01, "RON", "doi lei şi un ban"},
      {0.5, "RON", "cincizeci bani"},
      {0.01, "RON", "un ban"},
      {21, "RON", "douăzeci şi unu lei"},
      {1234.56, "RON", "o mie două sute treizeci şi patru lei şi cincizeci şi şase bani"},
      {0, "EUR", "zero EUR"},
      {1, "EUR", "un EUR"},
      {2.01, "EUR", "doi EUR şi un cent"},
      {3.25, "EUR", "trei EUR şi douăzeci şi cinci cenţi"},
      {0.004, "RON", "zero lei"}, // shows as 0.00
      {100.1, "RON", "o sută lei şi zece bani"},
      {5, "ron", "cinci ron"},   // the code is compared case-sensitively
      {1.999, "RON", "doi lei"}, // rounds to 2.00
      {-2.5, "RON", "minus doi lei şi cincizeci bani"},
  };
  forEachLocale([&] {
    for(const Row& r : rows) {
      // std::to_string formats like %f in the current locale, so under ro_RO the trace may show a
      // decimal comma while the expected words stay the same.
      SCOPED_TRACE(std::to_string(r.amount) + " " + r.code);
      EXPECT_EQ(str(sumaInLitere(r.amount, ORVString(r.code))), r.words);
    }
  });
}

TEST(ORVTextUtils, DateToText) {
  struct Row {
    const char *date, *text;
  };
  const Row rows[] = {
      {"2024-03-05", "05-03-2024"}, {"20240305", "05-03-2024"}, {"", "00-00-0000"},
      {"2024-3-5", "05-03-2024"},   {"2024-03", "03-00-2024"}, // one '-': read as the compact form
  };
  // The dashed form takes unpadded month and day; an empty text gives all zeros.
  for(const Row& r : rows) {
    SCOPED_TRACE(r.date);
    EXPECT_EQ(str(dateToText(ORVString(r.date))), r.text);
  }
  // The integer overload reads yyyymmdd: 20241231 becomes day 31, month 12, year 2024.
  EXPECT_EQ(str(dateToText(20241231)), "31-12-2024");
}

TEST(ORVTextUtils, ParseFxDate) {
  FX::FXDate d = parseFxDate(FX::FXString("2024-03-05"));
  EXPECT_EQ(d.year(), 2024);
  EXPECT_EQ(d.month(), 3);
  EXPECT_EQ(d.day(), 5);
  EXPECT_EQ(parseFxDate(20240305u), d);
  EXPECT_EQ(parseFxDate(FX::FXString("20240305")), d);
  // An empty text and 0 both give Julian day 0, the unset date.
  EXPECT_EQ(parseFxDate(FX::FXString("")).getJulian(), 0u);
  EXPECT_EQ(parseFxDate(0u).getJulian(), 0u);
}

TEST(ORVTextUtils, RemoveDiacritics) {
  struct Row {
    const char *text, *plain;
  };
  // Both the cedilla forms (Ş Ţ) and the comma-below forms (Ș Ț) map to plain letters; typographic
  // quotes, the apostrophe, the dash and guillemets become ASCII.
  const Row rows[] = {
      {"Şcoală în Ţară", "Scoala in Tara"},
      {"Școală în Țară", "Scoala in Tara"},
      {"ĂăÂâËëÎîŢȚţțŞȘşș", "AaAaEeIiTTttSSss"},
      {"“Citat” l’a – «x»", "\"Citat\" l'a - <<x>>"},
      {"Müller", "Müller"}, // only the listed letters change
      {"", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(str(removeDiacritics(FX::FXString(r.text))), r.plain);
  }
}

TEST_F(UnderEveryLocale, PercentAndDecimalTexts) {
  struct Row {
    double value;
    const char *text;
  };
  // At most two decimals, with trailing zeros and a bare point dropped: 9.10 gives "9.1", and
  // 19.999 rounds to 20.00 and shows as "20".
  const Row percents[] = {
      {19, "19%"}, {12.5, "12.5%"}, {0.25, "0.25%"}, {19.999, "20%"}, {100, "100%"}, {0, "0%"}, {9.10, "9.1%"},
  };
  struct TextRow {
    const char *in, *out;
  };
  // A leading number is read after skipping spaces, it stops at the first byte that cannot
  // continue it, and it is written with two decimals; text with no number gives 0.00.
  const TextRow decimals[] = {
      {"12.345", "12.35"},  {"7", "7.00"},  {"abc", "0.00"}, {"", "0.00"},
      {"  -1.5x", "-1.50"}, {"+3", "3.00"}, {"1,5", "1.00"}, // a comma ends the number whatever the locale
  };
  forEachLocale([&] {
    for(const Row& r : percents) {
      SCOPED_TRACE(r.text);
      EXPECT_EQ(str(percentText(r.value)), r.text);
    }
    for(const TextRow& r : decimals) {
      SCOPED_TRACE(r.in);
      EXPECT_EQ(str(reformatDecimal(FX::FXString(r.in))), r.out);
    }
  });
  // EXPECT_DOUBLE_EQ allows a few units in the last place, so these rows fix the rounded decimal,
  // not the exact bits.
  EXPECT_DOUBLE_EQ(roundPrecision(2.345), 2.35);
  EXPECT_DOUBLE_EQ(roundPrecision(-2.5), -2.5);
  // 0.125 is exact in binary, so this row really is a tie and shows the rounding direction.
  EXPECT_DOUBLE_EQ(roundPrecision(0.125), 0.13); // half away from zero
  // Two places, matching the two-decimal texts above.
  EXPECT_EQ(decimalPrecision, 2);
}

TEST(ORVTextUtils, FormatAddress) {
  struct Row {
    const char *street, *locality, *county, *country, *line;
  };
  // Nonempty parts are joined with ", "; a locality gets "Loc. ", a county gets "Jud. " unless it
  // starts with "Sector" or is one of the capital spellings in these rows, and a country stays
  // bare.
  const Row rows[] = {
      {"Str. Mare 1", "Cluj-Napoca", "Cluj", "România", "Str. Mare 1, Loc. Cluj-Napoca, Jud. Cluj, România"},
      {"", "București", "Sector 3", "", "Loc. București, Sector 3"},
      {"", "", "București", "", "București"},
      {"", "", "BUCUREŞTI", "", "BUCUREŞTI"},
      {"", "", "bucuresti", "", "bucuresti"},
      {"Calea Victoriei 1", "", "Sector 6", "", "Calea Victoriei 1, Sector 6"},
      {"", "", "sector 6", "", "Jud. sector 6"}, // "Sector" is compared byte for byte
      {"", "", "", "", ""},
      {"", "", "", "Franța", "Franța"},
      {"Str. X", "", "Ilfov", "", "Str. X, Jud. Ilfov"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.line);
    EXPECT_EQ(str(formatAddress(ORVString(r.street), ORVString(r.locality), ORVString(r.county), ORVString(r.country))),
              r.line);
  }
}

TEST(ORVTextUtils, HexDumpBreaksLinesEvery24Bytes) {
  std::vector<unsigned char> bytes(50);
  for(size_t i = 0; i < bytes.size(); i++)
    bytes[i] = (unsigned char)(i * 7 + 250);
  std::string dump = str(hexDump(bytes.data(), (int)bytes.size()));
  std::string expected;
  for(size_t i = 0; i < bytes.size(); i++) {
    // Fifty bytes give breaks before bytes 24 and 48, so two newlines and none at the end.
    if(i > 0 && i % 24 == 0) expected += '\n';
    char buf[3];
    snprintf(buf, sizeof buf, "%02X", bytes[i]);
    expected += buf;
  }
  EXPECT_EQ(dump, expected);
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 2);
  // Exactly 24 bytes fill one line with no trailing newline.
  EXPECT_EQ(str(hexDump(bytes.data(), 24)).find('\n'), std::string::npos);
  EXPECT_EQ(str(hexDump(nullptr, 0)), "");
}

TEST(ORVTextUtils, Md5HexAgreesWithPython) {
  // The last text is 80 bytes, more than one 64-byte MD5 block; the Romanian one is hashed as its
  // UTF-8 bytes.
  for(const char *text : {"", "a", "abc", "message digest", "Factură şi ţară",
                          "12345678901234567890123456789012345678"
                          "901234567890123456789012345678901234567890"}) {
    SCOPED_TRACE(text);
    orvtest::CommandResult r = orvtest::run(
        {"/usr/bin/python3", "-c", "import sys,hashlib;print(hashlib.md5(sys.stdin.buffer.read()).hexdigest())"}, text);
    ASSERT_EQ(r.status, 0) << r.err;
    // Python's print appends a newline, hence the added "\n".
    EXPECT_EQ(str(md5Hex(FX::FXString(text))) + "\n", r.out);
  }
}

TEST(ORVTextUtils, IconListColumnTakesTheEighthField) {
  FX::FXApp app("ORVTextUtilsTest", "Orvanta");
  FX::FXMainWindow *pWindow = new FX::FXMainWindow(&app, "t");
  FX::FXIconList *pList = new FX::FXIconList(pWindow);
  // The eighth tab-separated field, index 7, is trimmed, so "  19  " yields "19".
  pList->appendItem("0\t1\t2\t3\t4\t5\t6\t  19  \t8");
  pList->appendItem("0\t1\t2\t3\t4\t5\t6\t   \t8"); // blank: left out
  pList->appendItem("0\t1\t2");                     // no eighth field
  pList->appendItem("a\tb\tc\td\te\tf\tg\t9");
  // Items whose eighth field is blank or absent are left out, so only two of the four remain.
  std::vector<ORVString> column = iconListColumn(*pList);
  ASSERT_EQ(column.size(), 2u);
  EXPECT_EQ(str(column[0]), "19");
  EXPECT_EQ(str(column[1]), "9");
}
