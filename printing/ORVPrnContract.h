#pragma once
// ORVPrnContract: the service contract attached to invoice e-mails, laid out on the newer
// print engine from a text template whose placeholders ("$prest_den", ...) take the
// contract's data, followed by the two signature blocks and an optional stamp.

#include "core/ORVString.h"

class ORVPrnDoc;

/// One contract; the caller fills every field and writes the document out.
class ORVPrnContract {
public:
  ORVString titlu;            // "CONTRACT DE PRESTĂRI SERVICII"
  ORVString sablon;           // the template: the program's markup with placeholders
  ORVString nr;               //
  ORVString data_contract;    // as the caller formats it
  ORVString durata_contract;  //
  ORVString valoare_contract; //
  ORVString termen_plata;     //
  ORVString obiect_contract;  //
  ORVString stampila;         // PNG bytes; empty = no stamp
  double stampila_x = 0;      // left edge of the stamp's box, points
  ORVString prest_den;
  ORVString prest_sediu;
  ORVString prest_cif;
  ORVString prest_regcom;
  ORVString prest_iban;
  ORVString prest_banca;
  ORVString prest_reprezentant;
  ORVString benef_den;
  ORVString benef_sediu;
  ORVString benef_cif;
  ORVString benef_regcom;
  ORVString benef_iban;
  ORVString benef_banca;
  ORVString benef_reprezentant;

  /// What an empty field prints: a line to fill in by hand.
  static constexpr const char *kBlank = "_________";

  /// Draws the contract from the document's current page on. Stamp bytes that are not a PNG
  /// throw ORVException; what was drawn before stays in the document.
  static void render(ORVPrnDoc& doc, const ORVPrnContract& contract);
};
