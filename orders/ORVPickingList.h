#pragma once
// The warehouse's picking list of one web-shop order, printed as ESC/POS text on the
// network receipt printer (raw TCP, port 9100).

#include "core/ORVString.h"
#include "orders/ORVModelComanda.h"

#include <vector>

/// An order's header and product lines as the picking list prints them.
class ORVPickingList {
public:
  /// Setting of section "Servicii": the picking-list printer ("host" or "host:port").
  static constexpr const char *kPrinter = "imprimanta_picking";

  /// One product line of the order.
  struct Line {
    ORVString sku;     // product code; a line without one is not printed
    ORVString den;     // product name
    ORVString um;      // unit
    ORVString cant;    // quantity
    ORVString brand;   // brand
    ORVString codp;    // producer's code
    ORVString locatie; // storage location
  };

  ORVString nr;          // order number
  ORVString data;        // order date, YYYY-MM-DD
  ORVString ora;         // order time
  ORVString persContact; // shipping contact person
  ORVString localitate;  // shipping locality
  ORVString judet;       // shipping county or sector
  ORVString telefon;     // shipping phone
  std::vector<Line> lines;

  /// The order shown in the orders form: its header texts and its bound product list
  /// (columns sku, name, unit, quantity; extra texts brand, producer code, location).
  static ORVPickingList fromOrder(ORVModelComanda::Comanda& order);
  /// The printer's bytes: header, one block per line with a code, the cut command.
  ORVString bytes() const;
  /// Sends the list to the picking-list printer; false after the "Eroare imprimare AWB" box.
  bool print() const;
};
