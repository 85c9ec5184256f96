#pragma once
// The issuing company's data as the document tables copy it (setPrestator).
// FIXME: loading the fields from the option store context PREST belongs to the company
// data model and is not here yet; this holds only the fields, in their order.

#include "core/ORVString.h"

/// The issuing company's 23 data fields, each copied into a document's issuer block.
class ORVModelPrestator {
public:
  ORVString den;        // name
  ORVString plucru;     // work point
  ORVString sediu;      // registered office
  ORVString localitate; // locality
  ORVString judet;      // county
  ORVString tara;       // country
  ORVString atrf;       // fiscal attribute ("RO" for a VAT payer)
  ORVString cui;        // fiscal code
  ORVString regcom;     // trade-register number
  ORVString cont1;      // first bank account
  ORVString banca1;     // its bank
  ORVString cont2;      // second bank account
  ORVString banca2;     // its bank
  ORVString cont3;      // third bank account
  ORVString banca3;     // its bank
  ORVString cont4;      // fourth bank account
  ORVString banca4;     // its bank
  ORVString telefon;    // telephone
  ORVString mobil;      // mobile telephone
  ORVString fax;        // fax
  ORVString email;      // e-mail address
  ORVString web;        // web site
  ORVString capsoc;     // share capital
};
