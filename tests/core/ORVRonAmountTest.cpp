// RON equivalents: the rate over its multiplier first, decimal rounding half away from zero,
// and a multiplier of 0 or less read as 1 so that no amount is ever infinite.
#include "core/ORVRonAmount.h"

#include <gtest/gtest.h>

TEST(ORVRonAmount, DividesTheRateByItsMultiplierBeforeMultiplying) {
  struct Row {
    const char *zAmount, *zRate;
    int multiplier;
    const char *zRon; // with 2 decimals
  };
  const Row rows[] = {
      {"100", "4.975", 1, "497.50"},      {"19", "4.975", 1, "94.53"}, // 94.525: the half goes away from zero
      {"-19", "4.975", 1, "-94.53"},                                   // a storno amount
      {"1000", "1.2345", 100, "12.35"},                                // a rate per 100 units
      {"10000000", "2", 3, "6666666.70"},                              // 2 ÷ 3 = 0.66666667 first, then × the amount
      {"100", "4.975", 0, "497.50"},                                   // a multiplier of 0 counts as 1
      {"100", "4.975", -5, "497.50"},                                  // as does a negative one
      {"0", "4.975", 1, "0.00"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.zAmount) + " × " + r.zRate + " / " + std::to_string(r.multiplier));
    const ORVDecimal ron = ronAmount(ORVDecimal(ORVString(r.zAmount)), ORVDecimal(ORVString(r.zRate)), r.multiplier);
    EXPECT_TRUE(ron.valid);
    EXPECT_EQ(ron.toString(2).toStdString(), r.zRon);
  }
}
