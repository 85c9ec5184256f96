// ORVDecimal: a signed 64-bit count of 10^-8 units and a validity flag.
// All rounding is half away from zero on the decimal digits of the magnitude, products
// and quotients go through 128-bit integers, and texts are written digit by digit, so
// nothing depends on floating point or on the locale. Results the range cannot hold
// (and a zero divisor) give 0, not valid, instead of wrapping.

#include "core/ORVDecimal.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint64_t kScale = 100000000; // 10^8
constexpr uint64_t kMaxPositive = uint64_t(INT64_MAX);
constexpr uint64_t kMaxNegative = uint64_t(INT64_MAX) + 1; // |INT64_MIN|

constexpr uint64_t kPow10[20] = {1ull,
                                 10ull,
                                 100ull,
                                 1000ull,
                                 10000ull,
                                 100000ull,
                                 1000000ull,
                                 10000000ull,
                                 100000000ull,
                                 1000000000ull,
                                 10000000000ull,
                                 100000000000ull,
                                 1000000000000ull,
                                 10000000000000ull,
                                 100000000000000ull,
                                 1000000000000000ull,
                                 10000000000000000ull,
                                 100000000000000000ull,
                                 1000000000000000000ull,
                                 10000000000000000000ull};

// |v| without the overflow of negating INT64_MIN.
uint64_t magnitudeOf(int64_t v) {
  return v < 0 ? 0 - uint64_t(v) : uint64_t(v);
}

// Rounds a magnitude to n decimals (0..7), half away from zero: the single next digit
// decides, which is exact for the magnitude. The result may exceed INT64_MAX by < 10^8.
uint64_t roundMagnitude(uint64_t magnitude, int n) {
  const uint64_t unit = kPow10[8 - n];
  const uint64_t rest = magnitude % unit;
  magnitude -= rest;
  if(rest >= unit / 2) magnitude += unit;
  return magnitude;
}

// A signed 128-bit result as a number: in range it is valid, otherwise 0 and not valid.
ORVDecimal fromWide(__int128 v) {
  ORVDecimal d;
  if(v >= INT64_MIN && v <= INT64_MAX) {
    d.value = int64_t(v);
    d.valid = true;
  }
  return d;
}

// A sign and a magnitude as a number; beyond the range: 0, not valid.
ORVDecimal fromMagnitude(bool negative, unsigned __int128 magnitude) {
  ORVDecimal d;
  if(magnitude <= (negative ? kMaxNegative : kMaxPositive)) {
    d.value = negative ? int64_t(0 - uint64_t(magnitude)) : int64_t(magnitude);
    d.valid = true;
  }
  return d;
}

} // namespace

ORVDecimal::ORVDecimal(const ORVString& text) {
  set(text);
}

ORVDecimal::ORVDecimal(double x) {
  // Computed in double, as callers converting stored doubles expect; NaN fails both tests.
  const double scaled = x * 1e8 + (x < 0 ? -0.5 : 0.5);
  if(scaled >= -0x1p63 && scaled < 0x1p63) {
    value = int64_t(scaled);
    valid = true;
  }
}

void ORVDecimal::setWhole(bool negative, uint64_t magnitude) {
  *this = fromMagnitude(negative, (unsigned __int128)magnitude * kScale);
}

void ORVDecimal::set(const ORVString& text) {
  const char *p = text.text();
  const int n = text.length();
  value = 0;
  valid = n > 0;
  if(n <= 0) return;

  bool negative = false;
  bool inFraction = false;
  int i = 0;
  if(p[0] == '+' || p[0] == '-') {
    negative = p[0] == '-';
    i = 1;
  }
  else if(p[0] == '.') {
    inFraction = true;
    i = 1;
  }
  else if(p[0] < '0' || p[0] > '9') {
    return; // not a number: a valid zero
  }

  // The whole part stops growing once it is far beyond the range; the range check below
  // then rejects it, so a text of any length has a defined result.
  constexpr uint64_t kWholeCap = 1000000000000ull; // 10^12 > the 11-digit maximum
  uint64_t whole = 0;
  uint64_t fraction = 0;
  int fractionDigits = 0;
  for(; i < n; ++i) {
    const char c = p[i];
    if(c >= '0' && c <= '9') {
      if(inFraction) {
        if(fractionDigits == 8) break; // further decimals are cut off, not rounded
        fraction = fraction * 10 + uint64_t(c - '0');
        ++fractionDigits;
      }
      else if(whole < kWholeCap) {
        whole = whole * 10 + uint64_t(c - '0');
      }
    }
    else if(c == '.' && !inFraction) {
      inFraction = true;
    }
    else {
      break;
    }
  }
  const unsigned __int128 magnitude = (unsigned __int128)whole * kScale + fraction * kPow10[8 - fractionDigits];
  *this = fromMagnitude(negative, magnitude);
  // An over-long text is the one non-empty text that is not valid.
}

ORVString ORVDecimal::toString(int decimals, bool trimZeros, bool grouping, bool emptyWhenZero) const {
  if(emptyWhenZero && value == 0) return ORVString();
  const int k = std::clamp(decimals, 0, 8);
  uint64_t magnitude = magnitudeOf(value);
  if(k < 8) magnitude = roundMagnitude(magnitude, k);
  const bool negative = value < 0 && magnitude != 0;

  // Whole digits, right to left, with a "," between groups of three when asked.
  char whole[32];
  int w = 0;
  uint64_t rest = magnitude / kScale;
  int digits = 0;
  do {
    if(grouping && digits > 0 && digits % 3 == 0) whole[w++] = ',';
    whole[w++] = char('0' + rest % 10);
    rest /= 10;
    ++digits;
  } while(rest != 0);

  char out[48];
  int o = 0;
  if(negative) out[o++] = '-';
  while(w > 0)
    out[o++] = whole[--w];

  // The first k of the eight decimal digits, trailing zeros dropped when asked.
  char fraction[8];
  uint64_t f = magnitude % kScale;
  for(int d = 7; d >= 0; --d) {
    fraction[d] = char('0' + f % 10);
    f /= 10;
  }
  int keep = k;
  if(decimals > 0 && trimZeros)
    while(keep > 0 && fraction[keep - 1] == '0')
      --keep;
  if(keep > 0) {
    out[o++] = '.';
    memcpy(out + o, fraction, size_t(keep));
    o += keep;
  }
  out[o] = 0;

  ORVString text(out);
  if(decimals > 8 && !trimZeros) {
    static const char zeros[] = "0000000000000000000000000000000000000000000000000000000000000000";
    for(int pad = decimals - 8; pad > 0; pad -= 64)
      text.append(ORVString(zeros, std::min(pad, 64)));
  }
  return text;
}

void ORVDecimal::round(int n) {
  if(n >= 8) {
    valid = true;
    return;
  }
  *this = fromMagnitude(value < 0, roundMagnitude(magnitudeOf(value), std::max(n, 0)));
}

void ORVDecimal::setScaled(int64_t v, int n) {
  if(n > 8) {
    // |v| < 10^19, so dividing by 10^19 or more leaves nothing.
    value = n - 8 >= 19 ? 0 : v / int64_t(kPow10[n - 8]);
    valid = true;
    return;
  }
  if(8 - n > 19) {
    *this = fromMagnitude(v < 0, v == 0 ? 0 : kMaxNegative + 1);
    return;
  }
  *this = fromWide((__int128)v * kPow10[8 - n]);
}

int64_t ORVDecimal::toScaled(int n) const {
  n = std::clamp(n, 0, 8);
  if(n == 8) return value;
  const uint64_t units = roundMagnitude(magnitudeOf(value), n) / kPow10[8 - n];
  return value < 0 ? int64_t(0 - units) : int64_t(units);
}

int64_t ORVDecimal::toInt() const {
  return toScaled(0);
}

double ORVDecimal::toDouble(int n) const {
  n = std::clamp(n, 0, 8);
  const uint64_t magnitude = n == 8 ? magnitudeOf(value) : roundMagnitude(magnitudeOf(value), n);
  const double d = double(magnitude) / 1e8;
  return value < 0 ? -d : d;
}

int ORVDecimal::decimalsNeeded() const {
  uint64_t fraction = magnitudeOf(value) % kScale;
  if(fraction == 0) return 0;
  int needed = 8;
  while(fraction % 10 == 0) {
    fraction /= 10;
    --needed;
  }
  return needed;
}

bool ORVDecimal::isValidText(const ORVString& text, int maxDecimals) {
  const char *p = text.text();
  const int n = text.length();
  if(n == 0) return true;
  bool point = false;
  int decimals = 0;
  for(int i = 0; i < n; ++i) {
    const char c = p[i];
    if(c >= '0' && c <= '9') {
      if(point && ++decimals > maxDecimals) return false;
    }
    else if(c == '.' && !point) {
      point = true;
    }
    else if(!(c == '-' && i == 0)) {
      return false; // '+' is refused here although the parser takes it
    }
  }
  return true;
}

void ORVDecimal::print(const char *label, int decimals, bool trimZeros, bool grouping) const {
  toString(decimals, trimZeros, grouping, false).print(label, nullptr);
}

ORVDecimal operator+(const ORVDecimal& a, const ORVDecimal& b) {
  return fromWide((__int128)a.value + b.value);
}

ORVDecimal operator-(const ORVDecimal& a, const ORVDecimal& b) {
  return fromWide((__int128)a.value - b.value);
}

ORVDecimal operator*(const ORVDecimal& a, const ORVDecimal& b) {
  __int128 product = (__int128)a.value * b.value;
  product += product >= 0 ? 50000000 : -50000000;
  return fromWide(product / (__int128)kScale);
}

ORVDecimal operator/(const ORVDecimal& a, const ORVDecimal& b) {
  if(b.value == 0) return ORVDecimal();                         // 0, not valid: never a trap
  __int128 quotient = (__int128)a.value * 1000000000 / b.value; // nine decimals
  quotient += quotient >= 0 ? 5 : -5;
  return fromWide(quotient / 10);
}
