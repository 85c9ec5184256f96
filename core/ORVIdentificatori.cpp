// Checksums of the fiscal code (CIF), the personal numeric code (CNP) and the IBAN.
// Only the check digits and the shape are examined, never registers or dates, so that
// an editor can mark a mistyped code at once and offline. The IBAN check is the
// ISO 13616 / ISO 7064 mod 97-10 rule; the CIF and CNP weights are those of the
// Romanian tax authority and population register.

#include "core/ORVIdentificatori.h"

namespace {

/// True for the ASCII digits only (isdigit would also follow the locale).
bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

/// True for the white-space bytes TAB, LF, VT, FF, CR and space.
bool isAsciiSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

/// A copy of the text without leading and trailing white space.
std::string trimWhitespace(const std::string& zText) {
  size_t iStart = 0;
  size_t iEnd = zText.size();
  while(iStart < iEnd && isAsciiSpace(zText[iStart]))
    iStart++;
  while(iEnd > iStart && isAsciiSpace(zText[iEnd - 1]))
    iEnd--;
  return zText.substr(iStart, iEnd - iStart);
}

} // namespace

bool isValidCif(const std::string& zCif) {
  static const int aWeight[] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
  const size_t n = zCif.size();
  if(n < 2 || n > 10) return false;
  for(char c : zCif) {
    if(!isAsciiDigit(c)) return false;
  }
  // The weights are aligned to the right of the digits before the check digit: the
  // digit just left of it has weight 2, the one before 3, then 5, 7, 1, ...
  int sum = 0;
  const size_t nBody = n - 1;
  for(size_t i = 0; i < nBody; i++) {
    sum += (zCif[i] - '0') * aWeight[9 - nBody + i];
  }
  int r = (sum * 10) % 11;
  if(r == 10) r = 0;
  return r == zCif[nBody] - '0';
}

bool isValidCif(uint64_t cif) {
  return isValidCif(std::to_string(cif));
}

bool isValidCifText(const std::string& zText) {
  size_t iDigit = 0;
  while(iDigit < zText.size() && !isAsciiDigit(zText[iDigit]))
    iDigit++;
  if(iDigit == zText.size()) return false;
  // The prefix ("RO" for a VAT payer) is not examined, only its length.
  const std::string zPrefix = trimWhitespace(zText.substr(0, iDigit));
  if(!zPrefix.empty() && zPrefix.size() != 2) return false;
  return isValidCif(zText.substr(iDigit));
}

bool isValidCnp(const std::string& zCnp) {
  static const int aWeight[] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
  if(zCnp.size() != 13) return false;
  int sum = 0;
  for(int i = 0; i < 12; i++) {
    if(!isAsciiDigit(zCnp[i])) return false;
    sum += (zCnp[i] - '0') * aWeight[i];
  }
  int r = sum % 11;
  if(r == 10) r = 1;
  return zCnp[12] == '0' + r;
}

bool isValidIban(const std::string& zIban) {
  const size_t n = zIban.size();
  if(n < 15 || n > 34) return false;
  // ISO 13616: the country code and check digits move to the end, letters become
  // 10..35, and the resulting number must leave 1 when divided by 97.
  int remainder = 0;
  for(size_t k = 0; k < n; k++) {
    const char c = zIban[(k + 4) % n];
    if(isAsciiDigit(c)) {
      remainder = (remainder * 10 + (c - '0')) % 97;
    }
    else if((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      const int value = (c >= 'a' ? c - 'a' : c - 'A') + 10;
      remainder = (remainder * 100 + value) % 97;
    }
    else {
      return false;
    }
  }
  return remainder == 1;
}
