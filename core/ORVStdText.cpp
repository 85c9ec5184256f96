// Text scanning on standard strings. The white-space set of collapseWhitespace is the C
// locale's, fixed here so that no locale changes what a page's text collapses to.
#include "core/ORVStdText.h"

#include <cstring>

namespace stdtext {

namespace {

const char *const kCollapseSet = " \t\n\r\f\v";

} // namespace

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string textBetween(const std::string& text, const std::string& startMarker, const std::string& endMarker) {
  if(endMarker.empty()) return std::string();
  const size_t s = text.find(startMarker);
  if(s == std::string::npos) return std::string();
  const size_t b = s + startMarker.size();
  const size_t e = text.find(endMarker, b);
  if(e == std::string::npos) return std::string();
  return text.substr(b, e - b);
}

std::string collapseWhitespace(const std::string& text) {
  const size_t b = text.find_first_not_of(kCollapseSet);
  if(b == std::string::npos) return std::string();
  const size_t e = text.find_last_not_of(kCollapseSet);
  std::string out;
  out.reserve(e - b + 1);
  bool inRun = false;
  for(size_t i = b; i <= e; ++i) {
    if(std::strchr(kCollapseSet, text[i]) && text[i] != 0) {
      if(!inRun) out += ' ';
      inRun = true;
    }
    else {
      out += text[i];
      inRun = false;
    }
  }
  return out;
}

} // namespace stdtext
