// Shortcut periods of the date interval: today, yesterday (the calendar day before today),
// this and last month, this and last year. Month ends are written as day 31 and brought
// down by the date field's own correction, so February and 30-day months need no table
// here. "Luna curentă" follows the network-corrected date, the others the system clock.
#include "widgets/ORVDateShortcuts.h"

#include "widgets/ORVDateParts.h"

#include <cstdio>

namespace {

struct tm localParts(time_t t) {
  struct tm parts {};
  localtime_r(&t, &parts);
  return parts;
}

// The corrected date of a text, as the date field would show it after setValue.
std::string corrected(const std::string& text) {
  ORVDateParts parts;
  parts.setValue(text);
  return parts.value();
}

std::string dateText(int y, int m, int d) {
  char text[48];
  std::snprintf(text, sizeof text, "%d-%d-%d", y, m, d);
  return text;
}

} // namespace

const char *ORVDateShortcuts::label(Shortcut shortcut) {
  static const char *const labels[COUNT] = {"Azi",          "Ieri",        "Luna curentă",
                                            "Luna trecută", "Anul curent", "Anul trecut"};
  return shortcut >= 0 && shortcut < COUNT ? labels[shortcut] : "";
}

ORVDateRange ORVDateShortcuts::range(Shortcut shortcut, time_t now, std::string_view networkToday) {
  const struct tm local = localParts(now);
  const int year = local.tm_year + 1900, month = local.tm_mon + 1;
  switch(shortcut) {
    case Today: {
      const std::string day = corrected(dateText(year, month, local.tm_mday));
      return {day, day};
    }
    case Yesterday: {
      // The calendar day before today's local date. Now minus 86,400 seconds would give
      // two days back just after midnight on the day after summer time starts.
      struct tm before = local;
      before.tm_mday -= 1;
      before.tm_hour = 12;
      before.tm_isdst = -1;
      mktime(&before); // normalises day 0 to the last day of the month before
      const std::string day = corrected(dateText(before.tm_year + 1900, before.tm_mon + 1, before.tm_mday));
      return {day, day};
    }
    case CurrentMonth: {
      ORVDateParts today;
      today.setValue(networkToday);
      const int y = ORVDateParts::readPart(today.year), m = ORVDateParts::readPart(today.month);
      return {corrected(dateText(y, m, 1)), corrected(dateText(y, m, 31))};
    }
    case LastMonth: {
      const int y = month == 1 ? year - 1 : year, m = month == 1 ? 12 : month - 1;
      return {corrected(dateText(y, m, 1)), corrected(dateText(y, m, 31))};
    }
    case CurrentYear:
      return {corrected(dateText(year, 1, 1)), corrected(dateText(year, 12, 31))};
    case LastYear:
      return {corrected(dateText(year - 1, 1, 1)), corrected(dateText(year - 1, 12, 31))};
    default:
      return {};
  }
}
