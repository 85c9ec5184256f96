#pragma once
// ORVJudeteIso: the 41 Romanian counties with their ISO 3166-2:RO codes, and the
// conversion of a delivery location between the form a user types and the form of the
// e-invoice (CIUS-RO), where Bucharest is the county "RO-B" and its sector the locality.

#include "core/ORVString.h"

#include <span>

class ORVJudeteIso {
public:
  /// One county: its ISO 3166-2:RO code, its name, and the key that typed names are matched on.
  struct Judet {
    const char *zCode; // "RO-BN"
    const char *zName; // "Bistrița-Năsăud", with the comma-below letters ș and ț
    const char *zKey;  // "bistritanasaud": ASCII, lower case, without spaces and '-'
  };

  /// The 41 counties; Bucharest ("RO-B") is not among them.
  static std::span<const Judet> judete();
  /// The code of the county whose key matches the typed name, or an empty text.
  static ORVString codeForName(const ORVString& name);
  /// The county name of a code (byte for byte), or the code itself when unknown.
  static ORVString nameForCode(const ORVString& code);
  /// Display form to e-invoice form of a Romanian location (county to code, Bucharest sectors).
  static void toEfactura(ORVString& locality, ORVString& county, const ORVString& countryCode);
  /// E-invoice form to display form of a Romanian location.
  static void fromEfactura(ORVString& locality, ORVString& county, const ORVString& countryCode);
  /// The key under which a typed county name is looked up.
  static ORVString searchKey(const ORVString& name);
  /// True for one of the 42 codes of ISO 3166-2:RO ("RO-CJ", "RO-B"), byte for byte.
  static bool isCode(const ORVString& code);
  /// The Bucharest sector that a text names ("Sector 4", "Sectorul 4", "SECTOR 4", "sector4"), 1 to 6; else 0.
  static int sectorNumber(const ORVString& text);
};
