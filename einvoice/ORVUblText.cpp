// Text helpers of the e-invoice conversions, on standard strings as the reader and the
// imports hold their texts. None keeps state; the character sets are plain constants.
// An empty search text or separator (which no caller passes) returns the text unchanged.

#include "einvoice/ORVUblText.h"

#include "core/ORVDateTime.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

namespace ubl {

namespace {

bool isSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

/// The day number of a YYYY-MM-DD text as the C library reads it (an unreadable text counts
/// as the zeroed calendar time).
long dayNumber(const std::string& date) {
  std::tm tm{};
  strptime(date.c_str(), "%Y-%m-%d", &tm);
  return ORVDateTime::dayNumber(tm.tm_year + 1900L, tm.tm_mon + 1L, tm.tm_mday);
}

/// True for a text of the form YYYY-MM-DD (digits and dashes by position).
bool isIsoDateForm(const std::string& date) {
  if(date.size() != 10) return false;
  for(size_t i = 0; i < date.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if(dash ? date[i] != '-' : !std::isdigit(static_cast<unsigned char>(date[i]))) return false;
  }
  return true;
}

} // namespace

std::string trimWhitespace(const std::string& text) {
  size_t b = 0, e = text.size();
  while(b < e && isSpace(text[b]))
    ++b;
  while(e > b && isSpace(text[e - 1]))
    --e;
  return text.substr(b, e - b);
}

std::string squeezeWhitespace(const std::string& text) {
  std::string s = text;
  s.erase(std::unique(s.begin(), s.end(), [](char a, char b) { return isSpace(a) && isSpace(b); }), s.end());
  return s;
}


bool startsLowercase(const std::string& text) {
  if(text.empty()) return false;
  if(std::islower(static_cast<unsigned char>(text[0]))) return true;
  for(const char *z : {"ă", "â", "î", "ș", "ț"}) {
    if(startsWith(text, z)) return true;
  }
  return false;
}


std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
  if(search.empty()) return text;
  std::string s = text;
  size_t pos = 0;
  while((pos = s.find(search, pos)) != std::string::npos) {
    s.replace(pos, search.size(), replacement);
    pos += replacement.size();
  }
  return s;
}

std::vector<std::string> splitText(const std::string& text, const std::string& separator) {
  if(separator.empty()) return {text};
  std::vector<std::string> pieces;
  size_t b = 0;
  for(;;) {
    const size_t e = text.find(separator, b);
    if(e == std::string::npos) break;
    pieces.push_back(text.substr(b, e - b));
    b = e + separator.size();
  }
  pieces.push_back(text.substr(b));
  return pieces;
}

std::string displayDate(const std::string& date, const std::string& separator) {
  if(!isIsoDateForm(date)) return date;
  return date.substr(8, 2) + separator + date.substr(5, 2) + separator + date.substr(0, 4);
}

int dayDifference(const std::string& from, const std::string& to) {
  // Calendar days: a day of 23 or 25 hours at a clock change is still one day.
  return static_cast<int>(dayNumber(to) - dayNumber(from));
}

} // namespace ubl
