#pragma once
// A simpler fixed-point number on the same 10^-8 scale as ORVDecimal, without a validity
// flag: its product cuts both operands to four decimals and its quotient goes through
// double, truncating. Exchange rates of the currency selector travel in it.

#include "core/ORVString.h"

#include <cstdint>

/// A number times 10^8.
class ORVFixed {
public:
  int64_t value = 0; // the number times 10^8

  /// Parses the text: leading blanks, a sign, whole digits, "." and up to eight decimals.
  explicit ORVFixed(const ORVString& text);
  /// n × 10^8.
  ORVFixed(int n = 0);
  /// x × 10^8 truncated toward zero; NaN or a result beyond the range gives 0.
  ORVFixed(double x);

  /// Adds the other number.
  ORVFixed& operator+=(const ORVFixed& other);
  /// Subtracts the other number.
  ORVFixed& operator-=(const ORVFixed& other);
  /// (a ÷ 10^4) × (b ÷ 10^4), each quotient truncated: both cut to four decimals.
  ORVFixed& operator*=(const ORVFixed& other);
  /// The quotient computed in double, truncated; a zero divisor gives 0.
  ORVFixed& operator/=(const ORVFixed& other);
  /// The quotient by a double, computed in double, truncated; a zero divisor gives 0.
  ORVFixed& operator/=(double divisor);
  /// The text with `decimals` decimals (clamped to 0..8), rounded half away from zero.
  ORVString toString(int decimals) const;
};
