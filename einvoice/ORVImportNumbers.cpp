/*
 * Converts imported text to numbers, turning the standard library's parse errors into Romanian
 * messages that name the field and its value, and builds the XML parser's error text.
 */
#include "einvoice/ORVImportNumbers.h"

#include <algorithm>
#include <stdexcept>

long long wholeNumber(const std::string& text, const char *zField) {
  return wholeNumber(text, zField, text);
}

long long wholeNumber(const std::string& text, const char *zField, const std::string& shown) {
  try {
    // std::stoll reads only the leading number, so "12A" gives 12; text with no digits, or a value
    // beyond 64 bits, throws.
    return std::stoll(text, nullptr, 10);
  }
  catch(const std::logic_error&) {
    throw std::runtime_error(std::string(zField) + " „" + shown + "” nu este un număr întreg.");
  }
}

double decimalNumber(const std::string& text, const char *zField) {
  try {
    return std::stod(text);
  }
  catch(const std::logic_error&) {
    throw std::runtime_error(std::string(zField) + " „" + text + "” nu este un număr.");
  }
}

std::string xmlParseMessage(const std::string& text, const char *zDescription, std::ptrdiff_t offset) {
  const size_t at =
      static_cast<size_t>(std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size())));
  // Example: offset 50 takes bytes 30 to 69, while the message still shows the offset unclamped.
  const size_t from = at > 20 ? at - 20 : 0;
  std::string fragment = text.substr(from, std::min(text.size(), at + 20) - from);
  fragment.erase(std::remove(fragment.begin(), fragment.end(), '\n'), fragment.end());
  return std::string("Eroare la parsarea XML: ") + zDescription + ", la offset: " + std::to_string(offset) +
         "\nFragment: [...]" + fragment + "[...]";
}
