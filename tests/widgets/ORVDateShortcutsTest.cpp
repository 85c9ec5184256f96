// Shortcut periods of the date interval against a pinned clock and time zone.
#include "widgets/ORVDateShortcuts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Pins the local time zone for one test and restores the previous one.
class PinnedZone {
public:
  explicit PinnedZone(const char *zone) {
    const char *old = std::getenv("TZ");
    hadOld = old != nullptr;
    if(hadOld) previous = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~PinnedZone() {
    if(hadOld)
      setenv("TZ", previous.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  bool hadOld = false;
  std::string previous;
};

// Seconds since 1970 of a local wall-clock time in the pinned zone.
time_t localTime(int y, int m, int d, int hh = 12, int mm = 0, int ss = 0) {
  struct tm t {};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = hh;
  t.tm_min = mm;
  t.tm_sec = ss;
  t.tm_isdst = -1;
  return mktime(&t);
}

} // namespace

TEST(ORVDateShortcuts, ComputesPeriodsFromThePinnedClock) {
  PinnedZone zone("Europe/Bucharest");
  using S = ORVDateShortcuts;
  struct Row {
    const char *what;
    S::Shortcut shortcut;
    time_t now;
    const char *networkToday, *from, *to;
  };
  const Row rows[] = {
      {"today", S::Today, localTime(2024, 5, 17), "2024-05-17", "2024-05-17", "2024-05-17"},
      {"yesterday just after midnight", S::Yesterday, localTime(2024, 3, 1, 0, 0, 5), "", "2024-02-29", "2024-02-29"},
      {"yesterday on New Year's Day", S::Yesterday, localTime(2025, 1, 1, 0, 1), "", "2024-12-31", "2024-12-31"},
      // 00:30 on the day after summer time starts: 24 hours back would land two days back
      {"yesterday across summer time", S::Yesterday, localTime(2024, 4, 1, 0, 30), "", "2024-03-31", "2024-03-31"},
      {"last month in January", S::LastMonth, localTime(2025, 1, 15), "", "2024-12-01", "2024-12-31"},
      {"last month on January 1st", S::LastMonth, localTime(2025, 1, 1, 0, 0), "", "2024-12-01", "2024-12-31"},
      {"last month is a leap February", S::LastMonth, localTime(2024, 3, 31), "", "2024-02-01", "2024-02-29"},
      {"last month is a common February", S::LastMonth, localTime(2023, 3, 1), "", "2023-02-01", "2023-02-28"},
      {"last month has 30 days", S::LastMonth, localTime(2024, 5, 31), "", "2024-04-01", "2024-04-30"},
      {"current month in April", S::CurrentMonth, localTime(2024, 4, 10), "2024-04-10", "2024-04-01", "2024-04-30"},
      {"current month, leap February", S::CurrentMonth, localTime(2024, 2, 10), "2024-02-10", "2024-02-01",
       "2024-02-29"},
      // the network date wins over the system clock for this one shortcut
      {"current month follows the network date", S::CurrentMonth, localTime(2024, 1, 31, 23, 59), "2024-02-01",
       "2024-02-01", "2024-02-29"},
      {"current year", S::CurrentYear, localTime(2024, 7, 1), "", "2024-01-01", "2024-12-31"},
      {"last year", S::LastYear, localTime(2024, 1, 1, 0, 0), "", "2023-01-01", "2023-12-31"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const ORVDateRange range = S::range(r.shortcut, r.now, r.networkToday);
    EXPECT_EQ(range.from, r.from);
    EXPECT_EQ(range.to, r.to);
  }
}

TEST(ORVDateShortcuts, LabelsFollowTheButtonOrder) {
  const char *expected[] = {"Azi", "Ieri", "Luna curentă", "Luna trecută", "Anul curent", "Anul trecut"};
  for(int i = 0; i < ORVDateShortcuts::COUNT; ++i)
    EXPECT_STREQ(ORVDateShortcuts::label(ORVDateShortcuts::Shortcut(i)), expected[i]);
}
