// Typed times of day: reading "H:M:S" or "HHMMSS" and clamping each part.
#include "widgets/ORVClockParts.h"

#include <gtest/gtest.h>

TEST(ORVClockParts, ReadsAndClampsTimes) {
  struct Row {
    const char *text, *expected;
  };
  const Row rows[] = {
      {"25:61:99", "23:59:59"}, {"7:5:9", "07:05:09"},
      {"12:30", "00:00:00"},   // one colon is not a time
      {"1:2:3:4", "00:00:00"}, // nor are three
      {"123456", "12:34:56"},  // by position
      {"9", "09:00:00"},       // missing positions read as 0
      {"-1:-5:x", "00:00:00"}, // negative and letters
      {"23:59:59", "23:59:59"}, {"", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    ORVClockParts p;
    p.setValue(r.text);
    EXPECT_EQ(p.value(), r.expected);
  }
}

TEST(ORVClockParts, EmptyPartGivesNoValueUntilCorrected) {
  ORVClockParts p;
  p.setValue("10:20:30");
  p.minute = "";
  EXPECT_EQ(p.value(), "");
  p.normalize(ORVClockParts::Part::Minute); // the minute field loses the focus
  EXPECT_EQ(p.value(), "10:00:30");
  p.hour = "77";
  p.normalize(ORVClockParts::Part::Hour);
  EXPECT_EQ(p.hour, "23");
}
