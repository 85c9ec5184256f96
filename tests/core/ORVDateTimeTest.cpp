// Date texts, calendar arithmetic and the corrected clock (offset set by hand here;
// the SNTP query itself is tested against loopback servers in ORVDateTimeNetTest).
#include "core/ORVDateTime.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <string>

namespace {

// The text is copied with its length, not up to the first zero byte.
std::string str(const ORVString& s) {
  return std::string(s.text(), (size_t)s.length());
}

// Pins the offset for one test and puts 0 back afterwards.
class OffsetGuard {
public:
  // The guard puts the offset back to 0 in its destructor, so the reset also happens when an
  // ASSERT leaves the test early.
  explicit OffsetGuard(int64_t offset) { ORVDateTime::clockOffset.store(offset); }
  ~OffsetGuard() { ORVDateTime::clockOffset.store(0); }
};

// The date is written in whatever time zone TZ currently selects.
std::string localDate(time_t t) {
  struct tm lt {};
  localtime_r(&t, &lt);
  char buf[32];
  strftime(buf, sizeof buf, "%Y-%m-%d", &lt);
  return buf;
}

} // namespace

TEST(ORVDateTime, DaysInMonthFollowsTheGregorianLeapRule) {
  struct Row {
    int year, month, days;
  };
  // 2000 is a leap year because it divides by 400, while 2100 divides by 100 only, so it has 28
  // days. Months 0 and 13 still give 31.
  const Row rows[] = {
      {2000, 2, 29}, {2024, 2, 29},  {2100, 2, 28}, {2023, 2, 28},  {2024, 4, 30}, {2024, 6, 30},
      {2024, 9, 30}, {2024, 11, 30}, {2024, 1, 31}, {2024, 12, 31}, {2024, 0, 31}, {2024, 13, 31},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.year) + "-" + std::to_string(r.month));
    EXPECT_EQ(ORVDateTime::daysInMonth(r.year, r.month), r.days);
  }
}

TEST(ORVDateTime, IsValidDateAcceptsOnlyRealDaysOfTheYears2000To2100) {
  struct Row {
    const char *date;
    bool valid;
  };
  // Only the exact YYYY-MM-DD shape is accepted, and only for years 2000 to 2100 inclusive, with a
  // real day of that month.
  const Row rows[] = {
      {"2024-02-29", true},  {"2100-12-31", true},  {"2000-01-01", true},  {"1999-12-31", false},
      {"2101-01-01", false}, {"2024-02-30", false}, {"2024-00-10", false}, {"2023-02-29", false},
      {"2024-13-01", false}, {"", false},           {"20240101", false},   {"2024-01-01-01", false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.date);
    EXPECT_EQ(ORVDateTime::isValidDate(ORVString(r.date)), r.valid);
  }
  // The numeric overload applies the same day check; day 0 is refused.
  EXPECT_TRUE(ORVDateTime::isValidDate(2024, 2, 29));
  EXPECT_FALSE(ORVDateTime::isValidDate(2024, 2, 0));
}

TEST(ORVDateTime, NormalizeDateReadsTypedDates) {
  struct Row {
    const char *typed, *normal;
  };
  // Dots, slashes and dashes all separate fields. A four-digit leading field is read as the year;
  // otherwise the order is day, month, year. Single-digit fields are padded. The result is empty
  // when the date is not real.
  const Row rows[] = {
      {"31.12.2024", "2024-12-31"},
      {"2024/12/31", "2024-12-31"},
      {"1.2.2024", "2024-02-01"},
      {"5-3-2024", "2024-03-05"},
      {"2024.3.5", "2024-03-05"},
      {"2024-02-29", "2024-02-29"},
      {"29.02.2023", ""}, // not a leap year
      {"2024-13-01", ""},
      {"20241231", ""}, // no separator
      {"31.12", ""},    // two fields
      {"31.12.2024.1", ""},
      {"31/12.2024", ""}, // the first separator decides: "31" and "12.2024"
      {"", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    EXPECT_EQ(str(ORVDateTime::normalizeDate(ORVString(r.typed))), r.normal);
  }
}

TEST(ORVDateTime, AddDaysCarriesOverMonthsAndYears) {
  struct Row {
    const char *date;
    int n;
    const char *result;
  };
  // addDays also reads the compact 20241231 form. From 2024-01-31, 29 days reach Feb 29 and the
  // 30th reaches Mar 1. 36524 is 100 × 365 plus 24 leap days, since the 25 multiples of 4 from
  // 2024 to 2120 include 2100, which is not a leap year.
  const Row rows[] = {
      {"2024-02-28", 1, "2024-02-29"},     {"2024-02-28", 2, "2024-03-01"},  {"20241231", 1, "2025-01-01"},
      {"2024-03-01", -1, "2024-02-29"},    {"2024-01-01", -1, "2023-12-31"}, {"2024-03-30", 0, "2024-03-30"},
      {"2024-01-31", 30, "2024-03-01"},    {"2024-10-26", 2, "2024-10-28"}, // across the end of summer time
      {"2024-03-30", 2, "2024-04-01"},                                      // across its start
      {"2024-01-01", 36524, "2124-01-01"},                                  // 2100 is not a leap year,
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.date) + " + " + std::to_string(r.n));
    EXPECT_EQ(str(ORVDateTime::addDays(ORVString(r.date), r.n)), r.result);
  }
}

TEST(ORVDateTime, AddDaysIsTheSameInEveryTimeZone) {
  const char *oldTz = getenv("TZ");
  std::string saved = oldTz ? oldTz : "";
  // The zones range from UTC−5 to UTC+14, and two of them change summer time on these dates. Pure
  // calendar arithmetic must give the same days in all of them.
  for(const char *zone : {"Europe/Bucharest", "America/New_York", "Pacific/Kiritimati", "UTC"}) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    tzset();
    EXPECT_EQ(str(ORVDateTime::addDays(ORVString("2024-03-30"), 2)), "2024-04-01");
    EXPECT_EQ(ORVDateTime::daysBetween(ORVString("2024-03-30"), ORVString("2024-04-01")), 2);
    EXPECT_EQ(ORVDateTime::daysBetween(ORVString("2024-10-26"), ORVString("2024-10-28")), 2);
  }
  // TZ is restored, or unset again, and tzset is re-run so that later tests see the original zone.
  if(oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(ORVDateTime, DaysBetweenCountsWholeDays) {
  struct Row {
    const char *from, *to;
    int days;
  };
  // 2000 to 2100 holds 25 leap days, so 36525 days, or 3,155,760,000 seconds, which is more than
  // 2^31.
  const Row rows[] = {
      {"2024-03-30", "2024-04-01", 2},
      {"2024-04-01", "2024-03-30", -2},
      {"2024-01-01", "2025-01-01", 366},
      {"2024-05-05", "2024-05-05", 0},
      // 2^31 seconds are only 24,855 days: a 32-bit difference of seconds would wrap here.
      {"2000-01-01", "2100-01-01", 36525},
      {"2100-01-01", "2000-01-01", -36525},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.from) + " .. " + r.to);
    EXPECT_EQ(ORVDateTime::daysBetween(ORVString(r.from), ORVString(r.to)), r.days);
  }
}

TEST(ORVDateTime, FormatTimestampWritesLocalTime) {
  // A timestamp of 0 stands for no time and formats as empty.
  EXPECT_EQ(str(ORVDateTime::formatTimestamp(0)), "");
  time_t t = 1718000000; // 2024-06-10
  struct tm lt {};
  localtime_r(&t, &lt);
  char buf[64];
  strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &lt);
  EXPECT_EQ(str(ORVDateTime::formatTimestamp(t)), buf);
  // The network offset is not added to a stored time.
  OffsetGuard guard(3600);
  EXPECT_EQ(str(ORVDateTime::formatTimestamp(t)), buf);
}

TEST(ORVDateTime, WithoutOffsetNowIsTheLocalClock) {
  ORVDateTime::clockOffset.store(0);
  time_t before = time(nullptr);
  int64_t now = ORVDateTime::now();
  std::string today = str(ORVDateTime::today());
  time_t after = time(nullptr);
  // With offset 0, now() must fall between two readings of time() taken around it.
  EXPECT_GE(now, (int64_t)before);
  EXPECT_LE(now, (int64_t)after);
  EXPECT_TRUE(today == localDate(before) || today == localDate(after));
}

TEST(ORVDateTime, OffsetShiftsEveryCorrectedTime) {
  OffsetGuard guard(120);
  time_t local = time(nullptr);
  int64_t now = ORVDateTime::now();
  // The difference may be 121 when the second ticks between the two readings.
  EXPECT_GE(now - (int64_t)local, 120);
  EXPECT_LE(now - (int64_t)local, 121);

  // Two days ahead: today, todayMidnight and the formatted texts all follow.
  ORVDateTime::clockOffset.store(2 * 86400);
  local = time(nullptr);
  std::string expected = localDate(local + 2 * 86400);
  EXPECT_EQ(str(ORVDateTime::today()), expected);
  EXPECT_EQ(str(ORVDateTime::formatNow(ORVString("%Y-%m-%d"))), expected);
  std::string compact = str(ORVDateTime::compactTimestamp());
  ASSERT_EQ(compact.size(), 14u);
  // The compact stamp has 14 characters, the first 8 being YYYYMMDD of the shifted date.
  EXPECT_EQ(compact.substr(0, 8), expected.substr(0, 4) + expected.substr(5, 2) + expected.substr(8, 2));
  time_t midnight = (time_t)ORVDateTime::todayMidnight();
  struct tm m {};
  localtime_r(&midnight, &m);
  EXPECT_EQ(localDate(midnight), expected);
  // todayMidnight is 00:00:00 local time on the shifted date.
  EXPECT_EQ(m.tm_hour * 3600 + m.tm_min * 60 + m.tm_sec, 0);

  // Three hours behind, shortly after midnight, today is still yesterday's date.
  const char *oldTz = getenv("TZ");
  std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  time_t utcNow = time(nullptr);
  // sinceMidnight is the number of seconds into the current UTC day. The offset sets the corrected
  // clock to 00:01 today minus 3 h, that is 21:01 yesterday. For example, at 10:00 UTC,
  // sinceMidnight is 36000 and the corrected time is midnight + 60 − 10800.
  int64_t sinceMidnight = utcNow % 86400;
  ORVDateTime::clockOffset.store(-sinceMidnight + 60 - 3 * 3600); // 3 h behind 00:01
  EXPECT_EQ(str(ORVDateTime::today()), localDate(utcNow - sinceMidnight - 86400));
  if(oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(ORVDateTime, MailDateIsAnRfc5322DateWithEnglishNames) {
  // Under a Romanian locale strftime would write "Vin" and "ian"; the header must not.
  const char *lc = setlocale(LC_ALL, "ro_RO.UTF-8");
  std::string text = str(ORVDateTime::mailDate());
  // The comparison time is read right after the header is built, and the tolerance of two seconds
  // absorbs a slow python start.
  const int64_t written = ORVDateTime::now(); // python may start slowly on a loaded machine
  if(lc) setlocale(LC_ALL, "C");
  static const std::regex re(
      R"((Sun|Mon|Tue|Wed|Thu|Fri|Sat), [1-9][0-9]? (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) )"
      R"(\d{4} \d{2}:\d{2}:\d{2} [+-]\d{4} \(.+\))");
  EXPECT_TRUE(std::regex_match(text, re)) << text;
  // Python's e-mail parser reads it back as the same moment.
  orvtest::CommandResult r = orvtest::run(
      {"/usr/bin/python3", "-c",
       "import sys,email.utils;print(int(email.utils.parsedate_to_datetime(sys.argv[1]).timestamp()))", text});
  ASSERT_EQ(r.status, 0) << r.err;
  int64_t parsed = atoll(r.out.c_str());
  // The moment Python reads back must lie within 2 s of the one recorded.
  EXPECT_LE(std::llabs(parsed - written), 2);
}
