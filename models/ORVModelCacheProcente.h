#pragma once
// The named percentages (discounts and penalties) of the invoice editor.

#include "models/ORVModelCacheProcenteBase.h"

#include <map>

/// The percentage model over its generated table class. The kind is the sign of `tip`:
/// negative is a discount, zero or positive a penalty; `val` is the unsigned percentage.
class ORVModelCacheProcente : public ORVModelCacheProcenteBase {
public:
  /// Creates table cache_procente and its index; throws ORVException_old, also when it exists.
  static bool createTable() { return ORVModelCacheProcenteBase::createTable(); }

  /// Adds every stored name to `hints`, keyed by the upper-cased name (an existing key keeps
  /// its value, entries already there stay); false with errorText set on a database failure.
  bool getHints(std::map<ORVString, ORVString>& hints);
  /// Sets `val` and `tip` from the row named exactly `name` (id and den stay empty); false
  /// with errorText set when there is none or the query fails.
  bool loadByName(const ORVString& name);
};
