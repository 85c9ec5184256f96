// Reading and clamping a typed time of day: 25:61:99 becomes 23:59:59 and an empty part
// 00 once its field loses the focus. The clock field notifies nobody, so there is no
// saved state here.
#include "widgets/ORVClockParts.h"

#include "widgets/ORVDateParts.h"

#include <algorithm>
#include <cstdio>

namespace {

// Trims only spaces and tabs. A text that is all blanks gives the empty string.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if(first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

void ORVClockParts::clear() {
  hour.clear();
  minute.clear();
  second.clear();
}

void ORVClockParts::setValue(std::string_view text) {
  if(text.empty()) {
    clear();
    return;
  }
  const auto colons = std::count(text.begin(), text.end(), ':');
  // Exactly two colons split the text at the first and last colon, so "7:5:" gives "7", "5" and
  // "".
  if(colons == 2) {
    const size_t first = text.find(':'), last = text.rfind(':');
    hour = text.substr(0, first);
    minute = text.substr(first + 1, last - first - 1);
    second = text.substr(last + 1);
  }
  else if(colons > 0) {
    hour = minute = second = "00";
  }
  else {
    // Without colons the text is cut by position into pieces of at most two characters. "123"
    // gives "12", "3" and "", and anything after the sixth character is ignored.
    auto piece = [&](size_t pos) { return std::string(pos < text.size() ? text.substr(pos, 2) : std::string_view()); };
    hour = piece(0);
    minute = piece(2);
    second = piece(4);
  }
  normalize(Part::Hour);
  normalize(Part::Minute);
  normalize(Part::Second);
}

void ORVClockParts::normalize(Part part) {
  std::string& text = part == Part::Hour ? hour : part == Part::Minute ? minute : second;
  // The read number is clamped to 0..23 for the hour and 0..59 for the others, so 61 becomes 59.
  const int value = std::clamp(ORVDateParts::readPart(text), 0, part == Part::Hour ? 23 : 59);
  char out[8];
  std::snprintf(out, sizeof out, "%02d", value);
  text = out;
}

std::string ORVClockParts::value() const {
  const std::string h = trimmed(hour), m = trimmed(minute), s = trimmed(second);
  // Parts are read without clamping here. The value is whatever the parts hold until they are
  // normalized.
  if(h.empty() || m.empty() || s.empty()) return {};
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", ORVDateParts::readPart(h), ORVDateParts::readPart(m),
                ORVDateParts::readPart(s));
  return text;
}
