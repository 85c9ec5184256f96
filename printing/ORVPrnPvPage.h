#pragma once
// ORVPrnPvPage: the one A4 page of a warranty report on the newer engine, the report on
// defects found in the warranty period (P.V.C.) or on a replaced product (P.V.I.), from
// texts already chosen: placeholders for empty fields are the caller's.

#include "core/ORVString.h"

#include <vector>

class ORVPrnDoc;

/// What a warranty report prints.
struct ORVPrnPvPage {
  enum Kind { Pvc, Pvi };
  /// A framed box under its label; left out when the text is empty.
  struct Box {
    const char *zLabel;
    ORVString text;
  };
  Kind kind = Pvc;
  int family = 0;            // font family index: Arial, Courier New, Times New Roman
  int size = 1;              // font size index: 11 + size points
  ORVString firm;            // the provider's name
  ORVString firmAddress;     // on one line
  ORVString firmCif;         //
  ORVString firmRegCom;      //
  ORVString contact;         // the provider's representative
  ORVString phone;           // contact lines printed only when not empty
  ORVString email;           //
  ORVString website;         //
  ORVString number;          // as printed
  ORVString date;            // DD-MM-YYYY or underscores
  ORVString customer;        //
  ORVString customerContact; // the customer's representative
  ORVString product;         // P.V.C.: the product; P.V.I.: the replaced product
  ORVString productSerial;   // left out with its words when empty
  ORVString product2;        // P.V.I.: the replacement
  ORVString product2Serial;  //
  std::vector<Box> boxes;    // defect, cause, reason, remarks in the report's order

  /// Draws the report on the document's current page.
  void draw(ORVPrnDoc& doc) const;

  /// The font family of an index; any other index is "Arial".
  static const char *familyName(int index);
};
