#pragma once
// Fixed-point number with exactly eight decimals in a signed 64-bit integer, plus a
// validity flag: money, quantities, prices, VAT and exchange rates are computed in it.

#include "core/ORVString.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

/// A number times 10^8 and whether it holds a usable value; copied by value.
class ORVDecimal {
public:
  int64_t value = 0;  // the number times 10^8
  bool valid = false; // false when default-made, parsed from "" or out of range

  /// Zero, not valid.
  ORVDecimal() = default;
  /// Parses the text (see set()).
  explicit ORVDecimal(const ORVString& text);
  /// n × 10^8, valid; a whole number beyond the range gives 0, not valid.
  template<std::integral T> ORVDecimal(T n) {
    if constexpr(std::is_signed_v<T>)
      setWhole(n < 0, n < 0 ? 0 - uint64_t(n) : uint64_t(n));
    else
      setWhole(false, uint64_t(n));
  }
  /// x × 10^8 rounded half away from zero in double; NaN or out of range gives 0, not valid.
  ORVDecimal(double x);

  /// Parses a number text: sign, digits, one "." and at most eight decimals; the first
  /// other byte ends it. "" gives 0, not valid; any other text is valid ("abc" is 0).
  void set(const ORVString& text);
  /// The text with `decimals` decimals (clamped to 0..8 for rounding), rounded half away
  /// from zero; "." point and no grouping unless asked, whatever the locale.
  ORVString toString(int decimals, bool trimZeros = false, bool grouping = false, bool emptyWhenZero = false) const;
  /// Rounds in place to n decimals, half away from zero; sets `valid`.
  void round(int n);
  /// value = v × 10^(8−n), or v ÷ 10^(n−8) truncated when n > 8; valid.
  void setScaled(int64_t v, int n);
  /// The number rounded to n decimals as a count of 10^−n units (12.345, 2 → 1235).
  int64_t toScaled(int n) const;
  /// The number rounded to a whole number.
  int64_t toInt() const;
  /// The number rounded to n decimals, as a double.
  double toDouble(int n) const;
  /// The position of the last non-zero decimal digit, 0..8.
  int decimalsNeeded() const;
  /// Whether the text is acceptable input for a field with maxDecimals decimals.
  static bool isValidText(const ORVString& text, int maxDecimals);
  /// Writes label + toString(decimals, trimZeros, grouping) and a newline to standard error.
  void print(const char *label, int decimals, bool trimZeros = false, bool grouping = false) const;

  /// Same value and same validity.
  bool operator==(const ORVDecimal&) const = default;

private:
  void setWhole(bool negative, uint64_t magnitude);
};

/// The sum, valid; a sum beyond the range gives 0, not valid.
ORVDecimal operator+(const ORVDecimal& a, const ORVDecimal& b);
/// The difference, valid; a difference beyond the range gives 0, not valid.
ORVDecimal operator-(const ORVDecimal& a, const ORVDecimal& b);
/// The product rounded half away from zero to eight decimals; out of range: 0, not valid.
ORVDecimal operator*(const ORVDecimal& a, const ORVDecimal& b);
/// The quotient rounded half away from zero to eight decimals; out of range or a zero
/// divisor: 0, not valid.
ORVDecimal operator/(const ORVDecimal& a, const ORVDecimal& b);
