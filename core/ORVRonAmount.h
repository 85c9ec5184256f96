#pragma once
// The RON equivalent of a foreign-currency amount, computed one way everywhere it is shown
// (lists, prints, exports): in ORVDecimal, the rate divided by its multiplier first.

#include "core/ORVDecimal.h"

/// amount × (rate ÷ multiplier), each step rounded to eight decimals; a zero or negative
/// multiplier counts as 1, so the result is never infinite or undefined.
ORVDecimal ronAmount(const ORVDecimal& amount, const ORVDecimal& rate, int multiplier);
