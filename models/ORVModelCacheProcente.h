#pragma once
// The named percentages (discounts and penalties) of the invoice editor.

#include "models/ORVModelCacheProcenteBase.h"

/// The percentage model over its generated table class.
class ORVModelCacheProcente : public ORVModelCacheProcenteBase {
public:
  /// Creates table cache_procente and its index; throws ORVException_old, also when it exists.
  static bool createTable() { return ORVModelCacheProcenteBase::createTable(); }
};
