/*
 * Turns print markup and stored values into text for a language: braced labels become
 * translations, dates follow Romanian or English order, and RON gets its Romanian word. An empty
 * language counts as Romanian.
 */
#include "printing/ORVPrnLabels.h"

#include <cmath>

namespace {

bool isRomanian(const ORVString& language) {
  return language.length() == 0 || language == ORVString("ro");
}

} // namespace

ORVString translateMarkup(const ORVStringMap& translations, const ORVString& text) {
  ORVString result = text;
  if(translations.isEmpty()) {
    result.removeChars("{}");
    return result;
  }
  for(const ORVStringMap::Pair pair : translations)
    result.replace("{" + pair.key + "}", pair.value);
  return result;
}

ORVString formatPrintDate(const ORVString& language, const ORVString& date) {
  if(isRomanian(language)) return date.toDisplayDate('-');
  static const char *const azMonth[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Characters 5-6 and 8-9 are the month and day of YYYY-MM-DD; "2024-03-05" gives month 3, so
  // "Mar 5, 2024".
  const int month = date.mid(5, 2).toInt();
  if(month < 1 || month > 12) return date;
  return ORVString::formatted("%s %d, %d", azMonth[month - 1], date.mid(8, 2).toInt(), date.left(4).toInt());
}

ORVString currencyLabel(const ORVString& language, const ORVString& currency, double amount) {
  if(!isRomanian(language) || !(currency == ORVString("RON"))) return currency;
  // Rounding to four decimals makes 1.00001 count as one (10000.1 rounds to 10000, LEU), while
  // 1.0001 gives 10001, LEI.
  return std::llround(amount * 10000.0) == 10000 ? ORVString("LEU") : ORVString("LEI");
}
