#pragma once
// One line of a commercial document: its fields as decimal texts, its stored form (one
// TAB-separated line of the `produse` column) and its computation with VAT.

#include "core/ORVString.h"

#include <vector>

class ORVStringList;

/// A product, service or percentage line of an invoice, proforma or delivery note.
class ORVModelProdus {
public:
  ORVString nr;            // row number of a product-package line (read, never written)
  ORVString sku;           // internal product code
  ORVString cpv;           // product code of B2G e-invoices
  ORVString nc;            // product code of B2B e-invoices
  ORVString den;           // name of the product, service, discount or surcharge
  ORVString um;            // unit of measure
  ORVString qty;           // quantity
  ORVString pret_fara_tva; // unit price without VAT
  ORVString pret_cu_tva;   // unit price with VAT; set only when the price was entered with VAT
  ORVString val_fara_tva;  // line value without VAT, 2 decimals
  ORVString val_cu_tva;    // line value with VAT, 2 decimals (derived, never stored)
  ORVString cota_tva;      // VAT rate "19%" or a VAT regime code
  ORVString val_tva;       // VAT amount, 2 decimals
  ORVString procent;       // "%" + percentage on a percentage line; empty on a product line

  /// Every field empty.
  ORVModelProdus() = default;

  /// Reads one stored line (fields split at every TAB, empty ones kept); with `withNr`
  /// the first field is the package row number.
  static ORVModelProdus fromText(const ORVString& line, bool withNr);
  /// Reads the fields in stored order; missing ones stay empty, extra ones are ignored.
  static ORVModelProdus fromFields(const std::vector<ORVString>& fields, bool withNr);
  /// The same from a string list.
  static ORVModelProdus fromFields(const ORVStringList& fields, bool withNr);

  /// The stored line: eleven fields joined by TAB, the last being procent or pret_cu_tva.
  ORVString toText() const;
  /// The eleven stored fields as the columns of an invoice or proforma article list.
  std::vector<ORVString> toColumns() const;
  /// The first eight stored fields, the columns of a delivery-note article list.
  std::vector<ORVString> toColumnsAviz() const;

  /// Whether this is a percentage line (procent begins with '%').
  bool isProcent() const;
  /// Makes every white-space character a blank, collapses runs and trims every field.
  void trim();
  /// Computes prices, values and VAT from quantity, unit price and rate; `priceDecimals`
  /// counts only when the entered price includes VAT.
  void recalc(bool priceIncludesVat, int priceDecimals);
  /// Tidies the decimals of quantity and unit prices (package lines after scaling).
  void normalizeDecimals();
  /// Writes every field to standard error.
  void dump() const;
};
