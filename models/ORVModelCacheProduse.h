#pragma once
// One product of the product list with its unit, price and VAT data for one currency, as
// the document line dialogs and the product nomenclature read and write it.

#include "core/ORVString.h"

#include <cstdint>
#include <vector>

class ORVSQLBinds;

/// A product of cache_produse joined with its cache_produse_detalii row for one currency.
/// Each column is held twice: as loaded from the database and as the caller set it; a save
/// writes only the columns whose two values differ.
class ORVModelCacheProduse {
public:
  /// The columns of one product that a caller can edit.
  struct Values {
    ORVString sku;           // product code
    ORVString cpv;           // CPV code (public buyers)
    ORVString nc;            // customs tariff code
    ORVString den;           // name, unique
    ORVString um;            // unit of measure (detail row)
    ORVString pret;          // unit price as the database returns it (detail row)
    int32_t tva_inclus = 0;  // 1 when pret includes VAT (detail row)
    ORVString pret_fara_tva; // unit price without VAT (detail row)
    ORVString regim_tva;     // VAT regime (detail row)
  };

  /// Columns a save leaves as stored, whatever their current values (or-ed in keepColumns).
  enum Column : uint32_t {
    Sku = 1u << 0,
    Cpv = 1u << 1,
    Nc = 1u << 2,
    Um = 1u << 3,
    Pret = 1u << 4,
    TvaInclus = 1u << 5,
    PretFaraTva = 1u << 6,
    RegimTva = 1u << 7,
  };

  int32_t id = 0;           // product row id; 0 = not stored
  int32_t id_detalii = 0;   // detail row id for moneda; 0 = none stored
  ORVString moneda;         // currency of the detail values
  Values loaded;            // the values as last read from the database
  Values current;           // the values the caller wants stored
  uint32_t keepColumns = 0; // Column bits a save never writes (fields a dialog does not show)
  ORVString errorText;      // why the last call did not answer 0

  /// Both ids 0, every text empty.
  ORVModelCacheProduse() = default;
  /// Nothing beyond the members to free.
  ~ORVModelCacheProduse() = default;

  /// Appends every product name to `hints`, the most recently saved first; 0, or 1 on a
  /// database failure.
  int getHints(std::vector<ORVString>& hints);
  /// Loads the product with code `sku` and its `currency` details; 0, 1 failure, 2 none.
  int loadBySku(const ORVString& sku, const ORVString& currency);
  /// Loads the product with row id `productId`; 0, 1 failure, 2 none.
  int loadById(int productId, const ORVString& currency);
  /// Loads the product named `name`; 0, 1 failure, 3 none.
  int loadByName(const ORVString& name, const ORVString& currency);
  /// Writes the changed current values (product row, then detail row) as one unit: on a
  /// failure nothing of this save stays written. 0 (also when the name is empty), or 1.
  int save();
  /// Finds the stored product with the current name in `currency` and saves over it, or
  /// inserts it; 0, or 1 on failure.
  int saveByName(const ORVString& currency);

private:
  // Resets ids and both value sets, sets moneda; the keep mask stays.
  void reset(const ORVString& currency);
  // Runs one loader's query; `notFoundLead` + "\"value\"." and `notFound` when no row.
  int load(const char *condition, const ORVSQLBinds& binds, const char *notFoundLead, const ORVString& shown,
           int notFound);
  // Trims every current text.
  void trimCurrent();
  // Both statements of save, throwing on a database failure.
  void writeRows();
  void writeProductRow();
  void writeDetailRow();
};
