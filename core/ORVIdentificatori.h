#pragma once
// Checks of the Romanian identifiers that documents carry: the fiscal code (CIF),
// the personal numeric code (CNP) and the IBAN. None of them throws.

#include <cstdint>
#include <string>

/// True when the text is a fiscal code: 2 to 10 ASCII digits whose last is the check digit.
bool isValidCif(const std::string& zCif);
/// The same check on the decimal text of a number.
bool isValidCif(uint64_t cif);
/// True for a fiscal code as typed: an optional two-character prefix ("RO") before the digits.
bool isValidCifText(const std::string& zText);
/// True when the text is a personal numeric code of 13 digits with a correct check digit.
bool isValidCnp(const std::string& zCnp);
/// True when the text is an IBAN whose ISO 13616 (mod 97) check digits are right.
bool isValidIban(const std::string& zIban);
