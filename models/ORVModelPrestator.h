#pragma once
// The issuing company's data: 23 fields kept in the option store (table optiuni, context
// PREST, one row per field), copied into every new document and printed on it.

#include "core/ORVString.h"

/// The issuing company's 23 data fields, each named after its option key.
class ORVModelPrestator {
public:
  static constexpr int kFieldCount = 23;

  ORVString den;                // name
  ORVString plucru;             // work point
  ORVString sediu;              // registered office
  ORVString localitate;         // locality
  ORVString judet;              // county or Bucharest sector
  ORVString tara;               // country
  ORVString atrf;               // fiscal attribute ("RO" for a VAT payer)
  ORVString cui;                // fiscal code
  ORVString regcom;             // trade-register number
  ORVString cont1;              // first bank account
  ORVString banca1;             // its bank
  ORVString cont2;              // second bank account
  ORVString banca2;             // its bank
  ORVString cont3;              // third bank account
  ORVString banca3;             // its bank
  ORVString cont4;              // fourth bank account
  ORVString banca4;             // its bank
  ORVString telefon;            // telephone
  ORVString mobil;              // mobile telephone
  ORVString fax;                // fax
  ORVString email;              // e-mail address
  ORVString web;                // web site
  ORVString capsoc;             // share capital
  bool found[kFieldCount] = {}; // per field, in the same order: its option row is known to exist

  /// Every field empty, every flag clear, no error text.
  ORVModelPrestator() = default;

  /// Empties every field and clears every flag.
  void clear();
  /// Reads the fields from context PREST; 0 when read (also when nothing is stored), 1 on
  /// a database error (the error text says why; fields read so far stay).
  int load();
  /// Writes every field, trimmed, in one transaction; 0 when written, 1 on a database
  /// error (everything rolled back, the error text says why).
  int save();
  /// Removes leading and trailing white space from every field.
  void trim();
  /// The text of the last failed load or save.
  ORVString getError() const { return m_error; }

  /// The stored company name; empty when none is stored or the database fails.
  static ORVString getDenumire();

private:
  ORVString *field(int i);

  ORVString m_error; // why the last load or save failed
};
