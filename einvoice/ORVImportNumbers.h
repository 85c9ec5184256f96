#pragma once
// Number conversions of the invoice imports: each failure names the field and its value
// in Romanian, so the import's error box tells the user what to fix in the file.

#include <cstddef>
#include <string>

/// The leading whole number (base 10) of `text`, as std::stoll reads it. Throws
/// std::runtime_error "<field> „<text>” nu este un număr întreg." when there is none or it
/// does not fit 64 bits.
long long wholeNumber(const std::string& text, const char *zField);
/// The same, naming `shown` in the message (the whole identifier a number was cut from).
long long wholeNumber(const std::string& text, const char *zField, const std::string& shown);
/// The decimal number of `text`, as std::stod reads it; throws "<field> „<text>” nu este un
/// număr." when there is none or it is out of range.
double decimalNumber(const std::string& text, const char *zField);
/// The XML parser's message: description, byte offset and a fragment of at most 40 bytes
/// around it, without line feeds.
std::string xmlParseMessage(const std::string& text, const char *zDescription, std::ptrdiff_t offset);
