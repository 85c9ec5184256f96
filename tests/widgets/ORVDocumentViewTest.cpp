// The RON value that the delivery-note, proforma and receipt lists give each row and total:
// decimal arithmetic, so that an amount on a half cent rounds as written, and a stored
// multiplier of 0 or less counting as 1 instead of dividing by it.
#include "widgets/ORVDocumentView.h"

#include <gtest/gtest.h>

TEST(ORVDocumentView, ValueRonIsAmountTimesRateOverMultiplier) {
  struct Case {
    const char *name;
    double amount;
    double curs;
    int multi;
    const char *ron; // two decimals
  } cases[] = {
      {"RON as stored", 119, 1.0, 1, "119.00"},
      {"half cent rounds up", 1.005, 1.0, 1, "1.01"},
      {"EUR", 10, 4.975, 1, "49.75"},
      {"HUF per hundred", 200, 1.25, 100, "2.50"},
      {"multiplier 0 counts as 1", 10, 4.975, 0, "49.75"},
      {"negative multiplier counts as 1", 10, 4.975, -5, "49.75"},
      {"credit note", -20.5, 4.9, 1, "-100.45"},
      {"no rate", 10, 0, 1, "0.00"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ORVDocumentView::valueRon(c.amount, c.curs, c.multi).toString(2), ORVString(c.ron));
  }
}
