// Reading and correcting a typed date. A date field never refuses what was typed: on
// Enter or when the focus leaves it, the parts are clamped to the nearest valid date of
// 1900..2099 (day 31 of a short month becomes its last day), and the owner is told only
// when a part really changed since the focus came in.
#include "widgets/ORVDateParts.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

std::string format(const char *pattern, int value) {
  char text[16];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

} // namespace

int ORVDateParts::readPart(std::string_view text) {
  size_t i = 0;
  while(i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  bool negative = false;
  if(i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for(; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if(value > INT_MAX) value = INT_MAX; // saturate: the number is clamped afterwards anyway
  }
  return int(negative ? -value : value);
}

int ORVDateParts::daysInMonth(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if(m < 1 || m > 12) return 31;
  if(m == 2 && (y % 400 == 0 || (y % 4 == 0 && y % 100 != 0))) return 29;
  return days[m - 1];
}

void ORVDateParts::clear() {
  day.clear();
  month.clear();
  year.clear();
}

bool ORVDateParts::isEmpty() const {
  return day.empty() && month.empty() && year.empty();
}

bool ORVDateParts::isValid() const {
  const int y = readPart(year), m = readPart(month), d = readPart(day);
  if(y < MIN_YEAR || y > MAX_YEAR || m < 1 || m > 12 || d < 1) return false;
  return d <= daysInMonth(y, m);
}

bool ORVDateParts::normalize() {
  if(isEmpty()) return !savedYear.empty() || !savedMonth.empty() || !savedDay.empty();
  int y = readPart(year), m = readPart(month), d = readPart(day);
  if(!isValid()) {
    y = std::clamp(y, MIN_YEAR, MAX_YEAR);
    m = std::clamp(m, 1, 12);
    d = d <= 0 ? 1 : std::min(d, daysInMonth(y, m));
  }
  year = format("%04d", y);
  month = format("%02d", m);
  day = format("%02d", d);
  bool changed = false;
  for(auto [now, saved] : {std::pair{&year, &savedYear}, std::pair{&month, &savedMonth}, std::pair{&day, &savedDay}}) {
    if(*now != *saved) {
      *saved = *now;
      changed = true;
    }
  }
  return changed;
}

void ORVDateParts::setValue(std::string_view text) {
  if(text.empty()) {
    clear();
    return;
  }
  int y, m, d;
  if(std::count(text.begin(), text.end(), '-') == 2) {
    // Y-M-D with pieces of any width: 2024-3-5 reads like 2024-03-05.
    const size_t first = text.find('-'), second = text.find('-', first + 1);
    y = readPart(text.substr(0, first));
    m = readPart(text.substr(first + 1, second - first - 1));
    d = readPart(text.substr(second + 1));
  }
  else {
    // By position, whatever the separators: 2024/03/05, 2024.03.05, "2024-03-05 10:00".
    auto piece = [&](size_t pos, size_t n) { return pos < text.size() ? text.substr(pos, n) : std::string_view(); };
    y = readPart(piece(0, 4));
    m = readPart(piece(5, 2));
    d = readPart(piece(8, 2));
  }
  year = format("%04d", y);
  month = format("%02d", m);
  day = format("%02d", d);
  normalize();
}

void ORVDateParts::save() {
  savedDay = day;
  savedMonth = month;
  savedYear = year;
}

std::string ORVDateParts::value() const {
  if(isEmpty()) return {};
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", readPart(year), readPart(month), readPart(day));
  return text;
}

std::string ORVDateParts::valueDMY() const {
  if(isEmpty()) return {};
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", readPart(day), readPart(month), readPart(year));
  return text;
}
