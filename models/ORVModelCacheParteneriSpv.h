#pragma once
// Upkeep of the SPV partner cache (table cache_parteneri_spv): one row per fiscal code seen
// in the e-Factura messages, with the latest name. The message cache calls it; it lives
// beside the generated table model because the message cache is a model too.

#include "models/ORVModelCacheParteneriSpvBase.h"

class ORVModelCacheMesajeEFacturaBase;

/// Refills and updates cache_parteneri_spv. Neither opens a transaction of its own: each runs
/// inside a savepoint (in the caller's transaction when there is one), so that a failure
/// leaves the table as it was. Both throw ORVException_old on a database failure.
class ORVModelCacheParteneriSpv {
public:
  /// Partners written by one INSERT of rebuild(): four values each, within the 255 bind values
  /// that the network SQL server takes in one statement.
  static constexpr int kPartnersPerInsert = 63;

  /// Replaces the table's rows by every issuer and buyer of cache_mesaje_efactura that has a
  /// name, each fiscal code once with the name of its newest message (highest upload index).
  static void rebuild();
  /// Adds the issuer and the buyer of `message` when their fiscal codes are new, else renames
  /// their rows when the message gives another name; insert_time stays.
  static void update(const ORVModelCacheMesajeEFacturaBase& message);
};
