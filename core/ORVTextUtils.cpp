// Text and number helpers of the editors, lists and printouts. Numbers are written and
// read with std::to_chars/from_chars, so "." stays the decimal point under any locale.
// The number words keep the cedilla letters (ş, ţ) that the printed receipts have
// always carried.
#include "core/ORVTextUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <openssl/evp.h>
#include <string>
#include <string_view>

namespace {

// Takes the length from the string rather than stopping at a NUL, so bytes after an embedded NUL
// are kept.
std::string bytesOf(const ORVString& s) {
  return std::string(s.text(), (size_t)s.length());
}

std::string bytesOf(const FX::FXString& s) {
  return std::string(s.text(), (size_t)s.length());
}

FX::FXString fxText(const std::string& s) {
  return FX::FXString(s.c_str(), (FX::FXint)s.size());
}

// Space plus the range tab, line feed, vertical tab, form feed and carriage return: the
// white-space set of isspace in the C locale.
bool isWhite(unsigned char c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// Every run of white space becomes one space; none is left at the ends.
std::string simplified(const std::string& s) {
  std::string out;
  bool pendingSpace = false;
  for(unsigned char c : s) {
    if(isWhite(c)) {
      pendingSpace = true;
      continue;
    }
    // The space is written only before a following non-white byte and only once out holds
    // something, so leading and trailing white space both disappear.
    if(pendingSpace && !out.empty()) out.push_back(' ');
    pendingSpace = false;
    out.push_back((char)c);
  }
  return out;
}

// x in fixed notation with the given decimals, "." as the decimal point.
std::string fixedText(double x, int decimals) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  // On failure the text is "0"; callers that look for a "." must cope with its absence.
  if(r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

// Year, month and day of a YYYY-MM-DD text (exactly two '-') or of YYYYMMDD, each field
// read with atoi, so that a field that is not a number counts as 0.
void dateFields(const std::string& s, int& year, int& month, int& day) {
  size_t first = s.find('-');
  size_t second = first == std::string::npos ? first : s.find('-', first + 1);
  // True only for exactly two dashes; a text with one dash or three dashes is read by the YYYYMMDD
  // branch instead.
  bool twoDashes = second != std::string::npos && s.find('-', second + 1) == std::string::npos;
  if(twoDashes) {
    year = atoi(s.substr(0, first).c_str());
    month = atoi(s.substr(first + 1, second - first - 1).c_str());
    day = atoi(s.substr(second + 1).c_str());
  }
  else {
    year = atoi(s.substr(0, 4).c_str());
    // Text too short for a month or day gives 0 for that field, so the empty text yields 0, 0, 0.
    month = s.size() > 4 ? atoi(s.substr(4, 2).c_str()) : 0;
    day = s.size() > 6 ? atoi(s.substr(6, 2).c_str()) : 0;
  }
}

// Group 0 is the millions, 1 the thousands, 2 the units.
const char *const azHundreds[] = {"",           "o sută",    "două sute",  "trei sute", "patru sute",
                                  "cinci sute", "şase sute", "şapte sute", "opt sute",  "nouă sute"};
const char *const azTens[] = {"",          "zece",    "douăzeci",  "treizeci", "patruzeci",
                              "cincizeci", "şaizeci", "şaptezeci", "optzeci",  "nouăzeci"};
const char *const azTeens[] = {"",
                               "unsprezece",
                               "doisprezece",
                               "treisprezece",
                               "paisprezece",
                               "cincisprezece",
                               "şaisprezece",
                               "şaptesprezece",
                               "optsprezece",
                               "nouăsprezece"};
const char *const azUnits[3][10] = {
    {"", "un", "două", "trei", "patru", "cinci", "şase", "şapte", "opt", "nouă"},
    {"", "o", "două", "trei", "patru", "cinci", "şase", "şapte", "opt", "nouă"},
    {"", "unu", "doi", "trei", "patru", "cinci", "şase", "şapte", "opt", "nouă"},
};
const char *const azAfterTen[3][10] = {
    {"", "şi unu", "şi doi", "şi trei", "şi patru", "şi cinci", "şi şase", "şi şapte", "şi opt", "şi nouă"},
    {"", "şi unu", "şi două", "şi trei", "şi patru", "şi cinci", "şi şase", "şi şapte", "şi opt", "şi nouă"},
    {"", "şi unu", "şi doi", "şi trei", "şi patru", "şi cinci", "şi şase", "şi şapte", "şi opt", "şi nouă"},
};

std::string numberWords(int n) {
  if(n < 0 || n > 999999999) return std::to_string(n); // outside the words' domain
  char digits[16];
  // Zero padding to nine digits gives three groups of three: for 1234 the digits are "000001234"
  // and the groups are 000, 001 and 234.
  snprintf(digits, sizeof digits, "%09d", n);
  std::string out;
  for(int g = 0; g < 3; g++) {
    // Group g selects the row of azUnits and azAfterTen: the millions use "un" ("un milion"), the
    // thousands "o"/"două" ("o mie", "două mii"), the units "unu"/"doi".
    int h = digits[g * 3] - '0', t = digits[g * 3 + 1] - '0', u = digits[g * 3 + 2] - '0';
    if(h != 0) out += azHundreds[h];
    if(t != 0) {
      out += ' ';
      // 11 to 19 use azTeens; exactly 10 (u 0) falls to azTens[1]. For 234: "două sute", "
      // treizeci", " şi patru"; for 1234 the thousands group first adds " o" and " mie ", giving "
      // o mie două sute treizeci şi patru".
      if(t == 1 && u >= 1)
        out += azTeens[u];
      else {
        out += azTens[t];
        if(u != 0) {
          out += ' ';
          out += azAfterTen[g][u];
        }
      }
    }
    else if(u != 0) {
      out += ' ';
      out += azUnits[g][u];
    }
    int group = h * 100 + t * 10 + u;
    // A group is singular only when it is exactly 1; 2 to 999 take the plural, and an all-zero
    // group adds nothing.
    if(g == 0 && group != 0) out += group == 1 ? " milion " : " milioane ";
    if(g == 1 && group != 0) out += group == 1 ? " mie " : " mii ";
  }
  return out;
}

std::string amountWords(double amount, const std::string& code) {
  bool ron = code == "RON";
  std::string zero = ron ? "zero lei" : "zero " + code;
  if(amount == 0) return zero;
  if(amount == 1) return ron ? "un leu" : "un " + code;
  // Rounding to two decimals happens before the split, so 0.999 becomes "1.00" (whole 1, cents 0,
  // "un leu") and 0.004 becomes "0.00", which returns the zero text.
  std::string fixed = fixedText(amount, 2);
  size_t point = fixed.find('.');
  long long whole = atoll(fixed.substr(0, point).c_str());
  int cents = point == std::string::npos ? 0 : atoi(fixed.substr(point + 1, 2).c_str());
  if(whole == 0 && cents == 0) return zero;

  std::string wholePart, centsPart;
  if(whole >= 2)
    wholePart = (whole <= 999999999 ? numberWords((int)whole) : std::to_string(whole)) + " " + (ron ? "lei" : code);
  else if(whole == 1)
    wholePart = "un " + (ron ? std::string("leu") : code);
  if(cents >= 2)
    centsPart = numberWords(cents) + " " + (ron ? "bani" : "cenţi");
  else if(cents == 1)
    centsPart = std::string(" un ") + (ron ? "ban" : "cent");
  // " şi " joins only when both parts exist; simplified then removes the doubled and leading
  // spaces the word builders leave. For 2.01 RON: " doi lei", " un ban", giving "doi lei şi un
  // ban".
  std::string out = wholePart.empty() || centsPart.empty() ? wholePart + centsPart : wholePart + " şi " + centsPart;
  return simplified(out);
}

} // namespace

ORVString sumaInLitere(double amount, const ORVString& currency) {
  std::string code = bytesOf(currency);
  // A negative amount reads as "minus" and the words of its magnitude.
  if(amount < 0) return ORVString("minus " + amountWords(-amount, code));
  return ORVString(amountWords(amount, code));
}

FX::FXString numarInLitere(int n) {
  return fxText(numberWords(n));
}

ORVString dateToText(const ORVString& date) {
  int year, month, day;
  dateFields(bytesOf(date), year, month, day);
  char buf[48];
  snprintf(buf, sizeof buf, "%02d-%02d-%04d", day, month, year);
  return ORVString(buf);
}

ORVString dateToText(int yyyymmdd) {
  return dateToText(ORVString(std::to_string(yyyymmdd)));
}

FX::FXDate parseFxDate(const FX::FXString& date) {
  int year, month, day;
  dateFields(bytesOf(date), year, month, day);
  // A text with no date gives all fields 0 and thus the zero day number instead of an FXDate built
  // from 0, 0, 0.
  if(year + month + day == 0) return FX::FXDate((FX::FXuint)0);
  return FX::FXDate(year, month, day);
}

FX::FXDate parseFxDate(unsigned int yyyymmdd) {
  return parseFxDate(fxText(std::to_string(yyyymmdd)));
}

FX::FXString removeDiacritics(const FX::FXString& text) {
  // Left half of the table, then the right half: the order in which they are applied.
  static const char *const aReplace[][2] = {
      {"Ă", "A"},  {"ă", "a"},  {"Â", "A"}, {"â", "a"}, {"Ë", "E"},  {"ë", "e"},  {"Î", "I"}, {"î", "i"},
      {"Ţ", "T"},  {"Ț", "T"},  {"ţ", "t"}, {"ț", "t"}, {"Ş", "S"},  {"Ș", "S"},  {"ş", "s"}, {"ș", "s"},
      {"“", "\""}, {"”", "\""}, {"’", "'"}, {"–", "-"}, {"«", "<<"}, {"»", ">>"},
  };
  std::string s = bytesOf(text);
  // One full pass per pair, in table order; every replacement is ASCII, so no pass can create a
  // sequence that a later pass would match.
  for(const auto& r : aReplace) {
    std::string_view from = r[0], to = r[1];
    std::string out;
    out.reserve(s.size());
    size_t start = 0, pos;
    while((pos = s.find(from, start)) != std::string::npos) {
      out.append(s, start, pos - start);
      out.append(to);
      start = pos + from.size();
    }
    out.append(s, start, std::string::npos);
    s.swap(out);
  }
  return fxText(s);
}

FX::FXString percentText(double value) {
  std::string s = fixedText(value, 2);
  size_t point = s.find('.');
  // The zero trimming runs only when there is a decimal point, so the "0" that fixedText returns
  // on failure keeps its digit; "3.00" becomes "3" and "12.50" becomes "12.5".
  if(point != std::string::npos) {
    while(s.back() == '0')
      s.pop_back();
    if(s.back() == '.') s.pop_back();
  }
  return fxText(s + "%");
}

FX::FXString reformatDecimal(const FX::FXString& text) {
  // Read like strtod in the C locale: leading white space and a '+' sign are allowed,
  // the number ends at the first byte that cannot continue it.
  std::string s = bytesOf(text);
  size_t i = 0;
  while(i < s.size() && isWhite((unsigned char)s[i]))
    i++;
  // std::from_chars accepts neither white space nor "+", so both are skipped here; "+-" is left as
  // is, and then from_chars fails on the "+" and the result is 0.
  if(i < s.size() && s[i] == '+' && !(i + 1 < s.size() && s[i + 1] == '-')) i++;
  double x = 0;
  auto r = std::from_chars(s.data() + i, s.data() + s.size(), x);
  // On result_out_of_range from_chars leaves x untouched, so it is also 0 then. For "  +12.5x" the
  // reading stops at "x" and the text becomes "12.50".
  if(r.ec == std::errc::invalid_argument) x = 0;
  return fxText(fixedText(x, decimalPrecision));
}

double roundPrecision(double x) {
  double scale = std::pow(10.0, decimalPrecision);
  // With decimalPrecision 2 the scale is 100: 0.125 becomes 12.5, rounds to 13, giving 0.13, and
  // -0.125 gives -0.13.
  return std::round(x * scale) / scale;
}

ORVString formatAddress(const ORVString& street, const ORVString& locality, const ORVString& county,
                        const ORVString& country) {
  std::string line = bytesOf(street);
  // ", " goes in only after something is already written, so an empty street leaves no leading
  // comma.
  auto separate = [&line] {
    if(!line.empty()) line += ", ";
  };
  if(locality.length() > 0) {
    separate();
    line += "Loc. " + bytesOf(locality);
  }
  if(county.length() > 0) {
    separate();
    std::string c = bytesOf(county);
    // Bucharest's sectors and Bucharest itself are not counties.
    bool isBucharest = bytesOf(county.toAscii(ORVString::Romanian::Replace).toUpper()) == "BUCURESTI";
    // "Jud. " is omitted when the county text starts with "Sector" or compares equal to BUCURESTI
    // after the diacritic replacement and upper-casing.
    if(c.compare(0, 6, "Sector") != 0 && !isBucharest) line += "Jud. ";
    line += c;
  }
  if(country.length() > 0) {
    separate();
    line += bytesOf(country);
  }
  return ORVString(line);
}

std::vector<ORVString> iconListColumn(const FX::FXIconList& list) {
  std::vector<ORVString> out;
  for(FX::FXint i = 0; i < list.getNumItems(); i++) {
    // Section 7 counted from 0 is the eighth field; items whose field is empty or only white space
    // are skipped, so the result can be shorter than the list.
    std::string field = bytesOf(list.getItemText(i).section('\t', 7));
    size_t b = 0, e = field.size();
    while(b < e && isWhite((unsigned char)field[b]))
      b++;
    while(e > b && isWhite((unsigned char)field[e - 1]))
      e--;
    if(e > b) out.push_back(ORVString(field.substr(b, e - b)));
  }
  return out;
}

FX::FXString hexDump(const unsigned char *pBytes, int nBytes) {
  static const char zHex[] = "0123456789ABCDEF";
  std::string out;
  for(int i = 0; i < nBytes; i++) {
    // The break comes before bytes 24, 48 and so on, so the text never ends with a line break.
    if(i > 0 && i % 24 == 0) out += '\n';
    out += zHex[pBytes[i] >> 4];
    out += zHex[pBytes[i] & 15];
  }
  return fxText(out);
}

FX::FXString md5Hex(const FX::FXString& text) {
  unsigned char aDigest[EVP_MAX_MD_SIZE];
  unsigned int nDigest = 0;
  // A failed digest gives the empty text; MD5 yields 16 bytes, hence 32 digits, and buf holds two
  // digits plus the NUL that snprintf writes.
  if(EVP_Digest(text.text(), (size_t)text.length(), aDigest, &nDigest, EVP_md5(), nullptr) != 1) return FX::FXString();
  std::string out;
  char buf[3];
  for(unsigned int i = 0; i < nDigest; i++) {
    snprintf(buf, sizeof buf, "%02x", aDigest[i]);
    out += buf;
  }
  return fxText(out);
}
