#pragma once
// The language-dependent texts of printed documents: label translation of the print
// markup, printed dates and the currency word after an amount.

#include "core/ORVString.h"
#include "core/ORVStringMap.h"

/// `text` with every "{label}" of `translations` replaced by its translation (entries in key
/// order); labels without an entry keep their braces and print in italics. With no
/// translations at all every brace is removed, so the labels print in plain Romanian.
ORVString translateMarkup(const ORVStringMap& translations, const ORVString& text);

/// A stored YYYY-MM-DD date as printed in `language`: DD-MM-YYYY for Romanian (empty or
/// "ro"), "Mar 5, 2024" otherwise; a month outside 1-12 gives the stored text.
ORVString formatPrintDate(const ORVString& language, const ORVString& date);

/// The word after an amount: in Romanian "RON" is "LEU" for exactly 1 and "LEI" for any other
/// amount; every other code, and every code in another language, is printed as it is.
ORVString currencyLabel(const ORVString& language, const ORVString& currency, double amount);
