#pragma once
// Text scanning on standard strings, shared by the e-invoice conversions and the readers of
// the tax authority's and the Finance Ministry's pages.

#include <string>

namespace stdtext {

/// True when the text begins with the prefix (an empty prefix always matches).
bool startsWith(const std::string& text, const std::string& prefix);
/// The part between the first start marker and the first end marker after it, or "".
std::string textBetween(const std::string& text, const std::string& startMarker, const std::string& endMarker);
/// Trims " \t\n\r\f\v" at both ends and turns every inner run of them into one space.
std::string collapseWhitespace(const std::string& text);

} // namespace stdtext
