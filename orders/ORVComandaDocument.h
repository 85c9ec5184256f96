#pragma once
// A web-shop order as a new proforma or invoice: the buyer and delegate columns from the
// order form and one stored document line per product row, its prices taken apart into
// value without VAT and VAT.

#include "core/ORVString.h"
#include "orders/ORVModelComanda.h"

class ORVModelFactura;
class ORVModelProforma;

/// The conversions of the orders view; pure functions of the order record.
class ORVComandaDocument {
public:
  /// The stored document line of one product row (sku, name, unit, quantity, unit price and
  /// value with VAT, VAT rate, and an optional "%" discount): eleven TAB-separated fields.
  static ORVString line(const ORVListIface::Item& row);
  /// The lines of every row of `produse` in list order, joined by LF.
  static ORVString lines(ORVListIface& produse);
  /// The VAT rate of a document line: a bare number gets the "%" the line dialog stores.
  static ORVString rate(const ORVString& received);

  /// Fills a fresh proforma: RON at rate 1, the buyer and delegate columns, the lines.
  static void fill(ORVModelComanda::Comanda& order, ORVModelProforma& proforma);
  /// The same for a fresh invoice.
  static void fill(ORVModelComanda::Comanda& order, ORVModelFactura& factura);
};
