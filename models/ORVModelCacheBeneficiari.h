#pragma once
// The partner record of the master data, as far as the widgets need it today.

#include "core/ORVString.h"

#include <map>

/// The partner record. For now it offers what the customer-name fields use: the names
/// of all stored partners as typing hints.
class ORVModelCacheBeneficiari {
public:
  ORVString errorText; // the last failure's text

  /// An empty record.
  ORVModelCacheBeneficiari() = default;
  /// Nothing beyond the members to free.
  ~ORVModelCacheBeneficiari() = default;

  /// Empties `hints`, then maps the name of every stored partner, upper-cased, to the name as
  /// stored (a key already present keeps its first name; a row without a name gives the empty
  /// text). 0 on success; 1 on a database failure, with errorText saying why and `hints` empty.
  int getHints(std::map<ORVString, ORVString>& hints);
};
