// ORVFixed: a signed 64-bit count of 10^-8 units with the truncating arithmetic its callers
// were built on. Results the type cannot hold (beyond the 64-bit range, or a division by
// zero) become 0, and sums wrap like the machine's integers, so no input is undefined.

#include "core/ORVFixed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int64_t kScale = 100000000; // 10^8

constexpr int64_t kPow10[9] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// A double count of units as a value, truncated toward zero; 0 when it cannot be held.
int64_t truncated(double units) {
  if(units >= -0x1p63 && units < 0x1p63) return int64_t(units);
  return 0;
}

// The white space of the C library's "C" locale, whatever locale the program runs in.
bool isBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

ORVFixed::ORVFixed(const ORVString& text) {
  const char *p = text.text();
  const char *end = p + text.length();
  while(p < end && isBlank(*p))
    ++p;
  bool negative = false;
  if(p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  // The whole part is a 32-bit number: beyond 2,147,483,647 it stays at that maximum.
  int64_t whole = 0;
  for(; p < end && *p >= '0' && *p <= '9'; ++p)
    whole = std::min<int64_t>(whole * 10 + (*p - '0'), INT32_MAX);
  int64_t fraction = 0;
  int digits = 0;
  if(p < end && *p == '.')
    for(++p; p < end && digits < 8 && *p >= '0' && *p <= '9'; ++p, ++digits)
      fraction = fraction * 10 + (*p - '0');
  const int64_t magnitude = whole * kScale + fraction * kPow10[8 - digits];
  value = negative ? -magnitude : magnitude;
}

ORVFixed::ORVFixed(int n) : value(int64_t(n) * kScale) {}

ORVFixed::ORVFixed(double x) : value(truncated(x * 1e8)) {}

ORVFixed& ORVFixed::operator+=(const ORVFixed& other) {
  value = int64_t(uint64_t(value) + uint64_t(other.value));
  return *this;
}

ORVFixed& ORVFixed::operator-=(const ORVFixed& other) {
  value = int64_t(uint64_t(value) - uint64_t(other.value));
  return *this;
}

ORVFixed& ORVFixed::operator*=(const ORVFixed& other) {
  const __int128 product = (__int128)(value / 10000) * (other.value / 10000);
  value = product >= INT64_MIN && product <= INT64_MAX ? int64_t(product) : 0;
  return *this;
}

ORVFixed& ORVFixed::operator/=(const ORVFixed& other) {
  if(other.value == 0) {
    value = 0;
    return *this;
  }
  value = truncated((double(value) / 1e8) / (double(other.value) / 1e8) * 1e8);
  return *this;
}

ORVFixed& ORVFixed::operator/=(double divisor) {
  value = divisor == 0 ? 0 : truncated((double(value) / 1e8) / divisor * 1e8);
  return *this;
}

ORVString ORVFixed::toString(int decimals) const {
  const int k = std::clamp(decimals, 0, 8);
  uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
  if(decimals < 8) magnitude += 5 * uint64_t(kPow10[7 - k]);
  // The sign goes by the unrounded value: -0.001 with two decimals is "-0.00".
  char out[48];
  int n = snprintf(out, sizeof out, "%s%llu", value < 0 ? "-" : "", (unsigned long long)(magnitude / kScale));
  if(decimals > 0) {
    char fraction[9];
    snprintf(fraction, sizeof fraction, "%08llu", (unsigned long long)(magnitude % kScale));
    snprintf(out + n, sizeof out - size_t(n), ".%.*s", k, fraction);
  }
  return ORVString(out);
}
