#pragma once
// ORVJudete: the counties and Bucharest sectors offered in address fields, with the
// two-letter part of their ISO 3166-2:RO codes.

#include "core/ORVString.h"

#include <map>

/// The fixed county table: lookup key, display name and two-letter code.
class ORVJudete {
public:
  /// Lookup key to display name of the 41 counties and the six sectors, ordered by key.
  static std::map<ORVString, ORVString> getMap();
  /// The two-letter code of a county or sector name in any form ("B" for every sector), or "".
  static ORVString getCode(const ORVString& name);
  /// The display name of a county or sector written in any form, or "".
  static ORVString normalize(const ORVString& name);
  /// The key a typed name is looked up under: ASCII, single blanks, trimmed, upper case.
  static ORVString lookupKey(const ORVString& name);
};
