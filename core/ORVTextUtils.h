#pragma once
// Text and number helpers shared by editors, lists, printouts and exports: amounts in
// Romanian words, date texts, diacritic removal, percentages and address lines.

#include "core/ORVString.h"

#include <fx.h>

#include <vector>

/// Decimals with which amounts are shown; nothing changes it.
inline constexpr int decimalPrecision = 2;

/// The amount in Romanian words with its currency ("doi lei şi un ban"); below one billion.
ORVString sumaInLitere(double amount, const ORVString& currency);
/// n (0 to 999,999,999) in Romanian words; runs of spaces and spaces at the ends may remain.
FX::FXString numarInLitere(int n);
/// A date YYYY-MM-DD or YYYYMMDD as DD-MM-YYYY (the empty text gives 00-00-0000).
ORVString dateToText(const ORVString& date);
/// The date of the number yyyymmdd as DD-MM-YYYY.
ORVString dateToText(int yyyymmdd);
/// The toolkit date of a YYYY-MM-DD or YYYYMMDD text; day number 0 when it holds no date.
FX::FXDate parseFxDate(const FX::FXString& date);
/// The toolkit date of the number yyyymmdd; day number 0 for 0.
FX::FXDate parseFxDate(unsigned int yyyymmdd);
/// A copy without Romanian diacritics and typographic quotes and dashes.
FX::FXString removeDiacritics(const FX::FXString& text);
/// The number with at most two decimals (trailing zeros dropped) and "%": 12.5 gives 12.5%.
FX::FXString percentText(double value);
/// The text read as a number and written again with `decimalPrecision` decimals.
FX::FXString reformatDecimal(const FX::FXString& text);
/// x rounded half away from zero to `decimalPrecision` decimals.
double roundPrecision(double x);
/// The one-line postal address: street, "Loc. " locality, "Jud. " county, country.
ORVString formatAddress(const ORVString& street, const ORVString& locality, const ORVString& county,
                        const ORVString& country);
/// The eighth TAB-separated field (trimmed) of every item of the list, where not empty.
std::vector<ORVString> iconListColumn(const FX::FXIconList& list);
/// Two upper-case hexadecimal digits per byte, a line break after each 24 bytes but the last.
FX::FXString hexDump(const unsigned char *pBytes, int nBytes);
/// The MD5 digest (RFC 1321) of the text's bytes as 32 lower-case hexadecimal digits.
FX::FXString md5Hex(const FX::FXString& text);
