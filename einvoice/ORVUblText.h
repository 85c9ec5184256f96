#pragma once
// Small text functions on standard strings shared by the e-invoice conversions and imports.

#include "core/ORVStdText.h"

#include <string>
#include <vector>

namespace ubl {

// The scanning helpers live in core/ (the master-data readers use them too).
using stdtext::collapseWhitespace;
using stdtext::startsWith;
using stdtext::textBetween;

/// Removes leading and trailing white space (the C library's space class).
std::string trimWhitespace(const std::string& text);
/// Keeps only the first character of every run of two or more white-space characters.
std::string squeezeWhitespace(const std::string& text);
/// True when the text begins with an ASCII lower-case letter or one of ă â î ș ț.
bool startsLowercase(const std::string& text);
/// Every occurrence of search replaced, scanning on after each inserted replacement.
std::string replaceAll(const std::string& text, const std::string& search, const std::string& replacement);
/// The pieces between the separators, empty pieces included.
std::vector<std::string> splitText(const std::string& text, const std::string& separator);
/// A YYYY-MM-DD text as DD<sep>MM<sep>YYYY; any other text unchanged.
std::string displayDate(const std::string& date, const std::string& separator);
/// Calendar days from one YYYY-MM-DD date to another, whatever clock changes lie between.
int dayDifference(const std::string& from, const std::string& to);

} // namespace ubl
