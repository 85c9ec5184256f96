#pragma once
// ORVTariIso: Romanian names of the countries the program deals with, by their
// ISO 3166-1 alpha-2 code (the country codes of e-invoice addresses).

#include <span>
#include <string>

class ORVTariIso {
public:
  /// One country: its ISO 3166-1 alpha-2 code and its Romanian name.
  struct Tara {
    const char *zCode; // "MD"
    const char *zName; // "Republica Moldova", with the comma-below letters ș and ț
  };

  /// The 29 countries: Romania, its neighbours and the other members of the European Union.
  static std::span<const Tara> tari();
  /// The Romanian name of a code (byte for byte), or the code itself when unknown.
  static std::string nameForCode(const std::string& code);
};
