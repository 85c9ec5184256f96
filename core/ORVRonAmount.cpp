// RON equivalents. The rate is divided by the multiplier before it multiplies the amount, so
// that a list, a printout and an export of one document show the same RON figure; a stored
// multiplier of 0 (old or hand-edited rows) would otherwise make the division fail.
#include "core/ORVRonAmount.h"

ORVDecimal ronAmount(const ORVDecimal& amount, const ORVDecimal& rate, int multiplier) {
  const ORVDecimal divisor(multiplier > 0 ? multiplier : 1);
  return amount * (rate / divisor);
}
