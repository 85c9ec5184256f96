#pragma once
// The partner record of the master data, as far as the widgets need it today.

#include "core/ORVString.h"

#include <map>

/// The partner record. For now it offers what the customer-name fields use: the names
/// of all stored partners as typing hints.
class ORVModelCacheBeneficiari {
public:
  ORVString errorText; // the last failure's text

  /// Empties `hints`, then maps every stored partner name, upper-cased, to the name as
  /// stored (the first row of a key keeps it); rows without a name (NULL or empty) are left out.
  /// 0 on success, 1 on a database failure (errorText then holds why).
  int getHints(std::map<ORVString, ORVString>& hints);
};
