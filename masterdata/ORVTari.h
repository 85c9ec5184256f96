#pragma once
// ORVTari: the ISO 3166-1 countries offered in address fields, with their alpha-2 codes.

#include "core/ORVString.h"

#include <map>

/// The fixed country table: alpha-2 code, display name and compact lookup key.
class ORVTari {
public:
  /// Display name to display name of the 249 countries, ordered byte for byte.
  static std::map<ORVString, ORVString> getMap();
  /// The alpha-2 code of a country name in any case, with or without diacritics, or "".
  static ORVString getCode(const ORVString& name);
  /// The display name of an alpha-2 code (exact, case-sensitive), or "".
  static ORVString getName(const ORVString& code);
  /// The compact key of a name: ASCII, upper case, without blanks, ' . , ( and ).
  static ORVString compactKey(const ORVString& name);
};
