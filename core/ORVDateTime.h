#pragma once
// Dates as YYYY-MM-DD texts, and the current time corrected by the network clock.

#include "core/ORVString.h"

#include <atomic>
#include <cstdint>

/// Static functions over date texts (YYYY-MM-DD, some also YYYYMMDD) and over the
/// current time. "Corrected now" is the local clock plus `clockOffset`, which the
/// SNTP query of `syncNetworkClock` sets once per process.
class ORVDateTime {
public:
  /// Seconds to add to the local clock; 0 until (and unless) the time server answers.
  static std::atomic<int64_t> clockOffset;

  /// The default time server: a public NTP pool, on the standard NTP port.
  static constexpr const char *DEFAULT_TIME_SERVER = "pool.ntp.org";
  static constexpr int DEFAULT_TIME_PORT = 123;
  /// How long the query waits for the answer, in milliseconds.
  static constexpr int DEFAULT_CLOCK_TIMEOUT_MS = 1000;

  /// Chooses the time server that `syncNetworkClock` asks (a setting; tests use 127.0.0.1).
  static void setTimeServer(const ORVString& host, int port = DEFAULT_TIME_PORT);
  /// Changes how long `syncNetworkClock` waits for an answer (tests shorten it).
  static void setClockTimeout(int milliseconds);

  /// Asks the time server once and stores its difference to the local clock in `clockOffset`.
  static void syncNetworkClock();

  /// Corrected now as YYYY-MM-DD.
  static ORVString today();
  /// Corrected now, in seconds since 1970.
  static int64_t now();
  /// Local midnight of today (corrected).
  static int64_t todayMidnight();
  /// t in local time as DD/MM/YYYY HH:MM:SS (no offset added); the empty text for t = 0.
  static ORVString formatTimestamp(int64_t t);
  /// Corrected now through strftime with the caller's format.
  static ORVString formatNow(const ORVString& format);
  /// Corrected now as YYYYMMDDHHMMSS.
  static ORVString compactTimestamp();
  /// Corrected now as the value of an e-mail Date header (RFC 5322).
  static ORVString mailDate();
  /// The date n days after `date` (YYYY-MM-DD or YYYYMMDD), as YYYY-MM-DD.
  static ORVString addDays(const ORVString& date, int n);
  /// Days since 1970-01-01 of a calendar date (proleptic Gregorian), by arithmetic alone:
  /// no time zone, so no clock change can lengthen or shorten a day.
  static long dayNumber(long year, long month, long day);
  /// Whole days from `from` to `to` (both YYYY-MM-DD); negative when `to` is earlier.
  static int daysBetween(const ORVString& from, const ORVString& to);
  /// True for a YYYY-MM-DD text of a real day of the years 2000 to 2100.
  static bool isValidDate(const ORVString& date);
  /// True for a real day of the years 2000 to 2100.
  static bool isValidDate(int year, int month, int day);
  /// Days of the month (31 for month numbers outside 1..12).
  static int daysInMonth(int year, int month);
  /// A typed date (D.M.YYYY, YYYY/M/D, D-M-YYYY...) as YYYY-MM-DD, or the empty text.
  static ORVString normalizeDate(const ORVString& text);
};
