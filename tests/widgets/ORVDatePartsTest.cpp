// Typed dates: reading, correction to 1900..2099 and the change report that decides
// whether a date field notifies its owner.
#include "widgets/ORVDateParts.h"

#include <gtest/gtest.h>

namespace {

ORVDateParts typed(const char *day, const char *month, const char *year) {
  ORVDateParts p;
  p.day = day;
  p.month = month;
  p.year = year;
  return p;
}

} // namespace

TEST(ORVDateParts, CorrectsTypedDatesToTheNearestValidDay) {
  struct Row {
    const char *day, *month, *year, *expected;
  };
  const Row rows[] = {
      {"31", "02", "2023", "2023-02-28"}, // February of a common year
      {"29", "02", "2023", "2023-02-28"},
      {"29", "02", "2024", "2024-02-29"}, // leap year: kept
      {"29", "02", "1900", "1900-02-28"}, // divisible by 100, not by 400
      {"29", "02", "2000", "2000-02-29"}, // divisible by 400
      {"31", "04", "2024", "2024-04-30"},
      {"5", "13", "2024", "2024-12-05"}, // month clamps, day keeps
      {"", "", "2024", "2024-01-01"},    // empty parts read as 0, then clamp up
      {"0", "5", "3000", "2099-05-01"},
      {"15", "06", "24", "1900-06-15"}, // a two-digit year is not a 21st-century
                                        // year
      {"15", "06", "1899", "1900-06-15"},
      {"15", "06", "9999", "2099-06-15"},
      {"99", "99", "", "1900-12-31"},
      {"-3", "0", "2024", "2024-01-01"}, // negative and zero parts
      {"1", "1", "2099", "2099-01-01"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.day) + "/" + r.month + "/" + r.year);
    ORVDateParts p = typed(r.day, r.month, r.year);
    EXPECT_TRUE(p.normalize());
    EXPECT_EQ(p.value(), r.expected);
    EXPECT_TRUE(p.isValid());
  }
}

TEST(ORVDateParts, FormatsPartsWithLeadingZeros) {
  ORVDateParts p = typed("5", "13", "2024");
  p.normalize();
  EXPECT_EQ(p.day, "05");
  EXPECT_EQ(p.month, "12");
  EXPECT_EQ(p.year, "2024");
  EXPECT_EQ(p.valueDMY(), "05-12-2024");
}

TEST(ORVDateParts, ReportsAChangeOnlyAgainstTheSavedTexts) {
  ORVDateParts p = typed("29", "02", "2024");
  p.save(); // the focus came in on this date
  EXPECT_FALSE(p.normalize()) << "a valid date typed exactly as it was changes nothing";

  p.day = "31"; // corrected back to the very text the field had at focus-in
  EXPECT_FALSE(p.normalize());
  EXPECT_EQ(p.value(), "2024-02-29");

  p.month = "4"; // an impossible day of another month: corrected, and a change
  EXPECT_TRUE(p.normalize());
  EXPECT_EQ(p.value(), "2024-04-29");
  p.month = "2";
  p.day = "31";
  EXPECT_TRUE(p.normalize());
  EXPECT_EQ(p.value(), "2024-02-29");
  EXPECT_FALSE(p.normalize()) << "a second correction without a new edit reports no change";

  p.day = "1"; // same number, new text: rewritten as "01", which differs from the saved "29"
  EXPECT_TRUE(p.normalize());
  EXPECT_EQ(p.day, "01");
}

TEST(ORVDateParts, ClearedFieldKeepsReportingUntilFocusReturns) {
  ORVDateParts p;
  p.setValue("2024-05-06");
  p.save();
  p.clear();
  EXPECT_TRUE(p.normalize()); // the date was removed
  EXPECT_TRUE(p.normalize()); // saved texts stay until the focus comes back
  EXPECT_EQ(p.value(), "");
  EXPECT_TRUE(p.isEmpty());
  p.save();
  EXPECT_FALSE(p.normalize());

  ORVDateParts never;
  EXPECT_FALSE(never.normalize()) << "an empty field that was always empty did not change";
}

TEST(ORVDateParts, ReadsStoredAndTypedTexts) {
  struct Row {
    const char *text, *expected;
  };
  const Row rows[] = {
      {"2024-03-05", "2024-03-05"},
      {"2024-3-5", "2024-03-05"},   // pieces of any width
      {"2024/03/05", "2024-03-05"}, // by position
      {"2024.03.05", "2024-03-05"},
      {"2024-03-05 10:11:12", "2024-03-05"}, // a time of day after the date
      {"05-03-2024", "1900-03-31"},          // day first is not a recognised input
      {"2023-02-31", "2023-02-28"},
      {"2024", "2024-01-01"},                     // missing month and day read as 0
      {"abcd-ef-gh", "1900-01-01"},               // letters read as 0, then clamp
      {"99999999999999999999-1-1", "2099-01-01"}, // no overflow on a long number
      {"", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    ORVDateParts p;
    p.setValue(r.text);
    EXPECT_EQ(p.value(), r.expected);
  }
}

TEST(ORVDateParts, ReadsPartsAsLeadingDecimalNumbers) {
  struct Row {
    const char *text;
    int value;
  };
  const Row rows[] = {{"", 0}, {"abc", 0}, {"07", 7}, {"12ab", 12}, {" 9", 9}, {"-4", -4}, {"2147483648", 2147483647}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ORVDateParts::readPart(r.text), r.value);
  }
}
